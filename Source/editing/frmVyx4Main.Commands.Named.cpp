// The commands the key, mouse and message handlers name: each share of the commands answers
// for its own names, so a handler never has to know which share builds a command.
#include "editing/frmVyx4Main.Commands.h"

#include "editing/frmVyx4Main.Clipboard.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"

bool TFormVyx4Main_Commands::RunNamed(const char *AName, uint16_t Key, TShiftState Shift, bool &AResult)
{
    if (!AName)
        return false;
    const std::string_view name(AName);
    AResult = false;
    return RunNamed_Landed(name, Key, Shift, AResult) || RunNamed_Attachments(name, Key, Shift, AResult) ||
           RunNamed_System(name, Key, Shift, AResult) || RunNamed_Lyrics(name, Key, Shift, AResult);
}

namespace {

// The arrow keys' actions on a highlighted attachment, by modifiers; the Ctrl rows differ
// for line symbols (their length) and the rest (their size).
TVyx4InlineChangeAction CommandsNamed_InlineAction(uint16_t Key, TShiftState Shift, bool bLineSymbol)
{
    int32_t column = -1;
    switch (Key) {
    case VK_LEFT: column = 0; break;
    case VK_UP: column = 1; break;
    case VK_RIGHT: column = 2; break;
    case VK_DOWN: column = 3; break;
    default: return aticaNone;
    }
    using A = TVyx4InlineChangeAction;
    static constexpr A Plain[4] = {aticaMoveLeft_Small, aticaMoveUp_Small, aticaMoveRight_Small, aticaMoveDown_Small};
    static constexpr A PlainShift[4] = {aticaMoveLeft_Large, aticaMoveUp_Large, aticaMoveRight_Large,
                                        aticaMoveDown_Large};
    static constexpr A CtrlLine[4] = {aticaLength_Horz_Narrow_Small, aticaLength_Vert_Narrow_Small,
                                      aticaLength_Horz_Enlarge_Small, aticaLength_Vert_Enlarge_Small};
    static constexpr A CtrlOther[4] = {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small, aticaSizeX_Enlarge_Small,
                                       aticaSizeY_Enlarge_Small};
    static constexpr A CtrlShiftLine[4] = {aticaLength_Horz_Narrow_Large, aticaLength_Vert_Narrow_Large,
                                           aticaLength_Horz_Enlarge_Large, aticaLength_Vert_Enlarge_Large};
    static constexpr A CtrlShiftOther[4] = {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large, aticaSizeX_Enlarge_Large,
                                            aticaSizeY_Enlarge_Large};
    static constexpr A Alt[4] = {aticaRotate_CounterClockwise_Small, aticaSizeXY_Enlarge_Small,
                                 aticaRotate_Clockwise_Small, aticaSizeXY_Narrow_Small};
    static constexpr A AltShift[4] = {aticaRotate_CounterClockwise_Large, aticaSizeXY_Enlarge_Large,
                                      aticaRotate_Clockwise_Large, aticaSizeXY_Narrow_Large};
    switch (Shift) {
    case 0: return Plain[column];
    case ssShift: return PlainShift[column];
    case ssCtrl: return bLineSymbol ? CtrlLine[column] : CtrlOther[column];
    case ssCtrl | ssShift: return bLineSymbol ? CtrlShiftLine[column] : CtrlShiftOther[column];
    case ssAlt: return Alt[column];
    case ssAlt | ssShift: return AltShift[column];
    default: return aticaNone;
    }
}

bool CommandsNamed_IsLengthAction(TVyx4InlineChangeAction AAction)
{
    return AAction >= aticaLength_Horz_Narrow_Large && AAction <= aticaLength_Vert_Enlarge_Small;
}

} // namespace

TVyx4InlineChangeAction TFormVyx4Main_Commands::InlineActionOfKey_Highlight(uint16_t Key, TShiftState Shift) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttachments())
        return aticaNone;
    bool bVert = false;
    const bool bLine = m->Attachments_IsLineSymbol(m->Highlight_GetSymbol(), bVert);
    return CommandsNamed_InlineAction(Key, Shift, bLine);
}

// The families landed before the name dispatch (notes, arcs, layout, clipboard): the
// names their key rows carry, with the arguments the keys give.
bool TFormVyx4Main_Commands::RunNamed_Landed(std::string_view AName, uint16_t Key, TShiftState Shift, bool &AResult)
{
    const bool bNarrow = Key == VK_OEM_4; // [ narrower, ] wider
    if (AName == "Operation_ZoomFontSize_Note")
        AResult = Operation_ZoomFontSize_Note(bNarrow);
    else if (AName == "Operation_ZoomFontSize_Note_LockPos")
        AResult = Operation_ZoomFontSize_Note_LockPos(bNarrow);
    else if (AName == "Operation_ZoomFontSize_Lyric")
        AResult = Operation_ZoomFontSize_Lyric(bNarrow);
    else if (AName == "Operation_ZoomFontSize_TitleBlock")
        AResult = Operation_ZoomFontSize_TitleBlock(bNarrow);
    else if (AName == "Operation_AdjustParagraphGap")
        AResult = Operation_AdjustParagraphGap(bNarrow, true);
    else if (AName == "Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod")
        AResult = Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(true);
    else if (AName == "Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod")
        AResult = Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(true);
    else if (AName == "Operation_AddOrRemoveArc_Forward")
        AResult = Operation_AddOrRemoveArc_Forward(false, false);
    else if (AName == "Operation_AddOrRemoveTupletArc")
        AResult = Operation_AddOrRemoveTupletArc();
    else if (AName == "Operation_AddOrRemoveFangZi")
        AResult = Operation_AddOrRemoveFangZi(false);
    else if (AName == "Operation_JustifyCaretLine_AdjustLastSymbol")
        AResult = Operation_JustifyCaretLine_AdjustLastSymbol(false);
    else if (AName == "Operation_ClipBoard_StandardMode_Copy")
        AResult = Form.Clipboard().Operation_ClipBoard_StandardMode_Copy();
    else if (AName == "Operation_ClipBoard_StandardMode_Cut")
        AResult = Form.Clipboard().Operation_ClipBoard_StandardMode_Cut();
    else if (AName == "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy")
        AResult = Form.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    else if (AName == "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut")
        AResult = Form.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    else if (AName == "Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste")
        AResult = Form.Clipboard().Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    else if (AName == "Operation_InlineEditAttachments_Highlight") {
        // The length keys resize a line symbol here; the moves, sizes and turns belong to
        // the in-place changes of each kind.
        const TVyx4InlineChangeAction action = InlineActionOfKey_Highlight(Key, Shift);
        if (!CommandsNamed_IsLengthAction(action))
            return false;
        AResult = Operation_ResizeLineSymbol_Highlight(action);
    } else
        return false;
    return true;
}
