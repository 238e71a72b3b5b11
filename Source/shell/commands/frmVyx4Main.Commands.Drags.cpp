// The main window's drags of attachments: the moved attachment's new offset and the copy
// a duplicating drag leaves at the note under the pointer. Also the branch added straight
// into in-place editing.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "core/MyUtils.GDIPlus.Transform.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/frmEditAttachBranch.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.h"
#include "dialogs/frmOperationHint.h"

namespace {

// The drag's offset in digit widths and heights: the feedback rectangle's move in pixels,
// taken through the view's own transform so that the zoom counts.
TGPPointF CommandsDrag_OffsetCoef(TFormVyx4Main &AForm)
{
    if (!AForm.ScorePanel)
        return TGPPointF{0.0f, 0.0f};
    const plat::TPoint px = AForm.Mouse().DragInfo().GetOffsetOfSymbolRect();
    const TGPSizeF mm = TQvGDIPlusTransform::DeviceToWorld_Size(AForm.ScorePanel->GetMemGraphics(),
                                                                TGPSizeF{float(px.X), float(px.Y)});
    return SizePt_ToDigitCoef(TGPPointF{mm.Width, mm.Height});
}

} // namespace

bool TFormVyx4Main_Commands::Drag_MovingAttachmentsSymbol_FromMouse(bool bDuplicate)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach())
        return false;
    const int32_t attach = m->Highlight_GetAttachIndex();
    const TGPPointF old = m->Attach_GetOffsetCoef(attach);
    const TGPPointF delta = CommandsDrag_OffsetCoef(Form);
    const TrecVyx4DragInfo &drag = Form.Mouse().DragInfo();
    if (bDuplicate) {
        // A copy dropped on another note keeps the offset it had: it stands where the
        // original stands from its own note.
        const int32_t target = drag.MouseMove.BasicIndexAttachTo;
        const bool bSameNote = target == drag.MouseDown.BasicIndexAttachTo;
        const TGPPointF offset = bSameNote ? TGPPointF{old.X + delta.X, old.Y + delta.Y} : old;
        return Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(target, offset);
    }
    TrecVyx4RulesCheckItem_TooFar tooFar;
    if (m->RulesCheck_TooFar_SingleSymbol(attach, delta, tooFar) && !OperationHint_Show(ofhtDragAttachments, QString()))
        return false;
    return Operation_Drag_MovingAttachmentsSymbol_Highlight(TGPPointF{old.X + delta.X, old.Y + delta.Y});
}

bool TFormVyx4Main_Commands::Operation_Drag_MovingAttachmentsSymbol_Highlight(const TGPPointF &ANewOffsetCoef)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!CanChangeAttachmentsSymbolOffsetCoef(*m, m->Highlight_GetAttachIndex(), ANewOffsetCoef, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int32_t ANewBasicIndex,
                                                                                   const TGPPointF &ANewOffsetCoef)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    if (!CanDuplicateAttachmentsSymbol_Highlight(*m, ANewBasicIndex, ANewOffsetCoef, item, highlight))
        return false;
    ApplyPlan_Highlight({item}, highlight, false);
    return true;
}

// The branch dialog's defaults, the meter and beat the caret's place gives, then in-place
// editing of the new branch: the add and the entry are an undo step each, so undo
// inside the editing window never takes the branch away.
bool TFormVyx4Main_Commands::Operation_AddAttachBranch_WithinSymbolEdit()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || m->WithinSymbolEdit_GetEnable())
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    m->GetInitMeterAndInitBeatPosForAddAttachBranch(info.Value.Branch->InitMeter, info.Value.Branch->InitBeatPos_8thCount);
    // A voice of blanks: the score shows the branch, without a symbol yet, so that there
    // is something to edit.
    info.Value.Branch->SetABCText_Voice(QStringLiteral("  "));
    const TrecVyx4Highlight branch = m->GetNewHighlightForAddAttachments();
    if (!Operation_EditAttachBranch(setAdd, -1, info.Value, false, true))
        return false;
    m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    Form.SetHighlight(branch);
    if (!m->Highlight_IsAttachBranch())
        return false;
    WithinSymbolEdit_SetEnabled(true);
    return m->WithinSymbolEdit_GetEnable();
}
