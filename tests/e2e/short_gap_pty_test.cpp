// Lines whose frames leave little or no quiet between them, end to end,
// through tools/le-sim. Eight LEs at rest at a 100 ms period (17 ms of quiet
// between frames), handed over 16 characters at a time as a UART's FIFO does,
// holding 123 in field 4, 10, 29 or 31 with every other value idle (zeros):
// every frame is answered from the second second on. And lines back to back
// or quiet between frames that send a frame one character short, then one
// missing its last field: nothing reaches reception that the LE did not send.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

} // namespace

TEST(ShortGapPty, EightLinesWithSeventeenMillisecondGapsHaveEveryFrameAnsweredFromTheSecondSecondOn)
{
    const int held[] = {4, 10, 29, 31, 4, 10, 29, 31};
    QStringList args{"--gap", "17", "--run-on", "--delivery", "fifo=16"};
    for (int n = 1; n <= 8; ++n) args << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(held[n - 1]);
    LineRig line(args, 8);
    ASSERT_TRUE(line.ok());
    const qint64 openedUs = monotonicUs();
    line.open();
    std::vector<int> openings;
    for (int n = 1; n <= 8; ++n) openings.push_back(line.port(n).openings());
    // Six seconds of frames after the first second.
    waitUntil([&] { return monotonicUs() > openedUs + 7'500'000; }, 60'000);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n << " holding 123 in field " << held[n - 1]);
        const lesim::AnswerCheck a = lesim::checkAnswers(line.sim.events(n), n, 500'000, openedUs + 1'000'000);
        EXPECT_GE(a.marked, 40);
        // Every frame le-sim put on the line at its rate; now and then, on a
        // loaded machine, le-sim itself stops inside a frame for longer than
        // the gap, and such a frame may be a slip to the reader.
        EXPECT_EQ(linerig::unansweredAtLineRate(line.sim.events(n), a.unansweredUs, 17), 0)
            << "of " << a.marked << " (" << a.unanswered << " unanswered in all)";
        // Frames that reach a closed port are not traced: the port stayed open.
        EXPECT_TRUE(line.port(n).portOpen());
        EXPECT_EQ(line.port(n).openings(), openings[size_t(n - 1)]);
    }
    line.expectOnlyFramesSent();
}

// The gap between frames (0: back to back) and how the characters are
// handed over.
struct CutLine {
    const char* name;
    int gapMs;
    const char* delivery;
};

class CutFramePty : public testing::TestWithParam<CutLine> {};

INSTANTIATE_TEST_SUITE_P(Lines, CutFramePty,
                         testing::Values(CutLine{"back_to_back_chars", 0, "chars"},
                                         CutLine{"back_to_back_usb", 0, "usb"},
                                         CutLine{"quiet_167ms_chars", 167, "chars"}),
                         [](const testing::TestParamInfo<CutLine>& info) { return std::string(info.param.name); });

TEST_P(CutFramePty, AFrameOneCharacterShortOrMissingItsLastFieldIsNeverCompletedFromTheNext)
{
    // Field 31 holds 1, so that a frame completed with the next frame's
    // first field (0) is not one the LE sent.
    QStringList args{"--count", "4", "--gap", QString::number(GetParam().gapMs), "--run-on", "--delivery",
                     GetParam().delivery};
    for (int n = 1; n <= 4; ++n) args << "--fault" << QStringLiteral("%1:hold=31:1").arg(n);
    LineRig line(args, 4);
    ASSERT_TRUE(line.ok());
    line.open();
    ASSERT_TRUE(waitUntil([&] { return line.eachAnswered(4); }));
    for (int round = 0; round < 4; ++round) {
        for (const char* cut : {"short", "cut"}) {
            std::vector<int> before(5);
            for (int n = 1; n <= 4; ++n) {
                before[size_t(n)] = int(line.sim.events(n).size());
                ASSERT_TRUE(line.sim.request(n, QString::fromLatin1(cut)));
            }
            // The frame the request changed, and four more frames on each
            // line, before the next request: le-sim builds a frame before
            // it puts it on the line, so on a loaded machine frames built
            // before the request can still follow it, and two requests that
            // met in one frame would make it neither.
            ASSERT_TRUE(waitUntil([&] {
                for (int n = 1; n <= 4; ++n) {
                    int frames = 0;
                    bool changed = false;
                    const auto& events = line.sim.events(n);
                    for (size_t i = size_t(before[size_t(n)]); i < events.size(); ++i) {
                        if (events[i].kind == lesim::LeSimProcess::Event::Command) continue;
                        ++frames;
                        changed = changed || (std::strcmp(cut, "cut") == 0
                                                  ? events[i].cut
                                                  : events[i].kind == lesim::LeSimProcess::Event::Unmarked);
                    }
                    if (!changed || frames < 4) return false;
                }
                return true;
            }));
        }
    }
    line.expectOnlyFramesSent();
    // le-sim tells a frame sent without its last field apart from other
    // frames that are not whole, so that an answer to one is judged as such.
    for (int n = 1; n <= 4; ++n) {
        int cut = 0;
        for (const lesim::LeSimProcess::Event& e : line.sim.events(n)) cut += e.cut;
        EXPECT_EQ(cut, 4) << "LE" << n;
    }
}
