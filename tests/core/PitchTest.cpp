/*
 * Pins down the pitch type: its score text, drum characters, MIDI conversion, both ways of
 * transposing, and ordering. Most tests run a table of cases through one method and compare the
 * resulting text, which shows digit, accidental and octave at once. Refused operations are checked
 * for leaving the pitch as it was, with a few noted exceptions. Equality goes by sound, while
 * CompareTo also separates different spellings of one sound, and sorting relies on the latter.
 */
#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <algorithm>
#include <random>

namespace {

// Builds a test pitch in one expression. A refused combination is recorded as a failure, but the
// pitch is still returned, because the ASSERT macros cannot be used in a function that returns a
// value.
TrecVyx4Pitch P(TVyx4Digit d, int octave = 0, TVyx4Accidental acc = ssNone)
{
    TrecVyx4Pitch p;
    EXPECT_TRUE(p.Initialize_ToNormalPitch(d, octave, acc));
    return p;
}

// Every pitch a note can carry: rests, digits, drums, hidden and unknown, each with every
// accidental and octave.
std::vector<TrecVyx4Pitch> AllPitches()
{
    std::vector<TrecVyx4Pitch> all;
    for (int d = Digit0; d <= DigitUnkown; ++d)
        for (int a = ssNone; a <= ssNatural; ++a)
            for (int o = -3; o <= 3; ++o) {
                TrecVyx4Pitch p;
                // Each combination must be accepted, even an accidental on a rest or on a hidden
                // digit.
                EXPECT_TRUE(p.Initialize_ToNormalPitch(TVyx4Digit(d), o, TVyx4Accidental(a)));
                all.push_back(p);
            }
    return all;
}

TEST(Pitch, TextForms)
{
    struct Case { TrecVyx4Pitch pitch; const char16_t *text; };
    TrecVyx4Pitch rest;
    rest.Initialize_ToRest();
    TrecVyx4Pitch hidden = P(DigitHide);
    // The accidental stands before the digit and the octave marks after it, one g per octave up
    // and one d per octave down. A natural is written "#b", and a hidden note reads "0" just like
    // a rest.
    const Case cases[] = {
        {P(Digit5), u"5"},
        {P(Digit4, 0, ssSharp), u"#4"},
        {P(Digit7, -1, ssFlat), u"b7d"},
        {P(Digit3, 2, ssNatural), u"#b3gg"},
        {P(Digit1, 3), u"1ggg"},
        {P(Digit2, -3), u"2ddd"},
        {rest, u"0"},
        {hidden, u"0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pitch.ToABCText(), QString::fromUtf16(c.text));
    // Making a pitch invalid changes only its digit, which is written as "0".
    TrecVyx4Pitch bad = P(Digit6, 1, ssSharp);
    bad.SetToInvalid();
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(bad.ToABCText(), QStringLiteral("#0g"));
    EXPECT_EQ(Digit_ToABCText(DigitDrum), QStringLiteral("X"));
}

TEST(Pitch, DrumTexts)
{
    struct Case { char16_t ch; bool coreFont; bool withX; const char16_t *text; };
    // The prefix tells the font: x for the core font, X otherwise. Core-font characters are
    // written as hex codes, as are others up to 0x00FF; from 0x0100 on an ordinary character
    // stands as itself. Character 0 gives no text at all, not even the prefix.
    const Case cases[] = {
        {u'A', true, true, u"x\\x0041"},
        {u'A', false, false, u"\\x0041"},
        {0x9F13, false, true, u"X\u9F13"},  // a CJK character stands as itself
        {0xF0A5, true, true, u"x\\xF0A5"},  // music-font glyphs use upper-case hex
        {0x00FF, false, true, u"X\\x00FF"},
        {0x0100, false, true, u"X\u0100"},
        {0, true, true, u""},
    };
    for (const Case &c : cases) {
        TrecVyx4DrumPitch d;
        d.Initiallize(c.ch, c.coreFont);
        EXPECT_EQ(d.ToABCText(c.withX), QString::fromUtf16(c.text)) << int(c.ch);
        // The score text reads the character back.
        if (c.ch != 0) {
            // The prefix is left off here, since only the character part is an escape that can be
            // read back.
            EXPECT_EQ(ABC_UnescapeText(d.ToABCText(false)), QString(QChar(c.ch))) << int(c.ch);
        }
    }
    TrecVyx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', true);
    EXPECT_EQ(drum.ToABCText(), QStringLiteral("x\\x0041"));
    EXPECT_TRUE(drum.IsCharDrum());
    EXPECT_FALSE(drum.WithAccidental());
    // A drum sounds as 127 whatever its character is.
    EXPECT_EQ(drum.ToMidiNote(0), 127);
}

// A drum-conversion text gives each note its pitch by one character.
TEST(Pitch, DrumConversionChars)
{
    struct Case
    {
        char16_t ch;
        bool taken;
        TVyx4Digit digit;
        char16_t drumChar;
    };
    // Either case of X, or character 0, gives a drum without a character, and '0' gives a rest.
    // Other accepted characters become the drum's own character, while a space or a slash is
    // refused.
    const Case cases[] = {
        {u'X', true, DigitDrum, 0}, {u'x', true, DigitDrum, 0},    {0, true, DigitDrum, 0},
        {u'0', true, Digit0, 0},    {u'a', true, DigitDrum, u'a'}, {0x9F13, true, DigitDrum, 0x9F13},
        {u' ', false, Digit3, 0},   {u'/', false, Digit3, 0},
    };
    for (const Case &c : cases) {
        TrecVyx4Pitch p = P(Digit3);
        // Starting from digit 3 with octave 1 makes a change visible: an accepted character resets
        // the octave to 0, a refused one leaves both.
        p.Octave = 1;
        EXPECT_EQ(p.Initialize_FromDrumConversionChar(c.ch), c.taken) << int(c.ch);
        EXPECT_EQ(p.Digit, c.digit) << int(c.ch);
        EXPECT_EQ(p.Octave, c.taken ? 0 : 1) << int(c.ch);
        EXPECT_EQ(p.DrumPitch.DrumChar, c.drumChar) << int(c.ch);
        EXPECT_FALSE(p.DrumPitch.bUseCoreFont) << int(c.ch);
    }
}

TEST(Pitch, DrumCharSteps)
{
    TrecVyx4Pitch p;
    p.Initialize_ToDrumPitch(0xFFFF, false);
    // The step stops at the end of the 16-bit range instead of wrapping to 0, yet still returns
    // true. The result says that the pitch is a drum, not that the character moved.
    EXPECT_TRUE(p.DrumPitch_NextChar());
    EXPECT_EQ(p.DrumPitch.DrumChar, 0xFFFF);
    p.DrumPitch.DrumChar = 0;
    EXPECT_TRUE(p.DrumPitch_PrevChar());
    EXPECT_EQ(p.DrumPitch.DrumChar, 0);
    EXPECT_FALSE(p.IsCharDrum());
    // Character 0 does not count as a character drum, but stepping forward from it works and
    // reaches 1.
    EXPECT_TRUE(p.DrumPitch_NextChar());
    EXPECT_EQ(p.DrumPitch.DrumChar, 1);

    TrecVyx4Pitch note = P(Digit3);
    EXPECT_FALSE(note.DrumPitch_NextChar());
    EXPECT_FALSE(note.DrumPitch_PrevChar());
}

TEST(Pitch, MidiNotes)
{
    struct Case { TrecVyx4Pitch pitch; int transpose; int midi; };
    TrecVyx4Pitch rest;
    rest.Initialize_ToRest();
    TrecVyx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', false);
    // Digit 1 in octave 0 is 60, an octave adds 12 and an accidental one semitone: #7g is 60 + 11
    // + 12 + 1 = 84. A hidden note counts as digit 1 here. Rests and drums keep their fixed values
    // and ignore the transposition.
    const Case cases[] = {
        {P(Digit1), 0, 60},
        {P(Digit7, 1, ssSharp), 0, 84},
        {P(Digit1, 0, ssFlat), 0, 59},
        {P(Digit1, -3), 0, 24},
        {P(Digit5, 0, ssNatural), 0, 67},
        {P(Digit5), 0, 67},
        {P(Digit1), 2, 62},
        {P(DigitHide), 0, 60},
        {rest, 0, 0},
        {rest, 5, 0},
        {drum, 0, 127},
        {P(Digit1), -61, 255}, // modulo 256, as a byte wraps
        {P(Digit1), 196, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.pitch.ToMidiNote(c.transpose), c.midi) << c.pitch.ToABCText().toStdString();
}

TEST(Pitch, FromMidiNote)
{
    const char *spellings[12] = {"1", "#1", "2", "#2", "3", "4", "#4", "5", "#5", "6", "#6", "7"};
    // 24 is 1ddd and 107 is 7ggg (60 + 11 + 36), the ends of what the three octaves either way can
    // hold without accidentals.
    for (int v = 24; v <= 107; ++v) {
        TrecVyx4Pitch p;
        ASSERT_TRUE(p.FromMidiNote(v));
        EXPECT_EQ(p.ToMidiNote(0), v);
        // MIDI octaves are counted from 0, so the one starting at 60 needs 60 / 12 - 5 = 0.
        EXPECT_EQ(p.Octave, v / 12 - 5);
        // Clearing the octave on a copy leaves only the spelling to compare; black keys are always
        // spelled with a sharp.
        TrecVyx4Pitch plain = p;
        plain.Octave = 0;
        EXPECT_EQ(plain.ToABCText(), QString::fromLatin1(spellings[v % 12]));
    }
    TrecVyx4Pitch p;
    ASSERT_TRUE(p.FromMidiNote(61));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("#1"));

    // 23 and 108 lie just outside the range. A refused value leaves digit, octave and accidental
    // untouched.
    for (int v : {23, 108, 1, 126, -5, 300}) {
        TrecVyx4Pitch q = P(Digit6, 1, ssFlat);
        EXPECT_FALSE(q.FromMidiNote(v)) << v;
        EXPECT_EQ(q.ToABCText(), QStringLiteral("b6g")) << v;
    }
    TrecVyx4Pitch q = P(Digit6);
    // 0 and 127 are exceptions: the call returns false but still turns the pitch into a rest or
    // into a drum without a character. A false result therefore does not mean that nothing
    // changed.
    EXPECT_FALSE(q.FromMidiNote(0));
    EXPECT_EQ(q.Digit, Digit0);
    EXPECT_FALSE(q.FromMidiNote(127));
    EXPECT_TRUE(q.IsDrum());
    EXPECT_EQ(q.DrumPitch.DrumChar, 0);
}

TEST(Pitch, NaturalTransposition)
{
    struct Case { TrecVyx4Pitch from; int offset; bool keep; bool ok; const char *to; };
    // The offset counts scale steps, not semitones. The accidental is dropped unless the flag
    // keeps it, so #4 moved by 2 gives 6 or #6. A move past the third octave either way fails and
    // changes nothing.
    const Case cases[] = {
        {P(Digit7), 1, false, true, "1g"},
        {P(Digit7, 3), 1, false, false, "7ggg"},
        {P(Digit1), -7, false, true, "1d"},
        {P(Digit1), -1, false, true, "7d"},   // floored: one step below the tonic
        {P(Digit1), 7, false, true, "1g"},
        {P(Digit1, -3), -1, false, false, "1ddd"},
        {P(Digit4, 0, ssSharp), 2, false, true, "6"},
        {P(Digit4, 0, ssSharp), 2, true, true, "#6"},
        {P(Digit5, 0, ssFlat), -4, true, true, "b1"},
    };
    for (const Case &c : cases) {
        TrecVyx4Pitch p = c.from;
        const bool ok = p.Transpose_Natural(c.offset, c.keep);
        EXPECT_EQ(ok, c.ok) << c.from.ToABCText().toStdString() << " " << c.offset;
        EXPECT_EQ(p.ToABCText(), QString::fromLatin1(c.to)) << c.from.ToABCText().toStdString() << " " << c.offset;
    }
    // More than seven steps in one call is refused, however much room the octaves leave.
    for (int offset : {-8, 8, 100}) {
        TrecVyx4Pitch p = P(Digit3);
        EXPECT_FALSE(p.Transpose_Natural(offset, false));
        EXPECT_EQ(p.ToABCText(), QStringLiteral("3"));
    }
    // Every digit and every offset: the scale degree and octave follow floored arithmetic.
    for (int d = 1; d <= 7; ++d)
        for (int off = -7; off <= 7; ++off) {
            TrecVyx4Pitch p = P(TVyx4Digit(d));
            ASSERT_TRUE(p.Transpose_Natural(off, false));
            const int steps = (d - 1) + off;
            // Position on the scale is octave * 7 + digit - 1. From digit 1 an offset of -1 must
            // give -1, which is octave -1 with digit 7: -7 + 6.
            EXPECT_EQ(int(p.Octave) * 7 + (int(p.Digit) - 1), steps) << d << " " << off;
        }
}

TEST(Pitch, SemitoneTransposition)
{
    TrecVyx4Pitch p = P(Digit4, 0, ssSharp);
    // #4 is 66, and one semitone more is 67, written as 5.
    ASSERT_TRUE(p.Transpose_Semitone(1));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("5"));
    p = P(Digit3);
    ASSERT_TRUE(p.Transpose_Semitone(-12));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("3d"));
    p = P(Digit1, 0, ssFlat);
    // With true as second argument the offset is in semitones: b1 is 59, and 59 + 2 = 61 is
    // spelled #1.
    ASSERT_TRUE(p.Transpose(2, true));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("#1"));

    p = P(Digit5);
    // One octave, 12 semitones, is accepted above; 13 is refused in both directions.
    EXPECT_FALSE(p.Transpose_Semitone(13));
    EXPECT_FALSE(p.Transpose_Semitone(-13));
    p = P(Digit7, 3, ssSharp); // 108 + 1 is outside the MIDI range the program writes
    EXPECT_FALSE(p.Transpose_Semitone(1));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("#7ggg"));

    TrecVyx4Pitch drum;
    drum.Initialize_ToDrumPitch(u'A', false);
    TrecVyx4Pitch rest;
    rest.Initialize_ToRest();
    TrecVyx4Pitch hidden = P(DigitHide);
    // Drums, rests and hidden notes have no place on the scale, so each kind of move must fail and
    // leave their text alone.
    for (TrecVyx4Pitch q : {drum, rest, hidden}) {
        const QString before = q.ToABCText();
        EXPECT_FALSE(q.Transpose_Semitone(1));
        EXPECT_FALSE(q.Transpose_Natural(1, false));
        EXPECT_FALSE(q.Adjust_Natural_1th_Up());
        EXPECT_EQ(q.ToABCText(), before);
    }
    TrecVyx4Pitch up = P(Digit7);
    // One step up from 7 crosses into the next octave, and the step down has to come back across
    // the same border.
    EXPECT_TRUE(up.Adjust_Natural_1th_Up());
    EXPECT_EQ(up.ToABCText(), QStringLiteral("1g"));
    EXPECT_TRUE(up.Adjust_Natural_1th_Down());
    EXPECT_EQ(up.ToABCText(), QStringLiteral("7"));
}

TEST(Pitch, PredicatesAndEquality)
{
    // Equality compares the sound, so #3 and 4, both 65, are equal although they are written
    // differently.
    EXPECT_TRUE(P(Digit3, 0, ssSharp) == P(Digit4));
    EXPECT_TRUE(P(Digit5, 0, ssNatural) == P(Digit5));
    EXPECT_FALSE(P(Digit5) == P(Digit5, 1));
    EXPECT_TRUE(P(Digit1, 1) > P(Digit7));
    // Both #3 and b4 count, the accidentals that fall between 3 and 4, where there is no black
    // key.
    EXPECT_TRUE(P(Digit3, 0, ssSharp).IncludeSharp3());
    EXPECT_TRUE(P(Digit4, 0, ssFlat).IncludeSharp3());
    EXPECT_FALSE(P(Digit4, 0, ssSharp).IncludeSharp3());
    EXPECT_TRUE(P(Digit2, 1).IsHighTune());
    EXPECT_EQ(P(Digit2, 1, ssSharp).RemoveAccidental().ToABCText(), QStringLiteral("2g"));

    // The order of the operands matters: #4 matches a plain 4 in the same octave, but a plain 4
    // does not match #4. A different octave never matches.
    EXPECT_TRUE(P(Digit4, 0, ssSharp).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4)));
    EXPECT_FALSE(P(Digit4).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4, 0, ssSharp)));
    EXPECT_FALSE(P(Digit4, 0, ssNatural).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4)));
    EXPECT_FALSE(P(Digit4, 0, ssSharp).IsSamePitchTo_AccidentalWithinMeasure(P(Digit4, 1)));

    TrecVyx4Pitch p;
    p.SetToDefault();
    EXPECT_EQ(p.ToABCText(), QStringLiteral("1"));
}

TEST(Pitch, IntegerInitialisationIsRangeChecked)
{
    TrecVyx4Pitch p;
    // The integer codes for accidentals are -1 for flat, 1 for sharp and 2 for natural.
    EXPECT_TRUE(p.Initialize_ToNormalPitch(5, -2, -1));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("b5dd"));
    EXPECT_TRUE(p.Initialize_ToNormalPitch(2, 1, 2));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("#b2g"));
    EXPECT_TRUE(p.Initialize_ToNormalPitch(3, 0, 7)); // unknown accidental code: none
    EXPECT_EQ(p.ToABCText(), QStringLiteral("3"));
    // Digits run up to 10 and octaves from -3 to 3. A refused call must not apply part of its
    // arguments: the sharp asked for here does not appear either.
    for (auto [d, o] : {std::pair{11, 0}, {-1, 0}, {255, 0}, {3, 4}, {3, -4}, {3, 200}}) {
        TrecVyx4Pitch q = P(Digit6);
        EXPECT_FALSE(q.Initialize_ToNormalPitch(d, o, 1)) << d << " " << o;
        EXPECT_EQ(q.ToABCText(), QStringLiteral("6"));
    }
    TVyx4Digit digit = Digit5;
    EXPECT_FALSE(EnumFromOrd(11, digit));
    // A failed conversion leaves the variable alone, so a caller can preset a fallback.
    EXPECT_EQ(digit, Digit5);
    EXPECT_TRUE(EnumFromOrd(10, digit));
    EXPECT_EQ(digit, DigitUnkown);
    TVyx4Accidental acc = ssNone;
    EXPECT_FALSE(EnumFromOrd(4, acc));
    TVyx4Octave octave = 0;
    EXPECT_FALSE(Octave_FromInt(-4, octave));
    EXPECT_TRUE(Octave_FromInt(-3, octave));
    EXPECT_EQ(octave, -3);
}

TEST(Pitch, CompareOrdersEnharmonicsAsDocumented)
{
    // Both sound as 65 and are equal under ==, but here the spelling decides: the lower scale
    // position sorts first. For the same reason b1 comes after 7d although both are 59. CompareTo
    // returning 0 is therefore stricter than ==.
    EXPECT_EQ(P(Digit3, 0, ssSharp).CompareTo(P(Digit4)), -1);
    EXPECT_EQ(P(Digit4).CompareTo(P(Digit3, 0, ssSharp)), 1);
    EXPECT_EQ(P(Digit1, 0, ssFlat).CompareTo(P(Digit7, -1)), 1);
    EXPECT_EQ(P(Digit7, -1).CompareTo(P(Digit1, 0, ssFlat)), -1);
    EXPECT_EQ(P(Digit7, 0, ssSharp).CompareTo(P(Digit1, 1)), -1);
    EXPECT_EQ(P(Digit1, 1).CompareTo(P(Digit7, 0, ssSharp)), 1);
    EXPECT_EQ(P(Digit4, 0, ssFlat).CompareTo(P(Digit3)), 1);
    EXPECT_EQ(P(Digit1, 0, ssSharp).CompareTo(P(Digit2, 0, ssFlat)), -1);
    EXPECT_EQ(P(Digit5).CompareTo(P(Digit6)), -1);
    // A pitch compared with itself is equal, also for the spellings that sort first or last.
    for (TrecVyx4Pitch p : {P(Digit3, 0, ssSharp), P(Digit7, 1, ssSharp), P(Digit1, 0, ssFlat), P(Digit4, -1, ssFlat)})
        EXPECT_EQ(p.CompareTo(p), 0) << p.ToABCText().toStdString();
    // The natural sign sounds and sorts like the plain note.
    EXPECT_EQ(P(Digit5, 0, ssNatural).CompareTo(P(Digit5)), 0);
}

TEST(Pitch, CompareIsAStrictWeakOrdering)
{
    const std::vector<TrecVyx4Pitch> all = AllPitches();
    for (const TrecVyx4Pitch &a : all) {
        ASSERT_EQ(a.CompareTo(a), 0) << a.ToABCText().toStdString();
        // Swapping the operands must flip the sign for each pair; a comparison that says "less"
        // both ways would break sorting.
        for (const TrecVyx4Pitch &b : all)
            ASSERT_EQ(a.CompareTo(b), -b.CompareTo(a)) << a.ToABCText().toStdString() << " " << b.ToABCText().toStdString();
    }
    // Transitivity of "less" and of "equivalent" over every triple would be slow; the
    // ordering is a lexicographic key, so checking it against a sort is enough.
    std::vector<TrecVyx4Pitch> sorted = all;
    // A fixed seed keeps the shuffle repeatable, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::shuffle(sorted.begin(), sorted.end(), rng);
    // Many equal elements (each pitch three times) are what broke sorting before.
    std::vector<TrecVyx4Pitch> many;
    for (int i = 0; i < 3; ++i)
        many.insert(many.end(), sorted.begin(), sorted.end());
    // std::sort has undefined behaviour if the comparison is not a strict weak ordering, so the
    // pair checks above come first and stop the test on failure.
    std::sort(many.begin(), many.end(), [](const TrecVyx4Pitch &x, const TrecVyx4Pitch &y) { return x.CompareTo(y) < 0; });
    for (size_t i = 1; i < many.size(); ++i)
        ASSERT_LE(many[i - 1].CompareTo(many[i]), 0) << i;
    // Neighbours in order do not prove that distant elements are, if the comparison is not
    // transitive. Every 17th later element is sampled to keep this quadratic check short.
    for (size_t i = 0; i < many.size(); ++i)
        for (size_t j = i + 1; j < many.size(); j += 17)
            ASSERT_LE(many[i].CompareTo(many[j]), 0) << i << " " << j;
}

} // namespace
