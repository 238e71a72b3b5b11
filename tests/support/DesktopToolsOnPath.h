#pragma once
// The desktop's tools stood in for on PATH, for the tests of opening documents.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kvtest {

// A folder standing in for the desktop's tools on PATH: xdg-open, and an xdg-mime that
// names AViewer as the default program (nothing when empty) and notes what it was asked.
class DesktopToolsOnPath
{
public:
    DesktopToolsOnPath(bool bOpener, const QString &AViewer) : FOldPath(qgetenv("PATH"))
    {
        if (bOpener)
            Script(QStringLiteral("xdg-open"), QStringLiteral("exit 0\n"));
        Script(QStringLiteral("xdg-mime"),
               QStringLiteral("echo \"$@\" > '%1'\n").arg(Asked()) +
                   (AViewer.isEmpty() ? QString() : QStringLiteral("echo %1\n").arg(AViewer)));
        qputenv("PATH", FBin.path().toLocal8Bit());
    }
    ~DesktopToolsOnPath() { qputenv("PATH", FOldPath); }
    QString Opener() const { return FBin.filePath(QStringLiteral("xdg-open")); }
    QString Asked() const { return FBin.filePath(QStringLiteral("asked.txt")); }
    QString Question() const
    {
        QFile f(Asked());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir FBin;
    QByteArray FOldPath;

    void Script(const QString &AName, const QString &ABody)
    {
        QFile f(FBin.filePath(AName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + ABody.toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
};

} // namespace kvtest
