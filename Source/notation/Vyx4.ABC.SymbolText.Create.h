// The text symbol made from a text token's parse record.
#pragma once

#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.SymbolText.h"

// Nothing unless the record is a valid text. The symbol is not updated here.
TVyx4SymbolTextPtr ABC_CreateSymbolText(const TrecVyx4ABCParseInfo_Text *APInfo);
