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

// --- the tool bars' commands

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveGracePitch(const TrecVyx4Pitch &)
{
    return CommandsPending_NotBuilt("Operation_ChangeNote_AddOrRemoveGracePitch");
}

bool TFormVyx4Main_Commands::Operation_ChangeNote_AddOrRemoveChordPitch(const TrecVyx4Pitch &)
{
    return CommandsPending_NotBuilt("Operation_ChangeNote_AddOrRemoveChordPitch");
}

bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Selection()
{
    return CommandsPending_NotBuilt("Operation_ToggleHideLevel_Selection");
}

bool TFormVyx4Main_Commands::Operation_AddAttachOften_Highlight(int32_t, bool)
{
    return CommandsPending_NotBuilt("Operation_AddAttachOften_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddAttachDynamic_Highlight(bool, bool)
{
    return CommandsPending_NotBuilt("Operation_AddAttachDynamic_Highlight");
}

bool TFormVyx4Main_Commands::Operation_MoveLyrics(bool)
{
    return CommandsPending_NotBuilt("Operation_MoveLyrics");
}

bool TFormVyx4Main_Commands::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddLyricVerse_CaretOrHighlight_WithDialog");
}

bool TFormVyx4Main_Commands::EditHighlight_LyricVerse()
{
    return CommandsPending_NotBuilt("EditHighlight_LyricVerse");
}

bool TFormVyx4Main_Commands::EditHighlight_Lyric()
{
    return CommandsPending_NotBuilt("EditHighlight_Lyric");
}

bool TFormVyx4Main_Commands::Operation_ReformatLyricsVerseFromPos_Highlight()
{
    return CommandsPending_NotBuilt("Operation_ReformatLyricsVerseFromPos_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse()
{
    return CommandsPending_NotBuilt("Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse");
}

bool TFormVyx4Main_Commands::Operation_ScatterBarlines_KeepWidth_SelectedLines()
{
    return CommandsPending_NotBuilt("Operation_ScatterBarlines_KeepWidth_SelectedLines");
}

bool TFormVyx4Main_Commands::Operation_MakeIntoSingleLine_Selection()
{
    return CommandsPending_NotBuilt("Operation_MakeIntoSingleLine_Selection");
}

bool TFormVyx4Main_Commands::Operation_QuickAdjustHorzSpacing(bool, bool)
{
    return CommandsPending_NotBuilt("Operation_QuickAdjustHorzSpacing");
}

bool TFormVyx4Main_Commands::Operation_QuickAdjustVertSpacing(bool)
{
    return CommandsPending_NotBuilt("Operation_QuickAdjustVertSpacing");
}

bool TFormVyx4Main_Commands::AdjustRightlineSpacingForToolBarButton(int32_t, bool)
{
    return CommandsPending_NotBuilt("AdjustRightlineSpacingForToolBarButton");
}

bool TFormVyx4Main_Commands::Operation_AlignBranch_Highlight(bool)
{
    return CommandsPending_NotBuilt("Operation_AlignBranch_Highlight");
}

bool TFormVyx4Main_Commands::Operation_AddMemo_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_AddMemo_WithDialog");
}

bool TFormVyx4Main_Commands::Operation_AddTitleBlockAsPageSymbol()
{
    return CommandsPending_NotBuilt("Operation_AddTitleBlockAsPageSymbol");
}

bool TFormVyx4Main_Commands::Operation_Play()
{
    return CommandsPending_NotBuilt("Operation_Play");
}
