// The commands the key, mouse and message handlers name: each share of the commands answers
// for its own names, so a handler never has to know which share builds a command.
#include "editing/frmVyx4Main.Commands.h"

#include "editing/frmVyx4Main.Clipboard.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"

// Gives two separate answers. The return value tells whether a family claimed the name, and
// AResult holds what the command itself returned. If Operation_AddOrRemoveTupletArc finds nothing
// to do and returns false, RunNamed still returns true, with AResult false.
bool TFormVyx4Main_Commands::RunNamed(const char *AName, uint16_t Key, TShiftState Shift, bool &AResult)
{
    // The test has to come before the string_view is built, because constructing one from a null
    // pointer is undefined. On this path AResult is not written, so the caller's earlier value
    // stays in it.
    if (!AName)
        return false;
    // The view refers to the caller's characters without copying them, so AName must stay valid
    // until the call ends. It also makes the comparisons below compare text instead of pointers.
    const std::string_view name(AName);
    // Cleared before any family is asked, so a name that nobody claims leaves a definite false and
    // a family that declines need not touch it.
    AResult = false;
    // The || chain stops at the first family that returns true, so a command runs at most once
    // here. A name claimed by two families goes to the earlier one, which makes this order part of
    // the behaviour.
    return RunNamed_Landed(name, Key, Shift, AResult) || RunNamed_Attachments(name, Key, Shift, AResult) ||
           RunNamed_System(name, Key, Shift, AResult) || RunNamed_Lyrics(name, Key, Shift, AResult);
}

// The families landed before the name dispatch (notes, arcs, layout, clipboard): the
// names their key rows carry, with the arguments the keys give.
bool TFormVyx4Main_Commands::RunNamed_Landed(std::string_view AName, uint16_t Key, TShiftState, bool &AResult)
{
    // Only the [ key gives true. Each other key value, zero included, counts as wider, so a caller
    // that runs a zoom or gap command without a real key gets the wider direction.
    const bool bNarrow = Key == VK_OEM_4; // [ narrower, ] wider
    // Names must match whole and in exact case, so "Operation_ZoomFontSize_Note" does not catch
    // "Operation_ZoomFontSize_Note_LockPos" and the order of the branches does not matter. Each
    // branch stores its operation's own result in AResult; a new name needs a branch that does the
    // same.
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
    else
        return false;
    // Reached once a branch has run, even if its operation returned false. Returning AResult here
    // instead would let RunNamed offer an already handled name to the next family.
    return true;
}
