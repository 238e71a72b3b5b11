// The deletions: Delete and Backspace by edit mode, the arcs, whole lines, the Return
// that ends the caret's line, and the removal of a text symbol by record.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "shell/frmVyx4Main.h"

#include <algorithm>

bool TFormVyx4Main_Commands::Operation_Delete_StandardMode(bool bForBackspace)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // A selection goes as a whole, whichever key: the typed notes it held were counted
    // before the selection was made, so the count stays.
    if (CanDeleteBasicSymbol_Selection(*m, items, selection)) {
        ApplyPlan_Selection(items, selection, false);
        return true;
    }
    if (!CanDeleteBasicSymbol_Caret(*m, bForBackspace, items, selection))
        return false;
    // Backspace over a note takes back one typed note of the beat group.
    if (bForBackspace && m->Basic_IsNote(m->GetCaretEditPos()))
        TypedNoteCount() = std::max(TypedNoteCount() - 1, 0);
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_Delete_ExtendMode()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    if (!CanDeleteAttachSymbol_Highlight(*m, items, highlight))
        return false;
    ApplyPlan_Highlight(items, highlight, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_Delete_PageMode()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emPage)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    if (!CanDeletePageSymbol_Highlight(*m, item, highlight))
        return false;
    ApplyPlan_Highlight({item}, highlight, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_Delete_LayoutMode(bool bForBackspace)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Layout mode changes the lines, never the music: only a Return next to the caret.
    const int32_t candidate = bForBackspace ? m->GetCaretLeftPos() : m->GetCaretRightPos();
    const bool bPlanned = m->Selection_IsEmpty() && m->Highlight_IsEmpty() && m->Basic_IsReturn(candidate) &&
                          CanDeleteBasicSymbol_Caret(*m, bForBackspace, items, selection);
    if (!bPlanned) {
        ShowOperationFailedHint(QStringLiteral(
            "排版模式下能够删除的符号只有光标右侧的回车符(使用Delete键)或者光标左侧的回车符(Backspace键)."));
        return false;
    }
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_DeleteArc_All()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    if (!m || Form.EditMode() != emStandard || !CanDeleteArc_All(*m, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_DeleteArc_Caret()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    if (!m || Form.EditMode() != emStandard || !CanDeleteArc_FromCaret(*m, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_DeleteLines_Selection()
{
    if (!CheckSelectionNotEmpty(true))
        return false;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    if (!DeleteLines_Selection(*m, items, selection))
        return false;
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_DeleteReturnOfCaretLine()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    TVyx4ABCTextReplaceItems items;
    if (!CanDeleteReturn_FromCaretLine(*m, items))
        return false;
    // The two lines become one: the caret may now stand far to the right.
    ApplyPlan_Keep(items, true);
    return true;
}

bool TFormVyx4Main_Commands::PlanText_Remove(TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &ANewSelection) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    // The text left of the caret, else the one right of it. Removing a text must never
    // take a note or a barline that happens to stand beside the caret.
    const bool bLeft = m->Basic_IsText(m->GetCaretLeftPos());
    if (!bLeft && !m->Basic_IsText(m->GetCaretRightPos()))
        return false;
    return CanDeleteBasicSymbol_Caret(*m, bLeft, AItems, ANewSelection);
}
