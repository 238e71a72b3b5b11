// The popup menus of the four edit modes and of the text tab: their arrangement of the
// action table's rows, the view's popup slot, and the few items that do more than
// forward to one member.
#include "shell/frmVyx4Main.Menus.h"

#include "shell/commands/frmVyx4Main.Commands.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <vector>

namespace {

// One line of a popup menu's arrangement: an item (its action and Tag), a separator, or
// the start and end of a submenu (its object name and caption).
enum TPopupMenuLineKind : uint8_t { plItem, plSeparator, plSubMenu, plEnd };

// A menu tree is written as a flat run of these rows. Nesting comes from brackets: a plSubMenu row
// opens a level and the next unpaired plEnd closes it. PopupMenu reads the rows from top to
// bottom, so array order is display order. Which of the other fields count depends on Kind.
struct TrecPopupMenuLine
{
    // Picks the branch in PopupMenu and so which fields are read: Item and Tag for plItem, Name
    // and Caption for plSubMenu, none of them for plSeparator and plEnd.
    TPopupMenuLineKind Kind;
    // Holds maCount as a filler in rows that are not items; PopupMenu looks up an action only for
    // plItem, so the filler never reaches Actions().
    TVyx4MainAction Item;
    // Object name of the submenu's entry in its parent. It is read as Latin-1, so keep it to plain
    // ASCII; null in rows of the other kinds.
    const char *Name;
    // Null-terminated UTF-16, since PopupMenu hands it to QString::fromUtf16 without a length.
    const char16_t *Caption;
    // Written to the action's data when the menu is built. Apart from the eight punctuation rows
    // tagged 1 to 8 in the extend layout, the rows carry 0.
    int32_t Tag;
};

// Leaving out ATag still writes a 0 to the action, because PopupMenu sets the data for each item
// row whether a tag was given or not.
constexpr TrecPopupMenuLine PopupMenu_Item(TVyx4MainAction AItem, int32_t ATag = 0)
{
    return {plItem, AItem, nullptr, nullptr, ATag};
}
// Must be paired with a PopupMenu_End in the same array. Without it the rows that follow land
// inside the submenu; one End too many would pop the root and leave no menu to add to.
constexpr TrecPopupMenuLine PopupMenu_Sub(const char *AName, const char16_t *ACaption)
{
    return {plSubMenu, maCount, AName, ACaption, 0};
}
// Adds a separator to whichever menu is open at that point, so its place between Sub and End
// decides which level shows it.
constexpr TrecPopupMenuLine PopupMenu_Sep{plSeparator, maCount, nullptr, nullptr, 0};
// Carries no name of what it closes: it ends the innermost open submenu, so moving one changes the
// nesting of the rows after it.
constexpr TrecPopupMenuLine PopupMenu_End{plEnd, maCount, nullptr, nullptr, 0};

// clang-format off
constexpr TrecPopupMenuLine PopupMenu_StandardLayout[] = {
    PopupMenu_Item(maPopStandard_ToExtendMode), PopupMenu_Item(maPopStandard_ToLayoutMode), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_ToggleAuxInfo), PopupMenu_Item(maPopStandard_ToggleJustifyHorzAll), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_ZoomIn), PopupMenu_Item(maPopStandard_ZoomOut), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_Undo), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_SetupTitleBlock), PopupMenu_Item(maPopStandard_AddLyricVerse),
    PopupMenu_Item(maPopStandard_Play), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopStandard_Insert", u"插入"),
        PopupMenu_Item(maPopStandard_Insert_Note), PopupMenu_Item(maPopStandard_Insert_Barline),
        PopupMenu_Item(maPopStandard_Insert_Meter), PopupMenu_Item(maPopStandard_Insert_AccompMarker),
        PopupMenu_Item(maPopStandard_Insert_Text), PopupMenu_Item(maPopStandard_Insert_Return),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopStandard_Add", u"添加"),
        PopupMenu_Item(maPopStandard_Add_AttachText), PopupMenu_Item(maPopStandard_Add_AttachText_Simple),
        PopupMenu_Item(maPopStandard_Add_AttachExtend), PopupMenu_Item(maPopStandard_Add_AttachExtend_Simple),
        PopupMenu_Sep,
        PopupMenu_Item(maPopStandard_Add_GeneralLine), PopupMenu_Item(maPopStandard_Add_TextWithFrame),
        PopupMenu_Item(maPopStandard_Add_ChordName), PopupMenu_Item(maPopStandard_Add_NoteWithCircle),
        PopupMenu_Sep,
        PopupMenu_Item(maPopStandard_Add_KeyChange), PopupMenu_Item(maPopStandard_Add_TempoChange),
        PopupMenu_Item(maPopStandard_Add_BarNumber_Selection), PopupMenu_Item(maPopStandard_Add_BarNumber_Caret),
    PopupMenu_End,
    PopupMenu_Item(maPopStandard_ChangeMeasureToInsideMeasureSymbol),
    PopupMenu_Item(maPopStandard_DeleteReturnOfCaretLine), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_EditCurrParagraphAttribute), PopupMenu_Item(maPopStandard_MultiParts), PopupMenu_Sep,
    PopupMenu_Item(maPopStandard_SelectAll), PopupMenu_Item(maPopStandard_Copy), PopupMenu_Item(maPopStandard_Cut),
    PopupMenu_Item(maPopStandard_Paste), PopupMenu_Item(maPopStandard_Delete), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopStandard_Cleanup", u"清理"),
        PopupMenu_Item(maPopStandard_Cleanup_AllForMakeTemplate), PopupMenu_Sep,
        PopupMenu_Item(maPopStandard_Cleanup_OutOfPage), PopupMenu_Item(maPopStandard_Cleanup_Section_Lyrics),
        PopupMenu_Item(maPopStandard_Cleanup_Section_Attachments), PopupMenu_Item(maPopStandard_Cleanup_Section_Page),
        PopupMenu_Sep,
        PopupMenu_Item(maPopStandard_Cleanup_MerageAllLyricVersesWithinSection),
        PopupMenu_Item(maPopStandard_Cleanup_CheckAllAttachments_TooFar),
    PopupMenu_End,
};

// The deepest of the layouts: mnuPopExtend_Note holds mnuPopExtend_Note_Attachments, which holds
// mnuPopExtend_Note_Attachments_Move, so the build stack reaches four menus with the root. The
// numbers on the AddBiaoDian rows are the tags that mnuPopExtend_Lyric_AddBiaoDianClick takes as
// its argument; they are tied to the command and not to the row's position, which is why the last
// row can be 0.
constexpr TrecPopupMenuLine PopupMenu_ExtendLayout[] = {
    PopupMenu_Item(maPopExtend_ToStandardMode), PopupMenu_Sep,
    PopupMenu_Item(maPopExtend_ToggleAuxInfo), PopupMenu_Item(maPopExtend_ToggleJustifyHorzAll), PopupMenu_Sep,
    PopupMenu_Item(maPopExtend_ZoomIn), PopupMenu_Item(maPopExtend_ZoomOut), PopupMenu_Sep,
    PopupMenu_Item(maPopExtend_Undo), PopupMenu_Sep,
    PopupMenu_Item(maPopExtend_Copy), PopupMenu_Item(maPopExtend_Cut), PopupMenu_Item(maPopExtend_Paste),
    PopupMenu_Item(maPopExtend_Delete), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopExtend_Note", u"高亮的音符"),
        PopupMenu_Item(maPopExtend_Note_ToggleHide),
        PopupMenu_Sub("mnuPopExtend_Note_ConvertTo", u"改成其他符号"),
            PopupMenu_Item(maPopExtend_Note_ConvertTo_CoreSymbolDrumPitch),
            PopupMenu_Item(maPopExtend_Note_ConvertTo_HideAndAddCoreSymbol),
            PopupMenu_Item(maPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch),
        PopupMenu_End,
        PopupMenu_Sub("mnuPopExtend_Note_Attachments", u"多符号操作"),
            PopupMenu_Item(maPopExtend_Note_Attachments_Copy), PopupMenu_Item(maPopExtend_Note_Attachments_Cut),
            PopupMenu_Item(maPopExtend_Note_Attachments_Paste), PopupMenu_Sep,
            PopupMenu_Sub("mnuPopExtend_Note_Attachments_Move", u"移动"),
                PopupMenu_Item(maPopExtend_Note_Attachments_Move_Left),
                PopupMenu_Item(maPopExtend_Note_Attachments_Move_Right),
                PopupMenu_Item(maPopExtend_Note_Attachments_Move_Up),
                PopupMenu_Item(maPopExtend_Note_Attachments_Move_Down),
            PopupMenu_End, PopupMenu_Sep,
            PopupMenu_Item(maPopExtend_Note_Attachments_Remove),
        PopupMenu_End, PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Note_AddKeyChange), PopupMenu_Item(maPopExtend_Note_AddTempoChange), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Note_AddHeading),
        PopupMenu_Item(maPopExtend_Note_AddLyricVerse), PopupMenu_Item(maPopExtend_Note_Add_AttachArc),
        PopupMenu_Item(maPopExtend_Note_Add_AttachFangZi), PopupMenu_Item(maPopExtend_Note_Add_AttachText),
        PopupMenu_Item(maPopExtend_Note_Add_AttachDynamic), PopupMenu_Item(maPopExtend_Note_Add_AttachOften),
        PopupMenu_Item(maPopExtend_Note_Add_AttachExtend), PopupMenu_Item(maPopExtend_Note_Add_AttachBranch),
        PopupMenu_Item(maPopExtend_Note_Add_AttachText_Simple), PopupMenu_Item(maPopExtend_Note_Add_AttachExend_Simple),
        PopupMenu_Item(maPopExtend_Note_Add_AttachBrace), PopupMenu_Item(maPopExtend_Note_Add_GeneralLine),
        PopupMenu_Item(maPopExtend_Note_Add_TextWithFrame), PopupMenu_Item(maPopExtend_Note_Add_ChordName),
        PopupMenu_Item(maPopExtend_Note_Add_NoteWithCircle), PopupMenu_Item(maPopExtend_Note_Add_VertWaveLine),
        PopupMenu_Item(maPopExtend_Note_Add_HorzWaveLine), PopupMenu_Item(maPopExtend_Note_Add_VertLine),
        PopupMenu_Item(maPopExtend_Note_GuZheng),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopExtend_Lyric", u"高亮的歌词"),
        PopupMenu_Item(maPopExtend_Lyric_EditLyric), PopupMenu_Item(maPopExtend_Lyric_EditLyricVerse), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Lyric_MoveLeft), PopupMenu_Item(maPopExtend_Lyric_MoveRight),
        PopupMenu_Item(maPopExtend_Lyric_BreakLyricVerse),
        PopupMenu_Sub("mnuPopExtend_Lyric_AdjustLyricVerseVertLocation", u"垂直移动歌词段落(在本行内)"),
            PopupMenu_Item(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up),
            PopupMenu_Item(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down),
            PopupMenu_Item(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine),
            PopupMenu_Item(maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine),
        PopupMenu_End,
        PopupMenu_Item(maPopExtend_Lyric_MergeToLeftLyric), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Lyric_AddHuaKuoHao_Right), PopupMenu_Item(maPopExtend_Lyric_AddHuaKuoHao_Left),
        PopupMenu_Sub("mnuPopExtend_Lyric_AddBiaoDian", u"添加标点"),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao, 1),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao, 2),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao, 3),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao, 4),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao, 5),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao, 6),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao, 7),
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao, 8), PopupMenu_Sep,
            PopupMenu_Item(maPopExtend_Lyric_AddBiaoDian_Remove, 0),
        PopupMenu_End,
        PopupMenu_Item(maPopExtend_Lyric_AddPrefix),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopExtend_Brace", u"高亮的连谱号"),
        PopupMenu_Item(maPopExtend_Brace_Update), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Brace_AddSolidLineToBarline), PopupMenu_Item(maPopExtend_Brace_AddRepeatDots),
        PopupMenu_Item(maPopExtend_Brace_RemoveSolidLinesAndRepeatDots), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Brace_AddExtraLine_1Part), PopupMenu_Item(maPopExtend_Brace_AddExtraLine_2Part),
        PopupMenu_Item(maPopExtend_Brace_RemoveExtraLine), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_Brace_AddVertLine),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopExtend_AttachBranch", u"高亮的临时声部"),
        PopupMenu_Item(maPopExtend_AttachBranch_CopyToInternalClipboard),
        PopupMenu_Item(maPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_AttachBranch_AdjustWidth_Inc), PopupMenu_Item(maPopExtend_AttachBranch_AdjustWidth_Dec),
        PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_AttachBranch_Up8th), PopupMenu_Item(maPopExtend_AttachBranch_Down8th),
        PopupMenu_Item(maPopExtend_AttachBranch_Up3th), PopupMenu_Item(maPopExtend_AttachBranch_Down3th),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopExtend_PartName", u"高亮的声部名称"),
        PopupMenu_Item(maPopExtend_PartName_PopupMenu), PopupMenu_Sep,
        PopupMenu_Item(maPopExtend_PartName_Toggle_Decrease), PopupMenu_Item(maPopExtend_PartName_Toggle_Increase),
    PopupMenu_End, PopupMenu_Sep,
    PopupMenu_Item(maPopExtend_AddArcToFitLyric),
};

// Reached through the third row of PopupMenu_Defs. Its two submenus are siblings, so each is
// closed by its own End before the next one opens.
constexpr TrecPopupMenuLine PopupMenu_PageLayout[] = {
    PopupMenu_Item(maPopPage_ToStandardMode), PopupMenu_Sep,
    PopupMenu_Item(maPopPage_ToggleAuxInfo), PopupMenu_Item(maPopPage_ToggleJustifyHorzAll), PopupMenu_Sep,
    PopupMenu_Item(maPopPage_ZoomIn), PopupMenu_Item(maPopPage_ZoomOut), PopupMenu_Sep,
    PopupMenu_Item(maPopPage_Undo), PopupMenu_Sep,
    PopupMenu_Item(maPopPage_Copy), PopupMenu_Item(maPopPage_Cut), PopupMenu_Item(maPopPage_Paste),
    PopupMenu_Item(maPopPage_Delete), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopPage_Add", u"添加"),
        PopupMenu_Item(maPopPage_Add_Memo), PopupMenu_Item(maPopPage_Add_TitleBlock),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopPage_MoveHorzPos", u"高亮的符号"),
        PopupMenu_Item(maPopPage_MoveHorzPos_PageLeft), PopupMenu_Item(maPopPage_MoveHorzPos_PageCenter),
        PopupMenu_Item(maPopPage_MoveHorzPos_PageRight),
    PopupMenu_End,
};

// Here mnuPopLayout_RightlineSpacing wraps four submenus. In the build the stack goes from two
// menus to three and back for each of them; the End after the fourth one's items closes that
// submenu, and the End right after it closes the wrapper. Dropping either would pull
// mnuPopLayout_AWCoef and the rows after it one level too deep.
constexpr TrecPopupMenuLine PopupMenu_LayoutLayout[] = {
    PopupMenu_Item(maPopLayout_ToStandardMode), PopupMenu_Sep,
    PopupMenu_Item(maPopLayout_ToggleAuxInfo), PopupMenu_Item(maPopLayout_ToggleJustifyHorzAll), PopupMenu_Sep,
    PopupMenu_Item(maPopLayout_ZoomIn), PopupMenu_Item(maPopLayout_ZoomOut), PopupMenu_Sep,
    PopupMenu_Item(maPopLayout_Undo), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopLayout_RightlineSpacing", u"增时线间隔"),
        PopupMenu_Sub("mnuPopLayout_RightlineSpacing_1st", u"第1间隔"),
            PopupMenu_Item(maPopLayout_RightlineSpacing_1st_Increase), PopupMenu_Item(maPopLayout_RightlineSpacing_1st_Decrease),
        PopupMenu_End,
        PopupMenu_Sub("mnuPopLayout_RightlineSpacing_2nd", u"第2间隔"),
            PopupMenu_Item(maPopLayout_RightlineSpacing_2nd_Increase), PopupMenu_Item(maPopLayout_RightlineSpacing_2nd_Decrease),
        PopupMenu_End,
        PopupMenu_Sub("mnuPopLayout_RightlineSpacing_3rd", u"第3间隔"),
            PopupMenu_Item(maPopLayout_RightlineSpacing_3rd_Increase), PopupMenu_Item(maPopLayout_RightlineSpacing_3rd_Decrease),
        PopupMenu_End,
        PopupMenu_Sub("mnuPopLayout_RightlineSpacing_4th", u"第4间隔"),
            PopupMenu_Item(maPopLayout_RightlineSpacing_4th_Increase), PopupMenu_Item(maPopLayout_RightlineSpacing_4th_Decrease),
        PopupMenu_End,
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_AWCoef", u"符号间距"),
        PopupMenu_Item(maPopLayout_AWCoef_AdjustToGrid_Caret_Increase),
        PopupMenu_Item(maPopLayout_AWCoef_AdjustToGrid_Caret_Decrease), PopupMenu_Sep,
        PopupMenu_Item(maPopLayout_AWCoef_Lock_Selected), PopupMenu_Item(maPopLayout_AWCoef_Unlock_Selected),
        PopupMenu_Item(maPopLayout_AWCoef_Lock_SelectedLines), PopupMenu_Item(maPopLayout_AWCoef_UnLock_SelectedLines),
        PopupMenu_Item(maPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines), PopupMenu_Sep,
        PopupMenu_Item(maPopLayout_UnlockBarlineAW_WhenOverlap),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_MeasureWidth", u"小节宽度"),
        PopupMenu_Item(maPopLayout_MeasureWidth_Caret_Grid_Increase),
        PopupMenu_Item(maPopLayout_MeasureWidth_Caret_Grid_Decrease), PopupMenu_Sep,
        PopupMenu_Item(maPopLayout_MeasureWidth_Selected_Delta_Increase),
        PopupMenu_Item(maPopLayout_MeasureWidth_Selected_Delta_Decrease),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_LineWidth", u"行宽度"),
        PopupMenu_Item(maPopLayout_LineWidth_Caret_Increase), PopupMenu_Item(maPopLayout_LineWidth_Caret_Decrease),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_JustifyCaretLine", u"当前行两端对齐"),
        PopupMenu_Item(maPopLayout_JustifyCaretLine_AdjustLastSymbol),
        PopupMenu_Item(maPopLayout_JustifyCaretLine_AdjustAllSymbol),
        PopupMenu_Item(maPopLayout_JustifyCaretLine_AdjustSelectedMeasures),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_JustifySelectedLines", u"选区行两端对齐"),
        PopupMenu_Item(maPopLayout_JustifySelectedLines_AdjustAllSymbol),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_MeasureCount", u"当前行小节数量"),
        PopupMenu_Item(maPopLayout_MeasureCount_MakeInto), PopupMenu_Item(maPopLayout_MeasureCount_MakeOut),
        PopupMenu_Item(maPopLayout_MeasureCount_ToSingleLines),
    PopupMenu_End,
    PopupMenu_Item(maPopLayout_ScatterBarlines), PopupMenu_Sep,
    PopupMenu_Sub("mnuPopLayout_ParagraphJustifyAttribute", u"段落两端对齐属性"),
        PopupMenu_Item(maPopLayout_ToggleParagraphJustify_Caret),
        PopupMenu_Item(maPopLayout_ToggleParagraphJustify_Selection), PopupMenu_Sep,
        PopupMenu_Item(maPopLayout_ParagraphJustify_Selection), PopupMenu_Item(maPopLayout_ParagraphNoJustify_Selection),
        PopupMenu_Sep,
        PopupMenu_Item(maPopLayout_ParagraphJustify_All), PopupMenu_Item(maPopLayout_ParagraphNoJustify_All),
    PopupMenu_End,
    PopupMenu_Sub("mnuPopLayout_ParagraphIndent", u"段落缩进"),
        PopupMenu_Item(maPopLayout_ParagraphIndent_Increase), PopupMenu_Item(maPopLayout_ParagraphIndent_Decrease),
        PopupMenu_Item(maPopLayout_ParagraphIndent_Remove), PopupMenu_Item(maPopLayout_ParagraphIndent_Modify),
    PopupMenu_End,
    PopupMenu_Item(maPopLayout_EditParagraphAttribute), PopupMenu_Sep,
    PopupMenu_Item(maPopLayout_AlignLines), PopupMenu_Item(maPopLayout_PowerRestore),
};

// Flat, with no submenu, so the root stays the sole menu on the stack. This menu is shown by the
// editor's own handler and is never put in the view's popup slot.
constexpr TrecPopupMenuLine PopupMenu_ABCTextLayout[] = {
    PopupMenu_Item(maPopABCText_SynHighlight), PopupMenu_Item(maPopABCText_ViewScore), PopupMenu_Sep,
    PopupMenu_Item(maPopABCText_Reformat), PopupMenu_Sep,
    PopupMenu_Item(maPopABCText_Copy), PopupMenu_Item(maPopABCText_Paste),
};
// clang-format on

struct TrecPopupMenuDef
{
    // Becomes the object name of the root menu.
    const char *Name;
    // A view and not a copy: it stays valid because the layout arrays are namespace-scope
    // constants that live as long as the program.
    std::span<const TrecPopupMenuLine> Lines;
};

// The position in this table is the AIndex of PopupMenu and also the slot in FPopupMenus. The five
// accessors below pass the numbers 0 to 4 by hand, so a row inserted or moved here needs the same
// change there, and a new row needs a slot in FPopupMenus too.
const TrecPopupMenuDef PopupMenu_Defs[] = {
    {"PopupMenu_StandardMode", PopupMenu_StandardLayout},
    {"PopupMenu_ExtendMode", PopupMenu_ExtendLayout},
    {"PopupMenu_PageMode", PopupMenu_PageLayout},
    {"PopupMenu_LayoutMode", PopupMenu_LayoutLayout},
    {"PopupMenu_ABCText", PopupMenu_ABCTextLayout},
};

} // namespace

// Builds a menu on the first request and returns the same object from then on. The rows are walked
// once with a stack of open menus. The items are actions taken from the action table, which the
// menus show but do not own, so a change of an action's text, check mark or enabled state appears
// in a built menu without a rebuild. AIndex must be a row of PopupMenu_Defs, 0 to 4.
QMenu *TFormVyx4Main_Menus::PopupMenu(int AIndex)
{
    // A null slot means not built yet. A cached menu leaves here, so nothing further down,
    // UpdateActions included, runs for it again.
    if (FPopupMenus[AIndex])
        return FPopupMenus[AIndex];
    const TrecPopupMenuDef &def = PopupMenu_Defs[AIndex];
    // The form is the parent and deletes the menu with itself; the slot in FPopupMenus is a plain
    // reference.
    auto *root = new QMenu(&Form);
    root->setObjectName(QLatin1String(def.Name));
    // Stored before the rows are read, so a request for the same index made during the build would
    // get this root and not start a second one.
    FPopupMenus[AIndex] = root;
    TFormVyx4Main_Actions &actions = Form.Actions();
    // The back is the menu that receives the next row. The root lies at the bottom and must still
    // be there after the last row, which holds as long as Sub and End are balanced.
    std::vector<QMenu *> stack{root};
    for (const TrecPopupMenuLine &line : def.Lines) {
        switch (line.Kind) {
        case plSubMenu: {
            // The enclosing menu is the parent, so deleting the root deletes the whole tree, and
            // findChildren below can reach submenus at any depth.
            auto *menu = new QMenu(QString::fromUtf16(line.Caption), stack.back());
            // The menu and its entry in the parent get different names, so a lookup by object name
            // is not ambiguous: mnuPopStandard_Insert is the action, mnuPopStandard_InsertMenu the
            // menu it opens.
            menu->setObjectName(QLatin1String(line.Name) + QStringLiteral("Menu"));
            menu->menuAction()->setObjectName(QLatin1String(line.Name));
            // Must come before the push: stack.back() is still the parent here, and afterwards it
            // would be the new menu itself.
            stack.back()->addMenu(menu);
            stack.push_back(menu);
            break;
        }
        case plEnd:
            // Rows after this go to the enclosing menu again.
            stack.pop_back();
            break;
        case plSeparator:
            stack.back()->addSeparator();
            break;
        case plItem: {
            QAction *a = actions.Action(line.Item);
            // The data belongs to the action and not to the menu row. If one action stood in two
            // rows, the tag of the row built last would hold for both.
            a->setData(line.Tag);
            stack.back()->addAction(a);
            break;
        }
        }
    }
    // Qt by default hides separators that stand at an edge or next to each other, which also
    // happens when the items between them are hidden. The setting is not passed on to submenus, so
    // each one is set here; findChildren searches recursively and so finds the nested ones too.
    for (QMenu *menu : root->findChildren<QMenu *>())
        menu->setSeparatorsCollapsible(false);
    // findChildren does not return the object it is called on, so the root needs its own call.
    root->setSeparatorsCollapsible(false);
    // Runs just once per menu, at the end of its build. Whoever shows a cached menu and needs the
    // actions brought up to date has to call this itself, as the text tab's handler does.
    actions.UpdateActions();
    return root;
}

// The index is the menu's row in PopupMenu_Defs; the four accessors that follow work the same way.
// Calling one builds the menu if it does not exist yet.
QMenu *TFormVyx4Main_Menus::PopupMenu_StandardMode()
{
    return PopupMenu(0);
}

QMenu *TFormVyx4Main_Menus::PopupMenu_ExtendMode()
{
    return PopupMenu(1);
}

QMenu *TFormVyx4Main_Menus::PopupMenu_PageMode()
{
    return PopupMenu(2);
}

QMenu *TFormVyx4Main_Menus::PopupMenu_LayoutMode()
{
    return PopupMenu(3);
}

// Called from the editor's handler, so this menu is first built when the editor's context menu is
// first asked for.
QMenu *TFormVyx4Main_Menus::PopupMenu_ABCText()
{
    return PopupMenu(4);
}

// Sets the view's popup slot from the current tab and edit mode. The slot is a plain pointer that
// does not follow later changes, so this has to run again after the tab or the mode changes. The
// call to AttachABCTextPopupMenu stands before the tab test so that it is tried on both paths, and
// it does nothing once it has succeeded.
void TFormVyx4Main_Menus::UpdatePopMenu()
{
    // The text tab's editor shows its own menu.
    AttachABCTextPopupMenu();
    // The tab is tested before the mode: on the text tab the slot is emptied whatever the edit
    // mode is.
    if (Form.PageControlIsABCText()) {
        FPaintBoxPopupMenu = nullptr;
        return;
    }
    // The first time a mode is met its menu is built here. There is no default case, so a value
    // outside these four leaves the slot as it was.
    switch (Form.EditMode()) {
    case emStandard: FPaintBoxPopupMenu = PopupMenu_StandardMode(); break;
    case emExtend: FPaintBoxPopupMenu = PopupMenu_ExtendMode(); break;
    case emPage: FPaintBoxPopupMenu = PopupMenu_PageMode(); break;
    case emLayout: FPaintBoxPopupMenu = PopupMenu_LayoutMode(); break;
    }
}

// Empties the slot without deleting anything. The built menu stays in FPopupMenus, and the next
// UpdatePopMenu can put it back at no cost.
void TFormVyx4Main_Menus::ClearPopMenu()
{
    FPaintBoxPopupMenu = nullptr;
}

// Makes the editor ask this class for its context menu. Can be called as often as wanted: it waits
// until the editor exists and then connects once.
void TFormVyx4Main_Menus::AttachABCTextPopupMenu()
{
    // The flag keeps a second connection from being made, which would run the handler twice for
    // one request. While there is no editor the flag stays false, so a later call can still
    // attach.
    if (FbABCTextPopupMenuAttached || !Form.ABCSynRichEdit)
        return;
    FbABCTextPopupMenuAttached = true;
    QWidget *editor = Form.ABCSynRichEdit;
    // With this policy the widget emits customContextMenuRequested in place of opening a menu of
    // its own; without it the connection below would never fire.
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The editor is also the context object, so the connection ends when the editor is destroyed.
    // The handler uses this, which therefore has to live as long as the editor can send the
    // signal.
    QObject::connect(editor, &QWidget::customContextMenuRequested, editor, [this, editor](const QPoint &APos) {
        // Done on each request and not just at the build, because PopupMenu returns a cached menu
        // without updating its actions.
        Form.Actions().UpdateActions();
        // The signal gives the position relative to the editor, while the popup is placed in
        // screen coordinates.
        KvPopupMenu(*PopupMenu_ABCText(), editor->mapToGlobal(APos));
    });
}

// Before the main menu exists the value is simply dropped, not kept for later. Note that
// setChecked emits toggled but not triggered, so setting the mark from code does not count as the
// user choosing the item.
void TFormVyx4Main_Menus::SetChecked_mnuPopABCText_SynHighlight(bool Value)
{
    // Also called while the window is being made, before its actions exist; making the
    // main menu comes after them and sets every check mark from its predicate.
    if (FMainMenu)
        Form.Actions().Action(maPopABCText_SynHighlight)->setChecked(Value);
}

// Opens the menu of a tool button instead of having one of its own. Returns false in extend and
// page mode, and also when the button or its menu is not there.
bool TFormVyx4Main_Menus::mnuPopStandard_MultiPartsClick()
{
    const TVyx4EditMode mode = Form.EditMode();
    if (mode != emStandard && mode != emLayout)
        return false;
    return DropdownToolButtonMenu(QStringLiteral("tbtnToolBarModeStandard_Buttons_MultiParts"));
}

// Shows the menu that belongs to the named tool button, at the place worked out from that button.
// The result tells whether there was a menu to show, not whether an item was chosen.
bool TFormVyx4Main_Menus::DropdownToolButtonMenu(const QString &AButtonName)
{
    // The name has to match the tool button's exactly. No button and a button without a menu are
    // treated alike: both leave menu null and end in false.
    QToolButton *button = Form.ToolButtons().Button(AButtonName);
    QMenu *menu = button ? button->menu() : nullptr;
    if (!menu)
        return false;
    KvPopupMenu(*menu, GetPopPosForPopupMenu_FromButton(button));
    return true;
}

// ATag passes through unchanged, with the values set in the extend layout: 1 to 8 for the
// punctuation rows and 0 for the row that removes. For example, the QuanJiaoJuHao row has tag 2,
// so its command receives 2. Renumbering the rows means changing the command as well.
bool TFormVyx4Main_Menus::mnuPopExtend_Lyric_AddBiaoDianClick(int32_t ATag)
{
    return Form.Commands().Operation_Lyric_AddBiaoDian_Highlight(ATag);
}

// Switching the tab is the whole job. QTabWidget signals a change just when the index really
// changes, so with the score tab already in front nothing further happens, and the result is still
// true.
bool TFormVyx4Main_Menus::mnuPopABCText_ViewScoreClick()
{
    // The tab's change signal compiles the text: calling that again would compile twice.
    Form.PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexScore);
    return true;
}

// True means that there was an editor to pass the call to; it does not say that any text was
// copied.
bool TFormVyx4Main_Menus::mnuPopABCText_CopyClick()
{
    if (!Form.ABCSynRichEdit)
        return false;
    Form.ABCSynRichEdit->copy();
    return true;
}

// A read-only editor gives false before paste is reached. The null test has to come first, since
// isReadOnly is called on the same pointer.
bool TFormVyx4Main_Menus::mnuPopABCText_PasteClick()
{
    if (!Form.ABCSynRichEdit || Form.ABCSynRichEdit->isReadOnly())
        return false;
    Form.ABCSynRichEdit->paste();
    return true;
}

// Offers the part names for the highlighted symbol. This needs extend mode, a buffer, a score
// panel, and a highlighted attachment that the buffer recognises as a part name; if one of these
// is lacking it returns false and opens nothing.
bool TFormVyx4Main_Menus::PartNameList_CreateAndPopupMenu_Highlight()
{
    // The order of the tests below matters: m is checked before it is used, and Highlight_IsAttach
    // before the attachment index is asked for.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    QString current;
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach() || !Form.ScorePanel ||
        !m->Attach_IsAttachText_PartName(m->Highlight_GetAttachIndex(), current))
        return false;
    // The bounds are relative to a page, so the page index has to travel with the corner point
    // into PagePosToScreenPos.
    const TrecVyx4RectAtPage box = m->Attach_GetSymbolBounds_RectAtPage(m->Highlight_GetAttachIndex());
    if (!box.IsValid())
        return false;
    // Under the name's bottom-right corner, clear of the text it would change.
    const plat::TPoint at = Form.ScorePanel->PagePosToScreenPos(
        TrecVyx4PagePos::Create(box.PageIndex, TGPPointF(box.Rect.GetRight(), box.Rect.GetBottom())));
    // False from here can also mean that the options hold no usable name.
    return CreateAndPopupMenuForPartNameList(QPoint(at.X, at.Y));
}

// Builds a menu with one item per part name and opens it at AScreenPos, in screen coordinates.
// Choosing an item sets that name on the highlighted symbol. Returns false, with no menu left
// behind, when the cleaned list is empty.
bool TFormVyx4Main_Menus::CreateAndPopupMenuForPartNameList(const QPoint &AScreenPos)
{
    // The names as the options hold them now, one a line, trimmed.
    QStringList names;
    float width = 0.0f;
    // Fills both arguments; the menu needs just the names.
    ApplicationOptions().GetPartNameInfo(names, width);
    // Trimming goes before the removal, so that a line of blanks becomes empty and is dropped too.
    // With the lines " A ", "" and "  " the list becomes "A", "", "" and then just "A". Names that
    // occur twice are kept and get an item each.
    for (QString &name : names)
        name = name.trimmed();
    names.removeAll(QString());
    // Made anew each time: the options' list may have changed since the last one.
    delete FPopupMenuForPartNameList;
    // Cleared before the early return below. Otherwise an empty list would leave the pointer to
    // the deleted menu, and the next call would delete it a second time.
    FPopupMenuForPartNameList = nullptr;
    if (names.isEmpty())
        return false;
    // The form is the parent, so the last menu made goes with the window if no later call has
    // replaced it.
    auto *menu = new QMenu(&Form);
    menu->setObjectName(QStringLiteral("PopupMenuForPartNameList"));
    for (qsizetype i = 0; i < names.size(); ++i) {
        QAction *item = menu->addAction(names.at(i));
        // The cast matters because qsizetype is wider than int on 64-bit platforms and the tag is
        // kept as an int.
        item->setData(int(i)); // the Tag
        // The list and the index are captured by value, as both locals may be gone when the item
        // is triggered. The name comes from this copy and not from the item's text, where Qt reads
        // an ampersand as a shortcut mark. The menu is the context object, so the connection goes
        // when the menu is deleted.
        QObject::connect(item, &QAction::triggered, menu, [this, names, i] {
            Form.Commands().Operation_SetPartName_Highlight(names.value(i));
        });
    }
    // Recorded before the menu is shown, so that the next call finds it and deletes it.
    FPopupMenuForPartNameList = menu;
    KvPopupMenu(*menu, AScreenPos);
    return true;
}
