// The action table: its QActions run their members, are enabled by edit mode and show
// their checked predicate, and the keys reach the same actions.
#include "shell/frmVyx4Main.Actions.h"

#include "MainWindowFixture.h"

#include <QAction>

#include <set>
#include <string>


namespace {

class MainWindowActionsTest : public kvtest::MainWindowTest
{
protected:
    TFormVyx4Main_Actions &Actions() { return Form->Actions(); }
    QAction *Act(TVyx4MainAction AId) { return Actions().Action(AId); }
};

} // namespace

TEST_F(MainWindowActionsTest, EveryRowIsOneActionOfTheFormFoundByItsName)
{
    std::set<std::string> names;
    for (const TrecVyx4MainActionRow &row : TFormVyx4Main_Actions::Rows()) {
        SCOPED_TRACE(row.Name);
        EXPECT_TRUE(names.insert(row.Name).second) << "name used twice";
        QAction *a = Act(row.Id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent(), Form.get());
        EXPECT_EQ(Form->findChild<QAction *>(QString::fromLatin1(row.Name)), a);
        EXPECT_EQ(Actions().FindAction(QString::fromLatin1(row.Name)), a);
        EXPECT_EQ(a->text(), QString::fromUtf16(row.Caption));
        // The font sizes' key opens them only in page and layout modes: in standard mode
        // its item names no key (the key tests look at the modes).
        if (row.Id == maAdjustFontSize)
            EXPECT_TRUE(a->shortcut().isEmpty());
        else
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.ShortCut)));
        EXPECT_EQ(a->isCheckable(), row.Checked != nullptr);
    }
    EXPECT_EQ(Actions().FindAction(QStringLiteral("mnuNoSuchItem")), nullptr);
}

TEST_F(MainWindowActionsTest, TriggeringAnActionCallsItsMember)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    const QString loaded = Text();
    AppendNotes(QStringLiteral("4"));
    ASSERT_NE(Text(), loaded);

    Act(maUndo)->trigger();
    EXPECT_EQ(Text(), loaded);
    Act(maRedo)->trigger();
    EXPECT_NE(Text(), loaded);

    Act(maEditMode_Layout)->trigger();
    EXPECT_EQ(Form->EditMode(), emLayout);
    Act(maToggleEditMode_StandardAndExtend)->trigger(); // any mode but standard: to standard
    EXPECT_EQ(Form->EditMode(), emStandard);
    Act(maToggleEditMode)->trigger();
    EXPECT_EQ(Form->EditMode(), emExtend);
}

TEST_F(MainWindowActionsTest, TheModeItemsShowTheModeHoweverItWasSet)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    const auto checkedModes = [this] {
        std::string s;
        for (TVyx4MainAction id : {maEditMode_Standard, maEditMode_Extend, maEditMode_Page, maEditMode_Layout})
            s += Act(id)->isChecked() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(checkedModes(), "1000");
    Act(maEditMode_Page)->trigger();
    EXPECT_EQ(checkedModes(), "0010");
    // Triggering the checked item again leaves it checked: the mode says, not the toggle.
    Act(maEditMode_Page)->trigger();
    EXPECT_EQ(checkedModes(), "0010");
    // A key and the core's own setter keep the same marks.
    Key(Form->ScorePanel, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(checkedModes(), "0100");
    Form->SetEditMode(emLayout);
    EXPECT_EQ(checkedModes(), "0001");
}

TEST_F(MainWindowActionsTest, EnabledStateFollowsTheEditModesOfEachRow)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    for (TVyx4EditMode mode : {emStandard, emExtend, emPage, emLayout}) {
        Form->SetEditMode(mode);
        for (const TrecVyx4MainActionRow &row : TFormVyx4Main_Actions::Rows()) {
            const bool inMode = (row.EditModes & EditModes_Of(mode)) != 0;
            const bool expected = inMode && (!row.Enabled || row.Enabled(*Form));
            // Qt disables a hidden action: only its row (and its key) still runs it.
            if (Act(row.Id)->isVisible()) {
                EXPECT_EQ(Act(row.Id)->isEnabled(), expected) << row.Name << " in mode " << int(mode);
            }
            EXPECT_EQ(Actions().IsEnabledNow(row.Id), expected) << row.Name << " in mode " << int(mode);
        }
    }
}

TEST_F(MainWindowActionsTest, AKeyRunsTheRowsMemberAndTheTableKeepsTheState)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    int zoomsIn = 0;
    QObject::connect(Act(maZoomIn), &QAction::triggered, [&zoomsIn] { ++zoomsIn; });
    // The keys run the action's member directly (Run), not through the signal: the
    // member runs once.
    const float before = Form->ScorePanel->GetTransformInfo().Scale;
    Key(Form->ScorePanel, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(Form->ScorePanel->GetTransformInfo().Scale, before);
    EXPECT_EQ(zoomsIn, 0);

    Act(maZoomIn)->setEnabled(false); // as a row restricted to other modes would be
    EXPECT_TRUE(Actions().Run(maZoomIn)) << "Run asks the table, not the widget state";
    EXPECT_TRUE(Act(maZoomIn)->isEnabled()) << "and puts the table's state back";
}
