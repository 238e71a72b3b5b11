// The branch's small score built from its texts: the voice tokens read chunk by chunk,
// the basic symbols made from them, duration values (tuplets included), measures, the
// accompaniment ranges and sub styles, and the lyric verses placed on the notes. Plus the
// queries of the built data. No step raises: what does not read ends its chunk, list or
// verse.
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"
#include "notation/Vyx4.ABC.SymbolText.Create.h"

#include <algorithm>

namespace {

// The symbol of one branch parse record: note, barline, accompaniment marker, meter or
// text; nullptr for any other kind.
TVyx4SymbolPtr BranchCreateSymbol(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    // Each cast relies on the header type naming the struct the record was really read into, so a
    // new kind needs its case and its matching cast added together.
    switch (ARecord->Header.aType) {
    case pitNote: return ABC_CreateSymbolNote(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(ARecord));
    case pitBarline: return ABC_CreateSymbolBarline(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Barline>(ARecord));
    case pitAccompMarker:
        return ABC_CreateSymbolAccompMarker(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_AccompMarker>(ARecord));
    case pitMeter: return ABC_CreateSymbolMeter(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Meter>(ARecord));
    case pitText: return ABC_CreateSymbolText(ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(ARecord));
    default: return nullptr;
    }
}

// A position in quarter notes lies on a full beat of the meter.
bool BranchIsAtFullBeat(const TrecVyx4Meter &AMeter, float APos)
{
    if (APos < 0.0f)
        return false;
    // A meter whose beat group lasts zero or less has no beats to test against, so the answer is
    // false for each position instead of a division by zero.
    const float unit = AMeter.GetDurationForDVGroup();
    return unit > 0.0f && Math_IsMultipleOf(0.01f, unit, APos);
}

// Tuplet notes: N notes last as long as B notes of their underline value.
float BranchTupletNoteDV(int32_t ATupletNumber, int32_t AUnderlineCount)
{
    // The bound of 0 to 4 underlines keeps the shift below small, and a positive number keeps the
    // division away from zero. Anything else lasts 0, so such a note takes no time in its measure.
    if (AUnderlineCount < 0 || AUnderlineCount > 4 || ATupletNumber <= 0)
        return 0.0f;
    float b = 16.0f;
    if (ATupletNumber == 2 || ATupletNumber == 3)
        b = 2.0f;
    else if (ATupletNumber >= 4 && ATupletNumber <= 7)
        b = 4.0f;
    else if (ATupletNumber >= 8 && ATupletNumber <= 15)
        b = 8.0f;
    // A triplet note with one underline gives 2 / (2 * 3) = 0.333, so three of them fill one
    // quarter. A quintuplet note with two underlines gives 4 / (4 * 5) = 0.2, and five again fill
    // one quarter.
    return b / (float(1 << AUnderlineCount) * float(ATupletNumber));
}

// The first index starts a range of length one; each later index only moves the end. Indexes must
// therefore come in rising order: 4, 5 and 6 give start 4 with length 3.
TQvRange BranchGrowRange(const TQvRange &ARange, int32_t AIndex)
{
    return ARange.IsValid() && ARange.Length > 0 ? TQvRange::Create2(ARange.StartIndex, AIndex)
                                                 : TQvRange::Create(AIndex, 1);
}

} // namespace

// ---------------------------------------------------------------------------------
// The build

bool AttachBranch_CreateData(bool bAutoAlign, const TrecVyx4AttachBranchAutoAlignInfo &AAutoAlignInfo,
                             bool bForceUseSubStyle, TrecVyx4SymbolAttachBranch &AOwner, const QString &AABCText_Lyrics,
                             const QString &AABCText_Voice, int32_t AInitBeatPos_8thCount,
                             const TrecVyx4Meter &AInitMeter, TVyx4NoteSubStyle ASubStyleToForceUse)
{
    // Old data go first, so an empty voice text leaves the owner with no data at all. Pointers to
    // symbols of the earlier build are dead from here on.
    AOwner.FDataPtr.reset();
    if (AABCText_Voice.isEmpty())
        return false;
    AOwner.FDataPtr = std::make_unique<TrecVyx4AttachBranchData>();
    TrecVyx4AttachBranchData &d = *AOwner.FDataPtr;
    // The options, meter and start beat must be stored before the steps run: symbol creation reads
    // the forced sub style from the data, and the measure step reads InitMeter and
    // InitBeatPos_8thCount.
    d.bAutoAlign = bAutoAlign;
    d.AutoAlignInfo = AAutoAlignInfo;
    d.bForceUseSubStyle = bForceUseSubStyle;
    d.SubStyleToForceUse = ASubStyleToForceUse;
    d.InitMeter = AInitMeter;
    d.InitBeatPos_8thCount = AInitBeatPos_8thCount;

    AttachBranch_ParseVoiceText(AABCText_Voice, d);
    AttachBranch_CreateBasicSymbols(d);
    // A voice text that gives no symbol still counts as built: the owner keeps its data with the
    // text in it, so that a first symbol can later be appended by SectionVoice_AppendSymbol.
    if (d.Basic_IsEmpty())
        return true;
    // Arcs come before durations because Basic_UpdateDV finds the tuplet numbers in ArcInfoArray.
    // Moved behind it, tuplet notes would get their plain durations.
    d.GetArcInfoArray();
    d.GetCalcInfo_Arc();
    d.Basic_UpdateDV();
    d.GetMeasureInfoArray();
    d.CreateArticulationsFromNoteABCAttachmentsInfo();
    d.GetAccompMarkerRangeArray();
    // Lyrics follow the measures because a verse prefix or a word may name its place by measure,
    // which GetBasicIndexFromHorzLocation looks up in MeasureInfoArray.
    AttachBranch_ParseLyricsText(AABCText_Lyrics, d);
    d.Lyrics_CreateAll();
    d.LocateAllSymbols();
    // Hiding runs after the arcs and articulations exist, since it passes the hide level on to
    // symbols already in the attach buffer.
    d.Process_HideSymbol();
    return true;
}

void AttachBranch_ParseVoiceText(const QString &AABCText_Voice, TrecVyx4AttachBranchData &AData)
{
    // The text is cut at the limit before anything is read, and this cut copy is the one stored.
    // The ranges in the records count from its first character.
    const QString text = AABCText_Voice.left(Vyx4AttachBranch_MaxTextLength);
    AData.ABCText_Voice = CharArray2_FromString(text);
    if (text.isEmpty())
        return;
    // Several symbols may stand glued together in one chunk: read them one after another
    // until one does not read.
    const TArrayOfTQvRange chunks = ABC_SplitByWhitespace(text, TQvRange::Create(0, int32_t(text.size())), true);
    // A chunk that stops reading halfway loses only its own rest; the loop goes on with the next
    // chunk.
    for (const TQvRange &chunk : chunks) {
        if (!chunk.IsValid() || chunk.Length <= 0)
            continue;
        const int32_t last = chunk.GetEndIndex();
        int32_t pos = chunk.StartIndex;
        // The scan state is new for each chunk, so what reading one chunk leaves in it does not
        // reach the next.
        TVyx4ABCVoiceTokenScan scan;
        while (pos <= last) {
            int32_t end = -1;
            TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(text, TQvRange::Create2(pos, last), end, scan);
            // The test on the end position guarantees progress. A record that used no character
            // would otherwise be read again at the same place without end.
            if (!rec || end < pos)
                break;
            AData.ABCBuf_Voice_AddItem(std::move(rec));
            pos = end + 1;
        }
    }
}

// Symbols are made in record order up to the first refusal, so in a fresh build basic index i and
// voice record i belong together. Records behind the refusal stay in ABCBuf_Voice without a
// symbol.
void AttachBranch_CreateBasicSymbols(TrecVyx4AttachBranchData &AData)
{
    for (size_t i = 0; i < AData.ABCBuf_Voice.size(); ++i) {
        TVyx4SymbolPtr symbol = BranchCreateSymbol(AData.ABCBuf_Voice[i].get());
        // A Return mark or any other kind, or a record refused, ends the symbol list.
        if (!symbol)
            break;
        symbol->bWithinAttachBranch = true;
        symbol->bWithinAttachBranchAndForceSubStyle = AData.bForceUseSubStyle;
        symbol->UpdateColorAndStyleToDefault();
        // The forced sub style is set after the defaults, so they cannot replace it, and before
        // Update, so that the symbol is updated with the style it will keep.
        if (AData.bForceUseSubStyle)
            symbol->SetSubStyle(AData.SubStyleToForceUse);
        symbol->Update(false);
        // The plain pointer is taken before the move, which empties the owning one. It stays good
        // because the buffer holds pointers: growth moves those and not the symbols.
        TVyx4Symbol *s = symbol.get();
        const int32_t index = AData.Basic_AddItem(std::move(symbol));
        s->CalcInfo.SymbolBufferIndex.InitializeToBasic(index);
        s->CalcInfo.Bounds_Self.Black = s->BlackBox();
        s->CalcInfo.Bounds_Self.Layout = s->Bounds();
        // This stores the record's index in ABCBuf_Voice. It is the link by which the edit
        // planners get from a symbol back to its stretch of text.
        s->CalcInfo.SymbolABCTextInfo.InitializeForVoice(int32_t(i));
    }
}

void AttachBranch_ParseLyricsText(const QString &AABCText_Lyrics, TrecVyx4AttachBranchData &AData)
{
    AData.ABCBuf_Lyrics.clear();
    // Blanks and control characters only: ideographic spaces at the start hold places.
    const TQvRange kept = ABC_TrimRange(AABCText_Lyrics, TQvRange::Create(0, int32_t(AABCText_Lyrics.size())));
    // Trimming comes before the cut, so blanks at the start do not use up the length limit.
    const QString trimmed =
        kept.Length > 0 ? AABCText_Lyrics.mid(kept.StartIndex, kept.Length).left(Vyx4AttachBranch_MaxTextLength) : QString();
    AData.ABCText_Lyrics = CharArray2_FromString(trimmed);
    if (trimmed.isEmpty())
        return;
    const QStringList lines = ABC_TextToLineArray(ABC_UnescapeText(trimmed), false);
    // There is one entry per line, blank lines included, so a verse's buffer index equals its line
    // number. A blank line leaves its entry invalid, and the creation step passes over it.
    AData.ABCBuf_Lyrics.resize(size_t(lines.size()));
    for (int32_t v = 0; v < int32_t(lines.size()); ++v) {
        TrecVyx4ABCParseInfo_Lyrics_Verse &verse = AData.ABCBuf_Lyrics[size_t(v)];
        verse.SetToInvalid();
        const QString &line = lines[v];
        if (line.trimmed().isEmpty())
            continue;
        // Ranges kept in a verse count from the start of its own unescaped line and not from the
        // start of the stored lyrics text.
        const TQvRange lineRange = TQvRange::Create(0, int32_t(line.size()));
        TrecVyx4LyricVersePrefix_WithParseInfo prefix;
        int32_t prefixEnd = -1;
        int32_t itemsStart = 0;
        if (ABC_ParseLyricVersePrefix(line, lineRange, prefix, prefixEnd)) {
            itemsStart = prefixEnd + 1;
        } else {
            // Without a prefix the line is verse v, whose words take no room of their own.
            prefix.SetToDefaultForLyrics(TQvRange::Create(0, 0));
            prefix.Value.VertInfo.VerseNumber = v;
            prefix.Value.ExtraInfo.bOcupy = false;
        }
        // The verse gets its prefix before the tests below, so a line that has a prefix but no
        // words is still a valid, empty verse.
        verse.Initialize(prefix, {}, lineRange);
        if (v > 1000 || itemsStart >= int32_t(line.size()))
            continue;
        // The end given to Create2 is inclusive, hence the minus one. Blanks between the prefix
        // and the first word are trimmed off here.
        TQvRange rest = ABC_TrimRange(line, TQvRange::Create2(itemsStart, int32_t(line.size()) - 1));
        while (rest.IsValid() && rest.Length > 0) {
            TrecVyx4ABCParseInfo_Lyric item;
            int32_t end = -1;
            // A word that does not read ends the verse but keeps the words before it. The test on
            // the end also stops a read that made no progress.
            if (!ABC_ParseLyric(line, rest, item, end) || end < rest.StartIndex)
                break;
            verse.AddItem(item);
            if (end >= rest.GetEndIndex())
                break;
            rest = TQvRange::Create2(end + 1, rest.GetEndIndex());
        }
    }
}

bool AttachBranch_VoiceTextHasSymbols(const QString &AABCText_Voice)
{
    // The same reader runs on throwaway data, so the answer agrees with what a build would read.
    // One record is enough for true, even a kind that no basic symbol is made from.
    TrecVyx4AttachBranchData scratch;
    AttachBranch_ParseVoiceText(AABCText_Voice, scratch);
    const bool result = !scratch.ABCBuf_Voice.empty();
    scratch.ClearAll();
    return result;
}

// ---------------------------------------------------------------------------------
// Steps

void TrecVyx4AttachBranchData::Basic_UpdateDV()
{
    // The tuplets are picked out of the arcs once, so that the loop over the notes does not go
    // through plain arcs again for each note.
    std::vector<TrecTupletInfoItem> tuplets;
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray)
        if (arc.ABCInfo.TupletNumber > 0)
            tuplets.push_back(TrecTupletInfoItem{arc.BasicIndexRange, arc.ABCInfo.TupletNumber});
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVyx4Symbol *s = Buf_Basic[size_t(i)].get();
        // Symbols that are not notes keep this zero, so barlines, markers and texts take no time.
        s->CalcInfo.DV.DV = 0.0f;
        const auto *note = Symbol_As<TVyx4SymbolNote>(s);
        if (!note)
            continue;
        // Zero can stand for no tuplet because only numbers above zero were collected. The first
        // tuplet that contains the note decides; nested tuplets are not multiplied together.
        int32_t t = 0;
        for (const TrecTupletInfoItem &tuplet : tuplets)
            if (tuplet.BasicIndexRange.Include(i)) {
                t = tuplet.TupletNumber;
                break;
            }
        // Inside a tuplet only the underline count matters. A note without underlines in a triplet
        // lasts 2 / (1 * 3) = 0.667 quarters, whatever dots it carries.
        s->CalcInfo.DV.DV = t == 0 ? Duration_ToDV(note->GetDuration()) : BranchTupletNoteDV(t, note->UnderlineCount());
    }
}

void TrecVyx4AttachBranchData::GetMeasureInfoArray()
{
    TrecVyx4Meter meter = InitMeter;
    if (!meter.IsValid())
        meter.SetToDefault();
    // The branch's texts announce nothing, and only the place after a symbol is tested.
    TrecVyx4MeasureCutRules rules;
    rules.IsAtFullBeat = &BranchIsAtFullBeat;
    // The start position is stored in eighths and handed over in quarters, so a count of 3 becomes
    // 1.5.
    Measures_CutVoiceLine(Buf_Basic, meter, float(InitBeatPos_8thCount) * 0.5f, rules, MeasureInfoArray);
}

void TrecVyx4AttachBranchData::GetAccompMarkerRangeArray()
{
    AccompMarkerRangeArray.clear();
    AccompMarker_AppendRanges(Buf_Basic, TQvRange::Create(0, Basic_GetCount()), AccompMarkerRangeArray);
    // A forced style wins over the accompaniment style: it goes on each symbol, inside and outside
    // the ranges, and the early return keeps the loop below from replacing it. The ranges are
    // still filled for their other readers.
    if (bForceUseSubStyle) {
        for (const TVyx4SymbolPtr &s : Buf_Basic)
            s->SetSubStyle(SubStyleToForceUse);
        return;
    }
    const TVyx4NoteSubStyle accomp = DocOptions().Param_Accomp.NoteSubStyle;
    for (const TQvRange &r : AccompMarkerRangeArray)
        for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
            Buf_Basic[size_t(i)]->SetSubStyle(accomp);
}

void TrecVyx4AttachBranchData::Lyrics_CreateAll()
{
    // Host 0 means that a prefix with a relative place counts from the first symbol of the branch.
    for (int32_t v = 0; v < int32_t(ABCBuf_Lyrics.size()); ++v)
        Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(v, 0);
}

bool TrecVyx4AttachBranchData::Lyrics_CreateLyricsWithinOnePrefixFromParseInfo(int32_t AVerseIndex, int32_t AHostIndex)
{
    if (AVerseIndex < 0 || AVerseIndex > 1000 || AVerseIndex >= int32_t(ABCBuf_Lyrics.size()))
        return false;
    TrecVyx4ABCParseInfo_Lyrics_Verse &verse = ABCBuf_Lyrics[size_t(AVerseIndex)];
    // The range is reset before the tests, so a verse that cannot be placed does not keep attach
    // indexes from an earlier run.
    verse.AttachIndexRange = TQvRange::Invalid();
    if (!verse.IsValid() || verse.IsEmpty())
        return false;
    const TrecVyx4LyricVersePrefix &prefix = verse.VersePrefix.Value;
    if (prefix.HorzLocation.IsRelLocate_BarlineAndNote() && !Basic_CheckIndex(AHostIndex))
        return false;
    int32_t note = GetBasicIndexFromHorzLocation(prefix.HorzLocation, AHostIndex);
    // The first word needs a note. A prefix whose place leads to a barline or to no symbol leaves
    // the whole verse unplaced.
    if (!Basic_IsNote(note))
        return false;
    verse.FromBasicIndex = note;
    const float vertLocation = prefix.GetRealVertLocation();
    // Each word goes on the current note, and its RightLocation then names the next one, counted
    // from that note. When the notes run out, the words left over are not placed, yet the result
    // is still true.
    for (int32_t k = 0; k < int32_t(verse.LyricsArray.size()); ++k) {
        const TrecVyx4ABCParseInfo_Lyric &item = verse.LyricsArray[size_t(k)];
        TrecVyx4SymbolLyric lyric;
        lyric.SetToDefault();
        lyric.Data = item.Text.Data;
        lyric.ExtraData = prefix.ExtraInfo;
        lyric.ExtraData.UpdateCommpressTypeFromDocOptions();
        if (k == 0)
            lyric.VerseNumberText = verse.GetVerseNumberText();
        const int32_t a = Lyrics_Add(note, lyric, vertLocation);
        // The next place may be a symbol that is not a note, for instance one named by basic
        // index. Lyrics_Add refuses it with -1, and the verse ends here.
        if (a < 0)
            break;
        TVyx4Symbol *s = Buf_Attach[size_t(a)].get();
        s->CalcInfo.SymbolABCTextInfo.InitializeForLyrics(AVerseIndex, k);
        s->CalcInfo.bIsLyricVerseStart = k == 0;
        // The words of a verse are appended to the attach buffer one after another, so a single
        // range can describe them.
        verse.AttachIndexRange = BranchGrowRange(verse.AttachIndexRange, a);
        const int32_t next = GetBasicIndexFromHorzLocation(item.RightLocation.ToHorzLocation(), note);
        if (next < 0)
            break;
        note = next;
    }
    return true;
}

int32_t TrecVyx4AttachBranchData::Lyrics_Add(int32_t ANoteIndex, const TrecVyx4SymbolLyric &ALyric,
                                              float AVertLocation)
{
    if (Basic_IsEmpty() || !Basic_IsNote(ANoteIndex) || !ALyric.IsValid())
        return -1;
    const TrecVyx4DocOptions &o = DocOptions();
    TrecVyx4AttachBufferItem item;
    // The vertical shift is the line distance times the verse's place. With a line spacing of 1.2
    // and a gap of 0.3, place 2 gives a coefficient of 3.0, which is then turned into a size.
    item.InitializeForLyric(
        ANoteIndex, ALyric,
        DigitCoefY_ToSize((o.GetLyricTextLineSpacingCoef() + o.Param_VertSpacing.GapCoef_Lyric_Lyric) * AVertLocation));
    return Attach_AddItem(std::move(item));
}

int32_t TrecVyx4AttachBranchData::GetBasicIndexFromHorzLocation(const TrecVyx4HorzLocation &ALocation,
                                                                int32_t AHostIndex) const
{
    // The n-th note (0-based) counted from the first note at or after AFrom.
    auto nthNoteFrom = [this](int32_t AFrom, int32_t AN) {
        if (AN < 0)
            return -1;
        // With notes at 1, 3 and 4, a start of 0 and AN of 2 give 1, then 3, then 4. If the notes
        // run out on the way, the result is -1.
        int32_t i = Basic_FindNextNote(AFrom);
        for (int32_t k = 0; k < AN && i >= 0; ++k)
            i = Basic_FindNextNote(i + 1);
        return i;
    };
    auto measureOk = [this](int32_t AMeasure) { return AMeasure >= 0 && AMeasure < GetMeasureCount(); };
    switch (ALocation.aType) {
    case hltAbsLocate_Barline: {
        const int32_t m = ALocation.AbsLocate_Barline_MeasurePos;
        if (!measureOk(m))
            return -1;
        const TQvRange &r = MeasureInfoArray[size_t(m)].BasicIndexRange;
        // The left side exists only if the measure itself begins with a barline. The right side is
        // simply the index of the measure's last symbol.
        if (ALocation.AbsLocate_Barline_bLeft)
            return Basic_IsBarline(r.StartIndex) ? r.StartIndex : -1;
        return r.GetEndIndex();
    }
    case hltAbsLocate_BarlineAndNote: {
        const int32_t m = ALocation.AbsLocate_BarlineAndNote_BarlinePos;
        if (!measureOk(m))
            return -1;
        // The count starts in the measure but is not held inside it: a note number above the
        // measure's own count runs on into the measures behind.
        return nthNoteFrom(MeasureInfoArray[size_t(m)].BasicIndexRange.StartIndex,
                           ALocation.AbsLocate_BarlineAndNote_NotePos);
    }
    case hltAbsLocate_BasicIndex:
        return Basic_CheckIndex(ALocation.AbsLocate_BasicIndex_BasicIndex) ? ALocation.AbsLocate_BasicIndex_BasicIndex
                                                                          : -1;
    case hltRelLocate_BarlineAndNote: {
        if (!Basic_CheckIndex(AHostIndex))
            return -1;
        const int32_t b = ALocation.RelLocate_BarlineAndNote_BarlinesCount;
        const int32_t n = ALocation.RelLocate_BarlineAndNote_NotesCount;
        if (b < 0 || n < 0)
            return -1;
        // Zero barlines means counting onward from the host. With notes at 0 to 5 and host 1, a
        // note count of 0 gives 2, a count of 1 gives 3 and a count of 2 gives 4.
        if (b == 0) {
            if (n == 0)
                return Basic_FindNextNote(Basic_IsNote(AHostIndex) ? AHostIndex + 1 : AHostIndex);
            const int32_t first = Basic_FindNextNote(AHostIndex);
            return first < 0 ? -1 : nthNoteFrom(first + 1, n);
        }
        const int32_t host = GetMeasureIndexFromBasicIndex(AHostIndex);
        // The sum is made in 64 bits because the barline count comes from the text and could
        // overflow 32 bits before it is compared.
        if (host < 0 || int64_t(host) + b >= int64_t(GetMeasureCount()))
            return -1;
        return nthNoteFrom(MeasureInfoArray[size_t(host + b)].BasicIndexRange.StartIndex, n);
    }
    default: return -1;
    }
}

void TrecVyx4AttachBranchData::Process_HideSymbol()
{
    for (const TVyx4SymbolPtr &s : Buf_Basic) {
        const TVyx4SymbolHideLevel level = s->HideLevel();
        if (!HideLevel_HidesAll(level) && !(s->IsNote() && HideLevel_HidesNote(level)))
            continue;
        const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
        // Only articulations and arcs follow their hidden symbol. Lyrics are not touched, so words
        // under a hidden note keep their own level.
        for (const auto *group : {&groups.Articulations, &groups.Arcs})
            for (int32_t a : group->AttachIndexArray)
                if (TVyx4Symbol *attached = Attach_GetSymbol(a))
                    attached->SetHideLevel(shlAll);
    }
}

// ---------------------------------------------------------------------------------
// Buffers and queries

void TrecVyx4AttachBranchData::ClearAll()
{
    // The built buffers are emptied, but the stored texts and the build options stay as they were.
    ABCBuf_Voice.clear();
    Buf_Attach.clear();
    Buf_Basic.clear();
    ArcRangeArray.clear();
    ArcInfoArray.clear();
    MeasureInfoArray.clear();
    AccompMarkerRangeArray.clear();
    LineInfo.SetToDefault();
    ABCBuf_Lyrics.clear();
}

bool TrecVyx4AttachBranchData::Basic_CheckIndex(const TQvRange &ARange) const
{
    return ARange.IsValid() && ARange.Length > 0 && Basic_CheckIndex(ARange.StartIndex) &&
           Basic_CheckIndex(ARange.GetEndIndex());
}

TVyx4Symbol *TrecVyx4AttachBranchData::Basic_GetSymbol(int32_t AIndex) const
{
    return Basic_CheckIndex(AIndex) ? Buf_Basic[size_t(AIndex)].get() : nullptr;
}

TVyx4SymbolNote *TrecVyx4AttachBranchData::Basic_GetNote(int32_t AIndex) const
{
    return Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(AIndex));
}

TVyx4SymbolType TrecVyx4AttachBranchData::Basic_GetSymbolType(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->SymbolType() : sbstNone;
}

int32_t TrecVyx4AttachBranchData::Basic_FindNextNote(int32_t AFrom) const
{
    // A start outside the buffer gives -1, so callers may pass the index after the last symbol
    // without a test of their own.
    if (!Basic_CheckIndex(AFrom))
        return -1;
    for (int32_t i = AFrom; i < Basic_GetCount(); ++i)
        if (Buf_Basic[size_t(i)]->IsNote())
            return i;
    return -1;
}

int32_t TrecVyx4AttachBranchData::Basic_GetNoteCount() const
{
    return int32_t(std::count_if(Buf_Basic.begin(), Buf_Basic.end(), [](const TVyx4SymbolPtr &s) { return s->IsNote(); }));
}

bool TrecVyx4AttachBranchData::Basic_GetSymbolPos(int32_t AIndex, TGPPointF &APos) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    APos = s ? s->Pos() : TGPPointF(0.0f, 0.0f);
    return s != nullptr;
}

float TrecVyx4AttachBranchData::Basic_GetAWCoef_2(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    const TVyx4Symbol *next = Basic_GetSymbol(AIndex + 1);
    // The last symbol has no successor to measure to and gives 0. Otherwise the distance is
    // counted in digit widths: X from 10 to 40 with a width of 12 gives 2.5.
    if (!s || !next)
        return 0.0f;
    const float w = s->DigitSize().Width;
    return w > 0.0f ? (next->Pos().X - s->Pos().X) / w : 0.0f;
}

int32_t TrecVyx4AttachBranchData::Basic_AddItem(TVyx4SymbolPtr ASymbol)
{
    if (!ASymbol)
        return -1;
    Buf_Basic.push_back(std::move(ASymbol));
    return Basic_GetLast();
}

void TrecVyx4AttachBranchData::Basic_UpdateSymbols(bool bForce)
{
    for (const TVyx4SymbolPtr &s : Buf_Basic)
        s->Update(bForce);
}

TVyx4Symbol *TrecVyx4AttachBranchData::Attach_GetSymbol(int32_t AIndex) const
{
    return Attach_CheckIndex(AIndex) ? Buf_Attach[size_t(AIndex)].get() : nullptr;
}

int32_t TrecVyx4AttachBranchData::Attach_GetBasicIndex(int32_t AAttachIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    return s ? s->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex : -1;
}

TVyx4Symbol *TrecVyx4AttachBranchData::Attach_GetBasicSymbol(int32_t AAttachIndex) const
{
    return Basic_GetSymbol(Attach_GetBasicIndex(AAttachIndex));
}

bool TrecVyx4AttachBranchData::Attach_IsLyric(int32_t AAttachIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    return s && s->IsLyric();
}

int32_t TrecVyx4AttachBranchData::ABCBuf_Voice_AddItem(TVyx4ABCVoiceRecordPtr ARecord)
{
    ABCBuf_Voice.push_back(std::move(ARecord));
    return int32_t(ABCBuf_Voice.size()) - 1;
}

int32_t TrecVyx4AttachBranchData::GetMeasureIndexFromBasicIndex(int32_t AIndex) const
{
    if (!Basic_CheckIndex(AIndex))
        return -1;
    for (int32_t m = 0; m < GetMeasureCount(); ++m)
        if (MeasureInfoArray[size_t(m)].BasicIndexRange.Include(AIndex))
            return m;
    return -1;
}

float TrecVyx4AttachBranchData::GetBeatPos_Before(int32_t AIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(AIndex);
    return s ? s->CalcInfo.DV.DVSumWithinMeasure_Before : 0.0f;
}

int32_t TrecVyx4AttachBranchData::Lyric_FindBasicIndexWithLyric(int32_t AFrom, bool bBackward) const
{
    if (bBackward) {
        // The start is pulled into the buffer in both directions. Searching backward from beyond
        // the end begins at the last symbol, and searching forward from a negative index begins at
        // 0.
        for (int32_t i = std::min(AFrom, Basic_GetLast()); i >= 0; --i)
            if (Buf_Basic[size_t(i)]->WithLyric())
                return i;
        return -1;
    }
    for (int32_t i = std::max(AFrom, 0); i < Basic_GetCount(); ++i)
        if (Buf_Basic[size_t(i)]->WithLyric())
            return i;
    return -1;
}

bool TrecVyx4AttachBranchData::Lyric_GetAttachIndexRange(TQvRange &ARange) const
{
    ARange = TQvRange::Invalid();
    // Only the first unbroken run of lyrics is returned: the first other symbol after it ends the
    // search.
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (Attach_IsLyric(a))
            ARange = BranchGrowRange(ARange, a);
        else if (ARange.IsValid())
            break;
    }
    return ARange.IsValid();
}

int32_t TrecVyx4AttachBranchData::Lyric_GetVerseBufferIndexFromAttachIndex(int32_t AAttachIndex) const
{
    if (!Attach_IsLyric(AAttachIndex))
        return -1;
    return Buf_Attach[size_t(AAttachIndex)]->CalcInfo.SymbolABCTextInfo.SectionLyrics_VerseBufferIndex;
}

bool TrecVyx4AttachBranchData::PitchesIsEqual(const TVyx4Symbol *ANoteA, const TVyx4Symbol *ANoteB)
{
    const auto *a = Symbol_As<TVyx4SymbolNote>(ANoteA);
    const auto *b = Symbol_As<TVyx4SymbolNote>(ANoteB);
    return a && b && Pitches_IsEqual(a->GetPitches(), b->GetPitches());
}

bool TrecVyx4AttachBranchData::PitchesIsEqual(int32_t AIndexA, int32_t AIndexB) const
{
    return PitchesIsEqual(Basic_GetSymbol(AIndexA), Basic_GetSymbol(AIndexB));
}
