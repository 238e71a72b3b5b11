// The documents shipped with the program are read from where it is installed or built,
// never from the user's program folder: a private, empty program folder (as $KELVORA_HOME
// gives) hides none of them.
#include "shell/LifecycleFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "shell/frmVyx4Main.Menus.h"

#include <QAction>
#include <QMenu>

namespace kvtest {
namespace {

class ShippedDocumentsTest : public MainWindowLifeTest
{
protected:
    void SetUp() override
    {
        MainWindowLifeTest::SetUp();
        // The sources' resources folder is laid out as the installed one.
        plat::shell::InstalledDataFolder_Set(QStringLiteral(KV_SOURCE_DIR "/resources"));
    }
};

TEST_F(ShippedDocumentsTest, AnEmptyProgramFolderStillOpensThePracticeSongAndEveryDemoSong)
{
    ASSERT_TRUE(QDir(Home.path()).isEmpty());
    const QString demoFolder = QStringLiteral(KV_SOURCE_DIR "/resources/demo/");
    ExpectMessageBox(true, QStringLiteral("已经为您自动打开了一首练习曲"));
    Start({});
    EXPECT_TRUE(Form->Lifecycle().bFirstRun);
    EXPECT_EQ(Form->FileNameOpened, demoFolder + DemoDoc_List().value(0) + QStringLiteral(".vyxabc"));

    QMenu *demo = Form->Menus().SubMenu("mnuDemoSongs");
    ASSERT_NE(demo, nullptr);
    QStringList opened;
    for (QAction *item : demo->actions()) {
        if (item->isSeparator())
            continue;
        SCOPED_TRACE(item->text().toStdString());
        item->trigger();
        EXPECT_EQ(Form->FileNameOpened, demoFolder + item->text() + QStringLiteral(".vyxabc"));
        EXPECT_FALSE(Form->Document().Modified());
        ASSERT_NE(Form->GetSimpleBuffer(), nullptr);
        opened << item->text();
    }
    QStringList listed = DemoDoc_List();
    listed.removeAll(QStringLiteral("---"));
    EXPECT_EQ(opened, listed);
    EXPECT_EQ(MessageBoxes.size(), 1u) << "a demo song was not found";

    // The shipped templates are offered, and the page pictures the options name exist.
    EXPECT_TRUE(GetTemplateNameList().contains(QStringLiteral("独唱歌曲")));
    EXPECT_TRUE(QFileInfo(GetTemplateFileName(QStringLiteral("独唱歌曲"))).isFile());
    EXPECT_TRUE(QFileInfo(TrecVyx4ApplicationOptions_Page_BkImage::DefaultBkGndImageFile()).isFile());
    // Nothing shipped was copied into the user's folder.
    EXPECT_FALSE(QFileInfo::exists(Home.filePath(QStringLiteral("demo"))));
}

// A template the user saves goes to the program folder and hides the shipped one of the
// same name; the shipped file is never written.
TEST_F(ShippedDocumentsTest, TheUsersTemplatesLiveBesideTheShippedOnes)
{
    const QString shipped = QStringLiteral(KV_SOURCE_DIR "/resources/template/独唱歌曲.@vyxabc");
    ASSERT_EQ(GetTemplateFileName(QStringLiteral("独唱歌曲")), shipped);
    EXPECT_EQ(GetUserTemplateFileName(QStringLiteral("独唱歌曲")), GetTemplateFolder() + QStringLiteral("独唱歌曲.@vyxabc"));
    EXPECT_TRUE(GetTemplateFolder().startsWith(plat::shell::ProgramFolder()));

    ASSERT_TRUE(QDir().mkpath(GetTemplateFolder()));
    WriteDocTo(GetUserTemplateFileName(QStringLiteral("独唱歌曲")), MainWindowDoc(QStringLiteral("1 |")));
    WriteDocTo(GetUserTemplateFileName(QStringLiteral("我的模板")), MainWindowDoc(QStringLiteral("2 |")));
    EXPECT_EQ(GetTemplateFileName(QStringLiteral("独唱歌曲")), GetUserTemplateFileName(QStringLiteral("独唱歌曲")));
    const QStringList names = GetTemplateNameList();
    EXPECT_EQ(names.count(QStringLiteral("独唱歌曲")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("我的模板")));
    EXPECT_TRUE(names.contains(QStringLiteral("四声部合唱")));
    QDir(GetTemplateFolder()).removeRecursively();
}

} // namespace
} // namespace kvtest
