// The lyric commands and the edits through the symbols' dialogs on a real window: what
// each leaves in the score text, what it highlights, the undo step an applied edit takes
// (and the none a refusal or a cancelled dialog takes), and the messages they show.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "support/shell/DialogScript.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

using kvtest::MainWindowDoc;

// Runs the lyric commands and the dialog-driven edits on a real main window and reads the outcome
// back from the score text, the model and the undo ring. A test loads a voice with chosen word
// lines, places a caret or a highlight, calls one command, and compares the words, their notes and
// the undo count with what it noted before. Menus and dialogs are answered by runners or scripts
// that must be in place before the command is called. Commands that find their target through the
// highlight need extend mode set first and the highlight placed after it.
class LyricCommandsTest : public kvtest::MainWindowTest
{
protected:
    // The popup runner installed by a test holds references to that test's local variables, so it
    // must not stay installed for the next test.
    void TearDown() override
    {
        KvSetPopupRunner(nullptr);
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    // Puts the given lines into the document's .Words section. They come in pairs, a verse header
    // such as "W1:" followed by its words.
    void LoadWords(const QString &AVoice, const QStringList &AWords)
    {
        Load(kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Words"), AWords));
    }
    // The 7 is the length of ".Words" plus its carriage return, so the text starts right after the
    // header line. Trimming drops the blank lines before the next section.
    QString Words() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Words\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral(".Attachments"));
        return t.mid(from, to - from).trimmed();
    }
    // Left untrimmed, unlike Words(), so that tests can compare the exact spacing of the notes. It
    // ends at the blank line before the .Words header.
    QString Voice() const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Voice\r")) + 7;
        const qsizetype to = t.indexOf(QStringLiteral("\r\r.Words"));
        return t.mid(from, to - from);
    }
    // Gives -1 when there is no undo ring, which keeps that case apart from a ring that holds no
    // items.
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
    // An attach index of 0 or more wins and ABasic is then ignored. Callers pass -1 for the one
    // they don't mean.
    void Highlight(int32_t ABasic, int32_t AAttach)
    {
        TrecVyx4Highlight h;
        if (AAttach >= 0)
            h.InitializeToAttach(AAttach);
        else
            h.InitializeToBasic(ABasic);
        Form->SetHighlight(h);
        Form->Redraw_Fast(false);
    }
    // The attach index of the lyric with that word; -1.
    int32_t LyricOf(const QString &AWord)
    {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsLyric(a) && Model().Lyric_GetPureLyricData(a).Text == AWord)
                return a;
        return -1;
    }
    // The note of every lyric, in attach order, with its word.
    std::vector<std::pair<int32_t, QString>> Placed()
    {
        std::vector<std::pair<int32_t, QString>> placed;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsLyric(a))
                placed.push_back({Model().Attach_GetBasicIndex(a), Model().Lyric_GetPureLyricData(a).Text});
        // Sorted by note index and then by word, so two results are equal whatever order the model
        // keeps its attached symbols in.
        std::sort(placed.begin(), placed.end());
        return placed;
    }
    int32_t Verses()
    {
        int32_t verses = 0, lyrics = 0;
        Model().Lyric_GetInfo(verses, lyrics);
        return verses;
    }
};

// Barlines take an index of their own: the measures' notes are at 0 to 3, 5 to 8 and 10 to 13,
// with barlines at 4, 9 and 14.
const QString LyricVoice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |");

// ---------------------------------------------------------------------------------
// Verse merge

TEST_F(LyricCommandsTest, VersesOfOneNumberMergeInOneStepAndSayWhetherTheyDid)
{
    // Two blocks with the same verse number load as two verses. The merge brings the count down to
    // one and must leave each word on the note it had, hence the comparison with Placed().
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地"), QStringLiteral("W1@2,2:"),
                           QString::fromUtf8("春 夏")});
    ASSERT_EQ(Verses(), 2);
    const auto before = Placed();
    const QString words = Words();
    SetCaret(2, true);
    const int32_t undo = UndoCount();
    ExpectMessageBox(true, QString::fromUtf8("合并歌词段落: 操作成功."));
    ASSERT_TRUE(Cmd().Operation_MergeAllLyricVerses());
    EXPECT_EQ(UndoCount(), undo + 1) << "the snapshot comes before the message";
    EXPECT_EQ(Verses(), 1);
    EXPECT_EQ(Placed(), before);
    Undo();
    EXPECT_EQ(Words(), words);
    Redo();
    EXPECT_EQ(Verses(), 1);

    // Verse numbers 1 and 2 in one snapshot.
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地"), QStringLiteral("W2:"),
                           QString::fromUtf8("风 雨"), QStringLiteral("W1@2,2:"), QString::fromUtf8("春 夏"),
                           QStringLiteral("W2@2,2:"), QString::fromUtf8("秋 冬")});
    SetCaret(2, true);
    const int32_t undo2 = UndoCount();
    ExpectMessageBox(true, QString::fromUtf8("操作成功"));
    ASSERT_TRUE(Cmd().Operation_MergeAllLyricVerses());
    // Four blocks go in, two of each number. Blocks merge with those of their own number, so two
    // verses are left, and both merges together take a single undo step.
    EXPECT_EQ(Verses(), 2);
    EXPECT_EQ(UndoCount(), undo2 + 1);

    // A first verse locked at a row of its own merges nothing.
    LoadWords(LyricVoice, {QStringLiteral("W1(False,True,3.0):"), QString::fromUtf8("天 地"),
                           QStringLiteral("W1@2,2:"), QString::fromUtf8("春 夏")});
    SetCaret(2, true);
    const QString locked = Words();
    const int32_t undo3 = UndoCount();
    ExpectMessageBox(true, QString::fromUtf8("合并歌词段落: 操作失败."));
    EXPECT_FALSE(Cmd().Operation_MergeAllLyricVerses());
    EXPECT_EQ(Words(), locked);
    EXPECT_EQ(UndoCount(), undo3);
}

// ---------------------------------------------------------------------------------
// Single lyrics

TEST_F(LyricCommandsTest, PunctuationIsAddedAndRemovedThroughTheLyricEdit)
{
    const char *marks[] = {"", "，", "。", "！", "；", ",", ".", "!", ";"};
    // The kind is also the index into marks, so kind 2 must turn "天" into "天。". Entry 0 is empty
    // because kind 0 takes the mark away, which is tried once, after kind 1.
    for (int32_t kind = 1; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地")});
        // The mode is set before the highlight because entering extend mode places a highlight of
        // its own, which would replace the one the test wants.
        Form->SetEditMode(emExtend);
        Highlight(-1, LyricOf(QString::fromUtf8("天")));
        const int32_t undo = UndoCount();
        ASSERT_TRUE(Cmd().Operation_Lyric_AddBiaoDian_Highlight(kind));
        EXPECT_EQ(UndoCount(), undo + 1);
        const int32_t lyric = LyricOf(QString::fromUtf8("天") + QString::fromUtf8(marks[kind]));
        ASSERT_GE(lyric, 0) << Words().toStdString();
        EXPECT_TRUE(Model().Highlight_IsLyric()) << "the lyric stays highlighted";
        if (kind == 1) {
            ASSERT_TRUE(Cmd().Operation_Lyric_AddBiaoDian_Highlight(0));
            EXPECT_GE(LyricOf(QString::fromUtf8("天")), 0) << Words().toStdString();
        }
    }
}

TEST_F(LyricCommandsTest, ThePrefixMenuListsTheBuiltInPrefixesThenEachOwnOnceAndSetsTheChoice)
{
    // "(甲)" is used twice and "(男)" is one of the built-in prefixes. The expected menu therefore
    // adds just "(甲)" and "(乙)" after the six built-in ones.
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("{(甲)[天]} {(甲)[地]} {(乙)[人]} {(男)[和]}")});
    Form->SetEditMode(emExtend);
    const int32_t lyric = LyricOf(QString::fromUtf8("(乙)人"));
    ASSERT_GE(lyric, 0) << Words().toStdString();
    Highlight(-1, lyric);
    QStringList captions;
    // Plays the user's part: it notes each caption, with "-" for a separator, and returns the
    // chosen action. If "(女)" were not listed it would return null, as for a menu closed without a
    // choice.
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &) -> QAction * {
        QAction *pick = nullptr;
        for (QAction *a : AMenu.actions()) {
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->text() == QString::fromUtf8("(女)"))
                pick = a;
        }
        return pick;
    });
    ASSERT_TRUE(Cmd().Operation_Lyric_AddPrefix_Highlight());
    EXPECT_EQ(captions.join(u' '), QString::fromUtf8("(男) (女) (合) (齐) (独) (伴) (甲) (乙) - 删除前缀 - 设置前缀..."));
    // The lyric had "(乙)" before, so this shows that the chosen prefix replaces the old one and is
    // not put in front of it.
    EXPECT_EQ(Model().Lyric_GetPureLyricData(lyric).GetPrefixText(), QString::fromUtf8("(女)"));
}

TEST_F(LyricCommandsTest, ALyricEditNeverAdds)
{
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地")});
    TrecVyx4SymbolPureLyricData data = Model().Lyric_GetPureLyricData(LyricOf(QString::fromUtf8("天")));
    // Refused with either value of the last argument, although the index names a real lyric and
    // the data are its own.
    EXPECT_FALSE(Cmd().Operation_EditLyric(setAdd, LyricOf(QString::fromUtf8("天")), data, true));
    EXPECT_FALSE(Cmd().Operation_EditLyric(setAdd, LyricOf(QString::fromUtf8("天")), data, false));
}

// ---------------------------------------------------------------------------------
// Drags of a highlighted lyric

TEST_F(LyricCommandsTest, DraggedLyricsMoveWithTheRestOfTheirVerseOrMergeWithShift)
{
    // Notes 0..3, barline 4, notes 5..8.
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地 人")});
    Form->SetEditMode(emExtend);
    Highlight(-1, LyricOf(QString::fromUtf8("地")));
    int32_t undo = UndoCount();
    // "地" goes from note 1 to note 3, two notes on. "人" behind it also moves two notes, from 2 to
    // 5, because index 4 is the barline. "天" in front of it stays on note 0.
    ASSERT_TRUE(Cmd().Operation_Drag_MovingLyric_Highlight(3, 0));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(Placed(), (std::vector<std::pair<int32_t, QString>>{
                            {0, QString::fromUtf8("天")}, {3, QString::fromUtf8("地")}, {5, QString::fromUtf8("人")}}));

    // The verse's first lyric onto an earlier note with Shift: nothing.
    LoadWords(LyricVoice, {QStringLiteral("W1@1,2:"), QString::fromUtf8("天 地 人")});
    Form->SetEditMode(emExtend);
    Highlight(-1, LyricOf(QString::fromUtf8("天")));
    undo = UndoCount();
    const QString words = Words();
    EXPECT_FALSE(Cmd().Operation_Drag_MovingLyric_Highlight(0, ssShift));
    EXPECT_EQ(Words(), words);
    EXPECT_EQ(UndoCount(), undo);

    // Onto the previous lyric's note with Shift: one lyric of both, highlighted.
    Highlight(-1, LyricOf(QString::fromUtf8("地")));
    ASSERT_TRUE(Cmd().Operation_Drag_MovingLyric_Highlight(1, ssShift));
    // undo was read before the refused drag, so a count of exactly one more also shows that the
    // refusal took no step.
    EXPECT_EQ(UndoCount(), undo + 1);
    ASSERT_TRUE(Model().Highlight_IsLyric());
    // The texts join in score order, the earlier lyric first, although the later one was dragged.
    EXPECT_EQ(Model().Lyric_GetPureLyricData(Model().Highlight_GetAttachIndex()).Text, QString::fromUtf8("天地"));
}

// ---------------------------------------------------------------------------------
// Edits through dialogs

TEST_F(LyricCommandsTest, ANoteEditByIndexReplacesThatNoteOnlyAndARemoveIsRefused)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    SetCaret(3, true);
    const TrecVyx4Selection before = Form->GetSelection();
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_EditSymbol_Note(setChange, 1, QStringLiteral("5"), false));
    EXPECT_EQ(Voice(), QStringLiteral("1 5 3 4 |"));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(Form->GetSelection().CaretPos_Start.BasicIndex, before.CaretPos_Start.BasicIndex);
    EXPECT_EQ(Form->GetSelection().CaretPos_End.BasicIndex, before.CaretPos_End.BasicIndex);
    EXPECT_FALSE(Cmd().Operation_EditSymbol_Note(setRemove, 1, QStringLiteral("5"), false));
    EXPECT_EQ(Voice(), QStringLiteral("1 5 3 4 |"));
    EXPECT_EQ(UndoCount(), undo + 1);
}

TEST_F(LyricCommandsTest, AnArcEditThatCannotBePlannedSaysWhyAlsoInATest)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    TrecVyx4ArcABCInfo arc;
    arc.SetToDefault();
    // Each refused call shows its own message, so each needs its own expectation set up
    // beforehand, also the second one, whose last argument is true.
    ExpectMessageBox(true, QString::fromUtf8("无法编辑折行的弧线"));
    EXPECT_FALSE(Cmd().Operation_EditArc(setAdd, -1, arc, false));
    ExpectMessageBox(true, QString::fromUtf8("无法编辑折行的弧线"));
    EXPECT_FALSE(Cmd().Operation_EditArc(setChange, -1, arc, true));
}

// Enter and double click on a note and a lyric: OK changes, Remove removes (a note
// cannot be removed), Cancel changes nothing and takes no undo step.
TEST_F(LyricCommandsTest, EnterAndDoubleClickRunTheDialogAndApplyItsAnswer)
{
    enum TAnswer { aOK, aRemove, aCancel };
    struct Case {
        const char *Kind;
        bool bEnter;
        TAnswer Answer;
        bool bChanges;
    };
    // bChanges drives all the checks below: the return value, the text, the undo count and the
    // undo and redo round. Notes have no Remove row, which leaves four rows for notes and six for
    // lyrics.
    const Case cases[] = {
        {"note", true, aOK, true},       {"note", false, aOK, true},      {"note", true, aCancel, false},
        {"note", false, aCancel, false}, {"lyric", true, aOK, true},      {"lyric", false, aOK, true},
        {"lyric", true, aRemove, true},  {"lyric", false, aRemove, true}, {"lyric", true, aCancel, false},
        {"lyric", false, aCancel, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << (c.bEnter ? " Enter " : " double click ") << int(c.Answer));
        LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地")});
        const bool bNote = QString::fromLatin1(c.Kind) == QStringLiteral("note");
        const int32_t lyric = LyricOf(QString::fromUtf8("地"));
        // Enter acts on the highlight and so needs extend mode, while a double click names its
        // symbol by index and is run in standard mode.
        Form->SetEditMode(c.bEnter ? emExtend : emStandard);
        if (c.bEnter)
            Highlight(bNote ? 2 : -1, bNote ? -1 : lyric);
        const QString before = Text();
        const int32_t undo = UndoCount();
        kvtest::DialogRunner runner;
        kvtest::DialogScript &script =
            runner.Expect(bNote ? QStringLiteral("TVyx4FormEditNote") : QStringLiteral("TVyx4FormEditLyric"));
        // The answer has to differ from what is there, or the text comparison would see no change.
        // Note 2 is a 3 and gets 6; the lyric "地" gets "春".
        if (c.Answer == aOK)
            script.Set(bNote ? QStringLiteral("cbbDigit") : QStringLiteral("ledLyricText"),
                       bNote ? QVariant(6) : QVariant(QString::fromUtf8("春"))).OK();
        else if (c.Answer == aRemove)
            script.Remove();
        else
            script.Cancel();
        const bool ok = bNote ? (c.bEnter ? Cmd().EditHighlight_Note() : Cmd().Operation_DblClick_Note(2))
                              : (c.bEnter ? Cmd().EditHighlight_Lyric() : Cmd().Operation_DblClick_Lyric(lyric));
        EXPECT_EQ(ok, c.bChanges);
        EXPECT_EQ(Text() != before, c.bChanges);
        EXPECT_EQ(UndoCount(), undo + (c.bChanges ? 1 : 0));
        if (c.bChanges && c.Answer == aOK && !bNote) {
            EXPECT_GE(LyricOf(QString::fromUtf8("春")), 0);
        }
        if (c.bChanges && c.Answer == aRemove) {
            EXPECT_LT(LyricOf(QString::fromUtf8("地")), 0);
        }
        if (c.bEnter && bNote && c.bChanges) {
            EXPECT_TRUE(Model().Highlight_IsNote()) << "the note stays highlighted";
        }
        // Going back to exactly the old text proves that the one undo step holds the whole edit,
        // and redo must then bring the change back.
        if (c.bChanges) {
            Undo();
            EXPECT_EQ(Text(), before);
            Redo();
            EXPECT_NE(Text(), before);
        }
    }
}

TEST_F(LyricCommandsTest, TheVerseDialogOpensOnTheClickedLyricsVerse)
{
    LoadWords(LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地 人")});
    kvtest::DialogRunner runner;
    QString selected;
    // The selection is read while the dialog is open, since the dialog is closed by the time the
    // command returns. If the memo is not found, selected stays empty and the last check fails.
    runner.Expect(QStringLiteral("TVyx4FormEditLyricVerse"))
        .Inspect([&selected](QDialog &ADialog) {
            if (auto *memo = kvtest::DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("memLyricsABCText")))
                selected = memo->textCursor().selectedText();
        })
        .Cancel();
    EXPECT_FALSE(Cmd().DoEditLyricVerse(LyricOf(QString::fromUtf8("地"))));
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(selected.trimmed(), QString::fromUtf8("地"));
}

} // namespace
