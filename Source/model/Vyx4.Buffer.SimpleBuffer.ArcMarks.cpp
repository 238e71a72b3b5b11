#include "model/Vyx4.Buffer.SimpleBuffer.ArcMarks.h"

#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"

#include <algorithm>
#include <vector>

bool SimpleBuffer_GetArcMarks(const TVyx4SimpleBuffer &AModel, int32_t AArcInfoIndex, TQvRange &AStartMark,
                              TQvRange &AEndMark)
{
    AStartMark = TQvRange::Invalid();
    AEndMark = TQvRange::Invalid();
    if (AArcInfoIndex < 0 || size_t(AArcInfoIndex) >= AModel.ArcInfoArray.size() || !AModel.ABCBuffer())
        return false;
    const TrecVyx4ArcInfoItem &info = AModel.ArcInfoArray[size_t(AArcInfoIndex)];
    const TVyx4Symbol *start = AModel.Basic_GetSymbol(info.BasicIndexRange.StartIndex);
    const TVyx4Symbol *end = AModel.Basic_GetSymbol(info.BasicIndexRange.GetEndIndex());
    if (!start || !end)
        return false;
    const TQvRange starts = AModel.GetABCTextRangeFromBasicSymbolAndTokenType(start, ttNote_ArcStartings);
    const TQvRange ends = AModel.GetABCTextRangeFromBasicSymbolAndTokenType(end, ttNote_ArcEndings);
    if (!starts.IsNonEmpty() || !ends.IsNonEmpty())
        return false;
    // The arcs sharing a note have depths of their own there, so two arcs over the same
    // notes get a mark each at both ends.
    TVyx4ABCArcStartingsInfoItems marks;
    int32_t markEnd = -1;
    if (ABC_ParseArcStartings(AModel.ABCBuffer()->ABCText(), starts, marks, markEnd))
        for (const TrecVyx4ABCArcStartingsInfoItem &m : marks)
            if (m.Depth == info.Depth_Start) {
                AStartMark = m.TextRange;
                break;
            }
    // One character per arc ending, the innermost first.
    if (info.Depth_End >= 0 && info.Depth_End < ends.Length)
        AEndMark = TQvRange::Create(ends.StartIndex + info.Depth_End, 1);
    return AStartMark.IsValid() && AEndMark.IsValid();
}

int32_t SimpleBuffer_ArcInfoIndexOfAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    const auto *arc = Symbol_As<TVyx4SymbolArc>(AModel.Attach_GetSymbol(AAttachIndex));
    if (!arc)
        return -1;
    int32_t startNote = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex;
    int32_t endNote = arc->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2;
    // The right segment of an arc broken over lines hangs on the arc's end note.
    if (arc->IsRight())
        std::swap(startNote, endNote);
    // Of the arcs over the same two notes, the one this symbol was made for.
    std::vector<int32_t> arcs;
    AModel.ArcInfoArray_GetArcArray_StartsFrom(startNote, arcs);
    for (int32_t a : arcs) {
        const TrecVyx4ArcInfoItem &info = AModel.ArcInfoArray[size_t(a)];
        if (info.BasicIndexRange.GetEndIndex() == endNote &&
            (info.AttachIndex_Full == AAttachIndex || info.AttachIndex_Left == AAttachIndex ||
             info.AttachIndex_Right == AAttachIndex))
            return a;
    }
    return AModel.ArcInfoArray_BasicIndexOf(startNote, endNote);
}
