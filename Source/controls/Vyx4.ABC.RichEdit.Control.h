// Text replacements put into the score text editor's text control. The string form is the
// engine's (notation/Vyx4.ABC.TextReplacePlan.h, ABC_TextReplaceItems_Build); a list makes
// the same text in both.
#pragma once

#include "notation/Vyx4.ABC.RichEdit.h"
#include "notation/Vyx4.ABC.TextReplacePlan.h"

class QPlainTextEdit;

// One replacement: an invalid item is skipped (false); the new text's line breaks become
// one break each. A range is clamped to the text and a start beyond its end is skipped,
// as the string form does. The control's modified flag is not this routine's business.
bool ABC_RichEdit_ReplaceTextItem(QPlainTextEdit *ARichEdit, const TrecVyx4ABCTextReplaceItem &AItem);
// The whole list, as the string form makes it of the control's text, put in as one
// change; true when it changed the text (false for an empty list, a list of nothing to
// apply and a refused one).
bool ABC_RichEdit_ReplaceText(QPlainTextEdit *ARichEdit, const TVyx4ABCTextReplaceItems &AItems);
// One change made elsewhere: the control's changed runs (AChange.Pieces; without them its
// characters Start to Start + Removed) become the new ones (ANewText: the whole new text),
// and the control's cursor goes to AChange.CaretAfter.
void ABC_RichEdit_ApplyChange(QPlainTextEdit *ARichEdit, const QString &ANewText, const TrecVyx4ABCTextChange &AChange);
