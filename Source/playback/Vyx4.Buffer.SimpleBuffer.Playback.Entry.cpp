// The score model's play entry: the check before a play and the play switch, on the one
// melody player, which keeps the buffer, the player and the clock across the model's
// rebuilds; the model keeps only the index of the note being played.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "playback/MyUtils.Melody.h"
#include "playback/QvMetronome.h"

namespace {

// A velocity this low or lower may leave the play silent.
constexpr uint8_t EntryQuietVelocity = 30;

} // namespace

int32_t TVyx4SimpleBuffer::Melody_Check_BeforePlayMakeBuffer() const
{
    return Melody_Check_BeforePlayMakeBuffer_Song(GetSongOfCaret());
}

int32_t TVyx4SimpleBuffer::Melody_Check_BeforePlayMakeBuffer_Song(int32_t song) const
{
    if (GetNoteCount(SectionInfo_Get_BasicIndexRange(song)) == 0)
        return 1;
    const TrecVyx5MakeBufferOptions &o = PlayOptions();
    if (o.VelocityForMelody <= EntryQuietVelocity || o.VelocityForAccomp <= EntryQuietVelocity ||
        o.VelocityForMetronome <= EntryQuietVelocity)
        return 2;
    if (Song_GetPartCountRange(song).IsNonEmpty() && o.PartIndexOfSolo >= 0)
        return 3;
    return 0;
}

bool TVyx4SimpleBuffer::Melody_IsPlaying() const
{
    const TVyx4Melody *m = Melody().get();
    return m && m->MidiPlay && m->MidiPlay->PlayOn();
}

bool TVyx4SimpleBuffer::Melody_SetPlayOn(bool AValue, float ASpeedRatio)
{
    BasicBufferIndexOfPlayingNote = -1;
    PlayingNoteDashNumber = 0;
    TVyx4Melody *m = Melody().get();
    if (!m || AValue == Melody_IsPlaying())
        return false;
    if (AValue) {
        if (!m->MidiBuffer || m->MidiBuffer->FullEmpty())
            return false;
        // A new clock and a new player: every count starts at 0.
        m->ProcessBeforePlayOn();
        Metronome()->SetSpeedRatio(ASpeedRatio);
        m->MidiPlay->SetPlayOn(true);
    } else {
        m->MidiPlay->SetPlayOn(false);
        m->ProcessAfterPlayOff();
    }
    return true;
}

void TVyx4SimpleBuffer::Melody_MuteAll() const
{
    if (TVyx4Melody *m = Melody().get())
        m->MuteAllChannels();
}

void TVyx4SimpleBuffer::Melody_UpdateBuffer() const
{
    if (TVyx4Melody *m = Melody().get())
        m->UpdateBuffer();
}

bool TVyx4SimpleBuffer::MakeBufferAndPlay(const TrecVyx5MakeBufferOptions &AOptions, float ASpeedRatio,
                                          TVyx4PlayFailure *AWhy)
{
    TVyx4PlayFailure why = pfNone;
    TVyx4Melody *m = Melody().get();
    if (!m)
        why = pfNoPlayer;
    else if (!Melody_MakeBuffer_FromSong(GetSongOfCaret(), AOptions))
        why = pfNotBuilt;
    else {
        Melody_UpdateBuffer();
        if (!m->MidiBuffer || m->MidiBuffer->FullEmpty())
            why = pfNothingToPlay;
        else if (!Melody_SetPlayOn(true, ASpeedRatio))
            why = pfNotStarted;
    }
    if (AWhy)
        *AWhy = why;
    return why == pfNone;
}

bool TVyx4SimpleBuffer::PlayingNote_ScrollToLeftTop()
{
    const int32_t index = BasicBufferIndexOfPlayingNote;
    const TVyx4Symbol *note = Basic_IsNote(index) ? Basic_GetSymbol(index) : nullptr;
    if (!ScorePanel || !note)
        return false;
    const TrecVyx4SystemLineInfoItem *system = System_GetLineInfoPtr(SystemLineOfLine(GetLineIndexFromBasicIndex(index)));
    if (!system || system->LineIndexRange.IsInvalidOrEmpty() || !Line_CheckIndex(system->LineIndexRange))
        return false;
    const int32_t page = GetPageIndexFromBasicIndex(index);
    if (page < 0)
        return false;
    const float m = DigitCoefY_ToSize(1.5f);
    const float x = note->Pos().X - m;
    const TrecVyx4PagePos A = TrecVyx4PagePos::Create(
        page, TGPPointF(x, LineInfoArray[size_t(system->LineIndexRange.StartIndex)].GetBoundsTop() - m));
    const TrecVyx4PagePos B = TrecVyx4PagePos::Create(
        page, TGPPointF(x, LineInfoArray[size_t(system->LineIndexRange.GetEndIndex())].GetBoundsBottom() + m));
    // The top-left of the system first: the view shows a system from its top.
    if (ScorePanel->ScrollToLeftTop(A, false, true))
        return ScorePanel->ScrollToLeftTop(A, false, false);
    if (ScorePanel->ScrollToLeftTop(B, false, true))
        return ScorePanel->ScrollToLeftTop(B, false, false);
    return false;
}
