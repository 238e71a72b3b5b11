// The new-document dialog, scripted: the default template chosen on opening, a missing
// template refused with the dialog left open, the default template kept after Cancel,
// the paper and title block set up through their dialogs, and the note on other settings.
#include "tools/files/frmVyx4NewFile.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/frmEditTitleBlock.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControl;
using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Gives each test an empty default template and a fresh Info record. The application options are
// shared by the whole process, so the old default is kept in FSaved and put back afterwards, and
// the template files made on the way are deleted by name.
class NewFileDialogTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        kvtest::ShellTest::SetUp();
        FSaved = ApplicationOptions().General.DefaultTemplate;
        // An empty default keeps a setting from an earlier test from choosing the dialog's
        // starting state.
        ApplicationOptions().General.DefaultTemplate = {};
        Info.SetToDefault();
    }
    // Undoes SetUp in reverse: options and files first, the base harness last. Templates left
    // behind would break the tests that count on finding none.
    void TearDown() override
    {
        ApplicationOptions().General.DefaultTemplate = FSaved;
        for (const QString &name : FMade)
            QFile::remove(name);
        kvtest::ShellTest::TearDown();
    }
    // Writes a template file and returns its full name, the form in which the dialog reports it in
    // Template_FileName. The check on opening is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    QString MakeTemplate(const QString &AName)
    {
        QDir().mkpath(GetTemplateFolder());
        const QString file = GetTemplateFileName(AName);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Just the UTF-8 byte order mark: a text file with no content, enough for a test that
        // chooses the template without loading it. The file is closed when f goes out of scope.
        f.write("\xEF\xBB\xBF");
        FMade << file;
        return file;
    }
    TrecVyx4FormInfo_NewFile Info;

private:
    TVyx4CharArray1 FSaved{};
    QStringList FMade;
};

TEST_F(NewFileDialogTest, OpensOnTheDefaultTemplateWithTheSetUpsDisabled)
{
    MakeTemplate(QStringLiteral("甲"));
    const QString second = MakeTemplate(QStringLiteral("乙"));
    // The option holds the bare template name, while the dialog's result holds the file name with
    // its folder. The second template is used so that picking the first in the list would not pass
    // by chance.
    ApplicationOptions().General.DefaultTemplate = CharArray1_FromString(QStringLiteral("乙"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormNewFile"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("新建文档"));
            EXPECT_TRUE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbTemplate"))->isChecked());
            EXPECT_FALSE(DialogControl(d, QStringLiteral("rbAnother"))->isEnabled());
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbTemplate"))->currentText(), QStringLiteral("乙"));
            // With a template chosen, the paper, title and other set-ups are off, since they
            // belong to the blank document. The fields for another file are off as well.
            for (const char *name : {"btnPaper", "btnTitle", "btnOther", "edtAnother", "btnAnother"})
                EXPECT_FALSE(DialogControl(d, QLatin1String(name))->isEnabled()) << name;
        })
        .OK();
    ASSERT_TRUE(TVyx4FormNewFile::Execute(Info));
    // Choice 1 stands for the template button; a blank document gives 0, as checked in the paper
    // and title test.
    EXPECT_EQ(Info.Choice, 1);
    EXPECT_EQ(Info.Template_FileName, second);
    EXPECT_FALSE(Info.bTitleChanged);
}

TEST_F(NewFileDialogTest, AMissingTemplateKeepsTheDialogOpen)
{
    // Registered before Execute, because the box comes up while Execute is still running the
    // dialog.
    ExpectMessageBox(true, QStringLiteral("不存在指定的文件！"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormNewFile"))
        .Inspect([](QDialog &d) {
            // With no template on disk and no default set, the dialog starts on the blank document
            // and its three set-up buttons are live.
            EXPECT_TRUE(DialogControlAs<QRadioButton>(d, QStringLiteral("rbBlank"))->isChecked());
            for (const char *name : {"btnPaper", "btnTitle", "btnOther"})
                EXPECT_TRUE(DialogControl(d, QLatin1String(name))->isEnabled()) << name;
            // Switching to the template button turns the paper set-up off at once, even though
            // there is no template to pick.
            DialogControlAs<QRadioButton>(d, QStringLiteral("rbTemplate"))->click();
            EXPECT_FALSE(DialogControl(d, QStringLiteral("btnPaper"))->isEnabled());
        })
        .OK() // no template to choose: refused, still open
        .Cancel();
    EXPECT_FALSE(TVyx4FormNewFile::Execute(Info));
    // One box in total: the refused OK shows it, and Cancel adds none.
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

TEST_F(NewFileDialogTest, TheDefaultTemplateSetIsKeptAfterCancel)
{
    MakeTemplate(QStringLiteral("甲"));
    MakeTemplate(QStringLiteral("乙"));
    // Removed first, so that finding the file afterwards proves the button wrote it, even though
    // the dialog ended with Cancel.
    QFile::remove(TrecVyx4ApplicationOptions::FileName());
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormNewFile"))
        .Set(QStringLiteral("cbTemplate"), QStringLiteral("甲"))
        .Press(QStringLiteral("btnSetDefaultTemplate"))
        .Cancel();
    EXPECT_FALSE(TVyx4FormNewFile::Execute(Info));
    EXPECT_EQ(CharArray1_ToString(ApplicationOptions().General.DefaultTemplate), QStringLiteral("甲"));
    ASSERT_TRUE(QFile::exists(TrecVyx4ApplicationOptions::FileName()));
    // A fresh record loaded from disk, so the check does not read back the value held in memory.
    TrecVyx4ApplicationOptions read;
    read.LoadFromFile();
    EXPECT_EQ(CharArray1_ToString(read.General.DefaultTemplate), QStringLiteral("甲"));
}

TEST_F(NewFileDialogTest, PaperAndTitleComeFromTheirDialogs)
{
    // Three scripts for one Execute: the first dialog's two presses open the paper and title
    // dialogs, whose scripts are queued in that same order. They must be queued beforehand, since
    // Execute does not return until the outer dialog closes.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormNewFile"))
        .Press(QStringLiteral("btnPaper"))
        .Press(QStringLiteral("btnTitle"))
        .OK();
    runner.Expect(QStringLiteral("TVyx4FormSetupPaper")).Set(QStringLiteral("ledMarginLeft"), QStringLiteral("25")).OK();
    // The title block dialog's remove: an empty title block, and still a changed title.
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock")).Inspect([](QDialog &d) {
        dynamic_cast<TVyx4FormEditTitleBlock &>(d).btnRemoveClick();
    });
    // An old title is put in first, so that an empty title afterwards can come only from the
    // remove button.
    Info.Blank_TitleSetup.SetText(tbitTitle, QStringLiteral("旧标题"));
    ASSERT_TRUE(TVyx4FormNewFile::Execute(Info));
    EXPECT_EQ(Info.Choice, 0);
    EXPECT_FLOAT_EQ(Info.Blank_PaperSetup.MarginLeft, 25.0f);
    // The flag is what tells a removed title block from one that was not edited, as the title text
    // is empty in both.
    EXPECT_TRUE(Info.bTitleChanged);
    EXPECT_TRUE(Info.Blank_TitleSetup.GetText(tbitTitle).isEmpty());
    EXPECT_TRUE(Info.Template_FileName.isEmpty());
}

TEST_F(NewFileDialogTest, OtherSettingsPointToTheEditMenu)
{
    // The expected text is the opening of the message; an entry from the list that follows it is
    // checked on the recorded box below.
    ExpectMessageBox(true, QStringLiteral("在“编辑”菜单当中，可以进行全面的设置，比如："));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormNewFile")).Press(QStringLiteral("btnOther")).Cancel();
    EXPECT_FALSE(TVyx4FormNewFile::Execute(Info));
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("* 和弦参数")));
}

} // namespace
