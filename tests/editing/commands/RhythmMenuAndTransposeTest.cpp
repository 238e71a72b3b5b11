// The rhythm-pattern menu (its columns, keys and meter, the pattern it applies) and the
// transpose command, which keeps every note's sounding pitch by moving the key the other
// way.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "symbols/Vyx4.Symbol.Note.Symbol.h"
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
    QString Section(const QString &AName) const
    {
        const QString t = Text();
        const qsizetype from = t.indexOf(QStringLiteral(".") + AName + QStringLiteral("\r")) + AName.size() + 2;
        // Up to the next section's name (an empty section ends where it starts).
        const qsizetype to = t.indexOf(QRegularExpression(QStringLiteral("\r\\.[A-Za-z]")), from - 1);
        QString text = t.mid(from, to - from);
        if (text.endsWith(u'\r'))
            text.chop(1);
        return text;
    }
    QString Voice() const { return Section(QStringLiteral("Voice")); }
    int32_t UndoCount() const { return Form->FUndoRedoBuffer ? Form->FUndoRedoBuffer->Count() : -1; }
    // The MIDI numbers the player sounds, note by note in the order of the score.
    std::vector<int> SoundingPitches()
    {
        std::vector<int> result;
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i)
            if (const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(i)))
                for (const uint8_t n : note->CalcInfo.MidiNotes)
                    result.push_back(int(n));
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
// and one back after it). One undo step puts it all back.
TEST_F(RhythmMenuAndTransposeTest, TransposingKeepsEveryNotesSoundingPitch)
{
    const QString doc = kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1g | 7d #4 6 [135] | 0 5 3 1 |")), QStringLiteral(".Title"),
        {QStringLiteral("KeyAndMeters = {1=D,4/4}")});
    struct Case
    {
        const char *What;
        int32_t First, Last; // the selection's notes, -1 for none (the caret only)
        int32_t Offset;
    };
    const Case cases[] = {
        {"all to C", 0, -2, 2},           {"all down a fifth", 0, -2, -7}, {"all up an octave less one", 0, -2, 11},
        {"no selection", -1, -1, 5},      {"the middle", 5, 9, 2},         {"the middle far", 5, 9, -9},
        {"from the start", 0, 3, -4},     {"to the end", 10, -2, 3},       {"one note", 6, 6, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(doc);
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
        EXPECT_EQ(SoundingPitches(), before);
        EXPECT_EQ(UndoCount(), undo + 1);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), text);
    }
}

// What cannot keep the pitches is refused with its reason, and nothing changes: a key
// change inside the selection (here one a transposition of a part wrote).
TEST_F(RhythmMenuAndTransposeTest, TransposingRefusesWhatCannotKeepThePitch)
{
    const auto selectAll = [this] {
        TrecVyx4Selection s;
        s.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                     TrecVyx4CaretPos_Index::Create(Model().Basic_GetCount() - 1, true));
        Form->SetSelection(s);
    };
    struct Case
    {
        const char *Voice;
        bool bTransposeAPartFirst;
        int32_t Offset;
        const char *Says;
    };
    const Case cases[] = {
        {"1 2 3 4 | 5 6 7 1 |", true, 2, "所选范围内有转调"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Voice);
        Load(MainWindowDoc(QString::fromUtf8(c.Voice)));
        if (c.bTransposeAPartFirst) {
            TrecVyx4Selection s;
            s.Initialize(TrecVyx4CaretPos_Index::Create(5, false), TrecVyx4CaretPos_Index::Create(6, true));
            Form->SetSelection(s);
            ASSERT_TRUE(Cmd().Operation_Transpose_Selection_Semitone(2));
        }
        selectAll();
        const QString text = Text();
        const int32_t undo = UndoCount();
        ExpectMessageBox(true, QString::fromUtf8(c.Says));
        EXPECT_FALSE(Cmd().Operation_Transpose_Selection_Semitone(c.Offset));
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(UndoCount(), undo);
    }
}
