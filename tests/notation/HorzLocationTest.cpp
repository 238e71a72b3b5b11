/*
 * Checks how a horizontal location is read from the front of a text and written back, and does the
 * same for offset points. The scanners get a text, a range over it and output parameters, and the
 * tests look at the result, the filled record and the end index together, in failing cases too.
 * Written texts are one-based while the record's positions are zero-based, so the expected numbers
 * differ by one between the two. The last tests cover shifting a relative location and the
 * bookkeeping of token ranges and symbol headers.
 */
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include "support/ScoreText.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;

// Scans with a location already set to the default, which is a valid one. A failing row that
// expects hltNone therefore shows that the scan overwrites the type instead of leaving the old
// one.
TrecVyx4HorzLocation Read(const char *text, bool &ok, int32_t &end)
{
    TrecVyx4HorzLocation loc;
    loc.SetToDefault();
    const QString t = QString::fromLatin1(text);
    ok = ABC_ScanHorzLocation(t, All(t), loc, end);
    return loc;
}

TEST(HorzLocation, Reading)
{
    // Absolute positions lose one on reading: "@2,1" gives barline 1 and note 0, and "@@12x" gives
    // index 11, so a written 0 is refused. Relative locations hold plain counts in either order:
    // "/|/" is one barline and two notes.
    struct Case
    {
        const char *text;
        TVyx4ABCHorzLocationType type;
        int32_t a, b; // the type's two fields (Booleans as 0/1)
        // Index of the last character that belongs to the location, not one past it: 3 for "@2,1".
        // It is -1 when nothing was read.
        int32_t end;
    } cases[] = {
        {"@3R", hltAbsLocate_Barline, 2, 0, 2},
        {"@3l", hltAbsLocate_Barline, 2, 1, 2},
        {"@3", hltNone, 0, 0, -1},
        {"@3 = x", hltNone, 0, 0, -1},
        {"@2,1", hltAbsLocate_BarlineAndNote, 1, 0, 3},
        {"@2,0", hltNone, 0, 0, -1},
        {"@2,", hltNone, 0, 0, -1},
        {"@0,1", hltNone, 0, 0, -1},
        {"@@12x", hltAbsLocate_BasicIndex, 11, 0, 3},
        {"@@0", hltNone, 0, 0, -1},
        {"@@-3", hltNone, 0, 0, -1},
        {"@", hltNone, 0, 0, -1},
        {"||/ x", hltRelLocate_BarlineAndNote, 2, 1, 2},
        {"/|/", hltRelLocate_BarlineAndNote, 1, 2, 2},
        {"x@1,1", hltNone, 0, 0, -1},
        {"@99999999999,1", hltNone, 0, 0, -1},
    };
    for (const Case &c : cases) {
        bool ok = false;
        int32_t end = 0;
        const TrecVyx4HorzLocation loc = Read(c.text, ok, end);
        EXPECT_EQ(ok, c.type != hltNone) << c.text;
        EXPECT_EQ(loc.aType, c.type) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
        // The fields checked depend on the type; a row with hltNone has none to compare.
        switch (c.type) {
        case hltAbsLocate_Barline:
            EXPECT_EQ(loc.AbsLocate_Barline_MeasurePos, c.a) << c.text;
            EXPECT_EQ(loc.AbsLocate_Barline_bLeft, c.b != 0) << c.text;
            break;
        case hltAbsLocate_BarlineAndNote:
            EXPECT_EQ(loc.AbsLocate_BarlineAndNote_BarlinePos, c.a) << c.text;
            EXPECT_EQ(loc.AbsLocate_BarlineAndNote_NotePos, c.b) << c.text;
            break;
        case hltAbsLocate_BasicIndex:
            EXPECT_EQ(loc.AbsLocate_BasicIndex_BasicIndex, c.a) << c.text;
            break;
        case hltRelLocate_BarlineAndNote:
            EXPECT_EQ(loc.RelLocate_BarlineAndNote_BarlinesCount, c.a) << c.text;
            EXPECT_EQ(loc.RelLocate_BarlineAndNote_NotesCount, c.b) << c.text;
            break;
        default:
            break;
        }
    }

    // A measure position is a float, so it does not fit the table's integer fields. "@1.5" reads
    // as 0.5 and is written with two decimals; "@0.5" would lie before the first measure.
    bool ok = false;
    int32_t end = 0;
    const TrecVyx4HorzLocation m = Read("@1.5", ok, end);
    ASSERT_TRUE(ok);
    EXPECT_EQ(m.aType, hltAbsLocate_MeasurePos);
    EXPECT_FLOAT_EQ(m.AbsLocate_MeasurePos_MeasurePos, 0.5f);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(m.ToABCText(), QStringLiteral("@1.50"));
    Read("@0.5", ok, end);
    EXPECT_FALSE(ok);
}

TEST(HorzLocation, WriteThenReadGivesTheSameLocation)
{
    std::vector<TrecVyx4HorzLocation> locs(7);
    locs[0].SetToDefault();
    locs[1].InitializeToAbsLocate_Barline(4, true);
    locs[2].InitializeToAbsLocate_Barline(0, false);
    locs[3].InitializeToAbsLocate_MeasurePos(2.25f);
    locs[4].InitializeToAbsLocate_BasicIndex(41);
    locs[5].InitializeToRelLocate_BarlineAndNote(2, 3);
    // The largest barline that survives the trip: writing adds one, which gives exactly the
    // int32_t maximum.
    locs[6].InitializeToAbsLocate_BarlineAndNote(std::numeric_limits<int32_t>::max() - 1, 0);
    for (const TrecVyx4HorzLocation &loc : locs) {
        // The colon stands for text that follows a location. The scan must stop before it, so
        // "@1,1:" with its 5 characters ends at index 3.
        const QString t = loc.ToABCText() + QStringLiteral(":");
        TrecVyx4HorzLocation back;
        int32_t end = -1;
        ASSERT_TRUE(ABC_ScanHorzLocation(t, All(t), back, end)) << t.toStdString();
        EXPECT_EQ(back, loc) << t.toStdString();
        EXPECT_EQ(end, t.size() - 2) << t.toStdString();
    }
    TrecVyx4HorzLocation def;
    def.SetToDefault();
    EXPECT_EQ(def.ToABCText(), QStringLiteral("@1,1"));
    // Without SetToDefault a new record has no location to write, unlike def above.
    EXPECT_EQ(TrecVyx4HorzLocation().ToABCText(), QString());
    TrecVyx4HorzLocation rel;
    rel.InitializeToRelLocate_BarlineAndNote(1, 2);
    EXPECT_EQ(rel.ToABCText(), QStringLiteral("|//"));
}

TEST(HorzLocation, AdjustForRelBarlineNote)
{
    TrecVyx4HorzLocation rel, copy;
    rel.InitializeToSkipNoteCount(2);
    EXPECT_TRUE(rel.AdjustForRelBarlineNote(3, copy));
    EXPECT_EQ(copy.RelLocate_BarlineAndNote_NotesCount, 5);
    EXPECT_EQ(rel.RelLocate_BarlineAndNote_NotesCount, 2);
    TrecVyx4HorzLocation abs;
    abs.InitializeToNoteIndex(4);
    // An absolute location is not shifted, but copy is still assigned: it held the relative result
    // from before and must now equal abs.
    EXPECT_FALSE(abs.AdjustForRelBarlineNote(3, copy));
    EXPECT_EQ(copy, abs);
}

TEST(HorzLocation, OffsetPoint)
{
    struct Case
    {
        const char *text;
        bool ok;
        float x, y;
        int32_t end;
    } cases[] = {
        {"(0.5,-1)", true, 0.5f, -1.0f, 7},  {"( 0.5,-1)", false, 0, 0, -1}, {"(0.5, -1)", false, 0, 0, -1},
        {"(1,2)x", true, 1.0f, 2.0f, 4},     {"(1,2", false, 0, 0, -1},      {"(1.,2.)", true, 1.0f, 2.0f, 6},
        {"(1;2)", false, 0, 0, -1},          {"(,2)", false, 0, 0, -1},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromLatin1(c.text);
        // Starts away from zero so that the failing rows, which expect (0, 0), prove the point is
        // reset.
        TGPPointF p(9, 9);
        int32_t end = 0;
        EXPECT_EQ(ABC_ScanOffsetPoint(t, All(t), p, end), c.ok) << c.text;
        EXPECT_FLOAT_EQ(p.X, c.x) << c.text;
        EXPECT_FLOAT_EQ(p.Y, c.y) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
    // The writer's form reads back.
    const TGPPointF pts[] = {{1.0f, -2.5f}, {0.0f, 0.0f}, {-0.25f, 12.75f}};
    for (const TGPPointF &p : pts) {
        const QString t = DataToText_Point(p);
        TGPPointF back;
        int32_t end = 0;
        ASSERT_TRUE(ABC_ScanOffsetPoint(t, All(t), back, end)) << t.toStdString();
        EXPECT_EQ(back, p);
    }
}

TEST(HorzLocation, TokenItems)
{
    TVyx4ABCTokenInfoItems items;
    ABC_TokenItems_Add(items, ttNumber, TQvRange::Create(1, 2));
    ABC_TokenItems_Add(items, ttBool, TQvRange::Create(4, 4));
    // A second range for the same token type is kept as its own item; the lookup below returns the
    // one added first.
    ABC_TokenItems_Add(items, ttNumber, TQvRange::Create(9, 1));
    EXPECT_EQ(ABC_TokenItems_GetRange(items, ttNumber), TQvRange::Create(1, 2));
    EXPECT_EQ(ABC_TokenItems_Find(items, ttRotate), nullptr);
    EXPECT_FALSE(ABC_TokenItems_GetRange(items, ttRotate).IsValid());
    // Source and target are the same list, so the items must be appended without reading from
    // storage that growth has moved: 3 + 3 = 6.
    ABC_TokenItems_AddItems(items, items);
    EXPECT_EQ(items.size(), 6u);

    TrecVyx4ABCParseInfo_SymbolHeader h;
    EXPECT_FALSE(h.IsValid());
    h.InitializeToLyrics(TQvRange::Create(0, 3));
    EXPECT_EQ(h.aType, pitLocationPrefix);
    EXPECT_TRUE(h.IsValid());
    h.SetToInvalid();
    EXPECT_FALSE(h.IsValid());
    EXPECT_FALSE(h.ABCTextRange.IsValid());
}

} // namespace
