// Lists of text replacements applied to the score text editor's text control. The
// string form is the engine's (notation/Vyx4.ABC.RichEdit.h); both apply a list in the
// order of ABC_TextReplaceItems_SortForApply, so they give the same text.
#pragma once

#include "notation/Vyx4.ABC.RichEdit.h"

class QPlainTextEdit;

// One replacement: an invalid item is skipped (false); the new text's line breaks become
// one break each. A range is clamped to the text and a start beyond its end is skipped,
// as the string form does. The control's modified flag is not this routine's business.
bool ABC_RichEdit_ReplaceTextItem(QPlainTextEdit *ARichEdit, const TrecVyx4ABCTextReplaceItem &AItem);
// The whole list, highest start first; true when at least one item was applied.
bool ABC_RichEdit_ReplaceText(QPlainTextEdit *ARichEdit, const TVyx4ABCTextReplaceItems &AItems);
