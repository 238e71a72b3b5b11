// The main window's action table: every command a user reaches is one row (the QAction's
// objectName, caption, shortcut text, the edit modes it is enabled in, the member it
// calls and its checked and enabled predicates). Menus, pop-ups, tool buttons (through
// setDefaultAction) and the keys' fallback all reach commands through the QActions made
// from it, so a check mark or an enabled state is kept in one place. The menu, tool-bar
// and pop-up work fills the rows; the keys already run theirs.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>

class QAction;

// One row of the table each, in table order.
enum TVyx4MainAction : uint8_t {
    maUndo,
    maRedo,
    maEditMode_Standard,
    maEditMode_Extend,
    maEditMode_Page,
    maEditMode_Layout,
    maToggleEditMode,
    maToggleEditMode_StandardAndExtend,
    maZoomIn,
    maZoomOut,
    maSaveFile,
    maApplicationOptions,
    maCount
};

// A set of edit modes: bit (1 << mode).
using TVyx4EditModes = uint8_t;
constexpr TVyx4EditModes EditModes_Of(TVyx4EditMode AMode)
{
    return TVyx4EditModes(1u << AMode);
}
constexpr TVyx4EditModes EditModes_All =
    EditModes_Of(emStandard) | EditModes_Of(emExtend) | EditModes_Of(emPage) | EditModes_Of(emLayout);

struct TrecVyx4MainActionRow
{
    TVyx4MainAction Id;
    const char *Name;         // the QAction's objectName
    const char16_t *Caption;
    const char *ShortCut;     // as the menus show it ("Ctrl+Shift+Z"); empty for none
    TVyx4EditModes EditModes; // enabled only in these
    // What the action does: true when it was done (a key that ran it is used up).
    bool (*Member)(TFormVyx4Main &AForm);
    // nullptr: not checkable; else checked exactly while it answers true.
    bool (*Checked)(const TFormVyx4Main &AForm);
    // nullptr: enabled in its edit modes; else also only while it answers true.
    bool (*Enabled)(const TFormVyx4Main &AForm);
};

class TFormVyx4Main_Actions : public KvMainConcern
{
public:
    // Makes one QAction per row, owned by the form.
    explicit TFormVyx4Main_Actions(TFormVyx4Main &AForm);
    // The actions go with the table: nothing triggers a row of a table that is gone.
    ~TFormVyx4Main_Actions();

    static std::span<const TrecVyx4MainActionRow> Rows();

    QAction *Action(TVyx4MainAction AId) const { return FActions[AId]; }
    // The action of that objectName; nullptr when none.
    QAction *FindAction(const QString &AName) const;

    // Runs the action's member when it is enabled now: its answer, false when disabled.
    // Triggering the QAction runs the same.
    bool Run(TVyx4MainAction AId);
    // Enabled and checked states of every action from the edit mode and the predicates;
    // called after every action and every change of the edit mode.
    void UpdateActions();

    bool IsEnabledNow(TVyx4MainAction AId) const;

private:
    std::array<QAction *, maCount> FActions{};
};
