// In-place edits of the highlighted attachment by key: a copy of its item is moved,
// resized, rotated or mirrored by fixed steps, held to the kind's limit, and written over
// the item's whole text.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.InPlace.h"

#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The move of an action: its direction (dx, dy in steps) and size; false for other actions.
bool InPlace_Move(TVyx4InlineChangeAction A, int &ADx, int &ADy, bool &bLarge)
{
    // Both directions are zeroed before the switch, so an action that is no move leaves them at 0,
    // while bLarge keeps whatever the caller had in it. Y grows downward: up is -1 and down is +1.
    ADx = ADy = 0;
    switch (A) {
    case aticaMoveUp_Small: ADy = -1; bLarge = false; return true;
    case aticaMoveUp_Large: ADy = -1; bLarge = true; return true;
    case aticaMoveDown_Small: ADy = 1; bLarge = false; return true;
    case aticaMoveDown_Large: ADy = 1; bLarge = true; return true;
    case aticaMoveLeft_Small: ADx = -1; bLarge = false; return true;
    case aticaMoveLeft_Large: ADx = -1; bLarge = true; return true;
    case aticaMoveRight_Small: ADx = 1; bLarge = false; return true;
    case aticaMoveRight_Large: ADx = 1; bLarge = true; return true;
    default: return false;
    }
}

// The size actions: which axes (X, Y or both), the sign (+1 enlarge, -1 narrow) and size.
bool InPlace_Size(TVyx4InlineChangeAction A, bool &bX, bool &bY, int &ASign, bool &bLarge)
{
    // The test and the arithmetic below rely on the enumerators running without a gap from
    // aticaSizeXY_Enlarge_Small to aticaSizeY_Narrow_Large, each block of four ordered enlarge
    // small, enlarge large, narrow small, narrow large. Reordering or inserting one would silently
    // change what the keys do.
    if (A < aticaSizeXY_Enlarge_Small || A > aticaSizeY_Narrow_Large)
        return false;
    const int k = A - aticaSizeXY_Enlarge_Small; // 0..11: XY, X, Y by four
    // For example k = 6 gives k / 4 = 1, so X alone; k % 4 = 2, so the sign is -1; k % 2 = 0, so
    // the step is small: narrow X by a small step.
    bX = k / 4 != 2;
    bY = k / 4 != 1;
    ASign = (k % 4) < 2 ? 1 : -1;
    bLarge = (k % 2) == 1;
    return true;
}

// The rotations and mirrors of texts and extends; false for other actions. bAll: the
// two 180-degree actions too (texts only).
bool InPlace_Turn(TVyx4InlineChangeAction A, TrecVyx4SymbolTransform2 &ATransform, bool bAll)
{
    // A mirror is a toggle, so pressing it twice restores the item, and each rotation is undone by
    // its counterpart or, for 180 degrees, by itself. On false the transform has not been touched.
    switch (A) {
    case aticaRotate_Clockwise_Large: ATransform.Rotate.AdjustAngle(90); return true;
    case aticaRotate_CounterClockwise_Large: ATransform.Rotate.AdjustAngle(-90); return true;
    case aticaRotate_Clockwise_Small: ATransform.Rotate.AdjustAngle(15); return true;
    case aticaRotate_CounterClockwise_Small: ATransform.Rotate.AdjustAngle(-15); return true;
    case aticaMirror: ATransform.bMirror = !ATransform.bMirror; return true;
    case aticaRotate180:
        if (!bAll)
            return false;
        ATransform.Rotate.AdjustAngle(180);
        return true;
    case aticaRotate180AndMirror:
        if (!bAll)
            return false;
        ATransform.Rotate.AdjustAngle(180);
        ATransform.bMirror = !ATransform.bMirror;
        return true;
    default: return false;
    }
}

// A scale factor the drawing can divide by: refused when negative or within 0.01 of 0.
bool InPlace_ScaleOk(float AScale) { return std::isfinite(AScale) && AScale > 0.01f; }

// The scale actions on a transform by small / large steps; false for other actions.
bool InPlace_Scale(TVyx4InlineChangeAction A, TrecVyx4SymbolTransform2 &ATransform, float ASmall, float ALarge)
{
    bool bX = false, bY = false, bLarge = false;
    int sign = 0;
    if (!InPlace_Size(A, bX, bY, sign, bLarge))
        return false;
    // The step is added to the factor, not multiplied into it, and an XY action adds the same
    // amount to both axes. Factors of 2.0 and 1.0 enlarged by 0.1 become 2.1 and 1.1, so the
    // proportions shift slightly. The result is not limited here: each caller has to pass both
    // factors through InPlace_ScaleOk afterwards.
    const float step = sign * (bLarge ? ALarge : ASmall);
    if (bX)
        ATransform.Sx += step;
    if (bY)
        ATransform.Sy += step;
    return true;
}

} // namespace

// The common road: the item of the kind copied, changed by AChange (false: refused) and
// written over the item's whole text.
static bool InPlace_Plan(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bKind,
                         TVyx4InlineChangeAction Action, float ASmallMove, float ALargeMove,
                         const std::function<bool(TrecVyx4SectionItem_Attachments &)> &AChange,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // The output is made invalid before any check, so a refused action never leaves the
    // replacement of an earlier call behind.
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    // bKind was worked out by the caller for this same index. It must hold before AChange runs,
    // because AChange goes straight to the member of its own kind.
    if (!bKind || !source)
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    int dx = 0, dy = 0;
    bool bLarge = false;
    // Moves are handled here for every kind and never reach AChange, so the limits on length and
    // scale do not apply to them. With a large step of 1.0, moving left takes 1.0 off OffsetCoef.X
    // and leaves Y as it was.
    if (InPlace_Move(Action, dx, dy, bLarge)) {
        const float step = bLarge ? ALargeMove : ASmallMove;
        item.Header.OffsetCoef.X += float(dx) * step;
        item.Header.OffsetCoef.Y += float(dy) * step;
    } else if (!AChange(item)) {
        // The output is still invalid at this point, so a refusal plans no edit.
        return false;
    }
    TextReplaceItem.Initialize(range, item.ToABCText());
    return true;
}

bool CanInlineEditAttachArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc, TVyx4InlineChangeAction Action,
                            TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachArc, AModel.Attach_IsAttachArc(AAttachArc), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            bool bX = false, bY = false, bLarge = false;
            int sign = 0;
            // Only the X size actions pass. XY is refused along with Y because it sets bY too.
            if (!InPlace_Size(Action, bX, bY, sign, bLarge) || bY)
                return false;
            const float step = sign * (bLarge ? 5.0f : 0.5f);
            // Each length is held at 3 on its own, so the two can lose their difference: 10 and 4
            // narrowed by 5 become 5 and 3. At the limit the action still succeeds and rewrites
            // the same lengths.
            I.Arc.Length_Full = std::max(I.Arc.Length_Full + step, 3.0f);
            I.Arc.Length_LeftOrRight = std::max(I.Arc.Length_LeftOrRight + step, 3.0f);
            return true;
        },
        TextReplaceItem);
}

bool CanInlineEditAttachDynamic(const TVyx4SimpleBuffer &AModel, int32_t AAttachDynamic, TVyx4InlineChangeAction Action,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachDynamic, AModel.Attach_IsAttachDynamic(AAttachDynamic), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            bool bX = false, bY = false, bLarge = false;
            int sign = 0;
            if (!InPlace_Size(Action, bX, bY, sign, bLarge) || bY)
                return false;
            // Narrowing stops at 3 rather than being refused: 12 less a large step of 10 would be
            // 2 and is raised to 3.
            I.ADynamic.Length = std::max(I.ADynamic.Length + sign * (bLarge ? 10.0f : 1.0f), 3.0f);
            return true;
        },
        TextReplaceItem);
}

bool CanInlineEditAttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t AAttachFangZi, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // The move steps are half those of the other kinds.
    return InPlace_Plan(
        AModel, AAttachFangZi, AModel.Attach_IsAttachFangZi(AAttachFangZi), Action, 0.05f, 0.5f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            bool bX = false, bY = false, bLarge = false;
            int sign = 0;
            if (!InPlace_Size(Action, bX, bY, sign, bLarge) || bY)
                return false;
            // The shortest length is 5 here, so 8 narrowed by a large step becomes 5, not 3.
            I.FangZi.Length = std::max(I.FangZi.Length + sign * (bLarge ? 5.0f : 0.5f), 5.0f);
            return true;
        },
        TextReplaceItem);
}

bool CanInlineEditAttachOften(const TVyx4SimpleBuffer &AModel, int32_t AAttachOften, TVyx4InlineChangeAction Action,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachOften, AModel.Attach_IsAttachOften(AAttachOften), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            // The scaling has to come first, since the two checks judge its result. Rotations and
            // mirrors make InPlace_Scale return false and are refused. A large narrow at scale 1.0
            // would give 0 and is refused too, while a small one gives 0.9.
            return InPlace_Scale(Action, I.Often.Transform, 0.1f, 1.0f) && InPlace_ScaleOk(I.Often.Transform.Sx) &&
                   InPlace_ScaleOk(I.Often.Transform.Sy);
        },
        TextReplaceItem);
}

bool CanInlineEditAttachText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText, TVyx4InlineChangeAction Action,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachText, AModel.Attach_IsAttachText(AAttachText), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            TrecVyx4SymbolTransform2 &t = I.Text.Transform;
            // The turn is tried only when the action is no scaling, and its result is dropped on
            // purpose. The scale check below runs either way, so a text whose stored scale is
            // already out of bounds refuses a rotation as well.
            if (!InPlace_Scale(Action, t, 0.1f, 1.0f))
                InPlace_Turn(Action, t, true); // any other action rewrites it unchanged
            return InPlace_ScaleOk(t.Sx) && InPlace_ScaleOk(t.Sy);
        },
        TextReplaceItem);
}

bool CanInlineEditAttachExtend(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachExtend, AModel.Attach_IsAttachExtend(AAttachExtend), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            TrecVyx4SymbolTransform2 &t = I.Extend.Transform;
            // With bAll false the two 180-degree actions change nothing and the extend is written
            // back as it was.
            if (!InPlace_Scale(Action, t, 0.1f, 1.0f))
                InPlace_Turn(Action, t, false);
            // An extend's scale multiplies a glyph's size: a zero or a
            // negative one draws nothing or a mirror the user did not ask for.
            return InPlace_ScaleOk(t.Sx) && InPlace_ScaleOk(t.Sy);
        },
        TextReplaceItem);
}

bool CanInlineEditAttachBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, TVyx4InlineChangeAction Action,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachBranch, AModel.Attach_IsAttachBranch(AAttachBranch), Action, 0.1f, 0.5f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            TrecVyx4SymbolTransform2 &t = I.Branch->Transform;
            // The result is ignored, so rotations and mirrors fall through to the check with the
            // transform unchanged. The large step is 0.5: a factor of 1.0 can be narrowed to 0.5
            // once, and the next large narrow would reach 0 and is refused.
            InPlace_Scale(Action, t, 0.1f, 0.5f);
            return InPlace_ScaleOk(t.Sx) && InPlace_ScaleOk(t.Sy);
        },
        TextReplaceItem);
}

bool CanInlineEditAttachBrace(const TVyx4SimpleBuffer &AModel, int32_t AAttachBrace, TVyx4InlineChangeAction Action,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return InPlace_Plan(
        AModel, AAttachBrace, AModel.Attach_IsAttachBrace(AAttachBrace), Action, 0.1f, 1.0f,
        [Action](TrecVyx4SectionItem_Attachments &I) {
            bool bX = false, bY = false, bLarge = false;
            int sign = 0;
            if (!InPlace_Size(Action, bX, bY, sign, bLarge))
                return true; // rewritten unchanged
            // An XY action sets both flags, so it resizes a brace of either direction.
            const bool bVertical = I.Brace.Direction == abdUp || I.Brace.Direction == abdDown;
            // A brace opening up or down grows along X, one opening sideways along Y.
            if ((bVertical && !bX) || (!bVertical && !bY))
                return true;
            // Unlike the lengths above, this one is refused below its limit, not raised to it: 6
            // less 5 gives 1 and no edit, though a small step to 5.5 would pass. The 0.01 lets
            // through a length that rounding left just under 4.
            I.Brace.Length += sign * (bLarge ? 5.0f : 0.5f);
            return I.Brace.Length >= 4.0f - 0.01f;
        },
        TextReplaceItem);
}

// Defines the variant that takes its index from the highlight. The kind is tested first, so the
// index is asked for only when the highlight is of that kind, and the output is invalid when it is
// not.
#define KV_INPLACE_HIGHLIGHT(Name, IsKind)                                                                             \
    bool Name##_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,                             \
                          TrecVyx4ABCTextReplaceItem &TextReplaceItem)                                                 \
    {                                                                                                                  \
        TextReplaceItem.SetToInvalid();                                                                                \
        return AModel.IsKind() && Name(AModel, AModel.Highlight_GetAttachIndex(), Action, TextReplaceItem);            \
    }

// Each pair must name the same kind. With a mismatched one the planner's own kind check would
// refuse the index and the key would do nothing.
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachArc, Highlight_IsAttachArc)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachDynamic, Highlight_IsAttachDynamic)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachFangZi, Highlight_IsAttachFangZi)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachOften, Highlight_IsAttachOften)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachText, Highlight_IsAttachText)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachExtend, Highlight_IsAttachExtend)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachBranch, Highlight_IsAttachBranch)
KV_INPLACE_HIGHLIGHT(CanInlineEditAttachBrace, Highlight_IsAttachBrace)

#undef KV_INPLACE_HIGHLIGHT
