// Printing a range of pages through a print target: one job of the range's pages with a
// new page between them, nothing of the view on the paper (highlight mark, caret, view
// aids), the page colour and the view's page picture under the music, and the view as it
// was afterwards - also when the range is bad, the target cannot begin or fails midway.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "platform/gp/GpGraphics.h"
#include "platform/print/PdfPrintTarget.h"
#include "platform/print/PrintTarget.h"
#include "support/PdfFile.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Five pages: page 2 (index 2) holds two lines, every other page one.
const char *const PrintTest_Voice = "1 2 3 4 | $(False,0,1,True)\r\n"
                                    "5 6 7 1 | $(False,0,1,True)\r\n"
                                    "1 2 3 4 |$\r\n5 6 7 1 | $(False,0,1,True)\r\n"
                                    "1 2 |$(False,0,1,True)\r\n"
                                    "3 4 |";

constexpr float PrintTest_Dpi = 96.0f;

int PrintTest_Px(float AMm) { return int(std::floor(AMm / 25.4f * PrintTest_Dpi)); }

// A target that draws every page on an image at 96 dpi and tells what the job did; it can
// refuse to begin and throw at a given new page.
class TPrintTestTarget : public plat::print::PrintTarget
{
public:
    bool bBeginFails = false;
    int ThrowAtNewPage = 0;  // the n-th NewPage call throws (0: none)
    int RefuseAtNewPage = 0; // the n-th NewPage call gives false (0: none)
    QRgb Blank = 0xFFFFFFFFu;   // the colour of an untouched page
    // Called when a page is done (at the next page or the end), with its graphics.
    std::function<void(const IGPGraphics &)> OnPageDone;

    QString Title;
    float PaperWidth = 0.0f, PaperHeight = 0.0f;
    int BeginCount = 0, NewPageCount = 0;
    bool bEnded = false, bAborted = false;
    std::deque<QImage> Pages;

    bool Begin(const QString &AJobTitle, float APaperWidth, float APaperHeight) override
    {
        ++BeginCount;
        if (bBeginFails || FActive)
            return false;
        Title = AJobTitle;
        PaperWidth = APaperWidth;
        PaperHeight = APaperHeight;
        FActive = true;
        StartPage();
        return true;
    }
    bool IsActive() const override { return FActive; }
    IGPGraphics Graphics() const override { return FGraphics; }
    bool NewPage() override
    {
        if (++NewPageCount == ThrowAtNewPage)
            throw std::runtime_error("paper jam");
        if (NewPageCount == RefuseAtNewPage)
            return false;
        PageDone();
        DropPage();
        StartPage();
        return true;
    }
    bool End() override
    {
        PageDone();
        DropPage();
        FActive = false;
        bEnded = true;
        return true;
    }
    void Abort() noexcept override
    {
        DropPage();
        FActive = false;
        bAborted = true;
    }

private:
    void PageDone()
    {
        if (OnPageDone)
            OnPageDone(FGraphics);
    }
    void StartPage()
    {
        Pages.emplace_back(PrintTest_Px(PaperWidth) + 1, PrintTest_Px(PaperHeight) + 1, QImage::Format_ARGB32);
        Pages.back().fill(Blank);
        FGraphics = GpGraphics::forImage(&Pages.back(), PrintTest_Dpi, PrintTest_Dpi);
        FGraphics->setPageUnit(UnitMillimeter);
        FGraphics->setPageScale(1.0f);
    }
    void DropPage()
    {
        if (FGraphics)
            FGraphics->detachPainter();
        FGraphics.reset();
    }

    bool FActive = false;
    IGPGraphics FGraphics;
};

// Non-white pixels of a rectangle (mm) of an image.
int PrintTest_Ink(const QImage &AImage, const TGPRectF &AMm)
{
    int n = 0;
    for (int y = std::max(PrintTest_Px(AMm.Y), 0); y <= std::min(PrintTest_Px(AMm.GetBottom()), AImage.height() - 1); ++y)
        for (int x = std::max(PrintTest_Px(AMm.X), 0); x <= std::min(PrintTest_Px(AMm.GetRight()), AImage.width() - 1);
             ++x)
            n += (AImage.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    return n;
}

// The show flags of the view aids, one letter each.
std::string PrintTest_Flags(const TrecVyx4AuxInfo &A)
{
    std::string s;
    for (bool b : {A.bShowBarNumber, A.bShowLineNumber, A.bShowPageNumber, A.bShowRulesCheckLyricMarker, A.bShowGrid,
                   A.bShowPageMarginMarker, A.bShowHidedSymbol, A.bShowSymbolAttachIndicator, A.bShowAWCoefLockedMarker,
                   A.bShowReturnSymbol, A.bShowLyricVerseStart, A.bShowAttachmentsSymbol, A.bShowPageSymbol})
        s += b ? '1' : '0';
    return s;
}

// The view-facing state printing must leave as it found it.
struct TPrintTestState
{
    TrecVyx4Highlight Highlight;
    bool bCaret = false;
    TrecVyx4AuxInfo Aux;
    IGPGraphics Dest;
};

class PrintTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromUtf8(PrintTest_Voice);
        CompileText(doc.ToText());
        ASSERT_EQ(Model->GetPagesCount(), 5);
        View.LayOutPages(*Model, 5);
        // A note of page 1 highlighted, the caret shown, the view aids at their defaults.
        Note = Model->Line_GetFirstNote(Model->Page_GetLineIndexRange(1).StartIndex);
        ASSERT_GE(Note, 0);
        Model->Highlight_SetToBasic(Note);
        ASSERT_TRUE(Model->Basic_GetSymbol(Note)->Highlighted());
        View.bShowCaret = true;
        AuxInfoVisible_SetToDefault(ViewStatus().AuxInfo);
        ViewStatus().AuxInfo.bShowLineNumber = true;
    }

    TPrintTestState State() const
    {
        TPrintTestState s;
        Model->Highlight_Get(s.Highlight);
        s.bCaret = View.bShowCaret;
        s.Aux = ViewStatus().AuxInfo;
        s.Dest = GetDestGraphics();
        return s;
    }

    void ExpectStateIs(const TPrintTestState &AWas) const
    {
        const TPrintTestState now = State();
        EXPECT_EQ(now.Highlight.BasicIndex, AWas.Highlight.BasicIndex);
        EXPECT_EQ(now.Highlight.AttachIndex, AWas.Highlight.AttachIndex);
        EXPECT_TRUE(Model->Basic_GetSymbol(Note)->Highlighted());
        EXPECT_EQ(now.bCaret, AWas.bCaret);
        EXPECT_EQ(PrintTest_Flags(now.Aux), PrintTest_Flags(AWas.Aux));
        EXPECT_EQ(now.Aux.Color_AttachmentsSymbol, AWas.Aux.Color_AttachmentsSymbol);
        EXPECT_EQ(now.Dest, AWas.Dest);
    }

    // No symbol marked, no caret, no aid, the page's own graphics current.
    void ExpectNothingOfTheView(const IGPGraphics &APage) const
    {
        for (int32_t i = 0; i < Model->Basic_GetCount(); ++i)
            EXPECT_FALSE(Model->Basic_GetSymbol(i)->Highlighted()) << i;
        EXPECT_TRUE(Model->Highlight_IsEmpty());
        EXPECT_FALSE(View.bShowCaret);
        const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
        EXPECT_EQ(PrintTest_Flags(aux), std::string(13, '0'));
        EXPECT_EQ(GetDestGraphics(), APage);
    }

    kvtest::FakeScoreView View;
    int32_t Note = -1;
};

TEST_F(PrintTest, PagesTwoToThreeAreOneJobWithOneNewPageAndTheViewComesBack)
{
    const TPrintTestState before = State();
    TPrintTestTarget target;
    int pagesSeen = 0;
    target.OnPageDone = [&](const IGPGraphics &APage) {
        ++pagesSeen;
        ExpectNothingOfTheView(APage);
    };
    ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create2(1, 2), QStringLiteral("歌.vyxabc")));
    EXPECT_EQ(pagesSeen, 2);
    EXPECT_EQ(target.Title, QStringLiteral("Kelvora - 歌.vyxabc"));
    EXPECT_EQ(target.PaperWidth, DocOptions().Param_Paper.Width);
    EXPECT_EQ(target.PaperHeight, DocOptions().Param_Paper.Height);
    EXPECT_EQ(target.NewPageCount, 1);
    EXPECT_TRUE(target.bEnded);
    EXPECT_FALSE(target.bAborted);
    ASSERT_EQ(target.Pages.size(), 2u);
    // The first printed page is page 1 (one line), the second page 2 (two lines).
    const TQvRange lines2 = Model->Page_GetLineIndexRange(2);
    ASSERT_EQ(lines2.Length, 2);
    const TGPRectF secondLine = Model->Line_GetLineRect(lines2.GetEndIndex());
    EXPECT_GT(PrintTest_Ink(target.Pages[0], Model->Line_GetLineRect(Model->Page_GetLineIndexRange(1).StartIndex)), 0);
    EXPECT_EQ(PrintTest_Ink(target.Pages[0], secondLine), 0);
    EXPECT_GT(PrintTest_Ink(target.Pages[1], secondLine), 0);
    ExpectStateIs(before);
}

TEST_F(PrintTest, ThePdfTargetOfTheProcessGetsTwoPagesOfThePaper)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    const TPrintTestState before = State();
    // Without a target of the process nothing prints.
    EXPECT_FALSE(Model->Draw_AllSymbols_ToPrinter(TQvRange::Create2(1, 2), QStringLiteral("a")));
    plat::print::PrintTarget_SetCurrent(std::make_shared<plat::print::PdfPrintTarget>(file));
    ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(TQvRange::Create2(1, 2), QStringLiteral("a")));
    const std::vector<kvtest::PdfPageSize> pages = kvtest::PdfPages(file);
    ASSERT_EQ(pages.size(), 2u);
    for (const kvtest::PdfPageSize &p : pages) {
        EXPECT_NEAR(p.Width, double(DocOptions().Param_Paper.Width), 0.2);
        EXPECT_NEAR(p.Height, double(DocOptions().Param_Paper.Height), 0.2);
    }
    ExpectStateIs(before);
}

TEST_F(PrintTest, FailuresGiveFalseAndPutEverythingBack)
{
    struct TCase
    {
        const char *Name;
        TQvRange Range;
        bool bBeginFails;
        int ThrowAtNewPage;
        int RefuseAtNewPage;
        int Begins; // how often the target was asked to begin
    };
    const TCase cases[] = {
        {"a range past the last page", TQvRange::Create2(3, 5), false, 0, 0, 0},
        {"a range before the first page", TQvRange::Create2(-1, 0), false, 0, 0, 0},
        {"an empty range", TQvRange::Create(2, 0), false, 0, 0, 0},
        {"no printer", TQvRange::Create2(0, 4), true, 0, 0, 1},
        {"a target throwing at the second page", TQvRange::Create2(0, 4), false, 1, 0, 1},
        {"a target throwing at the last page", TQvRange::Create2(0, 4), false, 4, 0, 1},
        {"a target refusing the third page", TQvRange::Create2(0, 4), false, 0, 2, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TPrintTestState before = State();
        TPrintTestTarget target;
        target.bBeginFails = c.bBeginFails;
        target.ThrowAtNewPage = c.ThrowAtNewPage;
        target.RefuseAtNewPage = c.RefuseAtNewPage;
        EXPECT_FALSE(Model->Draw_AllSymbols_ToPrinter(target, c.Range, QStringLiteral("x")));
        EXPECT_EQ(target.BeginCount, c.Begins);
        EXPECT_FALSE(target.bEnded);
        EXPECT_EQ(target.bAborted, c.ThrowAtNewPage > 0 || c.RefuseAtNewPage > 0);
        EXPECT_FALSE(target.IsActive());
        ExpectStateIs(before);
    }
}

TEST_F(PrintTest, PagesGetThePageColourAndTheViewsPagePicture)
{
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFF00u);
    QImage red(48, 48, QImage::Format_ARGB32); // 12.7 mm at 96 dpi
    red.fill(0xFFFF0000u);
    red.setDotsPerMeterX(int(std::lround(96.0 / 0.0254)));
    red.setDotsPerMeterY(int(std::lround(96.0 / 0.0254)));
    View.PageBackground = GpBitmap::fromImage(red);
    for (bool bView : {true, false}) {
        SCOPED_TRACE(bView);
        Model->ScorePanel = bView ? &View : nullptr;
        TPrintTestTarget target;
        ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create2(0, 0), QStringLiteral("x")));
        ASSERT_EQ(target.Pages.size(), 1u);
        const QImage &page = target.Pages[0];
        EXPECT_EQ(page.pixel(3, 3) & 0xFFFFFFu, bView ? 0xFF0000u : 0xFFFF00u);
        EXPECT_EQ(page.pixel(60, 60) & 0xFFFFFFu, 0xFFFF00u); // beyond the picture
        EXPECT_EQ(page.pixel(page.width() - 3, page.height() / 3) & 0xFFFFFFu, 0xFFFF00u);
    }
    // A white page is filled white all the same.
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFFFFu);
    Model->ScorePanel = nullptr;
    TPrintTestTarget target;
    target.Blank = 0xFF000000u;
    ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create2(0, 0), QStringLiteral("x")));
    EXPECT_EQ(target.Pages[0].pixel(3, 3), 0xFFFFFFFFu);
}

TEST_F(PrintTest, TheLocalPrintOffsetIsOffByDefaultAndMovesPagesFiveMillimetres)
{
    EXPECT_FALSE(ApplicationOptions().General.bModifyOffsetWhenLocalPrint);
    for (bool bOffset : {false, true}) {
        SCOPED_TRACE(bOffset);
        ApplicationOptions().General.bModifyOffsetWhenLocalPrint = bOffset;
        TPrintTestTarget target;
        ASSERT_TRUE(Model->Draw_AllSymbols_ToPrinter(target, TQvRange::Create2(0, 0), QStringLiteral("x")));
        const int32_t note = Model->Line_GetFirstNote(0);
        const TGPRectF box = Model->Basic_GetSymbol(note)->BoundsWithPos();
        const TGPRectF there = bOffset ? GPRect_Offset(box, TGPPointF(-5.0f, -5.0f)) : box;
        const TGPRectF elsewhere = bOffset ? box : GPRect_Offset(box, TGPPointF(-5.0f, -5.0f));
        EXPECT_GT(PrintTest_Ink(target.Pages[0], there), 0);
        EXPECT_EQ(PrintTest_Ink(target.Pages[0], elsewhere), 0);
    }
}

} // namespace
