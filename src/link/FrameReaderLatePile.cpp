// Silences at a held block's end that the PC's late hand-overs make or move:
// a block's end is not taken from a silence whose place they leave open.
#include "link/FrameReader.h"

#include "shell/StateParts.h"

#include <algorithm>

namespace orv {

namespace {
// Frames handed out running that hold 123 in a field before the line is
// taken to hold it there.
constexpr uint8_t Held123Learnt = 4;
} // namespace

void FrameReader::learnHeld123(const StampFrame& f)
{
    for (size_t i = 0; i < held123_.size(); ++i)
        held123_[i] = f.fields[i] == SynchroMarker ? uint8_t(std::min<int>(held123_[i] + 1, Held123Learnt)) : 0;
}

bool FrameReader::unlikeLine() const
{
    for (size_t i = 0; i < held123_.size(); ++i)
        if (int(i) != fld::Synchro && held123_[i] >= Held123Learnt && held_.fields[i] != SynchroMarker) return true;
    return false;
}

int64_t FrameReader::pileEndingAt(int64_t b, int64_t next) const
{
    // The PC held a character inside the block back: it and every one after
    // it came at once until they caught up with the line, and the silence
    // the line had among them shows only after them.
    for (const Pile& p : piles_)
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

bool FrameReader::lateAfterCutShort(int64_t next) const
{
    return pileAfter(next) && counts(gapInside(next - 2 * StampFieldWidth, next));
}

} // namespace orv
