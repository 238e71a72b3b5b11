// The mouse in the score view: clicks, double clicks and dragging by edit mode. Not built
// yet: the score view's events already arrive at these members.
#pragma once

#include "platform/shell/Keyboard.h"
#include "shell/Vyx4.Component.ScorePanel.h"

#include <cstdint>

class TFormVyx4Main;

class TFormVyx4Main_Mouse
{
public:
    explicit TFormVyx4Main_Mouse(TFormVyx4Main &AForm) : Form(AForm) {}
    TFormVyx4Main_Mouse(const TFormVyx4Main_Mouse &) = delete;
    TFormVyx4Main_Mouse &operator=(const TFormVyx4Main_Mouse &) = delete;

    void OnScorePanelEvent_PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y, bool bDragging,
                                             bool bStartDragging);
    void OnScorePanelEvent_PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseDblClick();

private:
    [[maybe_unused]] TFormVyx4Main &Form;
};
