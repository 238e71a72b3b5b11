#include "controls/Vyx4.ABC.RichEdit.Control.h"

#include "controls/MyUtils.RichEdit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

bool ABC_RichEdit_ReplaceTextItem(QPlainTextEdit *ARichEdit, const TrecVyx4ABCTextReplaceItem &AItem)
{
    if (!ARichEdit || AItem.IsInvalid())
        return false;
    const int64_t n = std::max(0, ARichEdit->document()->characterCount() - 1);
    const int64_t start = AItem.TextRange.StartIndex;
    if (start > n)
        return false;
    const int64_t len = std::min<int64_t>(AItem.TextRange.Length, n - start);
    RichEdit_ReplaceRangeText(ARichEdit, TQvRange::Create(int32_t(start), int32_t(len)),
                              ABC_TextReplace_NormalizeNewText(AItem.NewText));
    return true;
}

bool ABC_RichEdit_ReplaceText(QPlainTextEdit *ARichEdit, const TVyx4ABCTextReplaceItems &AItems)
{
    if (!ARichEdit || AItems.empty())
        return false;
    QString text;
    TrecVyx4ABCTextChange change;
    if (ABC_TextReplaceItems_Build(RichEdit_GetText(ARichEdit), AItems, text, &change) != atroApplied)
        return false;
    ABC_RichEdit_ApplyChange(ARichEdit, text, change);
    return true;
}

void ABC_RichEdit_ApplyChange(QPlainTextEdit *ARichEdit, const QString &ANewText, const TrecVyx4ABCTextChange &AChange)
{
    if (!ARichEdit)
        return;
    // A note typed at the start of a long score re-anchors every later attachment: a plan
    // of thousands of items. It reaches the control as one replacement of the span they
    // cover, through a cursor of its own, so the document reports, lays out and colours
    // the change once, and the control's cursor (whose every move lays out its block to
    // scroll it into view) moves once, to where the items made one by one would leave it.
    QTextDocument *doc = ARichEdit->document();
    const int n = std::max(0, doc->characterCount() - 1);
    const int from = std::clamp(AChange.Start, 0, n);
    const int to = std::clamp(AChange.Start + std::max(0, AChange.Removed), from, n);
    QTextCursor c(doc);
    c.beginEditBlock();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(RichEdit_ControlText(QStringView(ANewText).mid(AChange.Start, AChange.Added).toString()));
    c.endEditBlock();
    QTextCursor caret = ARichEdit->textCursor();
    caret.setPosition(std::clamp(AChange.CaretAfter, 0, std::max(0, doc->characterCount() - 1)));
    ARichEdit->setTextCursor(caret);
}
