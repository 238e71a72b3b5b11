#include "support/GlobalState.h"

#include "core/MyUtils.FineTimer.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/frmOperationHint.Data.h"
#include "platform/gp/FontRegistry.h"
#include "platform/shell/ProgramFolder.h"

namespace kvtest {

void ResetGlobalState()
{
    // Each process-wide record adds its reset here as it comes into being.
    plat::shell::ProgramFolder_Reset();
    plat::gp::FontRegistry::instance().reset();
    OperationHint_InitAll();
    TQvFineTimer::ResetAll();
    Pdf_SetCurrentPage(nullptr);
    ViewStatus_SetToDefault(); // after the program folder: it reads the userdoc folder
    PlayOptions().SetToDefault(true);
}

} // namespace kvtest
