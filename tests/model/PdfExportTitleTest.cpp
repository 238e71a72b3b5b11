// An exported PDF is titled as the song: the title block's title, else the file's name
// without its folder and extension (what a viewer shows in its title bar and a library
// lists), never the path of the score on the machine that wrote it.
#include "support/ScoreFixtures.h"

#include "document/Vyx4.Document.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The Title field of the PDF as pdfinfo reads it; "(none)" when it cannot be read.
QString PdfTitle_Read(const QString &APdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), APdf});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("(none)");
    static const QRegularExpression title(QStringLiteral("^Title:\\s*(.*)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

TEST(PdfExportTitleTest, ThePdfIsTitledAsTheSongOrItsFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *What, *TitleLine, *FileName, *Title;
    } cases[] = {
        {"the song's title", "Title = 茉莉花", "歌谱 一.vyxabc", "茉莉花"},
        {"a title with braces and blanks between CJK characters", "Title = {小 河 淌 水}", "x.vyxabc", "小河淌水"},
        {"no title: the file's name", "Title = ", "无题 的 歌.vyxabc", "无题 的 歌"},
        {"no title, a name of several dots", "Title = ", "v1.2.song.vyxabc", "v1.2.song"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        QString text = TVyx4ABCBuffer::CreateEmptyDoc();
        text.replace(QStringLiteral("\r\nTitle = \r\n"), QStringLiteral("\r\n%1\r\n").arg(QString::fromUtf8(c.TitleLine)));
        text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n1 2 3 4 | 5 6 7 1' |\r\n"));
        const QString score = dir.filePath(QString::fromUtf8(c.FileName));
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        QFile f(score);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_GT(f.write(TVyx4Document::ABCTextToFileBytes(text)), 0);
        f.close();
        ASSERT_EQ(kvtest::RunJsonTool(QStringLiteral("kv-export"), {score, QStringLiteral("--pdf"), pdf}).ExitCode, 0);
        EXPECT_EQ(PdfTitle_Read(pdf).toStdString(), c.Title);
    }
}
