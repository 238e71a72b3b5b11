// The title-block, page-symbol and attachment commands on a real window: what each leaves
// in the score text, what it highlights, the messages it shows, the dialogs it runs
// (answered by script) and the one undo step each applied change takes.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.TitleBlockPage.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"
#include "dialogs/frmEditAttachBrace.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/frmOperationHint.h"
#include "tools/edits/frmVyx4AddGeneralLineSymbol.h"

#include <QLineEdit>

namespace {

using kvtest::DialogRunner;
using kvtest::MainWindowDoc;

// Adds to the window fixture what these tests share: loading with title and attachment lines,
// reading a section back, and comparing text and undo count around a command. A test takes both
// baselines first, runs the command, then calls ExpectOneStep or ExpectNothing.
class TitleAndAttachmentCommandsTest : public kvtest::MainWindowTest
{
protected:
    // The hints' shown flags are reset so that a hint appears in a test whether or not an earlier
    // one has already shown it. The page title test scripts such a hint and depends on this.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    // The recorder captures this fixture, so it must be dropped before the fixture goes. The modal
    // runner is cleared as well, so that no script reaches into the next test.
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }

    // Names passed to the not-built recorder during the test. The dialog add test expects the list
    // to stay empty.
    QStringList Reports;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // A document whose title section holds these item lines and whose attachments
    // section holds these items.
    void LoadDoc(const QString &AVoice, const QStringList &ATitle = {}, const QStringList &AAttachments = {})
    {
        // The two sections are filled one after the other, the second into the text the first call
        // returned. Empty lists are the default, for tests that need only the voice.
        const QString doc = kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Title"), ATitle);
        Load(kvtest::WithSectionLines(doc, QStringLiteral(".Attachments"), AAttachments));
    }
    // The lines of one section, without its name and blank lines.
    QStringList Section(const QString &AName) const
    {
        // Lines end in a carriage return in the score text. A line starting with a dot is taken as
        // a section name: it opens the wanted section when the whole line matches and closes it
        // otherwise. An empty result can therefore mean an empty section or none, so a test that
        // cares looks for the name itself.
        const QStringList lines = Text().split(u'\r');
        QStringList out;
        bool bIn = false;
        for (const QString &line : lines) {
            if (line.startsWith(u'.')) {
                bIn = line == AName;
                continue;
            }
            if (bIn && !line.trimmed().isEmpty())
                out << line;
        }
        return out;
    }
    // -1 stands for a form without an undo buffer, which keeps it apart from an empty buffer with
    // 0 steps.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    // One undo step from ABefore to the text now, walked back and forth.
    void ExpectOneStep(const QString &ABefore, int32_t AUndoBefore)
    {
        // Both baselines must be taken before the command. The redo at the end leaves the change
        // in place, so a test can go on from the changed document, as the title test does with its
        // cancel and remove.
        const QString after = Text();
        EXPECT_NE(after, ABefore);
        EXPECT_EQ(UndoCount(), AUndoBefore + 1);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), ABefore);
        Form->ViewCommands().Operation_Redo();
        EXPECT_EQ(Text(), after);
    }
    void ExpectNothing(const QString &ABefore, int32_t AUndoBefore)
    {
        // Comparing the text alone would miss a step that was recorded without changing anything.
        EXPECT_EQ(Text(), ABefore);
        EXPECT_EQ(UndoCount(), AUndoBefore);
    }
    // AIndex is a basic symbol and bRight picks its side, so SetCaret(1, true) stands just after
    // the second symbol.
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    void Select(int32_t AFrom, int32_t ATo)
    {
        // Both end symbols are included: the left side of the first, the right side of the last.
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
        Form->Redraw_Fast(false);
    }
    void Highlight(const TrecVyx4Highlight &AHighlight)
    {
        Form->SetHighlight(AHighlight);
        Form->Redraw_Fast(false);
    }
    void HighlightBasic(int32_t AIndex)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(AIndex);
        Highlight(h);
    }
};

// ---------------------------------------------------------------------------------
// The document's title block

TEST_F(TitleAndAttachmentCommandsTest, TitleDialogAddsAWholeSectionAndRemoveLeavesItsName)
{
    // Adding, cancelling and removing run on one document, each building on the state before it.
    // New baselines are taken once the title is in.
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "));
    ASSERT_TRUE(Model().IsEmpty_Title());
    const QString before = Text();
    const int32_t undo = UndoCount();
    {
        DialogRunner runner;
        // Names the dialog that must open, the control to fill and the button to press. The runner
        // sits in its own block so that it is gone before the next script is set up.
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Set(QStringLiteral("ledText1"), QStringLiteral("小河")).OK();
        EXPECT_TRUE(Cmd().Operation_EditTitleBlock(-1));
    }
    const QStringList title = Section(QStringLiteral(".Title"));
    // Every item of a block written, the new title among them.
    EXPECT_TRUE(title.contains(QStringLiteral("Title = 小河"))) << title.join(u'|').toStdString();
    EXPECT_GE(title.size(), 8);
    EXPECT_FALSE(Model().IsEmpty_Title());
    ExpectOneStep(before, undo);

    // Cancel changes nothing.
    const QString withTitle = Text();
    // ExpectOneStep ended with a redo, so this counts from the document that has the title, and
    // serves both the cancel and the removal.
    const int32_t undo2 = UndoCount();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Cancel();
        EXPECT_FALSE(Cmd().Operation_EditTitleBlock(-1));
    }
    ExpectNothing(withTitle, undo2);

    // Remove leaves the section's name alone.
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Remove();
        EXPECT_TRUE(Cmd().Operation_EditTitleBlock(-1));
    }
    EXPECT_TRUE(Section(QStringLiteral(".Title")).isEmpty()) << Text().toStdString();
    // Section gives an empty list for a missing section too, so the name is searched for
    // separately, with a line end on each side.
    EXPECT_TRUE(Text().contains(QStringLiteral("\r.Title\r"))) << Text().toStdString();
    EXPECT_TRUE(Model().IsEmpty_Title());
    // The notes must survive the removal, which is meant for the title section only.
    EXPECT_TRUE(Model().Basic_GetCount() > 0);
    ExpectOneStep(withTitle, undo2);
}

TEST_F(TitleAndAttachmentCommandsTest, FinderWritesTheKeyAndTempoMarks)
{
    // Key counts semitones from C: 3 is bE, 4 is E, 6 is #F, and -1 wraps round to B. In an
    // existing mark only the key is replaced, so {1=D,3/4} becomes {1=E,3/4}; text that has no
    // mark gets one put in front of it.
    struct Row
    {
        const char *KeyAndMeters;
        int32_t Key;
        const char *Expected;
    } rows[] = {
        {"", 3, "KeyAndMeters = {1=bE}"},
        {"", -1, "KeyAndMeters = {1=B}"},
        {"{1=D,3/4}", 4, "KeyAndMeters = {1=E,3/4}"},
        {"{1=D}", 6, "KeyAndMeters = {1=#F}"},
        {"自由地", 0, "KeyAndMeters = {1=C}自由地"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Expected);
        QStringList title{QStringLiteral("Title = 歌")};
        // For the empty rows the item is left out altogether, so the command has to create the
        // line and not just fill it.
        if (*row.KeyAndMeters)
            title << QStringLiteral("KeyAndMeters = ") + QString::fromUtf8(row.KeyAndMeters);
        LoadDoc(QStringLiteral(" 1 2 3 4 | $ "), title);
        const QString before = Text();
        const int32_t undo = UndoCount();
        EXPECT_TRUE(Cmd().Operation_EditTitleBlock_ChangeKey(row.Key));
        EXPECT_TRUE(Section(QStringLiteral(".Title")).contains(QString::fromUtf8(row.Expected)))
            << Section(QStringLiteral(".Title")).join(u'|').toStdString();
        // The neighbouring title line must come through unchanged.
        EXPECT_TRUE(Section(QStringLiteral(".Title")).contains(QStringLiteral("Title = 歌")));
        ExpectOneStep(before, undo);
    }

    // Two changes leave one mark.
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("Title = 歌")});
    EXPECT_TRUE(Cmd().Operation_EditTitleBlock_ChangeKey(2));
    EXPECT_TRUE(Cmd().Operation_EditTitleBlock_ChangeKey(3));
    EXPECT_TRUE(Section(QStringLiteral(".Title")).contains(QStringLiteral("KeyAndMeters = {1=bE}")));
    // Counted over the whole text, so a second mark left anywhere in the score would show.
    EXPECT_EQ(Text().count(QStringLiteral("{1=")), 1);

    // The tempo to the nearest whole number, written over a leading tempo mark.
    EXPECT_TRUE(Cmd().Operation_EditTitleBlock_ChangeTempo(96.6f));
    EXPECT_TRUE(Section(QStringLiteral(".Title")).contains(QStringLiteral("Expression = {J=97}")));
    EXPECT_TRUE(Cmd().Operation_EditTitleBlock_ChangeTempo(60.0f));
    EXPECT_TRUE(Section(QStringLiteral(".Title")).contains(QStringLiteral("Expression = {J=60}")));
    EXPECT_TRUE(MessageBoxes.empty());
}

// A mark that would push a title text past what an item holds is refused with our
// message; nothing is cut and no undo step is taken.
TEST_F(TitleAndAttachmentCommandsTest, FinderRefusesAMarkThatWouldNotFit)
{
    // 297 characters still fit into the 300 that the message names, but no mark does: {1=D} would
    // make 302 and {J=90} 303.
    const QString longText = QString(297, u'x');
    // Both items hold the long text, so the same document serves the key round and the tempo
    // round.
    for (const bool bKey : {true, false}) {
        SCOPED_TRACE(bKey ? "key" : "tempo");
        LoadDoc(QStringLiteral(" 1 2 3 4 | $ "), {QStringLiteral("KeyAndMeters = ") + longText,
                                                 QStringLiteral("Expression = ") + longText});
        const QString before = Text();
        const int32_t undo = UndoCount();
        ExpectMessageBox(true, QStringLiteral("最多300个字符"));
        EXPECT_FALSE(bKey ? Cmd().Operation_EditTitleBlock_ChangeKey(2) : Cmd().Operation_EditTitleBlock_ChangeTempo(90.0f));
        ExpectNothing(before, undo);
        EXPECT_EQ(MessageBoxes.size(), 1u);
        // Emptied so that the next round again expects exactly one message.
        MessageBoxes.clear();
    }
}

// ---------------------------------------------------------------------------------
// Page mode

TEST_F(TitleAndAttachmentCommandsTest, TitleBlockAsPageSymbolGoesAboveTheViewCentre)
{
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "));
    Form->SetEditMode(emPage);
    // Taken before the dialogs run, so the position below is compared with the view as it was when
    // the command started.
    const TrecVyx4PagePos centre = Model().PageMode_GetPagePosOfScoreCenter();
    const QString before = Text();
    const int32_t undo = UndoCount();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Cancel();
        EXPECT_FALSE(Cmd().Operation_AddTitleBlockAsPageSymbol());
    }
    ExpectNothing(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Set(QStringLiteral("ledText1"), QStringLiteral("第二首")).OK();
        // Scripted second because the hint follows once the title dialog is accepted. The
        // cancelled run above needs no such line.
        runner.Expect(QStringLiteral("FormOperationHint")).OK();
        EXPECT_TRUE(Cmd().Operation_AddTitleBlockAsPageSymbol());
    }
    // Asserted because the lines below read page symbol 0.
    ASSERT_EQ(Model().PageBuffer_GetCount(), 1);
    ASSERT_TRUE(Model().PageBuffer_IsTitleBlock(0));
    const TrecVyx4PagePos at = Model().PageBuffer_GetPageLocation(0);
    EXPECT_EQ(at.PageIndex, centre.PageIndex);
    EXPECT_NEAR(at.PosAtPage.X, DocOptions().Param_Paper.GetLayoutLeft(), 0.01f);
    // Y grows downwards, so 20 less is higher on the page: with the centre at 150 the block would
    // sit at 130. X comes from the left edge of the layout and not from the centre.
    EXPECT_NEAR(at.PosAtPage.Y, centre.PosAtPage.Y - 20.0f, 0.01f);
    EXPECT_TRUE(Section(QStringLiteral(".Page")).join(u'|').contains(QStringLiteral("第二首")));
    ExpectOneStep(before, undo);
}

TEST_F(TitleAndAttachmentCommandsTest, PageModeTabStepsThroughThePageSymbols)
{
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "));
    Form->SetEditMode(emPage);
    EXPECT_FALSE(Cmd().Operation_ToggleHighlight_PageMode(false)); // nothing on the page
    // The two title blocks are put in by planning and applying the edits directly, without a
    // dialog.
    TrecVyx4SectionItem_Page item;
    item.Header.InitializeToTitleBlock(TrecVyx4PagePos::Create(0, TGPPointF(20.0f, 30.0f)));
    item.TitleBlock.SetToDefault();
    TrecVyx4ABCTextReplaceItem add;
    // The planner only fills in the text replacement; Edit applies it. An add is accepted with
    // position 5 on an empty page as well as with -1, and the second is planned after the first is
    // applied because it has to fit the current text.
    ASSERT_TRUE(CanEditTitleBlockAsPageSymbol(Model(), setAdd, 5, item, add));
    Edit(add);
    ASSERT_TRUE(CanEditTitleBlockAsPageSymbol(Model(), setAdd, -1, item, add));
    Edit(add);
    const QString before = Text();
    const int32_t undo = UndoCount();
    // With true the call succeeds but leaves nothing highlighted. With false it steps to 0, then
    // 1, then back to 0, as there are two symbols.
    EXPECT_TRUE(Cmd().Operation_ToggleHighlight_PageMode(true));
    EXPECT_TRUE(Model().Highlight_IsEmpty());
    EXPECT_TRUE(Cmd().Operation_ToggleHighlight_PageMode(false));
    EXPECT_EQ(Model().Highlight_GetPageSymbolIndex(), 0);
    EXPECT_TRUE(Cmd().Operation_ToggleHighlight_PageMode(false));
    EXPECT_EQ(Model().Highlight_GetPageSymbolIndex(), 1);
    EXPECT_TRUE(Cmd().Operation_ToggleHighlight_PageMode(false));
    EXPECT_EQ(Model().Highlight_GetPageSymbolIndex(), 0);
    ExpectNothing(before, undo);

    // A removal through the highlight clears it.
    TrecVyx4Highlight highlight;
    // These calls only plan, since the replacement is never passed to Edit. Both symbols therefore
    // stay on the page, and the highlight left on symbol 0 serves all three calls.
    ASSERT_TRUE(CanEditTitleBlockAsPageSymbol_Highlight(Model(), setRemove, item, add, highlight));
    EXPECT_TRUE(highlight.IsEmpty());
    ASSERT_TRUE(CanEditTitleBlockAsPageSymbol_Highlight(Model(), setChange, item, add, highlight));
    EXPECT_EQ(highlight.PageSymbolIndex, 0);
    // An add has no highlighted symbol to work on, so this variant refuses it.
    EXPECT_FALSE(CanEditTitleBlockAsPageSymbol_Highlight(Model(), setAdd, item, add, highlight));
}

// ---------------------------------------------------------------------------------
// Attachment adds

TEST_F(TitleAndAttachmentCommandsTest, DialogAddsKeepTheCaretOrHighlightTheNewItem)
{
    // The member pointer lets the same steps run for each kind of attachment. Keyword is how the
    // new item shows up in the attachments section.
    struct Row
    {
        const char *Form;
        bool (TFormVyx4Main_Commands::*Add)();
        const char *Keyword;
    } rows[] = {
        {"TVyx4FormEditAttachArc", &TFormVyx4Main_Commands::Operation_AddAttachArc_CaretOrHighlight_WithDialog, "Arc@"},
        {"TVyx4FormEditAttachDynamic", &TFormVyx4Main_Commands::Operation_AddAttachDynamic_CaretOrHighlight_WithDialog,
         "Dynamic@"},
        {"TVyx4FormEditAttachFangZi", &TFormVyx4Main_Commands::Operation_AddAttachFangZi_CaretOrHighlight_WithDialog,
         "FangZi@"},
        {"TVyx4FormEditAttachOften", &TFormVyx4Main_Commands::Operation_AddAttachOften_CaretOrHighlight_WithDialog,
         "Often@"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Form);
        // Both modes aim at symbol 1, once through the caret to its right and once through the
        // highlight. What differs is the state left behind, which is checked further down.
        for (const TVyx4EditMode mode : {emStandard, emExtend}) {
            SCOPED_TRACE(int(mode));
            LoadDoc(QStringLiteral(" 1 2 3 4 | 5 6 7 1' | $ "));
            Form->SetEditMode(mode);
            if (mode == emStandard)
                SetCaret(1, true);
            else
                HighlightBasic(1);
            const QString before = Text();
            const int32_t undo = UndoCount();
            {
                DialogRunner runner;
                // The cancelled run comes first on the same document. As it must change nothing,
                // the baselines still hold for the accepted run.
                runner.Expect(QString::fromLatin1(row.Form)).Cancel();
                EXPECT_FALSE((Cmd().*row.Add)());
            }
            ExpectNothing(before, undo);
            {
                DialogRunner runner;
                runner.Expect(QString::fromLatin1(row.Form)).OK();
                EXPECT_TRUE((Cmd().*row.Add)());
            }
            const QStringList items = Section(QStringLiteral(".Attachments"));
            ASSERT_EQ(items.size(), 1) << Text().toStdString();
            EXPECT_TRUE(items[0].contains(QLatin1String(row.Keyword))) << items[0].toStdString();
            // Standard mode leaves the caret where it was, ready for typing on. Extend mode moves
            // the highlight from the note to the new attachment, whose basic symbol is still 1.
            if (mode == emStandard) {
                EXPECT_TRUE(Model().Highlight_IsEmpty());
                EXPECT_EQ(Model().GetCaretEditPos(), 1);
            } else {
                ASSERT_TRUE(Model().Highlight_IsAttach());
                EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), 1);
            }
            ExpectOneStep(before, undo);
        }
    }
    // Checked once, after all kinds in both modes.
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

TEST_F(TitleAndAttachmentCommandsTest, AddsRefuseAWrongOperandWithTheirMessages)
{
    // One baseline serves all the refusals, as none of them may change the text or take a step.
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "));
    const QString before = Text();
    const int32_t undo = UndoCount();
    // Standard mode with a selection.
    Select(0, 2);
    ExpectMessageBox(true, QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在."));
    EXPECT_FALSE(Cmd().Operation_AddAttachArc_CaretOrHighlight(lscsFull));
    // The message is announced again because the dialog variant shows it too. No dialog is
    // scripted: the refusal has to come before one opens.
    ExpectMessageBox(true, QStringLiteral("此操作的操作对象是光标左侧的音符，所以不能有选区存在."));
    EXPECT_FALSE(Cmd().Operation_AddAttachArc_CaretOrHighlight_WithDialog());
    // Extend mode without a basic symbol highlighted.
    Form->SetEditMode(emExtend);
    ExpectMessageBox(true, QStringLiteral("请首先选中要操作的对象"));
    EXPECT_FALSE(Cmd().Operation_AddAttachDynamic_CaretOrHighlight_WithDialog());
    // The volta bracket by text code is for standard mode only.
    HighlightBasic(1);
    // Tried with both values of the last flag, on a highlighted note in extend mode. No message is
    // announced for either call.
    EXPECT_FALSE(Cmd().Operation_EditFangZi(setAdd, -1, QStringLiteral("1."), true));
    EXPECT_FALSE(Cmd().Operation_EditFangZi(setAdd, -1, QStringLiteral("1."), false));
    ExpectNothing(before, undo);
    // Two for the selection and one for the missing highlight, so the volta refusals add none.
    EXPECT_EQ(MessageBoxes.size(), 3u);
}

TEST_F(TitleAndAttachmentCommandsTest, CaretVoltaHangsOnTheBarlineOfItsSide)
{
    // In the first voice the symbols are 1 2 | 3 4 |, numbered 0 to 5. From caret 1 the right half
    // hangs on barline 2, which ends that measure; from caret 4 the left half hangs on the same
    // barline, which begins it. A full volta goes to symbol 0, and without a barline the right
    // half falls on the last note, 3.
    struct Row
    {
        const char *Voice;
        int32_t Caret;
        TVyx4LineSymbolContinueStyle Style;
        int32_t AttachTo;
    } rows[] = {
        {" 1 2 | 3 4 | $ ", 1, lscsRight, 2},
        {" 1 2 | 3 4 | $ ", 4, lscsLeft, 2},
        {" 1 2 | 3 4 | $ ", 1, lscsFull, 0},
        {" 1 2 3 4 $ ", 1, lscsRight, 3},
    };
    // The word on a half volta's edge is switched off: the volta alone is looked at here.
    ApplicationOptions().OperationHintShowModeArray[ofhtAttachFangZiAdded] = ohosmNever;
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.Voice << " caret " << row.Caret << " style " << int(row.Style));
        LoadDoc(QString::fromLatin1(row.Voice));
        SetCaret(row.Caret, true);
        const QString before = Text();
        const int32_t undo = UndoCount();
        ASSERT_TRUE(Cmd().Operation_AddAttachFangZi_Caret(row.Style));
        ASSERT_EQ(Model().Attach_GetCount() > 0, true);
        // Starts at -1, which matches no expected symbol, so a volta that was not added fails the
        // comparison. Entries that are not from the attachments section are passed over.
        int32_t found = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachments(a))
                found = Model().Attach_GetBasicIndex(a);
        EXPECT_EQ(found, row.AttachTo);
        ExpectOneStep(before, undo);
    }
}

// ---------------------------------------------------------------------------------
// Changes

TEST_F(TitleAndAttachmentCommandsTest, CtrlShiftArrowMovesEveryAttachmentOfTheNote)
{
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "), {},
            {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
             QStringLiteral("Often@@1(1.00,0.00) = HuanQi, {}")});
    // "@@1": the first note.
    Form->SetEditMode(emExtend);
    // Basic symbols count from 0 while the section counts from 1, so this is the note both items
    // hang on.
    HighlightBasic(0);
    const QString before = Text();
    const int32_t undo = UndoCount();
    // Sent as a key press to the score panel, so the shortcut is tested along with the command.
    // One press takes 0.25 off y, from -2.00 to -2.25 and from 0.00 to -0.25, and leaves x alone.
    Key(Form->ScorePanel, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList items = Section(QStringLiteral(".Attachments"));
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("Text@@1(0.00,-2.25)"))) << items[0].toStdString();
    EXPECT_TRUE(items[1].startsWith(QStringLiteral("Often@@1(1.00,-0.25)"))) << items[1].toStdString();
    ExpectOneStep(before, undo);

    // Ctrl+Shift+Delete removes them, again in one step.
    const QString moved = Text();
    // The moved items are the new starting point, since ExpectOneStep has redone the move.
    const int32_t undo2 = UndoCount();
    Key(Form->ScorePanel, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Section(QStringLiteral(".Attachments")).isEmpty());
    ExpectOneStep(moved, undo2);
}

TEST_F(TitleAndAttachmentCommandsTest, TooFarCheckOnACleanScoreSaysSoAndTakesNoStep)
{
    // The breath mark sits at offset 0, right at its note, so the check finds nothing to report as
    // too far off.
    LoadDoc(QStringLiteral(" 1 2 3 4 | $ "), {}, {QStringLiteral("Often@@1(0.00,0.00) = HuanQi, {}")});
    const QString before = Text();
    const int32_t undo = UndoCount();
    ExpectMessageBox(true, QStringLiteral("没有发现偏离太远的Attachments符号.\r\n注意：目前主要检测的是换气、滑音、后倚音."));
    EXPECT_FALSE(Cmd().Operation_CheckAllAttachments_TooFar());
    ExpectNothing(before, undo);
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

// The brace dialog opens at a barline with the offset that puts the brace where the
// staves begin, at a note with the kind's defaults; a general line on one symbol is
// 20 long and lands on that symbol, a little above it.
TEST_F(TitleAndAttachmentCommandsTest, BraceAndGeneralLineDialogsStartFromTheirOperand)
{
    // Symbol 2 is the barline and symbol 0 a note. The null texts in the second row mean that no
    // exact default is checked, only that x is not the barline's value.
    LoadDoc(QStringLiteral(" 1 2 | 3 4 | $ "));
    Form->SetEditMode(emExtend);
    struct Row
    {
        int32_t Basic;
        const char *X;
        const char *Y;
    } rows[] = {{2, "-0.52", "-2.16"}, {0, nullptr, nullptr}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Basic);
        HighlightBasic(row.Basic);
        QString x, y;
        {
            DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
                .Inspect([&](QDialog &ADialog) {
                    // The cast to a reference throws if another dialog has opened, so the fields
                    // are not read from the wrong form. Their texts are copied out because the
                    // dialog is cancelled right after.
                    auto &form = dynamic_cast<TVyx4FormEditAttachBrace &>(ADialog);
                    x = form.ledOffsetCoefX.Edit->text();
                    y = form.ledOffsetCoefY.Edit->text();
                })
                .Cancel();
            EXPECT_FALSE(Cmd().Operation_AddAttachBrace_CaretOrHighlight_WithDialog());
        }
        if (row.X) {
            EXPECT_EQ(x, QLatin1String(row.X));
            EXPECT_EQ(y, QLatin1String(row.Y));
        } else {
            EXPECT_NE(x, QStringLiteral("-0.52"));
        }
    }

    HighlightBasic(1);
    const QString before = Text();
    const int32_t undo = UndoCount();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol"))
            .Inspect([](QDialog &ADialog) {
                auto &form = dynamic_cast<TVyx4FormAddGeneralLineSymbol &>(ADialog);
                // Only the length offered is looked at; the dialog is then accepted as it stands.
                EXPECT_EQ(form.ledLength.Edit->text(), QStringLiteral("20.0"));
            })
            .OK();
        EXPECT_TRUE(Cmd().Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog());
    }
    const QStringList items = Section(QStringLiteral(".Attachments"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].contains(QStringLiteral("glh:"))) << items[0].toStdString();
    ASSERT_TRUE(Model().Highlight_IsAttach());
    // The highlight has moved from the note to the new line, which must still belong to symbol 1.
    EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), 1);
    ExpectOneStep(before, undo);
}

// The selected notes become one chord on the first of them; more than eight pitches are
// refused with a message and nothing changes.
TEST_F(TitleAndAttachmentCommandsTest, SelectionBecomesOneChord)
{
    LoadDoc(QStringLiteral(" 1 3 5 | 6 $ "));
    Select(0, 2);
    const QString before = Text();
    const int32_t undo = UndoCount();
    const int32_t count = Model().Basic_GetCount();
    EXPECT_TRUE(Cmd().Operation_ConvertSelectionToChord());
    // Three notes become one symbol, so the count falls by two. Asserted because symbol 0 is read
    // as a note below.
    ASSERT_EQ(Model().Basic_GetCount(), count - 2) << Text().toStdString();
    EXPECT_TRUE(Text().contains(QStringLiteral("[135] | 6 $"))) << Text().toStdString();
    const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(0));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetPitches().size(), 3u);
    // The selected symbols no longer exist as they were, so the selection has to be gone too.
    EXPECT_TRUE(Model().Selection_IsEmpty());
    ExpectOneStep(before, undo);

    // Nine notes with one pitch each, one more than a chord may have. Select(0, 8) takes them all.
    LoadDoc(QStringLiteral(" 1 2 3 4 5 6 7 1' 2' $ "));
    Select(0, 8);
    const QString nine = Text();
    const int32_t undo2 = UndoCount();
    ExpectMessageBox(true, QStringLiteral("最多只能有8个音"));
    EXPECT_FALSE(Cmd().Operation_ConvertSelectionToChord());
    ExpectNothing(nine, undo2);
}

// The selection becomes a branch attachment while its symbols stay, hidden, so that the
// bar keeps its beats.
TEST_F(TitleAndAttachmentCommandsTest, SelectionBecomesABranchOverItsHiddenSymbols)
{
    LoadDoc(QStringLiteral(" 1 2 3 4 | 5 6 7 1' $ "));
    // The second and third notes. The first stays outside and serves as the one that must not be
    // hidden.
    Select(1, 2);
    const QString before = Text();
    const int32_t undo = UndoCount();
    const int32_t count = Model().Basic_GetCount();
    // The steps shown first are switched off (they answer 是).
    ApplicationOptions().OperationHintShowModeArray[ofhtAddLyricVerse_SelectionToAttachBranch] = ohosmNever;
    EXPECT_TRUE(Cmd().Operation_ConvertSelectionToAttachBranch());
    // The count is unchanged because the notes are hidden in place and not removed.
    EXPECT_EQ(Model().Basic_GetCount(), count);
    const QStringList items = Section(QStringLiteral(".Attachments"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_TRUE(items[0].startsWith(QStringLiteral("Branch@"))) << items[0].toStdString();
    // A hidden symbol is one whose hide level is anything other than shlNone. Checking symbol 0 as
    // well shows that the hiding kept to the selection.
    EXPECT_NE(Model().Basic_GetSymbol(1)->HideLevel(), shlNone);
    EXPECT_EQ(Model().Basic_GetSymbol(0)->HideLevel(), shlNone);
    ExpectOneStep(before, undo);
}

// F6 over measures no volta covers opens the volta dialog: Cancel changes nothing, OK
// writes the volta over the selected measures in one step.
TEST_F(TitleAndAttachmentCommandsTest, VoltaDialogAddsOverTheSelectedMeasures)
{
    LoadDoc(QStringLiteral(" 1 2 | 3 4 :| 5 6 |] $ "));
    // The two notes between the barlines at 2 and 5, that is the second measure.
    Select(3, 4);
    const QString before = Text();
    const int32_t undo = UndoCount();
    // Called with true before a dialog is scripted, so only the answer is looked at. The
    // ExpectNothing below covers this call as well as the cancelled one.
    EXPECT_TRUE(Cmd().Operation_AddFangZi_WithDialog(true));
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditFangZi")).Cancel();
        EXPECT_FALSE(Cmd().Operation_AddFangZi_WithDialog(false));
    }
    ExpectNothing(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditFangZi")).OK();
        // The accepted run goes through the F6 key on the score panel, so the shortcut is covered
        // along with the dialog.
        Key(Form->ScorePanel, Qt::Key_F6);
    }
    // Read from the model's own list of voltas, which shows that the new text was also parsed as
    // one.
    EXPECT_EQ(Model().FangZiInfoArray.size(), 1u) << Text().toStdString();
    ExpectOneStep(before, undo);
    EXPECT_TRUE(MessageBoxes.empty());
}

} // namespace
