// Hit testing: what lies under a point of the view (page, title item, line, basic, attach
// and page symbols with their text ranges), where a click puts the caret, and where page
// mode places a new or dragged page symbol.
//
// The view lays the pages out side by side in one plane (view millimetres); the main
// window hands the model each page's rectangle there (PageRectArray_View) before drawing.
// Every test that a rectangle holds a point allows two device pixels of the current
// graphics, so that thin symbols can be hit.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"

namespace {

// The area an attach symbol must undercut to be chosen (mm²): larger than any page.
constexpr float HitTest_NoArea = 999999.0f;

} // namespace

// ---------------------------------------------------------------------------------
// View and page positions

void TVyx4SimpleBuffer::ViewPosToPagePos(const TGPPointF &AViewPos, TrecVyx4PagePos &APagePos) const
{
    PagePos_FromPoint(PageRectArray_View, AViewPos, APagePos);
}

void TVyx4SimpleBuffer::PagePosToViewPos(const TrecVyx4PagePos &APagePos, TGPPointF &AViewPos) const
{
    PagePos_ToPoint(PageRectArray_View, APagePos, AViewPos);
}

const std::vector<int32_t> *TVyx4SimpleBuffer::AttachIndexesOfPage(int32_t APageIndex) const
{
    if (!FAttachIndexesOfPage_Built) {
        FAttachIndexesOfPage.assign(PageRangeArray.size(), {});
        for (int32_t i = 0; i < Attach_GetCount(); ++i) {
            const int32_t page = GetPageIndexFromAttachIndex(i);
            if (page >= 0 && size_t(page) < FAttachIndexesOfPage.size())
                FAttachIndexesOfPage[size_t(page)].push_back(i);
        }
        FAttachIndexesOfPage_Built = true;
    }
    if (APageIndex < 0 || size_t(APageIndex) >= FAttachIndexesOfPage.size())
        return nullptr;
    return &FAttachIndexesOfPage[size_t(APageIndex)];
}

void TVyx4SimpleBuffer::ViewPosToBufferPos(const TGPPointF &AViewPos, TrecVyx4BufferPos &ABufferPos) const
{
    ABufferPos.SetToDefault();
    if (PageRectArray_View.empty())
        return;
    TrecVyx4PagePos pagePos;
    ViewPosToPagePos(AViewPos, pagePos);
    if (!pagePos.IsValid())
        return;
    const int32_t page = pagePos.PageIndex;
    const TGPPointF pt = pagePos.PosAtPage;
    ABufferPos.PageIndex = page;
    ABufferPos.PosAtPage = pt;

    // The title block stands on the first page only.
    ABufferPos.bAtTitleBlock = page == 0 && GPRect_ContainsPt_2Px(TitleBlockBounds, pt);
    if (ABufferPos.bAtTitleBlock)
        for (size_t i = 0; i < TitleItemsBoundsArray.size(); ++i)
            if (GPRect_ContainsPt_2Px(TitleItemsBoundsArray[i], pt)) {
                ABufferPos.TitleItemIndex = int32_t(i);
                break;
            }
    if (Basic_IsEmpty())
        return;

    // The line whose layout box holds the point, then the symbol of that line.
    if (size_t(page) < PageInfoArray.size()) {
        const TQvRange lines = PageInfoArray[size_t(page)].LineIndexRange;
        if (Line_CheckIndex(lines))
            for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l)
                if (GPRect_ContainsPt_2Px(LineInfoArray[size_t(l)].Bounds.Layout, pt)) {
                    ABufferPos.LineIndex = l;
                    break;
                }
    }
    if (ABufferPos.LineIndex >= 0) {
        const TQvRange r = LineInfoArray[size_t(ABufferPos.LineIndex)].BasicIndexRange;
        if (Basic_CheckIndex(r))
            for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                if (GPRect_ContainsPt_2Px(BasicBuffer[size_t(i)]->BoundsWithPos(), pt)) {
                    ABufferPos.BasicIndex = i;
                    ABufferPos.ABCTextRange_Basic = GetABCTextRangeFromBasicIndex(i, false);
                    break;
                }
    }

    // Attach symbols may overlap (an articulation inside a text): the smallest box wins,
    // the lowest index among equal ones.
    if (const std::vector<int32_t> *attaches = AttachIndexesOfPage(page)) {
        float best = HitTest_NoArea;
        for (int32_t i : *attaches) {
            const TGPRectF box = AttachBuffer[size_t(i)]->BoundsWithPos();
            if (!GPRect_ContainsPt_2Px(box, pt))
                continue;
            const float area = box.Width * box.Height;
            if (area < best) {
                best = area;
                ABufferPos.AttachIndex = i;
            }
        }
        if (ABufferPos.AttachIndex >= 0)
            ABufferPos.ABCTextRange_Attach = GetABCTextRangeFromAttachIndex(ABufferPos.AttachIndex, pt);
    }

    for (int32_t i = 0; i < PageBuffer_GetCount(); ++i)
        if (PageBuffer_GetPageIndex(i) == page && GPRect_ContainsPt_2Px(PageBuffer[size_t(i)]->BoundsWithPos(), pt)) {
            ABufferPos.PageSymbolIndex = i;
            ABufferPos.ABCTextRange_Page = GetABCTextRangeFromPageSymbolIndex(i);
            break;
        }
}

// ---------------------------------------------------------------------------------
// Basic symbols and the caret from a page position

int32_t TVyx4SimpleBuffer::PagePosToBasicIndex(const TrecVyx4PagePos &APagePos, bool &bExactly, bool bNoReturn) const
{
    bExactly = false;
    if (!APagePos.IsValid() || Basic_IsEmpty())
        return -1;
    bool lineExactly = false;
    const int32_t line = GetLineIndexFromPagePos(APagePos, lineExactly);
    if (line < 0)
        return -1;
    bool exactly = false;
    int32_t index = GetBasicIndexFromPagePosAndLineIndex(APagePos, line, exactly);
    // A click on a Return stands for the symbol it follows on the line.
    if (bNoReturn && index > 0 && Basic_IsReturn(index) && Line_IsAtSameLine_FromBasicIndex(index - 1, index))
        --index;
    bExactly = exactly;
    return index;
}

void TVyx4SimpleBuffer::PagePosToCaretPos(const TrecVyx4PagePos &APagePos, TrecVyx4CaretPos_Index &ACaretPos) const
{
    ACaretPos.Initialize(0, false);
    if (Basic_IsEmpty() || !Page_CheckIndex(APagePos.PageIndex))
        return;
    bool lineExactly = false;
    const int32_t line = GetLineIndexFromPagePos(APagePos, lineExactly);
    if (!Line_CheckIndex(line))
        return;
    const int32_t first = Line_GetFirstBasicIndex(line);
    const int32_t last = Line_GetLastBasicIndex(line);
    if (!Basic_CheckIndex(first) || !Basic_CheckIndex(last))
        return;
    const float x = APagePos.PosAtPage.X;
    if (BasicBuffer[size_t(first)]->Pos().X > x) {
        ACaretPos.Initialize(first, false);
        return;
    }
    // Inside the line the caret takes the right side of the symbol under the point, so it
    // keeps the normal form of the keyboard moves.
    if (BasicBuffer[size_t(last)]->Pos().X >= x) {
        bool exactly = false;
        ACaretPos.Initialize(PagePosToBasicIndex(APagePos, exactly, true), true);
        return;
    }
    // Right of the line: an empty line's Return on its left side, else the line's end.
    if (Line_IsEmpty(line))
        ACaretPos.Initialize(last, false);
    else if (Basic_IsReturn(last) && last > first)
        ACaretPos.Initialize(last - 1, true);
    else
        ACaretPos.Initialize(last, !Basic_IsReturn(last));
}

// ---------------------------------------------------------------------------------
// Page-mode placement

TrecVyx4PagePos TVyx4SimpleBuffer::GetNewPagePos_ForPageSymbol(const plat::TRect &ADeviceRect) const
{
    TrecVyx4PagePos pos;
    pos.SetToInvalid();
    if (!ScorePanel)
        return pos;
    const plat::TPoint centre{int32_t((int64_t(ADeviceRect.Left) + ADeviceRect.Right) / 2),
                              int32_t((int64_t(ADeviceRect.Top) + ADeviceRect.Bottom) / 2)};
    ScorePanel->DevicePosToPagePos(centre, pos);
    if (pos.IsValid()) {
        const plat::TPoint half{int32_t(int64_t(ADeviceRect.Right - int64_t(ADeviceRect.Left)) / 2),
                                int32_t(int64_t(ADeviceRect.Bottom - int64_t(ADeviceRect.Top)) / 2)};
        const TGPPointF offset = ScorePanel->GetViewOffsetFromTwoDevicePts(plat::TPoint{0, 0}, half);
        pos.PosAtPage = TGPPointF(pos.PosAtPage.X - offset.X, pos.PosAtPage.Y - offset.Y);
        return pos;
    }
    ScorePanel->DevicePosToPagePos(plat::TPoint{ADeviceRect.Left, ADeviceRect.Top}, pos);
    return pos;
}

TGPPointF TVyx4SimpleBuffer::PageMode_GetNewSymbolPos() const
{
    const int32_t page = InternalStatus.CurrPageIndexForPageMode;
    if (page < 0 || size_t(page) >= PageRectArray_View.size())
        return TGPPointF(0.0f, 0.0f);
    TGPRectF visible = ScoreArea;
    if (!visible.Intersect(PageRectArray_View[size_t(page)]))
        return TGPPointF(0.0f, 0.0f);
    TrecVyx4PagePos pos;
    ViewPosToPagePos(GPRect_GetCenter(visible), pos);
    return pos.IsValid() ? pos.PosAtPage : TGPPointF(0.0f, 0.0f);
}

TrecVyx4PagePos TVyx4SimpleBuffer::PageMode_GetPagePosOfScoreCenter() const
{
    const TGPPointF centre = GPRect_GetCenter(ScoreArea);
    TrecVyx4PagePos pos;
    ViewPosToPagePos(centre, pos);
    // Between pages: try the point one page gap left and up, which lies on the page
    // before the gap.
    if (!pos.IsValid())
        ViewPosToPagePos(TGPPointF(centre.X - ViewStatus().PageGapX, centre.Y - ViewStatus().PageGapY), pos);
    if (!pos.IsValid())
        pos.Initialize(0, DocOptions().Param_Paper.GetPaperCenterPt());
    return pos;
}
