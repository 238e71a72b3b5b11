// In-place editing of a branch on a real window: the edit position, the edits reached by
// the keys of the main window and by the buttons and keys of the in-place window (through
// the window's message handler), and undo and redo while editing.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"

#include <functional>

namespace {

using kvtest::MainWindowDoc;
namespace vk = plat::shell::vk;
namespace msg = plat::shell::msg;

QString WithinSymbolTest_Branch(const QString &AVoice, bool bAutoAlign = false)
{
    return QStringLiteral("Branch@@2(-2.70,0.00) = %1, 4, 4, 0, {%2}, {}, {}, [UD], False")
        .arg(bAutoAlign ? QStringLiteral("True") : QStringLiteral("False"), AVoice);
}

class WithinSymbolEditCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports;
    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }

    // The document with a branch of that voice on the second note, the branch highlighted
    // in extend mode and edited in place from AStartPos.
    void StartEditing(const QString &ABranchVoice, int32_t AStartPos = -1, bool bAutoAlign = false)
    {
        const QString doc =
            kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Attachments"),
                                     {WithinSymbolTest_Branch(ABranchVoice, bAutoAlign)});
        if (Text().isEmpty() || !bLoaded) {
            Load(doc);
            bLoaded = true;
        } else {
            // A fresh text without a file load: the window stays as it is.
            Cmd().WithinSymbolEdit_SetEnabled(false);
            TrecVyx4ABCTextReplaceItem all;
            all.Initialize(TQvRange::Create(0, int32_t(Text().size())), doc);
            Edit(all);
        }
        Form->SetEditMode(emExtend);
        TrecVyx4Highlight h;
        h.InitializeToAttach(BranchIndex());
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
        Cmd().WithinSymbolEdit_SetEnabled(true);
        if (AStartPos >= 0)
            Model().WithinSymbolEdit_MovePos(AStartPos);
    }
    bool bLoaded = false;

    int32_t BranchIndex()
    {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachBranch(a))
                return a;
        return -1;
    }
    // The voice token of the branch item, between its braces.
    QString BranchVoice() const
    {
        const QString t = Text();
        const qsizetype at = t.indexOf(QStringLiteral("Branch@@"));
        if (at < 0)
            return QStringLiteral("<none>");
        const qsizetype open = t.indexOf(u'{', at);
        const qsizetype close = t.indexOf(u'}', open);
        return t.mid(open + 1, close - open - 1);
    }
    int32_t Pos() { return Model().InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch; }
    bool Editing() { return Model().WithinSymbolEdit_GetEnable(); }
    int32_t SymbolCount()
    {
        auto *b = Symbol_As<TVyx4SymbolAttachBranch>(Model().Attach_GetSymbol(BranchIndex()));
        return b ? b->GetBasicSymbolCount_WithRightline() : -1;
    }
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    // The text of the newest snapshot (the buffer keeps a bounded number of them).
    QString Snapshot() const
    {
        const TrecVyx4UndoRedoItem *item = Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->CurrentItem() : nullptr;
        return item ? item->ABCText : QString();
    }

    // A key of the main window, as the window's key handler receives it.
    void MainKey(uint16_t AKey, TShiftState AShift = 0)
    {
        uint16_t key = AKey;
        Form->Keys().FormKeyDown(key, AShift);
    }
    // A key or a button of the in-place window, as the messages it posts arrive.
    void WindowKey(uint16_t AKey, TShiftState AShift = 0)
    {
        intptr_t r = 0;
        Form->Messages().Dispatch(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown, AKey, AShift, r);
    }
    void WindowButton(int32_t ATag, TShiftState AShift = 0)
    {
        intptr_t r = 0;
        Form->Messages().Dispatch(msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick, ATag, AShift, r);
    }
};

TEST_F(WithinSymbolEditCommandsTest, TheEditPositionWalksThroughTheBranch)
{
    // A voice of blanks is a branch without symbols.
    StartEditing(QStringLiteral("  "));
    ASSERT_TRUE(Editing());
    EXPECT_TRUE(Model().WithinSymbolEdit_IsValid());
    EXPECT_EQ(SymbolCount(), 0);
    // An empty branch: Home and End both give -1, Next and Prev do nothing.
    for (const uint16_t key : {vk::VK_END, vk::VK_RIGHT, vk::VK_LEFT, vk::VK_HOME}) {
        MainKey(key);
        EXPECT_EQ(Pos(), -1) << key;
    }
    // Inserts at -1 and then at the end grow the voice in place.
    MainKey('5');
    EXPECT_EQ(BranchVoice().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(Pos(), 0);
    MainKey('Q');
    EXPECT_EQ(Pos(), 1);
    MainKey('Z');
    EXPECT_EQ(SymbolCount(), 3);
    EXPECT_EQ(Pos(), 2);
    // A middle 5, a high 1 and a low 1, in that order.
    EXPECT_EQ(BranchVoice().trimmed(), QStringLiteral("51g1d"));
    // Prev at N-1 gives N-2; Next at -1 gives 0; Next at N-1 stays.
    MainKey(vk::VK_LEFT);
    EXPECT_EQ(Pos(), 1);
    MainKey(vk::VK_HOME);
    EXPECT_EQ(Pos(), -1);
    MainKey(vk::VK_RIGHT);
    EXPECT_EQ(Pos(), 0);
    MainKey(vk::VK_END);
    EXPECT_EQ(Pos(), 2);
    MainKey(vk::VK_RIGHT);
    EXPECT_EQ(Pos(), 2);
    // The main window's other text never changed: the voice is as loaded.
    EXPECT_TRUE(Text().contains(QStringLiteral(".Voice\r1 2 3 4 |")));
    // Esc leaves, with no snapshot of its own.
    const int32_t undo = UndoCount();
    MainKey(vk::VK_ESCAPE);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(Model().Highlight_IsEmpty());
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(WithinSymbolEditCommandsTest, UndoInsideTheWindowStaysInEditingAndKeepsThePositionInside)
{
    // Entering takes one snapshot without a text change.
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    bLoaded = true;
    const int32_t before = UndoCount();
    StartEditing(QStringLiteral("1"));
    const int32_t entered = UndoCount();
    EXPECT_GT(entered, before);
    WindowKey('5');
    const QString edited = BranchVoice();
    ASSERT_NE(edited, QStringLiteral("1"));
    // The window's Ctrl+Z undoes the first edit and editing goes on.
    WindowKey('Z', ssCtrl);
    EXPECT_EQ(BranchVoice(), QStringLiteral("1"));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Pos(), -1);
    // Ctrl+Z of the main window does nothing while editing.
    WindowKey('6');
    const QString edited2 = BranchVoice();
    ASSERT_NE(edited2, QStringLiteral("1"));
    MainKey('Z', ssCtrl);
    EXPECT_EQ(BranchVoice(), edited2);

    // Deleting the last symbols: every snapshot holds the position after its edit, and
    // undo and redo never leave it past the branch's end.
    StartEditing(QStringLiteral("1 2 3"));
    MainKey(vk::VK_END);
    ASSERT_EQ(Pos(), 2);
    MainKey(vk::VK_BACK);
    EXPECT_EQ(SymbolCount(), 2);
    EXPECT_EQ(Pos(), 1);
    MainKey(vk::VK_BACK);
    EXPECT_EQ(SymbolCount(), 1);
    EXPECT_EQ(Pos(), 0);
    WindowButton(36); // the undo button
    EXPECT_EQ(SymbolCount(), 2);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Pos(), 1);
    // The main window's redo brings the text back and leaves in-place editing.
    Form->ViewCommands().Operation_Redo();
    EXPECT_EQ(SymbolCount(), 1);
    EXPECT_FALSE(Editing());
    for (int i = 0; i < 3; ++i) {
        Form->ViewCommands().Operation_Undo();
        EXPECT_GE(Pos(), -1);
        EXPECT_LE(Pos(), SymbolCount() - 1);
    }
}

TEST_F(WithinSymbolEditCommandsTest, AnAutoAlignedBranchRefusesSpacingWithItsMessage)
{
    StartEditing(QStringLiteral("1 2"), 0, true);
    const QString text = Text();
    const QString snapshot = Snapshot();
    ExpectMessageBox(true, QStringLiteral("自动对齐主声部"));
    MainKey(vk::VK_SPACE);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Snapshot(), snapshot);
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("请点击“切换对齐”按钮")));
}

// Each key or button gives the text its command gives, or leaves the text as it was.
TEST_F(WithinSymbolEditCommandsTest, KeyAndButtonTablesReachTheirCommands)
{
    using Do = std::function<void(TFormVyx4Main_Commands &)>;
    enum Via { Main, Window, Button };
    const struct
    {
        const char *Name;
        Via Path;
        int32_t Key; // the key code or the button's tag
        TShiftState Shift;
        Do Expected; // empty: nothing changes
    } rows[] = {
        {"A a middle 1", Main, 'A', 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(1, 0, 0, sd4th); }},
        {"Q a high 1", Main, 'Q', 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(1, 1, 0, sd4th); }},
        {"M a low 7", Window, 'M', 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(7, -1, 0, sd4th); }},
        {"4 a middle 4", Main, '4', 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(4, 0, 0, sd4th); }},
        {"K a rest", Main, 'K', 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(0, 0, 0, sd4th); }},
        {"Ctrl+X the drum note", Main, 'X', ssCtrl, [](auto &c) { c.WithinSymbolEdit_InsertNote(8, 0, 0, sd4th); }},
        {"Shift+A nothing", Main, 'A', ssShift, nullptr},
        {"Alt+5 nothing", Main, '5', ssAlt, nullptr},
        {"Shift+0 the right bracket", Main, '0', ssShift, [](auto &c) { c.WithinSymbolEdit_InsertAccompMarker(true); }},
        {"Shift+9 the left bracket", Window, '9', ssShift, [](auto &c) { c.WithinSymbolEdit_InsertAccompMarker(false); }},
        {"Shift+3 the accidental", Main, '3', ssShift, [](auto &c) { c.WithinSymbolEdit_ToggleAccidental(); }},
        {"; a barline", Main, vk::VK_OEM_1, 0, [](auto &c) { c.WithinSymbolEdit_InsertBarline(); }},
        {"Ctrl+\\ a barline", Main, vk::VK_OEM_5, ssCtrl, [](auto &c) { c.WithinSymbolEdit_InsertBarline(); }},
        {". the dot", Main, vk::VK_OEM_PERIOD, 0, [](auto &c) { c.WithinSymbolEdit_ToggleRightDot(); }},
        {"L the duration line", Main, 'L', 0, [](auto &c) { c.WithinSymbolEdit_ToggleRightline(); }},
        {"Shift+- the underline", Main, vk::VK_OEM_MINUS, ssShift, [](auto &c) { c.WithinSymbolEdit_ToggleUnderline(); }},
        {"/ the underline", Main, vk::VK_OEM_2, 0, [](auto &c) { c.WithinSymbolEdit_ToggleUnderline(); }},
        {"` octave up", Main, vk::VK_OEM_3, 0, [](auto &c) { c.WithinSymbolEdit_ChangeOctave(false); }},
        {"Shift+` octave down", Main, vk::VK_OEM_3, ssShift, [](auto &c) { c.WithinSymbolEdit_ChangeOctave(true); }},
        {"Up a semitone", Main, vk::VK_UP, 0, [](auto &c) { c.AttachBranch_Transpose(false, 1, true, false, false); }},
        {"Ctrl+Down a step", Main, vk::VK_DOWN, ssCtrl,
         [](auto &c) { c.AttachBranch_Transpose(false, -1, false, false, false); }},
        {"Ctrl+Right a duration", Main, vk::VK_RIGHT, ssCtrl, [](auto &c) { c.WithinSymbolEdit_ToggleDuration(false, false); }},
        {"Alt+Right spacing", Main, vk::VK_RIGHT, ssAlt,
         [](auto &c) { c.WithinSymbolEdit_AdjustSymbolSpacing(false, true, false); }},
        {"Space the next grid", Main, vk::VK_SPACE, 0,
         [](auto &c) { c.WithinSymbolEdit_AdjustSymbolSpacing(false, false, false); }},
        {"Delete", Main, vk::VK_DELETE, 0, [](auto &c) { c.WithinSymbolEdit_DeleteSymbol(false); }},
        {"Ctrl+Delete nothing", Main, vk::VK_DELETE, ssCtrl, nullptr},
        {"tag 0 a high 1", Button, 0, 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(1, 1, 0, sd4th); }},
        {"tag 13 a middle 7", Button, 13, 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(7, 0, 0, sd4th); }},
        {"tag 16 a low 3", Button, 16, 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(3, -1, 0, sd4th); }},
        {"Ctrl+tag 2 a grace 3", Button, 2, ssCtrl, [](auto &c) { c.WithinSymbolEdit_AddOrRemoveGracePitch(3, 1, 0); }},
        {"Alt+tag 9 a chord 3", Button, 9, ssAlt, [](auto &c) { c.WithinSymbolEdit_AddOrRemoveChordPitch(3, 0, 0); }},
        {"Shift+tag 2 nothing", Button, 2, ssShift, nullptr},
        {"Ctrl+tag 23 nothing", Button, 23, ssCtrl, nullptr},
        {"tag 22 the drum note", Button, 22, 0, [](auto &c) { c.WithinSymbolEdit_InsertNote(8, 0, 0, sd4th); }},
        {"tag 23 a barline", Button, 23, 0, [](auto &c) { c.WithinSymbolEdit_InsertBarline(); }},
        {"tag 26 an arc", Button, 26, 0, [](auto &c) { c.WithinSymbolEdit_AddOrExtendArc(); }},
        {"tag 35 the delete", Button, 35, 0, [](auto &c) { c.WithinSymbolEdit_DeleteSymbol(true); }},
        {"tag 40 nothing", Button, 40, 0, nullptr},
        {"tag 41 unlock all", Button, 41, 0, [](auto &c) { c.WithinSymbolEdit_UnlockAll(); }},
        {"tag 43 the branch up", Button, 43, 0, [](auto &c) { c.WithinSymbolEdit_MoveBranchUp(false); }},
        {"tag 46 the branch right", Button, 46, 0, [](auto &c) { c.WithinSymbolEdit_MoveBranchRight(true); }},
        {"tag 47 a step up", Button, 47, 0, [](auto &c) { c.AttachBranch_Transpose(false, 1, false, false, false); }},
        {"tag 50 auto-align", Button, 50, 0, [](auto &c) { c.WithinSymbolEdit_ToggleAutoAlign(); }},
        {"tag 52 the dot", Button, 52, 0, [](auto &c) { c.WithinSymbolEdit_ToggleRightDot(); }},
        {"tag 54 the barlines hidden", Button, 54, 0, [](auto &c) { c.WithinSymbolEdit_ToggleAllBarlineHideLevel(); }},
        {"tag 55 longer", Button, 55, 0, [](auto &c) { c.WithinSymbolEdit_AdjustLengthAndPos(1.0f, 0.0f); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        // Unlocking needs a locked spacing.
        const QString start = row.Key == 41 ? QStringLiteral("1{C:2.000} 2 | 3") : QStringLiteral("1 2 | 3");
        StartEditing(start, 0);
        const QString before = Text();
        const QString snapshot = Snapshot();
        switch (row.Path) {
        case Main: MainKey(uint16_t(row.Key), row.Shift); break;
        case Window: WindowKey(uint16_t(row.Key), row.Shift); break;
        case Button: WindowButton(row.Key, row.Shift); break;
        }
        const QString got = Text();
        EXPECT_TRUE(Editing());
        if (!row.Expected) {
            EXPECT_EQ(got, before);
            EXPECT_EQ(Snapshot(), snapshot);
            continue;
        }
        EXPECT_NE(got, before);
        EXPECT_NE(Snapshot(), snapshot);
        EXPECT_EQ(Snapshot(), Form->Document().GetABCText());
        StartEditing(start, 0);
        row.Expected(Cmd());
        EXPECT_EQ(got, Text());
    }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

} // namespace
