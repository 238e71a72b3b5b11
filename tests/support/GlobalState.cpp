#include "support/GlobalState.h"

#include "core/KvProcessState.h"

namespace kvtest {

void ResetGlobalState() { KvResetProcessState(); }

} // namespace kvtest
