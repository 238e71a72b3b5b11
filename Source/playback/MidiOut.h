// The MIDI output of the playback: one output device opened through the platform's MIDI
// functions, short and system-exclusive messages, the system modes (GM, GS, XG), master
// volume and fine tuning, and the channel operations. Every short message also passes
// the process-wide tracker, which remembers per channel what was sent; muting a channel
// uses it.
#pragma once

#include "core/MidiGloable.h"
#include "platform/midi/MidiDevices.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

enum TMidiSystemMode : uint8_t { msmWindows, msmGM, msmXG, msmGS };

enum TSenderTypeOfPutShortMsg : uint8_t {
    stpsmUser,
    stpsmPlayer,
    stpsmAutoAccomp,
    stpsmControl,
    stpsmMidiIn,
    stpsmMetronome
};

using TBeforePutShortMsgProc =
    std::function<void(uint8_t &AStatus, uint8_t &AData1, uint8_t &AData2, bool &AIgnore, TSenderTypeOfPutShortMsg)>;
using TAfterPutShortMsgProc = std::function<void(uint8_t, uint8_t, uint8_t, TSenderTypeOfPutShortMsg)>;

// The state of a channel that playback applies when it jumps.
struct TUsefulChannelStatus
{
    uint8_t MainVolume = 100;
    std::array<uint8_t, 3> Patch{0, 0, 0}; // bank MSB, bank LSB, program
    uint8_t Expression = 127;
    uint8_t Modulation = 0;
    int8_t Pan = 0; // -64 .. 63
    uint8_t Chorus = 0;
    uint8_t Reverb = 40;
    bool Sustain = false;
    int32_t PitchWheel = 0;
};
using TUsefulChannelStatus_AllChannel = std::array<TUsefulChannelStatus, 16>;

// What was sent to each channel, whether or not a device was open.
class TMidiOutStatus
{
public:
    std::array<int32_t, 16> PitchWheelStatus{};
    std::array<std::array<int32_t, 128>, 16> ControllerStatus{};
    std::array<int32_t, 16> ProgramStatus{};
    std::array<std::array<int32_t, 16>, 16> PlayingNotes{};
    // A note-on found all 16 slots of its channel taken: a note sounds that no slot
    // holds, so only "all notes off" can silence the channel.
    std::array<bool, 16> NotesOverflow{};

    TMidiOutStatus() { Reset(); }
    void Reset();
    void OnMidiMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2);
};

// The process-wide tracker.
TMidiOutStatus &MidiOutStatus();

class TMidiOut
{
public:
    // Counts the devices, reads their capabilities and opens the mapper in GM mode.
    TMidiOut();
    ~TMidiOut();
    TMidiOut(const TMidiOut &) = delete;
    TMidiOut &operator=(const TMidiOut &) = delete;

    TBeforePutShortMsgProc BeforePutShortMsg;
    TAfterPutShortMsgProc AfterPutShortMsg;
    bool PercussMode = false;

    int32_t LastResult = 0;
    bool MessageForOpenMidiShowed = false;
    QString MessageForOpenMidi;
    // The capabilities of every device counted at creation.
    std::vector<plat::winmm::TMidiOutCaps> Caps;

    plat::winmm::HMIDIOUT hMidiOut() const { return FhMidiOut; }
    bool IsOpen() const { return FhMidiOut != 0; }
    int32_t DeviceCount() const { return FDevsNum; }
    int32_t GetLastResult() const { return LastResult; }

    int32_t DevID() const { return FDevID; }
    void SetDevID(int32_t AValue);
    void Open(int32_t ADevice);
    void Close();

    // Returns the result of the send; a data byte above 127 is refused (MMSYSERR_INVALPARAM).
    plat::winmm::MMRESULT PutShortMsg(uint8_t AStatus, uint8_t AData1, TSenderTypeOfPutShortMsg ASender,
                                      uint8_t AData2 = 0);
    void NoteOn(uint8_t AChannelNum, uint8_t ANoteIndex, uint8_t AVelocity);
    void NoteOff(uint8_t AChannelNum, int32_t ANoteIndex);
    void ChangeProgramNum(uint8_t AChannelNum, uint8_t AProgramNum);
    void Controller(uint8_t AChannelNum, uint8_t AController, int32_t AValue);
    void SetChannelVolume(uint8_t AChannelNum, int32_t AValue);
    void SetChannelExpression(uint8_t AChannelNum, int32_t AValue);
    void ChannelAllSoundsOff(uint8_t AChannelNum);
    void ResetControllers(uint8_t AChannelNum);
    void ResetChannelVolume(uint8_t AChannelNum);
    void ResetControllers_AllChannel();
    void Reset();
    void SetChannelPatch(uint8_t AChannelNum, int32_t AValue);
    void SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel &AStatus);
    void MuteChannel(uint8_t AChannelNum);
    void PutRPN(uint8_t AChannelNum, int32_t AParamNum, int32_t AParamValue);

    plat::winmm::MMRESULT PutLongMsg(const QByteArray &AData);
    void PutSysexWithString(const QByteArray &ABytes);
    void PutXGSysexWithString(const QByteArray &ABody);
    void PutGSSysexWithString(const QByteArray &ABody);

    TMidiSystemMode SystemMode() const { return FSystemMode; }
    void SetSystemMode(TMidiSystemMode AValue);
    uint8_t MidiTotalVolume() const { return FMidiTotalVolume; }
    void SetMidiTotalVolume(uint8_t AValue);
    int8_t TotalFineTune() const { return FTotalFineTune; }
    void SetTotalFineTune(int32_t AValue);

    uint8_t XGReverbType() const { return FXGReverbType; }
    void SetXGReverbType(uint8_t AValue);
    uint8_t XGChorusType() const { return FXGChorusType; }
    void SetXGChorusType(uint8_t AValue);
    uint8_t XGVariType() const { return FXGVariType; }
    void SetXGVariType(uint8_t AValue);
    bool XGVariTypeSystemMode() const { return FXGVariTypeSystemMode; }
    void SetXGVariTypeSystemMode(bool AValue);
    uint8_t GSReverbType() const { return FGSReverbType; }
    void SetGSReverbType(uint8_t AValue);
    uint8_t GSChorusType() const { return FGSChorusType; }
    void SetGSChorusType(uint8_t AValue);
    uint8_t GSDelayType() const { return FGSDelayType; }
    void SetGSDelayType(uint8_t AValue);
    uint8_t ReverbType() const { return FReverbType; }
    void SetReverbType(uint8_t AValue);
    uint8_t ChorusType() const { return FChorusType; }
    void SetChorusType(uint8_t AValue);
    uint8_t VariType() const { return FVariType; }
    void SetVariType(uint8_t AValue);

    // The user-facing text of an open's result (empty for success).
    static QString OpenMessageOfResult(plat::winmm::MMRESULT AResult, bool bNoDevice);

private:
    plat::winmm::HMIDIOUT FhMidiOut = 0;
    int32_t FDevID = plat::winmm::MIDI_MAPPER;
    int32_t FDevsNum = 0;
    TMidiSystemMode FSystemMode = msmGM;
    uint8_t FMidiTotalVolume = 127;
    int8_t FTotalFineTune = 0;
    uint8_t FXGReverbType = 0, FXGChorusType = 0, FXGVariType = 0;
    bool FXGVariTypeSystemMode = false;
    uint8_t FGSDelayType = 0, FGSChorusType = 0, FGSReverbType = 0;
    uint8_t FVariType = 0, FChorusType = 0, FReverbType = 0;
};
