/*
 * Lists the writable ports of other sequencer clients once, at construction, and plays to one of
 * them at a time. Opening creates a port of our own and subscribes the chosen port to it; every
 * event then leaves from that port to its subscribers. Short messages are encoded from bytes into
 * a sequencer event, while system-exclusive data is attached to an event directly. FOpenDevice, -1
 * while closed, guards the sending calls.
 */
#include "platform/midi/devices/AlsaSeqBackend.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <alsa/asoundlib.h>

#include <cstdarg>

namespace plat::winmm {

namespace {

void AlsaSeqQuietErrors(const char *, int, const char *, int, const char *, ...) {}

} // namespace

TAlsaSeqBackend::TAlsaSeqBackend()
{
    // The library prints every failure to the terminal otherwise.
    snd_lib_error_set_handler(AlsaSeqQuietErrors);
    // Returning early leaves no ports, so Open refuses before it can use the null sequencer.
    if (!QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
        return;
    if (snd_seq_open(&FSeq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
        FSeq = nullptr;
        return;
    }
    snd_seq_set_client_name(FSeq, "Kelvora");
    const int own = snd_seq_client_id(FSeq);
    snd_seq_client_info_t *client = nullptr;
    snd_seq_port_info_t *port = nullptr;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // The query looks for the next client above the given number, so -1 starts at the first.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(FSeq, client) >= 0) {
        const int c = snd_seq_client_info_get_client(client);
        // Leaves out our own client and the sequencer's system client, which plays no notes.
        if (c == own || c == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(port, c);
        // Set back to -1 for each client, or the search would go on from the previous client's
        // last port.
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(FSeq, port) >= 0) {
            const unsigned caps = snd_seq_port_info_get_capability(port);
            // Both bits are needed: WRITE lets events in, and SUBS_WRITE allows the subscription
            // that Open makes.
            const unsigned need = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
            if ((caps & need) != need)
                continue;
            const QString name = QString::fromLocal8Bit(snd_seq_client_info_get_name(client)) +
                                 QStringLiteral(": ") + QString::fromLocal8Bit(snd_seq_port_info_get_name(port));
            FPorts.push_back({c, snd_seq_port_info_get_port(port), name});
        }
    }
    snd_midi_event_new(4096, &FEncoder);
}

TAlsaSeqBackend::~TAlsaSeqBackend()
{
    // Closing comes first because it still needs the sequencer to disconnect.
    if (FOpenDevice >= 0)
        Close();
    if (FEncoder)
        snd_midi_event_free(FEncoder);
    if (FSeq)
        snd_seq_close(FSeq);
}

MMRESULT TAlsaSeqBackend::Caps(int32_t ADevice, TMidiOutCaps &ACaps) const
{
    if (ADevice < 0 || ADevice >= DeviceCount())
        return MMSYSERR_BADDEVICEID;
    ACaps.Name = FPorts[size_t(ADevice)].Name;
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaSeqBackend::Open(int32_t ADevice)
{
    // The mapper is simply the first port. If there is none, the range check below fails and gives
    // NODRIVER.
    if (ADevice == MIDI_MAPPER)
        ADevice = 0;
    if (ADevice < 0 || ADevice >= DeviceCount())
        return DeviceCount() == 0 ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    if (FOpenDevice >= 0)
        return MMSYSERR_ALLOCATED;
    // Our port is the one others read from, so it needs the read capabilities although this
    // program only sends.
    FOwnPort = snd_seq_create_simple_port(FSeq, "Kelvora out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (FOwnPort < 0)
        return MMSYSERR_ERROR;
    const TPort &p = FPorts[size_t(ADevice)];
    // A refused subscription removes the new port again, so a failed open leaves nothing behind
    // and can be tried again.
    if (snd_seq_connect_to(FSeq, FOwnPort, p.Client, p.Port) < 0) {
        snd_seq_delete_simple_port(FSeq, FOwnPort);
        FOwnPort = -1;
        return MMSYSERR_ALLOCATED;
    }
    FOpenDevice = ADevice;
    snd_midi_event_reset_encode(FEncoder);
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaSeqBackend::SendBytes(const unsigned char *ABytes, long ALength)
{
    if (FOpenDevice < 0)
        return MMSYSERR_INVALHANDLE;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // Drops running status and any unfinished message, so each call must bring a complete message
    // with its status byte. An incomplete one produces no event and is answered with INVALPARAM.
    snd_midi_event_reset_encode(FEncoder);
    if (snd_midi_event_encode(FEncoder, ABytes, ALength, &ev) <= 0 || ev.type == SND_SEQ_EVENT_NONE)
        return MMSYSERR_INVALPARAM;
    snd_seq_ev_set_source(&ev, FOwnPort);
    // Addresses the event to the subscribers of our port, here the opened device. Direct delivery
    // bypasses the queues, so it goes out at once.
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    if (snd_seq_event_output_direct(FSeq, &ev) < 0)
        return MMSYSERR_ERROR;
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaSeqBackend::ShortMsg(uint32_t AMessage)
{
    // Unpacks from the low byte up: 0x7F3C90 becomes 90 3C 7F, a note-on on the first channel for
    // note 60 at velocity 127.
    const unsigned char bytes[3] = {uint8_t(AMessage), uint8_t(AMessage >> 8), uint8_t(AMessage >> 16)};
    const uint8_t kind = bytes[0] & 0xF0;
    // Program change (C0) and channel pressure (D0) have one data byte, so the third byte is not
    // sent.
    const long length = (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
    return SendBytes(bytes, length);
}

MMRESULT TAlsaSeqBackend::LongMsg(const QByteArray &ABytes)
{
    if (FOpenDevice < 0)
        return MMSYSERR_INVALHANDLE;
    if (ABytes.isEmpty())
        return MMSYSERR_INVALPARAM;
    snd_seq_event_t ev;
    snd_seq_ev_clear(&ev);
    // The event only points at the bytes, so ABytes must live until the output call below returns.
    // The cast is needed because the event holds a non-const pointer.
    snd_seq_ev_set_sysex(&ev, unsigned(ABytes.size()), const_cast<char *>(ABytes.constData()));
    snd_seq_ev_set_source(&ev, FOwnPort);
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    return snd_seq_event_output_direct(FSeq, &ev) < 0 ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

MMRESULT TAlsaSeqBackend::Reset()
{
    if (FOpenDevice < 0)
        return MMSYSERR_INVALHANDLE;
    for (uint32_t ch = 0; ch < 16; ++ch) {
        // Controller 123 turns all notes off and 121 resets the controllers, both with value 0. On
        // channel index 2 the first word is 0x7BB2, sent as B2 7B 00.
        ShortMsg(0xB0 + ch + (123u << 8));
        ShortMsg(0xB0 + ch + (121u << 8));
    }
    return MMSYSERR_NOERROR;
}

MMRESULT TAlsaSeqBackend::Close()
{
    if (FOpenDevice < 0)
        return MMSYSERR_INVALHANDLE;
    const TPort &p = FPorts[size_t(FOpenDevice)];
    // Undoes Open in reverse: the subscription goes first, then the port. Setting both fields to
    // -1 allows the next open.
    snd_seq_disconnect_to(FSeq, FOwnPort, p.Client, p.Port);
    snd_seq_delete_simple_port(FSeq, FOwnPort);
    FOwnPort = -1;
    FOpenDevice = -1;
    return MMSYSERR_NOERROR;
}

} // namespace plat::winmm
