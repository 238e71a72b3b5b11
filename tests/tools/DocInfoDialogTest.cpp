// The document statistics: every count on its own line with its indentation, and the
// window run on a compiled fixture (Enter closes it with OK, Esc without).
#include "tools/windows/frmVyx4DocInfo.h"

#include "model/CompiledModelTest.h"
#include "support/ScoreFixtures.h"
#include "support/shell/DialogScript.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Checks the text form of the document statistics and the window that shows it. The first test
// fills a record by hand and compares the lines that DocInfoLines makes of it. The second compiles
// a fixture, lets the model fill the record, and expects the window's memo to hold those same
// lines joined by newlines. Since the window test takes DocInfoLines as its reference, the wording
// and order of the lines rest on the first test alone.
class DocInfoDialogTest : public kvtest::CompiledModelTest
{};

TEST_F(DocInfoDialogTest, EveryCountOnItsLineInOrder)
{
    // A distinct value per field, so that a count on the wrong line shows.
    TVyx4DocInfo info;
    // The order of these pointers is the order of the expected lines below: the field at index i
    // must appear on line i. A new count needs an entry at the same place in both lists.
    int32_t *fields[] = {
        &info.PageCount, &info.LineCount, &info.MeasureCount, &info.System_PartCount, &info.System_LineCount,
        &info.System_MeasureCount, &info.SymbolCount_Total, &info.SymbolCount_Basic, &info.BasicSymbolCount_Note,
        &info.BasicSymbolCount_Barline, &info.BasicSymbolCount_Text, &info.BasicSymbolCount_Meter,
        &info.BasicSymbolCount_AccompMarker, &info.BasicSymbolCount_Return, &info.SymbolCount_Attach,
        &info.AttachSymbolCount_Lyric, &info.AttachSymbolCount_Arc, &info.AttachSymbolCount_FangZi,
        &info.AttachSymbolCount_Articulation, &info.AttachSymbolCount_Attachments, &info.AttachmentsSymbolCount_Arc,
        &info.AttachmentsSymbolCount_FangZi, &info.AttachmentsSymbolCount_Text, &info.AttachmentsSymbolCount_Dynamic,
        &info.AttachmentsSymbolCount_Often, &info.AttachmentsSymbolCount_Lyric, &info.AttachmentsSymbolCount_Branch,
        &info.AttachmentsSymbolCount_Brace, &info.SymbolCount_Page, &info.PageSymbolCount_Memo,
        &info.PageSymbolCount_TitleBlock,
    };
    // Index 0 gets 11 and index 30 gets 341, so a failing line tells by its number which field it
    // took.
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = int32_t(i + 1) * 11;
    // Each level of the tree is indented by four more spaces, and the two spaces before 308 belong
    // to the expected text. The totals are no sums of their parts (77 stands above 88, 165 and
    // 319), so the lines must print the fields as they are and not add them up.
    const QStringList expected = {
        QStringLiteral("总页数：11"),
        QStringLiteral("总行数：22"),
        QStringLiteral("总小节数：33"),
        QStringLiteral("多声部参数-声部数量：44"),
        QStringLiteral("多声部参数-  行数量：55"),
        QStringLiteral("多声部参数-小节数量：66"),
        QStringLiteral("总符号数：77"),
        QStringLiteral("    基本符号：88"),
        QStringLiteral("        音符：99"),
        QStringLiteral("        小节线：110"),
        QStringLiteral("        文字：121"),
        QStringLiteral("        拍号：132"),
        QStringLiteral("        伴奏：143"),
        QStringLiteral("        回车：154"),
        QStringLiteral("    附属符号：165"),
        QStringLiteral("        歌词：176"),
        QStringLiteral("        弧线：187"),
        QStringLiteral("        房子：198"),
        QStringLiteral("        技法：209"),
        QStringLiteral("        特殊：220"),
        QStringLiteral("            特殊弧线：231"),
        QStringLiteral("            特殊房子：242"),
        QStringLiteral("            特殊文字：253"),
        QStringLiteral("            渐强减弱：264"),
        QStringLiteral("            特殊记号：275"),
        QStringLiteral("            扩展符号：286"),
        QStringLiteral("            临时声部：297"),
        QStringLiteral("            连谱号：  308"),
        QStringLiteral("    页面符号：319"),
        QStringLiteral("        文本框：330"),
        QStringLiteral("        特殊标题：341"),
    };
    EXPECT_EQ(TVyx4FormDocInfo::DocInfoLines(info), expected);
}

TEST_F(DocInfoDialogTest, ShowsTheFixturesCountsAndEnterClosesWithOK)
{
    // The text has to be compiled before GetDocInfo, which takes its counts from the model.
    CompileText(kvtest::LoadScoreFixture(QStringLiteral("words-verses.vyxabc")));
    TrecVyx4FormInfo_DocInfo info;
    Model->GetDocInfo(info.Value);
    // A record full of zeros would also match its own lines, so the test stops here unless the
    // fixture really yields notes and lyrics.
    ASSERT_GT(info.Value.BasicSymbolCount_Note, 0);
    ASSERT_GT(info.Value.AttachSymbolCount_Lyric, 0);
    const QString expected = TVyx4FormDocInfo::DocInfoLines(info.Value).join(QLatin1Char('\n'));
    DialogRunner runner;
    // The script is laid down before Execute, which returns only once the dialog has closed. The
    // lambda may hold expected by reference because that string outlives the call.
    runner.Expect(QStringLiteral("TVyx4FormDocInfo"))
        .Inspect([&expected](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("文档统计"));
            const QString shown = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("Memo1"))->toPlainText();
            EXPECT_EQ(shown, expected);
            // 31 lines have 30 breaks between them; a trailing newline would make it 31.
            EXPECT_EQ(shown.count(QLatin1Char('\n')), 30);
        })
        .Key(Qt::Key_Return);
    EXPECT_TRUE(TVyx4FormDocInfo::Execute(info));
    // The second run needs a script of its own; the record is the same, so only the closing key
    // differs.
    runner.Expect(QStringLiteral("TVyx4FormDocInfo")).Key(Qt::Key_Escape);
    EXPECT_FALSE(TVyx4FormDocInfo::Execute(info));
}

} // namespace
