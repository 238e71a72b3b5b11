// The recogniser of free title text ("D调", "每分钟120拍", "1=C 2/4", "高音降3") and the
// auto-correct dialog that shows a text beside its corrected form, each with a preview,
// and lets the user accept or refuse the correction.
#pragma once

#include "dialogs/KvModalForm.h"

class KvPictureBox;
class QComboBox;
class QLabel;

struct TrecVyx5FormInfo_DetectABCText
{
    QString ABCText_Old;
    QString ABCText_New;

    void SetToDefault()
    {
        ABCText_Old.clear();
        ABCText_New.clear();
    }
    // An attach-text symbol (a normal text in the first attach-text font, no occupied
    // sides) made from the old or the new text, updated; nullptr when it cannot be built.
    std::unique_ptr<TVyx4Symbol> GetSymbol(bool bOld) const;
};

class TVyx5FormDetectABCText : public KvModalForm
{
public:
    explicit TVyx5FormDetectABCText(QWidget *AParent = nullptr);

    // Every recognised key, meter run, key name, tempo mark and pitch of AText comes back
    // in braces; anything else is copied. Never fails.
    static QString DetectABCText(const QString &ABCText);

    QComboBox *cbbOldText = nullptr;
    QLineEdit *ledNewText = nullptr;
    QPushButton *btnCorrect = nullptr;
    QLabel *lblDetectResult = nullptr;
    KvPictureBox *imgPreviewOld = nullptr;
    KvPictureBox *imgPreviewNew = nullptr;

    void SetHMIFromInfo(const TrecVyx5FormInfo_DetectABCText &AInfo);
    void GetInfoFromHMI(TrecVyx5FormInfo_DetectABCText &AInfo);
    void btnCorrectClick();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    // The correction runs once before the form shows.
    static bool Execute(TrecVyx5FormInfo_DetectABCText &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx5FormDetectABCText>(AInfo);
    }

private:
    void UpdatePreview(bool bOld);
};
