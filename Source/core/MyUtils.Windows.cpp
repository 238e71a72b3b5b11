/*
 * Gives the program its desktop helpers, mostly by checking arguments and passing the work to
 * plat::shell. The logic kept here is the wording of elapsed times, the recursive file search, the
 * file-name check and the shifting of character codes. The time functions without a "now" read the
 * clock once and call the overload that takes it. No state is kept between calls.
 */
#include "core/MyUtils.Windows.h"

#include "core/KvNumberText.h"
#include "platform/shell/ClipboardFiles.h"
#include "platform/shell/FileAssociation.h"
#include "platform/shell/FileTimes.h"
#include "platform/shell/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

TShiftState TQvMyUtilsWindows::GetShiftState()
{
    return plat::shell::GetShiftState();
}

TShiftState TQvMyUtilsWindows::GetShiftStateFromInteger(int32_t ABits)
{
    // Drops every bit other than Shift, Alt and Ctrl, so an integer with further flags still gives
    // a plain modifier set.
    return TShiftState(ABits & (ssShift | ssAlt | ssCtrl));
}

QString TQvMyUtilsWindows::Time_DisplayDaySpan(TDateTime ATime)
{
    return Time_DisplayDaySpan(ATime, plat::shell::DateTime_Now());
}

QString TQvMyUtilsWindows::Time_DisplayDaySpan(TDateTime ATime, TDateTime ANow)
{
    if (ATime > ANow)
        return QStringLiteral("来自未来！");
    // The difference is in days, so 0.1 is 2.4 hours. This test comes before the calendar ones:
    // 23:30 seen at 00:30 reads as just now, not as yesterday.
    const double s = ANow - ATime;
    if (s < 0.1)
        return QStringLiteral("刚刚");
    const QDate then = plat::shell::DateTime_DateOf(ATime);
    const QDate today = plat::shell::DateTime_DateOf(ANow);
    // Compares calendar dates, not 24-hour spans: 20:00 seen at 09:00 the next morning is 13 hours
    // old but counts as yesterday. A date that cannot be converted falls through to the plain day
    // count.
    if (then.isValid() && today.isValid()) {
        if (then == today)
            return QStringLiteral("今天");
        if (then == today.addDays(-1))
            return QStringLiteral("昨天");
        if (then == today.addDays(-2))
            return QStringLiteral("前天");
    }
    return FormatFixed(s, 0) + QStringLiteral("天前");
}

QString TQvMyUtilsWindows::Time_DisplayMinuteSpan(TDateTime ATime)
{
    return Time_DisplayMinuteSpan(ATime, plat::shell::DateTime_Now());
}

QString TQvMyUtilsWindows::Time_DisplayMinuteSpan(TDateTime ATime, TDateTime ANow)
{
    if (ATime > ANow)
        return QStringLiteral("来自未来！");
    // Days to minutes: 0.05 days is 72 minutes and still shown as minutes.
    const double m = (ANow - ATime) * 24.0 * 60.0;
    if (m < 100.0)
        return FormatFixed(m, 0) + QStringLiteral("分钟前");
    const QDateTime t = plat::shell::DateTime_ToQDateTime(ATime);
    if (!t.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    // Below 1000 minutes, about 16.7 hours, the clock time stands alone, even if it belongs to the
    // previous day; older moments get the date as well.
    if (m < 1000.0)
        return locale.toString(t.time(), QLocale::ShortFormat);
    return locale.toString(t.date(), QLocale::ShortFormat) + u' ' + locale.toString(t.time(), QLocale::ShortFormat);
}

bool TQvMyUtilsWindows::MyShellExecute(const QString &FileName, const QString &Params)
{
    return plat::shell::Shell_Open(FileName, Params);
}

bool TQvMyUtilsWindows::SetFileAssociate(const QString &FileExt, const QString &FileType,
                                         const QString &FileDescription, const QString &MIMEType,
                                         const QString &ExeName, int Method)
{
    // Description and MIME type may be empty; the other texts are required, and the extension must
    // carry its dot.
    if (!FileExt.startsWith(u'.') || FileType.isEmpty() || ExeName.isEmpty())
        return false;
    const QString folder = plat::shell::FileAssociation_DataFolder(Method);
    if (folder.isEmpty())
        return false;
    plat::shell::FileAssociationInfo info;
    info.FileExt = FileExt;
    info.FileType = FileType;
    info.FileDescription = FileDescription;
    info.MIMEType = MIMEType;
    info.ExeName = ExeName;
    return plat::shell::FileAssociation_Register(folder, info, true);
}

bool TQvMyUtilsWindows::DeleteFileAssociate(const QString &FileExt, const QString &FileType)
{
    if (!FileExt.startsWith(u'.'))
        return false;
    bool ok = plat::shell::FileAssociation_Unregister(plat::shell::FileAssociation_DataFolder(2), FileExt, FileType, true);
    // The call stands to the left of "&& ok" so that it runs even when an earlier removal failed.
    // Turned round, one failure would skip the remaining places.
    ok = plat::shell::FileAssociation_Unregister(plat::shell::FileAssociation_DataFolder(0), FileExt, FileType, true) && ok;
    ok = DeleteRegKey_FileExts(FileExt) && ok;
    return ok;
}

bool TQvMyUtilsWindows::DeleteRegKey_FileExts(const QString &FileExt)
{
    if (!FileExt.startsWith(u'.'))
        return false;
    // Despite the function's name, what is edited here is the user's MIME applications list, not a
    // registry key.
    return plat::shell::FileAssociation_RemoveUserChoice(plat::shell::FileAssociation_UserMimeAppsList(), FileExt);
}

QString TQvMyUtilsWindows::GetFileNameFromClipboard()
{
    return plat::shell::ClipboardFiles_First();
}

bool TQvMyUtilsWindows::GetFileEditTime(const QString &FileName, TDateTime &AEditTime)
{
    return plat::shell::GetFileWriteTime(FileName, AEditTime);
}

namespace {

void FindFiles(const QString &AFolder, const QString &AExt, bool AAll, QStringList &AList)
{
    QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // Keeps the program responsive during a long search. Other event handlers may therefore
        // run before the search returns, so callers must not count on their state standing still.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            // A link to a folder could lead back to where the search started.
            if (!info.isSymLink())
                FindFiles(info.filePath(), AExt, AAll, AList);
            continue;
        }
        if (AAll) {
            AList << info.filePath();
            continue;
        }
        const QString name = info.fileName();
        // The extension starts at the last dot and includes it: "a.tar.gz" matches ".gz" but not
        // ".tar.gz", and an AExt without a dot matches nothing.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0 && name.mid(dot).compare(AExt, Qt::CaseInsensitive) == 0)
            AList << info.filePath();
    }
}

} // namespace

QStringList TQvMyUtilsWindows::FindFileType(const QString &Path, const QString &FileExt)
{
    QStringList list;
    QString folder = Path.trimmed();
    if (folder.isEmpty())
        return list;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!QFileInfo(folder).isDir())
        return list;
    // cleanPath takes off the slash added above, except for the root. Only the exact text ".*"
    // turns on listing everything, which includes names without a dot.
    FindFiles(QDir::cleanPath(folder), FileExt, FileExt == QStringLiteral(".*"), list);
    return list;
}

bool TQvMyUtilsWindows::IsValidFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // The slash and backslash are among these, so a name with a path in it is refused.
    static const QString invalid = QStringLiteral("\"*/:<>?\\|");
    for (QChar c : fileName)
        if (invalid.contains(c))
            return false;
    return true;
}

namespace {
// The amount by which the stored link texts are raised.
constexpr char16_t kCharShift = 7;
} // namespace

QString EncDec_ShiftCharCodes(const QString &Text)
{
    QString r = Text;
    // Writing through the loop detaches r from Text, so the caller's string stays as it was.
    for (QChar &c : r)
        c = QChar(char16_t(c.unicode() - kCharShift));
    return r;
}

QString EncDec_RaiseCharCodes(const QString &Text)
{
    QString r = Text;
    for (QChar &c : r)
        c = QChar(char16_t(c.unicode() + kCharShift));
    return r;
}
