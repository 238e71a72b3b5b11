// The writers of a basic symbol's control options: its advance-width coefficient and its
// hide level, each one rewrite of the "{C:...}" part.
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"

namespace {

using kvtest::PlanTest;

// Adds nothing to PlanTest; it gives these tests a suite name of their own.
class PlanControlOptionsTest : public PlanTest
{};

TEST_F(PlanControlOptionsTest, AdvanceWidthActions)
{
    // Only the first note has a stored coefficient, so the delta and zoom rows work from its 1.5:
    // 1.5 + 0.5 = 2.000, 1.5 * 2 = 3.000, and 1.5 - 5 falls below the floor and gives 0.010.
    const QString voice = QStringLiteral(" 1{C:1.500} 2 3 $ ");
    const struct
    {
        const char *Name;
        int32_t Index;
        TVyx4InlineChangeAction_AWCoef Action;
        float Value;
        const char *After; // "" when refused
    } rows[] = {
        {"set a value", 1, nicaAWCoef_SetToValue, 2.25f, " 1{C:1.500} 2{C:2.250} 3 $ "},
        {"a value below 0.01 writes 0.01", 1, nicaAWCoef_SetToValue, 0.001f, " 1{C:1.500} 2{C:0.010} 3 $ "},
        {"a negative one too", 0, nicaAWCoef_Delta, -5.0f, " 1{C:0.010} 2 3 $ "},
        {"a delta on the locked value", 0, nicaAWCoef_Delta, 0.5f, " 1{C:2.000} 2 3 $ "},
        {"a zoom", 0, nicaAWCoef_Zoom, 2.0f, " 1{C:3.000} 2 3 $ "},
        {"unlocking drops the part", 0, nicaAWCoef_Unlock, 0.0f, " 1 2 3 $ "},
        {"the grid at a line's end", 3, nicaAWCoef_SetToNextGrid, 0.0f, ""},
        {"no such action", 0, nicaAWCoef_None, 1.0f, ""},
        {"no such symbol", 9, nicaAWCoef_SetToValue, 1.0f, ""},
        {"no number", 0, nicaAWCoef_SetToValue, NAN, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Compiled anew for each row, so no row starts from the coefficient an earlier one wrote.
        Compile(voice);
        const auto r = row;
        const bool ok = Edit([r](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            const bool planned = CanChangeAWCoef(M, r.Index, r.Action, r.Value, item);
            // This planner fills a single item where Edit takes a list, so the list is made to
            // hold just that one.
            I.clear();
            ABC_TextReplaceItems_Add(I, item);
            return planned;
        });
        // An empty After marks a row that has to be refused; its voice is then not compared.
        EXPECT_EQ(ok, *row.After != 0);
        if (ok) {
            EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        }
    }
    // A grid step ends the next symbol on a grid line of the page.
    Compile(voice);
    TrecVyx4ABCTextReplaceItem item;
    // Planned outside Edit and handed over below, so the text must not change in between: the item
    // was made for the text just compiled.
    ASSERT_TRUE(CanChangeAWCoef(*Model, 1, nicaAWCoef_SetToNextGrid, 0, item));
    ASSERT_TRUE(Edit([item](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        I.assign(1, item);
        return true;
    }));
    const float step = GetAWCoefGridStep();
    // Widening symbol 1 moves the symbol after it, so the position is read at index 2.
    const float x = Model->Basic_GetSymbol(2)->Pos().X;
    // remainder gives the signed distance to the nearest grid line, so a symbol just short of a
    // line counts as near too: on a step of 10, 19.99 gives -0.01, where fmod would give 9.99.
    EXPECT_NEAR(std::remainder(x, step), 0.0, 0.02) << x << " on a grid of " << step;
}

TEST_F(PlanControlOptionsTest, RightLinesAndHideLevels)
{
    Compile(QStringLiteral(" 1 - - | 2 $ "));
    // The dashes belong to the note before them: note, barline, note and Return make four.
    ASSERT_EQ(Model->Basic_GetCount(), 4);
    TrecVyx4ABCTextReplaceItem item;
    TRightLineSpacingCoefArray coefs{};
    coefs[0] = 1.5f;
    coefs[1] = 2.0f;
    ASSERT_TRUE(CanChangeAWCoefAndRightlineSpacingCoef(*Model, 0, coefs, 4.0f, item));
    // The item is only inspected, never applied, so the edits below start from the voice without
    // it.
    EXPECT_TRUE(item.NewText.startsWith(QStringLiteral("{C:4.000("))) << item.NewText.toStdString();

    TVyx4ABCTextReplaceItems items;
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        // A start and a length: 0 and 4 cover all four symbols, the Return included.
        return CanChangeHideLevel_Range(M, TQvRange::Create(0, 4), shlAll, I);
    }));
    for (int32_t b = 0; b < 3; ++b) { // the Return carries its options in its own form
        SCOPED_TRACE(b);
        // Stops the test before the next line reads through a null pointer.
        ASSERT_NE(Model->Basic_GetSymbol(b)->GetControlOptionsPtr(), nullptr);
        EXPECT_EQ(Model->Basic_GetSymbol(b)->GetControlOptionsPtr()->HideLevel, shlAll) << Voice().toStdString();
    }
    // The note's part goes before its dashes, not after them.
    EXPECT_EQ(Voice(), QStringLiteral(" 1{C:0,None} - - |{C:0,None} 2{C:0,None} $ "));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanChangeHideLevel_Range(M, TQvRange::Create(0, 4), shlNone, I);
    }));
    // Setting the level back drops the whole part instead of writing a default one, so the voice
    // is again exactly what was compiled.
    EXPECT_EQ(Voice(), QStringLiteral(" 1 - - | 2 $ "));
    // Starts on the last symbol and runs past the end; the range is refused as a whole, not cut
    // down to what exists.
    EXPECT_FALSE(CanChangeHideLevel_Range(*Model, TQvRange::Create(3, 9), shlAll, items));
    EXPECT_FALSE(CanChangeHideLevel(*Model, -1, shlAll, item));
}

} // namespace
