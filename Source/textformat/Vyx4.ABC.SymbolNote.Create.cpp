/*
 * Turns a valid note parse record into a note symbol. The symbol is initialised from a converted
 * record, then receives the arcs and articulations directly; a null or foreign record gives
 * nullptr.
 */
#include "textformat/Vyx4.ABC.SymbolNote.Create.h"

TVyx4SymbolNotePtr ABC_CreateSymbolNote(const TrecVyx4ABCParseInfo_Note *APInfo)
{
    if (!APInfo || !APInfo->IsValid() || APInfo->Header.aType != pitNote)
        return nullptr;
    TrecVyx4SymbolNote rec;
    APInfo->ToSymbolRecNote(rec);
    auto note = std::make_unique<TVyx4SymbolNote>();
    note->Init(rec);
    TrecVyx4ABCArcsInfo &arcs = note->ABCAttachmentsInfo.ArcInfo;
    arcs.ArcStartings = APInfo->ArcStartings.Value;
    arcs.ArcEndings = APInfo->ArcEndings.Value;
    note->ABCAttachmentsInfo.Articulations = APInfo->Articulations.Value;
    return note;
}
