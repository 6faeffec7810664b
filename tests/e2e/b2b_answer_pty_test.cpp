// Lines whose frames come back to back, end to end, through tools/le-sim:
// each frame the LE put on the line at the line's rate is answered at its
// tick, before the LE's next frame is complete, although its end shows only
// once that next frame is whole, and reception applies nothing the LEs did
// not send.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        const std::vector<qint64> ends = linerig::frameEnds(events);
        // The frames judged: each went on the line at the line's rate after
        // the frame before it, and so did that one. A frame whose line paused
        // inside it (le-sim given no CPU for a few milliseconds, every later
        // character as late) is weighed as a possible slip: it waits for the
        // block at the pause to be whole, past its tick, and a pause longer
        // than a device makes drops it. A pause the later characters catch up
        // on is no pause, so such frames are judged.
        std::map<qint64, qint64> judged;   // frame -> when the next frame was complete
        for (size_t i = 2; i + 1 < ends.size(); ++i)
            if (linerig::atLineRate(ends, i, 0) && linerig::atLineRate(ends, i - 1, 0))
                judged[ends[i]] = ends[i + 1];
        std::map<qint64, qint64> answeredAt;
        for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, fromUs)) answeredAt[frameUs] = answerUs;
        int count = 0, late = 0, unanswered = 0;
        for (const auto& [frameUs, nextUs] : judged) {
            if (frameUs < fromUs || frameUs > ends.back() - 500'000) continue;
            ++count;
            const auto answer = answeredAt.find(frameUs);
            if (answer == answeredAt.end()) ++unanswered;
            else if (answer->second >= nextUs) ++late;
        }
        EXPECT_EQ(unanswered, 0) << "of " << count << " frames judged (" << a.unanswered << " of " << a.marked
                                 << " marked frames in all)";
        // Now and then the PC itself hands a frame's last pieces over a few
        // milliseconds late, all of them alike, which nothing tells from a
        // pause of the line; a line whose frames wait for the next one before
        // their answer has nearly all of them late.
        EXPECT_LE(late * 20, int(answeredAt.size())) << late << " of " << count
                                                     << " frames judged were answered after the next frame was complete ("
                                                     << answeredAt.size() << " answered in all)";
        // The port stayed open: the watchdog found every LE answered.
        EXPECT_EQ(line.port(n).openings(), openings[size_t(n - 1)]);
    }
    line.expectOnlyFramesSent();
}

TEST(BackToBackPty, TheSecondWholeFrameAfterTheOpeningIsAnsweredAtItsTick)
{
    // Eight LEs back to back, their lines running while the ports are
    // closed, so that each opens anywhere in a frame: the first two whole
    // frames place the line, and the second is answered before the LE's next
    // frame is complete. Judged where both went on the line at its rate and
    // reached the program with no stall of its own (see checkTicks: a pause
    // of the line inside them is where a frame may have begun).
    constexpr qint64 FrameUs = 160 * 10'000'000LL / 19200;
    constexpr int Count = 8;
    int judged = 0;
    for (const char* delivery : {"chars", "usb"}) {
        SCOPED_TRACE(delivery);
        LineRig line({"--count", QString::number(Count), "--gap", "0", "--run-on", "--delivery", delivery}, Count);
        ASSERT_TRUE(line.ok());
        const linerig::StallWatch stalls;
        line.open();
        const qint64 openedUs = monotonicUs();
        waitUntil([&] { return monotonicUs() > openedUs + 1'000'000; }, 60'000);
        for (int n = 1; n <= Count; ++n) {
            SCOPED_TRACE(testing::Message() << "LE" << n);
            const std::vector<lesim::LeSimProcess::Event>& events = line.sim.events(n);
            const std::vector<qint64> ends = linerig::frameEnds(events);
            // The first frame begun after the ports had opened is whole.
            const size_t first = size_t(std::find_if(ends.begin(), ends.end(),
                                                     [&](qint64 end) { return end - FrameUs >= openedUs; }) -
                                        ends.begin());
            const size_t second = first + 1;
            ASSERT_LT(second + 1, ends.size());
            if (!linerig::atLineRate(ends, first, 0) || !linerig::atLineRate(ends, second, 0) ||
                stalls.during(ends[first] - FrameUs, ends[second] + 30'000))
                continue;
            ++judged;
            std::map<qint64, qint64> answeredAt;
            for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, openedUs))
                answeredAt[frameUs] = answerUs;
            const auto answer = answeredAt.find(ends[second]);
            ASSERT_NE(answer, answeredAt.end()) << "the second whole frame unanswered";
            EXPECT_LT(answer->second, ends[second + 1])
                << "the second whole frame answered " << (answer->second - ends[second]) / 1000
                << " ms after it, the next frame complete after " << (ends[second + 1] - ends[second]) / 1000 << " ms";
        }
        line.expectOnlyFramesSent();
    }
    // Beside busy loops on its cores every opening may meet a stall of the
    // program or a pause of le-sim: then there is nothing to judge.
    if (judged == 0) GTEST_SKIP() << "every LE's first frames met a stall of the program or a pause of its line";
}

TEST(BackToBackPty, InStepThePortHoldsABlockBackUntilItIsWhole)
{
    // One LE back to back, its characters handed over one or two at a time:
    // once its line is in step, the port lets the kernel hold each block's
    // characters back until the block is whole instead of waking for every
    // piece. A pause of the PC among them (it may come on a loaded machine)
    // has it show every piece again for a few frames; beside two busy loops
    // on its cores it still held back at nearly nine looks in ten, so a
    // quarter is asked. Every frame reception applied and every answer is
    // still one the LE sent.
    LineRig line({"--count", "1", "--gap", "0", "--run-on", "--delivery", "chars"}, 1);
    ASSERT_TRUE(line.ok());
    line.open();
    const qint64 openedUs = monotonicUs();
    int samples = 0, held = 0;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        ++samples;
        if (line.port(1).holdBack()) ++held;
    });
    look.start(5);
    waitUntil([&] { return monotonicUs() > openedUs + 3'500'000; }, 60'000);
    look.stop();
    EXPECT_GE(held * 4, samples) << "the port held back at " << held << " of " << samples << " looks";
    EXPECT_GE(line.answers(1).answers, 20);
    line.expectOnlyFramesSent();
}
