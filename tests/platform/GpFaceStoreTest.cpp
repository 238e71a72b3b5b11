// The store of what installed font faces give, kept across processes: an outline or a
// plain-shaping fact read back from a store file is to the bit what the face gives afresh;
// a damaged file, a file of another face and a file of a face file that changed are taken
// as empty (the facts learned afresh, right) and written anew; the store off writes
// nothing; a program started twice on the same store draws the same bytes as with none.
#include "platform/gp/GpFaceStore.h"
#include "platform/gp/GpFastShaping.h"
#include "platform/gp/GpFontFamily.h"

#include "support/ScoreFixtures.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat::gp;

namespace {

// The font the drawing layer shapes an installed face with.
QFont FaceStoreTest_Font(const QString &AFace, bool bBold = false)
{
    QFont f;
    f.setFamilies({AFace});
    f.setPixelSize(1000);
    f.setWeight(bBold ? QFont::Bold : QFont::Normal);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

struct FaceStoreTest_Face
{
    const char *Name;
    bool bBold;
};

// The installed faces the font usages name.
const std::vector<FaceStoreTest_Face> &FaceStoreTest_Faces()
{
    static const std::vector<FaceStoreTest_Face> faces = {{"Liberation Sans", false},   {"Liberation Sans", true},
                                                          {"Liberation Serif", false},  {"Noto Sans CJK SC", false},
                                                          {"Noto Serif CJK SC", false}, {"DejaVu Sans", false}};
    return faces;
}

// The glyphs of the characters a score's texts are written in: ASCII, CJK punctuation,
// kana, fullwidth forms and ideographs (every AIdeographStep-th of the block), with the
// face's missing glyph and its blank.
std::vector<quint32> FaceStoreTest_Glyphs(const QRawFont &ARaw, int AIdeographStep)
{
    QString text = QStringLiteral(" ");
    const auto add = [&](char16_t AFrom, char16_t ATo, int AStep) {
        for (int c = AFrom; c <= ATo; c += AStep)
            text += QChar(char16_t(c));
    };
    add(0x21, 0x7E, 1);
    add(0x3001, 0x303F, 1);
    add(0x3041, 0x30FF, 1);
    add(0xFF01, 0xFF5E, 1);
    add(0x4E00, 0x9FFF, AIdeographStep);
    std::vector<quint32> glyphs = {0};
    for (const quint32 g : ARaw.glyphIndexesForString(text))
        glyphs.push_back(g);
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    return glyphs;
}

bool FaceStoreTest_SameBits(double A, double B)
{
    return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}

// The first difference between two outlines, empty when every element and the fill rule
// are the same to the bit.
std::string FaceStoreTest_Difference(const QPainterPath &A, const QPainterPath &B)
{
    if (A.elementCount() != B.elementCount())
        return "element count " + std::to_string(A.elementCount()) + " against " + std::to_string(B.elementCount());
    if (A.fillRule() != B.fillRule())
        return "fill rule";
    for (int i = 0; i < A.elementCount(); ++i) {
        const QPainterPath::Element a = A.elementAt(i);
        const QPainterPath::Element b = B.elementAt(i);
        if (a.type != b.type || !FaceStoreTest_SameBits(a.x, b.x) || !FaceStoreTest_SameBits(a.y, b.y))
            return "element " + std::to_string(i);
    }
    return {};
}

QByteArray FaceStoreTest_Read(const QString &APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool FaceStoreTest_Write(const QString &APath, const QByteArray &ABytes)
{
    QFile f(APath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ABytes) == ABytes.size();
}

struct FaceStoreTest_Plain
{
    bool bShaped = false;
    bool bPlain = false;
    std::vector<std::pair<quint32, quint32>> Touched;
    bool operator==(const FaceStoreTest_Plain &) const = default;
};

const std::vector<QChar::Script> &FaceStoreTest_Scripts()
{
    static const std::vector<QChar::Script> scripts = {QChar::Script_Common, QChar::Script_Latin, QChar::Script_Han,
                                                       QChar::Script_Hiragana, QChar::Script_Katakana};
    return scripts;
}

FaceStoreTest_Plain FaceStoreTest_PlainOf(const QFont &AFont, QChar::Script AScript)
{
    FaceStoreTest_Plain p;
    p.bShaped = GpFastShaping_PlainFacts(AFont, AScript, p.bPlain, p.Touched);
    return p;
}

// A store folder of the test's own; the store is off again after the test.
class GpFaceStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FFolder.isValid());
        UseFolder(FFolder.path());
    }
    void TearDown() override
    {
        qputenv("KELVORA_FACE_STORE", "");
        NewProcess();
    }

    static void UseFolder(const QString &AFolder)
    {
        qputenv("KELVORA_FACE_STORE", AFolder.toUtf8());
        GpFaceStore_Forget();
    }
    // As a new process finds things: nothing kept in the process, the store files read again.
    static void NewProcess()
    {
        GpFaceStore_Forget();
        GpFontFamily_ClearCaches();
        GpFastShaping_Clear();
    }
    // As the application goes: what was learned is written.
    static void ApplicationGoes()
    {
        GpFaceStore_Flush();
        NewProcess();
    }

    QTemporaryDir FFolder;
};

TEST_F(GpFaceStoreTest, OutlinesReadBackAreTheFacesOwnToTheBit)
{
    // What the face gives afresh, and what the first process learns through the drawing
    // layer's outline cache.
    struct Face
    {
        QRawFont Raw;
        std::vector<quint32> Glyphs;
        std::vector<QPainterPath> Fresh;
    };
    std::vector<Face> faces;
    for (const FaceStoreTest_Face &f : FaceStoreTest_Faces()) {
        Face face;
        face.Raw = QRawFont::fromFont(FaceStoreTest_Font(QString::fromLatin1(f.Name), f.bBold));
        ASSERT_TRUE(face.Raw.isValid()) << f.Name;
        ASSERT_FALSE(GpFaceStore_FileOf(face.Raw).isEmpty()) << f.Name << ": an installed face is kept";
        face.Glyphs = FaceStoreTest_Glyphs(face.Raw, 9);
        for (const quint32 g : face.Glyphs)
            face.Fresh.push_back(face.Raw.pathForGlyph(g));
        faces.push_back(std::move(face));
    }
    NewProcess();
    for (const Face &face : faces)
        for (size_t i = 0; i < face.Glyphs.size(); ++i)
            ASSERT_EQ(FaceStoreTest_Difference(GpGlyphOutline_Kept(face.Raw, face.Glyphs[i]), face.Fresh[i]), "")
                << face.Raw.familyName().toStdString() << " glyph " << face.Glyphs[i];
    const GpFaceStoreCounts written = GpFaceStore_Counts();
    ApplicationGoes();
    EXPECT_EQ(size_t(GpFaceStore_Counts().FilesWritten - written.FilesWritten), faces.size())
        << "one file per face and style";

    // The next process takes every outline from the store.
    const GpFaceStoreCounts before = GpFaceStore_Counts();
    size_t glyphs = 0;
    for (const Face &face : faces) {
        glyphs += face.Glyphs.size();
        for (size_t i = 0; i < face.Glyphs.size(); ++i)
            ASSERT_EQ(FaceStoreTest_Difference(GpGlyphOutline_Kept(face.Raw, face.Glyphs[i]), face.Fresh[i]), "")
                << face.Raw.familyName().toStdString() << " glyph " << face.Glyphs[i] << " read back";
    }
    const GpFaceStoreCounts after = GpFaceStore_Counts();
    EXPECT_EQ(size_t(after.OutlinesRead - before.OutlinesRead), glyphs);
    EXPECT_EQ(after.FilesRejected, before.FilesRejected);
    // Nothing new learned: nothing written again.
    ApplicationGoes();
    EXPECT_EQ(GpFaceStore_Counts().FilesWritten, after.FilesWritten);
    for (const QFileInfo &file : QDir(FFolder.path()).entryInfoList(QDir::Files))
        EXPECT_GE(GpFaceStore_CheckFile(FaceStoreTest_Read(file.filePath())), 1) << file.fileName().toStdString();
}

TEST_F(GpFaceStoreTest, PlainFactsReadBackAreTheRoadsOwn)
{
    std::map<std::pair<int, int>, FaceStoreTest_Plain> fresh;
    NewProcess();
    int shaped = 0;
    for (size_t f = 0; f < FaceStoreTest_Faces().size(); ++f)
        for (const QChar::Script script : FaceStoreTest_Scripts()) {
            const FaceStoreTest_Face &face = FaceStoreTest_Faces()[f];
            const FaceStoreTest_Plain p =
                FaceStoreTest_PlainOf(FaceStoreTest_Font(QString::fromLatin1(face.Name), face.bBold), script);
            shaped += p.bShaped ? 1 : 0;
            fresh[std::make_pair(int(f), int(script))] = p;
        }
    ASSERT_GT(shaped, 10);
    ApplicationGoes();

    const GpFaceStoreCounts before = GpFaceStore_Counts();
    for (size_t f = 0; f < FaceStoreTest_Faces().size(); ++f)
        for (const QChar::Script script : FaceStoreTest_Scripts()) {
            const FaceStoreTest_Face &face = FaceStoreTest_Faces()[f];
            const FaceStoreTest_Plain p =
                FaceStoreTest_PlainOf(FaceStoreTest_Font(QString::fromLatin1(face.Name), face.bBold), script);
            EXPECT_TRUE(p == fresh[std::make_pair(int(f), int(script))]) << face.Name << " script " << int(script);
        }
    // One fact a face and harfbuzz script (Common and Latin texts have harfbuzz scripts of
    // their own).
    EXPECT_EQ(GpFaceStore_Counts().FactsRead - before.FactsRead, shaped);
}

// A face's file damaged in every way a disk, a crash or a careless hand damages it.
TEST_F(GpFaceStoreTest, DamagedFilesAreTakenAsEmptyAndWrittenAnew)
{
    const QFont font = FaceStoreTest_Font(QStringLiteral("Noto Sans CJK SC"));
    const QRawFont raw = QRawFont::fromFont(font);
    std::vector<quint32> glyphs = {0};
    for (const quint32 g :
         raw.glyphIndexesForString(QStringLiteral(" Aa1!~，。「」あゔアヺ！～一丁七万丈三上下不与丐丑专且丕世")))
        glyphs.push_back(g);
    std::vector<QPainterPath> fresh;
    for (const quint32 g : glyphs)
        fresh.push_back(raw.pathForGlyph(g));
    std::vector<FaceStoreTest_Plain> freshPlain;
    for (const QChar::Script script : FaceStoreTest_Scripts())
        freshPlain.push_back(FaceStoreTest_PlainOf(font, script));
    const auto learnAll = [&](const std::string &ACase) {
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (const std::string d = FaceStoreTest_Difference(GpGlyphOutline_Kept(raw, glyphs[i]), fresh[i]);
                !d.empty())
                return ACase + ": glyph " + std::to_string(glyphs[i]) + ": " + d;
        for (size_t s = 0; s < FaceStoreTest_Scripts().size(); ++s)
            if (!(FaceStoreTest_PlainOf(font, FaceStoreTest_Scripts()[s]) == freshPlain[s]))
                return ACase + ": plain facts of script " + std::to_string(int(FaceStoreTest_Scripts()[s]));
        return std::string();
    };

    NewProcess();
    const QString file = GpFaceStore_FileOf(raw);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_EQ(learnAll("first"), "");
    // Another face's file, for renaming.
    const QRawFont other = QRawFont::fromFont(FaceStoreTest_Font(QStringLiteral("Liberation Sans")));
    const QString otherFile = GpFaceStore_FileOf(other);
    GpGlyphOutline_Kept(other, 36);
    ApplicationGoes();
    const QByteArray good = FaceStoreTest_Read(file);
    ASSERT_GT(GpFaceStore_CheckFile(good), int(glyphs.size()));
    const QByteArray otherBytes = FaceStoreTest_Read(otherFile);
    ASSERT_GT(GpFaceStore_CheckFile(otherBytes), 0);

    // Where the fields of the header and the first records are (the layout the store writes).
    const qsizetype identityLength = qFromLittleEndian<quint32>(good.constData() + 12);
    const qsizetype identityAt = 16;
    const qsizetype countAt = identityAt + identityLength;
    const qsizetype firstEntryAt = countAt + 8;
    const qsizetype firstRecordAt = qFromLittleEndian<quint32>(good.constData() + firstEntryAt + 4);
    const qsizetype pathLength = qFromLittleEndian<quint32>(good.constData() + identityAt);
    const qsizetype fileSizeAt = identityAt + 4 + pathLength + 36;
    const qsizetype lastFactEntry = firstRecordAt - 8 - 16; // offset, length, checksum of the last fact
    const qsizetype lastFactAt = qFromLittleEndian<quint32>(good.constData() + lastFactEntry);
    // The first glyph record of a few elements, and the first one that has curves.
    qsizetype recordAt = -1;
    qsizetype curveAt = -1;
    for (quint32 i = 0; i < quint32(glyphs.size()) && curveAt < 0; ++i) {
        const qsizetype at = qFromLittleEndian<quint32>(good.constData() + firstEntryAt + i * 20 + 4);
        const quint32 n = qFromLittleEndian<quint32>(good.constData() + at);
        if (recordAt < 0 && n >= 4)
            recordAt = at;
        for (quint32 e = 0; e < n && curveAt < 0; ++e)
            if (good[at + 5 + e] == char(QPainterPath::CurveToElement))
                curveAt = at + 5 + e;
    }
    ASSERT_GT(recordAt, 0);
    ASSERT_GT(curveAt, 0);

    struct Damage
    {
        std::string Name;
        QByteArray Bytes;
    };
    std::vector<Damage> damages;
    // Damaged past what the checksums notice: the reader finds the file off by itself
    // (bSound: the file is sound, but of another face file).
    const auto forged = [&](const std::string &AName, const std::function<void(QByteArray &)> &AChange,
                            bool bSound = false) {
        QByteArray b = good;
        AChange(b);
        EXPECT_TRUE(GpFaceStore_Reseal(b)) << AName;
        EXPECT_EQ(GpFaceStore_CheckFile(b) >= 0, bSound) << AName;
        damages.push_back({AName + " (checksums fit)", b});
    };
    const auto put32 = [](QByteArray &AB, qsizetype AAt, quint32 AValue) { qToLittleEndian(AValue, AB.data() + AAt); };
    damages.push_back({"empty", QByteArray()});
    // Cut in the header, in its index and across the records.
    const qsizetype step = std::max<qsizetype>(1, good.size() / 80);
    for (qsizetype n = 1; n < good.size(); n += (n < firstRecordAt ? 5 : step))
        damages.push_back({"cut at " + std::to_string(n), good.left(n)});
    damages.push_back({"cut at the last byte", good.left(good.size() - 1)});
    damages.push_back({"a byte more", good + '\0'});
    for (qsizetype at = 0; at < good.size(); at += (at < 80 ? 1 : at < firstRecordAt ? 3 : step)) {
        QByteArray b = good;
        b[at] = char(b[at] ^ 0x10);
        damages.push_back({"byte flipped at " + std::to_string(at), b});
    }
    {
        QByteArray b = good;
        put32(b, countAt, 0xFFFFFFF0u);
        damages.push_back({"huge outline count", b});
        b = good;
        put32(b, countAt + 4, 0x7FFFFFFFu);
        damages.push_back({"huge fact count", b});
        b = good;
        put32(b, 12, 0xFFFFFFFFu);
        damages.push_back({"huge identity length", b});
    }
    forged("huge element count", [&](QByteArray &b) { put32(b, recordAt, 0xFFFFFFFFu); });
    forged("one element more than the record holds",
           [&](QByteArray &b) { put32(b, recordAt, qFromLittleEndian<quint32>(good.constData() + recordAt) + 1); });
    forged("a record one byte longer", [&](QByteArray &b) {
        put32(b, firstEntryAt + 8, qFromLittleEndian<quint32>(good.constData() + firstEntryAt + 8) + 1);
    });
    forged("a record past the end", [&](QByteArray &b) { put32(b, firstEntryAt + 4, quint32(good.size() - 4)); });
    forged("a record within the header", [&](QByteArray &b) { put32(b, firstEntryAt + 4, 8); });
    forged("an unknown element type", [&](QByteArray &b) { b[recordAt + 6] = char(7); });
    forged("a line where the first move is",
           [&](QByteArray &b) { b[recordAt + 5] = char(QPainterPath::LineToElement); });
    forged("a curve without its data", [&](QByteArray &b) { b[curveAt + 1] = char(QPainterPath::LineToElement); });
    forged("curve data without its curve", [&](QByteArray &b) { b[curveAt] = char(QPainterPath::LineToElement); });
    forged("an unknown fill rule", [&](QByteArray &b) { b[recordAt + 4] = char(7); });
    forged("a coordinate not a number", [&](QByteArray &b) {
        const quint32 n = qFromLittleEndian<quint32>(good.constData() + recordAt);
        qToLittleEndian(std::bit_cast<quint64>(std::numeric_limits<double>::quiet_NaN()),
                        b.data() + recordAt + 5 + n + 8);
    });
    forged("an infinite coordinate", [&](QByteArray &b) {
        const quint32 n = qFromLittleEndian<quint32>(good.constData() + recordAt);
        qToLittleEndian(std::bit_cast<quint64>(std::numeric_limits<double>::infinity()), b.data() + recordAt + 5 + n);
    });
    forged("a point the calls would not keep", [&](QByteArray &b) {
        // The second element a line to where the first move is: Qt's lineTo drops it.
        const quint32 n = qFromLittleEndian<quint32>(good.constData() + recordAt);
        b[recordAt + 6] = char(QPainterPath::LineToElement);
        b[recordAt + 7] = char(QPainterPath::LineToElement);
        std::memcpy(b.data() + recordAt + 5 + n + 16, good.constData() + recordAt + 5 + n, 16);
    });
    forged("a plain fact of an unknown flag", [&](QByteArray &b) { b[lastFactAt] = char(2); });
    forged("a plain fact of a huge range count", [&](QByteArray &b) { put32(b, lastFactAt + 2, 0x20000000u); });
    forged("outlines out of order", [&](QByteArray &b) {
        put32(b, firstEntryAt, qFromLittleEndian<quint32>(good.constData() + firstEntryAt + 20) + 1);
    });
    forged("another format", [&](QByteArray &b) { put32(b, 8, 99); });
    forged("another magic", [&](QByteArray &b) { b[0] = 'k'; });
    forged(
        "a face file of another modification time",
        [&](QByteArray &b) {
            put32(b, fileSizeAt + 8, qFromLittleEndian<quint32>(good.constData() + fileSizeAt + 8) + 1);
        },
        true);
    forged(
        "a face file of another size",
        [&](QByteArray &b) { put32(b, fileSizeAt, qFromLittleEndian<quint32>(good.constData() + fileSizeAt) + 4); },
        true);
    damages.push_back({"another face's file renamed", otherBytes});

    for (const Damage &d : damages) {
        ASSERT_TRUE(FaceStoreTest_Write(file, d.Bytes)) << d.Name;
        NewProcess();
        const GpFaceStoreCounts before = GpFaceStore_Counts();
        ASSERT_EQ(learnAll(d.Name), "");
        EXPECT_EQ(GpFaceStore_Counts().FilesRejected - before.FilesRejected, 1) << d.Name << ": noticed";
        ApplicationGoes();
        // Written anew: every outline and fact again, as a sound file of the face has them.
        EXPECT_TRUE(FaceStoreTest_Read(file) == good) << d.Name << ": written anew";
    }
    // And read as such.
    NewProcess();
    const GpFaceStoreCounts before = GpFaceStore_Counts();
    ASSERT_EQ(learnAll("after"), "");
    EXPECT_EQ(size_t(GpFaceStore_Counts().OutlinesRead - before.OutlinesRead), glyphs.size());
    EXPECT_EQ(GpFaceStore_Counts().FilesRejected, before.FilesRejected);
}

// A face file that changes (a font updated in place) makes the face's store file of no
// use: it is taken as empty and written anew for the face file as it is now.
TEST_F(GpFaceStoreTest, AFaceFileThatChangedIsLearnedAfresh)
{
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    const QString fontFile = fonts.filePath(QStringLiteral("FaceStoreTest.ttf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/resources/font/Vyx4Core.ttf"), fontFile));
    QFile(fontFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const int id = QFontDatabase::addApplicationFont(fontFile);
    ASSERT_GE(id, 0);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    ASSERT_FALSE(families.isEmpty());
    const QRawFont raw = QRawFont::fromFont(FaceStoreTest_Font(families.front()));
    NewProcess();
    ASSERT_FALSE(GpFaceStore_FileOf(raw).isEmpty()) << "a face of a file is kept";

    std::vector<quint32> glyphs;
    std::vector<QPainterPath> fresh;
    for (quint32 g = 1; g < 60; ++g) {
        glyphs.push_back(g);
        fresh.push_back(raw.pathForGlyph(g));
    }
    const auto outlinesRight = [&] {
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (!FaceStoreTest_Difference(GpGlyphOutline_Kept(raw, glyphs[i]), fresh[i]).empty())
                return false;
        return true;
    };
    ASSERT_TRUE(outlinesRight());
    ApplicationGoes();

    struct Change
    {
        const char *Name;
        std::function<bool()> Make;
        bool bFileOfUse;
    };
    const std::vector<Change> changes = {
        {"as it was", [] { return true; }, true},
        {"modified an hour later",
         [&] {
             QFile f(fontFile);
             return f.open(QIODevice::ReadWrite) &&
                    f.setFileTime(QFileInfo(fontFile).lastModified().addSecs(3600), QFileDevice::FileModificationTime);
         },
         false},
        {"modified a millisecond later",
         [&] {
             // The store tells modification times apart finer than a second.
             QFile f(fontFile);
             return f.open(QIODevice::ReadWrite) &&
                    f.setFileTime(QFileInfo(fontFile).lastModified().addMSecs(1), QFileDevice::FileModificationTime);
         },
         false},
        {"grown",
         [&] {
             QFile f(fontFile);
             return f.open(QIODevice::Append) && f.write(QByteArray(4, '\0')) == 4;
         },
         false},
    };
    for (const Change &c : changes) {
        ASSERT_TRUE(c.Make()) << c.Name;
        NewProcess();
        const GpFaceStoreCounts before = GpFaceStore_Counts();
        EXPECT_TRUE(outlinesRight()) << c.Name;
        const GpFaceStoreCounts after = GpFaceStore_Counts();
        EXPECT_EQ(after.OutlinesRead - before.OutlinesRead, c.bFileOfUse ? int(glyphs.size()) : 0) << c.Name;
        EXPECT_EQ(after.FilesRejected - before.FilesRejected, c.bFileOfUse ? 0 : 1) << c.Name;
        ApplicationGoes();
        // Written anew for the face file as it is now: the next process takes it.
        const GpFaceStoreCounts again = GpFaceStore_Counts();
        EXPECT_TRUE(outlinesRight()) << c.Name;
        EXPECT_EQ(GpFaceStore_Counts().OutlinesRead - again.OutlinesRead, int(glyphs.size())) << c.Name;
        NewProcess();
    }
    QFontDatabase::removeApplicationFont(id);
}

TEST_F(GpFaceStoreTest, TheFolderFollowsTheSettingAndOffWritesNothing)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    const bool bOldCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    struct Setting
    {
        const char *Name;
        bool bSet;
        QString Value;
        QString Folder;
    };
    const std::vector<Setting> settings = {
        {"unset: the user's cache folder", false, {}, cache.path() + QStringLiteral("/Kelvora/faces")},
        {"a folder", true, FFolder.filePath(QStringLiteral("elsewhere")),
         FFolder.filePath(QStringLiteral("elsewhere"))},
        {"set but empty: off", true, QString(), QString()},
    };
    const QRawFont raw = QRawFont::fromFont(FaceStoreTest_Font(QStringLiteral("Noto Sans CJK SC")));
    for (const Setting &s : settings) {
        if (s.bSet)
            qputenv("KELVORA_FACE_STORE", s.Value.toUtf8());
        else
            qunsetenv("KELVORA_FACE_STORE");
        NewProcess();
        EXPECT_EQ(GpFaceStore_Folder(), s.Folder) << s.Name;
        EXPECT_EQ(GpFaceStore_FileOf(raw).isEmpty(), s.Folder.isEmpty()) << s.Name;
        if (!s.Folder.isEmpty()) {
            EXPECT_TRUE(GpFaceStore_FileOf(raw).startsWith(s.Folder + u'/')) << s.Name;
        }
        // Off: nothing is kept, found or written.
        if (s.Folder.isEmpty()) {
            const GpFaceStoreCounts before = GpFaceStore_Counts();
            for (const quint32 g : FaceStoreTest_Glyphs(raw, 2000))
                EXPECT_EQ(FaceStoreTest_Difference(GpGlyphOutline_Kept(raw, g), raw.pathForGlyph(g)), "") << g;
            FaceStoreTest_PlainOf(FaceStoreTest_Font(QStringLiteral("Noto Sans CJK SC")), QChar::Script_Han);
            ApplicationGoes();
            const GpFaceStoreCounts after = GpFaceStore_Counts();
            EXPECT_EQ(after.FilesWritten, before.FilesWritten) << s.Name;
            EXPECT_EQ(after.FilesRead + after.FilesRejected, before.FilesRead + before.FilesRejected) << s.Name;
            EXPECT_TRUE(QDir(cache.path()).isEmpty()) << s.Name;
            EXPECT_TRUE(QDir(FFolder.path()).isEmpty()) << s.Name;
        }
        GpFaceStore_Forget();
    }
    if (bOldCache)
        qputenv("XDG_CACHE_HOME", oldCache);
    else
        qunsetenv("XDG_CACHE_HOME");
}

// Every file under a folder, by its path relative to the folder.
std::map<QString, QByteArray> FaceStoreTest_Files(const QString &AFolder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(AFolder).relativeFilePath(path)] = FaceStoreTest_Read(path);
    }
    return files;
}

// A developer tool run with the store in AStore (empty: off): its output and exit code.
QByteArray FaceStoreTest_RunTool(const QString &ATool, const QStringList &AArgs, const QString &AStore, int &AExit)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVORA_FACE_STORE"), AStore);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(kvtest::ToolPath(ATool), AArgs);
    AExit = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// The program started twice on one store (the first start writes it, the second reads
// it) gives the bytes it gives without a store: the pages of scores with lyrics of
// ideographs and kana and the model.
TEST_F(GpFaceStoreTest, AProgramStartedTwiceOnTheStoreGivesTheSameBytes)
{
    const QStringList scores = {
        QStringLiteral(KV_SOURCE_DIR "/resources/demo/Kelvora示范曲-合唱-茉莉花.vyxabc"),
        kvtest::FixturePath(QStringLiteral("words-verses.vyxabc")),
    };
    for (const QString &score : scores) {
        ASSERT_TRUE(QFileInfo::exists(score)) << score.toStdString();
        QTemporaryDir out;
        QTemporaryDir store;
        ASSERT_TRUE(out.isValid() && store.isValid());
        // Off, first start, second start.
        const std::vector<QString> runs = {QString(), store.path(), store.path()};
        std::vector<std::map<QString, QByteArray>> pages;
        std::vector<QByteArray> models;
        std::map<QString, QByteArray> storeAfterFirst;
        for (size_t r = 0; r < runs.size(); ++r) {
            const QString pagesDir = out.filePath(QString::number(r));
            ASSERT_TRUE(QDir().mkpath(pagesDir));
            int exit = -1;
            FaceStoreTest_RunTool(QStringLiteral("kv-render"), {score, pagesDir}, runs[r], exit);
            ASSERT_EQ(exit, 0) << score.toStdString() << " run " << r;
            pages.push_back(FaceStoreTest_Files(pagesDir));
            models.push_back(FaceStoreTest_RunTool(QStringLiteral("kv-model-dump"), {score}, runs[r], exit));
            ASSERT_EQ(exit, 0) << score.toStdString() << " run " << r;
            if (r == 1) {
                storeAfterFirst = FaceStoreTest_Files(store.path());
                ASSERT_FALSE(storeAfterFirst.empty()) << "the first start writes the store";
                for (const auto &[name, bytes] : storeAfterFirst)
                    EXPECT_GE(GpFaceStore_CheckFile(bytes), 1) << name.toStdString();
            }
        }
        ASSERT_FALSE(pages[0].empty());
        for (size_t r = 1; r < runs.size(); ++r) {
            EXPECT_TRUE(pages[r] == pages[0]) << score.toStdString() << ": pages of run " << r;
            EXPECT_TRUE(models[r] == models[0]) << score.toStdString() << ": model of run " << r;
        }
        // The second start learned nothing: it took everything from the store.
        EXPECT_TRUE(FaceStoreTest_Files(store.path()) == storeAfterFirst) << score.toStdString();
    }
}

// What stands in place of a store file in the cases below.
enum class FaceStoreTest_Odd : uint8_t { LinkToZero, Fifo, Directory, Sparse2G };

const char *FaceStoreTest_OddName(FaceStoreTest_Odd AKind)
{
    switch (AKind) {
    case FaceStoreTest_Odd::LinkToZero: return "a link to /dev/zero";
    case FaceStoreTest_Odd::Fifo: return "a FIFO";
    case FaceStoreTest_Odd::Directory: return "a directory";
    case FaceStoreTest_Odd::Sparse2G: return "a sparse file of 2 GB";
    }
    return "";
}

bool FaceStoreTest_MakeOdd(const QString &APath, FaceStoreTest_Odd AKind)
{
    const QByteArray path = QFile::encodeName(APath);
    // Whatever an earlier case left there goes (a link itself, never what it points to).
    if (::unlink(path.constData()) != 0 && errno != ENOENT && ::rmdir(path.constData()) != 0)
        return false;
    switch (AKind) {
    case FaceStoreTest_Odd::LinkToZero: return ::symlink("/dev/zero", path.constData()) == 0;
    case FaceStoreTest_Odd::Fifo: return ::mkfifo(path.constData(), 0600) == 0;
    case FaceStoreTest_Odd::Directory: return QDir().mkdir(APath);
    case FaceStoreTest_Odd::Sparse2G: {
        QFile f(APath);
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30);
    }
    }
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
#define FACESTORETEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FACESTORETEST_ASAN 1
#endif
#endif
#ifndef FACESTORETEST_ASAN
#define FACESTORETEST_ASAN 0
#endif

// The tool run as above, but given at most 60 s and (outside the address sanitizer, whose
// shadow memory is beyond any such limit) 1 GB of data: a start that reads without end or
// blocks fails here instead of hanging the test.
QByteArray FaceStoreTest_RunToolBounded(const QString &ATool, const QStringList &AArgs, const QString &AStore,
                                        int &AExit)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVORA_FACE_STORE"), AStore);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
#if !FACESTORETEST_ASAN
    p.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_DATA, &limit);
    });
#endif
    p.start(kvtest::ToolPath(ATool), AArgs);
    const bool bDone = p.waitForFinished(60000);
    if (!bDone) {
        p.kill();
        p.waitForFinished(5000);
    }
    AExit = bDone && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

// A store file replaced by something that is no regular file, or by a file larger than
// any the store writes, is not read: the start draws the pages and builds the model it
// does with the store off, in bounded time and memory, and the store writes a sound file
// in its place (never touching what a link pointed to).
TEST_F(GpFaceStoreTest, AStoreFileThatIsNoRegularFileIsIgnoredAndWrittenAnew)
{
    const QString score = kvtest::FixturePath(QStringLiteral("words-verses.vyxabc"));
    QTemporaryDir out;
    QTemporaryDir store;
    ASSERT_TRUE(out.isValid() && store.isValid());
    int exit = -1;
    const QString offDir = out.filePath(QStringLiteral("off"));
    ASSERT_TRUE(QDir().mkpath(offDir));
    FaceStoreTest_RunToolBounded(QStringLiteral("kv-render"), {score, offDir}, QString(), exit);
    ASSERT_EQ(exit, 0);
    const std::map<QString, QByteArray> offPages = FaceStoreTest_Files(offDir);
    ASSERT_FALSE(offPages.empty());
    const QByteArray offModel = FaceStoreTest_RunToolBounded(QStringLiteral("kv-model-dump"), {score}, QString(), exit);
    ASSERT_EQ(exit, 0);
    // The files a start writes: their places are the ones the cases take over.
    const QString fillDir = out.filePath(QStringLiteral("fill"));
    ASSERT_TRUE(QDir().mkpath(fillDir));
    FaceStoreTest_RunToolBounded(QStringLiteral("kv-render"), {score, fillDir}, store.path(), exit);
    ASSERT_EQ(exit, 0);
    const std::map<QString, QByteArray> filled = FaceStoreTest_Files(store.path());
    ASSERT_FALSE(filled.empty());

    for (const FaceStoreTest_Odd kind : {FaceStoreTest_Odd::LinkToZero, FaceStoreTest_Odd::Fifo,
                                         FaceStoreTest_Odd::Directory, FaceStoreTest_Odd::Sparse2G}) {
        for (const QString &tool : {QStringLiteral("kv-render"), QStringLiteral("kv-model-dump")}) {
            SCOPED_TRACE(std::string(FaceStoreTest_OddName(kind)) + ", " + tool.toStdString());
            for (const auto &[name, bytes] : filled)
                ASSERT_TRUE(FaceStoreTest_MakeOdd(store.filePath(name), kind)) << name.toStdString();
            const QString pagesDir = out.filePath(QStringLiteral("%1-%2").arg(int(kind)).arg(tool));
            ASSERT_TRUE(QDir().mkpath(pagesDir));
            if (tool == QStringLiteral("kv-render")) {
                FaceStoreTest_RunToolBounded(tool, {score, pagesDir}, store.path(), exit);
                ASSERT_EQ(exit, 0);
                EXPECT_TRUE(FaceStoreTest_Files(pagesDir) == offPages);
                // Every place holds a sound store file again.
                for (const auto &[name, bytes] : filled) {
                    const QFileInfo info(store.filePath(name));
                    EXPECT_TRUE(info.isFile() && !info.isSymLink()) << name.toStdString();
                    EXPECT_GE(GpFaceStore_CheckFile(FaceStoreTest_Read(info.filePath())), 1) << name.toStdString();
                }
            } else {
                EXPECT_EQ(FaceStoreTest_RunToolBounded(tool, {score}, store.path(), exit), offModel);
                EXPECT_EQ(exit, 0);
            }
        }
    }
    struct stat zero
    {};
    ASSERT_EQ(::stat("/dev/zero", &zero), 0);
    EXPECT_TRUE(S_ISCHR(zero.st_mode)) << "the store wrote through a link";
}

// A directory with entries in a store file's place cannot be replaced: the face is simply
// not kept, and the start is what it is without the store.
TEST_F(GpFaceStoreTest, ADirectoryWithEntriesInAStoreFilesPlaceLeavesTheFaceUnkept)
{
    const QRawFont raw = QRawFont::fromFont(FaceStoreTest_Font(QStringLiteral("Liberation Sans")));
    NewProcess();
    const QString file = GpFaceStore_FileOf(raw);
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QDir().mkpath(file));
    ASSERT_TRUE(FaceStoreTest_Write(file + QStringLiteral("/kept"), "x"));
    const QPainterPath fresh = raw.pathForGlyph(36);
    EXPECT_EQ(FaceStoreTest_Difference(GpGlyphOutline_Kept(raw, 36), fresh), "");
    ApplicationGoes();
    EXPECT_TRUE(QFileInfo(file).isDir());
    EXPECT_EQ(FaceStoreTest_Read(file + QStringLiteral("/kept")), QByteArray("x"));
    EXPECT_EQ(FaceStoreTest_Difference(GpGlyphOutline_Kept(raw, 36), fresh), "");
}

} // namespace
