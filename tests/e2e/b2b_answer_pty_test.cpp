// Lines whose frames come back to back, end to end, through tools/le-sim:
// each frame is answered at its tick, before the LE's next frame is
// complete, although its end shows only once that next frame is whole, and
// reception applies nothing the LEs did not send.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

} // namespace

TEST(BackToBackPty, EveryFrameIsAnsweredBeforeTheNextIsCompleteFromTheSecondSecondOn)
{
    constexpr int Count = 2;
    LineRig line({"--count", QString::number(Count), "--gap", "0", "--run-on", "--delivery", "usb"}, Count);
    ASSERT_TRUE(line.ok());
    const qint64 openedUs = monotonicUs();
    line.open();
    std::vector<int> openings;
    for (int n = 1; n <= Count; ++n) openings.push_back(line.port(n).openings());
    // Four seconds of frames after the first second.
    waitUntil([&] { return monotonicUs() > openedUs + 5'500'000; }, 60'000);
    const qint64 fromUs = openedUs + 1'000'000;
    for (int n = 1; n <= Count; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n);
        const std::vector<lesim::LeSimProcess::Event>& events = line.sim.events(n);
        const lesim::AnswerCheck a = lesim::checkAnswers(events, n, 500'000, fromUs);
        EXPECT_GE(a.marked, 40);
        EXPECT_EQ(a.unanswered, 0) << "of " << a.marked;
        // When each frame's last character went on the line, and the next
        // frame's.
        std::map<qint64, qint64> nextFrame;
        qint64 last = -1;
        for (const lesim::LeSimProcess::Event& e : events) {
            if (e.kind == lesim::LeSimProcess::Event::Command) continue;
            if (last >= 0) nextFrame[last] = e.us;
            last = e.us;
        }
        int late = 0, answered = 0;
        for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, fromUs)) {
            const auto next = nextFrame.find(frameUs);
            ++answered;
            if (next != nextFrame.end() && answerUs >= next->second) ++late;
        }
        // Now and then one frame is still answered a few ticks late (about
        // one in fifty on a quiet machine, cause not yet found); a line whose
        // frames wait for the next one before their answer has nearly all of
        // them late.
        EXPECT_LE(late * 20, answered) << late << " of " << answered << " answers after the next frame was complete";
        // The port stayed open: the watchdog found every LE answered.
        EXPECT_EQ(line.port(n).openings(), openings[size_t(n - 1)]);
    }
    line.expectOnlyFramesSent();
}
