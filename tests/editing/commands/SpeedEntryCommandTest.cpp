// The speed entry's insertion: the melody played in goes in at the caret as notes, the
// attachments after the caret keep their symbols, and one undo takes it all back.
#include "shell/MainWindowFixture.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "tools/playback/frmSpeedEntryByPlay.h"
#include "support/shell/DialogScript.h"

#include <gtest/gtest.h>

namespace {

using kvtest::MainWindowDoc;

class SpeedEntryCommandTest : public kvtest::MainWindowTest
{
protected:
    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }

    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
};

// A text attachment on the note "4" (basic index 3).
QString SpeedEntryDocWithAttachment()
{
    return kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@4(0.00,-2.00) = AttachText1, a, {}, [], $FF000000, True, False")});
}

TEST_F(SpeedEntryCommandTest, ThePlayedNotesCompileAsNotesAndOneUndoRemovesThem)
{
    const QString doc = SpeedEntryDocWithAttachment();
    Load(doc);
    const int32_t count = Model().Basic_GetCount();
    ASSERT_TRUE(Model().Basic_IsNote(3));
    ASSERT_EQ(Model().Attach_GetCount(), 1);
    const QString before = Text();
    SetCaret(1, true); // after the 2
    const int32_t undo = UndoCount();

    // As the recorder writes it: bar lines, a tie, a line break after a bar line.
    const QString played = QStringLiteral("5-  6  (7  |\r\n  7)  1'  ");
    EXPECT_TRUE(Cmd().Operation_InsertABCText_SpeedEntry(played, true));
    EXPECT_EQ(Text(), before) << "only a test";
    ASSERT_TRUE(Cmd().Operation_InsertABCText_SpeedEntry(played, false));

    const TVyx4SimpleBuffer &m = Model();
    // 5 6 7 | 7 1' went in after the 2.
    ASSERT_EQ(m.Basic_GetCount(), count + 6);
    for (int32_t i : {2, 3, 4, 6, 7})
        EXPECT_TRUE(m.Basic_IsNote(i)) << i;
    EXPECT_TRUE(m.Basic_IsBarline(5));
    EXPECT_TRUE(m.Basic_IsNote(8)); // the old 3 and 4
    EXPECT_TRUE(m.Basic_IsNote(9));
    // The tie is an arc of its own; the text item stays on the 4.
    EXPECT_EQ(m.Attach_GetCount(), 2);
    EXPECT_TRUE(Text().contains(QStringLiteral("Text@@10("))) << Text().toStdString();
    // The caret stands after what went in; the text has no line feed.
    EXPECT_EQ(m.GetCaretRightPos(), 8);
    EXPECT_FALSE(Text().contains(u'\n'));
    EXPECT_EQ(UndoCount(), undo + 1);

    Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Model().Basic_GetCount(), count);
}

TEST_F(SpeedEntryCommandTest, ItRefusesWithoutACaretOrWithoutSymbols)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    SetCaret(1, true);
    const QString before = Text();
    EXPECT_FALSE(Cmd().Operation_InsertABCText_SpeedEntry(QString(), false));
    EXPECT_FALSE(Cmd().Operation_InsertABCText_SpeedEntry(QStringLiteral("  \r\n "), false));
    Form->SetEditMode(emExtend);
    EXPECT_FALSE(Cmd().Operation_InsertABCText_SpeedEntry(QStringLiteral("1 2"), false));
    EXPECT_EQ(Text(), before);
}

TEST_F(SpeedEntryCommandTest, AMeterInFrontAndAnEmptyScore)
{
    Load(MainWindowDoc(QString()));
    ASSERT_TRUE(Cmd().Operation_InsertABCText_SpeedEntry(QStringLiteral(" 6/8 1.  2.  |  "), false));
    const TVyx4SimpleBuffer &m = Model();
    EXPECT_TRUE(m.Basic_IsMeter(0));
    EXPECT_TRUE(m.Basic_IsNote(1));
    EXPECT_TRUE(m.Basic_IsNote(2));
    EXPECT_TRUE(m.Basic_IsBarline(3));
}

TEST_F(SpeedEntryCommandTest, TheMenuCommandOpensTheWindowAtTheCaretsMeterAndInsertsWhatItReturns)
{
    Load(MainWindowDoc(QStringLiteral("3/4 1 2 3 | 4 5 6 |")));
    SetCaret(4, true); // after the first bar line
    const QString before = Text();
    const int32_t count = Model().Basic_GetCount();
    kvtest::DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay"))
        .Inspect([](QDialog &d) {
            auto &form = static_cast<TVyx4FormSpeedEntryByPlay &>(d);
            EXPECT_TRUE(form.ChosenMeter().Equal(TrecVyx4Meter::Create(3, 4)));
            form.ShowText(QStringLiteral("7  6  5  |  "));
        })
        .Press(QStringLiteral("btnExit"));
    ASSERT_TRUE(Cmd().SpeedEntry());
    EXPECT_EQ(Model().Basic_GetCount(), count + 4);
    EXPECT_TRUE(Model().Basic_IsNote(5));
    EXPECT_NE(Text(), before);

    // Nothing played: nothing changes.
    runner.Expect(QStringLiteral("TVyx4FormSpeedEntryByPlay")).Press(QStringLiteral("btnExit"));
    const QString after = Text();
    EXPECT_FALSE(Cmd().SpeedEntry());
    EXPECT_EQ(Text(), after);
}

TEST(SpeedEntryCommandCountTest, SymbolsAndNotesOfAVoiceText)
{
    struct Case
    {
        const char *Text;
        int32_t Symbols, Notes;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"1 2 3", 3, 3},
        {"5_6_  (7  |  7)", 5, 4},
        {" 6/8 1.  2.  |  ", 4, 2},
        {"0 0 0 0  |\r\n  #4'--", 6, 5},
    };
    for (const Case &c : cases) {
        int32_t notes = -1;
        EXPECT_EQ(TFormVyx4Main_Commands::CountVoiceSymbols(QString::fromUtf8(c.Text), notes), c.Symbols) << c.Text;
        EXPECT_EQ(notes, c.Notes) << c.Text;
    }
}

} // namespace
