/*
 * Checks the catalogue of rhythm patterns for 8th, quarter and dotted-quarter beats, from reading
 * one pattern string to stepping through a group of patterns. A group is the patterns sharing a
 * beat unit and a note count; FindItems lists its often patterns by priority and then its rare
 * ones, and Toggle moves along that list. Helpers turn items back into pattern strings, so
 * expectations are written as text and looked up by text instead of by bare index. Most tests
 * build their own catalogue from two options, single-note patterns and the old toggle order. The
 * last test works on the process-wide current catalogue, which has to be null when it starts and
 * is null again when it ends.
 */
#include "model/Vyx4.DVGroup.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <set>

namespace {

// The pattern string of an item, in the form the catalogue is written in.
QString ToText(const TrecVyx4DVGroupItem &AItem)
{
    // Both tables are indexed by the enum values, so their order must follow the enums: 8th, 4th,
    // 4thDot and 1/8, 1/16, 1/32. An item with a value outside them must not be passed in.
    static const char *const ucdv[] = {"8th", "4th", "4thDot"};
    static const char *const minDV[] = {"1/8", "1/16", "1/32"};
    // The note count comes from the number of lengths. Priority 10 and above prints as PPPP, the
    // mark of a rare pattern, so Prt9 is the last often priority that can appear in the text.
    QStringList fields{QString::fromLatin1(ucdv[AItem.UCDV]), QStringLiteral("%1Notes").arg(AItem.GetNoteCount()),
                       QString::fromLatin1(minDV[AItem.MinDV]),
                       AItem.bTuplet ? QStringLiteral("TupletYes") : QStringLiteral("TupletNo"),
                       AItem.Priority >= 10 ? QStringLiteral("PPPP") : QStringLiteral("Prt%1").arg(AItem.Priority)};
    for (const int32_t n : AItem.Data)
        fields << QString::number(n);
    return fields.join(u',');
}

// Keeps the order of the indexes, so a comparison with a string list checks the sorting as well as
// the membership.
QStringList ToTexts(const TVyx4DVGroupItems &AItems, const std::vector<int32_t> &AIndexes)
{
    QStringList result;
    for (const int32_t i : AIndexes)
        result << ToText(AItems.GetItem(i));
    return result;
}

// The priority is part of the compared text. A pattern whose priority differs between the two
// toggle orders is therefore found only when the text carries the number used by the catalogue
// being searched.
int32_t IndexOfText(const TVyx4DVGroupItems &AItems, const QString &AText)
{
    for (int32_t i = 0; i < AItems.GetItemsCount_All(); ++i)
        if (ToText(AItems.GetItem(i)) == AText)
            return i;
    return -1;
}

TrecVyx4DVGroupItem ItemFrom(const char *S)
{
    // The helper returns a value, so it can only use a non-fatal EXPECT; after a failed read the
    // test goes on with whatever item FromString left behind.
    TrecVyx4DVGroupItem item;
    EXPECT_TRUE(item.FromString(QString::fromLatin1(S))) << S;
    return item;
}

constexpr std::array<TVyx4UCDV, 3> AllUCDV = {dvgiuc8th, dvgiuc4th, dvgiuc4thDot};

// ---------------------------------------------------------------------------------------
// The built catalogue
// ---------------------------------------------------------------------------------------

TEST(DVGroupItemsTest, CountsAndNoteCountRangesByBeatUnit)
{
    // MinCount holds for all three beat units, while the largest note counts are the same with and
    // without single notes and are checked directly below.
    struct Case {
        bool bSingle;
        int32_t Total, Eighth, Quarter, DottedQuarter, MinCount;
    };
    // The units add up to the totals: 37 + 89 + 39 = 165 and 39 + 93 + 40 = 172. Single notes
    // bring seven more patterns: two for the 8th, four for the quarter and one for the dotted
    // quarter.
    for (const Case &c : {Case{false, 165, 37, 89, 39, 2}, Case{true, 172, 39, 93, 40, 1}}) {
        // The toggle order may only change priorities, so the same counts are expected for both of
        // its values.
        for (const bool bOld : {false, true}) {
            SCOPED_TRACE(testing::Message() << "single " << c.bSingle << " old " << bOld);
            const TVyx4DVGroupItems items(c.bSingle, bOld);
            EXPECT_EQ(items.bIncludeSingleNoteItems(), c.bSingle);
            EXPECT_EQ(items.bOldToggleOrder(), bOld);
            EXPECT_TRUE(items.Check());
            ASSERT_EQ(items.GetItemsCount_All(), c.Total);
            std::array<int32_t, 3> perUnit{};
            for (int32_t i = 0; i < items.GetItemsCount_All(); ++i)
                ++perUnit[items.GetItem(i).UCDV];
            EXPECT_EQ(perUnit[dvgiuc8th], c.Eighth);
            EXPECT_EQ(perUnit[dvgiuc4th], c.Quarter);
            EXPECT_EQ(perUnit[dvgiuc4thDot], c.DottedQuarter);
            for (const TVyx4UCDV u : AllUCDV)
                EXPECT_EQ(items.GetMinNoteCount(u), c.MinCount);
            EXPECT_EQ(items.GetMaxNoteCount(dvgiuc8th), 6);
            EXPECT_EQ(items.GetMaxNoteCount(dvgiuc4thDot), 6);
            EXPECT_EQ(items.GetMaxNoteCount(dvgiuc4th), 8);
        }
    }
}

TEST(DVGroupItemsTest, BuildOrderIsEighthThenDottedQuarterThenQuarter)
{
    // The positions follow from the counts per unit: 37 eighth patterns fill 0 to 36, 39
    // dotted-quarter ones fill 37 to 75 and 89 quarter ones fill 76 to 164. Adding a pattern
    // shifts each index after it.
    const TVyx4DVGroupItems items(false, false);
    EXPECT_EQ(ToText(items.GetItem(0)), "8th,2Notes,1/8,TupletNo,Prt1,2,1");
    EXPECT_EQ(ToText(items.GetItem(36)), "8th,6Notes,1/32,TupletNo,PPPP,4,1,1,1,1,4");
    EXPECT_EQ(ToText(items.GetItem(37)), "4thDot,2Notes,1/8,TupletNo,Prt0,2,1");
    EXPECT_EQ(ToText(items.GetItem(75)), "4thDot,6Notes,1/32,TupletNo,PPPP,3,1,3,1,3,1");
    EXPECT_EQ(ToText(items.GetItem(76)), "4th,2Notes,1/8,TupletNo,Prt0,1,1");
    EXPECT_EQ(ToText(items.GetItem(164)), "4th,8Notes,1/32,TupletNo,Prt0,1,1,1,1,1,1,1,1");

    // With single notes the units start at 0, 39 and 79, and the one-note patterns lead their
    // unit. The four of the quarter take 79 to 82, so its first two-note pattern stands at 83.
    const TVyx4DVGroupItems withSingle(true, false);
    EXPECT_EQ(ToText(withSingle.GetItem(0)), "8th,1Notes,1/8,TupletNo,Prt0,1");
    EXPECT_EQ(ToText(withSingle.GetItem(1)), "8th,1Notes,1/8,TupletNo,Prt1,3");
    EXPECT_EQ(ToText(withSingle.GetItem(39)), "4thDot,1Notes,1/8,TupletNo,Prt0,3");
    EXPECT_EQ(ToText(withSingle.GetItem(79)), "4th,1Notes,1/8,TupletNo,Prt0,2");
    EXPECT_EQ(ToText(withSingle.GetItem(82)), "4th,1Notes,1/8,TupletNo,Prt3,8");
    EXPECT_EQ(ToText(withSingle.GetItem(83)), "4th,2Notes,1/8,TupletNo,Prt0,1,1");

    // Within a note count the patterns follow their base duration: 1/8, 1/16, 1/32.
    for (int32_t i = 1; i < items.GetItemsCount_All(); ++i) {
        const TrecVyx4DVGroupItem a = items.GetItem(i - 1), b = items.GetItem(i);
        // The base duration starts over with each new unit or note count, so only neighbours of
        // the same group are compared.
        if (a.UCDV == b.UCDV && a.GetNoteCount() == b.GetNoteCount()) {
            EXPECT_LE(a.MinDV, b.MinDV) << i;
        }
    }
}

// Toggling relies on this: the often patterns of a group form one total order, and every
// group from the smallest to the largest note count has a pattern to start from.
TEST(DVGroupItemsTest, EveryGroupHasDistinctOftenPrioritiesInBothOrders)
{
    for (const bool bOld : {false, true}) {
        // Single notes are included so that groups of one note are covered too; the loop then runs
        // from 1 up to 6 or 8 notes.
        const TVyx4DVGroupItems items(true, bOld);
        for (const TVyx4UCDV u : AllUCDV) {
            for (int32_t n = items.GetMinNoteCount(u); n <= items.GetMaxNoteCount(u); ++n) {
                SCOPED_TRACE(testing::Message() << "old " << bOld << " ucdv " << int(u) << " notes " << n);
                int32_t often = 0;
                const std::vector<int32_t> found = items.FindItems(u, n, often);
                EXPECT_GE(often, 1);
                std::set<int32_t> priorities;
                for (int32_t k = 0; k < often; ++k) {
                    const TrecVyx4DVGroupItem item = items.GetItem(found[size_t(k)]);
                    EXPECT_FALSE(item.PriorityIsLowest());
                    priorities.insert(item.Priority);
                    if (k > 0) {
                        // A strict increase shows both that the often patterns are sorted and that
                        // no two share a priority. With a tie, the next pattern in a toggle would
                        // not be defined by priority alone.
                        EXPECT_LT(items.GetItem(found[size_t(k) - 1]).Priority, item.Priority);
                    }
                }
                EXPECT_EQ(priorities.size(), size_t(often));
                for (size_t k = size_t(often); k < found.size(); ++k) {
                    EXPECT_TRUE(items.GetItem(found[k]).PriorityIsLowest());
                    // The first rare pattern has only an often one before it, and that one may
                    // stand later in the catalogue, so index comparison starts at the second rare
                    // pattern.
                    if (k > size_t(often)) {
                        EXPECT_LT(found[k - 1], found[k]); // rare ones in catalogue order
                    }
                }
            }
        }
    }
}

TEST(DVGroupItemsTest, FindItemsOffersOftenPatternsByPriorityThenRareOnes)
{
    const TVyx4DVGroupItems items(false, false);
    // Starts at -1 so that a count the call did not write cannot pass for a result.
    int32_t often = -1;
    const std::vector<int32_t> found = items.FindItems(dvgiuc4th, 2, often);
    EXPECT_EQ(often, 5);
    // The catalogue puts both 1/8 patterns with a 3 before the 1/16 ones, yet 1/16 3,1 comes
    // second here: priority decides, not position. The last two have the lowest priority and are
    // not counted in the five.
    EXPECT_EQ(ToTexts(items, found),
              QStringList({"4th,2Notes,1/8,TupletNo,Prt0,1,1", "4th,2Notes,1/16,TupletNo,Prt1,3,1",
                           "4th,2Notes,1/8,TupletNo,Prt2,3,1", "4th,2Notes,1/8,TupletNo,Prt3,1,3",
                           "4th,2Notes,1/16,TupletNo,Prt4,1,3", "4th,2Notes,1/16,TupletNo,PPPP,7,1",
                           "4th,2Notes,1/16,TupletNo,PPPP,1,7"}));
    EXPECT_EQ(items.GetDefaultItemIndexWhenToggle(dvgiuc4th, 2), found.front());

    // No group: nothing found, no default.
    for (const int32_t n : {0, 1, 7, 9}) {
        often = -1;
        EXPECT_TRUE(items.FindItems(dvgiuc8th, n, often).empty()) << n;
        EXPECT_EQ(often, 0);
        EXPECT_EQ(items.GetDefaultItemIndexWhenToggle(dvgiuc8th, n), -1);
    }
}

TEST(DVGroupItemsTest, OldToggleOrderChangesSixPrioritiesInPlace)
{
    const TVyx4DVGroupItems fresh(false, false), old(false, true);
    ASSERT_EQ(fresh.GetItemsCount_All(), old.GetItemsCount_All());
    QStringList changed;
    for (int32_t i = 0; i < fresh.GetItemsCount_All(); ++i) {
        const TrecVyx4DVGroupItem a = fresh.GetItem(i), b = old.GetItem(i);
        // SameWith ignores the priority, so this shows that each index holds the same pattern in
        // both catalogues and that only the ranking moves.
        EXPECT_TRUE(a.SameWith(b)) << i;
        if (a.Priority != b.Priority)
            changed << ToText(b);
    }
    // The texts show the old priorities. In the two-note group the numbers 1 to 4 are only dealt
    // out differently, for example 1/8 3,1 goes from 2 to 1 and 1/16 3,1 from 1 to 2, so they stay
    // distinct.
    EXPECT_EQ(changed, QStringList({"4th,2Notes,1/8,TupletNo,Prt1,3,1", "4th,2Notes,1/8,TupletNo,Prt4,1,3",
                                    "4th,2Notes,1/16,TupletNo,Prt2,3,1", "4th,2Notes,1/16,TupletNo,Prt3,1,3",
                                    "4th,3Notes,1/16,TupletNo,Prt3,1,2,1", "4th,3Notes,1/16,TupletNo,Prt4,6,1,1"}));

    int32_t often = 0;
    EXPECT_EQ(ToTexts(old, old.FindItems(dvgiuc4th, 2, often)).mid(0, 5),
              QStringList({"4th,2Notes,1/8,TupletNo,Prt0,1,1", "4th,2Notes,1/8,TupletNo,Prt1,3,1",
                           "4th,2Notes,1/16,TupletNo,Prt2,3,1", "4th,2Notes,1/16,TupletNo,Prt3,1,3",
                           "4th,2Notes,1/8,TupletNo,Prt4,1,3"}));
}

// The model makes a catalogue per rebuild and the items of one choice of options are read
// once: whatever was made before, each catalogue holds the items of its own options.
TEST(DVGroupItemsTest, CataloguesOfTheSameOptionsAgreeWhateverWasMadeBefore)
{
    for (const bool single : {false, true})
        for (const bool old : {true, false}) {
            // The third catalogue has both options reversed and is made last, before the first is
            // read. Items shared across different options would show up as wrong counts or texts
            // in the first two.
            const TVyx4DVGroupItems first(single, old), second(single, old), other(!single, !old);
            EXPECT_EQ(first.bIncludeSingleNoteItems(), single);
            EXPECT_EQ(first.bOldToggleOrder(), old);
            EXPECT_TRUE(first.Check());
            ASSERT_EQ(first.GetItemsCount_All(), second.GetItemsCount_All());
            // The totals differ because the single-note option differs, 165 against 172; the
            // toggle order alone would leave them equal.
            EXPECT_NE(first.GetItemsCount_All(), other.GetItemsCount_All());
            for (int32_t i = 0; i < first.GetItemsCount_All(); ++i)
                EXPECT_EQ(ToText(first.GetItem(i)), ToText(second.GetItem(i))) << i;
        }
}

TEST(DVGroupItemsTest, QueriesOutsideTheCatalogueGiveTheirNeutralAnswers)
{
    const TVyx4DVGroupItems items(false, false);
    // 165 is one past the last index, 164. Each of these gives an invalid default item, so a
    // caller has to test IsValid rather than expect a failure.
    for (const int32_t i : {-1, 165, 100000}) {
        const TrecVyx4DVGroupItem item = items.GetItem(i);
        EXPECT_FALSE(item.IsValid()) << i;
        EXPECT_EQ(item.UCDV, dvgiuc4th);
        EXPECT_EQ(item.MinDV, dvgiut16th);
        EXPECT_EQ(item.Priority, 10);
    }
    // An unknown beat unit gets a smallest count above its largest, 999 against 0, so a loop from
    // one to the other does not run at all.
    const TVyx4UCDV bad = TVyx4UCDV(7);
    EXPECT_EQ(items.GetMinNoteCount(bad), 999);
    EXPECT_EQ(items.GetMaxNoteCount(bad), 0);
    EXPECT_EQ(items.IndexOf(dvgiuc4th, {}), -1);
}

// ---------------------------------------------------------------------------------------
// One pattern
// ---------------------------------------------------------------------------------------

TEST(DVGroupItemTest, FromStringReadsEveryField)
{
    const TrecVyx4DVGroupItem item = ItemFrom("4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2");
    EXPECT_EQ(item.UCDV, dvgiuc4thDot); // not the shorter "4th"
    EXPECT_EQ(item.MinDV, dvgiut16th);
    EXPECT_FALSE(item.bTuplet);
    EXPECT_EQ(item.Priority, 1);
    EXPECT_EQ(item.Data, std::vector<int32_t>({3, 1, 2}));
    // The lengths count base durations: 3 + 1 + 2 sixteenths are 6 × 0.25 = 1.5 quarters, and 3, 1
    // and 2 become a dotted 8th, a 16th and an 8th.
    EXPECT_FLOAT_EQ(item.GetDV_TotalDV(), 1.5f);
    EXPECT_EQ(item.ToDurationArray(), TVyx4DurationArray({sd8thDot, sd16th, sd8th}));

    // Spaces around the fields are ignored.
    const TrecVyx4DVGroupItem rare = ItemFrom(" 8th , 2Notes , 1/32 , TupletYes , PPPP , 3 , 1 ");
    EXPECT_EQ(rare.UCDV, dvgiuc8th);
    EXPECT_EQ(rare.MinDV, dvgiut32th);
    EXPECT_TRUE(rare.bTuplet);
    EXPECT_EQ(rare.Priority, 10);
    EXPECT_TRUE(rare.PriorityIsLowest());
    EXPECT_FALSE(ItemFrom("8th,2Notes,1/8,TupletNo,Prt9,1,1").PriorityIsLowest());
}

TEST(DVGroupItemTest, FromStringRefusesMalformedPatternsAndLeavesTheItemInvalid)
{
    // Most entries spoil one field of an otherwise readable pattern. The trailing comma still
    // yields two length fields for 2Notes, so the count matches and the empty text itself has to
    // be refused.
    const char *const bad[] = {
        "",
        "4th,2Notes,1/16,TupletNo",              // fewer than five fields
        "4th,3Notes,1/16,TupletNo,Prt0,2,1",     // a length missing
        "4th,2Notes,1/16,TupletNo,Prt0,1,1,1",   // a length too many
        "2th,2Notes,1/16,TupletNo,Prt0,1,1",     // beat unit
        "4th,9Notes,1/16,TupletNo,Prt0,1,1",     // note count
        "4th,Notes,1/16,TupletNo,Prt0,1,1",      //
        "4th,2Notes,1/4,TupletNo,Prt0,1,1",      // base duration
        "4th,2Notes,1/16,Tuplet,Prt0,1,1",       // tuplet flag
        "4th,2Notes,1/16,TupletNo,P0,1,1",       // priority
        "4th,2Notes,1/16,TupletNo,Prt0,1,x",     // a length that is no number
        "4th,2Notes,1/16,TupletNo,Prt0,1,",      // an empty last length
        "4th,2Notes,1/16,TupletNo,Prt0,1,,1",    // an empty length in between
        "4th,2Notes,1/16,TupletNo,Prt0,1,99999999999", // a length beyond 32 bits
    };
    for (const char *s : bad) {
        // The item is filled with a good pattern first, to show that a failed read clears the
        // earlier contents instead of keeping part of them.
        TrecVyx4DVGroupItem item = ItemFrom("4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2");
        EXPECT_FALSE(item.FromString(QString::fromLatin1(s))) << s;
        EXPECT_FALSE(item.IsValid()) << s;
        EXPECT_TRUE(item.SameWith(TrecVyx4DVGroupItem())) << s;
        // Checked separately because SameWith does not look at the priority.
        EXPECT_EQ(item.Priority, 10) << s;
    }
    // A pattern of no notes reads but is not a valid pattern.
    TrecVyx4DVGroupItem empty;
    // Five fields are the minimum, and zero lengths match 0Notes, so reading succeeds; validity is
    // a separate question that the caller must ask.
    EXPECT_TRUE(empty.FromString("4th,0Notes,1/16,TupletNo,Prt0"));
    EXPECT_FALSE(empty.IsValid());
}

TEST(DVGroupItemTest, LengthsBecomeDurations)
{
    // Sixteen thirty-seconds over two beats: no total length is required.
    const TrecVyx4DVGroupItem twoBeats = ItemFrom("4th,4Notes,1/32,TupletNo,PPPP,4,8,3,1");
    EXPECT_TRUE(twoBeats.IsValid());
    EXPECT_FLOAT_EQ(twoBeats.GetDV_TotalDV(), 2.0f);
    // In thirty-seconds, 4 × 0.125 = 0.5 is an 8th, 8 a quarter, 3 a dotted 16th and 1 a 32nd.
    EXPECT_EQ(twoBeats.ToDurationArray(), TVyx4DurationArray({sd8th, sd4th, sd16thDot, sd32th}));

    // Fourteen sixteenths (3.5 quarters) is no duration: it stands as a quarter.
    const TrecVyx4DVGroupItem odd = ItemFrom("4th,2Notes,1/16,TupletNo,PPPP,14,2");
    EXPECT_FLOAT_EQ(odd.GetDV_FromIndex(0), 3.5f);
    EXPECT_EQ(odd.GetDuration_FromIndex(0), sd4th);
    EXPECT_EQ(odd.ToDurationArray(), TVyx4DurationArray({sd4th, sd8th}));

    // An index outside the two lengths gives one quarter, the same answer as an item without
    // lengths. An unknown base duration gives 0 instead.
    for (const int32_t i : {-1, 2, 1000})
        EXPECT_FLOAT_EQ(odd.GetDV_FromIndex(i), 1.0f) << i;
    EXPECT_FLOAT_EQ(TrecVyx4DVGroupItem().GetDV_FromIndex(0), 1.0f);
    EXPECT_FLOAT_EQ(DVGroupItem_MinDVToDV(TVyx4DVGroupItem_MinDV(3)), 0.0f);
}

TEST(DVGroupItemTest, SameWithComparesThePatternNotItsPriority)
{
    const TrecVyx4DVGroupItem a = ItemFrom("4th,2Notes,1/8,TupletNo,Prt2,3,1");
    EXPECT_TRUE(a.SameWith(ItemFrom("4th,2Notes,1/8,TupletNo,PPPP,3,1")));
    // Both read as 1.5 and 0.5 quarters: 3 × 0.5 and 1 × 0.5 against 6 × 0.25 and 2 × 0.25. The
    // base is compared as well, so equal sound is not enough.
    EXPECT_FALSE(a.SameWith(ItemFrom("4th,2Notes,1/16,TupletNo,Prt2,6,2"))); // same durations, other base
    EXPECT_FALSE(a.SameWith(ItemFrom("4th,2Notes,1/8,TupletYes,Prt2,3,1")));
    EXPECT_FALSE(a.SameWith(ItemFrom("8th,2Notes,1/8,TupletNo,Prt2,3,1")));
    EXPECT_FALSE(a.SameWith(ItemFrom("4th,2Notes,1/8,TupletNo,Prt2,1,3")));

    // This overload compares durations instead of lengths and base: 3,1 in eighths is a dotted
    // quarter and an 8th. The beat unit and the number of notes must match too, so a matching
    // beginning is refused below.
    EXPECT_TRUE(a.SameWith(dvgiuc4th, TVyx4DurationArray({sd4thDot, sd8th})));
    EXPECT_FALSE(a.SameWith(dvgiuc4thDot, TVyx4DurationArray({sd4thDot, sd8th})));
    EXPECT_FALSE(a.SameWith(dvgiuc4th, TVyx4DurationArray({sd4thDot})));
    EXPECT_TRUE(a.SameWith(dvgiuc4th, 2));
    EXPECT_FALSE(a.SameWith(dvgiuc4th, 3));
}

// ---------------------------------------------------------------------------------------
// Looking patterns up and toggling
// ---------------------------------------------------------------------------------------

TEST(DVGroupItemsTest, IndexOfFindsDurationsForwardAndBackward)
{
    const TVyx4DVGroupItems items(false, false);
    const int32_t expected = IndexOfText(items, "4thDot,3Notes,1/16,TupletNo,Prt1,3,1,2");
    // Stops here if the text is not in the catalogue; otherwise a failed lookup of -1 would equal
    // a failed IndexOf.
    ASSERT_GE(expected, 0);
    EXPECT_EQ(items.IndexOf(dvgiuc4thDot, {sd8thDot, sd16th, sd8th}), expected);
    // The durations are given last note first: 8th, 16th, dotted 8th read backwards is the 3,1,2
    // pattern. Given forwards, the same durations match its mirror image 2,1,3.
    EXPECT_EQ(items.IndexOf_Invert(dvgiuc4thDot, {sd8th, sd16th, sd8thDot}), expected);
    EXPECT_EQ(items.IndexOf_Invert(dvgiuc4thDot, {sd8thDot, sd16th, sd8th}),
              IndexOfText(items, "4thDot,3Notes,1/16,TupletNo,PPPP,2,1,3"));
    EXPECT_EQ(items.IndexOf(dvgiuc4th, {sd8thDot, sd16th, sd8th}), -1); // other beat unit
}

TEST(DVGroupItemsTest, ToggleCases)
{
    const TVyx4DVGroupItems items(false, false);
    struct Case {
        const char *Name;
        TVyx4UCDV UCDV;
        TVyx4DurationArray Old;
        // With bOftenOnly the step stays among the often patterns. bForce lets unknown durations
        // start the default pattern, but it cannot help where the group does not exist.
        bool bOftenOnly, bForce, Result;
        const char *OldItem, *NewItem; // nullptr: index -1
    };
    // The two-note cases walk one list: priorities 0 to 4, then the rare 7,1 and 1,7. From
    // priority 4 the next is 0 among often ones and 7,1 otherwise. A double-dotted quarter is 7 ×
    // 0.25 = 1.75 quarters, which is how the rare patterns are recognised.
    const Case cases[] = {
        {"four quarters start the default pattern", dvgiuc4th, {sd4th, sd4th, sd4th, sd4th}, true, false, true,
         nullptr, "4th,4Notes,1/16,TupletNo,Prt0,1,1,1,1"},
        {"nine notes have no group", dvgiuc4th, TVyx4DurationArray(9, sd32th), true, true, false, nullptr,
         nullptr},
        {"one note is below the smallest group", dvgiuc4th, {sd4th}, true, true, false, nullptr, nullptr},
        {"seven notes are above the eighth beat's groups", dvgiuc8th, TVyx4DurationArray(7, sd4th), true, true,
         false, nullptr, nullptr},
        {"unknown durations are left alone", dvgiuc4th, {sd8th, sd8th, sd8th, sd4th}, true, false, false, nullptr,
         nullptr},
        {"unknown durations start the default when forced", dvgiuc4th, {sd8th, sd8th, sd8th, sd4th}, true, true,
         true, nullptr, "4th,4Notes,1/16,TupletNo,Prt0,1,1,1,1"},
        {"all eighths are not plain quarters", dvgiuc8th, TVyx4DurationArray(6, sd8th), true, false, false,
         nullptr, nullptr},
        {"an often pattern goes to the next priority", dvgiuc4th, {sd8th, sd8th}, true, false, true,
         "4th,2Notes,1/8,TupletNo,Prt0,1,1", "4th,2Notes,1/16,TupletNo,Prt1,3,1"},
        {"the last often pattern wraps to the first", dvgiuc4th, {sd16th, sd8thDot}, true, false, true,
         "4th,2Notes,1/16,TupletNo,Prt4,1,3", "4th,2Notes,1/8,TupletNo,Prt0,1,1"},
        {"the last often pattern goes on to the rare ones", dvgiuc4th, {sd16th, sd8thDot}, false, false, true,
         "4th,2Notes,1/16,TupletNo,Prt4,1,3", "4th,2Notes,1/16,TupletNo,PPPP,7,1"},
        {"a rare pattern goes to the default among often ones", dvgiuc4th, {sd4thDotDot, sd16th}, true, false,
         true, "4th,2Notes,1/16,TupletNo,PPPP,7,1", "4th,2Notes,1/8,TupletNo,Prt0,1,1"},
        {"a rare pattern goes to the next rare one", dvgiuc4th, {sd4thDotDot, sd16th}, false, false, true,
         "4th,2Notes,1/16,TupletNo,PPPP,7,1", "4th,2Notes,1/16,TupletNo,PPPP,1,7"},
        {"the last rare pattern wraps to the first", dvgiuc4th, {sd16th, sd4thDotDot}, false, false, true,
         "4th,2Notes,1/16,TupletNo,PPPP,1,7", "4th,2Notes,1/8,TupletNo,Prt0,1,1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // 99 is neither a valid result here nor -1, so the checks prove that both indexes are
        // written even when Toggle returns false.
        int32_t oldIndex = 99, newIndex = 99;
        EXPECT_EQ(items.Toggle(c.UCDV, c.Old, c.bOftenOnly, c.bForce, oldIndex, newIndex), c.Result);
        EXPECT_EQ(oldIndex, c.OldItem ? IndexOfText(items, c.OldItem) : -1);
        EXPECT_EQ(newIndex, c.NewItem ? IndexOfText(items, c.NewItem) : -1);
        // IndexOfText gives -1 for a misspelt pattern, which would agree with a toggle that found
        // nothing. Requiring a real index keeps such a case from passing.
        if (c.OldItem) {
            EXPECT_GE(oldIndex, 0);
        }
        if (c.NewItem) {
            EXPECT_GE(newIndex, 0);
        }
    }
}

// Pressing the rhythm-pattern key again and again walks every often pattern of the group
// once, by priority, and comes back to where it started.
TEST(DVGroupItemsTest, RepeatedTogglesCycleThroughTheOftenPatterns)
{
    for (const bool bOld : {false, true}) {
        const TVyx4DVGroupItems items(false, bOld);
        for (const TVyx4UCDV u : AllUCDV) {
            for (int32_t n = items.GetMinNoteCount(u); n <= items.GetMaxNoteCount(u); ++n) {
                SCOPED_TRACE(testing::Message() << "old " << bOld << " ucdv " << int(u) << " notes " << n);
                int32_t often = 0;
                const std::vector<int32_t> found = items.FindItems(u, n, often);
                // Taking the front needs a non-empty group for each count in the range, which the
                // test of distinct often priorities checks on the catalogue with single notes.
                int32_t current = found.front();
                std::vector<int32_t> walked;
                for (int32_t step = 0; step < often; ++step) {
                    walked.push_back(current);
                    int32_t oldIndex = -1;
                    // The current index supplies the durations and then receives the new index, so
                    // each round starts from the last result. A failure ends the test at once, as
                    // the following steps would have no valid pattern to start from.
                    ASSERT_TRUE(items.Toggle(u, items.GetItem(current).ToDurationArray(), true, false, oldIndex,
                                             current));
                    // Toggle sees only durations, so it has to find the very pattern they came
                    // from. If an earlier pattern of the group had the same durations in another
                    // base, such as 2,2 in sixteenths for 1,1 in eighths, the walk could stick or
                    // skip.
                    EXPECT_EQ(oldIndex, walked.back());
                }
                // After as many steps as there are often patterns the walk is back at the first;
                // for two notes on a quarter that is five steps.
                EXPECT_EQ(current, found.front());
                EXPECT_EQ(walked, std::vector<int32_t>(found.begin(), found.begin() + often));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The catalogue of the current score model
// ---------------------------------------------------------------------------------------

TEST(DVGroupItemsTest, CurrentCatalogueIsNullWithoutModelAndReleasedOnlyByItsOwner)
{
    // The current catalogue is shared by the whole process, so this also requires that whatever
    // ran earlier has released its own.
    ASSERT_EQ(DVGroupItems(), nullptr);
    // The current catalogue is the address of one of these local objects, not a copy, so it has to
    // be released before they go out of scope at the end of the test.
    TVyx4DVGroupItems older(false, false), newer(false, true);
    DVGroupItems_Set(&older);
    EXPECT_EQ(DVGroupItems(), &older);
    DVGroupItems_Set(&newer);
    DVGroupItems_Release(&older); // an older catalogue freed late must not hide the newer one
    EXPECT_EQ(DVGroupItems(), &newer);
    DVGroupItems_Release(&newer);
    EXPECT_EQ(DVGroupItems(), nullptr);
}

} // namespace
