// The main window's tool windows: the health checkup window docked in the side panel,
// refreshed after a document is loaded and by the panel's update button; the floating
// tool window the program made at start-up, shown and hidden here; the quick-start
// window; the operating instructions docked in the side panel.
#pragma once

#include "shell/KvMainConcern.h"

class QWidget;

class TFormVyx4Main_Tools : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // With the health checkup window existing: the full rules check of the current model
    // and the window refreshed; nothing otherwise.
    void HealthCheckup_UpdateWindow();
    // Creates the window docked into the panel, below its update button (once; later calls
    // give the window there is).
    QWidget *HealthCheckup_CreateWindow(QWidget *APanel, const QWidget *AUpdateButton);

    // --- the floating tool window (nothing while it does not exist)
    // Hidden; or shown in front with the page of the current edit mode.
    void ShowFloatToolWindow(bool bShow);
    // The same, with the check of its menu item.
    void Operation_ShowFloatTool(bool bShow);
    void Operation_ToggleFloatTool();
    // The window was hidden (by its close box as well): the menu item is unchecked.
    void FloatToolFormHidden();
    // Its special-text buttons drawn again in the attached texts' fonts (after a load, and
    // after those fonts change).
    void Operation_UpdateExternalSymbolOfFloatToolWindowWhenAttachTextFontChanged();

    // --- the quick-start window: true shows it (one at a time), false frees it.
    void ShowQuickStartWindow(bool bNewStatus);
    // Shows it unless it is showing.
    void Operation_QuickStart();

    // Creates the operating instructions docked into the panel (once; later calls give
    // the window there is).
    QWidget *OperatingInstruction_CreateWindow(QWidget *APanel);
};
