// The bar-number dialog ("批量添加小节序号"): bar numbers for the lines of the selection, at
// every line start or every n measures from a start number, in a style (digits, frame,
// position, scale, occupying room). Two previews: the number alone, and over a short bar.
// Enter and Esc run OK and Cancel and are taken by the dialog.
#pragma once

#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "tools/options/KvOptionControls.h"

#include <QString>

class KvPictureBox;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

struct TrecVyx4FormInfo_AddBarNumber
{
    TrecVyx4BarNumberMode Mode;
    TrecVyx4BarNumberStyle Style;

    void SetToDefault()
    {
        Mode.SetToDefault();
        Style.SetToDefault();
    }
};

class TVyx4FormAddBarNumber : public KvModalForm
{
public:
    explicit TVyx4FormAddBarNumber(QWidget *AParent = nullptr);

    // The bar the second preview places the number over.
    static const QString PreviewSnippet;

    QRadioButton *rbEveryLine = nullptr;
    QRadioButton *rbEveryCount = nullptr;
    QSpinBox *sedEveryCount = nullptr;
    QSpinBox *sedStart = nullptr;
    QSpinBox *sedDigitCount = nullptr;
    QComboBox *cbbFrameType = nullptr;
    KvOptionValue lblPosY;
    KvOptionValue lblScaleXY;
    QCheckBox *cbOcupy = nullptr;
    KvPictureBox *imgPreview1 = nullptr;
    KvPictureBox *imgPreview2 = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    static void InitInfo(TrecVyx4FormInfo_AddBarNumber &AInfo) { AInfo.SetToDefault(); }
    void SetHMIFromInfo(const TrecVyx4FormInfo_AddBarNumber &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_AddBarNumber &AInfo);
    void UpdatePreviews();

    // The start number zero-padded to ADigitCount digits, in "{bny:number,frame}".
    static QString BarNumberText(int32_t AStart, int32_t ADigitCount, int32_t AFrameType);
    static QString BarNumberText(const TrecVyx4FormInfo_AddBarNumber &AInfo)
    {
        return BarNumberText(AInfo.Mode.Start, AInfo.Style.DigitCount, AInfo.Style.FrameType);
    }

    static bool Execute(TrecVyx4FormInfo_AddBarNumber &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormAddBarNumber>(AInfo);
    }
};
