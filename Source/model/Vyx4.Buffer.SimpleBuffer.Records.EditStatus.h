// The editing status of one model: selection, highlight, clipboards and editing inside one
// symbol.
#pragma once

#include <cstdint>

#include "core/Vyx4.Basic.Common.h"
#include "model/Vyx4.Buffer.SimpleBuffer.Records.Clipboard.h"

// ---------------------------------------------------------------------------------
// The editing status of one model, carried from each model to the next by the score
// text editor control. The internal clipboards join this record with their own work.

// Editing inside one symbol: an attach branch or a note with right lines.
struct TrecVyx4WithinSymbolEditStatusInfo
{
    bool bEnable = false;
    int32_t BufferIndex_Branch = -1;          // attach index of the branch being edited
    int32_t WithinSymbolPos_Branch = 0;       // -1 before its first symbol, k after its k-th
    int32_t BufferIndex_NoteWithRighline = -1; // basic index of the note being edited
    int32_t WithinSymbolPos_Note = -1;

    void SetToDefault() { *this = TrecVyx4WithinSymbolEditStatusInfo(); }
    bool Enabled() const { return bEnable; }
    bool IsBranch() const { return BufferIndex_Branch >= 0; }
    bool IsNote() const { return BufferIndex_Branch < 0 && BufferIndex_NoteWithRighline >= 0; }
};

struct TrecVyx4SimpleBufferInternalStatus
{
    TrecVyx4Selection Selection;
    TrecVyx4Highlight Highlight;
    int32_t CurrPageIndexForPageMode = 0;
    // --- Internal clipboards (shell area)
    TrecVyx4ClipBoardData_StandardMode ClipBoardData_StandardMode;
    TrecVyx4ClipBoardData_ExtendMode ClipBoardData_ExtendMode;
    TrecVyx4ClipBoardData_PageMode ClipBoardData_PageMode;
    TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    void Clear_ClipBoardData_Basic() { ClipBoardData_StandardMode.Clear(); }
    void Clear_ClipBoardData_Attachments() { ClipBoardData_ExtendMode.Clear(); }
    void Clear_ClipBoardData_Page() { ClipBoardData_PageMode.Clear(); }
    // --- end of the internal clipboards
    TrecVyx4WithinSymbolEditStatusInfo WithinSymbolEditStatusInfo;

    // The selection collapses onto its caret, which stays where it is.
    void Clear_Selection() { Selection.Clear(); }
    void Clear_Highlight() { Highlight.Clear(); }
    // The selection, the highlight, the clipboards of the three edit modes and the
    // in-place edit status; the clipboard of one symbol's attachments stays.
    void ClearAll();
    bool IsEmpty_Selection() const { return Selection.IsEmpty(); }
    bool IsEmpty_Highlight() const { return Highlight.IsEmpty(); }
    bool IsEmpty_SelectionAndHighlight() const { return IsEmpty_Selection() && IsEmpty_Highlight(); }
};
