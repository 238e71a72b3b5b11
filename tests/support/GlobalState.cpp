#include "support/GlobalState.h"

#include "core/Vyx4.Basic.Common.h"

namespace kvtest {

void ResetGlobalState()
{
    // Each process-wide record adds its reset here as it comes into being.
    ViewStatus_SetToDefault();
    PlayOptions().SetToDefault(true);
}

} // namespace kvtest
