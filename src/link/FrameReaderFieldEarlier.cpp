// Where the silence before a block may lie a field earlier than the port
// saw it: a frame sent with a field twice, read from its second field.
#include "link/FrameReader.h"

#include "shell/StateParts.h"

namespace orv {

bool FrameReader::fieldEarlier(int64_t k) const
{
    // A frame sent with a field twice is a field longer than the layout: read
    // from its first field, its marker lies in field 31; read from its second
    // field, the block reads as a marked frame and ends where the frame did,
    // at the silence after it. The port sees the silence before such a frame
    // a field late where the PC handed its first field over alone and the
    // rest late (a silence before the first field and another after it), or
    // where a device's timer piece holds both places and the content, the
    // marked one, placed the silence in it. Nothing on the line then tells
    // a frame that began at `k` from one that began a field before.
    const int64_t q = k - StampFieldWidth;
    if (q < firstKept() || !whole(k)) return false;
    bool earlier = gapAt(q) > 0 && counts(gapAt(q));
    for (const LineTiming::Span& p : timing_.placed())
        if (p.end == k && p.at <= q && p.gap > 0) earlier = true;
    if (!earlier) return false;
    const std::optional<StampFrame> f = frameAt(q);
    return f && (*f)[fld::Cooling] == SynchroMarker && !f->marker;
}

} // namespace orv
