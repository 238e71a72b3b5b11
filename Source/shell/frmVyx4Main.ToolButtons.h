// The main window's tool-bar buttons and their small commands. Not built yet: the core
// already calls the members that keep the buttons in step.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <QString>

class QToolBar;
class QToolButton;

class TFormVyx4Main_ToolButtons : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // The tool-bar button of that objectName ("tbtnUndo"); nullptr when there is none.
    QToolButton *Button(const QString &AName) const;
    // The tool bar of that objectName ("ToolBarModeStandard_Buttons"); nullptr when none.
    QToolBar *ToolBar(const QString &AName) const;

    // The justify-all button is down exactly while every paragraph is justified.
    void UpdateButtonStatus_tbtnJustifyHorzAll();

    // The justify-all button ("两端对齐") is down. Until the tool bars are built the
    // buttons are states the program and tests set.
    bool IsJustifyHorzAll() const { return FbJustifyHorzAll; }
    void SetJustifyHorzAll(bool Value) { FbJustifyHorzAll = Value; }
    // The layout mode's line-lock button is down.
    bool IsKeepWidthMode() const { return FbKeepWidthMode; }
    void SetKeepWidthMode(bool Value) { FbKeepWidthMode = Value; }

    // --- states the view commands and menus keep in step; the tool bars fill them in.
    // The aid button ("辅助信息") pressed or released.
    void SetDown_tbtnShowAuxInfo(bool bDown);
    // The operation-panel button pressed or released with the panel.
    void SetDown_tbtnShowOperationPanel(bool bDown);
    // The coloured-display button shows the current group.
    void UpdateButton_tbtnHighlightedMode();
    // The mode's button pressed (the others released) and the mode's tool bars shown.
    void UpdateModeButtonsAndBars(TVyx4EditMode AEditMode);

private:
    bool FbJustifyHorzAll = false;
    bool FbKeepWidthMode = false;
};
