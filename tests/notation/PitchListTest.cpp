/*
 * Builds small pitch lists, runs the Pitches_ functions on them and compares the outcome with an
 * expected text, flag, index or byte list. P makes one pitch and Text turns a whole list into ABC
 * text, in which g after a digit raises it an octave and d lowers it. Comparison and searching go
 * by sounding note, so the tests read lists back as text, where spelling and order still show.
 */
#include "notation/Vyx4.Basic.Pitches.h"

#include <gtest/gtest.h>

namespace {

// Digit, octave, accidental code (-1 flat, 1 sharp, 2 natural).
TrecVyx4Pitch P(int digit, int octave = 0, int acc = 0)
{
    TrecVyx4Pitch p;
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(p.Initialize_ToNormalPitch(digit, octave, acc));
    return p;
}

QString Text(const TVyx4Pitches &l) { return Pitches_ToABCText(l); }

TEST(PitchList, SortByMidiNote)
{
    // The notes are 67, 72 and 64, so ascending order is 3, 5, 1g; the true flag below reverses
    // it.
    TVyx4Pitches l = {P(5), P(1, 1), P(3)};
    Pitches_Sort(l);
    EXPECT_EQ(Text(l), QStringLiteral("351g"));
    Pitches_Sort(l, true);
    EXPECT_EQ(Text(l), QStringLiteral("1g53"));

    // Enharmonic pitches are equal (b2 and #1 are 61, 7d and b1 are 59) and keep their
    // order.
    TVyx4Pitches e = {P(2, 0, -1), P(1, 0, 1), P(7, -1), P(1, 0, -1)};
    Pitches_Sort(e);
    EXPECT_EQ(Text(e), QStringLiteral("7db1b2#1"));
}

TEST(PitchList, DuplicatesKeepTheLastOccurrence)
{
    TVyx4Pitches l = {P(1), P(3), P(1), P(5)};
    // The result is the index of the earlier twin: the 1 at index 0 recurs at index 2. Removal
    // drops that earlier one, hence 315.
    EXPECT_EQ(Pitches_IndexOfFirstDuplicate(l), 0);
    EXPECT_TRUE(Pitches_RemoveDuplicates(l));
    EXPECT_EQ(Text(l), QStringLiteral("315"));
    EXPECT_FALSE(Pitches_RemoveDuplicates(l));

    // Both sound as 61, so they are duplicates despite their spelling, and the later spelling
    // stays.
    TVyx4Pitches e = {P(1, 0, 1), P(2, 0, -1)};
    EXPECT_TRUE(Pitches_RemoveDuplicates(e));
    EXPECT_EQ(Text(e), QStringLiteral("b2"));

    // The list is still 315 from the first half of the test.
    EXPECT_EQ(Pitches_IndexOf(l, P(5)), 2);
    EXPECT_EQ(Pitches_IndexOf(l, P(4, 0, -1)), 0); // b4 sounds as 3
    EXPECT_EQ(Pitches_IndexOf(l, P(2)), -1);
}

TEST(PitchList, DeleteRanges)
{
    const TVyx4Pitches four = {P(1), P(2), P(3), P(4)};
    const struct
    {
        // A negative count deletes through to the end, and a count that is too large stops there.
        // An index outside the list, such as -1 or 4 here, changes nothing.
        int index, count;
        const char *left;
    } rows[] = {
        {1, -1, "1"}, {1, 2, "14"}, {2, 100, "12"}, {0, 0, "1234"}, {-1, 1, "1234"}, {4, 1, "1234"}, {3, 1, "123"},
        {0, std::numeric_limits<int32_t>::max(), ""},
    };
    for (const auto &r : rows) {
        TVyx4Pitches l = four;
        Pitches_Delete(l, r.index, r.count);
        EXPECT_EQ(Text(l), QString::fromLatin1(r.left)) << r.index << "," << r.count;
    }
}

TEST(PitchList, EqualityAndSingle)
{
    // Two empty lists do not count as equal. Otherwise length, order and sounding note decide, so
    // #3 matches 4.
    EXPECT_FALSE(Pitches_IsEqual({}, {}));
    EXPECT_TRUE(Pitches_IsEqual({P(1), P(3, 0, 1)}, {P(1), P(4)}));
    EXPECT_FALSE(Pitches_IsEqual({P(1)}, {P(1), P(1)}));
    EXPECT_FALSE(Pitches_IsEqual({P(1), P(2)}, {P(2), P(1)}));
    EXPECT_TRUE(Pitches_IsSingle({P(1)}));
    EXPECT_FALSE(Pitches_IsSingle({}));
}

TEST(PitchList, OctaveMovesAllOrNothing)
{
    // The 1 is already in octave 3 and cannot rise, so the 5 must stay put as well.
    TVyx4Pitches l = {P(1, 3), P(5)};
    EXPECT_FALSE(Pitches_CanIncreaseOctave(l));
    EXPECT_FALSE(Pitches_IncreaseOctave(l));
    EXPECT_EQ(Text(l), QStringLiteral("1ggg5"));
    EXPECT_TRUE(Pitches_DecreaseOctave(l));
    EXPECT_EQ(Text(l), QStringLiteral("1gg5d"));

    TVyx4Pitches low = {P(2, -3)};
    EXPECT_FALSE(Pitches_DecreaseOctave(low));
    TVyx4Pitches empty;
    EXPECT_FALSE(Pitches_CanIncreaseOctave(empty));
    EXPECT_FALSE(Pitches_CanDecreaseOctave(empty));
}

TEST(PitchList, MidiNotesAndSharp3)
{
    TrecVyx4Pitch invalid;
    invalid.SetToInvalid();
    std::vector<uint8_t> bytes;
    // The key is added to each sounding note: 60 + 2 = 62 and 55 + 2 = 57. The invalid pitch gives
    // 0 but keeps its place, so bytes stay aligned with pitches.
    Pitches_ToMidiNotes({P(1), invalid, P(5, -1)}, 2, bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{62, 0, 57}));
    // A rest sounds nothing and a drum stroke is always 127, whatever the key.
    TrecVyx4Pitch rest, drum;
    rest.Initialize_ToRest();
    drum.Initialize_ToDrumPitch(u'A', true);
    Pitches_ToMidiNotes({rest, drum, P(7, 0, 1)}, -5, bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 127, 67}));
    // The vector still holds three bytes here, so the call has to clear it.
    Pitches_ToMidiNotes({}, 0, bytes);
    EXPECT_TRUE(bytes.empty());

    // The four spellings that name a note with a plain digit of its own.
    for (const TrecVyx4Pitch &p : {P(3, 0, 1), P(7, 1, 1), P(1, -1, -1), P(4, 0, -1)})
        EXPECT_TRUE(Pitches_IncludeSharp3({P(1), p})) << p.ToABCText().toStdString();
    EXPECT_FALSE(Pitches_IncludeSharp3({P(1), P(4, 0, 1), P(3, 0, -1), P(3, 0, 2)}));
    EXPECT_FALSE(Pitches_IncludeSharp3({}));

    TVyx4Pitches l;
    Pitches_Add(l, P(2));
    Pitches_Add(l, P(2));
    EXPECT_EQ(Text(l), QStringLiteral("22"));
}

TEST(PitchList, TextForms)
{
    // A single pitch gets no brackets, while an empty list still gives a pair.
    EXPECT_EQ(Pitches_ToABCText_Chord({P(5)}), QStringLiteral("5"));
    EXPECT_EQ(Pitches_ToABCText_Chord({P(1), P(3, 0, -1), P(5, 1)}), QStringLiteral("[1b35g]"));
    EXPECT_EQ(Pitches_ToABCText_Chord({}), QStringLiteral("[]"));
    EXPECT_EQ(Pitches_ToABCText_Grace({P(2), P(1, 0, 2)}), QStringLiteral("{2#b1}"));
    EXPECT_EQ(Pitches_ToABCText_WithChordMark({P(1), P(3)}, 0.5f), QStringLiteral("1{C:0.500}3{C:0.500}"));
    EXPECT_EQ(Pitches_ToABCText_WithChordMark({}, 0.5f), QString());
}

} // namespace
