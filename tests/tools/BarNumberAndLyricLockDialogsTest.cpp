// The bar-number dialog (the text of start, digits and frame, the spins' bounds, the value
// labels stepped and read back, both records shown and read) and the lyric-lock dialog
// (the mode both ways, its help text, the keys).
#include "dialogs/KvDialogControls.h"
#include "tools/edits/frmVyx4AddBarNumber.h"
#include "tools/edits/frmVyx5SelectLyricLockMode.h"

#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class BarNumberAndLyricLockDialogsTest : public kvtest::ShellTest
{};

QString BarNumber_Label(QDialog &ADialog, const char *AName)
{
    // A label that is not found gives an empty text, so the caller's comparison fails with a
    // message where a null pointer would have ended the run.
    auto *l = DialogControlAs<QLabel>(ADialog, QString::fromLatin1(AName));
    return l ? l->text() : QString();
}

TEST_F(BarNumberAndLyricLockDialogsTest, BarNumberTextOfStartDigitsAndFrame)
{
    struct Case
    {
        int Start, Digits, Frame; // -1: left as opened
        const char *Text;
    };
    // The text is made of the start, padded with zeros to the digit count, and the frame's index.
    // Start 7 with 3 digits gives 007. The digit count is a minimum: 12 with 1 digit stays 12. A
    // start of 1000 stops at the spin's end, 999.
    const Case cases[] = {
        {-1, -1, -1, "{bny:01,1}"}, {7, 3, 5, "{bny:007,5}"}, {0, 1, -1, "{bny:0,1}"},
        {1000, 1, 0, "{bny:999,0}"}, {12, 1, 11, "{bny:12,11}"}, {0, 2, 6, "{bny:00,6}"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddBarNumber"));
        // Tests for >= 0 and not > 0, because 0 is a value to be entered: two cases start at 0 and
        // one chooses frame 0.
        if (c.Start >= 0)
            script.Set(QStringLiteral("sedStart"), c.Start);
        if (c.Digits >= 0)
            script.Set(QStringLiteral("sedDigitCount"), c.Digits);
        if (c.Frame >= 0)
            script.Set(QStringLiteral("cbbFrameType"), c.Frame);
        script.OK();
        // A new record for each case, so the values a case leaves at -1 are those of InitInfo and
        // not of the case before.
        TrecVyx4FormInfo_AddBarNumber info;
        TVyx4FormAddBarNumber::InitInfo(info);
        ASSERT_TRUE(TVyx4FormAddBarNumber::Execute(info));
        EXPECT_EQ(TVyx4FormAddBarNumber::BarNumberText(info), QString::fromLatin1(c.Text));
    }
    // The same text without opening the dialog. It equals the first case, so opening and accepting
    // with nothing changed leaves the text alone.
    TrecVyx4FormInfo_AddBarNumber def;
    TVyx4FormAddBarNumber::InitInfo(def);
    EXPECT_EQ(TVyx4FormAddBarNumber::BarNumberText(def), QStringLiteral("{bny:01,1}"));
}

TEST_F(BarNumberAndLyricLockDialogsTest, BarNumberRecordsShownAndReadBack)
{
    DialogRunner runner;
    // The values expected here are those put into info further down; the script runs only inside
    // Execute, after they are set.
    runner.Expect(QStringLiteral("TVyx4FormAddBarNumber"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbEveryLine"))->isChecked());
            EXPECT_FALSE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbEveryCount"))->isChecked());
            // The count is shown even though the every-line mode is on, so it is not lost while
            // the other mode is chosen.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedEveryCount"))->value(), 8);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedStart"))->value(), 3);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedStart"))->maximum(), 999);
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbFrameType"))->currentText(),
                      QStringLiteral("矩形-小圆角-虚线"));
            EXPECT_EQ(BarNumber_Label(d, "lblPosY"), QStringLiteral("-1.50"));
            EXPECT_EQ(BarNumber_Label(d, "lblScaleXY"), QStringLiteral("0.80"));
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupy"))->isChecked());
        })
        // Clicking one mode button unchecks the other.
        .Set(QStringLiteral("rbEveryCount"), true)
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbEveryLine"))->isChecked());
        })
        .Set(QStringLiteral("sedEveryCount"), 4)
        .Step(QStringLiteral("lblPosYUpDown"), false, 3)
        .Step(QStringLiteral("lblScaleXYUpDown"), true, 1)
        .Set(QStringLiteral("cbOcupy"), false)
        .OK();
    TrecVyx4FormInfo_AddBarNumber info;
    TVyx4FormAddBarNumber::InitInfo(info);
    info.Mode.bEveryLine = true;
    info.Mode.EveryCount = 8;
    info.Mode.Start = 3;
    // The index of the frame entry whose caption the script checks. The script never sets it, so
    // it also has to come back as 8.
    info.Style.FrameType = 8;
    info.Style.PosYCoef = -1.5f;
    info.Style.ScaleXY = 0.8f;
    info.Style.bOcupy = true;
    info.Style.DigitCount = 3;
    ASSERT_TRUE(TVyx4FormAddBarNumber::Execute(info));
    EXPECT_FALSE(info.Mode.bEveryLine);
    EXPECT_EQ(info.Mode.EveryCount, 4);
    EXPECT_EQ(info.Mode.Start, 3);
    // Each step is 0.05: three down from -1.5 give -1.65, and one up from 0.8 gives 0.85.
    EXPECT_NEAR(info.Style.PosYCoef, -1.65f, 1e-5f);
    EXPECT_NEAR(info.Style.ScaleXY, 0.85f, 1e-5f);
    EXPECT_FALSE(info.Style.bOcupy);
    EXPECT_EQ(info.Style.FrameType, 8);
    // Start 3 padded to the 3 digits set in the record, then frame 8.
    EXPECT_EQ(TVyx4FormAddBarNumber::BarNumberText(info), QStringLiteral("{bny:003,8}"));
}

TEST_F(BarNumberAndLyricLockDialogsTest, BarNumberValueLabelsStepWithoutBounds)
{
    DialogRunner runner;
    // Three steps of 0.05 down from 0.1 pass zero and end at -0.05, and two up from 100 give
    // 100.10. A limit at either place would fail here.
    runner.Expect(QStringLiteral("TVyx4FormAddBarNumber"))
        .Step(QStringLiteral("lblScaleXYUpDown"), false, 3)
        .Inspect([](QDialog &d) { EXPECT_EQ(BarNumber_Label(d, "lblScaleXY"), QStringLiteral("-0.05")); })
        .Step(QStringLiteral("lblPosYUpDown"), true, 2)
        .Inspect([](QDialog &d) { EXPECT_EQ(BarNumber_Label(d, "lblPosY"), QStringLiteral("100.10")); })
        .OK();
    TrecVyx4FormInfo_AddBarNumber info;
    TVyx4FormAddBarNumber::InitInfo(info);
    info.Style.ScaleXY = 0.1f;
    info.Style.PosYCoef = 100.0f;
    ASSERT_TRUE(TVyx4FormAddBarNumber::Execute(info));
    EXPECT_NEAR(info.Style.ScaleXY, -0.05f, 1e-5f);
    // The tolerance is wider than for the scale because neighbouring floats near 100 lie about
    // 0.000008 apart, which makes 1e-5 too tight.
    EXPECT_NEAR(info.Style.PosYCoef, 100.1f, 1e-4f);
}

TEST_F(BarNumberAndLyricLockDialogsTest, BarNumberCancelAndKeys)
{
    struct Case
    {
        int Key; // 0: the Cancel button
        bool Accepted;
    };
    const Case cases[] = {{0, false}, {Qt::Key_Escape, false}, {Qt::Key_Return, true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        // The start is changed before each way of closing, so a cancelled dialog has something to
        // discard.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddBarNumber")).Set(QStringLiteral("sedStart"), 40);
        if (c.Key)
            script.Key(c.Key);
        else
            script.Cancel();
        TrecVyx4FormInfo_AddBarNumber info;
        TVyx4FormAddBarNumber::InitInfo(info);
        EXPECT_EQ(TVyx4FormAddBarNumber::Execute(info), c.Accepted);
        // A refused dialog leaves the record at the 1 from InitInfo; only acceptance writes the
        // 40.
        EXPECT_EQ(info.Mode.Start, c.Accepted ? 40 : 1);
    }
}

TEST_F(BarNumberAndLyricLockDialogsTest, LyricLockModeBothWays)
{
    struct Case
    {
        TVyx4LyricLockMode In;
        const char *Choose; // nullptr: left
        TVyx4LyricLockMode Out;
    };
    const Case cases[] = {{llmAuto, nullptr, llmAuto}, {llmYes, nullptr, llmYes}, {llmNo, nullptr, llmNo},
                          {llmAuto, "始终不锁定", llmNo}, {llmNo, "始终锁定", llmYes}, {llmYes, "自动锁定", llmAuto}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode")).Inspect([&c](QDialog &d) {
            // The ASSERT below leaves this lambda only, so if the group is missing the failure is
            // recorded and ItemIndex is not called on null.
            auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(d, QStringLiteral("rdgMode")));
            ASSERT_NE(g, nullptr);
            // The button's index is compared with the mode's number, so the buttons have to stay
            // in the order of TVyx4LyricLockMode.
            EXPECT_EQ(g->ItemIndex(), int(c.In));
        });
        // Chosen by caption here, while the next test chooses by index, so both the captions and
        // their order are covered.
        if (c.Choose)
            script.Set(QStringLiteral("rdgMode"), QString::fromUtf8(c.Choose));
        script.OK();
        TrecVyx4FormInfo_SelectLyricLockMode info;
        info.Value = c.In;
        ASSERT_TRUE(TVyx5FormSelectLyricLockMode::Execute(info));
        EXPECT_EQ(info.Value, c.Out);
    }
}

TEST_F(BarNumberAndLyricLockDialogsTest, LyricLockHelpKeysAndCancel)
{
    {
        DialogRunner runner;
        // Announced before Execute, because the help button opens the box while the dialog is
        // still running.
        ExpectMessageBox(true, QStringLiteral("在“始终不锁定”模式下：\r\n"));
        runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode"))
            .Press(QStringLiteral("btnHelp"))
            .Set(QStringLiteral("rdgMode"), 1)
            .Key(Qt::Key_Return);
        TrecVyx4FormInfo_SelectLyricLockMode info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx5FormSelectLyricLockMode::Execute(info));
        EXPECT_EQ(info.Value, llmYes);
        // Exactly one box; asserted because the next line reads the first entry.
        ASSERT_EQ(MessageBoxes.size(), 1u);
        EXPECT_EQ(MessageBoxes[0].Text, TVyx5FormSelectLyricLockMode::HelpText);
    }
    EXPECT_TRUE(TVyx5FormSelectLyricLockMode::HelpText.startsWith(
        QStringLiteral("----------------------------\r\n在“自动锁定”模式下：\r\n")));
    EXPECT_TRUE(TVyx5FormSelectLyricLockMode::HelpText.endsWith(QStringLiteral("快捷键是Alt+F8。")));
    // 0 stands for the Cancel button. The cast gives both entries the type int, which the list in
    // a range-for needs.
    for (const int key : {0, int(Qt::Key_Escape)}) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode")).Set(QStringLiteral("rdgMode"), 2);
        if (key)
            script.Key(key);
        else
            script.Cancel();
        TrecVyx4FormInfo_SelectLyricLockMode info;
        // The script picks entry 2, another mode than llmYes, so a dialog that wrote its choice
        // despite being cancelled would be noticed.
        info.Value = llmYes;
        EXPECT_FALSE(TVyx5FormSelectLyricLockMode::Execute(info));
        EXPECT_EQ(info.Value, llmYes);
    }
}

} // namespace
