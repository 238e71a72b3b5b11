// Vertical layout: the room the title block of the ".Title" section takes above the
// score, which sets the lowest top the first line may start at; the lines' baselines,
// their places on the pages, pagination and vertical justification; and the title blocks
// placed on pages with the line they head.
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "model/Vyx4.Buffer.SimpleBuffer.SongScope.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.Faceless.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.TitleBlock.h"
#include "notation/Vyx4.TitleBlock.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <optional>
#include <vector>

void TVyx4SimpleBuffer::CreateTitleBlock()
{
    const TrecVyx4DocOptions &o = DocOptions();
    TitleItemsBoundsArray.clear();
    TitleBlockPathes.clear();
    TitleBlockBounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (FLeaveOutDecorationOutlines) {
        // The song reads only whether there is a title block (the first song then starts
        // from the key, meter and tempo it announces); its outlines, its items' boxes and
        // its height are for the pages, which a song-only build never draws.
        // Without font faces nothing measures: the answer is then the one plain from the
        // texts, which is why a process goes faceless only where there is one.
        const std::optional<bool> plain =
            MusicFont_Faceless() ? TitleBlockTakesRoom_WithoutMeasuring(FABCBuffer->Section_Title.Buffer)
                                 : std::nullopt;
        if (plain) {
            const TGPRectF r = o.GetLayoutRectForTitleBlock();
            TitleBlockBounds = TGPRectF(r.X, r.Y, r.Width, 0.0f);
            bWithTitleBlock = *plain;
        } else
            bWithTitleBlock = TitleBlock_TakesRoom(o.GetLayoutRectForTitleBlock(), FABCBuffer->Section_Title.Buffer,
                                                   TitleBlockBounds);
    } else {
        TVyx4TitleBlockItemRects itemRects{};
        TitleBlock_GetPathesAndBounds(o.GetLayoutRectForTitleBlock(), FABCBuffer->Section_Title.Buffer,
                                      TitleBlockBounds, TitleBlockPathes, false, itemRects);
        TitleItemsBoundsArray.assign(itemRects.begin(), itemRects.end());
        bWithTitleBlock = !TitleBlockBounds.IsEmptyArea();
    }

    float height = 0.0f;
    float gap = 0.0f;
    if (o.TitleBlock_HeightForLayout != 0.0f) {
        // A fixed height reserves its room whether or not the title section says anything.
        height = o.TitleBlock_HeightForLayout;
        gap = DigitCoefY_ToSize(o.Param_VertSpacing.GapCoef_TitleBlock_Score);
    } else if (bWithTitleBlock) {
        height = TitleBlockBounds.GetBottom() - o.Param_Paper.MarginTop;
        gap = DigitCoefY_ToSize(o.Param_VertSpacing.GapCoef_TitleBlock_Score);
    }
    FirstLineTop_Min = o.Param_Paper.MarginTop + height + gap;
}

// ---------------------------------------------------------------------------------
// Lines on pages (layout step 13). Horizontal layout leaves every line on one long line
// at Y = 0; here each line gets its vertical extent and baseline, moves to its place on
// one tall page, and that page is cut into pages, which are then justified vertically.

void TVyx4SimpleBuffer::LineInfoArray_GetBounds_SingleLine()
{
    for (TrecVyx4LineInfoItem &line : LineInfoArray) {
        line.Bounds.SetToDefault();
        if (!Basic_CheckIndex(line.BasicIndexRange))
            continue;
        for (int32_t i = line.BasicIndexRange.StartIndex; i <= line.BasicIndexRange.GetEndIndex(); ++i) {
            TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
            TrecVyx4CalcInfo_BoundsInfo b = s->CalcInfo.Bounds_Total;
            b.MyOffset(s->Pos());
            line.Bounds.MyUnion(b, false, false);
        }
    }
}

namespace {

// The top the first line needs below a title block: its layout box, or higher where the
// ink of its attachments (chord names, texts, marks that take no room of their own)
// stands above it. A title block keeps its gap to that top, as it would to a taller line.
float VertLayout_FirstLineTop(const TVyx4SimpleBuffer &AModel, const TrecVyx4LineInfoItem &ALine)
{
    float top = ALine.Bounds.Layout.Y;
    if (!AModel.bWithTitleBlock || !AModel.Basic_CheckIndex(ALine.BasicIndexRange))
        return top;
    for (int32_t i = ALine.BasicIndexRange.StartIndex; i <= ALine.BasicIndexRange.GetEndIndex(); ++i) {
        const TVyx4Symbol *s = AModel.Basic_GetSymbol(i);
        const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
        const TGPRectF &ink = groups.Attachments.Bounds.Black;
        if (!groups.Attachments.AttachIndexArray.empty() && !ink.IsEmptyArea())
            top = std::min(top, s->Pos().Y + ink.Y);
    }
    return top;
}

} // namespace

void TVyx4SimpleBuffer::LineInfoArray_GetBaselineY()
{
    // The gap runs from the lowest point of a line, its lyrics included, to the highest
    // point of the next.
    const float gap = DigitCoefY_ToSize(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score);
    for (int32_t l = 0; l < GetLinesCount(); ++l) {
        TrecVyx4LineInfoItem &line = LineInfoArray[size_t(l)];
        if (l == 0) {
            line.BaselineY = FirstLineTop_Min - VertLayout_FirstLineTop(*this, line);
            continue;
        }
        const TrecVyx4LineInfoItem &prev = LineInfoArray[size_t(l - 1)];
        float e = gap;
        if (line.IsEmpty() || prev.IsEmpty())
            e = gap * 0.5f;
        else if (prev.bWithReturn)
            e = gap * Line_GetParagraphGapCoef(l - 1);
        line.BaselineY = prev.Bounds.Layout.GetBottom() + prev.BaselineY + e - line.Bounds.Layout.Y;
    }
}

void TVyx4SimpleBuffer::SingleLineToSinglePage()
{
    const float marginLeft = DocOptions().Param_Paper.MarginLeft;
    for (int32_t l = 0; l < GetLinesCount(); ++l) {
        TrecVyx4LineInfoItem &line = LineInfoArray[size_t(l)];
        const TGPPointF offset(marginLeft + Line_GetIndentGap(l) - line.Bounds.Layout.X, line.BaselineY);
        Basic_OffsetSymbols(line.BasicIndexRange, offset);
        line.Bounds.MyOffset(offset);
    }
}

int32_t TVyx4SimpleBuffer::Page_GetBracedSystemEnd(int32_t ALineIndex, int32_t APageStart) const
{
    const int32_t brace = System_GetLineBrace(ALineIndex);
    TVyx4Symbol *s = Attach_GetSymbol(brace);
    const auto *b = Symbol_As<TVyx4SymbolAttachBrace>(s);
    const TVyx4Symbol *basic = b ? Basic_GetSymbol(s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex) : nullptr;
    if (!basic || APageStart < 0 || APageStart > ALineIndex)
        return ALineIndex;
    // Attach symbols take their places from their basic symbols only after the pages are
    // cut; the brace stands where it will stand, relative to the lines of its page.
    TGPRectF box = s->Bounds();
    const TGPPointF at = s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx;
    box.Offset(basic->Pos().X + at.X, basic->Pos().Y + at.Y);
    int32_t start = -1, end = -1;
    if (!System_GetBraceLines(TQvRange::Create2(APageStart, GetLinesCount() - 1), box.Y - b->ExtraLineLength(),
                              box.GetBottom(), start, end) ||
        start != ALineIndex)
        return ALineIndex;
    // As the system lines take it: the empty lines at its foot are not its own.
    while (end > ALineIndex && Line_IsEmpty(end))
        --end;
    return std::max(end, ALineIndex);
}

void TVyx4SimpleBuffer::GetPageRangeArray()
{
    PageRangeArray.clear();
    const int32_t count = GetLinesCount();
    if (count == 0)
        return;
    const float height = DocOptions().GetLayoutHeight();
    float top = DocOptions().Param_Paper.MarginTop;
    int32_t start = 0;
    for (int32_t l = 0; l < count;) {
        // A brace joins the lines of its own page only: the lines of a braced system go to
        // a page together, or its parts would stop sounding together. A plain line is a
        // block of its own.
        const int32_t last = Page_GetBracedSystemEnd(l, start);
        float bottom = LineInfoArray[size_t(l)].Bounds.Layout.GetBottom();
        bool pageBreak = false;
        for (int32_t k = l; k <= last; ++k) {
            bottom = std::max(bottom, LineInfoArray[size_t(k)].Bounds.Layout.GetBottom());
            pageBreak = pageBreak || (Line_IsParagraphEnd(k) && Paragraph_GetPageBreak(GetParagraphIndexFromLineIndex(k)));
        }
        const bool over = (bottom - top) - height > 0.5f;
        // A block that does not fit starts the next page, unless it stands alone: a line or
        // a system taller than a page keeps a page of its own. It is looked at again there,
        // as the first block of its page.
        if (over && l > start) {
            PageRangeArray.push_back(TQvRange::Create2(start, l - 1));
            start = l;
            top = LineInfoArray[size_t(start)].Bounds.Layout.Y;
            continue;
        }
        l = last + 1;
        if (!over && !pageBreak && l < count)
            continue;
        PageRangeArray.push_back(TQvRange::Create2(start, last));
        start = l;
        if (start < count)
            top = LineInfoArray[size_t(start)].Bounds.Layout.Y;
    }
}

void TVyx4SimpleBuffer::Line_OffsetY(int32_t ALineIndex, float ADY)
{
    if (!Line_CheckIndex(ALineIndex) || ADY == 0.0f)
        return;
    TrecVyx4LineInfoItem &line = LineInfoArray[size_t(ALineIndex)];
    Basic_OffsetYSymbols(ALineIndex, ADY);
    line.BaselineY += ADY;
    line.Bounds.MyOffsetY(ADY);
}

void TVyx4SimpleBuffer::SinglePageToMultiPage()
{
    const TrecVyx4DocOptions &o = DocOptions();
    const TGPRectF layout = o.GetLayoutRect();
    const float maxFactor = o.Param_FitFactor.MaxFactorForFitHeight;
    for (int32_t p = 0; p < int32_t(PageRangeArray.size()); ++p) {
        const TQvRange r = PageRangeArray[size_t(p)];
        if (!Line_CheckIndex(r))
            continue;
        const int32_t s = r.StartIndex;
        const int32_t e = r.GetEndIndex();
        const int32_t n = r.Length;
        const int32_t lastParagraph = Page_GetLastParagraph(p, true);
        const bool justify = lastParagraph >= 0 && Paragraph_GetJustifyVert(lastParagraph);
        const float avail = p == 0 ? layout.GetBottom() - FirstLineTop_Min : o.GetLayoutHeight();
        const float used =
            LineInfoArray[size_t(e)].Bounds.Layout.GetBottom() - LineInfoArray[size_t(s)].Bounds.Layout.Y;
        const float extra = std::min((maxFactor - 1.0f) * used, avail - used);
        // The room is spread between blocks: the parts of a braced system keep their
        // distances, or its brace, measured in millimetres, would no longer reach them all.
        // Every other line is a block of its own.
        std::vector<int32_t> block(size_t(n), 0);
        int32_t blocks = 0;
        if (justify && extra > 0.0f)
            for (int32_t l = s; l <= e; ++blocks)
                for (const int32_t last = std::min(Page_GetBracedSystemEnd(l, s), e); l <= last; ++l)
                    block[size_t(l - s)] = blocks;
        if (p == 0) {
            if (blocks <= 1)
                continue;
            // With a title block the room below it grows as well.
            const float step = bWithTitleBlock ? extra / float(blocks) : extra / float(blocks - 1);
            const int32_t first = bWithTitleBlock ? 1 : 0;
            for (int32_t k = 0; k < n; ++k)
                Line_OffsetY(s + k, float(block[size_t(k)] + first) * step);
            continue;
        }
        const float shift = layout.Y - LineInfoArray[size_t(s)].Bounds.Layout.Y;
        const float step = blocks > 1 ? extra / float(blocks - 1) : 0.0f;
        for (int32_t k = 0; k < n; ++k)
            Line_OffsetY(s + k, shift + float(block[size_t(k)]) * step);
    }
    GetPageInfoArray();
}

// ---------------------------------------------------------------------------------
// Title blocks placed on pages (build step 12)

void TVyx4SimpleBuffer::Update_PageTitleBlockInfoArray_WithAttachPos()
{
    GetPageTitleBlockInfoArray_WithAttachPos(PageTitleBlockInfoArray_WithAttachPos);
}

void TVyx4SimpleBuffer::GetPageTitleBlockInfoArray_WithAttachPos(
    std::vector<TrecVyx5PageTitleBlockInfoItem_WithAttachPos> &AArray) const
{
    AArray.clear();
    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i) {
        const int32_t at = GetAttachPosForPageTitleBlock(i);
        const auto *block = Symbol_As<TVyx4SymbolTitleBlock>(PageBuffer_GetSymbol(i));
        if (at < 0 || !block)
            continue;
        TrecVyx5PageTitleBlockInfoItem_WithAttachPos item;
        item.PageBufferIndex = i;
        item.AttachPos_BasicIndex = at;
        item.AttachPos_LineIndex = GetLineIndexFromBasicIndex(at);
        block->GetMeterAndKeyAndTempo(item.MeterAndKeyAndTempo);
        AArray.push_back(item);
    }
}

int32_t TVyx4SimpleBuffer::GetAttachPosForPageTitleBlock(int32_t APageSymbolIndex) const
{
    TVyx4Symbol *block = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!block || !block->IsTitleBlock())
        return -1;
    const TQvRange lines = Page_GetLineIndexRange(GetPageIndexFromPageSymbolIndex(APageSymbolIndex));
    if (!Line_CheckIndex(lines))
        return -1;
    const TGPRectF box = block->BoundsWithPos();
    const float y = box.Y + box.Height * 0.5f;
    for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
        if (Line_GetLineBaseY(l) <= y + 5.0f)
            continue;
        // Only an empty line takes it: the block stands for the heading of what follows.
        const int32_t first = Line_GetFirstBasicIndex(l);
        return Basic_IsReturn(first) ? first : -1;
    }
    return -1;
}

float TVyx4SimpleBuffer::LineRange_GetMaxLeftWidth(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return 0.0f;
    float width = 0.0f;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        if (const TVyx4Symbol *first = Line_GetSymbol_LineStart(l))
            width = std::max(width, first->LeftWidth());
    return width;
}
