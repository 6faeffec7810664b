// Ports that open in the middle of a frame on a loaded PC, end to end:
// tools/le-sim plays eight LEs at rest (a frame every 250 ms) whose lines run
// on while the port is closed, each holding 123 in another field, and holds
// back what reaches a port in its first 60 ms after it opens, as a loaded PC
// may: the program sees a quiet 60 ms after the opening, then the rest of a
// frame at once. Each port opens at the character from which a block of 160
// has the LE's held 123 where the marker stands (field H + 2), or at one
// that starts no field. Every answer and every frame applied is one the LE
// sent, and every LE is answered.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

namespace {

using linerig::LineRig;
using lesim::waitUntil;

constexpr int kOpeningHeld[] = {4, 10, 16, 24, 29, 26, 12, 5};

// Where in a frame the opening takes effect: at field H + 2, or 3 characters
// into it.
class HeldOpenPty : public testing::TestWithParam<int> {};

std::string openingName(const testing::TestParamInfo<int>& info)
{
    return info.param == 0 ? std::string("at_a_field") : std::string("inside_a_field");
}

INSTANTIATE_TEST_SUITE_P(Openings, HeldOpenPty, testing::Values(0, 3), openingName);

} // namespace

TEST_P(HeldOpenPty, EveryAnswerIsFromAFrameSentWhenTheFirstCharactersComeLateMidFrame)
{
    QStringList args{"--period", "250", "--run-on", "--delay-open", "60"};
    for (int n = 1; n <= 8; ++n) {
        const int h = kOpeningHeld[n - 1];
        args << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(h) << "--fault"
             << QStringLiteral("%1:openat=%2").arg(n).arg(5 * (h + 2) + GetParam());
    }
    LineRig line(args, 8);
    ASSERT_TRUE(line.ok());
    line.open();
    ASSERT_TRUE(waitUntil([&] { return line.eachAnswered(8); }));
    line.expectOnlyFramesSent();
}
