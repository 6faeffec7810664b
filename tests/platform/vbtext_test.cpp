// Number and text conversions: Str, CStr, print form, Val, CDbl, rounding,
// the regional clock texts and the 1-based string functions.
#include "platform/VbText.h"
#include "support/Printing.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace plat;

namespace {

// Restores the "." separator whatever a test did.
struct SeparatorGuard {
    // Runs on any exit from the test's scope, including an early return from a failed ASSERT.
    // Without it a changed separator would stay in force for later tests, which expect "." as the
    // starting value.
    ~SeparatorGuard() { setDecimalSeparator(QStringLiteral(".")); }
};

} // namespace

// Each value is checked in three forms. Str puts a space where a non-negative sign would go, CStr
// drops that space and adds a leading 0, and print form adds a trailing space: 0.5 gives " .5",
// "0.5" and " .5 ". Fifteen digits stay plain while 1e15 turns to E notation, and 0.0001 stays
// plain while 0.00001 does not.
TEST(VbText, NumberTexts)
{
    struct Case { double v; const char* str; const char* cstr; const char* print; };
    const Case cases[] = {
        {50, " 50", "50", " 50 "},
        {-120, "-120", "-120", "-120 "},
        {0, " 0", "0", " 0 "},
        {-0.0, " 0", "0", " 0 "},
        {0.5, " .5", "0.5", " .5 "},
        {-0.5, "-.5", "-0.5", "-.5 "},
        {-1.5, "-1.5", "-1.5", "-1.5 "},
        {1.57, " 1.57", "1.57", " 1.57 "},
        {0.1 + 0.2, " .3", "0.3", " .3 "},                 // 15 significant digits
        {1.0 / 3, " .333333333333333", "0.333333333333333", " .333333333333333 "},
        {123456789012345, " 123456789012345", "123456789012345", " 123456789012345 "},
        {1e15, " 1E+15", "1E+15", " 1E+15 "},
        {0.0001, " .0001", "0.0001", " .0001 "},
        {0.00001, " 1E-05", "1E-05", " 1E-05 "},
        {2.50, " 2.5", "2.5", " 2.5 "},                     // no trailing zeros
    };
    for (const auto& c : cases) {
        // Labels a failure with the expected Str text, so the failing case can be found.
        SCOPED_TRACE(c.str);
        EXPECT_EQ(vbStr(c.v), QString::fromLatin1(c.str));
        EXPECT_EQ(vbCStr(c.v), QString::fromLatin1(c.cstr));
        EXPECT_EQ(printForm(c.v), QString::fromLatin1(c.print));
    }
}

TEST(VbText, DecimalSeparatorFollowsTheSystemExceptInStr)
{
    // Declared before any change so the separator is restored after every check below.
    SeparatorGuard guard;
    EXPECT_EQ(decimalSeparator(), QStringLiteral("."));
    setDecimalSeparator(QStringLiteral(","));
    EXPECT_EQ(vbCStr(1.57), QStringLiteral("1,57"));
    EXPECT_EQ(printForm(-2.5), QStringLiteral("-2,5 "));
    EXPECT_EQ(vbStr(1.57), QStringLiteral(" 1.57"));      // Str keeps the point
    EXPECT_EQ(toDouble(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(toDouble(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(vbVal(QStringLiteral("1,5")), 1);           // Val knows only the point
}

// Val reads the longest leading number: blanks inside are skipped ("1 2 3" gives 123), "d" works
// as an exponent like "e" ("2d2" gives 200), and an unfinished exponent is dropped ("1e+" gives
// 1). No digits at all gives 0, and so does an overflowing "1e999".
TEST(VbText, Val)
{
    struct Case { const char* in; double out; };
    const Case cases[] = {
        {" 50 ", 50}, {"12abc", 12}, {"1e3", 1000}, {"1E-2", 0.01}, {"-1.5", -1.5},
        {".5", 0.5}, {"+7", 7}, {"1 2 3", 123}, {"\t42", 42}, {"1.2.3", 1.2},
        {"1e", 1}, {"1e+", 1}, {"2d2", 200}, {"abc", 0}, {"", 0}, {"---", 0},
        {"-", 0}, {".", 0}, {"1,5", 1}, {"1e999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(vbVal(QString::fromLatin1(c.in)), c.out);
    }
}

// Unlike Val, the whole text apart from outer blanks must be one number. Trailing letters, an
// inner blank, a comma under the "." separator or an overflow give nullopt, not a partial value.
TEST(VbText, ToDoubleTakesOnlyWholeNumbers)
{
    struct Case { const char* in; std::optional<double> out; };
    const Case cases[] = {
        {"1.5", 1.5}, {"  -3 ", -3.0}, {"1e3", 1000.0}, {".25", 0.25}, {"7.", 7.0},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"1 2", std::nullopt}, {"1,5", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(toDouble(QString::fromLatin1(c.in)), c.out);
    }
}

// Exact halves go to the even neighbour in both signs: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
// NaN, infinity and values beyond int64 give nullopt.
TEST(VbText, RoundingHalfToEvenAndRanges)
{
    struct Case { double v; std::optional<int64_t> r; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {1e300, std::nullopt},
        {std::nan(""), std::nullopt}, {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(vbRound(c.v), c.r);
    }
    // The narrowing conversions round first and range-check after. 255.5 rounds to 256, so it
    // fails, while -0.5 rounds to 0 and passes. Likewise 32767.5 rounds to 32768 and is out of the
    // int16 range.
    EXPECT_EQ(toByte(255.4), std::optional<uint8_t>(255));
    EXPECT_EQ(toByte(-0.5), std::optional<uint8_t>(0));
    EXPECT_EQ(toByte(255.5), std::nullopt);
    EXPECT_EQ(toByte(-1), std::nullopt);
    EXPECT_EQ(toInt16(-32768), std::optional<int16_t>(-32768));
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt16(-32768.6), std::nullopt);
}

// Time is 24-hour with two digits per field. The date puts the day before the month, both
// zero-padded, followed by a four-digit year.
TEST(VbText, ClockTexts)
{
    const QDateTime t(QDate(2026, 12, 8), QTime(7, 5, 3));
    EXPECT_EQ(timeText(t), QStringLiteral("07:05:03"));
    EXPECT_EQ(dateText(t), QStringLiteral("08/12/2026"));
    EXPECT_EQ(timeText(QDateTime(QDate(2026, 1, 1), QTime(23, 59, 59))), QStringLiteral("23:59:59"));
}

// Positions are 1-based and every call returns a string. A start of 0 acts like 1, a start past
// the end gives "", and lengths past the end are clamped. A zero or negative length gives "".
TEST(VbText, StringFunctionsAreTotal)
{
    const QString s = QStringLiteral("08/12/2026");
    struct Case { QString got; const char* want; };
    const Case cases[] = {
        {mid(s, 1, 2), "08"}, {mid(s, 4, 2), "12"}, {mid(s, 7), "2026"}, {mid(s, 7, 99), "2026"},
        {mid(s, 11), ""}, {mid(s, 0, 2), "08"}, {mid(s, 3, 0), ""},
        {left(s, 2), "08"}, {left(s, 0), ""}, {left(s, -1), ""}, {left(s, 50), "08/12/2026"},
        {right(s, 4), "2026"}, {right(s, 0), ""}, {right(s, 50), "08/12/2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want));
}

// The short texts built on the stack are the very texts of the functions
// they stand in for, whatever their length, sign or separator.
TEST(VbText, ShortTextsAreTheTextsTheyStandFor)
{
    SeparatorGuard guard;
    for (const char* sep : {".", ",", "\xd9\xab"}) {   // the last: the Arabic decimal separator
        setDecimalSeparator(QString::fromUtf8(sep));
        // Negative zero, exponent forms and a tiny negative exponent cover the sign and
        // longest-text paths.
        for (double v : {0.0, -0.0, 7.0, -120.0, 0.5, -0.5, 1.0 / 3, 1e15, 0.00001, -2.5e-300, 7650.0}) {
            SCOPED_TRACE(v);
            EXPECT_EQ(ShortText().vbStr(v).toString(), vbStr(v));
            EXPECT_EQ(ShortText().vbCStr(v).toString(), vbCStr(v));
        }
    }
    // The int64 extremes give the most digits, including the minimum, whose magnitude has no
    // positive int64.
    for (int64_t v : {int64_t(0), int64_t(9), int64_t(10), int64_t(-1), int64_t(-10), int64_t(255), std::numeric_limits<int64_t>::min(),
                      std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(ShortText().number(v).toString(), QString::number(v));
        // The expected text keeps the last width characters of "00" plus the number: 9 at width 3
        // gives "009", and 255 at width 2 gives "55".
        for (int width : {0, 2, 3})
            EXPECT_EQ(ShortText().zeroPadded(v, width).toString(), right(QStringLiteral("00") + QString::number(v), width))
                << v << " " << width;
    }
    // Pieces in a row, and longer than the buffer holds on the stack.
    ShortText text;
    // Each call returns the same builder so pieces append in order. The two spaces come from the
    // literal plus the sign space vbStr adds.
    text.text(u"Ph = ").number(5).text(u" ").vbStr(0.5);
    EXPECT_EQ(text.toString(), QStringLiteral("Ph = 5  .5"));
    // Three hundred characters force the builder past its stack buffer. clear() lets the same
    // builder be reused from empty.
    const QString name(300, QLatin1Char('x'));
    text.clear();
    text.text(name).number(31);
    EXPECT_EQ(text.toString(), name + QStringLiteral("31"));

    QString held = QStringLiteral("50");
    // After each call held equals the given view, and an empty view leaves it empty.
    setIfChanged(held, ShortText().number(50).view());
    EXPECT_EQ(held, QStringLiteral("50"));
    setIfChanged(held, ShortText().number(500).view());
    EXPECT_EQ(held, QStringLiteral("500"));
    setIfChanged(held, QStringView());
    EXPECT_TRUE(held.isEmpty());
}
