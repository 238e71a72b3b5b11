// The records the score model keeps around symbols: attach-buffer items, the spacing
// information between neighbours, the often-used attachment catalogue entry, lyric lines;
// and the articulation mark they create.
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

namespace {

class SymbolRecords : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        // Assigned after the base set-up so that the base cannot overwrite it. The tests only
        // measure glyphs and notes, so no bitmap is needed behind the graphics.
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    // A token that fails to parse is reported with its text, but the test goes on with whatever
    // the record holds: gtest's fatal ASSERT macros cannot be used in a function that returns a
    // value.
    static TVyx4SymbolNotePtr Note(const QString &AToken)
    {
        TrecVyx4SymbolNote rec;
        EXPECT_TRUE(ABC_ParseNoteToSymbolRec(AToken, rec)) << AToken.toStdString();
        return SymbolNote_CreateFromRec(rec);
    }
};

TEST(AttachBufferItem, AnchorsAndReset)
{
    TrecVyx4AttachBufferItem item;
    EXPECT_EQ(item.GetSymbolType(), sbstNone);
    item.AttachOffset = TGPPointF(1, 2);
    item.Initialize(4);
    EXPECT_EQ(item.SourceIndex, 4);
    EXPECT_EQ(item.SourceIndex2, -1);
    EXPECT_EQ(item.AttachOffset.X, 0.0f);
    EXPECT_EQ(item.AttachOffset.Y, 0.0f);

    // Each row calls its function with (3, 7). The right-anchored form swaps them, so SourceIndex
    // becomes 7 and SourceIndex2 becomes 3; the other two keep the order.
    const struct
    {
        void (TrecVyx4AttachBufferItem::*init)(int32_t, int32_t);
        int32_t first, second;
    } rows[] = {
        {&TrecVyx4AttachBufferItem::Initialize2_Full, 3, 7},
        {&TrecVyx4AttachBufferItem::Initialize2_Left, 3, 7},
        {&TrecVyx4AttachBufferItem::Initialize2_Right, 7, 3},
    };
    for (const auto &r : rows) {
        // Symbol and offset are filled again for each row, so every initializer has to clear them
        // itself and cannot profit from the row before.
        item.Symbol = SymbolArticulation_Create(mfsaDunYin, 1.0f);
        item.AttachOffset = TGPPointF(1, 2);
        (item.*r.init)(3, 7);
        EXPECT_EQ(item.SourceIndex, r.first);
        EXPECT_EQ(item.SourceIndex2, r.second);
        EXPECT_EQ(item.GetSymbolType(), sbstNone);
        EXPECT_EQ(item.AttachOffset.X, 0.0f);
    }
}

TEST_F(SymbolRecords, ArticulationItemsUseTheDocumentScale)
{
    TrecVyx4AttachBufferItem plain, big;
    // The scale is read when the item is initialized, so this one must be made before the option
    // changes. The factor of two checked below also relies on the option starting at 1.
    plain.InitializeForArticulation(2, mfsaYanYin);
    DocOptions().ArticulationScales[mfsaYanYin] = 2.0f;
    big.InitializeForArticulation(2, mfsaYanYin);

    ASSERT_EQ(big.GetSymbolType(), sbstArticulation);
    EXPECT_EQ(big.SourceIndex, 2);
    // The static_cast is valid only because the ASSERT above has already stopped the test for any
    // other kind.
    auto *mark = static_cast<TVyx4SymbolArticulation *>(big.Symbol.get());
    EXPECT_EQ(mark->Articulation(), mfsaYanYin);
    EXPECT_FLOAT_EQ(mark->SymbolRec.Scale, 2.0f);
    EXPECT_FALSE(mark->NeedUpdate()); // built
    EXPECT_EQ(mark->ElementsCount(), 1);
    EXPECT_EQ(mark->Color(), plain.Symbol->Color());

    // Twice the scale: twice the glyph about its reference point (the origin).
    const TGPRectF a = plain.Symbol->Bounds();
    const TGPRectF b = big.Symbol->Bounds();
    // With a zero width, the check that the width doubles would hold for a mark that was never
    // drawn.
    ASSERT_GT(a.Width, 0.0f);
    EXPECT_NEAR(b.X, 2 * a.X, 0.002f);
    EXPECT_NEAR(b.Y, 2 * a.Y, 0.002f);
    EXPECT_NEAR(b.Width, 2 * a.Width, 0.002f);
    EXPECT_NEAR(b.Height, 2 * a.Height, 0.002f);
}

TEST_F(SymbolRecords, ArticulationGlyphFollowsTheDigitWidth)
{
    // The mark is the font's design size scaled so that "Digit0" would be one digit wide.
    const float W = DocOptions().Param_MainDigit.Height * DocOptions().Param_MainDigit.WHRatio;
    for (int32_t a = mfsaDunYin; a <= mfsaChanYin; ++a) {
        SCOPED_TRACE(a);
        auto mark = SymbolArticulation_Create(TVyx4Articulation(a), 1.0f);
        // A mark made from a record is not built yet, so it must be updated before its bounds mean
        // anything.
        mark->Update(true);
        // Adding the articulation value to cfsiDunYin finds the right glyph only while the values
        // start at 0 and the catalogue lists these glyphs in the same order.
        const TrecVyx4CoreFontSymbolInfoItem &entry = Vyx4CoreFontSymbolInfoArray()[size_t(cfsiDunYin + a)];
        // For example, a digit width W of 8 and a Digit0 box 4 wide give f = 2, so a glyph 3 wide
        // in the catalogue comes out 6 wide.
        const float f = W / Vyx4CoreFontSymbolInfoArray()[cfsiDigit0].BlackBox.Width;
        const TGPRectF box = mark->Bounds();
        EXPECT_NEAR(box.Width, f * entry.BlackBox.Width, 0.02f);
        EXPECT_NEAR(box.Height, f * entry.BlackBox.Height, 0.02f);
        EXPECT_EQ(box.X, mark->BlackBox().X);
    }

    // A narrower digit gives a smaller mark; the digit height does not matter.
    auto wide = SymbolArticulation_Create(mfsaChanYin, 1.0f);
    // Built before the digit changes. Its bounds are read again afterwards and must still be those
    // of the old digit width.
    wide->Update(true);
    TrecVyx4DocOptionsParam_Digit &digit = DocOptions().Param_MainDigit;
    digit.WHRatio /= 2;
    // The style is set up again after each change to the digit and before the next mark is built,
    // so that the mark is made under the new values.
    PureNoteStyle_SetupAll();
    auto narrow = SymbolArticulation_Create(mfsaChanYin, 1.0f);
    narrow->Update(true);
    EXPECT_NEAR(narrow->Bounds().Width, wide->Bounds().Width / 2, 0.02f);
    EXPECT_NEAR(narrow->Bounds().Height, wide->Bounds().Height / 2, 0.02f);
    digit.Height *= 3;
    // Tripling the height and dividing the ratio by three leaves their product alone: 10 times 0.3
    // and 30 times 0.1 both give a width of 3.
    digit.WHRatio /= 3;
    PureNoteStyle_SetupAll();
    auto tall = SymbolArticulation_Create(mfsaChanYin, 1.0f);
    tall->Update(true);
    EXPECT_NEAR(tall->Bounds().Width, narrow->Bounds().Width, 0.02f);
}

TEST_F(SymbolRecords, SpacingInfoFromNeighbours)
{
    auto half = Note("5-");
    auto sharp = Note("#4_");
    // The beat values and the full-beat flag are written by hand, because the spacing record is
    // expected to take them from CalcInfo.
    half->CalcInfo.DV.DV = 2.0f;
    half->CalcInfo.DV.bAtFullBeat_After = true;
    sharp->CalcInfo.DV.DV = 0.5f;

    TrecVyx4HorzSpacingInfoForGetAW info;
    EXPECT_TRUE(info.IsInvalid());
    info.InitializeFromSymbol(nullptr, sharp.get());
    // Without a current symbol the record stays invalid, even though a next symbol was given.
    EXPECT_TRUE(info.IsInvalid());

    info.InitializeFromSymbol(half.get(), sharp.get());
    EXPECT_TRUE(info.ThisSymbolIsNote());
    EXPECT_TRUE(info.NextSymbolIsNote());
    EXPECT_FALSE(info.ThisSymbolIsLastSymbol());
    EXPECT_EQ(info.ThisSymbol_Duration, sd2th);
    EXPECT_EQ(info.NextSymbol_Duration, sd8th);
    EXPECT_FLOAT_EQ(info.ThisSymbol_DV, 2.0f);
    EXPECT_FLOAT_EQ(info.NextSymbol_DV, 0.5f);
    EXPECT_TRUE(info.bAtFullBeat());
    EXPECT_TRUE(info.IsWithRightLine());
    EXPECT_TRUE(info.NextIsWithUnderline());
    EXPECT_TRUE(info.NextSymbol_bWithLeftExtra);
    EXPECT_TRUE(info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);
    EXPECT_FLOAT_EQ(info.ThisSymbol_DigitWidth, half->DigitSize().Width);
    EXPECT_FLOAT_EQ(info.ThisSymbol_RightWidth, half->RightWidth());
    EXPECT_FLOAT_EQ(info.NextSymbol_LeftWidth, sharp->LeftWidth());
    EXPECT_GT(info.NextSymbol_LeftWidth, half->LeftWidth()); // the sharp needs room
    // The coefficient is the room between the two notes in units of the current digit's width: a
    // right width of 6 and a left width of 4 over a digit width of 8 give 1.25.
    EXPECT_NEAR(info.GetAWCoefForNoGap(),
                (half->RightWidth() + sharp->LeftWidth()) / half->DigitSize().Width, 1e-5f);

    // The last symbol ignores what follows, whether nothing or a Return.
    info.InitializeFromSymbol(half.get(), nullptr);
    // The record still held the sharp note's values from the call before, so these checks also
    // show that the next-symbol fields are cleared.
    EXPECT_TRUE(info.ThisSymbolIsLastSymbol());
    EXPECT_EQ(info.NextSymbol_Type, sbstNone);
    EXPECT_EQ(info.NextSymbol_Duration, sdNone);
    EXPECT_FALSE(info.NextSymbol_bWithLeftExtra);
    EXPECT_NEAR(info.GetAWCoefForNoGap(), half->RightWidth() / half->DigitSize().Width, 1e-5f);
    info.NextSymbol_Type = sbstReturn;
    // If a Return counted as a neighbour, this width would add 5 divided by the digit width to the
    // coefficient.
    info.NextSymbol_LeftWidth = 5.0f;
    EXPECT_NEAR(info.GetAWCoefForNoGap(), half->RightWidth() / half->DigitSize().Width, 1e-5f);

    // Grace notes need room on the left too; a plain note does not.
    info.InitializeFromSymbol(sharp.get(), Note("{2}3").get());
    // The grace-note symbol is a temporary that ends with the statement above, so only values
    // copied into the record may be read here.
    EXPECT_TRUE(info.NextSymbol_bWithLeftExtra);
    EXPECT_FALSE(info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked); // no right lines
    info.InitializeFromSymbol(sharp.get(), Note("3").get());
    EXPECT_FALSE(info.NextSymbol_bWithLeftExtra);

    // A locked right-line spacing is not the spacing routine's to change.
    info.InitializeFromSymbol(Note("5-{C:2(0.5,0.5,0.5,0.5,0.5,0.5,0.5)}").get(), nullptr);
    EXPECT_TRUE(info.IsWithRightLine());
    // The flag needs both a right line and an unlocked spacing. Here the line exists and the lock
    // clears the flag; for the sharp note above, it was the missing line.
    EXPECT_FALSE(info.ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked);

    // Never an infinite coefficient from a record no symbol filled.
    EXPECT_EQ(TrecVyx4HorzSpacingInfoForGetAW().GetAWCoefForNoGap(), 0.0f);
}

TEST_F(SymbolRecords, LyricLinesAndCatalogueEntry)
{
    TrecVyx4LineInfoItem line;
    line.VertOffset_FirstLyricLine = 12.0f;
    const float step = DocOptions().GetLyricTextLineTotalSpacing();
    ASSERT_GT(step, 0.0f);
    EXPECT_FLOAT_EQ(line.GetLyricOffsetY(0), 12.0f);
    EXPECT_FLOAT_EQ(line.GetLyricOffsetY(2), 12.0f + 2 * step);

    TrecVyx4CoreFontAttachmentsSymbolInfoItem e;
    // The font entry is set before the reset because SetToDefault leaves it alone; code that
    // reuses an entry for another glyph has to assign FontInfo itself.
    e.FontInfo = Vyx4CoreFontSymbolInfoArray()[cfsiDunYin];
    e.ShortName = "x";
    e.OffsetCoef = TGPPointF(1, 1);
    e.Transform.Sx = 3;
    e.Ocupy = 0;
    e.SetToDefault();
    EXPECT_TRUE(e.ShortName.isEmpty());
    EXPECT_EQ(e.OffsetCoef.X, 0.0f);
    EXPECT_TRUE(e.Transform.IsDefault());
    // The default is both the up and the down bit, not an empty set, which is why the field was
    // put to 0 beforehand.
    EXPECT_EQ(e.Ocupy, OcupySet(atotUp) | OcupySet(atotDown));
    EXPECT_EQ(e.FontInfo.ShortName, Vyx4CoreFontSymbolInfoArray()[cfsiDunYin].ShortName); // kept
}

} // namespace
