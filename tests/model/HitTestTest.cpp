// Hit testing through a fake view: pages, the title block, lines, basic and attach
// symbols under a point with their text ranges, the caret a click gives, and where page
// mode places page symbols.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

namespace {

using TCaret = TrecVyx4CaretPos_Index;

std::string CaretText(const TCaret &C)
{
    return std::to_string(C.BasicIndex) + (C.bRight ? "R" : "L");
}

// Two pages:
//   L0  0..10  1 2 3 4 | 5 6 7 1' | $     note 1 carries a staccato and two texts
//   L1 11      $                          an empty line
//   L2 12..15  2 2 | $                    its Return breaks the page
//   L3 16..20  3 4 | 5 6                  page 1, no closing Return
const char *const HitVoice = "1 {DunYin}2 3 4 | 5 6 7 1' | $\r\n"
                             "$\r\n"
                             "2 2 | $(False,0,1,True)\r\n"
                             "3 4 | 5 6";

class HitTestTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    void Compile(const kvtest::ModelDocText &ADoc)
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(ADoc.ToText());
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get());
        View.LayOutPages(*Model, Model->GetPagesCount());
    }

    void CompileHitScore(const QStringList &AAttachments = {}, const QStringList &ATitle = {})
    {
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromLatin1(HitVoice);
        doc.Attachments = AAttachments;
        doc.Title = ATitle;
        Compile(doc);
    }

    TGPPointF ViewPos(int32_t APage, const TGPPointF &APosAtPage) const
    {
        TGPPointF p;
        Model->PagePosToViewPos(TrecVyx4PagePos::Create(APage, APosAtPage), p);
        return p;
    }

    TrecVyx4BufferPos HitAt(int32_t APage, const TGPPointF &APosAtPage) const
    {
        TrecVyx4BufferPos pos;
        Model->ViewPosToBufferPos(ViewPos(APage, APosAtPage), pos);
        return pos;
    }

    static TGPPointF Centre(const TGPRectF &R) { return TGPPointF(R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f); }

    QString TextOf(const TQvRange &ARange) const { return Doc->ABCText().mid(ARange.StartIndex, ARange.Length); }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    kvtest::FakeScoreView View;
};

TEST_F(HitTestTest, TheFixtureLaysOutAsDescribed)
{
    CompileHitScore();
    ASSERT_EQ(Model->GetPagesCount(), 2);
    ASSERT_EQ(Model->GetLinesCount(), 4);
    EXPECT_EQ(Model->Line_GetBasicIndexRange(0), TQvRange::Create2(0, 10));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(1), TQvRange::Create2(11, 11));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(2), TQvRange::Create2(12, 15));
    EXPECT_EQ(Model->Line_GetBasicIndexRange(3), TQvRange::Create2(16, 20));
    EXPECT_EQ(Model->Page_GetLineIndexRange(1), TQvRange::Create2(3, 3));
}

} // namespace
