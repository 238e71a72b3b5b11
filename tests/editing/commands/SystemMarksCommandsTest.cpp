// The brace, vertical-line, single-line, barline-spreading and batch attachment commands
// on a real window: each changes the score text in one undo step that takes it all back,
// and refuses outside its mode or without its target.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <any>
#include <cmath>
#include <functional>

namespace {

using kvtest::MainWindowDoc;

// Three parts of two measures each, joined by a square brace.
QString SystemMarksThreeParts()
{
    // Three identical lines of two measures, so a command that works on the whole system has
    // something to do in each part. The brace is written with length 40.0, a figure the re-fitting
    // row relies on: it expects less than 39 afterwards.
    const QString line = QStringLiteral(" 1 2 | 3 4 :| $ ");
    return kvtest::WithSectionLines(MainWindowDoc(line + u'\r' + line + u'\r' + line), QStringLiteral(".Attachments"),
                                    {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []")});
}

// One paragraph that wraps onto several lines, then a short one.
QString SystemMarksLongParagraph()
{
    // Sixteen measures of four notes are wide enough that pulling the second line's first measure
    // up still leaves the paragraph on two lines or more, which the selection row checks.
    QString voice;
    for (int i = 0; i < 16; ++i)
        voice += QStringLiteral(" 1 2 3 4 |");
    return MainWindowDoc(voice + QStringLiteral(" $ \r 5 6 | $ "));
}

class SystemMarksCommandsTest : public kvtest::MainWindowTest
{
protected:
    // The part name list lives in the application options and not in the form, so a test's own
    // names would outlast it. The copy taken at construction goes back before the base class takes
    // its part down.
    void TearDown() override
    {
        ApplicationOptions().System.PartNameList = FPartNames;
        MainWindowTest::TearDown();
    }
    // Copied while the fixture is being constructed, hence before a test body can write its own
    // names.
    decltype(TrecVyx4ApplicationOptions().System.PartNameList) FPartNames = ApplicationOptions().System.PartNameList;
    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // Filled in the loop just before the command runs. The check lambdas capture this and read the
    // member when called, so they see the value of the current row.
    int32_t FSecondLineStart = -1;
    // The extend's scale right after loading, kept for the row that expects it doubled. It is read
    // afresh for each row.
    float Sx0 = 1.0f;
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    // Index of the first brace among the attachments, or -1 when there is none. It is searched
    // anew at each use because commands add attachments, and an index kept from before may then
    // name another item.
    int32_t Brace()
    {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachBrace(a))
                return a;
        return -1;
    }
    void HighlightAttach(int32_t a)
    {
        TrecVyx4Highlight h;
        h.InitializeToAttach(a);
        Form->SetHighlight(h);
    }
    void HighlightBasic(int32_t b)
    {
        TrecVyx4Highlight h;
        h.InitializeToBasic(b);
        Form->SetHighlight(h);
    }
    // Runs from the left side of AFrom to the right side of ATo, so both ends are inside:
    // Select(0, 2) takes symbols 0, 1 and 2.
    void Select(int32_t AFrom, int32_t ATo)
    {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(AFrom, false), TrecVyx4CaretPos_Index::Create(ATo, true));
        Form->SetSelection(s);
    }
    // Counts the attach texts on basic symbol b that are solid lines. The direction and length
    // that IsSolidLine hands back are not looked at, so a line counts whichever way it runs.
    size_t SolidLines(int32_t b)
    {
        size_t n = 0;
        for (int32_t a : Model().Attach_GetAttachmentsArray(b, sbstNone)) {
            bool bVert = false;
            float length = 0;
            if (auto *text = Symbol_As<TVyx4SymbolAttachText>(Model().Attach_GetSymbol(a)); text && text->IsSolidLine(bVert, length))
                ++n;
        }
        return n;
    }
};

enum TSystemMarksTarget { smtBrace, smtNote, smtSelection };

// One command with the state it needs and the proof that it worked. The loop loads the document,
// sets the mode and the target, calls Run, then hands the changed model to Check before undoing.
struct TSystemMarksRow
{
    const char *Name;
    // Chooses the wrapping paragraph; otherwise the three braced parts are loaded. With
    // smtSelection it also decides which range is selected.
    bool bLongParagraph;
    TVyx4EditMode Mode;
    TSystemMarksTarget Target;
    std::function<bool(TFormVyx4Main_Commands &)> Run;
    // What the changed model shows.
    std::function<bool(TVyx4SimpleBuffer &)> Check;
    // Undo steps that Run takes altogether. A row whose Run calls two commands sets 2, and the
    // loop then undoes twice to get back to the first text.
    int32_t Steps = 1;
};

// Rows are independent, as each begins with a fresh load. To add a command, pick a Check that
// fails on the untouched document; otherwise the row proves little beyond the changed text.
TEST_F(SystemMarksCommandsTest, EachCommandIsOneUndoStep)
{
    using C = TFormVyx4Main_Commands &;
    using M = TVyx4SimpleBuffer &;
    // Counts the extends on basic symbol 0. The repeat-dots row expects 3 there, as many as the
    // brace has parts.
    const auto extends = [](M m) { return m.Attach_GetAttachmentsArray(0, sbstAttachExtend).size(); };
    // The thresholds are set against the loaded values: the brace starts at 40.0, so a length
    // under 39 shows it was really re-fitted. The note rows look at symbol 1 because that is the
    // one the loop highlights.
    const std::vector<TSystemMarksRow> rows{
        {"extra line over one part", false, emExtend, smtBrace,
         [](C c) { return c.Operation_System_AddExtraLineToBrace_Highlight(1); },
         [this](M m) { return m.Attachments_GetItemPtr_FromAttachIndex(Brace())->Brace.Length_ExtraLine > 1.0f; }},
        {"brace re-fitted", false, emExtend, smtBrace, [](C c) { return c.Operation_System_UpdateBrace_Highlight(); },
         [this](M m) { return m.Attachments_GetItemPtr_FromAttachIndex(Brace())->Brace.Length < 39.0f; }},
        {"arpeggio at a note", false, emExtend, smtNote, [](C c) { return c.Operation_AddVertWaveline_Highlight(); },
         [](M m) { return !m.Attach_GetAttachmentsArray(1, sbstNone).empty(); }},
        {"repeat dots", false, emExtend, smtBrace, [](C c) { return c.Operation_System_AddRepeatDotsToBrace_Highlight(); },
         [extends](M m) { return extends(m) == 3; }},
        {"vertical line at the brace", false, emExtend, smtBrace, [](C c) { return c.Operation_AddVertLineToBrace_Highlight(); },
         [this](M) { return SolidLines(0) == 1; }},
        {"vertical line at a note", false, emExtend, smtNote, [](C c) { return c.Operation_AddVertLine_Highlight(); },
         [this](M) { return SolidLines(1) == 1; }},
        {"through-barlines away", false, emExtend, smtBrace,
         [this](C c) {
             // Lines and dots first (their own step), then the removal.
             if (!c.Operaiton_AddSolidlineToBarline_FromBrace_Highlight())
                 return false;
             // The first command has added attachments, so the brace is looked up and highlighted
             // again before the removal, which works from the highlight.
             HighlightAttach(Brace());
             return c.Operation_System_RemoveSolidLinesAndRepeatDots_Highlight();
         },
         [this](M m) {
             // Goes through the whole score rather than the first barline, so a line left behind
             // in one part fails the row.
             for (int32_t b = 0; b < m.Basic_GetCount(); ++b)
                 if (SolidLines(b) > 0)
                     return false;
             return true;
         },
         2},
        {"selection onto one line", true, emStandard, smtSelection, [](C c) { return c.Operation_MakeIntoSingleLine_Selection(); },
         [this](M m) {
             // The second line's first measure joined the first line; the paragraph still wraps.
             return m.GetLineIndexFromBasicIndex(FSecondLineStart + 4) == 0 && m.Paragraph_GetLineIndexRange(0).Length >= 2;
         }},
        {"paragraph onto one line", true, emLayout, smtSelection,
         [](C c) { return c.Operation_MakeIntoPagraphToSingleLine_SelectedLines(); },
         [](M m) { return m.Paragraph_GetLineIndexRange(0).Length == 1; }},
        {"barlines spread", false, emLayout, smtSelection, [](C c) { return c.Operation_ScatterBarlines_KeepWidth_SelectedLines(); },
         [](M m) { return m.Basic_GetSymbol(0)->AWCoefIsLocked(); }},
    };
    // The order inside matters: load, mode, target, baseline, command, check, undo. The baseline
    // is taken after the target is set, so only what the command does is measured.
    for (const TSystemMarksRow &row : rows) {
        SCOPED_TRACE(row.Name);
        Load(row.bLongParagraph ? SystemMarksLongParagraph() : SystemMarksThreeParts());
        Form->SetEditMode(row.Mode);
        // Brace() can be asked only now, after the load. The note is always symbol 1, where the
        // checks of the note rows look.
        if (row.Target == smtBrace)
            HighlightAttach(Brace());
        else if (row.Target == smtNote)
            HighlightBasic(1);
        else if (row.bLongParagraph) {
            // Where the line breaks comes from the layout, so the index is read from the model.
            // Were it 25, the selection would run from 0 to 26, just into the second line, and the
            // check would look at 29: four notes on from 25 comes the barline closing that
            // measure.
            FSecondLineStart = Model().Line_GetFirstBasicIndex(1);
            Select(0, FSecondLineStart + 1);
        }
        else
            Select(0, 2);
        const QString before = Text();
        const int32_t steps = UndoSteps();
        // A refusal here ends the whole test and not just the row, because the assertion returns
        // from the test body. SCOPED_TRACE names the row that stopped it.
        ASSERT_TRUE(row.Run(Cmd()));
        // Two steps may give the text back (through-barlines added, then taken away).
        if (row.Steps == 1) {
            EXPECT_NE(Text(), before);
        }
        // Has to come before the undos, while the model still holds the change.
        EXPECT_TRUE(row.Check(Model()));
        // Compared with the count before the command, so steps already there do not matter.
        EXPECT_EQ(UndoSteps(), steps + row.Steps);
        for (int32_t k = 0; k < row.Steps; ++k)
            Undo();
        EXPECT_EQ(Text(), before);
    }
}

// The text and step count are compared once at the end, so one baseline covers all the refusals. A
// refusal that altered something shows up there, though not which call it was.
TEST_F(SystemMarksCommandsTest, RefusalsChangeNothing)
{
    Load(SystemMarksThreeParts());
    const QString before = Text();
    const int32_t steps = UndoSteps();
    // The brace commands act in extend mode only.
    Form->SetEditMode(emStandard);
    // The target is a proper brace, which leaves the mode as the reason for the three refusals
    // that follow.
    HighlightAttach(Brace());
    EXPECT_FALSE(Cmd().Operation_System_AddExtraLineToBrace_Highlight(1));
    EXPECT_FALSE(Cmd().Operation_System_AddRepeatDotsToBrace_Highlight());
    EXPECT_FALSE(Cmd().Operation_System_RemoveSolidLinesAndRepeatDots_Highlight());
    // A note is no brace; nothing highlighted is no symbol; extend mode has no selection to squeeze.
    Form->SetEditMode(emExtend);
    HighlightBasic(1);
    // No message is announced for this call, unlike the next one. ExpectMessageBox is called ahead
    // of the command that will show the text.
    EXPECT_FALSE(Cmd().Operation_System_AddExtraLineToBrace_Highlight(1));
    ExpectMessageBox(true, QStringLiteral("此操作要求先选中高亮要操作的对象"));
    EXPECT_FALSE(Cmd().Operation_AddVertLineToBrace_Highlight());
    Form->SetHighlight(TrecVyx4Highlight());
    ExpectMessageBox(true, QStringLiteral("请首先选中要操作的对象"));
    EXPECT_FALSE(Cmd().Operation_AddVertLine_Highlight());
    // Extend mode is still on from above, so a real range is given and the command must refuse all
    // the same.
    Select(0, 6);
    EXPECT_FALSE(Cmd().Operation_MakeIntoSingleLine_Selection());
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(UndoSteps(), steps);
}

// The batch tool's operations on the attachments of the selected notes: only the ticked
// kinds and only those of the selection change, each operation one undo step.
TEST_F(SystemMarksCommandsTest, TheBatchToolWorksOnTheTickedKindsOfTheSelection)
{
    // ("@@n" hangs an item on basic symbol n - 1.)
    const QString doc = kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral(" 1 2 3 4 | 5 6 7 1' | $ ")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False"),
         QStringLiteral("Extend@@2(-2.50,0.00) = {{\\xf00c}}"),
         QStringLiteral("Dynamic@@2(-2.50,0.50) = 3.00, False, False, False, $FF000000, True"),
         QStringLiteral("Text@@6(0.00,-2.00) = AttachText1, b, {}, [], $FF000000, True, False")});
    using M = TVyx4SimpleBuffer &;
    // The first attachment of type t on basic symbol b, or null when there is none. The document
    // has at most one of a type per symbol, so the first is the one meant. The delete row relies
    // on the null.
    const auto item = [](M m, int32_t b, TVyx4SymbolType t) {
        const std::vector<int32_t> a = m.Attach_GetAttachmentsArray(b, t);
        return a.empty() ? nullptr : m.Attachments_GetItemPtr_FromAttachIndex(a[0]);
    };
    // Turns one kind into its bit in the set. Rows that tick two kinds join the bits and cast the
    // result back to the set type.
    const auto bit = [](TVyx5AttachmentsOperationObject o) { return AttachmentsOperationObject_Bit(o); };
    // Value is the number the operation takes, such as 1.5 for the x position or 2.0 for the
    // enlargement. The colour row ignores it and gets red instead.
    struct Row
    {
        const char *Name;
        TVyx5AttachmentsOperationObjectSet Objects;
        TVyx5AttachmentsOperationType Type;
        float Value;
        std::function<bool(M)> Check;
    };
    // Each check also covers what must stay, where the row allows it. Moving texts up takes y from
    // -2.00 to below -2.05 while the unticked extend keeps 0.0; deleting takes the text on symbol
    // 0 but leaves the one on symbol 5, which is outside the selection.
    const std::vector<Row> rows{
        {"texts up", bit(aooAttachText), aotMoveUp, 0,
         [&](M m) { return item(m, 0, sbstAttachText)->Header.OffsetCoef.Y < -2.05f && item(m, 1, sbstAttachExtend)->Header.OffsetCoef.Y == 0.0f; }},
        {"texts and extends to x 1.5", TVyx5AttachmentsOperationObjectSet(bit(aooAttachText) | bit(aooAttachExtend)), aotSetPosX, 1.5f,
         [&](M m) {
             return item(m, 0, sbstAttachText)->Header.OffsetCoef.X == 1.5f && item(m, 1, sbstAttachExtend)->Header.OffsetCoef.X == 1.5f &&
                    item(m, 1, sbstAttachDynamic)->Header.OffsetCoef.X == -2.5f;
         }},
        {"extends twice as big", bit(aooAttachExtend), aotEnlarge, 2.0f,
         [&](M m) { return std::abs(item(m, 1, sbstAttachExtend)->Extend.Transform.Sx - 2.0f * Sx0) < 0.01f; }},
        {"hairpins red", bit(aooAttachDynamic), aotSetColor, 0,
         [&](M m) { return !item(m, 1, sbstAttachDynamic)->ADynamic.bAutoColor && item(m, 1, sbstAttachDynamic)->ADynamic.Color == 0xFFFF0000u; }},
        {"texts away", bit(aooAttachText), aotDelete, 0,
         [&](M m) { return !item(m, 0, sbstAttachText) && item(m, 5, sbstAttachText); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Name);
        Load(doc);
        // Makes sure the four items were read from the document. The checks dereference them, and
        // the delete row would otherwise pass on a text that had never been there.
        for (auto [b, t] : {std::pair{0, sbstAttachText}, {1, sbstAttachExtend}, {1, sbstAttachDynamic}, {5, sbstAttachText}})
            ASSERT_TRUE(item(Model(), b, t)) << b << " " << int(t);
        Sx0 = item(Model(), 1, sbstAttachExtend)->Extend.Transform.Sx;
        // The four notes of the first measure. The barline is symbol 4 and the second text hangs
        // on symbol 5, so that one stays outside.
        Select(0, 3);
        TrecVyx5AttachmentsOperation op;
        op.InitializeForSelectionMode();
        op.Objects = row.Objects;
        op.AType = row.Type;
        // The operation's data carries either a colour or a number, depending on its type. Red is
        // given with full alpha, the same value the check reads back.
        if (row.Type == aotSetColor)
            op.Data.SetValue_Color(0xFFFF0000u);
        else
            op.Data.SetValue_Single(row.Value);
        const QString before = Text();
        const int32_t steps = UndoSteps();
        // As the tool posts it.
        intptr_t result = 0;
        // The message takes a pointer to this std::any, so it must live until Dispatch returns. It
        // has to hold exactly the operation's type, because any_cast does not convert.
        const std::any payload = op;
        ASSERT_TRUE(Form->Messages().Dispatch(plat::shell::msg::MyWM_AttachmentsTool_ButtonClick, 0, 0, result, &payload));
        EXPECT_TRUE(row.Check(Model()));
        // One step even where two kinds are ticked and several attachments change.
        EXPECT_EQ(UndoSteps(), steps + 1);
        Undo();
        EXPECT_EQ(Text(), before);
    }

    // Nothing of a kind in the selection: no change, no step.
    Load(doc);
    // Symbols 8 and 9 are the last note and its barline. Texts exist on symbols 0 and 5 but not
    // here, so the ticked kind finds nothing to move.
    Select(8, 9);
    TrecVyx5AttachmentsOperation op;
    op.InitializeForSelectionMode();
    op.Objects = bit(aooAttachText);
    op.AType = aotMoveUp;
    const int32_t steps = UndoSteps();
    EXPECT_FALSE(Cmd().Operation_ApplyAttachmentsOperation(op));
    EXPECT_EQ(UndoSteps(), steps);
}

// Lines set up as one system: a brace over them and a part name at each, then away again
// by one undo.
TEST_F(SystemMarksCommandsTest, TheSetupAddsABraceAndPartNames)
{
    // Two names for three lines, so the list has to start over: Soprano, Alto, Soprano. That gives
    // the counts 2 and 1 expected below. TearDown puts the user's list back.
    ApplicationOptions().System.PartNameList = CharArray2_FromString(QStringLiteral("Soprano\r\nAlto"));
    const QString line = QStringLiteral(" 1 2 | 3 4 | $ ");
    // An older part name is already on the first note, so the test can tell replacing from adding.
    Load(kvtest::WithSectionLines(
        MainWindowDoc(line + u'\r' + line + u'\r' + line), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@1(-6.00,0.00) = PartName, Old, {}, [], $FF000000, True, False")}));
    ASSERT_EQ(Model().GetLinesCount(), 3);
    Select(0, Model().Basic_GetCount() - 1);
    const QString before = Text();
    const int32_t steps = UndoSteps();
    // The second and third flags ask for the brace and the part names; the setup lambda in the
    // next test shows which is which.
    EXPECT_TRUE(Cmd().Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        true, true, true, false, false, false, true, false, false));
    EXPECT_EQ(Text().count(QStringLiteral("Brace@")), 1);
    EXPECT_EQ(Text().count(QStringLiteral("PartName, Soprano,")), 2) << "the names take turns";
    EXPECT_EQ(Text().count(QStringLiteral("PartName, Alto,")), 1);
    EXPECT_FALSE(Text().contains(QStringLiteral("PartName, Old,")));
    // Asserted before system 0 is asked for its parts, since there must be a system to ask about.
    ASSERT_GE(Model().GetSystemLineCount(), 1);
    EXPECT_EQ(Model().System_GetPartsCount(0), 3);
    // Taking the old name away, the brace and the new names all fall into a single step.
    EXPECT_EQ(UndoSteps(), steps + 1);
    // Again with Shift (keep and hide): the old brace stays, a hidden one joins it.
    Select(0, Model().Basic_GetCount() - 1);
    // This time the part names are not asked for and the last two flags are on, which is what
    // keeps the first brace and writes the second as hidden.
    EXPECT_TRUE(Cmd().Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        false, true, false, false, false, false, true, true, true));
    EXPECT_EQ(Text().count(QStringLiteral("Brace@")), 2);
    EXPECT_TRUE(Text().contains(QStringLiteral("ZhiKuoHao_Hide")));
    // One undo for each of the two setups, back to the text that still has the old name.
    Undo();
    Undo();
    EXPECT_EQ(Text(), before);
}

// Asked for, the setup reports the steps that changed the score once its undo step is
// taken, and says so when nothing was to be done; not asked for, it shows nothing.
TEST_F(SystemMarksCommandsTest, TheSetupReportsItsStepsWhenAsked)
{
    ApplicationOptions().System.PartNameList = CharArray2_FromString(QStringLiteral("Soprano\r\nAlto"));
    const QString line = QStringLiteral(" 1 2 | 3 4 | $ ");
    Load(MainWindowDoc(line + u'\r' + line));
    // Selects the whole score again on each call, because the previous setup may have changed the
    // symbol count or the selection.
    const auto setup = [this](bool bBrace, bool bNames, bool bReport) {
        Select(0, Model().Basic_GetCount() - 1);
        return Cmd().Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            false, bBrace, bNames, false, false, bReport, true, false, false);
    };
    const int32_t steps = UndoSteps();
    int32_t stepsAtReport = -1;
    // Takes over from the fixture's handler in order to note the undo count at the moment the
    // report appears. It still files the text in MessageBoxes, so the size checks below keep
    // working.
    TQvMyUtilsWindows::SetMessageBoxHandler([&](TQvMessageBoxKind, const QString &, const QString &AText) {
        stepsAtReport = UndoSteps();
        MessageBoxes.push_back({mbkOK, QString(), AText});
        return true;
    });
    EXPECT_TRUE(setup(true, true, true));
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes.back().Text.contains(QStringLiteral("连谱号、声部名称")))
        << MessageBoxes.back().Text.toStdString();
    // Had the report come before the step was taken, the count noted in the handler would still
    // equal steps.
    EXPECT_EQ(stepsAtReport, steps + 1);
    // Part names alone, over lines that carry the same names: removed and added again is
    // still a change; the brace is not named.
    EXPECT_TRUE(setup(false, true, true));
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_FALSE(MessageBoxes.back().Text.contains(QStringLiteral("连谱号")));
    EXPECT_TRUE(MessageBoxes.back().Text.contains(QStringLiteral("声部名称")));
    // Nothing asked of it: the report says nothing was done.
    EXPECT_FALSE(setup(false, false, true));
    ASSERT_EQ(MessageBoxes.size(), 3u);
    EXPECT_EQ(MessageBoxes.back().Text, QStringLiteral("选区行没有需要进行的多声部处理."));
    // Without the option, no report.
    EXPECT_TRUE(setup(true, false, false));
    EXPECT_EQ(MessageBoxes.size(), 3u);
}

} // namespace
