// The ".Words" section as the parsed document keeps it: lyric verses, each a verse
// prefix ("W1:", "W2(True)@3,1:" ...) and the lyric items that follow it, with the
// readers of one item and the writers of items and verses.
//
// A lyric item is a word and optional skip marks: `word [blanks] [skip-marks [blanks]]`.
// A plain word is an optional opening mark, one main part (an escape, a Western run
// ending after its first space or "-", or any other single character) and closing
// marks; a braced word is "{pre[centre]post}" with "_" after a character for each of
// its underlines, escapes read as their characters. Skip marks are "|" (a barline)
// and "/" (a note) in any mix.
#pragma once

#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The skip marks after a word ("|" per barline, "/" per note). The counts come first:
// in a lyric item they then stand next to the word, which the model's build reads with
// them, one cache line for both rather than one more for the counts past the header.
struct TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip
{
    int32_t BarlinesCount = 0;
    int32_t NotesCount = 0;
    TrecVyx4ABCParseInfo_SymbolHeader Header;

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

// One word of a verse.
struct TrecVyx4ABCParseInfo_PureLyric
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolPureLyricData Data;
    bool bLineBreak = false; // the last word of its text line

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Data.SetToDefault();
        bLineBreak = false;
    }
    QString ToABCText(bool bAddSpaceAfterLetter) const { return Data.ToABCText(bAddSpaceAfterLetter); }
};

// One lyric item: a word and the skip marks after it.
struct TrecVyx4ABCParseInfo_Lyric
{
    // Provided, so that a new item made in its list (value-initialised) gets only its
    // fields' defaults rather than the whole large record cleared to zero first.
    TrecVyx4ABCParseInfo_Lyric() noexcept {}

    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4ABCParseInfo_PureLyric Text;
    TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip RightLocation;

    void SetToInvalid()
    {
        Header.SetToInvalid();
        Text.SetToInvalid();
        RightLocation.SetToInvalid();
    }
    // The word, then its skip marks ("|" first), then a line break after the last word
    // of a text line when asked (CR LF or CR).
    QString ToABCText(bool bHonourLineBreak, bool bCRLF) const;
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
    void AddItem(TrecVyx4ABCParseInfo_Lyric &&AItem) { LyricsArray.push_back(std::move(AItem)); }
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
    bool IsCompound() const
    {
        return IsValid() && !IsEmpty() && VersePrefix.Value.VertInfo.VerseNumber == 0 &&
               VersePrefix.Value.VertInfo.VerseCount > 1;
    }
    TrecVyx4LyricVersePrefix_VertInfo *GetVertInfoPtr() { return &VersePrefix.Value.VertInfo; }
    // The number drawn before the verse's first word: "1.", "1.2.", "1-3."; empty when
    // the verse number is not shown.
    QString GetVerseNumberText() const;
    // Reads items one after another over the range and appends them; true when at least
    // one was read.
    bool AppendToLyricsArray(const QString &AText, const TQvRange &ARange);
    // The items in order (line breaks where a word ends its text line); ARanges gets the
    // place of each written item in the result.
    void ToABCText_Lyrics(std::vector<TQvRange> &ARanges, QString &AText) const;
    // The prefix line (default extra data omitted), CR, and the items.
    QString ToABCText() const;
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

// ---------------------------------------------------------------------------------
// Readers. Each reads at the range start and gives the index of the last character it
// consumed (-1 on failure); none fails loudly.

// One word, plain or braced, and the blanks after it (a line break among them marks the
// word as the last of its line).
bool ABC_ParsePureLyric(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_PureLyric &AWord,
                        int32_t &AEnd);
bool ABC_ParsePureLyric_Plain(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolPureLyricData &AData,
                              int32_t &AEnd);
bool ABC_ParsePureLyric_Braced(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolPureLyricData &AData,
                               int32_t &AEnd);
// A run of "|" and "/".
bool ABC_ParseBarlinesAndNotesToSkip(const QString &AText, const TQvRange &ARange,
                                     TrecVyx4ABCParseInfo_BarlinesAndNotesToSkip &ASkip, int32_t &AEnd);
// One lyric item: a word, then skip marks when they follow.
bool ABC_ParseLyric(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem, int32_t &AEnd);
// As ABC_ParseLyric, for an item still as a new one is made (the new last item of a
// verse's list): the reset before reading is left out.
bool ABC_ParseLyric_IntoNewItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem,
                                int32_t &AEnd);
