// The document's option dialogs, the quick spacing steps and the commands that insert or
// add through a dialog, on a real window: what OK leaves in the score text (one undo step
// that undo takes back exactly), and that Cancel, or OK on the values in force, changes
// nothing at all.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmEditText.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Text.h"

#include <functional>

namespace {

using kvtest::DialogRunner;
using kvtest::DialogScript;
using kvtest::MainWindowDoc;

// Three measures of four notes. The symbols count from 0 with the barlines included: notes 0 to 3,
// barline 4, notes 5 to 8, barline 9, notes 10 to 13, barline 14. The fixed indices in the tests
// below rest on this layout, so a change to the string moves them all.
const QString OptVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' | 1 2 3 4 |");

// Shared base of the tests here. A test usually loads a document, notes the text and the undo
// count, scripts the dialog with a DialogRunner, runs the command through Cmd(), and hands the two
// noted values to ExpectOneStep or ExpectNothing. Both values have to be read after the set-up
// edits and before the command, or the set-up's own undo steps would be counted as the command's.
class OptionDialogCommandsTest : public kvtest::MainWindowTest
{
protected:
    // The recorder is set once the base fixture is up, and collects the names it is given so that
    // a test can check that none came in.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { NotBuilt << AName; });
    }
    // The recorder captures this fixture, so it is removed before the fixture goes away. Clearing
    // the modal runner as well keeps one test's dialog answers from reaching the next test.
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }

    // Names accumulate for the whole test and are not cleared between the cases of a loop, so a
    // name reported in one case also fails the checks of the cases after it.
    QStringList NotBuilt;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // The option lines of the document.
    QStringList Options() const
    {
        const QString t = Text();
        // Lines in the score text end in a bare \r. The 9 is the length of ".Options\r", so the
        // cut begins on the first character after the header, and it ends at the blank line before
        // .Fonts.
        const qsizetype from = t.indexOf(QStringLiteral(".Options\r")) + 9;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Fonts"));
        return t.mid(from, to - from).split(u'\r', Qt::SkipEmptyParts);
    }
    // Finds an item's line by its name followed by " = ". With the separator in the match, "Arc"
    // cannot pick up an item whose name merely begins with those letters.
    QString OptionLine(const QString &AName) const
    {
        for (const QString &line : Options())
            if (line.startsWith(AName + QStringLiteral(" = ")))
                return line;
        // No such line gives an empty string, which the tests read as "this item was not written".
        return QString();
    }
    // Selects the symbols AFrom to ATo, both included: the start stands on the left side of AFrom
    // (false) and the end on the right side of ATo (true). Select(5, 6) covers exactly two notes.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    // Highlights one symbol instead of placing a caret or a selection, which is what the extend
    // mode tests work from.
    void HighlightBasic(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(AIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    // The text changed by exactly one undo step, which undo takes back and redo brings again.
    void ExpectOneStep(const QString &ABefore, int32_t AUndo)
    {
        // Kept so that redo can be compared with the exact text the command produced, not just
        // with "something changed".
        const QString after = Text();
        EXPECT_NE(after, ABefore);
        EXPECT_EQ(UndoSteps(), AUndo + 1);
        // Undo runs only after the count was checked.
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), ABefore);
        // Redo leaves the document in its changed state, so a caller can go on from there. The
        // option dialog and tempo tests do so.
        Form->ViewCommands().Operation_Redo();
        EXPECT_EQ(Text(), after);
    }
    // The undo count is checked as well as the text, since a command could record an empty step
    // while leaving the text as it was.
    void ExpectNothing(const QString &ABefore, int32_t AUndo)
    {
        EXPECT_EQ(Text(), ABefore);
        EXPECT_EQ(UndoSteps(), AUndo);
    }
};

// ---------------------------------------------------------------------------------
// Quick spacing

TEST_F(OptionDialogCommandsTest, QuickSpacingStepsTheGlobalSpacingByATenthOrAFiftieth)
{
    // One command with the factor it must apply. Each widening factor is the reciprocal of its
    // narrowing one: 0.9 against 1 / 0.9, about 1.111, and 0.98 against 1 / 0.98, about 1.020. A
    // step one way and a step back therefore cancel out, apart from rounding.
    struct Case
    {
        const char *What;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
        // Chooses which of the two option items must change; the other one must get no line.
        bool bVert;
        float Factor;
    };
    const Case cases[] = {
        {"narrower", [](auto &C) { return C.Operation_QuickAdjustHorzSpacing(true, false); }, false, 0.9f},
        {"wider", [](auto &C) { return C.Operation_QuickAdjustHorzSpacing(false, false); }, false, 1.0f / 0.9f},
        {"finely narrower", [](auto &C) { return C.Operation_QuickAdjustHorzSpacing(true, true); }, false, 0.98f},
        {"finely wider", [](auto &C) { return C.Operation_QuickAdjustHorzSpacing(false, true); }, false, 1.0f / 0.98f},
        {"lines closer", [](auto &C) { return C.Operation_QuickAdjustVertSpacing(true); }, true, 0.9f},
        {"lines apart", [](auto &C) { return C.Operation_QuickAdjustVertSpacing(false); }, true, 1.0f / 0.9f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(MainWindowDoc(OptVoice));
        // Both items are copied by value. A reference would follow the options in force and show
        // the new values after the command, leaving nothing to compare with.
        const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef aw = DocOptions().Param_HorzSpacing_AW;
        const TrecVyx4DocOptionsParam_VertSpacing vert = DocOptions().Param_VertSpacing;
        const QString before = Text();
        const int32_t undo = UndoSteps();
        ASSERT_TRUE(c.Run(Cmd()));
        ASSERT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
        // The options in force are the ones the text now holds: read back from it.
        if (c.bVert) {
            const TrecVyx4DocOptionsParam_VertSpacing &now = DocOptions().Param_VertSpacing;
            // The option line holds these values with two decimals, so reading them back can be
            // off by up to 0.005; the tolerance lies just above that. For example 0.20 / 0.9 is
            // 0.2222 and comes back as 0.22.
            EXPECT_NEAR(now.GapCoef_TitleBlock_Score, vert.GapCoef_TitleBlock_Score * c.Factor, 0.006f);
            EXPECT_NEAR(now.GapCoef_Score_Lyric, vert.GapCoef_Score_Lyric * c.Factor, 0.006f);
            EXPECT_NEAR(now.GapCoef_Lyric_Lyric, vert.GapCoef_Lyric_Lyric * c.Factor, 0.006f);
            EXPECT_NEAR(now.GapCoef_Lyric_Score, vert.GapCoef_Lyric_Score * c.Factor, 0.006f);
            EXPECT_FALSE(OptionLine(QStringLiteral("VertSpacing")).isEmpty());
            EXPECT_TRUE(OptionLine(QStringLiteral("HorzSpacing_AW")).isEmpty());
        } else {
            const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &now = DocOptions().Param_HorzSpacing_AW;
            // This item is written with three decimals, hence a tolerance ten times finer than
            // that of the vertical spacing.
            EXPECT_NEAR(now.RefAWCoef, aw.RefAWCoef * c.Factor, 0.0006f);
            // Only the reference coefficient is scaled. The power factor and the reference
            // duration have to come through the rewrite unchanged.
            EXPECT_FLOAT_EQ(now.PowerFactor, aw.PowerFactor);
            EXPECT_EQ(now.RefDuration, aw.RefDuration);
            EXPECT_FALSE(OptionLine(QStringLiteral("HorzSpacing_AW")).isEmpty());
            EXPECT_TRUE(OptionLine(QStringLiteral("VertSpacing")).isEmpty());
        }
        ExpectOneStep(before, undo);
    }
}

// Here the document already carries both spacing items, so the command has to replace a line
// instead of adding one, and the True in the horizontal item switches the width table on.
TEST_F(OptionDialogCommandsTest, QuickSpacingRewritesTheItemInPlaceAndStepsTheTableWhenItIsInUse)
{
    Load(MainWindowDoc(OptVoice, QStringLiteral("HorzSpacing_AW = 8th, 2.000, 0.500, True, "
                                                "1,1.5,2,2.5,3,4,5,6\rVertSpacing = 1.00, 0.50, 0.20, 2.00")));
    // Confirms that the text was read as meant. Without the table in use, the checks on its
    // entries further down would not test the intended path.
    ASSERT_TRUE(DocOptions().Param_HorzSpacing_AW.bUseAWCoefTable);
    ASSERT_EQ(Options().size(), 2);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    ASSERT_TRUE(Cmd().Operation_QuickAdjustHorzSpacing(false, false));
    // Still two lines: the item's own line rewritten, nothing appended.
    EXPECT_EQ(Options().size(), 2) << Options().join(u'|').toStdString();
    // The vertical item is still the second line and still has its exact text, so the rewrite kept
    // the order and did not touch the neighbouring item.
    EXPECT_EQ(Options()[1], QStringLiteral("VertSpacing = 1.00, 0.50, 0.20, 2.00"));
    const TrecVyx4DocOptionsParam_HorzSpacing_AWCoef &now = DocOptions().Param_HorzSpacing_AW;
    EXPECT_EQ(now.RefDuration, sd8th);
    // The reference coefficient moves together with the table although the table is in use: 2.000
    // / 0.9 is 2.2222, written as 2.222 and so within 0.001.
    EXPECT_NEAR(now.RefAWCoef, 2.0f / 0.9f, 0.001f);
    // The table sets the widths: the step reaches every entry.
    const float table[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f};
    // The first entry goes from 1 to about 1.111 and the last from 6 to about 6.667.
    for (size_t i = 0; i < std::size(table); ++i)
        EXPECT_NEAR(now.AWCoefTable[i], table[i] / 0.9f, 0.001f) << i;
    ExpectOneStep(before, undo);
}

// Sends the keys to the form's key handler instead of calling the commands, so it checks the
// binding: Alt with a bracket steps the horizontal spacing, adding Ctrl and Shift makes the step
// fine, and Alt+Shift steps the vertical spacing.
TEST_F(OptionDialogCommandsTest, QuickSpacingIsReachedByTheBracketKeysOfLayoutMode)
{
    struct Case
    {
        uint16_t Key;
        TShiftState Shift;
        bool bVert;
        float Factor;
    };
    const Case cases[] = {
        {plat::shell::vk::VK_OEM_4, ssAlt, false, 0.9f},
        {plat::shell::vk::VK_OEM_6, ssAlt, false, 1.0f / 0.9f},
        {plat::shell::vk::VK_OEM_4, TShiftState(ssCtrl | ssAlt | ssShift), false, 0.98f},
        {plat::shell::vk::VK_OEM_6, TShiftState(ssAlt | ssShift), true, 1.0f / 0.9f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Key << " " << int(c.Shift));
        Load(MainWindowDoc(OptVoice));
        // The mode is set after loading and before the key is sent, because these bindings belong
        // to layout mode.
        Form->SetEditMode(emLayout);
        // One value stands for each item: the reference coefficient for the horizontal spacing and
        // the lyric to score gap for the vertical.
        const float ref = DocOptions().Param_HorzSpacing_AW.RefAWCoef;
        const float gap = DocOptions().Param_VertSpacing.GapCoef_Lyric_Score;
        // The handler gets a local variable, so nothing it does to the key can reach the const
        // case table.
        uint16_t key = c.Key;
        Form->Keys().FormKeyDown(key, c.Shift);
        EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
        // Both values are checked for each key. The one the key is not meant for must equal its
        // old value, which catches a key bound to the wrong direction.
        EXPECT_NEAR(DocOptions().Param_HorzSpacing_AW.RefAWCoef, c.bVert ? ref : ref * c.Factor, 0.0006f);
        EXPECT_NEAR(DocOptions().Param_VertSpacing.GapCoef_Lyric_Score, c.bVert ? gap * c.Factor : gap, 0.006f);
    }
}

// ---------------------------------------------------------------------------------
// The option dialogs

TEST_F(OptionDialogCommandsTest, EachOptionDialogWritesOnlyWhatOKChangedAsItsOptionLine)
{
    // One dialog in a row: how to open it, how to change one value in it, which line that must
    // write, and how to read the value in force.
    struct Case
    {
        // The class name by which the runner recognises the dialog it expects.
        const char *Form;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
        std::function<void(DialogScript &)> Change;
        const char *Line;      // the option line OK writes
        const char *Untouched; // an item of the same dialog that OK leaves alone, or empty
        // Reads the changed value as text, so that numbers and flags can be compared in the same
        // way. It is called afresh each time and reads the options of that moment.
        std::function<QString()> InForce;
    };
    // Builds a change that works an up-down control, whose name is the label's name plus "UpDown":
    // "lblArc" would give "lblArcUpDown". The inner lambda keeps only the pointer, which is fine
    // for the string literals passed here.
    const auto step = [](const char *AName) {
        return [AName](DialogScript &S) { S.Step(QString::fromLatin1(AName) + QStringLiteral("UpDown"), true); };
    };
    const Case cases[] = {
        {"TVyx4FormEditOptions_HorzSpacing", [](auto &C) { return C.Operation_EditOptions_HorzSpacing(); },
         step("lblRefAWCoef"), "HorzSpacing_AW", "HorzSpacing_Gap",
         [] { return QString::number(DocOptions().Param_HorzSpacing_AW.RefAWCoef); }},
        {"TVyx4FormEditOptions_VertSpacing", [](auto &C) { return C.Operation_EditOptions_VertSpacing(); },
         step("lblGapCoef_Score_Lyric"), "VertSpacing", "",
         [] { return QString::number(DocOptions().Param_VertSpacing.GapCoef_Score_Lyric); }},
        {"TVyx4FormEditOptions_Arc", [](auto &C) { return C.Operation_EditOptions_Arc(); }, step("lblGapCoefY_Arcs"),
         "Arc", "", [] { return QString::number(DocOptions().Param_Arc.GapCoefY_Arcs); }},
        {"TVyx4FormEditOptions_Chord", [](auto &C) { return C.Operation_EditOptions_Chord(); },
         [](DialogScript &S) { S.Set(QStringLiteral("ledSpacingCoef_NonGapMode"), QStringLiteral("2.5")); }, "Chord",
         "", [] { return QString::number(DocOptions().Param_Chord.NoteSpacing.SpacingCoef_NonGapMode); }},
        {"TVyx4FormEditOptions_Accomp", [](auto &C) { return C.Operation_EditOptions_Accomp(); },
         [](DialogScript &S) { S.Set(QStringLiteral("chkAccompMarkerBreakUnderline"), true); }, "Accomp", "",
         [] { return QString::number(DocOptions().Param_Accomp.bAccompMarkerBreakUnderline); }},
        {"TVyx4FormEditOptions_DrumPitchChar", [](auto &C) { return C.Operation_EditOptions_DrumPitchChar(); },
         step("lblCoreScale"), "DrumChar", "",
         [] { return QString::number(DocOptions().Param_DrumPitchChar.CoreFont_Scale); }},
        {"TVyx4FormEditOptions_Lyric", [](auto &C) { return C.Operation_EditOptions_Lyric(); },
         step("lblGapBetweenEnglishLyrics"), "Lyric", "",
         [] { return QString::number(DocOptions().Param_Lyric.GapBetweenEnglishLyrics); }},
        {"TVyx4FormEditOptions_FitFactor", [](auto &C) { return C.Operation_EditOptions_FitFactor(); },
         step("lblMaxFactorForFitWidth"), "FitFactor", "",
         [] { return QString::number(DocOptions().Param_FitFactor.MaxFactorForFitWidth); }},
        {"TVyx5FormEditOptions_SpecialMeter", [](auto &C) { return C.Operation_EditOptions_SpecialMeter(); },
         [](DialogScript &S) { S.Set(QStringLiteral("chkUCDVIs4thDotForMeter38"), false); }, "SpecialMeter", "",
         [] { return QString::number(DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Form);
        const QString form = QString::fromLatin1(c.Form);
        Load(MainWindowDoc(OptVoice));
        const QString before = Text();
        const QString inForce = c.InForce();
        const int32_t undo = UndoSteps();

        // Cancel after a change, and OK on the values in force: no line, no step.
        {
            // Two answers are queued for the same dialog, one for each run below: first a change
            // that is cancelled, then OK with no change. The change is scripted before Cancel so
            // that there is something to discard.
            DialogRunner runner;
            DialogScript &script = runner.Expect(form);
            c.Change(script);
            script.Cancel();
            runner.Expect(form).OK();
            // False means that nothing was applied. The second run must also return false,
            // although its dialog was accepted.
            EXPECT_FALSE(c.Run(Cmd()));
            EXPECT_FALSE(c.Run(Cmd()));
        }
        ExpectNothing(before, undo);

        // OK after a change: the kind's line, in force at once.
        {
            // A new runner, so this part starts with no answers left over from the block above.
            DialogRunner runner;
            DialogScript &script = runner.Expect(form);
            c.Change(script);
            script.OK();
            EXPECT_TRUE(c.Run(Cmd()));
        }
        EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
        // The options are printed on failure, which shows what was written in place of the
        // expected line.
        EXPECT_FALSE(OptionLine(QString::fromLatin1(c.Line)).isEmpty()) << Options().join(u'|').toStdString();
        if (*c.Untouched) {
            EXPECT_TRUE(OptionLine(QString::fromLatin1(c.Untouched)).isEmpty());
        }
        // The document began without option lines, so a count of one means that no other item was
        // written along with the changed one.
        EXPECT_EQ(Options().size(), 1) << Options().join(u'|').toStdString();
        EXPECT_NE(c.InForce(), inForce);
        // Taken before the undo and redo in ExpectOneStep. The comparison at the end of the loop
        // thus also shows that redo brings back the options in force, not only the text.
        const QString changed = c.InForce();
        ExpectOneStep(before, undo);
        // The dialog opens on what is in force now: OK on it changes nothing more.
        const QString after = Text();
        {
            // Guards against rounding in the controls: if a value shown in the dialog came back
            // slightly different, a plain OK would write a new line and return true.
            DialogRunner runner;
            runner.Expect(form).OK();
            EXPECT_FALSE(c.Run(Cmd()));
        }
        EXPECT_EQ(Text(), after);
        EXPECT_EQ(c.InForce(), changed);
    }
}

// These options belong to the program and not to the document. OK therefore returns true and
// Cancel false, yet neither may leave a trace in the score.
TEST_F(OptionDialogCommandsTest, TheApplicationOptionsLeaveTheScoreTextAndTheUndoStepsAlone)
{
    Load(MainWindowDoc(OptVoice));
    const QString before = Text();
    const int32_t undo = UndoSteps();
    for (const bool bOK : {false, true}) {
        DialogRunner runner;
        DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditApplicationOptions"));
        bOK ? script.OK() : script.Cancel();
        EXPECT_EQ(Cmd().Operation_EditApplicationOptions(1), bOK);
        // Checked inside the loop, so a change made by one answer cannot be hidden by the other.
        ExpectNothing(before, undo);
    }
    EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
}

// ---------------------------------------------------------------------------------
// Hide level and the inside-measure symbol

TEST_F(OptionDialogCommandsTest, TheHideLevelDialogOpensOnTheSelectionsLevelAndAppliesItsChoice)
{
    // The second measure is hidden already.
    Load(MainWindowDoc(OptVoice));
    // Hides the four notes of the second measure, then narrows the selection to the first two of
    // them. Notes 7 and 8 stay hidden and later show whether the command kept to the selection.
    Select(5, 8);
    ASSERT_TRUE(Cmd().Operation_ChangeHideLevel_Selection(shlAll));
    Select(5, 6);
    // Read after the hiding, so that its undo step is not counted as the dialog's.
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditHideLevel")).Cancel();
        EXPECT_FALSE(Cmd().Operation_EditHideLevel_Selection_WithDialog());
    }
    ExpectNothing(before, undo);

    // Not a valid row: if the dialog does not open or has no such control, the value stays -1 and
    // the check below fails.
    int shownRow = -1;
    {
        DialogRunner runner;
        // The row is read before the script sets it to 0. Read afterwards, it would give the
        // script's own choice and not the level the dialog opened on.
        runner.Expect(QStringLiteral("TVyx4FormEditHideLevel"))
            .Inspect([&shownRow](QDialog &d) {
                if (auto *group = kvtest::DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgNote")))
                    shownRow = group->ItemIndex();
            })
            .Set(QStringLiteral("rdgNote"), 0)
            .Set(QStringLiteral("cbHideOtherSymbol"), false)
            .OK();
        EXPECT_TRUE(Cmd().Operation_EditHideLevel_Selection_WithDialog());
    }
    EXPECT_EQ(shownRow, 1) << "the selection's level, hide all";
    // Row 0 stands for showing the notes, so the two selected notes go from shlAll back to
    // shlNone.
    for (int32_t b = 5; b <= 6; ++b)
        EXPECT_EQ(Model().GetHideLevel(b), shlNone) << b;
    // Outside the selection nothing moved.
    for (int32_t b = 7; b <= 8; ++b)
        EXPECT_EQ(Model().GetHideLevel(b), shlAll) << b;
    EXPECT_EQ(Model().GetHideLevel(0), shlNone);
    ExpectOneStep(before, undo);
}

TEST_F(OptionDialogCommandsTest, TheInsideMeasureDialogTurnsTheCaretsMeasureIntoTheChosenSymbol)
{
    struct Case
    {
        int Type;
        int Count;
    };
    // Each symbol type is paired with a different count, so a mix-up of the two controls would
    // show in the text.
    for (const Case c : {Case{0, 4}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(c.Type);
        Load(MainWindowDoc(OptVoice));
        // The caret stands to the right of the second note of the second measure, inside it and
        // not at its edge. The command has to find the measure's limits, notes 5 to 8, by itself.
        PlaceCaret(6, true);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        {
            DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx4FormAddInsideMeasureSymbol"))
                .Set(QStringLiteral("rdgSelectType"), c.Type)
                .Set(QStringLiteral("sedCount"), c.Count)
                .OK();
            EXPECT_TRUE(Cmd().Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog());
        }
        // For type 1 with count 2 the text must hold "{ims:1," and ",2}". The two ends are looked
        // for separately, which leaves the part between them open.
        const QString code = QStringLiteral("{ims:%1,").arg(c.Type);
        EXPECT_TRUE(Text().contains(code)) << Text().toStdString();
        EXPECT_TRUE(Text().contains(QStringLiteral(",%1}").arg(c.Count))) << Text().toStdString();
        // The measure's notes hide under the symbol; the barlines and the other measures stay.
        for (int32_t b = 5; b <= 8; ++b)
            EXPECT_EQ(Model().GetHideLevel(b), shlAll) << b;
        // The two barlines around the measure and the nearest note beyond each of them.
        for (const int32_t b : {3, 4, 9, 10})
            EXPECT_EQ(Model().GetHideLevel(b), shlNone) << b;
        ExpectOneStep(before, undo);

        // Cancel changes nothing.
        Load(MainWindowDoc(OptVoice));
        // The steps above end with a redo, so the document is loaded again and the caret placed
        // again before Cancel is tried on an unchanged measure.
        PlaceCaret(6, true);
        const QString fresh = Text();
        const int32_t undo2 = UndoSteps();
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddInsideMeasureSymbol")).Cancel();
        EXPECT_FALSE(Cmd().Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog());
        ExpectNothing(fresh, undo2);
    }
}

// ---------------------------------------------------------------------------------
// Inserts at the caret

TEST_F(OptionDialogCommandsTest, TheInsertDialogsPutTheirSymbolRightOfTheCaret)
{
    // One insert dialog: the command that opens it, the values to fill in, and a test that
    // recognises the inserted symbol.
    struct Case
    {
        const char *Form;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
        std::function<void(DialogScript &)> Fill;
        std::function<bool(const TVyx4Symbol *)> IsNew;
    };
    const Case cases[] = {
        {"TVyx4FormEditMeter", [](auto &C) { return C.Operation_InsertMeter_WithDialog(); },
         [](DialogScript &S) { S.Set(QStringLiteral("speFenZi"), 3).Set(QStringLiteral("speFenMu"), 8); },
         [](const TVyx4Symbol *S) {
             // The cast is checked for null before use, so a symbol of another type fails the
             // expectation instead of crashing the test.
             const auto *meter = Symbol_As<TVyx4SymbolMeter>(S);
             return meter && meter->Meter().FenZi == 3 && meter->Meter().FenMu == 8;
         }},
        {"TVyx4FormEditText", [](auto &C) { return C.Operation_InsertText_WithDialog(); },
         [](DialogScript &S) { S.Set(QStringLiteral("btnedText"), QStringLiteral("Fine")); },
         [](const TVyx4Symbol *S) {
             const auto *text = Symbol_As<TVyx4SymbolText>(S);
             return text && text->Text() == QStringLiteral("Fine");
         }},
        {"TVyx4FormEditNote", [](auto &C) { return C.Operation_InsertNote_WithDialog(); },
         [](DialogScript &S) { S.Set(QStringLiteral("cbbDigit"), 6); },
         [](const TVyx4Symbol *S) { return S && S->IsNote(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Form);
        Load(MainWindowDoc(OptVoice));
        // After the first barline.
        PlaceCaret(4, true);
        // Taken before the command, to show that exactly one symbol was added.
        const int32_t count = Model().Basic_GetCount();
        const QString before = Text();
        const int32_t undo = UndoSteps();
        {
            // Cancel comes first on the same caret. The caret is not placed again for the OK run,
            // so a cancelled dialog also has to leave it where it was.
            DialogRunner runner;
            runner.Expect(QString::fromLatin1(c.Form)).Cancel();
            EXPECT_FALSE(c.Run(Cmd()));
        }
        ExpectNothing(before, undo);
        {
            DialogRunner runner;
            DialogScript &script = runner.Expect(QString::fromLatin1(c.Form));
            c.Fill(script);
            script.OK();
            EXPECT_TRUE(c.Run(Cmd()));
        }
        EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
        ASSERT_EQ(Model().Basic_GetCount(), count + 1) << Text().toStdString();
        // The caret was right of barline 4, so the new symbol takes index 5 and the old note 5
        // moves to 6. The barline itself must keep its index.
        EXPECT_TRUE(c.IsNew(Model().Basic_GetSymbol(5))) << Text().toStdString();
        EXPECT_TRUE(Model().Basic_IsBarline(4));
        ExpectOneStep(before, undo);
    }
}

// Opens the dialog at two carets and compares what it was given for its preview with the layout of
// the line: the x position, the text to the left, and the reference point.
TEST_F(OptionDialogCommandsTest, TheTextDialogPreviewsTheNewTextWhereItWillStand)
{
    Load(MainWindowDoc(OptVoice));
    const float margin = DocOptions().Param_Paper.MarginLeft;
    struct Shown
    {
        // Starts below zero so that values which were never filled in stand out from real
        // positions.
        float XLeft = -1.0f;
        QString Left;
        TGPPointF RefPt{-1.0f, -1.0f};
    };
    // Places the caret, copies the preview values while the dialog is still open, and cancels, so
    // the second call finds the same score as the first.
    const auto open = [this](int32_t ACaret, bool bRight) {
        PlaceCaret(ACaret, bRight);
        Shown shown;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditText"))
            .Inspect([&shown](QDialog &d) {
                // A cast to a reference throws if another dialog turns up, so the test cannot go
                // on with wrong values.
                auto &form = dynamic_cast<TVyx4FormEditText &>(d);
                shown = {form.ForPreview_X_Left, form.ForPreview_ABCText_Left, form.ForPreview_FirstSymbolRefPt};
            })
            .Cancel();
        EXPECT_FALSE(Cmd().Operation_InsertText_WithDialog());
        return shown;
    };
    // The line's first symbol is the reference point in both cases, wherever the caret stands.
    const TGPPointF first = Model().Basic_GetSymbol(0)->Pos();
    // At the line start: the margin, nothing to its left.
    const Shown atStart = open(0, false);
    EXPECT_FLOAT_EQ(atStart.XLeft, margin + Model().Line_GetIndent(0));
    EXPECT_TRUE(atStart.Left.isEmpty());
    EXPECT_FLOAT_EQ(atStart.RefPt.X, first.X);
    EXPECT_FLOAT_EQ(atStart.RefPt.Y, first.Y);
    // After the third note: the line's text up to it, and one gap past its right edge.
    const Shown mid = open(2, true);
    const TGPRectF third = Model().Basic_GetSymbol(2)->BoundsWithPos();
    // The gap is stored as a coefficient and converted to a size before it is added to the note's
    // right edge.
    EXPECT_NEAR(mid.XLeft, third.X + third.Width + DigitCoefX_ToSize(DocOptions().Param_HorzSpacing_Gap.Note_Other),
                0.001f);
    // The spaces are normalised first, so only the notes and their order count, not how the text
    // is padded.
    EXPECT_EQ(mid.Left.simplified(), QStringLiteral("1 2 3"));
    EXPECT_FLOAT_EQ(mid.RefPt.X, first.X);
}

TEST_F(OptionDialogCommandsTest, TheInsertDialogsStayClosedWhereNothingCanBeInserted)
{
    // Extend mode takes no meter and no note at a caret: the dialogs never open (a dialog
    // the runner did not expect would fail the test).
    Load(MainWindowDoc(OptVoice));
    Form->SetEditMode(emExtend);
    HighlightBasic(1);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    // No dialog is announced to this runner, and its list of shown dialogs has to stay empty after
    // both commands.
    DialogRunner runner;
    EXPECT_FALSE(Cmd().Operation_InsertMeter_WithDialog());
    EXPECT_FALSE(Cmd().Operation_InsertNote_WithDialog());
    EXPECT_TRUE(runner.Shown.empty());
    ExpectNothing(before, undo);
}

// ---------------------------------------------------------------------------------
// Extend symbol and tempo change

TEST_F(OptionDialogCommandsTest, HideAndAddExtendSymbolHidesTheNoteUnderThePickedSymbol)
{
    Load(MainWindowDoc(OptVoice));
    Form->SetEditMode(emExtend);
    // The third note is the one to hide; its index returns in the checks on the attachment and the
    // hide level.
    HighlightBasic(2);
    const int32_t attachments = Model().Attach_GetCount();
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend")).Cancel();
        EXPECT_FALSE(Cmd().Operation_HideAndAddExtendSymbol_Highlight_WithDialog());
    }
    ExpectNothing(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"))
            .Set(QStringLiteral("ledFinalText"), QStringLiteral("\\xe123"))
            .OK();
        EXPECT_TRUE(Cmd().Operation_HideAndAddExtendSymbol_Highlight_WithDialog());
    }
    EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
    ASSERT_EQ(Model().Attach_GetCount(), attachments + 1);
    // The new attachment is expected at the end of the list, so its index is the new count less
    // one.
    const int32_t added = Model().Attach_GetCount() - 1;
    EXPECT_TRUE(Model().Attach_IsAttachExtend(added));
    EXPECT_EQ(Model().Attach_GetBasicIndex(added), 2);
    EXPECT_EQ(Model().GetHideLevel(2), shlAll);
    // The neighbouring note stays visible, so the hiding kept to the highlighted note.
    EXPECT_EQ(Model().GetHideLevel(1), shlNone);
    // The new symbol is what is highlighted.
    EXPECT_TRUE(Model().Highlight_IsAttachExtend());
    ExpectOneStep(before, undo);
}

TEST_F(OptionDialogCommandsTest, TheTempoDialogAddsATempoChangeAtTheSymbolLeftOfTheCaret)
{
    Load(MainWindowDoc(OptVoice));
    // Right of the first note of the second measure, so the tempo belongs to symbol 5 and not to
    // the barline before it.
    PlaceCaret(5, true);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression"))
            .Set(QStringLiteral("ledTempo"), QStringLiteral("96"))
            .Cancel();
        EXPECT_FALSE(Cmd().Operation_AddTempoChange_CaretOrHighlight_WithDialog());
    }
    ExpectNothing(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression"))
            .Set(QStringLiteral("ledTempo"), QStringLiteral("96"))
            .OK();
        EXPECT_TRUE(Cmd().Operation_AddTempoChange_CaretOrHighlight_WithDialog());
    }
    EXPECT_TRUE(NotBuilt.isEmpty()) << NotBuilt.join(u',').toStdString();
    // Filled in by the call below. It is compared with 96 before the next call, which is handed
    // the same variable.
    int32_t tempo = 0;
    EXPECT_TRUE(Model().Basic_WithTempoChange(5, tempo));
    EXPECT_EQ(tempo, 96);
    EXPECT_FALSE(Model().Basic_WithTempoChange(4, tempo));
    ExpectOneStep(before, undo);

    // An empty dialog adds nothing.
    const QString withTempo = Text();
    // The redo in ExpectOneStep has left the tempo in place, so both values are read from a score
    // that already has one. The last dialog must neither remove it nor add a second.
    const int32_t undo2 = UndoSteps();
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_SimpleSetup_Expression")).OK();
    EXPECT_FALSE(Cmd().Operation_AddTempoChange_CaretOrHighlight_WithDialog());
    ExpectNothing(withTempo, undo2);
}

} // namespace
