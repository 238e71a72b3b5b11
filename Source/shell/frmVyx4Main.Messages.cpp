/*
 * Turns the messages that the tool windows, the player and the health checkup send to the main
 * window into commands on the open score. Dispatch picks a handler by message id and unpacks the
 * two integer parameters and the optional payload; the handlers check the edit mode, the selection
 * or the highlight and then call the command object, or replay a keystroke through the form's key
 * handler so that a button acts as its key does. The handlers share the state of the form: its
 * current model, its edit mode and its score panel, all read anew for each message. Most requests
 * that do not fit that state are dropped quietly. The later parts map a checkup finding to a
 * rectangle on a page and drive in-place branch editing, which needs the model's in-place mode to
 * be on.
 */
#include "shell/frmVyx4Main.Messages.h"

#include "core/MyUtils.Windows.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmWithinSymbolEdit_AttachBranch.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Messages.h"
#include "platform/shell/ProgramFolder.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.Tools.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "shell/frmVyx4Main.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "tools/edits/frmVyx5AdjustFontSize.h"

#include <QToolButton>

#include <vector>

using namespace plat::shell::vk;

namespace msg = plat::shell::msg;

namespace {

// The digit (1..7) and octave of a note tag of the floating tool window; false for
// another tag.
bool Messages_FloatToolNoteTag(int32_t ATag, int32_t &ADigit, int32_t &AOctave)
{
    struct Band
    {
        int32_t First, Octave;
    };
    // Each band is seven tags wide, one per digit. Tag 16 falls in the band starting at 14, so it
    // gives digit 16 - 14 + 1 = 3 in octave 1. The bands leave 21..59 and 77 upwards free, and the
    // standard page uses tags there for rests, durations and key buttons; a new band must not
    // reach into them.
    static constexpr Band bands[] = {{0, -1}, {7, 0}, {14, 1}, {60, -2}, {70, 2}};
    for (const Band &b : bands)
        if (ATag >= b.First && ATag < b.First + 7) {
            ADigit = ATag - b.First + 1;
            AOctave = b.Octave;
            return true;
        }
    return false;
}

// The tool window's rhythm button: one note selected, or one note freshly typed at the
// caret, has no pattern to choose, so its duration menu comes up instead. Either menu
// hangs under that button (at the caret while the tool window is gone).
void Messages_PopupDurationOrRhythmMenu(TFormVyx4Main &AForm)
{
    // Without a model there is no note to judge, so neither menu opens.
    const TVyx4SimpleBuffer *m = AForm.GetSimpleBuffer();
    if (!m)
        return;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    // The length test alone is not enough: a single selected symbol may be something other than a
    // note, and that case gets the rhythm menu.
    const bool bOneNoteSelected = !m->Selection_IsEmpty() && range.Length == 1 && m->Basic_IsNote(range.StartIndex);
    // With nothing selected, the note counts as freshly typed when exactly one has been typed and
    // the caret stands on a note. A second typed note brings the rhythm menu back.
    const bool bOneNoteTyped = m->Selection_IsEmpty() && TypedNoteCount() == 1 && m->CaretPos_IsNote();
    const TVyx4FormFloatTool *tool = FloatToolForm();
    QWidget *button = tool ? tool->sbtnToggleDVGroup : nullptr;
    if (bOneNoteSelected || bOneNoteTyped)
        AForm.Commands().CreateAndPopupMenuForSetDuration_FromButton(button);
    else
        AForm.Commands().CreateAndPopupMenuForSetDVGroup_FromButton(button);
}

} // namespace

// Routes one message to its handler. True means that the id is known, not that something happened:
// a handler may decline because of the edit mode or an empty highlight and the message still
// counts as taken. An id outside the switch gives false. AResult is 0 in either case, as no
// handler here returns a value through it.
bool TFormVyx4Main_Messages::Dispatch(uint32_t AMsg, intptr_t WParam, intptr_t LParam, intptr_t &AResult,
                                      const std::any *APayload)
{
    AResult = 0;
    switch (AMsg) {
    case msg::MyMsg_UpdatePlayStatus: OnMyMsg_UpdateDisplay_WhenPlaying(WParam, LParam, APayload); break;
    case msg::MyWM_FloatToolPageControlChange: MyWM_FloatToolPageControlChange(WParam); break;
    // Note and non-note buttons share one handler; the tag in WParam tells them apart. For a note
    // button this is the press, and its release arrives as the separate message below that ends
    // the preview.
    case msg::MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick:
    case msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown:
        MyWM_FloatToolPageStandard_Basic_Do(int32_t(WParam));
        break;
    case msg::MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp: Form.Commands().PreviewNote_AllOff(false); break;
    case msg::MyWM_FloatToolPageExtend_Change_ButtonClick: MyWM_FloatToolPageExtend_Change_ButtonClick(WParam); break;
    case msg::MyWM_FloatToolPagePage_Change_ButtonClick: MyWM_FloatToolPagePage_Change_ButtonClick(WParam); break;
    case msg::MyWM_FloatToolPageLayout_Change_ButtonClick: MyWM_FloatToolPageLayout_Change_ButtonClick(WParam); break;
    // The symbol's character rides in the low word.
    case msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core:
        Form.Commands().Operation_AddAttachExtend_CaretOrHighlight_Char(char16_t(LParam & 0xFFFF));
        break;
    case msg::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External:
        MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(WParam, LParam);
        break;
    case msg::MyWM_FloatToolFormHide: Form.Tools().FloatToolFormHidden(); break;
    // The panel's and the window menu's checks come with the operation panel.
    case msg::MyWM_OperatingInstructionFormHide:
    case msg::MyWM_QuickStartFormHide:
    case msg::MyWM_TaoDiToolFormHide: break;
    case msg::MyWM_AdjustAW_Mouse: MyWM_AdjustAW_Mouse(WParam); break;
    case msg::MyWM_AdjustAW_Key: MyWM_AdjustAW_Key(WParam, LParam); break;
    case msg::MyWM_TaoDiToolButtonClick: MyWM_TaoDiToolButtonClick(WParam, LParam); break;
    case msg::MyWM_TaoDiColorButtonClick: MyWM_TaoDiColorButtonClick(LParam); break;
    case msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown:
        // The key code is cut to 16 bits, and the shift state is rebuilt from the integer in the
        // low word of LParam.
        MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(uint16_t(WParam),
                                                        TQvMyUtilsWindows::GetShiftStateFromInteger(int32_t(LParam & 0xFFFF)));
        break;
    case msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick:
        MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(int32_t(WParam),
                                                            TQvMyUtilsWindows::GetShiftStateFromInteger(int32_t(LParam)));
        break;
    case msg::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close: MyWM_Proc_WithinSymbolEdit_AttachBranch_Close(); break;
    case msg::MyWMProc_HealthCheckupDblClick: MyWMProc_HealthCheckupForm_ItemClicked(WParam, LParam); break;
    case msg::MyWM_AttachmentsTool_ButtonClick:
        // The pointer form of any_cast gives nullptr when the payload holds another type, where
        // the reference form would throw. A message with no payload or with the wrong one
        // therefore changes nothing.
        if (const auto *op = APayload ? std::any_cast<TrecVyx5AttachmentsOperation>(APayload) : nullptr)
            Form.Commands().Operation_ApplyAttachmentsOperation(*op);
        break;
    case msg::MyWM_AdjustFontSize_ButtonClick: MyWM_AdjustFontSize_ButtonClick(WParam, LParam); break;
    default: return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Playing

void TFormVyx4Main_Messages::OnMyMsg_UpdateDisplay_WhenPlaying(intptr_t WParam, intptr_t LParam,
                                                               const std::any *APayload)
{
    // Only a zero low byte of WParam marks a change of the playing note; with any other value the
    // display stays as it is.
    if ((WParam & 0xFF) != 0)
        return;
    // The dash number comes in the payload because both integers are in use. Without an int32_t
    // payload it counts as 0.
    const int32_t *dash = APayload ? std::any_cast<int32_t>(APayload) : nullptr;
    UpdatePlayingNote(int32_t(LParam), dash ? *dash : 0);
}

// Moves the playing mark to the note at that index of the basic buffer. The index -2 is a request
// to leave things alone: the previous mark and dash number stay. Other values, negative ones
// included, are stored as given.
void TFormVyx4Main_Messages::UpdatePlayingNote(int32_t PlayingNoteOfBasicBufferIndex, int32_t ADashNumber)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || PlayingNoteOfBasicBufferIndex == -2)
        return;
    // Both fields must be set before the scroll below, since a scroll repaints by itself and would
    // otherwise draw the mark at the old note.
    m->BasicBufferIndexOfPlayingNote = PlayingNoteOfBasicBufferIndex;
    m->PlayingNoteDashNumber = ADashNumber;
    // The mark is drawn with the view's indicators: a repaint, not a compile; a scroll
    // to a note out of view repaints by itself.
    if (!PlayingNote_ScrollToLeftTop(*m))
        Form.Redraw_Fast(false);
}

// ---------------------------------------------------------------------------------
// The floating tool window

void TFormVyx4Main_Messages::MyWM_FloatToolPageControlChange(intptr_t WParam)
{
    // The order is that of the tool window's pages: page 2 selects emPage. The range check below
    // guards this array, so a new page needs both an entry here and a higher bound there.
    static constexpr TVyx4EditMode modes[] = {emStandard, emExtend, emPage, emLayout};
    if (WParam >= 0 && WParam < 4)
        Form.ViewCommands().Operation_SetEditMode(modes[WParam]);
}

// Runs a button of the standard page by its tag, trying four groups in turn: notes, durations,
// buttons that stand for a key, and the rest, drum and rhythm buttons. The first match ends the
// method. The order matters for the modifier keys: notes give them a meaning, durations ignore
// them, and the last two groups are reached only with none held.
void TFormVyx4Main_Messages::MyWM_FloatToolPageStandard_Basic_Do(int32_t ATag)
{
    if (Form.EditMode() != emStandard || !Form.GetSimpleBuffer())
        return;
    // The modifiers are read from the keyboard at this moment, not from the message. The mask
    // drops other state bits, so that the later test against 0 sees only Shift, Alt and Ctrl.
    const TShiftState keys = TFormVyx4Main_Mouse::KeyboardShiftState() & (ssShift | ssAlt | ssCtrl);
    TFormVyx4Main_Commands &c = Form.Commands();
    const bool bSelectionEmpty = Form.GetSimpleBuffer()->Selection_IsEmpty();
    int32_t digit = 0, octave = 0;
    if (Messages_FloatToolNoteTag(ATag, digit, octave)) {
        // Shift puts 1 in place of 0 as the pitch's third argument and can be combined with the
        // others. A pitch that cannot be built ends the click with no change.
        TrecVyx4Pitch pitch;
        if (!pitch.Initialize_ToNormalPitch(digit, octave, (keys & ssShift) ? 1 : 0))
            return;
        // Ctrl is tested before Alt, so Ctrl+Alt adds or removes a grace pitch, not a chord pitch.
        // With neither, an empty selection inserts a new quarter note and a filled one gets its
        // notes' pitch changed.
        if (keys & ssCtrl)
            c.Operation_ChangeNote_AddOrRemoveGracePitch(pitch);
        else if (keys & ssAlt)
            c.Operation_ChangeNote_AddOrRemoveChordPitch(pitch);
        else if (bSelectionEmpty)
            c.Operation_InsertSymbol_SingleNote(pitch, sd4th);
        else
            c.Operation_ChangeNote_Pitch_Selection(pitch);
        return;
    }
    struct DurationTag
    {
        int32_t Tag;
        TVyx4Duration Duration;
    };
    // Placed before the test for held keys, so a duration button works the same with Shift, Alt or
    // Ctrl down. Tag 81, for example, sets sd4thDot at the caret or on the selection.
    static constexpr DurationTag durations[] = {{77, sd4th}, {78, sd2th},  {79, sd2thDot},  {80, sd1th}, {81, sd4thDot},
                                                {82, sd8th}, {83, sd16th}, {84, sd32th},    {85, sd8thDot}};
    for (const DurationTag &d : durations)
        if (d.Tag == ATag) {
            c.Operation_ChangeNote_SetDuration_CaretOrSelection(d.Duration);
            return;
        }
    // The other buttons do nothing while a shift key is held.
    if (keys != 0)
        return;
    struct KeyTag
    {
        int32_t Tag;
        uint16_t Key;
        TShiftState Shift;
    };
    // These buttons replay a key instead of calling a command, which keeps them in step with the
    // keyboard. Tag 29 sends Shift+3 and tag 30 Shift with the minus key; the shift state comes
    // from the table, since a really held modifier has already ended the method.
    static constexpr KeyTag keyTags[] = {{26, VK_OEM_5, 0},          {28, VK_OEM_MINUS, 0}, {29, '3', ssShift},
                                         {30, VK_OEM_MINUS, ssShift}, {31, VK_OEM_PERIOD, 0}, {37, VK_BACK, 0},
                                         {40, VK_F4, 0}};
    for (const KeyTag &k : keyTags)
        if (k.Tag == ATag) {
            MySendKey(k.Key, k.Shift);
            return;
        }
    TrecVyx4Pitch pitch;
    // The rest and drum cases only prepare the pitch and go on to the shared insert-or-change step
    // below. The rhythm button has no pitch and must return here, or an unprepared one would be
    // put into the score.
    switch (ATag) {
    case 21: pitch.Initialize_ToRest(); break;
    case 22: pitch.Initialize_ToDrumPitch(u'0', false); break;
    case 25: Messages_PopupDurationOrRhythmMenu(Form); return;
    default: return;
    }
    if (bSelectionEmpty)
        c.Operation_InsertSymbol_SingleNote(pitch, sd4th);
    else
        c.Operation_ChangeNote_Pitch_Selection(pitch);
}

namespace {

// The direction codes are shared by the extend, page and layout pages. 0 stands for no key, and
// each caller tests for it before sending, so an unknown code moves nothing.
uint16_t Messages_ArrowKey(intptr_t WParam)
{
    switch (WParam) {
    case 1: return VK_UP;
    case 2: return VK_DOWN;
    case 3: return VK_LEFT;
    case 4: return VK_RIGHT;
    default: return 0;
    }
}

// The choices of a page of the floating tool window: "大小" (size) rather than "位置"
// (position), "粗调" (coarse) rather than "微调" (fine). Without the window they stand at
// their first items.
bool Messages_SizeChosen(const KvRadioGroup *AGroup) { return AGroup && AGroup->ItemIndex() == 1; }
bool Messages_CoarseChosen(const KvRadioGroup *AGroup) { return AGroup && AGroup->ItemIndex() == 1; }

} // namespace

// Moves or resizes the highlighted symbol by replaying arrow keys, with modifiers chosen from the
// page's two radio groups. It needs the tool window itself, unlike the page and layout handlers,
// because it reads those groups without a fallback.
void TFormVyx4Main_Messages::MyWM_FloatToolPageExtend_Change_ButtonClick(intptr_t WParam)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4FormFloatTool *tool = FloatToolForm();
    if (!m || !tool || Form.EditMode() != emExtend || m->Highlight_IsEmpty())
        return;
    // Focus goes to the score before any key is replayed, as the click has just been made in
    // another window.
    MySetFocus();
    if (WParam == 0) {
        // As a double click on it: the highlighted symbol's own edit.
        MySendKey(VK_RETURN, 0);
        return;
    }
    const uint16_t key = Messages_ArrowKey(WParam);
    // Code 0 above accepts any highlight, but the arrows need a highlighted attachment.
    if (!key || !m->Highlight_IsAttach())
        return;
    TShiftState shift = 0;
    if (Messages_SizeChosen(tool->rdgPositionOrSize_Extend)) {
        // A line symbol's size is its length (Ctrl); any other symbol grows or shrinks as a
        // whole by Up and Down with Alt, Left and Right having no size of their own there.
        bool bVert = false;
        if (m->Attachments_IsLineSymbol(m->Attach_GetSymbol(m->Highlight_GetAttachIndex()), bVert))
            shift |= ssCtrl;
        else if (key == VK_LEFT || key == VK_RIGHT)
            return;
        else
            shift |= ssAlt;
    }
    // Coarse adds Shift on top of what size chose. Right on a line symbol with size and coarse
    // chosen is sent as Ctrl+Shift+Right; with position and fine chosen it is a plain Right.
    if (Messages_CoarseChosen(tool->rdgFineOrBigger_Extend))
        shift |= ssShift;
    MySendKey(key, shift);
}

void TFormVyx4Main_Messages::MyWM_FloatToolPagePage_Change_ButtonClick(intptr_t WParam)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const uint16_t key = Messages_ArrowKey(WParam);
    const TVyx4FormFloatTool *tool = FloatToolForm();
    // This page offers no size choice, so Shift for coarse is the only modifier. A missing tool
    // window passes nullptr, which reads as fine, and the arrow still works.
    if (m && key && Form.EditMode() == emPage && m->Highlight_IsPage())
        MySendKey(key, Messages_CoarseChosen(tool ? tool->rdgFineOrBigger_Page : nullptr) ? ssShift : 0);
}

void TFormVyx4Main_Messages::MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External(intptr_t WParam,
                                                                                         intptr_t LParam)
{
    using tool = TVyx4FormFloatTool;
    // LParam is an offset into the external symbols, not a character code. Checking it against the
    // count here keeps the sum below inside the range that starts at ExternalFirstCode; offset 0
    // gives that first code itself.
    if ((WParam != 0 && WParam != 1) || LParam < 0 || LParam >= tool::ExternalSymbolCount)
        return;
    Form.Commands().Operation_AddAttachText_CaretOrHighlight_Char(tool::ExternalFontUsage(int(WParam)),
                                                                  char16_t(LParam + tool::ExternalFirstCode));
}

// The layout page's arrows, also for a highlighted attachment. Size means Ctrl for every symbol
// and direction here, where the extend page distinguishes line symbols from others.
void TFormVyx4Main_Messages::MyWM_FloatToolPageLayout_Change_ButtonClick(intptr_t WParam)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const uint16_t key = Messages_ArrowKey(WParam);
    if (!m || !key || Form.EditMode() != emLayout || !m->Highlight_IsAttach())
        return;
    MySetFocus();
    // Without the tool window no modifier is added: the arrow goes out plain, as for position and
    // fine.
    const TVyx4FormFloatTool *tool = FloatToolForm();
    TShiftState shift = 0;
    if (tool && Messages_SizeChosen(tool->rdgPositionOrSize_Layout))
        shift |= ssCtrl;
    if (tool && Messages_CoarseChosen(tool->rdgFineOrBigger_Layout))
        shift |= ssShift;
    MySendKey(key, shift);
}

// ---------------------------------------------------------------------------------
// Other tool windows

void TFormVyx4Main_Messages::MyWM_AdjustAW_Mouse(intptr_t WParam)
{
    if (Form.EditMode() != emLayout)
        return;
    TFormVyx4Main_Commands &cmd = Form.Commands();
    switch (WParam) {
    // The codes come in pairs whose second member passes true: 0 and 1 adjust the coefficient at
    // the caret, 2 and 3 the measure width. 4 hides the floating window.
    case 0:
    case 1: cmd.Operation_AdjustAWCoefToGrid_Caret(WParam == 1, false); break;
    case 2:
    case 3: cmd.Operation_AdjustMeasureWidthToGrid_Caret(WParam == 3, true, false); break;
    case 4: Form.ViewCommands().Operation_SetAdjustAWFloatWindowVisible(false); break;
    default: break;
    }
}

void TFormVyx4Main_Messages::MyWM_AdjustAW_Key(intptr_t WParam, intptr_t LParam)
{
    // The key is replayed as if typed in the main window. Outside layout mode it is dropped, since
    // there the same key could run an unrelated command.
    if (Form.EditMode() == emLayout)
        MySendKey(uint16_t(WParam & 0xFFFF), TQvMyUtilsWindows::GetShiftStateFromInteger(int32_t(LParam)));
}

// WParam chooses the action: 0 adds, 1 deletes, 2..7 change the selected charts. A command that
// reports failure brings up the notice, while an unknown code returns before it.
void TFormVyx4Main_Messages::MyWM_TaoDiToolButtonClick(intptr_t WParam, intptr_t LParam)
{
    if (Form.EditMode() != emStandard) {
        TFormVyx4Main_Commands::ShowOperationFailedHint(QStringLiteral("必须在标准模式下操作."));
        return;
    }
    TFormVyx4Main_Commands &c = Form.Commands();
    // The change buttons: larger, smaller, up, down, turned over, mirrored.
    static constexpr TVyx4InlineChangeAction changes[6] = {aticaSizeXY_Enlarge_Small, aticaSizeXY_Narrow_Small,
                                                           aticaMoveUp_Small,        aticaMoveDown_Small,
                                                           aticaRotate180,           aticaMirror};
    bool bDone = false;
    if (WParam == 0)
        bDone = c.Operation_TaoDi_Add_FromSelection_Auto(int32_t(LParam & 0xFF) == 1 ? 6 : 12, int32_t(LParam >> 8));
    else if (WParam == 1)
        bDone = c.Operation_TaoDi_Delete_FromSelection();
    else if (WParam >= 2 && WParam <= 7)
        bDone = c.Operation_TaoDi_Change_FromSelection(changes[WParam - 2]);
    else
        return;
    if (!bDone)
        ShowTaoDiNotAvailable();
}

void TFormVyx4Main_Messages::ShowTaoDiNotAvailable()
{
    TQvMyUtilsWindows::MyMessageBox_OK(TaoDiNotAvailableText(), QString());
}

QString TFormVyx4Main_Messages::TaoDiNotAvailableText()
{
    return QStringLiteral("陶笛指法图暂时无法使用：\r\n\r\n"
                          "本软件的乐谱当中还没有陶笛指法图这种符号，因此不能添加、删除、修改指法图，也不能改变它的颜色。");
}

// LParam carries the whole colour value. The same mode rule as for the other buttons of that tool
// applies, with the same hint.
void TFormVyx4Main_Messages::MyWM_TaoDiColorButtonClick(intptr_t LParam)
{
    if (Form.EditMode() != emStandard) {
        TFormVyx4Main_Commands::ShowOperationFailedHint(QStringLiteral("必须在标准模式下操作."));
        return;
    }
    if (!Form.Commands().Operation_TaoDi_Color_FromSelection(TGPColor(LParam)))
        ShowTaoDiNotAvailable();
}

void TFormVyx4Main_Messages::MyWM_AdjustFontSize_ButtonClick(intptr_t WParam, intptr_t LParam)
{
    // The buttons come in pairs as the window shows them: "增大" (even) enlarges, "减小"
    // (odd) reduces.
    TFormVyx4Main_Commands &cmd = Form.Commands();
    const bool bNarrow = WParam % 2 == 1;
    switch (WParam) {
    case 0:
    case 1:
        // LParam matters for the note size alone: nonzero selects the variant that locks
        // positions. The lyric and title sizes ignore it.
        if (LParam != 0)
            cmd.Operation_ZoomFontSize_Note_LockPos(bNarrow);
        else
            cmd.Operation_ZoomFontSize_Note(bNarrow);
        break;
    case 2:
    case 3: cmd.Operation_ZoomFontSize_Lyric(bNarrow); break;
    case 4:
    case 5: cmd.Operation_ZoomFontSize_TitleBlock(bNarrow); break;
    default: return;
    }
    // The window is refreshed after the change so that it reads the new sizes. It may not exist,
    // and an unknown code has already returned.
    if (FormVyx5AdjustFontSize)
        FormVyx5AdjustFontSize->UpdateHMI();
}

// ---------------------------------------------------------------------------------
// The health checkup

namespace {

// The item of the findings at the index; nullptr outside them.
template <typename T>
const T *Messages_Finding(const std::vector<T> &AArray, int32_t AIndex)
{
    // The size is cast to a signed type so that a negative index compares correctly. The result
    // points into the model's own array and must not be kept once the findings can change.
    return AIndex >= 0 && AIndex < int32_t(AArray.size()) ? &AArray[size_t(AIndex)] : nullptr;
}

} // namespace

// Finds where on which page a checkup finding lies. The result starts out invalid and becomes
// valid only when a case fills it in, so a missing model, an index past the findings or an unknown
// id all end the same way; callers must test IsValid.
TrecVyx4RectAtPage TFormVyx4Main_Messages::HealthCheckup_GetRectOfItem(int32_t AErrorID, int32_t AItemIndex) const
{
    TrecVyx4RectAtPage r;
    r.SetToInvalid();
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || AItemIndex < 0)
        return r;
    // A title finding is a yes-or-no flag, not a list, so the item index has no say in it beyond
    // not being negative. The place is a fixed entry of the title's bounds, on page 0, and the
    // size test covers a title laid out with fewer items.
    const auto titleItem = [&](bool bError, size_t AItem) {
        if (bError && AItem < m->TitleItemsBoundsArray.size())
            r.Initialize(0, m->TitleItemsBoundsArray[AItem]);
    };
    // Only the low seven bits name the kind of error; higher bits are dropped before the
    // comparison.
    switch (AErrorID & 0x7F) {
    case rcreTitleBlock_SongNameScatterAlign: titleItem(m->RulesCheckResult_Error_TitleBlock_SongNameScatterAlign, 1); break;
    case rcreTitleBlock_KeyAndMeters: titleItem(m->RulesCheckResult_Error_TitleBlock_KeyAndMeters, 4); break;
    case rcreTitleBlock_Tempo: titleItem(m->RulesCheckResult_Error_TitleBlock_Tempo, 6); break;
    case rcreMeasureDVSum:
        // This finding is a measure's index. The measure's bounds come without a page, so the page
        // is taken from its first symbol in the basic buffer.
        if (const int32_t *measure = Messages_Finding(m->RulesCheckResult_ErrorArray_MeasureDVSum, AItemIndex)) {
            const TGPRectF bounds = m->Measure_GetBounds_Note(*measure);
            const int32_t page = m->Basic_GetSymbolBounds_RectAtPage(m->Measure_GetFirstBasicIndex(*measure)).PageIndex;
            // A measure with no page or no width has nothing to point at, and the result stays
            // invalid.
            if (page >= 0 && bounds.Width > 0.0f)
                r.Initialize(page, bounds);
        }
        break;
    case rcreLyricLocate:
        if (const int32_t *lyric = Messages_Finding(m->RulesCheckResult_ErrorArray_LyricLocate, AItemIndex))
            r = m->Attach_GetSymbolBounds_RectAtPage(*lyric);
        break;
    case rcreLyricOverlap:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_LyricOverlap, AItemIndex)) {
            std::vector<TrecVyx4RectAtPage> all;
            m->_RulesCheck_LyricOverlap_GetTotalBounds_All(*item, all);
            // An overlap covers several rectangles, of which the first stands for the whole
            // finding.
            if (!all.empty())
                r = all.front();
        }
        break;
    case rcreOutOfPageLayout_AttachSymbol:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol, AItemIndex))
            r = m->Attach_GetSymbolBounds_RectAtPage(item->SymbolIndex);
        break;
    case rcreOutOfPageLayout_PageSymbol:
        // The index here counts page symbols, not attachments as in the cases around it, so it
        // needs the page lookup.
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol, AItemIndex))
            r = m->Page_GetSymbolBounds_RectAtPage(item->SymbolIndex);
        break;
    case rcreArc:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_Arc, AItemIndex))
            r = m->Attach_GetSymbolBounds_RectAtPage(item->SymbolIndex);
        break;
    case rcreBracePos:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_Brace, AItemIndex))
            r = m->Attach_GetSymbolBounds_RectAtPage(item->SymbolIndex);
        break;
    case rcreBarline:
        // From here on the kinds have a rules-check helper of their own that works out the bounds
        // and writes them into r. Where a helper writes nothing, r keeps its invalid start value.
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_Barline, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_Barline(*item, r);
        break;
    case rcreInterval:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_Note, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_Note(*item, r);
        break;
    case rcreSystemAlign:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_SystemAlign, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_SystemAlign(*item, r);
        break;
    case rcreLine:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_Line, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_Line(*item, r);
        break;
    case rcreAttachSymbolFullOverlay:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_AttachSymbolFullOverlay, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_AttachSymbolFullOverlay(*item, r);
        break;
    case rcreTooFar:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_TooFar, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_TooFar(*item, r);
        break;
    case rcreFangZi:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_FangZi, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_FangZi(*item, r);
        break;
    case rcreAccompMarker:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_AccompMarker, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_AccompMarker(*item, r);
        break;
    case rcrePitchAccidental:
        if (const auto *item = Messages_Finding(m->RulesCheckResult_ErrorArray_PitchAccidental, AItemIndex))
            m->_RulesCheck_GetBounds_RectAtPage_PitchAccidental(*item, r);
        break;
    default: break;
    }
    return r;
}

// Shows the finding clicked in the checkup window: marks it, enlarges the view and centres on it.
// WParam holds the error kind and LParam the index within that kind's findings.
void TFormVyx4Main_Messages::MyWMProc_HealthCheckupForm_ItemClicked(intptr_t WParam, intptr_t LParam)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !Form.ScorePanel)
        return;
    const TrecVyx4RectAtPage r = HealthCheckup_GetRectOfItem(int32_t(WParam & 0x7F), int32_t(LParam));
    if (!r.IsValid()) {
        // The mark of an earlier click is removed, so that it does not pass for the answer to this
        // one. The scale and position of the view stay as they are.
        m->HealthCheckup_IndicatorForItemClicked_PageRectArray.clear();
        Form.Redraw_Fast(false);
        return;
    }
    m->HealthCheckup_PageRectArray_SetToSingleRect(r);
    // 200 per cent about the finding's centre.
    Form.ViewCommands().Operation_SetViewScaleLevel(vslPercent200);
    // The scale is set first and the centre after it, so the centring decides the final position.
    // A rectangle at X 100 with width 40 is centred at X 120 of its page.
    Form.ScorePanel->SetTransformInfo_Location_CenterPt(TrecVyx4PagePos::Create(
        r.PageIndex, TGPPointF{r.Rect.X + r.Rect.Width / 2.0f, r.Rect.Y + r.Rect.Height / 2.0f}));
    Form.Redraw_Fast(false);
}

// ---------------------------------------------------------------------------------
// In-place branch editing

void TFormVyx4Main_Messages::UndoWithinSymbolEdit()
{
    // The ring is stepped here, not through the window's undo, which ends in-place editing.
    TVyx4UndoRedoBuffer *ring = Form.FUndoRedoBuffer.get();
    if (!ring)
        return;
    ring->Undo();
    // The model is fetched after the undo so that the test sees the restored state. If that step
    // went back to before in-place editing began, the mode is off, and the redo returns to it:
    // undo here stops at the start of the edit.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (m && !m->WithinSymbolEdit_GetEnable())
        ring->Redo();
}

void TFormVyx4Main_Messages::MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown(uint16_t AKey, TShiftState Shift)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->WithinSymbolEdit_GetEnable())
        return;
    // Only Ctrl+Z with no other modifier is caught here. It must not reach the general key path,
    // where undo would leave the in-place edit; every other combination goes to the in-place key
    // handler.
    if (AKey == 'Z' && Shift == ssCtrl) {
        UndoWithinSymbolEdit();
        return;
    }
    bool bHandled = false;
    Form.Keys().DoKeyDown_WithinSymbolEdit(AKey, Shift, bHandled);
}

// Runs a button of the branch window by its tag. Ctrl or Alt alone turns the note buttons into
// grace or chord pitches; with either held the other buttons do nothing, and Shift or a
// combination of modifiers disables them all.
void TFormVyx4Main_Messages::MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick(int32_t ATag, TShiftState Shift)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->WithinSymbolEdit_GetEnable())
        return;
    TFormVyx4Main_Commands &c = Form.Commands();
    // Tags 0..20 are the notes 1..7 of the high, middle and low octave.
    const int32_t digit = ATag % 7 + 1;
    // Tag 0 gives digit 1 in octave 1, tag 9 gives 9 % 7 + 1 = 3 in octave 0, and tag 20 gives 7
    // in octave -1. The two values have a meaning only for tags 0..20, and each use below checks
    // that range first.
    const int32_t octave = 1 - ATag / 7;
    if (Shift == ssCtrl || Shift == ssAlt) {
        if (ATag >= 0 && ATag <= 20) {
            if (Shift == ssCtrl)
                c.WithinSymbolEdit_AddOrRemoveGracePitch(digit, octave, 0);
            else
                c.WithinSymbolEdit_AddOrRemoveChordPitch(digit, octave, 0);
        }
        return;
    }
    if (Shift != 0)
        return;
    if (ATag >= 0 && ATag <= 20) {
        c.WithinSymbolEdit_InsertNote(digit, octave, 0, sd4th);
        return;
    }
    switch (ATag) {
    case 21: c.WithinSymbolEdit_InsertNote(0, 0, 0, sd4th); break;
    case 22: c.WithinSymbolEdit_InsertNote(8, 0, 0, sd4th); break;
    case 23: c.WithinSymbolEdit_InsertBarline(); break;
    case 24:
    // Paired tags share a command from here on, with a comparison telling which button it was: 25
    // passes true and 24 false.
    case 25: c.WithinSymbolEdit_InsertAccompMarker(ATag == 25); break;
    case 26: c.WithinSymbolEdit_AddOrExtendArc(); break;
    case 27: c.WithinSymbolEdit_MoveToPrev(); break;
    case 28: c.WithinSymbolEdit_MoveToNext(); break;
    case 29: c.WithinSymbolEdit_MoveToHome(); break;
    case 30: c.WithinSymbolEdit_MoveToEnd(); break;
    case 31:
    case 32: c.WithinSymbolEdit_ToggleDuration(ATag == 32, false); break;
    case 33:
    case 34: c.WithinSymbolEdit_AdjustSymbolSpacing(ATag == 34, false, false); break;
    case 35: c.WithinSymbolEdit_DeleteSymbol(true); break;
    case 36: UndoWithinSymbolEdit(); break;
    case 37:
    case 38: c.WithinSymbolEdit_ChangeOctave(ATag == 38); break;
    case 39: c.WithinSymbolEdit_ToggleAccidental(); break;
    // 40, the triplet button, has no command.
    case 41: c.WithinSymbolEdit_UnlockAll(); break;
    case 42: c.WithinSymbolEdit_ToggleSubStyle(); break;
    case 43: c.WithinSymbolEdit_MoveBranchUp(false); break;
    case 44: c.WithinSymbolEdit_MoveBranchDown(false); break;
    case 45: c.WithinSymbolEdit_MoveBranchLeft(true); break;
    case 46: c.WithinSymbolEdit_MoveBranchRight(true); break;
    case 47:
    case 48: c.AttachBranch_Transpose(false, ATag == 47 ? 1 : -1, false, false, false); break;
    case 49: {
        // At the button that asked, when the window shows it.
        QPoint at;
        // Stays nullptr unless the window exists and has a button with this tag; the command is
        // then called without a position. The pointer refers to the local point above, which lives
        // until the end of this case.
        const QPoint *pAt = nullptr;
        if (TVyx4FormWithinSymbolEdit_AttachBranch *w = TVyx4FormWithinSymbolEdit_AttachBranch::Current())
            for (QToolButton *b : w->ToolButtons)
                if (b->property("Tag").toInt() == ATag) {
                    // The button's bottom-left corner in screen coordinates, so the menu hangs
                    // beneath it.
                    at = b->mapToGlobal(QPoint(0, b->height()));
                    pAt = &at;
                }
        c.WithinSymbolEdit_PopupMenuForSetDuration(pAt);
        break;
    }
    case 50: c.WithinSymbolEdit_ToggleAutoAlign(); break;
    case 51: c.WithinSymbolEdit_ToggleUnderline(); break;
    case 52: c.WithinSymbolEdit_ToggleRightDot(); break;
    case 53: c.WithinSymbolEdit_ToggleRightline(); break;
    case 54: c.WithinSymbolEdit_ToggleAllBarlineHideLevel(); break;
    case 55:
    case 56: c.WithinSymbolEdit_AdjustLengthAndPos(ATag == 55 ? 1.0f : -1.0f, 0.0f); break;
    default: break;
    }
}

void TFormVyx4Main_Messages::MyWM_Proc_WithinSymbolEdit_AttachBranch_Close()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The mode is switched off only if it is still on, as the window can also close after the edit
    // has already ended.
    if (m && m->WithinSymbolEdit_GetEnable())
        Form.Commands().WithinSymbolEdit_SetEnabled(false);
}

// ---------------------------------------------------------------------------------
// Services for tool windows

void TFormVyx4Main_Messages::MySendKey(uint16_t AKey, TShiftState Shift)
{
    // The key goes straight into the form's key handler as a direct call, not through the system's
    // input queue, so its effect is complete when this returns. The handler gets a local copy, and
    // whatever it does to that copy is not passed back to the caller.
    uint16_t key = AKey;
    Form.Keys().FormKeyDown(key, Shift);
}

void TFormVyx4Main_Messages::MySetFocus()
{
    // While the text tab is shown the focus is left where it is, because the score panel is not
    // the place for typing then.
    if (!Form.PageControlIsABCText() && Form.ScorePanel)
        Form.ScorePanel->MySetFocus();
}

void TFormVyx4Main_Messages::MySetImeModeFromOptions()
{
    if (Form.ScorePanel)
        Form.ScorePanel->MySetImeMode();
}

QStringList TFormVyx4Main_Messages::RequestExportFolderLines()
{
    return {QStringLiteral("即将查看已经导出的示范乐谱文件夹. 是否打开？"), QString(),
            QStringLiteral("文件夹将在桌面的文件管理器当中打开。")};
}

// False means that the user declined. True says only that the file manager was asked to show the
// folder, as the outcome of that call is not examined.
bool TFormVyx4Main_Messages::RequestExportFolder()
{
    if (!TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), RequestExportFolderLines()))
        return false;
    TQvMyUtilsWindows::OpenExeplorerAndSelectFolder(plat::shell::InstalledDataFolder_File(QStringLiteral("demo/export")),
                                                    true);
    return true;
}
