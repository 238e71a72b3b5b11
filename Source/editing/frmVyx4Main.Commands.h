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
#include "shell/KvMainConcern.h"
#include "symbols/Vyx4.Symbol.AccompMarker.h"
#include "symbols/Vyx4.Symbol.Barline.Symbol.h"
#include "symbols/Vyx4.Symbol.Meter.h"
#include "symbols/Vyx4.Symbol.Return.h"

#include <QString>
#include <QStringList>

#include <cstdint>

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
    // setAdd inserts any score text at the caret; setChange rewrites a text symbol.
    // setRemove is not available yet and refuses.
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
    // The operation panel on its health checkup, refreshed.
    bool Operation_HealthCheckup();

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
};
