// The repeat symbols of a song: everything that changes the play order (repeat barlines,
// the repeat dots of a system brace, voltas, D.C., D.S., Fine, Segno and Coda) collected
// from part 0 into one list sorted by system measure, and the two digests the play order
// is decided from: where a D.C. or D.S. jumps, and the voltas with their main body.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.h"

#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.FangZi.h"

#include <algorithm>

namespace {

// The core-font character of the repeat dots drawn beside a system brace.
constexpr char16_t RepeatsRepeatDotsChar = 0xF02C;

// The -1 for other kinds takes no part in a comparison, since RepeatsLess asks for ranks only when
// both symbols belong to the same start and end pair.
int32_t RepeatsRank(TVyx5RepeatSymbolType AType)
{
    switch (AType) {
    case rstFangZiStart:
    case rstRepeatStart:
    case rstCodaStart: return 0;
    case rstFangZiEnd:
    case rstRepeatEnd:
    case rstCodaEnd: return 1;
    default: return -1;
    }
}

// At one system measure a start goes before its own kind's end; any other pair is equal.
bool RepeatsLess(const TrecVyx5RepeatSymbol &A, const TrecVyx5RepeatSymbol &B)
{
    if (A.SystemMeasure != B.SystemMeasure)
        return A.SystemMeasure < B.SystemMeasure;
    const auto pairOf = [](TVyx5RepeatSymbolType t) {
        switch (t) {
        case rstFangZiStart:
        case rstFangZiEnd: return 1;
        case rstRepeatStart:
        case rstRepeatEnd: return 2;
        case rstCodaStart:
        case rstCodaEnd: return 3;
        default: return 0;
        }
    };
    // The pattern for simple repeats searches backward from a repeat end for its start, so a
    // repeat of a single measure depends on the start standing first in the list.
    return pairOf(A.AType) != 0 && pairOf(A.AType) == pairOf(B.AType) && RepeatsRank(A.AType) < RepeatsRank(B.AType);
}

TrecVyx5RepeatSymbol RepeatsSymbol(int32_t ASystemMeasure, TVyx5RepeatSymbolType AType,
                                   const TrecVyx4SymbolBufferIndex &AIndex, std::vector<int32_t> AVerses = {})
{
    TrecVyx5RepeatSymbol s;
    s.SystemMeasure = ASystemMeasure;
    s.AType = AType;
    s.SymbolIndex = AIndex;
    s.VerseArray = std::move(AVerses);
    return s;
}

TrecVyx4SymbolBufferIndex RepeatsBasic(int32_t AIndex)
{
    TrecVyx4SymbolBufferIndex i;
    i.InitializeToBasic(AIndex);
    return i;
}

TrecVyx4SymbolBufferIndex RepeatsAttach(int32_t AIndex)
{
    TrecVyx4SymbolBufferIndex i;
    i.InitializeToAttach(AIndex);
    return i;
}

} // namespace

// ---------------------------------------------------------------------------------
// The repeat-symbol array

void TrecVyx5RepeatSymbolArray::AddItem(const TrecVyx5RepeatSymbol &AItem)
{
    // Invalid symbols are dropped here. Check and GetSubArray_SystemMeasureRange push onto Value
    // directly and do not pass this test.
    if (!AItem.IsInvalid())
        Value.push_back(AItem);
}

void TrecVyx5RepeatSymbolArray::DeleteItem(int32_t AIndex)
{
    // An index outside the list is ignored. After a removal the later symbols move down by one, so
    // indices found earlier no longer fit.
    if (AIndex >= 0 && AIndex < GetItemsCount())
        Value.erase(Value.begin() + AIndex);
}

TrecVyx5RepeatSymbol TrecVyx5RepeatSymbolArray::GetItem(int32_t AIndex) const
{
    // Outside the list this gives a default-constructed symbol, which lets callers pass on the
    // result of a failed IndexOf without checking it first.
    const TrecVyx5RepeatSymbol *p = GetItemPtr(AIndex);
    return p ? *p : TrecVyx5RepeatSymbol();
}

// The pointer goes into the vector and holds only until symbols are added, removed or sorted.
const TrecVyx5RepeatSymbol *TrecVyx5RepeatSymbolArray::GetItemPtr(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetItemsCount() ? &Value[size_t(AIndex)] : nullptr;
}

// The -1 for an absent symbol lets a caller chain this onto IndexOf and test for a negative
// measure once.
int32_t TrecVyx5RepeatSymbolArray::GetItem_SystemMeasure(int32_t AIndex) const
{
    const TrecVyx5RepeatSymbol s = GetItem(AIndex);
    return s.IsInvalid() ? -1 : s.SystemMeasure;
}

TVyx5RepeatSymbolType TrecVyx5RepeatSymbolArray::GetItem_Type(int32_t AIndex) const
{
    return GetItem(AIndex).AType;
}

std::vector<int32_t> TrecVyx5RepeatSymbolArray::GetItem_VerseArray(int32_t AIndex) const
{
    return GetItem(AIndex).VerseArray;
}

// AFrom itself is included in the search, and a start outside the list is clamped on the side the
// search begins. Going backward from -1 finds nothing, which is what GetFangZiInfoArray relies on
// when the first volta is symbol 0 and it looks from a - 1.
int32_t TrecVyx5RepeatSymbolArray::IndexOf(TVyx5RepeatSymbolType AType, int32_t AFrom, bool bBackward) const
{
    if (bBackward) {
        for (int32_t i = std::min(AFrom, GetItemsCount() - 1); i >= 0; --i)
            if (Value[size_t(i)].AType == AType)
                return i;
    } else {
        for (int32_t i = std::max(AFrom, 0); i < GetItemsCount(); ++i)
            if (Value[size_t(i)].AType == AType)
                return i;
    }
    return -1;
}

// Both a range and at least one valid symbol are needed. The song without repeat symbols therefore
// counts as invalid here and is played straight through by PlayOrderOfSong.
bool TrecVyx5RepeatSymbolArray::IsInvalid() const
{
    if (SystemMeasureRange.IsInvalidOrEmpty())
        return true;
    return std::none_of(Value.begin(), Value.end(), [](const TrecVyx5RepeatSymbol &s) { return !s.IsInvalid(); });
}

void TrecVyx5RepeatSymbolArray::Sort()
{
    // A stable sort, so that symbols of one measure that compare equal are kept in the order the
    // scan found them.
    std::stable_sort(Value.begin(), Value.end(), RepeatsLess);
}

// Tidies the sorted list for the digests: it marks the music after the last volta as a volta of
// its own and removes repeat ends that merely close a volta. Run it after Sort, as it searches by
// list position.
void TrecVyx5RepeatSymbolArray::Check()
{
    // With voltas 4..5 and 6..7 in a song ending at 11, a start without verses is added at 8.
    // GetEndPos then closes the second volta at 7 instead of letting it run to 11, and 8..11
    // becomes the ending phrase. A single volta is left alone, since the digest needs two anyway.
    if (std::count_if(Value.begin(), Value.end(), [](const auto &s) { return s.AType == rstFangZiStart; }) > 1) {
        const int32_t last = IndexOf(rstFangZiStart, GetItemsCount() - 1, true);
        const int32_t end = IndexOf(rstFangZiEnd, last + 1, false);
        if (end >= 0 && Value[size_t(end)].SystemMeasure < SystemMeasureRange.GetEndIndex()) {
            // The music after the last closed volta is an ending phrase.
            TrecVyx4SymbolBufferIndex none;
            none.InitializeToAttach(-1);
            // Appended at the end and not sorted in. Its measure lies after the last volta start,
            // so the volta starts stay in ascending order, as GetFangZiInfoArray reads them.
            Value.push_back(RepeatsSymbol(Value[size_t(end)].SystemMeasure + 1, rstFangZiStart, none));
        }
    }
    // A repeat end where a volta ends is the volta's own. The measures where voltas end
    // are looked up, not searched for each repeat end: a long song has hundreds of both.
    std::vector<int32_t> voltaEnds;
    for (const TrecVyx5RepeatSymbol &s : Value)
        if (s.AType == rstFangZiEnd)
            voltaEnds.push_back(s.SystemMeasure);
    // binary_search needs sorted input. This is done after the push above, which adds only a start
    // and leaves the volta ends unchanged.
    std::sort(voltaEnds.begin(), voltaEnds.end());
    std::erase_if(Value, [&voltaEnds](const TrecVyx5RepeatSymbol &s) {
        return s.AType == rstRepeatEnd && std::binary_search(voltaEnds.begin(), voltaEnds.end(), s.SystemMeasure);
    });
}

// The symbols keep their measure numbers in the score, so pieces made from the sub array can go
// straight into the parent's list. Their list indices do change. A range not wholly inside this
// one gives an empty, invalid array.
TrecVyx5RepeatSymbolArray TrecVyx5RepeatSymbolArray::GetSubArray_SystemMeasureRange(const TQvRange &ARange) const
{
    TrecVyx5RepeatSymbolArray out;
    if (ARange.IsInvalidOrEmpty() || !SystemMeasureRange.Include(ARange))
        return out;
    out.SystemMeasureRange = ARange;
    for (const TrecVyx5RepeatSymbol &s : Value)
        if (ARange.Include(s.SystemMeasure))
            out.Value.push_back(s);
    return out;
}

// Takes the first symbol of each kind and derives from them the jump, its target, the end of the
// replay and the coda stretch. Later symbols of the same kind are not looked at. The result is
// usable only if its IsInvalid says no.
TrecVyx5DSDCInfoArray TrecVyx5RepeatSymbolArray::GetDSDCInfoArray() const
{
    TrecVyx5DSDCInfoArray d;
    if (IsInvalid())
        return d;
    const auto firstOf = [this](std::initializer_list<TVyx5RepeatSymbolType> ATypes) {
        for (int32_t i = 0; i < GetItemsCount(); ++i)
            if (std::find(ATypes.begin(), ATypes.end(), Value[size_t(i)].AType) != ATypes.end())
                return i;
        return -1;
    };
    // A missing symbol adds no item. Looking it up below then gives a default item, and that is
    // how the absence of a Fine or a coda sign is recognised.
    const auto add = [&](TVyx5DSDCInfoItemType AKind, int32_t AIndex) {
        if (AIndex < 0)
            return;
        TrecVyx5DSDCInfoItem item;
        item.ItemType = AKind;
        item.bDCorDS_isDC = Value[size_t(AIndex)].AType == rstDC;
        item.SystemMeasure = Value[size_t(AIndex)].SystemMeasure;
        item.ItemIndexOfRepeatSymbolArray = AIndex;
        d.AddItem(item);
    };
    add(ddiitDCorDS, firstOf({rstDS, rstDC}));
    add(ddiitSegno, firstOf({rstSegno}));
    add(ddiitCodaStart, firstOf({rstCodaStart}));
    add(ddiitCodaEnd, firstOf({rstCodaEnd}));
    add(ddiitFine, firstOf({rstFine}));
    d.SystemMeasureRange = SystemMeasureRange;
    const TrecVyx5DSDCInfoItem jump = d.GetItem(d.IndexOf(ddiitDCorDS, 0, false));
    if (jump.IsInvalid())
        return d;
    d.SystemMeasure_DSDC = jump.SystemMeasure;
    d.bDCorDS_isDC = jump.bDCorDS_isDC;
    // A D.C. goes back to the start of the range, a D.S. to the first Segno. IsInvalid rejects the
    // digest when the target measure is negative.
    if (d.bDCorDS_isDC)
        d.SystemMeasure_RepeatStart = SystemMeasureRange.StartIndex;
    else
        d.SystemMeasure_RepeatStart = d.GetItem(d.IndexOf(ddiitSegno, 0, false)).SystemMeasure;
    const TrecVyx5DSDCInfoItem fine = d.GetItem(d.IndexOf(ddiitFine, 0, false));
    // Without a Fine the replay runs to the end of the range.
    d.SystemMeasure_RepeatEnd = fine.IsInvalid() ? SystemMeasureRange.GetEndIndex() : fine.SystemMeasure;
    const TrecVyx5DSDCInfoItem codaStart = d.GetItem(d.IndexOf(ddiitCodaStart, 0, false));
    const TrecVyx5DSDCInfoItem codaEnd = d.GetItem(d.IndexOf(ddiitCodaEnd, 0, false));
    // One coda sign alone gives no stretch to skip; both are needed. The two measures named are
    // part of the skipped stretch.
    if (!codaStart.IsInvalid() && !codaEnd.IsInvalid())
        d.SystemMeasureRange_Coda = TQvRange::Create2(codaStart.SystemMeasure, codaEnd.SystemMeasure);
    return d;
}

// Describes the voltas together with the main body they share. With a repeat start at 2 and the
// first volta at 6, the body runs from 2 to 5. The ends of the voltas are not taken from their end
// symbols but follow from the next start (see GetEndPos).
TrecVyx5FangZiInfoArray TrecVyx5RepeatSymbolArray::GetFangZiInfoArray() const
{
    TrecVyx5FangZiInfoArray f;
    if (IsInvalid())
        return f;
    f.SystemMeasureRange = SystemMeasureRange;
    const int32_t a = IndexOf_FangZiStart(0);
    if (a < 0)
        return f;
    // The last measure of the main body. A volta starting at system measure 0 gives -1, which
    // IsInvalid rejects, as there is no body to repeat.
    f.SystemMeasure_Skip = Value[size_t(a)].SystemMeasure - 1;
    const int32_t start = IndexOf(rstRepeatStart, a - 1, true);
    // The nearest repeat start before the first volta counts; without one the body begins with the
    // range.
    f.SystemMeasure_RepeatStart = start >= 0 ? Value[size_t(start)].SystemMeasure : SystemMeasureRange.StartIndex;
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (Value[size_t(i)].AType == rstFangZiStart)
            f.AddItem({Value[size_t(i)].SystemMeasure, Value[size_t(i)].VerseArray, i});
    return f;
}

// ---------------------------------------------------------------------------------
// The D.S./D.C. digest

void TrecVyx5DSDCInfoArray::AddItem(const TrecVyx5DSDCInfoItem &AItem)
{
    if (!AItem.IsInvalid())
        Value.push_back(AItem);
}

TrecVyx5DSDCInfoItem TrecVyx5DSDCInfoArray::GetItem(int32_t AIndex) const
{
    // The default item for an index outside the list is what GetDSDCInfoArray tests with IsInvalid
    // to see that a sign is missing.
    return AIndex >= 0 && AIndex < int32_t(Value.size()) ? Value[size_t(AIndex)] : TrecVyx5DSDCInfoItem();
}

int32_t TrecVyx5DSDCInfoArray::IndexOf(TVyx5DSDCInfoItemType AType, int32_t AFrom, bool bBackward) const
{
    const int32_t n = int32_t(Value.size());
    if (bBackward) {
        for (int32_t i = std::min(AFrom, n - 1); i >= 0; --i)
            if (Value[size_t(i)].ItemType == AType)
                return i;
    } else {
        for (int32_t i = std::max(AFrom, 0); i < n; ++i)
            if (Value[size_t(i)].ItemType == AType)
                return i;
    }
    return -1;
}

bool TrecVyx5DSDCInfoArray::CheckPos() const
{
    if (SystemMeasure_RepeatEnd < SystemMeasure_RepeatStart)
        return false;
    if (SystemMeasureRange_Coda.IsNonEmpty())
        return SystemMeasure_RepeatStart < SystemMeasureRange_Coda.StartIndex &&
               SystemMeasureRange_Coda.GetEndIndex() < SystemMeasure_RepeatEnd;
    return true;
}

// The single gate before the digest is used: the patterns with a jump read its measures only after
// this says no.
bool TrecVyx5DSDCInfoArray::IsInvalid() const
{
    return SystemMeasureRange.IsInvalidOrEmpty() || SystemMeasure_DSDC < 0 || SystemMeasure_RepeatStart < 0 ||
           SystemMeasure_RepeatEnd < 0 || Value.empty() || !CheckPos();
}

// ---------------------------------------------------------------------------------
// The volta digest

int32_t TrecVyx5FangZiInfoItem::GetMaxVerseNumber() const
{
    // The empty case is answered first, because max_element would return the end iterator, which
    // must not be read.
    return VerseNumberArray.empty() ? 0 : *std::max_element(VerseNumberArray.begin(), VerseNumberArray.end());
}

bool TrecVyx5FangZiInfoItem::IncludeVerseNumber(int32_t AVerse) const
{
    return std::find(VerseNumberArray.begin(), VerseNumberArray.end(), AVerse) != VerseNumberArray.end();
}

void TrecVyx5FangZiInfoArray::AddItem(const TrecVyx5FangZiInfoItem &AItem)
{
    if (!AItem.IsInvalid())
        Value.push_back(AItem);
}

TrecVyx5FangZiInfoItem TrecVyx5FangZiInfoArray::GetItem(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < GetItemsCount() ? Value[size_t(AIndex)] : TrecVyx5FangZiInfoItem();
}

int32_t TrecVyx5FangZiInfoArray::GetItem_SystemMeasure(int32_t AIndex) const
{
    const TrecVyx5FangZiInfoItem item = GetItem(AIndex);
    // The patterns use this measure directly as the start of a range, so they ask only for indices
    // they know to exist.
    return item.IsInvalid() ? -1 : item.SystemMeasure_Start;
}

std::vector<int32_t> TrecVyx5FangZiInfoArray::GetItem_VerseArray(int32_t AIndex) const
{
    return GetItem(AIndex).VerseNumberArray;
}

// 0 when no volta has a number. The verse loop in GetRepeatPieces, which starts at 1, then does
// not run.
int32_t TrecVyx5FangZiInfoArray::GetMaxVerseNumber() const
{
    int32_t m = 0;
    for (const TrecVyx5FangZiInfoItem &item : Value)
        m = std::max(m, item.GetMaxVerseNumber());
    return m;
}

// The first volta that matches wins. With bInclude a volta for verses 1 and 3 is found for 3 as
// well, which is how GetRepeatPieces returns to it.
int32_t TrecVyx5FangZiInfoArray::IndexOf_ByVerseNumber(int32_t AVerse, bool bInclude) const
{
    for (int32_t i = 0; i < GetItemsCount(); ++i)
        if (bInclude ? Value[size_t(i)].IncludeVerseNumber(AVerse) : Value[size_t(i)].IsVerseNumber(AVerse))
            return i;
    return -1;
}

// A volta lasts until the measure before the next one starts, and the last one until the end of
// the range, whatever bracket is drawn. With starts at 4, 6 and 8 in a range ending at 11 the
// voltas are 4..5, 6..7 and 8..11. Check adds the ending phrase for this reason.
int32_t TrecVyx5FangZiInfoArray::GetEndPos(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemsCount())
        return -1;
    if (AIndex < GetItemsCount() - 1)
        return Value[size_t(AIndex + 1)].SystemMeasure_Start - 1;
    return SystemMeasureRange.GetEndIndex();
}

TQvRange TrecVyx5FangZiInfoArray::GetSystemMeasureRange(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= GetItemsCount())
        return TQvRange::Invalid();
    return TQvRange::Create2(Value[size_t(AIndex)].SystemMeasure_Start, GetEndPos(AIndex));
}

// The ending phrase is a last volta without verse numbers. It may be the one Check has added or
// one written in the score without a number.
bool TrecVyx5FangZiInfoArray::IsJieShuJv(int32_t AIndex) const
{
    const TrecVyx5FangZiInfoItem item = GetItem(AIndex);
    return !item.IsInvalid() && IsLastFangZi(AIndex) && item.VerseNumberArray.empty();
}

// Fewer than two voltas give no choice between endings, so such a song is left to the patterns
// without voltas.
bool TrecVyx5FangZiInfoArray::IsInvalid() const
{
    if (SystemMeasureRange.IsInvalidOrEmpty() || SystemMeasure_Skip < 0 || SystemMeasure_RepeatStart < 0 ||
        GetItemsCount() < 2)
        return true;
    return std::count_if(Value.begin(), Value.end(), [](const auto &v) { return !v.IsInvalid(); }) < 2;
}

// Two pairs numbered 1, 2, 1, 2 in a row. Only the first four voltas are compared, so an ending
// phrase or further voltas may follow.
bool TrecVyx5FangZiInfoArray::IsFangZiQianTao() const
{
    if (GetItemsCount() <= 3)
        return false;
    return IsVerseNumber(0, 1) && IsVerseNumber(1, 2) && IsVerseNumber(2, 1) && IsVerseNumber(3, 2);
}

// True when the voltas can be played in verse order. The n numbers found must contain each of
// 1..n, which leaves no room for a gap or a double: 1, 3 and 2 pass, while 1 and 1 or 1 and 3 fail
// because 2 is missing.
bool TrecVyx5FangZiInfoArray::IsVeryGood() const
{
    std::vector<int32_t> all;
    for (int32_t i = 0; i < GetItemsCount(); ++i) {
        const TrecVyx5FangZiInfoItem &item = Value[size_t(i)];
        if (item.IsInvalid() || IsJieShuJv(i))
            continue;
        // Only the last volta may go without a number; it is the ending phrase and was passed over
        // above.
        if (item.VerseNumberArray.empty())
            return false;
        all.insert(all.end(), item.VerseNumberArray.begin(), item.VerseNumberArray.end());
    }
    const int32_t n = int32_t(all.size());
    for (int32_t v = 1; v <= n; ++v)
        if (std::find(all.begin(), all.end(), v) == all.end())
            return false;
    // Verse 1 has to belong to the first volta, since playback begins by running from the main
    // body straight into it.
    return IncludeVerseNumber(0, 1);
}

// ---------------------------------------------------------------------------------
// Where a repeat symbol stands

int32_t GetMeasureIndexForRepeatSymbol_FromX(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex,
                                             bool bThisSymbolIsAtMeasureEnd,
                                             bool &bSymbolAtMeasureStartButPosXAtLineEnd,
                                             bool &bSymbolAtMeasureEndButPosXAtLineStart, float APosX)
{
    // Both flags are cleared before the first return, so a caller can read them whatever the
    // result.
    bSymbolAtMeasureStartButPosXAtLineEnd = false;
    bSymbolAtMeasureEndButPosXAtLineStart = false;
    const TQvRange measures = AModel.Line_GetMeasureRange(ALineIndex);
    if (!AModel.Measure_CheckIndex(measures) || measures.IsInvalidOrEmpty())
        return -1;
    // The middle between the left edge of the measure's first symbol and the right edge of its
    // last. A first symbol at 100 and a last one at 180 with width 20 give 150.
    const auto centre = [&AModel](int32_t m) {
        TVyx4Symbol *first = AModel.Basic_GetSymbol(AModel.Measure_GetFirstBasicIndex(m));
        TVyx4Symbol *last = AModel.Basic_GetSymbol(AModel.Measure_GetLastBasicIndex(m));
        if (!first || !last)
            return 0.0f;
        const TGPRectF a = first->BoundsWithPos();
        const TGPRectF b = last->BoundsWithPos();
        return (a.X + b.X + b.Width) / 2.0f;
    };
    // A start sign belongs to the first measure whose centre lies to its right, so one drawn in
    // the second half of a measure counts for the next. With centres at 100, 200 and 300, a sign
    // at 120 gives the second measure. One at 350 finds none: the last measure is returned with
    // the flag set, telling the caller to go on to the next line.
    if (!bThisSymbolIsAtMeasureEnd) {
        for (int32_t m = measures.StartIndex; m <= measures.GetEndIndex(); ++m)
            if (centre(m) > APosX)
                return m;
        bSymbolAtMeasureStartButPosXAtLineEnd = true;
        return measures.GetEndIndex();
    }
    // The mirror case: an end sign closes the last measure whose centre lies to its left. With the
    // same centres, 180 gives the first measure. At 50 there is none, and the flag says the sign
    // really closes the line before.
    for (int32_t m = measures.GetEndIndex(); m >= measures.StartIndex; --m)
        if (centre(m) < APosX)
            return m;
    bSymbolAtMeasureEndButPosXAtLineStart = true;
    return measures.StartIndex;
}

namespace {

// Measures a start sign by its left edge and an end sign by its right edge, then turns the measure
// into a system measure. A result of -1 means the sign could not be placed.
int32_t RepeatsSystemMeasureFromX(const TVyx4SimpleBuffer &M, int32_t ALine, TVyx4Symbol *ASymbol, bool bEnd,
                                  const TQvRange &ARange)
{
    if (!ASymbol || ALine < 0)
        return -1;
    const TGPRectF r = ASymbol->BoundsWithPos();
    bool bAtLineEnd = false, bAtLineStart = false;
    const int32_t m =
        GetMeasureIndexForRepeatSymbol_FromX(M, ALine, bEnd, bAtLineEnd, bAtLineStart, bEnd ? r.X + r.Width : r.X);
    if (m < 0)
        return -1;
    const int32_t sm = M.System_GetSystemMeasureIndexFromMeasureIndex(m);
    if (sm < 0)
        return -1;
    // The sign stands at the wrong edge of its line, so it is moved by one system measure into the
    // neighbouring line. If that measure lies outside ARange, the sign stays where it was found.
    if (bAtLineStart && ARange.Include(sm - 1))
        return sm - 1;
    if (bAtLineEnd && ARange.Include(sm + 1))
        return sm + 1;
    return sm;
}

} // namespace

int32_t GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                            bool bThisSymbolIsAtMeasureEnd,
                                                            const TQvRange &ASystemMeasureRange)
{
    return RepeatsSystemMeasureFromX(AModel, AModel.GetLineIndexFromBasicIndex(ABasicIndex),
                                     AModel.Basic_GetSymbol(ABasicIndex), bThisSymbolIsAtMeasureEnd,
                                     ASystemMeasureRange);
}

int32_t GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                             bool bThisSymbolIsAtMeasureEnd,
                                                             const TQvRange &ASystemMeasureRange)
{
    return RepeatsSystemMeasureFromX(AModel, AModel.GetLineIndexFromAttachIndex(AAttachIndex),
                                     AModel.Attach_GetSymbol(AAttachIndex), bThisSymbolIsAtMeasureEnd,
                                     ASystemMeasureRange);
}

namespace {

// The system measure of a repeat barline's side. A barline closes the measure it ends and
// opens the next: inside a line that is where its sides belong, whatever the widths of
// the symbols around it (a text in the measure, a one-note measure beside a wide barline).
// Only a barline at a line's edge (an end repeat at a line's start, a start repeat at its
// end) is judged by where it is drawn.
int32_t RepeatsBarlineSystemMeasure(const TVyx4SimpleBuffer &M, int32_t ABasic, bool bEnd, const TQvRange &ARange)
{
    const int32_t measure = M.GetMeasureIndexFromBasicIndex(ABasic);
    const TQvRange line = M.Line_GetBasicIndexRange(M.GetLineIndexFromBasicIndex(ABasic));
    if (bEnd) {
        // The measure must have a note before the barline on the same line; only then does the
        // barline close music here. An end repeat at the start of a line fails this test and is
        // judged by its position.
        const int32_t note = M.Measure_GetFirstNote(measure);
        if (note >= 0 && note < ABasic && line.Include(note))
            return M.System_GetSystemMeasureIndexFromMeasureIndex(measure);
    } else if (line.Include(ABasic + 1)) {
        // A start repeat belongs to the measure of the symbol after it. That must be a different
        // measure with a note on this line, otherwise the drawn position decides.
        const int32_t next = M.GetMeasureIndexFromBasicIndex(ABasic + 1);
        const int32_t note = next != measure ? M.Measure_GetFirstNote(next) : -1;
        if (note >= 0 && line.Include(note))
            return M.System_GetSystemMeasureIndexFromMeasureIndex(next);
    }
    return GetSystemMeasureIndexForRepeatSymbol_FromBasicIndex(M, ABasic, bEnd, ARange);
}

bool RepeatsIsRepeatDots(const TVyx4SimpleBuffer &M, int32_t AAttach)
{
    if (!M.Attach_IsAttachExtend(AAttach))
        return false;
    // The text must consist of this one character. IsSingleChar has to answer first, because c is
    // filled in by it.
    char16_t c = 0;
    const auto *extend = Symbol_As<TVyx4SymbolAttachExtend>(M.Attach_GetSymbol(AAttach));
    return extend && extend->IsSingleChar(c) && c == RepeatsRepeatDotsChar;
}

// Whether repeat dots hang on the basic symbol: they are items of the attachments section,
// so only the symbol's attachments group is looked at.
bool RepeatsBasicHasRepeatDots(const TVyx4SimpleBuffer &M, int32_t ABasic)
{
    const TVyx4Symbol *basic = M.Basic_GetSymbol(ABasic);
    if (!basic)
        return false;
    for (int32_t a : basic->CalcInfo.AttachmentsInfo().Attachments.AttachIndexArray)
        if (RepeatsIsRepeatDots(M, a))
            return true;
    return false;
}

// The basic symbol a system line's brace is attached to; -1 without a brace.
int32_t RepeatsBraceBasic(const TVyx4SimpleBuffer &M, int32_t ASystemLine)
{
    const TrecVyx4SystemLineInfoItem *info = M.System_GetLineInfoPtr(ASystemLine);
    // The stored index is checked against the attach buffer before it is used. A result of 0 or
    // more also tells the caller that the line's info exists.
    if (!info || info->AttachIndex_Brace < 0 || info->AttachIndex_Brace >= M.Attach_GetCount())
        return -1;
    return M.Attach_GetBasicIndex(info->AttachIndex_Brace);
}

} // namespace

bool SystemLineIncludeRepeatDots(const TVyx4SimpleBuffer &AModel, int32_t ASystemLine)
{
    const int32_t basic = RepeatsBraceBasic(AModel, ASystemLine);
    return basic >= 0 && RepeatsBasicHasRepeatDots(AModel, basic);
}

int32_t GetLyricVerseCountFromSystemMeasureRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ASystemMeasureRange)
{
    // 0 means "not known" and is also the answer for a stretch that is not of a single part.
    // PlayOrderOfSong then plays a simple repeat twice.
    if (ASystemMeasureRange.IsInvalidOrEmpty() || !AModel.IsSinglePartFromSystemMeasureRange(ASystemMeasureRange))
        return 0;
    // The lyrics are counted over the basic symbols from the first of the stretch's first measure
    // to the last of its last one.
    const TQvRange measures = AModel.System_GetMeasureRangeFromSystemMeasureRange_ForFirstPart(ASystemMeasureRange);
    if (!AModel.Measure_CheckIndex(measures) || measures.IsInvalidOrEmpty())
        return 0;
    return AModel.GetLyricVerseCountFromBasicIndexRange(
        TQvRange::Create2(AModel.Measure_GetFirstBasicIndex(measures.StartIndex),
                          AModel.Measure_GetLastBasicIndex(measures.GetEndIndex())));
}

// ---------------------------------------------------------------------------------
// The scan

TrecVyx5RepeatSymbolArray ScanRepeatSymbol_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ASystemMeasureRange)
{
    // Until SystemMeasureRange is set at the very end, the result counts as invalid. Each early
    // return therefore means "no repeats", and the song plays straight through.
    TrecVyx5RepeatSymbolArray out;
    if (ASystemMeasureRange.IsInvalidOrEmpty())
        return out;
    const TQvRange measures = AModel.System_GetMeasureRangeFromSystemMeasureRange_ForFirstPart(ASystemMeasureRange);
    if (measures.IsInvalidOrEmpty() || !AModel.Measure_CheckIndex(measures))
        return out;
    const TQvRange scan = TQvRange::Create2(AModel.Measure_GetFirstBasicIndex(measures.StartIndex),
                                            AModel.Measure_GetLastBasicIndex(measures.GetEndIndex()));
    if (scan.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(scan))
        return out;
    // Used for the voltas over barlines, which come from a list for the whole model and may belong
    // to another song or another part.
    const auto inScan = [&](int32_t ABasic) {
        return scan.Include(ABasic) && AModel.IsFirstPartFromMBasicIndex(ABasic);
    };

    // The music runs from the first to the last system measure where any part has a note:
    // the lines of a system line may differ in length, and a longer lower part still plays.
    const auto hasNote = [&AModel](int32_t ASystemMeasure) {
        const int32_t parts =
            AModel.System_GetPartsCount(AModel.System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasure));
        for (int32_t p = 0; p < parts; ++p)
            if (Playback_MeasureHasNote(
                    AModel, AModel.System_GetMeasureIndexFromSystemMeasureIndexAndPartIndex(ASystemMeasure, p)))
                return true;
        return false;
    };
    // Only the ends are asked for: the first from the start, the last from the end, so the
    // measures between them (all of a long song's) are not looked at.
    int32_t first = -1, last = -1;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm)
        if (hasNote(sm)) {
            first = sm;
            break;
        }
    if (first < 0)
        return out;
    for (int32_t sm = ASystemMeasureRange.GetEndIndex(); sm >= first; --sm)
        if (hasNote(sm)) {
            last = sm;
            break;
        }
    // Signs are placed against the full range asked for, while the result's own range is cut down
    // to first..last at the end. A sign at a line's edge can thus still move into a measure
    // without notes.
    const TQvRange range = ASystemMeasureRange;
    std::vector<TrecVyx5RepeatSymbol> list;
    const auto addBasic = [&](int32_t ABasic, TVyx5RepeatSymbolType AType, bool bEnd) {
        list.push_back(
            RepeatsSymbol(RepeatsBarlineSystemMeasure(AModel, ABasic, bEnd, range), AType, RepeatsBasic(ABasic)));
    };
    // Placed by where the attachment is drawn; bEnd chooses between closing a measure and opening
    // one.
    const auto addAttach = [&](int32_t AAttach, TVyx5RepeatSymbolType AType, bool bEnd,
                               std::vector<int32_t> AVerses = {}) {
        list.push_back(RepeatsSymbol(GetSystemMeasureIndexForRepeatSymbol_FromAttachIndex(AModel, AAttach, bEnd, range),
                                     AType, RepeatsAttach(AAttach), std::move(AVerses)));
    };

    // One walk over the first part's symbols in the scan, a line at a time (a symbol
    // belongs to the last line starting at or before it): the repeat barlines, and the
    // attachments hanging on the symbols, for the attached voltas and often-used marks
    // below. Each symbol is read once, and no symbol asks for its line.
    std::vector<int32_t> scanAttachments;
    const int32_t lineCount = int32_t(AModel.LineInfoArray.size());
    // Starts at the line holding the first symbol of the scan. The lower limit of 0 covers a
    // lookup that gives a negative line.
    for (int32_t line = std::max(0, AModel.GetLineIndexFromBasicIndex(scan.StartIndex)); line < lineCount; ++line) {
        const int32_t from = std::max(scan.StartIndex, AModel.LineInfoArray[size_t(line)].BasicIndexRange.StartIndex);
        if (from > scan.GetEndIndex())
            break;
        // With lines starting at symbols 0, 40 and 90 and a scan of 10..70, the stretches are
        // 10..39 and 40..70, and the third line ends the loop.
        const int32_t to =
            line + 1 < lineCount
                ? std::min(scan.GetEndIndex(), AModel.LineInfoArray[size_t(line) + 1].BasicIndexRange.StartIndex - 1)
                : scan.GetEndIndex();
        if (AModel.GetPartIndexFromLineIndex(line) != 0)
            continue;
        for (int32_t i = from; i <= to; ++i) {
            if (const int32_t style = Playback_BarlineStyle(AModel, i); style >= 0) {
                switch (TVyx4BarlineStyle(style)) {
                case blsRepeatStart: addBasic(i, rstRepeatStart, false); break;
                case blsRepeatEnd: addBasic(i, rstRepeatEnd, true); break;
                // One barline, two signs: it closes the repeat in its own measure and opens
                // another in the next, so the two usually get different system measures.
                case blsRepeatBoth:
                    addBasic(i, rstRepeatStart, false);
                    addBasic(i, rstRepeatEnd, true);
                    break;
                default: break;
                }
            }
            // Only the kinds read below are kept: the chord names and other texts of a
            // dense score are neither sorted nor looked at again.
            for (int32_t a : Playback_Attachments(AModel, i))
                if (const TVyx4SymbolType kind = Playback_AttachType(AModel, a);
                    kind == sbstAttachOften || kind == sbstAttachFangZi)
                    scanAttachments.push_back(a);
        }
    }

    // Voltas over barlines.
    for (const TrecVyx4FangZiInfoItem &item : AModel.FangZiInfoArray) {
        // These voltas name their measures, so their place is taken from the indices and not from
        // the drawing. The text is put into a temporary TrecVyx4SymbolFangZi only to read the
        // verse numbers from it.
        if (!AModel.Measure_CheckIndex(item.MeasureIndexRange) || item.MeasureIndexRange.IsInvalidOrEmpty())
            continue;
        const int32_t firstBasic = AModel.Measure_GetFirstBasicIndex(item.MeasureIndexRange.StartIndex);
        if (!inScan(firstBasic))
            continue;
        TrecVyx4SymbolFangZi rec;
        rec.Text_ABC = item.Text_ABC;
        const int32_t lastBasic = AModel.Measure_GetLastBasicIndex(item.MeasureIndexRange.GetEndIndex());
        list.push_back(
            RepeatsSymbol(AModel.System_GetSystemMeasureIndexFromMeasureIndex(item.MeasureIndexRange.StartIndex),
                          rstFangZiStart, RepeatsBasic(firstBasic), rec.GetVerseArray()));
        // The end carries no verses. Check uses it to find the music after the last volta and the
        // repeat ends that belong to a volta.
        list.push_back(
            RepeatsSymbol(AModel.System_GetSystemMeasureIndexFromMeasureIndex(item.MeasureIndexRange.GetEndIndex()),
                          rstFangZiEnd, RepeatsBasic(lastBasic)));
    }

    // Attached voltas, then the often-used marks. Both are items of the attachments
    // section, found through the attachments group of the symbols they hang on (not by a
    // walk over every lyric and arc of the score), in the order of the attach buffer;
    // each attachment is read once.
    std::sort(scanAttachments.begin(), scanAttachments.end());
    // The often-used signs' types come from the build's memo, which read them with their
    // kinds: the breath marks and dynamics of a long score are not read again.
    std::vector<std::pair<int32_t, int32_t>> oftens;
    for (int32_t a : scanAttachments) {
        const TVyx4SymbolType kind = Playback_AttachType(AModel, a);
        if (kind == sbstAttachOften) {
            if (const int32_t type = Playback_OftenType(AModel, a); type >= 0)
                oftens.emplace_back(a, type);
            continue;
        }
        if (kind != sbstAttachFangZi)
            continue;
        if (const auto *volta = Symbol_As<TVyx4SymbolAttachFangZi>(AModel.Attach_GetSymbol(a))) {
            if (!volta->IsFangZiType())
                continue;
            // A full bracket gives both a start and an end. One that is only a left part gives the
            // start with its verses, and one that is only a right part gives the end, so a bracket
            // in two parts still makes one pair.
            if (volta->IsFull() || volta->IsLeft())
                addAttach(a, rstFangZiStart, false, volta->GetVerseArray());
            if (volta->IsFull() || volta->IsRight())
                addAttach(a, rstFangZiEnd, true);
        }
    }
    std::vector<int32_t> codas;
    // D.C., D.S. and Fine take effect once their measure has been played and are placed as measure
    // ends. Segno signs mark where playback comes in again and are placed as starts. A combined
    // sign is entered once for each number it carries.
    for (const auto &[a, type] : oftens) {
        switch (TVyx4AttachmentsGroupItemType_Often(type)) {
        case agitoRepeat_DC: addAttach(a, rstDC, true); break;
        case agitoRepeat_DS: addAttach(a, rstDS, true); break;
        case agitoRepeat_Fine: addAttach(a, rstFine, true); break;
        case agitoRepeat_DS1: addAttach(a, rstDS1, true); break;
        case agitoRepeat_DS2: addAttach(a, rstDS2, true); break;
        case agitoRepeat_DS3: addAttach(a, rstDS3, true); break;
        case agitoRepeat_Segno: addAttach(a, rstSegno, false); break;
        case agitoRepeat_Segno1: addAttach(a, rstSegno1, false); break;
        case agitoRepeat_Segno2: addAttach(a, rstSegno2, false); break;
        case agitoRepeat_Segno3: addAttach(a, rstSegno3, false); break;
        case agitoRepeat_Segno12:
            addAttach(a, rstSegno1, false);
            addAttach(a, rstSegno2, false);
            break;
        case agitoRepeat_Segno13:
            addAttach(a, rstSegno1, false);
            addAttach(a, rstSegno3, false);
            break;
        case agitoRepeat_Segno23:
            addAttach(a, rstSegno2, false);
            addAttach(a, rstSegno3, false);
            break;
        // Set aside, because whether a coda sign opens or closes the skipped stretch depends on
        // which of them comes first in the score.
        case agitoRepeat_Coda: codas.push_back(a); break;
        default: break;
        }
    }

    // Coda: the first two signs by their notes, when they stand in two system measures.
    if (codas.size() >= 2) {
        // Sorted by the note each sign hangs on, because the attach buffer's order need not be the
        // order of the music.
        std::stable_sort(codas.begin(), codas.end(), [&AModel](int32_t x, int32_t y) {
            return AModel.Attach_GetBasicIndex(x) < AModel.Attach_GetBasicIndex(y);
        });
        const int32_t s1 = AModel.System_GetSystemMeasureIndexFromBasicIndex(AModel.Attach_GetBasicIndex(codas[0]));
        const int32_t s2 = AModel.System_GetSystemMeasureIndexFromBasicIndex(AModel.Attach_GetBasicIndex(codas[1]));
        // Two signs in the same system measure, or one without a place, give no stretch to skip.
        // The measures compared here only decide this; the entries themselves are placed by
        // addAttach.
        if (s1 >= 0 && s2 >= 0 && s1 < s2) {
            addAttach(codas[0], rstCodaStart, false);
            addAttach(codas[1], rstCodaEnd, true);
        }
    }

    // The repeat dots of a system brace start a repeat at the system line.
    for (int32_t line = 0; line < AModel.System_GetSystemLineCount(); ++line) {
        const TQvRange sms = AModel.System_GetSystemMeasureRangeFromSystemLineIndex(line);
        const int32_t braceBasic = RepeatsBraceBasic(AModel, line);
        // braceBasic is tested before the dots are looked for. The line's start must lie in the
        // range scanned, so braces of other songs are passed over.
        if (sms.IsInvalidOrEmpty() || !range.Include(sms.StartIndex) || braceBasic < 0 ||
            !RepeatsBasicHasRepeatDots(AModel, braceBasic))
            continue;
        // The line info can be used without a test, because RepeatsBraceBasic gives -1 when there
        // is none and such lines were skipped above.
        list.push_back(RepeatsSymbol(sms.StartIndex, rstRepeatStart,
                                     RepeatsAttach(AModel.System_GetLineInfoPtr(line)->AttachIndex_Brace)));
    }

    // Signs come in the order they were collected: barlines, voltas, marks, coda, braces. AddItem
    // drops those that count as invalid, and the caller has to sort the list before asking for a
    // pattern.
    out.SystemMeasureRange = TQvRange::Create2(first, last);
    for (const TrecVyx5RepeatSymbol &s : list)
        out.AddItem(s);
    return out;
}

TrecVyx5RepeatSymbolArray Song_ScanRepeatSymbol(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex)
{
    const TQvRange range = AModel.SectionInfo_Get_SystemMeasureIndexRange(ASongIndex);
    // An empty song gives an invalid array, which Song_GetRepeatPattern reports as having no
    // repeats.
    if (range.IsInvalidOrEmpty() || Song_IsEmpty(AModel, ASongIndex))
        return TrecVyx5RepeatSymbolArray();
    return ScanRepeatSymbol_Range(AModel, range);
}
