/*
 * Converts floating-point values to integers and decimal text, and text back to numbers. The
 * integer conversions clamp before they cast, and the text conversion rounds by hand on a long
 * digit string. The readers store a result only after every check has passed, the float one by way
 * of the double one.
 */
#include "core/KvNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

int64_t DelphiRound(double X)
{
    if (std::isnan(X))
        return 0;
    const double r = std::nearbyint(X);
    // As a double this literal is 2^63, the first value the cast could not hold.
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

int64_t DelphiTrunc(double X)
{
    if (std::isnan(X))
        return 0;
    const double r = std::trunc(X);
    if (r >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(r);
}

QString FormatFixed(double Value, int Decimals)
{
    if (Decimals < 0)
        Decimals = 0;
    if (Decimals > 18)
        Decimals = 18;
    if (!std::isfinite(Value))
        return std::isnan(Value) ? QStringLiteral("NAN") : (Value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));

    const bool negative = std::signbit(Value);
    const double a = std::fabs(Value);
    // Enough extra digits that the decimal expansion decides the tie: a double that is
    // not an exact tie differs from one by far more than 10^-(Decimals+25).
    char buf[400];
    // The largest double has 309 integer digits; with the point, 43 decimals and the terminator
    // that is 354 bytes.
    std::snprintf(buf, sizeof buf, "%.*f", Decimals + 25, a);
    std::string s(buf);
    const size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = s.substr(dot + 1);
    std::string kept = intPart + frac.substr(0, size_t(Decimals));
    // 0.125 to two places keeps "012" and sees '5', giving "0.13"; 1.005 is stored slightly below
    // the tie, sees '4' and gives "1.00".
    const bool roundUp = frac[size_t(Decimals)] >= '5';
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0) {
            if (kept[size_t(i)] == '9') {
                kept[size_t(i)] = '0';
                --i;
            } else {
                ++kept[size_t(i)];
                break;
            }
        }
        // The carry ran off the front: 9.99 to one place turns "99" into "00", then "100", read as
        // "10.0".
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    std::string out = kept.substr(0, kept.size() - size_t(Decimals));
    if (Decimals > 0)
        out += '.' + kept.substr(kept.size() - size_t(Decimals));
    const bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool TryReadFloat(QStringView Text, double &Value)
{
    Text = Text.trimmed();
    if (Text.isEmpty() || Text.size() > 400)
        return false;
    std::string s;
    s.reserve(size_t(Text.size()));
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        // Keeps out the "inf" and "nan" that from_chars would accept, and makes the narrowing to
        // char lossless.
        if (!((u >= '0' && u <= '9') || u == '.' || u == '+' || u == '-' || u == 'e' || u == 'E'))
            return false;
        s.push_back(char(u));
    }
    size_t start = 0;
    if (s[0] == '+') {
        start = 1; // from_chars does not take a plus sign
        // Without this, "+-5" would be read as -5.
        if (start < s.size() && (s[start] == '+' || s[start] == '-'))
            return false;
    }
    double v = 0;
    const char *b = s.data() + start;
    const char *e = s.data() + s.size();
    auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
    // Stopping early is a failure too: "1.5e" parses as 1.5 and leaves the "e".
    if (ec != std::errc() || p != e || !std::isfinite(v))
        return false;
    Value = v;
    return true;
}

bool TryReadFloat(QStringView Text, float &Value)
{
    double d = 0;
    if (!TryReadFloat(Text, d))
        return false;
    // Checked before narrowing, since converting a double outside float's range is undefined.
    if (std::fabs(d) > double(std::numeric_limits<float>::max()))
        return false;
    Value = float(d);
    return true;
}

QString DataToText_Boolean(bool AValue) { return AValue ? QStringLiteral("True") : QStringLiteral("False"); }
