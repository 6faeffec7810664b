// Blocks the reader holds at the line's place with a silence inside them, and
// blocks that read as no frame: a bad frame between silences keeps the place
// for the frame after it, a block that is no marked frame in range gives the
// place up where a frame began at a silence inside it, and characters the PC
// handed over at once before a held block's end say where the LE's frame
// ended. Nothing is handed out that the LE did not send.
#include "link/LineRig.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

using namespace orv;

namespace {

constexpr int HeldGapL = StampFrameLength;

// Frame n of an LE: its status fields in range, values in the others, n in
// fields 20 and 21, the marker in field 30 and 200 in field 31.
QByteArray heldGapFrame(int n)
{
    le::Fields f{};
    for (size_t i = 9; i < f.size(); ++i) f[i] = int(37 * i + 11 * size_t(n)) % 250;
    f[1] = n % 7;
    f[3] = 1;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = SynchroMarker;
    f[31] = 200;
    return le::composeFrame(f);
}

// The same with every field's digits first, blanks after them ("200  ").
QByteArray heldGapBlanksAfter(int n)
{
    QByteArray t = heldGapFrame(n);
    for (int i = 0; i < HeldGapL; i += StampFieldWidth)
        t.replace(i, StampFieldWidth, t.mid(i, StampFieldWidth).trimmed().leftJustified(StampFieldWidth));
    return t;
}

// Frames 0..count-1 of `text`, the LE silent `gapUs` between them; `sent` may
// change frame n as it goes on the line.
linerig::Sent heldGapLine(int count, int64_t gapUs, const std::function<QByteArray(int)>& text,
                          const std::function<QByteArray(int, QByteArray)>& sent = {})
{
    linerig::Sent line;
    for (int n = 0; n < count; ++n) {
        line.frames.push_back(text(n));
        linerig::put(line, sent ? sent(n, line.frames.back()) : line.frames.back(), n == 0 ? 0 : gapUs);
    }
    return line;
}

// Where frame n begins on the line (one the LE sent unchanged).
int heldGapStart(const linerig::Sent& line, int n) { return int(line.chars.indexOf(line.frames[size_t(n)])); }

struct HeldGapOutcome {
    std::vector<int> taken;   // the frames handed out, by number (-1: none the LE sent)
    int lost = 0, bad = 0;
};

// The reader fed `line` in pieces of up to `piece` characters (a pause of
// the line ends one), each handed over when its last character is in; the PC
// holds the piece that begins at character i back `lateUs(i)`, and hands
// those due meanwhile over with it. The reader learns the silences from the
// arrival times alone, and from the port's quiet watch once the line has
// fallen silent at its end; `look` sees the reader, what it handed out and
// how many characters it has been given after each piece.
HeldGapOutcome heldGapRead(const linerig::Sent& line, int piece, const std::function<int64_t(int)>& lateUs = {},
                           const std::function<void(const FrameReader&, const HeldGapOutcome&, int)>& look = {})
{
    FrameReader reader;
    reader.opened(linerig::CharUs);
    HeldGapOutcome out;
    const auto note = [&](const FrameReader::Taken& t) {
        for (const StampFrame& f : t.frames) out.taken.push_back(linerig::identify(line, f));
        out.lost += t.lostStep;
        out.bad += t.badFrame;
    };
    const int to = int(line.chars.size());
    int64_t lastUs = 0;
    for (int i = 0; i < to;) {
        const linerig::Piece p = linerig::nextPiece(line, i, to, linerig::Delivery::Pieces, [piece] { return piece; });
        lastUs = std::max(lastUs, 1'000'000 + p.us + (lateUs ? lateUs(i) : 0));
        note(reader.take(line.chars.mid(i, p.end - i), {{0, p.end - i, lastUs}}));
        i = p.end;
        if (look) look(reader, out, i);
    }
    note(reader.lineQuiet(1'000'000));
    return out;
}

// Only frames the LE sent, in order, and among them every one of `want`.
void heldGapExpectTaken(const HeldGapOutcome& o, const std::vector<int>& want)
{
    for (size_t i = 0; i < o.taken.size(); ++i) {
        EXPECT_GE(o.taken[i], 0) << "block " << i << " handed out is no frame the LE sent";
        if (i > 0) {
            EXPECT_GT(o.taken[i], o.taken[i - 1]);
        }
    }
    for (int n : want) EXPECT_NE(std::find(o.taken.begin(), o.taken.end(), n), o.taken.end()) << "frame " << n;
}

} // namespace

// Frame 5 gains stray bytes in its middle, on a line with 70 ms gaps: the
// block at the place, its first 160 characters, reads as no frame, with the
// gap before it and none inside (the line's gap lies a few characters into
// the next block). The PC hands frame 6's last piece over 60 ms late, so a
// silence that counts lies inside frame 6 too. The block between silences is
// a bad frame at once and the place is kept: the block after it is weighed in
// step, frame 6 begins at the gap inside it, and frame 6 is taken there (the
// slip told once). Were the bad block held until the next block showed it,
// that block, neither marked nor framed, would cost the place, and searching,
// the late piece's silence keeps frame 6 from being placed by its gaps.
TEST(FrameReaderHeldGap, ABlockThatReadsAsNoFrameBetweenSilencesIsABadFrameAndTheFrameAfterItIsTaken)
{
    struct Case {
        int strays;
        int piece;
    };
    for (const Case c : {Case{3, 16}, Case{23, 8}}) {
        SCOPED_TRACE(testing::Message() << c.strays << " stray bytes, pieces of " << c.piece);
        const linerig::Sent line = heldGapLine(10, 70'000, heldGapFrame, [&](int n, QByteArray t) {
            return n == 5 ? t.insert(80, QByteArray(c.strays, '\x93')) : t;
        });
        const int lastPiece = heldGapStart(line, 7) - 16;
        const HeldGapOutcome o = heldGapRead(line, c.piece, [&](int i) { return i == lastPiece ? 60'000 : 0; });
        heldGapExpectTaken(o, {0, 1, 2, 3, 4, 6, 7, 8, 9});
        EXPECT_EQ(o.bad, 1);
        EXPECT_EQ(o.lost, 1);
    }
}

// On a line with gaps longer than a late hand-over, frame 5 reaches the line
// as its last field only (200), and frame 6 with a field lost. The block at
// the place, that field and frame 6's 31 fields, ends where the line falls
// silent before frame 7 and reads as a marked frame (frame 6's marker, a
// field early) whose bank field holds 200: no marked frame in range. The
// line's own gap lies one field into it, so a frame the LE sent may begin
// there: the place is given up and the block is never handed out, however
// the silence after it looks like its end. The line is found again at
// frame 7.
TEST(FrameReaderHeldGap, ABlockOutOfRangeWithTheLinesGapInsideIsNoFrameEvenWhenASilenceFollowsIt)
{
    struct Case {
        int fields;   // of frame 5 that reach the line (its last ones), as many lost from frame 6
        int64_t gapUs;
    };
    for (const Case c : {Case{1, 100'000}, Case{2, 167'000}}) {
        for (int piece : {1, 16, 64}) {
            SCOPED_TRACE(testing::Message() << c.fields << " field(s) of frame 5, gaps of " << c.gapUs
                                            << " us, pieces of " << piece);
            const int chars = c.fields * StampFieldWidth;
            const linerig::Sent line = heldGapLine(10, c.gapUs, heldGapFrame, [&](int n, QByteArray t) {
                return n == 5 ? t.right(chars) : n == 6 ? t.remove(50, chars) : t;
            });
            const HeldGapOutcome o = heldGapRead(line, piece);
            heldGapExpectTaken(o, {0, 1, 2, 3, 4, 7, 8, 9});
        }
    }
}

// On a line with 48 ms gaps, frame 5 loses five characters from the middle
// of its fields 18 and 19 (what is left there reads "  2 8", no number), and
// frame 6 comes with its field 12 twice. The block at the place (frame 5 and
// frame 6's first field) reads as no frame and has the gap before frame 6
// inside it; the block after it, frame 6 read from its second field, reads
// as marked, its status fields out of range, and ends where the line falls
// silent before frame 7. That block lies across the line's gap (it began
// after no silence where the LE's frame ended inside the held one): it shows
// no bad frame at the place, the place is given up and it is never handed
// out.
TEST(FrameReaderHeldGap, AMarkedBlockOutOfRangeAcrossTheLinesGapShowsNoBadFrameBeforeIt)
{
    const linerig::Sent line = heldGapLine(10, 48'000, heldGapFrame, [](int n, QByteArray t) {
        return n == 5 ? t.remove(18 * StampFieldWidth + 3, 5) : n == 6 ? t.insert(60, t.mid(60, 5)) : t;
    });
    for (int piece : {1, 16, 64, 127}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        const HeldGapOutcome o = heldGapRead(line, piece);
        heldGapExpectTaken(o, {0, 1, 2, 3, 4, 7, 8, 9});
        EXPECT_EQ(o.bad, 0);
    }
}

// On a line with 26 ms gaps, frame 5 loses its last field: the block at the
// place, completed by frame 6's first field, reads as a marked frame in
// range. The PC holds frame 5's characters from 125 on back 45 ms and hands
// them over at once with frame 6's first field, then stays 20 ms behind the
// line: the port sees a silence inside the block and one right after it,
// and none where frame 5 ended. Where in those characters the line fell
// silent is not known, and frame 6 begins among them: the frame ended there,
// the silence after the block does not show its end, and it is never handed
// out.
TEST(FrameReaderHeldGap, AFrameBegunAmongCharactersHandedOverAtOnceEndsTheHeldBlockThere)
{
    const linerig::Sent line = heldGapLine(10, 26'000, heldGapFrame,
                                           [](int n, QByteArray t) { return n == 5 ? t.left(HeldGapL - 5) : t; });
    const int frame5 = 5 * HeldGapL;
    const HeldGapOutcome o = heldGapRead(line, 5, [&](int i) {
        return i == frame5 + 125 ? 45'000 : i >= frame5 + HeldGapL ? 20'000 : 0;
    });
    heldGapExpectTaken(o, {0, 1, 2, 3, 4, 7, 8, 9});
}

// Fields padded with blanks after their digits, 100 ms gaps. The PC hands
// frame 1's last 32 characters over 60 ms late, at once: the port sees most
// of the silence after frame 1 inside it and the rest after it. Frame 2
// begins right where the line holds its place, so frame 1 ended there and is
// taken, with every frame after it. Before the reader has learnt the line's
// padding (two frames), frame 2 read a character early (frame 1's last blank
// and its first 159 characters) reads as the same marked frame in range,
// among the characters handed over at once: it tells nothing.
TEST(FrameReaderHeldGap, AMarkedFrameAtTheNextPlaceShowsTheHeldFramesEndAfterCharactersHandedOverAtOnce)
{
    const linerig::Sent line = heldGapLine(8, 100'000, heldGapBlanksAfter);
    const int lastPieces = heldGapStart(line, 2) - 32;
    const HeldGapOutcome o = heldGapRead(line, 16, [&](int i) { return i == lastPieces ? 60'000 : 0; });
    heldGapExpectTaken(o, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(o.lost, 0);
}

// A PC held up inside a frame, on a line with 67 ms gaps read in pieces of
// 16: frame 4's pieces from its 80th character on come 40 ms late, at once,
// so a silence that counts lies inside its block. The block is held until
// the block at that silence shows whether the line slipped there, but the
// characters after the silence came all at once: the silence is the PC's,
// and the frame, marked and in range at the line's place after the line's
// gap, is offered for its answer at its tick meanwhile, not only once its
// end shows after the LE's next frame.
TEST(FrameReaderHeldGap, AFrameThePCHeldUpInsideIsOfferedForItsAnswerWhileItsEndIsWeighed)
{
    const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
    const int held = heldGapStart(line, 4) + 80;
    bool offered = false;
    const HeldGapOutcome o = heldGapRead(
        line, 16, [&](int i) { return i == held ? 40'000 : 0; },
        [&](const FrameReader& reader, const HeldGapOutcome& sofar, int) {
            const StampFrame* h = reader.answerableHeld();
            const bool frame4Out = std::find(sofar.taken.begin(), sofar.taken.end(), 4) != sofar.taken.end();
            if (h && !frame4Out && linerig::identify(line, *h) == 4) offered = true;
        });
    EXPECT_TRUE(offered);
    EXPECT_EQ(o.taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// A PC held up right before a frame's last piece, on a line with 67 ms gaps:
// the port sees a silence that counts before the piece that completes frame
// 4's block. That silence may lie right after the piece's last character,
// where the line's gap is, and the line shows nothing after the block until
// its next frame: the frame, marked and in range at the line's place, is
// offered for its answer as soon as its last piece is in, before the LE's
// next frame begins, in pieces of any size, where the frame's last
// characters come alone or with the ones before them.
TEST(FrameReaderHeldGap, AFrameWhoseLastPieceThePCHeldUpIsOfferedForItsAnswer)
{
    struct Case {
        int piece;       // the line's pieces
        int lastPiece;   // the late piece begins this many characters into frame 4
        int64_t lateUs;
    };
    const Case cases[] = {{16, 144, 30'000}, {16, 144, 50'000}, {4, 156, 30'000}, {8, 152, 45'000}, {32, 128, 30'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pieces of " << c.piece << ", the piece at " << c.lastPiece << " "
                                        << c.lateUs << " us late");
        const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
        const int late = heldGapStart(line, 4) + c.lastPiece;
        bool offered = false;
        const HeldGapOutcome o = heldGapRead(
            line, c.piece, [&](int i) { return i == late ? c.lateUs : 0; },
            [&](const FrameReader& reader, const HeldGapOutcome&, int fed) {
                const StampFrame* h = reader.answerableHeld();
                if (h && fed == heldGapStart(line, 5) && linerig::identify(line, *h) == 4) offered = true;
            });
        EXPECT_TRUE(offered);
        EXPECT_EQ(o.taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// Frame 4's last characters, from 140 or 136 on, come at once after the PC
// held them up, and the line's gap follows them: where among them the line
// fell silent is weighed once the blocks beginning among them, and the one
// after the silence, are whole. That is frame 5 whole: frame 4 is handed out
// then, and frame 5 is the frame offered for its answer at its tick. (Waiting
// for a block more would hold frame 4 until frame 6 was nearly whole, and
// frame 5 past the LE's next frame.)
TEST(FrameReaderHeldGap, AFrameAfterOneWhoseLastCharactersThePCHeldUpIsOfferedOnceItIsWhole)
{
    struct Case {
        int piece;       // the line's pieces
        int lastPiece;   // the late piece begins this many characters into frame 4
        int64_t lateUs;
    };
    const Case cases[] = {{4, 140, 17'000}, {4, 140, 40'000}, {8, 136, 17'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pieces of " << c.piece << ", the piece at " << c.lastPiece << " "
                                        << c.lateUs << " us late");
        const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
        const int late = heldGapStart(line, 4) + c.lastPiece, fiveWhole = heldGapStart(line, 5) + HeldGapL;
        int offered = -1;
        std::vector<int> takenByThen;
        const HeldGapOutcome o = heldGapRead(
            line, c.piece, [&](int i) { return i == late ? c.lateUs : 0; },
            [&](const FrameReader& reader, const HeldGapOutcome& sofar, int fed) {
                if (fed != fiveWhole) return;
                if (const StampFrame* h = reader.answerableHeld()) offered = linerig::identify(line, *h);
                takenByThen = sofar.taken;
            });
        EXPECT_EQ(offered, 5);
        EXPECT_EQ(takenByThen, (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(o.taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// The same line, frames holding 123 in field 9, read in pieces of 64: frame 4
// is cut short after 105 characters, and frame 5 begins after the line's gap
// inside the last piece of frame 4's block and runs on past it in that piece.
// The block at the place reads as a marked frame in range (its field 30 is
// frame 5's field 9), but the line ran on past its end with no silence: the
// silence inside it lies where it was seen, a frame may begin there, and the
// block is not offered for an answer from fields the LE never sent as one
// frame.
TEST(FrameReaderHeldGap, ABlockTheLineRanOnPastIsNotOfferedForASilenceBeforeItsLastPiece)
{
    const auto withMarkerInField9 = [](int n) {
        QByteArray t = heldGapFrame(n);
        t.replace(9 * StampFieldWidth, StampFieldWidth, QByteArray("  123"));
        return t;
    };
    const linerig::Sent line = heldGapLine(8, 67'000, withMarkerInField9,
                                           [](int n, QByteArray t) { return n == 4 ? t.left(105) : t; });
    bool offeredUnsent = false;
    heldGapRead(line, 64, {}, [&](const FrameReader& reader, const HeldGapOutcome&, int) {
        if (const StampFrame* h = reader.answerableHeld(); h && linerig::identify(line, *h) < 0) offeredUnsent = true;
    });
    EXPECT_FALSE(offeredUnsent);
}

// The same on the line object over a port: frame 4's last piece comes 30 ms
// late, and the frame is offered for its answer while nothing follows it.
// Once the port holds characters after it that the line has not read yet
// (their receive event still to come: the LE's next characters, or the rest
// of a frame begun at the silence), it is not: those are weighed first.
TEST(FrameReaderHeldGap, AFrameOfferedForASilenceAtItsEndWaitsWhileThePortHoldsCharactersAfterIt)
{
    const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
    const int late = heldGapStart(line, 4) + 144, next = heldGapStart(line, 5);
    linerig::Rig rig;
    rig.open();
    rig.play(line, 0, next, [] { return 16; }, [&](int i) { return i == late ? 30 : 0; });
    const StampFrame* held = rig.line.answerableHeld(rig.port);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(linerig::identify(line, *held), 4);
    rig.hub.inject(1, line.chars.mid(next, 16));
    EXPECT_EQ(rig.line.answerableHeld(rig.port), nullptr);
}

// The same, the line read on: frame 5's first piece came after the line's
// gap, and what the port holds after it says nothing of frame 4's end. The
// frame is offered while the rest of frame 5 comes.
TEST(FrameReaderHeldGap, AFrameOfferedForASilenceAtItsEndStaysOfferedOnceTheLinesGapAfterItWasRead)
{
    const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
    const int late = heldGapStart(line, 4) + 144, next = heldGapStart(line, 5);
    linerig::Rig rig;
    rig.open();
    rig.play(line, 0, next + 16, [] { return 16; }, [&](int i) { return i == late ? 30 : 0; });
    rig.hub.inject(1, line.chars.mid(next + 16, 8));
    const StampFrame* held = rig.line.answerableHeld(rig.port);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(linerig::identify(line, *held), 4);
}

// Frame 4's last two pieces come at once 20 ms late, and frame 5's last
// piece 17 ms late: frame 4 is decided once frame 5 is whole, and frame 5 is
// offered for a silence at its end. The port's quiet watch then sees the
// line's pause after frame 5, before the LE's next characters reach the
// port: what the port holds once they have come came after that pause, and
// frame 5 stays offered until their receive event.
TEST(FrameReaderHeldGap, AFrameOfferedForASilenceAtItsEndStaysOfferedOnceThePortSawTheLinesPauseAfterIt)
{
    const linerig::Sent line = heldGapLine(8, 67'000, heldGapFrame);
    const int late4 = heldGapStart(line, 4) + 96, late5 = heldGapStart(line, 5) + 128;
    const int next = heldGapStart(line, 6);
    linerig::Rig rig;
    rig.open();
    rig.play(line, 0, next, [] { return 32; }, [&](int i) { return i == late4 ? 20 : i == late5 ? 17 : 0; });
    // 30 ms into the line's pause after frame 5, then its next characters.
    const linerig::Piece first = linerig::nextPiece(line, next, int(line.chars.size()), linerig::Delivery::Pieces,
                                                    [] { return 32; });
    rig.advanceTo((first.us + 999) / 1000 - 37);
    rig.ts.runPending();
    rig.hub.inject(1, line.chars.mid(next, 16));
    const StampFrame* held = rig.line.answerableHeld(rig.port);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(linerig::identify(line, *held), 5);
}
