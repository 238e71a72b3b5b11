/*
 * Checks that registering a file type writes a MIME package and a desktop entry below a given data
 * folder, and that unregistering deletes both. It also covers refused arguments, quoting of the
 * program path for the Exec line, and removal of our entries from a user's list of chosen
 * programs. Tests that touch files work in their own temporary folder, so the real desktop
 * settings are not changed.
 */
#include "platform/shell/FileAssociation.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString ReadText(const QString &AName)
{
    QFile f(AName);
    // A file that cannot be opened reads as empty text, so the content checks fail on a missing
    // file too.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

plat::shell::FileAssociationInfo VyxInfo(const QString &AExe)
{
    plat::shell::FileAssociationInfo info;
    // The leading dot is required here but left out of derived names: .vyxabc gives
    // application/x-vyxabc and kelvora-vyxabc.xml. FileType goes into the name of the desktop
    // entry instead.
    info.FileExt = ".vyxabc";
    info.FileType = "vyxabcfile";
    info.FileDescription = "Kelvora简谱文档";
    info.ExeName = AExe;
    return info;
}

TEST(FileAssociation, RegisterWritesMimePackageAndDesktopEntry)
{
    QTemporaryDir data;
    ASSERT_TRUE(plat::shell::FileAssociation_Register(data.path(), VyxInfo("/opt/kelvora/bin/kelvora"), false));

    const QString xml = ReadText(data.path() + "/mime/packages/kelvora-vyxabc.xml");
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-vyxabc\">"));
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.vyxabc\"/>"));
    EXPECT_TRUE(xml.contains("<comment>Kelvora简谱文档</comment>"));

    const QString entry = ReadText(data.path() + "/applications/kelvora-vyxabcfile.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    // The line breaks on both sides make this match a whole line. The launcher replaces %f with
    // the file to open.
    EXPECT_TRUE(entry.contains("\nExec=/opt/kelvora/bin/kelvora %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-vyxabc;\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));

    // The extension leads to the MIME package and the file type to the desktop entry, so both must
    // match what was registered.
    ASSERT_TRUE(plat::shell::FileAssociation_Unregister(data.path(), ".vyxabc", "vyxabcfile", false));
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/mime/packages/kelvora-vyxabc.xml"));
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/applications/kelvora-vyxabcfile.desktop"));
    // Nothing left to remove still counts as removed.
    EXPECT_TRUE(plat::shell::FileAssociation_Unregister(data.path(), ".vyxabc", "vyxabcfile", false));
}

TEST(FileAssociation, RefusesBadArgumentsWithoutWriting)
{
    QTemporaryDir data;
    // Each case starts from valid data and spoils one field: no dot, then no program, then no file
    // type.
    auto info = VyxInfo("/bin/kelvora");
    info.FileExt = "vyxabc";
    EXPECT_FALSE(plat::shell::FileAssociation_Register(data.path(), info, false));
    info = VyxInfo(QString());
    EXPECT_FALSE(plat::shell::FileAssociation_Register(data.path(), info, false));
    info = VyxInfo("/bin/kelvora");
    info.FileType.clear();
    EXPECT_FALSE(plat::shell::FileAssociation_Register(data.path(), info, false));
    // Neither folder exists, so the arguments are checked before anything is created.
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/mime"));
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/applications"));
    EXPECT_FALSE(plat::shell::FileAssociation_Unregister(data.path(), "vyxabc", "vyxabcfile", false));
}

TEST(FileAssociation, RemovalReportsAFileThatStays)
{
    QTemporaryDir data;
    ASSERT_TRUE(plat::shell::FileAssociation_Register(data.path(), VyxInfo("/bin/kelvora"), false));
    // A desktop entry that is a non-empty folder cannot be removed as a file.
    const QString desktop = data.path() + "/applications/kelvora-vyxabcfile.desktop";
    // The registered file has to go first, or mkpath could not create a folder of the same name.
    QFile::remove(desktop);
    QDir().mkpath(desktop + "/x");
    EXPECT_FALSE(plat::shell::FileAssociation_Unregister(data.path(), ".vyxabc", "vyxabcfile", false));
}

TEST(FileAssociation, ExecQuoting)
{
    struct Case { const char *program; const char *exec; };
    // Spaces put the path in quotes, and a percent sign is doubled because % starts a field code
    // in Exec. In the backslash case one backslash becomes two by quoting and four by the string
    // escape; the C++ literal shows eight. For the dollar sign, quoting adds one backslash, which
    // the string escape turns into two.
    const Case cases[] = {
        {"/usr/bin/kelvora", "/usr/bin/kelvora"},
        {"/home/a b/kelvora", "\"/home/a b/kelvora\""},
        {"/opt/100%/kelvora", "/opt/100%%/kelvora"},
        // Inside quotes a backslash is escaped, and the string escape doubles it again.
        {"/opt/a\\b c/kelvora", "\"/opt/a\\\\\\\\b c/kelvora\""},
        {"/opt/$x y/k", "\"/opt/\\\\$x y/k\""},
    };
    for (const Case &c : cases) {
        QString q;
        ASSERT_TRUE(plat::shell::FileAssociation_QuoteExec(QString::fromUtf8(c.program), q)) << c.program;
        EXPECT_EQ(q, QString::fromUtf8(c.exec)) << c.program;
    }
    QString q;
    // A path with a line break is refused, not escaped.
    EXPECT_FALSE(plat::shell::FileAssociation_QuoteExec("/a\nb", q));
}

TEST(FileAssociation, UserChoiceLinesOfOursAreRemoved)
{
    QTemporaryDir cfg;
    const QString list = cfg.path() + "/mimeapps.list";
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two situations: ours is the only program on its line, so the whole line goes, or it
        // shares the line with another, so just our name is cut out. Other types and the section
        // headings stay as they were.
        f.write("[Default Applications]\n"
                "application/x-vyxabc=kelvora-vyxabcfile.desktop;\n"
                "text/plain=gedit.desktop;\n"
                "[Added Associations]\n"
                "application/x-vyxabc=other.desktop;kelvora-vyxabcfile.desktop;\n");
    }
    EXPECT_TRUE(plat::shell::FileAssociation_RemoveUserChoice(list, ".vyxabc"));
    EXPECT_EQ(ReadText(list), "[Default Applications]\n"
                              "text/plain=gedit.desktop;\n"
                              "[Added Associations]\n"
                              "application/x-vyxabc=other.desktop;\n");
    // A list that does not exist has nothing to remove and counts as success, while an extension
    // without its dot is an error.
    EXPECT_TRUE(plat::shell::FileAssociation_RemoveUserChoice(cfg.path() + "/absent.list", ".vyxabc"));
    EXPECT_FALSE(plat::shell::FileAssociation_RemoveUserChoice(list, "vyxabc"));
}

} // namespace
