/*
 * Returns the process-wide engine state to its start through one call.
 */
#include "support/GlobalState.h"

#include "model/KvEngineState.h"

namespace kvtest {

void ResetGlobalState() { KvResetEngineState(); }

} // namespace kvtest
