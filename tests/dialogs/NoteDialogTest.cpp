// The note dialog: what its controls rewrite in the note's text and what they leave, the
// chord that locks them, the drum pitch without a character, and the advanced page.
#include "dialogs/frmEditNote.h"
#include "notation/Vyx4.Symbol.Note.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The tests give the note dialog a note as ABC text, work its controls by script and compare the
// text that comes back. Inside the dialog the code label shows the text as it stands after each
// step, so a script can check it before OK. Editing a pitch or duration rewrites just that part of
// the text; a chord locks the pitch controls and passes through whole. The advanced page is a
// second modal dialog opened from the first, and its scripts are taken from the same runner.
class NoteDialogTest : public kvtest::ShellTest
{
};

// Reads the text the dialog has built so far, without closing it.
QString NoteDialogTest_Code(QDialog &d) { return DialogControlAs<QLabel>(d, QStringLiteral("lblABCText"))->text(); }

TEST_F(NoteDialogTest, ControlsRewriteOnlyThePitchesToTheDuration)
{
    struct Case
    {
        const char *Text;
        const char *Control;
        // A variant because the controls differ: the combo boxes take the text of an item, the
        // octave box a number.
        QVariant Value;
        const char *Expected;
    };
    // In the first two rows the eighth note "5_" loses its underline to become a quarter, or gains
    // a dash to become a half, while the "{34}" in front is untouched.
    const Case cases[] = {
        {"{34}5_", "cbbDuration", QStringLiteral("4分"), "{34}5"},
        {"{34}5_", "cbbDuration", QStringLiteral("2分"), "{34}5-"},
        {"5__", "cbbDigit", QStringLiteral("3"), "3__"},
        {"6", "cbbAccidental", QStringLiteral("升号#"), "#6"},
        {"1", "sedOctave", 1, "1'"},
        // Text written after the duration (an arc end here) stays as it was.
        {"(5_)", "cbbDigit", QStringLiteral("2"), "(2_)"},
    };
    for (const Case &c : cases) {
        QString shown;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditNote"))
            .Inspect([](QDialog &d) {
                EXPECT_TRUE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbPureNoteInfo"))->isEnabled());
                // The button stays hidden even though this record is opened for a change.
                EXPECT_FALSE(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isVisible());
            })
            .Set(QString::fromLatin1(c.Control), c.Value)
            .OK();
        TrecVyx4FormInfo_EditNote info;
        info.SetToDefault();
        info.EditType = setChange;
        info.Value.ABCText = QString::fromUtf8(c.Text);
        ASSERT_TRUE(TVyx4FormEditNote::Execute(info)) << c.Text;
        EXPECT_EQ(info.EditType, setChange);
        // For the octave the text in the table is not compared. The result is parsed again and its
        // pitch checked, so either spelling of the mark passes as long as it means digit 1, one
        // octave up.
        if (QByteArray(c.Text) == "1") {
            // The octave's mark may be written either way; it must read back as one up.
            TrecVyx4SymbolNote rec;
            ASSERT_TRUE(ABC_ParseNoteToSymbolRec(info.Value.ABCText, rec)) << info.Value.ABCText.toStdString();
            EXPECT_EQ(rec.MainNote.MusicNote.Pitch.Octave, 1);
            EXPECT_EQ(rec.MainNote.MusicNote.Pitch.Digit, Digit1);
        } else {
            EXPECT_EQ(info.Value.ABCText, QString::fromUtf8(c.Expected)) << c.Text << " " << c.Control;
        }
    }
    // Checked once after the loop, so a message from any of the cases counts.
    EXPECT_TRUE(MessageBoxes.empty());
}

TEST_F(NoteDialogTest, AChordLocksThePitchGroupAndComesBackUnchanged)
{
    // The pitch group describes one note, so it is disabled for "[5,13]_". OK must then return the
    // chord as it came and not build a new text from the locked controls.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditNote"))
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbPureNoteInfo"))->isEnabled());
            EXPECT_EQ(NoteDialogTest_Code(d), QStringLiteral("[5,13]_"));
        })
        .OK();
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    info.Value.ABCText = QStringLiteral("[5,13]_");
    ASSERT_TRUE(TVyx4FormEditNote::Execute(info));
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("[5,13]_"));
    // SetToDefault leaves the edit type at adding, and OK does not alter it.
    EXPECT_EQ(info.EditType, setAdd);
}

TEST_F(NoteDialogTest, DrumWithoutACharacterAndTheEnableRule)
{
    // Two choices of digit switch the controls back and forth: "X" opens the drum character and
    // font and closes accidental and octave, and "5" reverses that.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditNote"))
        .Set(QStringLiteral("cbbDigit"), QStringLiteral("X"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(DialogControlAs<QWidget>(d, QStringLiteral("ledDrumChar"))->isEnabled());
            EXPECT_TRUE(DialogControlAs<QWidget>(d, QStringLiteral("cbbFont"))->isEnabled());
            EXPECT_FALSE(DialogControlAs<QWidget>(d, QStringLiteral("cbbAccidental"))->isEnabled());
            EXPECT_FALSE(DialogControlAs<QWidget>(d, QStringLiteral("sedOctave"))->isEnabled());
            // Character 0 without the music font: a plain "X" with the duration.
            EXPECT_EQ(NoteDialogTest_Code(d), QStringLiteral("X_"));
        })
        .Set(QStringLiteral("cbbDigit"), QStringLiteral("5"))
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QWidget>(d, QStringLiteral("ledDrumChar"))->isEnabled());
            EXPECT_TRUE(DialogControlAs<QWidget>(d, QStringLiteral("sedOctave"))->isEnabled());
        })
        .Cancel();
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    info.Value.ABCText = QStringLiteral("3_");
    EXPECT_FALSE(TVyx4FormEditNote::Execute(info));
    // The label has already changed inside the dialog, yet Cancel leaves the "3_" in the record
    // alone.
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("3_"));
}

TEST_F(NoteDialogTest, TheAdvancedPageRefusesABadTokenAndLoadsAGoodOne)
{
    // Three scripts are consumed by one Execute below: the note dialog takes the first, and each
    // press of btnAdvanced opens a page that takes the next. The order of the Expect calls must
    // therefore match the order in which the windows open.
    DialogRunner runner;
    // The advanced pages open from inside the note dialog and take the next scripts.
    runner.Expect(QStringLiteral("TVyx4FormEditNote"))
        .Press(QStringLiteral("btnAdvanced"))
        .Inspect([](QDialog &d) {
            // The first advanced page was cancelled, so the note is still the old one and its
            // pitch controls stay open.
            EXPECT_EQ(NoteDialogTest_Code(d), QStringLiteral("5_"));
            EXPECT_TRUE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbPureNoteInfo"))->isEnabled());
        })
        .Press(QStringLiteral("btnAdvanced"))
        .Inspect([](QDialog &d) {
            // The second page was accepted with a chord: the new text is loaded at once and the
            // pitch group locks.
            EXPECT_EQ(NoteDialogTest_Code(d), QStringLiteral("[5,13]_"));
            EXPECT_FALSE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbPureNoteInfo"))->isEnabled());
        })
        .OK();
    runner.Expect(QStringLiteral("TVyx4FormEditNote_Advanced"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("编辑音符-高级功能"));
            EXPECT_EQ(DialogControlAs<QWidget>(d, QStringLiteral("ledABCText"))->property("text").toString(),
                      QStringLiteral("5_"));
        })
        // A full-width digit is no note: the page stays open with its message.
        .Set(QStringLiteral("ledABCText"), QStringLiteral("５"))
        .OK()
        .Cancel();
    runner.Expect(QStringLiteral("TVyx4FormEditNote_Advanced"))
        .Set(QStringLiteral("ledABCText"), QStringLiteral("[5,13]_"))
        .OK();
    ExpectMessageBox(true, QStringLiteral("ABC代码存在语法错误！注意通常应使用英文半角字符！"));
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    info.Value.ABCText = QStringLiteral("5_");
    ASSERT_TRUE(TVyx4FormEditNote::Execute(info));
    EXPECT_EQ(info.Value.ABCText, QStringLiteral("[5,13]_"));
    // The refused full-width digit accounts for the one message; the cancelled page and the
    // accepted chord add none.
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

} // namespace
