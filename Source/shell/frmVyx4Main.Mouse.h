// The mouse in the score view: clicks, double clicks, panning with the right button and
// dragging in extend and page mode.
//
// The score view reports every mouse event through its callback; the handlers here
// hit-test the point (the last move's result serves the presses), place the caret or
// the highlight, and carry the drags. While a symbol is dragged, its feedback (a dashed
// rectangle, a cross while duplicating, a line to its note) lies over the picture like
// the caret, inverting what is under it: the score is neither repainted nor recompiled
// before the release, and nothing of the feedback stays behind.
//
// The drag record (TrecVyx4DragInfo) is plain arithmetic on device pixels; it needs no
// window and is tested alone.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"
#include "controls/Vyx4.Component.ScorePanel.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <cstdint>
#include <functional>

class QPainter;
class TVyx4Symbol;

// What a drag does, decided once the pointer has moved far enough.
enum TVyx4DragStatus : uint8_t {
    dsNone,
    dsBefore,   // the left button is down, the pointer not yet far enough
    dsNoSymbol, // from a point without a symbol: selecting an area
    dsMoveAny,
    dsMoveLimit, // moving along one axis only
    dsResizeToLeft,
    dsResizeToRight,
    dsResizeToTop,
    dsResizeToBottom,
    dsDuplicateAny,
    dsDuplicateLimit,
};

// Where on a line attachment the drag began.
enum TVyx4LineDragPos : uint8_t { ldpMiddle, ldpLeft, ldpRight, ldpTop, ldpBottom };

struct TrecVyx4Line
{
    plat::TPoint Pt_from;
    plat::TPoint Pt_To;

    void SetToDefault() { *this = TrecVyx4Line(); }
};

struct TrecVyx4DragInfo_MouseDown
{
    plat::TPoint MousePos;
    TrecVyx4SymbolBufferIndex SymbolBufferIndex; // the dragged symbol
    plat::TRect SymbolRect;                      // its device rectangle at the start
    int32_t BasicIndexAttachTo = -1;             // the note it belongs to
    TrecVyx4Line AttachLine;                     // from its note's reference point to its own

    void SetToDefault() { *this = TrecVyx4DragInfo_MouseDown(); }
};

struct TrecVyx4DragInfo_MouseMove
{
    plat::TPoint MousePos;
    int32_t BasicIndexAttachTo = -1; // the note under the pointer now
    plat::TRect SymbolRect;          // the feedback rectangle now
    TrecVyx4Line AttachLine;         // the feedback line now
    TrecVyx4SymbolResizeInfo ResizeInfo;

    void SetToDefault() { *this = TrecVyx4DragInfo_MouseMove(); }
};

struct TrecVyx4DragInfo
{
    TVyx4DragStatus Status = dsNone;
    TrecVyx4DragInfo_MouseDown MouseDown;
    TrecVyx4DragInfo_MouseMove MouseMove;

    void SetToDefault() { *this = TrecVyx4DragInfo(); }

    // --- the status
    bool DragStatus_IsDragging() const { return Status > dsBefore; }
    bool DragStatus_IsSelectingArea() const { return Status == dsNoSymbol; }
    bool DragStatus_IsMoving() const { return Status == dsMoveAny || Status == dsMoveLimit; }
    bool DragStatus_IsMovingLimited() const { return Status == dsMoveLimit; }
    bool DragStatus_IsResizing() const { return Status >= dsResizeToLeft && Status <= dsResizeToBottom; }
    bool DragStatus_IsDuplicating() const { return Status == dsDuplicateAny || Status == dsDuplicateLimit; }

    // --- the geometry (device pixels)
    // The offset along one axis: (dx, 0) when |dy| < |dx|, else (0, dy).
    static plat::TPoint Drag_GetNewDeltaWhenIsLimited(const plat::TPoint &ADelta);
    const TrecVyx4SymbolBufferIndex &GetDraggingSymbolBufferIndex() const { return MouseDown.SymbolBufferIndex; }
    plat::TPoint GetMousePosOfStart() const { return MouseDown.MousePos; }
    // The pointer now minus the pointer at the press.
    plat::TPoint GetMousePosOffset() const;
    plat::TRect GetSymbolRectOfStart() const { return MouseDown.SymbolRect; }
    plat::TRect GetSymbolRectOfNow() const { return MouseMove.SymbolRect; }
    // The top left of the rectangle now minus the top left at the start.
    plat::TPoint GetOffsetOfSymbolRect() const;
    plat::TPoint GetSymbolRectOffset() const { return GetOffsetOfSymbolRect(); }
    // The rectangle between the press and the pointer now, whichever way it was dragged.
    plat::TRect GetSymbolRectBetweenDownAndNow() const;
    // The start rectangle moved by the offset.
    plat::TRect GetSymbolRectNowByTranslateSymbolRectStart(const plat::TPoint &AOffset) const;
    // Resizing a line attachment by the pointer's offset along the status's edge: the
    // edge opposite stays, a length below 7 pixels becomes 6. False (nothing changed)
    // for an empty start rectangle or a start shorter than 6 pixels along that axis.
    bool UpdateSymbolRectNow_ForResizingLineSymbol(TrecVyx4SymbolResizeInfo &AResizeInfo);
    // Where on the start rectangle the press was: a quarter of its length from either end
    // is that end's zone. A rectangle narrower than high counts as vertical. An empty
    // rectangle gives the middle.
    TVyx4LineDragPos GetDragPosForLineSymbolWhenStart() const;
};

// The keys held now, as the keyboard reports them; tests replace it.
using KvShiftStateReader = std::function<TShiftState()>;

class TFormVyx4Main_Mouse : public KvMainConcern
{
public:
    using TrecVyx4DragInfo = ::TrecVyx4DragInfo;

    explicit TFormVyx4Main_Mouse(TFormVyx4Main &AForm);

    // The button flags and the double-click flag travel in the modifier set of mouse
    // events with the keys: left 8, right 16, middle 32, double click 64.
    void OnScorePanelEvent_PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y, bool bDragging,
                                             bool bStartDragging);
    void OnScorePanelEvent_PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseDblClick();

    // The keys the double click and the tool windows' messages read "from the keyboard":
    // the window system's state, unless a reader is installed (an empty one restores it).
    static TShiftState KeyboardShiftState();
    static void SetKeyboardShiftStateReader(KvShiftStateReader AReader);
    // The command a double click runs on a symbol of the kind with the keys held (sbstNone:
    // no symbol, at the title block); nullptr for none. It takes the symbol from the form's
    // position under the mouse (CurrBufferPos) and answers whether it did something.
    using TMouseCommand = bool (*)(TFormVyx4Main &AForm);
    static TMouseCommand DblClickCommand(TVyx4EditMode AEditMode, TVyx4SymbolType AKind, TShiftState AKeys,
                                         bool bBranchEditing);

    // The symbol at the last hit test, by edit mode: page mode takes the page symbol,
    // extend and layout the attachment before the basic symbol, standard the basic one.
    // False with an invalid index when there is none.
    bool CurrBufferPos_GetSymbol(const TVyx4Symbol *&ASymbol, TrecVyx4SymbolBufferIndex &ASymbolBufferIndex) const;
    // The hit test of a device point of the view.
    void DevicePosToBufferPos(const plat::TPoint &APoint, TrecVyx4BufferPos &ABufferPos) const;

    // --- the drag steps
    void Drag_Start(const TrecVyx4SymbolBufferIndex &ASymbolBufferIndex, const plat::TPoint &APoint);
    void Drag_UpdateStatus(bool bDragging);
    void Drag_Move(const plat::TPoint &APoint);
    void Drag_End();
    void Drag_UpdateBasicIndexAttachTo(const plat::TPoint &APoint);
    void Drag_UpdateRect();
    void Drag_UpdateAttachLine();

    const TrecVyx4DragInfo &DragInfo() const { return FDragInfo; }
    bool MouseLeftButtonDown() const { return bMouseLeftButtonDown; }
    bool MouseRightButtonDown() const { return bMouseRightButtonDown; }
    bool MouseRightBufferIsDragging() const { return bMouseRightBufferIsDragging; }

    // Whether the drag feedback shows now (the rectangle, the cross, the line).
    bool FeedbackRectShown() const { return FbRectShown; }
    bool FeedbackLineShown() const { return FbLineShown; }
    bool FeedbackCrossShown() const { return FbRectShown && FDragInfo.DragStatus_IsDuplicating(); }

private:
    bool bMouseLeftButtonDown = false;
    bool bMouseRightButtonDown = false;
    bool bMouseRightBufferIsDragging = false;
    plat::TPoint MousePosWhenMouseRightButtonDown;
    plat::TPoint LastMousePosWhenMouseRightButtonPressed;
    TrecVyx4DragInfo FDragInfo;
    // The keys of the last drag move, for the drag status.
    TShiftState FDragShift = 0;
    bool FbRectShown = false;
    bool FbLineShown = false;
    bool FbOverlayInstalled = false;

    void InstallFeedbackOverlay();

    // The feedback over the picture; drawn at every paint of the view, never into it.
    void Drag_DrawRect(QPainter &ACanvas) const;
    void Drag_DrawAttachLine(QPainter &ACanvas) const;
    void PaintFeedback(QPainter &ACanvas) const;
    void UpdateFeedback();
    void SetViewCursor(TShiftState Shift);
    // The view's context menu is shown on a right release without panning.
    void ShowPopupAtRelease(int32_t X, int32_t Y);
    // The caret to the point, or the caret end of the selection; nothing off the pages.
    void PlaceCaretAtPoint(bool bForChangeSelection);
};
