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

bool TFormVyx4Main_Commands::Operation_InsertText_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_InsertText_WithDialog");
}

// --- reached by the popup menus

bool TFormVyx4Main_Commands::Operation_InsertNote_WithDialog()
{
    return CommandsPending_NotBuilt("Operation_InsertNote_WithDialog");
}

