// The harness itself: message boxes are answered by the test, never by a click, and a
// box or modal window the test did not expect fails it instead of blocking the run.
#include "support/ProfileMarks.h"
#include "support/shell/ShellHarness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>

namespace {

// Checks how ShellTest answers message boxes and closes stray modal windows, and how ProfileMarks
// counts. Answers queued with ExpectMessageBox are used up in order, and the boxes shown are
// recorded in MessageBoxes. Failures provoked on purpose are caught by EXPECT_NONFATAL_FAILURE.
class ShellHarnessTest : public kvtest::ShellTest
{
};

TEST_F(ShellHarnessTest, ExpectedBoxesAreAnsweredInOrder)
{
    // The first answer is tied to a fragment of the question's text; the second names no text and
    // takes the box as it comes.
    ExpectMessageBox(false, QStringLiteral("保存"));
    ExpectMessageBox(true);
    EXPECT_FALSE(TQvMyUtilsWindows::MyYesNoBox(QStringLiteral("是否保存？"), QStringLiteral("询问")));
    EXPECT_TRUE(TQvMyUtilsWindows::MyOkCancelBox(QStringLiteral("继续？"), QStringLiteral("询问")));
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[0].Kind, mbkYesNo);
    EXPECT_EQ(MessageBoxes[0].Title, QStringLiteral("询问"));
    EXPECT_EQ(MessageBoxes[1].Kind, mbkOKCancel);
}

TEST_F(ShellHarnessTest, UnexpectedBoxFailsTheTestAndIsAnsweredNo)
{
    // The macro wants exactly one failure, so the inner EXPECT_FALSE must hold too.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TQvMyUtilsWindows::MyYesNoBox(QStringLiteral("m"), QStringLiteral("t"))),
                            "unexpected message box");
}

TEST_F(ShellHarnessTest, ModalWindowLeftOpenIsClosedAndFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            QDialog d;
            d.setWindowTitle(QStringLiteral("stray"));
            d.exec();
        },
        "a modal window was left open");
}

TEST(ProfileMarksTest, CountsMarksByName)
{
    kvtest::ProfileMarks marks;
    TQvFineTimer::Pause_Enter(0, QStringLiteral("Enter-Step"));
    TQvFineTimer::Pause(0, QStringLiteral("Step"));
    TQvFineTimer::Pause(0, QStringLiteral("Step"));
    TQvFineTimer::Pause_Exit(0, QStringLiteral("Exit-Step"));
    // Names are matched whole: the Enter and Exit marks do not add to Step, which stays at 2.
    EXPECT_EQ(marks.Count("Step"), 2);
    EXPECT_EQ(marks.Count("Enter-Step"), 1);
    EXPECT_EQ(marks.Count("Exit-Step"), 1);
    EXPECT_EQ(marks.Count("Other"), 0);
}

} // namespace
