// The lyric-verse dialog: its text rules (tidy, control characters, slashes, paste
// punctuation, Tibetan runs), the record it returns (verse numbers, the locked row, the
// start), the refusals of a blank verse, the keys, and a preview over a score with a verse.
#include "dialogs/frmEditLyricVerse.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "gui/KvDialogHost.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "support/ScoreFixtures.h"
#include "support/ScoreText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace plat::shell::vk;

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;
using kvtest::U;

// The least host the preview needs: it hands out a model and answers null for the window and the
// message target.
class LyricVerseDialog_Host : public KvDialogHost
{
public:
    // Borrowed, not owned: the test keeps the model alive while the host is installed. Null means
    // that no score is open.
    TVyx4SimpleBuffer *Model = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model; }
    QObject *MessageTarget() const override { return nullptr; }
};

class LyricVerseDialogTest : public kvtest::ShellTest
{
protected:
    // A default record with just the edit type and the text replaced; tests that need more change
    // the returned copy.
    static TrecVyx4FormInfo_EditLyricVerse Info(TVyx4SymbolEditType AType, const QString &AText)
    {
        TrecVyx4FormInfo_EditLyricVerse info;
        info.SetToDefault();
        info.EditType = AType;
        info.Value.ABCText_Lyrics = AText;
        return info;
    }
    static QPlainTextEdit *Editor(QDialog &ADialog)
    {
        return DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("memLyricsABCText"));
    }
    // A null image has no rows and so counts as having no ink.
    static bool HasInk(const QImage &AImage)
    {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (AImage.pixel(x, y) != 0xFFFFFFFFu)
                    return true;
        return false;
    }
};

// Calls the text rules directly, without a dialog. The table holds plain function pointers, so
// rules with one parameter go in as they are and the tidy rule, which takes a flag, needs a
// wrapper.
TEST_F(LyricVerseDialogTest, TextRules)
{
    struct Case
    {
        QString (*Rule)(const QString &);
        const char *In;
        const char *Out;
    };
    // The lambdas capture nothing, so the unary plus in the table can turn them into function
    // pointers. The flag decides whether the wide blank is dropped like an ordinary one.
    const auto tidy = [](const QString &s) { return LyricVerse_Tidy(s, true); };
    const auto tidyKeepWide = [](const QString &s) { return LyricVerse_Tidy(s, false); };
    // Tidying drops a blank after a Chinese character but keeps one before it, so "a 我 b" becomes
    // "a 我b"; runs between Latin letters shrink to one blank, and text in braces is untouched. A
    // slash turns into a blank only where one is needed, between a and b but not between 我 and 们.
    // The paste rule adds a comma to a line without end punctuation and skips empty lines. The
    // Tibetan rule puts each run between blanks into braces.
    const Case cases[] = {
        {+tidy, "我 们", "我们"},
        {+tidy, "a  b", "a b"},
        {+tidy, "{我 们}", "{我 们}"},
        {+tidy, " \t我们\n  他们", "我们\n他们"}, // blanks at a line's start
        {+tidy, "a 我 b", "a 我b"},
        {+tidy, "我　们", "我们"},
        {+tidyKeepWide, "我　们", "我　们"},
        {+tidy, "{我 们} 好 {a}", "{我 们} 好{a}"},
        {&LyricVerse_RemoveSlashes, "a/b", "a b"},
        {&LyricVerse_RemoveSlashes, "我/们", "我们"},
        {&LyricVerse_RemoveSlashes, "a//b 我//", "a b 我"},
        {&LyricVerse_RemoveControlChars, "{(女)[我]}_们/ {a}/b", "(女)我们a b"},
        {&LyricVerse_PunctuateForPaste, "我爱你\n我爱你。", "我爱你，\n我爱你。"},
        {&LyricVerse_PunctuateForPaste, "我 爱你\r\n\r\n你好！", "我爱你，\r\n\r\n你好！"},
        {&LyricVerse_TibetanProcess, "ab cd  e\n\nf", "{ab}{cd}{e}\n\n{f}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.Rule(U(c.In)), U(c.Out)) << c.In;
}

// Changes nearly every control in one run and then checks the record. The dialog counts verses,
// rows, measures and notes from one and the record counts them from zero, so most expected numbers
// are one less than those typed.
TEST_F(LyricVerseDialogTest, TheRecordCarriesNumbersRowAndStart)
{
    TrecVyx4FormInfo_EditLyricVerse info = Info(setChange, U("天 地"));
    // The dialog has no control for the scale. A value other than the default shows that it is
    // carried through and not reset.
    info.Value.ExtraData.Scale = 0.8f;
    info.Value.ExtraData.FontUsage = fuLyricExtra1;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), U("修改歌词段落"));
            EXPECT_TRUE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbStartPos"))->isEnabled());
            EXPECT_TRUE(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isEnabled());
            // The font items act as one choice, so the checked one must match the stored usage and
            // the plain one must be off.
            EXPECT_TRUE(d.findChild<QAction *>(QStringLiteral("miFontLyricExtra1"))->isChecked());
            EXPECT_FALSE(d.findChild<QAction *>(QStringLiteral("miFontLyric"))->isChecked());
            EXPECT_FALSE(d.findChild<QAction *>(QStringLiteral("miTibetan"))->isVisible());
        })
        .Set(QStringLiteral("sedStartVerseNumber"), 3)
        .Inspect([](QDialog &d) {
            // The unlocked edit shows the start verse and stays disabled.
            auto *edit = DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertLocation_Locked"));
            // While unlocked, the row edit mirrors the start verse number, written with one
            // decimal.
            EXPECT_EQ(edit->text(), QStringLiteral("3.0"));
            EXPECT_FALSE(edit->isEnabled());
        })
        .Set(QStringLiteral("cbLockVertLocate"), true)
        .Step(QStringLiteral("UpDownVertLocation_Locked"), true)
        .Inspect([](QDialog &d) {
            // The lock has to be ticked before the step, since the edit is disabled without it.
            // One step is half a row, so 3.0 becomes 3.5 and is stored as 2.5.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertLocation_Locked"))->text(),
                      QStringLiteral("3.5"));
            // The menu item is triggered directly; choosing the second extra font must clear the
            // first, and the record below has to carry the new choice.
            d.findChild<QAction *>(QStringLiteral("miFontLyricExtra2"))->trigger();
            EXPECT_FALSE(d.findChild<QAction *>(QStringLiteral("miFontLyricExtra1"))->isChecked());
        })
        .Set(QStringLiteral("sedVerseCount"), 2)
        .Set(QStringLiteral("sedHorzLocation_MeasurePos"), 4)
        .Set(QStringLiteral("sedHorzLocation_NotePos"), 2)
        .Set(QStringLiteral("cbShowVerseNumber"), true)
        .Set(QStringLiteral("cbAutoRightLocate"), true)
        .OK();
    ASSERT_TRUE(TVyx4FormEditLyricVerse::Execute(info, TQvRange::Invalid()));
    const TrecVyx4LyricVerseInfo &v = info.Value;
    EXPECT_EQ(info.EditType, setChange);
    // The start verse typed as 3 is stored as 2. The verse count is an amount and not a position,
    // so it stays 2.
    EXPECT_EQ(v.VertInfo.VerseNumber, 2);
    EXPECT_EQ(v.VertInfo.VerseCount, 2);
    EXPECT_TRUE(v.VertInfo.bShowVerseNumber);
    EXPECT_TRUE(v.VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(v.VertInfo.VertLocation_Locked, 2.5f);
    EXPECT_TRUE(v.HorzLocation.IsAbsLocate_BarlineAndNote());
    // Measure 4 is stored as barline 3, and note 2 as note 1.
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_BarlinePos, 3);
    EXPECT_EQ(v.HorzLocation.AbsLocate_BarlineAndNote_NotePos, 1);
    EXPECT_TRUE(v.bAutoRightLocate);
    EXPECT_EQ(v.ExtraData.FontUsage, fuLyricExtra2);
    EXPECT_FLOAT_EQ(v.ExtraData.Scale, 0.8f); // not shown, given back
    // Besides dropping the blank, the result ends its line with a carriage return, even though the
    // text passed in had no line end.
    EXPECT_EQ(v.ABCText_Lyrics, U("天地\r")); // tidied by OK
    EXPECT_TRUE(MessageBoxes.empty());
}

// Opens the dialog twice on one record, so the second run starts from what the first one stored. A
// new lock shows "1.0", a stored one "1.00", and both stand for row 0.0 in the record.
TEST_F(LyricVerseDialogTest, ALockedFirstRowIsStoredFromZeroAndReopensWithTwoDecimals)
{
    // One runner holds both scripts; they are used in the order they were added, one for each
    // Execute below.
    TrecVyx4FormInfo_EditLyricVerse info = Info(setChange, U("天"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Set(QStringLiteral("cbLockVertLocate"), true)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertLocation_Locked"))->text(),
                      QStringLiteral("1.0"));
        })
        .OK();
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Inspect([](QDialog &d) {
            auto *edit = DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertLocation_Locked"));
            EXPECT_EQ(edit->text(), QStringLiteral("1.00"));
            EXPECT_TRUE(edit->isEnabled());
            // A non-number refuses OK; the up/down leaves it alone and says why.
            edit->setText(QStringLiteral("x"));
        })
        .Step(QStringLiteral("UpDownVertLocation_Locked"), false)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertLocation_Locked"))->text(),
                      QStringLiteral("x"));
        })
        .OK()
        .Cancel();
    ExpectMessageBox(true, U("存在非法数值！"));
    ExpectMessageBox(true, U("存在非法数值！"));
    // The first run meets no bad number, so both expected messages belong to the second: one from
    // the stepper and one from the refused OK.
    ASSERT_TRUE(TVyx4FormEditLyricVerse::Execute(info, TQvRange::Invalid()));
    EXPECT_TRUE(info.Value.VertInfo.bLockVertLocation);
    EXPECT_FLOAT_EQ(info.Value.VertInfo.VertLocation_Locked, 0.0f);
    // After the refusal the dialog is still open and the script cancels it, hence false.
    EXPECT_FALSE(TVyx4FormEditLyricVerse::Execute(info, TQvRange::Invalid()));
    EXPECT_EQ(MessageBoxes.size(), 2u);
}

// The wording depends on the edit type: an add points to Cancel, a change to Remove. The flag in
// the table covers both the start group and the Remove button, which are disabled together for an
// add.
TEST_F(LyricVerseDialogTest, ABlankVerseIsRefusedByTheCaptionsMessage)
{
    struct Case
    {
        TVyx4SymbolEditType Type;
        const char *Message;
        bool bStartEnabled;
    };
    const Case cases[] = {
        {setAdd, "正在添加歌词段落，歌词内容不能是空的。\r\n\r\n如果您不想添加歌词段落，应当点击“取消”按钮。", false},
        {setChange, "正在修改歌词段落。歌词内容不能是空的。\r\n\r\n如果您想删除歌词段落，应当点击“删除”按钮。", true},
    };
    for (const Case &c : cases) {
        // Cleared for each row so that the count of one below belongs to this row alone.
        MessageBoxes.clear();
        // Blanks, a tab and line ends count as empty, so a verse need not be an empty string to be
        // refused.
        TrecVyx4FormInfo_EditLyricVerse info = Info(c.Type, QStringLiteral(" \r\n\t"));
        const bool bStart = c.bStartEnabled;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
            .Inspect([bStart](QDialog &d) {
                // An insert starts where the caller found room: its start cannot move.
                EXPECT_EQ(DialogControlAs<QGroupBox>(d, QStringLiteral("gbStartPos"))->isEnabled(), bStart);
                EXPECT_EQ(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isEnabled(), bStart);
            })
            .OK()
            .Cancel();
        ExpectMessageBox(true, U(c.Message));
        EXPECT_FALSE(TVyx4FormEditLyricVerse::Execute(info, TQvRange::Invalid()));
        ASSERT_EQ(MessageBoxes.size(), 1u) << c.Type;
        EXPECT_EQ(MessageBoxes[0].Text, U(c.Message));
    }
}

TEST_F(LyricVerseDialogTest, OKTidiesTheTextAndTheRangeIsSelected)
{
    TrecVyx4FormInfo_EditLyricVerse info = Info(setChange, U("  天 地　人\n{a  b}"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(Editor(d)->textCursor().selectedText(), U("地"));
            EXPECT_EQ(d.focusWidget(), Editor(d));
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditLyricVerse::Execute(info, TQvRange::Create(4, 1)));
    // The line feed between the lines comes back as a carriage return, and the last line gets one
    // too.
    EXPECT_EQ(info.Value.ABCText_Lyrics, U("天地　人\r{a  b}\r"));
}

// F4 replaces the whole text, Shift+F4 just the selection. The keys are sent to a form that is
// never shown, so no script is needed.
TEST_F(LyricVerseDialogTest, PasteTidiesPunctuatesAndLeavesTheResultOnTheClipboard)
{
    for (const bool bSelection : {false, true}) {
        // Set anew in each pass, because the paste writes its tidied text back to the clipboard
        // and the second pass would otherwise start from that.
        QGuiApplication::clipboard()->setText(U("我爱你\n我 爱你。"));
        TVyx4FormEditLyricVerse form;
        form.FEditType = setChange;
        form.SetHMIFromInfo(Info(setChange, QStringLiteral("ab")));
        // The cursor is a copy, so moving it changes nothing in the editor until it is set back.
        // Positions 1 to 2 select the b of "ab", which is why the second pass keeps the a.
        QTextCursor cursor = form.memLyricsABCText->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(2, QTextCursor::KeepAnchor);
        form.memLyricsABCText->setTextCursor(cursor);
        uint16_t key = plat::shell::vk::VK_F4;
        form.FormKeyDown(key, bSelection ? ssShift : 0);
        EXPECT_EQ(form.memLyricsABCText->toPlainText(), bSelection ? U("a我爱你，\n我爱你。") : U("我爱你，\n我爱你。"));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), U("我爱你，\n我爱你。"));
    }
    // Copy takes the words alone.
    TVyx4FormEditLyricVerse form;
    // F9 strips braces, brackets, the underscore, the slash and the blank before copying, so the
    // clipboard gets the bare characters.
    form.SetHMIFromInfo(Info(setChange, U("{我_们}/ [他]")));
    uint16_t key = plat::shell::vk::VK_F9;
    form.FormKeyDown(key, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), U("我们他"));
}

// Sends each key with its modifiers to a fresh form and compares text, alignment box, key and
// result. Rows with a modifier the tool does not know must leave everything as it was.
TEST_F(LyricVerseDialogTest, KeysRunTheirToolsOnlyWithTheExactModifiers)
{
    using namespace plat::shell::vk;
    struct Case
    {
        uint16_t Key;
        TShiftState Shift;
        const char *Text; // after the key, on "我 {a}/b" wholly selected
        bool bAuto;       // automatic alignment ticked
        bool bConsumed;
        int Result; // what the dialog closed with (0: open)
    };
    // Plain F1 strips the markup, Ctrl+F1 takes out the slash but keeps the braces, and Alt+F1
    // just tidies; the first two also tick the alignment. F3 wraps the selection in braces, with
    // Shift in brackets, with Ctrl in both. Ctrl+Enter tidies and accepts, while Shift+Esc closes
    // without touching the text.
    const Case cases[] = {
        {VK_F1, 0, "我a b", true, false, 0},
        {VK_F1, ssCtrl, "我{a}b", true, false, 0},
        {VK_F1, ssAlt, "我{a}/b", false, false, 0},
        {VK_F1, ssCtrl | ssShift, "我 {a}/b", false, false, 0},
        {VK_F3, 0, "{我 {a}/b}", false, false, 0},
        {VK_F3, ssShift, "[我 {a}/b]", false, false, 0},
        {VK_F3, ssCtrl, "{[我 {a}/b]}", false, false, 0},
        {VK_F3, ssAlt, "我 {a}/b", false, false, 0},
        {VK_F9, ssCtrl, "我 {a}/b", false, false, 0},
        {VK_RETURN, ssCtrl, "我{a}/b", false, true, QDialog::Accepted},
        {VK_RETURN, ssCtrl | ssShift, "我 {a}/b", false, false, 0},
        {VK_ESCAPE, ssShift, "我 {a}/b", false, true, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        TVyx4FormEditLyricVerse form;
        form.SetHMIFromInfo(Info(setChange, U("我 {a}/b")));
        // Gives every row the same starting result. QDialog::Rejected is 0 as well, so for
        // Shift+Esc it is the consumed key that shows the row took effect.
        form.setResult(0);
        // F3 works on the selection, so its rows expect the wrapping around the whole text.
        form.memLyricsABCText->selectAll();
        // FormKeyDown takes the key by reference and sets it to zero when it consumes it, so it
        // gets a copy and not the constant in the table.
        uint16_t key = c.Key;
        form.FormKeyDown(key, c.Shift);
        const std::string label = std::to_string(c.Key) + "/" + std::to_string(c.Shift);
        EXPECT_EQ(form.memLyricsABCText->toPlainText(), U(c.Text)) << label;
        EXPECT_EQ(form.cbAutoRightLocate->isChecked(), c.bAuto) << label;
        EXPECT_EQ(key == 0, c.bConsumed) << label;
        EXPECT_EQ(form.result(), c.Result) << label;
    }
    // Shift+F1 is the help, F5 the editor's font and back.
    ExpectMessageBox(true, U("“歌词”编辑窗口帮助"));
    TVyx4FormEditLyricVerse form;
    uint16_t key = VK_F1;
    form.FormKeyDown(key, ssShift);
    // The help leaves the key as it was, like the other function keys in the table.
    EXPECT_EQ(key, VK_F1);
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(U("(4) F4-->从外部粘贴歌词")));
    const QFont before = form.memLyricsABCText->font();
    EXPECT_EQ(before.family(), QStringLiteral("Tahoma"));
    key = VK_F5;
    form.FormKeyDown(key, 0);
    // Pressed again to switch the font back. The call reuses the same variable, so it counts on
    // the first one not having cleared the key.
    form.FormKeyDown(key, 0);
    EXPECT_EQ(form.memLyricsABCText->font(), before);
}

// Goes from no score to a verse under a real score and then to a start beyond its end, so ink must
// appear and vanish again.
TEST_F(LyricVerseDialogTest, ThePreviewLaysTheVerseUnderTheScore)
{
    // No score: white.
    {
        // This form lives in its own block and is gone before a host is installed, so it sees no
        // model.
        TVyx4FormEditLyricVerse form;
        form.SetHMIFromInfo(Info(setChange, U("天 地")));
        EXPECT_FALSE(HasInk(form.imgPreview->Image));
    }
    // The score is laid out without a window, so the measurements need a graphics object set
    // before the model is built.
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    // Declared in order of dependence: the model points to the document, the host to the model,
    // and the form draws through the host. Locals are destroyed in reverse, so nothing goes away
    // while something later still uses it.
    TVyx4ABCBuffer doc(kvtest::LoadScoreFixture(QStringLiteral("words-verses.vyxabc")));
    TVyx4SimpleBuffer model(&doc, nullptr, Playback_Compile);
    LyricVerseDialog_Host host;
    host.Model = &model;
    const KvScopedDialogHost installed(&host);
    TrecVyx4FormInfo_EditLyricVerse info = Info(setChange, U("天 地 人 和"));
    info.Value.bAutoRightLocate = true;
    // Counted from zero, so the verse starts at the second measure and its second note, which lies
    // inside the fixture's score.
    info.Value.HorzLocation.InitializeToAbsLocate_BarlineAndNote(1, 1);
    TVyx4FormEditLyricVerse form;
    form.SetHMIFromInfo(info);
    EXPECT_TRUE(HasInk(form.imgPreview->Image));
    // A start past the score leaves it white.
    form.sedHorzLocation_MeasurePos->setValue(99);
    // Changing the number alone is enough to redraw the preview, and the earlier drawing must not
    // stay behind.
    EXPECT_FALSE(HasInk(form.imgPreview->Image));
}

} // namespace
