// Resizing an attachment that has a length (a line, an arc, a volta bracket, a brace, a
// hairpin, a special text drawn as a line, box or curve) by a length key or an edge drag.
// A copy of its item gets the new length and, where the anchor would move the edge that
// was not dragged, a new offset; the copy is written over the item's whole text.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Resize.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A line shorter than this has no direction left to scale along.
constexpr float Resize_MinScaledLineLength = 1.0f;

// Any other direction is read as vertical, so the resize info has to be tested with IsValid before
// this is asked.
bool Resize_IsHorz(const TrecVyx4SymbolResizeInfo &R) { return R.ResizeType == srtToLeft || R.ResizeType == srtToRight; }

// The common road: the item copied, changed by AChange (false: refused) and written over
// the item's whole text.
bool Resize_Plan(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bKind,
                 const TrecVyx4SymbolResizeInfo &ResizeInfo,
                 const std::function<bool(TrecVyx4SectionItem_Attachments &)> &AChange,
                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // The callers work out bKind beforehand and have it tested here, so AChange runs only for an
    // attachment of the right kind and may rely on the symbol it captured.
    if (!ResizeInfo.IsValid() || !std::isfinite(ResizeInfo.LengthDelta) || !bKind)
        return false;
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!source)
        return false;
    const TQvRange range = AModel.Attachments_GetABCTextRange(AAttachIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    // AChange works on a copy, so whatever a refused change has done is dropped with it.
    TrecVyx4SectionItem_Attachments item = *source;
    if (!AChange(item))
        return false;
    const QString text = item.ToABCText();
    // Empty text is refused because writing it over the range would delete the attachment instead
    // of resizing it.
    if (text.isEmpty())
        return false;
    TextReplaceItem.Initialize(range, text);
    return true;
}

// The X offset of a resize that keeps the line centred on its anchor.
void Resize_OffsetHalfX(TrecVyx4SectionItem_Attachments &I, const TrecVyx4SymbolResizeInfo &R)
{
    // A centred line grows by half at each end, and shifting it by the other half puts the edge
    // that was not dragged back. A line from -10 to 10 that grows 4 to the right becomes -12 to
    // 12, then -10 to 14. A negative delta shrinks it by the same rule.
    const float dx = Size_ToDigitCoefX(R.LengthDelta) / 2.0f;
    I.Header.OffsetCoef.X += R.ResizeType == srtToLeft ? -dx : dx;
}

// A scaled line's new length (clamped at the shortest line that keeps a direction) and
// its scale factor; false for a line with no length to scale.
bool Resize_ScaledLine(float ALength, float &ADelta, float &AFactor)
{
    // The length is the divisor of the factor below, so zero and negative values stop here.
    if (!std::isfinite(ALength) || ALength <= 0.0f)
        return false;
    // A length of 10 with a delta of -15 stops at 1, which turns the delta into -9 and the factor
    // into 0.1. The corrected delta goes back to the caller, whose offset must match the size the
    // line really gets.
    const float next = std::max(ALength + ADelta, Resize_MinScaledLineLength);
    ADelta = next - ALength;
    AFactor = next / ALength;
    // A line already at its shortest and asked to shrink ends with a delta of 0 and is refused.
    return ADelta != 0.0f && std::isfinite(AFactor) && AFactor > 0.0f;
}

} // namespace

// Turns a length key into the same request an edge drag makes and hands it on, so the kinds and
// their minimum lengths are settled in one place.
bool CanResizeLineSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments, TVyx4InlineChangeAction Action,
                         TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Counted in digit widths or heights: a large step is a whole one, a small step a fifth. The
    // conversion below turns it into a size.
    float steps = 0.0f;
    bool bVert = false;
    switch (Action) {
    case aticaLength_Horz_Narrow_Large: steps = -1.0f; break;
    case aticaLength_Horz_Enlarge_Large: steps = 1.0f; break;
    case aticaLength_Horz_Narrow_Small: steps = -0.2f; break;
    case aticaLength_Horz_Enlarge_Small: steps = 0.2f; break;
    case aticaLength_Vert_Narrow_Large: steps = -1.0f, bVert = true; break;
    case aticaLength_Vert_Enlarge_Large: steps = 1.0f, bVert = true; break;
    case aticaLength_Vert_Narrow_Small: steps = -0.2f, bVert = true; break;
    case aticaLength_Vert_Enlarge_Small: steps = 0.2f, bVert = true; break;
    default: return false;
    }
    TrecVyx4SymbolResizeInfo resize;
    // Keys move the bottom or the right edge, so the top or the left edge stays where it is.
    if (bVert)
        resize.Initialize(srtToBottom, DigitCoefY_ToSize(steps));
    else
        resize.Initialize(srtToRight, DigitCoefX_ToSize(steps));
    TVyx4Symbol *symbol = AModel.Attach_GetSymbol(AAttachments);
    if (!symbol)
        return false;
    // The right-hand piece of a line broken over lines is held at its right end.
    const auto *arc = Symbol_As<TVyx4SymbolAttachArc>(symbol);
    const auto *fangZi = Symbol_As<TVyx4SymbolAttachFangZi>(symbol);
    if ((arc && arc->IsRight()) || (fangZi && fangZi->IsRight()))
        resize.Initialize(srtToLeft, -resize.LengthDelta);
    return CanResizeAttachmentsSymbol(AModel, AAttachments, resize, TextReplaceItems);
}

bool CanResizeAttachmentsSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments,
                                const TrecVyx4SymbolResizeInfo &ResizeInfo, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Tested before the delta enters any arithmetic, since the clamp below would carry a value
    // that is not finite into the new length.
    if (!ResizeInfo.IsValid() || !std::isfinite(ResizeInfo.LengthDelta))
        return false;
    TVyx4Symbol *symbol = AModel.Attach_GetSymbol(AAttachments);
    const TrecVyx4SectionItem_Attachments *item = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachments);
    // Both the drawn symbol and its text item are needed: the symbol tells the kind and some of
    // the lengths, the item holds the stored lengths.
    if (!symbol || !AModel.Attach_IsAttachments(AAttachments) || !item)
        return false;
    // The clamp changes this copy, and the planners get the copy, so length and offset follow from
    // the same corrected delta.
    TrecVyx4SymbolResizeInfo resize = ResizeInfo;
    // Grows or shrinks the delta so that the new length is not below the kind's minimum;
    // a symbol already shorter than that grows to it.
    const auto clamp = [&resize](float AOld, float AMinimum) {
        // With an old length of 10, a delta of -9 and a minimum of 3, the delta becomes -7. With
        // an old length of 2, even a delta of -1 becomes +1.
        resize.LengthDelta = std::max(AOld + resize.LengthDelta, AMinimum) - AOld;
    };
    TrecVyx4ABCTextReplaceItem one;
    bool ok = false;
    if (AModel.Attach_IsAttachDynamic(AAttachments)) {
        // Dynamics and braces take the old length from the item, arcs and AttachFangZi from the
        // drawn symbol; each planner must start from the same source, or the minimum would be
        // applied to another length.
        clamp(item->ADynamic.Length, 3.0f);
        ok = CanResizeAttachmentsSymbol_AttachDynamic(AModel, AAttachments, resize, one);
    } else if (const auto *arc = Symbol_As<TVyx4SymbolAttachArc>(symbol)) {
        clamp(arc->Length(), 2.0f);
        ok = CanResizeAttachmentsSymbol_AttachArc(AModel, AAttachments, resize, one);
    } else if (const auto *fangZi = Symbol_As<TVyx4SymbolAttachFangZi>(symbol)) {
        clamp(fangZi->Length(), 5.0f);
        ok = CanResizeAttachmentsSymbol_AttachFangZi(AModel, AAttachments, resize, one);
    } else if (AModel.Attach_IsAttachBrace(AAttachments)) {
        clamp(item->Brace.Length, 4.0f);
        ok = CanResizeAttachmentsSymbol_AttachBrace(AModel, AAttachments, resize, one);
    } else if (auto *text = Symbol_As<TVyx4SymbolAttachText>(symbol)) {
        // These receive what the tests below recognise, but only the length is used here. The
        // chosen planner runs its own test again to collect the values it needs for rewriting the
        // text.
        bool vert = false;
        float length = 0.0f;
        int32_t style = 0, type = 0;
        TVyx4GeneralLineType lineType{};
        TVyx4FangZiTextPos textPos{};
        QString s;
        QStringList strings;
        TGPSizeF size;
        bool dashed = false, filled = false;
        using TPlanner = bool (*)(const TVyx4SimpleBuffer &, int32_t, const TrecVyx4SymbolResizeInfo &,
                                  TrecVyx4ABCTextReplaceItem &);
        TPlanner planner = nullptr;
        // The first test that recognises the text picks the planner and fills in the length; a
        // rectangle reports a size, so its width stands in as the length.
        if (text->IsWaveLine(vert, length))
            planner = &CanResizeAttachmentsSymbol_AttachText_WaveLine;
        else if (text->IsSolidLine(vert, length))
            planner = &CanResizeAttachmentsSymbol_AttachText_SolidLine;
        else if (text->IsGeneralLine(lineType, vert, length, s, textPos))
            planner = &CanResizeAttachmentsSymbol_AttachText_GeneralLine;
        else if (text->IsRectangle(size, dashed, filled))
            length = size.Width, planner = &CanResizeAttachmentsSymbol_AttachText_Rectangle;
        else if (text->IsArc(length, style))
            planner = &CanResizeAttachmentsSymbol_AttachText_Arc;
        else if (text->IsInsideMeasure(type, length, s))
            planner = &CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol;
        else if (text->IsScatterText(length, strings))
            planner = &CanResizeAttachmentsSymbol_AttachText_ScatterText;
        // A text of no kind that has a length cannot be resized.
        if (!planner)
            return false;
        clamp(length, 4.0f);
        ok = planner(AModel, AAttachments, resize, one);
    } else if (AModel.Attach_IsAttachOften(AAttachments)) {
        // No clamp for this kind or the next: they are scaled, not given a length, and
        // Resize_ScaledLine sets their lower limit.
        ok = CanResizeAttachmentsSymbol_AttachOften(AModel, AAttachments, resize, one);
    } else if (AModel.Attach_IsAttachExtend(AAttachments)) {
        ok = CanResizeAttachmentsSymbol_AttachExtend(AModel, AAttachments, resize, one);
    } else if (AModel.Attach_IsAttachBranch(AAttachments)) {
        // A branch planner fills the list itself and may need several replacements, so its result
        // is returned directly instead of passing through the single item.
        return CanResizeAttachmentsSymbol_AttachBranch(AModel, AAttachments, resize, TextReplaceItems);
    }
    // An attachment that matched none of the branches still has ok at false, so the list stays
    // empty.
    if (ok)
        ABC_TextReplaceItems_Add(TextReplaceItems, one);
    return ok;
}

// The minimum length is applied by CanResizeAttachmentsSymbol, not here: a direct caller has to
// pass a delta that leaves a usable length.
bool CanResizeAttachmentsSymbol_AttachDynamic(const TVyx4SimpleBuffer &AModel, int32_t AAttachDynamic,
                                              const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return Resize_Plan(
        AModel, AAttachDynamic, AModel.Attach_IsAttachDynamic(AAttachDynamic), ResizeInfo,
        [&ResizeInfo](TrecVyx4SectionItem_Attachments &I) {
            if (!Resize_IsHorz(ResizeInfo))
                return false;
            I.ADynamic.Length += ResizeInfo.LengthDelta;
            // The anchor is at the left end, so growing to the right needs no shift, while growing
            // to the left moves the anchor by the full delta. A length of 10 from 0 to 10, dragged
            // 4 to the left, becomes 14 from -4 to 10.
            if (ResizeInfo.IsToLeft())
                I.Header.OffsetCoef.X -= Size_ToDigitCoefX(ResizeInfo.LengthDelta);
            return true;
        },
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc,
                                          const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // May be null when the attachment is no arc; Resize_Plan then refuses before the change below
    // can use the pointer.
    const auto *arc = Symbol_As<TVyx4SymbolAttachArc>(AModel.Attach_GetSymbol(AAttachArc));
    return Resize_Plan(
        AModel, AAttachArc, arc != nullptr, ResizeInfo,
        [&ResizeInfo, arc](TrecVyx4SectionItem_Attachments &I) {
            if (!Resize_IsHorz(ResizeInfo))
                return false;
            // The item first takes over the length the symbol has now and is then adjusted, so the
            // delta counts from what is on the page even where the stored length differs.
            I.Arc.SetLength(arc->Length());
            I.Arc.AdjustLength(ResizeInfo.LengthDelta);
            I.Arc.bAutoAlign = false;
            const float dx = Size_ToDigitCoefX(ResizeInfo.LengthDelta);
            // The right-hand piece is anchored at its right end, so only a drag of that end moves
            // the offset. For any other arc the anchor is at the left and the case is mirrored.
            if (arc->IsRight()) {
                if (ResizeInfo.IsToRight())
                    I.Header.OffsetCoef.X += dx;
            } else if (ResizeInfo.IsToLeft()) {
                I.Header.OffsetCoef.X -= dx;
            }
            return true;
        },
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t AAttachFangZi,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    const auto *fangZi = Symbol_As<TVyx4SymbolAttachFangZi>(AModel.Attach_GetSymbol(AAttachFangZi));
    return Resize_Plan(
        AModel, AAttachFangZi, fangZi != nullptr, ResizeInfo,
        [&ResizeInfo, fangZi](TrecVyx4SectionItem_Attachments &I) {
            if (!Resize_IsHorz(ResizeInfo))
                return false;
            // The new length is built on the symbol's present length, not on the one stored in the
            // item, as for an arc.
            I.FangZi.Length = fangZi->Length() + ResizeInfo.LengthDelta;
            I.FangZi.bAutoAlign = false;
            const float dx = Size_ToDigitCoefX(ResizeInfo.LengthDelta);
            // The same two anchors as for an arc: the right-hand piece shifts when its right end
            // is dragged, any other when its left end is.
            if (fangZi->IsRight()) {
                if (ResizeInfo.IsToRight())
                    I.Header.OffsetCoef.X += dx;
            } else if (ResizeInfo.IsToLeft()) {
                I.Header.OffsetCoef.X -= dx;
            }
            return true;
        },
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachBrace(const TVyx4SimpleBuffer &AModel, int32_t AAttachBrace,
                                            const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return Resize_Plan(
        AModel, AAttachBrace, AModel.Attach_IsAttachBrace(AAttachBrace), ResizeInfo,
        [&ResizeInfo](TrecVyx4SectionItem_Attachments &I) {
            // A brace has only a height, so a drag to the left or right is refused.
            if (Resize_IsHorz(ResizeInfo))
                return false;
            I.Brace.Length += ResizeInfo.LengthDelta;
            // The anchor is at the top: growing downwards leaves the offset alone, growing upwards
            // raises it by the full delta so that the bottom stays put.
            if (ResizeInfo.IsToTop())
                I.Header.OffsetCoef.Y -= Size_ToDigitCoefY(ResizeInfo.LengthDelta);
            return true;
        },
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachOften(const TVyx4SimpleBuffer &AModel, int32_t AAttachOften,
                                            const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    auto *often = Symbol_As<TVyx4SymbolAttachOften>(AModel.Attach_GetSymbol(AAttachOften));
    bool vert = false;
    float length = 0.0f;
    // The line test runs only on a symbol that exists. When it fails, vert and length mean
    // nothing, and bLine keeps Resize_Plan from using them.
    const bool bLine = often && often->IsLineSymbol(vert, length);
    return Resize_Plan(
        AModel, AAttachOften, bLine, ResizeInfo,
        [&ResizeInfo, vert, length](TrecVyx4SectionItem_Attachments &I) {
            // Equal values mean that the drag runs across the line: a horizontal drag on a
            // vertical line, or a vertical drag on a horizontal one.
            if (Resize_IsHorz(ResizeInfo) == vert)
                return false;
            // A local delta, because Resize_ScaledLine may shorten it and the offsets below must
            // use the shortened value.
            float delta = ResizeInfo.LengthDelta, factor = 1.0f;
            if (!Resize_ScaledLine(length, delta, factor))
                return false;
            // The item is resized through its scale: a line of 8 that grows by 2 is scaled by
            // 1.25. The top or left end is the anchor, so only a drag of that end shifts the
            // offset, and by the full delta.
            if (vert) {
                I.Often.AdjustScaleY(factor);
                if (ResizeInfo.IsToTop())
                    I.Header.OffsetCoef.Y -= Size_ToDigitCoefY(delta);
            } else {
                I.Often.AdjustScaleX(factor);
                if (ResizeInfo.IsToLeft())
                    I.Header.OffsetCoef.X -= Size_ToDigitCoefX(delta);
            }
            return true;
        },
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachExtend(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    auto *extend = Symbol_As<TVyx4SymbolAttachExtend>(AModel.Attach_GetSymbol(AAttachExtend));
    bool vert = false;
    float length = 0.0f;
    const bool bLine = extend && extend->IsLineSymbol(vert, length);
    return Resize_Plan(
        AModel, AAttachExtend, bLine, ResizeInfo,
        [&ResizeInfo, length](TrecVyx4SectionItem_Attachments &I) {
            // Only a drag to the left or right is accepted for this kind.
            if (!Resize_IsHorz(ResizeInfo))
                return false;
            // A copy of the request, so that the delta as limited by Resize_ScaledLine also
            // reaches the offset.
            TrecVyx4SymbolResizeInfo resize = ResizeInfo;
            float factor = 1.0f;
            if (!Resize_ScaledLine(length, resize.LengthDelta, factor))
                return false;
            // The factor multiplies the scale already there: going from 12 to 15 is a factor of
            // 1.25, which takes a scale of 1.5 to 1.875.
            I.Extend.Transform.Sx *= factor;
            // This line is centred on its anchor, so half the delta is enough to hold the other
            // end.
            Resize_OffsetHalfX(I, resize);
            return true;
        },
        TextReplaceItem);
}

namespace {

// The attach text of the kind AIs recognises, rewritten by AWrite with its new length;
// the offset keeps the line centred (or, for a vertical line grown at its top, keeps
// the bottom where it was).
bool Resize_Text(const TVyx4SimpleBuffer &AModel, int32_t AAttachText, const TrecVyx4SymbolResizeInfo &ResizeInfo,
                 bool bVertAllowed, const std::function<bool(TVyx4SymbolAttachText &, bool &, float &)> &AIs,
                 const std::function<void(TrecVyx4SymbolAttachText &, float)> &AWrite, bool bVertFromTop,
                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    auto *text = Symbol_As<TVyx4SymbolAttachText>(AModel.Attach_GetSymbol(AAttachText));
    bool vert = false;
    float length = 0.0f;
    // Recognition runs before Resize_Plan, so whatever AIs stores in its caller's variables is
    // ready when AWrite needs it.
    const bool bKind = text && AIs(*text, vert, length);
    // Capturing by reference is sound because Resize_Plan calls the change before it returns and
    // does not keep it.
    return Resize_Plan(AModel, AAttachText, bKind, ResizeInfo,
                       [&](TrecVyx4SectionItem_Attachments &I) {
                           // Kinds with no vertical form are treated as horizontal, which makes
                           // the next test refuse a drag to the top or bottom.
                           if (!bVertAllowed)
                               vert = false;
                           if (Resize_IsHorz(ResizeInfo) == vert)
                               return false;
                           // Only a length of zero or less is refused here; the larger minimum for
                           // texts comes from CanResizeAttachmentsSymbol and does not apply to a
                           // direct call.
                           const float next = length + ResizeInfo.LengthDelta;
                           if (!std::isfinite(next) || next <= 0.0f)
                               return false;
                           // The special text is written anew as a whole, so everything but the
                           // length has to come from what AIs read out of the old one.
                           AWrite(I.Text, next);
                           if (!vert) {
                               Resize_OffsetHalfX(I, ResizeInfo);
                           } else if (bVertFromTop) {
                               // This vertical line hangs from its top: growing downwards needs no
                               // shift, growing upwards lifts the anchor by the full delta.
                               if (ResizeInfo.IsToTop())
                                   I.Header.OffsetCoef.Y -= Size_ToDigitCoefY(ResizeInfo.LengthDelta);
                           } else {
                               // A vertical line centred on its anchor grows by half at each end.
                               // Growing 6 upwards adds 3 above and 3 below, and the shift of -3
                               // brings the bottom back.
                               const float dy = Size_ToDigitCoefY(ResizeInfo.LengthDelta) / 2.0f;
                               I.Header.OffsetCoef.Y += ResizeInfo.IsToTop() ? -dy : dy;
                           }
                           return true;
                       },
                       TextReplaceItem);
}

} // namespace

bool CanResizeAttachmentsSymbol_AttachText_WaveLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                    const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    bool vert = false;
    // The recogniser copies the direction into vert for the writer to use. The comma expression
    // ends in true so that a horizontal line, where vert is false, still counts as recognised. The
    // last flag says that the vertical form hangs from its top.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, true,
        [&vert](TVyx4SymbolAttachText &T, bool &V, float &L) { return T.IsWaveLine(V, L) && ((vert = V), true); },
        [&vert](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToWaveLine(vert, L); }, true, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_SolidLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                     const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    bool vert = false;
    // Same arrangement as the wave line, also hanging from its top when vertical; only the test
    // and the text written differ.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, true,
        [&vert](TVyx4SymbolAttachText &T, bool &V, float &L) { return T.IsSolidLine(V, L) && ((vert = V), true); },
        [&vert](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToSolidLine(vert, L); }, true, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_GeneralLine(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                       const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    bool vert = false;
    TVyx4GeneralLineType type{};
    QString s;
    TVyx4FangZiTextPos pos{};
    // The line type, the text on the line and its position are read by the recogniser and written
    // back unchanged, so only the length differs. The false flag marks the vertical form as
    // centred on its anchor.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, true,
        [&](TVyx4SymbolAttachText &T, bool &V, float &L) {
            return T.IsGeneralLine(type, V, L, s, pos) && ((vert = V), true);
        },
        [&](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToGeneralLine(type, vert, L, s, pos); }, false,
        TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_Rectangle(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                     const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TGPSizeF size;
    bool dashed = false, filled = false;
    // Only the width can be changed: the recogniser reports it as the length, and vertical drags
    // are refused.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, false,
        [&](TVyx4SymbolAttachText &T, bool &, float &L) {
            return T.IsRectangle(size, dashed, filled) && ((L = size.Width), true);
        },
        [&](TrecVyx4SymbolAttachText &T, float L) {
            // The height, the dashes and the fill come from the old rectangle; only the width is
            // new.
            T.SetABCTextToRectangle(TGPSizeF{L, size.Height}, dashed, filled);
        },
        false, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_Arc(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                               const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    int32_t style = 0;
    // An arc text has no vertical form, so the direction parameter is left unnamed and unset. The
    // style goes from the recogniser to the writer.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, false,
        [&](TVyx4SymbolAttachText &T, bool &, float &L) { return T.IsArc(L, style); },
        [&](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToArc(L, style); }, false, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_InsideMeasureSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                               const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    int32_t type = 0;
    QString s;
    // The type and the string read from the old text are written back with the new length;
    // vertical drags are refused.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, false,
        [&](TVyx4SymbolAttachText &T, bool &, float &L) { return T.IsInsideMeasure(type, L, s); },
        [&](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToInsideMeasure(type, L, s); }, false, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachText_ScatterText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText,
                                                       const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    QStringList strings;
    // The strings stay as they are and only the length they are given changes.
    return Resize_Text(
        AModel, AAttachText, ResizeInfo, false,
        [&](TVyx4SymbolAttachText &T, bool &, float &L) { return T.IsScatterText(L, strings); },
        [&](TrecVyx4SymbolAttachText &T, float L) { T.SetABCTextToScatterText(L, strings); }, false, TextReplaceItem);
}

bool CanResizeAttachmentsSymbol_AttachBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                             const TrecVyx4SymbolResizeInfo &ResizeInfo,
                                             TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // This planner does not go through Resize_Plan, because its plan is a list, so the tests made
    // there are repeated here. A vertical drag is refused.
    if (!ResizeInfo.IsValid() || !std::isfinite(ResizeInfo.LengthDelta) ||
        !AModel.Attach_IsAttachBranch(AAttachBranch) || !Resize_IsHorz(ResizeInfo))
        return false;
    // A left-edge drag moves the start back by as much as the length grows: a delta of 3 gives a
    // shift of -3, and the right end stays. A right-edge drag leaves the start alone.
    const float pos = ResizeInfo.IsToLeft() ? -ResizeInfo.LengthDelta : 0.0f;
    return CanEditAttachBranch_AdjustLengthAndPos(AModel, AAttachBranch, TextReplaceItems, pos, ResizeInfo.LengthDelta);
}
