// The main window's drags of attachments: the moved attachment's new offset and the copy
// a duplicating drag leaves at the note under the pointer.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"

namespace {

bool CommandsDrag_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

// The drop point's offset is not read from the mouse yet: the drag reports itself.
bool TFormVyx4Main_Commands::Drag_MovingAttachmentsSymbol_FromMouse(bool bDuplicate)
{
    return CommandsDrag_NotBuilt(bDuplicate ? "Operation_Drag_DuplicatingAttachmentsSymbol_Highlight"
                                            : "Operation_Drag_MovingAttachmentsSymbol_Highlight");
}

bool TFormVyx4Main_Commands::Operation_Drag_MovingAttachmentsSymbol_Highlight(const TGPPointF &ANewOffsetCoef)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!m->CanChangeAttachmentsSymbolOffsetCoef(m->Highlight_GetAttachIndex(), ANewOffsetCoef, item))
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
    if (!m->CanDuplicateAttachmentsSymbol_Highlight(ANewBasicIndex, ANewOffsetCoef, item, highlight))
        return false;
    ApplyPlan_Highlight({item}, highlight, false);
    return true;
}
