// Edit planners of the score model: paragraph options. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- paragraph options: the options a paragraph's closing
// Return holds, written into each Return of the range (a last paragraph without one
// gets one).
bool CanChangeParagraphOptions_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                     const TrecVyx4SymbolReturnPrivateOptions &NewValue,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems);
// The _Selection forms: refused while a symbol is highlighted; the paragraphs of the
// selection (the caret's without one); the selection collapsed to its tail.
bool CanChangeParagraphOptions_Selection(const TVyx4SimpleBuffer &AModel,
                                         const TrecVyx4SymbolReturnPrivateOptions &NewValue,
                                         TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
// Every paragraph keeps its other options.
bool CanChangeParagraphOptions_JustifyHorz_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                                 bool NewValue, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeParagraphOptions_JustifyHorz_Selection(const TVyx4SimpleBuffer &AModel, bool NewValue,
                                                     TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVyx4Selection &NewSelection);
bool CanRemoveParagraphIndent_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanRemoveParagraphIndent_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVyx4Selection &NewSelection);
// Each paragraph of the selection one indent step (ADelta, in digit widths) further,
// not below 0; refused when no indent would change.
bool CanAdjustParagraphIndent_Selection(const TVyx4SimpleBuffer &AModel, float ADelta,
                                        TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
// The gap below the caret's line (the gap coefficient of the Return ending it) by
// ADelta, not below 0. A caret line that does not end with a Return gets one with its
// paragraph's options when bAddReturn, else the plan is refused.
bool CanAdjustParagraphGap_Caret(const TVyx4SimpleBuffer &AModel, float ADelta, bool bAddReturn,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems);
