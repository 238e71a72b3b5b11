// TQvScorePanel: the control that shows the laid-out pages.
//
// It owns two scroll bars and a GDI+ paint box, keeps the view transform (where the
// view stands on the pages and at what zoom) in the paint box's graphics, lays the
// pages out side by side in columns, converts between device pixels, view millimetres
// and page positions, draws the page backgrounds, the selection and a blinking caret,
// and asks its owner, through one event callback, for everything that depends on the
// score. It knows nothing of the score model; the model reaches it through
// IVyx4ScoreView.
//
// Coordinates: device = pixels of the paint box (the widget's logical pixels); view =
// millimetres in the plane where all pages stand side by side; page position = a page
// index and millimetres from that page's top left. device = (view - Location) x Scale x
// pixels per millimetre.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "model/Vyx4.Buffer.ScoreView.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpTypes.h"
#include "platform/shell/Keyboard.h"
#include "controls/MyUtils.GDIPlusPaintBox.h"

#include <QFrame>
#include <QRegion>
#include <QScrollBar>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QPainter;
class QTimer;

enum TVyx4ScorePanelEventType : uint8_t {
    spetTransformChanged,
    spetPaintBoxMouseMove,
    spetPaintBoxMouseDown,
    spetPaintBoxMouseUp,
    spetPaintBoxMouseDblClick,
    spetBeforeDraw,
    spetRequestSelectionRectArray,
    spetRequestDrawForeGround,
    spetRequestDrawHighlight,
    spetRequestDrawHighlightSymbolIndicator,
    spetRequestDrawAWCoefLockedIndicator,
    spetRequestDrawPageBreakMarker,
    spetRequestDrawWithinSymbolEditStatusIndicator,
    spetRequestDrawPlayingNote,
    spetRequestWatch,
    spedReserved,
};

// The mouse buttons the class library reports.
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// What a scroll bar reports that the user did.
enum TScrollCode : uint8_t { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

// The input-method modes of the class library.
enum TImeMode : uint8_t {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel,
};

struct TrecVyx4ScorePanelEventInfo
{
    TVyx4ScorePanelEventType aType = spedReserved;
    // spetTransformChanged
    TrecVyx4GraphicsTransformInfo TransformChanged_NewTransform;
    // spetPaintBoxMouseMove (device coordinates)
    TShiftState MouseMove_Shift = 0;
    int32_t MouseMove_X = 0;
    int32_t MouseMove_Y = 0;
    bool bStartDragging = false; // only on the move that starts a drag
    bool bDragging = false;
    // spetPaintBoxMouseDown
    TMouseButton MouseDown_Button = mbLeft;
    TShiftState MouseDown_Shift = 0;
    int32_t MouseDown_X = 0;
    int32_t MouseDown_Y = 0;
    // spetPaintBoxMouseUp
    TMouseButton MouseUp_Button = mbLeft;
    TShiftState MouseUp_Shift = 0;
    int32_t MouseUp_X = 0;
    int32_t MouseUp_Y = 0;
    // spetRequestWatch: true zooms out
    bool ChangeViewScaleLevel_bOut = false;
};
using PScorePanelEventInfo = TrecVyx4ScorePanelEventInfo *;

class TQvScorePanel;
using TScorePanelEventHandler = std::function<void(TQvScorePanel *Sender, PScorePanelEventInfo AInfo)>;
// Sees every key message of the control before its normal handling; true swallows it.
using TScorePanelKeyFilter = std::function<bool(QKeyEvent *AEvent)>;

// The layout of the control, recomputed by GetCalcInfo.
struct TrecCalcInfo_ScrollBarAndPaintBox
{
    int32_t PageCount = 0;
    QSize ViewSize_Pixel;                  // the client size
    int32_t HorzScrollBarHeight_Pixel = 0; // also the vertical bar's width
    TGPSizeF MinTotalSize_World;           // the plane holding all pages with their gaps
    float HorzScrollBarHeight_World = 0.0f;
    TGPSizeF ViewSize_World;
    bool bScrollBarVisible_Horz = false;
    bool bScrollBarVisible_Vert = false;
    QSize PaintBoxSize_Pixel;
    TGPSizeF PaintBoxSize_World;
    TGPPointF ViewLocation_World;
    int32_t ScrollBarPageSize_Horz = 0;
    int32_t ScrollBarPageSize_Vert = 0;
    int32_t ScrollBarPosition_Horz = 0;
    int32_t ScrollBarPosition_Vert = 0;
    int32_t PageColumnCount = 0;
    std::vector<TGPRectF> PageRectArray; // view coordinates
};

// What the layout arithmetic reads besides the record's PageCount, ViewSize_Pixel,
// HorzScrollBarHeight_Pixel and ViewLocation_World.
struct TrecScorePanelLayoutInput
{
    TGPSizeF PaperSize{210.0f, 297.0f};
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    int32_t PageColumnSetting = 0; // 0: as many as fit
    // Device pixels per view millimetre (the screen's resolution times the zoom).
    float PixelsPerWorldX = 96.0f / 25.4f;
    float PixelsPerWorldY = 96.0f / 25.4f;
};

// A scroll bar that, like the panel, keeps the arrow keys and Tab. It keeps the class
// library's values: Min .. Max with a page size, the position running from Min to
// Max - PageSize + 1.
class TQvScrollBar : public QScrollBar
{
public:
    TQvScrollBar(Qt::Orientation AOrientation, QWidget *AParent);

    static constexpr int32_t Max = 5000;
    int32_t LargeChange = 625;
    int32_t SmallChange() const { return singleStep(); }
    void SetSmallChange(int32_t Value) { setSingleStep(Value); }
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t Value);
    int32_t Position() const { return value(); }
    // Held in 0 .. Max - PageSize + 1 without scroll events.
    void SetPosition(int32_t Value);

    // The handler of the user's scrolling: the code and the proposed position, which
    // the handler may change; the bar then takes it.
    std::function<void(TQvScrollBar *Sender, TScrollCode ScrollCode, int32_t &ScrollPos)> OnScroll;

protected:
    bool focusNextPrevChild(bool) override { return false; }

private:
    int32_t FPageSize = 0;
    int32_t FBusy = 0;
    void ActionTriggered(int AAction);
};

class TQvScorePanel : public QFrame, public IVyx4ScoreView
{
public:
    // The off-screen picture is drawn with this profiling timer's marks.
    static constexpr int ProfileTimer = 0;
    static constexpr int32_t ScrollBarMax = 5000;
    static constexpr int CaretBlinkInterval = 400; // ms
    static constexpr float MinViewScale = 0.0625f;
    static constexpr float MaxViewScale = 16.0f;

    TQvScorePanel(QWidget *AOwner, TScorePanelEventHandler AScorePanelEventHandler);
    ~TQvScorePanel() override;

    // --- parts
    TQvScrollBar *sbHorz = nullptr;
    TQvScrollBar *sbVert = nullptr;
    TQvGDIPlusPaintBox *PaintBox = nullptr;
    TrecCalcInfo_ScrollBarAndPaintBox CalcInfo;
    TScorePanelKeyFilter KeyFilter;
    void SetEventHandler(TScorePanelEventHandler AHandler) { FScorePanelEvent = std::move(AHandler); }

    // --- layout
    // The layout arithmetic on a record (steps without the control): reads PageCount,
    // ViewSize_Pixel, HorzScrollBarHeight_Pixel and ViewLocation_World, fills the rest
    // (ViewLocation_World becomes the location taken back from the bars).
    static void CalcInfo_Compute(TrecCalcInfo_ScrollBarAndPaintBox &AInfo, const TrecScorePanelLayoutInput &AInput);
    void GetCalcInfo();
    void UpdateHMIFromCalcInfo();
    void GetCalcInfoAndUpdateHMI();
    TGPSizeF TotalSize() const { return CalcInfo.MinTotalSize_World; }
    const std::vector<TGPRectF> &PageRectArray() const { return CalcInfo.PageRectArray; }

    // --- conversions
    TGPPointF DevicePosToViewPos(const TPoint &ADevicePos) const;
    TGPPointF DevicePosFToViewPos(const TGPPointF &ADevicePos) const;
    TPoint ViewPosToDevicePos(const TGPPointF &AViewPos) const; // rounded, halves to even
    TGPPointF ViewPosToDevicePosF(const TGPPointF &AViewPos) const;
    TGPRectF DeviceRectToViewRect(const TRect &ADeviceRect) const override;
    TRect ViewRectToDeviceRect(const TGPRectF &AViewRect) const;
    TGPRectF ViewRectToDeviceRectF(const TGPRectF &AViewRect) const;
    // (-1, -1) for a bad page index.
    TGPPointF PagePosToViewPos(const TrecVyx4PagePos &APagePos) const;
    TGPPointF PagePosToViewPos(int32_t APageIndex, const TGPPointF &APosAtPage) const;
    // Page -1 when the point lies on no page.
    TrecVyx4PagePos ViewPosToPagePos(const TGPPointF &AViewPos) const;
    void DevicePosToPagePos(const TPoint &ADevicePos, TrecVyx4PagePos &APagePos) const override;
    TPoint PagePosToDevicePos(const TrecVyx4PagePos &APagePos) const override;
    TPoint PagePosToScreenPos(const TrecVyx4PagePos &APagePos) const override;
    TPoint PagePosToScreenPos(int32_t APageIndex, const TGPPointF &APosAtPage) const;
    TGPRectF PageRectToViewRect(const TrecVyx4RectAtPage &ARectAtPage) const;
    TRect PageRectToDeviceRect(const TrecVyx4RectAtPage &ARectAtPage) const override;
    TGPPointF GetViewOffsetFromTwoDevicePts(const TPoint &AFrom, const TPoint &ATo) const override;
    TGPPointF GetViewOffsetFromTwoDevicePts(const TGPPointF &AFrom, const TGPPointF &ATo) const;
    // The length in view units of the device vector (0, d), negative for a negative d.
    float GetViewDistanceFromDeviceDistance(float ADeviceDistance) const;
    TGPPointF GetDeviceOffsetFromTwoViewPts(const TGPPointF &AFrom, const TGPPointF &ATo) const;

    // --- queries
    TGPPointF GetViewLocation_World() const;
    TGPSizeF GetViewSize_World() const;
    TGPRectF GetWorldRect_Panel() const;
    TGPRectF GetWorldRect_PaintBox() const;
    TrecVyx4GraphicsTransformInfo GetTransformInfo() const;
    TrecVyx4GraphicsTransformInfo TransformInfo() const { return GetTransformInfo(); }
    float GetViewScale() const;
    static float GetViewScaleFromScaleLevel(TVyx4ViewScaleLevel ALevel) { return ViewScaleLevel_ToFactor(ALevel); }
    // The document's paper size in device pixels, at the current zoom or as at scale 1.
    QSize GetPageSize_Device(bool bAtScale1) const;
    // The device rectangle of the first selection rectangle; empty when there is none.
    TRect GetSelectionRect() const;
    const IGPGraphics &GetMemGraphics() const;
    QPainter *GetMemCanvas() const;
    TGPPointF ViewLocation() const { return GetViewLocation_World(); }

    // --- changing the view (none of them repaints)
    void SetTransformInfo(const TrecVyx4GraphicsTransformInfo &Value);
    void SetTransformInfo_Location(const TGPPointF &Value);
    void SetTransformInfo_Location_X(float Value);
    void SetTransformInfo_Location_Y(float Value);
    void SetTransformInfo_Scale(float Value);
    void SetViewLocation(const TGPPointF &Value) { SetTransformInfo_Location(Value); }
    // Puts the page point at the centre of the client area.
    void SetTransformInfo_Location_CenterPt(const TrecVyx4PagePos &ACenterPt);
    // The new scale with the view point ACenterPt kept at its device position.
    void SetTransformInfo_ZoomAtCenterPt(const TGPPointF &ACenterPt, float NewScale);
    // The same by a factor of 1.1 in or out, held within MinViewScale .. MaxViewScale.
    void SetTransformInfo_ZoomAtCenterPt2(const TGPPointF &ACenterPt, bool bOut);
    // These two repaint.
    void SetViewScale(float NewScale);
    void SetViewScaleLevel(TVyx4ViewScaleLevel ALevel);
    // Whether the page position lies outside the paint box's view (or bUncondition);
    // unless bOnlyCalc, then moves the view by the distance it lies outside and repaints.
    bool ScrollToLeftTop(const TrecVyx4PagePos &APagePos, bool bUncondition, bool bOnlyCalc) override;
    // Whether the caret needs scrolling to keep 5 mm from the paint box's edges, and the
    // view location that would show it. Changes nothing.
    bool _ScrollToCaretVisible_Calc(const TrecVyx4CaretPos_PtAndSize &NewCaretPos_PtAndSize,
                                    TGPPointF &NewViewLocation) const;

    // --- drawing
    // APagesCount > 0 becomes the page count; then layout, Draw and UpdateScreen.
    void Redraw(int32_t APagesCount);
    // The picture into the off-screen bitmap: only where it differs from the one the
    // bitmap holds, all of it after a change of the view (ForceWholeDraw).
    void Draw();
    // The next Draw draws the whole picture.
    void ForceWholeDraw();
    // What the last Draw drew again (logical pixels of the paint box) and its area.
    const QRegion &LastDrawnRegion() const { return FLastDrawnRegion; }
    double LastDrawnArea() const;
    // Shows what the drawings since the last call changed; the caret counts as not
    // showing afterwards.
    void UpdateScreen();
    // The caret's device rectangle (logical pixels), drawn or not.
    QRect CaretDeviceRect() const;
    void UpdatePageBkGndImage();
    // The outline of the page 2 mm wide, blue at half opacity; nothing for a bad index.
    void DrawPageFrameForPageMode(int32_t APageIndex);
    void DrawHighlightSymbolIndicator();
    void DrawAWCoefLockedIndicator();
    void DrawPageBreakMarker();
    void DrawWithinSymbolEditStatusIndicator();
    void DrawPlayingNoteIndicator();
    plat::gp::IGPBitmap PageBmp() const override { return FPageBmp; }
    // The owner stores the selection's rectangles here when asked.
    std::vector<TrecVyx4RectAtPage> &SelectionRectArray() { return FSelectionRectArray; }

    // --- caret
    void SetCaretPos_PtAndSize(const TrecVyx4CaretPos_PtAndSize &Value);
    const TrecVyx4CaretPos_PtAndSize &CaretPos_PtAndSize() const { return FCaretPos_PtAndSize; }
    TPoint CaretPt_Device() const;
    bool ShowCaret() const override { return FShowCaret; }
    void SetShowCaret(bool Value) override;
    bool CaretIsShowing() const { return FCaretIsShowing; }
    bool CaretTimerRunning() const;
    void EnableCaret();
    void DisableCaret();
    // Toggles the caret on the screen (the bitmap is not touched).
    void DrawCaret();
    void EnableCaretTimer();
    void OnCaretTimer() { DrawCaret(); }

    // --- input
    void ScrollBarScroll(TQvScrollBar *Sender, TScrollCode ScrollCode, int32_t &ScrollPos);
    // Takes the focus, only when visible.
    void MySetFocus();
    // From the application options' start-up input-method mode (1 .. 6).
    void MySetImeMode();
    TImeMode MyImeMode() const { return FImeMode; }
    void SetMyImeMode(TImeMode Value);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    bool focusNextPrevChild(bool) override { return false; }
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool bMouseDown = false;
    bool bDragging = false;
    TPoint Pos_MouseDown;
    TScorePanelEventHandler FScorePanelEvent;
    plat::gp::IGPBitmap FPageBmp;
    bool FCaretIsShowing = false;
    bool FShowCaret = false;
    std::unique_ptr<QTimer> Timer_Caret;
    TrecVyx4CaretPos_PtAndSize FCaretPos_PtAndSize;
    std::vector<TrecVyx4RectAtPage> FSelectionRectArray;
    TImeMode FImeMode = imDontCare;

    void SendEvent(TrecVyx4ScorePanelEventInfo &AInfo);
    void SendRequest(TVyx4ScorePanelEventType AType);
    bool FWholeDrawPending = true;
    QRect FCaretShownRect; // where the caret was last put on the screen
    QRegion FChangedRegion;
    QRegion FLastDrawnRegion;
    // bFirstRun: the first of a Draw's runs, which leaves the profiling marks.
    void DrawPicture(bool bFirstRun);
    void DrawBackGround();
    void DrawPageBackGround(const TGPRectF &APageRect);
    void DrawPageMarginMarker(const TGPRectF &APageRect);
    void DrawSelection();
    void PaintBoxPaint(TQvGDIPlusPaintBox *Sender);
    void PaintBoxCaretOverlay(QPainter &AScreenCanvas);
    void PaintBoxMouseDown(Qt::MouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    void PaintBoxMouseMove(TShiftState AShift, int32_t X, int32_t Y);
    void PaintBoxMouseUp(Qt::MouseButton AButton, TShiftState AShift, int32_t X, int32_t Y);
    void PaintBoxDblClick();
    // Wheel: true when handled.
    bool MouseWheel(int ADelta, Qt::KeyboardModifiers AModifiers);
    TrecScorePanelLayoutInput LayoutInput() const;
};

// Whether the main window has had its first activation (process-wide, set once by the
// main window's start-up): only afterwards does a resize of the score view lay the pages
// out again.
bool &MainForm_FirstActivated();
