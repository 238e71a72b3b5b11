// A score printed to a PDF file keeps its glyphs as text in embedded faces (the music
// font and the text fonts): a page as dense as a songbook's stays small, and a reader
// finds the title, the lyrics and the attached texts as text.
#include "model/CompiledModelTest.h"

#include "../../bench/DenseScore.h"

#include "platform/print/PdfPrintTarget.h"
#include "support/PdfFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using kvtest::CompiledModelTest;

// What pdftotext reads from a file, without white space and in the compatibility-free
// form: a face's character map may give a glyph the code of a radical ("⼀" for "一").
QString PdfPageText_Read(const QString &AFileName)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), AFileName,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

class PdfPageTextTest : public CompiledModelTest
{
};

TEST_F(PdfPageTextTest, ADensePageIsSmallAndItsTitleLyricsAndTextsAreText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    CompileText(kvbench::GenerateDenseScore(2));
    ASSERT_EQ(Model->GetPagesCount(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int32_t pages : {1, 2}) {
        SCOPED_TRACE(pages);
        const QString file = dir.filePath(QStringLiteral("dense%1.pdf").arg(pages));
        plat::print::PdfPrintTarget target(file);
        ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, pages), QStringLiteral("dense")));
        ASSERT_EQ(kvtest::PdfPages(file).size(), size_t(pages));
        // Each page within 100 KB, the faces embedded once for the whole file.
        EXPECT_LE(QFileInfo(file).size(), pages * 100 * 1024);

        const QString text = PdfPageText_Read(file);
        for (const char *expected : {"民歌联唱", "好一朵美丽的茉莉花", "沂蒙山", "欢快地", "稍慢深情地"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text.left(600));
    }
}

} // namespace
