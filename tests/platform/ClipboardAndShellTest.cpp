/*
 * Checks how file names are read from clipboard data and how documents, folders, addresses and
 * programs are handed to the desktop. The shell tests install handlers that record a request and
 * report success instead of launching anything, then compare the recorded URLs, program and
 * arguments. Where the result depends on the desktop's tools, a scoped DesktopToolsOnPath sets
 * them up and returns the question that was asked. The handlers are set through free functions and
 * outlive a test unless cleared, so every test that sets them must reset them.
 */
#include "platform/shell/ClipboardFiles.h"
#include "platform/shell/Shell.h"
#include "support/DesktopToolsOnPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

TEST(ClipboardFiles, UrlListThenFileManagerLists)
{
    QMimeData urls;
    // Three URLs go in and two paths come out: the web address is dropped, and the local files
    // keep their order.
    urls.setUrls({QUrl("https://example.org/x"), QUrl::fromLocalFile("/tmp/a 1.vyxabc"),
                  QUrl::fromLocalFile("/tmp/b.vyxabc")});
    EXPECT_EQ(plat::shell::ClipboardFiles_FromMimeData(&urls), (QStringList{"/tmp/a 1.vyxabc", "/tmp/b.vyxabc"}));

    QMimeData gnome;
    // The first line names the operation and is not a file. Percent escapes are decoded as UTF-8,
    // so %E6%88%91 becomes the single character 我.
    gnome.setData("x-special/gnome-copied-files", "copy\nfile:///tmp/%E6%88%91.vyxabc\nfile:///tmp/c.txt");
    EXPECT_EQ(plat::shell::ClipboardFiles_FromMimeData(&gnome), (QStringList{"/tmp/我.vyxabc", "/tmp/c.txt"}));

    QMimeData text;
    // Plain text is not taken for a file list even when it looks like a path, and a null pointer
    // gives an empty list.
    text.setText("/tmp/not-a-file-list.vyxabc");
    EXPECT_TRUE(plat::shell::ClipboardFiles_FromMimeData(&text).isEmpty());
    EXPECT_TRUE(plat::shell::ClipboardFiles_FromMimeData(nullptr).isEmpty());
}

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Returning true makes the shell code see a successful launch, so a false result in a test
        // comes from its own checks.
        plat::shell::Shell_SetOpenUrlHandler([this](const QUrl &u) { opened << u; return true; });
        plat::shell::Shell_SetStartProgramHandler([this](const QString &p, const QStringList &a) {
            started << p;
            args = a;
            return true;
        });
    }
    void TearDown() override
    {
        // Both handlers capture this; left installed, they would point at a destroyed fixture.
        plat::shell::Shell_SetOpenUrlHandler(nullptr);
        plat::shell::Shell_SetStartProgramHandler(nullptr);
    }
    QList<QUrl> opened;
    QStringList started;
    // Holds the parameters of the latest start only, while opened and started grow with each call.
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
    // Given without a scheme, so only the host is compared below.
    EXPECT_TRUE(plat::shell::Shell_OpenUrl("example.org/a"));
    EXPECT_TRUE(plat::shell::Shell_Open("https://example.org/b"));
    // Stops the test here on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(tmp.path()));
    EXPECT_EQ(opened[2].host(), "example.org");
    EXPECT_EQ(opened[3], QUrl("https://example.org/b"));

    // Nothing is started for what does not exist.
    EXPECT_FALSE(plat::shell::Shell_Open(tmp.path() + "/missing.pdf"));
    EXPECT_FALSE(plat::shell::Shell_OpenFolder(tmp.path() + "/missing"));
    EXPECT_FALSE(plat::shell::Shell_OpenUrl("  "));
    // Still four: the refused calls never reached the handler.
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
    // With the execute bit set, the file is started as a program; the plain document in the test
    // above went to the URL handler.
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    // The parameter string is split at spaces outside quotes and the quotes are dropped, giving -a
    // and b c.
    EXPECT_TRUE(plat::shell::Shell_Open(exe, "-a \"b c\""));
    EXPECT_EQ(started, QStringList{exe});
    EXPECT_EQ(args, (QStringList{"-a", "b c"}));
}

TEST_F(ShellTest, ADocumentOpensThroughXdgOpenOnlyWhenItsTypeHasAViewer)
{
    QTemporaryDir tmp;
    const QString doc = tmp.path() + "/图文 教程.pdf";
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();

    {
        // The flag says whether xdg-open is present, the name which program is the default. Each
        // block has its own object, so one setup ends before the next begins.
        const kvtest::DesktopToolsOnPath tools(true, QStringLiteral("viewer.desktop"));
        EXPECT_TRUE(plat::shell::Shell_OpenDocument(doc));
        EXPECT_EQ(tools.Question(), QStringLiteral("query default application/pdf"));
        EXPECT_EQ(started, QStringList{tools.Opener()});
        EXPECT_EQ(args, QStringList{QFileInfo(doc).absoluteFilePath()});
        // A relative name is handed over whole.
        started.clear();
        // The current folder belongs to the whole process, so it is put back before the temporary
        // folder is deleted.
        const QString old = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        EXPECT_TRUE(plat::shell::Shell_OpenDocument(QStringLiteral("图文 教程.pdf")));
        QDir::setCurrent(old);
        EXPECT_EQ(args, QStringList{QFileInfo(doc).absoluteFilePath()});
    }
    // Emptied so that the final check covers every refusal below.
    started.clear();
    {
        // No program set for PDF files: nothing starts, the caller tells the user.
        const kvtest::DesktopToolsOnPath tools(true, QString());
        EXPECT_FALSE(plat::shell::Shell_OpenDocument(doc));
        EXPECT_EQ(tools.Question(), QStringLiteral("query default application/pdf"));
    }
    {
        // No xdg-open at all.
        const kvtest::DesktopToolsOnPath tools(false, QStringLiteral("viewer.desktop"));
        EXPECT_FALSE(plat::shell::Shell_OpenDocument(doc));
    }
    {
        const kvtest::DesktopToolsOnPath tools(true, QStringLiteral("viewer.desktop"));
        // Even with a viewer set, a missing file, a folder and an empty name are refused.
        EXPECT_FALSE(plat::shell::Shell_OpenDocument(tmp.path() + "/missing.pdf"));
        EXPECT_FALSE(plat::shell::Shell_OpenDocument(tmp.path()));
        EXPECT_FALSE(plat::shell::Shell_OpenDocument(QString()));
    }
    EXPECT_TRUE(started.isEmpty());
    // Nothing went through the URL opener, which would not use xdg-open on every desktop.
    EXPECT_TRUE(opened.isEmpty());
}

// A folder without a file manager to open it is a failure the caller hears of, with
// nothing started: xdg-open missing, or no program set for folders.
TEST(ShellOpenFolder, WithoutAFileManagerNothingStartsAndTheCallerHears)
{
    QTemporaryDir tmp;
    QStringList started;
    // The handler refers to a local list, so it must be cleared before this function returns.
    plat::shell::Shell_SetStartProgramHandler([&started](const QString &AProgram, const QStringList &) {
        started << AProgram;
        return true;
    });
    {
        const kvtest::DesktopToolsOnPath tools(false, QStringLiteral("files.desktop"));
        EXPECT_FALSE(plat::shell::Shell_OpenFolder(tmp.path()));
    }
    {
        const kvtest::DesktopToolsOnPath tools(true, QString());
        EXPECT_FALSE(plat::shell::Shell_OpenFolder(tmp.path()));
        // Folders are looked up by their own MIME type, just as a document is by its type.
        EXPECT_EQ(tools.Question(), QStringLiteral("query default inode/directory"));
    }
    plat::shell::Shell_SetStartProgramHandler(nullptr);
    EXPECT_TRUE(started.isEmpty());
}

} // namespace
