// The main window's commands that change how the score is shown, the edit mode, the tab
// of the work area and undo: they change no text (undo and redo put a stored text back).
// Menus, tool bars and keys call the same members. Each returns true unless stated.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <QString>

#include <cstdint>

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

    // --- the coloured display
    // A group outside 0 .. 3 switches the coloured display off and keeps the stored
    // group; 0 .. 3 switches it on with that colour group. Then the page background, the
    // mode's menu item and a redraw.
    void HighlightedMode_SetGroup(int32_t AGroupIndex);
    void HighlightedMode_Toggle();

    // --- the application options: the dialog on that tab; on OK the remembered folders,
    // the page background, the coloured display's menu item and a redraw follow the new
    // options. No undo step.
    bool Operation_EditApplicationOptions(int32_t AInitTabIndex);

    // --- the lyric lock: 0 automatic, 1 always, 2 never; shown in the status bar
    void SetLyricLockMode(int32_t AMode);
    int32_t LyricLockMode() const { return FLyricLockMode; }
    // The status bar's text of the mode; "歌词锁定未知" for another value.
    static QString LyricLockModeCaption(int32_t AMode);
    // The lyric-lock dialog comes with the dialogs; nothing is applied before.
    void SelectLyricLockMode();

    // --- undo and redo (nothing before the first load)
    bool Operation_Undo();
    bool Operation_Redo();

private:
    int32_t FLyricLockMode = 0;

    // The page background, the mode's check and the picture after a change of the mode.
    void HighlightedMode_Update();
};
