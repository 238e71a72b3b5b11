// The melody player: the one object through which the program makes sound. It owns the
// MIDI output, the event buffer a song is built into, the player of the current play and
// a 50 ms timer that ends preview notes. The score model fills the buffer through the
// Add* operations in quarter notes, per part; during a play the player's events become
// MIDI messages and play event messages (1147) posted to the main form. It also sounds
// single notes at once (the preview of a typed note).
//
// The program opens the output only after its window shows the score, once the devices
// have loaded (the built-in synthesizer's sound font loads on a worker thread from then
// on). A play asked for before that opens it at once and waits for the load; a single
// note (a typed note's preview) never waits: it is not sounded while the devices load.
//
// Without a MIDI output (the open failed) everything but the sending still works:
// buffers are built and played, the clock runs and the play events are posted, so the
// marker moves and the play ends.
#pragma once

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "playback/MidiFile.h"
#include "playback/MidiOut.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <initializer_list>
#include <span>
#include <vector>

class QObject;
class QTimer;

// The codes (wParam) of the play event message MyMsg_UpdatePlayStatus.
namespace MelodyPlayEvent {
// A note-on (or a rest) was reached. lParam: the basic index of the note (-1 none, -2
// not to be marked); the payload: its dash number (int32_t, 0 the note itself).
constexpr intptr_t NoteOn = 0;
constexpr intptr_t End = 5;       // lParam 0
constexpr intptr_t Transpose = 8; // lParam: the transposition in semitones (signed)
constexpr intptr_t Tact = 9;      // lParam: the meter's numerator
constexpr intptr_t Tempo = 10;    // lParam: quarter notes per minute, rounded
} // namespace MelodyPlayEvent

// The preview notes that must sound a minimum time.
struct TrecVyx4NotesItemOfNeedEnsureDuration
{
    bool bPlaying = false;
    bool bNeedSilent = false;
    uint32_t TimerCount = 0; // the timer count when the preview started
    std::vector<uint8_t> Notes;
    int32_t Channel = 0;
};

class TVyx4Melody
{
public:
    // The timer period that ends preview notes; a preview sounds at least until the
    // third tick after its start.
    static constexpr int32_t TimerInterval = 50;

    // When the MIDI output opens: at once, in the constructor (which waits while the
    // device loads), or later (OpenWhenReady, or the first sounding operation).
    enum TOpenMode : uint8_t { omOpenNow, omOpenLater };

    // Makes the buffer, its writer and the timer; with omOpenNow also opens the MIDI
    // output (which shows the advice when it fails).
    explicit TVyx4Melody(TOpenMode AOpenMode = omOpenNow);
    ~TVyx4Melody();
    TVyx4Melody(const TVyx4Melody &) = delete;
    TVyx4Melody &operator=(const TVyx4Melody &) = delete;

    std::unique_ptr<TMidiOut> MidiOut; // none while the device could not be opened
    std::unique_ptr<TMidiBuffer> MidiBuffer;
    std::unique_ptr<TMidiPlay> MidiPlay; // none until the first play
    std::unique_ptr<TMidiWrite> MidiWrite;
    // The velocity of the per-part add operations; the score model sets it before adding
    // the notes of the melody or of the accompaniment.
    int32_t FNoteVelocity = -1;

    const TMidiBufferInitStatus &MidiBufferInitStatus() const { return FMidiBufferInitStatus; }
    void SetMidiBufferInitStatus(const TMidiBufferInitStatus &AValue) { FMidiBufferInitStatus = AValue; }

    // --- device
    // Opens the output anew; false (and no output) when it cannot be opened, after the
    // advice was given.
    bool OpenMidiDevice();
    bool CloseMidiDevice();
    // A player made with omOpenLater: starts the loads of the devices that wait to be
    // started (the sound font, on its own thread) and opens the output as soon as the
    // devices have loaded (checked every OpenPollInterval ms), without ever waiting for
    // them. Does nothing when the output was opened already.
    void OpenWhenReady();
    // Opens the output now when it still waits to be opened: what needs the output (a
    // play, the result of the open) calls it, and waits for the devices to load with the
    // busy cursor.
    void OpenNowIfPending();
    bool OpenPending() const { return FOpenPending; }
    static constexpr int32_t OpenPollInterval = 20;
    // How the last open went: empty when it succeeded (or while the open is pending). Kept after a failed open freed the
    // output, for the check window.
    const QString &MessageForOpenMidi() const { return FMessageForOpenMidi; }
    // The advice given when the output cannot be opened, for the open message AMessage.
    static QString AdviceForOpenMessage(const QString &AMessage);
    // One line per device: its name and the text of the query's result.
    static QStringList GetAllMidioutDeviceList();
    // The text of a device query's result (empty for an unknown result).
    static QString MidiResultText(uint32_t AResult);

    // --- direct sounding (nothing without an output, and nothing while the devices still
    // load: the output opens when they have loaded, and no note waits for them)
    void NoteOn(int32_t AChannelNum, int32_t ANoteIndex, int32_t AVelocity);
    void NoteOff(int32_t AChannelNum, int32_t ANoteIndex);
    void ChangeProgram(int32_t AChannelNum, int32_t AVoice);
    void MuteChannel(int32_t AChannelNum);
    void MuteAllChannels();
    // Sounds the notes on the channel with the voice (0 outside 0..127) after muting it;
    // with bEnsureDuration they sound at least until the third timer tick. AKey is not used.
    bool tmpMidiNotesOn(const std::vector<uint8_t> &ANotes, int32_t AChannel, bool bEnsureDuration, int32_t AKey,
                        int32_t AVelocity, int32_t AVoice);
    void tmpMidiDrumOn(int32_t AVelocity);
    // Silences the preview at once, or with bEnsureDuration once it has sounded its
    // minimum time (the timer does it later when that has not passed yet).
    bool tmpMidiAllNotesOff(bool bEnsureDuration);
    // One tick of the 50 ms timer (the timer calls it; tests call it by hand).
    void TimerTick();
    uint32_t TimerCount() const { return FTimerCount; }
    const TrecVyx4NotesItemOfNeedEnsureDuration &PlayingNoteItemOfNeedEnsureDuration() const
    {
        return FPlayingNoteItemOfNeedEnsureDuration;
    }

    // --- building, times and durations in quarter notes
    // Where the building operations write: the caller's buffer while a TBuildInto lives,
    // else MidiBuffer.
    TMidiBuffer *BuildBuffer() const;
    void ClearBuffer();
    void UpdateBuffer();
    void InitBuffer(const TMidiBufferInitStatus &AStatus);
    void InitMidiBuffer_FromMeterAndKeyAndTempo(const TrecVyx5MeterAndKeyAndTempo &AValue);

    // Parts 0..8 play on channels 0..8, parts 9..14 on 10..15 (9 is the drums'); -1 else.
    static int32_t GetMidiChannelFromPartIndex(int32_t APartIndex);
    int32_t GetNoteVelocity_ForAddXXX_PartIndex() const;
    int32_t GetExtraTranspose() const;

    void AddNote(int32_t AChannelNum, int32_t ANoteIndex, int32_t APlayingNoteOfBasicBufferIndex, int32_t AVelocity,
                 float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    void AddNotes(int32_t AChannelNum, std::span<const uint8_t> ANotes, int32_t APlayingNoteOfBasicBufferIndex,
                  int32_t AVelocity, float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    void AddNote_PartIndex(int32_t APartIndex, int32_t ANoteIndex, int32_t APlayingNoteOfBasicBufferIndex,
                           float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    void AddNotes_PartIndex(int32_t APartIndex, std::span<const uint8_t> ANotes,
                            int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th, float AAtTime_4th,
                            int32_t ADashNumber = 0);
    // The same for notes written out in place.
    void AddNotes(int32_t AChannelNum, std::initializer_list<uint8_t> ANotes, int32_t APlayingNoteOfBasicBufferIndex,
                  int32_t AVelocity, float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0)
    {
        AddNotes(AChannelNum, std::span<const uint8_t>(ANotes.begin(), ANotes.size()), APlayingNoteOfBasicBufferIndex,
                 AVelocity, ADuration_4th, AAtTime_4th, ADashNumber);
    }
    void AddNotes_PartIndex(int32_t APartIndex, std::initializer_list<uint8_t> ANotes,
                            int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th, float AAtTime_4th,
                            int32_t ADashNumber = 0)
    {
        AddNotes_PartIndex(APartIndex, std::span<const uint8_t>(ANotes.begin(), ANotes.size()),
                           APlayingNoteOfBasicBufferIndex, ADuration_4th, AAtTime_4th, ADashNumber);
    }
    void AddNote_PartIndex_ForGrace(int32_t APartIndex, int32_t ANoteIndex, int32_t APlayingNoteOfBasicBufferIndex,
                                    float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    // A silent note (1 at velocity 1): never sent, but it reports its index when reached.
    void AddRest_PartIndex(int32_t APartIndex, int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th,
                           float AAtTime_4th, int32_t ADashNumber = 0);
    void AddDrum(int32_t APlayingNoteOfBasicBufferIndex, float ADuration_4th, float AAtTime_4th,
                 int32_t ADashNumber = 0);
    // A click of a quarter's quarter: 39 on the first beat, else 76 a little softer.
    void AddMetronome(bool bFirstBeat, float AAtTime_4th, const TrecVyx5MakeBufferOptions &AOptions = PlayOptions());
    void AddTact(const TTact &ANewTact, float AAtTime_4th);
    void AddTempo(float ANewTempo, float AAtTime_4th);
    void AddTranspose(int32_t ANewTranspose, float AAtTime_4th);
    void AddVoice(const TrecVyx5Voice &ANewVoice, float AAtTime_4th);
    // Applies to every note added after the call, whatever the time.
    void AddExtraTranspose(int32_t ANewExtraTranspose, float AAtTime_4th);
    void AddMeterAndKeyAndTempo(const TrecVyx5MeterAndKeyAndTempo &ANewValue, float AAtTime_4th);

    // --- play control
    bool ProcessBeforePlayOn();
    bool ProcessAfterPlayOff();
    void SetTempoAndTactAndKeyForForward(const TTempoAndTactAndKeyInfo &AInfo);
    // The player's event procedure.
    void DoEventForPlay(const void *ASender, TEventTypeForPlay AEventType, uint8_t AData1, uint8_t AData2,
                        uint8_t AData3, int32_t AReserved, int32_t ADashNumber);

    // Builds into the caller's buffer while it lives (a MIDI export while a song plays):
    // the building operations write there, and the extra transposition and the velocity
    // of the build are its own, so the play's buffer and state are left as they were.
    class TBuildInto
    {
    public:
        TBuildInto(TVyx4Melody &AMelody, TMidiBuffer &ABuffer);
        ~TBuildInto();
        TBuildInto(const TBuildInto &) = delete;
        TBuildInto &operator=(const TBuildInto &) = delete;

    private:
        TVyx4Melody &FMelody;
        TMidiBuffer *FOuterBuffer;
        int32_t FOuterExtraTranspose;
        int32_t FOuterNoteVelocity;
    };

private:
    void PostPlayEvent(intptr_t ACode, intptr_t ALParam, int32_t ADashNumber = 0);
    // Whether a direct sound can go out now: opens a pending output when the devices are
    // ready, else leaves it to OpenWhenReady (started here) and answers false.
    bool OutputForDirectSound();

    std::unique_ptr<QTimer> FTimer;
    std::unique_ptr<QTimer> FOpenTimer; // polls the devices while OpenWhenReady waits
    bool FOpenPending = false;
    uint32_t FTimerCount = 0;
    TrecVyx4NotesItemOfNeedEnsureDuration FPlayingNoteItemOfNeedEnsureDuration;
    TMidiBufferInitStatus FMidiBufferInitStatus;
    int32_t FExtraTranspose = 0;
    QString FMessageForOpenMidi;
    TMidiBuffer *FBuildTarget = nullptr; // a caller's buffer during a TBuildInto
};

// The one melody player of the process: made at start-up, freed at shut-down.
std::unique_ptr<TVyx4Melody> &Melody();

// Where the play event messages go: the application's main form (the main window sets
// itself at start-up); tests put a receiver of their own. Nothing is posted without one.
QObject *Melody_MessageTarget();
void Melody_SetMessageTarget(QObject *ATarget);

// How the advice of a failed open reaches the user. The program shows it in a message
// box; without a procedure (tools, tests) it is only recorded.
using TMelodyAdviceProc = std::function<void(const QString &AText)>;
void Melody_SetAdviceProc(TMelodyAdviceProc AProc);
// The advice given while no procedure was set, oldest first.
QStringList &Melody_RecordedAdvice();
