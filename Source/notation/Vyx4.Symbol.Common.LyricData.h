// Lyric words and the per-verse data of lyric words. A word has three parts: a prefix
// (opening punctuation before the word), the centred part (the characters that stand
// centred under the note: one CJK character or a Western word) and a postfix (closing
// punctuation, a hyphen or further characters); each character carries a number of
// rhythm underlines. The per-verse data (font, size factor, room-taking, compression)
// is written in the verse prefix of the ".Words" section.
#pragma once

#include "core/KvSmallVector.h"
#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"

#include <QString>

#include <cstdint>
#include <vector>

// TVyx4LyricCompressType stands with the core values (the document options name it).

struct TrecVyx4LyricExtraData
{
    bool bOcupy = true;
    TVyx4FontUsage FontUsage = fuLyric;
    float Scale = 1.0f;
    TVyx4LyricCompressType CompressType = lctNormal;

    void SetToDefault();
    // True, fuLyric, 1.0 within 0.01, lctNormal.
    bool IsDefault() const;
    // "(True,Lyric,1.00,0)"; empty when asked to omit defaults and all four are default.
    QString ToABCText(bool bOmitDefault) const;
    // The document decides the compression that is drawn: the score model copies its
    // option into every lyric it makes.
    void UpdateCommpressTypeFromDocOptions();

    friend bool operator==(const TrecVyx4LyricExtraData &, const TrecVyx4LyricExtraData &) = default;
};

// The underline counts of a word, one per character. A verse has a word per note and
// nearly every word is one or two characters: their counts stay inside the word rather
// than costing an allocation each (see KvSmallVector.h).
using TVyx4LyricUnderlineCounts = TKvSmallVector<int32_t, 4>;

// One lyric word. Valid when the text is not empty and the centred range is non-empty
// and inside the text. Queries answer 0, empty or false for an invalid record.
struct TrecVyx4SymbolPureLyricData
{
    QString Text;                                              // the whole word
    TQvRange TextCenteredRange = TQvRange::Create(0, 1);       // the centred characters
    TVyx4LyricUnderlineCounts TextUnderlineCountArray;         // one count per character

    // Every word read starts from here: the fields are reset in place (a list keeps its
    // room) rather than a whole new record made and moved in.
    void SetToDefault()
    {
        Text.clear();
        TextCenteredRange = TQvRange::Create(0, 1);
        TextUnderlineCountArray.clear();
    }
    // Inline: the build asks it of every word several times.
    bool IsValid() const
    {
        return !Text.isEmpty() && TextCenteredRange.IsNonEmpty() && TextCenteredRange.EndIndex64() < Text.size();
    }

    QString GetPrefixText() const;
    QString GetCenteredText() const;
    QString GetPostfixText() const;
    // From the first centred character to the end.
    QString GetLyricText() const;
    char16_t GetLastChar() const; // 0 for an empty text
    int32_t GetPrefixTextCharCount() const;
    int32_t GetCenteredTextCharCount() const;
    int32_t GetPostfixTextCharCount() const;
    int32_t GetLyricTextCharCount() const;
    bool IsWithPrefixText() const { return GetPrefixTextCharCount() > 0; }
    bool IsWithPostfixText() const { return GetPostfixTextCharCount() > 0; }
    bool IsWithUnderline() const { return GetUnderlineMaxCount() > 0; }
    // The largest count from the first centred character on (the prefix does not count).
    int32_t GetUnderlineMaxCount() const;
    // The prefix is exactly one opening mark.
    bool PrefixIsLeftBiaoDian() const;
    // The postfix is not empty and made only of closing marks.
    bool PostfixIsRightBiaoDian() const;
    bool EndsWithRightBiaoDianOrMinus() const;
    // No prefix, Western word characters, spaces and "-" only, but for a final closing mark.
    bool IsEnglishLyric() const;
    // The lyric text, plus one space after a final ASCII letter when asked.
    QString ExtractLyric(bool bAddSpaceAfterLetter) const;

    // Trims spaces at the edges of the prefix and the centred part and at the end of the
    // postfix, keeping the counts in step.
    void Check();
    // An English word ending with a closing mark or "-" does not centre that character.
    void CheckForEnglishLyric();
    void CheckCenteredRange();
    // One count per character; all 0 when the array does not match the text.
    void CheckUnderlineArray();
    void SetPrefixText(const QString &APrefix);
    // Every character from the first centred one gets the count.
    void SetUnderlineCount(int32_t ACount);
    // Index 0 removes the final mark; 1 to 8 add or replace it ("，" "。" "！" "；" "," "." "!" ";").
    bool AddBiaoDian(int32_t AMarkIndex, bool bCheckOnly);
    // Joins two words; a count of 0 or more is given to every character, a negative
    // count keeps the words' own counts.
    static void Merge(const TrecVyx4SymbolPureLyricData &AFirst, const TrecVyx4SymbolPureLyricData &ASecond,
                      int32_t ACount, TrecVyx4SymbolPureLyricData &AResult);

    // The text form read by the ".Words" section: plain, "{...}" or "{pre[centre]post}".
    QString ToABCText(bool bAddSpaceAfterLetter) const;
    bool CanNoDaKuoHao_ForToABCText() const;
    bool CanNoZhongKuoHao_ForToABCText() const;

    friend bool operator==(const TrecVyx4SymbolPureLyricData &, const TrecVyx4SymbolPureLyricData &) = default;
};
