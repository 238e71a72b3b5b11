// The floating tool window: what each button and page posts, the key sink that takes
// every key from the controls, the fold of the extend page's panels, the special-text
// pictures and the image module the buttons draw from.
#include "tools/windows/DataModule_ImageList.h"
#include "tools/windows/frmVyx4FloatTool.h"

#include "ToolWindowRecorder.h"
#include "core/Vyx4.Basic.Common.Fonts.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvIcons.h"
#include "support/shell/ShellHarness.h"
#include "dialogs/Vyx4.ExtendSymbols.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kvtest::ToolWindowRecorder;
using Posted = ToolWindowRecorder::Posted;
namespace msg = plat::shell::msg;

// Checks the floating tool window by the messages it posts. A test builds the form, works a
// control, and compares what the recorder caught with the expected message, WParam and LParam.
// Take hands over the messages and empties the recorder, so a test calls it once to drop those of
// building or showing the window and again after each action. Further tests cover the opening
// state, late drawing of glyphs, folding panels, keyboard handling and the image module.
class FloatToolTest : public kvtest::ShellTest
{
protected:
    // A member and not a local, so it exists before a test builds its form and outlives that form;
    // the buttons get their icons from it.
    TDataModule_ImageList Images;
    ToolWindowRecorder Recorder;
};

TEST_F(FloatToolTest, EveryButtonPostsItsTag)
{
    TVyx4FormFloatTool form;
    // Drops what building the form may have posted, so the first comparison sees one click only.
    Recorder.Take();
    struct Case
    {
        // The tag finds the button and is also the WParam it posts.
        int Tag;
        bool bNote;
    };
    std::vector<Case> cases;
    // Three blocks of note buttons: 0 to 20, 60 to 66 and 70 to 76. The remaining tags are listed
    // singly because they have gaps.
    for (int t = 0; t <= 20; ++t)
        cases.push_back({t, true});
    for (int t = 60; t <= 66; ++t)
        cases.push_back({t, true});
    for (int t = 70; t <= 76; ++t)
        cases.push_back({t, true});
    for (int t : {21, 25, 26, 28, 29, 30, 31, 37, 40, 77, 78, 79, 80, 81, 82, 83, 84, 85})
        cases.push_back({t, false});
    for (const Case &c : cases) {
        QToolButton *b = form.StandardButton(c.Tag);
        // Stops on a missing button, as the next lines go through the pointer.
        ASSERT_NE(b, nullptr) << c.Tag;
        EXPECT_FALSE(b->toolTip().isEmpty()) << c.Tag;
        // click() emits pressed and released before clicked, so one call brings both the down and
        // the up message of a note button, while the others post once.
        b->click();
        const std::vector<Posted> expected =
            c.bNote ? std::vector<Posted>{{msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, c.Tag, 0},
                                          {msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp, c.Tag, 0}}
                    : std::vector<Posted>{{msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, c.Tag, 0}};
        EXPECT_EQ(Recorder.Take(), expected) << c.Tag;
    }
    // 22 is one of the gaps between the tags: asking for it gives nullptr and no neighbouring
    // button.
    EXPECT_EQ(form.StandardButton(22), nullptr);
    EXPECT_EQ(form.StandardButton(25), form.sbtnToggleDVGroup);
    EXPECT_EQ(form.StandardButton(7)->toolTip(), QStringLiteral("插入中音1。快捷键为A或者1或者小键盘1"));
    EXPECT_EQ(form.StandardButton(0)->toolTip(), QStringLiteral("插入低音1。快捷键为Z或者Alt+左方向键"));
    EXPECT_EQ(form.StandardButton(21)->toolTip(), QStringLiteral("插入休止符。快捷键为0或K"));

    // Move buttons: up, down, left, right on the extend, page and layout pages.
    const uint32_t moves[3] = {msg::MyWM_FloatToolPageExtend_Change_ButtonClick,
                               msg::MyWM_FloatToolPagePage_Change_ButtonClick,
                               msg::MyWM_FloatToolPageLayout_Change_ButtonClick};
    // Pages count from 1 here because the standard page, 0, has no move buttons in this test;
    // hence moves[page - 1].
    for (int page = 1; page <= 3; ++page)
        for (int d = 1; d <= 4; ++d) {
            form.MoveButton(page, d)->click();
            EXPECT_EQ(Recorder.Take(), (std::vector<Posted>{{moves[page - 1], d, 0}})) << page << " " << d;
        }

    // Pages: +200 with the page; the core symbols +210 with the sender's layout; the
    // special-text characters +211 with the page and the button.
    for (int page : {1, 2, 3, 0}) {
        // The window opens on page 0, and setting the current page again changes nothing and so
        // posts nothing. The loop therefore visits 0 last, when it is a real change.
        form.PageControlEditMode->setCurrentIndex(page);
        EXPECT_EQ(Recorder.Take(), (std::vector<Posted>{{msg::MyWM_FloatToolPageControlChange, page, 0}}));
    }
    // Group 4, index 2: the LParam holds the index above the low 16 bits and the code F582 within
    // them, as when the control is used alone.
    form.FPageControlExtendCoreSymbols->findChild<QToolButton *>(QStringLiteral("btnCoreSymbol_4_2"))->click();
    EXPECT_EQ(Recorder.Take(), (std::vector<Posted>{{msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core, 4,
                                                     (2 << 16) | 0xF582}}));
    // Two clicks before one Take, which also checks that the messages stay in order. 93 is the
    // last index of a special-text page, as the nullptr for 94 shows.
    form.ExternalButton(0, 0)->click();
    form.ExternalButton(1, 93)->click();
    EXPECT_EQ(Recorder.Take(),
              (std::vector<Posted>{{msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 0, 0},
                                   {msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External, 1, 93}}));
    EXPECT_EQ(form.ExternalButton(1, 94), nullptr);

    form.show();
    // Removes whatever showing has posted, so that hiding must account for the one message below.
    Recorder.Take();
    form.hide();
    EXPECT_EQ(Recorder.Take(), (std::vector<Posted>{{msg::MyWM_FloatToolFormHide, 0, 0}}));
}

TEST_F(FloatToolTest, TheFormStartsAsItsResourceSays)
{
    TVyx4FormFloatTool form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("浮动工具"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt::Tool shares bits with the plain window type, so testing it with & alone would also
    // accept other windows. The type bits are masked out and compared as a whole.
    EXPECT_EQ((form.windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    ASSERT_EQ(form.PageControlEditMode->count(), 4);
    const char *const pages[] = {"标准", "扩展", "页面", "排版"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form.PageControlEditMode->tabText(i), QString::fromUtf8(pages[i]));
    EXPECT_EQ(form.PageControlEditMode->currentIndex(), 0);
    // The six groups start on their first item, so a move button has a defined meaning without any
    // choice made before.
    for (KvRadioGroup *g : {form.rdgFineOrBigger_Extend, form.rdgPositionOrSize_Extend, form.rdgFineOrBigger_Page,
                            form.rdgPositionOrSize_Page, form.rdgFineOrBigger_Layout, form.rdgPositionOrSize_Layout})
        EXPECT_EQ(g->ItemIndex(), 0) << g->objectName().toStdString();
    EXPECT_FALSE(form.rdgPositionOrSize_Page->isEnabled());
    // The window opens with the core symbols unfolded and the special text folded, which already
    // keeps to one open panel of the two.
    EXPECT_FALSE(form.CategoryPanelExtend_Change->Collapsed());
    EXPECT_FALSE(form.CategoryPanelExtend_CoreSymbols->Collapsed());
    EXPECT_TRUE(form.CategoryPanelExtend_Externals->Collapsed());
    EXPECT_EQ(form.FPageControlExtendCoreSymbols->count(), Vyx4ExtendSymbolGroupCount);
    ASSERT_EQ(form.PageControlExtendExternalSymbols->count(), 2);
    EXPECT_EQ(form.PageControlExtendExternalSymbols->tabText(0), QStringLiteral("特殊文字3"));
    EXPECT_EQ(form.PageControlExtendExternalSymbols->tabText(1), QStringLiteral("特殊文字4"));
    // The characters start at code 33, so index 32 is 33 + 32 = 65, the letter A, and index 0 is
    // the exclamation mark.
    EXPECT_EQ(form.ExternalButton(0, 32)->toolTip(), QStringLiteral("A (ASCII = 65 (x41))"));
    EXPECT_EQ(form.ExternalButton(1, 0)->toolTip(), QStringLiteral("! (ASCII = 33 (x21))"));
    // Tests both sides of the upper bound: the last index gives a picture of full size, the next
    // one a null image.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(form.ExternalImage(k, TVyx4FormFloatTool::ExternalSymbolCount - 1).size(), QSize(32, 32)) << k;
        EXPECT_TRUE(form.ExternalImage(k, TVyx4FormFloatTool::ExternalSymbolCount).isNull()) << k;
    }
    // The buttons draw from the image module.
    EXPECT_FALSE(form.StandardButton(7)->icon().isNull());
    EXPECT_FALSE(form.MoveButton(2, 1)->icon().isNull());
}

// The window opens at its standard page: the glyphs of the extend page's twelve symbol
// pages and the special-text pictures are drawn when their page shows, one page at a time.
TEST_F(FloatToolTest, TheExtendPagesGlyphsAreDrawnWhenTheirPageShows)
{
    // The counter belongs to KvIcons and not to this window, so it may already hold drawings of
    // earlier tests. The checks use differences for that reason.
    const int before = KvIcons::DrawnPixmaps();
    TVyx4FormFloatTool form;
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before) << "building the window draws no glyph";
    form.show();
    // Events are processed and the window grabbed so that it is really painted; without painting,
    // the counts below would stay still whatever the code did.
    QApplication::processEvents();
    form.grab();
    // The counter's reading after the standard page, from which the later steps are subtracted.
    const int standard = KvIcons::DrawnPixmaps();

    form.PageControlEditMode->setCurrentIndex(1);
    QApplication::processEvents();
    form.grab();
    const int symbols = KvIcons::DrawnPixmaps() - standard;
    // The group has 57 symbols, so with the four arrows at most 61 pictures may be drawn at this
    // step.
    const int firstPage = int(TVyx4ExtendSymbols::Group(esgiGeneral1).size());
    EXPECT_GT(symbols, 0) << "the first symbol page shows its glyphs";
    // At most the first page's glyphs and the four arrows of the panel below.
    EXPECT_LE(symbols, firstPage + 4) << "not the glyphs of all twelve pages";

    // Unfolding this panel folds the core symbols, so the next painting should add the
    // special-text pictures.
    form.CategoryPanelExtend_Externals->Expand();
    QApplication::processEvents();
    form.grab();
    // Takes off the starting reading and the symbols of the step before, which leaves what the
    // unfolding has drawn.
    const int externals = KvIcons::DrawnPixmaps() - standard - symbols;
    EXPECT_GT(externals, 0);
    EXPECT_LE(externals, TVyx4FormFloatTool::ExternalSymbolCount) << "the shown special-text page only";
}

TEST_F(FloatToolTest, OnlyOneOfTheTwoSymbolPanelsIsOpen)
{
    TVyx4FormFloatTool form;
    // The core panel is open at the start, so this shows that it is folded by the other one's
    // opening and not by a click of its own.
    form.CategoryPanelExtend_Externals->Expand();
    EXPECT_FALSE(form.CategoryPanelExtend_Externals->Collapsed());
    EXPECT_TRUE(form.CategoryPanelExtend_CoreSymbols->Collapsed());
    // Folding a panel does not open its partner, so from here on both are closed.
    form.CategoryPanelExtend_Externals->Collapse();
    // Both folded: opening one leaves the other folded.
    form.CategoryPanelExtend_CoreSymbols->Expand();
    EXPECT_TRUE(form.CategoryPanelExtend_Externals->Collapsed());
    // The same rule once more from the state with both folded.
    form.CategoryPanelExtend_CoreSymbols->Collapse();
    form.CategoryPanelExtend_Externals->Expand();
    EXPECT_TRUE(form.CategoryPanelExtend_CoreSymbols->Collapsed());
    // The move panel is not part of the pair.
    EXPECT_FALSE(form.CategoryPanelExtend_Change->Collapsed());
}

TEST_F(FloatToolTest, ATypedKeyReachesTheSinkAndNoControl)
{
    TVyx4FormFloatTool form;
    std::vector<std::pair<uint16_t, TShiftState>> keys;
    // Set before any key is sent. The vector is declared after the form, but the form sends no key
    // once the test body has ended.
    form.KeySink = [&keys](uint16_t AKey, TShiftState AShift) { keys.push_back({AKey, AShift}); };
    form.show();
    // The rest button posts a message when clicked, so a Space that got through to it would show
    // in the recorder.
    QToolButton *rest = form.StandardButton(21);
    rest->setFocus();
    Recorder.Take();
    // Space would click the focused button; Tab would move the focus.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(rest, &space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Qt clicks a button when Space is released, so the press alone would not show that the
    // control is bypassed.
    QApplication::sendEvent(rest, &release);
    // Shift travels beside the key: the sink gets the code of A and ssShift as two values.
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(rest, &a);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(rest, &tab);
    // Three entries for three presses; the release of Space has reached the sink as nothing.
    EXPECT_EQ(keys, (std::vector<std::pair<uint16_t, TShiftState>>{
                        {plat::shell::vk::VK_SPACE, 0}, {uint16_t('A'), ssShift}, {plat::shell::vk::VK_TAB, 0}}));
    EXPECT_TRUE(Recorder.Take().empty());
    // Where the platform does not activate the window, no widget has the focus at all. That is
    // accepted, but a focus moved to another control is not.
    EXPECT_TRUE(rest->hasFocus() || !QApplication::focusWidget());
}

TEST_F(FloatToolTest, ACharacterWithoutOutlineIsABlackSquare)
{
    const float scale = TVyx4ExtendSymbolGlyphs::GlyphScale(fuAttachText3);
    // Character 1 has no outline in this font, which takes the function into its fallback.
    const QImage missing = TVyx4FormFloatTool::ExternalGlyph(fuAttachText3, 0x0001, scale);
    ASSERT_EQ(missing.size(), QSize(32, 32));
    // The mask drops the alpha byte, so only the colour must be black. ASSERT ends the test at the
    // first wrong pixel instead of reporting up to 1024 of them.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(missing.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    // A letter is drawn in black on white.
    const QImage letter = TVyx4FormFloatTool::ExternalGlyph(fuAttachText3, 'A', scale);
    // The same measure of ink as for the music glyphs: more than a few dark pixels, but fewer than
    // 512 of the 1024, which rules out the black square.
    int dark = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            dark += qGray(letter.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 4);
    EXPECT_LT(dark, 32 * 32 / 2);
}

TEST_F(FloatToolTest, TheImageModuleHasEveryIndexThePartsUse)
{
    // The global function returns the module built last, here the fixture's own.
    EXPECT_EQ(DataModule_ImageList(), &Images);
    for (int i : {0, 6, 7, 13, 14, 20, 21, 25, 29, 41, 42, 43, 46, 52, 53, 59})
        EXPECT_FALSE(Images.BasicSymbol(i).isNull()) << i;
    for (int i : {1, 13, 14, 15, 16, 17, 24, 28, 32, 46})
        EXPECT_FALSE(Images.Button(i).isNull()) << i;
    // An index past the end or below zero gives a null picture, so a caller can ask without
    // checking the range.
    EXPECT_TRUE(Images.BasicSymbol(60).isNull());
    EXPECT_TRUE(Images.Button(-1).isNull());
    {
        // A newer module takes the place of the fixture's one for as long as it lives.
        TDataModule_ImageList second;
        EXPECT_EQ(DataModule_ImageList(), &second);
    }
    // When the newer module goes, the global is cleared and not set back to the fixture's module,
    // although that one still exists.
    EXPECT_EQ(DataModule_ImageList(), nullptr);
}

} // namespace
