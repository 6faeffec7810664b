// The reader searching for the place of an LE's frames after the port opened:
// marked frames twice running place the line whatever pauses lie inside them,
// where a frame reads the same a character or two off it is placed where its
// padding fits, and a block framed by silences that is no frame the LE sent
// (a frame with fields lost or a field sent twice, read where the PC's late
// hand-over or a USB adapter's timer moved a silence) is not placed.
#include "link/HandoverLine.h"
#include "link/LineRig.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace orv;
using namespace handover;

namespace {

// The LE sends the frame `meant` as `text` (a field twice, fields lost...),
// `gapUs` after the last character on `line`, and stops for `pauseUs` before
// its character `pauseAt` (-1: never).
void searchSend(linerig::Sent& line, const QByteArray& meant, const QByteArray& text, int64_t gapUs, int pauseAt = -1,
                int64_t pauseUs = 0)
{
    line.frames.push_back(meant);
    if (pauseAt < 0) {
        linerig::put(line, text, gapUs);
        return;
    }
    linerig::put(line, text.left(pauseAt), gapUs);
    linerig::put(line, text.mid(pauseAt), pauseUs);
}

// Where the PC holds characters back: those from `at` on reach the port
// `lateUs` after they were on the line, at once with every one there by then.
struct SearchLate {
    int64_t at = -1;
    int64_t lateUs = 0;
};

// A reader on a port, and what it handed out. `play` hands it characters
// [from, to) of a line as `delivery` does (pieces of up to `piece`
// characters), each piece with the time it reached the port: the reader's
// whole input, no clock.
struct SearchPort {
    FrameReader reader;
    std::vector<StampFrame> taken;
    int told = 0;   // slips and uncertain stretches told

    SearchPort() { reader.opened(linerig::CharUs); }

    void play(const linerig::Sent& s, int from, int to, linerig::Delivery delivery, int piece = 20,
              SearchLate late = {})
    {
        for (int i = from; i < to;) {
            linerig::Piece p = linerig::nextPiece(s, i, to, delivery, [piece] { return piece; });
            if (i == late.at) {
                p.us = s.us[size_t(i)] + late.lateUs;
                while (p.end < to && s.us[size_t(p.end)] <= p.us) ++p.end;
            } else if (late.at > i && late.at < p.end) {
                p = {int(late.at), s.us[size_t(late.at - 1)]};
            }
            note(reader.take(s.chars.mid(i, p.end - i), {{0, p.end - i, p.us}}));
            i = p.end;
        }
    }
    void quiet(int64_t us) { note(reader.lineQuiet(us)); }
    void note(const FrameReader::Taken& t)
    {
        taken.insert(taken.end(), t.frames.begin(), t.frames.end());
        told += t.lostStep + t.uncertain;
    }
    // Which frame of the line each frame handed out is (-1: none the LE sent).
    std::vector<int> numbers(const linerig::Sent& s) const
    {
        std::vector<int> out;
        for (const StampFrame& f : taken) out.push_back(linerig::identify(s, f));
        return out;
    }
};

std::vector<int> searchRange(int first, int last)
{
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

// The same frame with every field's digits first and blanks after them.
QByteArray searchBlanksAfter(const QByteArray& text)
{
    QByteArray out;
    for (int i = 0; i < 32; ++i) {
        const QByteArray digits = text.mid(i * 5, 5).trimmed();
        out += digits + QByteArray(5 - digits.size(), ' ');
    }
    return out;
}

// Read in pieces of 1, 32 and 160 characters, the line is placed at its
// second frame and every frame from `first` on is handed out, with no slip
// told.
void searchExpectPlacedAtFrameOne(const linerig::Sent& line, int first)
{
    for (const int piece : {1, 32, 160}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        SearchPort port;
        port.play(line, 0, int(line.chars.size()), linerig::Delivery::Pieces, piece);
        port.quiet(300'000);
        EXPECT_EQ(port.numbers(line), searchRange(first, 9));
        EXPECT_EQ(port.told, 0);
    }
}

// Played from `openAt` on (the port opened there) in pieces of each size,
// with the PC's hold-up `late`: the line is placed at frame 6, and nothing
// the LE did not send is handed out.
void searchExpectPlacedAtFrameSix(const linerig::Sent& line, int openAt, std::initializer_list<int> pieces,
                                  SearchLate late = {})
{
    for (const int piece : pieces) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        SearchPort port;
        port.play(line, openAt, int(line.chars.size()), linerig::Delivery::Pieces, piece, late);
        port.quiet(300'000);
        EXPECT_EQ(port.numbers(line), searchRange(6, 9));
    }
}

} // namespace

// Back to back, the LE stops for 5 ms once in every frame, at a place that
// moves from frame to frame: every block at the line's place has a silence
// inside that counts as a gap (nothing is learnt yet), and no block is framed
// by two. Two marked frames running at one place, and no other place where
// one lies, place the line by content alone: the frames are handed out from
// the second one on (a silence inside the first may be where a frame began).
TEST(FrameReaderSearch, MarkedFramesTwiceRunningPlaceTheLineWhateverPausesLieInside)
{
    linerig::Sent line;
    for (int n = 0; n < 10; ++n) searchSend(line, handoverFrame(n), handoverFrame(n), 0, 40 + 8 * n, 5'000);
    searchExpectPlacedAtFrameOne(line, 1);
}

// Fields padded with blanks after their digits, back to back: the blocks one
// and two characters before each frame read the same frame (the blanks of
// the frame before in their first field, their last field short of its
// last blanks). Of such a run the reader places the line where the padding
// fits best, at the frame's own place; placed at the first of the run, the
// next block would read as the frame better padded a character or two on,
// and the line would be given up there again and again.
TEST(FrameReaderSearch, AFrameReadACharacterOrTwoOffIsPlacedWhereItsPaddingFits)
{
    linerig::Sent line;
    for (int n = 0; n < 10; ++n)
        searchSend(line, searchBlanksAfter(handoverFrame(n)), searchBlanksAfter(handoverFrame(n)), 0);
    searchExpectPlacedAtFrameOne(line, 0);
}

// 35 ms gaps. Frame 5 is sent with its first four fields lost (140
// characters), and the PC hands the last four fields of frame 4 over 60 ms
// late, at once with frame 5's first characters: the line's gap before
// frame 5 shows before those fields instead. The block from there to the
// gap after frame 5 is framed by silences and reads as marked (its field 30
// is frame 5's), its first fields frame 4's last: its status fields are out
// of range, and frame 4 lies whole beside it (the port opened as frame 4
// began). It is not placed: the line is placed at frame 6, and nothing the
// LE did not send is handed out.
TEST(FrameReaderSearch, ABlockFramedBySilencesIsNotPlacedBesideAMarkedFrameInRange)
{
    linerig::Sent line;
    for (int n = 0; n < 10; ++n)
        searchSend(line, handoverFrame(n), n == 5 ? handoverFrame(n).mid(4 * 5) : handoverFrame(n), 35'000);
    searchExpectPlacedAtFrameSix(line, 4 * HandoverL, {1, 20, 160}, {4 * HandoverL + 140, 60'000});
}

// The same line with frame 4 sent without its marker (field 30 reads 100),
// the port opened in frame 3: no marked frame in range lies beside the block
// framed by silences. But the characters after the silence before it came
// all at once, and the line's gap before frame 4 lies less than a frame
// before it: either silence may be where the LE's frame began. The block is
// not placed: the line is placed at frame 6, and nothing the LE did not send
// is handed out.
TEST(FrameReaderSearch, ABlockAfterCharactersHandedOverAtOnceIsNotPlacedWithAGapLessThanAFrameBefore)
{
    linerig::Sent line;
    for (int n = 0; n < 10; ++n) {
        const QByteArray meant = handoverFrame(n, n == 4 ? 100 : SynchroMarker);
        searchSend(line, meant, n == 5 ? meant.mid(4 * 5) : meant, 35'000);
    }
    searchExpectPlacedAtFrameSix(line, 3 * HandoverL + 80, {1, 20, 32}, {4 * HandoverL + 140, 60'000});
}

// 35 ms gaps, the port opened in frame 4. Frame 5 is sent with field 10
// twice (165 characters), and the line falls silent after its first field
// too (the LE stops for 10 ms): read from its second field it is a marked
// frame in range, framed by that silence and the gap after the frame, but
// its fields 0-9 are its fields 1-10. The block a field before reads 123 in
// field 31 and no marker, as such a frame does read from its first field:
// nothing on the line tells the two apart, and the block is not placed.
TEST(FrameReaderSearch, AFrameWithAFieldSentTwiceIsNotPlacedFromItsSecondField)
{
    linerig::Sent line;
    for (int n = 0; n < 10; ++n) {
        QByteArray text = handoverFrame(n);
        if (n == 5) text.insert(10 * 5, text.mid(10 * 5, 5));
        searchSend(line, handoverFrame(n), text, 35'000, n == 5 ? 5 : -1, 10'000);
    }
    searchExpectPlacedAtFrameSix(line, 4 * HandoverL + 80, {1, 20, 64});
}

// 5 ms gaps on a USB adapter's latency timer: a piece holds a frame's last
// characters and the next frame's first, and where in it the gap lies is
// placed by the content, where a marked frame in range begins. Frame 5 is
// sent with field 10 twice: read from its second field it is a marked frame
// in range, and the gap before it is placed there, a field late; the block
// from the piece's frame 5 start reads 123 in field 31 and no marker. Placed
// there from a timer piece that reaches back to that block, the gap is no
// more sure than one seen there: the block from the second field is not
// placed.
TEST(FrameReaderSearch, AGapATimerPiecePlacedAFieldIntoAFrameSentWithAFieldTwicePlacesNothing)
{
    for (const int64_t gapUs : {5'000, 8'000}) {
        SCOPED_TRACE(testing::Message() << gapUs << " us gaps");
        linerig::Sent line;
        for (int n = 0; n < 10; ++n) {
            QByteArray text = handoverFrame(n);
            if (n == 5) text.insert(10 * 5, text.mid(10 * 5, 5));
            searchSend(line, handoverFrame(n), text, gapUs);
        }
        SearchPort port;
        port.play(line, 3 * HandoverL + 80, int(line.chars.size()), linerig::Delivery::UsbLatency);
        port.quiet(300'000);
        EXPECT_EQ(port.numbers(line), searchRange(6, 9));
    }
}
