/*
 * Turns the value of a finished text parse record into a text symbol, or gives null.
 */
#include "notation/Vyx4.ABC.SymbolText.Create.h"

TVyx4SymbolTextPtr ABC_CreateSymbolText(const TrecVyx4ABCParseInfo_Text *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitText)
        return nullptr;
    TrecVyx4SymbolText rec;
    rec.SetToDefault();
    rec = APInfo->Value;
    return SymbolText_CreateFromRec(rec);
}
