// The main window's commands that change the score text: typing a note, inserting and
// changing the basic symbols (barline, accompaniment marker, meter, Return, text), and the
// checks other command families share before they plan.
//
// A command never edits the model: it asks one of the model's planners for a plan, applies
// the plan's replacements to the score text, tells the model what to select or highlight
// afterwards, compiles the text into a new model and records one undo snapshot of the
// result. With bOnlyCalc a command only asks the planner and changes nothing.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "textformat/Vyx4.Basic.Pitches.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"
#include "symbols/Vyx4.Symbol.AccompMarker.h"
#include "symbols/Vyx4.Symbol.Common.h"
#include "symbols/Vyx4.Symbol.Barline.Symbol.h"
#include "symbols/Vyx4.Symbol.Meter.h"
#include "symbols/Vyx4.Symbol.Return.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class TVyx4SimpleBuffer;
#include <memory>

class QDialog;

// The in-place key actions on an attachment (model/Vyx4.Buffer.SimpleBuffer.h).
enum TVyx4InlineChangeAction : uint8_t;
class TVyx4SimpleBuffer;

class TFormVyx4Main_Commands : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // What a plan leaves shown once the text is compiled again.
    enum TAfterApply : uint8_t {
        aaKeep,      // selection and highlight stay as they are
        aaSelection, // the plan's new selection
        aaHighlight, // the plan's new highlight
    };

    // Applies a plan that was granted: replaces the text, sets what the plan shows
    // afterwards, compiles and repaints, and records one undo snapshot of the new text
    // with the status the new model carries (unless bAddUndoItem is false, for inner
    // steps of a command that records its own).
    void ApplyPlan(const TVyx4ABCTextReplaceItems &AItems, TAfterApply AAfter, const TrecVyx4Selection &ANewSelection,
                   const TrecVyx4Highlight &ANewHighlight, bool bScrollToCaretVisible, bool bAddUndoItem = true);
    void ApplyPlan_Selection(const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Selection &ANewSelection,
                             bool bScrollToCaretVisible);
    void ApplyPlan_Highlight(const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Highlight &ANewHighlight,
                             bool bScrollToCaretVisible);
    void ApplyPlan_Keep(const TVyx4ABCTextReplaceItems &AItems, bool bScrollToCaretVisible);

    // --- checks shared by the command families. Each shows its message when asked and
    // it fails.
    bool CheckCaretWithoutSelection(bool bShowMessage) const;
    bool CheckSelectionNotEmpty(bool bShowMessage) const;
    // The basic symbol the command works on: left of the caret in standard mode, the
    // highlighted one in extend mode. Page and layout mode fail without a message.
    bool CheckCaretOrHighlightIsBasicSymbol(bool bShowMessage, int32_t &ABasicIndex) const;
    bool CheckHighlightIsAttachSymbol(bool bShowMessage) const;
    // ABasicIndex is the highlighted basic symbol's, also when the check fails.
    bool CheckHighlightIsBasicSymbol(bool bShowMessage, int32_t &ABasicIndex) const;
    // These three speak only in extend mode.
    bool CheckHighlightIsNote(bool bShowMessage) const;
    bool CheckHighlightIsChord(bool bShowMessage) const;
    bool CheckHighlightIsLyric(bool bShowMessage) const;

    // A plain modal message box.
    static void ShowOperationFailedHint(const QString &AMessage);
    static void ShowOperationFailedHint(const QStringList &ALines);
    // "This works in standard mode only", for the commands that say so.
    static void ShowStandardModeRequired();

    // --- typing a note. A digit outside 0..7 types a rest; the accidental code is -1
    // flat, 1 sharp, 2 natural, else none. Standard mode only.
    bool Operation_InsertSymbol_SingleNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental, int32_t ADuration);
    bool Operation_InsertSymbol_SingleNote(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration);

    // --- inserts at the caret (standard mode)
    bool Operation_InsertSymbol_Barline(TVyx4BarlineStyle AStyle);
    // A barline, or the next style of the barline left of the caret.
    bool Operation_InsertOrToggleBarline_Style();
    bool Operation_InsertSymbol_AccompMarker(bool bEnd);
    bool Operation_InsertSymbol_Meter(const TrecVyx4Meter &AMeter);
    // Standard or layout mode; asks first when the Return would cut a measure.
    bool Operation_InsertSymbol_Return();

    // --- edits of one basic symbol by record. The index argument is the symbol a double
    // click or a dialog names (-1 when none).
    bool Operation_EditSymbol_Barline(TVyx4SymbolEditType AEditType, int32_t ABarlineForDblClick,
                                      TVyx4SymbolElementEditTypes_Barline SymbolElementEditType,
                                      const TrecVyx4SymbolBarline &Value, bool bOnlyCalc);
    bool Operation_EditSymbol_AccompMarker(TVyx4SymbolEditType AEditType, int32_t AAccompMarkerForDblClick,
                                           const TrecVyx4SymbolAccompMarker &Value, bool bOnlyCalc);
    bool Operation_EditSymbol_Meter(TVyx4SymbolEditType AEditType, int32_t AMeterForDblClick,
                                    const TrecVyx4SymbolMeter &NewValue, bool bOnlyCalc);
    bool Operation_EditSymbol_Return(TVyx4SymbolEditType AEditType, int32_t AReturnForDblClick,
                                     const TrecVyx4SymbolReturn &Value, bool bOnlyCalc);
    // setAdd inserts any score text at the caret; setChange rewrites a text symbol;
    // setRemove deletes the text symbol beside the caret (standard mode).
    bool Operation_EditSymbol_Text(TVyx4SymbolEditType AEditType, int32_t ATextForDblClick,
                                   const QString &NewText_ABC, bool bOnlyCalc);

    // --- the speed entry. The score text of a melody played in (notes, bar lines, line
    // breaks, a meter in front) goes in at the caret as one edit with one undo step: the
    // text takes the place one symbol typed there would take, the attachments after the
    // caret move on by the symbols it holds, and the caret stands after them. Standard
    // mode with neither a selection nor a highlight; false for a text of no symbol.
    bool Operation_InsertABCText_SpeedEntry(const QString &AABCText, bool bOnlyCalc);
    // The menu command: the speed-entry window at the caret, with the caret's meter, and
    // the insertion of what it returns. The window's settings are kept for the next use.
    bool SpeedEntry();
    // The symbols a piece of voice text reads as, and how many of them are notes.
    static int32_t CountVoiceSymbols(const QString &AVoiceText, int32_t &ANoteCount);

    // The key and tempo finder, opened afresh (key 0, tempo 120); its answer.
    bool Operation_CalcKeyAndTempo();
    // --- the key and tempo finder's title-block edits: empty members until the
    // title-block commands join.
    bool Operation_EditTitleBlock_ChangeKey(int32_t AKey);
    bool Operation_EditTitleBlock_ChangeTempo(float ATempo);

    // --- sounding typed notes through the melody player, while the application option
    // asks for it. A note sounds on its part's channel with the part's voice; a rest
    // silences; a drum note sounds the drum.
    void PreviewNote_Play(int32_t ABasicIndex, bool bEnsureDuration);
    // The note at the caret, kept for the minimum time (after every typed note).
    void PreviewNote_PlayAtCaret();
    void PreviewNote_AllOff(bool bEnsureDuration);

    // The duration menu beside the caret or the selection, for the note there (Tab or
    // Caps Lock, and the DV-group key after one typed note); the typed-note count is 0 after.
    void CreateAndPopupMenuForSetDuration_FromCaretOrSelection();

    // --- commands the main menu reaches that are not built yet: each names itself as
    // not built and answers false (frmVyx4Main.Commands.Pending.cpp).
    // The title-block dialog on that item, -1 for the whole block.
    bool Operation_EditTitleBlock(int32_t AInitItem);
    // The text-font dialog on that page.
    bool Operation_EditTextFonts(int32_t AInitPageIndex);
    bool Operation_EditNoteFonts();
    bool Operation_EditOptions_HorzSpacing();
    bool Operation_EditOptions_VertSpacing();
    bool Operation_EditOptions_Arc();
    bool Operation_EditOptions_Chord();
    bool Operation_EditOptions_Accomp();
    bool Operation_EditOptions_DrumPitchChar();
    bool Operation_EditOptions_Lyric();
    bool Operation_EditOptions_FitFactor();
    bool Operation_EditOptions_SpecialMeter();
    // The attachments of the selection, changed in one batch.
    bool Operation_ProcessAttachmentsOfSelectionMode();
    // Everything but the document's settings cleared, after a warning.
    bool Operation_Cleanup_ForMakeTemplate();
    // The operation panel shown on its health checkup, refreshed (built).
    bool Operation_HealthCheckup();

    // --- deletions: the Delete and Backspace keys by edit mode, arcs, whole lines and the
    // Return that ends the caret's line. True when the deletion was applied.
    bool Operation_Delete_StandardMode(bool bForBackspace);
    bool Operation_Delete_ExtendMode();
    bool Operation_Delete_PageMode();
    // Only a Return next to the caret; anything else is explained in a message.
    bool Operation_Delete_LayoutMode(bool bForBackspace);
    bool Operation_DeleteArc_All();
    bool Operation_DeleteArc_Caret();
    bool Operation_DeleteLines_Selection();
    bool Operation_DeleteReturnOfCaretLine();

    // --- changes of existing notes (standard mode keys, note buttons, notes menu)
    bool Operation_ChangeNote_Octave(bool bDecrease);
    bool Operation_ChangeNote_ToggleAccidental_CaretOrSelection();
    bool Operation_ChangeNote_SetAccidental_CaretOrSelection(TVyx4Accidental NewValue, bool bOnlyCalc);
    bool Operation_ChangeNote_ToggleArticulation();
    bool Operation_ChangeNote_Pitch_Selection(const TrecVyx4Pitch &NewPitch);
    bool Operation_ChangeNote_SetDuration_Caret(TVyx4Duration NewDuration);
    bool Operation_ChangeNote_SetDuration_CaretOrSelection(TVyx4Duration NewDuration);
    bool Operation_ChangeNote_ToggleDuration_Caret(bool bPrev, bool bDetail);
    bool Operation_ChangeNote_ToggleRightDot_CaretOrSelection();
    bool Operation_ChangeNote_ToggleRightline_CaretOrSelection();
    bool Operation_Transpose_CaretOrSelection_WithoutDialog(int32_t Offset, bool bSemitone);
    bool Operation_SetUnderline_CaretOrSelection(int32_t Count);
    bool Operation_ChangeNote_ToggleUnderline_Caret(bool bOnlyCalc);
    bool Operation_ToggleUnderline_Selection(bool bOnlyCalc);
    bool Operation_ToggleUnderline_CaretOrSelection(bool bOnlyCalc);
    bool Operation_ToggleUnderlineConnect_Caret();
    bool Operation_SetUnderlineConnectType(TVyx4UnderlineConnectType NewValue, bool bOnlyCalc);
    // The DV-group key: regroups the notes just typed, or pops up the duration or the
    // rhythm-pattern menu when the application option asks for menus.
    bool Operation_ToggleDVGroup_Caret();
    bool Operation_ToggleDVGroup_Selection();
    bool Operation_ToggleDVGroup_CaretOrSelction();
    // The grace notes and the chord of the note left of the caret, through the pitch
    // selection dialog.
    bool Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
    bool Operation_SetPitchesOfRightGrace_Caret_WithDialog();
    bool Operation_SetPitchesOfChord_Caret_WithDialog();
    // The selection's edits through their parameter dialogs.
    bool Operation_SetUnderlineGroup_Selection_WithDialog();
    bool Operation_Transpose_Selection_WithDialog_Semitone();
    bool Operation_RewriteAccidental_Selection_WithDialog();
    bool Operation_ZoomDuration_Selection_WithDialog();
    // A multi-measure rest over the caret's measure or the selection.
    bool Operation_AddLongRest_CaretOrSelection();
    // --- arcs, tuplets, articulations and volta brackets (Commands.Arcs.cpp). Each plan
    // applied takes one undo step; a refusal is silent unless said.
    bool Operation_AddOrExtendArc_From_Caret_Forward();
    bool Operation_AddOrExtendArc_From_Caret_Backward();
    bool Operation_AddOrExtendArc_From_Highlight_Forward();
    bool Operation_AddOrExtendArc_From_Highlight_Backward();
    bool Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc);
    bool Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc);
    bool Operation_AddOrRemoveTupletArc();
    bool Operation_AddTupletArc_Selection_WithDialog();
    bool Operation_SetArcTuplet_Highlight(int32_t ATupletNumber);
    bool Operation_AdjustArcVertOffsetCoef_Highlight(float Delta);
    bool Operation_AddOrRemoveArticulation(TVyx4Articulation NewValue, bool bOnlyCalc);
    bool Operation_AddOrRemoveFangZi(bool bOnlyCalc);
    bool Operation_AdjustFangZiExtraYOffset_Highlight(float Delta);
    // The volta bracket over the selected measures by its dialog: an empty member until
    // the attachment commands join.
    bool Operation_AddFangZi_WithDialog(bool bOnlyCalc);

    // --- resize of attachments with a length (Commands.Layout.cpp): extend mode.
    bool Operation_ResizeLineSymbol_Highlight(TVyx4InlineChangeAction Action);
    // The mouse-up of an edge drag: the dragged attach symbol takes the drag's resize.
    bool Operation_Drag_ResizingLineSymbol();

    // --- paragraph options and justification (Commands.Layout.cpp)
    bool AllParagraphIsJustifyHorz(bool bSelectionOnly) const;
    bool Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem,
                                               bool bSelectionOnly);
    bool Operation_ToggleParagraphJustifyHorz_All();
    bool Operation_ToggleParagraphJustifyHorz_Selection();
    bool Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc);
    bool Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc);
    bool Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc);
    bool Operation_RemoveParagraphIndent();
    bool Operation_RemoveParagraphIndentForEmptyLine();
    bool Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce();
    bool Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn);
    bool Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify);

    // --- spacing and line layout (Commands.Layout.cpp)
    bool Operation_LockAWCoef_Selected(bool bOnlyCalc);
    bool Operation_LockAWCoef_SelectedLines(bool bOnlyCalc);
    bool Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc);
    bool Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_Selection(bool bOnlyCalc);
    bool Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc);
    bool Operation_UnlockAWCoefAndRemoveIndent_SelectedLines();
    bool Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection();
    bool Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc);
    bool Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustRightDotSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, float NewValue, bool bKeepWidth,
                                             bool bOnlyCalc);
    bool Operation_AdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex,
                                              float NewValue, bool bKeepWidth, bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bool bKeepWidth, bool bBarlineMode, bool bDecrease,
                                                            bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc);
    bool Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease, bool bOnlyCalc);
    bool Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode);
    bool Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc);
    bool Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode);
    bool Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc);
    bool Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVyx4HorzSpacingFavorites Favorite);
    bool Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TVyx4VertSpacingFavorites Favorite);
    bool Operation_ZoomFontSize_Note(bool bNarrow);
    bool Operation_ZoomFontSize_Note_LockPos(bool bNarrow);
    bool Operation_ZoomFontSize_Lyric(bool bNarrow);
    bool Operation_ZoomFontSize_TitleBlock(bool bNarrow);
    // The apply steps of those dialogs, one plan and one undo step each: on the selection,
    // or on the whole document without one (standard mode).
    bool Operation_SetUnderlineGroup_Selection(const std::vector<int32_t> &AUnderlineGroup);
    bool Operation_ZoomDuration_Selection(bool bHalve);
    bool Operation_RewriteAccidental_Selection(const TrecVyx4RewriteAccidentAttr &AAttr);
    bool Operation_Transpose_Selection_Semitone(int32_t AOffset);
    // The note left of the caret: its chord pitches, its front grace notes, a back grace.
    bool Operation_SetPitchesOfChord_Caret(const TVyx4Pitches &ANewPitches);
    bool Operation_SetPitchesOfLeftGrace_Caret(const TVyx4Pitches &ANewPitches);
    bool Operation_SetPitchesOfRightGrace_Caret(const TVyx4Pitches &ANewPitches);

    // --- commands the key, mouse and message handlers reach by name. True when a share
    // knows AName, the command's answer then in AResult. Key and Shift are the key that
    // named it (0 and the mouse's modifiers for the mouse). Each share answers for the
    // commands it builds: Commands.Named.cpp for the families already landed,
    // .Attachments.cpp (attachments, title block, page symbols), .System.cpp (system,
    // in-place branch editing, page layout, clean-up), .Lyrics.cpp (lyrics, edits through
    // dialogs).
    bool RunNamed(const char *AName, uint16_t Key, TShiftState Shift, bool &AResult);
    bool RunNamed_Landed(std::string_view AName, uint16_t Key, TShiftState Shift, bool &AResult);
    bool RunNamed_Attachments(std::string_view AName, uint16_t Key, TShiftState Shift, bool &AResult);
    bool RunNamed_System(std::string_view AName, uint16_t Key, TShiftState Shift, bool &AResult);
    bool RunNamed_Lyrics(std::string_view AName, uint16_t Key, TShiftState Shift, bool &AResult);

    // --- the tool bars' commands not built yet (frmVyx4Main.Commands.Pending.cpp).
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVyx4Pitch &APitch);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVyx4Pitch &APitch);
    bool Operation_ToggleHideLevel_Selection();
    bool Operation_AddAttachOften_Highlight(int32_t AType, bool bOnlyCalc);
    bool Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc);
    bool Operation_MoveLyrics(bool bLeft);
    bool Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    bool EditHighlight_LyricVerse();
    bool EditHighlight_Lyric();
    bool Operation_ReformatLyricsVerseFromPos_Highlight();
    bool Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
    bool Operation_ScatterBarlines_KeepWidth_SelectedLines();
    bool Operation_MakeIntoSingleLine_Selection();
    bool Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bSecondVariant);
    bool Operation_QuickAdjustVertSpacing(bool bNarrow);
    bool AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth);
    bool Operation_AlignBranch_Highlight(bool bOnlyCalc);
    bool Operation_AddMemo_WithDialog();
    bool Operation_AddTitleBlockAsPageSymbol();
    bool Operation_Play();

private:
    // A check only extend mode can pass, with AMessage shown in extend mode only.
    bool CheckInExtendMode(bool bHighlightFits, bool bShowMessage, const QString &AMessage) const;
    // The caret's insert: plan with a new selection, apply with a scroll to the caret,
    // and leave the typed-note count at 0 whatever the planner said.
    template <typename TPlanner>
    bool InsertAtCaret_ResetTypedNotes(TPlanner APlanner);
    // The selection after a symbol inserted right of the caret, read from the model
    // before it is replaced.
    TrecVyx4Selection NewSelectionAfterInsert() const;
    // Standard mode, no selection and no highlight: where a setAdd by record goes.
    bool CaretFreeForAdd() const;
    // The rest of an edit by record once planned: false for a refused plan, the verdict
    // alone in test mode, else the plan applied (a new selection scrolls to the caret).
    bool Finish(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter, const TVyx4ABCTextReplaceItems &AItems,
                const TrecVyx4Selection &ANewSelection = TrecVyx4Selection(),
                const TrecVyx4Highlight &ANewHighlight = TrecVyx4Highlight());
    // As Finish, with the scroll to the caret chosen by the command.
    bool Apply(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter, const TVyx4ABCTextReplaceItems &AItems,
               const TrecVyx4Selection &ANewSelection, const TrecVyx4Highlight &ANewHighlight,
               bool bScrollToCaretVisible);
    // A plan of one item that keeps selection and highlight.
    bool ApplyOne(bool bPlanned, bool bOnlyCalc, const TrecVyx4ABCTextReplaceItem &AItem);
    // Replaces the text by the plan; true when the text came out different. A plan with no
    // effect leaves the document's modified flag as it was.
    bool ReplaceText_Changed(const TVyx4ABCTextReplaceItems &AItems);
    // The removal of a text symbol by record: the text left of the caret, else right of it.
    bool PlanText_Remove(TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &ANewSelection) const;
    // The dot and duration-line toggles: the first note's duration cycled, set on all.
    bool ToggleDuration_CaretOrSelection(void (*ACycle)(TVyx4Duration &));
    // A plan on the selection's range, or on the whole document without a selection.
    bool ApplyToSelectionOrAll(
        const std::function<bool(const TVyx4SimpleBuffer &, const TQvRange &, TVyx4ABCTextReplaceItems &)> &APlan);
    // The DV-group key's rhythm-pattern menu; answers whether it was shown.
    bool PopupDVGroupMenu();
    // The duration menu shown last (made anew each time).
    QPointer<QWidget> FDurationMenu;

    // --- steps of the arc and layout commands
    bool AddOrRemoveArc(bool bForward, bool bWithTuplet, bool bOnlyCalc);
    // The tuplet dialog over the selection's basic range and the tuplet written after OK.
    bool AddTupletArc_RunDialog(const TQvRange &ARange);
    // "{(N}" at the very start of the first note's token and ")" at the very end of the
    // last one's, every note of the range with AUnderlineCount underlines: one item.
    static bool PlanTupletWithUnderlines(const TVyx4SimpleBuffer &M, const TQvRange &ARange, int32_t ATupletNumber,
                                         int32_t AUnderlineCount, TVyx4ABCTextReplaceItems &AItems);
    // The indent asked in a number dialog (digit widths); false when cancelled.
    bool AskParagraphIndent(float &AValue);
    // Finish, with the failure's message shown before anything else (also in test mode).
    bool FinishLayout(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter, const TVyx4ABCTextReplaceItems &AItems,
                      const TrecVyx4Selection &ASelection, const QStringList &AFailure);
};

// The small dialog that asks a paragraph indent in digit widths (its spin box is named
// "sedIndent"), filled with AValue.
std::unique_ptr<QDialog> Commands_CreateParagraphIndentDialog(float AValue);
