// Symbol places in device pixels through a fake view (96 dpi, scale 1, pages side by side
// 5 mm apart), as mouse dragging asks for them.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/CompiledModelTest.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

using kvtest::FakeScoreView;

// Page 0: "1 2 | 3 $" with a staccato on note 3, its Return breaking the page; page 1: "4 5".
const char *const GeometryVoice = "1 2 | {DunYin}3 $(False,0,1,True)\r\n"
                                  "4 5";

class DeviceGeometryTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromLatin1(GeometryVoice);
        CompileText(doc.ToText());
        ASSERT_EQ(Model->GetPagesCount(), 2);
        View.LayOutPages(*Model, 2);
    }

    plat::TPoint Device(int32_t APage, const TGPPointF &P) const
    {
        return View.PagePosToDevicePos(TrecVyx4PagePos::Create(APage, P));
    }

    FakeScoreView View;
};

TEST_F(DeviceGeometryTest, SymbolsAndTheirReferencePointsStandOnTheirOwnPage)
{
    // Note 4 is on page 1: its device place lies a page and a gap to the right.
    const int32_t note4 = 5;
    ASSERT_EQ(Model->GetPageIndexFromBasicIndex(note4), 1);
    TVyx4Symbol *s = Model->Basic_GetSymbol(note4);
    const TGPRectF box = s->BoundsWithPos();
    TrecVyx4SymbolBufferIndex index;
    index.InitializeToBasic(note4);
    const plat::TRect r = Model->GetDeviceRectOfSymbol(index);
    const plat::TPoint a = Device(1, TGPPointF(box.X, box.Y));
    const plat::TPoint b = Device(1, TGPPointF(box.GetRight(), box.GetBottom()));
    EXPECT_EQ(r.Left, a.X);
    EXPECT_EQ(r.Top, a.Y);
    EXPECT_EQ(r.Right, b.X);
    EXPECT_EQ(r.Bottom, b.Y);
    EXPECT_GT(r.Left, int32_t(215.0f * FakeScoreView::PixelsPerMm));

    const plat::TPoint p = Model->GetDevicePosOfBasicSymbolRefPt(note4);
    const plat::TPoint want = Device(1, s->Pos());
    EXPECT_EQ(p.X, want.X);
    EXPECT_EQ(p.Y, want.Y);

    // The staccato hangs on note 3, page 0.
    ASSERT_GT(Model->Attach_GetCount(), 0);
    const int32_t staccato = 0;
    const plat::TPoint q = Model->GetDevicePosOfAttachSymbolRefPt(staccato);
    const plat::TPoint wantQ = Device(0, Model->Attach_GetSymbol(staccato)->Pos());
    EXPECT_EQ(q.X, wantQ.X);
    EXPECT_EQ(q.Y, wantQ.Y);
}

TEST_F(DeviceGeometryTest, NoSymbolOrNoViewGivesEmptyAnswers)
{
    TrecVyx4SymbolBufferIndex bad;
    bad.InitializeToBasic(Model->Basic_GetCount());
    const plat::TRect none = Model->GetDeviceRectOfSymbol(bad);
    EXPECT_EQ(none.Left, 0);
    EXPECT_EQ(none.Top, 0);
    EXPECT_EQ(none.Right, 0);
    EXPECT_EQ(none.Bottom, 0);
    for (int32_t i : {-1, Model->Basic_GetCount()}) {
        EXPECT_EQ(Model->GetDevicePosOfBasicSymbolRefPt(i).X, 0);
        EXPECT_EQ(Model->GetDevicePosOfBasicSymbolRefPt(i).Y, 0);
    }
    EXPECT_EQ(Model->GetDevicePosOfAttachSymbolRefPt(-1).X, 0);
    EXPECT_EQ(Model->GetDevicePosOfAttachSymbolRefPt(Model->Attach_GetCount()).Y, 0);

    Model->ScorePanel = nullptr;
    TrecVyx4SymbolBufferIndex first;
    first.InitializeToBasic(0);
    EXPECT_EQ(Model->GetDeviceRectOfSymbol(first).Right, 0);
    EXPECT_EQ(Model->GetDevicePosOfBasicSymbolRefPt(0).X, 0);
    bool exactly = true;
    EXPECT_EQ(Model->DevicePosToBasicIndex(plat::TPoint{100, 100}, exactly), -1);
    EXPECT_FALSE(exactly);
    EXPECT_FALSE(Model->DeviceRectToPageRect_ForSelectingArea(plat::TRect{0, 0, 100, 100}).IsValid());
}

TEST_F(DeviceGeometryTest, APointOnAReturnGivesTheSymbolBeforeIt)
{
    // A symbol owns the stretch from its reference point to the next symbol's; the point
    // is taken a little right of the reference point, at the middle of the symbol's height.
    const auto at = [this](int32_t AIndex) {
        TVyx4Symbol *s = Model->Basic_GetSymbol(AIndex);
        const TGPRectF box = s->BoundsWithPos();
        return Device(0, TGPPointF(s->Pos().X + 0.3f, box.Y + box.Height / 2.0f));
    };
    const int32_t ret = 4; // the page-breaking Return after note 3
    ASSERT_EQ(Model->Basic_GetSymbol(ret)->SymbolType(), sbstReturn);
    bool exactly = false;
    EXPECT_EQ(Model->DevicePosToBasicIndex(at(ret), exactly), 3);
    EXPECT_EQ(Model->DevicePosToBasicIndex(at(1), exactly), 1);
    EXPECT_TRUE(exactly);
}

TEST_F(DeviceGeometryTest, ARubberBandBelongsToThePageUnderItsCentre)
{
    const float k = FakeScoreView::PixelsPerMm;
    auto px = [k](float mm) { return int32_t(mm * k); };
    // Mostly on page 1 though it starts on page 0: page 1, in page 1's millimetres.
    const plat::TRect across{px(200.0f), px(50.0f), px(300.0f), px(60.0f)};
    const TrecVyx4RectAtPage r = Model->DeviceRectToPageRect_ForSelectingArea(across);
    ASSERT_TRUE(r.IsValid());
    EXPECT_EQ(r.PageIndex, 1);
    const TGPRectF view = View.DeviceRectToViewRect(across);
    EXPECT_FLOAT_EQ(r.Rect.X, view.X - View.PageRects[1].X);
    EXPECT_FLOAT_EQ(r.Rect.Y, view.Y - View.PageRects[1].Y);
    EXPECT_FLOAT_EQ(r.Rect.Width, view.Width);
    EXPECT_LT(r.Rect.X, 0.0f);

    // The centre in the gap between the pages: no page.
    const float gapMid = View.PageRects[0].GetRight() + FakeScoreView::PageGap / 2.0f;
    const plat::TRect inGap{px(gapMid - 40.0f), px(50.0f), px(gapMid + 40.0f), px(60.0f)};
    EXPECT_FALSE(Model->DeviceRectToPageRect_ForSelectingArea(inGap).IsValid());
    // Integer halves: a centre one pixel inside page 0's left edge still counts.
    const int32_t left = int32_t(std::ceil(View.PageRects[0].X * k));
    const plat::TRect edge{left - 3, px(50.0f), left + 4, px(60.0f)};
    EXPECT_EQ(Model->DeviceRectToPageRect_ForSelectingArea(edge).PageIndex, 0);
}

} // namespace
