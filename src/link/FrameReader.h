#pragma once
// Where an LE's frames begin on its line. Pure: it sees the characters each
// receive event read and when the port saw each piece arrive; no port,
// window or timer (link/Line ties it to its port). A frame has no start or
// end mark, so for the place the line holds and its rivals it weighs:
//  - timing (link/LineTiming): the silences the port saw, less the
//    characters' own time on the line, each put back where it lies when a
//    loaded PC or a device (a FIFO, a USB adapter's timer) moved it or
//    handed characters over at once. A silence counts when longer than the
//    pauses the line puts inside its frames (gapUs); one longer than a late
//    hand-over (75 ms) is the line's own (linesOwnSilenceAt);
//  - content (link/LineContent): the line's padding, the marker 123 in
//    field 30, the status fields in their ranges, the fields the line holds
//    at 123; of the same frame read a character or two apart, the better
//    padded reading;
//  - both: a silence is where a frame began only where a frame the LE
//    sends begins at it, or where it is the line's own (frameMayBeginAt).
// Its states (alignment::):
//  - Searching (after the opening or a slip): nothing is handed out. A
//    place is taken on a clear lead: marked frames twice running there and
//    nowhere else, or a marked frame framed by silences (on a line that has
//    shown no marked frame, handed out or among the characters kept, any
//    frame so framed); the first placing since the opening on a line that
//    showed a silence prefers the framed frame, which is then taken in.
//    Where two places fit as well, nothing is placed, told once per stretch
//    (`uncertain`).
//  - In step, Awaiting the block at the place, then Held until its end
//    shows: a silence after it or the next block a marked frame in range at
//    its place. A rival that merely fits too costs the place nothing. The
//    place is given up where a held block's end fails to show (failHeld);
//    where a silence inside the held block says the line slipped (a marked
//    frame in range begins there: placed there at once; a marked frame out
//    of range begins there: nothing tells which place is the line's; the
//    block is no marked frame in range and a frame the LE sends begins
//    there); and where the line falls silent for longer than a late
//    hand-over inside the block that comes next (lineQuiet). The slip is
//    told once (`lostStep`), when the place is found again.
// One gate each way: a held marked frame in range with no silence inside
// that counts but the PC's is answered at its tick (answerableHeld); a
// frame is taken in only where its end showed (release).
// Back to back with no pause seen, the port may hold a block's characters
// back until it is whole (holdsBack).
// What it keeps to: nothing handed out twice or out of the line's order; a
// frame handed out is 160 characters the LE sent as one frame, except on
// very rare lines where two faults follow each other, and, on lines with
// gaps, now and then at a single fault (characters or fields lost, a field
// sent twice) a block that reads as an unmarked frame (bench/README.md
// measures how rare). Each rule is told where it is declared below and in
// the FrameReader*.cpp files.

#include "link/FrameList.h"
#include "link/LineContent.h"
#include "link/LineTiming.h"
#include "link/RecentRing.h"
#include "link/StampFrame.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace orv {

// The reader's alignment states, each with what it alone keeps.
namespace alignment {
// Searching, after the opening or a slip: nothing is handed out.
struct Searching {
    int64_t notBefore = 0;     // no boundary before this: the block that failed is not placed again
    bool slipPending = false;  // the line slipped: told when the place is found again
    int64_t lostAt = -1;       // where the place failed (-1: before the port reopened)
};
// In step, awaiting the block at the place: decided once it is whole.
struct Awaiting {};
// In step, the block at the place held until what follows it shows its
// end: a frame (End), one with a silence inside it that may be where the
// line slipped (Gap, the latest such silence at `gapAt`), or a block
// that reads as no frame the LE sent (Bad).
struct Held {
    enum class Why { End, Gap, Bad } why;
    int64_t gapAt = -1;
};
} // namespace alignment

class FrameReader {
public:
    // Characters from `offset` of a read on (up to the next arrival's
    // offset) reached the port at `us` (TimeSource::nowUs()).
    // `count` characters came in that piece (it may have begun in an
    // earlier read or run on into the next).
    struct Arrival {
        int offset;
        int count;
        int64_t us;
        // The port held the piece back (holdsBack): its characters arrived
        // at any moment since the piece before.
        bool heldBack = false;
    };

    struct Taken {
        // Frames to hand out, in line order (kept inline: no allocation).
        FrameList frames;
        // The line slipped: its boundary was placed again elsewhere.
        bool lostStep = false;
        // A bad frame between two good ones at their places (not a slip).
        bool badFrame = false;
        // Two boundaries fit the line as well as each other: nothing is
        // answered until one of them no longer fits. Set once per stretch.
        bool uncertain = false;
        // Whether the LE may be answered: true when the newest block
        // decided was a marked frame handed out, false when it was anything
        // else or the line is not in step; unset when no block was decided.
        std::optional<bool> answerable;
        // Index in `frames` of the frame that was answered while it was held
        // (see answerableHeld), -1 when none: it has had its one answer.
        int answeredHeld = -1;
    };

    // The port has (re)opened: nothing read before counts, and its first
    // characters come after no silence the line is known to have had. One
    // character takes `charUs` on the line.
    void opened(int charUs);

    // Characters one receive event read and when their pieces arrived (the
    // first arrival at offset 0; none: all at the last arrival's time).
    Taken take(const QByteArray& chars, const std::vector<Arrival>& arrivals);

    // The line has been silent for `silenceUs` since the last character
    // taken.
    Taken lineQuiet(int64_t silenceUs);

    // The PC's read request has gone out at `us` (the time source's
    // microseconds): the LE's parameter table may come in the stead of one
    // of its next status frames. An LE sends a read-back only when asked,
    // so a block that reads as one at any other time is no frame it sent.
    void readAsked(int64_t us);

    // How many characters the next read should take: what completes the
    // block the reader waits for.
    int wanted() const;
    bool inStep() const { return !searching(); }
    // Searching on a line where two places have fitted as well as each
    // other, told once (`uncertain`) and no frame handed out since; it stays
    // so across reopenings of the port.
    bool uncertain() const { return uncertainTold_ && !inStep(); }

    // A frame held at the boundary only because nothing shows its end yet
    // (frames back to back), which may be answered before that shows: a
    // marked status frame in range, in step, with no gap that counts inside
    // it, whether or not another place fits too, and on a line with gaps
    // not one reading 123 in field 31 before the line ran on past it
    // (offeredOnceRunOn); or one held, or whole and settling, for a silence
    // inside it that the PC made or that may lie at its end
    // (onlyThePCsSilencesInside). Its end is still not
    // known (it may yet turn out cut short or slipped), so it is not handed
    // out; null when there is no such frame or it has been answered
    // (heldAnswered).
    const StampFrame* answerableHeld() const;
    // The frame answerableHeld gives is offered because a silence inside it
    // may lie at its end (mayLieAtEnd) while nothing after the block has been
    // read and no pause seen right after it: it stands only while the port
    // holds nothing after it either (Line::answerableHeld looks).
    bool offeredForQuietAfter() const;
    // The held block's field 31 is the LE's own, whatever it reads: no field
    // 0-29 of the block reads 123, nor did any field but the marker of the
    // last frame handed out since the port opened, and field 31 reads 123 in
    // neither. A block read whole fields off the LE's frame (fields lost, or
    // one sent twice) reads as marked only where another field at 123 falls
    // on the marker's place (a field the line holds at 123, an LE's field 31
    // at 123, a field 29 at 123 with the frame's own marker read a field
    // early into field 31), and then reads its field 31 from the field after
    // that one: elsewhere a field 31 unlike the last frame's is the LE's
    // cooling state changing, not a sign that the block is no frame.
    bool coolingAsSent() const;
    // The frame answerableHeld gave has had its answer: it is not offered
    // again, and when handed out it comes with `Taken::answeredHeld`.
    void heldAnswered() { answeredAt_ = bound_; }
    // How long a silence must last to count as a gap on this line, as learnt.
    int gapUs() const { return timing_.gapUs(); }
    // How long the line must be quiet, as the port sees it, before the
    // silence counts: the gap, and the wait between pieces of a stream;
    // longer than a late hand-over where only a silence would end a held
    // block that came back to back (see endsOnlyBySilence).
    int quietUs() const;
    // A silence this long is the line's own: a loaded PC holds characters
    // back for less.
    static int lateHandOverUs();
    // The port may hold the next characters back below the wanted count
    // (CommPort::setHoldBack): in step on a line whose frames come back to
    // back, its pieces need not be seen one by one (mayHoldBack).
    bool holdsBack() const { return mayHoldBack(); }

private:
    using Searching = alignment::Searching;
    using Awaiting = alignment::Awaiting;
    using Held = alignment::Held;
    using Why = Held::Why;

    const Searching* searching() const { return std::get_if<Searching>(&state_); }
    bool awaiting() const { return std::holds_alternative<Awaiting>(state_); }
    const Held* held() const { return std::get_if<Held>(&state_); }
    bool heldFor(Why why) const { return held() && held()->why == why; }

    bool step(Taken& out);
    bool decideBlock(Taken& out);
    bool decideHeld(Taken& out);
    bool search(Taken& out);
    // Where silences that count frame a block the search may place (a
    // marked frame, or any frame on a line that has shown no marked frame),
    // the latest such place; -1: none.
    int64_t framedBlock() const;
    // The one place a frame is taken in (handed out), or a held block
    // dropped: the place moves on a block.
    void release(Taken& out, bool handOut);
    void lock(int64_t at, Taken& out);
    // Placed by marked frames twice running, the second at `at`: locks
    // there and hands out the first.
    void lockOnSecond(int64_t at, Taken& out);
    // The place fails: searching again, the slip to be told once placed
    // again; `uncertain`: no place leads (told once per stretch).
    void lose(Taken& out, bool uncertain);
    void handOut(Taken& out, int64_t at, const StampFrame& f);
    // A pause of `pauseUs` lay among held characters ending before `to`.
    void pauseAmongHeld(int64_t to, int64_t pauseUs);
    bool mayHoldBack() const;
    // In step, the latest gap counts, lies inside the block to decide and
    // no piece has come after it yet: the block waits for one.
    bool settling() const;
    void dropBefore(int64_t at);
    // In step on a line whose frames come back to back (the last frames
    // handed out and this block began after no gap), the block at `k` reads
    // as a marked frame in range with no silence inside longer than a
    // device's pause: the place the line holds keeps it, whatever those
    // silences say (on such a line they are the PC's or the device's). A
    // line that slipped seldom leaves such a block at the old place, and
    // then its end fails to show: it is never handed out. Meanwhile it is
    // answered at its tick, from fields 0-30 that lie before the slip
    // wherever the block still reads as marked. On a line with gaps a
    // silence inside a block, with none at its start, is where the LE's
    // frame may have begun: it is weighed as ever.
    bool keepsPlace(int64_t k) const;
    // The silence at `pos`, inside the block at the boundary, was seen
    // before the piece that completed the block, and the line has shown
    // nothing after the block but after a silence that counts: the silence
    // may lie anywhere in that piece, right after its last character too,
    // where the line's own gap after the frame is.
    bool mayLieAtEnd(int64_t pos) const;
    // The block held for a silence inside it, a marked frame in range, came
    // after a silence that counts at its start, and every silence inside it
    // that counts was the PC's (the characters after each came all at once,
    // pileAfter) or may lie at its end (mayLieAtEnd). On the line no frame
    // began there; it may be answered at its tick while the block at the
    // silence is awaited.
    bool onlyThePCsSilencesInside() const;
    // Where the line slipped inside the block at the boundary: the longest
    // silence that counts inside it where a marked frame in range begins (a
    // gap is evidence, not proof: a loaded PC hands characters over late),
    // or -1.
    int64_t slipInside() const;
    // The held block's end failed to show: the line slipped, at slipInside
    // where there is such a place.
    void failHeld(Taken& out);
    // The silences seen before timer pieces are noted, each at the place in
    // its piece or right after it where a frame begins, once the blocks
    // there are whole.
    void placeSpans();
    // Where in [from, to] a frame the content tells begins, -1 where it
    // tells no one place.
    int64_t frameStartIn(int64_t from, int64_t to) const;

    // The content layer's reading of the characters kept (LineContent),
    // as the rules ask for it; positions count from the opening.
    const char* at(int64_t pos) const { return content_.at(pos); }
    int64_t firstKept() const { return content_.begin(); }
    int64_t end() const { return content_.end(); }
    bool whole(int64_t k) const { return content_.whole(k); }
    std::optional<StampFrame> frameAt(int64_t k) const { return content_.frameAt(k); }
    bool markedInRangeAt(int64_t k) const { return content_.markedInRangeAt(k); }
    bool markedAt(int64_t k) const { return content_.markedAt(k); }
    int paddingRank(int64_t k) const { return content_.paddingRank(k); }
    bool betterPaddedNear(int64_t k) const { return content_.betterPaddedNear(k); }
    // The timing layer's silences (LineTiming), as the rules ask for them.
    using Gaps = LineTiming::Gaps;
    const Gaps& gaps() const { return timing_.gaps(); }
    Gaps::const_iterator gapFrom(int64_t pos) const { return timing_.gapFrom(pos); }
    int gapAt(int64_t pos) const { return timing_.gapAt(pos); }
    int gapInside(int64_t from, int64_t to, int64_t* where = nullptr) const
    {
        return timing_.gapInside(from, to, where);
    }
    bool counts(int gap) const { return timing_.counts(gap); }
    bool pileAfter(int64_t pos) const { return timing_.pileAfter(pos); }
    bool linesOwnSilenceAt(int64_t pos) const { return timing_.linesOwnSilenceAt(pos); }
    int charUs() const { return timing_.charUs(); }
    // A gap at the block's start and none inside it that comes near it.
    bool framedAt(int64_t k) const;
    // A gap inside the block that counts and is longer than the one at its
    // start: the block is not one frame, or the PC was late.
    bool brokenAt(int64_t k, int64_t* where = nullptr) const;
    // A frame the LE sends may begin at a silence that counts inside the
    // block at `k` (frameMayBeginAt): the LE's frame may have ended there.
    bool frameAtSilenceInside(int64_t k) const;
    bool partOfNextBlock() const;
    // The held block, come right after the one before it (back to back),
    // waits for a silence to show its end: a block read a field off looks
    // like that, and the PC handing the next characters over late looks
    // like a silence. Such a silence counts only once it has outlasted a
    // late hand-over. So does one after a held block that may be a field
    // short of its end (fieldShort).
    bool endsOnlyBySilence() const;
    // The block at the boundary is a marked frame in range, and the line
    // fell silent right after it for longer than a late hand-over and than
    // every silence inside it: no frame began inside it, so it waits neither
    // for the block at a silence inside it nor for the blocks among
    // characters the PC handed over at once before its end.
    bool silenceAfterOutlasts() const;
    // Such a block is whole with nothing after it yet, and would wait for
    // those blocks: the port's quiet watch waits for that silence (quietUs).
    bool waitsLongSilence() const;
    // The held block reads 123 in field 31 on a line whose frames do not
    // hold it there: it may be a frame with a field sent twice before its
    // marker, read one field short of its end (its field 30 another field
    // that holds 123, or none). Where the PC held that last field back,
    // the line looks silent right after the block.
    bool fieldShort() const;
    // More than a field has come after `pos` with no silence that counts
    // at or after it: the line ran on, and a frame that ended at `pos`
    // showed no gap after it.
    bool ranOnPast(int64_t pos) const;
    // A held block on a line with gaps (a gap before it) that reads 123 in
    // field 31: its end is due a gap right after it, and characters after
    // it with no gap yet may be its last field (fieldShort); it is offered
    // for its answer only once the line has run on past it (ranOnPast).
    bool offeredOnceRunOn() const;
    // The held block may be a field short of its end and the line fell
    // silent right after it for less than a late hand-over: its last field
    // may yet come after that silence.
    bool lastFieldMayFollow() const;
    // The silence after the held block at `k` was moved there from before a
    // piece inside the block, and the block is no marked frame in range:
    // 1 where a marked frame in range begins at that piece (the LE's frame
    // may have ended there: the silence does not show the block's end), 0
    // where none does or no such silence was moved, -1 while the block
    // there is not whole.
    int endMovedPastFrame(int64_t k) const;
    // The block at `k` began after a silence that counts and has one inside
    // it that counts, and the block after it began after none: the LE's
    // frame ended inside the block, and the block after it lies across the
    // line's gap.
    bool nextAcrossGap(int64_t k) const;
    // A read request is outstanding for a block at `k` (see readAsked).
    bool readBackDue(int64_t k) const;
    // The frame a block at `k` holds, unless it reads as a parameter
    // read-back when none is due: then no frame the LE sent.
    std::optional<StampFrame> sentFrameAt(int64_t k) const;
    // A frame the LE sends may begin at the silence at `pos`: the silence
    // is the line's own (linesOwnSilenceAt), or the block there
    // holds such a frame (on a line that carries the marker, a marked frame
    // or a read-back a read asked for: an unmarked block after a silence the
    // PC may have made is no frame begun there), not the same frame read a
    // character or two off, better padded, or is not whole yet.
    bool frameMayBeginAt(int64_t pos) const;
    // The line's frames carry the marker: a marked frame was handed out, or
    // one lies in the characters kept. On such a line a block that is no
    // marked frame (a read-back aside) is not placed by gaps alone.
    bool carriesMarker() const;
    // A marked frame in range (markedInRangeAt) not broken by a gap, and not
    // read from a frame's last field on.
    bool plausibleAt(int64_t k) const;
    // A silence was seen one field into the block at `k`, where a marked
    // frame in range begins (or the block there is not whole yet): the
    // block starts with the last field of the frame before it.
    bool lastFieldBefore(int64_t k) const;
    // The silence seen before the block at `k` came before a piece of one
    // field, and a marked frame in range begins after that piece (or the
    // block there is not whole yet).
    bool tailBefore(int64_t k) const;
    // The held block is unlike the line's frames: not 123 in a field the
    // line's last frames all held it in. A late hand-over right after the
    // first 160 characters of a frame longer than the layout (a field sent
    // twice) shows a silence there: such a block ends by a silence only
    // once it outlasts a late hand-over (endsOnlyBySilence), or where the
    // next block shows it.
    bool unlikeLine() const;
    // The silence at `next`, after the held block at `b`, came right after
    // characters the PC handed over all at once after a silence inside the
    // block: where among them the line fell silent is not known. Returns
    // where they begin, or -1.
    int64_t pileEndingAt(int64_t b, int64_t next) const;
    // A marked frame in range begins among those characters [from, next)
    // where none begins at `next`: the line's frame ended there.
    bool frameInPile(int64_t from, int64_t next) const;
    // The silence seen before the block at `k` may lie one field earlier
    // (a silence there too, or a device's timer piece that reaches back
    // there), where a block reads 123 in field 31: a frame sent with a field
    // twice before its marker, read from its second field on, reads as a
    // marked frame that ends where the line fell silent after it.
    bool fieldEarlier(int64_t k) const;
    // Another place, not the frame at `k` read a character or two off, where
    // a plausible marked frame (`weighGaps` false: a marked frame in range,
    // whatever gaps lie in it) lies whole within [from, to).
    int64_t rivalOf(int64_t k, int64_t from, int64_t to, bool weighGaps = true) const;
    // Of a run of places reading the same frame a character or two apart,
    // the one whose padding fits best (plausible ones when weighing gaps,
    // else marked frames in range).
    int64_t bestOfRun(int64_t k, bool weighGaps) const;
    // The latest place where two marked frames run (plausible ones when
    // weighing gaps), or -1; `alone`: no other place holds one.
    int64_t twiceRunning(bool weighGaps, bool* alone) const;

    std::variant<Searching, Awaiting, Held> state_;
    // The characters kept (the last block, then those not placed), and how
    // the line's frames read.
    LineContent content_;
    // Where the line fell silent, as the port saw it.
    LineTiming timing_;
    int64_t bound_ = 0;            // in step: where the next block starts
    StampFrame held_;              // the block at the place as it reads, while it waits (held, or whole and settling)
    int64_t answeredAt_ = -1;      // the block at the place answered before its end showed
    bool uncertainTold_ = false;   // this stretch without a frame handed out has said `uncertain`
    bool markedSeen_ = false;      // a marked frame was handed out on this line
    bool placedSinceOpening_ = false;   // the line has been placed since the port opened
    bool handedOutSinceOpening_ = false;   // a frame has been handed out since the port opened
    // Frames handed out running that began after no gap that counts (capped):
    // the line comes back to back.
    int backToBack_ = 0;
    // Of them, those that began after no silence the port saw at all, none
    // seen among characters held back since but inside blocks that then
    // kept the place (capped).
    int seamless_ = 0;
    // The end of the characters held back among which the port saw a pause
    // no longer than a device's, while the blocks they lie in have not all
    // kept the place (-1: none; pauseAmongHeld).
    int64_t pauseUnplacedTo_ = -1;
    // The read request outstanding: when it went out (-1: none), and the
    // first position of the stream that came after it.
    int64_t readAskedUs_ = -1;
    int64_t readFrom_ = 0;
};

} // namespace orv
