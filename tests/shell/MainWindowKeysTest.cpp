// Keys in the main window, end to end: key events sent to the real window (offscreen) as
// the window system delivers them reach the key filter, the handler chain of the edit
// mode and the commands, and change the score text; commands not built yet are seen
// through their not-built reports.
#include "MainWindowFixture.h"
#include "support/shell/DialogScript.h"
#include "tools/menus/KvCellPopupMenu.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

namespace {

using kvtest::MainWindowDoc;

class MainWindowKeysTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        KvSetModalRunner([this](QDialog &ADialog) {
            auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&ADialog);
            EXPECT_NE(hint, nullptr) << "only hint windows are expected";
            if (hint)
                Hints << hint->memHint->toPlainText();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        KvSetPopupRunner(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports; // not-built members reached, without the class prefix
    QStringList Hints;

    bool Reported(const char *AMember) const
    {
        return Reports.contains(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    }

    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        return t.mid(from, t.indexOf(QStringLiteral("\r\r.Words")) - from);
    }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    TrecVyx4CaretPos_Index Caret() const { return Form->GetCaretPos(); }
    QWidget *Score() const { return Form->ScorePanel; }
    void Click(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier) { QTest::keyClick(Score(), Qt::Key(AKey), AMods); }
    // A press as the window system sends it while the key is held (auto-repeat).
    void Press(int AKey, Qt::KeyboardModifiers AMods, const QString &AText, bool bAutoRepeat)
    {
        QKeyEvent e(QEvent::KeyPress, AKey, AMods, AText, bAutoRepeat);
        QCoreApplication::sendEvent(Score(), &e);
    }
    void ToTextTab() { SwitchTabWithCtrlTab(Score()); }
    void InPlaceEditing(bool AOn)
    {
        TrecVyx4WithinSymbolEditStatusInfo info;
        info.bEnable = AOn;
        Model().InternalStatus.WithinSymbolEditStatusInfo = info;
    }
};

// ---------------------------------------------------------------------------------
// Typing notes and symbols

TEST_F(MainWindowKeysTest, ANoteKeyTypesAQuarterNoteAtTheCaret)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    SetCaret(2, true);
    Click(Qt::Key_5);
    EXPECT_EQ(Voice(), QStringLiteral("1 2 35 $"));
    EXPECT_EQ(Caret().BasicIndex, 3);
    Click(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Voice(), QStringLiteral("1 2 3 $")) << "Ctrl+Z undoes the typed note";
}

TEST_F(MainWindowKeysTest, TypedNotesGetTheirBarlineAndKeysSentAtOnceAllArrive)
{
    ApplicationOptions().General.bAutoInsertBarline = true;
    Load(MainWindowDoc(QStringLiteral("1234 $")));
    SetCaret(3, true);
    TypedNoteCount() = 0;
    QTest::keyClicks(Score(), QStringLiteral("56712"));
    EXPECT_EQ(Voice(), QStringLiteral("1234 | 56712 $"));

    Load(MainWindowDoc(QStringLiteral("1 $")));
    SetCaret(0, true);
    Click(Qt::Key_5);
    Click(Qt::Key_5);
    EXPECT_EQ(Voice(), QStringLiteral("155 $")) << "two keys with no time between them are two notes";
}

TEST_F(MainWindowKeysTest, HoldingANoteKeyTypesOneNoteAndHoldingAnArrowKeepsMoving)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 $")));
    SetCaret(0, true);
    Press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false);
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    EXPECT_EQ(Voice(), QStringLiteral("1 12 3 4 $")) << "a held A types one note";
    SetCaret(0, true);
    Press(Qt::Key_Right, Qt::NoModifier, QString(), false);
    Press(Qt::Key_Right, Qt::NoModifier, QString(), true);
    Press(Qt::Key_Right, Qt::NoModifier, QString(), true);
    EXPECT_EQ(Caret().BasicIndex, 3) << "a held arrow keeps moving";
}

TEST_F(MainWindowKeysTest, TheKeypadTypesTheSameNotesWithNumLockOnOrOff)
{
    Load(MainWindowDoc(QStringLiteral("1 | 2 $")));
    SetCaret(0, true);
    // NumLock off: keypad 4 is the keypad's Left, which repeats.
    Press(Qt::Key_Left, Qt::KeypadModifier, QString(), false);
    Press(Qt::Key_Left, Qt::KeypadModifier, QString(), true);
    EXPECT_EQ(Voice(), QStringLiteral("144 | 2 $"));
    // NumLock on: keypad 4 is a digit, which does not.
    Press(Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"), false);
    Press(Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"), true);
    EXPECT_EQ(Voice(), QStringLiteral("1444 | 2 $"));
    // The keypad Enter types low 7; the main Enter inserts a Return.
    Click(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Voice(), QStringLiteral("14447d | 2 $")) << "low 7";
    ASSERT_TRUE(Model().Basic_IsBarline(5));
    SetCaret(5, true);
    Click(Qt::Key_Return);
    EXPECT_TRUE(Model().Basic_IsReturn(6)) << Voice().toStdString();
}

struct KeysInsertCase
{
    const char *What;
    int Key;
    Qt::KeyboardModifiers Mods;
    int32_t CaretRightOf;
    TVyx4SymbolType Inserted;
};

TEST_F(MainWindowKeysTest, SymbolKeysInsertTheirSymbolAtTheCaret)
{
    const KeysInsertCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 4, sbstReturn},
        {"Ctrl+4", Qt::Key_4, Qt::ControlModifier, 4, sbstMeter},
        {"Shift+9", Qt::Key_ParenLeft, Qt::ShiftModifier, 4, sbstAccompMarker},
        // Right of a barline these two change its style instead.
        {";", Qt::Key_Semicolon, Qt::NoModifier, 5, sbstBarline},
        {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, 5, sbstBarline},
    };
    for (const KeysInsertCase &c : cases) {
        SCOPED_TRACE(c.What);
        Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 $")));
        SetCaret(c.CaretRightOf, true);
        const int32_t count = Model().Basic_GetCount();
        Click(c.Key, c.Mods);
        EXPECT_EQ(Model().Basic_GetCount(), count + 1) << Voice().toStdString();
        EXPECT_EQ(Model().Basic_GetSymbolType(c.CaretRightOf + 1), c.Inserted) << Voice().toStdString();
    }
}

// ---------------------------------------------------------------------------------
// Caret moves and the members reached

TEST_F(MainWindowKeysTest, ShiftRightSelectsAndCtrlLeftDependsOnTheMode)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 $")));
    SetCaret(0, true);
    Click(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(Model().Selection_IsEmpty());

    SetCaret(6, true);
    const QString before = Voice();
    Click(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_NE(Voice(), before) << "standard mode changes the duration of the note";
    EXPECT_EQ(Caret().BasicIndex, 6) << "standard mode changes the duration, not the caret";

    Form->SetEditMode(emLayout);
    SetCaret(6, true);
    Click(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_LT(Caret().BasicIndex, 5) << "layout mode moves to the previous measure";
    // At the document's start the caret cannot go on, and the key is still the layout's.
    SetCaret(0, false);
    bool handled = false;
    Form->Keys().DoKeyDown_LayoutMode(plat::shell::vk::VK_LEFT, ssCtrl, handled);
    EXPECT_TRUE(handled);
}

TEST_F(MainWindowKeysTest, IStartsAGracePitchForTheNextNoteKeyOnly)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    SetCaret(1, false);
    const QString before = Voice();
    Click(Qt::Key_I);
    EXPECT_EQ(Form->FQuickStatus, TFormVyx4Main::gsGrace);
    const int32_t count = Model().Basic_GetCount();
    Click(Qt::Key_5);
    EXPECT_NE(Voice(), before);
    EXPECT_EQ(Model().Basic_GetCount(), count) << "a grace pitch, not a typed note";
    EXPECT_EQ(Form->FQuickStatus, TFormVyx4Main::qsNormal);

    Click(Qt::Key_I);
    ASSERT_EQ(Form->FQuickStatus, TFormVyx4Main::gsGrace);
    Click(Qt::Key_Home);
    EXPECT_EQ(Form->FQuickStatus, TFormVyx4Main::qsNormal);
}

struct KeysMessageCase
{
    const char *What;
    bool bTabIsRhythmKey;
    int Key;
    const char *Member; // the member the posted message reaches; nullptr: none
};

TEST_F(MainWindowKeysTest, TheRhythmPatternAndDurationKeysPostTheirMessage)
{
    const KeysMessageCase cases[] = {
        {"Space, Tab not the rhythm key", false, Qt::Key_Space, "Operation_ToggleDVGroup_CaretOrSelction"},
        {"Tab, Tab not the rhythm key", false, Qt::Key_Tab, "CreateAndPopupMenuForSetDuration_FromCaretOrSelection"},
        {"CapsLock", false, Qt::Key_CapsLock, "CreateAndPopupMenuForSetDuration_FromCaretOrSelection"},
        {"NumLock", false, Qt::Key_NumLock, "Operation_ToggleDVGroup_CaretOrSelction"},
        {"Tab, Tab the rhythm key", true, Qt::Key_Tab, "Operation_ToggleDVGroup_CaretOrSelction"},
        {"CapsLock, Tab the rhythm key", true, Qt::Key_CapsLock, "CreateAndPopupMenuForSetDuration_FromCaretOrSelection"},
        {"Space, Tab the rhythm key", true, Qt::Key_Space, nullptr},
    };
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    // The rhythm key's command shows the rhythm patterns; the test closes the menu.
    int menus = 0;
    // The duration menu for the note left of the caret; the test closes it too. Both are
    // owner-drawn menus of cells, told apart by their names.
    int durationMenus = 0;
    KvCellPopupMenu::SetPopupRunner([&menus, &durationMenus](KvCellPopupMenu &AMenu, const QPoint &) {
        if (AMenu.objectName() == QLatin1String("PopupMenuForSetDVGroup"))
            ++menus;
        else
            ++durationMenus;
    });
    const QLatin1String rhythm("Operation_ToggleDVGroup_CaretOrSelction");
    for (const KeysMessageCase &c : cases) {
        SCOPED_TRACE(c.What);
        ApplicationOptions().General.KeyDefine.bToggleDVGroupIsTAB = c.bTabIsRhythmKey;
        SetCaret(2, true);
        Score()->setFocus();
        Reports.clear();
        menus = 0;
        durationMenus = 0;
        TypedNoteCount() = 3;
        Click(c.Key);
        EXPECT_TRUE(Reports.isEmpty()) << "the message arrives after the key event returned";
        if (c.Member && rhythm == QLatin1String(c.Member)) {
            EXPECT_EQ(TypedNoteCount(), 3) << "the message arrives after the key event returned";
        }
        QCoreApplication::processEvents();
        if (c.Member && rhythm == QLatin1String(c.Member)) {
            // The rhythm-pattern menu of the three typed notes; closing it ends the group.
            EXPECT_TRUE(Reports.isEmpty());
            EXPECT_EQ(menus, 1);
            EXPECT_EQ(TypedNoteCount(), 0);
        } else if (c.Member) {
            // The duration menu; the typed notes start afresh.
            EXPECT_TRUE(Reports.isEmpty());
            EXPECT_EQ(durationMenus, 1);
            EXPECT_EQ(menus, 0);
            EXPECT_EQ(TypedNoteCount(), 0);
        } else {
            EXPECT_TRUE(Reports.isEmpty());
            EXPECT_EQ(TypedNoteCount(), 0) << "Space starts a new group of typed notes";
        }
        EXPECT_EQ(QApplication::focusWidget(), Score()) << "Tab moves no focus";
    }
    KvCellPopupMenu::SetPopupRunner({});
}

TEST_F(MainWindowKeysTest, F11InPageModeReachesBothTitleBlockMembersAndRowsAreTold)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    Form->SetEditMode(emPage);
    {
        // Both title-block dialogs open, the document's and the page symbol's.
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Cancel();
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Cancel();
        Click(Qt::Key_F11);
        EXPECT_EQ(runner.Shown.size(), 2u);
    }
    EXPECT_TRUE(Form->Keys().LastKeyMatchedARow());
    // The menus' key lookup tells a key no table holds from one a row left unhandled.
    Click(Qt::Key_Q);
    EXPECT_FALSE(Form->Keys().LastKeyMatchedARow());
    Load(MainWindowDoc(QStringLiteral("1 2 $\r3 4")));
    Form->SetEditMode(emLayout);
    SetCaret(0, true);
    Click(Qt::Key_Y, Qt::ControlModifier); // a row that leaves the key unhandled
    EXPECT_TRUE(Form->Keys().LastKeyMatchedARow());
    EXPECT_FALSE(Voice().contains(u'$')) << "the caret line's Return went";
}

// ---------------------------------------------------------------------------------
// In-place editing, the text tab, characters and shortcuts

TEST_F(MainWindowKeysTest, InPlaceEditingTakesTheScoreTabsKeysOnly)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
    SetCaret(2, true);
    InPlaceEditing(true);
    const QString before = Voice();
    Click(Qt::Key_F9);
    Click(Qt::Key_5);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
    EXPECT_EQ(Voice(), before) << "not even the common keys run";

    // The text tab keeps its keys and its typing.
    InPlaceEditing(false);
    ToTextTab();
    ASSERT_TRUE(Form->PageControlIsABCText()) << "Ctrl+Tab switches tabs";
    InPlaceEditing(true);
    QTest::keyClick(Form->ABCSynRichEdit, Qt::Key_F1);
    ASSERT_FALSE(Form->GetCompiled());
    InPlaceEditing(true);
    const qsizetype at = Text().indexOf(QStringLiteral("\r\r.Words"));
    QTextCursor c = Form->ABCSynRichEdit->textCursor();
    c.setPosition(int(at));
    Form->ABCSynRichEdit->setTextCursor(c);
    QTest::keyClicks(Form->ABCSynRichEdit, QStringLiteral(" 7"));
    EXPECT_TRUE(Voice().endsWith(QStringLiteral("$ 7"))) << Voice().toStdString();
    SwitchTabWithCtrlTab(Form->ABCSynRichEdit);
    EXPECT_FALSE(Form->PageControlIsABCText());
}

TEST_F(MainWindowKeysTest, TheTextTabGetsEveryCharacterTypedWithoutDelay)
{
    Load(MainWindowDoc(QStringLiteral("1 $")));
    ToTextTab();
    QTest::keyClick(Form->ABCSynRichEdit, Qt::Key_F1);
    ASSERT_FALSE(Form->GetCompiled());
    const qsizetype at = Text().indexOf(QStringLiteral("\r\r.Words"));
    QTextCursor c = Form->ABCSynRichEdit->textCursor();
    c.setPosition(int(at));
    Form->ABCSynRichEdit->setTextCursor(c);
    QTest::keyClicks(Form->ABCSynRichEdit, QStringLiteral("1234 5678"));
    EXPECT_TRUE(Voice().endsWith(QStringLiteral("$1234 5678"))) << Voice().toStdString();
    // Keys the text tab does not take reach the editor, not the commands.
    QTest::keyClick(Form->ABCSynRichEdit, Qt::Key_F12);
    QTest::keyClick(Form->ABCSynRichEdit, Qt::Key_F9);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

TEST_F(MainWindowKeysTest, AShortcutNeverPreemptsTheScoreTabsKeysButWorksInTheTextTab)
{
    Load(MainWindowDoc(QStringLiteral("1 $")));
    SetCaret(0, true);
    int triggered = 0;
    auto *action = new QAction(Form.get());
    action->setShortcuts({QKeySequence(Qt::Key_5), QKeySequence(Qt::Key_F12)});
    Form->addAction(action);
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });
    Click(Qt::Key_5);
    Click(Qt::Key_F12);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(Voice(), QStringLiteral("15 $"));

    ToTextTab();
    Reports.clear();
    QTest::keyClick(Form->ABCSynRichEdit, Qt::Key_F12);
    EXPECT_EQ(triggered, 1) << "the text tab takes only its own keys from the shortcuts";
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(MainWindowKeysTest, ACJKCharacterInTheScoreTabShowsTheHintAndIsDropped)
{
    Load(MainWindowDoc(QStringLiteral("1 $")));
    SetCaret(0, true);
    const QString before = Text();
    QTest::qWait(120); // a character of its own, not the end of an earlier burst
    Key(Score(), 0, Qt::NoModifier, QStringLiteral("中"));
    ASSERT_EQ(Hints.size(), 1);
    EXPECT_TRUE(Hints[0].contains(u'中')) << Hints[0].toStdString();
    EXPECT_EQ(Text(), before);

    // An input method's commit is typing too.
    OperationHint_ResetShownFlags();
    QTest::qWait(150);
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("文字"));
    QCoreApplication::sendEvent(Score(), &im);
    ASSERT_EQ(Hints.size(), 2) << "one hint for the commit";
    EXPECT_TRUE(Hints[1].contains(u'文'));
    EXPECT_EQ(Text(), before);
}

} // namespace

// Keys whose commands are built reach them, and none reports itself not built.
TEST_F(MainWindowKeysTest, ConnectionPasteAsBranchAidsAndColourKeysReachTheirCommands)
{
    Load(MainWindowDoc(QStringLiteral("1_ 2_ 3_ 4_ |")));
    // The connection keys act on the selection's notes.
    TrecVyx4Selection s;
    s.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(1, true));
    Form->SetSelection(s);
    Form->Redraw_Fast(false);
    Score()->setFocus();
    Click(Qt::Key_L, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Voice().contains(QStringLiteral("Unconnect"))) << Voice().toStdString();
    Click(Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Voice().contains(QStringLiteral("Unconnect"))) << Voice().toStdString();
    EXPECT_TRUE(Voice().contains(QStringLiteral("Connect"))) << Voice().toStdString();
    Click(Qt::Key_Semicolon, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Voice().contains(QStringLiteral("Connect"))) << Voice().toStdString();
    SetCaret(0, true);

    const bool aids = TFormVyx4Main_ViewCommands::AuxInfoIsShowed();
    Click(Qt::Key_F9);
    EXPECT_NE(TFormVyx4Main_ViewCommands::AuxInfoIsShowed(), aids);
    Click(Qt::Key_F9);
    EXPECT_EQ(TFormVyx4Main_ViewCommands::AuxInfoIsShowed(), aids);

    // Ctrl+F11 with nothing copied: the paste as a branch shows its steps; declined, it stops.
    Click(Qt::Key_F11, Qt::ControlModifier);
    Click(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    Click(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(QLatin1Char(' ')).toStdString();
}
