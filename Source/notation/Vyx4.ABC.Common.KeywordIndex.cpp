#include "notation/Vyx4.ABC.Common.KeywordIndex.h"

#include <algorithm>
#include <numeric>

size_t TABCKeywordIndex::GroupOf(char16_t AFirst)
{
    if (AFirst >= 128)
        return GroupCount - 1;
    // Folding exactly the ASCII letters: two first characters then match without case
    // when and only when they fall in one group.
    const bool letter = char16_t((AFirst | 0x20) - u'a') < 26;
    return letter ? size_t(AFirst | 0x20) : size_t(AFirst);
}

TABCKeywordIndex::TABCKeywordIndex(TABCKeywordTable ATable)
{
    std::vector<int32_t> order(ATable.size());
    std::iota(order.begin(), order.end(), 0);
    // An empty keyword never matches: it is left out.
    std::erase_if(order, [&](int32_t i) { return ATable[size_t(i)].isEmpty(); });
    // Within a group the longer keywords come first: once one matches, every keyword
    // after it is no longer and is passed over by its length alone, without comparing a
    // character (the font usages "AttachText1" to "AttachText4" share a group). Stable:
    // equally long keywords keep their table order, so such matches still go to the one
    // listed first.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const size_t ga = GroupOf(ATable[size_t(a)].at(0).unicode()), gb = GroupOf(ATable[size_t(b)].at(0).unicode());
        if (ga != gb)
            return ga < gb;
        return ATable[size_t(a)].size() > ATable[size_t(b)].size();
    });
    // Group g holds the keywords from FGroupStart[g] to FGroupStart[g + 1].
    size_t k = 0;
    for (size_t g = 0; g <= GroupCount; ++g) {
        while (k < order.size() && GroupOf(ATable[size_t(order[k])].at(0).unicode()) < g)
            ++k;
        FGroupStart[g] = int32_t(k);
    }
    for (int32_t i : order) {
        FKeywords.push_back(ATable[size_t(i)]);
        FTableIndex.push_back(i);
    }
}

namespace {

// Two characters alike without case: equal, or the same ASCII letter (setting bit 5 maps
// exactly "A".."Z" and "a".."z" onto "a".."z").
inline bool KeywordCharSameNoCase(char16_t A, char16_t B)
{
    return A == B || (char16_t((A | 0x20) - u'a') < 26 && (A | 0x20) == (B | 0x20));
}

} // namespace

bool TABCKeywordIndex::MatchLongest(const QString &AText, const TQvRange &ARange, bool bNeedSeparator,
                                    int32_t &AEnd, int32_t &AIndex) const
{
    AEnd = -1;
    AIndex = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int64_t s = ARange.StartIndex;
    const int64_t textSize = AText.size();
    const size_t g = GroupOf(text[s]);
    // The group is longest first, equally long ones in table order: the first keyword
    // that matches is the one the longest match over the whole table gives. As there, the
    // comparison runs on the text, not cut at the range end.
    for (int32_t k = FGroupStart[g]; k < FGroupStart[g + 1]; ++k) {
        const QStringView keyword = FKeywords[size_t(k)];
        const qsizetype n = keyword.size();
        if (s + n > textSize)
            continue;
        const char16_t *const chars = keyword.utf16();
        qsizetype j = 0;
        while (j < n && KeywordCharSameNoCase(text[s + j], chars[j]))
            ++j;
        if (j < n)
            continue;
        if (bNeedSeparator) {
            const int64_t last = s + n - 1;
            if (last != ARange.EndIndex64() && !ABC_IsSeparatorChar(last + 1 < textSize ? text[last + 1] : char16_t(0)))
                continue;
        }
        AEnd = ARange.StartIndex + int32_t(n) - 1;
        AIndex = FTableIndex[size_t(k)];
        return true;
    }
    return false;
}
