// The word-processor steps over the program's own .docx writer.
#include "tools/export/MyUtils.Word.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The rows fix the rule by example: the number before the first dot decides, and 12 is the lowest
// that counts as .docx. "11.0" is too low, "12" fails for want of a dot, and "x.0" and the empty
// string hold no number to compare.
TEST(MyUtilsWordTest, BuildTextTellsDocx)
{
    struct Case
    {
        const char *Build;
        bool Docx;
    } const cases[] = {{"12", false}, {"12.0", true}, {"11.0", false}, {"16.0.1", true}, {"x.0", false}, {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(TQvMyUtilsWord::BuildIsDocx(QString::fromLatin1(c.Build)), c.Docx) << c.Build;
}

TEST(MyUtilsWordTest, CallsBeforeOpenFailAndTheOpenWriterWritesDocx)
{
    TQvMyUtilsWord::ExitApplication();
    // Both outputs start with values the failed call must overwrite, so the checks below tell a
    // reset from arguments left untouched.
    bool bDocx = true;
    QString version = QStringLiteral("x");
    EXPECT_FALSE(TQvMyUtilsWord::GetVersion(bDocx, version));
    EXPECT_FALSE(bDocx);
    EXPECT_TRUE(version.isEmpty());
    EXPECT_FALSE(TQvMyUtilsWord::NewDoc());
    EXPECT_FALSE(TQvMyUtilsWord::AddLineText(QStringLiteral("a")));
    EXPECT_FALSE(TQvMyUtilsWord::AddPageBreak());

    QString error;
    ASSERT_TRUE(TQvMyUtilsWord::OpenApplication(error));
    // Opening is not enough: adding text also needs NewDoc, so the order is OpenApplication,
    // NewDoc, Add calls, SaveDoc, ExitApplication.
    EXPECT_FALSE(TQvMyUtilsWord::AddText(QStringLiteral("a"))) << "no document yet";
    ASSERT_TRUE(TQvMyUtilsWord::GetVersion(bDocx, version));
    EXPECT_EQ(version, QStringLiteral("16.0"));
    EXPECT_TRUE(bDocx);
    ASSERT_TRUE(TQvMyUtilsWord::NewDoc());
    // The angle brackets are XML markup characters and the third is outside ASCII; a .docx stores
    // its text as XML.
    EXPECT_TRUE(TQvMyUtilsWord::AddLineText(QStringLiteral("<谱>")));
    EXPECT_TRUE(TQvMyUtilsWord::AddPageBreak());

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(TQvMyUtilsWord::SaveDoc(name)) << TQvMyUtilsWord::LastError().toStdString();
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A .docx is a zip package, and a zip with entries begins with the bytes "PK".
    EXPECT_TRUE(f.read(2) == "PK") << "a zip";
    // A folder that is not there: false with the reason, and no file.
    EXPECT_FALSE(TQvMyUtilsWord::SaveDoc(dir.filePath(QStringLiteral("none/b.docx"))));
    EXPECT_FALSE(TQvMyUtilsWord::LastError().isEmpty());
    EXPECT_TRUE(TQvMyUtilsWord::ExitApplication());
    EXPECT_FALSE(TQvMyUtilsWord::AddLineText(QStringLiteral("a")));
    // The listing shows that the failed save left nothing behind and that the good one left no
    // temporary file beside a.docx.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("a.docx")}));
}

// The document is readable by whoever may read the program's other files: a new one gets
// what a saved score gets, a replaced one keeps the permissions it had.
TEST(MyUtilsWordTest, TheDocumentGetsThePermissionsOfTheProgramsOtherFiles)
{
    QTemporaryDir dir;
    const QString score = dir.filePath(QStringLiteral("score.vyxabc"));
    QSaveFile saved(score);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("x");
    ASSERT_TRUE(saved.commit());

    QString error;
    ASSERT_TRUE(TQvMyUtilsWord::OpenApplication(error));
    ASSERT_TRUE(TQvMyUtilsWord::NewDoc());
    ASSERT_TRUE(TQvMyUtilsWord::AddLineText(QStringLiteral("谱")));
    const QString fresh = dir.filePath(QStringLiteral("new.docx"));
    ASSERT_TRUE(TQvMyUtilsWord::SaveDoc(fresh)) << TQvMyUtilsWord::LastError().toStdString();
    // Compared with a file QSaveFile has just made in the same folder, not with fixed bits,
    // because the permissions of a new file depend on the system and its umask.
    EXPECT_EQ(QFile::permissions(fresh), QFile::permissions(score));

    const QString kept = dir.filePath(QStringLiteral("kept.docx"));
    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // Mode 0640, unlike the usual result for a new file, so a save that replaced the permissions
    // would show.
    const QFile::Permissions chosen = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(kept, chosen));
    ASSERT_TRUE(TQvMyUtilsWord::SaveDoc(kept)) << TQvMyUtilsWord::LastError().toStdString();
    // Qt may also report the User flags, which describe the current user's access. They were not
    // part of what was set, so they are masked out before comparing.
    EXPECT_EQ(QFile::permissions(kept) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), chosen);
    TQvMyUtilsWord::ExitApplication();
}

} // namespace
