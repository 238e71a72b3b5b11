/*
 * Checks font creation with its fallbacks, metrics scaled from design units, conversion to and
 * from toolkit fonts, and glyph lookup. The fixture loads a private DejaVu Sans family whose
 * metrics are known numbers and which lacks bold italic, so both the arithmetic and the fallback
 * can be predicted. Tests create a font with TQvGDIPlusFont and pass it to the getters. The last
 * test needs no font: it asks a private collection for a resource that does not exist.
 */
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.PrivateFontCollection.h"

#include "platform/gp/FontRegistry.h"

#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class GDIPlusFontTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        dejavu = kvtest::DejaVuSansPrivate();
        // Skipping in SetUp keeps the test body from running, so the tests may use dejavu without
        // a null check.
        if (!dejavu)
            GTEST_SKIP() << "fonts-dejavu-core is needed";
    }
    IGPFontFamily dejavu;
};

} // namespace

TEST_F(GDIPlusFontTest, CreationAlwaysEndsWithAUsableFont)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each entry asks for something that cannot be had and must come back as regular Arial. A
    // usable size or unit survives the fallback: 3.5 stays 3.5, while zero, negative and NaN sizes
    // become kFallbackFontSize and the display unit becomes millimetres.
    struct Case
    {
        const char *what;
        IGPFont font;
        float size;
        TGPUnit unit;
    } cases[] = {
        {"unknown family", TQvGDIPlusFont::CreateFont(QStringLiteral("No Such Family 4711"), 3.5f, FontStyleBold,
                                                      UnitMillimeter), 3.5f, UnitMillimeter},
        {"empty name, no size", TQvGDIPlusFont::CreateFont(QString(), 0.0f, FontStyleRegular, UnitMillimeter),
         TQvGDIPlusFont::kFallbackFontSize, UnitMillimeter},
        {"style the family lacks", TQvGDIPlusFont::CreateFont(dejavu, 4.0f, FontStyleBold | FontStyleItalic,
                                                              UnitPoint), 4.0f, UnitPoint},
        {"no family", TQvGDIPlusFont::CreateFont(IGPFontFamily(), 2.0f, FontStyleItalic, UnitMillimeter), 2.0f,
         UnitMillimeter},
        {"not a number", TQvGDIPlusFont::CreateFont(dejavu, nan, FontStyleRegular, UnitMillimeter),
         TQvGDIPlusFont::kFallbackFontSize, UnitMillimeter},
        {"negative size", TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), -3.0f, FontStyleBold, UnitMillimeter),
         TQvGDIPlusFont::kFallbackFontSize, UnitMillimeter},
        {"display unit", TQvGDIPlusFont::CreateFont(dejavu, 5.0f, FontStyleRegular, UnitDisplay), 5.0f,
         UnitMillimeter},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.font) << c.what;
        EXPECT_EQ(TQvGDIPlusFont::GetFamilyNameFromFont(c.font), QStringLiteral("Arial")) << c.what;
        EXPECT_EQ(c.font->style(), FontStyleRegular) << c.what;
        EXPECT_EQ(c.font->size(), c.size) << c.what;
        EXPECT_EQ(c.font->unit(), c.unit) << c.what;
        float a = 0, d = 0, l = 0, k = 0;
        EXPECT_TRUE(TQvGDIPlusFont::GetFontMetrics(c.font, a, d, l, k, nullptr)) << c.what;
        EXPECT_GT(a, 0.0f) << c.what;
    }

    // What can be made is made as asked.
    IGPFont ok = TQvGDIPlusFont::CreateFont(dejavu, 6.0f, FontStyleUnderline, UnitMillimeter);
    // The family comes back as the same object, so no fallback took place.
    EXPECT_EQ(TQvGDIPlusFont::GetFamilyFromFont(ok), dejavu);
    EXPECT_EQ(ok->style(), FontStyleUnderline);
    // The fallback above gives Regular, so getting Bold shows that the lower-case name was found.
    IGPFont arialBold = TQvGDIPlusFont::CreateFont(QStringLiteral("arial"), 3.0f, FontStyleBold, UnitMillimeter);
    EXPECT_EQ(arialBold->style(), FontStyleBold); // installed families synthesise what they lack
}

TEST_F(GDIPlusFontTest, MetricsScaleDesignUnitsToTheFontSize)
{
    IGPFont font = TQvGDIPlusFont::CreateFont(dejavu, 6.0f, FontStyleRegular, UnitMillimeter);
    float a = -1, d = -1, l = -1, k = -1;
    ASSERT_TRUE(TQvGDIPlusFont::GetFontMetrics(font, a, d, l, k, nullptr));
    // k is the size of one design unit: 6 mm / 2048. Ascent is then 1901 * k = 5.57 mm, descent
    // 483 * k = 1.42 mm and line spacing 2384 * k = 6.98 mm, which is their sum.
    EXPECT_FLOAT_EQ(k, 6.0f / 2048.0f);
    EXPECT_FLOAT_EQ(a, 1901.0f * 6.0f / 2048.0f);
    EXPECT_FLOAT_EQ(d, 483.0f * 6.0f / 2048.0f);
    EXPECT_FLOAT_EQ(l, 2384.0f * 6.0f / 2048.0f);
    EXPECT_FLOAT_EQ(TQvGDIPlusFont::GetFontMetrics_WinAscent(font), a);
    EXPECT_FLOAT_EQ(TQvGDIPlusFont::GetFontMetrics_WinDescent(font), d);

    int32_t em = 0, ia = 0, id = 0, il = 0;
    ASSERT_TRUE(TQvGDIPlusFont::GetFontMetrics(dejavu, FontStyleRegular, em, ia, id, il));
    EXPECT_EQ(em, 2048);
    EXPECT_EQ(ia, 1901);
    EXPECT_EQ(id, 483);
    EXPECT_EQ(il, 2384);

    // Without a font or family: false, outputs untouched, getters 0.
    a = d = l = k = 7.0f;
    EXPECT_FALSE(TQvGDIPlusFont::GetFontMetrics(IGPFont(), a, d, l, k, dejavu));
    EXPECT_EQ(a + d + l + k, 28.0f);
    EXPECT_FALSE(TQvGDIPlusFont::GetFontMetrics(IGPFontFamily(), FontStyleRegular, em, ia, id, il));
    EXPECT_EQ(em, 2048);
    EXPECT_EQ(TQvGDIPlusFont::GetFontMetrics_WinAscent(nullptr), 0.0f);
    EXPECT_EQ(TQvGDIPlusFont::GetFontMetrics_WinDescent(nullptr), 0.0f);
    EXPECT_EQ(TQvGDIPlusFont::GetFamilyFromFont(nullptr), nullptr);
    EXPECT_TRUE(TQvGDIPlusFont::GetFamilyNameFromFont(nullptr).isEmpty());

    // Another family's metrics at this font's size.
    IGPFont arial = TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), 6.0f, FontStyleRegular, UnitMillimeter);
    // The last argument supplies the design metrics and the first only the size, so an Arial font
    // yields DejaVu's ascent.
    ASSERT_TRUE(TQvGDIPlusFont::GetFontMetrics(arial, a, d, l, k, dejavu));
    EXPECT_FLOAT_EQ(a, 1901.0f * 6.0f / 2048.0f);
}

TEST_F(GDIPlusFontTest, ToolkitFontConversions)
{
    IGPFont font = TQvGDIPlusFont::CreateFont(QStringLiteral("Arial"), 3.5f, FontStyleBold | FontStyleStrikeout,
                                              UnitMillimeter);
    const std::optional<QFont> q = TQvGDIPlusFont::CreateGDIFontFromGDIPlusFont(font);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->family(), QStringLiteral("Arial"));
    // The point size is a whole number, so converting back would give 10 pt = 3.53 mm, not 3.5.
    EXPECT_EQ(q->pointSize(), 10); // 3.5 mm = 9.92 pt
    EXPECT_TRUE(q->bold());
    EXPECT_FALSE(q->italic());
    EXPECT_TRUE(q->strikeOut());
    EXPECT_FALSE(TQvGDIPlusFont::CreateGDIFontFromGDIPlusFont(nullptr));

    QFont dialogFont(QStringLiteral("Arial"));
    dialogFont.setPointSize(12);
    dialogFont.setItalic(true);
    dialogFont.setUnderline(true);
    IGPFont back = TQvGDIPlusFont::CreateGDIPLusFontFromGDIFont(dialogFont);
    ASSERT_TRUE(back);
    EXPECT_EQ(TQvGDIPlusFont::GetFamilyNameFromFont(back), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(back->size(), 12.0f * 25.4f / 72.0f);
    EXPECT_EQ(back->unit(), UnitMillimeter);
    EXPECT_EQ(back->style(), FontStyleItalic | FontStyleUnderline);

    // Four style flags make 16 combinations, and both sides use the same bit for each flag.
    for (int s = 0; s < 16; ++s) {
        EXPECT_EQ(TQvGDIPlusFont::GetGPFontStyleFromVCLFontStyles(TFontStyles(s)), s);
        EXPECT_EQ(TQvGDIPlusFont::GetVCLFontStylesFromGPFontStyle(s), TFontStyles(s));
    }
    // Bits above the low four have no toolkit style and are dropped.
    EXPECT_EQ(TQvGDIPlusFont::GetVCLFontStylesFromGPFontStyle(0x30 | FontStyleBold), FontStyles(fsBold));
}

TEST_F(GDIPlusFontTest, CodePointExistsWhenSomethingIsDrawn)
{
    IGPFont font = TQvGDIPlusFont::CreateFont(dejavu, 3.0f, FontStyleRegular, UnitMillimeter);
    // Only the outline in the font's own face counts, so a space fails and a missing character is
    // not looked for in another font.
    EXPECT_TRUE(TQvGDIPlusFont::CodePointExists(font, u'A'));
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(font, u' '));    // an empty outline
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(font, 0x6211)); // not in the private face
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(font, 0xD800)); // a lone surrogate
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(nullptr, u'A'));
}

TEST(GDIPlusPrivateFontCollection, MissingResourcesAddNothing)
{
    TQvGDIPlusPrivateFontCollection c;
    EXPECT_EQ(c.AddResouceFile(QStringLiteral("NoSuchResource")), -1);
    EXPECT_EQ(c.AddResouceFile(QString()), -1);
    EXPECT_EQ(c.FontCount(), 0);
    // An index outside the collection gives an item with empty names and no family, so a caller
    // can pass on the -1 from AddResouceFile.
    const TQvGDIPlusPrivateFontInfoItem item = c.GetFontInfoItem(-1);
    EXPECT_TRUE(item.FileName.isEmpty());
    EXPECT_TRUE(item.FamilyName.isEmpty());
    EXPECT_FALSE(item.Family);
    EXPECT_FALSE(c.GetFontInfoItem(0).Family);
}
