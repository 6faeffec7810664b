// Ports opened through the port window while their LE is in the middle of a
// frame, end to end through tools/le-sim: the first whole frame after the
// opening (the second frame the port sees) is answered at its tick, before
// the LE's third frame is complete, frames back to back or one every 250 ms,
// and nothing reaches reception that the LE did not send.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The frames LE n put on the line since `us`: the first one from the
    // opening on, then whole ones.
    const auto framesSince = [&](int n, qint64 us) {
        std::vector<LeSimProcess::Event> frames;
        for (const LeSimProcess::Event& e : line.sim.events(n))
            if (e.kind != LeSimProcess::Event::Command && e.us > us) frames.push_back(e);
        return frames;
    };
    // An LE whose line le-sim paused in (a loaded machine) is not judged on
    // that opening: the ports are closed and opened again, a few times at
    // most, until enough openings are judged.
    std::vector<bool> judged(9, false);
    for (int attempt = 1; attempt <= 3 && std::count(judged.begin(), judged.end(), true) < 4; ++attempt) {
        SCOPED_TRACE(testing::Message() << "opening " << attempt);
        if (attempt > 1) {
            orv::ConfigurationRS232& window = *line.rig().prog().form<orv::ConfigurationRS232>();
            for (int n = 1; n <= 8; ++n) window.Check1[n - 1].userClick();
            window.Command1.click();
            for (int n = 1; n <= 8; ++n) ASSERT_FALSE(line.port(n).portOpen());
            // le-sim has seen every port close, so that the next opening
            // takes effect where asked.
            ASSERT_TRUE(waitUntil([&] { return line.sim.stderrLog().count(QStringLiteral(": port closed")) >= 8 * (attempt - 1); }));
        }
        const qint64 openedUs = linerig::monotonicUs();
        line.open();
        // Three frames on every line after the opening, and the second's
        // answer on its way.
        ASSERT_TRUE(waitUntil([&] {
            for (int n = 1; n <= 8; ++n)
                if (framesSince(n, openedUs).size() < 4) return false;
            return true;
        }));

        for (int n = 1; n <= 8; ++n) {
            if (judged[size_t(n)]) continue;
            SCOPED_TRACE(testing::Message() << "LE" << n << ", the port opened at character " << kOpenAt[n - 1]);
            const std::vector<LeSimProcess::Event> frames = framesSince(n, openedUs);
            const LeSimProcess::Event& second = frames[1];
            const LeSimProcess::Event& third = frames[2];
            ASSERT_EQ(second.kind, LeSimProcess::Event::Marked);
            // A frame le-sim paused inside is one the reader may rightly hold.
            const std::vector<qint64> ends{frames[0].us, second.us, third.us};
            if (!linerig::atLineRate(ends, 2, gapMs) || !linerig::atLineRate(ends, 1, gapMs)) continue;
            judged[size_t(n)] = true;
            qint64 answerUs = -1;
            for (const auto& [frameUs, us] : lesim::answeredFrom(line.sim.events(n), second.us))
                if (frameUs == second.us) answerUs = us;
            EXPECT_GE(answerUs, 0) << "frame " << second.seq << " never answered";
            if (answerUs >= 0) {
                EXPECT_LT(answerUs, third.us) << "frame " << second.seq << " answered "
                                              << (answerUs - third.us) / 1000 << " ms after the next one was complete";
            }
        }
    }
    EXPECT_GE(std::count(judged.begin(), judged.end(), true), 4);
    line.expectOnlyFramesSent();
}
