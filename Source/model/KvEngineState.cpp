/*
 * Resets the core's process-wide records first, then the model's own, and leaves the buffers
 * without a draw file name provider.
 */
#include "model/KvEngineState.h"

#include "core/KvProcessState.h"
#include "model/Vyx4.DVGroup.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

void KvResetEngineState()
{
    KvResetProcessState();
    NoteInputCount() = 0;
    DVGroupItems_Set(nullptr);
    LastNonEmtpyHighlight_Reset();
    CaretMove_ResetRememberedColumn();
    TVyx4SimpleBuffer::SetDrawFileNameProvider(nullptr);
}
