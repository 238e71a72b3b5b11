// Page symbols moved, copied, edited, deleted and cycled; sections cleared; symbols off
// the paper cleaned away.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"

namespace {

using kvtest::PlanTest;

class PlanPageSymbolsTest : public PlanTest
{
protected:
    // The new document's text with page items appended to its page section.
    void CompileWithPage(const QStringList &AItems, const QStringList &AAttachments = {})
    {
        QString text = kvtest::PlanDocText(QStringLiteral(" 12 | 34 $ "), AAttachments);
        // Each item becomes a line of its own directly under the section's heading. The order in
        // the list is the order in the section, and so gives the page symbol indexes the tests
        // use.
        text.replace(QStringLiteral(".Page\r"), QStringLiteral(".Page\r") + AItems.join(u'\r') + u'\r');
        CompileText(text);
    }

    bool ApplyOne(const TrecVyx4ABCTextReplaceItem &AItem)
    {
        // The tests here call most planners directly and look at the item. This wraps such a
        // finished item as a planner, so that applying it goes through the same edit and the same
        // checks as any other plan.
        return Edit([AItem](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            I.assign(1, AItem);
            return true;
        });
    }

    TGPRectF Page_BoundsOf(int32_t APageSymbol) const { return Model->Page_GetSymbolBounds_RectAtPage(APageSymbol).Rect; }

    QStringList PageLines() const
    {
        QStringList lines;
        for (const auto &item : Doc->Section_Page.Buffer)
            lines << Doc->GetABCTextFromRange(item.ParseInfo.ABCTextRange);
        return lines;
    }
};

TEST_F(PlanPageSymbolsTest, ClearingSections)
{
    CompileWithPage({QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text")},
                    {QStringLiteral("Often@@1(0.00,0.00) = HuanQi, {}")});
    TrecVyx4ABCTextReplaceItem item;
    ASSERT_TRUE(CanClearSection(*Model, astVoice, item));
    // The cleared voice keeps one "$". Without it the rebuilt score would have no closing Return,
    // and the count of one symbol below would fail.
    EXPECT_EQ(item.NewText, QStringLiteral(".Voice\r $\r\r\r"));
    ASSERT_TRUE(ApplyOne(item));
    // The voice is still a voice: its closing Return reads back.
    EXPECT_EQ(Model->Basic_GetCount(), 1);
    EXPECT_TRUE(Model->Basic_IsReturn(0));

    CompileWithPage({QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text")});
    ASSERT_TRUE(CanClearSection_Page(*Model, item));
    ASSERT_TRUE(ApplyOne(item));
    EXPECT_EQ(Model->PageBuffer_GetCount(), 0);

    // ".Title" keeps its "LinePos" line.
    QString text = kvtest::PlanDocText(QStringLiteral(" 1 $ "));
    text.replace(QStringLiteral(".Title\r"), QStringLiteral(".Title\rLinePos = 1, 2\r"));
    CompileText(text);
    ASSERT_TRUE(CanClearSection(*Model, astTitle, item));
    EXPECT_EQ(item.NewText, QStringLiteral(".Title\rLinePos = 1, 2\r\r"));

    // A template of a text without ".Page": four sections are cleared.
    text = kvtest::PlanDocText(QStringLiteral(" 1 $ "));
    text.replace(QStringLiteral(".Page\r"), QString());
    CompileText(text);
    TVyx4ABCTextReplaceItems items;
    ASSERT_TRUE(CanClearSections_ForMakeTemplate(*Model, items));
    EXPECT_EQ(items.size(), 4u);
    EXPECT_FALSE(CanClearSection_Page(*Model, item));
}

TEST_F(PlanPageSymbolsTest, OffThePaper)
{
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    const auto memoAt = [](float X, float Y) {
        return QStringLiteral("Memo@1,%1,%2 = 40, Memo1, AlignLeft, False, text").arg(double(X)).arg(double(Y));
    };
    CompileWithPage({memoAt(10, 20)});
    const TGPRectF box = Page_BoundsOf(0);
    // The box's own offset from its location, so that edges can be placed exactly.
    const float dx = box.X - 10;
    const struct
    {
        const char *Name;
        float X, Y;
        bool bDeleted;
    } rows[] = {
        {"inside", 10, 20, false},
        {"overlapping the right edge", paper.Width - box.Width / 2 - dx, 20, false},
        {"touching the right edge only", paper.Width - dx, 20, true},
        {"beyond the bottom", 10, paper.Height + 5, true},
        {"touching the left edge only", -box.Width - dx, 20, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        CompileWithPage({memoAt(row.X, row.Y)});
        TVyx4ABCTextReplaceItems items;
        // The count starts at -1, a value no planner should report, so a planner that refuses
        // without setting it to 0 is noticed.
        int32_t count = -1;
        const TGPRectF b = Page_BoundsOf(0);
        EXPECT_EQ(CanClearOutOfPage_Page(*Model, items, count), row.bDeleted) << b.X << ", " << b.Y << ", " << b.Width;
        EXPECT_EQ(count, row.bDeleted ? 1 : 0);
        EXPECT_EQ(CanCleanupOutOfPage_All(*Model, items, count), row.bDeleted);
    }
    // An attachment pushed far off the paper goes too.
    CompileWithPage({}, {QStringLiteral("Often@@1(0.00,900.00) = HuanQi, {}"), QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}")});
    // The count is part of the planner's answer: a plan that succeeds with any other number of
    // items than one makes the edit fail.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        int32_t count = 0;
        return CanClearOutOfPage_Attachments(M, I, count) && count == 1;
    }));
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{1});
}

TEST_F(PlanPageSymbolsTest, MovingCopyingEditingAndCycling)
{
    CompileWithPage({QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text"),
                     QStringLiteral("Memo@1,50,60 = 40, Memo1, AlignLeft, False, two")});
    ASSERT_EQ(Model->PageBuffer_GetCount(), 2);
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight h;
    // Cycling: the first of the page, the next, and round.
    ASSERT_TRUE(CanToggleHighlight_PageSymbol(*Model, h));
    EXPECT_EQ(h.PageSymbolIndex, 0);
    // The planner reads the highlight from the model but writes the next one to its own argument,
    // so each step has to be put back before the next call. With two memos the round is 0, 1 and 0
    // again.
    Model->InternalStatus.Highlight = h;
    ASSERT_TRUE(CanToggleHighlight_PageSymbol(*Model, h));
    EXPECT_EQ(h.PageSymbolIndex, 1);
    Model->InternalStatus.Highlight = h;
    ASSERT_TRUE(CanToggleHighlight_PageSymbol(*Model, h));
    EXPECT_EQ(h.PageSymbolIndex, 0);

    // In place: 2.5 mm down.
    Model->InternalStatus.Highlight.InitializeToPage(0);
    ASSERT_TRUE(CanInlineEditPageSymbol_Highlight(*Model, aticaMoveDown_Large, item));
    ASSERT_TRUE(ApplyOne(item));
    // The move rewrites the whole item, not just the place. Numbers come back with fixed decimals,
    // 20 plus 2.5 as "22.50", and the colour and flag that the input left out are written with
    // their defaults.
    EXPECT_EQ(PageLines()[0], QStringLiteral("Memo@1,10.00,22.50 = 40.0, Memo1, AlignLeft, False, $FF000000, True, text"))
        << PageLines()[0].toStdString();
    // A copy elsewhere, highlighted.
    Model->InternalStatus.Highlight.InitializeToPage(1);
    ASSERT_TRUE(CanDuplicatePageSymbol_Highlight(*Model, TrecVyx4PagePos::Create(0, TGPPointF(30, 40)), item, h));
    // The copy would follow symbols 0 and 1, so the new highlight is 2. The item is not applied,
    // and the checks after this still see two memos.
    EXPECT_EQ(h.PageSymbolIndex, 2);
    // A memo removed; the title block or a non-memo item is not a memo.
    TrecVyx4SectionItem_Page memo = *Model->GetSectionItemPtr_Page(1);
    ASSERT_TRUE(CanEditMemo_Highlight(*Model, setRemove, memo, item, h));
    EXPECT_TRUE(h.IsEmpty());
    // Adding is refused while a page symbol is highlighted, and index 7 lies past the two memos.
    EXPECT_FALSE(CanEditMemo_Highlight(*Model, setAdd, memo, item, h));
    EXPECT_FALSE(CanEditMemo(*Model, setRemove, 7, memo, item));
    ASSERT_TRUE(CanDeletePageSymbol_Highlight(*Model, item, h));
    EXPECT_TRUE(h.IsEmpty());
}

TEST_F(PlanPageSymbolsTest, InPlaceMovesOfAPageSymbol)
{
    // (The refusal of a move onto the next page goes through the view's page layout,
    // which a model without a view does not have.)
    CompileWithPage({QStringLiteral("Memo@1,10,20 = 40, Memo1, AlignLeft, False, text")});
    // The plans are not applied, so every row starts again from 10, 20. A small step is 0.5 and a
    // large one 2.5: left by a large step gives 7.50. Mirroring is accepted but leaves the
    // location alone.
    const struct
    {
        TVyx4InlineChangeAction Action;
        const char *Location;
    } rows[] = {
        {aticaMoveUp_Small, "Memo@1,10.00,19.50 ="},   {aticaMoveLeft_Large, "Memo@1,7.50,20.00 ="},
        {aticaMoveRight_Small, "Memo@1,10.50,20.00 ="}, {aticaMirror, "Memo@1,10.00,20.00 ="},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Location);
        TrecVyx4ABCTextReplaceItem item;
        ASSERT_TRUE(CanInlineEditPageSymbol(*Model, 0, row.Action, item));
        EXPECT_TRUE(item.NewText.startsWith(QString::fromUtf8(row.Location))) << item.NewText.toStdString();
    }
    TrecVyx4ABCTextReplaceItem item;
    // There is one memo, so index 1 is past the end. The highlight form is refused because nothing
    // has been highlighted in this test.
    EXPECT_FALSE(CanInlineEditPageSymbol(*Model, 1, aticaMoveUp_Small, item));
    EXPECT_FALSE(CanInlineEditPageSymbol_Highlight(*Model, aticaMoveUp_Small, item));
}

} // namespace
