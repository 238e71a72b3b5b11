/*
 * Pins down the arithmetic of integer ranges held as a start and a length, where the end index is
 * inclusive and an empty range therefore ends one before its start. The tests go from building and
 * resizing through membership and set operations to the 32-bit limits, then check a plain array
 * search. Expected values are written as R(start, length), and each test builds its own ranges, so
 * their order does not matter.
 */
#include "core/MyUtils.Range.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using kvtest::R;

TEST(Range, ConstructorsAndStates)
{
    // Both ends are inclusive: 4 - 5 + 1 gives length 0, an empty range rather than an invalid
    // one.
    EXPECT_EQ(TQvRange::Create2(5, 4), R(5, 0));
    EXPECT_EQ(TQvRange::Create2(5, 5), R(5, 1));

    const TQvRange inv = TQvRange::Invalid();
    EXPECT_EQ(inv.GetEndIndex(), -2);
    EXPECT_FALSE(inv.IsValid());
    // Invalid is a third state, neither empty nor non-empty, so a caller has to ask for it
    // separately.
    EXPECT_FALSE(inv.IsEmpty());
    EXPECT_FALSE(inv.IsNonEmpty());
    EXPECT_TRUE(inv.IsInvalidOrEmpty());
    EXPECT_FALSE(inv.Include(-1));
    EXPECT_FALSE(inv.Include(0));

    TQvRange any;
    any.Initialize2_Any(7, 3);
    EXPECT_EQ(any, R(3, 5));
    any.Initialize2_Any(4, 4);
    EXPECT_EQ(any, R(4, 1));

    TQvRange r = R(10, 5);
    // The first amount moves the start and the second the end: 10..14 becomes 9..16, length 8.
    r.Inflate(-1, 2);
    EXPECT_EQ(r, R(9, 8));
    r.SetEndIndex(20);
    EXPECT_EQ(r, R(9, 12));
}

TEST(Range, Include)
{
    EXPECT_FALSE(R(3, 0).Include(3));
    EXPECT_TRUE(R(3, 1).Include(3));
    EXPECT_FALSE(R(3, 2).Include(5));
    EXPECT_TRUE(R(3, 2).Include(R(4, 0))); // the empty range's end is 3
}

TEST(Range, SetOperations)
{
    EXPECT_EQ(TQvRange::Intersect(R(0, 5), R(5, 5)), R(5, 0));
    // The later start and the earlier end are taken even across a gap: 10 and 4 give length 4 - 10
    // + 1 = -5.
    EXPECT_EQ(TQvRange::Intersect(R(0, 5), R(10, 5)), R(10, -5));
    EXPECT_FALSE(R(0, 5).IntersectsWith(R(5, 5)));
    EXPECT_FALSE(R(0, 5).IntersectsWith(R(10, 5)));
    EXPECT_TRUE(R(0, 5).IntersectsWith(R(4, 5)));

    EXPECT_EQ(TQvRange::Merge(R(0, 2), R(10, 2)), R(0, 12));
    // R(-1, 0) adds nothing; counting its end of -2 would have given length 6.
    EXPECT_EQ(TQvRange::Merge(R(-1, 0), R(-7, 3)), R(-7, 3));

    TQvRange m = R(2, 3);
    m.MyMerge(TQvRange::Invalid());
    EXPECT_EQ(m, R(2, 3));
    TQvRange m2 = TQvRange::Invalid();
    m2.MyMerge(R(2, 3));
    EXPECT_EQ(m2, R(2, 3));

    TQvRange l, rr;
    EXPECT_TRUE(TQvRange::Exclude(R(0, 10), R(3, 2), l, rr));
    EXPECT_EQ(l, R(0, 3));
    EXPECT_EQ(rr, R(5, 5));
    // Removing everything still succeeds and leaves an empty piece at each edge.
    EXPECT_TRUE(TQvRange::Exclude(R(0, 10), R(0, 10), l, rr));
    EXPECT_EQ(l, R(0, 0));
    EXPECT_EQ(rr, R(10, 0));
    EXPECT_FALSE(TQvRange::Exclude(R(0, 10), R(20, 2), l, rr));
    EXPECT_EQ(l, R(0, 10));
    EXPECT_FALSE(rr.IsValid());

    EXPECT_TRUE(TQvRange::IsRealIntersect(R(5, 10), R(0, 8)));
    // Overlap alone is not enough: 5..6 lies wholly inside 0..9, and 5..9 shares just index 5 with
    // 0..5.
    EXPECT_FALSE(TQvRange::IsRealIntersect(R(5, 2), R(0, 10)));
    EXPECT_FALSE(TQvRange::IsRealIntersect(R(5, 5), R(0, 6)));
}

TEST(Range, ExtremeValuesSaturateInsteadOfOverflowing)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const TQvRange big = R(kMax, kMax);
    EXPECT_EQ(big.GetEndIndex(), kMax);
    EXPECT_TRUE(big.Include(kMax));
    // The true count, 2^32, does not fit, so the length stops at kMax.
    EXPECT_EQ(TQvRange::Create2(std::numeric_limits<int32_t>::min(), kMax).Length, kMax);
    TQvRange r = R(kMax - 1, 5);
    r.Inflate(10, 10);
    EXPECT_EQ(r.StartIndex, kMax);
}

TEST(Range, IntegerArrayIndexOf)
{
    EXPECT_EQ(IntegerArray_IndexOf({}, 1), -1);
    EXPECT_EQ(IntegerArray_IndexOf({4, 7, 7}, 7), 1);
    EXPECT_EQ(IntegerArray_IndexOf({4, 7, 7}, 5), -1);
}

} // namespace
