// The demo documents installed with the program and offered in the menu.
#include "core/Vyx4.Basic.Common.h"

#include "platform/shell/ProgramFolder.h"

#include <algorithm>

namespace {

// Converts between the ways a demo document is identified: its index in the menu list, its demo
// index, which leaves the separators out, and its full file name. The list is fixed text, and both
// index conversions count through it instead of keeping a table, so they follow its order by
// themselves. A lookup by name passes through the list index and the demo index to the file name;
// -1 travels along that chain when nothing matches and ends as an empty string.
const QString Separator = QStringLiteral("---");

bool IsSeparator(const QString &AEntry)
{
    return AEntry == Separator;
}

} // namespace

const QStringList &DemoDoc_List()
{
    // Entry 0 is the practice piece opened on the first run.
    static const QStringList list = {
        QStringLiteral("Kelvora练习曲-歌曲-茉莉花"),
        QStringLiteral("Kelvora练习曲-重唱-送别"),
        Separator,
        QStringLiteral("Kelvora介绍-功能简介"),
        QStringLiteral("Kelvora介绍-播放功能"),
        QStringLiteral("Kelvora介绍-谱字混排"),
        QStringLiteral("Kelvora介绍-声乐谱综合示范"),
        QStringLiteral("Kelvora介绍-器乐谱综合示范"),
        Separator,
        QStringLiteral("Kelvora示范曲-歌曲-康定情歌"),
        QStringLiteral("Kelvora示范曲-歌曲-沂蒙山小调"),
        QStringLiteral("Kelvora示范曲-歌曲-凤阳花鼓"),
        QStringLiteral("Kelvora示范曲-歌曲-绣荷包"),
        QStringLiteral("Kelvora示范曲-歌曲-小白菜"),
        QStringLiteral("Kelvora示范曲-歌曲-孟姜女"),
        QStringLiteral("Kelvora示范曲-歌曲-小河淌水"),
        Separator,
        QStringLiteral("Kelvora示范曲-合唱-阳关三叠"),
        QStringLiteral("Kelvora示范曲-合唱-牧歌"),
        QStringLiteral("Kelvora示范曲-合唱-茉莉花"),
        QStringLiteral("Kelvora示范曲-合唱-猜调"),
        Separator,
        QStringLiteral("Kelvora示范曲-京剧-苏三起解"),
        Separator,
        QStringLiteral("Kelvora示范曲-器乐-良宵(二胡)"),
        QStringLiteral("Kelvora示范曲-器乐-春江花月夜(钢琴)"),
        QStringLiteral("Kelvora示范曲-器乐-紫竹调(陶笛)"),
    };
    return list;
}

int32_t DemoDoc_ListIndexToDemoIndex(int32_t AListIndex)
{
    const QStringList &list = DemoDoc_List();
    // The range tests must stand before the separator test, which reads the entry.
    if (AListIndex < 0 || AListIndex >= list.size() || IsSeparator(list[AListIndex]))
        return -1;
    // Counts the documents ahead of the entry: list index 3 has two documents and one separator
    // before it, so its demo index is 2.
    int32_t n = 0;
    for (int32_t i = 0; i < AListIndex; ++i)
        if (!IsSeparator(list[i]))
            ++n;
    return n;
}

int32_t DemoDoc_DemoIndexToListIndex(int32_t ADemoIndex)
{
    if (ADemoIndex < 0)
        return -1;
    const QStringList &list = DemoDoc_List();
    int32_t n = 0;
    // The reverse walk: for demo index 2, entries 0 and 1 raise n to 2, the separator at 2 is
    // skipped and entry 3 is the match.
    for (int32_t i = 0; i < list.size(); ++i) {
        if (IsSeparator(list[i]))
            continue;
        if (n == ADemoIndex)
            return i;
        ++n;
    }
    return -1;
}

QString DemoDoc_GetFolder()
{
    return plat::shell::InstalledDataFolder() + QStringLiteral("demo/");
}

QString DemoDoc_MakeFileName(const QString &AName)
{
    return DemoDoc_GetFolder() + AName + QStringLiteral(".vyxabc");
}

QString DemoDoc_GetFileName(int32_t ADemoIndex)
{
    const int32_t i = DemoDoc_DemoIndexToListIndex(ADemoIndex);
    if (i < 0)
        return QString();
    return DemoDoc_MakeFileName(DemoDoc_List()[i]);
}

bool DemoDoc_IsDemoFile(const QString &AFileName)
{
    if (AFileName.isEmpty())
        return false;
    const QString folder = DemoDoc_GetFolder();
    for (const QString &entry : DemoDoc_List()) {
        if (IsSeparator(entry))
            continue;
        const QString name = folder + entry + QStringLiteral(".vyxabc");
        // The whole path is compared, so a copy of a demo in another folder does not count as one.
        if (AFileName.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int32_t DemoDoc_FindListIndex(const QString &ASubStr)
{
    // Every string contains the empty string, so without this test an empty name would find entry
    // 0.
    if (ASubStr.isEmpty())
        return -1;
    const QStringList &list = DemoDoc_List();
    // The first match wins: "茉莉花" occurs in entries 0 and 19 and gives 0. Separators are searched
    // too, but ListIndexToDemoIndex turns their index into -1.
    for (int32_t i = 0; i < list.size(); ++i)
        if (list[i].contains(ASubStr, Qt::CaseSensitive))
            return i;
    return -1;
}

QString DemoDoc_GetFileNameFromName(const QString &AName)
{
    return DemoDoc_GetFileName(DemoDoc_ListIndexToDemoIndex(DemoDoc_FindListIndex(AName)));
}

bool IsVyxAbcFileName(const QString &AFileName)
{
    const qsizetype slash = std::max(AFileName.lastIndexOf(QLatin1Char('/')), AFileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = AFileName.lastIndexOf(QLatin1Char('.'));
    // A dot ahead of the last slash belongs to a folder name, as in "a.b/file", which has no
    // extension.
    if (dot < 0 || dot < slash)
        return false;
    return AFileName.mid(dot).toLower() == QStringLiteral(".vyxabc");
}
