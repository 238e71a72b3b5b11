/*
 * Checks the value types of the notation core (durations, octaves, accidentals, meters, key
 * signatures, fonts), mostly by running tables of inputs and expected results through the
 * library's functions. Most tests need no set-up and share nothing but kDurations, which holds the
 * expected properties of each duration. The default font tests differ: they derive from a
 * global-state fixture and write a defaultfont.txt under KELVORA_HOME before calling
 * SetToDefault_Init, so file content and call order decide their results. Many checks start an
 * output at an impossible or different value, so that a function which fails to write it is
 * caught.
 */
#include "core/Vyx4.Basic.Common.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>

namespace {

// The expected view of one duration. dv counts quarter notes, so sd4th is 1. An underline halves
// the value, dots add a half, then a quarter, then an eighth of it, and a right line adds one
// whole quarter: sd16thDot is 0.25 + 0.125 = 0.375, and sd1th with three lines is 1 + 3 = 4.
struct DurationRow
{
    TVyx4Duration d;
    const char *suffix;
    float dv;
    int underlines, dots, lines;
};

// sdNone and sd4th have the same suffix, DV and mark counts, so none of these can tell the two
// apart.
const DurationRow kDurations[] = {
    {sdNone, "", 1, 0, 0, 0},
    {sd64th, "____", 0.0625f, 4, 0, 0},
    {sd32th, "___", 0.125f, 3, 0, 0},
    {sd32thDot, "___.", 0.1875f, 3, 1, 0},
    {sd16th, "__", 0.25f, 2, 0, 0},
    {sd16thDot, "__.", 0.375f, 2, 1, 0},
    {sd16thDotDot, "__..", 0.4375f, 2, 2, 0},
    {sd8th, "_", 0.5f, 1, 0, 0},
    {sd8thDot, "_.", 0.75f, 1, 1, 0},
    {sd8thDotDot, "_..", 0.875f, 1, 2, 0},
    {sd8thDotDotDot, "_...", 0.9375f, 1, 3, 0},
    {sd4th, "", 1, 0, 0, 0},
    {sd4thDot, ".", 1.5f, 0, 1, 0},
    {sd4thDotDot, "..", 1.75f, 0, 2, 0},
    {sd4thDotDotDot, "...", 1.875f, 0, 3, 0},
    {sd2th, "-", 2, 0, 0, 1},
    {sd2thDot, "--", 3, 0, 0, 2},
    {sd1th, "---", 4, 0, 0, 3},
    {sd1thPlus1, "----", 5, 0, 0, 4},
    {sd1thPlus2, "-----", 6, 0, 0, 5},
    {sd1thPlus3, "------", 7, 0, 0, 6},
    {sd1thPlus4, "-------", 8, 0, 0, 7},
};

TEST(Duration, Table)
{
    // A duration added to the enum without a row here stops the test at once, before the loop
    // gives a false sense of coverage.
    ASSERT_EQ(std::size(kDurations), size_t(Vyx4DurationCount));
    for (const DurationRow &r : kDurations) {
        SCOPED_TRACE(int(r.d));
        EXPECT_EQ(Duration_ToABCText(r.d), QString::fromLatin1(r.suffix));
        EXPECT_FLOAT_EQ(Duration_ToDV(r.d), r.dv);
        EXPECT_EQ(Duration_GetUnderlineCount(r.d), r.underlines);
        EXPECT_EQ(Duration_GetRightDotCount(r.d), r.dots);
        EXPECT_EQ(Duration_GetRightLineCount(r.d), r.lines);
        // No row expects -1, so an output that Duration_GetMarkCounts leaves unwritten fails in
        // the checks below.
        int u = -1, dt = -1, l = -1;
        Duration_GetMarkCounts(r.d, u, dt, l);
        EXPECT_EQ(u, r.underlines);
        EXPECT_EQ(dt, r.dots);
        EXPECT_EQ(l, r.lines);
        // Relies on the enum order: every duration with right lines sits at sd2th or after it.
        // Inserting an enumerator elsewhere in the order can break this comparison.
        EXPECT_EQ(Duration_WithRightLine(r.d), r.d >= sd2th);
        EXPECT_EQ(Duration_WithRightDuration(r.d), r.dots > 0 || r.lines > 0);
        EXPECT_EQ(Duration_WithUnderline(r.d), r.underlines > 0);
        // DV 1 maps back to sd4th, so sdNone cannot make the round trip.
        if (r.d != sdNone) {
            TVyx4Duration back = sd1th;
            EXPECT_TRUE(Duration_FromDV(back, r.dv));
            EXPECT_EQ(back, r.d);
        }
    }
    // A byte that is no duration has DV 0 and leaves the count outputs alone.
    const TVyx4Duration stray = TVyx4Duration(22);
    EXPECT_EQ(Duration_ToDV(stray), 0.0f);
    // A negative start value tells an untouched count from one that was reset to zero.
    int u = -7, dt = -7, l = -7;
    Duration_GetMarkCounts(stray, u, dt, l);
    EXPECT_EQ(u, -7);
    TVyx4Duration d = sd8th;
    // Ordinals run from 0 to 21, so 22 is the first one past the end. A refused ordinal leaves the
    // output as it was, here sd8th.
    EXPECT_FALSE(EnumFromOrd(22, d));
    EXPECT_EQ(d, sd8th);
    EXPECT_TRUE(EnumFromOrd(21, d));
    EXPECT_EQ(d, sd1thPlus4);
}

// The lookup by DV allows a small tolerance: 3.0005 still finds sd2thDot at 3, while 0.3 lies
// between sd16th (0.25) and sd16thDot (0.375) and matches neither. A failed lookup resets the
// output to sdNone, unlike EnumFromOrd, which keeps the old value.
TEST(Duration, FromDVAndUnderlines)
{
    TVyx4Duration d = sd8th;
    EXPECT_TRUE(Duration_FromDV(d, 1.0f));
    EXPECT_EQ(d, sd4th);
    EXPECT_FALSE(Duration_FromDV(d, 0.3f));
    EXPECT_EQ(d, sdNone);
    EXPECT_TRUE(Duration_FromDV(d, 3.0005f));
    EXPECT_EQ(d, sd2thDot);
    // The index is the underline count. Counts outside 0 to 4, such as 5 here and -1 below, fall
    // back to sd4th.
    const TVyx4Duration byCount[] = {sd4th, sd8th, sd16th, sd32th, sd64th, sd4th};
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(Duration_FromUnderlineCount(n), byCount[n]) << n;
    EXPECT_EQ(Duration_FromUnderlineCount(-1), sd4th);
}

TEST(Duration, Steps)
{
    // With all set, a step moves to the neighbour in the full enum and stays put at either end:
    // sd8th goes down to sd16thDotDot. Without it, the step uses a shorter list from sd32th to
    // sd1th that skips forms such as sd32thDot and sd16thDotDot, so sd8th goes down to sd16thDot.
    // A start beyond that list's ends lands on the nearer end whichever way it steps, and sdNone
    // becomes sd4th in all modes.
    struct Case { TVyx4Duration from; bool shorter; bool all; TVyx4Duration to; };
    const Case cases[] = {
        {sd1thPlus4, false, true, sd1thPlus4},
        {sd64th, true, true, sd64th},
        {sd8th, true, true, sd16thDotDot},
        {sd8th, false, true, sd8thDot},
        {sdNone, true, true, sd4th},
        {sdNone, false, true, sd4th},
        {sd64th, true, false, sd32th},
        {sd32th, true, false, sd32th},
        {sd32thDot, true, false, sd32th},
        {sd16th, true, false, sd32th},
        {sd16thDotDot, true, false, sd16thDot},
        {sd8th, true, false, sd16thDot},
        {sd4thDot, true, false, sd4th},
        {sdNone, true, false, sd4th},
        {sd1thPlus1, true, false, sd1th},
        {sd1thPlus4, true, false, sd1th},
        {sd64th, false, false, sd32th},
        {sd32thDot, false, false, sd16th},
        {sd4th, false, false, sd4thDot},
        {sd2thDot, false, false, sd1th},
        {sd1th, false, false, sd1th},
        {sd1thPlus3, false, false, sd1th},
        {sdNone, false, false, sd4th},
    };
    for (const Case &c : cases) {
        TVyx4Duration d = c.from;
        // The duration is changed in place, so each case works on its own copy of the start value.
        Duration_Step(d, c.shorter, c.all);
        EXPECT_EQ(d, c.to) << int(c.from) << " shorter " << c.shorter << " all " << c.all;
    }
}

TEST(Duration, CyclesAndStrips)
{
    using Fn = void (*)(TVyx4Duration &);
    // The functions under test share one signature, which lets a single table drive them all; what
    // names the function in a failure message, since the pointer would not.
    struct Case { const char *what; Fn fn; TVyx4Duration from; TVyx4Duration to; };
    // Dots go from none to one to two and back to none, but sd16th and sd32th stop at one and
    // sd64th has no dotted form to go to. Underlines keep the dots where the shorter note has such
    // a form and drop the excess otherwise: sd8thDotDotDot becomes sd16thDotDot. Plain and dotted
    // notes wrap from the 32nd back to the quarter; only Duration_HalvePlain goes on to sd64th.
    // Input that does not fit a function mostly ends at the quarter, as when Duration_RemoveDots
    // turns the undotted sd8th into sd4th.
    const Case cases[] = {
        {"dots", Duration_CycleDots, sd16thDot, sd16th},
        {"dots", Duration_CycleDots, sd16thDotDot, sd16th},
        {"dots", Duration_CycleDots, sd8thDot, sd8thDotDot},
        {"dots", Duration_CycleDots, sd8thDotDot, sd8th},
        {"dots", Duration_CycleDots, sd8thDotDotDot, sd8th},
        {"dots", Duration_CycleDots, sd32th, sd32thDot},
        {"dots", Duration_CycleDots, sd32thDot, sd32th},
        {"dots", Duration_CycleDots, sd64th, sd64th},
        {"dots", Duration_CycleDots, sd4th, sd4thDot},
        {"dots", Duration_CycleDots, sd4thDot, sd4thDotDot},
        {"dots", Duration_CycleDots, sd4thDotDot, sd4th},
        {"dots", Duration_CycleDots, sd4thDotDotDot, sd4th},
        {"dots", Duration_CycleDots, sd2th, sd4thDot},
        {"dots", Duration_CycleDots, sdNone, sd4thDot},
        {"lines", Duration_CycleRightLines, sd4th, sd2th},
        {"lines", Duration_CycleRightLines, sdNone, sd2th},
        {"lines", Duration_CycleRightLines, sd2thDot, sd1th},
        {"lines", Duration_CycleRightLines, sd1thPlus3, sd1thPlus4},
        {"lines", Duration_CycleRightLines, sd1thPlus4, sd4th},
        {"lines", Duration_CycleRightLines, sd8th, sd4th},
        {"underlines", Duration_CycleUnderlines, sd4th, sd8th},
        {"underlines", Duration_CycleUnderlines, sd2th, sd8th},
        {"underlines", Duration_CycleUnderlines, sd32th, sd4th},
        {"underlines", Duration_CycleUnderlines, sd64th, sd4th},
        {"underlines", Duration_CycleUnderlines, sd4thDot, sd8thDot},
        {"underlines", Duration_CycleUnderlines, sd16thDot, sd32thDot},
        {"underlines", Duration_CycleUnderlines, sd32thDot, sd4thDot},
        {"underlines", Duration_CycleUnderlines, sd16thDotDot, sd32thDot},
        {"underlines", Duration_CycleUnderlines, sd4thDotDot, sd8thDotDot},
        {"underlines", Duration_CycleUnderlines, sd8thDotDot, sd16thDotDot},
        {"underlines", Duration_CycleUnderlines, sd4thDotDotDot, sd8thDotDotDot},
        {"underlines", Duration_CycleUnderlines, sd8thDotDotDot, sd16thDotDot},
        {"halve", Duration_HalvePlain, sd4th, sd8th},
        {"halve", Duration_HalvePlain, sd32th, sd64th},
        {"halve", Duration_HalvePlain, sd64th, sd4th},
        {"halve", Duration_HalvePlain, sd8thDot, sd4th},
        {"remove dots", Duration_RemoveDots, sd16thDotDot, sd16th},
        {"remove dots", Duration_RemoveDots, sd8thDotDotDot, sd8th},
        {"remove dots", Duration_RemoveDots, sd32thDot, sd32th},
        {"remove dots", Duration_RemoveDots, sd8th, sd4th},
        {"remove dots", Duration_RemoveDots, sd4thDot, sd4th},
        {"remove underlines", Duration_RemoveUnderlines, sd64th, sd4th},
        {"remove underlines", Duration_RemoveUnderlines, sd32thDot, sd4thDot},
        {"remove underlines", Duration_RemoveUnderlines, sd16thDotDot, sd4thDotDot},
        {"remove underlines", Duration_RemoveUnderlines, sd8thDotDotDot, sd4thDotDotDot},
        {"remove underlines", Duration_RemoveUnderlines, sd2th, sd2th},
        {"remove underlines", Duration_RemoveUnderlines, sdNone, sdNone},
    };
    for (const Case &c : cases) {
        TVyx4Duration d = c.from;
        c.fn(d);
        EXPECT_EQ(d, c.to) << c.what << " from " << int(c.from);
    }
}

TEST(Duration, Arrays)
{
    TVyx4DurationArray all;
    DurationArray_GetAll(all);
    ASSERT_EQ(int(all.size()), DurationArray_GetAllCount());
    // One fewer than the 22 enum values: the list starts at sd64th and leaves out sdNone.
    EXPECT_EQ(DurationArray_GetAllCount(), 21);
    EXPECT_EQ(all.front(), sd64th);
    EXPECT_EQ(all.back(), sd1thPlus4);

    TVyx4DurationArray a;
    TVyx4Duration d = sd8th;
    // An empty array does not count as all the same, and the output is cleared to sdNone rather
    // than left at sd8th.
    EXPECT_FALSE(DurationArray_AllSame(a, d));
    EXPECT_EQ(d, sdNone);
    DurationArray_Add(a, sd8th);
    DurationArray_Add(a, sd8th);
    EXPECT_TRUE(DurationArray_AllSame(a, d));
    EXPECT_EQ(d, sd8th);
    DurationArray_Add(a, sd16th);
    EXPECT_FALSE(DurationArray_AllSame(a, d));
    // sd8th is both the value d already had and the first entry of the mixed array, so this holds
    // whether the function keeps d or writes the first entry.
    EXPECT_EQ(d, sd8th);
    TVyx4DurationArray b;
    DurationArray_Reverse(a, b);
    EXPECT_EQ(b, (TVyx4DurationArray{sd16th, sd8th, sd8th}));
}

TEST(Octave, DotsAndSteps)
{
    // Octaves run from -3 to 3. The sign picks the side of the dots and the total is the absolute
    // value: -2 gives high 0, low 2, total 2.
    for (int o = -3; o <= 3; ++o) {
        int high = -1, low = -1, total = -1;
        Octave_GetDotCounts(TVyx4Octave(o), high, low, total);
        EXPECT_EQ(high, o > 0 ? o : 0);
        EXPECT_EQ(low, o < 0 ? -o : 0);
        EXPECT_EQ(total, o < 0 ? -o : o);
        EXPECT_EQ(Octave_IsHigh(TVyx4Octave(o)), o > 0);
    }
    TVyx4Octave o = 2;
    EXPECT_TRUE(Octave_Increase(o));
    // At the limit the call reports false and the octave stays at 3 instead of wrapping.
    EXPECT_FALSE(Octave_Increase(o));
    EXPECT_EQ(o, 3);
    o = -2;
    // Asking must not move the octave: if it did, -2 would already be -3 and the Octave_Decrease
    // below would return false.
    EXPECT_TRUE(Octave_CanDecrease(o));
    EXPECT_TRUE(Octave_Decrease(o));
    EXPECT_FALSE(Octave_Decrease(o));
    EXPECT_EQ(o, -3);

    TVyx4Accidental a = ssNone;
    // Each call starts from the result of the one before, so the four entries form one full circle
    // back to ssNone.
    const TVyx4Accidental cycle[] = {ssSharp, ssFlat, ssNatural, ssNone};
    for (TVyx4Accidental want : cycle) {
        Accidental_Cycle(a);
        EXPECT_EQ(a, want);
    }
}

TEST(Meter, ValidityAndValues)
{
    // fullDV is the measure's length in quarters, fz * 4 / fm: 3/5 gives 2.4 and 99/9 gives 44. It
    // is computed even for some invalid meters, such as 100/4, but is 0 for 0/0 and for a negative
    // numerator. A numerator of 0 over a valid denominator is a free beat: valid, yet not nonFree.
    struct Case { int fz, fm; bool valid, nonFree; float fullDV; float perBeat; };
    const Case cases[] = {
        {3, 5, true, true, 2.4f, 1.0f},
        {0, 4, true, false, 0.0f, 1.0f},
        {0, 0, false, false, 0.0f, 1.0f},
        {100, 4, false, false, 100.0f, 1.0f},
        {99, 9, true, true, 44.0f, 1.0f},
        {6, 8, true, true, 3.0f, 0.5f},
        {4, 10, false, false, 1.6f, 1.0f},
        {-1, 4, false, false, 0.0f, 1.0f},
    };
    for (const Case &c : cases) {
        const TrecVyx4Meter m = TrecVyx4Meter::Create(c.fz, c.fm);
        SCOPED_TRACE(m.ToABCString(false).toStdString());
        EXPECT_EQ(m.IsValid(), c.valid);
        EXPECT_EQ(m.IsValidAndNonFreeBeat(), c.nonFree);
        EXPECT_FLOAT_EQ(m.GetFullDV(), c.fullDV);
        EXPECT_FLOAT_EQ(m.GetDVPerBeat(), c.perBeat);
    }
    TrecVyx4Meter m = TrecVyx4Meter::Create(100, 4);
    // Check replaces an invalid meter with 4/4; the true argument of ToABCString adds the braces.
    m.Check();
    EXPECT_EQ(m.ToABCString(true), QStringLiteral("{4/4}"));
    m.SetToInvalid();
    EXPECT_EQ(m.ToABCString(false), QStringLiteral("0/0"));
    EXPECT_TRUE(TrecVyx4Meter::Create(0, 4).IsFreeBeat());
    EXPECT_EQ(TrecVyx4Meter::Create(0, 4).ToABCString(false), QStringLiteral("0/4"));
    EXPECT_TRUE(TrecVyx4Meter::Create(3, 8).Equal(TrecVyx4Meter::Create(3, 8)));
    // SameWith does not reduce fractions: 3/8 and 6/16 both last 1.5 quarters but count as
    // different.
    EXPECT_FALSE(TrecVyx4Meter::Create(3, 8).SameWith(TrecVyx4Meter::Create(6, 16)));
}

TEST(Meter, BeatGroups)
{
    // dv is the length of one beat group in quarters. The option matters for 3/8, which is one
    // group of 1.5 when set and groups of 0.5 when not. 6/8, 9/8 and 12/8 group by 1.5 even
    // without it, while 5/8 keeps 0.5 even with it.
    struct Case { int fz, fm; bool option; float dv; TVyx4UCDV ucdv; };
    const Case cases[] = {
        {3, 8, true, 1.5f, dvgiuc4thDot},
        {3, 8, false, 0.5f, dvgiuc8th},
        {2, 4, true, 1.0f, dvgiuc4th},
        {6, 8, false, 1.5f, dvgiuc4thDot},
        {9, 8, false, 1.5f, dvgiuc4thDot},
        {12, 8, false, 1.5f, dvgiuc4thDot},
        {5, 8, true, 0.5f, dvgiuc8th},
        {7, 8, false, 0.5f, dvgiuc8th},
        {3, 2, false, 1.0f, dvgiuc4th},
        {0, 4, false, 1.0f, dvgiuc4th},
    };
    for (const Case &c : cases) {
        const TrecVyx4Meter m = TrecVyx4Meter::Create(c.fz, c.fm);
        SCOPED_TRACE(m.ToABCString(false).toStdString() + (c.option ? " option" : ""));
        EXPECT_FLOAT_EQ(m.GetDurationForDVGroup(c.option), c.dv);
        EXPECT_EQ(m.GetUCDV(c.option), c.ucdv);
        // ucdv takes one of three values in this table, so exactly one of these three predicates
        // must be true for each row.
        EXPECT_EQ(m.DurationForDVGroupIs4th(c.option), c.ucdv == dvgiuc4th);
        EXPECT_EQ(m.DurationForDVGroupIs8th(c.option), c.ucdv == dvgiuc8th);
        EXPECT_EQ(m.DurationForDVGroupIs4thDot(c.option), c.ucdv == dvgiuc4thDot);
    }
}

TEST(Meter, ListAndTact)
{
    const QStringList list = TrecVyx4Meter::AllMetersList();
    // Positions matter, because they are the indexes that FromIndex and IndexOf use. The free beat
    // comes first, so 1/2 has index 1 and 12/8 has index 19.
    const QStringList want = {QStringLiteral("散板"), "1/2", "2/2", "3/2", "1/4", "2/4", "3/4", "4/4", "5/4", "6/4",
                              "7/4", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "9/8", "12/8"};
    EXPECT_EQ(list, want);
    for (int i = 0; i < TrecVyx4Meter::ListCount; ++i) {
        const TrecVyx4Meter m = TrecVyx4Meter::FromIndex(i);
        EXPECT_EQ(m.IndexOf(), i);
        EXPECT_EQ(TrecVyx4Meter::IndexOf(list[i]), i);
    }
    EXPECT_EQ(TrecVyx4Meter::IndexOf(QStringLiteral("6/8")), 16);
    EXPECT_EQ(TrecVyx4Meter::IndexOf(QStringLiteral("散板")), 0);
    // Text must match an entry exactly: a trailing space is enough to miss. "0/4" misses too,
    // since the free beat is listed under its Chinese name.
    EXPECT_EQ(TrecVyx4Meter::IndexOf(QStringLiteral("6/8 ")), -1);
    EXPECT_EQ(TrecVyx4Meter::IndexOf(QStringLiteral("0/4")), -1);
    EXPECT_EQ(TrecVyx4Meter::IndexOf(5, 16), -1);
    // Valid indexes are 0 to 19; one outside that range yields the invalid meter 0/0.
    EXPECT_TRUE(TrecVyx4Meter::FromIndex(20).Equal(TrecVyx4Meter::Create(0, 0)));
    EXPECT_TRUE(TrecVyx4Meter::FromIndex(-1).Equal(TrecVyx4Meter::Create(0, 0)));

    // A free beat has no numerator to pass on, so the conversion makes it 1/4.
    TTact t = TrecVyx4Meter::Create(0, 4).ToTact();
    EXPECT_EQ(t.FenZi, 1);
    EXPECT_EQ(t.FenMu, 4);
    t = TrecVyx4Meter::Create(6, 8).ToTact();
    EXPECT_EQ(t.FenZi, 6);
    EXPECT_EQ(t.FenMu, 8);
    EXPECT_FLOAT_EQ(t.Get4thPerMeasure(), 3.0f);
    // A zero denominator gives 0 quarters per measure instead of a division by zero.
    t.Initialize(3, 0);
    EXPECT_EQ(t.Get4thPerMeasure(), 0.0f);
    t.SetToDefault();
    EXPECT_FLOAT_EQ(t.Get4thPerMeasure(), 4.0f);
}

TEST(KeySignature, Key12BothWays)
{
    // FromKey12 of -12 to 23: letter and accidental by semitone from C.
    const char *names[12] = {"C", "#C", "D", "bE", "E", "F", "#F", "G", "bA", "A", "bB", "B"};
    for (int k = -12; k <= 23; ++k) {
        TrecVyx4KeySignature key;
        key.FromKey12(k);
        // The remainder of a negative number is negative in C++, hence the added 12: for k = -1 it
        // is -1, then 11, which selects "B".
        EXPECT_EQ(key.ToABCString(false), QString::fromLatin1(names[((k % 12) + 12) % 12])) << k;
        // ToKey12 returns values from -3 to 8, so the result equals k only up to whole octaves: 9
        // becomes A and comes back as -3.
        const int back = key.ToKey12();
        EXPECT_GE(back, -3);
        EXPECT_LE(back, 8);
        EXPECT_EQ(((back - k) % 12 + 12) % 12, 0) << k;
    }
    TrecVyx4KeySignature key;
    key.FromKey12(-3);
    EXPECT_EQ(key.MainKey, 5); // A
    EXPECT_EQ(key.Accidental, 0);
    key.FromKey12(1);
    EXPECT_EQ(key.MainKey, 0);
    EXPECT_EQ(key.Accidental, 1);

    // ToKey12 by letter: flat, none, sharp.
    const int table[7][3] = {{-1, 0, 1}, {1, 2, 3}, {3, 4, 5}, {4, 5, 6}, {6, 7, 8}, {8, -3, -2}, {-2, -1, 0}};
    for (int letter = 0; letter < 7; ++letter)
        for (int acc = -1; acc <= 1; ++acc) {
            key.SetToDefault();
            key.MainKey = letter;
            key.Accidental = acc;
            // acc + 1 turns -1..1 into columns 0..2. The jump in the row for letter 5 comes from
            // the range limit: A flat is 8, but A is -3 rather than 9.
            EXPECT_EQ(key.ToKey12(), table[letter][acc + 1]) << letter << " " << acc;
        }
    key.SetToInvalid();
    // An invalid key also yields 0, the number of C, so callers need IsValid to tell them apart.
    EXPECT_EQ(key.ToKey12(), 0);
    // A value below -60 has a negative remainder and changes nothing.
    key.SetToDefault();
    key.FromKey12(-61);
    // Wrapping -61 by octaves would give semitone 11, the letter B with MainKey 6; 0 shows that
    // the default C was kept.
    EXPECT_EQ(key.MainKey, 0);
    EXPECT_EQ(key.Accidental, 0);
    key.FromKey12(INT32_MAX); // no overflow
    EXPECT_TRUE(key.IsValid());
}

TEST(KeySignature, Texts)
{
    TrecVyx4KeySignature key;
    key.SetToDefault();
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("C"));
    key.bWithOneIs = true;
    key.DigitWithinOneIs = 5;
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("5=C"));
    // A digit out of range is printed as 1, as the expected "1=bB" shows.
    key.DigitWithinOneIs = 9;
    key.MainKey = 6;
    key.Accidental = -1;
    EXPECT_EQ(key.ToABCString(false), QStringLiteral("1=bB"));
    key.MainKey = 4;
    key.Accidental = 0;
    key.DigitWithinOneIs = 1;
    EXPECT_EQ(key.ToABCString(true), QStringLiteral("{1=G}"));
    key.SetToInvalid();
    // An invalid key gives no text at all, not even the braces that were asked for.
    EXPECT_EQ(key.ToABCString(true), QString());

    TrecVyx4KeySignature a, b;
    a.SetToDefault();
    b.SetToDefault();
    b.bWithOneIs = true;
    b.DigitWithinOneIs = 3;
    // SameWith ignores the "1=" prefix fields and compares the key itself, so only the changed
    // accidental below makes the two differ.
    EXPECT_TRUE(a.SameWith(b));
    b.Accidental = 1;
    EXPECT_FALSE(a.SameWith(b));
}

TEST(KeyAndMeters, MetersIsValid)
{
    TrecVyx4KeyAndMeters km;
    km.SetToDefault();
    EXPECT_FALSE(km.MetersIsValid());
    km.Meters.push_back(TrecVyx4Meter::Create(0, 0));
    EXPECT_FALSE(km.MetersIsValid());
    km.Meters.push_back(TrecVyx4Meter::Create(3, 4));
    // One valid meter is enough here: the 0/0 pushed earlier is still in the list.
    EXPECT_TRUE(km.MetersIsValid());
    km.SetToInvalid();
    EXPECT_FALSE(km.Key.IsValid());
    EXPECT_TRUE(km.Meters.empty());
}

TEST(FontInfo, SizesAndText)
{
    TrecVyx4FontInfo f;
    f.Initialize(QStringLiteral("Arial"), 3.5f, 0);
    EXPECT_EQ(f.ToABCText(false), QStringLiteral("Arial, 3.50"));
    f.Style = FontStyleItalic;
    EXPECT_EQ(f.ToABCText(false), QStringLiteral("Arial, 3.50, [I]"));
    // Style letters appear in the fixed order B, I, U, S, and the bracket part is left out when no
    // style is set.
    f.Style = FontStyleBold | FontStyleItalic | FontStyleUnderline | FontStyleStrikeout;
    EXPECT_EQ(f.ToABCText(false), QStringLiteral("Arial, 3.50, [BIUS]"));
    f.Style = FontStyleBold | FontStyleStrikeout;
    EXPECT_EQ(f.ToABCText(false), QStringLiteral("Arial, 3.50, [BS]"));

    f.SetSize(12.0f, true);
    // Size is kept in millimetres. A size given in points is converted at 72 points and 25.4 mm to
    // the inch, so 12 points are stored as about 4.23, and ToABCText prints either unit depending
    // on its argument.
    EXPECT_FLOAT_EQ(f.Size, 12.0f * 25.4f / 72.0f);
    EXPECT_FLOAT_EQ(f.GetSizeOfPoint(), 12.0f);
    f.Style = 0;
    EXPECT_EQ(f.ToABCText(true), QStringLiteral("Arial, 12.00"));
    EXPECT_EQ(f.ToABCText(false), QStringLiteral("Arial, 4.23"));
    f.SetSize(5.0f, false);
    EXPECT_FLOAT_EQ(f.GetSizeForDisplay(false), 5.0f);

    f.SetToInvalid();
    EXPECT_TRUE(f.FamilyName.isEmpty());
    EXPECT_EQ(f.Size, 0.0f);

    EXPECT_EQ(TrecVyx4FontInfo::GetNewFamilyNameForXPWin7(QStringLiteral("仿宋_GB2312")), QStringLiteral("仿宋"));
    EXPECT_EQ(TrecVyx4FontInfo::GetNewFamilyNameForXPWin7(QStringLiteral("楷体_GB2312")), QStringLiteral("楷体"));
    EXPECT_EQ(TrecVyx4FontInfo::GetNewFamilyNameForXPWin7(QStringLiteral("宋体")), QStringLiteral("宋体"));
    f.FamilyName = QStringLiteral("楷体_GB2312");
    // Applies the same renaming as GetNewFamilyNameForXPWin7, but to the object's own FamilyName.
    f.CheckFamilyName();
    EXPECT_EQ(f.FamilyName, QStringLiteral("楷体"));
}

// Gives each test a defaultfont.txt path and removes the file afterwards, so fonts named by one
// test do not leak into the next.
class DefaultFonts : public kvtest::GlobalStateTest
{
protected:
    // The two parts are joined with no separator between them, so KELVORA_HOME has to end in one.
    // The variable is read anew at each call.
    QString FileName() const { return qEnvironmentVariable("KELVORA_HOME") + QStringLiteral("defaultfont.txt"); }
    void TearDown() override
    {
        // Runs before the base TearDown, while the variable still has the value under which the
        // test wrote the file.
        QFile::remove(FileName());
        kvtest::GlobalStateTest::TearDown();
    }
    void WriteFile(const QByteArray &ABytes)
    {
        // The file closes when f goes out of scope, so the bytes are on disk before the caller
        // loads the fonts. Truncate lets a test write a second, shorter file over the first.
        QFile f(FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ABytes);
    }
};

TEST_F(DefaultFonts, BuiltInTable)
{
    // The built-in fonts show only when no file overrides them.
    QFile::remove(FileName());
    TrecVyx4FontInfos infos;
    infos.Value[fuCore].Initialize(QStringLiteral("Vyx4Core"), 6.0f, 0);
    infos.SetToDefault_Init();
    EXPECT_EQ(infos.Value[fuCore].FamilyName, QStringLiteral("Vyx4Core")); // never touched
    // Style holds the raw flags, with 2 for italic, and size is in millimetres.
    struct Row { TVyx4FontUsage u; const char16_t *family; int style; float size; };
    const Row rows[] = {
        {fuDefault, u"Arial", 0, 3.5f},         {fuIntro, u"Arial", 2, 3.0f},
        {fuTitle, u"微软雅黑", 0, 6.0f},         {fuSubTitle, u"仿宋", 0, 4.0f},
        {fuSubTitle2, u"仿宋", 0, 3.8f},         {fuWordsByAndMusicBy, u"楷体", 0, 4.0f},
        {fuKeyAndMeters, u"微软雅黑", 0, 3.5f},  {fuExpression, u"微软雅黑", 0, 3.5f},
        {fuLyric, u"微软雅黑", 0, 3.2f},         {fuLyricPrefix, u"仿宋", 0, 3.2f},
        {fuLyricVerseIndex, u"仿宋", 2, 3.2f},   {fuLyricExtra1, u"Arial", 2, 3.2f},
        {fuLyricExtra2, u"Arial", 2, 3.2f},      {fuDrumPitch, u"微软雅黑", 0, 3.5f},
        {fuAuxInfo, u"微软雅黑", 0, 3.0f},       {fuText, u"微软雅黑", 0, 3.5f},
        {fuFangZiText, u"微软雅黑", 2, 2.8f},    {fuAttachText1, u"微软雅黑", 0, 3.5f},
        {fuAttachText4, u"微软雅黑", 0, 3.5f},   {fuPartName, u"微软雅黑", 0, 3.2f},
        {fuMemo1, u"微软雅黑", 0, 3.0f},         {fuMemo4, u"微软雅黑", 0, 4.5f},
        {fuWaterMark, u"Arial", 0, 3.5f},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.u));
        EXPECT_EQ(infos.Value[r.u].FamilyName, QString::fromUtf16(r.family));
        EXPECT_EQ(infos.Value[r.u].Style, r.style);
        EXPECT_FLOAT_EQ(infos.Value[r.u].Size, r.size);
    }
}

TEST_F(DefaultFonts, FileNamesFamilies)
{
    // 27 lines in UTF-8: line i names usage i + 1; lines 12 and 26 are not read.
    QByteArray text;
    // Families are numbered by line so that each check below reveals which line a usage was read
    // from. The CRLF ending must not end up in the name.
    for (int i = 0; i < 27; ++i)
        text += "Family" + QByteArray::number(i) + "\r\n";
    WriteFile(text);
    TrecVyx4FontInfos infos;
    infos.SetToDefault_Init();
    EXPECT_EQ(infos.Value[fuDefault].FamilyName, QStringLiteral("Family0"));
    EXPECT_EQ(infos.Value[fuIntro].FamilyName, QStringLiteral("Family1"));
    EXPECT_EQ(infos.Value[fuIntro].Style, 0); // the file's fonts are regular
    // The file supplies only the family; the size still comes from the built-in table.
    EXPECT_FLOAT_EQ(infos.Value[fuIntro].Size, 3.0f);
    EXPECT_EQ(infos.Value[fuLyricExtra1].FamilyName, QStringLiteral("Family11"));
    EXPECT_EQ(infos.Value[fuLyricExtra2].FamilyName, QStringLiteral("Family11"));
    EXPECT_EQ(infos.Value[fuDrumPitch].FamilyName, QStringLiteral("Family13"));
    EXPECT_EQ(infos.Value[fuMemo4].FamilyName, QStringLiteral("Family25"));
    // The watermark has no line of its own and follows fuDefault.
    EXPECT_EQ(infos.Value[fuWaterMark].FamilyName, QStringLiteral("Family0"));
}

TEST_F(DefaultFonts, ShortOrBlankLinesKeepUsableFonts)
{
    // A UTF-16 file with a BOM naming only three usages, the second blank.
    const QString text = QStringLiteral("黑体\n\nCourier New");
    // The explicit length builds the array from exactly the two mark bytes. They announce
    // little-endian text, and the units appended next are in the host's byte order, so the two
    // agree on a little-endian machine.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    WriteFile(bytes);
    TrecVyx4FontInfos infos;
    infos.SetToDefault_Init();
    EXPECT_EQ(infos.Value[fuDefault].FamilyName, QStringLiteral("黑体"));
    EXPECT_EQ(infos.Value[fuIntro].FamilyName, QStringLiteral("Arial"));
    // A blank line keeps the whole built-in font, italic included, whereas a named family would
    // have made it regular.
    EXPECT_EQ(infos.Value[fuIntro].Style, int(FontStyleItalic));
    EXPECT_EQ(infos.Value[fuTitle].FamilyName, QStringLiteral("Courier New"));
    // The file ends after three lines, so most usages here depend on the fallback: each must still
    // have a family and a positive size.
    for (int u = fuDefault; u <= fuWaterMark; ++u) {
        EXPECT_FALSE(infos.Value[u].FamilyName.isEmpty()) << u;
        EXPECT_GT(infos.Value[u].Size, 0.0f) << u;
    }
    EXPECT_EQ(infos.Value[fuWaterMark].FamilyName, QStringLiteral("黑体"));

    // A file in GB18030 as Chinese Windows editors save it.
    WriteFile(QByteArray("\xba\xda\xcc\xe5\r\n")); // 黑体
    // The file has no byte order mark and its first byte cannot start a UTF-8 character, so the
    // loader has to recognise the encoding from the content.
    infos.SetToDefault_Init();
    EXPECT_EQ(infos.Value[fuDefault].FamilyName, QStringLiteral("黑体"));
}

} // namespace
