// The paragraph mark dialog: the page-break rule of the vertical justification, the reset
// to defaults, the fields it does not show, and the steps of its numeric fields.
#include "dialogs/frmEditReturn.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Drives the dialog from outside: a test queues its steps on a DialogRunner, fills a
// TrecVyx4FormInfo_EditReturn and calls Execute, which plays the queued steps while the dialog is
// open. The script therefore has to be complete before Execute, and so does any ExpectMessageBox.
// What the dialog decided is then read from Execute's result, from the record's PrivateOptions and
// EditType, and from MessageBoxes.
class ReturnDialogTest : public kvtest::ShellTest
{
};

TEST_F(ReturnDialogTest, UntickingThePageBreakDisablesButKeepsTheVerticalJustification)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditReturn"))
        .Inspect([](QDialog &d) {
            // The caption follows the EditType put into the record below, setChange.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("修改段落属性"));
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbJustifyVert"))->isEnabled());
            // Remove stays hidden even when an existing mark is being changed.
            EXPECT_FALSE(DialogControlAs<QWidget>(d, QStringLiteral("btnRemove"))->isVisible());
        })
        .Set(QStringLiteral("cbNewPage"), false)
        .Inspect([](QDialog &d) {
            // Enabled and checked are separate states: the rule greys the box out but leaves its
            // tick, so the choice is still there if the page break comes back.
            auto *vert = DialogControlAs<QCheckBox>(d, QStringLiteral("cbJustifyVert"));
            EXPECT_FALSE(vert->isEnabled());
            EXPECT_TRUE(vert->isChecked());
        })
        // The section box runs the same rule, which still looks only at the page break.
        .Set(QStringLiteral("cbNewSection"), true)
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbJustifyVert"))->isEnabled());
        })
        .OK();
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    info.EditType = setChange;
    // The page break has to be on at the start, or the box would open disabled and unticking
    // cbNewPage would show nothing.
    info.Value.PrivateOptions.bPageBreak = true;
    info.Value.PrivateOptions.bJustifyVert = true;
    // The colour pair has no control in the dialog; it is set here to show that OK carries it
    // through unchanged.
    info.Value.PrivateOptions.bForceColor = true;
    info.Value.PrivateOptions.Color = 0xFF00FF00u;
    ASSERT_TRUE(TVyx4FormEditReturn::Execute(info));
    const TrecVyx4SymbolReturnPrivateOptions &options = info.Value.PrivateOptions;
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_FALSE(options.bPageBreak);
    // A disabled box is still read on OK, so the record can hold vertical justification without a
    // page break.
    EXPECT_TRUE(options.bJustifyVert);
    EXPECT_TRUE(options.bNewSection);
    EXPECT_TRUE(options.bForceColor);
    EXPECT_EQ(options.Color, 0xFF00FF00u);
    EXPECT_TRUE(MessageBoxes.empty());
}

TEST_F(ReturnDialogTest, RestoreToDefaultKeepsTheChangeCaption)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditReturn"))
        .Press(QStringLiteral("btnRestoreToDefault"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("修改段落属性"));
            // The expected texts also fix the format: one decimal for the indent, two for the gap.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledIndent"))->text(), QStringLiteral("0.0"));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledParagraphGapCoef"))->text(),
                      QStringLiteral("1.00"));
            for (const char *name : {"cbJustifyHorz", "cbNewPage", "cbJustifyVert", "cbNewSection"})
                EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QString::fromLatin1(name))->isChecked()) << name;
            // The reset clears the page break, and the enabling rule has to follow it.
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbJustifyVert"))->isEnabled());
        })
        .OK();
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    info.EditType = setChange;
    // The values go in by position, so a change to the order of the record's members changes what
    // this line sets. The shown options all start away from their defaults, so each one has to be
    // reset.
    info.Value.PrivateOptions = {true, 12.5f, 2.5f, true, true, true, true, 0xFF0000FFu};
    ASSERT_TRUE(TVyx4FormEditReturn::Execute(info));
    const TrecVyx4SymbolReturnPrivateOptions &options = info.Value.PrivateOptions;
    EXPECT_EQ(info.EditType, setChange);
    EXPECT_FALSE(options.bJustifyHorz || options.bPageBreak || options.bJustifyVert || options.bNewSection);
    EXPECT_FLOAT_EQ(options.IndentValue, 0.0f);
    EXPECT_FLOAT_EQ(options.ParagraphGapCoef, 1.0f);
    // Not shown by the dialog, so not reset by it either.
    EXPECT_TRUE(options.bForceColor);
    EXPECT_EQ(options.Color, 0xFF0000FFu);
}

// A step moves the indent by 1 and the gap by 0.1: 2 stepped up twice gives 4.0, 1 stepped up
// three times gives 1.30. Neither field stops at zero, as 0.05 less 0.1 gives -0.05.
TEST_F(ReturnDialogTest, StepsRunOnlyAfterTheCheck)
{
    struct Case
    {
        const char *Field;
        const char *UpDown;
        const char *Typed;
        bool bUp;
        int Times;
        const char *Shown;
        bool bRefused;
    };
    const Case cases[] = {
        {"ledIndent", "UpDownParagraphIndent", "2", true, 2, "4.0", false},
        {"ledIndent", "UpDownParagraphIndent", "0", false, 1, "-1.0", false},
        {"ledParagraphGapCoef", "UpDownParagraphGapCoef", "1", true, 3, "1.30", false},
        {"ledParagraphGapCoef", "UpDownParagraphGapCoef", "0.05", false, 1, "-0.05", false},
        // A field that does not read stops both steps, with the message.
        {"ledIndent", "UpDownParagraphIndent", "x1", true, 1, "x1", true},
    };
    for (const Case &c : cases) {
        // The list lasts for the whole test, so each case empties it before counting.
        MessageBoxes.clear();
        if (c.bRefused)
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditReturn"))
            .Set(QString::fromLatin1(c.Field), QString::fromLatin1(c.Typed))
            .Step(QString::fromLatin1(c.UpDown), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QString::fromLatin1(c.Field))->text(),
                          QString::fromLatin1(c.Shown))
                    << c.Field << " " << c.Typed;
            })
            .Cancel();
        TrecVyx4FormInfo_EditReturn info;
        info.SetToDefault();
        // Cancel makes Execute return false; the stepped text was checked while the dialog was
        // still open.
        EXPECT_FALSE(TVyx4FormEditReturn::Execute(info));
        // An ASSERT, because the text check below reads element 0.
        ASSERT_EQ(MessageBoxes.size(), c.bRefused ? 1u : 0u) << c.Typed;
        if (c.bRefused) {
            EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("存在非法数值！"));
        }
    }
}

// The first OK meets an empty gap field and is refused, so the later steps act on the same open
// dialog, and the second OK ends it.
TEST_F(ReturnDialogTest, OKWithABadNumberStaysOpen)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditReturn"))
        .Set(QStringLiteral("ledParagraphGapCoef"), QStringLiteral(""))
        .OK()
        .Set(QStringLiteral("ledParagraphGapCoef"), QStringLiteral("1.5"))
        .Set(QStringLiteral("ledIndent"), QStringLiteral("-3"))
        .OK();
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    TrecVyx4FormInfo_EditReturn info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormEditReturn::Execute(info));
    // Not set by this test: setAdd comes from SetToDefault and passes through OK.
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_FLOAT_EQ(info.Value.PrivateOptions.ParagraphGapCoef, 1.5f);
    EXPECT_FLOAT_EQ(info.Value.PrivateOptions.IndentValue, -3.0f);
    // One message for two presses of OK: the second one raised none, so -3 is accepted as an
    // indent.
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("存在非法数值！"));
}

} // namespace
