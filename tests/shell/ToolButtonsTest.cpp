// The tool bars of a real main window: the buttons a user presses and what reaches the
// score, the bars each mode shows, and the buttons' own states.
#include "MainWindowFixture.h"

#include "core/OperationHint.Data.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvIcons.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "tools/menus/KvCellPopupMenu.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using kvtest::MainWindowDoc;

class ToolButtonsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        KvSetPopupRunner([this](QMenu &AMenu, const QPoint &) -> QAction * {
            Popups << AMenu.objectName();
            return nullptr;
        });
        KvSetModalRunner([this](QDialog &ADialog) {
            Dialogs << QString::fromLatin1(ADialog.metaObject()->className());
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetPopupRunner(nullptr);
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports;
    QStringList Popups;
    QStringList Dialogs;

    TFormVyx4Main_ToolButtons &Bars() { return Form->ToolButtons(); }
    QToolButton *Btn(const char *AName)
    {
        QToolButton *b = Bars().Button(QLatin1String(AName));
        EXPECT_NE(b, nullptr) << AName;
        return b;
    }
    void Click(const char *AName, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        if (QToolButton *b = Btn(AName))
            QTest::mouseClick(b, Qt::LeftButton, AMods);
    }
    void SetMode(TVyx4EditMode AMode) { Form->ViewCommands().Operation_SetEditMode(AMode); }
    // The voice section's symbols, one space apart (line breaks and the end mark "$" out).
    std::string Voice() const
    {
        const QString t = Text();
        const int from = int(t.indexOf(QStringLiteral(".Voice\r")));
        const int to = int(t.indexOf(QStringLiteral("\r\r.Words")));
        if (from < 0 || to < 0)
            return std::string();
        QStringList symbols = t.mid(from + 7, to - from - 7).simplified().split(u' ', Qt::SkipEmptyParts);
        symbols.removeAll(QStringLiteral("$"));
        return symbols.join(u' ').toStdString();
    }
    // The fixture's voice "1 2 3 |": right of its barline.
    void CaretToEnd() { Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(3, true)); }
};

TEST_F(ToolButtonsTest, NoteButtonsActOnPressWithTheKeysHeldThen)
{
    // Ctrl and Alt reach the grace and chord pitch of the note left of the caret: what the
    // press gives is what those members give.
    TrecVyx4Pitch five;
    five.Initialize_ToNormalPitch(5, 0, 0);
    struct Case
    {
        const char *Button;
        Qt::KeyboardModifiers Mods;
        bool bSelectFirst;
        std::string Voice; // the voice afterwards; "" for the member's result
        std::function<void(TFormVyx4Main_Commands &)> Member;
    };
    const std::string start = "1 2 3 |";
    const Case cases[] = {
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::NoModifier, false, "1 2 3 | 5", {}},
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::ShiftModifier, false, "1 2 3 | #5", {}},
        {"tbtnModeStandard_BasicSymbol_Note_3High", Qt::NoModifier, false, "1 2 3 | 3g", {}},
        {"tbtnModeStandard_BasicSymbol_Note_6Low", Qt::NoModifier, false, "1 2 3 | 6d", {}},
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::NoModifier, true, "5 2 3 |", {}},
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::ControlModifier, false, {},
         [five](TFormVyx4Main_Commands &c) { c.Operation_ChangeNote_AddOrRemoveGracePitch(five); }},
        {"tbtnModeStandard_BasicSymbol_Note_5Mid", Qt::AltModifier, false, {},
         [five](TFormVyx4Main_Commands &c) { c.Operation_ChangeNote_AddOrRemoveChordPitch(five); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " mods " + std::to_string(int(c.Mods)));
        // Ctrl and Alt act on the note "3"; the others type after the barline.
        const auto caret = TrecVyx4CaretPos_Index::Create(c.Member ? 2 : 3, true);
        std::string expected = c.Voice;
        if (c.Member) {
            Load(MainWindowDoc(QString::fromStdString(start)));
            Form->SetCaretPos(caret);
            c.Member(Form->Commands());
            expected = Voice();
            ASSERT_NE(expected, start) << "the member changes the note";
        }
        Load(MainWindowDoc(QString::fromStdString(start)));
        Form->SetCaretPos(caret);
        if (c.bSelectFirst) {
            TrecVyx4Selection sel;
            sel.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(0, true));
            Form->SetSelection(sel);
        }
        QToolButton *b = Btn(c.Button);
        ASSERT_TRUE(b);
        // The press acts; the release only ends the preview note.
        QTest::mousePress(b, Qt::LeftButton, c.Mods);
        const std::string afterPress = Voice();
        QTest::mouseRelease(b, Qt::LeftButton, c.Mods);
        EXPECT_EQ(Voice(), afterPress) << "the release changes nothing";
        EXPECT_EQ(Voice(), expected);
    }
}

TEST_F(ToolButtonsTest, RestAndSymbolButtonsInsertTheirSymbols)
{
    struct Case
    {
        const char *Button;
        std::string Voice;
    };
    const Case cases[] = {
        {"tbtnModeStandard_BasicSymbol_Note_Rest", "1 2 3 | 0"},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", "1 2 3 | |]"},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatStart", "1 2 3 | |:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Button);
        Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
        CaretToEnd();
        Click(c.Button);
        EXPECT_EQ(Voice(), c.Voice);
    }
}

TEST_F(ToolButtonsTest, MeterAndBarlineButtonsAndTheirMenusInsertLikeTheirCommands)
{
    // What the button or its menu item gives is what the command gives at the same caret.
    struct Case
    {
        const char *Button;
        const char *Item; // the item of the button's drop-down; nullptr: the click
        std::function<void(TFormVyx4Main_Commands &)> Command;
    };
    const Case cases[] = {
        {"tbtnModeStandard_BasicSymbol_Meter_0_4", nullptr,
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(0, 4)); }},
        {"tbtnModeStandard_BasicSymbol_Meter_3_4", nullptr,
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(3, 4)); }},
        {"tbtnModeStandard_BasicSymbol_Meter_4_4", "DropdownMenu_Meters_12_8",
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(12, 8)); }},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", "DropdownMenu_Barlines_Double",
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Barline(blsDouble); }},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", "DropdownMenu_Barlines_Dashed",
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Barline(blsDashed); }},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", "DropdownMenu_Barlines_RepeatBoth",
         [](TFormVyx4Main_Commands &c) { c.Operation_InsertSymbol_Barline(blsRepeatBoth); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " " + (c.Item ? c.Item : "click"));
        Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
        CaretToEnd();
        c.Command(Form->Commands());
        const std::string expected = Voice();
        ASSERT_NE(expected, "1 2 3 |");
        Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
        CaretToEnd();
        if (!c.Item) {
            Click(c.Button);
        } else {
            QToolButton *b = Btn(c.Button);
            ASSERT_TRUE(b && b->menu());
            QAction *item = nullptr;
            for (QAction *a : b->menu()->actions())
                if (a->objectName() == QLatin1String(c.Item))
                    item = a;
            ASSERT_TRUE(item);
            item->trigger();
        }
        EXPECT_EQ(Voice(), expected);
    }
}

TEST_F(ToolButtonsTest, RhythmButtonOpensTheDurationMenuForOneNoteElseThePatternsOrItsHelp)
{
    QPoint cellPopupAt;
    int cellPopups = 0;
    int patternPopups = 0;
    KvCellPopupMenu::SetPopupRunner([&](KvCellPopupMenu &AMenu, const QPoint &AAt) {
        // The rhythm patterns have a cell menu of their own; the others are the durations.
        if (dynamic_cast<TVyxPopmenu_SetDVGroup *>(&AMenu)) {
            ++patternPopups;
            return;
        }
        ++cellPopups;
        cellPopupAt = AAt;
    });
    struct Case
    {
        const char *What;
        int TypedNotes;      // notes typed with the note button before the click
        bool bSelectOneNote; // the first note selected instead
        bool bDurationMenu;  // else the pattern menu or its help lines
    };
    const Case cases[] = {
        {"one note selected", 0, true, true},
        {"one note just typed", 1, false, true},
        {"two notes just typed", 2, false, false},
    };
    QToolButton *setDuration = Btn("tbtnToolBarModeStandard_Buttons_SetDuration");
    ASSERT_TRUE(setDuration);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
        CaretToEnd();
        for (int i = 0; i < c.TypedNotes; ++i) {
            QTest::mousePress(Btn("tbtnModeStandard_BasicSymbol_Note_5Mid"), Qt::LeftButton);
            QTest::mouseRelease(Btn("tbtnModeStandard_BasicSymbol_Note_5Mid"), Qt::LeftButton);
        }
        if (c.bSelectOneNote) {
            TrecVyx4Selection sel;
            sel.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(0, true));
            Form->SetSelection(sel);
        }
        cellPopups = 0;
        patternPopups = 0;
        Popups.clear();
        MessageBoxes.clear();
        Click("tbtnToolBarModeStandard_Buttons_ToggleDVGroup");
        if (c.bDurationMenu) {
            EXPECT_EQ(cellPopups, 1);
            EXPECT_EQ(cellPopupAt, TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(setDuration))
                << "under the set-duration button";
        } else {
            EXPECT_EQ(cellPopups, 0);
            const bool bPatterns = patternPopups == 1;
            const bool bHelp = MessageBoxes.size() == 1 &&
                               MessageBoxes[0].Text.startsWith(QStringLiteral("“音值组合”功能的使用方法："));
            EXPECT_TRUE(bPatterns != bHelp) << "the pattern menu or else its help lines";
        }
    }
    KvCellPopupMenu::SetPopupRunner(nullptr);
}

TEST_F(ToolButtonsTest, EachModeShowsExactlyItsBarsAndPressesItsButton)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    Bars().SetKeepWidthMode(true);
    const struct
    {
        TVyx4EditMode Mode;
        const char *Button;
    } modes[] = {{emExtend, "tbtnModeExtend"}, {emPage, "tbtnModePage"}, {emLayout, "tbtnModeLayout"},
                 {emStandard, "tbtnModeStandard"}};
    for (const auto &m : modes) {
        SCOPED_TRACE(m.Button);
        if (m.Mode == emLayout) {
            EXPECT_TRUE(Bars().IsKeepWidthMode());
        }
        Click(m.Button);
        EXPECT_EQ(Form->EditMode(), m.Mode);
        QStringList shown;
        for (QToolBar *bar : Bars().ToolBars())
            if (bar->isVisible())
                shown << bar->objectName();
        EXPECT_EQ(shown, QStringList{QStringLiteral("ToolBarMain")} + TFormVyx4Main_ToolButtons::ModeToolBarNames(m.Mode));
        for (const char *other : {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage", "tbtnModeLayout"})
            EXPECT_EQ(Btn(other)->isChecked(), QByteArray(other) == m.Button) << other;
        if (m.Mode == emLayout) {
            EXPECT_FALSE(Bars().IsKeepWidthMode()) << "layout mode releases the line lock";
        }
    }
}

TEST_F(ToolButtonsTest, LayoutButtonsFollowTheirMenuAndModifiers)
{
    // Two lines, so that a measure can move into the first and out of it again.
    Load(MainWindowDoc(QStringLiteral("1 2 3 | 4 5 6 | $ \r 1 2 3 | $ ")));
    SetMode(emLayout);

    // The fourth right-line button takes the gap of the checked item of its menu.
    QToolButton *fourth = Btn("tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase");
    ASSERT_TRUE(fourth);
    // A menu of the five gap items of its own: what counts is the item checked.
    auto menu = std::make_unique<QMenu>();
    for (const char *n : {"PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
                          "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
                          "PopupMenu_AdjustRightlineSpacing_8th"}) {
        QAction *a = Form->Actions().FindAction(QLatin1String(n));
        ASSERT_TRUE(a) << n;
        menu->addAction(a);
    }
    QMenu *const before4th = fourth->menu();
    fourth->setMenu(menu.get());
    const struct
    {
        const char *Item;
        int32_t Index;
    } gaps[] = {{nullptr, 3},
                {"PopupMenu_AdjustRightlineSpacing_4th", 3},
                {"PopupMenu_AdjustRightlineSpacing_5th", 4},
                {"PopupMenu_AdjustRightlineSpacing_6th", 5},
                {"PopupMenu_AdjustRightlineSpacing_7th", 6},
                {"PopupMenu_AdjustRightlineSpacing_8th", 7}};
    for (const auto &g : gaps) {
        for (QAction *a : menu->actions())
            a->setChecked(g.Item && a->objectName() == QLatin1String(g.Item));
        EXPECT_EQ(Bars().RightlineIndexOfFourthButton(), g.Index) << (g.Item ? g.Item : "none checked");
    }
    fourth->setMenu(before4th);

    // The measure-count buttons do nothing with a modifier held.
    const QString before = Text();
    for (const Qt::KeyboardModifiers mods : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Reports.clear();
        Click("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", mods);
        Click("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", mods);
        EXPECT_TRUE(Reports.isEmpty()) << int(mods);
        EXPECT_EQ(Text(), before);
    }
    Click("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto");
    EXPECT_NE(Text(), before) << "without a modifier the measure moves in";
    const QString joined = Text();
    Click("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut");
    EXPECT_NE(Text(), joined) << "and out again";

    // The line lock toggles; pressed, it shows its hint, released it shows nothing.
    ASSERT_FALSE(Bars().IsKeepWidthMode());
    Click("tbtnModeLayout_Buttons2_KeepWidth");
    EXPECT_TRUE(Bars().IsKeepWidthMode());
    EXPECT_TRUE(OperationHint_WasShown(ofhtLineLockButtonPressed));
    OperationHint_ResetShownFlags();
    Click("tbtnModeLayout_Buttons2_KeepWidth");
    EXPECT_FALSE(Bars().IsKeepWidthMode());
    EXPECT_FALSE(OperationHint_WasShown(ofhtLineLockButtonPressed));
}

TEST_F(ToolButtonsTest, UndoButtonRedoesWithShiftAndMainBarStatesFollowTheWindow)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    CaretToEnd();
    Click("tbtnModeStandard_BasicSymbol_Note_Rest");
    const std::string typed = Voice();
    ASSERT_EQ(typed, "1 2 3 | 0");
    Click("tbtnUndo");
    EXPECT_EQ(Voice(), "1 2 3 |");
    Click("tbtnUndo", Qt::ShiftModifier);
    EXPECT_EQ(Voice(), typed);

    // The aid and panel buttons follow their commands; the coloured-display button holds
    // the colour-group menu.
    Bars().SetDown_tbtnShowAuxInfo(true);
    EXPECT_TRUE(Btn("tbtnShowAuxInfo")->isChecked());
    Bars().SetDown_tbtnShowAuxInfo(false);
    EXPECT_FALSE(Btn("tbtnShowAuxInfo")->isChecked());
    Bars().SetDown_tbtnShowOperationPanel(true);
    EXPECT_TRUE(Btn("tbtnShowOperationPanel")->isChecked());
    ASSERT_TRUE(Btn("tbtnHighlightedMode")->menu());
    EXPECT_EQ(Btn("tbtnHighlightedMode")->menu()->objectName(), QStringLiteral("DropdonwMenu_HighlightedModeGroup"));

    // The justify-all button is the state the layout commands read.
    Bars().SetJustifyHorzAll(true);
    EXPECT_TRUE(Btn("tbtnJustifyHorzAll")->isChecked());
    EXPECT_TRUE(Bars().IsJustifyHorzAll());
    Bars().UpdateButtonStatus_tbtnJustifyHorzAll();
    bool all = true;
    for (int32_t i = 0; i < Model().GetParagraphsCount(); ++i)
        all = all && Model().Paragraph_GetJustifyHorz(i);
    EXPECT_EQ(Btn("tbtnJustifyHorzAll")->isChecked(), all);

    // A button whose click drops a menu down shows it through the pop-up seam.
    Click("tbtnExportAndPrint");
    Click("tbtnOpenFile");
    EXPECT_EQ(Popups, (QStringList{QStringLiteral("PopupMenu_ExportAndPrint"), QStringLiteral("FMenu_OpenFile")}));
}

TEST_F(ToolButtonsTest, EveryButtonHasItsNameHintAndIcon)
{
    QStringList names;
    for (QToolBar *bar : Bars().ToolBars())
        for (QToolButton *b : Bars().ButtonsOf(bar)) {
            const QString name = b->objectName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name.startsWith(QStringLiteral("tbtn")) || name.startsWith(QStringLiteral("ToolBar")));
            EXPECT_FALSE(names.contains(name)) << "one button of each name";
            names << name;
            EXPECT_FALSE(b->toolTip().isEmpty());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_TRUE(b->defaultAction());
        }
    // The seven bars of the modes and the main bar.
    EXPECT_EQ(Bars().ToolBars().size(), 8u);
    EXPECT_EQ(Bars().Button(QStringLiteral("no-such-button")), nullptr);
}

// The window is built with every bar and button, but an icon is drawn only when its button
// is first shown, at the size and ratio in use: none while the window is built, one pixmap
// at most for each icon of the bars shown, and the next mode's icons when its bars show.
class ToolBarIconsDrawnTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        Form.reset();
        MainForm_FirstActivated() = false;
        kvtest::ShellTest::TearDown();
    }
    std::unique_ptr<TFormVyx4Main> Form;

    // The icons of the bars shown now (painted first), and of the bars hidden.
    void IconsOfBars(QSet<qint64> &AShown, QSet<qint64> &AHidden)
    {
        for (QToolBar *bar : Form->ToolButtons().ToolBars()) {
            if (bar->isVisible())
                bar->grab();
            for (QToolButton *b : Form->ToolButtons().ButtonsOf(bar))
                (bar->isVisible() ? AShown : AHidden).insert(b->icon().cacheKey());
        }
    }
};

TEST_F(ToolBarIconsDrawnTest, OnlyTheIconsOfTheBarsShownAreDrawn)
{
    MainForm_FirstActivated() = true;
    const int before = KvIcons::DrawnPixmaps();
    Form = std::make_unique<TFormVyx4Main>();
    EXPECT_EQ(KvIcons::DrawnPixmaps(), before) << "building the window draws no icon";
    Form->resize(1500, 800);
    Form->show();
    QApplication::processEvents();
    QSet<qint64> shown, hidden;
    IconsOfBars(shown, hidden);
    ASSERT_FALSE(hidden.isEmpty());
    // Icons drawn by earlier tests of the process are not drawn again: the bars' own
    // drawing shows when the suite runs in a process of its own, as ctest runs it.
    const bool bFresh = before == 0;
    const int standard = KvIcons::DrawnPixmaps() - before;
    if (bFresh) {
        EXPECT_GT(standard, 0);
    }
    EXPECT_LE(standard, shown.size()) << "one size of each icon shown, not every size of every icon";

    Form->ViewCommands().Operation_SetEditMode(emLayout);
    QApplication::processEvents();
    QSet<qint64> layoutShown, layoutHidden;
    IconsOfBars(layoutShown, layoutHidden);
    if (bFresh) {
        EXPECT_GT(KvIcons::DrawnPixmaps() - before, standard) << "the layout bars' icons are drawn when they show";
    }
    EXPECT_LE(KvIcons::DrawnPixmaps() - before, (shown + layoutShown).size());
}

TEST(ToolBarIconsTest, EverySignIsDrawnAtBothRatios)
{
    for (const QString &name : KvIcons::SignNames()) {
        SCOPED_TRACE(name.toStdString());
        const QIcon icon = KvIcons::get(QString::fromLatin1(KvIcons::SignPrefix) + name);
        ASSERT_FALSE(icon.isNull());
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(24, 24), ratio);
            EXPECT_EQ(pixmap.width(), int(24 * ratio));
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            int ink = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qAlpha(image.pixel(x, y)) > 128;
            EXPECT_GT(ink, image.width() * image.height() / 50) << ratio;
        }
    }
}

} // namespace

namespace {

// The extend bar's note button drops the extend popup's note submenu, made on first use.
TEST_F(ToolButtonsTest, TheExtendNoteButtonDropsTheHighlightedNoteMenu)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    SetMode(emExtend);
    Popups.clear();
    Click("tbtnModeExtend_Buttons_NoteMenu");
    EXPECT_EQ(Popups, QStringList{QStringLiteral("mnuPopExtend_NoteMenu")});
}

} // namespace
