// The arc, volta, paragraph, spacing and resize commands on a real window: what each
// leaves in the score text, the messages they show by the state of the tool buttons, and
// the undo step each applied plan takes (and the none a refusal takes).
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "gui/KvDialogSeam.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "tools/edits/frmVyx4AddTupletArc.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

namespace {

using kvtest::MainWindowDoc;

class ArcLayoutCommandsTest : public kvtest::MainWindowTest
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
        KvSetModalRunner(nullptr);
        DocOptions().Param_VertSpacing.SetToDefault();
        MainWindowTest::TearDown();
    }

    QStringList Reports;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    void LoadVoice(const QString &AVoice, const QStringList &AAttachments = {})
    {
        Load(kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Attachments"), AAttachments));
    }
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }
    void SetMode(TVyx4EditMode AMode) { Form->SetEditMode(AMode); }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void HighlightAttach(int32_t AAttach)
    {
        TrecVyx4Highlight h;
        h.InitializeToAttach(AAttach);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    int32_t FirstAttach(bool (TVyx4SimpleBuffer::*AIs)(int32_t) const)
    {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if ((Model().*AIs)(a))
                return a;
        return -1;
    }
    void F4(Qt::KeyboardModifiers AMods = Qt::NoModifier) { Key(Form->ScorePanel, Qt::Key_F4, AMods); }

    // The command changed the voice to AExpected with one undo step, and undo and redo
    // walk between the two texts.
    void ExpectOneStep(const QString &ABefore, int32_t AUndoBefore, const QString &AExpected)
    {
        EXPECT_EQ(Voice(), AExpected);
        EXPECT_EQ(UndoCount(), AUndoBefore + 1);
        Undo();
        EXPECT_EQ(Voice(), ABefore);
        Redo();
        EXPECT_EQ(Voice(), AExpected);
    }
    // Nothing changed and no undo step.
    void ExpectNothing(const QString &ABefore, int32_t AUndoBefore)
    {
        EXPECT_EQ(Voice(), ABefore);
        EXPECT_EQ(UndoCount(), AUndoBefore);
    }
};

// F4 extends the one arc that starts at the note left of the caret, adds one where none
// starts, and leaves a note that starts two arcs alone.
TEST_F(ArcLayoutCommandsTest, F4AddsOrExtendsTheArcAtTheCaretNote)
{
    struct Row
    {
        const char *Voice;
        int32_t Caret;
        bool Changes;
    } rows[] = {
        {" (1 2) 3 4 | $ ", 0, true},
        {" 1 2 3 4 | $ ", 0, true},
        {" ((1 2) 3) 4 | $ ", 0, false},
        {" 1 2 3 4 | $ ", 4, false}, // a barline left of the caret
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Voice);
        LoadVoice(QLatin1String(row.Voice));
        SetCaret(row.Caret, true);
        const QString before = Voice();
        const int32_t undo = UndoCount();
        const int32_t arcsBefore = int32_t(Model().ArcInfoArray.size());
        F4();
        if (!row.Changes) {
            ExpectNothing(before, undo);
            continue;
        }
        EXPECT_NE(Voice(), before);
        EXPECT_EQ(UndoCount(), undo + 1);
        // One arc from the caret's note, now reaching further than the next note.
        EXPECT_EQ(GetArcCountStartsFrom(Model(), row.Caret), 1);
        EXPECT_EQ(int32_t(Model().ArcInfoArray.size()), std::max(arcsBefore, 1));
        const QString after = Voice();
        Undo();
        EXPECT_EQ(Voice(), before);
        Redo();
        EXPECT_EQ(Voice(), after);
    }
}

// Shift+F4 over a selection whose two ends an arc joins asks first; Yes removes the arc
// and says so, No changes nothing.
TEST_F(ArcLayoutCommandsTest, ShiftF4AsksBeforeRemovingTheArcOverTheSelection)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        LoadVoice(QStringLiteral(" (1 2 3) 4 | $ "));
        Select(0, 2);
        const QString before = Voice();
        const int32_t undo = UndoCount();
        ExpectMessageBox(yes, QStringLiteral("只有删除选区两端的弧线才能继续操作. 是否删除？"));
        if (yes)
            ExpectMessageBox(true, QStringLiteral("选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4)."));
        F4(Qt::ShiftModifier);
        if (!yes) {
            ExpectNothing(before, undo);
            continue;
        }
        EXPECT_EQ(MessageBoxes.front().Title, QStringLiteral("询问"));
        ExpectOneStep(before, undo, QStringLiteral(" 1 2 3 4 | $ "));
        EXPECT_TRUE(Model().ArcInfoArray.empty());
        MessageBoxes.clear();
    }
}

// A selection holding a barline cannot take a tuplet arc: the two lines and nothing else.
TEST_F(ArcLayoutCommandsTest, ATupletOverABarlineShowsTheTwoLines)
{
    LoadVoice(QStringLiteral(" 1 2 | 3 4 | $ "));
    Select(0, 3);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    ExpectMessageBox(true, QStringLiteral("无法在选区两端添加多连音弧线.\r\n注意：选区内部不能有非音符符号，并且弧线之间不允许重叠和交叉."));
    EXPECT_FALSE(Cmd().Operation_AddOrRemoveTupletArc());
    ExpectNothing(before, undo);
    EXPECT_FALSE(Reports.contains(QStringLiteral("TVyx4FormAddTupletArc::Execute")));
}

// Shift+F4 over plain notes opens the tuplet dialog with the selection's count; after OK
// the tuplet's marks close around the passage and every note takes the dialog's lines.
TEST_F(ArcLayoutCommandsTest, TheTupletDialogWritesTheTupletOverTheSelection)
{
    struct Row
    {
        bool Ok;
        int Lines;
        const char *Expected;
    } rows[] = {
        {true, 1, " {(3}1_ 2_ 3_) | 4 $ "},
        {true, 2, " {(3}1__ 2__ 3__) | 4 $ "},
        {false, 1, " 1 2 3 | 4 $ "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Expected);
        LoadVoice(QStringLiteral(" 1 2 3 | 4 $ "));
        Select(0, 2);
        const QString before = Voice();
        const int32_t undo = UndoCount();
        int opened = 0;
        KvSetModalRunner([&](QDialog &ADialog) {
            auto *dialog = dynamic_cast<TVyx4FormAddTupletArc *>(&ADialog);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            ++opened;
            EXPECT_EQ(dialog->sedTupletNumber->value(), 3) << "the selection's count";
            dialog->sedUnderlineCount->setValue(row.Lines);
            return int(row.Ok ? QDialog::Accepted : QDialog::Rejected);
        });
        F4(Qt::ShiftModifier);
        EXPECT_EQ(opened, 1);
        if (!row.Ok) {
            ExpectNothing(before, undo);
            continue;
        }
        ExpectOneStep(before, undo, QLatin1String(row.Expected));
        ASSERT_EQ(Model().ArcInfoArray.size(), 1u);
        EXPECT_EQ(Model().ArcInfoArray[0].ABCInfo.TupletNumber, 3);
        EXPECT_EQ(Model().ArcInfoArray[0].BasicIndexRange.Length, 3);
    }
}

// F6 inside measures a volta covers removes it and collapses the selection; outside any
// volta it goes to the volta dialog's command.
TEST_F(ArcLayoutCommandsTest, F6InsideAVoltaRemovesIt)
{
    LoadVoice(QStringLiteral(" 1 2 |:[1. 3 4 :| 5 6 |] $ "));
    ASSERT_FALSE(Model().FangZiInfoArray.empty());
    Select(3, 4);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    Key(Form->ScorePanel, Qt::Key_F6);
    EXPECT_TRUE(Model().FangZiInfoArray.empty());
    EXPECT_FALSE(Voice().contains(QStringLiteral("[1.")));
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Voice(), before);

    LoadVoice(QStringLiteral(" 1 2 | 3 4 |] $ "));
    Select(0, 1);
    ExpectMessageBox(true, QStringLiteral("添加房子时，要求先选中房子所在的若干小节"));
    const QString plain = Voice();
    Key(Form->ScorePanel, Qt::Key_F6);
    // The volta dialog's command refuses the plain barline before any dialog opens.
    EXPECT_EQ(Voice(), plain);
    EXPECT_TRUE(Reports.isEmpty());
}

// Raising a volta's extra Y offset rewrites its text and keeps the same attach index
// highlighted.
TEST_F(ArcLayoutCommandsTest, AVoltaOffsetChangeKeepsItsHighlight)
{
    LoadVoice(QStringLiteral(" 1 2 |:[1. 3 4 :| 5 6 |] $ "));
    SetMode(emExtend);
    const int32_t a = FirstAttach(&TVyx4SimpleBuffer::Attach_IsFangZi);
    ASSERT_GE(a, 0);
    HighlightAttach(a);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_AdjustFangZiExtraYOffset_Highlight(0.5f));
    EXPECT_TRUE(Voice().contains(QStringLiteral("0.50"))) << Voice().toStdString();
    EXPECT_EQ(Form->GetHighlight().AttachIndex, a);
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Voice(), before);
}

// The spacing commands' messages by the state of the two tool buttons.
TEST_F(ArcLayoutCommandsTest, SpacingMessagesFollowTheButtons)
{
    LoadVoice(QStringLiteral(" 1 2 3 4 | 5 6 7 1 | $(True) "));
    SetMode(emLayout);
    const int32_t undo = UndoCount();
    const QString before = Voice();

    // Lock to the grid needs the caret alone: the message, also when only asked.
    Select(0, 2);
    for (const bool onlyCalc : {true, false}) {
        ExpectMessageBox(true, QStringLiteral("欲锁定当前行的所有符号的符号间距(前进宽度)到格点，不能有选区和高亮"));
        EXPECT_FALSE(Cmd().Operation_LockAWCoefToGrid_CaretLine(onlyCalc));
    }

    // A justified paragraph cannot be narrowed: the short text while justify-all is down.
    SetCaret(1, true);
    for (const bool down : {true, false}) {
        Form->ToolButtons().SetJustifyHorzAll(down);
        MessageBoxes.clear();
        ExpectMessageBox(true);
        EXPECT_FALSE(Cmd().Operation_AdjustLineWidth_Delta_Caret(true, false, false));
        ASSERT_EQ(MessageBoxes.size(), 1u);
        if (down)
            EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("两端对齐时，无法进行此操作."));
        else
            EXPECT_TRUE(MessageBoxes[0].Text.startsWith(QStringLiteral("欲调整光标所在行的总宽度")));
    }

    // A refused duration-line change with both buttons down says nothing.
    Form->ToolButtons().SetJustifyHorzAll(true);
    Form->ToolButtons().SetKeepWidthMode(true);
    MessageBoxes.clear();
    EXPECT_FALSE(Cmd().Operation_AdjustRightlineSpacingCoef(nicaAWCoef_SetToNextGrid, 0, 0.0f, false, false));
    EXPECT_TRUE(MessageBoxes.empty());
    Form->ToolButtons().SetJustifyHorzAll(false);
    Form->ToolButtons().SetKeepWidthMode(false);
    ExpectNothing(before, undo);
}

// Space in layout mode widens the caret's symbol to the next grid point, Shift+Space
// narrows it back; with a symbol highlighted the key does nothing.
TEST_F(ArcLayoutCommandsTest, SpaceInLayoutModeStepsTheCaretSymbolOnTheGrid)
{
    LoadVoice(QStringLiteral(" 1 2 3 4 | 5 6 7 1 | $ "));
    SetMode(emLayout);
    SetCaret(1, true);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    const float aw = Model().Basic_GetAWCoef(1);
    Key(Form->ScorePanel, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_NE(Voice(), before);
    EXPECT_GT(Model().Basic_GetAWCoef(1), aw);
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Voice(), before);

    TrecVyx4Highlight h;
    h.InitializeToBasic(1);
    Form->SetHighlight(h);
    Form->Redraw_Fast(false);
    EXPECT_FALSE(Cmd().Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, false, false, false));
    EXPECT_EQ(Voice(), before);
}

// A width step is one grid step: 0.6 mm with the defaults, the same plan as the planner's.
TEST_F(ArcLayoutCommandsTest, WidthStepsAreOneGridStep)
{
    EXPECT_NEAR(GetAWCoefGridStep(), 0.6f, 0.0001f);
    LoadVoice(QStringLiteral(" 1 2 3 4 | 5 6 7 1 | $ "));
    SetMode(emLayout);
    SetCaret(1, true);
    TVyx4ABCTextReplaceItems items;
    ASSERT_TRUE(CanAdjustLineWidth_Caret(Model(), false, 0.6f, items));
    QString expected = Text();
    ABC_TextReplaceItems_Apply(expected, items);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_AdjustLineWidth_Delta_Caret(false, false, false));
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(UndoCount(), undo + 1);
}

// Justifying all paragraphs writes a Return after a last paragraph without one; toggling
// un-justifies only when every paragraph is justified; indent, gap and page break stay.
TEST_F(ArcLayoutCommandsTest, JustifyAllWritesTheReturnsAndKeepsTheOtherOptions)
{
    LoadVoice(QStringLiteral(" 1 2 | $(False,2.00,1.50,True) \r 3 4 | "));
    ASSERT_EQ(Model().GetParagraphsCount(), 2);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    Key(Form->ScorePanel, Qt::Key_F10);
    EXPECT_TRUE(Cmd().AllParagraphIsJustifyHorz(false));
    EXPECT_TRUE(Voice().startsWith(QStringLiteral(" 1 2 | $(True,2.00,1.50,True) \r 3 4 | $"))) << Voice().toStdString();
    EXPECT_TRUE(Model().Basic_IsReturn(Model().Basic_GetCount() - 1)) << "the new Return compiles";
    const TrecVyx4SymbolReturnPrivateOptions first = Model().Paragraph_GetPrivateOptions(0);
    EXPECT_FLOAT_EQ(first.IndentValue, 2.0f);
    EXPECT_FLOAT_EQ(first.ParagraphGapCoef, 1.5f);
    EXPECT_TRUE(first.bPageBreak);
    EXPECT_EQ(UndoCount(), undo + 1);

    // All justified: the toggle takes it off everywhere, the other options still kept.
    ASSERT_TRUE(Cmd().Operation_ToggleParagraphJustifyHorz_All());
    EXPECT_FALSE(Model().Paragraph_GetJustifyHorz(0));
    EXPECT_FALSE(Model().Paragraph_GetJustifyHorz(1));
    EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(0), 2.0f);
    EXPECT_TRUE(Model().Paragraph_GetPageBreak(0));
    Undo();
    Undo();
    EXPECT_EQ(Voice(), before);
}

// A global lyric-to-score gap below 0.25 warns with its value; below 0.1 it stops there.
TEST_F(ArcLayoutCommandsTest, ASmallGlobalGapWarnsAndAVerySmallOneStops)
{
    LoadVoice(QStringLiteral(" 1 2 | $ \r 3 4 | $ "));
    SetCaret(0, true);
    const QString before = Voice();
    const int32_t undo = UndoCount();
    DocOptions().Param_VertSpacing.GapCoef_Lyric_Score = 0.05f;
    ExpectMessageBox(true, QStringLiteral("目前的全局行距过小(0.05)，将会导致调整光标行距时效果不明显甚至无效果."));
    EXPECT_FALSE(Cmd().Operation_AdjustParagraphGap(false, true));
    ExpectNothing(before, undo);

    DocOptions().Param_VertSpacing.GapCoef_Lyric_Score = 0.2f;
    ExpectMessageBox(true, QStringLiteral("目前的全局行距过小(0.20)，将会导致调整光标行距时效果不明显甚至无效果."));
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphGap(false, true));
    EXPECT_NEAR(Model().Paragraph_GetPrivateOptions(0).ParagraphGapCoef, 1.1f, 0.001f);
    EXPECT_EQ(UndoCount(), undo + 1);
}

// The gap follows only a Return: a caret line ending without one gets one with its
// paragraph's options; decreasing stops at 0.
TEST_F(ArcLayoutCommandsTest, TheGapStepsByATenthAfterAReturn)
{
    LoadVoice(QStringLiteral(" 1 2 | $(True,1.00,0.05) \r 3 4 | "));
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphGap(true, true));
    EXPECT_NEAR(Model().Paragraph_GetPrivateOptions(0).ParagraphGapCoef, 0.0f, 0.001f);
    EXPECT_FALSE(Cmd().Operation_AdjustParagraphGap(true, true)) << "already 0";

    SetCaret(Model().Basic_GetCount() - 1, true);
    EXPECT_FALSE(Cmd().Operation_AdjustParagraphGap(false, false)) << "no Return to carry the gap";
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphGap(false, true));
    EXPECT_TRUE(Model().Basic_IsReturn(Model().Basic_GetCount() - 1));
    EXPECT_NEAR(Model().Paragraph_GetPrivateOptions(1).ParagraphGapCoef, 1.1f, 0.001f);
}

// The indent moves by a quarter digit width, never below 0; "设定…" asks the value.
TEST_F(ArcLayoutCommandsTest, TheIndentStepsOnTheGridOrTakesTheAskedValue)
{
    LoadVoice(QStringLiteral(" 1 2 | $(False,0.25) \r 3 4 | $ "));
    SetMode(emLayout);
    SetCaret(0, true);
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphIndent_Grid(false, false, false));
    EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(0), 0.5f);
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphIndent_Grid(true, false, false));
    SetCaret(0, true);
    ASSERT_TRUE(Cmd().Operation_AdjustParagraphIndent_Grid(true, false, false));
    EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(0), 0.0f);
    SetCaret(0, true);
    EXPECT_FALSE(Cmd().Operation_AdjustParagraphIndent_Grid(true, false, false)) << "not below 0";
    EXPECT_EQ(UndoCount(), undo + 3);
    EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(1), 0.0f) << "the other paragraph stays";

    for (const bool ok : {false, true}) {
        KvSetModalRunner([ok](QDialog &ADialog) {
            EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("设定选区段落缩进"));
            ADialog.findChild<QDoubleSpinBox *>(QStringLiteral("sedIndent"))->setValue(3.5);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        SetCaret(0, true);
        EXPECT_EQ(Cmd().Operation_AdjustParagraphIndent_Grid(false, false, true), ok);
        EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(0), ok ? 3.5f : 0.0f);
    }
    EXPECT_EQ(UndoCount(), undo + 4);
}

// Backspace on an empty indented line takes the indent away; elsewhere it deletes.
TEST_F(ArcLayoutCommandsTest, BackspaceOnAnIndentedEmptyLineRemovesTheIndent)
{
    LoadVoice(QStringLiteral(" 1 2 | $ \r $(False,3.00) "));
    SetCaret(Model().Basic_GetCount() - 1, false);
    ASSERT_TRUE(Model().CaretIsEmptyLineAndWithIndent());
    const QString before = Voice();
    const int32_t undo = UndoCount();
    Key(Form->ScorePanel, Qt::Key_Backspace);
    EXPECT_FLOAT_EQ(Model().Paragraph_GetIndentValue(1), 0.0f);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_FALSE(Reports.contains(QStringLiteral("TFormVyx4Main::Operation_Delete_StandardMode")));
    Undo();
    EXPECT_EQ(Voice(), before);

    // Right of the note "2" the same key deletes it.
    SetCaret(1, true);
    Key(Form->ScorePanel, Qt::Key_Backspace);
    EXPECT_FALSE(Reports.contains(QStringLiteral("TFormVyx4Main::Operation_Delete_StandardMode")));
    EXPECT_FALSE(Voice().contains(QLatin1Char('2')));
    EXPECT_TRUE(Voice().contains(QLatin1Char('1')));
}

// A length key on a highlighted hairpin: one step, undone whole; a vertical key on it and
// a drag of no length take no step.
TEST_F(ArcLayoutCommandsTest, ResizeKeysChangeTheLengthInOneStep)
{
    LoadVoice(QStringLiteral(" 1 2 3 4 | $ "),
              {QStringLiteral("Dynamic@@2(-2.50,0.50) = 3.50, False, False, False, $FF000000, True")});
    SetMode(emExtend);
    const int32_t a = FirstAttach(&TVyx4SimpleBuffer::Attach_IsAttachDynamic);
    ASSERT_GE(a, 0);
    HighlightAttach(a);
    const QString before = Text();
    const int32_t undo = UndoCount();
    EXPECT_FALSE(Cmd().Operation_ResizeLineSymbol_Highlight(aticaLength_Vert_Enlarge_Large));
    EXPECT_FALSE(Cmd().Operation_Drag_ResizingLineSymbol()) << "no drag, no delta";
    EXPECT_EQ(UndoCount(), undo);
    ASSERT_TRUE(Cmd().Operation_ResizeLineSymbol_Highlight(aticaLength_Horz_Narrow_Large));
    EXPECT_TRUE(Text().contains(QStringLiteral("Dynamic@@2(-2.50,0.50) = 3.00,"))) << Text().toStdString();
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(Text(), before);
}

} // namespace
