// A song of several parts into the melody player's buffer. The play order (in system
// measures) is split into runs of one-part and of several-part system lines: a one-part
// run is walked as a one-part song, a several-part run system line by system line, every
// part of a line from the same start. Meter, key, tempo, voice, velocity and the closing
// ritardando come from part 0; the other parts add their notes (which sound in the key a
// part wrote for itself, when it did).
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.MultiPart.h"

#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"

#include <algorithm>

namespace {

// One run of system measures whose system lines all have one part, or all several.
struct TrecMeasureItem
{
    // Both ends are inclusive and the measures are consecutive; a run starts as a single measure
    // and is lengthened one at a time.
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    bool bIsMultiParts = false;
};

} // namespace

// Keeps the order and any duplicates of the play order: a range listed twice stays twice, so its
// measures are walked twice.
bool Melody_MakeBuffer_ForMultiPartSong_GetRepeatInfo_New(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                          TArrayOfTQvRange &ARepeatMeasureRangeArray)
{
    ARepeatMeasureRangeArray.clear();
    for (const TQvRange &r : Song_GetRepeatRangeArray(AModel, ASongIndex).RangeArray)
        if (r.IsNonEmpty())
            ARepeatMeasureRangeArray.push_back(r);
    return !ARepeatMeasureRangeArray.empty();
}

// The ranges are walked one after another with a shared time and accompaniment state, both passed
// by reference, so each range continues where the previous one stopped.
bool Melody_MakeBuffer_ForMultiPartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                        const TrecVyx5MakeBufferOptions &AOptions)
{
    TrecVyx4Melody_PlayInfo_AboutSong_InitParams params;
    // This must come first: it fills params, from which the song's range, first note, start time
    // and ritardando note are read below.
    if (!_Melody_MakeBuffer_Begin(AModel, ASongIndex, params))
        return false;

    TArrayOfTQvRange ranges;
    if (AOptions.bWithRepeat) {
        if (!Melody_MakeBuffer_ForMultiPartSong_GetRepeatInfo_New(AModel, ASongIndex, ranges))
            return false;
    } else {
        // Without repeats the song is one pass over its whole system-measure range.
        ranges.push_back(params.SystemMeasureRange);
    }

    float atTime = params.AtTimeOfFirstNote;
    // Starting from the opposite of the first note's own state makes that note look like a change,
    // so the walk has to settle the voice there.
    bool accomp = !AModel.Basic_IsAccompForPlay(params.FirstNote);
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Only the last range gets the ritardando note. With three ranges the values are -1, -1
        // and the note; otherwise a closing passage that is repeated would slow down on each pass.
        const int32_t rit = i + 1 == ranges.size() ? params.Note_JianManStart : -1;
        // False here means an empty range or one without any system line. It ends the loop, but
        // what earlier ranges added stays and the song still counts as built.
        if (!Melody_MakeBuffer_ForMultiPartSong_MeasureRange(AModel, params, ranges[i], rit, accomp, AOptions, atTime))
            break;
    }
    return true;
}

// Works in two passes: the first groups the measures into runs, the second sends each run to the
// one-part walk or to the system-line walk. AtTime and bNoteIsAccomp travel through all of them.
bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange(const TVyx4SimpleBuffer &AModel,
                                                     const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                     const TQvRange &ASystemMeasureRange, int32_t ANoteOfJianManStart,
                                                     bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                     float &AtTime)
{
    if (!ASystemMeasureRange.IsNonEmpty())
        return false;
    std::vector<TrecMeasureItem> runs;
    for (int32_t sm = ASystemMeasureRange.StartIndex; sm <= ASystemMeasureRange.GetEndIndex(); ++sm) {
        // A measure without a system line is left out, and the gap also ends the current run,
        // because the next measure no longer follows directly on its end.
        const int32_t line = AModel.System_GetSystemLineIndexFromSystemMeasureIndex(sm);
        if (line < 0)
            continue;
        const bool multi = AModel.System_GetPartsCount(line) >= 2;
        // A new run starts at a change of kind or at a gap. With measures 0 to 3 on one-part
        // lines, 4 to 9 on two-part lines and 10 on a one-part line, the runs are 0-3, 4-9 and
        // 10-10.
        if (runs.empty() || runs.back().bIsMultiParts != multi ||
            runs.back().SystemMeasureRange.GetEndIndex() + 1 != sm)
            runs.push_back({TQvRange::Create2(sm, sm), multi});
        else
            runs.back().SystemMeasureRange = TQvRange::Create2(runs.back().SystemMeasureRange.StartIndex, sm);
    }
    if (runs.empty())
        return false;

    for (size_t i = 0; i < runs.size(); ++i) {
        const TQvRange run = runs[i].SystemMeasureRange;
        // The same rule as for the ranges, one level down: only the last run may carry the
        // ritardando note.
        const int32_t rit = i + 1 == runs.size() ? ANoteOfJianManStart : -1;
        if (!runs[i].bIsMultiParts) {
            // The one-part walk counts in the model's measures, not in system measures, so the run
            // is converted through the first part.
            const TQvRange measures = AModel.System_GetMeasureRangeFromSystemMeasureRange_ForFirstPart(run);
            if (!measures.IsNonEmpty())
                continue;
            // A voice decision is forced at the run's first note.
            bNoteIsAccomp = !AModel.Basic_IsAccompForPlay(AModel.Measure_GetFirstNote(measures.StartIndex));
            Melody_MakeBuffer_ForSinglePartSong_MeasureRange(AModel, AParams, measures, rit, bNoteIsAccomp, AOptions,
                                                             AtTime);
            continue;
        }
        const TQvRange lines = AModel.System_GetSystemLineRangeFromSystemMeasureRange(run);
        if (!lines.IsNonEmpty())
            continue;
        // A run inside one line may begin and end anywhere in it, so it needs no split into head,
        // whole lines and tail.
        if (lines.Length == 1) {
            Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(AModel, AParams, run, rit, bNoteIsAccomp,
                                                                           AOptions, AtTime);
            continue;
        }
        // A head from the middle of the first line, the whole lines, a tail to the middle
        // of the last line.
        int32_t firstWhole = lines.StartIndex;
        int32_t lastWhole = lines.GetEndIndex();
        const TQvRange firstLine = AModel.System_GetSystemMeasureRangeFromSystemLineIndex(lines.StartIndex);
        if (run.StartIndex != firstLine.StartIndex) {
            Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
                AModel, AParams, TQvRange::Create2(run.StartIndex, firstLine.GetEndIndex()), rit, bNoteIsAccomp,
                AOptions, AtTime);
            ++firstWhole;
        }
        const TQvRange lastLine = AModel.System_GetSystemMeasureRangeFromSystemLineIndex(lines.GetEndIndex());
        const bool tail = run.GetEndIndex() != lastLine.GetEndIndex();
        if (tail)
            --lastWhole;
        if (firstWhole <= lastWhole)
            Melody_MakeBuffer_ForMultiPartSong_SystemLineRange(
                AModel, AParams, TQvRange::Create2(firstWhole, lastWhole), rit, bNoteIsAccomp, AOptions, AtTime);
        if (tail)
            Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
                AModel, AParams, TQvRange::Create2(lastLine.StartIndex, run.GetEndIndex()), rit, bNoteIsAccomp,
                AOptions, AtTime);
    }
    return true;
}

// Checks the line range against the model, then walks the lines in order. The result of a single
// line is not looked at: a refused line leaves AtTime as it was and the next one starts there.
bool Melody_MakeBuffer_ForMultiPartSong_SystemLineRange(const TVyx4SimpleBuffer &AModel,
                                                        const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                        const TQvRange &ASystemLineRange, int32_t ANoteOfJianManStart,
                                                        bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                        float &AtTime)
{
    if (!ASystemLineRange.IsNonEmpty() || ASystemLineRange.StartIndex < 0 ||
        ASystemLineRange.GetEndIndex() >= AModel.System_GetSystemLineCount())
        return false;
    for (int32_t line = ASystemLineRange.StartIndex; line <= ASystemLineRange.GetEndIndex(); ++line)
        Melody_MakeBuffer_ForMultiPartSong_SystemLine(AModel, AParams, line, ANoteOfJianManStart, bNoteIsAccomp,
                                                      AOptions, AtTime);
    return true;
}

// Widens the line to all its system measures; the checks are left to the method it calls.
bool Melody_MakeBuffer_ForMultiPartSong_SystemLine(const TVyx4SimpleBuffer &AModel,
                                                   const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                   int32_t ASystemLine, int32_t ANoteOfJianManStart,
                                                   bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                   float &AtTime)
{
    return Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
        AModel, AParams, AModel.System_GetSystemMeasureRangeFromSystemLineIndex(ASystemLine), ANoteOfJianManStart,
        bNoteIsAccomp, AOptions, AtTime);
}

// Walks the parts one after another over the same stretch of time, each from T0 with its own
// clock. The by-reference arguments are written only at the end, so a refused range leaves the
// time and the accompaniment state unchanged.
bool Melody_MakeBuffer_ForMultiPartSong_MeasureRange_WithinSameLine(
    const TVyx4SimpleBuffer &AModel, const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
    const TQvRange &ASystemMeasureRange, int32_t ANoteOfJianManStart, bool &bNoteIsAccomp,
    const TrecVyx5MakeBufferOptions &AOptions, float &AtTime)
{
    const TQvRange song = AParams.SystemMeasureRange;
    if (AParams.SongIndex < 0 || !song.IsNonEmpty() || !ASystemMeasureRange.IsNonEmpty() ||
        ASystemMeasureRange.StartIndex < song.StartIndex || ASystemMeasureRange.GetEndIndex() > song.GetEndIndex())
        return false;
    // One system line; its parts need not all reach the range's ends (a shorter line
    // gives the measures it has), nor need part 0.
    const int32_t line = AModel.System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureRange.StartIndex);
    // Both ends must lie on the same system line, because the part count is taken once and used
    // for the whole range.
    if (line < 0 || AModel.System_GetSystemLineIndexFromSystemMeasureIndex(ASystemMeasureRange.GetEndIndex()) != line)
        return false;
    const int32_t parts = AModel.System_GetPartsCount(line);

    const float T0 = AtTime;
    // The next line starts where the longest part ended: a short or empty last part must
    // not pull it earlier.
    float latest = T0;
    bool accomp = bNoteIsAccomp;
    for (int32_t p = 0; p < parts; ++p) {
        // Each part starts again from T0, not from where the part before it ended. With T0 at 16,
        // parts ending at 20 and 18 sound together and AtTime becomes 20.
        float t = T0;
        const TQvRange measures =
            AModel.System_GetMeasureIndexRangeFromSystemMeasureIndexRangeAndPartIndex(ASystemMeasureRange, p);
        // A part without measures or symbols here is skipped and adds nothing to the time.
        if (!measures.IsNonEmpty())
            continue;
        const TQvRange B = AModel.GetBasicIndexRangeFromMeasureRange(measures);
        if (!B.IsNonEmpty() || !AModel.Basic_CheckIndex(B))
            continue;
        // The part works on a copy. Only part 0 hands its state back, so later parts start from
        // what part 0 left, and their own changes reach neither each other nor the next line.
        bool partAccomp = accomp;
        _Melody_MakeBuffer_WalkPart(AModel, AParams, p, B, p == 0 ? ANoteOfJianManStart : -1, partAccomp, AOptions, t);
        if (p == 0)
            accomp = partAccomp;
        latest = std::max(latest, t);
    }
    // When no part had anything to play, latest is still T0 and the next line starts at the same
    // time.
    AtTime = latest;
    bNoteIsAccomp = accomp;
    return true;
}
