// The main window's system, inline-edit, navigation, reformat and clean-up commands.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"

namespace {

// Reports a member under the TFormVyx4Main:: prefix and leaves the result to the caller, so each
// command below follows it with its own return false. For example "Operation_Play" becomes
// "TFormVyx4Main::Operation_Play".
void CommandsSystem_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
}

} // namespace

// Claims no name, not even those of the commands defined below such as "Operation_SelectAll".
// RunNamed then goes on to ask the lyrics family, and AResult stays as RunNamed set it. To make a
// command reachable by name here, store its result in AResult and return true.
bool TFormVyx4Main_Commands::RunNamed_System(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}

// The nine inline-edit commands from here on ignore the requested action, so each value of
// TVyx4InlineChangeAction gives the same report. They differ only in the name they pass.
bool TFormVyx4Main_Commands::Operation_InlineEditAttachArc(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachArc");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachDynamic(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachDynamic");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachFangZi(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachFangZi");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachOften(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachOften");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachText(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachText");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachExtend(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachExtend");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachBrace(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachBrace");
    return false;
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachBranch(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditAttachBranch");
    return false;
}

// Works on the same terms as the attachment forms above, although its name speaks of a page
// symbol: the action is not read.
bool TFormVyx4Main_Commands::Operation_InlineEditPageSymbol(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_InlineEditPageSymbol");
    return false;
}

// The text is not read, so an empty name is treated like any other and is not taken as a request
// to clear something.
bool TFormVyx4Main_Commands::Operation_SetPartName_Highlight(const QString &)
{
    CommandsSystem_NotBuilt("Operation_SetPartName_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_TogglePartName_Highlight(bool)
{
    CommandsSystem_NotBuilt("Operation_TogglePartName_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_System_UpdateBrace_Highlight()
{
    CommandsSystem_NotBuilt("Operation_System_UpdateBrace_Highlight");
    return false;
}

// Takes six bare flags. Two arguments swapped at the call still compile, so check the order
// against the declaration when changing a caller.
bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(bool, bool, bool, bool, bool, bool)
{
    CommandsSystem_NotBuilt("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2");
    return false;
}

// Differs from the _2 form above by name and by its nine flags instead of six. It is a separate
// function, not an overload, and neither calls the other, so the report shows which one ran.
bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bool, bool, bool, bool, bool, bool, bool, bool, bool)
{
    CommandsSystem_NotBuilt("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines");
    return false;
}

// Reports without looking at the selected lines or at the flag, so it gives the same false with no
// lines selected.
bool TFormVyx4Main_Commands::Operation_System_RestoreToSinglePart_SelectedLines(bool)
{
    CommandsSystem_NotBuilt("Operation_System_RestoreToSinglePart_SelectedLines");
    return false;
}

bool TFormVyx4Main_Commands::Operation_System_ConvertSelectionToTwoBranches()
{
    CommandsSystem_NotBuilt("Operation_System_ConvertSelectionToTwoBranches");
    return false;
}

// The number is not range checked, and zero or a negative value also ends in the report.
bool TFormVyx4Main_Commands::Operation_System_AddExtraLineToBrace_Highlight(int32_t)
{
    CommandsSystem_NotBuilt("Operation_System_AddExtraLineToBrace_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_System_AddRepeatDotsToBrace_Highlight()
{
    CommandsSystem_NotBuilt("Operation_System_AddRepeatDotsToBrace_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_System_RemoveSolidLinesAndRepeatDots_Highlight()
{
    CommandsSystem_NotBuilt("Operation_System_RemoveSolidLinesAndRepeatDots_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddVertLineToBrace_Highlight()
{
    CommandsSystem_NotBuilt("Operation_AddVertLineToBrace_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddVertLine_Highlight()
{
    CommandsSystem_NotBuilt("Operation_AddVertLine_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddVertWaveline_Highlight()
{
    CommandsSystem_NotBuilt("Operation_AddVertWaveline_Highlight");
    return false;
}

bool TFormVyx4Main_Commands::Operation_HideAndConvertToAttachBranch_Highlight()
{
    CommandsSystem_NotBuilt("Operation_HideAndConvertToAttachBranch_Highlight");
    return false;
}

// Returns false without opening a dialog, the same value a caller would see from a command whose
// dialog was cancelled.
bool TFormVyx4Main_Commands::Operation_HideAndAddExtendSymbol_Highlight_WithDialog()
{
    CommandsSystem_NotBuilt("Operation_HideAndAddExtendSymbol_Highlight_WithDialog");
    return false;
}

bool TFormVyx4Main_Commands::Operation_AddTempoChange_CaretOrHighlight_WithDialog()
{
    CommandsSystem_NotBuilt("Operation_AddTempoChange_CaretOrHighlight_WithDialog");
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Highlight()
{
    CommandsSystem_NotBuilt("Operation_ToggleHideLevel_Highlight");
    return false;
}

// Stands apart from the highlight form above; neither falls back to the other when there is no
// highlight or no selection.
bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Selection()
{
    CommandsSystem_NotBuilt("Operation_ToggleHideLevel_Selection");
    return false;
}

bool TFormVyx4Main_Commands::Operation_MakeIntoSingleLine_Selection()
{
    CommandsSystem_NotBuilt("Operation_MakeIntoSingleLine_Selection");
    return false;
}

bool TFormVyx4Main_Commands::Operation_MakeIntoPagraphToSingleLine_SelectedLines()
{
    CommandsSystem_NotBuilt("Operation_MakeIntoPagraphToSingleLine_SelectedLines");
    return false;
}

bool TFormVyx4Main_Commands::Operation_SelectAll()
{
    CommandsSystem_NotBuilt("Operation_SelectAll");
    return false;
}

// The flag is not read, so both of its values leave the highlight as far as this method goes and
// give false.
bool TFormVyx4Main_Commands::Operation_MoveHighlight_BasicSymbol(bool)
{
    CommandsSystem_NotBuilt("Operation_MoveHighlight_BasicSymbol");
    return false;
}

bool TFormVyx4Main_Commands::Operation_ToggleHighlight_ExtendMode(bool)
{
    CommandsSystem_NotBuilt("Operation_ToggleHighlight_ExtendMode");
    return false;
}

// Paste is a member of this class, while copy and cut are reached through Form.Clipboard() in
// RunNamed_Landed. That chain has no branch for this name, so it does not lead here.
bool TFormVyx4Main_Commands::Operation_ClipBoard_StandardMode_Paste()
{
    CommandsSystem_NotBuilt("Operation_ClipBoard_StandardMode_Paste");
    return false;
}

bool TFormVyx4Main_Commands::Operation_ReformatABCText()
{
    CommandsSystem_NotBuilt("Operation_ReformatABCText");
    return false;
}

// The file is not opened and the path is not checked, so an empty or wrong path gives the same
// false as a good one.
bool TFormVyx4Main_Commands::Operation_LoadFileAndPlay(const QString &, float)
{
    CommandsSystem_NotBuilt("Operation_LoadFileAndPlay");
    return false;
}

// The four clean-up commands from here on are independent. None of them runs the others, so a
// caller that wants several has to call each one.
bool TFormVyx4Main_Commands::Operation_Cleanup_OutOfPage()
{
    CommandsSystem_NotBuilt("Operation_Cleanup_OutOfPage");
    return false;
}

bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Attachments()
{
    CommandsSystem_NotBuilt("Operation_Cleanup_Section_Attachments");
    return false;
}

bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Lyrics()
{
    CommandsSystem_NotBuilt("Operation_Cleanup_Section_Lyrics");
    return false;
}

bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Page()
{
    CommandsSystem_NotBuilt("Operation_Cleanup_Section_Page");
    return false;
}

bool TFormVyx4Main_Commands::Operation_PowerRestore()
{
    CommandsSystem_NotBuilt("Operation_PowerRestore");
    return false;
}

bool TFormVyx4Main_Commands::Operation_Play()
{
    CommandsSystem_NotBuilt("Operation_Play");
    return false;
}

// The four TaoDi commands follow one pattern: their arguments are not read, the selection is not
// examined, and the reported name is all that tells them apart.
bool TFormVyx4Main_Commands::Operation_TaoDi_Change_FromSelection(TVyx4InlineChangeAction)
{
    CommandsSystem_NotBuilt("Operation_TaoDi_Change_FromSelection");
    return false;
}

bool TFormVyx4Main_Commands::Operation_TaoDi_Color_FromSelection(TGPColor)
{
    CommandsSystem_NotBuilt("Operation_TaoDi_Color_FromSelection");
    return false;
}

bool TFormVyx4Main_Commands::Operation_TaoDi_Delete_FromSelection()
{
    CommandsSystem_NotBuilt("Operation_TaoDi_Delete_FromSelection");
    return false;
}

// Both numbers are ignored, so neither their order nor their range has an effect here.
bool TFormVyx4Main_Commands::Operation_TaoDi_Add_FromSelection_Auto(int32_t, int32_t)
{
    CommandsSystem_NotBuilt("Operation_TaoDi_Add_FromSelection_Auto");
    return false;
}
