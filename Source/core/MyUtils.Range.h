// TQvRange: the index range with which the whole program addresses a stretch of
// anything numbered from 0 (text characters, symbols, lines, pages).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

// Arithmetic on ranges is done in 64 bits and saturated back into 32, so that extreme
// values coming from bad input can never overflow.
namespace kvrange_detail {
constexpr int32_t Saturate(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}
} // namespace kvrange_detail

struct TQvRange
{
    int32_t StartIndex = -1;
    int32_t Length = 0;

    static constexpr TQvRange Create(int32_t AStartIndex, int32_t ALength) { return TQvRange{AStartIndex, ALength}; }
    static constexpr TQvRange Create2(int32_t AStartIndex, int32_t AEndIndex)
    {
        return TQvRange{AStartIndex, kvrange_detail::Saturate(int64_t(AEndIndex) - AStartIndex + 1)};
    }
    static constexpr TQvRange Invalid() { return TQvRange{-1, 0}; }

    constexpr void Initialize(int32_t AStartIndex, int32_t ALength)
    {
        StartIndex = AStartIndex;
        Length = ALength;
    }
    constexpr void Initialize2(int32_t AStartIndex, int32_t AEndIndex) { *this = Create2(AStartIndex, AEndIndex); }
    constexpr void Initialize2_Any(int32_t AIndex1, int32_t AIndex2)
    {
        if (AIndex1 <= AIndex2)
            Initialize2(AIndex1, AIndex2);
        else
            Initialize2(AIndex2, AIndex1);
    }
    constexpr void SetToInvalid()
    {
        StartIndex = -1;
        Length = 0;
    }
    constexpr void SetToDefault() { SetToInvalid(); }

    constexpr int64_t EndIndex64() const { return int64_t(StartIndex) + Length - 1; }
    constexpr int32_t GetEndIndex() const { return kvrange_detail::Saturate(EndIndex64()); }
    constexpr int32_t EndIndex() const { return GetEndIndex(); }
    constexpr void SetEndIndex(int32_t AEndIndex) { Length = kvrange_detail::Saturate(int64_t(AEndIndex) - StartIndex + 1); }

    constexpr void Inflate(int32_t Offset_StartIndex, int32_t Offset_EndIndex)
    {
        StartIndex = kvrange_detail::Saturate(int64_t(StartIndex) + Offset_StartIndex);
        Length = kvrange_detail::Saturate(int64_t(Length) + Offset_EndIndex - Offset_StartIndex);
    }

    constexpr bool IsValid() const { return StartIndex >= 0 && Length >= 0; }
    constexpr bool IsEmpty() const { return StartIndex >= 0 && Length == 0; }
    constexpr bool IsNonEmpty() const { return StartIndex >= 0 && Length > 0; }
    constexpr bool IsInvalidOrEmpty() const { return StartIndex < 0 || Length <= 0; }

    constexpr bool Include(int32_t AIndex) const
    {
        return StartIndex <= AIndex && int64_t(AIndex) < int64_t(StartIndex) + Length;
    }
    constexpr bool Include(const TQvRange &ARange) const
    {
        return Include(ARange.StartIndex) && Include(ARange.GetEndIndex());
    }
    constexpr bool IntersectsWith(const TQvRange &R) const { return Intersect(*this, R).IsNonEmpty(); }

    friend constexpr bool operator==(const TQvRange &a, const TQvRange &b)
    {
        return a.StartIndex == b.StartIndex && a.Length == b.Length;
    }

    // Overlap of two non-empty ranges; touching ranges give length 0, disjoint ones a
    // negative length. Callers test the result only with IsNonEmpty/IsInvalidOrEmpty.
    static constexpr TQvRange Intersect(const TQvRange &R1, const TQvRange &R2)
    {
        if (!R1.IsNonEmpty() || !R2.IsNonEmpty())
            return Invalid();
        const int32_t start = R1.StartIndex > R2.StartIndex ? R1.StartIndex : R2.StartIndex;
        const int32_t e1 = R1.GetEndIndex(), e2 = R2.GetEndIndex();
        return Create2(start, e1 < e2 ? e1 : e2);
    }

    // The hull of two ranges (covers the gap between disjoint ones).
    static constexpr TQvRange Merge(const TQvRange &R1, const TQvRange &R2)
    {
        if (R1.IsInvalidOrEmpty())
            return R2;
        if (R2.IsInvalidOrEmpty())
            return R1;
        return Hull(R1, R2);
    }

    constexpr void MyMerge(const TQvRange &R)
    {
        if (R.IsInvalidOrEmpty())
            return;
        if (IsInvalidOrEmpty())
            *this = R;
        else
            *this = Hull(*this, R);
    }

    // Subtracts R2 from R1; true when they overlap (either part may then be empty).
    static constexpr bool Exclude(const TQvRange &R1, const TQvRange &R2, TQvRange &R_Left, TQvRange &R_Right)
    {
        R_Left = Invalid();
        R_Right = Invalid();
        if (!R1.IsNonEmpty() || !R2.IsNonEmpty())
            return false;
        const TQvRange I = Intersect(R1, R2);
        if (I.IsInvalidOrEmpty()) {
            R_Left = R1;
            return false;
        }
        R_Left = Create2(R1.StartIndex, I.StartIndex - 1);
        R_Right = Create2(kvrange_detail::Saturate(int64_t(I.GetEndIndex()) + 1), R1.GetEndIndex());
        return true;
    }

    // True when the two ranges cross: one starts strictly inside the other and ends
    // strictly outside it.
    static constexpr bool IsRealIntersect(const TQvRange &R1, const TQvRange &R2)
    {
        if (R1.IsInvalidOrEmpty() || R2.IsInvalidOrEmpty())
            return false;
        const int64_t s1 = R1.StartIndex, e1 = R1.EndIndex64(), s2 = R2.StartIndex, e2 = R2.EndIndex64();
        return (s2 < s1 && s1 < e2 && e1 > e2) || (s2 < e1 && e1 < e2 && s1 < s2);
    }

private:
    static constexpr TQvRange Hull(const TQvRange &R1, const TQvRange &R2)
    {
        const int32_t s = R1.StartIndex < R2.StartIndex ? R1.StartIndex : R2.StartIndex;
        const int32_t e1 = R1.GetEndIndex(), e2 = R2.GetEndIndex();
        return Create2(s, e1 > e2 ? e1 : e2);
    }
};

// Index of the first element equal to AValue, -1 when absent.
int32_t IntegerArray_IndexOf(const std::vector<int32_t> &AArray, int32_t AValue);
