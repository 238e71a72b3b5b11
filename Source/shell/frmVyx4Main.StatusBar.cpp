#include "shell/frmVyx4Main.StatusBar.h"

#include "shell/frmVyx4Main.h"

// The panels and the caption join here.

void TFormVyx4Main_StatusBar::UpdateStatusBar_EditMode() {}

void TFormVyx4Main_StatusBar::UpdateStatusBar_ViewScale() {}

void TFormVyx4Main_StatusBar::UpdateStatusBar_CartePosInfo() {}

void TFormVyx4Main_StatusBar::UpdateStatusBar_TotalInfo() {}

void TFormVyx4Main_StatusBar::UpdateStatusBar_ABCInfo() {}

void TFormVyx4Main_StatusBar::UpdateFormCaption() {}
