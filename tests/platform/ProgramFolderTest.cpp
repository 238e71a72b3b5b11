#include "platform/shell/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

void WriteFile(const QString &AName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AName).absolutePath());
    QFile f(AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
}

QByteArray ReadFile(const QString &AName)
{
    QFile f(AName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ProgramFolder, EnvironmentWinsAndEndsInSlash)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/home";
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(home, tmp.path(), tmp.path() + "/user", QString()), home + "/");
    EXPECT_TRUE(QFileInfo(home).isDir());
}

TEST(ProgramFolder, WritableExecutableFolderWithDemoIsPortable)
{
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/bin";
    QDir().mkpath(exe);
    // Without "demo" the executable's folder is not a program folder.
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user", QString()),
              tmp.path() + "/user/");
    QDir().mkpath(exe + "/demo");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user2", QString()), exe + "/");
}

TEST(ProgramFolder, BuildTreeWithShippedTemplatesIsPortable)
{
    // The build folder gets "template" and "image" copied beside the program, no "demo".
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/build";
    QDir().mkpath(exe + "/image");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user", QString()),
              tmp.path() + "/user/");
    QDir().mkpath(exe + "/template");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user2", QString()), exe + "/");
}

TEST(ProgramFolder, UserFolderIsSeededWithoutOverwritingTheUsersFiles)
{
    QTemporaryDir tmp;
    const QString install = tmp.path() + "/share/kelvora";
    WriteFile(install + "/demo/a.vyxabc", "demo");
    WriteFile(install + "/template/sub/t.@vyxabc", "template");
    WriteFile(install + "/image/BG01.png", "image");
    WriteFile(install + "/other/x.txt", "not seeded");
    const QString user = tmp.path() + "/data/Kelvora";
    WriteFile(user + "/image/BG01.png", "mine");

    const QString folder = plat::shell::ProgramFolder_ResolveFrom(QString(), tmp.path() + "/nowhere", user, install);
    EXPECT_EQ(folder, user + "/");
    EXPECT_EQ(ReadFile(user + "/demo/a.vyxabc"), "demo");
    EXPECT_EQ(ReadFile(user + "/template/sub/t.@vyxabc"), "template");
    EXPECT_EQ(ReadFile(user + "/image/BG01.png"), "mine");
    EXPECT_FALSE(QFileInfo::exists(user + "/other"));
    EXPECT_TRUE(QFileInfo(user + "/userdoc").isDir());
}

TEST(ProgramFolder, ProcessWideValueFollowsTheTestEnvironment)
{
    // The test main points KELVORA_HOME at a fresh folder.
    plat::shell::ProgramFolder_Reset();
    const QString expected = QDir(qEnvironmentVariable("KELVORA_HOME")).absolutePath() + "/";
    EXPECT_EQ(ProgramFolder(), expected);
    plat::shell::ProgramFolder_Set("/tmp/x");
    EXPECT_EQ(ProgramFolder(), "/tmp/x/");
    EXPECT_EQ(plat::shell::ProgramFolder_File("VyxOptions.cfg"), "/tmp/x/VyxOptions.cfg");
    plat::shell::ProgramFolder_Reset();
    EXPECT_EQ(ProgramFolder(), expected);
}

} // namespace
