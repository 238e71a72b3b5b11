// The colours of the coloured display mode ("多彩模式配色"): one row per score element,
// each colour edited as hexadecimal text, through the colour picker, a colour box, or as
// hue, saturation and lightness; a live sample; "应用" shows the scheme in the score at
// once without touching the record handed back.
#pragma once

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/KvModalForm.h"

#include <QPoint>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolButton;

struct TrecVyx4FormInfo_SetColorForHighlightedMode
{
    TrecVyx4ApplicationOptions_Page_Color Value;
    void SetToDefault() { Value.SetToDefault(); }
};

// The colour of the screen pixel at a global point; false when the platform cannot read
// the screen (Wayland). Replaceable for tests.
using TScreenPixelSource = std::function<bool(const QPoint &AGlobal, TGPColor &AColor)>;
void SetColorForHighlightedMode_SetScreenPixelSource(TScreenPixelSource ASource);

class TFormSetColorForHighlightedMode : public KvModalForm
{
public:
    explicit TFormSetColorForHighlightedMode(QWidget *AParent = nullptr);

    static constexpr int ElementCount = ScoreElementTypeForHilightedModeCount;

    QScrollArea *ScrollBox1 = nullptr;
    QWidget *PaintBox1 = nullptr;
    std::array<QLabel *, ElementCount> FLabelArray_Name{};
    std::array<QLineEdit *, ElementCount> FEditArray_ColorValue{};
    std::array<QToolButton *, ElementCount> FSpeedButtonArray{};
    std::array<QComboBox *, ElementCount> FColorBoxArray{};
    std::array<std::array<QSpinBox *, 3>, ElementCount> FSpinEditArray{}; // H, S, L
    QGroupBox *gbXiFen = nullptr;
    QCheckBox *chkXiFen_Part = nullptr;
    QCheckBox *chkXiFen_Lyric = nullptr;
    QCheckBox *chkXiFen_Melody = nullptr;
    QCheckBox *chkXiFen_TitleBlock = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnZoom = nullptr;
    TrecVyx4FormInfo_SetColorForHighlightedMode tmpInfo;

    TGPColor ElementColor(int AElement) const;
    void SetElementColor(int AElement, TGPColor AColor);
    void RefreshAll();
    void PaintBox1Paint();
    void EditColorValueEnter(int AElement);
    void EditColorValueF1(int AElement);
    void SpeedButtonClick(int AElement);
    void ColorBoxChange(int AElement);
    void SpinEditChange(int AElement);
    void btnApplyClick();
    void btnZoomClick();
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    void SetHMIFromInfo(const TrecVyx4FormInfo_SetColorForHighlightedMode &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SetColorForHighlightedMode &AInfo);

    static bool Execute(TrecVyx4FormInfo_SetColorForHighlightedMode &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormSetColorForHighlightedMode>(AInfo);
    }

private:
    bool FRefreshing = false;
    void PlaceAroundScrollBox(int AWidth, int AHeight);
    int FocusedEditRow() const;
};
