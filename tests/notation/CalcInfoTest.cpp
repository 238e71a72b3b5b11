/*
 * Checks the computed layout and measure records through small hand-built values whose results can
 * be worked out on paper. Measure records compare a duration sum, counted in quarters, with a
 * meter; symbol records collect their own box and those of attached arcs, articulations and lyrics
 * into total bounds. Tops are negative because Y grows downward from the baseline at 0. Attachment
 * groups come into being on the first write access, so tests read before they write. Most tests
 * need no document; the two that take the digit height from the document options run in a fixture.
 */
#include "notation/Vyx4.Symbol.Common.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

// The record is reset before the meter and sum are set, so what a case doesn't name stays at its
// default. Leaving out `system` gives an empty list, meaning there is no other meter to compare
// the measure with.
TrecVyx4MeasureInfoItem Measure(int fenZi, int fenMu, float dvSum, std::vector<TrecVyx4Meter> system = {})
{
    TrecVyx4MeasureInfoItem m;
    m.SetToDefault();
    m.Meter_Final.Initialize(fenZi, fenMu);
    m.DVSum = dvSum;
    m.Meters_System = std::move(system);
    return m;
}

TEST(MeasureInfo, ErrorTypeTable)
{
    // Two 3/4 meters stand beside a 2/4 measure that holds 3 quarters. The sum is wrong for 2/4
    // but fits 3/4, so the verdict softens from detError to detMaybe. The same measure without
    // this list is a plain detError.
    const std::vector<TrecVyx4Meter> threeFour = {TrecVyx4Meter::Create(3, 4), TrecVyx4Meter::Create(3, 4)};
    // A sum of 0 is fine in any valid meter here, even 7/8. Small rounding drift is forgiven:
    // 4.005 still fills 4/4, and 2.995 is judged like 3.0. In 2/4 a sum of 2.5 is the graver
    // detBigError, while 3.0, a whole number of quarters, is detError.
    const struct
    {
        TrecVyx4MeasureInfoItem m;
        TVyx4DVErrorType type;
        bool full;
    } rows[] = {
        {Measure(4, 4, 0.0f), detFine, true},
        {Measure(7, 8, 0.0f), detFine, true},
        {Measure(0, 4, 5.5f), detFine, true}, // free meter
        {Measure(4, 4, 4.005f), detFine, true},
        {Measure(6, 8, 3.0f), detFine, true},
        {Measure(2, 4, 3.0f, threeFour), detMaybe, false},
        {Measure(2, 4, 2.5f), detBigError, false},
        {Measure(2, 4, 3.0f), detError, false},
        {Measure(2, 4, 2.995f), detError, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.m.Meter_Final.ToABCString(false).toStdString() + " " + std::to_string(r.m.DVSum));
        EXPECT_EQ(r.m.GetErrorType(), r.type);
        EXPECT_EQ(r.m.bDVSumIsFull(), r.full);
        // This is the exact opposite of being full, so the detMaybe row also counts as a measure
        // with an error. Code that wants to treat that case mildly has to ask GetErrorType.
        EXPECT_EQ(r.m.bWithDVError(), !r.full);
    }
    // An invalid meter is never full, but an empty measure is still fine.
    TrecVyx4MeasureInfoItem invalid;
    invalid.SetToDefault();
    EXPECT_FALSE(invalid.Meter_Final.IsValid());
    EXPECT_FALSE(invalid.bDVSumIsFull());
    EXPECT_EQ(invalid.GetErrorType(), detFine);
}

// The new meter keeps the old denominator and counts how many of its units the real sum holds. For
// 6/8 an eighth is 0.5 quarter, so 2.5 quarters make 5 units and 5/8. The result may be longer
// than the old meter: 7.5 quarters in 3/8 give 15/8.
TEST(MeasureInfo, NewMeterFromRealDV)
{
    const struct
    {
        TrecVyx4MeasureInfoItem m;
        int fenZi, fenMu; // 0/0: invalid
    } rows[] = {
        {Measure(6, 8, 2.5f), 5, 8},
        {Measure(3, 8, 7.5f), 15, 8},
        {Measure(3, 8, 8.0f), 0, 0}, // beyond 15/8
        {Measure(4, 4, 4.0f), 0, 0}, // already full
        {Measure(4, 4, 9.0f), 0, 0}, // no candidate above 7/4
        {Measure(4, 4, 3.0f), 3, 4},
        {Measure(2, 2, 4.0f), 0, 0}, // 4/4 is as long as 2/2
        {Measure(4, 4, 2.5f), 0, 0}, // not a whole number of quarters
        {Measure(0, 4, 3.0f), 0, 0}, // free meter
        {Measure(3, 4, 1.004f), 1, 4},
    };
    for (const auto &r : rows) {
        // The deliberately odd 9/9 shows that the output is overwritten even when no meter is
        // found. The refused rows must come back as 0/0 and not as the caller's old value.
        TrecVyx4Meter m = TrecVyx4Meter::Create(9, 9);
        r.m.GetNewMeterFromRealDV(m);
        EXPECT_EQ(m.FenZi, r.fenZi) << r.m.DVSum;
        EXPECT_EQ(m.FenMu, r.fenMu) << r.m.DVSum;
    }
}

// A reset clears computed results but keeps the two fields that tell which symbol the record
// belongs to in the buffer and its Key. Clearing them too would leave a recalculated symbol
// without its place.
TEST(CalcInfo, DefaultsKeepBufferIndexAndKey)
{
    TrecVyx4SymbolCalcInfo c;
    c.SymbolBufferIndex.InitializeToAttach(4);
    c.Key = 7;
    c.MidiNotes = {60};
    c.bIsLyricVerseStart = true;
    c.AttachmentsInfo_ForWrite().Arcs.AddAttachIndexToArray(3);
    c.SymbolABCTextInfo.InitializeForPage(2);
    c.SetToDefault();
    EXPECT_TRUE(c.SymbolBufferIndex.IsAttach());
    EXPECT_EQ(c.Key, 7);
    EXPECT_TRUE(c.MidiNotes.empty());
    EXPECT_FALSE(c.bIsLyricVerseStart);
    EXPECT_TRUE(c.AttachmentsInfo().Arcs.AttachIndexArray.empty());
    EXPECT_EQ(c.SymbolABCTextInfo.aType, spwabtNone);
}

TEST(CalcInfo, AttachmentGroupsExistOnlyOnceWritten)
{
    TrecVyx4SymbolCalcInfo c;
    // Reading the groups, the tops or the total bounds of a symbol without attach symbols
    // makes no block: they read as empty.
    EXPECT_TRUE(c.AttachmentsInfo().Lyrics.AttachIndexArray.empty());
    // The box runs from 3 above the baseline down to it. With no arcs present, GetArcsTop falls
    // back to the symbol's own layout top, -3.
    c.Bounds_Self.Layout = TGPRectF(-1, -3, 2, 3);
    EXPECT_FLOAT_EQ(c.GetArcsTop(), -3.0f);
    c.Update_Bounds_Total(true, false);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.Y, -3.0f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.Width, 2.0f);
    EXPECT_EQ(c.AttachmentsInfo_IfAny(), nullptr);

    // Write access is what creates the block. Code that merely wants to look should use
    // AttachmentsInfo or AttachmentsInfo_IfAny, or every plain symbol would start to carry one.
    c.AttachmentsInfo_ForWrite().Lyrics.AddAttachIndexToArray(2);
    ASSERT_NE(c.AttachmentsInfo_IfAny(), nullptr);
    EXPECT_EQ(c.AttachmentsInfo().Lyrics.AttachIndexArray, TVyx4AttachIndexArray{2});
    // Another symbol's groups stay empty: the empty groups are shared, never written.
    EXPECT_TRUE(TrecVyx4SymbolCalcInfo().AttachmentsInfo().Lyrics.AttachIndexArray.empty());
    // Resetting the record gives the block up altogether instead of emptying its groups, so IfAny
    // is null again. A reference obtained earlier from AttachmentsInfo_ForWrite must not be used
    // past this point.
    c.SetToDefault();
    EXPECT_EQ(c.AttachmentsInfo_IfAny(), nullptr);
}

// Collected indexes follow the order of the groups in the record, not the order of adding: 9 goes
// in first yet comes out last.
TEST(CalcInfo, AttachIndexesInFieldOrderAndTops)
{
    TrecVyx4CalcInfo_AttachmentsInfo a;
    a.Attachments.AddAttachIndexToArray(9);
    a.Lyrics.AddAttachIndexToArray(1);
    a.Arcs.AddAttachIndexToArray(5);
    a.Arcs.AddAttachIndexToArray(6);
    // The 42 must disappear, because the collecting call replaces the list instead of appending to
    // it.
    std::vector<int32_t> all = {42};
    a.GetAllAttachIndexArray(all);
    EXPECT_EQ(all, (std::vector<int32_t>{1, 5, 6, 9}));

    TrecVyx4SymbolCalcInfo c;
    c.Bounds_Self.Layout = TGPRectF(-1, -3, 2, 3);
    c.AttachmentsInfo_ForWrite().Articulations.Bounds.Layout = TGPRectF(-1, -5, 2, 1);
    c.AttachmentsInfo_ForWrite().Arcs.Bounds.Layout = TGPRectF(0, -7, 4, 1);
    // The arcs' top takes the highest box, -7. The articulations' top stays at -5, so arcs lying
    // above do not push it up.
    EXPECT_FLOAT_EQ(c.GetArcsTop(), -7.0f);
    EXPECT_FLOAT_EQ(c.GetArticulationsTop(), -5.0f);
}

// Black and Layout are two boxes of one record, and union and offset apply to both.
TEST(CalcInfo, BoundsUnionByAxis)
{
    TrecVyx4CalcInfo_BoundsInfo a, b;
    a.Black = a.Layout = TGPRectF(0, 0, 2, 2);
    b.Black = b.Layout = TGPRectF(5, -4, 1, 1);
    TrecVyx4CalcInfo_BoundsInfo onlyY = a;
    // With the first flag set, just the vertical extent grows: from -4 to 2, a height of 6, while
    // X and width keep their values. Both flags off joins both axes, and the width becomes 6.
    onlyY.MyUnion(b, true, false);
    EXPECT_FLOAT_EQ(onlyY.Layout.X, 0.0f);
    EXPECT_FLOAT_EQ(onlyY.Layout.Width, 2.0f);
    EXPECT_FLOAT_EQ(onlyY.Layout.Y, -4.0f);
    EXPECT_FLOAT_EQ(onlyY.Layout.Height, 6.0f);
    TrecVyx4CalcInfo_BoundsInfo both = a;
    both.MyUnion(b, false, false);
    EXPECT_FLOAT_EQ(both.Black.Width, 6.0f);
    both.MyOffset(TGPPointF(1, 1));
    EXPECT_FLOAT_EQ(both.Layout.X, 1.0f);
    // The joined top was -4; moving by +1 and then by -2 leaves -5.
    both.MyOffsetY(-2);
    EXPECT_FLOAT_EQ(both.Black.Y, -5.0f);
}

// Positions outside the list are tolerated. Inserting past the end appends, and a negative
// position does nothing, except that an empty list takes the values whatever the position.
// Deleting with count -1 or a count that is too large runs to the end, and a start equal to the
// size removes nothing.
TEST(CalcInfo, IntegerListEdits)
{
    std::vector<int32_t> l = {1, 2};
    DynArray_InsertArray_Integer({9}, l, 5);
    EXPECT_EQ(l, (std::vector<int32_t>{1, 2, 9}));
    l = {1, 2};
    DynArray_InsertArray_Integer({9}, l, 0);
    EXPECT_EQ(l, (std::vector<int32_t>{9, 1, 2}));
    DynArray_InsertArray_Integer({7}, l, -1);
    EXPECT_EQ(l, (std::vector<int32_t>{9, 1, 2}));
    std::vector<int32_t> empty;
    DynArray_InsertArray_Integer({3, 4}, empty, -5);
    EXPECT_EQ(empty, (std::vector<int32_t>{3, 4}));

    l = {1, 2, 3, 4};
    DynArray_Delete_Integer(l, 1, -1);
    EXPECT_EQ(l, (std::vector<int32_t>{1}));
    l = {1, 2, 3, 4};
    DynArray_Delete_Integer(l, 2, 9);
    EXPECT_EQ(l, (std::vector<int32_t>{1, 2}));
    DynArray_Delete_Integer(l, 2, 1);
    EXPECT_EQ(l, (std::vector<int32_t>{1, 2}));
}

TEST(CalcInfo, LinesAndSystemLines)
{
    TrecVyx4LineInfoItem line;
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(line.GetBasicIndexRangeExcludeReturn().IsValid());
    line.MeasureIndexRange = TQvRange::Create(0, 2);
    line.BasicIndexRange = TQvRange::Create(10, 5);
    EXPECT_EQ(line.GetBasicIndexRangeExcludeReturn(), TQvRange::Create(10, 5));
    // The return symbol is the last one of the line, so leaving it out keeps the start at 10 and
    // lowers the count from 5 to 4.
    line.bWithReturn = true;
    EXPECT_EQ(line.GetBasicIndexRangeExcludeReturn(), TQvRange::Create(10, 4));

    TrecVyx4SystemLineInfoItem sys;
    sys.NonEmptyLineArray = {3, 5};
    EXPECT_EQ(sys.GetLineIndex(1), 5);
    EXPECT_EQ(sys.GetLineIndex(2), -1);
    EXPECT_EQ(sys.GetPartIndex(5), 1);
    EXPECT_EQ(sys.GetPartIndex(4), -1);
    EXPECT_TRUE(sys.IsMultiParts());
    TrecVyx4Meter m;
    sys.GetMeterForLastMeasure(m);
    EXPECT_FALSE(m.IsValid());
    sys.MeasureMeterArray = {TrecVyx4Meter::Create(2, 4), TrecVyx4Meter::Create(6, 8)};
    sys.GetMeterForLastMeasure(m);
    EXPECT_EQ(m.FenZi, 6);
}

// A bare "(" is enough until a tuplet number, an offset or an arrow style has to be stored. A
// later field forces the earlier ones to be filled in, as in "3:0,-0.25" and "0:0,0.00,2"; an
// offset alone leaves the tuplet part blank instead.
TEST(ArcRecords, ArcStartingMarkForms)
{
    const struct
    {
        int t, d;
        float x;
        TVyx4ArcArrowStyle a;
        const char *text;
    } rows[] = {
        {0, 0, 0, aasNone, "("},
        {0, 5, 0, aasNone, "("}, // a duration without tuplet number is not written
        {0, 0, 1.5f, aasNone, "{(,1.50}"},
        {3, 0, 0, aasNone, "{(3}"},
        {3, 2, 0, aasNone, "{(3:2}"},
        {3, 0, -0.25f, aasNone, "{(3:0,-0.25}"},
        {0, 0, 0, aasDot, "{(0:0,0.00,2}"},
        {6, 4, 0.5f, aasHorzLine, "{(6:4,0.50,4}"},
        // An offset that rounds to none at two decimals is written as none: "{(6:0,0.00}"
        // would read back as an arc that writes "{(6}".
        {6, 0, 0.0013f, aasNone, "{(6}"},
        {0, 0, -0.004f, aasNone, "("},
        {6, 0, 0.006f, aasNone, "{(6:0,0.01}"},
        {0, 0, 0.0013f, aasDot, "{(0:0,0.00,2}"},
    };
    for (const auto &r : rows) {
        TrecVyx4ArcABCInfo i;
        i.TupletNumber = r.t;
        i.Duration = r.d;
        i.ExtraVertOffsetCoef = r.x;
        i.ArrowStyle = r.a;
        EXPECT_EQ(i.ToABCText_ArcStarting(), QString::fromLatin1(r.text));
    }
}

TEST(ArcRecords, InfoByDepth)
{
    TrecVyx4ABCArcsInfo a;
    a.ArcStartCount_Copy = 2;
    TrecVyx4ABCArcStartingsInfoItem item;
    // Depth 1 is added before depth 0 to prove that the lookup goes by the Depth field and not by
    // the order of adding.
    item.Depth = 1;
    item.ABCInfo.TupletNumber = 3;
    DynArray_Add_ArcStartingsItem(a.ArcStartings, item);
    item.Depth = 0;
    item.ABCInfo.TupletNumber = 5;
    DynArray_Add_ArcStartingsItem(a.ArcStartings, item);
    TrecVyx4ArcABCInfo info;
    EXPECT_TRUE(a.GetArcABCInfoFromDepth(0, info));
    EXPECT_EQ(info.TupletNumber, 5);
    // Depth 2 has no entry. The call reports false and also clears `info`, so the 5 from the
    // previous lookup cannot leak into this one.
    EXPECT_FALSE(a.GetArcABCInfoFromDepth(2, info));
    EXPECT_EQ(info.TupletNumber, 0);
    a.ArcEndings = 2;
    // The start count copy survives the reset, while the lists of starts and the number of endings
    // do not.
    a.SetToDefault();
    EXPECT_TRUE(a.ArcStartings.empty());
    EXPECT_EQ(a.ArcEndings, 0);
    EXPECT_EQ(a.ArcStartCount_Copy, 2);
}

class CalcInfoDocTest : public kvtest::GlobalStateTest
{};

// The symbol spans -1.2 to 1.2, the arc reaches right to 10 and up to -6, and the lyrics reach
// down to 5 and left to -4. Without the first flag the lyrics' -4 is ignored horizontally; with
// it, the left edge moves there.
TEST_F(CalcInfoDocTest, TotalBoundsJoinAttachmentsAndLyrics)
{
    TrecVyx4SymbolCalcInfo c;
    c.Bounds_Self.Black = c.Bounds_Self.Layout = TGPRectF(-1.2f, -3, 2.4f, 3);
    TrecVyx4CalcInfo_AttachmentsInfo &groups = c.AttachmentsInfo_ForWrite();
    groups.Arcs.Bounds.Black = groups.Arcs.Bounds.Layout = TGPRectF(0, -6, 10, 1);
    groups.Lyrics.Bounds.Black = groups.Lyrics.Bounds.Layout = TGPRectF(-4, 2, 8, 3);
    c.Update_Bounds_Total(false, false);
    // Lyrics join only vertically.
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.X, -1.2f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.GetRight(), 10.0f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.Y, -6.0f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.GetBottom(), 5.0f);
    c.Update_Bounds_Total(true, false);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Black.X, -4.0f);

    // The standard height replaces the own layout box; extra lyric room widens both.
    groups.SetToDefault();
    // The own box ends at -1.2 and 1.2, so the extra room gives -1.7 on the left and 2.2 on the
    // right.
    c.ExtraBoundsForLyric_Left = 0.5f;
    c.ExtraBoundsForLyric_Right = 1.0f;
    // The second flag sets the layout box to 0.8 of the digit height, standing on the baseline.
    // The black box keeps its real top of -3.
    c.Update_Bounds_Total(false, true);
    const float h = 0.8f * DocOptions().Param_MainDigit.Height;
    EXPECT_NEAR(c.Bounds_Total.Layout.Y, -h, 1e-4f);
    EXPECT_NEAR(c.Bounds_Total.Layout.Height, h, 1e-4f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.X, -1.7f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Layout.GetRight(), 2.2f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Black.X, -1.7f);
    EXPECT_FLOAT_EQ(c.Bounds_Total.Black.Y, -3.0f);
}

TEST_F(CalcInfoDocTest, BarlineExtentOfALine)
{
    TrecVyx4LineInfoItem line;
    line.BaselineY = 20;
    const float H = DocOptions().Param_MainDigit.Height;
    // The barline is not centred on the baseline: it rises 1.6 digit heights above it and drops
    // half a height below.
    EXPECT_NEAR(line.GetBarlineTop(), 20 - 1.6f * H, 1e-4f);
    EXPECT_NEAR(line.GetBarlineBottom(), 20 + 0.5f * H, 1e-4f);
}

} // namespace
