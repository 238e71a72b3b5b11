// One part of a voice token as a range of the score text, and where a symbol's token ends
// a text line (the voice-text wrapping of the reformat command asks it). A planner that changes only a note's duration, grace,
// articulations, arcs or control options replaces that part's characters; when the note
// has no such part yet it inserts the part's text at the empty range these give, chosen
// so that the reader takes the inserted text as that part of the same note.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>

namespace {

bool NoteParts_IsKind(const TVyx4Symbol *ASymbol, TVyx4SymbolType AKind)
{
    return ASymbol && ASymbol->SymbolType() == AKind;
}

// A part that the token holds; a recorded part without characters counts as absent.
TQvRange NoteParts_Present(const TVyx4SimpleBuffer &AModel, const TVyx4Symbol *ASymbol, TVyx4ABCTokenType AType)
{
    const TQvRange r = AModel.GetABCTextRangeFromBasicSymbolAndTokenType(ASymbol, AType);
    return r.IsNonEmpty() ? r : TQvRange::Invalid();
}

TQvRange NoteParts_EmptyAt(int32_t APos) { return APos >= 0 ? TQvRange::Create(APos, 0) : TQvRange::Invalid(); }

TQvRange NoteParts_EmptyAfter(const TQvRange &ARange)
{
    return ARange.IsNonEmpty() ? TQvRange::Create(ARange.GetEndIndex() + 1, 0) : TQvRange::Invalid();
}

} // namespace

// ---------------------------------------------------------------------------------
// Note parts

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_Pitches(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    return NoteParts_Present(*this, ANoteSymbol, ttNote_Pitches);
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_Duration(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange duration = NoteParts_Present(*this, ANoteSymbol, ttNote_Duration);
    return duration.IsValid() ? duration : NoteParts_EmptyAfter(GetABCTextRangeForNote_Pitches(ANoteSymbol));
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_PitchesAndDuration(const TVyx4Symbol *ANoteSymbol) const
{
    const TQvRange pitches = GetABCTextRangeForNote_Pitches(ANoteSymbol);
    const TQvRange duration = GetABCTextRangeForNote_Duration(ANoteSymbol);
    // The reader also takes a duration written after the options or the arc endings
    // ("1{C:1}_"); the hull of the two would then hold those, and a new pitch and
    // duration written over it would drop them.
    if (pitches.IsNonEmpty() && duration.IsNonEmpty() && duration.StartIndex != pitches.GetEndIndex() + 1)
        return TQvRange::Invalid();
    return TQvRange::Merge(pitches, duration);
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_Grace(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange grace = NoteParts_Present(*this, ANoteSymbol, ttNote_Grace);
    return grace.IsValid() ? grace : NoteParts_EmptyAt(GetABCTextRangeForNote_Pitches(ANoteSymbol).StartIndex);
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_Articulations(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange articulations = NoteParts_Present(*this, ANoteSymbol, ttNote_Articulations);
    if (articulations.IsValid())
        return articulations;
    const TQvRange pitches = GetABCTextRangeForNote_Pitches(ANoteSymbol);
    const TQvRange grace = NoteParts_Present(*this, ANoteSymbol, ttNote_Grace);
    // Only grace notes before the pitches open the prefix. A group of grace notes after
    // them ("1{2}") is read as such only at the token's end: articulations put in front
    // of it would end the note there and leave both groups to no note.
    if (grace.IsValid() && pitches.IsValid() && grace.StartIndex < pitches.StartIndex)
        return NoteParts_EmptyAt(grace.StartIndex);
    return NoteParts_EmptyAt(pitches.StartIndex);
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_ControlOptions(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange options = NoteParts_Present(*this, ANoteSymbol, ttControlOptions);
    if (options.IsValid())
        return options;
    // Right after the later of the two, also when a duration stands after arc endings.
    TQvRange both = GetABCTextRangeForNote_Pitches(ANoteSymbol);
    both.MyMerge(NoteParts_Present(*this, ANoteSymbol, ttNote_Duration));
    return NoteParts_EmptyAfter(both);
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcStartings(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange starts = NoteParts_Present(*this, ANoteSymbol, ttNote_ArcStartings);
    if (starts.IsValid())
        return starts;
    const TQvRange whole = GetABCTextRangeFromBasicSymbol(ANoteSymbol);
    return whole.IsNonEmpty() ? NoteParts_EmptyAt(whole.StartIndex) : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForNote_ArcEndings(const TVyx4Symbol *ANoteSymbol) const
{
    if (!NoteParts_IsKind(ANoteSymbol, sbstNote))
        return TQvRange::Invalid();
    const TQvRange ends = NoteParts_Present(*this, ANoteSymbol, ttNote_ArcEndings);
    return ends.IsValid() ? ends : NoteParts_EmptyAfter(GetABCTextRangeFromBasicSymbol(ANoteSymbol));
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForBarline_ControlOptions(const TVyx4Symbol *ABarlineSymbol) const
{
    if (!NoteParts_IsKind(ABarlineSymbol, sbstBarline))
        return TQvRange::Invalid();
    const TQvRange options = NoteParts_Present(*this, ABarlineSymbol, ttControlOptions);
    if (options.IsValid())
        return options;
    // Before a volta text: the reader takes the options only right after the barline.
    return NoteParts_EmptyAfter(NoteParts_Present(*this, ABarlineSymbol, ttBarline_Pure_Barline));
}

TQvRange TVyx4SimpleBuffer::GetABCTextRangeForAllSymbol_ControlOptions(const TVyx4Symbol *ASymbol) const
{
    if (!ASymbol)
        return TQvRange::Invalid();
    switch (ASymbol->SymbolType()) {
    case sbstNote: return GetABCTextRangeForNote_ControlOptions(ASymbol);
    case sbstBarline: return GetABCTextRangeForBarline_ControlOptions(ASymbol);
    // No options are read after "$": options written there would be left in the text
    // as characters of no symbol, one more group on every change.
    case sbstReturn: return TQvRange::Invalid();
    default: break;
    }
    const TQvRange options = NoteParts_Present(*this, ASymbol, ttControlOptions);
    return options.IsValid() ? options : NoteParts_EmptyAfter(GetABCTextRangeFromBasicSymbol(ASymbol));
}

// ---------------------------------------------------------------------------------
// Voice-text wrapping

bool TVyx4SimpleBuffer::FormatABCText_SymbolABCTextIsAtABCLineEnd(int32_t ABasicIndex) const
{
    if (!Basic_CheckIndex(ABasicIndex) || !FABCBuffer)
        return false;
    if (ABasicIndex == Basic_GetCount() - 1)
        return true;
    const TQvRange own = GetABCTextRangeFromBasicIndex(ABasicIndex, true);
    const TQvRange next = GetABCTextRangeFromBasicIndex(ABasicIndex + 1, true);
    if (!own.IsNonEmpty() || !next.IsNonEmpty())
        return false;
    return FABCBuffer->GetLineIndexFromPos(next.StartIndex) != FABCBuffer->GetLineIndexFromPos(own.GetEndIndex());
}
