// Marks of a multi-part system's brace (extra line, repeat dots, vertical line and their
// removal), a vertical line at a symbol, and widths fitted to lines: a stretch squeezed
// onto one line and barlines spread evenly.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LineFit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "notation/Vyx4.Symbol.AttachText.h"

namespace {

using kvtest::PlanTest;

class PlanSystemMarksTest : public PlanTest
{
protected:
    // Three parts of two measures each, joined by a brace of the style.
    void CompileThreeParts(const char *AStyle = "ZhiKuoHao")
    {
        const QString line = QStringLiteral(" 1 2 | 3 4 :| $ ");
        for (float length : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
            Compile(line + u'\r' + line + u'\r' + line,
                    {QStringLiteral("Brace@1,1(-1.00,-1.00) = %1, Left, %2, []").arg(QLatin1String(AStyle)).arg(double(length), 0, 'f', 1)});
            if (Model->GetSystemLineCount() >= 1 && Model->System_GetPartsCount(0) == 3)
                return;
        }
        FAIL() << "no three-part system";
    }
    int32_t Brace() const
    {
        for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
            if (Model->Attach_IsAttachBrace(a))
                return a;
        return -1;
    }
    float BraceLength() const { return Model->Attachments_GetItemPtr_FromAttachIndex(Brace())->Brace.Length; }
    float BraceExtra() const { return Model->Attachments_GetItemPtr_FromAttachIndex(Brace())->Brace.Length_ExtraLine; }
    // The vertical solid lines (lengths) and the extends hanging on a basic symbol.
    std::vector<float> SolidLines(int32_t b) const
    {
        std::vector<float> lengths;
        for (int32_t a : Model->Attach_GetAttachmentsArray(b, sbstNone)) {
            bool bVert = false;
            float length = 0;
            if (auto *text = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(a)); text && text->IsSolidLine(bVert, length))
                lengths.push_back(length);
        }
        return lengths;
    }
    size_t Extends(int32_t b) const { return Model->Attach_GetAttachmentsArray(b, sbstAttachExtend).size(); }
    float SystemHeight() const
    {
        return Model->Line_GetBarlineBottom(Model->System_GetLineIndex(0, 2)) - Model->Line_GetBarlineTop(Model->System_GetLineIndex(0, 0));
    }
};

TEST_F(PlanSystemMarksTest, TheBracesExtraLineCoversTheTopParts)
{
    CompileThreeParts();
    // Over one part, over two, and away again; with a line the brace's whole extent
    // stays from the first barline top to the bottom.
    std::vector<float> extras, totals;
    for (int32_t parts : {1, 2, 0}) {
        SCOPED_TRACE(parts);
        ASSERT_TRUE(Edit([this, parts](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            TrecVyx4ABCTextReplaceItem item;
            const bool ok = System_CanSetBraceExtraLine(M, Brace(), parts, item);
            I.assign(1, item);
            return ok;
        }));
        extras.push_back(BraceExtra());
        totals.push_back(BraceLength() + BraceExtra());
    }
    EXPECT_GT(extras[0], 1.0f);
    EXPECT_GT(extras[1], extras[0] + 1.0f);
    EXPECT_FLOAT_EQ(extras[2], 0.0f);
    EXPECT_NEAR(totals[0], totals[1], 0.2f);
    EXPECT_GT(totals[0], SystemHeight() - 1.0f);

    TrecVyx4ABCTextReplaceItem item;
    // As many parts as the system has, a curly brace, no brace: refused.
    EXPECT_FALSE(System_CanSetBraceExtraLine(*Model, Brace(), 3, item));
    EXPECT_FALSE(System_CanSetBraceExtraLine(*Model, Brace(), -1, item));
    EXPECT_FALSE(System_CanSetBraceExtraLine(*Model, Brace() + 100, 1, item));
    CompileThreeParts("HuaKuoHao");
    EXPECT_FALSE(System_CanSetBraceExtraLine(*Model, Brace(), 1, item));
    EXPECT_TRUE(System_CanSetBraceExtraLine(*Model, Brace(), 0, item));
}

// Dots and a vertical line at the brace, through-barlines on the repeat barline: the
// removal takes them all and shows the parts' barlines again.
TEST_F(PlanSystemMarksTest, BraceMarksComeAndGoTogether)
{
    CompileThreeParts();
    const auto byBrace = [](bool (*APlan)(const TVyx4SimpleBuffer &, int32_t, TVyx4ABCTextReplaceItems &)) {
        return [APlan](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            for (int32_t a = 0; a < M.Attach_GetCount(); ++a)
                if (M.Attach_IsAttachBrace(a))
                    return APlan(M, a, I);
            return false;
        };
    };
    // Twice each: a second run replaces the first.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Edit(byBrace(&System_CanAddRepeatDotsToBrace)));
        ASSERT_TRUE(Edit(byBrace(&System_CanAddVertLineToBrace)));
    }
    EXPECT_EQ(Extends(0), 3u);
    ASSERT_EQ(SolidLines(0).size(), 1u);
    EXPECT_NEAR(SolidLines(0)[0], SystemHeight(), 0.1f);
    EXPECT_EQ(Model->Attach_GetAttachmentsArray(0, sbstAttachExtend).size(), 3u);
    // The dots stand right of the brace's right edge, one per part, top down.
    std::vector<float> ys;
    for (int32_t a : Model->Attach_GetAttachmentsArray(0, sbstAttachExtend)) {
        EXPECT_GT(Model->Attach_GetSymbol(a)->Pos().X, Model->Attach_GetSymbol(Brace())->BoundsWithPos().GetRight());
        ys.push_back(Model->Attach_GetSymbol(a)->Pos().Y);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_GT(ys[1] - ys[0], 5.0f);
    EXPECT_GT(ys[2] - ys[1], 5.0f);
    ASSERT_TRUE(Edit(byBrace(&System_CanAddSolidLineToBarline_FromBrace)));
    const QString marked = Doc->ABCText();
    ASSERT_TRUE(Edit(byBrace(&System_CanRemoveSolidLinesAndRepeatDots_FromBrace)));
    EXPECT_EQ(Extends(0), 0u);
    EXPECT_TRUE(SolidLines(0).empty());
    for (int32_t b = 0; b < Model->Basic_GetCount(); ++b) {
        EXPECT_TRUE(SolidLines(b).empty()) << b;
        if (Model->Basic_IsBarline(b)) {
            EXPECT_EQ(Model->Basic_GetSymbol(b)->GetControlOptionsPtr()->HideLevel, shlNone) << b;
        }
    }
    EXPECT_TRUE(Doc->ABCText().contains(QStringLiteral("Brace@")));
    EXPECT_NE(Doc->ABCText(), marked);
    // Nothing left to remove.
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(System_CanRemoveSolidLinesAndRepeatDots_FromBrace(*Model, Brace(), items));

    // A single part has no system to mark.
    Compile(QStringLiteral(" 1 2 | 3 4 | $ "), {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 10.0, []")});
    ASSERT_GE(Brace(), 0);
    EXPECT_FALSE(System_CanAddRepeatDotsToBrace(*Model, Brace(), items));
    EXPECT_FALSE(System_CanAddVertLineToBrace(*Model, Brace(), items));
}

TEST_F(PlanSystemMarksTest, AVerticalLineAtASymbolIsBarlineHigh)
{
    Compile(QStringLiteral(" 1 2 | 3 4 | $ "));
    for (int32_t b : {0, 2}) {
        ASSERT_TRUE(Edit([b](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanAddVertLine(M, b, I);
        }));
        ASSERT_EQ(SolidLines(b).size(), 1u);
        EXPECT_NEAR(SolidLines(b)[0], Model->Line_GetBarlineBottom(0) - Model->Line_GetBarlineTop(0), 0.1f);
    }
    EXPECT_EQ(Doc->ABCText().count(QStringLiteral(".Attachments")), 1);
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(CanAddVertLine(*Model, Model->Basic_GetCount() - 1, items)) << "a Return";
    EXPECT_FALSE(CanAddVertLine(*Model, -1, items));
}

QString LongParagraph(int32_t AMeasures)
{
    QString voice;
    for (int32_t i = 0; i < AMeasures; ++i)
        voice += QStringLiteral(" 1 2 3 4 |");
    return voice;
}

TEST_F(PlanSystemMarksTest, AStretchSqueezesOntoOneLine)
{
    Compile(LongParagraph(16) + QStringLiteral(" $ \r 5 6 | $ "));
    ASSERT_GE(Model->GetLinesCount(), 4) << "the long paragraph wraps";
    const int32_t firstOfLine2 = Model->Line_GetFirstBasicIndex(1);
    // From the middle of the first line into the second: the second line's measure joins.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(3, false),
                                               TrecVyx4CaretPos_Index::Create(firstOfLine2 + 1, true));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return CanMakeIntoSingleLine_Selection(M, I, S);
    }));
    EXPECT_EQ(Model->GetLineIndexFromBasicIndex(firstOfLine2 + 4), 0);
    EXPECT_NE(Model->GetLineIndexFromBasicIndex(firstOfLine2 + 5), 0);

    // The whole paragraph on one line; the next paragraph stays as it was.
    Compile(LongParagraph(16) + QStringLiteral(" $ \r 5 6 | $ "));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanMakeParagraphsIntoSingleLine_LineRange(M, TQvRange::Create(0, 1), I);
    }));
    EXPECT_EQ(Model->GetParagraphsCount(), 2);
    EXPECT_EQ(Model->Paragraph_GetLineIndexRange(0).Length, 1);
    EXPECT_FALSE(Model->Line_IsOverWidth(0));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(1), Model->Paragraph_GetBasicIndexRange(1));

    TVyx4ABCTextReplaceItems items;
    // Already one line; across a paragraph's end; a stretch that would need a tenth.
    EXPECT_FALSE(CanMakeIntoSingleLine_Range(*Model, TQvRange::Create(0, 4), items));
    EXPECT_FALSE(
        CanMakeIntoSingleLine_Range(*Model, Model->GetBasicIndexRangeFromLineRange(TQvRange::Create(0, 2)), items));
    Compile(LongParagraph(200) + QStringLiteral(" $ "));
    EXPECT_FALSE(CanMakeParagraphsIntoSingleLine_LineRange(*Model, TQvRange::Create(0, 1), items));
}

TEST_F(PlanSystemMarksTest, BarlinesSpreadEvenlyKeepingTheLineWidth)
{
    Compile(QStringLiteral(" 1 | 1 2 3 4 5 6 7 1' | 2 | 3 $ \r 1 2 | 3 4 $ "));
    const auto stops = [this] {
        std::vector<float> x{Model->Basic_GetSymbol(0)->Pos().X};
        const TQvRange line = Model->Line_GetBasicIndexRange_NoReturn(0);
        for (int32_t b = line.StartIndex; b <= line.GetEndIndex(); ++b)
            if (Model->Basic_IsBarline(b) || b == line.GetEndIndex())
                x.push_back(Model->Basic_GetSymbol(b)->Pos().X);
        return x;
    };
    const std::vector<float> before = stops();
    ASSERT_EQ(before.size(), 5u);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanScatterBarlines_KeepWidth_LineRange(M, TQvRange::Create(0, 2), I);
    }));
    const std::vector<float> after = stops();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_NEAR(after.back() - after.front(), before.back() - before.front(), 0.3f);
    const float step = (after.back() - after.front()) / 4.0f;
    for (size_t k = 1; k < after.size(); ++k)
        EXPECT_NEAR(after[k] - after[k - 1], step, 0.3f) << k;
    // A line of one measure has nothing to spread.
    TVyx4ABCTextReplaceItems items;
    Compile(QStringLiteral(" 1 2 3 $ "));
    EXPECT_FALSE(CanScatterBarlines_KeepWidth_LineRange(*Model, TQvRange::Create(0, 1), items));
}

} // namespace
