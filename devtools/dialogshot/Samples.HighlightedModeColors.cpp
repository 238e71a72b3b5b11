// The coloured-mode colours dialog at full size and folded, on the default scheme with
// the part rows switched off.
#include "KvDialogShot.h"

#include "tools/options/frmSetColorForHighlightedMode.h"

#include <QPushButton>

namespace {

std::unique_ptr<TFormSetColorForHighlightedMode> HighlightedModeSample_Make()
{
    auto form = std::make_unique<TFormSetColorForHighlightedMode>();
    TrecVyx4FormInfo_SetColorForHighlightedMode info;
    info.SetToDefault();
    info.Value.HighlightedMode_SetXiFen_Part(false);
    form->SetHMIFromInfo(info);
    return form;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(SetColorForHighlightedMode, "TFormSetColorForHighlightedMode",
                     "the coloured-mode colours at full size, part rows off")
{
    return HighlightedModeSample_Make();
}

KV_DIALOGSHOT_SAMPLE(SetColorForHighlightedModeSmall, "TFormSetColorForHighlightedMode.Small",
                     "the coloured-mode colours folded to the small size")
{
    auto form = HighlightedModeSample_Make();
    form->btnZoomClick();
    return form;
}
