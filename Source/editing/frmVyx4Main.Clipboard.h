// The main window's clipboard commands: copy, cut and paste of the internal clipboards by
// edit mode, the paste of one symbol's attachments, a branch as a new branch attachment,
// the picture of a page or an area on the system clipboard, and the exchange that keeps
// the internal clipboards of every running copy of the program in step.
//
// Copies change no text and take no undo step; a copy that filled a clipboard sends it to
// every other running copy, which stores it in its own model. Cuts and pastes apply their
// plan through the score-changing commands (one undo step each).
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "shell/KvMainConcern.h"

#include <cstdint>

class TFormVyx4Main_Clipboard : public KvMainConcern
{
public:
    explicit TFormVyx4Main_Clipboard(TFormVyx4Main &AForm);
    ~TFormVyx4Main_Clipboard();
    TFormVyx4Main_Clipboard(const TFormVyx4Main_Clipboard &) = delete;
    TFormVyx4Main_Clipboard &operator=(const TFormVyx4Main_Clipboard &) = delete;

    // --- standard mode
    bool Operation_ClipBoard_StandardMode_Copy();
    bool Operation_ClipBoard_StandardMode_Cut();

    // --- extend mode: the attachments of the highlighted basic symbol
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Copy();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Cut();
    bool Operation_Clipboard_ExtendMode_AttachmentsOfSingleBasicSymbol_Paste();
    // The voice of the highlighted branch attachment into the standard clipboard.
    bool Operation_CopyAttachBranchToInternalClipboard_Highlight();

    // --- the menu's commands, by the current edit mode
    bool Operation_Clipboard_Copy();
    bool Operation_Clipboard_Cut();
    bool Operation_Clipboard_Paste();
    // The standard clipboard's voice as a new branch attachment at the caret.
    bool Operation_PasteAsAttachBranch();
    // A picture of the current page (an invalid area) or of the area dragged on it on the
    // system clipboard; no text changes.
    bool Operation_CopyCurrPageOrSelectionToWindowsClipboard(const TrecVyx4RectAtPage &ASelectingArea);
};
