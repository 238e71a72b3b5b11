/*
 * Holds the fixed data and shared helpers behind the main window's menus: the shortcut and
 * check-item tables, finding or making an action by name, the points where popup menus open, and
 * the start-up sequence that builds the run-time menus. CreateRunTimeMenus drives that sequence,
 * and its order matters because later steps fill submenus they look up. The tables are constant,
 * and the spans handed out show the same rows that are applied to the actions here. Check marks
 * flow one way, from the view status and the float tool window into the actions. The popup points
 * are in global screen coordinates, with (0, 0) returned when the button, view or buffer is
 * missing.
 */
#include "shell/frmVyx4Main.Menus.h"

#include "shell/frmVyx4Main.Actions.h"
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

// Keys are not unique: four accidental items share Shift+3, three barline items share the
// backslash, and Ctrl+= appears once for each popup menu that can zoom in. A key therefore cannot
// identify a row; the item does. The texts are read as Latin-1 in Qt's portable form, so they use
// names such as Ctrl, Return and PgDown whatever the interface language.
constexpr TrecVyx4MenuShortCut Menus_ShortCuts[] = {
    // main menu
    {maRedo, "Ctrl+Shift+Z"},
    {maSaveAs, "Ctrl+Shift+S"},
    {maSetHorzSpacingFavoriteToVeryNarrow, "Ctrl+Alt+1"},
    {maSetHorzSpacingFavoriteToNarrow, "Ctrl+Alt+2"},
    {maSetHorzSpacingFavoriteToNormal, "Ctrl+Alt+3"},
    {maSetHorzSpacingFavoriteToWidely, "Ctrl+Alt+4"},
    {maSetHorzSpacingFavoriteToVeryWidely, "Ctrl+Alt+5"},
    {maSetHorzSpacingFavoriteToLinear, "Ctrl+Alt+6"},
    {maSetHorzSpacingFavoriteToSameGap, "Ctrl+Alt+7"},
    {maSetVertSpacingFavoriteToNarrow, "Ctrl+Alt+8"},
    {maSetVertSpacingFavoriteToNormal, "Ctrl+Alt+9"},
    {maSetVertSpacingFavoriteToWidely, "Ctrl+Alt+0"},
    // tool-bar drop-down menus; X servers keep Ctrl+Alt with an F-key for switching
    // consoles, so those items name the key with Shift added (Shift+F6 for the full volta,
    // which it always added)
    {maDropdownMenu_AdjustFontSize_Note, "Ctrl+]"},
    {maDropdownMenu_AdjustFontSize_Lyric, "Ctrl+Shift+]"},
    {maDropdownMenu_AdjustFontSize_TitleBlock, "Ctrl+Alt+]"},
    {maDropdownMenu_AdjustFontSize_Note_2, "Ctrl+Alt+Shift+]"},
    {maDropdownMenu_Notes_SetDuration, "Tab"},
    {maDropdownMenu_Notes_DurationGroup, "Space"},
    {maDropdownMenu_Notes_DurationUp, "Ctrl+Right"},
    {maDropdownMenu_Notes_DurationDown, "Ctrl+Left"},
    {maDropdownMenu_Notes_ToggleUnderlines, "Shift+-"},
    {maDropdownMenu_Notes_Accidental_None, "Shift+3"},
    {maDropdownMenu_Notes_Accidental_Sharp, "Shift+3"},
    {maDropdownMenu_Notes_Accidental_Flat, "Shift+3"},
    {maDropdownMenu_Notes_Accidental_Natural, "Shift+3"},
    {maDropdownMenu_Notes_Up2th, "Ctrl+Up"},
    {maDropdownMenu_Notes_Down2th, "Ctrl+Down"},
    {maDropdownMenu_Notes_UpHalf, "Ctrl+Shift+Up"},
    {maDropdownMenu_Notes_DownHalf, "Ctrl+Shift+Down"},
    {maDropdownMenu_Notes_Up8th, "`"},
    {maDropdownMenu_Notes_Down8th, "Shift+`"},
    {maDropdownMenu_Notes_SetUnderlineCount_None, "Alt+0"},
    {maDropdownMenu_Notes_SetUnderlineCount_1, "Alt+1"},
    {maDropdownMenu_Notes_SetUnderlineCount_2, "Alt+2"},
    {maDropdownMenu_Notes_SetUnderlineCount_3, "Alt+3"},
    {maDropdownMenu_Notes_SetUnderlineCount_4, "Alt+4"},
    {maDropdownMenu_Notes_UnderlineConnect_Auto, "Alt+Shift+;"},
    {maDropdownMenu_Notes_UnderlineConnect_Yes, "Alt+Shift+K"},
    {maDropdownMenu_Notes_UnderlineConnect_No, "Alt+Shift+L"},
    {maDropdownMenu_Notes_Hide_All, "Alt+Shift+."},
    {maDropdownMenu_Notes_Hide_None, "Alt+Shift+,"},
    {maDropdownMenu_Notes_Hide_DetailSetup, "Ctrl+Shift+H"},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AddFull, "Ctrl+Alt+Shift+F4"},
    {maDropdownMenu_ArcAndFangiZi_AttachArc_AddRight, "Alt+Shift+F4"},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddFull, "Shift+F6"},
    {maDropdownMenu_ArcAndFangiZi_AttachFangZi_AddRight, "Alt+Shift+F6"},
    {maDropdownMenu_Text_AddBarNumber_Caret, "Ctrl+Shift+B"},
    {maDropdownMenu_Meters_Freedom, "Ctrl+0"},
    {maDropdownMenu_Meters_1_4, "Ctrl+1"},
    {maDropdownMenu_Meters_2_4, "Ctrl+2"},
    {maDropdownMenu_Meters_3_4, "Ctrl+3"},
    {maDropdownMenu_Meters_4_4, "Ctrl+4"},
    {maDropdownMenu_Meters_6_8, "Ctrl+6"},
    {maDropdownMenu_Meters_9_8, "Ctrl+9"},
    {maDropdownMenu_Meters_3_8, "Ctrl+5"},
    {maDropdownMenu_Meters_12_8, "Ctrl+7"},
    {maDropdownMenu_Barlines_Double, "\\"},
    {maDropdownMenu_Barlines_Dashed, "\\"},
    {maDropdownMenu_Barlines_RepeatBoth, "\\"},
    {maDropdownMenu_Brace_IndentThenBraceThenAlignLines, "Alt+F7"},
    {maDropdownMenu_Brace_RestoreToSinglePart, "Alt+Shift+F7"},
    {maDropdownMenu_Brace_IndentThenBraceAndPartNameThenAlignLines, "Ctrl+Alt+Shift+F7"},
    {maDropdownMenu_AttachFangZi_AddRight, "Alt+Shift+F6"},
    {maDropdownMenu_AttachArc_AddFull, "Ctrl+Alt+Shift+F4"},
    {maDropdownMenu_AttachArc_AddRight, "Alt+Shift+F4"},
    // standard-mode popup menu
    {maPopStandard_ZoomIn, "Ctrl+="},
    {maPopStandard_ZoomOut, "Ctrl+-"},
    {maPopStandard_EditCurrParagraphAttribute, "Alt+Return"},
    {maPopStandard_Add_BarNumber_Caret, "Ctrl+Shift+B"},
    // extend-mode popup menu
    {maPopExtend_Note_Attachments_Copy, "Ctrl+Shift+C"},
    {maPopExtend_Note_Attachments_Cut, "Ctrl+Shift+X"},
    {maPopExtend_Note_Attachments_Paste, "Ctrl+Shift+V"},
    {maPopExtend_Note_Attachments_Move_Left, "Ctrl+Shift+Left"},
    {maPopExtend_Note_Attachments_Move_Right, "Ctrl+Shift+Right"},
    {maPopExtend_Note_Attachments_Move_Up, "Ctrl+Shift+Up"},
    {maPopExtend_Note_Attachments_Move_Down, "Ctrl+Shift+Down"},
    {maPopExtend_Note_Attachments_Remove, "Ctrl+Shift+Del"},
    {maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up, "Ctrl+Up"},
    {maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down, "Ctrl+Down"},
    {maPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine, "Ctrl+Shift+Up"},
    {maPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine, "Ctrl+Shift+Down"},
    {maPopExtend_Lyric_MoveLeft, "Ctrl+Left"},
    {maPopExtend_Lyric_MoveRight, "Ctrl+Right"},
    {maPopExtend_Lyric_MergeToLeftLyric, "Shift+Left"},
    {maPopExtend_Lyric_BreakLyricVerse, "Alt+Right"},
    {maPopExtend_Lyric_AddHuaKuoHao_Left, "Ctrl+E"},
    {maPopExtend_Lyric_AddBiaoDian_Remove, "0"},
    {maPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao, "1"},
    {maPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao, "2"},
    {maPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao, "3"},
    {maPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao, "4"},
    {maPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao, "5"},
    {maPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao, "6"},
    {maPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao, "7"},
    {maPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao, "8"},
    {maPopExtend_Lyric_AddPrefix, "Q"},
    {maPopExtend_PartName_Toggle_Decrease, "PgUp"},
    {maPopExtend_PartName_Toggle_Increase, "PgDown"},
    {maPopExtend_ZoomIn, "Ctrl+="},
    {maPopExtend_ZoomOut, "Ctrl+-"},
    {maPopExtend_Brace_Update, "A"},
    {maPopExtend_Brace_AddSolidLineToBarline, "B"},
    {maPopExtend_Brace_AddRepeatDots, "C"},
    {maPopExtend_Brace_RemoveSolidLinesAndRepeatDots, "D"},
    {maPopExtend_Brace_AddExtraLine_1Part, "E"},
    {maPopExtend_Brace_AddExtraLine_2Part, "F"},
    {maPopExtend_Brace_RemoveExtraLine, "G"},
    {maPopExtend_Brace_AddVertLine, "I"},
    {maPopExtend_AttachBranch_AdjustWidth_Inc, "Ctrl+Right"},
    {maPopExtend_AttachBranch_AdjustWidth_Dec, "Ctrl+Left"},
    // page-mode popup menu
    {maPopPage_ZoomIn, "Ctrl+="},
    {maPopPage_ZoomOut, "Ctrl+-"},
    // layout-mode popup menu
    {maPopLayout_ParagraphIndent_Decrease, "Ctrl+Shift+M"},
    {maPopLayout_ParagraphIndent_Modify, "Alt+M"},
    {maPopLayout_AWCoef_AdjustToGrid_Caret_Increase, "Space"},
    {maPopLayout_AWCoef_AdjustToGrid_Caret_Decrease, "Shift+Space"},
    {maPopLayout_EditParagraphAttribute, "Alt+Return"},
    {maPopLayout_ZoomIn, "Ctrl+="},
    {maPopLayout_ZoomOut, "Ctrl+-"},
};

// The row order is part of the contract: SetMenuItemCheckedFromReferences pairs row i with element
// i of its own array of states. Inserting or moving a row here needs the same change there. The
// caption is only a fallback for an action that has no text yet.
constexpr TrecVyx4MenuCheckItem Menus_CheckItems[] = {
    {maShowAuxInfoBarNumber, u"小节序号"},
    {maShowAuxInfoLineNumber, u"行号"},
    {maShowAuxInfoPageNumber, u"页号"},
    {maShowAuxInfoGrid, u"网格"},
    {maShowAuxInfoReturnSymbol, u"段落标记"},
    {maShowAuxInfoAttachmentsSymbol, u"特殊附属符号底色"},
    {maShowAuxInfoPageSymbol, u"页面符号底色"},
    {maShowAuxInfoLyricVerseStart, u"段首歌词"},
    {maShowAuxInfoAWCoefLockedMarker, u"前进宽度锁定标记"},
    {maShowAuxInfoSymbolAttachIndicator, u"附属符号关联指示线"},
    {maShowAuxInfoPageMarginMarker, u"排版边界指示线"},
    {maShowAuxInfoRulesCheckLyric, u"规则检查错误标记"},
    {maShowAuxInfoHidedSymbol, u"隐藏符号"},
    {maShowFloatToolWindow, u"浮动工具窗口"},
};

} // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it
// and need not copy the rows.
std::span<const TrecVyx4MenuShortCut> TFormVyx4Main_Menus::ShortCutTable()
{
    return Menus_ShortCuts;
}

std::span<const TrecVyx4MenuCheckItem> TFormVyx4Main_Menus::CheckItemTable()
{
    return Menus_CheckItems;
}

// Finds an action by object name anywhere below the form, since findChild searches recursively by
// default, and makes one if there is none. The result is not null, and the form or one of its
// descendants owns it, so callers must not delete it.
QAction *TFormVyx4Main_Menus::MenuItem(const char *AName)
{
    const QString name = QLatin1String(AName);
    if (QAction *a = Form.findChild<QAction *>(name))
        return a;
    // Not added to any widget: its shortcut is a label that fires nothing.
    auto *a = new QAction(&Form);
    // The name is what lets the next call find this action; without it each call would add another
    // one to the form.
    a->setObjectName(name);
    return a;
}

// Writes each table key onto its action. setShortcut replaces whatever keys the action had, so
// running this again gives the same result, and a key set elsewhere on a listed item is lost.
void TFormVyx4Main_Menus::SetShortCut()
{
    for (const TrecVyx4MenuShortCut &row : Menus_ShortCuts)
        Form.Actions().Action(row.Item)->setShortcut(QKeySequence(QString::fromLatin1(row.Key), QKeySequence::PortableText));
}

// Changes the look of tool tips for the whole application, because QToolTip's font and palette are
// static. Both are read first and altered in one respect only, so the font family and the other
// palette colours stay as they were.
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
    // Local y equal to the height is the first row below the button: a button 24 pixels high
    // covers rows 0 to 23, so the menu starts at row 24, level with the left edge.
    return AButton->mapToGlobal(QPoint(0, AButton->height()));
}

// Picks the point for a menu opened without a mouse position: the caret if nothing is selected,
// otherwise the top right corner of the selection.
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
    // Moves the point 4 pixels to the right in both cases, so that the menu does not start right
    // on the caret or the selection's edge. A caret at x 120 gives 124, before the change to
    // screen coordinates.
    p.rx() += 4;
    // The point is taken as relative to the paint box when there is one, so that widget does the
    // mapping; mapping through the view would be off by the paint box's position inside it. The
    // view itself is the fallback.
    return view->PaintBox ? view->PaintBox->mapToGlobal(p) : view->mapToGlobal(p);
}

// The variant for editing inside a symbol: the buffer, not the view, supplies the cursor
// rectangle, and its top left corner is used without the 4 pixel shift. It needs both the buffer
// and the view.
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
    // Comes before the steps that ask SubMenu for their target. Those for the demo songs and the
    // coloured display return quietly when they get null, so a wrong order would show up as empty
    // menus and not as an error.
    CreateMainMenu();
    CreateDemoSongsMenu();
    CreateOpenFileMenu();
    AttachHighlightedModeGroupMenu();
    // Fills both the recent-files submenu and the open button's menu. It can be called again
    // whenever the list changes, as it clears both first.
    RecreateRecentFilesMenu_Items();
    AttachABCTextPopupMenu();
}

// Brings the check marks in line with the current view settings and must be called again after
// those change, as nothing here listens for changes. setChecked emits toggled but not triggered,
// so handlers connected to triggered do not run during this refresh.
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
    // Catches a row added on one side only, but not two entries swapped: if the grid and
    // page-number flags traded places, it would still compile and each item would show the other's
    // state.
    static_assert(std::size(checked) == std::size(Menus_CheckItems));
    for (size_t i = 0; i < std::size(Menus_CheckItems); ++i) {
        QAction *a = Form.Actions().Action(Menus_CheckItems[i].Item);
        // Text the action already has is kept, so the table caption cannot overwrite it; after the
        // first pass the test is false for actions that got their caption here.
        if (a->text().isEmpty())
            a->setText(QString::fromUtf16(Menus_CheckItems[i].Caption));
        // Goes before setChecked, because a check state only takes effect on a checkable action.
        a->setCheckable(true);
        a->setChecked(checked[i]);
    }
}


