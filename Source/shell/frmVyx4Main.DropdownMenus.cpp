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
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include <vector>

namespace {

constexpr const char *DropdownMenus_Names[] = {
    "DropdownMenu_Meters",         "DropdownMenu_Barlines",         "DropdownMenu_Notes",
    "DropdownMenu_GraceAndChord",  "DropdownMenu_ArcAndFangiZi",    "DropdownMenu_Lyric",
    "DropdownMenu_Text",           "DropdownMenu_AttachBranch",     "DropdownMenu_Brace",
    "DropdownMenu_Articulations",  "DropdownMenu_Force",            "DropdownMenu_AttachArc",
    "DropdownMenu_AttachFangZi",   "DropdownMenu_AttachText",       "DropdownMenu_AttachExtend",
    "DropdownMenu_HorzSpacingFavorite", "DropdownMenu_AdjustRightlineSpacing", "DropdownMenu_TitleBlock",
    "DropdownMenu_AdjustFontSize",
};

// How the menus are laid out: a dlMenu row starts menu Id; items are action rows.
enum TDropdownLayoutKind : uint8_t { dlMenu, dlItem, dlSeparator, dlHeading, dlSubMenu, dlEndSubMenu };

struct TrecDropdownLayoutRow
{
    TDropdownLayoutKind Kind;
    uint16_t Id; // the menu's index for dlMenu, the action for dlItem
    const char16_t *Text; // headings and submenu captions
};

// clang-format off
const TrecDropdownLayoutRow DropdownMenus_Layout[] = {
    {dlMenu, 0, nullptr}, // DropdownMenu_Meters
    {dlItem, maDropdownMenu_Meters_Freedom, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_2, nullptr},
    {dlItem, maDropdownMenu_Meters_2_2, nullptr},
    {dlItem, maDropdownMenu_Meters_3_2, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_4, nullptr},
    {dlItem, maDropdownMenu_Meters_2_4, nullptr},
    {dlItem, maDropdownMenu_Meters_3_4, nullptr},
    {dlItem, maDropdownMenu_Meters_4_4, nullptr},
    {dlItem, maDropdownMenu_Meters_5_4, nullptr},
    {dlItem, maDropdownMenu_Meters_6_4, nullptr},
    {dlItem, maDropdownMenu_Meters_7_4, nullptr},
    {dlItem, maDropdownMenu_Meters_8_4, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_1_8, nullptr},
    {dlItem, maDropdownMenu_Meters_2_8, nullptr},
    {dlItem, maDropdownMenu_Meters_3_8, nullptr},
    {dlItem, maDropdownMenu_Meters_4_8, nullptr},
    {dlItem, maDropdownMenu_Meters_5_8, nullptr},
    {dlItem, maDropdownMenu_Meters_6_8, nullptr},
    {dlItem, maDropdownMenu_Meters_7_8, nullptr},
    {dlItem, maDropdownMenu_Meters_8_8, nullptr},
    {dlItem, maDropdownMenu_Meters_9_8, nullptr},
    {dlItem, maDropdownMenu_Meters_12_8, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Meters_Any, nullptr},
    {dlMenu, 1, nullptr}, // DropdownMenu_Barlines
    {dlItem, maDropdownMenu_Barlines_Double, nullptr},
    {dlItem, maDropdownMenu_Barlines_Dashed, nullptr},
    {dlItem, maDropdownMenu_Barlines_RepeatBoth, nullptr},
    {dlMenu, 2, nullptr}, // DropdownMenu_Notes
    {dlItem, maDropdownMenu_Notes_SetDuration, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationGroup, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationUp, nullptr},
    {dlItem, maDropdownMenu_Notes_DurationDown, nullptr},
    {dlSeparator, 0, nullptr},
    {dlSubMenu, 0, u"设置减时线数量"},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_None, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_1, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_2, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_3, nullptr},
    {dlItem, maDropdownMenu_Notes_SetUnderlineCount_4, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ToggleUnderlines, nullptr},
    {dlSeparator, 0, nullptr},
    {dlSubMenu, 0, u"升降号"},
    {dlItem, maDropdownMenu_Notes_Accidental_None, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Sharp, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Flat, nullptr},
    {dlItem, maDropdownMenu_Notes_Accidental_Natural, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlSubMenu, 0, u"调整音高"},
    {dlItem, maDropdownMenu_Notes_Up8th, nullptr},
    {dlItem, maDropdownMenu_Notes_Down8th, nullptr},
    {dlItem, maDropdownMenu_Notes_UpHalf, nullptr},
    {dlItem, maDropdownMenu_Notes_DownHalf, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Up2th, nullptr},
    {dlItem, maDropdownMenu_Notes_Down2th, nullptr},
    {dlItem, maDropdownMenu_Notes_Up3th, nullptr},
    {dlItem, maDropdownMenu_Notes_Down3th, nullptr},
    {dlItem, maDropdownMenu_Notes_Up4th, nullptr},
    {dlItem, maDropdownMenu_Notes_Down4th, nullptr},
    {dlItem, maDropdownMenu_Notes_Up5th, nullptr},
    {dlItem, maDropdownMenu_Notes_Down5th, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlSubMenu, 0, u"装饰音(技法)"},
    {dlItem, maDropdownMenu_Notes_Articulation_None, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_BoYin, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_ZhongYin, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_DunYin, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_BaoChiYin, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_YanChangYin, nullptr},
    {dlItem, maDropdownMenu_Notes_Articulation_ChanYin, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToRest, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToX, nullptr},
    {dlItem, maDropdownMenu_Notes_ChangeToDrum, nullptr},
    {dlItem, maDropdownMenu_Notes_Edit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlSubMenu, 0, u"隐藏"},
    {dlItem, maDropdownMenu_Notes_Hide_Toggle, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_All, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_None, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Hide_DetailSetup, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlSubMenu, 0, u"减时线连接"},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Toggle, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_SpecialMeter, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Auto, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_Yes, nullptr},
    {dlItem, maDropdownMenu_Notes_UnderlineConnect_No, nullptr},
    {dlEndSubMenu, 0, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Font, nullptr},
    {dlItem, maDropdownMenu_Notes_DrumFont, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Notes_Help, nullptr},
    {dlMenu, 3, nullptr}, // DropdownMenu_GraceAndChord
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_SetWithDialog, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_FromSelection, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_QuickAdd, nullptr},
    {dlItem, maDropdownMenu_GranceAndChord_AddLeftGraceByMouse, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_LeftGrace_Delete, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_AddWithDialog, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_FromSelection, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_RightGrace_Delete, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_SetWithDialog, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_FromSelection, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_AddByMouse, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_QuickAdd, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_Delete, nullptr},
    {dlItem, maDropdownMenu_GraceAndChord_Chord_GlobalEdit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_GranceAndChord_Help, nullptr},
    {dlMenu, 4, nullptr}, // DropdownMenu_ArcAndFangiZi
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AddOrExtend, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AddTuplet, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_Edit, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_AdjustYPos, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddLeft, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_Edit, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_FangZi_Add, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_FangZi_Edit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_Edit, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_ClearAllArcs, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_AddArcToFitLyirc, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_ArcAndFangiZi_Help, nullptr},
    {dlMenu, 5, nullptr}, // DropdownMenu_Lyric
    {dlItem, maDropdownMenu_Lyric_AddVerse, nullptr},
    {dlItem, maDropdownMenu_Lyric_AddVerseByMouse, nullptr},
    {dlItem, maDropdownMenu_Lyric_AddSecondVerse, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_EditVerse, nullptr},
    {dlItem, maDropdownMenu_Lyric_EditSingle, nullptr},
    {dlItem, maDropdownMenu_Lyric_Move, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_YiYinDuoZi, nullptr},
    {dlItem, maDropdownMenu_Lyric_YiZiDuoYin, nullptr},
    {dlItem, maDropdownMenu_Lyric_VerseNumber, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Delete, nullptr},
    {dlItem, maDropdownMenu_Lyric_CopyPaste, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_SetupFont, nullptr},
    {dlItem, maDropdownMenu_Lyric_MergeAllVersesWithinSection, nullptr},
    {dlItem, maDropdownMenu_Lyric_Lock, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Lyric_Help, nullptr},
    {dlMenu, 6, nullptr}, // DropdownMenu_Text
    {dlItem, maDropdownMenu_Text_AddText, nullptr},
    {dlItem, maDropdownMenu_Text_EditText, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddAttachText, nullptr},
    {dlItem, maDropdownMenu_Text_AddAttachText_Simple, nullptr},
    {dlItem, maDropdownMenu_Text_EditAttachText, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddMemo, nullptr},
    {dlItem, maDropdownMenu_Text_EditMemo, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddMeterChange, nullptr},
    {dlItem, maDropdownMenu_Text_AddKeyChangeMarker, nullptr},
    {dlItem, maDropdownMenu_Text_AddTempoChange, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_AddBarNumber_Selection, nullptr},
    {dlItem, maDropdownMenu_Text_AddBarNumber_Caret, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_Font, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Text_Help, nullptr},
    {dlMenu, 7, nullptr}, // DropdownMenu_AttachBranch
    {dlItem, maDropdownMenu_AttachBranch_Add_Normal, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Add_Inline, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_FromSel, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_FromPaste, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Edit, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Transpose, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ToggleAutoAlign, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_CopyToInternalClipboard, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_ConvertSelectionToTwoBranches, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachBranch_Help, nullptr},
    {dlMenu, 8, nullptr}, // DropdownMenu_Brace
    {dlHeading, 0, u"将选区行作为多声部处理："},
    {dlItem, maDropdownMenu_Brace_AlignLinesOnly, nullptr},
    {dlItem, maDropdownMenu_Brace_BrachOnly, nullptr},
    {dlItem, maDropdownMenu_Brace_PartNameOnly, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBrach, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceAndPartName, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceThenAlignLines, nullptr},
    {dlItem, maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_RestoreToSinglePart, nullptr},
    {dlItem, maDropdownMenu_Brace_ConvertSelectionToTwoBranches, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_AddSolidLineToBarline, nullptr},
    {dlItem, maDropdownMenu_Brace_EditPartNameList, nullptr},
    {dlItem, maDropdownMenu_Brace_EditType, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Brace_Help, nullptr},
    {dlMenu, 9, nullptr}, // DropdownMenu_Articulations
    {dlItem, maDropdownMenu_Articulations_DS1, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS2, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno1, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno2, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS3, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS12, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS13, nullptr},
    {dlItem, maDropdownMenu_Articulations_DS23, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno3, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno12, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno13, nullptr},
    {dlItem, maDropdownMenu_Articulations_Segno23, nullptr},
    {dlMenu, 10, nullptr}, // DropdownMenu_Force
    {dlItem, maDropdownMenu_Force_ppp, nullptr},
    {dlItem, maDropdownMenu_Force_pp, nullptr},
    {dlItem, maDropdownMenu_Force_ff, nullptr},
    {dlItem, maDropdownMenu_Force_fff, nullptr},
    {dlMenu, 11, nullptr}, // DropdownMenu_AttachArc
    {dlItem, maDropdownMenu_AttachArc_AddOrExtendArc, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddFull, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddLeft, nullptr},
    {dlItem, maDropdownMenu_AttachArc_AddRight, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachArc_Help, nullptr},
    {dlMenu, 12, nullptr}, // DropdownMenu_AttachFangZi
    {dlItem, maDropdownMenu_AttachFangZi_AddFull, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_AddLeft, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_AddRight, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_RepeatNoCount, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_WaveLine, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_DashedLine, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_SolidLine, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachFangZi_Help, nullptr},
    {dlMenu, 13, nullptr}, // DropdownMenu_AttachText
    {dlItem, maDropdownMenu_AttachText_Add, nullptr},
    {dlItem, maDropdownMenu_AttachText_Add_Simple, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_Edit, nullptr},
    {dlItem, maDropdownMenu_AttachText_CopyPaste, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachText_Help, nullptr},
    {dlMenu, 14, nullptr}, // DropdownMenu_AttachExtend
    {dlItem, maDropdownMenu_AttachExtend_Add, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Add_Simple, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Edit, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_CopyPaste, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AttachExtend_Help, nullptr},
    {dlMenu, 15, nullptr}, // DropdownMenu_HorzSpacingFavorite
    {dlItem, maDropdownMenu_HorzSpacingFavorite_0, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_1, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_2, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_3, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_4, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_5, nullptr},
    {dlItem, maDropdownMenu_HorzSpacingFavorite_6, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_0, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_1, nullptr},
    {dlItem, maDropdownMenu_VertSpacingFavorite_2, nullptr},
    {dlMenu, 16, nullptr}, // DropdownMenu_AdjustRightlineSpacing
    {dlItem, maPopupMenu_AdjustRightlineSpacing_4th, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_5th, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_6th, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_7th, nullptr},
    {dlItem, maPopupMenu_AdjustRightlineSpacing_8th, nullptr},
    {dlMenu, 17, nullptr}, // DropdownMenu_TitleBlock
    {dlHeading, 0, u"标准标题："},
    {dlItem, maDropdownMenu_TitleBlock_Normal_Setup, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_Normal_Edit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlHeading, 0, u"特殊标题："},
    {dlItem, maDropdownMenu_TitleBlock_AsPageSymbol_Add, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_AsPageSymbol_Edit, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_SetupFont, nullptr},
    {dlItem, maDropdownMenu_TitleBlock_AddSecond, nullptr},
    {dlMenu, 18, nullptr}, // DropdownMenu_AdjustFontSize
    {dlItem, maDropdownMenu_AdjustFontSize_Note, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_Lyric, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_TitleBlock, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_Note_2, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_WithDialog, nullptr},
    {dlSeparator, 0, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Note, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Text, nullptr},
    {dlItem, maDropdownMenu_AdjustFontSize_SetupFont_Color, nullptr},
};
// clang-format on

QString DropdownMenus_SenderName(const QObject *ASender)
{
    return ASender ? ASender->objectName() : QString();
}

struct TrecDropdownMeter
{
    const char *Name;
    int32_t FenZi, FenMu;
};

const TrecDropdownMeter DropdownMenus_Meters[] = {
    {"tbtnModeStandard_BasicSymbol_Meter_0_4", 0, 4}, {"DropdownMenu_Meters_Freedom", 0, 4},
    {"tbtnModeStandard_BasicSymbol_Meter_2_4", 2, 4}, {"tbtnModeStandard_BasicSymbol_Meter_3_4", 3, 4},
    {"tbtnModeStandard_BasicSymbol_Meter_4_4", 4, 4}, {"DropdownMenu_Meters_1_2", 1, 2},
    {"DropdownMenu_Meters_2_2", 2, 2},                {"DropdownMenu_Meters_3_2", 3, 2},
    {"DropdownMenu_Meters_1_4", 1, 4},                {"DropdownMenu_Meters_2_4", 2, 4},
    {"DropdownMenu_Meters_3_4", 3, 4},                {"DropdownMenu_Meters_4_4", 4, 4},
    {"DropdownMenu_Meters_5_4", 5, 4},                {"DropdownMenu_Meters_6_4", 6, 4},
    {"DropdownMenu_Meters_7_4", 7, 4},                {"DropdownMenu_Meters_8_4", 8, 4},
    {"DropdownMenu_Meters_1_8", 1, 8},                {"DropdownMenu_Meters_2_8", 2, 8},
    {"DropdownMenu_Meters_3_8", 3, 8},                {"DropdownMenu_Meters_4_8", 4, 8},
    {"DropdownMenu_Meters_5_8", 5, 8},                {"DropdownMenu_Meters_6_8", 6, 8},
    {"DropdownMenu_Meters_7_8", 7, 8},                {"DropdownMenu_Meters_8_8", 8, 8},
    {"DropdownMenu_Meters_9_8", 9, 8},                {"DropdownMenu_Meters_12_8", 12, 8},
};

// An item name and the number it passes.
struct TrecDropdownNumbered
{
    const char *Name;
    int32_t Value;
};

const TrecDropdownNumbered DropdownMenus_Often[] = {
    {"tbtnModeExtend_BasicSymbol_HuanQi", 0},    {"tbtnModeExtend_BasicSymbol_DC", 1},
    {"tbtnModeExtend_BasicSymbol_DS", 2},        {"tbtnModeExtend_BasicSymbol_Fine", 3},
    {"tbtnModeExtend_BasicSymbol_Coda", 4},      {"tbtnModeExtend_BasicSymbol_Segno", 5},
    {"tbtnModeExtend_BasicSymbol_DunYin", 14},   {"tbtnModeExtend_BasicSymbol_ZhongYin", 15},
    {"tbtnModeExtend_BasicSymbol_BaoChiYin", 16}, {"tbtnModeExtend_BasicSymbol_YanYin", 17},
    {"tbtnModeExtend_BasicSymbol_BoYin", 18},    {"tbtnModeExtend_BasicSymbol_BoYin_Down", 19},
    {"tbtnModeExtend_BasicSymbol_ChanYin", 20},  {"DropdownMenu_Articulations_DS1", 37},
    {"DropdownMenu_Articulations_DS2", 38},      {"DropdownMenu_Articulations_Segno1", 39},
    {"DropdownMenu_Articulations_Segno2", 40},   {"DropdownMenu_Articulations_DS3", 41},
    {"DropdownMenu_Articulations_DS12", 42},     {"DropdownMenu_Articulations_DS13", 43},
    {"DropdownMenu_Articulations_DS23", 44},     {"DropdownMenu_Articulations_Segno3", 45},
    {"DropdownMenu_Articulations_Segno12", 46},  {"DropdownMenu_Articulations_Segno13", 47},
    {"DropdownMenu_Articulations_Segno23", 48},
};

const TrecDropdownNumbered DropdownMenus_Force[] = {
    {"tbtnModeExtend_BasicSymbol_p", 8},  {"tbtnModeExtend_BasicSymbol_mp", 9}, {"tbtnModeExtend_BasicSymbol_mf", 10},
    {"tbtnModeExtend_BasicSymbol_f", 11}, {"DropdownMenu_Force_ppp", 6},        {"DropdownMenu_Force_pp", 7},
    {"DropdownMenu_Force_ff", 12},        {"DropdownMenu_Force_fff", 13},
};

template <typename TRow, size_t N> const TRow *DropdownMenus_Find(const TRow (&ARows)[N], const QString &AName)
{
    for (const TRow &row : ARows)
        if (AName == QLatin1String(row.Name))
            return &row;
    return nullptr;
}

// The brace command items in menu order; the bits are the nine switches (indent, brace,
// part name, align, message before, message after, undo item, not remove, hide), 2 for
// "the shift state is exactly Shift".
struct TrecDropdownBraceRow
{
    const char *Name;
    bool bVariant;
    uint8_t Switches[9];
};

const TrecDropdownBraceRow DropdownMenus_BraceRows[] = {
    {"DropdownMenu_Brace_AlignLinesOnly", true, {0, 0, 0, 1, 1, 1, 0, 0, 0}},
    {"DropdownMenu_Brace_BrachOnly", false, {0, 1, 0, 0, 1, 1, 1, 2, 2}},
    {"DropdownMenu_Brace_PartNameOnly", false, {0, 0, 1, 0, 1, 1, 1, 0, 0}},
    {"DropdownMenu_Brace_IndentThenBrach", false, {1, 1, 0, 0, 1, 1, 1, 0, 0}},
    {"DropdownMenu_Brace_IndentThenBraceAndPartName", false, {1, 1, 1, 0, 1, 1, 1, 0, 0}},
    {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", true, {1, 1, 0, 1, 1, 1, 0, 0, 0}},
    {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", true, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
};

// A help item of the menu whose items start with one of the prefixes.
bool DropdownMenus_IsHelpOf(const QString &AName, std::initializer_list<const char *> APrefixes)
{
    const TrecVyx4DropdownHelpText *text = TFormVyx4Main_DropdownMenus::HelpText(AName);
    if (!text || text->bQuestion)
        return false;
    for (const char *p : APrefixes)
        if (AName.startsWith(QLatin1String(p)))
            return true;
    return false;
}

} // namespace

TFormVyx4Main_DropdownMenus::TFormVyx4Main_DropdownMenus(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

TFormVyx4Main_DropdownMenus::~TFormVyx4Main_DropdownMenus() = default;

std::span<const char *const> TFormVyx4Main_DropdownMenus::MenuNames()
{
    return DropdownMenus_Names;
}

QMenu *TFormVyx4Main_DropdownMenus::Menu(int AIndex)
{
    if (AIndex < 0 || AIndex >= int(std::size(FMenus)))
        return nullptr;
    if (!FMenus[AIndex])
        FMenus[AIndex] = BuildMenu(AIndex);
    return FMenus[AIndex];
}

QMenu *TFormVyx4Main_DropdownMenus::BuildMenu(int AIndex)
{
    auto *menu = new QMenu(&Form);
    menu->setObjectName(QLatin1String(DropdownMenus_Names[AIndex]));
    std::vector<QMenu *> stack{menu};
    bool bInside = false;
    for (const TrecDropdownLayoutRow &row : DropdownMenus_Layout) {
        if (row.Kind == dlMenu) {
            if (bInside)
                break;
            bInside = row.Id == AIndex;
            continue;
        }
        if (!bInside)
            continue;
        QMenu *dest = stack.back();
        switch (row.Kind) {
        case dlItem:
            dest->addAction(Form.Actions().Action(TVyx4MainAction(row.Id)));
            break;
        case dlSeparator:
            dest->addSeparator();
            break;
        case dlHeading:
            // A heading only names the items below it.
            dest->addAction(QString::fromUtf16(row.Text));
            break;
        case dlSubMenu:
            stack.push_back(dest->addMenu(QString::fromUtf16(row.Text)));
            break;
        case dlEndSubMenu:
            if (stack.size() > 1)
                stack.pop_back();
            break;
        case dlMenu:
            break;
        }
    }
    // The gap and font-size choices are radio items: one of them at most is checked.
    if (AIndex == 16 || AIndex == 18) {
        auto *group = new QActionGroup(menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (QAction *a : menu->actions())
            if (a->isCheckable())
                group->addAction(a);
    }
    return menu;
}

QMenu *TFormVyx4Main_DropdownMenus::MenuByName(const QString &AName)
{
    if (AName == QLatin1String("DropdonwMenu_HighlightedModeGroup"))
        return DropdonwMenu_HighlightedModeGroup();
    for (int i = 0; i < int(std::size(DropdownMenus_Names)); ++i)
        if (AName == QLatin1String(DropdownMenus_Names[i]))
            return Menu(i);
    return nullptr;
}

QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Meters() { return Menu(0); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Barlines() { return Menu(1); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Notes() { return Menu(2); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_GraceAndChord() { return Menu(3); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZi() { return Menu(4); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Lyric() { return Menu(5); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Text() { return Menu(6); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranch() { return Menu(7); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Brace() { return Menu(8); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Articulations() { return Menu(9); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_Force() { return Menu(10); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArc() { return Menu(11); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZi() { return Menu(12); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachText() { return Menu(13); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtend() { return Menu(14); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavorite() { return Menu(15); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacing() { return Menu(16); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlock() { return Menu(17); }
QMenu *TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSize() { return Menu(18); }

QMenu *TFormVyx4Main_DropdownMenus::DropdonwMenu_HighlightedModeGroup()
{
    return Form.Menus().DropdonwMenu_HighlightedModeGroup();
}

int32_t TFormVyx4Main_DropdownMenus::AdjustRightlineSpacing_Index() const
{
    return FRightlineGapItem < 0 ? 3 : FRightlineGapItem + 3;
}

// ---------------------------------------------------------------------------------
// Help and question texts

const TrecVyx4DropdownHelpText *TFormVyx4Main_DropdownMenus::HelpText(const QString &AName)
{
    for (const TrecVyx4DropdownHelpText &text : HelpTexts())
        if (AName == QLatin1String(text.Name))
            return &text;
    return nullptr;
}

QStringList TFormVyx4Main_DropdownMenus::HelpLines(const TrecVyx4DropdownHelpText &AText)
{
    QStringList lines;
    for (const char16_t *line : AText.Lines)
        lines << QString::fromUtf16(line);
    return lines;
}

bool TFormVyx4Main_DropdownMenus::ShowHelp(const QString &AName)
{
    const TrecVyx4DropdownHelpText *text = HelpText(AName);
    if (!text)
        return false;
    TQvMyUtilsWindows::MyMultilineMessageBox_OK(QString::fromUtf16(text->Title), HelpLines(*text));
    return true;
}

bool TFormVyx4Main_DropdownMenus::AskQuestion(const QString &AName)
{
    const TrecVyx4DropdownHelpText *text = HelpText(AName);
    if (!text || !text->bQuestion)
        return false;
    return TQvMyUtilsWindows::MyYesNoBox(HelpLines(*text).join(QStringLiteral("\r\n")), QString::fromUtf16(text->Title));
}

// ---------------------------------------------------------------------------------
// The standard-mode command buttons

void TFormVyx4Main_DropdownMenus::PopupSetDurationMenuUnderButton()
{
    Form.Commands().CreateAndPopupMenuForSetDuration_FromButton(
        Form.findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration")));
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_SetDurationClick()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && m->CaretPosIsNote_Or_SelectionStartIsNote()) {
        PopupSetDurationMenuUnderButton();
        return true;
    }
    NoteInputCount() = 0;
    return ShowHelp(QStringLiteral("tbtnToolBarModeStandard_Buttons_SetDuration"));
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    const bool bOneNoteSelected = range.Length == 1 && m->Basic_IsNote(range.StartIndex);
    // After one freshly typed note the rhythm button sets that note's duration instead.
    const bool bOneNoteTyped = NoteInputCount() == 1 && m->Selection_IsEmpty() && m->CaretPos_IsNote();
    if (bOneNoteSelected || bOneNoteTyped) {
        PopupSetDurationMenuUnderButton();
        return true;
    }
    if (Form.Commands().CreateAndPopupMenuForSetDVGroup_FromButton(
            Form.findChild<QWidget *>(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup"))))
        return true;
    ShowHelp(QStringLiteral("tbtnToolBarModeStandard_Buttons_ToggleDVGroup"));
    return false;
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveArcClick()
{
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

bool TFormVyx4Main_DropdownMenus::PopupUnderButton(QMenu *AMenu, const char *AButtonName)
{
    if (!AMenu)
        return false;
    const QWidget *button = Form.findChild<QWidget *>(QLatin1String(AButtonName));
    KvPopupMenu(*AMenu, TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(button));
    return true;
}

bool TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_NotesClick()
{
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

bool TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    if (n == QLatin1String("DropdownMenu_Meters_Any"))
        return Form.Commands().Operation_InsertMeter_WithDialog();
    const TrecDropdownMeter *row = DropdownMenus_Find(DropdownMenus_Meters, n);
    return row && Form.Commands().Operation_InsertSymbol_Meter(TrecVyx4Meter::Create(row->FenZi, row->FenMu));
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    if (n == QLatin1String("DropdownMenu_Barlines_Double"))
        return c.Operation_InsertSymbol_Barline(blsDouble);
    if (n == QLatin1String("DropdownMenu_Barlines_Dashed"))
        return c.Operation_InsertSymbol_Barline(blsDashed);
    if (n == QLatin1String("DropdownMenu_Barlines_RepeatBoth"))
        return c.Operation_InsertSymbol_Barline(blsRepeatBoth);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_Notes_DurationUp"))
        return c.Operation_ChangeNote_ToggleDuration_Caret(false, false);
    if (is("DropdownMenu_Notes_DurationDown"))
        return c.Operation_ChangeNote_ToggleDuration_Caret(true, false);
    static const char *const underlines[] = {
        "DropdownMenu_Notes_SetUnderlineCount_None", "DropdownMenu_Notes_SetUnderlineCount_1",
        "DropdownMenu_Notes_SetUnderlineCount_2", "DropdownMenu_Notes_SetUnderlineCount_3",
        "DropdownMenu_Notes_SetUnderlineCount_4"};
    for (int32_t i = 0; i < int32_t(std::size(underlines)); ++i)
        if (is(underlines[i]))
            return c.Operation_SetUnderline_CaretOrSelection(i);
    if (is("DropdownMenu_Notes_ToggleUnderlines"))
        return c.Operation_ToggleUnderline_CaretOrSelection(false);
    static const struct { const char *Name; TVyx4Accidental Value; } accidentals[] = {
        {"DropdownMenu_Notes_Accidental_None", ssNone}, {"DropdownMenu_Notes_Accidental_Sharp", ssSharp},
        {"DropdownMenu_Notes_Accidental_Flat", ssFlat}, {"DropdownMenu_Notes_Accidental_Natural", ssNatural}};
    for (const auto &row : accidentals)
        if (is(row.Name))
            return c.Operation_ChangeNote_SetAccidental_CaretOrSelection(row.Value, false);
    static const struct { const char *Name; int32_t Offset; bool bSemitone; } transposes[] = {
        {"DropdownMenu_Notes_Up8th", 12, true},   {"DropdownMenu_Notes_Down8th", -12, true},
        {"DropdownMenu_Notes_UpHalf", 1, true},   {"DropdownMenu_Notes_DownHalf", -1, true},
        {"DropdownMenu_Notes_Up2th", 1, false},   {"DropdownMenu_Notes_Down2th", -1, false},
        {"DropdownMenu_Notes_Up3th", 2, false},   {"DropdownMenu_Notes_Down3th", -2, false},
        {"DropdownMenu_Notes_Up4th", 3, false},   {"DropdownMenu_Notes_Down4th", -3, false},
        {"DropdownMenu_Notes_Up5th", 4, false},   {"DropdownMenu_Notes_Down5th", -4, false}};
    for (const auto &row : transposes)
        if (is(row.Name))
            return c.Operation_Transpose_CaretOrSelection_WithoutDialog(row.Offset, row.bSemitone);
    static const struct { const char *Name; TVyx4Articulation Value; } articulations[] = {
        {"DropdownMenu_Notes_Articulation_BoYin", mfsaBoYin},
        {"DropdownMenu_Notes_Articulation_ZhongYin", mfsaZhongYin},
        {"DropdownMenu_Notes_Articulation_DunYin", mfsaDunYin},
        {"DropdownMenu_Notes_Articulation_BaoChiYin", mfsaBaoChiYin},
        {"DropdownMenu_Notes_Articulation_YanChangYin", mfsaYanYin},
        {"DropdownMenu_Notes_Articulation_ChanYin", mfsaChanYin}};
    for (const auto &row : articulations)
        if (is(row.Name))
            return c.Operation_AddOrRemoveArticulation(row.Value, false);
    if (is("DropdownMenu_Notes_ChangeToDrum"))
        return c.Operation_ChangeToToDrum_CaretOrSelection();
    if (is("DropdownMenu_Notes_Hide_Toggle"))
        return c.Operation_ToggleHideLevel_Selection();
    if (is("DropdownMenu_Notes_Hide_All"))
        return c.Operation_ChangeHideLevel_Selection(shlAll);
    if (is("DropdownMenu_Notes_Hide_None"))
        return c.Operation_ChangeHideLevel_Selection(shlNone);
    if (is("DropdownMenu_Notes_Hide_DetailSetup"))
        return c.Operation_EditHideLevel_Selection_WithDialog();
    if (is("DropdownMenu_Notes_UnderlineConnect_Toggle"))
        return c.Operation_ToggleUnderlineConnect_Caret();
    if (is("DropdownMenu_Notes_UnderlineConnect_SpecialMeter"))
        return c.Operation_SetUnderlineGroup_Selection_WithDialog();
    static const struct { const char *Name; TVyx4UnderlineConnectType Value; } connects[] = {
        {"DropdownMenu_Notes_UnderlineConnect_Auto", ulctAuto},
        {"DropdownMenu_Notes_UnderlineConnect_Yes", ulctAlwaysConnect},
        {"DropdownMenu_Notes_UnderlineConnect_No", ulctAlwaysUnconnect}};
    for (const auto &row : connects)
        if (is(row.Name))
            return c.Operation_SetUnderlineConnectType(row.Value, false);
    if (is("DropdownMenu_Notes_Font"))
        return AskQuestion(n) && c.Operation_EditNoteFonts();
    if (is("DropdownMenu_Notes_DrumFont"))
        return AskQuestion(n) && c.Operation_EditOptions_DrumPitchChar();
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_Notes_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_GraceAndChord_LeftGrace_SetWithDialog"))
        return c.Operation_SetPitchesOfLeftGrace_Caret_WithDialog();
    if (is("DropdownMenu_GraceAndChord_LeftGrace_FromSelection"))
        return c.Operation_ConvertSelectionToLeftGrace();
    if (is("DropdownMenu_GraceAndChord_RightGrace_AddWithDialog"))
        return c.Operation_SetPitchesOfRightGrace_Caret_WithDialog();
    if (is("DropdownMenu_GraceAndChord_RightGrace_FromSelection"))
        return c.Operation_ConvertSelectionToRightGrace();
    if (is("DropdownMenu_GraceAndChord_Chord_SetWithDialog"))
        return c.Operation_SetPitchesOfChord_Caret_WithDialog();
    if (is("DropdownMenu_GraceAndChord_Chord_FromSelection"))
        return c.Operation_ConvertSelectionToChord();
    if (is("DropdownMenu_GraceAndChord_Chord_GlobalEdit"))
        return AskQuestion(n) && c.Operation_EditOptions_Chord();
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_GraceAndChord_", "DropdownMenu_GranceAndChord_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_ArcAndFangiZi_Arc_AddOrExtend"))
        return c.Operation_AddOrRemoveArc_Forward(false, false);
    if (is("DropdownMenu_ArcAndFangiZi_Arc_AddTuplet"))
        return c.Operation_AddOrRemoveTupletArc();
    if (is("DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit"))
        return AskQuestion(n) && c.Operation_EditOptions_Arc();
    static const char *const attachArcs[] = {"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull",
                                             "DropdownMenu_ArcAndFangiZi_AttachArc_AddLeft",
                                             "DropdownMenu_ArcAndFangiZi_AttachArc_AddRight"};
    static const char *const attachFangZis[] = {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull",
                                                "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft",
                                                "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight"};
    static const TVyx4LineSymbolContinueStyle styles[] = {lscsFull, lscsLeft, lscsRight};
    for (int i = 0; i < 3; ++i) {
        if (is(attachArcs[i]))
            return c.Operation_AddAttachArc_CaretOrSelection(styles[i]);
        if (is(attachFangZis[i]))
            return c.Operation_AddAttachFangZi_CaretOrSelection(styles[i]);
    }
    if (is("DropdownMenu_ArcAndFangiZi_FangZi_Add"))
        return c.Operation_AddOrRemoveFangZi(false);
    if (is("DropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang") || is("DropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo")) {
        // The hairpin spans the selection; without one on a single line the user learns why
        // nothing was added.
        if (c.Operation_AddAttachDynamic_Selection(is("DropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo"), false))
            return true;
        if (Form.EditMode() != emStandard)
            TFormVyx4Main_Commands::ShowStandardModeRequired();
        else
            TFormVyx4Main_Commands::ShowOperationFailedHint(
                QStringLiteral("添加渐强渐弱记号时，要求先选中同一行当中的若干音符(渐强渐弱记号的长度就是选区的宽度)."));
        return false;
    }
    if (is("DropdownMenu_ArcAndFangiZi_ClearAllArcs"))
        return c.Operation_DeleteArc_All();
    if (is("DropdownMenu_ArcAndFangiZi_AddArcToFitLyirc"))
        return c.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse();
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_ArcAndFangiZi_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_Lyric_AddVerse"))
        return c.Operation_AddLyricVerse_CaretOrHighlight_WithDialog();
    if (is("DropdownMenu_Lyric_SetupFont"))
        return AskQuestion(n) && c.Operation_EditTextFonts(1);
    if (is("DropdownMenu_Lyric_MergeAllVersesWithinSection"))
        return AskQuestion(n) && c.Operation_MergeAllLyricVerses();
    if (is("DropdownMenu_Lyric_Lock")) {
        Form.ViewCommands().SelectLyricLockMode();
        return true;
    }
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_Lyric_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_Text_AddText"))
        return c.Operation_InsertText_WithDialog();
    if (is("DropdownMenu_Text_AddAttachText"))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog();
    if (is("DropdownMenu_Text_AddAttachText_Simple"))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0);
    if (is("DropdownMenu_Text_AddMeterChange"))
        return c.Operation_InsertMeter_WithDialog();
    if (is("DropdownMenu_Text_AddKeyChangeMarker"))
        return c.Operation_AddKeyChange_CaretOrHighlight_WithDialog();
    if (is("DropdownMenu_Text_AddTempoChange"))
        return c.Operation_AddTempoChange_CaretOrHighlight_WithDialog();
    if (is("DropdownMenu_Text_AddBarNumber_Selection"))
        return c.Operation_AddBarNumber_Selection_WithDialog();
    if (is("DropdownMenu_Text_AddBarNumber_Caret"))
        return c.Operation_AddBarNumber_Caret();
    if (is("DropdownMenu_Text_Font"))
        return AskQuestion(n) && c.Operation_EditTextFonts(0);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_Text_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    const auto is = [&n](const char *AName) { return n == QLatin1String(AName); };
    TFormVyx4Main_Commands &c = Form.Commands();
    if (is("DropdownMenu_AttachBranch_Add_Normal"))
        return c.Operation_AddAttachBranch_Normal(true);
    if (is("DropdownMenu_AttachBranch_Add_Inline"))
        return c.Operation_AddAttachBranch_WithinSymbolEdit();
    if (is("DropdownMenu_AttachBranch_FromSel"))
        return c.Operation_ConvertSelectionToAttachBranch();
    if (is("DropdownMenu_AttachBranch_FromPaste"))
        return Form.Clipboard().Operation_PasteAsAttachBranch();
    if (is("DropdownMenu_AttachBranch_ConvertSelectionToTwoBranches"))
        return c.Operation_System_ConvertSelectionToTwoBranches();
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_AttachBranch_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::BraceSwitches(const QString &AItemName, TShiftState AShift,
                                                TrecVyx4BraceSwitches &ASwitches)
{
    const TrecDropdownBraceRow *row = DropdownMenus_Find(DropdownMenus_BraceRows, AItemName);
    if (!row)
        return false;
    const bool s = (AShift & (ssShift | ssAlt | ssCtrl)) == ssShift;
    const auto v = [&](int i) { return row->Switches[i] == 2 ? s : row->Switches[i] == 1; };
    ASwitches = TrecVyx4BraceSwitches{row->bVariant, v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)};
    return true;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick(const QObject *ASender)
{
    // The keys held are read before anything else can take the time to change them.
    const TShiftState shift = TFormVyx4Main_Mouse::KeyboardShiftState();
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    TrecVyx4BraceSwitches w;
    if (BraceSwitches(n, shift, w)) {
        if (w.bVariant)
            return c.Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
                w.bProcessIndent, w.bProcessBrace, w.bProcessPartName, w.bProcessAlignLines,
                w.bShowMessageBeforeOperation, w.bShowMessageAfterOperation);
        return c.Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            w.bProcessIndent, w.bProcessBrace, w.bProcessPartName, w.bProcessAlignLines, w.bShowMessageBeforeOperation,
            w.bShowMessageAfterOperation, w.bAddUndoItem, w.bNotRemove, w.bHide);
    }
    if (n == QLatin1String("DropdownMenu_Brace_RestoreToSinglePart"))
        return c.Operation_System_RestoreToSinglePart_SelectedLines(true);
    if (n == QLatin1String("DropdownMenu_Brace_ConvertSelectionToTwoBranches"))
        return c.Operation_System_ConvertSelectionToTwoBranches();
    if (n == QLatin1String("DropdownMenu_Brace_EditPartNameList") || n == QLatin1String("DropdownMenu_Brace_EditType"))
        return AskQuestion(n) && Form.ViewCommands().Operation_EditApplicationOptions(3);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_Brace_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick(const QObject *ASender)
{
    const TrecDropdownNumbered *row = DropdownMenus_Find(DropdownMenus_Often, DropdownMenus_SenderName(ASender));
    return row &&
           Form.Commands().Operation_AddAttachOften_Highlight(TVyx4AttachmentsGroupItemType_Often(row->Value), false);
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick(const QObject *ASender)
{
    const TrecDropdownNumbered *row = DropdownMenus_Find(DropdownMenus_Force, DropdownMenus_SenderName(ASender));
    return row &&
           Form.Commands().Operation_AddAttachOften_Highlight(TVyx4AttachmentsGroupItemType_Often(row->Value), false);
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    static const struct { const char *Name; int Style; } rows[] = {
        {"DropdownMenu_AttachArc_AddOrExtendArc", -1}, {"DropdownMenu_AttachArc_AddFull", lscsFull},
        {"DropdownMenu_AttachArc_AddLeft", lscsLeft},   {"DropdownMenu_AttachArc_AddRight", lscsRight}};
    for (const auto &row : rows) {
        if (n != QLatin1String(row.Name))
            continue;
        int32_t basicIndex = -1;
        if (!c.CheckHighlightIsBasicSymbol(true, basicIndex))
            return false;
        if (row.Style < 0)
            return c.Operation_AddOrExtendArc_From_Highlight_Forward();
        return c.Operation_AddAttachArc_Highlight(TVyx4LineSymbolContinueStyle(row.Style), false);
    }
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_AttachArc_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    static const struct { const char *Name; TVyx4AttachFangZiType Type; TVyx4LineSymbolContinueStyle Style; } rows[] = {
        {"DropdownMenu_AttachFangZi_AddFull", afztFangZi, lscsFull},
        {"DropdownMenu_AttachFangZi_AddLeft", afztFangZi, lscsLeft},
        {"DropdownMenu_AttachFangZi_AddRight", afztFangZi, lscsRight},
        {"DropdownMenu_AttachFangZi_RepeatNoCount", afztRepeatNoCount, lscsFull},
        {"DropdownMenu_AttachFangZi_WaveLine", afztWaveLine, lscsFull},
        {"DropdownMenu_AttachFangZi_DashedLine", afztDashedLine, lscsFull},
        {"DropdownMenu_AttachFangZi_SolidLine", afztLine, lscsFull}};
    for (const auto &row : rows)
        if (n == QLatin1String(row.Name))
            return Form.Commands().Operation_AddAttachFangZi_Highlight(row.Type, row.Style);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_AttachFangZi_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    if (n == QLatin1String("DropdownMenu_AttachText_Add"))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog();
    if (n == QLatin1String("DropdownMenu_AttachText_Add_Simple"))
        return c.Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(0);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_AttachText_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    if (n == QLatin1String("DropdownMenu_AttachExtend_Add"))
        return c.Operation_AddAttachExtend_CaretOrHighlight_WithDialog();
    if (n == QLatin1String("DropdownMenu_AttachExtend_Add_Simple"))
        return c.Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_AttachExtend_"}))
        ShowHelp(n);
    return false;
}

namespace {

// The number at the end of an item name with that prefix ("..._3" gives 3); -1 for
// another name or a number outside 0 .. ACount - 1.
int32_t DropdownMenus_IndexOf(const QString &AName, const char *APrefix, int32_t ACount)
{
    const QLatin1String prefix(APrefix);
    if (!AName.startsWith(prefix) || AName.size() != prefix.size() + 1)
        return -1;
    const int32_t i = AName.back().digitValue();
    return i >= 0 && i < ACount ? i : -1;
}

} // namespace

bool TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick(const QObject *ASender)
{
    const int32_t i =
        DropdownMenus_IndexOf(DropdownMenus_SenderName(ASender), "DropdownMenu_HorzSpacingFavorite_", hsfSameGap + 1);
    return i >= 0 && Form.Commands().Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVyx4HorzSpacingFavorites(i));
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick(const QObject *ASender)
{
    const int32_t i =
        DropdownMenus_IndexOf(DropdownMenus_SenderName(ASender), "DropdownMenu_VertSpacingFavorite_", vsfWidely + 1);
    return i >= 0 && Form.Commands().Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TVyx4VertSpacingFavorites(i));
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick(const QObject *ASender)
{
    static const char *const gaps[] = {"PopupMenu_AdjustRightlineSpacing_4th", "PopupMenu_AdjustRightlineSpacing_5th",
                                       "PopupMenu_AdjustRightlineSpacing_6th", "PopupMenu_AdjustRightlineSpacing_7th",
                                       "PopupMenu_AdjustRightlineSpacing_8th"};
    const QString n = DropdownMenus_SenderName(ASender);
    for (int32_t i = 0; i < int32_t(std::size(gaps)); ++i)
        if (n == QLatin1String(gaps[i])) {
            FRightlineGapItem = i;
            return true;
        }
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    TFormVyx4Main_Commands &c = Form.Commands();
    if (n == QLatin1String("DropdownMenu_TitleBlock_Normal_Setup"))
        return c.Operation_EditTitleBlock(-1);
    if (n == QLatin1String("DropdownMenu_TitleBlock_SetupFont"))
        return c.Operation_EditTextFonts(0);
    if (DropdownMenus_IsHelpOf(n, {"DropdownMenu_TitleBlock_"}))
        ShowHelp(n);
    return false;
}

bool TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick(const QObject *ASender)
{
    const QString n = DropdownMenus_SenderName(ASender);
    static const char *const targets[] = {"DropdownMenu_AdjustFontSize_Note", "DropdownMenu_AdjustFontSize_Lyric",
                                          "DropdownMenu_AdjustFontSize_TitleBlock",
                                          "DropdownMenu_AdjustFontSize_Note_2"};
    for (int32_t i = 0; i < int32_t(std::size(targets)); ++i)
        if (n == QLatin1String(targets[i])) {
            FFontSizeTarget = i;
            return true;
        }
    if (n == QLatin1String("DropdownMenu_AdjustFontSize_WithDialog"))
        return TFormVyx5AdjustFontSize::Execute();
    if (n == QLatin1String("DropdownMenu_AdjustFontSize_SetupFont_Note"))
        return AskQuestion(n) && Form.Commands().Operation_EditNoteFonts();
    if (n == QLatin1String("DropdownMenu_AdjustFontSize_SetupFont_Text"))
        return AskQuestion(n) && Form.Commands().Operation_EditTextFonts(0);
    if (n == QLatin1String("DropdownMenu_AdjustFontSize_SetupFont_Color"))
        return AskQuestion(n) && Form.ViewCommands().Operation_EditApplicationOptions(1);
    return false;
}
