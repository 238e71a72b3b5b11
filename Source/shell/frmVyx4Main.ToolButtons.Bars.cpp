// The bars and their buttons, in the window's order: what each button shows and does.
#include "shell/frmVyx4Main.ToolButtons.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.DropdownMenus.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using TShift = TFormVyx4Main_ToolButtons::TShiftState;
using TDef = TFormVyx4Main_ToolButtons::TrecButtonDef;

namespace {

// Reads the hint up to its terminating zero, so AText must be a zero-terminated UTF-16 string,
// which the u"..." literals in the tables below are. The result is a QString with its own copy of
// the characters.
QString ToolBars_Text(const char16_t *AText)
{
    return QString::fromUtf16(AText);
}

// A button of its own: name, hint, icon and click.
TDef ToolBars_Def(const char *AName, const char16_t *AHint, const char *AIcon,
                  std::function<void(TShift)> AClick = {})
{
    // The four values fill the first members of TrecButtonDef in their declared order, so
    // reordering those members would break this. The icon name is decoded as UTF-8 because some
    // names hold Chinese characters, such as the bracket icons of the accompaniment marks. With
    // AClick left out the click stays empty: such a button gets its work from AttachDropdownMenus,
    // which finds it by name.
    return TDef{AName, ToolBars_Text(AHint), QString::fromUtf8(AIcon), std::move(AClick)};
}

// A button on a row of the action table.
TDef ToolBars_Row(const char *AName, const char16_t *AHint, const char *AIcon, TVyx4MainAction ARow)
{
    // The click is left empty on purpose: the button's work comes from the action row set on the
    // next line.
    TDef d{AName, ToolBars_Text(AHint), QString::fromUtf8(AIcon), {}};
    d.Row = ARow;
    return d;
}

// Wraps another definition, as in ToolBars_Checkable(ToolBars_Def(...)). ADef is taken by value,
// so the flag is set on a copy and the finished definition is handed back for AddButton.
TDef ToolBars_Checkable(TDef ADef)
{
    ADef.bCheckable = true;
    return ADef;
}

// Its click drops its menu down.
TDef ToolBars_DropDown(const char *AName, const char16_t *AHint, const char *AIcon)
{
    // No menu is given here. AttachDropdownMenus sets it later under the same AName, so a new
    // drop-down button also needs a row in that method's menu table.
    TDef d{AName, ToolBars_Text(AHint), QString::fromUtf8(AIcon), {}};
    d.bDropDownOnClick = true;
    return d;
}

} // namespace

// The order of the calls is the order of the buttons, and the separators mark the groups. Three
// buttons (open, export and print, help) make their menus at their first click, while the title,
// font size and highlighted mode buttons receive theirs from AttachDropdownMenus.
void TFormVyx4Main_ToolButtons::CreateMainBar()
{
    QToolBar *bar = NewToolBar("ToolBarMain", QStringLiteral("主工具栏"));
    // The click lambdas capture f by reference. Since f is itself a reference, they end up bound
    // to the window object and not to this local name, so they stay valid after the method
    // returns, as long as the window lives.
    TFormVyx4Main &f = Form;
    AddButton(bar, ToolBars_Row("tbtnNewFile", u"新建文档. 快捷键Ctrl+N", "new-file", maNewFile));
    AddButton(bar, ToolBars_Def("tbtnOpenFile", u"打开文档. 快捷键Ctrl+O", "open-file", [this](TShift) {
                  // The button is looked up by name at the click, because the lambda is written
                  // before AddButton has made it. The string must therefore equal the name given
                  // in the definition above.
                  QToolButton *b = Button(QStringLiteral("tbtnOpenFile"));
                  // The menu is made at the first click and then kept: on later clicks b->menu()
                  // is set and the creation is passed over. Without the test each click would make
                  // another menu, and QToolButton::setMenu takes no ownership of the one it
                  // replaces.
                  if (b && !b->menu())
                      b->setMenu(Form.Menus().CreateOpenFileMenu());
                  // Comes after setMenu, so that on the first click there is already a menu to
                  // drop down.
                  DropDown(b);
              }));
    AddButton(bar, ToolBars_Row("tbtnSaveFile", u"保存文档. 快捷键Ctrl+S", "save-file", maSaveFile));
    AddSeparator(bar);
    // The shift state is handed on because one button serves two commands: the hint promises undo
    // on a plain click and redo with Shift held.
    AddButton(bar, ToolBars_Def("tbtnUndo", u"撤消. 快捷键Ctrl+Z. 按住Shift点击则是恢复(Ctrl+Shift+Z).", "undo",
                                [this](TShift s) { tbtnUndoClick(s); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnExportAndPrint", u"导出和打印", "export-print", [this](TShift) {
                  QToolButton *b = Button(QStringLiteral("tbtnExportAndPrint"));
                  // The same first-click creation as for the open button: the menu is made once
                  // and reused.
                  if (b && !b->menu())
                      b->setMenu(ExportAndPrintMenu());
                  DropDown(b);
              }));
    AddButton(bar, ToolBars_Def("tbtnPlay", u"播放. 快捷键Ctrl+F9", "play", [&f](TShift) { f.Commands().Operation_Play(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Row("tbtnZoomIn", u"放大. 快捷键Ctrl+=", "zoom-in", maZoomIn));
    AddButton(bar, ToolBars_Row("tbtnZoomOut", u"缩小. 快捷键Ctrl+-", "zoom-out", maZoomOut));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Row("tbtnModeStandard", u"标准模式. 快捷键Ctrl+F1", "mode-standard", maEditMode_Standard));
    AddButton(bar, ToolBars_Row("tbtnModeExtend", u"扩展模式. 快捷键Ctrl+F2", "mode-extend", maEditMode_Extend));
    AddButton(bar, ToolBars_Row("tbtnModePage", u"页面模式. 快捷键Ctrl+F3", "mode-page", maEditMode_Page));
    AddButton(bar, ToolBars_Row("tbtnModeLayout", u"排版模式. 快捷键Ctrl+F4", "mode-layout", maEditMode_Layout));
    AddSeparator(bar);
    // The click toggles the view's own setting and does not read the button's checked mark, unlike
    // the float tool button below, whose mark decides.
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnShowAuxInfo", u"辅助信息. 快捷键F9", "aux-info", [&f](TShift) {
                  f.ViewCommands().Operation_ToggleAuxInfoVisible_NoneOrDefault();
              })));
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnJustifyHorzAll", u"两端对齐", "justify-all", [this, &f](TShift) {
                  f.Commands().Operation_ToggleParagraphJustifyHorz_All();
                  // Runs after the toggle, so the button is brought up to date with the
                  // paragraphs' new state. Called before it, the update would work from the old
                  // state.
                  UpdateButtonStatus_tbtnJustifyHorzAll();
              })));
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnHighlightedMode", u"彩色显示", "highlighted-mode",
                                                   [&f](TShift) { f.ViewCommands().HighlightedMode_Toggle(); })));
    // The shift state goes to the handler since the hint gives the button two directions: larger
    // on a plain click, smaller with Shift. Its menu of further sizes is attached in
    // AttachDropdownMenus.
    AddButton(bar, ToolBars_Def("tbtnAdjustFontSize", u"增大音符、歌词以及标题的字体大小.  按住Shift点击则是减小.",
                                "font-size", [this](TShift s) { tbtnAdjustFontSizeClick(s); }));
    AddButton(bar, ToolBars_DropDown("tbtnEditTitleBlock", u"标题", "title-block"));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnShowFloatTool", u"浮动工具窗口. 快捷键F12", "float-tool",
                                                   [this, &f](TShift) {
                                                       // Here the button leads and the window follows. Qt
                                                       // flips a checkable button before it reports the
                                                       // click, so the state read here is already the new
                                                       // one: a click on the unchecked button reads true
                                                       // and shows the tool.
                                                       f.Tools().Operation_ShowFloatTool(
                                                           ButtonChecked("tbtnShowFloatTool", false));
                                                   })));
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnShowOperationPanel", u"操作面板", "operation-panel",
                                                   [this, &f](TShift) {
                                                       // As with the float tool, the state after the click
                                                       // is passed on, so checked means shown.
                                                       f.OperationPanel().ShowOperationPanel(
                                                           ButtonChecked("tbtnShowOperationPanel", false));
                                                   })));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnHelp", u"帮助", "help", [this](TShift) {
                  QToolButton *b = Button(QStringLiteral("tbtnHelp"));
                  // The help menu too is made at the first click and kept on the button.
                  if (b && !b->menu())
                      b->setMenu(HelpMenu());
                  DropDown(b);
              }));
}

// Makes two bars: the symbols, then the command buttons. Several definitions here have no click
// (the meters, set duration, arcs, lyrics and others). AttachDropdownMenus connects those by name,
// and a name that it can't find is passed over silently, so a renamed button must be renamed in
// its tables too.
void TFormVyx4Main_ToolButtons::CreateStandardBars()
{
    TFormVyx4Main &f = Form;
    TFormVyx4Main_Commands &c = f.Commands();
    QToolBar *bar = NewToolBar("ToolBarModeStandard_BasicSymbols", QStringLiteral("标准模式-基本符号"));
    // The note buttons: middle octave first, then high and low; they act on press.
    static const struct
    {
        // Relative to the middle octave: 0 is middle, 1 high, -1 low. It goes unchanged to the
        // press handler, while the icon name uses it shifted by one.
        int32_t Octave;
        // Ends the button's name after the note's number, which keeps the names of the three
        // octaves apart.
        const char *Suffix;
        const char16_t *Hint;
    } octaves[] = {{0, "Mid", u"中音"}, {1, "High", u"高音"}, {-1, "Low", u"低音"}};
    // Three octaves of seven notes give 21 buttons. The outer loop is the octave, so 1 to 7 of one
    // octave stand side by side.
    for (const auto &o : octaves) {
        for (int32_t d = 1; d <= 7; ++d) {
            // For d = 3 in the high octave this gives tbtnModeStandard_BasicSymbol_Note_3High.
            const QByteArray name = QByteArray("tbtnModeStandard_BasicSymbol_Note_") + QByteArray::number(d) + o.Suffix;
            // One is added so that the number in the icon name is never negative: low gives 0,
            // middle 1, high 2. The high 3 thus uses sign/note-3-2 and the low 3 sign/note-3-0.
            const QByteArray icon = QByteArray("sign/note-") + QByteArray::number(d) + "-" + QByteArray::number(o.Octave + 1);
            // The definition takes a pointer into the local name, unlike the other buttons, whose
            // names are literals. The pointer is good until this pass of the loop ends, so
            // AddButton has to be called within it. The click is empty because press and release
            // do the work.
            TDef def{name.constData(),
                     ToolBars_Text(o.Hint) + QString::number(d) +
                         QStringLiteral(". 按住Shift为升号, Ctrl添加前倚音, Alt添加和弦音"),
                     QString::fromLatin1(icon), {}};
            QToolButton *b = AddButton(bar, def);
            // Octave and d are captured by value. The presses come long after the loop has ended,
            // when a reference to d would point at a variable that is gone.
            const int32_t octave = o.Octave;
            // Connected to pressed and not to a click, so the note is handled as the button goes
            // down and the release can be handled separately. The button is also the context
            // object, so the connection ends when the button is destroyed.
            QObject::connect(b, &QToolButton::pressed, b, [this, d, octave] {
                // Prefers the shift state stored with the mouse press while its flag says it is
                // valid. Otherwise the current state is asked for, as when the press comes from
                // the keyboard, which also makes Qt emit pressed.
                const TShiftState shift = FbMouseShiftValid ? FMouseShift : plat::shell::GetShiftState();
                // The stored state is good for one press. Left valid, it would be used again by a
                // later press, which could then act on modifier keys that are no longer held.
                FbMouseShiftValid = false;
                // The mask lets through Shift, Alt and Ctrl and drops any other bit, so the
                // handler can compare the value without minding the rest. By the hint, Shift makes
                // a sharp, Ctrl adds a grace note before and Alt adds a chord note.
                tbtnModeStandard_BasicSymbol_Note_MouseDown(
                    d, octave, shift & (plat::shell::ssShift | plat::shell::ssAlt | plat::shell::ssCtrl));
            });
            // The counterpart of the press. Qt also emits released when the mouse is dragged off
            // the held button, and pressed again when it comes back, so one hold of the mouse can
            // give more than one pair of calls.
            QObject::connect(b, &QToolButton::released, b, [this] { tbtnModeStandard_BasicSymbol_Note_MouseUp(); });
        }
        // Inside the octave loop, so the last separator also parts the low notes from the rest
        // button that follows.
        AddSeparator(bar);
    }
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_Rest", u"休止符. 快捷键0", "sign/rest",
                                [this](TShift) { tbtnModeStandard_BasicSymbol_Note_RestClick(); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_X", u"节奏符X. 快捷键Shift+X", "sign/x-note",
                                [this](TShift) { tbtnModeStandard_BasicSymbol_Note_XClick(); }));
    AddSeparator(bar);
    // The argument is the direction: false raises the octave here, and true lowers it in the next
    // button.
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_OctaveUp", u"升高八度", "sign/octave-up",
                                [&c](TShift) { c.Operation_ChangeNote_Octave(false); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_OctaveDow", u"降低八度", "sign/octave-down",
                                [&c](TShift) { c.Operation_ChangeNote_Octave(true); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_Underline", u"切换减时线数量. 快捷键Shift+-",
                                "sign/underline", [&c](TShift) { c.Operation_ToggleUnderline_CaretOrSelection(false); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_Rightline", u"切换増时线数量. 快捷键为减号(或者L)",
                                "sign/rightline", [&c](TShift) { c.Operation_ChangeNote_ToggleRightline_CaretOrSelection(); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Note_RightDot", u"切换附点数量. 快捷键为句点",
                                "sign/rightdot", [&c](TShift) { c.Operation_ChangeNote_ToggleRightDot_CaretOrSelection(); }));
    AddSeparator(bar);
    static const struct
    {
        const char *Name;
        const char16_t *Hint;
        const char *Icon;
        // These ss values belong to TVyx4Accidental. The shift states with the same prefix are
        // written with plat::shell in front, so the two should not be mixed up when a row is
        // added.
        TVyx4Accidental Value;
    } accidentals[] = {
        {"tbtnModeStandard_BasicSymbol_Accidental_Sharp", u"升号", "sign/sharp", ssSharp},
        {"tbtnModeStandard_BasicSymbol_Accidental_Flat", u"降号", "sign/flat", ssFlat},
        {"tbtnModeStandard_BasicSymbol_Accidental_Natural", u"还原号", "sign/natural", ssNatural},
        {"tbtnModeStandard_BasicSymbol_Accidental_None", u"去掉升降号", "sign/accidental-none", ssNone},
    };
    for (const auto &a : accidentals) {
        // Copied out of the row so that the lambda holds the value itself and needs nothing from
        // the table. The last row passes ssNone through the same command, which by its hint takes
        // the accidental away.
        const TVyx4Accidental value = a.Value;
        AddButton(bar, ToolBars_Def(a.Name, a.Hint, a.Icon,
                                    [&c, value](TShift) { c.Operation_ChangeNote_SetAccidental_CaretOrSelection(value, false); }));
    }
    AddSeparator(bar);
    static const struct
    {
        const char *Name;
        const char16_t *Hint;
        const char *Icon;
        // The mark that the button's click adds or removes. The command receives this value alone
        // to tell the six buttons apart.
        TVyx4Articulation Value;
    } articulations[] = {
        {"tbtnModeStandard_BasicSymbol_Articulation_DunYin", u"添加或删除技法记号-顿音. 快捷键F7", "music/DunYin", mfsaDunYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_ZhongYin", u"添加或删除技法记号-重音", "music/ZhongYin", mfsaZhongYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_BaoChiYin", u"添加或删除技法记号-保持音", "music/BaoChiYin",
         mfsaBaoChiYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_YanYin", u"添加或删除技法记号-延长音", "music/YanYin", mfsaYanYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_BoYin", u"添加或删除技法记号-波音", "music/BoYin", mfsaBoYin},
        {"tbtnModeStandard_BasicSymbol_Articulation_ChanYin", u"添加或删除技法记号-颤音", "music/ChanYin", mfsaChanYin},
    };
    // A new articulation needs only a row in the table: the name, hint, icon and click are all
    // taken from it.
    for (const auto &a : articulations) {
        const TVyx4Articulation value = a.Value;
        AddButton(bar, ToolBars_Def(a.Name, a.Hint, a.Icon,
                                    [&c, value](TShift) { c.Operation_AddOrRemoveArticulation(value, false); }));
    }
    AddSeparator(bar);
    static const struct
    {
        const char *Name;
        const char16_t *Hint;
        const char *Icon;
        // The style of the bar line that the click inserts.
        TVyx4BarlineStyle Value;
    } barlines[] = {
        {"tbtnModeStandard_BasicSymbol_Barline_Normal", u"插入小节线", "sign/barline-normal", blsNormal},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatStart", u"插入反复开始小节线", "sign/barline-repeat-start",
         blsRepeatStart},
        {"tbtnModeStandard_BasicSymbol_Barline_RepeatEnd", u"插入反复结束小节线", "sign/barline-repeat-end",
         blsRepeatEnd},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", u"插入终止线.    点击右侧小箭头会有更多内容",
         "sign/barline-final", blsFinal},
    };
    for (const auto &b : barlines) {
        // Held by value in the click, as with the accidentals. The final bar line's button gets a
        // menu besides its click: AttachDropdownMenus adds the arrow that its hint speaks of.
        const TVyx4BarlineStyle value = b.Value;
        AddButton(bar, ToolBars_Def(b.Name, b.Hint, b.Icon, [&c, value](TShift) { c.Operation_InsertSymbol_Barline(value); }));
    }
    AddSeparator(bar);
    // The meters' clicks are the meter drop-down's handler, told the meter by the button.
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Meter_0_4", u"插入散板记号. 快捷键Ctrl+0", "sign/meter-0-4"));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Meter_2_4", u"插入拍号-2/4. 快捷键Ctrl+2", "sign/meter-2-4"));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Meter_3_4", u"插入拍号-3/4. 快捷键Ctrl+3", "sign/meter-3-4"));
    // This one has two functions: the click inserts 4/4, and the arrow at its right opens the menu
    // of further meters. Both are attached by name in AttachDropdownMenus, the menu through one
    // table and the click through another.
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Meter_4_4",
                                u"插入拍号-4/4. 快捷键Ctrl+4    点击右侧小箭头会有更多内容", "sign/meter-4-4"));
    AddSeparator(bar);
    // One command serves both brackets: false inserts the start mark, true the end mark.
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_AccompStart", u"插入伴奏开始标记", "music/左圆括号",
                                [&c](TShift) { c.Operation_InsertSymbol_AccompMarker(false); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_AccompEnd", u"插入伴奏结束标记", "music/右圆括号",
                                [&c](TShift) { c.Operation_InsertSymbol_AccompMarker(true); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Return", u"插入回车(换行)", "music/Return",
                                [&c](TShift) { c.Operation_InsertSymbol_Return(); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_BasicSymbol_Hide", u"切换选区符号的隐藏属性.  快捷键Ctrl+H", "hide",
                                [&c](TShift) { c.Operation_ToggleHideLevel_Selection(); }));

    // The command buttons: their clicks are the drop-down menus' handlers.
    bar = NewToolBar("ToolBarModeStandard_Buttons", QStringLiteral("标准模式-按钮"));
    // The clipboard object belongs to the window, and the clicks hold a reference to it. The
    // extend and page bars have copy, cut and paste buttons of their own, with other names but the
    // same three calls.
    TFormVyx4Main_Clipboard &clip = f.Clipboard();
    AddButton(bar, ToolBars_Def("tbtnModeStandard_Buttons_Copy", u"复制. 快捷键Ctrl+C", "copy",
                                [&clip](TShift) { clip.Operation_Clipboard_Copy(); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_Buttons_Cut", u"剪切. 快捷键Ctrl+X", "cut",
                                [&clip](TShift) { clip.Operation_Clipboard_Cut(); }));
    AddButton(bar, ToolBars_Def("tbtnModeStandard_Buttons_Paste", u"粘贴. 快捷键Ctrl+V", "paste",
                                [&clip](TShift) { clip.Operation_Clipboard_Paste(); }));
    AddSeparator(bar);
    // Gets its click from the command table in AttachDropdownMenus, under this exact name.
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_SetDuration", u"设置时值. 快捷键Tab.", "set-duration"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_ToggleDVGroup",
                                u"修改光标左侧若干音符的时值组合(音值组合), 快捷键空格. 也可对选区操作.", "dv-group"));
    // Has both a click and a menu in AttachDropdownMenus, so it is defined without the drop-down
    // flag: the button itself runs the command and its arrow opens the menu.
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_Notes", u"音符操作的相关说明", "notes"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_GraceAndChord", u"添加/修改倚音和弦.", "grace-chord"));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_AddOrRemoveArc",
                                u"给选区两端添加或删除普通弧线. 也可无选区操作. 快捷键F4(或者逗号)", "sign/arc"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArc",
                                u"给选区两端添加或删除多连音弧线. 或者给光标左侧的连续的4分音符添加多连音弧线以及减时线.快捷键Shift+F4",
                                "sign/tuplet-arc"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZi",
                                u"给选区所在小节添加或删除房子.快捷键F6. 注意：房子末端对应的小节线不能是普通小节线.",
                                "sign/volta"));
    // Unlike its neighbours this button has no command of its own. Its click opens the same menu
    // as its arrow, so it stands in the menu table but not in the command table.
    AddButton(bar, ToolBars_DropDown("tbtnToolBarModeStandard_Buttons_ArcAndFangZi", u"弧线和房子", "sign/arc-volta"));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_Lyrics", u"添加/修改歌词.", "lyrics"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_Text", u"添加/修改各种文字.", "text"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_AttachBranch", u"临时声部", "attach-branch"));
    AddButton(bar, ToolBars_Def("tbtnToolBarModeStandard_Buttons_MultiParts",
                                u"多声部功能. 快捷键F7(必须先选中至少2行).", "sign/brace"));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModeStandard_DeleteSelectionLines", u"删除选区所在的行", "delete-lines",
                                [&c](TShift) { c.Operation_DeleteLines_Selection(); }));
    // Opens the standard mode's pop-up menu, which AttachDropdownMenus sets on it, so the bar and
    // the score view offer the same items.
    AddButton(bar, ToolBars_DropDown("tbtnModeStandard_Buttons_More", u"更多", "more"));
}

// The symbol bar is filled from two tables with different wiring. The buttons of the first have no
// click until AttachDropdownMenus connects them by name; those of the second call their handler
// straight away with their type. The second bar holds the commands, which mostly work on what is
// highlighted.
void TFormVyx4Main_ToolButtons::CreateExtendBars()
{
    TFormVyx4Main &f = Form;
    TFormVyx4Main_Commands &c = f.Commands();
    QToolBar *bar = NewToolBar("ToolBarModeExtend_BasicSymbols", QStringLiteral("扩展模式-基本符号"));
    // Repeat marks, articulations and dynamics: the articulation and dynamics drop-downs'
    // handlers are their clicks, told the mark by the button.
    static const struct
    {
        // A null name marks a separator instead of a button.
        const char *Name;
        const char16_t *Hint;
        const char *Icon;
    } served[] = {
        {"tbtnModeExtend_BasicSymbol_HuanQi", u"换气", "music/换气"},
        {"tbtnModeExtend_BasicSymbol_DC", u"反复记号-从头反复", "music/反复-DC"},
        {"tbtnModeExtend_BasicSymbol_DS", u"反复记号-从记号处反复", "music/反复-DS"},
        {"tbtnModeExtend_BasicSymbol_Fine", u"反复记号-结束", "music/反复-Fine"},
        {"tbtnModeExtend_BasicSymbol_Coda", u"反复记号-反复省略", "music/反复-Coda"},
        {"tbtnModeExtend_BasicSymbol_Segno", u"反复记号-记号", "music/反复-Segno"},
        {nullptr, nullptr, nullptr},
        {"tbtnModeExtend_BasicSymbol_DunYin", u"顿音", "music/DunYin"},
        {"tbtnModeExtend_BasicSymbol_ZhongYin", u"重音", "music/ZhongYin"},
        {"tbtnModeExtend_BasicSymbol_BaoChiYin", u"保持音", "music/BaoChiYin"},
        {"tbtnModeExtend_BasicSymbol_YanYin", u"延长音", "music/YanYin"},
        {"tbtnModeExtend_BasicSymbol_BoYin", u"波音", "music/BoYin"},
        {"tbtnModeExtend_BasicSymbol_BoYin_Down", u"下波音", "music/BoYin-Down"},
        {"tbtnModeExtend_BasicSymbol_ChanYin", u"颤音", "music/ChanYin"},
        {nullptr, nullptr, nullptr},
        {"tbtnModeExtend_BasicSymbol_p", u"力度-弱", "music/力度-p"},
        {"tbtnModeExtend_BasicSymbol_mp", u"力度-中弱(稍弱)", "music/力度-mp"},
        {"tbtnModeExtend_BasicSymbol_mf", u"力度-中强(稍强)", "music/力度-mf"},
        {"tbtnModeExtend_BasicSymbol_f", u"力度-强", "music/力度-f"},
    };
    // The two null rows split the table into three groups: six breath and repeat marks, seven
    // articulations and four dynamics. Segno and f, the last of their groups, also receive a
    // drop-down menu in AttachDropdownMenus.
    for (const auto &s : served) {
        // Tested before a definition is built, since a separator row has no name, hint or icon to
        // build one from.
        if (!s.Name)
            AddSeparator(bar);
        else
            AddButton(bar, ToolBars_Def(s.Name, s.Hint, s.Icon));
    }
    AddSeparator(bar);
    // The often-used marks no drop-down serves, each its type.
    static const struct
    {
        const char *Name;
        const char16_t *Hint;
        const char *Icon;
        // Tells the shared handler which mark to add. The buttons of this table have no row in
        // AttachDropdownMenus; adding one there would make a click act twice.
        TVyx4AttachmentsGroupItemType_Often Type;
    } often[] = {
        {"tbtnModeExtend_BasicSymbol_AccompStart", u"伴奏开始标记", "music/左圆括号", agitoAccompStart},
        {"tbtnModeExtend_BasicSymbol_AccompEnd", u"伴奏结束标记", "music/右圆括号", agitoAccompEnd},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Arrow", u"上滑音(箭头)", "music/上滑音(箭头)", agitoGlideUp_Arrow},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Arrow", u"下滑音(箭头)", "music/下滑音(箭头)", agitoGlideDown_Arrow},
        {"tbtnModeExtend_BasicSymbol_GlideUp_Wave", u"上滑音(波浪线)", "music/上滑音(波浪线)", agitoGlideUp_Wave},
        {"tbtnModeExtend_BasicSymbol_GlideDown_Wave", u"下滑音(波浪线)", "music/下滑音(波浪线)", agitoGlideDown_Wave},
        {"tbtnModeExtend_BasicSymbol_FineUp", u"微升", "music/微升", agitoFineUp},
        {"tbtnModeExtend_BasicSymbol_FineDown", u"微降", "music/微降", agitoFineDown},
        {"tbtnModeExtend_BasicSymbol_ZhenYin", u"震音", "music/ZhenYin", agitoZhenYin},
        {"tbtnModeExtend_BasicSymbol_WaveVert", u"竖波浪线", "music/Wave_Vert", agitoWaveVert},
        {"tbtnModeExtend_BasicSymbol_LineVert", u"竖线", "music/Line_Vert", agitoLineVert},
        {"tbtnModeExtend_BasicSymbol_WaveHorz", u"横波浪线", "music/Wave_Horz", agitoWaveHorz},
        {"tbtnModeExtend_BasicSymbol_LineHorz", u"横线", "music/Line_Horz", agitoLineHorz},
        {"tbtnModeExtend_BasicSymbol_Ring", u"圆圈", "music/ring", agitoRing},
        {"tbtnModeExtend_BasicSymbol_Circle", u"圆点", "music/Circle", agitoCircle},
        {"tbtnModeExtend_BasicSymbol_Rit", u"渐慢(rit.)", "music/rit.", agitoRit},
    };
    for (const auto &o : often) {
        // The enum value becomes a plain integer, which is what the handler is given, and the
        // lambda keeps its own copy.
        const int32_t type = o.Type;
        AddButton(bar, ToolBars_Def(o.Name, o.Hint, o.Icon, [this, type](TShift) { tbtnModeExtend_BasicSymbol_OftenClick(type); }));
    }

    bar = NewToolBar("ToolBarModeExtend_Buttons", QStringLiteral("扩展模式-按钮"));
    TFormVyx4Main_Clipboard &clip = f.Clipboard();
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_Copy", u"复制. 快捷键Ctrl+C", "copy",
                                [&clip](TShift) { clip.Operation_Clipboard_Copy(); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_Cut", u"剪切. 快捷键Ctrl+X", "cut",
                                [&clip](TShift) { clip.Operation_Clipboard_Cut(); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_Paste", u"粘贴. 快捷键Ctrl+V", "paste",
                                [&clip](TShift) { clip.Operation_Clipboard_Paste(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_NoteMenu", u"高亮的音符", "notes", [this](TShift) {
                  QToolButton *b = Button(QStringLiteral("tbtnModeExtend_Buttons_NoteMenu"));
                  // Done while the button has no menu yet. If the submenu is not found the button
                  // stays without one, and the next click tries again.
                  if (b && !b->menu()) {
                      // The extend popup is made on first use; its note submenu with it.
                      Form.Menus().PopupMenu_ExtendMode();
                      // Searches the window's children at all depths for the submenu by its object
                      // name, so it must come after the popup has been made. The button borrows
                      // the submenu: setMenu takes no ownership, and it remains part of the popup.
                      if (QMenu *note = Form.findChild<QMenu *>(QStringLiteral("mnuPopExtend_NoteMenu")))
                          b->setMenu(note);
                  }
                  DropDown(b);
              }));
    AddSeparator(bar);
    // This and the next three buttons are menus only: the click drops the menu down, and the items
    // come from AttachDropdownMenus.
    AddButton(bar, ToolBars_DropDown("tbtnModeExtend_Buttons_AttachArc", u"特殊弧线", "sign/arc-special"));
    AddButton(bar, ToolBars_DropDown("tbtnModeExtend_Buttons_AttachFangZi", u"特殊房子", "sign/volta-special"));
    AddButton(bar, ToolBars_DropDown("tbtnModeExtend_Buttons_AttachText", u"特殊文字", "attach-text"));
    AddButton(bar, ToolBars_DropDown("tbtnModeExtend_Buttons_AttachExtend", u"扩展符号", "attach-extend"));
    AddSeparator(bar);
    // The first argument picks the hairpin: false gives the crescendo here, true the diminuendo in
    // the next button.
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_JianQiang", u"给高亮的音符或者小节线添加渐强记号", "sign/crescendo",
                                [&c](TShift) { c.Operation_AddAttachDynamic_Highlight(false, false); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_JianRuo", u"给高亮的音符或者小节线添加渐弱记号", "sign/diminuendo",
                                [&c](TShift) { c.Operation_AddAttachDynamic_Highlight(true, false); }));
    AddSeparator(bar);
    // True moves the lyrics to the left, false to the right. The check that a lyric is highlighted
    // is made in MoveHighlightedLyric, so the two buttons need none of their own.
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_LyricMoveLeft", u"左移歌词.  快捷键Ctrl+Left (或者Backspace)",
                                "lyric-left", [this](TShift) { MoveHighlightedLyric(true); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_LyricMoveRight", u"右移歌词. 快捷键Ctrl+Right (或者空格)",
                                "lyric-right", [this](TShift) { MoveHighlightedLyric(false); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_LyricVerse", u"添加歌词段落. 快捷键F8", "lyric-verse",
                                [&c](TShift) { c.Operation_AddLyricVerse_CaretOrHighlight_WithDialog(); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_EditLyricVerse", u"编辑高亮歌词所在段落. 快捷键F8",
                                "lyric-edit-verse", [&f, &c](TShift) {
                                    // The mode is tested first, and in another mode the highlight
                                    // is not looked at. The verse is opened for editing when both
                                    // tests hold; otherwise the click does not reach the editor.
                                    if (f.EditMode() == emExtend && c.CheckHighlightIsLyric(true))
                                        c.EditHighlight_LyricVerse();
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_EditSingleLyric", u"编辑高亮歌词. 快捷键Shift+F8", "lyric-edit",
                                [&f, &c](TShift) {
                                    // The same two conditions as for the verse, but this opens the
                                    // single highlighted lyric.
                                    if (f.EditMode() == emExtend && c.CheckHighlightIsLyric(true))
                                        c.EditHighlight_Lyric();
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_ReformatLyricVerseFromPos_Highlight",
                                u"将高亮歌词的后续歌词自动对位. 快捷键F4.", "lyric-reformat",
                                [&c](TShift) { c.Operation_ReformatLyricsVerseFromPos_Highlight(); }));
    AddButton(bar, ToolBars_Def("tbtnModeExtend_Buttons_AddArcToFitHighlightLyric",
                                u"根据第一段所有歌词的对位反加弧线. 快捷键Ctrl+Shift+F4.", "lyric-arc",
                                [&c](TShift) { c.Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_DropDown("tbtnModeExtend_Buttons_More", u"更多", "more"));
}

// The page mode has one bar. Its clicks are all set here, apart from the last button's menu, which
// is the page mode's pop-up menu and comes from AttachDropdownMenus.
void TFormVyx4Main_ToolButtons::CreatePageBar()
{
    TFormVyx4Main &f = Form;
    TFormVyx4Main_Commands &c = f.Commands();
    QToolBar *bar = NewToolBar("ToolBarModePage", QStringLiteral("页面模式"));
    TFormVyx4Main_Clipboard &clip = f.Clipboard();
    AddButton(bar, ToolBars_Def("tbtnModePage_Buttons_Copy", u"复制. 快捷键Ctrl+C", "copy",
                                [&clip](TShift) { clip.Operation_Clipboard_Copy(); }));
    AddButton(bar, ToolBars_Def("tbtnModePage_Buttons_Cut", u"剪切. 快捷键Ctrl+X", "cut",
                                [&clip](TShift) { clip.Operation_Clipboard_Cut(); }));
    AddButton(bar, ToolBars_Def("tbtnModePage_Buttons_Paste", u"粘贴. 快捷键Ctrl+V", "paste",
                                [&clip](TShift) { clip.Operation_Clipboard_Paste(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModePage_AddMemo", u"添加文本框(允许多行,可自动折行). 快捷键F5", "memo",
                                [&c](TShift) { c.Operation_AddMemo_WithDialog(); }));
    AddButton(bar, ToolBars_Def("tbtnModePage_AddTitleBlock", u"添加特殊标题(用于一页内排多首曲谱). 快捷键Shift+F11",
                                "title-page", [&c](TShift) { c.Operation_AddTitleBlockAsPageSymbol(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_DropDown("tbtnModePage_More", u"更多", "more"));
}

// Many buttons here come in pairs that run one command with opposite flags, so the order of the
// bool arguments matters. The first bar works on measures, lines and the global spacing; the
// second holds the line lock, the finer widths that depend on it, the gaps of the lengthening
// lines and the indents.
void TFormVyx4Main_ToolButtons::CreateLayoutBars()
{
    TFormVyx4Main &f = Form;
    TFormVyx4Main_Commands &c = f.Commands();
    QToolBar *bar = NewToolBar("ToolBarModeLayout_Buttons1", QStringLiteral("排版模式-按钮1"));
    // AttachDropdownMenus fills this from DropdownMenu_Brace, as it does the multi-part button of
    // the standard bar.
    AddButton(bar, ToolBars_DropDown("tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", u"多声部: 对齐节拍、添加连谱号等",
                                     "sign/brace"));
    AddButton(bar, ToolBars_DropDown("tbtnModeLayout_Buttons1_HorzSpacing", u"间距和行距", "horz-spacing"));
    AddSeparator(bar);
    // False moves measures into the caret's line, true in the next button moves them out. The
    // shift state is passed along for the handler to judge.
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeInto", u"光标行移入小节. 快捷键F2",
                                "measures-into", [this](TShift s) { tbtnModeLayout_Buttons1_AdjustMeasureCount_Click(false, s); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_AdjustMeasureCount_MakeOut", u"光标行移出小节. 快捷键Shift+F2",
                                "measures-out", [this](TShift s) { tbtnModeLayout_Buttons1_AdjustMeasureCount_Click(true, s); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_AverageMeasures", u"均分选区行的小节宽度. 快捷键F8",
                                "average-measures", [&c](TShift) { c.Operation_ScatterBarlines_KeepWidth_SelectedLines(); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_MakeIntoSingleLine", u"将选区压缩为单行. 快捷键Alt+F2",
                                "single-line", [&c](TShift) { c.Operation_MakeIntoSingleLine_Selection(); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_UnlockSelectedLines",
                                u"将选区行解锁(恢复自动排版)并取消缩进. 快捷键F3. ", "unlock-lines",
                                [&c](TShift) { c.Operation_UnlockAWCoefAndRemoveIndent_SelectedLines(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_DecreaseHorzLocation", u"减小全局间距. 快捷键Alt+[",
                                "horz-narrower", [&c](TShift s) {
                                    // An exact comparison, not a bit test: the second argument is
                                    // true when Shift is the whole state. With Ctrl and Shift both
                                    // held the value differs from ssShift and the argument is
                                    // false.
                                    c.Operation_QuickAdjustHorzSpacing(true, s == plat::shell::ssShift);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_IncreaseHorzLocation", u"增大全局间距. 快捷键Alt+]",
                                "horz-wider", [&c](TShift s) {
                                    // The same command with the first flag turned round: true
                                    // narrows the global spacing, false widens it.
                                    c.Operation_QuickAdjustHorzSpacing(false, s == plat::shell::ssShift);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_DecreaseVertLocation", u"减小全局行距. 快捷键Alt+Shift+[",
                                "vert-narrower", [&c](TShift) { c.Operation_QuickAdjustVertSpacing(true); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_IncreaseVertLocation", u"增大全局行距. 快捷键Alt+Shift+]",
                                "vert-wider", [&c](TShift) { c.Operation_QuickAdjustVertSpacing(false); }));
    // Of the two flags the first is the direction, true for a smaller gap and false for a larger
    // one. The second is true for both buttons.
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_ParagraphGap_Decrease", u"减小光标行与下一行的间距. 快捷键Shift+[",
                                "gap-narrower", [&c](TShift) { c.Operation_AdjustParagraphGap(true, true); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_ParagraphGap_Increase", u"增大光标行与下一行的间距. 快捷键Shift+].",
                                "gap-wider", [&c](TShift) { c.Operation_AdjustParagraphGap(false, true); }));
    AddSeparator(bar);
    // Here too the first flag is the direction: true makes the selected lines narrower, and the
    // next button passes false to widen them.
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_DecreaseLineWidth_SelectedLines",
                                u"减小选区所在行的宽度. 快捷键Shift+F6", "line-narrower",
                                [&c](TShift) { c.Operation_AdjustLineWidth_Delta_SelectedLines(true, false, false); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_IncreaseLineWidth_SelectedLines",
                                u"增加选区所在行的宽度. 快捷键F6", "line-wider",
                                [&c](TShift) { c.Operation_AdjustLineWidth_Delta_SelectedLines(false, false, false); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_IncreaseMeasureWidth", u"增大光标所在小节的宽度.  快捷键：F5",
                                "measure-wider", [&c](TShift) {
                                    // The first flag is fixed at false, so this button takes no
                                    // account of the line lock. The button with the same hint on
                                    // the second bar passes IsKeepWidthMode() there instead.
                                    c.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(false, true, false, false);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons1_JustifySelectedLines", u"将选区行强制撑满. 快捷键F4.",
                                "justify-lines",
                                [&c](TShift) { c.Operation_JustifySelectedLines_AdjustAllSymbol(false, false); }));
    AddSeparator(bar);
    // The name begins with ToolBar although this is a button. The menu table in
    // AttachDropdownMenus looks it up under the same spelling, so the two must be changed
    // together.
    AddButton(bar, ToolBars_DropDown("ToolBarModeLayout_Buttons1_More", u"更多", "more"));

    bar = NewToolBar("ToolBarModeLayout_Buttons2", QStringLiteral("排版模式-按钮2"));
    // The four width buttons that follow ask IsKeepWidthMode() for the mode this button switches.
    AddButton(bar, ToolBars_Checkable(ToolBars_Def("tbtnModeLayout_Buttons2_KeepWidth", u"切换行锁定模式. 快捷键Alt+F8.",
                                                   "line-lock", [this](TShift) { tbtnModeLayout_Buttons2_KeepWidthClick(); })));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_DecreaseMeasureWidth", u"减小光标所在小节的宽度.  快捷键：Shift+F5",
                                "measure-narrower", [this, &c](TShift) {
                                    // The mode is asked for at the click, not when the bar is
                                    // made, so a change of the line lock counts from the next
                                    // click on. In these four calls the second flag is true for
                                    // the whole measure and false for the symbols beside the
                                    // caret, and the third is true to narrow and false to widen.
                                    c.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(IsKeepWidthMode(), true, true, false);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_IncreaseMeasureWidth", u"增大光标所在小节的宽度.  快捷键：F5",
                                "measure-wider", [this, &c](TShift) {
                                    c.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(IsKeepWidthMode(), true, false, false);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_DecreaseAW", u"减小光标两侧符号间距. 快捷键：Shift+空格 (或者Alt+Left)",
                                "aw-narrower", [this, &c](TShift) {
                                    // The second flag is false, so the spacing of the symbols at
                                    // the caret changes and not the measure; the third is true, so
                                    // it gets smaller.
                                    c.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(IsKeepWidthMode(), false, true, false);
                                }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_IncreaseAW", u"增加光标两侧符号间距. 快捷键：空格 (或者Alt+Right)",
                                "aw-wider", [this, &c](TShift) {
                                    c.Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(IsKeepWidthMode(), false, false, false);
                                }));
    AddSeparator(bar);
    static const char16_t *const gapHints[] = {u"增大増时线第1间隔. 加按Shift减小间隔.", u"增大増时线第2间隔. 加按Shift减小间隔.",
                                               u"增大増时线第3间隔. 加按Shift减小间隔.", u"增大増时线第4间隔. 加按Shift减小间隔."};
    // Runs parallel to the hints and the icons: one index picks a button's parts from all three
    // arrays, so they must keep the same order and length.
    static const char *const gapNames[] = {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing1_Increase",
                                           "tbtnModeLayout_Buttons2_AdjustRightlineSpacing2_Increase",
                                           "tbtnModeLayout_Buttons2_AdjustRightlineSpacing3_Increase",
                                           "tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase"};
    static const char *const gapIcons[] = {"rightline-gap-1", "rightline-gap-2", "rightline-gap-3", "rightline-gap-4"};
    // The bound is the length of the three arrays. A fifth gap would need an entry in each of them
    // and a new bound here.
    for (int32_t i = 0; i < 4; ++i) {
        // The handler counts the gaps from 1, the arrays from 0. For i = 2 the button is named
        // ..._AdjustRightlineSpacing3_Increase and passes 3. The shift state goes with it because
        // the hint promises a smaller gap with Shift. The fourth button also receives a drop-down
        // menu.
        const int32_t button = i + 1;
        AddButton(bar, ToolBars_Def(gapNames[i], gapHints[i], gapIcons[i],
                                    [this, button](TShift s) { AdjustRightlineSpacing_IncreaseClick(button, s); }));
    }
    AddSeparator(bar);
    // The first flag is the direction: false indents further here, true in the next button indents
    // less. Removing the indent is a command of its own.
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_IncreaseIndent", u"增加选区所在段落的缩进.   快捷键：Ctrl+M",
                                "indent-more", [&c](TShift) { c.Operation_AdjustParagraphIndent_Grid(false, false, false); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_DecreaseIndent", u"减小选区所在段落的缩进. 快捷键：Ctrl+Shift+M",
                                "indent-less", [&c](TShift) { c.Operation_AdjustParagraphIndent_Grid(true, false, false); }));
    AddButton(bar, ToolBars_Def("tbtnModeLayout_Buttons2_RemoveIndent", u"取消选区所在段落的缩进", "indent-remove",
                                [&c](TShift) { c.Operation_RemoveParagraphIndent(); }));
    AddSeparator(bar);
    AddButton(bar, ToolBars_Def("ToolBarModeLayout_Buttons2_AlignBranch", u"对齐高亮的临时声部", "align-branch",
                                [&c](TShift) { c.Operation_AlignBranch_Highlight(false); }));
}

// Finds the buttons by name, so the bars must exist first: a button not made yet is skipped
// without a message and stays without its menu or click. It is meant to run once. A second run
// would connect the clicks again, and one click on 2/4 would then call the meter handler twice.
void TFormVyx4Main_ToolButtons::AttachDropdownMenus()
{
    TFormVyx4Main_DropdownMenus &d = Form.DropdownMenus();
    // Not static, unlike the tables of the bars: it holds menu pointers obtained from this window
    // at the time of the call. A static table would keep those of the first window for any later
    // one. Filling it calls all the menu methods listed, before the first button is looked up.
    const struct
    {
        const char *Button;
        // May be null: the loop below then leaves the button as it is.
        QMenu *Menu;
    } menus[] = {
        {"tbtnModeStandard_BasicSymbol_Meter_4_4", d.DropdownMenu_Meters()},
        {"tbtnModeStandard_BasicSymbol_Barline_Final", d.DropdownMenu_Barlines()},
        {"tbtnToolBarModeStandard_Buttons_Notes", d.DropdownMenu_Notes()},
        {"tbtnToolBarModeStandard_Buttons_GraceAndChord", d.DropdownMenu_GraceAndChord()},
        {"tbtnToolBarModeStandard_Buttons_ArcAndFangZi", d.DropdownMenu_ArcAndFangiZi()},
        {"tbtnToolBarModeStandard_Buttons_Lyrics", d.DropdownMenu_Lyric()},
        {"tbtnToolBarModeStandard_Buttons_Text", d.DropdownMenu_Text()},
        {"tbtnToolBarModeStandard_Buttons_AttachBranch", d.DropdownMenu_AttachBranch()},
        {"tbtnToolBarModeStandard_Buttons_MultiParts", d.DropdownMenu_Brace()},
        {"tbtnModeLayout_Buttons1_AlignLinesAndAddBrace", d.DropdownMenu_Brace()},
        {"tbtnModeExtend_BasicSymbol_Segno", d.DropdownMenu_Articulations()},
        {"tbtnModeExtend_BasicSymbol_f", d.DropdownMenu_Force()},
        {"tbtnModeExtend_Buttons_AttachArc", d.DropdownMenu_AttachArc()},
        {"tbtnModeExtend_Buttons_AttachFangZi", d.DropdownMenu_AttachFangZi()},
        {"tbtnModeExtend_Buttons_AttachText", d.DropdownMenu_AttachText()},
        {"tbtnModeExtend_Buttons_AttachExtend", d.DropdownMenu_AttachExtend()},
        {"tbtnModeLayout_Buttons1_HorzSpacing", d.DropdownMenu_HorzSpacingFavorite()},
        {"tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase", d.DropdownMenu_AdjustRightlineSpacing()},
        {"tbtnEditTitleBlock", d.DropdownMenu_TitleBlock()},
        {"tbtnAdjustFontSize", d.DropdownMenu_AdjustFontSize()},
        {"tbtnHighlightedMode", Form.Menus().DropdonwMenu_HighlightedModeGroup()},
        // "更多": the mode's pop-up menu of the score view.
        {"tbtnModeStandard_Buttons_More", Form.Menus().PopupMenu_StandardMode()},
        {"tbtnModeExtend_Buttons_More", Form.Menus().PopupMenu_ExtendMode()},
        {"tbtnModePage_More", Form.Menus().PopupMenu_PageMode()},
        {"ToolBarModeLayout_Buttons1_More", Form.Menus().PopupMenu_LayoutMode()},
    };
    // A menu a button carries shows its items' keys as labels only: Qt takes no key from
    // them, so the key handlers still see every key first.
    std::function<void(QMenu *)> labelsOnly = [&labelsOnly](QMenu *AMenu) {
        // Goes down into submenus by calling itself, because actions() gives just the items of one
        // level. The function is held in a named std::function for this, and capturing it by
        // reference is fine since it is used only while this method runs.
        for (QAction *a : AMenu->actions()) {
            // Qt's default context is the whole window, where an item's key would fire without its
            // menu being open.
            a->setShortcutContext(Qt::WidgetShortcut);
            // An item with a submenu leads to more actions with keys of their own, which need the
            // same treatment.
            if (a->menu())
                labelsOnly(a->menu());
        }
    };
    // Both the button and the menu must exist, otherwise the row is passed over.
    for (const auto &m : menus)
        if (QToolButton *b = Button(QLatin1String(m.Button)); b && m.Menu) {
            // The button does not become the menu's owner, so the menu has to live as long as the
            // button shows it.
            b->setMenu(m.Menu);
            // Splits the button in two: the arrow opens the menu, and the main part still reports
            // its click. That is how the 4/4 button can insert its meter and offer the others as
            // well. In the buttons made by ToolBars_DropDown the main part drops the menu too.
            b->setPopupMode(QToolButton::MenuButtonPopup);
            labelsOnly(m.Menu);
        }

    // The meter buttons of the symbol bar run the meter items they repeat.
    const struct
    {
        const char *Button;
        // The menu item whose handler the button runs. The button for free meter, named 0_4,
        // stands for the Freedom item.
        TVyx4MainAction Item;
    } meters[] = {
        {"tbtnModeStandard_BasicSymbol_Meter_0_4", maDropdownMenu_Meters_Freedom},
        {"tbtnModeStandard_BasicSymbol_Meter_2_4", maDropdownMenu_Meters_2_4},
        {"tbtnModeStandard_BasicSymbol_Meter_3_4", maDropdownMenu_Meters_3_4},
        {"tbtnModeStandard_BasicSymbol_Meter_4_4", maDropdownMenu_Meters_4_4},
    };
    // The click is taken from the button's default action, so a button without one is skipped.
    for (const auto &c : meters)
        if (QToolButton *b = Button(QLatin1String(c.Button)); b && b->defaultAction()) {
            // Copied because this table is a local of the method. A lambda that referred to the
            // row would read memory that is gone once the method returns.
            const TVyx4MainAction item = c.Item;
            // The button is the context object, so the connection is dropped with it. The
            // drop-down object is asked for again at each click and not stored in the lambda.
            QObject::connect(b->defaultAction(), &QAction::triggered, b,
                             [this, item] { Form.DropdownMenus().DropdownMenu_MetersClick(item); });
        }
    // The extend-mode bar's articulation, repeat-mark and dynamics buttons add their symbol
    // to the highlighted note as the drop-downs' items do.
    const struct
    {
        // These 17 names match the 17 buttons of the first table in CreateExtendBars one to one. A
        // mark added there needs a row here, or its click does nothing.
        const char *Button;
        TVyx4AttachmentsGroupItemType_Often Symbol;
    } oftens[] = {
        {"tbtnModeExtend_BasicSymbol_HuanQi", agitoHuanQi},
        {"tbtnModeExtend_BasicSymbol_DC", agitoRepeat_DC},
        {"tbtnModeExtend_BasicSymbol_DS", agitoRepeat_DS},
        {"tbtnModeExtend_BasicSymbol_Fine", agitoRepeat_Fine},
        {"tbtnModeExtend_BasicSymbol_Coda", agitoRepeat_Coda},
        {"tbtnModeExtend_BasicSymbol_Segno", agitoRepeat_Segno},
        {"tbtnModeExtend_BasicSymbol_DunYin", agitoArticulation_DunYin},
        {"tbtnModeExtend_BasicSymbol_ZhongYin", agitoArticulation_ZhongYin},
        {"tbtnModeExtend_BasicSymbol_BaoChiYin", agitoArticulation_BaoChiYin},
        {"tbtnModeExtend_BasicSymbol_YanYin", agitoArticulation_YanYin},
        {"tbtnModeExtend_BasicSymbol_BoYin", agitoArticulation_BoYin},
        {"tbtnModeExtend_BasicSymbol_BoYin_Down", agitoArticulation_BoYin_Down},
        {"tbtnModeExtend_BasicSymbol_ChanYin", agitoArticulation_ChanYin},
        {"tbtnModeExtend_BasicSymbol_p", agitoForce_p},
        {"tbtnModeExtend_BasicSymbol_mp", agitoForce_mp},
        {"tbtnModeExtend_BasicSymbol_mf", agitoForce_mf},
        {"tbtnModeExtend_BasicSymbol_f", agitoForce_f},
    };
    for (const auto &c : oftens)
        if (QToolButton *b = Button(QLatin1String(c.Button)); b && b->defaultAction()) {
            // A copy for the lambda, for the same reason as with the meters: the table ends with
            // the method.
            const TVyx4AttachmentsGroupItemType_Often symbol = c.Symbol;
            QObject::connect(b->defaultAction(), &QAction::triggered, b,
                             [this, symbol] { Form.DropdownMenus().AddAttachOftenToHighlight(symbol); });
        }

    // The standard-mode command buttons: the drop-down menus' members.
    using TCommand = bool (TFormVyx4Main_DropdownMenus::*)();
    const struct
    {
        const char *Button;
        // A pointer to a member that takes no arguments and returns bool. A handler of another
        // signature can't be put in this table.
        TCommand Click;
    } commands[] = {
        {"tbtnToolBarModeStandard_Buttons_SetDuration",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_SetDurationClick},
        {"tbtnToolBarModeStandard_Buttons_ToggleDVGroup",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_ToggleDVGroupClick},
        {"tbtnToolBarModeStandard_Buttons_AddOrRemoveArc",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveArcClick},
        {"tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArc",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveTupletArcClick},
        {"tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZi",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AddOrRemoveFangZiClick},
        {"tbtnToolBarModeStandard_Buttons_Notes", &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_NotesClick},
        {"tbtnToolBarModeStandard_Buttons_GraceAndChord",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_GraceAndChordClick},
        {"tbtnToolBarModeStandard_Buttons_Lyrics", &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_LyricsClick},
        {"tbtnToolBarModeStandard_Buttons_Text", &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_TextClick},
        {"tbtnToolBarModeStandard_Buttons_AttachBranch",
         &TFormVyx4Main_DropdownMenus::tbtnToolBarModeStandard_Buttons_AttachBranchClick},
    };
    for (const auto &c : commands)
        if (QToolButton *b = Button(QLatin1String(c.Button)); b && b->defaultAction()) {
            // The member pointer is copied out of the local table, so the click can still call it
            // after the method has returned.
            const TCommand click = c.Click;
            // The parentheses around the .* expression are needed, since the call would otherwise
            // bind first. The handler's bool result is not used.
            QObject::connect(b->defaultAction(), &QAction::triggered, b, [this, click] { (Form.DropdownMenus().*click)(); });
        }
}

// Shared by the two lyric buttons of the extend bar, which differ only in bLeft. It does nothing
// when there is no buffer or the highlight is not a lyric.
void TFormVyx4Main_ToolButtons::MoveHighlightedLyric(bool bLeft)
{
    TFormVyx4Main_Commands &c = Form.Commands();
    // Can be null, which the test below allows for. The pointer is const because the buffer is
    // just read here: the change itself goes through the command object.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The order of the tests counts: the buffer is checked before anything else, and the
    // highlight's index is read only after it is known to be a lyric, so Operation_MoveLyrics is
    // not given the index of some other kind of mark.
    if (m && c.CheckHighlightIsLyric(true))
        c.Operation_MoveLyrics(m->Highlight_GetAttachIndex(), bLeft);
}
