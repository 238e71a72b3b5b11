#include "platform/shell/ClipboardFiles.h"
#include "platform/shell/Shell.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

TEST(ClipboardFiles, UrlListThenFileManagerLists)
{
    QMimeData urls;
    urls.setUrls({QUrl("https://example.org/x"), QUrl::fromLocalFile("/tmp/a 1.vyxabc"),
                  QUrl::fromLocalFile("/tmp/b.vyxabc")});
    EXPECT_EQ(plat::shell::ClipboardFiles_FromMimeData(&urls), (QStringList{"/tmp/a 1.vyxabc", "/tmp/b.vyxabc"}));

    QMimeData gnome;
    gnome.setData("x-special/gnome-copied-files", "copy\nfile:///tmp/%E6%88%91.vyxabc\nfile:///tmp/c.txt");
    EXPECT_EQ(plat::shell::ClipboardFiles_FromMimeData(&gnome), (QStringList{"/tmp/我.vyxabc", "/tmp/c.txt"}));

    QMimeData text;
    text.setText("/tmp/not-a-file-list.vyxabc");
    EXPECT_TRUE(plat::shell::ClipboardFiles_FromMimeData(&text).isEmpty());
    EXPECT_TRUE(plat::shell::ClipboardFiles_FromMimeData(nullptr).isEmpty());
}

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::shell::Shell_SetOpenUrlHandler([this](const QUrl &u) { opened << u; return true; });
        plat::shell::Shell_SetStartProgramHandler([this](const QString &p, const QStringList &a) {
            started << p;
            args = a;
            return true;
        });
    }
    void TearDown() override
    {
        plat::shell::Shell_SetOpenUrlHandler(nullptr);
        plat::shell::Shell_SetStartProgramHandler(nullptr);
    }
    QList<QUrl> opened;
    QStringList started;
    QStringList args;
};

TEST_F(ShellTest, DocumentsFoldersAndAddresses)
{
    QTemporaryDir tmp;
    const QString doc = tmp.path() + "/help 1.pdf";
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_TRUE(plat::shell::Shell_Open(doc));
    EXPECT_TRUE(plat::shell::Shell_OpenFolder(tmp.path()));
    EXPECT_TRUE(plat::shell::Shell_OpenUrl("example.org/a"));
    EXPECT_TRUE(plat::shell::Shell_Open("https://example.org/b"));
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(tmp.path()));
    EXPECT_EQ(opened[2].host(), "example.org");
    EXPECT_EQ(opened[3], QUrl("https://example.org/b"));

    // Nothing is started for what does not exist.
    EXPECT_FALSE(plat::shell::Shell_Open(tmp.path() + "/missing.pdf"));
    EXPECT_FALSE(plat::shell::Shell_OpenFolder(tmp.path() + "/missing"));
    EXPECT_FALSE(plat::shell::Shell_OpenUrl("  "));
    EXPECT_EQ(opened.size(), 4);
}

TEST_F(ShellTest, ProgramsReceiveTheirParameters)
{
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/tool";
    QFile f(exe);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    EXPECT_TRUE(plat::shell::Shell_Open(exe, "-a \"b c\""));
    EXPECT_EQ(started, QStringList{exe});
    EXPECT_EQ(args, (QStringList{"-a", "b c"}));
}

} // namespace
