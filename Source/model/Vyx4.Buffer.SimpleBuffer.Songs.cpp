// Songs: a score text may hold several songs one after another. A song runs up to and
// including a Return whose options start a new section, or to the last basic symbol. Each
// song knows its basic, measure and line ranges and the meter, key, tempo, voice and
// transposition it starts with. The queries never raise: a bad song gives nullptr, an
// invalid range or an invalid meter, key and tempo.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.Return.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Build steps

void TVyx4SimpleBuffer::SectionInfo_Update_BasicAndMeasureIndexRange()
{
    // The split into songs must come first: the measure step reads each song's BasicIndexRange and
    // maps it to measures. bSongs is raised only once both ranges are filled.
    SectionInfo_Update_BasicIndexRange();
    SectionInfo_Update_MeasureIndexRange();
    FBuildStatus.bSongs = true;
}

// Cuts the basic symbols into ranges that follow one another without a gap. With 10 symbols and a
// new-section Return at index 3, the songs are 0..3 and 4..9. If that Return is the last symbol,
// no empty song is added after it, and an empty buffer gives no song at all.
void TVyx4SimpleBuffer::SectionInfo_Update_BasicIndexRange()
{
    // Dropping the items also drops the line, system and start values stored in them, so the steps
    // that fill those fields must run again after this one.
    SectionInfoArray.clear();
    const int32_t count = Basic_GetCount();
    int32_t start = 0;
    while (start < count) {
        // Taken when no closing Return is found from start on: the song then runs to the last
        // symbol.
        int32_t last = count - 1;
        for (int32_t i = start; i < count; ++i) {
            const auto *ret = Symbol_As<TVyx4SymbolReturn>(BasicBuffer[size_t(i)].get());
            if (ret && ret->IsNewSection()) {
                last = i;
                break;
            }
        }
        TrecVyx4SectionInfoItem song;
        song.SetToDefault();
        // Create2 takes the first and the last index, both included, whereas Create, used for the
        // system lines further down, takes a start and a length.
        song.BasicIndexRange = TQvRange::Create2(start, last);
        SectionInfoArray.push_back(song);
        // The last index is at least start, so start grows on each pass and the loop ends.
        start = last + 1;
    }
}

void TVyx4SimpleBuffer::SectionInfo_Update_MeasureIndexRange()
{
    for (TrecVyx4SectionInfoItem &song : SectionInfoArray)
        song.MeasureIndexRange = GetMeasureRangeFromBasicIndexRange(song.BasicIndexRange);
}

void TVyx4SimpleBuffer::SectionInfo_Update_LineIndexRange()
{
    // The lines of the song's first and last symbols; invalid while there are no lines.
    for (TrecVyx4SectionInfoItem &song : SectionInfoArray) {
        // Written before the checks, so that a song skipped below does not keep a range from an
        // earlier run.
        song.LineIndexRange = TQvRange::Invalid();
        if (!Basic_CheckIndex(song.BasicIndexRange))
            continue;
        const int32_t first = GetLineIndexFromBasicIndex(song.BasicIndexRange.StartIndex);
        const int32_t last = GetLineIndexFromBasicIndex(song.BasicIndexRange.GetEndIndex());
        // A negative index means that no line was found for the symbol; the song then stays
        // without lines, and the system ranges derived from it become invalid too.
        if (first >= 0 && last >= first)
            song.LineIndexRange = TQvRange::Create2(first, last);
    }
}

TrecVyx5MeterAndKeyAndTempo TVyx4SimpleBuffer::SectionInfo_GetInitValue(const TrecVyx5MeterAndKeyAndTempo *ATitle)
{
    // The value begins as invalid and is replaced as a whole when a title is given. Check runs
    // last in both cases, so a title's values and the fallback go through the same step.
    TrecVyx5MeterAndKeyAndTempo value;
    value.SetToInvalid();
    if (ATitle)
        value = *ATitle;
    value.Check();
    return value;
}

void TVyx4SimpleBuffer::SectionInfo_Update_InitMeterAndKeyAndTempo_FromTitleBlock()
{
    // Only the first song starts from what the title block announces; every later song
    // starts from the defaults and changes them through symbols in its own text.
    const TrecVyx5MeterAndKeyAndTempo title = GetMeterAndKeyAndTempo_FromTitleBlock();
    // The address of the local title is used only during the call, which copies the value, so no
    // song keeps a pointer to it. Without bWithTitleBlock the first song is treated like the later
    // ones.
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        SectionInfoArray[s].InitMeterAndKeyAndTempo_FromTitleBlock =
            SectionInfo_GetInitValue(s == 0 && bWithTitleBlock ? &title : nullptr);
}

// ---------------------------------------------------------------------------------
// Queries

const TrecVyx4SectionInfoItem *TVyx4SimpleBuffer::SectionInfo_GetItemPtr(int32_t ASong) const
{
    // The pointer leads into SectionInfoArray and holds only until the songs are split again;
    // callers should not store it.
    return ASong >= 0 && ASong < GetSongsCount() ? &SectionInfoArray[size_t(ASong)] : nullptr;
}

namespace {

// One range field of a song; invalid for no song.
TQvRange Songs_Range(const TrecVyx4SectionInfoItem *ASong, TQvRange TrecVyx4SectionInfoItem::*AField)
{
    // The member pointer lets the five range queries below share one answer for a bad song index.
    return ASong ? ASong->*AField : TQvRange::Invalid();
}

} // namespace

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_BasicIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::BasicIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_MeasureIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::MeasureIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_LineIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::LineIndexRange);
}

// Meaningful only after SectionInfo_Update_SystemRange, which itself needs the system lines and
// the songs' line ranges.
TQvRange TVyx4SimpleBuffer::SectionInfo_Get_SystemLineIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::SystemLineIndexRange);
}

TQvRange TVyx4SimpleBuffer::SectionInfo_Get_SystemMeasureIndexRange(int32_t ASong) const
{
    return Songs_Range(SectionInfo_GetItemPtr(ASong), &TrecVyx4SectionInfoItem::SystemMeasureIndexRange);
}

TrecVyx5MeterAndKeyAndTempo TVyx4SimpleBuffer::SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(int32_t ASong) const
{
    if (const TrecVyx4SectionInfoItem *p = SectionInfo_GetItemPtr(ASong))
        return p->InitMeterAndKeyAndTempo_FromTitleBlock;
    // A bad song index gives an invalid value, not the defaults. System_GetLineInfoArray counts on
    // getting something back in that case and passes the meter through Check.
    TrecVyx5MeterAndKeyAndTempo none;
    none.SetToInvalid();
    return none;
}

int32_t TVyx4SimpleBuffer::SectionInfo_IndexOf_FromLineIndex(int32_t ALineIndex) const
{
    // Validity is tested before Include because a song without lines keeps an invalid range. The
    // lowest matching song is returned.
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        if (SectionInfoArray[s].LineIndexRange.IsValid() && SectionInfoArray[s].LineIndexRange.Include(ALineIndex))
            return int32_t(s);
    return -1;
}

int32_t TVyx4SimpleBuffer::SectionInfo_IndexOf_FromMeasureIndex(int32_t AMeasureIndex) const
{
    for (size_t s = 0; s < SectionInfoArray.size(); ++s)
        if (SectionInfoArray[s].MeasureIndexRange.IsValid() && SectionInfoArray[s].MeasureIndexRange.Include(AMeasureIndex))
            return int32_t(s);
    return -1;
}

// =================================================================================
// Parts and system lines: a brace joins consecutive lines into one system line, one
// part per non-empty line; a line outside every brace is a system line of one part.
// Braces are found by their drawn extent on the page, so this runs after layout. Every
// line finds its brace once; the conversions search the sorted ranges.

namespace {

// The first of ascending ranges (AGetRange) that holds AIndex; -1 when none. Empty ranges
// may stand among them.
template <class TItem, class TGetRange>
int32_t Songs_FindSortedRange(const std::vector<TItem> &AItems, int32_t AIndex, TGetRange AGetRange)
{
    // The ranges must be in ascending order of StartIndex, or the binary search below gives a
    // wrong place.
    if (AIndex < 0 || AItems.empty())
        return -1;
    // Finds the first item that starts after AIndex, so a range holding AIndex can only stand
    // before it. Among items with the same start, the walk back meets the last one first. With
    // starts 0, 4, 4 and lengths 4, 0, 3, index 4 reaches the third item directly.
    const auto it = std::upper_bound(AItems.begin(), AItems.end(), AIndex,
                                     [&AGetRange](int32_t v, const TItem &item) { return v < AGetRange(item).StartIndex; });
    for (auto k = it; k != AItems.begin();) {
        --k;
        const TQvRange r = AGetRange(*k);
        if (r.IsValid() && r.Include(AIndex))
            return int32_t(k - AItems.begin());
        // Ranges do not overlap, so once a non-empty one misses AIndex, the earlier ones end even
        // sooner. Empty ones prove nothing and are stepped over.
        if (r.IsNonEmpty())
            break;
    }
    return -1;
}

TQvRange Songs_RangeOf(int32_t AFirst, int32_t ALast)
{
    // Lookups that failed with -1, or ends that came out in reverse order, become one invalid
    // range here, so callers can pass their results in unchecked.
    return AFirst >= 0 && ALast >= AFirst ? TQvRange::Create2(AFirst, ALast) : TQvRange::Invalid();
}

} // namespace

// ---------------------------------------------------------------------------------
// Building

bool TVyx4SimpleBuffer::System_GetBraceLines(const TQvRange &ALines, float ATop, float ABottom, int32_t &AStartLine,
                                             int32_t &AEndLine) const
{
    // Both outputs are cleared first, so after a failure the caller sees -1 for an end that was
    // not found.
    AStartLine = -1;
    AEndLine = -1;
    if (!Line_CheckIndex(ALines))
        return false;
    // The height of a digit is taken off the baseline to estimate where a line's notes begin. With
    // a height of 10, a brace from 100 to 300 and baselines 105, 200, 305 and 320, the first line
    // is 0 (105 > 100) and the last is 2 (295 < 300, but 310 is not).
    const float digitHeight = DigitCoefY_ToSize(1.0f);
    for (int32_t l = ALines.StartIndex; l <= ALines.GetEndIndex() && AStartLine < 0; ++l)
        if (LineInfoArray[size_t(l)].BaselineY > ATop)
            AStartLine = l;
    // Just one empty line is stepped over at the top, and not when it is the last line of the
    // range, so the start stays inside ALines.
    if (AStartLine >= 0 && Line_IsEmpty(AStartLine) && AStartLine < ALines.GetEndIndex())
        ++AStartLine;
    // The baselines go down the page: the scan stops at the first line below the brace, so
    // that a tall page of many lines is not walked to its end for every brace.
    for (int32_t l = ALines.StartIndex; l <= ALines.GetEndIndex(); ++l) {
        if (!(LineInfoArray[size_t(l)].BaselineY - digitHeight < ABottom))
            break;
        AEndLine = l;
    }
    // The two ends are found independently, so the end may lie above the start; System_FindBrace
    // raises it to its own line.
    return AStartLine >= 0 && AEndLine >= 0;
}

// Works out a brace's lines from where it is drawn, so the positions must already be laid out. An
// index that does not lead to a brace gives false and leaves AStyle as it was.
bool TVyx4SimpleBuffer::System_GetBraceInfo(int32_t ABrace, int32_t &AStartLine, int32_t &AEndLine,
                                            TVyx4AttachBraceStyle &AStyle) const
{
    AStartLine = -1;
    AEndLine = -1;
    const auto *brace = Symbol_As<TVyx4SymbolAttachBrace>(Attach_GetSymbol(ABrace));
    if (!brace)
        return false;
    AStyle = brace->Style();
    // Goes from the attachment to its line, then to that line's page: only lines on the same page
    // are compared, since a brace cannot join lines across pages.
    const TQvRange lines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(GetLineIndexFromAttachIndex(ABrace)));
    const TGPRectF box = Attach_GetSymbol(ABrace)->BoundsWithPos();
    // Y grows down the page, so subtracting the extra length raises the top edge and lets in a
    // line whose baseline lies slightly above the brace's box.
    return System_GetBraceLines(lines, box.Y - brace->ExtraLineLength(), box.GetBottom(), AStartLine, AEndLine);
}

// Looks at the attachments of the symbols from the start of the line up to and including its first
// note. A brace attached later in the line is not considered, and a line without a note has none.
int32_t TVyx4SimpleBuffer::System_GetLineBrace(int32_t ALineIndex) const
{
    const int32_t note = Line_GetFirstNote(ALineIndex);
    if (note < 0)
        return -1;
    int32_t brace = -1;
    float height = 0.0f;
    for (int32_t i = Line_GetFirstBasicIndex(ALineIndex); i <= note; ++i)
        for (int32_t a : BasicBuffer[size_t(i)]->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray) {
            TVyx4Symbol *s = Attach_GetSymbol(a);
            // The tallest brace wins, and of equally tall ones the first is kept. The test for a
            // negative index lets the first brace in even if its height is zero.
            if (s && s->IsAttachBrace() && (brace < 0 || s->Bounds().Height > height)) {
                brace = a;
                height = s->Bounds().Height;
            }
        }
    return brace;
}

// Answers whether a system line begins at ALineIndex, and if so where it ends. Both
// System_GetLineRangeArray and System_GetLineInfoArray rely on it giving the same answer for the
// same line.
int32_t TVyx4SimpleBuffer::System_FindBrace(int32_t ALineIndex, int32_t &AEndLine) const
{
    AEndLine = -1;
    const int32_t brace = System_GetLineBrace(ALineIndex);
    if (brace < 0)
        return -1;
    int32_t start = -1, end = -1;
    TVyx4AttachBraceStyle style{};
    // A brace attached to this line may be drawn so that it starts at another one. It is refused
    // here, so that a system line is opened only at the line where its brace begins.
    if (!System_GetBraceInfo(brace, start, end, style) || start != ALineIndex)
        return -1;
    // Trailing empty lines under the brace are left out of it.
    int32_t last = end;
    while (last > ALineIndex && Line_IsEmpty(last))
        --last;
    // When every line down to the start is empty there is nothing to trim to, so the brace's full
    // reach is kept.
    AEndLine = Line_IsEmpty(last) ? end : last;
    // Keeps the end from lying above the start, which the Create2 calls and the forward step of
    // System_GetLineRangeArray depend on.
    AEndLine = std::max(AEndLine, ALineIndex);
    return brace;
}

// Finds the next braced system line at or after the given line; a negative start counts as 0.
// Lines outside braces are passed over, although they are system lines of their own in
// SystemLineRangeArray.
TQvRange TVyx4SimpleBuffer::System_FindSystem(int32_t AStartLineIndex, int32_t &ABrace) const
{
    ABrace = -1;
    for (int32_t l = std::max(AStartLineIndex, 0); l < GetLinesCount(); ++l) {
        int32_t end = -1;
        ABrace = System_FindBrace(l, end);
        if (ABrace >= 0)
            return TQvRange::Create2(l, end);
    }
    return TQvRange::Invalid();
}

void TVyx4SimpleBuffer::System_GetLineRangeArray()
{
    SystemLineRangeArray.clear();
    const int32_t count = GetLinesCount();
    for (int32_t l = 0; l < count;) {
        int32_t end = -1;
        if (System_FindBrace(l, end) >= 0) {
            SystemLineRangeArray.push_back(TQvRange::Create2(l, std::min(end, count - 1)));
            // Jumps past the whole brace, so a smaller brace that starts on one of its inner lines
            // does not open a second system line.
            l = std::min(end, count - 1) + 1;
            continue;
        }
        if (!Line_IsEmpty(l))
            SystemLineRangeArray.push_back(TQvRange::Create(l, 1));
        ++l;
    }
}

// Builds one item per entry of SystemLineRangeArray, in the same order, so that array must be up
// to date. The songs' line ranges and start meters must be ready as well, as they supply the first
// meter of each song.
void TVyx4SimpleBuffer::System_GetLineInfoArray()
{
    SystemLineInfoArray.clear();
    SystemLineInfoArray.reserve(SystemLineRangeArray.size());
    // Counts the system measures given out so far; measures sounding together in several parts
    // share one number.
    int32_t total = 0;
    for (const TQvRange &r : SystemLineRangeArray) {
        TrecVyx4SystemLineInfoItem item;
        item.LineIndexRange = r;
        int32_t end = -1;
        // The range array holds lines only, so the brace is looked up again. A system line without
        // one keeps -1.
        item.AttachIndex_Brace = System_FindBrace(r.StartIndex, end);
        // A start value above any expected count. Lines without measures do not lower it: counts
        // of 4, 0 and 3 give a maximum of 4 and a minimum of 3. If no line has a measure, the
        // minimum is set to 0 below.
        int32_t minCount = 9999;
        item.NonEmptyLineArray.reserve(size_t(std::max(r.Length, 0)));
        for (int32_t l = r.StartIndex; l <= r.GetEndIndex(); ++l) {
            const int32_t n = Line_GetMeasureCount(l);
            item.MaxMeasureCount_Line = std::max(item.MaxMeasureCount_Line, n);
            if (n > 0)
                minCount = std::min(minCount, n);
            if (!Line_IsEmpty(l))
                item.NonEmptyLineArray.push_back(l);
        }
        item.MinMeasureCount_Line = item.MaxMeasureCount_Line == 0 ? 0 : minCount;
        // The longest line decides how many numbers a system line takes. Maximums of 4, 0 and 3
        // give starts 0, 4 and 4, which is why an empty range can share its start with the next
        // one.
        item.MeasureIndexRange_System = TQvRange::Create(total, item.MaxMeasureCount_Line);
        total += item.MaxMeasureCount_Line;
        item.MeasureIndexRange_Normal = GetMeasureRangeFromLineIndexRange(r);
        if (!item.NonEmptyLineArray.empty()) {
            const int32_t first = item.NonEmptyLineArray[0];
            TrecVyx4Meter meter;
            meter.SetToInvalid();
            // A song restarts from its own initial meter and does not inherit the meter the
            // previous song ended with. The test for an empty array also protects the call to
            // back() in the other branch.
            if (SectionInfo_Line_IsFirstNonEmptyLineOfSong(first) || SystemLineInfoArray.empty()) {
                const int32_t song = SectionInfo_IndexOf_FromLineIndex(first);
                meter = SectionInfo_Get_InitMeterAndKeyAndTempo_FromTitleBlock(song).Meter;
            } else {
                SystemLineInfoArray.back().GetMeterForLastMeasure(meter);
            }
            meter.Check();
            // Meters are read from the first non-empty line alone, and the other parts of the
            // system line take them over.
            const TQvRange measures = Line_GetMeasureRange(first);
            item.MeasureMeterArray.reserve(size_t(item.MaxMeasureCount_Line));
            for (int32_t k = 0; k < item.MaxMeasureCount_Line; ++k) {
                // Past the end of the first part the last meter is carried on: with 3 measures in
                // that part and 5 in the longest, entries 3 and 4 repeat entry 2.
                if (k < measures.Length)
                    meter = GetMeterFromMeasureIndex_ByScan(meter, measures.StartIndex + k);
                item.MeasureMeterArray.push_back(meter);
            }
        }
        // Appended only when complete, because the next pass reads the last meter of this system
        // line through back().
        SystemLineInfoArray.push_back(std::move(item));
    }
}

// Copies the meters worked out per system line to the ordinary measures, so
// System_GetLineInfoArray must run first. Measures in no system line keep an invalid Meter_System.
void TVyx4SimpleBuffer::System_GetMeasureInfoArray_Meter()
{
    const std::vector<TrecVyx4Meter> titleMeters = GetMetersFromTitleBlock();
    for (TrecVyx4MeasureInfoItem &m : MeasureInfoArray) {
        m.Meter_System.SetToInvalid();
        m.Meters_System = titleMeters;
    }
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        for (int32_t l = s.LineIndexRange.StartIndex; l <= s.LineIndexRange.GetEndIndex(); ++l) {
            const TQvRange r = Line_GetMeasureRange(l);
            if (!Measure_CheckIndex(r))
                continue;
            // The k-th measure of each line gets the k-th meter, so measures at the same place in
            // different parts agree. The second limit covers a system line of empty lines, whose
            // meter array has no entries.
            for (int32_t k = 0; k < r.Length && k < int32_t(s.MeasureMeterArray.size()); ++k)
                MeasureInfoArray[size_t(r.StartIndex + k)].Meter_System = s.MeasureMeterArray[size_t(k)];
        }
}

void TVyx4SimpleBuffer::SectionInfo_Update_SystemRange()
{
    for (TrecVyx4SectionInfoItem &song : SectionInfoArray) {
        // Needs the finished system lines: each song's ordinary ranges are converted, and an
        // invalid line or measure range gives an invalid system range.
        song.SystemLineIndexRange = System_GetSystemLineRangeFromLineIndexRange(song.LineIndexRange);
        song.SystemMeasureIndexRange = System_GetSystemMesaureRangeFromMeasureRange(song.MeasureIndexRange);
        // The song's last measure lies in its last line, which need not be the longest part
        // of its last system line: the range reaches the last measure of every line.
        const TQvRange systems = song.SystemLineIndexRange;
        if (song.SystemMeasureIndexRange.IsValid() && System_CheckSystemLineRange(systems) &&
            Line_CheckIndex(song.LineIndexRange)) {
            const TQvRange lines = System_GetLineIndexRange(systems.GetEndIndex());
            int32_t end = song.SystemMeasureIndexRange.GetEndIndex();
            // Only lines both in the last system line and in the song are visited, so another
            // song's lines cannot stretch the range. If that system line starts at system measure
            // 8 and its lines hold 4 and 2 measures, the song's last measure maps to 9, and the
            // longer line raises the end to 11.
            for (int32_t l = std::max(lines.StartIndex, song.LineIndexRange.StartIndex);
                 l <= std::min(lines.GetEndIndex(), song.LineIndexRange.GetEndIndex()); ++l) {
                const TQvRange measures = Line_GetMeasureRange(l);
                if (measures.IsNonEmpty())
                    end = std::max(end, System_GetSystemMeasureIndexFromMeasureIndex(measures.GetEndIndex()));
            }
            song.SystemMeasureIndexRange = TQvRange::Create2(song.SystemMeasureIndexRange.StartIndex, end);
        }
    }
}

// ---------------------------------------------------------------------------------
// Songs and parts

bool TVyx4SimpleBuffer::SectionInfo_SongIsMultiPart(int32_t ASong) const
{
    const TQvRange r = System_GetPartCountRange_FromSystemLineRange(SectionInfo_Get_SystemLineIndexRange(ASong));
    // The range runs from the smallest to the largest part count, so its end above 1 means that at
    // least one system line has several parts.
    return r.IsValid() && r.GetEndIndex() > 1;
}

bool TVyx4SimpleBuffer::SectionInfo_SongIsSinglePart(int32_t ASong) const
{
    const TQvRange r = System_GetPartCountRange_FromSystemLineRange(SectionInfo_Get_SystemLineIndexRange(ASong));
    // Not the opposite of SectionInfo_SongIsMultiPart: for a bad song, or one without system
    // lines, both answer false.
    return r.IsValid() && r.GetEndIndex() == 1;
}

bool TVyx4SimpleBuffer::SectionInfo_Line_IsFirstNonEmptyLineOfSong(int32_t ALineIndex) const
{
    if (Line_IsEmpty(ALineIndex))
        return false;
    int32_t from = 0;
    if (!SectionInfo_IsSingleSong()) {
        const TQvRange lines = SectionInfo_Get_LineIndexRange(SectionInfo_IndexOf_FromLineIndex(ALineIndex));
        if (!lines.IsValid())
            return false;
        from = lines.StartIndex;
    }
    int32_t l = from;
    while (l < ALineIndex && Line_IsEmpty(l))
        ++l;
    return l == ALineIndex;
}

void TVyx4SimpleBuffer::SectionInfo_GetBasicIndexRangeArray_FromPartIndex(int32_t ASong, int32_t APart,
                                                                          TArrayOfTQvRange &AArray) const
{
    AArray.clear();
    const TQvRange systems = SectionInfo_Get_SystemLineIndexRange(ASong);
    // The range is checked in the loop condition, so an invalid one leaves the array empty without
    // entering the loop.
    for (int32_t s = systems.StartIndex; System_CheckSystemLineRange(systems) && s <= systems.GetEndIndex(); ++s) {
        const int32_t line = System_GetLineIndex(s, APart);
        // System lines that lack this part are left out, so an entry's place in the array is not
        // its system line number.
        if (line >= 0 && !Line_IsEmpty(line))
            AArray.push_back(Line_GetBasicIndexRange(line));
    }
}

void TVyx4SimpleBuffer::SectionInfo_GetMeasureRangeArray_FromPartIndex(int32_t ASong, int32_t APart,
                                                                       TArrayOfTQvRange &AArray) const
{
    AArray.clear();
    const TQvRange systems = SectionInfo_Get_SystemLineIndexRange(ASong);
    for (int32_t s = systems.StartIndex; System_CheckSystemLineRange(systems) && s <= systems.GetEndIndex(); ++s) {
        const int32_t line = System_GetLineIndex(s, APart);
        // Only empty lines are filtered; the measure range of a filled line is added as it is,
        // without a test that it holds measures.
        if (line >= 0 && !Line_IsEmpty(line))
            AArray.push_back(Line_GetMeasureRange(line));
    }
}

// ---------------------------------------------------------------------------------
// System-line queries

bool TVyx4SimpleBuffer::System_CheckSystemLineRange(const TQvRange &ARange) const
{
    // The whole range must fit: one that reaches past the last system line is refused, not
    // shortened.
    return ARange.IsNonEmpty() && ARange.StartIndex >= 0 && ARange.EndIndex64() < GetSystemLineCount();
}

const TrecVyx4SystemLineInfoItem *TVyx4SimpleBuffer::System_GetLineInfoPtr(int32_t ASystemLine) const
{
    // The pointer is valid only until SystemLineInfoArray is rebuilt.
    return System_CheckLineIndex(ASystemLine) ? &SystemLineInfoArray[size_t(ASystemLine)] : nullptr;
}

int32_t TVyx4SimpleBuffer::System_GetPartsCount(int32_t ASystemLine) const
{
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(ASystemLine);
    return s ? s->GetPartsCount() : 0;
}

TQvRange TVyx4SimpleBuffer::System_GetPartCountRange_FromSystemLineRange(const TQvRange &ARange) const
{
    if (!System_CheckSystemLineRange(ARange))
        return TQvRange::Invalid();
    // The check above ensures at least one pass, so these start values are replaced by real
    // counts. System lines with 1, 3 and 2 parts give the range 1..3.
    int32_t lo = 999, hi = 0;
    for (int32_t s = ARange.StartIndex; s <= ARange.GetEndIndex(); ++s) {
        lo = std::min(lo, System_GetPartsCount(s));
        hi = std::max(hi, System_GetPartsCount(s));
    }
    return TQvRange::Create2(lo, hi);
}

bool TVyx4SimpleBuffer::System_IsMultiPart_FromSystemLineRange(const TQvRange &ARange) const
{
    const TQvRange r = System_GetPartCountRange_FromSystemLineRange(ARange);
    return r.IsValid() && r.GetEndIndex() > 1;
}

bool TVyx4SimpleBuffer::System_IsSinglePart_FromSystemLineRange(const TQvRange &ARange) const
{
    const TQvRange r = System_GetPartCountRange_FromSystemLineRange(ARange);
    // The largest count must be 1, so a single system line with more parts is enough for false.
    return r.IsValid() && r.GetEndIndex() == 1;
}

int32_t TVyx4SimpleBuffer::System_GetMaxMeasureCount(int32_t ASystemLine) const
{
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(ASystemLine);
    return s ? s->MaxMeasureCount_Line : 0;
}

int32_t TVyx4SimpleBuffer::System_GetFirstPartMeasureCount(int32_t ASystemLine) const
{
    // The first part may be shorter than the longest one, so this can be less than
    // System_GetMaxMeasureCount, which sets the numbering of system measures.
    return Line_GetMeasureCount(System_GetLineIndex(ASystemLine, 0));
}

int32_t TVyx4SimpleBuffer::System_GetLineIndex(int32_t ASystemLine, int32_t APart) const
{
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(ASystemLine);
    return s ? s->GetLineIndex(APart) : -1;
}

TQvRange TVyx4SimpleBuffer::System_GetLineIndexRange(int32_t ASystemLine) const
{
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(ASystemLine);
    return s ? s->LineIndexRange : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::System_GetBasicIndexRange(int32_t ASystemLine, int32_t APart) const
{
    return Line_GetBasicIndexRange(System_GetLineIndex(ASystemLine, APart));
}

bool TVyx4SimpleBuffer::System_GetLineInfoFromLineIndex(int32_t ALineIndex, int32_t &ALineIndexOfAllSystem,
                                                        int32_t &ALineIndexOfThisSystem) const
{
    ALineIndexOfAllSystem = SystemLineOfLine(ALineIndex);
    ALineIndexOfThisSystem = ALineIndexOfAllSystem >= 0
                                 ? SystemLineInfoArray[size_t(ALineIndexOfAllSystem)].GetPartIndex(ALineIndex)
                                 : -1;
    // The result tells only whether a system line was found; the part index is not tested and
    // callers must check it themselves.
    return ALineIndexOfAllSystem >= 0;
}

int32_t TVyx4SimpleBuffer::System_GetSystemLineIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    return SystemLineOfLine(GetLineIndexFromMeasureIndex(AMeasureIndex));
}

int32_t TVyx4SimpleBuffer::System_GetSystemLineIndexFromSystemMeasureIndex(int32_t ASystemMeasure) const
{
    // Takes a system measure number, not an ordinary measure index as the query above does. The
    // ranges were numbered with a running total, so they are in the order the search needs.
    return Songs_FindSortedRange(SystemLineInfoArray, ASystemMeasure,
                                 [](const TrecVyx4SystemLineInfoItem &s) { return s.MeasureIndexRange_System; });
}

int32_t TVyx4SimpleBuffer::System_GetSystemLineIndexFromBrace(int32_t ABrace) const
{
    // System lines without a brace store -1, so without this test a brace index of -1 would match
    // the first of them.
    if (ABrace < 0)
        return -1;
    for (size_t s = 0; s < SystemLineInfoArray.size(); ++s)
        if (SystemLineInfoArray[s].AttachIndex_Brace == ABrace)
            return int32_t(s);
    return -1;
}

int32_t TVyx4SimpleBuffer::GetPartIndexFromLineIndex(int32_t ALineIndex) const
{
    int32_t system = -1, part = -1;
    System_GetLineInfoFromLineIndex(ALineIndex, system, part);
    return part;
}

bool TVyx4SimpleBuffer::IsMultiParts() const
{
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        if (s.IsMultiParts())
            return true;
    return false;
}

int32_t TVyx4SimpleBuffer::GetMaxPartCount() const
{
    int32_t n = 0;
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        n = std::max(n, s.GetPartsCount());
    return n;
}

int32_t TVyx4SimpleBuffer::GetPartsCountFormLineRange(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return 0;
    // A line in no system line counts as 0 parts, so such lines do not affect the maximum.
    int32_t n = 0;
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex(); ++l)
        n = std::max(n, System_GetPartsCount(SystemLineOfLine(l)));
    return n;
}

bool TVyx4SimpleBuffer::IsSinglePartFromLineIndex(int32_t ALineIndex) const
{
    return !Line_IsEmpty(ALineIndex) && System_GetPartsCount(SystemLineOfLine(ALineIndex)) == 1;
}

bool TVyx4SimpleBuffer::IsSinglePartFromSystemMeasureRange(const TQvRange &ARange) const
{
    // An empty range is refused here, because the loop below would otherwise answer true without
    // having looked at a measure.
    if (!ARange.IsNonEmpty() || ARange.StartIndex < 0)
        return false;
    for (int32_t sm = ARange.StartIndex; sm <= ARange.GetEndIndex(); ++sm)
        if (!IsSinglePartFromSystemMeasureIndex(sm))
            return false;
    return true;
}

int32_t TVyx4SimpleBuffer::System_GetSystemMeasureIndexFromMeasureIndex(int32_t AMeasureIndex) const
{
    int32_t system = -1, within = -1, all = -1, part = -1;
    // On failure the callee sets all its outputs to -1, so the result needs no separate test.
    System_GetSystemInfoFromMeasureIndex(AMeasureIndex, system, within, all, part);
    return all;
}

bool TVyx4SimpleBuffer::System_GetSystemInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &ASystemLineIndex,
                                                             int32_t &ASystemMeasureIndex_WithinSystem,
                                                             int32_t &ASystemMeasureIndex_All, int32_t &APartIndex) const
{
    ASystemLineIndex = ASystemMeasureIndex_WithinSystem = ASystemMeasureIndex_All = APartIndex = -1;
    const int32_t line = GetLineIndexFromMeasureIndex(AMeasureIndex);
    const int32_t system = SystemLineOfLine(line);
    if (system < 0)
        return false;
    const TrecVyx4SystemLineInfoItem &s = SystemLineInfoArray[size_t(system)];
    ASystemLineIndex = system;
    // Every line of a system line starts at the system line's first measure, so the distance from
    // the line's own start serves for both numberings. If the line starts at measure 20 and the
    // system line at 8, measure 22 is at place 2 and has system measure 10.
    ASystemMeasureIndex_WithinSystem = AMeasureIndex - LineInfoArray[size_t(line)].MeasureIndexRange.StartIndex;
    ASystemMeasureIndex_All = s.MeasureIndexRange_System.StartIndex + ASystemMeasureIndex_WithinSystem;
    APartIndex = s.GetPartIndex(line);
    return true;
}

bool TVyx4SimpleBuffer::System_GetMeasureInfoFromMeasureIndex(int32_t AMeasureIndex, int32_t &AMeasureIndexOfAllSystem,
                                                              TrecVyx4Meter &AMeter,
                                                              int32_t &AMeasureIndexOfThisSystem) const
{
    AMeter.SetToInvalid();
    int32_t system = -1, part = -1;
    // The index outputs are filled by this call; when it fails they are -1 and AMeter stays
    // invalid.
    if (!System_GetSystemInfoFromMeasureIndex(AMeasureIndex, system, AMeasureIndexOfThisSystem, AMeasureIndexOfAllSystem,
                                              part))
        return false;
    const std::vector<TrecVyx4Meter> &meters = SystemLineInfoArray[size_t(system)].MeasureMeterArray;
    // A place beyond the meter array leaves AMeter invalid although the function returns true, so
    // a caller that needs a meter must check it.
    if (AMeasureIndexOfThisSystem < int32_t(meters.size()))
        AMeter = meters[size_t(AMeasureIndexOfThisSystem)];
    return true;
}

int32_t TVyx4SimpleBuffer::System_GetMeasureIndexFromSystemInfo(int32_t ASystemLine, int32_t APart, int32_t AK) const
{
    const TQvRange r = Line_GetMeasureRange(System_GetLineIndex(ASystemLine, APart));
    // AK counts from 0 and is limited by the part's own line, not by the longest line of the
    // system line.
    return r.IsValid() && AK >= 0 && AK < r.Length ? r.StartIndex + AK : -1;
}

int32_t TVyx4SimpleBuffer::System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(int32_t ASystemMeasure,
                                                                                    int32_t APart) const
{
    // -1 where the part's line is shorter: another line's measure would be no answer.
    const int32_t system = System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasure);
    if (system < 0)
        return -1;
    // The system line's start is subtracted to get the place within it: system measure 10 in a
    // system line that starts at 8 gives place 2.
    return System_GetMeasureIndexFromSystemInfo(
        system, APart, ASystemMeasure - SystemLineInfoArray[size_t(system)].MeasureIndexRange_System.StartIndex);
}

TQvRange TVyx4SimpleBuffer::System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(const TQvRange &ARange,
                                                                                              int32_t APart) const
{
    if (!ARange.IsNonEmpty() || ARange.StartIndex < 0)
        return TQvRange::Invalid();
    // The lines of a system line may hold different numbers of measures: the range's ends
    // are drawn in to the part's first and last measure within it, so that a shorter part
    // still gives the measures it has.
    const int32_t firstLine = System_GetSystemLineIndexFromSystemMeasureIndex(ARange.StartIndex);
    const int32_t lastLine = System_GetSystemLineIndexFromSystemMeasureIndex(ARange.GetEndIndex());
    if (firstLine < 0 || lastLine < firstLine)
        return TQvRange::Invalid();
    int32_t first = -1;
    for (int32_t s = firstLine; s <= lastLine && first < 0; ++s) {
        const TQvRange sms = SystemLineInfoArray[size_t(s)].MeasureIndexRange_System;
        first = System_GetMeasureIndexFromSystemInfo(s, APart,
                                                     std::max(ARange.StartIndex, sms.StartIndex) - sms.StartIndex);
    }
    int32_t last = -1;
    for (int32_t s = lastLine; s >= firstLine && last < 0; --s) {
        const TQvRange sms = SystemLineInfoArray[size_t(s)].MeasureIndexRange_System;
        const TQvRange measures = Line_GetMeasureRange(System_GetLineIndex(s, APart));
        // For the same range the place in the last system line is min(9, 11) - 8 = 1. A part with
        // just one measure there is drawn back to place 0, where the forward search would have
        // gone on to the next system line.
        const int32_t k = std::min(ARange.GetEndIndex(), sms.GetEndIndex()) - sms.StartIndex;
        if (measures.IsNonEmpty() && k >= 0)
            last = measures.StartIndex + std::min(k, measures.Length - 1);
    }
    // Invalid when the part has no measure at either search, for instance when it is too short to
    // reach a range lying within one system line.
    return Songs_RangeOf(first, last);
}

std::vector<int32_t> TVyx4SimpleBuffer::System_GetMeasureArray(int32_t ASystemLine, int32_t AK) const
{
    std::vector<int32_t> result;
    for (int32_t part = 0; part < System_GetPartsCount(ASystemLine); ++part) {
        // Parts that are too short for AK add nothing, so a position in the result is not a part
        // index.
        const int32_t m = System_GetMeasureIndexFromSystemInfo(ASystemLine, part, AK);
        if (m >= 0)
            result.push_back(m);
    }
    return result;
}

TQvRange TVyx4SimpleBuffer::System_GetSystemMeasureRangeFromSystemLineIndex(int32_t ASystemLine) const
{
    const TrecVyx4SystemLineInfoItem *s = System_GetLineInfoPtr(ASystemLine);
    return s ? s->MeasureIndexRange_System : TQvRange::Invalid();
}

TQvRange TVyx4SimpleBuffer::System_GetSystemLineRangeFromSystemMeasureRange(const TQvRange &ARange) const
{
    if (!ARange.IsNonEmpty())
        return TQvRange::Invalid();
    // Only the two ends are looked up; an end outside every system line makes the whole result
    // invalid.
    return Songs_RangeOf(System_GetSystemLineIndexFromSystemMeasureIndex(ARange.StartIndex),
                         System_GetSystemLineIndexFromSystemMeasureIndex(ARange.GetEndIndex()));
}

TQvRange TVyx4SimpleBuffer::System_GetSystemMesaureRangeFromMeasureRange(const TQvRange &AMeasureRange) const
{
    if (!Measure_CheckIndex(AMeasureRange))
        return TQvRange::Invalid();
    // Only the ends are converted, so a last measure in a short line can give an end before that
    // of the longest line, which SectionInfo_Update_SystemRange makes up for. Ends in different
    // parts of one system line can also map in reverse order, and the result is then invalid.
    return Songs_RangeOf(System_GetSystemMeasureIndexFromMeasureIndex(AMeasureRange.StartIndex),
                         System_GetSystemMeasureIndexFromMeasureIndex(AMeasureRange.GetEndIndex()));
}

TQvRange TVyx4SimpleBuffer::System_GetSystemLineRangeFromLineIndexRange(const TQvRange &ALineRange) const
{
    if (!Line_CheckIndex(ALineRange))
        return TQvRange::Invalid();
    int32_t first = -1, last = -1;
    // Both ends move inward past lines that belong to no system line, such as empty ones outside a
    // brace. If no line in the range belongs to one, both stay -1 and the result is invalid.
    for (int32_t l = ALineRange.StartIndex; l <= ALineRange.GetEndIndex() && first < 0; ++l)
        first = SystemLineOfLine(l);
    for (int32_t l = ALineRange.GetEndIndex(); l >= ALineRange.StartIndex && last < 0; --l)
        last = SystemLineOfLine(l);
    return Songs_RangeOf(first, last);
}

int32_t TVyx4SimpleBuffer::GetSystemMeasureCount() const
{
    // Adds up the longest line of each system line, the same sum that numbers them in
    // System_GetLineInfoArray, so valid system measures run from 0 to this count less one.
    int32_t n = 0;
    for (const TrecVyx4SystemLineInfoItem &s : SystemLineInfoArray)
        n += s.MaxMeasureCount_Line;
    return n;
}
