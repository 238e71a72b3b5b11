// A score view for model tests: pages side by side in view millimetres, shown from the
// view origin at 96 dpi and scale 1, with a caret that is shown or hidden on request. The
// page rectangles are set directly, on the view and on the model alike.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <cmath>
#include <vector>

namespace kvtest {

class FakeScoreView : public IVyx4ScoreView
{
public:
    static constexpr float PixelsPerMm = 96.0f / 25.4f;
    static constexpr float PageGap = 5.0f;

    std::vector<TGPRectF> PageRects;
    bool bShowCaret = true;
    plat::gp::IGPBitmap PageBackground; // what PageBmp gives (none unless a test sets one)

    // APageCount paper-sized pages in one row, PageGap apart and from the view's edges,
    // handed to the model together with the view itself.
    void LayOutPages(TVyx4SimpleBuffer &AModel, int32_t APageCount, float APaperWidth = 210.0f,
                     float APaperHeight = 297.0f)
    {
        PageRects.clear();
        for (int32_t i = 0; i < APageCount; ++i)
            PageRects.push_back(TGPRectF(PageGap + float(i) * (APaperWidth + PageGap), PageGap, APaperWidth, APaperHeight));
        AModel.PageRectArray_View = PageRects;
        AModel.ScorePanel = this;
    }

    static TGPPointF DeviceToView(const plat::TPoint &P)
    {
        return TGPPointF(float(P.X) / PixelsPerMm, float(P.Y) / PixelsPerMm);
    }
    static plat::TPoint ViewToDevice(const TGPPointF &P)
    {
        return plat::TPoint{int32_t(std::lround(P.X * PixelsPerMm)), int32_t(std::lround(P.Y * PixelsPerMm))};
    }

    void DevicePosToPagePos(const plat::TPoint &ADevicePos, TrecVyx4PagePos &APagePos) const override
    {
        PagePos_FromPoint(PageRects, DeviceToView(ADevicePos), APagePos);
    }
    plat::TPoint PagePosToDevicePos(const TrecVyx4PagePos &APagePos) const override
    {
        TGPPointF p;
        PagePos_ToPoint(PageRects, APagePos, p);
        return ViewToDevice(p);
    }
    plat::TPoint PagePosToScreenPos(const TrecVyx4PagePos &APagePos) const override
    {
        return PagePosToDevicePos(APagePos);
    }
    TGPPointF GetViewOffsetFromTwoDevicePts(const plat::TPoint &AFrom, const plat::TPoint &ATo) const override
    {
        return TGPPointF(float(ATo.X - AFrom.X) / PixelsPerMm, float(ATo.Y - AFrom.Y) / PixelsPerMm);
    }
    plat::TRect PageRectToDeviceRect(const TrecVyx4RectAtPage &ARectAtPage) const override
    {
        const TGPRectF &r = ARectAtPage.Rect;
        const plat::TPoint a = PagePosToDevicePos(TrecVyx4PagePos::Create(ARectAtPage.PageIndex, TGPPointF(r.X, r.Y)));
        const plat::TPoint b =
            PagePosToDevicePos(TrecVyx4PagePos::Create(ARectAtPage.PageIndex, TGPPointF(r.GetRight(), r.GetBottom())));
        return plat::TRect{a.X, a.Y, b.X, b.Y};
    }
    TGPRectF DeviceRectToViewRect(const plat::TRect &ADeviceRect) const override
    {
        const TGPPointF a = DeviceToView(plat::TPoint{ADeviceRect.Left, ADeviceRect.Top});
        const TGPPointF b = DeviceToView(plat::TPoint{ADeviceRect.Right, ADeviceRect.Bottom});
        return TGPRectF(a.X, a.Y, b.X - a.X, b.Y - a.Y);
    }
    bool ShowCaret() const override { return bShowCaret; }
    void SetShowCaret(bool Value) override { bShowCaret = Value; }
    plat::gp::IGPBitmap PageBmp() const override { return PageBackground; }

    // The visible area in view millimetres (everything unless a test narrows it), moved by
    // ScrollToLeftTop like the score panel moves its view.
    TGPRectF Visible{-1.0e6f, -1.0e6f, 2.0e6f, 2.0e6f};
    int32_t ScrollCount = 0;
    bool ScrollToLeftTop(const TrecVyx4PagePos &APagePos, bool bUncondition, bool bOnlyCalc) override
    {
        if (APagePos.PageIndex < 0 || size_t(APagePos.PageIndex) >= PageRects.size())
            return false;
        TGPPointF p;
        PagePos_ToPoint(PageRects, APagePos, p);
        const bool insideX = Visible.X <= p.X && p.X <= Visible.GetRight();
        const bool insideY = Visible.Y <= p.Y && p.Y <= Visible.GetBottom();
        const bool needed = bUncondition || !(insideX && insideY);
        if (!needed || bOnlyCalc)
            return needed;
        // The point comes to the left or top edge.
        if (!insideX)
            Visible.X = p.X;
        if (!insideY)
            Visible.Y = p.Y;
        ++ScrollCount;
        return true;
    }
};

} // namespace kvtest
