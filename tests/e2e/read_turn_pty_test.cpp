// A parameter read that waits its turn, end to end: the whole program on the
// real clock and real serial ports, the LEs played by tools/le-sim (some
// answering their read late or never), what each LE was sent read from
// le-sim's trace. A waiting read is judged when its turn comes: a start
// request never goes out before its LE's read request, a Stop, a stop-all or
// the port window's OK is never undone by a read that waited, and only an
// LE's own read-back completes its read.
//
// The tests check events and their order, not time: each action that must
// fall while a read is on the line is made when le-sim has taken that read's
// request (the read-back comes seconds later), and each wait ends on the
// event it waits for, its bound only a guard against a hang.
#include "e2e/StartRig.h"
#include "link/ConfigurationRS232.h"
#include "run/LogRun.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/MainMenus.h"
#include "shell/ParamLogicielVB.h"
#include "support/Printing.h"

#include <QTimer>

namespace {

using namespace startrig;

constexpr qint64 kNoticeUs = 2'000'000;   // the notice is open 2 s (after 200 ms)

class ReadTurnPty : public StartRig {
protected:
    orv::State& s() { return rig->prog().s; }
    // The first frame LE n took with a start request, after fromUs; -1 if none.
    qint64 firstStartAfter(int n, qint64 fromUs) { return sentTo(*sim, n, fromUs).firstStartUs; }
    // Command frames LE n took after fromUs.
    int framesAfter(int n, qint64 fromUs)
    {
        int frames = 0;
        for (const LeSimProcess::Event& e : sim->events(n)) frames += e.us >= fromUs && e.kind == LeSimProcess::Event::Command;
        return frames;
    }
    // No parameter read is queued or under way, and no transfer notice runs.
    bool readsDone()
    {
        for (int le = 0; le < 8; ++le)
            if (rig->log().run->ParamReadQueued(le)) return false;
        orv::LogTimers& timers = logTimers(rig->log());
        return !timers.Timer44.enabled() && !timers.Timer45.enabled();
    }
    // LE-2 and LE-3 in asymmetric mode, their windows open all day; START
    // LE. Runs `action` once le-sim has taken LE-2's read request, LE-3's
    // read waiting behind it.
    void windowsWaiting(std::function<void()> action)
    {
        allDayAsym(2);
        allDayAsym(3);
        ASSERT_TRUE(waitUntil([&] { return start().modeLabel(2).caption() == "Asym"; }));
        const qint64 pressedUs = monotonicUs();
        start().StartSortie.click();
        bool le3Waited = false;
        onReadRequest(2, pressedUs, [&] {
            le3Waited = rig->log().run->ParamReadQueued(2) && sentTo(*sim, 3, pressedUs).readRequests == 0;
            action();
        });
        EXPECT_TRUE(le3Waited);
    }
};

// A press on LE-1's label (its pop-up closed with nothing chosen) while
// LE-3's window read waits for LE-3's next frame: the request stays LE-3's,
// LE-1 is sent no read request, and LE-3 is read and started.
TEST_F(ReadTurnPty, ALabelPressWhileAReadWaitsForItsFrameLeavesTheRequestToItsLE)
{
    bringUp(3, {1, 3});
    allDayAsym(3);
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(2).caption() == "Asym"; }));
    const qint64 pressedUs = monotonicUs();

    // Pressed in the scheduler tick that puts LE-3's read on the line, so its
    // request cannot have gone out yet however late the event loop runs.
    bool requestWaited = false;
    bool pressed = false;
    const std::function<void()> tick = start().Timer3.onTimer;
    start().Timer3.onTimer = [&, tick] {
        tick();
        if (pressed || !rig->log().run->ParamReadQueued(2)) return;
        pressed = true;
        requestWaited = s().request->ReadParamRequest[2] == 1;
        plat::Label& label = leStrips(rig->log()).Label26[0];
        label.raiseMouse(label.onMouseDown, {plat::LeftButton, 0, 300, 120});
    };
    start().StartSortie.click();
    const bool reached = waitUntil([&] { return pressed; });
    start().Timer3.onTimer = tick;
    ASSERT_TRUE(reached);
    EXPECT_TRUE(requestWaited);
    EXPECT_EQ(s().common->SelectedLE, 1);

    ASSERT_TRUE(waitUntil([&] { return started({3}) || inHistory("LE3  Parameters could not be read "); }));
    EXPECT_TRUE(started({3}));
    EXPECT_EQ(sentTo(*sim, 3, pressedUs).readRequests, 1);
    EXPECT_EQ(sentTo(*sim, 1, pressedUs).readRequests, 0);
    ASSERT_TRUE(waitUntil([&] { return firstStartAfter(3, pressedUs) >= 0; }));
}

// LE-2's window read is on the line (its read-back comes 2 s late) and
// LE-3's waits; then "normal" for LE-1 and START LE: LE-1's start request
// goes out only with its own read request, once the reads before it ended.
TEST_F(ReadTurnPty, StartLEForANormalLEWaitsForItsReadTurnAndSendsTheStartWithTheRead)
{
    bringUp(3, {1, 2, 3}, {"--fault", "2:readback=2000"});
    const qint64 armedUs = monotonicUs();
    ASSERT_NO_FATAL_FAILURE(windowsWaiting([&] { choose(1, "MListeNormal"); }));

    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(0).caption() == "Normal"; }));
    const qint64 pressedUs = monotonicUs();
    start().StartSortie.click();   // LE-1's read goes on the line

    ASSERT_TRUE(waitUntil([&] { return started({1, 2, 3}); })) << history().toStdString() << sim->stderrLog().toStdString();
    const Sent le1 = sentTo(*sim, 1, pressedUs);
    const Sent le3 = sentTo(*sim, 3, armedUs);
    EXPECT_EQ(le1.readRequests, 1);
    ASSERT_GE(le1.readRequestUs, 0);
    // No frame carried its start request before its read request; they went together.
    EXPECT_EQ(le1.firstStartUs, le1.readRequestUs);
    EXPECT_EQ(le1.readRequestStart, 1);
    // Its turn came after LE-3's read had ended.
    ASSERT_GE(le3.readBackUs, 0);
    EXPECT_GT(le1.readRequestUs, le3.readBackUs + kNoticeUs);
    const QByteArray h = history();
    EXPECT_GT(h.indexOf("LE1  Starting LE "), h.indexOf("LE3  Starting LE "));
}

// "Stop" on LE-3 while its window read waits behind LE-2's: LE-3 is neither
// read nor started, then or later, and its history has only its stop.
TEST_F(ReadTurnPty, StopOnAnLEWhoseReadWaitsNeitherReadsNorStartsIt)
{
    bringUp(3, {2, 3}, {"--fault", "2:readback=2000"});
    const qint64 armedUs = monotonicUs();
    bool withdrawn = false;
    ASSERT_NO_FATAL_FAILURE(windowsWaiting([&] {
        choose(3, "MListeStop");
        withdrawn = !rig->log().run->ParamReadQueued(2);
    }));
    EXPECT_TRUE(withdrawn);
    ASSERT_TRUE(inHistory("LE3  Off LE "));
    ASSERT_TRUE(waitUntil([&] { return started({2}); })) << history().toStdString();
    // LE-2's read has ended; the windows then judge LE-3 again, tick after tick.
    ASSERT_TRUE(waitUntil([&] { return readsDone(); }));
    ASSERT_NO_FATAL_FAILURE(waitTicks(5));

    const Sent le3 = sentTo(*sim, 3, armedUs);
    EXPECT_EQ(le3.readRequests, 0);
    EXPECT_EQ(le3.firstStartUs, -1);
    EXPECT_FALSE(inHistory("LE3  Starting LE "));
    EXPECT_EQ(s().status->PhaseLP[2], 0);
    EXPECT_GE(s().status->PhaseLP[1], 1);
}

// LE-1 runs with the SHT alarm on while the window reads of LE-2 to LE-4
// wait; its SHT above the limit raises the alarm, whose stop-all stops every
// LE: no waiting read starts one afterwards.
TEST_F(ReadTurnPty, AStopAllFromAnShtAlarmWhileWindowReadsWaitStartsNoLE)
{
    bringUp(4, {1, 2, 3, 4}, {"--fault", "1:temp=25,200", "--fault", "2:readback=4000"});
    orv::ParamLogicielVB& settings = *rig->prog().form<orv::ParamLogicielVB>();
    for (int le = 0; le < 4; ++le) settings.Check1[le].setValue(1);
    settings.Option1[0].setValue(true);   // LE-1's SHT watched
    // A port whose activation changed is closed and opened again.
    ASSERT_TRUE(waitUntil([&] { return linked({1, 2, 3, 4}); }));

    choose(1, "MListeNormal");
    for (int n : {2, 3, 4}) allDayAsym(n);
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(3).caption() == "Asym"; }));
    const qint64 pressedUs = monotonicUs();
    start().StartSortie.click();   // LE-1 read and started; the windows armed

    // The alarm on once LE-2's read is on the line, LE-3's and LE-4's waiting:
    // it comes at LE-1's next frame, long before LE-2's late read-back.
    orv::MainMenus& menus = mainMenus(rig->log());
    bool readsWaited = false;
    onReadRequest(2, pressedUs, [&] {
        readsWaited = rig->log().run->ParamReadQueued(2) && rig->log().run->ParamReadQueued(3);
        if (!menus.mnuAlarmPlateau.checked()) menus.mnuAlarmPlateau.click();
    });
    EXPECT_TRUE(readsWaited);
    ASSERT_TRUE(waitUntil([&] { return inHistory("LE1  Alarm SHT (FADEC) "); }));
    const qint64 alarmUs = monotonicUs();
    EXPECT_EQ(sentTo(*sim, 2, pressedUs).readBackUs, -1);   // the alarm came during LE-2's read
    // LE-2's late read-back and its notice, then seven ticks of the windows.
    ASSERT_TRUE(waitUntil([&] { return sentTo(*sim, 2, pressedUs).readBackUs >= 0; }));
    ASSERT_TRUE(waitUntil([&] { return readsDone(); }));
    ASSERT_NO_FATAL_FAILURE(waitTicks(7));

    for (int n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(firstStartAfter(n, alarmUs), -1);
        EXPECT_FALSE(inHistory(QStringLiteral("LE%1  Starting LE ").arg(n)));
        EXPECT_EQ(s().status->PhaseLP[n - 1], 0);
        EXPECT_TRUE(inHistory(QStringLiteral("LE%1  Off LE ").arg(n)));
    }
}

// OK in the port window while LE-2's read is on the line, with LE-2 and LE-3
// unticked: LE-4, whose port was never touched, is started only through its
// own read, and no LE is started without one.
TEST_F(ReadTurnPty, OkInThePortWindowDuringAReadStartsNoLEWithoutItsRead)
{
    // At 250 ms a frame, LE-4's marker, cleared by OK, is still missing when
    // the reads after LE-2's are judged.
    bringUp(4, {2, 3, 4}, {"--fault", "2:readback=3000", "--period", "250"});
    for (int n : {2, 3, 4}) allDayAsym(n);
    ASSERT_TRUE(waitUntil([&] { return start().modeLabel(3).caption() == "Asym"; }));
    const qint64 armedUs = monotonicUs();
    start().StartSortie.click();

    // OK once le-sim has taken LE-2's read request, its read-back 3 s away.
    orv::ConfigurationRS232& ports = *rig->prog().form<orv::ConfigurationRS232>();
    qint64 okUs = -1;
    onReadRequest(2, armedUs, [&] {
        for (int le : {1, 2}) ports.Check1[le].userClick();   // LE-2 and LE-3 unticked
        okUs = monotonicUs();
        ports.Command1.click();
    });
    ASSERT_GE(okUs, 0);

    // LE-4 links again and its window starts it through its read.
    ASSERT_TRUE(waitUntil([&] { return started({4}); }));
    ASSERT_TRUE(waitUntil([&] { return firstStartAfter(4, okUs) >= 0; }));
    const Sent le4 = sentTo(*sim, 4, okUs);
    ASSERT_GE(le4.readRequestUs, 0);
    EXPECT_GE(le4.firstStartUs, le4.readRequestUs + kNoticeUs);
    // LE-2 and LE-3 are not started while their ports are closed.
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(firstStartAfter(n, okUs), -1);
        EXPECT_FALSE(inHistory(QStringLiteral("LE%1  Starting LE ").arg(n)));
    }
}

// START LE with LE-1 answering its read 9 s late and LE-2 never: LE-1's read
// fails at its 6 s bound; its late read-back, in the middle of LE-2's read
// (from 6 s to 12 s), completes nothing of LE-2's: LE-2 is reported failed
// and not started, and no start request reaches it once its read has failed.
TEST_F(ReadTurnPty, AnotherLEsLateReadBackDoesNotCompleteARead)
{
    bringUp(3, {1, 2, 3}, {"--fault", "1:readback=9000", "--fault", "2:readback=never"});
    choose(3, "MListeStartAllLE");   // LE-3 started; every open LE marked normal
    ASSERT_TRUE(waitUntil([&] { return started({3}) && start().modeLabel(0).caption() == "Normal"; }));
    const qint64 pressedUs = monotonicUs();
    start().StartSortie.click();

    ASSERT_TRUE(waitUntil([&] { return inHistory("LE2  Parameters could not be read "); }));
    const qint64 failedUs = monotonicUs();
    const Sent le1 = sentTo(*sim, 1, pressedUs);
    const Sent le2 = sentTo(*sim, 2, pressedUs);
    ASSERT_GE(le1.readBackUs, 0);   // LE-1's late read-back came during LE-2's read
    EXPECT_GT(le1.readBackUs, le2.readRequestUs);
    EXPECT_TRUE(inHistory("LE1  Parameters could not be read "));
    EXPECT_FALSE(inHistory("LE2  Starting LE "));
    EXPECT_EQ(s().request->StartStopPC[1], 0);
    ASSERT_TRUE(waitUntil([&] { return framesAfter(2, failedUs) >= 20; }));
    // Frames taken after the failure (and the one in flight) carry no start request.
    EXPECT_EQ(firstStartAfter(2, failedUs + 2 * kPeriodMs * 1000), -1);
}

// "Stop All LE" while LE-1's read (never answered) is on the line, its
// start request beside it: START LE's sequence ends; no LE is started after
// it, and LE-1, which took that start request, is in the history as started.
TEST_F(ReadTurnPty, StopAllLEEndsStartLEsSequence)
{
    bringUp(4, {1, 2, 3, 4}, {"--fault", "1:readback=never"});
    choose(2, "MListeStartAllLE");   // LE-2 started; every open LE marked normal
    ASSERT_TRUE(waitUntil([&] { return started({2}) && start().modeLabel(3).caption() == "Normal"; }));

    // The stop-all comes once le-sim has taken LE-1's read request.
    qint64 stopAllUs = -1;
    const qint64 pressedUs = monotonicUs();
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sentTo(*sim, 1, pressedUs).readRequestUs < 0) return;
        watch.stop();
        choose(2, "MListeStopAllLE");
        stopAllUs = monotonicUs();
    });
    watch.start();
    start().StartSortie.click();   // returns at once, LE-1's read queued
    ASSERT_TRUE(waitUntil([&] { return stopAllUs >= 0; }));
    watch.stop();
    ASSERT_GE(stopAllUs, 0);
    EXPECT_TRUE(readsDone());
    // What must not follow has had its time: twenty frames to each LE.
    ASSERT_TRUE(waitUntil([&] { return framesAfter(1, stopAllUs) >= 20 && framesAfter(3, stopAllUs) >= 20 && framesAfter(4, stopAllUs) >= 20; }));

    const Sent le1 = sentTo(*sim, 1, pressedUs);
    EXPECT_EQ(le1.readRequestStart, 1);
    EXPECT_TRUE(inHistory("LE1  Starting LE "));
    // Frames taken after the stop-all (and the one in flight) carry no start request.
    for (int n : {1, 3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(firstStartAfter(n, stopAllUs + 2 * kPeriodMs * 1000), -1);
    }
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(inHistory(QStringLiteral("LE%1  Starting LE ").arg(n)));
        EXPECT_EQ(sentTo(*sim, n, pressedUs).readRequests, 0);
        EXPECT_EQ(s().status->PhaseLP[n - 1], 0);
    }
}

} // namespace
