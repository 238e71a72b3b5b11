// The program's music font through the private collection, the font helpers, the text
// measure and the text paths: exact numbers, since the font is the program's own.
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.PrivateFontCollection.h"
#include "core/MyUtils.GDIPlus.Text.h"

#include "support/GeomExpect.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

class MusicFontTextTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        collection = std::make_unique<TQvGDIPlusPrivateFontCollection>();
        index = collection->AddResouceFile(QStringLiteral("CoreTTF"));
        ASSERT_EQ(index, 0);
        family = collection->GetFontInfoItem(index).Family;
        font = TQvGDIPlusFont::CreateFont(family, 6.0f, FontStyleRegular, UnitMillimeter);
        g = GpGraphics::measuringOnly();
    }
    std::unique_ptr<TQvGDIPlusPrivateFontCollection> collection;
    int32_t index = -1;
    IGPFontFamily family;
    IGPFont font;
    IGPGraphics g;
};

using kvtest::ExpectRect;

} // namespace

TEST_F(MusicFontTextTest, LoadsPrivatelyWithItsOwnMetrics)
{
    const TQvGDIPlusPrivateFontInfoItem item = collection->GetFontInfoItem(0);
    EXPECT_EQ(item.FileName, QStringLiteral("CoreTTF"));
    EXPECT_EQ(item.FamilyName, QStringLiteral("Vyx4Core"));
    ASSERT_TRUE(item.Family);
    EXPECT_TRUE(item.Family->isPrivate());
    EXPECT_EQ(collection->FontCount(), 1);

    // A 6 mm font of 1000 units per em and ascent 500.
    float ascent = 0, descent = -1, spacing = 0, k = 0;
    ASSERT_TRUE(TQvGDIPlusFont::GetFontMetrics(font, ascent, descent, spacing, k, nullptr));
    EXPECT_FLOAT_EQ(k, 0.006f);
    EXPECT_FLOAT_EQ(ascent, 3.0f);
    EXPECT_FLOAT_EQ(descent, 0.0f);
    EXPECT_FLOAT_EQ(spacing, 3.0f);

    EXPECT_TRUE(TQvGDIPlusFont::CodePointExists(font, 0x0030));
    EXPECT_TRUE(TQvGDIPlusFont::CodePointExists(font, 0xF040));
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(font, 0x6211)); // no fall-back for a private face
    EXPECT_FALSE(TQvGDIPlusFont::CodePointExists(font, 0xF7FE));
}

TEST_F(MusicFontTextTest, DigitZeroFillsItsBoxWhereTheMeasureSays)
{
    // The digit's ink box is 400 x 500 units from the baseline up; at 6 mm: 2.4 x 3.0 mm.
    // Placed with its left-top at (-1.2, -3.0) its ink covers (-1.2, -3.0, 2.4, 3.0).
    IGPGraphicsPath p = TQvGDIPlusPath::CreateTextPath_AtLT(font, QStringLiteral("0"), TGPPointF(-1.2f, -3.0f), family);
    ASSERT_FALSE(TQvGDIPlusPath::PathIsEmpty(p));
    ExpectRect(p->getBounds(), -1.2, -3.0, 2.4, 3.0, "ink");

    // Measured at its middle baseline: one line of 3 mm whose baseline lies on the point,
    // centred on the digit's advance; the ink starts at the pen position (the glyph
    // table puts the box's left at x = 0).
    const float advance = TQvGDIPlusText::GetStringWidth(g, QStringLiteral("0"), font);
    EXPECT_GE(advance, 2.4f);
    const TGPRectF box = TQvGDIPlusText::MeasureStringAtPos(g, QStringLiteral("0"), font, TGPPointF(0, 0),
                                                            rpMiddleBaseline, family);
    ExpectRect(box, -advance / 2, -3.0, advance, 3.0, "box");
    IGPGraphicsPath q = TQvGDIPlusPath::CreateTextPath(g, font, QStringLiteral("0"), TGPPointF(0, 0), rpMiddleBaseline);
    ExpectRect(q->getBounds(), -advance / 2, -3.0, 2.4, 3.0, "placed ink");
}
