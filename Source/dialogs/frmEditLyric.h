// The single-lyric dialog: the characters under one note, their prefix (a singer mark),
// how many are centred under the note and how many rhythm underlines they carry. It only
// changes or removes a lyric the caller has found; the note is kept for the preview.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"

class KvPictureBox;
class QCheckBox;
class QComboBox;
class QSpinBox;

struct TrecVyx4FormInfo_EditLyric
{
    TVyx4SymbolEditType EditType = setChange;
    TrecVyx4SymbolPureLyricData Value;

    void SetToDefault()
    {
        EditType = setChange;
        Value.SetToDefault();
    }
};

class TVyx4FormEditLyric : public KvModalForm
{
public:
    explicit TVyx4FormEditLyric(QWidget *AParent = nullptr);

    QLineEdit *ledLyricText = nullptr;
    QComboBox *cbbPrefixText = nullptr;
    QSpinBox *sedCenteredCharCount = nullptr;
    QSpinBox *sedUnderlineCount = nullptr;
    QCheckBox *cbZoomIn = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPreview = nullptr;
    // The note the lyric belongs to, drawn grey in the preview; not owned, may be null.
    TVyx4Symbol *FBasicSymbol = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditLyric &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditLyric &AInfo);
    bool Check() override;
    void UpdatePreview();

    static bool Execute(TrecVyx4FormInfo_EditLyric &AInfo, TVyx4Symbol *ABasicSymbol)
    {
        return KvModalForm::Execute<TVyx4FormEditLyric>(
            AInfo, [ABasicSymbol](TVyx4FormEditLyric &AForm) { AForm.FBasicSymbol = ABasicSymbol; });
    }

private:
    void sedCenteredCharCountChange();
};
