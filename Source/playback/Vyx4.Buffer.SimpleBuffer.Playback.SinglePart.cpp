// A song of one part into the melody player's buffer: the song walked note by note in
// play order, with a running time in quarter notes from the start of its first measure
// (a pickup measure counted full), adding the changes of meter, key, tempo and voice, the
// switches between the melody and the accompaniment voice and the closing ritardando.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"

#include "playback/MyUtils.Melody.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Accomp.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.MultiPart.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Notes.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.PlayOrder.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <algorithm>

namespace {

// The closing ritardando: 8 % slower every eighth note, never below 40 % of the tempo.
constexpr float SingleRitFactor = 0.92f;
constexpr float SingleRitFloor = 0.4f;
constexpr float SingleRitStep = 0.5f;

// Room in the buffer's channel lists for what the walk of ARanges adds, counted from the
// memo's facts before it starts: a note-on and a note-off for each note and dash on the
// part's channel, a program for each change event on every part's channel, and with the
// clicks two events a beat on the drum channel. Ornaments and branches add more, and the
// lists grow for those as they always did; a list already large enough (a build of the
// same song before) is left as it is.
void Single_ReserveChannelEvents(const TVyx4SimpleBuffer &AModel, const TArrayOfTQvRange &ARanges,
                                 const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> *AEvents,
                                 const TrecVyx5MakeBufferOptions &AOptions)
{
    TVyx4Melody *m = Melody().get();
    TMidiBuffer *b = m ? m->BuildBuffer() : nullptr;
    const TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel);
    if (!b || !memo || memo->Facts.KindOfSymbol.size() != memo->Facts.NoteOfSymbol.size())
        return;
    const std::vector<TVyx4SymbolType> &kinds = memo->Facts.KindOfSymbol;
    size_t notes = 0;
    size_t changes = 0;
    size_t clicks = 0;
    for (const TQvRange &range : ARanges) {
        const TQvRange B = AModel.GetBasicIndexRangeFromMeasureRange(range);
        if (!B.IsNonEmpty() || size_t(B.GetEndIndex()) >= kinds.size())
            continue;
        for (int32_t i = B.StartIndex; i <= B.GetEndIndex(); ++i)
            if (kinds[size_t(i)] == sbstNote)
                notes += 1 + size_t(std::max(memo->Facts.NoteOfSymbol[size_t(i)].RightLines, 0));
        if (AEvents) {
            const auto byPos = [](const TrecMeterAndKeyAndTempoChangeEventItem &AItem, int32_t APos) {
                return AItem.Pos < APos;
            };
            const auto from = std::lower_bound(AEvents->begin(), AEvents->end(), B.StartIndex, byPos);
            const auto to = std::lower_bound(from, AEvents->end(), B.GetEndIndex() + 1, byPos);
            changes += size_t(to - from);
        }
        if (AOptions.bWithMetronome)
            for (int32_t measure = range.StartIndex; measure <= range.GetEndIndex(); ++measure) {
                const float beat = AModel.Measure_GetFinalMeter(measure).GetDVPerBeat();
                const float length = AModel.Measure_GetDVSum(measure) - 0.1f;
                if (beat > 0.0f && length >= 0.0f)
                    clicks += size_t(length / beat) + 1;
            }
    }
    const auto reserve = [b](int32_t ACh, size_t ACount) {
        std::vector<TMidiEventType> &list = b->TrackEventList.ChannelEvent[size_t(ACh)];
        list.reserve(list.size() + ACount);
    };
    const int32_t lead = TVyx4Melody::GetMidiChannelFromPartIndex(0);
    for (int32_t ch = 0; ch < TrecVyx5Voice::PartCount; ++ch)
        if (ch != lead && ch != 9)
            reserve(ch, changes + 1);
    if (lead >= 0)
        reserve(lead, 2 * notes + changes + 16);
    if (AOptions.bWithMetronome)
        reserve(9, 2 * clicks + 16);
}

} // namespace

bool Melody_MakeBuffer_FromSongOfCaret(TVyx4SimpleBuffer &AModel)
{
    return Melody_MakeBuffer_FromSong(AModel, AModel.GetSongOfCaret(), PlayOptions());
}

bool Melody_MakeBuffer_FromSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                const TrecVyx5MakeBufferOptions &AOptions)
{
    TPlaybackBuildMemo memo(AModel);
    // Which notes are accompaniment depends on the options (branches count or not).
    Song_GetAccompRangeArrayForPlay(AModel, ASongIndex, AOptions.bWithAttachBranch);
    if (AModel.SectionInfo_SongIsMultiPart(ASongIndex))
        return Melody_MakeBuffer_ForMultiPartSong(AModel, ASongIndex, AOptions);
    return Melody_MakeBuffer_ForSinglePartSong(AModel, ASongIndex, AOptions);
}

bool _Melody_MakeBuffer_Begin(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                              TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AValue)
{
    TVyx4Melody *m = Melody().get();
    if (!m)
        return false;
    m->ClearBuffer();
    if (Song_IsEmpty(AModel, ASongIndex) || !_Melody_MakeBuffer_UpdateInitParams(AModel, ASongIndex, AValue))
        return false;
    m->InitMidiBuffer_FromMeterAndKeyAndTempo(AValue.MeterAndKeyAndTempoOfFirstNote);
    if (TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel))
        memo->ChangeTempo = AValue.MeterAndKeyAndTempoOfFirstNote.Tempo;
    return true;
}

bool Melody_MakeBuffer_ForSinglePartSong_GetRepeatInfo_New(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                                           TArrayOfTQvRange &ARepeatMeasureRangeArray)
{
    ARepeatMeasureRangeArray.clear();
    const TrecVyx5RepeatRangeArray order = Song_GetRepeatRangeArray(AModel, ASongIndex);
    for (const TQvRange &systemRange : order.RangeArray) {
        const TQvRange r = AModel.System_GetMeasureRangeFromSystemMeasureRange_ForFirstPart(systemRange);
        if (r.IsNonEmpty())
            ARepeatMeasureRangeArray.push_back(r);
    }
    return !ARepeatMeasureRangeArray.empty();
}

bool Melody_MakeBuffer_ForSinglePartSong(TVyx4SimpleBuffer &AModel, int32_t ASongIndex,
                                         const TrecVyx5MakeBufferOptions &AOptions)
{
    TrecVyx4Melody_PlayInfo_AboutSong_InitParams params;
    if (!_Melody_MakeBuffer_Begin(AModel, ASongIndex, params))
        return false;

    TArrayOfTQvRange ranges;
    if (AOptions.bWithRepeat) {
        if (!Melody_MakeBuffer_ForSinglePartSong_GetRepeatInfo_New(AModel, ASongIndex, ranges))
            return false;
    } else {
        ranges.push_back(params.MeasureRange);
    }

    const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> *events =
        ASongIndex >= 0 && size_t(ASongIndex) < AModel.EventArray_MeterAndKeyAndTempoChange.size()
            ? &AModel.EventArray_MeterAndKeyAndTempoChange[size_t(ASongIndex)]
            : nullptr;
    Single_ReserveChannelEvents(AModel, ranges, events, AOptions);

    float atTime = params.AtTimeOfFirstNote;
    // The first note always counts as a change of accompaniment state.
    bool accomp = !AModel.Basic_IsAccompForPlay(params.FirstNote);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const int32_t rit = i + 1 == ranges.size() ? params.Note_JianManStart : -1;
        Melody_MakeBuffer_ForSinglePartSong_MeasureRange(AModel, params, ranges[i], rit, accomp, AOptions, atTime);
    }
    return true;
}

bool Melody_MakeBuffer_ForSinglePartSong_MeasureRange(const TVyx4SimpleBuffer &AModel,
                                                      const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &AParams,
                                                      const TQvRange &AMeasureRange, int32_t ANoteOfJianManStart,
                                                      bool &bNoteIsAccomp, const TrecVyx5MakeBufferOptions &AOptions,
                                                      float &AtTime)
{
    TVyx4Melody *m = Melody().get();
    if (!m)
        return false;
    const TQvRange B = AModel.GetBasicIndexRangeFromMeasureRange(AMeasureRange);
    if (!B.IsNonEmpty() || !AModel.Basic_CheckIndex(B) || AParams.SongIndex < 0)
        return false;
    _Melody_MakeBuffer_WalkPart(AModel, AParams, 0, B, ANoteOfJianManStart, bNoteIsAccomp, AOptions, AtTime);
    return true;
}

void _Melody_MakeBuffer_WalkPart(const TVyx4SimpleBuffer &AModel,
                                 const TrecVyx4Melody_PlayInfo_AboutSong_InitParams &params, int32_t APartIndex,
                                 const TQvRange &B, int32_t ANoteOfJianManStart, bool &bNoteIsAccomp,
                                 const TrecVyx5MakeBufferOptions &AOptions, float &AtTime)
{
    TVyx4Melody *m = Melody().get();
    if (!m || !AModel.Basic_CheckIndex(B))
        return;
    const bool lead = APartIndex == 0;
    const int32_t song = params.SongIndex;
    const std::vector<TrecMeterAndKeyAndTempoChangeEventItem> *events =
        song >= 0 && size_t(song) < AModel.EventArray_MeterAndKeyAndTempoChange.size()
            ? &AModel.EventArray_MeterAndKeyAndTempoChange[size_t(song)]
            : nullptr;

    // A voice change written in the score turns the accompaniment voice off.
    const bool voiceSwitch = lead && AOptions.FAccompVoice < 128 && !params.bAttachBufferIncludeVoiceChange;
    bool prev = bNoteIsAccomp;
    bool acc = prev;
    m->FNoteVelocity = AOptions.VelocityForMelody;

    size_t eventCursor = 0;
    bool eventCursorSet = false;
    const int32_t firstSystemMeasure = AModel.System_GetSystemMeasureIndexFromMeasureIndex(params.MeasureOfFirstNote);
    // The kinds and the measures of the symbols walked come from the build's memo when there
    // is one: the walk goes forward, so the measure of each note is found from the last.
    const TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel);
    const std::vector<TVyx4SymbolType> *kinds = memo ? &memo->Facts.KindOfSymbol : nullptr;
    const auto isNote = [&](int32_t AIndex) {
        if (kinds && AIndex >= 0 && size_t(AIndex) < kinds->size())
            return (*kinds)[size_t(AIndex)] == sbstNote;
        return Playback_SymbolType(AModel, AIndex) == sbstNote;
    };
    const std::vector<TrecVyx4MeasureInfoItem> &measures = AModel.MeasureInfoArray;
    size_t measureCursor = 0; // the first measure starting after the last note asked
    bool measureCursorSet = false;
    const auto measureOf = [&](int32_t AIndex) {
        if (!memo || !AModel.Basic_CheckIndex(AIndex))
            return Playback_MeasureOf(AModel, AIndex);
        if (!measureCursorSet)
            measureCursor = size_t(std::upper_bound(measures.begin(), measures.end(), AIndex,
                                                    [](int32_t APos, const TrecVyx4MeasureInfoItem &AMeasure) {
                                                        return APos < AMeasure.BasicIndexRange.StartIndex;
                                                    }) -
                                   measures.begin());
        measureCursorSet = true;
        while (measureCursor < measures.size() && measures[measureCursor].BasicIndexRange.StartIndex <= AIndex)
            ++measureCursor;
        if (measureCursor == 0)
            return int32_t(-1);
        return measures[measureCursor - 1].BasicIndexRange.Include(AIndex) ? int32_t(measureCursor) - 1 : int32_t(-1);
    };
    int32_t a = B.StartIndex;
    while (a <= B.GetEndIndex()) {
        if (!isNote(a)) {
            ++a;
            continue;
        }
        // Meter, key, tempo, voice and velocity follow the leading part only: the buffer's
        // changes hold for every channel.
        if (lead) {
            acc = AModel.Basic_IsAccompForPlay(a);
            m->FNoteVelocity = acc ? AOptions.VelocityForAccomp : AOptions.VelocityForMelody;
        }

        // The change event at this note, if one stands exactly here: the items are in note
        // order and the walk goes forward, so the first item after the note only moves on.
        int32_t item = -1;
        if (lead && events) {
            if (!eventCursorSet)
                eventCursor =
                    size_t(std::upper_bound(events->begin(), events->end(), a,
                                            [](int32_t APos, const TrecMeterAndKeyAndTempoChangeEventItem &AItem) {
                                                return APos < AItem.Pos;
                                            }) -
                           events->begin());
            eventCursorSet = true;
            while (eventCursor < events->size() && (*events)[eventCursor].Pos <= a)
                ++eventCursor;
            if (eventCursor > 0 && (*events)[eventCursor - 1].Pos == a)
                item = int32_t(eventCursor) - 1;
        }
        // The item at the first note is the buffer's initial state on the first pass.
        if (events && item >= 0 && size_t(item) < events->size() && AtTime > params.AtTimeOfFirstNote) {
            TrecVyx5MeterAndKeyAndTempo value = (*events)[size_t(item)].Value;
            if (voiceSwitch && acc)
                value.Voice.SetToInvalid();
            // The tempo in force is sent again only when it changed: a key change written
            // after a ritardando began must not set the tempo back.
            if (TPlaybackBuildMemo *memo = TPlaybackBuildMemo::Of(AModel); memo && value.TempoIsValid()) {
                if (value.Tempo == memo->ChangeTempo)
                    value.Tempo = 0;
                else
                    memo->ChangeTempo = value.Tempo;
            }
            m->AddMeterAndKeyAndTempo(value, AtTime);
        }

        if (voiceSwitch && acc != prev) {
            if (acc) {
                TrecVyx5Voice voice;
                voice.SetToInvalid();
                voice.InitializeForVoiceChange_MainMelody(AOptions.FAccompVoice);
                m->AddVoice(voice, AtTime);
            } else if (events && !events->empty()) {
                // Back to the voice in force at this note: the latest voice change at or
                // before it, not only the song's first voice.
                TrecVyx5Voice voice = events->front().Value.Voice;
                for (auto it = events->rbegin(); it != events->rend(); ++it)
                    if (it->Pos <= a && it->Value.VoiceIsValid()) {
                        voice = it->Value.Voice;
                        break;
                    }
                m->AddVoice(voice, AtTime);
            }
            prev = acc;
        }

        if (lead && a == ANoteOfJianManStart) {
            const float total = AModel.GetTotalDuration(TQvRange::Create2(a, B.GetEndIndex()));
            const float t0 = float(Song_GetTempoFromBasicIndex(AModel, song, a));
            float T = t0;
            for (int32_t count = 0; t0 > 0.0f; ++count) {
                T *= SingleRitFactor;
                if (T / t0 < SingleRitFloor || float(count) * SingleRitStep >= total)
                    break;
                m->AddTempo(T, AtTime + float(count) * SingleRitStep);
            }
            if (TMidiBuffer *b = m->BuildBuffer())
                b->Update();
        }

        // Only the measures at the song's first system measure can be its pickup; asking
        // of every note would scan the song for each.
        const int32_t measure = measureOf(a);
        const bool pickup = params.AtTimeOfFirstNote > 0.0f &&
                            (measure == params.MeasureOfFirstNote ||
                             (firstSystemMeasure >= 0 &&
                              AModel.System_GetSystemMeasureIndexFromMeasureIndex(measure) == firstSystemMeasure)) &&
                            Measure_IsPickupMeasure(AModel, measure);
        float end = AtTime;
        int32_t tieEnd = a;
        if (!_Melody_MakeBuffer_ForNote_Tie(AModel, APartIndex, a, AOptions, end, tieEnd, B.GetEndIndex(), AtTime,
                                            pickup))
            break;
        AtTime = end;
        a = tieEnd + 1;
    }
    if (lead)
        bNoteIsAccomp = acc;
}
