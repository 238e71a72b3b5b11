#include "controls/Vyx4.ABC.RichEdit.Control.h"

#include "controls/MyUtils.RichEdit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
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
    // A note typed at the start of a long score re-anchors every later attachment: one
    // list can hold thousands of items. They go in through a cursor of their own inside
    // one edit block, so the document reports, lays out and colours the change once, and
    // the control's cursor (whose every move lays out its block to scroll it into view)
    // moves once, to where the last item applied leaves it.
    QTextDocument *doc = ARichEdit->document();
    QTextCursor c(doc);
    bool any = false;
    c.beginEditBlock();
    for (const TrecVyx4ABCTextReplaceItem &item : ABC_TextReplaceItems_SortForApply(AItems)) {
        const int64_t n = std::max(0, doc->characterCount() - 1);
        const int64_t start = item.TextRange.StartIndex;
        if (start > n)
            continue;
        // Clamped as the control's selection clamps it.
        const int64_t len = std::max<int64_t>(0, std::min<int64_t>(item.TextRange.Length, n - start));
        const int64_t from = std::clamp<int64_t>(start, 0, n);
        c.setPosition(int(from));
        c.setPosition(int(std::min(n, from + len)), QTextCursor::KeepAnchor);
        c.insertText(RichEdit_ControlText(ABC_TextReplace_NormalizeNewText(item.NewText)));
        any = true;
    }
    c.endEditBlock();
    if (any) {
        QTextCursor caret = ARichEdit->textCursor();
        caret.setPosition(c.position());
        ARichEdit->setTextCursor(caret);
    }
    return any;
}
