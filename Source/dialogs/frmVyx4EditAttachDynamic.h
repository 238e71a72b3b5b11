// The crescendo/diminuendo hairpin dialog, with a colour of its own. It edits only a
// hairpin item of the shared attachment record (the edit type is written back for any).
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;

class TVyx4FormEditAttachDynamic : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachDynamic(QWidget *AParent = nullptr);

    KvNumField ledLength;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    QCheckBox *cbJianRuo = nullptr;
    QCheckBox *cbPartial = nullptr;
    QCheckBox *cbOcupy = nullptr;
    KvColorBox *ColorBox = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachDynamic>(AInfo);
    }
};
