// The line object on a line in step whose LE changes its cooling state
// (field 31), in virtual time: the changed frame and the one after it are
// answered at their tick as every other frame is, while a block read whole
// fields off the LE's frames, whose field 31 comes from another field, is
// still never answered.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

#include <map>

TEST(LineCoolingChange, TheChangedFrameAndTheNextAreAnsweredAtTheirTick)
{
    // Frames back to back, or 17 or 167 ms apart; field 31 at 0, then at 1
    // or 2 for one frame or two: every frame from the third on is answered
    // within 48 ms of its end (the port's hand-over, then the tick), of the
    // moment it was handed over on a USB adapter's latency timer (up to
    // 16 ms after its end).
    struct Change {
        int gapUs, value, frames;
    };
    for (const Change c : {Change{0, 2, 1}, Change{0, 1, 2}, Change{17'000, 2, 1}, Change{167'000, 2, 1}})
    for (const linerig::Delivery d : linerig::Deliveries) {
        SCOPED_TRACE(testing::Message() << linerig::name(d) << ", " << c.gapUs / 1000 << " ms apart, field 31 at "
                                        << c.value << " for " << c.frames);
        linerig::Sent line;
        for (int n = 0; n < 16; ++n) {
            const bool changed = n >= 8 && n < 8 + c.frames;
            line.frames.push_back(le::composeFrame(linerig::runningFields(n, changed ? c.value : 0)));
            linerig::put(line, line.frames.back(), c.gapUs);
        }
        linerig::Rig rig;
        const std::map<int, int64_t> at = linerig::answerTimes(rig, line, d);
        for (int n = 2; n + 1 < int(line.frames.size()); ++n) {
            const int64_t endMs = (line.us[size_t((n + 1) * orv::StampFrameLength - 1)] + 999) / 1000;
            const auto it = at.find(n);
            ASSERT_NE(it, at.end()) << "frame " << n;
            EXPECT_LE(it->second - endMs, d == linerig::Delivery::UsbLatency ? 64 : 48) << "frame " << n;
        }
    }
}

TEST(LineCoolingChange, ABlockReadFieldsOffIsNotAnsweredWhateverItsField31Reads)
{
    // Frames back to back holding 123 in field 4; one frame loses its last
    // six fields, so that the block at the line's place reads the next
    // frame's fields 0-5 in its fields 26-31: marked (field 4 at 123 in the
    // marker's place), its field 31 the next frame's field 5. It is never
    // answered, though no field 31 but the marker's differed before.
    for (const linerig::Delivery d : linerig::Deliveries) {
        SCOPED_TRACE(linerig::name(d));
        linerig::Sent line;
        for (int n = 0; n < 16; ++n) {
            line.frames.push_back(le::composeFrame(linerig::runningFields(n, 0, 4)));
            linerig::put(line, n == 8 ? line.frames.back().left(orv::StampFrameLength - 6 * orv::StampFieldWidth)
                                      : line.frames.back());
        }
        linerig::Rig rig;
        rig.answerAtTicks();
        rig.open();
        rig.play(line, 0, int(line.chars.size()), d, [] { return 16; });
        rig.ts.advance(300);
        EXPECT_GE(int(rig.out.answeredAtTick.size()), 8);
        for (const orv::StampFrame& f : rig.out.answeredAtTick) EXPECT_GE(linerig::identifyAnswer(line, f), 0);
        for (const orv::StampFrame& f : rig.out.taken) EXPECT_GE(linerig::identify(line, f), 0);
    }
}
