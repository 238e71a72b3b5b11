// Cut and paste through the internal clipboards of the score model: what a copy holds is
// the model's (model/….Clipboard.cpp); these plan the text it becomes.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "notation/Vyx4.ABC.Buffer.h"

// ---------------------------------------------------------------------------------
// Standard mode

bool ClipBoard_StandardMode_CanCut(TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   TrecVyx4Selection &NewSelection)
{
    // Emptied before the first test, so a refused cut hands back an empty list and not the items
    // of an earlier plan. NewSelection is left as the caller passed it on this early refusal.
    TextReplaceItems.clear();
    if (AModel.Basic_IsEmpty() || AModel.Selection_IsEmpty())
        return false;
    AModel._ExtractClipBoardDataFromBasicIndexRange(AModel.InternalStatus.Selection.GetBasicIndexRange(),
                                                    AModel.InternalStatus.ClipBoardData_StandardMode);
    return CanDeleteBasicSymbol_Selection(AModel, TextReplaceItems, NewSelection);
}

// Plans the paste in a fixed order: the voice text, the clipboard's attachments, the shifts of
// attachments already in the score, the room in existing verses, and last the clipboard's verses.
// Every step reads the model as it stands before the edit, so all new positions are counted from
// the caret and not from text already inserted. NewSelection is written only once the voice text
// has found its place.
bool ClipBoard_StandardMode_CanPaste(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    const TrecVyx4ClipBoardData_StandardMode &clip = AModel.InternalStatus.ClipBoardData_StandardMode;
    TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
    // Paste works at a bare caret only: a standing selection is refused, not replaced.
    if (clip.IsEmpty() || !AModel.Selection_IsEmpty() || !buffer)
        return false;
    const TrecVyx4CaretPos_Index caret = AModel.InternalStatus.Selection.CaretPos_End;
    // The index right of the caret is the one the first pasted symbol will take, so it is the base
    // for every relocated item below. With p = 12, an attachment stored at offset 3 lands on basic
    // index 15.
    const int32_t p = caret.GetRightPos();
    TrecVyx4ABCTextReplaceItem voice;
    const int32_t at = AModel._GetABCTextInsertPosFromCaretPos(caret);
    // The blanks keep the pasted text apart from the symbols on both sides. A negative position is
    // accepted only in an empty document or at its end; anywhere else the paste is refused.
    if (at >= 0)
        voice.InitializeForInsert(at, u' ' + clip.ABCText_VoiceSection + u' ');
    else if (AModel.Basic_IsEmpty() || AModel.Basic_IsDocEnd(p))
        // No symbol to stand before (an empty document): the voice section takes it, or
        // the attachments and verses below would hang on symbols that never come.
        voice = buffer->SectionVoice_AppendSymbol(clip.ABCText_VoiceSection);
    else
        return false;
    if (voice.IsInvalid())
        return false;
    TextReplaceItems.push_back(voice);
    NewSelection = AModel.InternalStatus.Selection;
    // The caret moves on by the number of pasted symbols, barlines included, and not by the number
    // of notes.
    NewSelection.AdjustCaretPos(clip.BasicSymbolCount);

    for (const TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem &info : clip.AttachmentsInfoArray) {
        // Works on a copy, because only the location changes and the clipboard must stay as it was
        // for the next paste.
        TrecVyx4SectionItem_Attachments item = info.AttachmentsItem;
        item.Header.HorzLocation.InitializeToAbsLocate_BasicIndex(p + info.BasicIndex);
        ABC_TextReplaceItems_Add(TextReplaceItems, buffer->SectionAttachments_AddItem(item));
    }
    TVyx4ABCTextReplaceItems moved;
    // Attachments already in the score have their own list, so this planner cannot disturb what is
    // collected so far. A false result adds nothing and does not refuse the paste.
    if (Attachments_CanInsertBasicSymbol(AModel, p, clip.BasicSymbolCount, moved))
        TextReplaceItems.insert(TextReplaceItems.end(), moved.begin(), moved.end());
    // Verses are counted in notes, not in basic symbols: a clip of four notes and a barline passes
    // 4 here but 5 to the attachments above.
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(AModel, p, clip.NoteCount, TextReplaceItems);

    for (const TrecVyx4ClipboardData_StandardMode_LyricsInfoItem &info : clip.LyricsInfoArray) {
        TrecVyx4LyricVersePrefix_WithParseInfo prefix;
        int32_t colon = -1;
        // A verse whose prefix cannot be parsed, or that has no colon, is left out while the rest
        // of the paste goes on.
        if (!ABC_ParseLyricVersePrefix(info.ABCText, TQvRange::Create(0, int32_t(info.ABCText.size())), prefix, colon) ||
            colon < 0)
            continue;
        prefix.Value.HorzLocation.InitializeToAbsLocate_BasicIndex(p + info.StartOffset);
        // The rewritten prefix replaces everything up to and including the old colon; the words
        // after it are carried over unchanged. With the colon at 5, the text is taken from 6 on.
        const QString line = prefix.Value.ToABCText(true) + info.ABCText.mid(colon + 1);
        ABC_TextReplaceItems_Add(TextReplaceItems, buffer->SectionLyrics_AppendLyricsVerse(line));
    }
    return true;
}

// ---------------------------------------------------------------------------------
// The attachments of one basic symbol

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                                TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // This call does the copying as well as the test, so it has to come before any deletion is
    // planned.
    if (AModel.Basic_IsEmpty() || !AModel.ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCopy(ABasicIndex))
        return false;
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        if (!AModel.Attach_IsAttachments(a) || AModel.Attach_GetBasicIndex(a) != ABasicIndex)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        // An item that cannot be deleted stays in the score without stopping the others, although
        // it has been copied.
        if (Attachments_CanDelete_FromAttachIndex(AModel, a, item))
            TextReplaceItems.push_back(item);
    }
    // Runs once after the loop, since it works on the complete set of deletions.
    PlanBlanks_DeleteLinesWithLineBreak(AModel, TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                                                  TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    const TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol &clip =
        AModel.InternalStatus.ClipBoardData_ExtendMode_AttachmentsOfSingleBasicSymbol;
    TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
    if (clip.IsEmpty() || !AModel.Basic_CheckIndex(ABasicIndex) || !buffer)
        return false;
    // One location serves all items, because everything in this clipboard goes to the same symbol.
    const TrecVyx4HorzLocation location = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    for (const TrecVyx4SectionItem_Attachments &clipItem : clip.Items) {
        // An item that does not suit the target is skipped, not treated as a failure. A clip with
        // an arc and a text pasted onto a barline plans the text alone; a clip with only the arc
        // plans nothing and returns false.
        if (clipItem.IsBranch() && !AModel.Basic_IsNoteOrBarline(ABasicIndex))
            continue;
        if (clipItem.IsArc() && !AModel.Basic_IsNote(ABasicIndex))
            continue;
        TrecVyx4SectionItem_Attachments item = clipItem;
        item.Header.HorzLocation = location;
        ABC_TextReplaceItems_Add(TextReplaceItems, buffer->SectionAttachments_AddItem(item));
    }
    return !TextReplaceItems.empty();
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut_Highlight(TVyx4SimpleBuffer &AModel,
                                                                          TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                          TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    // The selection and highlight tests stand before the cut in the condition, so when they
    // refuse, the cut is never called and the clipboard keeps its former content.
    if (!AModel.Selection_IsEmpty() || !AModel.Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanCut(AModel, AModel.Highlight_GetBasicIndex(),
                                                                    TextReplaceItems))
        return false;
    AModel.Highlight_Get(NewHighlight);
    return true;
}

bool ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste_Highlight(const TVyx4SimpleBuffer &AModel,
                                                                            TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                                            TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    // NewHighlight is filled only after the paste has been planned; on a refusal the caller's
    // value is untouched.
    if (!AModel.Selection_IsEmpty() || !AModel.Highlight_IsBasic() ||
        !ClipBoard_ExtendMode_AttachmentsOfSingleBasicSymbol_CanPaste(AModel, AModel.Highlight_GetBasicIndex(),
                                                                      TextReplaceItems))
        return false;
    AModel.Highlight_Get(NewHighlight);
    return true;
}
