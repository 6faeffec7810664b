#pragma once
// A line for the frame reader alone, as the port sees it on a loaded PC:
// frames handed over in pieces at the line's rate, with gaps between them,
// a pause of the LE, a piece the PC hands over late, or the silence between
// frames seen a few characters into the next frame.
#include "link/FrameReader.h"
#include "model/Frames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace handover {

using namespace orv;

constexpr int HandoverCharUs = 521;   // 19200 baud
constexpr int HandoverPiece = 32;

inline QByteArray handoverFrame(int n, int marker = SynchroMarker)
{
    le::Fields f{};
    f[3] = 1;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = marker;
    return le::composeFrame(f);
}

inline int handoverNumber(const StampFrame& f) { return f[20] * 256 + f[21]; }

// A line whose characters reach the port one after the other at the line's
// rate, each piece of up to `piece` characters one read, the LE falling silent for `gapUs`
// between frames. The line itself may stop for `pauseUs` before the
// character at `pauseAt`, which delays every piece from there on; the PC
// may hand the piece that starts at `lateAt` over `lateUs` late, which
// delays that piece alone.
struct HandoverLine {
    FrameReader reader;
    QByteArray chars;
    int64_t pos = 0;
    int piece = HandoverPiece;
    int64_t gapUs = 0;
    int64_t pauseAt = -1, pauseUs = 0, lateAt = -1, lateUs = 0;
    std::vector<int> numbers;
    int lost = 0;

    HandoverLine() { reader.opened(HandoverCharUs); }

    // Where the port sees the silence before frame n: at its start, or
    // `gapLateChars` into frame `gapLateFrame` (its first characters handed
    // over before the silence).
    int64_t gapLateFrame = -1;
    int gapLateChars = 0;
    int64_t gapPos(int64_t n) const { return n * StampFrameLength + (n == gapLateFrame ? gapLateChars : 0); }
    int64_t gapsUpTo(int64_t p) const
    {
        const int64_t n = p / StampFrameLength;
        return gapPos(n) > p ? n - 1 : n;
    }

    void readTo(int64_t to)
    {
        while (pos < to) {
            int64_t last = std::min<int64_t>(pos + piece, to);
            // The LE's gap ends a piece.
            if (gapUs > 0) last = std::min(last, gapPos(gapsUpTo(pos) + 1));
            const int n = int(last - pos);
            int64_t us = 1'000'000 + last * HandoverCharUs + gapsUpTo(pos) * gapUs;
            if (pauseAt >= 0 && pos >= pauseAt) us += pauseUs;
            if (pos == lateAt) us += lateUs;
            const FrameReader::Taken t = reader.take(chars.mid(qsizetype(pos), n), {{0, n, us}});
            for (const StampFrame& f : t.frames) numbers.push_back(handoverNumber(f));
            lost += t.lostStep || t.uncertain;
            pos += n;
        }
    }
};

inline HandoverLine handoverBackToBack(int frames)
{
    HandoverLine line;
    for (int n = 0; n < frames; ++n) line.chars += handoverFrame(n);
    return line;
}

constexpr int64_t HandoverL = StampFrameLength;

// The line was placed by frame 5 at the latest, and from there every frame
// up to 10 was handed out, in order, with no slip told.
inline void expectEveryFrameFromTheFifth(const HandoverLine& line)
{
    ASSERT_FALSE(line.numbers.empty());
    EXPECT_LE(line.numbers.front(), 5);
    std::vector<int> expected;
    for (int n = line.numbers.front(); n <= 10; ++n) expected.push_back(n);
    EXPECT_EQ(line.numbers, expected);
    EXPECT_EQ(line.lost, 0);
}

} // namespace handover
