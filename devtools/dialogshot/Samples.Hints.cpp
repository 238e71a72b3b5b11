// The operation hint window with the kinds that show each button layout.
#include "KvDialogShot.h"

#include "dialogs/frmOperationHint.h"

KV_DIALOGSHOT_SAMPLE(OperationHint, "TVyx4FormOperationHint", "the hint shown before an export checks the score")
{
    auto form = std::make_unique<TVyx4FormOperationHint>();
    form->FHintType = ofhtCheckHealthWhenExport;
    form->FOperationHintData = *OperationHint_GetDataPtr(ofhtCheckHealthWhenExport);
    form->SetHMIFromHintData();
    return form;
}
