// Lyric verses in the score model: every verse of the ".Words" section becomes a run of
// lyric symbols in the attach buffer, one on each note it reaches; layout then widens the
// room between two lyric notes whose lyrics would touch, and hangs every lyric in its
// verse row under its line. A compound verse (one verse line for verse numbers 1 to n)
// stands in the middle of the rows where it meets the ordinary verses on its line, so
// that it reads as the common part of all of them.
//
// Each verse keeps its attach range (its lyric symbols are consecutive) and its first
// note; a verse's lyric notes ascend, so finding a verse's lyric on a note or on a line
// is a binary search over its attach range, never a pass over the whole score.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <limits>

namespace {

// The bits of a basic symbol in the model's lyric note flags.
constexpr uint8_t LyricNote_WithLyric = 1; // lyrics hang on it
constexpr uint8_t LyricNote_English = 2;   // one of them is a Western word

// The first basic index from AFrom on, and before AEnd when given, that carries lyrics;
// -1 for none.
int32_t LyricNote_Next(const std::vector<uint8_t> &AFlags, int32_t AFrom, int32_t AEnd = -1)
{
    const int32_t end = AEnd < 0 ? int32_t(AFlags.size()) : std::min(AEnd, int32_t(AFlags.size()));
    if (AFrom < 0 || AFrom >= end)
        return -1;
    const auto last = AFlags.begin() + end;
    const auto it =
        std::find_if(AFlags.begin() + AFrom, last, [](uint8_t f) { return (f & LyricNote_WithLyric) != 0; });
    return it == last ? -1 : int32_t(it - AFlags.begin());
}

// Moves one lyric down by ADY: its offset from its note.
void Lyrics_OffsetLyricY(TVyx4Symbol *ALyric, float ADY)
{
    if (ALyric)
        ALyric->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y += ADY;
}

// The attach item of a lyric word AVertOffset below its note, its symbol (made from the
// word's record) updated; without its ink when asked (a song-only build: the song and the
// layout read the lyric's bounds, never its outline).
TrecVyx4AttachBufferItem Lyrics_NewAttachItem(int32_t ABasicIndex, TVyx4SymbolLyricPtr &&ASymbol, float AVertOffset,
                                              bool bWithoutInk = false)
{
    TrecVyx4AttachBufferItem item;
    item.Initialize(ABasicIndex);
    item.AttachOffset = TGPPointF(0.0f, AVertOffset);
    TVyx4SymbolLyricPtr symbol = std::move(ASymbol);
    symbol->UpdateColorAndStyleToDefault();
    if (bWithoutInk)
        symbol->UpdateWithoutInk();
    else
        symbol->Update(false);
    item.Symbol = std::move(symbol);
    return item;
}

// The middle of ATotalVerseCount verse rows under the line, in mm below its baseline.
float Lyrics_MiddleRowOffset(const TrecVyx4LineInfoItem &ALine, int32_t ATotalVerseCount)
{
    return DocOptions().GetLyricTextLineTotalSpacing() * (float(ATotalVerseCount - 1) / 2.0f) +
           ALine.VertOffset_FirstLyricLine;
}

} // namespace

// ---------------------------------------------------------------------------------
// Building: the lyrics step of the build

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionLyrics()
{
    // A song-only build makes its lyrics without ink (FLeaveOutDecorationOutlines, decided
    // when the build starts).
    Lyric_CreateAll();
    ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount();
    ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray();
    FBuildStatus.bLyrics = true;
}

int32_t TVyx4SimpleBuffer::Lyric_CreateAll()
{
    FLyricVerseStarts.clear();
    // A relative start counts from the last note the verse before received a lyric on; a
    // verse that made nothing leaves nothing to count from.
    int32_t from = 0;
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        int32_t last = -1;
        Lyric_CreateLyricsWithinOnePrefixFromParseInfo(v, from, last);
        from = last;
    }
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse &verse = FABCBuffer->Section_Lyrics.VerseBuffer[size_t(v)];
        if (verse.AttachIndexRange.IsNonEmpty())
            FLyricVerseStarts.emplace_back(Attach_GetBasicIndex(verse.AttachIndexRange.StartIndex), v);
    }
    std::sort(FLyricVerseStarts.begin(), FLyricVerseStarts.end());
    return from;
}

void TVyx4SimpleBuffer::Lyric_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseBufferIndex, int32_t AFromIndex,
                                                                       int32_t &ALastIndex)
{
    ALastIndex = -1;
    TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse)
        return;
    // The parsed document may be built into a model more than once: the links of the
    // previous model go first.
    verse->AttachIndexRange = TQvRange::Invalid();
    verse->FromBasicIndex = -1;
    if (!verse->IsValid() || verse->IsEmpty())
        return;
    const TrecVyx4LyricVersePrefix &prefix = verse->VersePrefix.Value;
    if (prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(AFromIndex))
        return;
    int32_t a = GetBasicIndexFromHorzLocation(prefix.HorzLocation, AFromIndex);
    if (!Basic_IsNote(a))
        return;
    verse->FromBasicIndex = a;
    const int32_t song = GetSongIndexFromBasicIndex(a);
    if (song < 0)
        return;
    const int32_t songLast = SectionInfoArray[size_t(song)].BasicIndexRange.GetEndIndex();

    TrecVyx4LyricExtraData extra = prefix.ExtraInfo;
    extra.UpdateCommpressTypeFromDocOptions();
    // Every word of the verse hangs the same distance below its note.
    const float offsetY = DocOptions().GetLyricTextLineTotalSpacing() * prefix.GetRealVertLocation();
    // The word's note's place in the list of notes: a word that moves on by notes alone
    // (nearly every one) finds the next word's note by counting on along the list, where
    // GetBasicIndexFromHorzLocation would search the list for the note first.
    const std::vector<int32_t> &notes = NoteIndexes();
    size_t place = size_t(NoteIndexes_FirstAtOrAfter(a));
    for (size_t i = 0; i < verse->LyricsArray.size(); ++i) {
        const TrecVyx4ABCParseInfo_Lyric &item = verse->LyricsArray[i];
        // As Lyric_Add, with the symbol made straight from the word.
        const TrecVyx4SymbolPureLyricData &word = item.Text.Data;
        if (!Basic_IsNote(a) || !word.IsValid())
            return;
        const bool english = word.IsEnglishLyric();
        const int32_t k = Attach_AddItem(Lyrics_NewAttachItem(
            a, SymbolLyric_CreateWord(word, extra, i == 0 ? verse->GetVerseNumberText() : QString()), offsetY,
            FLeaveOutDecorationOutlines));
        if (k < 0)
            return;
        if (english)
            Lyric_MarkNote(a, true);
        TrecVyx4SymbolCalcInfo &calc = AttachBuffer[size_t(k)]->CalcInfo;
        calc.SymbolABCTextInfo.InitializeForLyrics(AVerseBufferIndex, int32_t(i));
        calc.bIsLyricVerseStart = i == 0;
        if (verse->AttachIndexRange.IsNonEmpty())
            verse->AttachIndexRange.SetEndIndex(k);
        else
            verse->AttachIndexRange = TQvRange::Create(k, 1);
        ALastIndex = a;
        const TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip &skip = item.RightLocation;
        if (skip.BarlinesCount == 0 && skip.NotesCount >= 0) {
            // The note after the skipped ones: the next note when none is skipped.
            place += size_t(skip.NotesCount) + 1;
            a = place < notes.size() ? notes[place] : -1;
        } else {
            a = GetBasicIndexFromHorzLocation(skip.ToHorzLocation(), a);
            if (a >= 0)
                place = size_t(NoteIndexes_FirstAtOrAfter(a));
        }
        if (a < 0 || a > songLast)
            return;
    }
}

int32_t TVyx4SimpleBuffer::Lyric_Add(int32_t ABasicIndex, const TrecVyx4SymbolLyric &ALyricSymbolRec,
                                     float AVerseVertLocation)
{
    if (!Basic_IsNote(ABasicIndex) || !ALyricSymbolRec.IsValid())
        return -1;
    const int32_t k =
        Attach_AddItem(Lyrics_NewAttachItem(ABasicIndex, SymbolLyric_Create(ALyricSymbolRec),
                                            DocOptions().GetLyricTextLineTotalSpacing() * AVerseVertLocation));
    if (k >= 0 && ALyricSymbolRec.IsEnglishLyric())
        Lyric_MarkNote(ABasicIndex, true);
    return k;
}

// The symbol's registration marks the note; the lyric's maker, which knows the word,
// adds whether it is a Western word.
void TVyx4SimpleBuffer::Lyric_MarkNote(int32_t ANote, bool bEnglish)
{
    if (!Basic_CheckIndex(ANote))
        return;
    if (FLyricNoteFlags.size() < BasicBuffer.size())
        FLyricNoteFlags.resize(BasicBuffer.size(), 0);
    FLyricNoteFlags[size_t(ANote)] |= uint8_t(LyricNote_WithLyric | (bEnglish ? LyricNote_English : 0));
}

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionLyrics_GetCalcInfo_TotalVerseCount()
{
    // The verse rows: up to the last verse number any sound verse serves, placed or not.
    // A verse number written near the 32-bit limit counts at the limit rather than wrapping.
    int64_t total = 0;
    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &v : FABCBuffer->Section_Lyrics.VerseBuffer)
        if (Lyric_CheckVerseInfo(&v)) {
            const TrecVyx4LyricVersePrefix_VertInfo &info = v.VersePrefix.Value.VertInfo;
            total = std::max(total, int64_t(info.VerseNumber) + info.VerseCount);
        }
    FABCBuffer->Section_Lyrics.CalcInfo.TotalVerseCount =
        int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

void TVyx4SimpleBuffer::ProcessABCBuffer_SectionLyrics_GetCalcInfo_CompoundVerseArray()
{
    Lyric_GetCompoundVerseArray(FABCBuffer->Section_Lyrics.CalcInfo.CompoundVerseArray);
}

bool TVyx4SimpleBuffer::Lyric_CheckVerseBufferIndex(int32_t AVerseBufferIndex) const
{
    return AVerseBufferIndex >= 0 && AVerseBufferIndex < Lyric_GetVerseBufferCount();
}

bool TVyx4SimpleBuffer::Lyric_CheckVerseInfo(const TrecVyx4ABCParseInfo_Lyrics_Verse *AVerse)
{
    return AVerse && AVerse->IsValid() && !AVerse->IsEmpty();
}

// ---------------------------------------------------------------------------------
// Collision widening (layout step 3)

namespace {

// The check of the lyric note AFrom against the next lyric note (ANext, -1 for none): the
// width ADelta by which the room between them falls short of what their lyrics need.
// The lyric notes and whether their lyrics hold a Western word are read from the flags
// kept when the lyrics were made, so that the walk over the score reaches a note's
// attachment groups only for the lyrics' bounds.
bool LyricOcupy_Check(TVyx4SimpleBuffer &ABuffer, const std::vector<uint8_t> &AFlags, int32_t AFrom, int32_t &ANext,
                      float &ADelta)
{
    ADelta = 0.0f;
    ANext = -1;
    if (!ABuffer.Basic_CheckIndex(AFrom) || size_t(AFrom) >= AFlags.size() ||
        !(AFlags[size_t(AFrom)] & LyricNote_WithLyric))
        return false;
    const int32_t nextIndex = LyricNote_Next(AFlags, AFrom + 1);
    ANext = nextIndex;
    if (nextIndex < 0)
        return false;
    const TVyx4Symbol *from = ABuffer.BasicBuffer[size_t(AFrom)].get();
    const TVyx4Symbol *next = ABuffer.BasicBuffer[size_t(nextIndex)].get();

    const bool english = ((AFlags[size_t(AFrom)] | AFlags[size_t(nextIndex)]) & LyricNote_English) != 0;
    float have = 0.0f;
    for (int32_t i = AFrom; i < nextIndex; ++i) {
        // A Return ends the line: lyrics on either side of it never meet, and widening the
        // Return or the line start after it would only push the next line's notes apart.
        if (ABuffer.BasicBuffer[size_t(i)]->IsReturn())
            return false;
        have += ABuffer.BasicBuffer[size_t(i)]->AW();
    }
    ADelta = TVyx4SymbolLyric::MissingRoomBetween(*from, *next, english, have);
    return Math_IsPositive(0.01f, ADelta);
}

} // namespace

bool TVyx4SimpleBuffer::Lyric_CheckAllOcupy()
{
    int32_t a = LyricNote_Next(FLyricNoteFlags, 0);
    bool changed = false;
    while (a >= 0 && Basic_CheckIndex(a)) {
        int32_t next = -1;
        float delta = 0.0f;
        if (LyricOcupy_Check(*this, FLyricNoteFlags, a, next, delta)) {
            TVyx4Symbol *before = BasicBuffer[size_t(next - 1)].get();
            if (!before->AWCoefIsLocked()) {
                before->SetAW(before->AW() + delta);
                changed = true;
            }
        }
        a = next;
    }
    return changed;
}

bool TVyx4SimpleBuffer::_Lyric_CheckOcupy(int32_t ABasicIndexFrom_WithLyric, int32_t &ABasicIndexNext_WithLyric,
                                          float &ADelta_AW)
{
    return LyricOcupy_Check(*this, FLyricNoteFlags, ABasicIndexFrom_WithLyric, ABasicIndexNext_WithLyric, ADelta_AW);
}

// ---------------------------------------------------------------------------------
// Rows (layout step 11)

void TVyx4SimpleBuffer::LineInfoArray_Get_VertOffset_BasicSymbolTopAndBottom()
{
    for (TrecVyx4LineInfoItem &line : LineInfoArray) {
        float top = 0.0f, bottom = 0.0f;
        if (Basic_CheckIndex(line.BasicIndexRange))
            for (int32_t i = line.BasicIndexRange.StartIndex; i <= line.BasicIndexRange.GetEndIndex(); ++i) {
                const TGPRectF b = BasicBuffer[size_t(i)]->Bounds();
                top = std::min(top, b.Y);
                bottom = std::max(bottom, b.GetBottom());
            }
        line.VertOffset_BasicSymbol_Top = top;
        line.VertOffset_BasicSymbol_Bottom = bottom;
    }
}

void TVyx4SimpleBuffer::LineInfoArray_Get_VertOffset_FirstLyricLine()
{
    const float gap = DigitCoefY_ToSize(DocOptions().Param_VertSpacing.GapCoef_Score_Lyric);
    for (TrecVyx4LineInfoItem &line : LineInfoArray)
        line.VertOffset_FirstLyricLine =
            DocOptions().bFirstLineLyricGapYIsRelToBaseline ? gap : gap + line.VertOffset_BasicSymbol_Bottom;
}

float TVyx4SimpleBuffer::LineInfoArray_Get_VertOffset(int32_t ALineIndex, int32_t AVerseNumber) const
{
    return Line_CheckIndex(ALineIndex) ? LineInfoArray[size_t(ALineIndex)].GetLyricOffsetY(AVerseNumber) : 0.0f;
}

void TVyx4SimpleBuffer::AdjustLyricsVertPos()
{
    for (int32_t l = 0; l < GetLinesCount(); ++l) {
        TrecVyx4LineInfoItem &line = LineInfoArray[size_t(l)];
        line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
        line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
        if (!Basic_CheckIndex(line.BasicIndexRange))
            continue;
        const int32_t lineStart = line.BasicIndexRange.StartIndex;
        const int32_t lineEnd = line.BasicIndexRange.GetEndIndex();

        // Before a split: the compound verse moves to the middle row from its start (or
        // the line's) up to the note where the verses part, unless it, or a verse that
        // starts there, keeps its row locked.
        int32_t c1 = -1;
        const int32_t b = Lyric_FindBasicIndexPosForVerseSplit(l, c1);
        bool relocBefore =
            b >= 0 && !Lyric_GetVerseBufferPtrFromVerseBufferIndex(c1)->VersePrefix.Value.VertInfo.bLockVertLocation;
        if (relocBefore) {
            std::vector<int32_t> starting;
            Lyric_GetVerseArrayFromStartNote(b, starting);
            for (int32_t v : starting)
                relocBefore =
                    relocBefore &&
                    !Lyric_GetVerseBufferPtrFromVerseBufferIndex(v)->VersePrefix.Value.VertInfo.bLockVertLocation;
        }
        if (relocBefore)
            line.LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = c1;
        // After a join: the compound verse moves to the middle row from where the verses
        // end to its own end (or the line's).
        int32_t c2 = -1;
        const int32_t d = Lyric_FindBasicIndexPosForVerseCompound(l, c2);
        const bool relocAfter =
            d >= 0 && !Lyric_GetVerseBufferPtrFromVerseBufferIndex(c2)->VersePrefix.Value.VertInfo.bLockVertLocation;
        if (relocAfter)
            line.LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = c2;

        float v1 = 0.0f, v2 = 0.0f;
        Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(l, v1);
        Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(l, v2);
        const int32_t zone1From = relocBefore ? std::max(lineStart, Lyric_GetBasicIndexOfVerseStart(c1)) : 0;
        const int32_t zone2To =
            relocAfter ? std::min(Lyric_GetBasicIndexRangeFromVerseBufferIndex(c2).GetEndIndex(), lineEnd) : 0;

        // Only the lyric notes' symbols are visited: the flags say which they are.
        for (int32_t i = LyricNote_Next(FLyricNoteFlags, lineStart, lineEnd + 1); i >= 0;
             i = LyricNote_Next(FLyricNoteFlags, i + 1, lineEnd + 1)) {
            TVyx4Symbol *note = BasicBuffer[size_t(i)].get();
            TrecVyx4CalcInfo_AttachmentsInfoItem &lyrics = note->CalcInfo.AttachmentsInfo_ForWrite().Lyrics;
            const bool inZone1 = relocBefore && i >= zone1From && i < b;
            const bool inZone2 = relocAfter && i >= d && i <= zone2To;
            // Only a note that carries the compound verse alone moves to the middle row.
            // A note of the zone with more lyrics hangs them from the first row like any
            // other note: left where they were made, they would stand over the notes.
            float dy = line.VertOffset_FirstLyricLine;
            if (lyrics.AttachIndexArray.size() == 1 && (inZone1 || inZone2))
                dy = inZone1 ? v1 : v2;
            for (int32_t k : lyrics.AttachIndexArray)
                Lyrics_OffsetLyricY(Attach_GetSymbol(k), dy);
            lyrics.Bounds.MyOffsetY(dy);
        }
    }
    // The underlines joined across words are drawn only: a build whose pages are never
    // drawn leaves their index to the first drawing that asks for it.
    if (!FLeaveOutDecorationOutlines)
        Lyric_BuildUnderlineIndex();
}

void TVyx4SimpleBuffer::Lyric_BuildUnderlineIndex()
{
    FLyricUnderlineIndex.clear();
    FLyricUnderlineIndexBuilt = true;
    if (!Lyric_GetAttachIndexRange(FLyricUnderlineRun)) {
        FLyricUnderlineRun = TQvRange::Invalid();
        return;
    }
    FLyricUnderlineIndex.reserve(size_t(FLyricUnderlineRun.Length));
    for (int32_t p = FLyricUnderlineRun.StartIndex; p <= FLyricUnderlineRun.GetEndIndex(); ++p)
        FLyricUnderlineIndex.emplace_back(Attach_GetBasicIndex(p), p);
    // Each verse's lyrics ascend by note already: the sort merges the verses. A single
    // verse is in order as it stands (the pairs are distinct: one a lyric).
    if (!std::is_sorted(FLyricUnderlineIndex.begin(), FLyricUnderlineIndex.end()))
        std::sort(FLyricUnderlineIndex.begin(), FLyricUnderlineIndex.end());
}

// ---------------------------------------------------------------------------------
// Searches

int32_t TVyx4SimpleBuffer::FindNextLyricPos(int32_t AFrom, bool bSkipArc, int32_t &ANoteCountToSkip, bool bSkipAccomp,
                                            bool bSkipRest) const
{
    // The three flags are always asked for and change nothing: every skip applies.
    (void)bSkipArc;
    (void)bSkipAccomp;
    (void)bSkipRest;
    ANoteCountToSkip = 0;
    if (!Basic_IsNote(AFrom))
        return -1;
    int32_t current = AFrom;
    for (;;) {
        // Each move goes strictly on, so the walk ends.
        const int32_t before = current;
        for (int32_t (TVyx4SimpleBuffer::*skip)(int32_t) const :
             {&TVyx4SimpleBuffer::_SkipArcs, &TVyx4SimpleBuffer::_SkipAccomp, &TVyx4SimpleBuffer::_SkipRest}) {
            const int32_t to = (this->*skip)(current);
            if (to > current)
                current = to;
        }
        if (current == before)
            break;
    }
    // The first note after the skipped symbols, and the notes passed on the way, found
    // along the list of notes from AFrom's place.
    const std::vector<int32_t> &notes = NoteIndexes();
    const int64_t from = NoteIndexes_FirstAtOrAfter(AFrom);
    const int64_t next = NoteIndexes_FirstAtOrAfter(int64_t(current) + 1);
    if (next >= int64_t(notes.size()))
        return -1;
    ANoteCountToSkip = int32_t(next - from) - 1;
    return notes[size_t(next)];
}

int32_t TVyx4SimpleBuffer::Lyric_NoteOfVersePos(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse, int32_t APos) const
{
    return Attach_GetBasicIndex(AVerse.AttachIndexRange.StartIndex + APos);
}

int32_t TVyx4SimpleBuffer::Lyric_FirstVersePosAtOrAfter(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse,
                                                        int32_t ANote) const
{
    int32_t lo = 0, hi = AVerse.AttachIndexRange.IsNonEmpty() ? AVerse.AttachIndexRange.Length : 0;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (Lyric_NoteOfVersePos(AVerse, mid) < ANote)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int32_t TVyx4SimpleBuffer::Lyric_Find(int32_t AVerseBufferIndex, int32_t ANote) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ANote))
        return -1;
    const int32_t p = Lyric_FirstVersePosAtOrAfter(*verse, ANote);
    return p < verse->AttachIndexRange.Length && Lyric_NoteOfVersePos(*verse, p) == ANote
               ? verse->AttachIndexRange.StartIndex + p
               : -1;
}

int32_t TVyx4SimpleBuffer::Lyric_FindPrev(int32_t AVerseBufferIndex, int32_t ANote) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ANote))
        return -1;
    const int32_t p = Lyric_FirstVersePosAtOrAfter(*verse, ANote);
    return p > 0 ? verse->AttachIndexRange.StartIndex + p - 1 : -1;
}

int32_t TVyx4SimpleBuffer::Lyric_FindNext(int32_t AVerseBufferIndex, int32_t ANote) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || verse->AttachIndexRange.IsInvalidOrEmpty() || !Basic_CheckIndex(ANote))
        return -1;
    const int32_t p = Lyric_FirstVersePosAtOrAfter(*verse, ANote + 1);
    return p < verse->AttachIndexRange.Length ? verse->AttachIndexRange.StartIndex + p : -1;
}

int32_t TVyx4SimpleBuffer::Lyric_FindBasicIndexPosForVerseSplit(int32_t ALineIndex,
                                                                int32_t &ACompoundVerseBufferIndex) const
{
    ACompoundVerseBufferIndex = -1;
    const TrecVyx4ABCSectionCalcInfo_Lyrics *calc = Lyric_GetSectionCalcInfoPtr();
    if (!Line_CheckIndex(ALineIndex) || !calc || calc->CompoundVerseArray.empty())
        return -1;
    const TQvRange line = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(line))
        return -1;
    // The first note of the line where every verse row starts a verse of its own.
    int32_t s = -1;
    for (auto it = std::lower_bound(FLyricVerseStarts.begin(), FLyricVerseStarts.end(),
                                    std::make_pair(line.StartIndex, int32_t(-1)));
         it != FLyricVerseStarts.end() && it->first <= line.GetEndIndex(); ++it)
        if (Lyric_GetVerseCountFromStartNote(it->first) == calc->TotalVerseCount) {
            s = it->first;
            break;
        }
    if (s <= line.StartIndex)
        return -1;
    const TQvRange before = TQvRange::Create2(line.StartIndex, s - 1);
    for (auto it = calc->CompoundVerseArray.rbegin(); it != calc->CompoundVerseArray.rend(); ++it) {
        TQvRange basic, attach, pos;
        if (Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(*it, ALineIndex, basic, attach, pos) &&
            basic.IntersectsWith(before)) {
            ACompoundVerseBufferIndex = *it;
            return s;
        }
    }
    return -1;
}

int32_t TVyx4SimpleBuffer::Lyric_FindBasicIndexPosForVerseCompound(int32_t ALineIndex,
                                                                   int32_t &ACompoundVerseBufferIndex) const
{
    ACompoundVerseBufferIndex = -1;
    const TrecVyx4ABCSectionCalcInfo_Lyrics *calc = Lyric_GetSectionCalcInfoPtr();
    if (!Line_CheckIndex(ALineIndex) || !calc || calc->CompoundVerseArray.empty())
        return -1;
    const TQvRange line = Line_GetBasicIndexRange(ALineIndex);
    if (!Basic_CheckIndex(line))
        return -1;
    // The last place of the line that every verse row holds a verse of its own on.
    int32_t e = -1;
    for (int32_t i = line.GetEndIndex(); i >= line.StartIndex; --i)
        if (Lyric_GetVerseCount_IncludeBasicIndex(i) == calc->TotalVerseCount) {
            e = i;
            break;
        }
    if (e < 0 || e >= line.GetEndIndex())
        return -1;
    const TQvRange after = TQvRange::Create2(e + 1, line.GetEndIndex());
    for (int32_t v : calc->CompoundVerseArray) {
        TQvRange basic, attach, pos;
        if (!Lyric_GetRangeInfo_FromVerseBufferIndexAndLineIndex(v, ALineIndex, basic, attach, pos))
            continue;
        const TQvRange meet = TQvRange::Intersect(basic, after);
        if (meet.IsNonEmpty()) {
            ACompoundVerseBufferIndex = v;
            return meet.StartIndex;
        }
    }
    return -1;
}

void TVyx4SimpleBuffer::Lyric_GetCompoundVerseArray(std::vector<int32_t> &AArray) const
{
    AArray.clear();
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v)
        if (FABCBuffer->Section_Lyrics.VerseBuffer[size_t(v)].IsCompound())
            AArray.push_back(v);
    std::stable_sort(AArray.begin(), AArray.end(), [this](int32_t a, int32_t b) {
        return FABCBuffer->Section_Lyrics.VerseBuffer[size_t(a)].FromBasicIndex <
               FABCBuffer->Section_Lyrics.VerseBuffer[size_t(b)].FromBasicIndex;
    });
}

bool TVyx4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_CompoundToSplit(int32_t ALineIndex,
                                                                            float &ANewVertLocation) const
{
    ANewVertLocation = 0.0f;
    if (!Line_CheckIndex(ALineIndex) ||
        LineInfoArray[size_t(ALineIndex)].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit < 0)
        return false;
    ANewVertLocation =
        Lyrics_MiddleRowOffset(LineInfoArray[size_t(ALineIndex)], Lyric_GetSectionCalcInfoPtr()->TotalVerseCount);
    return true;
}

bool TVyx4SimpleBuffer::Lyric_GetCompoundVerseRelocate_Line_SplitToCompound(int32_t ALineIndex,
                                                                            float &ANewVertLocation) const
{
    ANewVertLocation = 0.0f;
    if (!Line_CheckIndex(ALineIndex) ||
        LineInfoArray[size_t(ALineIndex)].LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound < 0)
        return false;
    ANewVertLocation =
        Lyrics_MiddleRowOffset(LineInfoArray[size_t(ALineIndex)], Lyric_GetSectionCalcInfoPtr()->TotalVerseCount);
    return true;
}

float TVyx4SimpleBuffer::Lyric_GetActualVerseVertLocation(int32_t AVerseBufferIndex, int32_t ALineIndex) const
{
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = Lyric_GetVerseBufferPtrFromVerseBufferIndex(AVerseBufferIndex);
    if (!verse || !Line_CheckIndex(ALineIndex))
        return 0.0f;
    // In verse rows either way, so that a planner moving the verse adds its step to one
    // unit: the relocated compound verse stands in the middle row.
    if (LineInfoArray[size_t(ALineIndex)].LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit ==
        AVerseBufferIndex)
        return float(Lyric_GetSectionCalcInfoPtr()->TotalVerseCount - 1) / 2.0f;
    return verse->VersePrefix.Value.GetRealVertLocation();
}

bool TVyx4SimpleBuffer::Lyric_BasicIndexRangeIsIncludeVerse(const TQvRange &ABasicIndexRange,
                                                            int32_t AVerseBufferIndex) const
{
    const TQvRange verse = Lyric_GetBasicIndexRangeFromVerseBufferIndex(AVerseBufferIndex);
    return ABasicIndexRange.IsNonEmpty() && verse.IsNonEmpty() && ABasicIndexRange.Include(verse);
}

void TVyx4SimpleBuffer::Lyric_GetOverlayLyricArray(int32_t ALyric, std::vector<int32_t> &AArray) const
{
    AArray.clear();
    if (!Attach_IsLyric(ALyric))
        return;
    const int32_t note = Attach_GetBasicIndex(ALyric);
    const int32_t page = Attach_GetPageIndex(ALyric);
    if (!Basic_CheckIndex(note) || page < 0)
        return;
    // The lyrics of one note stand apart only by their offsets from it, so their boxes
    // are compared there; where the note stands does not matter.
    const auto box = [this](int32_t k) {
        TVyx4Symbol *s = AttachBuffer[size_t(k)].get();
        return GPRect_Offset(s->Bounds(), s->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx);
    };
    const TGPRectF mine = box(ALyric);
    for (int32_t k : BasicBuffer[size_t(note)]->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray) {
        if (!Attach_CheckIndex(k))
            break;
        const TGPRectF other = box(k);
        const float top = std::max(mine.Y, other.Y);
        const float bottom = std::min(mine.GetBottom(), other.GetBottom());
        const bool overlapX = std::max(mine.X, other.X) < std::min(mine.GetRight(), other.GetRight());
        if (overlapX && bottom - top > 0.1f && Attach_GetPageIndex(k) == page)
            AArray.push_back(k);
    }
    if (AArray.size() < 2)
        return;
    const auto lyricCount = [this](int32_t k) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse *v = Lyric_GetVerseBufferPtrFromAttachIndex(k);
        return v && v->AttachIndexRange.IsValid() ? v->AttachIndexRange.Length : 0;
    };
    std::stable_sort(AArray.begin(), AArray.end(),
                     [&lyricCount](int32_t a, int32_t b) { return lyricCount(a) < lyricCount(b); });
}

namespace {

// The overlaps among the verses of one verse number, AVerses in the order of their first
// notes: each verse against the earlier verse that reaches furthest, when they share
// notes. Every note that two of the verses share lies in one finding's range, and each
// verse is the later one of at most one finding, so that verses stacked on the same notes
// give a finding each rather than one for every two of them (which grew with the square
// of their number). A verse without a valid basic range ends the search.
void Lyric_OverlapsOfVerses(const TVyx4SimpleBuffer &ABuffer, const std::vector<int32_t> &AVerses,
                            std::vector<TrecVyx4RulesCheckItem_LyricOverlap> &AArray)
{
    int32_t furthest = -1;
    TQvRange furthestRange = TQvRange::Invalid();
    for (const int32_t v : AVerses) {
        const TQvRange r = ABuffer.Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (!r.IsValid())
            return;
        if (furthest >= 0) {
            const TQvRange shared = TQvRange::Intersect(furthestRange, r);
            if (shared.IsNonEmpty())
                AArray.push_back(TrecVyx4RulesCheckItem_LyricOverlap{furthest, v, shared});
        }
        if (furthest < 0 || r.GetEndIndex() > furthestRange.GetEndIndex()) {
            furthest = v;
            furthestRange = r;
        }
    }
}

} // namespace

void TVyx4SimpleBuffer::Lyric_GetOverlayInfoArray(int32_t AVerseNumber,
                                                  std::vector<TrecVyx4RulesCheckItem_LyricOverlap> &AArray) const
{
    AArray.clear();
    std::vector<int32_t> verses;
    if (Basic_IsEmpty())
        return;
    Lyric_GetVerseArray(TQvRange::Create(0, Basic_GetCount()), AVerseNumber, verses);
    Lyric_OverlapsOfVerses(*this, verses, AArray);
}

void TVyx4SimpleBuffer::RulesCheck_Lyric_Overlap()
{
    RulesCheckResult_ErrorArray_LyricOverlap.clear();
    // The verse numbers the verses use, as merged runs: verse numbers may lie anywhere
    // up to the 32-bit limit, so the numbers between two verses' are never walked, and
    // the walk counts in 64 bits.
    std::vector<std::pair<int64_t, int64_t>> runs;
    // The verses each number may hold (those Lyric_GetVerseArray picks), by their first
    // number: the walk takes them up as it reaches them and drops them past their last,
    // so that no number costs a pass over every verse.
    struct TNumbered
    {
        int64_t First, Last;
        int32_t Verse;
    };
    std::vector<TNumbered> numbered;
    const TQvRange all = TQvRange::Create(0, Basic_GetCount());
    for (int32_t v = 0; v < Lyric_GetVerseBufferCount(); ++v) {
        const TQvRange numbers = Lyric_GetVerseNumberRangeFromVerseBufferIndex(v);
        const int64_t last =
            std::min<int64_t>(int64_t(numbers.StartIndex) + numbers.Length - 1, std::numeric_limits<int32_t>::max());
        if (numbers.IsNonEmpty() && Lyric_GetAttachIndexRangeFromVerseBufferIndex(v).IsNonEmpty())
            runs.emplace_back(numbers.StartIndex, last);
        const TQvRange notes = Lyric_GetBasicIndexRangeFromVerseBufferIndex(v);
        if (numbers.IsNonEmpty() && notes.IsNonEmpty() && notes.IntersectsWith(all))
            numbered.push_back(TNumbered{numbers.StartIndex, last, v});
    }
    if (runs.size() < 2)
        return;
    std::sort(runs.begin(), runs.end());
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const TNumbered &a, const TNumbered &b) { return a.First < b.First; });
    std::vector<TNumbered> holding;
    std::vector<int32_t> verses;
    size_t taken = 0;
    int64_t next = runs.front().first;
    for (const auto &run : runs) {
        for (int64_t n = std::max(next, run.first); n <= run.second; ++n) {
            while (taken < numbered.size() && numbered[taken].First <= n)
                holding.push_back(numbered[taken++]);
            std::erase_if(holding, [n](const TNumbered &x) { return x.Last < n; });
            if (holding.size() < 2)
                continue;
            // In the order of their first notes, verses of one note in buffer order.
            verses.clear();
            for (const TNumbered &x : holding)
                verses.push_back(x.Verse);
            std::sort(verses.begin(), verses.end(), [this](int32_t a, int32_t b) {
                const int32_t sa = Lyric_GetBasicIndexOfVerseStart(a), sb = Lyric_GetBasicIndexOfVerseStart(b);
                return sa != sb ? sa < sb : a < b;
            });
            Lyric_OverlapsOfVerses(*this, verses, RulesCheckResult_ErrorArray_LyricOverlap);
        }
        next = std::max(next, run.second + 1);
    }
}
