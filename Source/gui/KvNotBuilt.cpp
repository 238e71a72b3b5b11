#include "gui/KvNotBuilt.h"

#include <utility>

namespace {

KvNotBuiltRecorder &NotBuilt_Recorder()
{
    static KvNotBuiltRecorder recorder;
    return recorder;
}

} // namespace

void KvReportNotBuilt(const QString &AMemberName)
{
    if (const KvNotBuiltRecorder &recorder = NotBuilt_Recorder())
        recorder(AMemberName);
}

void KvSetNotBuiltRecorder(KvNotBuiltRecorder ARecorder)
{
    NotBuilt_Recorder() = std::move(ARecorder);
}
