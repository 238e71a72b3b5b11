// The ocarina tool window, the batch attachment tool and the font size window.
#include "KvDialogShot.h"

#include "tools/edits/frmProcessAttachmentsOfSelection.h"
#include "tools/windows/frmVyx4TaoDiTool.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include "dialogs/KvDialogControls.h"

#include <QCheckBox>

KV_DIALOGSHOT_SAMPLE(TaoDiTool, "TVyx4FormTaoDiTool", "the ocarina tool window: six holes, all closed is 4 (G)")
{
    auto form = std::make_unique<TVyx4FormTaoDiTool>();
    // Both groups are set by index, so reordering their items would change the picture while the
    // code still compiles.
    form->rdgStyle->SetItemIndex(1);
    form->rdgFinger->SetItemIndex(3);
    return form;
}

KV_DIALOGSHOT_SAMPLE(ProcessAttachmentsOfSelection, "TFormProcessAttachmentsOfSelection",
                     "the batch attachment tool on an area: no extend symbols, special texts ticked")
{
    auto form = std::make_unique<TFormProcessAttachmentsOfSelection>();
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    TrecVyx4RectAtPage area;
    // The rectangle is left, top, width, height: it spans 20 to 80 across and 30 to 55 down.
    area.Initialize(0, TGPRectF(20, 30, 60, 25));
    info.InitializeForSelectingAreaMode({12, 0, 1, 6, 2}, area);
    form->SetHMIFromInfo(info);
    // Ticked after SetHMIFromInfo, so that filling the form cannot undo it.
    form->cbAttachText->setChecked(true);
    // Has to be set before the window is shown, which KvDialogShot_Grab does later: Qt does not
    // apply a change of modality to a visible window.
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(AdjustFontSize, "TFormVyx5AdjustFontSize", "the font size window with the default sizes")
{
    auto form = std::make_unique<TFormVyx5AdjustFontSize>();
    // No info record here, unlike the sample above: the form fills its controls by itself.
    form->UpdateHMI();
    form->setWindowModality(Qt::NonModal);
    return form;
}
