// A score printed to a PDF file keeps its glyphs as text in embedded faces (the music
// font and the text fonts): a page as dense as a songbook's stays small, and a reader
// finds the title, the lyrics, the attached texts and the chord names as text, each
// where it stands on the page.
#include "model/CompiledModelTest.h"

#include "../../bench/DenseScore.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/print/PdfPrintTarget.h"
#include "support/PdfFile.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <QFileInfo>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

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

// A word pdftotext finds, its box in points from the top left of its page.
struct PdfPageText_Word
{
    int Page = 0;
    QRectF Box;
    QString Text;
};

std::vector<PdfPageText_Word> PdfPageText_Words(const QString &AFileName)
{
    std::vector<PdfPageText_Word> words;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          AFileName, QStringLiteral("-")});
    if (!p.waitForFinished(20000))
        return words;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression kItem(
        QStringLiteral("<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    int page = -1;
    for (auto it = kItem.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         text});
    }
    return words;
}

// What a reader copies out of the PDF where attachment AIndex stands: the words whose
// centres lie in its box, left to right, without the gaps between them.
QString PdfPageText_At(const TVyx4SimpleBuffer &AModel, int32_t AIndex, int32_t AFirstPage,
                       const std::vector<PdfPageText_Word> &AWords)
{
    const TrecVyx4RectAtPage at = AModel.Attach_GetSymbolBounds_RectAtPage(AIndex);
    const double points = 72.0 / 25.4; // the page is laid out in millimetres
    const QRectF box = QRectF(at.Rect.X * points, at.Rect.Y * points, at.Rect.Width * points,
                              at.Rect.Height * points)
                           .adjusted(-1.0, -1.0, 1.0, 1.0);
    std::vector<const PdfPageText_Word *> inside;
    for (const PdfPageText_Word &word : AWords)
        if (word.Page == at.PageIndex - AFirstPage && box.contains(word.Box.center()))
            inside.push_back(&word);
    std::sort(inside.begin(), inside.end(),
              [](const PdfPageText_Word *A, const PdfPageText_Word *B) { return A->Box.left() < B->Box.left(); });
    QString text;
    for (const PdfPageText_Word *word : inside)
        text += word->Text;
    return text;
}

// The chord names of the model's attachments, each with its index.
std::vector<std::pair<int32_t, QString>> PdfPageText_ChordNames(const TVyx4SimpleBuffer &AModel)
{
    std::vector<std::pair<int32_t, QString>> names;
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        QString name;
        if (const auto *s = dynamic_cast<const TVyx4SymbolAttachText *>(AModel.Attach_GetSymbol(a));
            s && s->IsChordName(name))
            names.emplace_back(a, name);
    }
    return names;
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

// Chord names are drawn in letters of the music font kept at private code points; a
// reader copies out each name as it is written, where it stands above its measure.
TEST_F(PdfPageTextTest, ChordNamesOfADensePageReadAsWrittenWhereTheyStand)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    CompileText(kvbench::GenerateDenseScore(2));
    ASSERT_EQ(Model->GetPagesCount(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("dense.pdf"));
    plat::print::PdfPrintTarget target(file);
    ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, 2), QStringLiteral("dense")));
    EXPECT_LE(QFileInfo(file).size(), 2 * 100 * 1024);

    const std::vector<PdfPageText_Word> words = PdfPageText_Words(file);
    const auto names = PdfPageText_ChordNames(*Model);
    ASSERT_GT(names.size(), size_t(100));
    for (const auto &[index, name] : names)
        EXPECT_EQ(PdfPageText_At(*Model, index, 0, words), name)
            << "chord " << index << " on page " << Model->Attach_GetPageIndex(index) + 1;

    // In reading order: the names over the first two lines of music, left to right (the
    // breath marks in their row read as commas).
    const QString text = PdfPageText_Read(file).remove(u',');
    for (const char *row : {"CAmCGCAmC", "FCAmGFG7C"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(row))) << row << "\n" << qPrintable(text.left(600));
}

// The signs a chord name can hold read as the characters they stand for: sharps and flats
// typed in the name or as signs, a bass after the slash, the quality signs and the roots
// and Roman numerals of the bracket groups.
TEST_F(PdfPageTextTest, ChordNamesWithSignsReadAsTheirCharacters)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case
    {
        const char *Written;
        const char *Read;
    };
    const Case cases[] = {
        {"C#m7", "C♯m7"},       {"Bb", "Bb"},         {"G/B", "G/B"},       {"[D][b]", "D♭"},
        {"[E][#]m", "E♯m"},     {"F[o3]", "FΔ"},      {"A[o1]", "A°"},      {"B[o2]", "Bø"},
        {"[R4]", "Ⅳ"},          {"[r6]", "ⅵ"},        {"D(add9)", "D(add9)"}, {"Esus4", "Esus4"},
    };
    QString voice, attachments;
    int measure = 1;
    for (const Case &c : cases) {
        voice += QStringLiteral("1 2 3 4 | ");
        attachments += QStringLiteral("Text@%1,1(0.00,-3.20) = AttachText1, {cnn:%2}, {}, [], $FF000000, True, False\r\n")
                           .arg(measure++)
                           .arg(QString::fromUtf8(c.Written));
    }
    QString score = DocWithVoice(voice);
    score.replace(QStringLiteral(".Attachments\r\n"), QStringLiteral(".Attachments\r\n") + attachments);
    CompileText(score);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("chords.pdf"));
    plat::print::PdfPrintTarget target(file);
    ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, Model->GetPagesCount()),
                                                 QStringLiteral("chords")));

    const std::vector<PdfPageText_Word> words = PdfPageText_Words(file);
    const auto names = PdfPageText_ChordNames(*Model);
    ASSERT_EQ(names.size(), std::size(cases));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(PdfPageText_At(*Model, names[i].first, 0, words), QString::fromUtf8(cases[i].Read))
            << cases[i].Written;
}

// The key sign "1=", the tempo note with its "=", the dynamics and the repeat words are
// each one glyph of the music font that stands for several characters; a reader copies out
// every character, the accidental of a key as its sign: "1=♭B", not "1B" nor "1#B".
TEST_F(PdfPageTextTest, KeySignsAndTempiReadWithAllTheirCharacters)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case
    {
        const char *KeyAndMeters; // of the title block
        const char *Expression;
        const char *InVoice;      // a key or tempo typed in the music
        const char *Read[3];
    };
    const Case cases[] = {
        {"{1=F,4/4}", "{J=120}", "{1=G}", {"1=F", "♩=120", "1=G"}},
        {"{1=bB,3/4}", "{J_=96}", "{1=bE}", {"1=♭B", "♪=96", "1=♭E"}},
        {"{1=#F,2/4}", "{J.=72}", "{J=88}", {"1=♯F", "♩.=72", "♩=88"}},
        {"{5=C,6/8}", "{J=60}", "{1=#C}", {"5=C", "♩=60", "1=♯C"}},
        {"{1=bA,4/4}", "{J=132}", "{6=D}", {"1=♭A", "♩=132", "6=D"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.KeyAndMeters);
        QString score = DocWithVoice(QStringLiteral("1 2 3 4 | \"%1\" 5 6 7 1' |").arg(QString::fromUtf8(c.InVoice)));
        score.replace(QStringLiteral("KeyAndMeters = \r\n"),
                      QStringLiteral("KeyAndMeters = %1\r\n").arg(QString::fromUtf8(c.KeyAndMeters)));
        score.replace(QStringLiteral("Expression = \r\n"),
                      QStringLiteral("Expression = %1\r\n").arg(QString::fromUtf8(c.Expression)));
        CompileText(score);
        const QString file = dir.filePath(QStringLiteral("signs.pdf"));
        plat::print::PdfPrintTarget target(file);
        ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, Model->GetPagesCount()),
                                                     QStringLiteral("signs")));
        const QString text = PdfPageText_Read(file);
        for (const char *read : c.Read)
            EXPECT_TRUE(text.contains(QString::fromUtf8(read))) << read << "\n" << qPrintable(text.left(300));
    }
}

// What a reader copies out over attachment AIndex: the words that reach into its box whose
// middles lie within its width, left to right, a space between two. A word of the music font is as tall as the
// font's line, so its middle may lie below a sign drawn high in it ("rit.").
QString PdfPageText_Over(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const std::vector<PdfPageText_Word> &AWords)
{
    const TrecVyx4RectAtPage at = AModel.Attach_GetSymbolBounds_RectAtPage(AIndex);
    const double points = 72.0 / 25.4;
    const QRectF box = QRectF(at.Rect.X * points, at.Rect.Y * points, at.Rect.Width * points,
                              at.Rect.Height * points)
                           .adjusted(-1.0, -1.0, 1.0, 1.0);
    std::vector<const PdfPageText_Word *> over;
    for (const PdfPageText_Word &word : AWords)
        if (word.Page == at.PageIndex && word.Box.intersects(box) && word.Box.center().x() >= box.left() &&
            word.Box.center().x() <= box.right())
            over.push_back(&word);
    std::sort(over.begin(), over.end(),
              [](const PdfPageText_Word *A, const PdfPageText_Word *B) { return A->Box.left() < B->Box.left(); });
    QStringList texts;
    for (const PdfPageText_Word *word : over)
        texts.push_back(word->Text);
    return texts.join(u' ');
}

// Dynamics, the repeat words and the tempo and expression words (a mark, or a sign of the
// music font put in as it is) read as they are written, each where it stands.
TEST_F(PdfPageTextTest, DynamicsAndRepeatWordsReadAsWrittenWhereTheyStand)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case
    {
        const char *Kind;
        const char *Written;
        const char *Read;
    };
    const Case cases[] = {
        {"Often", "Force-ppp", "ppp"},      {"Often", "Force-pp", "pp"},         {"Often", "Force-p", "p"},
        {"Often", "Force-mp", "mp"},        {"Often", "Force-mf", "mf"},         {"Often", "Force-f", "f"},
        {"Often", "Force-ff", "ff"},        {"Often", "Force-fff", "fff"},       {"Often", "Repeat-DC", "D.C."},
        {"Often", "Repeat-DS", "D.S."},     {"Often", "Repeat-Fine", "Fine"},    {"Often", "rit", "rit."},
        {"Often", "DS1", "D.S.1"},          {"Often", "DS2", "D.S.2"},           {"Often", "DS3", "D.S.3"},
        {"Often", "DS12", "D.S.1,2"},       {"Often", "DS13", "D.S.1,3"},        {"Often", "DS23", "D.S.2,3"},
        {"Extend", "{{\\xf050}}", "rall."},  {"Extend", "{{\\xf051}}", "accel."}, {"Extend", "{{\\xf052}}", "a tempo"},
        {"Extend", "{{\\xf054}}", "cresc."}, {"Extend", "{{\\xf056}}", "decresc."}, {"Extend", "{{\\xf059}}", "più"},
        {"Extend", "{{\\xf05c}}", "subito"},
    };
    // The marks and the signs put in as they are in a score each: their boxes stand at
    // different heights over the notes.
    for (const char *kind : {"Often", "Extend"}) {
        SCOPED_TRACE(kind);
        const bool often = QString::fromUtf8(kind) == QStringLiteral("Often");
        std::vector<const Case *> written;
        QString voice, attachments;
        for (const Case &c : cases) {
            if (QString::fromUtf8(c.Kind) != QString::fromUtf8(kind))
                continue;
            written.push_back(&c);
            voice += QStringLiteral("1 2 3 4 | ");
            // Well above the notes, so that no digit reaches into a sign's box.
            attachments += QStringLiteral("%1@%2,1(0.00,%3) = %4%5\r\n")
                               .arg(QString::fromUtf8(kind))
                               .arg(written.size())
                               .arg(often ? QStringLiteral("-6.00") : QStringLiteral("-8.00"))
                               .arg(QString::fromUtf8(c.Written))
                               .arg(often ? QStringLiteral(", {}, [], $FF000000, True") : QString());
        }
        QString score = DocWithVoice(voice);
        score.replace(QStringLiteral(".Attachments\r\n"), QStringLiteral(".Attachments\r\n") + attachments);
        CompileText(score);
        ASSERT_EQ(Model->Attach_GetCount(), int32_t(written.size()));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("marks.pdf"));
        plat::print::PdfPrintTarget target(file);
        ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create(0, Model->GetPagesCount()),
                                                     QStringLiteral("marks")));
        const std::vector<PdfPageText_Word> words = PdfPageText_Words(file);
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            EXPECT_EQ(PdfPageText_Over(*Model, a, words), QString::fromUtf8(written[size_t(a)]->Read))
                << written[size_t(a)]->Written;
    }
}

} // namespace
