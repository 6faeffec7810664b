// Slips that the port watchdog meets, end to end through tools/le-sim: four
// LEs, a frame every 500 ms, each lose or gain characters once a quarter of a
// period before the watchdog's test pass. Where the pass finds an LE without
// the marker it closes the LE's port and opens it again a second later. Each
// slip is told once in the history ("Frame out of step"), neither lost with
// the closing nor told again after the opening, and the LEs are answered
// again.
#include "e2e/LineRig.h"
#include "shell/LogTimers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr int kGapMs = 417;                  // a frame every 500 ms
constexpr qint64 kPeriodUs = 500'300;
constexpr qint64 kPassAfterUs = 2'000'000;   // the test pass, after the port window's OK
// LE n's slip: characters lost at the frame's start or from its middle, one
// gained in its middle, stray bytes before it.
const char* const kSlips[] = {"lose 20", "short 7", "long", "stray 3"};
constexpr int kLes = 4;

qint64 lastFrameEnd(lesim::LeSimProcess& sim, int le)
{
    const std::vector<qint64> ends = linerig::frameEnds(sim.events(le));
    return ends.empty() ? -1 : ends.back();
}

} // namespace

TEST(SlipReopenPty, ASlipDuringWhichTheWatchdogClosesAndReopensThePortIsToldOnce)
{
    LineRig line({"--count", QString::number(kLes), "--gap", QString::number(kGapMs), "--run-on"}, kLes);
    ASSERT_TRUE(line.ok());
    plat::FormTimer& pass = logTimers(line.rig().log()).Timer57;
    plat::FormTimer& retest = logTimers(line.rig().log()).Timer58;
    plat::FormTimer& notice = logTimers(line.rig().log()).Timer59;
    const auto resting = [&] { return !pass.enabled() && !retest.enabled() && !notice.enabled(); };
    // Each pass, and the LEs whose ports it closed.
    std::vector<qint64> passes;
    std::vector<std::vector<int>> closedBy;
    const std::function<void()> passHandler = pass.onTimer;
    struct Restore {
        plat::FormTimer& timer;
        std::function<void()> handler;
        ~Restore() { timer.onTimer = handler; }
    } restore{pass, passHandler};
    pass.onTimer = [&] {
        passes.push_back(monotonicUs());
        std::vector<bool> open;
        for (int n = 1; n <= kLes; ++n) open.push_back(line.port(n).portOpen());
        passHandler();
        closedBy.emplace_back();
        for (int n = 1; n <= kLes; ++n)
            if (open[size_t(n - 1)] && !line.port(n).portOpen()) closedBy.back().push_back(n);
    };

    line.open();
    // The watchdog has looked at the LEs since the opening and rests, every
    // LE in step.
    ASSERT_TRUE(waitUntil([&] { return !passes.empty() && resting() && line.eachAnswered(3); }));
    const size_t slipPass = passes.size();
    std::vector<int> openings(kLes + 1), outOfStep(kLes + 1);
    for (int n = 1; n <= kLes; ++n) {
        openings[size_t(n)] = line.port(n).openings();
        outOfStep[size_t(n)] = line.outOfStepLines(n);
    }

    // The user validates the port window again half way between two frames:
    // its pass comes four frames later, a quarter of a period after the
    // fourth frame, which is the one that slips.
    const qint64 seen = lastFrameEnd(line.sim, 1);
    ASSERT_TRUE(waitUntil([&] { return lastFrameEnd(line.sim, 1) > seen; }));
    const qint64 frameUs = lastFrameEnd(line.sim, 1);
    waitUntil([&] { return monotonicUs() >= frameUs + kPeriodUs / 2; });
    const qint64 okUs = monotonicUs();
    line.open();
    const qint64 passUs = okUs + kPassAfterUs;
    std::vector<bool> asked(kLes + 1, false);
    waitUntil([&] {
        for (int n = 1; n <= kLes; ++n) {
            const qint64 end = lastFrameEnd(line.sim, n);
            // The frame before the one that slips: the next ends a quarter to
            // three quarters of a period before the pass.
            if (!asked[size_t(n)] && end + kPeriodUs > passUs - 3 * kPeriodUs / 4 &&
                end + kPeriodUs < passUs - kPeriodUs / 4)
                asked[size_t(n)] = line.sim.request(n, QString::fromLatin1(kSlips[n - 1]));
        }
        return std::count(asked.begin(), asked.end(), true) == kLes || monotonicUs() > passUs;
    });
    for (int n = 1; n <= kLes; ++n) ASSERT_TRUE(asked[size_t(n)]) << "LE" << n << "'s frames missed the time before the pass";

    // The pass closes the ports of the LEs it finds without the marker, the
    // re-test opens them a second later, and the pass after that finds every
    // LE in step again.
    ASSERT_TRUE(waitUntil([&] { return passes.size() > slipPass && !retest.enabled() && !pass.enabled(); }));
    const std::vector<int> closed = closedBy[slipPass];
    // The LEs' frames after the last pass, for the history to tell the slips.
    const qint64 lastPassUs = std::max(passes.back(), passUs);
    ASSERT_TRUE(waitUntil([&] { return monotonicUs() > lastPassUs + 2 * kPeriodUs; }));
    // The case is about the watchdog meeting a slip: it met at least one.
    EXPECT_FALSE(closed.empty()) << "the pass found every LE with its marker";
    for (int n = 1; n <= kLes; ++n) {
        const bool closedDuringSlip = std::count(closed.begin(), closed.end(), n) == 1;
        SCOPED_TRACE(testing::Message() << "LE" << n << " " << kSlips[n - 1]
                                        << (closedDuringSlip ? ", its port closed and reopened by the watchdog"
                                                             : ", its port left open"));
        EXPECT_EQ(line.port(n).openings(), openings[size_t(n)] + (closedDuringSlip ? 1 : 0));
        EXPECT_TRUE(line.port(n).portOpen());
        EXPECT_EQ(line.outOfStepLines(n), outOfStep[size_t(n)] + 1);
        // Answered again, from frames sent after the reopening.
        EXPECT_GE(lesim::answeredFrom(line.sim.events(n), passes[slipPass] + 1'100'000).size(), 2u);
    }
    for (size_t k = slipPass + 1; k < closedBy.size(); ++k)
        EXPECT_TRUE(closedBy[k].empty()) << "a pass after the reopening closed ports again";
    line.expectOnlyFramesSent();
}
