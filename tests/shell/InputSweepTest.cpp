// Every key with every set of modifiers, in every edit mode and with every kind of symbol
// highlighted, and every item of the action table in every edit mode: each reaches a
// command that is built. The keys go to the real window as the window system sends them;
// whatever the commands ask is answered No or Cancel. A command that reports itself not
// built, or an exception that escapes a handler, fails the case that reached it.
#include "MainWindowFixture.h"

#include "app/KvApplication.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Actions.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <string>
#include <vector>

namespace {

// One line of each kind: a slur, an articulation, a text and a volta in the first part of
// a braced system of three, a lyric verse, a temporary voice, a special text, a
// frequently used mark and an extend symbol; a text box on the page.
QString InputSweep_Doc()
{
    const QString header = TVyx4ABCBuffer::CreateEmptyDoc().section(QStringLiteral("\r\n"), 0, 0);
    return header + QStringLiteral(
                        "\r\r.Options\r\r.Fonts\r\r.Title\rTitle = 扫描\rKeyAndMeters = {1=D,4/4}\r\r.Voice\r"
                        "(1 2 3) 4 | {DunYin}5 \"rit.\" 6 7 1' |: 2' 3' |[1. 4' 5' :|[2. 6' 7' | $\r"
                        "3- 5 6 | 3_ 2_ 1 2 3 | 3 4 | 5 6 | 3 2 | $\r"
                        "1- 1- | 1 1 6, 5, | 4, 4, | 1 1 | 2 3 | $\r\r"
                        ".Words\rW1@1,1: 春 江 潮 水 连 海 平 海 上 明 月 共 潮\r\r"
                        ".Attachments\r"
                        "Branch@2,1(0.00,-4.00) = True, 4, 4, 0, {1_ 2_ 3 4 5 | 6- 5 3}, {}, {}, [UD], False\r"
                        "Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []\r"
                        "Text@1,3(-2.50,-6.00) = AttachText1, abc, {}, [], $FF000000, True, False\r"
                        "Often@1,4(-1.00,-0.80) = HuanQi, {}, [], $FF000000, True\r"
                        "Extend@1,2(1.50,-3.00) = {{\\xf300}}\r\r"
                        ".Page\rMemo@1,60,120 = 40, Memo1, AlignLeft, False, text\r");
}

// Where the keys are pressed: the edit mode, the kind of symbol highlighted (sbstNone:
// nothing), whether symbols are selected and whether a temporary voice is edited in place.
struct InputSweepState
{
    const char *Name;
    TVyx4EditMode Mode;
    TVyx4SymbolType Highlighted;
    bool bSelection;
    bool bWithinSymbol;
};

// In groups, each a suite of its own, so that no one run of the tests' driver lasts long.
const InputSweepState InputSweep_StandardStates[] = {
    {"StandardCaret", emStandard, sbstNone, false, false},
    {"StandardSelection", emStandard, sbstNone, true, false},
    {"StandardWithinSymbol", emStandard, sbstNone, false, true},
};
const InputSweepState InputSweep_ExtendBasicStates[] = {
    {"ExtendNothing", emExtend, sbstNone, false, false},
    {"ExtendNote", emExtend, sbstNote, false, false},
    {"ExtendBarline", emExtend, sbstBarline, false, false},
    {"ExtendText", emExtend, sbstText, false, false},
};
const InputSweepState InputSweep_ExtendAttachStates[] = {
    {"ExtendLyric", emExtend, sbstLyric, false, false},
    {"ExtendArticulation", emExtend, sbstArticulation, false, false},
    {"ExtendArc", emExtend, sbstArc, false, false},
    {"ExtendVolta", emExtend, sbstFangZi, false, false},
};
const InputSweepState InputSweep_ExtendAttachmentStates[] = {
    {"ExtendSpecialText", emExtend, sbstAttachText, false, false},
    {"ExtendOftenUsed", emExtend, sbstAttachOften, false, false},
    {"ExtendExtendSymbol", emExtend, sbstAttachExtend, false, false},
    {"ExtendBrace", emExtend, sbstAttachBrace, false, false},
    {"ExtendBranch", emExtend, sbstAttachBranch, false, false},
};
const InputSweepState InputSweep_PageLayoutStates[] = {
    {"PageNothing", emPage, sbstNone, false, false},
    {"PageTextBox", emPage, sbstMemo, false, false},
    {"LayoutCaret", emLayout, sbstNone, false, false},
    {"LayoutSelection", emLayout, sbstNone, true, false},
    {"LayoutSpecialText", emLayout, sbstAttachText, false, false},
};

// The keys of a keyboard the handlers may see, and the sets of modifiers: none, one, two.
std::vector<int> InputSweep_Keys()
{
    std::vector<int> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.push_back(k);
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
        keys.push_back(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F12; ++k)
        keys.push_back(k);
    for (int k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                  Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab,
                  Qt::Key_Space, Qt::Key_Escape, Qt::Key_QuoteLeft, Qt::Key_Semicolon, Qt::Key_Backslash,
                  Qt::Key_Comma, Qt::Key_Period, Qt::Key_Slash, Qt::Key_BracketLeft, Qt::Key_BracketRight,
                  Qt::Key_Minus, Qt::Key_Equal})
        keys.push_back(k);
    return keys;
}

constexpr Qt::KeyboardModifiers InputSweep_Mods[] = {
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::ControlModifier | Qt::ShiftModifier,
    Qt::AltModifier | Qt::ShiftModifier,
    Qt::ControlModifier | Qt::AltModifier,
};

class InputSweepTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A small view draws fast: every key pressed here redraws the song.
        Form->resize(420, 320);
        // What the commands ask is answered No or Cancel; a not-built report still fails
        // the case (the tests' guard), and is also named here with the input that made it.
        TQvMyUtilsWindows::SetMessageBoxHandler([](TQvMessageBoxKind, const QString &, const QString &) { return false; });
        KvSetNotBuiltRecorder([this](const QString &AName) { NotBuilt << AName; });
        KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        KvSetPopupRunner([](QMenu &, const QPoint &) -> QAction * { return nullptr; });
        KvSetFileNameAsker([](QWidget *, const KvFileDialogRequest &) { return QString(); });
        if (auto *app = dynamic_cast<TKvApplication *>(QCoreApplication::instance()))
            app->SetExceptionHandler([this](const QString &AMessage, const QString &) { Escaped << AMessage; });
    }
    void TearDown() override
    {
        if (auto *app = dynamic_cast<TKvApplication *>(QCoreApplication::instance()))
            app->SetExceptionHandler(nullptr);
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        KvSetPopupRunner(nullptr);
        KvSetFileNameAsker({});
        MainWindowTest::TearDown();
    }

    QStringList NotBuilt;
    QStringList Escaped;

    // The first symbol of the kind, highlighted; false when the song has none.
    bool HighlightFirst(TVyx4SymbolType AKind)
    {
        const TVyx4SimpleBuffer &m = Model();
        TrecVyx4Highlight h;
        h.Clear();
        for (int32_t i = 0; h.IsEmpty() && i < int32_t(m.BasicBuffer.size()); ++i)
            if (m.BasicBuffer[size_t(i)]->SymbolType() == AKind)
                h.InitializeToBasic(i);
        for (int32_t i = 0; h.IsEmpty() && i < int32_t(m.AttachBuffer.size()); ++i)
            if (m.AttachBuffer[size_t(i)]->SymbolType() == AKind)
                h.InitializeToAttach(i);
        for (int32_t i = 0; h.IsEmpty() && i < int32_t(m.PageBuffer.size()); ++i)
            if (m.PageBuffer[size_t(i)]->SymbolType() == AKind)
                h.InitializeToPage(i);
        if (h.IsEmpty())
            return false;
        Form->SetHighlight(h);
        return true;
    }

    // The song as it was loaded, in the state; a key that changed it is undone by a load.
    void Enter(const InputSweepState &AState)
    {
        CloseWindowsLeftOpen();
        if (Form->PageControlIsABCText()) {
            Form->PageControlWorkArea->setCurrentWidget(Form->TabSheetScore);
            QApplication::processEvents();
        }
        if (Text() != FLoaded || !Form->GetSimpleBuffer()) {
            Load(InputSweep_Doc());
            FLoaded = Text();
        }
        if (Model().WithinSymbolEdit_GetEnable())
            Form->Commands().WithinSymbolEdit_SetEnabled(false);
        Form->ViewCommands().Operation_SetEditMode(AState.Mode);
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(2, true));
        if (AState.bSelection)
            SelectSymbols(1, 6);
        if (AState.Highlighted != sbstNone) {
            ASSERT_TRUE(HighlightFirst(AState.Highlighted)) << AState.Name;
        }
        if (AState.bWithinSymbol) {
            ASSERT_TRUE(HighlightFirst(sbstAttachBranch));
            Form->Commands().WithinSymbolEdit_SetEnabled(true);
            ASSERT_TRUE(Model().WithinSymbolEdit_GetEnable());
        }
    }

    // A menu or tool window a key opened goes before the next key.
    void CloseWindowsLeftOpen()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::processEvents();
    }

    // Nothing reported not built and no exception escaped since the last check.
    void ExpectAllBuilt(const std::string &AInput)
    {
        EXPECT_TRUE(NotBuilt.isEmpty()) << AInput << " reached " << NotBuilt.join(u',').toStdString();
        EXPECT_TRUE(Escaped.isEmpty()) << AInput << " let escape " << Escaped.join(u',').toStdString();
        NotBuilt.clear();
        Escaped.clear();
    }

private:
    QString FLoaded;
};

class InputSweepKeysTest : public InputSweepTest, public ::testing::WithParamInterface<InputSweepState>
{
};

TEST_P(InputSweepKeysTest, EveryKeyWithEveryModifierSetReachesABuiltCommand)
{
    const InputSweepState &state = GetParam();
    for (const int key : InputSweep_Keys())
        for (const Qt::KeyboardModifiers mods : InputSweep_Mods) {
            Enter(state);
            if (HasFatalFailure())
                return;
            QTest::keyClick(Form->ScorePanel, Qt::Key(key), mods);
            ExpectAllBuilt(QKeySequence(key | mods).toString().toStdString());
        }
    CloseWindowsLeftOpen();
}

std::string InputSweep_StateName(const ::testing::TestParamInfo<InputSweepState> &AInfo)
{
    return std::string(AInfo.param.Name);
}

INSTANTIATE_TEST_SUITE_P(Standard, InputSweepKeysTest, ::testing::ValuesIn(InputSweep_StandardStates),
                         InputSweep_StateName);
INSTANTIATE_TEST_SUITE_P(ExtendBasic, InputSweepKeysTest, ::testing::ValuesIn(InputSweep_ExtendBasicStates),
                         InputSweep_StateName);
INSTANTIATE_TEST_SUITE_P(ExtendAttach, InputSweepKeysTest, ::testing::ValuesIn(InputSweep_ExtendAttachStates),
                         InputSweep_StateName);
INSTANTIATE_TEST_SUITE_P(ExtendAttachments, InputSweepKeysTest,
                         ::testing::ValuesIn(InputSweep_ExtendAttachmentStates), InputSweep_StateName);
INSTANTIATE_TEST_SUITE_P(PageLayout, InputSweepKeysTest, ::testing::ValuesIn(InputSweep_PageLayoutStates),
                         InputSweep_StateName);

// The items that take the user out of this window (the program's end, other programs,
// the desktop's file types) are left out; every other item is triggered as a click does.
bool InputSweep_LeavesTheWindow(const char *AName)
{
    for (const char *name : {"mnuExit", "mnuShellExecute_CharMap", "mnuShellExecute_EudcEdit", "mnuSetFileAssociate"})
        if (qstrcmp(AName, name) == 0)
            return true;
    return false;
}

class InputSweepActionsTest : public InputSweepTest, public ::testing::WithParamInterface<InputSweepState>
{
};

TEST_P(InputSweepActionsTest, EveryActionReachesABuiltCommand)
{
    const InputSweepState &state = GetParam();
    for (const TrecVyx4MainActionRow &row : TFormVyx4Main_Actions::Rows()) {
        if (InputSweep_LeavesTheWindow(row.Name))
            continue;
        Enter(state);
        if (HasFatalFailure())
            return;
        if (QAction *action = Form->Actions().FindAction(QLatin1String(row.Name)))
            action->trigger();
        else
            ADD_FAILURE() << "no action for the row " << row.Name;
        ExpectAllBuilt(row.Name);
    }
    CloseWindowsLeftOpen();
}

// The actions in each edit mode, with and without something to work on.
const InputSweepState InputSweep_ActionStates[] = {
    {"StandardCaret", emStandard, sbstNone, false, false},
    {"StandardSelection", emStandard, sbstNone, true, false},
    {"ExtendNote", emExtend, sbstNote, false, false},
    {"ExtendSpecialText", emExtend, sbstAttachText, false, false},
    {"ExtendLyric", emExtend, sbstLyric, false, false},
    {"PageTextBox", emPage, sbstMemo, false, false},
    {"LayoutSelection", emLayout, sbstNone, true, false},
};

INSTANTIATE_TEST_SUITE_P(EditModes, InputSweepActionsTest, ::testing::ValuesIn(InputSweep_ActionStates),
                         InputSweep_StateName);

} // namespace
