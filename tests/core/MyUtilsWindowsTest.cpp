/*
 * Exercises the desktop helpers: relative date texts, file name and search functions, character
 * shifting, file times and the per-user file association. The date tests hand in a fixed "now", so
 * their results do not depend on the clock. The file tests work inside temporary folders. The
 * association tests also redirect two environment variables, which the fixture saves before each
 * test and puts back afterwards.
 */
#include "core/MyUtils.Windows.h"

#include "platform/shell/FileAssociation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace {

using plat::shell::DateTime_FromQDateTime;

// Both sides of each comparison go through this conversion. Differences are in days, so one minute
// is 1/1440.
TDateTime At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return DateTime_FromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}

TEST(MyUtilsWindows, RelativeDayTexts)
{
    const TDateTime now = At(2024, 5, 10, 15, 0);
    struct Case { TDateTime when; const char *text; };
    // Apart from the first case, recent days go by calendar date, not by elapsed time: 23:00 on
    // the 9th is only 16 hours back yet counts as yesterday, and 1:00 on the 8th is 62 hours back
    // yet still the day before yesterday.
    const Case cases[] = {
        {At(2024, 5, 10, 13, 0), "刚刚"},           // 2 hours: under 0.1 day
        {At(2024, 5, 10, 12, 0), "今天"},           // 3 hours, same date
        {At(2024, 5, 9, 23, 0), "昨天"},
        {At(2024, 5, 8, 1, 0), "前天"},
        {At(2024, 5, 7, 15, 0), "3天前"},
        {At(2024, 4, 10, 3, 0), "31天前"},          // 30.5 days: ties go away from zero
        {At(2024, 5, 11, 9, 0), "来自未来！"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayDaySpan(c.when, now), QString::fromUtf8(c.text)) << c.text;
}

TEST(MyUtilsWindows, RelativeMinuteTexts)
{
    const TDateTime now = At(2024, 5, 10, 15, 0);
    // The expected texts use the same system locale as the results, so the test passes whatever
    // the machine's date format is.
    const QLocale locale = QLocale::system();
    // 99.4 minutes rounds to 99. The 150 minutes of the 12:30 case below are past the minute form
    // and give a clock time, and an earlier date puts the date in front.
    EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayMinuteSpan(now - 99.4 / 1440.0, now), QStringLiteral("99分钟前"));
    EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayMinuteSpan(now, now), QStringLiteral("0分钟前"));
    EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayMinuteSpan(At(2024, 5, 10, 12, 30), now),
              locale.toString(QTime(12, 30), QLocale::ShortFormat));
    EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayMinuteSpan(At(2024, 5, 1, 8, 5), now),
              locale.toString(QDate(2024, 5, 1), QLocale::ShortFormat) + " "
                  + locale.toString(QTime(8, 5), QLocale::ShortFormat));
    EXPECT_EQ(TQvMyUtilsWindows::Time_DisplayMinuteSpan(now + 0.01, now), QStringLiteral("来自未来！"));
}

TEST(MyUtilsWindows, FileNamesAndShiftBits)
{
    EXPECT_TRUE(TQvMyUtilsWindows::IsValidFileName(QStringLiteral("我的歌 1.vyxabc")));
    // The empty name is refused as well as each character that Windows forbids in file names.
    for (const char *bad : {"", "a:b", "a/b", "a\\b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(TQvMyUtilsWindows::IsValidFileName(QString::fromUtf8(bad))) << bad;
    // The bit 64 leaves no trace in the result; only 1 and 4 map to shift states here.
    EXPECT_EQ(TQvMyUtilsWindows::GetShiftStateFromInteger(1 | 4 | 64), ssShift | ssCtrl);
}

TEST(MyUtilsWindows, LinkTextsShiftBack)
{
    const QString text = QStringLiteral("https://例子.org/联系");
    EXPECT_NE(EncDec_RaiseCharCodes(text), text);
    EXPECT_EQ(EncDec_ShiftCharCodes(EncDec_RaiseCharCodes(text)), text);
    // The shift wraps within 16 bits: 3 - 7 = -4, which is 0xFFFC.
    EXPECT_EQ(EncDec_ShiftCharCodes(QString(QChar(char16_t(3)))), QString(QChar(char16_t(0xFFFC))));
}

TEST(MyUtilsWindows, FindFileTypeSearchesSubFoldersIgnoringCase)
{
    QTemporaryDir tmp;
    for (const char *n : {"x.vyxabc", "sub/y.VyxAbc", "sub/deeper/z.vyxabc", "a.txt", "noext", "t.@vyxabc"}) {
        const QString name = tmp.path() + "/" + n;
        // QFile does not create missing folders, so the parent must exist before the open.
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Spaces around the folder and the upper-case extension must not matter, while the found names
    // keep the case they have on disk.
    QStringList found = TQvMyUtilsWindows::FindFileType(" " + tmp.path() + " ", ".VYXABC");
    // The order of a folder listing is not fixed, so sort before comparing.
    found.sort();
    EXPECT_EQ(found, (QStringList{tmp.path() + "/sub/deeper/z.vyxabc", tmp.path() + "/sub/y.VyxAbc",
                                  tmp.path() + "/x.vyxabc"}));
    EXPECT_EQ(TQvMyUtilsWindows::FindFileType(tmp.path(), ".@vyxabc"), QStringList{tmp.path() + "/t.@vyxabc"});
    // The wildcard also takes the file without an extension, hence all six.
    EXPECT_EQ(TQvMyUtilsWindows::FindFileType(tmp.path(), ".*").size(), 6);
    EXPECT_TRUE(TQvMyUtilsWindows::FindFileType(tmp.path() + "/missing", ".*").isEmpty());
}

TEST(MyUtilsWindows, FileEditTime)
{
    QTemporaryDir tmp;
    const QString name = tmp.path() + "/AutoSave.vyxabc";
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Qt can set the time only on an open file.
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 7, 1), QTime(9, 30)), QFileDevice::FileModificationTime));
    f.close();
    TDateTime t = 0;
    ASSERT_TRUE(TQvMyUtilsWindows::GetFileEditTime(name, t));
    // 1e-6 day is about 0.09 seconds: room for floating-point error, but not for a wrong second.
    EXPECT_NEAR(t, At(2023, 7, 1, 9, 30), 1e-6);
    EXPECT_FALSE(TQvMyUtilsWindows::GetFileEditTime(tmp.path() + "/none", t));
}

// The association is written for the current user under $XDG_DATA_HOME.
class FileAssociateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Save before overwriting; a variable that was not set comes back as a null array.
        oldData = qgetenv("XDG_DATA_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override
    {
        Restore("XDG_DATA_HOME", oldData);
        Restore("XDG_CONFIG_HOME", oldConfig);
    }
    // Null means the variable did not exist, so it is removed again; an empty but existing value
    // is set back as empty.
    static void Restore(const char *AName, const QByteArray &AValue)
    {
        if (AValue.isNull())
            qunsetenv(AName);
        else
            qputenv(AName, AValue);
    }
    QTemporaryDir data, config;
    QByteArray oldData, oldConfig;
};

TEST_F(FileAssociateTest, WrittenAndRemovedForTheCurrentUser)
{
    // A made-up extension, so that the machine-wide place is never touched.
    const QString ext = ".kvtestabc", type = "kvtestabcfile";
    // The extension needs its leading dot, and the last argument is refused at 3 but accepted at
    // 2.
    EXPECT_FALSE(TQvMyUtilsWindows::SetFileAssociate("kvtestabc", type, "d", "", "/bin/kelvora", 2));
    EXPECT_FALSE(TQvMyUtilsWindows::SetFileAssociate(ext, type, "d", "", "/bin/kelvora", 3));
    ASSERT_TRUE(TQvMyUtilsWindows::SetFileAssociate(ext, type, QStringLiteral("Kelvora简谱文档"), "", "/bin/kelvora", 2));
    // Both paths are worked out from the redirected data folder, so the checks look where the
    // association was written.
    const QString package = plat::shell::FileAssociation_MimePackageFile(data.path(), ext);
    const QString desktop = plat::shell::FileAssociation_DesktopFile(data.path(), type);
    EXPECT_TRUE(QFileInfo::exists(package));
    EXPECT_TRUE(QFileInfo::exists(desktop));

    EXPECT_FALSE(TQvMyUtilsWindows::DeleteFileAssociate("kvtestabc", type));
    EXPECT_TRUE(TQvMyUtilsWindows::DeleteFileAssociate(ext, type));
    EXPECT_FALSE(QFileInfo::exists(package));
    EXPECT_FALSE(QFileInfo::exists(desktop));
    EXPECT_FALSE(TQvMyUtilsWindows::DeleteRegKey_FileExts("kvtestabc"));
}

TEST_F(FileAssociateTest, RemovalThatFailsIsReported)
{
    const QString ext = ".kvtestabc", type = "kvtestabcfile";
    ASSERT_TRUE(TQvMyUtilsWindows::SetFileAssociate(ext, type, "d", "", "/bin/kelvora", 2));
    // The user's choice list cannot be rewritten when it is a folder.
    QDir().mkpath(config.path() + "/mimeapps.list");
    // Both calls must pass the failure on to the caller instead of reporting success.
    EXPECT_FALSE(TQvMyUtilsWindows::DeleteRegKey_FileExts(ext));
    EXPECT_FALSE(TQvMyUtilsWindows::DeleteFileAssociate(ext, type));
}

} // namespace
