// Deleting leaves the score text as a person writes it: a symbol deleted with Delete,
// Backspace or Ctrl+X on the main window takes one of the two blanks that would stand
// together, never a character that is not a blank and never a glued neighbour's; a volta
// whose text the dialog changes keeps one blank after it; an attachment removed takes its
// line. Each on a score of two pages with doubled and nested arcs, a volta, a text and an
// articulation: the text, every note-on of the saved file against the one before (the
// deleted symbol's notes left out), the file opened again, and undo and redo.
#include "shell/MainWindowFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "support/PlanRules.h"
#include "support/ScoreFixtures.h"
#include "support/shell/DialogScript.h"

#include <QJsonArray>

#include <string>
#include <vector>

namespace {

// Two pages (a page break ends the second line), doubled and nested arcs, glued notes, a
// text, an articulation and a volta.
const char *const TidyVoice = "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $\r"
                              "12 3 4_5_ | 6 7 |[1. 1' 2' :|[2. 3' 4' | $(True,0.00,1.00,True)\r"
                              "5 6 7 1' | 2' 3' 4' 5' |]";

// A note-on of a score's note in a dump: its time, channel, key and the start of its
// symbol's text.
struct TTidyNoteOn
{
    double Ms = 0;
    int Channel = 0, Key = 0, TextStart = -1;
};

std::vector<TTidyNoteOn> Tidy_NoteOns(const QString &APath)
{
    const kvtest::ToolJsonResult r = kvtest::RunJsonTool(QStringLiteral("kv-play-dump"), {APath});
    EXPECT_EQ(r.ExitCode, 0) << APath.toStdString();
    std::vector<TTidyNoteOn> out;
    for (const QJsonValue &v : r.Root.value(QStringLiteral("events")).toArray()) {
        const QJsonObject e = v.toObject();
        // The score's notes; the metronome's beats (no symbol of their own) follow the measures.
        if (!e.contains(QStringLiteral("basicIndex")) || !e.value(QStringLiteral("sent")).toBool() ||
            e.value(QStringLiteral("basicIndex")).toInt() < 0)
            continue;
        out.push_back({e.value(QStringLiteral("ms")).toDouble(), e.value(QStringLiteral("channel")).toInt(),
                       e.value(QStringLiteral("data")).toArray().at(0).toInt(),
                       e.value(QStringLiteral("textRange")).toArray().at(0).toInt()});
    }
    return out;
}

// The channels and keys in order ("ch:key"), with the times of those before ABeforeMs.
QStringList Tidy_Played(const std::vector<TTidyNoteOn> &ANotes, double ABeforeMs)
{
    QStringList out;
    for (const TTidyNoteOn &n : ANotes)
        out << (n.Ms < ABeforeMs ? QStringLiteral("%1:%2@%3").arg(n.Channel).arg(n.Key).arg(n.Ms)
                                 : QStringLiteral("%1:%2").arg(n.Channel).arg(n.Key));
    return out;
}

enum TTidyKey
{
    tkDelete,
    tkBackspace,
    tkCut
};

class DeleteKeepsTextTidyTest : public kvtest::MainWindowTest
{
protected:
    // The basic symbol whose whole text starts where AMarked's "«" stands in the voice
    // (AMarked is the voice with "«" before that symbol); -1 when none does.
    int32_t SymbolAt(const QString &AMarked)
    {
        const qsizetype at = Text().indexOf(QStringLiteral(".Voice\r")) + 7 + AMarked.indexOf(u'«');
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i)
            if (Model().GetABCTextRangeFromBasicIndex(i, true).StartIndex == at)
                return i;
        return -1;
    }
    // The key pressed on the score view, as the window system delivers it.
    void Press(TTidyKey AKey)
    {
        if (AKey == tkCut)
            Key(Form->ScorePanel, Qt::Key_X, Qt::ControlModifier);
        else
            Key(Form->ScorePanel, AKey == tkDelete ? Qt::Key_Delete : Qt::Key_Backspace);
    }
    // The caret or selection that makes the key take the symbol: Delete takes the one
    // right of the caret, Backspace the one left of it, Ctrl+X the selection.
    void Aim(TTidyKey AKey, int32_t ASymbol)
    {
        if (AKey == tkCut)
            SelectSymbols(ASymbol, ASymbol);
        else
            PlaceCaret(ASymbol, AKey == tkBackspace);
    }
};

} // namespace

TEST_F(DeleteKeepsTextTidyTest, DeleteBackspaceAndCutTakeOneBlankOfTheTwo)
{
    struct Case
    {
        const char *What;
        const char *Marked; // the first line of the voice, "«" before the symbol deleted
        const char *After;  // the first line after
    } cases[] = {
        {"a note between two", "1 «2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $",
         "1 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $"},
        {"the line's first note", "«1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $",
         "2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $"},
        {"a barline", "1 2 3 4 «| ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $",
         "1 2 3 4 ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 1' | $"},
        {"a text", "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 «\"rit.\" 7 1' | $",
         "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 7 1' | $"},
        {"a note with its articulation", "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | «{DunYin}5 6 \"rit.\" 7 1' | $",
         "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | 6 \"rit.\" 7 1' | $"},
        {"a note ending a nested arc", "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) «4) | {DunYin}5 6 \"rit.\" 7 1' | $",
         "1 2 3 4 | ((5 6)) 7 1' | 1 (2 3) | {DunYin}5 6 \"rit.\" 7 1' | $"},
        {"the last note before the line's end", "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 «1' | $",
         "1 2 3 4 | ((5 6)) 7 1' | (1 (2 3) 4) | {DunYin}5 6 \"rit.\" 7 | $"},
    };
    const QString voice = QString::fromUtf8(TidyVoice);
    for (const Case &c : cases)
        for (const TTidyKey key : {tkDelete, tkBackspace, tkCut}) {
            SCOPED_TRACE(testing::Message() << c.What << (key == tkDelete ? ", Delete" : key == tkBackspace ? ", Backspace" : ", Ctrl+X"));
            const QString marked = QString::fromUtf8(c.Marked);
            const QString firstLine = voice.section(u'\r', 0, 0);
            ASSERT_EQ(QString(marked).remove(u'«'), firstLine);
            const QString path = Load(kvtest::MainWindowDoc(voice));
            const QString before = Text();
            const std::vector<TTidyNoteOn> played = Tidy_NoteOns(path);
            const int32_t symbol = SymbolAt(marked);
            ASSERT_GE(symbol, 0);
            const int32_t textStart = Model().GetABCTextRangeFromBasicIndex(symbol, true).StartIndex;
            Aim(key, symbol);
            // The plan the key applies keeps the plan rules.
            TVyx4ABCTextReplaceItems items;
            TrecVyx4Selection selection;
            const bool ok = key == tkCut ? CanDeleteBasicSymbol_Selection(Model(), items, selection)
                                         : CanDeleteBasicSymbol_Caret(Model(), key == tkBackspace, items, selection);
            ASSERT_TRUE(ok);
            EXPECT_TRUE(kvtest::PlanRangeErrors(before, items).isEmpty());
            const int32_t undo = UndoSteps();

            Press(key);
            const QString after = QString(voice).replace(firstLine, QString::fromUtf8(c.After));
            EXPECT_EQ(VoiceSection().toStdString(), after.toStdString());
            ExpectOneUndoStep(before, undo);

            // What the saved file plays: every note before but the deleted symbol's, in
            // order, each at the time it has in the same text written by hand.
            ASSERT_TRUE(Form->Files().Operation_SaveFile());
            std::vector<TTidyNoteOn> kept;
            for (const TTidyNoteOn &n : played)
                if (n.TextStart != textStart)
                    kept.push_back(n);
            const std::vector<TTidyNoteOn> now = Tidy_NoteOns(path);
            EXPECT_EQ(Tidy_Played(now, 0).join(u' ').toStdString(), Tidy_Played(kept, 0).join(u' ').toStdString());
            const QString written = WriteDoc(QStringLiteral("written.vyxabc"), kvtest::MainWindowDoc(after));
            EXPECT_EQ(Tidy_Played(now, 1e12).join(u' ').toStdString(),
                      Tidy_Played(Tidy_NoteOns(written), 1e12).join(u' ').toStdString());
            ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
            EXPECT_EQ(VoiceSection().toStdString(), after.toStdString());
        }
}

// Glued notes share no blank: the one deleted takes nothing beside it. A whole line
// deleted by a selection takes one blank, not the line break.
TEST_F(DeleteKeepsTextTidyTest, GluedNotesAndSelectionsTakeOnlyBlanks)
{
    const QString voice = QString::fromUtf8(TidyVoice);
    struct Case
    {
        const char *What;
        int32_t Line;       // the voice line the marks are in
        const char *Marked; // "«" before the first symbol deleted, "»" after the last
        const char *After;
    } cases[] = {
        {"the second of two glued notes", 1, "1«2» 3 4_5_ | 6 7 |[1. 1' 2' :|[2. 3' 4' | $(True,0.00,1.00,True)",
         "1 3 4_5_ | 6 7 |[1. 1' 2' :|[2. 3' 4' | $(True,0.00,1.00,True)"},
        {"the first of two glued notes", 1, "«1»2 3 4_5_ | 6 7 |[1. 1' 2' :|[2. 3' 4' | $(True,0.00,1.00,True)",
         "2 3 4_5_ | 6 7 |[1. 1' 2' :|[2. 3' 4' | $(True,0.00,1.00,True)"},
        {"a measure", 2, "5 6 7 1' | «2' 3' 4' 5'» |]", "5 6 7 1' | |]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString line = voice.section(u'\r', c.Line, c.Line);
        const QString marked = QString::fromUtf8(c.Marked);
        ASSERT_EQ(QString(marked).remove(u'«').remove(u'»'), line);
        Load(kvtest::MainWindowDoc(voice));
        const qsizetype lineAt = Text().indexOf(line);
        int32_t first = -1, last = -1;
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i) {
            const TQvRange r = Model().GetABCTextRangeFromBasicIndex(i, true);
            if (r.StartIndex == lineAt + marked.indexOf(u'«'))
                first = i;
            if (r.StartIndex + r.Length == lineAt + QString(marked).remove(u'«').indexOf(u'»'))
                last = i;
        }
        ASSERT_GE(first, 0);
        ASSERT_GE(last, first);
        SelectSymbols(first, last);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        Key(Form->ScorePanel, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(VoiceSection().toStdString(),
                  QString(voice).replace(line, QString::fromUtf8(c.After)).toStdString());
        ExpectOneUndoStep(before, undo);
    }
}

// The volta dialog (Enter on the highlighted volta) writes the new text with the one blank
// that stood after the old; the notes keep their sound.
TEST_F(DeleteKeepsTextTidyTest, AVoltasNewTextKeepsOneBlankAfterIt)
{
    const QString voice = QString::fromUtf8(TidyVoice);
    const QString path = Load(kvtest::MainWindowDoc(voice));
    int32_t volta = -1;
    for (int32_t a = 0; a < Model().Attach_GetCount() && volta < 0; ++a)
        if (Model().Attach_IsFangZi(a))
            volta = a;
    ASSERT_GE(volta, 0);
    const QString before = Text();
    const int32_t undo = UndoSteps();
    Form->SetEditMode(emExtend);
    HighlightAttachSymbol(volta);
    kvtest::DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditFangZi")).Set(QStringLiteral("cbbText"), QStringLiteral("1.3.")).OK();
    Key(Form->ScorePanel, Qt::Key_Return);
    EXPECT_EQ(runner.Shown.size(), 1u);
    const QString after = QString(voice).replace(QStringLiteral("|[1. 1'"), QStringLiteral("|[1.3. 1'"));
    EXPECT_EQ(VoiceSection().toStdString(), after.toStdString());
    ExpectOneUndoStep(before, undo);
    // The saved file plays as the text a person writes with the new volta.
    ASSERT_TRUE(Form->Files().Operation_SaveFile());
    const QString written = WriteDoc(QStringLiteral("written.vyxabc"), kvtest::MainWindowDoc(after));
    EXPECT_EQ(Tidy_Played(Tidy_NoteOns(path), 1e12).join(u' ').toStdString(),
              Tidy_Played(Tidy_NoteOns(written), 1e12).join(u' ').toStdString());
}

// An attachment removed, alone (Delete on it highlighted) or with the note it hangs on,
// takes its line: the attachments section keeps no empty line, and the items after it
// move to the symbols that take their places.
TEST_F(DeleteKeepsTextTidyTest, ARemovedAttachmentTakesItsLine)
{
    const QStringList items{QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, a"),
                            QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, b"),
                            QStringLiteral("Text@1,3(0.00,-2.00) = AttachText1, c")};
    const QString doc = kvtest::WithSectionLines(kvtest::MainWindowDoc(QString::fromUtf8(TidyVoice)),
                                                 QStringLiteral(".Attachments"), items);
    const auto attachments = [this] {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".Attachments\r")) + 13;
        return t.mid(from, t.indexOf(QStringLiteral("\r.Page"), from) - from);
    };
    struct Case
    {
        const char *What;
        int Item; // the item removed
        bool bWithNote;
        const char *After;
    } cases[] = {
        {"the first, highlighted", 0, false,
         "Text@1,2(0.00,-2.00) = AttachText1, b\rText@1,3(0.00,-2.00) = AttachText1, c\r"},
        {"the middle one, highlighted", 1, false,
         "Text@1,1(0.00,-2.00) = AttachText1, a\rText@1,3(0.00,-2.00) = AttachText1, c\r"},
        {"the last, highlighted", 2, false,
         "Text@1,1(0.00,-2.00) = AttachText1, a\rText@1,2(0.00,-2.00) = AttachText1, b\r"},
        {"with its note", 1, true, "Text@1,1(0.00,-2.00) = AttachText1, a\rText@@2(0.00,-2.00) = AttachText1, c\r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(doc);
        ASSERT_EQ(attachments(), items.join(u'\r') + u'\r');
        int32_t attach = -1;
        for (int32_t a = 0, n = 0; a < Model().Attach_GetCount() && attach < 0; ++a)
            if (Model().Attach_IsAttachments(a) && n++ == c.Item)
                attach = a;
        ASSERT_GE(attach, 0);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        if (c.bWithNote) {
            PlaceCaret(Model().Attach_GetBasicIndex(attach), false);
            Key(Form->ScorePanel, Qt::Key_Delete);
        } else {
            Form->SetEditMode(emExtend);
            HighlightAttachSymbol(attach);
            Key(Form->ScorePanel, Qt::Key_Delete);
        }
        EXPECT_EQ(attachments().toStdString(), std::string(c.After));
        ExpectOneUndoStep(before, undo);
        Form->SetEditMode(emStandard);
    }
}
