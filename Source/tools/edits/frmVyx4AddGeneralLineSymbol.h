// The general-line dialog ("添加通用线条符号"): a line, wavy line, arrow, dashed or solid
// box with a text, a repeat sign or a big brace, attached as a special text with its
// length and rotation. The box types take a text and its position; a text typed for a box
// stays in the symbol text after switching to a plain line.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"

#include <QString>

#include <array>
#include <memory>

class KvPictureBox;
class KvRadioGroup;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
struct TrecVyx4SymbolAttachText;

struct TrecVyx4FormInfo_AddGeneralLineSymbol
{
    TVyx4GeneralLineType AType = gltSolidLine;
    float ALength = 20.0f; // millimetres
    QString AText;         // the text inside a box type
    TVyx4FangZiTextPos ATextPos = fztpMiddle;
    float ARotateAngle = 0.0f; // degrees

    void SetToDefault() { *this = TrecVyx4FormInfo_AddGeneralLineSymbol(); }
    // The horizontal general-line text: "{glh:type,length}", with a text
    // "{glh:type,length,text,position}".
    QString GetABCText() const;
    // The attach-text record the caller attaches: a normal text of GetABCText() turned by
    // the rotation.
    void GetSymbolRec(TrecVyx4SymbolAttachText &ARec) const;
};

class TVyx4FormAddGeneralLineSymbol : public KvModalForm
{
public:
    explicit TVyx4FormAddGeneralLineSymbol(QWidget *AParent = nullptr);
    ~TVyx4FormAddGeneralLineSymbol() override;

    // The angles of the rotation menu, in its order.
    static constexpr std::array<int, 17> RotateMenuAngles = {-270, -180, -90, -75, -60, -45, -30, -15, 0,
                                                             15,   30,   45,  60,  75,  90,  180, 270};

    KvRadioGroup *rdgType = nullptr;
    QGroupBox *gbFangZi = nullptr;
    QComboBox *cbbText = nullptr;
    KvRadioGroup *rdgTextPos = nullptr;
    KvNumField ledLength;
    KvNumField ledRotateAngle;
    QToolButton *btnRotateMenu = nullptr;
    std::unique_ptr<QMenu> pmRotate;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QPlainTextEdit *memoRemark = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_AddGeneralLineSymbol &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_AddGeneralLineSymbol &AInfo);
    bool Check() override;
    void UpdateFangZiGroup();
    void UpdatePreview();

    static bool IsFangZiType(int AIndex) { return AIndex >= 10 && AIndex <= 15; }

    static bool Execute(TrecVyx4FormInfo_AddGeneralLineSymbol &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormAddGeneralLineSymbol>(AInfo);
    }

private:
    void StepLength(bool bUp);
    void StepRotateAngle(bool bUp);
    void btnRotateMenuClick();
};
