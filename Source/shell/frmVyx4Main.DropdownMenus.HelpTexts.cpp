// The help and question texts of the drop-down menus, item by item: each line of a help
// box is followed by a line break ("" is an empty line); a question is its lines joined.
#include "shell/frmVyx4Main.DropdownMenus.h"

#include "shell/frmVyx4Main.Actions.h"

namespace {

// clang-format off
constexpr const char16_t *DropdownHelp_0[] = {  // DropdownMenu_Text_EditText
    u"(1) 鼠标双击标准文字即可进行修改.",
    u"(2) 或者,按下Shift+F5将会修改光标左侧的标准文字.",
    u"(3) 按Backspace键(或者Delete键)即可删除光标左侧(或者右侧)的标准文字.",
};
// The wording runs parallel to the text box help in DropdownHelp_3, but the mode differs: special
// texts are dragged and deleted in extended mode (扩展模式), text boxes in page mode (页面模式). A
// sentence carried from one array to the other needs its mode changed as well.
constexpr const char16_t *DropdownHelp_1[] = {  // DropdownMenu_Text_EditAttachText
    u"(1) 扩展模式下，可以鼠标拖动拖动特殊文字的位置.",
    u"(2) (标准模式或者扩展模式下)鼠标双击特殊文字即可进行修改(其中有个删除按钮).",
    u"(3) 扩展模式下，点击高亮特殊文字之后，按Delete键即可删除.",
};
// Three texts here use F5 with different modifiers: plain F5 adds a text box, Shift+F5 in
// DropdownHelp_0 edits the standard text left of the cursor, and Ctrl+F5 in DropdownHelp_57 opens
// the text font settings. The modifier is what separates them, so keep it exact when editing.
constexpr const char16_t *DropdownHelp_2[] = {  // DropdownMenu_Text_AddMemo
    u"请在页面模式下按“文本框”按钮或者按F5键添加文本框.",
    u"",
    u"文本框允许多行，可自动折行，可设定字体和颜色.",
};
// Deleting with the Delete key needs the box highlighted in page mode, while the double click
// works in standard mode too; the mode stands in each item because it is not the same for all
// three.
constexpr const char16_t *DropdownHelp_3[] = {  // DropdownMenu_Text_EditMemo
    u"(1) 页面模式下，可以鼠标拖动拖动文本框的位置.",
    u"(2) (标准模式或者页面模式下)鼠标双击文本框即可进行修改(其中有个删除按钮).",
    u"(3) 页面模式下，点击高亮文本框之后，按Delete键即可删除.",
};
// Ten of the help rows have a body that just repeats the box title 相关说明: this one and
// DropdownHelp_13, 21, 22, 23, 26, 30, 36, 39 and 59. Each has its own array, so one menu's help
// can be filled in without touching the others. Three of them (4, 30 and 36) end with a full stop.
constexpr const char16_t *DropdownHelp_4[] = {  // DropdownMenu_Text_Help
    u"相关说明.",
};
// The space key has two meanings in these texts: inside the popup menu described here it picks the
// quarter note, while outside it, as DropdownHelp_6 says, it runs the duration grouping.
// DropdownHelp_60 is the toolbar button's text for the same function and must be kept in step with
// this one.
constexpr const char16_t *DropdownHelp_5[] = {  // DropdownMenu_Notes_SetDuration
    u"“设置时值”功能的使用方法：",
    u"-------------------------",
    u"",
    u"(1) 把光标定位到音符的右侧, 点击“设置时值”按钮(或者按Tab键).",
    u"",
    u"(2) 也可针对选区操作.",
    u"",
    u"(3) 在弹出的菜单当中，既可以用鼠标点击选择，也可以用数字和字母来选择，特别是：用空格键选择4分音符。",
};
// Item (3) ties this text to DropdownHelp_5: with a single note entered or selected, the space key
// acts as 设置时值, the same as Tab; with several notes it groups them. DropdownHelp_72, the toolbar
// button's version, leaves the single note case out.
constexpr const char16_t *DropdownHelp_6[] = {  // DropdownMenu_Notes_DurationGroup
    u"“音值组合”功能的使用方法：",
    u"-------------------------",
    u"",
    u"(1) 连续输入几个音符，然后立即点击“音值组合”按钮(或者按空格键)，见证奇迹的时刻！",
    u"",
    u"(2) 也可以针对选区操作.",
    u"",
    u"(3) 如果只录入一个音符(或者抹黑选中一个音符)之后点击“音值组合”按钮(或者按空格键)，相当于执行“设置时值”操作.",
};
// The row's title is 无, and the text explains how to get there: adding an ornament the note
// already has takes it away. The same rule of repeating the add to delete appears for arcs
// (DropdownHelp_14), houses (18), left graces (40 to 42) and chords (44 to 46).
constexpr const char16_t *DropdownHelp_7[] = {  // DropdownMenu_Notes_Articulation_None
    u"如果已有某种装饰音，那么添加相同装饰音即可删除此装饰音.",
};
constexpr const char16_t *DropdownHelp_8[] = {  // DropdownMenu_Notes_ChangeToRest
    u"选中要改为休止符的若干音符，按0键.",
};
constexpr const char16_t *DropdownHelp_9[] = {  // DropdownMenu_Notes_ChangeToX
    u"选中要改为节奏符X的若干音符，按Shift+X.",
};
// The Shift matters: according to DropdownHelp_48 and 49, a double click on a note without it
// starts a new lyric verse from that note instead of opening the note dialog.
constexpr const char16_t *DropdownHelp_10[] = {  // DropdownMenu_Notes_Edit
    u"(标准模式或者扩展模式下)按Shift双击音符，将会弹出“修改音符”对话框，对该音符进行详细的修改.",
};
// A question, not a help box: its row has the flag set and the last line asks whether to open the
// settings now. The menu path is typed in by hand and also stands in DropdownHelp_69, so a renamed
// menu item has to be changed in both. Straight quotes need the backslash inside the literal, the
// curly ones do not.
constexpr const char16_t *DropdownHelp_11[] = {  // DropdownMenu_Notes_Font
    u"欲设置音符的字体和大小，可以如下操作：",
    u"(1) 进入菜单\"编辑-->设置音符字体…\", 在其中进行设置. 这是最根本的方法.",
    u"(2) 利用工具栏按钮“字体大小”来调整音符的大小.",
    u"(3) 按Ctrl+]增大音符字体，按Ctrl+[减小音符字体.",
    u"",
    u"是否现在就调用“设置音符字体”？",
};
// Like DropdownHelp_11, the lines end in a question about opening the named menu command, so the
// command in the last line must stay the one named in the first.
constexpr const char16_t *DropdownHelp_12[] = {  // DropdownMenu_Notes_DrumFont
    u"进入菜单\"编辑-->设置锣鼓经…\", 可设置锣鼓经的相关参数. ",
    u"",
    u"是否现在就调用“设置锣鼓经”？",
};
constexpr const char16_t *DropdownHelp_13[] = {  // DropdownMenu_Notes_Help
    u"相关说明",
};
// Four ways to delete an arc are listed because they depend on the mode: the dialog in either
// mode, Shift+/ with the cursor inside the arc or repeating the add in standard mode, and Delete
// on a clicked arc in extended mode.
constexpr const char16_t *DropdownHelp_14[] = {  // DropdownMenu_ArcAndFangiZi_Arc_Edit
    u"(1) (在标准模式或者扩展模式下,)鼠标双击弧线，将会弹出“修改弧线”对话框。在此对话框当中可以对弧线进行修改和删除.",
    u"",
    u"(2) 在标准模式下,把光标定位到弧线的内部，按Shift+/键即可删除弧线.",
    u"",
    u"(3) 在扩展模式下,鼠标单击弧线，按Delete键也可删除弧线.",
    u"",
    u"(4) 在标准模式下,用添加弧线相同的操作，即可删除已有的弧线.",
};
constexpr const char16_t *DropdownHelp_15[] = {  // DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos
    u"在扩展模式下,鼠标单击弧线，按上下方向键即可调整弧线的垂直位置.",
};
// Special arcs have a shorter list than the plain arcs of DropdownHelp_14: neither Shift+/ nor
// repeating the add is offered, just the dialog and the Delete key in extended mode.
constexpr const char16_t *DropdownHelp_16[] = {  // DropdownMenu_ArcAndFangiZi_AttachArc_Edit
    u"(1) (在标准模式或者扩展模式下,)鼠标双击特殊弧线，将会弹出“修改特殊弧线”对话框。在此对话框当中可以对特殊弧线进行修改和删除.",
    u"",
    u"(2) 在扩展模式下,鼠标单击特殊弧线，按Delete键即可删除特殊弧线.",
};
// Item (2) is the precondition for item (1): while 自动对齐行边界 is on, dragging the ends does not
// change the length, and the double click is where the property is turned off. DropdownHelp_20
// gives the same rule for special houses in the same words, so change the two together.
constexpr const char16_t *DropdownHelp_17[] = {  // DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength
    u"(1) 在扩展模式下,鼠标拖动特殊弧线的两端可以调整其长度，拖动其中间部位可以移动其位置.",
    u"",
    u"(2) 注意：必须取消了“自动对齐行边界”的情况下，才能调整其长度. 双击特殊弧线即可修改其“自动对齐行边界”属性.",
};
// Houses follow the plain arcs in that repeating the add in standard mode deletes them; the
// special houses of DropdownHelp_19 do not list that way.
constexpr const char16_t *DropdownHelp_18[] = {  // DropdownMenu_ArcAndFangiZi_FangZi_Edit
    u"(1) (在标准模式或者扩展模式下,)鼠标双击房子，将会弹出“修改房子”对话框。在此对话框当中可以对房子进行修改和删除.",
    u"",
    u"(2) 在标准模式下,用添加房子相同的操作，即可删除已有的房子.",
    u"",
    u"(3) 在扩展模式下,鼠标单击房子，按Delete键即可删除房子.",
};
constexpr const char16_t *DropdownHelp_19[] = {  // DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit
    u"(1) (在标准模式或者扩展模式下,)鼠标双击特殊房子，将会弹出“修改特殊房子”对话框。在此对话框当中可以对特殊房子进行修改和删除.",
    u"",
    u"(2) 在扩展模式下,鼠标单击特殊房子，按Delete键即可删除特殊房子.",
};
constexpr const char16_t *DropdownHelp_20[] = {  // DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength
    u"(1) 在扩展模式下,鼠标拖动特殊房子的两端可以调整其长度，拖动其中间部位可以移动其位置.",
    u"",
    u"(2) 注意：必须取消了“自动对齐行边界”的情况下，才能调整其长度. 双击特殊房子即可修改其“自动对齐行边界”属性.",
};
constexpr const char16_t *DropdownHelp_21[] = {  // DropdownMenu_ArcAndFangiZi_Help
    u"相关说明",
};
constexpr const char16_t *DropdownHelp_22[] = {  // DropdownMenu_AttachArc_Help
    u"相关说明",
};
constexpr const char16_t *DropdownHelp_23[] = {  // DropdownMenu_AttachFangZi_Help
    u"相关说明",
};
// Close to DropdownHelp_37 but not the same: here Shift with Alt+Left/Right turns by 90 degrees,
// there it is a coarse step, and here Shift also applies to Alt+Up/Down sizing, which the other
// text does not mention. Do not merge the two. The sub-items a) to d) are indented with plain
// spaces inside the literals.
constexpr const char16_t *DropdownHelp_24[] = {  // DropdownMenu_AttachText_Edit
    u"以下操作均在扩展模式下进行：",
    u"------------------------------",
    u"",
    u"(1) 可以用鼠标拖动特殊文字的位置.",
    u"",
    u"(2) 如果鼠标拖动的是线条符号(比如波浪线、长休止、特殊房子、特殊弧线等), 那么拖动其两端将改变其长度，拖动其中间部位将移动位置.",
    u"",
    u"(3) 点击高亮某个特殊文字之后，可以使用如下快捷键：上下左右方向键来调整其位置(如果同时按下Shift则是粗调).",
    u"    a) 上下左右方向键调整其位置(如果同时按下Shift则是粗调).",
    u"    b) Alt+上下方向键调整其大小.(如果同时按下Shift则是粗调).",
    u"    c) Alt+左右方向键调整旋转角度(如果同时按下Shift则是旋转90度).",
    u"    d) Delete键删除.",
    u"",
    u"(4) 双击特殊文字，将会弹出“修改特殊文字”对话框，可以进行详细的编辑修改(注意其中有个“删除”按钮).",
};
// The two methods differ in how the target is named: with the keys the note or barline must be
// highlighted between copy and paste, with Ctrl and the mouse it is the place where the button is
// released. DropdownHelp_38 says the same for extended symbols.
constexpr const char16_t *DropdownHelp_25[] = {  // DropdownMenu_AttachText_CopyPaste
    u"以下操作均在扩展模式下进行：",
    u"------------------------------",
    u"(1) 点击高亮某个特殊文字，按Ctrl+C(或者鼠标右键菜单当中的“复制”)，再点击高亮某个音符(或者小节线)，按Ctrl+V(或者鼠标右键菜单当中的“粘贴”), 就完成了粘贴.",
    u"",
    u"(2) 按下Ctrl再鼠标拖动某个特殊文字到某个音符(或者小节线)上面，松开鼠标，就完成了复制粘贴.",
};
constexpr const char16_t *DropdownHelp_26[] = {  // DropdownMenu_AttachText_Help
    u"相关说明",
};
constexpr const char16_t *DropdownHelp_27[] = {  // DropdownMenu_Brace_AddSolidLineToBarline
    u"欲给连谱号添加出头线，或者添加多声部之间的贯通小节线(以及反复圆点)，请在扩展模式下点击选中连谱号，然后在相应的右键菜单当中进行操作。",
};
// The text covers two different things: the first line changes one existing part name in place,
// while the question is about the list used for names added later. Answering it therefore concerns
// the options page, not the name the user may have highlighted.
constexpr const char16_t *DropdownHelp_28[] = {  // DropdownMenu_Brace_EditPartNameList
    u"在扩展模式下，点击高亮某个声部名称，按上下翻页键即可调整声部名称.",
    u"",
    u"如果想修改后续新添加的声部名称列表，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？",
};
// Built like DropdownHelp_28: the double click changes one existing brace, and the question
// concerns the default type for braces added afterwards. Both point to the 多声部 options page, so a
// renamed page affects both arrays.
constexpr const char16_t *DropdownHelp_29[] = {  // DropdownMenu_Brace_EditType
    u"(在标准模式或者扩展模式下)双击某个连谱号即可修改这个连谱号的类型(直括号/花括号/带有直线的花括号).",
    u"",
    u"如果想修改后续新添加的连谱号的默认类型，请在菜单“工具-->选项-->多声部”当中进行设置. 是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_30[] = {  // DropdownMenu_Brace_Help
    u"相关说明.",
};
// The numbering starts again after 注意, so the text has two items (1), (2) and (3); a reference to
// an item number must say which list. Notes (2) and (3) describe the effect of automatic alignment
// with the main part, and DropdownHelp_33 tells how to switch it off so that the position can be
// adjusted again.
constexpr const char16_t *DropdownHelp_31[] = {  // DropdownMenu_AttachBranch_Edit
    u"欲移动修改删除临时声部，可进行如下操作：",
    u"(1) 标准模式或者扩展模式下，双击临时声部. 进入普通编辑模式.",
    u"(2) 标准模式下，按下Shift再双击临时声部. 此时进入在线编辑模式. ",
    u"(3) 扩展模式下，鼠标可以拖动临时声部. 或者点击高亮之后使用上下左右方向键调整位置.",
    u"(4) 双击临时声部，在对话框当中点击“删除”按钮即可删除临时声部.",
    u"(5) 在扩展模式下，点击高亮临时声部，按Delete键也可删除临时声部.",
    u"----------------",
    u"",
    u"注意：",
    u"(1) 添加临时声部之前，注意光标位置(必须位于光标的右侧，并且尽量和临时声部靠近).",
    u"(2) 勾选自动对齐主声部之后，临时声部的水平位置将不可调整，并且，其内部的音符间距也不可调整.",
    u"(3) 勾选自动对齐主声部之后，如果调整主声部的音符间距，那么临时声部的音符间距也将自动跟随改变.",
};
constexpr const char16_t *DropdownHelp_32[] = {  // DropdownMenu_AttachBranch_Transpose
    u"扩展模式下，点击高亮临时声部，右键菜单\"高亮的临时声部\"，可以将临时声部整体升降8度或者3度.",
};
// The double click on a temporary part is told apart by its modifiers across three texts: none
// opens the dialog and Shift edits in place (DropdownHelp_31), Ctrl toggles the alignment here,
// and Ctrl+Shift copies the content (DropdownHelp_34).
constexpr const char16_t *DropdownHelp_33[] = {  // DropdownMenu_AttachBranch_ToggleAutoAlign
    u"切换临时声部的\"自动对齐主声部\"属性:",
    u"",
    u"方法1: 按住Ctrl双击临时声部.",
    u"方法2: 双击临时声部，勾选“自动对齐主声部.”",
};
// The copy and the paste happen in different modes: Ctrl+Q needs extended mode with the part
// clicked, and the last line sends the user to standard mode for the paste.
constexpr const char16_t *DropdownHelp_34[] = {  // DropdownMenu_AttachBranch_CopyToInternalClipboard
    u"将临时声部的内容复制到内部剪贴板:",
    u"",
    u"方法1: 按住Ctrl和Shift双击临时声部.",
    u"方法2: 扩展模式，点击临时声部，按Ctrl+Q.",
    u"",
    u"然后，就可以在标准模式下进行粘贴操作了.",
};
constexpr const char16_t *DropdownHelp_35[] = {  // DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse
    u"扩展模式下，点击高亮临时声部，右键菜单\"高亮的临时声部-->转换为第二段临时旋律\". 快捷键为Ctrl+Y.",
};
constexpr const char16_t *DropdownHelp_36[] = {  // DropdownMenu_AttachBranch_Help
    u"相关说明.",
};
// Derived from the same pattern as DropdownHelp_24, with its own key rules: Shift with
// Alt+Left/Right is a coarse rotation rather than a quarter turn, and no Shift variant is given
// for the size. Check both texts when a key's effect changes.
constexpr const char16_t *DropdownHelp_37[] = {  // DropdownMenu_AttachExtend_Edit
    u"以下操作均在扩展模式下进行：",
    u"------------------------------",
    u"",
    u"(1) 可以用鼠标拖动扩展符号的位置.",
    u"",
    u"(2) 点击高亮某个扩展符号之后，可以使用如下快捷键：上下左右方向键来调整其位置(如果同时按下Shift则是粗调).",
    u"    a) 上下左右方向键调整其位置(如果同时按下Shift则是粗调).",
    u"    b) Alt+上下方向键调整其大小.",
    u"    c) Alt+左右方向键调整旋转角度(如果同时按下Shift则是粗调).",
    u"    d) Delete键删除.",
    u"",
    u"(3) 双击扩展符号，将会弹出“修改扩展符号”对话框，可以进行详细的编辑修改(注意其中有个“删除”按钮).",
};
constexpr const char16_t *DropdownHelp_38[] = {  // DropdownMenu_AttachExtend_CopyPaste
    u"以下操作均在扩展模式下进行：",
    u"------------------------------",
    u"",
    u"(1) 点击高亮某个扩展符号，按Ctrl+C(或者鼠标右键菜单当中的“复制”)，再点击高亮某个音符(或者小节线)，按Ctrl+V(或者鼠标右键菜单当中的“粘贴”), 就完成了粘贴.",
    u"",
    u"(2) 按下Ctrl再鼠标拖动某个扩展符号到某个音符(或者小节线)上面，松开鼠标，就完成了复制粘贴.",
};
constexpr const char16_t *DropdownHelp_39[] = {  // DropdownMenu_AttachExtend_Help
    u"相关说明",
};
constexpr const char16_t *DropdownHelp_40[] = {  // DropdownMenu_GraceAndChord_LeftGrace_QuickAdd
    u"(1) 先按I键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的前倚音.",
    u"",
    u"(2) 相同的操作可以删除已有的前倚音.",
    u"",
    u"(3) 注意：必须先输入主音，才能添加倚音.",
};
// The modifier selects what the toolbar note button adds: Ctrl gives a left grace here, Alt gives
// a chord note in DropdownHelp_45. This item's constant and name string are both spelled Grance,
// while most of its neighbours have Grace, so a search for one spelling misses some rows.
constexpr const char16_t *DropdownHelp_41[] = {  // DropdownMenu_GranceAndChord_AddLeftGraceByMouse
    u"(1) 按下Ctrl再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的前倚音.",
    u"",
    u"(2) 相同的操作可以删除已有的前倚音.",
    u"",
    u"(3) 注意：必须先输入主音，才能添加倚音.",
};
constexpr const char16_t *DropdownHelp_42[] = {  // DropdownMenu_GraceAndChord_LeftGrace_Delete
    u"(1) 按F2可以设置(包含删除)光标左侧音符所附属的全部前倚音.",
    u"",
    u"(2) 使用添加前倚音相同的操作，可以删除已有的前倚音.",
};
// Right graces are deleted differently from left ones because, as item (3) of DropdownHelp_47
// explains, a right grace is a kind of special text: it is double-clicked or highlighted itself,
// whereas left graces are set through their main note with F2.
constexpr const char16_t *DropdownHelp_43[] = {  // DropdownMenu_GraceAndChord_RightGrace_Delete
    u"(1) (标准模式或者扩展模式下)鼠标双击后倚音，在对话框当中点击\"删除\"按钮，即可删除该后倚音.",
    u"",
    u"(2) 扩展模式下，鼠标单击后倚音，按Delete键，即可删除该后倚音.",
};
constexpr const char16_t *DropdownHelp_44[] = {  // DropdownMenu_GraceAndChord_Chord_QuickAdd
    u"(1) 先按O键(松开)，再按某个音符键，就给光标左侧的音符添加了相应的和弦音.",
    u"",
    u"(2) 相同的操作可以删除已有的和弦音.",
};
constexpr const char16_t *DropdownHelp_45[] = {  // DropdownMenu_GraceAndChord_Chord_AddByMouse
    u"按下Alt再点击工具栏当中的某个音符按钮，就给光标左侧的音符添加了相应的和弦音",
    u"",
    u"相同的操作可以删除已有的和弦音.",
};
constexpr const char16_t *DropdownHelp_46[] = {  // DropdownMenu_GraceAndChord_Chord_Delete
    u"(1) 按F3可以设定(包含删除)光标左侧的音符的和弦音.",
    u"",
    u"(2) 使用添加和弦音同的操作，可以删除已有的和弦音.",
};
// The one 相关说明 text of this table with real content. It holds the rules the shorter grace and
// chord texts lean on: main note first, cursor to its right, and no direct edit, so a change means
// deleting and adding again. Item (5) extends the cursor rule to chords, which DropdownHelp_44 and
// 45 mention just as the note left of the cursor.
constexpr const char16_t *DropdownHelp_47[] = {  // DropdownMenu_GranceAndChord_Help
    u"相关说明：",
    u"--------------------",
    u"",
    u"(1) 无论前倚音还是后倚音，都是附属在主音上的. 所以，进行添加倚音的操作之前，必须先录入主音，并且把光标定位到主音的右侧.",
    u"",
    u"(2) 后倚音可以在扩展模式下面任意移动位置(鼠标拖动，或者点击高亮之后再用上下左右方向键移动.)",
    u"",
    u"(3) 后倚音本质上是一种特殊文字，可以双击后点击删除按钮来删除，或者，在扩展模式下面点击高亮之后按Delete键来删除.",
    u"",
    u"(4) 没有专门的方法修改倚音，可以先删除再重新添加来修改倚音.",
    u"",
    u"(5) 和弦也有跟倚音的主音相类似的概念。添加和弦音之前，要求先把光标定位到音符的右侧.",
};
constexpr const char16_t *DropdownHelp_48[] = {  // DropdownMenu_Lyric_AddVerseByMouse
    u"鼠标双击某个音符，就会弹出“添加歌词段落”对话框，从该音符开始添加歌词段落.",
};
// No verse number is asked for: adding a verse where a first one exists makes it the second. Item
// (3) separates the two double clicks, on a note to add a verse and on a lyric to edit the one it
// belongs to.
constexpr const char16_t *DropdownHelp_49[] = {  // DropdownMenu_Lyric_AddSecondVerse
    u"(1) 在已经有了第1段歌词的情况下，再添加歌词段落，软件将会自动识别为第2段歌词.",
    u"",
    u"(2) 所以，添加第2段歌词时，跟第1段歌词的操作方法是一样的，都是把光标定位到段首歌词对应的音符的右侧按F8(或者双击该音符).",
    u"",
    u"(3) 注意：双击音符，就是从该音符开始添加歌词段落；双击歌词，就是修改该歌词所在段落.",
};
// F8 depends on the mode: with a lyric highlighted in extended mode it edits the verse, while in
// standard mode, as DropdownHelp_49 and 58 say, it adds one at the cursor.
constexpr const char16_t *DropdownHelp_50[] = {  // DropdownMenu_Lyric_EditVerse
    u"欲修改歌词段落，可以如下操作：",
    u"",
    u"(1) 当前的标准模式下，鼠标双击歌词段落内部的任一歌词.",
    u"",
    u"(2) 在扩展模式下，鼠标双击歌词段落内部的任一歌词.",
    u"",
    u"(3) 在扩展模式下，歌词高亮时,按回车键或者F8.",
};
// Shift is the common thread: double click, Enter and F8 edit the whole verse without it
// (DropdownHelp_50) and the single lyric with it. Both lists start at (1), one for each mode.
// DropdownHelp_53 refers to this text by its row title 修改单个歌词, so renaming the title means
// changing that text too.
constexpr const char16_t *DropdownHelp_51[] = {  // DropdownMenu_Lyric_EditSingle
    u"通过修改单个歌词，可实现一音多字、歌词横线、男女前缀等.",
    u"",
    u"在当前的标准模式下，允许如下操作来修改单个歌词：",
    u"(1) 按下Shift鼠标双击相应的歌词.",
    u"(2) 双击相应的歌词，在弹出的“修改歌词段落”对话框当中通过修改ABC代码的方式来实现.",
    u"------------------------------------------",
    u"",
    u"在扩展模式下，有更多的工具栏按钮执行相关功能，还允许如下操作:",
    u"(1) 按下Shift鼠标双击相应的歌词.",
    u"(2) 歌词高亮时，按下Shift+回车键.",
    u"(3) 歌词高亮时，按下Shift+F8.",
    u"(4) 双击相应的歌词，在弹出的“修改歌词段落”对话框当中通过修改ABC代码的方式来实现.",
};
// In standard mode the modifiers of the double click choose the action: Alt moves right, Alt+Shift
// left, Ctrl realigns the lyrics that follow, Ctrl+Shift merges with the left neighbour. The
// closing notes separate two cases: the first lyric of a verse takes the whole verse along and may
// go either way, while another lyric may go left just when its left neighbour spans several notes.
constexpr const char16_t *DropdownHelp_52[] = {  // DropdownMenu_Lyric_Move
    u"在标准模式下，允许如下操作来移动歌词：",
    u"(1) 按下Alt鼠标双击歌词，可将歌词向右移动。",
    u"(2) 按下Alt和Shift鼠标双击歌词，可将歌词向左移动。",
    u"(3) 按下Ctrl鼠标双击歌词，可将该歌词的后续歌词(在同一段落内部)自动对位。",
    u"(4) 按下Ctrl+Shift鼠标双击歌词，可将该歌词与其左侧的歌词(在同一段落内部)合并，从而实现一音多字.",
    u"",
    u"------------------------------------------",
    u"",
    u"在扩展模式下，允许如下操作来移动歌词：:",
    u"(1) 鼠标拖动歌词可将歌词左右移动。",
    u"(2) 按空格键或者Ctrl+Right可将高亮歌词右移；按Backspace键或者Ctrl+Left可将高亮歌词左移。",
    u"(3) 按下Shift拖动歌词到刚好左侧歌词位置,将进行歌词合并实现一音多字(还自动添加了歌词横线).",
    u"",
    u"------------------------------------------",
    u"",
    u"注意：",
    u"(1) 段首歌词有灰色的底纹(在辅助信息开启的情况下)。",
    u"(2) 移动或者拖动段首歌词将会把整个段落一起移动。",
    u"(3) 移动或者拖动段首歌词时，左右方向不受限制。",
    u"(4) 移动或者拖动非段首歌词时，向右总是允许，但只有左侧歌词一字多音时才允许向左。",
};
constexpr const char16_t *DropdownHelp_53[] = {  // DropdownMenu_Lyric_YiYinDuoZi
    u"一音多字、歌词横线、男女前缀等均通过“修改单个歌词”操作来实现.",
    u"",
    u"参见“修改单个歌词”.",
};
// The reference 移动歌词 is the row title of DropdownHelp_52 and has to follow it. The note gives the
// order that avoids the manual moves: notes and arcs first, lyrics afterwards.
constexpr const char16_t *DropdownHelp_54[] = {  // DropdownMenu_Lyric_YiZiDuoYin
    u"一字多音时，可能需要移动后续的歌词. 参见“移动歌词”.",
    u"",
    u"注意：通常情况下，先录入好音符和弧线，再录入歌词时，将会自动实现一字多音.",
};
constexpr const char16_t *DropdownHelp_55[] = {  // DropdownMenu_Lyric_VerseNumber
    u"双击歌词段落内的任一歌词，弹出“修改歌词”对话框, 勾选其中的“显示段号”.",
};
// The ways differ in how much they remove: (1) the whole verse, (2) chosen lyrics within it, (3)
// the one highlighted lyric, (4) all lyrics. Keep the scope in each item, since the double click
// and dialog of (1) and (2) are the same up to the button pressed.
constexpr const char16_t *DropdownHelp_56[] = {  // DropdownMenu_Lyric_Delete
    u"欲删除歌词，可以如下操作：",
    u"(1) 双击歌词段落内部的任一歌词，弹出修改歌词段落对话框，点击其中的“删除”按钮. 此法删除整个歌词段落.",
    u"(2) 双击歌词段落内部的任一歌词，弹出修改歌词段落对话框，在歌词编辑框当中修改和删除个别歌词.",
    u"(3) 在扩展模式下，点击高亮某个歌词, 按Delete键. 此法删除高亮的单个歌词.",
    u"(4) 欲删除全部歌词，可以在标准模式下，鼠标右键菜单当中有个“清理-->清除全部歌词”.",
};
// The lyric size keys are the note size keys of DropdownHelp_11 with Shift added: Ctrl+] enlarges
// notes, Ctrl+Shift+] enlarges lyrics. The menu path 设置文本字体 also appears in DropdownHelp_64 and
// 70.
constexpr const char16_t *DropdownHelp_57[] = {  // DropdownMenu_Lyric_SetupFont
    u"欲设置歌词的字体和大小，可以如下操作：",
    u"",
    u"(1) 进入菜单\"编辑-->设置文本字体…\", 在其中进行设置. 这是最根本的方法.",
    u"(2) 利用工具栏按钮“字体大小”来调整歌词的大小.",
    u"(3) 按Ctrl+Shift+]增大歌词字体，按Ctrl+Shift+[减小歌词字体.",
    u"",
    u"是否现在就调用“设置文本字体”？ (快捷键为Ctrl+F5)",
};
constexpr const char16_t *DropdownHelp_58[] = {  // DropdownMenu_Lyric_CopyPaste
    u"可以从网页或者Word等处复制粘贴歌词到本软件当中：",
    u"",
    u"(1) 先复制。在网页或者Word等程序当中选中要复制的歌词，按Ctrl+C(或者选择右键菜单“复制”).",
    u"",
    u"(2) 再粘贴。在本软件当中，(标准模式下)定位好光标按F8(或者双击音符)，弹出“添加歌词段落”对话框，按F4(或者点击“处理歌词”按钮并选择相应的功能).",
    u"",
    u"另：双击任一歌词，弹出“修改歌词段落”对话框，在其中按F9就可以复制本段歌词，然后可供粘贴。",
};
constexpr const char16_t *DropdownHelp_59[] = {  // DropdownMenu_Lyric_Help
    u"相关说明",
};
// The toolbar button's variant of DropdownHelp_5. It adds a condition that the menu text does not
// give: a selection has to begin with a note.
constexpr const char16_t *DropdownHelp_60[] = {  // tbtnToolBarModeStandard_Buttons_SetDuration
    u"“设置时值”功能的使用方法：",
    u"-------------------------",
    u"",
    u"(1) 把光标定位到音符的右侧, 点击“设置时值”按钮.",
    u"",
    u"(2) 对应的快捷键为Tab.",
    u"",
    u"(3) 也可针对选区操作(此时要求选区的开头必须是音符).",
};
constexpr const char16_t *DropdownHelp_61[] = {  // DropdownMenu_GraceAndChord_Chord_GlobalEdit
    u"此功能位于菜单“编辑-->设置和弦…”当中. 是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_62[] = {  // DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit
    u"此功能位于菜单“编辑-->设置弧线…”当中. 是否现在就调用？",
};
// The whole question is one array element with its own \r\n\r\n pairs, which give three
// paragraphs. The breaks belong to the literal and do not depend on how the lines are joined,
// unlike the questions split over several elements.
constexpr const char16_t *DropdownHelp_63[] = {  // DropdownMenu_Lyric_MergeAllVersesWithinSection
    u"(标准模式下)按Ctrl+Shift+F8将会尝试合并本节范围内的所有歌词段落.\r\n\r\n也可针对选区操作.\r\n\r\n是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_64[] = {  // DropdownMenu_Text_Font
    u"此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_65[] = {  // DropdownMenu_TitleBlock_Normal_Edit
    u"(1) 按F11或者鼠标双击标题，将会弹出“修改标题”对话框，可以修改和删除标题.",
};
// Shift+F11 adds a special title, while plain F11 edits the normal one in DropdownHelp_65.
// DropdownHelp_68 repeats the Shift+F11 shortcut, because a second title is made as a special
// title.
constexpr const char16_t *DropdownHelp_66[] = {  // DropdownMenu_TitleBlock_AsPageSymbol_Add
    u"(1) 按Shift+F11将会弹出“添加特殊标题”对话框，可以添加特殊标题.",
    u"",
    u"(2) 页面模式下，点击工具栏当中的“特殊标题”按钮，可以添加特殊标题.",
    u"",
    u"(3) 页面模式下，可以鼠标拖动特殊标题的位置.",
};
constexpr const char16_t *DropdownHelp_67[] = {  // DropdownMenu_TitleBlock_AsPageSymbol_Edit
    u"(1) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，可以修改特殊标题.",
    u"",
    u"(2) (标准模式或者页面模式下)鼠标双击特殊标题将会弹出“修改特殊标题”对话框，点击其中的“删除”按钮可以删除特殊标题.",
    u"",
    u"(3) 页面模式下，鼠标单击特殊标题，按Delete键即可删除特殊标题.",
    u"",
    u"(4) 页面模式下，鼠标可拖动特殊标题的位置.",
};
constexpr const char16_t *DropdownHelp_68[] = {  // DropdownMenu_TitleBlock_AddSecond
    u"使用“特殊标题”来实现。快捷键: Shift+F11",
};
// This text and the next two differ in the settings they name: note font, text font, and the 页面1
// options page for the colour. DropdownHelp_70 has the same wording as DropdownHelp_64, but each
// row keeps its own array.
constexpr const char16_t *DropdownHelp_69[] = {  // DropdownMenu_AdjustFontSize_SetupFont_Note
    u"此功能位于菜单“编辑-->设置音符字体…”当中. 是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_70[] = {  // DropdownMenu_AdjustFontSize_SetupFont_Text
    u"此功能位于菜单“编辑-->设置文本字体…”当中. 是否现在就调用？",
};
constexpr const char16_t *DropdownHelp_71[] = {  // DropdownMenu_AdjustFontSize_SetupFont_Color
    u"此功能位于菜单“工具-->选项-->页面1”当中. 是否现在就调用？",
};
// The toolbar button's variant of DropdownHelp_6, with the space key moved to an item of its own.
// A changed shortcut has to be corrected in both.
constexpr const char16_t *DropdownHelp_72[] = {  // tbtnToolBarModeStandard_Buttons_ToggleDVGroup
    u"“音值组合”功能的使用方法：",
    u"-------------------------",
    u"",
    u"(1) 连续输入几个音符，然后立即点击“音值组合”按钮，见证奇迹的时刻！",
    u"",
    u"(2) 对应的快捷键为空格.",
    u"",
    u"(3) 也可以针对选区操作.",
};

// Row n takes DropdownHelp_n for n from 0 to 72; nothing checks this pairing, and a wrong suffix
// would show another item's text. Twelve rows have the flag true, and these are the ones titled 询问
// whose text asks 是否现在就调用. The rows of DropdownHelp_60 and 72 belong to toolbar buttons and carry
// maCount instead of an action of their own. They share that value, so the name string tells them
// apart: a search for maCount from the top would stop at 设置时值 and not reach 音值组合.
const TrecVyx4DropdownHelpText DropdownHelp_Rows[] = {
    {maDropdownMenu_Text_EditText, "DropdownMenu_Text_EditText", u"修改或者删除标准文字", false, DropdownHelp_0},
    {maDropdownMenu_Text_EditAttachText, "DropdownMenu_Text_EditAttachText", u"移动修改删除特殊文字", false, DropdownHelp_1},
    {maDropdownMenu_Text_AddMemo, "DropdownMenu_Text_AddMemo", u"添加文本框", false, DropdownHelp_2},
    {maDropdownMenu_Text_EditMemo, "DropdownMenu_Text_EditMemo", u"移动修改删除文本框", false, DropdownHelp_3},
    {maDropdownMenu_Text_Help, "DropdownMenu_Text_Help", u"相关说明", false, DropdownHelp_4},
    {maDropdownMenu_Notes_SetDuration, "DropdownMenu_Notes_SetDuration", u"设置时值", false, DropdownHelp_5},
    {maDropdownMenu_Notes_DurationGroup, "DropdownMenu_Notes_DurationGroup", u"音值组合", false, DropdownHelp_6},
    {maDropdownMenu_Notes_Articulation_None, "DropdownMenu_Notes_Articulation_None", u"无", false, DropdownHelp_7},
    {maDropdownMenu_Notes_ChangeToRest, "DropdownMenu_Notes_ChangeToRest", u"改成休止符", false, DropdownHelp_8},
    {maDropdownMenu_Notes_ChangeToX, "DropdownMenu_Notes_ChangeToX", u"改成节奏符X", false, DropdownHelp_9},
    {maDropdownMenu_Notes_Edit, "DropdownMenu_Notes_Edit", u"详细修改", false, DropdownHelp_10},
    {maDropdownMenu_Notes_Font, "DropdownMenu_Notes_Font", u"询问", true, DropdownHelp_11},
    {maDropdownMenu_Notes_DrumFont, "DropdownMenu_Notes_DrumFont", u"询问", true, DropdownHelp_12},
    {maDropdownMenu_Notes_Help, "DropdownMenu_Notes_Help", u"相关说明", false, DropdownHelp_13},
    {maDropdownMenu_ArcAndFangiZi_Arc_Edit, "DropdownMenu_ArcAndFangiZi_Arc_Edit", u"修改或者删除弧线", false, DropdownHelp_14},
    {maDropdownMenu_ArcAndFangiZi_Arc_AdjustYPos, "DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos", u"调整弧线的垂直位置", false, DropdownHelp_15},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_Edit, "DropdownMenu_ArcAndFangiZi_AttachArc_Edit", u"修改或者删除特殊弧线", false, DropdownHelp_16},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength, "DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength", u"调整特殊弧线的长度和位置", false, DropdownHelp_17},
    {maDropdownMenu_ArcAndFangiZi_FangZi_Edit, "DropdownMenu_ArcAndFangiZi_FangZi_Edit", u"修改或者删除房子", false, DropdownHelp_18},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_Edit, "DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit", u"修改或者删除特殊房子", false, DropdownHelp_19},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength", u"调整特殊房子的长度和位置", false, DropdownHelp_20},
    {maDropdownMenu_ArcAndFangiZi_Help, "DropdownMenu_ArcAndFangiZi_Help", u"相关说明", false, DropdownHelp_21},
    {maDropdownMenu_AttachArc_Help, "DropdownMenu_AttachArc_Help", u"相关说明", false, DropdownHelp_22},
    {maDropdownMenu_AttachFangZi_Help, "DropdownMenu_AttachFangZi_Help", u"相关说明", false, DropdownHelp_23},
    {maDropdownMenu_AttachText_Edit, "DropdownMenu_AttachText_Edit", u"修改删除", false, DropdownHelp_24},
    {maDropdownMenu_AttachText_CopyPaste, "DropdownMenu_AttachText_CopyPaste", u"复制粘贴", false, DropdownHelp_25},
    {maDropdownMenu_AttachText_Help, "DropdownMenu_AttachText_Help", u"相关说明", false, DropdownHelp_26},
    {maDropdownMenu_Brace_AddSolidLineToBarline, "DropdownMenu_Brace_AddSolidLineToBarline", u"添加出头线、贯通小节线等", false, DropdownHelp_27},
    {maDropdownMenu_Brace_EditPartNameList, "DropdownMenu_Brace_EditPartNameList", u"询问", true, DropdownHelp_28},
    {maDropdownMenu_Brace_EditType, "DropdownMenu_Brace_EditType", u"询问", true, DropdownHelp_29},
    {maDropdownMenu_Brace_Help, "DropdownMenu_Brace_Help", u"相关说明", false, DropdownHelp_30},
    {maDropdownMenu_AttachBranch_Edit, "DropdownMenu_AttachBranch_Edit", u"移动修改删除临时声部", false, DropdownHelp_31},
    {maDropdownMenu_AttachBranch_Transpose, "DropdownMenu_AttachBranch_Transpose", u"整体调整临时声部音高", false, DropdownHelp_32},
    {maDropdownMenu_AttachBranch_ToggleAutoAlign, "DropdownMenu_AttachBranch_ToggleAutoAlign", u"切换自动对齐属性", false, DropdownHelp_33},
    {maDropdownMenu_AttachBranch_CopyToInternalClipboard, "DropdownMenu_AttachBranch_CopyToInternalClipboard", u"复制内容", false, DropdownHelp_34},
    {maDropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse, "DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse", u"转换为第二段临时旋律", false, DropdownHelp_35},
    {maDropdownMenu_AttachBranch_Help, "DropdownMenu_AttachBranch_Help", u"相关说明", false, DropdownHelp_36},
    {maDropdownMenu_AttachExtend_Edit, "DropdownMenu_AttachExtend_Edit", u"修改删除", false, DropdownHelp_37},
    {maDropdownMenu_AttachExtend_CopyPaste, "DropdownMenu_AttachExtend_CopyPaste", u"复制粘贴", false, DropdownHelp_38},
    {maDropdownMenu_AttachExtend_Help, "DropdownMenu_AttachExtend_Help", u"相关说明", false, DropdownHelp_39},
    {maDropdownMenu_GraceAndChord_LeftGrace_QuickAdd, "DropdownMenu_GraceAndChord_LeftGrace_QuickAdd", u"快速添加前倚音", false, DropdownHelp_40},
    {maDropdownMenu_GranceAndChord_AddLeftGraceByMouse, "DropdownMenu_GranceAndChord_AddLeftGraceByMouse", u"鼠标添加前倚音", false, DropdownHelp_41},
    {maDropdownMenu_GraceAndChord_LeftGrace_Delete, "DropdownMenu_GraceAndChord_LeftGrace_Delete", u"删除前倚音", false, DropdownHelp_42},
    {maDropdownMenu_GraceAndChord_RightGrace_Delete, "DropdownMenu_GraceAndChord_RightGrace_Delete", u"删除后倚音", false, DropdownHelp_43},
    {maDropdownMenu_GraceAndChord_Chord_QuickAdd, "DropdownMenu_GraceAndChord_Chord_QuickAdd", u"快速添加和弦音", false, DropdownHelp_44},
    {maDropdownMenu_GraceAndChord_Chord_AddByMouse, "DropdownMenu_GraceAndChord_Chord_AddByMouse", u"鼠标添加和弦音", false, DropdownHelp_45},
    {maDropdownMenu_GraceAndChord_Chord_Delete, "DropdownMenu_GraceAndChord_Chord_Delete", u"删除和弦", false, DropdownHelp_46},
    {maDropdownMenu_GranceAndChord_Help, "DropdownMenu_GranceAndChord_Help", u"相关说明", false, DropdownHelp_47},
    {maDropdownMenu_Lyric_AddVerseByMouse, "DropdownMenu_Lyric_AddVerseByMouse", u"添加歌词段落(鼠标操作)", false, DropdownHelp_48},
    {maDropdownMenu_Lyric_AddSecondVerse, "DropdownMenu_Lyric_AddSecondVerse", u"添加第2段歌词", false, DropdownHelp_49},
    {maDropdownMenu_Lyric_EditVerse, "DropdownMenu_Lyric_EditVerse", u"修改歌词段落", false, DropdownHelp_50},
    {maDropdownMenu_Lyric_EditSingle, "DropdownMenu_Lyric_EditSingle", u"修改单个歌词", false, DropdownHelp_51},
    {maDropdownMenu_Lyric_Move, "DropdownMenu_Lyric_Move", u"移动歌词", false, DropdownHelp_52},
    {maDropdownMenu_Lyric_YiYinDuoZi, "DropdownMenu_Lyric_YiYinDuoZi", u"一音多字、歌词横线等", false, DropdownHelp_53},
    {maDropdownMenu_Lyric_YiZiDuoYin, "DropdownMenu_Lyric_YiZiDuoYin", u"一字多音", false, DropdownHelp_54},
    {maDropdownMenu_Lyric_VerseNumber, "DropdownMenu_Lyric_VerseNumber", u"歌词段号", false, DropdownHelp_55},
    {maDropdownMenu_Lyric_Delete, "DropdownMenu_Lyric_Delete", u"删除歌词", false, DropdownHelp_56},
    {maDropdownMenu_Lyric_SetupFont, "DropdownMenu_Lyric_SetupFont", u"询问", true, DropdownHelp_57},
    {maDropdownMenu_Lyric_CopyPaste, "DropdownMenu_Lyric_CopyPaste", u"复制粘贴歌词", false, DropdownHelp_58},
    {maDropdownMenu_Lyric_Help, "DropdownMenu_Lyric_Help", u"相关说明", false, DropdownHelp_59},
    {maCount, "tbtnToolBarModeStandard_Buttons_SetDuration", u"设置时值", false, DropdownHelp_60},
    {maDropdownMenu_GraceAndChord_Chord_GlobalEdit, "DropdownMenu_GraceAndChord_Chord_GlobalEdit", u"询问", true, DropdownHelp_61},
    {maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit, "DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit", u"询问", true, DropdownHelp_62},
    {maDropdownMenu_Lyric_MergeAllVersesWithinSection, "DropdownMenu_Lyric_MergeAllVersesWithinSection", u"询问", true, DropdownHelp_63},
    {maDropdownMenu_Text_Font, "DropdownMenu_Text_Font", u"询问", true, DropdownHelp_64},
    {maDropdownMenu_TitleBlock_Normal_Edit, "DropdownMenu_TitleBlock_Normal_Edit", u"修改删除标准标题", false, DropdownHelp_65},
    {maDropdownMenu_TitleBlock_AsPageSymbol_Add, "DropdownMenu_TitleBlock_AsPageSymbol_Add", u"添加特殊标题", false, DropdownHelp_66},
    {maDropdownMenu_TitleBlock_AsPageSymbol_Edit, "DropdownMenu_TitleBlock_AsPageSymbol_Edit", u"修改删除特殊标题", false, DropdownHelp_67},
    {maDropdownMenu_TitleBlock_AddSecond, "DropdownMenu_TitleBlock_AddSecond", u"添加第二首标题", false, DropdownHelp_68},
    {maDropdownMenu_AdjustFontSize_SetupFont_Note, "DropdownMenu_AdjustFontSize_SetupFont_Note", u"询问", true, DropdownHelp_69},
    {maDropdownMenu_AdjustFontSize_SetupFont_Text, "DropdownMenu_AdjustFontSize_SetupFont_Text", u"询问", true, DropdownHelp_70},
    {maDropdownMenu_AdjustFontSize_SetupFont_Color, "DropdownMenu_AdjustFontSize_SetupFont_Color", u"询问", true, DropdownHelp_71},
    {maCount, "tbtnToolBarModeStandard_Buttons_ToggleDVGroup", u"音值组合", false, DropdownHelp_72},
};
// clang-format on

} // namespace

// Gives a read-only view of the table, not a copy. The rows and their line arrays have static
// storage, so the view stays valid for the whole run and the caller frees nothing. The table is
// const but not constexpr, so its declaration alone does not promise that it is filled before the
// static initialisers of other source files run.
std::span<const TrecVyx4DropdownHelpText> TFormVyx4Main_DropdownMenus::HelpTexts()
{
    // The span takes its length from the array type, so a row added to the table is included
    // without a count to update.
    return DropdownHelp_Rows;
}
