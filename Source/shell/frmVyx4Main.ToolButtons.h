// The main window's tool-bar buttons and their small commands. Not built yet: the core
// already calls the members that keep the buttons in step.
#pragma once

#include "shell/KvMainConcern.h"

class TFormVyx4Main_ToolButtons : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // The justify-all button is down exactly while every paragraph is justified.
    void UpdateButtonStatus_tbtnJustifyHorzAll();

    // The justify-all button ("两端对齐") is down. Until the tool bars are built the
    // buttons are states the program and tests set.
    bool IsJustifyHorzAll() const { return FbJustifyHorzAll; }
    void SetJustifyHorzAll(bool Value) { FbJustifyHorzAll = Value; }
    // The layout mode's line-lock button is down.
    bool IsKeepWidthMode() const { return FbKeepWidthMode; }
    void SetKeepWidthMode(bool Value) { FbKeepWidthMode = Value; }

private:
    bool FbJustifyHorzAll = false;
    bool FbKeepWidthMode = false;
};
