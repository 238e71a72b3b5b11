/*
 * Supplies start values for the four dialog folders and repairs stored ones. Both paths prefer the
 * userdoc folder under the program folder. When that folder is missing, SetToDefault leaves the
 * paths empty, while Check goes on to the program folder itself, so a checked path always names
 * some place.
 */
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"

#include "platform/shell/ProgramFolder.h"

#include <QFileInfo>

namespace {

bool FolderExists(const QString &APath)
{
    // The empty test comes first, so an unset path goes straight to the fallback without asking
    // the file system.
    return !APath.isEmpty() && QFileInfo(APath).isDir();
}

QString CheckedPath(const QString &APath)
{
    QString s;
    if (FolderExists(APath))
        s = APath;
    else if (FolderExists(TrecVyx4FileLocationInfo::UserDocFolder()))
        s = TrecVyx4FileLocationInfo::UserDocFolder();
    else
        s = plat::shell::ProgramFolder();
    if (!s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s.left(TrecVyx4FileLocationInfo::MaxPathLength);
}

} // namespace

QString TrecVyx4FileLocationInfo::UserDocFolder()
{
    return plat::shell::ProgramFolder() + QStringLiteral("userdoc/");
}

void TrecVyx4FileLocationInfo::SetToDefault()
{
    Path_Vyxabc.clear();
    Path_Pdf.clear();
    Path_Image.clear();
    Path_Midi.clear();
    const QString userDoc = UserDocFolder();
    if (FolderExists(userDoc)) {
        Path_Vyxabc = userDoc;
        Path_Pdf = userDoc;
        Path_Image = userDoc;
        Path_Midi = userDoc;
    }
}

void TrecVyx4FileLocationInfo::Check()
{
    Path_Vyxabc = CheckedPath(Path_Vyxabc);
    Path_Pdf = CheckedPath(Path_Pdf);
    Path_Image = CheckedPath(Path_Image);
    Path_Midi = CheckedPath(Path_Midi);
}
