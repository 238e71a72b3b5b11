// The play order of a song: its repeat symbols matched against nine repeat patterns, in a
// fixed order, and the first that fits gives the repeat pieces (stretches of system
// measures with a pass count), expanded into the list of system-measure ranges the
// buffer builders play one after another.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Pieces and ranges

void TrecVyx5RepeatPieceArray::AddItem(const TrecVyx5RepeatPiece &AItem)
{
    // Pieces that report themselves invalid are dropped here, so the patterns below can hand in
    // stretches such as "from the measure after the last repeat end" without first testing whether
    // such a stretch exists.
    if (!AItem.IsInvalid())
        Value.push_back(AItem);
}

// Appends without clearing. AOther must be a different array from this one, because the loop walks
// its vector while AddItem pushes onto Value; the patterns therefore collect partial results in
// locals such as head, voltas or once.
void TrecVyx5RepeatPieceArray::AddAnother(const TrecVyx5RepeatPieceArray &AOther)
{
    for (const TrecVyx5RepeatPiece &p : AOther.Value)
        AddItem(p);
}

// An index outside the array gives a default-constructed piece, so a caller must test IsInvalid on
// the result.
TrecVyx5RepeatPiece TrecVyx5RepeatPieceArray::GetItem(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetItemsCount() ? Value[size_t(AIndex)] : TrecVyx5RepeatPiece();
}

// An empty array counts as invalid too, since none_of is true for no elements. The patterns end
// with !APieces.IsInvalid(), which therefore means "at least one playable piece was made".
bool TrecVyx5RepeatPieceArray::IsInvalid() const
{
    return std::none_of(Value.begin(), Value.end(), [](const TrecVyx5RepeatPiece &p) { return !p.IsInvalid(); });
}

void TrecVyx5RepeatRangeArray::AddItem(const TQvRange &ARange)
{
    // Empty ranges are not stored, so a player stepping through RangeArray gets at least one
    // system measure from each entry.
    if (ARange.IsNonEmpty())
        RangeArray.push_back(ARange);
}

TQvRange TrecVyx5RepeatRangeArray::GetItem(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetItemsCount() ? RangeArray[size_t(AIndex)] : TQvRange::Invalid();
}

// ---------------------------------------------------------------------------------
// The digests' pieces

void TrecVyx5DSDCInfoArray::GetRepeatPieces(bool bSkipFirst, int32_t AStart, TrecVyx5RepeatPieceArray &APieces) const
{
    // With song range 0..15, the jump at 11, its target at 4, the end at 15 and a coda stretch of
    // 8..9, the pieces are 0..11, 4..7 and 10..15. bSkipFirst leaves out 0..11 for callers that
    // have already queued the music up to the jump. A negative AStart means the start of the
    // range.
    APieces.Clear();
    if (!bSkipFirst)
        APieces.AddItem(AStart < 0 ? SystemMeasureRange.StartIndex : AStart, SystemMeasure_DSDC, 1);
    // The coda stretch is left out of the replay, both its end measures included. Callers test the
    // digest's IsInvalid first; its CheckPos puts the coda strictly inside RepeatStart..RepeatEnd,
    // so there is music on both sides of the gap.
    if (SystemMeasureRange_Coda.IsNonEmpty()) {
        APieces.AddItem(SystemMeasure_RepeatStart, SystemMeasureRange_Coda.StartIndex - 1, 1);
        APieces.AddItem(SystemMeasureRange_Coda.GetEndIndex() + 1, SystemMeasure_RepeatEnd, 1);
    } else {
        APieces.AddItem(SystemMeasure_RepeatStart, SystemMeasure_RepeatEnd, 1);
    }
}

namespace {

// The passes of volta AIndex in step order: the main body with the first volta, or the
// main body and the volta, as often as the volta has verses (at least once).
void PlayOrderVoltaPasses(const TrecVyx5FangZiInfoArray &F, int32_t AIndex, TrecVyx5RepeatPieceArray &APieces)
{
    // A volta without verse numbers still has to sound, so the count is raised to 1.
    const int32_t n = std::max(F.GetVerseCount(AIndex), 1);
    // The first volta follows the main body directly, so both form one range that can simply be
    // passed n times. A later volta is separated from the body by the voltas before it and needs
    // two pieces per pass. With body 0..3, a first volta 4..5 for two verses and a second volta
    // 6..7 for one, the result is 0..5 twice, then 0..3 and 6..7.
    if (AIndex == 0) {
        APieces.AddItem(F.GetSystemMeasureRange_MainBodyAndFirstFangZi(), n);
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        APieces.AddItem(F.GetSystemMeasureRange_MainBody(), 1);
        APieces.AddItem(F.GetSystemMeasureRange(AIndex), 1);
    }
}

} // namespace

// Works in two ways: by verse number when the numbering is complete (IsVeryGood), otherwise volta
// by volta as written. APieces is cleared before the validity test, so an invalid digest leaves it
// empty.
void TrecVyx5FangZiInfoArray::GetRepeatPieces(bool bSkipBefore, TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return;
    if (!bSkipBefore)
        APieces.AddItem(SystemMeasureRange.StartIndex, SystemMeasure_RepeatStart - 1, 1);
    // Going by verse allows a volta to come back later. With a first volta for verses 1 and 3 and
    // a second for verse 2, the order is body and first, body and second, body and first again.
    if (IsVeryGood()) {
        for (int32_t v = 1; v <= GetMaxVerseNumber(); ++v) {
            const int32_t c = IndexOf_ByVerseNumber(v, true);
            if (c < 0)
                continue;
            if (c == 0) {
                APieces.AddItem(GetSystemMeasureRange_MainBodyAndFirstFangZi(), 1);
            } else {
                APieces.AddItem(GetSystemMeasureRange_MainBody(), 1);
                APieces.AddItem(GetSystemMeasureRange(c), 1);
            }
        }
        // The ending phrase carries no verse number, so the loop above did not reach it. It
        // follows the last verse directly, without another main body.
        if (HasJieShuJv())
            APieces.AddItem(GetSystemMeasureRangeOfLastFangZi(), 1);
        return;
    }
    // Reached when verse numbers are missing, doubled or leave a gap, for example voltas numbered
    // 1 and 3. Each volta then takes its passes in written order, and an unnumbered last one also
    // gets the main body before it.
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (!GetItem(i).IsInvalid())
            PlayOrderVoltaPasses(*this, i, APieces);
}

// ---------------------------------------------------------------------------------
// The patterns

void TrecVyx5RepeatSymbolArray::GetRepeatPieces_AsSimpleRepeatOrNoRepeat(const TQvRange &ARange,
                                                                         TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (ARange.IsInvalidOrEmpty())
        return;
    // The sub array is invalid when ARange lies outside this song's range or holds no symbols. The
    // pattern then fails with APieces empty, and the stretch plays once as a whole.
    const TrecVyx5RepeatSymbolArray sub = GetSubArray_SystemMeasureRange(ARange);
    if (!sub.IsPattern_SimpleRepeat(APieces))
        APieces.AddItem(ARange, 1);
}

void TrecVyx5RepeatSymbolArray::GetRepeatPieces_AsFangZi(const TQvRange &ARange,
                                                         TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (ARange.IsInvalidOrEmpty())
        return;
    // Symbols outside ARange have no influence here. A stretch without a usable pair of voltas
    // plays once.
    const TrecVyx5RepeatSymbolArray sub = GetSubArray_SystemMeasureRange(ARange);
    if (!sub.IsPattern_FangZi(APieces))
        APieces.AddItem(ARange, 1);
}

namespace {

// The pieces of the stretch before AEnd (not included): simple repeats, else once.
void PlayOrderHead(const TrecVyx5RepeatSymbolArray &A, int32_t AEnd, TrecVyx5RepeatPieceArray &APieces)
{
    // A local is needed because GetRepeatPieces_AsSimpleRepeatOrNoRepeat clears its output, which
    // would throw away the pieces the caller has already queued in APieces.
    TrecVyx5RepeatPieceArray head;
    A.GetRepeatPieces_AsSimpleRepeatOrNoRepeat(TQvRange::Create2(A.SystemMeasureRange.StartIndex, AEnd - 1), head);
    APieces.AddAnother(head);
}

} // namespace

// The last resort of the table in GetRepeatPatternAndRepeatPieces: it accepts every song, so it
// must stay behind the other patterns.
bool TrecVyx5RepeatSymbolArray::IsPattern_NoRepeat(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    APieces.AddItem(SystemMeasureRange, 1);
    return true;
}

// Walks from one repeat end to the next. For each it queues the music since the previous repeat
// once and then the repeated stretch. With range 0..11, repeat ends at 3 and 7 and a repeat start
// at 4, it gives 0..3 repeated, 4..7 repeated and 8..11 once. Without a repeat end the pattern
// does not fit, so a lone repeat start repeats nothing.
bool TrecVyx5RepeatSymbolArray::IsPattern_SimpleRepeat(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    int32_t e = IndexOf_RepeatEnd(0);
    if (e < 0)
        return false;
    const int32_t first = e;
    const int32_t rangeStart = SystemMeasureRange.StartIndex, rangeEnd = SystemMeasureRange.GetEndIndex();
    for (;;) {
        int32_t s = IndexOf(rstRepeatStart, e, true);
        const int32_t p = IndexOf(rstRepeatEnd, e - 1, true);
        // A start standing before the previous repeat end belongs to that earlier repeat, so this
        // end counts as having no start of its own.
        if (s >= 0 && p >= 0 && s < p)
            s = -1;
        int32_t start = rangeStart;
        // Only the first repeat end may do without a start; it then goes back to the beginning of
        // the range. For a later one p is valid, since an earlier repeat end exists.
        if (s < 0) {
            if (e != first) {
                // The rest plays once; later repeat ends are ignored.
                APieces.AddItem(GetItem_SystemMeasure(p) + 1, rangeEnd, 1);
                return !APieces.IsInvalid();
            }
        } else {
            // The gap between two repeats, or before the first one, plays once. When the new
            // repeat starts right after the previous end, as with 4 after 3, there is no gap to
            // play.
            const int32_t from = e == first ? rangeStart : GetItem_SystemMeasure(p) + 1;
            APieces.AddItem(from, GetItem_SystemMeasure(s) - 1, 1);
            start = GetItem_SystemMeasure(s);
        }
        // A pass count of 0 leaves the number of passes open. PlayOrderOfSong fills it in from the
        // lyric verses of the stretch, with two as the least.
        APieces.AddItem(start, GetItem_SystemMeasure(e), 0);
        const int32_t next = IndexOf_RepeatEnd(e + 1);
        if (next < 0)
            break;
        e = next;
    }
    APieces.AddItem(GetItem_SystemMeasure(e) + 1, rangeEnd, 1);
    return !APieces.IsInvalid();
}

bool TrecVyx5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5DSDCInfoArray d = GetDSDCInfoArray();
    if (d.IsInvalid())
        return false;
    // PlayOrderHead excludes its end measure, hence the + 1 to include the measure with the jump.
    // Simple repeats are played out on this first run but not on the replay: with range 0..15, a
    // repeat 4..7, a D.C. at 15 and Fine at 11, the order is 0..3, 4..7 repeated, 8..15, then
    // 0..11 straight through.
    PlayOrderHead(*this, d.SystemMeasure_DSDC + 1, APieces);
    TrecVyx5RepeatPieceArray after;
    d.GetRepeatPieces(true, -1, after);
    APieces.AddAnother(after);
    return !APieces.IsInvalid();
}

// Music before the main body may hold simple repeats of its own and goes through PlayOrderHead.
// That is why the digest is asked to leave it out (true).
bool TrecVyx5RepeatSymbolArray::IsPattern_FangZi(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5FangZiInfoArray f = GetFangZiInfoArray();
    if (f.IsInvalid())
        return false;
    PlayOrderHead(*this, f.SystemMeasure_RepeatStart, APieces);
    TrecVyx5RepeatPieceArray voltas;
    f.GetRepeatPieces(true, voltas);
    APieces.AddAnother(voltas);
    return !APieces.IsInvalid();
}

// Plays the voltas in written order until one ends on the measure of the jump, then replays from
// the jump's target. Take body 0..7, voltas 8..9 and 10..11, an ending from 12 to 15, a D.S. at 11
// back to 4 and a coda stretch 6..7. The order is 0..9, 0..7, 10..11, then 4..5 and 12..15.
bool TrecVyx5RepeatSymbolArray::IsPattern_FangZiAndDSDC(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5FangZiInfoArray f = GetFangZiInfoArray();
    const TrecVyx5DSDCInfoArray d = GetDSDCInfoArray();
    if (f.IsInvalid() || d.IsInvalid())
        return false;
    PlayOrderHead(*this, f.SystemMeasure_RepeatStart, APieces);
    for (int32_t i = 0; i < f.GetItemsCount(); ++i) {
        if (f.GetItem(i).IsInvalid())
            continue;
        PlayOrderVoltaPasses(f, i, APieces);
        const TQvRange last = i == 0 ? f.GetSystemMeasureRange_MainBodyAndFirstFangZi() : f.GetSystemMeasureRange(i);
        if (!last.IsNonEmpty() || last.GetEndIndex() != d.SystemMeasure_DSDC)
            continue;
        // The jump stands at the end of this volta.
        const TQvRange &coda = d.SystemMeasureRange_Coda;
        // The coda can be cut out of the replayed body only if it lies within it: it starts after
        // the body's first measure and ends no later than the last measure before the first volta.
        const bool bCodaFits = coda.IsInvalidOrEmpty() || (f.SystemMeasure_RepeatStart < coda.StartIndex &&
                                                           coda.GetEndIndex() <= f.SystemMeasure_Skip);
        // The replay may leave the body for the next volta only when its target lies at or before
        // the body's end and the music runs on at least to the jump. If not, for example with a
        // Fine before the jump, the digest's own replay is used.
        if (d.SystemMeasure_RepeatStart <= f.SystemMeasure_Skip && d.SystemMeasure_DSDC <= d.SystemMeasure_RepeatEnd &&
            bCodaFits) {
            if (coda.IsNonEmpty()) {
                APieces.AddItem(d.SystemMeasure_RepeatStart, coda.StartIndex - 1, 1);
                APieces.AddItem(coda.GetEndIndex() + 1, f.SystemMeasure_Skip, 1);
            } else {
                APieces.AddItem(d.SystemMeasure_RepeatStart, f.SystemMeasure_Skip, 1);
            }
            if (!f.IsLastFangZi(i))
                APieces.AddItem(f.GetItem_SystemMeasure(i + 1), d.SystemMeasure_RepeatEnd, 1);
        } else {
            TrecVyx5RepeatPieceArray after;
            d.GetRepeatPieces(true, -1, after);
            APieces.AddAnother(after);
        }
        break;
    }
    return !APieces.IsInvalid();
}

bool TrecVyx5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5FangZiInfoArray f = GetFangZiInfoArray();
    const TrecVyx5DSDCInfoArray d = GetDSDCInfoArray();
    if (f.IsInvalid() || d.IsInvalid() || d.SystemMeasureRange_Coda.IsNonEmpty())
        return false;
    if (f.GetSystemMeasureOfFirstFangZi() < d.SystemMeasure_RepeatStart ||
        f.GetSystemMeasureOfLastFangZi() != d.SystemMeasure_DSDC + 1)
        return false;
    PlayOrderHead(*this, f.SystemMeasure_RepeatStart, APieces);
    // The last volta is held back here, because it is reached only through the jump and is queued
    // after the replayed part of the body.
    for (int32_t i = 0; i < f.GetItemsCount() - 1; ++i)
        if (!f.GetItem(i).IsInvalid())
            PlayOrderVoltaPasses(f, i, APieces);
    APieces.AddItem(d.SystemMeasure_RepeatStart, f.SystemMeasure_Skip, 1);
    APieces.AddItem(f.GetSystemMeasureRangeOfLastFangZi(), 1);
    return !APieces.IsInvalid();
}

bool TrecVyx5RepeatSymbolArray::IsPattern_FangZiAndEndDC(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5FangZiInfoArray f = GetFangZiInfoArray();
    const TrecVyx5DSDCInfoArray d = GetDSDCInfoArray();
    if (f.IsInvalid() || d.IsInvalid() || !d.bDCorDS_isDC)
        return false;
    const int32_t rangeEnd = SystemMeasureRange.GetEndIndex();
    // The D.C. goes back to the song's own start, wherever the song stands in the score.
    if (d.SystemMeasure_DSDC != rangeEnd || d.SystemMeasure_RepeatStart != SystemMeasureRange.StartIndex ||
        d.SystemMeasure_RepeatEnd != rangeEnd || d.SystemMeasureRange_Coda.IsNonEmpty())
        return false;
    TrecVyx5RepeatPieceArray once;
    // The order is worked out once and appended twice, so the voltas are played in full again
    // after the D.C.
    GetRepeatPieces_AsFangZi(SystemMeasureRange, once);
    APieces.AddAnother(once);
    APieces.AddAnother(once);
    return !APieces.IsInvalid();
}

// Fits voltas numbered 1, 2, 1, 2: two repeats in a row, each with its own pair. The first pair is
// played here and the rest is matched as a song of its own. With body 0..3, voltas at 4 and 6, a
// repeat start at 8 and voltas at 12 and 14 in a range ending at 15, the order is 0..5, 0..3,
// 6..7, 8..13, 8..11, 14..15.
bool TrecVyx5RepeatSymbolArray::IsPattern_FangZiQianTao(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    const TrecVyx5FangZiInfoArray f = GetFangZiInfoArray();
    if (f.IsInvalid() || !f.IsFangZiQianTao())
        return false;
    PlayOrderHead(*this, f.SystemMeasure_RepeatStart, APieces);
    APieces.AddItem(f.GetSystemMeasureRange_MainBodyAndFirstFangZi(), 1);
    APieces.AddItem(f.GetSystemMeasureRange_MainBody(), 1);
    TrecVyx5RepeatSymbolArray s =
        GetSubArray_SystemMeasureRange(TQvRange::Create2(f.GetItem_SystemMeasure(1), SystemMeasureRange.GetEndIndex()));
    // The sub array begins at the second volta, whose start symbol is taken out. Otherwise the
    // digest made from the rest would take it for the first volta of the next pair.
    s.DeleteItem(0);
    TrecVyx5RepeatPieceArray rest;
    if (!s.IsPattern_FangZi(rest))
        rest.AddItem(s.SystemMeasureRange, 1);
    APieces.AddAnother(rest);
    return !APieces.IsInvalid();
}

// Reads the symbols directly, since GetDSDCInfoArray knows only the unnumbered D.S. and Segno.
// With body 0..7, voltas at 8, 10, 12 and 14 up to 15, first and second D.S. at 11 and 13 and
// their signs at 2 and 4, the order is 0..9, 0..7, 10..11, 2..7, 12..13, 4..7, 14..15.
bool TrecVyx5RepeatSymbolArray::IsPattern_MultiDS(TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    if (IsInvalid())
        return false;
    std::vector<int32_t> starts;
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (Value[size_t(i)].AType == rstFangZiStart)
            starts.push_back(i);
    // A missing symbol comes out as -1: IndexOf gives -1 and GetItem_SystemMeasure passes that on.
    // The third pair is optional; the first two are required.
    const auto smOf = [this](TVyx5RepeatSymbolType AType) { return GetItem_SystemMeasure(IndexOf(AType, 0, false)); };
    const int32_t segno1 = smOf(rstSegno1), segno2 = smOf(rstSegno2), segno3 = smOf(rstSegno3);
    const int32_t ds1 = smOf(rstDS1), ds2 = smOf(rstDS2), ds3 = smOf(rstDS3);
    if (starts.size() < 2 || segno1 < 0 || segno2 < 0 || ds1 < 0 || ds2 < 0)
        return false;
    const int32_t count = int32_t(starts.size());
    const auto startOf = [&](int32_t k) { return Value[size_t(starts[size_t(k)])].SystemMeasure; };
    const auto endOf = [&](int32_t k) { return k + 1 < count ? startOf(k + 1) - 1 : SystemMeasureRange.GetEndIndex(); };
    const int32_t before = IndexOf(rstRepeatStart, starts[0] - 1, true);
    const int32_t body = before >= 0 ? GetItem_SystemMeasure(before) : SystemMeasureRange.StartIndex;
    const int32_t bodyEnd = startOf(0) - 1;
    PlayOrderHead(*this, body, APieces);
    for (int32_t k = 0; k < count; ++k) {
        const int32_t n = std::max(int32_t(Value[size_t(starts[size_t(k)])].VerseArray.size()), 1);
        if (k == 0) {
            APieces.AddItem(body, endOf(0), n);
            continue;
        }
        const int32_t previousEnd = endOf(k - 1);
        int32_t from = body;
        // The last measure of the previous volta tells which jump has just been met, and so where
        // this pass enters the body. Without a jump there it starts from the body's beginning.
        if (previousEnd == ds1)
            from = segno1;
        else if (previousEnd == ds2)
            from = segno2;
        else if (ds3 >= 0 && previousEnd == ds3 && segno3 >= 0)
            from = segno3;
        for (int32_t pass = 0; pass < n; ++pass) {
            APieces.AddItem(from, bodyEnd, 1);
            APieces.AddItem(startOf(k), endOf(k), 1);
        }
    }
    return !APieces.IsInvalid();
}

bool TrecVyx5RepeatSymbolArray::GetRepeatPatternAndRepeatPieces(TVyx5RepeatPatternType &APattern,
                                                                TrecVyx5RepeatPieceArray &APieces) const
{
    APieces.Clear();
    APattern = rptNoRepeat;
    if (IsInvalid())
        return false;
    struct Test
    {
        TVyx5RepeatPatternType Pattern;
        bool (TrecVyx5RepeatSymbolArray::*Fits)(TrecVyx5RepeatPieceArray &) const;
    };
    // The order matters, because the wider patterns also accept songs with more in them.
    // IsPattern_FangZi does not look for a D.C. or D.S., so placed earlier it would win and the
    // jump would be lost; the same holds for the simple repeat. Each test clears APieces first, so
    // nothing is left over from one that failed.
    static constexpr Test tests[] = {
        {rptMultiDS, &TrecVyx5RepeatSymbolArray::IsPattern_MultiDS},
        {rptFangZiQianTao, &TrecVyx5RepeatSymbolArray::IsPattern_FangZiQianTao},
        {rptFangZiAndEndDC, &TrecVyx5RepeatSymbolArray::IsPattern_FangZiAndEndDC},
        {rptFangZiAnd2thEndDSDC, &TrecVyx5RepeatSymbolArray::IsPattern_FangZiAnd2thEndDSDC},
        {rptFangZiAndDSDC, &TrecVyx5RepeatSymbolArray::IsPattern_FangZiAndDSDC},
        {rptFangZi, &TrecVyx5RepeatSymbolArray::IsPattern_FangZi},
        {rptSimpleRepeatAndDSDC, &TrecVyx5RepeatSymbolArray::IsPattern_SimpleRepeatAndDSDC},
        {rptSimpleRepeat, &TrecVyx5RepeatSymbolArray::IsPattern_SimpleRepeat},
        {rptNoRepeat, &TrecVyx5RepeatSymbolArray::IsPattern_NoRepeat},
    };
    for (const Test &t : tests)
        if ((this->*t.Fits)(APieces)) {
            APattern = t.Pattern;
            return true;
        }
    return false;
}

bool TrecVyx5RepeatSymbolArray::GetRepeatPieces(TrecVyx5RepeatPieceArray &APieces) const
{
    TVyx5RepeatPatternType pattern = rptNoRepeat;
    return GetRepeatPatternAndRepeatPieces(pattern, APieces);
}

// ---------------------------------------------------------------------------------
// The play order of a song

bool Song_GetRepeatPattern(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex, TVyx5RepeatPatternType &APattern,
                           TrecVyx5RepeatPieceArray &APieces)
{
    APattern = rptNoRepeat;
    APieces.Clear();
    TrecVyx5RepeatSymbolArray a = Song_ScanRepeatSymbol(AModel, ASongIndex);
    if (a.IsInvalid())
        return false;
    // Sorting comes first: Check looks for the last volta start and the volta end after it by
    // position in the list.
    a.Sort();
    a.Check();
    return a.GetRepeatPatternAndRepeatPieces(APattern, APieces);
}

namespace {

TrecVyx5RepeatRangeArray PlayOrderOfSong(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    TrecVyx5RepeatRangeArray out;
    const TQvRange whole = AModel.SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    TVyx5RepeatPatternType pattern = rptNoRepeat;
    TrecVyx5RepeatPieceArray pieces;
    // Without repeat symbols the song's whole range is played. The pieces of a pattern are built
    // on the scan's range instead, which starts and ends at system measures with notes.
    if (!Song_GetRepeatPattern(AModel, ASongIndex, pattern, pieces) || pieces.IsInvalid()) {
        out.AddItem(whole);
        return out;
    }
    for (const TrecVyx5RepeatPiece &p : pieces.Value) {
        if (p.IsInvalid())
            continue;
        int32_t k = p.PassCount;
        // The open count of a simple repeat: three lyric verses give three passes, while none or
        // one gives two.
        if (k <= 0) {
            const int32_t verses = GetLyricVerseCountFromSystemMeasureRange(AModel, p.SystemMeasureRange);
            k = verses > 1 ? verses : 2;
        }
        for (int32_t i = 0; i < k; ++i)
            out.AddItem(p.SystemMeasureRange);
    }
    return out;
}

} // namespace

TrecVyx5RepeatRangeArray Song_GetRepeatRangeArray(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    // A build keeps a song's order with the model's play facts: the scan for it reads the
    // song's repeat barlines, voltas and marks where they stand on the page, which a long
    // score brought from memory again on every press of Play.
    const TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel);
    if (!memo || ASongIndex < 0 || size_t(ASongIndex) >= memo->Facts.PlayOrderOfSong.size())
        return PlayOrderOfSong(AModel, ASongIndex);
    // Worked out at the first question and then kept in the play facts, so it is only as current
    // as those facts. The caller receives a copy.
    std::optional<TrecVyx5RepeatRangeArray> &known = memo->Facts.PlayOrderOfSong[size_t(ASongIndex)];
    if (!known)
        known = PlayOrderOfSong(AModel, ASongIndex);
    return *known;
}
