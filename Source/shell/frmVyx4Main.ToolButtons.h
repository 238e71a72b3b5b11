// The main window's tool bars: the main bar and the bars of each edit mode, their
// buttons and the buttons' small commands.
//
// Every button is a QToolButton named after its member ("tbtnUndo") carrying one QAction
// (setDefaultAction): the action table's row where the button does exactly what a row does
// (the edit modes, zoom, save ...), else an action of its own with the button's hint, icon
// and click. A button with a drop-down holds its menu (setMenu); a click that drops it
// down shows it through the pop-up seam, so tests pick its items as they answer dialogs.
// The note buttons act on press, reading the modifier keys of that press.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;

class TFormVyx4Main_ToolButtons : public KvMainConcern
{
public:
    using TShiftState = plat::shell::TShiftState;

    explicit TFormVyx4Main_ToolButtons(TFormVyx4Main &AForm);
    ~TFormVyx4Main_ToolButtons();

    // Makes the bars and their buttons once, after the main menu; the mode's bars shown.
    void CreateToolBars();

    // The tool-bar button of that objectName ("tbtnUndo"); nullptr when there is none.
    QToolButton *Button(const QString &AName) const;
    // The tool bar of that objectName ("ToolBarModeStandard_Buttons"); nullptr when none.
    QToolBar *ToolBar(const QString &AName) const;
    // Every bar, in the window's order (the main bar first).
    const std::vector<QToolBar *> &ToolBars() const { return FToolBars; }
    // The buttons of a bar in their order (separators left out).
    std::vector<QToolButton *> ButtonsOf(const QToolBar *ABar) const;

    // The bars each edit mode shows (objectNames); the main bar is always shown.
    static QStringList ModeToolBarNames(TVyx4EditMode AEditMode);

    // The justify-all button is down exactly while every paragraph is justified.
    void UpdateButtonStatus_tbtnJustifyHorzAll();

    // The justify-all button ("两端对齐") is down.
    bool IsJustifyHorzAll() const;
    void SetJustifyHorzAll(bool Value);
    // The layout mode's line-lock button is down.
    bool IsKeepWidthMode() const;
    void SetKeepWidthMode(bool Value);

    // --- states the view commands and menus keep in step
    // The aid button ("辅助信息") pressed or released.
    void SetDown_tbtnShowAuxInfo(bool bDown);
    // The operation-panel button pressed or released with the panel.
    void SetDown_tbtnShowOperationPanel(bool bDown);
    // The coloured-display button shows the current group.
    void UpdateButton_tbtnHighlightedMode();
    // The mode's button pressed (the others released) and the mode's tool bars shown.
    void UpdateModeButtonsAndBars(TVyx4EditMode AEditMode);

    // --- the handlers with logic of their own (the others are rows of the bar tables)
    // A note button pressed: digit 1..7, octave -1..1; Shift sharp, Ctrl grace pitch,
    // Alt chord pitch, else the note typed (no selection) or the selection's pitch.
    void tbtnModeStandard_BasicSymbol_Note_MouseDown(int32_t ADigit, int32_t AOctave, TShiftState AShift);
    // Any note button released: the preview note ends.
    void tbtnModeStandard_BasicSymbol_Note_MouseUp();
    // The rest and the rhythm note X: a quarter at the caret, or the selected notes take it.
    void tbtnModeStandard_BasicSymbol_Note_RestClick();
    void tbtnModeStandard_BasicSymbol_Note_XClick();
    // Shift: smaller. The checked item of the button's menu chooses what changes.
    void tbtnAdjustFontSizeClick(TShiftState AShift);
    // Shift: redo.
    void tbtnUndoClick(TShiftState AShift);
    // The right-line gap buttons 1..4: gap 0, 1, 2, and for the fourth the checked item
    // of its menu ("增时线第4间隔" .. "第8间隔": 3 .. 7; none checked: 3).
    void AdjustRightlineSpacing_IncreaseClick(int32_t AButton, TShiftState AShift);
    int32_t RightlineIndexOfFourthButton() const;
    // The line lock toggles; pressed, it shows its operation hint.
    void tbtnModeLayout_Buttons2_KeepWidthClick();
    // The measure-count buttons act only with no modifier held.
    void tbtnModeLayout_Buttons1_AdjustMeasureCount_Click(bool bMakeOut, TShiftState AShift);
    // The extend bar's often-used marks of the types no drop-down serves (accompaniment
    // brackets, glides, fine tuning, tremolo, lines, ring, dot, rit.) and the ones the
    // drop-downs serve (their buttons stand on the bar through the drop-down handlers).
    void tbtnModeExtend_BasicSymbol_OftenClick(int32_t AType);

    // The highlighted lyric (extend mode) moved one note left or right.
    void MoveHighlightedLyric(bool bLeft);
    // Drops the button's menu down under it (through the pop-up seam).
    void DropDown(QToolButton *AButton);

    // One button of a bar: its objectName, hint, icon (KvIcons name), and either an
    // action-table row (Row >= 0) or a click of its own (empty: the press or a drop-down
    // handler acts).
    struct TrecButtonDef
    {
        const char *Name;
        QString Hint;
        QString Icon;
        std::function<void(TShiftState)> Click;
        int Row = -1;
        bool bCheckable = false;
        bool bDropDownOnClick = false;
    };

private:
    QToolBar *NewToolBar(const char *AName, const QString &ATitle);
    QToolButton *AddButton(QToolBar *ABar, const TrecButtonDef &ADef);
    QAction *OwnAction(const TrecButtonDef &ADef);
    void AddSeparator(QToolBar *ABar);
    void CreateMainBar();
    void CreateStandardBars();
    void CreateExtendBars();
    void CreatePageBar();
    void CreateLayoutBars();
    void AttachDropdownMenus();
    void SetButtonChecked(const char *AName, bool bDown);
    bool ButtonChecked(const char *AName, bool bDefault) const;
    // The drop-down the button's click shows: made once, then attached to the button.
    QMenu *ExportAndPrintMenu();
    QMenu *HelpMenu();
    // The modifier keys of the click being handled (consumed by the handler).
    TShiftState ClickShift();
    TShiftState FMouseShift = 0;
    bool FbMouseShiftValid = false;
    std::vector<QToolBar *> FToolBars;
    QObject *FNotePressFilter = nullptr;
    QMenu *FExportAndPrintMenu = nullptr;
    QMenu *FHelpMenu = nullptr;
    // Before the bars exist the two states are kept here.
    bool FbJustifyHorzAll = false;
    bool FbKeepWidthMode = false;
};
