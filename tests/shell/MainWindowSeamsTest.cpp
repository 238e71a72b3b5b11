// The plumbing around the main window: the dialog seam that tests answer dialogs through,
// the dialog host it installs, and the key router's reach (only the main window's keys).
#include "MainWindowFixture.h"

#include "gui/KvDialogHost.h"
#include "gui/KvDialogSeam.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class MainWindowSeamsTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        KvSetModalRunner(nullptr);
        KvSetFileNameAsker(nullptr);
        MainWindowTest::TearDown();
    }
};

TEST_F(MainWindowSeamsTest, ARunnerAnswersModalDialogsWithoutShowingThem)
{
    QDialog dialog;
    int runs = 0;
    KvSetModalRunner([&](QDialog &ADialog) {
        ++runs;
        EXPECT_EQ(&ADialog, &dialog);
        EXPECT_FALSE(ADialog.isVisible());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(KvExecModal(dialog), int(QDialog::Accepted));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowSeamsTest, AnAskerAnswersFileDialogsWithTheRequestItWasGiven)
{
    KvFileDialogRequest seen;
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &ARequest) {
        seen = ARequest;
        return ARequest.bSave ? QStringLiteral("/tmp/saved.vyxabc") : QString();
    });
    KvFileDialogRequest r;
    r.bSave = true;
    r.Folder = QStringLiteral("/tmp");
    r.FileName = QStringLiteral("a.vyxabc");
    r.Filter = QStringLiteral("Score (*.vyxabc)");
    EXPECT_EQ(KvAskFileName(Form.get(), r), QStringLiteral("/tmp/saved.vyxabc"));
    EXPECT_TRUE(seen.bSave);
    EXPECT_EQ(seen.FileName, QStringLiteral("a.vyxabc"));
    r.bSave = false;
    EXPECT_TRUE(KvAskFileName(Form.get(), r).isEmpty()) << "cancelled";
}

TEST_F(MainWindowSeamsTest, KeysOfOtherWindowsPassTheRouterUntouched)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Another top-level window: its Ctrl+F2 is its own business.
    QWidget other;
    auto *line = new QLineEdit(&other);
    other.show();
    Key(line, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(Form->EditMode(), emStandard);
    Key(Form->ScorePanel, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(Form->EditMode(), emExtend);
}

TEST_F(MainWindowSeamsTest, TheWindowIsTheDialogHostWhileItLives)
{
    EXPECT_EQ(KvDialogParent(), Form.get());
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
    EXPECT_EQ(KvCurrentModel(), Form->GetSimpleBuffer());
    AppendNotes(QStringLiteral("4")); // a compile makes a new model: the host gives the new one
    EXPECT_EQ(KvCurrentModel(), Form->GetSimpleBuffer());
    ASSERT_NE(KvGetDialogHost(), nullptr);
    EXPECT_EQ(KvGetDialogHost()->MessageTarget(), Form.get());
    Form.reset();
    EXPECT_EQ(KvGetDialogHost(), nullptr);
}

} // namespace
