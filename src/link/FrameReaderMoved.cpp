// FrameReader: silences whose place the line leaves in doubt, and the blocks
// they would end.
#include "link/FrameReader.h"

namespace orv {

int FrameReader::endMovedPastFrame(int64_t k) const
{
    // A piece handed over one stream's wait after the one before may be a
    // frame's last characters that the device held back, or the first ones
    // of the next frame after a frame cut short: the silence seen before it
    // was moved after it for the first. Only a marked frame in range at the
    // block's place tells the two apart; else a marked frame in range
    // beginning at the piece says the silence may have been where the port
    // saw it (a frame's held-back end rarely reads as one).
    const int64_t next = k + StampFrameLength;
    if (markedInRangeAt(k)) return 0;
    for (const LineTiming::Moved& m : timing_.moved()) {
        if (m.at != next || m.seenAt <= k || m.seenAt >= next) continue;
        if (!whole(m.seenAt)) return -1;
        if (markedInRangeAt(m.seenAt)) return 1;
    }
    return 0;
}

bool FrameReader::nextAcrossGap(int64_t k) const
{
    const int64_t next = k + StampFrameLength;
    return counts(gapAt(k)) && counts(gapInside(k, next)) && !counts(gapAt(next));
}

} // namespace orv
