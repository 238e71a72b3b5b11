// The text fonts dialog: family, style and size of every text font usage of the document,
// one row per usage on six tabs, each row with its size (millimetres or points, an
// application option saved as soon as it is switched), a font dialog button and a sample.
#pragma once

#include "core/Vyx4.Basic.Common.Fonts.h"
#include "dialogs/KvModalForm.h"

#include <array>

class KvPictureBox;
class KvRadioGroup;
class KvUpDown;
class QLabel;
class QTabWidget;

struct TrecVyx4FormInfo_EditTextFonts
{
    TrecVyx4FontInfos Value;
    int InitPageIndex = 0; // the tab shown first

    // The music font's current fonts.
    void SetToDefault();
};

// One usage's row; every pointer is null for fuCore, which has no row.
struct TrecVyx4FormEditTextFonts_FontItem
{
    QLabel *lblUsage = nullptr;
    QLabel *lblFontInfo = nullptr;
    QPushButton *btnFont = nullptr;
    QLineEdit *edtSize = nullptr;
    KvUpDown *udSize = nullptr;
    KvPictureBox *imgSample = nullptr;
};

class TVyx4FormEditTextFonts : public KvModalForm
{
public:
    explicit TVyx4FormEditTextFonts(QWidget *AParent = nullptr);

    // What one click of a row's up/down adds: half a point, or 0.05 mm.
    static constexpr float SizeStep_Point = 0.5f * 25.4f / 72.0f;
    static constexpr float SizeStep_mm = 0.05f;
    // The size a typed zero or less becomes, in millimetres.
    static constexpr float MinTypedSize = 3.0f;
    static const QString SampleText;

    QTabWidget *pcFonts = nullptr;
    KvRadioGroup *rdgSizeUnit = nullptr; // "毫米 (mm)", "点 (point)"
    QPushButton *btnSetToDefault = nullptr;
    std::array<TrecVyx4FormEditTextFonts_FontItem, Vyx4FontUsageCount> FontItems;

    void SetHMIFromInfo(const TrecVyx4FormInfo_EditTextFonts &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_EditTextFonts &AInfo);
    void btnSetToDefaultClick();
    void rdgSizeUnitClick(int AIndex);
    void edtSizeChange(TVyx4FontUsage AUsage);
    void udSizeClick(TVyx4FontUsage AUsage, bool bUp);
    void btnFontClick(TVyx4FontUsage AUsage);
    // The row's size edit, description and sample.
    void RefreshFontItem(TVyx4FontUsage AUsage);
    // The unit radio group from the application option, without its handler.
    void SetSizeUnitFromOptions();
    // The working copy.
    const TrecVyx4FontInfos &FontInfos() const { return FInfos; }

    static bool Execute(TrecVyx4FormInfo_EditTextFonts &AInfo);

    // The tab a usage's row is on; -1 for fuCore.
    static int PageIndexOfUsage(TVyx4FontUsage AUsage);

private:
    TrecVyx4FontInfos FInfos;
    void BuildRows();
    void RefreshDescriptionAndSample(TVyx4FontUsage AUsage);
};
