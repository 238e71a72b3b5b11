// Every kind of symbol edited through its dialog on a real window, reached as a user
// reaches it: Enter on the highlighted symbol and a double click on it. What each dialog
// answer leaves in the score text, and that undo puts the text back. Also the branch
// dialog's edit-in-place button and the way into the verse dialog for a new verse.
#include "shell/MainWindowFixture.h"

#include "dialogs/frmEditText.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "support/shell/DialogScript.h"
#include "dialogs/frmOperationHint.h"

#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

using kvtest::MainWindowDoc;

// Each test loads a small document, finds its symbol by kind or index, queues the dialog answers
// in a DialogRunner, and only then triggers the edit. The checks read the score text and the undo
// count rather than the dialog, so a dialog that closes without writing its change still fails.
class DialogEditKindsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The hint flags live outside the fixture, so they are reset for each test. The verse
        // tests below queue answers for FormOperationHint and rely on it appearing, whatever ran
        // earlier.
        OperationHint_ResetShownFlags();
        // The double click handler takes no arguments, so the held keys reach it through this
        // reader. Returning FKeys keeps the state of the real keyboard out of the tests.
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader([this] { return FKeys; });
    }
    void TearDown() override
    {
        // The reader is static and its lambda captures this fixture, so it must be cleared before
        // the fixture is destroyed; a later call would otherwise read FKeys through a dangling
        // pointer.
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(nullptr);
        // Drops any modal runner still installed, so that a test that stopped early does not leave
        // its answers to the next one.
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }

    // A document of the voice with one line added to the attachments or the page section.
    void LoadWith(const QString &AVoice, const QString &AAttachment, const QString &APage = QString(),
                  const QString &AWords = QString())
    {
        // An empty argument becomes an empty list, so nothing is added to that section; a list
        // holding one empty string would ask for a blank line instead. A single argument may still
        // hold several lines joined by "\r", as the verse words do.
        const auto lines = [](const QString &ALine) { return ALine.isEmpty() ? QStringList() : QStringList{ALine}; };
        QString doc = kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Words"), lines(AWords));
        doc = kvtest::WithSectionLines(doc, QStringLiteral(".Attachments"), lines(AAttachment));
        Load(kvtest::WithSectionLines(doc, QStringLiteral(".Page"), lines(APage)));
    }
    // A section's lines, without its heading and the empty lines.
    QString Section(const QString &AName) const
    {
        // Lines of the score text end in "\r", so the heading is matched together with its line
        // end. In ".Page\rA\r.Words\r" the heading is at 0, from is 5 + 1 = 6, next is 7, and
        // mid(6, 1) gives "A".
        const QString t = Text();
        const qsizetype head = t.indexOf(AName + u'\r');
        // An absent section gives a null string, which compares equal to an empty one. A row that
        // expects "" therefore passes whether the heading stays with nothing under it or goes too.
        if (head < 0)
            return QString();
        const qsizetype from = head + AName.size() + 1;
        // The section runs to the next line that begins with a dot, or to the end of the text when
        // there is none, which is what a length of -1 means to mid.
        const qsizetype next = t.indexOf(QStringLiteral("\r."), from);
        // The ends are trimmed, so callers must trim the text they compare with; several voices in
        // this file end in a space.
        return t.mid(from, next < 0 ? -1 : next - from).trimmed();
    }

    // The first symbol of the kind: an attach symbol, a page symbol or a basic symbol.
    TrecVyx4SymbolBufferIndex FirstOf(TVyx4SymbolType AKind)
    {
        // When no buffer holds the kind, this index comes back as constructed. Callers check
        // IsAttach, IsPage or IsBasic before they rely on it.
        TrecVyx4SymbolBufferIndex index;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_GetSymbolType(a) == AKind) {
                index.InitializeToAttach(a);
                return index;
            }
        for (int32_t p = 0; p < Model().PageBuffer_GetCount(); ++p)
            if (Model().PageBuffer_GetSymbolType(p) == AKind) {
                index.InitializeToPage(p);
                return index;
            }
        for (int32_t b = 0; b < Model().Basic_GetCount(); ++b)
            if (Model().Basic_GetSymbolType(b) == AKind) {
                index.InitializeToBasic(b);
                return index;
            }
        return index;
    }
    // Takes the index as given, without checking it against the buffer. Indexes count barlines and
    // rests as well as notes: in "1 2 3 4 | 0 6" the barline is 4 and the rest is 5.
    static TrecVyx4SymbolBufferIndex BasicAt(int32_t ABasic)
    {
        TrecVyx4SymbolBufferIndex index;
        index.InitializeToBasic(ABasic);
        return index;
    }
    void HighlightSymbol(const TrecVyx4SymbolBufferIndex &AIndex)
    {
        // An index that is neither attach nor page is treated as basic, so an index FirstOf could
        // not fill must not be passed here.
        TrecVyx4Highlight h;
        if (AIndex.IsAttach())
            h.InitializeToAttach(AIndex.BufferInex);
        else if (AIndex.IsPage())
            h.InitializeToPage(AIndex.BufferInex);
        else
            h.InitializeToBasic(AIndex.BufferInex);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    // Enter as the score panel receives it.
    void PressEnter() { Key(Form->ScorePanel, Qt::Key_Return); }
    // A double click with the mouse over the symbol, the keys held as given.
    void DoubleClick(const TrecVyx4SymbolBufferIndex &AIndex, TShiftState AKeys = 0)
    {
        // The position under the mouse is set directly instead of being worked out from pixels.
        // Resetting it first matters because just one of the three indexes is filled below; one
        // left from an earlier click would name a second symbol.
        Form->CurrBufferPos.SetToDefault();
        if (AIndex.IsAttach())
            Form->CurrBufferPos.AttachIndex = AIndex.BufferInex;
        else if (AIndex.IsPage())
            Form->CurrBufferPos.PageSymbolIndex = AIndex.BufferInex;
        else
            Form->CurrBufferPos.BasicIndex = AIndex.BufferInex;
        // The keys count as held only while the handler runs. They are released straight after it,
        // so a later event in the same test sees none.
        FKeys = AKeys;
        Form->Mouse().OnScorePanelEvent_PaintBoxMouseDblClick();
        FKeys = 0;
    }

    TShiftState FKeys = 0;
};

// ---------------------------------------------------------------------------------
// Enter and double click, kind by kind

// The controls a user sets before OK: "name=value" steps separated by ";"; a value "#n"
// picks the item n of a radio group or list (or ticks a box), any other value is typed.
void DialogEditSetControls(kvtest::DialogScript &AScript, const char *ASteps)
{
    // Steps are applied in the order written, which lets a row tick a box before it fills the
    // field beside it. "cbForceVertLocation=#1;ledVertOffsetCoef=1.5" sets the integer 1 on the
    // first control, then the string "1.5" on the second.
    for (const QString &step : QString::fromUtf8(ASteps).split(u';')) {
        // The value is everything after the first "=", so it may contain further "=" signs. It
        // cannot contain ";", which always starts a new step.
        const QString name = step.section(u'=', 0, 0), value = step.section(u'=', 1);
        // The variant's type carries the distinction to the script: "#2" is passed as the integer
        // 2 and "6.5" as a string. Typed text that itself begins with "#" cannot be expressed.
        AScript.Set(name, value.startsWith(u'#') ? QVariant(value.mid(1).toInt()) : QVariant(value));
    }
}

enum TDialogEditAnswer { deaOK, deaRemove, deaCancel };

// One symbol kind with its dialog and the section text expected after each answer. Text is
// compared whole, so a row also pins the parts of the section that the edit must leave alone.
struct DialogEditKindRow
{
    const char *Kind;
    // FirstOf searches by this type, so when Before holds several symbols of the kind, the first
    // is the one edited. The volta row changes "[1." and leaves "[2." as it was.
    TVyx4SymbolType Type;
    const char *Section; // the section the symbol is written in
    const char *Before;  // that section's text
    const char *Form;
    const char *Controls; // set before OK
    // The section as the program writes it after the edit, which can differ in more than the
    // edited field. The text box goes in as "10,20 = 40" and comes out as "10.00,20.00 = 60.0"
    // with a colour and a flag added.
    const char *AfterOK;
    const char *AfterRemove; // nullptr: the dialog has no Remove button
    bool bEnter;             // Enter opens it (on the highlight in extend or page mode)
};

// The voice under the rows whose symbol is written in the attachments or the page section. Rows of
// the voice section bring their own.
const char *const DialogEditVoice = "1 2 3 4 | 5 6 7 1 | $ ";

const DialogEditKindRow DialogEditKindRows[] = {
    {"special text", sbstAttachText, ".Attachments",
     "Text@@1(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False", "TVyx4FormEditAttachText",
     "ledOffsetCoefY=-3.5", "Text@@1(0.00,-3.50) = AttachText1, a, {}, [], $FF000000, True, False", "", true},
    {"extend", sbstAttachExtend, ".Attachments", "Extend@@1(-2.50,0.00) = {{\\xf00c}}", "TVyx4FormEditAttachExtend",
     "ledOffsetCoefY=1.5", "Extend@@1(-2.50,1.50) = {{\\xf00c}}", "", true},
    {"brace", sbstAttachBrace, ".Attachments", "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Left, 4.5, []",
     "TVyx4FormEditAttachBrace", "ledLength=6.5", "Brace@@1(-1.00,-1.00) = ZhiKuoHao, Left, 6.5, []", "", true},
    {"special arc", sbstAttachArc, ".Attachments", "Arc@@1(0.00,-1.00) = Left, 0, 4.00, 4.00, 0, False, 0, False",
     "TVyx4FormEditAttachArc", "ledLength=6", "Arc@@1(0.00,-1.00) = Left, 0, 12.00, 6.00, 0, False, 0, False", "",
     true},
    {"dynamic", sbstAttachDynamic, ".Attachments",
     "Dynamic@@2(-2.50,0.50) = 3.50, False, False, False, $FF000000, True", "TVyx4FormEditAttachDynamic", "ledLength=5",
     "Dynamic@@2(-2.50,0.50) = 5.00, False, False, False, $FF000000, True", "", true},
    {"special volta", sbstAttachFangZi, ".Attachments", "FangZi@@1(0.00,0.00) = Full, 6.00, 1., False, True",
     "TVyx4FormEditAttachFangZi", "ledLength=8", "FangZi@@1(0.00,0.00) = Full, 8.00, 1., False, True", "", true},
    {"often-used", sbstAttachOften, ".Attachments", "Often@@2(0.00,0.00) = HuanQi, {}", "TVyx4FormEditAttachOften",
     "ledOffsetCoefY=1.5", "Often@@2(0.00,1.50) = HuanQi, {}, [], $FF000000, True", "", true},
    {"branch", sbstAttachBranch, ".Attachments", "Branch@@2(-2.70,0.00) = False, 4, 4, 0, {1 2}, {}, {}, [UD], False",
     "TVyx4FormEditAttachBranch", "ledOffsetCoefY=-2",
     "Branch@@2(-2.70,-2.00) = False, 4, 4, 0, {1 2}, {}, {}, [UD], False, SubStyleNormal, Lyric, $FF000000, True", "",
     true},
    {"text box", sbstMemo, ".Page", "Memo@1,10,20 = 40, Memo1, AlignLeft, False, text", "TVyx4FormEditMemo",
     "ledLayoutWidth=60", "Memo@1,10.00,20.00 = 60.0, Memo1, AlignLeft, False, $FF000000, True, text", "", true},
    {"title block", sbstTitleBlock, ".Page",
     "TitleBlock@1,10.00,40.00 = 180.0, {引子}, {{茉莉花}}, {}, {}, {}, {}, {}, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, "
     "$FF102030, False",
     "TVyx4FormEditTitleBlock", "ledText1=新题",
     "TitleBlock@1,10.00,40.00 = 180.0, {引子}, {新题}, {}, {}, {}, {}, {}, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, "
     "$FF102030, False",
     "", true},
    {"volta", sbstFangZi, ".Voice", "1 2 |: 3 4 |[1. 5 6 :|[2. 7 1 | $ ", "TVyx4FormEditFangZi", "ledExtraOffsetY=1.5",
     "1 2 |: 3 4 |[1.+A1.50 5 6 :|[2. 7 1 | $", "1 2 |: 3 4 | 5 6 :|[2. 7 1 | $", true},
    {"arc", sbstArc, ".Voice", " (1 2 3) 4 | $ ", "TVyx4FormEditArc", "cbForceVertLocation=#1;ledVertOffsetCoef=1.5",
     "{(,1.50}1 2 3) 4 | $", "1 2 3 4 | $", true},
    {"articulation", sbstArticulation, ".Voice", "{DunYin}1 2 3 4 | $ ", "TVyx4FormEditArticulation", "rdgType=#2",
     "{BaoChiYin}1 2 3 4 | $", "1 2 3 4 | $", true},
    {"text", sbstText, ".Voice", "1 2 \"rit.\" 3 4 | $ ", "TVyx4FormEditText", "btnedText=a tempo",
     "1 2 \"a\\stempo\" 3 4 | $", "1 2 3 4 | $", true},
    {"barline", sbstBarline, ".Voice", "1 2 3 4 | 5 6 7 1 | $ ", "TVyx4FormEditBarline", "rdgStyle=#1",
     "1 2 3 4 |: 5 6 7 1 | $", nullptr, true},
    {"Return", sbstReturn, ".Voice", "1 2 3 4 | $ 5 6 7 1 |", "TVyx4FormEditReturn", "ledIndent=2",
     "1 2 3 4 | $(False,2.00) 5 6 7 1 |", nullptr, true},
    // Like the barline's and the meter's, the marker's dialog has no Remove button.
    {"accompaniment marker", sbstAccompMarker, ".Voice", "1 ( 2 3 ) 4 | $ ", "TVyx4FormEditAccompMarker", "rdgType=#1",
     "1 ) 2 3 ) 4 | $", nullptr, true},
    {"meter", sbstMeter, ".Voice", "3/4 1 2 3 | $ ", "TVyx4FormEditMeter", "rdgMeters=#2", "2/2 1 2 3 | $", nullptr,
     false},
};

// Every combination of row, way in and answer starts from a freshly loaded document, so no case
// depends on the one before it.
TEST_F(DialogEditKindsTest, EveryKindIsChangedOrRemovedByItsDialogAndCancelLeavesIt)
{
    for (const DialogEditKindRow &row : DialogEditKindRows)
        for (const bool bEnter : {true, false})
            for (const TDialogEditAnswer answer : {deaOK, deaRemove, deaCancel}) {
                // Skips combinations that do not exist. The meter row has neither Enter nor
                // Remove, so it runs just twice: a double click answered with OK and one answered
                // with Cancel.
                if ((bEnter && !row.bEnter) || (answer == deaRemove && !row.AfterRemove))
                    continue;
                SCOPED_TRACE(testing::Message() << row.Kind << (bEnter ? ", Enter, " : ", double click, ")
                                                << (answer == deaOK       ? "OK"
                                                    : answer == deaRemove ? "Remove"
                                                                          : "Cancel"));
                const QString section = QString::fromLatin1(row.Section);
                const bool bVoice = section == QStringLiteral(".Voice");
                const QString before = QString::fromUtf8(row.Before);
                if (bVoice)
                    LoadWith(before, QString());
                else if (section == QStringLiteral(".Page"))
                    LoadWith(QString::fromLatin1(DialogEditVoice), QString(), before);
                else
                    LoadWith(QString::fromLatin1(DialogEditVoice), before);
                // The text must come back exactly as it was given before anything is edited.
                // Otherwise a difference found later could come from loading rather than from the
                // dialog.
                ASSERT_EQ(Section(section).toStdString(), before.trimmed().toStdString());
                const TrecVyx4SymbolBufferIndex index = FirstOf(row.Type);
                ASSERT_TRUE(index.IsAttach() || index.IsPage() || index.IsBasic());
                // Taken after loading and before the edit: the whole text, not just the section,
                // so that Cancel and undo are also checked for side effects elsewhere.
                const QString text = Text();
                const int32_t undo = UndoSteps();

                // The runner has to exist, with its script complete, before the key or click is
                // sent, because the dialog is answered while that call is still running.
                kvtest::DialogRunner runner;
                kvtest::DialogScript &script = runner.Expect(QString::fromLatin1(row.Form));
                if (answer == deaOK) {
                    DialogEditSetControls(script, row.Controls);
                    script.OK();
                } else if (answer == deaRemove)
                    script.Remove();
                else
                    script.Cancel();
                if (bEnter) {
                    // Enter acts on the highlight, and page symbols are highlighted in page mode
                    // while attachments and basic symbols use extend mode. The mode is set before
                    // the highlight.
                    Form->SetEditMode(index.IsPage() ? emPage : emExtend);
                    HighlightSymbol(index);
                    PressEnter();
                } else {
                    Form->SetEditMode(emStandard);
                    DoubleClick(index);
                }
                // Exactly one dialog: neither a missed opening nor a second question after the
                // answer passes.
                EXPECT_EQ(runner.Shown.size(), 1u);

                const QString expected = QString::fromUtf8(answer == deaOK       ? row.AfterOK
                                                           : answer == deaRemove ? row.AfterRemove
                                                                                 : row.Before)
                                             .trimmed();
                EXPECT_EQ(Section(section).toStdString(), expected.toStdString());
                // Cancel must leave no undo step either. The continue is needed because there is
                // then nothing of this case to undo, and the undo check below would not apply.
                if (answer == deaCancel) {
                    EXPECT_EQ(Text(), text);
                    EXPECT_EQ(UndoSteps(), undo);
                    continue;
                }
                // One answer is one step, however many fields the row set; the arc row sets two
                // controls and still adds one.
                EXPECT_EQ(UndoSteps(), undo + 1);
                // Enter leaves the changed symbol highlighted and nothing highlighted once it is gone.
                if (bEnter && answer == deaRemove) {
                    EXPECT_TRUE(Model().Highlight_IsEmpty());
                }
                // The standard arc's, the volta's, the barline's and the accompaniment
                // marker's edits rewrite the voice and leave nothing highlighted.
                const bool bKept = row.Type != sbstArc && row.Type != sbstFangZi && row.Type != sbstBarline &&
                                   row.Type != sbstAccompMarker;
                if (bEnter && answer == deaOK) {
                    // The symbol is looked up again by kind, because an edit may rebuild the
                    // buffers and the index taken before it need not still hold. For the kinds
                    // that are not kept, the highlighted symbol must be null.
                    EXPECT_EQ(Model().Highlight_GetSymbol(),
                              bKept ? Model().GetSymbolFromSymbolBufferIndex(FirstOf(row.Type)) : nullptr);
                }
                // Undo is compared on the whole text, and redo on the section against the same
                // expected string as the first edit, so both directions are covered.
                Form->ViewCommands().Operation_Undo();
                EXPECT_EQ(Text(), text);
                Form->ViewCommands().Operation_Redo();
                EXPECT_EQ(Section(section).toStdString(), expected.toStdString());
            }
}

// The text dialog previews the new text after the part of its line that stands before it.
TEST_F(DialogEditKindsTest, TheTextDialogPreviewsTheLineBeforeTheText)
{
    LoadWith(QStringLiteral("1 2 \"rit.\" 3 4 | $ "), QString());
    const TrecVyx4SymbolBufferIndex text = FirstOf(sbstText);
    ASSERT_TRUE(text.IsBasic());
    QString left;
    // Starting values that the expectations below reject, so an Inspect that never ran or found
    // another dialog class cannot pass.
    float x = -1.0f, firstX = -1.0f;
    kvtest::DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditText"))
        .Inspect([&](QDialog &ADialog) {
            if (auto *form = dynamic_cast<TVyx4FormEditText *>(&ADialog)) {
                // The preview values are copied out here because the dialog may no longer exist
                // once the double click returns.
                left = form->ForPreview_ABCText_Left;
                x = form->ForPreview_X_Left;
                firstX = form->ForPreview_FirstSymbolRefPt.X;
            }
        })
        .Cancel();
    Form->SetEditMode(emStandard);
    DoubleClick(text);
    EXPECT_EQ(left.trimmed(), QStringLiteral("1 2"));
    EXPECT_NEAR(firstX, Model().Basic_GetSymbol(0)->Pos().X, 0.001f);
    EXPECT_NEAR(x, Model().Basic_GetSymbol(text.BufferInex)->Pos().X, 0.001f);
    // The text stands third in the line, after "1 2", so its position must lie to the right of the
    // first symbol. Without this, two equal positions could satisfy the checks above.
    EXPECT_GT(x, firstX);
}

// ---------------------------------------------------------------------------------
// The branch dialog's edit-in-place button

TEST_F(DialogEditKindsTest, TheBranchDialogsInPlaceButtonEntersEditingOfThatBranch)
{
    for (const bool bEnter : {true, false}) {
        SCOPED_TRACE(bEnter ? "Enter" : "double click");
        LoadWith(QString::fromLatin1(DialogEditVoice),
                 QStringLiteral("Branch@@2(-2.70,0.00) = False, 4, 4, 0, {1 2}, {}, {}, [UD], False"));
        const TrecVyx4SymbolBufferIndex branch = FirstOf(sbstAttachBranch);
        ASSERT_TRUE(branch.IsAttach());
        bool bEditingInWindow = false, bBranchHighlighted = false;
        kvtest::DialogRunner runner;
        // Two dialogs are queued, and they are answered in this order. The offset is changed
        // before the button is pressed, to show that leaving through the button keeps the change
        // as OK would.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Set(QStringLiteral("ledOffsetCoefY"), QStringLiteral("-3"))
            .Press(QStringLiteral("btnWithinSymbolEdit"));
        // The in-place window is up while that branch is edited; Escape in it ends the editing.
        runner.Expect(QStringLiteral("TVyx4FormWithinSymbolEdit_AttachBranch"))
            .Inspect([&](QDialog &) {
                // Read while the in-place window is up, since the Escape that follows turns the
                // editing off and the state could not be seen afterwards.
                bEditingInWindow =
                    Model().WithinSymbolEdit_GetEnable() &&
                    Model().InternalStatus.WithinSymbolEditStatusInfo.BufferIndex_Branch == branch.BufferInex;
                bBranchHighlighted =
                    Model().Highlight_IsAttach() && Model().Highlight_GetAttachIndex() == branch.BufferInex;
            })
            .Key(Qt::Key_Escape);
        if (bEnter) {
            Form->SetEditMode(emExtend);
            HighlightSymbol(branch);
            PressEnter();
        } else {
            Form->SetEditMode(emStandard);
            DoubleClick(branch);
        }
        EXPECT_EQ(runner.Shown.size(), 2u);
        // Only the start of the line is compared: the typed "-3" is written as "-3.00", and the
        // fields after the offset are not this test's concern.
        EXPECT_TRUE(Section(QStringLiteral(".Attachments")).startsWith(QStringLiteral("Branch@@2(-2.70,-3.00)")))
            << "the dialog's change is applied before the editing starts: "
            << Section(QStringLiteral(".Attachments")).toStdString();
        EXPECT_TRUE(bEditingInWindow);
        EXPECT_TRUE(bBranchHighlighted);
        EXPECT_FALSE(Model().WithinSymbolEdit_GetEnable());
    }
}

// ---------------------------------------------------------------------------------
// A new verse through the verse dialog

const char *const DialogEditVerseVoice = "1 2 3 4 | 0 6 7 1 | $ ";

TEST_F(DialogEditKindsTest, ANewVerseIsNumberedByTheVersesOverItsNoteAndARestAsksFirst)
{
    // The two verses cover just the first two notes. Notes 0 and 1 therefore have two verses over
    // them and a new one starts at 3, while notes 2 and 6 have none and start at 1.
    const QString words = QString::fromUtf8("W1:\r天 地\rW2:\r风 雨");
    // The dialog's first verse number is one more than the verses already over the note.
    const struct
    {
        int32_t Note;
        int StartVerse;
    } rows[] = {{0, 3}, {1, 3}, {2, 1}, {6, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Note);
        LoadWith(QString::fromLatin1(DialogEditVerseVoice), QString(), QString(), words);
        // Index 4 is the barline and 5 the rest, so 6 is the first sounding note of the second
        // bar.
        ASSERT_TRUE(Model().Basic_IsNote(row.Note));
        const QString before = Text();
        const int32_t undo = UndoSteps();
        // Stays -1 if the spin box is not found, which no row expects.
        int shown = -1;
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
            .Inspect([&shown](QDialog &ADialog) {
                if (auto *spin = kvtest::DialogControlAs<QSpinBox>(ADialog, QStringLiteral("sedStartVerseNumber")))
                    shown = spin->value();
                if (auto *memo = kvtest::DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("memLyricsABCText")))
                    memo->setPlainText(QString::fromUtf8("春 秋"));
            })
            .OK();
        Form->SetEditMode(emStandard);
        DoubleClick(BasicAt(row.Note));
        EXPECT_EQ(shown, row.StartVerse);
        EXPECT_TRUE(Section(QStringLiteral(".Words")).contains(QStringLiteral("W%1").arg(row.StartVerse)))
            << Section(QStringLiteral(".Words")).toStdString();
        // Finds the first character typed in the dialog among the lyrics. It does not occur in the
        // words loaded, so a match can only come from the new verse, and its note must be the one
        // clicked.
        int32_t spring = -1;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsLyric(a) && Model().Lyric_GetPureLyricData(a).Text == QString::fromUtf8("春"))
                spring = a;
        ASSERT_GE(spring, 0);
        EXPECT_EQ(Model().Attach_GetBasicIndex(spring), row.Note);
        EXPECT_EQ(UndoSteps(), undo + 1);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), before);
    }

    // From a rest the hint asks first: No ends the command before the dialog, Yes opens it.
    for (const bool bYes : {false, true}) {
        SCOPED_TRACE(bYes ? "Yes" : "No");
        LoadWith(QString::fromLatin1(DialogEditVerseVoice), QString(), QString(), words);
        // Basic_IsNote is true of a rest as well, so the command cannot tell the two apart by this
        // check alone.
        ASSERT_TRUE(Model().Basic_IsNote(5));
        Form->SetEditMode(emExtend);
        HighlightSymbol(BasicAt(5));
        const QString before = Text();
        QString restHint;
        kvtest::DialogRunner runner;
        // Two hints appear one after the other under the same form name. The first is always
        // answered Yes; the second is the question about the rest, and its text is kept to prove
        // which one it was.
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
        kvtest::DialogScript &rest =
            runner.Expect(QStringLiteral("FormOperationHint")).Inspect([&restHint](QDialog &ADialog) {
                if (auto *hint = dynamic_cast<TVyx4FormOperationHint *>(&ADialog))
                    restHint = hint->memHint->toPlainText();
            });
        if (bYes) {
            rest.Press(QStringLiteral("btnYes"));
            // The verse dialog is cancelled, so both passes return false and leave the text alone.
            // What separates them is whether this dialog is expected at all.
            runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse")).Cancel();
        } else
            rest.Press(QStringLiteral("btnNo"));
        EXPECT_FALSE(Cmd().Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
        EXPECT_TRUE(restHint.contains(QString::fromUtf8("休止符"))) << restHint.toStdString();
        EXPECT_EQ(Text(), before);
    }
}

TEST_F(DialogEditKindsTest, ANewVerseInExtendModeNeedsAHighlightedNote)
{
    LoadWith(QString::fromLatin1(DialogEditVerseVoice), QString());
    Form->SetEditMode(emExtend);
    // Confirms that the index used in the first pass really is a barline, so the refusal is for a
    // symbol that is not a note.
    ASSERT_TRUE(Model().Basic_IsBarline(4));
    const QString before = Text();
    const int32_t undo = UndoSteps();
    // The barline is tried first, then -1 for no highlight at all. The text and undo count are
    // taken once, before the loop, because neither pass may change them.
    for (const int32_t highlighted : {4, -1}) {
        SCOPED_TRACE(highlighted);
        if (highlighted >= 0)
            HighlightSymbol(BasicAt(highlighted));
        else {
            // A default highlight clears the barline left highlighted by the previous pass.
            Form->SetHighlight(TrecVyx4Highlight());
            Form->Redraw_Fast(false);
        }
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
        // Registered before the command runs, because the box appears during the call, after the
        // hint has been answered Yes.
        ExpectMessageBox(true, QString::fromUtf8("扩展模式下，要想添加歌词段落，必须先点击段首歌词对应的音符."));
        EXPECT_FALSE(Cmd().Operation_AddLyricVerse_CaretOrHighlight_WithDialog());
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(UndoSteps(), undo);
    }
}

// A double click on a paragraph mark, an indent the score text cannot hold typed in its
// dialog: OK refuses it with "存在非法数值！" and the dialog stays open; a number that
// reads back is written, and the file opened again has it.
TEST_F(DialogEditKindsTest, TheParagraphDialogRefusesAnIndentTheTextCannotHold)
{
    for (const char *typed : {"1e30", "3000000000", "-1e12"}) {
        SCOPED_TRACE(typed);
        LoadWith(QStringLiteral("1 2 3 4 | $ 5 6 7 1 |"), QString());
        const int32_t undo = UndoSteps();
        ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        kvtest::DialogRunner runner;
        // One script presses OK twice on the same dialog: the first is refused, then the indent is
        // replaced and the second is accepted. Shown must hold one entry, which proves that the
        // dialog stayed open and was not opened again.
        runner.Expect(QStringLiteral("TVyx4FormEditReturn"))
            .Set(QStringLiteral("ledIndent"), QString::fromLatin1(typed))
            .OK()
            .Set(QStringLiteral("ledIndent"), QStringLiteral("12.5"))
            .OK();
        Form->SetEditMode(emStandard);
        DoubleClick(FirstOf(sbstReturn));
        EXPECT_EQ(runner.Shown.size(), 1u);
        EXPECT_EQ(Section(QStringLiteral(".Voice")), QStringLiteral("1 2 3 4 | $(False,12.50) 5 6 7 1 |"));
        // One step in all, so the refused OK left nothing in the undo history.
        EXPECT_EQ(UndoSteps(), undo + 1);
        // The name is copied before saving, so that the reload opens the same file whatever the
        // form does with its own field.
        const QString saved = Form->FileNameOpened;
        ASSERT_TRUE(Form->Files().Operation_SaveFile());
        ASSERT_TRUE(Form->Files().LoadFile(saved, QString(), false));
        // Paragraph 0 is the one ended by the first "$", the mark that was double clicked. The
        // value is read from the reloaded model, so it has passed through the written "12.50".
        EXPECT_NEAR(Model().Paragraph_GetIndentValue(0), 12.5f, 0.001f);
    }
}

} // namespace
