// Moving attachments: offsets, headers, re-anchoring without moving, the too-far rule,
// the clean-up of the reformat command and the batch tool's counters.
#include "PlanFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"

#include <cmath>

namespace {

using kvtest::PlanTest;

// Writes an offset the way the planners do, with two decimals and no space, so that expected texts
// can be compared literally.
QString Coef(const TGPPointF &P) { return QString::asprintf("(%.2f,%.2f)", double(P.X), double(P.Y)); }

class PlanAttachOffsetsTest : public PlanTest
{
protected:
    // The attach index of attachments item i.
    int32_t Item(int32_t i) const { return Model->Attachments_GetAttachIndexFromAttachmentsIndex(i); }

    float BasicX(int32_t b) const { return Model->Basic_GetSymbol(b)->Pos().X; }

    TGPPointF AttachPos(int32_t a) const { return Model->Attach_GetSymbol(a)->Pos(); }

    // Turns one planned item into a whole plan. The item holds a range in the document text, so it
    // must come from the current model: after an edit, items planned earlier may point at the
    // wrong place.
    bool ApplyOne(const TrecVyx4ABCTextReplaceItem &AItem)
    {
        return Edit([AItem](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            I.assign(1, AItem);
            return true;
        });
    }
};

TEST_F(PlanAttachOffsetsTest, OffsetChangesWriteTwoDecimals)
{
    Compile(QStringLiteral(" 1234 $ "), {QStringLiteral("Text@@2(1,2) = AttachText1, a, {}, [], $FF000000, True, False"),
                                         QStringLiteral("Often@@3(0.00,0.00) = HuanQi, {}")});
    const int32_t text = Item(0);
    TrecVyx4ABCTextReplaceItem item;
    // The given value is added to the offset there: (1,2) plus (0.5,-1.0) gives (1.50,1.00). The
    // item replaces only the brackets, not the whole line.
    ASSERT_TRUE(Attachments_CanChangeOffsetCoef(*Model, text, TGPPointF(0.5f, -1.0f), item));
    EXPECT_EQ(item.NewText, QStringLiteral("(1.50,1.00)"));
    EXPECT_EQ(Doc->GetABCTextFromRange(item.TextRange), QStringLiteral("(1,2)"));
    // Here the value replaces the old offset. Rounding to two decimals turns -0.006 into -0.01 and
    // 3.456 into 3.46.
    ASSERT_TRUE(Attachments_CanSetOffsetCoef(*Model, text, TGPPointF(-0.006f, 3.456f), item));
    EXPECT_EQ(item.NewText, QStringLiteral("(-0.01,3.46)"));
    // A value that isn't a number must never reach the text. The refused call also resets the
    // item, which still held the plan from above.
    EXPECT_FALSE(Attachments_CanSetOffsetCoef(*Model, text, TGPPointF(NAN, 0), item));
    EXPECT_TRUE(item.IsInvalid());

    // The X alone, for the kinds asked: a text is no often-used mark.
    const TVyx5AttachmentsOperationObjectSet often = AttachmentsOperationObject_Bit(aooAttachOften);
    EXPECT_FALSE(CanChangeAttachmentsOffsetCoefX(*Model, text, often, 2.0f, false, item));
    ASSERT_TRUE(CanChangeAttachmentsOffsetCoefX(*Model, Item(1), often, 2.0f, true, item));
    EXPECT_EQ(item.NewText, QStringLiteral("Often@@3(2.00,0.00)"));
    // With false the X is set and not added: 1 becomes -4.00, not -3.00, and Y keeps its value of
    // 2. None of the items above was applied, so the document still has (1,2) here.
    ASSERT_TRUE(CanChangeAttachmentsOffsetCoefX(*Model, text, AttachmentsOperationObjectSet_All, -4.0f, false, item));
    ASSERT_TRUE(ApplyOne(item));
    EXPECT_TRUE(AttachmentLines()[0].startsWith(QStringLiteral("Text@@2(-4.00,2.00) = "))) << AttachmentLines()[0].toStdString();

    // Every attachment of one basic symbol moves; a voice arc is not an item.
    Compile(QStringLiteral(" (12) 3 $ "), {QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}"),
                                            QStringLiteral("Often@@2(1.00,1.00) = HuanQi, {}"),
                                            QStringLiteral("Often@@3(1.00,1.00) = HuanQi, {}")});
    // Both marks on symbol 1 move by the same amount: (0,0) becomes (1,-1) and (1,1) becomes
    // (2,0). The arc ending on that symbol and the mark on the next one stay.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return AttachmentsOfSingleBasicSymbol_CanMove(M, 1, TGPPointF(1, -1), I);
    }));
    EXPECT_EQ(AttachmentLines(), (QStringList{QStringLiteral("Often@@2(1.00,-1.00) = HuanQi, {}"),
                                              QStringLiteral("Often@@2(2.00,0.00) = HuanQi, {}"),
                                              QStringLiteral("Often@@3(1.00,1.00) = HuanQi, {}")}));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return AttachmentsOfSingleBasicSymbol_CanRemove(M, 1, I);
    }));
    EXPECT_EQ(AttachmentLines(), QStringList{QStringLiteral("Often@@3(1.00,1.00) = HuanQi, {}")});
    TVyx4ABCTextReplaceItems items;
    // Symbol 0 carries only the start of the voice arc, so there is nothing to move.
    EXPECT_FALSE(AttachmentsOfSingleBasicSymbol_CanMove(*Model, 0, TGPPointF(1, 1), items));
    EXPECT_FALSE(AttachmentsOfSingleBasicSymbol_CanRemove(*Model, -1, items));
}

TEST_F(PlanAttachOffsetsTest, AMoveOffThePaperIsRefused)
{
    Compile(QStringLiteral(" 1234 $ "), {QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}")});
    const int32_t a = Item(0);
    const TGPPointF at = Model->Basic_GetSymbol(1)->Pos();
    // The limits come from the paper in the document options, so the rows follow whatever size is
    // set there.
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    const struct
    {
        const char *Name;
        TGPPointF To; // mm on the page
        bool Ok;
    } rows[] = {
        {"inside", {paper.Width / 2, paper.Height / 2}, true},
        {"left of the paper", {-1.0f, at.Y}, false},
        {"right of it", {paper.Width + 1.0f, at.Y}, false},
        {"on the right edge", {paper.Width + 0.2f, at.Y}, false},
        {"above", {at.X, -1.0f}, false},
        {"below", {at.X, paper.Height + 1.0f}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // The planner takes an offset from the note, in digit sizes, while the rows give places on
        // the page in mm. The distance from the note to the target is therefore converted first.
        const TGPPointF coef = SizePt_ToDigitCoef(TGPPointF(row.To.X - at.X, row.To.Y - at.Y));
        TrecVyx4ABCTextReplaceItem item;
        EXPECT_EQ(CanChangeAttachmentsSymbolOffsetCoef(*Model, a, coef, item), row.Ok);
        if (row.Ok) {
            // A move keeps the anchor, so the head still names the second symbol and only the
            // offset changes.
            EXPECT_EQ(item.NewText, QStringLiteral("Often@@2") + Coef(coef));
        }
    }
}

// The drawn place is the anchor's place plus the offset. Hanging the mark on another note
// therefore has to change the offset by the distance between the two notes, or the mark would
// jump.
TEST_F(PlanAttachOffsetsTest, ReanchoringKeepsTheDrawnPlace)
{
    Compile(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("Often@@2(0.30,-1.00) = HuanQi, {}")});
    const TGPPointF before = AttachPos(Item(0));
    TrecVyx4ABCTextReplaceItem item;
    // Indices count from 0 and include the barline at 4, so 6 is the second note of the second
    // measure.
    ASSERT_TRUE(CanChangeAttachmentsSymbolAttachTo(*Model, Item(0), 6, item));
    ASSERT_TRUE(ApplyOne(item));
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{6});
    EXPECT_NEAR(AttachPos(Item(0)).X, before.X, 0.01);
    EXPECT_NEAR(AttachPos(Item(0)).Y, before.Y, 0.01);
    // Neither a target symbol nor an attachment that doesn't exist is accepted.
    EXPECT_FALSE(CanChangeAttachmentsSymbolAttachTo(*Model, Item(0), 99, item));
    EXPECT_FALSE(CanChangeAttachmentsSymbolAttachTo(*Model, -1, 2, item));
}

TEST_F(PlanAttachOffsetsTest, ATooFarMarkMovesToTheNearerNeighbourOfItsLine)
{
    // Two lines: the first ends with its Return (index 4), the second starts at 5.
    const QString voice = QStringLiteral(" 1234 $ \r 5671 $ ");
    Compile(voice);
    const float x1 = BasicX(1), x2 = BasicX(2), x4 = BasicX(4);
    // The mark's own offset of its catalogue row is in the drawn place too: measure it.
    Compile(voice, {QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}")});
    // With a written offset of zero, what remains between mark and note is the mark's own offset.
    // It is subtracted below, so that each row can say where the mark is really drawn.
    const float own = AttachPos(Item(0)).X - x1;
    const struct
    {
        const char *Name;
        int32_t On;    // basic index the mark hangs on
        float DrawnX;  // where it is drawn, mm
        // The expected new anchor. A mark at 0.8 of the way from symbol 1 to 2 goes to 2, while at
        // 0.5 neither is nearer and it stays. Behind the Return at 4 there is no further
        // neighbour, because symbol 5 belongs to the next line.
        int32_t After; // -1: kept
    } rows[] = {
        {"near its own note", 1, x1 + 0.1f * (x2 - x1), -1},
        {"nearer the next note", 1, x1 + 0.8f * (x2 - x1), 2},
        {"nearer the previous note", 2, x1 + 0.2f * (x2 - x1), 1},
        {"half way: a tie keeps it", 1, (x1 + x2) / 2, -1},
        {"past its line's Return", 4, x4 + 60.0f, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Compiled without the mark first, so that BasicX() reads the place of the note the offset
        // is worked out from.
        Compile(voice);
        const TGPPointF coef = SizePt_ToDigitCoef(TGPPointF(row.DrawnX - own - BasicX(row.On), 0));
        // The text counts symbols from 1, the model from 0.
        Compile(voice, {QStringLiteral("Often@@%1%2 = HuanQi, {}").arg(row.On + 1).arg(Coef(coef))});
        const TGPPointF drawn = AttachPos(Item(0));
        // Neither a valid index nor -1, so the -1 expected for a kept mark must have been written
        // by the check.
        int32_t to = -7;
        TrecVyx4ABCTextReplaceItem item;
        const bool moved = CheckAttachments_TooFar(*Model, Item(0), to, item);
        EXPECT_EQ(moved, row.After >= 0);
        EXPECT_EQ(to, row.After);
        int32_t count = -1;
        TVyx4ABCTextReplaceItems all;
        // The check over all attachments must agree with the single one. It only plans, so the
        // item from above still fits the text when it is applied below.
        EXPECT_EQ(CheckAllAttachments_TooFar(*Model, count, all), moved);
        EXPECT_EQ(count, moved ? 1 : 0);
        if (!moved)
            continue;
        ASSERT_TRUE(ApplyOne(item));
        EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{row.After});
        EXPECT_NEAR(AttachPos(Item(0)).X, drawn.X, 0.01);
        EXPECT_NEAR(AttachPos(Item(0)).Y, drawn.Y, 0.01);
    }
    // A right grace is held to the same rule.
    const QString grace = QStringLiteral("Text@@2%1 = AttachText1, {hyy:6}, {}, [], $FF000000, True, False");
    Compile(voice, {grace.arg(Coef(TGPPointF(0, 0)))});
    // A grace has its own distance from the note, so it is measured again and not taken from the
    // mark above.
    const float graceOwn = AttachPos(Item(0)).X - x1;
    // Puts the grace at 0.9 of the way to the next note, clearly nearer to symbol 2.
    Compile(voice, {grace.arg(Coef(SizePt_ToDigitCoef(TGPPointF(0.9f * (x2 - x1) - graceOwn, 0))))});
    {
        int32_t to = 0;
        TrecVyx4ABCTextReplaceItem item;
        EXPECT_TRUE(CheckAttachments_TooFar(*Model, Item(0), to, item));
        EXPECT_EQ(to, 2);
    }
    // Texts other than right graces are never too far.
    Compile(voice, {QStringLiteral("Text@@2(9.00,0.00) = AttachText1, a, {}, [], $FF000000, True, False")});
    int32_t to = 0;
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CheckAttachments_TooFar(*Model, Item(0), to, item));
    EXPECT_EQ(to, -1);
}

TEST_F(PlanAttachOffsetsTest, TheReformatStepDeletesItemsWithoutSymbolAndNormalisesTheRest)
{
    // The five lines cover a good item, one whose symbol 99 doesn't exist, two empty lines and
    // another good item. The missing symbol shows as anchor -1, and the empty lines give no
    // anchor.
    Compile(QStringLiteral(" 1234 | 5671 $ "), {QStringLiteral("Often@@7(0.00,0.00) = HuanQi, {}"),
                                                 QStringLiteral("Often@@99(0.00,0.00) = HuanQi, {}"),
                                                 QString(), QString(),
                                                 QStringLiteral("Often@@2(1.00,0.00) = HuanQi, {}")});
    ASSERT_EQ(AttachmentAnchors(), (std::vector<int32_t>{6, -1, 1}));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(M, I);
    }));
    // The valid items keep their symbols and their order; only the one without a symbol is gone.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{6, 1}));
    for (const QString &line : AttachmentLines())
        EXPECT_FALSE(line.contains(QStringLiteral("@@"))) << line.toStdString();
    // Nothing left to do.
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(Attachments_CleanUpInvalidSectionItem(*Model, items));
    // Two items are left, so index 2 is one past the end and must be refused.
    EXPECT_FALSE(Attachments_CanDelete_FromAttachmentsIndex(*Model, 2, items.emplace_back()));
}

TEST_F(PlanAttachOffsetsTest, CountersGoTextExtendBranchOftenDynamic)
{
    Compile(QStringLiteral(" 1234 $ "),
            {QStringLiteral("Dynamic@@2(-2.50,0.50) = 15.00, False, False, False, $FF000000, True"),
             QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}"), QStringLiteral("Often@@3(0.00,0.00) = HuanQi, {}"),
             QStringLiteral("Extend@@3(-2.50,0.00) = {{\\xf00c}}"),
             QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
             QStringLiteral("Brace@@2(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []")});
    using A = std::array<int32_t, 5>;
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromBasicRange(*Model, TQvRange::Create(0, 5)), (A{1, 1, 0, 2, 1}));
    // Only symbol 2 is in the range, and the often mark and the extend written with "@@3" hang on
    // it.
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromBasicRange(*Model, TQvRange::Create(2, 1)), (A{0, 1, 0, 1, 0}));
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromBasicRange(*Model, TQvRange::Create(3, 9)), (A{}));
    // Starts as an empty selection left of symbol 0; moving its end to the right of symbol 2 makes
    // it cover 0 to 2, the symbols all the attachments here hang on.
    Model->InternalStatus.Selection.InitializeToEmpty(0, false);
    Model->InternalStatus.Selection.CaretPos_End.BasicIndex = 2;
    Model->InternalStatus.Selection.CaretPos_End.bRight = true;
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromSelection(*Model), (A{1, 1, 0, 2, 1}));
    // The whole first page holds them all; a page that does not exist holds none.
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    TrecVyx4RectAtPage area;
    area.Initialize(0, paper);
    EXPECT_FALSE(AttachmentsOperation_SelectingAreaIsNoSymbol(*Model, area));
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromSelectingArea(*Model, area), (A{1, 1, 0, 2, 1}));
    // Pages are counted from 0, so 5 is far behind the single line of this voice.
    area.Initialize(5, paper);
    EXPECT_TRUE(AttachmentsOperation_SelectingAreaIsNoSymbol(*Model, area));
    EXPECT_EQ(AttachmentsOperation_GetItemsCount_FromSelectingArea(*Model, area), (A{}));
    const int32_t brace = Item(5);
    // Even the set of all kinds doesn't include the brace, which agrees with the counters leaving
    // it out.
    EXPECT_FALSE(AttachmentsOperation_AttachmentsIsTypeOf(*Model, brace, AttachmentsOperationObjectSet_All));
    EXPECT_TRUE(
        AttachmentsOperation_AttachmentsIsTypeOf(*Model, Item(0), AttachmentsOperationObject_Bit(aooAttachDynamic)));
    EXPECT_FALSE(
        AttachmentsOperation_AttachmentsIsTypeOf(*Model, Item(0), AttachmentsOperationObject_Bit(aooAttachText)));
}

} // namespace
