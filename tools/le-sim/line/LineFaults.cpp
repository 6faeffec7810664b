/*
 * Collects the line faults asked for one LE and applies them all to its next frame, then forgets
 * them. request() checks each request's numbers and adds it to what is pending; apply() changes
 * the frame in a fixed order, clears every request, and keeps that frame's hold-up and stray count
 * for the caller to read afterwards. Also makes repeatable stray bytes and left-aligns full-length
 * frames.
 */
#include "line/LineFaults.h"

#include "model/Frames.h"

#include <algorithm>

namespace lesim {

namespace {

// A count in 1..max, or 0 when the word is not one.
int countOf(const QByteArray& word, int max)
{
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok && n >= 1 && n <= max ? n : 0;
}

} // namespace

bool LineFaults::request(const QList<QByteArray>& words)
{
    if (words.isEmpty()) return false;
    const QByteArray& kind = words[0];
    // n is 0 when the second word is no count in 1..4096, which makes lose, stray and delay fail.
    const int n = words.size() > 1 ? countOf(words[1], 4096) : 0;
    if (kind == "short" && words.size() <= 2) {
        // A bare short loses one character; a count must leave at least one character of a full
        // frame.
        const int by = words.size() == 2 ? countOf(words[1], le::kStampFrameLength - 1) : 1;
        if (by == 0) return false;
        shortBy_ += by;
    } else if (kind == "long" && words.size() == 1) {
        ++longBy_;
    } else if (kind == "lose" && words.size() == 2 && n >= 1 && n < le::kStampFrameLength) {
        lost_ += n;
    } else if (kind == "garble" && words.size() == 1) {
        garble_ = true;
    } else if (kind == "stray" && words.size() == 2 && n >= 1) {
        strays_ += n;
    } else if (kind == "repeat" && words.size() == 2) {
        bool ok = false;
        const int field = words[1].toInt(&ok);
        if (!ok || field < 0 || field >= le::kFieldCount) return false;
        // A later repeat, like a later delay, replaces the earlier one rather than adding to it.
        repeat_ = field;
    } else if (kind == "cut" && words.size() == 1) {
        cut_ = true;
    } else if (kind == "delay" && words.size() == 3 && n >= 1) {
        bool ok = false;
        const int at = words[2].toInt(&ok);
        if (!ok || at < 0 || at >= le::kStampFrameLength) return false;
        delay_ = {n, at};
    } else {
        return false;
    }
    return true;
}

QByteArray LineFaults::apply(QByteArray frame, unsigned seed)
{
    // Fields first, while they stand where the LE put them.
    if (repeat_ >= 0 && frame.size() >= (repeat_ + 1) * le::kFieldWidth)
        frame.insert(repeat_ * le::kFieldWidth, frame.mid(repeat_ * le::kFieldWidth, le::kFieldWidth));
    if (cut_ && frame.size() >= le::kFieldWidth)
        frame.chop(le::kFieldWidth);
    if (garble_ && frame.size() >= 40)
        frame.replace(35, 5, "  a7x");
    // The middle is taken before shortening: a 160-character frame with short 2 loses characters
    // 79 and 80, then long inserts at 80 of the 158 left, copying character 80.
    const qsizetype middle = frame.size() / 2;
    if (shortBy_ > 0) {
        const qsizetype by = std::min<qsizetype>(shortBy_, frame.size());
        frame.remove((frame.size() - by) / 2, by);
    }
    if (longBy_ > 0)
        frame.insert(middle, QByteArray(longBy_, frame.isEmpty() ? '0' : frame.at(std::min(middle, frame.size() - 1))));
    if (lost_ > 0)
        frame.remove(0, lost_);
    // Strays go on last, so characters lost from the start never eat them.
    if (strays_ > 0)
        frame.prepend(strayBytes(strays_, seed));
    // The hold-up stays for the caller, who places it once the frame is
    // queued on the line.
    const Delay delay = delay_;
    const int strays = strays_;
    *this = LineFaults{};
    appliedDelay_ = delay;
    appliedStrays_ = strays;
    return frame;
}

QByteArray strayBytes(int n, unsigned seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) {
        // Odd positions get a byte 0x80-0xFF, even ones a control byte 0x01-0x1F; one seed always
        // gives the same bytes.
        const unsigned v = (seed * 2654435761u + unsigned(i) * 40503u) >> 8;
        b[i] = char(i % 2 ? 0x80 + v % 0x80 : 0x01 + v % 0x1f);
    }
    return b;
}

QByteArray leftAligned(const QByteArray& frame)
{
    if (frame.size() != le::kStampFrameLength) return frame;
    QByteArray out;
    out.reserve(frame.size());
    for (int f = 0; f < le::kFieldCount; ++f) {
        const QByteArray field = frame.mid(f * le::kFieldWidth, le::kFieldWidth);
        // A zero-padded field keeps its zeros: only leading blanks move.
        out += field.trimmed().leftJustified(le::kFieldWidth, ' ', true);
    }
    return out;
}

} // namespace lesim
