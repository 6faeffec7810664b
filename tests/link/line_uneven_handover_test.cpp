// The line object on a USB adapter's latency timer whose pieces a loaded PC
// hands over unevenly, each a few milliseconds late at random: the adapter's
// rhythm still tells a frame's last field, handed over on its own after most
// of the silence, from the start of the next frame, and a block read one
// field early is neither handed out nor answered.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <random>

namespace {

constexpr int UnevenL = orv::StampFrameLength;

// `frames` frames at a 100 ms period (16.6 ms of silence between them).
linerig::Sent unevenLine(int held, int frames)
{
    constexpr int64_t GapUs = 100'000 - UnevenL * linerig::CharUs;
    linerig::Sent line;
    for (int n = 0; n < frames; ++n) {
        line.frames.push_back(linerig::restingFrame(n, held));
        linerig::put(line, line.frames.back(), GapUs);
    }
    return line;
}

// The line handed over by the adapter, every piece up to `jitterMs` late
// (drawn from `seed`), the last field of every seventh frame `lastLateMs`
// more; the transmit tick answers held frames as the transmit routine does.
linerig::Outcome playUneven(const linerig::Sent& line, int jitterMs, int lastLateMs, uint32_t seed)
{
    std::mt19937 random(seed);
    linerig::Rig rig;
    rig.answerAtTicks();
    rig.open();
    rig.play(line, 0, int(line.chars.size()), linerig::Delivery::UsbLatency, [] { return 64; }, [&](int i) {
        const bool lastField = i % UnevenL == UnevenL - orv::StampFieldWidth && (i / UnevenL) % 7 == 3;
        return int(random() % uint32_t(jitterMs + 1)) + (lastField ? lastLateMs : 0);
    });
    rig.ts.advance(300);
    return rig.out;
}

} // namespace

TEST(LineUnevenHandover, ALastFieldHandedOverLateStartsNoFrame)
{
    // 123 held in field 29: the block one field early reads as a marked
    // frame in range, and where the PC hands the last field over a few
    // milliseconds late, the port sees the whole silence before it.
    const linerig::Sent line = unevenLine(29, 40);
    struct Case {
        int jitterMs, lastLateMs;
        uint32_t seed;
    };
    const Case cases[] = {{2, 6, 1402}, {3, 6, 503}, {3, 6, 1203}, {4, 0, 104},
                          {4, 4, 304},  {5, 0, 105}, {5, 0, 1805}, {5, 2, 305}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pieces up to " << c.jitterMs << " ms late, last fields " << c.lastLateMs
                                        << " ms more, seed " << c.seed);
        const linerig::Outcome out = playUneven(line, c.jitterMs, c.lastLateMs, c.seed);
        for (const orv::StampFrame& f : out.taken) EXPECT_GE(linerig::identify(line, f), 0);
        for (const orv::StampFrame& f : out.answeredAtTick) EXPECT_GE(linerig::identifyAnswer(line, f), 0);
        EXPECT_GE(int(out.taken.size()), 24);
        EXPECT_EQ(out.losses, 0);
    }
}

TEST(LineUnevenHandover, AnAdaptersLineHandedOverUnevenlyHandsOutItsFrames)
{
    // 123 held where the block one field early reads as no marked frame:
    // the silence after each frame, however the PC spreads it over the
    // pieces around it, lets every frame after the first be handed out.
    for (const int held : {4, 16, 31})
    for (const int jitterMs : {3, 5})
    for (const uint32_t seed : {7u, 21u}) {
        SCOPED_TRACE(testing::Message() << "123 held in field " << held << ", pieces up to " << jitterMs
                                        << " ms late, seed " << seed);
        const linerig::Sent line = unevenLine(held, 40);
        const linerig::Outcome out = playUneven(line, jitterMs, 0, seed);
        for (const orv::StampFrame& f : out.taken) EXPECT_GE(linerig::identify(line, f), 0);
        EXPECT_GE(int(out.taken.size()), 39);
        EXPECT_EQ(out.losses, 0);
    }
}
