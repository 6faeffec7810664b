#pragma once
// What the files of link/FrameReader share: the thresholds its rules weigh
// the timing and content layers' findings by.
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
using content::Held123Learnt;
using timing::cappedGap;

} // namespace orv::reader
