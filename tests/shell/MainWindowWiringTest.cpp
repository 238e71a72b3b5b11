// Keys, tool-window messages and menu items of the real main window that reach commands
// through a path of their own: each one acts as its command acts, and none reports
// itself as not built.
#include "MainWindowFixture.h"
#include "support/shell/DialogScript.h"
#include "tools/menus/KvCellPopupMenu.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "platform/shell/Messages.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "tools/windows/frmHealthCheckup.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <functional>

namespace {

using kvtest::MainWindowDoc;
namespace msg = plat::shell::msg;

class MainWindowWiringTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader([this] { return Keys; });
        KvCellPopupMenu::SetPopupRunner([this](KvCellPopupMenu &AMenu, const QPoint &) {
            Menus << AMenu.objectName();
        });
    }
    void TearDown() override
    {
        KvCellPopupMenu::SetPopupRunner({});
        KvSetPopupRunner(nullptr);
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(nullptr);
        KvSetNotBuiltRecorder(nullptr);
        MainWindowTest::TearDown();
    }

public: // the table rows below act on the fixture
    using MainWindowTest::Form;
    QStringList Reports; // members reached that report themselves not built
    QStringList Menus;   // the cell menus shown, by name
    TShiftState Keys = 0; // what the keyboard holds for the tool window's messages

    QWidget *Score() const { return Form->ScorePanel; }
    // The voice after the member ran on a fresh copy of the document, the caret placed.
    QString VoiceAfterMember(const QString &AVoice, int32_t ACaret,
                             const std::function<void(TFormVyx4Main_Commands &)> &AMember)
    {
        Load(MainWindowDoc(AVoice));
        PlaceCaret(ACaret, true);
        AMember(Form->Commands());
        return VoiceSection();
    }
};

// I and O before a note key, and the tool window's note buttons with Ctrl or Alt, add the
// pitch to the grace notes or the chord of the note left of the caret: the same text as
// the commands give, and a second time the pitch goes again.
TEST_F(MainWindowWiringTest, GraceAndChordPitchesByPrefixKeyAndByToolButton)
{
    const QString start = QStringLiteral("1 2 3 |");
    TrecVyx4Pitch five;
    five.Initialize_ToNormalPitch(5, 0, 0);
    const auto grace = [five](TFormVyx4Main_Commands &c) { c.Operation_ChangeNote_AddOrRemoveGracePitch(five); };
    const auto chord = [five](TFormVyx4Main_Commands &c) { c.Operation_ChangeNote_AddOrRemoveChordPitch(five); };
    struct Case
    {
        const char *What;
        std::function<void(MainWindowWiringTest &)> Do;
        std::function<void(TFormVyx4Main_Commands &)> Member;
    };
    const Case cases[] = {
        {"I then 5", [](MainWindowWiringTest &t) { QTest::keyClick(t.Score(), Qt::Key_I); QTest::keyClick(t.Score(), Qt::Key_5); }, grace},
        {"O then 5", [](MainWindowWiringTest &t) { QTest::keyClick(t.Score(), Qt::Key_O); QTest::keyClick(t.Score(), Qt::Key_5); }, chord},
        {"Ctrl+button 5", [](MainWindowWiringTest &t) { t.Keys = ssCtrl; plat::shell::SendUserMessage(t.Form.get(), msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 11, 0); }, grace},
        {"Alt+button 5", [](MainWindowWiringTest &t) { t.Keys = ssAlt; plat::shell::SendUserMessage(t.Form.get(), msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown, 11, 0); }, chord},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        const QString once = VoiceAfterMember(start, 2, c.Member);
        ASSERT_NE(once, start) << "the member changes the note";
        Load(MainWindowDoc(start));
        PlaceCaret(2, true);
        Score()->setFocus();
        Keys = 0;
        const int32_t symbols = Model().Basic_GetCount();
        const int32_t steps = UndoSteps();
        c.Do(*this);
        EXPECT_EQ(VoiceSection(), once);
        EXPECT_EQ(Model().Basic_GetCount(), symbols) << "a pitch of the note, not a typed note";
        EXPECT_EQ(UndoSteps(), steps + 1) << "one undo step";
        // The same pitch again takes it away.
        PlaceCaret(2, true);
        Keys = 0;
        c.Do(*this);
        EXPECT_EQ(VoiceSection(), start);
    }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// The tool window's rhythm button (tag 25) opens the duration menu for one selected note
// or one note just typed at the caret, else the rhythm-pattern menu.
TEST_F(MainWindowWiringTest, TheToolWindowsRhythmButtonOpensTheDurationOrThePatternMenu)
{
    struct Case
    {
        const char *What;
        int32_t Typed;  // notes typed since the last automatic barline
        bool bSelect;   // the first note selected
        const char *Menu;
    };
    const Case cases[] = {
        {"one note typed", 1, false, "duration"},
        {"three notes typed", 3, false, "PopupMenuForSetDVGroup"},
        {"one note selected", 3, true, "duration"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Load(MainWindowDoc(QStringLiteral("1 2 3 $")));
        PlaceCaret(2, true);
        if (c.bSelect) {
            TrecVyx4Selection sel;
            sel.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(0, true));
            Form->SetSelection(sel);
        }
        TypedNoteCount() = c.Typed;
        Menus.clear();
        plat::shell::SendUserMessage(Form.get(), msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 25, 0);
        ASSERT_EQ(Menus.size(), 1);
        if (QLatin1String(c.Menu) == QLatin1String("duration"))
            EXPECT_NE(Menus[0], QStringLiteral("PopupMenuForSetDVGroup"));
        else
            EXPECT_EQ(Menus[0], QLatin1String(c.Menu));
        EXPECT_EQ(TypedNoteCount(), 0) << "the typed notes start afresh";
    }
    // With a shift key held the button does nothing.
    Keys = ssShift;
    Menus.clear();
    plat::shell::SendUserMessage(Form.get(), msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick, 25, 0);
    EXPECT_TRUE(Menus.isEmpty());
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// The menu item, and its key Ctrl+F where no key handler takes it, open the font-size
// window.
TEST_F(MainWindowWiringTest, TheFontSizeItemAndCtrlFOpenTheFontSizeWindow)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    {
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize")).Key(Qt::Key_Escape);
        Form->Menus().MenuItem("mnuAdjustFontSize")->trigger();
    }
    {
        // Standard mode's keys have Ctrl+F for a text of their own; page mode leaves it
        // to the menu.
        Form->SetEditMode(emPage);
        kvtest::DialogRunner runner;
        runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize")).Key(Qt::Key_Escape);
        Key(Score(), Qt::Key_F, Qt::ControlModifier);
    }
    EXPECT_TRUE(FormVyx5AdjustFontSize.isNull());
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Each button of the font-size window changes the size its caption names, the way the
// caption says: "增大" makes it larger, "减小" smaller.
TEST_F(MainWindowWiringTest, TheFontSizeWindowsButtonsDoWhatTheirCaptionsSay)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    struct Case
    {
        const char *Button;
        float (*Size)();
        int Sign;
        const char *Label;
    };
    const auto note = [] { return DocOptions().Param_MainDigit.Height; };
    const auto lyric = [] { return MusicFont().GetFontSize_Lyric(); };
    const auto title = [] { return MusicFont().GetFontSize_TitleTitle(); };
    const Case cases[] = {
        {"sbtnNoteSizeIncrease", note, +1, "lblNoteSize"},   {"sbtnNoteSizeDecrease", note, -1, "lblNoteSize"},
        {"sbtnLyricSizeIncrease", lyric, +1, "lblLyricSize"}, {"sbtnLyricSizeDecrease", lyric, -1, "lblLyricSize"},
        {"sbtnTitleSizeIncrease", title, +1, "lblTitleSize"}, {"sbtnTitleSizeDecrease", title, -1, "lblTitleSize"},
    };
    for (const bool bLock : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.Button) + (bLock ? " locked" : ""));
            const float before = c.Size();
            QString shown;
            kvtest::DialogRunner runner;
            runner.Expect(QStringLiteral("TFormVyx5AdjustFontSize"))
                .Set(QStringLiteral("cbLockNotePos"), bLock)
                .Press(QString::fromLatin1(c.Button))
                .Inspect([&](QDialog &d) {
                    // The message is posted: the window shows the new size once the main
                    // window took it.
                    QApplication::processEvents();
                    shown = kvtest::DialogControlAs<QLabel>(d, QString::fromLatin1(c.Label))->text();
                })
                .Key(Qt::Key_Escape);
            Form->Menus().MenuItem("mnuAdjustFontSize")->trigger();
            QApplication::processEvents();
            const float after = c.Size();
            EXPECT_TRUE(shown.endsWith(QString::number(double(after), 'f', 2))) << shown.toStdString();
            if (c.Sign > 0)
                EXPECT_GT(after, before);
            else
                EXPECT_LT(after, before);
        }
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// Ctrl+A, then 移调… and its "移至C调" on a song in 1=D: the song reads 1=C and every
// note sounds as before, MIDI number for MIDI number.
TEST_F(MainWindowWiringTest, SelectAllAndTransposeToCKeepsEverySoundingPitch)
{
    Load(kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1g | 7d #4 6 [135] | 5d - 1 0 |")),
                                  QStringLiteral(".Title"), {QStringLiteral("KeyAndMeters = {1=D,4/4}")}));
    const auto sounding = [this] {
        std::vector<int> notes;
        for (int32_t i = 0; i < Model().Basic_GetCount(); ++i)
            if (const auto *note = Symbol_As<TVyx4SymbolNote>(Model().Basic_GetSymbol(i)))
                notes.insert(notes.end(), note->CalcInfo.MidiNotes.begin(), note->CalcInfo.MidiNotes.end());
        return notes;
    };
    const std::vector<int> before = sounding();
    ASSERT_EQ(Model().GetInitKey(), 2);
    Score()->setFocus();
    Key(Score(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(Model().Selection_IsEmpty());
    kvtest::DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormTranspose"))
        .Press(QStringLiteral("btnToC"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(kvtest::DialogControlAs<QLabel>(d, QStringLiteral("lblRemark"))->text().contains(QStringLiteral("1=C")));
        })
        .OK();
    Form->Menus().MenuItem("mnuTranspose")->trigger();
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(Model().GetInitKey(), 0);
    EXPECT_TRUE(Text().contains(QStringLiteral("KeyAndMeters = {1=C,4/4}"))) << Text().toStdString();
    EXPECT_EQ(sounding(), before);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// The health checkup item (and Shift+F12) shows the panel, opens its checkup pane and
// lists the findings of the score as it stands now.
TEST_F(MainWindowWiringTest, TheHealthCheckupItemChecksTheScoreAsItStandsNow)
{
    Load(MainWindowDoc(QStringLiteral("1 2' 3 4 |")));
    TFormVyx4Main_OperationPanel &panel = Form->OperationPanel();
    panel.ShowOperationPanel(false);
    Form->Menus().MenuItem("mnuHealthCheckup")->trigger();
    EXPECT_TRUE(panel.OperationPanelVisible());
    EXPECT_TRUE(panel.HealthCheckupPanelIsExpanded());
    TFormVyx4HealthCheckup *form = HealthCheckupForm();
    ASSERT_TRUE(form);
    form->rdgCheckType->button(1)->click(); // the melody's findings
    const auto lines = [form] {
        QStringList l;
        for (int i = 0; i < form->lbResult->count(); ++i)
            l << form->lbResult->item(i)->text();
        return l;
    };
    EXPECT_TRUE(lines().contains(QStringLiteral("#01 警告: 音程大跳超过8度. (1) +2"))) << lines().join(u'|').toStdString();

    // The leap mended in the text: the key checks again and the warning is gone.
    const int32_t at = int32_t(Text().indexOf(QStringLiteral("2'")));
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(TQvRange::Create(at, 2), QStringLiteral("2"));
    Edit(item);
    panel.ShowOperationPanel(false);
    Key(Score(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(panel.OperationPanelVisible());
    EXPECT_FALSE(lines().join(u'|').contains(QStringLiteral("音程大跳"))) << lines().join(u'|').toStdString();
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// The part-name item of a highlighted part name lists the names of the options under the
// name's bottom-right corner; a choice renames it in one step. Anything else shows no menu.
TEST_F(MainWindowWiringTest, ThePartNameMenuListsTheNamesAndAChoiceRenames)
{
    const auto saved = ApplicationOptions().System.PartNameList;
    ApplicationOptions().System.PartNameList = CharArray2_FromString(QStringLiteral(" Soprano\r\n\r\nAlto\r\nBass "));
    Load(kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@1(-6.00,0.00) = PartName, Soprano, {}, [], $FF000000, True, False")}));
    Form->SetEditMode(emExtend);
    int32_t partName = -1;
    QString name;
    for (int32_t a = 0; a < Model().Attach_GetCount() && partName < 0; ++a)
        if (Model().Attach_IsAttachText_PartName(a, name))
            partName = a;
    ASSERT_GE(partName, 0);
    const auto highlight = [this](int32_t AIndex) {
        TrecVyx4Highlight h;
        if (AIndex >= 0)
            h.InitializeToAttach(AIndex);
        Form->SetHighlight(h);
    };

    QStringList captions;
    QList<int> tags;
    QPoint shownAt;
    int shown = 0;
    QString pick; // the caption to choose; empty: close without a choice
    KvSetPopupRunner([&](QMenu &AMenu, const QPoint &APos) -> QAction * {
        ++shown;
        shownAt = APos;
        captions.clear();
        tags.clear();
        QAction *chosen = nullptr;
        EXPECT_EQ(AMenu.objectName(), QStringLiteral("PopupMenuForPartNameList"));
        for (QAction *a : AMenu.actions()) {
            captions << a->text();
            tags << a->data().toInt();
            if (a->text() == pick)
                chosen = a;
        }
        return chosen;
    });

    highlight(partName);
    pick = QStringLiteral("Bass");
    const int32_t steps = UndoSteps();
    Form->Menus().MenuItem("mnuPopExtend_PartName_PopupMenu")->trigger();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Soprano"), QStringLiteral("Alto"), QStringLiteral("Bass")}));
    EXPECT_EQ(tags, (QList<int>{0, 1, 2}));
    EXPECT_TRUE(Text().contains(QStringLiteral("PartName, Bass,"))) << Text().toStdString();
    EXPECT_EQ(UndoSteps(), steps + 1);

    // Under the bottom-right corner of the name as it was drawn when the menu came up.
    highlight(partName);
    pick.clear();
    const QString renamed = Text();
    const TrecVyx4RectAtPage box = Model().Attach_GetSymbolBounds_RectAtPage(partName);
    const plat::TPoint corner = Form->ScorePanel->PagePosToScreenPos(
        TrecVyx4PagePos::Create(box.PageIndex, TGPPointF(box.Rect.GetRight(), box.Rect.GetBottom())));
    EXPECT_TRUE(Form->Menus().PartNameList_CreateAndPopupMenu_Highlight());
    EXPECT_EQ(shownAt, QPoint(corner.X, corner.Y));
    EXPECT_EQ(Text(), renamed) << "closed without a choice";

    // No menu: another mode, a highlight that is not a part name, no names at all.
    struct Case
    {
        const char *What;
        TVyx4EditMode Mode;
        int32_t Highlight;
        const char *Names;
    };
    const Case cases[] = {
        {"standard mode", emStandard, partName, "Alto"},
        {"nothing highlighted", emExtend, -1, "Alto"},
        {"no names", emExtend, partName, " \r\n "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ApplicationOptions().System.PartNameList = CharArray2_FromString(QLatin1String(c.Names));
        Form->SetEditMode(c.Mode);
        highlight(c.Highlight);
        shown = 0;
        EXPECT_FALSE(Form->Menus().PartNameList_CreateAndPopupMenu_Highlight());
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(Text(), renamed);
    }
    KvSetPopupRunner(nullptr);
    ApplicationOptions().System.PartNameList = saved;
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

// With no rhythm pattern to offer, the rhythm key still closes a full measure: after one
// typed note, or after none when the note left of the caret is lengthened; never after
// two. The typed-note count starts afresh either way.
TEST_F(MainWindowWiringTest, TheRhythmKeyClosesAFullMeasureOnlyAfterOneNoteOrALengthenedOne)
{
    TrecVyx4ApplicationOptions &o = ApplicationOptions();
    const auto savedOptions = o.General;
    const bool bLookBack = ViewStatus().bDVGroupLookBack;
    o.General.bAutoInsertBarline = true;
    o.General.bPopupMenuForDVGroupShortCutKey = true;
    ViewStatus().bDVGroupLookBack = false; // only the typed notes make a pattern
    struct Case
    {
        const char *Voice;
        int32_t CaretRightOf;
        int32_t Typed;
        bool bByButton; // the rhythm buttons' member; else the NumLock key
        bool bBarline;
    };
    const Case cases[] = {
        {"1 2 3- $", 2, 0, false, true},    // a lengthened note, nothing typed
        {"1 2 3 4 $", 3, 0, false, false},  // a plain quarter, nothing typed
        {"1 2 3- $", 2, 2, false, false},   // two typed notes
        {"1 2 3 4 $", 3, 1, true, true},    // one typed note
        {"1 2 3 $", 2, 1, true, false},     // one typed note, the measure not full
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Voice) + " typed " + std::to_string(c.Typed));
        Load(MainWindowDoc(QString::fromLatin1(c.Voice)));
        PlaceCaret(c.CaretRightOf, true);
        Score()->setFocus();
        TypedNoteCount() = c.Typed;
        Menus.clear();
        const int32_t bars = int32_t(VoiceSection().count(u'|'));
        if (c.bByButton) {
            Form->Commands().CreateAndPopupMenuForSetDVGroup_FromButton(nullptr);
        } else {
            QTest::keyClick(Score(), Qt::Key_NumLock);
            QCoreApplication::processEvents(); // the key posts its message
        }
        EXPECT_EQ(VoiceSection().count(u'|'), bars + (c.bBarline ? 1 : 0)) << VoiceSection().toStdString();
        if (c.bBarline) {
            EXPECT_TRUE(Menus.isEmpty()) << "no pattern to offer";
        }
        EXPECT_EQ(TypedNoteCount(), 0);
    }
    o.General = savedOptions;
    ViewStatus().bDVGroupLookBack = bLookBack;
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
}

} // namespace
