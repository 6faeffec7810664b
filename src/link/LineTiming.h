#pragma once
// Where an LE's line fell silent, as the port's arrival times show it. The
// timing layer under FrameReader: it turns each piece's arrival time into
// silences on the line, each noted before the character it ends at, and
// knows nothing of what the characters say. What moves a silence from where
// the port saw it:
//  - the characters' own time on the line is taken off (charUs);
//  - a piece the PC handed over late is caught up on by the pieces after
//    it: a silence is bounded by the time they left for it, and goes where
//    they leave none (settle);
//  - a device's rhythm: the waits at which a FIFO or a USB adapter hands
//    pieces over while the line runs are no silence (pieceWaitUs); a
//    silence seen before a piece of a steady timer lies somewhere in that
//    piece (a span, placed by the reader's content); one seen right after a
//    piece the device may have held back is the same silence, after it
//    (moved);
//  - characters that came at once after a silence (a pile) leave open
//    where among them the silence lay.
// How long a silence must be to count (gapUs) is learnt from the pauses
// inside the frames the reader handed out.

#include "link/RecentRing.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace orv {

namespace timing {
// The longest pause a serial device puts inside a frame by itself: a USB
// adapter's latency timer (16 ms), and the port's millisecond.
inline constexpr int DevicePauseUs = 18000;
// Silences shorter than this are not kept.
inline constexpr int GapFloorUs = 1000;
// Longer than a loaded PC holds characters back (60 ms seen), with room
// for the port's millisecond and a stream's pieces: a silence this long is
// the line's own.
inline constexpr int LateHandOverUs = 75000;
// Silences are kept as ints, capped well below their range, so that two of
// them added stay one.
inline constexpr int64_t GapCapUs = 1'000'000'000;
inline int cappedGap(int64_t us) { return int(std::min(us, GapCapUs)); }
} // namespace timing

class LineTiming {
public:
    // Silences: (position of the character after it, gap in microseconds),
    // in order; only those of at least a millisecond are kept.
    using Gaps = std::vector<std::pair<int64_t, int>>;
    // A silence seen before a timer piece [at, end): it lies before one of
    // the characters from `at` to `end`.
    struct Span {
        int64_t at, end;
        int gap;
    };
    // The characters that came in the same look as the first one after a
    // silence, from `at` up to `end`.
    struct Pile {
        int64_t at = -1, end = -1;
        bool heldBack = false;   // the port held them back (arrived with heldBack)
    };
    // A silence joined past a piece the device may have held back: where it
    // lies now, and where the port saw it.
    struct Moved {
        int64_t at = -1, seenAt = -1;
    };

    // The port has (re)opened: nothing seen before counts; the device's
    // pauses inside frames, as learnt, still tell its gaps.
    void opened(int charUs);

    // Characters from `pos` on, `n` of them, reached the port at `us`;
    // `heldBack`: the port held them back, so they came at any moment since
    // the piece before. Returns how long a pause of at least a millisecond
    // that lay among characters the port held back lasted (0: none).
    int64_t arrived(int64_t pos, int n, int64_t us, bool heldBack);
    // The line has been silent for `silenceUs` since the character before
    // `pos`, the next to come; returns the silence less the device's wait
    // between pieces.
    int64_t quiet(int64_t pos, int64_t silenceUs);

    // The silences seen before timer pieces not placed yet, in order; the
    // reader places the first once the blocks there are whole (`place`, at
    // the character the content tells, -1 where it tells none).
    const std::vector<Span>& spans() const { return spans_; }
    void place(int64_t best);
    // The latest timer pieces whose silence was placed: `at` the piece's
    // start, `end` where the silence went.
    const RecentRing<Span, 4>& placed() const { return placed_; }

    // A frame was handed out at `k`: the pauses inside it teach the device's.
    void frameHandedOut(int64_t k, int length);
    // Nothing before `pos` is needed any more but the silences of `keep`
    // characters before it.
    void dropBefore(int64_t pos, int keep);

    // How long a silence must last to count as a gap on this line, as learnt.
    int gapUs() const;
    bool counts(int gap) const { return gap >= gapUs(); }
    const Gaps& gaps() const { return gaps_; }
    // The first silence noted at or after `pos`.
    Gaps::const_iterator gapFrom(int64_t pos) const;
    int gapAt(int64_t pos) const;
    // The largest gap before a character in (from, to), and where.
    int gapInside(int64_t from, int64_t to, int64_t* where = nullptr) const;

    // The latest silence that counts, while no piece after the one that
    // ended it has come to bound it: where it ends (-1: none), and where
    // that piece ends (it may run on in the port).
    int64_t unsettledAt() const;
    int64_t unsettledPieceEnd() const { return settleAt_ + settleCount_; }

    // The characters after the silence at `pos` came at once, more of them
    // than the device hands over in one piece: the PC held them back, and
    // the silence may lie anywhere in them.
    bool pileAfter(int64_t pos) const;
    const RecentRing<Pile, 8>& piles() const { return piles_; }
    // The silence at `pos` is the line's own gap: longer than a late
    // hand-over, the characters after it not having come all at once.
    bool linesOwnSilenceAt(int64_t pos) const;
    const RecentRing<Moved, 4>& moved() const { return moved_; }
    // Pieces of one field seen after a silence, not as timer pieces
    // ([start, end)), in order.
    const std::vector<std::pair<int64_t, int64_t>>& tails() const { return tails_; }

    // The longest wait between pieces of a stream lately.
    int pieceWaitUs() const { return pieceWaitUs_; }
    // When the last piece arrived (-1: none since the opening).
    int64_t lastUs() const { return lastUs_; }
    int charUs() const { return charUs_; }

private:
    void pieceArrived(int64_t pos, int n, int64_t us);
    int64_t heldArrived(int64_t pos, int n, int64_t us);
    // A silence of `g` microseconds before the character at `pos`, begun
    // when the port saw the piece before it at `fromUs`; returns when the
    // line fell silent (earlier than `fromUs` where the piece before was one
    // the device held back).
    int64_t noteGap(int64_t pos, int g, int64_t fromUs);
    // The latest gap, before the piece of `n` characters at `pos`, is to be
    // settled by the pieces after it.
    void openSettle(int64_t pos, int n, int64_t fromUs);
    // Characters up to `upTo` had all arrived by `us`: the latest gap is no
    // longer than the line leaves for it.
    void settle(int64_t upTo, int64_t us);
    // A piece a device's timer handed over: it came one stream's wait after
    // the piece before it, so the silence seen before it lies inside it or
    // right after it, not before it.
    bool timerPiece(int64_t delta, int gap) const;
    // The wait at which a device's timer hands pieces over while the line
    // runs, or 0 where the waits seen lately keep no steady rhythm.
    int steadyWaitUs() const;
    int learntGapUs() const;
    Gaps::iterator gapFrom(int64_t pos);

    int charUs_ = 521;
    Gaps gaps_;
    int64_t lastUs_ = -1;
    int64_t settleAt_ = -1;        // where the latest gap ends (-1: none to settle)
    int64_t settleFromUs_ = 0;     // when the port last saw a character before it
    int settleCount_ = 0;          // the characters of the piece after it
    bool settleOpen_ = false;      // no piece has come after that piece yet
    int64_t earlierAt_ = -1;       // the gap before that one, still bounded (-1: none)
    int64_t earlierFromUs_ = 0;
    int pieceWaitUs_ = 0;
    // The last waits between pieces of a stream (ring), for the device's rhythm.
    RecentRing<int, 16> waits_;
    std::vector<Span> spans_;
    RecentRing<Span, 4> placed_;
    int64_t heldPieceAt_ = -1;     // the last piece, when the silence before it may lie after it
    int64_t heldPieceEnd_ = -1;
    int64_t heldPieceLineUs_ = 0;  // when the line would have finished that piece, sent right after the one before
    // The latest silences' piles (ring), and when the latest of them arrived.
    RecentRing<Pile, 8> piles_;
    int64_t pileUs_ = -1;
    RecentRing<Moved, 4> moved_;
    std::vector<std::pair<int64_t, int64_t>> tails_;
    // Pauses seen inside the last frames handed out (ring), and the gap
    // learnt from them (-1: to learn again; they change only when a frame is
    // handed out or the port reopens).
    RecentRing<int, 16> inside_;
    mutable int gapUs_ = -1;
};

} // namespace orv
