// The ALSA sequencer's ports as MIDI output devices: every port of another client that
// takes written events (hardware synthesizers, software synthesizers, MIDI interfaces).
// Without a sequencer (no /dev/snd/seq, as on build machines) it offers no device and
// reports no error.
#pragma once

#include "platform/midi/MidiBackend.h"

#include <vector>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_midi_event snd_midi_event_t;

namespace plat::winmm {

class TAlsaSeqBackend : public IMidiBackend
{
public:
    // Opens the sequencer and lists the ports once.
    TAlsaSeqBackend();
    ~TAlsaSeqBackend() override;

    int32_t DeviceCount() const override { return int32_t(FPorts.size()); }
    MMRESULT Caps(int32_t ADevice, TMidiOutCaps &ACaps) const override;
    MMRESULT Open(int32_t ADevice) override;
    MMRESULT ShortMsg(uint32_t AMessage) override;
    MMRESULT LongMsg(const QByteArray &ABytes) override;
    MMRESULT Reset() override;
    MMRESULT Close() override;

private:
    struct TPort
    {
        int Client = 0;
        int Port = 0;
        QString Name;
    };
    MMRESULT SendBytes(const unsigned char *ABytes, long ALength);

    snd_seq_t *FSeq = nullptr;
    snd_midi_event_t *FEncoder = nullptr;
    std::vector<TPort> FPorts;
    int FOwnPort = -1;
    int FOpenDevice = -1;
};

} // namespace plat::winmm
