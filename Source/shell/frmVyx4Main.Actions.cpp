#include "shell/frmVyx4Main.Actions.h"

#include "editing/frmVyx4Main.Clipboard.h"
#include "editing/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "playback/frmCheckMidiOutDevice.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Messages.h"
#include "shell/frmVyx4Main.PrintExport.h"
#include "shell/frmVyx4Main.Tools.h"
#include "tools/frmVyx4Contact.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QAction>
#include <QKeySequence>

namespace {

template <TVyx4EditMode M> bool MainActions_SetMode(TFormVyx4Main &AForm)
{
    return AForm.ViewCommands().Operation_SetEditMode(M);
}

template <TVyx4EditMode M> bool MainActions_IsMode(const TFormVyx4Main &AForm)
{
    return AForm.EditMode() == M;
}

template <TVyx4ViewScaleLevel L> bool MainActions_SetScale(TFormVyx4Main &AForm)
{
    return AForm.ViewCommands().Operation_SetViewScaleLevel(L);
}

template <TVyx4ViewScaleLevel L> bool MainActions_IsScale(const TFormVyx4Main &AForm)
{
    return AForm.ViewCommands().ViewScaleLevelShown() == int(L);
}

template <bool TrecVyx4AuxInfo::*F> bool MainActions_ToggleAux(TFormVyx4Main &AForm)
{
    return AForm.ViewCommands().Operation_ToggleAuxInfo(F);
}

template <bool TrecVyx4AuxInfo::*F> bool MainActions_IsAux(const TFormVyx4Main &)
{
    return ViewStatus().AuxInfo.*F;
}

template <int N> bool MainActions_Tutorial(TFormVyx4Main &AForm)
{
    return AForm.Menus().mnuTutorialClick(N);
}

template <int N> bool MainActions_HorzFavorite(TFormVyx4Main &AForm)
{
    return AForm.Menus().mnuSetHorzSpacingFavoriteClick(N);
}

template <int N> bool MainActions_VertFavorite(TFormVyx4Main &AForm)
{
    return AForm.Menus().mnuSetVertSpacingFavoriteClick(N);
}

template <int N> bool MainActions_WebPage(TFormVyx4Main &AForm)
{
    return AForm.Menus().mnuVisitWebPageClick(TFormVyx4Main_Menus::TWebPage(N));
}

template <int N> bool MainActions_HasWebPage(const TFormVyx4Main &)
{
    return !TFormVyx4Main_Menus::WebPageAddress(TFormVyx4Main_Menus::TWebPage(N)).isEmpty();
}

// A command another part of the program builds later: it names itself and does nothing.
bool MainActions_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

#define KV_NOT_BUILT(M) [](TFormVyx4Main &) { return MainActions_NotBuilt(M); }

// clang-format off
const TrecVyx4MainActionRow MainActions_Rows[] = {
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
         f.PrintExport().Operation_ExportAllPagesToImageFile2();
         return true;
     }, nullptr, nullptr},
    {maExportToPdf, "mnuExportToPdf", u"PDF文件…", "Ctrl+Shift+F2", EditModes_All,
     [](TFormVyx4Main &f) {
         f.PrintExport().Operation_ExportToPdf();
         return true;
     }, nullptr, nullptr},
    {maExportToWordDoc, "mnuExportToWordDoc", u"Word文档…", "Ctrl+Shift+F3", EditModes_All,
     [](TFormVyx4Main &f) {
         f.PrintExport().Operation_ExportToWordDoc();
         return true;
     }, nullptr, nullptr},
    {maExportCurrPageOrSelectionToWindowsClipboard, "mnuExportCurrPageOrSelectionToWindowsClipboard", u"复制到剪贴板",
     "Ctrl+Shift+F5", EditModes_All, [](TFormVyx4Main &f) {
         // No area: the current page or the selection.
         TrecVyx4RectAtPage area;
         area.SetToInvalid();
         return f.Clipboard().Operation_CopyCurrPageOrSelectionToWindowsClipboard(area);
     }, nullptr,
     nullptr},
    {maExportToMidiFile, "mnuExportToMidiFile", u"MIDI音频…", "", EditModes_All,
     [](TFormVyx4Main &f) {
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
         f.Lifecycle().ShowStartWorkWindow();
         return true;
     },
     nullptr, nullptr},
    {maShowFloatToolWindow, "mnuShowFloatToolWindow", u"浮动工具窗口", "F12", EditModes_All,
     [](TFormVyx4Main &f) {
         f.Tools().Operation_ToggleFloatTool();
         return true;
     },
     [](const TFormVyx4Main &f) { return f.Lifecycle().FloatToolWindowVisible(); }, nullptr},
    {maAlwaysTop, "mnuAlwaysTop", u"窗口总在最前", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuAlwaysTopClick(); },
     [](const TFormVyx4Main &f) { return (f.windowFlags() & Qt::WindowStaysOnTopHint) != 0; }, nullptr},
    {maSetFileAssociate, "mnuSetFileAssociate", u"设定文件关联", "", EditModes_All,
     [](TFormVyx4Main &f) {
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
     KV_NOT_BUILT("mnuAdjustFontSizeClick"), nullptr, nullptr},
    {maProcessAttachmentsOfSelection, "mnuProcessAttachmentsOfSelection", u"批量修改选区符号…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Commands().Operation_ProcessAttachmentsOfSelectionMode(); }, nullptr, nullptr},
    {maExtractParts, "mnuExtractParts", u"提取分谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.PrintExport().Operation_ExtractParts_Method2(); }, nullptr, nullptr},
    {maShowTaoDiToolWindow, "mnuShowTaoDiToolWindow", u"陶笛谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_ToggleTaoDiTool(); },
     [](const TFormVyx4Main &f) { return f.ViewCommands().TaoDiToolWindowVisible(); }, nullptr},
    {maSpeedEntry, "mnuSpeedEntry", u"演奏出谱…", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_SpeedEntry(); }, nullptr, nullptr},
    {maShellExecute_CharMap, "mnuShellExecute_CharMap", u"Windows字符映射程序…", "", EditModes_All,
     [](TFormVyx4Main &) { return TQvMyUtilsWindows::MyShellExec_CharMap(true); }, nullptr, nullptr},
    {maShellExecute_EudcEdit, "mnuShellExecute_EudcEdit", u"Windows造字程序…", "", EditModes_All,
     [](TFormVyx4Main &) { return TQvMyUtilsWindows::MyShellExec_EudcEdit(true); }, nullptr, nullptr},
    {maRedraw, "mnuRedraw", u"Redraw", "", EditModes_All,
     [](TFormVyx4Main &f) { return f.Menus().mnuRedrawClick(); }, nullptr, nullptr},
    {maVideo, "mnuVideo", u"视频介绍", "", EditModes_All, MainActions_WebPage<0>, nullptr,
     MainActions_HasWebPage<0>},
    {maShowQuickStartWindow, "mnuShowQuickStartWindow", u"快速入门", "Alt+F1", EditModes_All,
     [](TFormVyx4Main &f) {
         f.Tools().Operation_QuickStart();
         return true;
     },
     nullptr, nullptr},
    {maShowOperatingInstruction, "mnuShowOperatingInstruction", u"操作指南", "Shift+F1", EditModes_All,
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
         TVyx4FormContact::Execute();
         return true;
     },
     nullptr, nullptr},
    {maAbout, "mnuAbout", u"关于…", "", EditModes_All, [](TFormVyx4Main &f) { return f.Menus().mnuAboutClick(); },
     nullptr, nullptr},
};
// clang-format on
#undef KV_NOT_BUILT

static_assert(std::size(MainActions_Rows) == maCount, "one row per action");

} // namespace

TFormVyx4Main_Actions::TFormVyx4Main_Actions(TFormVyx4Main &AForm) : KvMainConcern(AForm), FActions(Rows().size(), nullptr)
{
    for (const TrecVyx4MainActionRow &row : Rows()) {
        Q_ASSERT(&row == &Rows()[row.Id]);
        auto *action = new QAction(QString::fromUtf16(row.Caption), &Form);
        action->setObjectName(QString::fromLatin1(row.Name));
        // Shown by the menus; a shortcut acts only once a menu or widget carries the action.
        if (row.ShortCut[0] != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(row.ShortCut)));
            // Only a label: the key handlers see every key first, and a key none of them
            // takes comes back to the main menu's item through the menus.
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setCheckable(row.Checked != nullptr);
        const TVyx4MainAction id = row.Id;
        QObject::connect(action, &QAction::triggered, action, [this, id] { Run(id); });
        FActions[id] = action;
    }
    UpdateActions();
}

TFormVyx4Main_Actions::~TFormVyx4Main_Actions()
{
    for (QAction *&a : FActions) {
        delete a;
        a = nullptr;
    }
}

std::span<const TrecVyx4MainActionRow> TFormVyx4Main_Actions::Rows()
{
    static const std::vector<TrecVyx4MainActionRow> rows = [] {
        std::vector<TrecVyx4MainActionRow> all(std::begin(MainActions_Rows), std::end(MainActions_Rows));
        for (TrecVyx4MainActionRow row : PopupRows()) {
            row.Id = TVyx4MainAction(all.size());
            all.push_back(row);
        }
        return all;
    }();
    return rows;
}

QAction *TFormVyx4Main_Actions::FindAction(const QString &AName) const
{
    for (QAction *a : FActions)
        if (a->objectName() == AName)
            return a;
    return nullptr;
}

bool TFormVyx4Main_Actions::IsEnabledNow(TVyx4MainAction AId) const
{
    const TrecVyx4MainActionRow &row = Rows()[AId];
    if (!(row.EditModes & EditModes_Of(Form.EditMode())))
        return false;
    return !row.Enabled || row.Enabled(Form);
}

bool TFormVyx4Main_Actions::Run(TVyx4MainAction AId)
{
    if (AId >= FActions.size() || !IsEnabledNow(AId)) {
        UpdateActions();
        return false;
    }
    const bool done = Rows()[AId].Member(Form);
    UpdateActions();
    return done;
}

void TFormVyx4Main_Actions::UpdateActions()
{
    for (const TrecVyx4MainActionRow &row : Rows()) {
        QAction *action = FActions[row.Id];
        if (!action)
            continue; // still being made
        action->setEnabled(IsEnabledNow(row.Id));
        if (row.Checked)
            action->setChecked(row.Checked(Form));
    }
}
