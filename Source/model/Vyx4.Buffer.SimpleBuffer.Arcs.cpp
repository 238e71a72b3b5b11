// Arcs, ties and tuplets derived from the arc marks written on the notes of the voice:
// pairing the marks, the nesting depths at both ends, what the start mark says, whether
// an arc is a tie, and which symbols each arc starts at, ends at or passes over. Also the
// articulation marks that notes carry in their own text, which become attach symbols
// stacked over the note. The arc symbols themselves are made during layout, once the
// symbols have positions.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>
#include <limits>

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
        BasicBuffer[size_t(first)]->ABCAttachmentsInfo().ArcInfo.GetArcABCInfoFromDepth(arc.Depth_Start, arc.ABCInfo);
        // A tie joins two neighbouring notes of one pitch; an accidental written on the
        // first carries on to a plain second within the measure.
        const int32_t notes = notesBefore[size_t(last) + 1] - notesBefore[size_t(first)];
        arc.bTie = notes <= 2 &&
                   (PitchesIsEqual(first, last) || PitchesIsSame_AccidentalWithinMeasure(first, last));
    }
    ArcInfoArray_BuildEndpointLists();
    FBuildStatus.bArcs = true;
}

void TVyx4SimpleBuffer::ArcInfoArray_BuildEndpointLists()
{
    const size_t n = size_t(std::max(Basic_GetCount(), 0));
    FArcStartOffsets.assign(n + 1, 0);
    FArcEndOffsets.assign(n + 1, 0);
    auto valid = [this](const TQvRange &r) { return r.IsNonEmpty() && Basic_CheckIndex(r); };
    for (const TrecVyx4ArcInfoItem &arc : ArcInfoArray)
        if (valid(arc.BasicIndexRange)) {
            ++FArcStartOffsets[size_t(arc.BasicIndexRange.StartIndex) + 1];
            ++FArcEndOffsets[size_t(arc.BasicIndexRange.GetEndIndex()) + 1];
        }
    for (size_t i = 0; i < n; ++i) {
        FArcStartOffsets[i + 1] += FArcStartOffsets[i];
        FArcEndOffsets[i + 1] += FArcEndOffsets[i];
    }
    FArcStartList.assign(size_t(FArcStartOffsets[n]), -1);
    FArcEndList.assign(size_t(FArcEndOffsets[n]), -1);
    std::vector<int32_t> startFill(FArcStartOffsets.begin(), FArcStartOffsets.end() - 1);
    std::vector<int32_t> endFill(FArcEndOffsets.begin(), FArcEndOffsets.end() - 1);
    // The array runs by end ascending and, for one end, by start descending: the starts'
    // lists come out by end ascending at once, the ends' lists are sorted by start (arcs
    // over the same two notes keep their order).
    for (size_t a = 0; a < ArcInfoArray.size(); ++a) {
        const TQvRange &r = ArcInfoArray[a].BasicIndexRange;
        if (!valid(r))
            continue;
        FArcStartList[size_t(startFill[size_t(r.StartIndex)]++)] = int32_t(a);
        FArcEndList[size_t(endFill[size_t(r.GetEndIndex())]++)] = int32_t(a);
    }
    for (size_t i = 0; i < n; ++i)
        if (FArcEndOffsets[i + 1] - FArcEndOffsets[i] > 1)
            std::stable_sort(FArcEndList.begin() + FArcEndOffsets[i], FArcEndList.begin() + FArcEndOffsets[i + 1],
                             [this](int32_t a, int32_t b) {
                                 return ArcInfoArray[size_t(a)].BasicIndexRange.StartIndex <
                                        ArcInfoArray[size_t(b)].BasicIndexRange.StartIndex;
                             });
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
        if (!note || note->ABCAttachmentsInfo().Articulations.empty())
            continue;
        if (TrecVyx4CalcInfo_AttachmentsInfo *groups = note->CalcInfo.AttachmentsInfo_IfAny())
            groups->Articulations.SetToDefault();
        // Each mark stands a gap above the previous one, the first a gap above the digits.
        TGPRectF digits;
        note->SymbolRec.GetBounds_MainAndChord_Basic(digits);
        Articulation_StackMarks(i, note->ABCAttachmentsInfo().Articulations, digits.Y, gap,
                                [this](TrecVyx4AttachBufferItem &&AItem) { Attach_AddItem(std::move(AItem)); });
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
    AIndexes.clear();
    if (ABasicIndex < 0 || size_t(ABasicIndex) + 1 >= FArcStartOffsets.size())
        return;
    AIndexes.assign(FArcStartList.begin() + FArcStartOffsets[size_t(ABasicIndex)],
                    FArcStartList.begin() + FArcStartOffsets[size_t(ABasicIndex) + 1]);
}

void TVyx4SimpleBuffer::ArcInfoArray_GetArcArray_EndsFrom(int32_t ABasicIndex, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    if (ABasicIndex < 0 || size_t(ABasicIndex) + 1 >= FArcEndOffsets.size())
        return;
    AIndexes.assign(FArcEndList.begin() + FArcEndOffsets[size_t(ABasicIndex)],
                    FArcEndList.begin() + FArcEndOffsets[size_t(ABasicIndex) + 1]);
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
    for (int32_t a : start->CalcInfo.AttachmentsInfo().Arcs.AttachIndexArray) {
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

// ---------------------------------------------------------------------------------
// Arc geometry (layout step 10): every arc is made on the one long line, before the
// lines get their own places, so offsets from its end symbols are all it keeps.

// The trees CreateArcs keeps while it works: the symbols' articulation tops (fixed), and
// for the arcs made so far the top of each full or left part by its start symbol, of
// each full or right part by its end symbol, and those parts' attach Y by the end symbol.
struct TVyx4SimpleBuffer::TArcsGeometryState
{
    // Range minimum over basic indexes with point updates; +inf where nothing is set. The
    // arc heights ask it for the highest (smallest) top of a stretch of symbols or of the
    // arcs already made there, so an arc never walks the notes or arcs under it one by one.
    class TMinTree
    {
    public:
        explicit TMinTree(size_t ACount) : FSize(std::max<size_t>(ACount, 1)), FData(2 * FSize, Inf()) {}
        static float Inf() { return std::numeric_limits<float>::infinity(); }
        void Lower(int32_t AIndex, float AValue)
        {
            if (AIndex < 0 || size_t(AIndex) >= FSize)
                return;
            size_t i = size_t(AIndex) + FSize;
            FData[i] = std::min(FData[i], AValue);
            for (i /= 2; i >= 1; i /= 2)
                FData[i] = std::min(FData[2 * i], FData[2 * i + 1]);
        }
        // The minimum over AFirst .. ALast (both included); +inf for an empty stretch.
        float Min(int32_t AFirst, int32_t ALast) const
        {
            AFirst = std::max(AFirst, 0);
            ALast = std::min(ALast, int32_t(FSize) - 1);
            float m = Inf();
            if (AFirst > ALast)
                return m;
            for (size_t l = size_t(AFirst) + FSize, r = size_t(ALast) + FSize + 1; l < r; l /= 2, r /= 2) {
                if (l & 1)
                    m = std::min(m, FData[l++]);
                if (r & 1)
                    m = std::min(m, FData[--r]);
            }
            return m;
        }

    private:
        size_t FSize;
        std::vector<float> FData;
    };

    explicit TArcsGeometryState(size_t ACount)
        : SymbolTops(ACount), PartTopsByStart(ACount), PartTopsByEnd(ACount), PartYsByEnd(ACount)
    {
    }
    TMinTree SymbolTops;
    TMinTree PartTopsByStart;
    TMinTree PartTopsByEnd;
    TMinTree PartYsByEnd;
};

bool TVyx4SimpleBuffer::_CalcArcBasicInfo(TrecVyx4ArcInfoItem &AArcInfoItem, bool &bWrap, float &AArcLength_Full,
                                          TGPPointF &AArcOffset_End, TGPPointF &AArcOffset_Start,
                                          TVyx4SymbolArcShape &AArcShape)
{
    bWrap = false;
    AArcLength_Full = 0.0f;
    AArcOffset_End = TGPPointF(0.0f, 0.0f);
    AArcOffset_Start = TGPPointF(0.0f, 0.0f);
    AArcShape = DocOptions().Param_Arc.DefaultShape;
    const TQvRange range = AArcInfoItem.BasicIndexRange;
    if (!range.IsNonEmpty() || !Basic_CheckIndex(range))
        return false;
    const int32_t first = range.StartIndex;
    const int32_t last = range.GetEndIndex();
    AArcInfoItem.LineIndex_Start = GetLineIndexFromBasicIndex(first);
    AArcInfoItem.LineIndex_End = GetLineIndexFromBasicIndex(last);
    if (!Line_CheckIndex(AArcInfoItem.LineIndex_Start) || !Line_CheckIndex(AArcInfoItem.LineIndex_End))
        return false;
    bWrap = AArcInfoItem.LineIndex_Start != AArcInfoItem.LineIndex_End;

    TVyx4Symbol *startSymbol = BasicBuffer[size_t(first)].get();
    TVyx4Symbol *endSymbol = BasicBuffer[size_t(last)].get();
    const TGPSizeF digit = GetNormalDigitSize();
    // Where arcs meet on one note they share it: the ending one keeps its left half, the
    // starting one its right half.
    const bool startAlsoEnds = FArcEndOffsets.size() > size_t(first) + 1 &&
                               FArcEndOffsets[size_t(first) + 1] > FArcEndOffsets[size_t(first)];
    const bool endAlsoStarts = FArcStartOffsets.size() > size_t(last) + 1 &&
                               FArcStartOffsets[size_t(last) + 1] > FArcStartOffsets[size_t(last)];
    AArcOffset_Start.X = (startAlsoEnds ? 0.1f : -0.1f) * digit.Width;
    AArcOffset_End.X = (endAlsoStarts ? -0.1f : 0.1f) * digit.Width;
    AArcLength_Full = std::max(endSymbol->Pos().X - startSymbol->Pos().X - AArcOffset_Start.X + AArcOffset_End.X, 3.0f);

    AArcShape = DocOptions().Param_Arc.GetArcShape(bWrap, GetMeasureIndexFromBasicIndex(first) !=
                                                              GetMeasureIndexFromBasicIndex(last),
                                                   AArcLength_Full);
    float arcHeight = 0.0f;
    float thickness = 0.0f;
    TVyx4SymbolArc::GetArcHeightAndThickness(AArcShape, AArcLength_Full, startSymbol->NoteStyleIndex(), arcHeight,
                                             thickness);
    const float gap = DigitCoefY_ToSize(DocOptions().Param_Arc.GapCoefY_Arc_Underlay);
    const float clear = 0.25f * digit.Height;

    // Each end stands a gap above its note's digits, or above its articulations.
    auto endTop = [](const TVyx4Symbol *s) {
        if (const auto *note = Symbol_As<TVyx4SymbolNote>(const_cast<TVyx4Symbol *>(s)))
            if (note->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray.empty()) {
                TGPRectF digits;
                note->SymbolRec.GetBounds_MainAndChord_Basic(digits);
                return digits.Y;
            }
        return s->CalcInfo.GetArticulationsTop();
    };
    AArcOffset_Start.Y = endTop(startSymbol) - gap;
    AArcOffset_End.Y = endTop(endSymbol) - gap;

    TArcsGeometryState *state = FArcsGeometry;
    // Positions on the one long line: every symbol shares the baseline, so a top found
    // anywhere is a top relative to either end once the ends' own Y is taken off.
    const float startBase = startSymbol->Pos().Y;
    const float endBase = endSymbol->Pos().Y;
    auto capBoth = [&](float AValue) {
        AArcOffset_Start.Y = std::min(AArcOffset_Start.Y, AValue - startBase);
        AArcOffset_End.Y = std::min(AArcOffset_End.Y, AValue - endBase);
    };
    if (state) {
        if (!bWrap) {
            const float t = std::min(state->SymbolTops.Min(first + 1, last - 1), 0.0f);
            capBoth(t - clear + arcHeight);
            const float inner = state->PartTopsByStart.Min(first, last);
            if (inner != TArcsGeometryState::TMinTree::Inf())
                capBoth(inner - clear + arcHeight + thickness * 0.5f);
        } else {
            // Start part: the rest of the start line.
            const int32_t lineEnd = Line_GetLastBasicIndex(AArcInfoItem.LineIndex_Start);
            const float t1 = std::min(state->SymbolTops.Min(first + 1, lineEnd), 0.0f);
            AArcOffset_Start.Y = std::min(AArcOffset_Start.Y, t1 - clear + arcHeight - startBase);
            // The arcs made so far that start there; wrapped arcs ending on the start
            // note (the only ones from before it that reach into it) by their left part.
            float inner = state->PartTopsByStart.Min(first, lineEnd);
            const bool listed = FArcEndOffsets.size() > size_t(first) + 1;
            for (int32_t k = listed ? FArcEndOffsets[size_t(first)] : 0;
                 listed && k < FArcEndOffsets[size_t(first) + 1]; ++k) {
                const TrecVyx4ArcInfoItem &other = ArcInfoArray[size_t(FArcEndList[size_t(k)])];
                TVyx4Symbol *part = Attach_GetSymbol(other.AttachIndex_Left);
                const TVyx4Symbol *host = Attach_GetBasicSymbol(other.AttachIndex_Left);
                if (other.bWrap && part && host)
                    inner = std::min(inner, host->Pos().Y + Attach_GetOffset(other.AttachIndex_Left).Y -
                                                part->Bounds().Height);
            }
            if (inner != TArcsGeometryState::TMinTree::Inf())
                AArcOffset_Start.Y = std::min(AArcOffset_Start.Y, inner - clear + arcHeight - startBase);
            // End part: the end line up to the end.
            const int32_t lineStart = Line_GetFirstBasicIndex(AArcInfoItem.LineIndex_End);
            const float t2 = std::min(state->SymbolTops.Min(lineStart, last - 1), 0.0f);
            AArcOffset_End.Y = std::min(AArcOffset_End.Y, t2 - clear + arcHeight - endBase);
            const float innerEnd = state->PartTopsByEnd.Min(lineStart, last);
            if (innerEnd != TArcsGeometryState::TMinTree::Inf())
                AArcOffset_End.Y = std::min(AArcOffset_End.Y, innerEnd - clear + arcHeight - endBase);
            const float innerY = state->PartYsByEnd.Min(lineStart, last);
            if (innerY != TArcsGeometryState::TMinTree::Inf())
                AArcOffset_End.Y = std::min(AArcOffset_End.Y, innerY - endBase);
        }
    }

    // Arcs sharing an end stand one gap above each other.
    const float depthGap = DigitCoefY_ToSize(DocOptions().Param_Arc.GapCoefY_Arcs);
    AArcOffset_Start.Y -= depthGap * float(std::max(AArcInfoItem.Depth_Start, 0));
    AArcOffset_End.Y -= depthGap * float(std::max(AArcInfoItem.Depth_End, 0));
    if (!bWrap) {
        const float y = std::min(AArcOffset_Start.Y, AArcOffset_End.Y);
        AArcOffset_Start.Y = y;
        AArcOffset_End.Y = y;
    }
    // A forced place moves the start by digit heights of its note; the end follows.
    if (AArcInfoItem.ABCInfo.ExtraVertOffsetCoef != 0.0f) {
        AArcOffset_Start.Y += startSymbol->DigitSize().Height * AArcInfoItem.ABCInfo.ExtraVertOffsetCoef;
        AArcOffset_End.Y = AArcOffset_Start.Y;
    }
    return true;
}

void TVyx4SimpleBuffer::_CreateAttachItemFromArcInfoItem(TrecVyx4ArcInfoItem &AArcInfoItem, bool &bWrap,
                                                         TrecVyx4AttachBufferItem &AItem_Right,
                                                         TrecVyx4AttachBufferItem &AItem_Left,
                                                         TrecVyx4AttachBufferItem &AItem_Full)
{
    AItem_Right = TrecVyx4AttachBufferItem();
    AItem_Left = TrecVyx4AttachBufferItem();
    AItem_Full = TrecVyx4AttachBufferItem();
    float lengthFull = 0.0f;
    TGPPointF offsetEnd, offsetStart;
    TVyx4SymbolArcShape shape = assEllipseFill;
    if (!_CalcArcBasicInfo(AArcInfoItem, bWrap, lengthFull, offsetEnd, offsetStart, shape))
        return;
    const int32_t first = AArcInfoItem.BasicIndexRange.StartIndex;
    const int32_t last = AArcInfoItem.BasicIndexRange.GetEndIndex();
    const TVyx4Symbol *startSymbol = BasicBuffer[size_t(first)].get();
    const TVyx4Symbol *endSymbol = BasicBuffer[size_t(last)].get();
    if (!bWrap) {
        AItem_Full.Initialize2_Full(first, last);
        AItem_Full.Symbol = TVyx4SymbolArc::Create_Full(lengthFull, AArcInfoItem.ABCInfo, shape);
        AItem_Full.AttachOffset = offsetStart;
        return;
    }
    // The left part runs to the right edge of the start line's last symbol (its Return
    // left out), the right part from the left edge of the end line's first symbol.
    const TVyx4Symbol *lineLast = Basic_GetSymbol(Line_GetLastBasicIndexExcludeReturn(AArcInfoItem.LineIndex_Start));
    const TVyx4Symbol *lineFirst = Basic_GetSymbol(Line_GetFirstBasicIndex(AArcInfoItem.LineIndex_End));
    const float startX = startSymbol->Pos().X + offsetStart.X;
    const float endX = endSymbol->Pos().X + offsetEnd.X;
    const float leftWidth = std::max(lineLast ? lineLast->Pos().X + lineLast->RightWidth() - startX : 0.0f, 3.0f);
    const float rightWidth = std::max(lineFirst ? endX - (lineFirst->Pos().X - lineFirst->LeftWidth()) : 0.0f, 3.0f);
    const float coef = AArcInfoItem.ABCInfo.ExtraVertOffsetCoef;
    AItem_Left.Initialize2_Left(first, last);
    AItem_Left.Symbol = TVyx4SymbolArc::Create_Left(lengthFull, leftWidth, coef, shape);
    AItem_Left.AttachOffset = offsetStart;
    AItem_Right.Initialize2_Right(first, last);
    AItem_Right.Symbol = TVyx4SymbolArc::Create_Right(lengthFull, rightWidth, coef, shape);
    AItem_Right.AttachOffset = offsetEnd;
}

void TVyx4SimpleBuffer::CreateArcs()
{
    const size_t n = size_t(Basic_GetCount());
    TArcsGeometryState state(n);
    for (size_t i = 0; i < n; ++i)
        state.SymbolTops.Lower(int32_t(i), BasicBuffer[i]->CalcInfo.GetArticulationsTop());
    FArcsGeometry = &state;
    struct Restore
    {
        TArcsGeometryState *&Ptr;
        ~Restore() { Ptr = nullptr; }
    } restore{FArcsGeometry};

    // Adds a part and notes where its top and attach Y stand for the arcs around it.
    auto add = [&](TrecVyx4AttachBufferItem &AItem, int32_t AFirst, int32_t ALast, bool bByStart,
                   bool bByEnd) -> int32_t {
        if (!AItem.Symbol)
            return -1;
        TVyx4Symbol *s = AItem.Symbol.get();
        s->UpdateColorAndStyleToDefault();
        s->Update(false);
        const TVyx4Symbol *host = Basic_GetSymbol(AItem.SourceIndex);
        const float y = (host ? host->Pos().Y : 0.0f) + AItem.AttachOffset.Y;
        const float top = y - s->Bounds().Height;
        const int32_t index = Attach_AddItem(std::move(AItem));
        if (index < 0)
            return -1;
        s->CalcInfo.SymbolBufferIndex.InitializeToAttach(index);
        if (bByStart)
            state.PartTopsByStart.Lower(AFirst, top);
        if (bByEnd) {
            state.PartTopsByEnd.Lower(ALast, top);
            state.PartYsByEnd.Lower(ALast, y);
        }
        return index;
    };

    for (TrecVyx4ArcInfoItem &arc : ArcInfoArray) {
        arc.bWrap = false;
        arc.AttachIndex_Full = arc.AttachIndex_Left = arc.AttachIndex_Right = -1;
        bool wrap = false;
        TrecVyx4AttachBufferItem right, left, full;
        _CreateAttachItemFromArcInfoItem(arc, wrap, right, left, full);
        const int32_t first = arc.BasicIndexRange.StartIndex;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        if (!wrap) {
            arc.AttachIndex_Full = add(full, first, last, true, true);
            continue;
        }
        arc.bWrap = true;
        arc.AttachIndex_Left = add(left, first, last, true, false);
        arc.AttachIndex_Right = add(right, first, last, false, true);
    }
}

void TVyx4SimpleBuffer::ProcessAutoAlign_WrappedAttachArcs()
{
    for (int32_t i = 0; i < Attach_GetCount(); ++i) {
        auto *arc = Symbol_As<TVyx4SymbolAttachArc>(AttachBuffer[size_t(i)].get());
        if (!arc || arc->IsFull() || !arc->AutoAlign() || !arc->CalcInfo.SymbolABCTextInfo.IsAttachments())
            continue;
        const int32_t line = GetLineIndexFromAttachIndex(i);
        if (!Line_CheckIndex(line))
            continue;
        // A left part runs on to its line's right edge, a right part back to its left edge.
        arc->SetLength(arc->IsLeft() ? Layout_GetLineRight(line) - arc->Pos().X
                                     : arc->Pos().X - Layout_GetLineLeft(line));
        arc->Update(false);
    }
}
