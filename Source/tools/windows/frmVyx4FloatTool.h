// The floating tool window ("浮动工具"): a small tool window on top with one page per edit
// mode, whose buttons enter notes and move or resize the highlighted symbol with the
// mouse. It edits nothing itself: every button posts a message to the dialog host's
// message target, which acts on it, and every key pressed in it goes to its key sink
// (the main window's key entry) and reaches none of its controls.
//
// Messages (wParam, lParam): +200 the page shown (0 standard .. 3 layout, 0); +201 a
// non-note button of the standard page (its tag, 0); +202 and +203 a note button pressed
// and released (its tag, 0); +204, +205, +206 a move button of the extend, page or layout
// page (1 up, 2 down, 3 left, 4 right; 0); +210 a core extend symbol (its group,
// (button index shl 16) or its character); +211 a special-text character (0 for
// "特殊文字3", 1 for "特殊文字4"; the button index 0..93, the character being index + 33);
// +299 the window was hidden.
//
// The program makes one window at start-up (after the image module and the main window)
// and keeps it; closing only hides it.
#pragma once

#include "core/Vyx4.Basic.Common.Fonts.h"
#include "platform/shell/Keyboard.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class KvKeyOnceFilter;
class KvRadioGroup;
class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TVyx4PageControlCoreSymbol;

// A panel with a caption bar that folds its content away.
class TVyx4FloatTool_CategoryPanel : public QWidget
{
public:
    TVyx4FloatTool_CategoryPanel(const QString &AName, const QString &ACaption, QWidget *AParent);
    QWidget *Content() const { return FContent; }
    bool Collapsed() const { return FCollapsed; }
    void Expand();
    void Collapse();
    // Runs after the panel was opened by its caption bar or by Expand.
    std::function<void()> OnExpand;

private:
    QToolButton *FCaption;
    QWidget *FContent;
    bool FCollapsed = false;
    void SetCollapsed(bool AValue);
};

using TVyx4FloatToolKeySink = std::function<void(uint16_t AKey, TShiftState AShift)>;

class TVyx4FormFloatTool : public QWidget
{
public:
    static constexpr int ClientWidth = 255;
    static constexpr int ClientHeight = 510;
    static constexpr int ExternalSymbolCount = 94; // characters 33 .. 126
    static constexpr int ExternalFirstCode = 33;
    // The font of the special-text page AK: 0 "特殊文字3", 1 "特殊文字4".
    static TVyx4FontUsage ExternalFontUsage(int AK) { return AK == 0 ? fuAttachText3 : fuAttachText4; }

    explicit TVyx4FormFloatTool(QWidget *AParent = nullptr);
    ~TVyx4FormFloatTool() override;

    // Where the keys pressed in the window go (the main window's MySendKey); a key is
    // taken from the controls also when no sink is set.
    TVyx4FloatToolKeySink KeySink;

    QTabWidget *PageControlEditMode = nullptr;
    QWidget *tsStandard = nullptr;
    QWidget *tsExtend = nullptr;
    QWidget *tsPage = nullptr;
    QWidget *tsLayout = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelBasic = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelExtend_Externals = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelExtend_CoreSymbols = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelExtend_Change = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelPage_Change = nullptr;
    TVyx4FloatTool_CategoryPanel *CategoryPanelLayout_Change = nullptr;
    QTabWidget *PageControlExtendExternalSymbols = nullptr;
    KvRadioGroup *rdgFineOrBigger_Extend = nullptr;
    KvRadioGroup *rdgPositionOrSize_Extend = nullptr;
    KvRadioGroup *rdgPositionOrSize_Page = nullptr;
    KvRadioGroup *rdgFineOrBigger_Page = nullptr;
    KvRadioGroup *rdgPositionOrSize_Layout = nullptr;
    KvRadioGroup *rdgFineOrBigger_Layout = nullptr;
    QToolButton *sbtnToggleDVGroup = nullptr;

    TVyx4PageControlCoreSymbol *FPageControlExtendCoreSymbols = nullptr;

    // The 32 x 32 picture of button AIndex of special-text page AK (0 or 1) in the font
    // of the attached texts, drawn the first time it is asked for (by its button when first
    // shown); a null image for no such button.
    QImage ExternalImage(int AK, int AIndex);

    // The button of the standard page with the tag; nullptr for none.
    QToolButton *StandardButton(int ATag) const;
    // The move button (1 up, 2 down, 3 left, 4 right) of page 1 extend, 2 page, 3 layout.
    QToolButton *MoveButton(int APage, int ADirection) const;
    // Button AIndex of special-text page AK (0 or 1).
    QToolButton *ExternalButton(int AK, int AIndex) const;

    void ModifyHeight();
    // The special-text pictures follow the fonts of the attached texts anew: the pages are
    // made the first time, and each button draws its picture when it is next shown.
    void UpdateExtendSymbolButtons_External();
    // What the key preview does with a key: to the sink; the key is always taken.
    void FormKeyDown(uint16_t &AKey, TShiftState AShift);

    // A character as a special-text button picture: a character the font has no outline
    // for is a black square (as a drawing that failed).
    static QImage ExternalGlyph(int AFontUsage, uint16_t ACode, float AScale);
    // "A (ASCII = 65 (x41))".
    static QString ExternalHint(int ACode);

protected:
    void hideEvent(QHideEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    std::unique_ptr<KvKeyOnceFilter> FKeys;
    std::vector<QToolButton *> FStandardButtons;
    QToolButton *FMoveButtons[3][4] = {};
    std::vector<QToolButton *> FExternalButtons[2];
    // The pictures drawn so far (null: not yet) and each page's scale, once measured.
    std::vector<QImage> FExternalImages;
    float FExternalScale[2] = {0.0f, 0.0f};

    void CreateStandardPage();
    QWidget *CreateChangePanel(QWidget *AParent, int APage, KvRadioGroup *&APositionOrSize,
                               KvRadioGroup *&AFineOrBigger, const char *APositionName, const char *AFineName);
};

// The window the program made at start-up; nullptr while none exists.
TVyx4FormFloatTool *FloatToolForm();
// Makes the one window (hidden); a window already there is given back.
TVyx4FormFloatTool *FloatTool_Create(QWidget *AParent);
