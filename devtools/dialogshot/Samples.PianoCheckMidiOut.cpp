// The check of silent playback listing two devices, the default one opened.
#include "KvDialogShot.h"

#include "platform/midi/MidiDevices.h"
#include "platform/midi/RecordingBackend.h"
#include "playback/MyUtils.Melody.h"
#include "tools/playback/frmCheckMidiOutDevice.h"

// Makes the form while a recording backend with two device names and a new melody object take the
// place of the installed ones, then puts both back.
KV_DIALOGSHOT_SAMPLE(PianoCheckMidiOut, "TFormCheckMidioutDevice",
                     "the check of silent playback with two devices, the default one opened")
{
    const plat::winmm::TMidiBackendList before = plat::winmm::MidiBackends_Installed();
    auto device = std::make_shared<plat::winmm::TRecordingMidiBackend>();
    device->DeviceNames = {QStringLiteral("Kelvora Synth"), QStringLiteral("USB MIDI Interface")};
    plat::winmm::MidiBackends_Install({device});
    // The current melody is moved aside, not destroyed, so that the same object can return once
    // the form is built.
    std::unique_ptr<TVyx4Melody> kept = std::move(Melody());
    Melody() = std::make_unique<TVyx4Melody>();
    auto form = std::make_unique<TFormCheckMidioutDevice>();
    Melody() = std::move(kept);
    plat::winmm::MidiBackends_Install(before);
    return form;
}
