// The template dialogs, scripted over a template folder of the test's own: a name taken
// from the list, a name refused, the overwrite question (letter case ignored, the
// existing file kept), and picking a template or nothing.
#include "tools/files/frmVyx5SaveAsTemplate.h"
#include "tools/files/frmVyx5SelectTemplate.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The fixture fills the template folder for the two dialogs and removes it again, since a file
// left behind would show up in the lists of the next test. Expected message boxes are queued
// before a dialog runs, together with the answer they will get; MessageBoxes then records the ones
// that came up.
class TemplateDialogsTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        QDir(GetTemplateFolder()).removeRecursively();
        kvtest::ShellTest::TearDown();
    }
    // The files stay empty, as these tests look at names and not at contents.
    static void MakeTemplates(const QStringList &ANames)
    {
        QDir().mkpath(GetTemplateFolder());
        for (const QString &name : ANames) {
            QFile f(GetTemplateFileName(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

// Chooses a template as a mouse click would. setCurrentItem alone does not send itemClicked, so
// the signal is emitted by hand, after the current item is set. The name must match exactly one
// row.
void TemplateDialogs_Pick(QDialog &ADialog, const QString &AName)
{
    auto *list = DialogControlAs<QListWidget>(ADialog, QStringLiteral("lbTemplates"));
    const QList<QListWidgetItem *> found = list->findItems(AName, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
    emit list->itemClicked(found[0]);
}

// A refusal leaves the dialog open and the script goes on: three bad names, three boxes. The
// picked name then exists already, so the fourth box asks about overwriting and is answered with
// yes.
TEST_F(TemplateDialogsTest, SaveAsTakesAListedNameAndRefusesBadOnes)
{
    MakeTemplates({QStringLiteral("独唱歌曲"), QStringLiteral("Solo")});
    for (int bad = 0; bad < 3; ++bad) // empty, a colon, a slash
        ExpectMessageBox(true, QStringLiteral("文件名是空的，或者包含了无效字符."));
    ExpectMessageBox(true, QStringLiteral("同名文件名已经存在，是否覆盖？"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormSaveAsTemplate"))
        .Set(QStringLiteral("edtFileName"), QString())
        .OK()
        .Set(QStringLiteral("edtFileName"), QStringLiteral("a:b"))
        .OK()
        .Set(QStringLiteral("edtFileName"), QStringLiteral("a/b"))
        .OK()
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("存为模板"));
            TemplateDialogs_Pick(d, QStringLiteral("独唱歌曲"));
            // Picking a row copies its name into the edit, where the OK that follows finds it.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtFileName"))->text(), QStringLiteral("独唱歌曲"));
        })
        .OK();
    TrecVyx5FormInfo_SaveAsTemplate info;
    ASSERT_TRUE(TVyx5FormSaveAsTemplate::Execute(info));
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("独唱歌曲")));
    EXPECT_EQ(MessageBoxes.size(), 4u);
}

TEST_F(TemplateDialogsTest, OverwritingANameInOtherLettersWritesTheExistingFile)
{
    MakeTemplates({QStringLiteral("Solo")});
    // The two answers are used in order: No to the first OK, then Yes to the second, with the text
    // SOLO unchanged in between.
    ExpectMessageBox(false, QStringLiteral("同名文件名已经存在，是否覆盖？"));
    ExpectMessageBox(true, QStringLiteral("同名文件名已经存在，是否覆盖？"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormSaveAsTemplate"))
        .Set(QStringLiteral("edtFileName"), QStringLiteral("SOLO"))
        .OK() // No: stays open
        .OK();
    TrecVyx5FormInfo_SaveAsTemplate info;
    ASSERT_TRUE(TVyx5FormSaveAsTemplate::Execute(info));
    // The result takes the spelling of the file on disk, "Solo", not the typed "SOLO", so no
    // second file differing just in letter case arises.
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("Solo")));
    ASSERT_EQ(MessageBoxes.size(), 2u);
    EXPECT_EQ(MessageBoxes[0].Title, QStringLiteral("警告"));

    // A new name is not asked about; Cancel answers nothing.
    runner.Expect(QStringLiteral("TVyx5FormSaveAsTemplate")).Set(QStringLiteral("edtFileName"), QStringLiteral("二重唱")).OK();
    ASSERT_TRUE(TVyx5FormSaveAsTemplate::Execute(info));
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("二重唱")));
    runner.Expect(QStringLiteral("TVyx5FormSaveAsTemplate")).Set(QStringLiteral("edtFileName"), QStringLiteral("x")).Cancel();
    EXPECT_FALSE(TVyx5FormSaveAsTemplate::Execute(info));
    // Cancel leaves the record alone: it still holds the name from the run before.
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("二重唱")));
    EXPECT_EQ(MessageBoxes.size(), 2u);
}

TEST_F(TemplateDialogsTest, SelectNeedsAChosenTemplate)
{
    MakeTemplates({QStringLiteral("器乐独奏"), QStringLiteral("四声部合唱")});
    // The box belongs to the first OK, pressed while no row is chosen. After the pick, Return
    // works like OK.
    ExpectMessageBox(true, QStringLiteral("必须选择一个模板."));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormSelectTemplate"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择模板"));
            EXPECT_EQ(DialogControlAs<QListWidget>(d, QStringLiteral("lbTemplates"))->count(), 2);
        })
        .OK() // nothing chosen: refused
        .Inspect([](QDialog &d) { TemplateDialogs_Pick(d, QStringLiteral("四声部合唱")); })
        .Key(Qt::Key_Return);
    TrecVyx5FormInfo_SelectTemplate info;
    ASSERT_TRUE(TVyx5FormSelectTemplate::Execute(info));
    EXPECT_EQ(info.FileName, GetTemplateFileName(QStringLiteral("四声部合唱")));
}

// No templates are made here. In the select dialog OK is refused, so the script leaves with
// Escape, which gives false and an empty file name. The save dialog opens as well, with an empty
// list.
TEST_F(TemplateDialogsTest, AnEmptyFolderGivesEmptyListsAndNoWayOut)
{
    ExpectMessageBox(true, QStringLiteral("必须选择一个模板."));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormSelectTemplate")).OK().Key(Qt::Key_Escape);
    TrecVyx5FormInfo_SelectTemplate info;
    EXPECT_FALSE(TVyx5FormSelectTemplate::Execute(info));
    EXPECT_TRUE(info.FileName.isEmpty());
    runner.Expect(QStringLiteral("TVyx5FormSaveAsTemplate"))
        .Inspect([](QDialog &d) { EXPECT_EQ(DialogControlAs<QListWidget>(d, QStringLiteral("lbTemplates"))->count(), 0); })
        .Cancel();
    TrecVyx5FormInfo_SaveAsTemplate saveInfo;
    EXPECT_FALSE(TVyx5FormSaveAsTemplate::Execute(saveInfo));
}

} // namespace
