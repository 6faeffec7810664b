// FrameReader: the silences the port saw, where they lie on the line, and
// which of them count as gaps.
#include "link/FrameReaderRules.h"

namespace orv {

using namespace reader;

int FrameReader::gapUs() const
{
    if (gapUs_ < 0) gapUs_ = learntGapUs();
    return gapUs_;
}

int FrameReader::learntGapUs() const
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

bool FrameReader::counts(int gap) const { return gap >= gapUs(); }

bool FrameReader::endsOnlyBySilence() const
{
    return state_ == State::Held && hold_ == Hold::End &&
           (!counts(gapAt(bound_)) || fieldShort() || unlikeLine());
}

int FrameReader::lateHandOverUs() { return LateHandOverUs; }

int FrameReader::quietUs() const
{
    const int quiet = gapUs() + pieceWaitUs_;
    // Holding back, the port looks at the line at least once a frame's time
    // (the block's completion, the look just before it): only a silence
    // longer than that, and than a late hand-over, is told.
    if (mayHoldBack())
        return std::max(quiet + StampFrameLength * charUs_, LateHandOverUs + pieceWaitUs_);
    // The port's wait counts from the last piece: a late piece comes a
    // stream's wait after its time on top of the hold-up.
    return endsOnlyBySilence() || waitsLongSilence() || partOfNextBlock()
               ? std::max(quiet, LateHandOverUs + pieceWaitUs_)
               : quiet;
}

bool FrameReader::partOfNextBlock() const
{
    // In step, the characters the port read at a silence begin the next
    // block: a silence longer than a late hand-over after them says the LE's
    // frames begin elsewhere now (lineQuiet).
    return state_ == State::InStep && end() > bound_ && end() < bound_ + L;
}

bool FrameReader::waitsLongSilence() const
{
    // The block to decide (or held) is whole, nothing has come after it, and
    // a silence inside it counts: it waits for the block at that silence,
    // or for the blocks among characters that came at once after it, unless
    // the silence after it outlasts a late hand-over (silenceAfterOutlasts).
    // The port tells a silence once: it is asked for that one.
    if (state_ == State::Searching || end() != bound_ + L || !counts(gapInside(bound_, bound_ + L)) ||
        !markedInRangeAt(bound_))
        return false;
    return state_ == State::InStep || hold_ == Hold::Gap || pileEndingAt(bound_, bound_ + L) >= 0;
}

bool FrameReader::silenceAfterOutlasts() const
{
    // A frame begun at a silence inside the held block, or among characters
    // the PC handed over at once before its end, would have the silence
    // after the block inside it: one longer than a late hand-over and than
    // every silence inside the block is none a frame sent in one go has,
    // nor one the PC made. The silences inside were the PC handing the
    // frame's last pieces over late.
    const int64_t next = bound_ + L;
    const int after = gapAt(next);
    return markedInRangeAt(bound_) && after >= LateHandOverUs &&
           after >= gapInside(bound_, next) + std::max(2000, 3 * charUs_);
}

void FrameReader::pieceArrived(int64_t pos, int n, int64_t us, bool heldBack)
{
    if (heldBack && lastUs_ >= 0) {
        heldArrived(pos, n, us);
        return;
    }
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
            // weighed once the blocks there are whole (placeSpans); till
            // then the reader goes by content there.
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
            // frame's last field that the PC handed over late (tailBefore).
            if (!timer && n == StampFieldWidth) tails_.push_back({pos, pos + n});
        } else {
            heldPieceAt_ = -1;
        }
    }
    lastUs_ = us;
}

void FrameReader::heldArrived(int64_t pos, int n, int64_t us)
{
    // The port held these characters back: they were all there by `us`,
    // and came no faster than the line's rate since the piece before. A
    // device's timer may hand the last of them over up to its wait late;
    // beyond that the line (or the PC) paused somewhere among them, and the
    // line is no longer known to run without a pause: the next pieces are
    // seen one by one. Where a pause shorter than a late hand-over lay tells
    // nothing on a line whose frames came back to back (the PC's or the
    // device's); a longer one may be the line's own, somewhere among them.
    // Their rhythm says nothing of the device's.
    const int64_t gap = us - lastUs_ - int64_t(n) * charUs_ - steadyWaitUs();
    if (gap >= GapFloorUs) seamless_ = 0;
    if (gap >= LateHandOverUs) {
        openSettle(pos, n, noteGap(pos, cappedGap(gap), lastUs_));
        piles_.push({pos, pos + n, true});
        pileUs_ = us;
    }
    heldPieceAt_ = -1;
    lastUs_ = us;
}

bool FrameReader::pileAfter(int64_t pos) const
{
    // Held back by the port, or more characters than the line brings in
    // the device's longest wait between pieces, and a few more for the
    // port's millisecond.
    for (const Pile& p : piles_)
        if (p.at == pos) return p.heldBack || (p.end - p.at - 2) * charUs_ > pieceWaitUs_;
    return false;
}

bool FrameReader::mayLieAtEnd(int64_t pos) const
{
    const int64_t blockEnd = bound_ + L;
    if (end() > blockEnd && !counts(gapAt(blockEnd))) return false;
    for (const Pile& p : piles_)
        if (p.at == pos) return p.end >= blockEnd;
    return false;
}

bool FrameReader::mayHoldBack() const
{
    // In step on a line whose frames come back to back with no pause the
    // port saw between them, a block at the place that reads as a marked
    // frame in range keeps it whatever silences up to a device's pause lie
    // inside it (keepsPlace), and the next block shows its end: the port
    // need not show every piece. (Where frames come after a short pause,
    // too short to count, it shows where they begin after a slip.) Where a
    // silence has counted since the place's block, or a held block waits on
    // one (a field short of its end, unlike the line's frames, a silence to
    // settle, a timer piece to place), it shows every piece again.
    if (state_ == State::Searching || seamless_ < BackToBackLearnt) return false;
    if (state_ == State::Held && (hold_ != Hold::End || fieldShort() || unlikeLine())) return false;
    if (settling() || !spans_.empty()) return false;
    for (auto g = gapFrom(bound_); g != gaps_.end(); ++g)
        if (counts(g->second)) return false;
    return true;
}

bool FrameReader::linesOwnSilenceAt(int64_t pos) const
{
    // Longer than a late hand-over, unless the characters after it came all
    // at once: a PC held up that long hands the line's gap over somewhere
    // among them, and only the content tells where.
    return gapAt(pos) >= LateHandOverUs && !pileAfter(pos);
}

bool FrameReader::timerPiece(int64_t delta, int gap) const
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

int FrameReader::steadyWaitUs() const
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

void FrameReader::placeSpans()
{
    while (!spans_.empty() && (spans_.front().at < pos0_ || whole(spans_.front().end))) {
        const Span span = spans_.front();
        spans_.erase(spans_.begin());
        placeSpan(span);
    }
}

void FrameReader::placeSpan(const Span& span)
{
    if (span.at < pos0_) return;
    // The place where a marked frame in range begins, the one whose padding
    // fits best of a run a character or two apart. A block that only reads
    // as marked (a slip with 123 in another field) is no sign of where the
    // line fell silent.
    const auto weight = [this](int64_t q) { return markedInRangeAt(q) ? 1 + paddingRank(q) : 0; };
    int64_t best = span.at;
    int bestWeight = weight(span.at);
    bool tie = false;
    for (int64_t q = span.at + 1; q <= span.end; ++q) {
        const int w = weight(q);
        if (w > bestWeight) {
            best = q;
            bestWeight = w;
            tie = false;
        } else if (w == bestWeight) {
            tie = true;
        }
    }
    // Where nothing tells the place, the silence is not noted: the one
    // place known to be wrong is where the port saw it.
    if (tie || bestWeight <= 0) return;
    placed_.push({span.at, best, span.gap});
    auto it = gapFrom(best);
    // The rest of the silence, seen after the piece, is the same silence.
    if (it != gaps_.end() && it->first == best)
        it->second = cappedGap(int64_t(it->second) + span.gap);
    else
        gaps_.insert(it, {best, span.gap});
}

void FrameReader::openSettle(int64_t pos, int n, int64_t fromUs)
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

void FrameReader::settle(int64_t upTo, int64_t us)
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

int64_t FrameReader::noteGap(int64_t pos, int g, int64_t fromUs)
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
        if (moved) noteMoved(pos, heldPieceAt_);
        heldPieceAt_ = -1;
    }
    if (!gaps_.empty() && gaps_.back().first == pos)
        gaps_.back().second = std::max(gaps_.back().second, g);
    else
        gaps_.emplace_back(pos, g);
    return fromUs;
}

FrameReader::Gaps::iterator FrameReader::gapFrom(int64_t pos)
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

FrameReader::Gaps::const_iterator FrameReader::gapFrom(int64_t pos) const
{
    return std::lower_bound(gaps_.begin(), gaps_.end(), pos, endsBefore);
}

int FrameReader::gapAt(int64_t pos) const
{
    auto it = gapFrom(pos);
    return it != gaps_.end() && it->first == pos ? it->second : 0;
}

int FrameReader::gapInside(int64_t from, int64_t to, int64_t* where) const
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

bool FrameReader::framedAt(int64_t k) const
{
    const int g = gapAt(k);
    return counts(g) && gapInside(k, k + L) < g;
}

bool FrameReader::frameAtSilenceInside(int64_t k) const
{
    for (const auto& [pos, gap] : gaps_)
        if (pos > k && pos < k + L && counts(gap) && frameMayBeginAt(pos))
            return true;
    return false;
}

bool FrameReader::brokenAt(int64_t k, int64_t* where) const
{
    const int inside = gapInside(k, k + L, where);
    return counts(inside) && inside >= gapAt(k) - std::max(2000, 3 * charUs_);
}

} // namespace orv
