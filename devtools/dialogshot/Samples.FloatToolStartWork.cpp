// The start-work window with sample files: two recent files (one gone), two demo songs
// installed, a tip and some achievements.
#include "KvDialogShot.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "platform/shell/ProgramFolder.h"
#include "tools/windows/frmOperatingInstruction.h"
#include "tools/windows/frmVyx4StartWork.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Fills a temporary program folder and opens the start-work window on it. The folder is registered
// first; then the tips, one recent song and two demo songs are written, and the usage counters and
// the random source are set. All of this is shared state that has to be ready before the form is
// built and stays changed afterwards; only the recent files are handed to the form itself.
void StartWorkSample_Write(const QString &APath, const QString &AText)
{
    QDir().mkpath(QFileInfo(APath).path());
    QFile file(APath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(KvEncodeUtf16LEWithBOM(AText));
}

} // namespace

KV_DIALOGSHOT_SAMPLE(StartWork, "TVyx4FormStartWork",
                     "the start-work window: two recent files (one gone), two demo songs installed, a tip")
{
    // Static, because the path stays registered as the program folder after this call.
    static QTemporaryDir dir;
    plat::shell::ProgramFolder_Set(dir.path());
    // A tip of the instructions' form.
    const QString dashes(25, QLatin1Char('-'));
    const QString tips = dir.filePath(QStringLiteral("instructions.txt"));
    StartWorkSample_Write(
        tips, QStringList{dashes, QStringLiteral("如何输入音符？"), dashes,
                          QStringLiteral("在标准模式下直接按数字键1到7，或者点击浮动工具窗口的音符按钮。"), QString()}
                  .join(QStringLiteral("\r\n")));
    OperatingInstruction_SetFileName(tips);
    const QString song = dir.filePath(QStringLiteral("userdoc/茉莉花.vyxabc"));
    StartWorkSample_Write(song, QStringLiteral("x"));
    // Index 9 needs a demo list of at least ten entries. The files hold a single letter and no
    // score, so they serve only by being there.
    for (int li : {0, 9})
        StartWorkSample_Write(DemoDoc_MakeFileName(DemoDoc_List()[li]), QStringLiteral("x"));
    // The first path was written above; the second never is and stands for the file that is gone.
    static const QStringList recent = {song, dir.filePath(QStringLiteral("userdoc/旧文档.vyxabc"))};
    // 754 minutes are 12 hours and 34 minutes.
    UsageInfo().RunMinutes = 754;
    UsageInfo().NoteCount = 3821;
    // A source that always gives 0 makes the choice the same on every run, so the picture can be
    // repeated.
    TVyx4FormStartWork::SetRandomSource([](int) { return 0; });
    auto form = std::make_unique<TVyx4FormStartWork>();
    form->CreateDocumentRows(recent);
    form->ShowAchievements();
    return form;
}
