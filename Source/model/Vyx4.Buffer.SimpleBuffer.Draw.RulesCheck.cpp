// The rules-check indicators drawn among the view's aids, in page millimetres: a line
// under or a dashed frame around each finding, bar numbers coloured by the measure's
// duration error, and the red frame of the finding clicked in the health checkup.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.GDIPlus.Common.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.Common.Geometry.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.TitleBlock.h"

#include <algorithm>

namespace {

// Opaque red at alpha 128: the frame of the finding clicked in the health checkup.
constexpr TGPColor RulesCheck_ClickedRed = 0x80FF0000u;

// One view option gates the rules findings. The bar numbers themselves and the clicked finding's
// frame are drawn without asking it.
bool RulesIndicatorsOn() { return ViewStatus().AuxInfo.bShowRulesCheckLyricMarker; }

TGPColor RulesIndicatorColor() { return ViewStatus().AuxInfo.Color_RulesCheckMarker; }

} // namespace

void TVyx4SimpleBuffer::_Draw_RulesCheckIndicator_Bounds(const IGPGraphics &g, const TGPRectF &ABounds, float ADelta)
{
    // Emptiness is tested before the inflation below, which would otherwise turn an empty
    // rectangle into a small visible frame.
    if (!g || GPRect_IsEmptyArea(ABounds))
        return;
    TGPRectF r = ABounds;
    r.Inflate(ADelta, ADelta);
    TQvGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, r, RulesIndicatorColor());
}

void TVyx4SimpleBuffer::_Draw_RulesCheckInicator_FromSymbol(const IGPGraphics &g, TVyx4Symbol *ASymbol, bool bFrame)
{
    // A null symbol is accepted, so callers pass the result of an index lookup straight in.
    if (!g || !ASymbol)
        return;
    const TGPRectF b = ASymbol->BoundsWithPos();
    if (bFrame) {
        _Draw_RulesCheckIndicator_Bounds(g, b, 1.0f);
        return;
    }
    // The underline is at least 3 mm long, centred on the symbol, so that narrow ones stay
    // noticeable. A barline at X 50 with width 0.4 has its centre at 50.2 and gets a line from
    // 48.7 to 51.7; a symbol 6 mm wide keeps its own edges.
    const float centre = b.X + 0.5f * b.Width;
    const float y = b.GetBottom() + 1.0f;
    TQvGDIPlusDrawing::DrawLine(g, TGPPointF(std::min(b.X, centre - 1.5f), y),
                                TGPPointF(std::max(b.GetRight(), centre + 1.5f), y), 0.5f, RulesIndicatorColor());
}

// The three title findings frame their title item.
static void RulesCheck_DrawTitleItem(TVyx4SimpleBuffer &B, const IGPGraphics &g, bool bFinding, int32_t AItem)
{
    // The cast makes a negative item index huge, so this single comparison rejects both ends of
    // the range.
    if (!RulesIndicatorsOn() || !bFinding || !B.bWithTitleBlock || size_t(AItem) >= B.TitleItemsBoundsArray.size())
        return;
    B._Draw_RulesCheckIndicator_Bounds(g, B.TitleItemsBoundsArray[size_t(AItem)], 1.0f);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(const IGPGraphics &g)
{
    RulesCheck_DrawTitleItem(*this, g, RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, tbitTitle);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(const IGPGraphics &g)
{
    RulesCheck_DrawTitleItem(*this, g, RulesCheckResult_Error_TitleBlock_KeyAndMeters, tbitKeyAndMeters);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_Tempo(const IGPGraphics &g)
{
    // The tempo finding has no title item of its own here: it frames the expression item.
    RulesCheck_DrawTitleItem(*this, g, RulesCheckResult_Error_TitleBlock_Tempo, tbitExpression);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Locate(const IGPGraphics &g, int32_t ALineIndex)
{
    // Returns before the line's range is looked up when there is nothing to mark.
    if (!RulesIndicatorsOn() || RulesCheckResult_ErrorArray_LyricLocate.empty())
        return;
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(r))
        return;
    // The list ascends by attach index, and the lyrics of a verse by note: each finding
    // is tested against the line once.
    for (int32_t a : RulesCheckResult_ErrorArray_LyricLocate) {
        // The finding holds the attach index of a lyric, but the mark goes under the note that
        // carries it.
        const int32_t note = Attach_GetBasicIndex(a);
        if (r.Include(note))
            _Draw_RulesCheckInicator_FromSymbol(g, Basic_GetSymbol(note), false);
    }
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Overlap(const IGPGraphics &g, int32_t ALineIndex)
{
    if (!RulesIndicatorsOn())
        return;
    // A finding is drawn on this line only if the helper reports bounds for it here; the zero
    // delta puts the frame exactly on those bounds.
    for (const TrecVyx4RulesCheckItem_LyricOverlap &item : RulesCheckResult_ErrorArray_LyricOverlap) {
        TGPRectF rect;
        if (_RulesCheck_LyricOverlap_GetTotalBounds_AtLine(ALineIndex, item, rect))
            _Draw_RulesCheckIndicator_Bounds(g, rect, 0.0f);
    }
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_AttachBrace(const IGPGraphics &g, int32_t ALineIndex)
{
    if (!RulesIndicatorsOn())
        return;
    // The item's index is an attach index here, so the line is found through the symbol it hangs
    // on.
    for (const TrecVyx4RulesCheckItem_Brace &item : RulesCheckResult_ErrorArray_Brace)
        if (GetLineIndexFromBasicIndex(Attach_GetBasicIndex(item.SymbolIndex)) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(item.SymbolIndex), true);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Barline(const IGPGraphics &g, int32_t ALineIndex)
{
    if (!RulesIndicatorsOn())
        return;
    const TQvRange r = Line_GetBasicIndexRange(ALineIndex);
    // Here the item's index is a basic index and can be tested against the line's range directly.
    for (const TrecVyx4RulesCheckItem_Barline &item : RulesCheckResult_ErrorArray_Barline)
        if (r.Include(item.SymbolIndex))
            _Draw_RulesCheckInicator_FromSymbol(g, Basic_GetSymbol(item.SymbolIndex), false);
}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(const IGPGraphics &g, int32_t ALineIndex)
{
    if (!RulesIndicatorsOn())
        return;
    // The line comes from the anchor, not from where the symbol is drawn, so a symbol lying off
    // the page is still found with its line.
    for (const TrecVyx4RulesCheckItem_OutOfPageLayout &item : RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol)
        if (GetLineIndexFromBasicIndex(Attach_GetBasicIndex(item.SymbolIndex)) == ALineIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, Attach_GetSymbol(item.SymbolIndex), true);
}

// Arc findings are listed in the report but not marked on the page.
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Arc(const IGPGraphics &, int32_t) {}

void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_PageSymbol(const IGPGraphics &g, int32_t APageIndex)
{
    if (!RulesIndicatorsOn())
        return;
    // These items index the page buffer, whose symbols belong to a page and not to a line.
    for (const TrecVyx4RulesCheckItem_OutOfPageLayout &item : RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol)
        if (PageBuffer_GetPageIndex(item.SymbolIndex) == APageIndex)
            _Draw_RulesCheckInicator_FromSymbol(g, PageBuffer_GetSymbol(item.SymbolIndex), true);
}

// The number is laid out twice: once at its usual place to learn its bounds, then again after
// everything beneath it has been measured and the height corrected. It is drawn whether or not the
// rules indicators are on; that switch affects only the frame at the end.
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_BarNumber(const IGPGraphics &g, int32_t AMeasureIndex)
{
    if (!g || !Measure_CheckIndex(AMeasureIndex))
        return;
    const TVyx4Symbol *first = Basic_GetSymbol(Measure_GetFirstBasicIndex(AMeasureIndex));
    if (!first)
        return;
    const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    const TGPSizeF digit = GetNormalDigitSize();
    // The offsets are multiples of the digit size: a coefficient of 0.5 with digits 2 mm wide
    // moves the number 1 mm to the right.
    TGPPointF at(first->Pos().X + aux.BarNumberOffsetCoef.X * digit.Width,
                 first->Pos().Y + aux.BarNumberOffsetCoef.Y * digit.Height);
    const TVyx4DVErrorType type = MeasureInfoArray[size_t(AMeasureIndex)].ErrorType;
    const QString number = GetBarNumberOfMeasure(AMeasureIndex);
    IGPGraphicsPath path;
    TGPRectF bounds;
    MusicFont_GetTextPath_AtPos(fuAuxInfo, number, at, path, true, bounds, rpLeftTop);
    // A chord or a high note under the number reaches above its usual place, and so do
    // the marks over the measure's notes (ties and slurs, a tie's part continued from the
    // line before, ornaments, chord names and other texts): the number rises to stand
    // clear of whatever of the measure lies beneath it.
    const float gap = 0.15f * digit.Height;
    // Y grows downwards, so this holds the highest top edge found so far. Starting at the number's
    // bottom plus the gap means that a measure with nothing in the way gives a shift of zero.
    float clear = bounds.GetBottom() + gap;
    // Counts only what overlaps the number horizontally and reaches above the current limit;
    // bounds without height are ignored.
    const auto under = [&](const TGPRectF &b) {
        if (b.Height > 0.0f && b.GetRight() >= bounds.X && b.X <= bounds.GetRight() && b.Y < clear)
            clear = b.Y;
    };
    const TQvRange measure = Measure_GetBasicIndexRange(AMeasureIndex);
    // Slurs and ties from the measures before, on the same line, that end under the number.
    const int32_t lineStart = Line_GetFirstBasicIndex(GetLineIndexFromMeasureIndex(AMeasureIndex));
    // The search back stops at the line's first symbol or after 64 symbols, whichever comes first.
    // For a measure starting at 100 it runs from 99 down to 36 if the line starts at 20, and down
    // to 80 if the line starts at 80.
    if (Basic_CheckIndex(measure) && lineStart >= 0)
        for (int32_t i = measure.StartIndex - 1; i >= std::max(lineStart, measure.StartIndex - 64); --i)
            for (const int32_t a : BasicBuffer[size_t(i)]->CalcInfo.AttachmentsInfo().Arcs.AttachIndexArray)
                if (TVyx4Symbol *arc = Attach_GetSymbol(a); arc && !arc->Hided())
                    under(arc->BoundsWithPos());
    if (Basic_CheckIndex(measure))
        for (int32_t i = measure.StartIndex; i <= measure.GetEndIndex(); ++i) {
            TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
            const TGPRectF b = s->BoundsWithPos();
            // Ends the scan at the first symbol starting right of the number, which relies on the
            // symbols of a measure running from left to right.
            if (b.X > bounds.GetRight())
                break;
            // A barline does not lift the number by itself, but the marks attached to it still
            // count below.
            if (!Basic_IsBarline(i))
                under(b);
            // In the loop below, g names an attachment group and hides the graphics parameter of
            // the same name.
            const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
            for (const TrecVyx4CalcInfo_AttachmentsInfoItem *g : {&groups.Articulations, &groups.Arcs, &groups.Attachments})
                for (const int32_t a : g->AttachIndexArray)
                    if (TVyx4Symbol *mark = Attach_GetSymbol(a); mark && !mark->Hided())
                        under(mark->BoundsWithPos());
        }
    // With the bottom at 30, a gap of 0.5 and an obstacle top at 28, the number rises by 2.5, so
    // its bottom lands at 27.5, one gap above the obstacle.
    at.Y -= bounds.GetBottom() + gap - clear;
    MusicFont_GetTextPath_AtPos(fuAuxInfo, number, at, path, false, bounds, rpLeftTop);
    TQvGDIPlusPath::PathFill(g, path, aux.GetBarNumberColor(int32_t(type)));
    // Other error types show in the number's colour alone; only the big error also frames the
    // notes of the measure.
    if (RulesIndicatorsOn() && type == detBigError)
        _Draw_RulesCheckIndicator_Bounds(g, Measure_GetBounds_Note(AMeasureIndex), 1.0f);
}

void TVyx4SimpleBuffer::Draw_HealthCheckupIndicator(const IGPGraphics &g, int32_t APageIndex)
{
    // The rules switch is not consulted: this frame answers a click in the checkup.
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    for (const TrecVyx4RectAtPage &r : HealthCheckup_IndicatorForItemClicked_PageRectArray) {
        if (!Page_CheckIndex(r.PageIndex) || r.PageIndex != APageIndex)
            break;
        // A copy is inflated, so the stored rectangle does not grow with each repaint.
        TGPRectF rect = r.Rect;
        rect.Inflate(1.0f, 1.0f);
        TQvGDIPlusDrawing::DrawRectangle_Dashed(g, rect, RulesCheck_ClickedRed, 0.5f);
    }
}
