// Ctrl+L, the general line: it draws along the notes chosen (a selection on one line in
// standard mode, the highlighted note in extend mode). Without them the key says what to
// choose instead of doing nothing.
#include "MainWindowFixture.h"
#include "support/shell/DialogScript.h"

#include <QTest>

namespace {

using kvtest::DialogRunner;
using kvtest::MainWindowDoc;

class GeneralLineKeyTest : public kvtest::MainWindowTest
{
protected:
    void CtrlL() { QTest::keyClick(Form->ScorePanel, Qt::Key_L, Qt::ControlModifier); }
    void Caret(int32_t AIndex)
    {
        Form->SetCaretPos(TrecVyx4CaretPos_Index::Create(AIndex, true));
        Form->Redraw_Fast(false);
    }
};

TEST_F(GeneralLineKeyTest, WithoutASelectionTheKeySaysWhatToSelect)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    const QString before = Text();

    // A caret alone.
    Caret(2);
    ExpectMessageBox(true, QStringLiteral("请先选择要添加通用线条的音符"));
    CtrlL();
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("同一行"))) << MessageBoxes[0].Text.toStdString();

    // A selection over two lines.
    Caret(0);
    QTest::keyClick(Form->ScorePanel, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(Model().Selection_IsEmpty());
    ExpectMessageBox(true, QStringLiteral("通用线条只能添加在同一行的音符上"));
    CtrlL();

    // Extend mode without a highlighted note.
    Form->SetEditMode(emExtend);
    Form->SetHighlight(TrecVyx4Highlight());
    ExpectMessageBox(true, QStringLiteral("请首先选中要操作的对象"));
    CtrlL();
    EXPECT_EQ(MessageBoxes.size(), 3u);
    EXPECT_EQ(Text(), before);
}

TEST_F(GeneralLineKeyTest, ASelectionOnOneLineOpensTheDialog)
{
    Load(MainWindowDoc(kvtest::MainWindowTwoPageVoice()));
    Caret(0);
    QTest::keyClick(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Form->ScorePanel, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_FALSE(Model().Selection_IsEmpty());
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormAddGeneralLineSymbol")).Cancel();
    CtrlL();
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_TRUE(MessageBoxes.empty());
}

} // namespace
