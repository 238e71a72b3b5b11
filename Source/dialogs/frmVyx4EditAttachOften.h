// The often-used mark dialog: a mark of the often-used catalogue (breath mark, repeat
// words and signs, dynamic letters ...) with its offset, scale, occupied sides and colour.
// It edits only an often-used item of the shared attachment record.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"

class QCheckBox;
class QComboBox;

class TVyx4FormEditAttachOften : public KvModalForm
{
public:
    explicit TVyx4FormEditAttachOften(QWidget *AParent = nullptr);

    QComboBox *cbbType = nullptr;
    QCheckBox *cbOcupyUp = nullptr;
    QCheckBox *cbOcupyDown = nullptr;
    QCheckBox *cbOcupyLeft = nullptr;
    QCheckBox *cbOcupyRight = nullptr;
    KvNumField ledOffsetCoefX;
    KvNumField ledOffsetCoefY;
    KvNumField ledScaleX;
    KvNumField ledScaleY;
    KvColorBox *ColorBox = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditAttachments &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditAttachments &AInfo);
    bool Check() override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditAttachments &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditAttachOften>(AInfo);
    }

private:
    void cbbTypeChange();
    void SetOcupy(TVyx4AttachmentsOcupyTypes AOcupy);
};
