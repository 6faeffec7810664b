// LEs in step whose data fields (power, SHT, LPC, AD1-3 and fan V2: fields
// 4, 11, 12, 19 and 29) read 123 for a stretch of 1, 2, 5 or 50 frames, end
// to end through tools/le-sim, frames back to back or one every 250 ms:
// every frame is answered at its tick, before the LE's next frame is
// complete, and the history tells of no slip and no doubt. Field 31, the
// cooling state, reads 0 to 3 or 5 on an LE, never 123: a held frame whose
// field 31 differs from the last frame's waits for its end before it is
// answered.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr char kHeldFields[] = "4,11,12,19,29";
// Each LE's stretch of frames reading 123 there: LE n holds it kRunning[n - 1] frames.
constexpr int kRunning[] = {1, 2, 5, 50};
constexpr int kLes = 4;

// How many of LE `le`'s answers echo 123 in the held fields the PC does
// not own (4 at rest, 11, 19 and 29): the answers to the frames of its stretch.
int answersEchoingHeld(lesim::LeSimProcess& sim, int le)
{
    int n = 0;
    for (const QByteArray& c : sim.commands(le))
        n += uint8_t(c[4]) == 123 && uint8_t(c[11]) == 123 && uint8_t(c[19]) == 123 && uint8_t(c[29]) == 123;
    return n;
}

// le-sim's quiet between frames (0: back to back; 167: a frame every 250 ms).
struct Pacing {
    const char* name;
    int gapMs;
};

class HeldValuesPty : public testing::TestWithParam<Pacing> {};

INSTANTIATE_TEST_SUITE_P(Pacings, HeldValuesPty,
                         testing::Values(Pacing{"back_to_back", 0}, Pacing{"every_250ms", 167}),
                         [](const testing::TestParamInfo<Pacing>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(HeldValuesPty, EveryFrameIsAnsweredAtItsTickAndTheLineNeverDoubtsItsStep)
{
    const int gapMs = GetParam().gapMs;
    LineRig line({"--count", QString::number(kLes), "--gap", QString::number(gapMs), "--run-on"}, kLes);
    ASSERT_TRUE(line.ok());
    const linerig::StallWatch stalls;
    const qint64 openedUs = monotonicUs();
    line.open();
    // The first second after the opening is the line's to settle.
    const qint64 settledUs = openedUs + 1'000'000;
    ASSERT_TRUE(waitUntil([&] { return monotonicUs() > settledUs && line.eachAnswered(3); }));

    const auto uncertain = [&](int n) {
        return lesim::historyLines(line.rig(), n, QStringLiteral("  Frame boundary uncertain "));
    };
    std::vector<int> uncertainBefore(kLes + 1), outOfStepBefore(kLes + 1);
    for (int n = 1; n <= kLes; ++n) {
        uncertainBefore[size_t(n)] = uncertain(n);
        outOfStepBefore[size_t(n)] = line.outOfStepLines(n);
    }
    const qint64 requestUs = monotonicUs();
    for (int n = 1; n <= kLes; ++n)
        ASSERT_TRUE(line.sim.request(n, QStringLiteral("hold %1 123 %2").arg(kHeldFields).arg(kRunning[n - 1])));
    // The stretch and five frames after it on every line (the first frame
    // after the request may have been on its way already).
    const auto framesSince = [&](int n) {
        const std::vector<qint64> ends = linerig::frameEnds(line.sim.events(n));
        return int(ends.end() - std::upper_bound(ends.begin(), ends.end(), requestUs));
    };
    ASSERT_TRUE(waitUntil(
        [&] {
            for (int n = 1; n <= kLes; ++n)
                if (framesSince(n) < kRunning[n - 1] + 6) return false;
            return true;
        },
        60'000));
    const qint64 endUs = monotonicUs();
    // The last frames' answers on their way.
    waitUntil([&] { return monotonicUs() > endUs + 300'000; });

    for (int n = 1; n <= kLes; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n << " reading 123 for " << kRunning[n - 1] << " frames running");
        const linerig::TickCheck t = linerig::checkTicks(line.sim.events(n), settledUs, endUs, gapMs, &stalls);
        // Enough frames judged that the stretch is among them, on a loaded
        // machine too (frames le-sim paused inside or the PC handed over
        // across a stall are not judged).
        EXPECT_GE(t.judged, 4 + kRunning[n - 1] / 4) << t.excused << " frames not judged for a stall of the PC";
        EXPECT_EQ(t.unanswered, 0) << "of " << t.judged << " frames judged: " << testing::PrintToString(t.missed);
        EXPECT_EQ(t.late, 0) << "of " << t.judged << " frames judged: " << testing::PrintToString(t.missed);
        // Every frame of the stretch was answered as the LE sent it.
        EXPECT_EQ(answersEchoingHeld(line.sim, n), kRunning[n - 1]);
        EXPECT_EQ(uncertain(n), uncertainBefore[size_t(n)]);
        EXPECT_EQ(line.outOfStepLines(n), outOfStepBefore[size_t(n)]);
    }
    line.expectOnlyFramesSent();
}
