// The keys of extend mode by the kind of the highlighted symbol, pressed on the score as
// a user presses them: what each leaves in the score text, what stays highlighted, and the
// one undo step an applied edit takes. Also the rhythm-pattern menu after typed notes.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvNotBuilt.h"
#include "shell/frmVyx4Main.Actions.h"
#include "gui/KvPopupSeam.h"
#include "tools/menus/KvCellPopupMenu.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

using kvtest::MainWindowDoc;
using M = TVyx4SimpleBuffer;

// Positions in the score count barlines as well as notes: the first four notes are 0 to 3, the
// barline is 4 and the note after it is 5. That is why a lyric pushed on from note 3 is expected
// at 5 in the checks below.
const QString KindKeys_LyricVoice = QStringLiteral("1 2 3 4 | 5 6 7 1 | 1 2 3 4 |");

// Builds a whole score text from one voice line and optional lines for the lyrics and the attached
// symbols; a test passes only the part it is about.
QString KindKeys_Doc(const QString &AVoice, const QStringList &AWords = {}, const QStringList &AAttachments = {})
{
    // The two sections are filled one after the other, the second call working on the text the
    // first one returned.
    const QString text = kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Words"), AWords);
    return kvtest::WithSectionLines(text, QStringLiteral(".Attachments"), AAttachments);
}

QString KindKeys_Lyrics()
{
    // One verse of four words for eight notes. With no start position in the header the words sit
    // on notes 0 to 3, which leaves free notes on the right but none on the left of the first
    // word.
    return KindKeys_Doc(KindKeys_LyricVoice, {QStringLiteral("W1:"), QString::fromUtf8("天 地 人 和")});
}

QString KindKeys_BranchDoc()
{
    // The notes inside the first braces, 5 6 | 7, differ from the voice's own 1 2, so a paste of
    // the branch can be told from a copy of the voice.
    return KindKeys_Doc(QStringLiteral("1 2 $"), {},
                        {QStringLiteral("Branch@1,2(0.00,0.00) = False, 4, 4, 0, {5 6 | 7}, {}, {}, [UD], False")});
}

// Gives the tests key presses on the score panel, lookups of attached symbols by kind or word, and
// readers for single sections of the score text. It also gathers the names of features that report
// themselves as not built, and the tests expect that list to be empty.
class ExtendModeKindKeysTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The recorder holds a pointer to this fixture, so it must be taken out again before the
        // fixture goes.
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        // Popup runners set by a test capture its local variables by reference. A failed ASSERT
        // leaves the test body early, so they are cleared here as well, where it happens whatever
        // way the test ended.
        KvSetPopupRunner(nullptr);
        KvCellPopupMenu::SetPopupRunner(nullptr);
        MainWindowTest::TearDown();
    }

    void Press(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        // The key goes to the score panel, and the event queue is then run, so that work the key
        // has posted is finished before the caller checks the score.
        Key(Form->ScorePanel, AKey, AMods);
        QCoreApplication::processEvents();
    }
    // Loads the document and enters extend mode by its key.
    void LoadInExtendMode(const QString &ADoc)
    {
        Load(ADoc);
        Form->ScorePanel->setFocus();
        Press(Qt::Key_F2, Qt::ControlModifier);
        // A fatal assert needs a function returning void. When it fails it leaves this helper
        // only, not the test that called it.
        ASSERT_EQ(Form->EditMode(), emExtend);
    }
    // Returns the lowest attachment index the predicate accepts, or -1 when there is none. The
    // index is a position in the present score, so after an edit look the symbol up again unless
    // the edit is known to leave the order alone.
    int32_t FirstAttach(const std::function<bool(const M &, int32_t)> &AIs)
    {
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (AIs(Model(), a))
                return a;
        return -1;
    }
    // Compares the bare word, exactly. If two lyrics had the same word the first would be
    // returned, so the documents used with it have distinct words.
    int32_t LyricOf(const QString &AWord)
    {
        return FirstAttach([&](const M &m, int32_t a) {
            return m.Attach_IsLyric(a) && m.Lyric_GetPureLyricData(a).Text == AWord;
        });
    }
    // The note of every lyric with its word, in the order of the notes.
    std::vector<std::pair<int32_t, QString>> Placed()
    {
        std::vector<std::pair<int32_t, QString>> placed;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            if (Model().Attach_IsLyric(a))
                placed.push_back({Model().Attach_GetBasicIndex(a), Model().Lyric_GetPureLyricData(a).Text});
        // The loop goes by attachment index, which need not follow the notes. Sorting by note,
        // then by word, lets the result be compared with a Placement written from left to right.
        std::sort(placed.begin(), placed.end());
        return placed;
    }
    QString Section(const char *AFrom, const char *ATo) const
    {
        const QString t = Text();
        // Skips the section name and the one line break after it: for .Words that is 6 + 1
        // characters past the dot. Both markers must be in the text, AFrom before ATo, as a marker
        // that isn't found gives -1 and a wrong slice.
        const qsizetype from = t.indexOf(QLatin1String(AFrom)) + qsizetype(qstrlen(AFrom)) + 1;
        // Trimming drops the line breaks around the section, so an expected value can be written
        // without them.
        return t.mid(from, t.indexOf(QLatin1String(ATo)) - from).trimmed();
    }
    QString Words() const { return Section(".Words", ".Attachments"); }
    QString Attachments() const { return Section(".Attachments", "\r\r.Page"); }

    QStringList Reports; // members reached that report themselves not built
};

using Placement = std::vector<std::pair<int32_t, QString>>;

// Each kind of highlighted symbol with its keys: the edit it makes (checked on the score
// the edit leaves), its one undo step back to the exact text, and what stays highlighted.
TEST_F(ExtendModeKindKeysTest, EachKindsKeysMakeTheirEditInOneUndoStep)
{
    using Pick = std::function<bool(const M &, int32_t)>;
    // These predicates serve twice: to find the symbol to highlight, and after the key to see that
    // a symbol of the same kind is still highlighted.
    const Pick arc = [](const M &m, int32_t a) { return m.Attach_IsArc(a); };
    const Pick volta = [](const M &m, int32_t a) { return m.Attach_IsFangZi(a); };
    const Pick attachArc = [](const M &m, int32_t a) { return m.Attach_IsAttachArc(a); };
    const Pick brace = [](const M &m, int32_t a) { return m.Attach_IsAttachBrace(a); };
    const Pick earth = [](const M &m, int32_t a) {
        return m.Attach_IsLyric(a) && m.Lyric_GetPureLyricData(a).Text == QString::fromUtf8("地");
    };
    // The arc covers exactly three notes, which gives the 3 key a group it can turn into a
    // triplet.
    const QString arcDoc = KindKeys_Doc(QStringLiteral(" (1 2 3) 4 | $ "));
    const QString voltaDoc = KindKeys_Doc(QStringLiteral(" 1 2 |:[1. 3 4 :| 5 6 |] $ "));
    // The fifth value after the equals sign, here 0, is the one the 5 key is expected to change.
    const QString attachArcDoc = KindKeys_Doc(QStringLiteral(" 1 2 3 4 | $ "), {},
                                              {QStringLiteral("Arc@1,3(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True")});
    const QString line = QStringLiteral(" 1 2 | 3 4 :| $ ");
    // The length of 40.0 is the starting point for the re-fit case, which expects it to come out
    // clearly shorter.
    const QString braceDoc = KindKeys_Doc(line + u'\r' + line + u'\r' + line, {},
                                          {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 40.0, []")});
    const QString lyricDoc = KindKeys_Lyrics();
    // A verse that starts on the second note: its first lyric has room on its left.
    const QString laterDoc = KindKeys_Doc(KindKeys_LyricVoice, {QStringLiteral("W1@1,2:"), QString::fromUtf8("天 地 人 和")});
    // Picks the first word of the verse. Used with laterDoc, where it sits on note 1, it can move
    // left to note 0.
    const Pick first = [](const M &m, int32_t a) {
        return m.Attach_IsLyric(a) && m.Lyric_GetPureLyricData(a).Text == QString::fromUtf8("天");
    };
    const Pick branch = [](const M &m, int32_t a) { return m.Attach_IsAttachBranch(a); };
    // Two verses: the branch becomes the melody the second one is sung to.
    const QString branchDoc = KindKeys_Doc(
        QStringLiteral(" 1234 | 5671 $ \r 1234 |] $ "),
        {QStringLiteral("W1@1,1:"), QString::fromUtf8("天 地 人 和 春 夏 秋 冬"), QStringLiteral("W2@1,1:"),
         QString::fromUtf8("一 二 三 四 五")},
        {QStringLiteral("Branch@1,1(0.00,-4.00) = False, 4, 4, 0, {3 4 5 6 | 7}, {}, {}, [UD], False")});
    const QString tian = QString::fromUtf8("天"), di = QString::fromUtf8("地"), ren = QString::fromUtf8("人"),
                  he = QString::fromUtf8("和");

    struct Case
    {
        const char *Name;
        // A reference, so several rows share one document; it has to be a string that lives as
        // long as the table, like the locals above.
        const QString &Doc;
        Pick Highlighted;
        int Key;
        Qt::KeyboardModifiers Mods;
        std::function<void()> Check; // the score after the key
        // When false, the loop makes no check of the highlight at all. The lyric rows that break a
        // verse, merge or hang a brace use this too.
        bool bKeepsHighlightKind = true; // the brace and branch edits end with nothing highlighted
    };
    // Each row is loaded afresh, so rows don't build on each other and may be added or reordered
    // freely. The lambdas capture the words above by reference and run inside this test only.
    const Case cases[] = {
        {"arc, Up raises it", arcDoc, arc, Qt::Key_Up, Qt::NoModifier,
         [this] {
             // The size is asserted before element 0 is read; a failure leaves the lambda instead
             // of reading past the end of an empty array.
             ASSERT_EQ(Model().ArcInfoArray.size(), 1u);
             // Up is the negative direction: one press takes the offset from 0 to -0.1, and
             // Shift+Down gives +0.1. The value is a float, so it is compared with a small
             // tolerance.
             EXPECT_NEAR(Model().ArcInfoArray[0].ABCInfo.ExtraVertOffsetCoef, -0.1f, 1e-4f);
         }},
        {"arc, Shift+Down lowers it", arcDoc, arc, Qt::Key_Down, Qt::ShiftModifier,
         [this] {
             ASSERT_EQ(Model().ArcInfoArray.size(), 1u);
             EXPECT_NEAR(Model().ArcInfoArray[0].ABCInfo.ExtraVertOffsetCoef, 0.1f, 1e-4f);
         }},
        {"arc, 3 makes a triplet", arcDoc, arc, Qt::Key_3, Qt::NoModifier,
         [this] {
             ASSERT_EQ(Model().ArcInfoArray.size(), 1u);
             EXPECT_EQ(Model().ArcInfoArray[0].ABCInfo.TupletNumber, 3);
             // The arc must still cover its three notes; only its tuplet number is new.
             EXPECT_EQ(Model().ArcInfoArray[0].BasicIndexRange.Length, 3);
         }},
        {"volta, Down lowers it", voltaDoc, volta, Qt::Key_Down, Qt::NoModifier,
         [this] { EXPECT_TRUE(VoiceSection().contains(QStringLiteral("0.10"))) << VoiceSection().toStdString(); }},
        {"attach arc, 5 sets its tuplet", attachArcDoc, attachArc, Qt::Key_5, Qt::NoModifier,
         [this] {
             // The whole line is compared, so the check also shows that nothing but the tuplet
             // value changed, from 0 to 5.
             EXPECT_EQ(Attachments(), QStringLiteral("Arc@1,3(0.00,-1.00) = Full, 0, 10.00, 0.00, 5, False, 0, True"));
         }},
        {"lyric, Ctrl+Right moves it and the rest of its verse", lyricDoc, earth, Qt::Key_Right, Qt::ControlModifier,
         [&, this] { EXPECT_EQ(Placed(), (Placement{{0, tian}, {2, di}, {3, ren}, {5, he}})); }},
        {"lyric, Space moves it right", lyricDoc, earth, Qt::Key_Space, Qt::NoModifier,
         [&, this] { EXPECT_EQ(Placed(), (Placement{{0, tian}, {2, di}, {3, ren}, {5, he}})); }},
        {"lyric, Backspace moves it left", laterDoc, first, Qt::Key_Backspace, Qt::NoModifier,
         [&, this] { EXPECT_EQ(Placed(), (Placement{{0, tian}, {1, di}, {2, ren}, {3, he}})); }},
        {"lyric, Shift+Space moves it left", laterDoc, first, Qt::Key_Space, Qt::ShiftModifier,
         [&, this] { EXPECT_EQ(Placed(), (Placement{{0, tian}, {1, di}, {2, ren}, {3, he}})); }},
        {"lyric, Ctrl+Left moves it left", laterDoc, first, Qt::Key_Left, Qt::ControlModifier,
         [&, this] { EXPECT_EQ(Placed(), (Placement{{0, tian}, {1, di}, {2, ren}, {3, he}})); }},
        {"lyric, 1 adds a full-width comma", lyricDoc, earth, Qt::Key_1, Qt::NoModifier,
         [&, this] {
             // The comma becomes part of the lyric's own text, directly after the word, and so is
             // looked for in the words section.
             EXPECT_TRUE(Words().contains(QString::fromUtf8("地，"))) << Words().toStdString();
         }},
        {"lyric, Ctrl+Down lowers its verse", lyricDoc, earth, Qt::Key_Down, Qt::ControlModifier,
         [&, this] { EXPECT_NE(Words(), QString::fromUtf8("W1:\r天 地 人 和")); }},
        {"lyric, Alt+Right breaks the verse here", lyricDoc, earth, Qt::Key_Right, Qt::AltModifier,
         [&, this] {
             // A break changes how the verse is written, not where it is sung: each word stays on
             // its note.
             EXPECT_EQ(Placed(), (Placement{{0, tian}, {1, di}, {2, ren}, {3, he}}));
             // The verse is now written as two pieces, each under a W1 header of its own.
             EXPECT_EQ(Words().count(QStringLiteral("W1")), 2) << Words().toStdString();
         },
         false},
        {"lyric, Shift+Left merges it into the lyric on its left", lyricDoc, earth, Qt::Key_Left, Qt::ShiftModifier,
         [this] {
             // Four lyrics become three, and the merged one stays on note 0, where the left one of
             // the pair was.
             EXPECT_EQ(Placed().size(), 3u);
             EXPECT_EQ(Placed().front().first, 0);
         },
         false},
        {"lyric, Ctrl+E hangs a curly brace on its left", lyricDoc, earth, Qt::Key_E, Qt::ControlModifier,
         [this] { EXPECT_TRUE(Attachments().contains(QStringLiteral("HuaKuoHao, Left"))) << Attachments().toStdString(); },
         false},
        {"lyric, Ctrl+Shift+E hangs a curly brace on its right", lyricDoc, earth, Qt::Key_E,
         Qt::ControlModifier | Qt::ShiftModifier,
         [this] { EXPECT_TRUE(Attachments().contains(QStringLiteral("HuaKuoHao, Right"))) << Attachments().toStdString(); },
         false},
        {"brace, C adds repeat dots", braceDoc, brace, Qt::Key_C, Qt::NoModifier,
         [this] { EXPECT_EQ(Model().Attach_GetAttachmentsArray(0, sbstAttachExtend).size(), 3u); }, false},
        {"brace, A re-fits it", braceDoc, brace, Qt::Key_A, Qt::NoModifier,
         [this] {
             // The brace is looked up again because the check runs after the edit and has no index
             // from before it.
             const int32_t b = FirstAttach([](const M &m, int32_t a) { return m.Attach_IsAttachBrace(a); });
             // The document sets 40.0, so a length under 39 shows a real change and not just a
             // rounding difference.
             EXPECT_LT(Model().Attachments_GetItemPtr_FromAttachIndex(b)->Brace.Length, 39.0f);
         },
         false},
        {"brace, E adds an extra line over one part", braceDoc, brace, Qt::Key_E, Qt::NoModifier,
         [this] {
             const int32_t b = FirstAttach([](const M &m, int32_t a) { return m.Attach_IsAttachBrace(a); });
             EXPECT_GT(Model().Attachments_GetItemPtr_FromAttachIndex(b)->Brace.Length_ExtraLine, 1.0f);
         },
         false},
        {"branch, Ctrl+Y makes it the second verse's melody", branchDoc, branch, Qt::Key_Y, Qt::ControlModifier,
         [this] {
             // Set between the two verses, in the small notes of a compressed branch.
             EXPECT_EQ(Attachments(), QStringLiteral("Branch@1,1(0.00,3.63) = False, 4, 4, 0, {3 4 5 6 | 7}, {}, {}, [UD], "
                                                     "True, SubStyleZip, Lyric, $FF000000, True"));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        LoadInExtendMode(c.Doc);
        const int32_t a = FirstAttach(c.Highlighted);
        // Stops here if the document didn't yield the symbol, before -1 can be used as an index.
        ASSERT_GE(a, 0);
        HighlightAttachSymbol(a);
        // The text and the undo count are taken after loading and highlighting, right before the
        // key, so that only what the key does is measured.
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Press(c.Key, c.Mods);
        c.Check();
        // The highlight is read before the undo check, which deals with the way back to the
        // earlier text.
        const TrecVyx4Highlight h = Form->GetHighlight();
        if (c.bKeepsHighlightKind) {
            ASSERT_TRUE(h.IsAttach());
            // A moved or broken lyric stays highlighted; the others keep their own kind.
            EXPECT_TRUE(c.Highlighted(Model(), h.AttachIndex) || Model().Attach_IsLyric(h.AttachIndex))
                << "the edited symbol stays highlighted";
        }
        ExpectOneUndoStep(before, undo);
        EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
        // Emptied after each row, so a report is charged to the row that caused it and not to the
        // ones that follow.
        Reports.clear();
    }
}

// The lyric's arrows choose the lyric to edit without touching the text; Shift+Right and
// Shift+F4 are taken and do nothing.
TEST_F(ExtendModeKindKeysTest, ALyricsArrowsChooseTheLyricAndSomeKeysDoNothing)
{
    // Loaded once for all rows: no key here may change the text, and ExpectNoChange holds each row
    // to that.
    LoadInExtendMode(KindKeys_Lyrics());
    struct Case
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Mods;
        const char *From, *To; // the highlighted lyric before and after
    };
    // End from the second word and Home from the third each have to pass over a word, so they
    // can't be mistaken for a single step right or left.
    const Case cases[] = {
        {"Right", Qt::Key_Right, Qt::NoModifier, "地", "人"},
        {"Left", Qt::Key_Left, Qt::NoModifier, "地", "天"},
        {"End", Qt::Key_End, Qt::NoModifier, "地", "和"},
        {"Home", Qt::Key_Home, Qt::NoModifier, "人", "天"},
        {"Shift+Right: nothing", Qt::Key_Right, Qt::ShiftModifier, "地", "地"},
        {"Shift+F4: nothing", Qt::Key_F4, Qt::ShiftModifier, "地", "地"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row sets its own starting lyric and doesn't rely on where the row before it ended.
        HighlightAttachSymbol(LyricOf(QString::fromUtf8(c.From)));
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Press(c.Key, c.Mods);
        ExpectNoChange(before, undo);
        ASSERT_TRUE(Form->GetHighlight().IsAttach());
        EXPECT_EQ(Model().Lyric_GetPureLyricData(Form->GetHighlight().AttachIndex).Text, QString::fromUtf8(c.To));
        EXPECT_EQ(Form->EditMode(), emExtend);
    }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// A branch's Shift+Enter is taken and does nothing; Ctrl+Q copies it to the program's own
// clipboard without touching the text, and the copy pastes back as notes.
TEST_F(ExtendModeKindKeysTest, ABranchsCopyKeyTakesItToTheInternalClipboard)
{
    LoadInExtendMode(KindKeys_BranchDoc());
    const int32_t branch = FirstAttach([](const M &m, int32_t a) { return m.Attach_IsAttachBranch(a); });
    ASSERT_GE(branch, 0);
    HighlightAttachSymbol(branch);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    Press(Qt::Key_Return, Qt::ShiftModifier);
    ExpectNoChange(before, undo);
    EXPECT_EQ(Form->GetHighlight().AttachIndex, branch);
    Press(Qt::Key_Q, Qt::ControlModifier);
    // Compared with the same text and count as before Shift+Enter, so neither key may have left an
    // undo step.
    ExpectNoChange(before, undo);
    // The paste is made in standard mode with a caret among the notes, since extend mode works on
    // the highlighted symbol.
    Form->ViewCommands().Operation_SetEditMode(emStandard);
    PlaceCaret(1, true);
    Press(Qt::Key_V, Qt::ControlModifier);
    // The caret was placed at index 1, the note 2, and the branch's 5 6 | 7 comes in right after
    // it. The rest of the voice is unchanged.
    EXPECT_EQ(VoiceSection(), QStringLiteral("1 2  5 6 | 7 $"));
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// PageUp and PageDown on a part name step through the part names of the options, each in
// one undo step; on a plain text they step its first character.
TEST_F(ExtendModeKindKeysTest, PageKeysOnAPartNameStepThroughThePartNames)
{
    // These options belong to the application, not to the fixture, so the list is kept and put
    // back after the loop.
    const auto saved = ApplicationOptions().System.PartNameList;
    // The document's part name is Alto, the middle of three, so there is a neighbour in both
    // directions: Bass after it and Soprano before it.
    ApplicationOptions().System.PartNameList = CharArray2_FromString(QStringLiteral("Soprano\r\nAlto\r\nBass"));
    struct Case
    {
        const char *Name;
        int Key;
        const char *Expected; // the part name after the key
    };
    const Case cases[] = {
        {"PageDown: the next name", Qt::Key_PageDown, "Bass"},
        {"PageUp: the one before", Qt::Key_PageUp, "Soprano"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        LoadInExtendMode(KindKeys_Doc(QStringLiteral("1 2 3 4 |"), {},
                                      {QStringLiteral("Text@@1(-6.00,0.00) = PartName, Alto, {}, [], $FF000000, True, False")}));
        QString name;
        // The call also fills in name. The search stops at the first match, so name then holds the
        // text of the symbol that was found.
        const int32_t a = FirstAttach([&](const M &m, int32_t i) { return m.Attach_IsAttachText_PartName(i, name); });
        ASSERT_GE(a, 0);
        HighlightAttachSymbol(a);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Press(c.Key);
        // Searching again is what refreshes name; without it the comparison below would still see
        // Alto.
        const int32_t after = FirstAttach([&](const M &m, int32_t i) { return m.Attach_IsAttachText_PartName(i, name); });
        ASSERT_GE(after, 0);
        EXPECT_EQ(name, QLatin1String(c.Expected));
        ExpectOneUndoStep(before, undo);
    }
    ApplicationOptions().System.PartNameList = saved;
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// The lyric's pop-up items move the highlighted lyric as its keys do.
TEST_F(ExtendModeKindKeysTest, TheLyricsPopupItemsMoveTheHighlightedLyric)
{
    const QString tian = QString::fromUtf8("天"), di = QString::fromUtf8("地"), ren = QString::fromUtf8("人"),
                  he = QString::fromUtf8("和");
    struct Case
    {
        const char *Item;
        Placement Expected;
    };
    // Moving right takes the second word from note 1 to 2 and pushes the others from 2 to 3 and
    // from 3 to 5, past the barline at 4. Moving left starts from that state and ends with the
    // words on notes 0 to 3.
    const Case cases[] = {
        {"mnuPopExtend_Lyric_MoveRight", {{0, tian}, {2, di}, {3, ren}, {5, he}}},
        {"mnuPopExtend_Lyric_MoveLeft", {{0, tian}, {1, di}, {2, ren}, {3, he}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Item);
        LoadInExtendMode(KindKeys_Lyrics());
        HighlightAttachSymbol(LyricOf(di));
        if (QLatin1String(c.Item) == QLatin1String("mnuPopExtend_Lyric_MoveLeft"))
            Press(Qt::Key_Right, Qt::ControlModifier); // room on the left first
        // Taken after the preparing key press, so that press isn't counted in the item's one undo
        // step.
        const QString before = Text();
        const int32_t undo = UndoSteps();
        QAction *item = Form->Actions().FindAction(QLatin1String(c.Item));
        ASSERT_NE(item, nullptr);
        // Triggers the action directly, without opening the menu; the item has to work from the
        // highlight alone.
        item->trigger();
        EXPECT_EQ(Placed(), c.Expected);
        ExpectOneUndoStep(before, undo);
    }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Q on a lyric offers the prefixes; the chosen one is written in one undo step.
TEST_F(ExtendModeKindKeysTest, QOnALyricAddsTheChosenPrefix)
{
    LoadInExtendMode(KindKeys_Lyrics());
    const int32_t lyric = LyricOf(QString::fromUtf8("地"));
    ASSERT_GE(lyric, 0);
    HighlightAttachSymbol(lyric);
    int offered = 0;
    // Stands in for the user at the menu: the returned action is the choice, and null means none.
    // The item is found by its text, so its place in the menu doesn't matter.
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &) -> QAction * {
        ++offered;
        for (QAction *a : AMenu.actions())
            if (a->text() == QString::fromUtf8("(女)"))
                return a;
        return nullptr;
    });
    const QString before = Text();
    const int32_t undo = UndoSteps();
    Press(Qt::Key_Q);
    // Exactly one menu per key press; zero would mean that Q never reached it.
    EXPECT_EQ(offered, 1);
    // The index from before the key is used again, as adding a prefix neither adds nor removes a
    // lyric.
    EXPECT_EQ(Model().Lyric_GetPureLyricData(lyric).GetPrefixText(), QString::fromUtf8("(女)"));
    ExpectOneUndoStep(before, undo);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Typed notes, the rhythm key, then a pattern chosen on the open menu: the pattern is laid
// over the typed notes in one undo step. Closing the menu without a choice leaves the notes
// and starts the typed-note count afresh.
TEST_F(ExtendModeKindKeysTest, APatternChosenAfterTypingIsLaidOverTheTypedNotes)
{
    TrecVyx4ApplicationOptions &o = ApplicationOptions();
    // A copy of the whole group, taken before the three settings below are changed and written
    // back at the end.
    const auto savedOptions = o.General;
    o.General.bPopupMenuForDVGroupShortCutKey = true;
    // An automatic barline could split the typed notes, and the checks look for 5671 as one
    // unbroken run.
    o.General.bAutoInsertBarline = false;
    o.General.KeyDefine.bToggleDVGroupIsTAB = false;
    struct Case
    {
        const char *Name;
        int MenuKey; // the key pressed on the open menu
        // Looked for as part of the voice text. The chosen pattern keeps the four digits in order
        // and adds underscores, from 5671 to 5_67__1__; with Esc the digits stay bare.
        const char *Voice;
    };
    const Case cases[] = {
        {"the second pattern", Qt::Key_2, "5_67__1__"},
        {"Esc: no choice", Qt::Key_Escape, "5671"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Load(MainWindowDoc(QString()));
        Form->ScorePanel->setFocus();
        // Set by the runner when the menu opens, so it doubles as the sign that the rhythm key
        // worked.
        KvCellPopupMenu *open = nullptr;
        // The menu opens as on the screen and waits for the user.
        KvCellPopupMenu::SetPopupRunner([&](KvCellPopupMenu &AMenu, const QPoint &) {
            // The runner shows the menu and returns at once instead of waiting for a choice, which
            // lets the test go on and press a key on the open menu.
            open = &AMenu;
            AMenu.show();
        });
        Type(Form->ScorePanel, QStringLiteral("5671"));
        QCoreApplication::processEvents();
        const QString typed = VoiceSection();
        ASSERT_TRUE(typed.contains(QStringLiteral("5671"))) << typed.toStdString();
        // Taken after the typing, so the undo steps of the notes themselves stay out of the count.
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Press(Qt::Key_Space);
        ASSERT_NE(open, nullptr) << "the pattern menu opens";
        ASSERT_NE(dynamic_cast<TVyxPopmenu_SetDVGroup *>(open), nullptr);
        EXPECT_EQ(TypedNoteCount(), 4) << "the open menu keeps the count of the typed notes";
        // This key is sent to the menu, not to the score panel, so Press can't be used and the
        // events are run separately.
        Key(open, c.MenuKey);
        QCoreApplication::processEvents();
        EXPECT_FALSE(open->isVisible());
        EXPECT_TRUE(VoiceSection().contains(QLatin1String(c.Voice))) << VoiceSection().toStdString();
        // The count must be back at zero after a choice and after Esc alike, so that the next
        // typed notes form a group of their own.
        EXPECT_EQ(TypedNoteCount(), 0);
        if (c.MenuKey == Qt::Key_Escape)
            ExpectNoChange(before, undo);
        else
            ExpectOneUndoStep(before, undo);
        // The runner refers to open, which ends with this pass of the loop, so it is removed
        // before then.
        KvCellPopupMenu::SetPopupRunner(nullptr);
    }
    o.General = savedOptions;
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

} // namespace
