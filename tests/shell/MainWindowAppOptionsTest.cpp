// The application options reached from the main window (Alt+F12, the action): OK brings
// the new folders into the window's working copy; Cancel changes nothing.
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "shell/frmVyx4Main.Actions.h"
#include "support/shell/DialogScript.h"

#include <QAction>
#include <QDir>
#include <QTabWidget>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class MainWindowAppOptionsTest : public kvtest::MainWindowTest
{
};

TEST_F(MainWindowAppOptionsTest, AltF12OpensTheOptionsAndOkReachesTheWindow)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    // The folder ends in a slash and the checks below compare the whole string, so the path has to
    // come out of the dialog exactly as it was put in.
    const QString folder = QDir::tempPath() + u'/';
    DialogRunner runner;
    // The script stands ready before the key is sent: Key delivers the event with sendEvent, which
    // returns only when the handler is done, so a dialog run inside it could not be answered
    // afterwards.
    runner.Expect(QStringLiteral("TVyx4FormEditApplicationOptions"))
        .Inspect([](QDialog &d) { EXPECT_EQ(DialogControlAs<QTabWidget>(d, QStringLiteral("pcOptions"))->currentIndex(), 0); })
        .Set(QStringLiteral("edtPath_Midi"), folder)
        .OK();
    Key(Form->ScorePanel, Qt::Key_F12, Qt::AltModifier);
    ASSERT_EQ(runner.Shown.size(), 1u);
    EXPECT_EQ(ApplicationOptions().FileLocationInfo.Path_Midi, folder);
    EXPECT_EQ(ViewStatus().FileLocationInfo.Path_Midi, folder);
    EXPECT_TRUE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
}

TEST_F(MainWindowAppOptionsTest, CancelFromTheActionChangesNothing)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3")));
    // The options are compared as bytes, so a change in whatever ToBytes writes would show, not
    // just one in the folders.
    const QByteArray before = ApplicationOptions().ToBytes();
    DialogRunner runner;
    // Setting everything to the defaults first gives Cancel something to throw away; a bare Cancel
    // would prove little.
    runner.Expect(QStringLiteral("TVyx4FormEditApplicationOptions"))
        .Press(QStringLiteral("btnSetToDefault"))
        .Cancel();
    EXPECT_FALSE(Form->Actions().Run(maApplicationOptions));
    EXPECT_EQ(ApplicationOptions().ToBytes(), before);
}

} // namespace
