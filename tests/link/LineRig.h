#pragma once
// One LE's line object on a comm port over an in-memory line in virtual
// time, and a far side that puts characters on the line as an LE and a
// serial device do: at the line's rate, with the gaps the LE leaves between
// frames, handed over in pieces. The line object learns the silences only
// from when the port saw the pieces arrive.
#include "link/Line.h"
#include "model/Frames.h"
#include "platform/CommPort.h"
#include "platform/MemorySerialBackend.h"
#include "platform/PortDirectory.h"
#include "platform/TimeSource.h"
#include "platform/Timer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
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

// How a serial device hands the line's characters to the PC, as le-sim's
// deliveries do (tools/le-sim/line/LineFeed): each piece is the characters
// up to `end` (exclusive), handed over at `us`.
enum class Delivery {
    Pieces,       // pieces of random size, each the moment its last character is in; a pause ends one
    Chars,        // each character alone, the moment it is in
    Fifo,         // a UART's FIFO: 14 at a time, the rest after four character times of quiet
    Usb,          // a USB adapter's packets of 1 to 64, each the moment its last character is in
    UsbLatency,   // a USB adapter: 64 at once, else what it holds when its 16 ms latency timer runs out
};
constexpr Delivery Deliveries[] = {Delivery::Pieces, Delivery::Chars, Delivery::Fifo, Delivery::Usb,
                                   Delivery::UsbLatency};
inline const char* name(Delivery d)
{
    switch (d) {
    case Delivery::Pieces: return "pieces";
    case Delivery::Chars: return "chars";
    case Delivery::Fifo: return "fifo";
    case Delivery::Usb: return "usb";
    case Delivery::UsbLatency: return "usb-latency";
    }
    return "";
}

struct Piece {
    int end;
    int64_t us;
};

// The piece that begins at character i of `s` (the line ends at `to`) as
// the delivery hands it over. `size` draws the piece or packet size (Pieces,
// Usb).
inline Piece nextPiece(const Sent& s, int i, int to, Delivery d, const std::function<int()>& size)
{
    constexpr int FifoPiece = 14, PacketMax = 64;
    constexpr int64_t LatencyUs = 16000, FifoQuietUs = 4 * CharUs;
    auto us = [&](int k) { return s.us[size_t(k)]; };
    // The piece ends at `limit` or where the line pauses.
    auto burstEnd = [&](int limit) {
        int j = i + 1;
        while (j < to && j < limit && us(j) - us(j - 1) <= 2 * CharUs) ++j;
        return j;
    };
    int j = i + 1;
    switch (d) {
    case Delivery::Pieces: j = burstEnd(i + std::max(1, size())); return {j, us(j - 1)};
    case Delivery::Chars: return {j, us(i)};
    case Delivery::Fifo:
        // Fourteen at once, unless the line falls quiet before the FIFO is
        // that full: then what it holds, four character times later.
        while (j < to && j - i < FifoPiece && us(j) - us(j - 1) <= FifoQuietUs) ++j;
        return {j, j - i == FifoPiece ? us(j - 1) : us(j - 1) + FifoQuietUs};
    case Delivery::Usb: j = burstEnd(i + 1 + (std::max(1, size()) - 1) % PacketMax); return {j, us(j - 1)};
    case Delivery::UsbLatency: {
        // The latency timer runs from the first character the adapter holds;
        // a full packet goes at once.
        if (i + PacketMax <= to && us(i + PacketMax - 1) <= us(i) + LatencyUs) return {i + PacketMax, us(i + PacketMax - 1)};
        const int64_t at = us(i) + LatencyUs;
        while (j < to && us(j) <= at) ++j;
        return {j, at};
    }
    }
    return {j, us(i)};
}

struct Outcome {
    std::vector<orv::StampFrame> taken;
    std::vector<orv::StampFrame> answeredHeld;   // of them, those handed out as answered while held
    std::vector<orv::StampFrame> answeredAtTick; // held frames answered at the transmit tick (answerAtTicks)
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

    // Every 30 ms, as the transmit routine does, a held frame the line offers
    // for its answer is answered where the transmit routine answers it: its
    // field 31 as the last frame handed out's or the LE's own (coolingAsSent),
    // phase and kind as the last frame handed out's, no stop asked by the LE,
    // no fan fault.
    void answerAtTicks()
    {
        tick.onTimer = [this] {
            const orv::StampFrame* held = line.answerableHeld(port);
            if (!held || out.taken.empty()) return;
            const orv::StampFrame& last = out.taken.back();
            const int phase = (*held)[orv::fld::Phase], code = (*held)[orv::fld::ErrorCode];
            const bool cooling = (*held)[orv::fld::Cooling] == last[orv::fld::Cooling] || line.reader().coolingAsSent();
            if (!cooling || held->kind != orv::FrameKind::Status ||
                phase != last[orv::fld::Phase] || (phase != 0 && (*held)[orv::fld::StartStop] == 2) ||
                (code >= 3 && code <= 6))
                return;
            out.answeredAtTick.push_back(*held);
            line.heldAnswered();
        };
        tick.setEnabled(true);
    }
    void close() { port.setPortOpen(false); }

    // The characters [from, to) of `s` reach the port in pieces of up to
    // `piece` characters (a piece ends early where the line paused), each
    // handed over when its last character is in; `late` may hold a piece
    // back (milliseconds).
    void play(const Sent& s, int from, int to, const std::function<int()>& piece,
              const std::function<int(int)>& late = {})
    {
        play(s, from, to, Delivery::Pieces, piece, late);
    }
    // The characters [from, to) of `s` reach the port as the delivery hands
    // them over; `late` may hold a piece back (milliseconds).
    void play(const Sent& s, int from, int to, Delivery d, const std::function<int()>& size,
              const std::function<int(int)>& late = {})
    {
        for (int i = from; i < to;) {
            const Piece p = nextPiece(s, i, to, d, size);
            advanceTo((p.us + 999) / 1000 + (late ? late(i) : 0));
            hub.inject(1, s.chars.mid(i, p.end - i));
            ts.runPending();
            i = p.end;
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
    plat::Timer tick{ts, QStringLiteral("tick"), 30};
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

// Which frame sent an answer at the tick was built from, by the fields it
// answers from (0-30; field 31 of an answer is the PC's), -1: none.
inline int identifyAnswer(const Sent& s, const orv::StampFrame& f)
{
    for (size_t n = 0; n < s.frames.size(); ++n) {
        const orv::FrameParse p = orv::parseStampFrame(s.frames[n]);
        if (p.frame && std::equal(f.fields.begin(), f.fields.end() - 1, p.frame->fields.begin())) return int(n);
    }
    return -1;
}

// Which frame sent a frame handed out is (-1: none).
inline int identify(const Sent& s, const orv::StampFrame& f)
{
    for (size_t n = 0; n < s.frames.size(); ++n) {
        const orv::FrameParse p = orv::parseStampFrame(s.frames[n]);
        if (p.frame && p.frame->fields == f.fields) return int(n);
    }
    return -1;
}

// Which frame sent a frame handed out is, as identify() tells, with the
// frames sent parsed once: a long line's frames are not parsed again for
// every frame handed out.
class FrameIndex {
public:
    explicit FrameIndex(const Sent& s)
    {
        for (size_t n = 0; n < s.frames.size(); ++n) {
            const orv::FrameParse p = orv::parseStampFrame(s.frames[n]);
            if (p.frame) first_.emplace(p.frame->fields, int(n));   // the first frame sent with these fields
        }
    }
    int of(const orv::StampFrame& f) const
    {
        const auto it = first_.find(f.fields);
        return it == first_.end() ? -1 : it->second;
    }

private:
    std::map<std::array<uint8_t, 32>, int> first_;
};

// When each frame of a line was answered (ms on the rig's clock), from the
// moment it is made: at the tick, as the transmit routine does, a held frame
// the line offers (the rig's answerAtTicks), or the frame handed out since
// the last tick, where it was not answered while held. By the frame's index
// in `line.frames`.
class AnswerTimes {
public:
    AnswerTimes(Rig& rig, const Sent& line) : rig_(rig), line_(line)
    {
        rig.port.onComm = [this] {
            if (rig_.port.commEvent() == plat::CommEvents::Receive) note(rig_.line.received(rig_.port));
        };
        rig.port.onQuiet = [this] { note(rig_.line.quiet(rig_.port)); };
        rig.answerAtTicks();
        rig.tick.onTimer = [this, heldTick = rig.tick.onTimer] {
            answer();
            const size_t before = rig_.out.answeredAtTick.size();
            heldTick();
            if (rig_.out.answeredAtTick.size() > before)
                at_.emplace(identifyAnswer(line_, rig_.out.answeredAtTick.back()), rig_.ts.nowMs());
        };
    }
    AnswerTimes(const AnswerTimes&) = delete;
    AnswerTimes& operator=(const AnswerTimes&) = delete;
    const std::map<int, int64_t>& at() const { return at_; }

private:
    void answer()
    {
        if (due_ && !at_.count(*due_)) at_[*due_] = rig_.ts.nowMs();
        due_.reset();
    }
    void note(const orv::FrameReader::Taken& t)
    {
        for (size_t i = 0; i < t.frames.size(); ++i) {
            // A frame not answered yet is answered before the next takes its row.
            answer();
            if (int(i) != t.answeredHeld) due_ = identify(line_, t.frames[i]);
            rig_.out.taken.push_back(t.frames[i]);
        }
    }

    Rig& rig_;
    const Sent& line_;
    std::map<int, int64_t> at_;
    std::optional<int> due_;
};

// The answer times of `line` played whole through `d` on a port opened at
// its start (AnswerTimes).
inline std::map<int, int64_t> answerTimes(Rig& rig, const Sent& line, Delivery d)
{
    const AnswerTimes times(rig, line);
    rig.open();
    rig.play(line, 0, int(line.chars.size()), d, [] { return 16; });
    rig.ts.advance(300);
    return times.at();
}

// An LE at rest as le-sim sends it: mostly zeros, MAT 25, SHT 30, RH 45,
// version 23, the frame's number in fields 21 and 22, and 123 held in one
// more field.
inline QByteArray restingFrame(int n, int held)
{
    le::Fields f{};
    f[10] = 25;
    f[11] = 30;
    f[18] = 45;
    f[21] = n / 256;
    f[22] = n % 256;
    f[26] = 23;
    f[size_t(held)] = orv::SynchroMarker;
    f[30] = orv::SynchroMarker;
    return le::composeFrame(f);
}

// Frame n of a running LE in phase 2: values that change with n, its status
// fields in range, no error code, n in fields 20 and 21, the marker in field
// 30, field 31 (cooling) `cooling`, and 123 held in `held` (-1: none).
inline le::Fields runningFields(int n, int cooling, int held = -1)
{
    le::Fields f;
    for (int i = 0; i < 32; ++i) f[size_t(i)] = (29 * i + 3 + 11 * n) % 120;
    f[0] = 0;
    f[1] = 2;
    f[2] = 0;
    f[3] = 1;
    f[6] = 0;
    f[7] = 1;
    f[8] = 0;
    f[9] = 0;
    f[20] = n / 256;
    f[21] = n % 256;
    f[30] = orv::SynchroMarker;
    f[31] = cooling;
    if (held >= 0) f[size_t(held)] = orv::SynchroMarker;
    return f;
}

} // namespace linerig
