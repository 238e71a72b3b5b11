// The score model's play entry: the check before a play and the play switch, on the one
// melody player, which keeps the buffer, the player and the clock across the model's
// rebuilds; the model keeps only the index of the note being played.
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"

#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.SinglePart.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

namespace {

// A velocity this low or lower may leave the play silent.
constexpr uint8_t EntryQuietVelocity = 30;

} // namespace

int32_t Melody_Check_BeforePlayMakeBuffer(const TVyx4SimpleBuffer &AModel)
{
    return Melody_Check_BeforePlayMakeBuffer_Song(AModel, AModel.GetSongOfCaret());
}

// The tests run in a fixed order and the first that applies gives the answer, so a song without
// notes yields 1 even when a velocity is also low or a solo is set.
int32_t Melody_Check_BeforePlayMakeBuffer_Song(const TVyx4SimpleBuffer &AModel, int32_t song)
{
    if (AModel.GetNoteCount(AModel.SectionInfo_Get_BasicIndexRange(song)) == 0)
        return 1;
    const TrecVyx5MakeBufferOptions &o = PlayOptions();
    // One low value among the three is enough, and the limit itself counts as low: 90, 90 and 30
    // give 2, while 90, 90 and 31 pass on to the solo test.
    if (o.VelocityForMelody <= EntryQuietVelocity || o.VelocityForAccomp <= EntryQuietVelocity ||
        o.VelocityForMetronome <= EntryQuietVelocity)
        return 2;
    // A negative solo index means no solo; part 0 is a valid solo, hence the comparison with >= 0.
    if (Song_GetPartCountRange(AModel, song).IsNonEmpty() && o.PartIndexOfSolo >= 0)
        return 3;
    return 0;
}

bool Melody_IsPlaying(const TVyx4SimpleBuffer &)
{
    const TVyx4Melody *m = Melody().get();
    return m && m->MidiPlay && m->MidiPlay->PlayOn();
}

// Guards come first, then the switch itself. Switching on while a play is running does not restart
// it: the state already matches, so the answer is false.
bool Melody_SetPlayOn(TVyx4SimpleBuffer &AModel, bool AValue, float ASpeedRatio)
{
    // Both fields are cleared before any guard, so a refused switch also forgets the playing note
    // and its dash.
    AModel.BasicBufferIndexOfPlayingNote = -1;
    AModel.PlayingNoteDashNumber = 0;
    TVyx4Melody *m = Melody().get();
    if (!m || AValue == Melody_IsPlaying(AModel))
        return false;
    if (AValue) {
        if (!m->MidiBuffer || m->MidiBuffer->FullEmpty())
            return false;
        // A new clock and a new player: every count starts at 0.
        m->ProcessBeforePlayOn();
        // The ratio has to follow ProcessBeforePlayOn, which brings the new clock, and to precede
        // SetPlayOn, so that the play starts at the wanted speed.
        Metronome()->SetSpeedRatio(ASpeedRatio);
        m->MidiPlay->SetPlayOn(true);
    } else {
        // The player is stopped before the clean-up after the play, the reverse of the order used
        // for starting.
        m->MidiPlay->SetPlayOn(false);
        m->ProcessAfterPlayOff();
    }
    return true;
}

void Melody_MuteAll(const TVyx4SimpleBuffer &)
{
    if (TVyx4Melody *m = Melody().get())
        m->MuteAllChannels();
}

void Melody_UpdateBuffer(const TVyx4SimpleBuffer &)
{
    if (TVyx4Melody *m = Melody().get())
        m->UpdateBuffer();
}

// Each step runs only when the one before it succeeded, so the reason kept is that of the first
// failure. A play still on when the last step is reached makes Melody_SetPlayOn answer false,
// which is reported as pfNotStarted.
bool MakeBufferAndPlay(TVyx4SimpleBuffer &AModel, const TrecVyx5MakeBufferOptions &AOptions, float ASpeedRatio,
                       TVyx4PlayFailure *AWhy)
{
    TVyx4PlayFailure why = pfNone;
    TVyx4Melody *m = Melody().get();
    if (!m)
        why = pfNoPlayer;
    else if (!Melody_MakeBuffer_FromSong(AModel, AModel.GetSongOfCaret(), AOptions))
        why = pfNotBuilt;
    else {
        Melody_UpdateBuffer(AModel);
        // A build can succeed and still leave nothing in the buffer, so this is tested apart from
        // pfNotBuilt and before the switch, which would only answer false.
        if (!m->MidiBuffer || m->MidiBuffer->FullEmpty())
            why = pfNothingToPlay;
        else if (!Melody_SetPlayOn(AModel, true, ASpeedRatio))
            why = pfNotStarted;
    }
    if (AWhy)
        *AWhy = why;
    return why == pfNone;
}

bool PlayingNote_ScrollToLeftTop(TVyx4SimpleBuffer &AModel)
{
    const int32_t index = AModel.BasicBufferIndexOfPlayingNote;
    // The symbol is fetched only once the index is confirmed as a note; otherwise the null pointer
    // ends the method below.
    const TVyx4Symbol *note = AModel.Basic_IsNote(index) ? AModel.Basic_GetSymbol(index) : nullptr;
    if (!AModel.ScorePanel || !note)
        return false;
    const TrecVyx4SystemLineInfoItem *system =
        AModel.System_GetLineInfoPtr(AModel.GetSystemLineIndexFromLineIndex(AModel.GetLineIndexFromBasicIndex(index)));
    // Both ends of this range index LineInfoArray directly further down, so an empty or
    // out-of-bounds range must stop here.
    if (!system || system->LineIndexRange.IsInvalidOrEmpty() || !AModel.Line_CheckIndex(system->LineIndexRange))
        return false;
    const int32_t page = AModel.GetPageIndexFromBasicIndex(index);
    if (page < 0)
        return false;
    // One margin serves the left side, the space above the system's first line and the space below
    // its last.
    const float m = DigitCoefY_ToSize(1.5f);
    const float x = note->Pos().X - m;
    const TrecVyx4PagePos A = TrecVyx4PagePos::Create(
        page, TGPPointF(x, AModel.LineInfoArray[size_t(system->LineIndexRange.StartIndex)].GetBoundsTop() - m));
    const TrecVyx4PagePos B = TrecVyx4PagePos::Create(
        page, TGPPointF(x, AModel.LineInfoArray[size_t(system->LineIndexRange.GetEndIndex())].GetBoundsBottom() + m));
    // The top-left of the system first: the view shows a system from its top.
    if (AModel.ScorePanel->ScrollToLeftTop(A, false, true))
        return AModel.ScorePanel->ScrollToLeftTop(A, false, false);
    // The bottom corner gets its turn only when the call for A with true as last argument answered
    // false. As with A, that answer decides whether the call with false is made, and the latter's
    // result is returned.
    if (AModel.ScorePanel->ScrollToLeftTop(B, false, true))
        return AModel.ScorePanel->ScrollToLeftTop(B, false, false);
    return false;
}
