/*
 * Checks the playback settings records: the nine-part voice record, the buffer options that embed
 * one, and the meter, key and tempo record that can be merged into another. Setters ignore values
 * outside their range, while values written straight into fields stay until Check repairs them.
 * The buffer options also travel through a fixed 56-byte form, whose offsets are pinned here.
 * Tests built on PlayOptionsGlobal work on shared records, the others on local objects.
 */
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

// Rebuilds a number from four bytes, lowest first, whatever the host's byte order. Each byte
// passes through uint8_t because a signed char 0xFF would widen to 0xFFFFFFFF and spoil the higher
// bits. The caller must make sure that offset + 3 is inside the array.
int32_t Int32At(const QByteArray &b, int offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[offset + i])) << (8 * i);
    return int32_t(v);
}

TEST(Voice, PartsAndGroups)
{
    TrecVyx5Voice v;
    v.SetToInvalid();
    EXPECT_FALSE(v.IsValid());
    v.SetPartVoice(3, 0);
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.GetPartVoice(3), 0);

    v.SetToDefault();
    // Parts run from 0 to 8 and voices from 0 to 127, so these three writes must change nothing;
    // the getter answers -1 for a part outside that range.
    v.SetPartVoice(9, 10);
    v.SetPartVoice(0, 128);
    v.SetPartVoice(-1, 5);
    EXPECT_EQ(v.Programs, (std::array<int32_t, 9>{}));
    EXPECT_EQ(v.GetPartVoice(-1), -1);
    EXPECT_EQ(v.GetPartVoice(9), -1);

    const int groups[] = {0, 25, 40, 48, 56, 73, 52, 62};
    for (int g = 0; g < 8; ++g) {
        EXPECT_EQ(TrecVyx5Voice::GetVoiceFromVoiceGroup(g), groups[g]);
        v.SetToDefault();
        // Part 8 gets 48 first, so that a melody setter reaching beyond parts 0 to 7 would show.
        // Round 3 can't tell, as its group voice is 48 too.
        v.SetPartVoice(8, 48);
        v.SetToVoiceGroup2_Melody(g);
        for (int p = 0; p < 8; ++p)
            EXPECT_EQ(v.GetPartVoice(p), groups[g]);
        EXPECT_EQ(v.GetPartVoice(8), 48);
        EXPECT_EQ(v.GetVoiceGroup2_Melody_SingleChannel(), g);
    }
    EXPECT_EQ(TrecVyx5Voice::GetVoiceFromVoiceGroup(8), -1);
    v.SetToVoiceGroup2_Melody(8);
    EXPECT_EQ(v.GetPartVoice(0), 62);
    v.SetMelodyFromVoice_AllChannel(1);
    EXPECT_EQ(v.GetVoiceGroup2_Melody_SingleChannel(), -1);
    v.SetMelodyFromVoice_AllChannel(200);
    EXPECT_EQ(v.GetPartVoice(7), 1);

    // Accompaniment groups have their own numbering: 48 in part 8 is group 1 here but group 3 for
    // the melody.
    EXPECT_EQ(v.GetVoiceGroup2_Accomp(), 1);
    v.SetAttachBranchVoice(0);
    EXPECT_EQ(v.GetVoiceGroup2_Accomp(), 0);
    v.SetAttachBranchVoice(33);
    EXPECT_EQ(v.GetVoiceGroup2_Accomp(), -1);

    // A voice change names one part and leaves -1 in the others, so the second call also clears
    // the 40 set by the first.
    v.InitializeForVoiceChange(2, 40);
    EXPECT_EQ(v.Programs, (std::array<int32_t, 9>{-1, -1, 40, -1, -1, -1, -1, -1, -1}));
    v.InitializeForVoiceChange_MainMelody(73);
    EXPECT_EQ(v.ToText(), QStringLiteral("Voice=73"));
    EXPECT_EQ(v.GetPartVoice(2), -1);

    // Written past the setters, so that Check has to replace each value outside 0 to 127 with -1;
    // the two limits themselves survive.
    v.Programs = {0, 127, 128, -1, -2, 1000, -1000, 5, 48};
    v.Check();
    EXPECT_EQ(v.Programs, (std::array<int32_t, 9>{0, 127, -1, -1, -1, -1, -1, 5, 48}));
    TrecVyx5Voice w = v;
    EXPECT_TRUE(w.SameWith(v));
    w.Programs[8] = 0;
    EXPECT_FALSE(w.SameWith(v));
}

TEST(MakeBufferOptions, Defaults)
{
    TrecVyx5MakeBufferOptions o;
    o.bWithRepeat = false;
    o.SetToDefault(true);
    EXPECT_EQ(o.FAccompVoice, 0);
    EXPECT_EQ(o.InitVoice.Programs, (std::array<int32_t, 9>{}));
    EXPECT_TRUE(o.bWithZhuangShiYin && o.bWithMetronome && o.bInsertMeter && o.bWithRepeat && o.bWithSlur
                && o.bShortenDuration && o.bWithAttachBranch);
    EXPECT_FALSE(o.bWithLongRest || o.bWithRepeatNoCount);
    EXPECT_EQ(o.PartIndexOfSolo, -1);
    EXPECT_EQ(o.VelocityForMetronome, 127);
    EXPECT_EQ(o.VelocityForMelody, 100);
    EXPECT_EQ(o.VelocityForAccomp, 100);

    o.SetToDefault(false);
    EXPECT_EQ(o.FAccompVoice, 48);
    EXPECT_EQ(o.InitVoice.Programs, (std::array<int32_t, 9>{52, 52, 52, 52, 52, 52, 52, 52, 48}));

    // The accompaniment voice is held twice, in FAccompVoice and in part 8 of InitVoice, and the
    // setter must change both. Group 2 and voice 128 are then refused, leaving 0.
    o.SetAccompVoiceFromVoiceGroup2(0);
    EXPECT_EQ(o.FAccompVoice, 0);
    EXPECT_EQ(o.InitVoice.GetPartVoice(8), 0);
    o.SetAccompVoiceFromVoiceGroup2(2);
    EXPECT_EQ(o.FAccompVoice, 0);
    o.SetAccompVoiceFromVoice(128);
    EXPECT_EQ(o.FAccompVoice, 0);
    o.SetMelodyVoiceFromVoice(25);
    EXPECT_EQ(o.InitVoice.GetPartVoice(7), 25);
}

TEST(MakeBufferOptions, Check)
{
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(false);
    // Solo parts end at 7 and velocities at 127. A bad velocity becomes 100, even for the
    // metronome, whose default is 127. A bad FAccompVoice becomes 0 and also reaches part 8, which
    // held 48 until then.
    o.PartIndexOfSolo = 8;
    o.VelocityForMelody = 200;
    o.VelocityForMetronome = 128;
    o.VelocityForAccomp = 127;
    o.FAccompVoice = 300;
    o.InitVoice.Programs[3] = 500;
    o.Check();
    EXPECT_EQ(o.PartIndexOfSolo, -1);
    EXPECT_EQ(o.VelocityForMelody, 100);
    EXPECT_EQ(o.VelocityForMetronome, 100);
    EXPECT_EQ(o.VelocityForAccomp, 127);
    EXPECT_EQ(o.FAccompVoice, 0);
    EXPECT_EQ(o.InitVoice.GetPartVoice(8), 0);
    EXPECT_EQ(o.InitVoice.GetPartVoice(3), -1);
    o.PartIndexOfSolo = 7;
    o.Check();
    EXPECT_EQ(o.PartIndexOfSolo, 7);

    TrecVyx5MakeBufferOptions stored = o;
    stored.PartIndexOfSolo = -5;
    TrecVyx5MakeBufferOptions current;
    current.SetToDefaultFrom(stored);
    EXPECT_EQ(current.PartIndexOfSolo, -1);
}

TEST(MakeBufferOptions, StoredLayout)
{
    TrecVyx5MakeBufferOptions o;
    o.SetToDefault(false);
    // The layout adds up as 4 bytes for the accompaniment voice, 36 for the nine voices, 4 flags,
    // 4 bytes for the solo part, 5 flags and 3 velocities. Different numbers in the voices and
    // velocities make swapped fields visible.
    o.InitVoice.Programs = {52, 1, 2, 3, 4, 5, 6, -1, 48};
    o.bWithMetronome = false;
    o.bWithRepeat = false;
    o.PartIndexOfSolo = 6;
    o.bShortenDuration = false;
    o.bWithLongRest = true;
    o.VelocityForMetronome = 90;
    o.VelocityForMelody = 80;
    o.VelocityForAccomp = 70;
    const QByteArray b = o.ToByteArray();
    // Stops the test on a wrong size, since the reads below go up to offset 55.
    ASSERT_EQ(b.size(), 56);
    EXPECT_EQ(Int32At(b, 0), 48);
    const int32_t programs[9] = {52, 1, 2, 3, 4, 5, 6, -1, 48};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Int32At(b, 4 + 4 * i), programs[i]) << i;
    struct Byte { int offset; uint8_t value; };
    const Byte bytes[] = {{40, 1}, {41, 0}, {42, 1}, {43, 0}, {48, 1}, {49, 0}, {50, 1},
                          {51, 1}, {52, 0}, {53, 90}, {54, 80}, {55, 70}};
    for (const Byte &x : bytes)
        EXPECT_EQ(uint8_t(b[x.offset]), x.value) << x.offset;
    EXPECT_EQ(Int32At(b, 44), 6);
    EXPECT_EQ(QByteArray(b.constData() + 32, 4), QByteArray("\xFF\xFF\xFF\xFF", 4)); // -1, little-endian

    TrecVyx5MakeBufferOptions back;
    ASSERT_TRUE(back.FromByteArray(b));
    EXPECT_EQ(back.ToByteArray(), b);
    EXPECT_EQ(back.InitVoice.Programs, o.InitVoice.Programs);
    EXPECT_FALSE(back.bWithMetronome);
    EXPECT_TRUE(back.bWithLongRest);
    EXPECT_EQ(back.VelocityForAccomp, 70);

    // Wrong sizes are refused and leave the record as it was.
    EXPECT_FALSE(back.FromByteArray(b.left(55)));
    EXPECT_FALSE(back.FromByteArray(b + '\0'));
    EXPECT_EQ(back.ToByteArray(), b);

    // A stored Boolean byte other than 0 or 1 reads as true; writing normalises it.
    QByteArray odd = b;
    odd[41] = char(7);
    ASSERT_TRUE(back.FromByteArray(odd));
    EXPECT_TRUE(back.bWithMetronome);
    EXPECT_EQ(uint8_t(back.ToByteArray()[41]), 1);
}

class PlayOptionsGlobal : public kvtest::GlobalStateTest
{
};

TEST_F(PlayOptionsGlobal, ResetToPianoDefaults)
{
    PlayOptions().PartIndexOfSolo = 3;
    kvtest::ResetGlobalState();
    EXPECT_EQ(PlayOptions().PartIndexOfSolo, -1);
    EXPECT_EQ(PlayOptions().InitVoice.GetPartVoice(0), 0);
}

TEST(MeterAndKeyAndTempo, DefaultsValidityAndText)
{
    TrecVyx5MeterAndKeyAndTempo m;
    m.SetToDefault();
    EXPECT_EQ(m.ToText(), QStringLiteral("4/4,C,120,Voice=0,0"));
    m.SetToInvalid();
    EXPECT_EQ(m.ToText(), QStringLiteral("0/0,,0,Voice=-1,999"));
    EXPECT_FALSE(m.MeterIsValid() || m.KeyIsValid() || m.TempoIsValid() || m.VoiceIsValid()
                 || m.ExtraTransposeIsValid());
    m.ExtraTranspose = -24;
    EXPECT_TRUE(m.ExtraTransposeIsValid());
    m.ExtraTranspose = 25;
    EXPECT_FALSE(m.ExtraTransposeIsValid());
    // By now each field is invalid, so Check must bring back the full default record.
    m.Check();
    TrecVyx5MeterAndKeyAndTempo d;
    d.SetToDefault();
    EXPECT_TRUE(m.SameWith(d));
}

TEST(MeterAndKeyAndTempo, Merge)
{
    TrecVyx5MeterAndKeyAndTempo base;
    base.SetToDefault();
    TrecVyx5MeterAndKeyAndTempo change;
    change.SetToInvalid();
    TrecVyx5MeterAndKeyAndTempo merged = base;
    merged.Merge(change);
    EXPECT_TRUE(merged.SameWith(base));

    change.Tempo = 90;
    merged.Merge(change);
    EXPECT_EQ(merged.ToText(), QStringLiteral("4/4,C,90,Voice=0,0"));

    change.SetToInvalid();
    change.Meter.Initialize(6, 8);
    change.Key.FromKey12(-3);
    change.Voice.InitializeForVoiceChange(1, 40);
    change.ExtraTranspose = -2;
    // Merge takes over just the valid fields, so tempo 90 survives from the merge before. Key -3
    // is three semitones below C, written A. The voice is valid through part 1 alone, yet part 0
    // falls from 0 to -1 with it, and the text shows Voice=-1.
    merged.Merge(change);
    EXPECT_EQ(merged.ToText(), QStringLiteral("6/8,A,90,Voice=-1,-2"));
    EXPECT_EQ(merged.Voice.GetPartVoice(1), 40); // the whole voice record is copied
    EXPECT_FALSE(merged.SameWith(base));
}

} // namespace

TEST_F(PlayOptionsGlobal, ResetFromTheApplicationOptionsDefaults)
{
    ApplicationOptions().DefaultMakeBufferOptions.VelocityForMelody = 77;
    ApplicationOptions().DefaultMakeBufferOptions.VelocityForAccomp = 200; // out of range: checked
    PlayOptions().SetToDefaultFromApplicationOptions();
    EXPECT_EQ(PlayOptions().VelocityForMelody, 77);
    EXPECT_EQ(PlayOptions().VelocityForAccomp, 100);
}
