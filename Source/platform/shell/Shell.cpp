#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace plat::shell {

namespace {

std::function<bool(const QUrl &)> &OpenUrlHandler()
{
    static std::function<bool(const QUrl &)> handler;
    return handler;
}

std::function<bool(const QString &, const QStringList &)> &StartHandler()
{
    static std::function<bool(const QString &, const QStringList &)> handler;
    return handler;
}

bool OpenUrlNow(const QUrl &AUrl)
{
    if (!AUrl.isValid())
        return false;
    if (auto &h = OpenUrlHandler())
        return h(AUrl);
    return QDesktopServices::openUrl(AUrl);
}

bool StartProgram(const QString &AProgram, const QStringList &AArgs)
{
    if (auto &h = StartHandler())
        return h(AProgram, AArgs);
    return QProcess::startDetached(AProgram, AArgs);
}

bool HasScheme(const QString &AText)
{
    // "C:" style drive letters do not occur here; a scheme has at least two letters.
    const qsizetype colon = AText.indexOf(u':');
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = AText[i];
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

// xdg-open, when the desktop has a default program for the file's or folder's type; empty
// otherwise. xdg-open itself tells a missing program only by its exit status, after the
// caller has gone on.
QString DesktopOpenerFor(const QFileInfo &AInfo)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QString();
    // The same look-up xdg-open makes: the default program of the type.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!query.isEmpty()) {
        const QString type = QMimeDatabase().mimeTypeForFile(AInfo).name();
        QProcess ask;
        ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
        // A look-up that hangs says nothing either way: xdg-open is left to try.
        if (ask.waitForFinished(5000)) {
            const QString program = QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed();
            if (ask.exitStatus() != QProcess::NormalExit || ask.exitCode() != 0 || program.isEmpty())
                return QString();
        } else {
            ask.kill();
            ask.waitForFinished(1000);
        }
    }
    return opener;
}

} // namespace

bool Shell_Open(const QString &AFileName, const QString &AParams)
{
    if (AFileName.isEmpty())
        return false;
    const QFileInfo info(AFileName);
    if (info.isFile() && info.isExecutable() && !AParams.trimmed().isEmpty())
        return StartProgram(info.absoluteFilePath(), QProcess::splitCommand(AParams));
    if (info.exists())
        return OpenUrlNow(QUrl::fromLocalFile(info.absoluteFilePath()));
    if (HasScheme(AFileName))
        return OpenUrlNow(QUrl(AFileName));
    return false;
}

bool Shell_OpenDocument(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    if (AFileName.isEmpty() || !info.isFile())
        return false;
    const QString opener = DesktopOpenerFor(info);
    return !opener.isEmpty() && StartProgram(opener, {info.absoluteFilePath()});
}

bool Shell_OpenUrl(const QString &AUrl)
{
    const QString t = AUrl.trimmed();
    if (t.isEmpty())
        return false;
    return OpenUrlNow(QUrl::fromUserInput(t));
}

bool Shell_OpenFolder(const QString &AFolder)
{
    const QFileInfo info(AFolder);
    if (!info.isDir())
        return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (auto &h = OpenUrlHandler())
        return h(url);
    // Without a file manager Qt only writes a line on stderr, or xdg-open fails after the
    // call returned: both are caught here, so the caller can tell the user.
    return !DesktopOpenerFor(info).isEmpty() && QDesktopServices::openUrl(url);
}

bool Shell_StartCharMap()
{
    for (const char *tool : {"gucharmap", "gnome-characters", "kcharselect"}) {
        const QString exe = QStandardPaths::findExecutable(QLatin1String(tool));
        if (!exe.isEmpty())
            return StartProgram(exe, {});
    }
    return false;
}

void Shell_SetOpenUrlHandler(std::function<bool(const QUrl &)> AHandler)
{
    OpenUrlHandler() = std::move(AHandler);
}

void Shell_SetStartProgramHandler(std::function<bool(const QString &, const QStringList &)> AHandler)
{
    StartHandler() = std::move(AHandler);
}

} // namespace plat::shell
