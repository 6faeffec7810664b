// What a stop-all holds, on fake LEs and virtual time: only the LEs it
// stopped or whose read or start it withdrew, until their window closes or
// the user starts or arms them again. A schedule only armed runs; a restart
// written in the event list is made; an LE that took the start request sent
// beside its read is in the history as started.
#include "run/LogRun.h"
#include "run/RunState.h"
#include "scheduler/SchedulerFixture.h"
#include "shell/LinkRequest.h"
#include "shell/Log.h"
#include "shell/ScheduleFlags.h"

using namespace orv;

namespace {

class StopAllHoldTest : public SchedulerTest {
protected:
    void times(int le, std::initializer_list<const char*> hhmm)
    {
        int k = 0;
        for (const char* text : hhmm) {
            sc->HeuresTransition[le][k] = QString::fromLatin1(text).left(2);
            sc->MinutesTransition[le][k] = QString::fromLatin1(text).mid(2, 2);
            ++k;
        }
    }
    QStringList restartLines() const { return eventLines().filter("restart"); }
};

// "Stop All LE", then "Start All LE" on LE-1, then LE-1 stops on a fault:
// its restart is written and made.
TEST_F(StopAllHoldTest, StartAllLEAfterStopAllLEReleasesTheRestart)
{
    FakeLE& le1 = linkedFake(0);
    choose(0, "MListeStopAllLE");
    choose(0, "MListeStartAllLE");   // returns once LE-1's read has ended
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->PhaseLP[0] == 5; }, 30000));
    const int starts = histoMessages().count("LE1  Starting LE ");

    // A fault: LE-1 reports its stop, then idle.
    le1.statusOverride[le::pos::Phase] = 6;
    t.time.advance(2000);
    le1.statusOverride[le::pos::Phase] = 0;
    const size_t before = le1.commands().size();
    ASSERT_TRUE(t.time.runUntil([&] { return restartLines().size() == 1; }, 70000));
    ASSERT_TRUE(t.time.runUntil([&] { return histoMessages().count("LE1  Starting LE ") == starts + 1; }, 15000));
    EXPECT_EQ(le1.readRequests(before), 1);
    EXPECT_EQ(s->request->StartStopPC[0], 1);
}

// An SHT stop-all at 15:59:13, LE-2's planning and LE-3's asymmetric window
// armed for 16:00 and both idle: at 16:00 both are read and started.
TEST_F(StopAllHoldTest, AStopAllBeforeAnArmedWindowOpensLeavesTheWindowToStartItsLEs)
{
    setClock(2026, 3, 2, 15, 58, 0);
    FakeLE& le2 = linkedFake(1);
    FakeLE& le3 = linkedFake(2);
    choose(1, "MListePlanning");
    choose(2, "MListeAsymetrique");
    times(1, {"1600", "1700", "1800", "1900"});
    times(2, {"1600", "1700"});
    start().StartSortie.click();
    runToClock(15, 59, 13);
    log->StopAllEntry();   // as the SHT alarm starts it
    runToClock(15, 59, 59);
    EXPECT_EQ(le2.readRequests(), 0);
    EXPECT_EQ(le3.readRequests(), 0);

    runToClock(16, 0, 30);
    EXPECT_EQ(le2.readRequests(), 1);
    EXPECT_EQ(le3.readRequests(), 1);
    const QStringList h = histoMessages();
    EXPECT_TRUE(h.contains("LE2  Starting LE "));
    EXPECT_TRUE(h.contains("LE3  Starting LE "));
    EXPECT_EQ(s->request->StartStopPC[1], 1);
    EXPECT_EQ(s->request->StartStopPC[2], 1);
}

// A stop-all in LE-3's planning window stops it: that window neither starts
// nor restarts it, the mark ends when the window closes, and the next day's
// window restarts it.
TEST_F(StopAllHoldTest, AStopAllDuringAWindowHoldsTheLEUntilThatWindowHasClosed)
{
    setClock(2026, 3, 2, 15, 59, 50);
    FakeLE& le3 = linkedFake(2);
    le3.model.setRestSeconds(5);
    choose(2, "MListePlanning");
    times(2, {"1600", "1700", "1800", "1900"});
    start().StartSortie.click();
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->PhaseLP[2] == 5; }, 60000));

    log->StopAllEntry();
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->PhaseLP[2] == 0; }, 60000));
    const size_t afterStop = le3.commands().size();
    runToClock(16, 59, 50);   // the restart wait (250 s) has long run out
    EXPECT_TRUE(restartLines().isEmpty());
    EXPECT_EQ(le3.readRequests(afterStop), 0);
    EXPECT_EQ(s->status->PhaseLP[2], 0);

    runToClock(17, 0, 5);   // the window closes
    EXPECT_EQ(s->run->StoppedByStopAll[2], 0);

    // The next day's window.
    setClock(2026, 3, 3, 15, 59, 50);
    runToClock(16, 0, 5);
    ASSERT_TRUE(t.time.runUntil([&] { return !restartLines().isEmpty(); }, 300000));
    ASSERT_TRUE(t.time.runUntil([&] { return s->status->PhaseLP[2] >= 1; }, 30000));
    EXPECT_EQ(le3.readRequests(afterStop), 1);
}

// LE-1's start request went out beside its read request and the LE took
// it; a stop-all then withdraws the read: the history tells that LE-1
// started, before its stop.
TEST_F(StopAllHoldTest, AnLEThatTookTheStartBesideAWithdrawnReadIsInTheHistoryAsStarted)
{
    FakeLE& le1 = linkedFake(0);
    settings().Check1[0].setValue(1);   // activated: the stop-all records its stop
    le1.model.setReadBackDelayMs(3000);
    choose(0, "MListeNormal");
    at(1000, [&] {
        EXPECT_EQ(le1.readRequests(), 1);
        log->StopAllEntry();
    });
    start().StartSortie.click();
    t.time.advance(3000);

    const QStringList h = histoMessages();
    const int started = int(h.indexOf("LE1  Starting LE "));
    ASSERT_GE(started, 0);
    EXPECT_LT(started, int(h.indexOf("LE1  Off LE ")));
}

// "Stop" on LE-2 before its planning window opens: the window, whose mode
// label still reads "Plan", neither reads nor starts it.
TEST_F(StopAllHoldTest, APlanningStoppedByTheUserDoesNotStartItsLE)
{
    setClock(2026, 3, 2, 15, 58, 0);
    FakeLE& le2 = linkedFake(1);
    choose(1, "MListePlanning");
    times(1, {"1600", "1700", "1800", "1900"});
    start().StartSortie.click();
    runToClock(15, 59, 0);
    choose(1, "MListeStop");
    runToClock(16, 1, 0);
    EXPECT_EQ(start().modeLabel(1).caption(), "Plan");
    EXPECT_EQ(le2.readRequests(), 0);
    EXPECT_FALSE(histoMessages().contains("LE2  Starting LE "));
    EXPECT_NE(s->request->StartStopPC[1], 1);
}

} // namespace
