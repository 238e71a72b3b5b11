/*
 * Builds the main window's tool bars and their buttons, keeps the check marks in step with the
 * program's state, and handles the clicks that need more than one plain action. CreateToolBars has
 * the bars built, lays them out in rows, then sets the first states; UpdateModeButtonsAndBars
 * later shows the bars of the chosen edit mode. Buttons are looked up by object name when needed,
 * and a check mark lives in the button's default action. A mouse event first passes a filter that
 * stores its modifier keys, which ClickShift then hands to the click handler.
 */
#include "shell/frmVyx4Main.ToolButtons.h"

#include "core/OperationHint.Data.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvIcons.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

// Records the modifier keys of every mouse press and release on the buttons it watches:
// a button acts on its press or click with the keys held then, not the keys held when
// its handler happens to run.
class ToolButtons_MouseShift : public QObject
{
public:
    // Both references point at fields of the tool buttons object, so that object must exist for as
    // long as a watched button can still receive mouse events.
    ToolButtons_MouseShift(QObject *AParent, plat::shell::TShiftState &AShift, bool &AValid)
        : QObject(AParent), FShift(AShift), FValid(AValid)
    {
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        // The cast below holds only for mouse events, so the type test has to come first.
        if (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonRelease) {
            FShift = plat::shell::ShiftStateFromModifiers(static_cast<QMouseEvent *>(AEvent)->modifiers());
            FValid = true;
        }
        // The base class returns false, so the event goes on to the button. The filter runs before
        // the button reacts, which is why the keys are already stored when a click handler asks
        // for them.
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    plat::shell::TShiftState &FShift;
    bool &FValid;
};

} // namespace

TFormVyx4Main_ToolButtons::TFormVyx4Main_ToolButtons(TFormVyx4Main &AForm) : KvMainConcern(AForm) {}

TFormVyx4Main_ToolButtons::~TFormVyx4Main_ToolButtons() = default;

QToolButton *TFormVyx4Main_ToolButtons::Button(const QString &AName) const
{
    // Without the guard, an empty name would match an unnamed button, or the first button of all
    // if the string is null.
    return AName.isEmpty() ? nullptr : Form.findChild<QToolButton *>(AName);
}

QToolBar *TFormVyx4Main_ToolButtons::ToolBar(const QString &AName) const
{
    return AName.isEmpty() ? nullptr : Form.findChild<QToolBar *>(AName);
}

std::vector<QToolButton *> TFormVyx4Main_ToolButtons::ButtonsOf(const QToolBar *ABar) const
{
    std::vector<QToolButton *> result;
    if (!ABar)
        return result;
    // The result follows the order on the bar. Separators and other widgets fail the cast and are
    // left out.
    for (QAction *a : ABar->actions())
        if (auto *b = qobject_cast<QToolButton *>(ABar->widgetForAction(a)))
            result.push_back(b);
    return result;
}

QStringList TFormVyx4Main_ToolButtons::ModeToolBarNames(TVyx4EditMode AEditMode)
{
    switch (AEditMode) {
    case emStandard:
        return {QStringLiteral("ToolBarModeStandard_BasicSymbols"), QStringLiteral("ToolBarModeStandard_Buttons")};
    case emExtend:
        return {QStringLiteral("ToolBarModeExtend_BasicSymbols"), QStringLiteral("ToolBarModeExtend_Buttons")};
    case emPage: return {QStringLiteral("ToolBarModePage")};
    case emLayout:
        return {QStringLiteral("ToolBarModeLayout_Buttons1"), QStringLiteral("ToolBarModeLayout_Buttons2")};
    }
    // A value outside the four modes gives an empty list, with which UpdateModeButtonsAndBars
    // hides each bar except the main one.
    return {};
}

void TFormVyx4Main_ToolButtons::CreateToolBars()
{
    // A filled list means the bars exist, so a second call changes nothing.
    if (!FToolBars.empty())
        return;
    // AddButton installs this filter on the buttons it makes, so it must exist before the first
    // bar is built.
    FNotePressFilter = new ToolButtons_MouseShift(&Form, FMouseShift, FbMouseShiftValid);
    CreateMainBar();
    CreateStandardBars();
    CreateExtendBars();
    CreatePageBar();
    CreateLayoutBars();
    // Three rows: the main bar; each mode's first bar; each mode's second bar.
    static const char *const rows[][4] = {
        {"ToolBarMain", nullptr, nullptr, nullptr},
        {"ToolBarModeStandard_BasicSymbols", "ToolBarModeExtend_BasicSymbols", "ToolBarModePage",
         "ToolBarModeLayout_Buttons1"},
        {"ToolBarModeStandard_Buttons", "ToolBarModeExtend_Buttons", "ToolBarModeLayout_Buttons2", nullptr}};
    // Bars of different modes share a row because UpdateModeButtonsAndBars shows those of one mode
    // at a time. Null entries only pad the table, and a name with no bar is skipped.
    for (const auto &row : rows) {
        if (&row != &rows[0])
            Form.addToolBarBreak();
        for (const char *name : row)
            if (QToolBar *bar = name ? ToolBar(QLatin1String(name)) : nullptr)
                Form.addToolBar(Qt::TopToolBarArea, bar);
    }
    // The menus come before the state updates, since UpdateButton_tbtnHighlightedMode reads its
    // button's menu to make the hint.
    AttachDropdownMenus();
    UpdateButtonStatus_tbtnJustifyHorzAll();
    // Copies the stored flag to the button. The mode update below may clear it again, so a start
    // in layout mode ends with keep-width off.
    SetKeepWidthMode(FbKeepWidthMode);
    UpdateButton_tbtnHighlightedMode();
    UpdateModeButtonsAndBars(Form.EditMode());
}

QToolBar *TFormVyx4Main_ToolButtons::NewToolBar(const char *AName, const QString &ATitle)
{
    auto *bar = new QToolBar(ATitle, &Form);
    bar->setObjectName(QLatin1String(AName));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Being in this list puts the bar under UpdateModeButtonsAndBars and also marks the bars as
    // created. The bar gets its place in the window later, in CreateToolBars.
    FToolBars.push_back(bar);
    return bar;
}

QAction *TFormVyx4Main_ToolButtons::OwnAction(const TrecButtonDef &ADef)
{
    auto *action = new QAction(ADef.Hint, &Form);
    // The action's name is derived from the button's: a definition named tbtnX gives act_tbtnX.
    action->setObjectName(QStringLiteral("act_") + QLatin1String(ADef.Name));
    action->setToolTip(ADef.Hint);
    action->setIcon(KvIcons::get(ADef.Icon));
    action->setCheckable(ADef.bCheckable);
    return action;
}

// Makes a button of one of two kinds. A Row from 0 up to but not including maCount ties it to the
// shared action of that row, and ADef.Click is not used; any other Row gives it an action of its
// own that runs ADef.Click.
QToolButton *TFormVyx4Main_ToolButtons::AddButton(QToolBar *ABar, const TrecButtonDef &ADef)
{
    auto *button = new QToolButton(ABar);
    button->setObjectName(QLatin1String(ADef.Name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QAction *action = nullptr;
    if (ADef.Row >= 0 && ADef.Row < maCount) {
        // The row's action keeps the check mark and the enabled state in one place; the
        // button only shows its own icon and hint.
        action = Form.Actions().Action(TVyx4MainAction(ADef.Row));
        // The icon is set on the shared action, so it also changes wherever else that action is
        // shown. The hint below goes on the button alone, and must follow setDefaultAction, which
        // overwrites the button's tool tip with the action's.
        if (!ADef.Icon.isEmpty())
            action->setIcon(KvIcons::get(ADef.Icon));
        button->setDefaultAction(action);
        if (!ADef.Hint.isEmpty())
            button->setToolTip(ADef.Hint);
    } else {
        action = OwnAction(ADef);
        button->setDefaultAction(action);
        QToolButton *self = button;
        // The lambda keeps copies because ADef may be gone by the time of a click. With the button
        // as context object, the connection ends when the button is destroyed.
        const std::function<void(TShiftState)> click = ADef.Click;
        const bool bDropDown = ADef.bDropDownOnClick;
        QObject::connect(action, &QAction::triggered, button, [this, self, click, bDropDown] {
            // Read first and once, because the call uses up the stored mouse keys. A button may
            // have both a menu and a handler; the menu then comes first.
            const TShiftState shift = ClickShift();
            if (bDropDown)
                DropDown(self);
            if (click)
                click(shift);
        });
    }
    button->installEventFilter(FNotePressFilter);
    ABar->addWidget(button);
    return button;
}

void TFormVyx4Main_ToolButtons::AddSeparator(QToolBar *ABar)
{
    ABar->addSeparator();
}

// Returns the keys for the click being handled. The latest mouse event wins: if Shift is down at
// the press but let go before the release, a handler run by the release gets no Shift.
TFormVyx4Main_ToolButtons::TShiftState TFormVyx4Main_ToolButtons::ClickShift()
{
    // A click of the mouse carries its keys; an action triggered otherwise (a test, the
    // keyboard) reads the keys held now.
    const TShiftState shift = FbMouseShiftValid ? FMouseShift : plat::shell::GetShiftState();
    // Stored keys serve one click only; otherwise a later keyboard trigger would see the keys of
    // an old mouse click.
    FbMouseShiftValid = false;
    // Dropping all other bits lets a handler test for a plain click by comparing with 0.
    return shift & (plat::shell::ssShift | plat::shell::ssAlt | plat::shell::ssCtrl);
}

void TFormVyx4Main_ToolButtons::DropDown(QToolButton *AButton)
{
    if (!AButton || !AButton->menu())
        return;
    KvPopupMenu(*AButton->menu(), TFormVyx4Main_Menus::GetPopPosForPopupMenu_FromButton(AButton));
}

// setChecked does not emit triggered, so changing a check mark from code does not run the click
// handler connected in AddButton. A button that does not exist yet is skipped.
void TFormVyx4Main_ToolButtons::SetButtonChecked(const char *AName, bool bDown)
{
    if (QToolButton *b = Button(QLatin1String(AName)))
        if (QAction *a = b->defaultAction())
            a->setChecked(bDown);
}

bool TFormVyx4Main_ToolButtons::ButtonChecked(const char *AName, bool bDefault) const
{
    const QToolButton *b = Button(QLatin1String(AName));
    // The default stands in while the button or its action is missing.
    return b && b->defaultAction() ? b->defaultAction()->isChecked() : bDefault;
}

// --- states

void TFormVyx4Main_ToolButtons::UpdateButtonStatus_tbtnJustifyHorzAll()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    // The loop stops at the first paragraph that is not justified. With no paragraphs the result
    // stays true.
    bool bAll = true;
    for (int32_t i = 0; i < m->GetParagraphsCount() && bAll; ++i)
        bAll = m->Paragraph_GetJustifyHorz(i);
    SetJustifyHorzAll(bAll);
}

bool TFormVyx4Main_ToolButtons::IsJustifyHorzAll() const
{
    // The button's check mark wins over the field, because a user's click toggles the action and
    // not the field.
    return ButtonChecked("tbtnJustifyHorzAll", FbJustifyHorzAll);
}

void TFormVyx4Main_ToolButtons::SetJustifyHorzAll(bool Value)
{
    // The field is written as well, so that a value set before the button exists is not lost.
    FbJustifyHorzAll = Value;
    SetButtonChecked("tbtnJustifyHorzAll", Value);
}

bool TFormVyx4Main_ToolButtons::IsKeepWidthMode() const
{
    return ButtonChecked("tbtnModeLayout_Buttons2_KeepWidth", FbKeepWidthMode);
}

void TFormVyx4Main_ToolButtons::SetKeepWidthMode(bool Value)
{
    FbKeepWidthMode = Value;
    SetButtonChecked("tbtnModeLayout_Buttons2_KeepWidth", Value);
}

void TFormVyx4Main_ToolButtons::SetDown_tbtnShowAuxInfo(bool bDown)
{
    SetButtonChecked("tbtnShowAuxInfo", bDown);
}

void TFormVyx4Main_ToolButtons::SetDown_tbtnShowOperationPanel(bool bDown)
{
    SetButtonChecked("tbtnShowOperationPanel", bDown);
}

void TFormVyx4Main_ToolButtons::UpdateButton_tbtnHighlightedMode()
{
    QToolButton *b = Button(QStringLiteral("tbtnHighlightedMode"));
    if (!b || !b->defaultAction())
        return;
    // Checking comes before the tool tip: when the action changes, the button copies the action's
    // properties again, tool tip included, which would wipe out a hint set earlier.
    b->defaultAction()->setChecked(ViewStatus().bHighlightedMode);
    // The hint names the group shown: the checked item of the group menu.
    QString group;
    // If several items are checked, the last one gives the name; if none is, the plain hint is
    // shown.
    if (QMenu *menu = b->menu())
        for (QAction *a : menu->actions())
            if (a->isChecked())
                group = a->text();
    const QString hint = QStringLiteral("彩色显示");
    b->setToolTip(group.isEmpty() ? hint : hint + QStringLiteral(": ") + group);
}

void TFormVyx4Main_ToolButtons::UpdateModeButtonsAndBars(TVyx4EditMode AEditMode)
{
    static const char *const modeButtons[] = {"tbtnModeStandard", "tbtnModeExtend", "tbtnModePage", "tbtnModeLayout"};
    // The index is compared with the mode's number, so the names above must stay in the order of
    // the TVyx4EditMode values.
    for (int i = 0; i < 4; ++i)
        SetButtonChecked(modeButtons[i], i == int(AEditMode));
    if (FToolBars.empty())
        return;
    // No early return may be added between here and the end, or the window would stay without
    // repaints.
    const QStringList shown = ModeToolBarNames(AEditMode);
    // The bars change under one repaint.
    Form.setUpdatesEnabled(false);
    for (QToolBar *bar : FToolBars)
        if (bar->objectName() != QLatin1String("ToolBarMain"))
            bar->setVisible(shown.contains(bar->objectName()));
    // Each switch to layout mode, or refresh of it, starts with keep-width off.
    if (AEditMode == emLayout)
        SetKeepWidthMode(false);
    Form.setUpdatesEnabled(true);
}

// --- handlers with logic of their own

void TFormVyx4Main_ToolButtons::tbtnModeStandard_BasicSymbol_Note_MouseDown(int32_t ADigit, int32_t AOctave,
                                                                            TShiftState AShift)
{
    using namespace plat::shell;
    TrecVyx4Pitch pitch;
    // Shift passes 1 instead of 0 and is independent of the choice below, so Ctrl+Shift sends the
    // shifted pitch to the grace command. A pitch that cannot be set up ends the press without any
    // change.
    if (!pitch.Initialize_ToNormalPitch(ADigit, AOctave, (AShift & ssShift) ? 1 : 0))
        return;
    TFormVyx4Main_Commands &c = Form.Commands();
    // Ctrl is tested before Alt, so Ctrl+Alt counts as Ctrl. With neither, a selection gets the
    // new pitch, and without a selection a single note is inserted.
    if (AShift & ssCtrl)
        c.Operation_ChangeNote_AddOrRemoveGracePitch(pitch);
    else if (AShift & ssAlt)
        c.Operation_ChangeNote_AddOrRemoveChordPitch(pitch);
    else if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer(); m && !m->Selection_IsEmpty())
        c.Operation_ChangeNote_Pitch_Selection(pitch);
    else
        c.Operation_InsertSymbol_SingleNote(pitch, sd4th);
}

void TFormVyx4Main_ToolButtons::tbtnModeStandard_BasicSymbol_Note_MouseUp()
{
    Form.Commands().PreviewNote_AllOff(false);
}

namespace {

// Makes the same choice as a note press without Ctrl or Alt. A missing buffer counts as no
// selection and leads to the insert command.
void ToolButtons_PitchAtCaretOrSelection(TFormVyx4Main &AForm, const TrecVyx4Pitch &APitch)
{
    const TVyx4SimpleBuffer *m = AForm.GetSimpleBuffer();
    if (m && !m->Selection_IsEmpty())
        AForm.Commands().Operation_ChangeNote_Pitch_Selection(APitch);
    else
        AForm.Commands().Operation_InsertSymbol_SingleNote(APitch, sd4th);
}

} // namespace

void TFormVyx4Main_ToolButtons::tbtnModeStandard_BasicSymbol_Note_RestClick()
{
    TrecVyx4Pitch rest;
    rest.Initialize_ToRest();
    ToolButtons_PitchAtCaretOrSelection(Form, rest);
}

void TFormVyx4Main_ToolButtons::tbtnModeStandard_BasicSymbol_Note_XClick()
{
    TrecVyx4Pitch x;
    x.Initialize_ToDrumPitch(u'0', false);
    ToolButtons_PitchAtCaretOrSelection(Form, x);
}

namespace {

// The checked item of a drop-down; maCount when none is checked.
TVyx4MainAction ToolButtons_CheckedItem(const TFormVyx4Main_Actions &AActions, const QMenu *AMenu)
{
    TVyx4MainAction id = maCount;
    if (AMenu)
        for (const QAction *a : AMenu->actions())
            if (a->isCheckable() && a->isChecked() && AActions.IdOf(a, id))
                return id;
    return maCount;
}

} // namespace

// The item checked in the button's menu chooses what is resized, and Shift chooses narrowing. With
// no item checked, or one not listed here, the click does nothing.
void TFormVyx4Main_ToolButtons::tbtnAdjustFontSizeClick(TShiftState AShift)
{
    const QToolButton *b = Button(QStringLiteral("tbtnAdjustFontSize"));
    const TVyx4MainAction item = ToolButtons_CheckedItem(Form.Actions(), b ? b->menu() : nullptr);
    const bool bNarrow = (AShift & plat::shell::ssShift) != 0;
    TFormVyx4Main_Commands &c = Form.Commands();
    if (item == maDropdownMenu_AdjustFontSize_Note)
        c.Operation_ZoomFontSize_Note(bNarrow);
    else if (item == maDropdownMenu_AdjustFontSize_Lyric)
        c.Operation_ZoomFontSize_Lyric(bNarrow);
    else if (item == maDropdownMenu_AdjustFontSize_TitleBlock)
        c.Operation_ZoomFontSize_TitleBlock(bNarrow);
    else if (item == maDropdownMenu_AdjustFontSize_Note_2)
        c.Operation_ZoomFontSize_Note_LockPos(bNarrow);
}

void TFormVyx4Main_ToolButtons::tbtnUndoClick(TShiftState AShift)
{
    if (AShift & plat::shell::ssShift)
        Form.ViewCommands().Operation_Redo();
    else
        Form.ViewCommands().Operation_Undo();
}

// Turns the checked menu item into a zero-based index: the 4th gives 3, the 6th is at i = 2 and
// gives 5, the 8th gives 7. Without a checked item it is 3, the button's own number less one.
int32_t TFormVyx4Main_ToolButtons::RightlineIndexOfFourthButton() const
{
    const QToolButton *b = Button(QStringLiteral("tbtnModeLayout_Buttons2_AdjustRightlineSpacing4_Increase"));
    const TVyx4MainAction item = ToolButtons_CheckedItem(Form.Actions(), b ? b->menu() : nullptr);
    static const TVyx4MainAction items[] = {maPopupMenu_AdjustRightlineSpacing_4th, maPopupMenu_AdjustRightlineSpacing_5th,
                                            maPopupMenu_AdjustRightlineSpacing_6th, maPopupMenu_AdjustRightlineSpacing_7th,
                                            maPopupMenu_AdjustRightlineSpacing_8th};
    for (int32_t i = 0; i < 5; ++i)
        if (item == items[i])
            return 3 + i;
    return 3;
}

void TFormVyx4Main_ToolButtons::AdjustRightlineSpacing_IncreaseClick(int32_t AButton, TShiftState)
{
    // Buttons 1 to 3 map straight to indexes 0 to 2; from 4 on, the button's menu decides, giving
    // 3 to 7.
    const int32_t index = AButton < 4 ? AButton - 1 : RightlineIndexOfFourthButton();
    // The command reads Shift itself (narrower) from the keys held.
    Form.Commands().AdjustRightlineSpacingForToolBarButton(index, IsKeepWidthMode());
}

void TFormVyx4Main_ToolButtons::tbtnModeLayout_Buttons2_KeepWidthClick()
{
    // The action has already toggled when this handler runs, so the button holds the new value and
    // the field follows it. The hint appears only when the mode is switched on.
    FbKeepWidthMode = IsKeepWidthMode();
    if (FbKeepWidthMode)
        OperationHint_Show(ofhtLineLockButtonPressed, QString());
}

void TFormVyx4Main_ToolButtons::tbtnModeLayout_Buttons1_AdjustMeasureCount_Click(bool bMakeOut, TShiftState AShift)
{
    // Only a plain click counts; Shift, Alt or Ctrl makes it do nothing.
    if (AShift != 0)
        return;
    if (bMakeOut)
        Form.Commands().Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true);
    else
        Form.Commands().Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true);
}

void TFormVyx4Main_ToolButtons::tbtnModeExtend_BasicSymbol_OftenClick(int32_t AType)
{
    TVyx4AttachmentsGroupItemType_Often type;
    // The number is converted first, and type is used only if that succeeds, so a number with no
    // matching enum value is ignored.
    if (EnumFromOrd(AType, type))
        Form.Commands().Operation_AddAttachOften_Highlight(type, false);
}

// Built on the first call and then reused; the window owns it as parent. Its items are the shared
// actions, so their enabled state matches other places that show them.
QMenu *TFormVyx4Main_ToolButtons::ExportAndPrintMenu()
{
    if (FExportAndPrintMenu)
        return FExportAndPrintMenu;
    FExportAndPrintMenu = new QMenu(&Form);
    FExportAndPrintMenu->setObjectName(QStringLiteral("PopupMenu_ExportAndPrint"));
    TFormVyx4Main_Actions &acts = Form.Actions();
    QMenu *exportMenu = FExportAndPrintMenu->addMenu(QStringLiteral("导出"));
    exportMenu->setObjectName(QStringLiteral("PopupMenu_ExportAndPrint_Export"));
    exportMenu->addAction(acts.Action(maExportToImageFile));
    exportMenu->addAction(acts.Action(maExportToPdf));
    exportMenu->addAction(acts.Action(maExportToWordDoc));
    exportMenu->addSeparator();
    exportMenu->addAction(acts.Action(maExportCurrPageOrSelectionToWindowsClipboard));
    exportMenu->addSeparator();
    exportMenu->addAction(acts.Action(maExportToMidiFile));
    FExportAndPrintMenu->addSeparator();
    FExportAndPrintMenu->addAction(acts.Action(maPrint));
    return FExportAndPrintMenu;
}

QMenu *TFormVyx4Main_ToolButtons::HelpMenu()
{
    if (FHelpMenu)
        return FHelpMenu;
    FHelpMenu = new QMenu(&Form);
    FHelpMenu->setObjectName(QStringLiteral("PopupMenu_Help"));
    // The help menu's items: the same actions, so a check or an enabled state agrees.
    if (const QMenu *help = Form.Menus().SubMenu(msHelp))
        FHelpMenu->addActions(help->actions());
    return FHelpMenu;
}
