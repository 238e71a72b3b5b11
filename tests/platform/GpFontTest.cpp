/*
 * Checks how font metrics are derived from raw font tables, how families and fonts are created
 * from them, and how the registry finds families by name. Small helpers build big-endian tables
 * and whole font files in memory, so each expected number can be worked out by hand; the bytes of
 * DejaVu Sans then repeat some checks on a real face. The registry tests work on one shared
 * instance and depend on which fonts the machine has installed, so several of their checks run
 * only when a suitable family is present.
 */
#include "platform/gp/FontRegistry.h"
#include "platform/gp/GpFont.h"
#include "platform/gp/GpFontTables.h"
#include "platform/gp/GpPrivateFontCollection.h"

#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <QFontDatabase>
#include <QList>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat::gp;

namespace {

// Builds a zero-filled table of Size bytes and writes each value at its offset, high byte first:
// 2048 at offset 18 becomes 08 00 in bytes 18 and 19. Offsets are not checked, so offset + 1 must
// lie below Size.
QByteArray BE16(std::initializer_list<std::pair<int, int>> Fields, int Size)
{
    QByteArray t(Size, '\0');
    for (auto [offset, value] : Fields) {
        t[offset] = char((value >> 8) & 0xFF);
        t[offset + 1] = char(value & 0xFF);
    }
    return t;
}

QByteArray Head(int Upm) { return BE16({{18, Upm}}, 54); }
QByteArray Os2(int WinAscent, int WinDescent) { return BE16({{74, WinAscent}, {76, WinDescent}}, 96); }
// The descender is signed and points down, so it is passed negative, unlike the Windows descent in
// Os2. Masking gives its two's-complement form: -434 is stored as 0xFE4E.
QByteArray Hhea(int Ascender, int Descender, int LineGap)
{
    return BE16({{4, Ascender & 0xFFFF}, {6, Descender & 0xFFFF}, {8, LineGap & 0xFFFF}}, 36);
}

bool Installed(const QString &Family)
{
    return QFontDatabase::families().contains(Family, Qt::CaseInsensitive);
}

} // namespace

TEST(GpFontTables, LineSpacingFollowsWindowsCellAndHheaGap)
{
    struct Case
    {
        const char *what;
        QByteArray os2, hhea;
        // In order: units per em, ascent, descent, line spacing.
        GpDesignMetrics expected;
    } cases[] = {
        // The hhea line equals the Windows cell: its whole gap is added.
        {"gap added", Os2(1854, 434), Hhea(1854, -434, 67), {2048, 1854, 434, 2355}},
        // A Windows cell taller than the hhea line swallows part of the gap.
        {"gap partly covered", Os2(1000, 300), Hhea(900, -300, 150), {2048, 1000, 300, 1350}},
        // ... or all of it.
        {"gap covered", Os2(1200, 400), Hhea(900, -300, 100), {2048, 1200, 400, 1600}},
        // Without OS/2 the hhea values stand in for the Windows ones.
        {"no OS/2", QByteArray(), Hhea(800, -200, 90), {2048, 800, 200, 1090}},
        // Without hhea there is no gap.
        {"no hhea", Os2(500, 0), QByteArray(), {2048, 500, 0, 500}},
    };
    for (const Case &c : cases) {
        GpDesignMetrics m;
        ASSERT_TRUE(ParseDesignMetrics(Head(2048), c.os2, c.hhea, m)) << c.what;
        EXPECT_EQ(m, c.expected) << c.what;
    }
}

TEST(GpFontTables, RefusesTablesItCannotRead)
{
    // Distinct starting values, so that a refused parse that had already written a field would
    // show in the last check.
    GpDesignMetrics m{1, 2, 3, 4};
    EXPECT_FALSE(ParseDesignMetrics(QByteArray(10, '\0'), Os2(1, 1), Hhea(1, -1, 0), m)); // short head
    EXPECT_FALSE(ParseDesignMetrics(Head(0), Os2(1, 1), Hhea(1, -1, 0), m));              // no em
    // The head is good here, but both other tables end before their ascent fields (byte 74 and
    // byte 4), so there is no source left for the cell.
    EXPECT_FALSE(ParseDesignMetrics(Head(1000), QByteArray(20, '\0'), QByteArray(4, '\0'), m));
    EXPECT_EQ(m, (GpDesignMetrics{1, 2, 3, 4}));
}

namespace {

// A font file's data as the table directory lays it out: an sfnt header, one record per
// table (tag, checksum, offset, length), then the tables; with ACollection, the header of a
// collection whose first face is that directory.
QByteArray SfntFile(const QList<std::pair<QByteArray, QByteArray>> &ATables, bool ACollection = false)
{
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    // A collection header with one face takes 16 bytes: tag, version, face count and one offset,
    // four bytes each.
    const quint32 directory = ACollection ? 16 : 0;
    QByteArray data;
    if (ACollection)
        data += QByteArray("ttcf") + be32(0x00010000) + be32(1) + be32(directory);
    data += be32(0x00010000) + BE16({{0, int(ATables.size())}}, 8);
    // Offsets count from the start of the data, even inside a collection. With two tables the
    // first one starts at 12 + 2 * 16 = 44, or at 60 behind a collection header.
    quint32 offset = directory + 12 + quint32(ATables.size()) * 16;
    for (const auto &[tag, table] : ATables) {
        data += tag + be32(0) + be32(offset) + be32(quint32(table.size()));
        // Tables follow each other without padding, so the loop that appends them must keep the
        // order of this one.
        offset += quint32(table.size());
    }
    for (const auto &table : ATables)
        data += table.second;
    return data;
}

} // namespace

TEST(GpFontTables, TheEmIsReadFromTheFileDataOfAFaceOrACollection)
{
    const QByteArray os2 = Os2(800, 200);
    // The cut lengths matter: 19 bytes of head leave only the first byte of the em at 18, and 30
    // bytes of file end two bytes into the second record, the one for head, which starts at 12 +
    // 16 = 28.
    const struct
    {
        QByteArray data;
        int32_t upm;
        const char *what;
    } cases[] = {
        {SfntFile({{"OS/2", os2}, {"head", Head(2048)}}), 2048, "a face"},
        {SfntFile({{"OS/2", os2}, {"head", Head(1000)}}, true), 1000, "the first face of a collection"},
        {SfntFile({{"OS/2", os2}}), 0, "no head table"},
        {SfntFile({{"head", Head(2048).left(19)}}), 0, "a head table cut short"},
        {SfntFile({{"OS/2", os2}, {"head", Head(2048)}}).left(30), 0, "a directory cut short"},
        {QByteArray("ttcf") + QByteArray(12, '\xFF'), 0, "a collection pointing past its end"},
        {QByteArray(), 0, "no data"},
        {QByteArray("not a font at all, only some bytes"), 0, "not a font"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadUnitsPerEm(c.data), c.upm) << c.what;

    // A real face: the em its loaded face reports.
    const QByteArray dejaVu = kvtest::DejaVuSansBytes();
    ASSERT_FALSE(dejaVu.isEmpty()) << "fonts-dejavu-core is needed";
    EXPECT_EQ(ReadUnitsPerEm(dejaVu), 2048);
    EXPECT_EQ(ReadUnitsPerEm(dejaVu), int32_t(std::lround(QRawFont(dejaVu, 16.0).unitsPerEm())));
}

TEST(GpFontFamily, MemoryFamilyReadsItsOwnTables)
{
    IGPFontFamily f = kvtest::DejaVuSansPrivate();
    ASSERT_TRUE(f) << "fonts-dejavu-core is needed";
    EXPECT_EQ(f->name(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(f->isPrivate());
    EXPECT_EQ(f->designMetrics(FontStyleRegular), (GpDesignMetrics{2048, 1901, 483, 2384}));
    EXPECT_TRUE(f->isStyleAvailable(FontStyleRegular));
    // Underline needs no face of its own, while bold and italic are refused for this single
    // regular face.
    EXPECT_TRUE(f->isStyleAvailable(FontStyleUnderline));
    EXPECT_FALSE(f->isStyleAvailable(FontStyleBold));
    EXPECT_FALSE(f->isStyleAvailable(FontStyleItalic));

    EXPECT_FALSE(MemoryFontFamily::create(QByteArray()));
    EXPECT_FALSE(MemoryFontFamily::create(QByteArray("not a font at all, only some bytes")));
    // Starts like a real font, but 200 bytes hold the 12-byte header and at most 11 whole table
    // records.
    EXPECT_FALSE(MemoryFontFamily::create(kvtest::DejaVuSansBytes().left(200)));
}

TEST(GpFont, CreationRefusesWhatGdiPlusRefuses)
{
    IGPFontFamily f = kvtest::DejaVuSansPrivate();
    ASSERT_TRUE(f);
    IGPFont font = GpFont::create(f, 3.5f, FontStyleRegular, UnitMillimeter);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), f);
    EXPECT_EQ(font->size(), 3.5f);
    EXPECT_EQ(font->unit(), UnitMillimeter);

    EXPECT_FALSE(GpFont::create(nullptr, 3.5f, FontStyleRegular, UnitMillimeter));
    EXPECT_FALSE(GpFont::create(f, 0.0f, FontStyleRegular, UnitMillimeter));
    EXPECT_FALSE(GpFont::create(f, -1.0f, FontStyleRegular, UnitMillimeter));
    // NaN compares false with everything and infinity is above zero, so a plain test for size <= 0
    // would let both through.
    EXPECT_FALSE(GpFont::create(f, std::numeric_limits<float>::quiet_NaN(), FontStyleRegular, UnitMillimeter));
    EXPECT_FALSE(GpFont::create(f, std::numeric_limits<float>::infinity(), FontStyleRegular, UnitMillimeter));
    EXPECT_FALSE(GpFont::create(f, 3.5f, FontStyleRegular, UnitDisplay));
    EXPECT_FALSE(GpFont::create(f, 3.5f, FontStyleBold, UnitMillimeter)); // a private face has one style
    // The first bit above the four style flags bold, italic, underline and strikeout.
    EXPECT_FALSE(GpFont::create(f, 3.5f, 0x10, UnitMillimeter));
}

class FontRegistryTest : public kvtest::GlobalStateTest
{
};

TEST_F(FontRegistryTest, WindowsFamiliesResolveToStandInsUnderTheirOwnName)
{
    FontRegistry &reg = FontRegistry::instance();
    for (const QString &windows : {QStringLiteral("Arial"), QStringLiteral("微软雅黑"), QStringLiteral("仿宋"),
                                   QStringLiteral("楷体"), QStringLiteral("Tahoma"), QStringLiteral("Courier New")}) {
        const QStringList candidates = FontRegistry::aliasCandidates(windows);
        ASSERT_FALSE(candidates.isEmpty()) << windows.toStdString();
        bool anyInstalled = false;
        for (const QString &c : candidates)
            anyInstalled = anyInstalled || Installed(c);
        if (!anyInstalled)
            continue;
        IGPFontFamily f = reg.family(windows);
        ASSERT_TRUE(f) << windows.toStdString();
        // The family keeps the requested name; the face really used shows only in faceName().
        EXPECT_EQ(f->name(), windows);
        EXPECT_TRUE(candidates.contains(f->faceName())) << f->faceName().toStdString();
        EXPECT_FALSE(f->isPrivate());
        // The same family, whatever the ASCII case, is the same object.
        EXPECT_EQ(reg.family(windows.toUpper()), f);
        EXPECT_EQ(reg.family(windows), f);
    }
}

TEST_F(FontRegistryTest, InstalledUnknownAndEmptyNames)
{
    FontRegistry &reg = FontRegistry::instance();
    if (Installed(QStringLiteral("DejaVu Sans"))) {
        IGPFontFamily f = reg.family(QStringLiteral("dejavu sans"));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->name(), QStringLiteral("DejaVu Sans")); // the installed spelling
        EXPECT_EQ(f->faceName(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(f->designMetrics(FontStyleRegular), (GpDesignMetrics{2048, 1901, 483, 2384}));
    }
    EXPECT_FALSE(reg.family(QStringLiteral("No Such Family 4711")));
    EXPECT_FALSE(reg.family(QString()));
    EXPECT_FALSE(reg.family(QStringLiteral("   ")));

    // The fallback answers to Arial whichever face stands behind it.
    IGPFontFamily fallback = reg.fallbackFamily();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name(), QStringLiteral("Arial"));
}

TEST_F(FontRegistryTest, PrivateFamiliesAreFoundOnlyWhileTheirCollectionLives)
{
    FontRegistry &reg = FontRegistry::instance();
    const QByteArray bytes = kvtest::DejaVuSansBytes();
    ASSERT_FALSE(bytes.isEmpty());
    {
        // This block holds the only owner of the collection, and the registry is never handed it
        // explicitly. Leaving the block destroys it, which the lookup after it relies on.
        auto collection = std::make_shared<GpPrivateFontCollection>();
        EXPECT_FALSE(collection->addMemoryFont(QByteArray("junk")));
        EXPECT_EQ(collection->familyCount(), 0);
        ASSERT_TRUE(collection->addMemoryFont(bytes));
        ASSERT_EQ(collection->familyCount(), 1);
        IGPFontFamily f = collection->families()[0];
        EXPECT_TRUE(f->isPrivate());
        // A private family is preferred to the installed one of the same name.
        EXPECT_EQ(reg.family(QStringLiteral("DejaVu Sans")), f);
    }
    IGPFontFamily after = reg.family(QStringLiteral("DejaVu Sans"));
    // Null is a valid result where DejaVu Sans is not installed; what must not come back is the
    // private family.
    if (after) {
        EXPECT_FALSE(after->isPrivate());
    }
}

TEST_F(FontRegistryTest, ResetForgetsResolvedFamilies)
{
    FontRegistry &reg = FontRegistry::instance();
    IGPFontFamily a = reg.fallbackFamily();
    EXPECT_EQ(reg.fallbackFamily(), a);
    reg.reset();
    // The first family is still held in a, so its address cannot be reused and unequal pointers
    // prove that a new object was made.
    IGPFontFamily b = reg.fallbackFamily();
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->faceName(), b->faceName());
}
