// The system, reformat, page-layout and clean-up commands on a real window: what each
// leaves in the score text, the messages they show, and the undo steps they take.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.ViewCommands.h"

namespace {

using kvtest::MainWindowDoc;

// Fixture for the tests below. They check the score through its text, the model and the undo
// buffer. The part name list is the one piece of state here that outlives a window, so the fixture
// saves it and puts it back.
class SystemCommandsTest : public kvtest::MainWindowTest
{
protected:
    // Runs after a failed assertion as well, so a test that installs its own part names cannot
    // pass them on to the next one.
    void TearDown() override
    {
        ApplicationOptions().System.PartNameList = FPartNames;
        MainWindowTest::TearDown();
    }
    // Copied while the fixture object is being constructed, before any test body can change the
    // list. The decltype takes over the field's own type, so this line follows if that type
    // changes.
    decltype(TrecVyx4ApplicationOptions().System.PartNameList) FPartNames = ApplicationOptions().System.PartNameList;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // Cuts out the voice section alone, so a search cannot hit a setting or an attachment. The 7
    // is the length of ".Voice" plus its carriage return. Both markers have to be in the text,
    // since a failed search is not handled.
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // The score text held by the current undo item, or an empty string when there is no buffer or
    // no current item.
    QString Snapshot() const
    {
        const TrecVyx4UndoRedoItem *item = Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->CurrentItem() : nullptr;
        return item ? item->ABCText : QString();
    }
    void LoadWith(const QString &AVoice, const QStringList &AAttachments)
    {
        Load(kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Attachments"), AAttachments));
    }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }
};

// Reformatting takes one snapshot of its own: undo takes back the reformat alone, redo
// brings it back, and the notes stay what they were.
TEST_F(SystemCommandsTest, ReformatKeepsTheMeaningAndIsOneUndoStep)
{
    // The comment and the run of four line breaks are what the reformat has to remove. The nine
    // symbols around them must survive it.
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | // comment\r\r\r\r5 6 7 1' |")));
    const int32_t symbols = Model().Basic_GetCount();
    // This note is an edit made before the reformat, so the later undo has to stop at the text
    // with the note and not go back to the loaded one.
    AppendNotes(QStringLiteral("2"));
    // The compiled colouring on, as F1 of the text tab switches it.
    Form->DoRedraw(true, false);
    ASSERT_TRUE(Form->GetCompiled());
    const QString typed = Text();
    ASSERT_EQ(Model().Basic_GetCount(), symbols + 1);
    EXPECT_TRUE(Cmd().Operation_ReformatABCText());
    const QString reformatted = Text();
    EXPECT_NE(reformatted, typed);
    EXPECT_FALSE(Voice().contains(QStringLiteral("// comment")));
    EXPECT_FALSE(Voice().contains(QStringLiteral("\r\r\r")));
    EXPECT_EQ(Model().Basic_GetCount(), symbols + 1);
    // The newest undo item must already hold the reformatted text, as redo brings back exactly
    // that.
    EXPECT_EQ(Snapshot(), Form->Document().GetABCText());
    Undo();
    EXPECT_EQ(Text(), typed) << "the typed note before the reformat stays";
    Redo();
    EXPECT_EQ(Text(), reformatted);

    // Without the compiled colouring it refuses with its message.
    Form->DoRedraw(false, false);
    ASSERT_FALSE(Form->GetCompiled());
    // The expected box is announced before the call because the command shows it while running.
    ExpectMessageBox(true, QStringLiteral("格式化ABC代码的操作必须在语法高亮状态下才能进行！"));
    EXPECT_FALSE(Cmd().Operation_ReformatABCText());
    EXPECT_EQ(Text(), reformatted);
}

TEST_F(SystemCommandsTest, PartNamesStepThroughTheListBothWays)
{
    // Four names, so stepping up from index 0 wraps to index 3, Bass, and stepping down from index
    // 3 wraps to index 0, Soprano.
    ApplicationOptions().System.PartNameList = CharArray2_FromString(QStringLiteral("Soprano\r\nAlto\r\nTenor\r\nBass"));
    LoadWith(QStringLiteral("1 2 3 4 |"),
             {QStringLiteral("Text@@1(-6.00,0.00) = PartName, Soprano, {}, [], $FF000000, True, False")});
    Form->SetEditMode(emExtend);
    int32_t a = -1;
    QString name;
    // Stops at the first attachment that is a part name. If there is none, a stays -1 and the
    // assertion below ends the test before the index is used.
    for (int32_t i = 0; i < Model().Attach_GetCount() && a < 0; ++i)
        if (Model().Attach_IsAttachText_PartName(i, name))
            a = i;
    ASSERT_GE(a, 0);
    const auto highlight = [this, a] {
        TrecVyx4Highlight h;
        h.InitializeToAttach(a);
        Form->SetHighlight(h);
    };
    highlight();
    // Up from the first of four names gives the fourth; down from there the first again.
    EXPECT_TRUE(Cmd().Operation_TogglePartName_Highlight(true));
    // The commas on both sides make the name match as a whole field.
    EXPECT_TRUE(Text().contains(QStringLiteral("PartName, Bass,"))) << Text().toStdString();
    highlight();
    EXPECT_TRUE(Cmd().Operation_TogglePartName_Highlight(false));
    EXPECT_TRUE(Text().contains(QStringLiteral("PartName, Soprano,")));
    // One undo takes back only the second step, so each toggle is an undo step of its own.
    Undo();
    EXPECT_TRUE(Text().contains(QStringLiteral("PartName, Bass,")));
    // Standard mode does not step.
    Form->SetEditMode(emStandard);
    // Highlighted again after the mode change, so the refusal comes from the mode and not from a
    // missing highlight.
    highlight();
    EXPECT_FALSE(Cmd().Operation_TogglePartName_Highlight(false));
}

TEST_F(SystemCommandsTest, PageBreaksOnlyInStandardAndLayoutMode)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // Symbols count from 0: the four notes are 0 to 3 and the first bar line is 4. True puts the
    // caret on its right side.
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(4, true));
    const QString before = Text();
    for (const TVyx4EditMode mode : {emExtend, emPage}) {
        Form->SetEditMode(mode);
        EXPECT_FALSE(Cmd().Operation_InsertPageBreak(false, false)) << mode;
        EXPECT_EQ(Text(), before);
    }
    Form->SetEditMode(emStandard);
    Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(4, true));
    EXPECT_TRUE(Cmd().Operation_InsertPageBreak(false, false));
    // Looked up in the voice section only, because a dollar sign can also stand in a colour value
    // such as $FF000000. The loaded voice has none.
    EXPECT_TRUE(Voice().contains(u'$')) << Voice().toStdString();
    Undo();
    EXPECT_EQ(Text(), before);
}

TEST_F(SystemCommandsTest, CleanUpsForATemplateAndOutsideThePage)
{
    const QString options = QStringLiteral("RefAWCoef = 1.30");
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |"), options));
    const QString full = Text();
    const QString snapshot = Snapshot();
    // Nothing lies outside the page: the count is 0 and no snapshot is taken.
    ExpectMessageBox(true, QStringLiteral("发现并清理了0个超出页面的符号."));
    EXPECT_FALSE(Cmd().Operation_Cleanup_OutOfPage());
    EXPECT_EQ(Snapshot(), snapshot);

    // Cancel keeps everything; OK clears the score and keeps the settings.
    ExpectMessageBox(false, QStringLiteral("此功能将会清除以下内容"));
    EXPECT_FALSE(Cmd().Operation_Cleanup_ForMakeTemplate());
    EXPECT_EQ(Text(), full);
    ExpectMessageBox(true, QStringLiteral("(1) 标题内部各元素的垂直定位"));
    EXPECT_TRUE(Cmd().Operation_Cleanup_ForMakeTemplate());
    EXPECT_EQ(Model().Basic_GetCount() <= 1, true) << Voice().toStdString();
    EXPECT_TRUE(Text().contains(options));
    // The empty score still takes a typed note.
    Form->SetEditMode(emStandard);
    EXPECT_TRUE(Cmd().Operation_InsertSymbol_SingleNote(5, 0, 0, sd4th));
    // The loaded voice had a 5 too, so this check relies on the clean-up having emptied the score
    // first.
    EXPECT_TRUE(Voice().contains(u'5'));
    // The first undo takes back the typed note, the second the clean-up, which brings back the
    // full text.
    Undo();
    Undo();
    EXPECT_EQ(Text(), full);
}

} // namespace

namespace {

TEST_F(SystemCommandsTest, PowerRestoreCoversTheWholeDocumentAndKeepsTheSelection)
{
    // One {C:2.000} is on the second note, inside the selection made below, the other on the last
    // note, outside it. Both must go, which shows that the selection does not limit the command.
    Load(MainWindowDoc(QStringLiteral("1 2{C:2.000} 3 4 | $ 5{C:2.000}")));
    TrecVyx4Selection two;
    two.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(1, true));
    Form->SetSelection(two);
    // No keeps everything.
    ExpectMessageBox(false, QStringLiteral("是否继续？"));
    EXPECT_FALSE(Cmd().Operation_PowerRestore());
    EXPECT_TRUE(Voice().contains(QStringLiteral("{C:")));
    ExpectMessageBox(true, QStringLiteral("(5) 注意：无论是否有选区，此操作都是针对整个文档操作的！"));
    EXPECT_TRUE(Cmd().Operation_PowerRestore());
    EXPECT_FALSE(Voice().contains(QStringLiteral("{C:"))) << Voice().toStdString();
    const TrecVyx4Selection after = Form->GetSelection();
    // The selection is kept by symbol index, so it still spans symbols 0 and 1 although the text
    // has become shorter.
    EXPECT_EQ(after.CaretPos_Start.BasicIndex, 0);
    EXPECT_EQ(after.CaretPos_End.BasicIndex, 1);
}

} // namespace

namespace {

// Lines of a justified score are lifted, aligned and justified again as one undo step.
TEST_F(SystemCommandsTest, AligningAJustifiedScoreIsOneUndoStep)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 | 3 4 | $(True) \r 5 6 | 7 1 | $(True) ")));
    const QString before = Text();
    TrecVyx4Selection lines;
    lines.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                     TrecVyx4CaretPos_Index::Create(Model().Basic_GetCount() - 1, true));
    Form->SetSelection(lines);
    // Both lines must start out justified, otherwise the same check after the command would not
    // show that justification was put back.
    ASSERT_TRUE(Cmd().AllParagraphIsJustifyHorz(false));
    const int32_t undo = Form->FUndoRedoBuffer->Count();
    ExpectMessageBox(true, QStringLiteral("对齐节拍"));
    EXPECT_TRUE(Cmd().Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
        false, false, false, true, true, true));
    EXPECT_NE(Text(), before);
    EXPECT_TRUE(Cmd().AllParagraphIsJustifyHorz(false));
    EXPECT_EQ(Form->FUndoRedoBuffer->Count(), undo + 1);
    Undo();
    EXPECT_EQ(Text(), before);
}

} // namespace

namespace {

TEST_F(SystemCommandsTest, PageSymbolDragsWorkInPageModeOnly)
{
    Load(kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Page"),
                                  {QStringLiteral("Memo@1,60,120 = 40, Memo1, AlignLeft, False, text")}));
    // Sets the highlight by page symbol index. The memo is the only item added to the page section
    // and is addressed as 0.
    const auto highlightMemo = [this](int32_t AIndex) {
        TrecVyx4Highlight h;
        h.InitializeToPage(AIndex);
        Form->SetHighlight(h);
    };
    const TrecVyx4PagePos to = TrecVyx4PagePos::Create(0, TGPPointF{80.0f, 130.0f});
    // Page mode only.
    highlightMemo(0);
    EXPECT_FALSE(Cmd().Operation_Drag_DuplicatingPageSymbol_Highlight(to));
    Form->SetEditMode(emPage);
    // A move keeps the highlight on the moved symbol.
    highlightMemo(0);
    EXPECT_TRUE(Cmd().Operation_Drag_MovingPageSymbol_Highlight(TrecVyx4PagePos::Create(0, TGPPointF{20.0f, 30.0f})));
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    // The exact float comparison holds because the Y of the drop point is stored unchanged.
    EXPECT_EQ(Model().GetSectionItemPtr_Page(0)->Header.Location.PosAtPage.Y, 30.0f);
}

// The duration-line spacing buttons act on the dot of a dotted note, whichever button.
TEST_F(SystemCommandsTest, TheSpacingButtonOfADottedNoteActsOnTheDot)
{
    const QString voice = QStringLiteral("1. 2 3 4 |");
    // Reloads the score and resets mode and caret, so the button and the direct command start from
    // the same state and their full texts can be compared.
    const auto start = [this, &voice] {
        Load(MainWindowDoc(voice));
        Form->SetEditMode(emLayout);
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(0, true));
        Form->Redraw_Fast(false);
    };
    start();
    const QString before = Text();
    // Guards the precondition: the caret has a symbol and that symbol carries a dot. The null test
    // comes first, so a missing symbol fails the assertion instead of crashing.
    ASSERT_TRUE(Model().GetSymbolOfCaret() && Model().GetSymbolOfCaret()->WithRightDot());
    EXPECT_TRUE(Cmd().AdjustRightlineSpacingForToolBarButton(2, false));
    const QString byButton = Text();
    // Without this, the equality below would also hold if both commands did nothing.
    EXPECT_NE(byButton, before);
    start();
    EXPECT_TRUE(Cmd().Operation_AdjustRightDotSpacingCoef(nicaAWCoef_SetToNextGrid, 0.0f, false, false));
    EXPECT_EQ(Text(), byButton);
    // Standard mode has no such button.
    Form->SetEditMode(emStandard);
    EXPECT_FALSE(Cmd().AdjustRightlineSpacingForToolBarButton(0, false));
}

} // namespace
