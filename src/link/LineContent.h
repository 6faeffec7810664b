#pragma once
// What the characters an LE's line brought read as, block by block: the
// content layer under FrameReader, beside its timing (link/LineTiming). It
// keeps the characters from the oldest block the reader may still place a
// frame on, and learns from the frames the reader hands out how the line
// pads its fields and which fields it holds at 123. It knows nothing of when
// the characters came.

#include "link/StampFrame.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace orv {

namespace content {
// Frames that show the same padding before it is held against a block.
inline constexpr int PaddingLearnt = 2;
// Frames handed out running that hold 123 in a field before the line is
// taken to hold it there (counts are capped here).
inline constexpr int Held123Learnt = 4;
} // namespace content

class LineContent {
public:
    // Appends what a read brought; returns the position of its first
    // character (positions count from the port's opening).
    int64_t append(const QByteArray& chars);
    // Nothing before `pos` is needed any more.
    void dropBefore(int64_t pos);
    // The first character kept, and the position after the last.
    int64_t begin() const { return pos0_; }
    int64_t end() const { return pos0_ + buf_.size(); }
    bool empty() const { return buf_.isEmpty(); }
    // Characters from `pos` (kept).
    const char* at(int64_t pos) const { return buf_.constData() + (pos - pos0_); }
    // A whole block begins at `k`.
    bool whole(int64_t k) const { return k >= pos0_ && k + StampFrameLength <= end(); }

    // The frame a block at `k` holds, whole and in the line's padding.
    std::optional<StampFrame> frameAt(int64_t k) const;
    // A marked status frame whose state fields keep their ranges, in the
    // line's padding.
    bool markedInRangeAt(int64_t k) const;
    // A marked frame, whatever its fields hold.
    bool markedAt(int64_t k) const;
    // Some block kept reads as a marked frame.
    bool anyMarked() const;
    // How well the block at `k` keeps a padding: 2 every field's digits
    // right-aligned, 1 left-aligned, 0 neither, -1 not whole.
    int paddingRank(int64_t k) const;
    // A marked frame lies a character or two from `k` whose padding is kept
    // better than the block's at `k`: that is the frame, and the block at
    // `k` the same read off.
    bool betterPaddedNear(int64_t k) const;

    // A frame was handed out from the block at `k`: its padding and the
    // fields it holds 123 in are the line's.
    void learn(int64_t k, const StampFrame& f);
    // Frames handed out running that held 123 in field `i` (capped at
    // content::Held123Learnt).
    int held123(int i) const { return held123_[size_t(i)]; }

private:
    bool fitsPadding(const char* block) const;

    QByteArray buf_;       // characters from pos0_ on
    int64_t pos0_ = 0;
    std::array<uint8_t, 32> held123_{};
    // Padding as learnt from frames handed out: right-aligned digits,
    // left-aligned digits, or neither.
    int rightAligned_ = 0, leftAligned_ = 0;
    bool notRight_ = false, notLeft_ = false;
};

// Reading frames from a window of characters (exposed for tests).
namespace frames {
// A whole, marked frame starts at `k` whose status fields keep their ranges
// (bank, phase, start/stop, confirmation, relays, QTH state).
bool plausibleMarkedAt(const QByteArray& window, int k);
// Every field's last character is a digit.
bool rightAligned(const char* block);
// Every field's first character is a digit.
bool leftAligned(const char* block);
} // namespace frames

} // namespace orv
