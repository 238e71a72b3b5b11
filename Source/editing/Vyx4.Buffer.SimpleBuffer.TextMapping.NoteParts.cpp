// One part of a voice token as a range of the score text, and the voice-text wrapping of
// the reformat command. A planner that changes only a note's duration, grace,
// articulations, arcs or control options replaces that part's characters; when the note
// has no such part yet it inserts the part's text at the empty range these give, chosen
// so that the reader takes the inserted text as that part of the same note.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.Common.h"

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

namespace {

// A character the voice reader keeps inside the token it starts but drops at the start
// of a text line (a control character, a no-break space ...): moving a line break to or
// from the front of one changes what the text reads as ("\0" "3" is skipped text inside
// a line, a note at its start).
bool NoteParts_IsOddBlank(const QString &AText, int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= AText.size())
        return false;
    const char16_t c = AText.at(AIndex).unicode();
    return ABC_IsSeparatorChar(c) && c != u' ' && c != u'\t' && c != u'\r' && c != u'\n';
}

} // namespace

bool TVyx4SimpleBuffer::FormatABCText_SectionVoice_Wrap(TVyx4ABCTextReplaceItems &ATextReplaceItems) const
{
    ATextReplaceItems.clear();
    if (!FABCBuffer)
        return false;
    const QString &text = FABCBuffer->ABCText();
    const TArrayOfTQvRange &comments = FABCBuffer->CommentRangeArray;
    const auto inComment = [&comments](int32_t APos) {
        return std::any_of(comments.begin(), comments.end(), [APos](const TQvRange &c) { return c.Include(APos); });
    };
    const int32_t lines = GetLinesCount();
    for (int32_t line = 0; line < lines; ++line) {
        const TQvRange basic = Line_GetBasicIndexRange(line);
        const TQvRange range = GetABCTextRangeFromBasicIndexRange(basic);
        if (!range.IsNonEmpty() || range.GetEndIndex() >= text.size())
            continue;
        // The character that will stand before the next one once the plan is applied, and
        // the braces opened on this text line and not closed yet.
        char16_t before = text.at(range.StartIndex).unicode();
        int32_t braces = before == u'{' ? 1 : 0;
        for (int32_t p = range.StartIndex + 1; p <= range.GetEndIndex(); ++p) {
            const char16_t c = text.at(p).unicode();
            if (c != u'\r') {
                before = c;
                if (!inComment(p)) {
                    if (c == u'{')
                        ++braces;
                    else if (c == u'}' && braces > 0)
                        --braces;
                }
                continue;
            }
            // A break that ends a line comment (or lies in or right after any comment)
            // stays: without it the comment would run on over the symbols after it. So
            // does one after an open brace: a brace group is one token even over blanks,
            // and joined to the closing brace on a later line it would swallow what lies
            // between.
            if (inComment(p) || inComment(p - 1) || braces > 0 || NoteParts_IsOddBlank(text, p + 1)) {
                before = c;
                braces = 0;
                continue;
            }
            // A plain deletion would join the tokens on either side ("3/4" and "1" into
            // "3/41") or take the blank from before a "//" that opens a comment; a blank
            // stands in unless one is there already or the next character separates.
            TrecVyx4ABCTextReplaceItem item;
            if (before == u' ' || ABC_IsSeparatorChar(text.at(p + 1).unicode())) {
                item.InitializeForDelete(TQvRange::Create(p, 1));
            } else {
                item.Initialize(TQvRange::Create(p, 1), QStringLiteral(" "));
                before = u' ';
            }
            ABC_TextReplaceItems_Add(ATextReplaceItems, item);
        }
        if (line == lines - 1 || FormatABCText_SymbolABCTextIsAtABCLineEnd(basic.GetEndIndex()))
            continue;
        // A text line that begins with "." and a name is a section's start line: a break
        // in front of such characters would end the voice section there.
        int32_t next = range.GetEndIndex() + 1;
        while (next < text.size() && (ABC_IsSeparatorChar(text.at(next).unicode()) || inComment(next)))
            ++next;
        if (next < text.size() && text.at(next) == u'.')
            continue;
        // The break goes only where a blank or tab ends the line's last token, and not in
        // front of an odd blank (see NoteParts_IsOddBlank): elsewhere it would cut a token.
        const int32_t at = range.GetEndIndex() + 1;
        if (text.at(at) != u' ' && text.at(at) != u'\t')
            continue;
        int32_t after = at;
        while (after < text.size() && (text.at(after) == u' ' || text.at(after) == u'\t'))
            ++after;
        if (NoteParts_IsOddBlank(text, after))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForInsert(at, QStringLiteral("\r"));
        ABC_TextReplaceItems_Add(ATextReplaceItems, item);
    }
    return !ATextReplaceItems.empty();
}
