// Edit planners of the score model: underlines and ocarina fingering charts. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- underlines and ocarina fingering charts. Underlines
// are the duration suffix of a note; the charts are attach texts on notes (the
// selection forms take the whole score when nothing is selected).
// Notes of one common plain duration get one underline more, any other mix quarters.
bool CanToggleUnderline_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanToggleUnderline_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVyx4Selection &NewSelection);
// Every note the duration of AUnderlineCount underlines, its dots dropped.
bool CanSetUnderline_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, int32_t AUnderlineCount,
                           TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanSetUnderline_CaretOrSelection(const TVyx4SimpleBuffer &AModel, int32_t AUnderlineCount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
// One underline more on the caret's note, its dots kept.
bool CanChangeNote_ToggleUnderline_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanDeleteTaoDi_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteTaoDi_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanDeleteTaoDi_FromSelection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                  TrecVyx4Selection &NewSelection);
// The symbol's first chart that takes the change.
bool CanChangeTaoDiColor_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TGPColor AColor,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeTaoDiColor_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange, TGPColor AColor,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeTaoDiColor_FromSelection(const TVyx4SimpleBuffer &AModel, TGPColor AColor,
                                       TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
bool CanChangeTaoDi_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                   TVyx4InlineChangeAction AAction, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeTaoDi_FromRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4InlineChangeAction AAction, TVyx4ABCTextReplaceItems &TextReplaceItems);
bool CanChangeTaoDi_FromSelection(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction AAction,
                                  TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection);
