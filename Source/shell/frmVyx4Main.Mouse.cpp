#include "shell/frmVyx4Main.Mouse.h"

#include "shell/frmVyx4Main.h"

// The mouse handling of the edit modes joins here.

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseMove(TShiftState, int32_t, int32_t, bool, bool) {}

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseDown(TMouseButton, TShiftState, int32_t, int32_t) {}

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseUp(TMouseButton, TShiftState, int32_t, int32_t) {}

void TFormVyx4Main_Mouse::OnScorePanelEvent_PaintBoxMouseDblClick() {}
