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

namespace {

// The closing ritardando: 8 % slower every eighth note, never below 40 % of the tempo.
constexpr float SingleRitFactor = 0.92f;
constexpr float SingleRitFloor = 0.4f;
constexpr float SingleRitStep = 0.5f;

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

    const int32_t firstSystemMeasure = AModel.System_GetSystemMeasureIndexFromMeasureIndex(params.MeasureOfFirstNote);
    int32_t a = B.StartIndex;
    while (a <= B.GetEndIndex()) {
        if (Playback_SymbolType(AModel, a) != sbstNote) {
            ++a;
            continue;
        }
        // Meter, key, tempo, voice and velocity follow the leading part only: the buffer's
        // changes hold for every channel.
        if (lead) {
            acc = AModel.Basic_IsAccompForPlay(a);
            m->FNoteVelocity = acc ? AOptions.VelocityForAccomp : AOptions.VelocityForMelody;
        }

        const int32_t item = lead ? _Melody_FindEventItem(AModel, song, a, true) : -1;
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
        const int32_t measure = Playback_MeasureOf(AModel, a);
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
