// The memo: lines, alignment, frame, wrapping and its text form.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.Memo.h"

#include <gtest/gtest.h>

namespace {

using plat::gp::GpGraphics;

// Text can only be measured against a graphics target, so a measuring one is set here. The base
// SetUp runs first, so nothing it does can replace that target before a test starts.
class MemoSymbolTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

// Starts from the defaults, so a test differs from them only in what it passes. A width of 0 turns
// wrapping off.
TrecVyx4SymbolMemoPrivateOptions Memo(const QString &AText, float AWidth = 0.0f, TVyx4TextAlignType AAlign = matNear)
{
    TrecVyx4SymbolMemoPrivateOptions m;
    m.SetToDefault();
    m.SetABCText(AText);
    m.LayoutWidth = AWidth;
    m.Align = AAlign;
    return m;
}

TGPRectF BoundsOf(const TrecVyx4SymbolMemoPrivateOptions &M)
{
    TGPRectF b;
    M.GetBounds(b);
    return b;
}

TEST_F(MemoSymbolTest, EscapedLineBreakDrawsTwoLines)
{
    const TrecVyx4SymbolMemoPrivateOptions one = Memo(QStringLiteral("Hello"));
    const TrecVyx4SymbolMemoPrivateOptions two = Memo(QStringLiteral("Hello\\nWorld"));
    EXPECT_EQ(two.GetABCText(), QStringLiteral("Hello\\nWorld")); // stored as written
    const TGPRectF b1 = BoundsOf(one), b2 = BoundsOf(two);
    EXPECT_NEAR(b1.X, 0.0f, 1e-3);
    EXPECT_NEAR(b1.Y, 0.0f, 1e-3);
    // Two lines must come out nearly twice as high as one. The width limit leaves room for World
    // being wider than Hello, but not for both words side by side.
    EXPECT_GT(b2.Height, b1.Height * 1.8f);
    EXPECT_LT(b2.Width, b1.Width * 1.3f);
}

TEST_F(MemoSymbolTest, WidthZeroDoesNotWrapAndAlignmentUsesTheWidth)
{
    const QString text = QStringLiteral("a long line of text that would wrap in a narrow box");
    const TGPRectF free = BoundsOf(Memo(text, 0.0f));
    const TGPRectF narrow = BoundsOf(Memo(text, 20.0f));
    EXPECT_GT(free.Width, 20.0f);
    EXPECT_GT(narrow.Height, free.Height * 1.8f);
    // Every wrapped line has to end within the width of 20; the small allowance covers float
    // rounding.
    EXPECT_LE(narrow.GetRight(), 20.0f + 1e-3f);

    // Right-aligned lines end at the right edge of the layout width.
    const TGPRectF right = BoundsOf(Memo(QStringLiteral("abc"), 80.0f, matFar));
    EXPECT_NEAR(right.GetRight(), 80.0f, 0.3f);
    // Centred text has its middle at half the layout width, 80 / 2 = 40.
    const TGPRectF centre = BoundsOf(Memo(QStringLiteral("abc"), 80.0f, matCenter));
    EXPECT_NEAR(centre.X + centre.Width / 2.0f, 40.0f, 0.3f);
}

TEST_F(MemoSymbolTest, FrameIsTheTextBounds)
{
    TrecVyx4SymbolMemoPrivateOptions m = Memo(QStringLiteral("Frame"));
    m.bWithFrame = true;
    TGPRectF bounds;
    TVyx4SymbolPathItems items;
    // GetPathes fills both the bounds and the items. The filled text comes first and the stroked
    // frame second.
    m.GetPathes(bounds, false, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].AType, spitFill);
    EXPECT_EQ(items[1].AType, spitStroke);
    EXPECT_FLOAT_EQ(items[1].PenWidth, 0.2f);
    const TGPRectF frame = items[1].APath->getBounds();
    EXPECT_NEAR(frame.X, bounds.X, 1e-4);
    EXPECT_NEAR(frame.Width, bounds.Width, 1e-4);
    EXPECT_NEAR(frame.Height, bounds.Height, 1e-4);

    TrecVyx4SymbolMemo rec;
    rec.SetToDefault();
    rec.PrivateOptions = m;
    const TVyx4SymbolMemoPtr memo = SymbolMemo_Create(rec);
    // The elements are counted after Update, and there is one for each of the two items above.
    memo->Update(true);
    EXPECT_EQ(memo->ElementsCount(), 2);
    EXPECT_TRUE(memo->IsPage());
}

TEST_F(MemoSymbolTest, TextIsCutAndWrittenAsStored)
{
    TrecVyx4SymbolMemoPrivateOptions m = Memo(QString(1200, u'x'));
    // Of the 1200 characters only 1000 are kept.
    EXPECT_EQ(m.GetABCText().size(), 1000);
    m = Memo(QStringLiteral("a\\nb"), 80.0f, matCenter);
    m.bWithFrame = true;
    m.bAutoColor = false;
    m.Color = 0xFF102030u;
    // The text comes last, with its backslash and n still two characters, and the width has one
    // decimal.
    EXPECT_EQ(m.ToABCText(), QStringLiteral("80.0, Memo1, AlignCenter, True, $FF102030, False, a\\nb"));
    EXPECT_EQ(m.GetColor(), 0xFF102030u);
    // With the automatic colour on, GetColor passes over the stored colour and returns the page's
    // foreground.
    m.bAutoColor = true;
    EXPECT_EQ(m.GetColor(), ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
}

} // namespace
