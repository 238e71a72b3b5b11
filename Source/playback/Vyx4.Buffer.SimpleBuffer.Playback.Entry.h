// The play entry on the melody player: the check before a play, the play switch, build and
// play, the scroll to the playing note; free functions over the score model.
#pragma once

#include "model/Vyx4.Buffer.SimpleBuffer.h"

// ---- the play entry on the melody player;
// without a melody player nothing happens and the answers are false.
// The song at the caret before a play: 0 fine, 1 no note, 2 a velocity of the play
// options at 30 or less, 3 a solo part set.
int32_t Melody_Check_BeforePlayMakeBuffer(const TVyx4SimpleBuffer &AModel);
// The same check of any song.
int32_t Melody_Check_BeforePlayMakeBuffer_Song(const TVyx4SimpleBuffer &AModel, int32_t ASongIndex);
// Switches playing on (a new clock and player over the melody player's buffer, at
// ASpeedRatio) or off; false when it already was so or the buffer is empty. The
// playing-note index goes back to -1 in every case.
bool Melody_SetPlayOn(TVyx4SimpleBuffer &AModel, bool AValue, float ASpeedRatio);
bool Melody_IsPlaying(const TVyx4SimpleBuffer &AModel);
void Melody_MuteAll(const TVyx4SimpleBuffer &AModel);
void Melody_UpdateBuffer(const TVyx4SimpleBuffer &AModel);
// Builds the song at the caret with AOptions and plays it at ASpeedRatio. When it
// does not play, AWhy (when given) says which step failed.
bool MakeBufferAndPlay(TVyx4SimpleBuffer &AModel, const TrecVyx5MakeBufferOptions &AOptions, float ASpeedRatio,
                       TVyx4PlayFailure *AWhy = nullptr);
// Scrolls the view so that the system line of the playing note shows; true when it scrolled.
bool PlayingNote_ScrollToLeftTop(TVyx4SimpleBuffer &AModel);
