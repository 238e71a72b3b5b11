// The main menu: its tree as the window shows it, the keys that come back to its items,
// and the items that do more than forward to one command.
#include "app/KvProgram.h"
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "platform/shell/ProgramFolder.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/shell/DialogScript.h"
#include "tools/windows/frmVyx4TaoDiTool.h"

#include <QRegularExpression>
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

#include <optional>

namespace {

// One line per item: indent, name, caption, key, tag, and what else it is.
void MainMenuTest_Dump(const QMenu *AMenu, int ADepth, QString &AOut)
{
    for (const QAction *a : AMenu->actions()) {
        // Two spaces a level. The callers start at depth 1, so items directly in a main menu stand
        // two spaces in from its title.
        AOut += QString(ADepth * 2, QLatin1Char(' '));
        if (a->isSeparator()) {
            // A separator has no name, caption or key worth comparing, so its line ends here.
            AOut += QStringLiteral("-\n");
            continue;
        }
        AOut += a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
        // Portable text keeps the key names the same whatever the system language or platform, as
        // the fixed expected text needs.
        if (!a->shortcut().isEmpty())
            AOut += QLatin1Char(' ') + a->shortcut().toString(QKeySequence::PortableText);
        // An action without data also converts to 0, so tag 0 and no tag look alike:
        // mnuTutorial_QuickStart prints no tag, while mnuTutorial_MakeSong prints " tag=1".
        if (a->data().toInt() != 0)
            AOut += QStringLiteral(" tag=") + QString::number(a->data().toInt());
        if (!a->isVisible())
            AOut += QStringLiteral(" hidden");
        // A checkable item in an exclusive group is a choice of one among several and prints as
        // radio; one without such a group switches by itself and prints as check.
        if (a->isCheckable())
            AOut += a->actionGroup() && a->actionGroup()->isExclusive() ? QStringLiteral(" radio")
                                                                        : QStringLiteral(" check");
        AOut += QLatin1Char('\n');
        // The run-time submenus are another test's.
        const bool bRunTime = a->objectName() == QLatin1String("mnuRecentFiles") ||
                              a->objectName() == QLatin1String("mnuDemoSongs") ||
                              a->objectName() == QLatin1String("mnuHighlightedModeGroup");
        // Just the contents of the run-time submenus are left out; their own lines have been
        // written above and are compared.
        if (a->menu() && !bRunTime)
            MainMenuTest_Dump(a->menu(), ADepth + 1, AOut);
    }
}

// Runs menu items and keys on the real window and reads the result from the item, the view state,
// the status bar or the document. Items are fetched by name through Item. Commands that report
// themselves as not built are collected in Reports, so a test can require that none was reached.
class MainMenuTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is taken out before the fixture goes.
        KvSetNotBuiltRecorder(nullptr);
        // A test's asker may hold references to its local variables, which are gone by now;
        // clearing it here also covers a test that stopped early.
        KvSetFileNameAsker({});
        MainWindowTest::TearDown();
    }
    QAction *Item(const char *AName) { return Form->Menus().MenuItem(AName); }
    QString Dump() const
    {
        QString out;
        for (const QAction *top : Form->Menus().MainMenu()->actions()) {
            // The titles are written here and not by the recursive dump, with name and caption
            // alone; their contents follow from depth 1.
            out += top->objectName() + QStringLiteral(" \"") + top->text() + QStringLiteral("\"\n");
            MainMenuTest_Dump(top->menu(), 1, out);
        }
        return out;
    }
    QStringList Reports;
};

// Checked once, item by item, against the menus the program is meant to have.
const char *const MainMenuTest_Golden = R"golden(mnuFile "文件(&F)"
  mnuNewFile "新建…" Ctrl+N
  mnuOpenFile "打开…" Ctrl+O
  mnuSaveFile "保存" Ctrl+S
  mnuSaveAs "另存为…" Ctrl+Shift+S
  -
  mnuRecentFiles "最近打开的文件"
  mnuOpenFileFromWindowsClipboard "打开剪贴板当中的文件"
  mnuOpenAutoSaveFile "打开自动保存的文件" hidden
  -
  mnuTemplate "模板"
    mnuTemplate_NewFile "从模板新建…"
    mnuTemplate_Apply "应用模板…"
    -
    mnuTemplate_ClearAll "清空全部内容"
    mnuTemplate_SaveAs "存为模板…"
  -
  mnuExport "导出"
    mnuExportToImageFile "图像文件…" Ctrl+Shift+F1
    mnuExportToPdf "PDF文件…" Ctrl+Shift+F2
    mnuExportToWordDoc "Word文档…" Ctrl+Shift+F3
    -
    mnuExportCurrPageOrSelectionToWindowsClipboard "复制到剪贴板" Ctrl+Shift+F5
    -
    mnuExportToMidiFile "MIDI音频…"
  -
  mnuPrint "打印…"
  -
  mnuDocInfo "统计…"
  -
  mnuExit "退出"
mnuEdit "编辑(&E)"
  mnuUndo "撤消" Ctrl+Z
  mnuRedo "恢复" Ctrl+Shift+Z
  -
  mnuCopy "复制" Ctrl+C
  mnuCut "剪切" Ctrl+X
  mnuPaste "粘贴" Ctrl+V
  -
  mnuSetupPaper "设置页面…"
  mnuSetupTitle "设置标题…" F11
  mnuEditTextFonts "设置文本字体…" Ctrl+F5
  mnuEditNoteFonts "设置音符字体…" Ctrl+F6
  mnuEditNoteHorzSpacing "设置水平定位…" Ctrl+F7
  mnuEditOptionsParam_VertSpacing_Note "设置垂直定位…" Ctrl+F8
  mnuEditOptionsParam_Arc "设置弧线…"
  mnuEditOptionsParam_Chord "设置和弦…"
  mnuEditOptionsParam_Accomp "设置伴奏…"
  mnuEditOptionsParam_DrumPitchChar "设置锣鼓经…"
  mnuEditOptionsParam_Lyric "设置歌词…"
  mnuEditOptionsParam_FitFactor "设置撑满算法…"
  mnuEditOptionsParam_SpecialMeter "设置特殊拍子…"
  mnuSetHorzSpacingFavoriteToVeryNarrow "间距-很紧" Ctrl+Alt+1 hidden
  mnuSetHorzSpacingFavoriteToNarrow "间距-稍紧" Ctrl+Alt+2 hidden
  mnuSetHorzSpacingFavoriteToNormal "间距-标准" Ctrl+Alt+3 hidden
  mnuSetHorzSpacingFavoriteToWidely "间距-稍松" Ctrl+Alt+4 hidden
  mnuSetHorzSpacingFavoriteToVeryWidely "间距-很松" Ctrl+Alt+5 hidden
  mnuSetHorzSpacingFavoriteToLinear "间距-线性" Ctrl+Alt+6 hidden
  mnuSetHorzSpacingFavoriteToSameGap "间距-等距" Ctrl+Alt+7 hidden
  mnuSetVertSpacingFavoriteToNarrow "行距-紧凑" Ctrl+Alt+8 hidden
  mnuSetVertSpacingFavoriteToNormal "行距-标准" Ctrl+Alt+9 hidden
  mnuSetVertSpacingFavoriteToWidely "行距-宽松" Ctrl+Alt+0 hidden
mnuView "查看(&V)"
  mnuEditMode "编辑模式"
    mnuEditMode_Standard "标准" Ctrl+F1 radio
    mnuEditMode_Extend "扩展" Ctrl+F2 radio
    mnuEditMode_Page "页面" Ctrl+F3 radio
    mnuEditMode_Layout "排版" Ctrl+F4 radio
  mnuViewScale "显示比例"
    mnuViewScalePercent25 "25%" radio
    mnuViewScalePercent50 "50%" radio
    mnuViewScalePercent75 "75%" radio
    mnuViewScalePercent100 "100%" radio
    mnuViewScalePercent150 "150%" radio
    mnuViewScalePercent200 "200%" radio
    mnuViewScalePercent500 "500%" radio
  mnuShowAuxInfo "辅助信息"
    mnuToggleAuxInfoVisible "切换缺省/全无" F9
    mnuShowAuxInfoAll "全部"
    -
    mnuShowAuxInfoGrid "网格" check
    mnuShowAuxInfoBarNumber "小节序号" check
    mnuShowAuxInfoLineNumber "行号" check
    mnuShowAuxInfoPageNumber "页号" check
    mnuShowAuxInfoReturnSymbol "段落标记" check
    mnuShowAuxInfoAttachmentsSymbol "特殊附属符号底色" check
    mnuShowAuxInfoPageSymbol "页面符号底色" check
    mnuShowAuxInfoLyricVerseStart "段首歌词" check
    mnuShowAuxInfoAWCoefLockedMarker "前进宽度锁定标记" check
    mnuShowAuxInfoSymbolAttachIndicator "附属符号关联指示线" check
    mnuShowAuxInfoPageMarginMarker "排版边界指示线" check
    mnuShowAuxInfoRulesCheckLyric "规则检查错误标记" check
    mnuShowAuxInfoHidedSymbol "隐藏符号" check
  mnuHighlightedModeGroup "多彩模式"
  mnuShowOperationPanel "操作面板" check
  mnuShowStartWorkWindow "开始工作窗口"
  mnuShowFloatToolWindow "浮动工具窗口" F12 check
mnuTools "工具(&T)"
  mnuApplicationOptions "选项…" Alt+F12
  mnuAlwaysTop "窗口总在最前" check
  mnuSetFileAssociate "设定文件关联"
  -
  mnuHealthCheckup "健康体检" Shift+F12
  mnuCheckMidioutDevice "检查播放无声问题"
  -
  mnuCalcKeyAndTempo "测调测速…" Ctrl+F12
  mnuZoomDuration "调整时值…"
  mnuRewriteAccidental "改写升降记号…"
  mnuTranspose "移调…"
  mnuAdjustFontSize "调整字体大小…"
  mnuProcessAttachmentsOfSelection "批量修改选区符号…"
  mnuExtractParts "提取分谱…"
  mnuShowTaoDiToolWindow "陶笛谱…" check
  mnuSpeedEntry "演奏出谱…" hidden
  -
  mnuShellExecute_CharMap "字符映射程序…"
  mnuShellExecute_EudcEdit "造字程序…"
  -
  mnuRedraw "Redraw"
mnuHelp "帮助(&H)"
  mnuVideo "视频介绍"
  mnuShowQuickStartWindow "快速入门" Alt+F1
  mnuShowOperatingInstruction "操作指南"
  mnuTutorial "图文教程"
    mnuTutorialVideo1 "教学视频1"
    mnuTutorialVideo2 "教学视频2"
    -
    mnuTutorial_QuickStart "图文教程-快速入门"
    mnuTutorial_MakeSong "图文教程-怎样打歌谱" tag=1
    mnuTutorial_MakeChorus "图文教程-怎样打合唱谱" tag=2
    mnuTutorial_MakeInstrument "图文教程-怎样打器乐谱" tag=3
    mnuTutorial_MakeXiQu "图文教程-怎样打戏曲谱" tag=4
    mnuTutorial_Layout "图文教程-怎样排版" tag=5
    mnuTutorial_MelodyAndText "图文教程-怎样谱字混排" tag=6
    mnuTutorial_UsingAttachBranch "图文教程-怎样使用临时声部" tag=7
    mnuTutorial_Appendix1 "图文教程-附录1：重要界面元素概览" tag=8
    mnuTutorial_Appendix2 "图文教程-附录2：常见乐谱元素概览" tag=9
  mnuDemoSongs "示范曲谱"
  mnuVewExported "导出范例"
  mnuWhatsNew "新版变化"
  mnuContact "联系官方"
  mnuAbout "关于…"
)golden";

} // namespace

TEST_F(MainMenuTest, TheMenuTreeIsTheGoldenOne)
{
    const QString dump = Dump();
    // Compared as std::string so that a mismatch is printed as readable text, with the differing
    // lines, rather than as QString data.
    EXPECT_EQ(dump.toStdString(), std::string(MainMenuTest_Golden));
    // The bar must be drawn inside the window and not handed to the desktop's global menu.
    EXPECT_FALSE(Form->Menus().MainMenu()->isNativeMenuBar());
}

TEST_F(MainMenuTest, MenuItemGivesTheRealItemAndAStandInOnlyForNamesNoMenuHas)
{
    // A mix of plain, hidden and checkable items, because all of these have to be found as real
    // items.
    for (const char *name : {"mnuOpenFile", "mnuRedo", "mnuSetVertSpacingFavoriteToWidely", "mnuShowFloatToolWindow"}) {
        QAction *a = Item(name);
        EXPECT_FALSE(a->associatedObjects().isEmpty()) << name << " is carried by a menu";
        EXPECT_EQ(Form->findChildren<QAction *>(QLatin1String(name)).size(), 1) << name;
    }
    Form->Menus().SetShortCut();
    // Setting the keys must leave the menu carrying the command's own action, so that a change of
    // its state shows in the menu with no copying.
    EXPECT_EQ(Item("mnuRedo"), Form->Actions().Action(maRedo));
    // The keys label the items and are no Qt shortcut of the window.
    EXPECT_EQ(Item("mnuSaveAs")->shortcutContext(), Qt::WidgetShortcut);
    // A submenu is found under its name too, and the item given is the one that opens it.
    EXPECT_EQ(Item("mnuRecentFiles"), Form->Menus().SubMenu("mnuRecentFiles")->menuAction());
    // The popup menus' items are real items too; a name no menu has gets a stand-in no
    // menu carries.
    EXPECT_FALSE(Item("mnuPopStandard_ZoomIn")->associatedObjects().isEmpty());
    EXPECT_TRUE(Item("mnuNoMenuHasThisItem")->associatedObjects().isEmpty());
}

TEST_F(MainMenuTest, KeysNoHandlerTakesRunTheirMainMenuItemOnce)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    int asked = 0;
    // Answers like a cancelled file dialog: the empty name loads nothing, so the document stays
    // the same for the rows that follow.
    KvSetFileNameAsker([&](QWidget *, const KvFileDialogRequest &ARequest) {
        ++asked;
        // Tells the open dialog from the save dialog, which would come through the same asker.
        EXPECT_FALSE(ARequest.bSave);
        return QString();
    });
    struct Case
    {
        int Tab;
        int Key;
        Qt::KeyboardModifiers Mods;
        const char *Report; // the not-built member it reaches, or nullptr
        int Asked;          // open dialogs asked for
        const char *Dialog = nullptr; // the dialog of the member it reaches (cancelled)
    };
    // Ctrl+O and F11 appear for both tabs, since the score and the text editor are different
    // widgets and the key has to reach the main menu from either.
    const Case cases[] = {
        {TFormVyx4Main::TabIndexScore, Qt::Key_O, Qt::ControlModifier, nullptr, 1},
        {TFormVyx4Main::TabIndexABCText, Qt::Key_O, Qt::ControlModifier, nullptr, 1},
        {TFormVyx4Main::TabIndexScore, Qt::Key_F11, Qt::NoModifier, nullptr, 0, "TVyx4FormEditTitleBlock"},
        {TFormVyx4Main::TabIndexABCText, Qt::Key_F11, Qt::NoModifier, nullptr, 0, "TVyx4FormEditTitleBlock"},
        {TFormVyx4Main::TabIndexScore, Qt::Key_F5, Qt::ControlModifier, nullptr, 0, "TVyx4FormEditTextFonts"},
        {TFormVyx4Main::TabIndexABCText, Qt::Key_F8, Qt::ControlModifier, nullptr, 0,
         "TVyx4FormEditOptions_VertSpacing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key | c.Mods).toString().toStdString() + " in tab " + std::to_string(c.Tab));
        Form->PageControlWorkArea->setCurrentIndex(c.Tab);
        // Lets the tab change take effect before the key is sent to a widget on the new page.
        QApplication::processEvents();
        // The two panels are of different classes, so both are cast to give the conditional one
        // common type.
        QWidget *target = c.Tab == TFormVyx4Main::TabIndexScore ? static_cast<QWidget *>(Form->ScorePanel)
                                                                 : static_cast<QWidget *>(Form->ABCSynRichEdit);
        Reports.clear();
        asked = 0;
        {
            // Made just for rows that expect a dialog, and gone at the end of this block, so its
            // script can't answer a key of the next row.
            std::optional<kvtest::DialogRunner> runner;
            if (c.Dialog) {
                runner.emplace();
                runner->Expect(QLatin1String(c.Dialog)).Cancel();
            }
            Key(target, c.Key, c.Mods);
        }
        // An exact count: a key taken by a handler and then run again through the menu would ask
        // twice, giving 2 where the Ctrl+O rows want 1.
        EXPECT_EQ(asked, c.Asked) << "row met: " << Form->Keys().LastKeyMatchedARow();
        if (c.Report) {
            EXPECT_EQ(Reports.join(u',').toStdString(), c.Report)
                << "once, not twice; row met: " << Form->Keys().LastKeyMatchedARow();
        } else {
            // A row without a report must reach a command that is built, so any collected name is
            // a failure.
            EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u',').toStdString();
        }
    }
}

TEST_F(MainMenuTest, TheHiddenSpacingItemsAreReachedByTheirKeys)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // The index is the digit of the key. The widest line spacing therefore comes first although
    // the menu lists it last: its key is Ctrl+Alt+0, after 1 to 9.
    const char *names[] = {"mnuSetVertSpacingFavoriteToWidely",     "mnuSetHorzSpacingFavoriteToVeryNarrow",
                           "mnuSetHorzSpacingFavoriteToNarrow",     "mnuSetHorzSpacingFavoriteToNormal",
                           "mnuSetHorzSpacingFavoriteToWidely",     "mnuSetHorzSpacingFavoriteToVeryWidely",
                           "mnuSetHorzSpacingFavoriteToLinear",     "mnuSetHorzSpacingFavoriteToSameGap",
                           "mnuSetVertSpacingFavoriteToNarrow",     "mnuSetVertSpacingFavoriteToNormal"};
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        QAction *item = Item(names[digit]);
        // The items must stay hidden for this test to mean anything; a visible one could be
        // reached by the mouse as well.
        EXPECT_FALSE(item->isVisible());
        uint16_t vk = 0;
        TShiftState shift = 0;
        // Splits the item's shortcut into key code and shift state, the form that
        // RunMainMenuItemOfKey takes. On failure vk and shift would be unset for the checks below,
        // so the test stops.
        ASSERT_TRUE(TFormVyx4Main_Menus::KeyOfShortCut(item, vk, shift));
        // The key code of a digit is its character code: for digit 3 it is '0' + 3 = 51.
        EXPECT_EQ(vk, uint16_t('0' + digit));
        EXPECT_EQ(shift, TShiftState(ssCtrl | ssAlt));
        // No key handler takes the key, and the hidden item runs for it.
        Key(Form->ScorePanel, Qt::Key_0 + digit, Qt::ControlModifier | Qt::AltModifier);
        // No row of the key tables may claim these keys, as it would keep them from the menu.
        EXPECT_FALSE(Form->Keys().LastKeyMatchedARow());
        // Asked directly as well, because the key event returns nothing to check: true says that
        // an item was found for this key and shift state although it is hidden.
        EXPECT_TRUE(Form->Menus().RunMainMenuItemOfKey(vk, shift));
    }
    // A key no item has runs nothing.
    EXPECT_FALSE(Form->Menus().RunMainMenuItemOfKey('Q', ssCtrl | ssAlt));
}

TEST_F(MainMenuTest, TutorialsOpenTheirHelpDocumentByTag)
{
    // The item's tag is 5, and the file expected is the one on layout, so the path shows that the
    // tag chose the right document.
    const QString expected = plat::shell::InstalledDataFolder() + QStringLiteral("help/VYX5图文教程-怎样排版.pdf");
    // The missing file is what makes this testable: the message names the full path that would
    // have been opened, and no viewer starts. The expectation has to stand before the trigger,
    // since the box appears during it.
    ExpectMessageBox(true, QStringLiteral("没有找到文件:\r\n") + expected);
    Item("mnuTutorial_Layout")->trigger();
    EXPECT_EQ(MessageBoxes.size(), 1u);
    // A Tag outside 0..9 does nothing.
    EXPECT_FALSE(Form->Menus().mnuTutorialClick(10));
    EXPECT_FALSE(Form->Menus().mnuTutorialClick(-1));
    // Still one box: a refused tag is silent and does not complain about a missing file.
    EXPECT_EQ(MessageBoxes.size(), 1u);
}

TEST_F(MainMenuTest, TheClipboardOpensAVyxabcFileNamedOnIt)
{
    const QString doc = WriteDoc(QStringLiteral("clip.VYXABC"), kvtest::MainWindowDoc(QStringLiteral("1 2 3 |")));
    // This file exists, so the refusal below can come just from its extension.
    const QString txt = WriteDoc(QStringLiteral("clip.txt"), QStringLiteral("x"));
    const auto putOnClipboard = [](const QString &AFile) {
        auto *data = new QMimeData;
        // The clipboard holds the file as a local URL, the way a file manager copies it, and not
        // as plain text.
        data->setUrls({QUrl::fromLocalFile(AFile)});
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    };
    putOnClipboard(txt);
    ExpectMessageBox(true, QStringLiteral("Windows剪贴板当中没有vyxabc文件！"));
    EXPECT_FALSE(Form->Menus().mnuOpenFileFromWindowsClipboardClick());

    // Capitals in the extension are accepted.
    putOnClipboard(doc);
    EXPECT_TRUE(Form->Menus().mnuOpenFileFromWindowsClipboardClick());
    // Compared as file information, so two spellings of the same path count as equal.
    EXPECT_EQ(QFileInfo(Form->FileNameOpened), QFileInfo(doc));

    // A name whose file has gone says so instead of loading nothing silently.
    QFile::remove(doc);
    ExpectMessageBox(true, QStringLiteral("文件不存在：") + doc);
    EXPECT_FALSE(Form->Menus().mnuOpenFileFromWindowsClipboardClick());
    // Two in all, one for the text file and one for the missing file; the successful open in
    // between showed none.
    EXPECT_EQ(MessageBoxes.size(), 2u);
}

TEST_F(MainMenuTest, AlwaysOnTopTwiceIsANormalWindowAgain)
{
    QAction *top = Item("mnuAlwaysTop");
    top->trigger();
    EXPECT_TRUE(top->isChecked());
    // The check mark and the window flag are tested separately, because an item can change its
    // mark while the window stays as it was.
    EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    top->trigger();
    EXPECT_FALSE(top->isChecked());
    EXPECT_FALSE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags are changed, so the command has to show it again; without
    // that the window would vanish here.
    EXPECT_TRUE(Form->isVisible());
}

TEST_F(MainMenuTest, TheScaleItemCheckedIsTheViewsFactorWithinOneHundredth)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // Writes the check marks as seven digits in menu order, 25% to 500%, so one comparison shows
    // both the right mark and that no other is set: "0010000" is 75% alone.
    const auto checked = [this] {
        QString s;
        for (const char *n : {"mnuViewScalePercent25", "mnuViewScalePercent50", "mnuViewScalePercent75",
                              "mnuViewScalePercent100", "mnuViewScalePercent150", "mnuViewScalePercent200",
                              "mnuViewScalePercent500"})
            s += Item(n)->isChecked() ? u'1' : u'0';
        return s;
    };
    Item("mnuViewScalePercent75")->trigger();
    EXPECT_EQ(checked(), QStringLiteral("0010000"));
    // The status bar must follow the same command, not just the menu.
    EXPECT_EQ(Form->StatusBar().PanelText(2), QStringLiteral("75%"));
    struct Case
    {
        float Factor;
        const char *Checked;
    };
    // Values on both sides of the tolerance: 1.009 and 0.991 are 0.009 from 100% and still match,
    // while 1.02 and 4.98 are 0.02 from the nearest scale and match none.
    for (const Case c : {Case{1.009f, "0001000"}, Case{0.991f, "0001000"}, Case{1.02f, "0000000"},
                         Case{0.5f, "0100000"}, Case{4.98f, "0000000"}}) {
        SCOPED_TRACE(c.Factor);
        // Gives an index in the order of the menu, or a negative value when no scale is near
        // enough.
        const int level = TFormVyx4Main_ViewCommands::ViewScaleLevelOfFactor(c.Factor);
        QString s(7, u'0');
        // A negative level leaves all digits 0, the text expected for a factor without an item.
        if (level >= 0)
            s[level] = u'1';
        EXPECT_EQ(s, QString::fromLatin1(c.Checked));
    }
}

TEST_F(MainMenuTest, TheAidsToggleBetweenNoneAndTheDefaults)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    // A known start: with every aid off, the single trigger below makes the grid the one aid that
    // is on.
    AuxInfoVisible_SetNone(ViewStatus().AuxInfo);
    Item("mnuShowAuxInfoGrid")->trigger();
    EXPECT_TRUE(ViewStatus().AuxInfo.bShowGrid);
    EXPECT_TRUE(Item("mnuShowAuxInfoGrid")->isChecked());
    // Only the grid on: the toggle switches every aid off.
    Item("mnuToggleAuxInfoVisible")->trigger();
    // One aid was enough for the toggle to count as shown, so it switched off and did not fill in
    // the missing ones.
    EXPECT_FALSE(TFormVyx4Main_ViewCommands::AuxInfoIsShowed());
    EXPECT_FALSE(Item("mnuShowAuxInfoGrid")->isChecked());
    // Again: the defaults, grid off, bar numbers on.
    Item("mnuToggleAuxInfoVisible")->trigger();
    // A separate record filled by the same function gives the expected defaults without copying
    // them into the test.
    TrecVyx4AuxInfo defaults;
    AuxInfoVisible_SetToDefault(defaults);
    EXPECT_EQ(ViewStatus().AuxInfo.bShowGrid, defaults.bShowGrid);
    // Pins the default itself: the comparison above would also pass if both had the grid on.
    EXPECT_FALSE(ViewStatus().AuxInfo.bShowGrid);
    EXPECT_TRUE(Item("mnuShowAuxInfoBarNumber")->isChecked());
    Item("mnuShowAuxInfoAll")->trigger();
    // The grid is off in the defaults, so finding it on shows that this item goes beyond them.
    EXPECT_TRUE(ViewStatus().AuxInfo.bShowGrid);
    EXPECT_TRUE(Item("mnuShowAuxInfoHidedSymbol")->isChecked());
}

TEST_F(MainMenuTest, SpeedEntryAndTheAdvanceWidthWindowNeedTheirMode)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    Form->ViewCommands().Operation_SetEditMode(emExtend);
    // Names the refusal that the next call must show; the score is in extend mode and the command
    // wants standard mode.
    ExpectMessageBox(true, QStringLiteral("此功能必须在标准模式下操作！"));
    EXPECT_FALSE(Form->ViewCommands().Operation_SpeedEntry());
    Form->ViewCommands().Operation_SetEditMode(emStandard);
    // Here the modes are reversed: standard mode is the one refused, and showing and toggling both
    // answer false.
    EXPECT_FALSE(Form->ViewCommands().Operation_SetAdjustAWFloatWindowVisible(true));
    EXPECT_FALSE(Form->ViewCommands().Operation_ToggleShowAdjustAWFloatWindow());
}

TEST_F(MainMenuTest, TheColourItemFollowsTheGroupAndNoneOutsideZeroToThree)
{
    // Returns the caption of the first checked item, or an empty text when none is checked, which
    // matches no expected caption.
    const auto checkedName = [this] {
        for (QAction *a : Form->Menus().DropdonwMenu_HighlightedModeGroup()->actions())
            if (a->isChecked())
                return a->text();
        return QString();
    };
    struct Case
    {
        int Group;
        const char16_t *Checked;
    };
    // The order is mixed so that every step really changes the mark; -1 stands for no colour group
    // and checks 原装素颜.
    for (const Case c : {Case{2, u"粉色佳人"}, Case{0, u"碧海蓝天"}, Case{-1, u"原装素颜"}, Case{3, u"浓妆艳抹"}}) {
        Form->ViewCommands().HighlightedMode_SetGroup(c.Group);
        EXPECT_EQ(checkedName(), QString::fromUtf16(c.Checked)) << c.Group;
    }
    // Switched on with a stored group no item has.
    ApplicationOptions().Page.Color.HighlightedMode_ColorGroupIndex = 7;
    ViewStatus().bHighlightedMode = true;
    Form->Menus().UpdateHMI_HighlightedMode();
    EXPECT_EQ(checkedName(), QStringLiteral("原装素颜"));
    // The view menu carries the same items.
    EXPECT_EQ(Form->Menus().SubMenu("mnuHighlightedModeGroup")->actions().size(), 6);
}

TEST_F(MainMenuTest, TheOperationPanelShowsHidesAndChangesSides)
{
    TFormVyx4Main_OperationPanel &panel = Form->OperationPanel();
    EXPECT_FALSE(panel.OperationPanelVisible());
    Item("mnuShowOperationPanel")->trigger();
    EXPECT_TRUE(panel.OperationPanelVisible());
    EXPECT_TRUE(Item("mnuShowOperationPanel")->isChecked());
    EXPECT_FALSE(panel.OperationPanelIsOnRight());
    // The place in the splitter is the side: index 0 is left, index 1 is right.
    EXPECT_EQ(panel.Splitter()->indexOf(panel.Panel()), 0);
    // The button names the side the panel would move to, so it reads 右侧 while the panel is on the
    // left and changes with each move.
    EXPECT_EQ(panel.Button("sbtnPanelMoveToAnotherSide")->text(), QStringLiteral("右侧"));
    panel.Button("sbtnPanelMoveToAnotherSide")->click();
    EXPECT_TRUE(panel.OperationPanelIsOnRight());
    EXPECT_EQ(panel.Splitter()->indexOf(panel.Panel()), 1);
    EXPECT_EQ(panel.Button("sbtnPanelMoveToAnotherSide")->text(), QStringLiteral("左侧"));
    // The health checkup and the instructions take turns.
    panel.Button("sbtnPanelToggleToHealthCheckup")->click();
    EXPECT_TRUE(panel.HealthCheckupPanelIsExpanded());
    // Has to close the health checkup itself, since the two share the one panel.
    Item("mnuShowOperatingInstruction")->trigger();
    EXPECT_FALSE(panel.HealthCheckupPanelIsExpanded());
    // The tools menu's health checkup shows the panel on it.
    panel.ShowOperationPanel(false);
    Item("mnuHealthCheckup")->trigger();
    EXPECT_TRUE(panel.OperationPanelVisible());
    EXPECT_TRUE(panel.HealthCheckupPanelIsExpanded());
    // "隐藏" is the reverse of showing: panel, check mark together.
    panel.Button("sbtnPanelHide")->click();
    EXPECT_FALSE(panel.OperationPanelVisible());
    // The mark has to follow although the hiding came from the panel's button and not from the
    // menu item.
    EXPECT_FALSE(Item("mnuShowOperationPanel")->isChecked());
}

TEST_F(MainMenuTest, TheStatusBarTexts)
{
    TFormVyx4Main_StatusBar &bar = Form->StatusBar();
    // The tests below read the panels through the helper; this makes sure that they belong to the
    // bar the window shows.
    ASSERT_EQ(Form->statusBar(), bar.StatusBar());
    // Nothing loaded yet: no basic symbol.
    if (!Form->GetSimpleBuffer() || Form->GetSimpleBuffer()->IsEmpty_Basic()) {
        // With no symbols the totals are zeros beside one page, while the position shows dashes
        // because there is nothing to number.
        bar.UpdateStatusBar_TotalInfo();
        bar.UpdateStatusBar_CartePosInfo();
        EXPECT_EQ(bar.PanelText(4), QStringLiteral("共0小节,1页,0行,0个符号"));
        EXPECT_EQ(bar.PanelText(3), QStringLiteral("第-小节, 第-页,第-行,第-列"));
    }
    EXPECT_EQ(bar.CursorInfo_SymbolInfoText(), QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));

    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // Index 5, counted from 0, is the note 5: four notes take 0 to 3 and the barline takes 4. The
    // caret is therefore in the second measure, as the text below says.
    Form->SetupCaretPos(TrecVyx4CaretPos_Index::Create(5, true), false, false);
    bar.UpdateStatusBar_TotalInfo();
    // The symbol count comes from the model, so the test does not fix how many symbols the melody
    // makes; the two measures are fixed.
    EXPECT_EQ(bar.PanelText(4), QStringLiteral("共2小节,1页,1行,%1个符号").arg(Model().Basic_GetCount()));
    // Compared up to the column, whose value is left open.
    EXPECT_TRUE(bar.PanelText(3).startsWith(QStringLiteral("第2小节, 第1页,第1行,第"))) << bar.PanelText(3).toStdString();
    // Modes and lock texts.
    Form->ViewCommands().Operation_SetEditMode(emLayout);
    EXPECT_EQ(bar.PanelText(0), QStringLiteral("排版"));
    Form->ViewCommands().SetLyricLockMode(2);
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("歌词始终不锁定"));
    // 9 is no lock mode; the bar must say that it is unknown and not keep the text of mode 2 or
    // read past its texts.
    Form->ViewCommands().SetLyricLockMode(9);
    EXPECT_EQ(bar.PanelText(1), QStringLiteral("歌词锁定未知"));
    EXPECT_EQ(TFormVyx4Main_StatusBar::ViewScaleText(0.75f), QStringLiteral("75%"));
}

// The panels stand side by side at their own widths; in a window narrower than the row only
// the symbol panel gives up width, so that the mouse position stays on screen whole, the
// ones after it cut off at the window's right edge; together they never widen the window.
TEST_F(MainMenuTest, ThePanelsKeepTheirWidthsAndNeverWidenTheWindow)
{
    using Bar = TFormVyx4Main_StatusBar;
    int total = 0;
    // 900 comes last, after the widest, so the symbol panel has to give back the width it had
    // gained.
    for (int width : {1266, 1600, 1900, 900}) {
        SCOPED_TRACE(width);
        Form->resize(width, 700);
        QApplication::processEvents();
        // A row whose minimum were wider than the window would force the window open, and the size
        // asked for would not be kept.
        EXPECT_EQ(Form->width(), width);
        EXPECT_LE(Form->minimumSizeHint().width(), width);
        // Runs along the row as the left edge expected of the next panel, so a gap or an overlap
        // shows at the panel where it begins.
        int x = 0;
        total = 0;
        for (int i = 0; i < Bar::PanelCount; ++i) {
            QLabel *p = Form->StatusBar().Panel(i);
            ASSERT_NE(p, nullptr);
            if (i == Bar::ShrinkingPanel) {
                // The one panel that may give way is held between its minimum and its own width;
                // it does not grow into spare room either.
                EXPECT_LE(p->width(), Bar::PanelWidths[i]);
                EXPECT_GE(p->width(), Bar::ShrinkingPanelMinWidth);
            } else {
                EXPECT_EQ(p->width(), Bar::PanelWidths[i]) << i;
            }
            EXPECT_EQ(p->x(), x) << i;
            EXPECT_GT(p->height(), 10) << i;
            x += p->width();
            total += p->width();
        }
        // The first panels are on screen whole, and so is the mouse position wherever the
        // symbol panel's minimum leaves it room.
        QLabel *zoom = Form->StatusBar().Panel(2);
        // The right edge is carried into window coordinates, since the panel's own position is
        // relative to its parent.
        EXPECT_LE(zoom->mapTo(Form.get(), QPoint(zoom->width(), 0)).x(), width);
        // At 900 the mouse position may be cut off, so this is asked from 1266 upwards, where the
        // symbol panel can give up enough room.
        if (width >= 1266) {
            QLabel *position = Form->StatusBar().Panel(6);
            EXPECT_LE(position->mapTo(Form.get(), QPoint(position->width(), 0)).x(), width);
        }
        if (width >= 1900) {
            // With 1900 there is room to spare, so no panel shrinks: the row takes 1740 and leaves
            // 160 free.
            EXPECT_EQ(total, 1740);
        }
    }
}

// The About box names the version the program was built as.
TEST_F(MainMenuTest, TheAboutBoxNamesTheProgramsVersion)
{
    // The version belongs to the whole test process, so it is kept here and put back at the end
    // for the tests that follow.
    const QString old = QApplication::applicationVersion();
    KvProgram_SetApplicationInfo();
    const QString version = QApplication::applicationVersion();
    // Three numbers with dots, such as 1.2.3; an empty version would otherwise agree with an empty
    // About text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    // Gives a part of the text, enough to accept the box; the whole text with the program's name
    // is compared below.
    ExpectMessageBox(true, QStringLiteral("版本：") + version);
    Form->Menus().MenuItem("mnuAbout")->trigger();
    // Stops the test if no box came, because its first entry is read next.
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_EQ(MessageBoxes[0].Text, QStringLiteral("Kelvora\r\n版本：") + version);
    QApplication::setApplicationVersion(old);
}

TEST_F(MainMenuTest, TheCaptionNamesTheFileItsFolderAndTheModifiedMark)
{
    TFormVyx4Main_StatusBar &bar = Form->StatusBar();
    // An empty name loads a new document that belongs to no file, which the caption calls 新建文件 and
    // gives no folder.
    Form->Files().LoadFile(QString(), QString(), false);
    Form->Document().SetModified(true);
    bar.UpdateFormCaption();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Kelvora->新建文件(已修改)"));
    const QString path = Load(kvtest::MainWindowDoc(QStringLiteral("1 2 |")), QStringLiteral("歌.vyxabc"));
    Form->Document().SetModified(true);
    bar.UpdateFormCaption();
    // absolutePath ends without a slash while the caption shows one, so it is added.
    const QString folder = QFileInfo(path).absolutePath() + u'/';
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Kelvora->歌.vyxabc(已修改) ==> ") + folder);
    Form->Document().SetModified(false);
    bar.UpdateFormCaption();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Kelvora->歌.vyxabc ==> ") + folder);
}

TEST_F(MainMenuTest, ApplyingATemplateTakesItsSettingsInOneUndoStep)
{
    // The two documents differ in both paper and melody: 200 by 280 with 1 2 3 here, 210 by 297
    // with 7 7 in the template. That tells what was taken over from what was kept.
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 |"), QStringLiteral("Paper = 200, 280, 20, 20, 20, 20")));
    const QString before = Text();
    const QString templ = WriteDoc(QStringLiteral("t.vyxabc"),
                                   kvtest::MainWindowDoc(QStringLiteral("7 7 |"), QStringLiteral("Paper = 210, 297, 20, 20, 20, 20")));
    EXPECT_TRUE(Form->Menus().ApplyTemplateFile(templ));
    EXPECT_TRUE(Text().contains(QStringLiteral("Paper = 210, 297, 20, 20, 20, 20")));
    EXPECT_TRUE(Text().contains(QStringLiteral("1 2 3 |"))) << "the melody stays";
    Item("mnuUndo")->trigger();
    // A single undo has to bring back the whole earlier text, so the settings can't have been
    // applied in several steps.
    EXPECT_EQ(Text(), before);
}

// "锁定歌词" asks the mode in its dialog and shows the answer; Cancel keeps the mode.
TEST_F(MainMenuTest, TheLyricLockDialogSetsTheModeShown)
{
    {
        kvtest::DialogRunner runner;
        // The script has to exist before the command runs, because the dialog is answered while
        // SelectLyricLockMode is still waiting for it.
        runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode")).Set(QStringLiteral("rdgMode"), 2).OK();
        Form->ViewCommands().SelectLyricLockMode();
    }
    EXPECT_EQ(Form->StatusBar().PanelText(1), QStringLiteral("歌词始终不锁定"));
    {
        kvtest::DialogRunner runner;
        // Mode 1 is chosen before the cancel, so a command that took the value anyway would change
        // the panel from the text of mode 2.
        runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode")).Set(QStringLiteral("rdgMode"), 1).Cancel();
        Form->ViewCommands().SelectLyricLockMode();
    }
    EXPECT_EQ(Form->StatusBar().PanelText(1), QStringLiteral("歌词始终不锁定"));
    EXPECT_TRUE(Reports.isEmpty());
}

// Every document starts with the lyrics locked automatically, whatever was chosen for the
// one before; the status bar says so.
TEST_F(MainMenuTest, LoadingADocumentSetsTheLyricLockToAutomatic)
{
    Load(kvtest::MainWindowDoc(QStringLiteral("1 2 3 |")));
    EXPECT_EQ(Form->StatusBar().PanelText(1), QStringLiteral("歌词自动锁定"));
    // 0 is left out: it is the automatic mode itself, and a load after it could not show that
    // anything was reset.
    for (const int mode : {1, 2}) {
        {
            kvtest::DialogRunner runner;
            runner.Expect(QStringLiteral("TVyx5FormSelectLyricLockMode")).Set(QStringLiteral("rdgMode"), mode).OK();
            Form->ViewCommands().SelectLyricLockMode();
        }
        // Makes sure that the choice took effect; if it had not, the mode would still be automatic
        // and the checks after the load would pass for nothing.
        ASSERT_EQ(int(ViewStatus().LyricLockMode), mode);
        Load(kvtest::MainWindowDoc(QStringLiteral("5 6 |")), QStringLiteral("next.vyxabc"));
        // The mode is read from the command object, the view status and the panel, since a load
        // that reset just one of them would leave the bar and the editing at odds.
        EXPECT_EQ(Form->ViewCommands().LyricLockMode(), 0);
        EXPECT_EQ(ViewStatus().LyricLockMode, llmAuto);
        EXPECT_EQ(Form->StatusBar().PanelText(1), QStringLiteral("歌词自动锁定"));
    }
}

// The ocarina item shows and hides the window made at start-up, and its check follows.
TEST_F(MainMenuTest, TheOcarinaItemTogglesItsWindow)
{
    TVyx4FormTaoDiTool *w = TaoDiTool_Create(Form.get());
    ASSERT_NE(w, nullptr);
    // A fixed start, whatever the window was doing before, so that the first trigger has to show
    // it.
    w->hide();
    QAction *item = Item("mnuShowTaoDiToolWindow");
    item->trigger();
    EXPECT_TRUE(w->isVisible());
    // The command object's answer is checked beside the widget itself, as both must agree with the
    // item's mark.
    EXPECT_TRUE(Form->ViewCommands().TaoDiToolWindowVisible());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(Reports.isEmpty());
}
