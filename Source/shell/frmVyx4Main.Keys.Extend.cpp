// The keys of extend mode: the general keys, the keys of a highlighted basic symbol and
// those of a highlighted attach symbol.
#include "shell/frmVyx4Main.Keys.h"

#include "editing/frmVyx4Main.Commands.h"
#include "shell/frmVyx4Main.h"

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode(uint16_t Key, TShiftState Shift, bool &Handled)
{
    DoKeyDown_ExtendMode_General(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_ExtendMode_BasicSymbol(Key, Shift, Handled);
    if (!Handled)
        DoKeyDown_ExtendMode_AttachSymbol(Key, Shift, Handled);
}

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_General(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    if (Key == VK_DELETE && Shift == 0) {
        // Unhandled when nothing was deleted: the later handlers see the key as well.
        Row();
        Handled = Form.Commands().Operation_Delete_ExtendMode();
        if (Handled)
            return;
    } else if (Key == VK_TAB && Shift == 0) {
        Handled = RowH(Key, Shift, "Operation_ToggleHighlight_ExtendMode");
        return;
    } else if (Key == VK_F4 && Shift == (ssCtrl | ssShift)) {
        Handled = RowH(Key, Shift, "Operation_AddArcToFitLyric_FromAllVerseInlcudeFirstVerse");
        return;
    }
    // Shift with a letter or digit stores the highlighted attach text as that key's
    // favourite.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const bool bFavouriteKey = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
    if (bFavouriteKey && Shift == ssShift && m && m->Highlight_IsAttachments())
        Handled = RowResult(Key, Shift, "FavoriteKey_StoreHighlightedAttachText");
}

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_BasicSymbol(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !(m->Highlight_IsEmpty() || m->Highlight_IsBasic()))
        return;
    const bool bCtrlShift = Shift == (ssCtrl | ssShift);
    const char *op = nullptr;
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (Shift == 0 && (Key == VK_LEFT || Key == VK_RIGHT))
            op = "Operation_MoveHighlight_BasicSymbol";
        else if (bCtrlShift)
            op = "Operation_AttachmentsOfSingleBasicSymbol_Move_Highlight";
        break;
    case VK_DELETE:
        if (bCtrlShift)
            op = "Operation_AttachmentsOfSingleBasicSymbol_Remove_Highlight";
        break;
    case 'C':
    case 'V':
    case 'X':
        if (bCtrlShift)
            op = Key == 'C'   ? "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy"
                 : Key == 'V' ? "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste"
                              : "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut";
        break;
    case 'T': case 'W': case 'F': case 'D':
        if (Shift == ssCtrl)
            op = "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple";
        break;
    case 'E': op = Shift == ssCtrl ? "Operation_AddAttachBrace_CaretOrHighlight_WithDialog" : nullptr; break;
    case 'J': op = Shift == ssCtrl ? "Operation_AddTempoChange_CaretOrHighlight_WithDialog" : nullptr; break;
    case 'K': op = Shift == ssCtrl ? "Operation_AddKeyChange_CaretOrHighlight_WithDialog" : nullptr; break;
    case 'L': op = Shift == ssCtrl ? "Operation_AddGeneralLineStyle_CaretOrHightOrSelection_WithDialog" : nullptr; break;
    case 'M': op = Shift == ssCtrl ? "Operation_HideAndAddExtendSymbol_Highlight_WithDialog" : nullptr; break;
    case 'Q': op = Shift == ssCtrl ? "Operation_AddAttachExtend_CaretOrHighlight_WithDialog_Simple" : nullptr; break;
    case 'Y': op = Shift == ssCtrl ? "Operation_HideAndConvertToAttachBranch_Highlight" : nullptr; break;
    case 'H':
        if (Shift == ssCtrl)
            op = "Operation_ToggleHideLevel_Highlight";
        else if (Shift == (ssCtrl | ssAlt) && m->Highlight_IsNote())
            op = "Operation_AddGuZhengSymbol_Highlight_WithDialog";
        break;
    case 'B': case 'G': case 'I': case 'P':
        if (Shift == ssCtrl && m->Highlight_IsNote())
            op = Key == 'B'   ? "Operation_AddHorzWaveline_Highlight"
                 : Key == 'G' ? "Operation_ConvertHighlightNoteToDrum_CoreFont_WithDialog"
                 : Key == 'I' ? "Operation_AddVertLine_Highlight"
                              : "Operation_AddVertWaveline_Highlight";
        else if (Key == 'I' && Shift == ssCtrl && m->Highlight_IsBarline())
            op = "Operation_AddVertLine_Highlight";
        break;
    case VK_F4:
        if (Shift == 0)
            op = "Operation_AddOrRemoveArc_Forward";
        else if (Shift == ssAlt || Shift == (ssAlt | ssShift) || Shift == (ssCtrl | ssAlt))
            op = "Operation_AddAttachArc_Highlight";
        break;
    case VK_F5:
        op = Shift == 0         ? "Operation_AddAttachText_CaretOrHighlight_WithDialog"
             : Shift == ssShift ? "Operation_AddAttachText_CaretOrHighlight_WithDialog_Simple"
                                : nullptr;
        break;
    case VK_F6:
        if (Shift == ssShift || Shift == (ssCtrl | ssAlt) || Shift == ssAlt || Shift == (ssAlt | ssShift))
            op = "Operation_AddAttachFangZi_Highlight";
        break;
    case VK_F7:
        if (Shift == 0)
            RowResult(Key, Shift, "Operation_AddAttachExtend_CaretOrHighlight_WithDialog"); // not handled
        return;
    case VK_F8:
        if (Shift == 0 && m->Highlight_IsNote())
            op = "Operation_AddLyricVerse_CaretOrHighlight_WithDialog";
        break;
    case VK_RETURN:
        if (Shift != 0)
            break;
        if (m->Highlight_IsText())
            Handled = RowResult(Key, Shift, "EditHighlight_Text");
        else if (m->Highlight_IsNote())
            Handled = RowResult(Key, Shift, "EditHighlight_Note");
        else if (m->Highlight_IsBarline())
            Handled = RowResult(Key, Shift, "EditHighlight_Barline");
        else if (m->Highlight_IsAccompMarker())
            Handled = RowResult(Key, Shift, "EditHighlight_AccompMarker");
        else if (m->Highlight_IsReturn())
            Handled = RowResult(Key, Shift, "EditHighlight_Return");
        return;
    case VK_OEM_5:
        if (Shift == 0 && m->Highlight_IsBarline())
            Handled = Row();
        return;
    default:
        break;
    }
    if (op)
        Handled = RowH(Key, Shift, op);
}

void TFormVyx4Main_Keys::DoKeyDown_ExtendMode_AttachSymbol(uint16_t Key, TShiftState Shift, bool &Handled)
{
    Handled = false;
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || m->Highlight_IsEmpty() || m->Highlight_IsBasic() || m->Highlight_IsPage())
        return;
    if (Key == VK_RETURN && Shift == 0) {
        Handled = RowH(Key, Shift, "EditHighlight_AttachSymbol");
        return;
    }
    const bool bArrow = Key >= VK_LEFT && Key <= VK_DOWN;
    if (bArrow && m->Highlight_IsAttachments()) {
        Handled = RowResult(Key, Shift, "Operation_InlineEditAttachments_Highlight");
        return;
    }
    // PageUp steps the highlighted attachment's content down, PageDown up, by its kind.
    if ((Key == VK_PRIOR || Key == VK_NEXT) && Shift == 0 && m->Highlight_IsAttachments()) {
        Handled = RowH(Key, Shift, "Operation_StepAttachments_Highlight");
        return;
    }
    DoKeyDown_ExtendMode_ByKind(Key, Shift, Handled);
}
