// The main menu: five menus arranging the action table's actions, and the clicks that do
// more than forward to one member.
#include "shell/frmVyx4Main.Menus.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/MyUtils.FineTimer.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "core/MyUtils.Windows.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Shell.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.AutoSave.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"
#include "tools/windows/frmVyx4ShowFineTimerResults.h"
#include "tools/files/frmVyx5SaveAsTemplate.h"
#include "tools/files/frmVyx5SelectTemplate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace {

// One line of the menu layout: an item (its action), a separator, or the start and end of
// a submenu (its id, object name and caption).
enum TMainMenuLineKind : uint8_t { mlItem, mlSeparator, mlSubMenu, mlEnd };

// Kind decides which fields count: mlItem uses Item; mlSubMenu uses SubMenu, Name and Caption;
// mlSeparator and mlEnd use none. Fields without a use hold maCount, msCount or nullptr, so they
// match no real action or submenu. CreateMainMenu reads the lines strictly in order, because
// nesting is expressed only by the position of the start and end lines.
struct TrecMainMenuLine
{
    TMainMenuLineKind Kind;
    TVyx4MainAction Item;
    TVyx4MainSubMenu SubMenu;
    const char *Name;
    const char16_t *Caption;
};

constexpr TrecMainMenuLine MainMenu_Item(TVyx4MainAction AItem)
{
    return {mlItem, AItem, msCount, nullptr, nullptr};
}
constexpr TrecMainMenuLine MainMenu_Sub(TVyx4MainSubMenu ASubMenu, const char *AName, const char16_t *ACaption)
{
    return {mlSubMenu, maCount, ASubMenu, AName, ACaption};
}
// Separators and ends carry no data, so one constant of each serves every place in the layout. An
// end line does not name what it closes: it closes the submenu opened last. A missing or extra one
// therefore shifts every line after it into the wrong menu.
constexpr TrecMainMenuLine MainMenu_Sep{mlSeparator, maCount, msCount, nullptr, nullptr};
constexpr TrecMainMenuLine MainMenu_End{mlEnd, maCount, msCount, nullptr, nullptr};

// clang-format off
constexpr TrecMainMenuLine MainMenu_Layout[] = {
    MainMenu_Sub(msFile, "mnuFile", u"文件(&F)"),
        MainMenu_Item(maNewFile), MainMenu_Item(maOpenFile), MainMenu_Item(maSaveFile),
        MainMenu_Item(maSaveAs), MainMenu_Sep,
        MainMenu_Sub(msRecentFiles, "mnuRecentFiles", u"最近打开的文件"), MainMenu_End,
        MainMenu_Item(maOpenFileFromWindowsClipboard), MainMenu_Item(maOpenAutoSaveFile), MainMenu_Sep,
        MainMenu_Sub(msTemplate, "mnuTemplate", u"模板"),
            MainMenu_Item(maTemplate_NewFile), MainMenu_Item(maTemplate_Apply), MainMenu_Sep,
            MainMenu_Item(maTemplate_ClearAll), MainMenu_Item(maTemplate_SaveAs),
        MainMenu_End, MainMenu_Sep,
        MainMenu_Sub(msExport, "mnuExport", u"导出"),
            MainMenu_Item(maExportToImageFile), MainMenu_Item(maExportToPdf),
            MainMenu_Item(maExportToWordDoc), MainMenu_Sep,
            MainMenu_Item(maExportCurrPageOrSelectionToWindowsClipboard), MainMenu_Sep,
            MainMenu_Item(maExportToMidiFile),
        MainMenu_End, MainMenu_Sep,
        MainMenu_Item(maPrint), MainMenu_Sep, MainMenu_Item(maDocInfo), MainMenu_Sep, MainMenu_Item(maExit),
    MainMenu_End,
    MainMenu_Sub(msEdit, "mnuEdit", u"编辑(&E)"),
        MainMenu_Item(maUndo), MainMenu_Item(maRedo), MainMenu_Sep,
        MainMenu_Item(maCopy), MainMenu_Item(maCut), MainMenu_Item(maPaste), MainMenu_Sep,
        MainMenu_Item(maSetupPaper), MainMenu_Item(maSetupTitle), MainMenu_Item(maEditTextFonts),
        MainMenu_Item(maEditNoteFonts), MainMenu_Item(maEditNoteHorzSpacing),
        MainMenu_Item(maEditOptionsParam_VertSpacing_Note), MainMenu_Item(maEditOptionsParam_Arc),
        MainMenu_Item(maEditOptionsParam_Chord), MainMenu_Item(maEditOptionsParam_Accomp),
        MainMenu_Item(maEditOptionsParam_DrumPitchChar), MainMenu_Item(maEditOptionsParam_Lyric),
        MainMenu_Item(maEditOptionsParam_FitFactor), MainMenu_Item(maEditOptionsParam_SpecialMeter),
        MainMenu_Item(maSetHorzSpacingFavoriteToVeryNarrow), MainMenu_Item(maSetHorzSpacingFavoriteToNarrow),
        MainMenu_Item(maSetHorzSpacingFavoriteToNormal), MainMenu_Item(maSetHorzSpacingFavoriteToWidely),
        MainMenu_Item(maSetHorzSpacingFavoriteToVeryWidely), MainMenu_Item(maSetHorzSpacingFavoriteToLinear),
        MainMenu_Item(maSetHorzSpacingFavoriteToSameGap), MainMenu_Item(maSetVertSpacingFavoriteToNarrow),
        MainMenu_Item(maSetVertSpacingFavoriteToNormal), MainMenu_Item(maSetVertSpacingFavoriteToWidely),
    MainMenu_End,
    MainMenu_Sub(msView, "mnuView", u"查看(&V)"),
        MainMenu_Sub(msEditMode, "mnuEditMode", u"编辑模式"),
            MainMenu_Item(maEditMode_Standard), MainMenu_Item(maEditMode_Extend),
            MainMenu_Item(maEditMode_Page), MainMenu_Item(maEditMode_Layout),
        MainMenu_End,
        MainMenu_Sub(msViewScale, "mnuViewScale", u"显示比例"),
            MainMenu_Item(maViewScalePercent25), MainMenu_Item(maViewScalePercent50),
            MainMenu_Item(maViewScalePercent75), MainMenu_Item(maViewScalePercent100),
            MainMenu_Item(maViewScalePercent150), MainMenu_Item(maViewScalePercent200),
            MainMenu_Item(maViewScalePercent500),
        MainMenu_End,
        MainMenu_Sub(msShowAuxInfo, "mnuShowAuxInfo", u"辅助信息"),
            MainMenu_Item(maToggleAuxInfoVisible), MainMenu_Item(maShowAuxInfoAll), MainMenu_Sep,
            MainMenu_Item(maShowAuxInfoGrid), MainMenu_Item(maShowAuxInfoBarNumber),
            MainMenu_Item(maShowAuxInfoLineNumber), MainMenu_Item(maShowAuxInfoPageNumber),
            MainMenu_Item(maShowAuxInfoReturnSymbol), MainMenu_Item(maShowAuxInfoAttachmentsSymbol),
            MainMenu_Item(maShowAuxInfoPageSymbol), MainMenu_Item(maShowAuxInfoLyricVerseStart),
            MainMenu_Item(maShowAuxInfoAWCoefLockedMarker), MainMenu_Item(maShowAuxInfoSymbolAttachIndicator),
            MainMenu_Item(maShowAuxInfoPageMarginMarker), MainMenu_Item(maShowAuxInfoRulesCheckLyric),
            MainMenu_Item(maShowAuxInfoHidedSymbol),
        MainMenu_End,
        MainMenu_Sub(msHighlightedModeGroup, "mnuHighlightedModeGroup", u"多彩模式"), MainMenu_End,
        MainMenu_Item(maShowOperationPanel), MainMenu_Item(maShowStartWorkWindow),
        MainMenu_Item(maShowFloatToolWindow),
    MainMenu_End,
    MainMenu_Sub(msTools, "mnuTools", u"工具(&T)"),
        MainMenu_Item(maApplicationOptions), MainMenu_Item(maAlwaysTop), MainMenu_Item(maSetFileAssociate),
        MainMenu_Sep,
        MainMenu_Item(maHealthCheckup), MainMenu_Item(maCheckMidioutDevice), MainMenu_Sep,
        MainMenu_Item(maCalcKeyAndTempo), MainMenu_Item(maZoomDuration), MainMenu_Item(maRewriteAccidental),
        MainMenu_Item(maTranspose), MainMenu_Item(maAdjustFontSize),
        MainMenu_Item(maProcessAttachmentsOfSelection), MainMenu_Item(maExtractParts),
        MainMenu_Item(maShowTaoDiToolWindow), MainMenu_Item(maSpeedEntry), MainMenu_Sep,
        MainMenu_Item(maShellExecute_CharMap), MainMenu_Item(maShellExecute_EudcEdit), MainMenu_Sep,
        MainMenu_Item(maRedraw),
    MainMenu_End,
    MainMenu_Sub(msHelp, "mnuHelp", u"帮助(&H)"),
        MainMenu_Item(maVideo), MainMenu_Item(maShowQuickStartWindow),
        MainMenu_Item(maShowOperatingInstruction),
        MainMenu_Sub(msTutorial, "mnuTutorial", u"图文教程"),
            MainMenu_Item(maTutorialVideo1), MainMenu_Item(maTutorialVideo2), MainMenu_Sep,
            MainMenu_Item(maTutorial_QuickStart), MainMenu_Item(maTutorial_MakeSong),
            MainMenu_Item(maTutorial_MakeChorus), MainMenu_Item(maTutorial_MakeInstrument),
            MainMenu_Item(maTutorial_MakeXiQu), MainMenu_Item(maTutorial_Layout),
            MainMenu_Item(maTutorial_MelodyAndText), MainMenu_Item(maTutorial_UsingAttachBranch),
            MainMenu_Item(maTutorial_Appendix1), MainMenu_Item(maTutorial_Appendix2),
        MainMenu_End,
        MainMenu_Sub(msDemoSongs, "mnuDemoSongs", u"示范曲谱"), MainMenu_End,
        MainMenu_Item(maVewExported), MainMenu_Item(maWhatsNew), MainMenu_Item(maContact),
        MainMenu_Item(maAbout),
    MainMenu_End,
};
// clang-format on

// Present but never shown: they are there for their keys.
constexpr TVyx4MainAction MainMenu_Hidden[] = {
    maOpenAutoSaveFile,
    maSetHorzSpacingFavoriteToVeryNarrow,
    maSetHorzSpacingFavoriteToNarrow,
    maSetHorzSpacingFavoriteToNormal,
    maSetHorzSpacingFavoriteToWidely,
    maSetHorzSpacingFavoriteToVeryWidely,
    maSetHorzSpacingFavoriteToLinear,
    maSetHorzSpacingFavoriteToSameGap,
    maSetVertSpacingFavoriteToNarrow,
    maSetVertSpacingFavoriteToNormal,
    maSetVertSpacingFavoriteToWidely,
    maSpeedEntry,
};

// Items whose check marks exclude each other, shown as radio items.
constexpr TVyx4MainSubMenu MainMenu_RadioGroups[] = {msEditMode, msViewScale};

// A linear search is enough here: the list is short and is asked once for each item while the menu
// is built.
bool MainMenu_IsHidden(TVyx4MainAction AItem)
{
    for (TVyx4MainAction hidden : MainMenu_Hidden)
        if (AItem == hidden)
            return true;
    return false;
}

// The tutorial documents by Tag.
constexpr const char16_t *MainMenu_Tutorials[] = {
    u"VYX5图文教程-快速入门",
    u"VYX5图文教程-怎样打歌谱",
    u"VYX5图文教程-怎样打合唱谱",
    u"VYX5图文教程-怎样打器乐谱",
    u"VYX5图文教程-怎样打戏曲谱",
    u"VYX5图文教程-怎样排版",
    u"VYX5图文教程-怎样谱字混排",
    u"VYX5图文教程-怎样使用临时声部",
    u"VYX5图文教程-附录1：重要界面元素概览",
    u"VYX5图文教程-附录2：常见乐谱元素概览",
};

// The array is created on the first call, with empty addresses, and lives until the program ends.
// It is returned by reference so that SetWebPageAddress writes into the same array that
// WebPageAddress reads. It belongs to no window: an address set once holds for every one.
std::array<QString, TFormVyx4Main_Menus::wpCount> &MainMenu_WebPages()
{
    // The project has no such pages yet: the items stay disabled until one is set.
    static std::array<QString, TFormVyx4Main_Menus::wpCount> pages;
    return pages;
}

} // namespace

// Turns the flat layout into nested menus with a stack of open submenus. For the start of the
// layout, msFile is pushed and receives its items; msRecentFiles is pushed on top of it and popped
// at once, which leaves it empty for the run-time fill; the next item then lands in msFile again.
// The actions come from the action table; this method only places them, sets their visibility and
// gives them their tags.
void TFormVyx4Main_Menus::CreateMainMenu()
{
    // A second call must not build again: it would put a new bar in the window and overwrite the
    // menus kept in FSubMenus.
    if (FMainMenu)
        return;
    FMainMenu = new QMenuBar(&Form);
    FMainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Drawn by the window itself, the same on every desktop (and reachable by tests).
    FMainMenu->setNativeMenuBar(false);
    Form.setMenuBar(FMainMenu);

    TFormVyx4Main_Actions &actions = Form.Actions();
    // Both stacks are pushed and popped together, so their tops describe the same submenu. The
    // layout must open a submenu before its first item or separator and balance each start with an
    // end, since back() and pop_back() on an empty vector are undefined.
    std::vector<QMenu *> stack;
    std::vector<QActionGroup *> groups; // the radio group of each open submenu, or nullptr
    for (const TrecMainMenuLine &line : MainMenu_Layout) {
        switch (line.Kind) {
        case mlSubMenu: {
            // The cast gives both branches one type: a QMenuBar pointer and a QMenu pointer do not
            // convert to each other. The parent also owns the new menu, so deleting the bar
            // deletes the whole tree.
            QWidget *parent = stack.empty() ? static_cast<QWidget *>(FMainMenu) : stack.back();
            auto *menu = new QMenu(QString::fromUtf16(line.Caption), parent);
            // The names are for tests and accessibility; the window keeps the menu by its id.
            menu->setObjectName(QLatin1String(line.Name) + QStringLiteral("Menu"));
            // The menu and the action that opens it get different names: for "mnuFile" the action
            // is "mnuFile" and the menu "mnuFileMenu". SubMenu(const char *) adds the same suffix,
            // so the two places must change together.
            menu->menuAction()->setObjectName(QLatin1String(line.Name));
            menu->menuAction()->setData(0);
            // By default Qt merges neighbouring separators and hides those at a menu's edge.
            // Switched off, the menu shows each separator where the layout puts it.
            menu->setSeparatorsCollapsible(false);
            FSubMenus[line.SubMenu] = menu;
            if (stack.empty())
                FMainMenu->addMenu(menu);
            else
                stack.back()->addMenu(menu);
            // Stays nullptr for an ordinary submenu, and that nullptr is pushed too. Without it an
            // item would find the group of an outer submenu at the top of the stack and join it.
            QActionGroup *group = nullptr;
            for (TVyx4MainSubMenu radio : MainMenu_RadioGroups) {
                if (radio == line.SubMenu) {
                    group = new QActionGroup(menu);
                    // At most one item is checked, but none is allowed as well. The plain
                    // exclusive policy would not let the checked item be cleared by a click.
                    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
                }
            }
            stack.push_back(menu);
            groups.push_back(group);
            break;
        }
        case mlEnd:
            stack.pop_back();
            groups.pop_back();
            break;
        case mlSeparator:
            stack.back()->addSeparator();
            break;
        case mlItem: {
            // The menu shows the table's own action object and does not copy it, so a change of
            // its text, shortcut, check mark or enabled state appears here without further work.
            QAction *a = actions.Action(line.Item);
            // The action's data serves as its tag, 0 unless set otherwise. The tutorial tags are
            // written after this loop for that reason: set earlier, they would be reset here.
            a->setData(0);
            a->setVisible(!MainMenu_IsHidden(line.Item));
            stack.back()->addAction(a);
            if (QActionGroup *group = groups.back())
                group->addAction(a);
            break;
        }
        }
    }
    // The tag is the index into MainMenu_Tutorials, and the action is found by adding it to
    // maTutorial_QuickStart. The tutorial actions must therefore be consecutive in the enumeration
    // and in the order of the array: tag 0 is the quick start, tag 5 the document on layout, tag 9
    // the second appendix. A document added to one list only would shift or break this pairing.
    for (int tag = 0; tag < int(std::size(MainMenu_Tutorials)); ++tag)
        actions.Action(TVyx4MainAction(maTutorial_QuickStart + tag))->setData(tag);
    actions.UpdateActions();
    // The submenus filled at run time.
    AttachHighlightedModeGroupMenu();
    CreateDemoSongsMenu();
    RecreateRecentFilesMenu_Items();
}

// The bound check makes msCount, the "no submenu" value of the layout lines, give nullptr instead
// of reading past the array.
QMenu *TFormVyx4Main_Menus::SubMenu(TVyx4MainSubMenu ASubMenu) const
{
    return ASubMenu < msCount ? FSubMenus[ASubMenu] : nullptr;
}

// Takes the layout's name, such as "mnuExport", and searches the window's whole object tree for
// "mnuExportMenu". This works because every menu descends from the bar, which is a child of the
// window. An unknown name gives nullptr.
QMenu *TFormVyx4Main_Menus::SubMenu(const char *AName) const
{
    return Form.findChild<QMenu *>(QLatin1String(AName) + QStringLiteral("Menu"));
}

// Splits an action's shortcut into the virtual key and shift state that key handling compares.
// Both results are zeroed first, so a missing action or an empty shortcut leaves them at 0. For
// Ctrl+Shift+S the state becomes ssShift | ssCtrl.
bool TFormVyx4Main_Menus::KeyOfShortCut(const QAction *AItem, uint16_t &AVk, TShiftState &AShift)
{
    AVk = 0;
    AShift = 0;
    if (!AItem || AItem->shortcut().isEmpty())
        return false;
    // Only the first chord of the sequence is looked at; a shortcut of several chords is treated
    // as if it ended there. Modifiers other than Shift, Alt and Ctrl are dropped below.
    const QKeyCombination k = AItem->shortcut()[0];
    AVk = plat::shell::VirtualKeyOf(k.key());
    const Qt::KeyboardModifiers m = k.keyboardModifiers();
    AShift = TShiftState(((m & Qt::ShiftModifier) ? ssShift : 0) | ((m & Qt::AltModifier) ? ssAlt : 0) |
                         ((m & Qt::ControlModifier) ? ssCtrl : 0));
    // A Qt key for which VirtualKeyOf gives 0 counts as no shortcut. AShift may already be filled
    // in that case, so callers go by the result and not by the values.
    return AVk != 0;
}

// Finds the item whose shortcut is this key and runs it. True means that the key was used up,
// false that the caller may still handle it. The first match decides: when that item is disabled
// the search ends with false, even if a later item has the same key.
bool TFormVyx4Main_Menus::RunMainMenuItemOfKey(uint16_t AVk, TShiftState AShift)
{
    if (!FMainMenu || AVk == 0)
        return false;
    // The comparison below is exact and KeyOfShortCut yields these three bits only; another bit
    // left in the state would keep every shortcut from matching.
    AShift &= ssShift | ssAlt | ssCtrl;
    // The menus' items in menu order, submenus with their items.
    std::vector<QMenu *> menus;
    for (QAction *top : FMainMenu->actions())
        if (top->menu())
            menus.push_back(top->menu());
    // The vector grows while it is walked. The index and the fresh size() on each pass pick up the
    // submenus appended inside; an iterator could be invalidated by push_back. As submenus go to
    // the end, their items are tried after the direct items of all top-level menus, which matters
    // when two items share a key.
    for (size_t i = 0; i < menus.size(); ++i) {
        for (QAction *a : menus[i]->actions()) {
            if (a->menu()) {
                menus.push_back(a->menu());
                continue;
            }
            uint16_t vk = 0;
            TShiftState shift = 0;
            if (!KeyOfShortCut(a, vk, shift) || vk != AVk || shift != AShift)
                continue;
            // A hidden item is disabled to Qt, but its key still works: run its row.
            if (TVyx4MainAction id; Form.Actions().IdOf(a, id)) {
                // The state is asked of the action table at this moment and not of the QAction,
                // which would report a hidden item such as maSpeedEntry as disabled and make its
                // key dead.
                if (!Form.Actions().IsEnabledNow(id))
                    return false;
                // The result of the action itself is not passed on: true says that the key found
                // its item, not that the command succeeded.
                Form.Actions().Run(id);
                return true;
            }
            // Reached by an action that has no row in the action table. A disabled QAction ignores
            // trigger(), so it is tested first; otherwise the key would be reported as used with
            // nothing done.
            if (!a->isEnabled())
                return false;
            a->trigger();
            return true;
        }
    }
    return false;
}

// Opens a top-level menu for Alt and its letter, with neither Shift nor Ctrl held. Alt+F builds
// "&F", which is found in the caption "文件(&F)", and that menu becomes the active one. The code of
// a letter key is its capital letter, hence the range 'A' to 'Z'; digits and function keys fall
// outside it.
bool TFormVyx4Main_Menus::OpenMainMenuOfMnemonic(uint16_t AVk, TShiftState AShift)
{
    if (!FMainMenu || (AShift & (ssShift | ssAlt | ssCtrl)) != ssAlt || AVk < 'A' || AVk > 'Z')
        return false;
    const QString mnemonic = QStringLiteral("&") + QChar(AVk);
    for (QAction *top : FMainMenu->actions()) {
        // Hidden and disabled menus are passed over, so a later menu with the same letter can
        // still answer.
        if (!top->menu() || !top->isVisible() || !top->isEnabled() ||
            !top->text().contains(mnemonic, Qt::CaseInsensitive))
            continue;
        FMainMenu->setActiveAction(top);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Clicks that do more than forward

bool TFormVyx4Main_Menus::mnuOpenFileFromWindowsClipboardClick()
{
    QString name = TQvMyUtilsWindows::GetFileNameFromClipboard();
    // The extension is compared without regard to case, so "SONG.VYXABC" is accepted. Another kind
    // of file is treated like an empty clipboard, and one message covers both.
    if (!name.endsWith(QStringLiteral(".vyxabc"), Qt::CaseInsensitive))
        name.clear();
    if (name.isEmpty()) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("Windows剪贴板当中没有vyxabc文件！"), QString());
        return false;
    }
    // A name whose file has gone would load nothing without a word.
    if (!QFileInfo::exists(name)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("文件不存在：%1").arg(name), QString());
        return false;
    }
    // Asked only once the file is known to exist, so that nobody has to decide about unsaved
    // changes for an open that cannot happen. A refusal leaves the current document loaded.
    if (!Form.Files().CheckIfOpenFileIsModified())
        return false;
    return Form.Files().LoadFile(name, QString(), true);
}

// AFavorite is the ordinal of a TVyx4HorzSpacingFavorites value. When EnumFromOrd does not accept
// it, the method returns false and the document stays as it is. The vertical counterpart works the
// same way with its own enumeration.
bool TFormVyx4Main_Menus::mnuSetHorzSpacingFavoriteClick(int32_t AFavorite)
{
    TVyx4HorzSpacingFavorites favorite;
    if (!EnumFromOrd(AFavorite, favorite))
        return false;
    return Form.Commands().Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(favorite);
}

bool TFormVyx4Main_Menus::mnuSetVertSpacingFavoriteClick(int32_t AFavorite)
{
    TVyx4VertSpacingFavorites favorite;
    if (!EnumFromOrd(AFavorite, favorite))
        return false;
    return Form.Commands().Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(favorite);
}

bool TFormVyx4Main_Menus::mnuAlwaysTopClick()
{
    // The window flag itself is the state that is toggled; there is no second field that could
    // disagree with it.
    const bool bTop = !(Form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Must be read before the flag changes, because isVisible() is false afterwards. Only a window
    // that was visible is shown again, so a hidden one does not pop up.
    const bool bVisible = Form.isVisible();
    Form.setWindowFlag(Qt::WindowStaysOnTopHint, bTop);
    // Changing a window flag hides the window.
    if (bVisible)
        Form.show();
    return true;
}

bool TFormVyx4Main_Menus::mnuRedrawClick()
{
    // Read before anything else: the redraw may take long enough for a key to be let go.
    return mnuRedrawClick_Shift(TQvMyUtilsWindows::GetShiftState());
}

// Redraws in every case; the keys only add a display afterwards. Shift alone shows the measured
// time and the sizes of the two font path caches, Ctrl alone the cursor information. The state is
// compared as a whole, so Ctrl+Shift or Alt gives the plain redraw.
bool TFormVyx4Main_Menus::mnuRedrawClick_Shift(TShiftState AShift)
{
    const TShiftState shift = AShift & (ssShift | ssAlt | ssCtrl);
    // Start and Stop enclose the redraw alone, so the time that the report window stays open is
    // not part of the result.
    TQvFineTimer::Start(TFormVyx4Main::ProfileTimer);
    Form.ViewCommands().Operation_Redraw();
    TQvFineTimer::Stop(TFormVyx4Main::ProfileTimer);
    if (shift == ssShift) {
        const QStringList report = TQvFineTimer::FineTimerResults(TFormVyx4Main::ProfileTimer);
        const TVyx4MusicFont &font = MusicFont();
        TVyx4FormShowFineTimerResults::Execute(&report, font.CachedTextPathArray_GetItemCount(),
                                               font.CachedCoreCharPathArray_GetItemCount());
    } else if (shift == ssCtrl) {
        Form.AutoSave().Test_ShowCursorInfo();
    }
    return true;
}

// Gives the document's name without folder or extension. A tag outside the array, negative ones
// included, gives an empty string, which mnuTutorialClick takes as "no such document" and answers
// with false and no message.
QString TFormVyx4Main_Menus::TutorialBaseName(int32_t ATag)
{
    if (ATag < 0 || ATag >= int32_t(std::size(MainMenu_Tutorials)))
        return QString();
    return QString::fromUtf16(MainMenu_Tutorials[ATag]);
}

bool TFormVyx4Main_Menus::mnuTutorialClick(int32_t ATag)
{
    const QString name = TutorialBaseName(ATag);
    if (name.isEmpty())
        return false;
    return LoadHelpFile(name);
}

bool TFormVyx4Main_Menus::LoadHelpFile(const QString &AHelpFileName)
{
    // "help/" is appended directly, so InstalledDataFolder() has to end with a separator. The
    // caller passes the bare name; for tag 0 the path ends in "help/VYX5图文教程-快速入门.pdf".
    const QString path = plat::shell::InstalledDataFolder() + QStringLiteral("help/") + AHelpFileName + QStringLiteral(".pdf");
    if (!QFileInfo::exists(path)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("没有找到文件:\r\n%1").arg(path), QString());
        return false;
    }
    // Through xdg-open, which tells no failure to its caller: a PDF without a viewer set is
    // caught before anything starts, and the message says what to do.
    if (!plat::shell::Shell_OpenDocument(path)) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("打开文件失败，原因可能是没有与pdf文件关联的应用程序.\r\n\r\n"
                           "解决办法：在网上搜索“pdf阅读器”之类的软件，下载安装即可."),
            QString());
        return false;
    }
    return true;
}

bool TFormVyx4Main_Menus::mnuWhatsNewClick()
{
    const QString path = plat::shell::InstalledDataFolder() + QStringLiteral("help/What's New.txt");
    if (!QFileInfo::exists(path)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("没有找到文件:\r\n%1").arg(path), QString());
        return false;
    }
    // Both failures, a missing file and a failed start, are told to the user here, so a caller
    // needs the result only to know whether the text was opened.
    if (!TQvMyUtilsWindows::MyShellExecute(path)) {
        TQvMyUtilsWindows::MyMessageBox_OK(
            QStringLiteral("打开文件失败，原因可能是没有与文本文件关联的应用程序:\r\n%1").arg(path), QString());
        return false;
    }
    return true;
}

QString TFormVyx4Main_Menus::AboutText()
{
    QString version = QApplication::applicationVersion();
    // The version is whatever the application object was given at start-up; the dash keeps the
    // second line from ending after its colon when none was set.
    if (version.isEmpty())
        version = QStringLiteral("-");
    return QStringLiteral("Kelvora\r\n版本：%1").arg(version);
}

bool TFormVyx4Main_Menus::mnuAboutClick()
{
    TQvMyUtilsWindows::MyMessageBox_OK(AboutText(), QStringLiteral("关于"));
    return true;
}

QString TFormVyx4Main_Menus::WebPageAddress(TWebPage APage)
{
    // An index out of range looks the same as a page without an address: both give an empty
    // string, and mnuVisitWebPageClick then returns false without starting anything.
    return APage < wpCount ? MainMenu_WebPages()[APage] : QString();
}

void TFormVyx4Main_Menus::SetWebPageAddress(TWebPage APage, const QString &AAddress)
{
    if (APage < wpCount)
        MainMenu_WebPages()[APage] = AAddress;
}

bool TFormVyx4Main_Menus::mnuVisitWebPageClick(TWebPage APage)
{
    const QString address = WebPageAddress(APage);
    if (address.isEmpty())
        return false;
    return TQvMyUtilsWindows::MyVisitURL(address, true);
}

// ---------------------------------------------------------------------------------
// Templates

bool TFormVyx4Main_Menus::mnuTemplate_NewFileClick()
{
    TrecVyx5FormInfo_SelectTemplate info;
    if (!TVyx5FormSelectTemplate::Execute(info) || info.FileName.isEmpty())
        return false;
    // The template is chosen first and the unsaved document asked about second, so cancelling the
    // choice costs no question. After a refusal here the template is dropped and the document
    // stays.
    if (!Form.Files().CheckIfOpenFileIsModified())
        return false;
    // A new, unnamed document with the template's text as it stands.
    Form.Files().LoadFile(QString(), info.FileName, true);
    return true;
}

// The user can back out twice, at the warning and at the choice of the template, before the
// document is touched. There is no question about unsaved changes as for a new file, because the
// same document stays open and is only edited.
bool TFormVyx4Main_Menus::mnuTemplate_ApplyClick()
{
    if (!TQvMyUtilsWindows::MyOkCancelBox(
            QStringLiteral("此功能将会保留下述内容:\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n"
                           "(5) 页面符号\r\n\r\n将会改变以下内容(来自模板文件)：\r\n(1) 标题各元素的垂直位置\r\n"
                           "(2) 页面设置\r\n(3) 字体设置\r\n(4) 间距、行距设置\r\n(5) 其他设置(位于编辑菜单当中)\r\n\r\n"
                           "是否继续？\r\n"),
            QStringLiteral("警告")))
        return false;
    TrecVyx5FormInfo_SelectTemplate info;
    if (!TVyx5FormSelectTemplate::Execute(info) || info.FileName.isEmpty())
        return false;
    return ApplyTemplateFile(info.FileName);
}

bool TFormVyx4Main_Menus::mnuTemplate_SaveAsClick()
{
    TrecVyx5FormInfo_SaveAsTemplate info;
    if (!TVyx5FormSaveAsTemplate::Execute(info) || info.FileName.isEmpty())
        return false;
    const QString folder = QFileInfo(info.FileName).absolutePath();
    if (!QDir(folder).exists()) {
        // A missing folder is created with all its parents, but this call still ends with false
        // and saves nothing. The message says whether the folder was made; if it was, repeating
        // the command gets past this check.
        const bool bMade = QDir().mkpath(folder);
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("指定的路径不存在：\r\n") + folder +
                                               QStringLiteral("\r\n本次操作失败.\r\n\r\n") +
                                               (bMade ? QStringLiteral("已经成功创建了新路径. 再次操作即可成功.")
                                                      : QStringLiteral("创建新路径失败.")),
                                           QString());
        return false;
    }
    // Written like a save: whole, or the old file stays.
    return Form.Document().SaveFile(info.FileName, false);
}

// ---------------------------------------------------------------------------------
// The operation panel

bool TFormVyx4Main_Menus::OperationPanelVisible() const
{
    return Form.OperationPanel().OperationPanelVisible();
}

bool TFormVyx4Main_Menus::mnuShowOperationPanelClick()
{
    Form.OperationPanel().ShowOperationPanel(!OperationPanelVisible());
    return true;
}

bool TFormVyx4Main_Menus::mnuShowOperatingInstructionClick()
{
    // Shown outright instead of toggled, so choosing the item while the panel is already open does
    // not close it.
    Form.OperationPanel().ShowOperationPanel(true);
    Form.OperationPanel().sbtnPanelToggleToOperatingInstructionClick();
    return true;
}

namespace {

// The title section's "LinePos = ..." line; -1 when it has none.
int32_t MainMenu_TitleLinePosLine(const TVyx4ABCBuffer &ABuffer)
{
    // The result is a line index in the whole buffer, not within the section, so it can be used
    // directly with LineRangeArray. The first matching line wins.
    const TQvRange lines = ABuffer.GetLineIndexRange_SectionTitle();
    if (!lines.IsNonEmpty())
        return -1;
    for (int32_t i = lines.StartIndex; i < lines.StartIndex + lines.Length; ++i) {
        // The 7 below is the length of "LinePos". What follows it must start with '=' after blanks
        // are removed: "linepos  = 3" matches, "LinePosX = 3" does not.
        const QString line = ABuffer.GetABCTextOfLine(i).trimmed();
        if (line.startsWith(QStringLiteral("LinePos"), Qt::CaseInsensitive) &&
            line.mid(7).trimmed().startsWith(QLatin1Char('=')))
            return i;
    }
    return -1;
}

} // namespace

// Gathers the changes as a list of replacements and applies them in one go at the end. Every
// target position is measured in dst, the document's text before any change, so the items must not
// be applied one at a time while the list is being built: the first would move the text under the
// others.
bool TFormVyx4Main_Menus::ApplyTemplateFile(const QString &ATemplateFileName)
{
    QString text;
    if (!KvReadTextFile(ATemplateFileName, text)) {
        TQvMyUtilsWindows::MyMessageBox_OK(QStringLiteral("打开文件失败!"), QString());
        return false;
    }
    // The ranges found in src refer to the adjusted text and not to the raw file, so template text
    // must always be taken from src and never from the string that was read.
    const TVyx4ABCBuffer src(ABC_AdjustLineBreak(text));
    const TVyx4ABCBuffer dst(Form.Document().GetABCText());
    TVyx4ABCTextReplaceItems items;
    TrecVyx4ABCTextReplaceItem item;
    // The settings sections come whole from the template.
    for (TVyx4ABCSectionType section : {astOptions, astFonts}) {
        // from is a range in the template and to a range in the document; they are not
        // interchangeable. A section that either side lacks is skipped, and the document then
        // keeps what it has.
        const TQvRange from = src.GetSectionABCTextRange(section);
        const TQvRange to = dst.GetSectionABCTextRange(section);
        if (!from.IsValid() || !to.IsValid())
            continue;
        item.Initialize(to, src.GetABCTextFromRange(from));
        ABC_TextReplaceItems_Add(items, item);
    }
    // Of the title only where its lines stand; its texts stay the document's.
    const int32_t fromLine = MainMenu_TitleLinePosLine(src);
    if (fromLine >= 0) {
        QString newLine = src.GetABCTextOfLine(fromLine);
        // The template's line may come without its line end, for instance as the last line of the
        // file. Without the '\r' it would run together with the line that follows it in the
        // document.
        if (!newLine.endsWith(QLatin1Char('\r')))
            newLine += QLatin1Char('\r');
        // Three cases follow: the document has a position line, which is replaced; it has a title
        // section without one, and the line is inserted; or it has no title section, and nothing
        // is added, since the line would have no section to belong to.
        const int32_t toLine = MainMenu_TitleLinePosLine(dst);
        const TQvRange title = dst.GetLineIndexRange_SectionTitle();
        if (toLine >= 0) {
            item.Initialize(dst.LineRangeArray[toLine], newLine);
            ABC_TextReplaceItems_Add(items, item);
        } else if (title.IsNonEmpty()) {
            // After the section's first line, ".Title".
            item.InitializeForInsert(dst.LineRangeArray[title.StartIndex].GetEndIndex() + 1, newLine);
            ABC_TextReplaceItems_Add(items, item);
        }
    }
    // Empty when the template shares no section with the document and offers no usable position
    // line. The document is left alone, and false is the only sign of it.
    if (items.empty())
        return false;
    Form.Commands().ApplyPlan_Keep(items, false);
    return true;
}
