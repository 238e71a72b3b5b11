// The main window's status bar and caption. The panels are not built yet: the core and
// the other concerns already call the members that will write them.
#pragma once

#include "shell/KvMainConcern.h"

class TFormVyx4Main_StatusBar : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    void UpdateStatusBar_EditMode();
    void UpdateStatusBar_ViewScale();
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    void UpdateStatusBar_ABCInfo();
    void UpdateFormCaption();
};
