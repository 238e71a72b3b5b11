// The main window's lyric-verse and dialog-driven edit commands.
#include "editing/frmVyx4Main.Commands.h"

bool TFormVyx4Main_Commands::RunNamed_Lyrics(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}
