// The accompaniment ranges of a song for playback: the stretches of basic indexes set off
// by the accompaniment markers "(" and ")", by branch attachments with one bracket, or
// closed by a right-repeat barline, scanned line by line on the part-0 line of each
// system line. An accompaniment left open at a line's end goes on at the next line.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Accomp.h"

#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"

#include <algorithm>

namespace {

// The basic range of the line and its measures, both non-empty; false otherwise.
bool AccompLineRanges(const TVyx4SimpleBuffer &AModel, int32_t ALine, TQvRange &ABasics, TQvRange &AMeasures)
{
    if (ALine < 0)
        return false;
    ABasics = AModel.Line_GetBasicIndexRange(ALine);
    AMeasures = AModel.Line_GetMeasureRange(ALine);
    return ABasics.IsNonEmpty() && AMeasures.IsNonEmpty() && AModel.Basic_CheckIndex(ABasics) &&
           AModel.Measure_CheckIndex(AMeasures);
}

} // namespace

int32_t FindAccompMarker_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bBackward, bool bFindStart,
                                    bool bFindEnd)
{
    TQvRange L, M;
    if (!AccompLineRanges(AModel, AModel.GetLineIndexFromBasicIndex(from), L, M))
        return -1;
    if (const TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel); memo && !memo->MayHaveAccompMarker)
        return -1;
    const int32_t step = bBackward ? -1 : 1;
    for (int32_t i = from; L.Include(i); i += step)
        if (Playback_SymbolType(AModel, i) == sbstAccompMarker &&
            ((bFindStart && AModel.Basic_IsAccompMarker_Start(i)) || (bFindEnd && AModel.Basic_IsAccompMarker_End(i))))
            return i;
    return -1;
}

bool MeasureEndsWithBarline_RepeatEnd(const TVyx4SimpleBuffer &AModel, int32_t AMeasure)
{
    if (!AModel.Measure_CheckIndex(AMeasure))
        return false;
    return Playback_BarlineStyle(AModel, AModel.Measure_GetLastBasicIndex(AMeasure)) == blsRepeatEnd;
}

int32_t FindAccompStart_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bWithAttachBranch)
{
    TQvRange L, M;
    if (!AccompLineRanges(AModel, AModel.GetLineIndexFromBasicIndex(from), L, M))
        return -1;
    const int32_t m = FindAccompMarker_WithinLine(AModel, from, false, true, false);
    int32_t b = -1;
    if (bWithAttachBranch) {
        // A branch with only its left bracket opens the accompaniment right after its span;
        // a span closed by a right repeat opens nothing.
        for (int32_t measure = M.StartIndex; measure <= M.GetEndIndex(); ++measure) {
            const int32_t branch = _Melody_GetAttachBranchForPlay(AModel, measure);
            if (branch < 0 || !AModel.AttachBranch_LeftKuoHaoOnly(branch))
                continue;
            const int32_t count = AModel.AttachBranch_GetMeasureCount(branch);
            if (!MeasureEndsWithBarline_RepeatEnd(AModel, measure + count - 1))
                b = AModel.Measure_GetFirstBasicIndex(measure + count);
        }
        if (b < from)
            b = -1;
    }
    if (m >= 0 && (b < 0 || m < b))
        return m;
    return b;
}

int32_t FindAccompEnd_WithinLine(const TVyx4SimpleBuffer &AModel, int32_t from, bool bWithAttachBranch)
{
    TQvRange L, M;
    if (!AccompLineRanges(AModel, AModel.GetLineIndexFromBasicIndex(from), L, M))
        return -1;
    const int32_t m = FindAccompMarker_WithinLine(AModel, from, false, false, true);
    int32_t b = -1;
    if (bWithAttachBranch) {
        // A branch with only its right bracket closes the accompaniment at the measure
        // before its span.
        for (int32_t measure = M.StartIndex; measure <= M.GetEndIndex(); ++measure) {
            const int32_t branch = _Melody_GetAttachBranchForPlay(AModel, measure);
            if (branch >= 0 && AModel.AttachBranch_RightKuoHaoOnly(branch))
                b = AModel.Measure_GetLastBasicIndex(measure - AModel.AttachBranch_GetMeasureCount(branch));
        }
        if (b < from)
            b = -1;
    }
    int32_t r = -1;
    for (int32_t i = L.GetEndIndex(); i >= std::max(from, L.StartIndex); --i) {
        if (Playback_BarlineStyle(AModel, i) == blsRepeatEnd) {
            r = i;
            break;
        }
    }
    int32_t result = -1;
    for (int32_t v : {m, b, r})
        if (v >= 0 && (result < 0 || v < result))
            result = v;
    return result;
}

bool AccompRangeArrayForPlay_ScanLine(const TVyx4SimpleBuffer &AModel, int32_t ALine, bool bThisLineStartsWithAccomp,
                                      bool &bNextLineStartsWithAccomp, TArrayOfTQvRange &AAccompRangeArrayForPlay,
                                      bool bWithAttachBranch)
{
    TQvRange L, M;
    if (!AccompLineRanges(AModel, ALine, L, M))
        return false;
    const int32_t last = L.GetEndIndex();
    int32_t from = L.StartIndex;
    if (bThisLineStartsWithAccomp) {
        const int32_t e = FindAccompEnd_WithinLine(AModel, L.StartIndex, bWithAttachBranch);
        if (e < 0) {
            AAccompRangeArrayForPlay.push_back(L);
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AAccompRangeArrayForPlay.push_back(TQvRange::Create2(L.StartIndex, e));
        from = e + 1;
    }
    int32_t a = from <= last ? FindAccompStart_WithinLine(AModel, from, bWithAttachBranch) : -1;
    while (a >= 0) {
        const int32_t e = a + 1 <= last ? FindAccompEnd_WithinLine(AModel, a + 1, bWithAttachBranch) : -1;
        if (e < 0) {
            AAccompRangeArrayForPlay.push_back(TQvRange::Create2(a, last));
            bNextLineStartsWithAccomp = true;
            return true;
        }
        AAccompRangeArrayForPlay.push_back(TQvRange::Create2(a, e));
        a = e + 1 <= last ? FindAccompStart_WithinLine(AModel, e + 1, bWithAttachBranch) : -1;
    }
    bNextLineStartsWithAccomp = false;
    return true;
}

void Song_GetAccompRangeArrayForPlay(TVyx4SimpleBuffer &AModel, int32_t ASongIndex, bool bWithAttachBranch)
{
    AModel.AccompMarkerRangeArrayForPlay.clear();
    const TQvRange systemLines = AModel.SectionInfo_Get_SystemLineIndexRange(ASongIndex);
    if (!systemLines.IsNonEmpty())
        return;
    bool carry = false;
    for (int32_t s = systemLines.StartIndex; s <= systemLines.GetEndIndex(); ++s) {
        const int32_t line = AModel.System_GetLineIndex(s, 0);
        bool next = false;
        if (!AccompRangeArrayForPlay_ScanLine(AModel, line, carry, next, AModel.AccompMarkerRangeArrayForPlay,
                                              bWithAttachBranch))
            continue;
        // A left-bracket branch at the line's end hands over to a branch that opens the
        // next line: the accompaniment stays in the branches.
        if (next && bWithAttachBranch && AModel.AttachBranchWithLeftKuoHaoIsAtLineEnd(line) &&
            s < systemLines.GetEndIndex()) {
            const int32_t nextLine = AModel.System_GetLineIndex(s + 1, 0);
            if (nextLine >= 0 && (AModel.AttachBranchWithoutKuoHaoIsAtLineStart(nextLine) ||
                                  AModel.AttachBranchWithRightKuoHaoIsAtLineStart(nextLine)))
                next = false;
        }
        carry = next;
    }
}
