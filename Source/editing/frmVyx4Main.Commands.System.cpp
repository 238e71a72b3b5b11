// The main window's system, in-place branch, page-layout and clean-up commands.
#include "editing/frmVyx4Main.Commands.h"

bool TFormVyx4Main_Commands::RunNamed_System(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}
