// A read before a start ended by something else than its read-back, end to
// end on real serial ports with le-sim's LEs and the user's clicks: an
// alarm's stop-all, a new run mode, or a trace pane's "Stop LE" take back
// the start that was to go with the read, so the LE never gets a start
// request without its read and is not started against the stop; a stop of
// an LE that START LE's sequence has not reached yet takes it out of it; a
// stopped LE's late read-back opens no notice, and the reads after it each
// end on their own LE's notice.
#include "e2e/UserRig.h"
#include "parameters/OKTransfert.h"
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

    // Runs `act` as soon as le-sim has seen LE-4's read request after
    // `fromUs` (looked at every 5 ms); `actedUs` says when it ran.
    struct OnLe4Read {
        QTimer watch;
        qint64 actedUs = -1;
    };
    void onLe4ReadOnTheLine(OnLe4Read& on, qint64 fromUs, std::function<void()> act)
    {
        on.watch.setInterval(5);
        QObject::connect(&on.watch, &QTimer::timeout, [this, &on, fromUs, act] {
            if (sentTo(*sim, 4, fromUs).readRequestUs < 0) return;
            on.watch.stop();
            on.actedUs = monotonicUs();
            act();
        });
        on.watch.start();
    }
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
    ASSERT_NO_FATAL_FAILURE(waitSilent(2));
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
    OnLe4Read on;
    onLe4ReadOnTheLine(on, pressedUs, [this] { stopOnTracePane(4); });
    pressLabel(4, Qt::LeftButton, "MListeStartAllLE");   // LE-4's read goes on the line
    ASSERT_TRUE(waitUntil([&] { return on.actedUs >= 0; }));
    const qint64 stopUs = on.actedUs;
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

// START LE over LE-2 to LE-6 in normal mode, LE-2 answering its read 4.5 s
// late and LE-3 3 s late; "Stop LE" on LE-2's trace pane while its read is
// out. LE-2's late read-back opens no transfer notice; LE-3 to LE-6 are
// read and started, each on its own notice: each next read request goes
// out the notice's 200 ms + 2 s after the read-back before it, at least.
TEST_F(StopWithdrawPty, AStoppedLEsLateReadBackLeavesEachNextReadToItsOwnNotice)
{
    ASSERT_NO_FATAL_FAILURE(
        startWith(6, {2, 3, 4, 5, 6}, {"--fault", "2:readback=4500", "--fault", "3:readback=3000"}));
    for (int n = 2; n <= 6; ++n) pressLabel(n, Qt::LeftButton, "MListeNormal");
    ASSERT_TRUE(waitUntil([&] {
        for (int le = 1; le <= 5; ++le)
            if (start().modeLabel(le).caption() != "Normal") return false;
        return true;
    }));
    QStringList notices;
    rig->dialogs.onModal = [&notices](plat::Form& f) {
        if (auto* n = dynamic_cast<orv::OKTransfert*>(&f)) notices << n->Label1.caption();
    };

    const qint64 pressedUs = monotonicUs();
    click(start().StartSortie);   // LE-2's read goes on the line
    qint64 stopUs = -1;
    ASSERT_NO_FATAL_FAILURE(onReadRequest(2, pressedUs, [&] {
        stopUs = monotonicUs();
        stopOnTracePane(2);
    }));
    EXPECT_EQ(sentTo(*sim, 2, pressedUs).readBackUs, -1);   // the stop came while LE-2's read was out
    // One read after the other, each waited for on its own.
    for (int n = 3; n <= 6; ++n) ASSERT_TRUE(waitUntil([&] { return started({n}); })) << n << "\n" << history().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sentTo(*sim, 2, pressedUs).readBackUs >= 0; }));
    // LE-6's notice has closed, and twenty frames more to LE-2.
    ASSERT_TRUE(waitUntil([&] { return !logTimers(rig->log()).Timer44.enabled() && !logTimers(rig->log()).Timer45.enabled(); }));
    ASSERT_NO_FATAL_FAILURE(waitFrames(2, monotonicUs(), 20));

    EXPECT_EQ(notices, QStringList({"Reading the settings on LE3 went well ! ", "Reading the settings on LE4 went well ! ",
                                    "Reading the settings on LE5 went well ! ", "Reading the settings on LE6 went well ! "}));
    for (int n = 3; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const Sent read = sentTo(*sim, n, pressedUs), next = sentTo(*sim, n + 1, pressedUs);
        ASSERT_GE(read.readBackUs, 0);
        EXPECT_GE(next.readRequestUs - read.readBackUs, 2'200'000);
        EXPECT_EQ(next.readRequestStart, 1);
    }
    const qint64 fromUs = stopUs + 2 * kPeriodMs * 1000;
    EXPECT_EQ(taken(2, fromUs, le::pos::StartStop, 2).size(), taken(2, fromUs).size());
}

// LE-4 and LE-n in normal mode, LE-4 answering its read 3 s late; START
// LE, and while LE-4's read is on the line the user stops LE-n, which the
// sequence has not reached yet ("Stop LE" on LE-6's trace pane, or "Stop" in
// LE-5's pop-up). LE-4 is read and started; LE-n keeps the stop: the
// sequence, going on after LE-4, neither reads nor starts it.
struct LaterStop {
    const char* name;
    int n;
    bool tracePane;
};

void PrintTo(const LaterStop& l, std::ostream* os) { *os << l.name; }

class StopBeforeItsTurnPty : public StopWithdrawPty, public ::testing::WithParamInterface<LaterStop> {};

TEST_P(StopBeforeItsTurnPty, AStopOfAnLEStartLEHasNotReachedTakesItOutOfTheSequence)
{
    const int n = GetParam().n;
    ASSERT_NO_FATAL_FAILURE(startWith(6, {4, n}, {"--fault", "4:readback=3000"}));
    pressLabel(4, Qt::LeftButton, "MListeNormal");
    pressLabel(n, Qt::LeftButton, "MListeNormal");
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(3).caption() == "Normal" && start().modeLabel(n - 1).caption() == "Normal"; }));

    const qint64 pressedUs = monotonicUs();
    OnLe4Read on;
    onLe4ReadOnTheLine(on, pressedUs, [this, n] {
        if (GetParam().tracePane)
            stopOnTracePane(n);
        else
            pressLabel(n, Qt::LeftButton, "MListeStop");
    });
    click(start().StartSortie);   // LE-4's read goes on the line
    ASSERT_TRUE(waitUntil([&] { return on.actedUs >= 0; }));
    EXPECT_EQ(s().request->StartStopPC[n - 1], 2);
    EXPECT_EQ(readsTaken(4, pressedUs), 1);
    EXPECT_EQ(sentTo(*sim, 4, pressedUs).readBackUs, -1);   // the stop came during LE-4's read

    // LE-4's read ends and the sequence goes on; forty frames more to LE-n.
    ASSERT_TRUE(waitUntil([&] { return started({4}) || inHistory("LE4  Parameters could not be read "); }));
    EXPECT_TRUE(started({4}));
    ASSERT_NO_FATAL_FAILURE(waitFrames(n, monotonicUs(), 40));

    expectNeitherReadNorStarted(n, pressedUs);
    // Frames taken after the stop (and the one in flight) all carry it.
    const qint64 fromUs = on.actedUs + 2 * kPeriodMs * 1000;
    EXPECT_EQ(taken(n, fromUs, le::pos::StartStop, 2).size(), taken(n, fromUs).size());
    EXPECT_EQ(s().request->StartStopPC[n - 1], 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopBeforeItsTurnPty,
                         ::testing::Values(LaterStop{"StopLEOnLE6sTracePane", 6, true}, LaterStop{"StopInLE5sPopUp", 5, false}),
                         [](const ::testing::TestParamInfo<LaterStop>& i) { return std::string(i.param.name); });

} // namespace
