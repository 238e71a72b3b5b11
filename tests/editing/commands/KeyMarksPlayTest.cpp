// What the key-change marks of 工具 → 移调… do to the sound: a document opened as the user
// opens it, a selection transposed through the menu item and its dialog, the document
// saved, and every note-on the player builds from the saved file (kv-play-dump, as the
// editor compiles it: channel, MIDI number and time) compared with the ones before. And
// the plans that add several attachment items to a text without an attachments section:
// the items go in under one section heading, so none is lost when the file is read again.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/frmVyx4Main.Menus.h"
#include "support/ScoreFixtures.h"
#include "support/shell/DialogScript.h"

#include <QFile>
#include <QJsonArray>

#include <string>
#include <vector>

namespace {

// Every note-on that sounds, as "ms ch note", in the player's order.
std::vector<std::string> KeyMarks_NoteOns(const QString &APath)
{
    const kvtest::ToolJsonResult r = kvtest::RunJsonTool(QStringLiteral("kv-play-dump"), {APath});
    EXPECT_EQ(r.ExitCode, 0) << APath.toStdString();
    std::vector<std::string> out;
    for (const QJsonValue &v : r.Root.value(QStringLiteral("events")).toArray()) {
        const QJsonObject e = v.toObject();
        const QJsonArray data = e.value(QStringLiteral("data")).toArray();
        if (e.value(QStringLiteral("channel")).toInt() < 0 || (e.value(QStringLiteral("status")).toInt() & 0xF0) != 0x90 ||
            data.at(1).toInt() == 0 || !e.value(QStringLiteral("sent")).toBool())
            continue;
        out.push_back(QStringLiteral("%1 ch%2 %3")
                          .arg(e.value(QStringLiteral("ms")).toDouble(), 0, 'f', 1)
                          .arg(e.value(QStringLiteral("channel")).toInt())
                          .arg(data.at(0).toInt())
                          .toStdString());
    }
    return out;
}

class KeyMarksPlayTest : public kvtest::MainWindowTest
{
protected:
    // The document in a file of its own, opened through the window as the user opens it.
    QString Open(const QString &AText, const QString &AName = QStringLiteral("doc.vyxabc"))
    {
        FPath = Load(AText, AName);
        return FPath;
    }
    // 工具 → 移调… with the offset set in its dialog.
    void Transpose(int32_t AOffset)
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormTranspose")).Set(QStringLiteral("sedTranspose"), AOffset).OK();
        Form->Menus().MenuItem("mnuTranspose")->trigger();
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    // File → 保存, and what the saved file plays.
    std::vector<std::string> SaveAndPlay()
    {
        EXPECT_TRUE(Form->Files().Operation_SaveFile());
        return KeyMarks_NoteOns(FPath);
    }
    // The saved file opened again.
    void Reopen() { EXPECT_TRUE(Form->Files().LoadFile(FPath, QString(), false)); }
    int32_t KeyChangeMarks()
    {
        int32_t count = 0;
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i) {
            TrecVyx4KeySignature key;
            if (Model().Basic_WithKeyChange(i, key))
                ++count;
        }
        return count;
    }
    QString FPath;
};

} // namespace

// A document without an attachments section gets the two key-change marks of a
// transposed selection in one new section; read again, both are there and every note
// sounds as before.
TEST_F(KeyMarksPlayTest, BothKeyMarksOfASelectionSurviveInADocumentWithoutAttachments)
{
    const QString text = kvtest::LoadScoreFixture(QStringLiteral("words-verses.vyxabc"));
    ASSERT_FALSE(text.contains(QStringLiteral(".Attachments")));
    struct Case
    {
        int32_t First, Last, Offset;
    };
    const Case cases[] = {{3, 5, 1}, {3, 5, -3}, {1, 2, 6}, {5, 6, -5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << "-" << c.Last << " by " << c.Offset);
        Open(text);
        const std::vector<std::string> before = KeyMarks_NoteOns(FPath);
        ASSERT_FALSE(before.empty());
        SelectSymbols(c.First, c.Last);
        Transpose(c.Offset);
        EXPECT_EQ(Text().count(QStringLiteral(".Attachments")), 1) << Text().toStdString();
        EXPECT_EQ(KeyChangeMarks(), 2);
        EXPECT_EQ(SaveAndPlay(), before);
        Reopen();
        EXPECT_EQ(KeyChangeMarks(), 2);
    }
}

// The plans that add two or more attachment items at once, each on a text that has no
// attachments section: a paste of symbols carrying attachments, and a paste of one
// symbol's attachments onto another (the transposition above, and the two branches of
// a selection in their own test). Saved and opened again, every item is there.
TEST_F(KeyMarksPlayTest, PastesOfSeveralAttachmentsKeepThemAllInADocumentWithoutTheSection)
{
    const QString source = kvtest::WithSectionLines(
        kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@1,1(0.00,-2.00) = AttachText1, a"), QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, b"),
         QStringLiteral("Text@1,2(0.00,2.00) = AttachText1, c")});
    QString target = QStringLiteral("5 6 7 | 1 2 3 |");
    target = kvtest::MainWindowDoc(target);
    target.replace(QStringLiteral("\r\r.Attachments\r"), QStringLiteral("\r"));
    ASSERT_FALSE(target.contains(QStringLiteral(".Attachments")));
    const auto attachTexts = [this] {
        int32_t count = 0;
        for (int32_t a = 0; a < Model().Attach_GetCount(); ++a)
            count += Model().Attach_IsAttachText(a) ? 1 : 0;
        return count;
    };

    // Symbols with their attachments, pasted at the caret.
    Open(source);
    SelectSymbols(0, 2);
    ASSERT_TRUE(Form->Clipboard().Operation_ClipBoard_StandardMode_Copy());
    const TrecVyx4ClipBoardData_StandardMode symbols = Model().InternalStatus.ClipBoardData_StandardMode;
    Open(target, QStringLiteral("target.vyxabc"));
    Model().InternalStatus.ClipBoardData_StandardMode = symbols;
    PlaceCaret(2, true);
    ASSERT_TRUE(Form->Clipboard().Operation_Clipboard_Paste());
    EXPECT_EQ(Text().count(QStringLiteral(".Attachments")), 1) << Text().toStdString();
    EXPECT_TRUE(Form->Files().Operation_SaveFile());
    Reopen();
    EXPECT_EQ(attachTexts(), 3);

    // One symbol's attachments, pasted onto another in the extend mode.
    Open(source);
    Form->SetEditMode(emExtend);
    HighlightBasicSymbol(1);
    ASSERT_TRUE(Form->Clipboard().Operation_Clipboard_Copy());
    const auto attachments = Model().InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    ASSERT_EQ(attachments.Items.size(), 2u);
    Open(target, QStringLiteral("target2.vyxabc"));
    Form->SetEditMode(emExtend);
    Model().InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol = attachments;
    HighlightBasicSymbol(4);
    ASSERT_TRUE(Form->Clipboard().Operation_Clipboard_Paste());
    EXPECT_EQ(Text().count(QStringLiteral(".Attachments")), 1) << Text().toStdString();
    EXPECT_TRUE(Form->Files().Operation_SaveFile());
    Reopen();
    EXPECT_EQ(attachTexts(), 2);
    Form->SetEditMode(emStandard);
}

// A selection inside the second part of a system of three, moved up or down: the key-change
// marks stand in that part and hold for its notes, so every note (the branches' too)
// sounds as before.
TEST_F(KeyMarksPlayTest, AKeyChangeInALowerPartHoldsForThatPart)
{
    const QString text = kvtest::LoadScoreFixture(QStringLiteral("multipart-branches.vyxabc"));
    for (const int32_t offset : {1, -3, 5}) {
        SCOPED_TRACE(offset);
        Open(text);
        const std::vector<std::string> before = KeyMarks_NoteOns(FPath);
        ASSERT_FALSE(before.empty());
        // The second and third notes of the second measure of part 2.
        const TQvRange line = Model().System_GetBasicIndexRange(0, 1);
        ASSERT_TRUE(line.IsNonEmpty());
        const int32_t measure = Model().GetMeasureIndexFromBasicIndex(line.StartIndex) + 1;
        const int32_t first = Model().Measure_GetFirstNote(measure);
        ASSERT_GE(first, 0);
        SelectSymbols(first + 1, first + 2);
        const QString old = Text();
        Transpose(offset);
        ASSERT_NE(Text(), old);
        EXPECT_EQ(SaveAndPlay(), before);
    }
}

// A transposed selection after a closing ritardando: its key-change marks bring the same
// tempo as before, so the ritardando goes on and no note comes early.
TEST_F(KeyMarksPlayTest, KeyMarksAfterARitardandoKeepItsTempo)
{
    const QString doc = kvtest::WithSectionLines(
        kvtest::WithSectionLines(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' | 1' 7 6 5 | 4 3 2 1 |")),
                                 QStringLiteral(".Title"), {QStringLiteral("KeyAndMeters = {1=F,4/4}")}),
        QStringLiteral(".Attachments"), {QStringLiteral("Text@1,2(0.00,-2.00) = AttachText1, rit.")});
    struct Case
    {
        int32_t First, Last, Offset;
    };
    for (const Case &c : {Case{10, 12, 2}, Case{15, 16, -1}, Case{5, 7, 4}}) {
        SCOPED_TRACE(testing::Message() << c.First << "-" << c.Last << " by " << c.Offset);
        Open(doc);
        const std::vector<std::string> before = KeyMarks_NoteOns(FPath);
        ASSERT_FALSE(before.empty());
        SelectSymbols(c.First, c.Last);
        Transpose(c.Offset);
        ASSERT_EQ(KeyChangeMarks(), 2);
        EXPECT_EQ(SaveAndPlay(), before);
    }
}
