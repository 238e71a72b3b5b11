// The main window's small services: the menu items' shortcut labels and check marks, the
// popup positions, the coloured display, the lyric lock and the tool-button states.
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.ViewCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QToolTip>

#include <set>

namespace {

using kvtest::MainWindowDoc;

// Each test drives one of the window's helper objects directly through Form and then reads the
// result back from the QAction objects, ViewStatus() or the helper itself.
class MainWindowServicesTest : public kvtest::MainWindowTest
{
protected:
    // Looks an action up by its object name among all descendants of the form. A name that matches
    // nothing gives null, and most callers below dereference the result at once, so a renamed item
    // crashes the test instead of failing an expectation.
    QAction *Item(const char *AName) const { return Form->findChild<QAction *>(QLatin1String(AName)); }
};

TEST_F(MainWindowServicesTest, EveryShortcutRowLabelsItsItemAndRegistersNoKey)
{
    Form->Menus().SetShortCut();
    const auto table = TFormVyx4Main_Menus::ShortCutTable();
    // The exact size is pinned: adding or removing a shortcut row means changing this number too.
    EXPECT_EQ(table.size(), 119u);
    std::set<std::string> names;
    for (const TrecVyx4MenuShortCut &row : table) {
        QAction *a = Form->Actions().Action(row.Item);
        ASSERT_NE(a, nullptr) << int(row.Item);
        const std::string name = a->objectName().toStdString();
        names.insert(name);
        // Finding the same action again by name shows that the name leads back to this item and
        // not to another one that happens to share it.
        EXPECT_EQ(Item(name.c_str()), a) << name;
        EXPECT_FALSE(a->shortcut().isEmpty()) << name;
        // The row's key is parsed as portable text, so the table must spell keys as in "Ctrl+="
        // whatever the language of the desktop.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.Key), QKeySequence::PortableText)) << name;
        // Only a label: an action no widget carries takes no key from Qt, and one a menu
        // carries takes it only while that menu has the focus.
        if (!a->associatedObjects().isEmpty()) {
            EXPECT_EQ(a->shortcutContext(), Qt::WidgetShortcut) << name;
        }
    }
    EXPECT_EQ(names.size(), table.size()) << "one row per item";
    // Labels need not be unique. Each entry gives a key and the number of table rows that must
    // carry it; for example the single backslash, written "\\" here, has to turn up on exactly 3
    // items.
    struct Shared
    {
        const char *Key;
        int Items;
    };
    for (const Shared &s : {Shared{"Shift+3", 4}, Shared{"\\", 3}, Shared{"Ctrl+=", 4}, Shared{"Ctrl+-", 4}}) {
        int n = 0;
        for (const TrecVyx4MenuShortCut &row : table)
            n += Form->Actions().Action(row.Item)->shortcut() == QKeySequence(QString::fromLatin1(s.Key));
        EXPECT_EQ(n, s.Items) << s.Key;
    }
    EXPECT_EQ(Item("DropdownMenu_AdjustFontSize_Note")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
    EXPECT_EQ(Item("mnuPopLayout_EditParagraphAttribute")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    // Running it twice makes no second item.
    Form->Menus().SetShortCut();
    EXPECT_EQ(Form->findChildren<QAction *>(QStringLiteral("mnuRedo")).size(), 1);
}

TEST_F(MainWindowServicesTest, TheDisplayChecksFollowTheirFlags)
{
    const auto items = TFormVyx4Main_Menus::CheckItemTable();
    ASSERT_EQ(items.size(), 14u);
    // The order must match CheckItemTable(), because flag and item are paired by index. The table
    // has 14 rows and this array 13 flags, so the last row has no partner here and is expected to
    // stay unchecked in every round.
    bool TrecVyx4AuxInfo::*flags[] = {
        &TrecVyx4AuxInfo::bShowBarNumber,          &TrecVyx4AuxInfo::bShowLineNumber,
        &TrecVyx4AuxInfo::bShowPageNumber,         &TrecVyx4AuxInfo::bShowGrid,
        &TrecVyx4AuxInfo::bShowReturnSymbol,       &TrecVyx4AuxInfo::bShowAttachmentsSymbol,
        &TrecVyx4AuxInfo::bShowPageSymbol,         &TrecVyx4AuxInfo::bShowLyricVerseStart,
        &TrecVyx4AuxInfo::bShowAWCoefLockedMarker, &TrecVyx4AuxInfo::bShowSymbolAttachIndicator,
        &TrecVyx4AuxInfo::bShowPageMarginMarker,   &TrecVyx4AuxInfo::bShowRulesCheckLyricMarker,
        &TrecVyx4AuxInfo::bShowHidedSymbol,
    };
    // Each flag alone on: exactly its item is checked.
    for (size_t on = 0; on < std::size(flags); ++on) {
        // Clears what the previous round switched on; otherwise two items would be checked from
        // the second round on.
        AuxInfoVisible_SetNone(ViewStatus().AuxInfo);
        ViewStatus().AuxInfo.*flags[on] = true;
        Form->Menus().SetMenuItemCheckedFromReferences();
        for (size_t i = 0; i < items.size(); ++i) {
            QAction *a = Form->Actions().Action(items[i].Item);
            ASSERT_NE(a, nullptr);
            EXPECT_TRUE(a->isCheckable());
            // With on = 3 only bShowGrid is set, so items[3] must be checked and the other 13 must
            // not.
            EXPECT_EQ(a->isChecked(), i == on) << a->objectName().toStdString() << " with flag " << on;
        }
    }
    EXPECT_EQ(Item("mnuShowAuxInfoGrid")->text(), QStringLiteral("网格"));
    EXPECT_FALSE(Item("mnuShowFloatToolWindow")->isChecked()) << "no floating tool window yet";
}

TEST_F(MainWindowServicesTest, HintsAreSize16OnSkyBlue)
{
    // The tooltip font and palette belong to the whole application, not to this window, so the
    // change outlasts the test.
    TFormVyx4Main_Menus::SetHintFont();
    EXPECT_EQ(QToolTip::font().pointSize(), 16);
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(166, 202, 240));
}

TEST_F(MainWindowServicesTest, ThePopupPointIsTheCaretOrTheSelectionsTopRightFourPixelsRight)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(2, true), false, false);
    const TPoint caret = Form->ScorePanel->CaretPt_Device();
    EXPECT_EQ(Form->Menus().GetPopPosForPopupMenu_FromCaretOrSelection(),
              Form->ScorePanel->PaintBox->mapToGlobal(QPoint(caret.X + 4, caret.Y)));

    // The caret set above is still there, so this part also shows that a selection takes
    // precedence over it.
    TrecVyx4Selection s;
    s.Initialize(TrecVyx4CaretPos_Index::Create(1, true), TrecVyx4CaretPos_Index::Create(5, true));
    Form->SetSelection(s);
    Form->Redraw_Fast(false);
    const TRect r = Form->ScorePanel->GetSelectionRect();
    // An empty rectangle would make the expected point below meaningless, so the test stops here.
    ASSERT_GT(r.Width(), 0);
    EXPECT_EQ(Form->Menus().GetPopPosForPopupMenu_FromCaretOrSelection(),
              Form->ScorePanel->PaintBox->mapToGlobal(QPoint(r.Right + 4, r.Top)));
    // Without a button there is nothing to place the menu by, and the result is the screen origin.
    EXPECT_EQ(TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(nullptr), QPoint(0, 0));
}

TEST_F(MainWindowServicesTest, AColourGroupOutsideTheFourSwitchesTheModeOffAndKeepsTheGroup)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    TFormVyx4Main_ViewCommands &v = Form->ViewCommands();
    v.HighlightedMode_SetGroup(2);
    EXPECT_TRUE(ViewStatus().bHighlightedMode);
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 2);
    // These are the nearest values on either side of the valid groups 0 to 3.
    for (int outside : {-1, 4}) {
        // Switches the mode on again for each round; without it the second value would find the
        // mode already off and prove nothing.
        v.HighlightedMode_SetGroup(2);
        v.HighlightedMode_SetGroup(outside);
        EXPECT_FALSE(ViewStatus().bHighlightedMode) << outside;
        EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetGourpIndex(), 2) << outside;
    }
    // The loop left the mode off, so the first toggle must turn it on and the second off.
    v.HighlightedMode_Toggle();
    EXPECT_TRUE(ViewStatus().bHighlightedMode);
    v.HighlightedMode_Toggle();
    EXPECT_FALSE(ViewStatus().bHighlightedMode);
}

TEST_F(MainWindowServicesTest, TheLyricLockModeAndItsCaption)
{
    const struct
    {
        // Modes 0 to 2 have captions of their own; the rows for 3 and -1 show that values above
        // and below that range share the "unknown" one.
        int Mode;
        const char16_t *Caption;
    } rows[] = {{0, u"歌词自动锁定"}, {1, u"歌词始终锁定"}, {2, u"歌词始终不锁定"}, {3, u"歌词锁定未知"}, {-1, u"歌词锁定未知"}};
    for (const auto &r : rows)
        EXPECT_EQ(TFormVyx4Main_ViewCommands::LyricLockModeCaption(r.Mode), QString::fromUtf16(r.Caption));
    Form->ViewCommands().SetLyricLockMode(2);
    EXPECT_EQ(ViewStatus().LyricLockMode, llmNo);
    Form->ViewCommands().SetLyricLockMode(7);
    // The helper keeps the raw number while ViewStatus() keeps the last known mode, so after 2 and
    // then 7 they differ: 7 here, llmNo there.
    EXPECT_EQ(Form->ViewCommands().LyricLockMode(), 7);
    EXPECT_EQ(ViewStatus().LyricLockMode, llmNo) << "an unknown mode leaves the stored one";
}

TEST_F(MainWindowServicesTest, TheJustifyAllButtonFollowsTheParagraphs)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | $(True,0.00,1.00,True)\r5 6 7 1' |")));
    TFormVyx4Main_ToolButtons &b = Form->ToolButtons();
    b.UpdateButtonStatus_tbtnJustifyHorzAll();
    // The expected state is worked out from the model instead of being written down: one paragraph
    // that is not justified makes it false.
    bool all = true;
    for (int32_t i = 0; i < Model().GetParagraphsCount(); ++i)
        all = all && Model().Paragraph_GetJustifyHorz(i);
    EXPECT_EQ(b.IsJustifyHorzAll(), all);
    b.SetKeepWidthMode(true);
    EXPECT_TRUE(b.IsKeepWidthMode());
}

TEST_F(MainWindowServicesTest, TheExportFolderIsOpenedOnlyAfterAYes)
{
    // The answer has to be scripted before the call, since the question is asked inside it.
    ExpectMessageBox(false, QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？"));
    EXPECT_FALSE(TFormVyx4Main_Messages::RequestExportFolder());
    // Guards the indexing of the first recorded box below.
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(MessageBoxes[0].Title, QStringLiteral("询问"));
    // No word of another system's security programs: the desktop's file manager opens it.
    EXPECT_FALSE(MessageBoxes[0].Text.contains(QStringLiteral("360")));
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("文件管理器")));
}

} // namespace
