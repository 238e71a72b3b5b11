// The main window's commands that change how the score is shown, the edit mode, the tab
// of the work area and undo: they change no text (undo and redo put a stored text back).
// Menus, tool bars and keys call the same members. Each returns true unless stated.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

class TFormVyx4Main_ViewCommands : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // --- edit mode
    bool Operation_SetEditMode(TVyx4EditMode AEditMode);
    // Standard, extend, page, layout, then standard again.
    bool Operation_ToggleEditMode();
    // Standard to extend; every other mode to standard.
    bool Operation_ToggleEditMode_StandardAndExtend();

    // --- zoom and view position
    bool Operation_SetViewScaleLevel(TVyx4ViewScaleLevel Value);
    // The next level above (in) or below (out) the view's factor.
    bool Operation_Zoom(bool bOut);
    // By 1.1 about the mouse pointer, within the view's scale limits.
    bool Operation_ZoomAtCenter(bool bOut);
    bool Operation_SetViewLocation(const TGPPointF &NewLocation_LT);
    void UpdateHMI_ViewScale();
    void UpdateTransformInfo(const TrecVyx4GraphicsTransformInfo &ANewTransform);
    void UpdateViewScale_Menu();

    // --- tabs and the text tab
    // The work area's tab changed: recompile and redraw; the text tab selects the text of
    // what is selected or highlighted in the score.
    void PageControlWorkAreaChange();
    bool PageControlIsScore() const;
    // Switches the text tab between coloured read-only and plain editable text.
    bool Operation_ToggleABCSynHighlight();
    bool Operation_Redraw();

    // --- undo and redo (nothing before the first load)
    bool Operation_Undo();
    bool Operation_Redo();

};
