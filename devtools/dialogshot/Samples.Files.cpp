// The boxes of the autosave recovery and the exception report, and the recent-files items.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "platform/shell/ProgramFolder.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "tools/menus/Vyx4.RecentFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

// A box as the program's message boxes show a text.
std::unique_ptr<QWidget> SamplesFiles_Box(const QString &AText)
{
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(QStringLiteral("Kelvora"));
    // Without this the box would guess the format, and a text that looks like markup could be
    // rendered instead of shown as written.
    box->setTextFormat(Qt::PlainText);
    // Works on a copy, since the argument is const. Only the pair is replaced: a\r\nb becomes
    // a\nb, and a single \n stays.
    box->setText(QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(AutoSaveRecovered, "AutoSaveRecovered", "the message after the autosave copy was opened at start-up")
{
    return SamplesFiles_Box(TFormVyx4Main_AutoSave::AutoSaveRecoveredMessage(QStringLiteral("3分钟前")));
}

KV_DIALOGSHOT_SAMPLE(ExceptionReport, "ExceptionReport", "the report of an access violation, with its closing paragraph")
{
    // The names are read as Latin-1, so only such characters may be used in them.
    const auto file = [](const char *AName) { return plat::shell::ProgramFolder_File(QString::fromLatin1(AName)); };
    return SamplesFiles_Box(TFormVyx4Main_AutoSave::ExceptionReportMessage(
        QStringLiteral("Access violation at address 00000000. Read of address 00000000"), file("VYXError.txt"),
        file("VYXError.vyxabc"), file("VYXError.bmp"), true));
}

KV_DIALOGSHOT_SAMPLE(RecentFilesMenu, "TVyx4RecentFilesMenu", "the recent-files items: one file gone, one with & in its name")
{
    // Static, so that the folder and its files are still there when the returned menu is used; it
    // is removed when the program ends.
    static QTemporaryDir dir;
    const QString docs = dir.path() + QStringLiteral("/我的乐谱/");
    QDir().mkpath(docs);
    const QStringList names = {docs + QStringLiteral("茉莉花.vyxabc"), docs + QStringLiteral("Rock & Roll.vyxabc"),
                               docs + QStringLiteral("已删除.vyxabc")};
    // Only the first two of the three names become files, the first dated now and the second one
    // day earlier. The third stays in the list without a file behind it.
    for (int i = 0; i < 2; ++i) {
        QFile f(names[i]);
        if (f.open(QIODevice::WriteOnly))
            f.setFileTime(QDateTime::currentDateTime().addDays(-i), QFileDevice::FileModificationTime);
    }
    // One path to a line, the last one also closed by a line break.
    QString list;
    for (const QString &n : names)
        list += n + QStringLiteral("\r\n");
    QFile listFile(dir.path() + QStringLiteral("/VyxRecentFiles.ini"));
    if (listFile.open(QIODevice::WriteOnly))
        listFile.write(KvEncodeUtf16LEWithBOM(list));
    // Closing writes out the buffered bytes before the menu is built, which is given the folder
    // and not the list.
    listFile.close();
    auto menu = std::make_unique<TVyx4RecentFilesMenu>(dir.path(), nullptr);
    menu->CheckedMenuItemByMenuItemIndex(0);
    return menu;
}
