// The program's own options ("程序选项") on eight tabs, over a working copy of the whole
// application options record. Unlike the document option dialogs it applies its answer
// itself: OK copies the working copy into the running options and writes the options
// file; Cancel leaves both as they were, whatever was pressed meanwhile (the colour
// scheme and "恢复缺省" only change the working copy).
#pragma once

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "dialogs/KvModalForm.h"

#include <array>

class KvColorComboBox;
class KvPictureBox;
class KvRadioGroup;
class KvUpDown;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;

class TVyx4FormEditApplicationOptions : public KvModalForm
{
public:
    explicit TVyx4FormEditApplicationOptions(QWidget *AParent = nullptr);

    // The tabs in order.
    enum TTab { tabGeneral, tabPage1, tabPage2, tabPage3, tabParts, tabFileLocations, tabPlayExport, tabOther, tabCount };

    // The longest texts the record keeps.
    static constexpr int TextMaxLength = 300;
    static constexpr int PartNamesMaxLength = 1000;
    static constexpr int PathMaxLength = 250;

    QTabWidget *pcOptions = nullptr;
    // 常规
    QComboBox *cbImeMode = nullptr;
    QComboBox *cbViewScale = nullptr;
    QComboBox *cbOperationHint = nullptr;
    QCheckBox *chkShowHint = nullptr;
    QCheckBox *chkKeepLastWindow = nullptr;
    QCheckBox *chkShowStartWork = nullptr;
    QCheckBox *chkFangZiAlwaysOcupy = nullptr;
    // 页面1
    KvColorComboBox *cbBackGnd = nullptr;
    KvColorComboBox *cbForeGnd = nullptr;
    KvRadioGroup *rdgColorGroup = nullptr;
    QCheckBox *chkGradientFill = nullptr;
    QPushButton *btnEditColorGroup = nullptr;
    QPushButton *btnDefaultColors = nullptr;
    // 页面2
    QCheckBox *chkHeadAndFoot = nullptr;
    QComboBox *cbHeadAndFootText = nullptr;
    QCheckBox *chkWaterMark = nullptr;
    QLineEdit *edtWaterMarkText = nullptr;
    KvColorComboBox *cbWaterMarkColor = nullptr;
    QSpinBox *spnWaterMarkAlpha = nullptr;
    QCheckBox *chkSignMarker = nullptr;
    QLineEdit *edtSignMarkerFile = nullptr;
    QToolButton *btnSignMarkerFile = nullptr;
    QComboBox *cbSignMarkerPos = nullptr;
    // 页面3
    QCheckBox *chkBkImage = nullptr;
    QLineEdit *edtBkImageFile = nullptr;
    QToolButton *btnBkImageFile = nullptr;
    QComboBox *cbBkImagePos = nullptr;
    QCheckBox *chkUseTransparency = nullptr;
    QSpinBox *spnTransparency = nullptr;
    QCheckBox *chkUseTransparentColor = nullptr;
    KvColorComboBox *cbTransparentColor = nullptr;
    // 多声部
    QPlainTextEdit *memPartNames = nullptr;
    KvRadioGroup *rdgBraceStyle = nullptr;
    KvPictureBox *imgBrace = nullptr;
    // 文件位置: Vyxabc, Pdf, 图像, Midi
    std::array<QLineEdit *, 4> edtPaths{};
    std::array<QToolButton *, 4> btnPaths{};
    // 播放导出
    QCheckBox *chkIncludeBkgndWhenExportEmf = nullptr;
    QCheckBox *chkNoFolderWhenExport = nullptr;
    QCheckBox *chkModifyOffsetWhenLocalPrint = nullptr;
    QCheckBox *chkSoundAfterInsertSingleNote = nullptr;
    // 其他
    QCheckBox *chkUseOldToggleDVGroupOrder = nullptr;
    QCheckBox *chkToggleDVGroupIsTAB = nullptr;
    QCheckBox *chkNoteKeysHaveFourOctave = nullptr;
    QCheckBox *chkAutoInsertBarline = nullptr;
    QCheckBox *chkPopupMenuForDVGroupShortCutKey = nullptr;
    QSpinBox *spnScaleForTempo = nullptr;
    QSpinBox *spnScaleForKeyAndMeter = nullptr;
    QLabel *lblGapForTitleBlock = nullptr;
    KvUpDown *udGapForTitleBlock = nullptr;

    QPushButton *btnSetToDefault = nullptr;

    TrecVyx4ApplicationOptions tmpApplicationOptions;

    void SetHMIFromInfo(const TrecVyx4ApplicationOptions &AInfo);
    void GetInfoFromHMI(TrecVyx4ApplicationOptions &AInfo);
    void UpdateBracePreview();
    void rdgColorGroupClick(int AIndex);
    void btnEditColorGroupClick();
    void btnDefaultColorsClick();
    void btnSetToDefaultClick();
    void btnPathClick(int AIndex);
    void btnImageFileClick(QLineEdit *AEdit);
    void udGapForTitleBlockClick(bool bUp);
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    // The page-number suggestions of the "插入页码" combo, in order.
    static QStringList HeadAndFootSuggestions();

    // Runs the dialog on tab ATabIndex over a copy of the running options; on OK the copy
    // becomes the running options and the options file is written. True exactly on OK.
    static bool Execute(int ATabIndex);

private:
    void ShowAll();
    float FGapForTitleBlock = 0.0f;
};
