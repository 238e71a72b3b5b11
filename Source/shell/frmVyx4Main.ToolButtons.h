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
};
