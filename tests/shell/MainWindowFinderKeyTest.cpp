// Ctrl+F12 in the score opens the key and tempo finder afresh; no "not built" report.
#include "MainWindowFixture.h"

#include "gui/KvNotBuilt.h"
#include "support/shell/DialogScript.h"

#include <QDialog>

namespace {

using kvtest::DialogRunner;

// Collects the names reported as not built while a test runs, so that a key which only leads to
// such a report can be told from one that opens its dialog.
class MainWindowFinderKeyTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this test object, so it is taken off before the test
        // ends, or a later report would write into an object that is gone.
        KvSetNotBuiltRecorder(nullptr);
        MainWindowTest::TearDown();
    }
    QStringList Reports;
};

TEST_F(MainWindowFinderKeyTest, CtrlF12OpensTheFinderAndLeavesTheScoreAsItWas)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    const QString before = Text();
    DialogRunner runner;
    // The inspection itself rejects the dialog, so the script needs no button step after it.
    runner.Expect(QStringLiteral("TVyx4FormCalcKeyAndTempo")).Inspect([](QDialog &d) { d.reject(); });
    Key(Form->ScorePanel, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
    // Closing the finder without accepting it must leave the text unchanged.
    EXPECT_EQ(Text(), before);
}

} // namespace
