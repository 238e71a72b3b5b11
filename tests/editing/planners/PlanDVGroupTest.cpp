// Rhythm patterns through the edit road: toggling the notes at the caret or in the
// selection through the catalogue's often patterns, setting a chosen pattern, and the
// barline a toggle types after a note that filled its measure.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.DVGroup.h"

namespace {

using kvtest::PlanTest;

// ABarline is captured as a pointer, so the caller's variable must outlive the edit. It is written
// on refusal too, since the flag is copied out before ok is returned.
PlanTest::TPlanner DVGroupToggleAtCaret(bool *ABarline = nullptr)
{
    return [ABarline](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        bool barline = false;
        const bool ok = CanToggleDVGroup_Caret(M, I, S, barline);
        if (ABarline)
            *ABarline = barline;
        return ok;
    };
}

// The planner leaves the selection parameter unnamed and untouched, so the copy that Edit made of
// the current selection goes onto the new model as it was.
PlanTest::TPlanner DVGroupToggleSelection()
{
    return [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanToggleDVGroup_Selection(M, I);
    };
}

PlanTest::TPlanner DVGroupSetPattern(const TrecVyx4DVGroupItem &AItem)
{
    return [AItem](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanSetDVGroup_CaretOrSelection(M, AItem, I, S);
    };
}

class PlanDVGroupTest : public PlanTest
{
protected:
    // The note count and the barline option are shared by the whole process. Without this reset a
    // test that sets them would change what later tests plan.
    void TearDown() override
    {
        NoteInputCount() = 0;
        ApplicationOptions().General.bAutoInsertBarline = false;
        PlanTest::TearDown();
    }

    // Both ends are inclusive: the range runs from the left side of AFirst to the right side of
    // ALast, so Select(0, 3) covers the four symbols 0 to 3.
    void Select(int32_t AFirst, int32_t ALast)
    {
        Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index{AFirst, false},
                                                   TrecVyx4CaretPos_Index{ALast, true});
    }
};

TEST_F(PlanDVGroupTest, TwoEighthsToggleThroughTheOftenPatternsBackToThemselves)
{
    Compile(QStringLiteral(" 1_2_ $ "));
    SetCaret(1, true);
    ASSERT_TRUE(Edit(DVGroupToggleAtCaret()));
    EXPECT_EQ(Voice(), QStringLiteral(" 1_.2__ $ "));
    EXPECT_EQ(Caret().BasicIndex, 1);
    EXPECT_TRUE(Caret().bRight);
    QStringList seen{QStringLiteral(" 1_2_ $ "), Voice()};
    // The bound of 12 steps makes a cycle that never closes fail at the comparison below instead
    // of looping for ever.
    for (int32_t step = 0; step < 12 && Voice() != seen.front(); ++step) {
        ASSERT_TRUE(Edit(DVGroupToggleAtCaret()));
        // Each pattern has two notes that fill the beat, with pitches as they were.
        EXPECT_EQ(Model->Basic_GetCount(), 3);
        EXPECT_TRUE(Voice().startsWith(QStringLiteral(" 1")));
        seen << Voice();
    }
    EXPECT_EQ(Voice(), seen.front()) << seen.join(u'|').toStdString();
    // seen holds the start, the first toggle, each later step and the return to the start, so 4
    // entries mean at least one more pattern between the first toggle and the return.
    EXPECT_GE(seen.size(), 4);
}

TEST_F(PlanDVGroupTest, FourSelectedQuartersBecomeFourSixteenths)
{
    // Four sixteenths of a quarter beat each fill one beat. The arc, the braces after it and the
    // spaces between the notes must come through unchanged.
    Compile(QStringLiteral(" (12){C:1.5}3 4 $ "));
    Select(0, 3);
    ASSERT_TRUE(Edit(DVGroupToggleSelection()));
    EXPECT_EQ(Voice(), QStringLiteral(" (1__2__){C:1.5}3__ 4__ $ "));
    // The caller keeps the selection.
    EXPECT_FALSE(Model->Selection_IsEmpty());
}

TEST_F(PlanDVGroupTest, ARangeWithWhatIsNoNoteIsRefused)
{
    for (const char *voice : {" 1_ | 2_ $ ", " 1_\"t\"2_ $ "}) {
        SCOPED_TRACE(voice);
        Compile(QString::fromUtf8(voice));
        Select(0, 2);
        EXPECT_FALSE(Edit(DVGroupToggleSelection()));
        EXPECT_FALSE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            // The range is a start and a length, so (0, 3) names the same symbols 0 to 2 as
            // Select(0, 2) and must be refused for the same reason.
            return CanToggleOrSetDVGroup_Range(M, TQvRange::Create(0, 3), false, true, false, TrecVyx4DVGroupItem(), I);
        }));
    }
    // Nothing selected, an empty score.
    Compile(QStringLiteral(" 1_2_ $ "));
    SetCaret(1, true);
    EXPECT_FALSE(Edit(DVGroupToggleSelection()));
    Compile(QString());
    EXPECT_FALSE(Edit(DVGroupToggleAtCaret()));
}

TEST_F(PlanDVGroupTest, AToggleAfterANoteThatFilledItsMeasureTypesTheBarline)
{
    ApplicationOptions().General.bAutoInsertBarline = true;
    // The rows differ only in the note count, so that count alone decides whether the barline is
    // typed.
    const struct
    {
        int32_t Typed;
        bool Barline;
    } rows[] = {{1, true}, {2, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Typed);
        NoteInputCount() = row.Typed;
        Compile(QStringLiteral(" 1234 $ "));
        // The notes are 0 to 3 and the caret stands right of the last one. A typed barline
        // therefore takes index 4, pushes the Return to 5 and carries the caret with it.
        SetCaret(3, true);
        bool barline = false;
        const bool ok = Edit(DVGroupToggleAtCaret(&barline));
        EXPECT_EQ(barline, row.Barline);
        if (row.Barline) {
            ASSERT_TRUE(ok);
            EXPECT_EQ(Model->Basic_GetSymbolType(4), sbstBarline);
            EXPECT_EQ(Caret().BasicIndex, 4);
        }
    }
}

TEST_F(PlanDVGroupTest, AChosenPatternMustHaveAsManyNotesAsTheGroup)
{
    // The closing numbers are the note lengths in sixteenths: 2+1+1 and 3+1 both fill a quarter.
    // The second gives a dotted eighth and a sixteenth, written 1_.2__.
    TrecVyx4DVGroupItem three, two;
    ASSERT_TRUE(three.FromString(QStringLiteral("4th,3Notes,1/16,TupletNo,Prt1,2,1,1")));
    ASSERT_TRUE(two.FromString(QStringLiteral("4th,2Notes,1/16,TupletNo,Prt1,3,1")));
    Compile(QStringLiteral(" 1_2_ $ "));
    SetCaret(1, true);
    // A refused edit returns before anything is compiled, so the next one plans on the same text
    // and caret.
    EXPECT_FALSE(Edit(DVGroupSetPattern(three)));
    ASSERT_TRUE(Edit(DVGroupSetPattern(two)));
    EXPECT_EQ(Voice(), QStringLiteral(" 1_.2__ $ "));
    // A selection collapses to its tail.
    Compile(QStringLiteral(" 1_2_3 $ "));
    // The third note, at index 2, lies outside the selection and must keep its length.
    Select(0, 1);
    ASSERT_TRUE(Edit(DVGroupSetPattern(two)));
    EXPECT_EQ(Voice(), QStringLiteral(" 1_.2__3 $ "));
    EXPECT_TRUE(Model->Selection_IsEmpty());
    EXPECT_EQ(Caret().BasicIndex, 1);
}

} // namespace
