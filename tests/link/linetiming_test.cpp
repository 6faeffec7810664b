// The timing layer on its own: the silences it keeps of the arrival times a
// port reports, where a loaded PC or a device moved them, and how long one
// must be to count on a line.
#include "link/LineTiming.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

constexpr int CharUs = 521;

// A line as the port sees it: characters at the line's rate, pieces handed
// over as their last character is in (or later), and pauses between them.
struct Wire {
    LineTiming timing;
    int64_t pos = 0;
    int64_t lineUs = 1'000'000;   // when the line finished the last character

    Wire() { timing.opened(CharUs); }
    // `count` characters in pieces of `piece`, each handed over `lateUs`
    // after its last character.
    void run(int count, int piece, int64_t lateUs = 0)
    {
        for (int done = 0; done < count;) {
            const int n = std::min(piece, count - done);
            lineUs += int64_t(n) * CharUs;
            timing.arrived(pos, n, lineUs + lateUs, false);
            pos += n;
            done += n;
        }
    }
    void pause(int64_t us) { lineUs += us; }
};

TEST(LineTiming, ASilenceIsKeptWhereTheLineMadeItAndNotWhereThePcWasLate)
{
    // The line paused 30 ms before character 100.
    Wire paused;
    paused.run(100, 10);
    paused.pause(30'000);
    paused.run(60, 10);
    EXPECT_NEAR(paused.timing.gapAt(100), 30'000, 1000);
    EXPECT_TRUE(paused.timing.counts(paused.timing.gapAt(100)));

    // The PC handed characters 100 to 109 over 20 ms late, then the rest at
    // once as the line had brought them: no silence on the line.
    Wire late;
    late.run(100, 10);
    late.run(10, 10, 20'000);
    late.run(40, 40);
    EXPECT_EQ(late.timing.gapAt(100), 0);
    EXPECT_EQ(late.timing.gapInside(0, 160), 0);
}

TEST(LineTiming, TheDevicesWaitBetweenPiecesIsNoSilence)
{
    // A FIFO hands 16 characters over at a time: the port waits 8.3 ms
    // between pieces while the line runs. A quiet line is told that much
    // later.
    Wire fifo;
    fifo.run(160, 16);
    EXPECT_EQ(fifo.timing.gaps().size(), 0u);
    EXPECT_EQ(fifo.timing.pieceWaitUs(), 16 * CharUs);
    EXPECT_EQ(fifo.timing.quiet(fifo.pos, 30'000), 30'000 - 16 * CharUs);
    EXPECT_EQ(fifo.timing.gapAt(fifo.pos), 30'000 - 16 * CharUs);
}

TEST(LineTiming, CharactersThatCameAtOnceAfterASilenceLeaveItsPlaceOpen)
{
    struct Case {
        const char* name;
        int after;         // characters handed over in one piece after the silence
        bool heldBack;     // the port held them back
        bool pile;
    };
    const Case cases[] = {
        {"a piece the line brings in a wait", 3, false, false},
        {"more than the line brings in a wait", 60, false, true},
        {"held back by the port", 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wire w;
        w.run(40, 1);
        w.lineUs += 80'000 + int64_t(c.after) * CharUs;
        w.timing.arrived(w.pos, c.after, w.lineUs, c.heldBack);
        EXPECT_EQ(w.timing.pileAfter(w.pos), c.pile);
        // Longer than a late hand-over, the silence is the line's own only
        // where the characters after it did not come all at once.
        EXPECT_EQ(w.timing.linesOwnSilenceAt(w.pos), !c.pile);
    }
}

TEST(LineTiming, ASilenceBeforeATimerPieceWaitsToBePlacedInsideIt)
{
    // A USB adapter hands over what came in each 16 ms. A piece that arrives
    // on the rhythm with fewer characters had the line's silence inside or
    // after it, not before it.
    Wire usb;
    const int perWait = 16'000 / CharUs;
    usb.run(perWait * 12, perWait);
    const int64_t at = usb.pos;
    const int after = perWait / 3;   // the line paused about 10 ms somewhere among them
    usb.timing.arrived(at, after, usb.lineUs + int64_t(perWait) * CharUs, false);
    ASSERT_EQ(usb.timing.spans().size(), 1u);
    EXPECT_EQ(usb.timing.gapAt(at), 0);
    // The reader's content tells where a frame begins in the piece.
    usb.timing.place(at + 4);
    EXPECT_TRUE(usb.timing.spans().empty());
    EXPECT_TRUE(usb.timing.counts(usb.timing.gapAt(at + 4)));
    ASSERT_EQ(usb.timing.placed().kept(), 1u);
    EXPECT_EQ(usb.timing.placed().latest().end, at + 4);
}

TEST(LineTiming, TheGapThatCountsIsLearntFromTheDevicesPausesInsideFrames)
{
    struct Case {
        const char* name;
        int frames;        // frames handed out, each with this pause inside
        int pauseUs;
        int gapUs;
    };
    const Case cases[] = {
        {"no pause learnt yet", 0, 0, 3000},
        {"a USB adapter's 16 ms in every frame", 8, 16'000, 18'000},
        {"in too few frames to be the device's", 3, 16'000, 3000},
        {"the PC's 40 ms, longer than a device pauses", 8, 40'000, 20'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wire w;
        for (int f = 0; f < c.frames; ++f) {
            const int64_t k = w.pos;
            w.run(80, 8);
            w.pause(c.pauseUs);
            w.run(80, 8);
            w.timing.frameHandedOut(k, 160);
        }
        EXPECT_EQ(w.timing.gapUs(), c.gapUs);
        // What is learnt stays across a reopening of the port.
        w.timing.opened(CharUs);
        EXPECT_EQ(w.timing.gapUs(), c.gapUs);
    }
}

} // namespace
