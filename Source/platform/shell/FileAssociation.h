// The document-type association as the freedesktop desktop expects it: a shared-mime-info
// package that names the type and its glob, and a desktop entry that opens it with the
// program. Places are data folders ($XDG_DATA_HOME for the user, /usr/local/share for
// everyone).
#pragma once

#include <QString>

namespace plat::shell {

struct FileAssociationInfo
{
    QString FileExt;         // ".vyxabc"
    QString FileType;        // "vyxabcfile": names the desktop entry
    QString FileDescription; // the type's comment
    QString MIMEType;        // empty: "application/x-" + the extension without its dot
    QString ExeName;         // full path of the program
};

// The data folder of a place: 2 the current user ($XDG_DATA_HOME, ~/.local/share),
// 0 and 1 the whole machine (/usr/local/share). Empty for any other value.
QString FileAssociation_DataFolder(int AMethod);

// The MIME type used for AFileExt when none is given.
QString FileAssociation_DefaultMimeType(const QString &AFileExt);

// File names under a data folder.
QString FileAssociation_MimePackageFile(const QString &ADataFolder, const QString &AFileExt);
QString FileAssociation_DesktopFile(const QString &ADataFolder, const QString &AFileType);

// Quotes a program path for the Exec key (Desktop Entry quoting and string escapes).
// False for a path that cannot be written there (a line break in it).
bool FileAssociation_QuoteExec(const QString &AProgram, QString &AQuoted);

// Writes the MIME package and the desktop entry under ADataFolder. False, with nothing
// written, for an extension that does not start with "." or an empty type or program;
// false when a file cannot be written. With ANotify the desktop's caches are refreshed
// (update-mime-database, update-desktop-database) when those tools are installed.
bool FileAssociation_Register(const QString &ADataFolder, const FileAssociationInfo &AInfo, bool ANotify);

// Removes what Register wrote under ADataFolder. True when none of those files remains
// afterwards (files that were never there count as removed).
bool FileAssociation_Unregister(const QString &ADataFolder, const QString &AFileExt,
                                const QString &AFileType, bool ANotify);

// Removes the user's own default-application choices for the extension's MIME type
// that point to one of our desktop entries, from AMimeAppsList (mimeapps.list).
// True when the file is absent or holds no such entry afterwards.
bool FileAssociation_RemoveUserChoice(const QString &AMimeAppsList, const QString &AFileExt);

// The user's mimeapps.list ($XDG_CONFIG_HOME/mimeapps.list).
QString FileAssociation_UserMimeAppsList();

} // namespace plat::shell
