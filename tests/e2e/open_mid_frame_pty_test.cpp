// Ports opened through the port window while their LE is in the middle of a
// frame, end to end through tools/le-sim: the first whole frame after the
// opening (the second frame the port sees) is answered at its tick, before
// the LE's third frame is complete, frames back to back or one every 250 ms,
// and nothing reaches reception that the LE did not send.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using linerig::LineRig;
using lesim::LeSimProcess;
using lesim::waitUntil;

// Where in a frame each LE's opening takes effect (LE n: kOpenAt[n - 1]):
// one character in, at a field's start, inside the marker's field, on the
// last character.
constexpr int kOpenAt[] = {1, 5, 37, 80, 149, 152, 155, 159};

// le-sim's quiet between frames: none (back to back), or 167 ms (a frame every 250 ms).
class OpenMidFramePty : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Lines, OpenMidFramePty, testing::Values(0, 167),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("back_to_back") : std::string("every_250ms");
                         });

} // namespace

TEST_P(OpenMidFramePty, TheFirstWholeFrameAfterTheOpeningIsAnsweredAtItsTick)
{
    const int gapMs = GetParam();
    QStringList args{"--gap", QString::number(gapMs), "--run-on"};
    for (int n = 1; n <= 8; ++n) args << "--fault" << QStringLiteral("%1:openat=%2").arg(n).arg(kOpenAt[n - 1]);
    LineRig line(args, 8);
    ASSERT_TRUE(line.ok());
    line.open();
    // Three frames on every line after the opening, and the second's answer
    // on its way.
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 8; ++n)
            if (linerig::frameEnds(line.sim.events(n)).size() < 4) return false;
        return true;
    }));

    int judged = 0;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n << ", the port opened at character " << kOpenAt[n - 1]);
        const std::vector<LeSimProcess::Event>& events = line.sim.events(n);
        // The frames the port saw: the first one from the opening on, then whole ones.
        std::vector<const LeSimProcess::Event*> frames;
        for (const LeSimProcess::Event& e : events)
            if (e.kind != LeSimProcess::Event::Command) frames.push_back(&e);
        const LeSimProcess::Event& second = *frames[1];
        const LeSimProcess::Event& third = *frames[2];
        ASSERT_EQ(second.kind, LeSimProcess::Event::Marked);
        // A frame le-sim paused inside is one the reader may rightly hold.
        if (!linerig::atLineRate(linerig::frameEnds(events), 2, gapMs) ||
            !linerig::atLineRate(linerig::frameEnds(events), 1, gapMs))
            continue;
        ++judged;
        qint64 answerUs = -1;
        for (const auto& [frameUs, us] : lesim::answeredFrom(events, second.us))
            if (frameUs == second.us) answerUs = us;
        EXPECT_GE(answerUs, 0) << "frame " << second.seq << " never answered";
        if (answerUs >= 0) {
            EXPECT_LT(answerUs, third.us) << "frame " << second.seq << " answered "
                                          << (answerUs - third.us) / 1000 << " ms after the next one was complete";
        }
    }
    EXPECT_GE(judged, 4);
    line.expectOnlyFramesSent();
}
