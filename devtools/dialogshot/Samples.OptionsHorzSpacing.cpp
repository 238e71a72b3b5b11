// The horizontal spacing dialog folded and unfolded, opened on the sample document's spacing.
#include "KvDialogShot.h"

#include "tools/options/frmVyx4EditOptions_HorzSpacing.h"

static std::unique_ptr<QWidget> HorzSpacingSamples_Open(bool bUnfolded)
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    auto form = std::make_unique<TVyx4FormEditOptions_HorzSpacing>();
    if (bUnfolded) {
        // A table in use that rises faster than the parameters would make it.
        info.Value.SetHorzSpacingFavoriteIndex(hsfWidely);
        info.Value.AW.bUseAWCoefTable = true;
        info.Value.AW.AWCoefTable[7] = 9.0f;
    }
    form->SetHMIFromInfo(info);
    if (bUnfolded)
        form->btnFoldClick();
    form->setWindowModality(Qt::NonModal);
    return form;
}

KV_DIALOGSHOT_SAMPLE(EditOptions_HorzSpacing, "TVyx4FormEditOptions_HorzSpacing",
                     "horizontal spacing dialog as it opens, folded, on the document's spacing")
{
    return HorzSpacingSamples_Open(false);
}

KV_DIALOGSHOT_SAMPLE(EditOptions_HorzSpacing_Unfolded, "TVyx4FormEditOptions_HorzSpacing_Unfolded",
                     "horizontal spacing dialog unfolded, a widened table in use")
{
    return HorzSpacingSamples_Open(true);
}
