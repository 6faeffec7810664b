#pragma once
// One LE's line object on a comm port over an in-memory line in virtual
// time, and a far side that puts characters on the line as an LE and a
// serial device do: at the line's rate, with the gaps the LE leaves between
// frames, handed over in pieces. The line object learns the silences only
// from when the port saw the pieces arrive.
#include "link/Line.h"
#include "platform/CommPort.h"
#include "platform/MemorySerialBackend.h"
#include "platform/PortDirectory.h"
#include "platform/TimeSource.h"

#include <functional>
#include <vector>

namespace linerig {

constexpr int CharUs = 521;   // one character at 19200 baud, 8 data bits, no parity, 1 stop bit

// What an LE put on its line: the characters and when each was on the line
// (microseconds), and the frames it meant to send.
struct Sent {
    QByteArray chars;
    std::vector<int64_t> us;
    std::vector<QByteArray> frames;   // each frame as composed, before any change
};

// Appends `text` at the line's rate, `gapUs` after the last character.
inline void put(Sent& s, const QByteArray& text, int64_t gapUs = 0)
{
    int64_t t = s.us.empty() ? 0 : s.us.back() + gapUs;
    for (char c : text) {
        t += CharUs;
        s.chars += c;
        s.us.push_back(t);
    }
}

struct Outcome {
    std::vector<orv::StampFrame> taken;
    std::vector<orv::StampFrame> answeredHeld;   // of them, those handed out as answered while held
    int losses = 0, bad = 0, uncertain = 0;
};

class Rig {
public:
    Rig()
    {
        port.setCommPort(1);
        port.setHandshaking(1);
        port.setRThreshold(160);
        port.setInputLen(160);
        port.setSettings(QStringLiteral("19200,n,8,1"));
        port.setQuietWatch(orv::LineQuietMs);
        port.onComm = [this] {
            if (port.commEvent() == plat::CommEvents::Receive) note(line.received(port));
        };
        port.onQuiet = [this] { note(line.quiet(port)); };
    }

    void open() { port.setPortOpen(true); }
    void close() { port.setPortOpen(false); }

    // The characters [from, to) of `s` reach the port, in pieces of up to
    // `piece` characters (a piece ends early where the line paused), each
    // handed over when its last character is in; `late` may hold a piece
    // back (milliseconds).
    void play(const Sent& s, int from, int to, const std::function<int()>& piece,
              const std::function<int(int)>& late = {})
    {
        int i = from;
        while (i < to) {
            const int n = std::max(1, piece());
            int j = i + 1;
            while (j < to && j - i < n && s.us[size_t(j)] - s.us[size_t(j - 1)] <= 2 * CharUs) ++j;
            int64_t atMs = (s.us[size_t(j - 1)] + 999) / 1000 + (late ? late(i) : 0);
            advanceTo(atMs);
            hub.inject(1, s.chars.mid(i, j - i));
            ts.runPending();
            i = j;
        }
    }
    void advanceTo(int64_t ms)
    {
        ms += offsetMs;
        if (ms > ts.nowMs()) ts.advance(ms - ts.nowMs());
    }

    plat::VirtualTimeSource ts;
    plat::MemoryPortHub hub{ts};
    plat::MemorySerialFactory factory{hub};
    plat::CommPort port{ts, factory, QStringLiteral("MSComm1")};
    orv::Line line;
    Outcome out;
    int64_t offsetMs = 0;   // where the LE's time 0 lies on the rig's clock

private:
    void note(const orv::FrameReader::Taken& t)
    {
        out.losses += t.lostStep;
        out.bad += t.badFrame;
        out.uncertain += t.uncertain;
        out.taken.insert(out.taken.end(), t.frames.begin(), t.frames.end());
        if (t.answeredHeld >= 0) out.answeredHeld.push_back(t.frames[size_t(t.answeredHeld)]);
    }
};

// Which frame sent a frame handed out is (-1: none).
inline int identify(const Sent& s, const orv::StampFrame& f)
{
    for (size_t n = 0; n < s.frames.size(); ++n) {
        const orv::FrameParse p = orv::parseStampFrame(s.frames[n]);
        if (p.frame && p.frame->fields == f.fields) return int(n);
    }
    return -1;
}

} // namespace linerig
