#include "platform/VbText.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plat {
namespace {

QString& separatorSetting()
{
    static QString sep = QStringLiteral(".");
    return sep;
}

// Up to 15 significant digits, trailing zeros dropped, exponent form for very
// large or small values ("1E+15", "1E-05"), "." as the point; into `buf`,
// its length returned.
int generalDigits(double v, char (&buf)[64])
{
    if (v == 0) {   // also folds -0
        buf[0] = '0';
        buf[1] = 0;
        return 1;
    }
    // snprintf returns the length it would have written, or a negative value on error; the clamp
    // keeps the result within 0..63 and inside the buffer. For example, 0.5 gives "0.5" (3) and
    // 1e15 gives "1E+15" (5).
    return std::max(0, std::min(int(sizeof buf) - 1, std::snprintf(buf, sizeof buf, "%.15G", v)));
}

QString withSeparator(QString text)
{
    const QString sep = decimalSeparator();
    if (sep != QLatin1String("."))
        text.replace(QLatin1Char('.'), sep);
    return text;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString decimalSeparator() { return separatorSetting(); }

void setDecimalSeparator(const QString& sep)
{
    // An empty separator falls back to ".", so the replacements elsewhere never get an empty
    // search or replacement text.
    separatorSetting() = sep.isEmpty() ? QStringLiteral(".") : sep;
}

QString systemDecimalSeparator() { return QLocale::system().decimalPoint(); }

ShortText& ShortText::text(QStringView s)
{
    buf_.append(s.utf16(), s.size());
    return *this;
}

// Written digit by digit: a status frame shows a dozen numbers, and the C
// library's formatting costs more than the rest of their way to a label.
ShortText& ShortText::number(int64_t v)
{
    char16_t digits[24];
    int n = 0;
    // Counted on the negative side, which holds every int64_t.
    int64_t rest = v < 0 ? v : -v;
    do {
        digits[n++] = char16_t(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (v < 0) buf_.append(u'-');
    while (n > 0) buf_.append(digits[--n]);
    return *this;
}

// Str: the digits without the zero before the point, a blank for a sign.
ShortText& ShortText::vbStr(double v)
{
    char digits[64];
    const int n = generalDigits(v, digits);
    const bool negative = digits[0] == '-';
    const int first = negative ? 1 : 0;
    buf_.append(negative ? u'-' : u' ');
    // "0.5" and "-0.5" lose their zero: " .5", "-.5".
    const int from = n > first + 1 && digits[first] == '0' && digits[first + 1] == '.' ? first + 1 : first;
    for (int i = from; i < n; ++i) buf_.append(char16_t(digits[i]));
    return *this;
}

ShortText& ShortText::vbCStr(double v)
{
    char digits[64];
    const int n = generalDigits(v, digits);
    const QString sep = decimalSeparator();
    for (int i = 0; i < n; ++i) {
        // The separator may be longer than one character, so it is appended as text.
        if (digits[i] == '.')
            text(sep);
        else
            buf_.append(char16_t(digits[i]));
    }
    return *this;
}

ShortText& ShortText::zeroPadded(int64_t v, int width)
{
    ShortText whole;
    // The "00" prefix supplies at most two leading zeros. With v = 7 and width 2, "007" becomes
    // "07". With v = -5 and width 2, "00-5" becomes "-5". A width of 0 or less appends nothing.
    whole.text(u"00").number(v);
    const QStringView all = whole.view();
    return text(all.right(std::max(0, width)));
}

void setIfChanged(QString& to, QStringView text)
{
    if (to != text) to = text.toString();
}

QString vbStr(double v) { return ShortText().vbStr(v).toString(); }

QString vbCStr(double v) { return ShortText().vbCStr(v).toString(); }

// vbStr always writes ".", so the print form swaps in the separator afterwards.
QString printForm(double v) { return withSeparator(vbStr(v)) + QLatin1Char(' '); }

double vbVal(const QString& s)
{
    // Blanks are removed everywhere, not only at the ends, so "1 2" reads as 12.
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c);

    qsizetype i = 0;
    const qsizetype n = t.size();
    QString num;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        num.append(t[i++]);
    bool anyDigit = false;
    while (i < n && isDigit(t[i])) { num.append(t[i++]); anyDigit = true; }
    if (i < n && t[i] == QLatin1Char('.')) {
        num.append(t[i++]);
        while (i < n && isDigit(t[i])) { num.append(t[i++]); anyDigit = true; }
    }
    // A lone sign or "." with no digit yields 0.
    if (!anyDigit)
        return 0;
    // The exponent is kept only when at least one digit follows it, so "2E+" reads as 2. "1.5D2x"
    // becomes "1.5e2", which is 150.
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            exp.append(t[j++]);
        if (j < n && isDigit(t[j])) {
            while (j < n && isDigit(t[j]))
                exp.append(t[j++]);
            num.append(exp);
        }
    }
    bool ok = false;
    const double v = num.toDouble(&ok);   // C locale whatever the system says
    return ok && std::isfinite(v) ? v : 0;
}

std::optional<int64_t> vbRound(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    double r = std::floor(v);
    const double frac = v - r;
    // Ties round to even. 2.5 stays 2 and 3.5 becomes 4. For -2.5 the floor is -3 and fmod(-3, 2)
    // = -1, so the result is -2.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0))
        r += 1;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<int64_t>(r);
}

std::optional<uint8_t> toByte(double v)
{
    const auto r = vbRound(v);
    // The range is checked after rounding. 255.5 rounds to 256 and is rejected, while 254.5 rounds
    // to 254 and is kept.
    if (!r || *r < 0 || *r > 255)
        return std::nullopt;
    return static_cast<uint8_t>(*r);
}

std::optional<int16_t> toInt16(double v)
{
    const auto r = vbRound(v);
    if (!r || *r < -32768 || *r > 32767)
        return std::nullopt;
    return static_cast<int16_t>(*r);
}

std::optional<double> toDouble(const QString& s)
{
    QString t = s.trimmed();
    const QString sep = decimalSeparator();
    if (sep != QLatin1String("."))
        t.replace(sep, QStringLiteral("."));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    // The pattern accepts d and D as exponent markers; they are turned into 'e' before the
    // conversion.
    t.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString dateText(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy")); }

QString left(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }

QString right(const QString& s, int n) { return n <= 0 ? QString() : s.right(n); }

QString mid(const QString& s, int start1Based, int len)
{
    // A start below 1 counts as 1, and a negative len means up to the end. For example,
    // mid("abcdef", 3, 2) gives "cd".
    const qsizetype start = start1Based < 1 ? 0 : start1Based - 1;
    if (start >= s.size())
        return QString();
    return len < 0 ? s.mid(start) : s.mid(start, len);
}

} // namespace plat
