// Silences at a held block's end that the PC's late hand-overs make or move:
// a block's end is not taken from a silence whose place they leave open.
#include "link/FrameReaderRules.h"

namespace orv {

using namespace reader;

int64_t FrameReader::pileEndingAt(int64_t b, int64_t next) const
{
    // The PC held a character inside the block back: it and every one after
    // it came at once until they caught up with the line, and the silence
    // the line had among them shows only after them.
    for (const LineTiming::Pile& p : timing_.piles())
        if (p.at > b && p.at < next && p.end == next && pileAfter(p.at) && counts(gapAt(p.at))) return p.at;
    return -1;
}

bool FrameReader::frameInPile(int64_t from, int64_t next) const
{
    if (markedInRangeAt(next)) return false;
    for (int64_t q = from + 1; q < next; ++q)
        if (markedInRangeAt(q)) return true;
    return false;
}

} // namespace orv
