// The score view's picture: page backgrounds, the owner's drawing, the selection and
// the indicators, all into the off-screen bitmap.
#include "controls/Vyx4.Component.ScorePanel.h"

#include "core/MyUtils.FineTimer.h"
#include "core/MyUtils.GDIPlus.Common.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"

#include <QPainter>

namespace {

constexpr TColor ScorePanelDraw_clBlack = 0x000000;
constexpr TColor ScorePanelDraw_clGrey = 0x808080;      // (128, 128, 128)
constexpr TGPColor ScorePanelDraw_Grey = 0xFF808080u;    // opaque
constexpr TGPColor ScorePanelDraw_GreyHalf = 0x80808080u; // alpha 128
constexpr TGPColor ScorePanelDraw_Black = 0xFF000000u;
constexpr TGPColor ScorePanelDraw_PageFrameBlue = 0x800000FFu; // blue, alpha 128
constexpr float ScorePanelDraw_ShadowWidth = 1.0f;              // mm
constexpr float ScorePanelDraw_MarginTick = 5.0f;               // mm
constexpr float ScorePanelDraw_PageFrameWidth = 2.0f;           // mm
constexpr float ScorePanelDraw_GridCell = 2.5f;                 // mm
constexpr int32_t ScorePanelDraw_GridCellsPerLarge = 4;

} // namespace

void TQvScorePanel::Redraw(int32_t APagesCount)
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-ScorePanel.Redraw"));
    if (APagesCount > 0)
        CalcInfo.PageCount = APagesCount;
    GetCalcInfoAndUpdateHMI();
    Draw();
    UpdateScreen();
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-ScorePanel.Redraw"));
}

void TQvScorePanel::UpdateScreen()
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-UpdateScreen"));
    // Only what the last drawing changed goes to the screen; the caret, which lives on the
    // screen alone, is wiped where it stood.
    QRegion region = FChangedRegion;
    if (FCaretIsShowing)
        region += FCaretShownRect;
    PaintBox->UpdateToScreen(region);
    FChangedRegion = QRegion();
    // The new copy covers the caret.
    FCaretIsShowing = false;
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-UpdateScreen"));
}

void TQvScorePanel::PaintBoxPaint(TQvGDIPlusPaintBox *)
{
    // Only a stale picture is drawn again here; the paint box then shows it.
    FWholeDrawPending = true;
    Draw();
    FChangedRegion = QRegion();
    FCaretIsShowing = false;
}

void TQvScorePanel::Draw()
{
    if (!PaintBox)
        return;
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-ScorePanel.Draw"));
    // The first run records the picture (its profiling marks are the drawing's); the
    // bitmap then gets only what changed, or all of it after a change of the view.
    bool bFirst = true;
    const QRegion changed = PaintBox->RenderChanges(
        [this, &bFirst] {
            DrawPicture(bFirst);
            bFirst = false;
        },
        FWholeDrawPending);
    FWholeDrawPending = false;
    FChangedRegion += changed;
    FLastDrawnRegion = changed;
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-ScorePanel.Draw"));
}

void TQvScorePanel::ForceWholeDraw()
{
    FWholeDrawPending = true;
}

double TQvScorePanel::LastDrawnArea() const
{
    double area = 0.0;
    for (const QRect &r : FLastDrawnRegion)
        area += double(r.width()) * double(r.height());
    return area;
}

void TQvScorePanel::DrawPicture(bool bFirstRun)
{
    const bool bMarks = bFirstRun;
    // The clip is the paint box as it is now: size, zoom and scrolling may all have changed
    // since the last picture, and a clip left from then would hide what lies outside it.
    GetMemGraphics()->setClip(PaintBox->GetWorldRect());
    SendRequest(spetBeforeDraw);
    DrawBackGround();
    if (bMarks)
        TQvFineTimer::Pause(ProfileTimer, QStringLiteral("DrawBackGround"));
    // The highlight is state the owner brings up to date; one Draw's runs all draw the
    // same picture, so the first run (the recording) asks for it for all.
    if (bMarks)
        SendRequest(spetRequestDrawHighlight);
    SendRequest(spetRequestDrawForeGround);
    if (bMarks)
        TQvFineTimer::Pause(ProfileTimer, QStringLiteral("DrawForeGround"));
    DrawSelection();
    const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    if (aux.bShowSymbolAttachIndicator)
        DrawHighlightSymbolIndicator();
    if (aux.bShowAWCoefLockedMarker)
        DrawAWCoefLockedIndicator();
    if (aux.bShowReturnSymbol)
        DrawPageBreakMarker();
    DrawWithinSymbolEditStatusIndicator();
    DrawPlayingNoteIndicator();
}

void TQvScorePanel::DrawBackGround()
{
    TQvMyUtilsVCL::Canvas_Clear(GetMemCanvas(), ScorePanelDraw_clGrey);
    // Pages wholly away from the part being drawn (with room for the shadow and the outline)
    // are not walked: a long score has most of its pages off the screen.
    constexpr float reach = 10.0f; // mm
    const TGPRectF drawn = GetMemGraphics()->getLimitedClipBounds();
    auto near = [&](const TGPRectF &APage) {
        return TGPRectF(APage.X - reach, APage.Y - reach, APage.Width + 2.0f * reach, APage.Height + 2.0f * reach)
            .IntersectsWith(drawn);
    };
    for (const TGPRectF &page : CalcInfo.PageRectArray)
        if (near(page))
            DrawPageBackGround(page);
    if (ViewStatus().AuxInfo.bShowGrid) {
        for (const TGPRectF &page : CalcInfo.PageRectArray)
            if (near(page))
                TQvGDIPlusDrawing::DrawGrid(GetMemGraphics(), page, ScorePanelDraw_GridCell,
                                            ScorePanelDraw_GridCellsPerLarge, false);
    }
}

void TQvScorePanel::DrawPageBackGround(const TGPRectF &APageRect)
{
    const IGPGraphics &g = GetMemGraphics();
    const TrecVyx4ApplicationOptions_Page_Color &colors = ApplicationOptions().Page.Color;
    const TGPColor back = colors.GetColor_BackGnd();
    if (ViewStatus().bHighlightedMode && colors.HighlightedMode_GetBackGndIsGradientFill())
        TQvGDIPlusCommon::FillRectWithGradient(g, APageRect, back);
    else
        TQvGDIPlusDrawing::FillRect_WorldUnit(g, APageRect, back);
    if (FPageBmp)
        g->drawImage(*FPageBmp, APageRect);

    TQvMyUtilsVCL::Canvas_DrawRect(GetMemCanvas(), ViewRectToDeviceRect(APageRect), ScorePanelDraw_clBlack);

    // The shadow: along the right edge from 1 mm below the top to 1 mm below the bottom,
    // and along the bottom edge from 1 mm right of the left edge to 1 mm beyond the right.
    const float s = ScorePanelDraw_ShadowWidth;
    TQvGDIPlusDrawing::FillRect_WorldUnit(g, TGPRectF(APageRect.GetRight(), APageRect.Y + s, s, APageRect.Height),
                                          ScorePanelDraw_Black);
    TQvGDIPlusDrawing::FillRect_WorldUnit(g, TGPRectF(APageRect.X + s, APageRect.GetBottom(), APageRect.Width, s),
                                          ScorePanelDraw_Black);

    if (ViewStatus().AuxInfo.bShowPageMarginMarker)
        DrawPageMarginMarker(APageRect);
}

void TQvScorePanel::DrawPageMarginMarker(const TGPRectF &APageRect)
{
    const IGPGraphics &g = GetMemGraphics();
    TGPRectF area = DocOptions().GetLayoutRect();
    area.X += APageRect.X;
    area.Y += APageRect.Y;
    const float L = area.X, T = area.Y, R = area.GetRight(), B = area.GetBottom();
    const float t = ScorePanelDraw_MarginTick;
    auto tick = [&](float x1, float y1, float x2, float y2) {
        TQvGDIPlusDrawing::DrawHairLine(g, TGPPointF(x1, y1), TGPPointF(x2, y2), ScorePanelDraw_Grey);
    };
    // Two ticks at each corner, pointing away from the layout area.
    tick(L - t, T, L, T);
    tick(L, T - t, L, T);
    tick(R, T, R + t, T);
    tick(R, T - t, R, T);
    tick(L - t, B, L, B);
    tick(L, B, L, B + t);
    tick(R, B, R + t, B);
    tick(R, B, R, B + t);
    TQvGDIPlusDrawing::DrawRectangle_Dashed_Hair(g, area, ScorePanelDraw_GreyHalf);
}

void TQvScorePanel::DrawSelection()
{
    // Without an answer nothing is inverted: rectangles of an earlier score stay unused.
    FSelectionRectArray.clear();
    SendRequest(spetRequestSelectionRectArray);
    QPainter *canvas = GetMemCanvas();
    if (!canvas || !canvas->isActive())
        return;
    for (const TrecVyx4RectAtPage &r : FSelectionRectArray) {
        const TRect d = PageRectToDeviceRect(r);
        const QRect q(QPoint(d.Left - 2, d.Top - 3), QPoint(d.Right + 2 - 1, d.Bottom + 3 - 1));
        if (q.isEmpty())
            continue;
        canvas->save();
        canvas->resetTransform();
        // The band being drawn again, if any, bounds the inversion as it bounds all else.
        if (const QRegion *limit = PaintBox->RenderLimit())
            canvas->setClipRegion(*limit, Qt::ReplaceClip);
        else
            canvas->setClipping(false);
        canvas->setCompositionMode(QPainter::RasterOp_NotDestination);
        canvas->fillRect(q, Qt::black);
        canvas->restore();
    }
}

void TQvScorePanel::DrawPageFrameForPageMode(int32_t APageIndex)
{
    if (APageIndex < 0 || size_t(APageIndex) >= CalcInfo.PageRectArray.size())
        return;
    GetMemGraphics()->drawRectangle(GpPen(ScorePanelDraw_PageFrameBlue, ScorePanelDraw_PageFrameWidth),
                                    CalcInfo.PageRectArray[size_t(APageIndex)]);
}

void TQvScorePanel::DrawHighlightSymbolIndicator()
{
    SendRequest(spetRequestDrawHighlightSymbolIndicator);
}

void TQvScorePanel::DrawAWCoefLockedIndicator()
{
    SendRequest(spetRequestDrawAWCoefLockedIndicator);
}

void TQvScorePanel::DrawPageBreakMarker()
{
    SendRequest(spetRequestDrawPageBreakMarker);
}

void TQvScorePanel::DrawWithinSymbolEditStatusIndicator()
{
    SendRequest(spetRequestDrawWithinSymbolEditStatusIndicator);
}

void TQvScorePanel::DrawPlayingNoteIndicator()
{
    SendRequest(spetRequestDrawPlayingNote);
}

void TQvScorePanel::UpdatePageBkGndImage()
{
    FPageBmp.reset();
    const QSize s = GetPageSize_Device(true);
    Page_CreateBkGndImageBitmap(s.width(), s.height(), ApplicationOptions().Page, FPageBmp);
}
