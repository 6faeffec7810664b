#pragma once
// Characters go in on a line no faster than the line carries them: a frame
// takes 83 ms at 19200 baud, and an LE leaves a silence before its next
// frame. Fixtures that inject whole frames wait for that first.
#include "link/Line.h"
#include "platform/TimeSource.h"

#include <QByteArray>
#include <array>
#include <cstdint>

class LinePacing {
public:
    // Moves the clock on until `chars` can follow what last went in on the
    // LE's line.
    void before(plat::VirtualTimeSource& time, int le, const QByteArray& chars)
    {
        const int64_t lineMs = (int64_t(chars.size()) * CharUs + 999) / 1000 + orv::LineQuietMs + 1;
        int64_t& last = lastAtMs_[size_t(le)];
        if (last >= 0 && time.nowMs() < last + lineMs) time.advance(last + lineMs - time.nowMs());
        last = time.nowMs();
    }

private:
    static constexpr int CharUs = 521;   // one character at 19200 baud, 8N1
    std::array<int64_t, 8> lastAtMs_{-1, -1, -1, -1, -1, -1, -1, -1};
};
