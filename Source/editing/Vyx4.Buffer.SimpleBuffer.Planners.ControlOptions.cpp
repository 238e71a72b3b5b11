// The writers of a basic symbol's control options: its advance-width coefficient (with
// the right-line coefficients of a long note) and its hide level. Each plan is one
// rewrite of the symbol's control-options part, so nothing else of the symbol changes.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"

#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

// Replaces the whole control-options part with the text of AOptions. Nothing is merged with what
// the symbol has, so a caller that wants to change one value must start from a copy of the present
// options, as the planners below do.
bool CanChangeControlOptions(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                             const TrecVyx4SymbolControlOptions &AOptions, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Made invalid first, so that a caller reusing an item cannot apply an older plan after a
    // refusal.
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    const TQvRange range = AModel.GetABCTextRangeForAllSymbol_ControlOptions(symbol);
    if (!range.IsValid())
        return false;
    TextReplaceItem.Initialize(range, AOptions.ToABCText());
    return true;
}

bool CanChangeAWCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4InlineChangeAction_AWCoef AAction,
                     float AValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    // A value that is not finite is refused for every action, even for those that never read
    // AValue, such as the unlock.
    if (!symbol || !symbol->GetControlOptionsPtr() || !std::isfinite(AValue))
        return false;
    const float present = symbol->AWCoef();
    float result = 0.0f;
    switch (AAction) {
    // Unlocking leaves the result at 0, which also passes by the lower limit below.
    case nicaAWCoef_Unlock: break;
    case nicaAWCoef_SetToValue: result = AValue; break;
    case nicaAWCoef_SetToNextGrid:
    case nicaAWCoef_SetToPrevGrid:
        // The grid lines are met by the next symbol's position, which a line's last
        // symbol does not have.
        if (!AModel.Basic_CheckIndex(ABasicIndex + 1) || AModel.Basic_IsReturn(ABasicIndex) ||
            !AModel.Line_IsAtSameLine_FromBasicIndex(ABasicIndex, ABasicIndex + 1))
            return false;
        // The step is asked for the next symbol, whose position has to meet the grid, but is added
        // to this symbol's coefficient, since this width is what moves the next one. The small and
        // large steps below ask with the symbol's own index.
        result = present + AModel._GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex + 1, AAction);
        break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large:
        result = present + AModel._GetDelta_ForInlineChangeAction_AWCoef(ABasicIndex, AAction);
        break;
    // From a present 1.5, an AValue of 2 gives 3.0 by zoom and 3.5 by delta.
    case nicaAWCoef_Zoom: result = AValue * present; break;
    case nicaAWCoef_Delta: result = present + AValue; break;
    default: return false;
    }
    // Keeps a set coefficient above the 0 that stands for unlocked: 0.5 with a delta of -0.8 would
    // be -0.3 and becomes 0.01.
    if (AAction != nicaAWCoef_Unlock)
        result = std::max(result, 0.01f);
    // Two finite factors can still overflow in a zoom, and the limit above lets infinity through,
    // so the result is tested again.
    if (!std::isfinite(result))
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    options.AWCoef.ChangeAWCoef(result);
    return CanChangeControlOptions(AModel, ABasicIndex, options, TextReplaceItem);
}

bool CanChangeAWCoefAndRightlineSpacingCoef(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                            const TRightLineSpacingCoefArray &ACoefs, float AValue,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr() || !std::isfinite(AValue))
        return false;
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    // Both fields are set directly, without the lower limit of CanChangeAWCoef, so the coefficient
    // and the right-line array enter the options as given.
    options.AWCoef.AWCoef = AValue;
    options.AWCoef.RightLineSpacingCoefArray = ACoefs;
    return CanChangeControlOptions(AModel, ABasicIndex, options, TextReplaceItem);
}

bool CanChangeHideLevel(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4SymbolHideLevel ALevel,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!symbol || !symbol->GetControlOptionsPtr())
        return false;
    // Starting from the present options keeps the symbol's width coefficients when only the hide
    // level changes.
    TrecVyx4SymbolControlOptions options = *symbol->GetControlOptionsPtr();
    options.SetHideLevel(ALevel);
    return CanChangeControlOptions(AModel, ABasicIndex, options, TextReplaceItem);
}

bool CanChangeHideLevel_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                              TVyx4SymbolHideLevel ALevel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // The range is tested as a whole: one that does not fit the score is refused, not clipped.
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return false;
    for (int32_t b = ABasicIndexRange.StartIndex; b < ABasicIndexRange.StartIndex + ABasicIndexRange.Length; ++b) {
        TrecVyx4ABCTextReplaceItem item;
        // Symbols without control options are passed over, so the plan may cover only part of the
        // range; it fails only when no symbol gave an item.
        if (CanChangeHideLevel(AModel, b, ALevel, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}
