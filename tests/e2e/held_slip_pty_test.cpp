// Slips on lines that run on, end to end, with 123 held in other fields:
// tools/le-sim plays five LEs at rest, each holding 123 in field 4, 10, 16,
// 24 or 29, digits padded with blanks, with zeros or left-aligned ("123  ").
// Each line loses 5(H+2) characters at a frame's start, then as many from a
// frame's middle, then sends its held field twice: losses by whole fields
// that bring the held 123 where the marker stands. Every answer and every
// frame applied is one the LE sent, each line is back in step within 2 s of
// its slip, and the history tells each slip once and nothing without one.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr int kSlipHeld[] = {4, 10, 16, 24, 29};
constexpr int kSlipLes = 5;
constexpr qint64 kBackInStepUs = 2'000'000;

// When LE `le` put on the line the first frame changed by a request made at
// `requestUs` (the first frame not whole and marked after it), or -1.
qint64 slipFrameUs(lesim::LeSimProcess& sim, int le, qint64 requestUs)
{
    for (const lesim::LeSimProcess::Event& e : sim.events(le))
        if (e.us >= requestUs && e.kind == lesim::LeSimProcess::Event::Unmarked) return e.us;
    return -1;
}

struct Padding {
    const char* name;
    const char* option;   // le-sim's option, or nullptr for blanks
};

class HeldSlipPty : public testing::TestWithParam<Padding> {};

INSTANTIATE_TEST_SUITE_P(Paddings, HeldSlipPty,
                         testing::Values(Padding{"blanks", nullptr}, Padding{"zeros", "--zeros"},
                                         Padding{"left", "--left"}),
                         [](const testing::TestParamInfo<Padding>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(HeldSlipPty, EveryAnswerIsFromAFrameSentAndEachSlipIsToldOnceAndMended)
{
    QStringList args{"--count", QString::number(kSlipLes), "--period", "250", "--run-on"};
    if (GetParam().option) args << GetParam().option;
    for (int n = 1; n <= kSlipLes; ++n) args << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(kSlipHeld[n - 1]);
    LineRig line(args, kSlipLes);
    ASSERT_TRUE(line.ok());
    line.open();
    ASSERT_TRUE(waitUntil([&] { return line.eachAnswered(8); }));
    // A clean line, whatever its padding, is never told out of step.
    for (int n = 1; n <= kSlipLes; ++n) EXPECT_EQ(line.outOfStepLines(n), 0) << "LE" << n;

    const auto lose = [](int h) { return QStringLiteral("lose %1").arg(5 * (h + 2)); };
    const auto middle = [](int h) { return QStringLiteral("short %1").arg(5 * (h + 2)); };
    const auto twice = [](int h) { return QStringLiteral("repeat %1").arg(h); };
    const std::vector<std::function<QString(int)>> slips{lose, middle, twice};
    for (size_t round = 0; round < slips.size(); ++round) {
        const qint64 requestUs = monotonicUs();
        std::vector<int> answersBefore(kSlipLes + 1);
        for (int n = 1; n <= kSlipLes; ++n) {
            answersBefore[size_t(n)] = line.answerCount(n);
            ASSERT_TRUE(line.sim.request(n, slips[round](kSlipHeld[n - 1])));
        }
        // Each line answers a frame sent after its slip, or has answered
        // eight times since the request (from frames it did not send).
        ASSERT_TRUE(waitUntil([&] {
            for (int n = 1; n <= kSlipLes; ++n) {
                const qint64 slipUs = slipFrameUs(line.sim, n, requestUs);
                const bool back = slipUs >= 0 && !lesim::answeredFrom(line.sim.events(n), slipUs).empty();
                if (!back && line.answerCount(n) < answersBefore[size_t(n)] + 8) return false;
            }
            return true;
        }));
        for (int n = 1; n <= kSlipLes; ++n) {
            SCOPED_TRACE(testing::Message() << "LE" << n << " " << slips[round](kSlipHeld[n - 1]).toStdString());
            const qint64 slipUs = slipFrameUs(line.sim, n, requestUs);
            ASSERT_GE(slipUs, 0);
            const auto after = lesim::answeredFrom(line.sim.events(n), slipUs);
            if (after.empty()) {
                ADD_FAILURE() << "no answer from a frame sent after the slip";
                continue;
            }
            EXPECT_LE(after.front().second - slipUs, kBackInStepUs);
            EXPECT_EQ(line.outOfStepLines(n), int(round) + 1);
        }
    }
    line.expectOnlyFramesSent();
}
