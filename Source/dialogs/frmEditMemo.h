// The text-box dialog: a page symbol of free text at an offset from the page's left-top
// corner. Its text is typed with real blanks and line breaks and stored escaped ("\s",
// "\n"); the page preview shows where the box sits on the paper, and the position presets
// align it to the layout area.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.ABC.SectionPage.h"

class KvColorBox;
class KvPictureBox;
class KvRadioGroup;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;

constexpr int MemoText_MaxChars = 1000;

// The typed text in score-text form: blanks as "\s", line breaks as "\n"; not cut.
QString MemoText_ToABCText(const QString &ARealText);
// The stored text as the user typed it.
QString MemoText_FromABCText(const QString &AABCText);
// At most AMax characters, never ending inside an escape: a cut that would split "\s" or
// "\n" stops before its backslash.
QString MemoText_CutAtWholeEscape(const QString &AABCText, int AMax = MemoText_MaxChars);

// The offsets the position presets give a box of ABoxSize (mm) on the paper: X for
// "左", "中", "右" (0..2), Y for "页眉", "上", "中", "下", "页脚" (0..4).
float MemoPos_HorzOffset(int AItem, const TrecVyx4DocOptionsParam_Paper &APaper, const TGPSizeF &ABoxSize);
float MemoPos_VertOffset(int AItem, const TrecVyx4DocOptionsParam_Paper &APaper, const TGPSizeF &ABoxSize);

struct TrecVyx4FormInfo_EditMemo
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SectionItem_Page Value;

    void SetToDefault()
    {
        EditType = setAdd;
        Value.SetToDefaultForMemo();
    }
};

class TVyx4FormEditMemo : public KvModalForm
{
public:
    explicit TVyx4FormEditMemo(QWidget *AParent = nullptr);

    QPlainTextEdit *memRealText = nullptr;
    QSpinBox *sedPageIndex = nullptr;
    KvNumField ledOffsetX;
    KvNumField ledOffsetY;
    KvNumField ledLayoutWidth;
    QComboBox *cbbFontUsage = nullptr;
    KvColorBox *ColorBox = nullptr;
    QCheckBox *cbWithFrame = nullptr;
    KvRadioGroup *rdgAlign = nullptr;
    KvRadioGroup *rdgAdjustPos_Horz = nullptr;
    KvRadioGroup *rdgAdjustPos_Vert = nullptr;
    QPushButton *btnPreview = nullptr;
    KvPictureBox *imgPagePreview = nullptr;
    KvPictureBox *imgPreview = nullptr;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditMemo &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditMemo &AInfo);
    bool Check() override;
    bool Check(bool bShowMessage);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;
    std::unique_ptr<TVyx4Symbol> CreatePreviewSymbol();
    void UpdatePreviews();

    static bool Execute(TrecVyx4FormInfo_EditMemo &AInfo) { return KvModalForm::Execute<TVyx4FormEditMemo>(AInfo); }

private:
    void StepField(QLineEdit *AEdit, bool bUp, bool bNotBelowZero);
    void AdjustPos(bool bHorz, int AItem);
    void DrawPagePreview(TVyx4Symbol *ASymbol);
};
