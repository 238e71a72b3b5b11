// Ctrl+F9 plays the score: the play window runs modally while the aids and the caret stay
// out of the way, and both come back as they were when it closes.
#include "shell/MainWindowFixture.h"

#include "controls/Vyx4.Component.ScorePanel.h"
#include "gui/KvDialogSeam.h"
#include "tools/playback/frmPlay.h"
#include "shell/frmVyx4Main.ViewCommands.h"

namespace {

using kvtest::MainWindowDoc;

// Presses Ctrl+F9 on a loaded score twice, first with the aids shown and then with them hidden. A
// modal runner takes the place of the window's own loop: it samples the aids and the caret while
// the window is open, then returns Rejected so the key press can finish. The test then compares
// the state left behind with the state before.
class PlayCommandTest : public kvtest::MainWindowTest
{
protected:
    void TearDown() override
    {
        // The runner captures locals of the test by reference, so it must not outlive the test
        // body.
        KvSetModalRunner(nullptr);
        MainWindowTest::TearDown();
    }
};

TEST_F(PlayCommandTest, CtrlF9RunsThePlayWindowAndPutsTheAidsAndCaretBack)
{
    Load(MainWindowDoc(QStringLiteral(" 1 2 3 4 | 5 6 7 1' | $ ")));
    PlaceCaret(1, true);
    for (const bool bAidsShown : {true, false}) {
        if (bAidsShown)
            Form->ViewCommands().Operation_SetAuxInfoVisibleToDefault();
        else
            Form->ViewCommands().Operation_SetAuxInfoVisibleToNone();
        int opened = 0;
        // Both start true, so the checks for false fail if the runner never ran.
        bool bAidsWhilePlaying = true, bCaretWhilePlaying = true;
        KvSetModalRunner([&](QDialog &ADialog) {
            EXPECT_NE(dynamic_cast<TVyx4FormPlay *>(&ADialog), nullptr);
            ++opened;
            bAidsWhilePlaying = TFormVyx4Main_ViewCommands::AuxInfoIsShowed();
            bCaretWhilePlaying = Form->ScorePanel->ShowCaret();
            return int(QDialog::Rejected);
        });
        const QString before = Text();
        Key(Form->ScorePanel, Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(bAidsWhilePlaying);
        EXPECT_FALSE(bCaretWhilePlaying);
        EXPECT_EQ(TFormVyx4Main_ViewCommands::AuxInfoIsShowed(), bAidsShown);
        EXPECT_EQ(Form->ScorePanel->ShowCaret(), Form->GetCaretShow());
        EXPECT_EQ(Text(), before) << "playing changes nothing";
    }
}

} // namespace
