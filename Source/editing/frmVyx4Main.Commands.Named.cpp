// The commands the key, mouse and message handlers name: each share of the commands answers
// for its own names, so a handler never has to know which share builds a command.
#include "editing/frmVyx4Main.Commands.h"

bool TFormVyx4Main_Commands::RunNamed(const char *AName, uint16_t Key, TShiftState Shift, bool &AResult)
{
    if (!AName)
        return false;
    const std::string_view name(AName);
    AResult = false;
    return RunNamed_Landed(name, Key, Shift, AResult) || RunNamed_Attachments(name, Key, Shift, AResult) ||
           RunNamed_System(name, Key, Shift, AResult) || RunNamed_Lyrics(name, Key, Shift, AResult);
}

// The families landed before the name dispatch (delete, notes, arcs, layout, clipboard)
// are called by their handlers directly; names of theirs a row still carries join here.
bool TFormVyx4Main_Commands::RunNamed_Landed(std::string_view, uint16_t, TShiftState, bool &)
{
    return false;
}
