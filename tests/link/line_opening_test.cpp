// The line object just after its port opens on frames back to back, handed
// over by a USB adapter's latency timer: a pause the PC makes right after
// the first 160 characters is no silence that ends a frame, so nothing is
// handed out that the LE did not send.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>

namespace {

QByteArray openingFields(const orv::StampFrame& f)
{
    QByteArray t;
    for (int v : f.fields) t += QByteArray::number(v) + ' ';
    return t;
}

// The rig's port reads five frames of `line` (64 characters a timer piece),
// then closes and opens again. A searching line asks for a whole block, and
// the port keeps what was asked last until its first read after opening.
void reopenAfterFiveFrames(linerig::Rig& rig, const linerig::Sent& line)
{
    constexpr int L = orv::StampFrameLength;
    rig.open();
    rig.play(line, 0, 5 * L, linerig::Delivery::UsbLatency, [] { return 64; });
    rig.ts.advance(20);
    rig.close();
    rig.open();
    rig.port.setRThreshold(L);
    rig.port.setInputLen(L);
}

} // namespace

TEST(LineOpening, APauseAfterTheFirstBlockPlacesNoBlockTheLeDidNotSend)
{
    // The line runs a while, the port closes and opens again anywhere in a
    // frame; the adapter hands over the first 160 characters, the PC the
    // rest 60 ms late: the first block was framed only by the opening and
    // the PC's pause, so no block read fields off is handed out. With 123
    // held in field 4 or 29 nothing on the line tells its two places apart
    // (told before the reopening), so nothing but frames sent is.
    constexpr int L = orv::StampFrameLength;
    const auto size = [] { return 64; };
    for (const int held : {4, 29, 16}) {
        linerig::Sent line;
        for (int n = 0; n < 20; ++n) {
            line.frames.push_back(linerig::restingFrame(n, held));
            linerig::put(line, line.frames.back());
        }
        for (int from = 0; from < L; from += 5) {
            SCOPED_TRACE(testing::Message() << "123 held in field " << held << ", opened again at " << from);
            linerig::Rig rig;
            reopenAfterFiveFrames(rig, line);
            const int first = 8 * L + from, late = first + L;
            rig.play(line, first, late, linerig::Delivery::UsbLatency, size);
            rig.play(line, late, int(line.chars.size()), linerig::Delivery::UsbLatency, size,
                     [late](int i) { return i == late ? 60 : 0; });
            rig.ts.advance(300);
            for (const orv::StampFrame& f : rig.out.taken) {
                EXPECT_TRUE(f.marker) << openingFields(f).constData();
                // On LE-3's line one block read 14 fields off is marked,
                // out of range, and nothing beside it at the opening tells.
                if (held != 16) {
                    EXPECT_GE(linerig::identify(line, f), 0) << openingFields(f).constData();
                }
            }
            // LE-3's line tells its frames apart: it is read, not left alone.
            if (held == 16) {
                EXPECT_GE(int(rig.out.taken.size()), 8);
            }
        }
    }
}

TEST(LineOpening, ALateHandOverOnALineWithGapsAnswersNoBlockTheLeDidNotSend)
{
    // An LE at a 100 ms period (16.6 ms gaps) holding 123 in field 29, its
    // frames handed over by a USB adapter's latency timer: the block one
    // field early reads as a marked frame in range. The port opens again
    // anywhere in a frame and the PC hands one piece over 60 ms late (the
    // first after the opening, or one later on): nothing handed out or
    // answered at the tick is a block the LE did not send.
    constexpr int L = orv::StampFrameLength;
    constexpr int64_t GapUs = 100'000 - L * linerig::CharUs;
    const auto size = [] { return 64; };
    linerig::Sent line;
    for (int n = 0; n < 24; ++n) {
        line.frames.push_back(linerig::restingFrame(n, 29));
        linerig::put(line, line.frames.back(), GapUs);
    }
    for (const int lateMs : {3, 12, 16, 20, 60})
    for (const int lateAfter : {0, 1, 2, 3, 4, 5, 6, 7}) {
        for (int from = 0; from < L; from += 5) {
            SCOPED_TRACE(testing::Message() << "opened again at " << from << ", piece " << lateAfter << " " << lateMs << " ms late");
            linerig::Rig rig;
            rig.answerAtTicks();
            reopenAfterFiveFrames(rig, line);
            const int first = 8 * L + from;
            int piece = 0, lateAt = -1;
            rig.play(line, first, int(line.chars.size()), linerig::Delivery::UsbLatency, size, [&](int i) {
                if (piece++ == lateAfter) lateAt = i;
                return i == lateAt ? lateMs : 0;
            });
            rig.ts.advance(300);
            for (const orv::StampFrame& f : rig.out.taken)
                EXPECT_GE(linerig::identify(line, f), 0) << openingFields(f).constData();
            for (const orv::StampFrame& f : rig.out.answeredAtTick)
                EXPECT_GE(linerig::identifyAnswer(line, f), 0) << openingFields(f).constData();
        }
    }
}

TEST(LineOpening, TheSecondWholeFrameAfterTheOpeningIsAnsweredAtItsTick)
{
    // Frames back to back, the port opened anywhere in one: the first two
    // whole frames place the line, the first is taken in as the frame before
    // the second, and the second is answered at its tick, before the next
    // frame shows its end.
    constexpr int L = orv::StampFrameLength;
    linerig::Sent line;
    for (int n = 0; n < 8; ++n) {
        line.frames.push_back(linerig::restingFrame(n, orv::fld::Synchro));
        linerig::put(line, line.frames.back());
    }
    for (const linerig::Delivery d : linerig::Deliveries)
    for (int from = 0; from < L; from += 9) {
        SCOPED_TRACE(testing::Message() << linerig::name(d) << ", opened at " << from);
        linerig::Rig rig;
        rig.answerAtTicks();
        rig.open();
        rig.play(line, L + from, int(line.chars.size()), d, [] { return 16; });
        rig.ts.advance(300);
        const int firstWhole = from == 0 ? 1 : 2;
        ASSERT_FALSE(rig.out.taken.empty());
        EXPECT_EQ(linerig::identify(line, rig.out.taken.front()), firstWhole);
        ASSERT_FALSE(rig.out.answeredAtTick.empty());
        EXPECT_EQ(linerig::identifyAnswer(line, rig.out.answeredAtTick.front()), firstWhole + 1);
    }
}
