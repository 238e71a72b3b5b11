// Long rests: the inside-measure text "{ims:type,length,number}" hung on the symbol
// nearest the middle of a measure or a selection, with the covered symbols hidden.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LongRest.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <QLocale>

#include <cmath>

namespace {

using kvtest::PlanTest;

// Adds readers for what these tests compare after an edit: the offset of the mark, the place of a
// symbol and its hide level. They read the model afresh on each call, so values needed from before
// an edit must be stored first.
class PlanLongRestTest : public PlanTest
{
protected:
    // The offset written on the first attachments item.
    TGPPointF FirstOffset() const
    {
        const TrecVyx4SectionItem_Attachments *item = Model->Attachments_GetItemPtr_FromAttachIndex(0);
        // If there is no item, the offset becomes NAN, which is near to no number. The checks on
        // it then fail with a message instead of following a null pointer.
        return item ? item->Header.OffsetCoef : TGPPointF(NAN, NAN);
    }
    // Bounds and position are kept apart on purpose: the length of a mark comes from the bounds,
    // while anchors and offsets are reckoned from the position.
    TGPRectF BoundsOf(int32_t ABasicIndex) const { return Model->Basic_GetSymbol(ABasicIndex)->BoundsWithPos(); }
    float PosXOf(int32_t ABasicIndex) const { return Model->Basic_GetSymbol(ABasicIndex)->Pos().X; }
    TVyx4SymbolHideLevel HideOf(int32_t ABasicIndex) const { return Model->Basic_GetSymbol(ABasicIndex)->HideLevel(); }
};

TEST_F(PlanLongRestTest, TheMarkTextCarriesTypeLengthAndNumberWithAFullStopInAnyLocale)
{
    const QLocale saved;
    // German writes a decimal comma. A length formatted by the locale would come out as 12,5 and
    // split the mark into four fields instead of three.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The length is written with one decimal, so 20.04 becomes 20.0 and 5 becomes 5.0. The value
    // 7.25 is exact in binary and thus a true tie, expected to go up to 7.3. An empty number keeps
    // its comma and leaves the last field blank.
    const struct
    {
        float Length;
        const char *Number;
        int32_t Type;
        const char *Text;
    } rows[] = {
        {12.5f, "4", 0, "{ims:0,12.5,4}"},
        {5.0f, "12", 0, "{ims:0,5.0,12}"},
        {20.04f, "0", 1, "{ims:1,20.0,0}"},
        {7.25f, "", 2, "{ims:2,7.3,}"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        Compile(QStringLiteral(" 1 2 3 4 | $ "));
        const auto r = row;
        ASSERT_TRUE(Edit([r](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return LongRest_CanAdd_NewMethod_2(M, 1, r.Length, QString::fromUtf8(r.Number), 0.25f, -0.5f, I, r.Type);
        }));
        ASSERT_EQ(AttachmentLines().size(), 1);
        EXPECT_TRUE(AttachmentLines().front().contains(QString::fromUtf8(r.Text))) << AttachmentLines().front().toStdString();
        EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{1});
        EXPECT_NEAR(FirstOffset().X, 0.25f, 0.01f);
        EXPECT_NEAR(FirstOffset().Y, -0.5f, 0.01f);
    }
    QLocale::setDefault(saved);
}

TEST_F(PlanLongRestTest, TheMarkAloneRefusesWhatItCannotWrite)
{
    Compile(QStringLiteral(" 1 2 | $ "));
    using B = const TVyx4SimpleBuffer &;
    using I = TVyx4ABCTextReplaceItems &;
    using S = TrecVyx4Selection &;
    // The calls cover an index below the range, one past the end and a length that is not a
    // number. The last call checks that the form taking a symbol index refuses -1 as well.
    EXPECT_FALSE(
        Edit([](B M, I A, S) { return LongRest_CanAdd_NewMethod_2(M, -1, 10, QStringLiteral("4"), 0, 0, A); }));
    EXPECT_FALSE(
        Edit([](B M, I A, S) { return LongRest_CanAdd_NewMethod_2(M, 99, 10, QStringLiteral("4"), 0, 0, A); }));
    EXPECT_FALSE(
        Edit([](B M, I A, S) { return LongRest_CanAdd_NewMethod_2(M, 0, NAN, QStringLiteral("4"), 0, 0, A); }));
    EXPECT_FALSE(Edit([](B M, I A, S) { return LongRest_CanAdd_BasicIndex(M, -1, QStringLiteral("4"), A); }));
}

TEST_F(PlanLongRestTest, AMeasureOfOneNarrowRestGetsLengthFiveAnchoredOnTheRest)
{
    Compile(QStringLiteral(" 1 2 | 0 | 3 4 $ "));
    ASSERT_TRUE(Model->Basic_IsNote_Rest(3));
    const TGPRectF rest = BoundsOf(3);
    // The rest must be narrower than 5, or the 5.0 expected in the mark could be its measured
    // width instead of the lower limit.
    ASSERT_LT(rest.Width, 5.0f);
    const float middle = rest.X + rest.Width / 2.0f;
    // The offset leads from the rest's own position to the middle of its bounds, converted to the
    // unit used in the attachment header. It is worked out before the edit, from the layout the
    // planner sees.
    const float expectedX = Size_ToDigitCoefX(middle - PosXOf(3));
    SetCaret(3, true);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
    ASSERT_EQ(AttachmentLines().size(), 1);
    EXPECT_TRUE(AttachmentLines().front().contains(QStringLiteral("{ims:0,5.0,4}"))) << AttachmentLines().front().toStdString();
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{3});
    // The tolerance is a little over 0.005, the most that rounding to two decimals can take away.
    EXPECT_NEAR(FirstOffset().X, expectedX, 0.006f);
    EXPECT_NEAR(FirstOffset().Y, -0.5f, 0.001f);
    EXPECT_EQ(HideOf(3), shlAll);
    // The barlines around it and the other measures stay shown; the caret stays.
    for (int32_t i : {0, 1, 2, 4, 5, 6})
        EXPECT_NE(HideOf(i), shlAll) << i;
    EXPECT_EQ(Caret().BasicIndex, 3);
}

TEST_F(PlanLongRestTest, AWholeMeasureIsMeasuredFromItsFirstToItsLastSymbolAndAnchoredNearItsMiddle)
{
    Compile(QStringLiteral(" 1 2 3 4 5 | 6 $ "));
    // The measure runs from the left edge of note 1 to the right edge of note 5, without the
    // barline at index 5.
    const float left = BoundsOf(0).X;
    const float right = BoundsOf(4).X + BoundsOf(4).Width;
    const float middle = (left + right) / 2.0f;
    // The nearest position to the middle, the earlier one on a tie.
    int32_t anchor = 0;
    for (int32_t i = 1; i < 5; ++i)
        if (std::fabs(PosXOf(i) - middle) < std::fabs(PosXOf(anchor) - middle))
            anchor = i;
    // The test finds the anchor by its own search and stops if that is not the third note, so the
    // fixed index 2 expected after the edit rests on the real layout.
    ASSERT_EQ(anchor, 2) << "five equal notes centre on the third";
    const float length = right - left;
    // Above the lower limit of 5, so the mark has to show the measured length.
    ASSERT_GT(length, 5.0f);
    // QString::number ignores the default locale and writes a full stop, as the mark does.
    const QString lengthText = QString::number(double(length), 'f', 1);
    // The caret is at the last note and not at the anchor, which shows that the whole measure
    // counts and not the caret's place in it.
    SetCaret(4, true);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
    EXPECT_TRUE(AttachmentLines().front().contains(QStringLiteral("{ims:0,") + lengthText + QStringLiteral(",4}")))
        << AttachmentLines().front().toStdString() << " " << lengthText.toStdString();
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{2});
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(HideOf(i), shlAll) << i;
    EXPECT_NE(HideOf(5), shlAll) << "the closing barline stays shown";
}

TEST_F(PlanLongRestTest, OfTwoEqualNotesTheNearerToTheMiddleIsTheAnchor)
{
    // Two equal notes: the nearer position wins, and the earlier one when they are as near.
    Compile(QStringLiteral(" 1 1 | $ "));
    // The middle comes from the bounds but the distances from the positions, so equal notes need
    // not be equally far. With bounds 0 to 10 and 20 to 30 and positions at the left edges, the
    // middle is 15 and the distances are 15 and 5: the second note wins. The expected anchor is
    // therefore computed.
    const float middle = (BoundsOf(0).X + BoundsOf(1).X + BoundsOf(1).Width) / 2.0f;
    const float d0 = std::fabs(PosXOf(0) - middle);
    const float d1 = std::fabs(PosXOf(1) - middle);
    SetCaret(0, true);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
    EXPECT_EQ(AttachmentAnchors(), std::vector<int32_t>{d1 < d0 ? 1 : 0});
}

TEST_F(PlanLongRestTest, ASelectionIsEmptiedAndOneOverTwoLinesOrAHighlightIsRefused)
{
    const QString voice = QStringLiteral(" 1 2 | 3 4 $ \r 5 6 | $ ");
    Compile(voice);
    // Covers notes 3 and 4 at indexes 3 and 4, so the barline at index 2 lies just outside and
    // must stay shown.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(3, false),
                                               TrecVyx4CaretPos_Index::Create(4, true));
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
    EXPECT_TRUE(Model->Selection_IsEmpty());
    EXPECT_EQ(HideOf(3), shlAll);
    EXPECT_EQ(HideOf(4), shlAll);
    EXPECT_NE(HideOf(2), shlAll);

    // Starts again from the plain voice, because the successful edit above hid symbols and added a
    // mark.
    Compile(voice);
    ASSERT_TRUE(Model->Basic_IsReturn(5));
    // Runs from index 3 in the first line to index 7 in the second, across the Return at 5.
    Model->InternalStatus.Selection.Initialize(TrecVyx4CaretPos_Index::Create(3, false),
                                               TrecVyx4CaretPos_Index::Create(7, true));
    EXPECT_FALSE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));

    Compile(voice);
    SetCaret(1, true);
    // The caret stands in an ordinary measure, where a mark could go, so the refusal must come
    // from the highlight.
    Model->InternalStatus.Highlight.InitializeToBasic(1);
    EXPECT_FALSE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
}

TEST_F(PlanLongRestTest, AMeasureAfterAReturnLeavesTheReturnShown)
{
    Compile(QStringLiteral(" 1 2 | $ \r 3 4 | $ "));
    // The Return at index 3 comes after the barline at 2, so counted by barlines alone it would
    // belong to the measure of notes 3 and 4. Only indexes 4 and 5 may be hidden.
    ASSERT_TRUE(Model->Basic_IsReturn(3));
    SetCaret(5, true);
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
        return LongRest_CanAdd_CaretOrSelection(M, QStringLiteral("4"), I, S);
    }));
    EXPECT_NE(HideOf(3), shlAll);
    EXPECT_EQ(HideOf(4), shlAll);
    EXPECT_EQ(HideOf(5), shlAll);
    EXPECT_NE(HideOf(6), shlAll);
}

} // namespace
