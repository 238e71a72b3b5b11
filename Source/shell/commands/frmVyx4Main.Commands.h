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
#include "core/Vyx4.Basic.Common.Positions.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Basic.Pitches.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.SectionPage.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Caret.h"

#include <QPoint>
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

// What the attachment and page-symbol commands take (notation/).
enum TVyx4LineSymbolContinueStyle : uint8_t;
enum TVyx4AttachFangZiType : uint8_t;
enum TVyx4AttachmentsGroupItemType_Often : uint8_t;
enum TVyx4TextAlignType : uint8_t;
struct TrecVyx4FormInfo_EditAttachments;
struct TrecVyx4SectionItem_Attachments;
struct TrecVyx4ABCParseInfo_OptionItem;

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
    // --- the key and tempo finder's title-block edits (Commands.Title.cpp): the first key
    // mark and the initial tempo mark rewritten; refused, with a message, when the title
    // text would grow past what an item holds.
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

    // The title-block dialog on that item, -1 for the whole block (Commands.Title.cpp).
    bool Operation_EditTitleBlock(int32_t AInitItem);
    // The text-font dialog on that page, and the note-digit font dialog; OK writes what
    // changed into ".Fonts" or ".Options" (Commands.Title.cpp).
    bool Operation_EditTextFonts(int32_t AInitPageIndex);
    bool Operation_EditNoteFonts();
    // --- the document's option dialogs (Commands.Options.cpp): each opens on the options in
    // force and OK writes what changed as the kind's line of ".Options", one undo step.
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
    // The volta bracket over the selected measures by its dialog (Commands.Attachments.cpp).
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

    // --- what a key or a mouse action gives a command besides the command itself. The key
    // rows, pop-up items and mouse actions call their commands as typed members (a command
    // that does not exist does not compile); these turn the key or the drag into the
    // command's arguments.
    // Alt the left half, Alt+Shift the right half, Ctrl+Alt (and Shift alone, where a key
    // allows it) the whole shape.
    static TVyx4LineSymbolContinueStyle LineSymbolStyleOfShift(TShiftState Shift);
    // The page of the simple attach-text dialog by the letter that opens it (T, W, F, D).
    static int32_t AttachTextPageOfKey(uint16_t Key);
    // PageUp (bDecrease) or PageDown on a highlighted attachment: the step command of its kind.
    bool Operation_StepAttachments_Highlight(bool bDecrease);
    // An arrow key on a highlighted page symbol: moves only, small without a modifier and
    // large with Shift; any other modifier does nothing.
    bool Operation_InlineEditPageSymbol_Key(uint16_t Key, TShiftState Shift);
    // The drag that just ended, read from the mouse: a highlighted attachment moved or
    // duplicated onto the note under the pointer, a page symbol moved or duplicated, the
    // batch attachment tool over the area spanned.
    bool Drag_MovingAttachmentsSymbol_FromMouse(bool bDuplicate);
    bool Operation_Drag_PageSymbol_FromMouse(bool bDuplicate);
    bool Operation_ProcessAttachmentsOfSelectingArea_FromMouse();

    // --- edits through the symbols' dialogs (Commands.DialogEdits.cpp). The edit commands
    // take the edit type, the symbol a double click names (-1 for none: the highlighted
    // one), the new value and bOnlyCalc; they plan with the model and apply with one undo
    // step. Refusals are silent but for Operation_EditArc's message.
    bool Operation_EditAttachText(TVyx4SymbolEditType AEditType, int32_t AAttachTextForDblClick,
                                  const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachExtend(TVyx4SymbolEditType AEditType, int32_t AAttachExtendForDblClick,
                                    const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachBrace(TVyx4SymbolEditType AEditType, int32_t AAttachBraceForDblClick,
                                   const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachArc(TVyx4SymbolEditType AEditType, int32_t AAttachArcForDblClick,
                                 const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic(TVyx4SymbolEditType AEditType, int32_t AAttachDynamicForDblClick,
                                     const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachDynamic_Highlight(TVyx4SymbolEditType AEditType,
                                               const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachFangZi(TVyx4SymbolEditType AEditType, int32_t AAttachFangZiForDblClick,
                                    const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    bool Operation_EditAttachOften(TVyx4SymbolEditType AEditType, int32_t AAttachOftenForDblClick,
                                   const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc);
    // bWithinSymbolEdit: the dialog's edit-in-place button; never with bOnlyCalc.
    bool Operation_EditAttachBranch(TVyx4SymbolEditType AEditType, int32_t AAttachBranchForDblClick,
                                    const TrecVyx4SectionItem_Attachments &NewValue, bool bOnlyCalc,
                                    bool bWithinSymbolEdit);
    bool Operation_EditArc(TVyx4SymbolEditType AEditType, int32_t AArcForDblClick, const TrecVyx4ArcABCInfo &NewValue,
                           bool bOnlyCalc);
    bool Operation_EditArticulation(TVyx4SymbolEditType AEditType, int32_t AArticulationForDblClick,
                                    TVyx4Articulation NewValue, bool bOnlyCalc);
    bool Operation_EditMemo(TVyx4SymbolEditType AEditType, int32_t AMemoForDblClick,
                            const TrecVyx4SectionItem_Page &NewValue, bool bOnlyCalc);
    bool Operation_EditTitleBlockAsPageSymbol(TVyx4SymbolEditType AEditType, int32_t ATitleBlockForDblClick,
                                              const TrecVyx4SectionItem_Page &NewValue, bool bOnlyCalc);
    bool Operation_EditSymbol_Note(TVyx4SymbolEditType AEditType, int32_t ANoteForDblClick,
                                   const QString &NewValue_ABCText, bool bOnlyCalc);
    // Enter on the highlighted symbol: its dialog, then its edit command.
    bool EditHighlight_Arc();
    bool EditHighlight_Articulation();
    bool EditHighlight_AttachArc();
    bool EditHighlight_AttachBrace();
    bool EditHighlight_AttachBranch();
    bool EditHighlight_AttachDynamic();
    bool EditHighlight_AttachFangZi();
    bool EditHighlight_AttachExtend();
    bool EditHighlight_AttachOften();
    bool EditHighlight_AttachText();
    bool EditHighlight_Barline();
    bool EditHighlight_AccompMarker();
    bool EditHighlight_Return();
    bool EditHighlight_FangZi();
    bool EditHighlight_Lyric();
    bool EditHighlight_LyricVerse();
    bool EditHighlight_Note();
    bool EditHighlight_Text();
    bool EditHighlight_Memo();
    bool EditHighlight_TitleBlockAsPageSymbol();
    // Enter on a highlighted attach symbol or page symbol: the command of its kind.
    bool EditHighlight_AttachSymbol();
    bool EditHighlight_PageSymbol();
    // A double click on a symbol: the symbol's buffer index (basic, attach or page).
    bool Operation_DblClick_Arc(int32_t AArc);
    bool Operation_DblClick_Articulation(int32_t AArticulation);
    bool Operation_DblClick_AttachArc(int32_t AAttachArc);
    bool Operation_DblClick_AttachBrace(int32_t AAttachBrace);
    bool Operation_DblClick_AttachBranch(int32_t AAttachBranch);
    bool Operation_DblClick_AttachDynamic(int32_t AAttachDynamic);
    bool Operation_DblClick_AttachFangZi(int32_t AAttachFangZi);
    bool Operation_DblClick_AttachExtend(int32_t AAttachExtend);
    bool Operation_DblClick_AttachOften(int32_t AAttachOften);
    bool Operation_DblClick_AttachText(int32_t AAttachText);
    bool Operation_DblClick_Barline(int32_t ABarline);
    bool Operation_DblClick_Meter(int32_t AMeter);
    bool Operation_DblClick_AccompMarker(int32_t AAccompMarker);
    bool Operation_DblClick_Return(int32_t AReturn);
    bool Operation_DblClick_FangZi(int32_t AFangZi);
    bool Operation_DblClick_Lyric(int32_t ALyric);
    bool Operation_DblClick_Note(int32_t ANote);
    bool Operation_DblClick_Text(int32_t AText);
    bool Operation_DblClick_Memo(int32_t AMemo);
    bool Operation_DblClick_TitleBlockAsPageSymbol(int32_t ATitleBlock);

    // --- lyric verses and single lyrics (Commands.Lyrics.cpp)
    bool Operation_MergeAllLyricVerses();
    bool Operation_MergeLyric_Highlight();
    bool Operation_SelectLyricForEdit(TVyx4MoveDirection ADirection);
    bool Operation_AddLyricVerse(int32_t AFrom, const QString &AInitLyric);
    bool Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    bool Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType);
    bool Operation_Lyric_AddPrefix_Highlight();
    bool Operation_MergeLyric(int32_t ALyric);
    // The lyric and the rest of its verse one note on; -1 moves the highlighted lyric.
    bool Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft);
    bool Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom);
    bool Operation_ReformatLyricsVerseFromPos_Highlight();
    bool Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bOnlyCalc);
    // The verse dialog on the lyric's verse, the lyric selected in it.
    bool DoEditLyricVerse(int32_t ALyric);
    bool Operation_EditLyricVerse(TVyx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
                                  const TrecVyx4LyricVerseInfo &NewValue, bool bOnlyCalc);
    // setAdd is refused.
    bool Operation_EditLyric(TVyx4SymbolEditType AEditType, int32_t ALyricForDblClick,
                             const TrecVyx4SymbolPureLyricData &NewValue, bool bOnlyCalc);
    bool Operation_BreakHighlightLyricVerse(bool bOnlyCalc);
    // The end of a drag of the highlighted lyric onto the basic symbol NewPos.
    bool Operation_Drag_MovingLyric_Highlight(int32_t NewPos, TShiftState AShiftState);
    // --- the tool bars' drop-down menus and command buttons
    // The duration menu and the rhythm-pattern menu under a tool-bar button (at the caret
    // without one); the rhythm menu's answer is whether it was shown.
    void CreateAndPopupMenuForSetDuration_FromButton(QWidget *AButton);
    bool CreateAndPopupMenuForSetDVGroup_FromButton(QWidget *AButton);
    // The meter and text dialogs, whose OK inserts at the caret (Commands.Options.cpp).
    bool Operation_InsertMeter_WithDialog();
    bool Operation_InsertText_WithDialog();

    // --- attachments: adds, changes, moves and conversions (Commands.Attachments.cpp).
    // The operand is the symbol left of the caret in standard mode, the highlighted one in
    // extend mode. An add through a dialog keeps the caret in standard mode and highlights
    // the new attachment in extend mode; each applied plan is one undo step.
    bool Operation_AddAttachArc_CaretOrHighlight(TVyx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachArc_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachDynamic_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachFangZi_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachOften_CaretOrHighlight_WithDialog();
    // A special volta at the caret's barline: the next one with lscsRight, else the previous.
    bool Operation_AddAttachFangZi_Caret(TVyx4LineSymbolContinueStyle AContinueStyle);
    // Standard mode: the caret form without a selection, the selection form with one.
    bool Operation_AddAttachArc_CaretOrSelection(TVyx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachFangZi_CaretOrSelection(TVyx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachArc_Highlight(TVyx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc);
    bool Operation_AddAttachArc_Selection(TVyx4LineSymbolContinueStyle AContinueStyle, bool bOnlyCalc);
    bool Operation_AddAttachDynamic_Highlight(bool bJianRuo, bool bOnlyCalc);
    bool Operation_AddAttachDynamic_Selection(bool bJianRuo, bool bOnlyCalc);
    // After a half volta was added: the hint on its edge that follows the line.
    static void ShowHalfFangZiAdded(TVyx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachFangZi_Highlight(TVyx4AttachFangZiType AFangZiType, TVyx4LineSymbolContinueStyle AContinueStyle);
    bool Operation_AddAttachFangZi_Selection(TVyx4AttachFangZiType AFangZiType, TVyx4LineSymbolContinueStyle AContinueStyle,
                                             bool bOnlyCalc);
    bool Operation_AddAttachOften_Highlight(TVyx4AttachmentsGroupItemType_Often AType, bool bOnlyCalc);
    bool Operation_AddAttachOften_HuanQi_Caret(bool bAddToCaretRight);
    bool Operation_AddAttachBrace_HuaKuoHao_Highlight(bool bDirectionIsLeft);
    bool Operation_AddAttachBrace_CaretOrHighlight_WithDialog();
    bool Operaiton_AddSolidlineToBarline_FromBrace_Highlight();
    bool Operation_AddAttachBranch_Normal(bool bShowMessage);
    bool Operation_AddAttachBranch_WithinSymbolEdit();
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex);
    // The music-font symbol ACode added at the caret or the highlighted symbol, as the
    // extend-symbol dialog adds it (the floating tool window's symbol buttons).
    bool Operation_AddAttachExtend_CaretOrHighlight_Char(char16_t ACode);
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog();
    bool Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t InitPageIndex);
    // The character ACode added at the caret or the highlighted symbol as a special text in
    // the font of AFontUsage, as the special-text dialog adds it with that font (the floating
    // tool window's external-symbol buttons).
    bool Operation_AddAttachText_CaretOrHighlight_Char(TVyx4FontUsage AFontUsage, char16_t ACode);
    bool Operation_AddBarNumber_Caret();
    bool Operation_AddBarNumber_Selection_WithDialog();
    bool Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog();
    bool Operation_AddGuZhengSymbol_Highlight_WithDialog();
    bool Operation_AddGuZhengSymbol_BanQianHua_Highlight();
    bool Operation_AddGuZhengSymbol_ZhengBanHua_Highlight();
    bool Operation_AddHorzWaveline_Highlight();
    bool Operation_AddKeyChange_CaretOrHighlight_WithDialog();
    bool Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
    bool Operation_InsertBarline_WithDialog();
    bool Operation_InsertAccompMarker_WithDialog();
    bool Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight(bool bVert, bool bDecrease, bool bCoase);
    bool Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight();
    bool Operation_Drag_MovingAttachmentsSymbol_Highlight(const TGPPointF &ANewOffsetCoef);
    bool Operation_Drag_DuplicatingAttachmentsSymbol_Highlight(int32_t ANewBasicIndex, const TGPPointF &ANewOffsetCoef);
    bool Operation_AlignBranch_Highlight(bool bOnlyCalc);
    bool Operation_SetAttachArcTuplet_Highlight(int32_t NewValue);
    bool Operation_EditAttachExtend_ChangeFirstChar(bool bPrevChar, bool bOnlyCalc);
    bool Operation_ChangeAttachText_BarNumber_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_ChordName_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_PureNote_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_Chord_SingleNote_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_NoteWithCircle_Highlight(bool bDecrease);
    bool Operation_ChangeAttachText_NormalText_ChangeFirstChar(bool bDecrease);
    // The voice's own volta brackets: setAdd over the selection (standard mode), setChange
    // and setRemove on the highlighted one (extend mode) or the one of that index.
    bool Operation_EditFangZi(TVyx4SymbolEditType AEditType, int32_t AFangZiForDblClick, const QString &NewText_ABC,
                              bool bOnlyCalc);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVyx4Pitch &APitch);
    bool Operation_ChangeNote_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVyx4Pitch &APitch);
    bool Operation_ChangeNote_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool Operation_ConvertSelectionToLeftGrace();
    bool Operation_ConvertSelectionToRightGrace();
    bool Operation_ConvertSelectionToChord();
    bool Operation_ConvertSelectionToAttachBranch();
    bool Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight();
    bool Operation_ChangeToToDrum_CaretOrSelection();
    bool Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog();
    bool Operation_CheckAllAttachments_TooFar();

    // --- title block as a page symbol and page mode (Commands.Title.cpp)
    bool Operation_AddTitleBlockAsPageSymbol();
    bool Operation_AddMemo_WithDialog();
    // The highlighted page symbol to the layout left, the paper's centre or the layout right.
    bool Operation_ChangePageSymbolHorzPos_Highlight(TVyx4TextAlignType AAlignType);
    bool Operation_ToggleHighlight_PageMode(bool bOnlyCalc);
    // === System, in-place branch, page-layout and clean-up commands
    // (Commands.System.cpp, .WithinSymbol.cpp, .PageLayout.cpp)
    // --- in-place key actions on the highlighted attachment or page symbol: one plan, one
    // undo step; a refusal is silent.
    bool Operation_InlineEditAttachArc(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachDynamic(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachFangZi(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachOften(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachText(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachExtend(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachBrace(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditAttachBranch(TVyx4InlineChangeAction Action);
    bool Operation_InlineEditPageSymbol(TVyx4InlineChangeAction Action);
    // An arrow key on the highlighted attachment: the action its modifiers choose, sent to
    // the resize command or to the in-place change of the attachment's kind.
    bool Operation_InlineEditAttachments_Highlight(uint16_t Key, TShiftState Shift);
    // The in-place change AAction on the highlighted attachment, by its kind (the length
    // actions resize a line symbol); false for aticaNone.
    bool Operation_InlineEditAttachments_Highlight_Action(TVyx4InlineChangeAction AAction);
    // --- multi-part systems, braces and part names
    bool Operation_SetPartName_Highlight(const QString &NewPartName);
    bool Operation_TogglePartName_Highlight(bool bDecrease);
    bool Operation_System_UpdateBrace_Highlight();
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
        bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
        bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation);
    bool Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
        bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem, bool bNotRemove,
        bool bHide);
    bool Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage);
    bool Operation_System_ConvertSelectionToTwoBranches();
    bool Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine);
    bool Operation_System_AddRepeatDotsToBrace_Highlight();
    bool Operation_System_RemoveSolidLinesAndRepeatDots_Highlight();
    bool Operation_AddVertLineToBrace_Highlight();
    bool Operation_AddVertLine_Highlight();
    bool Operation_AddVertWaveline_Highlight();
    bool Operation_HideAndConvertToAttachBranch_Highlight();
    bool Operation_HideAndAddExtendSymbol_Highlight_WithDialog();
    bool Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    bool Operation_ToggleHideLevel_Highlight();
    bool Operation_ToggleHideLevel_Selection();
    bool Operation_MakeIntoSingleLine_Selection();
    bool Operation_MakeIntoPagraphToSingleLine_SelectedLines();
    // --- navigation, standard paste, text and document commands
    bool Operation_SelectAll();
    bool Operation_MoveHighlight_BasicSymbol(bool bToLeft);
    bool Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc);
    bool Operation_ClipBoard_StandardMode_Paste();
    bool Operation_ReformatABCText();
    bool Operation_LoadFileAndPlay(const QString &AFileName, float ASpeedRatio);

    // --- in-place editing of a branch. Each edit acts at the edit position of the branch
    // being edited and takes one undo step; a refusal is silent.
    // Switches in-place editing of the highlighted branch on (edit position at its start,
    // one snapshot so that undo inside the window has a state to land on) or off.
    void WithinSymbolEdit_SetEnabled(bool bEnable);
    // The in-place window beside the branch; closing it with OK ends the editing.
    void WithinSymbolEdit_ShowDialog();
    bool WithinSymbolEdit_InsertNote(int32_t ADigit, int32_t AOctave, int32_t AAccidental, TVyx4Duration ADuration);
    bool WithinSymbolEdit_InsertBarline();
    bool WithinSymbolEdit_InsertAccompMarker(bool bRight);
    bool WithinSymbolEdit_DeleteSymbol(bool bForBackspace);
    bool WithinSymbolEdit_SetDuration(TVyx4Duration NewDuration);
    bool WithinSymbolEdit_ToggleDuration(bool bPrev, bool bDetail);
    bool WithinSymbolEdit_ToggleRightDot();
    bool WithinSymbolEdit_ToggleRightline();
    bool WithinSymbolEdit_ToggleUnderline();
    bool WithinSymbolEdit_ChangeOctave(bool bDecrease);
    bool WithinSymbolEdit_ToggleAccidental();
    bool WithinSymbolEdit_AddOrRemoveChordPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool WithinSymbolEdit_AddOrRemoveGracePitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    bool WithinSymbolEdit_AddArc();
    bool WithinSymbolEdit_ExtendArc();
    bool WithinSymbolEdit_AddOrExtendArc();
    bool WithinSymbolEdit_AdjustSymbolSpacing(bool bDecrease, bool bSmall, bool bOnlyCalc);
    bool WithinSymbolEdit_ToggleAllBarlineHideLevel();
    bool WithinSymbolEdit_ToggleSubStyle();
    bool WithinSymbolEdit_UnlockAll();
    bool WithinSymbolEdit_ToggleAutoAlign();
    bool WithinSymbolEdit_AdjustLengthAndPos(float LengthDelta_mm, float PosDelta_mm);
    bool WithinSymbolEdit_MoveBranchUp(bool bSmall);
    bool WithinSymbolEdit_MoveBranchDown(bool bSmall);
    bool WithinSymbolEdit_MoveBranchLeft(bool bSmall);
    bool WithinSymbolEdit_MoveBranchRight(bool bSmall);
    bool WithinSymbolEdit_MoveToHome();
    bool WithinSymbolEdit_MoveToEnd();
    bool WithinSymbolEdit_MoveToPrev();
    bool WithinSymbolEdit_MoveToNext();
    // The duration menu for the notes at the edit position, at APos (global) or, without
    // one, beside the edit position.
    void WithinSymbolEdit_PopupMenuForSetDuration(const QPoint *APos);
    bool Operation_AttachBranch_ToggleAutoAlign();
    // The branch's popup menu (bWholeBranch) or the in-place keys.
    bool AttachBranch_Transpose(bool bWholeBranch, int32_t Offset, bool bSemitone, bool bEditPosIsRight, bool bOnlyCalc);
    bool AttachBranch_AdjustWidth(float LengthDelta_mm, float PosDelta_mm);

    // --- page and layout mode, option dialogs
    bool Operation_InsertPageBreak(bool NewValue_bJustifyVert, bool bOnlyCalc);
    bool Operation_InsertReturn_WithDialog();
    bool Operation_Drag_MovingPageSymbol_Highlight(const TrecVyx4PagePos &NewPagePos);
    bool Operation_Drag_DuplicatingPageSymbol_Highlight(const TrecVyx4PagePos &NewPagePos);
    bool Operation_ProcessAttachmentsOfSelectingAreaMode(const TrecVyx4RectAtPage &ASelectingArea);
    bool Operation_EditApplicationOptions(int32_t AInitTabIndex);
    bool AdjustRightlineSpacingForToolBarButton(int32_t ARightlineIndex, bool bKeepWidth);
    bool Operation_EditCurrParagraphAttribute(bool bOnlyCalc);
    bool Operation_EditHideLevel_Selection_WithDialog();
    bool Operation_ChangeHideLevel_Selection(TVyx4SymbolHideLevel AHideLevel);
    bool Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog();
    bool Operation_QuickAdjustHorzSpacing(bool bNarrow, bool bFine);
    bool Operation_QuickAdjustVertSpacing(bool bNarrow);

    // --- clean-up, play and ocarina fingering charts
    bool Operation_Cleanup_OutOfPage();
    bool Operation_Cleanup_Section_Attachments();
    bool Operation_Cleanup_Section_Lyrics();
    bool Operation_Cleanup_Section_Page();
    bool Operation_PowerRestore();
    bool Operation_Play();
    bool Operation_TaoDi_Change_FromSelection(TVyx4InlineChangeAction AAction);
    bool Operation_TaoDi_Color_FromSelection(TGPColor NewColor);
    bool Operation_TaoDi_Delete_FromSelection();
    // AStyle 12 or 6 holes, AFinger 0 automatic, 1..3 the fingering chosen in the tool window.
    bool Operation_TaoDi_Add_FromSelection_Auto(int32_t AStyle, int32_t AFinger);
    // A restored or kept edit position put back into the branch (-1 .. N-1).
    void WithinSymbolEdit_ClampPos();
    // === end of the system, in-place branch, page-layout and clean-up commands
    // The note dialog, whose OK inserts the note at the caret (Commands.Options.cpp).
    bool Operation_InsertNote_WithDialog();

    // The measures of each selected line spread evenly over the line's width (System share).
    bool Operation_ScatterBarlines_KeepWidth_SelectedLines();

    // === option items (Commands.Options.cpp): each item written as its line of ".Options"
    // (rewritten, or added with the section when missing), one undo step for all. An item
    // whose line would read as it does now is no change; false when nothing changed.
    bool WriteOptionItems(const std::vector<TrecVyx4ABCParseInfo_OptionItem> &AItems);
    // A plan of the document's options or fonts applied, compiled and drawn, one undo step:
    // every braced system keeps its lines joined, its brace moved with them when the
    // change moved the lines. False when the text did not change (nothing recorded).
    bool ApplyOptionsPlan(const TVyx4ABCTextReplaceItems &AItems);
    // === end of the option items
    // --- the batch attachment tool (System share): the tool run on the counts of the
    // selection or of an area, and one of its operations applied as one undo step.
    bool RunAttachmentsTool(bool bSelectingAreaMode, const TrecVyx4RectAtPage &ASelectingArea);
    bool Operation_ApplyAttachmentsOperation(const TrecVyx5AttachmentsOperation &AOperation);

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
    // A pattern of the rhythm menu chosen: its plan applied as one undo step.
    void PopupMenuForDVGroupClick(const std::vector<int32_t> &APatterns, int AItem);
    // The duration menu shown last (made anew each time).
    QPointer<QWidget> FDurationMenu;
    // Where the duration and rhythm menus drop: under this tool-bar button while one of
    // its clicks runs, else beside the caret or the selection.
    QPointer<QWidget> FMenuButton;
    QPoint CommandMenuPopPos() const;
    // The rhythm-pattern menu shown last (made anew each time).
    QPointer<QWidget> FDVGroupMenu;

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
    // One step of the note font (the digit height), with every coefficient locked and
    // scaled so the symbols keep their places (bLockPos).
    bool ZoomFontSize_Note(bool bNarrow, bool bLockPos);
    // One step of each of these text fonts, one undo step for all.
    bool ZoomFontSize_Texts(const std::vector<TVyx4FontUsage> &AUsages, bool bNarrow);
    // Measure in and out: the Return ending the caret's line moved one measure on or back.
    bool MoveLineEndByMeasure(bool bInto, bool bIgnoreLockedAWCoef, bool bOnlyCalc);

    // --- steps of the attachment and title commands
    // An attachment's add applied: in extend mode the new attachment is highlighted, in
    // standard mode the caret stays. False for a refused plan, the verdict alone in test mode.
    bool ApplyAttachAdd(bool bPlanned, bool bOnlyCalc, const TrecVyx4ABCTextReplaceItem &AItem);
    // The add dialogs of one kind: the operand checked, the dialog filled and run by
    // ARunDialog (given the operand's basic index), the dialog's value planned at that
    // symbol by the kind's edit planner and applied.
    using TAttachEditPlanner = bool (*)(const TVyx4SimpleBuffer &, TVyx4SymbolEditType, int32_t, int32_t,
                                        TrecVyx4SectionItem_Attachments &, TrecVyx4ABCTextReplaceItem &);
    bool AddAttachWithDialog(const std::function<bool(TrecVyx4FormInfo_EditAttachments &, int32_t)> &ARunDialog,
                             TAttachEditPlanner APlanner);
    // A step change of the highlighted attachment (extend mode), kept highlighted.
    using TAttachStepPlanner = bool (*)(const TVyx4SimpleBuffer &, bool, TrecVyx4ABCTextReplaceItem &);
    bool ChangeHighlightedAttach(TAttachStepPlanner APlanner, bool bDecrease);
    // A special text of that text code on the symbol, in the font of AFontUsage, added as the
    // adds are applied; at the default place of a text, or at AOffsetCoef when given.
    bool AddAttachText_FromCode(int32_t ABasicIndex, const QString &AABCText,
                                TVyx4FontUsage AFontUsage = fuAttachText1, const TGPPointF *AOffsetCoef = nullptr);
    // Standard mode: the selection's basic range when it lies on one line, with the
    // distance from its first to its last symbol (mm).
    bool SelectionSpanOnOneLine(TQvRange &ARange, float &ALength) const;

    // --- steps of the in-place branch edits: the plan applied, the edit position moved
    // (when given) before the snapshot, the branch marked again.
    bool WithinSymbolEdit_Apply(const TVyx4ABCTextReplaceItems &AItems, const int32_t *ANewEditPos);
    bool WithinSymbolEdit_ApplyOne(const TrecVyx4ABCTextReplaceItem &AItem, const int32_t *ANewEditPos);
    bool WithinSymbolEdit_MoveBranch(TVyx4InlineChangeAction AAction);
    bool WithinSymbolEdit_MovePosBy(bool (TVyx4SimpleBuffer::*AMove)());
    // Where the page-symbol drag that just ended puts the symbol, and the area an area
    // drag spanned (Commands.PageLayout.cpp).
    TrecVyx4PagePos DraggedPageSymbolPos() const;
    TrecVyx4RectAtPage DraggedSelectingArea() const;
    // An in-place key action planned on the highlighted symbol, one undo step.
    bool InlineEdit(bool (*APlanner)(const TVyx4SimpleBuffer &, TVyx4InlineChangeAction, TrecVyx4ABCTextReplaceItem &),
                    TVyx4InlineChangeAction AAction);
};

// The small dialog that asks a paragraph indent in digit widths (its spin box is named
// "sedIndent"), filled with AValue.
std::unique_ptr<QDialog> Commands_CreateParagraphIndentDialog(float AValue);
