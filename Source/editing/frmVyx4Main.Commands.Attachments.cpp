// The main window's attachment, title-block and page-symbol commands.
#include "editing/frmVyx4Main.Commands.h"

bool TFormVyx4Main_Commands::RunNamed_Attachments(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}
