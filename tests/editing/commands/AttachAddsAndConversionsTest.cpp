// The attachment adds and note conversions on a real window: slurs fitted to the lyrics,
// drum notes from a dialog, zither ornaments, bar numbers over a selection, a one-pitch
// chord text stepped, and what the brace, text and extend dialogs return written at their
// symbol. Dialogs are answered by script; every applied change is one undo step.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/shell/DialogScript.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "dialogs/frmOperationHint.h"
#include "tools/edits/frmVyx4ChangeNoteToDrum.h"

#include <QDialog>

#include <functional>

namespace {

using kvtest::DialogRunner;
using kvtest::MainWindowDoc;

class AttachAddsAndConversionsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetModalRunner(nullptr);
        EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
        MainWindowTest::TearDown();
    }

    QStringList Reports;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // A document of the voice, with the lyric lines and attachment items given.
    void LoadDoc(const QString &AVoice, const QStringList &AWords = {}, const QStringList &AAttachments = {})
    {
        const QString doc = kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Words"), AWords);
        Load(kvtest::WithSectionLines(doc, QStringLiteral(".Attachments"), AAttachments));
    }
    // The attachments section's item lines.
    QStringList Attachments() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Attachments\r"));
        const qsizetype to = t.indexOf(QStringLiteral("\r.Page"));
        if (from < 0 || to < from)
            return {QStringLiteral("<no attachments section>")};
        QStringList out;
        for (const QString &line : t.mid(from + 13, to - from - 13).split(u'\r'))
            if (!line.trimmed().isEmpty())
                out << line;
        return out;
    }
    TVyx4Digit DigitAt(int32_t ABasicIndex)
    {
        const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(ABasicIndex));
        return note && !note->GetPitches().empty() ? note->GetPitches()[0].Digit : TVyx4Digit(-1);
    }
};

// Ctrl+Shift+F4 in extend mode: the hint first, then the slurs of every verse in one step;
// No on the hint changes nothing.
TEST_F(AttachAddsAndConversionsTest, CtrlShiftF4FitsSlursToTheLyricsAfterTheHint)
{
    LoadDoc(QStringLiteral(" 1 2 3 | 4 5 6 $ "),
            {QStringLiteral("W1:"), QStringLiteral("天/ 地 人/ 和"), QStringLiteral("W2@2,1:"), QStringLiteral("春/ 夏")});
    Form->SetEditMode(emExtend);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnNo"));
        Key(Form->ScorePanel, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    ExpectNoChange(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
        Key(Form->ScorePanel, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    // 天 over 1 2, 人 over 4 5; the second verse's 春 asks for that same slur.
    EXPECT_EQ(VoiceSection(), QStringLiteral(" (1 2) 3 | (4 5) 6 $ "));
    ExpectOneUndoStep(before, undo);
}

// The selection's notes, or the caret's to the end of its line, become drum notes as
// the dialog's characters say; the dialog previews from the note on the full beat.
TEST_F(AttachAddsAndConversionsTest, NotesBecomeDrumNotesThroughTheDialog)
{
    LoadDoc(QStringLiteral(" 1_ 2_ 3_ 4_ 5 6 | 7 $ "));
    SelectSymbols(1, 3);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum"))
            .Inspect([](QDialog &ADialog) {
                auto &form = dynamic_cast<TVyx4FormChangeNoteToDrum &>(ADialog);
                // The eighth 2 is off the beat: the preview starts at 1, one note before.
                EXPECT_TRUE(form.FABCText_Voice.trimmed().startsWith(u'1')) << form.FABCText_Voice.toStdString();
                EXPECT_EQ(form.FNoteOffset_FullBeat, 1);
            })
            .Set(QStringLiteral("cbbDrumStr"), QStringLiteral("X0"))
            .OK();
        EXPECT_TRUE(Cmd().Operation_ChangeToToDrum_CaretOrSelection());
    }
    EXPECT_EQ(DigitAt(0), Digit1);
    EXPECT_EQ(DigitAt(1), DigitDrum);
    EXPECT_EQ(DigitAt(2), Digit0);
    EXPECT_EQ(DigitAt(3), Digit4);
    ExpectOneUndoStep(before, undo);

    // The caret alone: from its note to the end of the line; Cancel changes nothing.
    LoadDoc(QStringLiteral(" 1 2 3 4 | 5 6 $ "));
    PlaceCaret(4, true);
    const QString caret = Text();
    const int32_t undo2 = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum")).Set(QStringLiteral("cbbDrumStr"), QStringLiteral("X")).Cancel();
        EXPECT_FALSE(Cmd().Operation_ChangeToToDrum_CaretOrSelection());
    }
    ExpectNoChange(caret, undo2);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormChangeNoteToDrum")).Set(QStringLiteral("cbbDrumStr"), QStringLiteral("XX")).OK();
        EXPECT_TRUE(Cmd().Operation_ChangeToToDrum_CaretOrSelection());
    }
    EXPECT_EQ(DigitAt(3), Digit4);
    EXPECT_EQ(DigitAt(5), DigitDrum);
    EXPECT_EQ(DigitAt(6), DigitDrum);
    ExpectOneUndoStep(caret, undo2);
}

// Ctrl+G on a highlighted note: the picked music-font character becomes its drum pitch.
TEST_F(AttachAddsAndConversionsTest, CtrlGMakesTheHighlightedNoteADrumNoteOfThePickedCharacter)
{
    LoadDoc(QStringLiteral(" 1 2 | 3 $ "));
    Form->SetEditMode(emExtend);
    HighlightBasicSymbol(1);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"))
            .Set(QStringLiteral("ledFinalText"), QStringLiteral("a"))
            .OK();
        Key(Form->ScorePanel, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    EXPECT_EQ(DigitAt(1), DigitDrum);
    EXPECT_EQ(DigitAt(0), Digit1);
    ExpectOneUndoStep(before, undo);

    // A barline is no note: nothing changes.
    HighlightBasicSymbol(2);
    const QString after = Text();
    const int32_t undo2 = UndoSteps();
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"))
            .Set(QStringLiteral("ledFinalText"), QStringLiteral("a"))
            .OK();
        EXPECT_FALSE(Cmd().Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog());
    }
    ExpectNoChange(after, undo2);
}

// The zither ornament dialog: on the beat by default, before the beat when chosen; each
// one extend character on the note, highlighted; a barline is refused with the message.
TEST_F(AttachAddsAndConversionsTest, ZitherOrnamentsHangOnTheHighlightedNote)
{
    LoadDoc(QStringLiteral(" 1 2 | 3 $ "));
    Form->SetEditMode(emExtend);
    const struct
    {
        const char *Press; // the radio button clicked; nullptr keeps the default
        const char *Char;
    } rows[] = {{nullptr, "{\\x00b2}"}, {"rdbtnBanQianHua", "{\\x00a4}"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Char);
        HighlightBasicSymbol(1);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        {
            DialogRunner runner;
            auto &script = runner.Expect(QStringLiteral("TVyx5FormAddGuZhengHuaZhiSymbol"));
            if (row.Press)
                script.Press(QString::fromLatin1(row.Press));
            script.OK();
            EXPECT_TRUE(Cmd().Operation_AddGuZhengSymbol_Highlight_WithDialog());
        }
        const QStringList items = Attachments();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_TRUE(items.last().startsWith(QStringLiteral("Extend"))) << items.last().toStdString();
        EXPECT_TRUE(items.last().contains(QString::fromLatin1(row.Char), Qt::CaseInsensitive)) << items.last().toStdString();
        ASSERT_TRUE(Model().Highlight_IsAttach());
        EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), 1);
        ExpectOneUndoStep(before, undo);
    }
    // Both on the note, as a person sees them (saved with KV_SAVE_SHOTS).
    Form->Redraw(false);
    kvtest::ExpectFirstPageDrawnOnWhitePaper(*Form, QStringLiteral("zither-ornaments.png"));

    HighlightBasicSymbol(2);
    const QString barline = Text();
    const int32_t undo = UndoSteps();
    ExpectMessageBox(true, QStringLiteral("此操作要求必须先点击高亮要操作的音符."));
    EXPECT_FALSE(Cmd().Operation_AddGuZhengSymbol_Highlight_WithDialog());
    ExpectNoChange(barline, undo);
}

// Bar numbers over the selection's lines, every fifth measure by the dialog's defaults;
// without a selection the check's message.
TEST_F(AttachAddsAndConversionsTest, BarNumbersOverTheSelectionThroughTheDialog)
{
    LoadDoc(QStringLiteral(" 1 | 2 | 3 | 4 | 5 | 6 | 7 $ "));
    const QString before = Text();
    const int32_t undo = UndoSteps();
    ExpectMessageBox(true, QStringLiteral("此操作是针对选区进行的"));
    EXPECT_FALSE(Cmd().Operation_AddBarNumber_Selection_WithDialog());
    ExpectNoChange(before, undo);

    SelectSymbols(0, 2);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddBarNumber")).Cancel();
        EXPECT_FALSE(Cmd().Operation_AddBarNumber_Selection_WithDialog());
    }
    ExpectNoChange(before, undo);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormAddBarNumber")).OK();
        EXPECT_TRUE(Cmd().Operation_AddBarNumber_Selection_WithDialog());
    }
    const QStringList items = Attachments();
    ASSERT_EQ(items.size(), 1) << items.join(u'|').toStdString();
    EXPECT_TRUE(items[0].contains(QStringLiteral("{bny:05,"))) << items[0].toStdString();
    int32_t on = -1;
    for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
        if (Model().Attach_IsAttachText(a))
            on = Model().Attach_GetBasicIndex(a);
    EXPECT_EQ(on, 8); // the fifth measure's note
    EXPECT_FALSE(Model().Selection_IsEmpty());
    ExpectOneUndoStep(before, undo);
}

// PageUp and PageDown on a highlighted special text step it by its kind: a chord of one
// pitch and a note a natural step, a bar number by one, a plain text its first character;
// a text of no such kind stays. Standard mode: refused.
TEST_F(AttachAddsAndConversionsTest, PageKeysStepTheHighlightedTextByItsKind)
{
    const struct
    {
        const char *Text;
        Qt::Key Key;
        const char *After; // "" when nothing changes
    } rows[] = {
        {"{[5]}", Qt::Key_PageDown, "{[6]}"},
        {"{[1]}", Qt::Key_PageUp, "{[7d]}"},
        {"{bny:09,1}", Qt::Key_PageUp, "{bny:08,1}"},
        {"{3}", Qt::Key_PageDown, "{4}"},
        {"Bc", Qt::Key_PageUp, "Ac"},
        {"{J=96}", Qt::Key_PageUp, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        LoadDoc(QStringLiteral(" 1 2 $ "), {},
                {QStringLiteral("Text@@1(0.00,-2.00) = AttachText1, %1, {}, [], $FF000000, True, False")
                     .arg(QString::fromLatin1(row.Text))});
        Form->SetEditMode(emExtend);
        int32_t text = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachText(a))
                text = a;
        ASSERT_GE(text, 0);
        HighlightAttachSymbol(text);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Key(Form->ScorePanel, row.Key);
        if (*row.After) {
            EXPECT_TRUE(Attachments().value(0).contains(QStringLiteral(", %1, ").arg(QString::fromLatin1(row.After))))
                << Attachments().join(u'|').toStdString();
            ExpectOneUndoStep(before, undo);
        } else {
            ExpectNoChange(before, undo);
        }
    }
    // The chord step is for extend mode.
    Form->SetEditMode(emStandard);
    const QString standard = Text();
    const int32_t undo = UndoSteps();
    EXPECT_FALSE(Cmd().Operation_ChangeAttachText_Chord_SingleNote_Highlight(false));
    ExpectNoChange(standard, undo);
}

// After the brace dialog's OK the brace is written at its symbol, with the barline's
// offset kept, and highlighted in extend mode.
TEST_F(AttachAddsAndConversionsTest, BraceIsWrittenAfterItsDialogsOK)
{
    LoadDoc(QStringLiteral(" 1 2 | 3 4 | $ "));
    Form->SetEditMode(emExtend);
    for (const int32_t basic : {2, 0}) {
        SCOPED_TRACE(basic);
        HighlightBasicSymbol(basic);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        {
            DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace")).OK();
            EXPECT_TRUE(Cmd().Operation_AddAttachBrace_CaretOrHighlight_WithDialog());
        }
        const QStringList items = Attachments();
        ASSERT_FALSE(items.isEmpty());
        EXPECT_TRUE(items.last().startsWith(QStringLiteral("Brace"))) << items.last().toStdString();
        EXPECT_EQ(items.last().contains(QStringLiteral("(-0.52,-2.16)")), basic == 2) << items.last().toStdString();
        ASSERT_TRUE(Model().Highlight_IsAttachBrace());
        EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), basic);
        ExpectOneUndoStep(before, undo);
    }
}

// In standard mode the caret's symbol takes what the brace, text and extend dialogs
// return: the caret stays and nothing is highlighted.
TEST_F(AttachAddsAndConversionsTest, DialogAddsInStandardModeHangOnTheCaretsSymbol)
{
    const struct
    {
        const char *Form;
        const char *Control; // set to Value before OK; nullptr for none
        const char *Value;
        const char *Kind;
        std::function<bool(TFormVyx4Main_Commands &)> Run;
    } rows[] = {
        {"TVyx4FormEditAttachBrace", nullptr, nullptr, "Brace",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddAttachBrace_CaretOrHighlight_WithDialog(); }},
        {"TVyx4FormEditAttachText", "btnedText", "abc", "Text",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddAttachText_CaretOrHighlight_WithDialog(); }},
        {"TVyx4FormEditAttachExtend", "ledABCText", "{a}", "Extend",
         [](TFormVyx4Main_Commands &C) { return C.Operation_AddAttachExtend_CaretOrHighlight_WithDialog(); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Kind);
        LoadDoc(QStringLiteral(" 1 2 | 3 4 | $ "));
        PlaceCaret(1, true);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        {
            DialogRunner runner;
            auto &script = runner.Expect(QString::fromLatin1(row.Form));
            if (row.Control)
                script.Set(QString::fromLatin1(row.Control), QString::fromLatin1(row.Value));
            script.OK();
            EXPECT_TRUE(row.Run(Cmd()));
        }
        const QStringList items = Attachments();
        ASSERT_EQ(items.size(), 1);
        EXPECT_TRUE(items[0].startsWith(QString::fromLatin1(row.Kind))) << items[0].toStdString();
        int32_t on = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsAttachments(a))
                on = Model().Attach_GetBasicIndex(a);
        EXPECT_EQ(on, 1);
        EXPECT_TRUE(Model().Highlight_IsEmpty());
        EXPECT_EQ(Model().GetCaretLeftPos(), 1);
        ExpectOneUndoStep(before, undo);
    }
}

} // namespace
