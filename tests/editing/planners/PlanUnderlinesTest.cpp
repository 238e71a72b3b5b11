// Underlines as the duration suffix of notes, and the ocarina fingering charts (attach
// texts no score text makes yet: their planners find none).
#include "PlanFixture.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"

namespace {

using kvtest::PlanTest;
using B = const TVyx4SimpleBuffer &;
using I = TVyx4ABCTextReplaceItems &;
using S = TrecVyx4Selection &;

class PlanUnderlinesTest : public PlanTest
{};

// Each row compiles a voice, runs one planner through Edit and compares the rewritten voice. The
// range toggle adds an underline when all notes share one undotted duration, so 1_ 2_ gives 1__
// 2__, and falls back to plain quarters when they differ, are dotted or already have four.
TEST_F(PlanUnderlinesTest, UnderlineCommandsRewriteDurations)
{
    const struct
    {
        const char *Name;
        const char *Before;
        int32_t Caret; // -1: the range given below
        // Has the parameters Edit passes to a plan, so a row can be handed over directly.
        std::function<bool(B, I, S)> Plan;
        // An empty string stands for an expected refusal, since a voice that was rewritten is
        // never empty.
        const char *After; // "" when refused
    } rows[] = {
        {"quarters get one underline", " 1 2 | 3 $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 4), A); }, " 1_ 2_ | 3_ $ "},
        {"eighths get two", " 1_ 2_ $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 2), A); }, " 1__ 2__ $ "},
        {"mixed durations become quarters", " 1_ 2 3__ $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 3), A); }, " 1 2 3 $ "},
        {"a barline first gives quarters too", " | 1_ 2_ $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 3), A); }, " | 1 2 $ "},
        {"a 64th wraps to a quarter", " 1____ $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 1), A); }, " 1 $ "},
        {"dotted notes become quarters", " 1. 2. $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 2), A); }, " 1 2 $ "},
        {"no note, no plan", " | $ ", -1,
         [](B M, I A, S) { return CanToggleUnderline_Range(M, TQvRange::Create(0, 1), A); }, ""},
        {"a count of underlines drops the dots", " 1. 2-- $ ", -1,
         [](B M, I A, S) { return CanSetUnderline_Range(M, TQvRange::Create(0, 2), 2, A); }, " 1__ 2__ $ "},
        {"a count beyond four is a quarter", " 1_ $ ", -1,
         [](B M, I A, S) { return CanSetUnderline_Range(M, TQvRange::Create(0, 1), 7, A); }, " 1 $ "},
        {"the caret's note", " 1 2 $ ", 1, [](B M, I A, S X) { return CanSetUnderline_CaretOrSelection(M, 1, A, X); },
         " 1 2_ $ "},
        {"a dotted quarter at the caret gives a dotted eighth", " 1. 2 $ ", 0,
         [](B M, I A, S) {
             // The caret planner fills a single item instead of a list, so the lambda puts that
             // item into the list Edit applies. Unlike the range toggle it keeps the dot: 1.
             // becomes 1_. here.
             TrecVyx4ABCTextReplaceItem r;
             const bool ok = CanChangeNote_ToggleUnderline_Caret(M, r);
             A.clear();
             ABC_TextReplaceItems_Add(A, r);
             return ok;
         },
         " 1_. 2 $ "},
        {"a half note at the caret gives an eighth", " 1- 2 $ ", 0,
         [](B M, I A, S) {
             // The dash that made the note a half is dropped and one underline written, so 1-
             // turns into 1_ and not into a quarter.
             TrecVyx4ABCTextReplaceItem r;
             const bool ok = CanChangeNote_ToggleUnderline_Caret(M, r);
             A.clear();
             ABC_TextReplaceItems_Add(A, r);
             return ok;
         },
         " 1_ 2 $ "},
        {"a barline at the caret", " | 2 $ ", 0,
         [](B M, I A, S) {
             // There is no note to change, so the planner's false is passed on and the row expects
             // no new text.
             TrecVyx4ABCTextReplaceItem r;
             const bool ok = CanChangeNote_ToggleUnderline_Caret(M, r);
             A.clear();
             ABC_TextReplaceItems_Add(A, r);
             return ok;
         },
         ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        Compile(QString::fromUtf8(row.Before));
        // Rows that name their own range have -1 here, which is raised to 0 to give a valid caret;
        // their plans ignore it.
        SetCaret(std::max(row.Caret, 0), false);
        const bool ok = Edit(row.Plan);
        // Tests the first character of After: a terminator means the plan had to be refused.
        EXPECT_EQ(ok, *row.After != 0);
        if (ok) {
            EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        }
    }
    // A selection is kept by the toggle and emptied at its caret by the count.
    Compile(QStringLiteral(" 1 2 3 $ "));
    // From before the first note to after the second, so the third note lies outside.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                                               TrecVyx4CaretPos_Index::Create(1, true));
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // Called directly and not through Edit, so the text and the model's selection are unchanged
    // for the next planner.
    ASSERT_TRUE(CanToggleUnderline_Selection(*Model, items, selection));
    EXPECT_FALSE(selection.IsEmpty());
    ASSERT_TRUE(CanSetUnderline_CaretOrSelection(*Model, 3, items, selection));
    EXPECT_TRUE(selection.IsEmpty());
    // One replacement for each of the two selected notes; nothing of the toggle's plan is left in
    // the list.
    EXPECT_EQ(items.size(), 2u);
}

TEST_F(PlanUnderlinesTest, FingeringChartPlannersFindNoChart)
{
    // The score does have a text attachment on its first note, so the planners must tell a chart
    // from an ordinary text and not merely find an empty list.
    Compile(QStringLiteral(" 1 2 $ "),
            {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False")});
    TVyx4ABCTextReplaceItems items;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Selection selection;
    EXPECT_FALSE(CanDeleteTaoDi_FromBasicIndex(*Model, 0, items));
    EXPECT_FALSE(CanDeleteTaoDi_FromSelection(*Model, items, selection)); // the whole score
    EXPECT_FALSE(CanChangeTaoDiColor_FromBasicIndex(*Model, 0, 0xFF00FF00u, item));
    EXPECT_FALSE(CanChangeTaoDiColor_FromSelection(*Model, 0xFF00FF00u, items, selection));
    // Three symbols from index 0 cover both notes and the Return, the entire voice.
    EXPECT_FALSE(CanChangeTaoDi_FromRange(*Model, TQvRange::Create(0, 3), aticaMoveUp_Small, items));
    EXPECT_FALSE(CanChangeTaoDi_FromSelection(*Model, aticaSizeXY_Enlarge_Large, items, selection));
    // The refusals left both outputs untouched: no replacement was added and the single item still
    // has its initial invalid range.
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(item.TextRange.IsValid());
}

} // namespace
