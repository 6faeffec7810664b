// The pause timer every serial line shares: each pause ends once, never
// earlier than the share allows, lines whose pauses end together are served
// together, a line gone meanwhile hears nothing, and once no pause is left
// the event loop sleeps.
#include "platform/PauseClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>
#include <ctime>
#include <functional>
#include <vector>

using plat::PauseClock;

namespace {

int64_t monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Line : PauseClock::Client {
    void pauseDue() override
    {
        told.push_back(monotonicNs());
        if (onDue) onDue();
    }
    std::vector<int64_t> told;
    std::function<void()> onDue;
};

// Runs the event loop until `done` holds or `ms` have passed, looking every
// 5 ms.
void runUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done() || clock.elapsed() >= ms) loop.quit();
    });
    look.start(5);
    loop.exec();
}

} // namespace

TEST(PauseClock, PausesEndOnceNeverEarlierThanTheShareAndAGoneLineHearsNothing)
{
    auto clock = PauseClock::shared();
    ASSERT_TRUE(clock);
    Line a, b, c, gone;
    for (Line* l : {&a, &b, &c, &gone}) clock->add(l);
    const int64_t now = monotonicNs();
    const int64_t dueA = now + 20'000'000, dueB = dueA + 300'000, dueC = dueA + 30'000'000;
    clock->arm(&a, dueA);
    clock->arm(&b, dueB);
    clock->arm(&c, dueC);
    clock->arm(&gone, dueA);
    // The first line told takes the other one due with it off the clock.
    bool removed = false;
    auto drop = [&] {
        if (!removed) clock->remove(&gone);
        removed = true;
    };
    a.onDue = drop;
    gone.onDue = drop;
    runUntil([&] { return !c.told.empty(); }, 2000);

    ASSERT_EQ(a.told.size(), 1u);
    ASSERT_EQ(b.told.size(), 1u);
    ASSERT_EQ(c.told.size(), 1u);
    EXPECT_GE(a.told[0], dueA - PauseClock::kShareNs);
    EXPECT_GE(b.told[0], dueB - PauseClock::kShareNs);
    EXPECT_GE(c.told[0], dueC - PauseClock::kShareNs);
    // Told either before the line was taken off, or not at all.
    EXPECT_LE(gone.told.size(), 1u);
    if (!gone.told.empty()) {
        EXPECT_LE(gone.told[0], a.told[0]);
    }
    for (Line* l : {&a, &b, &c}) clock->remove(l);
}

TEST(PauseClock, APauseMovedOrDisarmedEndsAtItsNewMomentOrNotAtAllAndTheLoopThenSleeps)
{
    auto clock = PauseClock::shared();
    ASSERT_TRUE(clock);
    Line moved, off;
    clock->add(&moved);
    clock->add(&off);
    const int64_t now = monotonicNs();
    clock->arm(&moved, now + 5'000'000);
    clock->arm(&off, now + 5'000'000);
    clock->disarm(&off);
    const int64_t later = now + 40'000'000;
    clock->arm(&moved, later);
    runUntil([&] { return !moved.told.empty(); }, 2000);
    ASSERT_EQ(moved.told.size(), 1u);
    EXPECT_GE(moved.told[0], later - PauseClock::kShareNs);
    EXPECT_TRUE(off.told.empty());

    // No pause left: the timer that fired does not keep waking the loop.
    const int64_t cpuBefore = threadCpuNs();
    runUntil([] { return false; }, 300);
    EXPECT_LT(threadCpuNs() - cpuBefore, 100'000'000) << "the loop kept waking with no pause left";
    EXPECT_EQ(moved.told.size(), 1u);
    EXPECT_TRUE(off.told.empty());
    clock->remove(&moved);
    clock->remove(&off);
}
