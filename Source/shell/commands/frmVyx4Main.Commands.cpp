/*
 * Turns editing commands into plans, lists of text replacements, and applies them to the score
 * text. A command checks the edit mode and the caret or highlight, lets a planner fill the
 * replacements from the current buffer, and hands them on to be applied. Applying replaces the
 * text, sets the selection or highlight, redraws, and takes an undo snapshot when the text
 * changed. Planning must come before applying, since positions in a plan refer to the old text;
 * whatever needs the new text fetches the buffer again. Edits with an only-calculate flag stop
 * after planning, so the same call can tell whether an edit is possible. Note entry, inserts at
 * the caret and the speed entry share one counter of typed notes.
 */
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "playback/MyUtils.Melody.h"
#include "tools/playback/frmCalcKeyAndTempo.h"
#include "tools/playback/frmSpeedEntryByPlay.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "dialogs/frmOperationHint.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"

namespace {

// Passed with aaHighlight when the edited symbol was the highlighted one, so that nothing is
// highlighted once the edit is applied.
TrecVyx4Highlight Commands_NoHighlight()
{
    TrecVyx4Highlight h;
    h.Clear();
    return h;
}

} // namespace

// ---------------------------------------------------------------------------------
// Applying a plan

void TFormVyx4Main_Commands::ApplyPlan(const TVyx4ABCTextReplaceItems &AItems, TAfterApply AAfter,
                                       const TrecVyx4Selection &ANewSelection, const TrecVyx4Highlight &ANewHighlight,
                                       bool bScrollToCaretVisible, bool bAddUndoItem)
{
    // A plan may come out with no effect (every item skipped, or each range rewritten
    // with the text it holds): the document is then neither modified nor worth an undo
    // step, though what it shows is still set and drawn. A refused plan changes nothing:
    // its selection and highlight belong to a text that was not made.
    const bool bTextChanged = ReplaceText_Changed(AItems);
    // Leaves before the redraw and the undo step as well, so the view stays as it was before the
    // command.
    if (Form.Document().LastPlanRefused())
        return;
    // Only the record that AAfter names is read; the other may be an empty filler. It is set
    // before the redraw, so the drawing and the undo snapshot both see it.
    switch (AAfter) {
    case aaSelection:
        Form.SetSelection(ANewSelection);
        break;
    case aaHighlight:
        Form.SetHighlight(ANewHighlight);
        break;
    case aaKeep:
        break;
    }
    Form.Redraw(bScrollToCaretVisible);
    // After the compile: the snapshot holds the new text and the status the new model
    // carries, so that undo and redo land on exactly this state.
    if (bAddUndoItem && bTextChanged)
        Form.UndoRedo_AddItem();
}

// Finds out whether a plan had an effect by comparing the whole text before and after, not by
// looking at the items. The result decides whether an undo step is added.
bool TFormVyx4Main_Commands::ReplaceText_Changed(const TVyx4ABCTextReplaceItems &AItems)
{
    // Read before the replacement, which may set the flag even when the text comes out the same.
    const bool bWasModified = Form.Document().Modified();
    const QString before = Form.Document().GetLinesText();
    Form.Document().ReplaceText(AItems);
    if (Form.Document().GetLinesText() != before)
        return true;
    // Same text as before: the flag goes back to its earlier value. A document that already had
    // unsaved changes stays modified, and an unmodified one does not become so.
    Form.Document().SetModified(bWasModified);
    return false;
}

// The empty highlight only fills the parameter; with aaSelection it is not read, and the highlight
// is not set by the plan.
void TFormVyx4Main_Commands::ApplyPlan_Selection(const TVyx4ABCTextReplaceItems &AItems,
                                                 const TrecVyx4Selection &ANewSelection, bool bScrollToCaretVisible)
{
    ApplyPlan(AItems, aaSelection, ANewSelection, TrecVyx4Highlight(), bScrollToCaretVisible);
}

void TFormVyx4Main_Commands::ApplyPlan_Highlight(const TVyx4ABCTextReplaceItems &AItems,
                                                 const TrecVyx4Highlight &ANewHighlight, bool bScrollToCaretVisible)
{
    ApplyPlan(AItems, aaHighlight, TrecVyx4Selection(), ANewHighlight, bScrollToCaretVisible);
}

// For edits that leave the caret and highlight where the user had them, such as a change made
// through a double click.
void TFormVyx4Main_Commands::ApplyPlan_Keep(const TVyx4ABCTextReplaceItems &AItems, bool bScrollToCaretVisible)
{
    ApplyPlan(AItems, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), bScrollToCaretVisible);
}

// Works on the buffer as it stands before the edit, so it must be called before the plan is
// applied. Callers pass it as an argument next to the planner's result, which keeps that order.
// Without a buffer the selection is returned as constructed.
TrecVyx4Selection TFormVyx4Main_Commands::NewSelectionAfterInsert() const
{
    TrecVyx4Selection s;
    if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer())
        m->Selection_GetNewSelectionAfterInsertSymbol(s);
    return s;
}

// The silent test for adding a symbol through an edit record: standard mode, no selected range and
// no highlight. Without a buffer the answer is false.
bool TFormVyx4Main_Commands::CaretFreeForAdd() const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && Form.EditMode() == emStandard && m->Selection_IsEmpty() && m->Highlight_IsEmpty();
}

// ---------------------------------------------------------------------------------
// Checks

void TFormVyx4Main_Commands::ShowOperationFailedHint(const QString &AMessage)
{
    TQvMyUtilsWindows::MyMessageBox_OK(AMessage, QString());
}

void TFormVyx4Main_Commands::ShowOperationFailedHint(const QStringList &ALines)
{
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString(), ALines);
}

void TFormVyx4Main_Commands::ShowStandardModeRequired()
{
    ShowOperationFailedHint(QStringLiteral("此操作要求必须在标准模式下进行."));
}

namespace {

// Built on the first call and then shared by the two checks that need a highlighted basic symbol,
// so both show the same wording.
const QStringList &Commands_MsgSelectBasicFirst()
{
    static const QStringList lines{QStringLiteral("请首先选中要操作的对象(通常是音符)."), QString(),
                                   QStringLiteral("扩展模式下，点击某个音符，就变成了蓝底白字，就是选中了这个音符，俗称高亮.")};
    return lines;
}

} // namespace

// Unlike CaretFreeForAdd, this does not look at the highlight, and it can explain the refusal to
// the user. With bShowMessage false it is a plain test.
bool TFormVyx4Main_Commands::CheckCaretWithoutSelection(bool bShowMessage) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && Form.EditMode() == emStandard && m->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowOperationFailedHint(QStringList{
            QStringLiteral("此操作的操作对象是(标准模式下)光标左侧的音符(或者小节线等)，或者光标所在的小节、行、段落，等等."),
            QStringLiteral("所以，不能有选区存在, 也就是必须有光标在闪烁.")});
    return false;
}

bool TFormVyx4Main_Commands::CheckSelectionNotEmpty(bool bShowMessage) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && Form.EditMode() == emStandard && !m->Selection_IsEmpty())
        return true;
    if (bShowMessage)
        ShowOperationFailedHint(QStringLiteral(
            "此操作是针对选区进行的，所以必须先有选区(就是先用鼠标抹黑要操作的对象，通常是若干音符)."));
    return false;
}

// Accepts the symbol at the caret in standard mode or the highlighted basic symbol in extend mode.
// When it returns true ABasicIndex is zero or more; on each failing path it is negative.
bool TFormVyx4Main_Commands::CheckCaretOrHighlightIsBasicSymbol(bool bShowMessage, int32_t &ABasicIndex) const
{
    ABasicIndex = -1;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    switch (Form.EditMode()) {
    case emStandard:
        if (m && m->Selection_IsEmpty()) {
            // An empty selection is not enough: there may be no symbol for the caret to refer to,
            // and then the negative index leads on to the message.
            ABasicIndex = Form.GetCurrentBasicIndex();
            if (ABasicIndex >= 0)
                return true;
        }
        if (bShowMessage)
            ShowOperationFailedHint(QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在."));
        return false;
    case emExtend:
        if (m && m->Highlight_IsBasic()) {
            ABasicIndex = Form.GetCurrentBasicIndex();
            if (ABasicIndex >= 0)
                return true;
        }
        if (bShowMessage)
            ShowOperationFailedHint(Commands_MsgSelectBasicFirst());
        return false;
    // Other modes, such as layout, fail without a message even when one was asked for.
    default:
        return false;
    }
}

bool TFormVyx4Main_Commands::CheckHighlightIsAttachSymbol(bool bShowMessage) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && Form.EditMode() == emExtend && m->Highlight_IsAttach())
        return true;
    if (bShowMessage)
        ShowOperationFailedHint(QStringList{
            QStringLiteral("此操作要求先选中高亮要操作的对象。选中的方法是在扩展模式下点击要操作的附属符号(比如弧线、房子、文字、指法符号等)，使之变成蓝底白字，俗称高亮."),
            QString(),
            QStringLiteral("将某个附属符号高亮之后，就可以对它进行各种操作了，比如：鼠标拖动、按键移动、调整大小、复制粘贴等等.")});
    return false;
}

// Extend mode only, unlike CheckCaretOrHighlightIsBasicSymbol. The index is written before the
// mode and the kind of highlight are tested, so callers may use it only when the result is true.
bool TFormVyx4Main_Commands::CheckHighlightIsBasicSymbol(bool bShowMessage, int32_t &ABasicIndex) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    ABasicIndex = m ? m->Highlight_GetBasicIndex() : -1;
    if (m && Form.EditMode() == emExtend && m->Highlight_IsBasic())
        return true;
    if (bShowMessage)
        ShowOperationFailedHint(Commands_MsgSelectBasicFirst());
    return false;
}

// Common end of the note, chord and lyric checks. The message speaks of what to highlight, so it
// is shown only in extend mode; in other modes the check fails silently even with bShowMessage
// set.
bool TFormVyx4Main_Commands::CheckInExtendMode(bool bHighlightFits, bool bShowMessage, const QString &AMessage) const
{
    const bool bExtend = Form.EditMode() == emExtend;
    if (bExtend && bHighlightFits)
        return true;
    if (bShowMessage && bExtend)
        ShowOperationFailedHint(AMessage);
    return false;
}

bool TFormVyx4Main_Commands::CheckHighlightIsNote(bool bShowMessage) const
{
    // Without a buffer the highlight counts as not fitting, so in extend mode the user gets the
    // same message as for a wrong highlight.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return CheckInExtendMode(m && m->Highlight_IsNote(), bShowMessage,
                             QStringLiteral("此操作要求必须先点击高亮要操作的音符."));
}

bool TFormVyx4Main_Commands::CheckHighlightIsChord(bool bShowMessage) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The order matters: the chord test runs only once the highlight is known to be a note, so its
    // index is one of a note.
    return CheckInExtendMode(m && m->Highlight_IsNote() && m->Basic_IsChord(m->Highlight_GetBasicIndex()),
                             bShowMessage,
                             QStringLiteral("此操作要求必须先点击高亮要操作的音符，并且此音符必须是个和弦."));
}

bool TFormVyx4Main_Commands::CheckHighlightIsLyric(bool bShowMessage) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return CheckInExtendMode(m && m->Highlight_IsLyric(), bShowMessage,
                             QStringLiteral("此操作要求必须先点击高亮要操作的歌词."));
}

// ---------------------------------------------------------------------------------
// Typing a note

bool TFormVyx4Main_Commands::Operation_InsertSymbol_SingleNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental,
                                                               int32_t ADuration)
{
    if (Form.EditMode() != emStandard)
        return false;
    // ADuration is cast to the enum further down, so it must lie in 0 to Vyx4DurationCount - 1;
    // anything else is refused before the cast.
    if (ADuration < 0 || ADuration >= Vyx4DurationCount)
        return false;
    TrecVyx4Pitch pitch;
    // A digit outside 0 to 7 stands for a rest: -1 or 8 gives one, and octave and accidental are
    // then ignored. Digits 0 to 7 go through the pitch set-up, which may refuse the combination.
    if (ADigit < 0 || ADigit > 7)
        pitch.Initialize_ToRest();
    else if (!pitch.Initialize_ToNormalPitch(ADigit, AOctave, AAccidental))
        return false;
    return Operation_InsertSymbol_SingleNote(pitch, TVyx4Duration(ADuration));
}

// Plans and applies the note, sounds it, updates the typed note count, then plans a line break as
// a second step. The result tells whether the note was inserted; whether a break followed does not
// change it.
bool TFormVyx4Main_Commands::Operation_InsertSymbol_SingleNote(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration)
{
    // Describes the text before the note. After the plan is applied it is no longer used; the
    // preview and the line break each fetch the buffer again.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emStandard || !m)
        return false;
    TrecVyx4MusicPureNote note;
    note.Initialize(APitch, ADuration);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Set by the planner when a barline came in along with the note. The typed count then restarts
    // at 1, not 0, because this note already belongs to the new group: from a count of 3, a plain
    // note gives 4, a note with a barline gives 1.
    bool bBarlineInsertted = false;
    const bool bInserted = CanInsertSymbol_PureNote_Caret(*m, note, items, bBarlineInsertted, selection);
    if (bInserted) {
        // Applied before the preview, which looks up the note at the caret in the rebuilt buffer
        // and would otherwise sound the symbol that stood there earlier.
        ApplyPlan_Selection(items, selection, true);
        UsageInfo_IncNoteCount();
        PreviewNote_PlayAtCaret();
    }
    // Counted on every attempt, also a refused one: the count follows the keys typed.
    TypedNoteCount() = bInserted && bBarlineInsertted ? 1 : TypedNoteCount() + 1;
    if (!bInserted)
        return false;

    // The line break is planned on the model the note's compile made; a compile that left
    // no model has nothing to break.
    if (const TVyx4SimpleBuffer *rebuilt = Form.GetSimpleBuffer()) {
        // The break needs its own list and selection: those of the note were worked out for the
        // text before it was inserted.
        TVyx4ABCTextReplaceItems breakItems;
        TrecVyx4Selection breakSelection;
        if (CanInsertReturnIfOverWidth(*rebuilt, breakItems, breakSelection))
            ApplyPlan_Selection(breakItems, breakSelection, true);
    }
    return true;
}

// Sounds one note of the score as feedback. It does nothing when there is no melody player or
// buffer, when the option is off, or when the index names no note or belongs to no part.
void TFormVyx4Main_Commands::PreviewNote_Play(int32_t ABasicIndex, bool bEnsureDuration)
{
    TVyx4Melody *melody = Melody().get();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!melody || !m || !ApplicationOptions().General.bSoundAfterInsertSingleNote)
        return;
    const auto *note = Symbol_As<TVyx4SymbolNote>(m->Basic_GetSymbol(ABasicIndex));
    const int32_t part = m->GetPartIndexFromBasicIndex(ABasicIndex);
    if (!note || part < 0)
        return;
    const std::vector<uint8_t> &notes = note->CalcInfo.MidiNotes;
    // A rest, or a note without pitches that is no drum, silences what still sounds instead of
    // leaving the previous note ringing. A drum note passes even with an empty pitch list, since
    // the drum branch does not need one.
    if (note->IsRest() || (notes.empty() && !note->IsDrum())) {
        PreviewNote_AllOff(false);
        return;
    }
    // Handled before the part's channel and voice are looked up, as neither applies to a drum.
    if (note->IsDrum()) {
        melody->tmpMidiDrumOn(100);
        return;
    }
    // The part's own channel, as in playback: part 9 and later keep off the drums'.
    melody->tmpMidiNotesOn(notes, TVyx4Melody::GetMidiChannelFromPartIndex(part), bEnsureDuration, 0, 100,
                           PlayOptions().InitVoice.GetPartVoice(part));
}

void TFormVyx4Main_Commands::PreviewNote_PlayAtCaret()
{
    // After an insert the edit position is that of the symbol left of the caret, which is the note
    // just typed.
    if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer())
        PreviewNote_Play(m->GetCaretEditPos(), true);
}

// Follows the same option as the preview: with the sound switched off no stop is sent either.
void TFormVyx4Main_Commands::PreviewNote_AllOff(bool bEnsureDuration)
{
    if (TVyx4Melody *melody = Melody().get(); melody && ApplicationOptions().General.bSoundAfterInsertSingleNote)
        melody->tmpMidiAllNotesOff(bEnsureDuration);
}

// ---------------------------------------------------------------------------------
// Inserts at the caret

template <typename TPlanner>
bool TFormVyx4Main_Commands::InsertAtCaret_ResetTypedNotes(TPlanner APlanner)
{
    // APlanner gets the buffer, an empty item list and a selection to fill, and returns whether
    // the insert is possible. In a wrong mode or without a buffer it is not called, and the typed
    // note count stays as it is.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (Form.EditMode() != emStandard || !m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // What the planner left in the items and the selection is used only when it returns true.
    const bool bOk = APlanner(*m, items, selection);
    if (bOk)
        ApplyPlan_Selection(items, selection, true);
    // A new group of typed notes starts after any of these, granted or not.
    TypedNoteCount() = 0;
    return bOk;
}

bool TFormVyx4Main_Commands::Operation_InsertSymbol_Barline(TVyx4BarlineStyle AStyle)
{
    return InsertAtCaret_ResetTypedNotes(
        [AStyle](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertSymbol_Barline_Caret(M, AStyle, I, S);
        });
}

// Whether a barline is inserted or the one at hand changes its style is decided by the planner;
// here both cases are applied the same way.
bool TFormVyx4Main_Commands::Operation_InsertOrToggleBarline_Style()
{
    return InsertAtCaret_ResetTypedNotes(
        [this](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            const bool ok = CanInsertOrToggleBarline_Style_Caret(M, I, S);
            // Done inside the planner step, so a sounding preview stops before the text is
            // replaced, and only when the plan was granted.
            if (ok)
                PreviewNote_AllOff(false);
            return ok;
        });
}

bool TFormVyx4Main_Commands::Operation_InsertSymbol_AccompMarker(bool bEnd)
{
    return InsertAtCaret_ResetTypedNotes(
        [bEnd](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertSymbol_AccompMarker_Caret(M, bEnd, I, S);
        });
}

bool TFormVyx4Main_Commands::Operation_InsertSymbol_Meter(const TrecVyx4Meter &AMeter)
{
    // Capturing AMeter by reference is enough because the lambda runs before this method returns
    // and is not kept.
    return InsertAtCaret_ResetTypedNotes(
        [&AMeter](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertSymbol_Meter_Caret(M, AMeter, I, S);
        });
}

// Stands apart from the other caret inserts: it also works in layout mode, may ask the user first,
// and leaves the typed note count alone.
bool TFormVyx4Main_Commands::Operation_InsertSymbol_Return()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Planned before the question, so the user is not asked about a break that cannot be made.
    // Nothing has been applied yet, so declining simply drops the plan.
    if (!CanInsertSymbol_Return_Caret(*m, items, selection))
        return false;
    // A Return after a note in mid-line cuts a measure in two: the user confirms that.
    if (!m->CaretPos_IsLineStart() && !m->CaretPos_IsLineEnd()) {
        // A barline or a text left of the caret makes a natural place to break, so no question is
        // asked there. The dialog stands last in the condition and opens only when the other tests
        // call for it.
        const int32_t left = m->GetCaretEditPos();
        if (!m->Basic_IsBarline(left) && !m->Basic_IsText(left) &&
            !OperationHint_Show(ofhtInsertReturnAfterNote, QString()))
            return false;
    }
    ApplyPlan_Selection(items, selection, true);
    return true;
}

// ---------------------------------------------------------------------------------
// Edits of one basic symbol by record

bool TFormVyx4Main_Commands::Finish(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter,
                                    const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Selection &ANewSelection,
                                    const TrecVyx4Highlight &ANewHighlight)
{
    // Only a symbol inserted at the caret scrolls the view to the caret.
    return Apply(bPlanned, bOnlyCalc, AAfter, AItems, ANewSelection, ANewHighlight, AAfter == aaSelection);
}

// Turns the planner's answer into the command's result. A failed plan gives false; with bOnlyCalc
// a good plan gives true and the document is untouched; otherwise the plan is applied and the
// result is whether the document accepted it. An accepted plan that changes nothing still gives
// true.
bool TFormVyx4Main_Commands::Apply(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter,
                                   const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Selection &ANewSelection,
                                   const TrecVyx4Highlight &ANewHighlight, bool bScrollToCaretVisible)
{
    if (!bPlanned)
        return false;
    if (bOnlyCalc)
        return true;
    ApplyPlan(AItems, AAfter, ANewSelection, ANewHighlight, bScrollToCaretVisible);
    return !Form.Document().LastPlanRefused();
}

// The target depends on the situation: the caret for adding, the highlighted barline in extend
// mode, or the barline given by a double click in standard mode, which can only be changed. Any
// other combination is refused.
bool TFormVyx4Main_Commands::Operation_EditSymbol_Barline(TVyx4SymbolEditType AEditType, int32_t ABarlineForDblClick,
                                                          TVyx4SymbolElementEditTypes_Barline SymbolElementEditType,
                                                          const TrecVyx4SymbolBarline &Value, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The planner runs only when the caret is free. It fills items inside the argument list;
    // Finish takes them by reference, so it sees the filled list whichever argument is evaluated
    // first.
    if (AEditType == setAdd)
        return CaretFreeForAdd() &&
               Finish(CanEditSymbol_Barline(*m, setAdd, m->GetCaretRightPos(), items, Value, SymbolElementEditType),
                      bOnlyCalc, aaSelection, items, NewSelectionAfterInsert());
    // Serves both change and removal. The highlight is cleared afterwards, so it cannot point at
    // an index that now means another symbol.
    if (Form.EditMode() == emExtend && m->Highlight_IsBarline())
        return Finish(
            CanEditSymbol_Barline(*m, AEditType, m->Highlight_GetBasicIndex(), items, Value, SymbolElementEditType),
            bOnlyCalc, aaHighlight, items, TrecVyx4Selection(), Commands_NoHighlight());
    if (Form.EditMode() == emStandard && AEditType == setChange)
        return Finish(CanEditSymbol_Barline(*m, setChange, ABarlineForDblClick, items, Value, SymbolElementEditType),
                      bOnlyCalc, aaKeep, items);
    return false;
}

bool TFormVyx4Main_Commands::Operation_EditSymbol_AccompMarker(TVyx4SymbolEditType AEditType,
                                                               int32_t AAccompMarkerForDblClick,
                                                               const TrecVyx4SymbolAccompMarker &Value, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    // A marker named by a double click takes precedence over the highlight and the caret. A
    // negative index means none was named, and the later branches are tried.
    if (Form.EditMode() == emStandard && AAccompMarkerForDblClick >= 0)
        return Finish(CanEditSymbol_AccompMarker(*m, AEditType, AAccompMarkerForDblClick, items, Value), bOnlyCalc,
                      aaKeep, items);
    if ((AEditType == setChange || AEditType == setRemove) && m->Highlight_IsAccompMarker())
        return Finish(CanEditSymbol_AccompMarker(*m, AEditType, m->Highlight_GetBasicIndex(), items, Value), bOnlyCalc,
                      aaHighlight, items, TrecVyx4Selection(), Commands_NoHighlight());
    if (AEditType == setAdd && m->Selection_IsEmpty() && m->Highlight_IsEmpty())
        return Finish(CanEditSymbol_AccompMarker(*m, setAdd, m->GetCaretRightPos(), items, Value), bOnlyCalc,
                      aaSelection, items, NewSelectionAfterInsert());
    return false;
}

bool TFormVyx4Main_Commands::Operation_EditSymbol_Meter(TVyx4SymbolEditType AEditType, int32_t AMeterForDblClick,
                                                        const TrecVyx4SymbolMeter &NewValue, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool bStandard = Form.EditMode() == emStandard;
    if (AEditType == setAdd)
        return bStandard && Finish(CanEditSymbol_Meter(*m, setAdd, m->GetCaretRightPos(), items, NewValue), bOnlyCalc,
                                   aaSelection, items, NewSelectionAfterInsert());
    // Outside standard mode the meter is found through the highlight. The planner also writes the
    // highlight to show afterwards, which is why a local record is passed both to it and to
    // Finish.
    if (!bStandard) {
        TrecVyx4Highlight highlight;
        return Finish(CanEditSymbol_Meter_Highlight(*m, AEditType, highlight, items, NewValue), bOnlyCalc, aaHighlight,
                      items, TrecVyx4Selection(), highlight);
    }
    // A meter named by a double click may be changed; removing it takes extend mode.
    return AEditType == setChange &&
           Finish(CanEditSymbol_Meter(*m, setChange, AMeterForDblClick, items, NewValue), bOnlyCalc, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_EditSymbol_Return(TVyx4SymbolEditType AEditType, int32_t AReturnForDblClick,
                                                         const TrecVyx4SymbolReturn &Value, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    if (AEditType == setAdd) {
        // The free caret is tested first, so the planner is asked only when a Return can go in at
        // the caret.
        if (!CaretFreeForAdd() || !CanEditSymbol_Return(*m, setAdd, m->GetCaretRightPos(), items, Value))
            return false;
        if (bOnlyCalc)
            return true;
        // The caret stands left of the symbol after the Return, at the start of the new
        // line, not right of the Return at the end of the old one.
        TrecVyx4Selection selection = NewSelectionAfterInsert();
        selection.CaretPos_Start.bRight = false;
        selection.CaretPos_End.bRight = false;
        // The snapshot comes after the compile, as for every command; the compile may
        // settle the caret, so the selection is set again before the snapshot.
        ApplyPlan(items, aaSelection, selection, TrecVyx4Highlight(), true, false);
        Form.SetSelection(selection);
        Form.SetCaret(true);
        Form.UndoRedo_AddItem();
        return true;
    }
    // Besides adding, a Return can only be changed here; a request to remove one gives false.
    if (AEditType != setChange)
        return false;
    // Stays -1 when the mode offers no Return to change; the last line then refuses without
    // calling the planner.
    int32_t index = -1;
    switch (Form.EditMode()) {
    case emStandard:
        // A Return that was really double-clicked wins. Otherwise the one ending the caret's
        // paragraph is meant, so its settings can be changed from anywhere in that paragraph.
        if (m->Basic_IsReturn(AReturnForDblClick))
            index = AReturnForDblClick;
        else if (m->Selection_IsEmpty())
            index = m->Paragraph_GetReturnBasicIndex(m->GetCaretEditPos());
        break;
    case emExtend:
        if (m->Highlight_IsReturn())
            index = m->Highlight_GetBasicIndex();
        break;
    case emLayout:
        // Layout mode has no double-click target here: the caret's paragraph decides, and only
        // with neither a selection nor a highlight present.
        if (m->Selection_IsEmpty() && m->Highlight_IsEmpty())
            index = m->Paragraph_GetReturnBasicIndex(m->GetCaretEditPos());
        break;
    default:
        break;
    }
    return index >= 0 && Finish(CanEditSymbol_Return(*m, setChange, index, items, Value), bOnlyCalc, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_EditSymbol_Text(TVyx4SymbolEditType AEditType, int32_t ATextForDblClick,
                                                       const QString &NewText_ABC, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // Both are copied before the text changes and set again afterwards. Adding and removing let
    // the planner overwrite the selection; a change leaves it, so the user's own selection
    // returns.
    const TrecVyx4Highlight highlight = Form.GetHighlight();
    TrecVyx4Selection selection = Form.GetSelection();
    TVyx4ABCTextReplaceItems items;
    switch (AEditType) {
    case setAdd:
        if (!CanInsertSymbol_Text_Caret(*m, NewText_ABC, items, selection))
            return false;
        break;
    case setChange: {
        int32_t index = -1;
        // The double-click index is taken as given; a negative one, like a missing text highlight
        // in extend mode, is refused below.
        if (Form.EditMode() == emStandard)
            index = ATextForDblClick;
        else if (Form.EditMode() == emExtend && m->Highlight_IsText())
            index = m->Highlight_GetBasicIndex();
        TrecVyx4SymbolText rec;
        rec.Initialize(NewText_ABC);
        if (index < 0 || !CanEditSymbol_Text(*m, setChange, index, items, rec))
            return false;
        break;
    }
    case setRemove:
        if (!PlanText_Remove(items, selection))
            return false;
        break;
    default:
        return false;
    }
    if (bOnlyCalc)
        return true;
    // Applied by hand because both highlight and selection have to be restored, while ApplyPlan
    // sets at most one of them. The rule for undo is the same: no step when the text came out
    // unchanged.
    const bool bTextChanged = ReplaceText_Changed(items);
    Form.SetHighlight(highlight);
    Form.SetSelection(selection);
    Form.Redraw(true);
    if (bTextChanged)
        Form.UndoRedo_AddItem();
    return true;
}

// ---------------------------------------------------------------------------------
// The speed entry

int32_t TFormVyx4Main_Commands::CountVoiceSymbols(const QString &AVoiceText, int32_t &ANoteCount)
{
    // Returns the number of symbols read and sets ANoteCount to how many of them are notes. Text
    // with nothing readable gives 0 for both.
    ANoteCount = 0;
    int32_t count = 0;
    // Symbols may stand glued together in one token: read them one after another until
    // one does not read, as the voice section is read.
    const TArrayOfTQvRange tokens =
        ABC_SplitByWhitespace(AVoiceText, TQvRange::Create(0, int32_t(AVoiceText.size())), true);
    for (const TQvRange &token : tokens) {
        if (!token.IsValid() || token.Length <= 0)
            continue;
        // Index of the token's last character, itself part of the token, hence the <= in the loop.
        const int32_t last = token.GetEndIndex();
        int32_t pos = token.StartIndex;
        // What the readers learnt of the token's rest carries to its next symbol: a long
        // token is read in one pass, not searched again from every symbol.
        TVyx4ABCVoiceTokenScan scan;
        while (pos <= last) {
            int32_t end = -1;
            const TVyx4ABCVoiceRecordPtr rec =
                ABC_ParseVoiceSymbol(AVoiceText, TQvRange::Create2(pos, last), end, scan);
            // Gives up on this token only; the next one is still read. The test on end also
            // guarantees progress, since a symbol that ends before it starts would keep the loop
            // going forever.
            if (!rec || end < pos)
                break;
            ++count;
            if (rec->Header.aType == pitNote)
                ++ANoteCount;
            // The end is inclusive: in a token at 10 to 15, a first symbol ending at 12 sends the
            // next read to 13, and one ending at 15 finishes the token.
            pos = end + 1;
        }
    }
    return count;
}

// Inserts a whole run of symbols at the caret as one plan. The symbols are counted first, because
// attachments, lyrics and the caret all have to move by the right amount.
bool TFormVyx4Main_Commands::Operation_InsertABCText_SpeedEntry(const QString &AABCText, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CaretFreeForAdd())
        return false;
    // The recorder breaks its lines with CR LF; the score text's lines end with CR.
    QString text = AABCText;
    // The pair must be replaced before the single line feed. In the other order "A", CR, LF, "B"
    // would become "A", CR, CR, "B", which is two line ends instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    text = text.trimmed();
    int32_t notes = 0;
    // Also the test for usable input: text in which no symbol can be read is refused before
    // anything is planned.
    const int32_t count = CountVoiceSymbols(text, notes);
    if (count <= 0)
        return false;
    const int32_t index = m->GetCaretRightPos();
    // Where one symbol typed at the caret would go, with blanks around, so that the text
    // never glues onto a token beside it.
    TVyx4ABCTextReplaceItems placed;
    if (!_CanEditSymbol(*m, setAdd, index, placed, QStringLiteral(" ") + text + QStringLiteral(" ")) || placed.empty())
        return false;
    TVyx4ABCTextReplaceItems items;
    // Only the first item, the text itself, is taken. Anything else planned there would be for a
    // single symbol, so attachments and lyrics are planned below with the real counts.
    ABC_TextReplaceItems_Add(items, placed.front());
    TVyx4ABCTextReplaceItems shift;
    // Attachments are moved by symbols, lyrics by notes. For five symbols of which four are notes,
    // this call gets 5 and the verse call below gets 4.
    Attachments_CanInsertBasicSymbol(*m, index, count, shift);
    ABC_TextReplaceItems_AddItems(items, shift);
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(*m, index, notes, items);
    if (bOnlyCalc)
        return true;
    TrecVyx4Selection selection;
    m->Selection_Get(selection);
    // Starts from the caret before the insert and moves it on by the number of inserted symbols,
    // so typing continues after them.
    selection.AdjustCaretPos(count);
    ApplyPlan_Selection(items, selection, true);
    TypedNoteCount() = 0;
    return true;
}

bool TFormVyx4Main_Commands::SpeedEntry()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard || !m->Selection_IsEmpty())
        return false;
    // One record for the whole run: every use starts from what the last one left.
    static TrecVyx4Info_SpeedEntryByPlay info = [] {
        TrecVyx4Info_SpeedEntryByPlay i;
        i.SetToDefault();
        return i;
    }();
    // The recording dialog starts with the meter in force at the caret. Only its numerator and
    // denominator are handed over, through a newly created record.
    TrecVyx4Meter meter;
    m->GetMeterForCaretPos(meter);
    info.Meter = TrecVyx4Meter::Create(meter.FenZi, meter.FenMu);
    // The record outlives the call, so the text of the previous run must be emptied or it would
    // still be there when the dialog opens.
    info.ABCText.clear();
    // A cancelled dialog and an empty recording both end here, with the score unchanged.
    if (!TVyx4FormSpeedEntryByPlay::Execute(info) || info.ABCText.trimmed().isEmpty())
        return false;
    return Operation_InsertABCText_SpeedEntry(info.ABCText, false);
}

bool TFormVyx4Main_Commands::Operation_CalcKeyAndTempo()
{
    // A new record with default values for each use, unlike the speed entry. What the dialog
    // leaves in it is not written to the score; only the dialog's result is passed on.
    TrecVyx4FormInfo_CalcKeyAndTempo info;
    info.SetToDefault();
    return TVyx4FormCalcKeyAndTempo::Execute(info);
}
