// The standard volta bracket dialog: the text code its controls give, the shown form of a
// stored text, the offset stepper and the two previews.
#include "dialogs/frmEditFangZi.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Adds nothing to the harness fixture but a suite name of its own. MessageBoxes, which the tests
// read at their end to show that no message came up, is inherited from it.
class FangZiDialogTest : public kvtest::ShellTest
{
};

// Compares with opaque white, alpha included, so a transparent pixel counts as ink too. A null
// image has no rows and gives false, which makes a missing picture fail the ink checks.
bool FangZiTest_HasInk(const QImage &AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != 0xFFFFFFFFu)
                return true;
    return false;
}

// A control that is no KvPictureBox gives a null image instead of a crash. The image is returned
// by value, so callers can keep it after the dialog has closed.
QImage FangZiTest_Picture(QDialog &ADialog, const char *AName)
{
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, QString::fromLatin1(AName)));
    return box ? box->Image : QImage();
}

// Each row scripts the controls, runs the dialog to OK and reads the code from the returned
// record. The rows fit a suffix of "+", one letter and the offset with two decimals, where the
// letter is 'A' + 4 * left + right: left 1 and right 3 give 7, so H, and left 0 and right 1 give
// B.
TEST_F(FangZiDialogTest, ControlsGiveTheTextCode)
{
    struct Case
    {
        const char *Text;   // null: left as it is
        const char *Offset; // null: left as it is
        int Left;           // -1: left as it is
        int Right;
        const char *Code;
    };
    // A non-zero type writes the suffix even at offset zero ("1.+L0.00"), while default types with
    // the non-number "abc" write none, so that offset counts as zero. "(无)" stands for no text and
    // gives an empty code. The plus sign becomes \00043, its character code in decimal.
    const Case cases[] = {
        {nullptr, nullptr, -1, -1, "1."},
        {"2.", "0.5", 1, 3, "2.+H0.50"},
        {nullptr, nullptr, 2, 3, "1.+L0.00"},
        {"(无)", nullptr, -1, -1, ""},
        {"rit.", "abc", -1, -1, "rit."},
        // A blank would end the barline's token, a "+" start the suffix.
        {"结束 句", nullptr, -1, -1, "结束\\s句"},
        {"a+b", "1", 0, 1, "a\\00043b+B1.00"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditFangZi"));
        // The null test lets a row keep the text the dialog opens with; the first row relies on
        // that to get "1.".
        if (c.Text)
            script.Set(QStringLiteral("cbbText"), QString::fromUtf8(c.Text));
        if (c.Offset)
            script.Set(QStringLiteral("ledExtraOffsetY"), QString::fromUtf8(c.Offset));
        if (c.Left >= 0)
            script.Set(QStringLiteral("rdgContinueTypeLeft"), c.Left);
        if (c.Right >= 0)
            script.Set(QStringLiteral("rdgContinueTypeRight"), c.Right);
        script.OK();
        TrecVyx4FormInfo_EditFangZi info;
        // Rows that set few controls depend on these defaults, so the record is built afresh for
        // every row and nothing carries over from the row before.
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormEditFangZi::Execute(info)) << c.Code;
        QString code;
        info.GetABCText(code);
        EXPECT_EQ(code, QString::fromUtf8(c.Code));
        EXPECT_EQ(info.EditType, setAdd);
        // What is stored reads back as the same text info.
        TrecVyx4FormInfo_EditFangZi back;
        // The record is not set to defaults first, so the parse itself has to fill every part that
        // the comparison reads, the offset and both types as well as the text.
        back.InitializeFromABCText(code);
        EXPECT_EQ(back.AFangZiTextInfo, info.AFangZiTextInfo) << c.Code;
    }
    // The row with the offset "abc" is among those run, so this also shows that OK takes a
    // non-number without a message.
    EXPECT_TRUE(MessageBoxes.empty());
}

// The controls are only looked at, never changed, so OK has to turn the shown text back into the
// escapes it came from. A dialog that unescaped on opening but did not escape again on OK would
// alter the stored text here.
TEST_F(FangZiDialogTest, StoredCodeIsShownUnescapedAndKeptThroughOK)
{
    struct Case
    {
        const char *Code;
        const char *Shown;
        const char *Offset;
        int Left, Right;
    };
    // An empty code opens as empty text, not as the default "1.". The letter K is 10 places after
    // A, which is 4 * 2 + 2 and so selects 2 and 2. In "\x002bc" the final c is a hex digit as
    // well, so the row also shows that the escape ends after four digits.
    const Case cases[] = {
        {"", "", "0.00", 0, 0},
        {"结束\\s句+K-0.25", "结束 句", "-0.25", 2, 2},
        {"a\\00043b\\x002bc", "a+b+c", "0.00", 0, 0},
        // Any other escape stays as written.
        {"a\\nb\\00044", "a\\nb\\00044", "0.00", 0, 0},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditFangZi"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("修改房子"));
                EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbText"))->currentText(),
                          QString::fromUtf8(c.Shown));
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledExtraOffsetY"))->text(),
                          QString::fromLatin1(c.Offset));
                EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgContinueTypeLeft"))->ItemIndex(), c.Left);
                EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgContinueTypeRight"))->ItemIndex(),
                          c.Right);
            })
            .OK();
        TrecVyx4FormInfo_EditFangZi info;
        info.SetToDefault();
        info.EditType = setChange;
        info.InitializeFromABCText(QString::fromUtf8(c.Code));
        // Copied before Execute, which writes its result into the same record.
        const TrecVyx4FangZiTextInfo before = info.AFangZiTextInfo;
        ASSERT_TRUE(TVyx4FormEditFangZi::Execute(info));
        EXPECT_EQ(info.EditType, setChange);
        // Hex 2b and decimal 43 are the same character, and once shown as "+" the two spellings
        // cannot be told apart. OK writes the decimal one for both, so this row cannot come back
        // equal to what was stored.
        if (QString::fromUtf8(c.Code).contains(QStringLiteral("\\x002b")))
            EXPECT_EQ(info.AFangZiTextInfo.RealText, QStringLiteral("a\\00043b\\00043c"));
        else
            EXPECT_EQ(info.AFangZiTextInfo, before) << c.Code;
    }
}

// The edit type picks the caption and whether Remove can be used. Pressing Remove returns true and
// sets setRemove whatever the type was before; Cancel returns false and leaves the type as it was.
TEST_F(FangZiDialogTest, CaptionsAndRemove)
{
    struct Case
    {
        TVyx4SymbolEditType Type;
        const char *Caption;
        bool bRemoveEnabled;
    };
    for (const Case &c : {Case{setAdd, "添加房子", false}, Case{setChange, "修改房子", true},
                          Case{setRemove, "删除房子", true}}) {
        DialogRunner runner;
        kvtest::DialogScript &script =
            runner.Expect(QStringLiteral("TVyx4FormEditFangZi")).Inspect([&c](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
                EXPECT_EQ(DialogControlAs<QWidget>(d, QStringLiteral("btnRemove"))->isEnabled(), c.bRemoveEnabled);
            });
        // One flag drives three things: the expected state of the button, the way the script
        // closes the dialog, and the expected result. The add row has to cancel because its Remove
        // is disabled.
        if (c.bRemoveEnabled)
            script.Remove();
        else
            script.Cancel();
        TrecVyx4FormInfo_EditFangZi info;
        info.SetToDefault();
        info.EditType = c.Type;
        EXPECT_EQ(TVyx4FormEditFangZi::Execute(info), c.bRemoveEnabled);
        EXPECT_EQ(info.EditType, c.bRemoveEnabled ? setRemove : setAdd);
    }
}

// The script types a value, presses the stepper and reads the edit before cancelling, so what is
// checked is the text in the control and not a stored offset.
TEST_F(FangZiDialogTest, OffsetStepperSteps005AndLeavesANonNumberAlone)
{
    struct Case
    {
        const char *Typed;
        bool bUp;
        int Times;
        const char *Shown;
    };
    // Two steps up from 0.5 give 0.60, also showing that the result is written with two decimals.
    // 9999.88 plus 0.05 would be 9999.93, but the value is held at 9999.90.
    const Case cases[] = {
        {"0.00", false, 1, "-0.05"},
        {"0.5", true, 2, "0.60"},
        {"9999.88", true, 1, "9999.90"},
        {"abc", true, 1, "abc"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditFangZi"))
            .Set(QStringLiteral("ledExtraOffsetY"), QString::fromLatin1(c.Typed))
            .Step(QStringLiteral("UpDownExtraOffsetY"), c.bUp, c.Times)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledExtraOffsetY"))->text(),
                          QString::fromLatin1(c.Shown))
                    << c.Typed;
            })
            .Cancel();
        TrecVyx4FormInfo_EditFangZi info;
        info.SetToDefault();
        EXPECT_FALSE(TVyx4FormEditFangZi::Execute(info));
    }
    EXPECT_TRUE(MessageBoxes.empty());
}

// The twelve pictures lie in one strip, one below the other, at index 4 * left + right. The test
// walks through all pairs and compares the preview with the cell cut out of the strip.
TEST_F(FangZiDialogTest, WrapPictureShowsTheCellOfBothTypes)
{
    const QImage &all = TVyx4FormEditFangZi::WrapTypesPicture();
    // Checked with ASSERT because the copies below cut at fixed pixel positions and mean nothing
    // if the strip has another size.
    ASSERT_EQ(all.width(), TVyx4FormEditFangZi::WrapCellWidth);
    ASSERT_EQ(all.height(), 12 * TVyx4FormEditFangZi::WrapCellHeight);
    std::vector<QImage> seen;
    for (int left = 0; left < 3; ++left)
        for (int right = 0; right < 4; ++right) {
            DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx4FormEditFangZi"))
                .Set(QStringLiteral("rdgContinueTypeLeft"), left)
                .Set(QStringLiteral("rdgContinueTypeRight"), right)
                .Inspect([&](QDialog &d) {
                    const QImage shown = FangZiTest_Picture(d, "imgPreviewForWrapTypes").convertToFormat(QImage::Format_ARGB32);
                    // The first 244 is four cells of 61 pixels, the step from one left type to the
                    // next; the second is the cell's width. Left 1 and right 2 start at 244 + 122
                    // = 366, the top of cell 6. Both images are converted because images of
                    // different formats do not compare equal.
                    const QImage cell = all.copy(0, 244 * left + 61 * right, 244, 61)
                                            .convertToFormat(QImage::Format_ARGB32);
                    EXPECT_EQ(shown, cell) << left << "," << right;
                    // If two cells were alike, a preview showing the wrong one could still pass
                    // the comparison above.
                    for (const QImage &other : seen)
                        EXPECT_NE(shown, other) << left << "," << right;
                    seen.push_back(shown);
                })
                .Cancel();
            TrecVyx4FormInfo_EditFangZi info;
            info.SetToDefault();
            TVyx4FormEditFangZi::Execute(info);
        }
    // The checks sit inside the script's callback, so the count shows that it ran for all twelve
    // pairs.
    EXPECT_EQ(seen.size(), 12u);
}

// Takes the preview twice in one run, before and after the text is changed to "(无)", so the
// difference comes from that change alone.
TEST_F(FangZiDialogTest, BracketPreviewFollowsTheText)
{
    QImage withText, withoutText;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditFangZi"))
        .Inspect([&](QDialog &d) { withText = FangZiTest_Picture(d, "imgPreview"); })
        .Set(QStringLiteral("cbbText"), QStringLiteral("(无)"))
        .Inspect(
            [&](QDialog &d) { withoutText = FangZiTest_Picture(d, "imgPreview"); })
        .Cancel();
    TrecVyx4FormInfo_EditFangZi info;
    info.SetToDefault();
    EXPECT_FALSE(TVyx4FormEditFangZi::Execute(info));
    EXPECT_TRUE(FangZiTest_HasInk(withText));
    // Without text the bracket itself is still drawn, so the picture differs from the first but is
    // not blank.
    EXPECT_TRUE(FangZiTest_HasInk(withoutText));
    EXPECT_NE(withText, withoutText);
}

} // namespace
