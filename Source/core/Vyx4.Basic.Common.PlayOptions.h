// Play build options: voices, the options of building the MIDI buffer and the changes of
// meter, key, tempo and voice within a song. Meters and keys come from
// Vyx4.Basic.Common.h, which includes this header: either may be included first.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

#include "core/Vyx4.Basic.Common.h"

// ---------------------------------------------------------------------------------------
// Play build options
// ---------------------------------------------------------------------------------------

// The General MIDI program of every part: entries 0 to 7 the parts (0 the main melody),
// entry 8 the accompaniment and branch attachments; -1 no voice.
struct TrecVyx5Voice
{
    static constexpr int32_t PartCount = 9;
    std::array<int32_t, PartCount> Programs{};

    void SetToDefault();  // all 0
    void SetToInvalid();  // all -1
    bool IsValid() const; // at least one program 0 to 127
    bool SameWith(const TrecVyx5Voice &Another) const;
    void Check();         // entries outside -1 to 127 become -1

    int32_t GetPartVoice(int32_t APartIndex) const;
    void SetPartVoice(int32_t APartIndex, int32_t AVoice);
    void SetAttachBranchVoice(int32_t AProgram) { SetPartVoice(8, AProgram); }
    void SetMelodyFromVoice_AllChannel(int32_t AVoice);

    // Voice groups 0 to 7: piano, steel guitar, violin, strings, trumpet, flute, choir,
    // synth brass.
    static int32_t GetVoiceFromVoiceGroup(int32_t AGroupIndex);
    void SetToVoiceGroup2_Melody(int32_t Group2Index);
    int32_t GetVoiceGroup2_Melody_SingleChannel() const;
    int32_t GetVoiceGroup2_Accomp() const; // 0 piano, 1 strings, else -1

    void InitializeForVoiceChange(int32_t ch, int32_t AProgram);
    void InitializeForVoiceChange_MainMelody(int32_t AProgram) { InitializeForVoiceChange(0, AProgram); }
    QString ToText() const; // "Voice=%d" of entry 0
};

// How the MIDI buffer of a song is built. Stored inside the options file as a 56-byte
// little-endian record (SaveToBytes / LoadFromBytes).
struct TrecVyx5MakeBufferOptions
{
    static constexpr int32_t RecordSize = 56;

    int32_t FAccompVoice = 0;
    TrecVyx5Voice InitVoice;
    bool bWithZhuangShiYin = true; // ornaments
    bool bWithMetronome = true;
    bool bInsertMeter = true;
    bool bWithRepeat = true;
    int32_t PartIndexOfSolo = -1;  // -1 all parts
    bool bWithSlur = true;
    bool bShortenDuration = true;
    bool bWithAttachBranch = true;
    bool bWithLongRest = false;
    bool bWithRepeatNoCount = false;
    uint8_t VelocityForMetronome = 127;
    uint8_t VelocityForMelody = 100;
    uint8_t VelocityForAccomp = 100;

    void SetToDefault(bool bAllVoiceIsPiano);
    void SetMelodyVoiceFromVoice(int32_t AVoice);
    void SetAccompVoiceFromVoice(int32_t AVoice);
    void SetAccompVoiceFromVoiceGroup2(int32_t AVoiceGroup2);
    void Check();
    // The record as stored by the application options (then checked).
    void SetToDefaultFrom(const TrecVyx5MakeBufferOptions &ADefault);
    // From the default play options kept in the application options.
    void SetToDefaultFromApplicationOptions();

    // Exactly RecordSize bytes at ADest / from ASrc. Booleans are written 0 or 1 and read
    // as "not 0"; reading does not check the values (Check does).
    void SaveToBytes(uint8_t *ADest) const;
    void LoadFromBytes(const uint8_t *ASrc);
    QByteArray ToByteArray() const;
    // False, and nothing changed, unless ABytes holds exactly RecordSize bytes.
    bool FromByteArray(const QByteArray &ABytes);
};

// The one play options record of the process (GUI thread only).
TrecVyx5MakeBufferOptions &PlayOptions();

// A change of meter, key, tempo, voice and extra transposition at one point of a song;
// an invalid part means "no change".
struct TrecVyx5MeterAndKeyAndTempo
{
    TrecVyx4Meter Meter;
    TrecVyx4KeySignature Key;
    int32_t Tempo = 120; // quarter notes per minute
    TrecVyx5Voice Voice;
    int32_t ExtraTranspose = 0; // semitones

    void SetToDefault();
    void SetToInvalid();
    bool MeterIsValid() const { return Meter.IsValid(); }
    bool KeyIsValid() const { return Key.IsValid(); }
    bool TempoIsValid() const { return Tempo > 0; }
    bool VoiceIsValid() const { return Voice.IsValid(); }
    bool ExtraTransposeIsValid() const { return ExtraTranspose >= -24 && ExtraTranspose <= 24; }
    void Check();
    void Merge(const TrecVyx5MeterAndKeyAndTempo &Another);
    bool SameWith(const TrecVyx5MeterAndKeyAndTempo &Another) const;
    QString ToText() const; // "4/4,C,120,Voice=0,0"
};
