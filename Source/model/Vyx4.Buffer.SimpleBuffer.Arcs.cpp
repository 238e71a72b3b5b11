// Arcs, ties and tuplets derived from the arc marks written on the notes of the voice:
// pairing the marks, the nesting depths at both ends, what the start mark says, whether
// an arc is a tie, and which symbols each arc starts at, ends at or passes over. Also the
// articulation marks that notes carry in their own text, which become attach symbols
// stacked over the note. The arc symbols themselves are made during layout, once the
// symbols have positions.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "symbols/Vyx4.Symbol.Arc.Symbol.h"
#include "symbols/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Pairing

TArrayOfTQvRange SimpleBuffer_PairArcMarks(const std::vector<TrecVyx4ArcMarkCount> &AItems)
{
    return Arc_PairArcMarks(AItems);
}

// ---------------------------------------------------------------------------------
// Build steps

void TVyx4SimpleBuffer::GetArcInfoArray()
{
    ArcRangeArray.clear();
    ArcInfoArray.clear();

    ArcRangeArray = SimpleBuffer_PairArcMarks(Arc_CollectArcMarks(BasicBuffer));

    ArcInfoArray.resize(ArcRangeArray.size());
    for (size_t a = 0; a < ArcRangeArray.size(); ++a)
        ArcInfoArray[a].BasicIndexRange = ArcRangeArray[a];

    // Depths: the arcs sharing a start count 0, 1, 2 ... from the shortest; likewise the
    // arcs sharing an end. The array ends in end order, the order of the pairing.
    auto numberRuns = [this](auto AKey, auto ASetDepth) {
        int32_t depth = 0;
        for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
            depth = (a > 0 && AKey(ArcInfoArray[a]) == AKey(ArcInfoArray[a - 1])) ? depth + 1 : 0;
            ASetDepth(ArcInfoArray[a], depth);
        }
    };
    ArcInfoArray_Sort_AccordingStartIndex(ArcInfoArray);
    numberRuns([](const TrecVyx4ArcInfoItem &x) { return x.BasicIndexRange.StartIndex; },
               [](TrecVyx4ArcInfoItem &x, int32_t d) { x.Depth_Start = d; });
    ArcInfoArray_Sort_AccordingEndIndex(ArcInfoArray);
    numberRuns([](const TrecVyx4ArcInfoItem &x) { return x.BasicIndexRange.GetEndIndex(); },
               [](TrecVyx4ArcInfoItem &x, int32_t d) { x.Depth_End = d; });

    // notesBefore[i]: the notes before basic index i.
    std::vector<int32_t> notesBefore(size_t(Basic_GetCount()) + 1, 0);
    for (int32_t i = 0; i < Basic_GetCount(); ++i)
        notesBefore[size_t(i) + 1] = notesBefore[size_t(i)] + (Basic_IsNote(i) ? 1 : 0);
    for (TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        const int32_t first = arc.BasicIndexRange.StartIndex;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        // What the start mark of this depth says; the default when no mark has it.
        BasicBuffer[size_t(first)]->ABCAttachmentsInfo.ArcInfo.GetArcABCInfoFromDepth(arc.Depth_Start, arc.ABCInfo);
        // A tie joins two neighbouring notes of one pitch; an accidental written on the
        // first carries on to a plain second within the measure.
        const int32_t notes = notesBefore[size_t(last) + 1] - notesBefore[size_t(first)];
        arc.bTie = notes <= 2 &&
                   (PitchesIsEqual(first, last) || PitchesIsSame_AccidentalWithinMeasure(first, last));
    }
    FBuildStatus.bArcs = true;
}

void TVyx4SimpleBuffer::GetCalcInfo_Arc()
{
    Arc_SetPassTypes(BasicBuffer, ArcInfoArray);
}

void TVyx4SimpleBuffer::CreateArticulationsFromNoteABCAttachmentsInfo()
{
    const float gap = DigitCoefY_ToSize(DocOptions().ArticulationPosCoefY);
    for (int32_t i = 0; i < Basic_GetCount(); ++i) {
        auto *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get());
        if (!note || note->ABCAttachmentsInfo.Articulations.empty())
            continue;
        note->CalcInfo.AttachmentsInfo.Articulations.SetToDefault();
        // Each mark stands a gap above the previous one, the first a gap above the digits.
        TGPRectF digits;
        note->SymbolRec.GetBounds_MainAndChord_Basic(digits);
        float y = digits.Y;
        float height = 0.0f;
        for (const TrecVyx4ArticulationInfoItem &mark : note->ABCAttachmentsInfo.Articulations) {
            TrecVyx4AttachBufferItem item;
            item.InitializeForArticulation(i, mark.Articulation);
            if (!item.Symbol)
                continue;
            y = gap + y - height;
            height = item.Symbol->Bounds().Height;
            item.AttachOffset = TGPPointF(0.0f, y);
            Attach_AddItem(std::move(item));
        }
    }
}

// ---------------------------------------------------------------------------------
// Queries

void TVyx4SimpleBuffer::ArcInfoArray_Sort_AccordingStartIndex(std::vector<TrecVyx4ArcInfoItem> &AArray)
{
    ArcInfoArray_SortByStartIndex(AArray);
}

void TVyx4SimpleBuffer::ArcInfoArray_Sort_AccordingEndIndex(std::vector<TrecVyx4ArcInfoItem> &AArray)
{
    ArcInfoArray_SortByEndIndex(AArray);
}

void TVyx4SimpleBuffer::ArcInfoArray_GetArcArray_StartsFrom(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    ArcInfoArray_ArcsStartingAt(ArcInfoArray, ABasicIndex, AIndexes);
}

void TVyx4SimpleBuffer::ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    for (size_t a = 0; a < ArcInfoArray.size(); ++a)
        if (ArcInfoArray[a].BasicIndexRange.IsValid() && ArcInfoArray[a].BasicIndexRange.GetEndIndex() == ABasicIndex)
            AIndexes.push_back(int32_t(a));
    std::stable_sort(AIndexes.begin(), AIndexes.end(), [this](int32_t a, int32_t b) {
        return ArcInfoArray[size_t(a)].BasicIndexRange.StartIndex < ArcInfoArray[size_t(b)].BasicIndexRange.StartIndex;
    });
}

void TVyx4SimpleBuffer::ArcInfoArray_GetArcsPassBy(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const TQvRange &r = ArcInfoArray[a].BasicIndexRange;
        if (r.Include(ABasicIndex) && r.GetEndIndex() != ABasicIndex)
            AIndexes.push_back(int32_t(a));
    }
}

void TVyx4SimpleBuffer::ArcInfoArray_GetArcsWithinBasicIndexRange(const TQvRange &ARange, bool bIncludeWrappedArc,
                                                                  std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    if (!ARange.IsValid())
        return;
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const TrecVyx4ArcInfoItem &arc = ArcInfoArray[a];
        if (ARange.Include(arc.BasicIndexRange) ||
            (bIncludeWrappedArc && arc.bWrap && arc.BasicIndexRange.IntersectsWith(ARange)))
            AIndexes.push_back(int32_t(a));
    }
}

int32_t TVyx4SimpleBuffer::ArcInfoArray_BasicIndexOf(int32_t AIndex1, int32_t AIndex2) const
{
    return ArcInfoArray_IndexOfRange(ArcInfoArray, AIndex1, AIndex2);
}

int32_t TVyx4SimpleBuffer::ArcInfoArray_BasicIndexOf(const TQvRange &ARange) const
{
    if (!ARange.IsNonEmpty())
        return -1;
    return ArcInfoArray_BasicIndexOf(ARange.StartIndex, ARange.GetEndIndex());
}

bool TVyx4SimpleBuffer::ArcInfoArray_CanAddArc(int32_t AIndex1, int32_t AIndex2) const
{
    return ArcInfoArray_ArcCanBeAdded(ArcInfoArray, AIndex1, AIndex2);
}

int32_t TVyx4SimpleBuffer::ArcInfoArray_GetAttachIndexFromItemIndex(int32_t AItemIndex) const
{
    if (AItemIndex < 0 || AItemIndex >= int32_t(ArcInfoArray.size()))
        return -1;
    const TQvRange &range = ArcInfoArray[size_t(AItemIndex)].BasicIndexRange;
    const TVyx4Symbol *start = Basic_GetSymbol(range.StartIndex);
    if (!start)
        return -1;
    for (int32_t a : start->CalcInfo.AttachmentsInfo.Arcs.AttachIndexArray) {
        const TVyx4Symbol *s = Attach_GetSymbol(a);
        if (s && s->IsArc() && s->CalcInfo.InfoWhenAsAttachSymbol.GetBasicIndexRange() == range)
            return a;
    }
    return -1;
}

bool TVyx4SimpleBuffer::FindTieArc(int32_t ATieArc_Start, int32_t &ATieArc_End, int32_t AEndIndex) const
{
    return ArcInfoArray_FollowTies(ArcInfoArray, ATieArc_Start, ATieArc_End, AEndIndex);
}
