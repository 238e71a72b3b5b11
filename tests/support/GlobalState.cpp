#include "support/GlobalState.h"

#include "platform/gp/FontRegistry.h"

namespace kvtest {

void ResetGlobalState()
{
    // Each process-wide record adds its reset here as it comes into being.
    plat::gp::FontRegistry::instance().reset();
}

} // namespace kvtest
