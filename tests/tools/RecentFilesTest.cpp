// The recent-files list: its order, its limit, the list file and the captions of its items.
#include "tools/menus/Vyx4.RecentFiles.h"

#include "core/KvTextFile.h"
#include "core/MyUtils.Windows.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the recent-files menu against real files in two temporary folders: Work holds the list
// file, and Docs holds the files it names. A new menu reads the list when it is built, and Add
// writes it back at once, so tests can look at either the menu or the bytes on disk. Helpers write
// a list by hand to reach states that Add would not produce. Clicks are gathered as item indexes
// through the callback given to the menu.
class RecentFilesTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without its folders.
    void SetUp() override
    {
        ASSERT_TRUE(Work.isValid());
        ASSERT_TRUE(Docs.isValid());
    }
    // Add ignores missing files, so a name must exist on disk before it can be listed. The file is
    // left empty, and an existing one of that name is truncated.
    QString MakeFile(const QString &AName)
    {
        const QString path = Docs.filePath(AName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // A missing list file and an empty one both give an empty array.
    QByteArray ListBytes() const
    {
        QFile f(Work.filePath(QStringLiteral("VyxRecentFiles.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it; a failed assertion leaves only this helper, not
    // the calling test.
    void WriteList(const QStringList &ALines)
    {
        QFile f(Work.filePath(QStringLiteral("VyxRecentFiles.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString text;
        for (const QString &line : ALines)
            text += line + QStringLiteral("\r\n");
        f.write(KvEncodeUtf16LEWithBOM(text));
    }
    // The callback captures the fixture, so the menu must not outlive it.
    std::unique_ptr<TVyx4RecentFilesMenu> Menu()
    {
        return std::make_unique<TVyx4RecentFilesMenu>(Work.path(), [this](int32_t i) { Clicked << i; });
    }

    QTemporaryDir Work;
    QTemporaryDir Docs;
    QList<int32_t> Clicked;
};

TEST_F(RecentFilesTest, AddMovesToTheTopFoldsOnlyAsciiCaseAndKeepsTwenty)
{
    const QString a = MakeFile(QStringLiteral("a.vyxabc"));
    const QString b = MakeFile(QStringLiteral("b.vyxabc"));
    const QString accented = MakeFile(QStringLiteral("é.vyxabc"));
    auto menu = Menu();

    // The steps share one menu, so an expected list includes the effect of the steps before it.
    struct Step
    {
        const char *what;
        QString add;
        QStringList expected;
    };
    // "a.vyxabc" is 8 characters long, so this swaps the file name and keeps the folder as it was.
    const QString aUpper = a.left(a.size() - 8) + QStringLiteral("A.VYXABC");
    const QString accentedUpper = Docs.filePath(QStringLiteral("É.vyxabc"));
    const Step steps[] = {
        {"a first file", a, {a}},
        {"a second goes on top", b, {b, a}},
        {"a listed file moves up", a, {a, b}},
        {"ASCII case alone: the same entry, stored as now given", aUpper, {aUpper, b}},
        {"a missing file changes nothing", Docs.filePath(QStringLiteral("gone.vyxabc")), {aUpper, b}},
        {"an accented file", accented, {accented, aUpper, b}},
    };
    for (const Step &s : steps) {
        // Add would ignore the upper-case name if it did not exist. Where case is not told apart,
        // the name already refers to the first file and the copy simply fails.
        if (s.add == aUpper)
            QFile::copy(a, aUpper); // exists on a file system that tells case apart
        menu->Add(s.add);
        EXPECT_EQ(menu->FilesList(), s.expected) << s.what;
    }
    // A non-ASCII letter in another case is another name.
    EXPECT_EQ(menu->GetIndexByFileName(accentedUpper), -1);
    // The whole path is lowered, folder included, and still matches the entry below the accented
    // one.
    EXPECT_EQ(menu->GetIndexByFileName(aUpper.toLower()), 1);
    EXPECT_TRUE(menu->actions().at(0)->isChecked()) << "the added entry is checked";
    EXPECT_FALSE(menu->actions().at(1)->isChecked());

    // With the three already listed this makes 24 names. The newest 20 stay, n20 down to n1, and
    // n0 drops out with the older ones.
    for (int i = 0; i < 21; ++i)
        menu->Add(MakeFile(QStringLiteral("n%1.vyxabc").arg(i)));
    EXPECT_EQ(menu->Count(), 20);
    EXPECT_EQ(menu->FilesList().front(), Docs.filePath(QStringLiteral("n20.vyxabc")));
    EXPECT_EQ(KvSplitTextLines(KvDecodeTextBytes(ListBytes())).size(), 20) << "the file holds 20 lines";
}

TEST_F(RecentFilesTest, TheListFileIsUtf16WithBomAndCrLfAfterEveryLine)
{
    const QString a = MakeFile(QStringLiteral("一.vyxabc"));
    const QString b = MakeFile(QStringLiteral("b.vyxabc"));
    auto menu = Menu();
    menu->Add(a);
    menu->Add(b);
    EXPECT_EQ(ListBytes(), KvEncodeUtf16LEWithBOM(b + QStringLiteral("\r\n") + a + QStringLiteral("\r\n")));
    // Checks the mark as literal bytes, independently of the encoder used for the line above.
    EXPECT_TRUE(ListBytes().startsWith(QByteArray("\xFF\xFE", 2)));

    // Every new object reads the file again.
    EXPECT_EQ(Menu()->FilesList(), (QStringList{b, a}));
}

TEST_F(RecentFilesTest, ALongHandWrittenListShowsTwentyAndKeepsItsLinesUntilTheNextAdd)
{
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << MakeFile(QStringLiteral("f%1.vyxabc").arg(i));
    // Add keeps at most 20 entries, so a longer list has to be written directly.
    WriteList(lines);
    auto menu = Menu();
    EXPECT_EQ(menu->actions().size(), 20);
    // Building the menu leaves the file alone; the Add below is what shortens it.
    EXPECT_EQ(KvSplitTextLines(KvDecodeTextBytes(ListBytes())).size(), 25);
    menu->Add(lines[24]);
    EXPECT_EQ(KvSplitTextLines(KvDecodeTextBytes(ListBytes())).size(), 20);
}

TEST_F(RecentFilesTest, AnEmptyListShowsOneItemThatDoesNothing)
{
    // First without a list file, then with one that has no lines.
    for (bool bFile : {false, true}) {
        if (bFile)
            WriteList({});
        auto menu = Menu();
        ASSERT_EQ(menu->actions().size(), 1);
        QAction *item = menu->actions().front();
        EXPECT_EQ(item->text(), QStringLiteral("空"));
        // -1 marks the placeholder, as real items carry their index from 0.
        EXPECT_EQ(item->data().toInt(), -1);
        item->trigger();
        EXPECT_TRUE(Clicked.isEmpty());
    }
}

TEST_F(RecentFilesTest, ItemsShowNameAgeAndFolderAndAreEnabledWhileTheFileExists)
{
    const QString here = MakeFile(QStringLiteral("R&B.vyxabc"));
    const QString gone = Docs.filePath(QStringLiteral("gone.vyxabc"));
    // Written by hand because Add would not accept the missing file.
    WriteList({here, gone});
    auto menu = Menu();
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    const QString folder = Docs.path() + u'/';
    // Qt reads a single & in an item's text as a shortcut mark, so it is doubled. The age is "just
    // now" because the file was created moments ago.
    EXPECT_EQ(items[0]->text(), QStringLiteral("1#: R&&B.vyxabc  -->  刚刚  -->  ") + folder) << "& shows as itself";
    EXPECT_EQ(items[1]->text(), QStringLiteral("2#: gone.vyxabc  -->  文件不存在  -->  ") + folder);
    EXPECT_TRUE(items[0]->isEnabled() && items[0]->isCheckable());
    EXPECT_FALSE(items[1]->isEnabled()) << "a missing file stays listed, greyed";
    // The stored index counts from 0 while the caption's number counts from 1.
    EXPECT_EQ(items[1]->data().toInt(), 1);
    items[0]->trigger();
    EXPECT_EQ(Clicked, (QList<int32_t>{0}));

    // Checking one item clears the other, even though this one is disabled; -1 clears the check
    // without setting another.
    menu->CheckedMenuItemByMenuItemIndex(1);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    menu->CheckedMenuItemByMenuItemIndex(-1);
    EXPECT_FALSE(items[1]->isChecked());
    // With two items, index 2 is just past the end and gives an empty name.
    EXPECT_EQ(menu->GetFileNameByMenuItemIndex(2), QString());
}

TEST_F(RecentFilesTest, CaptionsCutLongFoldersAndNameFutureTimes)
{
    const auto caption = [](const QString &AName, bool bPath, bool bTime) {
        return TVyx4RecentFilesMenu::GetMenuItemCaptionFromFileName(AName, bPath, bTime);
    };
    // 1 + 78 + 1 characters is the longest folder shown whole. One more, and it is cut to 77 plus
    // three dots, 80 again.
    const QString folder80 = u'/' + QString(78, u'x') + u'/';
    const QString folder81 = u'/' + QString(79, u'x') + u'/';
    ASSERT_EQ(folder80.size(), 80);
    struct Case
    {
        QString file;
        bool bPath, bTime;
        QString expected;
    };
    // None of these files exist, so the case that asks for the time gets the missing-file text.
    const Case cases[] = {
        {folder80 + QStringLiteral("s.vyxabc"), false, false, QStringLiteral("s.vyxabc")},
        {folder80 + QStringLiteral("s.vyxabc"), true, false, QStringLiteral("s.vyxabc  -->  ") + folder80},
        {folder81 + QStringLiteral("s.vyxabc"), true, false,
         QStringLiteral("s.vyxabc  -->  ") + folder81.left(77) + QStringLiteral("...")},
        {folder80 + QStringLiteral("s.vyxabc"), false, true, QStringLiteral("s.vyxabc  -->  文件不存在")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(caption(c.file, c.bPath, c.bTime), c.expected) << c.file.toStdString();

    const QString future = MakeFile(QStringLiteral("future.vyxabc"));
    QFile f(future);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The file must be open for its time to be set. It is closed again before the caption reads
    // that time.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(3), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(caption(future, false, true), QStringLiteral("future.vyxabc  -->  来自未来！"));
}

} // namespace
