// The horizontal spacing dialog: how wide the layout makes every note (advance widths from
// two parameters or from a table of eight durations) and the smallest gaps between
// neighbours, all in normal digit widths. Seven presets, a proportional widen and narrow,
// and a lower half for the advanced table that opens folded.
#pragma once

#include "dialogs/KvModalForm.h"
#include "tools/options/KvOptionControls.h"

#include <array>

class KvRadioGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;

struct TrecVyx4FormInfo_EditOptions_HorzSpacing_Value
{
    TrecVyx4DocOptionsParam_HorzSpacing_AWCoef AW;
    TrecVyx4DocOptionsParam_HorzSpacing_MinGapCoef Gap;

    // The document's current advance widths and gaps.
    void SetToDefault();
    // Both records to their built-in values.
    void SetToDefault_Init();
    // A preset; an index outside the presets changes nothing.
    void SetHorzSpacingFavoriteIndex(int AIndex);
    // Widen by AFactor, or narrow by it with bNarrow; no bounds apply.
    void Scale(bool bNarrow, float AFactor);
};

struct TrecVyx4FormInfo_EditOptions_HorzSpacing
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing_Value Value;

    void SetToDefault() { Value.SetToDefault(); }
};

class TVyx4FormEditOptions_HorzSpacing : public KvModalForm
{
public:
    explicit TVyx4FormEditOptions_HorzSpacing(QWidget *AParent = nullptr);

    // The table's rows, shortest duration first.
    static constexpr int TableCount = TrecVyx4DocOptionsParam_HorzSpacing_AWCoef::TableCount;
    // What widen and narrow multiply by.
    static constexpr float ScaleFactor = 1.05f;

    QCheckBox *chkUseAWCoefTable = nullptr;
    QComboBox *cmbRefDuration = nullptr;
    KvOptionValue lblRefAWCoef;
    KvOptionValue lblPowerFactor;
    std::array<KvOptionValue, TableCount> lblAWCoefTable;
    KvOptionValue lblNote_Note;
    KvOptionValue lblNote_Note_FullBeat;
    KvOptionValue lblNote_Note_NonFullBeat_To4th;
    KvOptionValue lblNote_Barline;
    KvOptionValue lblNote_Other;
    QCheckBox *chkNoteBarlineGapIsFixed = nullptr;
    QCheckBox *chkCompactGraceAndAccidentalGapX = nullptr;
    QCheckBox *chkCompactAccompMarkerGapX = nullptr;
    KvRadioGroup *rdgFavorites = nullptr;
    QGroupBox *gbAWCoef = nullptr; // "音符占用宽度", the advanced half
    QGroupBox *gbParams = nullptr; // "参数"
    QGroupBox *gbTable = nullptr;  // "表格"
    QGroupBox *gbHint = nullptr;   // "说明", the last group of the upper half
    QPlainTextEdit *memHint = nullptr;
    KvPictureBox *imgPreview1 = nullptr;
    KvPictureBox *imgPreview2 = nullptr;
    QPushButton *btnAutoUpdateTable = nullptr;
    QPushButton *btnEnlarge = nullptr;
    QPushButton *btnNarrow = nullptr;
    QPushButton *btnFold = nullptr;
    QPushButton *btnSetToDefault = nullptr;

    // Whether the advanced half is unfolded.
    bool FbEnlarge = false;

    static const QString PreviewText1;
    static const QString PreviewText2;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditOptions_HorzSpacing &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditOptions_HorzSpacing &AInfo);
    // The table is tested whether it is in use or not.
    bool Check() override;
    void btnSetToDefaultClick();
    void btnAutoUpdateTableClick();
    void btnScaleClick(bool bNarrow);
    void btnFoldClick();
    void rdgFavoritesClick(int AIndex);
    void btnPreviewClick();
    // Folds or unfolds the advanced half as FbEnlarge says.
    void UpdateFoldLayout();

    static bool Execute(TrecVyx4FormInfo_EditOptions_HorzSpacing &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TVyx4FormEditOptions_HorzSpacing>(AInfo);
    }

private:
    void UpdateEnabling();
};
