// Editing inside a branch: the caret's edit positions (a note counts one more position
// per right line), the stretches of the voice text each symbol was read from, and the
// planners that turn an edit into text replacements of the voice text. Positions count
// from the voice text's first character; the caller shifts them into the document.
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <algorithm>

namespace {

// A note with two right lines takes three positions, one for its digit and one for each line; any
// other symbol takes one. The conversions between index and position below all rest on this count.
int32_t BranchPositionsOf(const TVyx4Symbol *ASymbol)
{
    const auto *note = Symbol_As<TVyx4SymbolNote>(ASymbol);
    return 1 + (note ? std::max(note->RightlineCount(), 0) : 0);
}

// The result spans both ranges and whatever text lies between them; an invalid side leaves the
// other as it is.
TQvRange BranchCover(const TQvRange &A, const TQvRange &B)
{
    if (!A.IsValid())
        return B;
    if (!B.IsValid())
        return A;
    const int32_t start = std::min(A.StartIndex, B.StartIndex);
    // An empty range has its end index one before its start. Keeping that lower limit lets two
    // empty ranges at 5 give an empty range at 5 again.
    const int32_t end = std::max(A.GetEndIndex(), B.GetEndIndex());
    return TQvRange::Create2(start, std::max(end, start - 1));
}

TrecVyx4ABCTextReplaceItem BranchReplace(const TQvRange &ARange, const QString &AText)
{
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(ARange, AText);
    return item;
}

} // namespace

// ---------------------------------------------------------------------------------
// Edit positions

int32_t TrecVyx4AttachBranchData::Basic_GetSymbolCount_WithRightline() const
{
    int32_t count = 0;
    for (const TVyx4SymbolPtr &s : Buf_Basic)
        count += BranchPositionsOf(s.get());
    return count;
}

int32_t TrecVyx4AttachBranchData::Basic_GetIndexWithRightline_FromNormalIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    // Starting at -1 makes the sum the last position of the symbol. With position counts 1, 3 and
    // 1, index 1 gives -1 + 1 + 3 = 3, the last of its positions 1 to 3.
    int32_t pos = -1;
    for (int32_t i = 0; i <= AIndex; ++i)
        pos += BranchPositionsOf(Buf_Basic[size_t(i)].get());
    return pos;
}

bool TrecVyx4AttachBranchData::Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(
    int32_t APos, TrecVyx4NormalIndexAndRightlineIndex &APair) const
{
    APair = TrecVyx4NormalIndexAndRightlineIndex();
    // A negative position is the caret before the first symbol. It is a normal answer with symbol
    // index -1, not a failure.
    if (APos < 0) {
        APair.ASymbolIndex = -1;
        APair.ARightlineIndex = 0;
        return true;
    }
    int32_t first = 0;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        // With counts 1, 3 and 1, position 2 passes symbol 0, then lies below 1 + 3 and gives
        // symbol 1 with right line index 1. Right line index 0 is the symbol's first position, for
        // a note its digit.
        const int32_t n = BranchPositionsOf(Buf_Basic[size_t(i)].get());
        // Positions beyond the end fall in the last symbol.
        if (APos < first + n || i == Basic_GetLast()) {
            APair.ASymbolIndex = i;
            // The upper limit matters for a position beyond the end: it lands on the last position
            // of the last symbol.
            APair.ARightlineIndex = std::min(APos - first, n - 1);
            return true;
        }
        first += n;
    }
    return true;
}

int32_t TrecVyx4AttachBranchData::GetBasicIndexFromEditPos(int32_t APos) const
{
    TrecVyx4NormalIndexAndRightlineIndex pair;
    Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(APos, pair);
    return pair.ASymbolIndex;
}

int32_t TrecVyx4AttachBranchData::EditPosToInsertPos(int32_t APos) const
{
    if (EditPosIsHome(APos))
        return 0;
    // The number only has to lie behind the last symbol: _CanEditSymbol and
    // GetABCTextInsertPosFromBufferInsertPos both take such an index as the end of the voice.
    if (EditPosIsEnd(APos))
        return 9999;
    return GetBasicIndexFromEditPos(APos) + 1;
}

int32_t TrecVyx4AttachBranchData::GetEditPos_First_OfSameSymbol(int32_t APos) const
{
    if (EditPosIsHome(APos))
        return -1;
    const int32_t i = GetBasicIndexFromEditPos(APos);
    // The last position less the count plus one is the first. For a note that covers positions 1
    // to 3 this is 3 - 3 + 1 = 1.
    return i < 0 ? -1 : Basic_GetIndexWithRightline_FromNormalIndex(i) - BranchPositionsOf(Buf_Basic[size_t(i)].get()) + 1;
}

int32_t TrecVyx4AttachBranchData::GetEditPos_End_OfSameSymbol(int32_t APos) const
{
    if (EditPosIsHome(APos))
        return -1;
    return Basic_GetIndexWithRightline_FromNormalIndex(GetBasicIndexFromEditPos(APos));
}

// ---------------------------------------------------------------------------------
// Text ranges

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeFromBasicSymbol(const TVyx4Symbol *ASymbol) const
{
    if (!ASymbol)
        return TQvRange::Invalid();
    // The index was set when the basic symbol was made from its voice record. A symbol whose index
    // does not fit the record buffer has no text of its own and gives an invalid range.
    const int32_t k = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex;
    if (k < 0 || k >= int32_t(ABCBuf_Voice.size()))
        return TQvRange::Invalid();
    return ABCBuf_Voice[size_t(k)]->Header.ABCTextRange;
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeFromBasicSymbolAndTokenType(const TVyx4Symbol *ASymbol,
                                                                              TVyx4ABCTokenType AType) const
{
    if (!ASymbol)
        return TQvRange::Invalid();
    const int32_t k = ASymbol->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex;
    if (k < 0 || k >= int32_t(ABCBuf_Voice.size()))
        return TQvRange::Invalid();
    // A token exists only if its part was written. The note functions below turn a missing part
    // into an empty range at the place where it belongs, so that replacing that range inserts the
    // text.
    const TrecVyx4ABCTokenInfoItem *item = ABC_TokenItems_Find(ABCBuf_Voice[size_t(k)]->Header.TokenItems, AType);
    return item ? item->ABCTextRange : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeFromBasicIndex(int32_t AIndex, bool bWhole) const
{
    // The end of the voice is an empty range behind the last character of the text. It is valid
    // although no symbol stands there, so callers that need a symbol must check the index too.
    if (Basic_IsDocEnd(AIndex))
        return TQvRange::Create(int32_t(GetVoiceText().size()), 0);
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return TQvRange::Invalid();
    if (bWhole)
        return GetABCTextRangeFromBasicSymbol(s);
    const int32_t k = s->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex;
    if (k < 0 || k >= int32_t(ABCBuf_Voice.size()))
        return TQvRange::Invalid();
    return ABC_TokenItems_GetOwnPartRange(ABCBuf_Voice[size_t(k)]->Header.TokenItems, s->SymbolType());
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_Pitches(int32_t AIndex) const
{
    return GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetNote(AIndex), ttNote_Pitches);
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_Duration(int32_t AIndex) const
{
    // A note without a written duration gets an empty range right behind its pitches. Pitches at 4
    // with length 1 give start 5 with length 0, and a new duration is inserted there.
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetNote(AIndex), ttNote_Duration);
    if (r.IsValid())
        return r;
    const TQvRange p = GetABCTextRangeForNote_Pitches(AIndex);
    return p.IsValid() ? TQvRange::Create(p.StartIndex + p.Length, 0) : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_PitchesAndDuration(int32_t AIndex) const
{
    // With no duration written, the empty range behind the pitches adds nothing, and the result is
    // the pitches alone.
    return BranchCover(GetABCTextRangeForNote_Pitches(AIndex), GetABCTextRangeForNote_Duration(AIndex));
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_Grace(int32_t AIndex) const
{
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetNote(AIndex), ttNote_Grace);
    if (r.IsValid())
        return r;
    // Grace pitches are written before the main pitches, so a missing part has its place at the
    // start of the pitches.
    const TQvRange p = GetABCTextRangeForNote_Pitches(AIndex);
    return p.IsValid() ? TQvRange::Create(p.StartIndex, 0) : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_ArcStartings(int32_t AIndex) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(note, ttNote_ArcStartings);
    if (r.IsValid())
        return r;
    // Start marks stand in front of everything else in the note, so without any the place is the
    // start of the whole note text. The function for end marks uses its end in the same way.
    const TQvRange whole = GetABCTextRangeFromBasicSymbol(note);
    return whole.IsValid() ? TQvRange::Create(whole.StartIndex, 0) : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_ArcEndings(int32_t AIndex) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(note, ttNote_ArcEndings);
    if (r.IsValid())
        return r;
    const TQvRange whole = GetABCTextRangeFromBasicSymbol(note);
    return whole.IsValid() ? TQvRange::Create(whole.StartIndex + whole.Length, 0) : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForNote_ControlOptions(int32_t AIndex) const
{
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetNote(AIndex), ttControlOptions);
    if (r.IsValid())
        return r;
    // Missing options belong behind the duration, or behind the pitches if no duration is written,
    // and not at the end of the note, where the arc end marks have their place.
    const TQvRange pd = GetABCTextRangeForNote_PitchesAndDuration(AIndex);
    return pd.IsValid() ? TQvRange::Create(pd.StartIndex + pd.Length, 0) : TQvRange::Invalid();
}

TQvRange TrecVyx4AttachBranchData::GetABCTextRangeForAllSymbol_ControlOptions(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return TQvRange::Invalid();
    if (s->IsNote())
        return GetABCTextRangeForNote_ControlOptions(AIndex);
    const TQvRange r = GetABCTextRangeFromBasicSymbolAndTokenType(s, ttControlOptions);
    if (r.IsValid())
        return r;
    // The options of a barline follow the barline token itself; for other symbols the whole text
    // is the base. An empty base gives an invalid range, as options need something to follow.
    const TQvRange key = s->IsBarline() ? GetABCTextRangeFromBasicSymbolAndTokenType(s, ttBarline_Pure_Barline)
                                        : GetABCTextRangeFromBasicSymbol(s);
    return key.IsNonEmpty() ? TQvRange::Create(key.StartIndex + key.Length, 0) : TQvRange::Invalid();
}

bool TrecVyx4AttachBranchData::GetABCTextRangeForArc(int32_t AAttachIndex, TQvRange &AStartMark,
                                                     TQvRange &AEndMark) const
{
    AStartMark = TQvRange::Invalid();
    AEndMark = TQvRange::Invalid();
    const TVyx4Symbol *arcSymbol = Attach_GetSymbol(AAttachIndex);
    if (!arcSymbol || !arcSymbol->IsArc())
        return false;
    // The symbol may hold its two notes in either order. They are swapped so that s is the start,
    // where the opening mark is looked for, and e is the end.
    int32_t s = arcSymbol->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    int32_t e = arcSymbol->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2;
    if (e < s)
        std::swap(s, e);
    // Of two arcs over the same notes, the one the symbol was made for: each has marks of
    // its own at both ends.
    int32_t a = -1;
    for (size_t i = 0; i < ArcInfoArray.size() && a < 0; ++i)
        if (ArcInfoArray[i].AttachIndex_Full == AAttachIndex)
            a = int32_t(i);
    // If no arc record names this attach symbol, the arc is looked up by its pair of notes
    // instead.
    if (a < 0)
        a = ArcInfoArray_BasicIndexOf(s, e);
    if (a < 0 || !Basic_IsNote(s) || !Basic_IsNote(e))
        return false;
    const TrecVyx4ArcInfoItem &arc = ArcInfoArray[size_t(a)];
    const QString text = GetVoiceText();
    const TQvRange starts = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(s), ttNote_ArcStartings);
    // One token holds all start marks of the note, and a mark can be longer than one character, as
    // with a tuplet number. They are therefore read again, and the one with the arc's depth is
    // taken.
    if (starts.IsNonEmpty()) {
        TVyx4ABCArcStartingsInfoItems marks;
        int32_t end = -1;
        if (ABC_ParseArcStartings(text, starts, marks, end))
            for (const TrecVyx4ABCArcStartingsInfoItem &m : marks)
                if (m.Depth == arc.Depth_Start) {
                    AStartMark = m.TextRange;
                    break;
                }
    }
    const TQvRange ends = GetABCTextRangeFromBasicSymbolAndTokenType(Basic_GetSymbol(e), ttNote_ArcEndings);
    // End marks are one character each, so the depth serves as the offset: a token at 20 and depth
    // 1 give the character at 21. The length test keeps the result inside the token.
    if (ends.IsNonEmpty() && arc.Depth_End < ends.Length)
        AEndMark = TQvRange::Create(ends.StartIndex + arc.Depth_End, 1);
    // True needs both marks, but on false one of them may still be filled, and
    // GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds makes use of that.
    return AStartMark.IsValid() && AEndMark.IsValid();
}

void TrecVyx4AttachBranchData::GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(int32_t AIndex,
                                                                                     TArrayOfTQvRange &ARanges) const
{
    ARanges.clear();
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s)
        return;
    // The symbol's own text must be pushed first, because the loop compares each mark with the
    // front of the list.
    ARanges.push_back(GetABCTextRangeFromBasicSymbol(s));
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        const int32_t first = arc.BasicIndexRange.StartIndex;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        if (first != AIndex && last != AIndex)
            continue;
        TQvRange startMark, endMark;
        // The result is ignored on purpose: only the mark at the far note is wanted, and each is
        // tested by itself below.
        GetABCTextRangeForArc(arc.AttachIndex_Full, startMark, endMark);
        // A mark already inside the symbol's own text is left out, or the same characters would be
        // deleted twice.
        if (first == AIndex && endMark.IsValid() && !ARanges.front().Include(endMark))
            ARanges.push_back(endMark);
        if (last == AIndex && startMark.IsValid() && !ARanges.front().Include(startMark))
            ARanges.push_back(startMark);
    }
    // The ranges run from the back of the text to the front. Removing them in this order leaves
    // the later ones valid: a cut at 20 does not move a range that starts at 5.
    std::sort(ARanges.begin(), ARanges.end(),
              [](const TQvRange &a, const TQvRange &b) { return a.StartIndex > b.StartIndex; });
}

int32_t TrecVyx4AttachBranchData::GetABCTextInsertPosFromBufferInsertPos(int32_t AIndex) const
{
    if (Basic_IsEmpty())
        return -1;
    // An index behind the last symbol gives the end of that symbol's text, not the end of the
    // voice text, so blanks after it stay behind the new symbol.
    if (AIndex > Basic_GetLast()) {
        const TQvRange r = GetABCTextRangeFromBasicSymbol(Buf_Basic.back().get());
        return r.IsValid() ? r.StartIndex + r.Length : -1;
    }
    const TQvRange r = GetABCTextRangeFromBasicSymbol(Basic_GetSymbol(AIndex));
    return r.IsValid() ? r.StartIndex : -1;
}

bool TrecVyx4AttachBranchData::SectionVoice_AppendSymbol(const QString &AText, TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // A branch without symbols (a voice of blanks) takes the symbol at the end of its text.
    if (ABCBuf_Voice.empty()) {
        AItem.InitializeForInsert(int32_t(GetVoiceText().size()), AText);
        return true;
    }
    // This takes the last record read and not the last basic symbol. The symbol list may end
    // earlier than the records, and the new text must come after all of them.
    const TQvRange last = ABCBuf_Voice.back()->Header.ABCTextRange;
    if (!last.IsValid())
        return false;
    AItem.InitializeForInsert(last.StartIndex + last.Length, AText);
    return true;
}

bool TrecVyx4AttachBranchData::StartsWithKuoHao() const
{
    auto isStart = [this](int32_t i) {
        const auto *m = Symbol_As<TVyx4SymbolAccompMarker>(Basic_GetSymbol(i));
        return m && m->IsStart();
    };
    // A barline may stand before the opening marker, so "| (" counts as a start just like "(". The
    // closing side allows one barline after the marker in the same way.
    return isStart(0) || (Basic_IsBarline(0) && isStart(1));
}

bool TrecVyx4AttachBranchData::EndsWithKuoHao() const
{
    auto isEnd = [this](int32_t i) {
        const auto *m = Symbol_As<TVyx4SymbolAccompMarker>(Basic_GetSymbol(i));
        return m && m->IsEnd();
    };
    const int32_t last = Basic_GetLast();
    return isEnd(last) || (Basic_IsBarline(last) && isEnd(last - 1));
}

// ---------------------------------------------------------------------------------
// Planners: inserting, changing and removing symbols

bool TrecVyx4AttachBranchData::_CanEditSymbol(int32_t AAction, int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem,
                                              const QString &AText) const
{
    // The item is made invalid before any test, so a caller that overlooks a false result does not
    // apply an old replacement.
    AItem.SetToInvalid();
    if (AIndex < 0)
        return false;
    // The action is 0 to insert before AIndex, 1 to replace the symbol's text and 2 to remove it.
    // AText is not used for 2.
    switch (AAction) {
    case 0: {
        // In an empty branch, or behind the last symbol, an insert becomes an append.
        if (Basic_IsEmpty() || AIndex > Basic_GetLast())
            return SectionVoice_AppendSymbol(AText, AItem);
        const TQvRange r = GetABCTextRangeFromBasicIndex(AIndex, true);
        if (!r.IsValid())
            return false;
        // In front of a note the text goes right at the start of its whole text, which is also
        // before its arc start marks.
        if (Basic_IsNote(AIndex)) {
            AItem.InitializeForInsert(r.StartIndex, AText);
        } else if (AIndex > 0 && Basic_IsNote(AIndex - 1)) {
            // Between a note and a symbol of another kind, the text goes directly behind the note.
            // The blanks already there then part the new symbol from the one after it.
            const TQvRange before = GetABCTextRangeFromBasicIndex(AIndex - 1, true);
            if (!before.IsValid())
                return false;
            AItem.InitializeForInsert(before.StartIndex + before.Length, AText);
        } else {
            // With no note on either side, a blank is added to part the new text from the next
            // symbol. Text such as " | " already ends with one and is used as it is.
            AItem.InitializeForInsert(r.StartIndex, AText.endsWith(u' ') ? AText : AText + u' ');
        }
        return true;
    }
    case 1:
    case 2: {
        const TQvRange r = GetABCTextRangeFromBasicIndex(AIndex, true);
        // The index is checked as well because the end of the voice has a valid but empty range,
        // where there is nothing to replace or remove.
        if (!Basic_CheckIndex(AIndex) || !r.IsValid())
            return false;
        AItem = BranchReplace(r, AAction == 1 ? AText : QString());
        return true;
    }
    default: return false;
    }
}

bool TrecVyx4AttachBranchData::CanInsertSymbol_PureNote(int32_t AIndex, const TrecVyx4MusicPureNote &ANote,
                                                        TrecVyx4ABCTextReplaceItem &AItem) const
{
    return _CanEditSymbol(0, AIndex, AItem, DataToText_PureNote(ANote));
}

bool TrecVyx4AttachBranchData::CanInsertSymbol_Barline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const
{
    // The blanks on both sides make the barline a chunk of its own, so it is not read together
    // with the symbols next to it.
    return _CanEditSymbol(0, AIndex, AItem, QStringLiteral(" | "));
}

bool TrecVyx4AttachBranchData::CanInsertSymbol_AccompMarker(int32_t AIndex, bool bEnd,
                                                            TrecVyx4ABCTextReplaceItem &AItem) const
{
    return _CanEditSymbol(0, AIndex, AItem, bEnd ? QStringLiteral(" ) ") : QStringLiteral(" ( "));
}

bool TrecVyx4AttachBranchData::CanInsertOrToggleBarline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem,
                                                        bool &bToggled) const
{
    bToggled = false;
    // Right behind a barline no second one is inserted; the style of the existing one moves on
    // instead. bToggled is set even if that change then fails, so the return value has to be
    // tested first.
    if (Basic_IsBarline(AIndex - 1)) {
        bToggled = true;
        return CanToggleBarlineStyle(AIndex - 1, AItem);
    }
    return CanInsertSymbol_Barline(AIndex, AItem);
}

bool TrecVyx4AttachBranchData::CanToggleBarlineStyle(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const
{
    const auto *barline = Symbol_As<TVyx4SymbolBarline>(Basic_GetSymbol(AIndex));
    if (!barline)
        return false;
    TrecVyx4SymbolBarline rec;
    // The new text comes from a fresh record that holds the next style of the toggle cycle and
    // takes the place of the symbol's whole text.
    rec.Initialize(Barline_GetNextToggleStyle(barline->Style()));
    return _CanEditSymbol(1, AIndex, AItem, rec.ToABCText(false));
}

bool TrecVyx4AttachBranchData::CanDeleteBasicSymbol(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    // A branch keeps at least one symbol: with fewer than two the request is refused.
    if (Basic_GetCount() < 2 || !Basic_CheckIndex(AIndex))
        return false;
    TArrayOfTQvRange ranges;
    // The list also holds the marks at the far ends of the symbol's arcs. Left in the text, those
    // would be opening or closing marks without a partner.
    GetABCTextRangeArrayFromBasicIndex_WithArcAnotherEnds(AIndex, ranges);
    for (const TQvRange &r : ranges)
        if (r.IsValid()) {
            TrecVyx4ABCTextReplaceItem item;
            item.InitializeForDelete(r);
            AItems.push_back(item);
        }
    return !AItems.empty();
}

bool TrecVyx4AttachBranchData::CanDeleteBasicSymbol_FromEditPos(int32_t APos, bool bBackspace,
                                                                TVyx4ABCTextReplaceItems &AItems, int32_t &ANewPos) const
{
    AItems.clear();
    ANewPos = APos;
    if (Basic_IsEmpty())
        return false;
    int32_t target = -1;
    // Before the first symbol only a forward delete has something to remove, and the caret stays
    // where it is.
    if (EditPosIsHome(APos)) {
        if (bBackspace)
            return false;
        target = 0;
        ANewPos = -1;
    } else if (EditPosIsEnd(APos)) {
        if (!bBackspace)
            return false;
        target = Basic_GetLast();
        ANewPos = Basic_GetLast();
    } else {
        const int32_t i = GetBasicIndexFromEditPos(APos);
        if (bBackspace) {
            target = i;
            // The caret goes to the last position of the symbol before. With counts 1, 3 and 1,
            // Backspace at position 2 removes symbol 1 and gives 1 - 1 = 0.
            ANewPos = GetEditPos_First_OfSameSymbol(APos) - 1;
        } else {
            target = i + 1;
            // A forward delete first moves the caret to the last position of the symbol it stands
            // on, so that it does not stay between the right lines of a note. ANewPos counts only
            // if the result is true.
            ANewPos = GetEditPos_End_OfSameSymbol(APos);
        }
    }
    // The target may lie behind the last symbol here; the index check in CanDeleteBasicSymbol
    // refuses it.
    return CanDeleteBasicSymbol(target, AItems);
}

// ---------------------------------------------------------------------------------
// Planners: control options and spacing

bool TrecVyx4AttachBranchData::CanChangeControlOptions(int32_t AIndex, const TrecVyx4SymbolControlOptions &AOptions,
                                                       TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    // The range covers the written options or, if there are none, the empty place for them. One
    // replacement therefore serves for changing and for adding.
    const TQvRange r = GetABCTextRangeForAllSymbol_ControlOptions(AIndex);
    if (!r.IsValid())
        return false;
    AItem = BranchReplace(r, AOptions.ToABCText());
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeHideLevel(int32_t AIndex, TVyx4SymbolHideLevel ALevel,
                                                  TrecVyx4ABCTextReplaceItem &AItem) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s || !s->GetControlOptionsPtr())
        return false;
    // The planner changes a copy of all present options, because the whole options text is written
    // anew. Starting from empty options would drop the spacing the symbol already has.
    TrecVyx4SymbolControlOptions options = *s->GetControlOptionsPtr();
    options.SetHideLevel(ALevel);
    return CanChangeControlOptions(AIndex, options, AItem);
}

bool TrecVyx4AttachBranchData::CanToggleAllBarlineHideLevel(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    TVyx4SymbolHideLevel level = shlAll;
    bool first = true;
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        if (!Basic_IsBarline(i))
            continue;
        // The first barline decides for all of them: if it is hidden, they are all shown,
        // otherwise all hidden. Barlines in mixed states therefore agree after one call.
        if (first) {
            level = Buf_Basic[size_t(i)]->Hided() ? shlNone : shlAll;
            first = false;
        }
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeHideLevel(i, level, item))
            AItems.push_back(item);
    }
    return !AItems.empty();
}

bool TrecVyx4AttachBranchData::CanChangeAWCoef(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem, float AValue) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s || !s->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *s->GetControlOptionsPtr();
    options.AWCoef.ChangeAWCoef(AValue);
    return CanChangeControlOptions(AIndex, options, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeAWCoef(int32_t AIndex, TVyx4InlineChangeAction_AWCoef AAction,
                                               TrecVyx4ABCTextReplaceItem &AItem, float AValue) const
{
    AItem.SetToInvalid();
    if (!Basic_CheckIndex(AIndex))
        return false;
    // The present value is measured from where the symbols stand, not read from the options, so
    // the relative actions also work on a symbol that has no spacing of its own yet.
    const float present = Basic_GetAWCoef_2(AIndex);
    auto xOf = [this](int32_t i) {
        TGPPointF p;
        Basic_GetSymbolPos(i, p);
        return p.X;
    };
    float result = 0.0f;
    switch (AAction) {
    // Unlocking writes 0 and returns before the lower limit below, which would turn it into a
    // fixed spacing of 0.01.
    case nicaAWCoef_Unlock: return CanChangeAWCoef(AIndex, AItem, 0.0f);
    case nicaAWCoef_SetToValue: result = AValue; break;
    case nicaAWCoef_SetToNextGrid:
    // The grid step starts from the X of the next symbol, because that is the one that moves when
    // this symbol's width changes.
    case nicaAWCoef_SetToPrevGrid: result = present + GetAWCoefDeltaForAction(AAction, xOf(AIndex + 1)); break;
    case nicaAWCoef_Increase_Small:
    case nicaAWCoef_Increase_Large:
    case nicaAWCoef_Decrease_Small:
    case nicaAWCoef_Decrease_Large: result = present + GetAWCoefDeltaForAction(AAction, xOf(0)); break;
    // A zoom multiplies and a delta adds: with a present value of 2.0, a zoom of 1.5 gives 3.0 and
    // a delta of 1.5 gives 3.5.
    case nicaAWCoef_Zoom: result = AValue * present; break;
    case nicaAWCoef_Delta: result = AValue + present; break;
    default: return false;
    }
    // The limit keeps a computed value above 0, because 0 is what the unlock action writes.
    return CanChangeAWCoef(AIndex, AItem, std::max(result, 0.01f));
}

bool TrecVyx4AttachBranchData::CanAdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, int32_t AIndex,
                                                             TrecVyx4ABCTextReplaceItem &AItem,
                                                             int32_t ARightlineIndex) const
{
    AItem.SetToInvalid();
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (!note || note->RightlineCount() <= 0 || ARightlineIndex < 0)
        return false;
    TrecVyx4SymbolControlOptions options = note->SymbolRec.ControlOptions;
    const int32_t count = note->RightlineCount();
    // An index below the count moves that right line. The count itself, or anything above it,
    // stands for the space behind the last line.
    if (ARightlineIndex < count) {
        TRightLineSpacingCoefArray coefs = note->SymbolRec.RightLineSpacing_GetCoefArray();
        // The index was tested against RightlineCount only, so the array must have an entry for
        // each right line of the note.
        const float c = coefs[size_t(ARightlineIndex)];
        const float x = note->GetRighlineOffsetX(ARightlineIndex) + note->Pos().X;
        // A right line keeps a spacing of at least 1.0, however large the step down is.
        const float c2 = std::max(c + GetAWCoefDeltaForAction(AAction, x), 1.0f);
        coefs[size_t(ARightlineIndex)] = c2;
        options.AWCoef.RightLineSpacingCoefArray = coefs;
        // The note's width changes by as much as the line really moved. If the line goes from 2.0
        // to 2.5, a width of 5.0 becomes 5.5, and the space behind the last line stays the same.
        options.AWCoef.AWCoef = c2 - c + note->AWCoef();
    } else {
        TGPPointF next;
        Basic_GetSymbolPos(AIndex + 1, next);
        // The width may not fall below the last right line's offset plus one. With that offset at
        // 4.0, the smallest width is 5.0, so the next symbol does not run into the line.
        options.AWCoef.AWCoef = std::max(note->AWCoef() + GetAWCoefDeltaForAction(AAction, next.X),
                                         note->GetRighlineOffsetCoefX(count - 1) + 1.0f);
    }
    return CanChangeControlOptions(AIndex, options, AItem);
}

bool TrecVyx4AttachBranchData::CanUnlockAWCoef(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem,
                                               bool bAlsoRightLines) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s || !s->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *s->GetControlOptionsPtr();
    options.AWCoef.UnlockAWCoef();
    // Without this flag only the symbol's own width is released, and the spacing of its right
    // lines stays fixed.
    if (bAlsoRightLines)
        options.AWCoef.UnlockRightLineSpacing();
    return CanChangeControlOptions(AIndex, options, AItem);
}

bool TrecVyx4AttachBranchData::CanUnlockAWCoef_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!ARange.IsNonEmpty())
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TrecVyx4ABCTextReplaceItem item;
        // Symbols that cannot be unlocked are passed over. The function returns true for any range
        // that is not empty, even if the list stays empty, so callers should look at the list.
        if (CanUnlockAWCoef(i, item, true))
            AItems.push_back(item);
    }
    return true;
}

bool TrecVyx4AttachBranchData::CanUnlockAWCoef_All(TVyx4ABCTextReplaceItems &AItems) const
{
    if (Basic_IsEmpty()) {
        AItems.clear();
        return false;
    }
    return CanUnlockAWCoef_Range(TQvRange::Create2(0, Basic_GetLast()), AItems);
}

bool TrecVyx4AttachBranchData::CanZoomAWCoef_All(TVyx4ABCTextReplaceItems &AItems, float AFactor) const
{
    AItems.clear();
    // The last symbol is left out because its width is measured to a next symbol, and it has none.
    for (int32_t i = 0; i < Basic_GetLast(); ++i) {
        TrecVyx4ABCTextReplaceItem item;
        // Each measured width is written as a fixed value. A factor of 0.5 turns 3.0 into 1.5, and
        // the limit keeps symbols that stand at one X from being written as 0.
        if (CanChangeAWCoef(i, item, std::max(AFactor * Basic_GetAWCoef_2(i), 0.01f)))
            AItems.push_back(item);
    }
    return !AItems.empty();
}

bool TrecVyx4AttachBranchData::CanAdjustAWCoef_All(TVyx4ABCTextReplaceItems &AItems, float AWidth) const
{
    AItems.clear();
    float sum = 0.0f;
    // The sum runs over the same symbols that CanZoomAWCoef_All will change, so the factor made
    // from it fits the whole line.
    for (int32_t i = 0; i < Basic_GetLast(); ++i)
        sum += Basic_GetAWCoef_2(i);
    // Symbols that all stand at one X give no sum to scale.
    if (!(sum > 0.0f))
        return false;
    // AWidth is the wanted change of the sum, in the same unit. A sum of 20 and a change of 5 give
    // a factor of 1.25; a change of -18 would give 0.1 and is held at 0.3.
    return CanZoomAWCoef_All(AItems, std::max((AWidth + sum) / sum, 0.3f));
}

// ---------------------------------------------------------------------------------
// Planners: notes

bool TrecVyx4AttachBranchData::CanChangeNote_Pitch(int32_t AIndex, const TrecVyx4Pitch &APitch,
                                                   TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TQvRange r = GetABCTextRangeForNote_Pitches(AIndex);
    if (!r.IsValid())
        return false;
    // The range covers all main pitches of the note, so a chord becomes a single pitch here.
    // Callers that want to keep a chord go through CanChangeNote_Pitches.
    AItem = BranchReplace(r, DataToText_Pitch(APitch));
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeNote_Pitches(int32_t AIndex, const TVyx4Pitches &APitches,
                                                     TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TQvRange r = GetABCTextRangeForNote_Pitches(AIndex);
    // An empty list is refused, since writing it would leave a note without any pitch in the text.
    if (!r.IsValid() || APitches.empty())
        return false;
    AItem = BranchReplace(r, DataToText_ChordPitches(APitches));
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeNote_Digit(int32_t AIndex, int32_t ADigit,
                                                   TrecVyx4ABCTextReplaceItem &AItem) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (Basic_IsEmpty() || !note || ADigit < 0 || ADigit > 8)
        return false;
    TrecVyx4Pitch pitch;
    pitch.Digit = TVyx4Digit(ADigit);
    // The accidental is kept from the main pitch, while the octave goes back to 0, so a new digit
    // starts in the middle octave.
    pitch.Accidental = note->GetMainNotePitch().Accidental;
    pitch.Octave = 0;
    return CanChangeNote_Pitch(AIndex, pitch, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeNote_SetDuration(int32_t AIndex, TVyx4Duration ADuration,
                                                         TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const TQvRange r = GetABCTextRangeForNote_Duration(AIndex);
    if (!r.IsValid())
        return false;
    // If no duration is written yet, the range is empty and lies right behind the pitches, and the
    // text is inserted there. The three toggles below all end in this function.
    AItem = BranchReplace(r, Duration_ToABCText(ADuration));
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeNote_ToggleRightDot(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (!note)
        return false;
    // The cycle runs on a copy. The symbol itself does not change until the branch is built again
    // from the edited text.
    TVyx4Duration d = note->GetDuration();
    Duration_CycleDots(d);
    return CanChangeNote_SetDuration(AIndex, d, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeNote_ToggleRightline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (!note)
        return false;
    TVyx4Duration d = note->GetDuration();
    Duration_CycleRightLines(d);
    return CanChangeNote_SetDuration(AIndex, d, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeNote_ToggleUnderline(int32_t AIndex, TrecVyx4ABCTextReplaceItem &AItem) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (!note)
        return false;
    TVyx4Duration d = note->GetDuration();
    Duration_CycleUnderlines(d);
    return CanChangeNote_SetDuration(AIndex, d, AItem);
}

bool TrecVyx4AttachBranchData::CanSetUnderline_Range(const TQvRange &ARange, int32_t AUnderlineCount,
                                                     TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!ARange.IsNonEmpty())
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TVyx4Symbol *s = Basic_GetSymbol(i);
        // An index behind the last symbol ends the loop, while a symbol that is not a note is only
        // passed over.
        if (!s)
            break;
        const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(s);
        if (!note)
            continue;
        TVyx4Duration d = note->GetDuration();
        // The count is reached by stepping through the underline cycle, eight times at most. A
        // count the cycle does not meet leaves the note out of the list instead of looping without
        // end.
        for (int32_t k = 0; k < 8 && Duration_GetUnderlineCount(d) != AUnderlineCount; ++k)
            Duration_CycleUnderlines(d);
        if (Duration_GetUnderlineCount(d) != AUnderlineCount)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeNote_SetDuration(i, d, item))
            AItems.push_back(item);
    }
    return !AItems.empty();
}

bool TrecVyx4AttachBranchData::CanChangeNote_Octave_FromEditPos(int32_t APos, bool bDown,
                                                                TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const int32_t i = GetBasicIndexFromEditPos(APos);
    const TVyx4SymbolNote *note = Basic_GetNote(i);
    // Rests and drum notes have no octave to move.
    if (!note || note->IsRest() || note->IsDrum())
        return false;
    TrecVyx4SymbolNote rec = note->SymbolRec;
    // The step is tried on a copy of the record. If the octave cannot go further, the copy reports
    // it and no edit is planned.
    if (bDown ? !rec.DecreaseOctave() : !rec.IncreaseOctave())
        return false;
    // Grace and main pitches are written anew together, so that a change to either part of the
    // record reaches the text. Without grace pitches, their empty range at the start of the
    // pitches adds nothing.
    const TQvRange r = BranchCover(GetABCTextRangeForNote_Grace(i), GetABCTextRangeForNote_Pitches(i));
    if (!r.IsValid())
        return false;
    AItem = BranchReplace(r, DataToText_NoteGracePitches(rec) + DataToText_NotePitches(rec));
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeNote_AddOrRemoveChordPitch_FromEditPos(int32_t APos,
                                                                              const TrecVyx4Pitch &APitch,
                                                                              TrecVyx4ABCTextReplaceItem &AItem) const
{
    const int32_t i = GetBasicIndexFromEditPos(APos);
    const TVyx4SymbolNote *note = Basic_GetNote(i);
    if (!note || note->IsDrum() || APitch.IsDrum())
        return false;
    TVyx4Pitches pitches = note->GetPitches();
    // The pitch is compared as a whole, so the same digit in another octave counts as a different
    // pitch and is added, not removed.
    auto it = std::find(pitches.begin(), pitches.end(), APitch);
    if (it != pitches.end()) {
        // The last pitch cannot be taken away, and a chord that already has eight does not take
        // another.
        if (pitches.size() <= 1)
            return false;
        pitches.erase(it);
    } else {
        if (pitches.size() >= 8)
            return false;
        pitches.push_back(APitch);
    }
    return CanChangeNote_Pitches(i, pitches, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeAWCoefAndRightlineSpacingCoef(int32_t AIndex,
                                                                      const TRightLineSpacingCoefArray &ACoefs,
                                                                      TrecVyx4ABCTextReplaceItem &AItem,
                                                                      float AValue) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    if (!s || !s->GetControlOptionsPtr())
        return false;
    TrecVyx4SymbolControlOptions options = *s->GetControlOptionsPtr();
    // Both values are taken as given: the lower limits of the stepwise planners do not apply here,
    // so the caller must pass values that fit each other.
    options.AWCoef.AWCoef = AValue;
    options.AWCoef.RightLineSpacingCoefArray = ACoefs;
    return CanChangeControlOptions(AIndex, options, AItem);
}

bool TrecVyx4AttachBranchData::CanChangeNoteToDrum(int32_t AIndex, char16_t ADrumChar, bool bUseCoreFont,
                                                   TrecVyx4ABCTextReplaceItem &AItem) const
{
    TrecVyx4Pitch pitch;
    pitch.Initialize_ToDrumPitch(ADrumChar, bUseCoreFont);
    return Basic_IsNote(AIndex) && CanChangeNote_Pitch(AIndex, pitch, AItem);
}

bool TrecVyx4AttachBranchData::CanConvertNoteToDrum_Range(const TQvRange &ARange, const QString &AChars,
                                                          TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (AChars.isEmpty() || !ARange.IsNonEmpty())
        return false;
    int32_t k = 0;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        const TVyx4SymbolNote *note = Basic_GetNote(i);
        if (!note)
            continue;
        // Characters are used up by notes only, and when they run out the rest get '/'. Two
        // characters over four notes give the first, the second, '/' and '/'.
        const char16_t c = k < int32_t(AChars.size()) ? AChars.at(k).unicode() : u'/';
        // The counter moves on before the character is tested, so one that is refused still uses
        // up its note, and the characters after it stay with the notes they were meant for.
        ++k;
        TrecVyx4Pitch pitch;
        if (!pitch.Initialize_FromDrumConversionChar(c))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeNote_Pitch(i, pitch, item))
            AItems.push_back(item);
    }
    return !AItems.empty();
}

bool TrecVyx4AttachBranchData::CanChangeNote_AddOrRemoveGracePitch_FromEditPos(int32_t APos,
                                                                              const TrecVyx4Pitch &APitch,
                                                                              TrecVyx4ABCTextReplaceItem &AItem) const
{
    AItem.SetToInvalid();
    const int32_t i = GetBasicIndexFromEditPos(APos);
    const TVyx4SymbolNote *note = Basic_GetNote(i);
    if (!note)
        return false;
    TVyx4Pitches grace = note->GetGracePitches();
    // Only the last grace pitch can be taken back by giving it again. A pitch that equals an
    // earlier one is added once more, until there are eight.
    if (!grace.empty() && grace.back() == APitch)
        grace.pop_back();
    else if (grace.size() <= 7)
        grace.push_back(APitch);
    else
        return false;
    TrecVyx4SymbolNote rec = note->SymbolRec;
    rec.GraceNote.Pitches = grace;
    // For a note without grace pitches this is an empty range in front of the main pitches, so the
    // first one is inserted there.
    const TQvRange r = GetABCTextRangeForNote_Grace(i);
    if (!r.IsValid())
        return false;
    AItem = BranchReplace(r, DataToText_NoteGracePitches(rec));
    return true;
}

bool TrecVyx4AttachBranchData::CanChangeNote_ToggleAccidental_FromEditPos(int32_t APos,
                                                                         TrecVyx4ABCTextReplaceItem &AItem) const
{
    const int32_t i = GetBasicIndexFromEditPos(APos);
    const TVyx4SymbolNote *note = Basic_GetNote(i);
    // Chords are refused because the single pitch written below would take the place of all their
    // pitches.
    if (!note || note->IsChord() || note->IsDrum())
        return false;
    TrecVyx4Pitch pitch = note->GetMainNotePitch();
    Accidental_Cycle(pitch.Accidental);
    return CanChangeNote_Pitch(i, pitch, AItem);
}

bool TrecVyx4AttachBranchData::CanTranspose(int32_t AIndex, int32_t AAmount, TrecVyx4ABCTextReplaceItem &AItem,
                                            bool bSemitone) const
{
    const TVyx4SymbolNote *note = Basic_GetNote(AIndex);
    if (!note || note->IsDrum())
        return false;
    TVyx4Pitches pitches = note->GetPitches();
    // The pitches are moved in a copy. If one of them cannot be moved, the whole note is left
    // alone, so a chord is never transposed in part.
    for (TrecVyx4Pitch &p : pitches)
        if (!p.Transpose(AAmount, bSemitone))
            return false;
    if (pitches.size() > 1)
        return CanChangeNote_Pitches(AIndex, pitches, AItem);
    return !pitches.empty() && CanChangeNote_Pitch(AIndex, pitches.front(), AItem);
}

bool TrecVyx4AttachBranchData::CanTranspose_Range(const TQvRange &ARange, int32_t AAmount,
                                                  TVyx4ABCTextReplaceItems &AItems, bool bSemitone) const
{
    AItems.clear();
    if (!ARange.IsNonEmpty())
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TrecVyx4ABCTextReplaceItem item;
        // Notes that cannot be moved are passed over one by one, so the rest of the range is still
        // transposed.
        if (CanTranspose(i, AAmount, item, bSemitone))
            AItems.push_back(item);
    }
    return !AItems.empty();
}

// ---------------------------------------------------------------------------------
// Planners: arcs

bool TrecVyx4AttachBranchData::CanAddArc(int32_t AIndexA, int32_t AIndexB, int32_t &AEndPos, int32_t &AStartPos) const
{
    AEndPos = -1;
    AStartPos = -1;
    // Besides two notes in rising order, this asks that no arc joins the same pair yet and that
    // the arc list accepts the new one.
    if (!(AIndexA < AIndexB) || !Basic_IsNote(AIndexA) || !Basic_IsNote(AIndexB) ||
        ArcInfoArray_BasicIndexOf(AIndexA, AIndexB) >= 0 || !ArcInfoArray_CanAddArc(AIndexA, AIndexB))
        return false;
    // The new ")" goes before the end marks already there.
    AEndPos = GetABCTextRangeForNote_ArcEndings(AIndexB).StartIndex;
    // Without start marks this is the empty range at the start of the note text, so the same
    // positions also serve for the first arc of the note.
    const TQvRange starts = GetABCTextRangeForNote_ArcStartings(AIndexA);
    std::vector<int32_t> starting;
    ArcInfoArray_GetArcArray_StartsFrom(AIndexA, starting);
    if (starting.empty()) {
        AStartPos = starts.StartIndex;
        return AStartPos >= 0 && AEndPos >= 0;
    }
    // Outside the longest arc that ends before b, else inside all of them.
    int32_t outer = -1;
    // A later match replaces an earlier one, so the result depends on the order in which the
    // starting arcs are listed.
    for (int32_t a : starting)
        if (ArcInfoArray[size_t(a)].BasicIndexRange.GetEndIndex() < AIndexB)
            outer = a;
    // If an arc from 2 to 4 exists, a new one from 2 to 6 must contain it, so its mark goes before
    // the old one. If only 2 to 9 exists, the new mark goes behind all start marks and lies
    // inside.
    if (outer >= 0) {
        TQvRange startMark, endMark;
        if (GetABCTextRangeForArc(ArcInfoArray[size_t(outer)].AttachIndex_Full, startMark, endMark))
            AStartPos = startMark.StartIndex;
    } else {
        AStartPos = starts.StartIndex + starts.Length;
    }
    return AStartPos >= 0 && AEndPos >= 0;
}

bool TrecVyx4AttachBranchData::CanAddArc_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems,
                                               bool bTuplet) const
{
    AItems.clear();
    if (!ARange.IsNonEmpty())
        return false;
    int32_t endPos = -1, startPos = -1;
    if (!CanAddArc(ARange.StartIndex, ARange.GetEndIndex(), endPos, startPos))
        return false;
    int32_t notes = 0;
    // Only notes count toward the tuplet number. Three notes with a barline among them give 3, and
    // the opening mark is written as "{(3}".
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        notes += Basic_IsNote(i) ? 1 : 0;
    TrecVyx4ABCTextReplaceItem open, close;
    // Both positions refer to the text as it is now, and the opening item comes first in the list.
    // Applying the items must allow for the shift the first insert causes.
    open.InitializeForInsert(startPos, bTuplet ? QStringLiteral("{(%1}").arg(notes) : QStringLiteral("("));
    close.InitializeForInsert(endPos, QStringLiteral(")"));
    AItems.push_back(open);
    AItems.push_back(close);
    return true;
}

bool TrecVyx4AttachBranchData::CanAddTupletArc_Range(const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems,
                                                     int32_t ANumber) const
{
    AItems.clear();
    // A tuplet needs 2 to 20 symbols, and the loop below asks that each of them is a note, so it
    // cannot reach across a barline as a plain arc can.
    if (!Basic_CheckIndex(ARange) || ARange.Length < 2 || ARange.Length > 20)
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!Basic_IsNote(i))
            return false;
    // A negative number means as many as there are notes: five notes and -1 give 5. A given number
    // is held between 2 and 20, so 1 becomes 2.
    const int32_t number = std::clamp(ANumber < 0 ? ARange.Length : ANumber, 2, 20);
    const TQvRange starts = GetABCTextRangeForNote_ArcStartings(ARange.StartIndex);
    const TQvRange ends = GetABCTextRangeForNote_ArcEndings(ARange.GetEndIndex());
    if (!starts.IsValid() || !ends.IsValid())
        return false;
    TrecVyx4ABCTextReplaceItem open, close;
    open.InitializeForInsert(starts.StartIndex, QStringLiteral("{(%1}").arg(number));
    // The closing mark goes behind the end marks already there and the opening one before the
    // start marks, so the tuplet encloses the other arcs at both notes.
    close.InitializeForInsert(ends.StartIndex + ends.Length, QStringLiteral(")"));
    AItems.push_back(open);
    AItems.push_back(close);
    return true;
}

bool TrecVyx4AttachBranchData::CanAddArc_From(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const TVyx4Symbol *s = Basic_GetNote(AIndex);
    // A note at which an arc already starts gets no second one from this function;
    // CanExtendArc_From is there to move the end of the existing arc.
    if (!s || s->CalcInfo.Arc.Has(aptStart))
        return false;
    // The nearest possible end wins. CanAddArc refuses ends that are not notes, so the search
    // walks over barlines by itself.
    for (int32_t b = AIndex + 1; b < Basic_GetCount(); ++b)
        if (CanAddArc_Range(TQvRange::Create2(AIndex, b), AItems, false))
            return true;
    return false;
}

bool TrecVyx4AttachBranchData::CanDeleteArc(int32_t AIndexA, int32_t AIndexB, TQvRange &AEndMark,
                                            TQvRange &AStartMark) const
{
    AEndMark = TQvRange::Invalid();
    AStartMark = TQvRange::Invalid();
    if (!(AIndexA < AIndexB))
        return false;
    // Only an arc that joins exactly these two notes is found; one that merely covers them is not.
    const int32_t a = ArcInfoArray_BasicIndexOf(AIndexA, AIndexB);
    if (a < 0)
        return false;
    return GetABCTextRangeForArc(ArcInfoArray[size_t(a)].AttachIndex_Full, AStartMark, AEndMark);
}

bool TrecVyx4AttachBranchData::CanToggleArc_Range(const TQvRange &ARange, bool bTuplet,
                                                  TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    if (!ARange.IsNonEmpty() || !Basic_IsNote(ARange.StartIndex) || !Basic_IsNote(ARange.GetEndIndex()))
        return false;
    TQvRange endMark, startMark;
    // The same range removes its arc if there is one and adds it otherwise. bTuplet matters only
    // for adding, since removing deletes the start mark with its number.
    if (CanDeleteArc(ARange.StartIndex, ARange.GetEndIndex(), endMark, startMark)) {
        TrecVyx4ABCTextReplaceItem a, b;
        a.InitializeForDelete(startMark);
        b.InitializeForDelete(endMark);
        AItems.push_back(a);
        AItems.push_back(b);
        return true;
    }
    return CanAddArc_Range(ARange, AItems, bTuplet);
}

bool TrecVyx4AttachBranchData::CanExtendArc_From(int32_t AIndex, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    std::vector<int32_t> starting;
    ArcInfoArray_GetArcArray_StartsFrom(AIndex, starting);
    // With two arcs starting at the note it would be unclear which one to extend, so exactly one
    // is required.
    if (starting.size() != 1 || !Basic_IsNote(AIndex))
        return false;
    const TrecVyx4ArcInfoItem &arc = ArcInfoArray[size_t(starting.front())];
    TQvRange startMark, endMark;
    if (!GetABCTextRangeForArc(arc.AttachIndex_Full, startMark, endMark))
        return false;
    // The search begins behind the present end, so the arc can only grow, and it takes the nearest
    // note that fits.
    for (int32_t b = arc.BasicIndexRange.GetEndIndex() + 1; b < Basic_GetCount(); ++b) {
        if (!Basic_IsNote(b))
            continue;
        // The arc as if its end were gone: the new end must not cross another arc.
        bool crosses = false;
        const TQvRange added = TQvRange::Create2(AIndex, b);
        for (const TrecVyx4ArcInfoItem &other : ArcInfoArray) {
            if (&other == &arc)
                continue;
            const TQvRange &r = other.BasicIndexRange;
            // Two arcs may lie apart or one inside the other. Extending 0 to 2 up to 5 is fine
            // with an arc from 3 to 4, but one from 4 to 7 would be crossed, and a later end is
            // tried.
            if (r == added || (r.IntersectsWith(added) && !r.Include(added) && !added.Include(r)))
                crosses = true;
        }
        if (crosses)
            continue;
        TrecVyx4ABCTextReplaceItem remove, insert;
        // The start mark is not touched, so a tuplet keeps its number. Only the end mark moves: it
        // is deleted at the old note and written again at the new one.
        remove.InitializeForDelete(endMark);
        // The mark goes before the end marks already at the new note, or at the end of its text if
        // it has none. Both items count positions in the text before the edit.
        insert.InitializeForInsert(GetABCTextRangeForNote_ArcEndings(b).StartIndex, QStringLiteral(")"));
        AItems.push_back(remove);
        AItems.push_back(insert);
        return true;
    }
    return false;
}
