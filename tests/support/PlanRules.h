// The rules every plan of an edit keeps, checked from outside, for the planners' tests
// and their fuzz target alike: a refused plan holds no items; every item is valid and
// lies in the text; no two items overlap (insertions at one place, or at the edge of a
// replaced range, excepted); planning moves neither the selection nor the highlight.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace kvtest {

// What a rule of the items broke, one line each; empty when they keep them all.
inline QStringList PlanRangeErrors(const QString &AText, const TVyx4ABCTextReplaceItems &AItems)
{
    QStringList errors;
    const int64_t size = AText.size();
    for (size_t i = 0; i < AItems.size(); ++i) {
        const TQvRange &r = AItems[i].TextRange;
        if (AItems[i].IsInvalid())
            errors << QStringLiteral("item %1 is invalid").arg(i);
        else if (r.StartIndex < 0 || r.Length < 0 || int64_t(r.StartIndex) + r.Length > size)
            errors << QStringLiteral("item %1 [%2, %3] lies outside the text of %4")
                          .arg(i)
                          .arg(r.StartIndex)
                          .arg(r.Length)
                          .arg(size);
    }
    for (size_t i = 0; i < AItems.size(); ++i)
        for (size_t j = i + 1; j < AItems.size(); ++j) {
            const TQvRange &a = AItems[i].TextRange, &b = AItems[j].TextRange;
            const int64_t aEnd = int64_t(a.StartIndex) + a.Length, bEnd = int64_t(b.StartIndex) + b.Length;
            bool overlap = false;
            if (a.Length > 0 && b.Length > 0)
                overlap = a.StartIndex < bEnd && b.StartIndex < aEnd;
            else if (a.Length == 0 && b.Length > 0) // an insertion strictly inside a replaced range
                overlap = a.StartIndex > b.StartIndex && a.StartIndex < bEnd;
            else if (b.Length == 0 && a.Length > 0)
                overlap = b.StartIndex > a.StartIndex && b.StartIndex < aEnd;
            if (overlap)
                errors << QStringLiteral("items %1 and %2 overlap").arg(i).arg(j);
        }
    return errors;
}

// The same for a planner's whole answer: a refused plan (AOk false) must hold no items.
inline QStringList PlanRuleErrors(const QString &AText, bool AOk, const TVyx4ABCTextReplaceItems &AItems)
{
    if (!AOk)
        return AItems.empty() ? QStringList() : QStringList{QStringLiteral("a refused plan left items")};
    return PlanRangeErrors(AText, AItems);
}

// Equal selections and highlights, field by field.
inline bool PlanSameSelection(const TrecVyx4Selection &A, const TrecVyx4Selection &B)
{
    return A.CaretPos_Start.EqualWith(B.CaretPos_Start) && A.CaretPos_End.EqualWith(B.CaretPos_End);
}

inline bool PlanSameHighlight(const TrecVyx4Highlight &A, const TrecVyx4Highlight &B)
{
    return A.BasicIndex == B.BasicIndex && A.AttachIndex == B.AttachIndex && A.PageSymbolIndex == B.PageSymbolIndex;
}

} // namespace kvtest
