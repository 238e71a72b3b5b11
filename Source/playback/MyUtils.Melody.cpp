/*
 * Opens the MIDI output at once or after the devices have loaded, sounds preview notes, writes
 * songs into a buffer and turns a play's events into device messages, clock changes and posted
 * notices. Building calls map a part to a channel, choose the velocity, apply the extra
 * transposition and write to whichever buffer is current. ProcessBeforePlayOn must run before a
 * play, since it makes the player and the clock that DoEventForPlay relies on. Direct sounds go
 * through OutputForDirectSound, which may open a waiting output first. The player, the clock and
 * the timers call back into the melody object, so they are freed with it.
 */
#include "playback/MyUtils.Melody.h"

#include "platform/midi/MidiDevices.h"
#include "platform/shell/Messages.h"
#include "playback/QvMetronome.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The rest's silent note: never sent, never transposed.
constexpr int32_t MelodyRestNote = 1;
constexpr int32_t MelodyRestVelocity = 1;
// Channels count from 0 here. In General MIDI a note number on this channel picks a percussion
// instrument rather than a pitch, so notes on it must not be transposed.
constexpr int32_t MelodyDrumChannel = 9;
constexpr int32_t MelodyDrumNote = 65;
// Stands in when the low byte of FNoteVelocity is above 127, as it is for the initial -1.
constexpr int32_t MelodyDefaultVelocity = 100;
// In quarter notes: at tempo 120 a quarter lasts 500 ms, so a click lasts 125 ms.
constexpr float MelodyClickDuration_4th = 0.25f;
// A preview sounds until more than this many timer ticks passed since its start.
constexpr uint32_t MelodyPreviewMinTicks = 2;

QPointer<QObject> &MelodyMessageTargetRef()
{
    // A QPointer turns null when its object is destroyed, so PostPlayEvent finds no target instead
    // of a dangling one.
    static QPointer<QObject> target;
    return target;
}

TMelodyAdviceProc &MelodyAdviceProcRef()
{
    static TMelodyAdviceProc proc;
    return proc;
}

bool MelodyIsRest(int32_t ANoteIndex, int32_t AVelocity)
{
    // Both numbers must match, so a real note 1 at velocity 100 is still a note. AddNote asks this
    // before it transposes: with an extra transposition of 2, a rest would become note 3 and no
    // longer be recognised.
    return ANoteIndex == MelodyRestNote && AVelocity == MelodyRestVelocity;
}

uint8_t MelodyVelocityByte(int32_t AVelocity)
{
    // Clamped before the narrowing: 300 gives 127 and -5 gives 0, where a bare cast would give 44
    // and 251.
    return uint8_t(std::clamp(AVelocity, 0, 127));
}

// The busy cursor while an open waits for the devices to load (only in a GUI process).
class MelodyBusyCursor
{
public:
    explicit MelodyBusyCursor(bool bWait)
        : FShown(bWait && qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (FShown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~MelodyBusyCursor()
    {
        if (FShown)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    MelodyBusyCursor(const MelodyBusyCursor &) = delete;
    MelodyBusyCursor &operator=(const MelodyBusyCursor &) = delete;

private:
    bool FShown;
};

} // namespace

// ---------------------------------------------------------------------------------
// Process-wide

std::unique_ptr<TVyx4Melody> &Melody()
{
    // Empty until start-up code assigns it. The reference is to the pointer itself, so the same
    // call serves to set and to free the player.
    static std::unique_ptr<TVyx4Melody> melody;
    return melody;
}

QObject *Melody_MessageTarget()
{
    return MelodyMessageTargetRef().data();
}

void Melody_SetMessageTarget(QObject *ATarget)
{
    MelodyMessageTargetRef() = ATarget;
}

void Melody_SetAdviceProc(TMelodyAdviceProc AProc)
{
    // An empty function brings back the recording of advice, because OpenMidiDevice tests the
    // stored function before it calls it.
    MelodyAdviceProcRef() = std::move(AProc);
}

QStringList &Melody_RecordedAdvice()
{
    static QStringList list;
    return list;
}

// ---------------------------------------------------------------------------------
// Lifecycle and device

TVyx4Melody::TVyx4Melody(TOpenMode AOpenMode)
    : MidiBuffer(std::make_unique<TMidiBuffer>()), MidiWrite(std::make_unique<TMidiWrite>()),
      FTimer(std::make_unique<QTimer>())
{
    // The low byte of -1 is 255, which GetNoteVelocity_ForAddXXX_PartIndex replaces by the default
    // velocity, so notes added before a velocity is set are still audible.
    FNoteVelocity = -1;
    FMidiBufferInitStatus.SetToDefault();
    // The writer holds a plain pointer to the buffer, which is why the destructor frees the writer
    // first.
    MidiWrite->MidiBuffer = MidiBuffer.get();
    FTimer->setInterval(TimerInterval);
    // The lambda holds this without a context object. That works because the timer belongs to this
    // object and its connections end with it.
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { TimerTick(); });
    // Ticks arrive only while this thread runs an event loop; without one, a delayed silence never
    // comes.
    FTimer->start();
    if (AOpenMode == omOpenNow)
        OpenMidiDevice();
    else
        FOpenPending = true;
}

TVyx4Melody::~TVyx4Melody()
{
    // The poll goes first, so it cannot open an output again while the rest is being taken down.
    FOpenTimer.reset();
    CloseMidiDevice();
    MidiWrite.reset();
    MidiPlay.reset();
    MidiBuffer.reset();
    // The clock is process-wide but its callbacks hold this object, so it must not outlive it.
    // CloseMidiDevice has normally freed it already, and a second reset does nothing.
    Metronome().reset();
    FTimer.reset();
}

QString TVyx4Melody::AdviceForOpenMessage(const QString &AMessage)
{
    // The text following the message says that playback will be silent while notation still works,
    // which fits a player that runs on without an output.
    return QStringLiteral("%1\r\n将会造成播放无声，但不会影响制谱。\r\n此问题与本软件无关，属于操作系统层次的问题。\r\n"
                          "最好是重新安装完整版操作系统并更新音频驱动. \r\n还可以网络搜索“MIDI无声”.")
        .arg(AMessage);
}

bool TVyx4Melody::OpenMidiDevice()
{
    // Cleared first: the advice's message loop may run the poll or a sound meanwhile.
    FOpenPending = false;
    // Only stopped, not freed: this call may come from the timer's own timeout handler, and
    // freeing the timer there would destroy the lambda that is still running.
    if (FOpenTimer)
        FOpenTimer->stop();
    // Freed before the new output is made, since a plain assignment would construct the new one
    // while the old one still exists, and a device may refuse a second open.
    MidiOut.reset();
    {
        // The scope ends before the advice is given, so a message box does not appear under the
        // busy cursor.
        MelodyBusyCursor busy(!plat::winmm::MidiBackends_Ready());
        MidiOut = std::make_unique<TMidiOut>();
    }
    FMessageForOpenMidi = MidiOut->MessageForOpenMidi;
    if (FMessageForOpenMidi.isEmpty()) {
        MidiOut->SetSystemMode(msmWindows);
        return true;
    }
    const QString advice = AdviceForOpenMessage(FMessageForOpenMidi);
    if (const TMelodyAdviceProc &proc = MelodyAdviceProcRef())
        proc(advice);
    else
        Melody_RecordedAdvice().append(advice);
    // Every sounding operation is skipped from now on; the message stays for the check
    // window.
    MidiOut.reset();
    return false;
}

void TVyx4Melody::OpenWhenReady()
{
    // A second call while the poll runs returns here, so there is one timer at most.
    if (!FOpenPending || FOpenTimer)
        return;
    plat::winmm::MidiBackends_StartLoading();
    if (plat::winmm::MidiBackends_Ready()) {
        OpenMidiDevice();
        return;
    }
    // Devices that are neither ready nor loading get no poll. The open stays pending, and the next
    // direct sound or play performs it and accepts the wait.
    if (!plat::winmm::MidiBackends_ReadySoon())
        return;
    FOpenTimer = std::make_unique<QTimer>();
    FOpenTimer->setInterval(OpenPollInterval);
    QObject::connect(FOpenTimer.get(), &QTimer::timeout, [this] {
        // Each tick only asks; the timer goes on until OpenMidiDevice stops it.
        if (plat::winmm::MidiBackends_Ready())
            OpenNowIfPending();
    });
    FOpenTimer->start();
}

void TVyx4Melody::OpenNowIfPending()
{
    // The flag is cleared by a failed open as well, so a missing device is not tried again, with
    // its advice, at every note or play.
    if (FOpenPending)
        OpenMidiDevice();
}

bool TVyx4Melody::OutputForDirectSound()
{
    if (FOpenPending && !plat::winmm::MidiBackends_Ready()) {
        // This may open the output straight away if the devices became ready in between. That is
        // why the pending flag is tested again below instead of giving up here.
        OpenWhenReady();
        // Polling for the end of the load: the note is not heard. (A device that is not
        // ready and does not load by itself is opened below, with the wait.)
        if (FOpenPending && FOpenTimer)
            return false;
    }
    // Reached when nothing is pending, when the devices are ready, or when they do not load by
    // themselves. Only the last case can hold up the caller. After a failed open MidiOut is null
    // and the answer is false.
    OpenNowIfPending();
    return MidiOut != nullptr;
}

bool TVyx4Melody::CloseMidiDevice()
{
    // FOpenPending is left alone. Once an output has been opened it is false, so after a close
    // sounds are skipped until OpenMidiDevice is called again.
    MidiOut.reset();
    MidiPlay.reset();
    Metronome().reset();
    return true;
}

QString TVyx4Melody::MidiResultText(uint32_t AResult)
{
    // The position in the table is the result code, so the order is fixed and the null entry keeps
    // the later texts in place: 5 gives the invalid handle text, 12 the busy handle text.
    static const char *const texts[] = {
        "MMSYSERR_NOERROR",
        "MMSYSERR_ERROR: unspecified error",
        "MMSYSERR_BADDEVICEID: The specified device identifier is out of range",
        "MMSYSERR_NOTENABLED: driver failed enable",
        "MMSYSERR_ALLOCATED: device already allocated",
        "MMSYSERR_INVALHANDLE: device handle is invalid",
        "MMSYSERR_NODRIVER: no device driver present",
        "MMSYSERR_NOMEM: memory allocation error",
        "MMSYSERR_NOTSUPPORTED: function is not supported",
        "MMSYSERR_BADERRNUM: error value out of range",
        "MMSYSERR_INVALFLAG: invalid flag passed",
        nullptr, // 11 has no text of its own
        "MMSYSERR_HANDLEBUSY: handle being used simultaneously on another thread (eg callback)",
        "MMSYSERR_INVALIDALIAS: specified alias not found",
        "MMSYSERR_BADDB: bad registry database",
        "MMSYSERR_KEYNOTFOUND: registry key not found",
        "MMSYSERR_READERROR: registry read error",
        "MMSYSERR_WRITEERROR: registry write error",
        "MMSYSERR_DELETEERROR: registry delete error",
        "MMSYSERR_VALNOTFOUND: registry value not found",
        "MMSYSERR_NODRIVERCB: driver does not call DriverCallback",
        "MMSYSERR_MOREDATA: more data to be returned",
    };
    // The range test must come first, as it guards the table access. Code 11 and codes from 22 up
    // give an empty string.
    if (AResult >= std::size(texts) || !texts[AResult])
        return {};
    return QString::fromLatin1(texts[AResult]);
}

QStringList TVyx4Melody::GetAllMidioutDeviceList()
{
    QStringList list;
    const uint32_t count = plat::winmm::midiOutGetNumDevs();
    // The result then holds one line saying that no MIDI output device was found, so the length of
    // the list is not the number of devices.
    if (count == 0) {
        list << QStringLiteral("没有找到MIDI输出设备.");
        return list;
    }
    try {
        for (uint32_t i = 0; i < count; ++i) {
            // Fresh for each device, so a failed query cannot show the previous device's name.
            // Such a device is still listed, with its error text in the brackets.
            plat::winmm::TMidiOutCaps caps;
            const uint32_t result = plat::winmm::midiOutGetDevCaps(int32_t(i), caps);
            // The system's device name holds at most 31 characters.
            list << QStringLiteral("%1 (%2)").arg(caps.Name.left(31), MidiResultText(result));
        }
    } catch (...) {
        // A device that fails while listed ends the list; what was found stays.
    }
    return list;
}

// ---------------------------------------------------------------------------------
// Direct sounding

void TVyx4Melody::NoteOn(int32_t AChannelNum, int32_t ANoteIndex, int32_t AVelocity)
{
    // The output is asked for first, so even a call with bad numbers can start a pending open. The
    // ranges are tested on the full integers because the casts below would wrap: channel 256 would
    // become channel 0.
    if (!OutputForDirectSound() || AChannelNum < 0 || AChannelNum > 15 || ANoteIndex < 0 || ANoteIndex > 127)
        return;
    MidiOut->NoteOn(uint8_t(AChannelNum), uint8_t(ANoteIndex), MelodyVelocityByte(AVelocity));
}

void TVyx4Melody::NoteOff(int32_t AChannelNum, int32_t ANoteIndex)
{
    // Tests MidiOut directly instead of calling OutputForDirectSound: ending a note is no reason
    // to open a device, and nothing can be sounding before it is open.
    if (!MidiOut || AChannelNum < 0 || AChannelNum > 15)
        return;
    MidiOut->NoteOff(uint8_t(AChannelNum), ANoteIndex);
}

void TVyx4Melody::ChangeProgram(int32_t AChannelNum, int32_t AVoice)
{
    if (!OutputForDirectSound() || AChannelNum < 0 || AChannelNum > 15 || AVoice < 0 || AVoice > 127)
        return;
    MidiOut->ChangeProgramNum(uint8_t(AChannelNum), uint8_t(AVoice));
}

void TVyx4Melody::MuteChannel(int32_t AChannelNum)
{
    if (!MidiOut || AChannelNum < 0 || AChannelNum > 15)
        return;
    MidiOut->MuteChannel(uint8_t(AChannelNum));
}

void TVyx4Melody::MuteAllChannels()
{
    // Without an output each call returns at once, so this can be called in any state.
    for (int32_t ch = 0; ch < 16; ++ch)
        MuteChannel(ch);
}

bool TVyx4Melody::tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t AChannel, bool bEnsureDuration,
                                 int32_t, int32_t AVelocity, int32_t AVoice)
{
    // An empty list returns before the mute, so it does not cut off what the channel is playing.
    if (!OutputForDirectSound() || ANotes.empty() || AChannel < 0 || AChannel > 15)
        return false;
    ChangeProgram(AChannel, AVoice >= 0 && AVoice <= 127 ? AVoice : 0);
    // Ends an earlier preview on this channel, so that quickly typed notes do not pile up.
    MuteChannel(AChannel);
    // NoteOn drops a number above 127 by itself; the other notes still sound and the result is
    // still true.
    for (uint8_t note : ANotes)
        NoteOn(AChannel, note, AVelocity);
    if (bEnsureDuration) {
        FPlayingNoteItemOfNeedEnsureDuration.bPlaying = true;
        // A silence request left from the previous preview must not end this one.
        FPlayingNoteItemOfNeedEnsureDuration.bNeedSilent = false;
        FPlayingNoteItemOfNeedEnsureDuration.TimerCount = FTimerCount;
    }
    return true;
}

void TVyx4Melody::tmpMidiDrumOn(int32_t AVelocity)
{
    // The voice -1 lies outside the valid range, so program 0 is chosen.
    tmpMidiNotesOn({uint8_t(MelodyDrumNote)}, MelodyDrumChannel, false, 0, AVelocity, -1);
}

bool TVyx4Melody::tmpMidiAllNotesOff(bool bEnsureDuration)
{
    if (!bEnsureDuration) {
        MuteAllChannels();
        return true;
    }
    TrecVyx4NotesItemOfNeedEnsureDuration &p = FPlayingNoteItemOfNeedEnsureDuration;
    // With a start at count 10, a request at count 12 has a difference of 2 and is only noted; the
    // tick to 13 then silences. As the first tick may come right after the start, the sure minimum
    // is about 100 ms, not 150. The unsigned difference stays right when the counter wraps.
    if (p.bPlaying && FTimerCount - p.TimerCount > MelodyPreviewMinTicks) {
        MuteAllChannels();
        p.bPlaying = false;
        p.bNeedSilent = false;
    } else {
        // Also reached when no preview plays. The flag does nothing on its own, because TimerTick
        // wants bPlaying too, and the next timed preview clears it.
        p.bNeedSilent = true;
    }
    return true;
}

void TVyx4Melody::TimerTick()
{
    ++FTimerCount;
    TrecVyx4NotesItemOfNeedEnsureDuration &p = FPlayingNoteItemOfNeedEnsureDuration;
    // Both flags are needed: a preview nobody has asked to end goes on past its minimum time.
    if (p.bPlaying && p.bNeedSilent && FTimerCount - p.TimerCount > MelodyPreviewMinTicks) {
        MuteAllChannels();
        p.bPlaying = false;
        p.bNeedSilent = false;
    }
}

// ---------------------------------------------------------------------------------
// Building

TMidiBuffer *TVyx4Melody::BuildBuffer() const
{
    return FBuildTarget ? FBuildTarget : MidiBuffer.get();
}

void TVyx4Melody::ClearBuffer()
{
    if (TMidiBuffer *b = BuildBuffer())
        b->Clear();
}

void TVyx4Melody::UpdateBuffer()
{
    if (TMidiBuffer *b = BuildBuffer())
        b->Update();
}

void TVyx4Melody::InitBuffer(const TMidiBufferInitStatus &AStatus)
{
    if (TMidiBuffer *b = BuildBuffer())
        b->InitBuffer(AStatus);
}

void TVyx4Melody::InitMidiBuffer_FromMeterAndKeyAndTempo(const TrecVyx5MeterAndKeyAndTempo &AValue)
{
    TMidiBufferInitStatus status;
    status.Transpose = AValue.Key.ToKey12();
    status.Tact = AValue.Meter.ToTact();
    status.Tempo = float(AValue.Tempo);
    for (size_t ch = 0; ch < size_t(TrecVyx5Voice::PartCount); ++ch) {
        const int32_t program = AValue.Voice.Programs[ch];
        // A program outside 0..127 leaves the default voice of that channel. The status goes only
        // to the buffer; FMidiBufferInitStatus is not changed.
        if (program >= 0 && program <= 127)
            status.Voices[ch] = uint8_t(program);
    }
    InitBuffer(status);
}

int32_t TVyx4Melody::GetMidiChannelFromPartIndex(int32_t APartIndex)
{
    if (APartIndex >= 0 && APartIndex <= 8)
        return APartIndex;
    if (APartIndex >= 9 && APartIndex <= 14)
        return APartIndex + 1;
    return -1;
}

int32_t TVyx4Melody::GetNoteVelocity_ForAddXXX_PartIndex() const
{
    // Only the low byte counts: 80 gives 80, 336 (0x150) also gives 80, and -1 gives 255 and so
    // the default of 100.
    const int32_t low = FNoteVelocity & 0xFF;
    return low <= 127 ? low : MelodyDefaultVelocity;
}

int32_t TVyx4Melody::GetExtraTranspose() const
{
    // A value out of range counts as none and is not cut to the limit: 30 gives 0, not 24.
    return FExtraTranspose >= -24 && FExtraTranspose <= 24 ? FExtraTranspose : 0;
}

void TVyx4Melody::AddNote(int32_t AChannelNum, int32_t ANoteIndex, int32_t APlayingNoteOfBasicBufferIndex,
                          int32_t AVelocity, float ADuration_4th, float AAtTime_4th, int32_t ADashNumber)
{
    TMidiBuffer *b = BuildBuffer();
    if (!b)
        return;
    int32_t note = ANoteIndex;
    // With an extra transposition of 2, note 60 is stored as 62, while drum notes and rests keep
    // their numbers.
    if (AChannelNum != MelodyDrumChannel && !MelodyIsRest(ANoteIndex, AVelocity))
        note += GetExtraTranspose();
    b->AddNote(AChannelNum, note, APlayingNoteOfBasicBufferIndex, MelodyVelocityByte(AVelocity), ADuration_4th,
               AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddNotes(int32_t AChannelNum, std::span<const uint8_t> ANotes,
                           int32_t APlayingNoteOfBasicBufferIndex, int32_t AVelocity, float ADuration_4th,
                           float AAtTime_4th, int32_t ADashNumber)
{
    TMidiBuffer *b = BuildBuffer();
    // A negative time or duration drops the whole group, not single notes.
    if (!b || AAtTime_4th < 0.0f || ADuration_4th < 0.0f)
        return;
    // There is no test for a rest here: a 1 at velocity 1 passed in this list is shifted like any
    // other note. Rests belong in AddRest_PartIndex.
    const int32_t shift = AChannelNum == MelodyDrumChannel ? 0 : GetExtraTranspose();
    // One note at a time, as the buffer's own AddNotes adds them, without a list of the
    // shifted numbers made for every note played.
    const uint8_t velocity = MelodyVelocityByte(AVelocity);
    for (uint8_t n : ANotes)
        b->AddNote(AChannelNum, int32_t(n) + shift, APlayingNoteOfBasicBufferIndex, velocity, ADuration_4th,
                   AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddNote_PartIndex(int32_t APartIndex, int32_t ANoteIndex, int32_t APlayingNoteOfBasicBufferIndex,
                                    float ADuration_4th, float AAtTime_4th, int32_t ADashNumber)
{
    const int32_t ch = GetMidiChannelFromPartIndex(APartIndex);
    // A part without a channel is dropped silently; the other per-part operations do the same.
    if (ch < 0)
        return;
    AddNote(ch, ANoteIndex, APlayingNoteOfBasicBufferIndex, GetNoteVelocity_ForAddXXX_PartIndex(), ADuration_4th,
            AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddNotes_PartIndex(int32_t APartIndex, std::span<const uint8_t> ANotes,
                                     int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th, float AAtTime_4th,
                                     int32_t ADashNumber)
{
    const int32_t ch = GetMidiChannelFromPartIndex(APartIndex);
    if (ch < 0)
        return;
    AddNotes(ch, ANotes, APlayingNoteOfBasicBufferIndex, GetNoteVelocity_ForAddXXX_PartIndex(), ADuration_4th,
             AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddNote_PartIndex_ForGrace(int32_t APartIndex, int32_t ANoteIndex,
                                             int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th,
                                             float AAtTime_4th, int32_t ADashNumber)
{
    const int32_t ch = GetMidiChannelFromPartIndex(APartIndex);
    if (ch < 0)
        return;
    // Grace notes are a tenth softer: 100 gives 90, and 64 gives 57.6, rounded to 58.
    const int32_t velocity = int32_t(std::nearbyint(GetNoteVelocity_ForAddXXX_PartIndex() * 0.9));
    AddNote(ch, ANoteIndex, APlayingNoteOfBasicBufferIndex, velocity, ADuration_4th, AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddRest_PartIndex(int32_t APartIndex, int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th,
                                    float AAtTime_4th, int32_t ADashNumber)
{
    const int32_t ch = GetMidiChannelFromPartIndex(APartIndex);
    if (ch < 0)
        return;
    // The velocity is fixed instead of taken from FNoteVelocity, because note and velocity
    // together mark the rest; with another velocity it would be an audible note.
    AddNote(ch, MelodyRestNote, APlayingNoteOfBasicBufferIndex, MelodyRestVelocity, ADuration_4th, AAtTime_4th,
            ADashNumber);
}

void TVyx4Melody::AddDrum(int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th, float AAtTime_4th,
                          int32_t ADashNumber)
{
    AddNote(MelodyDrumChannel, MelodyDrumNote, APlayingNoteOfBasicBufferIndex, GetNoteVelocity_ForAddXXX_PartIndex(),
            ADuration_4th, AAtTime_4th, ADashNumber);
}

void TVyx4Melody::AddMetronome(bool bFirstBeat, float AAtTime_4th, const TrecVyx5MakeBufferOptions &AOptions)
{
    // Later beats are a fifth softer: an option of 100 gives 100 on the first beat and 80 on the
    // others.
    const int32_t velocity = bFirstBeat ? int32_t(AOptions.VelocityForMetronome)
                                        : int32_t(std::nearbyint(AOptions.VelocityForMetronome * 0.8));
    // The index -2 tells the receiver of the play events not to mark anything for a click. Being
    // on the drum channel, the click is not moved by the extra transposition.
    AddNote(MelodyDrumChannel, bFirstBeat ? 39 : 76, -2, velocity, MelodyClickDuration_4th, AAtTime_4th);
}

void TVyx4Melody::AddTact(const TTact &ANewTact, float AAtTime_4th)
{
    if (TMidiBuffer *b = BuildBuffer())
        b->AddTact(ANewTact, AAtTime_4th);
}

void TVyx4Melody::AddTempo(float ANewTempo, float AAtTime_4th)
{
    if (TMidiBuffer *b = BuildBuffer())
        b->AddTempo(ANewTempo, AAtTime_4th);
}

void TVyx4Melody::AddTranspose(int32_t ANewTranspose, float AAtTime_4th)
{
    if (TMidiBuffer *b = BuildBuffer())
        b->AddTranspose(ANewTranspose, AAtTime_4th);
}

void TVyx4Melody::AddVoice(const TrecVyx5Voice &ANewVoice, float AAtTime_4th)
{
    TMidiBuffer *b = BuildBuffer();
    if (!b)
        return;
    // One time for every channel's program (as TMidiBuffer::AddProgram takes them): a
    // score's voice is set again at each change of meter, key or tempo.
    std::optional<float> at;
    // The programs are indexed by MIDI channel, not by part, so GetMidiChannelFromPartIndex has no
    // place here. A value outside 0..127 leaves that channel's program as it is.
    for (int32_t ch = 0; ch < TrecVyx5Voice::PartCount; ++ch) {
        const int32_t program = ANewVoice.Programs[size_t(ch)];
        if (program < 0 || program >= 128)
            continue;
        // Converted at the first valid program, so a voice without one costs no conversion.
        if (!at)
            at = b->ConvertAtTime_4th_To_ms(AAtTime_4th);
        b->AddMidiEvent_ChangeProgram(ch, uint8_t(program), *at);
    }
}

void TVyx4Melody::AddExtraTranspose(int32_t ANewExtraTranspose, float)
{
    // Writes no event, unlike AddTranspose: the value is added to note numbers as they are stored,
    // so notes already in the buffer stay unshifted.
    FExtraTranspose = ANewExtraTranspose;
}

void TVyx4Melody::AddMeterAndKeyAndTempo(const TrecVyx5MeterAndKeyAndTempo &ANewValue, float AAtTime_4th)
{
    if (TMidiBuffer *b = BuildBuffer()) {
        // The meter, key and tempo go at one time, converted once: none of them moves the
        // time of the others (a tempo event times only what comes after it). The voice is
        // timed after the tempo, as it always was.
        std::optional<float> at;
        const auto atMs = [&]() {
            if (!at)
                at = b->ConvertAtTime_4th_To_ms(AAtTime_4th);
            return *at;
        };
        // Each part of the change is tested on its own, so a change of tempo alone adds no meter
        // or key event.
        if (ANewValue.MeterIsValid())
            b->AddMetaEvent_ChangeTact(ANewValue.Meter.ToTact(), atMs());
        if (ANewValue.KeyIsValid())
            b->AddMetaEvent_ChangeTranspose(ANewValue.Key.ToKey12(), atMs());
        if (ANewValue.TempoIsValid())
            b->AddMetaEvent_ChangeTempo(float(ANewValue.Tempo), atMs());
        if (ANewValue.VoiceIsValid())
            AddVoice(ANewValue.Voice, AAtTime_4th);
    }
    // Outside the buffer's block because this is state of the melody object, not an event in a
    // buffer.
    if (ANewValue.ExtraTransposeIsValid())
        AddExtraTranspose(ANewValue.ExtraTranspose, AAtTime_4th);
}

TVyx4Melody::TBuildInto::TBuildInto(TVyx4Melody &AMelody, TMidiBuffer &ABuffer)
    : FMelody(AMelody), FOuterBuffer(AMelody.FBuildTarget), FOuterExtraTranspose(AMelody.FExtraTranspose),
      FOuterNoteVelocity(AMelody.FNoteVelocity)
{
    // The old values were saved in the initialiser list before this overwrites them. The buffer is
    // only borrowed and must outlive this object.
    FMelody.FBuildTarget = &ABuffer;
    FMelody.FExtraTranspose = 0;
}

TVyx4Melody::TBuildInto::~TBuildInto()
{
    // Puts back what this object found, so nested scopes work if they end in reverse order: the
    // inner one returns to the outer one's buffer, the outer one to MidiBuffer.
    FMelody.FBuildTarget = FOuterBuffer;
    FMelody.FExtraTranspose = FOuterExtraTranspose;
    FMelody.FNoteVelocity = FOuterNoteVelocity;
}

// ---------------------------------------------------------------------------------
// Play control

bool TVyx4Melody::ProcessBeforePlayOn()
{
    // Opened before the player and its clock exist: the wait for the devices is no part
    // of the play.
    OpenNowIfPending();
    // The old player leaves the old clock before either goes.
    MidiPlay.reset();
    Metronome().reset();
    Metronome() = std::make_unique<TMetronome>();
    // The clicks take the same path as direct notes, so they are range-checked and simply skipped
    // when there is no output.
    Metronome()->Proc_MetronomeNoteOn = [this](int32_t ACh, int32_t ANote, int32_t AVel) { NoteOn(ACh, ANote, AVel); };
    Metronome()->Proc_MetronomeNoteOff = [this](int32_t ACh, int32_t ANote) { NoteOff(ACh, ANote); };
    MidiPlay = std::make_unique<TMidiPlay>();
    // The play reads the object's own buffer, never the current build target, so a build into
    // another buffer leaves it undisturbed.
    MidiPlay->MidiBuffer = MidiBuffer.get();
    MidiPlay->OnEventForPlay = [this](const void *ASender, TEventTypeForPlay AType, uint8_t AData1, uint8_t AData2,
                                      uint8_t AData3, int32_t AReserved, int32_t ADashNumber) {
        DoEventForPlay(ASender, AType, AData1, AData2, AData3, AReserved, ADashNumber);
    };
    MuteAllChannels();
    // Clears what an earlier build left behind. An AddExtraTranspose made before this call has no
    // effect on notes added after it.
    FExtraTranspose = 0;
    return true;
}

bool TVyx4Melody::ProcessAfterPlayOff()
{
    MuteAllChannels();
    return true;
}

void TVyx4Melody::SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo &AInfo)
{
    // Only the clock is brought up to date; nothing but the tempo and the meter is taken from the
    // info.
    if (TMetronome *m = Metronome().get()) {
        m->SetTempo(AInfo.Tempo);
        m->SetTact(AInfo.Tact);
    }
}

void TVyx4Melody::PostPlayEvent(intptr_t ACode, intptr_t ALParam, int32_t ADashNumber)
{
    QObject *target = Melody_MessageTarget();
    if (!target)
        return;
    // Stays empty for every code but NoteOn. The receiver has to read it as int32_t, the exact
    // type stored.
    std::any payload;
    if (ACode == MelodyPlayEvent::NoteOn)
        payload = ADashNumber;
    plat::shell::PostUserMessage(target, plat::shell::msg::MyMsg_UpdatePlayStatus, ACode, ALParam,
                                 std::move(payload));
}

void TVyx4Melody::DoEventForPlay(const void *ASender, TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2,
                                 uint8_t AData3, int32_t AReserved, int32_t ADashNumber)
{
    // Without an output the play still runs: only what goes to the device is skipped, so
    // the clock follows the tempo, the marker moves and the end comes.
    TMetronome *m = Metronome().get();
    // Events that come after CloseMidiDevice freed the clock are ignored.
    if (!MidiBuffer || !m)
        return;
    switch (AEventType) {
    case etpTranspose:
        // The byte carries a signed number: 254 becomes -2 through int8_t, where a direct
        // conversion would report 254 semitones.
        PostPlayEvent(MelodyPlayEvent::Transpose, intptr_t(int8_t(AData1)));
        break;
    case etpTempo: {
        const float tempo = TMidiBuffer::GetTempoFromTempoData({AData1, AData2, AData3});
        m->SetTempo(tempo);
        // Only the message is rounded: for 89.6 the clock keeps 89.6 and the receiver gets 90.
        PostPlayEvent(MelodyPlayEvent::Tempo, intptr_t(std::lround(tempo)));
        break;
    }
    case etpTact:
        m->SetTact(TTact::Create(AData1, AData2));
        PostPlayEvent(MelodyPlayEvent::Tact, AData1);
        break;
    case etpMidiMsg: {
        TMidiEventType e;
        e.Data = {AData1, AData2, AData3};
        // A rest is held back from the device but still goes on to the test below, so the marker
        // can stop at it.
        if (MidiOut && !e.IsRest())
            MidiOut->PutShortMsg(AData1, AData2, stpsmPlayer, AData3);
        // AReserved carries the note's basic index. This does not depend on MidiOut, so the marker
        // moves in a silent play too.
        if (e.IsNoteOn())
            PostPlayEvent(MelodyPlayEvent::NoteOn, AReserved, ADashNumber);
        break;
    }
    case etpEndPlay:
        // Stopped but not freed, because this call comes from the player's own callback. Stopping
        // comes before the mute so that no new note follows it, and End is posted last, when the
        // play is already off.
        if (MidiPlay)
            MidiPlay->SetPlayOn(false);
        MuteAllChannels();
        ProcessAfterPlayOff();
        PostPlayEvent(MelodyPlayEvent::End, 0);
        break;
    case etpSetUsefulChannelStatusForForward:
        // For the two forward events that carry data, ASender is no sender but a pointer to that
        // data, whose type depends on the event. Raising one with another type behind the pointer
        // would break the cast.
        if (MidiOut && ASender)
            MidiOut->SetUsefulChannelStatus_AllChannel(*static_cast<const TUsefulChannelStatus_AllChannel *>(ASender));
        break;
    case etpSetTempoAndTactAndKeyForForward:
        if (ASender)
            SetTempoAndTactAndKeyForForward(*static_cast<const TTempoAndTactAndKeyInfo *>(ASender));
        break;
    case etpMuteForForward:
        MuteAllChannels();
        break;
    default:
        break;
    }
}
