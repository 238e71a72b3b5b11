// The commands the main menu reaches before they are built: each names itself as not
// built (the program stays silent) and does nothing.
#include "editing/frmVyx4Main.Commands.h"

#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.h"

namespace {

bool CommandsPending_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

bool TFormVyx4Main_Commands::Operation_EditTitleBlock(int32_t)
{
    return CommandsPending_NotBuilt("Operation_EditTitleBlock");
}

bool TFormVyx4Main_Commands::Operation_EditTextFonts(int32_t)
{
    return CommandsPending_NotBuilt("Operation_EditTextFonts");
}

bool TFormVyx4Main_Commands::Operation_EditNoteFonts()
{
    return CommandsPending_NotBuilt("Operation_EditNoteFonts");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_HorzSpacing()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_HorzSpacing");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_VertSpacing()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_VertSpacing");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Arc()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_Arc");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Chord()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_Chord");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Accomp()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_Accomp");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_DrumPitchChar()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_DrumPitchChar");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Lyric()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_Lyric");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_FitFactor()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_FitFactor");
}

bool TFormVyx4Main_Commands::Operation_EditOptions_SpecialMeter()
{
    return CommandsPending_NotBuilt("Operation_EditOptions_SpecialMeter");
}

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectionMode()
{
    return CommandsPending_NotBuilt("Operation_ProcessAttachmentsOfSelectionMode");
}

bool TFormVyx4Main_Commands::Operation_Cleanup_ForMakeTemplate()
{
    return CommandsPending_NotBuilt("Operation_Cleanup_ForMakeTemplate");
}

// The one built already: the panel shown on its health checkup, the rules checked again.
bool TFormVyx4Main_Commands::Operation_HealthCheckup()
{
    Form.OperationPanel().ShowOperationPanel(true);
    Form.OperationPanel().ExpandHealthCheckupPanel();
    return true;
}

// --- called by the tool bars' drop-down menus

bool TFormVyx4Main_Commands::Operation_InsertMeter_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_InsertMeter_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_ChangeToToDrum_CaretOrSelection()
{
    return CommandsPending_NotBuilt("Operation_ChangeToToDrum_CaretOrSelection");
}

bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Selection()
{
    return CommandsPending_NotBuilt("Operation_ToggleHideLevel_Selection");
}

bool TFormVyx4Main_Commands::Operation_ChangeHideLevel_Selection(TVyx4SymbolHideLevel)
{
    return CommandsPending_NotBuilt("Operation_ChangeHideLevel_Selection");
}

bool TFormVyx4Main_Commands::Operation_EditHideLevel_Selection_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_EditHideLevel_Selection_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToLeftGrace()
{
    return CommandsPending_NotBuilt("Operation_ConvertSelectionToLeftGrace");
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToRightGrace()
{
    return CommandsPending_NotBuilt("Operation_ConvertSelectionToRightGrace");
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToChord()
{
    return CommandsPending_NotBuilt("Operation_ConvertSelectionToChord");
}

bool TFormVyx4Main_Commands::Operation_AddAttachArc_CaretOrSelection(TVyx4LineSymbolContinueStyle)
{
    return CommandsPending_NotBuilt("Operation_AddAttachArc_CaretOrSelection");
}

bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_CaretOrSelection(TVyx4LineSymbolContinueStyle)
{
    return CommandsPending_NotBuilt("Operation_AddAttachFangZi_CaretOrSelection");
}

bool TFormVyx4Main_Commands::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse()
{
    return CommandsPending_NotBuilt("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse");
}

bool TFormVyx4Main_Commands::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddLyricVerse_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_MergeAllLyricVerses()
{
    return CommandsPending_NotBuilt("Operation_MergeAllLyricVerses");
}

bool TFormVyx4Main_Commands::Operation_InsertText_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_InsertText_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddAttachText_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddAttachText_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(int32_t)
{
    return CommandsPending_NotBuilt("Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple");
}

bool TFormVyx4Main_Commands::Operation_AddKeyChange_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddKeyChange_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddTempoChange_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddTempoChange_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddBarNumber_Selection_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddBarNumber_Selection_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddBarNumber_Caret()
{
    return CommandsPending_NotBuilt("Operation_AddBarNumber_Caret");
}

bool TFormVyx4Main_Commands::Operation_AddAttachBranch_Normal(bool)
{
    return CommandsPending_NotBuilt("Operation_AddAttachBranch_Normal");
}

bool TFormVyx4Main_Commands::Operation_AddAttachBranch_WithinSymbolEdit()
{
    return CommandsPending_NotBuilt("Operation_AddAttachBranch_WithinSymbolEdit");
}

bool TFormVyx4Main_Commands::Operation_ConvertSelectionToAttachBranch()
{
    return CommandsPending_NotBuilt("Operation_ConvertSelectionToAttachBranch");
}

bool TFormVyx4Main_Commands::Operation_System_ConvertSelectionToTwoBranches()
{
    return CommandsPending_NotBuilt("Operation_System_ConvertSelectionToTwoBranches");
}

bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(bool, bool, bool, bool, bool, bool, bool, bool, bool)
{
    return CommandsPending_NotBuilt("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines");
}

bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(bool, bool, bool, bool, bool, bool)
{
    return CommandsPending_NotBuilt("Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2");
}

bool TFormVyx4Main_Commands::Operation_System_RestoreToSinglePart_SelectedLines(bool)
{
    return CommandsPending_NotBuilt("Operation_System_RestoreToSinglePart_SelectedLines");
}

bool TFormVyx4Main_Commands::Operation_AddAttachOften_Highlight(TVyx4AttachmentsGroupItemType_Often, bool)
{
    return CommandsPending_NotBuilt("Operation_AddAttachOften_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddAttachArc_Highlight(TVyx4LineSymbolContinueStyle, bool)
{
    return CommandsPending_NotBuilt("Operation_AddAttachArc_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddAttachFangZi_Highlight(TVyx4AttachFangZiType, TVyx4LineSymbolContinueStyle)
{
    return CommandsPending_NotBuilt("Operation_AddAttachFangZi_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddAttachExtend_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(int32_t)
{
    return CommandsPending_NotBuilt("Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple");
}
