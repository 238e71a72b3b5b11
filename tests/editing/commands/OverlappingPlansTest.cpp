// Plans over arcs that share notes, on the user's road: 弧线和房子 → 清空所有(标准)弧线 and the
// Delete key on scores of doubled, nested and neighbouring arcs, ties and tuplets. Every
// note-on the player builds (channel, key, tick; grace notes included, kv-play-dump) is
// compared before the edit, after it, after undo (Ctrl+Z) and redo (Ctrl+Shift+Z), and after
// 保存 and opening the file again. A plan whose items overlap is refused by the document: nothing changes and
// the user is told. And a plan of many replacements (a whole score transposed, every arc
// cleared) leaves in the document, its undo snapshot and the editor's text what the items
// applied one at a time leave, on every fixture and demo song.
#include "shell/MainWindowFixture.h"

#include "controls/MyUtils.RichEdit.h"
#include "controls/Vyx4.Component.ABCSynRichEdit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Transpose.h"
#include "editing/Vyx4.UndoRedo.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "support/OneByOneApply.h"
#include "support/ScoreFixtures.h"
#include "support/shell/DialogScript.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <string>
#include <vector>

namespace {

using kvtest::MainWindowDoc;

class OverlappingPlansTest : public kvtest::MainWindowTest
{
protected:
    // Every note-on that sounds in the text (written to a file of its own), as
    // "tick ch key", in the player's order.
    std::vector<std::string> NoteOns(const QString &AText)
    {
        const QString path = WriteDoc(QStringLiteral("play-%1.vyxabc").arg(++FPlayFiles), AText);
        const kvtest::ToolJsonResult r = kvtest::RunJsonTool(QStringLiteral("kv-play-dump"), {path});
        EXPECT_EQ(r.ExitCode, 0);
        std::vector<std::string> out;
        for (const QJsonValue &v : r.Root.value(QStringLiteral("events")).toArray()) {
            const QJsonObject e = v.toObject();
            const QJsonArray data = e.value(QStringLiteral("data")).toArray();
            if (e.value(QStringLiteral("channel")).toInt() < 0 ||
                (e.value(QStringLiteral("status")).toInt() & 0xF0) != 0x90 || data.at(1).toInt() == 0 ||
                !e.value(QStringLiteral("sent")).toBool())
                continue;
            out.push_back(QStringLiteral("%1 ch%2 %3")
                              .arg(e.value(QStringLiteral("ticks")).toInt())
                              .arg(e.value(QStringLiteral("channel")).toInt())
                              .arg(data.at(0).toInt())
                              .toStdString());
        }
        return out;
    }
    QString Voice() const { return VoiceSection().simplified(); }
    void PressOnScore(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QTest::keyClick(Form->ScorePanel, Qt::Key(AKey), AMods);
    }
    QString EditorText() const { return RichEdit_GetText(Form->ABCSynRichEdit); }
    QString UndoSnapshot() const
    {
        const TrecVyx4UndoRedoItem *item = Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->CurrentItem() : nullptr;
        return item ? item->ABCText : QStringLiteral("<no snapshot>");
    }

    int FPlayFiles = 0;
};

struct TArcEditCase
{
    const char *What;
    const char *Voice;
    int32_t DeleteAt; // -1: 弧线和房子 → 清空所有(标准)弧线; else Delete with the caret left of this symbol
    const char *VoiceAfter; // the voice's symbols afterwards, one blank between each two
};

// The edit takes the voice to the one expected, and the notes sound as that voice sounds,
// through undo, redo, and the file saved and opened again.
TEST_F(OverlappingPlansTest, ArcsSharingNotesAreClearedAndDeletedWithNothingElseLost)
{
    const TArcEditCase cases[] = {
        {"two arcs over the same two notes, cleared", "| ((1 2)) 3 4 | 5 6 7 1 |", -1, "| 1 2 3 4 | 5 6 7 1 |"},
        {"three arcs over the same notes and one inside, cleared", "(((1 2 3))) 4 | ((5 (6 7))) 1 |", -1,
         "1 2 3 4 | 5 6 7 1 |"},
        {"nested arcs and arcs end to end, cleared", "(1 (2 3) 4) | (5 6)(7 1) |", -1, "1 2 3 4 | 5 67 1 |"},
        {"doubled ties and a tie over a barline, cleared", "((1 1)) 2 (3 | 3) 4 5 6 |", -1, "1 1 2 3 | 3 4 5 6 |"},
        {"arcs over a tuplet's notes, cleared (the tuplet stays)", "{(3}((1 2 3))) 4 5 6 |", -1,
         "{(3}1 2 3) 4 5 6 |"},
        {"a note under two arcs, deleted", "((1 2)) | 3 4 |", 0, "2 | 3 4 |"},
        {"the last note of two arcs, deleted", "3 ((1 2)) | 4 |", 2, "3 1 | 4 |"},
        {"a note ending a doubled tie, deleted", "((5 5)) 6 7 |", 1, "5 6 7 |"},
        {"a note starting an arc inside a tuplet, deleted", "{(3}1 (2 3)) 4 |", 1, "{(3}1 3) 4 |"},
    };
    for (const TArcEditCase &c : cases) {
        SCOPED_TRACE(c.What);
        const QString path = Load(MainWindowDoc(QString::fromUtf8(c.Voice)));
        const QString before = Text();
        const std::vector<std::string> soundBefore = NoteOns(before);
        ASSERT_FALSE(soundBefore.empty());
        QString expectedText = before;
        expectedText.replace(QString::fromUtf8(c.Voice), QString::fromUtf8(c.VoiceAfter));
        const std::vector<std::string> soundAfter = NoteOns(expectedText);
        const int32_t steps = UndoSteps();

        if (c.DeleteAt < 0) {
            QAction *item = Form->Actions().FindAction(QStringLiteral("DropdownMenu_ArcAndFangiZi_ClearAllArcs"));
            ASSERT_TRUE(item);
            item->trigger();
        } else {
            PlaceCaret(c.DeleteAt, false);
            PressOnScore(Qt::Key_Delete);
        }
        EXPECT_EQ(Voice().toStdString(), c.VoiceAfter);
        EXPECT_EQ(UndoSteps(), steps + 1);
        const QString after = Text();
        EXPECT_EQ(NoteOns(after), soundAfter);
        EXPECT_EQ(EditorText().toStdString(), after.toStdString());

        PressOnScore(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text().toStdString(), before.toStdString());
        EXPECT_EQ(NoteOns(Text()), soundBefore);
        PressOnScore(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Text().toStdString(), after.toStdString());
        EXPECT_EQ(NoteOns(Text()), soundAfter);

        Form->Menus().MenuItem("mnuSaveFile")->trigger();
        ASSERT_TRUE(Form->Files().LoadFile(path, QString(), false));
        EXPECT_EQ(Voice().toStdString(), c.VoiceAfter);
        EXPECT_EQ(NoteOns(Text()), soundAfter);
    }
}

// A plan whose items touch the same characters (the plan that once lost a note: the "(" of
// two arcs listed twice, so the second deletion took the note behind it) is refused: the
// text, the modified mark, the undo steps and the selection stay, and the user reads why.
TEST_F(OverlappingPlansTest, APlanWhoseItemsOverlapChangesNothingAndTellsTheUser)
{
    Load(MainWindowDoc(QStringLiteral("| ((1 2)) 3 4 | 5 6 7 1 |")));
    PlaceCaret(2, false);
    const QString before = Text();
    const int32_t steps = UndoSteps();
    const int32_t at = int32_t(before.indexOf(QStringLiteral("((1")));
    ASSERT_GT(at, 0);
    TrecVyx4ABCTextReplaceItem mark;
    mark.InitializeForDelete(TQvRange::Create(at, 1));
    TrecVyx4ABCTextReplaceItem other;
    other.InitializeForDelete(TQvRange::Create(at + 5, 1));
    const TVyx4Document::TExpectPlanRefused refusal;
    ExpectMessageBox(true, QStringLiteral("没有执行"));
    TrecVyx4Selection moved;
    moved.InitializeToEmpty(5, true);
    Form->Commands().ApplyPlan_Selection({mark, other, mark}, moved, false);
    EXPECT_TRUE(Form->Document().LastPlanRefused());
    EXPECT_EQ(Text().toStdString(), before.toStdString());
    EXPECT_EQ(EditorText(), before);
    EXPECT_FALSE(Form->Document().Modified());
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Model().InternalStatus.Selection.CaretPos_End.BasicIndex, 2);
}

// A plan of many replacements leaves the text the items one at a time leave, in the
// document, in its undo snapshot and in the editor: a whole score transposed through
// 工具 → 移调…, and every arc cleared through the drop-down, on every fixture and demo song.
TEST_F(OverlappingPlansTest, APlanOfManyItemsGivesTheTextOfItsItemsOneByOne)
{
    QStringList paths;
    const QDir fixtures(QStringLiteral(KV_SOURCE_DIR "/tests/fixtures"));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        paths << fixtures.filePath(name);
    const QDir demos(QStringLiteral(KV_SOURCE_DIR "/resources/demo"));
    for (const QString &name : demos.entryList({QStringLiteral("*.vyxabc")}, QDir::Files, QDir::Name))
        paths << demos.filePath(name);
    int transposed = 0, cleared = 0;
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        TVyx4Document file;
        if (!file.LoadFile(path, QString(), false))
            continue; // a fixture that is no document
        Load(file.GetLinesText(), QStringLiteral("score.vyxabc"));
        if (!Form->GetSimpleBuffer())
            continue;
        const auto expectOneByOne = [this](const QString &ABefore, const TVyx4ABCTextReplaceItems &AItems) {
            const QString expected = kvtest::ApplyOneByOne(ABefore, AItems, &TVyx4Document::TextAsKept);
            EXPECT_EQ(Text(), expected);
            EXPECT_EQ(UndoSnapshot(), expected);
            EXPECT_EQ(EditorText(), expected);
        };

        QString before = Text();
        const TrecVyx4KeepSoundTransposePlan plan =
            PlanTranspose_KeepSound(Model(), Model().GetBasicIndexRangeFromSelection(true), 2);
        if (plan.Result == kstOK) {
            kvtest::DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx4FormTranspose")).Set(QStringLiteral("sedTranspose"), 2).OK();
            Form->Menus().MenuItem("mnuTranspose")->trigger();
            expectOneByOne(before, plan.Items);
            ++transposed;
        }

        before = Text();
        TVyx4ABCTextReplaceItems arcs;
        if (CanDeleteArc_All(Model(), arcs)) {
            Form->Actions().FindAction(QStringLiteral("DropdownMenu_ArcAndFangiZi_ClearAllArcs"))->trigger();
            expectOneByOne(before, arcs);
            ++cleared;
        }
    }
    EXPECT_GT(transposed, 10);
    EXPECT_GT(cleared, 5);
}

} // namespace
