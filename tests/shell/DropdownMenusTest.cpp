// The tool bars' drop-down menus on a real window: every help item shows its lines and
// changes nothing, questions act only on Yes, the brace items' switches follow the keys
// held, a sender of no item does nothing, and the rhythm button opens the menu the notes
// before the caret call for.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "tools/menus/KvCellPopupMenu.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <set>

namespace {

using kvtest::MainWindowDoc;

// Fixture for the drop-down tests. It gathers the names that not-built commands report into
// Reports and supplies the helpers the tests share: finding an item, reading the voice text,
// counting undo steps, and placing the caret or a selection. The popup, modal and keyboard runners
// are set by the tests themselves and removed in TearDown.
class DropdownMenusTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The recorder captures this, so it must not outlive the fixture; TearDown takes it away
        // before the base class is torn down.
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        // These hooks are set outside the fixture object and would stay for the next test. Several
        // of them hold references to locals of a test body, which are already gone when TearDown
        // runs, so each one is cleared before the window is taken down.
        KvSetNotBuiltRecorder(nullptr);
        KvSetPopupRunner({});
        KvCellPopupMenu::SetPopupRunner({});
        KvSetModalRunner(nullptr);
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader({});
        // The typed-note count is reached through a returned reference and is shared state as
        // well. The rhythm test writes to it, so it goes back to 0 here.
        TypedNoteCount() = 0;
        MainWindowTest::TearDown();
    }

    // Names passed to the not-built recorder, in the order they came. An empty list means that no
    // command reached so far reported itself as not built.
    QStringList Reports;

    TFormVyx4Main_DropdownMenus &Dd() { return Form->DropdownMenus(); }
    // Finds an action by its object name. The function returns a value, so it can only use EXPECT:
    // an unknown name is recorded as a failure with that name, but the null pointer still goes
    // back to the caller.
    QAction *Item(const char *AName)
    {
        QAction *a = Form->Actions().FindAction(QLatin1String(AName));
        EXPECT_TRUE(a) << AName;
        return a;
    }
    // Cuts the notes out of the document text: what stands between the line ".Voice" and the empty
    // line before ".Words". Tests compare this part, so differences elsewhere in the document do
    // not matter to them.
    QString Voice() const
    {
        const QString t = Text();
        // The 7 is the length of ".Voice" plus its carriage return, so the cut starts at the first
        // character of the notes. It must change together with the searched string.
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // Gives -1 when there is no undo buffer, which keeps that case apart from a buffer that holds
    // 0 steps.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // Selects whole symbols with both ends included: from the left side of AFrom to the right side
    // of ATo. Select(2, 2) therefore covers one symbol and Select(2, 3) covers two.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    // The button of that name: the tool bar's when there is one, else one made for the test
    // at a place of its own.
    QWidget *Button(const char *AName, int AX)
    {
        // A button that exists but is not visible is passed over, because the tests compare the
        // screen position below the button. The one made instead carries the same object name, so
        // a lookup by name can find it, and it belongs to the form, which deletes it.
        if (auto *b = Form->findChild<QToolButton *>(QLatin1String(AName)); b && b->isVisible())
            return b;
        auto *b = new QToolButton(Form.get());
        b->setObjectName(QLatin1String(AName));
        b->setGeometry(AX, 40, 30, 30);
        b->show();
        return b;
    }
    // Builds the text a help box must show: every line is followed by a line break, the last one
    // too. Lines "a" and "b" give "a\r\nb\r\n". Questions differ: their lines are only joined,
    // with no break at the end.
    static QString BoxText(const TrecVyx4DropdownHelpText &AText)
    {
        QString s;
        for (const QString &line : TFormVyx4Main_DropdownMenus::HelpLines(AText))
            s += line + QStringLiteral("\r\n");
        return s;
    }
};

// Every drop-down is made from action rows; every help text belongs to an item or a button.
TEST_F(DropdownMenusTest, EveryMenuIsMadeOfActionRowsAndEveryTextHasItsItem)
{
    // Collects the item names over all menus, so that the second half of the test can tell whether
    // a help text belongs to an item that some menu really holds.
    std::set<QString> items;
    for (const char *name : TFormVyx4Main_DropdownMenus::MenuNames()) {
        QMenu *menu = Dd().MenuByName(QLatin1String(name));
        ASSERT_TRUE(menu) << name;
        EXPECT_EQ(menu->objectName(), QLatin1String(name));
        // Walks the menu and its submenus with a stack of its own instead of recursion. An action
        // that opens a submenu is not counted itself; its submenu is pushed and its items are
        // looked at later.
        std::vector<QMenu *> todo{menu};
        int count = 0;
        while (!todo.empty()) {
            QMenu *m = todo.back();
            todo.pop_back();
            for (QAction *a : m->actions()) {
                if (a->menu())
                    todo.push_back(a->menu());
                else if (!a->isSeparator() && !a->objectName().isEmpty()) {
                    // Compares pointers, not names: the menu must hold the very action the
                    // registry returns. The other tests rely on this, since they trigger items
                    // through the registry and not through the menu.
                    EXPECT_EQ(Form->Actions().FindAction(a->objectName()), a) << a->objectName().toStdString();
                    EXPECT_FALSE(a->text().isEmpty());
                    items.insert(a->objectName());
                    ++count;
                }
            }
        }
        // Counted for each menu separately, so one empty menu fails even when the others are full.
        EXPECT_GT(count, 0) << name;
    }
    // This menu belongs to Menus(), and the lookup by name must hand out that same object. The
    // spelling of the name is the key of the lookup and has to stay as it is in both places.
    EXPECT_EQ(Dd().MenuByName(QStringLiteral("DropdonwMenu_HighlightedModeGroup")),
              Form->Menus().DropdonwMenu_HighlightedModeGroup());
    // A name that no menu has gives null, not some default menu.
    EXPECT_EQ(Dd().MenuByName(QStringLiteral("DropdownMenu_None")), nullptr);
    for (const TrecVyx4DropdownHelpText &text : TFormVyx4Main_DropdownMenus::HelpTexts()) {
        const QString name = QLatin1String(text.Name);
        EXPECT_TRUE(items.count(name) || name.startsWith(QLatin1String("tbtn"))) << text.Name;
        EXPECT_FALSE(text.Lines.empty()) << text.Name;
        // An item's text is found by the item's id, a button's by the button's name.
        if (name.startsWith(QLatin1String("tbtn"))) {
            // maCount stands for "no item" here: a button's text has no action id, so it can only
            // be found by name.
            EXPECT_EQ(text.Item, maCount) << text.Name;
        } else {
            ASSERT_LT(text.Item, maCount) << text.Name;
            EXPECT_EQ(Form->Actions().Action(text.Item)->objectName(), name);
            // Compares addresses, so the lookup by id must lead to this very entry of the table. A
            // second entry with the same id would fail here, even with equal lines.
            EXPECT_EQ(TFormVyx4Main_DropdownMenus::HelpText(text.Item), &text) << text.Name;
        }
    }
}

TEST_F(DropdownMenusTest, EveryHelpItemShowsItsLinesAndChangesNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6")));
    SetCaret(2, true);
    const QString before = Text();
    const int32_t undo = UndoCount();
    int helps = 0;
    int itemHelps = 0;
    for (const TrecVyx4DropdownHelpText &text : TFormVyx4Main_DropdownMenus::HelpTexts()) {
        QAction *item = Form->Actions().FindAction(QLatin1String(text.Name));
        // Counts the texts that ought to have an item, while helps counts those that were really
        // triggered. A text whose name finds no action is skipped below without a failure of its
        // own, and only the comparison of the two counts after the loop brings it to light.
        if (!text.bQuestion && !QLatin1String(text.Name).startsWith(QLatin1String("tbtn")))
            ++itemHelps;
        if (text.bQuestion || !item)
            continue;
        // Emptied for each item, so that a size of 1 afterwards means this item showed exactly one
        // box.
        MessageBoxes.clear();
        ExpectMessageBox(true);
        item->trigger();
        ASSERT_EQ(MessageBoxes.size(), 1u) << text.Name;
        EXPECT_EQ(MessageBoxes[0].Kind, mbkOK);
        EXPECT_EQ(MessageBoxes[0].Title, QString::fromUtf16(text.Title)) << text.Name;
        EXPECT_EQ(MessageBoxes[0].Text, BoxText(text)) << text.Name;
        ++helps;
    }
    EXPECT_EQ(helps, itemHelps);
    // Keeps the test from passing with nothing done: with an empty table both counts would be 0
    // and equal.
    EXPECT_GT(helps, 50);
    // Text and undo count are compared once after all items have run. A change made by any of them
    // fails here, though the message does not say which item it was.
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();

    // A few long ones word for word, quotes and empty lines included.
    static const struct { const char *Name; const char16_t *Title; const char16_t *Text; } exact[] = {
    {"DropdownMenu_Lyric_Move", u"移动歌词", u"在标准模式下，允许如下操作来移动歌词：\r\n(1) 按下Alt鼠标双击歌词，可将歌词向右移动。\r\n(2) 按下Alt和Shift鼠标双击歌词，可将歌词向左移动。\r\n(3) 按下Ctrl鼠标双击歌词，可将该歌词的后续歌词(在同一段落内部)自动对位。\r\n(4) 按下Ctrl+Shift鼠标双击歌词，可将该歌词与其左侧的歌词(在同一段落内部)合并，从而实现一音多字.\r\n\r\n------------------------------------------\r\n\r\n在扩展模式下，允许如下操作来移动歌词：:\r\n(1) 鼠标拖动歌词可将歌词左右移动。\r\n(2) 按空格键或者Ctrl+Right可将高亮歌词右移；按Backspace键或者Ctrl+Left可将高亮歌词左移。\r\n(3) 按下Shift拖动歌词到刚好左侧歌词位置,将进行歌词合并实现一音多字(还自动添加了歌词横线).\r\n\r\n------------------------------------------\r\n\r\n注意：\r\n(1) 段首歌词有灰色的底纹(在辅助信息开启的情况下)。\r\n(2) 移动或者拖动段首歌词将会把整个段落一起移动。\r\n(3) 移动或者拖动段首歌词时，左右方向不受限制。\r\n(4) 移动或者拖动非段首歌词时，向右总是允许，但只有左侧歌词一字多音时才允许向左。\r\n"},
    {"DropdownMenu_Notes_Font", u"询问", u"欲设置音符的字体和大小，可以如下操作：\r\n(1) 进入菜单\"编辑-->设置音符字体…\", 在其中进行设置. 这是最根本的方法.\r\n(2) 利用工具栏按钮“字体大小”来调整音符的大小.\r\n(3) 按Ctrl+]增大音符字体，按Ctrl+[减小音符字体.\r\n\r\n是否现在就调用“设置音符字体”？"},
    {"DropdownMenu_AttachBranch_ToggleAutoAlign", u"切换自动对齐属性", u"切换临时声部的\"自动对齐主声部\"属性:\r\n\r\n方法1: 按住Ctrl双击临时声部.\r\n方法2: 双击临时声部，勾选“自动对齐主声部.”\r\n"},
    {"DropdownMenu_GranceAndChord_Help", u"相关说明", u"相关说明：\r\n--------------------\r\n\r\n(1) 无论前倚音还是后倚音，都是附属在主音上的. 所以，进行添加倚音的操作之前，必须先录入主音，并且把光标定位到主音的右侧.\r\n\r\n(2) 后倚音可以在扩展模式下面任意移动位置(鼠标拖动，或者点击高亮之后再用上下左右方向键移动.)\r\n\r\n(3) 后倚音本质上是一种特殊文字，可以双击后点击删除按钮来删除，或者，在扩展模式下面点击高亮之后按Delete键来删除.\r\n\r\n(4) 没有专门的方法修改倚音，可以先删除再重新添加来修改倚音.\r\n\r\n(5) 和弦也有跟倚音的主音相类似的概念。添加和弦音之前，要求先把光标定位到音符的右侧.\r\n"},
    {"DropdownMenu_TitleBlock_AsPageSymbol_Edit", u"修改删除特殊标题", u"(1) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，可以修改特殊标题.\r\n\r\n(2) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，点击其中的“删除”按钮可以删除特殊标题.\r\n\r\n(3) 页面模式下，鼠标单击特殊标题，按Delete键即可删除特殊标题.\r\n\r\n(4) 页面模式下，鼠标可拖动特殊标题的位置.\r\n"},
    };
    for (const auto &c : exact) {
        MessageBoxes.clear();
        // The comparison with a string view looks at the characters, not at the pointers. Only the
        // row for the note font has this title; it is a Yes/No question and gets false, while the
        // plain help rows get true.
        ExpectMessageBox(c.Title != std::u16string_view(u"询问"));
        Item(c.Name)->trigger();
        ASSERT_EQ(MessageBoxes.size(), 1u) << c.Name;
        EXPECT_EQ(MessageBoxes[0].Title, QString::fromUtf16(c.Title)) << c.Name;
        EXPECT_EQ(MessageBoxes[0].Text, QString::fromUtf16(c.Text)) << c.Name;
    }
}

TEST_F(DropdownMenusTest, QuestionsActOnlyOnYes)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The caret inside the song: the verse merge then answers with its message.
    PlaceCaret(3, true);
    // The question is answered as the case says; whatever the command shows after it is
    // declined, so the test holds whether the command is built yet or not.
    bool bAnswer = false;
    // Holds the boxes of the current case only. The handler below reads its size to tell the
    // question from whatever follows it, so it has to be cleared before every trigger.
    std::vector<kvtest::RecordedMessageBox> boxes;
    TQvMyUtilsWindows::SetMessageBoxHandler([&](TQvMessageBoxKind AKind, const QString &ATitle, const QString &AText) {
        boxes.push_back({AKind, ATitle, AText});
        // The box is stored before the size is read, so the question itself sees a size of 1 and
        // gets bAnswer. A second box sees 2 and gets false: with a Yes, the command starts but its
        // own follow-up question is refused.
        return boxes.size() == 1 && bAnswer;
    });
    int dialogs = 0;
    // Stands in for running a dialog: it counts the dialog and rejects it at once, so the test
    // neither waits for a user nor lets a dialog's changes through.
    KvSetModalRunner([&dialogs](QDialog &) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    // The member a Yes reaches; empty: the options window.
    static const struct { const char *Item; const char *Member; } cases[] = {
        {"DropdownMenu_Notes_Font", "Operation_EditNoteFonts"},
        {"DropdownMenu_Notes_DrumFont", "Operation_EditOptions_DrumPitchChar"},
        {"DropdownMenu_GraceAndChord_Chord_GlobalEdit", "Operation_EditOptions_Chord"},
        {"DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit", "Operation_EditOptions_Arc"},
        {"DropdownMenu_Lyric_SetupFont", "Operation_EditTextFonts"},
        {"DropdownMenu_Lyric_MergeAllVersesWithinSection", "Operation_MergeAllLyricVerses"},
        {"DropdownMenu_Text_Font", "Operation_EditTextFonts"},
        {"DropdownMenu_Brace_EditPartNameList", ""},
        {"DropdownMenu_Brace_EditType", ""},
        {"DropdownMenu_AdjustFontSize_SetupFont_Note", "Operation_EditNoteFonts"},
        {"DropdownMenu_AdjustFontSize_SetupFont_Text", "Operation_EditTextFonts"},
        {"DropdownMenu_AdjustFontSize_SetupFont_Color", ""},
    };
    // Taken once, before the first case. Since each No is compared with it, a change left behind
    // by the Yes of an earlier case would show up at the next item as well.
    const QString before = Text();
    for (const auto &c : cases) {
        const TrecVyx4DropdownHelpText *text = TFormVyx4Main_DropdownMenus::HelpText(QLatin1String(c.Item));
        ASSERT_TRUE(text && text->bQuestion) << c.Item;
        // No comes first, so an item is shown to do nothing before its command is let through.
        for (const bool bYes : {false, true}) {
            Reports.clear();
            boxes.clear();
            dialogs = 0;
            bAnswer = bYes;
            Item(c.Item)->trigger();
            ASSERT_GE(boxes.size(), 1u) << c.Item;
            EXPECT_EQ(boxes[0].Kind, mbkYesNo);
            EXPECT_EQ(boxes[0].Title, QStringLiteral("询问"));
            EXPECT_EQ(boxes[0].Text, TFormVyx4Main_DropdownMenus::HelpLines(*text).join(QStringLiteral("\r\n")));
            // A Yes can show itself in three ways: a not-built report with the member's name, a
            // dialog, or a second box. The list is searched for a whole entry, so a report naming
            // another member does not count. Rows with an empty member depend on the dialog or the
            // box.
            const bool bReached = Reports.contains(QStringLiteral("TFormVyx4Main::") + QLatin1String(c.Member)) ||
                                  dialogs > 0 || boxes.size() > 1;
            EXPECT_EQ(bReached, bYes) << c.Item << (bYes ? " Yes" : " No");
            if (!bYes) {
                // Stricter than the check above: after a No there may be no report at all, not
                // even one from a member other than the expected one.
                EXPECT_TRUE(Reports.isEmpty()) << c.Item;
                EXPECT_EQ(Text(), before) << c.Item;
            }
        }
    }
}

// Checks the switches first as a plain function of item and key state, then through the menu,
// where the key state comes from the reader.
TEST_F(DropdownMenusTest, TheBraceItemsSwitchesComeFromTheItemAndTheShiftStateReadFirst)
{
    // "(&2)+连谱号": Shift alone keeps and hides, any other keys do not.
    static const struct { TShiftState Shift; bool bOn; } keys[] = {
        {ssShift, true}, {TShiftState(ssShift | ssCtrl), false}, {0, false}, {TShiftState(ssShift | ssAlt), false},
        {ssCtrl, false}};
    for (const auto &k : keys) {
        TrecVyx4BraceSwitches w;
        ASSERT_TRUE(TFormVyx4Main_DropdownMenus::BraceSwitches(maDropdownMenu_Brace_BrachOnly, k.Shift, w));
        // The first eight switches are fixed for this item, and only the last two follow the keys.
        // The values are positional, so a change in the order of the struct's fields must be
        // carried over to here and to the table below.
        const TrecVyx4BraceSwitches want{false, false, true, false, false, true, true, true, k.bOn, k.bOn};
        EXPECT_EQ(w, want) << int(k.Shift);
    }
    // The other items do not follow the keys; the align items take the variant.
    static const struct { TVyx4MainAction Item; TrecVyx4BraceSwitches Want; } rows[] = {
        {maDropdownMenu_Brace_AlignLinesOnly, {true, false, false, false, true, true, true, false, false, false}},
        {maDropdownMenu_Brace_PartNameOnly, {false, false, false, true, false, true, true, true, false, false}},
        {maDropdownMenu_Brace_IndentThenBrach, {false, true, true, false, false, true, true, true, false, false}},
        {maDropdownMenu_Brace_IndentThenBraceAndPartName, {false, true, true, true, false, true, true, true, false, false}},
        {maDropdownMenu_Brace_IndentThenBraceThenAlignLines, {true, true, true, false, true, true, true, false, false, false}},
        {maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines,
         {true, true, true, true, true, true, true, false, false, false}},
    };
    // Every row is asked with no key and with Shift and must give the same switches both times,
    // which shows that the keys have no effect on these items.
    for (const auto &r : rows)
        for (const TShiftState s : {TShiftState(0), TShiftState(ssShift)}) {
            TrecVyx4BraceSwitches w;
            ASSERT_TRUE(TFormVyx4Main_DropdownMenus::BraceSwitches(r.Item, s, w));
            EXPECT_EQ(w, r.Want) << Form->Actions().Action(r.Item)->objectName().toStdString();
        }
    TrecVyx4BraceSwitches w;
    // The help item is no brace command, so the function answers false, even with Shift held.
    EXPECT_FALSE(TFormVyx4Main_DropdownMenus::BraceSwitches(maDropdownMenu_Brace_Help, ssShift, w));

    // Through the menu: the handler reads the keys once, before anything else, and runs
    // the main command or its variant (whatever they show is declined).
    TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return false; });
    KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    // Counts over both triggers below. The expected values 1 and 2 mean one read for each trigger;
    // a handler that asked for the keys a second time would push the count further.
    int reads = 0;
    TFormVyx4Main_Mouse::SetKeyboardShiftStateReader([&reads] {
        ++reads;
        return TShiftState(ssShift);
    });
    // The name the recorder would receive from the main command. The variant differs by the ending
    // "_2", and the align-lines item has to reach that one.
    const QString main = QStringLiteral(
        "TFormVyx4Main::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines");
    Item("DropdownMenu_Brace_BrachOnly")->trigger();
    EXPECT_EQ(reads, 1);
    // Either the command is built and reports nothing, or exactly this one name is reported. An
    // extra report or the variant's name fails.
    EXPECT_TRUE(Reports.isEmpty() || Reports == QStringList{main}) << Reports.join(u' ').toStdString();
    Reports.clear();
    Item("DropdownMenu_Brace_AlignLinesOnly")->trigger();
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(Reports.isEmpty() || Reports == QStringList{main + QStringLiteral("_2")})
        << Reports.join(u' ').toStdString();
}

// Each handler tells by its bool whether the id was one of its own. A foreign id must give false
// and leave no trace: no box, no report, no change of text and no undo step.
TEST_F(DropdownMenusTest, AnIdOfNoItemOfTheHandlerDoesNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5")));
    SetCaret(2, true);
    const QString before = Text();
    const int32_t undo = UndoCount();
    using THandler = bool (TFormVyx4Main_DropdownMenus::*)(TVyx4MainAction);
    // Member pointers let one loop send the same ids to all handlers: 20 handlers times 5 ids,
    // less the 2 pairs skipped below, gives 98 calls.
    const THandler handlers[] = {
        &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick,
        &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick,
    };
    // No item, an item of the main menu and of a pop-up, and items of other menus (a help,
    // a meter, a question, a gap choice).
    const std::vector<TVyx4MainAction> senders = {maCount, maUndo, maPopStandard_Copy, maDropdownMenu_Lyric_Move,
                                                  maDropdownMenu_Brace_Help};
    // The skipped pairs are found by their place in senders: 3 is the lyric help and 4 is the
    // brace help, each a genuine item of one handler. Reordering that list means changing these
    // indices too.
    for (size_t h = 0; h < std::size(handlers); ++h)
        for (const TVyx4MainAction s : senders) {
            // Not the lyric handler's own item, nor the brace handler's.
            if ((s == senders[3] && handlers[h] == &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick) ||
                (s == senders[4] && handlers[h] == &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick))
                continue;
            EXPECT_FALSE((Dd().*handlers[h])(s)) << h;
        }
    EXPECT_FALSE(Dd().DropdownMenu_NotesClick(maDropdownMenu_Meters_12_8));
    EXPECT_FALSE(Dd().DropdownMenu_MetersClick(maDropdownMenu_Notes_Font));
    EXPECT_FALSE(Dd().DropdownMenu_TextClick(maPopupMenu_AdjustRightlineSpacing_6th));
    // The 6th-gap item was just sent to the text handler. Had it taken effect, the index would now
    // be 5; it is still 3, the value with nothing chosen.
    EXPECT_EQ(Dd().AdjustRightlineSpacing_Index(), 3);
    EXPECT_TRUE(MessageBoxes.empty());
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoCount(), undo);
}

// Runs the command directly, keeps the resulting voice text, and then expects the menu item to
// produce the same text from an equal start. The arguments in the table are therefore what ties
// each item to its command.
TEST_F(DropdownMenusTest, ItemsDoWhatTheirCommandDoes)
{
    // Each item on a fresh document against the command it names, called directly.
    using TCmd = std::function<bool(TFormVyx4Main_Commands &)>;
    const struct { const char *Item; TCmd Direct; } cases[] = {
        {"DropdownMenu_Notes_Articulation_ChanYin",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddOrRemoveArticulation(mfsaChanYin, false); }},
        {"DropdownMenu_Notes_Articulation_YanChangYin",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddOrRemoveArticulation(mfsaYanYin, false); }},
        {"DropdownMenu_Meters_12_8",
         [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(12, 8)); }},
        {"DropdownMenu_Meters_Freedom",
         [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(0, 4)); }},
        {"DropdownMenu_Barlines_Double", [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Barline(blsDouble); }},
        {"DropdownMenu_Barlines_Dashed", [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Barline(blsDashed); }},
        {"DropdownMenu_Barlines_RepeatBoth",
         [](TFormVyx4Main_Commands &C) { return C.Operation_InsertSymbol_Barline(blsRepeatBoth); }},
        {"DropdownMenu_Notes_Up8th",
         [](TFormVyx4Main_Commands &C) { return C.Operation_Transpose_CaretOrSelection_WithoutDialog(12, true); }},
        {"DropdownMenu_Notes_Down3th",
         [](TFormVyx4Main_Commands &C) { return C.Operation_Transpose_CaretOrSelection_WithoutDialog(-2, false); }},
        {"DropdownMenu_Notes_SetUnderlineCount_2",
         [](TFormVyx4Main_Commands &C) { return C.Operation_SetUnderline_CaretOrSelection(2); }},
        {"DropdownMenu_Notes_Accidental_Sharp",
         [](TFormVyx4Main_Commands &C) { return C.Operation_ChangeNote_SetAccidental_CaretOrSelection(ssSharp, false); }},
        {"DropdownMenu_Notes_DurationDown",
         [](TFormVyx4Main_Commands &C) { return C.Operation_ChangeNote_ToggleDuration_Caret(true, false); }},
        {"DropdownMenu_ArcAndFangiZi_Arc_AddOrExtend",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddOrRemoveArc_Forward(false, false); }},
    };
    const QString doc = MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    for (const auto &c : cases) {
        Load(doc);
        SetCaret(2, true);
        ASSERT_TRUE(c.Direct(Form->Commands())) << c.Item;
        const QString want = Voice();
        // Loading again gives the item the same untouched document and caret; otherwise it would
        // work on top of what the direct call has changed.
        Load(doc);
        SetCaret(2, true);
        // Read after loading and placing the caret, so the difference of one belongs to the item
        // alone.
        const int32_t undo = UndoCount();
        Item(c.Item)->trigger();
        EXPECT_EQ(Voice(), want) << c.Item;
        // Equal results could also mean that neither the command nor the item did anything, so the
        // voice must differ from the loaded one too.
        EXPECT_NE(Voice(), QStringLiteral("1 2 3 4 | 5 6 7 1' |")) << c.Item;
        EXPECT_EQ(UndoCount(), undo + 1) << c.Item;
    }
    // The meter buttons of the symbol bar insert the meter their item inserts.
    Load(doc);
    SetCaret(2, true);
    // This goes through a real click on the tool button, so the wiring from button to command is
    // covered and not only the menu item.
    QToolButton *button = Form->ToolButtons().Button(QStringLiteral("tbtnModeStandard_BasicSymbol_Meter_3_4"));
    ASSERT_NE(button, nullptr);
    button->click();
    const QString viaButton = Voice();
    EXPECT_NE(viaButton, QStringLiteral("1 2 3 4 | 5 6 7 1' |"));
    Load(doc);
    SetCaret(2, true);
    Form->Commands().Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(3, 4));
    EXPECT_EQ(viaButton, Voice());
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
}

// The first check needs a window in which no gap has been chosen yet, so it has to stay ahead of
// the triggers.
TEST_F(DropdownMenusTest, TheCheckedItemsChooseWhatTheirButtonsChange)
{
    // Right-line gaps: none checked is the 4th gap (3), the items give 3 ... 7.
    EXPECT_EQ(Dd().AdjustRightlineSpacing_Index(), 3);
    static const char *const gaps[] = {"PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
                                       "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
                                       "PopupMenu_AdjustRightlineSpacing_8th"};
    for (int i = 0; i < 5; ++i) {
        // The items behave as one group: triggering the third one (i = 2) gives index 5, leaves
        // that item checked and unchecks the other four.
        Item(gaps[i])->trigger();
        EXPECT_EQ(Dd().AdjustRightlineSpacing_Index(), 3 + i);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(Item(gaps[j])->isChecked(), i == j);
    }
    // Font size: the notes at start.
    EXPECT_EQ(Dd().AdjustFontSize_Target(), 0);
    // The position in this array is the target number expected from AdjustFontSize_Target, so the
    // order must not change: the second note item is 3.
    static const char *const targets[] = {"DropdownMenu_AdjustFontSize_Note", "DropdownMenu_AdjustFontSize_Lyric",
                                          "DropdownMenu_AdjustFontSize_TitleBlock", "DropdownMenu_AdjustFontSize_Note_2"};
    // The target is 0 at the start, so 0 is tried last. Tried first, its item could do nothing and
    // still pass.
    for (int i : {1, 2, 3, 0}) {
        Item(targets[i])->trigger();
        EXPECT_EQ(Dd().AdjustFontSize_Target(), i);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(Item(targets[j])->isChecked(), i == j);
    }
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(DropdownMenusTest, TheRhythmButtonOpensTheMenuTheNotesBeforeTheCaretCallFor)
{
    // The two buttons sit at different places, so a menu opened under the wrong one shows up as a
    // wrong position.
    QWidget *setDuration = Button("tbtnToolBarModeStandard_Buttons_SetDuration", 200);
    QWidget *rhythm = Button("tbtnToolBarModeStandard_Buttons_ToggleDVGroup", 300);
    // The lower left corner of the button in screen coordinates, which is where a drop-down is
    // expected to open.
    const QPoint underSetDuration = setDuration->mapToGlobal(QPoint(0, setDuration->height()));
    const QPoint underRhythm = rhythm->mapToGlobal(QPoint(0, rhythm->height()));
    std::vector<QPoint> durationMenus, patternMenus;
    // Both are cell menus; the rhythm patterns have one of their own.
    KvCellPopupMenu::SetPopupRunner([&durationMenus, &patternMenus](KvCellPopupMenu &AMenu, const QPoint &APos) {
        (dynamic_cast<TVyxPopmenu_SetDVGroup *>(&AMenu) ? patternMenus : durationMenus).push_back(APos);
    });
    enum TOpens { oDuration, oPatterns, oHelp };
    // Symbols count from 0 and a barline counts as one: in "| 1 2 3" the barline is 0 and the
    // notes are 1 to 3, so caret 3 stands after the last note. A SelFrom of -1 means no selection.
    // In the last row, symbol 4 is the closing barline.
    static const struct { const char *About; const char16_t *Voice; int32_t Caret, SelFrom, SelTo, Typed; TOpens Opens; } cases[] = {
        {"one selected note", u"| 1 2 3", 3, 2, 2, 0, oDuration},
        {"one freshly typed note", u"| 1", 1, -1, -1, 1, oDuration},
        {"three typed notes", u"| 1 2 3", 3, -1, -1, 3, oPatterns},
        {"two selected notes", u"| 1 2 3", 3, 2, 3, 0, oPatterns},
        {"right after a barline", u"1 2 3 4 |", 4, -1, -1, 0, oHelp},
    };
    for (const auto &c : cases) {
        Load(MainWindowDoc(QString::fromUtf16(c.Voice)));
        SetCaret(c.Caret, true);
        if (c.SelFrom >= 0)
            Select(c.SelFrom, c.SelTo);
        // Set after the document, caret and selection are in place, so none of those steps can
        // alter the count the click will see.
        TypedNoteCount() = c.Typed;
        durationMenus.clear();
        patternMenus.clear();
        MessageBoxes.clear();
        // Only the help case announces a box; in all other cases the list of boxes must still be
        // empty after the click.
        if (c.Opens == oHelp)
            ExpectMessageBox(true);
        Dd().tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick();
        EXPECT_EQ(durationMenus.size(), c.Opens == oDuration ? 1u : 0u) << c.About;
        EXPECT_EQ(patternMenus.size(), c.Opens == oPatterns ? 1u : 0u) << c.About;
        // The size check above is an EXPECT and lets the test go on, so the vector is tested again
        // before its first entry is read.
        if (c.Opens == oDuration && !durationMenus.empty()) {
            EXPECT_EQ(durationMenus[0], underSetDuration) << c.About;
        }
        if (c.Opens == oPatterns && !patternMenus.empty()) {
            EXPECT_EQ(patternMenus[0], underRhythm) << c.About;
        }
        if (c.Opens == oHelp) {
            ASSERT_EQ(MessageBoxes.size(), 1u) << c.About;
            EXPECT_EQ(MessageBoxes[0].Text,
                      BoxText(*TFormVyx4Main_DropdownMenus::HelpText(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup"))));
        } else {
            EXPECT_TRUE(MessageBoxes.empty()) << c.About;
        }
        // The click uses up the count: with three typed notes it goes from 3 to 0, so a second
        // click would not treat the same notes as freshly typed.
        EXPECT_EQ(TypedNoteCount(), 0) << c.About;
    }

    // The set-duration button: the menu under it after a note, its help lines elsewhere.
    Load(MainWindowDoc(QStringLiteral("| 1 2")));
    SetCaret(2, true);
    durationMenus.clear();
    EXPECT_TRUE(Dd().tbtnToolBarModeStandard_Buttons_SetDurationClick());
    ASSERT_EQ(durationMenus.size(), 1u);
    EXPECT_EQ(durationMenus[0], underSetDuration);
    // Caret 0 on the right side stands after the opening barline, where there is no note whose
    // duration could be set.
    SetCaret(0, true);
    MessageBoxes.clear();
    ExpectMessageBox(true);
    Dd().tbtnToolBarModeStandard_Buttons_SetDurationClick();
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(MessageBoxes[0].Text,
              BoxText(*TFormVyx4Main_DropdownMenus::HelpText(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration"))));
    // Still the one menu from the first click: away from a note the button shows its help and
    // opens nothing.
    EXPECT_EQ(durationMenus.size(), 1u);
}

TEST_F(DropdownMenusTest, TheMenuButtonsDropTheirMenusUnderThem)
{
    QWidget *notes = Button("tbtnToolBarModeStandard_Buttons_Notes", 400);
    QMenu *shown = nullptr;
    QPoint at;
    // Ordinary menus go through this runner, not through the cell menus' one. It notes which menu
    // came up and where, and returns null as if the user had closed it without choosing, so no
    // command runs.
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &APos) -> QAction * {
        shown = &AMenu;
        at = APos;
        return nullptr;
    });
    EXPECT_TRUE(Dd().tbtnToolBarModeStandard_Buttons_NotesClick());
    EXPECT_EQ(shown, Dd().DropdownMenu_Notes());
    EXPECT_EQ(at, notes->mapToGlobal(QPoint(0, notes->height())));
    EXPECT_TRUE(Dd().tbtnToolBarModeStandard_Buttons_LyricsClick());
    EXPECT_EQ(shown, Dd().DropdownMenu_Lyric());
}

} // namespace

namespace {

// The arc-and-volta menu's hairpin items, chosen from the button's drop-down: a crescendo
// or a diminuendo on the first selected note, at least as long as the selection, in one
// undo step; without a selection the user is told what to select.
TEST_F(DropdownMenusTest, TheHairpinItemsAddACrescendoOrDiminuendoUnderTheSelection)
{
    QToolButton *button = Form->ToolButtons().Button(QStringLiteral("tbtnToolBarModeStandard_Buttons_ArcAndFangZi"));
    ASSERT_NE(button, nullptr);
    const struct
    {
        const char *Item;
        const char *Caption;
        // The second value expected in the saved Dynamic line: "True" for the diminuendo and
        // "False" for the crescendo.
        const char *JianRuo;
    } cases[] = {{"DropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang", "-->渐强", "False"},
                 {"DropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo", "-->渐弱", "True"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        QAction *offered = nullptr;
        // Plays the user who opens the drop-down and picks this row's item. Only the menu's top
        // level is searched; when the item is not there, null is returned, nothing is chosen and
        // offered stays null.
        KvSetPopupRunner([&](QMenu &AMenu, const QPoint &) -> QAction * {
            for (QAction *a : AMenu.actions())
                if (a->objectName() == QLatin1String(c.Item))
                    offered = a;
            return offered;
        });
        Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
        // The selection is made by keys as a user would: to the start of the song, then three
        // steps to the right with Shift held.
        Key(Form->ScorePanel, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            Key(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_FALSE(Model().Selection_IsEmpty());
        // The distance from the first to the third symbol, measured before the click. It is the
        // least length the new hairpin may have.
        const float span = Model().Basic_GetSymbol(2)->Pos().X - Model().Basic_GetSymbol(0)->Pos().X;
        const int32_t undo = UndoCount();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(offered, nullptr) << "the drop-down holds the item";
        EXPECT_EQ(offered->text(), QString::fromUtf8(c.Caption));
        ASSERT_EQ(Model().Attach_GetCount(), 1);
        EXPECT_EQ(Model().Attach_GetSymbol(0)->SymbolType(), sbstAttachDynamic);
        EXPECT_EQ(Model().Attach_GetBasicIndex(0), 0);
        // "Dynamic@@1(x,y) = length, diminuendo, ..."
        const QString t = Text();
        const qsizetype at = t.indexOf(QStringLiteral("Dynamic@"));
        ASSERT_GE(at, 0) << t.toStdString();
        // Takes the line up to its carriage return, drops everything through the first " = " and
        // splits the rest. A line ending in " = 120, False, ..." gives "120" as the first field
        // and "False" as the second.
        const QStringList fields = t.mid(at, t.indexOf(u'\r', at) - at).section(QStringLiteral(" = "), 1).split(QStringLiteral(", "));
        ASSERT_GE(fields.size(), 2);
        // A lower bound, not an equality: the hairpin may be longer than the selection. The 0.01
        // leaves room for a small difference in the length as written in the text.
        EXPECT_GE(fields[0].toFloat(), span - 0.01f);
        EXPECT_EQ(fields[1], QLatin1String(c.JianRuo));
        EXPECT_EQ(UndoCount(), undo + 1);

        // Nothing selected: a word on what to select, and nothing added.
        Key(Form->ScorePanel, Qt::Key_End, Qt::ControlModifier);
        ASSERT_TRUE(Model().Selection_IsEmpty());
        const QString before = Text();
        ExpectMessageBox(true, QStringLiteral("选中同一行当中的若干音符"));
        // Must be reset: the pointer from the first click would otherwise satisfy the check below,
        // even if the menu did not open this time.
        offered = nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // The item is offered without a selection too; the message comes only after it has been
        // chosen.
        EXPECT_NE(offered, nullptr);
        EXPECT_EQ(Text(), before);
    }
}

} // namespace
