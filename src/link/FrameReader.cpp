#include "link/FrameReader.h"

#include "shell/StateParts.h"

#include <algorithm>
#include <optional>

namespace orv {

namespace {

// While searching, the buffer keeps what two frames running can lie in.
constexpr int SearchSpan = 3 * StampFrameLength - 1;
// Frames that show the same padding before it is held against a block.
constexpr int PaddingLearnt = 2;

QByteArray blockAt(const QByteArray& window, int k)
{
    return QByteArray::fromRawData(window.constData() + k, StampFrameLength);
}

// The ranges the Parts give the status fields that carry states: a block
// read at a wrong place rarely keeps all of them.
bool statusFieldsInRange(const StampFrame& f)
{
    return f[fld::Bank] <= 1 && f[fld::Phase] <= 6 && f[fld::StartStop] <= 2 && f[3] <= 1 && f[6] <= 1 &&
           f[7] <= 2 && f[8] <= 1;
}

bool markedFrameAt(const QByteArray& window, int k, StampFrame* out = nullptr)
{
    if (k < 0 || k + StampFrameLength > window.size()) return false;
    // Field 30 first: it rules out nearly every wrong place without parsing
    // the other 31 fields.
    const QByteArray marker =
        QByteArray::fromRawData(window.constData() + k + fld::Synchro * StampFieldWidth, StampFieldWidth);
    if (stampFieldValue(marker) != SynchroMarker) return false;
    const FrameParse parse = parseStampFrame(blockAt(window, k));
    if (!parse.frame || !parse.frame->marker) return false;
    if (out) *out = *parse.frame;
    return true;
}

} // namespace

namespace frames {

bool plausibleMarkedAt(const QByteArray& window, int k)
{
    StampFrame f;
    return markedFrameAt(window, k, &f) && f.kind != FrameKind::ParamReadBack && statusFieldsInRange(f);
}

bool rightAligned(const QByteArray& window, int k)
{
    if (k < 0 || k + StampFrameLength > window.size()) return false;
    for (int i = 0; i < FieldCount; ++i) {
        const char c = window[k + i * StampFieldWidth + StampFieldWidth - 1];
        if (c < '0' || c > '9') return false;
    }
    return true;
}

} // namespace frames

void FrameReader::opened()
{
    *this = FrameReader();
}

FrameReader::Taken FrameReader::take(const QByteArray& chars, const std::vector<int>& quiet)
{
    const int base = int(buf_.size());
    buf_ += chars;
    for (int q : quiet)
        if (q >= 0 && q < chars.size()) quiet_.push_back(base + q);
    Taken out;
    // Every pass consumes characters or places the boundary; a search that
    // comes back to the same characters waits for more.
    int searchedAt = -1;
    for (;;) {
        if (state_ == State::Searching) {
            if (int(buf_.size()) == searchedAt) break;
            searchedAt = int(buf_.size());
        }
        const bool more = state_ == State::InStep ? stepBlock(out) : search(out);
        if (!more) break;
    }
    if (state_ == State::Searching && buf_.size() > SearchSpan) drop(int(buf_.size()) - SearchSpan);
    return out;
}

FrameReader::Taken FrameReader::lineQuiet()
{
    Taken out;
    const int size = int(buf_.size());
    if (state_ == State::Searching) {
        // The last 160 characters, with no quiet spell inside, end where the
        // LE stopped sending: a whole frame there is one the LE sent.
        const int k = size - StampFrameLength;
        if (k < 0 || quietInside(k + 1, size) || !frameAtPlace(blockAt(buf_, k))) return out;
        lock(k, true);
        while (stepBlock(out)) {
        }
    }
    // Every block is taken: a frame without the marker held for its end has
    // ended.
    if (buf_.isEmpty() && !heldUnmarked_.isEmpty()) {
        out.frames.push_back(heldFrame_);
        heldUnmarked_.clear();
    }
    return out;
}

int FrameReader::wanted() const
{
    const int size = int(buf_.size());
    if (state_ == State::InStep)
        return std::max(1, (heldBad_ ? 2 * StampFrameLength : StampFrameLength) - size);
    // The frame begun after the latest quiet spell, once it is whole.
    if (!quiet_.empty() && quiet_.back() + StampFrameLength > size)
        return quiet_.back() + StampFrameLength - size;
    // The frame that would follow the latest marked one.
    for (int k = size - StampFrameLength; k >= 0; --k)
        if (frames::plausibleMarkedAt(buf_, k)) return std::max(1, k + 2 * StampFrameLength - size);
    return StampFrameLength;
}

void FrameReader::drop(int n)
{
    n = std::min(n, int(buf_.size()));
    if (n <= 0) return;
    buf_.remove(0, n);
    if (quiet_.empty()) return;
    std::vector<int> kept;
    for (int q : quiet_)
        if (q >= n) kept.push_back(q - n);
    quiet_.swap(kept);
}

bool FrameReader::quietAt(int pos) const
{
    return std::find(quiet_.begin(), quiet_.end(), pos) != quiet_.end();
}

bool FrameReader::quietInside(int from, int to) const
{
    return std::any_of(quiet_.begin(), quiet_.end(), [&](int q) { return q >= from && q < to; });
}

void FrameReader::forgetBlocks()
{
    heldBad_ = false;
    heldUnmarked_.clear();
    last_.clear();
    rival_ = -1;
    unmarkedRival_ = -1;
}

void FrameReader::lock(int k, bool certain)
{
    drop(k);
    state_ = State::InStep;
    certain_ = certain;
    forgetBlocks();
    uncertainTold_ = false;
}

void FrameReader::slipped(Taken& out)
{
    if (state_ == State::InStep) out.lostStep = true;
    state_ = State::Searching;
    certain_ = false;
    forgetBlocks();
    out.answerable = false;
}

void FrameReader::handOut(Taken& out, const QByteArray& block, const StampFrame& f)
{
    out.frames.push_back(f);
    if (frames::rightAligned(block, 0))
        ++rightAligned_;
    else
        notRightAligned_ = true;
}

bool FrameReader::fitsPadding(const QByteArray& block) const
{
    if (notRightAligned_ || rightAligned_ < PaddingLearnt) return true;
    return frames::rightAligned(block, 0);
}

std::optional<StampFrame> FrameReader::frameAtPlace(const QByteArray& block) const
{
    // The ranges of the status fields only tell places apart: at the
    // boundary the marker is a frame's only check.
    const FrameParse parse = parseStampFrame(block);
    if (!parse.frame || !fitsPadding(block)) return std::nullopt;
    return parse.frame;
}

bool FrameReader::rivalFits(const QByteArray& block, int& rival) const
{
    if (last_.isEmpty()) return false;
    const QByteArray window = last_ + block;
    const bool aligned = !notRightAligned_ && rightAligned_ >= PaddingLearnt;
    // Every place whose field 30 would read this 123.
    for (int p = int(window.indexOf("123")); p >= 0; p = int(window.indexOf("123", p + 1))) {
        for (int d = p + 3 - (fld::Synchro + 1) * StampFieldWidth; d <= p - fld::Synchro * StampFieldWidth; ++d) {
            // The frames themselves, and the same frames read one or two
            // characters off (blanks before or after the digits).
            if (d <= 2 || d >= StampFrameLength - 2) continue;
            if (!frames::plausibleMarkedAt(window, d)) continue;
            if (aligned && !frames::rightAligned(window, d)) continue;
            if (d == rival) return true;
            rival = d;
            return false;
        }
    }
    rival = -1;
    return false;
}

bool FrameReader::stepBlock(Taken& out)
{
    if (buf_.size() < StampFrameLength) return false;
    // A character after a quiet line starts a frame: at the boundary that
    // confirms it, and ends the frame held before it.
    if (quietAt(0)) {
        certain_ = true;
        if (!heldUnmarked_.isEmpty()) {
            out.frames.push_back(heldFrame_);
            heldUnmarked_.clear();
        }
    }
    // Inside a block, it shows that no frame lies there.
    if (quietInside(1, StampFrameLength)) {
        slipped(out);
        return true;
    }
    const QByteArray block = buf_.left(StampFrameLength);
    const std::optional<StampFrame> atPlace = frameAtPlace(block);
    if (!atPlace) {
        // Bad frame or slip: the block after it tells.
        heldBad_ = true;
        out.answerable = false;
        if (buf_.size() < 2 * StampFrameLength && !quietInside(StampFrameLength + 1, int(buf_.size())))
            return false;
        const QByteArray next = buf_.mid(StampFrameLength, StampFrameLength);
        const std::optional<StampFrame> after =
            next.size() == StampFrameLength && !quietInside(StampFrameLength + 1, 2 * StampFrameLength)
                ? frameAtPlace(next)
                : std::nullopt;
        if (!after || !after->marker) {
            slipped(out);
            return true;
        }
        out.badFrame = true;
        heldBad_ = false;
        heldUnmarked_.clear();   // its end is not certain: a bad frame follows it
        drop(StampFrameLength);
        return true;
    }

    const StampFrame& f = *atPlace;
    if (f.marker) {
        unmarkedRival_ = -1;
        if (!certain_ && rivalFits(block, rival_)) {
            // Another place fits as well as this one: answer nothing until
            // the line tells them apart.
            slipped(out);
            out.lostStep = false;
            out.uncertain = !uncertainTold_;
            uncertainTold_ = true;
            return true;
        }
        if (!heldUnmarked_.isEmpty()) {
            out.frames.push_back(heldFrame_);
            heldUnmarked_.clear();
        }
        handOut(out, block, f);
        out.answerable = true;
        last_ = block;
        drop(StampFrameLength);
        return true;
    }
    // Blocks without the marker at the boundary while marked frames fit at
    // one other place, twice running: the line slipped by whole fields.
    if (rivalFits(block, unmarkedRival_)) {
        slipped(out);
        return true;
    }
    // A whole frame without the marker waits until its end is certain. A
    // whole block after it at the boundary, with no marked frame at another
    // place, ends it too, unless it is a parameter read-back: that one waits
    // for a marked frame or the line's quiet.
    if (!heldUnmarked_.isEmpty() && unmarkedRival_ < 0 && heldFrame_.kind != FrameKind::ParamReadBack)
        out.frames.push_back(heldFrame_);
    heldUnmarked_ = block;
    heldFrame_ = f;
    last_ = block;
    out.answerable = false;
    drop(StampFrameLength);
    return true;
}

bool FrameReader::search(Taken& out)
{
    out.answerable = false;
    const int size = int(buf_.size());
    // A frame that starts after a quiet line places the boundary for certain.
    for (auto q = quiet_.rbegin(); q != quiet_.rend(); ++q) {
        if (*q + StampFrameLength > size) return false;   // wait for it
        if (quietInside(*q + 1, *q + StampFrameLength)) continue;
        if (!frameAtPlace(blockAt(buf_, *q))) continue;
        lock(*q, true);
        return true;
    }

    // Else two marked frames running, at a place no other fits as well. Of
    // a run of places that read the same frame (blanks before or after its
    // digits), the one with digits at the end of its fields is the frame,
    // else the first.
    const bool aligned = !notRightAligned_ && rightAligned_ >= PaddingLearnt;
    std::vector<int> places;
    int runEnd = -10;
    for (int k = 0; k + StampFrameLength <= size; ++k) {
        if (!frames::plausibleMarkedAt(buf_, k)) continue;
        const bool right = frames::rightAligned(buf_, k);
        if (aligned && !right) continue;
        if (k - runEnd <= 2) {
            runEnd = k;
            if (right && !frames::rightAligned(buf_, places.back())) places.back() = k;
            continue;
        }
        runEnd = k;
        places.push_back(k);
    }
    int k = -1;
    for (int place : places)
        if (std::find(places.begin(), places.end(), place - StampFrameLength) != places.end()) k = place;
    if (k < 0) return false;
    for (int other : places) {
        // The same frames read one or two characters off are no rival.
        const int apart = ((other - k) % StampFrameLength + StampFrameLength) % StampFrameLength;
        if (apart <= 2 || apart >= StampFrameLength - 2) continue;
        if (!uncertainTold_) out.uncertain = true;
        uncertainTold_ = true;
        return false;
    }
    lock(k, false);
    return true;
}

} // namespace orv

