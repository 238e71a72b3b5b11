#include "support/GlobalState.h"

#include "core/MyUtils.GDIPlus.Drawing.h"

namespace kvtest {

void ResetGlobalState()
{
    // Each process-wide record adds its reset here as it comes into being.
    Pdf_SetCurrentPage(nullptr);
}

} // namespace kvtest
