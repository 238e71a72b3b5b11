// The accidental rewriting dialog ("改写升降记号"): for each of the five black-key pairs,
// keep the notes' spelling or write them as the sharp or the flat form. Whatever mode the
// record came with, it comes back custom with the five choices. Enter and Esc run OK and
// Cancel and still reach the focused control.
#pragma once

#include "core/Vyx4.Basic.Common.Notes.h"
#include "dialogs/KvModalForm.h"

#include <array>

class KvRadioGroup;
class QPlainTextEdit;

class TVyx4FormSetupRewriteAccidentalAttr : public KvModalForm
{
public:
    explicit TVyx4FormSetupRewriteAccidentalAttr(QWidget *AParent = nullptr);

    KvRadioGroup *rdg12 = nullptr;
    KvRadioGroup *rdg23 = nullptr;
    KvRadioGroup *rdg45 = nullptr;
    KvRadioGroup *rdg56 = nullptr;
    KvRadioGroup *rdg67 = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    void SetHMIFromInfo(const TrecVyx4RewriteAccidentAttr &AInfo);
    void GetInfoFromHMI(TrecVyx4RewriteAccidentAttr &AInfo);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecVyx4RewriteAccidentAttr &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormSetupRewriteAccidentalAttr>(AInfo);
    }

private:
    std::array<KvRadioGroup *, 5> Groups() const { return {rdg12, rdg23, rdg45, rdg56, rdg67}; }
};
