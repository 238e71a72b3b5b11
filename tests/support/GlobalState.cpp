#include "support/GlobalState.h"

namespace kvtest {

void ResetGlobalState()
{
    // Each process-wide record adds its reset here as it comes into being.
}

} // namespace kvtest
