/*
 * Ties a file extension to the program on a freedesktop.org desktop by writing two files under a
 * data folder: a MIME package that maps the extension to a type, and a desktop entry that says
 * which program opens that type. Registering and unregistering build the paths with the same
 * functions, so removal needs the folder, extension and type used before. The user's own choice
 * lives in mimeapps.list and is edited separately. Refreshing the desktop's caches is best effort
 * and does not affect the results.
 */
#include "platform/shell/FileAssociation.h"

#include "platform/shell/FileTimes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace plat::shell {

namespace {

// Drops the first character without looking at it, so the extension must come with its dot: ".Mid"
// gives "mid".
QString ExtWithoutDot(const QString &AFileExt)
{
    return AFileExt.mid(1).toLower();
}

QString XmlEscaped(const QString &AText)
{
    // Escapes <, >, & and the double quote, which covers element text and the double-quoted
    // attributes written below.
    return AText.toHtmlEscaped();
}

// Desktop Entry string values: backslash, and the control characters, escaped.
QString DesktopString(const QString &AText)
{
    QString r;
    // A raw line break would end the value, and the rest would be read as a line of its own.
    for (QChar c : AText) {
        switch (c.unicode()) {
        case '\\': r += QStringLiteral("\\\\"); break;
        case '\n': r += QStringLiteral("\\n"); break;
        case '\r': r += QStringLiteral("\\r"); break;
        case '\t': r += QStringLiteral("\\t"); break;
        default: r += c;
        }
    }
    return r;
}

// Reports nothing back: a missing tool or folder is simply passed over. It blocks the caller for
// up to 2 seconds while the tool starts and 10 while it runs; a tool still running then is killed
// as the QProcess is destroyed.
void RunIfInstalled(const QString &ATool, const QString &AFolder)
{
    const QString exe = QStandardPaths::findExecutable(ATool);
    if (exe.isEmpty() || !QFileInfo(AFolder).isDir())
        return;
    QProcess p;
    p.start(exe, {AFolder});
    if (p.waitForStarted(2000))
        p.waitForFinished(10000);
}

// Success means that the file is gone, whoever removed it. ARemoved is set but never cleared, so
// one flag can gather the outcome of several calls.
bool RemoveIfPresent(const QString &AFileName, bool &ARemoved)
{
    if (!QFileInfo::exists(AFileName))
        return true;
    QFile::remove(AFileName);
    if (QFileInfo::exists(AFileName))
        return false;
    ARemoved = true;
    return true;
}

} // namespace

// Methods 0 and 1 share the machine-wide folder and 2 is the user's own. Any other number gives an
// empty name, which registering and unregistering refuse.
QString FileAssociation_DataFolder(int AMethod)
{
    switch (AMethod) {
    case 0:
    case 1:
        return QStringLiteral("/usr/local/share");
    case 2:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    default:
        return QString();
    }
}

QString FileAssociation_DefaultMimeType(const QString &AFileExt)
{
    return QStringLiteral("application/x-") + ExtWithoutDot(AFileExt);
}

QString FileAssociation_MimePackageFile(const QString &ADataFolder, const QString &AFileExt)
{
    return ADataFolder + QStringLiteral("/mime/packages/kelvora-") + ExtWithoutDot(AFileExt) + QStringLiteral(".xml");
}

QString FileAssociation_DesktopFile(const QString &ADataFolder, const QString &AFileType)
{
    // The file name is also the entry's id in mimeapps.list; FileAssociation_RemoveUserChoice
    // recognises the program's entries by this kelvora- prefix.
    return ADataFolder + QStringLiteral("/applications/kelvora-") + AFileType.toLower() + QStringLiteral(".desktop");
}

// Escapes in two layers: first the quoting rules of an Exec argument, then those of any desktop
// entry string. A program a$b becomes "a\$b" in the first and "a\\$b" in the second. AQuoted is
// left alone on failure.
bool FileAssociation_QuoteExec(const QString &AProgram, QString &AQuoted)
{
    if (AProgram.isEmpty() || AProgram.contains(u'\n') || AProgram.contains(u'\r'))
        return false;
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (QChar c : AProgram)
        if (reserved.contains(c))
            needsQuotes = true;
    QString arg;
    for (QChar c : AProgram) {
        // A percent sign starts a field code in Exec, even outside quotes, so it is doubled in
        // either case.
        if (c == u'%')
            arg += QStringLiteral("%%");
        else if (needsQuotes && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            arg += u'\\', arg += c;
        else
            arg += c;
    }
    if (needsQuotes)
        arg = u'"' + arg + u'"';
    AQuoted = DesktopString(arg);
    return true;
}

bool FileAssociation_Register(const QString &ADataFolder, const FileAssociationInfo &AInfo, bool ANotify)
{
    // A lone dot is refused too, as it would leave the type and the package file without a name.
    if (ADataFolder.isEmpty() || AInfo.FileExt.size() < 2 || !AInfo.FileExt.startsWith(u'.')
        || AInfo.FileType.isEmpty() || AInfo.ExeName.isEmpty())
        return false;
    // Both strings become part of a file name, where a slash would point into another folder.
    if (AInfo.FileType.contains(u'/') || AInfo.FileExt.contains(u'/'))
        return false;
    QString exec;
    if (!FileAssociation_QuoteExec(AInfo.ExeName, exec))
        return false;
    const QString mime = AInfo.MIMEType.isEmpty() ? FileAssociation_DefaultMimeType(AInfo.FileExt) : AInfo.MIMEType;

    const QString package = FileAssociation_MimePackageFile(ADataFolder, AInfo.FileExt);
    const QString desktop = FileAssociation_DesktopFile(ADataFolder, AInfo.FileType);
    if (!QDir().mkpath(QFileInfo(package).absolutePath()) || !QDir().mkpath(QFileInfo(desktop).absolutePath()))
        return false;

    QString xml;
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xml += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(XmlEscaped(mime));
    if (!AInfo.FileDescription.isEmpty())
        xml += QStringLiteral("    <comment>%1</comment>\n").arg(XmlEscaped(AInfo.FileDescription));
    // Lower case is enough, since these patterns match without regard to case unless marked
    // otherwise.
    xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(XmlEscaped(AInfo.FileExt.toLower()));
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");

    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=Kelvora\n");
    if (!AInfo.FileDescription.isEmpty())
        entry += QStringLiteral("Comment=") + DesktopString(AInfo.FileDescription) + u'\n';
    // Appended after the quoting, which would have doubled its percent sign. The desktop puts the
    // opened file's name in place of %f.
    entry += QStringLiteral("Exec=") + exec + QStringLiteral(" %f\n");
    entry += QStringLiteral("Icon=kelvora\n");
    entry += QStringLiteral("Terminal=false\n");
    entry += QStringLiteral("MimeType=") + mime + QStringLiteral(";\n");
    entry += QStringLiteral("Categories=AudioVideo;Audio;Music;\n");

    if (!SaveFileAtomically(package, xml.toUtf8()) || !SaveFileAtomically(desktop, entry.toUtf8()))
        return false;
    if (ANotify) {
        // The tool takes the mime folder, the parent of packages, and reads the package from disk,
        // so it runs after the save.
        RunIfInstalled(QStringLiteral("update-mime-database"), ADataFolder + QStringLiteral("/mime"));
        RunIfInstalled(QStringLiteral("update-desktop-database"), ADataFolder + QStringLiteral("/applications"));
    }
    return true;
}

bool FileAssociation_Unregister(const QString &ADataFolder, const QString &AFileExt,
                                const QString &AFileType, bool ANotify)
{
    // Unlike when registering, an empty type is accepted; only the MIME package is then removed.
    if (ADataFolder.isEmpty() || AFileExt.size() < 2 || !AFileExt.startsWith(u'.') || AFileExt.contains(u'/')
        || AFileType.contains(u'/'))
        return false;
    bool removed = false;
    bool ok = RemoveIfPresent(FileAssociation_MimePackageFile(ADataFolder, AFileExt), removed);
    // The call stands before && ok so that the desktop entry is removed even when the package
    // could not be.
    if (!AFileType.isEmpty())
        ok = RemoveIfPresent(FileAssociation_DesktopFile(ADataFolder, AFileType), removed) && ok;
    // The caches are rebuilt only where something changed.
    if (ANotify && removed) {
        RunIfInstalled(QStringLiteral("update-mime-database"), ADataFolder + QStringLiteral("/mime"));
        RunIfInstalled(QStringLiteral("update-desktop-database"), ADataFolder + QStringLiteral("/applications"));
    }
    return ok;
}

QString FileAssociation_UserMimeAppsList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

// Takes the program's ids out of the lines for the extension's default MIME type and keeps other
// programs' ids in their order. For ".mid", application/x-mid=kelvora-song.desktop;other.desktop;
// becomes application/x-mid=other.desktop;. Section headers are not looked at, so this applies to
// such a line in any section.
bool FileAssociation_RemoveUserChoice(const QString &AMimeAppsList, const QString &AFileExt)
{
    if (AFileExt.size() < 2 || !AFileExt.startsWith(u'.'))
        return false;
    QFile file(AMimeAppsList);
    // Without a list there is no choice to remove, which counts as success.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();

    const QString key = FileAssociation_DefaultMimeType(AFileExt);
    bool changed = false;
    QStringList out;
    // Splitting and joining on the line feed keeps the other lines as they are; a final line feed
    // survives as an empty last piece.
    for (const QString &line : text.split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.left(eq).trimmed() != key) {
            out << line;
            continue;
        }
        QStringList kept;
        for (const QString &id : line.mid(eq + 1).split(u';', Qt::SkipEmptyParts))
            if (!id.trimmed().startsWith(QStringLiteral("kelvora-")))
                kept << id.trimmed();
        // With no id left the whole line goes, rather than staying as a key without a value.
        if (kept.isEmpty()) {
            changed = true;
            continue;
        }
        const QString rebuilt = key + u'=' + kept.join(u';') + u';';
        // Compared as text, so tidied spaces or an added final semicolon also count as a change.
        changed = changed || rebuilt != line;
        out << rebuilt;
    }
    // The file is not rewritten when nothing differs.
    if (!changed)
        return true;
    return SaveFileAtomically(AMimeAppsList, out.join(u'\n').toUtf8());
}

} // namespace plat::shell
