// The score model's internal clipboards, carried across rebuilds in the editing status.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "notation/Vyx4.ABC.SectionAttachments.h"

// --- Internal clipboards (shell area: the editor control carries them across rebuilds;
// their extraction, planners and stream form join with the clipboard work).
struct TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem
{
    int32_t BasicIndex = 0; // the anchor, counted from the first copied symbol
    TrecVyx4SectionItem_Attachments AttachmentsItem;
};

struct TrecVyx4ClipboardData_StandardMode_LyricsInfoItem
{
    int32_t VerseIndex = 0;
    int32_t StartOffset = 0;
    QString ABCText; // the verse's whole line, prefix included
};

struct TrecVyx4ClipBoardData_StandardMode
{
    int32_t BasicSymbolCount = 0;
    int32_t NoteCount = 0;
    QString ABCText_VoiceSection;
    std::vector<TrecVyx4ClipBoardData_StandardMode_AttachmentsInfoItem> AttachmentsInfoArray;
    std::vector<TrecVyx4ClipboardData_StandardMode_LyricsInfoItem> LyricsInfoArray;

    void Clear() { *this = TrecVyx4ClipBoardData_StandardMode(); }
    bool IsEmpty() const { return BasicSymbolCount == 0; }
};

struct TrecVyx4ClipBoardData_ExtendMode
{
    QString ABCText;
    void Clear() { ABCText.clear(); }
};

struct TrecVyx4ClipBoardData_PageMode
{
    QString ABCText;
    void Clear() { ABCText.clear(); }
};

struct TrecVyx4ClipBoardData_ExendMode_AttachmentsOfSingleBasicSymbol
{
    std::vector<TrecVyx4SectionItem_Attachments> Items;
    void AddItem(const TrecVyx4SectionItem_Attachments &AItem) { Items.push_back(AItem); }
    void Clear() { Items.clear(); }
    bool IsEmpty() const { return Items.empty(); }
};
// --- end of the internal clipboards
