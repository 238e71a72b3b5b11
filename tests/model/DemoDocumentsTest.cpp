// The demo documents installed with the program (resources/demo, copied beside the program
// as "demo"): every entry of the demo menu names one, and each reads without a record the
// reader drops, compiles, places every attachment and lyric on a note and draws pages with
// music on them. A demo is the first score a new user sees.
#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelInvariants.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace {

QString DemoDocs_SourceFolder() { return QStringLiteral(KV_SOURCE_DIR "/resources/demo/"); }

QStringList DemoDocs_MenuNames()
{
    QStringList names;
    for (const QString &entry : DemoDoc_List())
        if (entry != QStringLiteral("---"))
            names << entry;
    return names;
}

// The non-empty lines of one section, up to the next section line.
QStringList DemoDocs_SectionLines(const QString &AText, const QString &ASection)
{
    QStringList lines;
    bool inside = false;
    for (const QString &raw : AText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'.') && !line.startsWith(QStringLiteral(".."))) {
            inside = line == ASection;
            continue;
        }
        if (inside && !line.isEmpty() && !line.startsWith(QStringLiteral("//")))
            lines << line;
    }
    return lines;
}

// Dark pixels below the title block of a page drawn at a small resolution: the music.
int DemoDocs_DarkPixelsBelowTitle(TVyx4SimpleBuffer &AModel, int32_t APage)
{
    const float dpi = 30.0f;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    QImage image(std::max(1, int(paper.Width / 25.4f * dpi)), std::max(1, int(paper.Height / 25.4f * dpi)),
                 QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        const IGPGraphics measuring = GetDestGraphics();
        IGPGraphics g = GpGraphics::forImage(&image, dpi, dpi);
        SetDestGraphics_Setup(g);
        AModel.Draw_PageToPaper(g, APage, nullptr);
        g->detachPainter();
        SetDestGraphics(measuring);
    }
    int dark = 0;
    for (int y = image.height() / 5; y < image.height() * 9 / 10; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

class DemoDocumentsTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TEST_F(DemoDocumentsTest, EveryMenuEntryHasItsDocumentAndNoDocumentIsOutsideTheMenu)
{
    const QStringList names = DemoDocs_MenuNames();
    EXPECT_EQ(names.size(), 22);
    QStringList expected;
    for (const QString &name : names) {
        EXPECT_TRUE(QFileInfo::exists(DemoDocs_SourceFolder() + name + QStringLiteral(".vyxabc"))) << name.toStdString();
        expected << name + QStringLiteral(".vyxabc");
    }
    QStringList present = QDir(DemoDocs_SourceFolder()).entryList({QStringLiteral("*.vyxabc")}, QDir::Files);
    present.sort();
    expected.sort();
    EXPECT_EQ(present, expected);
}

TEST_F(DemoDocumentsTest, EveryDocumentReadsCleanlyCompilesAndDrawsMusic)
{
    for (const QString &name : DemoDocs_MenuNames()) {
        SCOPED_TRACE(name.toStdString());
        QString text;
        ASSERT_TRUE(KvReadTextFile(DemoDocs_SourceFolder() + name + QStringLiteral(".vyxabc"), text));
        try {
            TVyx4ABCBuffer doc(text);
            EXPECT_FALSE(doc.NoKeyWord());
            // Every voice token is read, every attachment line is an item and every verse
            // line a verse with words.
            EXPECT_TRUE(doc.Section_Voice.SkippedRanges.empty());
            EXPECT_EQ(doc.Section_Attachments.GetCount(),
                      DemoDocs_SectionLines(text, QStringLiteral(".Attachments")).size());
            const QStringList words = DemoDocs_SectionLines(text, QStringLiteral(".Words"));
            const qsizetype prefixes = std::count_if(words.begin(), words.end(), [](const QString &ALine) {
                return ALine.startsWith(u'W') && ALine.endsWith(u':');
            });
            ASSERT_EQ(qsizetype(doc.Section_Lyrics.VerseBuffer.size()), prefixes);
            size_t syllables = 0;
            for (const auto &verse : doc.Section_Lyrics.VerseBuffer) {
                EXPECT_TRUE(verse.IsValid());
                EXPECT_FALSE(verse.IsEmpty());
                syllables += verse.LyricsArray.size();
            }

            TVyx4SimpleBuffer m(&doc, nullptr, Playback_Compile);
            EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(m).isEmpty());
            // Every attachment and every word stands at a note of the score.
            size_t lyrics = 0, attachments = 0;
            for (int32_t i = 0; i < m.Attach_GetCount(); ++i) {
                EXPECT_GE(m.Attach_GetBasicIndex(i), 0) << "attach symbol " << i;
                lyrics += m.Attach_IsLyric(i) ? 1 : 0;
                attachments += m.Attach_IsAttachments(i) ? 1 : 0;
            }
            EXPECT_EQ(lyrics, syllables);
            EXPECT_EQ(attachments, size_t(doc.Section_Attachments.GetCount()));

            ASSERT_GE(m.GetPagesCount(), 1);
            for (int32_t p = 0; p < m.GetPagesCount(); ++p)
                EXPECT_GT(DemoDocs_DarkPixelsBelowTitle(m, p), 50) << "page " << p;
        } catch (const std::exception &e) {
            ADD_FAILURE() << "the document does not compile: " << e.what();
        }
    }
}

TEST_F(DemoDocumentsTest, ThePartsOfEveryBracedSystemKeepTheirBarlinesInOneColumn)
{
    // As the program's own alignment leaves them: a barline of one part stands over the
    // same barline of every other part of its system.
    for (const QString &name : DemoDocs_MenuNames()) {
        SCOPED_TRACE(name.toStdString());
        QString text;
        ASSERT_TRUE(KvReadTextFile(DemoDocs_SourceFolder() + name + QStringLiteral(".vyxabc"), text));
        TVyx4ABCBuffer doc(text);
        TVyx4SimpleBuffer m(&doc, nullptr, Playback_Compile);
        for (int32_t s = 0; s < m.GetSystemLineCount(); ++s) {
            if (!m.System_IsMultiParts(s))
                continue;
            SCOPED_TRACE(s);
            std::vector<std::vector<float>> columns;
            const TQvRange lines = m.System_GetLineIndexRange(s);
            for (int32_t l = lines.StartIndex; l <= lines.GetEndIndex(); ++l) {
                std::vector<float> xs;
                const TQvRange r = m.Line_GetBasicIndexRange(l);
                for (int32_t i = r.StartIndex; i <= r.GetEndIndex(); ++i)
                    if (m.Basic_IsBarline(i))
                        xs.push_back(m.Basic_GetSymbol(i)->Pos().X);
                columns.push_back(xs);
            }
            for (size_t part = 1; part < columns.size(); ++part) {
                ASSERT_EQ(columns[part].size(), columns[0].size()) << "part " << part;
                for (size_t b = 0; b < columns[0].size(); ++b)
                    EXPECT_NEAR(columns[part][b], columns[0][b], 0.1f) << "part " << part << ", barline " << b;
            }
        }
    }
}

TEST_F(DemoDocumentsTest, ThePianoDemosHandNamesStandLevelWithTheNotesOfTheirHands)
{
    // The left hand opens on a chord, which rises a digit above the right hand's notes.
    QString text;
    ASSERT_TRUE(KvReadTextFile(DemoDocs_SourceFolder() + QStringLiteral("Kelvora示范曲-器乐-春江花月夜(钢琴).vyxabc"), text));
    TVyx4ABCBuffer doc(text);
    TVyx4SimpleBuffer m(&doc, nullptr, Playback_Compile);
    const float digit = GetNormalDigitSize().Height;
    int names = 0;
    for (int32_t i = 0; i < m.Attach_GetCount(); ++i) {
        QString name;
        if (!m.Attach_IsAttachText_PartName(i, name))
            continue;
        SCOPED_TRACE(name.toStdString());
        ++names;
        const TGPRectF text = m.Attach_GetSymbol(i)->BoundsWithPos();
        const TGPRectF note = m.Basic_GetSymbol(m.Attach_GetBasicIndex(i))->BoundsWithPos();
        EXPECT_NEAR(text.Y + 0.5f * text.Height, note.Y + 0.5f * note.Height, 0.25f * digit);
    }
    EXPECT_EQ(names, 2);
}

} // namespace
