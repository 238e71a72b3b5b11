#include "shell/frmVyx4Main.Keys.h"

#include "shell/frmVyx4Main.Actions.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"

#include <QSignalBlocker>
#include <QTabWidget>

namespace {

// Virtual-key codes of the keys handled here.
constexpr uint16_t FormKeys_VK_TAB = 0x09;
constexpr uint16_t FormKeys_VK_F1 = 0x70;
constexpr uint16_t FormKeys_VK_F2 = 0x71;
constexpr uint16_t FormKeys_VK_F3 = 0x72;
constexpr uint16_t FormKeys_VK_F4 = 0x73;
constexpr uint16_t FormKeys_VK_Z = 'Z';
constexpr uint16_t FormKeys_VK_OEM_PLUS = 0xBB;  // "="
constexpr uint16_t FormKeys_VK_OEM_MINUS = 0xBD; // "-"
constexpr uint16_t FormKeys_VK_OEM_2 = 0xBF;     // "/"

} // namespace

void TFormVyx4Main_Keys::FormKeyDown(uint16_t &Key, TShiftState Shift)
{
    if (!Form.PageControlIsABCText())
        Form.ScorePanel->MySetFocus();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    bool handled = false;
    if (m && m->WithinSymbolEdit_GetEnable()) {
        DoKeyDown_WithinSymbolEdit(Key, Shift, handled);
        Key = 0;
        return;
    }
    DoKeyDown_Common(Key, Shift, handled);
    if (handled) {
        Key = 0;
        return;
    }
    // the coloured-display key and the handlers of the four edit modes join here; until
    // then the other keys go on to the focused control
}

void TFormVyx4Main_Keys::DoKeyDown_WithinSymbolEdit(uint16_t, TShiftState, bool &Handled)
{
    Handled = false;
    // the keys of in-place editing join here
}

bool TFormVyx4Main_Keys::DoKeyDown_Common_ABCText(uint16_t Key, TShiftState Shift)
{
    if (Key == FormKeys_VK_F1 && Shift == 0) {
        Form.DoRedraw(!Form.GetCompiled(), false);
        return true;
    }
    if (Key == FormKeys_VK_OEM_2 && Shift == ssCtrl) {
        if (!Form.GetCompiled()) {
            TQvABCSynRichEdit *editor = Form.ABCSynRichEdit;
            const TQvRange lines = RichEdit_GetSelectedLineRange(editor);
            if (lines.IsNonEmpty())
                editor->ToggleDoubleSlash(lines);
        }
        return true;
    }
    return false;
}

void TFormVyx4Main_Keys::SwitchTab()
{
    {
        const QSignalBlocker block(Form.PageControlWorkArea);
        Form.PageControlWorkArea->setCurrentIndex(Form.PageControlIsABCText() ? TFormVyx4Main::TabIndexScore
                                                                              : TFormVyx4Main::TabIndexABCText);
    }
    Form.ViewCommands().PageControlWorkAreaChange();
}

void TFormVyx4Main_Keys::DoKeyDown_Common(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if (Key == FormKeys_VK_TAB && Shift == ssCtrl) {
        SwitchTab();
        Handled = true;
        return;
    }
    if (Form.PageControlIsABCText()) {
        // Every other key of the text tab goes to the editor.
        Handled = DoKeyDown_Common_ABCText(Key, Shift);
        return;
    }
    // The keys' fallback: the commands of the action table, through its actions.
    TFormVyx4Main_Actions &act = Form.Actions();
    switch (Key) {
    case FormKeys_VK_Z:
        if (Shift == ssCtrl)
            Handled = act.Run(maUndo);
        else if (Shift == (ssCtrl | ssShift))
            Handled = act.Run(maRedo);
        break;
    case FormKeys_VK_F1:
        if (Shift == 0)
            Handled = act.Run(maToggleEditMode_StandardAndExtend);
        else if (Shift == ssShift)
            Handled = act.Run(maToggleEditMode);
        else if (Shift == ssCtrl)
            Handled = act.Run(maEditMode_Standard);
        break;
    case FormKeys_VK_F2:
    case FormKeys_VK_F3:
    case FormKeys_VK_F4:
        if (Shift == ssCtrl) {
            const TVyx4MainAction mode = Key == FormKeys_VK_F2   ? maEditMode_Extend
                                         : Key == FormKeys_VK_F3 ? maEditMode_Page
                                                                 : maEditMode_Layout;
            Handled = act.Run(mode);
        }
        break;
    case FormKeys_VK_OEM_PLUS:
    case FormKeys_VK_OEM_MINUS:
        if (Shift == ssCtrl)
            Handled = act.Run(Key == FormKeys_VK_OEM_MINUS ? maZoomOut : maZoomIn);
        break;
    default:
        // the other common keys (save, preview notes, aids, play, justify, title block,
        // floating tool) join here with their commands
        break;
    }
}
