// Line layout: resizing attachments with a length, paragraph options and justification,
// advance-width locks, line and measure widths, spacing presets and font zoom.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"

// Action is not examined, so growing, shrinking and any other change end alike, and the kind of
// symbol highlighted plays no part.
bool TFormVyx4Main_Commands::Operation_ResizeLineSymbol_Highlight(TVyx4InlineChangeAction Action)
{
    (void)Action;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ResizeLineSymbol_Highlight"));
    return false;
}

// Takes no drag distance and reads none from the form; a caller gets a report for each call it
// makes during a drag.
bool TFormVyx4Main_Commands::Operation_Drag_ResizingLineSymbol()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_Drag_ResizingLineSymbol"));
    return false;
}

// Asks the model and changes nothing, the one method in this file to do so. A false has two
// meanings: some paragraph is not justified, or there is no buffer at all. A caller that must tell
// them apart has to check the buffer itself.
bool TFormVyx4Main_Commands::AllParagraphIsJustifyHorz(bool bSelectionOnly) const
{
    // Held as a pointer to const, so only const members of the buffer can be called through it and
    // the query cannot alter the text.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The null test must stay on the left: && stops there when no buffer exists, so the model is
    // not called through a null pointer and the result is false.
    return m && m->AllParagraphJustifyHorzIsTrue(bSelectionOnly);
}

// Four flags in a row can be swapped without a compile error. None is read: no undo item is added
// when bAddUndoItem is set, and the selection stays when bClearSelection is set.
bool TFormVyx4Main_Commands::Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection, bool bAddUndoItem, bool bSelectionOnly)
{
    (void)NewValue;
    (void)bClearSelection;
    (void)bAddUndoItem;
    (void)bSelectionOnly;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_SetParagraphJustifyHorz_All"));
    return false;
}

// Does not call AllParagraphIsJustifyHorz to find the state to flip, so the answer is the same
// whether the paragraphs are justified or not.
bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_All()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleParagraphJustifyHorz_All"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_Selection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleParagraphJustifyHorz_Selection"));
    return false;
}

// A calc-only call is not kept apart: it reports just as a full one does.
bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ToggleParagraphJustifyHorz_Caret"));
    return false;
}

// Differs from Operation_SetParagraphJustifyHorz_All in its second flag, which here is bOnlyCalc
// and there bClearSelection. A call moved from one to the other still compiles but means something
// else.
bool TFormVyx4Main_Commands::Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc)
{
    (void)NewValue;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeParagraphJustifyHorz_All"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc)
{
    (void)NewValue;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ChangeParagraphJustifyHorz_Selection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndent()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_RemoveParagraphIndent"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndentForEmptyLine()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_RemoveParagraphIndentForEmptyLine"));
    return false;
}

// Calls neither Operation_RemoveParagraphIndentForEmptyLine nor a delete command. The false does
// not show whether the line was empty, so a caller cannot read it as a request to delete instead.
bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce"));
    return false;
}

// No line return is added or removed, even with bAutoAddOrRemoveReturn set.
bool TFormVyx4Main_Commands::Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn)
{
    (void)bDecrease;
    (void)bAutoAddOrRemoveReturn;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustParagraphGap"));
    return false;
}

// bOnlyCalc and bModify are separate flags, and neither is read. Setting them to contradict each
// other has no effect on the result.
bool TFormVyx4Main_Commands::Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify)
{
    (void)bDecrease;
    (void)bOnlyCalc;
    (void)bModify;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustParagraphIndent_Grid"));
    return false;
}

// The eight lock and unlock commands from here on end in a report and false. No width is locked or
// released, so a justify or width command called afterwards finds the line unchanged by them.
bool TFormVyx4Main_Commands::Operation_LockAWCoef_Selected(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_LockAWCoef_Selected"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_LockAWCoef_SelectedLines(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_LockAWCoef_SelectedLines"));
    return false;
}

// Does not call the plain lock commands; the grid variant has a report of its own.
bool TFormVyx4Main_Commands::Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_LockAWCoefToGrid_CaretLine"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_LockAWCoefToGrid_SelectedLines"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_UnlockAWCoef_CaretLine"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_Selection(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_UnlockAWCoef_Selection"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_UnlockAWCoef_SelectedLines"));
    return false;
}

// Has no bOnlyCalc, unlike the other unlock commands for selected lines, and does not combine the
// existing unlock and indent commands. One call makes one report, not two.
bool TFormVyx4Main_Commands::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines"));
    return false;
}

// Takes the caret or the selection by name only: neither is looked up, and no overlap is measured.
bool TFormVyx4Main_Commands::Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection()
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection"));
    return false;
}

// Locked widths are neither kept nor overridden, since bIgnoreLockedAWCoef is not read. The false
// does not mean that the line was already full or that a lock stood in the way.
bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_JustifyCaretLine_AdjustAllSymbol"));
    return false;
}

// Has no bIgnoreLockedAWCoef, so its single flag is bOnlyCalc. In the all-symbol variant the first
// flag is the lock one, and passing true to the wrong method compiles.
bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc)
{
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_JustifyCaretLine_AdjustLastSymbol"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_JustifyCaretLine_AdjustSelectedMeasures"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_JustifySelectedLines_AdjustAllSymbol"));
    return false;
}

// Narrowing and widening share this entry, told apart by bDecrease alone. The order of flags is
// direction, locks, calc-only, the same in the selected-lines and measure variants below.
bool TFormVyx4Main_Commands::Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bDecrease;
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustLineWidth_Delta_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bDecrease;
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustLineWidth_Delta_SelectedLines"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bDecrease;
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureWidth_Delta"));
    return false;
}

// NewValue is a float followed by two flags. C++ converts between float and bool without an error,
// so swapped arguments compile: 1.5 passed as bKeepWidth would arrive as true.
bool TFormVyx4Main_Commands::Operation_AdjustRightDotSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, float NewValue, bool bKeepWidth, bool bOnlyCalc)
{
    (void)AAction;
    (void)NewValue;
    (void)bKeepWidth;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustRightDotSpacingCoef"));
    return false;
}

// Adds ARightlineIndex in front of NewValue. The index is not checked against the number of lines,
// and as int32_t and float convert into each other, a swapped pair compiles and would cut 1.5 to 1
// as an index.
bool TFormVyx4Main_Commands::Operation_AdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t ARightlineIndex, float NewValue, bool bKeepWidth, bool bOnlyCalc)
{
    (void)AAction;
    (void)ARightlineIndex;
    (void)NewValue;
    (void)bKeepWidth;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustRightlineSpacingCoef"));
    return false;
}

// Four flags in the order keep width, barline mode, decrease, calc-only. The two caret variants
// that follow take shorter lists and do not forward to this one, so each is reported under its own
// name.
bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bool bKeepWidth, bool bBarlineMode, bool bDecrease, bool bOnlyCalc)
{
    (void)bKeepWidth;
    (void)bBarlineMode;
    (void)bDecrease;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline"));
    return false;
}

// Its first flag is bDecrease, whereas in the KeepWidth variant the first flag is bBarlineMode.
// Check the order when changing a call from one to the other.
bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc)
{
    (void)bDecrease;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustAWCoefToGrid_Caret"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease, bool bOnlyCalc)
{
    (void)bBarlineMode;
    (void)bDecrease;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustAWCoefToGrid_Caret_KeepWidth"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bDecrease;
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureWidthToGrid_Caret"));
    return false;
}

// The false does not mean that the next measure failed to fit: no widths are compared before it is
// returned.
bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureCount_MakeInto"));
    return false;
}

// Takes bNormalMode where the older form takes the lock and calc-only flags, so there is no
// calc-only call of this variant to ask for.
bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode)
{
    (void)bNormalMode;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    (void)bIgnoreLockedAWCoef;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureCount_MakeOut"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode)
{
    (void)bNormalMode;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod"));
    return false;
}

// bUseNewMethod does not choose between two paths; both values lead to the same report.
bool TFormVyx4Main_Commands::Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc)
{
    (void)bUseNewMethod;
    (void)bOnlyCalc;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_AlignLines"));
    return false;
}

// The literal repeats the method name letter for letter, so a search for the reported text lands
// here. Keep the two in step when either changes.
bool TFormVyx4Main_Commands::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVyx4HorzSpacingFavorites Favorite)
{
    (void)Favorite;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TVyx4VertSpacingFavorites Favorite)
{
    (void)Favorite;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_EidtOptions_SetVertSpacingFavorites_NoDialog"));
    return false;
}

// bNarrow is not read, so zooming in and out give one answer, and no size limit is tested.
bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Note(bool bNarrow)
{
    (void)bNarrow;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ZoomFontSize_Note"));
    return false;
}

// Stands apart from Operation_ZoomFontSize_Note and does not call it, so the reported name tells
// which of the two note zooms was asked for.
bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Note_LockPos(bool bNarrow)
{
    (void)bNarrow;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ZoomFontSize_Note_LockPos"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Lyric(bool bNarrow)
{
    (void)bNarrow;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ZoomFontSize_Lyric"));
    return false;
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_TitleBlock(bool bNarrow)
{
    (void)bNarrow;
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::Operation_ZoomFontSize_TitleBlock"));
    return false;
}
