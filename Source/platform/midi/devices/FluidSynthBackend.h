// The built-in synthesizer: FluidSynth with a General MIDI sound font, the MIDI mapper
// and device 0. One synthesizer serves the whole process: the library is opened and the
// sound font loaded once, on a worker thread started by StartLoading (the program starts it
// once its window has shown the pages, so that the load never competes with the first
// picture and is usually over before the first sound) or else by the first open (without
// the library, opening answers MMSYSERR_NODRIVER). The thread makes the synthesizer and
// hands it over when the load has ended (a future: nothing of it is touched before). The
// synthesizer outlives every open and close (the playback reopens the device often).
// Opening waits for the load, then starts an audio driver (pulseaudio, alsa, sdl2 in that
// order; KELVORA_AUDIO_DRIVER names another, and "none" plays into no driver, silent, for
// tests). The font is read in slices, so that a load the end of the program cancels stops
// within one slice.
#pragma once

#include "platform/midi/MidiBackend.h"

#include <QString>

#include <functional>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_audio_driver_t fluid_audio_driver_t;

namespace plat::winmm {

// Starts loading the sound font on a worker thread (once; later calls do nothing).
void FluidSynth_StartLoading();
// True once the load has been started.
bool FluidSynth_LoadStarted();
// Waits for the load and returns the synthesizer, or nullptr when no sound font was found.
fluid_synth_t *FluidSynth_Synth();
// True once the load has ended (whether or not it found a sound font); starts it.
bool FluidSynth_Loaded();
// Makes a load still running stop at its next slice of the font and leave no synthesizer
// (for the program's end: the font is no longer wanted); a load not started yet finds no
// font. Does not wait.
void FluidSynth_CancelLoading();
bool FluidSynth_LoadCancelled();
// Called on the loading thread before each slice of the font is read (tests hold the load
// there); set it before the load starts.
void FluidSynth_SetReadHook(std::function<void()> AHook);
// Renders AFrames frames of the synthesizer's two channels into ALeft and ARight with no
// audio driver, for tests; false without a synthesizer.
bool FluidSynth_WriteFloat(int AFrames, float *ALeft, float *ARight);
// The sound font in use: KELVORA_SOUNDFONT when set, else the system's General MIDI
// font (sounds/sf2 in the data folders); empty when there is none.
QString FluidSynth_SoundFontPath();

class TFluidSynthBackend : public IMidiBackend
{
public:
    TFluidSynthBackend() = default;
    ~TFluidSynthBackend() override;

    int32_t DeviceCount() const override { return 1; }
    // False until the sound font has loaded; StartLoading or the first open loads it.
    bool Ready() const override;
    // True while the sound font loads, once StartLoading or an open has started it.
    bool Loading() const override;
    void StartLoading() override;
    MMRESULT Caps(int32_t ADevice, TMidiOutCaps &ACaps) const override;
    // MIDIERR_NOSOUNDFONT without a sound font; MMSYSERR_NODRIVER when no audio driver starts.
    MMRESULT Open(int32_t ADevice) override;
    MMRESULT ShortMsg(uint32_t AMessage) override;
    // General MIDI on goes to the synthesizer; GS and XG resets reset it; the master
    // volume sets its gain; other system-exclusive messages are accepted and ignored.
    MMRESULT LongMsg(const QByteArray &ABytes) override;
    MMRESULT Reset() override;
    MMRESULT Close() override;

private:
    fluid_synth_t *FSynth = nullptr;
    fluid_audio_driver_t *FDriver = nullptr;
    bool FOpen = false;
};

} // namespace plat::winmm
