// The reference the document's applier is held to, in the tests and the benchmarks' checks:
// the items applied one at a time in the order of ABC_TextReplaceItems_SortForApply
// (highest start first), each replacing its range of the text as it stands by then,
// clamped to that text, an item starting beyond its end skipped; ANormalize makes each new
// text into the text's form. Slow on purpose (the whole text moves for every item), and
// kept here, where nothing but the tests and benchmarks runs it.
#pragma once

#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <algorithm>
#include <cstdint>

namespace kvtest {

inline QString ApplyOneByOne(QString AText, const TVyx4ABCTextReplaceItems &AItems,
                             QString (*ANormalize)(const QString &) = &ABC_TextReplace_NormalizeNewText)
{
    for (const TrecVyx4ABCTextReplaceItem &item : ABC_TextReplaceItems_SortForApply(AItems)) {
        const int64_t n = AText.size();
        const int64_t start = item.TextRange.StartIndex;
        if (start > n)
            continue;
        const int64_t len = std::max<int64_t>(0, std::min<int64_t>(item.TextRange.Length, n - start));
        AText.replace(qsizetype(start), qsizetype(len), ANormalize(item.NewText));
    }
    return AText;
}

} // namespace kvtest
