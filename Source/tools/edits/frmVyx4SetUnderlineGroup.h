// The beam grouping dialog ("设置特殊拍子的减时线连接"): how the duration lines of the
// selected notes join in special meters, as a list of group lengths in eighth notes chosen
// from fifteen presets, with a sample of eighths and sixteenths joined accordingly. OK
// always closes. There is no key handler of the dialog's own: Enter and Esc act only
// while the Cancel button has the focus.
#pragma once

#include "dialogs/KvModalForm.h"

#include <QString>

#include <vector>

class KvPictureBox;
class KvRadioGroup;
class QKeyEvent;

struct TrecVyx4FormInfo_SetUnderlineGroup
{
    std::vector<int32_t> AUnderlineGroup; // group lengths in eighth notes

    void SetToDefault();
};

class TFormVyx4SetUnderlineGroup : public KvModalForm
{
public:
    explicit TFormVyx4SetUnderlineGroup(QWidget *AParent = nullptr);

    static constexpr int PresetCount = 15;

    KvRadioGroup *rdgMeter = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_SetUnderlineGroup &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SetUnderlineGroup &AInfo);
    void UpdatePreview();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

protected:
    // Esc closes a dialog by itself; here it does so only through the focused Cancel button.
    void keyPressEvent(QKeyEvent *AEvent) override;

public:

    // The groups of a preset; empty for any other index.
    static std::vector<int32_t> PresetGroups(int AIndex);
    // The preset an array is; -1 when it is none.
    static int PresetOfGroups(const std::vector<int32_t> &AGroups);
    // The sample the preview draws for a preset: ten notes each joined to the next or not;
    // empty for no preset.
    static QString PreviewText(int AIndex);

    static bool Execute(TrecVyx4FormInfo_SetUnderlineGroup &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormVyx4SetUnderlineGroup>(AInfo);
    }
};
