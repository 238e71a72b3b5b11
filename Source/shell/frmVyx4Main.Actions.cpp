#include "shell/frmVyx4Main.Actions.h"

#include "shell/frmVyx4Main.Files.h"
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
     [](TFormVyx4Main &f) { return f.ViewCommands().Operation_EditApplicationOptions(0); }, nullptr, nullptr},
};
// clang-format on

static_assert(std::size(MainActions_Rows) == maCount, "one row per action");

} // namespace

TFormVyx4Main_Actions::TFormVyx4Main_Actions(TFormVyx4Main &AForm) : KvMainConcern(AForm)
{
    for (const TrecVyx4MainActionRow &row : Rows()) {
        Q_ASSERT(&row == &Rows()[row.Id]);
        auto *action = new QAction(QString::fromUtf16(row.Caption), &Form);
        action->setObjectName(QString::fromLatin1(row.Name));
        // Shown by the menus; a shortcut acts only once a menu or widget carries the action.
        if (row.ShortCut[0] != '\0')
            action->setShortcut(QKeySequence(QString::fromLatin1(row.ShortCut)));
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
    return MainActions_Rows;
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
    if (AId >= maCount || !IsEnabledNow(AId)) {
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
