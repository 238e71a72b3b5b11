// The list of the documents opened last, kept in "VyxRecentFiles.ini" of the program folder
// (one full path a line, most recent first; UTF-16LE with a byte-order mark despite the
// name), and the menu items that show it: one checkable action per entry, its index in
// data(), enabled while its file exists. The menu itself is never shown: its owner hangs
// the items under its own menus and makes a new object whenever the list changes, so every
// object shows the list file as it stands.
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

using TVyxRecentMenuItemClickProc = std::function<void(int32_t MenuItemIndex)>;

class TVyx4RecentFilesMenu : public QMenu
{
public:
    static constexpr int32_t MaxCount = 20;
    // A folder longer than this is shown cut, with "..." at its end.
    static constexpr int32_t MaxFolderChars = 80;

    // AWorkPath: the folder of the list file. Loads the list when its file exists.
    TVyx4RecentFilesMenu(const QString &AWorkPath, TVyxRecentMenuItemClickProc AMenuItemClickProc);
    ~TVyx4RecentFilesMenu() override;

    const QStringList &FilesList() const { return FFilesList; }
    int32_t Count() const { return int32_t(FFilesList.size()); }

    // An existing file goes to the top (an entry equal but for the case of ASCII letters
    // leaves its place), the list is cut to 20 and written, and the top item is checked.
    // A name of no file changes nothing.
    void Add(const QString &AFileName);
    // Exactly item AMenuItemIndex is checked; -1 unchecks all.
    void CheckedMenuItemByMenuItemIndex(int32_t AMenuItemIndex);
    // Empty outside the list.
    QString GetFileNameByMenuItemIndex(int32_t AMenuItemIndex) const;
    // The first entry equal to AFileName with the ASCII letters a to z upper-cased; -1.
    int32_t GetIndexByFileName(const QString &AFileName) const;

    // "name  -->  age  -->  folder" and its shorter forms (the age is the last write's day
    // text, or "文件不存在").
    static QString GetMenuItemCaptionFromFileName(const QString &AFileName, bool bShowPath, bool bShowFileModifyTime);
    QString GetListFileName() const;

private:
    QString FWorkPath;
    QStringList FFilesList;
    TVyxRecentMenuItemClickProc FOnRecentMenuItemClick;

    void LoadList();
    bool SaveList() const;
    void RebuildMenuItems();
    void LimitCount();
    void MenuItemClick(int32_t ATag);
};
