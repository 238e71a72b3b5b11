// The main window's view-state core: the redraw road, the edit modes and their
// conversions between selection and highlight, the caret and scrolling.
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GeomExpect.h"
#include "support/ProfileMarks.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

// Adds short ways to set the mode, the selection and the highlight. Select and HighlightBasic end
// with Redraw_Fast(false), so the panel's caret and drawn state are current when a test reads
// them, and no scroll to the caret is asked for.
class MainWindowCoreTest : public kvtest::MainWindowTest
{
protected:
    // Goes through the view command rather than setting a mode field, because the conversions
    // between selection, highlight and caret are what these tests look at.
    void SetMode(TVyx4EditMode AMode) { Form->ViewCommands().Operation_SetEditMode(AMode); }

    // Selects the basic symbols from..to (inclusive) and repaints.
    void Select(int32_t AFrom, int32_t ATo)
    {
        // The range runs from the left side of AFrom to the right side of ATo, so Select(0, 2)
        // covers the three symbols 0, 1 and 2.
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void HighlightBasic(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(AIndex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    int32_t LastBasic() { return Model().Basic_GetLast(); }
};

TEST_F(MainWindowCoreTest, PlayOptionsChosenBeforeARedrawSurviveTheNewModel)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The flag is read instead of assumed, so the test holds for either default: it sets the
    // opposite and then looks for which of the two values is left.
    const bool metronome = PlayOptions().bWithMetronome;
    // A bare compile makes a model that resets the play options from the options...
    PlayOptions().bWithMetronome = !metronome;
    Form->ABCSynRichEdit->SetCompiled(false);
    EXPECT_EQ(PlayOptions().bWithMetronome, metronome);
    // ...while the window's redraw keeps the play window's choice.
    PlayOptions().bWithMetronome = !metronome;
    // A second field of another type shows that the window's redraw keeps the play options as a
    // whole and not just the metronome flag.
    PlayOptions().PartIndexOfSolo = 1;
    Form->Redraw(false);
    EXPECT_EQ(PlayOptions().bWithMetronome, !metronome);
    EXPECT_EQ(PlayOptions().PartIndexOfSolo, 1);
}

TEST_F(MainWindowCoreTest, ExtendToStandardPutsTheCaretAtTheHighlightedNote)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    SetMode(emExtend);
    HighlightBasic(2);
    // If the highlight had not been set, the caret check after the mode change would say nothing
    // about the conversion, so the test stops here.
    ASSERT_EQ(Form->GetHighlight().BasicIndex, 2);
    SetMode(emStandard);
    EXPECT_EQ(Form->EditMode(), emStandard);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 2);
    EXPECT_TRUE(Form->GetCaretPos().bRight);
    EXPECT_TRUE(Form->ScorePanel->ShowCaret());
}

TEST_F(MainWindowCoreTest, StandardWithASelectionToExtendClearsItAndHighlightsNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Select(0, 2);
    ASSERT_FALSE(Form->GetSelection().IsEmpty());
    SetMode(emExtend);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
}

TEST_F(MainWindowCoreTest, ExtendWithoutSelectionHighlightsTheSymbolAtTheCaret)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The last argument is false, so the caret is placed without growing a selection; extend mode
    // then has only the caret to go by.
    Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(1, true), false, false);
    SetMode(emExtend);
    // The expected index is asked of the model, not written as a number: the caret stands on one
    // side of a symbol, and GetCaretEditPos decides which symbol that means.
    EXPECT_EQ(Form->GetHighlight().BasicIndex, Model().GetCaretEditPos());
    EXPECT_EQ(Form->GetCurrentBasicIndex(), Model().GetCaretEditPos());
}

TEST_F(MainWindowCoreTest, LayoutKeepsAHighlightOnlyWhenItIsAnAttachedSymbolComingFromExtend)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    SetMode(emExtend);
    HighlightBasic(3);
    SetMode(emLayout);
    // A highlighted basic symbol becomes the caret.
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 3);
}

TEST_F(MainWindowCoreTest, PageModeTakesThePageUnderTheViewsCentreNotTheCaretsPage)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    ASSERT_EQ(Model().GetPagesCount(), 2);
    ASSERT_EQ(Form->ScorePanel->PageRectArray().size(), 2u);
    // The caret stays on the first page while the view shows the second one's middle.
    ASSERT_EQ(Form->GetCaretPos().BasicIndex, 0);
    // The second page's rectangle comes from the panel's own layout, so the test does not depend
    // on page size or the gap between pages.
    const TGPRectF page1 = Form->ScorePanel->PageRectArray()[1];
    const TGPSizeF view = Form->ScorePanel->GetViewSize_World();
    // The location is the view's top-left corner, so half the view's size is taken off the page's
    // centre. With a page at X 0 that is 600 wide and a view 400 wide, X is 0 + 300 - 200 = 100,
    // and the view spans 100 to 500 around the centre 300.
    Form->ViewCommands().Operation_SetViewLocation(TGPPointF(page1.X + page1.Width / 2.0f - view.Width / 2.0f,
                                                             page1.Y + page1.Height / 2.0f - view.Height / 2.0f));
    // The selection lies on the first page, so page mode would give page 0 if it followed the
    // selection or the caret. It also gives the switch something to clear.
    Select(0, 1);
    SetMode(emPage);
    EXPECT_EQ(Form->EditMode(), emPage);
    EXPECT_EQ(Model().InternalStatus.CurrPageIndexForPageMode, 1);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_FALSE(Form->ScorePanel->ShowCaret());

    // The view back at the first page: the page of page mode follows it on the next switch.
    Form->ViewCommands().Operation_SetViewLocation(TGPPointF(0.0f, 0.0f));
    // Page mode has to be left and entered again, because the page is picked on the switch into
    // it.
    SetMode(emStandard);
    SetMode(emPage);
    EXPECT_EQ(Model().InternalStatus.CurrPageIndexForPageMode, 0);
}

TEST_F(MainWindowCoreTest, TheCaretShowsByModeSelectionAndHighlight)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    struct Case
    {
        const char *Name;
        TVyx4EditMode Mode;
        bool bSelect;
        bool bHighlight;
        bool bShows;
    };
    // Taken together, the rows say that the caret shows in standard and layout modes while nothing
    // is selected or highlighted, and does not show in extend or page mode.
    const Case cases[] = {
        {"standard, caret only", emStandard, false, false, true},
        {"standard, a selection", emStandard, true, false, false},
        {"extend, nothing highlighted", emExtend, false, false, false},
        {"extend, a highlight", emExtend, false, true, false},
        {"page", emPage, false, false, false},
        {"layout, caret only", emLayout, false, false, true},
        {"layout, a selection", emLayout, true, false, false},
        {"layout, a highlight", emLayout, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from standard mode with the caret at the same place, so nothing is
        // carried over from the case before.
        SetMode(emStandard);
        Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(1, true), false, false);
        SetMode(c.Mode);
        // The mode switch can itself set a highlight, as extend mode does for the symbol at the
        // caret. Both are cleared after the switch, so that the case holds just what its flags ask
        // for.
        Model().Highlight_Clear();
        Model().Selection_Clear();
        if (c.bSelect)
            Select(0, 2);
        if (c.bHighlight)
            HighlightBasic(1);
        // With neither flag set nothing has been redrawn since the clearing, and the panel's caret
        // would still be the one from the mode switch.
        Form->Redraw_Fast(false);
        // The window's answer and the panel's state are checked separately, since one could change
        // without the other being told.
        EXPECT_EQ(Form->GetCaretShow(), c.bShows);
        EXPECT_EQ(Form->ScorePanel->ShowCaret(), c.bShows);
    }
}

TEST_F(MainWindowCoreTest, MovingAVisibleCaretNeitherCompilesNorRepaintsRevealingAHiddenOneRepaints)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    {
        // The marks are made after the load, in a block of their own, so the compile and the
        // drawing of the load stay out of the counts.
        kvtest::ProfileMarks marks;
        Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(2, true), true, false);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
        EXPECT_EQ(marks.Count("Enter-ScorePanel.Draw"), 0);
        EXPECT_EQ(marks.Count("Enter-Redraw_Fast"), 0);
    }
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 2);
    TrecVyx4CaretPos_PtAndSize expected;
    // The model works out the position for the same caret again. The X values are compared
    // exactly, because the panel should hold that very result and not one near it.
    Model().ConvertCaretInfo_IndexToPosAndSize(Form->GetCaretPos(), expected);
    EXPECT_EQ(Form->ScorePanel->CaretPos_PtAndSize().PtLT.PosAtPage.X, expected.PtLT.PosAtPage.X);
    EXPECT_TRUE(Form->ScorePanel->ShowCaret());

    // A selection hides the caret, which sets up the second half: the next move has to clear the
    // selection, and that cannot be done without drawing the score again.
    Select(0, 3);
    ASSERT_FALSE(Form->ScorePanel->ShowCaret());
    {
        kvtest::ProfileMarks marks;
        Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(4, true), true, false);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
        // At least one drawing is asked for, not an exact number, since how many paints a repaint
        // takes is not the point here; that nothing is compiled is.
        EXPECT_GE(marks.Count("Enter-ScorePanel.Draw"), 1);
    }
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_TRUE(Form->ScorePanel->ShowCaret());
}

TEST_F(MainWindowCoreTest, ACaretBeyondTheDocumentEndStandsRightOfTheLastSymbol)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The index is five past the end and asks for the left side. Both parts are corrected: the
    // index comes back to the last symbol and the side becomes the right one.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(LastBasic() + 5, false));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, LastBasic());
    EXPECT_TRUE(Form->GetCaretPos().bRight);

    Load(MainWindowDoc(QString()), QStringLiteral("empty.vyxabc"));
    ASSERT_TRUE(Model().Basic_IsEmpty());
    // With no symbols there is nothing to stand to the right of, so index 3 on the right becomes
    // index 0 on the left.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(3, true));
    EXPECT_EQ(Form->GetCaretPos().BasicIndex, 0);
    EXPECT_FALSE(Form->GetCaretPos().bRight);
}

TEST_F(MainWindowCoreTest, RedrawScrollsToTheCaretOnlyInStandardAndLayoutModes)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    ASSERT_EQ(Form->ScorePanel->PageRectArray().size(), 2u);
    // The last symbol is on the second page, so a view at the top of the first page has to move to
    // show it.
    const TrecVyx4CaretPos_Index last = TrecVyx4CaretPos_Index::Create(LastBasic(), true);
    const struct
    {
        TVyx4EditMode Mode;
        bool bScrolls;
    } cases[] = {{emStandard, true}, {emExtend, false}, {emPage, false}, {emLayout, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Mode));
        SetMode(emStandard);
        // The view goes back to the start while still in standard mode, before the mode under test
        // is entered, so each case begins at the same place.
        Form->ViewCommands().Operation_SetViewLocation(TGPPointF(0.0f, 0.0f));
        SetMode(c.Mode);
        // The caret is set after the mode switch, because a switch may move it. The view location
        // is read later still, so a scroll made by the switch would not be counted as one made by
        // the redraw.
        Form->SetCaretPos(last);
        const TGPPointF before = Form->ScorePanel->GetViewLocation_World();
        Form->Redraw_Fast(true);
        const TGPPointF after = Form->ScorePanel->GetViewLocation_World();
        // A move on either axis counts, beyond a tolerance for rounding: a shift of 0.005 is taken
        // as standing still, one of 0.02 as a scroll.
        const bool moved = std::abs(after.X - before.X) > 0.01f || std::abs(after.Y - before.Y) > 0.01f;
        EXPECT_EQ(moved, c.bScrolls);
    }
}

TEST_F(MainWindowCoreTest, ARedrawLaysTheViewOutAgainWhenThePageCountChanged)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    ASSERT_EQ(Form->ScorePanel->PageRectArray().size(), 1u);
    // A page break and a line after it make a second page; the caret goes to its end.
    AppendNotes(QStringLiteral("$(True,0.00,1.00,True)\r5 6 7 1' |"));
    ASSERT_EQ(Model().GetPagesCount(), 2);
    // AppendNotes ends in a full redraw, so the panel must already have two rectangles here, with
    // no resize or other call to lay the pages out.
    EXPECT_EQ(Form->ScorePanel->PageRectArray().size(), 2u);

    // The scroll to a caret on the new page is worked out on the new pages.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(LastBasic(), true));
    Form->Redraw(true);
    TrecVyx4CaretPos_PtAndSize caret;
    Model().ConvertCaretInfo_IndexToPosAndSize(Form->GetCaretPos(), caret);
    ASSERT_EQ(caret.PtLT.PageIndex, 1);
    // The caret's place is relative to its page and is turned into view coordinates through the
    // page rectangles, so this works for page 1 only when the new page has been laid out.
    const TGPPointF at = Form->ScorePanel->PagePosToViewPos(caret.PtLT);
    const TGPRectF shown = Form->ScorePanel->GetWorldRect_PaintBox();
    EXPECT_GE(at.X, shown.X);
    EXPECT_LE(at.X, shown.GetRight());
    EXPECT_GE(at.Y, shown.Y);
    // The caret's whole height has to be visible, not just its top, so the height is added before
    // the comparison with the bottom edge.
    EXPECT_LE(at.Y + caret.Height, shown.GetBottom());
}

TEST_F(MainWindowCoreTest, ThePageImageIsMadeAgainOnlyWhenThePaperChangesByMoreThanAHundredthMillimetre)
{
    const QString image = Dir.filePath(QStringLiteral("back.png"));
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    ASSERT_TRUE(red.save(image));
    // This is a reference to the application's own options. They are filled in before the load, so
    // that the first page image is already made with the picture.
    TrecVyx4ApplicationOptions_Page_BkImage &bk = ApplicationOptions().Page.BkImage;
    bk.bEnableBkGndImage = true;
    bk.SetBkGndImageFile(image);
    bk.BkGndImageDrawPos = bbdtStretch;

    const QString voice = QStringLiteral("1 2 3 4 |");
    Load(MainWindowDoc(voice, QStringLiteral("Paper = 210, 297, 20, 20, 20, 20")));
    // The handle is kept to compare identity, not pixels: the same handle after a redraw means
    // that the image was not made again.
    const plat::gp::IGPBitmap first = Form->ScorePanel->PageBmp();
    ASSERT_NE(first, nullptr);

    Form->Redraw(false);
    EXPECT_EQ(Form->ScorePanel->PageBmp(), first) << "same paper";

    auto setPaper = [&](const QString &APaper) {
        // The replaced range runs from the start of the item up to its line break, which stays.
        // For the first paper line that is 32 characters. The item has to be in the text already,
        // which the load above sees to.
        const int32_t from = int32_t(Text().indexOf(QStringLiteral("Paper = ")));
        const int32_t to = int32_t(Text().indexOf(u'\r', from));
        TrecVyx4ABCTextReplaceItem item;
        item.Initialize(TQvRange::Create(from, to - from), QStringLiteral("Paper = ") + APaper);
        Edit(item);
    };
    setPaper(QStringLiteral("210.005, 297, 20, 20, 20, 20"));
    // This makes sure the new width was really read. Otherwise the image would be the same simply
    // because the paper had not changed at all, and not because 0.005 is below the limit of 0.01.
    ASSERT_NEAR(DocOptions().Param_Paper.Width, 210.005f, 1e-4f);
    EXPECT_EQ(Form->ScorePanel->PageBmp(), first) << "within the tolerance";

    setPaper(QStringLiteral("200, 297, 20, 20, 20, 20"));
    ASSERT_NEAR(DocOptions().Param_Paper.Width, 200.0f, 1e-4f);
    // The image for the 200 wide paper becomes the new reference. The next change leaves the width
    // alone and takes the height from 297 to 280, so the height is shown to count by itself.
    const plat::gp::IGPBitmap second = Form->ScorePanel->PageBmp();
    EXPECT_NE(second, first) << "a narrower paper";

    setPaper(QStringLiteral("200, 280, 20, 20, 20, 20"));
    EXPECT_NE(Form->ScorePanel->PageBmp(), second) << "a shorter paper";
}

TEST_F(MainWindowCoreTest, ViewEventsBeforeTheFirstDocumentAreIgnored)
{
    // No document, no model: the view draws, zooms and takes mouse events alone.
    ASSERT_EQ(Form->GetSimpleBuffer(), nullptr);
    // These calls have no result to check; getting through them without a model is the test, and
    // the checks below see that they created nothing.
    Form->ScorePanel->Redraw(1);
    Form->Redraw_Fast(true);
    Form->ViewCommands().Operation_Undo();
    Form->ViewCommands().Operation_Redo();
    EXPECT_EQ(Form->FUndoRedoBuffer, nullptr);
    EXPECT_FALSE(Form->GetCaretShow());
    // Without a document there is no symbol, and -1 says so, as 0 would be a valid index.
    EXPECT_EQ(Form->GetCurrentBasicIndex(), -1);
}

TEST_F(MainWindowCoreTest, TheViewHandsTheModelItsPagesAndAreasBeforeItDraws)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    Form->ScorePanel->Redraw(0);
    const TVyx4SimpleBuffer &m = Model();
    ASSERT_EQ(m.PageRectArray_View.size(), Form->ScorePanel->PageRectArray().size());
    EXPECT_TRUE(kvtest::SameRect(m.PageRectArray_View[1], Form->ScorePanel->PageRectArray()[1]));
    EXPECT_TRUE(kvtest::SameRect(m.ScoreArea, Form->ScorePanel->GetWorldRect_PaintBox()));
    EXPECT_EQ(m.ScorePanel, static_cast<IVyx4ScoreView *>(Form->ScorePanel));
}

TEST_F(MainWindowCoreTest, MovingTheCaretForASelectionGrowsItFromItsStart)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The first call plants the fixed end at symbol 0 without selecting. The second passes true as
    // its last argument, so the selection stretches from there to symbol 2 instead of the caret
    // just moving.
    Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(0, true), false, false);
    Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(2, true), false, true);
    const TrecVyx4Selection s = Form->GetSelection();
    EXPECT_EQ(s.CaretPos_Start.BasicIndex, 0);
    EXPECT_EQ(s.CaretPos_End.BasicIndex, 2);
    EXPECT_FALSE(Form->ScorePanel->ShowCaret());
    EXPECT_FALSE(Form->ScorePanel->SelectionRectArray().empty()) << "the selection is drawn";
}

TEST_F(MainWindowCoreTest, TheModeCommandsStepThroughTheModes)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    TFormVyx4Main_ViewCommands &cmd = Form->ViewCommands();
    std::vector<TVyx4EditMode> seen;
    // Four steps go once round the cycle, so the last entry is the standard mode that the load
    // started in.
    for (int i = 0; i < 4; ++i) {
        cmd.Operation_ToggleEditMode();
        seen.push_back(Form->EditMode());
    }
    EXPECT_EQ(seen, (std::vector<TVyx4EditMode>{emExtend, emPage, emLayout, emStandard}));
    seen.clear();
    // This command is not a plain swap of two modes: only standard leads to extend, while extend,
    // page and layout all lead back to standard.
    for (const TVyx4EditMode from : {emStandard, emExtend, emPage, emLayout}) {
        SetMode(from);
        cmd.Operation_ToggleEditMode_StandardAndExtend();
        seen.push_back(Form->EditMode());
    }
    EXPECT_EQ(seen, (std::vector<TVyx4EditMode>{emExtend, emStandard, emStandard, emStandard}));
}

TEST_F(MainWindowCoreTest, InPlaceEditingEndsWithAModeChangeAndKeepsEveryKeyMeanwhile)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    SetMode(emExtend);
    // The flag is set straight on the model, so the test sees what the flag alone does to the
    // keys, without opening an editor.
    Model().InternalStatus.WithinSymbolEditStatusInfo.bEnable = true;
    // While editing in place no key reaches a control or a common command.
    std::vector<int> seen;
    // The filter is a probe: a key press that got as far as the panel's filter would be recorded,
    // so an empty list means the keys were stopped before it.
    Form->ScorePanel->KeyFilter = [&](QKeyEvent *e) {
        if (e->type() == QEvent::KeyPress)
            seen.push_back(e->key());
        return true;
    };
    Key(Form->ScorePanel, Qt::Key_F1);
    Key(Form->ScorePanel, Qt::Key_5);
    EXPECT_EQ(Form->EditMode(), emExtend);
    EXPECT_TRUE(seen.empty());
    // The filter holds a reference to the local list, and the panel lives on until TearDown, so it
    // is taken off before the list goes.
    Form->ScorePanel->KeyFilter = nullptr;

    SetMode(emStandard);
    // The switch to standard mode has to end the editing by itself; nothing in the test resets the
    // flag.
    EXPECT_FALSE(Model().WithinSymbolEdit_GetEnable());
    EXPECT_EQ(Form->EditMode(), emStandard);
}

} // namespace

namespace {

// The score tab shows the model's pages: white paper with the music in ink on it, inside
// the view's grey surround.
TEST_F(MainWindowCoreTest, TheScoreTabDrawsTheModelsPagesOnWhitePaper)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // A picture painted while the window was small, then a redraw of the grown window
    // before any paint event: the redraw's clip must be the paint box as it is now, or only
    // the part of the page seen before is drawn.
    Form->resize(300, 200);
    // The small size has to reach the panel before it is painted, and the direct repaint then
    // makes sure a small picture exists.
    QApplication::processEvents();
    Form->ScorePanel->repaint();
    // No events are processed after this resize, so the redraw comes before any paint event for
    // the new size.
    Form->resize(900, 700);
    Form->Redraw(false);
    kvtest::ExpectFirstPageDrawnOnWhitePaper(*Form, QStringLiteral("mainwindow-score.png"));
}

} // namespace
