/*
 * Drives the score view: turns Qt input into events for the owner, converts between page, view and
 * device coordinates, and moves, zooms and blinks the caret. Scale and location live in the
 * transform of the paint box's memory graphics, so conversions and queries read them back from
 * there. Changes to them run through SetTransformInfo, which also adjusts the bars' small step and
 * tells the owner. Page conversions depend on CalcInfo.PageRectArray, so a layout must have run
 * before them. A bar's action goes through ActionTriggered to ScrollBarScroll, which turns the bar
 * position into a view location and draws.
 */
#include "controls/Vyx4.Component.ScorePanel.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.FineTimer.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Buttons other than right and middle, the side buttons included, are reported as the left one.
TMouseButton ScorePanel_MouseButton(Qt::MouseButton AButton)
{
    switch (AButton) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

} // namespace

// Hands out a reference to one static flag, so the caller sets it by assignment. Until it is true,
// resizeEvent marks the picture for a whole draw but does not redraw.
bool &MainForm_FirstActivated()
{
    static bool activated = false;
    return activated;
}

// ---------------------------------------------------------------------------------
// Scroll bar

TQvScrollBar::TQvScrollBar(Qt::Orientation AOrientation, QWidget *AParent) : QScrollBar(AOrientation, AParent)
{
    // The keys stay with the score view, which hands them to the main window.
    setFocusPolicy(Qt::NoFocus);
    setRange(0, Max);
    setSingleStep(Max / 40);
    setPageStep(1);
    setValue(0);
    // Qt emits actionTriggered after moving the slider position but before taking it over as the
    // value. That gap lets ActionTriggered replace the step.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int a) { ActionTriggered(a); });
}

// Sets the thumb size and the range that goes with it. Call it before SetPosition, which clamps to
// the range set here.
void TQvScrollBar::SetPageSize(int32_t Value)
{
    FPageSize = std::clamp(Value, 0, Max);
    // While FBusy is above zero ActionTriggered returns at once, so changes made by the program
    // are not reported as scrolling. It is a counter, so such sections may nest.
    ++FBusy;
    // The class library's bar runs its position up to Max - PageSize + 1.
    setRange(0, FPageSize > 0 ? Max - FPageSize + 1 : Max);
    // FPageSize may be 0, but the step given to Qt stays at least 1.
    setPageStep(std::max(FPageSize, 1));
    --FBusy;
}

void TQvScrollBar::SetPosition(int32_t Value)
{
    ++FBusy;
    setValue(std::clamp(Value, minimum(), maximum()));
    --FBusy;
}

// Translates Qt's slider action into a scroll code, lets OnScroll choose the position, then puts
// that position back into the slider.
void TQvScrollBar::ActionTriggered(int AAction)
{
    if (FBusy)
        return;
    TScrollCode code;
    // value() is still the position from before the action, while a drag needs sliderPosition(),
    // which already follows the thumb.
    int32_t pos = value();
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = scLineDown;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = scLineUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = scPageDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = scPageUp;
        break;
    case QAbstractSlider::SliderMove:
        code = scTrack;
        pos = sliderPosition();
        break;
    case QAbstractSlider::SliderToMinimum:
        code = scTop;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = scBottom;
        break;
    default:
        code = scEndScroll;
        break;
    }
    // pos goes by reference: what the handler leaves in it becomes the slider position below.
    if (OnScroll)
        OnScroll(this, code, pos);
    // The handler decided the position; the slider's own step is replaced by it.
    ++FBusy;
    // After this signal Qt takes the slider position as the new value, so without this line its
    // own step would win over the handler's.
    setSliderPosition(std::clamp(pos, minimum(), maximum()));
    --FBusy;
}

// ---------------------------------------------------------------------------------
// Construction

TQvScorePanel::TQvScorePanel(QWidget *AOwner, TScorePanelEventHandler AScorePanelEventHandler)
    : QFrame(AOwner), FScorePanelEvent(std::move(AScorePanelEventHandler))
{
    setObjectName(QStringLiteral("ScorePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // The panel takes the keyboard focus itself; the bars and the paint box are set to refuse it,
    // so key events arrive at keyPressEvent here.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, true);

    auto makeBar = [this](Qt::Orientation o, const char *name) {
        auto *bar = new TQvScrollBar(o, this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->SetSmallChange(ScrollBarMax / 40);
        bar->LargeChange = 625;
        bar->OnScroll = [this](TQvScrollBar *s, TScrollCode c, int32_t &p) { ScrollBarScroll(s, c, p); };
        // Lets eventFilter catch the wheel before the bar would scroll by its own rules.
        bar->installEventFilter(this);
        // Bars start hidden; UpdateHMIFromCalcInfo shows those the layout calls for.
        bar->hide();
        return bar;
    };
    sbHorz = makeBar(Qt::Horizontal, "ScrollBar_Horz");
    sbVert = makeBar(Qt::Vertical, "ScrollBar_Vert");

    // Created after the bars. GetCalcInfo, UpdateHMIFromCalcInfo and ScrollBarScroll test this
    // pointer and do nothing while it is null.
    PaintBox = new TQvGDIPlusPaintBox(this);
    PaintBox->setFocusPolicy(Qt::NoFocus);
    PaintBox->installEventFilter(this);
    PaintBox->setGeometry(contentsRect());
    PaintBox->OnRender = [this](TQvGDIPlusPaintBox *s) { PaintBoxPaint(s); };
    PaintBox->OnPaintOverlay = [this](TQvGDIPlusPaintBox *, QPainter &p) { PaintBoxCaretOverlay(p); };
    PaintBox->OnMouseDown = [this](TQvGDIPlusPaintBox *, Qt::MouseButton b, TShiftState s, int32_t x, int32_t y) {
        PaintBoxMouseDown(b, s, x, y);
    };
    PaintBox->OnMouseUp = [this](TQvGDIPlusPaintBox *, Qt::MouseButton b, TShiftState s, int32_t x, int32_t y) {
        PaintBoxMouseUp(b, s, x, y);
    };
    PaintBox->OnMouseMove = [this](TQvGDIPlusPaintBox *, TShiftState s, int32_t x, int32_t y) {
        PaintBoxMouseMove(s, x, y);
    };
    PaintBox->OnDblClick = [this](TQvGDIPlusPaintBox *) { PaintBoxDblClick(); };

    // Millimetres at scale 1, and every text of the program is measured on it.
    SetDestGraphics_Setup(PaintBox->MemBitmapGraphics());
}

TQvScorePanel::~TQvScorePanel()
{
    // The blink timer goes first, so that no tick can reach the panel while the rest of it is
    // being taken down.
    Timer_Caret.reset();
}

// ---------------------------------------------------------------------------------
// Events to the owner

void TQvScorePanel::SendEvent(TrecVyx4ScorePanelEventInfo &AInfo)
{
    // The handler gets a pointer to the caller's record, which in this file is a local variable,
    // so it must not keep the pointer after returning. An empty handler drops the event.
    if (FScorePanelEvent)
        FScorePanelEvent(this, &AInfo);
}

void TQvScorePanel::SendRequest(TVyx4ScorePanelEventType AType)
{
    TrecVyx4ScorePanelEventInfo info;
    info.aType = AType;
    SendEvent(info);
}

// ---------------------------------------------------------------------------------
// Conversions

const IGPGraphics &TQvScorePanel::GetMemGraphics() const
{
    // This graphics holds the current scale and location, so a conversion made before a scroll or
    // zoom is stale after it.
    return PaintBox->MemBitmapGraphics();
}

QPainter *TQvScorePanel::GetMemCanvas() const
{
    return PaintBox->MemBitmapCanvas();
}

TGPPointF TQvScorePanel::DevicePosToViewPos(const TPoint &ADevicePos) const
{
    return DevicePosFToViewPos(TGPPointF(float(ADevicePos.X), float(ADevicePos.Y)));
}

TGPPointF TQvScorePanel::DevicePosFToViewPos(const TGPPointF &ADevicePos) const
{
    return TQvGDIPlusTransform::DeviceToWorld_Point(GetMemGraphics(), ADevicePos);
}

TPoint TQvScorePanel::ViewPosToDevicePos(const TGPPointF &AViewPos) const
{
    return GPPoint_ToPoint(ViewPosToDevicePosF(AViewPos));
}

TGPPointF TQvScorePanel::ViewPosToDevicePosF(const TGPPointF &AViewPos) const
{
    return TQvGDIPlusTransform::WorldToDevice_Point(GetMemGraphics(), AViewPos);
}

TGPRectF TQvScorePanel::DeviceRectToViewRect(const TRect &ADeviceRect) const
{
    return TQvGDIPlusTransform::DeviceToWorld_Rect(
        GetMemGraphics(), TGPRectF(float(ADeviceRect.Left), float(ADeviceRect.Top), float(ADeviceRect.Width()),
                                   float(ADeviceRect.Height())));
}

// Converts two corners instead of a corner and a size, so rectangles that meet at the same view
// coordinate also meet at the same device pixel.
TRect TQvScorePanel::ViewRectToDeviceRect(const TGPRectF &AViewRect) const
{
    const TPoint tl = ViewPosToDevicePos(AViewRect.GetLocation());
    const TPoint br = ViewPosToDevicePos(TGPPointF(AViewRect.GetRight(), AViewRect.GetBottom()));
    return TRect{tl.X, tl.Y, br.X, br.Y};
}

TGPRectF TQvScorePanel::ViewRectToDeviceRectF(const TGPRectF &AViewRect) const
{
    return TQvGDIPlusTransform::WorldToDevice_Rect_GP(GetMemGraphics(), AViewRect);
}

// Uses the page rectangles of the last layout; after a change of paper, gaps or columns the result
// is right only once GetCalcInfo has run again.
TGPPointF TQvScorePanel::PagePosToViewPos(const TrecVyx4PagePos &APagePos) const
{
    TGPPointF p;
    PagePos_ToPoint(CalcInfo.PageRectArray, APagePos, p);
    return p;
}

TGPPointF TQvScorePanel::PagePosToViewPos(int32_t APageIndex, const TGPPointF &APosAtPage) const
{
    return PagePosToViewPos(TrecVyx4PagePos::Create(APageIndex, APosAtPage));
}

TrecVyx4PagePos TQvScorePanel::ViewPosToPagePos(const TGPPointF &AViewPos) const
{
    TrecVyx4PagePos p;
    PagePos_FromPoint(CalcInfo.PageRectArray, AViewPos, p);
    return p;
}

void TQvScorePanel::DevicePosToPagePos(const TPoint &ADevicePos, TrecVyx4PagePos &APagePos) const
{
    APagePos = ViewPosToPagePos(DevicePosToViewPos(ADevicePos));
}

TPoint TQvScorePanel::PagePosToDevicePos(const TrecVyx4PagePos &APagePos) const
{
    return ViewPosToDevicePos(PagePosToViewPos(APagePos));
}

TPoint TQvScorePanel::PagePosToScreenPos(const TrecVyx4PagePos &APagePos) const
{
    const TPoint d = PagePosToDevicePos(APagePos);
    // Device positions count from the paint box's corner, so the paint box does the mapping; the
    // panel's own mapping would miss the frame around it.
    const QPoint s = PaintBox->mapToGlobal(QPoint(d.X, d.Y));
    return TPoint{s.x(), s.y()};
}

TPoint TQvScorePanel::PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APosAtPage) const
{
    return PagePosToScreenPos(TrecVyx4PagePos::Create(APageIndex, APosAtPage));
}

// Only the location is converted. Pages are placed in the view without scaling, so width and
// height carry over unchanged.
TGPRectF TQvScorePanel::PageRectToViewRect(const TrecVyx4RectAtPage &ARectAtPage) const
{
    const TGPPointF o = PagePosToViewPos(ARectAtPage.PageIndex, ARectAtPage.Rect.GetLocation());
    return TGPRectF(o.X, o.Y, ARectAtPage.Rect.Width, ARectAtPage.Rect.Height);
}

TRect TQvScorePanel::PageRectToDeviceRect(const TrecVyx4RectAtPage &ARectAtPage) const
{
    return ViewRectToDeviceRect(PageRectToViewRect(ARectAtPage));
}

TGPPointF TQvScorePanel::GetViewOffsetFromTwoDevicePts(const TPoint &AFrom, const TPoint &ATo) const
{
    return GetViewOffsetFromTwoDevicePts(TGPPointF(float(AFrom.X), float(AFrom.Y)), TGPPointF(float(ATo.X), float(ATo.Y)));
}

// Subtracting two converted points cancels the view location and leaves the scale. At 4 pixels per
// view unit, going from (10, 10) to (18, 14) gives (2, 1).
TGPPointF TQvScorePanel::GetViewOffsetFromTwoDevicePts(const TGPPointF &AFrom, const TGPPointF &ATo) const
{
    const TGPPointF a = DevicePosFToViewPos(AFrom);
    const TGPPointF b = DevicePosFToViewPos(ATo);
    return TGPPointF(b.X - a.X, b.Y - a.Y);
}

// Measures along the vertical axis. The square root loses the sign, so it is put back at the end:
// at 4 pixels per unit, -8 gives -2.
float TQvScorePanel::GetViewDistanceFromDeviceDistance(float ADeviceDistance) const
{
    const TGPPointF v = GetViewOffsetFromTwoDevicePts(TGPPointF(0.0f, 0.0f), TGPPointF(0.0f, ADeviceDistance));
    const float len = std::sqrt(v.X * v.X + v.Y * v.Y);
    return ADeviceDistance < 0.0f ? -len : len;
}

TGPPointF TQvScorePanel::GetDeviceOffsetFromTwoViewPts(const TGPPointF &AFrom, const TGPPointF &ATo) const
{
    const TGPPointF a = ViewPosToDevicePosF(AFrom);
    const TGPPointF b = ViewPosToDevicePosF(ATo);
    return TGPPointF(b.X - a.X, b.Y - a.Y);
}

// ---------------------------------------------------------------------------------
// Queries

TGPPointF TQvScorePanel::GetViewLocation_World() const
{
    // The location is the view point under the paint box's top left pixel. GetCalcInfo starts from
    // it, and the layout then corrects it to what the bars can express.
    return DevicePosFToViewPos(TGPPointF(0.0f, 0.0f));
}

// Takes the whole client area, including the part under visible scroll bars; GetWorldRect_PaintBox
// gives the drawn area alone.
TGPSizeF TQvScorePanel::GetViewSize_World() const
{
    const QSize s = contentsRect().size();
    return TQvGDIPlusTransform::DeviceToWorld_Size(GetMemGraphics(), TGPSizeF(float(s.width()), float(s.height())));
}

TGPRectF TQvScorePanel::GetWorldRect_Panel() const
{
    const QSize s = contentsRect().size();
    return TQvGDIPlusTransform::DeviceToWorld_Rect(GetMemGraphics(),
                                                   TGPRectF(0.0f, 0.0f, float(s.width()), float(s.height())));
}

TGPRectF TQvScorePanel::GetWorldRect_PaintBox() const
{
    return PaintBox->GetWorldRect();
}

TrecVyx4GraphicsTransformInfo TQvScorePanel::GetTransformInfo() const
{
    float sx = 1.0f, sy = 1.0f, ox = 0.0f, oy = 0.0f;
    TQvGDIPlusTransform::GetWorldTransformInfo(GetMemGraphics(), sx, sy, ox, oy);
    TrecVyx4GraphicsTransformInfo info;
    // The transform holds the negated location; SetTransformInfo negates it again when writing.
    info.Location = TGPPointF(-ox, -oy);
    // One axis is enough, because SetTransformInfo writes the same scale to both.
    info.Scale = sx;
    return info;
}

float TQvScorePanel::GetViewScale() const
{
    return GetTransformInfo().Scale;
}

QSize TQvScorePanel::GetPageSize_Device(bool bAtScale1) const
{
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    TGPSizeF s = TQvGDIPlusTransform::WorldToDevice_Size(GetMemGraphics(), TGPSizeF(paper.Width, paper.Height));
    // The memory graphics includes the zoom, so it is divided out here: a page 1600 pixels wide at
    // scale 2 gives 800.
    if (bAtScale1) {
        const float scale = GetViewScale();
        if (scale > 0.0f)
            s = TGPSizeF(s.Width / scale, s.Height / scale);
    }
    return QSize(int(DelphiRound(double(s.Width))), int(DelphiRound(double(s.Height))));
}

TRect TQvScorePanel::GetSelectionRect() const
{
    // With nothing selected the result is an empty rectangle; with several rectangles the first
    // one stands for the selection.
    if (FSelectionRectArray.empty())
        return TRect{};
    return PageRectToDeviceRect(FSelectionRectArray.front());
}

// ---------------------------------------------------------------------------------
// Changing the view

void TQvScorePanel::SetTransformInfo(const TrecVyx4GraphicsTransformInfo &Value)
{
    // A scale that is not a positive number would make the view unreadable.
    const float scale = std::isfinite(Value.Scale) && Value.Scale > 0.0f ? Value.Scale : GetViewScale();
    // Taken before the write, so that setting an unchanged transform does not force a whole draw.
    const GpMatrix before = GetMemGraphics()->getTransform();
    TQvGDIPlusTransform::SetWorldTransform(GetMemGraphics(), scale, scale, -Value.Location.X, -Value.Location.Y);
    // Keeps the layout record in step with the transform until the next GetCalcInfo.
    CalcInfo.ViewLocation_World = Value.Location;
    // A view moved or zoomed moves every symbol on the screen: the next picture is drawn
    // whole, without looking for what stayed.
    if (!(GetMemGraphics()->getTransform().qt() == before.qt()))
        ForceWholeDraw();
    // A bar position stands for a share of the total size, so the step shrinks as the scale grows
    // and an arrow click moves about the same number of pixels. At scale 2 it is ScrollBarMax /
    // 80.
    const int32_t small = int32_t(DelphiRound(double(ScrollBarMax) / 40.0 / double(scale)));
    // At a high scale the step can round to 0, which would leave the arrows without effect.
    sbHorz->SetSmallChange(std::max(small, 1));
    sbVert->SetSmallChange(std::max(small, 1));
    TrecVyx4ScorePanelEventInfo info;
    // Sent on every call, also when nothing changed, and so on every GetCalcInfo too. A handler
    // that sets the transform without a condition would call itself again.
    info.aType = spetTransformChanged;
    info.TransformChanged_NewTransform = Value;
    // Reports the scale really in use, which differs from Value when Value's scale was rejected
    // above.
    info.TransformChanged_NewTransform.Scale = scale;
    SendEvent(info);
}

void TQvScorePanel::SetTransformInfo_Location(const TGPPointF &Value)
{
    TrecVyx4GraphicsTransformInfo info = GetTransformInfo();
    info.Location = Value;
    SetTransformInfo(info);
}

void TQvScorePanel::SetTransformInfo_Location_X(float Value)
{
    TrecVyx4GraphicsTransformInfo info = GetTransformInfo();
    info.Location.X = Value;
    SetTransformInfo(info);
}

void TQvScorePanel::SetTransformInfo_Location_Y(float Value)
{
    TrecVyx4GraphicsTransformInfo info = GetTransformInfo();
    info.Location.Y = Value;
    SetTransformInfo(info);
}

// Location is a view coordinate, so the point in the top left corner stays in place while the rest
// grows or shrinks around it. Nothing is redrawn here; SetViewScale does both.
void TQvScorePanel::SetTransformInfo_Scale(float Value)
{
    TrecVyx4GraphicsTransformInfo info = GetTransformInfo();
    info.Scale = Value;
    SetTransformInfo(info);
}

// Steps back from the point by half the client size: a centre at X = 100 in a client 60 wide gives
// the location X = 70. The caller has to redraw.
void TQvScorePanel::SetTransformInfo_Location_CenterPt(const TrecVyx4PagePos &ACenterPt)
{
    const TGPPointF c = PagePosToViewPos(ACenterPt);
    const TGPSizeF v = GetViewSize_World();
    SetTransformInfo_Location(TGPPointF(c.X - v.Width / 2.0f, c.Y - v.Height / 2.0f));
}

void TQvScorePanel::SetTransformInfo_ZoomAtCenterPt(const TGPPointF &ACenterPt, float NewScale)
{
    TrecVyx4GraphicsTransformInfo info = GetTransformInfo();
    info.ZoomAtCenter(ACenterPt, NewScale);
    SetTransformInfo(info);
}

// One step is a factor of 1.1, so two steps in from 1 give 1.21 and two steps out lead back. The
// limits are applied here; SetTransformInfo accepts any positive scale.
void TQvScorePanel::SetTransformInfo_ZoomAtCenterPt2(const TGPPointF &ACenterPt, bool bOut)
{
    const float old = GetViewScale();
    const float scale = bOut ? old / 1.1f : old * 1.1f;
    SetTransformInfo_ZoomAtCenterPt(ACenterPt, std::clamp(scale, MinViewScale, MaxViewScale));
}

void TQvScorePanel::SetViewScale(float NewScale)
{
    SetTransformInfo_Scale(NewScale);
    Redraw(0);
}

void TQvScorePanel::SetViewScaleLevel(TVyx4ViewScaleLevel ALevel)
{
    SetViewScale(GetViewScaleFromScaleLevel(ALevel));
}

// Returns whether a scroll is called for; with bOnlyCalc nothing moves. An axis on which the point
// is already visible keeps its place: with X 0 to 100 and Y 0 to 80 visible, the point (150, 40)
// shifts the view by 150 in X and 0 in Y.
bool TQvScorePanel::ScrollToLeftTop(const TrecVyx4PagePos &APagePos, bool bUncondition, bool bOnlyCalc)
{
    const TGPPointF p = PagePosToViewPos(APagePos);
    const TGPRectF r = GetWorldRect_PaintBox();
    const bool insideX = r.X <= p.X && p.X <= r.GetRight();
    const bool insideY = r.Y <= p.Y && p.Y <= r.GetBottom();
    const bool needed = bUncondition || !(insideX && insideY);
    if (!needed || bOnlyCalc)
        return needed;
    const float dX = insideX ? 0.0f : p.X - r.X;
    const float dY = insideY ? 0.0f : p.Y - r.Y;
    const TGPPointF loc = GetViewLocation_World();
    SetTransformInfo_Location(TGPPointF(loc.X + dX, loc.Y + dY));
    Redraw(0);
    return true;
}

// Computes the smallest move that keeps the caret kMargin inside the paint box, without applying
// it. PagePosToViewPos needs a current layout here.
bool TQvScorePanel::_ScrollToCaretVisible_Calc(const TrecVyx4CaretPos_PtAndSize &NewCaretPos_PtAndSize,
                                               TGPPointF &NewViewLocation) const
{
    constexpr float kMargin = 5.0f;
    constexpr float kTol = 0.01f;
    const TGPPointF lt = PagePosToViewPos(NewCaretPos_PtAndSize.PtLT);
    // The caret is 2 device pixels wide at every zoom, so its width in view units has to be worked
    // out anew.
    const float w = TQvGDIPlusTransform::DeviceToWorld_Width(GetMemGraphics(), 2.0f);
    const TGPRectF c(lt.X, lt.Y, w, NewCaretPos_PtAndSize.Height);
    const TGPRectF r = GetWorldRect_PaintBox();
    float dX = 0.0f, dY = 0.0f;
    // The left edge is tested first and wins when both sides are too close. With 0 to 100 visible,
    // a caret starting at 2 gives dX = -3, and one ending at 98 gives dX = +3.
    if (c.X + kTol < r.X + kMargin)
        dX = c.X - r.X - kMargin;
    else if (c.GetRight() + kMargin > r.GetRight() + kTol)
        dX = c.GetRight() + kMargin - r.GetRight();
    if (c.Y + kTol < r.Y + kMargin)
        dY = c.Y - r.Y - kMargin;
    else if (c.GetBottom() + kMargin > r.GetBottom() + kTol)
        dY = c.GetBottom() + kMargin - r.GetBottom();
    // Filled in before the early return, so the caller gets the present location when no scroll is
    // needed.
    NewViewLocation = GetViewLocation_World();
    // Rounding in the conversions could otherwise ask for a tiny scroll again and again for a
    // caret resting exactly at the margin.
    if (std::abs(dX) < kTol && std::abs(dY) < kTol)
        return false;
    NewViewLocation = TGPPointF(NewViewLocation.X + dX, NewViewLocation.Y + dY);
    return true;
}

// ---------------------------------------------------------------------------------
// Caret

TPoint TQvScorePanel::CaretPt_Device() const
{
    return PagePosToDevicePos(FCaretPos_PtAndSize.PtLT);
}

bool TQvScorePanel::CaretTimerRunning() const
{
    return Timer_Caret && Timer_Caret->isActive();
}

// A toggle, not a "show": calling it twice leaves the caret as it was. Callers that need a
// definite state go through DisableCaret first.
void TQvScorePanel::DrawCaret()
{
    // The caret lives on the screen only: a toggle repaints the copy where the caret
    // stands, never the bitmap.
    FCaretIsShowing = !FCaretIsShowing;
    // Off where it was shown, on where it stands now.
    if (FCaretIsShowing)
        FCaretShownRect = CaretDeviceRect();
    // When switching off, this is still the rectangle the caret was shown in, so the old place is
    // repainted even if the position or zoom has changed since.
    if (!FCaretShownRect.isEmpty())
        PaintBox->update(FCaretShownRect);
}

QRect TQvScorePanel::CaretDeviceRect() const
{
    const TPoint p = CaretPt_Device();
    const int32_t h = int32_t(DelphiRound(
        double(TQvGDIPlusTransform::WorldToDevice_Height(GetMemGraphics(), FCaretPos_PtAndSize.Height))));
    // A caret without height gives an empty rectangle, which DrawCaret does not repaint and the
    // overlay does not paint.
    if (h <= 0)
        return QRect();
    // Straddles the position: at X = 100 it covers the pixel columns 99 and 100.
    return QRect(p.X - 1, p.Y, 2, h);
}

void TQvScorePanel::PaintBoxCaretOverlay(QPainter &AScreenCanvas)
{
    if (!FCaretIsShowing)
        return;
    // The stored rectangle, not a fresh one, so that painting and DrawCaret's repaint request
    // cover the same pixels.
    const QRect r = FCaretShownRect;
    if (r.isEmpty())
        return;
    AScreenCanvas.save();
    // Blue on white, and still visible on any other colour.
    AScreenCanvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The mode computes (not source) xor destination. Not blue is (255, 255, 0): on white that
    // leaves (0, 0, 255), on black it gives yellow.
    AScreenCanvas.fillRect(r, QColor(0, 0, 255));
    AScreenCanvas.restore();
}

void TQvScorePanel::EnableCaretTimer()
{
    Timer_Caret = std::make_unique<QTimer>();
    Timer_Caret->setInterval(CaretBlinkInterval);
    QObject::connect(Timer_Caret.get(), &QTimer::timeout, this, [this] { OnCaretTimer(); });
    Timer_Caret->start();
}

// DisableCaret leaves the caret hidden, so the single toggle after it is sure to show it.
void TQvScorePanel::EnableCaret()
{
    DisableCaret();
    DrawCaret();
    EnableCaretTimer();
}

void TQvScorePanel::DisableCaret()
{
    // The timer goes before the toggle, so that no blink follows and brings the caret back.
    Timer_Caret.reset();
    if (FCaretIsShowing)
        DrawCaret();
    FCaretIsShowing = false;
}

// Hides the caret at its old place before the position changes, then shows it at once with a fresh
// interval. A caret that keeps moving therefore stays visible instead of blinking out.
void TQvScorePanel::SetCaretPos_PtAndSize(const TrecVyx4CaretPos_PtAndSize &Value)
{
    DisableCaret();
    FCaretPos_PtAndSize = Value;
    if (FShowCaret) {
        DrawCaret();
        EnableCaretTimer();
    }
}

void TQvScorePanel::SetShowCaret(bool Value)
{
    FShowCaret = Value;
    if (Value)
        EnableCaret();
    else
        DisableCaret();
}

// ---------------------------------------------------------------------------------
// Input

void TQvScorePanel::ScrollBarScroll(TQvScrollBar *Sender, TScrollCode ScrollCode, int32_t &ScrollPos)
{
    if (!PaintBox || !Sender)
        return;
    // Line and page steps start from the bar's current position; ScrollPos counts as input for
    // scTrack alone.
    int32_t pos = Sender->Position();
    switch (ScrollCode) {
    case scLineUp:
        pos -= Sender->SmallChange();
        break;
    case scLineDown:
        pos += Sender->SmallChange();
        break;
    case scPageUp:
        pos -= Sender->PageSize();
        break;
    case scPageDown:
        pos += Sender->PageSize();
        break;
    case scTrack:
        pos = ScrollPos;
        break;
    default:
        // Codes without a case above leave the view alone and hand the bar its present position
        // back.
        ScrollPos = Sender->Position();
        return;
    }
    // The same upper end as the range in SetPageSize and the clamp in the layout; the three have
    // to agree.
    pos = std::clamp(pos, 0, ScrollBarMax - Sender->PageSize() + 1);
    ScrollPos = pos;
    Sender->SetPosition(pos);
    // The reverse of the layout's step from location to position: a quarter of ScrollBarMax with a
    // total width of 400 gives the location X = 100.
    const TGPSizeF total = CalcInfo.MinTotalSize_World;
    if (Sender == sbHorz)
        SetTransformInfo_Location_X(float(pos) / float(ScrollBarMax) * total.Width);
    else
        SetTransformInfo_Location_Y(float(pos) / float(ScrollBarMax) * total.Height);
    Draw();
    UpdateScreen();
}

// Ctrl alone asks the owner for a zoom step, outwards for a negative delta; the scale is not
// changed here. Ctrl with another key counts as plain scrolling.
bool TQvScorePanel::MouseWheel(int ADelta, Qt::KeyboardModifiers AModifiers)
{
    if (plat::shell::ShiftStateFromModifiers(AModifiers) == ssCtrl) {
        TrecVyx4ScorePanelEventInfo info;
        info.aType = spetRequestWatch;
        info.ChangeViewScaleLevel_bOut = ADelta < 0;
        SendEvent(info);
    } else if (CalcInfo.bScrollBarVisible_Vert) {
        int32_t pos = sbVert->Position();
        // One line step per event, however large the delta is.
        ScrollBarScroll(sbVert, ADelta <= 0 ? scLineDown : scLineUp, pos);
        sbVert->SetPosition(pos);
    }
    // The wheel counts as used even when there is nothing to scroll, so it does not pass on to a
    // parent widget.
    return true;
}

void TQvScorePanel::wheelEvent(QWheelEvent *AEvent)
{
    const QPoint d = AEvent->angleDelta();
    // A purely sideways wheel has no vertical part; its horizontal delta is used instead.
    if (MouseWheel(d.y() != 0 ? d.y() : d.x(), AEvent->modifiers()))
        AEvent->accept();
}

bool TQvScorePanel::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The wheel over the pages or a bar, whoever receives it first.
    if (AEvent->type() == QEvent::Wheel && (AWatched == sbHorz || AWatched == sbVert || AWatched == PaintBox)) {
        auto *w = static_cast<QWheelEvent *>(AEvent);
        const QPoint d = w->angleDelta();
        // Returning true stops the event here, so the bar or paint box does not handle the same
        // turn a second time.
        return MouseWheel(d.y() != 0 ? d.y() : d.x(), w->modifiers());
    }
    return QFrame::eventFilter(AWatched, AEvent);
}

void TQvScorePanel::keyPressEvent(QKeyEvent *AEvent)
{
    // KeyFilter has the first say. A key it declines goes to QFrame, whose default leaves the
    // event ignored, and Qt then offers it to the parent widget.
    if (KeyFilter && KeyFilter(AEvent)) {
        AEvent->accept();
        return;
    }
    QFrame::keyPressEvent(AEvent);
}

void TQvScorePanel::keyReleaseEvent(QKeyEvent *AEvent)
{
    if (KeyFilter && KeyFilter(AEvent)) {
        AEvent->accept();
        return;
    }
    QFrame::keyReleaseEvent(AEvent);
}

void TQvScorePanel::MySetFocus()
{
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

// Maps the setting's numbers 1 to 6 to modes. With another number SetMyImeMode is not called, and
// the widget keeps the state it has.
void TQvScorePanel::MySetImeMode()
{
    switch (ApplicationOptions().ImeModeWhenStartup.Value) {
    case 1:
        SetMyImeMode(imDontCare);
        break;
    case 2:
        SetMyImeMode(imClose);
        break;
    case 3:
        SetMyImeMode(imAlpha);
        break;
    case 4:
        SetMyImeMode(imDisable);
        break;
    case 5:
        SetMyImeMode(imOpen);
        break;
    case 6:
        SetMyImeMode(imSAlpha);
        break;
    default:
        break;
    }
}

void TQvScorePanel::SetMyImeMode(TImeMode Value)
{
    // The requested mode is stored as given, because several modes share the same Qt settings and
    // could not be told apart from those afterwards.
    FImeMode = Value;
    // Input methods cannot be opened or closed from here: a closed or alphabetic mode
    // asks for Latin input, a disabled one switches the input method off.
    switch (Value) {
    case imDisable:
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setInputMethodHints(Qt::ImhNone);
        break;
    case imClose:
    case imAlpha:
    case imSAlpha:
        // An earlier imDisable may have switched the attribute off, so it has to be set again, not
        // just the hints.
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhLatinOnly);
        break;
    default:
        setAttribute(Qt::WA_InputMethodEnabled, true);
        setInputMethodHints(Qt::ImhNone);
        break;
    }
}

// ---------------------------------------------------------------------------------
// Mouse on the paint box

void TQvScorePanel::PaintBoxMouseDown(Qt::MouseButton AButton, TShiftState AShift, int32_t X, int32_t Y)
{
    bDragging = false;
    bMouseDown = true;
    // In paint box pixels; PaintBoxMouseMove measures the drag distance from here.
    Pos_MouseDown = TPoint{X, Y};
    MySetFocus();
    TrecVyx4ScorePanelEventInfo info;
    info.aType = spetPaintBoxMouseDown;
    info.MouseDown_Button = ScorePanel_MouseButton(AButton);
    info.MouseDown_Shift = AShift;
    info.MouseDown_X = X;
    info.MouseDown_Y = Y;
    SendEvent(info);
}

void TQvScorePanel::PaintBoxMouseMove(TShiftState AShift, int32_t X, int32_t Y)
{
    bool bStart = false;
    // More than 2 pixels from the press in either direction starts a drag.
    if (bMouseDown && !bDragging && (std::abs(X - Pos_MouseDown.X) > 2 || std::abs(Y - Pos_MouseDown.Y) > 2)) {
        // bStartDragging is true for one move per press, while bDragging stays true until release.
        // After a press at (50, 50), a move to (52, 52) is no drag yet and one to (53, 50) starts
        // it.
        bDragging = true;
        bStart = true;
    }
    TrecVyx4ScorePanelEventInfo info;
    info.aType = spetPaintBoxMouseMove;
    info.MouseMove_Shift = AShift;
    info.MouseMove_X = X;
    info.MouseMove_Y = Y;
    info.bStartDragging = bStart;
    info.bDragging = bDragging;
    SendEvent(info);
}

void TQvScorePanel::PaintBoxMouseUp(Qt::MouseButton AButton, TShiftState AShift, int32_t X, int32_t Y)
{
    bDragging = false;
    // A release without a known press is dropped. With two buttons held, the first release ends
    // the press and the second one sends nothing.
    if (!bMouseDown)
        return;
    bMouseDown = false;
    TrecVyx4ScorePanelEventInfo info;
    info.aType = spetPaintBoxMouseUp;
    info.MouseUp_Button = ScorePanel_MouseButton(AButton);
    info.MouseUp_Shift = AShift;
    info.MouseUp_X = X;
    info.MouseUp_Y = Y;
    SendEvent(info);
}

void TQvScorePanel::PaintBoxDblClick()
{
    // The event carries no position or button, just its type.
    SendRequest(spetPaintBoxMouseDblClick);
}

// ---------------------------------------------------------------------------------
// Widget events

void TQvScorePanel::resizeEvent(QResizeEvent *AEvent)
{
    QFrame::resizeEvent(AEvent);
    // Comes before the redraw, so that the picture for the new size is drawn whole. Before the
    // first activation it still counts for the next draw.
    ForceWholeDraw();
    if (MainForm_FirstActivated())
        Redraw(0);
}

void TQvScorePanel::paintEvent(QPaintEvent *AEvent)
{
    QFrame::paintEvent(AEvent);
    // Neither bar nor the paint box covers the square where two visible bars meet, so the panel
    // fills it itself. UpdateHMIFromCalcInfo requests a repaint of the same square.
    if (CalcInfo.bScrollBarVisible_Horz && CalcInfo.bScrollBarVisible_Vert) {
        QPainter p(this);
        const QPoint o = contentsRect().topLeft();
        const int32_t b = CalcInfo.HorzScrollBarHeight_Pixel;
        p.fillRect(QRect(o.x() + CalcInfo.PaintBoxSize_Pixel.width(), o.y() + CalcInfo.PaintBoxSize_Pixel.height(), b, b),
                   palette().button());
    }
}
