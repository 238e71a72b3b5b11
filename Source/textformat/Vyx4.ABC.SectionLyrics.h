// The ".Words" section as the parsed document keeps it: lyric verses, each a verse
// prefix ("W1:", "W2(True)@3,1:" ...) and the lyric items that follow it. The word
// record of each item, the item reader and the writers join with the words section's
// own unit work.
#pragma once

#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include <cstdint>
#include <vector>

// The skip marks after a word ("|" per barline, "/" per note).
struct TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    int32_t BarlinesCount = 0;
    int32_t NotesCount = 0;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        BarlinesCount = 0;
        NotesCount = 0;
    }
    TrecVyx4HorzLocation ToHorzLocation() const
    {
        TrecVyx4HorzLocation loc;
        loc.InitializeToRelLocate_BarlineAndNote(BarlinesCount, NotesCount);
        return loc;
    }
};

// One word of a verse. Its lyric data joins with the lyric symbol's record.
struct TrecVyx4ABCParseInfo_PureLyric
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    bool bLineBreak = false; // the last word of its text line

    void SetToInvalid()
    {
        Header.SetToInvalid();
        bLineBreak = false;
    }
};

// One lyric item: a word and the skip marks after it.
struct TrecVyx4ABCParseInfo_Lyric
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4ABCParseInfo_PureLyric Text;
    TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip RightLocation;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Text.SetToInvalid();
        RightLocation.SetToInvalid();
    }
};

struct TrecVyx4ABCParseInfo_Lyrics_Verse
{
    TrecVyx4LyricVersePrefix_WithParseInfo VersePrefix;
    std::vector<TrecVyx4ABCParseInfo_Lyric> LyricsArray;
    TQvRange ABCTextRange = TQvRange::Invalid();     // from the prefix (or its line's start) to the last item
    TQvRange AttachIndexRange = TQvRange::Invalid(); // filled by the score model
    int32_t FromBasicIndex = -1;                     // filled by the score model

    void Initialize(const TrecVyx4LyricVersePrefix_WithParseInfo &APrefix,
                    const std::vector<TrecVyx4ABCParseInfo_Lyric> &ALyrics, const TQvRange &ARange)
    {
        VersePrefix = APrefix;
        LyricsArray = ALyrics;
        ABCTextRange = ARange;
        AttachIndexRange = TQvRange::Invalid();
        FromBasicIndex = -1;
    }
    void AddItem(const TrecVyx4ABCParseInfo_Lyric &AItem) { LyricsArray.push_back(AItem); }
    void SetToInvalid()
    {
        VersePrefix.SetToInvalid();
        LyricsArray.clear();
        ABCTextRange = TQvRange::Invalid();
        AttachIndexRange = TQvRange::Invalid();
        FromBasicIndex = -1;
    }
    bool IsValid() const { return VersePrefix.IsValid(); }
    bool IsEmpty() const { return LyricsArray.empty(); }
};

// Filled by the score model, not by the reader.
struct TrecVyx4ABCSectionCalcInfo_Lyrics
{
    int32_t TotalVerseCount = 0;
    std::vector<int32_t> CompoundVerseArray;

    void SetToDefault()
    {
        TotalVerseCount = 0;
        CompoundVerseArray.clear();
    }
};

struct TrecVyx4ABCParseInfo_Section_Lyrics
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid();
    std::vector<TrecVyx4ABCParseInfo_Lyrics_Verse> VerseBuffer;
    TrecVyx4ABCSectionCalcInfo_Lyrics CalcInfo;

    void AddItem(const TrecVyx4ABCParseInfo_Lyrics_Verse &AVerse) { VerseBuffer.push_back(AVerse); }
    void Clear()
    {
        ABCTextRange_SectionName = TQvRange::Invalid();
        ABCTextRange_All = TQvRange::Invalid();
        ABCTextRange_Line = TQvRange::Invalid();
        VerseBuffer.clear();
        CalcInfo.SetToDefault();
    }
    int32_t GetBufferItemCount() const { return int32_t(VerseBuffer.size()); }
    // The last item of the last verse that has items; nullptr when no verse has any.
    TrecVyx4ABCParseInfo_Lyric *GetLastLyricPtr()
    {
        for (auto it = VerseBuffer.rbegin(); it != VerseBuffer.rend(); ++it)
            if (!it->LyricsArray.empty())
                return &it->LyricsArray.back();
        return nullptr;
    }
};
