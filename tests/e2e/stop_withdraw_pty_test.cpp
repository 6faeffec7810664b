// A read before a start ended by something else than its read-back, end to
// end on real serial ports with le-sim's LEs and the user's clicks: an
// alarm's stop-all, a new run mode, or a trace pane's "Stop LE" take back
// the start that was to go with the read, so the LE never gets a start
// request without its read and is not started against the stop.
#include "e2e/UserRig.h"
#include "parameters/TestsMateriel.h"
#include "shell/LinkStatus.h"
#include "shell/MainMenus.h"
#include "shell/ParamLogicielVB.h"
#include "support/Printing.h"

namespace {

using namespace startrig;

class StopWithdrawPty : public UserRig {
protected:
    orv::State& s() { return rig->prog().s; }
};

// "Start All LE" on LE-1's label with the SHT alarm watching LE-1; START
// LE reads and starts LE-2; LE-3 falls silent and its read goes on the line
// with the start beside it, neither sent; LE-1's SHT then raises the alarm,
// whose stop-all reaches LE-3 only seconds later. LE-3 talks again at once:
// it is sent neither the read nor a start, then or after the stop-all.
TEST_F(StopWithdrawPty, AnAlarmsStopAllTakesBackTheStartOfASilentLEsRead)
{
    ASSERT_NO_FATAL_FAILURE(startWith(3, {1, 2, 3}, {"--fault", "1:temp=25,200"}));
    orv::ParamLogicielVB& settings = *rig->prog().form<orv::ParamLogicielVB>();
    for (int le = 0; le < 3; ++le) settings.Check1[le].setValue(1);
    settings.Option1[0].setValue(true);   // LE-1's SHT watched
    ASSERT_TRUE(waitUntil([&] { return linked({1, 2, 3}); }));

    pressLabel(1, Qt::LeftButton, "MListeStartAllLE");   // LE-1 started; every open LE marked normal
    ASSERT_TRUE(waitUntil([&] { return started({1}) && start().modeLabel(2).caption() == "Normal"; }))
        << history().toStdString() << "LE-3's mode: " << start().modeLabel(2).caption().toStdString()
        << "\nLE-1's read request taken at " << sentTo(*sim, 1, 0).readRequestUs << " us, read-back sent at "
        << sentTo(*sim, 1, 0).readBackUs << " us, now " << monotonicUs() << " us";

    const qint64 pressedUs = monotonicUs();
    orv::MainMenus& menus = mainMenus(rig->log());
    qint64 alarmUs = -1;
    // LE-3 falls silent once LE-2's read is under way; once LE-3's read is
    // on the line the SHT alarm is switched on, and LE-3 talks again as
    // soon as the alarm has come.
    QTimer watch;
    watch.setInterval(5);
    bool silenced = false, alarmOn = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!silenced && sentTo(*sim, 2, pressedUs).readRequestUs >= 0) {
            silenced = true;
            silence(3, true);
        }
        if (silenced && !alarmOn && readWaitsOnLine(3) && s().request->StartStopPC[2] == 1) {
            alarmOn = true;
            if (!menus.mnuAlarmPlateau.checked()) trigger(menus.mnuAlarmPlateau);
        }
        if (alarmOn && alarmUs < 0 && inHistory("LE1  Alarm SHT (FADEC) ")) {
            alarmUs = monotonicUs();
            silence(3, false);
            watch.stop();
        }
    });
    watch.start();
    click(start().StartSortie);   // returns at the stop-all
    ASSERT_TRUE(waitUntil([&] { return alarmUs >= 0; }));
    EXPECT_TRUE(started({2}));
    // The stop-all's stop reaches LE-3, and LE-3 takes frames long after it.
    ASSERT_TRUE(waitUntil([&] { return !taken(3, alarmUs, le::pos::StartStop, 2).empty(); }));
    ASSERT_NO_FATAL_FAILURE(waitFrames(3, alarmUs, 40));

    expectNeitherReadNorStarted(3, pressedUs);
}

// The hardware-test window's "Start LE2" while LE-2 is silent: its read
// goes on the line with the start beside it, neither sent; "symmetric" is
// then chosen in LE-2's pop-up. LE-2 talks again and is sent neither.
TEST_F(StopWithdrawPty, ANewRunModeTakesBackTheStartOfTheHardwareTestsRead)
{
    ASSERT_NO_FATAL_FAILURE(startWith(2, {2}));
    pressLabel(2, Qt::RightButton);   // LE-2 selected
    trigger(mainMenus(rig->log()).mnuTestMateriel);
    orv::TestsMateriel& tests = *rig->prog().form<orv::TestsMateriel>();
    click(tests.Option2[1]);
    ASSERT_TRUE(waitUntil([&] { return tests.StartTestLE.caption() == "Start LE2"; }));

    ASSERT_NO_FATAL_FAILURE(silence(2, true));
    const qint64 silentUs = monotonicUs();
    // Nothing comes from LE-2 any more: three periods without a frame.
    ASSERT_TRUE(waitUntil([&] {
        const auto& ev = sim->events(2);
        return !ev.empty() && monotonicUs() - std::max(ev.back().us, silentUs) > 3 * kPeriodMs * 1000;
    }));
    const qint64 pressedUs = monotonicUs();
    bool withdrawn = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!readWaitsOnLine(2) || s().request->StartStopPC[1] != 1) return;
        watch.stop();
        pressLabel(2, Qt::LeftButton, "MListeSymetrique");
        withdrawn = !rig->prog().ParamReads->ParamReadQueued(1);
    });
    watch.start();
    click(tests.StartTestLE);   // the read goes on the line; the watch acts once it waits there
    ASSERT_TRUE(waitUntil([&] { return !watch.isActive(); }));
    ASSERT_TRUE(withdrawn);
    EXPECT_TRUE(waitUntil([&] { return start().modeLabel(1).caption() == "Sym"; }));

    const qint64 talkUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(silence(2, false));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, talkUs, 30));
    expectNeitherReadNorStarted(2, pressedUs);
}

// "Start All LE" on LE-4's label, LE-4 answering its read 3.5 s late, and
// "Stop LE" on LE-4's trace pane while the read is on the line: LE-4 keeps
// getting the stop; the late read-back starts nothing.
TEST_F(StopWithdrawPty, StopLEOnATracePaneDuringTheReadKeepsTheLEStopped)
{
    ASSERT_NO_FATAL_FAILURE(startWith(4, {4}, {"--fault", "4:readback=3500"}));
    const qint64 pressedUs = monotonicUs();
    qint64 stopUs = -1;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sentTo(*sim, 4, pressedUs).readRequestUs < 0) return;
        watch.stop();
        stopUs = monotonicUs();
        stopOnTracePane(4);
    });
    watch.start();
    pressLabel(4, Qt::LeftButton, "MListeStartAllLE");   // LE-4's read goes on the line
    ASSERT_TRUE(waitUntil([&] { return stopUs >= 0; }));
    watch.stop();
    EXPECT_EQ(s().request->StartStopPC[3], 2);

    // The read-back has come and the notice closed; twenty frames more.
    ASSERT_TRUE(waitUntil([&] { return sentTo(*sim, 4, pressedUs).readBackUs >= 0; }));
    const qint64 backUs = sentTo(*sim, 4, pressedUs).readBackUs;
    ASSERT_NO_FATAL_FAILURE(waitFrames(4, backUs, 40));

    // Frames taken after the Stop (and the one in flight) all carry the stop.
    const qint64 fromUs = stopUs + 2 * kPeriodMs * 1000;
    EXPECT_EQ(taken(4, fromUs, le::pos::StartStop, 2).size(), taken(4, fromUs).size());
    EXPECT_FALSE(inHistory("LE4  Starting LE "));
    EXPECT_EQ(s().status->PhaseLP[3], 0);
}

} // namespace
