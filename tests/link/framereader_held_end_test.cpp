// Where a held block ends: the reader holds each block at its place until a
// silence after it or the next block shows its end. These lines make that
// end look shown where the LE's frame did not end there (a frame cut short,
// a field sent twice, a piece the PC or the device handed over late): the
// reader must hand out no block the LE did not send, and still take the
// frames that follow.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

using namespace orv;

namespace {

constexpr int HeldEndL = StampFrameLength;

// Frame n: status fields in range, n in fields 20 and 21, the marker, and
// field 31 at 40 + n, so that a block that takes its last field from the
// next frame's first is no frame the LE sent.
le::Fields heldEndFields(int n)
{
    le::Fields f{};
    f[3] = 1;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = SynchroMarker;
    f[31] = 40 + n;
    return f;
}

// Feeds `line` to a reader in pieces, each handed over when its last
// character is on the line: `pieceAt(i)` characters from character i, fewer
// where the line pauses. The piece from character i comes `lateUs(i)` late,
// with the pieces due meanwhile in the same read; the port's quiet watch
// tells a silence of `quietUs(i)` before it (0: none). Then the line falls
// quiet. Returns the frames handed out, each as its number on the line (-1:
// a block the LE never sent).
std::vector<int> heldEndRead(const linerig::Sent& line, const std::function<int(int)>& pieceAt,
                             const std::function<int64_t(int)>& lateUs = {},
                             const std::function<int64_t(int)>& quietUs = {})
{
    FrameReader reader;
    reader.opened(linerig::CharUs);
    std::vector<int> taken;
    const auto note = [&](const FrameReader::Taken& t) {
        for (const StampFrame& f : t.frames) taken.push_back(linerig::identify(line, f));
    };
    const int size = int(line.chars.size());
    int from = 0;
    int64_t readUs = 0;
    std::vector<FrameReader::Arrival> arrivals;
    const auto read = [&](int to) {
        if (!arrivals.empty()) note(reader.take(line.chars.mid(from, to - from), arrivals));
        arrivals.clear();
        from = to;
    };
    for (int i = 0; i < size;) {
        int j = i + 1;
        while (j < size && j - i < pieceAt(i) && line.us[size_t(j)] - line.us[size_t(j - 1)] <= 2 * linerig::CharUs)
            ++j;
        const int64_t us = 1'000'000 + line.us[size_t(j - 1)] + (lateUs ? lateUs(i) : 0);
        const int64_t quiet = quietUs ? quietUs(i) : 0;
        if (us > readUs || quiet > 0) {
            read(i);
            readUs = std::max(readUs, us);
        }
        if (quiet > 0) note(reader.lineQuiet(quiet));
        arrivals.push_back({i - from, j - i, readUs});
        i = j;
    }
    read(size);
    note(reader.lineQuiet(300'000));
    return taken;
}

std::function<int(int)> heldEndPieces(int size)
{
    return [size](int) { return size; };
}

// Twelve frames (`fields(n)`), each `gapUs` after the one before; `fault`
// changes what the LE sends of frame n.
linerig::Sent heldEndLine(int64_t gapUs, const std::function<void(int, QByteArray&)>& fault,
                          const std::function<le::Fields(int)>& fields = heldEndFields)
{
    linerig::Sent line;
    for (int n = 0; n < 12; ++n) {
        const QByteArray whole = le::composeFrame(fields(n));
        QByteArray sent = whole;
        fault(n, sent);
        linerig::put(line, sent, gapUs);
        line.frames.push_back(whole);
    }
    return line;
}

// Every frame handed out is one the LE sent, in the line's order, up to the
// last one.
void heldEndExpectOnlySent(const std::vector<int>& taken)
{
    for (size_t i = 0; i < taken.size(); ++i) {
        EXPECT_GE(taken[i], 0) << "block " << i << " handed out is no frame the LE sent";
        if (i > 0) {
            EXPECT_GT(taken[i], taken[i - 1]);
        }
    }
    EXPECT_TRUE(!taken.empty() && taken.back() == 11) << "the last frame, 11, not taken";
}

} // namespace

// On a line with 100 ms gaps, frame 5 is cut short by its last field and
// frame 6 sent with its field 0 twice. The block at frame 5's place is then
// frame 5 completed by frame 6's first field, a marked frame with the line's
// gap inside it, and the block after it is frame 6 read from its second
// field: a marked frame at its place. A frame the LE sends began at the gap
// inside (the gap is the line's own), so the held block's end failed: it is
// not handed out, and the frames after the gap are.
TEST(FrameReaderHeldEnd, ABlockWithTheLinesGapInsideItDoesNotEndWhereTheNextMarkedFrameBegins)
{
    const linerig::Sent line = heldEndLine(100'000, [](int n, QByteArray& sent) {
        if (n == 5) sent.chop(5);
        if (n == 6) sent.insert(0, sent.left(5));
    });
    for (const int piece : {16, 23, 64}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const std::vector<int> taken = heldEndRead(line, heldEndPieces(piece));
        heldEndExpectOnlySent(taken);
    }
}

// Back to back, frame 2 is cut short by its last character, right after the
// reader placed the line on frames 0 and 1 (before it has learnt that the
// line pads its fields with blanks before their digits). The held block is
// frame 2 completed by a blank of frame 3, and the block after it frame 3
// read a character late: the same numbers, a marked frame in range too, but
// frame 3 at its own place, a character earlier, is better padded. That is
// the same frame read off, no frame at the held block's place: its end did
// not show, and it is not handed out.
TEST(FrameReaderHeldEnd, TheNextFrameReadACharacterOffDoesNotShowAHeldBlocksEnd)
{
    const linerig::Sent line = heldEndLine(0, [](int n, QByteArray& sent) {
        if (n == 2) sent.chop(1);
    });
    for (const int piece : {1, 16, 64}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const std::vector<int> taken = heldEndRead(line, heldEndPieces(piece));
        heldEndExpectOnlySent(taken);
    }
}

// On a line with 100 ms gaps, only frame 5's last field reaches the line and
// frame 6 loses its field 10. From the gap before frame 5 to the one after
// frame 6 lie 160 characters with the line's gap after the first field: they
// read as a marked frame (frame 6's marker one field on), its bank field
// frame 5's last field, out of range. A field lost leaves frame 6 no marked
// frame where the gap inside lies, but a silence that long is the line's
// own, no PC's: a frame began there, the block is no frame and the gap after
// it shows no end of one. It is not handed out, and the frames after are.
TEST(FrameReaderHeldEnd, ASilenceLongerThanALateHandOverInsideABlockIsWhereAFrameBegan)
{
    const linerig::Sent line = heldEndLine(100'000, [](int n, QByteArray& sent) {
        if (n == 5) sent = sent.right(5);
        if (n == 6) sent.remove(10 * 5, 5);
    });
    for (const int piece : {1, 16, 64}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const std::vector<int> taken = heldEndRead(line, heldEndPieces(piece));
        heldEndExpectOnlySent(taken);
    }
}

// Back to back, frame 5 is cut short by its last field: the block at its
// place is frame 5 completed by frame 6's first field, a marked frame in
// range that the LE never sent; the block after it, frame 6 read from its
// second field, is no marked frame. The PC hands the characters right after
// the held block over late, and those that came meanwhile with them at once:
// the port sees a silence right after the block. Back to back, a silence
// shorter than a late hand-over with a pile of characters after it is the
// PC's, not the line's: it shows no end, the block is not handed out, and
// the frames after it are.
TEST(FrameReaderHeldEnd, BackToBackThePcsLateHandOverRightAfterAHeldBlockDoesNotEndIt)
{
    const linerig::Sent line = heldEndLine(0, [](int n, QByteArray& sent) {
        if (n == 5) sent.chop(5);
    });
    const int afterBlock = 6 * HeldEndL;
    for (const int64_t lateUs : {30'000, 60'000}) {
        SCOPED_TRACE(testing::Message() << lateUs << " us late");
        const std::vector<int> taken =
            heldEndRead(line, heldEndPieces(16), [&](int i) { return i == afterBlock ? lateUs : 0; });
        heldEndExpectOnlySent(taken);
    }
}

// A USB adapter hands a line with 8 ms gaps over in packets of 32
// characters. Frame 5 loses four fields; after the gap the adapter hands
// frame 6's first 20 characters over alone, one packet's wait after the
// last, and its next packet of 64 only 33 ms later: meanwhile the port's
// quiet watch tells a silence. The block at frame 5's place ends with those
// 20 characters, and the silence seen before them, joined to the one after
// them, now lies right after it: the adapter may have held a frame's last
// characters back. But frame 6, a marked frame in range, begins where the
// port saw that silence, so it may lie there: it shows no end of the block,
// which is no frame the LE sent. The block is not handed out, and the frames
// after it are.
TEST(FrameReaderHeldEnd, ASilenceMovedPastThePieceWhereAMarkedFrameBeginsDoesNotEndTheHeldBlock)
{
    const linerig::Sent line = heldEndLine(8'000, [](int n, QByteArray& sent) {
        if (n == 5) sent.remove(10 * 5, 4 * 5);
    });
    const int frame6 = 5 * HeldEndL + 140;
    const int blockEnd = 6 * HeldEndL;
    // Frame 6's first 20 characters alone, then a packet of 64.
    const auto pieceAt = [&](int i) {
        if (i == frame6) return blockEnd - frame6;
        return i == blockEnd ? 64 : 32;
    };
    for (const int64_t quietUs : {22'000, 30'000}) {
        SCOPED_TRACE(testing::Message() << "quiet for " << quietUs << " us");
        const std::vector<int> taken =
            heldEndRead(line, pieceAt, {}, [&](int i) { return i == blockEnd ? quietUs : 0; });
        heldEndExpectOnlySent(taken);
    }
}

// On a line with 30 ms gaps whose LE has held 123 in field 29 for a while
// (up to frame 5), frame 5 is sent without its marker (96 in field 30) and
// with its field 10 twice: its first 160 characters read as a marked frame,
// the held 123 one field on in field 30, and 29 no longer 123. The PC hands
// that frame's last field over 60 ms late, with frame 6's first characters
// at once: the port sees a silence right after the block. A block unlike
// the line's frames is ended by such a silence only once it outlasts a late
// hand-over: it is not handed out, and the frames after it are.
TEST(FrameReaderHeldEnd, ABlockUnlikeTheLinesFramesIsNotEndedByThePcsLateHandOver)
{
    const auto fields = [](int n) {
        le::Fields f = heldEndFields(n);
        f[29] = n <= 5 ? SynchroMarker : 17;
        return f;
    };
    const linerig::Sent line = heldEndLine(
        30'000,
        [&](int n, QByteArray& sent) {
            if (n != 5) return;
            le::Fields f = fields(n);
            f[30] = 96;
            sent = le::composeFrame(f);
            sent.insert(10 * 5, sent.mid(10 * 5, 5));
        },
        fields);
    const int lastField = 6 * HeldEndL;
    for (const int64_t lateUs : {45'000, 60'000}) {
        SCOPED_TRACE(testing::Message() << lateUs << " us late");
        const std::vector<int> taken =
            heldEndRead(line, heldEndPieces(16), [&](int i) { return i == lastField ? lateUs : 0; });
        heldEndExpectOnlySent(taken);
    }
}
