// Window messages between the program's windows: a message number with two arguments (and
// a payload that the receiver owns through shared ownership, never a raw address), posted
// as an event delivered after the sender returns, or sent and handled at once.
#pragma once

#include <QEvent>

#include <any>
#include <cstdint>

class QObject;

namespace plat::shell {

constexpr uint32_t WM_USER = 1024;

// The numbers the main window answers.
namespace msg {
constexpr uint32_t MyMsg_Terminate = WM_USER + 91;
constexpr uint32_t MyMsg_SetDuration = WM_USER + 97; // the duration pop-up at the caret
constexpr uint32_t MyMsg_SetDVGroup = WM_USER + 98;  // toggles the rhythm pattern
constexpr uint32_t MyMsg_UpdatePlayStatus = WM_USER + 123;
constexpr uint32_t MyWM_FloatToolPageControlChange = WM_USER + 200;
constexpr uint32_t MyWM_FloatToolPageStandard_Basic_NonNoteButtonClick = WM_USER + 201;
constexpr uint32_t MyWM_FloatToolPageStandard_Basic_NoteButtonMouseDown = WM_USER + 202;
constexpr uint32_t MyWM_FloatToolPageStandard_Basic_NoteButtonMouseUp = WM_USER + 203;
constexpr uint32_t MyWM_FloatToolPageExtend_Change_ButtonClick = WM_USER + 204;
constexpr uint32_t MyWM_FloatToolPagePage_Change_ButtonClick = WM_USER + 205;
constexpr uint32_t MyWM_FloatToolPageLayout_Change_ButtonClick = WM_USER + 206;
constexpr uint32_t MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_Core = WM_USER + 210;
constexpr uint32_t MyWM_FloatToolPageExtend_ExtendSymbols_ButtonClick_External = WM_USER + 211;
constexpr uint32_t MyWM_FloatToolFormHide = WM_USER + 299;
constexpr uint32_t MyWM_AdjustAW_Mouse = WM_USER + 300;
constexpr uint32_t MyWM_AdjustAW_Key = WM_USER + 301;
constexpr uint32_t MyWM_OperatingInstructionFormHide = WM_USER + 333;
constexpr uint32_t MyWM_QuickStartFormHide = WM_USER + 399;
constexpr uint32_t MyWM_TaoDiToolButtonClick = WM_USER + 400;
constexpr uint32_t MyWM_TaoDiColorButtonClick = WM_USER + 401;
constexpr uint32_t MyWM_TaoDiToolFormHide = WM_USER + 499;
constexpr uint32_t MyWM_Proc_WithinSymbolEdit_AttachBranch_KeyDown = WM_USER + 500;
constexpr uint32_t MyWM_Proc_WithinSymbolEdit_AttachBranch_ButtonClick = WM_USER + 501;
constexpr uint32_t MyWM_Proc_WithinSymbolEdit_AttachBranch_Close = WM_USER + 502;
constexpr uint32_t MyWMProc_HealthCheckupDblClick = WM_USER + 600;
constexpr uint32_t MyWM_AttachmentsTool_ButtonClick = WM_USER + 700;
constexpr uint32_t MyWM_AdjustFontSize_ButtonClick = WM_USER + 800;
} // namespace msg

class UserMessageEvent : public QEvent
{
public:
    UserMessageEvent(uint32_t AMsg, intptr_t AWParam = 0, intptr_t ALParam = 0, std::any APayload = {});

    // The event type every user message travels as.
    static QEvent::Type EventType();

    uint32_t Msg;
    intptr_t WParam;
    intptr_t LParam;
    std::any Payload;
};

// Posts the message to the receiver; it arrives after the caller returned to the event
// loop. False (and nothing posted) without a receiver.
bool PostUserMessage(QObject *ATarget, uint32_t AMsg, intptr_t AWParam = 0, intptr_t ALParam = 0,
                     std::any APayload = {});
// Delivers the message now; true when the receiver handled it.
bool SendUserMessage(QObject *ATarget, uint32_t AMsg, intptr_t AWParam = 0, intptr_t ALParam = 0,
                     std::any APayload = {});

} // namespace plat::shell
