/*
 * Turns one batch operation into text replacements for the attachments it targets.
 * AttachmentsOperation_Targets picks the attach indexes, and AttachmentsOperation_CanApply plans
 * the edits target by target and collects them in AItems. Scale and colour change a local item and
 * pass it to AttachmentsOperation_Rewrite, which chooses the planner for its kind; moves,
 * positions and deletes go straight to theirs. No edit is applied here, and a target that cannot
 * be changed is left out without stopping the rest.
 */
#include "editing/Vyx4.AttachmentsOperation.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

#include <cmath>

namespace {

// The item with its scale changed by the operation; false for a kind without a scale or a
// scale that is nothing.
bool AttachmentsOperation_Scale(TrecVyx4SectionItem_Attachments &AItem, TVyx5AttachmentsOperationType AType, float AValue)
{
    TrecVyx4SymbolTransform2 *transform = AItem.IsText()     ? &AItem.Text.Transform
                                          : AItem.IsExtend() ? &AItem.Extend.Transform
                                          : AItem.IsOften()  ? &AItem.Often.Transform
                                                             : nullptr;
    // The value has to be above zero because aotNarrow divides by it and the other types would
    // collapse the symbol with it.
    if (!transform || !std::isfinite(AValue) || !(AValue > 0.0f))
        return false;
    // aotEnlarge and aotNarrow are relative: with 1.25 a scale of 0.8 becomes 1.0, and narrowing
    // takes 1.0 back to 0.8. The default branch serves aotSetScaleXY and gives both axes the same
    // value, whatever they were.
    switch (AType) {
    case aotEnlarge: transform->Sx *= AValue; transform->Sy *= AValue; break;
    case aotNarrow: transform->Sx /= AValue; transform->Sy /= AValue; break;
    default: transform->Sx = AValue; transform->Sy = AValue; break;
    }
    // Two finite numbers can still overflow when multiplied or divided, so the result is tested
    // before it can reach the text.
    return std::isfinite(transform->Sx) && std::isfinite(transform->Sy);
}

// The item in the colour; 0 is the automatic colour (the page's foreground).
bool AttachmentsOperation_Colour(TrecVyx4SectionItem_Attachments &AItem, TGPColor AColor)
{
    // Colour 0 sets just the flag and leaves the stored colour as it was; a real colour must clear
    // the flag as well.
    auto set = [AColor](TGPColor &AValue, bool &bAuto) {
        bAuto = AColor == 0;
        if (!bAuto)
            AValue = AColor;
    };
    if (AItem.IsText())
        set(AItem.Text.Color, AItem.Text.bAutoColor);
    else if (AItem.IsExtend())
        set(AItem.Extend.Color, AItem.Extend.bAutoColor);
    else if (AItem.IsOften())
        set(AItem.Often.Color, AItem.Often.bAutoColor);
    else if (AItem.IsAttachDynamic())
        set(AItem.ADynamic.Color, AItem.ADynamic.bAutoColor);
    else if (AItem.IsBranch())
        set(AItem.Branch->Color, AItem.Branch->bAutoColor);
    else
        return false;
    return true;
}

// The changed item written back over the old one.
bool AttachmentsOperation_Rewrite(const TVyx4SimpleBuffer &M, int32_t AAttach, TrecVyx4SectionItem_Attachments &AItem,
                                  TrecVyx4ABCTextReplaceItem &AEdit)
{
    // Each kind has its own planner. CanEditAttachBranch takes the edit before the item and the
    // index last, unlike the other four.
    if (AItem.IsText())
        return CanEditAttachText(M, setChange, -1, AAttach, AItem, AEdit);
    if (AItem.IsExtend())
        return CanEditAttachExtend(M, setChange, -1, AAttach, AItem, AEdit);
    if (AItem.IsOften())
        return CanEditAttachOften(M, setChange, -1, AAttach, AItem, AEdit);
    if (AItem.IsAttachDynamic())
        return CanEditAttachDynamic(M, setChange, -1, AAttach, AItem, AEdit);
    if (AItem.IsBranch())
        return CanEditAttachBranch(M, setChange, -1, AEdit, AItem, AAttach);
    return false;
}

} // namespace

// Area mode scans all attachments and ignores ABasicIndexRange, so its result is in attach index
// order. Selection mode goes symbol by symbol; an empty or invalid range gives no targets.
std::vector<int32_t> AttachmentsOperation_Targets(const TVyx4SimpleBuffer &AModel, const TrecVyx5AttachmentsOperation &AOperation,
                                                  const TQvRange &ABasicIndexRange)
{
    std::vector<int32_t> targets;
    if (AOperation.bSelectingAreaMode) {
        for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a)
            if (AttachmentsOperation_AttachmentsIsTypeOf(AModel, a, AOperation.Objects) &&
                AttachmentsOperation_SymbolWithinSelectingArea(AModel, a, AOperation.SelectingArea))
                targets.push_back(a);
        return targets;
    }
    if (ABasicIndexRange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange))
        return targets;
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex(); ++b)
        for (int32_t a : AModel.Attach_GetAttachmentsArray(b, sbstNone))
            if (AttachmentsOperation_AttachmentsIsTypeOf(AModel, a, AOperation.Objects))
                targets.push_back(a);
    return targets;
}

bool AttachmentsOperation_CanApply(const TVyx4SimpleBuffer &AModel, const TrecVyx5AttachmentsOperation &AOperation,
                                   const TQvRange &ABasicIndexRange, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (AOperation.AType == aotCopyToClipboard)
        return false;
    const float value = AOperation.Data.Value_Single();
    const float step = AttachmentsOperation_MoveStep;
    for (int32_t a : AttachmentsOperation_Targets(AModel, AOperation, ABasicIndexRange)) {
        const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(a);
        if (!source)
            continue;
        TrecVyx4ABCTextReplaceItem edit;
        bool ok = false;
        switch (AOperation.AType) {
        // A delete may need several replacements, so it fills its own list and bypasses the single
        // edit added below the switch.
        case aotDelete: {
            TVyx4ABCTextReplaceItems items;
            if (CanDeleteAttachSymbol(AModel, a, items))
                ABC_TextReplaceItems_AddItems(AItems, items);
            continue;
        }
        // Y grows downwards, so moving up takes 0.1 off the Y offset. The four moves pass a
        // change, while aotSetPosX and aotSetPosY pass the final offset, with the other axis as
        // the item has it now.
        case aotMoveUp: ok = Attachments_CanChangeOffsetCoef(AModel, a, TGPPointF(0, -step), edit); break;
        case aotMoveDown: ok = Attachments_CanChangeOffsetCoef(AModel, a, TGPPointF(0, step), edit); break;
        case aotMoveLeft: ok = Attachments_CanChangeOffsetCoef(AModel, a, TGPPointF(-step, 0), edit); break;
        case aotMoveRight: ok = Attachments_CanChangeOffsetCoef(AModel, a, TGPPointF(step, 0), edit); break;
        case aotSetPosX:
            ok = std::isfinite(value) &&
                 Attachments_CanSetOffsetCoef(AModel, a, TGPPointF(value, source->Header.OffsetCoef.Y), edit);
            break;
        case aotSetPosY:
            ok = std::isfinite(value) &&
                 Attachments_CanSetOffsetCoef(AModel, a, TGPPointF(source->Header.OffsetCoef.X, value), edit);
            break;
        case aotEnlarge:
        case aotNarrow:
        case aotSetScaleXY: {
            // The rewrite runs only if the scale succeeded, so a refused value or a kind without a
            // scale never produces an edit.
            TrecVyx4SectionItem_Attachments item = *source;
            ok = AttachmentsOperation_Scale(item, AOperation.AType, value) && AttachmentsOperation_Rewrite(AModel, a, item, edit);
            break;
        }
        case aotSetColor: {
            TrecVyx4SectionItem_Attachments item = *source;
            ok = AttachmentsOperation_Colour(item, AOperation.Data.Value_Color()) &&
                 AttachmentsOperation_Rewrite(AModel, a, item, edit);
            break;
        }
        default: break;
        }
        if (ok)
            ABC_TextReplaceItems_Add(AItems, edit);
    }
    // One success is enough: if two of five targets can be scaled, the plan holds those two and
    // the result is true.
    return !AItems.empty();
}
