// Lists of text replacements applied to a plain string, in the order in which the score
// text editor applies them to its text. The score model previews an edit on a copy of
// the text with it. The forms that apply a list to the editor's text control are the
// controls' (controls/Vyx4.ABC.RichEdit.Control.h).
#pragma once

#include "notation/Vyx4.ABC.Common.h"

#include <QString>

// AText with the list applied (highest start first, line breaks of the new texts as CR);
// true when the result is not empty. ANewText is cleared first.
bool ABC_RichEdit_ReplaceTextInString(const QString &AText, const TVyx4ABCTextReplaceItems &AItems,
                                      QString &ANewText);
