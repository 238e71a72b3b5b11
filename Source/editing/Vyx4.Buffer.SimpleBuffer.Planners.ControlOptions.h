// Edit planners of the score model: control options. Each is a free function over a const
// model that plans its edit as text replacements (editing/README.md).
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- control options: every planner here ends in one
// rewrite of a symbol's control-options part ("{C:...}", gone when all is default).
bool CanChangeControlOptions(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                             const TrecVyx4SymbolControlOptions &AOptions, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
// The advance-width coefficient by an action (a result below 0.01 writes 0.01; the
// grid actions are refused for a symbol that ends its line).
bool CanChangeAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4InlineChangeAction_AWCoef AAction,
                     float AValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeAWCoefAndRightlineSpacingCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                            const TRightLineSpacingCoefArray &ACoefs, float AValue,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeHideLevel(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4SymbolHideLevel ALevel,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem);
bool CanChangeHideLevel_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4SymbolHideLevel ALevel, TVyx4ABCTextReplaceItems &TextReplaceItems);
