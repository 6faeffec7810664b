// FrameReader: what a block at a place reads as, and the other places
// where a frame fits.
#include "link/FrameReaderRules.h"

namespace orv {

using namespace reader;

bool FrameReader::frameMayBeginAt(int64_t pos) const
{
    if (linesOwnSilenceAt(pos)) return true;
    // Not whole yet: it may be.
    if (!whole(pos)) return true;
    // The same frame read a character or two off, before the line's padding
    // is learnt, is none: the silence was seen a character or two late.
    const std::optional<StampFrame> f = sentFrameAt(pos);
    return f && (f->marker || f->kind == FrameKind::ParamReadBack || !carriesMarker()) && !betterPaddedNear(pos);
}

bool FrameReader::carriesMarker() const { return markedSeen_ || content_.anyMarked(); }

bool FrameReader::plausibleAt(int64_t k) const { return markedInRangeAt(k) && !brokenAt(k) && !lastFieldBefore(k); }

bool FrameReader::lastFieldBefore(int64_t k) const
{
    // A USB adapter hands a frame's last field over when its latency timer
    // runs out, well after the line fell silent: the port sees most of the
    // silence before that field and only what is left of it after. Where
    // the frame after it begins at that remnant (or is not whole yet to
    // tell), a block read from that field on is no frame of the line, even
    // when it reads as marked (123 held in field 29).
    const int64_t q = k + StampFieldWidth;
    auto it = gapFrom(k + 1);
    if (it != gaps().end() && it->first == q) return !whole(q) || markedInRangeAt(q);
    return tailBefore(k);
}

bool FrameReader::tailBefore(int64_t k) const
{
    // The PC handed the adapter's piece holding a frame's last field over
    // late, or so unevenly that the adapter's rhythm was not recognised: the
    // port saw the silence before that field and little or none of it after
    // it (what the characters after it catch up on is no silence), as it
    // sees a silence before a frame that begins with that field. Where a
    // marked frame in range begins after the field (or the block there is
    // not whole yet to tell), nothing on the line tells the two places
    // apart: the block from the silence on is not taken for a frame.
    for (const auto& [at, end] : timing_.tails())
        if (at == k) return !whole(end) || markedInRangeAt(end);
    return false;
}

int64_t FrameReader::rivalOf(int64_t k, int64_t from, int64_t to, bool weighGaps) const
{
    for (int64_t r = std::max(from, firstKept()); r + L <= std::min(to, end()); ++r) {
        // The frames at this boundary, and the same read one or two
        // characters off (blanks before or after the digits), are no rival.
        const int64_t apart = ((r - k) % L + L) % L;
        if (apart <= 2 || apart >= L - 2) continue;
        if (weighGaps ? plausibleAt(r) : markedInRangeAt(r)) return r;
    }
    return -1;
}

int64_t FrameReader::bestOfRun(int64_t k, bool weighGaps) const
{
    int64_t best = k;
    int rank = -1;
    for (int64_t r = k; r <= k + 2 && whole(r); ++r) {
        if (!(weighGaps ? plausibleAt(r) : markedInRangeAt(r))) continue;
        const int ra = paddingRank(r);
        if (ra > rank) {
            rank = ra;
            best = r;
        }
    }
    return best;
}

int64_t FrameReader::twiceRunning(bool weighGaps, bool* alone) const
{
    // Of a run of places that read the same frame (blanks before or after
    // its digits), the one whose padding fits best.
    std::vector<int64_t> places;
    for (int64_t k = firstKept(); k + L <= end(); ++k) {
        if (k < searching()->notBefore || !(weighGaps ? plausibleAt(k) : markedInRangeAt(k))) continue;
        if (!places.empty() && k - places.back() <= 2) continue;
        places.push_back(bestOfRun(k, weighGaps));
        k = std::max(k, places.back());
    }
    int64_t k = -1;
    for (int64_t place : places)
        if (std::find(places.begin(), places.end(), place - L) != places.end()) k = place;
    *alone = true;
    for (int64_t other : places) {
        const int64_t apart = ((other - k) % L + L) % L;
        if (apart > 2 && apart < L - 2) *alone = false;
    }
    return k;
}

} // namespace orv
