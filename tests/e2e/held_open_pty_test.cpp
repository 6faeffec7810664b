// Ports that open in the middle of a frame on a loaded PC, end to end:
// tools/le-sim plays eight LEs at rest (a frame every 250 ms) whose lines run
// on while the port is closed, each holding 123 in another field, and holds
// back what reaches a port in its first 60 ms after it opens, as a loaded PC
// may: the program sees a quiet 60 ms after the opening, then the rest of a
// frame at once. Every answer and every frame applied is one the LE sent.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr int kPeriodMs = 250;
constexpr int kHeld[] = {4, 10, 16, 24, 29, 26, 12, 5};

// How long before the end of a frame the ports open: 40 ms (the frame's last
// 77 characters come at once, 20 ms after its end) or 75 ms (its last 144
// characters, the last 15 of them as they come).
class HeldOpenPty : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(BeforeTheEnd, HeldOpenPty, testing::Values(40, 75),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "ms"; });

} // namespace

TEST_P(HeldOpenPty, EveryAnswerIsFromAFrameSentWhenTheFirstCharactersComeLateMidFrame)
{
    QStringList args{"--period", QString::number(kPeriodMs), "--run-on", "--delay-open", "60"};
    for (int n = 1; n <= 8; ++n) args << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(kHeld[n - 1]);
    LineRig line(args, 8);
    ASSERT_TRUE(line.ok());
    // LE-1's port, opened for a while, shows when the LEs' frames end (they
    // all keep the same time); it is closed again, and OK opens all eight
    // ports that long before the end of a frame.
    line.open(1, 1);
    ASSERT_TRUE(waitUntil([&] { return line.sim.events(1).size() >= 3; }));
    line.close(1);
    qint64 frameEndUs = 0;
    for (const lesim::LeSimProcess::Event& e : line.sim.events(1))
        if (e.kind != lesim::LeSimProcess::Event::Command) frameEndUs = e.us;
    qint64 openAtUs = frameEndUs - GetParam() * 1000;
    while (openAtUs < monotonicUs() + 10'000) openAtUs += kPeriodMs * 1000;
    waitUntil([&] { return monotonicUs() >= openAtUs; }, 5000);
    const size_t answersBefore1 = size_t(line.answerCount(1));
    line.open();

    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 8; ++n)
            if (size_t(line.answerCount(n)) < (n == 1 ? answersBefore1 : 0) + 8) return false;
        return true;
    }));
    line.expectOnlyFramesSent();
}
