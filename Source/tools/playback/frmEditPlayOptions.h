// The play options dialog: edits a copy of the play options (voices of the first eight
// parts and of the accompaniment, the solo part, the notation elements played, the
// metronome, shortening and the three volumes). Every control writes the copy at once;
// OK hands it back, Cancel drops it. "存为默认值" writes the copy into the application
// options file at once, whatever button closes the dialog after.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"

#include <array>

class KvUpDown;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

class TVyx5FormPlayOptions : public KvModalForm
{
public:
    static constexpr int PartRowCount = 8;
    // FTagForSpeedButton of the accompaniment row.
    static constexpr int AccompRowTag = 8;

    explicit TVyx5FormPlayOptions(QWidget *AParent = nullptr);

    TrecVyx5MakeBufferOptions FOptions;
    int FTagForSpeedButton = -1;

    QComboBox *cbbAccompVoice = nullptr;
    QToolButton *sbtnFavoriteVoicesForAccomp = nullptr;
    QCheckBox *chkWithRepeat = nullptr;
    QCheckBox *chkWithZhuangShiYin = nullptr;
    QCheckBox *chkWithSlur = nullptr;
    QCheckBox *chkWithAttachBranch = nullptr;
    QCheckBox *chkWithLongRest = nullptr;
    QCheckBox *chkWithRepeatNoCount = nullptr;
    QCheckBox *chkShortenDuration = nullptr;
    QCheckBox *chkWithMetronome = nullptr;
    QLabel *lblVelocityForMetronome = nullptr;
    QLabel *lblVelocityForMelody = nullptr;
    QLabel *lblVelocityForAccomp = nullptr;
    KvUpDown *UpDownVelocityForMetronome = nullptr;
    KvUpDown *UpDownVelocityForMelody = nullptr;
    KvUpDown *UpDownVelocityForAccomp = nullptr;
    QPushButton *btnSaveAsDefault = nullptr;
    QPushButton *btnRestoreDefault = nullptr;
    QMenu *FVoicePopup = nullptr;

    std::array<QLabel *, PartRowCount> PartsArray_Label_PartIndex{};
    std::array<QComboBox *, PartRowCount> PartsArray_ComboBox_PartVoice{};
    std::array<QToolButton *, PartRowCount> PartsArray_SpeedButton_FavoriteVoice{};
    std::array<QCheckBox *, PartRowCount> PartsArray_CheckBox_SoloPart{};

    void SetHMIFromInfo(const TrecVyx5MakeBufferOptions &AOptions);
    void GetInfoFromHMI(TrecVyx5MakeBufferOptions &AOptions) const { AOptions = FOptions; }
    void SetHMIFromInfo_Controls();
    void SetHMIFromInfo_SoloPart();

    // A volume step: up adds 5, down takes 5; below 0 gives 0, 127 or more 127, anything
    // else is rounded down to a multiple of 5.
    static uint8_t StepVelocity(uint8_t AValue, bool bUp);
    // The voice popup's item AGroup for the row ATag (0..7 a part, AccompRowTag the
    // accompaniment).
    void VoicePopupClick(int ATag, int AGroup);
    void SoloClick(int APart, bool bChecked);
    void btnRestoreDefaultClick();
    // False when the options file could not be written.
    bool btnSaveAsDefaultClick();

    // True on OK, AOptions then holding the edited copy.
    static bool Execute(TrecVyx5MakeBufferOptions &AOptions)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormPlayOptions>(AOptions);
    }

private:
    void BuildPartRows();
    void StepVolume(uint8_t &AValue, QLabel *ALabel, bool bUp);
};
