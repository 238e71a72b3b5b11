/*
 * Keeps a list of file names, newest first, in a text file under the work path and shows it as a
 * menu. Add is the way a name enters: it reorders the list, rebuilds the items, saves and checks
 * the first item. An item carries its position in FFilesList, so the list and the menu must stay
 * in step; RebuildMenuItems does that and also trims the list. A click reports only the position,
 * which GetFileNameByMenuItemIndex turns back into a name.
 */
#include "tools/menus/Vyx4.RecentFiles.h"

#include "core/KvTextFile.h"
#include "core/MyUtils.Windows.h"
#include "platform/shell/FileTimes.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

namespace {

// Only a to z change: the list tells apart names that differ in any other letter's case.
QString RecentFiles_AsciiUpper(const QString &AText)
{
    QString out = AText;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return out;
}

} // namespace

TVyx4RecentFilesMenu::TVyx4RecentFilesMenu(const QString &AWorkPath, TVyxRecentMenuItemClickProc AMenuItemClickProc)
    : FWorkPath(AWorkPath), FOnRecentMenuItemClick(std::move(AMenuItemClickProc))
{
    // The file name is appended directly to the path, so a separator is needed; an empty path
    // stays empty and gives a relative name.
    if (!FWorkPath.isEmpty() && !FWorkPath.endsWith(u'/'))
        FWorkPath += u'/';
    if (QFileInfo::exists(GetListFileName()))
        LoadList();
    RebuildMenuItems();
}

TVyx4RecentFilesMenu::~TVyx4RecentFilesMenu() = default;

QString TVyx4RecentFilesMenu::GetListFileName() const
{
    return FWorkPath + QStringLiteral("VyxRecentFiles.ini");
}

void TVyx4RecentFilesMenu::LoadList()
{
    QString text;
    // When the read fails the list keeps what it had, which is empty at construction.
    if (KvReadTextFile(GetListFileName(), text))
        FFilesList = KvSplitTextLines(text);
}

bool TVyx4RecentFilesMenu::SaveList() const
{
    QString text;
    // One name per line, the form LoadList splits again.
    for (const QString &name : FFilesList)
        text += name + QStringLiteral("\r\n");
    return plat::shell::SaveFileAtomically(GetListFileName(), KvEncodeUtf16LEWithBOM(text));
}

void TVyx4RecentFilesMenu::LimitCount()
{
    // New names enter at the front, so those cut from the end are the least recent.
    while (FFilesList.size() > MaxCount)
        FFilesList.removeAt(MaxCount);
}

void TVyx4RecentFilesMenu::Add(const QString &AFileName)
{
    if (AFileName.isEmpty() || !QFileInfo::exists(AFileName))
        return;
    const int32_t i = GetIndexByFileName(AFileName);
    // Removed before the insert so a file appears once: adding C to A, B, C gives C, A, B. The
    // newly given spelling replaces the old one.
    if (i >= 0)
        FFilesList.removeAt(i);
    FFilesList.insert(0, AFileName);
    // The rebuild comes before the save because it trims the list, and before the check mark
    // because it makes new, unchecked items.
    RebuildMenuItems();
    (void)SaveList();
    CheckedMenuItemByMenuItemIndex(0);
}

void TVyx4RecentFilesMenu::RebuildMenuItems()
{
    clear();
    LimitCount();
    if (FFilesList.isEmpty()) {
        QAction *empty = addAction(QStringLiteral("空"));
        // The placeholder has no click handler, and -1 is no valid position in the list.
        empty->setData(-1);
        return;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        const QString &name = FFilesList[i];
        // Captions count from 1 while the stored data and the click handler count from 0.
        QString caption = QStringLiteral("%1#: %2").arg(i + 1).arg(GetMenuItemCaptionFromFileName(name, true, true));
        // A menu takes "&" as the mark of its accelerator; doubled, it shows as itself.
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *item = addAction(caption);
        item->setData(i);
        item->setCheckable(true);
        // A file that is gone keeps its place in the list but cannot be chosen.
        item->setEnabled(QFileInfo::exists(name));
        // The position is captured by value, so a change to the list calls for a rebuild before
        // the next click.
        QObject::connect(item, &QAction::triggered, this, [this, i] { MenuItemClick(i); });
    }
}

void TVyx4RecentFilesMenu::CheckedMenuItemByMenuItemIndex(int32_t AMenuItemIndex)
{
    const QList<QAction *> items = actions();
    // At most one item ends up checked; an index outside the list, such as -1, clears every mark.
    // With an empty list the loop does not touch the placeholder.
    for (int32_t j = 0; j < Count() && j < int32_t(items.size()); ++j)
        items[j]->setChecked(j == AMenuItemIndex);
}

QString TVyx4RecentFilesMenu::GetFileNameByMenuItemIndex(int32_t AMenuItemIndex) const
{
    return AMenuItemIndex >= 0 && AMenuItemIndex < Count() ? FFilesList[AMenuItemIndex] : QString();
}

int32_t TVyx4RecentFilesMenu::GetIndexByFileName(const QString &AFileName) const
{
    // Both sides are folded the same way, so "/a/Song.txt" finds "/A/song.TXT", and the first
    // match is returned.
    const QString key = RecentFiles_AsciiUpper(AFileName);
    for (int32_t i = 0; i < Count(); ++i)
        if (RecentFiles_AsciiUpper(FFilesList[i]) == key)
            return i;
    return -1;
}

QString TVyx4RecentFilesMenu::GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath,
                                                             bool bShowFileModifyTime)
{
    // For "/home/a/x.txt" cut is 7, giving "x.txt" and "/home/a/". Without a slash cut is -1, so
    // the whole text is the name and the folder is empty.
    const qsizetype cut = AFileName.lastIndexOf(u'/');
    const QString name = AFileName.mid(cut + 1);
    QString folder = AFileName.left(cut + 1);
    if (folder.size() > MaxFolderChars)
        folder = folder.left(MaxFolderChars - 3) + QStringLiteral("...");
    QString age = QStringLiteral("文件不存在");
    TDateTime written = 0.0;
    if (QFileInfo::exists(AFileName) && TQvMyUtilsWindows::GetFileEditTime(AFileName, written))
        age = TQvMyUtilsWindows::Time_DisplayDaySpan(written);
    const QString sep = QStringLiteral("  -->  ");
    if (bShowPath && bShowFileModifyTime)
        return name + sep + age + sep + folder;
    if (bShowPath)
        return name + sep + folder;
    if (bShowFileModifyTime)
        return name + sep + age;
    return name;
}

void TVyx4RecentFilesMenu::MenuItemClick(int32_t ATag)
{
    // Only the position is passed on; the order of the list does not change here.
    if (FOnRecentMenuItemClick)
        FOnRecentMenuItemClick(ATag);
}
