// The standard volta bracket dialog: the text inside the bracket, an extra vertical offset
// and how a bracket broken at a line end continues on both lines; the result is the
// bracket's text code on the barline.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.FangZi.h"

#include <QImage>

class QComboBox;
class QPlainTextEdit;

struct TrecVyx4FormInfo_EditFangZi
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4FangZiTextInfo AFangZiTextInfo;

    void SetToDefault()
    {
        EditType = setAdd;
        AFangZiTextInfo.SetToDefault();
    }
    void GetABCText(QString &S) const { S = TrecVyx4SymbolFangZi::GetABCTextFromIno(AFangZiTextInfo); }
    // The edit type is kept.
    void InitializeFromABCText(const QString &S) { TrecVyx4SymbolFangZi::GetInfoFromABCText(S, AFangZiTextInfo); }
};

// A blank would end the barline's volta token and a "+" start the code's suffix, so both
// are stored as escapes; the bracket draws its text unescaped.
QString FangZi_TextToRecord(const QString &AShown);
// Only the escapes of a blank or a "+" are shown as the character: any other escape
// stays as written, so the text goes back unchanged.
QString FangZi_TextToShown(const QString &ARecord);

class TVyx4FormEditFangZi : public KvModalForm
{
public:
    explicit TVyx4FormEditFangZi(QWidget *AParent = nullptr);

    static constexpr int WrapCellWidth = 244;
    static constexpr int WrapCellHeight = 61;

    QComboBox *cbbText = nullptr;
    KvNumField ledExtraOffsetY;
    KvRadioGroup *rdgContinueTypeLeft = nullptr;
    KvRadioGroup *rdgContinueTypeRight = nullptr;
    KvPictureBox *imgPreviewForWrapTypes = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QPlainTextEdit *memRemark = nullptr;
    // The twelve wrap illustrations, cells stacked by left type, then right type.
    QImage imgWrapTypes;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditFangZi &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditFangZi &AInfo);
    bool Check() override { return true; }

    static bool Execute(TrecVyx4FormInfo_EditFangZi &AInfo)
    {
        return KvModalForm::Execute<TVyx4FormEditFangZi>(AInfo);
    }
    // The picture of imgWrapTypes, drawn once.
    static const QImage &WrapTypesPicture();

private:
    void UpDownExtraOffsetYClick(bool bUp);
    void UpdatePreview();
    void UpdateWrapPreview();
};
