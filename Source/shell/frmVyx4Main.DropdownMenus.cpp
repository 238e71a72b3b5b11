/*
 * Builds the drop-down menus of the main form from one flat layout table and turns the chosen item
 * into a command. Menu() makes a menu the first time it is asked for and keeps it in FMenus, so
 * later calls get the same object. The click handlers take the item's action value, look it up by
 * comparison or in a small table, and forward to the form's command, clipboard or view parts.
 * Their result is the result of that command; showing a help text counts as false. Two menus, line
 * gap and font size, also remember the chosen position in fields of the class. Rows, names and
 * indexes refer to each other by position, so they have to be changed together.
 */
#include "shell/frmVyx4Main.DropdownMenus.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include <vector>

namespace {

// Object names of the menus, also the keys that MenuByName compares against. The position of a
// name is its menu index: "DropdownMenu_Barlines" stands at 1, so Menu(1) builds the menu with
// that name.
constexpr const char *DropdownMenus_Names[] = {
    "DropdownMenu_Meters",         "DropdownMenu_Barlines",         "DropdownMenu_Notes",
    "DropdownMenu_GraceAndChord",  "DropdownMenu_ArcAndFangiZi",    "DropdownMenu_Lyric",
    "DropdownMenu_Text",           "DropdownMenu_AttachBranch",     "DropdownMenu_Brace",
    "DropdownMenu_Articulations",  "DropdownMenu_Force",            "DropdownMenu_AttachArc",
    "DropdownMenu_AttachFangZi",   "DropdownMenu_AttachText",       "DropdownMenu_AttachExtend",
    "DropdownMenu_HorzSpacingFavorite", "DropdownMenu_AdjustRightlineSpacing", "DropdownMenu_TitleBlock",
    "DropdownMenu_AdjustFontSize",
};

// The drop-downs in the order of their names above.
enum TDropdownMenuIndex : uint8_t {
    // The values start at 0 without gaps because they index both the name table and FMenus. A new
    // menu goes before dmCount, with its name at the same position in the table above.
    dmMeters,
    dmBarlines,
    dmNotes,
    dmGraceAndChord,
    dmArcAndFangiZi,
    dmLyric,
    dmText,
    dmAttachBranch,
    dmBrace,
    dmArticulations,
    dmForce,
    dmAttachArc,
    dmAttachFangZi,
    dmAttachText,
    dmAttachExtend,
    dmHorzSpacingFavorite,
    dmAdjustRightlineSpacing,
    dmTitleBlock,
    dmAdjustFontSize,
    // The number of drop-downs, not a menu itself.
    dmCount
};
// Catches a name or an index added on one side only. It compares counts, not order: two swapped
// names still compile, and BuildMenu would then give each of the two menus the other's name.
static_assert(std::size(DropdownMenus_Names) == dmCount);

// How the menus are laid out: a dlMenu row starts menu Menu; items are action rows.
enum TDropdownLayoutKind : uint8_t { dlMenu, dlItem, dlSeparator, dlHeading, dlSubMenu, dlEndSubMenu };

// One step in building a menu. Only the fields that belong to the row's Kind are read; the others
// hold fillers, which keeps the table flat and lets one loop interpret it. The table has no end
// marker for a menu: its rows run until the next dlMenu row or the end of the table.
struct TrecDropdownLayoutRow
{
    // Decides which of the other fields count; BuildMenu switches on it.
    TDropdownLayoutKind Kind;
    // Other kinds of row carry maCount here, which is no real action.
    TVyx4MainAction Item; // dlItem's action
    // Zero in the other rows, and zero is also dmMeters, so this must be read only after checking
    // that Kind is dlMenu.
    uint8_t Menu;         // dlMenu's index
    // Null in the other rows. The text is UTF-16 and zero-terminated, as QString::fromUtf16 needs
    // when it gets no length.
    const char16_t *Text; // headings and submenu captions
};

// clang-format off
const TrecDropdownLayoutRow DropdownMenus_Layout[] = {
    {dlMenu, maCount, dmMeters, nullptr},
    {dlItem, maDropdownMenu_Meters_Freedom, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_2, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_2_2, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_3_2, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_2_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_3_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_4_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_5_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_6_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_7_4, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_8_4, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_2_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_3_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_4_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_5_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_6_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_7_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_8_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_9_8, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_12_8, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_Any, 0, nullptr},
    {dlMenu, maCount, dmBarlines, nullptr},
    {dlItem, maDropdownMenu_Barlines_Double, 0, nullptr},
    {dlItem, maDropdownMenu_Barlines_Dashed, 0, nullptr},
    {dlItem, maDropdownMenu_Barlines_RepeatBoth, 0, nullptr},
    {dlMenu, maCount, dmNotes, nullptr},
    {dlItem, maDropdownMenu_Notes_SetDuration, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationGroup, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationUp, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationDown, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"设置减时线数量"},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_None, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_1, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_2, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_3, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_4, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ToggleUnderlines, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"升降号"},
    {dlItem, maDropdownMenu_Notes_Accidental_None, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Sharp, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Flat, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Natural, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"调整音高"},
    {dlItem, maDropdownMenu_Notes_Up8th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Down8th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UpHalf, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DownHalf, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Up2th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Down2th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Up3th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Down3th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Up4th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Down4th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Up5th, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Down5th, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"装饰音(技法)"},
    {dlItem, maDropdownMenu_Notes_Articulation_None, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_BoYin, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_ZhongYin, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_DunYin, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_BaoChiYin, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_YanChangYin, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_ChanYin, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToRest, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToX, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToDrum, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Edit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"隐藏"},
    {dlItem, maDropdownMenu_Notes_Hide_Toggle, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_All, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_None, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_DetailSetup, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlSubMenu, maCount, 0, u"减时线连接"},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Toggle, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_SpecialMeter, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Auto, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Yes, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_No, 0, nullptr},
    {dlEndSubMenu, maCount, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Font, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DrumFont, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Help, 0, nullptr},
    {dlMenu, maCount, dmGraceAndChord, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_SetWithDialog, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_FromSelection, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_QuickAdd, 0, nullptr},
    {dlItem, maDropdownMenu_GranceAndChord_AddLeftGraceByMouse, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_Delete, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_AddWithDialog, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_FromSelection, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_Delete, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_SetWithDialog, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_FromSelection, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_AddByMouse, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_QuickAdd, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_Delete, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_GlobalEdit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_GranceAndChord_Help, 0, nullptr},
    {dlMenu, maCount, dmArcAndFangiZi, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AddOrExtend, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AddTuplet, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AdjustYPos, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddLeft, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_FangZi_Add, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_FangZi_Edit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_ClearAllArcs, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AddArcToFitLyirc, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Help, 0, nullptr},
    {dlMenu, maCount, dmLyric, nullptr},
    {dlItem, maDropdownMenu_Lyric_AddVerse, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_AddVerseByMouse, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_AddSecondVerse, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_EditVerse, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_EditSingle, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Move, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_YiYinDuoZi, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_YiZiDuoYin, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_VerseNumber, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Delete, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_CopyPaste, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_SetupFont, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_MergeAllVersesWithinSection, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Lock, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Help, 0, nullptr},
    {dlMenu, maCount, dmText, nullptr},
    {dlItem, maDropdownMenu_Text_AddText, 0, nullptr},
    {dlItem, maDropdownMenu_Text_EditText, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddAttachText, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddAttachText_Simple, 0, nullptr},
    {dlItem, maDropdownMenu_Text_EditAttachText, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddMemo, 0, nullptr},
    {dlItem, maDropdownMenu_Text_EditMemo, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddMeterChange, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddKeyChangeMarker, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddTempoChange, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddBarNumber_Selection, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddBarNumber_Caret, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_Font, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Text_Help, 0, nullptr},
    {dlMenu, maCount, dmAttachBranch, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Add_Normal, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Add_Inline, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_FromSel, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_FromPaste, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Transpose, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ToggleAutoAlign, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_CopyToInternalClipboard, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ConvertSelectionToTwoBranches, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Help, 0, nullptr},
    {dlMenu, maCount, dmBrace, nullptr},
    {dlHeading, maCount, 0, u"将选区行作为多声部处理："},
    {dlItem, maDropdownMenu_Brace_AlignLinesOnly, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_BrachOnly, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_PartNameOnly, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBrach, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceAndPartName, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceThenAlignLines, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_RestoreToSinglePart, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_ConvertSelectionToTwoBranches, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_AddSolidLineToBarline, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_EditPartNameList, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_EditType, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_Help, 0, nullptr},
    {dlMenu, maCount, dmArticulations, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS1, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS2, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno1, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno2, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS3, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS12, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS13, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS23, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno3, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno12, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno13, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno23, 0, nullptr},
    {dlMenu, maCount, dmForce, nullptr},
    {dlItem, maDropdownMenu_Force_ppp, 0, nullptr},
    {dlItem, maDropdownMenu_Force_pp, 0, nullptr},
    {dlItem, maDropdownMenu_Force_ff, 0, nullptr},
    {dlItem, maDropdownMenu_Force_fff, 0, nullptr},
    {dlMenu, maCount, dmAttachArc, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddOrExtendArc, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddFull, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddLeft, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddRight, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_Help, 0, nullptr},
    {dlMenu, maCount, dmAttachFangZi, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_AddFull, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_AddLeft, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_AddRight, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_RepeatNoCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_WaveLine, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_DashedLine, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_SolidLine, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_Help, 0, nullptr},
    {dlMenu, maCount, dmAttachText, nullptr},
    {dlItem, maDropdownMenu_AttachText_Add, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_Add_Simple, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_CopyPaste, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_Help, 0, nullptr},
    {dlMenu, maCount, dmAttachExtend, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Add, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Add_Simple, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Edit, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_CopyPaste, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Help, 0, nullptr},
    {dlMenu, maCount, dmHorzSpacingFavorite, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_0, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_1, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_2, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_3, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_4, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_5, 0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_6, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_0, 0, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_1, 0, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_2, 0, nullptr},
    {dlMenu, maCount, dmAdjustRightlineSpacing, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_4th, 0, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_5th, 0, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_6th, 0, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_7th, 0, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_8th, 0, nullptr},
    {dlMenu, maCount, dmTitleBlock, nullptr},
    {dlHeading, maCount, 0, u"标准标题："},
    {dlItem, maDropdownMenu_TitleBlock_Normal_Setup, 0, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_Normal_Edit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlHeading, maCount, 0, u"特殊标题："},
    {dlItem, maDropdownMenu_TitleBlock_AsPageSymbol_Add, 0, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_AsPageSymbol_Edit, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_SetupFont, 0, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_AddSecond, 0, nullptr},
    {dlMenu, maCount, dmAdjustFontSize, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_Note, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_Lyric, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_TitleBlock, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_Note_2, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_WithDialog, 0, nullptr},
    {dlSeparator, maCount, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Note, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Text, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Color, 0, nullptr},
};
// clang-format on

struct TrecDropdownMeter
{
    // The key that DropdownMenus_Find compares; it must be unique within the table, because the
    // first match wins.
    TVyx4MainAction Item;
    // The two numbers of the meter in the order TrecVyx4Meter::Create takes them: the upper one
    // first, then the lower. For the 6_8 item they are 6 and 8.
    int32_t FenZi, FenMu;
};

// Every fixed entry of the meters menu. The Freedom row is the only one with an upper number of 0,
// written as 0 over 4. The Any item has no row here because its numbers come from a dialog, so
// DropdownMenu_MetersClick deals with it before searching.
const TrecDropdownMeter DropdownMenus_Meters[] = {
    {maDropdownMenu_Meters_Freedom, 0, 4}, {maDropdownMenu_Meters_1_2, 1, 2}, {maDropdownMenu_Meters_2_2, 2, 2},
    {maDropdownMenu_Meters_3_2, 3, 2},     {maDropdownMenu_Meters_1_4, 1, 4}, {maDropdownMenu_Meters_2_4, 2, 4},
    {maDropdownMenu_Meters_3_4, 3, 4},     {maDropdownMenu_Meters_4_4, 4, 4}, {maDropdownMenu_Meters_5_4, 5, 4},
    {maDropdownMenu_Meters_6_4, 6, 4},     {maDropdownMenu_Meters_7_4, 7, 4}, {maDropdownMenu_Meters_8_4, 8, 4},
    {maDropdownMenu_Meters_1_8, 1, 8},     {maDropdownMenu_Meters_2_8, 2, 8}, {maDropdownMenu_Meters_3_8, 3, 8},
    {maDropdownMenu_Meters_4_8, 4, 8},     {maDropdownMenu_Meters_5_8, 5, 8}, {maDropdownMenu_Meters_6_8, 6, 8},
    {maDropdownMenu_Meters_7_8, 7, 8},     {maDropdownMenu_Meters_8_8, 8, 8}, {maDropdownMenu_Meters_9_8, 9, 8},
    {maDropdownMenu_Meters_12_8, 12, 8},
};

// An item and the symbol it adds.
struct TrecDropdownOften
{
    // The search key for DropdownMenus_Find.
    TVyx4MainAction Item;
    // Passed on unchanged to AddAttachOftenToHighlight.
    TVyx4AttachmentsGroupItemType_Often Symbol;
};

// Pairs for the articulations menu. The order of the rows does not matter, since they are searched
// by Item; the order the user sees comes from the layout table.
const TrecDropdownOften DropdownMenus_Often[] = {
    {maDropdownMenu_Articulations_DS1, agitoRepeat_DS1},         {maDropdownMenu_Articulations_DS2, agitoRepeat_DS2},
    {maDropdownMenu_Articulations_Segno1, agitoRepeat_Segno1},   {maDropdownMenu_Articulations_Segno2, agitoRepeat_Segno2},
    {maDropdownMenu_Articulations_DS3, agitoRepeat_DS3},         {maDropdownMenu_Articulations_DS12, agitoRepeat_DS12},
    {maDropdownMenu_Articulations_DS13, agitoRepeat_DS13},       {maDropdownMenu_Articulations_DS23, agitoRepeat_DS23},
    {maDropdownMenu_Articulations_Segno3, agitoRepeat_Segno3},   {maDropdownMenu_Articulations_Segno12, agitoRepeat_Segno12},
    {maDropdownMenu_Articulations_Segno13, agitoRepeat_Segno13}, {maDropdownMenu_Articulations_Segno23, agitoRepeat_Segno23},
};

// Kept apart from the table above although the row type is the same, so each click handler accepts
// only the items of its own menu and answers false for the other's.
const TrecDropdownOften DropdownMenus_Force[] = {
    {maDropdownMenu_Force_ppp, agitoForce_ppp},
    {maDropdownMenu_Force_pp, agitoForce_pp},
    {maDropdownMenu_Force_ff, agitoForce_ff},
    {maDropdownMenu_Force_fff, agitoForce_fff},
};

// Linear search shared by the meter, symbol and brace tables. It works for any row type with an
// Item member, and the array is taken by reference so that its length N is deduced at the call.
// The result points into the table itself, so it must not be deleted.
template <typename TRow, size_t N> const TRow *DropdownMenus_Find(const TRow (&ARows)[N], TVyx4MainAction AItem)
{
    for (const TRow &row : ARows)
        if (row.Item == AItem)
            return &row;
    // Callers must test for null before reading the row; the handlers do it with "row && ...",
    // which turns an unknown item into false.
    return nullptr;
}

// The brace command items in menu order; the bits are the nine switches (indent, brace,
// part name, align, message before, message after, undo item, not remove, hide), 2 for
// "the shift state is exactly Shift".
struct TrecDropdownBraceRow
{
    // The search key for DropdownMenus_Find.
    TVyx4MainAction Item;
    // Picks the command that DropdownMenu_BraceClick calls: true for the one ending in _2, which
    // takes six switches, false for the one that takes all nine.
    bool bVariant;
    // Values 0 and 1 are plain off and on; 2 is settled by BraceSwitches at the time of the click.
    // The position gives the meaning, so the order must stay that of the fields in
    // TrecVyx4BraceSwitches after its first one.
    uint8_t Switches[9];
};

// Example: {1, 1, 0, 0, 1, 1, 1, 0, 0} sets the indent and adds the brace, leaves part names and
// alignment alone, shows both messages and adds an undo item. In the three rows marked true the
// last three values are not passed on by DropdownMenu_BraceClick. In this table those are exactly
// the rows that switch alignment on.
const TrecDropdownBraceRow DropdownMenus_BraceRows[] = {
    {maDropdownMenu_Brace_AlignLinesOnly, true, {0, 0, 0, 1, 1, 1, 0, 0, 0}},
    {maDropdownMenu_Brace_BrachOnly, false, {0, 1, 0, 0, 1, 1, 1, 2, 2}},
    {maDropdownMenu_Brace_PartNameOnly, false, {0, 0, 1, 0, 1, 1, 1, 0, 0}},
    {maDropdownMenu_Brace_IndentThenBrach, false, {1, 1, 0, 0, 1, 1, 1, 0, 0}},
    {maDropdownMenu_Brace_IndentThenBraceAndPartName, false, {1, 1, 1, 0, 1, 1, 1, 0, 0}},
    {maDropdownMenu_Brace_IndentThenBraceThenAlignLines, true, {1, 1, 0, 1, 1, 1, 0, 0, 0}},
    {maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, true, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
};

// The drop-down whose layout holds the item; -1 for none.
int DropdownMenus_MenuOf(TVyx4MainAction AItem)
{
    // Holds the menu of the last dlMenu row passed, because item rows do not say which menu they
    // belong to.
    int menu = -1;
    // For maDropdownMenu_Barlines_Dashed the walk sets menu to 0 at the meters row, finds no match
    // there, sets it to 1 at the barlines row and returns 1. An item listed in two menus would be
    // reported for the earlier one.
    for (const TrecDropdownLayoutRow &row : DropdownMenus_Layout) {
        // Kind has to be tested before the value: rows that are not items carry maCount, and a
        // search for maCount would otherwise match a separator.
        if (row.Kind == dlMenu)
            menu = row.Menu;
        else if (row.Kind == dlItem && row.Item == AItem)
            return menu;
    }
    return -1;
}

// A help item (not a question) of that drop-down.
bool DropdownMenus_IsHelpOf(TVyx4MainAction AItem, int AMenu)
{
    // Null when the item has no text at all, so this must be checked first. Question texts are
    // left out because they belong to AskQuestion, which the handlers call in front of a command.
    const TrecVyx4DropdownHelpText *text = TFormVyx4Main_DropdownMenus::HelpText(AItem);
    // The cheap tests stand first; the layout table is walked only for items that do have a help
    // text. An item of another menu fails here, so a handler does not show help for an item that
    // is not its own.
    return text && !text->bQuestion && DropdownMenus_MenuOf(AItem) == AMenu;
}

} // namespace

// Builds no menu; that waits until Menu() is called for the index in question.
TFormVyx4Main_DropdownMenus::TFormVyx4Main_DropdownMenus(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

// The menus are not deleted here. They are created with the form as their Qt parent, and a parent
// deletes its children.
TFormVyx4Main_DropdownMenus::~TFormVyx4Main_DropdownMenus() = default;

// The span looks straight at the static name table, so it stays valid as long as the program runs.
// Element i is the name of Menu(i).
std::span<const char *const> TFormVyx4Main_DropdownMenus::MenuNames()
{
    return DropdownMenus_Names;
}

// The single way to a menu by index, used by MenuByName and by the named accessors. An index below
// 0 or past the end of FMenus gives null, so callers with a computed index have to test the
// result.
QMenu *TFormVyx4Main_DropdownMenus::Menu(int AIndex)
{
    if (AIndex < 0 || AIndex >= int(std::size(FMenus)))
        return nullptr;
    // An empty slot means that the menu has not been built yet. Filling it here keeps the menu a
    // single object: anything attached to it stays attached, and the layout table is read once per
    // menu.
    if (!FMenus[AIndex])
        FMenus[AIndex] = BuildMenu(AIndex);
    return FMenus[AIndex];
}

// Interprets the layout rows of one menu from top to bottom. It expects a valid index, since the
// name table is read unchecked; Menu() tests that first. Each call makes a new menu, so calling it
// past the cache would leave a second menu on the form with the same object name.
QMenu *TFormVyx4Main_DropdownMenus::BuildMenu(int AIndex)
{
    // The form becomes the parent and so the owner; nothing else needs to delete the menu.
    auto *menu = new QMenu(&Form);
    // Lets findChild on the form find the menu by name, though only once it has been built.
    // MenuByName does not depend on this.
    menu->setObjectName(QLatin1String(DropdownMenus_Names[AIndex]));
    // The menus that are open at this point of the table: the drop-down itself at the bottom and
    // the innermost submenu on top. New entries go to the top one.
    std::vector<QMenu *> stack{menu};
    bool bInside = false;
    // For dmBarlines the meters row leaves bInside false and its items are skipped, the barlines
    // row sets it, the next three items are added, and the notes row ends the loop.
    for (const TrecDropdownLayoutRow &row : DropdownMenus_Layout) {
        if (row.Kind == dlMenu) {
            // A second header after our own means that the rows of this menu are done. This break
            // leaves the loop, as it stands outside the switch.
            if (bInside)
                break;
            bInside = row.Menu == AIndex;
            continue;
        }
        // Rows of the menus before ours.
        if (!bInside)
            continue;
        // Read again for every row, because a submenu row before this one may have changed the top
        // of the stack.
        QMenu *dest = stack.back();
        switch (row.Kind) {
        case dlItem:
            // The action comes from the form's action list instead of being made here.
            // QWidget::addAction does not take ownership, so the action outlives the menu and its
            // state, such as checked or enabled, shows wherever it is used.
            dest->addAction(Form.Actions().Action(row.Item));
            break;
        case dlSeparator:
            dest->addSeparator();
            break;
        // This overload creates an action that belongs to the menu. It has no TVyx4MainAction
        // value, so choosing it leads to none of the click handlers below.
        case dlHeading:
            // A heading only names the items below it.
            dest->addAction(QString::fromUtf16(row.Text));
            break;
        case dlSubMenu:
            // The submenu is appended at the current place and pushed at once, so the rows that
            // follow go into it until the matching dlEndSubMenu. Submenus may be nested in this
            // way to any depth.
            stack.push_back(dest->addMenu(QString::fromUtf16(row.Text)));
            break;
        case dlEndSubMenu:
            // The drop-down itself must stay on the stack, otherwise stack.back() above would read
            // from an empty vector. An end row without an open submenu is therefore ignored.
            if (stack.size() > 1)
                stack.pop_back();
            break;
        // Already handled before the switch; listed so that the switch names every kind.
        case dlMenu:
            break;
        }
    }
    // The gap and font-size choices are radio items: one of them at most is checked.
    if (AIndex == dmAdjustRightlineSpacing || AIndex == dmAdjustFontSize) {
        // Made after the loop because it needs the finished list of actions. It is a child of the
        // menu and goes away with it.
        auto *group = new QActionGroup(menu);
        // ExclusiveOptional lets the user clear the checked item again, which the plain Exclusive
        // policy would refuse.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        // actions() gives the direct entries only, not those of submenus; neither of these two
        // menus has a submenu. Entries that are not checkable, such as separators, stay outside
        // the group and keep working as plain commands.
        for (QAction *a : menu->actions())
            if (a->isCheckable())
                group->addAction(a);
    }
    return menu;
}

// Finds a menu by its object name and builds it if needed. The comparison is exact and
// case-sensitive, and an unknown or empty name gives null.
QMenu *TFormVyx4Main_DropdownMenus::MenuByName(const QString &AName)
{
    // This menu is not in the name table because the Menus part of the form owns the way to it.
    // The spelling of the name is the key itself, so correcting it here alone would stop callers
    // from finding the menu.
    if (AName == QLatin1String("DropdonwMenu_HighlightedModeGroup"))
        return DropdonwMenu_HighlightedModeGroup();
    // The position of the name is the index, so the search result can go straight to Menu().
    for (int i = 0; i < int(std::size(DropdownMenus_Names)); ++i)
        if (AName == QLatin1String(DropdownMenus_Names[i]))
            return Menu(i);
    return nullptr;
}

// The accessors from here to DropdownMenu_AdjustFontSize differ only in the index they pass. Each
// builds its menu on the first call and returns the stored one afterwards, so none of them is a
// mere read of a field.
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Meters() { return Menu(dmMeters); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Barlines() { return Menu(dmBarlines); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Notes() { return Menu(dmNotes); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_GraceAndChord() { return Menu(dmGraceAndChord); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZi() { return Menu(dmArcAndFangiZi); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Lyric() { return Menu(dmLyric); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Text() { return Menu(dmText); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranch() { return Menu(dmAttachBranch); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Brace() { return Menu(dmBrace); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Articulations() { return Menu(dmArticulations); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Force() { return Menu(dmForce); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArc() { return Menu(dmAttachArc); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZi() { return Menu(dmAttachFangZi); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachText() { return Menu(dmAttachText); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtend() { return Menu(dmAttachExtend); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavorite() { return Menu(dmHorzSpacingFavorite); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacing() { return Menu(dmAdjustRightlineSpacing); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlock() { return Menu(dmTitleBlock); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSize() { return Menu(dmAdjustFontSize); }

// Forwards to the Menus part of the form; neither FMenus nor the layout table is involved.
QMenu *TFormVyx4Main_DropdownMenus::DropdonwMenu_HighlightedModeGroup()
{
    return Form.Menus().DropdonwMenu_HighlightedModeGroup();
}

// Turns the remembered menu position into a gap index that starts at 3. The 4th item is position 0
// and gives 3, the 8th is position 4 and gives 7. With no choice made the field is negative and
// the answer is 3 as well, so the result cannot tell "nothing chosen" from "4th chosen".
int32_t TFormVyx4Main_DropdownMenus::AdjustRightlineSpacing_Index() const
{
    return FRightlineGapItem < 0 ? 3 : FRightlineGapItem + 3;
}

// ---------------------------------------------------------------------------------
// Help and question texts

const TrecVyx4DropdownHelpText *TFormVyx4Main_DropdownMenus::HelpText(TVyx4MainAction AItem)
{
    // The test against maCount keeps texts without a menu item out of reach here: they may carry
    // maCount as their item, and a search for it must not return the first of them. Such texts are
    // found by name in the overload below.
    for (const TrecVyx4DropdownHelpText &text : HelpTexts())
        if (text.Item == AItem && AItem != maCount)
            return &text;
    return nullptr;
}

// For texts that belong to a named control and not to a menu item, such as the toolbar buttons
// below. The first exact match wins, and null means that there is no such text.
const TrecVyx4DropdownHelpText *TFormVyx4Main_DropdownMenus::HelpText(const QString &AName)
{
    for (const TrecVyx4DropdownHelpText &text : HelpTexts())
        if (AName == QLatin1String(text.Name))
            return &text;
    return nullptr;
}

// Converts the stored UTF-16 lines to a list in the same order. Both the help box and the question
// box build on it.
QStringList TFormVyx4Main_DropdownMenus::HelpLines(const TrecVyx4DropdownHelpText &AText)
{
    QStringList lines;
    for (const char16_t *line : AText.Lines)
        lines << QString::fromUtf16(line);
    return lines;
}

// Both other overloads end here. False means only that there was no text to show; whether the text
// is a question is not checked, so callers that care, like DropdownMenus_IsHelpOf, test it before.
bool TFormVyx4Main_DropdownMenus::ShowHelp(const TrecVyx4DropdownHelpText *AText)
{
    // The lookups return null for an unknown item or name, so their result can be passed in
    // without a check.
    if (!AText)
        return false;
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString::fromUtf16(AText->Title), HelpLines(*AText));
    return true;
}

bool TFormVyx4Main_DropdownMenus::ShowHelp(TVyx4MainAction AItem)
{
    // The same overload set is used twice: HelpText searches by item, and the pointer picks the
    // ShowHelp that displays it.
    return ShowHelp(HelpText(AItem));
}

bool TFormVyx4Main_DropdownMenus::ShowHelp(const QString &AName)
{
    return ShowHelp(HelpText(AName));
}

// The gate in front of commands that change settings, used as "AskQuestion(item) && command". True
// comes only from a Yes to a text marked as a question.
bool TFormVyx4Main_DropdownMenus::AskQuestion(TVyx4MainAction AItem)
{
    const TrecVyx4DropdownHelpText *text = HelpText(AItem);
    // Without a question text the answer is no, so a command placed behind this call does not run.
    // Giving an item such a gate therefore also takes an entry in HelpTexts() with bQuestion set.
    if (!text || !text->bQuestion)
        return false;
    // The question box takes a single string, unlike the help box, which takes the list, so the
    // lines are joined with line breaks first.
    return TQvMyUtilsWindows::MyYesNoBox(HelpLines(*text).join(QStringLiteral("\r\n")), QString::fromUtf16(text->Title));
}

// ---------------------------------------------------------------------------------
// The standard-mode command buttons

void TFormVyx4Main_DropdownMenus::PopupSetDurationMenuUnderButton()
{
    // findChild searches the whole tree below the form by object name. If the button is renamed in
    // the form, nothing fails at compile time; the call simply receives a null widget.
    Form.Commands().CreateAndPopupMenuForSetDuration_FromButton(
        Form.findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration")));
}

// Opens the duration menu when the caret or the start of the selection is on a note, and shows the
// help text of the button otherwise. Without a buffer the help is shown too, because the pointer
// is tested before it is used.
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_SetDurationClick()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->CaretPosIsNote_Or_SelectionStartIsNote()) {
        PopupSetDurationMenuUnderButton();
        return true;
    }
    // NoteInputCount() gives access to the counter itself, so this resets it. After that the "one
    // note typed" test in tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick, which wants exactly
    // 1, no longer holds.
    NoteInputCount() = 0;
    // Unlike the rhythm group button below, this one reports true once its help text has been
    // shown.
    return ShowHelp(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration"));
}

// Tries three things in turn: the duration menu if a single note is meant, then the group menu,
// and last the help text. Without a buffer it does nothing and shows nothing.
bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    // The length is tested first, so the start index is looked up only when exactly one symbol is
    // selected. A selection of one rest or barline is not enough: the symbol must be a note.
    const bool bOneNoteSelected = range.Length == 1 && m->Basic_IsNote(range.StartIndex);
    // After one freshly typed note the rhythm button sets that note's duration instead.
    const bool bOneNoteTyped = NoteInputCount() == 1 && m->Selection_IsEmpty() && m->CaretPos_IsNote();
    // A group needs several notes, so with a single one the button acts like the duration button.
    // Either condition will do; they exclude each other, as the second one asks for an empty
    // selection.
    if (bOneNoteSelected || bOneNoteTyped) {
        PopupSetDurationMenuUnderButton();
        return true;
    }
    // The command decides itself whether a group can be made. Only when it answers false does the
    // help text follow.
    if (Form.Commands().CreateAndPopupMenuForSetDVGroup_FromButton(
            Form.findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup"))))
        return true;
    ShowHelp(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup"));
    // The help has been shown, but no menu was opened, so the click counts as not carried out.
    return false;
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveArcClick()
{
    // The same call with the same arguments as the AddOrExtend item of the arc menu, so button and
    // menu behave alike. The tuplet and FangZi buttons below match their menu items in the same
    // way.
    return Form.Commands().Operation_AddOrRemoveArc_Forward(false, false);
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArcClick()
{
    return Form.Commands().Operation_AddOrRemoveTupletArc();
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZiClick()
{
    return Form.Commands().Operation_AddOrRemoveFangZi(false);
}

// Shared by the toolbar buttons that open a whole drop-down. True says that the menu was put up,
// not that the user chose something from it; the choice arrives separately through the menu's
// actions.
bool TFormVyx4Main_DropdownMenus::PopupUnderButton(QMenu *AMenu, const char *AButtonName)
{
    if (!AMenu)
        return false;
    const QWidget *button = Form.findChild<QWidget *>(QLatin1String(AButtonName));
    // The button serves only to work out the position. It is looked up by object name on every
    // click, so no pointer to a toolbar widget has to be kept valid here.
    KvPopupMenu(*AMenu, TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(button));
    return true;
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_NotesClick()
{
    // The accessor runs before PopupUnderButton, so the first click on this button is also what
    // builds the menu, unless something asked for it earlier. The four buttons below work the same
    // way.
    return PopupUnderButton(DropdownMenu_Notes(), "tbtnToolBarModeStandard_Buttons_Notes");
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_GraceAndChordClick()
{
    return PopupUnderButton(DropdownMenu_GraceAndChord(), "tbtnToolBarModeStandard_Buttons_GraceAndChord");
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_LyricsClick()
{
    return PopupUnderButton(DropdownMenu_Lyric(), "tbtnToolBarModeStandard_Buttons_Lyrics");
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_TextClick()
{
    return PopupUnderButton(DropdownMenu_Text(), "tbtnToolBarModeStandard_Buttons_Text");
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AttachBranchClick()
{
    return PopupUnderButton(DropdownMenu_AttachBranch(), "tbtnToolBarModeStandard_Buttons_AttachBranch");
}

// ---------------------------------------------------------------------------------
// The menus' handlers

bool TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick(TVyx4MainAction AItem)
{
    // Must come before the search, because this item has no row in the table and would end as
    // false.
    if (AItem == maDropdownMenu_Meters_Any)
        return Form.Commands().Operation_InsertMeter_WithDialog();
    const TrecDropdownMeter *row = DropdownMenus_Find(DropdownMenus_Meters, AItem);
    // For the 12_8 item the row gives 12 and 8. An item without a row leaves row null, and the &&
    // stops before it is read.
    return row && Form.Commands().Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(row->FenZi, row->FenMu));
}

// Only the three barlines of this menu are known here; any other item gives false without touching
// the document.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick(TVyx4MainAction AItem)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    if (AItem == maDropdownMenu_Barlines_Double)
        return c.Operation_InsertSymbol_Barline(blsDouble);
    if (AItem == maDropdownMenu_Barlines_Dashed)
        return c.Operation_InsertSymbol_Barline(blsDashed);
    if (AItem == maDropdownMenu_Barlines_RepeatBoth)
        return c.Operation_InsertSymbol_Barline(blsRepeatBoth);
    return false;
}

// Walks through the groups of the notes menu in turn. Single items are compared directly, families
// of items go through small tables of item and argument. An item can match only once, so the order
// of the tests does not change the result. An item that matches nothing ends at the false at the
// bottom.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_Notes_DurationUp))
        return c.Operation_ChangeNote_ToggleDuration_Caret(false, false);
    // The first argument is the only difference between the two duration items: false for up, true
    // for down.
    if (is(maDropdownMenu_Notes_DurationDown))
        return c.Operation_ChangeNote_ToggleDuration_Caret(true, false);
    // The position in this array is the number of underlines that is set: None stands at 0, the
    // item for 3 at 3. Reordering the array would change what the items do.
    static const TVyx4MainAction underlines[] = {
        maDropdownMenu_Notes_SetUnderlineCount_None, maDropdownMenu_Notes_SetUnderlineCount_1,
        maDropdownMenu_Notes_SetUnderlineCount_2, maDropdownMenu_Notes_SetUnderlineCount_3,
        maDropdownMenu_Notes_SetUnderlineCount_4};
    for (int32_t i = 0; i < int32_t(std::size(underlines)); ++i)
        if (is(underlines[i]))
            return c.Operation_SetUnderline_CaretOrSelection(i);
    if (is(maDropdownMenu_Notes_ToggleUnderlines))
        return c.Operation_ToggleUnderline_CaretOrSelection(false);
    static const struct { TVyx4MainAction Item; TVyx4Accidental Value; } accidentals[] = {
        {maDropdownMenu_Notes_Accidental_None, ssNone}, {maDropdownMenu_Notes_Accidental_Sharp, ssSharp},
        {maDropdownMenu_Notes_Accidental_Flat, ssFlat}, {maDropdownMenu_Notes_Accidental_Natural, ssNatural}};
    for (const auto &row : accidentals)
        if (is(row.Item))
            return c.Operation_ChangeNote_SetAccidental_CaretOrSelection(row.Value, false);
    // The flag says how Offset counts: true for semitones, false for scale steps. An octave is 12
    // semitones. The intervals count both end notes, so a third is 2 steps, a fourth 3 and a fifth
    // 4; moving down uses the same number with a minus sign.
    static const struct { TVyx4MainAction Item; int32_t Offset; bool bSemitone; } transposes[] = {
        {maDropdownMenu_Notes_Up8th, 12, true},   {maDropdownMenu_Notes_Down8th, -12, true},
        {maDropdownMenu_Notes_UpHalf, 1, true},   {maDropdownMenu_Notes_DownHalf, -1, true},
        {maDropdownMenu_Notes_Up2th, 1, false},   {maDropdownMenu_Notes_Down2th, -1, false},
        {maDropdownMenu_Notes_Up3th, 2, false},   {maDropdownMenu_Notes_Down3th, -2, false},
        {maDropdownMenu_Notes_Up4th, 3, false},   {maDropdownMenu_Notes_Down4th, -3, false},
        {maDropdownMenu_Notes_Up5th, 4, false},   {maDropdownMenu_Notes_Down5th, -4, false}};
    for (const auto &row : transposes)
        if (is(row.Item))
            return c.Operation_Transpose_CaretOrSelection_WithoutDialog(row.Offset, row.bSemitone);
    // The item names and the values mostly share their ending, but YanChangYin goes with
    // mfsaYanYin, so the pairs are spelled out and not derived.
    static const struct { TVyx4MainAction Item; TVyx4Articulation Value; } articulations[] = {
        {maDropdownMenu_Notes_Articulation_BoYin, mfsaBoYin},
        {maDropdownMenu_Notes_Articulation_ZhongYin, mfsaZhongYin},
        {maDropdownMenu_Notes_Articulation_DunYin, mfsaDunYin},
        {maDropdownMenu_Notes_Articulation_BaoChiYin, mfsaBaoChiYin},
        {maDropdownMenu_Notes_Articulation_YanChangYin, mfsaYanYin},
        {maDropdownMenu_Notes_Articulation_ChanYin, mfsaChanYin}};
    for (const auto &row : articulations)
        if (is(row.Item))
            return c.Operation_AddOrRemoveArticulation(row.Value, false);
    if (is(maDropdownMenu_Notes_ChangeToDrum))
        return c.Operation_ChangeToToDrum_CaretOrSelection();
    if (is(maDropdownMenu_Notes_Hide_Toggle))
        return c.Operation_ToggleHideLevel_Selection();
    if (is(maDropdownMenu_Notes_Hide_All))
        return c.Operation_ChangeHideLevel_Selection(shlAll);
    if (is(maDropdownMenu_Notes_Hide_None))
        return c.Operation_ChangeHideLevel_Selection(shlNone);
    if (is(maDropdownMenu_Notes_Hide_DetailSetup))
        return c.Operation_EditHideLevel_Selection_WithDialog();
    if (is(maDropdownMenu_Notes_UnderlineConnect_Toggle))
        return c.Operation_ToggleUnderlineConnect_Caret();
    if (is(maDropdownMenu_Notes_UnderlineConnect_SpecialMeter))
        return c.Operation_SetUnderlineGroup_Selection_WithDialog();
    // These three set a fixed connection type, in contrast to the Toggle item above, which goes to
    // a command of its own.
    static const struct { TVyx4MainAction Item; TVyx4UnderlineConnectType Value; } connects[] = {
        {maDropdownMenu_Notes_UnderlineConnect_Auto, ulctAuto},
        {maDropdownMenu_Notes_UnderlineConnect_Yes, ulctAlwaysConnect},
        {maDropdownMenu_Notes_UnderlineConnect_No, ulctAlwaysUnconnect}};
    for (const auto &row : connects)
        if (is(row.Item))
            return c.Operation_SetUnderlineConnectType(row.Value, false);
    // The && is what makes the question count: after a No the font command is not called and the
    // result is false.
    if (is(maDropdownMenu_Notes_Font))
        return AskQuestion(AItem) && c.Operation_EditNoteFonts();
    if (is(maDropdownMenu_Notes_DrumFont))
        return AskQuestion(AItem) && c.Operation_EditOptions_DrumPitchChar();
    // Reached only by items that no test above has claimed. The result stays false after the help
    // box, since no command was run.
    if (DropdownMenus_IsHelpOf(AItem, dmNotes))
        ShowHelp(AItem);
    return false;
}

// Handles the grace note and chord items that go straight to a command. Only the global chord
// options ask first, as they are not limited to the note at the caret.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_GraceAndChord_LeftGrace_SetWithDialog))
        return c.Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
    if (is(maDropdownMenu_GraceAndChord_LeftGrace_FromSelection))
        return c.Operation_ConvertSelectionToLeftGrace();
    if (is(maDropdownMenu_GraceAndChord_RightGrace_AddWithDialog))
        return c.Operation_SetPitchesOfRightGrace_Caret_WithDialog();
    if (is(maDropdownMenu_GraceAndChord_RightGrace_FromSelection))
        return c.Operation_ConvertSelectionToRightGrace();
    if (is(maDropdownMenu_GraceAndChord_Chord_SetWithDialog))
        return c.Operation_SetPitchesOfChord_Caret_WithDialog();
    if (is(maDropdownMenu_GraceAndChord_Chord_FromSelection))
        return c.Operation_ConvertSelectionToChord();
    if (is(maDropdownMenu_GraceAndChord_Chord_GlobalEdit))
        return AskQuestion(AItem) && c.Operation_EditOptions_Chord();
    // The menu index here must be the one whose layout rows hold the help item; with another one
    // DropdownMenus_IsHelpOf says false and no help appears.
    if (DropdownMenus_IsHelpOf(AItem, dmGraceAndChord))
        ShowHelp(AItem);
    return false;
}

// Serves arcs, FangZi and their attached forms, plus the two hairpins. It is the one handler here
// that explains a failed command to the user, in the hairpin branch.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_ArcAndFangiZi_Arc_AddOrExtend))
        return c.Operation_AddOrRemoveArc_Forward(false, false);
    if (is(maDropdownMenu_ArcAndFangiZi_Arc_AddTuplet))
        return c.Operation_AddOrRemoveTupletArc();
    if (is(maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit))
        return AskQuestion(AItem) && c.Operation_EditOptions_Arc();
    // This array, the next one and the styles belong together by position. For the AddLeft item of
    // either kind i is 1, and styles[1] is lscsLeft. A new style needs an entry at the same place
    // in all three and a higher loop limit.
    static const TVyx4MainAction attachArcs[] = {maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull,
                                             maDropdownMenu_ArcAndFangiZi_AttachArc_AddLeft,
                                             maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight};
    static const TVyx4MainAction attachFangZis[] = {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull,
                                                maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft,
                                                maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight};
    static const TVyx4LineSymbolContinueStyle styles[] = {lscsFull, lscsLeft, lscsRight};
    for (int i = 0; i < 3; ++i) {
        if (is(attachArcs[i]))
            return c.Operation_AddAttachArc_CaretOrSelection(styles[i]);
        if (is(attachFangZis[i]))
            return c.Operation_AddAttachFangZi_CaretOrSelection(styles[i]);
    }
    if (is(maDropdownMenu_ArcAndFangiZi_FangZi_Add))
        return c.Operation_AddOrRemoveFangZi(false);
    // Both items share one command; its first argument is true for JianRuo and false for
    // JianQiang.
    if (is(maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang) || is(maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo)) {
        // The hairpin spans the selection; without one on a single line the user learns why
        // nothing was added.
        if (c.Operation_AddAttachDynamic_Selection(is(maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo), false))
            return true;
        // The command reports only success or failure, so the likely reason is worked out here.
        // The mode is checked first: outside standard mode a hint about the selection would lead
        // the user the wrong way.
        if (Form.EditMode() != emStandard)
            TFormVyx4Main_Commands::ShowStandardModeRequired();
        else
            TFormVyx4Main_Commands::ShowOperationFailedHint(
                QStringLiteral("添加渐强渐弱记号时，要求先选中同一行当中的若干音符(渐强渐弱记号的长度就是选区的宽度)."));
        // Ends the branch after the message, so the item does not go on to the help test below.
        return false;
    }
    if (is(maDropdownMenu_ArcAndFangiZi_ClearAllArcs))
        return c.Operation_DeleteArc_All();
    if (is(maDropdownMenu_ArcAndFangiZi_AddArcToFitLyirc))
        return c.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
    if (DropdownMenus_IsHelpOf(AItem, dmArcAndFangiZi))
        ShowHelp(AItem);
    return false;
}

// The handler of the lyric menu, dmLyric, in spite of its different name.
bool TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_Lyric_AddVerse))
        return c.Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    // The argument 1 sets this call apart from the text menu, which passes 0 to the same font
    // command.
    if (is(maDropdownMenu_Lyric_SetupFont))
        return AskQuestion(AItem) && c.Operation_EditTextFonts(1);
    if (is(maDropdownMenu_Lyric_MergeAllVersesWithinSection))
        return AskQuestion(AItem) && c.Operation_MergeAllLyricVerses();
    // SelectLyricLockMode gives no result that is used here, so this item always reports true.
    if (is(maDropdownMenu_Lyric_Lock)) {
        Form.ViewCommands().SelectLyricLockMode();
        return true;
    }
    if (DropdownMenus_IsHelpOf(AItem, dmLyric))
        ShowHelp(AItem);
    return false;
}

// Handler of the text menu. Some of its items lead to the same commands as other menus: the meter
// change opens the dialog of the Any item in the meters menu, and the two attached text items
// match those of the attached text menu.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_Text_AddText))
        return c.Operation_InsertText_WithDialog();
    if (is(maDropdownMenu_Text_AddAttachText))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog();
    if (is(maDropdownMenu_Text_AddAttachText_Simple))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0);
    if (is(maDropdownMenu_Text_AddMeterChange))
        return c.Operation_InsertMeter_WithDialog();
    if (is(maDropdownMenu_Text_AddKeyChangeMarker))
        return c.Operation_AddKeyChange_CaretOrHighlight_WithDialog();
    if (is(maDropdownMenu_Text_AddTempoChange))
        return c.Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    if (is(maDropdownMenu_Text_AddBarNumber_Selection))
        return c.Operation_AddBarNumber_Selection_WithDialog();
    if (is(maDropdownMenu_Text_AddBarNumber_Caret))
        return c.Operation_AddBarNumber_Caret();
    // Asks first, like the lyric font item, and then calls the same font command with 0 instead of
    // 1.
    if (is(maDropdownMenu_Text_Font))
        return AskQuestion(AItem) && c.Operation_EditTextFonts(0);
    if (DropdownMenus_IsHelpOf(AItem, dmText))
        ShowHelp(AItem);
    return false;
}

// Most items go to the command part of the form, but pasting as a branch goes to the clipboard
// part, where the copied data is handled.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick(TVyx4MainAction AItem)
{
    const auto is = [AItem](TVyx4MainAction A) { return AItem == A; };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is(maDropdownMenu_AttachBranch_Add_Normal))
        return c.Operation_AddAttachBranch_Normal(true);
    if (is(maDropdownMenu_AttachBranch_Add_Inline))
        return c.Operation_AddAttachBranch_WithinSymbolEdit();
    if (is(maDropdownMenu_AttachBranch_FromSel))
        return c.Operation_ConvertSelectionToAttachBranch();
    if (is(maDropdownMenu_AttachBranch_FromPaste))
        return Form.Clipboard().Operation_PasteAsAttachBranch();
    // The brace menu offers this conversion too and calls the same command.
    if (is(maDropdownMenu_AttachBranch_ConvertSelectionToTwoBranches))
        return c.Operation_System_ConvertSelectionToTwoBranches();
    if (DropdownMenus_IsHelpOf(AItem, dmAttachBranch))
        ShowHelp(AItem);
    return false;
}

// Works out the switches of a brace item without running anything. The shift state comes in as a
// parameter, so the result depends on the arguments alone. For an item without a row it returns
// false and leaves ASwitches as it was.
bool TFormVyx4Main_DropdownMenus::BraceSwitches(TVyx4MainAction AItem, TShiftState AShift,
                                                TrecVyx4BraceSwitches &ASwitches)
{
    const TrecDropdownBraceRow *row = DropdownMenus_Find(DropdownMenus_BraceRows, AItem);
    if (!row)
        return false;
    // Shift must be held alone: the mask keeps the three modifier keys, and the comparison fails
    // as soon as Alt or Ctrl is down as well. Other bits of the state, such as mouse buttons, do
    // not matter.
    const bool s = (AShift & (ssShift | ssAlt | ssCtrl)) == ssShift;
    // Turns a table value into a switch: 1 is on, 0 is off, and 2 takes the state of Shift. For
    // the BrachOnly row this means that "not remove" and "hide" are both on with Shift held and
    // both off without it.
    const auto v = [&](int i) { return row->Switches[i] == 2 ? s : row->Switches[i] == 1; };
    // Filled by position, so the fields of TrecVyx4BraceSwitches have to stay in the order
    // variant, then the nine switches of the table.
    ASwitches = TrecVyx4BraceSwitches{row->bVariant, v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)};
    return true;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick(TVyx4MainAction AItem)
{
    // The keys held are read before anything else can take the time to change them.
    const TShiftState shift = TFormVyx4Main_Mouse::KeyboardShiftState();
    TFormVyx4Main_Commands &c = Form.Commands();
    TrecVyx4BraceSwitches w;
    // True only for the seven items of the brace table; w is filled in that case and must not be
    // read otherwise.
    if (BraceSwitches(AItem, shift, w)) {
        // The command ending in _2 takes six switches. The undo, "not remove" and "hide" values of
        // w are left out here.
        if (w.bVariant)
            return c.Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
                w.bProcessIndent, w.bProcessBrace, w.bProcessPartName, w.bProcessAlignLines,
                w.bShowMessageBeforeOperation, w.bShowMessageAfterOperation);
        return c.Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            w.bProcessIndent, w.bProcessBrace, w.bProcessPartName, w.bProcessAlignLines, w.bShowMessageBeforeOperation,
            w.bShowMessageAfterOperation, w.bAddUndoItem, w.bNotRemove, w.bHide);
    }
    if (AItem == maDropdownMenu_Brace_RestoreToSinglePart)
        return c.Operation_System_RestoreToSinglePart_SelectedLines(true);
    if (AItem == maDropdownMenu_Brace_ConvertSelectionToTwoBranches)
        return c.Operation_System_ConvertSelectionToTwoBranches();
    // Both items open the application options with the same argument, but each has its own
    // question, because AskQuestion looks the text up by item.
    if (AItem == maDropdownMenu_Brace_EditPartNameList || AItem == maDropdownMenu_Brace_EditType)
        return AskQuestion(AItem) && Form.ViewCommands().Operation_EditApplicationOptions(3);
    if (DropdownMenus_IsHelpOf(AItem, dmBrace))
        ShowHelp(AItem);
    return false;
}

// Adds the repeat sign that the table gives for the item to the highlighted symbol. An item of
// another menu has no row and gives false.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick(TVyx4MainAction AItem)
{
    const TrecDropdownOften *row = DropdownMenus_Find(DropdownMenus_Often, AItem);
    return row && AddAttachOftenToHighlight(row->Symbol);
}

// The same path as the articulations menu, with the table of dynamics.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick(TVyx4MainAction AItem)
{
    const TrecDropdownOften *row = DropdownMenus_Find(DropdownMenus_Force, AItem);
    return row && AddAttachOftenToHighlight(row->Symbol);
}

// The common end of the two handlers above, so both pass the same second argument to the command.
bool TFormVyx4Main_DropdownMenus::AddAttachOftenToHighlight(TVyx4AttachmentsGroupItemType_Often ASymbol)
{
    return Form.Commands().Operation_AddAttachOften_Highlight(ASymbol, false);
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick(TVyx4MainAction AItem)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    // Style is an int and not the enum so that -1 can mark the one item that extends an arc
    // instead of attaching one. This relies on the real styles not being negative.
    static const struct { TVyx4MainAction Item; int Style; } rows[] = {
        {maDropdownMenu_AttachArc_AddOrExtendArc, -1}, {maDropdownMenu_AttachArc_AddFull, lscsFull},
        {maDropdownMenu_AttachArc_AddLeft, lscsLeft},   {maDropdownMenu_AttachArc_AddRight, lscsRight}};
    // The first matching row always returns from inside the loop; only items without a row get as
    // far as the help test.
    for (const auto &row : rows) {
        if (AItem != row.Item)
            continue;
        int32_t basicIndex = -1;
        // Checked after the item has matched, so the help item works without a highlighted symbol.
        // The index that the check delivers is not needed here, as the commands below work on the
        // highlight themselves.
        if (!c.CheckHighlightIsBasicSymbol(true, basicIndex))
            return false;
        // Must be tested before the cast below, since -1 is no valid style.
        if (row.Style < 0)
            return c.Operation_AddOrExtendArc_From_Highlight_Forward();
        return c.Operation_AddAttachArc_Highlight(TVyx4LineSymbolContinueStyle(row.Style), false);
    }
    if (DropdownMenus_IsHelpOf(AItem, dmAttachArc))
        ShowHelp(AItem);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick(TVyx4MainAction AItem)
{
    // Two arguments per item: the first three items differ in the style, the last four in the type
    // and always use lscsFull.
    static const struct { TVyx4MainAction Item; TVyx4AttachFangZiType Type; TVyx4LineSymbolContinueStyle Style; } rows[] = {
        {maDropdownMenu_AttachFangZi_AddFull, afztFangZi, lscsFull},
        {maDropdownMenu_AttachFangZi_AddLeft, afztFangZi, lscsLeft},
        {maDropdownMenu_AttachFangZi_AddRight, afztFangZi, lscsRight},
        {maDropdownMenu_AttachFangZi_RepeatNoCount, afztRepeatNoCount, lscsFull},
        {maDropdownMenu_AttachFangZi_WaveLine, afztWaveLine, lscsFull},
        {maDropdownMenu_AttachFangZi_DashedLine, afztDashedLine, lscsFull},
        {maDropdownMenu_AttachFangZi_SolidLine, afztLine, lscsFull}};
    // No check of the highlight comes first here, unlike in the arc handler above; the result of
    // the command is passed on as it is.
    for (const auto &row : rows)
        if (AItem == row.Item)
            return Form.Commands().Operation_AddAttachFangZi_Highlight(row.Type, row.Style);
    if (DropdownMenus_IsHelpOf(AItem, dmAttachFangZi))
        ShowHelp(AItem);
    return false;
}

// The two adding items call the same commands as their counterparts in the text menu. The help
// test still uses this menu's own index, as each menu has its own help item.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick(TVyx4MainAction AItem)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    if (AItem == maDropdownMenu_AttachText_Add)
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog();
    if (AItem == maDropdownMenu_AttachText_Add_Simple)
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0);
    if (DropdownMenus_IsHelpOf(AItem, dmAttachText))
        ShowHelp(AItem);
    return false;
}

// Built like the attached text handler, with the commands for extended symbols.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick(TVyx4MainAction AItem)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    if (AItem == maDropdownMenu_AttachExtend_Add)
        return c.Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
    if (AItem == maDropdownMenu_AttachExtend_Add_Simple)
        return c.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8);
    if (DropdownMenus_IsHelpOf(AItem, dmAttachExtend))
        ShowHelp(AItem);
    return false;
}

namespace {

// The place of the item among AFirst .. AFirst + ACount - 1; -1 for another item.
int32_t DropdownMenus_IndexOf(TVyx4MainAction AItem, TVyx4MainAction AFirst, int32_t ACount)
{
    // Works only if the actions of the family have consecutive values in the enum. The subtraction
    // is done on signed numbers, so an action before AFirst gives a negative value and is
    // rejected, as is one at AFirst + ACount or later.
    const int32_t i = int32_t(AItem) - int32_t(AFirst);
    return i >= 0 && i < ACount ? i : -1;
}

} // namespace

// The position of the item in its family is the favourite itself, so the order of the actions must
// follow the order of TVyx4HorzSpacingFavorites. This menu also holds the vertical items, which
// give false here and belong to the next handler.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick(TVyx4MainAction AItem)
{
    // Stops the build if one of the two enums grows without the other. Only the distance between
    // first and last is compared, so a changed order in between goes unnoticed.
    static_assert(maDropdownMenu_HorzSpacingFavorite_6 - maDropdownMenu_HorzSpacingFavorite_0 == hsfSameGap);
    // hsfSameGap is the last value, hence the + 1 to get the count: with items 0 to 6 that makes
    // seven.
    const int32_t i = DropdownMenus_IndexOf(AItem, maDropdownMenu_HorzSpacingFavorite_0, hsfSameGap + 1);
    return i >= 0 && Form.Commands().Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVyx4HorzSpacingFavorites(i));
}

// The counterpart for the three vertical items, which sit below the separator in the same menu. It
// rejects the horizontal ones with false.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick(TVyx4MainAction AItem)
{
    static_assert(maDropdownMenu_VertSpacingFavorite_2 - maDropdownMenu_VertSpacingFavorite_0 == vsfWidely);
    const int32_t i = DropdownMenus_IndexOf(AItem, maDropdownMenu_VertSpacingFavorite_0, vsfWidely + 1);
    return i >= 0 && Form.Commands().Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TVyx4VertSpacingFavorites(i));
}

// Only remembers the choice; no command runs and the document is not changed.
// AdjustRightlineSpacing_Index turns the stored position into the gap index.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick(TVyx4MainAction AItem)
{
    // The order is part of the result: position i becomes gap index i + 3, so the 6th item at
    // position 2 gives 5.
    static const TVyx4MainAction gaps[] = {maPopupMenu_AdjustRightlineSpacing_4th, maPopupMenu_AdjustRightlineSpacing_5th,
                                       maPopupMenu_AdjustRightlineSpacing_6th, maPopupMenu_AdjustRightlineSpacing_7th,
                                       maPopupMenu_AdjustRightlineSpacing_8th};
    for (int32_t i = 0; i < int32_t(std::size(gaps)); ++i)
        if (AItem == gaps[i]) {
            FRightlineGapItem = i;
            return true;
        }
    return false;
}

// Handles setting up the standard title and its font, and the help items of this menu. Other items
// give false.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick(TVyx4MainAction AItem)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    if (AItem == maDropdownMenu_TitleBlock_Normal_Setup)
        return c.Operation_EditTitleBlock(-1);
    if (AItem == maDropdownMenu_TitleBlock_SetupFont)
        return c.Operation_EditTextFonts(0);
    if (DropdownMenus_IsHelpOf(AItem, dmTitleBlock))
        ShowHelp(AItem);
    return false;
}

// Mixes two kinds of items: the four targets are only remembered, while the others open a dialog
// or the options.
bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick(TVyx4MainAction AItem)
{
    // The position is what gets stored, so whoever reads FFontSizeTarget depends on this order: 0
    // for Note, 1 for Lyric, 2 for TitleBlock and 3 for Note_2.
    static const TVyx4MainAction targets[] = {maDropdownMenu_AdjustFontSize_Note, maDropdownMenu_AdjustFontSize_Lyric,
                                          maDropdownMenu_AdjustFontSize_TitleBlock,
                                          maDropdownMenu_AdjustFontSize_Note_2};
    for (int32_t i = 0; i < int32_t(std::size(targets)); ++i)
        if (AItem == targets[i]) {
            // Written only when one of the four targets matches, so the other items of this menu
            // leave the earlier choice in place.
            FFontSizeTarget = i;
            return true;
        }
    // The dialog does its own asking, so no question is put in front of it as for the three
    // settings items below.
    if (AItem == maDropdownMenu_AdjustFontSize_WithDialog)
        return TFormVyx5AdjustFontSize::Execute();
    if (AItem == maDropdownMenu_AdjustFontSize_SetupFont_Note)
        return AskQuestion(AItem) && Form.Commands().Operation_EditNoteFonts();
    if (AItem == maDropdownMenu_AdjustFontSize_SetupFont_Text)
        return AskQuestion(AItem) && Form.Commands().Operation_EditTextFonts(0);
    // Goes to the view commands, not to a font command: colours are part of the application
    // options, opened here with the argument 1.
    if (AItem == maDropdownMenu_AdjustFontSize_SetupFont_Color)
        return AskQuestion(AItem) && Form.ViewCommands().Operation_EditApplicationOptions(1);
    return false;
}
