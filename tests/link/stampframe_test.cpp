// Parse of the LE's 160-character frame: field syntax, range, the all-or-nothing
// result with the first bad field, the kind and the marker; the list that
// hands frames out.
#include "link/FrameList.h"
#include "link/StampFrame.h"
#include "model/Frames.h"
#include "support/Printing.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Builds a frame's 32 fields, each (i * 7) % 200 so every value fits a byte (field 29 is 203 % 200
// = 3). Fields 0 and 31 at 0 make it a Status frame, and field 30 at 123 sets the marker.
le::Fields restFields()
{
    le::Fields f{};
    for (int i = 0; i < 32; ++i) f[i] = (i * 7) % 200;
    f[0] = 0;
    f[30] = 123;
    f[31] = 0;
    return f;
}

// Field i occupies characters 5i to 5i + 4, so field 7 is characters 35 to 39. The frame is taken
// by value, so callers can stack calls on one good frame.
QByteArray stampWithField(QByteArray frame, int i, const char* five)
{
    frame.replace(i * 5, 5, QByteArray(five, 5));
    return frame;
}

} // namespace

TEST(StampFrame, FieldSyntax)
{
    // An empty value means the five characters are not a field at all.
    struct Case { const char* text; std::optional<int> value; };
    const Case cases[] = {
        {"00255", 255}, {"  255", 255}, {"255  ", 255}, {" 255 ", 255}, {"00000", 0}, {"    7", 7},
        {"99999", 99999},
        {"     ", std::nullopt}, {"abcde", std::nullopt}, {"2 55 ", std::nullopt}, {"-0001", std::nullopt},
        {"+0001", std::nullopt}, {"1.5  ", std::nullopt}, {"0x1F ", std::nullopt}, {"1e2  ", std::nullopt},
        {"\t0012", std::nullopt}, {"12\r\n ", std::nullopt},
    };
    // Leading and trailing spaces are accepted, but inner spaces, signs, tabs, CR/LF, hex and
    // exponents are not. "99999" still reads as a number here; the 0 to 255 range is checked by
    // the frame parse instead.
    for (const Case& c : cases)
        EXPECT_EQ(stampFieldValue(QByteArray(c.text, 5)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(stampFieldValue(QByteArray()), std::nullopt);
}

TEST(StampFrame, GoodFrameGivesAllFieldsKindAndMarker)
{
    const le::Fields f = restFields();
    const FrameParse r = parseStampFrame(le::composeFrame(f));
    ASSERT_TRUE(r.frame);
    for (int i = 0; i < 32; ++i) EXPECT_EQ((*r.frame)[i], f[i]) << i;
    EXPECT_EQ(r.frame->kind, FrameKind::Status);
    EXPECT_TRUE(r.frame->marker);

    // Marker 122 instead of 123 clears the marker, but the frame still parses, so dereferencing
    // frame is valid.
    le::Fields g = f;
    g[30] = 122;
    EXPECT_FALSE(parseStampFrame(le::composeFrame(g)).frame->marker);
}

TEST(StampFrame, KindByFields0And31)
{
    struct Case { int f0, f31; FrameKind kind; };
    // Field 0 at 2 gives ParamReadBack whatever field 31 holds. Otherwise field 31 at 5 gives
    // WearCounter, and anything else gives Status.
    const Case cases[] = {
        {0, 0, FrameKind::Status},        {1, 3, FrameKind::Status},
        {0, 5, FrameKind::WearCounter},   {1, 5, FrameKind::WearCounter},
        {2, 0, FrameKind::ParamReadBack}, {2, 5, FrameKind::ParamReadBack},   // field 31 is parameter 31 there
    };
    for (const Case& c : cases) {
        le::Fields f = restFields();
        f[0] = c.f0;
        f[31] = c.f31;
        const FrameParse r = parseStampFrame(le::composeFrame(f));
        ASSERT_TRUE(r.frame);
        EXPECT_EQ(r.frame->kind, c.kind) << c.f0 << "," << c.f31;
    }
}

TEST(StampFrame, BadFrameIsRejectedWithItsFirstBadField)
{
    const QByteArray good = le::composeFrame(restFields());
    struct Case { QByteArray chars; int badField; FieldError error; };
    // With two bad fields, the lower index is reported: field 2 wins over field 3. A frame cut to
    // 150 characters fails first at field 30.
    const Case cases[] = {
        {stampWithField(good, 7, "abcde"), 7, FieldError::NotANumber},
        {stampWithField(good, 4, "00256"), 4, FieldError::OutOfRange},
        {stampWithField(good, 12, "00300"), 12, FieldError::OutOfRange},
        {stampWithField(stampWithField(good, 3, "99999"), 2, "x    "), 2, FieldError::NotANumber},
        {stampWithField(good, 0, "     "), 0, FieldError::NotANumber},
        {good.left(150), 30, FieldError::NotANumber},
        {stampWithField(good, 31, "  123").left(158), 31, FieldError::NotANumber},   // "  1": cut, not a whole field
        {QByteArray(), 0, FieldError::NotANumber},
        {QByteArray(160, '\0'), 0, FieldError::NotANumber},
    };
    for (const Case& c : cases) {
        const FrameParse r = parseStampFrame(c.chars);
        EXPECT_FALSE(r.frame) << c.chars.toStdString();
        EXPECT_EQ(r.badField, c.badField) << c.chars.toStdString();
        EXPECT_EQ(r.error, c.error) << c.chars.toStdString();
    }
}

// A list holds any number of frames in their order: those it keeps inline,
// and all of them once one more moves them to the heap; a copy holds the same.
TEST(StampFrame, FrameListKeepsEveryFrameInOrderPastWhatItHoldsInline)
{
    // InlineFrames and InlineFrames + 1 straddle the move from inline storage to the heap.
    for (size_t count : {size_t(0), size_t(1), FrameList::InlineFrames, FrameList::InlineFrames + 1, size_t(11)}) {
        FrameList list;
        for (size_t n = 0; n < count; ++n) {
            StampFrame f;
            // Field 3 holds n + 1 so each frame's position in the list can be checked.
            f.fields[3] = uint8_t(n + 1);
            list.push_back(f);
        }
        // The copy must hold the same frames in the same order.
        const FrameList copy = list;
        for (const FrameList* l : std::initializer_list<const FrameList*>{&list, &copy}) {
            ASSERT_EQ(l->size(), count);
            EXPECT_EQ(l->empty(), count == 0);
            EXPECT_EQ(size_t(l->end() - l->begin()), count);
            for (size_t n = 0; n < count; ++n) EXPECT_EQ((*l)[n][3], int(n + 1)) << count << " frames, frame " << n;
        }
    }
}
