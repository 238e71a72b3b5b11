// The keys of extend mode that belong to one kind of highlighted attach symbol: arcs,
// volta brackets, lyrics, braces and branches. Each row calls its command directly; the
// commands plan, apply, redraw and record their one undo step themselves.
#include "shell/frmVyx4Main.Keys.h"

#include "shell/commands/frmVyx4Main.Clipboard.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.h"

using namespace plat::shell::vk;

namespace {

// The digit of a digit key (the top row or the keypad); -1 for any other key.
int32_t ExtendKinds_Digit(uint16_t Key)
{
    if (Key >= '0' && Key <= '9')
        return int32_t(Key - '0');
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD0 + 9)
        return int32_t(Key - VK_NUMPAD0);
    return -1;
}

} // namespace

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_ByKind(uint16_t Key, TShiftState Shift, bool &Handled)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return;
    TFormVyx4Main_Commands &c = Form.Commands();
    const int32_t digit = ExtendKinds_Digit(Key);
    // A row met: handled whatever its command answers.
    const auto H = [&](bool) {
        Row();
        Handled = true;
    };

    if (m->Highlight_IsArc()) {
        if (Key == VK_UP || Key == VK_DOWN)
            H(c.Operation_AdjustArcVertOffsetCoef_Highlight(Key == VK_UP ? -0.1f : 0.1f));
        else if (digit >= 0 && Shift == 0)
            H(c.Operation_SetArcTuplet_Highlight(digit));
        return;
    }
    if (m->Highlight_IsFangZi()) {
        if (Key == VK_UP || Key == VK_DOWN)
            H(c.Operation_AdjustFangZiExtraYOffset_Highlight(Key == VK_UP ? -0.1f : 0.1f));
        return;
    }
    if (m->Highlight_IsAttachArc()) {
        if (digit >= 0 && Shift == 0)
            H(c.Operation_SetAttachArcTuplet_Highlight(digit));
        return;
    }
    if (m->Highlight_IsLyric()) {
        DoKeyDown_ExtendMode_Lyric(Key, Shift, Handled);
        return;
    }
    if (m->Highlight_IsAttachBrace()) {
        if (Shift != 0)
            return;
        switch (Key) {
        case 'A': H(c.Operation_System_UpdateBrace_Highlight()); break;
        case 'B': H(c.Operaiton_AddSolidlineToBarline_FromBrace_Highlight()); break;
        case 'C': H(c.Operation_System_AddRepeatDotsToBrace_Highlight()); break;
        case 'D': H(c.Operation_System_RemoveSolidLinesAndRepeatDots_Highlight()); break;
        // The extra line above the brace: over one part, over two, none.
        case 'E': H(c.Operation_System_AddExtraLineToBrace_Highlight(1)); break;
        case 'F': H(c.Operation_System_AddExtraLineToBrace_Highlight(2)); break;
        case 'G': H(c.Operation_System_AddExtraLineToBrace_Highlight(0)); break;
        case 'I': H(c.Operation_AddVertLineToBrace_Highlight()); break;
        default: break;
        }
        return;
    }
    if (m->Highlight_IsAttachBranch()) {
        // Shift+Enter is taken so that it inserts nothing in the branch's place.
        if (Key == VK_RETURN && Shift == ssShift)
            H(true);
        else if (Key == 'Q' && Shift == ssCtrl)
            H(Form.Clipboard().Operation_CopyAttachBranchToInternalClipboard_Highlight());
        else if (Key == 'Y' && Shift == ssCtrl)
            H(c.Operation_ConvertAttachBranchToMelodyOfSecondVerse_Highlight());
        return;
    }
}

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_Lyric(uint16_t Key, TShiftState Shift, bool &Handled)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TFormVyx4Main_Commands &c = Form.Commands();
    const int32_t lyric = m->Highlight_GetAttachIndex();
    const int32_t digit = ExtendKinds_Digit(Key);
    const auto H = [&](bool) {
        Row();
        Handled = true;
    };
    // The lyric and the ones after it in its verse move one note.
    const auto Move = [&](bool bToLeft) { H(c.Operation_MoveLyrics(lyric, bToLeft)); };
    const auto Select = [&](TVyx4MoveDirection ADirection) {
        Row();
        Handled = c.Operation_SelectLyricForEdit(ADirection);
    };

    switch (Key) {
    case VK_SPACE:
        if (Shift == 0 || Shift == ssShift)
            Move(Shift == ssShift);
        return;
    case VK_BACK:
        if (Shift == 0)
            Move(true);
        return;
    case VK_HOME:
    case VK_END:
        if (Shift == 0)
            Select(Key == VK_HOME ? mdLineStart : mdLineEnd);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        const bool bLeft = Key == VK_LEFT;
        if (Shift == 0)
            Select(bLeft ? mdLeft : mdRight);
        else if (Shift == ssShift)
            H(bLeft ? c.Operation_MergeLyric_Highlight() : false);
        else if (Shift == ssAlt)
            H(bLeft ? false : c.Operation_BreakHighlightLyricVerse(false));
        else if (Shift == ssCtrl)
            Move(bLeft);
        return;
    }
    case VK_UP:
    case VK_DOWN: {
        const float sign = Key == VK_UP ? -1.0f : 1.0f;
        if (Shift == 0)
            Select(Key == VK_UP ? mdUp : mdDown);
        else if (Shift == ssCtrl)
            H(c.Operation_AdjustHighlightedLyricVerseVertLocation(0.5f * sign, false));
        else if (Shift == (ssCtrl | ssShift))
            H(c.Operation_AdjustHighlightedLyricVerseVertLocation(0.1f * sign, false));
        return;
    }
    case 'E':
        // Ctrl+E hangs the curly brace on the left, with Shift on the right (the pop-up
        // menu's items name the same keys). The key stays unhandled.
        if (Shift == ssCtrl || Shift == (ssCtrl | ssShift)) {
            Row();
            c.Operation_AddAttachBrace_HuaKuoHao_Highlight(Shift == ssCtrl);
        }
        return;
    case 'Q':
        if (Shift == 0)
            H(c.Operation_Lyric_AddPrefix_Highlight());
        return;
    case VK_F4:
        if (Shift == 0)
            H(c.Operation_ReformatLyricsVerseFromPos_Highlight());
        else if (Shift == ssShift)
            H(false);
        return;
    case VK_F8:
        if (Shift == 0)
            H(c.EditHighlight_LyricVerse());
        else if (Shift == ssShift)
            H(c.EditHighlight_Lyric());
        return;
    default:
        break;
    }
    // 1 to 8 put a punctuation mark after the lyric, 0 takes it away.
    if (digit >= 0 && digit <= 8 && Shift == 0)
        H(c.Operation_Lyric_AddBiaoDian_Highlight(digit));
}
