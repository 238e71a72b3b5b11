/*
 * Builds one QAction for each command of the main window and keeps them in step with the program's
 * state. A constant table gives each command its id, object name, caption, key text, edit modes
 * and the functions that run it, tick it and enable it. A click reaches Run, which checks mode and
 * enabled test, calls the row's function on the form and then refreshes the actions through
 * UpdateActions. Ids double as indexes into the rows and into FActions, so the enum, the table and
 * the popup rows appended behind it must agree in order.
 */
#include "shell/frmVyx4Main.Actions.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "tools/playback/frmCheckMidiOutDevice.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.PrintExport.h"
#include "shell/frmVyx4Main.Tools.h"
#include "tools/windows/frmVyx4Contact.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QAction>
#include <QKeySequence>

namespace {

// A row stores a plain function that is handed nothing but the form, so the mode is baked in as a
// template argument and each mode gets a function of its own. MainActions_SetMode<emPage> and
// MainActions_SetMode<emLayout> are two different addresses, both usable in a constexpr table. A
// lambda that captured the mode could not turn into such a pointer. The templates below carry
// their index, level or member in the same way.
template <TVyx4EditMode M> bool MainActions_SetMode(TFormVyx4Main &AForm)
{
    // The bool handed back here travels out through Run, so a mode change that reports false makes
    // Run report false too. No tick is set at this point: Run calls UpdateActions afterwards, and
    // that reads the mode then in force through MainActions_IsMode.
    return AForm.ViewCommands().Operation_SetEditMode(M);
}

// Tick test that goes with MainActions_SetMode in the same row. Both must name the same mode, or a
// click would set one mode while another item shows the tick. It takes the form as const because
// it is asked at each refresh and must only look.
template <TVyx4EditMode M> bool MainActions_IsMode(const TFormVyx4Main &AForm)
{
    // The mode is read from the form each time and no copy is kept, so the answer stays right
    // however the mode was changed. In emPage the page row answers true while the standard, extend
    // and layout rows answer false. The four items therefore show one tick between them with no
    // QActionGroup set up here.
    return AForm.EditMode() == M;
}

// Fixed zoom levels, one function per level. Stepwise zooming does not come through here: the
// zoom-in and zoom-out rows call Operation_Zoom, with false for in and true for out.
template <TVyx4ViewScaleLevel L> bool MainActions_SetScale(TFormVyx4Main &AForm)
{
    // The level goes to ViewCommands as the enum value, not as a percentage, so a new zoom item
    // needs a new TVyx4ViewScaleLevel value as well as a row. The result becomes Run's result.
    return AForm.ViewCommands().Operation_SetViewScaleLevel(L);
}

// Tick test for the fixed zoom items, to be given the same level as the MainActions_SetScale of
// its row. It asks ViewCommands which level is being shown instead of remembering the last item
// clicked, so zooming by other means also moves the tick at the next refresh.
template <TVyx4ViewScaleLevel L> bool MainActions_IsScale(const TFormVyx4Main &AForm)
{
    // The level shown comes back in a form that is compared as an int, hence the cast of L. A
    // value that equals none of the listed levels leaves all the zoom items without a tick, which
    // is a legal state. When it equals int(vslPercent100), the 100% row alone answers true.
    return AForm.ViewCommands().ViewScaleLevelShown() == int(L);
}

// The template argument is a pointer to a bool member of TrecVyx4AuxInfo, so it names which flag
// to flip without naming an object. One template thus serves the whole run of show/hide items, and
// adding a flag takes a row with &TrecVyx4AuxInfo::itsName in both functions. Only bool members
// fit; a member of another type does not compile.
template <bool TrecVyx4AuxInfo::*F> bool MainActions_ToggleAux(TFormVyx4Main &AForm)
{
    // F is passed on as a member pointer and ViewCommands applies it to the flags itself. Going
    // through this operation, not writing ViewStatus().AuxInfo directly, leaves whatever belongs
    // to a change of view in one place. The two rows that change the flags as a group,
    // default/none and all, have operations of their own and no tick.
    return AForm.ViewCommands().Operation_ToggleAuxInfo(F);
}

// Tick test for one auxiliary flag. The form parameter has no name because it is not used: the
// flags are reached through ViewStatus(), not through the form. It stays in the signature so that
// the function fits the same slot in a row as the tests that do need the form.
template <bool TrecVyx4AuxInfo::*F> bool MainActions_IsAux(const TFormVyx4Main &)
{
    // The .* operator picks the member F out of the AuxInfo object. With F =
    // &TrecVyx4AuxInfo::bShowGrid this is the same as reading ViewStatus().AuxInfo.bShowGrid.
    // These flags are independent, so several of the items can be ticked at once, unlike the modes
    // and the zoom levels.
    return ViewStatus().AuxInfo.*F;
}

// Opens one of the illustrated tutorials by its position. The rows use 0 to 9: 0 is the quick
// start, 1 the song tutorial, and so on to 8 and 9 for the two appendices. The number is the only
// link between a caption and its tutorial, so reordering one side means reordering the other.
template <int N> bool MainActions_Tutorial(TFormVyx4Main &AForm)
{
    // N is handed over as it stands, with no range check here, so a row may only use a number that
    // mnuTutorialClick knows. The separate row maShowQuickStartWindow does not pass this way; it
    // calls Tools().
    return AForm.Menus().mnuTutorialClick(N);
}

// Applies one of the ready-made horizontal spacings. Rows use 0 to 6, from very narrow through
// linear to equal gaps, and their keys run one ahead of the index: N = 0 is on Ctrl+Alt+1, N = 6
// on Ctrl+Alt+7.
template <int N> bool MainActions_HorzFavorite(TFormVyx4Main &AForm)
{
    // This is the main menu's way to a favourite. The tool bar's drop-down offers the same seven
    // captions under ids of its own, and those go to DropdownMenu_HorzSpacingFavoriteClick with an
    // id instead of an index. A change in what the index means here has to be matched there.
    return AForm.Menus().mnuSetHorzSpacingFavoriteClick(N);
}

// Applies one of the ready-made line spacings: 0 narrow, 1 normal, 2 wide. Its keys carry on after
// the horizontal ones, so the index cannot be read off the digit: N = 0 is Ctrl+Alt+8, N = 1 is
// Ctrl+Alt+9 and N = 2 is Ctrl+Alt+0.
template <int N> bool MainActions_VertFavorite(TFormVyx4Main &AForm)
{
    // Horizontal and vertical favourites both count from 0 but go to separate handlers, so the
    // numbers are not interchangeable: 2 is the normal setting there and the wide one here. None
    // of these rows has a tick test, since applying a favourite is an act and not a state to be
    // shown.
    return AForm.Menus().mnuSetVertSpacingFavoriteClick(N);
}

// Opens one of the web pages behind the video items. The rows use 0 for the introduction and 1 and
// 2 for the two teaching videos. Each such row also carries MainActions_HasWebPage with the same
// number, so that the item is offered only when there is an address to go to.
template <int N> bool MainActions_WebPage(TFormVyx4Main &AForm)
{
    // The template takes an int and turns it into TWebPage here, so the rows can stay short. The
    // cast accepts whatever number it is given, which makes the enum's order part of the contract:
    // page 1 in a row must be the enum value 1.
    return AForm.Menus().mnuVisitWebPageClick(TFormVyx4Main_Menus::TWebPage(N));
}

// Enabled test, not a tick test: it stands in the last place of a row, behind a nullptr for the
// tick. Swapping the two would still compile, as both take a const form and return bool, but the
// item would then gain a tick and lose its greying.
template <int N> bool MainActions_HasWebPage(const TFormVyx4Main &)
{
    // WebPageAddress is called on the class and needs no form, hence the unnamed parameter. While
    // the address is empty the test is false, so IsEnabledNow greys the item and Run refuses it
    // even when called by id. A page that gets an address later becomes available at the next
    // UpdateActions without any change to the rows.
    return !TFormVyx4Main_Menus::WebPageAddress(TFormVyx4Main_Menus::TWebPage(N)).isEmpty();
}

// A drop-down item: its menu's handler, told which item it is.
template <TVyx4MainAction A, bool (TFormVyx4Main_DropdownMenus::*H)(TVyx4MainAction)>
bool MainActions_Dropdown(TFormVyx4Main &AForm)
{
    // The brackets around .*H are required, because a call binds tighter than .* does. A is the
    // row's own id, written once as the row's first field and once as the template argument. The
    // two must be the same: MainActions_RowsInIdOrder compares only the first field, while the
    // handler sees only the second. H decides which menu's handler gets the id, so all items of
    // one menu name the same H.
    return (AForm.DropdownMenus().*H)(A);
}

// Tick test for the drop-down that picks which gap of the duration-extending lines is adjusted. N
// is the item's place in that menu and not the gap's number: the item for the 4th gap uses 0, the
// 5th uses 1, and the 8th uses 4, so N is the gap less 4.
template <int N> bool MainActions_DropdownRightlineGap(const TFormVyx4Main &AForm)
{
    // DropdownMenus keeps the chosen item and the five rows each compare it with their own N, so
    // one of them is ticked at a time. A checked item outside 0 to 4 leaves all five without a
    // tick. The click itself goes by id through MainActions_Dropdown, so both paths have to agree
    // on which id stands for which N.
    return AForm.DropdownMenus().AdjustRightlineSpacing_CheckedItem() == N;
}

// Tick test for the font size drop-down. Its first four items choose what is resized: 0 for notes,
// 1 for lyrics, 2 for the title block and 3 for the second note item. The items after them open a
// dialog or a setup and carry no test, so they are not checkable.
template <int N> bool MainActions_DropdownFontSizeTarget(const TFormVyx4Main &AForm)
{
    // The target lives in DropdownMenus, which also handles the clicks, so the tick reports what
    // that class holds and not which action was triggered last. Changing the target elsewhere
    // needs an UpdateActions call before the tick follows.
    return AForm.DropdownMenus().AdjustFontSize_Target() == N;
}

// clang-format off
constexpr TrecVyx4MainActionRow MainActions_Rows[] = {
    {maUndo, "mnuUndo", u"撤消", "Ctrl+Z", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_Undo(); }, nullptr, nullptr},
    {maRedo, "mnuRedo", u"恢复", "Ctrl+Shift+Z", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_Redo(); }, nullptr, nullptr},
    {maEditMode_Standard, "mnuEditMode_Standard", u"标准", "Ctrl+F1", EditModes_All,
     MainActions_SetMode<emStandard>, MainActions_IsMode<emStandard>, nullptr},
    {maEditMode_Extend, "mnuEditMode_Extend", u"扩展", "Ctrl+F2", EditModes_All,
     MainActions_SetMode<emExtend>, MainActions_IsMode<emExtend>, nullptr},
    {maEditMode_Page, "mnuEditMode_Page", u"页面", "Ctrl+F3", EditModes_All,
     MainActions_SetMode<emPage>, MainActions_IsMode<emPage>, nullptr},
    {maEditMode_Layout, "mnuEditMode_Layout", u"排版", "Ctrl+F4", EditModes_All,
     MainActions_SetMode<emLayout>, MainActions_IsMode<emLayout>, nullptr},
    // Key-only commands: no menu item shows them (the keys' chain holds their keys).
    {maToggleEditMode, "actToggleEditMode", u"切换编辑模式", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleEditMode(); }, nullptr, nullptr},
    {maToggleEditMode_StandardAndExtend, "actToggleEditMode_StandardAndExtend", u"切换标准/扩展模式", "",
     EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleEditMode_StandardAndExtend(); }, nullptr,
     nullptr},
    // The zoom items of the four score-view pop-up menus and the zoom buttons share these.
    {maZoomIn, "actZoomIn", u"放大", "Ctrl+=", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_Zoom(false); }, nullptr, nullptr},
    {maZoomOut, "actZoomOut", u"缩小", "Ctrl+-", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_Zoom(true); }, nullptr, nullptr},
    {maSaveFile, "mnuSaveFile", u"保存", "Ctrl+S", EditModes_All,
     [](TFormVyx4Main &f) { return f.Files().Operation_SaveFile(); }, nullptr, nullptr},
    {maApplicationOptions, "mnuApplicationOptions", u"选项…", "Alt+F12", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_EditApplicationOptions(0); }, nullptr, nullptr},    {maNewFile, "mnuNewFile", u"新建…", "Ctrl+N", EditModes_All,
     [](TFormVyx4Main &f) { return f.Files().Operation_NewFile(); }, nullptr, nullptr},
    {maOpenFile, "mnuOpenFile", u"打开…", "Ctrl+O", EditModes_All,
     [](TFormVyx4Main &f) { return f.Files().Operation_OpenFile(); }, nullptr, nullptr},
    {maSaveAs, "mnuSaveAs", u"另存为…", "Ctrl+Shift+S", EditModes_All,
     [](TFormVyx4Main &f) { return f.Files().Operation_SaveAs(); }, nullptr, nullptr},
    {maOpenFileFromWindowsClipboard, "mnuOpenFileFromWindowsClipboard", u"打开剪贴板当中的文件", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuOpenFileFromWindowsClipboardClick(); }, nullptr, nullptr},
    {maOpenAutoSaveFile, "mnuOpenAutoSaveFile", u"打开自动保存的文件", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.AutoSave().mnuOpenAutoSaveFileClick(); }, nullptr, nullptr},
    {maTemplate_NewFile, "mnuTemplate_NewFile", u"从模板新建…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuTemplate_NewFileClick(); }, nullptr, nullptr},
    {maTemplate_Apply, "mnuTemplate_Apply", u"应用模板…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuTemplate_ApplyClick(); }, nullptr, nullptr},
    {maTemplate_ClearAll, "mnuTemplate_ClearAll", u"清空全部内容", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_Cleanup_ForMakeTemplate(); }, nullptr, nullptr},
    {maTemplate_SaveAs, "mnuTemplate_SaveAs", u"存为模板…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuTemplate_SaveAsClick(); }, nullptr, nullptr},
    {maExportToImageFile, "mnuExportToImageFile", u"图像文件…", "Ctrl+Shift+F1", EditModes_All,
     [](TFormVyx4Main &f) {
         // The lambda has no capture, which is what lets it become the plain function pointer the
         // table needs. Whatever it works on has to be reached through the form it receives, here
         // the concern object that does printing and export.
         f.PrintExport().Operation_ExportAllPagesToImageFile2();
         // Run wants a bool, and this operation's outcome is not passed on, so the row answers
         // true as soon as the call is back. For rows written this way, true from Run means that
         // the command was allowed and was carried through to its return, not that a file was
         // written.
         return true;
     }, nullptr, nullptr},
    {maExportToPdf, "mnuExportToPdf", u"PDF文件…", "Ctrl+Shift+F2", EditModes_All,
     [](TFormVyx4Main &f) {
         // The export rows differ only in the operation they call, and the keys Ctrl+Shift+F1 to
         // F3 follow their order in the table: image, PDF, Word. The MIDI export has the same
         // shape further down.
         f.PrintExport().Operation_ExportToPdf();
         return true;
     }, nullptr, nullptr},
    {maExportToWordDoc, "mnuExportToWordDoc", u"Word文档…", "Ctrl+Shift+F3", EditModes_All,
     [](TFormVyx4Main &f) {
         // No selection or page is passed, unlike the clipboard export that follows, which must
         // say whether it has an area. What this export covers is left to the operation itself.
         f.PrintExport().Operation_ExportToWordDoc();
         return true;
     }, nullptr, nullptr},
    {maExportCurrPageOrSelectionToWindowsClipboard, "mnuExportCurrPageOrSelectionToWindowsClipboard", u"复制到剪贴板",
     "Ctrl+Shift+F5", EditModes_All, [](TFormVyx4Main &f) {
         // No area: the current page or the selection.
         TrecVyx4RectAtPage area;
         // The area has to be marked invalid explicitly, as that is how the operation is told that
         // no rectangle was drawn. With a valid area it would have one to work from, and the
         // fallback to the current page or the selection would not be asked for.
         area.SetToInvalid();
         // Unlike the file exports around it, this operation's own bool is returned, so a copy
         // that reports false makes Run report false as well. The area is a local of the lambda
         // and lives until the call has returned.
         return f.Clipboard().Operation_CopyCurrPageOrSelectionToWindowsClipboard(area);
     }, nullptr,
     nullptr},
    {maExportToMidiFile, "mnuExportToMidiFile", u"MIDI音频…", "", EditModes_All,
     [](TFormVyx4Main &f) {
         // MIDI output belongs to PrintExport together with the page exports, although nothing is
         // drawn for it, so that is the place to look when changing it. As with the other exports,
         // the true below stands for the call having returned.
         f.PrintExport().Operation_ExportToMidi();
         return true;
     }, nullptr, nullptr},
    {maPrint, "mnuPrint", u"打印…", "", EditModes_All, [](TFormVyx4Main &f) { return f.PrintExport().Operation_Print(); }, nullptr, nullptr},
    {maDocInfo, "mnuDocInfo", u"统计…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ShowDocInfo(); }, nullptr, nullptr},
    {maExit, "mnuExit", u"退出", "", EditModes_All, [](TFormVyx4Main &f) { return f.close(); }, nullptr, nullptr},
    {maCopy, "mnuCopy", u"复制", "Ctrl+C", EditModes_All, [](TFormVyx4Main &f) { return f.Clipboard().Operation_Clipboard_Copy(); }, nullptr, nullptr},
    {maCut, "mnuCut", u"剪切", "Ctrl+X", EditModes_All, [](TFormVyx4Main &f) { return f.Clipboard().Operation_Clipboard_Cut(); }, nullptr, nullptr},
    {maPaste, "mnuPaste", u"粘贴", "Ctrl+V", EditModes_All, [](TFormVyx4Main &f) { return f.Clipboard().Operation_Clipboard_Paste(); }, nullptr,
     nullptr},
    {maSetupPaper, "mnuSetupPaper", u"设置页面…", "", EditModes_All, [](TFormVyx4Main &f) {
         // Paper setup is handled by PrintExport, whereas the title, font and spacing setups next
         // to it go to Commands. The menu grouping is no guide to the class that does the work;
         // the function in the row is.
         f.PrintExport().Operation_SetupPaper();
         return true;
     }, nullptr,
     nullptr},
    {maSetupTitle, "mnuSetupTitle", u"设置标题…", "F11", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditTitleBlock(-1); }, nullptr, nullptr},
    {maEditTextFonts, "mnuEditTextFonts", u"设置文本字体…", "Ctrl+F5", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditTextFonts(0); }, nullptr, nullptr},
    {maEditNoteFonts, "mnuEditNoteFonts", u"设置音符字体…", "Ctrl+F6", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditNoteFonts(); }, nullptr, nullptr},
    {maEditNoteHorzSpacing, "mnuEditNoteHorzSpacing", u"设置水平定位…", "Ctrl+F7", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_HorzSpacing(); }, nullptr, nullptr},
    {maEditOptionsParam_VertSpacing_Note, "mnuEditOptionsParam_VertSpacing_Note", u"设置垂直定位…", "Ctrl+F8",
     EditModes_All, [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_VertSpacing(); }, nullptr,
     nullptr},
    {maEditOptionsParam_Arc, "mnuEditOptionsParam_Arc", u"设置弧线…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_Arc(); }, nullptr, nullptr},
    {maEditOptionsParam_Chord, "mnuEditOptionsParam_Chord", u"设置和弦…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_Chord(); }, nullptr, nullptr},
    {maEditOptionsParam_Accomp, "mnuEditOptionsParam_Accomp", u"设置伴奏…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_Accomp(); }, nullptr, nullptr},
    {maEditOptionsParam_DrumPitchChar, "mnuEditOptionsParam_DrumPitchChar", u"设置锣鼓经…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_DrumPitchChar(); }, nullptr, nullptr},
    {maEditOptionsParam_Lyric, "mnuEditOptionsParam_Lyric", u"设置歌词…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_Lyric(); }, nullptr, nullptr},
    {maEditOptionsParam_FitFactor, "mnuEditOptionsParam_FitFactor", u"设置撑满算法…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_FitFactor(); }, nullptr, nullptr},
    {maEditOptionsParam_SpecialMeter, "mnuEditOptionsParam_SpecialMeter", u"设置特殊拍子…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_EditOptions_SpecialMeter(); }, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToVeryNarrow, "mnuSetHorzSpacingFavoriteToVeryNarrow", u"间距-很紧", "Ctrl+Alt+1",
     EditModes_All, MainActions_HorzFavorite<0>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToNarrow, "mnuSetHorzSpacingFavoriteToNarrow", u"间距-稍紧", "Ctrl+Alt+2",
     EditModes_All, MainActions_HorzFavorite<1>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToNormal, "mnuSetHorzSpacingFavoriteToNormal", u"间距-标准", "Ctrl+Alt+3",
     EditModes_All, MainActions_HorzFavorite<2>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToWidely, "mnuSetHorzSpacingFavoriteToWidely", u"间距-稍松", "Ctrl+Alt+4",
     EditModes_All, MainActions_HorzFavorite<3>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToVeryWidely, "mnuSetHorzSpacingFavoriteToVeryWidely", u"间距-很松", "Ctrl+Alt+5",
     EditModes_All, MainActions_HorzFavorite<4>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToLinear, "mnuSetHorzSpacingFavoriteToLinear", u"间距-线性", "Ctrl+Alt+6",
     EditModes_All, MainActions_HorzFavorite<5>, nullptr, nullptr},
    {maSetHorzSpacingFavoriteToSameGap, "mnuSetHorzSpacingFavoriteToSameGap", u"间距-等距", "Ctrl+Alt+7",
     EditModes_All, MainActions_HorzFavorite<6>, nullptr, nullptr},
    {maSetVertSpacingFavoriteToNarrow, "mnuSetVertSpacingFavoriteToNarrow", u"行距-紧凑", "Ctrl+Alt+8",
     EditModes_All, MainActions_VertFavorite<0>, nullptr, nullptr},
    {maSetVertSpacingFavoriteToNormal, "mnuSetVertSpacingFavoriteToNormal", u"行距-标准", "Ctrl+Alt+9",
     EditModes_All, MainActions_VertFavorite<1>, nullptr, nullptr},
    {maSetVertSpacingFavoriteToWidely, "mnuSetVertSpacingFavoriteToWidely", u"行距-宽松", "Ctrl+Alt+0",
     EditModes_All, MainActions_VertFavorite<2>, nullptr, nullptr},
    {maViewScalePercent25, "mnuViewScalePercent25", u"25%", "", EditModes_All, MainActions_SetScale<vslPercent25>,
     MainActions_IsScale<vslPercent25>, nullptr},
    {maViewScalePercent50, "mnuViewScalePercent50", u"50%", "", EditModes_All, MainActions_SetScale<vslPercent50>,
     MainActions_IsScale<vslPercent50>, nullptr},
    {maViewScalePercent75, "mnuViewScalePercent75", u"75%", "", EditModes_All, MainActions_SetScale<vslPercent75>,
     MainActions_IsScale<vslPercent75>, nullptr},
    {maViewScalePercent100, "mnuViewScalePercent100", u"100%", "", EditModes_All,
     MainActions_SetScale<vslPercent100>, MainActions_IsScale<vslPercent100>, nullptr},
    {maViewScalePercent150, "mnuViewScalePercent150", u"150%", "", EditModes_All,
     MainActions_SetScale<vslPercent150>, MainActions_IsScale<vslPercent150>, nullptr},
    {maViewScalePercent200, "mnuViewScalePercent200", u"200%", "", EditModes_All,
     MainActions_SetScale<vslPercent200>, MainActions_IsScale<vslPercent200>, nullptr},
    {maViewScalePercent500, "mnuViewScalePercent500", u"500%", "", EditModes_All,
     MainActions_SetScale<vslPercent500>, MainActions_IsScale<vslPercent500>, nullptr},
    {maToggleAuxInfoVisible, "mnuToggleAuxInfoVisible", u"切换缺省/全无", "F9", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleAuxInfoVisible_NoneOrDefault(); }, nullptr,
     nullptr},
    {maShowAuxInfoAll, "mnuShowAuxInfoAll", u"全部", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_SetAuxInfoVisibleToAll(); }, nullptr, nullptr},
    {maShowAuxInfoGrid, "mnuShowAuxInfoGrid", u"网格", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowGrid>, MainActions_IsAux<&TrecVyx4AuxInfo::bShowGrid>, nullptr},
    {maShowAuxInfoBarNumber, "mnuShowAuxInfoBarNumber", u"小节序号", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowBarNumber>, MainActions_IsAux<&TrecVyx4AuxInfo::bShowBarNumber>,
     nullptr},
    {maShowAuxInfoLineNumber, "mnuShowAuxInfoLineNumber", u"行号", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowLineNumber>, MainActions_IsAux<&TrecVyx4AuxInfo::bShowLineNumber>,
     nullptr},
    {maShowAuxInfoPageNumber, "mnuShowAuxInfoPageNumber", u"页号", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowPageNumber>, MainActions_IsAux<&TrecVyx4AuxInfo::bShowPageNumber>,
     nullptr},
    {maShowAuxInfoReturnSymbol, "mnuShowAuxInfoReturnSymbol", u"段落标记", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowReturnSymbol>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowReturnSymbol>, nullptr},
    {maShowAuxInfoAttachmentsSymbol, "mnuShowAuxInfoAttachmentsSymbol", u"特殊附属符号底色", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowAttachmentsSymbol>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowAttachmentsSymbol>, nullptr},
    {maShowAuxInfoPageSymbol, "mnuShowAuxInfoPageSymbol", u"页面符号底色", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowPageSymbol>, MainActions_IsAux<&TrecVyx4AuxInfo::bShowPageSymbol>,
     nullptr},
    {maShowAuxInfoLyricVerseStart, "mnuShowAuxInfoLyricVerseStart", u"段首歌词", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowLyricVerseStart>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowLyricVerseStart>, nullptr},
    {maShowAuxInfoAWCoefLockedMarker, "mnuShowAuxInfoAWCoefLockedMarker", u"前进宽度锁定标记", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowAWCoefLockedMarker>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowAWCoefLockedMarker>, nullptr},
    {maShowAuxInfoSymbolAttachIndicator, "mnuShowAuxInfoSymbolAttachIndicator", u"附属符号关联指示线", "",
     EditModes_All, MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowSymbolAttachIndicator>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowSymbolAttachIndicator>, nullptr},
    {maShowAuxInfoPageMarginMarker, "mnuShowAuxInfoPageMarginMarker", u"排版边界指示线", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowPageMarginMarker>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowPageMarginMarker>, nullptr},
    {maShowAuxInfoRulesCheckLyric, "mnuShowAuxInfoRulesCheckLyric", u"规则检查错误标记", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowRulesCheckLyricMarker>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowRulesCheckLyricMarker>, nullptr},
    {maShowAuxInfoHidedSymbol, "mnuShowAuxInfoHidedSymbol", u"隐藏符号", "", EditModes_All,
     MainActions_ToggleAux<&TrecVyx4AuxInfo::bShowHidedSymbol>,
     MainActions_IsAux<&TrecVyx4AuxInfo::bShowHidedSymbol>, nullptr},
    {maShowOperationPanel, "mnuShowOperationPanel", u"操作面板", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuShowOperationPanelClick(); },
     [](const TFormVyx4Main &f) { return f.Menus().OperationPanelVisible(); }, nullptr},
    {maShowStartWorkWindow, "mnuShowStartWorkWindow", u"开始工作窗口", "", EditModes_All,
     [](TFormVyx4Main &f) {
         // This window is opened through Lifecycle and its row has no tick test, so the item is a
         // plain command and choosing it again simply makes the call again. The operation panel
         // row above it, by contrast, has a test and shows whether the panel is visible.
         f.Lifecycle().ShowStartWorkWindow();
         return true;
     },
     nullptr, nullptr},
    {maShowFloatToolWindow, "mnuShowFloatToolWindow", u"浮动工具窗口", "F12", EditModes_All,
     [](TFormVyx4Main &f) {
         // The toggle is carried out by Tools, but the tick in the same row is read from
         // Lifecycle().FloatToolWindowVisible(). The item does not flip its own tick on trust: Run
         // refreshes after the toggle, and the tick then follows the window's real visibility.
         // Code that opens or closes the window by another route has to call UpdateActions to get
         // the same effect.
         f.Tools().Operation_ToggleFloatTool();
         return true;
     },
     [](const TFormVyx4Main &f) { return f.Lifecycle().FloatToolWindowVisible(); }, nullptr},
    {maAlwaysTop, "mnuAlwaysTop", u"窗口总在最前", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuAlwaysTopClick(); },
     [](const TFormVyx4Main &f) { return (f.windowFlags() & Qt::WindowStaysOnTopHint) != 0; }, nullptr},
    {maSetFileAssociate, "mnuSetFileAssociate", u"设定文件关联", "", EditModes_All,
     [](TFormVyx4Main &f) {
         // Sets the file association on request. The row always answers true, so a caller of Run
         // cannot learn from the result whether the registration took effect.
         f.Lifecycle().RegisterDocumentType();
         return true;
     },
     nullptr, nullptr},
    {maHealthCheckup, "mnuHealthCheckup", u"健康体检", "Shift+F12", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_HealthCheckup(); }, nullptr, nullptr},
    {maCheckMidioutDevice, "mnuCheckMidioutDevice", u"检查播放无声问题", "", EditModes_All,
     [](TFormVyx4Main &) { return TFormCheckMidioutDevice::Execute(); }, nullptr, nullptr},
    {maCalcKeyAndTempo, "mnuCalcKeyAndTempo", u"测调测速…", "Ctrl+F12", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_CalcKeyAndTempo(); }, nullptr, nullptr},
    {maZoomDuration, "mnuZoomDuration", u"调整时值…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_ZoomDuration_Selection_WithDialog(); }, nullptr, nullptr},
    {maRewriteAccidental, "mnuRewriteAccidental", u"改写升降记号…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_RewriteAccidental_Selection_WithDialog(); }, nullptr, nullptr},
    {maTranspose, "mnuTranspose", u"移调…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_Transpose_Selection_WithDialog_Semitone(); }, nullptr, nullptr},
    {maAdjustFontSize, "mnuAdjustFontSize", u"调整字体大小…", "Ctrl+F", EditModes_All,
     [](TFormVyx4Main &) { return TFormVyx5AdjustFontSize::Execute(); }, nullptr, nullptr},
    {maProcessAttachmentsOfSelection, "mnuProcessAttachmentsOfSelection", u"批量修改选区符号…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_ProcessAttachmentsOfSelectionMode(); }, nullptr, nullptr},
    {maExtractParts, "mnuExtractParts", u"提取分谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.PrintExport().Operation_ExtractParts_Method2(); }, nullptr, nullptr},
    {maShowTaoDiToolWindow, "mnuShowTaoDiToolWindow", u"陶笛谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleTaoDiTool(); },
     [](const TFormVyx4Main &f) { return f.ViewCommands().TaoDiToolWindowVisible(); }, nullptr},
    {maSpeedEntry, "mnuSpeedEntry", u"演奏出谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_SpeedEntry(); }, nullptr, nullptr},
    {maShellExecute_CharMap, "mnuShellExecute_CharMap", u"字符映射程序…", "", EditModes_All,
     [](TFormVyx4Main &) { return TQvMyUtilsWindows::MyShellExec_CharMap(true); }, nullptr, nullptr},
    {maShellExecute_EudcEdit, "mnuShellExecute_EudcEdit", u"造字程序…", "", EditModes_All,
     [](TFormVyx4Main &) { return TQvMyUtilsWindows::MyShellExec_EudcEdit(true); }, nullptr, nullptr},
    {maRedraw, "mnuRedraw", u"Redraw", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuRedrawClick(); }, nullptr, nullptr},
    {maVideo, "mnuVideo", u"视频介绍", "", EditModes_All, MainActions_WebPage<0>, nullptr,
     MainActions_HasWebPage<0>},
    {maShowQuickStartWindow, "mnuShowQuickStartWindow", u"快速入门", "Alt+F1", EditModes_All,
     [](TFormVyx4Main &f) {
         // The quick start window belongs to Tools and is a different command from the quick start
         // among the illustrated tutorials, which goes through MainActions_Tutorial<0>. The two
         // have separate ids, and only this one has a key in the table, Alt+F1.
         f.Tools().Operation_QuickStart();
         return true;
     },
     nullptr, nullptr},
    {maShowOperatingInstruction, "mnuShowOperatingInstruction", u"操作指南", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuShowOperatingInstructionClick(); }, nullptr, nullptr},
    {maTutorialVideo1, "mnuTutorialVideo1", u"教学视频1", "", EditModes_All, MainActions_WebPage<1>, nullptr,
     MainActions_HasWebPage<1>},
    {maTutorialVideo2, "mnuTutorialVideo2", u"教学视频2", "", EditModes_All, MainActions_WebPage<2>, nullptr,
     MainActions_HasWebPage<2>},
    {maTutorial_QuickStart, "mnuTutorial_QuickStart", u"图文教程-快速入门", "", EditModes_All,
     MainActions_Tutorial<0>, nullptr, nullptr},
    {maTutorial_MakeSong, "mnuTutorial_MakeSong", u"图文教程-怎样打歌谱", "", EditModes_All, MainActions_Tutorial<1>,
     nullptr, nullptr},
    {maTutorial_MakeChorus, "mnuTutorial_MakeChorus", u"图文教程-怎样打合唱谱", "", EditModes_All,
     MainActions_Tutorial<2>, nullptr, nullptr},
    {maTutorial_MakeInstrument, "mnuTutorial_MakeInstrument", u"图文教程-怎样打器乐谱", "", EditModes_All,
     MainActions_Tutorial<3>, nullptr, nullptr},
    {maTutorial_MakeXiQu, "mnuTutorial_MakeXiQu", u"图文教程-怎样打戏曲谱", "", EditModes_All,
     MainActions_Tutorial<4>, nullptr, nullptr},
    {maTutorial_Layout, "mnuTutorial_Layout", u"图文教程-怎样排版", "", EditModes_All, MainActions_Tutorial<5>,
     nullptr, nullptr},
    {maTutorial_MelodyAndText, "mnuTutorial_MelodyAndText", u"图文教程-怎样谱字混排", "", EditModes_All,
     MainActions_Tutorial<6>, nullptr, nullptr},
    {maTutorial_UsingAttachBranch, "mnuTutorial_UsingAttachBranch", u"图文教程-怎样使用临时声部", "", EditModes_All,
     MainActions_Tutorial<7>, nullptr, nullptr},
    {maTutorial_Appendix1, "mnuTutorial_Appendix1", u"图文教程-附录1：重要界面元素概览", "", EditModes_All,
     MainActions_Tutorial<8>, nullptr, nullptr},
    {maTutorial_Appendix2, "mnuTutorial_Appendix2", u"图文教程-附录2：常见乐谱元素概览", "", EditModes_All,
     MainActions_Tutorial<9>, nullptr, nullptr},
    {maVewExported, "mnuVewExported", u"导出范例", "", EditModes_All,
     [](TFormVyx4Main &) { return TFormVyx4Main_Messages::RequestExportFolder(); }, nullptr, nullptr},
    {maWhatsNew, "mnuWhatsNew", u"新版变化", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuWhatsNewClick(); }, nullptr, nullptr},
    {maContact, "mnuContact", u"联系官方", "", EditModes_All,
     [](TFormVyx4Main &) {
         // The form parameter is unnamed because this dialog is opened through a function of its
         // class and needs nothing from the main window. The rows for the font size dialog and the
         // MIDI output check are built the same way, but they return what Execute gives them,
         // while here the answer is fixed.
         TVyx4FormContact::Execute();
         return true;
     },
     nullptr, nullptr},
    {maAbout, "mnuAbout", u"关于…", "", EditModes_All, [](TFormVyx4Main &f) { return f.Menus().mnuAboutClick(); },
     nullptr, nullptr},
    // The tool bars' drop-down menus.
    {maDropdownMenu_Meters_Freedom, "DropdownMenu_Meters_Freedom", u"散板", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_Freedom, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_1_2, "DropdownMenu_Meters_1_2", u"1/2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_1_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_2_2, "DropdownMenu_Meters_2_2", u"2/2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_2_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_3_2, "DropdownMenu_Meters_3_2", u"3/2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_3_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_1_4, "DropdownMenu_Meters_1_4", u"1/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_1_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_2_4, "DropdownMenu_Meters_2_4", u"2/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_2_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_3_4, "DropdownMenu_Meters_3_4", u"3/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_3_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_4_4, "DropdownMenu_Meters_4_4", u"4/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_4_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_5_4, "DropdownMenu_Meters_5_4", u"5/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_5_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_6_4, "DropdownMenu_Meters_6_4", u"6/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_6_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_7_4, "DropdownMenu_Meters_7_4", u"7/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_7_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_8_4, "DropdownMenu_Meters_8_4", u"8/4", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_8_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_1_8, "DropdownMenu_Meters_1_8", u"1/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_1_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_2_8, "DropdownMenu_Meters_2_8", u"2/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_2_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_3_8, "DropdownMenu_Meters_3_8", u"3/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_3_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_4_8, "DropdownMenu_Meters_4_8", u"4/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_4_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_5_8, "DropdownMenu_Meters_5_8", u"5/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_5_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_6_8, "DropdownMenu_Meters_6_8", u"6/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_6_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_7_8, "DropdownMenu_Meters_7_8", u"7/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_7_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_8_8, "DropdownMenu_Meters_8_8", u"8/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_8_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_9_8, "DropdownMenu_Meters_9_8", u"9/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_9_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_12_8, "DropdownMenu_Meters_12_8", u"12/8", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_12_8, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Meters_Any, "DropdownMenu_Meters_Any", u"任意拍号…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Meters_Any, &TFormVyx4Main_DropdownMenus::DropdownMenu_MetersClick>, nullptr, nullptr},
    {maDropdownMenu_Barlines_Double, "DropdownMenu_Barlines_Double", u"双细线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Barlines_Double, &TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick>, nullptr, nullptr},
    {maDropdownMenu_Barlines_Dashed, "DropdownMenu_Barlines_Dashed", u"虚线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Barlines_Dashed, &TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick>, nullptr, nullptr},
    {maDropdownMenu_Barlines_RepeatBoth, "DropdownMenu_Barlines_RepeatBoth", u"双向反复", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Barlines_RepeatBoth, &TFormVyx4Main_DropdownMenus::DropdownMenu_BarlinesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetDuration, "DropdownMenu_Notes_SetDuration", u"设置时值", "Tab", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetDuration, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_DurationGroup, "DropdownMenu_Notes_DurationGroup", u"音值组合", "Space", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_DurationGroup, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_DurationUp, "DropdownMenu_Notes_DurationUp", u"增大时值", "Ctrl+Right", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_DurationUp, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_DurationDown, "DropdownMenu_Notes_DurationDown", u"减小时值", "Ctrl+Left", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_DurationDown, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetUnderlineCount_None, "DropdownMenu_Notes_SetUnderlineCount_None", u"无", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetUnderlineCount_None, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetUnderlineCount_1, "DropdownMenu_Notes_SetUnderlineCount_1", u"1条", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetUnderlineCount_1, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetUnderlineCount_2, "DropdownMenu_Notes_SetUnderlineCount_2", u"2条", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetUnderlineCount_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetUnderlineCount_3, "DropdownMenu_Notes_SetUnderlineCount_3", u"3条", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetUnderlineCount_3, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_SetUnderlineCount_4, "DropdownMenu_Notes_SetUnderlineCount_4", u"4条", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_SetUnderlineCount_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_ToggleUnderlines, "DropdownMenu_Notes_ToggleUnderlines", u"切换减时线数量", "Shift+-", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_ToggleUnderlines, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Accidental_None, "DropdownMenu_Notes_Accidental_None", u"无", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Accidental_None, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Accidental_Sharp, "DropdownMenu_Notes_Accidental_Sharp", u"升号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Accidental_Sharp, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Accidental_Flat, "DropdownMenu_Notes_Accidental_Flat", u"降号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Accidental_Flat, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Accidental_Natural, "DropdownMenu_Notes_Accidental_Natural", u"还原号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Accidental_Natural, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Up8th, "DropdownMenu_Notes_Up8th", u"升高8度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Up8th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Down8th, "DropdownMenu_Notes_Down8th", u"降低8度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Down8th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UpHalf, "DropdownMenu_Notes_UpHalf", u"升高半音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UpHalf, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_DownHalf, "DropdownMenu_Notes_DownHalf", u"降低半音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_DownHalf, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Up2th, "DropdownMenu_Notes_Up2th", u"升高2度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Up2th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Down2th, "DropdownMenu_Notes_Down2th", u"降低2度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Down2th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Up3th, "DropdownMenu_Notes_Up3th", u"升高3度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Up3th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Down3th, "DropdownMenu_Notes_Down3th", u"降低3度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Down3th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Up4th, "DropdownMenu_Notes_Up4th", u"升高4度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Up4th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Down4th, "DropdownMenu_Notes_Down4th", u"降低4度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Down4th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Up5th, "DropdownMenu_Notes_Up5th", u"升高5度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Up5th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Down5th, "DropdownMenu_Notes_Down5th", u"降低5度", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Down5th, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_None, "DropdownMenu_Notes_Articulation_None", u"无", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_None, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_BoYin, "DropdownMenu_Notes_Articulation_BoYin", u"波音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_BoYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_ZhongYin, "DropdownMenu_Notes_Articulation_ZhongYin", u"重音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_ZhongYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_DunYin, "DropdownMenu_Notes_Articulation_DunYin", u"顿音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_DunYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_BaoChiYin, "DropdownMenu_Notes_Articulation_BaoChiYin", u"保持音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_BaoChiYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_YanChangYin, "DropdownMenu_Notes_Articulation_YanChangYin", u"延长音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_YanChangYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Articulation_ChanYin, "DropdownMenu_Notes_Articulation_ChanYin", u"颤音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Articulation_ChanYin, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_ChangeToRest, "DropdownMenu_Notes_ChangeToRest", u"改成休止符", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_ChangeToRest, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_ChangeToX, "DropdownMenu_Notes_ChangeToX", u"改成节奏符X", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_ChangeToX, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_ChangeToDrum, "DropdownMenu_Notes_ChangeToDrum", u"改成锣鼓经…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_ChangeToDrum, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Edit, "DropdownMenu_Notes_Edit", u"详细修改", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Hide_Toggle, "DropdownMenu_Notes_Hide_Toggle", u"切换", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Hide_Toggle, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Hide_All, "DropdownMenu_Notes_Hide_All", u"隐藏(全部)", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Hide_All, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Hide_None, "DropdownMenu_Notes_Hide_None", u"不隐藏", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Hide_None, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Hide_DetailSetup, "DropdownMenu_Notes_Hide_DetailSetup", u"详细设定…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Hide_DetailSetup, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UnderlineConnect_Toggle, "DropdownMenu_Notes_UnderlineConnect_Toggle", u"切换", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UnderlineConnect_Toggle, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UnderlineConnect_SpecialMeter, "DropdownMenu_Notes_UnderlineConnect_SpecialMeter", u"特殊拍子…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UnderlineConnect_SpecialMeter, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UnderlineConnect_Auto, "DropdownMenu_Notes_UnderlineConnect_Auto", u"自动", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UnderlineConnect_Auto, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UnderlineConnect_Yes, "DropdownMenu_Notes_UnderlineConnect_Yes", u"连接", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UnderlineConnect_Yes, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_UnderlineConnect_No, "DropdownMenu_Notes_UnderlineConnect_No", u"不连接", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_UnderlineConnect_No, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Font, "DropdownMenu_Notes_Font", u"设置音符字体", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Font, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_DrumFont, "DropdownMenu_Notes_DrumFont", u"设置锣鼓经", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_DrumFont, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_Notes_Help, "DropdownMenu_Notes_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Notes_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_NotesClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_LeftGrace_SetWithDialog, "DropdownMenu_GraceAndChord_LeftGrace_SetWithDialog", u"设置前倚音…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_LeftGrace_SetWithDialog, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_LeftGrace_FromSelection, "DropdownMenu_GraceAndChord_LeftGrace_FromSelection", u"转换选区到前倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_LeftGrace_FromSelection, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_LeftGrace_QuickAdd, "DropdownMenu_GraceAndChord_LeftGrace_QuickAdd", u"快速添加前倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_LeftGrace_QuickAdd, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GranceAndChord_AddLeftGraceByMouse, "DropdownMenu_GranceAndChord_AddLeftGraceByMouse", u"鼠标添加前倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GranceAndChord_AddLeftGraceByMouse, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_LeftGrace_Delete, "DropdownMenu_GraceAndChord_LeftGrace_Delete", u"删除前倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_LeftGrace_Delete, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_RightGrace_AddWithDialog, "DropdownMenu_GraceAndChord_RightGrace_AddWithDialog", u"添加后倚音…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_RightGrace_AddWithDialog, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_RightGrace_FromSelection, "DropdownMenu_GraceAndChord_RightGrace_FromSelection", u"转换选区到后倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_RightGrace_FromSelection, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_RightGrace_Delete, "DropdownMenu_GraceAndChord_RightGrace_Delete", u"删除后倚音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_RightGrace_Delete, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_SetWithDialog, "DropdownMenu_GraceAndChord_Chord_SetWithDialog", u"设置和弦音…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_SetWithDialog, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_FromSelection, "DropdownMenu_GraceAndChord_Chord_FromSelection", u"转换选区到和弦", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_FromSelection, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_AddByMouse, "DropdownMenu_GraceAndChord_Chord_AddByMouse", u"鼠标添加和弦音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_AddByMouse, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_QuickAdd, "DropdownMenu_GraceAndChord_Chord_QuickAdd", u"快速添加和弦音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_QuickAdd, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_Delete, "DropdownMenu_GraceAndChord_Chord_Delete", u"删除和弦", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_Delete, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GraceAndChord_Chord_GlobalEdit, "DropdownMenu_GraceAndChord_Chord_GlobalEdit", u"设置和弦参数", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GraceAndChord_Chord_GlobalEdit, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_GranceAndChord_Help, "DropdownMenu_GranceAndChord_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_GranceAndChord_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_GranceAndChordClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Arc_AddOrExtend, "DropdownMenu_ArcAndFangiZi_Arc_AddOrExtend", u"添加或者扩展弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Arc_AddOrExtend, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Arc_AddTuplet, "DropdownMenu_ArcAndFangiZi_Arc_AddTuplet", u"添加多连音弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Arc_AddTuplet, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Arc_Edit, "DropdownMenu_ArcAndFangiZi_Arc_Edit", u"修改或者删除弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Arc_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Arc_AdjustYPos, "DropdownMenu_ArcAndFangiZi_Arc_AdjustYPos", u"调整弧线的垂直位置", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Arc_AdjustYPos, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit, "DropdownMenu_ArcAndFangiZi_Arc_GlobalEdit", u"全局修改弧线的形状和定位", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Arc_GlobalEdit, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull, "DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", u"添加特殊弧线-完整", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AddLeft, "DropdownMenu_ArcAndFangiZi_AttachArc_AddLeft", u"添加特殊弧线-左半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachArc_AddLeft, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight, "DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", u"添加特殊弧线-右半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_Edit, "DropdownMenu_ArcAndFangiZi_AttachArc_Edit", u"修改或者删除特殊弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachArc_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength, "DropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength", u"调整特殊弧线的长度和位置", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachArc_AdjustPosAndLength, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_FangZi_Add, "DropdownMenu_ArcAndFangiZi_FangZi_Add", u"添加房子", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_FangZi_Add, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_FangZi_Edit, "DropdownMenu_ArcAndFangiZi_FangZi_Edit", u"修改或者删除房子", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_FangZi_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", u"添加特殊房子-完整", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft", u"添加特殊房子-左半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddLeft, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", u"添加特殊房子-右半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_Edit, "DropdownMenu_ArcAndFangiZi_AttachFangZi_Edit", u"修改或者删除特殊房子", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachFangZi_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength, "DropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength", u"调整特殊房子的长度和位置", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachFangZi_AdjustPosAndLength, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_ClearAllArcs, "DropdownMenu_ArcAndFangiZi_ClearAllArcs", u"清空所有(标准)弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_ClearAllArcs, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AddArcToFitLyirc, "DropdownMenu_ArcAndFangiZi_AddArcToFitLyirc", u"一键反加弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AddArcToFitLyirc, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang, "DropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang", u"-->渐强", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianQiang, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo, "DropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo", u"-->渐弱", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_AttachDynamic_JianRuo, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_ArcAndFangiZi_Help, "DropdownMenu_ArcAndFangiZi_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_ArcAndFangiZi_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArcAndFangiZiClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_AddVerse, "DropdownMenu_Lyric_AddVerse", u"添加歌词段落…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_AddVerse, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_AddVerseByMouse, "DropdownMenu_Lyric_AddVerseByMouse", u"添加歌词段落(鼠标操作)", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_AddVerseByMouse, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_AddSecondVerse, "DropdownMenu_Lyric_AddSecondVerse", u"添加第2段歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_AddSecondVerse, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_EditVerse, "DropdownMenu_Lyric_EditVerse", u"修改歌词段落", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_EditVerse, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_EditSingle, "DropdownMenu_Lyric_EditSingle", u"修改单个歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_EditSingle, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_Move, "DropdownMenu_Lyric_Move", u"移动歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_Move, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_YiYinDuoZi, "DropdownMenu_Lyric_YiYinDuoZi", u"一音多字、歌词横线等", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_YiYinDuoZi, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_YiZiDuoYin, "DropdownMenu_Lyric_YiZiDuoYin", u"一字多音", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_YiZiDuoYin, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_VerseNumber, "DropdownMenu_Lyric_VerseNumber", u"歌词段号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_VerseNumber, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_Delete, "DropdownMenu_Lyric_Delete", u"删除歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_Delete, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_CopyPaste, "DropdownMenu_Lyric_CopyPaste", u"复制粘贴歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_CopyPaste, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_SetupFont, "DropdownMenu_Lyric_SetupFont", u"设置歌词字体", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_SetupFont, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_MergeAllVersesWithinSection, "DropdownMenu_Lyric_MergeAllVersesWithinSection", u"合并歌词段落", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_MergeAllVersesWithinSection, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_Lock, "DropdownMenu_Lyric_Lock", u"锁定歌词", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_Lock, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Lyric_Help, "DropdownMenu_Lyric_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Lyric_Help, &TFormVyx4Main_DropdownMenus::mnuPopStandard_LyricClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddText, "DropdownMenu_Text_AddText", u"添加标准文字…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddText, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_EditText, "DropdownMenu_Text_EditText", u"修改或者删除标准文字", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_EditText, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddAttachText, "DropdownMenu_Text_AddAttachText", u"添加特殊文字…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddAttachText, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddAttachText_Simple, "DropdownMenu_Text_AddAttachText_Simple", u"简易添加特殊文字…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddAttachText_Simple, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_EditAttachText, "DropdownMenu_Text_EditAttachText", u"移动修改删除特殊文字", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_EditAttachText, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddMemo, "DropdownMenu_Text_AddMemo", u"添加文本框", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddMemo, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_EditMemo, "DropdownMenu_Text_EditMemo", u"移动修改删除文本框", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_EditMemo, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddMeterChange, "DropdownMenu_Text_AddMeterChange", u"添加拍号…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddMeterChange, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddKeyChangeMarker, "DropdownMenu_Text_AddKeyChangeMarker", u"添加转调标记…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddKeyChangeMarker, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddTempoChange, "DropdownMenu_Text_AddTempoChange", u"添加速度表情…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddTempoChange, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddBarNumber_Selection, "DropdownMenu_Text_AddBarNumber_Selection", u"添加小节序号-批量…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddBarNumber_Selection, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_AddBarNumber_Caret, "DropdownMenu_Text_AddBarNumber_Caret", u"添加小节序号-单独", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_AddBarNumber_Caret, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_Font, "DropdownMenu_Text_Font", u"设置文字字体", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_Font, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_Text_Help, "DropdownMenu_Text_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Text_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_TextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_Add_Normal, "DropdownMenu_AttachBranch_Add_Normal", u"添加临时声部(ABC代码)…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_Add_Normal, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_Add_Inline, "DropdownMenu_AttachBranch_Add_Inline", u"添加临时声部(在线编辑)…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_Add_Inline, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_FromSel, "DropdownMenu_AttachBranch_FromSel", u"转换选区为临时声部", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_FromSel, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_FromPaste, "DropdownMenu_AttachBranch_FromPaste", u"粘贴为临时声部", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_FromPaste, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_Edit, "DropdownMenu_AttachBranch_Edit", u"移动修改删除临时声部", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_Transpose, "DropdownMenu_AttachBranch_Transpose", u"整体调整临时声部音高", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_Transpose, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse, "DropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse", u"转换为第二段临时旋律", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_ConvertToMelodyOfSecondVerse, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_ToggleAutoAlign, "DropdownMenu_AttachBranch_ToggleAutoAlign", u"切换自动对齐属性", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_ToggleAutoAlign, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_CopyToInternalClipboard, "DropdownMenu_AttachBranch_CopyToInternalClipboard", u"复制内容", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_CopyToInternalClipboard, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_ConvertSelectionToTwoBranches, "DropdownMenu_AttachBranch_ConvertSelectionToTwoBranches", u"选区声部一变二", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_ConvertSelectionToTwoBranches, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_AttachBranch_Help, "DropdownMenu_AttachBranch_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachBranch_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachBranchClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_AlignLinesOnly, "DropdownMenu_Brace_AlignLinesOnly", u"-->(&1)对齐节拍", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_AlignLinesOnly, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_BrachOnly, "DropdownMenu_Brace_BrachOnly", u"-->(&2)+连谱号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_BrachOnly, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_PartNameOnly, "DropdownMenu_Brace_PartNameOnly", u"-->(&3)+声部名称", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_PartNameOnly, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_IndentThenBrach, "DropdownMenu_Brace_IndentThenBrach", u"-->(&4)缩进+连谱号", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_IndentThenBrach, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_IndentThenBraceAndPartName, "DropdownMenu_Brace_IndentThenBraceAndPartName", u"-->(&5)缩进+连谱号+声部名称", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_IndentThenBraceAndPartName, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_IndentThenBraceThenAlignLines, "DropdownMenu_Brace_IndentThenBraceThenAlignLines", u"-->(&6)缩进+连谱号+对齐节拍", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_IndentThenBraceThenAlignLines, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, "DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", u"-->(&7)缩进+连谱号+声部名称+对齐节拍", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_RestoreToSinglePart, "DropdownMenu_Brace_RestoreToSinglePart", u"(&A)还原成单声部", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_RestoreToSinglePart, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_ConvertSelectionToTwoBranches, "DropdownMenu_Brace_ConvertSelectionToTwoBranches", u"(&B)选区声部一变二", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_ConvertSelectionToTwoBranches, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_AddSolidLineToBarline, "DropdownMenu_Brace_AddSolidLineToBarline", u"添加出头线、贯通小节线等", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_AddSolidLineToBarline, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_EditPartNameList, "DropdownMenu_Brace_EditPartNameList", u"修改声部名称列表", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_EditPartNameList, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_EditType, "DropdownMenu_Brace_EditType", u"修改连谱号的类型", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_EditType, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Brace_Help, "DropdownMenu_Brace_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Brace_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_BraceClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS1, "DropdownMenu_Articulations_DS1", u"DS1", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS1, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS2, "DropdownMenu_Articulations_DS2", u"DS2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS2, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno1, "DropdownMenu_Articulations_Segno1", u"Segno1", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno1, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno2, "DropdownMenu_Articulations_Segno2", u"Segno2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno2, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS3, "DropdownMenu_Articulations_DS3", u"DS3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS3, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS12, "DropdownMenu_Articulations_DS12", u"DS1.2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS12, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS13, "DropdownMenu_Articulations_DS13", u"DS1.3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS13, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_DS23, "DropdownMenu_Articulations_DS23", u"DS2.3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_DS23, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno3, "DropdownMenu_Articulations_Segno3", u"Segno3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno3, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno12, "DropdownMenu_Articulations_Segno12", u"Segno1.2", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno12, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno13, "DropdownMenu_Articulations_Segno13", u"Segno1.3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno13, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Articulations_Segno23, "DropdownMenu_Articulations_Segno23", u"Segno2.3", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Articulations_Segno23, &TFormVyx4Main_DropdownMenus::DropdownMenu_ArticulationsClick>, nullptr, nullptr},
    {maDropdownMenu_Force_ppp, "DropdownMenu_Force_ppp", u"ppp", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Force_ppp, &TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick>, nullptr, nullptr},
    {maDropdownMenu_Force_pp, "DropdownMenu_Force_pp", u"pp", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Force_pp, &TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick>, nullptr, nullptr},
    {maDropdownMenu_Force_ff, "DropdownMenu_Force_ff", u"ff", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Force_ff, &TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick>, nullptr, nullptr},
    {maDropdownMenu_Force_fff, "DropdownMenu_Force_fff", u"fff", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_Force_fff, &TFormVyx4Main_DropdownMenus::DropdownMenu_ForceClick>, nullptr, nullptr},
    {maDropdownMenu_AttachArc_AddOrExtendArc, "DropdownMenu_AttachArc_AddOrExtendArc", u"标准弧线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachArc_AddOrExtendArc, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick>, nullptr, nullptr},
    {maDropdownMenu_AttachArc_AddFull, "DropdownMenu_AttachArc_AddFull", u"特殊弧线-完整", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachArc_AddFull, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick>, nullptr, nullptr},
    {maDropdownMenu_AttachArc_AddLeft, "DropdownMenu_AttachArc_AddLeft", u"特殊弧线-左半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachArc_AddLeft, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick>, nullptr, nullptr},
    {maDropdownMenu_AttachArc_AddRight, "DropdownMenu_AttachArc_AddRight", u"特殊弧线-右半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachArc_AddRight, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick>, nullptr, nullptr},
    {maDropdownMenu_AttachArc_Help, "DropdownMenu_AttachArc_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachArc_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachArcClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_AddFull, "DropdownMenu_AttachFangZi_AddFull", u"特殊房子-完整", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_AddFull, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_AddLeft, "DropdownMenu_AttachFangZi_AddLeft", u"特殊房子-左半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_AddLeft, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_AddRight, "DropdownMenu_AttachFangZi_AddRight", u"特殊房子-右半边", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_AddRight, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_RepeatNoCount, "DropdownMenu_AttachFangZi_RepeatNoCount", u"无定次反复", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_RepeatNoCount, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_WaveLine, "DropdownMenu_AttachFangZi_WaveLine", u"波浪线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_WaveLine, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_DashedLine, "DropdownMenu_AttachFangZi_DashedLine", u"虚线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_DashedLine, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_SolidLine, "DropdownMenu_AttachFangZi_SolidLine", u"直线", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_SolidLine, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachFangZi_Help, "DropdownMenu_AttachFangZi_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachFangZi_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachFangZiClick>, nullptr, nullptr},
    {maDropdownMenu_AttachText_Add, "DropdownMenu_AttachText_Add", u"添加…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachText_Add, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachText_Add_Simple, "DropdownMenu_AttachText_Add_Simple", u"简易添加…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachText_Add_Simple, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachText_Edit, "DropdownMenu_AttachText_Edit", u"修改删除", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachText_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachText_CopyPaste, "DropdownMenu_AttachText_CopyPaste", u"复制粘贴", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachText_CopyPaste, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachText_Help, "DropdownMenu_AttachText_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachText_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachTextClick>, nullptr, nullptr},
    {maDropdownMenu_AttachExtend_Add, "DropdownMenu_AttachExtend_Add", u"添加…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachExtend_Add, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick>, nullptr, nullptr},
    {maDropdownMenu_AttachExtend_Add_Simple, "DropdownMenu_AttachExtend_Add_Simple", u"简易添加…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachExtend_Add_Simple, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick>, nullptr, nullptr},
    {maDropdownMenu_AttachExtend_Edit, "DropdownMenu_AttachExtend_Edit", u"修改删除", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachExtend_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick>, nullptr, nullptr},
    {maDropdownMenu_AttachExtend_CopyPaste, "DropdownMenu_AttachExtend_CopyPaste", u"复制粘贴", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachExtend_CopyPaste, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick>, nullptr, nullptr},
    {maDropdownMenu_AttachExtend_Help, "DropdownMenu_AttachExtend_Help", u"相关说明", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AttachExtend_Help, &TFormVyx4Main_DropdownMenus::DropdownMenu_AttachExtendClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_0, "DropdownMenu_HorzSpacingFavorite_0", u"间距 - 很紧", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_0, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_1, "DropdownMenu_HorzSpacingFavorite_1", u"间距 - 稍紧", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_1, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_2, "DropdownMenu_HorzSpacingFavorite_2", u"间距 - 标准", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_3, "DropdownMenu_HorzSpacingFavorite_3", u"间距 - 稍松", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_3, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_4, "DropdownMenu_HorzSpacingFavorite_4", u"间距 - 很松", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_4, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_5, "DropdownMenu_HorzSpacingFavorite_5", u"间距 - 线性", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_5, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_HorzSpacingFavorite_6, "DropdownMenu_HorzSpacingFavorite_6", u"间距 - 等距", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_HorzSpacingFavorite_6, &TFormVyx4Main_DropdownMenus::DropdownMenu_HorzSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_VertSpacingFavorite_0, "DropdownMenu_VertSpacingFavorite_0", u"行距 - 紧凑", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_VertSpacingFavorite_0, &TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_VertSpacingFavorite_1, "DropdownMenu_VertSpacingFavorite_1", u"行距 - 标准", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_VertSpacingFavorite_1, &TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick>, nullptr, nullptr},
    {maDropdownMenu_VertSpacingFavorite_2, "DropdownMenu_VertSpacingFavorite_2", u"行距 - 宽松", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_VertSpacingFavorite_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_VertSpacingFavoriteClick>, nullptr, nullptr},
    {maPopupMenu_AdjustRightlineSpacing_4th, "PopupMenu_AdjustRightlineSpacing_4th", u"增时线第4间隔", "", EditModes_All, MainActions_Dropdown<maPopupMenu_AdjustRightlineSpacing_4th, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick>, MainActions_DropdownRightlineGap<0>, nullptr},
    {maPopupMenu_AdjustRightlineSpacing_5th, "PopupMenu_AdjustRightlineSpacing_5th", u"增时线第5间隔", "", EditModes_All, MainActions_Dropdown<maPopupMenu_AdjustRightlineSpacing_5th, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick>, MainActions_DropdownRightlineGap<1>, nullptr},
    {maPopupMenu_AdjustRightlineSpacing_6th, "PopupMenu_AdjustRightlineSpacing_6th", u"增时线第6间隔", "", EditModes_All, MainActions_Dropdown<maPopupMenu_AdjustRightlineSpacing_6th, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick>, MainActions_DropdownRightlineGap<2>, nullptr},
    {maPopupMenu_AdjustRightlineSpacing_7th, "PopupMenu_AdjustRightlineSpacing_7th", u"增时线第7间隔", "", EditModes_All, MainActions_Dropdown<maPopupMenu_AdjustRightlineSpacing_7th, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick>, MainActions_DropdownRightlineGap<3>, nullptr},
    {maPopupMenu_AdjustRightlineSpacing_8th, "PopupMenu_AdjustRightlineSpacing_8th", u"增时线第8间隔", "", EditModes_All, MainActions_Dropdown<maPopupMenu_AdjustRightlineSpacing_8th, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustRightlineSpacingClick>, MainActions_DropdownRightlineGap<4>, nullptr},
    {maDropdownMenu_TitleBlock_Normal_Setup, "DropdownMenu_TitleBlock_Normal_Setup", u"-->设置…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_Normal_Setup, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_TitleBlock_Normal_Edit, "DropdownMenu_TitleBlock_Normal_Edit", u"-->修改删除", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_Normal_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_TitleBlock_AsPageSymbol_Add, "DropdownMenu_TitleBlock_AsPageSymbol_Add", u"-->添加…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_AsPageSymbol_Add, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_TitleBlock_AsPageSymbol_Edit, "DropdownMenu_TitleBlock_AsPageSymbol_Edit", u"-->修改删除", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_AsPageSymbol_Edit, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_TitleBlock_SetupFont, "DropdownMenu_TitleBlock_SetupFont", u"设置字体…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_SetupFont, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_TitleBlock_AddSecond, "DropdownMenu_TitleBlock_AddSecond", u"添加第二首标题", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_TitleBlock_AddSecond, &TFormVyx4Main_DropdownMenus::DropdownMenu_TitleBlockClick>, nullptr, nullptr},
    {maDropdownMenu_AdjustFontSize_Note, "DropdownMenu_AdjustFontSize_Note", u"调整音符大小", "Ctrl+]", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_Note, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, MainActions_DropdownFontSizeTarget<0>, nullptr},
    {maDropdownMenu_AdjustFontSize_Lyric, "DropdownMenu_AdjustFontSize_Lyric", u"调整歌词大小", "Ctrl+Shift+]", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_Lyric, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, MainActions_DropdownFontSizeTarget<1>, nullptr},
    {maDropdownMenu_AdjustFontSize_TitleBlock, "DropdownMenu_AdjustFontSize_TitleBlock", u"调整标题大小", "Ctrl+Alt+]", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_TitleBlock, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, MainActions_DropdownFontSizeTarget<2>, nullptr},
    {maDropdownMenu_AdjustFontSize_Note_2, "DropdownMenu_AdjustFontSize_Note_2", u"调整音符大小2", "Ctrl+Shift+Alt+]", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_Note_2, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, MainActions_DropdownFontSizeTarget<3>, nullptr},
    {maDropdownMenu_AdjustFontSize_WithDialog, "DropdownMenu_AdjustFontSize_WithDialog", u"对话框方式…", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_WithDialog, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, nullptr, nullptr},
    {maDropdownMenu_AdjustFontSize_SetupFont_Note, "DropdownMenu_AdjustFontSize_SetupFont_Note", u"设置音符字体", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_SetupFont_Note, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, nullptr, nullptr},
    {maDropdownMenu_AdjustFontSize_SetupFont_Text, "DropdownMenu_AdjustFontSize_SetupFont_Text", u"设置文本字体", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_SetupFont_Text, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, nullptr, nullptr},
    {maDropdownMenu_AdjustFontSize_SetupFont_Color, "DropdownMenu_AdjustFontSize_SetupFont_Color", u"设置颜色", "", EditModes_All, MainActions_Dropdown<maDropdownMenu_AdjustFontSize_SetupFont_Color, &TFormVyx4Main_DropdownMenus::DropdownMenu_AdjustFontSizeClick>, nullptr, nullptr},
};
// clang-format on

// Each row sits at its id's place, so the menus that name an id get that row's action.
constexpr bool MainActions_RowsInIdOrder()
{
    // Walks the table at compile time and demands that the row at place i has the id i. As maUndo
    // stands first it must be 0, maRedo must be 1 and maEditMode_Standard 2. A row left out,
    // doubled or moved shows up at the first place where the two part. Without this, Rows()[id]
    // would still find a row, but it would be another command's, with the wrong caption and the
    // wrong function.
    for (size_t i = 0; i < std::size(MainActions_Rows); ++i)
        if (MainActions_Rows[i].Id != TVyx4MainAction(i))
            return false;
    // The loop alone cannot notice rows missing at the end, since it stops where the table stops;
    // the size test catches that. It also fixes where the popup rows begin. If the table holds n
    // rows then maPopupFirst must be n, so that the first popup row, appended right behind, lands
    // on its own id.
    return std::size(MainActions_Rows) == size_t(maPopupFirst);
}
// Being a static_assert, a mismatch stops the build and never reaches a user. To add a main
// command, put its enum value before maPopupFirst and its row at the same place in the table. The
// popup rows are not covered here; their places are asserted in the constructor.
static_assert(MainActions_RowsInIdOrder(), "one row per action, in the ids' order");

} // namespace

// FActions gets its full length at once, filled with nullptr, and the loop then stores each action
// by id. An empty slot means that the action does not exist yet, and UpdateActions skips it on
// that sign. Rows() can be called in the initializer list because it does not depend on the object
// being built.
TFormVyx4Main_Actions::TFormVyx4Main_Actions(TFormVyx4Main &AForm) : KvMainConcern(AForm), FActions(Rows().size(), nullptr)
{
    // Covers the main rows and the popup rows alike, so both kinds get the same treatment: name,
    // caption, key, checkable state and one connection. The reference stays valid for as long as
    // it is needed, as Rows() hands out a view of one lasting vector and not a fresh copy.
    for (const TrecVyx4MainActionRow &row : Rows()) {
        // Checks by address that the row under its id is this very row, for popup rows too, whose
        // order no static_assert here looks at. Comparing addresses works only because each call
        // of Rows() views the same storage. Q_ASSERT does nothing in builds where QT_NO_DEBUG is
        // set, so a wrong popup order has to be found in a debug run.
        Q_ASSERT(&row == &Rows()[row.Id]);
        // The captions are char16_t literals, so fromUtf16 reads up to the terminating zero and
        // makes a QString of its own. An ampersand in a caption, as in the brace menu's "(&1)", is
        // Qt's marker for the mnemonic letter and must stay in. The form becomes the parent, yet
        // the destructor below deletes the actions itself, earlier than the parent would.
        auto *action = new QAction(QString::fromUtf16(row.Caption), &Form);
        // The object name is the key FindAction searches by, so it is part of the interface and
        // not just a debugging aid. It differs from the enum name: maUndo is "mnuUndo", maZoomIn
        // is "actZoomIn". Latin-1 is enough because the names are plain ASCII identifiers.
        action->setObjectName(QString::fromLatin1(row.Name));
        // Shown by the menus; a shortcut acts only once a menu or widget carries the action.
        if (row.ShortCut[0] != '\0') {
            // The text is parsed by QKeySequence, so a row must spell keys as Qt does, like
            // "Ctrl+Shift+Z" or "Shift+F12". A row with empty text never gets here and its action
            // keeps no key. For maAdjustFontSize the key set now is provisional: the UpdateActions
            // call at the end of the constructor takes it away again if the mode is not page or
            // layout.
            action->setShortcut(QKeySequence(QString::fromLatin1(row.ShortCut)));
            // Only a label: the key handlers see every key first, and a key none of them
            // takes comes back to the main menu's item through the menus.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        // Having a tick test is what makes an action checkable; there is no separate flag to keep
        // in step. Qt flips a checkable action by itself when it is clicked, before triggered is
        // sent. That flip is only a guess, and the refresh made by Run replaces it with the true
        // state.
        action->setCheckable(row.Checked != nullptr);
        // A copy of the id for the lambda, which runs long after this pass of the loop is over.
        // Capturing it by value gives each action its own number.
        const TVyx4MainAction id = row.Id;
        // The signal is triggered and not toggled on purpose of function: setChecked in
        // UpdateActions sends toggled but not triggered, so refreshing ticks does not run commands
        // again. The action is also the context object, so the connection ends when the action is
        // deleted. The lambda holds this, which is why the actions must not outlive this object.
        // Run's result has no taker here; it matters to code that calls Run directly.
        QObject::connect(action, &QAction::triggered, action, [this, id] { Run(id); });
        // Stored under the id, which the assert above has tied to the row's place. From here on
        // FActions[id] and Rows()[id] speak of the same command, and UpdateActions, IdOf and Run
        // rely on that.
        FActions[id] = action;
    }
    // Must come after the loop, when all the slots are filled, so that the first menu opened
    // already shows right ticks and greying. It calls the tick and enabled tests, which ask the
    // form for its mode and reach into ViewCommands, Menus, Lifecycle and DropdownMenus. Those
    // parts therefore have to be usable by the time this object is constructed.
    UpdateActions();
}

// The form is the actions' parent and would delete them in the end, but their connections call
// into this object. Deleting them here ends those connections while the object is still whole. It
// has to happen before the form's own QObject part deletes its children, or the pointers in
// FActions would already be dead.
TFormVyx4Main_Actions::~TFormVyx4Main_Actions()
{
    // Taken by reference to the pointer, so that setting it to null below changes the slot in the
    // vector and not a local copy.
    for (QAction *&a : FActions) {
        // Deleting a QAction takes it out of its parent's list of children and out of the widgets
        // that show it, so the form does not delete it a second time. An empty slot would do no
        // harm, as deleting a null pointer has no effect.
        delete a;
        // Puts the slot back to the "no action" state it had before the constructor's loop. If a
        // refresh were set off while the rest is being deleted, UpdateActions would skip this slot
        // instead of using a dead pointer.
        a = nullptr;
    }
}

// Gives the full list, main rows first and popup rows behind, so that an id is its index. It
// returns a view and copies nothing, which matters because IsEnabledNow calls it for each action
// in each refresh. The view has no end-of-life worry while the program runs, since the vector
// behind it is a static local.
std::span<const TrecVyx4MainActionRow> TFormVyx4Main_Actions::Rows()
{
    // Built by the lambda on the first call and never changed after that; C++ guarantees that this
    // happens once even if two threads arrive together. Being const, the vector cannot grow, so
    // the addresses of its rows stay put. The address comparison in the constructor depends on
    // that.
    static const std::vector<TrecVyx4MainActionRow> rows = [] {
        // The main table has to go in first, because its ids start at 0. Copying the rows is
        // cheap, and it is needed to get one unbroken range: the popup rows are kept in a separate
        // table and a span cannot cover two.
        std::vector<TrecVyx4MainActionRow> all(std::begin(MainActions_Rows), std::end(MainActions_Rows));
        // The static_assert pins the main table's length to maPopupFirst, so the first row added
        // here gets exactly that index. PopupRows() is called twice and the two iterators must
        // belong to one sequence, which holds only as long as it returns a view of lasting storage
        // and not a new container at each call.
        all.insert(all.end(), PopupRows().begin(), PopupRows().end());
        return all;
    }();
    // The vector turns into a span here. Callers may keep it or references into it, as the
    // constructor does during its loop.
    return rows;
}

// Looks an action up by its object name, for code that knows a command by text and not by id. The
// action still belongs to this object, so the caller must not delete it. It is meant for the time
// after the constructor has filled the slots, because it reads each action's name without asking
// whether there is one.
QAction *TFormVyx4Main_Actions::FindAction(const QString &AName) const
{
    // A plain search from the front with an exact comparison that heeds upper and lower case.
    // "mnuUndo" is found at index 0, while "mnuundo" or the enum name "maUndo" is not found at
    // all. If two rows had the same name, the one with the lower id would win and the other could
    // not be reached by name.
    for (QAction *a : FActions)
        if (a->objectName() == AName)
            return a;
    // An unknown name is an ordinary outcome and gives nullptr, with no assert, so the caller has
    // to test the result before using it.
    return nullptr;
}

// The way back from an action to its id, for code that is handed a QAction and must find out which
// command it is. The answer comes as a bool with the id in AId, since every value of the enum in
// use is a real command and none is set aside to mean "not found".
bool TFormVyx4Main_Actions::IdOf(const QAction *AAction, TVyx4MainAction &AId) const
{
    // The id is not stored in the action, so the slot's index has to be found by search. The test
    // of AAction belongs to the comparison: without it a null argument would match an empty slot
    // and be reported as a command.
    for (size_t i = 0; i < FActions.size(); ++i)
        if (AAction && FActions[i] == AAction) {
            // The cast is valid because actions are stored under their ids; the index found is the
            // id. If the action sits at index 1, AId becomes maRedo.
            AId = TVyx4MainAction(i);
            return true;
        }
    // Reached for a null pointer and for an action made elsewhere. AId is left as the caller had
    // it, so it may be read only after a true.
    return false;
}

// The one place that decides whether a command may run. UpdateActions uses it to grey the items
// and Run uses it to refuse, so what the menu shows and what is carried out follow the same rule.
// Two things must hold: the current edit mode is among the row's modes, and the row's own test, if
// it has one, agrees.
bool TFormVyx4Main_Actions::IsEnabledNow(TVyx4MainAction AId) const
{
    // AId must be a valid id, because the span is indexed without a check. Run tests the range
    // before it calls this, and UpdateActions passes ids taken from the rows themselves.
    const TrecVyx4MainActionRow &row = Rows()[AId];
    // Row.EditModes is a set of bits and EditModes_Of turns the current mode into its bit, so a
    // result of zero means that the mode is not in the set. The rows in the table above all carry
    // EditModes_All, so this test does not tell them apart; a row that names fewer modes would be
    // greyed in the others.
    if (!(row.EditModes & EditModes_Of(Form.EditMode())))
        return false;
    // No test means enabled, so a row needs one only when something besides the mode matters. For
    // maUndo the pointer is null and the answer is true. For maVideo it is
    // MainActions_HasWebPage<0>, and the answer depends on the address. The null check must come
    // first, since || stops there and the pointer is not called.
    return !row.Enabled || row.Enabled(Form);
}

// Carries out a command by id, whether it comes from a triggered action or from code that calls
// this directly. The return value is false both when the command was refused and when its function
// reported false, so a caller cannot tell those apart. In either case the actions have been
// refreshed before the call returns.
bool TFormVyx4Main_Actions::Run(TVyx4MainAction AId)
{
    // The range comes first, as IsEnabledNow would index the rows with whatever it gets. The
    // enabled test is made afresh and not read from the QAction, for two reasons: a direct call
    // does not pass through the action at all, and the action's state is only as new as the last
    // refresh.
    if (AId >= FActions.size() || !IsEnabledNow(AId)) {
        // A refusal still needs a refresh. If an item could be clicked though its command is not
        // allowed, the display was out of date, and a checkable item has had its tick flipped by
        // Qt just before. This puts both right again although nothing was run.
        UpdateActions();
        return false;
    }
    // The result is kept in a local because the refresh must come between the command and the
    // return. Form has to be alive when the function comes back, as UpdateActions reads it next.
    // That includes maExit, whose function is the form's close(): it gives false if the window
    // stays open, and it must not destroy the form on the spot.
    const bool done = Rows()[AId].Member(Form);
    // Done for every command and whatever the result, since a command can change more than its own
    // item. Choosing another edit mode moves the tick between four rows and may change the key
    // shown on the font size item. No row has to say what it affects, and that is why none of the
    // functions in the table touches a QAction.
    UpdateActions();
    // This is the row function's own answer, unchanged. For the rows that end in a fixed "return
    // true" it says no more than that the function was called.
    return done;
}

// Brings enabled state, ticks and one key label in line with the program by asking for everything
// anew; nothing is remembered from the last time. Code that changes the mode, a view flag or a
// window's visibility without going through Run has to call this itself. The tests run here for
// all rows after each command, so they should be quick, change nothing, and never call Run or this
// method, which would recurse without end.
void TFormVyx4Main_Actions::UpdateActions()
{
    // Goes through the rows and not through FActions because the tests are in the rows. Popup
    // commands are included, so their actions are current as well before a pop-up shows them.
    for (const TrecVyx4MainActionRow &row : Rows()) {
        // The enum value serves directly as the index. This is safe for every row, since the
        // constructor sized FActions by the number of rows and the ids run from 0 without gaps.
        QAction *action = FActions[row.Id];
        if (!action)
            continue; // still being made
        // Setting the state again when it has not changed costs little, as Qt then does nothing,
        // so no comparison is made here. Both tests of IsEnabledNow read the form's present state,
        // not the state at the time of the click.
        action->setEnabled(IsEnabledNow(row.Id));
        // Same condition as the setCheckable call in the constructor, so only checkable actions
        // get here. The tick is independent of the enabled state: a greyed item can still show
        // one. For a click on the mode that is already set, Qt has just removed the tick and this
        // line puts it back.
        if (row.Checked)
            action->setChecked(row.Checked(Form));
    }
    // Ctrl+F opens the font sizes only where no mode's own keys take it (page and layout
    // modes): standard and extend modes add a framed text with it, so there the item names
    // no key.
    if (QAction *fontSize = FActions[maAdjustFontSize]) {
        // Read from the form on each refresh, so the label follows a mode change made by Run
        // straight away. The command itself stays enabled in all modes and can be chosen from the
        // menu; only the key beside it comes and goes.
        const bool bKeyOpensIt = Form.EditMode() == emPage || Form.EditMode() == emLayout;
        // The key text comes from the row, so it is written down in one place and the constructor
        // and this line cannot differ. In emPage the result is the row's Ctrl+F, in emStandard it
        // is an empty sequence, which Qt shows as no key at all.
        const QKeySequence key = bKeyOpensIt ? QKeySequence(QString::fromLatin1(Rows()[maAdjustFontSize].ShortCut))
                                             : QKeySequence();
        // Touches the action only when the key really changes, that is, on crossing between the
        // standard or extend modes and the page or layout modes. Going from page to layout leaves
        // it as it is, and so do the many refreshes after commands that do not change the mode.
        if (fontSize->shortcut() != key)
            fontSize->setShortcut(key);
    }
}
