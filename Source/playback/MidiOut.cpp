/*
 * Sends notes, controllers and system-exclusive bytes to one output handle and keeps a shared
 * record of the short messages. The channel operations end in PutShortMsg, which checks the bytes,
 * lets a callback alter or drop them, sends them, updates the record and reports them. Long
 * messages go straight to the device and leave no trace in the record. With no handle, sends count
 * as successful and short messages are still recorded. Opening a device through SetDevID clears
 * the record, then applies the system mode, which in turn restores volumes and tuning.
 */
#include "playback/MidiOut.h"

#include "platform/time/TickCount.h"

#include <algorithm>
#include <cmath>

using namespace plat::winmm;

namespace {

// XG effect types: MSB, LSB of each entry.
struct TMidiOutXGType
{
    uint8_t Msb;
    uint8_t Lsb;
};

// The position in the table is the type number callers pass, so reordering entries changes what
// each number selects. SetXGReverbType sends nothing for a number past the end.
constexpr TMidiOutXGType MidiOutXGReverbTable[] = {
    {0x01, 0x00}, {0x01, 0x01}, {0x02, 0x00}, {0x02, 0x01}, {0x02, 0x02}, {0x03, 0x00},
    {0x03, 0x01}, {0x04, 0x00}, {0x10, 0x00}, {0x11, 0x00}, {0x13, 0x00}};

constexpr TMidiOutXGType MidiOutXGChorusTable[] = {
    {0x41, 0x00}, {0x41, 0x01}, {0x41, 0x02}, {0x41, 0x08}, {0x42, 0x00}, {0x42, 0x01},
    {0x42, 0x02}, {0x42, 0x08}, {0x43, 0x00}, {0x43, 0x01}, {0x43, 0x08}};

// The first eight entries equal those of the reverb table, and the chorus list starts at index 16.
// So 17 selects 0x41, 0x01, the same pair as chorus type 1.
constexpr TMidiOutXGType MidiOutXGVariTable[] = {
    {0x01, 0x00}, {0x01, 0x01}, {0x02, 0x00}, {0x02, 0x01}, {0x02, 0x02}, {0x03, 0x00},
    {0x03, 0x01}, {0x04, 0x00}, {0x05, 0x00}, {0x06, 0x00}, {0x07, 0x00}, {0x08, 0x00},
    {0x09, 0x00}, {0x09, 0x01}, {0x0A, 0x00}, {0x0B, 0x00},
    // the chorus list in the same order
    {0x41, 0x00}, {0x41, 0x01}, {0x41, 0x02}, {0x41, 0x08}, {0x42, 0x00}, {0x42, 0x01},
    {0x42, 0x02}, {0x42, 0x08}, {0x43, 0x00}, {0x43, 0x01}, {0x43, 0x08},
    {0x14, 0x00}, {0x14, 0x01}, {0x14, 0x02}, {0x44, 0x00}, {0x45, 0x00}, {0x46, 0x00},
    {0x47, 0x00}, {0x48, 0x00}, {0x48, 0x08}, {0x49, 0x00}, {0x4A, 0x00}, {0x4B, 0x00},
    {0x4E, 0x00}, {0x4C, 0x00}, {0x4D, 0x00}};

// GS types need no table: the number itself is the data byte, and these counts only bound what is
// sent.
constexpr uint8_t MidiOutGSReverbCount = 8;
constexpr uint8_t MidiOutGSChorusCount = 8;
constexpr uint8_t MidiOutGSDelayCount = 10;

QByteArray MidiOutBytes(std::initializer_list<uint8_t> ABytes)
{
    QByteArray b;
    for (uint8_t x : ABytes)
        b.append(char(x));
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------
// Tracker

TMidiOutStatus &MidiOutStatus()
{
    // Built on first use and shared by every TMidiOut, so opening or closing one output clears the
    // record for all of them. Access to it is not locked.
    static TMidiOutStatus s;
    return s;
}

// -1 means nothing known for controllers and programs, and a free slot for notes; 0 is the centred
// pitch wheel.
void TMidiOutStatus::Reset()
{
    PitchWheelStatus.fill(0);
    for (auto &c : ControllerStatus)
        c.fill(-1);
    ProgramStatus.fill(-1);
    for (auto &n : PlayingNotes)
        n.fill(-1);
    NotesOverflow.fill(false);
}

// Expects note-ons of velocity 0 to have been turned into note-offs already, as PutShortMsg does;
// here every 0x90 status takes a slot. Key and channel aftertouch and system messages are ignored.
void TMidiOutStatus::OnMidiMsg(uint8_t AStatus, uint8_t AData1, uint8_t AData2)
{
    const int ch = AStatus & 0x0F;
    auto &noteSlots = PlayingNotes[ch];
    switch (AStatus & 0xF0) {
    case 0x80:
        // Frees one slot only: a note struck twice holds two slots and needs two note-offs.
        if (auto it = std::find(noteSlots.begin(), noteSlots.end(), int32_t(AData1)); it != noteSlots.end())
            *it = -1;
        break;
    case 0x90:
        if (auto it = std::find(noteSlots.begin(), noteSlots.end(), -1); it != noteSlots.end())
            *it = AData1;
        else
            NotesOverflow[ch] = true;
        break;
    case 0xB0:
        switch (AData1) {
        case 10:
            // Pan is kept as an offset from the centre: 64 is stored as 0 and 0 as -64. Other
            // controllers keep their raw value.
            ControllerStatus[ch][10] = int32_t(AData2) - 64;
            break;
        case 120:
        case 123:
            noteSlots.fill(-1);
            NotesOverflow[ch] = false;
            break;
        case 121:
            ControllerStatus[ch].fill(-1);
            break;
        default:
            ControllerStatus[ch][AData1 & 0x7F] = AData2;
            break;
        }
        break;
    case 0xC0:
        ProgramStatus[ch] = AData1;
        break;
    case 0xE0:
        // Joins two 7-bit halves, low half first, and centres the result: bytes 0, 64 give 0; 0, 0
        // give -8192; 127, 127 give 8191.
        PitchWheelStatus[ch] = int32_t(AData2) * 128 + AData1 - 8192;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------
// Lifecycle and device

TMidiOut::TMidiOut()
{
    MidiOutStatus().Reset();
    FDevsNum = int32_t(midiOutGetNumDevs());
    // Filled once here; Open asks for the device count again but does not refresh this list.
    Caps.resize(size_t(FDevsNum));
    for (int32_t i = 0; i < FDevsNum; ++i)
        midiOutGetDevCaps(i, Caps[size_t(i)]);
    SetDevID(MIDI_MAPPER);
}

TMidiOut::~TMidiOut()
{
    Close();
}

// The order matters: Open leaves controller values in the record, which is emptied before
// SetSystemMode sends the mode and the defaults again, so the record ends up describing the new
// device only.
void TMidiOut::SetDevID(int32_t AValue)
{
    Open(AValue);
    MidiOutStatus().Reset();
    SetSystemMode(FSystemMode);
}

QString TMidiOut::OpenMessageOfResult(MMRESULT AResult, bool bNoDevice)
{
    // A missing device outranks the result code, because an open may succeed with nothing behind
    // it.
    if (bNoDevice)
        return QStringLiteral("没有MIDI输出设备！");
    switch (AResult) {
    case MMSYSERR_NOERROR:
        return {};
    case MMSYSERR_ALLOCATED:
        return QStringLiteral("MIDI设备被占用.");
    case MMSYSERR_NODRIVER:
        return QStringLiteral("没有MIDI驱动！");
    case MIDIERR_NOSOUNDFONT:
        return QStringLiteral("没有找到GM音色库(SoundFont)文件，内置合成器无法发音。请安装fluid-soundfont-gm。");
    default:
        return QStringLiteral("MIDI错误(Code=%1).").arg(AResult);
    }
}

void TMidiOut::Open(int32_t ADevice)
{
    Close();
    FDevID = ADevice;
    const MMRESULT result = midiOutOpen(FhMidiOut, ADevice);
    LastResult = int32_t(result);
    if (result != MMSYSERR_NOERROR)
        FhMidiOut = 0;
    // Runs even after a failed open: nothing is sent then, but the callbacks and the record still
    // see the messages.
    ResetControllers_AllChannel();
    const bool noDevice = midiOutGetNumDevs() == 0;
    if (noDevice && FhMidiOut != 0) {
        // A backend that opens with no device behind it would take the messages nowhere.
        midiOutClose(FhMidiOut);
        FhMidiOut = 0;
    }
    MessageForOpenMidi = OpenMessageOfResult(result, noDevice);
    // The text is new after each open, so it counts as not yet shown.
    MessageForOpenMidiShowed = false;
}

void TMidiOut::Close()
{
    // Calling it again does nothing, and the shared record is left alone when this object holds no
    // handle.
    if (FhMidiOut == 0)
        return;
    // Silences the device before the handle goes; LastResult ends up with the result of the close.
    LastResult = int32_t(midiOutReset(FhMidiOut));
    LastResult = int32_t(midiOutClose(FhMidiOut));
    FhMidiOut = 0;
    MidiOutStatus().Reset();
}

// ---------------------------------------------------------------------------------
// Short messages

MMRESULT TMidiOut::PutShortMsg(uint8_t AStatus, uint8_t AData1, TSenderTypeOfPutShortMsg ASender, uint8_t AData2)
{
    // A data byte with the top bit set would read as a status byte on the wire.
    if (AData1 > 127 || AData2 > 127) {
        LastResult = int32_t(MMSYSERR_INVALPARAM);
        return MMSYSERR_INVALPARAM;
    }
    // Metronome messages skip the callbacks and the record, so their notes take no slots and
    // MuteChannel does not stop them.
    if (ASender == stpsmMetronome) {
        if (FhMidiOut == 0)
            return MMSYSERR_NOERROR;
        // Status in the low byte, then the two data bytes: 0x90, 60, 100 becomes 0x643C90.
        return midiOutShortMsg(FhMidiOut, AStatus + AData1 * 256u + AData2 * 65536u);
    }
    // A note-on of velocity 0 means note-off in MIDI. Rewriting it, for example 0x93 to 0x83 with
    // velocity 64, lets the callbacks and the record handle a single form.
    if (AStatus >= 0x90 && AStatus <= 0x9F && AData2 == 0) {
        AStatus = uint8_t(AStatus - 0x10);
        AData2 = 64;
    }
    if (BeforePutShortMsg) {
        bool ignore = false;
        BeforePutShortMsg(AStatus, AData1, AData2, ignore, ASender);
        if (ignore)
            return MMSYSERR_NOERROR;
        // The callback receives the bytes by reference and may have changed them, so the range is
        // checked again.
        if (AData1 > 127 || AData2 > 127) {
            LastResult = int32_t(MMSYSERR_INVALPARAM);
            return MMSYSERR_INVALPARAM;
        }
    }
    MMRESULT r = MMSYSERR_NOERROR;
    if (FhMidiOut != 0)
        r = midiOutShortMsg(FhMidiOut, AStatus + AData1 * 256u + AData2 * 65536u);
    // Records the bytes as the callback left them, even if the device is closed or refused the
    // send. A message the callback ignored never gets here.
    MidiOutStatus().OnMidiMsg(AStatus, AData1, AData2);
    if (AfterPutShortMsg)
        AfterPutShortMsg(AStatus, AData1, AData2, ASender);
    return r;
}

void TMidiOut::NoteOn(uint8_t AChannelNum, uint8_t ANoteIndex, uint8_t AVelocity)
{
    if (AChannelNum > 15 || ANoteIndex > 127)
        return;
    // Velocity is clamped rather than refused; 0 turns into a note-off inside PutShortMsg.
    LastResult = int32_t(PutShortMsg(uint8_t(0x90 + AChannelNum), ANoteIndex, stpsmUser, std::min<uint8_t>(AVelocity, 127)));
}

void TMidiOut::NoteOff(uint8_t AChannelNum, int32_t ANoteIndex)
{
    if (AChannelNum > 15 || ANoteIndex < 0 || ANoteIndex > 127)
        return;
    LastResult = int32_t(PutShortMsg(uint8_t(0x80 + AChannelNum), uint8_t(ANoteIndex), stpsmUser, 64));
}

void TMidiOut::ChangeProgramNum(uint8_t AChannelNum, uint8_t AProgramNum)
{
    PutShortMsg(uint8_t(0xC0 + (AChannelNum & 0x0F)), AProgramNum, stpsmUser, 0);
}

void TMidiOut::Controller(uint8_t AChannelNum, uint8_t AController, int32_t AValue)
{
    // Only the low byte is kept: 128 to 255 are then refused by PutShortMsg, while 256 wraps to 0.
    PutShortMsg(uint8_t(0xB0 + (AChannelNum & 0x0F)), AController, stpsmUser, uint8_t(AValue & 0xFF));
}

void TMidiOut::SetChannelVolume(uint8_t AChannelNum, int32_t AValue)
{
    Controller(AChannelNum, 7, AValue);
}

void TMidiOut::SetChannelExpression(uint8_t AChannelNum, int32_t AValue)
{
    Controller(AChannelNum, 11, AValue);
}

void TMidiOut::ChannelAllSoundsOff(uint8_t AChannelNum)
{
    Controller(AChannelNum, 120, 0);
}

void TMidiOut::ResetControllers(uint8_t AChannelNum)
{
    Controller(AChannelNum, 121, 0);
    // The volume is sent after controller 121, so the channel ends at this program's own default.
    ResetChannelVolume(AChannelNum);
}

void TMidiOut::ResetChannelVolume(uint8_t AChannelNum)
{
    // Defaults by zero-based channel: 110 for 0 and 1, 90 for 2, 80 for 3 to 6 and for 9, 100 for
    // the rest.
    int32_t v = 100;
    if (AChannelNum <= 1)
        v = 110;
    else if (AChannelNum == 2)
        v = 90;
    else if (AChannelNum <= 6 || AChannelNum == 9)
        v = 80;
    SetChannelVolume(AChannelNum, v);
}

void TMidiOut::ResetControllers_AllChannel()
{
    for (uint8_t ch = 0; ch < 16; ++ch)
        ResetControllers(ch);
}

void TMidiOut::Reset()
{
    // Unlike ResetControllers_AllChannel, does nothing without a device, so the record stays as it
    // was.
    if (FhMidiOut == 0)
        return;
    for (uint8_t ch = 0; ch < 16; ++ch) {
        ResetControllers(ch);
        ChannelAllSoundsOff(ch);
    }
}

// The low byte of AValue goes to controller 0, the next to controller 32, the third is the
// program: 0x180008 gives 8, 0 and program 24. The bank goes first because a device applies it at
// the next program change.
void TMidiOut::SetChannelPatch(uint8_t AChannelNum, int32_t AValue)
{
    Controller(AChannelNum, 0, AValue & 0xFF);
    Controller(AChannelNum, 32, (AValue >> 8) & 0xFF);
    ChangeProgramNum(AChannelNum, uint8_t((AValue >> 16) & 0xFF));
}

void TMidiOut::SetUsefulChannelStatus_AllChannel(const TUsefulChannelStatus_AllChannel &AStatus)
{
    for (uint8_t ch = 0; ch < 16; ++ch) {
        const TUsefulChannelStatus &s = AStatus[ch];
        SetChannelVolume(ch, s.MainVolume);
        // Packs the bytes in the order SetChannelPatch unpacks them, Patch[0] lowest.
        SetChannelPatch(ch, s.Patch[2] * 65536 + s.Patch[1] * 256 + s.Patch[0]);
        SetChannelExpression(ch, s.Expression);
    }
}

void TMidiOut::MuteChannel(uint8_t AChannelNum)
{
    if (AChannelNum > 15)
        return;
    TMidiOutStatus &status = MidiOutStatus();
    // Each NoteOff frees the first slot holding that note while the loop runs. A note held in
    // slots 0 and 3 is therefore sent off twice, once for each slot.
    for (size_t i = 0; i < 16; ++i)
        if (const int32_t note = status.PlayingNotes[AChannelNum][i]; note >= 0)
            NoteOff(AChannelNum, note);
    // Notes sent while every slot was taken are not known by number.
    if (status.NotesOverflow[AChannelNum])
        Controller(AChannelNum, 123, 0);
}

// Number and value are split into 7-bit halves, high half first. The number must be selected
// before the data; the closing 127, 127 deselects it, so later data-entry messages do not alter
// the parameter.
void TMidiOut::PutRPN(uint8_t AChannelNum, int32_t AParamNum, int32_t AParamValue)
{
    Controller(AChannelNum, 101, AParamNum / 128);
    Controller(AChannelNum, 100, AParamNum % 128);
    Controller(AChannelNum, 6, AParamValue / 128);
    Controller(AChannelNum, 38, AParamValue % 128);
    Controller(AChannelNum, 101, 127);
    Controller(AChannelNum, 100, 127);
}

// ---------------------------------------------------------------------------------
// Long messages and system settings

MMRESULT TMidiOut::PutLongMsg(const QByteArray &AData)
{
    // Without a device this reports success and leaves LastResult unchanged.
    if (FhMidiOut == 0)
        return MMSYSERR_NOERROR;
    const MMRESULT r = midiOutLongMsg(FhMidiOut, AData);
    LastResult = int32_t(r);
    return r;
}

void TMidiOut::PutSysexWithString(const QByteArray &ABytes)
{
    PutLongMsg(ABytes);
}

void TMidiOut::PutXGSysexWithString(const QByteArray &ABody)
{
    // Adds the header and the end byte; the body is the address followed by the data, with no
    // checksum.
    PutLongMsg(MidiOutBytes({0xF0, 0x43, 0x10, 0x4C}) + ABody + MidiOutBytes({0xF7}));
}

void TMidiOut::PutGSSysexWithString(const QByteArray &ABody)
{
    // The Roland checksum covers the address and data after the command byte.
    int sum = 0;
    // Starts at 1 to leave out the command byte.
    for (qsizetype i = 1; i < ABody.size(); ++i)
        sum += uint8_t(ABody[i]);
    // The outer remainder turns 128 into 0. For 0x40, 0x01, 0x30, 4 the sum is 117 and the
    // checksum 11.
    const uint8_t checksum = uint8_t((128 - sum % 128) % 128);
    PutLongMsg(MidiOutBytes({0xF0, 0x41, 0x10, 0x42}) + ABody + MidiOutBytes({checksum, 0xF7}));
}

void TMidiOut::SetSystemMode(TMidiSystemMode AValue)
{
    // Stored first because the XG setters called below send only when this already says XG.
    FSystemMode = AValue;
    switch (AValue) {
    case msmWindows:
        Reset();
        break;
    case msmGM:
        PutSysexWithString(MidiOutBytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
        break;
    case msmXG:
        PutSysexWithString(MidiOutBytes({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}));
        SetXGVariTypeSystemMode(true);
        SetXGVariType(0);
        break;
    case msmGS:
        // The 0x41 before the end byte is the checksum PutGSSysexWithString would compute: 0x40 +
        // 0x7F is 191, which leaves 63, and 128 - 63 is 65.
        PutSysexWithString(MidiOutBytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
        break;
    }
    // A device needs a moment to settle after a mode change; no device, no wait.
    if (FhMidiOut != 0)
        plat::Sleep(50);
    // Sent after the mode message, which would otherwise undo them: channel volumes, then the
    // stored master volume and tuning. Reverb and chorus choices are not sent again, so callers
    // set those after a mode change.
    ResetControllers_AllChannel();
    SetMidiTotalVolume(FMidiTotalVolume);
    SetTotalFineTune(FTotalFineTune);
}

void TMidiOut::SetMidiTotalVolume(uint8_t AValue)
{
    // Universal master volume message; the low half of the 14-bit value stays 0 and the volume is
    // the high half.
    PutLongMsg(MidiOutBytes({0xF0, 0x7F, 0x7F, 0x04, 0x01, 0x00, uint8_t(std::min<uint8_t>(AValue, 127)), 0xF7}));
    FMidiTotalVolume = AValue;
}

void TMidiOut::SetTotalFineTune(int32_t AValue)
{
    const int32_t v = std::clamp(AValue, -100, 100);
    // Maps -100 to 100 cents onto 14 bits centred on 8192: 50 gives 12288, and 100 gives 16384,
    // which is clamped to 16383.
    const int32_t value = std::clamp(int32_t(std::lround(v * 8192.0 / 100.0)) + 8192, 0, 16383);
    for (uint8_t ch = 0; ch < 16; ++ch)
        if (ch != 9)
            PutRPN(ch, 1, value);
    FTotalFineTune = int8_t(v);
}

void TMidiOut::SetXGReverbType(uint8_t AValue)
{
    // As in the other type setters, the choice is stored even when the mode or range check stops
    // the send.
    FXGReverbType = AValue;
    if (FSystemMode == msmXG && AValue < std::size(MidiOutXGReverbTable))
        PutXGSysexWithString(MidiOutBytes({0x02, 0x01, 0x00, MidiOutXGReverbTable[AValue].Msb, MidiOutXGReverbTable[AValue].Lsb}));
}

void TMidiOut::SetXGChorusType(uint8_t AValue)
{
    FXGChorusType = AValue;
    if (FSystemMode == msmXG && AValue < std::size(MidiOutXGChorusTable))
        PutXGSysexWithString(MidiOutBytes({0x02, 0x01, 0x20, MidiOutXGChorusTable[AValue].Msb, MidiOutXGChorusTable[AValue].Lsb}));
}

void TMidiOut::SetXGVariType(uint8_t AValue)
{
    FXGVariType = AValue;
    if (FSystemMode == msmXG && AValue < std::size(MidiOutXGVariTable))
        PutXGSysexWithString(MidiOutBytes({0x02, 0x01, 0x40, MidiOutXGVariTable[AValue].Msb, MidiOutXGVariTable[AValue].Lsb}));
}

void TMidiOut::SetXGVariTypeSystemMode(bool AValue)
{
    FXGVariTypeSystemMode = AValue;
    if (FSystemMode == msmXG)
        PutXGSysexWithString(MidiOutBytes({0x02, 0x01, 0x5A, uint8_t(AValue ? 1 : 0)}));
}

void TMidiOut::SetGSReverbType(uint8_t AValue)
{
    FGSReverbType = AValue;
    if (FSystemMode == msmGS && AValue < MidiOutGSReverbCount)
        PutGSSysexWithString(MidiOutBytes({0x12, 0x40, 0x01, 0x30, AValue}));
}

void TMidiOut::SetGSChorusType(uint8_t AValue)
{
    FGSChorusType = AValue;
    if (FSystemMode == msmGS && AValue < MidiOutGSChorusCount)
        PutGSSysexWithString(MidiOutBytes({0x12, 0x40, 0x01, 0x38, AValue}));
}

void TMidiOut::SetGSDelayType(uint8_t AValue)
{
    FGSDelayType = AValue;
    if (FSystemMode == msmGS && AValue < MidiOutGSDelayCount)
        PutGSSysexWithString(MidiOutBytes({0x12, 0x40, 0x01, 0x50, AValue}));
}

// Passes the number on by mode; the same value names different effects in XG and GS, and in the
// other modes it is only stored.
void TMidiOut::SetReverbType(uint8_t AValue)
{
    FReverbType = AValue;
    if (FSystemMode == msmXG)
        SetXGReverbType(AValue);
    else if (FSystemMode == msmGS)
        SetGSReverbType(AValue);
}

void TMidiOut::SetChorusType(uint8_t AValue)
{
    FChorusType = AValue;
    if (FSystemMode == msmXG)
        SetXGChorusType(AValue);
    else if (FSystemMode == msmGS)
        SetGSChorusType(AValue);
}

void TMidiOut::SetVariType(uint8_t AValue)
{
    FVariType = AValue;
    if (FSystemMode == msmXG)
        SetXGVariType(AValue);
    else if (FSystemMode == msmGS)
        SetGSDelayType(AValue);
}
