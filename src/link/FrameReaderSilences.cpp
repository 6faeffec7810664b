// FrameReader: what the silences that count say of the blocks at the
// boundary, how long the port's quiet watch waits, and when the port may
// hold a block back.
#include "link/FrameReaderRules.h"

namespace orv {

using namespace reader;

bool FrameReader::endsOnlyBySilence() const
{
    return heldFor(Why::End) &&
           (!counts(gapAt(bound_)) || fieldShort() || unlikeLine());
}

int FrameReader::lateHandOverUs() { return LateHandOverUs; }

int FrameReader::quietUs() const
{
    const int quiet = gapUs() + timing_.pieceWaitUs();
    // Holding back, the port looks at the line at least once a frame's time
    // (the block's completion, the look just before it): only a silence
    // longer than that, and than a late hand-over, is told.
    if (mayHoldBack())
        return std::max(quiet + StampFrameLength * charUs(), LateHandOverUs + timing_.pieceWaitUs());
    // The port's wait counts from the last piece: a late piece comes a
    // stream's wait after its time on top of the hold-up.
    return endsOnlyBySilence() || waitsLongSilence() || partOfNextBlock()
               ? std::max(quiet, LateHandOverUs + timing_.pieceWaitUs())
               : quiet;
}

bool FrameReader::partOfNextBlock() const
{
    // In step, the characters the port read at a silence begin the next
    // block: a silence longer than a late hand-over after them says the LE's
    // frames begin elsewhere now (lineQuiet).
    return awaiting() && end() > bound_ && end() < bound_ + L;
}

bool FrameReader::waitsLongSilence() const
{
    // The block to decide (or held) is whole, nothing has come after it, and
    // a silence inside it counts: it waits for the block at that silence,
    // or for the blocks among characters that came at once after it, unless
    // the silence after it outlasts a late hand-over (silenceAfterOutlasts).
    // The port tells a silence once: it is asked for that one.
    if (searching() || end() != bound_ + L || !counts(gapInside(bound_, bound_ + L)) ||
        !markedInRangeAt(bound_))
        return false;
    return awaiting() || heldFor(Why::Gap) || pileEndingAt(bound_, bound_ + L) >= 0;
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
           after >= gapInside(bound_, next) + std::max(2000, 3 * charUs());
}

bool FrameReader::mayLieAtEnd(int64_t pos) const
{
    const int64_t blockEnd = bound_ + L;
    if (end() > blockEnd && !counts(gapAt(blockEnd))) return false;
    for (const LineTiming::Pile& p : timing_.piles())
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
    if (searching() || seamless_ < BackToBackLearnt) return false;
    if (held() && (!heldFor(Why::End) || fieldShort() || unlikeLine())) return false;
    if (settling() || !timing_.spans().empty()) return false;
    for (auto g = gapFrom(bound_); g != gaps().end(); ++g)
        if (counts(g->second)) return false;
    return true;
}

void FrameReader::placeSpans()
{
    while (!timing_.spans().empty() &&
           (timing_.spans().front().at < firstKept() || whole(timing_.spans().front().end))) {
        const LineTiming::Span& span = timing_.spans().front();
        timing_.place(span.at < firstKept() ? -1 : frameStartIn(span.at, span.end));
    }
}

int64_t FrameReader::frameStartIn(int64_t from, int64_t to) const
{
    // The place where a marked frame in range begins, the one whose padding
    // fits best of a run a character or two apart. A block that only reads
    // as marked (a slip with 123 in another field) is no sign of where the
    // line fell silent.
    const auto weight = [this](int64_t q) { return markedInRangeAt(q) ? 1 + paddingRank(q) : 0; };
    int64_t best = from;
    int bestWeight = weight(from);
    bool tie = false;
    for (int64_t q = from + 1; q <= to; ++q) {
        const int w = weight(q);
        if (w > bestWeight) {
            best = q;
            bestWeight = w;
            tie = false;
        } else if (w == bestWeight) {
            tie = true;
        }
    }
    return tie || bestWeight <= 0 ? -1 : best;
}

bool FrameReader::framedAt(int64_t k) const
{
    const int g = gapAt(k);
    return counts(g) && gapInside(k, k + L) < g;
}

bool FrameReader::frameAtSilenceInside(int64_t k) const
{
    for (const auto& [pos, gap] : gaps())
        if (pos > k && pos < k + L && counts(gap) && frameMayBeginAt(pos))
            return true;
    return false;
}

bool FrameReader::brokenAt(int64_t k, int64_t* where) const
{
    const int inside = gapInside(k, k + L, where);
    return counts(inside) && inside >= gapAt(k) - std::max(2000, 3 * charUs());
}

} // namespace orv
