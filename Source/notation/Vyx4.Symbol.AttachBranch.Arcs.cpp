// Arcs inside a branch: the marks written on its notes paired into arcs, their nesting
// depths, ties, which symbols each arc starts at, ends at or passes over, and the arc
// symbols placed over the laid-out notes; the articulation marks of the notes as attach
// symbols; the attach buffer; and the playback items with their ties.
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Basic.Pitches.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Arc records

void TrecVyx4AttachBranchData::GetArcRangeArrayFromNoteABCAttachmentsInfo()
{
    // Pairing reads the marks straight from the basic symbols, so those must be in the buffer
    // before this runs.
    ArcRangeArray = Arc_PairArcMarks(Arc_CollectArcMarks(Buf_Basic));
}

// Rebuilds the arc records from nothing. The order of steps counts: each sort prepares the depth
// pass after it, and the written settings of an arc can be looked up only once its start depth is
// known.
void TrecVyx4AttachBranchData::GetArcInfoArray()
{
    GetArcRangeArrayFromNoteABCAttachmentsInfo();
    ArcInfoArray.assign(ArcRangeArray.size(), TrecVyx4ArcInfoItem());
    for (size_t a = 0; a < ArcRangeArray.size(); ++a) {
        TrecVyx4ArcInfoItem &arc = ArcInfoArray[a];
        arc.BasicIndexRange = ArcRangeArray[a];
        arc.LineIndex_Start = 0;
        arc.LineIndex_End = 0;
        arc.AttachIndex_Left = 0;
        arc.AttachIndex_Right = 0;
    }
    // Depths: arcs sharing a start count 0, 1, 2 ... from the shortest; arcs sharing an
    // end likewise from the one starting last. The array stays in end order.
    ArcInfoArray_SortByStartIndex(ArcInfoArray);
    // Comparing with the neighbour is enough because sorting has put equal starts side by side.
    // Arcs 2 to 4 and 2 to 6 get start depths 0 and 1.
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const bool same = a > 0 && ArcInfoArray[a].BasicIndexRange.StartIndex == ArcInfoArray[a - 1].BasicIndexRange.StartIndex;
        ArcInfoArray[a].Depth_Start = same ? ArcInfoArray[a - 1].Depth_Start + 1 : 0;
    }
    // Besides grouping equal ends, this leaves inner arcs ahead of the arcs around them, which
    // CreateArcs relies on when it looks up inner arcs already placed.
    ArcInfoArray_SortByEndIndex(ArcInfoArray);
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const bool same =
            a > 0 && ArcInfoArray[a].BasicIndexRange.GetEndIndex() == ArcInfoArray[a - 1].BasicIndexRange.GetEndIndex();
        ArcInfoArray[a].Depth_End = same ? ArcInfoArray[a - 1].Depth_End + 1 : 0;
    }

    // Running totals: entry i holds the number of notes before symbol i, so the notes between two
    // symbols come from one subtraction instead of a scan for each arc.
    std::vector<int32_t> notesBefore(size_t(Basic_GetCount()) + 1, 0);
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        notesBefore[size_t(i) + 1] = notesBefore[size_t(i)] + (Basic_IsNote(i) ? 1 : 0);
    for (TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        const int32_t first = arc.BasicIndexRange.StartIndex;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        // Several arcs may start on one symbol; the start depth picks which of its written arc
        // settings belongs to this one.
        Buf_Basic[size_t(first)]->ABCAttachmentsInfo().ArcInfo.GetArcABCInfoFromDepth(arc.Depth_Start, arc.ABCInfo);
        // A tie: two notes of equal pitches with no note strictly between them.
        const int32_t between = notesBefore[size_t(last)] - notesBefore[size_t(first) + 1];
        // With notes at 2 and 4 and a bar line at 3, the count is notesBefore[4] - notesBefore[3]
        // = 0, so equal pitches make a tie. An arc that starts and ends on the same note gives -1
        // and is no tie. Pitches are compared only once both ends are known to be notes.
        arc.bTie = Basic_IsNote(first) && Basic_IsNote(last) && between == 0 && PitchesIsEqual(first, last);
    }
}

// Works from ArcInfoArray, so GetArcInfoArray must come first. CreateArcs later uses the start and
// end flags of the symbols to keep touching arcs apart.
void TrecVyx4AttachBranchData::GetCalcInfo_Arc()
{
    Arc_SetPassTypes(Buf_Basic, ArcInfoArray);
}

// ---------------------------------------------------------------------------------
// Arc symbols

namespace {

// The top from which an arc end stands clear: the articulations, else the digits.
float BranchArcEndTop(const TVyx4Symbol *ASymbol)
{
    // Articulations must already be in the attach buffer; otherwise the arc is placed against the
    // digits alone.
    if (!ASymbol->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray.empty())
        return ASymbol->CalcInfo.GetArticulationsTop();
    if (const auto *note = Symbol_As<TVyx4SymbolNote>(ASymbol)) {
        TGPRectF r;
        note->SymbolRec.GetBounds_MainAndChord_Basic(r);
        return r.Y;
    }
    return ASymbol->CalcInfo.Bounds_Self.Layout.Y;
}

} // namespace

// Places one arc symbol for each record whose two ends exist. It needs final symbol positions, the
// articulations, the depths and the start and end flags. Y grows downwards, so each std::min below
// can only lift the arc.
void TrecVyx4AttachBranchData::CreateArcs()
{
    const TrecVyx4DocOptions &o = DocOptions();
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        TrecVyx4ArcInfoItem &arc = ArcInfoArray[a];
        arc.bWrap = false;
        arc.LineIndex_Start = 0;
        arc.LineIndex_End = 0;
        const int32_t si = arc.BasicIndexRange.StartIndex;
        const int32_t ei = arc.BasicIndexRange.GetEndIndex();
        TVyx4Symbol *s = Basic_GetSymbol(si);
        TVyx4Symbol *e = Basic_GetSymbol(ei);
        if (!s || !e)
            continue;

        // _CalcArcBasicInfo: offsets and length in millimetres.
        const float x1 = DigitCoefX_ToSize(s->CalcInfo.Arc.Has(aptEnd) ? 0.1f : -0.1f);
        const float x2 = DigitCoefX_ToSize(e->CalcInfo.Arc.Has(aptStart) ? -0.1f : 0.1f);
        // Symbols at 10 and 30 with offsets -0.2 and 0.2 give 20.4. Ends that are very close still
        // get an arc 3 mm long.
        const float length = std::max(e->Pos().X - s->Pos().X - x1 + x2, 3.0f);
        const bool overMeasure = GetMeasureIndexFromBasicIndex(si) != GetMeasureIndexFromBasicIndex(ei);
        const TVyx4SymbolArcShape shape = o.Param_Arc.GetArcShape(false, overMeasure, length);
        float h = 0.0f, t = 0.0f;
        // The height is needed before placing: the clearance tests below compare the arc's peak,
        // not its ends, with what lies under it.
        TVyx4SymbolArc::GetArcHeightAndThickness(shape, length, s->NoteStyleIndex(), h, t);
        const float gap = DigitCoefY_ToSize(o.Param_Arc.GapCoefY_Arc_Underlay);
        const float q = DigitCoefY_ToSize(0.25f);
        float y1 = BranchArcEndTop(s) - gap;
        float y2 = BranchArcEndTop(e) - gap;
        // Symbols strictly between the ends can push the arc up too. The search starts at 0, so
        // only articulation tops above that level count, and adding h back lets the arc's rise
        // provide part of the clearance.
        if (ei - si > 1) {
            float m = 0.0f;
            for (int32_t i = si + 1; i < ei; ++i)
                m = std::min(m, Buf_Basic[size_t(i)]->CalcInfo.GetArticulationsTop());
            y1 = std::min(y1, m - q + h);
        }
        std::vector<int32_t> inner;
        ArcInfoArray_WithinBasicIndexRange(arc.BasicIndexRange, inner);
        // Inner arcs come earlier in the array, so their symbols are already placed; one without a
        // symbol is passed over.
        for (int32_t k : inner) {
            TVyx4Symbol *innerArc = Attach_GetSymbol(ArcInfoArray[size_t(k)].AttachIndex_Full);
            if (!innerArc || !innerArc->IsArc())
                continue;
            const float y = innerArc->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.Y;
            const float ih = innerArc->Bounds().Height;
            // Lifts the peak over the inner arc's top. With the inner arc at -2, its height 1, q
            // 0.4, h 1.2 and t 0.2, y1 becomes -3 - 0.4 + 1.2 + 0.1 = -2.1, so the peak lies at
            // -3.3, above the inner top at -3.
            y1 = std::min(y1, (y - ih) - q + h + t * 0.5f);
            y2 = std::min(y2, y);
        }
        // Arcs sharing an end are spread by depth: the one at depth 0 stays, and each further one
        // rises by another arc gap.
        y1 -= DigitCoefY_ToSize(float(arc.Depth_Start) * o.Param_Arc.GapCoefY_Arcs);
        y2 -= DigitCoefY_ToSize(float(arc.Depth_End) * o.Param_Arc.GapCoefY_Arcs);
        // The symbol has a single vertical offset, so the higher of the two ends decides for both.
        y1 = std::min(y1, y2);
        // Applied last, so a vertical shift written in the text moves the finished position and is
        // not undone by the clearance tests.
        if (arc.IsForceVertLocation())
            y1 += s->DigitSize().Height * arc.ABCInfo.ExtraVertOffsetCoef;

        // _CreateAttachItemFromArcInfoItem: one whole arc on the start note.
        auto symbol = TVyx4SymbolArc::Create_Full(length, arc.ABCInfo, shape);
        if (!symbol)
            continue;
        symbol->UpdateColorAndStyleToDefault();
        // Must come before the item is added, since Attach_AddItem reads the symbol's bounds.
        symbol->Update(false);
        TrecVyx4AttachBufferItem item;
        item.Initialize2_Full(si, ei);
        item.Symbol = std::move(symbol);
        item.AttachOffset = TGPPointF(x1, y1);
        // Outer arcs handled later in this loop find this arc through the index.
        arc.AttachIndex_Full = Attach_AddItem(std::move(item));
    }
}

// ---------------------------------------------------------------------------------
// Articulations and the attach buffer

void TrecVyx4AttachBranchData::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    const float gap = DigitCoefY_ToSize(DocOptions().ArticulationPosCoefY);
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        TVyx4Symbol *s = Buf_Basic[size_t(i)].get();
        // Clears indexes left by an earlier pass, since marks are appended to the group. A symbol
        // without a group is left without one.
        if (TrecVyx4CalcInfo_AttachmentsInfo *groups = s->CalcInfo.AttachmentsInfo_IfAny())
            groups->Articulations.SetToDefault();
        // Each mark stands clear of the one before it, the first clear of the symbol.
        Articulation_StackMarks(i, s->ABCAttachmentsInfo().Articulations, s->CalcInfo.Bounds_Self.Layout.Y, gap,
                                [this](TrecVyx4AttachBufferItem &&AItem) { Attach_AddItem(std::move(AItem)); });
    }
}

// Takes over the symbol, records its host and offset in it, and merges its bounds into the host's
// group for its kind. Returns the new buffer index, or -1 without storing anything when the host
// index is out of range or there is no symbol.
int32_t TrecVyx4AttachBranchData::Attach_AddItem(TrecVyx4AttachBufferItem &&AItem)
{
    if (!Basic_CheckIndex(AItem.SourceIndex) || !AItem.Symbol)
        return -1;
    // Taken before the push, so it is the place the symbol is about to get.
    const int32_t index = Attach_GetCount();
    TVyx4Symbol *s = AItem.Symbol.get();
    TrecVyx4CalcInfo_WhenAsAttachSymbol &info = s->CalcInfo.InfoWhenAsAttachSymbol;
    info.SourceIndex = AItem.SourceIndex;
    info.SourceIndex2 = AItem.SourceIndex2;
    info.AttachPosxxx = AItem.AttachOffset;
    s->CalcInfo.SymbolBufferIndex.InitializeToAttach(index);
    Buf_Attach.push_back(std::move(AItem.Symbol));

    TrecVyx4CalcInfo_AttachmentsInfo &groups =
        Buf_Basic[size_t(AItem.SourceIndex)]->CalcInfo.AttachmentsInfo_ForWrite();
    TrecVyx4CalcInfo_BoundsInfo b;
    // The symbol's own bounds start from its own origin; the offset brings them into the host's
    // coordinates before they are merged.
    b.Black = GPRect_Offset(s->BlackBox(), AItem.AttachOffset);
    b.Layout = GPRect_Offset(s->Bounds(), AItem.AttachOffset);
    switch (s->SymbolType()) {
    case sbstArc:
        // Only a thin strip at the host's end takes part in the host's room.
        if (AItem.SourceIndex2 >= 0 && AItem.SourceIndex2 < AItem.SourceIndex) {
            // For an item hung at its right end. A right edge at 0.4 gives a strip from 0.3 to
            // 0.4; X must be set first because the right edge depends on the old width.
            b.Layout.X = b.Layout.GetRight() - 0.1f;
            b.Layout.Width = 0.1f;
        } else {
            b.Layout.Width = 0.1f - b.Layout.X;
        }
        groups.Arcs.Bounds.MyUnion(b, false, false);
        groups.Arcs.AddAttachIndexToArray(index);
        break;
    case sbstLyric:
        groups.Lyrics.Bounds.MyUnion(b, !s->IsOcupy(), false);
        groups.Lyrics.AddAttachIndexToArray(index);
        break;
    case sbstArticulation:
        groups.Articulations.Bounds.MyUnion(b, false, false);
        groups.Articulations.AddAttachIndexToArray(index);
        break;
    // Other kinds are still stored and get an index, but join no group and take no room at the
    // host.
    default: break;
    }
    return index;
}

// ---------------------------------------------------------------------------------
// Queries

void TrecVyx4AttachBranchData::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex,
                                                                  std::vector<int32_t> &AList) const
{
    ArcInfoArray_ArcsStartingAt(ArcInfoArray, ABasicIndex, AList);
}

int32_t TrecVyx4AttachBranchData::ArcInfoArray_BasicIndexOf(int32_t AIndexA, int32_t AIndexB) const
{
    return ArcInfoArray_IndexOfRange(ArcInfoArray, AIndexA, AIndexB);
}

bool TrecVyx4AttachBranchData::ArcInfoArray_CanAddArc(int32_t AIndexA, int32_t AIndexB) const
{
    return ArcInfoArray_ArcCanBeAdded(ArcInfoArray, AIndexA, AIndexB);
}

// Gives indexes in array order. An arc with exactly the given range is left out, so an arc is not
// listed as lying inside itself. An empty range gives an empty list.
void TrecVyx4AttachBranchData::ArcInfoArray_WithinBasicIndexRange(const TQvRange &ARange,
                                                                  std::vector<int32_t> &AList) const
{
    AList.clear();
    if (!ARange.IsNonEmpty())
        return;
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const TQvRange &r = ArcInfoArray[a].BasicIndexRange;
        if (ARange.Include(r) && !(r == ARange))
            AList.push_back(int32_t(a));
    }
}

bool TrecVyx4AttachBranchData::FindTieArc(int32_t ANoteIndex, int32_t &AEndIndex, int32_t AMaxEnd) const
{
    return ArcInfoArray_FollowTies(ArcInfoArray, ANoteIndex, AEndIndex, AMaxEnd);
}

// Both ends count, and symbols other than notes add nothing. A range outside the buffer gives 0.
float TrecVyx4AttachBranchData::GetTotalDuration(const TQvRange &ARange) const
{
    if (!Basic_CheckIndex(ARange))
        return 0.0f;
    float sum = 0.0f;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (Buf_Basic[size_t(i)]->IsNote())
            sum += Buf_Basic[size_t(i)]->CalcInfo.DV.DV;
    return sum;
}

// For a tied note, sums from it to the end of its ties: durations 1 and 0.5 with a bar line
// between give 1.5. ALastIndex is the last note included, or ANoteIndex itself when there is no
// tie or no such symbol.
float TrecVyx4AttachBranchData::GetNoteDurationWithTie(int32_t ANoteIndex, int32_t &ALastIndex) const
{
    ALastIndex = ANoteIndex;
    const TVyx4Symbol *s = Basic_GetSymbol(ANoteIndex);
    if (!s)
        return 0.0f;
    int32_t end = -1;
    if (FindTieArc(ANoteIndex, end, -1)) {
        ALastIndex = end;
        return GetTotalDuration(TQvRange::Create2(ANoteIndex, end));
    }
    return s->CalcInfo.DV.DV;
}

// Lists the notes in order with start times counted from 0. Tied notes become one item: durations
// 1 tied to 0.5, then 1, give items at 0 lasting 1.5 and at 1.5 lasting 1. Rests held as notes get
// items too, so they move the time on.
void TrecVyx4AttachBranchData::GetPlayInfo(TVyx5AttachBranchPlayInfoItems &AItems) const
{
    AItems.clear();
    float time = 0.0f;
    int32_t i = 0;
    while (i < Basic_GetCount()) {
        const TVyx4SymbolNote *note = Basic_GetNote(i);
        if (!note) {
            ++i;
            continue;
        }
        int32_t last = i;
        const float duration = GetNoteDurationWithTie(i, last);
        TrecVyx5AttachBranchPlayInfoItem item;
        item.AtTime = time;
        item.Duration = duration;
        item.bRest = note->IsRest();
        item.bDrumX = note->IsDrum();
        // The first note's pitches serve for the whole chain, as tied notes have equal pitches.
        Pitches_ToMidiNotes(note->GetPitches(), 0, item.MidiNotes);
        AItems.push_back(std::move(item));
        time += duration;
        // Jumps past the notes already merged into this item, which would otherwise sound again.
        // Taking the larger index guarantees that the loop moves forward.
        i = std::max(last, i) + 1;
    }
}
