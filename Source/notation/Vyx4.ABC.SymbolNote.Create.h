// The note symbol made from a note token's parse record.
#pragma once

#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

// Nothing unless the record is a valid note. The symbol carries the token's arc starts,
// arc endings and articulations; it is not updated here.
TVyx4SymbolNotePtr ABC_CreateSymbolNote(const TrecVyx4ABCParseInfo_Note *APInfo);
