/*
 * Checks comparisons with a tolerance, steps on a grid, rounding, and the conversion between
 * numbers and text. The grid and comparison helpers take the tolerance as their first argument.
 * Rounding to an integer and rounding for text treat ties differently, so the two must not be
 * swapped.
 */
#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(Math, TolerantComparisons)
{
    EXPECT_TRUE(Math_SameValue(0.01f, 1.0f, 1.005f));
    EXPECT_FALSE(Math_SameValue(0.01f, 1.0f, 1.02f));
    // Within the tolerance two values count as equal, so 1.0 is not less than 1.1 at 0.2, and 1.1
    // passes as less or equal to 1.0.
    EXPECT_FALSE(Math_LessThan(0.2f, 1.0f, 1.1f));
    EXPECT_TRUE(Math_LessOrEqual(0.2f, 1.1f, 1.0f));
    EXPECT_TRUE(Math_GreaterThan(0.01f, 2.0f, 1.0f));
    EXPECT_TRUE(Math_GreaterOrEqual(0.01f, 1.0f, 1.005f));
    // The sign runs opposite to the usual compare functions: 1 means that the first value is the
    // smaller one.
    EXPECT_EQ(Math_CompareValue(0.01f, 1, 2), 1);
    EXPECT_EQ(Math_CompareValue(0.01f, 2, 1), -1);
    EXPECT_EQ(Math_CompareValue(0.01f, 2, 2.001f), 0);
    EXPECT_TRUE(Math_IsInteger(0.01f, 2.995f));
    EXPECT_FALSE(Math_IsInteger(0.01f, 2.5f));
    EXPECT_TRUE(Math_IsPositiveOrZero(0.01f, -0.005f));
    EXPECT_TRUE(Math_IsNegativeOrZero(0.01f, 0.005f));
}

TEST(Math, Grid)
{
    // The arguments are tolerance, step and value. From a value close to a grid line, next and
    // previous move by a whole step and keep the offset, so 2.95 gives 3.95; from 2.5 they go to
    // the neighbouring line.
    struct Case { const char *what; float got; float want; };
    const Case cases[] = {
        {"remainder 1.25/0.5", Math_GridRemainder(0.01f, 0.5f, 1.25f), 0.25f},
        {"remainder 1.0/0.5", Math_GridRemainder(0.01f, 0.5f, 1.0f), 0.0f},
        {"remainder -1.25/0.5", Math_GridRemainder(0.01f, 0.5f, -1.25f), -0.25f},
        {"next 2.95", Math_NextGridValue(0.01f, 1, 2.95f), 3.95f},
        {"next 2.5", Math_NextGridValue(0.01f, 1, 2.5f), 3.0f},
        {"next 3", Math_NextGridValue(0.01f, 1, 3.0f), 4.0f},
        {"prev 3.05", Math_PrevGridValue(0.01f, 1, 3.05f), 2.05f},
        {"prev 3.5", Math_PrevGridValue(0.01f, 1, 3.5f), 3.0f},
        {"prev 3", Math_PrevGridValue(0.01f, 1, 3.0f), 2.0f},
        {"round 2.5", Math_RoundToGrid(0.01f, 1, 2.5f), 2.0f},
        {"round 2.6", Math_RoundToGrid(0.01f, 1, 2.6f), 3.0f},
        {"round -2.6", Math_RoundToGrid(0.01f, 1, -2.6f), -2.0f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-5f) << c.what;
}

TEST(NumberText, DelphiRoundIsHalfToEven)
{
    EXPECT_EQ(DelphiRound(0.5), 0);
    EXPECT_EQ(DelphiRound(1.5), 2);
    EXPECT_EQ(DelphiRound(2.5), 2);
    EXPECT_EQ(DelphiRound(-2.5), -2);
    EXPECT_EQ(DelphiRound(2.51), 3);
    // Too large a value stops at the limit of the 64-bit range.
    EXPECT_EQ(DelphiRound(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(DelphiTrunc(-2.9), -2);
}

TEST(NumberText, FormatFixedWithFullStopWhateverTheLocale)
{
    // German writes a decimal comma, so a formatter that followed the locale would fail here.
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case { double v; int n; const char *want; };
    // Ties go away from zero, so 2.5 gives 3 where DelphiRound gives 2. A negative value that
    // rounds to zero loses its sign.
    const Case cases[] = {
        {0.125, 2, "0.13"},  {-0.125, 2, "-0.13"}, {2.675, 2, "2.67"}, // 2.675 is just below the tie
        {1.0, 2, "1.00"},    {0.0, 0, "0"},        {9.995, 2, "9.99"}, {9.9951, 2, "10.00"},
        {-0.001, 2, "0.00"}, {2.4f, 2, "2.40"},    {3.0, 3, "3.000"},  {1234567.5, 0, "1234568"},
        {0.5, 0, "1"},       {1.5, 0, "2"},        {2.5, 0, "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFixed(c.v, c.n), QString::fromLatin1(c.want)) << c.v << " %." << c.n << "f";
    // The default locale belongs to the whole process; without this, later tests would run with
    // the German one.
    QLocale::setDefault(QLocale::c());
}

TEST(NumberText, TryReadFloat)
{
    double d = 7;
    EXPECT_TRUE(TryReadFloat(u" 2.40 ", d));
    EXPECT_DOUBLE_EQ(d, 2.4);
    EXPECT_TRUE(TryReadFloat(u"+3", d));
    EXPECT_DOUBLE_EQ(d, 3);
    EXPECT_TRUE(TryReadFloat(u"-0.5e1", d));
    EXPECT_DOUBLE_EQ(d, -5);
    for (const char16_t *bad : {u"", u"2,4", u"abc", u"1.2.3", u"--1", u"+-1", u"1e999", u"nan"}) {
        // Set again for each text, to show that a failed read leaves the caller's value alone.
        d = 7;
        EXPECT_FALSE(TryReadFloat(bad, d)) << QString::fromUtf16(bad).toStdString();
        EXPECT_EQ(d, 7);
    }
}

} // namespace
