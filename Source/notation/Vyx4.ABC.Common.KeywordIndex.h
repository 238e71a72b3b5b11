// A constant keyword table read without case, grouped by the keywords' first character,
// for the readers that match a long table on every item of a score (the font usages of
// attached texts, the names of the often-used marks): the longest-keyword match then
// tries only the few keywords that can match instead of the whole table.
#pragma once

#include "notation/Vyx4.ABC.Common.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

class TABCKeywordIndex
{
public:
    // ATable must outlive the index (the tables are constant arrays).
    explicit TABCKeywordIndex(TABCKeywordTable ATable);

    // Exactly what ABC_MatchLongestKeyword(AText, ARange, ATable, bNeedSeparator, true, ...)
    // gives: the longest keyword that matches without case, equally long ones in table
    // order; AIndex is the keyword's index in ATable.
    bool MatchLongest(const QString &AText, const TQvRange &ARange, bool bNeedSeparator, int32_t &AEnd,
                      int32_t &AIndex) const;

private:
    // The keywords by first character (ASCII letters folded to lower case, every other
    // character below 128 by itself, the rest together), each group longest first and
    // equally long ones in table order.
    static constexpr size_t GroupCount = 129;
    static size_t GroupOf(char16_t AFirst);

    std::vector<QStringView> FKeywords;
    std::vector<int32_t> FTableIndex;         // of each grouped keyword
    std::array<int32_t, GroupCount + 1> FGroupStart{};
};
