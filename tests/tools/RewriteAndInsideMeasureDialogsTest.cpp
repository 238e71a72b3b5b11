// The accidental rewriting and inside-measure symbol dialogs: the five choices come back
// in a custom record whatever mode came in, the symbol text of each type and count, the
// count a non-integer text opens at, and Enter and Esc.
#include "tools/edits/frmVyx4AddInsideMeasureSymbol.h"
#include "tools/edits/frmVyx4SetupRewriteAccidentalAttr.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Runs the two dialogs through their static Execute functions with scripted input and compares the
// record each one hands back. A case puts its script on a DialogRunner first and calls Execute
// afterwards, so the steps are in place when the dialog opens. Inspect steps placed at the front
// see the opening state, Set steps change controls, and the last step closes the dialog by button
// or key. Accepted runs must show the edits in the record, and cancelled ones must leave it as it
// went in.
class RewriteAndInsideMeasureDialogsTest : public kvtest::ShellTest
{};

// A null control and one of another class both end as -2, so the caller gets a failed comparison
// instead of a null dereference.
int RewriteDialog_Index(QDialog &ADialog, const char *AName)
{
    auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(ADialog, QString::fromLatin1(AName)));
    return g ? g->ItemIndex() : -2;
}

TEST_F(RewriteAndInsideMeasureDialogsTest, AccidentalChoicesComeBackCustom)
{
    struct Case
    {
        TVyx4RewriteAccidentMode InMode;
        TVyx4RewriteAccidentData InData;
        const char *Sets[5]; // an item caption per group, or nullptr to leave it
        TVyx4RewriteAccidentData Expected;
    };
    // In the first case groups 1, 3 and 4 are set to flat, unchanged and flat while 0 and 2 are
    // left alone, so five sharps become sharp, flat, sharp, unchanged, flat.
    const Case cases[] = {
        {ramAllSharp,
         {aditSharp, aditSharp, aditSharp, aditSharp, aditSharp},
         {nullptr, "b3", nullptr, "不变", "b7"},
         {aditSharp, aditFlat, aditSharp, aditNoChange, aditFlat}},
        {rmAllFlat,
         {aditFlat, aditFlat, aditFlat, aditFlat, aditFlat},
         {"#1", nullptr, nullptr, nullptr, nullptr},
         {aditSharp, aditFlat, aditFlat, aditFlat, aditFlat}},
        {rmCustom,
         {aditNoChange, aditNoChange, aditNoChange, aditNoChange, aditNoChange},
         {nullptr, nullptr, "#4", "b6", nullptr},
         {aditNoChange, aditNoChange, aditSharp, aditFlat, aditNoChange}},
    };
    // The position in this list is also the index into InData, Sets and Expected, so the order
    // matters: rdg45 is entry 2 of the record's data.
    const char *names[5] = {"rdg12", "rdg23", "rdg45", "rdg56", "rdg67"};
    for (const Case &c : cases) {
        DialogRunner runner;
        // Runs before the Set steps below, so it sees what the dialog made of the incoming data.
        // The item index is compared with the enumerator's number, which ties the order of the
        // radio items to the order of the enum.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormSetupRewriteAccidentalAttr")).Inspect([&c, &names](QDialog &d) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(RewriteDialog_Index(d, names[i]), int(c.InData[size_t(i)])) << names[i];
        });
        for (int i = 0; i < 5; ++i)
            if (c.Sets[i])
                script.Set(QString::fromLatin1(names[i]), QString::fromUtf8(c.Sets[i]));
        script.OK();
        TrecVyx4RewriteAccidentAttr info;
        info.SetToDefault();
        info.Mode = c.InMode;
        info.Data = c.InData;
        ASSERT_TRUE(TVyx4FormSetupRewriteAccidentalAttr::Execute(info));
        // The mode turns custom even when the dialog was opened with all sharps or all flats.
        EXPECT_EQ(info.Mode, rmCustom);
        EXPECT_EQ(info.Data, c.Expected);
    }
}

TEST_F(RewriteAndInsideMeasureDialogsTest, AccidentalCancelAndKeys)
{
    struct Case
    {
        int Key; // 0: the Cancel button
        bool Accepted;
    };
    const Case cases[] = {{0, false}, {Qt::Key_Escape, false}, {Qt::Key_Return, true}, {Qt::Key_Enter, true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        // The change is made before the closing step, so a cancelled run has an edit to drop and
        // an accepted one has an edit to show.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormSetupRewriteAccidentalAttr"))
                           .Set(QStringLiteral("rdg45"), QStringLiteral("b5"));
        if (c.Key)
            script.Key(c.Key);
        else
            script.Cancel();
        TrecVyx4RewriteAccidentAttr info;
        info.SetToDefault();
        // Only the mode is set here; the data stays at its default, which is why entry 2 is
        // expected to read aditNoChange after a cancel.
        info.Mode = ramAllSharp;
        EXPECT_EQ(TVyx4FormSetupRewriteAccidentalAttr::Execute(info), c.Accepted) << c.Key;
        EXPECT_EQ(info.Mode, c.Accepted ? rmCustom : ramAllSharp);
        EXPECT_EQ(info.Data[2], c.Accepted ? aditFlat : aditNoChange);
    }
}

TEST_F(RewriteAndInsideMeasureDialogsTest, InsideMeasureTextByTypeAndCount)
{
    struct Case
    {
        const char *OpenText; // the record's AText on opening
        int OpenCount;        // what the spin shows
        const char *Type;     // nullptr: left
        int Count;            // -1: left
        const char *Text;
    };
    // The expected text holds the type's number, 20.0 and the count. "2.5" and "abc" are not
    // integers and open at 4, while " 7 " opens at 7 despite its blanks.
    const Case cases[] = {
        {"", 4, nullptr, -1, "{ims:0,20.0,4}"},
        {"abc", 4, nullptr, 0, "{ims:0,20.0,0}"},
        {"2.5", 4, "自由休止", -1, "{ims:1,20.0,4}"},
        {"12", 12, "小节重复", 99, "{ims:2,20.0,99}"},
        {" 7 ", 7, nullptr, -1, "{ims:0,20.0,7}"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddInsideMeasureSymbol")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedCount"))->value(), c.OpenCount) << c.OpenText;
        });
        if (c.Type)
            script.Set(QStringLiteral("rdgSelectType"), QString::fromUtf8(c.Type));
        // Zero is a real count, used by the "abc" case, so -1 has to mark the spin box that is
        // left alone.
        if (c.Count >= 0)
            script.Set(QStringLiteral("sedCount"), c.Count);
        // Preview is pressed ahead of OK to show that it neither closes the dialog nor alters the
        // text that comes back.
        script.Press(QStringLiteral("btnPreview")).OK();
        TrecVyx4FormInfo_AddInsideMeasureSymbol info;
        info.SetToDefault();
        info.AText = QString::fromLatin1(c.OpenText);
        ASSERT_TRUE(TVyx4FormAddInsideMeasureSymbol::Execute(info));
        EXPECT_EQ(info.GetABCText(), QString::fromLatin1(c.Text)) << c.OpenText;
    }
}

TEST_F(RewriteAndInsideMeasureDialogsTest, InsideMeasureCancelKeepsTheRecord)
{
    for (const int key : {0, int(Qt::Key_Escape)}) {
        DialogRunner runner;
        // Type 2 and count 9 differ from the record's 1 and "3", so a write made in spite of the
        // cancel would show up below.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormAddInsideMeasureSymbol"))
                           .Set(QStringLiteral("rdgSelectType"), 2)
                           .Set(QStringLiteral("sedCount"), 9);
        if (key)
            script.Key(key);
        else
            script.Cancel();
        TrecVyx4FormInfo_AddInsideMeasureSymbol info;
        info.SetToDefault();
        info.AType = 1;
        info.AText = QStringLiteral("3");
        EXPECT_FALSE(TVyx4FormAddInsideMeasureSymbol::Execute(info));
        EXPECT_EQ(info.AType, 1);
        EXPECT_EQ(info.AText, QStringLiteral("3"));
    }
    // The counterpart to the loop: Return accepts the edited count, and the untouched default type
    // comes out as 0.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddInsideMeasureSymbol")).Set(QStringLiteral("sedCount"), 16).Key(Qt::Key_Return);
    TrecVyx4FormInfo_AddInsideMeasureSymbol info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormAddInsideMeasureSymbol::Execute(info));
    EXPECT_EQ(info.GetABCText(), QStringLiteral("{ims:0,20.0,16}"));
}

} // namespace
