// The held block against the blocks at the silences around it: a marked
// frame out of range at a silence inside the held block leaves nothing to
// tell the line's place, the same frame read a character off at such a
// silence is no rival, and a silence the PC made right after a held block
// back to back shows its end once the next block reads as marked there.
#include "link/HandoverLine.h"
#include "link/LineRig.h"
#include "model/Frames.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

using namespace orv;

namespace {

// A running LE's frame n, field 31 (cooling) n % 2.
le::Fields heldRivalFields(int n, int held) { return linerig::runningFields(n, n % 2, held); }

// What the reader made of a line: the frames handed out, each as the frame
// sent it is (-1: none sent), and the slips told.
struct HeldRivalsOutcome {
    std::vector<int> taken;
    int lost = 0;
};

// Feeds `line` to a reader in pieces of up to `piece` characters (a piece
// ends where the line paused), each handed over as its last character is
// in. The piece at `lateAt` holds `lateSize` characters and is handed over
// `lateUs` late; those after it that were in by then come at that moment
// too, each a read of its own.
HeldRivalsOutcome heldRivalsPlay(const linerig::Sent& line, int piece, int lateAt = -1, int lateSize = 0,
                                 int64_t lateUs = 0)
{
    FrameReader reader;
    reader.opened(linerig::CharUs);
    HeldRivalsOutcome out;
    int64_t clock = 0;
    for (int i = 0; i < line.chars.size();) {
        int j = std::min<int>(i + (i == lateAt ? lateSize : piece), int(line.chars.size()));
        for (int k = i + 1; k < j; ++k)
            if (line.us[size_t(k)] - line.us[size_t(k - 1)] > 2 * linerig::CharUs) {
                j = k;
                break;
            }
        clock = std::max(clock, 1'000'000 + line.us[size_t(j - 1)] + (i == lateAt ? lateUs : 0));
        const FrameReader::Taken t = reader.take(line.chars.mid(i, j - i), {{0, j - i, clock}});
        for (const StampFrame& f : t.frames) out.taken.push_back(linerig::identify(line, f));
        out.lost += t.lostStep;
        i = j;
    }
    return out;
}

constexpr int HeldRivalsL = StampFrameLength;

} // namespace

// On a line with 100 ms gaps and 123 held in field 28, frame 6 is cut short
// by its last two fields and frame 7 loses its first 30: the block where
// frame 6 began reads as a marked frame in range (frame 6's first 30 fields,
// then frame 7's marker and field 31), a frame never sent. Inside it, at the
// silence before frame 7's remnant, a block reads 123 in field 30 (frame 8's
// held field) with its status fields out of range. Nothing tells which of the
// two is the line's place: the place is given up, and the reader finds the
// line again at frame 8 with nothing but frames sent handed out.
TEST(FrameReaderHeldRivals, AMarkedFrameOutOfRangeAtASilenceInsideTheHeldBlockGivesThePlaceUp)
{
    linerig::Sent line;
    for (int n = 0; n < 14; ++n) {
        QByteArray t = le::composeFrame(heldRivalFields(n, 28));
        line.frames.push_back(t);
        if (n == 6) t.chop(2 * StampFieldWidth);
        if (n == 7) t.remove(0, 30 * StampFieldWidth);
        linerig::put(line, t, 100'000);
    }
    for (const int piece : {1, 32}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const HeldRivalsOutcome out = heldRivalsPlay(line, piece);
        for (const int n : out.taken) EXPECT_GE(n, 0) << "a frame never sent: " << testing::PrintToString(out.taken);
        const std::vector<int> expected{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12};
        EXPECT_EQ(out.taken, expected);
    }
}

// Right after the port opened, before the line's padding is learnt, the
// silence before frame 1 is seen one or two characters into it (its first
// characters handed over with the end of frame 0). The block at that silence
// is frame 1 read a character or two off: blanks before the digits make it
// read the same numbers, marked, less well padded, broken by the next gap.
// It is no rival of frame 1: frame 1 and every frame after it are taken, and
// no slip is told.
TEST(FrameReaderHeldRivals, TheHeldFrameReadACharacterOffAtASilenceInsideItIsNoRival)
{
    using namespace handover;
    for (const int64_t gapUs : {int64_t(25'000), int64_t(100'000)}) {
        for (const int gapLateChars : {1, 2}) {
            SCOPED_TRACE(testing::Message() << gapUs << " us gaps, the silence " << gapLateChars
                                            << " characters into frame 1");
            HandoverLine line;
            for (int n = 0; n < 10; ++n) line.chars += handoverFrame(n);
            line.gapUs = gapUs;
            line.gapLateFrame = 1;
            line.gapLateChars = gapLateChars;
            line.readTo(10 * HandoverL);
            const std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8};
            EXPECT_EQ(line.numbers, expected);
            EXPECT_EQ(line.lost, 0);
        }
    }
}

// Frames back to back, 123 held in field 20, 25 or 28 (H); frame 6 loses its
// first H + 2 fields, so the block after frame 5
// reads frame 7's held 123 as its marker, its status fields out of range.
// The PC hands frame 6's remnant over 60 ms late, with more characters than
// the device hands over in one piece: the silence the port sees after frame 5
// is the PC's, shorter than a late hand-over. With a marked block after it
// at its place, it still shows frame 5's end: frame 5 is taken.
TEST(FrameReaderHeldRivals, AShortSilenceThePcMadeAfterAFrameBackToBackShowsItsEndBeforeAMarkedBlock)
{
    for (const int held : {20, 25, 28}) {
        SCOPED_TRACE(testing::Message() << "123 held in field " << held);
        linerig::Sent line;
        for (int n = 0; n < 14; ++n) {
            QByteArray t = le::composeFrame(heldRivalFields(n, held));
            line.frames.push_back(t);
            if (n == 6) t.remove(0, (held + 2) * StampFieldWidth);
            linerig::put(line, t);
        }
        const HeldRivalsOutcome out = heldRivalsPlay(line, 32, 6 * HeldRivalsL, 64, 60'000);
        for (const int n : out.taken) EXPECT_GE(n, 0) << "a frame never sent: " << testing::PrintToString(out.taken);
        EXPECT_TRUE(std::count(out.taken.begin(), out.taken.end(), 5) == 1)
            << "frame 5 not taken once: " << testing::PrintToString(out.taken);
        ASSERT_FALSE(out.taken.empty());
        EXPECT_EQ(out.taken.back(), 12);
    }
}
