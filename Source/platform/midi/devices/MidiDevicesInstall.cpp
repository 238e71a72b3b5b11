/*
 * Registers the MIDI output backends, and at the program's end cancels and awaits the sound font's
 * load.
 */
#include "platform/midi/devices/MidiDevicesInstall.h"

#include "platform/midi/MidiDevices.h"
#include "platform/midi/devices/AlsaSeqBackend.h"
#include "platform/midi/devices/FluidSynthBackend.h"

namespace plat::winmm {

void MidiDevices_Install()
{
    MidiBackends_Install({std::make_shared<TFluidSynthBackend>(), std::make_shared<TAlsaSeqBackend>()});
}

void MidiDevices_WaitForLoading()
{
    // FluidSynth_Synth would itself start a load.
    if (!FluidSynth_LoadStarted())
        return;
    FluidSynth_CancelLoading();
    (void)FluidSynth_Synth();
}

} // namespace plat::winmm
