#include "platform/shell/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(ProgramFolder, EnvironmentWinsAndEndsInSlash)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + "/home";
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(home, tmp.path(), tmp.path() + "/user"), home + "/");
    EXPECT_TRUE(QFileInfo(home).isDir());
}

TEST(ProgramFolder, WritableExecutableFolderWithDemoIsPortable)
{
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/bin";
    QDir().mkpath(exe);
    // Without "demo" the executable's folder is not a program folder.
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user"),
              tmp.path() + "/user/");
    QDir().mkpath(exe + "/demo");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user2"), exe + "/");
}

TEST(ProgramFolder, BuildTreeWithShippedTemplatesIsPortable)
{
    // The build folder gets "template" and "image" copied beside the program, no "demo".
    QTemporaryDir tmp;
    const QString exe = tmp.path() + "/build";
    QDir().mkpath(exe + "/image");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user"),
              tmp.path() + "/user/");
    QDir().mkpath(exe + "/template");
    EXPECT_EQ(plat::shell::ProgramFolder_ResolveFrom(QString(), exe, tmp.path() + "/user2"), exe + "/");
}

TEST(ProgramFolder, UserFolderHoldsOnlyTheUsersFiles)
{
    // The shipped documents stay where they are installed: nothing is copied into the
    // user's folder, which gets only its document folder.
    QTemporaryDir tmp;
    const QString user = tmp.path() + "/data/Kelvora";
    const QString folder = plat::shell::ProgramFolder_ResolveFrom(QString(), tmp.path() + "/nowhere", user);
    EXPECT_EQ(folder, user + "/");
    EXPECT_EQ(QDir(user).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"userdoc"});
}

// The shipped documents are found beside the program when it runs from its build folder
// (which holds "demo"), else under the prefix it is installed in; $KELVORA_HOME has no say.
TEST(InstalledDataFolder, BuildFolderElseTheInstalledShareFolder)
{
    QTemporaryDir tmp;
    const QString prefix = tmp.path() + "/usr";
    QDir().mkpath(prefix + "/bin");
    QDir().mkpath(prefix + "/share/kelvora/demo");
    const QString build = tmp.path() + "/build";
    QDir().mkpath(build + "/demo");
    QDir().mkpath(tmp.path() + "/templates-only/template");
    struct Case
    {
        QString exe;
        QString expected;
    };
    const Case cases[] = {
        {build, build + "/"},
        {build + "/", build + "/"},
        {prefix + "/bin", prefix + "/share/kelvora/"},
        // Templates alone do not make a build folder.
        {tmp.path() + "/templates-only", tmp.path() + "/share/kelvora/"},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plat::shell::InstalledDataFolder_ResolveFrom(c.exe), c.expected) << c.exe.toStdString();
}

TEST(InstalledDataFolder, ProcessWideValueIgnoresKelvoraHome)
{
    const QString before = plat::shell::InstalledDataFolder();
    plat::shell::InstalledDataFolder_Reset();
    // Found from the executable's place alone, never in the private program folder.
    const QString exeFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    EXPECT_EQ(plat::shell::InstalledDataFolder(), plat::shell::InstalledDataFolder_ResolveFrom(exeFolder));
    EXPECT_NE(plat::shell::InstalledDataFolder(), ProgramFolder());
    EXPECT_FALSE(plat::shell::InstalledDataFolder().startsWith(ProgramFolder()));
    plat::shell::InstalledDataFolder_Set("/opt/k");
    EXPECT_EQ(plat::shell::InstalledDataFolder_File("demo/a.vyxabc"), "/opt/k/demo/a.vyxabc");
    plat::shell::InstalledDataFolder_Set(before);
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
