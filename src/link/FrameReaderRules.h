#pragma once
// What the files of link/FrameReader share: the line's timings and the
// checks on a block's content that need none of the reader's state.
#include "link/FrameReader.h"

#include "shell/StateParts.h"
#include <algorithm>
#include <functional>
#include <tuple>
#include <cstdlib>

namespace orv::reader {

inline constexpr int L = StampFrameLength;
// While searching, the buffer keeps what two frames running and the block
// before them can lie in.
inline constexpr int SearchSpan = 3 * L;
// Frames that show the same padding before it is held against a block.
inline constexpr int PaddingLearnt = 2;
using timing::DevicePauseUs;
using timing::GapFloorUs;
using timing::LateHandOverUs;
// How long after a read request its read-back is taken. The LE sends its
// parameter table in the stead of one of its next status frames: the next
// one, or the one after it on a line whose frames come back to back (it was
// already sending one), one more where a slip cost the request's frame; an
// LE slow to answer sends it later, and the program waits up to its read's
// time limit (6 s from the request) for it. Later it answers nothing.
inline constexpr int64_t ReadBackWithinUs = 6'000'000;
// Frames handed out running that began after no gap before the line is
// taken to come back to back.
inline constexpr int BackToBackLearnt = 4;
// Frames handed out running that hold 123 in field 31 before the line is
// taken to hold it there.
inline constexpr int Held31Learnt = 2;
// Frames handed out running that hold 123 in another field before the line
// is taken to hold it there.
inline constexpr int Held123Learnt = 4;
using timing::cappedGap;

// The ranges the status fields that carry states keep: a block read at a
// wrong place rarely keeps all of them.
inline bool statusFieldsInRange(const StampFrame& f)
{
    return f[fld::Bank] <= 1 && f[fld::Phase] <= 6 && f[fld::StartStop] <= 2 && f[3] <= 1 && f[6] <= 1 &&
           f[7] <= 2 && f[8] <= 1;
}

// Field 30 reads 123: rules out nearly every wrong place without parsing
// the other 31 fields.
inline bool markerAt(const char* block)
{
    const char* m = block + fld::Synchro * StampFieldWidth;
    if (m[StampFieldWidth - 1] != '3' && m[StampFieldWidth - 1] != ' ') return false;
    const std::optional<int> v = stampFieldValue(QByteArray::fromRawData(m, StampFieldWidth));
    return v && *v == SynchroMarker;
}

inline bool digit(char c) { return c >= '0' && c <= '9'; }

} // namespace orv::reader
