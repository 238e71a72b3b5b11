// Key and meters of the title block without the score-text syntax: a key, an optional
// second key (after "或" or in brackets) and a meter with up to two more.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QStringList>

class KvPictureBox;
class QCheckBox;
class QComboBox;

struct TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters
{
    // Indexes into KeyNames / MeterNames; -1 is none.
    int Key = 0;
    int ExtraKey = -1;
    bool bUseKuoHaoForExtraKey = false;
    int Meter = 5;
    int ExtraMeter1 = -1;
    int ExtraMeter2 = -1;

    static const QStringList &KeyNames();
    static const QStringList &MeterNames();

    void SetToDefault() { *this = TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters(); }
    void ToABCText(QString &S) const;
};

class TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters : public KvModalForm
{
public:
    explicit TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters(QWidget *AParent = nullptr);

    QComboBox *cbbKey = nullptr;
    QCheckBox *cbExtraKey = nullptr;
    QComboBox *cbbExtraKey = nullptr;
    QCheckBox *cbUseKuoHaoForExtraKey = nullptr;
    QComboBox *cbbMeter = nullptr;
    QCheckBox *cbExtraMeter1 = nullptr;
    QComboBox *cbbExtraMeter1 = nullptr;
    QCheckBox *cbExtraMeter2 = nullptr;
    QComboBox *cbbExtraMeter2 = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo);
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_KeyAndMeters &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditTitleBlock_SimpleSetup_KeyAndMeters>(AInfo);
    }

private:
    void UpdateEnabled();
    void ControlChanged();
};
