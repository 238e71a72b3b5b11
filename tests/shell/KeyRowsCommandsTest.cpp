// Keys and pop-up items end to end: what a user sees after pressing the key or clicking
// the item in the real window. The rows here are the ones that once reached no command.
#include "MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.ToolButtons.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using kvtest::MainWindowDoc;

// A paragraph of two lines, the first of four measures of uneven widths.
const char16_t *const KeyRows_Voice = u" 1 | 1 2 3 4 5 6 7 1' | 2 | 3 $ \r 1 2 | 3 4 $ ";

class KeyRowsCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Every dialog is told by its name, or its title when it has none, and cancelled;
        // every menu dropped down is remembered.
        KvSetModalRunner([this](QDialog &ADialog) {
            Shown << (ADialog.objectName().isEmpty() ? ADialog.windowTitle() : ADialog.objectName());
            // Rejected sends the command down its cancel path, which is why the dialog test can
            // require the score text unchanged.
            return int(QDialog::Rejected);
        });
        KvSetPopupRunner([this](QMenu &AMenu, const QPoint &) -> QAction * {
            // The address is kept, not a copy, so a test can ask whether the very menu of a tool
            // button was dropped down. Returning nullptr stands for a menu closed without a
            // choice.
            Menus << &AMenu;
            return nullptr;
        });
    }
    void TearDown() override
    {
        // Both runners capture this fixture, so they have to go before it does; a later dialog
        // would otherwise write into destroyed lists.
        KvSetModalRunner(nullptr);
        KvSetPopupRunner(nullptr);
        // Menus of the menu bar open as real popups, past the runner above. The loop goes on until
        // no popup is active, since closing one can leave another behind it, and it runs while the
        // window still exists.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        MainWindowTest::TearDown();
    }

    QStringList Shown;
    QList<QMenu *> Menus;

    QWidget *Score() const { return Form->ScorePanel; }
    QMenu *ButtonMenu(const char *AButton) const
    {
        QToolButton *b = Form->ToolButtons().Button(QLatin1String(AButton));
        // An unknown button gives nullptr, which can't equal a recorded menu, so the comparison
        // fails instead of crashing.
        return b ? b->menu() : nullptr;
    }
    void Start(TVyx4EditMode AMode, bool bSelectAll)
    {
        // The document comes first because mode, caret and selection refer to it. Loading again
        // also drops whatever the previous case changed.
        Load(MainWindowDoc(QString::fromUtf16(KeyRows_Voice)));
        Form->SetEditMode(AMode);
        PlaceCaret(2, true);
        if (bSelectAll)
            SelectSymbols(0, Model().Basic_GetCount() - 1);
        // Emptied last, so that nothing recorded during the preparation counts as the key's work.
        Shown.clear();
        Menus.clear();
    }
};

// A key or a pop-up item, and the dialog it opens.
struct KeyRowsDialogCase
{
    const char *Name;
    TVyx4EditMode Mode;
    int Key; // 0: the pop-up item instead
    Qt::KeyboardModifiers Mods;
    // Read just when Key is 0; the key rows leave it nullptr.
    const char *Item;
    // Compared with what the modal runner recorded, so an object name or, for a dialog without
    // one, its window title.
    const char16_t *Dialog;
};

TEST_F(KeyRowsCommandsTest, KeysAndPopupItemsOpenTheirDialogs)
{
    const KeyRowsDialogCase cases[] = {
        {"Ctrl+M: the meter", emStandard, Qt::Key_M, Qt::ControlModifier, nullptr, u"TVyx4FormEditMeter"},
        {"pop-up 拍号…", emStandard, 0, {}, "mnuPopStandard_Insert_Meter", u"TVyx4FormEditMeter"},
        {"F5: the text", emStandard, Qt::Key_F5, Qt::NoModifier, nullptr, u"TVyx4FormEditText"},
        {"pop-up 标准文字…", emStandard, 0, {}, "mnuPopStandard_Insert_Text", u"TVyx4FormEditText"},
        {"Alt+F8: the lyric lock", emStandard, Qt::Key_F8, Qt::AltModifier, nullptr, u"TVyx5FormSelectLyricLockMode"},
        {"layout Alt+M: the indent", emLayout, Qt::Key_M, Qt::AltModifier, nullptr, u"设定选区段落缩进"},
    };
    for (const KeyRowsDialogCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Mode, false);
        const QString before = Text();
        // An item that isn't found triggers nothing; Shown then stays empty and the next check
        // reports it.
        if (c.Key)
            QTest::keyClick(Score(), Qt::Key(c.Key), c.Mods);
        else if (QAction *item = Form->Actions().FindAction(QLatin1String(c.Item)))
            item->trigger();
        // The whole list is compared, so a command that asked twice fails as well as one that
        // asked nothing.
        EXPECT_EQ(Shown, QStringList{QString::fromUtf16(c.Dialog)});
        EXPECT_EQ(Text(), before) << "cancelled";
    }
}

TEST_F(KeyRowsCommandsTest, F7DropsDownTheMultiPartMenuOfTheMode)
{
    Start(emStandard, true);
    QTest::keyClick(Score(), Qt::Key_F7);
    // Must stop the test on failure, because Menus[0] is read next.
    ASSERT_EQ(Menus.size(), 1);
    EXPECT_EQ(Menus[0], ButtonMenu("tbtnToolBarModeStandard_Buttons_MultiParts"));

    // Start emptied Menus, so the expected size is 1 again and not 2.
    Start(emLayout, false);
    QTest::keyClick(Score(), Qt::Key_F7);
    ASSERT_EQ(Menus.size(), 1);
    EXPECT_EQ(Menus[0], ButtonMenu("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace"));
}

TEST_F(KeyRowsCommandsTest, LayoutF8AndItsPopupItemSpreadTheBarlinesOfTheSelectedLines)
{
    for (const bool bKey : {true, false}) {
        SCOPED_TRACE(bKey ? "F8" : "pop-up 选区行对齐小节线");
        // Both ways start from a newly loaded document; otherwise the pop-up round would find the
        // widths already locked by the F8 round and prove nothing.
        Start(emLayout, true);
        const QString before = Text();
        // Text and step count are taken after Start, so loading and selecting are not charged to
        // the command.
        const int32_t undo = UndoSteps();
        if (bKey)
            QTest::keyClick(Score(), Qt::Key_F8);
        else
            Form->Actions().FindAction(QStringLiteral("mnuPopLayout_ScatterBarlines"))->trigger();
        EXPECT_TRUE(Model().Basic_GetSymbol(0)->AWCoefIsLocked()) << "the widths are locked where they were spread";
        ExpectOneUndoStep(before, undo);
    }
}

TEST_F(KeyRowsCommandsTest, LayoutAltF8TogglesTheLineLockButton)
{
    Start(emLayout, false);
    // The state found is the reference, so the test holds whichever way the button starts: one
    // press must leave it, the second must return to it.
    const bool before = Form->ToolButtons().IsKeepWidthMode();
    QTest::keyClick(Score(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_NE(Form->ToolButtons().IsKeepWidthMode(), before);
    QTest::keyClick(Score(), Qt::Key_F8, Qt::AltModifier);
    EXPECT_EQ(Form->ToolButtons().IsKeepWidthMode(), before);
}

TEST_F(KeyRowsCommandsTest, ShiftWithAFavouriteKeyStoresTheHighlightedSpecialText)
{
    Load(kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Attachments"),
                                  {QStringLiteral("Text@@2(0.00,-6.00) = AttachText1, 渐快, {}, [], $FF000000, True, False")}));
    Form->SetEditMode(emExtend);
    HighlightAttachSymbol(0);
    // Without a highlighted attachment the key would have no special text to store, so the test
    // stops here.
    ASSERT_TRUE(Model().Highlight_IsAttachments());
    QTest::keyClick(Score(), Qt::Key_G, Qt::ShiftModifier);
    TFormVyx4Main_Lifecycle &life = Form->Lifecycle();
    // The favourite is filed under the plain letter G; Shift chooses storing and is not part of
    // the stored key.
    const int32_t at = life.FavoriteKey_IndexOfKey('G');
    ASSERT_GE(at, 0);
    EXPECT_TRUE(life.FavoriteKeyItemArray[size_t(at)].ABCText.contains(QStringLiteral("渐快")))
        << life.FavoriteKeyItemArray[size_t(at)].ABCText.toStdString();
}

TEST_F(KeyRowsCommandsTest, LayoutModeTurnsAHighlightedAttachmentByItsOwnTable)
{
    const QString attach = QStringLiteral("Text@@2(0.00,-6.00) = AttachText1, abc, {}, [], $FF000000, True, False");
    // Reloads the score so that turns don't add up: two results can be compared because both began
    // with the same attachment line.
    const auto start = [&] {
        Load(kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Attachments"),
                                      {attach}));
        Form->SetEditMode(emLayout);
        HighlightAttachSymbol(0);
    };
    // Alt+Shift with Left or Right turns nothing in layout mode.
    for (const int key : {Qt::Key_Left, Qt::Key_Right}) {
        start();
        const QString before = Text();
        QTest::keyClick(Score(), Qt::Key(key), Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text(), before);
        // Unchanged text alone could mean that the key was unknown. A matched row shows that the
        // key was taken and deliberately did nothing.
        EXPECT_TRUE(Form->Keys().LastKeyMatchedARow());
    }
    // The text after one key on the highlighted attachment, in layout or extend mode.
    const auto after = [&](TVyx4EditMode AMode, int AKey, Qt::KeyboardModifiers AMods) {
        start();
        Form->SetEditMode(AMode);
        // Highlighted again after the switch to AMode, so the key finds its target in either mode.
        HighlightAttachSymbol(0);
        QTest::keyClick(Score(), Qt::Key(AKey), AMods);
        return Text();
    };
    start();
    const QString before = Text();
    // Alt+Right turns a quarter, as extend mode's large turn (Alt+Shift+Right) does.
    EXPECT_EQ(after(emLayout, Qt::Key_Right, Qt::AltModifier),
              after(emExtend, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier));
    // The same key must give different results in the two modes, which shows that each has its own
    // table.
    EXPECT_NE(after(emLayout, Qt::Key_Right, Qt::AltModifier), after(emExtend, Qt::Key_Right, Qt::AltModifier));
    // Alt+Left mirrors, where extend mode turns back a little; twice is the text it was.
    const QString mirrored = after(emLayout, Qt::Key_Left, Qt::AltModifier);
    EXPECT_NE(mirrored, before);
    // Together with the check above this rules out both a key that does nothing and one that falls
    // through to the small backward turn.
    EXPECT_NE(mirrored, after(emExtend, Qt::Key_Left, Qt::AltModifier));
    start();
    // Pressed twice without a reload between, so the second mirroring works on the result of the
    // first and has to cancel it.
    QTest::keyClick(Score(), Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(Score(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Text(), before);
}

TEST_F(KeyRowsCommandsTest, CtrlZDuringInPlaceEditingUndoesNothing)
{
    Load(kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Branch@@2(-2.70,0.00) = False, 4, 4, 0, {1 2}, {}, {}, [UD], False")}));
    AppendNotes(QStringLiteral("2")); // an edit Ctrl+Z could undo
    Form->SetEditMode(emExtend);
    HighlightAttachSymbol(0);
    Form->Commands().WithinSymbolEdit_SetEnabled(true);
    // If in-place editing were not on, the Ctrl+Z below would be an ordinary undo and the test
    // would examine the wrong case.
    ASSERT_TRUE(Model().WithinSymbolEdit_GetEnable());
    const QString before = Text();
    const int32_t undo = UndoSteps();
    QTest::keyClick(Score(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(), before);
    // The same count shows that the waiting edit is still there to be undone later.
    EXPECT_EQ(UndoSteps(), undo);
    EXPECT_TRUE(Model().WithinSymbolEdit_GetEnable());
}

TEST_F(KeyRowsCommandsTest, AltWithATitlesLetterOpensThatMainMenuWhereNoRowTakesTheKey)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const struct
    {
        int Key;
        const char *Menu;
    } cases[] = {{Qt::Key_F, "mnuFileMenu"}, {Qt::Key_E, "mnuEditMenu"}, {Qt::Key_V, "mnuViewMenu"},
                 {Qt::Key_T, "mnuToolsMenu"}, {Qt::Key_H, "mnuHelpMenu"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Menu);
        Form->SetEditMode(emStandard);
        QTest::keyClick(Score(), Qt::Key(c.Key), Qt::AltModifier);
        QWidget *popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->objectName(), QLatin1String(c.Menu));
        // Closed and its events handled before the next round, so the popup found there is the new
        // menu and not this one.
        popup->close();
        QApplication::processEvents();
    }
    // A row of the mode keeps its key: in layout mode Alt+M asks the paragraph indent.
    Form->SetEditMode(emLayout);
    Shown.clear();
    QTest::keyClick(Score(), Qt::Key_M, Qt::AltModifier);
    // The key has to go one way: no main menu opens, and the dialog of the mode's row is the one
    // thing asked.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("设定选区段落缩进")});
}

} // namespace
