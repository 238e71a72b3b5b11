// The general-line dialog: the symbol text of the record (a box text kept after switching
// to a plain line), the box group enabled for the box types only, the steppers and their
// bounds, the rotation menu, and a length or rotation that is no number.
#include "tools/edits/frmVyx4AddGeneralLineSymbol.h"

#include "gui/KvPopupSeam.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class GeneralLineDialogTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        // Otherwise a later test that opens a menu would get the choice made here.
        KvSetPopupRunner(nullptr);
        kvtest::ShellTest::TearDown();
    }
};

// Gives an empty string when the field is not found, so the comparison fails with a readable
// message instead of a crash.
QString GeneralLine_Edit(QDialog &ADialog, const char *AName)
{
    auto *e = DialogControlAs<QLineEdit>(ADialog, QString::fromLatin1(AName));
    return e ? e->text() : QString();
}

TEST_F(GeneralLineDialogTest, SymbolTextOfTheRecord)
{
    // A nullptr leaves the control alone, so the default shows in the expected text, such as the
    // length 20.0.
    struct Case
    {
        const char *Type;   // an item caption, or nullptr
        const char *Text;   // typed into the list, or nullptr
        const char *Pos;    // nullptr: left
        const char *Length; // nullptr: left
        const char *Expected;
    };
    // The first number is the type counted from zero, one less than in the caption: 11 becomes 10.
    // The length is written with one decimal, 35.25 as 35.3. Text and position appear only when
    // there is a text, and the position counts from one: 2 if left alone, 4 for 末尾. The captions
    // are matched as written, with their stray space or full stop.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "{glh:0,20.0}"},
        {"11: 虚线房子-完整", "8va", nullptr, nullptr, "{glh:10,20.0,8va,2}"},
        {"14: 实线房子-完整 ", "rit.", "末尾", "35.25", "{glh:13,35.3,rit.,4}"},
        {"04: 波浪线", nullptr, nullptr, "7", "{glh:3,7.0}"},
        {"18. 大括号", nullptr, nullptr, nullptr, "{glh:17,20.0}"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // A reference to the queued script, so the optional steps below are added to the one that
        // will run.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"));
        if (c.Type)
            script.Set(QStringLiteral("rdgType"), QString::fromUtf8(c.Type));
        if (c.Text)
            script.Set(QStringLiteral("cbbText"), QString::fromUtf8(c.Text));
        if (c.Pos)
            script.Set(QStringLiteral("rdgTextPos"), QString::fromUtf8(c.Pos));
        if (c.Length)
            script.Set(QStringLiteral("ledLength"), QString::fromLatin1(c.Length));
        script.OK();
        TrecVyx4FormInfo_AddGeneralLineSymbol info;
        // A new default record in each case, so nothing carries over from the one before.
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormAddGeneralLineSymbol::Execute(info));
        EXPECT_EQ(info.GetABCText(), QString::fromUtf8(c.Expected));
    }
}

TEST_F(GeneralLineDialogTest, ABoxTextStaysAfterSwitchingToAPlainLine)
{
    DialogRunner runner;
    // The order matters: the text is typed while a box type is chosen, and the type is changed to
    // a plain line afterwards.
    runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"))
        .Set(QStringLiteral("rdgType"), 12)
        .Set(QStringLiteral("cbbText"), QStringLiteral("结束句"))
        .Set(QStringLiteral("rdgType"), 1)
        .OK();
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormAddGeneralLineSymbol::Execute(info));
    // Type 1 is a plain line, yet the text and its position 2 are still written.
    EXPECT_EQ(info.GetABCText(), QStringLiteral("{glh:1,20.0,结束句,2}"));
}

TEST_F(GeneralLineDialogTest, TheBoxGroupIsEnabledForTheBoxTypesOnly)
{
    DialogRunner runner;
    auto &script = runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"));
    // Each type is followed by its own check, so the group is seen in both states and at both
    // edges: 9 off, 10 on, 15 on, 16 off.
    for (int type = 0; type < Vyx4GeneralLineTypeCount; ++type)
        script.Set(QStringLiteral("rdgType"), type).Inspect([type](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QGroupBox>(d, QStringLiteral("gbFangZi"))->isEnabled(), type >= 10 && type <= 15)
                << type;
        });
    script.Cancel();
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    // The record starts on a box type and the script runs through the whole list. After Cancel it
    // must still hold the old type, not the last one visited.
    info.AType = gltSolidFangZi_Left;
    info.AText = QStringLiteral("1.");
    EXPECT_FALSE(TVyx4FormAddGeneralLineSymbol::Execute(info));
    EXPECT_EQ(info.AType, gltSolidFangZi_Left);
}

TEST_F(GeneralLineDialogTest, OpensOnTheRecord)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"))
        .Inspect([](QDialog &d) {
            // The length is shown with its decimal, the angle as a whole number.
            EXPECT_EQ(GeneralLine_Edit(d, "ledLength"), QStringLiteral("42.5"));
            EXPECT_EQ(GeneralLine_Edit(d, "ledRotateAngle"), QStringLiteral("-30"));
            EXPECT_TRUE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbFangZi"))->isEnabled());
        })
        .OK();
    TrecVyx4FormInfo_AddGeneralLineSymbol info;
    info.SetToDefault();
    info.AType = gltDashedFangZi_Right;
    info.ALength = 42.5f;
    info.AText = QStringLiteral("高8度");
    info.ATextPos = fztpLeft;
    info.ARotateAngle = -30.0f;
    // OK without a change must give back what was put in, so this checks both directions between
    // record and controls.
    ASSERT_TRUE(TVyx4FormAddGeneralLineSymbol::Execute(info));
    // Type 12 is the dashed box open on one side, and fztpLeft is written as 1. The angle has no
    // place in this text, so it is compared separately.
    EXPECT_EQ(info.GetABCText(), QStringLiteral("{glh:12,42.5,高8度,1}"));
    EXPECT_FLOAT_EQ(info.ARotateAngle, -30.0f);
    TrecVyx4SymbolAttachText rec;
    // The symbol record must yield the same text, and it carries the angle in its transform.
    info.GetSymbolRec(rec);
    EXPECT_EQ(rec.GetABCText(), info.GetABCText());
    EXPECT_FLOAT_EQ(rec.Transform.Rotate.ToAngle(), -30.0f);
}

// A field that holds no number is left as typed, and the step says why.
TEST_F(GeneralLineDialogTest, SteppersKeepTheirBoundsAndNameANonNumber)
{
    struct Case
    {
        const char *Field, *UpDown, *Start;
        bool bUp;
        int Times;
        const char *Result;
    };
    // The length moves by 1 and stays within 5.0 and 9999.9: from 6.5 three steps down give 5.5,
    // 5.0 and 5.0. The angle moves by 5, so 12 becomes 17, and 9998 stops at 10000 instead of
    // 10003.
    const Case cases[] = {
        {"ledLength", "UpDownLength", "20.0", true, 2, "22.0"},
        {"ledLength", "UpDownLength", "6.5", false, 3, "5.0"},
        {"ledLength", "UpDownLength", "9999.0", true, 2, "9999.9"},
        {"ledLength", "UpDownLength", "abc", true, 1, "abc"},
        {"ledRotateAngle", "UpDownRotateAngle", "0", false, 3, "-15"},
        {"ledRotateAngle", "UpDownRotateAngle", "12", true, 1, "17"},
        {"ledRotateAngle", "UpDownRotateAngle", "9998", true, 1, "10000"},
        {"ledRotateAngle", "UpDownRotateAngle", "x", false, 1, "x"},
    };
    for (const Case &c : cases) {
        // Whether the start text is a number decides if a message box is expected, so the table
        // needs no extra column for it.
        bool bNumber = false;
        QString::fromLatin1(c.Start).toFloat(&bNumber);
        // Announced before Execute, because the box appears while the dialog is running.
        if (!bNumber)
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"))
            .Set(QString::fromLatin1(c.Field), QString::fromLatin1(c.Start))
            .Step(QString::fromLatin1(c.UpDown), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) { EXPECT_EQ(GeneralLine_Edit(d, c.Field), QString::fromLatin1(c.Result)) << c.Start; })
            .Cancel();
        TrecVyx4FormInfo_AddGeneralLineSymbol info;
        info.SetToDefault();
        EXPECT_FALSE(TVyx4FormAddGeneralLineSymbol::Execute(info));
    }
}

TEST_F(GeneralLineDialogTest, TheRotationMenuSetsEachOfItsAngles)
{
    ASSERT_EQ(TVyx4FormAddGeneralLineSymbol::RotateMenuAngles.size(), 17u);
    for (int angle : TVyx4FormAddGeneralLineSymbol::RotateMenuAngles) {
        // Stands in for the user's choice by looking for the entry whose text is the angle.
        // Returning nullptr means that nothing was picked, which the comparison below shows for an
        // angle other than the one already set. The angle is captured by value because the runner
        // outlives the loop pass.
        KvSetPopupRunner([angle](QMenu &AMenu, const QPoint &) -> QAction * {
            for (QAction *a : AMenu.actions())
                if (a->text() == QString::number(angle))
                    return a;
            return nullptr;
        });
        DialogRunner runner;
        // The button opens the menu, the runner answers it, and OK then writes the angle into the
        // record.
        runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol")).Press(QStringLiteral("btnRotateMenu")).OK();
        TrecVyx4FormInfo_AddGeneralLineSymbol info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormAddGeneralLineSymbol::Execute(info));
        EXPECT_FLOAT_EQ(info.ARotateAngle, float(angle));
    }
}

TEST_F(GeneralLineDialogTest, ANonNumberKeepsTheDialogOpen)
{
    struct Case
    {
        const char *Field, *Typed;
    };
    // Three kinds of bad input: a digit followed by the letter o, an empty field, and plain
    // letters in the other field.
    const Case cases[] = {{"ledLength", "2o"}, {"ledLength", ""}, {"ledRotateAngle", "abc"}};
    for (const Case &c : cases) {
        DialogRunner runner;
        // One box is expected for two presses of OK: the first is refused, the second accepted.
        ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        // The check between the two presses is the point of the test: the refused OK leaves the
        // dialog visible, and the same field can then be filled with 30.
        runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"))
            .Set(QString::fromLatin1(c.Field), QString::fromLatin1(c.Typed))
            .OK()
            .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
            .Set(QString::fromLatin1(c.Field), QStringLiteral("30"))
            .OK();
        TrecVyx4FormInfo_AddGeneralLineSymbol info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormAddGeneralLineSymbol::Execute(info)) << c.Typed;
    }
}

} // namespace
