/*
 * Collects local file names from clipboard data, trying the URL list first and then the file
 * managers' own formats, and stops at the first source that yields a file.
 */
#include "platform/shell/ClipboardFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace plat::shell {

namespace {

void AddLocal(const QUrl &AUrl, QStringList &AFiles)
{
    if (AUrl.isLocalFile()) {
        const QString f = AUrl.toLocalFile();
        if (!f.isEmpty())
            AFiles << f;
    }
}

} // namespace

QStringList ClipboardFiles_FromMimeData(const QMimeData *AData)
{
    QStringList files;
    if (!AData)
        return files;
    if (AData->hasUrls()) {
        for (const QUrl &u : AData->urls())
            AddLocal(u, files);
        // A list holding only web addresses leaves files empty, so the other formats still get
        // their turn.
        if (!files.isEmpty())
            return files;
    }
    for (const char *format : {"x-special/gnome-copied-files", "x-special/mate-copied-files"}) {
        const QByteArray bytes = AData->data(QLatin1String(format));
        if (bytes.isEmpty())
            continue;
        const QList<QByteArray> lines = bytes.split('\n');
        // The first line is the operation ("copy" or "cut"), the others are URLs.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (!line.isEmpty())
                AddLocal(QUrl::fromEncoded(line), files);
        }
        if (!files.isEmpty())
            return files;
    }
    return files;
}

QString ClipboardFiles_First()
{
    // The cast gives null both without an application and with a console one; the clipboard needs
    // a QGuiApplication.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QString();
    const QStringList files = ClipboardFiles_FromMimeData(QGuiApplication::clipboard()->mimeData());
    return files.isEmpty() ? QString() : files.first();
}

} // namespace plat::shell
