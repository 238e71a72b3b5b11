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
    // of thousands of items. The control takes the changed runs (never the plan's items
    // again) through a cursor of its own, highest first, inside one edit block, so the
    // document reports, lays out and colours the change once, and the control's cursor
    // (whose every move lays out its block to scroll it into view) moves once, to where
    // the items made one by one would leave it. One replacement of the whole span would
    // take the control far longer: it makes every line of the span anew.
    QTextDocument *doc = ARichEdit->document();
    const int n = std::max(0, doc->characterCount() - 1);
    QTextCursor c(doc);
    c.beginEditBlock();
    const auto replace = [&c, n](int32_t AStart, int32_t ALength, const QString &AText) {
        const int from = std::clamp(AStart, 0, n);
        c.setPosition(from);
        c.setPosition(std::clamp(AStart + std::max(0, ALength), from, n), QTextCursor::KeepAnchor);
        c.insertText(RichEdit_ControlText(AText));
    };
    if (AChange.Pieces.empty())
        replace(AChange.Start, AChange.Removed, QStringView(ANewText).mid(AChange.Start, AChange.Added).toString());
    for (auto p = AChange.Pieces.rbegin(); p != AChange.Pieces.rend(); ++p)
        replace(p->TextRange.StartIndex, p->TextRange.Length, p->NewText);
    c.endEditBlock();
    QTextCursor caret = ARichEdit->textCursor();
    caret.setPosition(std::clamp(AChange.CaretAfter, 0, std::max(0, doc->characterCount() - 1)));
    ARichEdit->setTextCursor(caret);
}
