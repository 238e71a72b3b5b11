// Resizing attachments with a length: the clamps at each kind's shortest length, the edge
// that stays where it was, the right-hand piece of a line broken over lines, and the
// scaled line kinds that must not divide by a length of 0.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Resize.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"

namespace {

using kvtest::PlanTest;

class PlanResizeTest : public PlanTest
{
protected:
    // The first attach symbol made from the attachments section.
    int32_t FirstItem() const
    {
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attachments_GetItemPtr_FromAttachIndex(a))
                return a;
        return -1;
    }
    // The plan's one item text, after a plan that must succeed.
    QString Planned(const std::function<bool(const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &)> &APlanner)
    {
        TVyx4ABCTextReplaceItems items;
        TrecVyx4Selection selection;
        const bool ok = Plan([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A, TrecVyx4Selection &) {
            return APlanner(M, A);
        }, items, selection);
        EXPECT_TRUE(ok);
        if (!ok || items.size() != 1)
            return QString();
        ApplyAndCompile(items, nullptr);
        return items[0].NewText;
    }
    static TrecVyx4SymbolResizeInfo Resize(TVyx4SymbolResizeType AType, float ADelta)
    {
        TrecVyx4SymbolResizeInfo r;
        r.Initialize(AType, ADelta);
        return r;
    }
    const TrecVyx4SectionItem_Attachments &Item() const { return *Model->Attachments_GetItemPtr_FromAttachIndex(FirstItem()); }
};

// The hairpin keeps at least 3 mm; one shorter than that grows to it whatever the key.
TEST_F(PlanResizeTest, HairpinsStopAtTheirShortestLength)
{
    struct Row
    {
        float Length;
        TVyx4InlineChangeAction Action;
        float Expected;
    } rows[] = {
        {3.5f, aticaLength_Horz_Narrow_Large, 3.0f},
        {2.0f, aticaLength_Horz_Narrow_Small, 3.0f},
        {15.0f, aticaLength_Horz_Enlarge_Large, 15.0f + DigitCoefX_ToSize(1.0f)},
        {15.0f, aticaLength_Horz_Narrow_Small, 15.0f - DigitCoefX_ToSize(0.2f)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Length);
        Compile(QStringLiteral(" 1 2 3 4 | $ "),
                {QStringLiteral("Dynamic@@2(-2.50,0.50) = %1, False, False, False, $FF000000, True").arg(row.Length, 0, 'f', 2)});
        const int32_t a = FirstItem();
        ASSERT_GE(a, 0);
        Planned([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A) {
            return CanResizeLineSymbol(M, a, row.Action, A);
        });
        EXPECT_NEAR(Item().ADynamic.Length, row.Expected, 0.01f);
        EXPECT_NEAR(Item().Header.OffsetCoef.X, -2.5f, 0.001f) << "a right-edge resize keeps the left end";
    }
    // At the minimum a narrowing changes nothing and is refused.
    Compile(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("Dynamic@@2(-2.50,0.50) = 3.00, False, False, False, $FF000000, True")});
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanResizeLineSymbol(*Model, FirstItem(), aticaLength_Horz_Narrow_Large, items));
    EXPECT_TRUE(items.empty());
}

// A whole arc resized at its left grows by d, moves left by d and stops aligning itself;
// the right-hand piece of a broken arc takes a right key at its left edge and stays put.
TEST_F(PlanResizeTest, ArcsKeepTheEdgeThatWasNotDragged)
{
    Compile(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("Arc@@2(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True")});
    const int32_t a = FirstItem();
    ASSERT_GE(a, 0);
    const float drawn = Symbol_As<TVyx4SymbolAttachArc>(Model->Attach_GetSymbol(a))->Length();
    Planned([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A) {
        return CanResizeAttachmentsSymbol(M, a, Resize(srtToLeft, 2.4f), A);
    });
    EXPECT_NEAR(Item().Arc.GetLength(), drawn + 2.4f, 0.01f);
    EXPECT_NEAR(Item().Header.OffsetCoef.X, -Size_ToDigitCoefX(2.4f), 0.01f);
    EXPECT_FALSE(Item().Arc.bAutoAlign);

    Compile(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("Arc@@2(0.50,-1.00) = Right, 0, 20.00, 10.00, 0, False, 0, False")});
    const int32_t r = FirstItem();
    ASSERT_GE(r, 0);
    const auto *right = Symbol_As<TVyx4SymbolAttachArc>(Model->Attach_GetSymbol(r));
    ASSERT_TRUE(right && right->IsRight());
    const float before = right->Length();
    Planned([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A) {
        return CanResizeLineSymbol(M, r, aticaLength_Horz_Enlarge_Large, A);
    });
    EXPECT_NEAR(Item().Arc.GetLength(), before - DigitCoefX_ToSize(1.0f), 0.01f);
    EXPECT_NEAR(Item().Header.OffsetCoef.X, 0.5f, 0.001f);
}

// A vertical solid line grown at its top moves up by the whole delta, at its bottom it
// stays; a horizontal one stays centred (d/2); a vertical key on a horizontal line and a
// zero delta are refused.
TEST_F(PlanResizeTest, SolidLinesMoveByTheirEdge)
{
    struct Row
    {
        const char *Code;
        TVyx4SymbolResizeType Type;
        float Delta;
        bool Ok;
        float X, Y, Length;
    } rows[] = {
        {"slv:10.0", srtToTop, 2.0f, true, 0.0f, -Size_ToDigitCoefY(2.0f), 12.0f},
        {"slv:10.0", srtToBottom, 2.0f, true, 0.0f, 0.0f, 12.0f},
        {"slh:10.0", srtToRight, 2.0f, true, Size_ToDigitCoefX(1.0f), 0.0f, 12.0f},
        {"slh:10.0", srtToLeft, 2.0f, true, -Size_ToDigitCoefX(1.0f), 0.0f, 12.0f},
        {"slh:10.0", srtToRight, -20.0f, true, Size_ToDigitCoefX(-3.0f), 0.0f, 4.0f},
        {"slh:10.0", srtToBottom, 2.0f, false, 0, 0, 0},
        {"slh:10.0", srtToRight, 0.0f, false, 0, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.Code) + " " + std::to_string(int(row.Type)) + " " + std::to_string(row.Delta));
        Compile(QStringLiteral(" 1 2 3 4 | $ "),
                {QStringLiteral("Text@@2(0.00,0.00) = AttachText1, {%1}, {}, [], $FF000000, True, False").arg(QLatin1String(row.Code))});
        const int32_t a = FirstItem();
        ASSERT_GE(a, 0);
        if (!row.Ok) {
            TVyx4ABCTextReplaceItems items;
            EXPECT_FALSE(CanResizeAttachmentsSymbol(*Model, a, Resize(row.Type, row.Delta), items));
            EXPECT_TRUE(items.empty());
            continue;
        }
        Planned([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A) {
            return CanResizeAttachmentsSymbol(M, a, Resize(row.Type, row.Delta), A);
        });
        EXPECT_NEAR(Item().Header.OffsetCoef.X, row.X, 0.01f);
        EXPECT_NEAR(Item().Header.OffsetCoef.Y, row.Y, 0.01f);
        auto *text = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(a));
        ASSERT_TRUE(text);
        bool vert = false;
        float length = 0.0f;
        ASSERT_TRUE(text->IsSolidLine(vert, length));
        EXPECT_NEAR(length, row.Length, 0.05f);
    }
}

// The scaled line kinds divide by their length: a line of no length is refused, and a
// shrink past its end stops at 1 mm instead of vanishing or turning into its mirror.
TEST_F(PlanResizeTest, ScaledLinesNeverReachALengthOfZero)
{
    Compile(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("Often@@2(0.00,0.00) = LineHorz, {}")});
    const int32_t a = FirstItem();
    ASSERT_GE(a, 0);
    auto *often = Symbol_As<TVyx4SymbolAttachOften>(Model->Attach_GetSymbol(a));
    ASSERT_TRUE(often);
    bool vert = true;
    float length = 0.0f;
    ASSERT_TRUE(often->IsLineSymbol(vert, length));
    ASSERT_FALSE(vert);
    ASSERT_GT(length, 1.0f);
    Planned([&](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &A) {
        return CanResizeAttachmentsSymbol(M, a, Resize(srtToRight, -length - 5.0f), A);
    });
    EXPECT_NEAR(Item().Often.Transform.Sx, 1.0f / length, 0.005f); // written to two places
    often = Symbol_As<TVyx4SymbolAttachOften>(Model->Attach_GetSymbol(a));
    ASSERT_TRUE(often && often->IsLineSymbol(vert, length));
    EXPECT_NEAR(length, 1.0f, 0.05f);

    // Squashed to nothing by its transform, it has no length to scale.
    TrecVyx4SectionItem_Attachments flat = Item();
    flat.Often.Transform.Sx = 0.0f;
    Compile(QStringLiteral(" 1 2 3 4 | $ "), {flat.ToABCText()});
    often = Symbol_As<TVyx4SymbolAttachOften>(Model->Attach_GetSymbol(FirstItem()));
    ASSERT_TRUE(often && often->IsLineSymbol(vert, length));
    ASSERT_NEAR(length, 0.0f, 0.001f);
    TVyx4ABCTextReplaceItems items;
    for (const float delta : {2.0f, -2.0f}) {
        EXPECT_FALSE(CanResizeAttachmentsSymbol(*Model, FirstItem(), Resize(srtToRight, delta), items));
        EXPECT_TRUE(items.empty());
    }
}

} // namespace
