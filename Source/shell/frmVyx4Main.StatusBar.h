// The main window's status bar and caption. The panels are not built yet: the core and
// the other concerns already call the members that will write them.
#pragma once

class TFormVyx4Main;

class TFormVyx4Main_StatusBar
{
public:
    explicit TFormVyx4Main_StatusBar(TFormVyx4Main &AForm) : Form(AForm) {}
    TFormVyx4Main_StatusBar(const TFormVyx4Main_StatusBar &) = delete;
    TFormVyx4Main_StatusBar &operator=(const TFormVyx4Main_StatusBar &) = delete;

    void UpdateStatusBar_EditMode();
    void UpdateStatusBar_ViewScale();
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    void UpdateStatusBar_ABCInfo();
    void UpdateFormCaption();

private:
    [[maybe_unused]] TFormVyx4Main &Form;
};
