// Play build options: voices, the options of building the MIDI buffer and the changes of
// meter, key, tempo and voice within a song.
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include <algorithm>

namespace {

// Indexed by voice group and also searched backwards by GetVoiceGroup2_Melody_SingleChannel, so
// the entries must stay distinct for a group to be found again.
constexpr int32_t VoiceGroupPrograms[8] = {0, 25, 40, 48, 56, 73, 52, 62};

// MIDI program numbers are seven bits wide, counted from 0. The -1 that marks a part without a
// program fails this test.
bool IsProgram(int32_t AValue)
{
    return AValue >= 0 && AValue <= 127;
}

// Offsets of the stored record.
enum : int32_t {
    // Integers take four bytes and flags and velocities one. The nine part programs fill 4 to 39,
    // so another part would shift every later field and make records already stored unreadable.
    // The last field sits at 55, so a buffer needs at least 56 bytes.
    OfsAccompVoice = 0,
    OfsInitVoice = 4,
    OfsWithZhuangShiYin = 40,
    OfsWithMetronome = 41,
    OfsInsertMeter = 42,
    OfsWithRepeat = 43,
    OfsPartIndexOfSolo = 44,
    OfsWithSlur = 48,
    OfsShortenDuration = 49,
    OfsWithAttachBranch = 50,
    OfsWithLongRest = 51,
    OfsWithRepeatNoCount = 52,
    OfsVelocityForMetronome = 53,
    OfsVelocityForMelody = 54,
    OfsVelocityForAccomp = 55,
};

void PutInt32(uint8_t *ADest, int32_t AOffset, int32_t AValue)
{
    // Shifting an unsigned copy gives the low byte first on every machine: 300 is stored as 44, 1,
    // 0, 0, and -1 as four bytes of 255.
    const uint32_t v = uint32_t(AValue);
    for (int32_t i = 0; i < 4; ++i)
        ADest[AOffset + i] = uint8_t(v >> (8 * i));
}

int32_t GetInt32(const uint8_t *ASrc, int32_t AOffset)
{
    // Collected unsigned, so a top byte of 128 or more does not overflow a signed shift; the final
    // cast brings back negative values such as -1.
    uint32_t v = 0;
    for (int32_t i = 0; i < 4; ++i)
        v |= uint32_t(ASrc[AOffset + i]) << (8 * i);
    return int32_t(v);
}

TrecVyx5MakeBufferOptions g_PlayOptions;

} // namespace

// ---------------------------------------------------------------------------------------
// Voice
// ---------------------------------------------------------------------------------------

void TrecVyx5Voice::SetToDefault()
{
    Programs.fill(0);
}

void TrecVyx5Voice::SetToInvalid()
{
    // -1 means that the part has no program.
    Programs.fill(-1);
}

bool TrecVyx5Voice::IsValid() const
{
    // One part with a program is enough, so the single-part voices made by
    // InitializeForVoiceChange count as valid.
    return std::any_of(Programs.begin(), Programs.end(), IsProgram);
}

bool TrecVyx5Voice::SameWith(const TrecVyx5Voice &Another) const
{
    return Programs == Another.Programs;
}

void TrecVyx5Voice::Check()
{
    // -1 is kept as a legal mark; other values out of range, such as 200, are reduced to it.
    for (int32_t &p : Programs)
        if (p < -1 || p > 127)
            p = -1;
}

int32_t TrecVyx5Voice::GetPartVoice(int32_t APartIndex) const
{
    // A bad index gives the same -1 as a part without a program.
    if (APartIndex < 0 || APartIndex >= PartCount)
        return -1;
    return Programs[size_t(APartIndex)];
}

void TrecVyx5Voice::SetPartVoice(int32_t APartIndex, int32_t AVoice)
{
    // -1 is refused too, so this method cannot clear a part that has a program.
    if (APartIndex < 0 || APartIndex >= PartCount || !IsProgram(AVoice))
        return;
    Programs[size_t(APartIndex)] = AVoice;
}

void TrecVyx5Voice::SetMelodyFromVoice_AllChannel(int32_t AVoice)
{
    if (!IsProgram(AVoice))
        return;
    // The melody parts are the first eight; the accompaniment program at index 8 stays as it is.
    std::fill(Programs.begin(), Programs.begin() + 8, AVoice);
}

int32_t TrecVyx5Voice::GetVoiceFromVoiceGroup(int32_t AGroupIndex)
{
    if (AGroupIndex < 0 || AGroupIndex >= 8)
        return -1;
    return VoiceGroupPrograms[AGroupIndex];
}

void TrecVyx5Voice::SetToVoiceGroup2_Melody(int32_t Group2Index)
{
    const int32_t program = GetVoiceFromVoiceGroup(Group2Index);
    // An unknown group yields -1 and leaves the voice unchanged.
    if (program >= 0)
        SetMelodyFromVoice_AllChannel(program);
}

int32_t TrecVyx5Voice::GetVoiceGroup2_Melody_SingleChannel() const
{
    // Only the first part is looked at, even if the others differ. Program 48 gives group 3; a
    // program not in the table, or -1, gives -1.
    for (int32_t g = 0; g < 8; ++g)
        if (VoiceGroupPrograms[g] == Programs[0])
            return g;
    return -1;
}

int32_t TrecVyx5Voice::GetVoiceGroup2_Accomp() const
{
    // The reverse of SetAccompVoiceFromVoiceGroup2: program 0 is group 0 and 48 is group 1. These
    // groups are numbered apart from the melody table, where 48 is group 3.
    if (Programs[8] == 0)
        return 0;
    if (Programs[8] == 48)
        return 1;
    return -1;
}

void TrecVyx5Voice::InitializeForVoiceChange(int32_t ch, int32_t AProgram)
{
    // Clearing must come first or it would wipe the new program. Part 2 with program 40 leaves the
    // other parts at -1; a bad part or program leaves the whole voice invalid.
    SetToInvalid();
    SetPartVoice(ch, AProgram);
}

QString TrecVyx5Voice::ToText() const
{
    // Only the first part is shown, so voices that differ elsewhere give the same text.
    return QStringLiteral("Voice=") + QString::number(Programs[0]);
}

// ---------------------------------------------------------------------------------------
// Make-buffer options
// ---------------------------------------------------------------------------------------

void TrecVyx5MakeBufferOptions::SetToDefault(bool bAllVoiceIsPiano)
{
    // Reset before the setters below, which write their programs into InitVoice.
    InitVoice.SetToDefault();
    if (bAllVoiceIsPiano) {
        SetMelodyVoiceFromVoice(0);
        SetAccompVoiceFromVoice(0);
    } else {
        SetMelodyVoiceFromVoice(52);
        SetAccompVoiceFromVoice(48);
    }
    bWithZhuangShiYin = true;
    bWithMetronome = true;
    bInsertMeter = true;
    bWithRepeat = true;
    // -1 stands for no solo part; Check accepts -1 to 7.
    PartIndexOfSolo = -1;
    bWithSlur = true;
    bShortenDuration = true;
    bWithAttachBranch = true;
    bWithLongRest = false;
    bWithRepeatNoCount = false;
    VelocityForMetronome = 127;
    VelocityForMelody = 100;
    VelocityForAccomp = 100;
}

void TrecVyx5MakeBufferOptions::SetMelodyVoiceFromVoice(int32_t AVoice)
{
    InitVoice.SetMelodyFromVoice_AllChannel(AVoice);
}

void TrecVyx5MakeBufferOptions::SetAccompVoiceFromVoice(int32_t AVoice)
{
    // Tested before either write, so that FAccompVoice and the copy in InitVoice change together
    // or not at all.
    if (!IsProgram(AVoice))
        return;
    FAccompVoice = AVoice;
    InitVoice.SetAttachBranchVoice(AVoice);
}

void TrecVyx5MakeBufferOptions::SetAccompVoiceFromVoiceGroup2(int32_t AVoiceGroup2)
{
    // Any other group number leaves the accompaniment as it was.
    if (AVoiceGroup2 == 0)
        SetAccompVoiceFromVoice(0);
    else if (AVoiceGroup2 == 1)
        SetAccompVoiceFromVoice(48);
}

void TrecVyx5MakeBufferOptions::Check()
{
    InitVoice.Check();
    if (PartIndexOfSolo < -1 || PartIndexOfSolo > 7)
        PartIndexOfSolo = -1;
    // Repaired through the setter, so that InitVoice receives the replacement program as well.
    if (!IsProgram(FAccompVoice))
        SetAccompVoiceFromVoice(0);
    // MIDI velocities end at 127, so 128 and above become 100, while 0 is kept.
    for (uint8_t *v : {&VelocityForMetronome, &VelocityForMelody, &VelocityForAccomp})
        if (*v >= 128)
            *v = 100;
}

void TrecVyx5MakeBufferOptions::SetToDefaultFrom(const TrecVyx5MakeBufferOptions &ADefault)
{
    *this = ADefault;
    // Run on the copy, so defaults that are out of range are corrected here while ADefault stays
    // untouched.
    Check();
}

void TrecVyx5MakeBufferOptions::SetToDefaultFromApplicationOptions()
{
    SetToDefaultFrom(ApplicationOptions().DefaultMakeBufferOptions);
}

void TrecVyx5MakeBufferOptions::SaveToBytes(uint8_t *ADest) const
{
    // Each field is written at its own offset, which keeps the record independent of how the
    // compiler lays out the struct.
    PutInt32(ADest, OfsAccompVoice, FAccompVoice);
    for (int32_t i = 0; i < TrecVyx5Voice::PartCount; ++i)
        PutInt32(ADest, OfsInitVoice + 4 * i, InitVoice.Programs[size_t(i)]);
    ADest[OfsWithZhuangShiYin] = bWithZhuangShiYin ? 1 : 0;
    ADest[OfsWithMetronome] = bWithMetronome ? 1 : 0;
    ADest[OfsInsertMeter] = bInsertMeter ? 1 : 0;
    ADest[OfsWithRepeat] = bWithRepeat ? 1 : 0;
    PutInt32(ADest, OfsPartIndexOfSolo, PartIndexOfSolo);
    ADest[OfsWithSlur] = bWithSlur ? 1 : 0;
    ADest[OfsShortenDuration] = bShortenDuration ? 1 : 0;
    ADest[OfsWithAttachBranch] = bWithAttachBranch ? 1 : 0;
    ADest[OfsWithLongRest] = bWithLongRest ? 1 : 0;
    ADest[OfsWithRepeatNoCount] = bWithRepeatNoCount ? 1 : 0;
    ADest[OfsVelocityForMetronome] = VelocityForMetronome;
    ADest[OfsVelocityForMelody] = VelocityForMelody;
    ADest[OfsVelocityForAccomp] = VelocityForAccomp;
}

void TrecVyx5MakeBufferOptions::LoadFromBytes(const uint8_t *ASrc)
{
    // Assigned directly, not through SetAccompVoiceFromVoice, which would refuse numbers out of
    // range and write into InitVoice. Numbers are taken as stored here; bringing them into range
    // is the work of Check.
    FAccompVoice = GetInt32(ASrc, OfsAccompVoice);
    for (int32_t i = 0; i < TrecVyx5Voice::PartCount; ++i)
        InitVoice.Programs[size_t(i)] = GetInt32(ASrc, OfsInitVoice + 4 * i);
    // Any byte other than zero reads as true, although saving writes only 0 or 1.
    bWithZhuangShiYin = ASrc[OfsWithZhuangShiYin] != 0;
    bWithMetronome = ASrc[OfsWithMetronome] != 0;
    bInsertMeter = ASrc[OfsInsertMeter] != 0;
    bWithRepeat = ASrc[OfsWithRepeat] != 0;
    PartIndexOfSolo = GetInt32(ASrc, OfsPartIndexOfSolo);
    bWithSlur = ASrc[OfsWithSlur] != 0;
    bShortenDuration = ASrc[OfsShortenDuration] != 0;
    bWithAttachBranch = ASrc[OfsWithAttachBranch] != 0;
    bWithLongRest = ASrc[OfsWithLongRest] != 0;
    bWithRepeatNoCount = ASrc[OfsWithRepeatNoCount] != 0;
    VelocityForMetronome = ASrc[OfsVelocityForMetronome];
    VelocityForMelody = ASrc[OfsVelocityForMelody];
    VelocityForAccomp = ASrc[OfsVelocityForAccomp];
}

QByteArray TrecVyx5MakeBufferOptions::ToByteArray() const
{
    // Zero-filled first, so equal options always give equal bytes, even where no field is written.
    QByteArray bytes(RecordSize, '\0');
    SaveToBytes(reinterpret_cast<uint8_t *>(bytes.data()));
    return bytes;
}

bool TrecVyx5MakeBufferOptions::FromByteArray(const QByteArray &ABytes)
{
    // The length must match exactly and is tested before any read, so a refused record leaves the
    // options unchanged.
    if (ABytes.size() != RecordSize)
        return false;
    LoadFromBytes(reinterpret_cast<const uint8_t *>(ABytes.constData()));
    return true;
}

TrecVyx5MakeBufferOptions &PlayOptions()
{
    // One shared object: a change made through this reference is seen by every other caller.
    return g_PlayOptions;
}

// ---------------------------------------------------------------------------------------
// Meter, key and tempo changes
// ---------------------------------------------------------------------------------------

void TrecVyx5MeterAndKeyAndTempo::SetToDefault()
{
    Meter.SetToDefault();
    Key.SetToDefault();
    Tempo = 120;
    Voice.SetToDefault();
    ExtraTranspose = 0;
}

void TrecVyx5MeterAndKeyAndTempo::SetToInvalid()
{
    Meter.SetToInvalid();
    Key.SetToInvalid();
    // A tempo of 0 and a transposition of 999 are the marks for "not given".
    Tempo = 0;
    Voice.SetToInvalid();
    ExtraTranspose = 999;
}

void TrecVyx5MeterAndKeyAndTempo::Check()
{
    // Each field is judged alone, so one bad value does not reset the others.
    if (!MeterIsValid())
        Meter.SetToDefault();
    if (!KeyIsValid())
        Key.SetToDefault();
    if (!TempoIsValid())
        Tempo = 120;
    if (!VoiceIsValid())
        Voice.SetToDefault();
    if (!ExtraTransposeIsValid())
        ExtraTranspose = 0;
}

void TrecVyx5MeterAndKeyAndTempo::Merge(const TrecVyx5MeterAndKeyAndTempo &Another)
{
    // Lays a change over the current state: fields that are not valid in Another keep their
    // values. If only its tempo is valid, at 90, then just the tempo changes.
    if (Another.MeterIsValid())
        Meter = Another.Meter;
    if (Another.KeyIsValid())
        Key = Another.Key;
    if (Another.TempoIsValid())
        Tempo = Another.Tempo;
    // The voice is copied whole, not part by part, so parts at -1 in Another become -1 here too.
    if (Another.VoiceIsValid())
        Voice = Another.Voice;
    if (Another.ExtraTransposeIsValid())
        ExtraTranspose = Another.ExtraTranspose;
}

bool TrecVyx5MeterAndKeyAndTempo::SameWith(const TrecVyx5MeterAndKeyAndTempo &Another) const
{
    // Values are compared as they stand, without a validity test.
    return Meter.Equal(Another.Meter) && Key.SameWith(Another.Key) && Tempo == Another.Tempo
           && Voice.SameWith(Another.Voice) && ExtraTranspose == Another.ExtraTranspose;
}

QString TrecVyx5MeterAndKeyAndTempo::ToText() const
{
    // The voice appears only by its first part, so equal texts do not prove equal records;
    // SameWith compares them fully.
    return Meter.ToABCString(false) + QLatin1Char(',') + Key.ToABCString(false) + QLatin1Char(',')
           + QString::number(Tempo) + QLatin1Char(',') + Voice.ToText() + QLatin1Char(',')
           + QString::number(ExtraTranspose);
}
