/*
 * Parses an LE frame field by field into 32 bytes and stops at the first bad field. fieldValue is
 * the one field reader, used by stampFieldValue and by the parse. frameKind then classifies the
 * bytes from fields 0 and 31, and field 30 sets the marker.
 */
#include "link/StampFrame.h"

#include "shell/StateParts.h"

namespace orv {

namespace {

std::optional<int> fieldValue(const char* field, int n)
{
    int i = 0;
    while (i < n && field[i] == ' ') ++i;
    const int firstDigit = i;
    int value = 0;
    while (i < n && field[i] >= '0' && field[i] <= '9') {
        // A field holds at most five digits, 99999, so value cannot overflow an int.
        value = value * 10 + (field[i] - '0');
        ++i;
    }
    if (i == firstDigit) return std::nullopt;
    while (i < n && field[i] == ' ') ++i;
    // Text after the trailing blanks rejects the field: in "1 2  ", the parse reads 1, skips one
    // blank and stops at the 2 with i = 2, not 5.
    if (i != n) return std::nullopt;
    return value;
}

} // namespace

std::optional<int> stampFieldValue(const QByteArray& field)
{
    return fieldValue(field.constData(), int(field.size()));
}

FrameKind frameKind(int field0, int field31)
{
    if (field0 == BankReadParam) return FrameKind::ParamReadBack;
    if (field31 == WearCounterMark) return FrameKind::WearCounter;
    return FrameKind::Status;
}

FrameParse parseStampFrame(const QByteArray& chars)
{
    return parseStampFrame(chars.constData(), int(chars.size()));
}

FrameParse parseStampFrame(const char* chars, int n)
{
    FrameParse out;
    StampFrame frame;
    for (int i = 0; i < FieldCount; ++i) {
        // A field cut short by a short text is not a whole field, even when
        // what is left of it reads as a number.
        const int from = i * StampFieldWidth;
        const std::optional<int> v =
            from + StampFieldWidth <= n ? fieldValue(chars + from, StampFieldWidth) : std::nullopt;
        // A readable number above 255 is OutOfRange and anything else is NotANumber, so "  300" in
        // field 4 gives badField 4, OutOfRange.
        if (!v || *v > 255) {
            out.badField = i;
            out.error = v ? FieldError::OutOfRange : FieldError::NotANumber;
            return out;
        }
        frame.fields[i] = uint8_t(*v);
    }
    frame.kind = frameKind(frame[fld::Bank], frame[fld::Cooling]);
    frame.marker = frame[fld::Synchro] == SynchroMarker;
    out.frame = frame;
    return out;
}

} // namespace orv
