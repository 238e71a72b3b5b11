// The rhythm-pattern menu (its columns, keys and meter, the pattern it applies) and the
// transpose command, which keeps every note's sounding pitch by moving the key the other
// way.
#include "shell/MainWindowFixture.h"
#include "support/ScoreText.h"
#include "support/shell/DialogScript.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Menus.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"

#include <QRegularExpression>

namespace {

using kvtest::MainWindowDoc;

class RhythmMenuAndTransposeTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        KvCellPopupMenu::SetPopupRunner({});
        TypedNoteCount() = 0;
        MainWindowTest::TearDown();
    }
    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    QString Section(const QString &AName) const { return kvtest::SectionText(Text(), AName); }
    QString Voice() const { return Section(QStringLiteral("Voice")); }
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    // The MIDI numbers the player sounds, note by note in the order of the score.
    std::vector<int> SoundingPitches()
    {
        std::vector<int> result;
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i)
            if (const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(i))) {
                for (const uint8_t n : note->CalcInfo.MidiNotes)
                    result.push_back(int(n));
                // Grace notes sound in the note's key, without a carried accidental.
                std::vector<uint8_t> grace;
                Pitches_ToMidiNotes(note->SymbolRec.GraceNote.Pitches, note->CalcInfo.Key, grace);
                for (const uint8_t n : grace)
                    result.push_back(1000 + int(n));
            }
        return result;
    }
    void SetCaret(int32_t AIndex, bool bRight)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, bRight));
        Form->Redraw_Fast(false);
    }
};

} // namespace

TEST(RhythmMenu, ThirteenPatternsMakeThreeColumnsOfSixKeyedOneToD)
{
    QStringList texts;
    for (int i = 0; i < 13; ++i)
        texts << QStringLiteral("5_5_");
    int clicked = -1;
    TVyxPopmenu_SetDVGroup menu(nullptr, texts, QString(), [&clicked](int AItem) { clicked = AItem; });
    ASSERT_EQ(menu.ItemCount(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const int column = i < 6 ? 0 : i < 12 ? 1 : 2;
        EXPECT_EQ(menu.Item(i).Rect, QRect(column * 140, (i - column * 6) * 50, 140, 50));
        EXPECT_EQ(TVyxPopmenu_SetDVGroup::ItemColumn(i), column);
    }
    EXPECT_EQ(menu.Item(0).Key, QChar(u'1'));
    EXPECT_EQ(menu.Item(8).Key, QChar(u'9'));
    EXPECT_EQ(menu.Item(9).Key, QChar(u'A'));
    // No item is the space bar's: the eleventh is "B".
    EXPECT_EQ(menu.Item(10).Key, QChar(u'B'));
    EXPECT_EQ(TVyxPopmenu_SetDVGroup::ItemCaption(12), QStringLiteral("asdf(&D)"));
    EXPECT_TRUE(menu.KeyChoose(Qt::Key_C));
    EXPECT_EQ(clicked, 11);
}

TEST(RhythmMenu, ACompoundMeasureDrawsEachPatternUnderItsMeter)
{
    EXPECT_EQ(SetDVGroupMenu_MeterPrefix(dvgiuc4thDot), QStringLiteral("6/8{C:0.05,None} "));
    EXPECT_EQ(SetDVGroupMenu_MeterPrefix(dvgiuc8th), QStringLiteral("3/8{C:0.05,None} "));
    EXPECT_EQ(SetDVGroupMenu_MeterPrefix(dvgiuc4th), QString());
    TVyxPopmenu_SetDVGroup menu(nullptr, {QStringLiteral("5_5_5_")}, SetDVGroupMenu_MeterPrefix(dvgiuc4thDot), {});
    EXPECT_EQ(menu.ItemABCText(0), QStringLiteral("6/8{C:0.05,None} 5_5_5_"));
    EXPECT_EQ(menu.ItemABCText(1), QString());
    // The picture holds ink: the preview is drawn.
    const QImage picture = menu.Render();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 35; x < picture.width(); ++x)
            ink += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 20);
}

TEST_F(RhythmMenuAndTransposeTest, TheDVGroupKeyShowsTheOwnerDrawnMenuAndItsPatternIsOneUndoStep)
{
    ApplicationOptions().General.bPopupMenuForDVGroupShortCutKey = true;
    Load(MainWindowDoc(QStringLiteral("6/8 1 2 3")));
    SetCaret(3, true);
    TypedNoteCount() = 3;
    QString prefix;
    int items = 0;
    KvCellPopupMenu::SetPopupRunner([&](KvCellPopupMenu &AMenu, const QPoint &) {
        auto *menu = dynamic_cast<TVyxPopmenu_SetDVGroup *>(&AMenu);
        ASSERT_NE(menu, nullptr);
        prefix = menu->FMeterPrefix;
        items = menu->ItemCount();
        AMenu.ChooseItem(0);
    });
    const QString before = Voice();
    const int32_t undo = UndoCount();
    EXPECT_TRUE(Cmd().Operation_ToggleDVGroup_CaretOrSelction());
    ASSERT_GT(items, 0);
    EXPECT_EQ(prefix, QStringLiteral("6/8{C:0.05,None} "));
    EXPECT_NE(Voice(), before);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(TypedNoteCount(), 0);
}

TEST_F(RhythmMenuAndTransposeTest, TransposingTheWholeDocumentMovesItsFirstKeyTheOtherWayInTheSameStep)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3")));
    SetCaret(0, true);
    ASSERT_EQ(Model().GetInitKey() % 12, 0);
    const QString title = Section(QStringLiteral("Title"));
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(2));
    EXPECT_EQ(Voice(), QStringLiteral("2 3 #4"));
    EXPECT_TRUE(Section(QStringLiteral("Title")).contains(QStringLiteral("1=bB"))) << Section(QStringLiteral("Title")).toStdString();
    EXPECT_EQ(((Model().GetInitKey() % 12) + 12) % 12, 10);
    EXPECT_EQ(UndoCount(), undo + 1);
    Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Voice(), QStringLiteral("1 2 3"));
    EXPECT_EQ(Section(QStringLiteral("Title")), title);

    // A selection moves its notes; the key changes on its first note and back after it.
    TrecVyx4Selection s;
    s.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(1, true));
    Form->SetSelection(s);
    ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(2));
    EXPECT_EQ(Voice(), QStringLiteral("2 3 3"));
    EXPECT_EQ(Section(QStringLiteral("Title")), title);
    const QString marks = Section(QStringLiteral("Attachments"));
    EXPECT_TRUE(marks.contains(QStringLiteral("{1=bB}")) && marks.contains(QStringLiteral("{1=C}"))) << marks.toStdString();
}

// Whatever is transposed, and by whatever offset, every note sounds as before: the MIDI
// numbers the player takes are the same note for note, and the key changes the other way
// (for the whole document its first key; for a part of it a key change on its first note
// and one back after it). A sharp or flat holds for its digit to the end of the measure, so
// a transposed note writes the accidental that keeps it (a natural where one carried from
// before the range would move it), and a note after the range in the same measure writes
// the one it sounded with when what reaches it changed. One undo step puts it all back.
TEST_F(RhythmMenuAndTransposeTest, TransposingKeepsEveryNotesSoundingPitch)
{
    struct Case
    {
        const char *What;
        const char *Voice;
        int32_t First, Last; // the selection's symbols, -1 for none (the caret only), -2 the last
        int32_t Offset;
        const char *Becomes; // the voice afterwards where it shows the spelling, else null
    };
    const char *plain = "1 2 3 4 | 5 6 7 1g | 7d #4 6 [135] | 0 5 3 1 |";
    const char *carried = "7d #4 b3 [135] | 4 3 #4 4 |";
    const Case cases[] = {
        {"all to C", plain, 0, -2, 2, nullptr},
        {"all down a fifth", plain, 0, -2, -7, nullptr},
        {"all up an octave less one", plain, 0, -2, 11, nullptr},
        {"no selection", plain, -1, -1, 5, nullptr},
        {"the middle", plain, 5, 9, 2, nullptr},
        {"the middle far", plain, 5, 9, -9, nullptr},
        {"from the start", plain, 0, 3, -4, nullptr},
        {"to the end", plain, 10, -2, 3, nullptr},
        {"one note", plain, 6, 6, 6, nullptr},
        // The flat carried to the chord's 3 is gone once the 3 moves; the chord spells what it sounded.
        {"carried flat, all", carried, 0, -2, 2, "#1 #5 4 [246] | 5 #4 #5 #5 |"},
        // The chord alone: the sharp and flat before it still reach its new digits.
        {"the chord after carried accidentals", carried, 3, 3, 2, "7d #4 b3 [2#b46] | 4 3 #4 4 |"},
        // The sharp moves away from the 4 after it, and onto the chord's 5.
        {"a sharp before notes it reaches", carried, 1, 1, 2, "7d #5 b3 [13#b5] | 4 3 #4 4 |"},
        {"a sharp's carry ends at the barline", carried, 5, 7, -3, nullptr},
        {"across the barline", carried, 2, 6, 4, nullptr},
        {"the note a sharp reaches", carried, 8, 8, 1, nullptr},
        {"a sharp before the note it reaches", carried, 7, 7, -1, "7d #4 b3 [135] | 4 3 4 #4 |"},
        {"naturals", "#4 #b4 4 b7 7 #b7 7 |", 1, 4, 5, nullptr},
        {"a natural written, and the sharp it cancels", "#4 3 4 |", 1, 1, 1, "#4 #b4 #4 |"},
        {"a sharp to a note after the range", "4 #4 4 5 |", 1, 1, -2, "4 3 #4 5 |"},
        {"an octave apart takes no carry", "#4 4g 4d 4 [4d4g] |", 1, 3, 1, "#4 #4g #4d 5 [#b4d#b4g] |"},
        {"accidentals inside a chord", "[1#4] 4 [4b6] 6 [#46] 6 |", 2, 4, 3, "[1#4] 4 [67] 7 [67] b6 |"},
        {"a tied note across the barline", "1 2 #4 (4 | 4) 4 #4 4 |", 3, 7, 2, "1 2 #4 (#5 | 5) 5 #5 #4 |"},
        {"grace notes", "{5}3 {#4}4 {b7}7 {;56}3 |", 0, -2, 3, "{#6}5 {6}#5 {#1g}2g {;#61g}#b5 |"},
        {"grace notes in a part", "{5}3 {#4}4 {b7}7 {;56}3 |", 1, 2, -5, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(kvtest::WithSectionLines(MainWindowDoc(QString::fromUtf8(c.Voice)), QStringLiteral(".Title"),
                                      {QStringLiteral("KeyAndMeters = {1=D,4/4}")}));
        const std::vector<int> before = SoundingPitches();
        ASSERT_FALSE(before.empty());
        const int32_t last = c.Last == -2 ? Model().Basic_GetCount() - 1 : c.Last;
        if (c.First >= 0) {
            TrecVyx4Selection s;
            s.Initialize(TrecVyx4CaretPos_Index::Create(c.First, false), TrecVyx4CaretPos_Index::Create(last, true));
            Form->SetSelection(s);
        } else {
            SetCaret(0, true);
        }
        const QString text = Text();
        const int32_t undo = UndoCount();
        ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(c.Offset));
        EXPECT_NE(Text(), text);
        EXPECT_EQ(SoundingPitches(), before) << Voice().toStdString();
        if (c.Becomes) {
            EXPECT_EQ(Voice(), QString::fromUtf8(c.Becomes));
        }
        EXPECT_EQ(UndoCount(), undo + 1);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), text);
    }
}

// A key change inside what is transposed (here one a transposition of a part wrote) moves
// with the rest: the whole document is transposed by one interval, title key and key
// changes alike, and every note sounds as before.
TEST_F(RhythmMenuAndTransposeTest, TransposingMovesTheKeyChangesInsideToo)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1 |")));
    SelectSymbols(5, 6);
    ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(2));
    const std::vector<int> before = SoundingPitches();
    ASSERT_TRUE(Section(QStringLiteral("Attachments")).contains(QStringLiteral("{1=bB}")));
    SelectSymbols(0, Model().Basic_GetCount() - 1);
    const QString text = Text();
    const int32_t undo = UndoCount();
    ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(3));
    EXPECT_EQ(SoundingPitches(), before) << Voice().toStdString();
    EXPECT_TRUE(Section(QStringLiteral("Title")).contains(QStringLiteral("1=A"))) << Section(QStringLiteral("Title")).toStdString();
    const QString marks = Section(QStringLiteral("Attachments"));
    EXPECT_TRUE(marks.contains(QStringLiteral("{1=G}")) && marks.contains(QStringLiteral("{1=A}"))) << marks.toStdString();
    EXPECT_EQ(UndoCount(), undo + 1);
    Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), text);
}

// Through the menu (移调…, the offset set in its dialog) on a selection: a note the
// transposition would push past the highest or lowest digit written (three octave dots),
// counting the sharp the measure carried to it, is refused with the reason and the text
// stays as it was; so is a new key the title's key-and-meters text has no room for. The
// same notes one step inside the range are written.
TEST_F(RhythmMenuAndTransposeTest, TransposingThroughTheMenuRefusesWhatCannotBeWritten)
{
    // 300 characters, all an item of the title holds: "1=C" written as "1=bB" is one more.
    const QString fullKeyText = QStringLiteral("{1=C") + QStringLiteral(",4/4").repeated(70) +
                                QStringLiteral(",12/8").repeated(3) + QStringLiteral("}");
    ASSERT_EQ(fullKeyText.size(), 300);
    struct Case
    {
        const char *What;
        const char *Voice;
        QString KeyAndMeters;
        int32_t First, Last; // the selected symbols; -1: all of them, by Ctrl+A
        int32_t Offset;
        const char *Says; // null: written
    };
    const char *outOfRange = "超出了可以书写的音域";
    const Case cases[] = {
        {"up past the highest", "1 2 3 7ggg |", QStringLiteral("{1=C,4/4}"), -1, -1, 1, outOfRange},
        {"up to the highest", "1 2 3 6ggg |", QStringLiteral("{1=C,4/4}"), -1, -1, 1, nullptr},
        {"down past the lowest", "1ddd 2 3 4 |", QStringLiteral("{1=C,4/4}"), -1, -1, -1, outOfRange},
        {"down to the lowest", "#1ddd 2 3 4 |", QStringLiteral("{1=C,4/4}"), -1, -1, -1, nullptr},
        {"a part up past the highest", "1 7gg 5ggg 4 |", QStringLiteral("{1=D,4/4}"), 1, 2, 5, outOfRange},
        {"a part up to the highest", "1 7gg 4ggg 4 |", QStringLiteral("{1=D,4/4}"), 1, 2, 5, nullptr},
        {"a carried sharp takes it past", "#5ggg 5ggg |", QStringLiteral("{1=C,4/4}"), 1, 1, 4, outOfRange},
        {"without the sharp it fits", "5ggg 5ggg |", QStringLiteral("{1=C,4/4}"), 1, 1, 4, nullptr},
        {"the title has no room for the key", "1 2 3 4 |", fullKeyText, -1, -1, 2, "写不下新的调号"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(kvtest::WithSectionLines(MainWindowDoc(QString::fromUtf8(c.Voice)), QStringLiteral(".Title"),
                                      {QStringLiteral("KeyAndMeters = ") + c.KeyAndMeters}));
        const std::vector<int> before = SoundingPitches();
        if (c.First < 0) {
            Form->ScorePanel->setFocus();
            Key(Form->ScorePanel, Qt::Key_A, Qt::ControlModifier);
        } else {
            SelectSymbols(c.First, c.Last);
        }
        ASSERT_FALSE(Model().Selection_IsEmpty());
        const QString text = Text();
        const int32_t undo = UndoCount();
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormTranspose")).Set(QStringLiteral("sedTranspose"), c.Offset).OK();
        if (c.Says)
            ExpectMessageBox(true, QString::fromUtf8(c.Says));
        Form->Menus().MenuItem("mnuTranspose")->trigger();
        EXPECT_EQ(runner.Shown.size(), 1u);
        if (c.Says) {
            EXPECT_EQ(Text(), text);
            EXPECT_EQ(UndoCount(), undo);
        } else {
            EXPECT_NE(Text(), text);
            EXPECT_EQ(SoundingPitches(), before);
        }
    }
}
