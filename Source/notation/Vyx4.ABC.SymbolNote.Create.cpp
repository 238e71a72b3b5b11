/*
 * Turns a parsed note record into a heap-allocated note symbol, converting its musical values
 * through ToSymbolRecNote and copying its arcs and articulations into the symbol's attachment
 * information.
 */
#include "notation/Vyx4.ABC.SymbolNote.Create.h"

TVyx4SymbolNotePtr ABC_CreateSymbolNote(const TrecVyx4ABCParseInfo_Note *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitNote)
        return nullptr;
    TrecVyx4SymbolNote rec;
    APInfo->ToSymbolRecNote(rec);
    auto note = std::make_unique<TVyx4SymbolNote>();
    note->Init(rec);
    // Most notes carry no marks: they keep reading the shared empty information.
    if (!APInfo->ArcStartings.Value.empty() || APInfo->ArcEndings.Value != 0 || !APInfo->Articulations.Value.empty()) {
        TrecVyx4ABCAttachmentsInfoWithinSectionVoice &info = note->ABCAttachmentsInfo_ForWrite();
        // These three are copied here because ToSymbolRecNote does not put them into rec.
        info.ArcInfo.ArcStartings = APInfo->ArcStartings.Value;
        info.ArcInfo.ArcEndings = APInfo->ArcEndings.Value;
        info.Articulations = APInfo->Articulations.Value;
    }
    return note;
}
