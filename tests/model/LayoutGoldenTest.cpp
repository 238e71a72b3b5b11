// The layout of real scores: where every basic symbol, line and page symbol of each demo
// song shipped with the program and each score fixture lands, as the model dump prints it
// (millimetres rounded to 0.001), kept as one reviewed file per document in
// tests/model/golden/layout/. A change that moves the layout shows its whole effect in the
// diff of these files: run the tests with KV_UPDATE_GOLDENS=1 to rewrite them and review
// the diff before committing it.
//
// Texts are measured in one face read from its file (Noto Sans CJK, fonts-noto-cjk), which
// every font usage names through the program folder's "defaultfont.txt", so the numbers do
// not depend on what the machine's font configuration would pick. A document that names a
// font of its own keeps it.
#include "modeldump/KvModelDump.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.Fonts.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/FontRegistry.h"
#include "platform/gp/GpFontFamily.h"
#include "platform/gp/GpGraphics.h"
#include "platform/shell/ProgramFolder.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char *const PinnedFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct LayoutDocument
{
    QString Path;     // relative to the source tree
    std::string Name; // the test's name
};

void PrintTo(const LayoutDocument &ADoc, std::ostream *AOut) { *AOut << ADoc.Path.toStdString(); }

std::string AsciiName(const QString &AText)
{
    std::string r;
    for (QChar c : AText)
        r += (c.unicode() < 128 && c.isLetterOrNumber()) ? char(c.unicode()) : '_';
    return r;
}

// The score fixtures by name, then the demo songs (numbered: their names are Chinese).
std::vector<LayoutDocument> LayoutDocuments()
{
    std::vector<LayoutDocument> docs;
    const QStringList filter{QStringLiteral("*.vyxabc")};
    for (const QString &f :
         QDir(QStringLiteral(KV_SOURCE_DIR "/tests/fixtures")).entryList(filter, QDir::Files, QDir::Name))
        docs.push_back(
            {QStringLiteral("tests/fixtures/") + f, "fixture_" + AsciiName(QFileInfo(f).completeBaseName())});
    int n = 0;
    for (const QString &f :
         QDir(QStringLiteral(KV_SOURCE_DIR "/resources/demo")).entryList(filter, QDir::Files, QDir::Name))
        docs.push_back({QStringLiteral("resources/demo/") + f, "demo_" + std::to_string(++n)});
    return docs;
}

// A value as the model dump prints it (numbers rounded there already).
QString JsonText(const QJsonValue &AValue)
{
    const QByteArray array = QJsonDocument(QJsonArray{AValue}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString JsonTexts(std::initializer_list<QJsonValue> AValues)
{
    QStringList parts;
    for (const QJsonValue &v : AValues)
        parts << JsonText(v);
    return parts.join(u' ');
}

QString RectText(const QJsonValue &ABounds)
{
    QStringList parts;
    for (const QJsonValue &v : ABounds[QStringLiteral("layout")].toArray())
        parts << JsonText(v);
    return parts.join(u' ');
}

// The positions of the dump: basic symbols, lines, page symbols; one line each.
QString LayoutText(const QString &APath, const QJsonObject &ADump)
{
    QStringList out;
    out << QStringLiteral("# ") + APath;
    out << QStringLiteral("# basic symbol: index kind line page x y aw");
    const QJsonArray basic = ADump[QStringLiteral("basicSymbols")].toArray();
    for (qsizetype i = 0; i < basic.size(); ++i) {
        const QJsonObject o = basic[i].toObject();
        out << QStringLiteral("b %1 %2 ").arg(i).arg(o[QStringLiteral("kind")].toString()) +
                   JsonTexts({o[QStringLiteral("line")], o[QStringLiteral("page")], o[QStringLiteral("x")],
                              o[QStringLiteral("y")], o[QStringLiteral("aw")]});
    }
    out << QStringLiteral("# line: index page baselineY, layout box x y w h");
    const QJsonArray lines = ADump[QStringLiteral("lines")].toArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject o = lines[i].toObject();
        out << QStringLiteral("l %1 ").arg(i) + JsonTexts({o[QStringLiteral("page")], o[QStringLiteral("baselineY")]}) +
                   QStringLiteral(", ") + RectText(o[QStringLiteral("bounds")]);
    }
    out << QStringLiteral("# page symbol: index kind page x y");
    const QJsonArray page = ADump[QStringLiteral("pageSymbols")][QStringLiteral("items")].toArray();
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QJsonObject o = page[i].toObject();
        out << QStringLiteral("p %1 %2 ").arg(i).arg(o[QStringLiteral("kind")].toString()) +
                   JsonTexts({o[QStringLiteral("page")], o[QStringLiteral("x")], o[QStringLiteral("y")]});
    }
    return out.join(u'\n') + u'\n';
}

// Equal, or the first differing lines with their numbers.
::testing::AssertionResult SameLayout(const QString &AGoldenPath, const QString &AExpected, const QString &AActual)
{
    if (AExpected == AActual)
        return ::testing::AssertionSuccess();
    const QStringList e = AExpected.split(u'\n'), a = AActual.split(u'\n');
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    r << AGoldenPath.toStdString() << " differs (KV_UPDATE_GOLDENS=1 rewrites it; review the diff):";
    int shown = 0;
    for (qsizetype i = 0; i < std::max(e.size(), a.size()) && shown < 8; ++i) {
        const QString el = i < e.size() ? e[i] : QStringLiteral("<end>");
        const QString al = i < a.size() ? a[i] : QStringLiteral("<end>");
        if (el == al)
            continue;
        r << "\n  line " << (i + 1) << ": golden \"" << el.toStdString() << "\"\n"
          << std::string(11, ' ') << "now    \"" << al.toStdString() << '"';
        ++shown;
    }
    return r;
}

QString DefaultFontFile() { return plat::shell::ProgramFolder() + QStringLiteral("defaultfont.txt"); }

QString GoldenPathOf(const LayoutDocument &ADoc)
{
    return QStringLiteral("tests/model/golden/layout/") + QFileInfo(ADoc.Path).completeBaseName() +
           QStringLiteral(".txt");
}

class LayoutGoldenTest : public kvtest::GlobalStateTest, public ::testing::WithParamInterface<LayoutDocument>
{
protected:
    static plat::gp::IGPFontFamily PinnedFamily()
    {
        static const plat::gp::IGPFontFamily family = []() -> plat::gp::IGPFontFamily {
            QFile f(QString::fromLatin1(PinnedFontFile));
            return f.open(QIODevice::ReadOnly) ? plat::gp::MemoryFontFamily::create(f.readAll()) : nullptr;
        }();
        return family;
    }

    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        ASSERT_TRUE(PinnedFamily()) << PinnedFontFile << " (fonts-noto-cjk) cannot be read";
        plat::gp::FontRegistry::instance().addPrivateFamily(PinnedFamily());
        // Line i names the font of usage i + 1; every usage but the music font's.
        QFile f(DefaultFontFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int32_t u = fuDefault; u <= fuWaterMark; ++u)
            f.write(PinnedFamily()->name().toUtf8() + '\n');
    }

    void TearDown() override
    {
        QFile::remove(DefaultFontFile());
        kvtest::GlobalStateTest::TearDown();
    }
};

TEST_P(LayoutGoldenTest, PositionsAreTheReviewedOnes)
{
    const LayoutDocument &doc = GetParam();
    QString text;
    ASSERT_TRUE(KvReadTextFile(QStringLiteral(KV_SOURCE_DIR "/") + doc.Path, text)) << doc.Path.toStdString();
    QJsonObject dump;
    {
        TVyx4ABCBuffer buffer(text);
        TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
        dump = KvModelDump(model);
    }
    const QString actual = LayoutText(doc.Path, dump);
    const QString goldenPath = GoldenPathOf(doc);
    QFile golden(QStringLiteral(KV_SOURCE_DIR "/") + goldenPath);
    if (qEnvironmentVariableIntValue("KV_UPDATE_GOLDENS") == 1) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate)) << goldenPath.toStdString();
        golden.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly))
        << "no " << goldenPath.toStdString() << " (KV_UPDATE_GOLDENS=1 writes it)";
    EXPECT_TRUE(SameLayout(goldenPath, QString::fromUtf8(golden.readAll()), actual));
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutGoldenTest, ::testing::ValuesIn(LayoutDocuments()),
                         [](const ::testing::TestParamInfo<LayoutDocument> &AInfo) { return AInfo.param.Name; });

// A reviewed file whose document is gone (renamed or removed) would never be read again.
TEST(LayoutGoldenFiles, EachBelongsToADocument)
{
    QStringList expected;
    for (const LayoutDocument &doc : LayoutDocuments())
        expected << QFileInfo(GoldenPathOf(doc)).fileName();
    expected.sort();
    const QStringList present = QDir(QStringLiteral(KV_SOURCE_DIR "/tests/model/golden/layout"))
                                    .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : present)
        EXPECT_TRUE(expected.contains(name)) << name.toStdString() << " has no document";
}

} // namespace
