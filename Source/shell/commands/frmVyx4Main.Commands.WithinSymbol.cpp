// In-place editing of a branch attachment: the edit position walks through the branch's
// symbols, and every edit is planned on the branch's voice text and applied to the score
// like any other edit, one undo step each.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"

#include <algorithm>

namespace {

// The attach index of the branch being edited in place, -1 when none: editing is on, the
// highlight is a branch and the attach symbol there is one.
int32_t WithinSymbol_EditedBranch(const TVyx4SimpleBuffer *m)
{
    // The guard for most edits in this unit. It accepts a null buffer and answers -1, so callers
    // pass Form.GetSimpleBuffer() straight in; a result of 0 or more proves that the buffer
    // exists, and only then may they dereference it.
    if (!m || !m->WithinSymbolEdit_GetEnable() || !m->Highlight_IsAttachBranch())
        return -1;
    const int32_t index = m->Highlight_GetAttachIndex();
    return m->Attach_IsAttachBranch(index) ? index : -1;
}

int32_t WithinSymbol_EditPos(const TVyx4SimpleBuffer *m)
{
    // The value is -1 both for a null buffer and for the position ahead of index 0, so it cannot
    // tell the two apart. Callers test the branch index first.
    return m ? m->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch : -1;
}

// The pitch of a typed in-place note: digits 0..7 a normal pitch (0 a rest), any other the
// drum note with the default drum character.
bool WithinSymbol_Pitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental, TrecVyx4Pitch &APitch)
{
    // Digit 5 goes through the normal pitch, which may be refused and then returns false. Digit 8
    // or -1 takes the drum path, where octave and accidental are ignored and the result is always
    // true.
    if (ADigit >= 0 && ADigit <= 7)
        return APitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental);
    TrecVyx4DrumPitch drum;
    drum.SetToDefault();
    APitch.Initialize_ToDrumPitch(drum.DrumChar, drum.bUseCoreFont);
    return true;
}

} // namespace

void TFormVyx4Main_Commands::WithinSymbolEdit_ClampPos()
{
    // A position restored by undo or redo, or kept across an edit that removed symbols,
    // may lie past the branch's end: it goes back into -1 .. N-1.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (WithinSymbol_EditedBranch(m) < 0)
        return;
    // The cast gives null when the highlighted symbol is not a branch object; the position is then
    // left alone.
    auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(m->Highlight_GetSymbol());
    if (!branch)
        return;
    const int32_t n = branch->GetBasicSymbolCount_WithRightline();
    // A reference into the buffer's status, so the clamp below corrects the stored position
    // itself.
    int32_t &p = m->InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // With 4 symbols a position of 7 becomes 3, and with none the only value left is -1. std::max
    // keeps the upper bound from falling below the lower one, which std::clamp requires.
    p = std::clamp(p, -1, std::max(-1, n - 1));
}

// The common end of the in-place edits: replace the text, redraw fully, set the edit position,
// take the undo snapshot, then refresh the symbol status and redraw quickly. A null ANewEditPos
// keeps the present position, which is still clamped. The result is always true, even when the
// text did not change, so false from an edit command means its guard or its planner refused.
bool TFormVyx4Main_Commands::WithinSymbolEdit_Apply(const TVyx4ABCTextReplaceItems &AItems, const int32_t *ANewEditPos)
{
    const bool bChanged = ReplaceText_Changed(AItems);
    Form.Redraw(false);
    // Fetched only after the text is replaced and redrawn. The pointers the callers used for
    // planning belong to the time before the edit and are not used again after this call.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const bool bStillEditing = m && m->WithinSymbolEdit_GetEnable();
    // The new edit position goes in before the snapshot: undo and redo then land on the
    // position that belongs to the text they restore.
    if (bStillEditing) {
        if (ANewEditPos)
            m->WithinSymbolEdit_MovePos(*ANewEditPos);
        WithinSymbolEdit_ClampPos();
    }
    // A replacement that changes nothing adds no undo step, although the edit position may have
    // moved.
    if (bChanged)
        Form.UndoRedo_AddItem();
    if (bStillEditing) {
        // Refreshed last, once the text and the clamped position agree, so that the status
        // describes the symbol now at that position.
        m->WithinSymbolEdit_UpdataSymbolStatus(true);
        Form.Redraw_Fast(false);
    }
    return true;
}

// Wraps a single planned item into the list that WithinSymbolEdit_Apply takes, so one-item and
// many-item plans share the same order of steps and the same undo rule.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ApplyOne(const TrecVyx4ABCTextReplaceItem &AItem, const int32_t *ANewEditPos)
{
    TVyx4ABCTextReplaceItems items;
    items.push_back(AItem);
    return WithinSymbolEdit_Apply(items, ANewEditPos);
}

// Switching off needs no highlight and adds no undo step. Switching on works only while a branch
// is highlighted and otherwise does nothing, so a caller that depends on it has to check the state
// afterwards.
void TFormVyx4Main_Commands::WithinSymbolEdit_SetEnabled(bool bEnable)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    if (!bEnable) {
        m->WithinSymbolEdit_Disable();
        Form.Redraw_Fast(false);
        return;
    }
    if (!m->Highlight_IsAttachBranch())
        return;
    TrecVyx4WithinSymbolEditStatusInfo &info = m->InternalStatus.WithinSymbolEditStatusInfo;
    // Clears whatever an earlier session left in the status before the three fields are filled in.
    // The position starts at -1, the lowest value the clamp allows.
    info.SetToDefault();
    info.bEnable = true;
    info.BufferIndex_Branch = m->Highlight_GetAttachIndex();
    info.WithinSymbolPos_Branch = -1;
    // Comes after the fields are set, because the update works from them, and before the snapshot
    // below, so that the snapshot holds the finished starting state.
    m->WithinSymbolEdit_UpdataSymbolStatus(true);
    Form.Redraw_Fast(false);
    // The one snapshot without a text change: undo inside the window lands here after
    // the first edit, still editing, instead of on a state with editing off.
    Form.UndoRedo_AddItem();
}

// Does not switch editing on: it returns at once unless editing is already enabled and a branch is
// highlighted, so WithinSymbolEdit_SetEnabled(true) has to come first.
void TFormVyx4Main_Commands::WithinSymbolEdit_ShowDialog()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->WithinSymbolEdit_GetEnable() || !m->Highlight_IsAttachBranch())
        return;
    Form.Redraw_Fast(false);
    TrecVyx4FormInfo_WithinSymbolEdit_AttachBranch info;
    TVyx4FormWithinSymbolEdit_AttachBranch::InitInfo(info);
    // Gives the dialog the highlighted symbol's rectangle in screen coordinates.
    info.Rect = m->GetSymbolRect_Screen(m->Highlight_GetSymbol());
    // Editing is switched off here only when Execute returns true. With false the editing state is
    // left as it stands.
    if (TVyx4FormWithinSymbolEdit_AttachBranch::Execute(info))
        WithinSymbolEdit_SetEnabled(false);
}

// Shows the pattern the later edits follow: find the edited branch, let a CanEditAttachBranch
// planner produce the replacement without applying it, then hand it to the apply step. If the
// guard, the pitch or the planner refuses, the score is unchanged and no undo step is made.
bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                         TVyx4Duration ADuration)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4Pitch pitch;
    if (branch < 0 || !WithinSymbol_Pitch(ADigit, AOctave, AAccidental, pitch))
        return false;
    TrecVyx4MusicPureNote note;
    note.Initialize(pitch, ADuration);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (!CanEditAttachBranch_InsertSymbol_PureNote(*m, branch, WithinSymbol_EditPos(m), item, newPos, note))
        return false;
    // newPos comes from the planner and belongs to the text after the insertion, so it may only be
    // set once the replacement is in. The apply step does that.
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertBarline()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    // The order of the tests matters here and in the edits below: *m is reached only when the
    // branch index is valid, which a null buffer never gives.
    if (branch < 0 || !CanEditAttachBranch_InsertSymbol_Barline(*m, branch, WithinSymbol_EditPos(m), item, newPos))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_InsertAccompMarker(bool bRight)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (branch < 0 ||
        !CanEditAttachBranch_InsertSymbol_AccompMarker(*m, branch, WithinSymbol_EditPos(m), item, newPos, bRight))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

// A deletion may need several replacements, so the planner fills a list. They are applied together
// and share one undo step, and the planner chooses the position that follows from the delete or
// backspace direction.
bool TFormVyx4Main_Commands::WithinSymbolEdit_DeleteSymbol(bool bForBackspace)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    int32_t newPos = -1;
    if (branch < 0 ||
        !CanEditAttachBranch_DeleteBasicSymbol(*m, branch, WithinSymbol_EditPos(m), items, newPos, bForBackspace))
        return false;
    return WithinSymbolEdit_Apply(items, &newPos);
}

// Also what the duration popup menu calls when an entry is chosen, so the branch and the position
// are looked up at that moment and not when the menu was opened.
bool TFormVyx4Main_Commands::WithinSymbolEdit_SetDuration(TVyx4Duration NewDuration)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (branch < 0 || !CanEditAttachBranch_SetDuration(*m, branch, WithinSymbol_EditPos(m), item, newPos, NewDuration))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleDuration(bool bPrev, bool bDetail)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    // The planner takes bDetail before bPrev, the reverse of this method's own order. Both are
    // bool, so the compiler would not notice a swap.
    if (branch < 0 ||
        !CanEditAttachBranch_ToggleDuration(*m, branch, WithinSymbol_EditPos(m), item, newPos, bDetail, bPrev))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleRightDot()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (branch < 0 || !CanEditAttachBranch_ToggleRightDot(*m, branch, WithinSymbol_EditPos(m), item, newPos, false))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

// Like the dot and underline toggles, this passes the planner's newPos on, while the octave and
// accidental edits keep the position they have.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleRightline()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (branch < 0 || !CanEditAttachBranch_ToggleRightline(*m, branch, WithinSymbol_EditPos(m), item, newPos, false))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleUnderline()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    int32_t newPos = -1;
    if (branch < 0 || !CanEditAttachBranch_ToggleUnderline(*m, branch, WithinSymbol_EditPos(m), item, newPos, false))
        return false;
    return WithinSymbolEdit_ApplyOne(item, &newPos);
}

// Passes no new position, so the edit position stays on the same index and the command can be
// repeated on the same symbol. The same holds for the accidental, chord and grace edits that
// follow.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ChangeOctave(bool bDecrease)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    if (branch < 0 || !CanEditAttachBranch_ChangeOctave(*m, branch, WithinSymbol_EditPos(m), item, bDecrease))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAccidental()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4ABCTextReplaceItem item;
    if (branch < 0 || !CanEditAttachBranch_ToggleAccidental(*m, branch, WithinSymbol_EditPos(m), item))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

// Uses the same digit rule as inserting a note: 0 to 7 make a normal pitch and any other digit the
// default drum pitch. The pitch is built before the planner is asked, so a refused pitch ends the
// command without a plan.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4Pitch pitch;
    TrecVyx4ABCTextReplaceItem item;
    if (branch < 0 || !WithinSymbol_Pitch(ADigit, AOctave, AAccidental, pitch) ||
        !CanEditAttachBranch_AddOrRemoveChordPitch(*m, branch, WithinSymbol_EditPos(m), item, pitch))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

// Differs from the chord version only in its planner, so a change to the digit rule in
// WithinSymbol_Pitch reaches both, and note insertion as well.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TrecVyx4Pitch pitch;
    TrecVyx4ABCTextReplaceItem item;
    if (branch < 0 || !WithinSymbol_Pitch(ADigit, AOctave, AAccidental, pitch) ||
        !CanEditAttachBranch_AddOrRemoveGracePitch(*m, branch, WithinSymbol_EditPos(m), item, pitch))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

// The plan is a list, applied in one call, so undo takes back the whole arc edit in one step.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddArc()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    if (branch < 0 || !CanEditAttachBranch_AddArc(*m, branch, WithinSymbol_EditPos(m), items))
        return false;
    return WithinSymbolEdit_Apply(items, nullptr);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ExtendArc()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    if (branch < 0 || !CanEditAttachBranch_ExtendArc(*m, branch, WithinSymbol_EditPos(m), items))
        return false;
    return WithinSymbolEdit_Apply(items, nullptr);
}

// Extending is tried only when adding returns false. Since the apply step always returns true,
// false here means that adding planned nothing that was applied, so one call makes at most one
// edit.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AddOrExtendArc()
{
    return WithinSymbolEdit_AddArc() || WithinSymbolEdit_ExtendArc();
}

// Needs a highlighted branch but does not ask for in-place editing to be on, so it takes the index
// straight from the highlight instead of from WithinSymbol_EditedBranch.
bool TFormVyx4Main_Commands::WithinSymbolEdit_AdjustSymbolSpacing(bool bDecrease, bool bSmall, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttachBranch())
        return false;
    const int32_t branch = m->Highlight_GetAttachIndex();
    bool bAutoAlign = false;
    // Manual spacing is refused while the branch aligns itself to the main voice. The hint tells
    // the user to switch the alignment first, then adjust the spacing.
    if (CanEditAttachBranch_GetAutoAlign(*m, branch, bAutoAlign) && bAutoAlign) {
        ShowOperationFailedHint(QStringLiteral("此临时声部的“自动对齐主声部”属性已被勾选，无法调整间隔.\r\n\r\n"
                                               "请点击“切换对齐”按钮，然后再调整间隔。"));
        return false;
    }
    // A small step changes the coefficient a little, a normal one jumps to the neighbouring grid
    // value. For example, bSmall with bDecrease false gives nicaAWCoef_Increase_Small, and
    // bDecrease without bSmall gives nicaAWCoef_SetToPrevGrid.
    const TVyx4InlineChangeAction_AWCoef action =
        bSmall ? (bDecrease ? nicaAWCoef_Decrease_Small : nicaAWCoef_Increase_Small)
               : (bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid);
    TrecVyx4ABCTextReplaceItem item;
    if (!CanEditAttachBranch_AdjustSymbolSpacing(*m, branch, WithinSymbol_EditPos(m), item, 0.0f, action))
        return false;
    // Placed after the planner, so a true answer means that the adjustment can really be planned
    // at this position, and before the apply step, so asking changes no text.
    if (bOnlyCalc)
        return true;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

// Acts on the whole branch: the planner gets no edit position, and the position is kept, apart
// from the clamp.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAllBarlineHideLevel()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    if (branch < 0 || !CanEditAttachBranch_ToggleAllBarlineHideLevel(*m, branch, items))
        return false;
    return WithinSymbolEdit_Apply(items, nullptr);
}

// A highlighted branch is enough, with or without in-place editing. When editing is off, the apply
// step skips its position and status parts and still adds the undo step for a changed text.
bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleSubStyle()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttachBranch())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(*m, m->Highlight_GetAttachIndex(), item))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

// Takes no edit position either. All replacements for the branch go in together, so one undo
// brings every lock back.
bool TFormVyx4Main_Commands::WithinSymbolEdit_UnlockAll()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    if (branch < 0 || !CanEditAttachBranch_UnlockAll(*m, branch, items))
        return false;
    return WithinSymbolEdit_Apply(items, nullptr);
}

// Works from the highlight alone, so it serves both the ordinary command and the in-place one,
// which simply forwards to it. This is the switch that decides whether the spacing of the symbols
// may be adjusted by hand.
bool TFormVyx4Main_Commands::Operation_AttachBranch_ToggleAutoAlign()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttachBranch())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!CanEditAttachBranch_ToggleAutoAlign(*m, m->Highlight_GetAttachIndex(), item))
        return false;
    return WithinSymbolEdit_ApplyOne(item, nullptr);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_ToggleAutoAlign()
{
    return Operation_AttachBranch_ToggleAutoAlign();
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4ABCTextReplaceItems items;
    // The planner takes the position delta before the length delta, the opposite of this method's
    // parameters. Both are float, so a mix-up would compile and silently exchange moving with
    // resizing.
    if (branch < 0 || !CanEditAttachBranch_AdjustLengthAndPos(*m, branch, items, PosDelta_mm, LengthDelta_mm))
        return false;
    return WithinSymbolEdit_Apply(items, nullptr);
}

// Moves the branch through the general inline edit and does not use WithinSymbolEdit_Apply, so the
// refresh of the in-place status has to be done here. It adds no undo snapshot of its own.
bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranch(TVyx4InlineChangeAction AAction)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->WithinSymbolEdit_GetEnable())
        return false;
    if (!Operation_InlineEditAttachBranch(AAction))
        return false;
    // Fetched again after the edit, and editing is tested again, because the state checked at the
    // top may no longer hold.
    TVyx4SimpleBuffer *rebuilt = Form.GetSimpleBuffer();
    if (rebuilt && rebuilt->WithinSymbolEdit_GetEnable()) {
        rebuilt->WithinSymbolEdit_UpdataSymbolStatus(true);
        Form.Redraw_Fast(false);
    }
    return true;
}

// This and the other three directions differ only in the action they pass on; bSmall picks the
// fine step over the large one.
bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchUp(bool bSmall)
{
    return WithinSymbolEdit_MoveBranch(bSmall ? aticaMoveUp_Small : aticaMoveUp_Large);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchDown(bool bSmall)
{
    return WithinSymbolEdit_MoveBranch(bSmall ? aticaMoveDown_Small : aticaMoveDown_Large);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchLeft(bool bSmall)
{
    return WithinSymbolEdit_MoveBranch(bSmall ? aticaMoveLeft_Small : aticaMoveLeft_Large);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveBranchRight(bool bSmall)
{
    return WithinSymbolEdit_MoveBranch(bSmall ? aticaMoveRight_Small : aticaMoveRight_Large);
}

// Calls the buffer's move method through a member pointer, so the four moves share one null check
// and one redraw. If the move reports false there is no redraw. Moving changes no text and
// therefore adds no undo step.
bool TFormVyx4Main_Commands::WithinSymbolEdit_MovePosBy(bool (TVyx4SimpleBuffer::*AMove)())
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !(m->*AMove)())
        return false;
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToHome()
{
    return WithinSymbolEdit_MovePosBy(&TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Home);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToEnd()
{
    return WithinSymbolEdit_MovePosBy(&TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_End);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToPrev()
{
    return WithinSymbolEdit_MovePosBy(&TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev);
}

bool TFormVyx4Main_Commands::WithinSymbolEdit_MoveToNext()
{
    return WithinSymbolEdit_MovePosBy(&TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Next);
}

void TFormVyx4Main_Commands::WithinSymbolEdit_PopupMenuForSetDuration(const QPoint *APos)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t branch = WithinSymbol_EditedBranch(m);
    TVyx4Pitches pitches;
    // The pitches at the edit position are needed to build the menu, so no menu opens where the
    // planner cannot supply them. An already open one is left alone in that case.
    if (branch < 0 || !CanEditAttachBranch_GetPitches(*m, branch, WithinSymbol_EditPos(m), pitches))
        return;
    // deleteLater leaves the deletion to Qt's event loop, so the old menu is not destroyed in the
    // middle of one of its own handlers. The new menu then takes its place in FDurationMenu.
    if (FDurationMenu)
        FDurationMenu->deleteLater();
    // The callback captures this and no buffer pointer or branch index, so nothing it holds goes
    // stale when the score changes while the menu is open.
    auto *menu = new TVyxPopmenu_SetDuration(&Form, pitches,
                                             [this](TVyx4Duration ADuration) { WithinSymbolEdit_SetDuration(ADuration); });
    FDurationMenu = menu;
    // Without a given point the menu opens at the caret or selection of the in-place editing.
    menu->Popup(APos ? *APos : Form.Menus().GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit());
}

// Serves two separate situations. The whole branch can be transposed only in extend mode with
// in-place editing off, and a single symbol only during in-place editing with the position on a
// symbol.
bool TFormVyx4Main_Commands::AttachBranch_Transpose(bool bWholeBranch, int32_t Offset, bool bSemitone,
                                                    bool bEditPosIsRight, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttachBranch())
        return false;
    // Stays -1 for the whole branch and is the planner's sign for that case. The other path
    // therefore refuses a position of -1, which would otherwise be taken for the entire branch;
    // position 2 is passed on as 2.
    int32_t editPos = -1;
    if (bWholeBranch) {
        if (Form.EditMode() != emExtend || m->WithinSymbolEdit_GetEnable())
            return false;
    } else {
        if (WithinSymbol_EditedBranch(m) < 0 || WithinSymbol_EditPos(m) < 0)
            return false;
        editPos = WithinSymbol_EditPos(m);
    }
    TVyx4ABCTextReplaceItems items;
    if (!CanEditAttachBranch_Transpose(*m, m->Highlight_GetAttachIndex(), editPos, items, bEditPosIsRight, bSemitone,
                                       Offset))
        return false;
    // The plan has been made but not applied, so a caller can test whether the transposition is
    // possible without changing the score.
    if (bOnlyCalc)
        return true;
    return WithinSymbolEdit_Apply(items, nullptr);
}

// The extend-mode counterpart of WithinSymbolEdit_AdjustLengthAndPos. It uses the same planner,
// with the same reversed order of the two deltas, but takes the branch from the highlight and
// applies the plan through ApplyPlan_Keep, since there is no in-place position to maintain.
bool TFormVyx4Main_Commands::AttachBranch_AdjustWidth(float LengthDelta_mm, float PosDelta_mm)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttachBranch())
        return false;
    TVyx4ABCTextReplaceItems items;
    if (!CanEditAttachBranch_AdjustLengthAndPos(*m, m->Highlight_GetAttachIndex(), items, PosDelta_mm, LengthDelta_mm))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}
