// The operation panel beside the work area: six buttons over two category panels, one
// holding the operating instructions and one the health checkup, one expanded at a time.
// It shares a splitter with the work area, on its left or right.
#pragma once

#include "shell/KvMainConcern.h"

#include <QString>

class QFrame;
class QSplitter;
class QToolButton;
class QWidget;

class TFormVyx4Main_OperationPanel : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // The panel (hidden) and the splitter around the work area, made once with the window.
    void CreatePanel();
    QFrame *Panel() const { return FPanel; }
    QSplitter *Splitter() const { return FSplitter; }
    QToolButton *Button(const char *AName) const;
    QWidget *CategoryPanel_OperatingInstruction() const { return FCategory[0]; }
    QWidget *CategoryPanel_HealthCheckup() const { return FCategory[1]; }

    // True shows the panel, checks its menu item and presses its tool button; false
    // hides, unchecks and releases them together.
    void ShowOperationPanel(bool bShow);
    bool OperationPanelVisible() const;

    void MoveOperationPanelToLeft();
    void MoveOperationPanelToRight();
    bool OperationPanelIsOnRight() const { return FbOnRight; }
    void ToggleOperationPanelSide();

    bool HealthCheckupPanelIsExpanded() const;
    // Expanded with the health checkup refreshed.
    void ExpandHealthCheckupPanel();
    void ExpandOperatingInstructionPanel();
    bool OperatingInstructionWindowVisible() const;

    // The two windows docked into their category panels, the instructions expanded.
    void DockPanelForms();

    // --- the buttons
    void sbtnPanelToggleToHealthCheckupClick() { ExpandHealthCheckupPanel(); }
    void sbtnPanelToggleToOperatingInstructionClick() { ExpandOperatingInstructionPanel(); }
    void sbtnPanelHideClick() { ShowOperationPanel(false); }
    void sbtnPanelUpdateHealthCheckupReportClick();
    void sbtnPanelMoveToAnotherSideClick() { ToggleOperationPanelSide(); }

private:
    QSplitter *FSplitter = nullptr;
    QFrame *FPanel = nullptr;
    // Instructions, health checkup: each a header button over its contents.
    QWidget *FCategory[2] = {};
    QToolButton *FHeader[2] = {};
    QWidget *FContent[2] = {};
    QWidget *FDocked[2] = {};
    bool FbOnRight = false;
    bool FbDocked = false;

    void Expand(int AIndex);
};
