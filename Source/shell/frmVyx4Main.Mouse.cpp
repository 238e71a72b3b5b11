/*
 * Turns mouse events on the score view into caret moves, selection, panning, symbol drags and
 * double-click edits. A mouse move stores the place under the pointer in Form.CurrBufferPos, and
 * the press and double-click handlers read it from there instead of working it out again. A left
 * press in the extend or page mode starts FDragInfo; each later move decides the drag status anew
 * and recomputes rectangle and attach line from the values at the press. The release passes the
 * result to Form.Commands() and clears the record. Feedback is never drawn directly: flags are
 * set, the paint box is asked to repaint, and an overlay draws it.
 */
#include "shell/frmVyx4Main.Mouse.h"

#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.h"

#include "notation/Vyx4.Symbol.Lyric.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

using plat::TPoint;
using plat::TRect;

// ---------------------------------------------------------------------------------
// The drag record

TPoint TrecVyx4DragInfo::Drag_GetNewDeltaWhenIsLimited(const TPoint &ADelta)
{
    // Keeps the larger of the two movements and drops the other. {9, -4} becomes {9, 0} and {5,
    // -8} becomes {0, -8}; a tie counts as vertical, so {4, 4} becomes {0, 4}.
    if (std::abs(ADelta.Y) < std::abs(ADelta.X))
        return TPoint{ADelta.X, 0};
    return TPoint{0, ADelta.Y};
}

TPoint TrecVyx4DragInfo::GetMousePosOffset() const
{
    return TPoint{MouseMove.MousePos.X - MouseDown.MousePos.X, MouseMove.MousePos.Y - MouseDown.MousePos.Y};
}

// Measured between the two rectangles, not the two mouse positions, so it already includes
// snapping to a note or the limit to one axis. Drag_UpdateAttachLine relies on this to keep the
// line's end on the drawn rectangle.
TPoint TrecVyx4DragInfo::GetOffsetOfSymbolRect() const
{
    return TPoint{MouseMove.SymbolRect.Left - MouseDown.SymbolRect.Left,
                  MouseMove.SymbolRect.Top - MouseDown.SymbolRect.Top};
}

// Sorts the two corners, so a drag up or to the left still gives Left <= Right and Top <= Bottom.
// Without that MouseDrag_RectIsEmpty would take the area for an empty one.
TRect TrecVyx4DragInfo::GetSymbolRectBetweenDownAndNow() const
{
    const TPoint a = MouseDown.MousePos, b = MouseMove.MousePos;
    return TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TRect TrecVyx4DragInfo::GetSymbolRectNowByTranslateSymbolRectStart(const TPoint &AOffset) const
{
    const TRect &r = MouseDown.SymbolRect;
    return TRect{r.Left + AOffset.X, r.Top + AOffset.Y, r.Right + AOffset.X, r.Bottom + AOffset.Y};
}

namespace {

// A rectangle with its edges swapped counts as empty too, not just one of zero size.
bool MouseDrag_RectIsEmpty(const TRect &ARect)
{
    return ARect.Right <= ARect.Left || ARect.Bottom <= ARect.Top;
}

// The shortest a line attachment can be resized from, and what a shorter result becomes.
constexpr int32_t MouseDrag_MinResizeLength = 6;

// A length of 7 or more passes unchanged; anything below becomes 6, negative results included. 12
// stays 12, and -20, from an edge dragged past the opposite one, becomes 6.
int32_t MouseDrag_ResizedLength(int32_t ALength)
{
    return ALength < MouseDrag_MinResizeLength + 1 ? MouseDrag_MinResizeLength : ALength;
}

} // namespace

// Works from the rectangle at the press, so repeated moves do not add up. On false
// MouseMove.SymbolRect keeps its former value, while AResizeInfo has already been reset. A line
// shorter than 6 pixels along the dragged direction is refused.
bool TrecVyx4DragInfo::UpdateSymbolRectNow_ForResizingLineSymbol(TrecVyx4SymbolResizeInfo &AResizeInfo)
{
    AResizeInfo.SetToDefault();
    const TRect r = MouseDown.SymbolRect;
    if (MouseDrag_RectIsEmpty(r) || !DragStatus_IsResizing())
        return false;
    const TPoint d = GetMousePosOffset();
    TRect n = r;
    switch (Status) {
    case dsResizeToLeft:
        if (r.Width() < MouseDrag_MinResizeLength)
            return false;
        // The right edge stays put and the left one follows the pointer. With a rectangle from 100
        // to 140 and the pointer 10 to the left, d.X is -10, the length 50, Left 90 and the
        // reported delta +10: growth is positive for either end. With the pointer 38 to the right
        // the length of 2 becomes 6 and Left is 134.
        n.Left = r.Right - MouseDrag_ResizedLength(r.Width() - d.X);
        AResizeInfo.Initialize(srtToLeft, float(-d.X));
        break;
    case dsResizeToRight:
        if (r.Width() < MouseDrag_MinResizeLength)
            return false;
        n.Right = r.Left + MouseDrag_ResizedLength(r.Width() + d.X);
        AResizeInfo.Initialize(srtToRight, float(d.X));
        break;
    case dsResizeToTop:
        if (r.Height() < MouseDrag_MinResizeLength)
            return false;
        n.Top = r.Bottom - MouseDrag_ResizedLength(r.Height() - d.Y);
        AResizeInfo.Initialize(srtToTop, float(-d.Y));
        break;
    default: // dsResizeToBottom
        if (r.Height() < MouseDrag_MinResizeLength)
            return false;
        n.Bottom = r.Top + MouseDrag_ResizedLength(r.Height() + d.Y);
        AResizeInfo.Initialize(srtToBottom, float(d.Y));
        break;
    }
    MouseMove.SymbolRect = n;
    return true;
}

// Splits the line into an outer quarter at each end, which resizes, and a middle half, which
// moves. For a horizontal line from 100 to 180 the quarter is 20: a press at x < 120 gives
// ldpLeft, at x > 160 ldpRight, otherwise ldpMiddle. The position is the one at the press, so the
// answer cannot change while the pointer travels.
TVyx4LineDragPos TrecVyx4DragInfo::GetDragPosForLineSymbolWhenStart() const
{
    const TRect r = MouseDown.SymbolRect;
    if (MouseDrag_RectIsEmpty(r))
        return ldpMiddle;
    // A square counts as horizontal, as the width must be strictly smaller for a vertical line.
    const bool bVert = r.Width() < r.Height();
    const double start = bVert ? r.Top : r.Left;
    const double end = bVert ? r.Bottom : r.Right;
    const double quarter = (end - start) / 4.0;
    const double p = bVert ? MouseDown.MousePos.Y : MouseDown.MousePos.X;
    if (p < start + quarter)
        return bVert ? ldpTop : ldpLeft;
    if (p > end - quarter)
        return bVert ? ldpBottom : ldpRight;
    return ldpMiddle;
}

// ---------------------------------------------------------------------------------
// The concern

TFormVyx4Main_Mouse::TFormVyx4Main_Mouse(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

// Called at the start of both the move and the press handler, since the panel or its paint box may
// not exist yet; it does nothing until they do, and nothing again once installed. A second
// installation would wrap the first and paint the feedback twice, and drawing twice in XOR cancels
// out.
void TFormVyx4Main_Mouse::InstallFeedbackOverlay()
{
    if (FbOverlayInstalled || !Form.ScorePanel || !Form.ScorePanel->PaintBox)
        return;
    FbOverlayInstalled = true;
    // Over the view's own overlay (the caret), at every paint of the picture.
    TQvGDIPlusPaintBox *box = Form.ScorePanel->PaintBox;
    TQvGDIPlusPaintBox::TPaintBoxOverlay previous = box->OnPaintOverlay;
    // The earlier overlay is captured by value, because the assignment replaces the member it came
    // from. The lambda also holds this, so this object must live as long as the paint box can
    // still paint.
    box->OnPaintOverlay = [this, previous](TQvGDIPlusPaintBox *ASender, QPainter &ACanvas) {
        if (previous)
            previous(ASender, ACanvas);
        PaintFeedback(ACanvas);
    };
}

void TFormVyx4Main_Mouse::DevicePosToBufferPos(const TPoint &APoint, TrecVyx4BufferPos &ABufferPos) const
{
    ABufferPos.SetToDefault();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && Form.ScorePanel)
        m->ViewPosToBufferPos(Form.ScorePanel->DevicePosToViewPos(APoint), ABufferPos);
    // Set after the conversion and outside the test, so the device position is valid even when
    // there is no model or panel to convert with.
    ABufferPos.DevicePos = APoint;
}

// Picks one symbol when several kinds lie under the pointer; the edit mode sets which kind wins.
// On return symbol and index agree: either both name the symbol, or the pointer is null and the
// index invalid. That is why callers may ignore the result and test the index alone.
bool TFormVyx4Main_Mouse::CurrBufferPos_GetSymbol(const TVyx4Symbol *&ASymbol,
                                                  TrecVyx4SymbolBufferIndex &ASymbolBufferIndex) const
{
    ASymbol = nullptr;
    ASymbolBufferIndex.SetToInvalid();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TrecVyx4BufferPos &p = Form.CurrBufferPos;
    switch (Form.EditMode()) {
    case emPage:
        // The page mode sees page symbols only; a note or attachment under the pointer is passed
        // over.
        if (p.PageSymbolIndex >= 0)
            ASymbolBufferIndex.InitializeToPage(p.PageSymbolIndex);
        break;
    case emExtend:
    case emLayout:
        // Attachments win over notes here, while in the default case below the note wins and a
        // page symbol comes last.
        if (p.AttachIndex >= 0)
            ASymbolBufferIndex.InitializeToAttach(p.AttachIndex);
        else if (p.BasicIndex >= 0)
            ASymbolBufferIndex.InitializeToBasic(p.BasicIndex);
        break;
    default:
        if (p.BasicIndex >= 0)
            ASymbolBufferIndex.InitializeToBasic(p.BasicIndex);
        else if (p.AttachIndex >= 0)
            ASymbolBufferIndex.InitializeToAttach(p.AttachIndex);
        else if (p.PageSymbolIndex >= 0)
            ASymbolBufferIndex.InitializeToPage(p.PageSymbolIndex);
        break;
    }
    ASymbol = m->GetSymbolFromSymbolBufferIndex(ASymbolBufferIndex);
    if (!ASymbol)
        ASymbolBufferIndex.SetToInvalid();
    return ASymbol != nullptr;
}

// Moves the caret to Form.CurrBufferPos, not to a point passed in, so that position must be up to
// date. With bForChangeSelection the caret move belongs to a selection being dragged. Away from
// any page nothing happens.
void TFormVyx4Main_Mouse::PlaceCaretAtPoint(bool bForChangeSelection)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.CurrBufferPos.PageIndex < 0)
        return;
    TrecVyx4CaretPos_Index pos;
    m->PagePosToCaretPos(TrecVyx4PagePos::Create(Form.CurrBufferPos.PageIndex, Form.CurrBufferPos.PosAtPage), pos);
    // Mouse moves come far more often than the caret changes place. Leaving here when the place is
    // the same keeps the note from being sounded again at every pixel of a drag.
    if (bForChangeSelection) {
        TrecVyx4CaretPos_Index now;
        m->Selection_GetCaretPos(now);
        if (now.EqualWith(pos))
            return;
    }
    Form.SetupCaretPos(pos, true, bForChangeSelection);
    // Dragging over the notes lets each one sound as the caret reaches it.
    if (bForChangeSelection)
        Form.Commands().PreviewNote_Play(m->GetCaretEditPos(), false);
}

// ---------------------------------------------------------------------------------
// The handlers

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y, bool bDragging,
                                                              bool)
{
    if (!MainForm_FirstActivated())
        return;
    InstallFeedbackOverlay();
    // Must come first: the status bar, PlaceCaretAtPoint and SetViewCursor below, and the next
    // press or double click, all read this position.
    DevicePosToBufferPos(TPoint{X, Y}, Form.CurrBufferPos);
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    Form.StatusBar().UpdateStatusBar_CursorInfo_SymbolInfo();
    Form.StatusBar().UpdateStatusBar_CursorInfo();

    // With the right button held a move only pans; returning at the end keeps it away from the
    // drag steps and the cursor change.
    if (bMouseRightButtonDown) {
        const int32_t dx = X - LastMousePosWhenMouseRightButtonPressed.X;
        const int32_t dy = Y - LastMousePosWhenMouseRightButtonPressed.Y;
        // A right click may tremble by up to 3 pixels in each direction and still open the popup
        // menu on release; 4 pixels make it a pan. Once begun, the pan goes on for smaller
        // movements too. The last position is not updated before that, so the first step covers
        // the whole way from the press.
        if (!bMouseRightBufferIsDragging && (std::abs(dx) > 3 || std::abs(dy) > 3)) {
            bMouseRightBufferIsDragging = true;
            Form.Menus().ClearPopMenu();
        }
        if (bMouseRightBufferIsDragging) {
            const TGPSizeF world = TQvGDIPlusTransform::DeviceToWorld_Size(Form.ScorePanel->GetMemGraphics(),
                                                                           TGPSizeF{float(dx), float(dy)});
            // The sign is turned round to convert pointer travel into the shift Operation_Pan
            // takes. Only the way since the previous step is passed, which is why the last
            // position is stored right after.
            Form.Files().Operation_Pan(TGPPointF{-world.Width, -world.Height});
            LastMousePosWhenMouseRightButtonPressed = TPoint{X, Y};
        }
        return;
    }

    // Kept for Drag_UpdateStatus, which reads the modifier keys from this field.
    FDragShift = Shift;
    const bool bWithinEdit = m && m->WithinSymbolEdit_GetEnable();
    switch (Form.EditMode()) {
    case emStandard:
    case emLayout:
        // Dragging with the left button extends the selection; during in-place editing it does
        // not.
        if (bMouseLeftButtonDown && !bWithinEdit)
            PlaceCaretAtPoint(true);
        break;
    case emExtend:
        // The status has to be settled before the test below, as Drag_Move and its steps choose
        // their work by it.
        Drag_UpdateStatus(bDragging);
        if (FDragInfo.DragStatus_IsDragging())
            Drag_Move(TPoint{X, Y});
        break;
    case emPage:
        if (bWithinEdit)
            break;
        Drag_UpdateStatus(bDragging);
        if (FDragInfo.DragStatus_IsDragging())
            Drag_Move(TPoint{X, Y});
        break;
    }
    SetViewCursor(Shift);
    Form.StatusBar().UpdateStatusBar_CartePosInfo();
}

// Chooses the cursor by edit mode; off the pages it is the plain arrow in every mode.
void TFormVyx4Main_Mouse::SetViewCursor(TShiftState Shift)
{
    if (!Form.ScorePanel || !Form.ScorePanel->PaintBox)
        return;
    QWidget *box = Form.ScorePanel->PaintBox;
    if (Form.CurrBufferPos.PageIndex < 0) {
        box->setCursor(Qt::ArrowCursor);
        return;
    }
    switch (Form.EditMode()) {
    case emStandard:
        // Only the buttons held: a key held keeps the cursor it had.
        if ((Shift & (ssShift | ssAlt | ssCtrl)) == 0)
            box->setCursor(Qt::IBeamCursor);
        break;
    case emExtend: box->setCursor(Qt::ArrowCursor); break;
    case emPage: box->setCursor(Qt::SizeAllCursor); break;
    case emLayout: box->setCursor(Qt::PointingHandCursor); break;
    }
}

// Relies on the position stored by the last mouse move, as X and Y serve only as drag and pan
// starting points. The button flags are cleared before the button is looked at, so pressing
// another button during a left drag ends that drag: the next move finds the left flag false and
// sets dsNone.
void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X,
                                                              int32_t Y)
{
    InstallFeedbackOverlay();
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMouseRightBufferIsDragging = false;
    Form.Menus().UpdatePopMenu();

    if (Button == mbRight) {
        bMouseRightButtonDown = true;
        bMouseRightBufferIsDragging = false;
        // The first position stays as pressed, while the second is moved along by every pan step.
        MousePosWhenMouseRightButtonDown = TPoint{X, Y};
        LastMousePosWhenMouseRightButtonPressed = TPoint{X, Y};
        return;
    }
    if (Button != mbLeft)
        return;
    bMouseLeftButtonDown = true;
    // The second press of a double click: the double click had its own event.
    if (Shift & ssDouble)
        return;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    const TVyx4Symbol *symbol = nullptr;
    TrecVyx4SymbolBufferIndex index;
    CurrBufferPos_GetSymbol(symbol, index);
    // A press during in-place editing only leaves that editing. Caret, highlight and drag record
    // are not touched, so the user needs a second press to act on the symbol.
    if (m->WithinSymbolEdit_GetEnable()) {
        Form.Commands().WithinSymbolEdit_SetEnabled(false);
        return;
    }
    const TPoint pt{X, Y};
    switch (Form.EditMode()) {
    case emStandard:
        // Compared for equality, so any modifier key held makes the press do nothing here. The
        // extend and page modes test only the ssLeft bit, because there the keys choose between
        // moving, limited moving and copying.
        if (Shift == ssLeft) {
            PlaceCaretAtPoint(false);
            if (index.IsBasic())
                Form.Commands().PreviewNote_Play(index.BufferInex, false);
        }
        break;
    case emExtend:
        if (!(Shift & ssLeft))
            break;
        // Ctrl has two meanings in this mode: on a note, with an attachment highlighted, it moves
        // that attachment to the note; elsewhere it goes on to Drag_Start, where Ctrl makes a
        // copy. This branch returns even when the change is refused, so the highlight stays on the
        // attachment and no drag starts.
        if ((Shift & ssCtrl) && index.IsBasic() && m->Highlight_IsAttach()) {
            // The highlighted attachment goes to the note clicked.
            TrecVyx4Highlight h;
            m->Highlight_Get(h);
            TrecVyx4ABCTextReplaceItem item;
            if (CanChangeAttachmentsSymbolAttachTo(*m, h.AttachIndex, index.BufferInex, item))
                Form.Commands().ApplyPlan_Keep(TVyx4ABCTextReplaceItems{item}, false);
            return;
        }
        if (index.IsBasic() || index.IsAttach())
            m->Highlight_SetFromSymbolBufferIndex(index);
        else
            m->Highlight_Clear();
        Form.Redraw_Fast(false);
        // Called for an invalid index too: Drag_UpdateStatus needs the record to turn a drag from
        // an empty place into dsNoSymbol.
        Drag_Start(index, pt);
        if (index.IsBasic())
            Form.Commands().PreviewNote_Play(index.BufferInex, false);
        break;
    case emPage:
        if (!(Shift & ssLeft))
            break;
        // A press outside the pages keeps the page chosen before.
        if (Form.CurrBufferPos.PageIndex >= 0)
            m->InternalStatus.CurrPageIndexForPageMode = Form.CurrBufferPos.PageIndex;
        if (index.IsPage())
            m->Highlight_SetToPage(index.BufferInex);
        else
            m->Highlight_Clear();
        Form.Redraw_Fast(false);
        Drag_Start(index, pt);
        break;
    case emLayout:
        if (Shift != ssLeft)
            break;
        // An attachment is highlighted and the caret set again at the place it already has;
        // anywhere else the highlight goes and the caret moves to the point.
        if (index.IsAttach() && m->Attach_IsAttachments(index.BufferInex)) {
            m->Highlight_SetToAttach(index.BufferInex);
            TrecVyx4CaretPos_Index caret;
            m->Selection_GetCaretPos(caret);
            Form.SetCaretPos(caret);
            Form.Redraw_Fast(false);
        } else {
            m->Highlight_Clear();
            PlaceCaretAtPoint(false);
            // The advance-width tool window comes with the tool windows.
            Form.Redraw_Fast(false);
        }
        break;
    }
}

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseUp(TMouseButton Button, TShiftState, int32_t X, int32_t Y)
{
    // Worked out before the flags it depends on are cleared. Only a right press that never became
    // a pan opens the menu.
    const bool bPopup = Button == mbRight && bMouseRightButtonDown && !bMouseRightBufferIsDragging;
    // Must run while bMouseLeftButtonDown still has its value, since Drag_End uses it to tell a
    // real drag from the release of another button.
    Drag_End();
    // Ends the notes sounded by the press or by dragging the caret over them.
    Form.Commands().PreviewNote_AllOff(false);
    bMouseLeftButtonDown = false;
    bMouseRightButtonDown = false;
    bMouseRightBufferIsDragging = false;
    if (bPopup)
        ShowPopupAtRelease(X, Y);
}

void TFormVyx4Main_Mouse::ShowPopupAtRelease(int32_t X, int32_t Y)
{
    QMenu *menu = Form.Menus().PaintBoxPopupMenu();
    if (!menu || !Form.ScorePanel || !Form.ScorePanel->PaintBox)
        return;
    KvPopupMenu(*menu, Form.ScorePanel->PaintBox->mapToGlobal(QPoint(X, Y)));
}

// ---------------------------------------------------------------------------------
// The drag steps

void TFormVyx4Main_Mouse::Drag_Start(const TrecVyx4SymbolBufferIndex &ASymbolBufferIndex, const TPoint &APoint)
{
    // Records the state at the press and changes nothing in the score. The status is dsBefore, so
    // a press without movement applies no drag. The rectangle is filled only for symbols that can
    // be dragged in the current mode: attachments and lyrics in the extend mode, page symbols in
    // the page mode.
    FDragInfo.SetToDefault();
    FbRectShown = FbLineShown = false;
    FDragInfo.Status = dsBefore;
    FDragInfo.MouseDown.MousePos = APoint;
    FDragInfo.MouseDown.SymbolBufferIndex = ASymbolBufferIndex;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    if (ASymbolBufferIndex.IsAttach())
        FDragInfo.MouseDown.BasicIndexAttachTo = m->Attach_GetBasicIndex(ASymbolBufferIndex.BufferInex);
    if (Form.EditMode() == emExtend && ASymbolBufferIndex.IsAttach() &&
        (m->Attach_IsAttachments(ASymbolBufferIndex.BufferInex) || m->Attach_IsLyric(ASymbolBufferIndex.BufferInex))) {
        FDragInfo.MouseDown.SymbolRect = m->GetDeviceRectOfSymbol(ASymbolBufferIndex);
        // A reference point is asked for only when the note index is valid; otherwise the attach
        // line keeps its default ends.
        if (m->Basic_CheckIndex(FDragInfo.MouseDown.BasicIndexAttachTo)) {
            FDragInfo.MouseDown.AttachLine.Pt_from =
                m->GetDevicePosOfBasicSymbolRefPt(FDragInfo.MouseDown.BasicIndexAttachTo);
            FDragInfo.MouseDown.AttachLine.Pt_To = m->GetDevicePosOfAttachSymbolRefPt(ASymbolBufferIndex.BufferInex);
        }
    } else if (Form.EditMode() == emPage && ASymbolBufferIndex.IsPage()) {
        FDragInfo.MouseDown.SymbolRect = m->GetDeviceRectOfSymbol(ASymbolBufferIndex);
    }
    // The moving side starts equal to the pressed side, because the drag steps update only what
    // their case needs. A plain move of an attachment, for instance, never sets
    // BasicIndexAttachTo, and a refused resize leaves the rectangle as it is here.
    FDragInfo.MouseMove.SymbolRect = FDragInfo.MouseDown.SymbolRect;
    FDragInfo.MouseMove.AttachLine = FDragInfo.MouseDown.AttachLine;
    FDragInfo.MouseMove.BasicIndexAttachTo = FDragInfo.MouseDown.BasicIndexAttachTo;
}

// Derives the status from the button, the pressed symbol and the keys. A pressed note in the
// extend mode matches none of the branches at the end, so its status stays as it was, dsBefore
// from Drag_Start.
void TFormVyx4Main_Mouse::Drag_UpdateStatus(bool bDragging)
{
    if (!bMouseLeftButtonDown) {
        FDragInfo.Status = dsNone;
        return;
    }
    if (!bDragging) {
        FDragInfo.Status = dsBefore;
        return;
    }
    // Decided again at every move: a key pressed or let go during the drag changes it.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4SymbolBufferIndex &index = FDragInfo.MouseDown.SymbolBufferIndex;
    if (index.IsInvalid() || !m) {
        FDragInfo.Status = dsNoSymbol;
        return;
    }
    const TShiftState keys = FDragShift & (ssShift | ssAlt | ssCtrl);
    // The keys are compared as a whole set: Shift limits the move, Ctrl copies, both make a
    // limited copy. Any set with Alt in it, such as Ctrl+Alt, matches none of them and is a free
    // move.
    const auto byKeys = [keys] {
        if (keys == ssShift)
            return dsMoveLimit;
        if (keys == ssCtrl)
            return dsDuplicateAny;
        if (keys == (ssCtrl | ssShift))
            return dsDuplicateLimit;
        return dsMoveAny;
    };
    if (index.IsAttach() && m->Attach_IsAttachments(index.BufferInex)) {
        bool bVert = false;
        // For a line the place of the press goes before the keys: in an outer quarter it resizes
        // whatever is held, and only the middle falls through to byKeys.
        if (m->Attachments_IsLineSymbol(m->Attach_GetSymbol(index.BufferInex), bVert)) {
            switch (FDragInfo.GetDragPosForLineSymbolWhenStart()) {
            case ldpLeft: FDragInfo.Status = dsResizeToLeft; return;
            case ldpRight: FDragInfo.Status = dsResizeToRight; return;
            case ldpTop: FDragInfo.Status = dsResizeToTop; return;
            case ldpBottom: FDragInfo.Status = dsResizeToBottom; return;
            case ldpMiddle: break;
            }
        }
        FDragInfo.Status = byKeys();
    } else if (index.IsPage()) {
        FDragInfo.Status = byKeys();
    } else if (index.IsAttach() && m->Attach_IsLyric(index.BufferInex)) {
        // A lyric ignores the keys here; Drag_End reads them at the release instead.
        FDragInfo.Status = dsMoveAny;
    }
}

// The order matters: the rectangle of a copy snaps to the note found first, and the attach line is
// placed by that note and by how far the rectangle moved.
void TFormVyx4Main_Mouse::Drag_Move(const TPoint &APoint)
{
    FDragInfo.MouseMove.MousePos = APoint;
    Drag_UpdateBasicIndexAttachTo(APoint);
    Drag_UpdateRect();
    Drag_UpdateAttachLine();
    UpdateFeedback();
}

namespace {

bool MouseDrag_IsAttachments(const TVyx4SimpleBuffer *m, const TrecVyx4SymbolBufferIndex &AIndex)
{
    return m && AIndex.IsAttach() && m->Attach_IsAttachments(AIndex.BufferInex);
}

bool MouseDrag_IsLyric(const TVyx4SimpleBuffer *m, const TrecVyx4SymbolBufferIndex &AIndex)
{
    return m && AIndex.IsAttach() && m->Attach_IsLyric(AIndex.BufferInex);
}

TPoint MouseDrag_Minus(const TPoint &A, const TPoint &B)
{
    return TPoint{A.X - B.X, A.Y - B.Y};
}

TPoint MouseDrag_Plus(const TPoint &A, const TPoint &B)
{
    return TPoint{A.X + B.X, A.Y + B.Y};
}

} // namespace

// Follows the note under the pointer for a copied attachment and for a lyric, the two drags that
// may end on another note. Moving an attachment keeps its note, so it returns early. Both
// conditions include a check that m is not null, which makes the use of m below valid.
void TFormVyx4Main_Mouse::Drag_UpdateBasicIndexAttachTo(const TPoint &APoint)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4SymbolBufferIndex &index = FDragInfo.MouseDown.SymbolBufferIndex;
    const bool bDuplicating = FDragInfo.DragStatus_IsDuplicating() && MouseDrag_IsAttachments(m, index);
    const bool bLyric = FDragInfo.DragStatus_IsMoving() && MouseDrag_IsLyric(m, index);
    if (!bDuplicating && !bLyric)
        return;
    bool bExactly = false;
    const int32_t b = m->DevicePosToBasicIndex(APoint, bExactly);
    // With no note under the pointer the target goes back to the original note, not to the last
    // one passed.
    FDragInfo.MouseMove.BasicIndexAttachTo = b >= 0 ? b : FDragInfo.MouseDown.BasicIndexAttachTo;
}

// Computes the outline to draw for the current status, from the rectangle at the press. A moved
// lyric has no branch here: its rectangle stays where it was and only its attach line follows the
// pointer.
void TFormVyx4Main_Mouse::Drag_UpdateRect()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4SymbolBufferIndex &index = FDragInfo.MouseDown.SymbolBufferIndex;
    TrecVyx4DragInfo &d = FDragInfo;
    if (d.DragStatus_IsSelectingArea()) {
        d.MouseMove.SymbolRect = d.GetSymbolRectBetweenDownAndNow();
    } else if (d.DragStatus_IsDuplicating() && MouseDrag_IsAttachments(m, index)) {
        // Over its own note the copy follows the pointer freely. Over another it moves by the
        // distance between the notes' reference points: from {100, 50} to {160, 50} shifts it by
        // {60, 0}, wherever in the note the pointer is, so it stands to the new note as the
        // original does to the old one.
        if (d.MouseMove.BasicIndexAttachTo == d.MouseDown.BasicIndexAttachTo) {
            d.MouseMove.SymbolRect = d.GetSymbolRectNowByTranslateSymbolRectStart(d.GetMousePosOffset());
        } else {
            // The copy snaps to the note under the pointer.
            const TPoint offset =
                MouseDrag_Minus(m->GetDevicePosOfBasicSymbolRefPt(d.MouseMove.BasicIndexAttachTo),
                                m->GetDevicePosOfBasicSymbolRefPt(d.MouseDown.BasicIndexAttachTo));
            d.MouseMove.SymbolRect = d.GetSymbolRectNowByTranslateSymbolRectStart(offset);
        }
    } else if ((d.DragStatus_IsMoving() || d.DragStatus_IsDuplicating()) &&
               (MouseDrag_IsAttachments(m, index) || index.IsPage())) {
        TPoint offset = d.GetMousePosOffset();
        if (d.DragStatus_IsMovingLimited())
            offset = TrecVyx4DragInfo::Drag_GetNewDeltaWhenIsLimited(offset);
        d.MouseMove.SymbolRect = d.GetSymbolRectNowByTranslateSymbolRectStart(offset);
    } else if (d.DragStatus_IsResizing()) {
        // The update resets and refills ResizeInfo in pixels at every move, so the conversion
        // always starts from a pixel value and is never applied twice.
        if (d.UpdateSymbolRectNow_ForResizingLineSymbol(d.MouseMove.ResizeInfo) && Form.ScorePanel) {
            // Pixels to view millimetres.
            d.MouseMove.ResizeInfo.LengthDelta = TQvGDIPlusTransform::DeviceToWorld_Width(
                Form.ScorePanel->GetMemGraphics(), d.MouseMove.ResizeInfo.LengthDelta);
        }
    }
    FbRectShown = !MouseDrag_RectIsEmpty(d.MouseMove.SymbolRect);
}

// Pt_from is the note's end and Pt_To the symbol's end. Copying moves both, moving an attachment
// moves only Pt_To, and moving a lyric moves only Pt_from, since the lyric stays in place and
// changes its note. Other statuses and symbols show no line.
void TFormVyx4Main_Mouse::Drag_UpdateAttachLine()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4SymbolBufferIndex &index = FDragInfo.MouseDown.SymbolBufferIndex;
    TrecVyx4DragInfo &d = FDragInfo;
    const TPoint rectOffset = d.GetOffsetOfSymbolRect();
    if (d.DragStatus_IsDuplicating() && MouseDrag_IsAttachments(m, index)) {
        d.MouseMove.AttachLine.Pt_from = m->GetDevicePosOfBasicSymbolRefPt(d.MouseMove.BasicIndexAttachTo);
        d.MouseMove.AttachLine.Pt_To = MouseDrag_Plus(d.MouseDown.AttachLine.Pt_To, rectOffset);
    } else if (d.DragStatus_IsMoving() && MouseDrag_IsAttachments(m, index)) {
        d.MouseMove.AttachLine.Pt_from = d.MouseDown.AttachLine.Pt_from;
        d.MouseMove.AttachLine.Pt_To = MouseDrag_Plus(d.MouseDown.AttachLine.Pt_To, rectOffset);
    } else if (d.DragStatus_IsMoving() && MouseDrag_IsLyric(m, index)) {
        d.MouseMove.AttachLine.Pt_from = m->GetDevicePosOfBasicSymbolRefPt(d.MouseMove.BasicIndexAttachTo);
        d.MouseMove.AttachLine.Pt_To = d.MouseDown.AttachLine.Pt_To;
    } else {
        FbLineShown = false;
        return;
    }
    // A line whose ends coincide has nothing to show.
    FbLineShown = !(d.MouseMove.AttachLine.Pt_from == d.MouseMove.AttachLine.Pt_To);
}

// Runs at the release of any button, so the redraw and the rules check below happen even when
// there was no drag; only the drag operations depend on bWasDrag.
void TFormVyx4Main_Mouse::Drag_End()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4SymbolBufferIndex index = FDragInfo.MouseDown.SymbolBufferIndex;
    const bool bWasDrag = bMouseLeftButtonDown && FDragInfo.DragStatus_IsDragging();
    // The feedback goes before anything is applied: nothing of it may stay.
    FbRectShown = FbLineShown = false;
    UpdateFeedback();
    if (bWasDrag && m) {
        // The results of the drags are edits that come with their operations.
        TFormVyx4Main_Commands &c = Form.Commands();
        // The status is tested before the kind of symbol. A line being resized is an attachment as
        // well, so asking for the kind first would move it instead.
        if (FDragInfo.DragStatus_IsSelectingArea())
            c.Operation_ProcessAttachmentsOfSelectingArea_FromMouse();
        else if (FDragInfo.DragStatus_IsResizing())
            c.Operation_Drag_ResizingLineSymbol();
        else if (MouseDrag_IsLyric(m, index))
            c.Operation_Drag_MovingLyric_Highlight(Form.CurrBufferPos.BasicIndex, KeyboardShiftState());
        else if (MouseDrag_IsAttachments(m, index))
            c.Drag_MovingAttachmentsSymbol_FromMouse(FDragInfo.DragStatus_IsDuplicating());
        else if (index.IsPage())
            c.Operation_Drag_PageSymbol_FromMouse(FDragInfo.DragStatus_IsDuplicating());
    }
    if (m) {
        Form.Redraw(false);
        // The buffer is fetched again after the redraw instead of using m, so the check runs on
        // the one the form holds at that moment, or not at all if there is none.
        if (TVyx4SimpleBuffer *rebuilt = Form.GetSimpleBuffer())
            rebuilt->RulesCheck(false);
    }
    bMouseLeftButtonDown = false;
    // Cleared last: the status and the symbol are needed to choose the operation, and the
    // operations are not passed the rectangles or the resize delta.
    FDragInfo.SetToDefault();
}

// ---------------------------------------------------------------------------------
// The feedback

void TFormVyx4Main_Mouse::UpdateFeedback()
{
    // Only schedules a repaint. The flags and FDragInfo must be set before, and hiding the
    // feedback is simply a repaint with both flags false.
    if (Form.ScorePanel && Form.ScorePanel->PaintBox)
        Form.ScorePanel->PaintBox->update();
}

void TFormVyx4Main_Mouse::PaintFeedback(QPainter &ACanvas) const
{
    if (!FbRectShown && !FbLineShown)
        return;
    // The save and restore pair keeps the XOR mode from leaking into whatever is painted with this
    // canvas afterwards.
    ACanvas.save();
    // White in XOR inverts what lies under it.
    ACanvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (FbRectShown)
        Drag_DrawRect(ACanvas);
    if (FbLineShown)
        Drag_DrawAttachLine(ACanvas);
    ACanvas.restore();
}

namespace {
// XOR with 0xFFFFFF flips every colour bit, so 0x000000 shows as 0xFFFFFF and 0x3366CC as
// 0xCC9933. Another value would flip fewer bits and be harder to see on some colours.
constexpr TColor MouseDrag_FeedbackColor = TColor(0xFFFFFF);
}

void TFormVyx4Main_Mouse::Drag_DrawRect(QPainter &ACanvas) const
{
    const TRect r = FDragInfo.MouseMove.SymbolRect;
    TQvMyUtilsVCL::Canvas_DrawDashedRect(&ACanvas, r, MouseDrag_FeedbackColor);
    if (FDragInfo.DragStatus_IsDuplicating()) {
        // The cross of a copy: two 8-pixel lines about a point 4 pixels into the rectangle.
        const TPoint c{r.Left + 4, r.Top + 4};
        TQvMyUtilsVCL::Canvas_DrawLine(&ACanvas, MouseDrag_FeedbackColor, TPoint{c.X - 4, c.Y}, TPoint{c.X + 4, c.Y});
        TQvMyUtilsVCL::Canvas_DrawLine(&ACanvas, MouseDrag_FeedbackColor, TPoint{c.X, c.Y - 4}, TPoint{c.X, c.Y + 4});
    }
}

void TFormVyx4Main_Mouse::Drag_DrawAttachLine(QPainter &ACanvas) const
{
    TQvMyUtilsVCL::Canvas_DrawDashLine(&ACanvas, MouseDrag_FeedbackColor, FDragInfo.MouseMove.AttachLine.Pt_from,
                                       FDragInfo.MouseMove.AttachLine.Pt_To);
}

// ---------------------------------------------------------------------------------
// The double click

namespace {

// One reader for the whole program, created at first use. An empty one means that the real
// keyboard is asked.
KvShiftStateReader &MouseDblClick_ShiftReader()
{
    static KvShiftStateReader reader;
    return reader;
}

using TMouseCommand = TFormVyx4Main_Mouse::TMouseCommand;

// The symbol under the mouse, by its buffer: the attach, basic and page symbols' indexes.
int32_t MouseDblClick_Attach(const TFormVyx4Main &AForm)
{
    return AForm.CurrBufferPos.AttachIndex;
}
int32_t MouseDblClick_Basic(const TFormVyx4Main &AForm)
{
    return AForm.CurrBufferPos.BasicIndex;
}
int32_t MouseDblClick_Page(const TFormVyx4Main &AForm)
{
    return AForm.CurrBufferPos.PageSymbolIndex;
}

// The double-click edit of each kind that has one, on the symbol under the mouse.
template <bool (TFormVyx4Main_Commands::*Member)(int32_t), int32_t (*Index)(const TFormVyx4Main &)>
bool MouseDblClick_Run(TFormVyx4Main &AForm)
{
    // The index is read when the command runs, not when it is chosen, so DblClickCommand can pick
    // a command without having a window. Each pair of operation and index gets a function of its
    // own and needs no captured state.
    return (AForm.Commands().*Member)(Index(AForm));
}

// Each kind is paired with the buffer its symbols live in: attach or basic. Pairing a kind with
// the other buffer would pass an index that belongs to an unrelated symbol. A kind without an edit
// gives nullptr.
TMouseCommand MouseDblClick_KindCommand(TVyx4SymbolType AKind)
{
    using C = TFormVyx4Main_Commands;
    constexpr auto attach = &MouseDblClick_Attach;
    constexpr auto basic = &MouseDblClick_Basic;
    switch (AKind) {
    case sbstArc: return MouseDblClick_Run<&C::Operation_DblClick_Arc, attach>;
    case sbstText: return MouseDblClick_Run<&C::Operation_DblClick_Text, basic>;
    case sbstBarline: return MouseDblClick_Run<&C::Operation_DblClick_Barline, basic>;
    case sbstMeter: return MouseDblClick_Run<&C::Operation_DblClick_Meter, basic>;
    case sbstReturn: return MouseDblClick_Run<&C::Operation_DblClick_Return, basic>;
    case sbstAccompMarker: return MouseDblClick_Run<&C::Operation_DblClick_AccompMarker, basic>;
    case sbstFangZi: return MouseDblClick_Run<&C::Operation_DblClick_FangZi, attach>;
    case sbstArticulation: return MouseDblClick_Run<&C::Operation_DblClick_Articulation, attach>;
    case sbstAttachText: return MouseDblClick_Run<&C::Operation_DblClick_AttachText, attach>;
    case sbstAttachBranch: return MouseDblClick_Run<&C::Operation_DblClick_AttachBranch, attach>;
    case sbstAttachBrace: return MouseDblClick_Run<&C::Operation_DblClick_AttachBrace, attach>;
    case sbstAttachArc: return MouseDblClick_Run<&C::Operation_DblClick_AttachArc, attach>;
    case sbstAttachFangZi: return MouseDblClick_Run<&C::Operation_DblClick_AttachFangZi, attach>;
    case sbstAttachDynamic: return MouseDblClick_Run<&C::Operation_DblClick_AttachDynamic, attach>;
    case sbstAttachOften: return MouseDblClick_Run<&C::Operation_DblClick_AttachOften, attach>;
    case sbstAttachExtend: return MouseDblClick_Run<&C::Operation_DblClick_AttachExtend, attach>;
    default: return nullptr;
    }
}

} // namespace

TShiftState TFormVyx4Main_Mouse::KeyboardShiftState()
{
    const KvShiftStateReader &reader = MouseDblClick_ShiftReader();
    return reader ? reader() : plat::shell::GetShiftState();
}

void TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(KvShiftStateReader AReader)
{
    // Setting an empty reader goes back to the real keyboard.
    MouseDblClick_ShiftReader() = std::move(AReader);
}

// Only a choice by mode, kind and keys: nothing is run, and nullptr means that the double click
// does nothing. Mouse buttons are masked out of the keys, and sets of keys are compared exactly.
TFormVyx4Main_Mouse::TMouseCommand TFormVyx4Main_Mouse::DblClickCommand(TVyx4EditMode AEditMode,
                                                                     TVyx4SymbolType AKind, TShiftState AKeys,
                                                                     bool bBranchEditing)
{
    using C = TFormVyx4Main_Commands;
    constexpr auto attach = &MouseDblClick_Attach;
    constexpr auto basic = &MouseDblClick_Basic;
    constexpr auto page = &MouseDblClick_Page;
    const TShiftState keys = AKeys & (ssShift | ssAlt | ssCtrl);
    // Stands before the switch on the edit mode, so these three key sets work for a branch in
    // every mode, the layout mode included. With no key, with other sets or during branch editing,
    // the choice falls through to the table below.
    if (AKind == sbstAttachBranch && !bBranchEditing) {
        if (keys == ssShift)
            return [](TFormVyx4Main &f) {
                f.Commands().WithinSymbolEdit_ShowDialog();
                return true;
            };
        if (keys == ssCtrl)
            return [](TFormVyx4Main &f) { return f.Commands().Operation_AttachBranch_ToggleAutoAlign(); };
        if (keys == (ssCtrl | ssShift))
            return [](TFormVyx4Main &f) {
                TVyx4SimpleBuffer *m = f.GetSimpleBuffer();
                return m && m->CopyAttachBranchToInternalClipboard(MouseDblClick_Attach(f));
            };
    }
    const bool bStandard = AEditMode == emStandard;
    switch (AEditMode) {
    case emStandard:
    case emExtend:
        switch (AKind) {
        // The table does not check that a title item is really there; the double-click handler
        // sorts out empty places before asking.
        case sbstNone:
            // The title item under the mouse.
            return [](TFormVyx4Main &f) { return f.Commands().Operation_EditTitleBlock(f.CurrBufferPos.TitleItemIndex); };
        // No key and Shift edit the lyric in both modes; the sets with Alt or Ctrl change lyrics
        // in the standard mode only. Shift+Ctrl+Alt matches nothing.
        case sbstLyric:
            if (keys == 0)
                return MouseDblClick_Run<&C::DoEditLyricVerse, attach>;
            if (keys == ssShift)
                return MouseDblClick_Run<&C::Operation_DblClick_Lyric, attach>;
            if (!bStandard)
                return nullptr;
            if (keys == ssAlt)
                return [](TFormVyx4Main &f) { return f.Commands().Operation_MoveLyrics(MouseDblClick_Attach(f), true); };
            if (keys == (ssAlt | ssShift))
                return [](TFormVyx4Main &f) { return f.Commands().Operation_MoveLyrics(MouseDblClick_Attach(f), false); };
            // Alt and Alt+Shift above are one operation, differing only in the flag passed: true
            // without Shift, false with it.
            if (keys == ssCtrl)
                return MouseDblClick_Run<&C::Operation_ReformatLyricsVerseFromPos_StandardMode, attach>;
            if (keys == (ssCtrl | ssShift))
                return MouseDblClick_Run<&C::Operation_MergeLyric, attach>;
            return nullptr;
        // Shift edits the note itself, while a plain double click adds a lyric verse at it,
        // starting with an empty text.
        case sbstNote:
            if (keys == ssShift)
                return MouseDblClick_Run<&C::Operation_DblClick_Note, basic>;
            if (keys == 0)
                return [](TFormVyx4Main &f) { return f.Commands().Operation_AddLyricVerse(MouseDblClick_Basic(f), QString()); };
            return nullptr;
        case sbstMemo: return bStandard ? MouseDblClick_Run<&C::Operation_DblClick_Memo, page> : nullptr;
        case sbstTitleBlock:
            return bStandard ? MouseDblClick_Run<&C::Operation_DblClick_TitleBlockAsPageSymbol, page> : nullptr;
        default: return MouseDblClick_KindCommand(AKind);
        }
    case emPage:
        if (AKind == sbstMemo)
            return MouseDblClick_Run<&C::Operation_DblClick_Memo, page>;
        if (AKind == sbstTitleBlock)
            return MouseDblClick_Run<&C::Operation_DblClick_TitleBlockAsPageSymbol, page>;
        return nullptr;
    // The layout mode has no double-click edits apart from the branch keys handled at the top.
    default: return nullptr;
    }
}

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseDblClick()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    // The event passes no keys, so they are read from the keyboard at this point.
    const TShiftState keys = KeyboardShiftState();
    const TVyx4Symbol *symbol = nullptr;
    TrecVyx4SymbolBufferIndex index;
    CurrBufferPos_GetSymbol(symbol, index);

    // Several lyrics can be drawn over one another, and the position names only one of them, so
    // the whole set is fetched before deciding what to edit.
    if (index.IsAttach() && m->Attach_IsLyric(index.BufferInex)) {
        std::vector<int32_t> lyrics;
        m->Lyric_GetOverlayLyricArray(index.BufferInex, lyrics);
        if (lyrics.empty())
            return;
        if (lyrics.size() > 1) {
            // The lyrics drawn at one place: the user picks the one to edit.
            QMenu menu;
            for (const int32_t lyric : lyrics) {
                // An action is added even when the symbol is not a lyric, with an empty text. The
                // position in the menu must equal the position in lyrics, as the pick below is
                // used as an index into it.
                const auto *s = dynamic_cast<const TVyx4SymbolLyric *>(m->Attach_GetSymbol(lyric));
                menu.addAction(s ? s->SymbolRec.Data.Text : QString());
            }
            QAction *chosen = KvPopupMenu(menu, QCursor::pos());
            const qsizetype pick = chosen ? menu.actions().indexOf(chosen) : -1;
            // Closing the menu without a choice leaves pick at -1 and nothing is edited. A choice
            // goes straight to DoEditLyricVerse; the keys held play no part here.
            if (pick >= 0 && size_t(pick) < lyrics.size())
                Form.Commands().DoEditLyricVerse(lyrics[size_t(pick)]);
            return;
        }
        index.InitializeToAttach(lyrics.front());
    }

    TVyx4SymbolType kind = sbstNone;
    if (index.IsBasic())
        kind = m->Basic_GetSymbolType(index.BufferInex);
    else if (index.IsAttach())
        kind = m->Attach_GetSymbolType(index.BufferInex);
    else if (index.IsPage())
        kind = m->PageBuffer_GetSymbolType(index.BufferInex);
    const bool bBranchEditing = m->WithinSymbolEdit_GetEnable();
    // Stops a double click on an empty place in the standard and extend modes, where the table
    // would answer sbstNone with the title edit. A title item or the title block under the pointer
    // lets it through. The layout and page modes need no check, as their tables give nullptr for
    // this kind.
    if (kind == sbstNone && Form.EditMode() != emLayout && Form.EditMode() != emPage &&
        Form.CurrBufferPos.TitleItemIndex < 0 && !Form.CurrBufferPos.bAtTitleBlock)
        return;
    const TMouseCommand command = DblClickCommand(Form.EditMode(), kind, keys, bBranchEditing);
    if (!command)
        return;
    // Runs after the command was chosen: bBranchEditing was read while editing was still off, so
    // Shift has picked the branch dialog. The branch is highlighted and in-place editing turned on
    // before that command is called.
    if (kind == sbstAttachBranch && !bBranchEditing && (keys & ssShift) && !(keys & ssCtrl)) {
        m->Highlight_SetToAttach(index.BufferInex);
        Form.Commands().WithinSymbolEdit_SetEnabled(true);
    }
    command(Form);
}
