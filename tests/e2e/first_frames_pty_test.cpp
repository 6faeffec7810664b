// Frames of a line that has not slipped, end to end through tools/le-sim,
// answered at their tick: the first frames of LEs that start talking after
// the user opened their ports, and the frames around a change of an LE's
// cooling state (field 31) back to back.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

constexpr int FrameOnLineMs = 83;   // 160 characters at 19200 baud: 83.3 ms
constexpr qint64 CharUs = 10'000'000LL / 19200, FrameUs = 160 * 10'000'000LL / 19200;

// Whether the port handed the characters before the LE's silence after
// frame `i` of `ends` over before the next frame's first character could
// be in, or, behind a device that holds a frame's last characters back for
// `deviceHoldUs` (a USB adapter's latency timer), that long after: otherwise
// the PC hid that silence (a late hand-over carried both sides of it), and
// the frames whose end or place it showed may rightly be answered once the
// next frame's end shows.
bool silenceAfterShown(const std::vector<qint64>& ends, size_t i, const std::vector<qint64>& handOvers,
                       qint64 deviceHoldUs)
{
    constexpr qint64 StampSlackUs = 1000;
    if (i + 1 >= ends.size()) return true;
    const auto handed = std::lower_bound(handOvers.begin(), handOvers.end(), ends[i] - StampSlackUs);
    return handed != handOvers.end() && *handed < ends[i + 1] - FrameUs + CharUs + deviceHoldUs;
}

// How long after the end of each marked frame in [fromUs, toUs) its answer
// reached the LE (-1: never), for the frames whose line and program ran on:
// the frame went on the line at the line's rate after the one before it
// (le-sim was not held up inside it), the program's thread was not held up
// between its start and its tick, and, given `handOvers` (when the port
// handed the LE's characters over, `deviceHoldUs` as silenceAfterShown
// takes it), the port showed the silence after each frame from the one
// ending at `shownFromUs` up to this one.
std::map<int, qint64> answerDelaysAfterEnd(const std::vector<lesim::LeSimProcess::Event>& events, qint64 fromUs, qint64 toUs,
                                   int gapMs, const linerig::StallWatch& stalls,
                                   const std::vector<qint64>* handOvers = nullptr, qint64 deviceHoldUs = 0,
                                   qint64 shownFromUs = 0)
{
    constexpr qint64 TickUs = 30'000, HandOverUs = 17'000;
    const std::vector<qint64> ends = linerig::frameEnds(events);
    // The first frame after which the PC hid the silence.
    size_t hidden = ends.size();
    if (handOvers)
        for (size_t i = size_t(std::lower_bound(ends.begin(), ends.end(), shownFromUs) - ends.begin()); i < ends.size(); ++i)
            if (!silenceAfterShown(ends, i, *handOvers, deviceHoldUs)) {
                hidden = i;
                break;
            }
    std::map<qint64, qint64> answeredAt;
    for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, fromUs)) answeredAt.emplace(frameUs, answerUs);
    std::map<int, qint64> out;
    for (const lesim::LeSimProcess::Event& e : events) {
        if (e.kind != lesim::LeSimProcess::Event::Marked || e.us < fromUs || e.us >= toUs) continue;
        const size_t i = size_t(std::lower_bound(ends.begin(), ends.end(), e.us) - ends.begin());
        if (i >= hidden || !linerig::atLineRate(ends, i, gapMs) || stalls.during(e.us - FrameUs, e.us + HandOverUs + TickUs))
            continue;
        const auto answer = answeredAt.find(e.us);
        out[e.seq] = answer == answeredAt.end() ? -1 : answer->second - e.us;
    }
    return out;
}

std::string delaysText(const std::map<int, qint64>& delays)
{
    std::string s;
    for (const auto& [seq, us] : delays) s += std::to_string(seq) + ":" + std::to_string(us / 1000) + " ";
    return s;
}

struct OpeningLine {
    const char* name;
    const char* delivery;   // le-sim's
    int holdMs;             // how long the device may hold a frame's last characters back
};

void PrintTo(const OpeningLine& line, std::ostream* os) { *os << line.name; }

} // namespace

class QuietOpeningPty : public testing::TestWithParam<OpeningLine> {};

TEST_P(QuietOpeningPty, TheFirstFramesOfLEsThatStartAfterThePortsOpenedAreAnsweredAtTheirTick)
{
    // Eight LEs every 100 ms (17 ms of quiet between frames), on lines that
    // hand each character over as it comes or behind USB adapters that hand
    // characters over on their 16 ms latency timer, silent while the user
    // opens their ports; then they start. Each LE's second, third and fourth
    // frame is answered before the LE's next frame is complete: at the first
    // opening, when no frame of the LE has been applied yet, and at two
    // openings after it.
    constexpr int Count = 8, GapMs = 17;
    LineRig line({"--count", QString::number(Count), "--gap", QString::number(GapMs), "--delivery", GetParam().delivery,
                  "--run-on"},
                 Count);
    ASSERT_TRUE(line.ok());
    const linerig::StallWatch stalls(30, 10);
    int judged = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "opening " << round + 1);
        for (int n = 1; n <= Count; ++n) ASSERT_TRUE(line.sim.request(n, "silent"));
        // Frames le-sim built before the request go out first.
        waitUntil([] { return false; }, 400);
        if (round > 0)
            for (int n = 1; n <= Count; ++n) line.close(n);
        waitUntil([] { return false; }, 200);
        line.open();
        waitUntil([] { return false; }, 300);
        const qint64 talkUs = monotonicUs();
        for (int n = 1; n <= Count; ++n) ASSERT_TRUE(line.sim.request(n, "talk"));
        waitUntil([&] { return monotonicUs() > talkUs + 1'200'000; }, 30'000);
        int late = 0;
        std::string missed;
        for (int n = 1; n <= Count; ++n) {
            const std::vector<lesim::LeSimProcess::Event>& events = line.sim.events(n);
            const std::vector<qint64> ends = linerig::frameEnds(events);
            const auto first = std::lower_bound(ends.begin(), ends.end(), talkUs);
            if (ends.end() - first < 5) continue;
            // The second to the fourth frame after the LE started, each
            // before the LE's next frame was complete, where the PC showed
            // the silences after the frames since the first.
            const std::map<int, qint64> delays =
                answerDelaysAfterEnd(events, first[1], first[4], GapMs, stalls, &line.handOvers(n),
                                     GetParam().holdMs * 1000LL, first[0]);
            for (const auto& [seq, us] : delays) {
                ++judged;
                if (us < 0 || us >= (FrameOnLineMs + GapMs) * 1000) {
                    ++late;
                    missed += "LE" + std::to_string(n) + " frame " + std::to_string(seq) + " " +
                              (us < 0 ? std::string("unanswered") : std::to_string(us / 1000) + " ms") + "; ";
                }
            }
        }
        // On a loaded machine le-sim or the program may be held up now and
        // then, and a frame so held may rightly be answered late: one frame
        // an opening.
        EXPECT_LE(late, 1) << missed;
    }
    // Most frames judged.
    EXPECT_GE(judged, 3 * Count);
    line.expectOnlyFramesSent();
}

INSTANTIATE_TEST_SUITE_P(Deliveries, QuietOpeningPty,
                         testing::Values(OpeningLine{"Even", "even", 0}, OpeningLine{"UsbLatency", "usb-latency", 16}),
                         [](const testing::TestParamInfo<OpeningLine>& info) { return std::string(info.param.name); });

TEST(CoolingChangePty, TheFramesAroundAChangeOfTheCoolingStateAreAnsweredAtTheirTick)
{
    // Four LEs back to back, in step; every 600 ms each LE's field 31 reads
    // 2 for one frame and then 0 again. Every frame, the changed one and the
    // one after it too, is answered at its tick as the others are: before
    // the LE's next frame is complete.
    constexpr int Count = 4;
    LineRig line({"--count", QString::number(Count), "--gap", "0", "--run-on"}, Count);
    ASSERT_TRUE(line.ok());
    const linerig::StallWatch stalls(30, 10);
    line.open();
    ASSERT_TRUE(waitUntil([&] { return line.eachAnswered(8); }));
    const qint64 fromUs = monotonicUs();
    for (int round = 0; round < 8; ++round) {
        for (int n = 1; n <= Count; ++n) ASSERT_TRUE(line.sim.request(n, "hold 31 2 1"));
        const qint64 at = monotonicUs();
        waitUntil([&] { return monotonicUs() > at + 600'000; }, 30'000);
    }
    const qint64 toUs = monotonicUs() - 300'000;
    for (int n = 1; n <= Count; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n);
        const std::map<int, qint64> delays = answerDelaysAfterEnd(line.sim.events(n), fromUs, toUs, 0, stalls);
        int late = 0;
        for (const auto& [seq, us] : delays) late += us < 0 || us > FrameOnLineMs * 1000;
        // A loaded machine answers a frame late now and then; a change that
        // waits for the next frame makes two of every seven frames late.
        EXPECT_GE(int(delays.size()), 16);
        EXPECT_LE(late * 20, int(delays.size())) << delaysText(delays);
    }
    line.expectOnlyFramesSent();
}
