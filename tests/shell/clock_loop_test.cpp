// The main window's clock on the program's real event loop: the real time
// source and Qt's loop, as the program runs, with nothing of the test's own
// waking the loop while it counts. The one-second refresh sets its interval
// again at the end of every tick; a tick may come late (it may share a later
// wake of the loop), and the refresh keeps its one-second cycle all the
// same: over a minute it averages a second, and the clock shows every second.
#include "client/RealProgram.h"
#include "client/Wait.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "shell/LogTimers.h"
#include "shell/WindowLabels.h"

#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClockTick {
    int64_t monoUs;   // when the refresh ran, on the machine's monotonic clock
    QTime shown;      // the time the clock then showed
};

constexpr int kClockTicks = 60;

} // namespace

TEST(ClockLoop, OverAMinuteTheClockKeepsItsSecondAndShowsEverySecond)
{
    lesim::RealProgram program;
    ASSERT_TRUE(program.startUp());
    plat::FormTimer& refresh = logTimers(program.log()).Timer3;
    plat::Label& clock = windowLabels(program.log()).Label25;
    ASSERT_TRUE(lesim::waitUntil([&] { return refresh.interval() == 1000 && !clock.caption().startsWith("00.00.00"); }));

    std::vector<ClockTick> ticks;
    QEventLoop loop;
    const auto refreshTick = refresh.onTimer;
    refresh.onTimer = [&] {
        refreshTick();
        ticks.push_back({lesim::monotonicUs(), QTime::fromString(clock.caption().section("  /  ", 0, 0), "HH:mm:ss")});
        if (ticks.size() == kClockTicks + 1) loop.quit();
    };
    // The refresh's cycle put in the middle of the wall clock's second (its
    // countdown restarted there, as any new Interval does), so that only a
    // cycle that drifts, or a tick held up half a second, moves the text
    // across a second's edge.
    const int toHalfMs = (1500 - QDateTime::currentDateTime().time().msec()) % 1000;
    QTimer::singleShot(toHalfMs, Qt::PreciseTimer, &loop, [&] {
        ticks.clear();
        refresh.setInterval(1000);
    });
    // Only a hang reaches it.
    QTimer::singleShot((kClockTicks + 60) * 1000, &loop, [&] { loop.quit(); });
    loop.exec();
    refresh.onTimer = refreshTick;
    ASSERT_EQ(ticks.size(), size_t(kClockTicks + 1));

    // No tick comes before its due time, so the cycle is never short; a
    // refresh that restarted its second from each late tick would add the
    // lateness of every tick (16 ms and more a tick), where a loaded machine
    // holding up the last tick adds under a second to the whole minute.
    const int64_t minuteUs = ticks.back().monoUs - ticks.front().monoUs;
    EXPECT_GE(minuteUs, 59'500'000) << "mean period " << minuteUs / kClockTicks << " us";
    EXPECT_LE(minuteUs, 60'900'000) << "mean period " << minuteUs / kClockTicks << " us";

    // Each tick shows the second after the one before. A pair of ticks that
    // the machine held apart by more than 400 ms (or brought closer) says
    // nothing of the clock's cycle; from there on the cycle's place in the
    // second may have moved, so the later ticks are not judged either.
    for (size_t k = 1; k < ticks.size(); ++k) {
        const int64_t apartUs = ticks[k].monoUs - ticks[k - 1].monoUs;
        if (apartUs < 600'000 || apartUs > 1'400'000) break;
        ASSERT_TRUE(ticks[k].shown.isValid()) << clock.caption().toStdString();
        const int apartS = (ticks[k - 1].shown.secsTo(ticks[k].shown) + 86400) % 86400;
        EXPECT_EQ(apartS, 1) << "tick " << k << ": " << ticks[k - 1].shown.toString().toStdString() << " then "
                             << ticks[k].shown.toString().toStdString();
    }
}
