// The popup menus of the edit modes and the text tab: their tree, the right click that
// shows them, and the items that do more than forward to one command.
#include "MainWindowFixture.h"

#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/shell/DialogScript.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

using kvtest::MainWindowDoc;

// One line per item: indent, name, caption, key, tag, and what else it is.
void PopupMenusTest_Dump(const QMenu *AMenu, int ADepth, QString &AOut)
{
    // The items are walked in menu order, so a golden text made from this dump fixes the order of
    // the items as well as their properties.
    for (const QAction *a : AMenu->actions()) {
        // Two spaces for each level. The test starts at depth 1, so a top item is indented by two
        // and an item of its submenu by four, with the menu's own name at the margin.
        AOut += QString(ADepth * 2, QLatin1Char(' '));
        // Separators are dealt with first and give just a dash. Their name, caption or key would
        // otherwise add noise to the line.
        if (a->isSeparator()) {
            AOut += QStringLiteral("-\n");
            continue;
        }
        // The caption is written raw, so a changed ellipsis, arrow or bracket in it shows up as a
        // difference.
        AOut += a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
        // PortableText keeps the key names the same on every platform and in every language, as in
        // "Ctrl+Shift+F8". Only the item's first shortcut is shown; further ones set on the same
        // action would not appear.
        if (!a->shortcut().isEmpty())
            AOut += QLatin1Char(' ') + a->shortcut().toString(QKeySequence::PortableText);
        // Missing data also converts to 0, so an item with tag 0 and one without a tag print
        // alike. The punctuation items print tags 1 to 8, and 删除标点 prints its key 0 but no tag.
        if (a->data().toInt() != 0)
            AOut += QStringLiteral(" tag=") + QString::number(a->data().toInt());
        if (!a->isEnabled())
            AOut += QStringLiteral(" disabled");
        // This tells that the item can be checked, not whether it is checked now, so the dump does
        // not depend on the current state of the window.
        if (a->isCheckable())
            AOut += QStringLiteral(" check");
        // The line ends before the recursion below, so that the items of a submenu come directly
        // under the item that opens it.
        AOut += QLatin1Char('\n');
        if (a->menu())
            PopupMenusTest_Dump(a->menu(), ADepth + 1, AOut);
    }
}

// A text attachment above the third note of the first line.
QString PopupMenusTest_DocWithAttachment()
{
    // The two lines of music are parted by a carriage return, and the attachment goes into the
    // section named ".Attachments". The move test highlights the same third note, counted there
    // from zero as 2, so that the move commands have an attachment to act on.
    return kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |\r2 3 4 5 | 6 7 1' 2' |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@3(0.00,-8.00) = AttachText1, ABCDEFGH, {}, [], $FF000000, True, False")});
}

// The fixture replaces two outside effects by lists. A command that reports itself as not built
// adds its name to Reports, and a menu about to pop up adds its object name to Popups instead of
// appearing. A test loads a document, triggers items by name through Click or sends a mouse click,
// and then compares the lists, the text and the state of the form.
class PopupMenusTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the hooks are put in after it, so nothing that happens
        // while the base class sets itself up is recorded.
        MainWindowTest::SetUp();
        // The name arrives in the form the program reports it and is kept in order. A test that
        // expects a command to work checks that this list stays empty.
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        // A real popup would wait in its own event loop for a person. Returning null is what QMenu
        // gives when it is closed without a choice, so the caller goes on as if the user had
        // dismissed the menu.
        KvSetPopupRunner([this](QMenu &AMenu, const QPoint &) -> QAction * {
            Popups << AMenu.objectName();
            return nullptr;
        });
    }
    void TearDown() override
    {
        // Both hooks hold a pointer to this fixture, so they have to go before it is destroyed. A
        // later test that popped up a menu would otherwise write into a dead object.
        KvSetNotBuiltRecorder(nullptr);
        KvSetPopupRunner(nullptr);
        MainWindowTest::TearDown();
    }
    TFormVyx4Main_Menus &Menus() const { return Form->Menus(); }
    QAction *Item(const char *AName) const
    {
        // The action is looked up by object name, the same name the golden text lists first on
        // each line. Renaming an item therefore means changing the golden text and the tests that
        // click it.
        QAction *a = Form->Actions().FindAction(QLatin1String(AName));
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. An unknown name is reported here and null is returned, so a
        // caller that uses the result directly needs a name that exists.
        EXPECT_NE(a, nullptr) << AName;
        return a;
    }
    void Click(const char *AName)
    {
        // trigger() does nothing on a disabled action and flips a checkable one before its handler
        // runs. An unknown name has already been reported by Item, so it is just skipped here.
        if (QAction *a = Item(AName))
            a->trigger();
    }
    void RightClick(QWidget *ABox, const QPoint &APos)
    {
        // The position is given in the coordinates of the box and again in those of the screen.
        // Both the button that changed and the buttons now held are the right one, as they are in
        // a real press.
        QMouseEvent press(QEvent::MouseButtonPress, APos, ABox->mapToGlobal(APos), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(ABox, &press);
        // On release the right button is still the one that changed, but no button is held any
        // more. sendEvent delivers both events at once, so the handlers have finished when
        // RightClick returns.
        QMouseEvent release(QEvent::MouseButtonRelease, APos, ABox->mapToGlobal(APos), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ABox, &release);
    }
    bool Reported(const char *AMember) const
    {
        return Reports.contains(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    }
    // Names from the not-built hook since the test began, or since the test last cleared the list.
    QStringList Reports;
    // Object names of the menus that would have been shown, in the order they were asked for.
    // Tests that go through several modes clear it or compare the whole sequence.
    QStringList Popups;
};

// Checked once, item by item, against the menus the program is meant to have.
const char *const PopupMenusTest_Golden = R"golden(PopupMenu_StandardMode
  mnuPopStandard_ToExtendMode "切换到扩展模式" F1
  mnuPopStandard_ToLayoutMode "切换到排版模式" Ctrl+F4
  -
  mnuPopStandard_ToggleAuxInfo "切换辅助信息" F9
  mnuPopStandard_ToggleJustifyHorzAll "切换两端对齐" F10
  -
  mnuPopStandard_ZoomIn "放大" Ctrl+=
  mnuPopStandard_ZoomOut "缩小" Ctrl+-
  -
  mnuPopStandard_Undo "撤消" Ctrl+Z
  -
  mnuPopStandard_SetupTitleBlock "设置标题…" F11
  mnuPopStandard_AddLyricVerse "添加歌词…" F8
  mnuPopStandard_Play "播放" Ctrl+F9
  -
  mnuPopStandard_Insert "插入"
    mnuPopStandard_Insert_Note "音符…"
    mnuPopStandard_Insert_Barline "小节线…" Ctrl+I
    mnuPopStandard_Insert_Meter "拍号…" Ctrl+M
    mnuPopStandard_Insert_AccompMarker "伴奏记号…"
    mnuPopStandard_Insert_Text "标准文字…" F5
    mnuPopStandard_Insert_Return "段落标记…"
  mnuPopStandard_Add "添加"
    mnuPopStandard_Add_AttachText "特殊文字…" Alt+F5
    mnuPopStandard_Add_AttachText_Simple "特殊文字(简易)…" Ctrl+T
    mnuPopStandard_Add_AttachExtend "扩展符号…" Alt+F7
    mnuPopStandard_Add_AttachExtend_Simple "扩展符号(简易)…" Ctrl+Q
    -
    mnuPopStandard_Add_GeneralLine "通用线条…" Ctrl+L
    mnuPopStandard_Add_TextWithFrame "带框文字…" Ctrl+F
    mnuPopStandard_Add_ChordName "和弦名称…" Ctrl+W
    mnuPopStandard_Add_NoteWithCircle "圆圈音符…" Ctrl+D
    -
    mnuPopStandard_Add_KeyChange "转调标记…" Ctrl+K
    mnuPopStandard_Add_TempoChange "速度表情…" Ctrl+J
    mnuPopStandard_Add_BarNumber_Selection "小节序号-批量…" Ctrl+B
    mnuPopStandard_Add_BarNumber_Caret "小节序号-单独" Ctrl+Shift+B
  mnuPopStandard_ChangeMeasureToInsideMeasureSymbol "转换成长休止…" Ctrl+R
  mnuPopStandard_DeleteReturnOfCaretLine "删除行末回车" Ctrl+Y
  -
  mnuPopStandard_EditCurrParagraphAttribute "编辑段落属性…" Alt+Return
  mnuPopStandard_MultiParts "弹出多声部菜单" F7
  -
  mnuPopStandard_SelectAll "全选" Ctrl+A
  mnuPopStandard_Copy "复制" Ctrl+C
  mnuPopStandard_Cut "剪切" Ctrl+X
  mnuPopStandard_Paste "粘贴" Ctrl+V
  mnuPopStandard_Delete "删除" Del
  -
  mnuPopStandard_Cleanup "清理"
    mnuPopStandard_Cleanup_AllForMakeTemplate "清空全部内容"
    -
    mnuPopStandard_Cleanup_OutOfPage "清除所有超出页面的符号"
    mnuPopStandard_Cleanup_Section_Lyrics "清除全部歌词"
    mnuPopStandard_Cleanup_Section_Attachments "清除全部Attachments符号"
    mnuPopStandard_Cleanup_Section_Page "清除全部页面符号"
    -
    mnuPopStandard_Cleanup_MerageAllLyricVersesWithinSection "合并歌词段落" Ctrl+Shift+F8
    mnuPopStandard_Cleanup_CheckAllAttachments_TooFar "修正偏离太远的Attachments符号"
PopupMenu_ExtendMode
  mnuPopExtend_ToStandardMode "切换到标准模式" F1
  -
  mnuPopExtend_ToggleAuxInfo "切换辅助信息" F9
  mnuPopExtend_ToggleJustifyHorzAll "切换两端对齐" F10
  -
  mnuPopExtend_ZoomIn "放大" Ctrl+=
  mnuPopExtend_ZoomOut "缩小" Ctrl+-
  -
  mnuPopExtend_Undo "撤消" Ctrl+Z
  -
  mnuPopExtend_Copy "复制" Ctrl+C
  mnuPopExtend_Cut "剪切" Ctrl+X
  mnuPopExtend_Paste "粘贴" Ctrl+V
  mnuPopExtend_Delete "删除" Del
  -
  mnuPopExtend_Note "高亮的音符"
    mnuPopExtend_Note_ToggleHide "切换隐藏" Ctrl+H
    mnuPopExtend_Note_ConvertTo "改成其他符号"
      mnuPopExtend_Note_ConvertTo_CoreSymbolDrumPitch "扩展符号作为锣鼓经…" Ctrl+G
      mnuPopExtend_Note_ConvertTo_HideAndAddCoreSymbol "隐藏并添加扩展符号…" Ctrl+M
      mnuPopExtend_Note_ConvertTo_HideAndConvertToAttachBranch "隐藏并转为临时声部" Ctrl+Y
    mnuPopExtend_Note_Attachments "多符号操作"
      mnuPopExtend_Note_Attachments_Copy "复制" Ctrl+Shift+C
      mnuPopExtend_Note_Attachments_Cut "剪切" Ctrl+Shift+X
      mnuPopExtend_Note_Attachments_Paste "粘贴" Ctrl+Shift+V
      -
      mnuPopExtend_Note_Attachments_Move "移动"
        mnuPopExtend_Note_Attachments_Move_Left "向左" Ctrl+Shift+Left
        mnuPopExtend_Note_Attachments_Move_Right "向右" Ctrl+Shift+Right
        mnuPopExtend_Note_Attachments_Move_Up "向上" Ctrl+Shift+Up
        mnuPopExtend_Note_Attachments_Move_Down "向下" Ctrl+Shift+Down
      -
      mnuPopExtend_Note_Attachments_Remove "删除" Ctrl+Shift+Del
    -
    mnuPopExtend_Note_AddKeyChange "添加转调标记…" Ctrl+K
    mnuPopExtend_Note_AddTempoChange "添加速度表情…" Ctrl+J
    -
    N123 "添加：" disabled
    mnuPopExtend_Note_AddLyricVerse "-->歌词段落…" F8
    mnuPopExtend_Note_Add_AttachArc "-->特殊弧线…"
    mnuPopExtend_Note_Add_AttachFangZi "-->特殊房子…"
    mnuPopExtend_Note_Add_AttachText "-->特殊文字…" F5
    mnuPopExtend_Note_Add_AttachDynamic "-->渐强渐弱…"
    mnuPopExtend_Note_Add_AttachOften "-->特殊记号…"
    mnuPopExtend_Note_Add_AttachExtend "-->扩展符号…" F7
    mnuPopExtend_Note_Add_AttachBranch "-->临时声部…"
    mnuPopExtend_Note_Add_AttachText_Simple "-->特殊文字(简易)…" Ctrl+T
    mnuPopExtend_Note_Add_AttachExend_Simple "-->扩展符号(简易)…" Ctrl+Q
    mnuPopExtend_Note_Add_AttachBrace "-->连谱号…" Ctrl+E
    mnuPopExtend_Note_Add_GeneralLine "-->通用线条…" Ctrl+L
    mnuPopExtend_Note_Add_TextWithFrame "-->带框文字…" Ctrl+F
    mnuPopExtend_Note_Add_ChordName "-->和弦名称…" Ctrl+W
    mnuPopExtend_Note_Add_NoteWithCircle "-->圆圈音符…" Ctrl+D
    mnuPopExtend_Note_Add_VertWaveLine "-->琶音记号" Ctrl+P
    mnuPopExtend_Note_Add_HorzWaveLine "-->波浪线" Ctrl+B
    mnuPopExtend_Note_Add_VertLine "-->竖线" Ctrl+I
    mnuPopExtend_Note_GuZheng "-->古筝花指" Ctrl+Alt+H
  mnuPopExtend_Lyric "高亮的歌词"
    mnuPopExtend_Lyric_EditLyric "编辑单个歌词…" Shift+F8
    mnuPopExtend_Lyric_EditLyricVerse "编辑歌词段落…" F8
    -
    mnuPopExtend_Lyric_MoveLeft "歌词左移" Ctrl+Left
    mnuPopExtend_Lyric_MoveRight "歌词右移" Ctrl+Right
    mnuPopExtend_Lyric_BreakLyricVerse "从此处分解歌词段落" Alt+Right
    mnuPopExtend_Lyric_AdjustLyricVerseVertLocation "垂直移动歌词段落(在本行内)"
      mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up "向上" Ctrl+Up
      mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down "向下" Ctrl+Down
      mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Up_Fine "向上-细调" Ctrl+Shift+Up
      mnuPopExtend_Lyric_AdjustLyricVerseVertLocation_Down_Fine "向下-细调" Ctrl+Shift+Down
    mnuPopExtend_Lyric_MergeToLeftLyric "合并到左侧歌词(一音多字)" Shift+Left
    -
    mnuPopExtend_Lyric_AddHuaKuoHao_Right "添加花括号-右" Ctrl+Shift+E
    mnuPopExtend_Lyric_AddHuaKuoHao_Left "添加花括号-左" Ctrl+E
    mnuPopExtend_Lyric_AddBiaoDian "添加标点"
      mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoDouHao "全角逗号" 1 tag=1
      mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJuHao "全角句号" 2 tag=2
      mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoJingTanHao "全角惊叹号" 3 tag=3
      mnuPopExtend_Lyric_AddBiaoDian_QuanJiaoFenHao "全角分号" 4 tag=4
      mnuPopExtend_Lyric_AddBiaoDian_BanJIaoDouHao "半角逗号" 5 tag=5
      mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao "半角句号" 6 tag=6
      mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJingTanHao "半角惊叹号" 7 tag=7
      mnuPopExtend_Lyric_AddBiaoDian_BanJiaoFenHao "半角分号" 8 tag=8
      -
      mnuPopExtend_Lyric_AddBiaoDian_Remove "删除标点" 0
    mnuPopExtend_Lyric_AddPrefix "添加前缀" Q
  mnuPopExtend_Brace "高亮的连谱号"
    mnuPopExtend_Brace_Update "修正位置和长度" A
    -
    mnuPopExtend_Brace_AddSolidLineToBarline "添加贯通小节线" B
    mnuPopExtend_Brace_AddRepeatDots "添加反复圆点" C
    mnuPopExtend_Brace_RemoveSolidLinesAndRepeatDots "删除贯通小节线和反复圆点" D
    -
    mnuPopExtend_Brace_AddExtraLine_1Part "添加出头线-1个声部" E
    mnuPopExtend_Brace_AddExtraLine_2Part "添加出头线-2个声部" F
    mnuPopExtend_Brace_RemoveExtraLine "取消出头线" G
    -
    mnuPopExtend_Brace_AddVertLine "添加竖线" I
  mnuPopExtend_AttachBranch "高亮的临时声部"
    mnuPopExtend_AttachBranch_CopyToInternalClipboard "复制内容" Ctrl+Q
    mnuPopExtend_AttachBranch_ConvertToMelodyOfSecondVerse "转换为第二段临时旋律" Ctrl+Y
    -
    mnuPopExtend_AttachBranch_AdjustWidth_Inc "增大宽度" Ctrl+Right
    mnuPopExtend_AttachBranch_AdjustWidth_Dec "减小宽度" Ctrl+Left
    -
    mnuPopExtend_AttachBranch_Up8th "升高8度"
    mnuPopExtend_AttachBranch_Down8th "降低8度"
    mnuPopExtend_AttachBranch_Up3th "升高3度"
    mnuPopExtend_AttachBranch_Down3th "降低3度"
  mnuPopExtend_PartName "高亮的声部名称"
    mnuPopExtend_PartName_PopupMenu "从列表菜单当中选择声部名称"
    -
    mnuPopExtend_PartName_Toggle_Decrease "切换声部名称-向上" PgUp
    mnuPopExtend_PartName_Toggle_Increase "切换声部名称-向下" PgDown
  -
  mnuPopExtend_AddArcToFitLyric "一键反加弧线" Ctrl+Shift+F4
PopupMenu_PageMode
  mnuPopPage_ToStandardMode "切换到标准模式" F1
  -
  mnuPopPage_ToggleAuxlnfo "切换辅助信息" F9
  mnuPopPage_ToggleJustifyHorzAll "切换两端对齐" F10
  -
  mnuPopPage_ZoomIn "放大" Ctrl+=
  mnuPopPage_ZoomOut "缩小" Ctrl+-
  -
  mnuPopPage_Undo "撤消" Ctrl+Z
  -
  mnuPopPage_Copy "复制" Ctrl+C
  mnuPopPage_Cut "剪切" Ctrl+X
  mnuPopPage_Paste "粘贴" Ctrl+V
  mnuPopPage_Delete "删除" Del
  -
  mnuPopPage_Add "添加"
    mnuPopPage_Add_Memo "文本框" F5
    mnuPopPage_Add_TitleBlock "特殊标题" F6
  mnuPopPage_MoveHorzPos "高亮的符号"
    mnuPopPage_MoveHorzPos_PageLeft "对齐页面左侧"
    mnuPopPage_MoveHorzPos_PageCenter "页面居中"
    mnuPopPage_MoveHorzPos_PageRight "对齐页面右侧"
PopupMenu_LayoutMode
  mnuPopLayout_ToStandardMode "切换到标准模式" F1
  -
  mnuPopLayout_ToggleAuxInfo "切换辅助信息" F9
  mnuPopLayout_ToggleJustifyHorzAll "切换两端对齐" F10
  -
  mnuPopLayout_ZoomIn "放大" Ctrl+=
  mnuPopLayout_ZoomOut "缩小" Ctrl+-
  -
  mnuPopLayout_Undo "撤消" Ctrl+Z
  -
  mnuPopLayout_RightlineSpacing "增时线间隔"
    mnuPopLayout_RightlineSpacing_1st "第1间隔"
      mnuPopLayout_RightlineSpacing_1st_Increase "增大"
      mnuPopLayout_RightlineSpacing_1st_Decrease "减小"
    mnuPopLayout_RightlineSpacing_2nd "第2间隔"
      mnuPopLayout_RightlineSpacing_2nd_Increase "增大"
      mnuPopLayout_RightlineSpacing_2nd_Decrease "减小"
    mnuPopLayout_RightlineSpacing_3rd "第3间隔"
      mnuPopLayout_RightlineSpacing_3rd_Increase "增大"
      mnuPopLayout_RightlineSpacing_3rd_Decrease "减小"
    mnuPopLayout_RightlineSpacing_4th "第4间隔"
      mnuPopLayout_RightlineSpacing_4th_Increase "增大"
      mnuPopLayout_RightlineSpacing_4th_Decrease "减小"
  mnuPopLayout_AWCoef "符号间距"
    mnuPopLayout_AWCoef_AdjustToGrid_Caret_Increase "增加当前符号间距(格点)" Space
    mnuPopLayout_AWCoef_AdjustToGrid_Caret_Decrease "减小当前符号间距(格点)" Shift+Space
    -
    mnuPopLayout_AWCoef_Lock_Selected "锁定选区符号间距"
    mnuPopLayout_AWCoef_Unlock_Selected "解锁选区符号间距" Alt+F3
    mnuPopLayout_AWCoef_Lock_SelectedLines "锁定选区行符号间距"
    mnuPopLayout_AWCoef_UnLock_SelectedLines "解锁选区行符号间距" Shift+F3
    mnuPopLayout_AWCoef_UnLockAndRemoveIndent_SelectedLines "解锁选区行符号间距并取消缩进" F3
    -
    mnuPopLayout_UnlockBarlineAW_WhenOverlap "解锁重叠的小节线"
  mnuPopLayout_MeasureWidth "小节宽度"
    mnuPopLayout_MeasureWidth_Caret_Grid_Increase "增加当前小节宽度(格点)" F5
    mnuPopLayout_MeasureWidth_Caret_Grid_Decrease "减小当前小节宽度(格点)" Shift+F5
    -
    mnuPopLayout_MeasureWidth_Selected_Delta_Increase "增加选区小节宽度"
    mnuPopLayout_MeasureWidth_Selected_Delta_Decrease "减小选区小节宽度"
  mnuPopLayout_LineWidth "行宽度"
    mnuPopLayout_LineWidth_Caret_Increase "增加当前行宽度" F6
    mnuPopLayout_LineWidth_Caret_Decrease "减小当前行宽度" Shift+F6
  mnuPopLayout_JustifyCaretLine "当前行两端对齐"
    mnuPopLayout_JustifyCaretLine_AdjustLastSymbol "调整行末符号令行两端对齐" Shift+F4
    mnuPopLayout_JustifyCaretLine_AdjustAllSymbol "调整所有符号令行两端对齐"
    mnuPopLayout_JustifyCaretLine_AdjustSelectedMeasures "调整选区小节令行两端对齐" Alt+F4
  mnuPopLayout_JustifySelectedLines "选区行两端对齐"
    mnuPopLayout_JustifySelectedLines_AdjustAllSymbol "调整所有符号令选区行两端对齐" F4
  mnuPopLayout_MeasureCount "当前行小节数量"
    mnuPopLayout_MeasureCount_MakeInto "移入小节" F2
    mnuPopLayout_MeasureCount_MakeOut "移出小节" Shift+F2
    AltF21 "选区内各段压缩为单行" Alt+F2
  mnuPopLayout_ScatterBarlines "选区行对齐小节线" F8
  -
  mnuPopLayout_ParagraphJustifyAttribute "段落两端对齐属性"
    mnuPopLayout_ToggleParagraphJustify_Caret "切换当前段落两端对齐"
    mnuPopLayout_ToggleParagraphJustify_Selection "切换选区段落两端对齐" Shift+F10
    -
    mnuPopLayout_ParagraphJustify_Selection "选区段落两端对齐"
    mnuPopLayout_ParagraphNoJustify_Selection "选区段落取消两端对齐"
    -
    mnuPopLayout_ParagraphJustify_All "所有段落两端对齐"
    mnuPopLayout_ParagraphNoJustify_All "所有段落取消两端对齐"
  mnuPopLayout_ParagraphIndent "段落缩进"
    mnuPopLayout_ParagraphIndent_Increase "增加选区段落缩进" Ctrl+M
    mnuPopLayout_ParagraphIndent_Decrease "减小选区段落缩进" Ctrl+Shift+M
    mnuPopLayout_ParagraphIndent_Remove "解除选区段落缩进" Ctrl+Alt+M
    mnuPopLayout_ParagraphIndent_Modify "设定选区段落缩进…" Alt+M
  mnuPopLayout_EditParagraphAttribute "编辑当前段落属性…" Alt+Return
  -
  mnuPopLayout_AlignLines "弹出多声部菜单" F7
  mnuPopLayout_PowerRestore "强力还原(整个文档)"
PopupMenu_ABCText
  mnuPopABCText_SynHighlight "语法高亮" F1 check
  mnuPopABCText_ViewScore "查看乐谱"
  -
  mnuPopABCText_Reformat "格式化代码"
  -
  mnuPopABCText_Copy "复制" Ctrl+Ins
  mnuPopABCText_Paste "粘贴" Shift+Ins
)golden";

} // namespace

TEST_F(PopupMenusTest, TheFiveMenusAreTheGoldenOnes)
{
    QString out;
    // The order of this list has to match the order of the blocks in the golden text, because all
    // five dumps are joined into one string before the comparison.
    for (QMenu *menu : {Menus().PopupMenu_StandardMode(), Menus().PopupMenu_ExtendMode(), Menus().PopupMenu_PageMode(),
                        Menus().PopupMenu_LayoutMode(), Menus().PopupMenu_ABCText()}) {
        // The menu's name stands alone at the margin as the heading of its block, and the items
        // follow at depth 1.
        out += menu->objectName() + QLatin1Char('\n');
        PopupMenusTest_Dump(menu, 1, out);
    }
    // Both sides are UTF-8 standard strings, which lets the test framework print a readable
    // difference line by line. The raw literal starts right after its bracket and ends with a line
    // break, just as the dump does, so a blank line added at either end of it would fail the test.
    EXPECT_EQ(out.toStdString(), std::string(PopupMenusTest_Golden));
}

TEST_F(PopupMenusTest, TheModeSwitchItemsLeadToTheirMode)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Each case starts in a mode other than its target, so an item that does nothing cannot pass.
    const struct
    {
        TVyx4EditMode From;
        const char *Item;
        TVyx4EditMode To;
    } cases[] = {
        {emStandard, "mnuPopStandard_ToExtendMode", emExtend},
        {emStandard, "mnuPopStandard_ToLayoutMode", emLayout},
        {emExtend, "mnuPopExtend_ToStandardMode", emStandard},
        {emPage, "mnuPopPage_ToStandardMode", emStandard},
        {emLayout, "mnuPopLayout_ToStandardMode", emStandard},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        // The starting mode is set anew for each case, since the case before has left the form in
        // its own target mode.
        Form->SetEditMode(c.From);
        Click(c.Item);
        EXPECT_EQ(Form->EditMode(), c.To);
    }
}

TEST_F(PopupMenusTest, TheMultiPartItemDropsTheBraceMenuOnlyInStandardAndLayoutMode)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Extend and page mode are tried first, while Popups is still empty from the set-up, so one
    // check after the loop covers both modes.
    for (TVyx4EditMode mode : {emExtend, emPage}) {
        Form->SetEditMode(mode);
        // The handler is called directly rather than through its item, because its return value,
        // which tells whether the menu was dropped, would be lost in a trigger.
        EXPECT_FALSE(Menus().mnuPopStandard_MultiPartsClick());
    }
    EXPECT_TRUE(Popups.isEmpty());
    // In standard and layout mode the multi-part button's brace menu drops.
    const QString brace = Form->DropdownMenus().DropdownMenu_Brace()->objectName();
    for (TVyx4EditMode mode : {emStandard, emLayout}) {
        // Cleared in each round, so that the comparison below sees only the popup of this mode and
        // not the one from the mode before.
        Popups.clear();
        Form->SetEditMode(mode);
        EXPECT_TRUE(Menus().mnuPopStandard_MultiPartsClick());
        // Comparing with a list of one name demands exactly one popup; a second one or a different
        // menu fails as well.
        EXPECT_EQ(Popups, QStringList{brace}) << int(mode);
    }
}

TEST_F(PopupMenusTest, TheAttachmentMoveItemsDoWhatCtrlShiftAndTheArrowDo)
{
    // Each move item is paired with the arrow key that should do the same when it is pressed on
    // the score with Ctrl and Shift.
    const struct
    {
        const char *Item;
        Qt::Key Key;
    } cases[] = {
        {"mnuPopExtend_Note_Attachments_Move_Left", Qt::Key_Left},
        {"mnuPopExtend_Note_Attachments_Move_Right", Qt::Key_Right},
        {"mnuPopExtend_Note_Attachments_Move_Up", Qt::Key_Up},
        {"mnuPopExtend_Note_Attachments_Move_Down", Qt::Key_Down},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        // Runs one move from a fresh start, by the item or by the key, and returns the document
        // text together with the reported names. Loading, mode and highlight are repeated in each
        // run, so the first move cannot influence the second.
        const auto afterBoth = [&](bool bByItem) {
            Load(PopupMenusTest_DocWithAttachment());
            // The mode is set after the load and before the highlight, so that the highlight is
            // made in the mode the move items belong to.
            Form->ViewCommands().Operation_SetEditMode(emExtend);
            TrecVyx4Highlight h;
            // The index counts from zero, so 2 is the third symbol, the note that carries the
            // attachment of the test document.
            h.InitializeToBasic(2);
            Form->SetHighlight(h);
            // Only what the move itself reports is to be compared, so anything reported while the
            // document was prepared is dropped.
            Reports.clear();
            if (bByItem)
                Click(c.Item);
            else
                Key(Form->ScorePanel, c.Key, Qt::ControlModifier | Qt::ShiftModifier);
            return std::make_pair(Text(), Reports);
        };
        const auto byKey = afterBoth(false);
        const auto byItem = afterBoth(true);
        // The two runs are compared with each other and not with a fixed text. The distance of a
        // move may therefore change without touching this test, as long as the item and the key
        // change together.
        EXPECT_EQ(byItem.first, byKey.first);
        EXPECT_EQ(byItem.second, byKey.second);
    }
}

TEST_F(PopupMenusTest, ZoomUndoAndTheAidsItems)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    // The scale is read from the view itself, and the checks only ask for larger or smaller, so
    // the size of a zoom step is not fixed here.
    const float before = Form->ScorePanel->GetTransformInfo().Scale;
    Click("mnuPopStandard_ZoomIn");
    const float zoomedIn = Form->ScorePanel->GetTransformInfo().Scale;
    EXPECT_GT(zoomedIn, before);
    // Zooming out through the item of another menu shows that the items act on the one view
    // whichever menu they belong to. The scale must fall below the enlarged one; it need not
    // return to the first value.
    Click("mnuPopLayout_ZoomOut");
    EXPECT_LT(Form->ScorePanel->GetTransformInfo().Scale, zoomedIn);

    const QString loaded = Text();
    AppendNotes(QStringLiteral("4"));
    // This must hold before the undo means anything: had the note not been added, the text would
    // equal the loaded one with or without an undo.
    ASSERT_NE(Text(), loaded);
    Click("mnuPopStandard_Undo");
    EXPECT_EQ(Text(), loaded);

    // Both flags are remembered, because one toggle may change either of them; the check after the
    // first click accepts a change in the grid, in the bar numbers or in both.
    const bool grid = ViewStatus().AuxInfo.bShowGrid;
    const bool bar = ViewStatus().AuxInfo.bShowBarNumber;
    // The name of this item has a lower-case L where its neighbours have a capital I. The lookup
    // goes by the exact name, so it has to be written here as it is in the golden text.
    Click("mnuPopPage_ToggleAuxlnfo");
    const bool changed = ViewStatus().AuxInfo.bShowGrid != grid || ViewStatus().AuxInfo.bShowBarNumber != bar;
    EXPECT_TRUE(changed);
    // The second toggle comes from the menu of another mode and must bring both flags back, which
    // shows that the menus share one setting.
    Click("mnuPopExtend_ToggleAuxInfo");
    EXPECT_EQ(ViewStatus().AuxInfo.bShowGrid, grid);
    EXPECT_EQ(ViewStatus().AuxInfo.bShowBarNumber, bar);
}

TEST_F(PopupMenusTest, ItemsWithoutAHandlerDoNothingAndTheirNeighboursReachTheirCommand)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    const QString loaded = Text();
    // These items are enabled and can be triggered. The checks after the loop demand that the text
    // stays as loaded and that none of them reports itself as not built.
    for (const char *name : {"mnuPopExtend_Delete", "mnuPopPage_Delete", "mnuPopPage_Add_Memo", "AltF21"}) {
        SCOPED_TRACE(name);
        Click(name);
    }
    EXPECT_EQ(Text(), loaded);
    EXPECT_TRUE(Reports.isEmpty());
    // N123 is the caption 添加： above the list of things to add. It is a heading and has to stay
    // disabled so that it cannot be chosen.
    EXPECT_FALSE(Item("N123")->isEnabled());

    // The punctuation items reach the lyric command, which asks for a highlighted lyric.
    Form->SetEditMode(emExtend);
    // The message is announced before the click because the command shows it while the trigger is
    // still running.
    ExpectMessageBox(true, QStringLiteral("此操作要求必须先点击高亮要操作的歌词."));
    Click("mnuPopExtend_Lyric_AddBiaoDian_BanJIaoJuHao");
    // Without a highlighted page symbol the page item has nothing to move.
    Click("mnuPopPage_MoveHorzPos_PageCenter");
    // One check covers both clicks: neither the refused punctuation nor the page item without a
    // highlighted symbol may touch the text.
    EXPECT_EQ(Text(), loaded);
    // The chord name is a special text asked in its dialog; cancelled, nothing changes.
    QStringList dialogs;
    // Stands in for a user who cancels. The title of each dialog is noted before it is rejected,
    // so the test can tell which dialog the item opened.
    KvSetModalRunner([&dialogs](QDialog &ADialog) {
        dialogs << ADialog.windowTitle();
        return int(QDialog::Rejected);
    });
    Click("mnuPopStandard_Add_ChordName");
    // The runner refers to the local list of titles, so it is taken out as soon as the click is
    // done and cannot outlive that list.
    KvSetModalRunner(nullptr);
    // One title only: the chord name opens the dialog for special text, and no second dialog
    // follows once that one is cancelled.
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("设置特殊文字")});
    EXPECT_EQ(Text(), loaded);
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(PopupMenusTest, TheTextTabItems)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    Form->PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexABCText);
    // Events posted by the change of tab are handled now, so that the menu state read below is up
    // to date.
    QApplication::processEvents();
    QAction *highlight = Item("mnuPopABCText_SynHighlight");
    ASSERT_TRUE(highlight->isCheckable());
    // The starting state is read and not assumed. The checks after the click ask for its opposite,
    // so they hold whether the editor starts coloured or plain.
    const bool coloured = Form->GetCompiled();
    EXPECT_EQ(highlight->isChecked(), coloured);
    Click("mnuPopABCText_SynHighlight");
    EXPECT_EQ(Form->GetCompiled(), !coloured);
    EXPECT_EQ(highlight->isChecked(), !coloured);
    // Highlighting and editing exclude each other: the editor is read-only while it is coloured
    // and can be edited while it is plain.
    EXPECT_EQ(Form->ABCSynRichEdit->isReadOnly(), !coloured);
    // Whatever the first click led to, the editor is brought to plain mode here, because the paste
    // further down needs an editor that accepts text.
    if (Form->GetCompiled())
        Click("mnuPopABCText_SynHighlight");
    ASSERT_FALSE(Form->GetCompiled());
    EXPECT_FALSE(highlight->isChecked());

    // Copy puts the selection on the clipboard; paste inserts it in plain mode only.
    QTextCursor cursor = Form->ABCSynRichEdit->textCursor();
    // The offset found in the text is used as a cursor position, which relies on both counting a
    // line end as one character.
    const int at = Text().indexOf(QStringLiteral("1 2 3"));
    // A missing passage would give -1, which is no position for a cursor, so the test stops here
    // in that case.
    ASSERT_GE(at, 0);
    cursor.setPosition(at);
    // Three characters from the start, a digit, a space and a digit, select "1 2" out of "1 2 3".
    cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
    Form->ABCSynRichEdit->setTextCursor(cursor);
    Click("mnuPopABCText_Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1 2"));
    // Setting the position without keeping the anchor drops the selection. The paste then inserts
    // in front of the passage and does not replace it.
    cursor.setPosition(at);
    Form->ABCSynRichEdit->setTextCursor(cursor);
    Click("mnuPopABCText_Paste");
    // "1 2" put directly before "1 2 3" reads "1 21 2 3".
    EXPECT_TRUE(Text().contains(QStringLiteral("1 21 2 3")));

    Form->SetCompiled(true);
    // Taken after the switch to coloured mode, so that the comparison shows the effect of the
    // paste alone.
    const QString colouredText = Text();
    Click("mnuPopABCText_Paste");
    EXPECT_EQ(Text(), colouredText);

    // The score tab, compiled once.
    Form->SetCompiled(false);
    int compiles = 0;
    // The counter goes up with each change of tab. Ending at 1 means that the item switches
    // straight to the score, with no detour and no second switch.
    QObject::connect(Form->PageControlWorkArea, &QTabWidget::currentChanged, [&compiles] { ++compiles; });
    Click("mnuPopABCText_ViewScore");
    EXPECT_EQ(Form->PageControlWorkArea->currentIndex(), TFormVyx4Main::TabIndexScore);
    EXPECT_EQ(compiles, 1);
}

TEST_F(PopupMenusTest, ARightClickOpensTheMenuOfTheModeAndTheTextTabItsOwn)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    QWidget *box = Form->ScorePanel->PaintBox;
    // The middle of the paint box, so that the click lies inside it whatever size the window has.
    const QPoint at(box->width() / 2, box->height() / 2);
    // The four modes are gone through in the order of the expected list, and the popups are
    // compared once at the end as a sequence. A mode that shows no menu, or two of them, shifts
    // the list and fails.
    for (TVyx4EditMode mode : {emStandard, emExtend, emPage, emLayout}) {
        Form->SetEditMode(mode);
        RightClick(box, at);
    }
    EXPECT_EQ(Popups, QStringList({QStringLiteral("PopupMenu_StandardMode"), QStringLiteral("PopupMenu_ExtendMode"),
                                   QStringLiteral("PopupMenu_PageMode"), QStringLiteral("PopupMenu_LayoutMode")}));

    Popups.clear();
    Form->PageControlWorkArea->setCurrentIndex(TFormVyx4Main::TabIndexABCText);
    QApplication::processEvents();
    // The editor asks for its menu instead of showing its own.
    EXPECT_EQ(Form->ABCSynRichEdit->contextMenuPolicy(), Qt::CustomContextMenu);
    // A right click reaches the editor through its viewport.
    QWidget *viewport = Form->ABCSynRichEdit->viewport();
    // The context menu event is built by hand because mouse events sent straight to a widget do
    // not bring one with them. The position is given in the viewport's own coordinates and again
    // on the screen.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &menuEvent);
    EXPECT_EQ(Popups, QStringList(QStringLiteral("PopupMenu_ABCText")));
}

// The redraw item with Shift alone: the redraw's timing and the music font's two caches.
TEST_F(PopupMenusTest, ARedrawWithShiftShowsTheFineTimerReport)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 |")));
    kvtest::DialogRunner runner;
    QString report;
    // The script is set up before the redraw, since the dialog runs inside that call. The report
    // is copied out while the dialog is open, and Escape then closes it.
    runner.Expect(QStringLiteral("TVyx4FormShowFineTimerResults")).Inspect([&report](QDialog &ADialog) {
        if (auto *memo = kvtest::DialogControlAs<QPlainTextEdit>(ADialog, QStringLiteral("Memo1")))
            report = memo->toPlainText();
    }).Key(Qt::Key_Escape);
    EXPECT_TRUE(Menus().mnuRedrawClick_Shift(ssShift));
    EXPECT_EQ(runner.Shown.size(), 1u);
    EXPECT_TRUE(report.startsWith(QStringLiteral("CachedItemCount_TextPath = "))) << report.toStdString();
    // The leading line break demands that the second count starts a line of its own.
    EXPECT_TRUE(report.contains(QStringLiteral("\nCachedItemCount_CoreCharPath = ")));
    EXPECT_TRUE(Reports.isEmpty());
    // Ctrl and Shift together: nothing but the redraw.
    EXPECT_TRUE(Menus().mnuRedrawClick_Shift(TShiftState(ssShift | ssCtrl)));
    // The count is still the one from the first call, so the redraw with both keys held has opened
    // no further dialog.
    EXPECT_EQ(runner.Shown.size(), 1u);
}
