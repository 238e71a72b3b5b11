// The special-text code builder: eleven pages of ready-made special texts (phrases, key
// and tempo changes, grace notes and chords, chord names, general lines, framed texts,
// circled notes, figures, arcs, a lines-and-curves test page, others). Picking an item
// puts its code into an editable field with a preview; OK takes the field.
#pragma once

#include "dialogs/KvDialogControls.h"
#include "dialogs/KvModalForm.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QTabWidget;

struct TrecVyx4FormInfo_GetABCTextOfAttachText
{
    bool bForExternalUsage = false;
    int InitPageIndex = 0;
    QString ABCText;

    void SetToDefaultForExternalUsage() { *this = {true, 0, QString()}; }
    void SetToDefaultForInternalUsage() { *this = {false, 0, QString()}; }
    TrecVyx4SymbolAttachText ToRecVyx4SymbolAttachText() const;
};

// One page of ready-made codes: the item captions and the code of each.
struct TrecKvAttachTextCodePage
{
    QString Caption;
    QString PageName;
    QString GroupName; // empty: the page has no items
    int Columns = 1;
    std::vector<std::pair<QString, QString>> Items;
};
const std::vector<TrecKvAttachTextCodePage> &AttachTextCodePages();

class TFormVyx4GetABCTextOfAttachText : public KvModalForm
{
public:
    explicit TFormVyx4GetABCTextOfAttachText(QWidget *AParent = nullptr);

    static constexpr int LinesAndCurvesPageIndex = 9;

    QTabWidget *PageControl = nullptr;
    std::vector<KvRadioGroup *> Groups; // by page; null for the lines-and-curves page
    QLineEdit *ledFinalText = nullptr;
    KvPictureBox *imgPreview = nullptr;
    QPushButton *btnPreview = nullptr;
    QGroupBox *gbRemark = nullptr;

    KvPictureBox *imgPreviewLinesAndCurves = nullptr;
    QCheckBox *cbLinesAndCurves_Curve = nullptr;
    QCheckBox *cbLinesAndCurves_WithArrow = nullptr;
    QCheckBox *cbLinesAndCurves_Closed = nullptr;
    QCheckBox *cbLinesAndCurves_Fill = nullptr;
    std::vector<TGPPointF> FLinesAndCurves_Pts;
    int FLinesAndCurves_CurrPtIndex = 0;

    void SetHMIFromInfo(const TrecVyx4FormInfo_GetABCTextOfAttachText &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_GetABCTextOfAttachText &AInfo);

    static bool Execute(TrecVyx4FormInfo_GetABCTextOfAttachText &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormVyx4GetABCTextOfAttachText>(AInfo);
    }

    void OnRadioGroupAndTabSheetClick();
    void sbtnGoToPrevPtClick();
    void sbtnGoToNextPtClick();
    void MoveCurrentPoint(float ADx, float ADy);
    void AddPointClick();
    void DeletePointClick();
    void UpdateLinesAndCurvesPreview();

private:
    void UpdatePreview();
};
