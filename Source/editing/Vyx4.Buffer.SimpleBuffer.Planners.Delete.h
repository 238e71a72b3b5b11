// Edit planners of the score model: deletion. Each is a free function over a const model
// that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- deletion
// The symbol's text with the far marks of its arcs, and its attachments; false for an
// empty score, a bad index and the closing Return. The caller adds the lyric follow-up.
bool CanDeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems);
// Delete (the symbol right of the caret) or Backspace (the one left of it), with the
// lyric follow-up; Backspace moves the caret back over the deleted symbol.
bool CanDeleteBasicSymbol_Caret(const TVyx4SimpleBuffer &AModel, bool bForBackspace, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection);
// The range's text with the far marks of the arcs crossing its edges, and the
// attachments' re-anchoring; false for an empty range or one outside the buffer. The
// caller adds the lyric follow-up.
bool CanDeleteBasicSymbol_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                TVyx4ABCTextReplaceItems &AItems);
// The selection (none while something is highlighted); the caret stays at its head.
bool CanDeleteBasicSymbol_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                    TrecVyx4Selection &NewSelection);
// The Return that ends the line (never the closing one).
bool CanDeleteReturn_FromLineIndex(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                   TVyx4ABCTextReplaceItems &AItems);
bool CanDeleteReturn_FromCaretLine(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems);
// Every basic symbol of the lines but the score's closing one. Without bKeepClosingSymbol
// the closing symbol goes too when lines stay before the range: the last line kept then
// ends the score, and no empty line is left behind it.
bool DeleteLines_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange, TVyx4ABCTextReplaceItems &AItems,
                       bool bKeepClosingSymbol = true);
bool DeleteLines_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                           TrecVyx4Selection &NewSelection);
