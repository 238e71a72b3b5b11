// The main window's tool-bar buttons and their small commands. Not built yet: the core
// already calls the members that keep the buttons in step.
#pragma once

class TFormVyx4Main;

class TFormVyx4Main_ToolButtons
{
public:
    explicit TFormVyx4Main_ToolButtons(TFormVyx4Main &AForm) : Form(AForm) {}
    TFormVyx4Main_ToolButtons(const TFormVyx4Main_ToolButtons &) = delete;
    TFormVyx4Main_ToolButtons &operator=(const TFormVyx4Main_ToolButtons &) = delete;

    // The justify-all button is down exactly while every paragraph is justified.
    void UpdateButtonStatus_tbtnJustifyHorzAll();

private:
    [[maybe_unused]] TFormVyx4Main &Form;
};
