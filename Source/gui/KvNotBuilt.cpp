/*
 * Reports a command that is not built yet: the recorder hears of it first, then the guard, and
 * then the message box is shown, whatever the callbacks did. Each callback is skipped while empty.
 */
#include "gui/KvNotBuilt.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"

#include <utility>

namespace {

KvNotBuiltRecorder &NotBuilt_Recorder()
{
    static KvNotBuiltRecorder recorder;
    return recorder;
}

KvNotBuiltRecorder &NotBuilt_Guard()
{
    static KvNotBuiltRecorder guard;
    return guard;
}

// A count rather than a flag, so KvExpectNotBuilt objects can nest: with two alive, destroying one
// leaves 1 and the guard stays silent.
int &NotBuilt_Expected()
{
    static int expected = 0;
    return expected;
}

} // namespace

KvExpectNotBuilt::KvExpectNotBuilt()
{
    ++NotBuilt_Expected();
}

KvExpectNotBuilt::~KvExpectNotBuilt()
{
    --NotBuilt_Expected();
}

void KvSetNotBuiltGuard(KvNotBuiltRecorder AGuard)
{
    NotBuilt_Guard() = std::move(AGuard);
}

QString KvNotBuiltMessage(const QString &ACommandName)
{
    return QStringLiteral("“%1”这项功能还没有完成，现在不能使用。").arg(ACommandName);
}

void KvReportNotBuilt(const QString &ACommandName)
{
    if (const KvNotBuiltRecorder &recorder = NotBuilt_Recorder())
        recorder(ACommandName);
    // Only the guard is held back by an expected report; the recorder above still gets it.
    if (const KvNotBuiltRecorder &guard = NotBuilt_Guard(); guard && NotBuilt_Expected() == 0)
        guard(ACommandName);
    TQvMyUtilsWindows::MyMessageBox_OK(KvNotBuiltMessage(ACommandName), QString());
}

void KvSetNotBuiltRecorder(KvNotBuiltRecorder ARecorder)
{
    NotBuilt_Recorder() = std::move(ARecorder);
}
