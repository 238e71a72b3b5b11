// The tuplet dialog: the reference total by underline count, tuplet number and meter (32
// included), the meter shown, the preview text of the selection, and the record that
// comes back with only the two numbers taken from the dialog.
#include "tools/edits/frmVyx4AddTupletArc.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Adds nothing to the shared shell fixture; it gives these tests a suite name of their own.
class TupletDialogTest : public kvtest::ShellTest
{};

// Falls back to an empty string when the label is not found, so a missing label shows up as a
// failed text comparison and not as a null dereference.
QString TupletDialog_Label(QDialog &ADialog, const char *AName)
{
    auto *l = DialogControlAs<QLabel>(ADialog, QString::fromLatin1(AName));
    return l ? l->text() : QString();
}

// The expected totals follow a pattern. In the /4 rows it is the largest power of two not above
// the number, times a quarter halved once per underline: 15 with one line gives 8 * 0.5 = 4.00,
// and 16 gives 16 * 0.5 = 8.00. The /8 rows take one and a half times as many notes: 9 with two
// lines in 9/8 gives 12 * 0.25 = 3.00.
TEST_F(TupletDialogTest, ReferenceTotalByLinesNumberAndMeter)
{
    struct Case
    {
        // FenZi is the upper number of the meter and FenMu the lower, as the "6/8" style label
        // built below shows.
        int Lines, Number, FenZi, FenMu;
        const char *Total;
    };
    const Case cases[] = {
        {1, 3, 4, 4, "1.00"},  {1, 3, 6, 8, "1.50"},   {0, 2, 4, 4, "2.00"},  {2, 5, 3, 4, "1.00"},
        {3, 7, 2, 4, "0.50"},  {4, 8, 4, 4, "0.50"},   {1, 15, 4, 4, "4.00"}, {1, 16, 4, 4, "8.00"},
        {1, 31, 4, 4, "8.00"}, {1, 32, 4, 4, "16.00"}, {4, 32, 6, 8, "3.00"}, {2, 9, 9, 8, "3.00"},
    };
    // The script is laid down before Execute is called, because what Execute returns already
    // depends on how the dialog was closed. The lambda holds c by reference, which is valid as it
    // runs inside the same pass of the loop.
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddTupletArc"))
            .Set(QStringLiteral("sedUnderlineCount"), c.Lines)
            .Set(QStringLiteral("sedTupletNumber"), c.Number)
            .Inspect([&c](QDialog &d) {
                // The two spin boxes are set before this step, so the label has to follow the
                // edited numbers, not those the dialog opened with.
                EXPECT_EQ(TupletDialog_Label(d, "lblTotalDuration"), QString::fromLatin1(c.Total))
                    << c.Lines << " lines, " << c.Number << " in " << c.FenZi << "/" << c.FenMu;
                EXPECT_EQ(TupletDialog_Label(d, "lblCurrMeter"), QStringLiteral("%1/%2").arg(c.FenZi).arg(c.FenMu));
            })
            .OK();
        TrecVyx4FormInfo_AddTupletArc info;
        // The defaults come first because the meter and text are then overwritten; set the other
        // way round, the case's meter would be lost.
        info.SetToDefault();
        info.Meter = TrecVyx4Meter::Create(c.FenZi, c.FenMu);
        info.ABCText = QStringLiteral("1 2 3");
        ASSERT_TRUE(TVyx4FormAddTupletArc::Execute(info));
        EXPECT_EQ(info.UnderlineCount, c.Lines);
        EXPECT_EQ(info.TupletNumber, c.Number);
        // Only the numbers are the answer: the meter and the text come back as the defaults.
        EXPECT_EQ(info.Meter.FenZi, 4);
        EXPECT_EQ(info.Meter.FenMu, 4);
        EXPECT_TRUE(info.ABCText.isEmpty());
    }
}

// Each call puts one argument out of range and keeps the other valid: 5 and -1 lines with a
// triplet, then tuplet numbers 1 and 33 with one line. Together with the table above this pins the
// limits at 0 to 4 lines and 2 to 32 notes.
TEST_F(TupletDialogTest, OutsideTheTablesTheTotalIsZero)
{
    const TrecVyx4Meter m44 = TrecVyx4Meter::Create(4, 4);
    EXPECT_FLOAT_EQ(TVyx4FormAddTupletArc::GetTotalDuration(5, 3, m44), 0.0f);
    EXPECT_FLOAT_EQ(TVyx4FormAddTupletArc::GetTotalDuration(-1, 3, m44), 0.0f);
    EXPECT_FLOAT_EQ(TVyx4FormAddTupletArc::GetTotalDuration(1, 1, m44), 0.0f);
    EXPECT_FLOAT_EQ(TVyx4FormAddTupletArc::GetTotalDuration(1, 33, m44), 0.0f);
}

// The inspection precedes the change to 7, so it sees the values taken from the record. The 5
// still there after Cancel shows that the edit was dropped.
TEST_F(TupletDialogTest, OpensOnTheRecordAndCancelLeavesIt)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddTupletArc"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedTupletNumber"))->value(), 5);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedUnderlineCount"))->value(), 2);
            // The spin box stops at the last number that has a total; GetTotalDuration returns
            // zero for 33.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedTupletNumber"))->maximum(), 32);
            // Five notes in 3/8 count as six, and two underlines make each 0.25: 6 * 0.25 = 1.50.
            EXPECT_EQ(TupletDialog_Label(d, "lblTotalDuration"), QStringLiteral("1.50"));
            EXPECT_EQ(TupletDialog_Label(d, "lblCurrMeter"), QStringLiteral("3/8"));
        })
        .Set(QStringLiteral("sedTupletNumber"), 7)
        .Cancel();
    TrecVyx4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.Meter = TrecVyx4Meter::Create(3, 8);
    info.TupletNumber = 5;
    info.UnderlineCount = 2;
    info.ABCText = QStringLiteral("1_ 2_ 3_ 4_ 5_");
    EXPECT_FALSE(TVyx4FormAddTupletArc::Execute(info));
    EXPECT_EQ(info.TupletNumber, 5);
    EXPECT_EQ(info.Meter.FenMu, 8);
    EXPECT_EQ(info.ABCText, QStringLiteral("1_ 2_ 3_ 4_ 5_"));
}

// Return accepts even while Cancel has the focus, so the key is not treated as a press of the
// focused button. Esc rejects in both cases.
TEST_F(TupletDialogTest, EnterAndEscOnTheFormAndOnCancel)
{
    struct Case
    {
        bool bFocusCancel;
        int Key;
        bool Accepted;
    };
    const Case cases[] = {{false, Qt::Key_Return, true}, {false, Qt::Key_Escape, false},
                          {true, Qt::Key_Return, true},  {true, Qt::Key_Escape, false}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddTupletArc")).Set(QStringLiteral("sedTupletNumber"), 4);
        // The focus step has to be added before the key step, or the key would reach the dialog
        // with its original focus.
        if (c.bFocusCancel)
            script.Inspect([](QDialog &d) { kvtest::DialogControl(d, QStringLiteral("btnCancel"))->setFocus(); });
        script.Key(c.Key);
        TrecVyx4FormInfo_AddTupletArc info;
        info.SetToDefault();
        EXPECT_EQ(TVyx4FormAddTupletArc::Execute(info), c.Accepted) << c.Key << " " << c.bFocusCancel;
        // 4 is the scripted number and 3 the default from SetToDefault, so a rejected dialog must
        // leave the 3 in place.
        EXPECT_EQ(info.TupletNumber, c.Accepted ? 4 : 3);
    }
}

TEST_F(TupletDialogTest, PreviewTextIsTheSelectionAsATuplet)
{
    // The source text has no underscore or bracket, so those found below must have been added by
    // the preview. Only their presence is checked, not the exact layout of the text.
    const QString three = TVyx4FormAddTupletArc::PreviewText(QStringLiteral("1 2 3"), 1, 3);
    EXPECT_TRUE(three.contains(QStringLiteral("{(3}"))) << three.toStdString();
    EXPECT_TRUE(three.contains(u')')) << three.toStdString();
    EXPECT_TRUE(three.contains(u'_')) << three.toStdString();
    // A text that takes no tuplet is drawn as it is.
    EXPECT_EQ(TVyx4FormAddTupletArc::PreviewText(QStringLiteral("|"), 1, 3), QStringLiteral("|"));
}

} // namespace
