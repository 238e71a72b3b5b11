// A piece of music as MIDI events timed in milliseconds (TMidiBuffer): sixteen channel
// lists, the meta events (tempo, meter, key) and the system-exclusive events. The melody
// builder adds in quarter notes, converted through the tempo changes already added;
// Update sorts and cleans the lists and derives the totals. TMidiPlay plays a buffer on
// the metronome's ticks and hands each event that is due to its owner.
#pragma once

#include "core/MidiGloable.h"
#include "playback/MidiOut.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

enum TEventTypeBit : uint32_t {
    metMIDI = 1u << 0,
    metNOTEON = 1u << 1,
    metNOTEOFF = 1u << 2,
    metKEYAFTERTOUCH = 1u << 3,
    metCONTROLLER = 1u << 4,
    metPROGRAM = 1u << 5,
    metCHANNELAFTERTOUCH = 1u << 6,
    metPITCHWHEEL = 1u << 7,
    metMIDIOTHERS = 1u << 8,
    metMETA = 1u << 9,
    metSEQNUMBER = 1u << 10,
    metGENERNALTEXT = 1u << 11,
    metCOPYRIGHT = 1u << 12,
    metTRACKNAME = 1u << 13,
    metINSTRUMENT = 1u << 14,
    metLYRIC = 1u << 15,
    metMAKER = 1u << 16,
    metCUEPOINT = 1u << 17,
    metPORT = 1u << 18,
    metSMPT = 1u << 19,
    metTACT = 1u << 20,
    metTEMPO = 1u << 21,
    metKEY = 1u << 22,
    metMETAOTHERS = 1u << 23,
    metSYSEX = 1u << 24,
    metNONE = 1u << 25,
};
using TEventType = uint32_t;

struct TMidiEventType
{
    float time = 0.0f; // ms from the start
    TEventType EventType = 0;
    std::array<uint8_t, 3> Data{0, 0, 0};
    // A note-on: the basic index of the score note it plays (-1 none; -2 not to be
    // marked); -1 for other events.
    int32_t Reserved = -1;
    // A note-on: which of the note's dashes it plays (0 the note itself).
    int32_t DashNumber = 0;

    bool IsChannelEvent() const { return (EventType & metMIDI) != 0; }
    bool IsNoteOn() const { return Data[0] >= 0x90 && Data[0] <= 0x9F; }
    bool IsNoteOff() const { return Data[0] >= 0x80 && Data[0] <= 0x8F; }
    bool IsNoteX() const { return (Data[0] == 0x89 || Data[0] == 0x99) && Data[1] == 65; }
    // The player's silent note (key 1, velocity 1) and its note-off: the file writer asks
    // of every event, so it is inlined.
    bool IsRest() const
    {
        if (Data[0] >= 0x90 && Data[0] <= 0x9F)
            return Data[1] == 1 && Data[2] == 1;
        return Data[0] < 0x90 && Data[1] == 1;
    }
};

struct TSysexEventType
{
    float time = 0.0f;
    QByteArray Data;
};

struct TTrackEventListType
{
    std::vector<TSysexEventType> SysexEvent;
    std::vector<TMidiEventType> MetaEvent;
    std::array<std::vector<TMidiEventType>, 16> ChannelEvent;
};

struct TTempoAndTactAndKeyInfo
{
    float Tempo = 120.0f;
    TTact Tact;
    int32_t Key = 0; // sharps (positive) or flats (negative)
    void SetToDefault() { *this = {}; }
};

struct TEventIndexAtTime
{
    std::array<int32_t, 16> ChannelEventIndex{};
    int32_t MetaEventIndex = 0;
    int32_t SysexEventIndex = 0;
};

struct TMidiBufferInitStatus
{
    int32_t Transpose = 0;
    TTact Tact;
    float Tempo = 120.0f;
    std::array<uint8_t, 16> Voices{};
    void Initialize(int32_t ATranspose, const TTact &ATact, uint8_t AVoice, float ATempo);
    void Initialize(int32_t ATranspose, const TTact &ATact, const std::vector<int32_t> &AVoices, float ATempo);
    void SetToDefault() { *this = {}; }
};

// std::lround's answer (halves away from zero), without a call into the maths library for
// each of the conversions of every event. The truncation and the fraction it leaves are
// exact for every double of magnitude below 2^63; beyond that (and for NaN) the library
// answers.
inline long MidiFile_Round(double AValue)
{
    if (!(std::fabs(AValue) < 9.0e18))
        return std::lround(AValue);
    long whole = long(AValue);
    const double fraction = AValue - double(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

struct TTempoChangeTableItem
{
    int32_t Units = -1;
    float Time = -1.0f;
    float Tempo = 120.0f;
};

class TMidiBuffer
{
public:
    TMidiBuffer();

    TTrackEventListType TrackEventList;
    std::vector<TTempoChangeTableItem> TempoChangeTable; // one entry a tempo event, in time order
    std::array<float, 16> ChannelFirstNoteTime{};
    std::array<QString, 16> ChannelName;
    bool NotSaved = true;

    void Clear();
    void InitBuffer(const TMidiBufferInitStatus &AInitStatus);

    // Adding, times in milliseconds.
    void AddEvent(int32_t ACh, const TMidiEventType &AEvent);
    void AddMetaEvent_ChangeTact(const TTact &ATact, float AAtTime);
    void AddMetaEvent_ChangeTempo(float ANewTempo, float AAtTime);
    void AddMetaEvent_ChangeTranspose(int32_t ANewTranspose, float AAtTime);
    void AddMidiEvent(uint8_t AStatus, uint8_t AData1, int32_t AReserved, uint8_t AData2, float AAtTime,
                      int32_t ADashNumber = 0);
    void AddMidiEvent_ChangeProgram(int32_t ACh, uint8_t AVoice, float AAtTime);
    void AddMidiEvent_NoteOff(int32_t ACh, uint8_t ANote, float AAtTime);
    void AddMidiEvent_NoteOn(int32_t ACh, uint8_t ANote, int32_t APlayingNoteOfBasicBufferIndex, uint8_t AVelocity,
                             float AAtTime, int32_t ADashNumber = 0);

    // Adding, times in quarter notes.
    float ConvertAtTime_4th_To_ms(float AAtTime_4th);
    // A time of the buffer in ticks of 480 a quarter, through its tempo events (as a MIDI
    // file counts them).
    int32_t ConvertTime_ms_To_Ticks(float ATime_ms);
    // A note outside 0 .. 127 or without length adds nothing.
    void AddNote(int32_t ACh, int32_t ANote, int32_t APlayingNoteOfBasicBufferIndex, uint8_t AVelocity,
                 float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    void AddNotes(int32_t ACh, const std::vector<int32_t> &ANotes, int32_t APlayingNoteOfBasicBufferIndex,
                  uint8_t AVelocity, float ADuration_4th, float AAtTime_4th, int32_t ADashNumber = 0);
    void AddProgram(int32_t ACh, int32_t AProgram, float AAtTime_4th);
    void AddTact(const TTact &ATact, float AAtTime_4th);
    void AddTempo(float ATempo, float AAtTime_4th);
    void AddTranspose(int32_t ATranspose, float AAtTime_4th);

    // Queries.
    void Update();
    float GetMeasureAtTime(float AATime) const;
    void GetTempoAndTactAndKeyInfoAtTime(TTempoAndTactAndKeyInfo &AInfo, float AATime) const;
    void GetUsefulChannelStatusAtTime_AllChannel(TUsefulChannelStatus_AllChannel &AStatus, float AATime) const;
    void GetEventIndexAtTime(TEventIndexAtTime &AIndex, float AATime) const;

    static void GetTempoDataFromTempo(std::array<uint8_t, 3> &AData, float ATempo);
    static float GetTempoFromTempoData(const std::array<uint8_t, 3> &AData);
    static float GetTempoFromTempoEvent(const TMidiEventType &AEvent);
    static void GetTactFromTactEvent(const TMidiEventType &AEvent, TTact &ATact);
    static int32_t GetKeyFromKeyEvent(const TMidiEventType &AEvent);
    // Sharps (positive) or flats of the key a transposition of semitones above C, and back.
    static int32_t SharpsOfTranspose(int32_t ATranspose);
    static int32_t TransposeOfSharps(int32_t ASharps);

    // The buffer as a Standard MIDI File (MidiFile.Smf.cpp): format 1, 480 ticks a quarter,
    // track 1 the tempo, meter and key events, then a track for every channel with notes,
    // times through ConvertTime_ms_To_Ticks. The rest marks of the player are left out.
    QByteArray ToStandardMidiFile();

    void MergeSameEvent_OneChannel(int32_t ACh);
    void AdustEvenTimeToZeroBeforeFirstNote_OneChannel(int32_t ACh);

    int32_t InitTranspose() const { return FInitTranspose; }
    float FirstNoteTime() const { return FFirstNoteTime; }
    float InitTempo() const { return FInitTempo; }
    const TTact &InitTact() const { return FInitTact; }
    float TotalTime() const { return FTotalTime; }
    float TotalMeasure() const { return FTotalMeasure; }
    bool FullEmpty() const { return FFullEmpty; }
    bool ChannelEmpty(int32_t ACh) const { return FChannelEmpty[size_t(ACh)]; }
    float ChannelTime(int32_t ACh) const { return FChannelTime[size_t(ACh)]; }
    int32_t ChannelNoteOnEventCount(int32_t ACh) const { return FChannelNoteOnEventCount[size_t(ACh)]; }
    const std::array<int32_t, 16> &ChannelNoForSortNoteOnEventCount() const { return FChannelNoForSortNoteOnEventCount; }
    const QString &ChannelInstrumentName(int32_t ACh) const { return FChannelInstrumentName[size_t(ACh)]; }

private:
    void RebuildTempoChangeTable();
    // The meta events the tempo table was last built from (their count and storage): every
    // added note converts its times through the table, which is rebuilt only when they changed.
    size_t FTempoTableMetaCount = size_t(-1);
    const TMidiEventType *FTempoTableMetaData = nullptr;
    double FTempoTableUnits = 0.0; // the last entry's units before rounding
    // Where the last conversion's search of the tempo table ended, from quarter notes and
    // from milliseconds.
    size_t FTempoLookupHint = 0;
    size_t FTicksLookupHint = 0;

    int32_t FInitTranspose = 0;
    float FFirstNoteTime = -1.0f;
    float FInitTempo = 120.0f;
    TTact FInitTact;
    std::array<int32_t, 16> FChannelNoteOnEventCount{};
    std::array<float, 16> FChannelTime{};
    std::array<QString, 16> FChannelInstrumentName;
    float FTotalTime = 0.0f;
    std::array<bool, 16> FChannelEmpty{};
    bool FFullEmpty = true;
    float FTotalMeasure = 0.0f;
    std::array<int32_t, 16> FChannelNoForSortNoteOnEventCount{};
};

enum TEventTypeForPlay : uint8_t {
    etpTranspose,
    etpTempo,
    etpTact,
    etpMidiMsg,
    etpEndPlay,
    etpOnNewSecond,
    etpOnNotify,
    etpOnNewBeat,
    etpSetUsefulChannelStatusForForward,
    etpSetTempoAndTactAndKeyForForward,
    etpMuteForForward
};

// ASender is the player, or for the two forward reports the record they carry
// (TUsefulChannelStatus_AllChannel, TTempoAndTactAndKeyInfo).
using TOnEventForPlay = std::function<void(const void *ASender, TEventTypeForPlay AEventType, uint8_t AData1,
                                           uint8_t AData2, uint8_t AData3, int32_t AReserved, int32_t ADashNumber)>;
using TOnLongMsgForPlay = std::function<void(const void *ASender, const QByteArray &AMsg)>;

class TMidiPlay
{
public:
    TMidiPlay() = default;
    ~TMidiPlay();
    TMidiPlay(const TMidiPlay &) = delete;
    TMidiPlay &operator=(const TMidiPlay &) = delete;

    TMidiBuffer *MidiBuffer = nullptr; // not owned
    TOnEventForPlay OnEventForPlay;
    TOnLongMsgForPlay OnLongMsgForPlay;
    int32_t KeyShift = 0;
    bool LoopOn = false;
    bool OnlyPlayMode = false;

    bool PlayOn() const { return FPlayOn; }
    void SetPlayOn(bool AValue);
    void GoToPosFromStart_AtTime(float AATime);
    int32_t GetChannelPosition(int32_t ACh) const { return FChannelPosition[size_t(ACh)]; }
    void SetChannelPosition(int32_t ACh, int32_t APos) { FChannelPosition[size_t(ACh)] = APos; }
    float CurrTimeEscapedWhenPlayOn() const { return FCurrTimeEscapedWhenPlayOn_Single; }
    float CurrMeasureEscapedWhenPlayOn() const { return FCurrMeasureEscapedWhenPlayOn_Single; }

    // The "PlayTimer" tick at score time ATime (ms) and AMeasure.
    void PlayTimer(float ATime, float AMeasure, bool &ADeleteThisNotify);

private:
    void ResetPositions();

    float FCurrTimeEscapedWhenPlayOn_Single = 0.0f;
    float FCurrMeasureEscapedWhenPlayOn_Single = 0.0f;
    std::array<int32_t, 16> FChannelPosition{};
    int32_t FMetaPosition = 0;
    int32_t FSysexPosition = 0;
    bool FPlayOn = false;
};

// What the melody player links to its buffer when it plays; it writes no file.
struct TMidiWrite
{
    float TotalTimeOfWritedEvent_Single = 0.0f;
    int32_t TotalTimeOfWritedEvent_Int = 0;
    float TotalUnitsOfWritedEvent_Single = 0.0f;
    int32_t TotalUnitsOfWritedEvent_Int = 0;
    QString _FileName;
    TMidiBuffer *MidiBuffer = nullptr; // not owned
};

QString TextBeforeFirstBlank(const QString &AText);
QString ExtractFileNameWithoutExt(const QString &APath);
