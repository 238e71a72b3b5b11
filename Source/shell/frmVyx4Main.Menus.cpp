#include "shell/frmVyx4Main.Menus.h"

#include "shell/frmVyx4Main.Lifecycle.h"
#include "shell/frmVyx4Main.h"

#include "core/Vyx4.Basic.Common.Positions.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <QPalette>
#include <QToolTip>

#include <iterator>

namespace {

constexpr TrecVyx4MenuShortCut Menus_ShortCuts[] = {
    // main menu
    {"mnuRedo", "Ctrl+Shift+Z"},
    {"mnuSaveAs", "Ctrl+Shift+S"},
    {"mnuSetHorzSpacingFavoriteToVeryNarrow", "Ctrl+Alt+1"},
    {"mnuSetHorzSpacingFavoriteToNarrow", "Ctrl+Alt+2"},
    {"mnuSetHorzSpacingFavoriteToNormal", "Ctrl+Alt+3"},
    {"mnuSetHorzSpacingFavoriteToWidely", "Ctrl+Alt+4"},
    {"mnuSetHorzSpacingFavoriteToVeryWidely", "Ctrl+Alt+5"},
    {"mnuSetHorzSpacingFavoriteToLinear", "Ctrl+Alt+6"},
    {"mnuSetHorzSpacingFavoriteToSameGap", "Ctrl+Alt+7"},
    {"mnuSetVertSpacingFavoriteToNarrow", "Ctrl+Alt+8"},
    {"mnuSetVertSpacingFavoriteToNormal", "Ctrl+Alt+9"},
    {"mnuSetVertSpacingFavoriteToWidely", "Ctrl+Alt+0"},
    // tool-bar drop-down menus; X servers keep Ctrl+Alt with an F-key for switching
    // consoles, so those items name the key with Shift added (Shift+F6 for the full volta,
    // which it always added)
    {"DropdownMenu_AdjustFontSize_Note", "Ctrl+]"},
    {"DropdownMenu_AdjustFontSize_Lyric", "Ctrl+Shift+]"},
    {"DropdownMenu_AdjustFontSize_TitleBlock", "Ctrl+Alt+]"},
    {"DropdownMenu_AdjustFontSize_Note_2", "Ctrl+Alt+Shift+]"},
    {"DropdownMenu_Notes_SetDuration", "Tab"},
    {"DropdownMenu_Notes_DurationGroup", "Space"},
    {"DropdownMenu_Notes_DurationUp", "Ctrl+Right"},
    {"DropdownMenu_Notes_DurationDown", "Ctrl+Left"},
    {"DropdownMenu_Notes_ToggleUnderlines", "Shift+-"},
    {"DropdownMenu_Notes_Accidental_None", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Sharp", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Flat", "Shift+3"},
    {"DropdownMenu_Notes_Accidental_Natural", "Shift+3"},
    {"DropdownMenu_Notes_Up2th", "Ctrl+Up"},
    {"DropdownMenu_Notes_Down2th", "Ctrl+Down"},
    {"DropdownMenu_Notes_UpHalf", "Ctrl+Shift+Up"},
    {"DropdownMenu_Notes_DownHalf", "Ctrl+Shift+Down"},
    {"DropdownMenu_Notes_Up8th", "`"},
    {"DropdownMenu_Notes_Down8th", "Shift+`"},
    {"DropdownMenu_Notes_SetUnderlineCount_None", "Alt+0"},
    {"DropdownMenu_Notes_SetUnderlineCount_1", "Alt+1"},
    {"DropdownMenu_Notes_SetUnderlineCount_2", "Alt+2"},
    {"DropdownMenu_Notes_SetUnderlineCount_3", "Alt+3"},
    {"DropdownMenu_Notes_SetUnderlineCount_4", "Alt+4"},
    {"DropdownMenu_Notes_UnderlineConnect_Auto", "Alt+Shift+;"},
    {"DropdownMenu_Notes_UnderlineConnect_Yes", "Alt+Shift+K"},
    {"DropdownMenu_Notes_UnderlineConnect_No", "Alt+Shift+L"},
    {"DropdownMenu_Notes_Hide_All", "Alt+Shift+."},
    {"DropdownMenu_Notes_Hide_None", "Alt+Shift+,"},
    {"DropdownMenu_Notes_Hide_DetailSetup", "Ctrl+Shift+H"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddFull", "Ctrl+Alt+Shift+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachArc_AddRight", "Alt+Shift+F4"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull", "Shift+F6"},
    {"DropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight", "Alt+Shift+F6"},
    {"DropdownMenu_Text_AddBarNumber_Caret", "Ctrl+Shift+B"},
    {"DropdownMenu_Meters_Freedom", "Ctrl+0"},
    {"DropdownMenu_Meters_1_4", "Ctrl+1"},
    {"DropdownMenu_Meters_2_4", "Ctrl+2"},
    {"DropdownMenu_Meters_3_4", "Ctrl+3"},
    {"DropdownMenu_Meters_4_4", "Ctrl+4"},
    {"DropdownMenu_Meters_6_8", "Ctrl+6"},
    {"DropdownMenu_Meters_9_8", "Ctrl+9"},
    {"DropdownMenu_Meters_3_8", "Ctrl+5"},
    {"DropdownMenu_Meters_12_8", "Ctrl+7"},
    {"DropdownMenu_Barlines_Double", "\\"},
    {"DropdownMenu_Barlines_Dashed", "\\"},
    {"DropdownMenu_Barlines_RepeatBoth", "\\"},
    {"DropdownMenu_Brace_IndentThenBraceThenAlignLines", "Alt+F7"},
    {"DropdownMenu_Brace_RestoreToSinglePart", "Alt+Shift+F7"},
    {"DropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines", "Ctrl+Alt+Shift+F7"},
    {"DropdownMenu_AttachFangZi_AddRight", "Alt+Shift+F6"},
    {"DropdownMenu_AttachArc_AddFull", "Ctrl+Alt+Shift+F4"},
    {"DropdownMenu_AttachArc_AddRight", "Alt+Shift+F4"},
    {"DropdownMenu_HorzSpacingFavorite_VeryNarrow", "Ctrl+Alt+1"},
    {"DropdownMenu_HorzSpacingFavorite_Narrow", "Ctrl+Alt+2"},
    {"DropdownMenu_HorzSpacingFavorite_Normal", "Ctrl+Alt+3"},
    {"DropdownMenu_HorzSpacingFavorite_Widely", "Ctrl+Alt+4"},
    {"DropdownMenu_HorzSpacingFavorite_VeryWidely", "Ctrl+Alt+5"},
    {"DropdownMenu_HorzSpacingFavorite_Linear", "Ctrl+Alt+6"},
    {"DropdownMenu_HorzSpacingFavorite_SameGap", "Ctrl+Alt+7"},
    {"DropdownMenu_VertSpacingFavorite_Narrow", "Ctrl+Alt+8"},
    {"DropdownMenu_VertSpacingFavorite_Normal", "Ctrl+Alt+9"},
    {"DropdownMenu_VertSpacingFavorite_Widely", "Ctrl+Alt+0"},
    // standard-mode popup menu
    {"mnuPopStandard_ZoomIn", "Ctrl+="},
    {"mnuPopStandard_ZoomOut", "Ctrl+-"},
    {"mnuPopStandard_EditCurrParagraphAttribute", "Alt+Return"},
    {"mnuPopStandard_Add_BarNumber_Caret", "Ctrl+Shift+B"},
    // extend-mode popup menu
    {"mnuPopExtend_Note_Attachments_Copy", "Ctrl+Shift+C"},
    {"mnuPopExtend_Note_Attachments_Cut", "Ctrl+Shift+X"},
    {"mnuPopExtend_Note_Attachments_Paste", "Ctrl+Shift+V"},
    {"mnuPopExtend_Note_Attachments_Move_Left", "Ctrl+Shift+Left"},
    {"mnuPopExtend_Note_Attachments_Move_Right", "Ctrl+Shift+Right"},
    {"mnuPopExtend_Note_Attachments_Move_Up", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Note_Attachments_Move_Down", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Note_Attachments_Remove", "Ctrl+Shift+Del"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up", "Ctrl+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down", "Ctrl+Down"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine", "Ctrl+Shift+Up"},
    {"mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine", "Ctrl+Shift+Down"},
    {"mnuPopExtend_Lyric_MoveLeft", "Ctrl+Left"},
    {"mnuPopExtend_Lyric_MoveRight", "Ctrl+Right"},
    {"mnuPopExtend_Lyric_MergeToLeftLyric", "Shift+Left"},
    {"mnuPopExtend_Lyric_BreakLyricVerse", "Alt+Right"},
    {"mnuPopExtend_Lyric_AddHuaKuoHao_Left", "Ctrl+E"},
    {"mnuPopExtend_Lyric_AddBiaoDian_Remove", "0"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao", "1"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao", "2"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao", "3"},
    {"mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao", "4"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao", "5"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao", "6"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao", "7"},
    {"mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao", "8"},
    {"mnuPopExtend_Lyric_AddPrefix", "Q"},
    {"mnuPopExtend_PartName_Toggle_Decrease", "PgUp"},
    {"mnuPopExtend_PartName_Toggle_Increase", "PgDown"},
    {"mnuPopExtend_ZoomIn", "Ctrl+="},
    {"mnuPopExtend_ZoomOut", "Ctrl+-"},
    {"mnuPopExtend_Brace_Update", "A"},
    {"mnuPopExtend_Brace_AddSolidLineToBarline", "B"},
    {"mnuPopExtend_Brace_AddRepeatDots", "C"},
    {"mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots", "D"},
    {"mnuPopExtend_Brace_AddExtraLine_1Part", "E"},
    {"mnuPopExtend_Brace_AddExtraLine_2Part", "F"},
    {"mnuPopExtend_Brace_RemoveExtraLine", "G"},
    {"mnuPopExtend_Brace_AddVertLine", "I"},
    {"mnuPopExtend_AttachBranch_AdjustWidth_Inc", "Ctrl+Right"},
    {"mnuPopExtend_AttachBranch_AdjustWidth_Dec", "Ctrl+Left"},
    // page-mode popup menu
    {"mnuPopPage_ZoomIn", "Ctrl+="},
    {"mnuPopPage_ZoomOut", "Ctrl+-"},
    // layout-mode popup menu
    {"mnuPopLayout_ParagraphIndent_Decrease", "Ctrl+Shift+M"},
    {"mnuPopLayout_ParagraphIndent_Modify", "Alt+M"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase", "Space"},
    {"mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease", "Shift+Space"},
    {"mnuPopLayout_EditParagraphAttribute", "Alt+Return"},
    {"mnuPopLayout_ZoomIn", "Ctrl+="},
    {"mnuPopLayout_ZoomOut", "Ctrl+-"},
};

constexpr TrecVyx4MenuCheckItem Menus_CheckItems[] = {
    {"mnuShowAuxInfoBarNumber", u"小节序号"},
    {"mnuShowAuxInfoLineNumber", u"行号"},
    {"mnuShowAuxInfoPageNumber", u"页号"},
    {"mnuShowAuxInfoGrid", u"网格"},
    {"mnuShowAuxInfoReturnSymbol", u"段落标记"},
    {"mnuShowAuxInfoAttachmentsSymbol", u"特殊附属符号底色"},
    {"mnuShowAuxInfoPageSymbol", u"页面符号底色"},
    {"mnuShowAuxInfoLyricVerseStart", u"段首歌词"},
    {"mnuShowAuxInfoAWCoefLockedMarker", u"前进宽度锁定标记"},
    {"mnuShowAuxInfoSymbolAttachIndicator", u"附属符号关联指示线"},
    {"mnuShowAuxInfoPageMarginMarker", u"排版边界指示线"},
    {"mnuShowAuxInfoRulesCheckLyric", u"规则检查错误标记"},
    {"mnuShowAuxInfoHidedSymbol", u"隐藏符号"},
    {"mnuShowFloatToolWindow", u"浮动工具窗口"},
};

} // namespace

std::span<const TrecVyx4MenuShortCut> TFormVyx4Main_Menus::ShortCutTable()
{
    return Menus_ShortCuts;
}

std::span<const TrecVyx4MenuCheckItem> TFormVyx4Main_Menus::CheckItemTable()
{
    return Menus_CheckItems;
}

QAction *TFormVyx4Main_Menus::MenuItem(const char *AName)
{
    const QString name = QLatin1String(AName);
    if (QAction *a = Form.findChild<QAction *>(name))
        return a;
    // Not added to any widget: its shortcut is a label that fires nothing.
    auto *a = new QAction(&Form);
    a->setObjectName(name);
    return a;
}

void TFormVyx4Main_Menus::SetShortCut()
{
    for (const TrecVyx4MenuShortCut &row : Menus_ShortCuts)
        MenuItem(row.Name)->setShortcut(QKeySequence(QString::fromLatin1(row.Key), QKeySequence::PortableText));
}

void TFormVyx4Main_Menus::SetHintFont()
{
    QFont font = QToolTip::font();
    font.setPointSize(HintFontSize);
    QToolTip::setFont(font);
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(166, 202, 240));
    QToolTip::setPalette(palette);
}

QPoint TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(const QWidget *AButton)
{
    if (!AButton)
        return QPoint(0, 0);
    return AButton->mapToGlobal(QPoint(0, AButton->height()));
}

QPoint TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromCaretOrSelection() const
{
    TQvScorePanel *view = Form.ScorePanel;
    if (!view)
        return QPoint(0, 0);
    QPoint p;
    if (Form.GetSelection().IsEmpty()) {
        const TPoint caret = view->CaretPt_Device();
        p = QPoint(caret.X, caret.Y);
    } else {
        const TRect r = view->GetSelectionRect();
        p = QPoint(r.Right, r.Top);
    }
    p.rx() += 4;
    return view->PaintBox ? view->PaintBox->mapToGlobal(p) : view->mapToGlobal(p);
}

QPoint TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromCaretOrSelection_WithinSymbolEdit() const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvScorePanel *view = Form.ScorePanel;
    if (!m || !view)
        return QPoint(0, 0);
    const TRect r = m->WithinSymbolEdit_GetCursorRect_View();
    const QPoint p(r.Left, r.Top);
    return view->PaintBox ? view->PaintBox->mapToGlobal(p) : view->mapToGlobal(p);
}

void TFormVyx4Main_Menus::CreateRunTimeMenus()
{
    // Made once at start-up, like the hint windows' look.
    SetHintFont();
    CreateMainMenu();
    CreateDemoSongsMenu();
    CreateOpenFileMenu();
    AttachHighlightedModeGroupMenu();
    RecreateRecentFilesMenu_Items();
    AttachABCTextPopupMenu();
}

void TFormVyx4Main_Menus::SetMenuItemCheckedFromReferences()
{
    const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    // In the order of the check-item table.
    const bool checked[] = {aux.bShowBarNumber,
                            aux.bShowLineNumber,
                            aux.bShowPageNumber,
                            aux.bShowGrid,
                            aux.bShowReturnSymbol,
                            aux.bShowAttachmentsSymbol,
                            aux.bShowPageSymbol,
                            aux.bShowLyricVerseStart,
                            aux.bShowAWCoefLockedMarker,
                            aux.bShowSymbolAttachIndicator,
                            aux.bShowPageMarginMarker,
                            aux.bShowRulesCheckLyricMarker,
                            aux.bShowHidedSymbol,
                            Form.Lifecycle().FloatToolWindowVisible()};
    static_assert(std::size(checked) == std::size(Menus_CheckItems));
    for (size_t i = 0; i < std::size(Menus_CheckItems); ++i) {
        QAction *a = MenuItem(Menus_CheckItems[i].Name);
        if (a->text().isEmpty())
            a->setText(QString::fromUtf16(Menus_CheckItems[i].Caption));
        a->setCheckable(true);
        a->setChecked(checked[i]);
    }
}


