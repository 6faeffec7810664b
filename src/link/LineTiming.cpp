#include "link/LineTiming.h"

#include "link/StampFrame.h"

#include <cstdlib>
#include <functional>

namespace orv {

using namespace timing;

namespace {
// Order of a noted silence (where it ends) against a position.
bool endsBefore(const std::pair<int64_t, int>& gap, int64_t pos) { return gap.first < pos; }
} // namespace

void LineTiming::opened(int charUs)
{
    const RecentRing<int, 16> inside = inside_;
    *this = LineTiming();
    inside_ = inside;
    charUs_ = std::max(1, charUs);
}

int64_t LineTiming::arrived(int64_t pos, int n, int64_t us, bool heldBack)
{
    n = std::max(1, n);
    // A piece begun in an earlier read has arrived already; one that the
    // port saw in the same look as the piece after a silence came with it.
    if (us == lastUs_) {
        if (us == pileUs_ && pos == piles_.latest().end) piles_.latest().end += n;
        return 0;
    }
    settle(pos + n, us);
    if (heldBack && lastUs_ >= 0) return heldArrived(pos, n, us);
    pieceArrived(pos, n, us);
    return 0;
}

int64_t LineTiming::quiet(int64_t pos, int64_t silence)
{
    silence -= pieceWaitUs_;
    if (silence >= GapFloorUs) openSettle(pos, 0, noteGap(pos, cappedGap(silence), lastUs_));
    return silence;
}

void LineTiming::pieceArrived(int64_t pos, int n, int64_t us)
{
    // The first piece after an opening follows no silence the port saw.
    if (lastUs_ >= 0) {
        const int64_t delta = us - lastUs_;
        const int64_t gap = delta - int64_t(n) * charUs_;
        // How long the port waits between the pieces of a stream with no
        // silence in it (a FIFO's or a USB adapter's hand-over, pieces that
        // come at the line's rate): a silence seen while nothing arrives
        // counts only beyond it.
        if (gap < GapFloorUs && 2 * delta >= int64_t(n) * charUs_) {
            const int wait = int(std::min<int64_t>(delta, 100'000));
            pieceWaitUs_ = std::max(pieceWaitUs_ - pieceWaitUs_ / 64, wait);
            waits_.push(wait);
        }
        if (gap >= GapFloorUs) {
            const int g = cappedGap(gap);
            // A device's timer piece: where in it the silence lies is
            // weighed once the blocks there are whole (the reader places
            // it); till then the reader goes by content there.
            const bool timer = timerPiece(delta, g);
            if (timer)
                spans_.push_back({pos, pos + n, g});
            else
                openSettle(pos, n, noteGap(pos, g, lastUs_));
            piles_.push({pos, pos + n});
            pileUs_ = us;
            // A few characters handed over one stream's wait after the piece
            // before them may have come right after it, held by the device
            // until its latency timer ran out (a USB adapter at a frame's
            // end): the silence seen before them may lie after them.
            heldPieceAt_ = timer || (pieceWaitUs_ > 0 && std::llabs(delta - pieceWaitUs_) <= 1000) ? pos : -1;
            heldPieceEnd_ = pos + n;
            heldPieceLineUs_ = lastUs_ + int64_t(n) * charUs_;
            // A field on its own, not known for a timer piece: it may be a
            // frame's last field that the PC handed over late.
            if (!timer && n == StampFieldWidth) tails_.push_back({pos, pos + n});
        } else {
            heldPieceAt_ = -1;
        }
    }
    lastUs_ = us;
}

int64_t LineTiming::heldArrived(int64_t pos, int n, int64_t us)
{
    // The port held these characters back: they were all there by `us`,
    // and came no faster than the line's rate since the piece before. A
    // device's timer may hand the last of them over up to its wait late;
    // beyond that the line (or the PC) paused somewhere among them. Where a
    // pause shorter than a late hand-over lay tells nothing on a line whose
    // frames came back to back (the PC's or the device's); a longer one may
    // be the line's own, somewhere among them. Their rhythm says nothing of
    // the device's.
    const int64_t gap = us - lastUs_ - int64_t(n) * charUs_ - steadyWaitUs();
    if (gap >= LateHandOverUs) {
        openSettle(pos, n, noteGap(pos, cappedGap(gap), lastUs_));
        piles_.push({pos, pos + n, true});
        pileUs_ = us;
    }
    heldPieceAt_ = -1;
    lastUs_ = us;
    return gap >= GapFloorUs ? gap : 0;
}

bool LineTiming::pileAfter(int64_t pos) const
{
    // Held back by the port, or more characters than the line brings in
    // the device's longest wait between pieces, and a few more for the
    // port's millisecond.
    for (const Pile& p : piles_)
        if (p.at == pos) return p.heldBack || (p.end - p.at - 2) * charUs_ > pieceWaitUs_;
    return false;
}

bool LineTiming::linesOwnSilenceAt(int64_t pos) const
{
    // Longer than a late hand-over, unless the characters after it came all
    // at once: a PC held up that long hands the line's gap over somewhere
    // among them, and only the content tells where.
    return gapAt(pos) >= LateHandOverUs && !pileAfter(pos);
}

bool LineTiming::timerPiece(int64_t delta, int gap) const
{
    // A device that hands characters over when its timer runs out (a USB
    // adapter's latency timer) does so at a steady rhythm while the line
    // runs: its shortest wait between pieces is near its longest. A piece
    // whose first character came right after the piece before was handed
    // over arrives one such wait later whatever silence lies in it; a piece
    // begun after a silence arrives that silence later.
    const int wait = steadyWaitUs();
    if (wait <= 0 || !counts(gap)) return false;
    return 2 * (delta - wait) < gap;
}

int LineTiming::steadyWaitUs() const
{
    // The middle of the waits seen lately, when their middle half keeps
    // within a quarter: a loaded PC hands a piece over late now and then,
    // which lengthens one wait and shortens the next (or joins two pieces in
    // one), while most stay the device's.
    const int n = int(waits_.kept());
    if (n == 0) return 0;
    auto sorted = waits_.values();
    std::sort(sorted.begin(), sorted.begin() + n);
    const int low = sorted[size_t(n / 4)], high = sorted[size_t(n - 1 - n / 4)];
    return 4 * int64_t(low) < 3 * int64_t(high) ? 0 : sorted[size_t(n / 2)];
}

void LineTiming::place(int64_t best)
{
    const Span span = spans_.front();
    spans_.erase(spans_.begin());
    // Where nothing tells the place, the silence is not noted: the one
    // place known to be wrong is where the port saw it.
    if (best < 0) return;
    placed_.push({span.at, best, span.gap});
    auto it = gapFrom(best);
    // The rest of the silence, seen after the piece, is the same silence.
    if (it != gaps_.end() && it->first == best)
        it->second = cappedGap(int64_t(it->second) + span.gap);
    else
        gaps_.insert(it, {best, span.gap});
}

void LineTiming::openSettle(int64_t pos, int n, int64_t fromUs)
{
    // The gap before it stays bounded by what comes after both.
    if (settleAt_ >= 0 && settleAt_ < pos) {
        earlierAt_ = settleAt_;
        earlierFromUs_ = settleFromUs_;
    }
    settleAt_ = pos;
    settleCount_ = n;
    settleFromUs_ = fromUs;
    settleOpen_ = true;
}

void LineTiming::settle(int64_t upTo, int64_t us)
{
    // The line brings one character per charUs_: when the characters from
    // the latest gap up to `upTo` had all arrived by `us`, the silence
    // before them cannot have been longer than the time left for it. A gap
    // that later characters catch up on was a late hand-over (a loaded PC,
    // a device), not a silence on the line; a true silence is never shortened.
    settleOpen_ = false;
    if (settleAt_ >= 0 && upTo > settleAt_ && !gaps_.empty() && gaps_.back().first == settleAt_) {
        const int64_t most = us - (upTo - settleAt_) * charUs_ - settleFromUs_;
        if (most < GapFloorUs) {
            gaps_.pop_back();
            settleAt_ = -1;
        } else if (most < gaps_.back().second) {
            gaps_.back().second = int(most);
        }
    }
    // The gap before the latest one, when a late hand-over showed as two
    // (the port saw the characters it held back arrive in more than one
    // look): both silences fit in the time the characters after the
    // earlier one leave.
    if (earlierAt_ < 0 || upTo <= earlierAt_) return;
    auto it = gapFrom(earlierAt_);
    if (it == gaps_.end() || it->first != earlierAt_) {
        earlierAt_ = -1;
        return;
    }
    const int later = settleAt_ >= 0 && gaps_.back().first == settleAt_ && settleAt_ > earlierAt_ && settleAt_ < upTo
                          ? gaps_.back().second
                          : 0;
    const int64_t most = us - (upTo - earlierAt_) * charUs_ - earlierFromUs_ - later;
    if (most < GapFloorUs) {
        gaps_.erase(it);
        earlierAt_ = -1;
    } else if (most < it->second) {
        it->second = int(most);
    }
}

int64_t LineTiming::unsettledAt() const
{
    if (!settleOpen_ || settleCount_ == 0) return -1;
    if (gaps_.empty() || gaps_.back().first != settleAt_ || !counts(gaps_.back().second)) return -1;
    return settleAt_;
}

int64_t LineTiming::noteGap(int64_t pos, int g, int64_t fromUs)
{
    // A silence right after a piece the device may have held back is the
    // one silence the port saw in two parts: it lies where it ends, after
    // the piece, and began when the line would have finished that piece.
    if (heldPieceAt_ >= 0 && heldPieceEnd_ == pos && heldPieceAt_ < pos) {
        bool moved = false;
        // The piece's silence waits to be placed (a timer piece): it lies
        // after the piece.
        if (!spans_.empty() && spans_.back().at == heldPieceAt_) {
            g = cappedGap(int64_t(g) + spans_.back().gap);
            spans_.pop_back();
            fromUs = heldPieceLineUs_;
            moved = true;
        }
        auto it = gapFrom(heldPieceAt_);
        if (it != gaps_.end() && it->first == heldPieceAt_) {
            g = cappedGap(int64_t(g) + it->second);
            gaps_.erase(it);
            fromUs = heldPieceLineUs_;
            moved = true;
        }
        if (moved) moved_.push({pos, heldPieceAt_});
        heldPieceAt_ = -1;
    }
    if (!gaps_.empty() && gaps_.back().first == pos)
        gaps_.back().second = std::max(gaps_.back().second, g);
    else
        gaps_.emplace_back(pos, g);
    return fromUs;
}

void LineTiming::frameHandedOut(int64_t k, int length)
{
    inside_.push(gapInside(k, k + length));
    gapUs_ = -1;
}

void LineTiming::dropBefore(int64_t pos, int keep)
{
    gaps_.erase(gaps_.begin(), gapFrom(pos - keep));
    tails_.erase(tails_.begin(), std::find_if(tails_.begin(), tails_.end(),
                                              [pos](const std::pair<int64_t, int64_t>& t) { return t.first >= pos; }));
}

int LineTiming::gapUs() const
{
    if (gapUs_ < 0) gapUs_ = learntGapUs();
    return gapUs_;
}

int LineTiming::learntGapUs() const
{
    // The fourth largest pause inside the last frames: a device's own pauses
    // (a FIFO, a USB adapter's latency timer) come in most frames, while a
    // loaded PC's late hand-overs, now and then, do not raise it.
    auto sorted = inside_.values();
    std::nth_element(sorted.begin(), sorted.begin() + 3, sorted.end(), std::greater<int>());
    // A pause longer than a device makes is the PC's, however often it came
    // lately: learning it would hide the line's own gaps.
    const int typical = std::min(sorted[3], DevicePauseUs);
    const int minimum = std::max(3000, 4 * charUs_);
    const int margin = std::max(2000, 3 * charUs_);
    return std::max(minimum, typical + margin);
}

LineTiming::Gaps::iterator LineTiming::gapFrom(int64_t pos)
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

LineTiming::Gaps::const_iterator LineTiming::gapFrom(int64_t pos) const
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

int LineTiming::gapAt(int64_t pos) const
{
    auto it = gapFrom(pos);
    return it != gaps_.end() && it->first == pos ? it->second : 0;
}

int LineTiming::gapInside(int64_t from, int64_t to, int64_t* where) const
{
    int best = 0;
    auto it = gapFrom(from + 1);
    for (; it != gaps_.end() && it->first < to; ++it) {
        if (it->second > best) {
            best = it->second;
            if (where) *where = it->first;
        }
    }
    return best;
}

} // namespace orv
