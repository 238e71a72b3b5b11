#include "controls/Vyx4.ABC.RichEdit.Control.h"

#include "controls/MyUtils.RichEdit.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>

namespace {

bool ABCRichEditControl_Apply(QPlainTextEdit *ARichEdit, const TrecVyx4ABCTextReplaceItem &AItem)
{
    const int64_t n = std::max(0, ARichEdit->document()->characterCount() - 1);
    const int64_t start = AItem.TextRange.StartIndex;
    if (start > n)
        return false;
    const int64_t len = std::min<int64_t>(AItem.TextRange.Length, n - start);
    RichEdit_ReplaceRangeText(ARichEdit, TQvRange::Create(int32_t(start), int32_t(len)),
                              ABC_TextReplace_NormalizeNewText(AItem.NewText));
    return true;
}

} // namespace

bool ABC_RichEdit_ReplaceTextItem(QPlainTextEdit *ARichEdit, const TrecVyx4ABCTextReplaceItem &AItem)
{
    if (!ARichEdit || AItem.IsInvalid())
        return false;
    return ABCRichEditControl_Apply(ARichEdit, AItem);
}

bool ABC_RichEdit_ReplaceText(QPlainTextEdit *ARichEdit, const TVyx4ABCTextReplaceItems &AItems)
{
    if (!ARichEdit || AItems.empty())
        return false;
    bool any = false;
    for (const TrecVyx4ABCTextReplaceItem &item : ABC_TextReplaceItems_SortForApply(AItems))
        any = ABCRichEditControl_Apply(ARichEdit, item) || any;
    return any;
}
