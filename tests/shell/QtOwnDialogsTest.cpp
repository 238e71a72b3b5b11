// Qt's own dialogs and standard buttons speak the program's Chinese: the translations are
// loaded when the application object is made, so every message box, button box and file
// dialog made later reads 确定 / 取消 / 是 / 否 / 打开 / 保存.
#include "MainWindowFixture.h"

#include "app/KvApplication.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/frmVyx4Main.Actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// A standard button's text without its accelerator: "是(&Y)" reads 是.
QString ButtonWord(const QAbstractButton *AButton)
{
    QString text = AButton ? AButton->text() : QString();
    text.remove(u'&');
    const qsizetype paren = text.indexOf(u'(');
    return paren > 0 ? text.left(paren) : text;
}

class QtOwnDialogsTest : public kvtest::MainWindowTest
{
};

TEST_F(QtOwnDialogsTest, StandardButtonsReadChinese)
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(ButtonWord(box.button(QMessageBox::Ok)), QStringLiteral("确定"));
    EXPECT_EQ(ButtonWord(box.button(QMessageBox::Cancel)), QStringLiteral("取消"));
    EXPECT_EQ(ButtonWord(box.button(QMessageBox::Yes)), QStringLiteral("是"));
    EXPECT_EQ(ButtonWord(box.button(QMessageBox::No)), QStringLiteral("否"));

    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(ButtonWord(buttons.button(QDialogButtonBox::Open)), QStringLiteral("打开"));
    EXPECT_EQ(ButtonWord(buttons.button(QDialogButtonBox::Save)), QStringLiteral("保存"));
    EXPECT_EQ(ButtonWord(buttons.button(QDialogButtonBox::Cancel)), QStringLiteral("取消"));
}

// The file dialog the program asks names with (Qt's own, not the platform's).
TEST_F(QtOwnDialogsTest, TheFileDialogReadsChinese)
{
    QFileDialog dialog(nullptr, QStringLiteral("输出到图像文件"), Dir.path(), QStringLiteral("PNG图像(*.png)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("查找范围："));
    EXPECT_TRUE(dialog.labelText(QFileDialog::FileName).contains(QStringLiteral("文件名")))
        << dialog.labelText(QFileDialog::FileName).toStdString();
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(ButtonWord(buttons->button(QDialogButtonBox::Save)), QStringLiteral("保存"));
    EXPECT_EQ(ButtonWord(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("取消"));
}

// A real question of the program, asked through the menu (帮助 → 导出范例) with the real
// message box: its buttons read 是 and 否, and 否 answers it.
TEST_F(QtOwnDialogsTest, TheProgramsOwnQuestionHasChineseButtons)
{
    TQvMyUtilsWindows::SetMessageBoxHandler(nullptr);
    QStringList words;
    QString text;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton *b : box->buttons())
            words << ButtonWord(b);
        box->button(QMessageBox::No)->click();
    });
    QAction *item = Form->Actions().FindAction(QStringLiteral("mnuVewExported"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    words.sort();
    EXPECT_EQ(words, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));
    EXPECT_TRUE(text.contains(QStringLiteral("导出的示范乐谱文件夹"))) << text.toStdString();
}

} // namespace
