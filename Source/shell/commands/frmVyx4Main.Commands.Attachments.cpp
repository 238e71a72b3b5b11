// The main window's attachment commands: adds with and without their dialogs, moves and
// step changes of attachments that exist, and conversions of notes and selections.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.HMI.Keyboard.h"
#include "dialogs/frmEditAttachBrace.h"
#include "dialogs/frmEditAttachBranch.h"
#include "dialogs/frmEditAttachExtend.h"
#include "dialogs/frmEditAttachText.h"
#include "dialogs/frmEditAttachText_GetABCText.h"
#include "dialogs/frmEditFangZi.h"
#include "dialogs/frmGetABCTextOfAttachExtend.h"
#include "dialogs/frmVyx4EditAccompMarker.h"
#include "dialogs/frmVyx4EditAttachArc.h"
#include "dialogs/frmVyx4EditAttachDynamic.h"
#include "dialogs/frmVyx4EditAttachFangZi.h"
#include "dialogs/frmVyx4EditAttachOften.h"
#include "dialogs/frmVyx4EditBarline.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachAdds.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "dialogs/frmOperationHint.h"
#include "tools/edits/frmAddGuZhengHuaZhiSymbol.h"
#include "tools/edits/frmVyx4AddBarNumber.h"
#include "tools/edits/frmVyx4AddGeneralLineSymbol.h"
#include "tools/edits/frmVyx4ChangeNoteToDrum.h"
#include "tools/edits/frmVyx4AddKeyChange.h"

#include <algorithm>
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <functional>
#include <utility>

namespace {

// The modifiers of the half-shape keys: Alt the left half, Alt+Shift the right half,
// Ctrl+Alt (and Shift alone, where a key allows it) the whole shape.
TVyx4LineSymbolContinueStyle CommandsAttach_StyleOfShift(TShiftState Shift)
{
    // The set is compared as a whole, not tested for single keys, so Ctrl+Alt+Shift or an empty
    // set matches neither half and gives the full shape. Testing for Alt alone first would also
    // catch Alt+Shift and make the right half unreachable.
    if (Shift == ssAlt)
        return lscsLeft;
    if (Shift == (ssAlt | ssShift))
        return lscsRight;
    return lscsFull;
}

// The page of the simple attach-text dialog by the letter that opens it.
int32_t CommandsAttach_TextPageOfKey(uint16_t Key)
{
    // The cases are capital letters, so a lower-case character code would fall to the default page
    // 0, as does a letter that has no page of its own.
    switch (Key) {
    case 'W': return 3;
    case 'F': return 5;
    case 'D': return 6;
    default: return 0;
    }
}

// The zither glissando as one music-font character: before the beat a rising wave that
// leads into the note from its left, on the beat a wave over the note.
TrecVyx4SectionItem_Attachments CommandsAttach_GuZhengValue(bool bBeforeBeat)
{
    // The defaults are laid down first and the glyph and offset written over them; in the other
    // order the defaults could wipe both. A negative Y lifts the sign: 1.0 up and 0.9 to the left
    // before the beat, 1.6 up with no sideways shift on it.
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForExtend();
    value.Extend.Initialize(bBeforeBeat ? char16_t(0x00A4) : char16_t(0x00B2), 1.0f, 1.0f, 0);
    value.Header.OffsetCoef = bBeforeBeat ? TGPPointF(-0.9f, -1.0f) : TGPPointF(0.0f, -1.6f);
    return value;
}

} // namespace

namespace {

// PageUp and PageDown on a highlighted attachment: the step command of its kind; a
// special text of none of these kinds stays as it is.
bool CommandsAttach_StepByKind(TFormVyx4Main_Commands &C, const TVyx4SimpleBuffer *m, bool bDecrease)
{
    // The attachment index read further down has a meaning only while an attachment is
    // highlighted, so the other cases leave here.
    if (!m || !m->Highlight_IsAttach())
        return false;
    // An extend attachment is not a text, so it is settled before the text tests. The second
    // argument asks for the real change and not a dry run.
    if (m->Highlight_IsAttachExtend())
        return C.Operation_EditAttachExtend_ChangeFirstChar(bDecrease, false);
    const int32_t a = m->Highlight_GetAttachIndex();
    // These variables exist because the tests report what they recognised through them. The
    // contents are dropped: the chosen command reads the highlight again from the model and plans
    // its step from there.
    QString text;
    int32_t frame = 0;
    TrecVyx4Pitch pitch;
    TVyx4NoteSubStyle style = nssNormal;
    TrecVyx4MusicPureNote note;
    // The tests run in order and the first that accepts the text decides the command; later ones
    // are not asked. A new kind of text has to be placed before the plain text test if that test
    // would accept it as well.
    if (m->Attach_IsAttachText_BarNumber(a, text, frame))
        return C.Operation_ChangeAttachText_BarNumber_Highlight(bDecrease);
    if (m->Attach_IsAttachText_PureNote(a, note))
        return C.Operation_ChangeAttachText_PureNote_Highlight(bDecrease);
    if (m->Attach_IsAttachText_Chord_SingleNote(a, pitch, style))
        return C.Operation_ChangeAttachText_Chord_SingleNote_Highlight(bDecrease);
    if (m->Attach_IsAttachText_ChordName(a, text))
        return C.Operation_ChangeAttachText_ChordName_Highlight(bDecrease);
    if (m->Attach_IsAttachText_NoteWithCircle(a, text))
        return C.Operation_ChangeAttachText_NoteWithCircle_Highlight(bDecrease);
    // A part name is a plain text too: it steps through the part names, not its first
    // character.
    if (m->Attach_IsAttachText_PartName(a, text))
        return C.Operation_TogglePartName_Highlight(bDecrease);
    // Plain text comes last because it is the broadest kind. Moved up, it would take part names
    // and step their first character instead of the name.
    if (m->Attach_IsAttachText_NormalText(a, text))
        return C.Operation_ChangeAttachText_NormalText_ChangeFirstChar(bDecrease);
    return false;
}

} // namespace

// Gives code outside this unit the same mapping from keys to shapes, since the function behind it
// has internal linkage and cannot be called from elsewhere.
TVyx4LineSymbolContinueStyle TFormVyx4Main_Commands::LineSymbolStyleOfShift(TShiftState Shift)
{
    return CommandsAttach_StyleOfShift(Shift);
}

// Opens the file-local page table to other units, so that the letters and their pages are written
// down in one place.
int32_t TFormVyx4Main_Commands::AttachTextPageOfKey(uint16_t Key)
{
    return CommandsAttach_TextPageOfKey(Key);
}

// The model may be null here; the helper tests it before use. The result is false when nothing
// highlighted can be stepped or when the chosen command refuses.
bool TFormVyx4Main_Commands::Operation_StepAttachments_Highlight(bool bDecrease)
{
    return CommandsAttach_StepByKind(*this, Form.GetSimpleBuffer(), bDecrease);
}

// The common end of the attachment adds. Callers run their planner inside the argument list:
// bPlanned is its answer and AItem is what it filled in. AItem has to stay a reference, because
// the order in which arguments are evaluated is not fixed and a copy could be taken before the
// planner has written it.
bool TFormVyx4Main_Commands::ApplyAttachAdd(bool bPlanned, bool bOnlyCalc, const TrecVyx4ABCTextReplaceItem &AItem)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!bPlanned || !m)
        return false;
    // A dry run stops once the plan is known to work, so it answers whether the add is possible
    // without changing text, highlight or caret.
    if (bOnlyCalc)
        return true;
    // The new item is appended, so its index is known before the text is compiled.
    if (Form.EditMode() == emExtend)
        ApplyPlan_Highlight({AItem}, m->GetNewHighlightForAddAttachments(), false);
    else
        ApplyPlan_Keep({AItem}, false);
    return true;
}

// The shared path of the adds that show a full dialog: find the symbol, let ARunDialog fill in
// defaults and show its form, then let APlanner turn the value into a text replacement. ARunDialog
// returns false on cancel, and then nothing is planned. The two callables are all that differs
// between the kinds.
bool TFormVyx4Main_Commands::AddAttachWithDialog(
    const std::function<bool(TrecVyx4FormInfo_EditAttachments &, int32_t)> &ARunDialog, TAttachEditPlanner APlanner)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    // The target is settled before the dialog opens, so a user with no suitable symbol is not
    // asked for settings that could not be used.
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    if (!ARunDialog(info, basic))
        return false;
    // The dialog ran modally: the model may have been rebuilt meanwhile.
    m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    // The null test comes first because the planner takes the model by reference. The planner has
    // finished by the time the body of ApplyAttachAdd runs, so item is complete there.
    return m && ApplyAttachAdd(APlanner(*m, setAdd, basic, -1, info.Value, item), false, item);
}

// Runs one step of a highlighted text attachment for the small commands below, which differ in
// their planner alone. It demands extend mode, and the mode is tested before the planner is
// called, so a planner is not run outside that mode from here.
bool TFormVyx4Main_Commands::ChangeHighlightedAttach(TAttachStepPlanner APlanner, bool bDecrease)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    if (!m || Form.EditMode() != emExtend || !APlanner(*m, bDecrease, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

// Unlike Operation_AddAttachArc_Highlight, this applies its plan with the keep variant in extend
// mode too, so the highlight is not moved to the new arc. It also has no dry run.
bool TFormVyx4Main_Commands::Operation_AddAttachArc_CaretOrHighlight(TVyx4LineSymbolContinueStyle AContinueStyle)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!CanAddAttachArc(*m, basic, AContinueStyle, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddAttachArc_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t) {
            // The defaults must come before the override of bAutoAlign, which they could otherwise
            // undo. The symbol index is not needed by this form, so the parameter stays unnamed.
            AInfo.SetToDefaultForAddArc();
            AInfo.Value.Arc.bAutoAlign = false;
            return TVyx4FormEditAttachArc::Execute(AInfo);
        },
        &CanEditAttachArc);
}

bool TFormVyx4Main_Commands::Operation_AddAttachDynamic_CaretOrHighlight_WithDialog()
{
    // The dynamic dialog starts from its plain defaults; no field is overridden before the form
    // opens, unlike the arc and volta dialogs on either side.
    return AddAttachWithDialog(
        [](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t) {
            AInfo.SetToDefaultForAddDynamic();
            return TVyx4FormEditAttachDynamic::Execute(AInfo);
        },
        &CanEditAttachDynamic);
}

bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t) {
            // As with the arc, automatic alignment is switched off after the defaults are set, so
            // the form opens with it off.
            AInfo.SetToDefaultForAddFangZi();
            AInfo.Value.FangZi.bAutoAlign = false;
            return TVyx4FormEditAttachFangZi::Execute(AInfo);
        },
        &CanEditAttachFangZi);
}

bool TFormVyx4Main_Commands::Operation_AddAttachOften_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t) {
            // The form needs some kind to start from, so the first value of the enumeration is
            // cast in. Operation_AddAttachOften_Highlight takes the kind from its caller instead.
            AInfo.SetToDefaultForAddOften(TVyx4AttachmentsGroupItemType_Often(0));
            return TVyx4FormEditAttachOften::Execute(AInfo);
        },
        &CanEditAttachOften);
}

// The caret form works in standard mode alone. A caret stands between symbols, so the symbol that
// carries the volta has to be derived from the edit position before the planner can run.
bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_Caret(TVyx4LineSymbolContinueStyle AContinueStyle)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    const int32_t pos = m->GetCaretEditPos();
    if (pos < 0)
        return false;
    // A right half asks the model for a different anchor than the left half and the full shape,
    // which share the false case. A negative answer means that no symbol can carry the volta, and
    // the test below stops before the planner receives it.
    const int32_t attachTo = m->GetAttachToFromBasicIndex_ForAddAttachFangZi(pos, AContinueStyle == lscsRight);
    TrecVyx4ABCTextReplaceItem item;
    if (attachTo < 0 || !CanAddAttachFangZi(*m, attachTo, AContinueStyle, item))
        return false;
    ApplyPlan_Keep({item}, false);
    // The hint follows the change, so it is not shown for an add that was refused.
    ShowHalfFangZiAdded(AContinueStyle);
    return true;
}

void TFormVyx4Main_Commands::ShowHalfFangZiAdded(TVyx4LineSymbolContinueStyle AContinueStyle)
{
    // A half volta keeps its open end on the line's edge: the hint tells how to free it.
    if (AContinueStyle == lscsLeft || AContinueStyle == lscsRight)
        OperationHint_Show(ofhtAttachFangZiAdded, QString());
}

// Chooses by the selection: empty means the symbol at the caret, otherwise the arc spans the
// selected range. The choice has to be made here, because the selection form refuses an empty
// selection instead of falling back to the caret.
bool TFormVyx4Main_Commands::Operation_AddAttachArc_CaretOrSelection(TVyx4LineSymbolContinueStyle AContinueStyle)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    if (m->Selection_IsEmpty())
        return Operation_AddAttachArc_CaretOrHighlight(AContinueStyle);
    return Operation_AddAttachArc_Selection(AContinueStyle, false);
}

// The same choice as for arcs. The selection form is given afztFangZi explicitly, since it also
// serves the other types, while the caret form knows just the one.
bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_CaretOrSelection(TVyx4LineSymbolContinueStyle AContinueStyle)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    if (m->Selection_IsEmpty())
        return Operation_AddAttachFangZi_Caret(AContinueStyle);
    return Operation_AddAttachFangZi_Selection(afztFangZi, AContinueStyle, false);
}

bool TFormVyx4Main_Commands::Operation_AddAttachArc_Highlight(TVyx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    // The flag handed to the check is the opposite of bOnlyCalc, so a dry run and a real command
    // ask the same question with different flags. Keep the two tied together when adding similar
    // commands.
    if (!m || !CheckHighlightIsBasicSymbol(!bOnlyCalc, basic))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanAddAttachArc(*m, basic, AContinueStyle, item), bOnlyCalc, item);
}

// Here the arc spans the first to the last selected symbol. The length is filled because the
// helper reports it, but it is not used: the planner gets the range and works out the extent from
// that.
bool TFormVyx4Main_Commands::Operation_AddAttachArc_Selection(TVyx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    float length = 0.0f;
    if (!m || !SelectionSpanOnOneLine(range, length))
        return false;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForArc(AContinueStyle, false);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanAddAttachments_OverRange(*m, range, value, item), bOnlyCalc, item);
}

bool TFormVyx4Main_Commands::Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(!bOnlyCalc, basic))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    // The direction is written over the defaults, so it has to follow them. The rest of the value
    // stays as the dialog would have started with.
    info.SetToDefaultForAddDynamic();
    info.Value.ADynamic.bJianRuo = bJianRuo;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachDynamic(*m, setAdd, basic, -1, info.Value, item), bOnlyCalc, item);
}

// Uses the range planner shared by the arc, dynamic and volta selection commands, where the
// highlight form uses the planner of its own kind. The selection must lie on one line, or the
// command ends before a value is built.
bool TFormVyx4Main_Commands::Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    float length = 0.0f;
    if (!m || !SelectionSpanOnOneLine(range, length))
        return false;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForDynamic();
    value.ADynamic.bJianRuo = bJianRuo;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanAddAttachments_OverRange(*m, range, value, item), bOnlyCalc, item);
}

// Two routes by type: afztFangZi has a planner that takes the style directly and is followed by
// the hint for halves, while the other types put type and style into a default value and use the
// general edit planner, without a hint.
bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_Highlight(TVyx4AttachFangZiType AFangZiType,
                                                                 TVyx4LineSymbolContinueStyle AContinueStyle)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (AFangZiType == afztFangZi) {
        // The hint must wait for a successful add, so the result is tested here instead of being
        // returned at once as on the other route.
        if (!ApplyAttachAdd(CanAddAttachFangZi(*m, basic, AContinueStyle, item), false, item))
            return false;
        ShowHalfFangZiAdded(AContinueStyle);
        return true;
    }
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddFangZi();
    info.Value.FangZi.FangZiType = AFangZiType;
    info.Value.FangZi.ContinueStyle = AContinueStyle;
    return ApplyAttachAdd(CanEditAttachFangZi(*m, setAdd, basic, -1, info.Value, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_Selection(TVyx4AttachFangZiType AFangZiType,
                                                                 TVyx4LineSymbolContinueStyle AContinueStyle,
                                                                 bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    float length = 0.0f;
    if (!m || !SelectionSpanOnOneLine(range, length))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddFangZi();
    // This is a reference into info and not a copy, so the value keeps what
    // SetToDefaultForAddFangZi set outside the FangZi part, and the next statement resets that
    // part for the wanted type and style. No hint about half shapes is shown on this path.
    TrecVyx4SectionItem_Attachments &value = info.Value;
    value.FangZi.SetToDefault(AFangZiType, AContinueStyle, false);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanAddAttachments_OverRange(*m, range, value, item), bOnlyCalc, item);
}

bool TFormVyx4Main_Commands::Operation_AddAttachOften_Highlight(TVyx4AttachmentsGroupItemType_Often AType, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(!bOnlyCalc, basic))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    // The kind goes into the defaults themselves, so settings that depend on it are in place
    // before the planner sees the value.
    info.SetToDefaultForAddOften(AType);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachOften(*m, setAdd, basic, -1, info.Value, item), bOnlyCalc, item);
}

// Needs a bare caret in standard mode. bAddToCaretRight chooses between two neighbours of the
// caret, so the same command can put the sign on either one.
bool TFormVyx4Main_Commands::Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Selection_IsEmpty())
        return false;
    const int32_t basic = bAddToCaretRight ? m->GetCaretRightPos() : Form.GetCurrentBasicIndex();
    // A caret at an edge of the score may have no symbol on the wanted side; the index is checked
    // before the planner uses it.
    if (!m->Basic_CheckIndex(basic))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddOften(agitoHuanQi);
    TrecVyx4ABCTextReplaceItem item;
    if (!CanEditAttachOften(*m, setAdd, basic, -1, info.Value, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    const int32_t basic = m->GetBasicIndexOfHighlight();
    TrecVyx4ABCTextReplaceItem item;
    if (basic < 0 || !CanAddAttachBrace_HuaKuoHao(*m, basic, bDirectionIsLeft, item))
        return false;
    // Both the edit and the new highlight are spelled out in one call.
    // GetNewHighlightForAddAttachments is an argument, so it is worked out on the model as it
    // stands before the brace is added. The empty selection fills a place that aaHighlight does
    // not need.
    ApplyPlan(TVyx4ABCTextReplaceItems{item}, aaHighlight, TrecVyx4Selection(), m->GetNewHighlightForAddAttachments(),
              false);
    return true;
}

// Supplies the brace form with more than defaults: the symbol it hangs on and that symbol's
// horizontal place. It captures this because it has to read the model.
bool TFormVyx4Main_Commands::Operation_AddAttachBrace_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [this](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t ABasic) {
            // AddAttachWithDialog has tested the model and the symbol just before it calls this
            // function, so both are used here without another check.
            const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
            AInfo.SetToDefaultForAddBrace();
            AInfo.AttachTo = ABasic;
            AInfo.Value.Header.HorzLocation = m->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasic);
            // A brace at a barline starts left of it and above the line, where the staves begin.
            if (m->Basic_IsBarline(ABasic))
                AInfo.Value.Header.OffsetCoef = TGPPointF(-0.52f, -2.16f);
            return TVyx4FormEditAttachBrace::Execute(AInfo);
        },
        &CanEditAttachBrace);
}

bool TFormVyx4Main_Commands::Operaiton_AddSolidlineToBarline_FromBrace_Highlight()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    // The planner hands back the highlight along with the edits, since it knows what should be
    // highlighted after the change, and both are applied together.
    if (!System_CanAddSolidLineToBarline_FromBrace_Highlight(*m, items, highlight))
        return false;
    ApplyPlan_Highlight(items, highlight, false);
    return true;
}

// Runs in the order hint, trial, dialog, change. The hint can cancel the command when it is shown,
// the trial uses a default branch, and the final call uses what the dialog returned.
bool TFormVyx4Main_Commands::Operation_AddAttachBranch_Normal(bool bShowMessage)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    if (bShowMessage && !OperationHint_Show(ofhtAddAttachBranch, QString()))
        return false;
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    // A trial with default settings, with the dry-run flag set: if no branch can be added here,
    // the user is not taken through the dialog first. The same call with that flag cleared makes
    // the change at the end.
    if (!Operation_EditAttachBranch(setAdd, -1, info.Value, true, false))
        return false;
    m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // The meter and the beat position come from the model, not from the defaults, so the dialog
    // starts with those of the place where the branch goes. Branch is dereferenced without a test
    // and so depends on SetToDefaultForAddBranch having run.
    m->GetInitMeterAndInitBeatPosForAddAttachBranch(info.Value.Branch->InitMeter, info.Value.Branch->InitBeatPos_8thCount);
    if (!TVyx4FormEditAttachBranch::Execute(info))
        return false;
    return Operation_EditAttachBranch(setAdd, -1, info.Value, false, info.bWithinSymbolEdit);
}

bool TFormVyx4Main_Commands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [this](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t ABasic) {
            // The location and the anchor are written after the defaults, which would otherwise
            // replace them. The model needs no null test for the same reason as in the brace
            // dialog.
            AInfo.SetToDefaultForAddExtend();
            AInfo.Value.Header.HorzLocation = Form.GetSimpleBuffer()->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasic);
            AInfo.AttachTo = ABasic;
            return TVyx4FormEditAttachExtend::Execute(AInfo);
        },
        &CanEditAttachExtend);
}

bool TFormVyx4Main_Commands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    // Looked up to decide whether the dialog is worth opening. The index itself is not carried
    // further: the character command called at the end finds its target again, after the dialog
    // has closed.
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = InitPageIndex;
    // A code of 0 means that no character was chosen, and it is treated like a cancelled dialog.
    if (!TFormVyx4GetABCTextOfAttachExtend::Execute(info) || info.GetUnicode() == 0)
        return false;
    return Operation_AddAttachExtend_CaretOrHighlight_Char(info.GetUnicode());
}

bool TFormVyx4Main_Commands::Operation_AddAttachExtend_CaretOrHighlight_Char(char16_t ACode)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    // Zero is refused before the symbol check, so a call without a character ends without asking
    // about the highlight or the caret.
    if (!m || ACode == 0 || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForExtend();
    value.Extend.Initialize(ACode, 1.0f, 1.0f, 0);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachExtend(*m, setAdd, basic, -1, value, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_AddAttachText_CaretOrHighlight_WithDialog()
{
    return AddAttachWithDialog(
        [this](TrecVyx4FormInfo_EditAttachments &AInfo, int32_t ABasic) {
            AInfo.SetToDefaultForAddText();
            AInfo.Value.Header.HorzLocation = Form.GetSimpleBuffer()->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasic);
            AInfo.AttachTo = ABasic;
            return TVyx4FormEditAttachText::Execute(AInfo);
        },
        &CanEditAttachText);
}

bool TFormVyx4Main_Commands::Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = InitPageIndex;
    // Trimming serves the test for emptiness alone. Three blanks are refused, but a text with a
    // blank on either side of a word is passed on with both blanks kept.
    if (!TFormVyx4GetABCTextOfAttachText::Execute(info) || info.ABCText.trimmed().isEmpty())
        return false;
    return AddAttachText_FromCode(basic, info.ABCText);
}

bool TFormVyx4Main_Commands::Operation_AddAttachText_CaretOrHighlight_Char(TVyx4FontUsage AFontUsage, char16_t ACode)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || ACode == 0 || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    // The character is text, not code: a brace or a backslash is the glyph itself.
    return AddAttachText_FromCode(basic, QString(QChar(ACode)), AFontUsage);
}

bool TFormVyx4Main_Commands::Operation_AddBarNumber_Caret()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The number belongs to a position and not to a range, so a selection is refused here;
    // Operation_AddBarNumber_Selection_WithDialog handles ranges.
    if (!m || !CheckCaretWithoutSelection(true))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (!CanAddBarNumber_Caret(*m, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddBarNumber_Selection_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckSelectionNotEmpty(true))
        return false;
    TrecVyx4FormInfo_AddBarNumber info;
    TVyx4FormAddBarNumber::InitInfo(info);
    if (!TVyx4FormAddBarNumber::Execute(info))
        return false;
    // The selection is read again after the modal dialog, and an empty one ends the command. The
    // range is taken from this fresh model, so it describes the score that the planner is about to
    // change.
    m = Form.GetSimpleBuffer();
    if (!m || m->Selection_IsEmpty())
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    if (!CanAddBarNumbers_Range(*m, range, info.Mode, info.Style, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

// Gathers a start and a length in one of two ways and then follows one path. Standard mode
// measures the selection, extend mode makes a range of one symbol from the highlight, and the
// remaining modes are refused before the dialog.
bool TFormVyx4Main_Commands::Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TQvRange range;
    float length = 0.0f;
    if (Form.EditMode() == emStandard) {
        // The line runs along the selection: a caret alone gives it neither start nor length.
        if (m->Selection_IsEmpty()) {
            ShowOperationFailedHint(QStringList{
                QStringLiteral("请先选择要添加通用线条的音符：标准模式下用鼠标拖过(或按Shift+方向键选中)同一行里的一个或几个音符，再按Ctrl+L."),
                QString(),
                QStringLiteral("线条从选区的第一个音符画到最后一个音符；也可以在扩展模式下点击一个音符使之高亮，再按Ctrl+L.")});
            return false;
        }
        if (!SelectionSpanOnOneLine(range, length)) {
            ShowOperationFailedHint(QStringLiteral("通用线条只能添加在同一行的音符上：选区跨越了多行，请只选择同一行里的音符."));
            return false;
        }
    } else if (Form.EditMode() == emExtend) {
        int32_t basic = -1;
        if (!CheckHighlightIsBasicSymbol(true, basic))
            return false;
        range = TQvRange::Create(basic, 1);
    } else {
        return false;
    }
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    // One symbol has no distance between its first and last position, so its length would be 0 and
    // the line invisible; 20 is offered instead. This covers extend mode as well, where length is
    // not measured. With more symbols the measured span is offered, for example 60 for positions
    // 100 and 160.
    info.ALength = range.Length == 1 ? 20.0f : length;
    if (!TVyx4FormAddGeneralLineSymbol::Execute(info))
        return false;
    m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // The line is drawn about its anchor: half its length to the right starts it at the
    // first symbol; a little above the line.
    TrecVyx4ABCTextReplaceItem item;
    // The length used is the one that came back from the dialog. If the user leaves 60, the half
    // is 30, converted by Size_ToDigitCoefX into the units of the offset, so the line starts at
    // its anchor symbol instead of being centred on it.
    return ApplyAttachAdd(GeneralLineSymbol_CanAdd_BasicIndex(*m, range.StartIndex, info.AType, info.ALength,
                                                              info.AText, info.ATextPos, info.ARotateAngle,
                                                              Size_ToDigitCoefX(info.ALength / 2.0f), -1.5f, item),
                          false, item);
}

// Checks for a note before asking for the kind of glissando. The command it then calls checks
// again, since it can also be started without this dialog.
bool TFormVyx4Main_Commands::Operation_AddGuZhengSymbol_Highlight_WithDialog()
{
    if (!CheckHighlightIsNote(true))
        return false;
    uint8_t choice = 0;
    TVyx5FormAddGuZhengHuaZhiSymbol::InitInfo(choice);
    if (!TVyx5FormAddGuZhengHuaZhiSymbol::Execute(choice))
        return false;
    // BanQianHua is the one value tested for; a different choice leads to the on-beat command, so
    // a third option in the form would need its own branch here.
    return choice == TVyx5FormAddGuZhengHuaZhiSymbol::BanQianHua ? Operation_AddGuZhengSymbol_BanQianHua_Highlight()
                                                                 : Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
}

bool TFormVyx4Main_Commands::Operation_AddGuZhengSymbol_BanQianHua_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsNote(true))
        return false;
    // The value comes from the same helper as the on-beat form, with the flag that picks the glyph
    // and the offset to the left. The highlighted index is read after the note check, which makes
    // it usable for the planner.
    TrecVyx4SectionItem_Attachments value = CommandsAttach_GuZhengValue(true);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachExtend(*m, setAdd, m->Highlight_GetBasicIndex(), -1, value, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_AddGuZhengSymbol_ZhengBanHua_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsNote(true))
        return false;
    // The flag is false, which places the wave straight over the note. Apart from it the two
    // commands are alike and should be changed together.
    TrecVyx4SectionItem_Attachments value = CommandsAttach_GuZhengValue(false);
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachExtend(*m, setAdd, m->Highlight_GetBasicIndex(), -1, value, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_AddHorzWaveline_Highlight()
{
    // Narrows the general command it calls, which asks for a basic symbol and would not insist on
    // a note.
    if (!CheckHighlightIsNote(true))
        return false;
    return Operation_AddAttachOften_Highlight(agitoWaveHorz, false);
}

bool TFormVyx4Main_Commands::Operation_AddKeyChange_CaretOrHighlight_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    // The text hangs on a note even when the caret or highlight is at another symbol, so the
    // search runs forward from there. If no note follows, the command ends before the dialog
    // opens.
    const int32_t note = m->Basic_FindNextNote(basic);
    if (note < 0)
        return false;
    TrecVyx4FormInfo_AddKeyChange info;
    info.SetToDefault();
    if (!TVyx4FormAddKeyChange::Execute(info))
        return false;
    // Where a transposition puts its key changes: above the line, clear of the notes.
    const TGPPointF offset = KeyChangeText_OffsetCoef();
    // The font is named because the offset comes after it in the parameter list. Passing the
    // address of a local is fine, since the offset is copied into the value during the call.
    return AddAttachText_FromCode(note, info.ToABCText(), fuAttachText1, &offset);
}

bool TFormVyx4Main_Commands::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse()
{
    // The first test keeps the hint from appearing when there is no score. A false answer from the
    // hint means that the user declined, and no arcs are planned.
    if (!Form.GetSimpleBuffer() || !OperationHint_Show(ofhtAddArcToFitLyric, QString()))
        return false;
    // The hint ran modally: the model may have been rebuilt meanwhile.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    int32_t count = 0;
    // The planner also reports a number of arcs, which is not shown to the user from here.
    if (!m || !CanAddArcsToFitLyrics(*m, items, count))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_InsertBarline_WithDialog()
{
    TrecVyx4FormInfo_EditBarline info;
    info.SetToDefault();
    // The caret test stands first so that short-circuiting keeps the dialog closed when nothing
    // can be inserted. Swapping the two would let the user fill in a form for an add that is then
    // refused.
    if (!CaretFreeForAdd() || !TVyx4FormEditBarline::Execute(info))
        return false;
    return Operation_EditSymbol_Barline(setAdd, -1, 0, info.Value, false);
}

bool TFormVyx4Main_Commands::Operation_InsertAccompMarker_WithDialog()
{
    TrecVyx4FormInfo_EditAccompMarker info;
    info.SetToDefault();
    // The same order as for barlines: a free caret first, the dialog second, and the insertion
    // with the edited value last.
    if (!CaretFreeForAdd() || !TVyx4FormEditAccompMarker::Execute(info))
        return false;
    return Operation_EditSymbol_AccompMarker(setAdd, -1, info.Value, false);
}

bool TFormVyx4Main_Commands::Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease,
                                                                                     bool bCoase)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, basic))
        return false;
    // The size comes from the shared table of steps and is taken as an increase; the direction is
    // applied afterwards by the sign. Exactly one axis moves: with step s, bVert and bDecrease
    // give (0, -s), which is upward because a negative Y lies above the line.
    float step = GetAWCoefDeltaForAction(bCoase ? nicaAWCoef_Increase_Large : nicaAWCoef_Increase_Small, 0.0f);
    if (bDecrease)
        step = -step;
    const TGPPointF delta = bVert ? TGPPointF(0.0f, step) : TGPPointF(step, 0.0f);
    TVyx4ABCTextReplaceItems items;
    if (!AttachmentsOfSingleBasicSymbol_CanMove(*m, basic, delta, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, basic))
        return false;
    TVyx4ABCTextReplaceItems items;
    // One symbol may carry several attachments, so the plan is a list of edits that go into the
    // text together. If the planner refuses, none of them is applied.
    if (!AttachmentsOfSingleBasicSymbol_CanRemove(*m, basic, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

// Works in layout mode, while the other highlight commands here ask for extend mode or leave the
// mode to a check. With bOnlyCalc the plan is made and thrown away, and the answer tells whether
// the branch could be aligned.
bool TFormVyx4Main_Commands::Operation_AlignBranch_Highlight(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    if (!CanAlignBranch_Highlight(*m, items, highlight))
        return false;
    if (!bOnlyCalc)
        ApplyPlan_Highlight(items, highlight, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_SetAttachArcTuplet_Highlight(int32_t NewValue)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    // The number is handed on unchecked, so the range that is accepted is decided by the planner.
    // The highlight it returns is set with the edit because the changed arc has to be found again.
    if (!CanChangeAttachArc_TupletNumber_Highlight(*m, NewValue, item, highlight))
        return false;
    ApplyPlan_Highlight({item}, highlight, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    // No mode is tested here: the planner works from the highlight and refuses when that does not
    // fit. PageUp and PageDown arrive here through CommandsAttach_StepByKind.
    if (!m || !CanEditAttachExtend_ChangeFirstChar_Highlight(*m, bPrevChar, item))
        return false;
    if (!bOnlyCalc)
        ApplyPlan_Keep({item}, false);
    return true;
}

// Names the planner for bar numbers and leaves mode check and application to
// ChangeHighlightedAttach; the five commands after it do the same with theirs. The planner reads
// the highlight itself, so no index is passed.
bool TFormVyx4Main_Commands::Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_BarNumber_Highlight, bDecrease);
}

bool TFormVyx4Main_Commands::Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_ChordName_Highlight, bDecrease);
}

bool TFormVyx4Main_Commands::Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_PureNote_Highlight, bDecrease);
}

bool TFormVyx4Main_Commands::Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_Chord_SingleNote_Highlight, bDecrease);
}

bool TFormVyx4Main_Commands::Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_NoteWithCircle_Highlight, bDecrease);
}

// Steps one character of the text, in contrast to the commands above, whose planners treat the
// text as a number, note or chord. Reached for texts that none of the earlier tests has claimed.
bool TFormVyx4Main_Commands::Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease)
{
    return ChangeHighlightedAttach(&CanChangeAttachText_NormalText_ChangeFirstChar_Highlight, bDecrease);
}

// The edit type and the mode together pick the planner. Adding needs a selection in standard mode;
// changing and removing act on the highlight in extend mode, or on a measure range in standard
// mode. Other combinations return false without a plan.
bool TFormVyx4Main_Commands::Operation_EditFangZi(TVyx4SymbolEditType AEditType, int32_t AFangZiForDblClick,
                                                  const QString &NewText_ABC, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    if (AEditType == setAdd) {
        TrecVyx4Selection selection;
        // The mode is tested before the planner is called, so adding in another mode returns false
        // with nothing planned. After the add the selection given by the planner is set.
        return Form.EditMode() == emStandard &&
               Apply(CanAddFangZi_Selection(*m, setAdd, NewText_ABC, items, selection), bOnlyCalc, aaSelection, items,
                     selection, TrecVyx4Highlight(), true);
    }
    if (AEditType != setChange && AEditType != setRemove)
        return false;
    if (Form.EditMode() == emExtend) {
        TrecVyx4Highlight highlight;
        return Apply(CanChangeOrRemoveFangZi_Highlight(*m, AEditType, NewText_ABC, items, highlight), bOnlyCalc,
                     aaHighlight, items, TrecVyx4Selection(), highlight, false);
    }
    // In standard mode there is no highlight to name the sign, so AFangZiForDblClick identifies it
    // and the range is left at its default. The caret and selection are kept, because the change
    // happens elsewhere than at the selection.
    if (Form.EditMode() == emStandard)
        return Apply(
            CanEditFangZi_MeasureRange(*m, AEditType, TQvRange(), AFangZiForDblClick, NewText_ABC, items, false),
            bOnlyCalc, aaKeep, items, TrecVyx4Selection(), TrecVyx4Highlight(), true);
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVyx4Pitch &APitch)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    if (!m || !CanChangeNote_AddOrRemoveChordPitch_Caret(*m, APitch, item))
        return false;
    // The edit has to be applied before the preview plays, otherwise the sound would be that of
    // the note without the change. The grace version below does not play one.
    ApplyPlan_Keep({item}, false);
    PreviewNote_PlayAtCaret();
    return true;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave,
                                                                        int32_t AAccidental)
{
    TrecVyx4Pitch pitch;
    // Digit, octave and accidental may not form a pitch; in that case the note is left alone. The
    // other overload does the actual work, so both ways in behave alike.
    if (!pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental))
        return false;
    return Operation_ChangeNote_AddOrRemoveChordPitch(pitch);
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVyx4Pitch &APitch)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    // Standard mode is required here, since the planner works on the note at the caret. One
    // command both adds and removes, and the planner decides which from the pitches already there.
    if (!m || Form.EditMode() != emStandard || !CanChangeNote_AddOrRemoveGracePitch_Caret(*m, APitch, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave,
                                                                        int32_t AAccidental)
{
    TrecVyx4Pitch pitch;
    if (!pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental))
        return false;
    return Operation_ChangeNote_AddOrRemoveGracePitch(pitch);
}

// The resulting selection comes from the planner, since the notes it covered have changed their
// role and the old range may no longer fit.
bool TFormVyx4Main_Commands::Operation_ConvertSelectionToLeftGrace()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckSelectionNotEmpty(true))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    if (!CanConvertRangeToGrace_Selection(*m, items, selection))
        return false;
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToRightGrace()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Asks for the mode and leaves an unsuitable selection to the planner, whereas the left grace
    // command tests the selection itself first.
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    if (!CanConvertSelectionToRightGrace(*m, items, selection))
        return false;
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToChord()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || m->Selection_IsEmpty())
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    // A chord is made from at least two symbols. The limit also keeps the range to be deleted,
    // which begins at the second symbol, from being empty.
    if (range.Length < 2 || !m->Basic_CheckIndex(range))
        return false;
    // The first note takes every pitch of the selection; the notes after it go.
    TVyx4Pitches pitches;
    // The end index is inclusive, so the last selected symbol is read too.
    for (int32_t i = range.StartIndex; i <= range.GetEndIndex(); ++i) {
        const auto *note = Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(i));
        // One symbol that is not a note, such as a barline, ends the whole command. Nothing has
        // been changed at this point, so there is nothing to undo.
        if (!m->Basic_IsNote(i) || !note)
            return false;
        // A pitch is taken once, in the order of its first appearance. Notes with pitches 1, 3 and
        // then 3, 5 give 1, 3, 5.
        for (const TrecVyx4Pitch &pitch : note->GetPitches())
            if (std::find(pitches.begin(), pitches.end(), pitch) == pitches.end())
                pitches.push_back(pitch);
    }
    // The limit counts distinct pitches, after the repeats are gone: ten pitches with three
    // repeats leave seven and pass, nine different ones are refused with a message.
    if (pitches.size() > 8) {
        ShowOperationFailedHint(QStringLiteral("一个和弦最多只能有8个音，选区内的音太多了."));
        return false;
    }
    TrecVyx4ABCTextReplaceItem chord;
    TVyx4ABCTextReplaceItems items;
    // Both plans are made on the same unchanged model, so their indexes agree. For a selection
    // from 4 to 6 the chord goes to 4, and 5 to 6 are deleted. If either plan fails, neither is
    // applied.
    if (!CanChangeNote_Pitches(*m, range.StartIndex, pitches, chord) ||
        !CanDeleteBasicSymbol_Range(*m, TQvRange::Create2(range.StartIndex + 1, range.GetEndIndex()), items))
        return false;
    // The chord goes to the front so that the list runs in the order of the score: first the note
    // that stays, then the ones that go.
    items.insert(items.begin(), chord);
    TrecVyx4Selection selection;
    // The old range reaches over notes that no longer exist, so the selection is emptied at the
    // chord, whose index is unchanged by deletions behind it.
    selection.InitializeToEmpty(range.StartIndex, true);
    ApplyPlan_Selection(items, selection, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToAttachBranch()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !OperationHint_Show(ofhtAddLyricVerse_SelectionToAttachBranch, QString()))
        return false;
    // The hint before this is modal, so the model is fetched and the selection measured after it.
    // Taking the range earlier could leave it describing an older state of the score.
    m = Form.GetSimpleBuffer();
    TQvRange range;
    float length = 0.0f;
    if (!m || !SelectionSpanOnOneLine(range, length))
        return false;
    // The selected symbols stay, hidden, so that their measures keep their beats; the
    // branch carrying them is drawn where they stood.
    TrecVyx4ABCTextReplaceItem branch;
    TVyx4ABCTextReplaceItems items;
    // Hiding and branching have to succeed together. Hidden notes without the branch would vanish
    // from view, and a branch without hiding would show the music twice.
    if (!CanConvertSelection_ToAttachBranch_Range(*m, range, branch, true, 0, 0.0f) ||
        !CanChangeHideLevel_Range(*m, range, shlAll, items))
        return false;
    // The branch joins the hiding edits in one list, so the text is changed in a single
    // application.
    items.push_back(branch);
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsAttachSymbol(false))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    // A highlighted attachment need not be a branch; the check above accepts attachments in
    // general, and the planner refuses the ones it cannot convert.
    if (!CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(*m, items, highlight))
        return false;
    ApplyPlan_Highlight(items, highlight, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ChangeToToDrum_CaretOrSelection()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    // Starts out invalid so that a caret with no usable symbol after it falls through to the
    // common test below and is refused there.
    TQvRange range = TQvRange::Invalid();
    if (!m->Selection_IsEmpty()) {
        m->Selection_GetBasicRange(range);
    } else {
        const int32_t pos = m->GetCaretEditPos();
        // Without a selection the range runs from the caret to the last symbol of its line, with
        // the line's return left out. A caret behind that symbol gives no range.
        const int32_t last = m->Line_GetLastBasicIndexExcludeReturn(m->GetLineIndexFromBasicIndex(pos));
        if (m->Basic_CheckIndex(pos) && last >= pos)
            range = TQvRange::Create2(pos, last);
    }
    if (range.IsInvalidOrEmpty() || !m->Basic_CheckIndex(range))
        return false;
    // The dialog's preview reads the notes from one on a full beat, so that the drum
    // characters stand in their beats as they will in the score.
    TrecVyx4FormInfo_ChangeNoteToDrum info;
    info.SetToDefault();
    // Besides the index it returns, this search fills in the offset, beat position and meter that
    // the preview needs. A start behind the end of the range leaves nothing to convert, so the
    // next test ends the command.
    const int32_t from = m->FindFullBeatNote_ForAttachBranchPreview(
        range.StartIndex, info.NoteOffset_FullBeat, info.InitBeatPos_8thCount_FullBeat, info.InitMeter_FullBeat);
    if (from < 0 || from > range.GetEndIndex())
        return false;
    m->GetABCTextFromBasicIndexRange(TQvRange::Create2(from, range.GetEndIndex()), false, false, info.ABCText_Voice);
    if (!TVyx4FormChangeNoteToDrum::Execute(info) || info.Value.isEmpty())
        return false;
    m = Form.GetSimpleBuffer();
    TVyx4ABCTextReplaceItems items;
    // The preview may begin at another symbol than the conversion. With from at 8 and an offset of
    // 2, the dialog shows the text from 8, but conversion starts at 10.
    const int32_t first = from + info.NoteOffset_FullBeat;
    // The range was computed before the modal dialog, so it is checked again against the current
    // model before the planner uses it.
    if (!m || !m->Basic_CheckIndex(range) || first > range.GetEndIndex() ||
        !CanConvertNoteToDrum_Range(*m, TQvRange::Create2(first, range.GetEndIndex()), info.Value, items))
        return false;
    ApplyPlan_Keep(items, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog()
{
    // The check asks for a basic symbol in general, and it is left to CanChangeNoteToDrum to
    // refuse one that cannot become a drum note.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    // The same character dialog as for adding an extend attachment, but in its internal setup,
    // because the chosen character replaces the note instead of hanging on it.
    info.SetToDefaultForInternalUsage();
    info.InitPageIndex = 0;
    if (!TFormVyx4GetABCTextOfAttachExtend::Execute(info) || info.GetUnicode() == 0)
        return false;
    m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    if (!m || !CanChangeNoteToDrum(*m, basic, info.GetUnicode(), true, item))
        return false;
    ApplyPlan_Keep({item}, false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_CheckAllAttachments_TooFar()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    int32_t count = 0;
    TVyx4ABCTextReplaceItems items;
    const QString note = QStringLiteral("\r\n注意：目前主要检测的是换气、滑音、后倚音.");
    // The three tests share one outcome: a failed check, a count of zero and an empty plan each
    // report that nothing was found and return false. False here can therefore mean a score with
    // nothing to correct.
    if (!CheckAllAttachments_TooFar(*m, count, items) || count <= 0 || items.empty()) {
        ShowOperationFailedHint(QStringLiteral("没有发现偏离太远的Attachments符号.") + note);
        return false;
    }
    ApplyPlan_Keep(items, false);
    // The hint window named for failures also carries this success message, shown after the
    // corrections are in the text. The count comes from the check.
    ShowOperationFailedHint(QStringLiteral("发现并修正了%1个偏离太远的Attachments符号.").arg(count) + note);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddFangZi_WithDialog(bool bOnlyCalc)
{
    TrecVyx4FormInfo_EditFangZi info;
    info.SetToDefault();
    QString text;
    info.GetABCText(text);
    // Tries the add with default text before the form opens. The result is the whole answer for a
    // dry run, and for a real run it keeps the form from opening where the add would fail.
    const bool bCan = Operation_EditFangZi(setAdd, -1, text, true);
    if (bOnlyCalc || !bCan)
        return bCan;
    if (!TVyx4FormEditFangZi::Execute(info))
        return false;
    // The text is built a second time because the form has changed info; the earlier text still
    // describes the defaults used for the trial.
    info.GetABCText(text);
    return Operation_EditFangZi(setAdd, -1, text, false);
}

// Builds a text attachment from its code for the simple dialog, the single character and the key
// change. A null AOffsetCoef leaves the default place, and a given one is copied, so it need not
// outlive the call.
bool TFormVyx4Main_Commands::AddAttachText_FromCode(int32_t ABasicIndex, const QString &AABCText,
                                                    TVyx4FontUsage AFontUsage, const TGPPointF *AOffsetCoef)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // The record of the simple text dialog is borrowed without showing the dialog, because it
    // knows how to turn the code into an attachment text. Text from the dialog and from other
    // commands is thus read in the same way.
    TrecVyx4FormInfo_GetABCTextOfAttachText code;
    code.SetToDefaultForExternalUsage();
    code.ABCText = AABCText;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForText();
    if (AOffsetCoef)
        value.Header.OffsetCoef = *AOffsetCoef;
    value.Text = code.ToRecVyx4SymbolAttachText();
    // Set after the whole Text has been assigned, since that assignment would overwrite the font
    // with the one from the conversion. The offset lies in the header and is not touched by it.
    value.Text.FontUsage = AFontUsage;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyAttachAdd(CanEditAttachText(*m, setAdd, ABasicIndex, -1, value, item), false, item);
}

// Reports the selected range and the distance between its ends, and is the gate for the commands
// that draw along a selection. ARange may already be written when the result is false, so callers
// should use it after true alone.
bool TFormVyx4Main_Commands::SelectionSpanOnOneLine(TQvRange &ARange, float &ALength) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    ALength = 0.0f;
    if (!m || Form.EditMode() != emStandard || m->Selection_IsEmpty())
        return false;
    m->Selection_GetBasicRange(ARange);
    if (ARange.IsInvalidOrEmpty() || !m->Basic_CheckIndex(ARange))
        return false;
    // Comparing the lines of the first and last symbol is enough because the range is continuous:
    // whatever lies between them is on the same line too.
    const int32_t last = ARange.GetEndIndex();
    if (m->GetLineIndexFromBasicIndex(ARange.StartIndex) != m->GetLineIndexFromBasicIndex(last))
        return false;
    const TVyx4Symbol *from = m->Basic_GetSymbol(ARange.StartIndex);
    const TVyx4Symbol *to = m->Basic_GetSymbol(last);
    // The distance runs from position to position and leaves out the width of the last symbol, so
    // a single symbol gives 0. A last symbol placed to the left of the first is cut to 0 rather
    // than giving a negative length. The result is still true in these cases.
    if (from && to)
        ALength = std::max(0.0f, to->Pos().X - from->Pos().X);
    return true;
}
