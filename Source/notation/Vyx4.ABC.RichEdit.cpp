#include "notation/Vyx4.ABC.RichEdit.h"

bool ABC_RichEdit_ReplaceTextInString(const QString &AText, const TVyx4ABCTextReplaceItems &AItems,
                                      QString &ANewText)
{
    ANewText.clear();
    // A line break inside the editor is one CR, whatever the text brought along.
    QString s = ABC_AdjustLineBreak(AText);
    ABC_TextReplaceItems_Apply(s, AItems);
    ANewText = s;
    return !ANewText.isEmpty();
}
