// Start and stop of one LE: what StartLERoutine clears and loads before the
// parameter read, StopLERoutine's request, history line and QTH switch-off,
// and "Stop LE" of the trace area's pop-up.
#include "run/LogRun.h"
#include "alarms/AlarmsState.h"
#include "alarms/ControlLfcAlarm.h"
#include "alarms/Halogen.h"
#include "alarms/SHTPC.h"
#include "link/LinkState.h"
#include "parameters/ValeurDesParam.h"
#include "run/RunFixture.h"
#include "run/RunState.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/ParametersShared.h"
#include "shell/RunShared.h"
#include "shell/ScheduleFlags.h"
#include "shell/State.h"
#include "shell/TracesShared.h"
#include "traces/TracesState.h"

using namespace orv;

// Extends the run fixture with a helper that puts the QTH lamps in the state the automatic QTH
// start leaves, and a check that a stop undid that state for LE-1 to LE-6.
class StartStopTest : public RunTest {
protected:
    // Holds the QTH lamp state on disk: lampsOn writes "1\r\n" into it, and a stop is expected to
    // leave "0\r\n".
    const QString qthFile = "C:\\LightCtl\\StartHalogen.ini";

    // The QTH lamps on, as the automatic QTH start leaves them.
    void lampsOn()
    {
        // All eight relay requests are set, so the tests can see that a stop clears indexes 0 to 5
        // and leaves 6 and 7 at 1.
        for (int le = 0; le < 8; ++le) s->request->RelayQTH[le] = 1;
        log->CommHalOperator.setCaption("QTH-Stop");
        log->CommHalOperator.setBackColor(plat::rgb(255, 192, 128));
        s->run->FlagCommHal = 1;
        writeFile(qthFile, "1\r\n");
    }
    // Checks only indexes 0 to 5, plus the button, the flag and the file; each caller checks
    // indexes 6 and 7 itself.
    void expectLampsOffFor1To6()
    {
        for (int le = 0; le < 6; ++le) EXPECT_EQ(s->request->RelayQTH[le], 0) << le;
        EXPECT_EQ(log->CommHalOperator.caption(), "QTH-Start");
        EXPECT_EQ(log->CommHalOperator.backColor(), plat::ButtonFace);
        EXPECT_EQ(s->run->FlagCommHal, 0);
        EXPECT_EQ(readFile(qthFile), "0\r\n");
    }
};

TEST_F(StartStopTest, StopAllSwitchesOnlyTheLampsOff)
{
    lampsOn();
    s->request->StartStopPC.fill(1);
    const QString before = histo();
    // With -1 the stop switches the lamps off and nothing else: every start/stop request stays 1,
    // no dialog appears and the history is unchanged.
    log->run->StopLERoutine(-1);
    expectLampsOffFor1To6();
    EXPECT_EQ(s->request->RelayQTH[6], 1);
    for (int le = 0; le < 8; ++le) EXPECT_EQ(s->request->StartStopPC[le], 1);
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_EQ(histo(), before);
}

TEST_F(StartStopTest, StopOfAnOpenLERequestsRecordsAndSwitchesTheLampsOff)
{
    lampsOn();
    // Index 6 is LE-7's port; opening it lets the stop reach the request, unlike the closed port
    // in the next test.
    openPort(6);
    // The flag and the green label are set so the test can see the stop clear both.
    s->runShared->FlagConsignePWLE7[6] = 1;
    log->Label26[6].setBackColor(plat::colors::Green);
    log->run->StopLERoutine(7);
    // 2 is the stop request; the start tests expect 1 in the same array.
    EXPECT_EQ(s->request->StartStopPC[6], 2);
    EXPECT_EQ(s->runShared->FlagConsignePWLE7[6], 0);
    EXPECT_EQ(log->Label26[6].backColor(), plat::ButtonFace);
    EXPECT_EQ(histoMessages().last(), "LE7  Off LE ");
    // The history file ends with the same message on a line of its own, closed by CRLF.
    EXPECT_TRUE(histo().endsWith("    000    LE7  Off LE \r\n"));
    expectLampsOffFor1To6();
    EXPECT_EQ(s->request->RelayQTH[6], 1);   // LE-7 and LE-8 keep theirs
    EXPECT_EQ(s->request->RelayQTH[7], 1);
}

TEST_F(StartStopTest, StopOfAClosedLEOnlyWarnsThenSwitchesTheLampsOff)
{
    lampsOn();
    s->request->StartStopPC[2] = 1;
    const QString before = histo();
    // LE-3's port was never opened, so the stop shows only the warning and leaves the request at
    // 1, yet the lamps still go off.
    log->run->StopLERoutine(3);
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text, "COMx unactivated");
    EXPECT_EQ(t.dialogs.shown[0].title, " Warning!");
    EXPECT_EQ(t.dialogs.shown[0].icon(), plat::mb::Exclamation);
    EXPECT_EQ(s->request->StartStopPC[2], 1);
    EXPECT_EQ(histo(), before);
    expectLampsOffFor1To6();
}

TEST_F(StartStopTest, StartZeroOnlyRestoresTheAlarmMenuCaptions)
{
    // " *" is appended to each caption so the test can see StartLERoutine(0) put back the plain
    // text.
    for (plat::Menu* m : {&log->mnuAlarmHalogen, &log->mnuAlarmPlateau, &log->mnuAlarmLFC, &log->mnuStopAlarm})
        m->setCaption(m->caption() + " *");
    s->link->AlarmSHTLatchLE5 = 1;
    s->alarms->AlarmSHTPCReported = 1;
    // A start of 0 restores the captions only; both latches set above must still read 1
    // afterwards.
    log->run->StartLERoutine(0);
    EXPECT_EQ(log->mnuAlarmHalogen.caption(), "QTH-Lamps");
    EXPECT_EQ(log->mnuAlarmPlateau.caption(), "SHT (FADEC and PC)");
    EXPECT_EQ(log->mnuAlarmLFC.caption(), "LFC");
    EXPECT_EQ(log->mnuStopAlarm.caption(), "Stop Alarm");
    EXPECT_EQ(s->link->AlarmSHTLatchLE5, 1);
    EXPECT_EQ(s->alarms->AlarmSHTPCReported, 1);
}

TEST_F(StartStopTest, StartClearsEveryLatchButOnlyItsOwnErrorMarks)
{
    s->alarms->AlarmSHTPCReported = 1;
    s->alarms->AlarmQTHReported.fill(1);
    s->link->AlarmSHTLatchLE5 = 1;
    s->link->AlarmLFCLatchLE8 = 1;
    s->run->StartLELogged.fill(1);
    s->run->OffLELogged.fill(1);
    s->common->StopAlarmLogged.fill(1);
    s->common->ErrCodeReported.fill(1);
    // The settings reader is open; the start closes it.
    prog->form<ValeurDesParam>()->List2.addItem("old");
    prog->form<ValeurDesParam>()->Timer1.setEnabled(true);
    // LE-2's port is closed, so the parameter read returns at once.
    log->run->StartLERoutine(2);

    EXPECT_EQ(s->alarms->AlarmSHTPCReported, 0);
    EXPECT_EQ(s->alarms->AlarmQTHReported, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(s->link->AlarmSHTLatchLE5, 0);
    EXPECT_EQ(s->link->AlarmLFCLatchLE8, 0);
    // Indexes 0 to 5 are cleared for every flag; StopAlarmLogged[6] keeps its 1, so the clearing
    // stops at LE-6.
    for (int le = 0; le < 6; ++le) {
        EXPECT_EQ(s->run->StartLELogged[le], 0);
        EXPECT_EQ(s->run->OffLELogged[le], 0);
        EXPECT_EQ(s->common->StopAlarmLogged[le], 0);
    }
    EXPECT_EQ(s->common->StopAlarmLogged[6], 1);
    // ErrCodeReported holds 21 codes per LE, at code + 21 × LE index: LE-2 (index 1) owns 21 to
    // 41, which are cleared, and LE-5 (index 4) owns 84 to 104, which keep their 1.
    for (int code = 0; code <= 20; ++code) {
        EXPECT_EQ(s->common->ErrCodeReported[code + 21 * 1], 0);   // LE-2's marks
        EXPECT_EQ(s->common->ErrCodeReported[code + 21 * 4], 1);   // LE-5's stay
    }
    // The start loads the three alarm windows but leaves the Halogen one hidden.
    EXPECT_TRUE(prog->ifLoaded<Halogen>());
    EXPECT_TRUE(prog->ifLoaded<ControlLfcAlarm>());
    EXPECT_TRUE(prog->ifLoaded<SHTPC>());
    EXPECT_FALSE(prog->ifLoaded<Halogen>()->visible());
    // The settings reader is closed and emptied only after pending work runs, so these checks come
    // after runPending.
    t.time.runPending();
    EXPECT_FALSE(prog->form<ValeurDesParam>().isLoaded());
    EXPECT_EQ(prog->form<ValeurDesParam>()->List2.listCount(), 0);
}

TEST_F(StartStopTest, StartGoesThroughTheParameterRead)
{
    // LE-2's port is opened and its LE marked idle, so the start goes on to the parameter read.
    openPort(1);
    markIdle(1);
    // LE-2's read-back, 50 ms later, and a transfer notice that opens and
    // closes after it.
    plat::Timer notice(t.time, "notice", 50, true);
    notice.onTimer = [&] {
        notice.setEnabled(false);
        ++s->status->ReadBacks[1];
        prog->ParamReads->ParamNoticeOpened();
        s->paramShared->TransfertDone = 1;
        prog->ParamReads->ParamNoticeClosed();
    };
    std::optional<ReadEnd> end;
    // The callback receives how the read ended; runUntil waits until it has been called.
    log->run->StartLERoutine(2, [&](ReadEnd e) { end = e; });
    ASSERT_TRUE(t.time.runUntil([&] { return end.has_value(); }));
    EXPECT_EQ(*end, ReadEnd::Completed);
    EXPECT_EQ(s->request->StartStopPC[1], 1);
    EXPECT_EQ(histoMessages().last(), "LE2  Starting LE ");
}

TEST_F(StartStopTest, StopLEOfTheTracePanePutsItInStopMode)
{
    // LE-3's port is closed: the request stays until the link answers again.
    s->tracesShared->ScreenLE = 2;
    s->runShared->RestSeconds[2] = 50;
    s->schedule->StartNorm[2] = s->schedule->StartSym[2] = s->schedule->StartSymStop[2] = s->schedule->StartStop[2] = 1;
    s->schedule->ComptageTempo[2] = 17;
    s->schedule->FlagSymBlocage[2] = s->schedule->FlagVerouillage[2] = 1;
    // Mode 1 is set so the test sees the stop replace it: afterwards only mode 5 is 1.
    s->schedule->SelectionMode[2][1] = 1;
    s->request->RelayQTH[0] = 1;
    const QString before = histo();
    log->mnuStopLEx.click();
    EXPECT_EQ(s->request->StartStopPC[2], 2);
    EXPECT_EQ(s->runShared->RestSeconds[2], 0);
    EXPECT_EQ(s->schedule->StartNorm[2] + s->schedule->StartSym[2] + s->schedule->StartSymStop[2] + s->schedule->StartStop[2], 0);
    EXPECT_EQ(s->schedule->ComptageTempo[2], 0);
    EXPECT_EQ(s->schedule->FlagSymBlocage[2] + s->schedule->FlagVerouillage[2], 0);
    for (int mode = 1; mode <= 7; ++mode) EXPECT_EQ(s->schedule->SelectionMode[2][mode], mode == 5 ? 1 : 0) << mode;
    // The menu's stop neither switches lamps off nor writes history, unlike StopLERoutine.
    EXPECT_EQ(s->request->RelayQTH[0], 1);
    EXPECT_EQ(histo(), before);
    EXPECT_TRUE(t.dialogs.shown.empty());
}

TEST_F(StartStopTest, APressOnTheTraceAreaSelectsThePaneOfItsLE)
{
    // The expected panes follow 2343-wide columns, four of them, with the top row up to y 2106.
    // For example, x 7029 is exactly 3 × 2343, which gives column 3 and pane 3; x 10 with y 2107
    // gives pane 4; x 9400 is beyond 4 × 2343 = 9372.
    const struct {
        int button;
        double x, y;
        int screenLE;   // expected after the press, from 0
    } presses[] = {
        {plat::LeftButton, 2340, 10, 0},      // before the second pane's origin
        {plat::LeftButton, 2343, 10, 1},
        {plat::RightButton, 7029, 2106, 3},   // top row up to y 2106
        {plat::RightButton, 10, 2107, 4},     // bottom row from y 2107
        {plat::MiddleButton, 5000, 3000, 0},  // another button changes nothing
        {plat::LeftButton, 9400, 10, 0},      // right of the fourth column
    };
    for (const auto& p : presses) {
        // ScreenLE is reset before each press, so the expected value shows only what that press
        // set.
        s->tracesShared->ScreenLE = 0;
        log->Picture13.onMouseDown({p.button, 0, p.x, p.y});
        EXPECT_EQ(s->tracesShared->ScreenLE, p.screenLE) << p.x << "," << p.y;
    }
    // Only the left button opened the pop-up.
    EXPECT_EQ(t.dialogs.popupsShown.size(), 3u);
}

TEST_F(StartStopTest, StopLEStopsThePaneThatOpenedTheMenuEvenWhenScreenLEMovesMeanwhile)
{
    // While the menu is open, a routine blanks another pane.
    t.dialogs.onPopup = [this](plat::Menu&) { s->tracesShared->ScreenLE = 1; };
    t.dialogs.popupChoices.push_back("mnuStopLEx");
    // x = 2 × 2343 + 5 falls in the third column and y = 2107 + 5 in the bottom row, so the pane
    // is 4 + 2 = 6, LE-7. The stop must go there and not to ScreenLE's LE-2, and PaneMenuLE
    // returns to -1 afterwards.
    log->Picture13.onMouseDown({plat::LeftButton, 0, 2343 * 2 + 5, 2107 + 5});   // LE-7's pane
    EXPECT_EQ(s->request->StartStopPC[6], 2);
    EXPECT_EQ(s->request->StartStopPC[1], 0);
    EXPECT_EQ(s->traces->PaneMenuLE, -1);
}
