#include "core/KvProcessState.h"

#include "core/MyUtils.FineTimer.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.UsageInfo.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.Faceless.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "core/OperationHint.Data.h"
#include "platform/gp/FontRegistry.h"
#include "platform/print/PrintTarget.h"
#include "platform/shell/ProgramFolder.h"

void KvResetProcessState()
{
    // Each process-wide record adds its reset here as it comes into being.
    // The music font first: it holds private families of the font registry. The next
    // use makes a new one with every usage at its default font.
    MusicFont_Free();
    MusicFont_SetFaceless(false);
    plat::shell::ProgramFolder_Reset();
    plat::gp::FontRegistry::instance().reset();
    OperationHint_InitAll();
    TQvFineTimer::ResetAll();
    UsageInfo_Initialize();
    Pdf_SetCurrentPage(nullptr);
    plat::print::PrintTarget_SetCurrent(nullptr); // the program installs the printer's after the reset
    ViewStatus_SetToDefault(); // after the program folder: it reads the userdoc folder
    PlayOptions().SetToDefault(true);
    ApplicationOptions().SetToDefault(true); // its paths come from the program folder
    DocOptions().SetToDefault();
    DocOptions().DestGraphics_Now.reset();
    DocOptions().DestGraphics_Old.reset();
    PureNoteStyle_SetupAll();
}
