/*
 * Reads an LE's kept characters as status frames, block by block. append and dropBefore keep the
 * characters at positions counted from the port's opening, so at() maps a position into buf_ by
 * subtracting pos0_. frameAt parses a whole block and, once learn has seen enough frames, also
 * asks for the learnt padding. markedAt and markedInRangeAt add the marker and the status field
 * ranges on top of frameAt. The functions in frames check a window without any learnt padding.
 */
#include "link/LineContent.h"

#include "shell/StateTypes.h"

#include <algorithm>

namespace orv {

using namespace content;

namespace {

constexpr int L = StampFrameLength;

// The ranges the status fields that carry states keep: a block read at a
// wrong place rarely keeps all of them.
bool statusFieldsInRange(const StampFrame& f)
{
    return f[fld::Bank] <= 1 && f[fld::Phase] <= 6 && f[fld::StartStop] <= 2 && f[3] <= 1 && f[6] <= 1 &&
           f[7] <= 2 && f[8] <= 1;
}

// Field 30 reads 123: rules out nearly every wrong place without parsing
// the other 31 fields.
bool markerAt(const char* block)
{
    const char* m = block + fld::Synchro * StampFieldWidth;
    // A look at the field's last character rejects most places before stampFieldValue parses the
    // field.
    if (m[StampFieldWidth - 1] != '3' && m[StampFieldWidth - 1] != ' ') return false;
    const std::optional<int> v = stampFieldValue(QByteArray::fromRawData(m, StampFieldWidth));
    return v && *v == SynchroMarker;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

namespace frames {

bool plausibleMarkedAt(const QByteArray& window, int k)
{
    // Unlike markedInRangeAt, this parses straight from the window, so no learnt padding is asked
    // of the block.
    if (k < 0 || k + L > window.size() || !markerAt(window.constData() + k)) return false;
    const FrameParse parse = parseStampFrame(window.constData() + k, L);
    return parse.frame && parse.frame->marker && parse.frame->kind != FrameKind::ParamReadBack &&
           statusFieldsInRange(*parse.frame);
}

bool rightAligned(const char* block)
{
    for (int i = 0; i < FieldCount; ++i)
        if (!digit(block[i * StampFieldWidth + StampFieldWidth - 1])) return false;
    return true;
}

bool leftAligned(const char* block)
{
    for (int i = 0; i < FieldCount; ++i)
        if (!digit(block[i * StampFieldWidth])) return false;
    return true;
}

} // namespace frames

int64_t LineContent::append(const QByteArray& chars)
{
    const int64_t base = end();
    buf_ += chars;
    return base;
}

void LineContent::dropBefore(int64_t pos)
{
    // With pos0_ at 100 and 250 characters kept, dropBefore(400) clamps to 350, drops all 250 and
    // leaves pos0_ at 350, so the next append goes on from there.
    pos = std::min(pos, end());
    if (pos <= pos0_) return;
    buf_.remove(0, qsizetype(pos - pos0_));
    pos0_ = pos;
}

bool LineContent::fitsPadding(const char* block) const
{
    // Right-aligned padding is checked first. A padding is asked for only after PaddingLearnt
    // frames showed it and no frame handed out broke it; until then every block passes.
    if (!notRight_ && rightAligned_ >= PaddingLearnt) return frames::rightAligned(block);
    if (!notLeft_ && leftAligned_ >= PaddingLearnt) return frames::leftAligned(block);
    return true;
}

std::optional<StampFrame> LineContent::frameAt(int64_t k) const
{
    if (!whole(k)) return std::nullopt;
    // The ranges of the status fields only tell places apart: at the
    // boundary the layout is a frame's only check.
    const FrameParse parse = parseStampFrame(at(k), L);
    if (!parse.frame || !fitsPadding(at(k))) return std::nullopt;
    return parse.frame;
}

bool LineContent::markedInRangeAt(int64_t k) const
{
    if (!whole(k) || !markerAt(at(k))) return false;
    const std::optional<StampFrame> f = frameAt(k);
    return f && f->marker && f->kind != FrameKind::ParamReadBack && statusFieldsInRange(*f);
}

bool LineContent::markedAt(int64_t k) const
{
    if (!whole(k) || !markerAt(at(k))) return false;
    const std::optional<StampFrame> f = frameAt(k);
    return f && f->marker;
}

bool LineContent::anyMarked() const
{
    // Tries each start one character apart, so every whole block is parsed.
    for (int64_t r = pos0_; r + L <= end(); ++r)
        if (markedAt(r)) return true;
    return false;
}

int LineContent::paddingRank(int64_t k) const
{
    if (!whole(k)) return -1;
    // A block whose fields are all digits is both right- and left-aligned and ranks 2.
    return frames::rightAligned(at(k)) ? 2 : frames::leftAligned(at(k)) ? 1 : 0;
}

bool LineContent::betterPaddedNear(int64_t k) const
{
    const int rank = paddingRank(k);
    // A block that is not whole ranks -1 and is no marked frame, so the buffer's ends need no
    // bounds check.
    for (int64_t r = k - 2; r <= k + 2; ++r)
        if (r != k && paddingRank(r) > rank && markedAt(r)) return true;
    return false;
}

void LineContent::learn(int64_t k, const StampFrame& f)
{
    for (size_t i = 0; i < held123_.size(); ++i)
        held123_[i] = f.fields[i] == SynchroMarker ? uint8_t(std::min<int>(held123_[i] + 1, Held123Learnt)) : 0;
    const char* block = at(k);
    if (frames::rightAligned(block))
        ++rightAligned_;
    else
        notRight_ = true;
    if (frames::leftAligned(block))
        ++leftAligned_;
    else
        notLeft_ = true;
}

} // namespace orv
