// The rows of the pop-up menus' items: the four score-view menus and the text tab's.
// Each item is an action of its own (its own name and caption) that calls the member the
// edit mode's keys or the main menu call; an item whose key is shown only labels the
// key the key handlers serve. The menus' arrangement is frmVyx4Main.Menus.Popup.cpp's.
#include "shell/frmVyx4Main.Actions.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "platform/shell/Keyboard.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QTabWidget>

#include <iterator>

using namespace plat::shell::vk;

namespace {

using namespace plat::shell;

// The attachments of the highlighted symbol move as with Ctrl+Shift and that arrow.
template <uint16_t Key> bool PopupActions_MoveAttachments(TFormVyx4Main &AForm)
{
    // Starts as false so that a handler that leaves the flag alone makes the action report that
    // nothing was done. The flag has to be a named local because it is handed to the call and then
    // read back. That takes more than one expression, so these four arrow rows use a named
    // function through KV_POP_M and not a body written inside KV_POP.
    bool handled = false;
    // The shift state is built here from constants, not read from the keyboard, because a user who
    // picks the item with the mouse holds neither key. MoveAttachments<VK_LEFT>, for instance,
    // passes VK_LEFT with Ctrl and Shift set, which is the combination its row shows as
    // Ctrl+Shift+Left. The movement itself therefore lives in one place, the extend mode's key
    // handler, and a change there reaches both the key and the menu item. Nothing here checks the
    // edit mode or the highlight before the call.
    AForm.Keys().DoKeyDown_ExtendMode_BasicSymbol(Key, TShiftState(ssCtrl | ssShift), handled);
    // The handler's flag becomes the action's result, in the same way as the other rows return
    // what their operation gave back. A key press that found nothing to move and left the flag
    // alone comes out as false.
    return handled;
}

// The tag is a template argument and not a run-time one because a row stores a function that takes
// the form alone. Each tag thus produces its own function of that shape. In the rows, 1 to 4 are
// the full-width comma, full stop, exclamation mark and semicolon, 5 to 8 are the half-width ones
// in the same order, and 0 removes the mark. A half-width tag is its full-width partner plus 4, so
// the comma is 1 and 5. Each tag also equals the digit its row shows as the key.
template <int32_t Tag> bool PopupActions_BiaoDian(TFormVyx4Main &AForm)
{
    // The tag goes on unchanged, and the menu member alone decides which mark it means. The
    // compiler can't see a mismatch between a row's caption and its tag, so renumbering the marks
    // means changing that member, the captions, the digits shown as keys and the template
    // arguments together.
    return AForm.Menus().mnuPopExtend_Lyric_AddBiaoDianClick(Tag);
}

// Index counts from 0 while the row names count from 1: the 1st pair of rows uses 0 and the 4th
// uses 3. Increase rows take nicaAWCoef_SetToNextGrid and Decrease rows nicaAWCoef_SetToPrevGrid,
// which gives eight functions for four indices. In the table these names stand in an extra pair of
// parentheses. The preprocessor doesn't treat angle brackets as grouping, so the comma between the
// two template arguments would otherwise split the macro argument in two and the row wouldn't
// compile.
template <int32_t Index, TVyx4InlineChangeAction_AWCoef Action>
bool PopupActions_RightlineSpacing(TFormVyx4Main &AForm)
{
    // The order is reversed here: the command takes the action first and the index second, while
    // the template takes the index first. Only these two differ between the eight rows; the
    // remaining arguments are the same for all of them, so a change to one of those alters every
    // right-line spacing item at once.
    return AForm.Commands().Operation_AdjustRightlineSpacingCoef(Action, Index, 0, false, false);
}

// Items that only show the key the key handlers serve, and the heading.
bool PopupActions_Nothing(TFormVyx4Main &)
{
    // False tells the caller that picking the item did no work. The row still needs a callable in
    // this field like its neighbours, so this function fills it and no row has a null command. To
    // give such an item a command of its own, switch its row to KV_POP and leave this function
    // alone, since several rows share it.
    return false;
}

// Answers no whatever the state of the form. It takes the form as const, unlike the commands,
// because it fills one of a row's last two fields, which hold questions about the form and not
// actions on it. Only the heading row, the one captioned "添加：" above the items that start with an
// arrow, names it. The heading pairs it with PopupActions_Nothing, so that row neither does work
// nor ever answers yes.
bool PopupActions_Never(const TFormVyx4Main &)
{
    // A constant answer differs from leaving the field null, as the macros do: null supplies no
    // question for the row, while this supplies one whose answer is fixed. That is why the heading
    // row is written out in braces, as the macros have no parameter for this field.
    return false;
}

// Used by the syntax highlighting row of the text tab alone, in the field just before the last
// one. KV_POP sets both final fields to nullptr, so that row too is spelled out in braces with its
// own lambda. Its command toggles the highlighting, while this function only reads the form's
// state and changes nothing.
bool PopupActions_IsCompiled(const TFormVyx4Main &AForm)
{
    // The form is asked on every call and nothing is kept here, so the answer follows the form's
    // state at that moment. A caller that wants a current answer after a compile has to call
    // again.
    return AForm.GetCompiled();
}

// Body is pasted into a lambda behind "return", so it must be a single expression that reaches the
// form through the name f. The lambda captures nothing, which lets it stand in a constexpr table,
// and whatever sets one row apart must be a literal in Body. For example, lyric verses move by
// -0.5f for up and 0.5f for down, with 0.1f in the fine rows, and the brace's extra line is
// removed by passing 0 where the adding rows pass 1 or 2. Commas inside a call's parentheses don't
// split the macro argument.
#define KV_POP(Id, Name, Caption, Key, Body)                                                               \
    {Id, Name, Caption, Key, EditModes_All, [](TFormVyx4Main &f) { return Body; }, nullptr, nullptr}
// For rows whose work is a named function: the arrow moves, the punctuation marks, the right-line
// spacings and the label-only items. Member is placed in the row as it stands, not called, so it
// must name a function that takes the form by reference and returns bool. Both final fields become
// nullptr here as in KV_POP; a row that needs one of them has to be written out in full.
#define KV_POP_M(Id, Name, Caption, Key, Member)                                                           \
    {Id, Name, Caption, Key, EditModes_All, Member, nullptr, nullptr}
// Four rows use this: Delete in the extend and page menus, the page menu's text box, and the
// layout menu's squeeze to single lines. Their key text is only a label and nothing here ties it
// to the handler, so a changed key must be changed here by hand as well. Key texts don't identify
// a row either: Ctrl+M appears in the standard, extend and layout rows with three different
// commands, and Ctrl+Q appears twice within the extend rows.
#define KV_POP_NONE(Id, Name, Caption, Key) KV_POP_M(Id, Name, Caption, Key, PopupActions_Nothing)

// The items every score-view pop-up starts with; Mode names their ids (maPop<Mode>_...).
#define KV_POP_COMMON(Mode, Prefix, AuxName)                                                               \
    KV_POP(maPop##Mode##_ToggleAuxInfo, AuxName, u"切换辅助信息", "F9", f.ViewCommands().Operation_ToggleAuxInfoVisible_NoneOrDefault()),  \
    KV_POP(maPop##Mode##_ToggleJustifyHorzAll, Prefix "ToggleJustifyHorzAll", u"切换两端对齐", "F10", f.Commands().Operation_ToggleParagraphJustifyHorz_All()), \
    KV_POP(maPop##Mode##_ZoomIn, Prefix "ZoomIn", u"放大", "Ctrl+=", f.ViewCommands().Operation_Zoom(false)),                       \
    KV_POP(maPop##Mode##_ZoomOut, Prefix "ZoomOut", u"缩小", "Ctrl+-", f.ViewCommands().Operation_Zoom(true)),                       \
    KV_POP(maPop##Mode##_Undo, Prefix "Undo", u"撤消", "Ctrl+Z", f.ViewCommands().Operation_Undo())
// For the extend, page and layout menus; the standard menu has its own row, which calls the same
// toggle, so the direction is settled inside that member and not by the caption. With Extend and
// "mnuPopExtend_" the id becomes maPopExtend_ToStandardMode and the name
// "mnuPopExtend_ToStandardMode". The name is made by joining adjacent string literals, so Prefix
// must be a literal and not a variable. KV_POP_COMMON takes the auxiliary-info name separately
// because the page menu's name isn't spelled as Prefix plus the common ending. Neither macro ends
// in a comma; the table adds it.
#define KV_POP_TO_STANDARD(Mode, Prefix)                                                                   \
    KV_POP(maPop##Mode##_ToStandardMode, Prefix "ToStandardMode", u"切换到标准模式", "F1", f.ViewCommands().Operation_ToggleEditMode_StandardAndExtend())

// clang-format off
constexpr TrecVyx4MainActionRow PopupActions_Rows[] = {
    // --- standard mode
    KV_POP_COMMON(Standard, "mnuPopStandard_", "mnuPopStandard_ToggleAuxInfo"),
    KV_POP(maPopStandard_ToExtendMode, "mnuPopStandard_ToExtendMode", u"切换到扩展模式", "F1", f.ViewCommands().Operation_ToggleEditMode_StandardAndExtend()),
    KV_POP(maPopStandard_ToLayoutMode, "mnuPopStandard_ToLayoutMode", u"切换到排版模式", "Ctrl+F4", f.ViewCommands().Operation_SetEditMode(emLayout)),
    KV_POP(maPopStandard_SetupTitleBlock, "mnuPopStandard_SetupTitleBlock", u"设置标题…", "F11", f.Commands().Operation_EditTitleBlock(-1)),
    KV_POP(maPopStandard_AddLyricVerse, "mnuPopStandard_AddLyricVerse", u"添加歌词…", "F8", f.Commands().Operation_AddLyricVerse_CaretOrHighlight_WithDialog()),
    KV_POP(maPopStandard_Play, "mnuPopStandard_Play", u"播放", "Ctrl+F9", f.Commands().Operation_Play()),
    KV_POP(maPopStandard_Insert_Note, "mnuPopStandard_Insert_Note", u"音符…", "", f.Commands().Operation_InsertNote_WithDialog()),
    KV_POP(maPopStandard_Insert_Barline, "mnuPopStandard_Insert_Barline", u"小节线…", "Ctrl+I", f.Commands().Operation_InsertBarline_WithDialog()),
    KV_POP(maPopStandard_Insert_Meter, "mnuPopStandard_Insert_Meter", u"拍号…", "Ctrl+M", f.Commands().Operation_InsertMeter_WithDialog()),
    KV_POP(maPopStandard_Insert_AccompMarker, "mnuPopStandard_Insert_AccompMarker", u"伴奏记号…", "", f.Commands().Operation_InsertAccompMarker_WithDialog()),
    KV_POP(maPopStandard_Insert_Text, "mnuPopStandard_Insert_Text", u"标准文字…", "F5", f.Commands().Operation_InsertText_WithDialog()),
    KV_POP(maPopStandard_Insert_Return, "mnuPopStandard_Insert_Return", u"段落标记…", "", f.Commands().Operation_InsertReturn_WithDialog()),
    KV_POP(maPopStandard_Add_AttachText, "mnuPopStandard_Add_AttachText", u"特殊文字…", "Alt+F5", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog()),
    KV_POP(maPopStandard_Add_AttachText_Simple, "mnuPopStandard_Add_AttachText_Simple", u"特殊文字(简易)…", "Ctrl+T", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('T'))),
    KV_POP(maPopStandard_Add_AttachExtend, "mnuPopStandard_Add_AttachExtend", u"扩展符号…", "Alt+F7", f.Commands().Operation_AddAttachExtend_CaretOrHighlight_WithDialog()),
    KV_POP(maPopStandard_Add_AttachExtend_Simple, "mnuPopStandard_Add_AttachExtend_Simple", u"扩展符号(简易)…", "Ctrl+Q", f.Commands().Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8)),
    KV_POP(maPopStandard_Add_GeneralLine, "mnuPopStandard_Add_GeneralLine", u"通用线条…", "Ctrl+L", f.Commands().Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog()),
    KV_POP(maPopStandard_Add_TextWithFrame, "mnuPopStandard_Add_TextWithFrame", u"带框文字…", "Ctrl+F", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('F'))),
    KV_POP(maPopStandard_Add_ChordName, "mnuPopStandard_Add_ChordName", u"和弦名称…", "Ctrl+W", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('W'))),
    KV_POP(maPopStandard_Add_NoteWithCircle, "mnuPopStandard_Add_NoteWithCircle", u"圆圈音符…", "Ctrl+D", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('D'))),
    KV_POP(maPopStandard_Add_KeyChange, "mnuPopStandard_Add_KeyChange", u"转调标记…", "Ctrl+K", f.Commands().Operation_AddKeyChange_CaretOrHighlight_WithDialog()),
    KV_POP(maPopStandard_Add_TempoChange, "mnuPopStandard_Add_TempoChange", u"速度表情…", "Ctrl+J", f.Commands().Operation_AddTempoChange_CaretOrHighlight_WithDialog()),
    KV_POP(maPopStandard_Add_BarNumber_Selection, "mnuPopStandard_Add_BarNumber_Selection", u"小节序号-批量…", "Ctrl+B", f.Commands().Operation_AddBarNumber_Selection_WithDialog()),
    KV_POP(maPopStandard_Add_BarNumber_Caret, "mnuPopStandard_Add_BarNumber_Caret", u"小节序号-单独", "Ctrl+Shift+B", f.Commands().Operation_AddBarNumber_Caret()),
    KV_POP(maPopStandard_ChangeMeasureToInsideMeasureSymbol, "mnuPopStandard_ChangeMeasureToInsideMeasureSymbol", u"转换成长休止…", "Ctrl+R", f.Commands().Operation_ChangeMeasureToInsideMeasureSymbol_Caret_WithDialog()),
    KV_POP(maPopStandard_DeleteReturnOfCaretLine, "mnuPopStandard_DeleteReturnOfCaretLine", u"删除行末回车", "Ctrl+Y", f.Commands().Operation_DeleteReturnOfCaretLine()),
    KV_POP(maPopStandard_EditCurrParagraphAttribute, "mnuPopStandard_EditCurrParagraphAttribute", u"编辑段落属性…", "Alt+Return", f.Commands().Operation_EditCurrParagraphAttribute(false)),
    KV_POP(maPopStandard_MultiParts, "mnuPopStandard_MultiParts", u"弹出多声部菜单", "F7", f.Menus().mnuPopStandard_MultiPartsClick()),
    KV_POP(maPopStandard_SelectAll, "mnuPopStandard_SelectAll", u"全选", "Ctrl+A", f.Commands().Operation_SelectAll()),
    KV_POP(maPopStandard_Copy, "mnuPopStandard_Copy", u"复制", "Ctrl+C", f.Clipboard().Operation_Clipboard_Copy()),
    KV_POP(maPopStandard_Cut, "mnuPopStandard_Cut", u"剪切", "Ctrl+X", f.Clipboard().Operation_Clipboard_Cut()),
    KV_POP(maPopStandard_Paste, "mnuPopStandard_Paste", u"粘贴", "Ctrl+V", f.Clipboard().Operation_Clipboard_Paste()),
    KV_POP(maPopStandard_Delete, "mnuPopStandard_Delete", u"删除", "Del", f.Commands().Operation_Delete_StandardMode(false)),
    KV_POP(maPopStandard_Cleanup_AllForMakeTemplate, "mnuPopStandard_Cleanup_AllForMakeTemplate", u"清空全部内容", "", f.Commands().Operation_Cleanup_ForMakeTemplate()),
    KV_POP(maPopStandard_Cleanup_OutOfPage, "mnuPopStandard_Cleanup_OutOfPage", u"清除所有超出页面的符号", "", f.Commands().Operation_Cleanup_OutOfPage()),
    KV_POP(maPopStandard_Cleanup_Section_Lyrics, "mnuPopStandard_Cleanup_Section_Lyrics", u"清除全部歌词", "", f.Commands().Operation_Cleanup_Section_Lyrics()),
    KV_POP(maPopStandard_Cleanup_Section_Attachments, "mnuPopStandard_Cleanup_Section_Attachments", u"清除全部Attachments符号", "", f.Commands().Operation_Cleanup_Section_Attachments()),
    KV_POP(maPopStandard_Cleanup_Section_Page, "mnuPopStandard_Cleanup_Section_Page", u"清除全部页面符号", "", f.Commands().Operation_Cleanup_Section_Page()),
    KV_POP(maPopStandard_Cleanup_MerageAllLyricVersesWithinSection, "mnuPopStandard_Cleanup_MerageAllLyricVersesWithinSection", u"合并歌词段落", "Ctrl+Shift+F8", f.Commands().Operation_MergeAllLyricVerses()),
    KV_POP(maPopStandard_Cleanup_CheckAllAttachments_TooFar, "mnuPopStandard_Cleanup_CheckAllAttachments_TooFar", u"修正偏离太远的Attachments符号", "", f.Commands().Operation_CheckAllAttachments_TooFar()),

    // --- extend mode
    KV_POP_COMMON(Extend, "mnuPopExtend_", "mnuPopExtend_ToggleAuxInfo"),
    KV_POP_TO_STANDARD(Extend, "mnuPopExtend_"),
    KV_POP(maPopExtend_Copy, "mnuPopExtend_Copy", u"复制", "Ctrl+C", f.Clipboard().Operation_Clipboard_Copy()),
    KV_POP(maPopExtend_Cut, "mnuPopExtend_Cut", u"剪切", "Ctrl+X", f.Clipboard().Operation_Clipboard_Cut()),
    KV_POP(maPopExtend_Paste, "mnuPopExtend_Paste", u"粘贴", "Ctrl+V", f.Clipboard().Operation_Clipboard_Paste()),
    KV_POP_NONE(maPopExtend_Delete, "mnuPopExtend_Delete", u"删除", "Del"),
    KV_POP(maPopExtend_Note_ToggleHide, "mnuPopExtend_Note_ToggleHide", u"切换隐藏", "Ctrl+H", f.Commands().Operation_ToggleHideLevel_Highlight()),
    KV_POP(maPopExtend_Note_ConvertTo_CoreSymbolDrumPitch, "mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch", u"扩展符号作为锣鼓经…", "Ctrl+G", f.Commands().Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog()),
    KV_POP(maPopExtend_Note_ConvertTo_HideAndAddCoreSymbol, "mnuPopExtend_Note_ConvertTo_HideAndAddCoreSymbol", u"隐藏并添加扩展符号…", "Ctrl+M", f.Commands().Operation_HideAndAddExtendSymbol_Highlight_WithDialog()),
    KV_POP(maPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch, "mnuPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch", u"隐藏并转为临时声部", "Ctrl+Y", f.Commands().Operation_HideAndConvertToAttachBranch_Highlight()),
    KV_POP(maPopExtend_Note_Attachments_Copy, "mnuPopExtend_Note_Attachments_Copy", u"复制", "Ctrl+Shift+C", f.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy()),
    KV_POP(maPopExtend_Note_Attachments_Cut, "mnuPopExtend_Note_Attachments_Cut", u"剪切", "Ctrl+Shift+X", f.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut()),
    KV_POP(maPopExtend_Note_Attachments_Paste, "mnuPopExtend_Note_Attachments_Paste", u"粘贴", "Ctrl+Shift+V", f.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste()),
    KV_POP_M(maPopExtend_Note_Attachments_Move_Left, "mnuPopExtend_Note_Attachments_Move_Left", u"向左", "Ctrl+Shift+Left", PopupActions_MoveAttachments<VK_LEFT>),
    KV_POP_M(maPopExtend_Note_Attachments_Move_Right, "mnuPopExtend_Note_Attachments_Move_Right", u"向右", "Ctrl+Shift+Right", PopupActions_MoveAttachments<VK_RIGHT>),
    KV_POP_M(maPopExtend_Note_Attachments_Move_Up, "mnuPopExtend_Note_Attachments_Move_Up", u"向上", "Ctrl+Shift+Up", PopupActions_MoveAttachments<VK_UP>),
    KV_POP_M(maPopExtend_Note_Attachments_Move_Down, "mnuPopExtend_Note_Attachments_Move_Down", u"向下", "Ctrl+Shift+Down", PopupActions_MoveAttachments<VK_DOWN>),
    KV_POP(maPopExtend_Note_Attachments_Remove, "mnuPopExtend_Note_Attachments_Remove", u"删除", "Ctrl+Shift+Del", f.Commands().Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight()),
    KV_POP(maPopExtend_Note_AddKeyChange, "mnuPopExtend_Note_AddKeyChange", u"添加转调标记…", "Ctrl+K", f.Commands().Operation_AddKeyChange_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_AddTempoChange, "mnuPopExtend_Note_AddTempoChange", u"添加速度表情…", "Ctrl+J", f.Commands().Operation_AddTempoChange_CaretOrHighlight_WithDialog()),
    {maPopExtend_Note_AddHeading, "N123", u"添加：", "", EditModes_All, PopupActions_Nothing, nullptr, PopupActions_Never},
    KV_POP(maPopExtend_Note_AddLyricVerse, "mnuPopExtend_Note_AddLyricVerse", u"-->歌词段落…", "F8", f.Commands().Operation_AddLyricVerse_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachArc, "mnuPopExtend_Note_Add_AttachArc", u"-->特殊弧线…", "", f.Commands().Operation_AddAttachArc_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachFangZi, "mnuPopExtend_Note_Add_AttachFangZi", u"-->特殊房子…", "", f.Commands().Operation_AddAttachFangZi_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachText, "mnuPopExtend_Note_Add_AttachText", u"-->特殊文字…", "F5", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachDynamic, "mnuPopExtend_Note_Add_AttachDynamic", u"-->渐强渐弱…", "", f.Commands().Operation_AddAttachDynamic_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachOften, "mnuPopExtend_Note_Add_AttachOften", u"-->特殊记号…", "", f.Commands().Operation_AddAttachOften_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachExtend, "mnuPopExtend_Note_Add_AttachExtend", u"-->扩展符号…", "F7", f.Commands().Operation_AddAttachExtend_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_AttachBranch, "mnuPopExtend_Note_Add_AttachBranch", u"-->临时声部…", "", f.Commands().Operation_AddAttachBranch_Normal(true)),
    KV_POP(maPopExtend_Note_Add_AttachText_Simple, "mnuPopExtend_Note_Add_AttachText_Simple", u"-->特殊文字(简易)…", "Ctrl+T", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('T'))),
    KV_POP(maPopExtend_Note_Add_AttachExend_Simple, "mnuPopExtend_Note_Add_AttachExend_Simple", u"-->扩展符号(简易)…", "Ctrl+Q", f.Commands().Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple(8)),
    KV_POP(maPopExtend_Note_Add_AttachBrace, "mnuPopExtend_Note_Add_AttachBrace", u"-->连谱号…", "Ctrl+E", f.Commands().Operation_AddAttachBrace_CaretOrHighlight_WithDialog()),
    KV_POP(maPopExtend_Note_Add_GeneralLine, "mnuPopExtend_Note_Add_GeneralLine", u"-->通用线条…", "Ctrl+L", f.Commands().Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog()),
    KV_POP(maPopExtend_Note_Add_TextWithFrame, "mnuPopExtend_Note_Add_TextWithFrame", u"-->带框文字…", "Ctrl+F", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('F'))),
    KV_POP(maPopExtend_Note_Add_ChordName, "mnuPopExtend_Note_Add_ChordName", u"-->和弦名称…", "Ctrl+W", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('W'))),
    KV_POP(maPopExtend_Note_Add_NoteWithCircle, "mnuPopExtend_Note_Add_NoteWithCircle", u"-->圆圈音符…", "Ctrl+D", f.Commands().Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple(TFormVyx4Main_Commands::AttachTextPageOfKey('D'))),
    KV_POP(maPopExtend_Note_Add_VertWaveLine, "mnuPopExtend_Note_Add_VertWaveLine", u"-->琶音记号", "Ctrl+P", f.Commands().Operation_AddVertWaveline_Highlight()),
    KV_POP(maPopExtend_Note_Add_HorzWaveLine, "mnuPopExtend_Note_Add_HorzWaveLine", u"-->波浪线", "Ctrl+B", f.Commands().Operation_AddHorzWaveline_Highlight()),
    KV_POP(maPopExtend_Note_Add_VertLine, "mnuPopExtend_Note_Add_VertLine", u"-->竖线", "Ctrl+I", f.Commands().Operation_AddVertLine_Highlight()),
    KV_POP(maPopExtend_Note_GuZheng, "mnuPopExtend_Note_GuZheng", u"-->古筝花指", "Ctrl+Alt+H", f.Commands().Operation_AddGuZhengSymbol_Highlight_WithDialog()),
    KV_POP(maPopExtend_Lyric_EditLyric, "mnuPopExtend_Lyric_EditLyric", u"编辑单个歌词…", "Shift+F8", f.Commands().EditHighlight_Lyric()),
    KV_POP(maPopExtend_Lyric_EditLyricVerse, "mnuPopExtend_Lyric_EditLyricVerse", u"编辑歌词段落…", "F8", f.Commands().EditHighlight_LyricVerse()),
    KV_POP(maPopExtend_Lyric_MoveLeft, "mnuPopExtend_Lyric_MoveLeft", u"歌词左移", "Ctrl+Left", f.Commands().Operation_MoveLyrics(-1, true)),
    KV_POP(maPopExtend_Lyric_MoveRight, "mnuPopExtend_Lyric_MoveRight", u"歌词右移", "Ctrl+Right", f.Commands().Operation_MoveLyrics(-1, false)),
    KV_POP(maPopExtend_Lyric_BreakLyricVerse, "mnuPopExtend_Lyric_BreakLyricVerse", u"从此处分解歌词段落", "Alt+Right", f.Commands().Operation_BreakHighlightLyricVerse(false)),
    KV_POP(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up, "mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", u"向上", "Ctrl+Up", f.Commands().Operation_AdjustHighlightedLyricVerseVertLocation(-0.5f, false)),
    KV_POP(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down, "mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", u"向下", "Ctrl+Down", f.Commands().Operation_AdjustHighlightedLyricVerseVertLocation(0.5f, false)),
    KV_POP(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine, "mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", u"向上-细调", "Ctrl+Shift+Up", f.Commands().Operation_AdjustHighlightedLyricVerseVertLocation(-0.1f, false)),
    KV_POP(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine, "mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", u"向下-细调", "Ctrl+Shift+Down", f.Commands().Operation_AdjustHighlightedLyricVerseVertLocation(0.1f, false)),
    KV_POP(maPopExtend_Lyric_MergeToLeftLyric, "mnuPopExtend_Lyric_MergeToLeftLyric", u"合并到左侧歌词(一音多字)", "Shift+Left", f.Commands().Operation_MergeLyric_Highlight()),
    KV_POP(maPopExtend_Lyric_AddHuaKuoHao_Right, "mnuPopExtend_Lyric_AddHuaKuoHao_Right", u"添加花括号-右", "Ctrl+Shift+E", f.Commands().Operation_AddAttachBrace_HuaKuoHao_Highlight(false)),
    KV_POP(maPopExtend_Lyric_AddHuaKuoHao_Left, "mnuPopExtend_Lyric_AddHuaKuoHao_Left", u"添加花括号-左", "Ctrl+E", f.Commands().Operation_AddAttachBrace_HuaKuoHao_Highlight(true)),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao, "mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", u"全角逗号", "1", PopupActions_BiaoDian<1>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao, "mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", u"全角句号", "2", PopupActions_BiaoDian<2>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao, "mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", u"全角惊叹号", "3", PopupActions_BiaoDian<3>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao, "mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao", u"全角分号", "4", PopupActions_BiaoDian<4>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao, "mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", u"半角逗号", "5", PopupActions_BiaoDian<5>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao, "mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", u"半角句号", "6", PopupActions_BiaoDian<6>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao, "mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", u"半角惊叹号", "7", PopupActions_BiaoDian<7>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao, "mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao", u"半角分号", "8", PopupActions_BiaoDian<8>),
    KV_POP_M(maPopExtend_Lyric_AddBiaoDian_Remove, "mnuPopExtend_Lyric_AddBiaoDian_Remove", u"删除标点", "0", PopupActions_BiaoDian<0>),
    KV_POP(maPopExtend_Lyric_AddPrefix, "mnuPopExtend_Lyric_AddPrefix", u"添加前缀", "Q", f.Commands().Operation_Lyric_AddPrefix_Highlight()),
    KV_POP(maPopExtend_Brace_Update, "mnuPopExtend_Brace_Update", u"修正位置和长度", "A", f.Commands().Operation_System_UpdateBrace_Highlight()),
    KV_POP(maPopExtend_Brace_AddSolidLineToBarline, "mnuPopExtend_Brace_AddSolidLineToBarline", u"添加贯通小节线", "B", f.Commands().Operaiton_AddSolidlineToBarline_FromBrace_Highlight()),
    KV_POP(maPopExtend_Brace_AddRepeatDots, "mnuPopExtend_Brace_AddRepeatDots", u"添加反复圆点", "C", f.Commands().Operation_System_AddRepeatDotsToBrace_Highlight()),
    KV_POP(maPopExtend_Brace_RemoveSolidLinesAndRepeatDots, "mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", u"删除贯通小节线和反复圆点", "D", f.Commands().Operation_System_RemoveSolidLinesAndRepeatDots_Highlight()),
    KV_POP(maPopExtend_Brace_AddExtraLine_1Part, "mnuPopExtend_Brace_AddExtraLine_1Part", u"添加出头线-1个声部", "E", f.Commands().Operation_System_AddExtraLineToBrace_Highlight(1)),
    KV_POP(maPopExtend_Brace_AddExtraLine_2Part, "mnuPopExtend_Brace_AddExtraLine_2Part", u"添加出头线-2个声部", "F", f.Commands().Operation_System_AddExtraLineToBrace_Highlight(2)),
    KV_POP(maPopExtend_Brace_RemoveExtraLine, "mnuPopExtend_Brace_RemoveExtraLine", u"取消出头线", "G", f.Commands().Operation_System_AddExtraLineToBrace_Highlight(0)),
    KV_POP(maPopExtend_Brace_AddVertLine, "mnuPopExtend_Brace_AddVertLine", u"添加竖线", "I", f.Commands().Operation_AddVertLineToBrace_Highlight()),
    KV_POP(maPopExtend_AttachBranch_CopyToInternalClipboard, "mnuPopExtend_AttachBranch_CopyToInternalClipboard", u"复制内容", "Ctrl+Q", f.Clipboard().Operation_CopyAttachBranchToInternalClipboard_Highlight()),
    KV_POP(maPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse, "mnuPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse", u"转换为第二段临时旋律", "Ctrl+Y", f.Commands().Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight()),
    KV_POP(maPopExtend_AttachBranch_AdjustWidth_Inc, "mnuPopExtend_AttachBranch_AdjustWidth_Inc", u"增大宽度", "Ctrl+Right", f.Commands().AttachBranch_AdjustWidth(1.0f, 0.0f)),
    KV_POP(maPopExtend_AttachBranch_AdjustWidth_Dec, "mnuPopExtend_AttachBranch_AdjustWidth_Dec", u"减小宽度", "Ctrl+Left", f.Commands().AttachBranch_AdjustWidth(-1.0f, 0.0f)),
    KV_POP(maPopExtend_AttachBranch_Up8th, "mnuPopExtend_AttachBranch_Up8th", u"升高8度", "", f.Commands().AttachBranch_Transpose(true, 12, true, false, false)),
    KV_POP(maPopExtend_AttachBranch_Down8th, "mnuPopExtend_AttachBranch_Down8th", u"降低8度", "", f.Commands().AttachBranch_Transpose(true, -12, true, false, false)),
    KV_POP(maPopExtend_AttachBranch_Up3th, "mnuPopExtend_AttachBranch_Up3th", u"升高3度", "", f.Commands().AttachBranch_Transpose(true, 2, false, false, false)),
    KV_POP(maPopExtend_AttachBranch_Down3th, "mnuPopExtend_AttachBranch_Down3th", u"降低3度", "", f.Commands().AttachBranch_Transpose(true, -2, false, false, false)),
    KV_POP(maPopExtend_PartName_PopupMenu, "mnuPopExtend_PartName_PopupMenu", u"从列表菜单当中选择声部名称", "", f.Menus().PartNameList_CreateAndPopupMenu_Highlight()),
    KV_POP(maPopExtend_PartName_Toggle_Decrease, "mnuPopExtend_PartName_Toggle_Decrease", u"切换声部名称-向上", "PgUp", f.Commands().Operation_TogglePartName_Highlight(true)),
    KV_POP(maPopExtend_PartName_Toggle_Increase, "mnuPopExtend_PartName_Toggle_Increase", u"切换声部名称-向下", "PgDown", f.Commands().Operation_TogglePartName_Highlight(false)),
    KV_POP(maPopExtend_AddArcToFitLyric, "mnuPopExtend_AddArcToFitLyric", u"一键反加弧线", "Ctrl+Shift+F4", f.Commands().Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse()),

    // --- page mode
    KV_POP_COMMON(Page, "mnuPopPage_", "mnuPopPage_ToggleAuxlnfo"),
    KV_POP_TO_STANDARD(Page, "mnuPopPage_"),
    KV_POP(maPopPage_Copy, "mnuPopPage_Copy", u"复制", "Ctrl+C", f.Clipboard().Operation_Clipboard_Copy()),
    KV_POP(maPopPage_Cut, "mnuPopPage_Cut", u"剪切", "Ctrl+X", f.Clipboard().Operation_Clipboard_Cut()),
    KV_POP(maPopPage_Paste, "mnuPopPage_Paste", u"粘贴", "Ctrl+V", f.Clipboard().Operation_Clipboard_Paste()),
    KV_POP_NONE(maPopPage_Delete, "mnuPopPage_Delete", u"删除", "Del"),
    KV_POP_NONE(maPopPage_Add_Memo, "mnuPopPage_Add_Memo", u"文本框", "F5"),
    KV_POP(maPopPage_Add_TitleBlock, "mnuPopPage_Add_TitleBlock", u"特殊标题", "F6", f.Commands().Operation_AddTitleBlockAsPageSymbol()),
    KV_POP(maPopPage_MoveHorzPos_PageLeft, "mnuPopPage_MoveHorzPos_PageLeft", u"对齐页面左侧", "", f.Commands().Operation_ChangePageSymbolHorzPos_Highlight(matNear)),
    KV_POP(maPopPage_MoveHorzPos_PageCenter, "mnuPopPage_MoveHorzPos_PageCenter", u"页面居中", "", f.Commands().Operation_ChangePageSymbolHorzPos_Highlight(matCenter)),
    KV_POP(maPopPage_MoveHorzPos_PageRight, "mnuPopPage_MoveHorzPos_PageRight", u"对齐页面右侧", "", f.Commands().Operation_ChangePageSymbolHorzPos_Highlight(matFar)),

    // --- layout mode
    KV_POP_COMMON(Layout, "mnuPopLayout_", "mnuPopLayout_ToggleAuxInfo"),
    KV_POP_TO_STANDARD(Layout, "mnuPopLayout_"),
    KV_POP_M(maPopLayout_RightlineSpacing_1st_Increase, "mnuPopLayout_RightlineSpacing_1st_Increase", u"增大", "", (PopupActions_RightlineSpacing<0, nicaAWCoef_SetToNextGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_1st_Decrease, "mnuPopLayout_RightlineSpacing_1st_Decrease", u"减小", "", (PopupActions_RightlineSpacing<0, nicaAWCoef_SetToPrevGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_2nd_Increase, "mnuPopLayout_RightlineSpacing_2nd_Increase", u"增大", "", (PopupActions_RightlineSpacing<1, nicaAWCoef_SetToNextGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_2nd_Decrease, "mnuPopLayout_RightlineSpacing_2nd_Decrease", u"减小", "", (PopupActions_RightlineSpacing<1, nicaAWCoef_SetToPrevGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_3rd_Increase, "mnuPopLayout_RightlineSpacing_3rd_Increase", u"增大", "", (PopupActions_RightlineSpacing<2, nicaAWCoef_SetToNextGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_3rd_Decrease, "mnuPopLayout_RightlineSpacing_3rd_Decrease", u"减小", "", (PopupActions_RightlineSpacing<2, nicaAWCoef_SetToPrevGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_4th_Increase, "mnuPopLayout_RightlineSpacing_4th_Increase", u"增大", "", (PopupActions_RightlineSpacing<3, nicaAWCoef_SetToNextGrid>)),
    KV_POP_M(maPopLayout_RightlineSpacing_4th_Decrease, "mnuPopLayout_RightlineSpacing_4th_Decrease", u"减小", "", (PopupActions_RightlineSpacing<3, nicaAWCoef_SetToPrevGrid>)),
    KV_POP(maPopLayout_AWCoef_AdjustToGrid_Caret_Increase, "mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", u"增加当前符号间距(格点)", "Space", f.Commands().Operation_AdjustAWCoefToGrid_Caret(false, false)),
    KV_POP(maPopLayout_AWCoef_AdjustToGrid_Caret_Decrease, "mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", u"减小当前符号间距(格点)", "Shift+Space", f.Commands().Operation_AdjustAWCoefToGrid_Caret(true, false)),
    KV_POP(maPopLayout_AWCoef_Lock_Selected, "mnuPopLayout_AWCoef_Lock_Selected", u"锁定选区符号间距", "", f.Commands().Operation_LockAWCoef_Selected(false)),
    KV_POP(maPopLayout_AWCoef_Unlock_Selected, "mnuPopLayout_AWCoef_Unlock_Selected", u"解锁选区符号间距", "Alt+F3", f.Commands().Operation_UnlockAWCoef_Selection(false)),
    KV_POP(maPopLayout_AWCoef_Lock_SelectedLines, "mnuPopLayout_AWCoef_Lock_SelectedLines", u"锁定选区行符号间距", "", f.Commands().Operation_LockAWCoef_SelectedLines(false)),
    KV_POP(maPopLayout_AWCoef_UnLock_SelectedLines, "mnuPopLayout_AWCoef_UnLock_SelectedLines", u"解锁选区行符号间距", "Shift+F3", f.Commands().Operation_UnlockAWCoef_SelectedLines(false)),
    KV_POP(maPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines, "mnuPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines", u"解锁选区行符号间距并取消缩进", "F3", f.Commands().Operation_UnlockAWCoefAndRemoveIndent_SelectedLines()),
    KV_POP(maPopLayout_UnlockBarlineAW_WhenOverlap, "mnuPopLayout_UnlockBarlineAW_WhenOverlap", u"解锁重叠的小节线", "", f.Commands().Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection()),
    KV_POP(maPopLayout_MeasureWidth_Caret_Grid_Increase, "mnuPopLayout_MeasureWidth_Caret_Grid_Increase", u"增加当前小节宽度(格点)", "F5", f.Commands().Operation_AdjustMeasureWidthToGrid_Caret(false, true, false)),
    KV_POP(maPopLayout_MeasureWidth_Caret_Grid_Decrease, "mnuPopLayout_MeasureWidth_Caret_Grid_Decrease", u"减小当前小节宽度(格点)", "Shift+F5", f.Commands().Operation_AdjustMeasureWidthToGrid_Caret(true, true, false)),
    KV_POP(maPopLayout_MeasureWidth_Selected_Delta_Increase, "mnuPopLayout_MeasureWidth_Selected_Delta_Increase", u"增加选区小节宽度", "", f.Commands().Operation_AdjustMeasureWidth_Delta(false, true, false)),
    KV_POP(maPopLayout_MeasureWidth_Selected_Delta_Decrease, "mnuPopLayout_MeasureWidth_Selected_Delta_Decrease", u"减小选区小节宽度", "", f.Commands().Operation_AdjustMeasureWidth_Delta(true, true, false)),
    KV_POP(maPopLayout_LineWidth_Caret_Increase, "mnuPopLayout_LineWidth_Caret_Increase", u"增加当前行宽度", "F6", f.Commands().Operation_AdjustLineWidth_Delta_Caret(false, true, false)),
    KV_POP(maPopLayout_LineWidth_Caret_Decrease, "mnuPopLayout_LineWidth_Caret_Decrease", u"减小当前行宽度", "Shift+F6", f.Commands().Operation_AdjustLineWidth_Delta_Caret(true, true, false)),
    KV_POP(maPopLayout_JustifyCaretLine_AdjustLastSymbol, "mnuPopLayout_JustifyCaretLine_AdjustLastSymbol", u"调整行末符号令行两端对齐", "Shift+F4", f.Commands().Operation_JustifyCaretLine_AdjustLastSymbol(false)),
    KV_POP(maPopLayout_JustifyCaretLine_AdjustAllSymbol, "mnuPopLayout_JustifyCaretLine_AdjustAllSymbol", u"调整所有符号令行两端对齐", "", f.Commands().Operation_JustifyCaretLine_AdjustAllSymbol(true, false)),
    KV_POP(maPopLayout_JustifyCaretLine_AdjustSelectedMeasures, "mnuPopLayout_JustifyCaretLine_AdjustSelectedMeasures", u"调整选区小节令行两端对齐", "Alt+F4", f.Commands().Operation_JustifyCaretLine_AdjustSelectedMeasures(true, false)),
    KV_POP(maPopLayout_JustifySelectedLines_AdjustAllSymbol, "mnuPopLayout_JustifySelectedLines_AdjustAllSymbol", u"调整所有符号令选区行两端对齐", "F4", f.Commands().Operation_JustifySelectedLines_AdjustAllSymbol(true, false)),
    KV_POP(maPopLayout_MeasureCount_MakeInto, "mnuPopLayout_MeasureCount_MakeInto", u"移入小节", "F2", f.Commands().Operation_AdjustMeasureCount_MakeInto(true, false)),
    KV_POP(maPopLayout_MeasureCount_MakeOut, "mnuPopLayout_MeasureCount_MakeOut", u"移出小节", "Shift+F2", f.Commands().Operation_AdjustMeasureCount_MakeOut(true, false)),
    KV_POP_NONE(maPopLayout_MeasureCount_ToSingleLines, "AltF21", u"选区内各段压缩为单行", "Alt+F2"),
    KV_POP(maPopLayout_ScatterBarlines, "mnuPopLayout_ScatterBarlines", u"选区行对齐小节线", "F8", f.Commands().Operation_ScatterBarlines_KeepWidth_SelectedLines()),
    KV_POP(maPopLayout_ToggleParagraphJustify_Caret, "mnuPopLayout_ToggleParagraphJustify_Caret", u"切换当前段落两端对齐", "", f.Commands().Operation_ToggleParagraphJustifyHorz_Caret(false)),
    KV_POP(maPopLayout_ToggleParagraphJustify_Selection, "mnuPopLayout_ToggleParagraphJustify_Selection", u"切换选区段落两端对齐", "Shift+F10", f.Commands().Operation_ToggleParagraphJustifyHorz_Selection()),
    KV_POP(maPopLayout_ParagraphJustify_Selection, "mnuPopLayout_ParagraphJustify_Selection", u"选区段落两端对齐", "", f.Commands().Operation_ChangeParagraphJustifyHorz_Selection(true, false)),
    KV_POP(maPopLayout_ParagraphNoJustify_Selection, "mnuPopLayout_ParagraphNoJustify_Selection", u"选区段落取消两端对齐", "", f.Commands().Operation_ChangeParagraphJustifyHorz_Selection(false, false)),
    KV_POP(maPopLayout_ParagraphJustify_All, "mnuPopLayout_ParagraphJustify_All", u"所有段落两端对齐", "", f.Commands().Operation_ChangeParagraphJustifyHorz_All(true, false)),
    KV_POP(maPopLayout_ParagraphNoJustify_All, "mnuPopLayout_ParagraphNoJustify_All", u"所有段落取消两端对齐", "", f.Commands().Operation_ChangeParagraphJustifyHorz_All(false, false)),
    KV_POP(maPopLayout_ParagraphIndent_Increase, "mnuPopLayout_ParagraphIndent_Increase", u"增加选区段落缩进", "Ctrl+M", f.Commands().Operation_AdjustParagraphIndent_Grid(false, false, false)),
    KV_POP(maPopLayout_ParagraphIndent_Decrease, "mnuPopLayout_ParagraphIndent_Decrease", u"减小选区段落缩进", "Ctrl+Shift+M", f.Commands().Operation_AdjustParagraphIndent_Grid(true, false, false)),
    KV_POP(maPopLayout_ParagraphIndent_Remove, "mnuPopLayout_ParagraphIndent_Remove", u"解除选区段落缩进", "Ctrl+Alt+M", f.Commands().Operation_RemoveParagraphIndent()),
    KV_POP(maPopLayout_ParagraphIndent_Modify, "mnuPopLayout_ParagraphIndent_Modify", u"设定选区段落缩进…", "Alt+M", f.Commands().Operation_AdjustParagraphIndent_Grid(false, false, true)),
    KV_POP(maPopLayout_EditParagraphAttribute, "mnuPopLayout_EditParagraphAttribute", u"编辑当前段落属性…", "Alt+Return", f.Commands().Operation_EditCurrParagraphAttribute(false)),
    KV_POP(maPopLayout_AlignLines, "mnuPopLayout_AlignLines", u"弹出多声部菜单", "F7", f.Commands().Operation_AlignLines(false, false)),
    KV_POP(maPopLayout_PowerRestore, "mnuPopLayout_PowerRestore", u"强力还原(整个文档)", "", f.Commands().Operation_PowerRestore()),

    // --- the text tab
    {maPopABCText_SynHighlight, "mnuPopABCText_SynHighlight", u"语法高亮", "F1", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleABCSynHighlight(); }, PopupActions_IsCompiled, nullptr},
    KV_POP(maPopABCText_ViewScore, "mnuPopABCText_ViewScore", u"查看乐谱", "", f.Menus().mnuPopABCText_ViewScoreClick()),
    KV_POP(maPopABCText_Reformat, "mnuPopABCText_Reformat", u"格式化代码", "", f.Commands().Operation_ReformatABCText()),
    KV_POP(maPopABCText_Copy, "mnuPopABCText_Copy", u"复制", "Ctrl+Ins", f.Menus().mnuPopABCText_CopyClick()),
    KV_POP(maPopABCText_Paste, "mnuPopABCText_Paste", u"粘贴", "Shift+Ins", f.Menus().mnuPopABCText_PasteClick()),
};
// clang-format on

// Each row sits at its id's place, so the menus that name an id get that row's action.
constexpr bool PopupActions_RowsInIdOrder()
{
    // Row i must carry the id maPopupFirst + i. KV_POP_COMMON supplies the standard menu's rows 0
    // to 4, so ToExtendMode must be maPopupFirst + 5 and Play, four rows on, maPopupFirst + 9. If
    // the Play row were dropped, the note row would slide to index 9 while its id is maPopupFirst
    // + 10, and the loop would stop there with false. The sum is a plain integer, so it is cast
    // back to the enumeration before the comparison. Only ids are compared: a wrong caption, key
    // or command in the right place goes unnoticed.
    for (size_t i = 0; i < std::size(PopupActions_Rows); ++i)
        if (PopupActions_Rows[i].Id != TVyx4MainAction(maPopupFirst + i))
            return false;
    // The loop alone would accept a table that ends too early, since it looks only at rows that
    // exist. Without the last row, maPopABCText_Paste, every remaining id would still match its
    // place, but the size would be one short of maCount - maPopupFirst. The subtraction also means
    // the pop-up ids must be the last block before maCount: an id added after them without a row
    // here makes the counts differ.
    return std::size(PopupActions_Rows) == size_t(maCount - maPopupFirst);
}
// The check runs while compiling, so a misplaced, missing or surplus row stops the build and costs
// nothing at run time. It works because the table and the function are both constexpr, and it has
// to stand after both. To add an item, put its id among the pop-up ids and its row at the same
// position here; to move one, move both. Rows that come from KV_POP_COMMON and KV_POP_TO_STANDARD
// count too, so a row added to the common macro needs a new id in all four score-view groups.
static_assert(PopupActions_RowsInIdOrder(), "one pop-up row per id, in the ids' order");

#undef KV_POP_TO_STANDARD
#undef KV_POP_COMMON
#undef KV_POP_NONE
#undef KV_POP_M
#undef KV_POP

} // namespace

// The way to the table from outside, since the table itself sits in the unnamed namespace and
// can't be named from other source files. The span keeps the table's order, so the row for a
// pop-up id is at the id minus maPopupFirst; an id below maPopupFirst has no row here and must not
// be used to index it. The rows are const, so callers can read them but can't change a caption or
// key through the span.
std::span<const TrecVyx4MainActionRow> TFormVyx4Main_Actions::PopupRows()
{
    // The array turns into a span over all its elements, with the length taken from the array
    // type, so adding a row needs no change here. Nothing is copied and the span owns nothing. It
    // stays valid for the whole run because the table has static storage, and callers may keep it
    // or pointers into it.
    return PopupActions_Rows;
}
