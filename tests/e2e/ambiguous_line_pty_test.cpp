// A line whose frame boundary nothing tells apart, end to end: an LE whose
// frames run back to back and hold 123 in field 4 (a place 30 characters on
// reads as a marked frame too) is answered nothing and told "Frame boundary
// uncertain" once, not again after each of the port watchdog's reopenings;
// the watchdog gives up on it at its 12th miss and leaves its port open;
// once a stretch with quiet between frames has placed them, the place holds
// when the frames run back to back again: answered, and nothing told.
#include "e2e/LineRig.h"
#include "link/ConfigurationRS232.h"
#include "shell/LogTimers.h"
#include "shell/RunShared.h"
#include "shell/State.h"

#include <gtest/gtest.h>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr char Uncertain[] = "  Frame boundary uncertain ";
// Twelve watchdog passes a few seconds apart, on a loaded machine.
constexpr int kGiveUpGuardMs = 180'000;

} // namespace

TEST(AmbiguousLinePty, UncertainIsToldOncePerStretchAcrossTheWatchdogsReopeningsAndItsGiveUp)
{
    LineRig line({"--count", "1", "--gap", "0", "--run-on", "--fault", "1:hold=4:123"}, 1);
    ASSERT_TRUE(line.ok());
    orv::State& s = line.rig().prog().s;
    // The watchdog unticks the LE in the port window, loading it unseen.
    const auto unticked = [&] {
        const auto* window = line.rig().prog().ifLoaded<orv::ConfigurationRS232>();
        return window && window->Check1[0].value() == 0;
    };
    orv::LogTimers& timers = logTimers(line.rig().log());
    const auto uncertain = [&] { return lesim::historyLines(line.rig(), 1, QString::fromLatin1(Uncertain)); };
    line.open();
    const int firstOpening = line.port(1).openings();

    // Every pass misses the marker and reopens the port, until the 12th
    // miss unticks the LE and leaves its port open.
    ASSERT_TRUE(waitUntil(unticked, kGiveUpGuardMs))
        << "misses: " << int(s.runShared->ComptageCOM[0]);
    EXPECT_EQ(s.runShared->ComptageCOM[0], 11);
    EXPECT_GE(line.port(1).openings() - firstOpening, 10);
    ASSERT_TRUE(waitUntil([&] { return !timers.Timer57.enabled() && !timers.Timer58.enabled() && !timers.Timer59.enabled(); }));
    const int openings = line.port(1).openings();
    EXPECT_TRUE(line.port(1).portOpen());
    EXPECT_EQ(line.answerCount(1), 0);
    EXPECT_EQ(uncertain(), 1);

    // Quiet between frames tells them apart: answered again, from the same
    // open port, and nothing more told.
    const qint64 clearUs = monotonicUs();
    ASSERT_TRUE(line.sim.request(1, "gap 30"));
    ASSERT_TRUE(waitUntil([&] { return lesim::answeredFrom(line.sim.events(1), clearUs).size() >= 8; }));
    EXPECT_EQ(uncertain(), 1);

    // Back to back again: the place the gaps found stays, though the other
    // place fits too; every frame is still answered and nothing is told.
    ASSERT_TRUE(line.sim.request(1, "gap 0"));
    const qint64 againUs = monotonicUs();
    waitUntil([&] { return monotonicUs() > againUs + 3'000'000; }, 60'000);
    // Frames sent over the 3 s back to back (one each 83 ms), the first
    // second left for the change of rhythm.
    EXPECT_GE(lesim::answeredFrom(line.sim.events(1), againUs + 1'000'000).size(), 20u);
    EXPECT_EQ(uncertain(), 1);
    EXPECT_EQ(line.outOfStepLines(1), 0);
    EXPECT_EQ(line.port(1).openings(), openings);
    EXPECT_TRUE(line.port(1).portOpen());
    line.expectOnlyFramesSent();
}
