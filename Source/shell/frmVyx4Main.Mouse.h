// The mouse in the score view: clicks, double clicks and dragging by edit mode. Not built
// yet: the score view's events already arrive at these members.
#pragma once

#include "platform/shell/Keyboard.h"
#include "shell/KvMainConcern.h"
#include "controls/Vyx4.Component.ScorePanel.h"

#include <cstdint>

class TFormVyx4Main_Mouse : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    void OnScorePanelEvent_PaintBoxMouseMove(TShiftState Shift, int32_t X, int32_t Y, bool bDragging,
                                             bool bStartDragging);
    void OnScorePanelEvent_PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void OnScorePanelEvent_PaintBoxMouseDblClick();
};
