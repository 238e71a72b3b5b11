// The single-lyric dialog: how prefix, characters and centred count make the record, the
// refusals, and the caption and Remove that never follow the edit type.
#include "dialogs/frmEditLyric.h"
#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// An empty fixture as well: the message list and the expected answers come from the harness.
class LyricDialogTest : public kvtest::ShellTest
{
};

// The stored text is the prefix followed by the lyric, so the centred range starts at the prefix's
// length and runs for the centred count.
TEST_F(LyricDialogTest, PrefixAndCentredCountMakeTheRecord)
{
    struct Case
    {
        const char *Prefix;
        const char *Lyric;
        int Centred;
        int Underlines;
        const char *Text;
        int Start, Length;
    };
    // "(男)" has three characters, so the range starts at 3. In the last row " 你好 " is four
    // characters long and allows a count of 3; trimming leaves two, and the length comes back as
    // 2. The trimmed prefix "1." likewise gives start 2.
    const Case cases[] = {
        {"(男)", "我们", 1, 0, "(男)我们", 3, 1},
        {"", "我们", 2, 1, "我们", 0, 2},
        // Blanks at the edges of both parts are dropped, and the count follows the trim.
        {" 1. ", " 你好 ", 3, 2, "1.你好", 2, 2},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The lyric is set before the count because the count is limited by the lyric's length.
        runner.Expect(QStringLiteral("TVyx4FormEditLyric"))
            .Set(QStringLiteral("ledLyricText"), QString::fromUtf8(c.Lyric))
            .Set(QStringLiteral("cbbPrefixText"), QString::fromUtf8(c.Prefix))
            .Set(QStringLiteral("sedCenteredCharCount"), c.Centred)
            .Set(QStringLiteral("sedUnderlineCount"), c.Underlines)
            .OK();
        TrecVyx4FormInfo_EditLyric info;
        info.SetToDefault();
        ASSERT_TRUE(TVyx4FormEditLyric::Execute(info, nullptr)) << c.Text;
        EXPECT_EQ(info.EditType, setChange);
        EXPECT_EQ(info.Value.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(info.Value.TextCenteredRange.StartIndex, c.Start) << c.Text;
        EXPECT_EQ(info.Value.TextCenteredRange.Length, c.Length) << c.Text;
        EXPECT_EQ(info.Value.GetUnderlineMaxCount(), c.Underlines) << c.Text;
    }
    EXPECT_TRUE(MessageBoxes.empty());
}

// A refused OK leaves the dialog open, so the same script goes on, enters a real lyric and
// succeeds with its second OK.
TEST_F(LyricDialogTest, BlanksAreRefusedAndTheCentredCountFollowsTheText)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditLyric"))
        .Set(QStringLiteral("ledLyricText"), QStringLiteral("   "))
        .OK()
        .Set(QStringLiteral("ledLyricText"), QStringLiteral("我们"))
        .Set(QStringLiteral("sedCenteredCharCount"), 5)
        .Inspect([](QDialog &d) {
            // Two characters allow at most two centred ones, so the 5 is cut down in the spin box
            // itself, before OK is pressed.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedCenteredCharCount"))->value(), 2);
        })
        .OK();
    ExpectMessageBox(true, QStringLiteral("歌词文本不能是空的！"));
    TrecVyx4FormInfo_EditLyric info;
    info.SetToDefault();
    ASSERT_TRUE(TVyx4FormEditLyric::Execute(info, nullptr));
    EXPECT_EQ(info.Value.Text, QStringLiteral("我们"));
    EXPECT_EQ(info.Value.TextCenteredRange.Length, 2);
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("歌词文本不能是空的！"));
}

// Runs the same checks for all three edit types; the caption stays that of a change and Remove
// stays enabled even for an add.
TEST_F(LyricDialogTest, CaptionAndRemoveIgnoreTheEditType)
{
    for (TVyx4SymbolEditType type : {setAdd, setChange, setRemove}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditLyric"))
            .Inspect([](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("修改单个歌词"));
                EXPECT_TRUE(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isEnabled());
                // The edit shows the lyric without its prefix: the stored range starts at 3, which
                // splits "(女)我们" after the closing bracket. The text is read as a Qt property, so
                // the test need not know the widget's class.
                EXPECT_EQ(DialogControlAs<QWidget>(d, QStringLiteral("ledLyricText"))->property("text").toString(),
                          QStringLiteral("我们"));
                // The lyric is drawn: the preview is not all white.
                const QImage &image =
                    static_cast<KvPictureBox *>(DialogControlAs<QWidget>(d, QStringLiteral("imgPreview")))->Image;
                bool bInk = false;
                for (int y = 0; y < image.height() && !bInk; ++y)
                    for (int x = 0; x < image.width() && !bInk; ++x)
                        bInk = image.pixel(x, y) != 0xFFFFFFFFu;
                EXPECT_TRUE(bInk);
            })
            .Remove();
        TrecVyx4FormInfo_EditLyric info;
        info.SetToDefault();
        info.EditType = type;
        info.Value.Text = QStringLiteral("(女)我们");
        // Start 3 is the length of "(女)", so the dialog can find where the prefix ends; the length
        // 1 is the centred count.
        info.Value.TextCenteredRange = TQvRange::Create(3, 1);
        ASSERT_TRUE(TVyx4FormEditLyric::Execute(info, nullptr));
        EXPECT_EQ(info.EditType, setRemove);
    }
    EXPECT_TRUE(MessageBoxes.empty());
}

} // namespace
