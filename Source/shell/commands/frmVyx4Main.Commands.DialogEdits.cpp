// The edits of single symbols through their dialogs: Enter on the highlighted symbol, a
// double click on one, and the edit commands both apply through (the attachment adds
// apply through them as well).
//
// An Enter or double-click command fills the dialog's record from the symbol, tests the
// edit with bOnlyCalc first (so a dialog never opens on an edit that cannot be applied),
// runs the dialog and applies what it returns: the edit type the dialog left (a change,
// or a removal by its Remove button), the same index and the dialog's value.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "dialogs/frmEditAttachBrace.h"
#include "dialogs/frmEditAttachBranch.h"
#include "dialogs/frmEditAttachExtend.h"
#include "dialogs/frmEditAttachText.h"
#include "dialogs/frmEditFangZi.h"
#include "dialogs/frmEditLyric.h"
#include "dialogs/frmEditMemo.h"
#include "dialogs/frmEditNote.h"
#include "dialogs/frmEditReturn.h"
#include "dialogs/frmEditText.h"
#include "dialogs/frmEditTitleBlock.h"
#include "dialogs/frmVyx4EditAccompMarker.h"
#include "dialogs/frmVyx4EditArc.h"
#include "dialogs/frmVyx4EditArticulation.h"
#include "dialogs/frmVyx4EditAttachArc.h"
#include "dialogs/frmVyx4EditAttachDynamic.h"
#include "dialogs/frmVyx4EditAttachFangZi.h"
#include "dialogs/frmVyx4EditAttachOften.h"
#include "dialogs/frmVyx4EditBarline.h"
#include "dialogs/frmVyx4EditMeter.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.TitleBlockPage.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Text.h"

namespace {

using TDialogEdits_AttachIndexed = bool (*)(const TVyx4SimpleBuffer &, TVyx4SymbolEditType, int32_t, int32_t,
                                            TrecVyx4SectionItem_Attachments &, TrecVyx4ABCTextReplaceItem &);
using TDialogEdits_AttachHighlight = bool (*)(const TVyx4SimpleBuffer &, TVyx4SymbolEditType,
                                              TrecVyx4SectionItem_Attachments &, TrecVyx4ABCTextReplaceItem &,
                                              TrecVyx4Highlight &);
using TDialogEdits_AttachEdit = bool (TFormVyx4Main_Commands::*)(TVyx4SymbolEditType, int32_t,
                                                                 const TrecVyx4SectionItem_Attachments &, bool);

// The plan of an attachment edit: by index for a double click in standard mode (the
// highlight stays), else on the highlight (the highlight the planner gives).
bool DialogEdits_PlanAttach(const TVyx4SimpleBuffer &M, bool bIndexed, TDialogEdits_AttachIndexed AIndexed,
                            TDialogEdits_AttachHighlight AHighlight, TVyx4SymbolEditType AEditType, int32_t AIndex,
                            const TrecVyx4SectionItem_Attachments &AValue, TVyx4ABCTextReplaceItems &AItems,
                            TrecVyx4Highlight &ANewHighlight)
{
    // The planners take the attachment record by non-const reference, so they get a local copy.
    // Whatever a planner writes into it is dropped on return, and the caller's record is the same
    // after a trial run as before it.
    TrecVyx4SectionItem_Attachments value = AValue;
    TrecVyx4ABCTextReplaceItem item;
    // The two planners have different signatures: the indexed one is told which attachment to edit
    // and gets -1 in place of a basic index, the highlight one is told nothing and finds its
    // symbol itself. Only the second fills ANewHighlight. After an indexed plan it is still what
    // the caller passed in, so the caller must pair that plan with aaKeep and not apply the
    // highlight.
    const bool ok = bIndexed ? AIndexed(M, AEditType, -1, AIndex, value, item)
                             : AHighlight(M, AEditType, value, item, ANewHighlight);
    // Cleared before the result is looked at, so a failed plan leaves an empty list and not the
    // items of an earlier one.
    AItems.clear();
    if (ok)
        ABC_TextReplaceItems_Add(AItems, item);
    return ok;
}

// The symbol's record of a kind, or nullptr.
template <class TSymbol>
const auto *DialogEdits_Rec(const TVyx4Symbol *ASymbol)
{
    // A dynamic_cast of a null pointer gives null, so a missing symbol and a symbol of another
    // class both end as nullptr and one test in the caller covers the two. The result points into
    // the symbol itself. Callers therefore copy what they need into the dialog's record before the
    // dialog runs, and do not use the pointer after an edit.
    const auto *s = dynamic_cast<const TSymbol *>(ASymbol);
    return s ? &s->SymbolRec : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------
// The edit commands

#define KV_DIALOGEDITS_ATTACH(NAME, PLANNER, BADDBYHIGHLIGHT)                                                          \
    bool TFormVyx4Main_Commands::Operation_EditAttach##NAME(TVyx4SymbolEditType AEditType, int32_t AIndex,             \
                                                            const TrecVyx4SectionItem_Attachments &NewValue,           \
                                                            bool bOnlyCalc)                                            \
    {                                                                                                                  \
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();                                                           \
        if (!m)                                                                                                        \
            return false;                                                                                              \
        const bool bIndexed =                                                                                          \
            Form.EditMode() == emStandard && AIndex >= 0 && !(BADDBYHIGHLIGHT && AEditType == setAdd);                 \
        TVyx4ABCTextReplaceItems items;                                                                                \
        TrecVyx4Highlight highlight;                                                                                   \
        const bool ok = DialogEdits_PlanAttach(*m, bIndexed, &PLANNER, &PLANNER##_Highlight, AEditType, AIndex,        \
                                               NewValue, items, highlight);                                            \
        return Apply(ok, bOnlyCalc, bIndexed ? aaKeep : aaHighlight, items, TrecVyx4Selection(), highlight, false);    \
    }

// Only the special text adds through its highlight planner in every mode.
KV_DIALOGEDITS_ATTACH(Text, CanEditAttachText, true)
KV_DIALOGEDITS_ATTACH(Extend, CanEditAttachExtend, false)
KV_DIALOGEDITS_ATTACH(Brace, CanEditAttachBrace, false)
KV_DIALOGEDITS_ATTACH(Arc, CanEditAttachArc, false)
KV_DIALOGEDITS_ATTACH(Dynamic, CanEditAttachDynamic, false)
KV_DIALOGEDITS_ATTACH(FangZi, CanEditAttachFangZi, false)
KV_DIALOGEDITS_ATTACH(Often, CanEditAttachOften, false)
#undef KV_DIALOGEDITS_ATTACH

bool TFormVyx4Main_Commands::Operation_EditAttachDynamic_Highlight(TVyx4SymbolEditType AEditType,
                                                                   const TrecVyx4SectionItem_Attachments &NewValue,
                                                                   bool bOnlyCalc)
{
    // This is the Dynamic command of the macro above with bIndexed fixed to false. It plans on the
    // highlight even in standard mode, where the other command would go by index if it were given
    // one.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    // The -1 fills the index parameter of DialogEdits_PlanAttach and is not read, because the
    // highlight planner receives no index.
    const bool ok = DialogEdits_PlanAttach(*m, false, &CanEditAttachDynamic, &CanEditAttachDynamic_Highlight, AEditType,
                                           -1, NewValue, items, highlight);
    return Apply(ok, bOnlyCalc, aaHighlight, items, TrecVyx4Selection(), highlight, false);
}

// A branch has one planner, CanEditAttachBranch, for both modes. An add is given the basic symbol
// to attach to and no attachment; a change or removal is given the attachment and no basic symbol.
// The unused one of the two is -1. That is why a change needs a real attachment index in extend
// mode too, where the other attachment commands can work from the highlight alone.
bool TFormVyx4Main_Commands::Operation_EditAttachBranch(TVyx4SymbolEditType AEditType, int32_t AAttachBranchForDblClick,
                                                        const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc,
                                                        bool bWithinSymbolEdit)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4EditMode mode = Form.EditMode();
    // In-place editing follows a real edit, so bWithinSymbolEdit together with bOnlyCalc is
    // refused. A caller that makes a trial run must pass false for the flag, as DialogEdits_Branch
    // does.
    if (!m || (mode != emStandard && mode != emExtend) || (bWithinSymbolEdit && bOnlyCalc))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    TAfterApply after = aaKeep;
    bool ok = false;
    switch (AEditType) {
    case setAdd: {
        // The operand is the basic symbol that gets the branch: the highlighted one in extend
        // mode, the one at the caret's edit position in standard mode. A highlight on something
        // other than a basic symbol, or a selection that is not empty, ends the add, since neither
        // names a single symbol.
        int32_t operand = -1;
        if (mode == emExtend) {
            if (!m->Highlight_IsBasic())
                return false;
            operand = m->Highlight_GetBasicIndex();
            // The highlight is asked for while the buffer is still unchanged, before the plan is
            // made or applied. In standard mode this step is left out and after stays aaKeep.
            highlight = m->GetNewHighlightForAddAttachments();
            after = aaHighlight;
        }
        else {
            if (!m->Selection_IsEmpty())
                return false;
            operand = m->GetCaretEditPos();
        }
        ok = CanEditAttachBranch(*m, setAdd, operand, item, NewValue, -1);
        break;
    }
    // Both cases go by AAttachBranchForDblClick, whichever mode is on. A change leaves the
    // highlight where it was. A removal in extend mode switches to aaHighlight with the record
    // still default-constructed, which replaces the highlight that pointed at the removed branch.
    case setChange:
    case setRemove:
        ok = CanEditAttachBranch(*m, AEditType, -1, item, NewValue, AAttachBranchForDblClick);
        // A removed branch leaves nothing to highlight.
        if (mode == emExtend && AEditType == setRemove)
            after = aaHighlight;
        break;
    }
    // The planner fills a single item while Apply takes a list. With a failed plan the list stays
    // empty and ok carries the failure to Apply.
    TVyx4ABCTextReplaceItems items;
    if (ok)
        ABC_TextReplaceItems_Add(items, item);
    return Apply(ok, bOnlyCalc, after, items, TrecVyx4Selection(), highlight, false);
}

// Edits a standard arc by index or on the highlight. Unlike the attachment planners, the arc
// planners fill the whole list of replace items themselves, so an arc edit may touch the text in
// more than one place.
bool TFormVyx4Main_Commands::Operation_EditArc(TVyx4SymbolEditType AEditType, int32_t AArcForDblClick,
                                               const TrecVyx4ArcABCInfo &NewValue, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // An index counts in standard mode only. With -1, which Enter passes, or in another mode, the
    // arc is taken from the highlight. The same flag later picks aaKeep or aaHighlight, so the
    // planner and what happens to the highlight cannot get out of step.
    const bool bIndexed = Form.EditMode() == emStandard && AArcForDblClick >= 0;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    const bool ok = bIndexed ? CanEditSymbol_Arc(*m, AEditType, AArcForDblClick, NewValue, items)
                             : CanEditSymbol_Arc_Highlight(*m, AEditType, NewValue, highlight, items);
    if (!ok) {
        // Also before a dialog: the user learns why the arc's dialog does not open.
        ShowOperationFailedHint(QString::fromUtf8("无法编辑折行的弧线(折行的弧线不允许有连音)!"));
        return false;
    }
    // A failed plan has already returned above, after its hint, so the result is passed as plain
    // true.
    return Apply(true, bOnlyCalc, bIndexed ? aaKeep : aaHighlight, items, TrecVyx4Selection(), highlight, false);
}

// The route depends on three things in this order: an index in standard mode wins; without one, a
// change or removal works on the highlight; an add then goes to the caret in standard mode or to
// the highlighted symbol in extend mode. An add in another mode matches no branch and leaves ok
// false.
bool TFormVyx4Main_Commands::Operation_EditArticulation(TVyx4SymbolEditType AEditType, int32_t AArticulationForDblClick,
                                                        TVyx4Articulation NewValue, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TVyx4EditMode mode = Form.EditMode();
    TrecVyx4ABCTextReplaceItem item;
    // Starts as the form's present highlight, so that what is handed to Apply matches aaKeep as
    // long as no branch replaces it. Only a removal through the highlight does.
    TrecVyx4Highlight highlight = Form.GetHighlight();
    TAfterApply after = aaKeep;
    bool ok = false;
    if (mode == emStandard && AArticulationForDblClick >= 0)
        ok = CanEditArticulation(*m, AEditType, -1, false, item, NewValue, AArticulationForDblClick);
    else if (AEditType == setChange || AEditType == setRemove) {
        // The planner insists on returning a highlight, but it is not used: a change keeps the
        // present one, and a removal sets an empty one because the articulation it pointed at is
        // gone.
        TrecVyx4Highlight planned;
        ok = CanChangeOrRemoveArticulation_Highlight(*m, AEditType, NewValue, item, planned);
        if (AEditType == setRemove) {
            highlight = TrecVyx4Highlight();
            after = aaHighlight;
        }
    }
    else if (mode == emStandard)
        ok = CanAddArticulation_Caret(*m, NewValue, item);
    else if (mode == emExtend)
        ok = CanAddArticulation_Highlight(*m, NewValue, item);
    TVyx4ABCTextReplaceItems items;
    if (ok)
        ABC_TextReplaceItems_Add(items, item);
    return Apply(ok, bOnlyCalc, after, items, TrecVyx4Selection(), highlight, false);
}

namespace {

using TDialogEdits_PageIndexed = bool (*)(const TVyx4SimpleBuffer &, TVyx4SymbolEditType, int32_t,
                                          const TrecVyx4SectionItem_Page &, TrecVyx4ABCTextReplaceItem &);
using TDialogEdits_PageHighlight = bool (*)(const TVyx4SimpleBuffer &, TVyx4SymbolEditType,
                                            const TrecVyx4SectionItem_Page &, TrecVyx4ABCTextReplaceItem &,
                                            TrecVyx4Highlight &);

// The page-symbol edit's plan and what it highlights afterwards (bKeep: nothing changes).
bool DialogEdits_PlanPage(const TVyx4SimpleBuffer &M, TVyx4EditMode AMode, bool bHighlightNewOutsidePageMode,
                          TDialogEdits_PageIndexed AIndexed, TDialogEdits_PageHighlight AHighlight,
                          TVyx4SymbolEditType AEditType, int32_t AIndex, const TrecVyx4SectionItem_Page &AValue,
                          TrecVyx4ABCTextReplaceItem &AItem, TrecVyx4Highlight &ANewHighlight, bool &bKeep)
{
    // There are three routes. An index in standard mode edits that page symbol and sets bKeep; an
    // add calls the indexed planner with no symbol to point at; the rest goes to the highlight
    // planner. bKeep is set on the first route alone, and the callers turn it into aaKeep.
    bKeep = false;
    if (AMode == emStandard && AIndex >= 0) {
        bKeep = true;
        return AIndexed(M, AEditType, AIndex, AValue, AItem);
    }
    // When neither condition below holds, ANewHighlight stays as the caller made it. bKeep is
    // still false, so the caller applies that default record. A title block added in extend mode,
    // for example, does not become the highlighted symbol, while a memo added there does.
    if (AEditType == setAdd) {
        // The new item is appended: it becomes the last page symbol.
        if (bHighlightNewOutsidePageMode || AMode == emPage)
            ANewHighlight.InitializeToPage(M.PageBuffer_GetNewPosForAddSymbol());
        // The position of the new symbol was asked for above, before the item exists. Asking after
        // the edit would give the place of the next symbol to be added, not of this one.
        return AIndexed(M, setAdd, 0, AValue, AItem);
    }
    // A change or removal without a usable index comes here, for example Enter in page mode with
    // -1. The planner decides both the replacement and the highlight that follows it.
    return AHighlight(M, AEditType, AValue, AItem, ANewHighlight);
}

} // namespace

// The true passed to DialogEdits_PlanPage makes a new memo the highlighted symbol in whichever
// mode it is added. The index matters in standard mode; elsewhere a change or removal works on the
// highlighted memo.
bool TFormVyx4Main_Commands::Operation_EditMemo(TVyx4SymbolEditType AEditType, int32_t AMemoForDblClick,
                                                const TrecVyx4SectionItem_Page &NewValue, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    bool bKeep = false;
    const bool ok = DialogEdits_PlanPage(*m, Form.EditMode(), true, &CanEditMemo, &CanEditMemo_Highlight, AEditType,
                                         AMemoForDblClick, NewValue, item, highlight, bKeep);
    TVyx4ABCTextReplaceItems items;
    if (ok)
        ABC_TextReplaceItems_Add(items, item);
    return Apply(ok, bOnlyCalc, bKeep ? aaKeep : aaHighlight, items, TrecVyx4Selection(), highlight, false);
}

// Runs the same way as Operation_EditMemo with the title block's two planners. NewValue is a
// complete page item, so a caller that changes the titles alone has to supply the block's other
// fields as well, as DialogEdits_TitleBlock does.
bool TFormVyx4Main_Commands::Operation_EditTitleBlockAsPageSymbol(TVyx4SymbolEditType AEditType,
                                                                  int32_t ATitleBlockForDblClick,
                                                                  const TrecVyx4SectionItem_Page &NewValue,
                                                                  bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    bool bKeep = false;
    // A new title block is highlighted in page mode only, where page symbols are.
    const bool ok = DialogEdits_PlanPage(*m, Form.EditMode(), false, &CanEditTitleBlockAsPageSymbol,
                                         &CanEditTitleBlockAsPageSymbol_Highlight, AEditType, ATitleBlockForDblClick,
                                         NewValue, item, highlight, bKeep);
    TVyx4ABCTextReplaceItems items;
    if (ok)
        ABC_TextReplaceItems_Add(items, item);
    return Apply(ok, bOnlyCalc, bKeep ? aaKeep : aaHighlight, items, TrecVyx4Selection(), highlight, false);
}

// Works on the note's ABC text and not on a record. An add inserts at the position right of the
// caret and moves the selection; a change replaces one note and keeps selection and highlight.
bool TFormVyx4Main_Commands::Operation_EditSymbol_Note(TVyx4SymbolEditType AEditType, int32_t ANoteForDblClick,
                                                       const QString &NewValue_ABCText, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TVyx4EditMode mode = Form.EditMode();
    TVyx4ABCTextReplaceItems items;
    switch (AEditType) {
    case setAdd:
        if (mode != emStandard)
            return false;
        // NewSelectionAfterInsert is an argument, so it is evaluated before Apply runs and sees
        // the buffer without the new note.
        return Apply(CanEditNote(*m, setAdd, m->GetCaretRightPos(), items, NewValue_ABCText), bOnlyCalc, aaSelection,
                     items, NewSelectionAfterInsert(), TrecVyx4Highlight(), true);
    // In standard mode the index goes to the planner as it comes, including the -1 that Enter
    // passes. In extend mode the index is ignored and the highlighted note is taken, provided the
    // highlight is on a note. In other modes ok stays false.
    case setChange: {
        bool ok = false;
        if (mode == emStandard)
            ok = CanEditNote(*m, setChange, ANoteForDblClick, items, NewValue_ABCText);
        else if (mode == emExtend && m->Highlight_IsNote())
            ok = CanEditNote(*m, setChange, m->Highlight_GetBasicIndex(), items, NewValue_ABCText);
        // The selection and the highlight stay where they were.
        return Apply(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(), TrecVyx4Highlight(), true);
    }
    // A removal is not done by this command. If the note dialog came back with setRemove,
    // DialogEdits_Run would return false and the score would stay as it is.
    case setRemove: return false;
    }
    // Reached only by an edit type outside the three cases, since each of them returns.
    return false;
}

// ---------------------------------------------------------------------------------
// Enter and double click

namespace {

// The common run: the record (filled, its edit type a change) tested, the dialog, and the
// record applied with the edit type the dialog left.
template <class TInfo, class FEdit, class FDialog>
bool DialogEdits_Run(TInfo &AInfo, FEdit AEdit, FDialog ADialog, bool bTest = true)
{
    // The edit type is set before the dialog opens, so a dialog that leaves it alone means a
    // change. AInfo is a reference: the dialog writes its answer into the caller's record, and
    // DialogEdits_Branch reads it again after this function has returned.
    AInfo.EditType = setChange;
    // The trial uses the unedited record as a change, through the same function that later applies
    // it. It shows that the symbol can be edited at all, not that the user's coming answer will be
    // accepted.
    if (bTest && !AEdit(setChange, AInfo, true))
        return false;
    // A dialog that returns false ends the run here, and nothing has been applied.
    if (!ADialog(AInfo))
        return false;
    // The answer is planned afresh, because both the value and the edit type can differ from what
    // was tried. For a barline removed in its dialog the calls are a setChange trial with the old
    // record, then a setRemove with bOnlyCalc false. This second plan can still fail, and its
    // result is what the caller gets.
    return AEdit(AInfo.EditType, AInfo, false);
}

// AAttach says which attachment fills the dialog, AIndex what the edit command is told. They are
// equal for a double click. Enter passes the highlighted attachment as the first and -1 as the
// second, which sends the command to its highlight planner.
template <class TDialog>
bool DialogEdits_Attachment(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t AAttach, int32_t AIndex,
                            TVyx4SymbolType AKind, TDialogEdits_AttachEdit AEdit, bool bAttachTo)
{
    if (!M || AAttach < 0 || M->Attach_GetSymbolType(AAttach) != AKind)
        return false;
    const TrecVyx4SectionItem_Attachments *item = M->Attachments_GetItemPtr_FromAttachIndex(AAttach);
    if (!item)
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    // The item is copied out of the buffer, so the dialog changes its own record and the pointer
    // is not needed once the edit starts.
    info.Value = *item;
    // Some dialogs also need the basic symbol that carries the attachment. If the buffer has none
    // for it, the dialog is not opened.
    if (bAttachTo) {
        info.AttachTo = M->Attach_GetBasicIndex(AAttach);
        if (info.AttachTo < 0)
            return false;
    }
    return DialogEdits_Run(
        info,
        [&C, AEdit, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditAttachments &I, bool bOnlyCalc) {
            return (C.*AEdit)(T, AIndex, I.Value, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditAttachments &I) { return TDialog::Execute(I); });
}

// A basic symbol's dialog on its record (barline, meter, accompaniment marker, Return).
template <class TSymbol, class TInfo, class TDialog, class FEdit>
bool DialogEdits_Basic(const TVyx4SimpleBuffer *M, int32_t ABasic, FEdit AEdit)
{
    // The index is checked before the symbol is fetched, so an index out of range, such as the -1
    // for no highlighted basic symbol, ends as nullptr. A symbol of another class ends the same
    // way inside DialogEdits_Rec.
    const auto *rec = M && M->Basic_CheckIndex(ABasic) ? DialogEdits_Rec<TSymbol>(M->Basic_GetSymbol(ABasic)) : nullptr;
    if (!rec)
        return false;
    TInfo info;
    // Defaults first, then the symbol's record: the other order would overwrite the values just
    // read. The fields besides Value keep their defaults for the dialog.
    info.SetToDefault();
    info.Value = *rec;
    return DialogEdits_Run(info, AEdit, [](TInfo &I) { return TDialog::Execute(I); });
}

} // namespace

// Makes the Enter and the double-click method of one attachment kind. Take attachment 7 in
// standard mode. A double click passes 7 twice, so the edit command finds an index, plans by it
// and keeps the highlight. Enter passes 7 and -1, so the dialog shows the same values but the
// command plans on the highlight and applies the one the planner returns. KIND is compared with
// the attachment's real type before the dialog opens.
#define KV_DIALOGEDITS_ENTRY(NAME, KIND, DIALOG, EDIT, ATTACHTO)                                                       \
    bool TFormVyx4Main_Commands::EditHighlight_##NAME()                                                                \
    {                                                                                                                  \
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();                                                          \
        return m && m->Highlight_IsAttach() &&                                                                         \
               DialogEdits_Attachment<DIALOG>(*this, m, m->Highlight_GetAttachIndex(), -1, KIND,                       \
                                              &TFormVyx4Main_Commands::EDIT, ATTACHTO);                                \
    }                                                                                                                  \
    bool TFormVyx4Main_Commands::Operation_DblClick_##NAME(int32_t AIndex)                                             \
    {                                                                                                                  \
        return DialogEdits_Attachment<DIALOG>(*this, Form.GetSimpleBuffer(), AIndex, AIndex, KIND,                    \
                                              &TFormVyx4Main_Commands::EDIT, ATTACHTO);                                \
    }

// The last argument is true for the extend and the text attachment, whose dialogs are also given
// the index of the basic symbol they hang on. DIALOG, KIND and EDIT must belong to the same kind:
// the compiler accepts a mixed row, since the edit commands share one signature.
KV_DIALOGEDITS_ENTRY(AttachArc, sbstAttachArc, TVyx4FormEditAttachArc, Operation_EditAttachArc, false)
KV_DIALOGEDITS_ENTRY(AttachBrace, sbstAttachBrace, TVyx4FormEditAttachBrace, Operation_EditAttachBrace, false)
// Enter plans on the highlight, as Operation_EditAttachDynamic_Highlight does with no index.
KV_DIALOGEDITS_ENTRY(AttachDynamic, sbstAttachDynamic, TVyx4FormEditAttachDynamic, Operation_EditAttachDynamic, false)
KV_DIALOGEDITS_ENTRY(AttachFangZi, sbstAttachFangZi, TVyx4FormEditAttachFangZi, Operation_EditAttachFangZi, false)
KV_DIALOGEDITS_ENTRY(AttachExtend, sbstAttachExtend, TVyx4FormEditAttachExtend, Operation_EditAttachExtend, true)
KV_DIALOGEDITS_ENTRY(AttachOften, sbstAttachOften, TVyx4FormEditAttachOften, Operation_EditAttachOften, false)
KV_DIALOGEDITS_ENTRY(AttachText, sbstAttachText, TVyx4FormEditAttachText, Operation_EditAttachText, true)
#undef KV_DIALOGEDITS_ENTRY

namespace {

// The branch names its attachment in both entries; its dialog's edit-in-place button asks
// for in-place editing once the edit is applied.
bool DialogEdits_Branch(TFormVyx4Main &F, TFormVyx4Main_Commands &C, int32_t AAttach)
{
    // Both entries pass the real index on, because Operation_EditAttachBranch changes and removes
    // by index in extend mode as well. The -1 that Enter uses for other attachments would leave it
    // without a branch.
    const TVyx4SimpleBuffer *m = F.GetSimpleBuffer();
    if (!m || AAttach < 0 || !m->Attach_IsAttachBranch(AAttach))
        return false;
    const TrecVyx4SectionItem_Attachments *item = m->Attachments_GetItemPtr_FromAttachIndex(AAttach);
    if (!item)
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    info.Value = *item;
    const bool ok = DialogEdits_Run(
        info,
        [&C, AAttach](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditAttachments &I, bool bOnlyCalc) {
            // The in-place flag is held back during the trial, since the command refuses it
            // together with bOnlyCalc. Without the first condition, a record that already had the
            // flag set would fail the trial and the dialog would not open.
            return C.Operation_EditAttachBranch(T, AAttach, I.Value, bOnlyCalc, !bOnlyCalc && I.bWithinSymbolEdit);
        },
        [](TrecVyx4FormInfo_EditAttachments &I) { return TVyx4FormEditAttachBranch::Execute(I); });
    // In-place editing needs an edit that was applied and a branch that is still there, so a
    // removal or a cancelled dialog stops here. Both fields of info are the dialog's answers,
    // written through the reference.
    if (ok && info.bWithinSymbolEdit && info.EditType == setChange) {
        // The buffer is fetched again after the edit and m is not used from here on. The index is
        // also tested again, because it was found before the text changed and must still name a
        // branch before the highlight is set to it.
        TVyx4SimpleBuffer *rebuilt = F.GetSimpleBuffer();
        if (rebuilt && rebuilt->Attach_IsAttachBranch(AAttach)) {
            TrecVyx4Highlight h;
            h.InitializeToAttach(AAttach);
            // The highlight comes first, then the enabling, then the dialog, so the branch is
            // already the highlighted symbol when in-place editing starts.
            F.SetHighlight(h);
            C.WithinSymbolEdit_SetEnabled(true);
            C.WithinSymbolEdit_ShowDialog();
        }
    }
    // The result tells about the edit alone. It is true even if in-place editing did not start
    // because the index no longer names a branch.
    return ok;
}

} // namespace

// The highlight needs to be on some attachment here; whether that is a branch is tested in
// DialogEdits_Branch.
bool TFormVyx4Main_Commands::EditHighlight_AttachBranch()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsAttach() && DialogEdits_Branch(Form, *this, m->Highlight_GetAttachIndex());
}

bool TFormVyx4Main_Commands::Operation_DblClick_AttachBranch(int32_t AAttachBranch)
{
    return DialogEdits_Branch(Form, *this, AAttachBranch);
}

// --- standard arcs and articulations

namespace {

// The index is tested for being negative before Attach_GetSymbol is called, and the class of the
// symbol is tested by the cast in DialogEdits_Rec. An attachment that is no standard arc therefore
// ends without a dialog.
bool DialogEdits_Arc(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t AArc, int32_t AIndex)
{
    const auto *rec = M && AArc >= 0 ? DialogEdits_Rec<TVyx4SymbolArc>(M->Attach_GetSymbol(AArc)) : nullptr;
    if (!rec)
        return false;
    TrecVyx4FormInfo_EditArc info;
    info.SetToDefault();
    // Only the arc's ABC information goes to the dialog and back; the rest of the symbol's record
    // is not part of the edit.
    info.ArcABCInfo = rec->ABCInfo;
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditArc &I, bool bOnlyCalc) {
            return C.Operation_EditArc(T, AIndex, I.ArcABCInfo, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditArc &I) { return TVyx4FormEditArc::Execute(I); });
}

// Fills the dialog with the whole articulation record, but the command takes back the articulation
// value alone. Another field changed in the dialog would not reach the text without a change to
// Operation_EditArticulation.
bool DialogEdits_Articulation(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t AAttach, int32_t AIndex)
{
    const auto *rec =
        M && AAttach >= 0 ? DialogEdits_Rec<TVyx4SymbolArticulation>(M->Attach_GetSymbol(AAttach)) : nullptr;
    if (!rec)
        return false;
    TrecVyx4FormInfo_EditArticulation info;
    info.SetToDefault();
    info.Value = *rec;
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditArticulation &I, bool bOnlyCalc) {
            return C.Operation_EditArticulation(T, AIndex, I.Value.Articulation, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditArticulation &I) { return TVyx4FormEditArticulation::Execute(I); });
}

} // namespace

// Highlight_IsArc is tested first, so the attachment index is read only from a highlight that has
// one. The double click below has no highlight to test and relies on the checks in
// DialogEdits_Arc.
bool TFormVyx4Main_Commands::EditHighlight_Arc()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsArc() && DialogEdits_Arc(*this, m, m->Highlight_GetAttachIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_Arc(int32_t AArc)
{
    return DialogEdits_Arc(*this, Form.GetSimpleBuffer(), AArc, AArc);
}

bool TFormVyx4Main_Commands::EditHighlight_Articulation()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsArticulation() &&
           DialogEdits_Articulation(*this, m, m->Highlight_GetAttachIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_Articulation(int32_t AArticulation)
{
    return DialogEdits_Articulation(*this, Form.GetSimpleBuffer(), AArticulation, AArticulation);
}

// --- basic symbols

namespace {

// Gives -1 when there is no buffer or the highlight is not on a basic symbol. The helpers below
// put that index through Basic_CheckIndex or Basic_IsNote before they touch a symbol, so their
// callers need no test of their own.
int32_t DialogEdits_HighlightedBasic(const TVyx4SimpleBuffer *M)
{
    return M && M->Highlight_IsBasic() ? M->Highlight_GetBasicIndex() : -1;
}

// This helper and the three after it differ in the symbol class, the dialog and the command they
// name; DialogEdits_Basic does the work. ABasic is the symbol the dialog is filled from and AIndex
// is what the command gets. Called with the index of a meter, this one returns false without a
// dialog, because the cast to a barline fails.
bool DialogEdits_Barline(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ABasic, int32_t AIndex)
{
    return DialogEdits_Basic<TVyx4SymbolBarline, TrecVyx4FormInfo_EditBarline, TVyx4FormEditBarline>(
        M, ABasic, [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditBarline &I, bool bOnlyCalc) {
            return C.Operation_EditSymbol_Barline(T, AIndex, TVyx4SymbolElementEditTypes_Barline(0), I.Value, bOnlyCalc);
        });
}

bool DialogEdits_Meter(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ABasic, int32_t AIndex)
{
    return DialogEdits_Basic<TVyx4SymbolMeter, TrecVyx4FormInfo_EditMeter, TVyx4FormEditMeter>(
        M, ABasic, [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditMeter &I, bool bOnlyCalc) {
            return C.Operation_EditSymbol_Meter(T, AIndex, I.Value, bOnlyCalc);
        });
}

bool DialogEdits_AccompMarker(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ABasic, int32_t AIndex)
{
    return DialogEdits_Basic<TVyx4SymbolAccompMarker, TrecVyx4FormInfo_EditAccompMarker, TVyx4FormEditAccompMarker>(
        M, ABasic, [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditAccompMarker &I, bool bOnlyCalc) {
            return C.Operation_EditSymbol_AccompMarker(T, AIndex, I.Value, bOnlyCalc);
        });
}

bool DialogEdits_Return(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ABasic, int32_t AIndex)
{
    return DialogEdits_Basic<TVyx4SymbolReturn, TrecVyx4FormInfo_EditReturn, TVyx4FormEditReturn>(
        M, ABasic, [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditReturn &I, bool bOnlyCalc) {
            return C.Operation_EditSymbol_Return(T, AIndex, I.Value, bOnlyCalc);
        });
}

// The dialog's Remove takes the text that was opened, by its index: the text command's own
// removal works at the caret, which may stand beside another text or none at all.
bool DialogEdits_Text(TFormVyx4Main &F, TFormVyx4Main_Commands &C, int32_t ABasic, int32_t AIndex)
{
    const TVyx4SimpleBuffer *m = F.GetSimpleBuffer();
    const auto *rec = m && m->Basic_CheckIndex(ABasic) ? DialogEdits_Rec<TVyx4SymbolText>(m->Basic_GetSymbol(ABasic))
                                                        : nullptr;
    if (!rec)
        return false;
    TrecVyx4FormInfo_EditText info;
    info.SetToDefault();
    info.Text_ABC = rec->Text_ABC;
    // The preview draws the new text after the part of its line that stands before it.
    info.ForPreview_X_Left = m->Basic_GetSymbol(ABasic)->Pos().X;
    // The line's first symbol gives the preview its reference point. The check keeps out a line
    // for which no valid first index is found and a first symbol that stands after the text.
    const int32_t first = m->Line_GetFirstBasicIndex(m->GetLineIndexFromBasicIndex(ABasic));
    if (m->Basic_CheckIndex(first) && first <= ABasic) {
        info.ForPreview_FirstSymbolRefPt = m->Basic_GetSymbol(first)->Pos();
        // The range is a start and a length. With the line starting at 10 and the text at 14 it is
        // 10 with length 4, so it covers symbols 10 to 13 and leaves out the text being edited.
        // For a text that opens its line the length would be 0, and the left part is not set.
        if (first < ABasic)
            info.ForPreview_ABCText_Left =
                m->GetABCText(m->GetABCTextRangeFromBasicIndexRange(TQvRange::Create(first, ABasic - first)));
    }
    return DialogEdits_Run(
        info,
        [&F, &C, ABasic, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditText &I, bool bOnlyCalc) {
            // The trial before the dialog arrives here as a change, so it goes to the text command
            // like an ordinary edit. The code below runs only for an answer of setRemove.
            if (T != setRemove)
                return C.Operation_EditSymbol_Text(T, AIndex, I.Text_ABC, bOnlyCalc);
            // The dialog has run since m was read, so the buffer is fetched anew and ABasic must
            // still be a text. The removal uses ABasic and not AIndex, since AIndex is -1 when the
            // dialog was opened by Enter.
            const TVyx4SimpleBuffer *now = F.GetSimpleBuffer();
            TVyx4ABCTextReplaceItems items;
            if (!now || !now->Basic_IsText(ABasic) || !CanDeleteBasicSymbol(*now, ABasic, items))
                return false;
            // The removal keeps to the rule of the other commands that bOnlyCalc plans and changes
            // nothing. When it is applied, the empty highlight replaces one that may have been on
            // the removed text.
            if (!bOnlyCalc)
                C.ApplyPlan_Highlight(items, TrecVyx4Highlight(), false);
            return true;
        },
        [](TrecVyx4FormInfo_EditText &I) { return TVyx4FormEditText::Execute(I); });
}

// The note dialog is filled with the note's piece of ABC text and returns text, so there is no
// record to cast to and DialogEdits_Basic is not used. Basic_IsNote does the checking that the
// cast does elsewhere.
bool DialogEdits_Note(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ABasic, int32_t AIndex)
{
    if (!M || !M->Basic_IsNote(ABasic))
        return false;
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    info.Value.ABCText = M->GetABCTextFromBasicIndex(ABasic, false);
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditNote &I, bool bOnlyCalc) {
            return C.Operation_EditSymbol_Note(T, AIndex, I.Value.ABCText, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditNote &I) { return TVyx4FormEditNote::Execute(I); });
}

} // namespace

// Makes the double-click method of a basic symbol by pasting NAME into both the method's name and
// the helper's, so a new row needs a DialogEdits helper with the same ending. The index is passed
// twice: once to fill the dialog, once for the command to edit by. The highlight macro below
// passes -1 as the second.
#define KV_DIALOGEDITS_BASIC(NAME)                                                                                     \
    bool TFormVyx4Main_Commands::Operation_DblClick_##NAME(int32_t AIndex)                                             \
    {                                                                                                                  \
        return DialogEdits_##NAME(*this, Form.GetSimpleBuffer(), AIndex, AIndex);                                     \
    }
KV_DIALOGEDITS_BASIC(Barline)
KV_DIALOGEDITS_BASIC(Meter)
KV_DIALOGEDITS_BASIC(AccompMarker)
KV_DIALOGEDITS_BASIC(Return)
KV_DIALOGEDITS_BASIC(Note)
#undef KV_DIALOGEDITS_BASIC

#define KV_DIALOGEDITS_BASIC_HIGHLIGHT(NAME)                                                                           \
    bool TFormVyx4Main_Commands::EditHighlight_##NAME()                                                                \
    {                                                                                                                  \
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();                                                          \
        return DialogEdits_##NAME(*this, m, DialogEdits_HighlightedBasic(m), -1);                                      \
    }
KV_DIALOGEDITS_BASIC_HIGHLIGHT(Barline)
KV_DIALOGEDITS_BASIC_HIGHLIGHT(AccompMarker)
KV_DIALOGEDITS_BASIC_HIGHLIGHT(Return)
KV_DIALOGEDITS_BASIC_HIGHLIGHT(Note)
#undef KV_DIALOGEDITS_BASIC_HIGHLIGHT

bool TFormVyx4Main_Commands::EditHighlight_Text()
{
    // Text stands outside the two macros because its helper also takes the form, which it needs to
    // fetch the buffer again when a text is removed.
    return DialogEdits_Text(Form, *this, DialogEdits_HighlightedBasic(Form.GetSimpleBuffer()), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_Text(int32_t AText)
{
    return DialogEdits_Text(Form, *this, AText, AText);
}

// --- volta brackets, single lyrics and text boxes

namespace {

bool DialogEdits_FangZi(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t AAttach, int32_t AIndex)
{
    QString text;
    // GetFangZiText both tests and fills: the text is used only if it returns true. The order of
    // the conditions matters, as the buffer and the index must be good before the buffer is asked
    // about the attachment.
    if (!M || AAttach < 0 || !M->Attach_IsFangZi(AAttach) || !M->GetFangZiText(AAttach, text))
        return false;
    TrecVyx4FormInfo_EditFangZi info;
    info.SetToDefault();
    info.InitializeFromABCText(text);
    // The false at the end of this call turns off the trial run. The dialog opens without it, and
    // the first call of Operation_EditFangZi already carries the dialog's answer, so an edit that
    // cannot be applied shows itself only after the dialog has closed.
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditFangZi &I, bool bOnlyCalc) {
            // The dialog works on separate fields, while the command takes ABC text. The text is
            // rebuilt from the fields as the dialog left them, the reverse of
            // InitializeFromABCText above.
            QString abc;
            I.GetABCText(abc);
            return C.Operation_EditFangZi(T, AIndex, abc, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditFangZi &I) { return TVyx4FormEditFangZi::Execute(I); }, false);
}

bool DialogEdits_Lyric(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t ALyric, int32_t AIndex)
{
    if (!M || ALyric < 0 || !M->Attach_IsLyric(ALyric))
        return false;
    TrecVyx4FormInfo_EditLyric info;
    info.SetToDefault();
    info.Value = M->Lyric_GetPureLyricData(ALyric);
    // The lyric's dialog also gets the symbol the lyric belongs to. The pointer comes from the
    // buffer as it is now and is used only while the dialog runs, which is after the trial and
    // before the edit is applied. It must not be kept for use after the edit.
    TVyx4Symbol *note = M->Basic_GetSymbol(M->Attach_GetBasicIndex(ALyric));
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditLyric &I, bool bOnlyCalc) {
            return C.Operation_EditLyric(T, AIndex, I.Value, bOnlyCalc);
        },
        [note](TrecVyx4FormInfo_EditLyric &I) { return TVyx4FormEditLyric::Execute(I, note); });
}

bool DialogEdits_Memo(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t APageSymbol, int32_t AIndex)
{
    // Each condition guards the next call, and one that fails gives nullptr, so the single test
    // below covers a missing buffer, a negative index, a page symbol of another kind and a missing
    // item.
    const TrecVyx4SectionItem_Page *item =
        M && APageSymbol >= 0 && M->PageBuffer_IsMemo(APageSymbol) ? M->GetSectionItemPtr_Page(APageSymbol) : nullptr;
    if (!item)
        return false;
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    // The whole page item is copied, so a memo's fields that the dialog does not change go back
    // with the answer.
    info.Value = *item;
    return DialogEdits_Run(
        info,
        [&C, AIndex](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditMemo &I, bool bOnlyCalc) {
            return C.Operation_EditMemo(T, AIndex, I.Value, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditMemo &I) { return TVyx4FormEditMemo::Execute(I); });
}

} // namespace

// The test here is only for an attachment. That it is a volta bracket is checked in
// DialogEdits_FangZi, before the dialog's record is filled.
bool TFormVyx4Main_Commands::EditHighlight_FangZi()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsAttach() && DialogEdits_FangZi(*this, m, m->Highlight_GetAttachIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_FangZi(int32_t AFangZi)
{
    return DialogEdits_FangZi(*this, Form.GetSimpleBuffer(), AFangZi, AFangZi);
}

// Opens the dialog of the one highlighted lyric. Enter through EditHighlight_AttachSymbol does not
// come here but goes to the verse command below.
bool TFormVyx4Main_Commands::EditHighlight_Lyric()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsLyric() && DialogEdits_Lyric(*this, m, m->Highlight_GetAttachIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_Lyric(int32_t ALyric)
{
    return DialogEdits_Lyric(*this, Form.GetSimpleBuffer(), ALyric, ALyric);
}

// Hands the highlighted lyric's index to DoEditLyricVerse and returns its result, without going
// through DialogEdits_Run.
bool TFormVyx4Main_Commands::EditHighlight_LyricVerse()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsLyric() && DoEditLyricVerse(m->Highlight_GetAttachIndex());
}

bool TFormVyx4Main_Commands::EditHighlight_Memo()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsPage() && DialogEdits_Memo(*this, m, m->Highlight_GetPageSymbolIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_Memo(int32_t AMemo)
{
    return DialogEdits_Memo(*this, Form.GetSimpleBuffer(), AMemo, AMemo);
}

namespace {

// The title block's dialog edits the block's title buffer; the page item around it (its
// place, width and colour) is put back around the answer.
bool DialogEdits_TitleBlock(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *M, int32_t APageSymbol, int32_t AIndex)
{
    const TrecVyx4SectionItem_Page *item = M && APageSymbol >= 0 && M->PageBuffer_IsTitleBlock(APageSymbol)
                                               ? M->GetSectionItemPtr_Page(APageSymbol)
                                               : nullptr;
    if (!item)
        return false;
    // Copied out of the buffer and captured by value below, so the trial and the final edit start
    // from the same page item, whatever happens to the buffer's own item in between.
    const TrecVyx4SectionItem_Page page = *item;
    TrecVyx4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    info.Value = page.TitleBlock.TitleBuffer;
    return DialogEdits_Run(
        info,
        [&C, AIndex, page](TVyx4SymbolEditType T, const TrecVyx4FormInfo_EditTitleBlock &I, bool bOnlyCalc) {
            // A fresh copy for each call: only its title buffer is replaced, and the captured item
            // stays as it was. Passing an item with the title buffer alone would lose the block's
            // place, width and colour.
            TrecVyx4SectionItem_Page value = page;
            value.TitleBlock.TitleBuffer = I.Value;
            return C.Operation_EditTitleBlockAsPageSymbol(T, AIndex, value, bOnlyCalc);
        },
        [](TrecVyx4FormInfo_EditTitleBlock &I) {
            // The dialog's signature asks for this variable. Its value is not looked at
            // afterwards, so a change of font size reaches the edit only through the record.
            bool bFontSizeAdjusted = false;
            return TVyx4FormEditTitleBlock::Execute(I, bFontSizeAdjusted, true, -1);
        });
}

} // namespace

// A highlight on a page symbol may be a memo as well, so DialogEdits_TitleBlock tests the kind and
// returns false for another one.
bool TFormVyx4Main_Commands::EditHighlight_TitleBlockAsPageSymbol()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->Highlight_IsPage() && DialogEdits_TitleBlock(*this, m, m->Highlight_GetPageSymbolIndex(), -1);
}

bool TFormVyx4Main_Commands::Operation_DblClick_TitleBlockAsPageSymbol(int32_t ATitleBlock)
{
    return DialogEdits_TitleBlock(*this, Form.GetSimpleBuffer(), ATitleBlock, ATitleBlock);
}

// --- Enter on an attach symbol or a page symbol: the command of its kind

bool TFormVyx4Main_Commands::EditHighlight_AttachSymbol()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttach())
        return false;
    // Chooses by the type of the highlighted attachment. The methods called fetch the buffer and
    // test the highlight again, so they can also be called on their own. An attachment type added
    // to the program needs a case here, or Enter on it returns false.
    switch (m->Attach_GetSymbolType(m->Highlight_GetAttachIndex())) {
    case sbstArc: return EditHighlight_Arc();
    case sbstArticulation: return EditHighlight_Articulation();
    case sbstFangZi: return EditHighlight_FangZi();
    // Enter on a lyric edits its verse, while a double click on it through
    // Operation_DblClick_Lyric edits the single lyric.
    case sbstLyric: return EditHighlight_LyricVerse();
    case sbstAttachArc: return EditHighlight_AttachArc();
    case sbstAttachBrace: return EditHighlight_AttachBrace();
    case sbstAttachBranch: return EditHighlight_AttachBranch();
    case sbstAttachDynamic: return EditHighlight_AttachDynamic();
    case sbstAttachFangZi: return EditHighlight_AttachFangZi();
    case sbstAttachExtend: return EditHighlight_AttachExtend();
    case sbstAttachOften: return EditHighlight_AttachOften();
    case sbstAttachText: return EditHighlight_AttachText();
    default: return false;
    }
}

bool TFormVyx4Main_Commands::EditHighlight_PageSymbol()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsPage())
        return false;
    const int32_t index = m->Highlight_GetPageSymbolIndex();
    // Page symbols are told apart by asking the buffer about the index, not by a type value. A
    // page symbol that is neither a memo nor a title block has no dialog here and gives false.
    if (m->PageBuffer_IsMemo(index))
        return EditHighlight_Memo();
    if (m->PageBuffer_IsTitleBlock(index))
        return EditHighlight_TitleBlockAsPageSymbol();
    return false;
}
