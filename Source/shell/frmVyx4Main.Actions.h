// The main window's action table: every command a user reaches is one row (the QAction's
// objectName, caption, shortcut text, the edit modes it is enabled in, the member it
// calls and its checked and enabled predicates). Menus, pop-ups, tool buttons (through
// setDefaultAction) and the keys' fallback all reach commands through the QActions made
// from it, so a check mark or an enabled state is kept in one place. The menu, tool-bar
// and pop-up work fills the rows; the keys already run theirs.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <QString>

#include <vector>
#include <cstdint>
#include <span>

class QAction;

// One row of the table each, in table order.
enum TVyx4MainAction : uint16_t {
    maUndo,
    maRedo,
    maEditMode_Standard,
    maEditMode_Extend,
    maEditMode_Page,
    maEditMode_Layout,
    maToggleEditMode,
    maToggleEditMode_StandardAndExtend,
    maZoomIn,
    maZoomOut,
    maSaveFile,
    maApplicationOptions,
    // The main menu's items, menu by menu (the items above keep their rows).
    maNewFile,
    maOpenFile,
    maSaveAs,
    maOpenFileFromWindowsClipboard,
    maOpenAutoSaveFile,
    maTemplate_NewFile,
    maTemplate_Apply,
    maTemplate_ClearAll,
    maTemplate_SaveAs,
    maExportToImageFile,
    maExportToPdf,
    maExportToWordDoc,
    maExportCurrPageOrSelectionToWindowsClipboard,
    maExportToMidiFile,
    maPrint,
    maDocInfo,
    maExit,
    maCopy,
    maCut,
    maPaste,
    maSetupPaper,
    maSetupTitle,
    maEditTextFonts,
    maEditNoteFonts,
    maEditNoteHorzSpacing,
    maEditOptionsParam_VertSpacing_Note,
    maEditOptionsParam_Arc,
    maEditOptionsParam_Chord,
    maEditOptionsParam_Accomp,
    maEditOptionsParam_DrumPitchChar,
    maEditOptionsParam_Lyric,
    maEditOptionsParam_FitFactor,
    maEditOptionsParam_SpecialMeter,
    maSetHorzSpacingFavoriteToVeryNarrow,
    maSetHorzSpacingFavoriteToNarrow,
    maSetHorzSpacingFavoriteToNormal,
    maSetHorzSpacingFavoriteToWidely,
    maSetHorzSpacingFavoriteToVeryWidely,
    maSetHorzSpacingFavoriteToLinear,
    maSetHorzSpacingFavoriteToSameGap,
    maSetVertSpacingFavoriteToNarrow,
    maSetVertSpacingFavoriteToNormal,
    maSetVertSpacingFavoriteToWidely,
    maViewScalePercent25,
    maViewScalePercent50,
    maViewScalePercent75,
    maViewScalePercent100,
    maViewScalePercent150,
    maViewScalePercent200,
    maViewScalePercent500,
    maToggleAuxInfoVisible,
    maShowAuxInfoAll,
    maShowAuxInfoGrid,
    maShowAuxInfoBarNumber,
    maShowAuxInfoLineNumber,
    maShowAuxInfoPageNumber,
    maShowAuxInfoReturnSymbol,
    maShowAuxInfoAttachmentsSymbol,
    maShowAuxInfoPageSymbol,
    maShowAuxInfoLyricVerseStart,
    maShowAuxInfoAWCoefLockedMarker,
    maShowAuxInfoSymbolAttachIndicator,
    maShowAuxInfoPageMarginMarker,
    maShowAuxInfoRulesCheckLyric,
    maShowAuxInfoHidedSymbol,
    maShowOperationPanel,
    maShowStartWorkWindow,
    maShowFloatToolWindow,
    maAlwaysTop,
    maSetFileAssociate,
    maHealthCheckup,
    maCheckMidioutDevice,
    maCalcKeyAndTempo,
    maZoomDuration,
    maRewriteAccidental,
    maTranspose,
    maAdjustFontSize,
    maProcessAttachmentsOfSelection,
    maExtractParts,
    maShowTaoDiToolWindow,
    maSpeedEntry,
    maShellExecute_CharMap,
    maShellExecute_EudcEdit,
    maRedraw,
    maVideo,
    maShowQuickStartWindow,
    maShowOperatingInstruction,
    maTutorialVideo1,
    maTutorialVideo2,
    maTutorial_QuickStart,
    maTutorial_MakeSong,
    maTutorial_MakeChorus,
    maTutorial_MakeInstrument,
    maTutorial_MakeXiQu,
    maTutorial_Layout,
    maTutorial_MelodyAndText,
    maTutorial_UsingAttachBranch,
    maTutorial_Appendix1,
    maTutorial_Appendix2,
    maVewExported,
    maWhatsNew,
    maContact,
    maAbout,
    maCount,
    // The pop-up menus' items follow the rows above; they are found by name.
    maPopupFirst = maCount
};

// A set of edit modes: bit (1 << mode).
using TVyx4EditModes = uint8_t;
constexpr TVyx4EditModes EditModes_Of(TVyx4EditMode AMode)
{
    return TVyx4EditModes(1u << AMode);
}
constexpr TVyx4EditModes EditModes_All =
    EditModes_Of(emStandard) | EditModes_Of(emExtend) | EditModes_Of(emPage) | EditModes_Of(emLayout);

struct TrecVyx4MainActionRow
{
    TVyx4MainAction Id;
    const char *Name;         // the QAction's objectName
    const char16_t *Caption;
    const char *ShortCut;     // as the menus show it ("Ctrl+Shift+Z"); empty for none
    TVyx4EditModes EditModes; // enabled only in these
    // What the action does: true when it was done (a key that ran it is used up).
    bool (*Member)(TFormVyx4Main &AForm);
    // nullptr: not checkable; else checked exactly while it answers true.
    bool (*Checked)(const TFormVyx4Main &AForm);
    // nullptr: enabled in its edit modes; else also only while it answers true.
    bool (*Enabled)(const TFormVyx4Main &AForm);
};

class TFormVyx4Main_Actions : public KvMainConcern
{
public:
    // Makes one QAction per row, owned by the form.
    explicit TFormVyx4Main_Actions(TFormVyx4Main &AForm);
    // The actions go with the table: nothing triggers a row of a table that is gone.
    ~TFormVyx4Main_Actions();

    // Every row: the main rows, then the pop-up menus' rows (their Id is their index).
    static std::span<const TrecVyx4MainActionRow> Rows();
    // The pop-up menus' items (frmVyx4Main.Actions.Popup.cpp), in the order of their menus.
    static std::span<const TrecVyx4MainActionRow> PopupRows();

    QAction *Action(TVyx4MainAction AId) const { return FActions[AId]; }
    // The action of that objectName; nullptr when none.
    QAction *FindAction(const QString &AName) const;

    // Runs the action's member when it is enabled now: its answer, false when disabled.
    // Triggering the QAction runs the same.
    bool Run(TVyx4MainAction AId);
    // Enabled and checked states of every action from the edit mode and the predicates;
    // called after every action and every change of the edit mode.
    void UpdateActions();

    bool IsEnabledNow(TVyx4MainAction AId) const;

private:
    std::vector<QAction *> FActions;
};
