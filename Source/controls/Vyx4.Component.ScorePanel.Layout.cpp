// The score view's layout: pages in columns, the scroll bars and the paint box.
#include "controls/Vyx4.Component.ScorePanel.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>
#include <cmath>

namespace {

// round(Max x part / whole) held in 0 .. Max; the whole bar when there is nothing to scroll.
int32_t ScorePanelLayout_BarPageSize(float APart, float AWhole)
{
    if (!(AWhole > 0.0f))
        return TQvScorePanel::ScrollBarMax;
    const int64_t v = DelphiRound(double(TQvScorePanel::ScrollBarMax) * double(APart) / double(AWhole));
    return int32_t(std::clamp<int64_t>(v, 0, TQvScorePanel::ScrollBarMax));
}

// round(Max x location / whole) held in 0 .. Max - page + 1.
int32_t ScorePanelLayout_BarPosition(float ALocation, float AWhole, int32_t APageSize)
{
    if (!(AWhole > 0.0f))
        return 0;
    const int64_t v = DelphiRound(double(TQvScorePanel::ScrollBarMax) * double(ALocation) / double(AWhole));
    return int32_t(std::clamp<int64_t>(v, 0, int64_t(TQvScorePanel::ScrollBarMax) - APageSize + 1));
}

float ScorePanelLayout_PixelsToWorld(int32_t APixels, float APixelsPerWorld)
{
    return APixelsPerWorld > 0.0f ? float(APixels) / APixelsPerWorld : 0.0f;
}

} // namespace

void TQvScorePanel::CalcInfo_Compute(TrecCalcInfo_ScrollBarAndPaintBox &AInfo, const TrecScorePanelLayoutInput &AInput)
{
    const float W = AInput.PaperSize.Width;
    const float H = AInput.PaperSize.Height;
    const float gH = AInput.PageGapX;
    const float gV = AInput.PageGapY;
    const int32_t pages = std::max(AInfo.PageCount, 0);

    // Client size and bar height in millimetres of the view.
    AInfo.ViewSize_World = TGPSizeF(ScorePanelLayout_PixelsToWorld(AInfo.ViewSize_Pixel.width(), AInput.PixelsPerWorldX),
                                    ScorePanelLayout_PixelsToWorld(AInfo.ViewSize_Pixel.height(), AInput.PixelsPerWorldY));
    AInfo.HorzScrollBarHeight_World =
        ScorePanelLayout_PixelsToWorld(AInfo.HorzScrollBarHeight_Pixel, AInput.PixelsPerWorldY);
    const float b = AInfo.HorzScrollBarHeight_World;
    const int32_t bPx = AInfo.HorzScrollBarHeight_Pixel;

    // Columns: the setting, else as many as fit (a tenth of a page of tolerance).
    int32_t columns = AInput.PageColumnSetting;
    if (columns == 0) {
        const double fit = W > 0.0f ? std::floor(double(AInfo.ViewSize_World.Width) / double(W) + 0.1) : 1.0;
        columns = int32_t(std::clamp(fit, 1.0, double(INT32_MAX)));
    }
    columns = std::max(1, std::min(columns, std::max(pages, 1)));
    AInfo.PageColumnCount = columns;

    const int32_t rows = pages > 0 ? (pages - 1) / columns + 1 : 0;
    if (pages > 0)
        AInfo.MinTotalSize_World = TGPSizeF(float(columns) * W + float(columns + 1) * gH, float(rows) * H + float(rows + 1) * gV);
    else
        AInfo.MinTotalSize_World = TGPSizeF(0.0f, 0.0f);
    const TGPSizeF V = AInfo.ViewSize_World;
    const TGPSizeF T = AInfo.MinTotalSize_World;

    // Which bars show.
    if (V.Width >= T.Width + b) {
        AInfo.bScrollBarVisible_Horz = false;
        AInfo.bScrollBarVisible_Vert = V.Height < T.Height;
    } else if (V.Width >= T.Width) {
        AInfo.bScrollBarVisible_Horz = AInfo.bScrollBarVisible_Vert = V.Height < T.Height;
    } else {
        AInfo.bScrollBarVisible_Horz = true;
        AInfo.bScrollBarVisible_Vert = V.Height - b < T.Height;
    }

    // The paint box: the client less the visible bars.
    AInfo.PaintBoxSize_Pixel = QSize(std::max(0, AInfo.ViewSize_Pixel.width() - (AInfo.bScrollBarVisible_Vert ? bPx : 0)),
                                     std::max(0, AInfo.ViewSize_Pixel.height() - (AInfo.bScrollBarVisible_Horz ? bPx : 0)));
    AInfo.PaintBoxSize_World =
        TGPSizeF(ScorePanelLayout_PixelsToWorld(AInfo.PaintBoxSize_Pixel.width(), AInput.PixelsPerWorldX),
                 ScorePanelLayout_PixelsToWorld(AInfo.PaintBoxSize_Pixel.height(), AInput.PixelsPerWorldY));

    // The bars' thumbs and positions, and the location taken back from them.
    TGPPointF loc = AInfo.ViewLocation_World;
    if (AInfo.bScrollBarVisible_Horz) {
        AInfo.ScrollBarPageSize_Horz = ScorePanelLayout_BarPageSize(AInfo.PaintBoxSize_World.Width, T.Width);
        AInfo.ScrollBarPosition_Horz = ScorePanelLayout_BarPosition(loc.X, T.Width, AInfo.ScrollBarPageSize_Horz);
        loc.X = float(AInfo.ScrollBarPosition_Horz) * T.Width / float(ScrollBarMax);
    } else {
        AInfo.ScrollBarPageSize_Horz = AInfo.ScrollBarPosition_Horz = 0;
        loc.X = 0.0f;
    }
    if (AInfo.bScrollBarVisible_Vert) {
        AInfo.ScrollBarPageSize_Vert = ScorePanelLayout_BarPageSize(AInfo.PaintBoxSize_World.Height, T.Height);
        AInfo.ScrollBarPosition_Vert = ScorePanelLayout_BarPosition(loc.Y, T.Height, AInfo.ScrollBarPageSize_Vert);
        loc.Y = float(AInfo.ScrollBarPosition_Vert) * T.Height / float(ScrollBarMax);
    } else {
        AInfo.ScrollBarPageSize_Vert = AInfo.ScrollBarPosition_Vert = 0;
        loc.Y = 0.0f;
    }
    AInfo.ViewLocation_World = loc;

    // Pages centred when the paint box is wider (or taller) than all of them.
    const float offX = AInfo.PaintBoxSize_World.Width > T.Width ? (AInfo.PaintBoxSize_World.Width - T.Width) / 2.0f + gH : gH;
    const float offY =
        AInfo.PaintBoxSize_World.Height > T.Height ? (AInfo.PaintBoxSize_World.Height - T.Height) / 2.0f + gV : gV;
    AInfo.PageRectArray.assign(size_t(pages), TGPRectF());
    for (int32_t i = 0; i < pages; ++i) {
        const int32_t column = i % columns;
        const int32_t row = i / columns;
        AInfo.PageRectArray[size_t(i)] = TGPRectF(float(column) * (gH + W) + offX, float(row) * (gV + H) + offY, W, H);
    }
}

TrecScorePanelLayoutInput TQvScorePanel::LayoutInput() const
{
    TrecScorePanelLayoutInput in;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    in.PaperSize = TGPSizeF(paper.Width, paper.Height);
    in.PageGapX = ViewStatus().PageGapX;
    in.PageGapY = ViewStatus().PageGapY;
    in.PageColumnSetting = ViewStatus().PageColumnCount;
    const TGPSizeF px = TQvGDIPlusTransform::WorldToDevice_Size(GetMemGraphics(), TGPSizeF(1.0f, 1.0f));
    in.PixelsPerWorldX = px.Width;
    in.PixelsPerWorldY = px.Height;
    return in;
}

void TQvScorePanel::GetCalcInfo()
{
    if (!PaintBox)
        return;
    CalcInfo.HorzScrollBarHeight_Pixel = sbHorz->sizeHint().height();
    CalcInfo.ViewSize_Pixel = contentsRect().size();
    CalcInfo.ViewLocation_World = GetViewLocation_World();
    CalcInfo_Compute(CalcInfo, LayoutInput());
    SetTransformInfo_Location(CalcInfo.ViewLocation_World);
}

void TQvScorePanel::UpdateHMIFromCalcInfo()
{
    if (!PaintBox)
        return;
    const QPoint o = contentsRect().topLeft();
    const QSize pb = CalcInfo.PaintBoxSize_Pixel;
    const int32_t b = CalcInfo.HorzScrollBarHeight_Pixel;
    PaintBox->setGeometry(QRect(o, pb));
    // Now, not at the resize event, which a hidden control receives only when shown.
    PaintBox->EnsureMemBitmapCovers(pb);
    if (CalcInfo.bScrollBarVisible_Horz) {
        sbHorz->setGeometry(o.x(), o.y() + pb.height(), pb.width(), b);
        sbHorz->SetPageSize(CalcInfo.ScrollBarPageSize_Horz);
        sbHorz->SetPosition(CalcInfo.ScrollBarPosition_Horz);
        sbHorz->show();
    } else {
        sbHorz->hide();
    }
    if (CalcInfo.bScrollBarVisible_Vert) {
        sbVert->setGeometry(o.x() + pb.width(), o.y(), b, pb.height());
        sbVert->SetPageSize(CalcInfo.ScrollBarPageSize_Vert);
        sbVert->SetPosition(CalcInfo.ScrollBarPosition_Vert);
        sbVert->show();
    } else {
        sbVert->hide();
    }
    // The corner between the bars (the bars and the paint box repaint themselves as they
    // move; the whole frame would repaint the paint box's picture with it).
    if (CalcInfo.bScrollBarVisible_Horz && CalcInfo.bScrollBarVisible_Vert)
        update(QRect(o.x() + pb.width(), o.y() + pb.height(), b, b));
}

void TQvScorePanel::GetCalcInfoAndUpdateHMI()
{
    GetCalcInfo();
    UpdateHMIFromCalcInfo();
}
