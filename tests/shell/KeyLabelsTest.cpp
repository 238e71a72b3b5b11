// The keys the window's labels name, on the window the program makes: every key a label
// names reaches the program (X servers keep Ctrl+Alt with an F-key for switching consoles,
// so those commands answer the key with Shift added) and does what its item does; a key
// that does something else in a mode is named only where it does the item's work.
#include "shell/LifecycleFixture.h"

#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/shell/DialogScript.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace kvtest {
namespace {

// The action of that name in the menu's tree, nullptr when the menu does not hold it.
QAction *KeyLabels_Find(const QMenu *AMenu, const QString &AName)
{
    for (QAction *a : AMenu->actions()) {
        if (a->objectName() == AName)
            return a;
        if (a->menu())
            if (QAction *found = KeyLabels_Find(a->menu(), AName))
                return found;
    }
    return nullptr;
}

// A key press and release through the application, as the window system delivers it.
void KeyLabels_Press(QWidget *ATarget, int AKey, Qt::KeyboardModifiers AMods)
{
    QKeyEvent press(QEvent::KeyPress, AKey, AMods);
    QCoreApplication::sendEvent(ATarget, &press);
    QKeyEvent release(QEvent::KeyRelease, AKey, AMods);
    QCoreApplication::sendEvent(ATarget, &release);
}

QString KeyLabels_Key(const QAction *AAction)
{
    return AAction ? AAction->shortcut().toString(QKeySequence::PortableText) : QStringLiteral("<no item>");
}

class KeyLabelsTest : public MainWindowLifeTest
{
protected:
    void StartOn(const QString &AVoice)
    {
        WriteOptionsFile();
        Start({WriteDoc(QStringLiteral("labels.vyxabc"), MainWindowDoc(AVoice))});
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    }
};

TEST_F(KeyLabelsTest, NoLabelNamesAKeyTheXServerKeepsAndTheMovedOnesNameTheirNewKey)
{
    StartOn(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    const QRegularExpression consoleSwitch(QStringLiteral("^Ctrl\\+Alt\\+F\\d+$"));
    for (const QAction *a : Form->findChildren<QAction *>())
        EXPECT_FALSE(consoleSwitch.match(KeyLabels_Key(a)).hasMatch())
            << a->objectName().toStdString() << " " << KeyLabels_Key(a).toStdString();

    TFormVyx4Main_DropdownMenus &dd = Form->DropdownMenus();
    TFormVyx4Main_Menus &menus = Form->Menus();
    const struct
    {
        QMenu *Menu;
        const char *Item;
        const char *Key;
    } labels[] = {
        {dd.DropdownMenu_ArcAndFangiZi(), "DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "Ctrl+Alt+Shift+F4"},
        {dd.DropdownMenu_ArcAndFangiZi(), "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "Shift+F6"},
        {dd.DropdownMenu_AttachArc(), "DropdownMenu_AttachArc_AddFull", "Ctrl+Alt+Shift+F4"},
        {dd.DropdownMenu_Brace(), "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "Ctrl+Alt+Shift+F7"},
        // The lyric pop-up: Ctrl+E hangs the curly brace on the left, with Shift on the right.
        {menus.PopupMenu_ExtendMode(), "mnuPopExtend_Lyric_AddHuaKuoHao_Left", "Ctrl+E"},
        {menus.PopupMenu_ExtendMode(), "mnuPopExtend_Lyric_AddHuaKuoHao_Right", "Ctrl+Shift+E"},
    };
    for (const auto &l : labels)
        EXPECT_EQ(KeyLabels_Key(KeyLabels_Find(l.Menu, QLatin1String(l.Item))), QLatin1String(l.Key)) << l.Item;
}

// Ctrl+F opens the font sizes only in page and layout modes (standard and extend modes add a
// framed text with it): the item names the key there and nowhere else.
TEST_F(KeyLabelsTest, TheFontSizeItemNamesCtrlFOnlyWhereTheKeyOpensIt)
{
    StartOn(QStringLiteral("1 2 3 4 |"));
    QAction *item = Form->Menus().MenuItem("mnuAdjustFontSize");
    const struct
    {
        int ModeKey; // with Ctrl
        TVyx4EditMode Mode;
        bool bNamed;
    } modes[] = {{Qt::Key_F3, emPage, true},
                 {Qt::Key_F4, emLayout, true},
                 {Qt::Key_F2, emExtend, false},
                 {Qt::Key_F1, emStandard, false}};
    for (const auto &m : modes) {
        SCOPED_TRACE(int(m.Mode));
        KeyLabels_Press(Form->ScorePanel, m.ModeKey, Qt::ControlModifier);
        ASSERT_EQ(Form->EditMode(), m.Mode);
        EXPECT_EQ(KeyLabels_Key(item), m.bNamed ? QStringLiteral("Ctrl+F") : QString());
        if (m.bNamed) {
            DialogRunner runner;
            runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize")).Key(Qt::Key_Escape);
            KeyLabels_Press(Form->ScorePanel, Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(runner.Shown.size(), 1u);
        }
    }
}

// ---------------------------------------------------------------------------------
// The moved keys on the window, as real key events: each does what its item does.

class MovedKeysTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        KvSetModalRunner({});
        MainWindowTest::TearDown();
    }
    QString Attachments() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Attachments\r"));
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Page"));
        return t.mid(from, to - from);
    }
};

TEST_F(MovedKeysTest, TheKeysWithShiftAddedDoWhatTheirItemsDo)
{
    const QString voice = QStringLiteral("1 2 3 4 | 5 6 7 1' | $\r3 4 5 6 | 7 1' 2' 3' | $");
    // What makes the state the key works in: a selection of notes on the first line, or
    // both lines, or a highlighted note in extend mode.
    const auto selectNotes = [this] {
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    };
    const auto selectLines = [this] { Key(Form->ScorePanel, Qt::Key_A, Qt::ControlModifier); };
    const auto highlightNote = [this] {
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        Key(Form->ScorePanel, Qt::Key_Right);
        Key(Form->ScorePanel, Qt::Key_F2, Qt::ControlModifier);
    };
    const auto layoutLines = [this, selectLines] {
        selectLines();
        Key(Form->ScorePanel, Qt::Key_F4, Qt::ControlModifier);
    };
    const struct
    {
        const char *Name;
        std::function<void()> Prepare;
        int Key;
        Qt::KeyboardModifiers Mods;
        const char *Item;
    } cases[] = {
        {"full special arc", selectNotes, Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
         "DropdownMenu_ArcAndFangiZi_AttachArc_AddFull"},
        {"full special volta", selectNotes, Qt::Key_F6, Qt::ShiftModifier,
         "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull"},
        {"full special arc, extend mode", highlightNote, Qt::Key_F4,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "DropdownMenu_AttachArc_AddFull"},
        {"brace with part names", selectLines, Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
         "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines"},
        {"brace with part names, layout mode", layoutLines, Qt::Key_F7,
         Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier,
         "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines"},
    };
    // Whatever the commands ask is answered with OK.
    KvSetModalRunner([](QDialog &) { return int(QDialog::Accepted); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Form->ViewCommands().Operation_SetEditMode(emStandard);
        Load(MainWindowDoc(voice));
        c.Prepare();
        const QString before = Text();
        QAction *item = Form->Actions().FindAction(QLatin1String(c.Item));
        ASSERT_NE(item, nullptr);
        const bool bBrace = QLatin1String(c.Item).startsWith(QLatin1String("DropdownMenu_Brace"));
        if (bBrace)
            ExpectMessageBox(true, QStringLiteral("已经完成了选区行的多声部处理"));
        item->trigger();
        const QString want = Text();
        ASSERT_NE(want, before) << "the item changes the score";

        Form->ViewCommands().Operation_SetEditMode(emStandard);
        Load(MainWindowDoc(voice));
        c.Prepare();
        const int32_t undo = UndoSteps();
        if (bBrace)
            ExpectMessageBox(true, QStringLiteral("已经完成了选区行的多声部处理"));
        Key(Form->ScorePanel, c.Key, c.Mods);
        EXPECT_EQ(Text(), want) << Attachments().toStdString();
        EXPECT_EQ(UndoSteps(), undo + 1);
    }
    Form->ViewCommands().Operation_SetEditMode(emStandard);
}

} // namespace
} // namespace kvtest
