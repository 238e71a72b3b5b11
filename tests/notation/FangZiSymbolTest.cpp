// Volta brackets and attached voltas and lines: the bracket's frame and text for whole
// brackets and parts, the volta text's inner form (continue types, offset) in both
// directions, verse numbers, and the attached kinds' drawing and properties.
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "support/GlobalState.h"
#include "support/GeomExpect.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using kvtest::ExpectRect;

// Path points and bounds come from float arithmetic, so they are compared within a thousandth of a
// unit.
constexpr float kFangZiTol = 1e-3f;

class FangZiSymbolTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        // Text has to be measured to build the brackets, so a graphics object for measuring is put
        // in place after the base class has run its own set-up.
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

// Flattens a path to its bare points, dropping the point types, so that the tests can count
// corners and check their positions.
std::vector<TGPPointF> Points(const IGPGraphicsPath &APath)
{
    std::vector<TGPPointF> pts;
    for (const TGPPathPoint &pt : APath->getPathData())
        pts.push_back(pt.Pt);
    return pts;
}

TEST_F(FangZiSymbolTest, WholeBracketAndParts)
{
    const float h = TVyx4SymbolFangZi::GetFangZiHeight();
    ASSERT_GT(h, 0.5f);

    TrecVyx4SymbolFangZi rec;
    EXPECT_FLOAT_EQ(rec.FangZiLength, 30.0f);
    EXPECT_EQ(rec.Text_ABC, QStringLiteral("1."));

    // The last argument is the height, and 0 asks for the standard one. The "+B0.50" tail belongs
    // to the stored text but must not be drawn.
    auto full = TVyx4SymbolFangZi::Create_Full(30.0f, QStringLiteral("1.+B0.50"), 0.0f);
    full->Update(true);
    ExpectRect(full->Bounds(), 0.0f, 0.0f, 30.0f, h, "full");
    TVyx4SymbolPathItems items;
    full->GetSymbolPathes(items);
    ASSERT_EQ(items.size(), 2u); // text, frame
    EXPECT_FALSE(items[0].IsStroke());
    // Only the real text is drawn, one digit width in from the start hook.
    const TGPRectF text = items[0].APath->getBounds();
    // The text starts about 2.4 in from the left, with some slack for the font. The upper limit
    // would be broken if the tail were drawn along with "1.".
    EXPECT_GT(text.X, 2.4f - 0.5f);
    EXPECT_LT(text.X + text.Width, 2.4f + 4.0f);
    ASSERT_TRUE(items[1].IsStroke());
    EXPECT_NEAR(items[1].PenWidth, 0.21f, kFangZiTol);
    const std::vector<TGPPointF> frame = Points(items[1].APath);
    // The open frame has four points: the foot of the start hook, the two top corners and the foot
    // of the closing hook. Y grows downward, so the feet lie at h and the line at 0.
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_NEAR(frame[0].Y, h, kFangZiTol);
    EXPECT_NEAR(frame[2].X, 30.0f, kFangZiTol);
    EXPECT_NEAR(frame[3].Y, h, kFangZiTol);

    // A height of its own; a left part has no closing hook.
    auto left = TVyx4SymbolFangZi::Create_Left(12.0f, QStringLiteral("2."), 1.5f);
    left->Update(true);
    EXPECT_TRUE(left->IsLeft());
    ExpectRect(left->Bounds(), 0.0f, 0.0f, 12.0f, 1.5f, "left");
    left->GetSymbolPathes(items);
    ASSERT_EQ(items.size(), 2u);
    // With the closing hook gone, three points remain.
    EXPECT_EQ(Points(items[1].APath).size(), 3u);

    // A right part: no text, only the closing hook at its right end, the origin.
    auto right = TVyx4SymbolFangZi::Create_Right(8.0f, 0.0f);
    right->Update(true);
    EXPECT_TRUE(right->IsRight());
    EXPECT_TRUE(right->Text().isEmpty());
    // A right part grows to the left of its origin, from -8 to 0, so that its hook sits exactly at
    // the position it is attached to.
    ExpectRect(right->Bounds(), -8.0f, 0.0f, 8.0f, h, "right");
    right->GetSymbolPathes(items);
    ASSERT_EQ(items.size(), 1u);
    const std::vector<TGPPointF> hook = Points(items[0].APath);
    ASSERT_EQ(hook.size(), 3u);
    EXPECT_NEAR(hook[0].X, -8.0f, kFangZiTol);
    EXPECT_NEAR(hook[2].X, 0.0f, kFangZiTol);
    EXPECT_NEAR(hook[2].Y, h, kFangZiTol);

    // An empty text draws no text item.
    auto empty = TVyx4SymbolFangZi::Create_Full(10.0f, QString(), 0.0f);
    empty->Update(true);
    EXPECT_EQ(empty->ElementsCount(), 1);
}

// A bracket belongs to its first source symbol, except for the right part, which stands at the far
// end and therefore reports the second index, 9.
TEST_F(FangZiSymbolTest, HeaderBasicIndex)
{
    auto full = TVyx4SymbolFangZi::Create_Full(30.0f, QStringLiteral("1."), 0.0f);
    full->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 3;
    full->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = 9;
    EXPECT_EQ(full->HeaderBasicIndex(), 3);
    auto right = TVyx4SymbolFangZi::Create_Right(8.0f, 0.0f);
    right->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex = 3;
    right->CalcInfo.InfoWhenAsAttachSymbol.SourceIndex2 = 9;
    EXPECT_EQ(right->HeaderBasicIndex(), 9);
}

// After the first "+" comes one letter for both continue types, then the vertical offset. B
// changes just the right type from the default A, and E just the left one. Reading is lenient
// while writing is uniform: a missing letter is written back as A, and the whole tail vanishes
// when types and offset are all default, as with "3.+A0.00". Anything unreadable gives default
// types and no offset.
TEST_F(FangZiSymbolTest, VoltaTextInBothDirections)
{
    struct Case
    {
        const char *Text;
        const char *Real;
        TVyx4FangZiContinueType_Left Left;
        TVyx4FangZiContinueType_Right Right;
        float Offset;
        const char *Written; // what the writer gives back
    };
    const Case cases[] = {
        {"1.", "1.", fzctlLineEnd, fzctrLineStart, 0.0f, "1."},
        {"1.+B0.50", "1.", fzctlLineEnd, fzctrOneMeasure, 0.5f, "1.+B0.50"},
        {"2.+L-1.25", "2.", fzctlTwoMeasure, fzctrNone, -1.25f, "2.+L-1.25"},
        {"1.+E", "1.", fzctlOneMeasure, fzctrLineStart, 0.0f, "1.+E0.00"},
        // Not a letter A to L: default continue types, the whole part is the offset.
        {"1.+0.75", "1.", fzctlLineEnd, fzctrLineStart, 0.75f, "1.+A0.75"},
        {"1.+Mx", "1.", fzctlLineEnd, fzctrLineStart, 0.0f, "1."},
        {"1.+", "1.", fzctlLineEnd, fzctrLineStart, 0.0f, "1."},
        {"3.+A0.00", "3.", fzctlLineEnd, fzctrLineStart, 0.0f, "3."},
        {"a+b+C1", "a", fzctlLineEnd, fzctrLineStart, 0.0f, "a"},
    };
    for (const Case &c : cases) {
        TrecVyx4FangZiTextInfo info;
        TrecVyx4SymbolFangZi::GetInfoFromABCText(QString::fromUtf8(c.Text), info);
        EXPECT_EQ(info.RealText, QString::fromUtf8(c.Real)) << c.Text;
        EXPECT_EQ(info.ContinueType_Left, c.Left) << c.Text;
        EXPECT_EQ(info.ContinueType_Right, c.Right) << c.Text;
        EXPECT_FLOAT_EQ(info.ExtraYOffset, c.Offset) << c.Text;
        EXPECT_EQ(TrecVyx4SymbolFangZi::GetABCTextFromIno(info), QString::fromUtf8(c.Written)) << c.Text;
    }
}

TEST_F(FangZiSymbolTest, OffsetReadsWithAFullStopInAnyLocale)
{
    // The writer always writes a full stop; a user's locale with a decimal comma must not
    // lose the offset when the score is read back.
    const QLocale saved;
    // The default locale is process-wide, so it has to be put back at the end. The checks in
    // between are EXPECT and not ASSERT, since an early return would leave the German locale to
    // later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TrecVyx4FangZiTextInfo info;
    TrecVyx4SymbolFangZi::GetInfoFromABCText(QStringLiteral("1.+B0.50"), info);
    EXPECT_FLOAT_EQ(info.ExtraYOffset, 0.5f);
    EXPECT_EQ(TrecVyx4SymbolFangZi::GetABCTextFromIno(info), QStringLiteral("1.+B0.50"));
    QLocale::setDefault(saved);
}

// Numbers may be separated by full stops and come back sorted, so "3.1." gives 1 and 3. A range
// has to be the whole text and rising: "1-3" works, "1-3." and "3-1" give nothing. Roman one to
// three are accepted as letters or as single characters, and pieces that are no number are
// skipped, as in "a.2.b".
TEST_F(FangZiSymbolTest, VerseNumbers)
{
    struct Case
    {
        const char *Text;
        TVyx4VerseArray Verses;
    };
    const Case cases[] = {
        {"", {}},
        {"1.", {1}},
        {"1.2.", {1, 2}},
        {"3.1.", {1, 3}},
        {"1.2", {1, 2}},
        {"1-3", {1, 2, 3}},
        {"1-3.", {}},
        {"3-1", {}},
        {"x-3", {}},
        {"I.", {1}},
        {"II.", {2}},
        {"III.", {3}},
        {"\u2161.", {2}},
        {"\u2162.", {3}},
        {"a.2.b", {2}},
        {"Fine", {}},
        // An absurd range is no verse list rather than millions of numbers.
        {"1-2000000000", {}},
        {"0-100", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrecVyx4SymbolFangZi::GetVerseArrayFromRealText(QString::fromUtf8(c.Text)), c.Verses) << c.Text;
    // A range of 100 verses is still accepted, so the limit must not be set below that.
    EXPECT_EQ(TrecVyx4SymbolFangZi::GetVerseArrayFromRealText(QStringLiteral("1-100")).size(), 100u);

    TrecVyx4SymbolFangZi rec;
    rec.Text_ABC = QStringLiteral("1.2.+B0.50");
    // The record cuts off the "+B0.50" tail before looking for numbers; otherwise the offset could
    // be taken for a verse.
    EXPECT_EQ(rec.GetVerseArray(), (TVyx4VerseArray{1, 2}));
}

TEST_F(FangZiSymbolTest, AttachedVoltaAndLines)
{
    struct Case
    {
        TVyx4AttachFangZiType Type;
        TVyx4LineSymbolContinueStyle Continue;
        int32_t Elements;
        float BoundsX, BoundsWidth;
    };
    // Only the volta type changes with the part: its right part loses the text and lies at -20 to
    // 0. The other types keep one element starting at 0. The repeat kind is 0.21 wider than its
    // length, so its bounds must not be assumed equal to Length.
    const Case cases[] = {
        {afztFangZi, lscsFull, 2, 0.0f, 20.0f},
        {afztFangZi, lscsLeft, 2, 0.0f, 20.0f},
        {afztFangZi, lscsRight, 1, -20.0f, 20.0f}, // no text
        {afztRepeatNoCount, lscsFull, 1, 0.0f, 20.21f},
        {afztDashedLine, lscsRight, 1, 0.0f, 20.0f}, // lines are whole in every part
        {afztLine, lscsFull, 1, 0.0f, 20.0f},
        {afztWaveLine, lscsLeft, 1, 0.0f, 20.0f},
    };
    for (const Case &c : cases) {
        TrecVyx4SymbolAttachFangZi rec;
        rec.SetToDefault(c.Type, c.Continue, true);
        rec.Length = 20.0f;
        auto symbol = std::make_unique<TVyx4SymbolAttachFangZi>();
        symbol->Init(rec);
        // Elements and bounds are read after Update, which builds them from the record passed to
        // Init.
        symbol->Update(true);
        const std::string what = std::to_string(int(c.Type)) + "/" + std::to_string(int(c.Continue));
        EXPECT_EQ(symbol->ElementsCount(), c.Elements) << what;
        EXPECT_NEAR(symbol->Bounds().X, c.BoundsX, kFangZiTol) << what;
        EXPECT_NEAR(symbol->Bounds().Width, c.BoundsWidth, kFangZiTol) << what;
        EXPECT_GT(symbol->Bounds().Height, 0.0f) << what;
    }

    TrecVyx4SymbolAttachFangZi rec;
    rec.SetToDefault(afztFangZi, lscsFull, false);
    auto symbol = std::make_unique<TVyx4SymbolAttachFangZi>();
    symbol->Init(rec);
    // The last argument of SetToDefault was false here, and the symbol starts out occupying no
    // side.
    EXPECT_EQ(symbol->Ocupy(), 0);
    symbol->SetOcupy(OcupySet(atotLeft));
    // Asking for the left side alone yields up and down together, so callers cannot rely on
    // reading back the value they set.
    EXPECT_EQ(symbol->Ocupy(), OcupySet(atotUp) | OcupySet(atotDown));
    symbol->SetLength(12.5f);
    EXPECT_FLOAT_EQ(symbol->Length(), 12.5f);
    EXPECT_EQ(symbol->Text(), QStringLiteral("1."));
    EXPECT_EQ(symbol->GetVerseArray(), TVyx4VerseArray{1});
}

} // namespace
