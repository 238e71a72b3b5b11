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
    // The level whose factor is the view's within 0.01 (tried from 25% up); -1 for none.
    int ViewScaleLevelShown() const;
    static int ViewScaleLevelOfFactor(float AFactor);

    // --- display aids: each toggle inverts its flag, its item's check follows, repaint
    bool Operation_ToggleAuxInfo(bool TrecVyx4AuxInfo::*AFlag);
    bool Operation_ToggleAuxInfo_ShowBarNumber();
    bool Operation_ToggleAuxInfo_ShowLineNumber();
    bool Operation_ToggleAuxInfo_ShowPageNumber();
    bool Operation_ToggleAuxInfo_ShowRulesCheckLyricMarker();
    bool Operation_ToggleAuxInfo_ShowGrid();
    bool Operation_ToggleAuxInfo_ShowPageMarginMarker();
    bool Operation_ToggleAuxInfo_ShowHidedSymbol();
    bool Operation_ToggleAuxInfo_ShowSymbolAttachIndicator();
    bool Operation_ToggleAuxInfo_ShowAWCoefLockedMarker();
    bool Operation_ToggleAuxInfo_ShowReturnSymbol();
    bool Operation_ToggleAuxInfo_ShowLyricVerseStart();
    bool Operation_ToggleAuxInfo_ShowAttachmentsSymbol();
    bool Operation_ToggleAuxInfo_ShowPageSymbol();
    // All on; the aid button keeps its state.
    bool Operation_SetAuxInfoVisibleToAll();
    // The defaults; the aid button pressed.
    bool Operation_SetAuxInfoVisibleToDefault();
    // All off; the aid button released.
    bool Operation_SetAuxInfoVisibleToNone();
    // None when any aid is shown, else the defaults.
    bool Operation_ToggleAuxInfoVisible_NoneOrDefault();
    static bool AuxInfoIsShowed();

    // --- tool windows
    // The ocarina window is not built yet: never visible, showing it reports not built.
    bool Operation_ShowTaoDiTool(bool bShow);
    bool Operation_ToggleTaoDiTool();
    bool TaoDiToolWindowVisible() const;
    // The layout mode's advance-width window: false when it does not exist or, when
    // showing, outside layout mode.
    bool Operation_SetAdjustAWFloatWindowVisible(bool bVisible);
    bool Operation_ToggleShowAdjustAWFloatWindow();
    // The document statistics window.
    bool Operation_ShowDocInfo();
    // Play-to-enter input: standard mode only ("此功能必须在标准模式下操作！").
    bool Operation_SpeedEntry();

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
    void LeaveInPlaceEditingAfterUndo();
    int32_t FLyricLockMode = 0;

    // The page background, the mode's check and the picture after a change of the mode.
    void HighlightedMode_Update();
};
