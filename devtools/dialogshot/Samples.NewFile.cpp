// The new-document dialog as it opens without a default template: a blank document.
#include "KvDialogShot.h"

#include "tools/files/frmVyx4NewFile.h"

KV_DIALOGSHOT_SAMPLE(NewFile, "TVyx4FormNewFile", "the new-document dialog on a blank document")
{
    auto form = std::make_unique<TVyx4FormNewFile>();
    TrecVyx4FormInfo_NewFile info;
    info.SetToDefault();
    form->SetHMIFromInfo(info);
    return form;
}
