// The score-text scanner: the small routines every reader and writer of the score
// text is built from (character classes, keyword tables, searches inside a range,
// numbers, escapes, splitting, item lines), the first reading stage (line breaks,
// lines, comments and the segments outside comments), and the text replacement items
// in which every edit of a score is expressed.
//
// Reader convention (every ABC_Scan*/ABC_Parse* routine): the routine takes the whole
// text and a range inside it, returns true when it read something, gives the value and
// the index of the last character it consumed. On failure the value holds its default
// and the end is -1. A reader may succeed on a prefix of its range and never throws.
#pragma once

#include "core/KvSmallVector.h"
#include "core/MyUtils.Range.h"
// The fixed record texts and the blank-text tests stand with the core values.
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

using TArrayOfTQvRange = std::vector<TQvRange>;
// The segments of one line outside comments: one for nearly every line, so they are kept
// inline rather than in a block of their own per line.
using TArrayOfLineSegments = TKvSmallVector<TQvRange, 2>;
using TTwoDimArrayOfTQvRange = std::vector<TArrayOfLineSegments>;

// Keyword tables are constant arrays of views: `static const QStringView T[] = {u"a", u"b"};`
using TABCKeywordTable = std::span<const QStringView>;

// ---------------------------------------------------------------------------------
// Small value kinds the scanner reads.

// Sides of its host on which an attachment takes room; a set is a bit mask of
// (1 << value).
enum TVyx4AttachmentsOcupyType : uint8_t { atotUp, atotDown, atotLeft, atotRight };
using TVyx4AttachmentsOcupyTypes = uint8_t;
constexpr TVyx4AttachmentsOcupyTypes OcupySet(TVyx4AttachmentsOcupyType T) { return TVyx4AttachmentsOcupyTypes(1u << T); }
constexpr bool OcupySet_Has(TVyx4AttachmentsOcupyTypes S, TVyx4AttachmentsOcupyType T) { return (S & OcupySet(T)) != 0; }

// Which font a text is drawn in (the enumeration stands with the core values).
enum TVyx4FontUsage : uint8_t;

// The note value that a tempo mark counts in.
enum TVyx4TempoIsType : uint8_t { tit4th, tit8th, tit4thDot, tit2th, tit2thDot };

// ---------------------------------------------------------------------------------
// Character tests. An index outside the text reads as character 0.

// The tests run on every character of the text: defined here, so that every reader
// gets them inline.
inline char16_t ABC_CharAt(const QString &AText, int32_t AIndex)
{
    return (AIndex >= 0 && AIndex < AText.size()) ? AText.at(AIndex).unicode() : char16_t(0);
}
char16_t ABC_UpperCharAt(const QString &AText, int32_t AIndex);
bool ABC_IsCRAt(const QString &AText, int32_t AIndex);
bool ABC_IsLFAt(const QString &AText, int32_t AIndex);
bool ABC_IsCRLFAt(const QString &AText, int32_t AIndex);
bool ABC_IsLineBreakAt(const QString &AText, int32_t AIndex);
bool ABC_IsOpenBraceAt(const QString &AText, int32_t AIndex);

inline bool ABC_IsSeparatorChar(char16_t C) { return C <= 32 || C == 0x0085 || C == 0x00A0; }
bool ABC_IsSeparatorAt(const QString &AText, int32_t AIndex); // true outside the text
bool ABC_IsDigitChar(char16_t C);
int32_t ABC_DecDigitValue(char16_t C); // -1 for a non-digit
int32_t ABC_HexDigitValue(char16_t C); // -1 for a non-digit
bool ABC_IsAsciiLetter(char16_t C);
bool ABC_IsCJKChar(char16_t C);
bool ABC_IsWesternWordChar(char16_t C);
bool ABC_IsLeftBiaoDian(char16_t C);
bool ABC_IsRightBiaoDian(char16_t C);
bool ABC_IsPauseBiaoDian(char16_t C);

// The guard every ranged routine starts with: a non-empty range inside a non-empty text.
inline bool ABC_IsValidRange(const QString &AText, const TQvRange &ARange)
{
    return !AText.isEmpty() && ARange.StartIndex >= 0 && ARange.Length > 0 && ARange.EndIndex64() < AText.size();
}

// ---------------------------------------------------------------------------------
// Range and string tests.

bool ABC_IsBlankRange(const QString &AText, const TQvRange &ARange); // also true when the guard fails
bool ABC_IsBlankLineRange(const QString &AText, const TQvRange &ARange); // no guard
bool ABC_IsCJKOrSpaceOnly(const QString &S);
bool ABC_IsLettersOrDigits(const QString &AText, const TQvRange &ARange);
bool ABC_IsEllipsisText(const QString &S);
bool ABC_IsEnclosedRange(const QString &AText, const TQvRange &ARange, char16_t AOpen, char16_t AClose);
bool ABC_IsBracedRange(const QString &AText, const TQvRange &ARange);
bool ABC_IsBracedText(const QString &S);
bool ABC_RangeEqualsText(const QString &AText, const TQvRange &ARange, QStringView S, bool bIgnoreCase);

// ---------------------------------------------------------------------------------
// Searches inside a range; each gives a position in the whole text or -1.

int32_t ABC_FindInRange(const QString &AText, const TQvRange &ARange, QStringView ASub);
int32_t ABC_FindFirstOfStrings(const QString &AText, const TQvRange &ARange, TABCKeywordTable AStrings, int32_t &AStringIndex);
int32_t ABC_FindFirstOfChars(const QString &AText, const TQvRange &ARange, QStringView AChars, int32_t &ACharIndex);
int32_t ABC_FindSeparator(const QString &AText, const TQvRange &ARange, bool bBackwards = false);
int32_t ABC_FindNonSeparator(const QString &AText, const TQvRange &ARange, bool bBackwards = false);
// Like ABC_FindInRange; a one-character blank string is matched through ABC_ReadChar so
// that its escaped forms ("\s", "\t" ...) are found too. AEnd is the match's last index.
int32_t ABC_FindTextEscaped(const QString &AText, const TQvRange &ARange, QStringView S, int32_t &AEnd);
int32_t ABC_FindFirstOfTextsEscaped(const QString &AText, const TQvRange &ARange, TABCKeywordTable AStrings,
                                    int32_t &AStringIndex, int32_t &AEnd);

// ---------------------------------------------------------------------------------
// Range shaping.

TQvRange ABC_TrimRange(const QString &AText, const TQvRange &ARange);
TQvRange ABC_GetFirstWordRange(const QString &AText, const TQvRange &ARange);
TQvRange ABC_RangeInsideBraces(const QString &AText, const TQvRange &ARange);
QString ABC_GetRangeText(const QString &AText, const TQvRange &ARange);
QString ABC_CopyRange(const QString &AText, const TQvRange &ARange);
QString ABC_GetRangeTextWithoutBraces(const QString &AText, const TQvRange &ARange);
QString ABC_StripBraces(const QString &S);

// ---------------------------------------------------------------------------------
// Keywords and brackets.

bool ABC_MatchKeyword(const QString &AText, const TQvRange &ARange, QStringView AKeyword, bool bNeedSeparator,
                      bool bIgnoreCase);
// The longest keyword of the table that matches; equally long ones go to table order.
bool ABC_MatchLongestKeyword(const QString &AText, const TQvRange &ARange, TABCKeywordTable ATable,
                             bool bNeedSeparator, bool bIgnoreCase, int32_t &AEnd, int32_t &AIndex);
// Position of the close that matches the open standing at the range start (nesting
// counted), -1 when there is none.
int32_t ABC_FindMatchingClose(const QString &AText, const TQvRange &ARange, QStringView AOpen, QStringView AClose);
// The inside of an open..close group at the range start (possibly empty) and the last
// index of the close; false (inner invalid, end -1) when the group is not closed.
bool ABC_GetDelimitedRange(const QString &AText, const TQvRange &ARange, QStringView AOpen, QStringView AClose,
                           TQvRange &AInner, int32_t &AEnd);

// ---------------------------------------------------------------------------------
// Value scanners.

// Digit runs that do not fit 32 bits are refused, never wrapped.
bool ABC_ScanInteger(const QString &AText, const TQvRange &ARange, int32_t &AValue, int32_t &AEnd);
bool ABC_ScanFloat(const QString &AText, const TQvRange &ARange, bool bWholeRange, float &AValue, int32_t &AEnd);
bool ABC_ScanBoolean(const QString &AText, const TQvRange &ARange, bool bIgnoreCase, bool &AValue, int32_t &AEnd);
bool ABC_ScanString(const QString &AText, const TQvRange &ARange, QString &AValue, int32_t &AEnd);
bool ABC_ScanHex4(const QString &AText, const TQvRange &ARange, uint16_t &AValue, int32_t &AEnd);
// Five decimal digits; a value above 65535 is refused.
bool ABC_ScanDec5(const QString &AText, const TQvRange &ARange, uint16_t &AValue, int32_t &AEnd);
bool ABC_ScanFontStyle(const QString &AText, const TQvRange &ARange, TGPFontStyle &AValue, int32_t &AEnd);
bool ABC_ScanOcupyTypes(const QString &AText, const TQvRange &ARange, TVyx4AttachmentsOcupyTypes &AValue,
                        int32_t &AEnd);
bool ABC_ScanColor(const QString &AText, const TQvRange &ARange, TGPColor &AValue, int32_t &AEnd);
// The longest font-usage key, any case, followed by a separator or the range end;
// fuDefault when none reads.
bool ABC_ScanFontUsage(const QString &AText, const TQvRange &ARange, TVyx4FontUsage &AValue, int32_t &AEnd);
// The 28 font-usage keys ("Core", "Default" ... "WaterMark") in the order of the enumeration.
TABCKeywordTable ABC_FontUsageKeys();
bool ABC_ScanTempoMark(const QString &AText, const TQvRange &ARange, TVyx4TempoIsType &AType, int32_t &ABeats,
                       int32_t &AEnd);

// ---------------------------------------------------------------------------------
// Escapes.

bool ABC_ScanEscape(const QString &AText, const TQvRange &ARange, char16_t &AChar, int32_t &AEnd);
// One escape, or the plain character at the range start.
bool ABC_ReadChar(const QString &AText, const TQvRange &ARange, char16_t &AChar, int32_t &AEnd);
bool ABC_ScanEscapedText(const QString &AText, const TQvRange &ARange, QString &AValue, int32_t &AEnd);
QString ABC_UnescapeRangeText(const QString &AText, const TQvRange &ARange);
QString ABC_UnescapeText(const QString &S);
bool ABC_IsBlankCharAt(const QString &AText, const TQvRange &ARange, int32_t &AEnd);
int32_t ABC_CountLeadingBlanks(const QString &AText, const TQvRange &ARange, int32_t &AEnd);

// A backslash is always written as a numeric escape, so that no text can read back as
// another one ("C:\new" must not gain a line feed).
QString ABC_EscapeChar(char16_t C, bool bSpaceAsEscape = false, bool bNumericOnly = false, bool bDecimal = false);
QString ABC_EscapeText(const QString &S, bool bSpaceAsEscape = false, bool bNumericOnly = false,
                       bool bDecimal = false);
// The form in which writers put texts typed by the user (titles, memos, lyrics, attached
// texts) into the score text: ABC_EscapeText, and in addition every "/" that would form
// a comment opener or closer with its neighbour ("//", "/*", "*/") is written as a
// numeric escape, so the text reads back unchanged instead of being cut by a comment.
QString ABC_EscapeUserText(const QString &S, bool bSpaceAsEscape = false, bool bDecimal = false);
// A "/" at AIndex that forms "//", "/*" or "*/" with its neighbour.
bool ABC_IsCommentSlashAt(const QString &S, qsizetype AIndex);

// ---------------------------------------------------------------------------------
// Splitting and item lines.

// Items separated by ASep; with bKeepBraces a "{...}" group is never split; with bTrim
// each item is trimmed (a blank item becomes an invalid range).
TArrayOfTQvRange ABC_SplitRange(const QString &AText, const TQvRange &ARange, char16_t ASep, bool bKeepBraces,
                                bool bTrim);
// The items ABC_SplitRange gives, handed one by one to AOnItem(const TQvRange &) in text
// order without building their list (the parse splits every note's brace groups this way).
template <typename TOnItem>
void ABC_ForEachSplitItem(const QString &AText, const TQvRange &ARange, char16_t ASep, bool bKeepBraces, bool bTrim,
                          TOnItem &&AOnItem)
{
    if (!ABC_IsValidRange(AText, ARange))
        return;
    const int32_t e = ARange.GetEndIndex();
    const auto add = [&](int32_t a, int32_t b) {
        const TQvRange item = TQvRange::Create2(a, b);
        AOnItem(bTrim ? ABC_TrimRange(AText, item) : item);
    };
    const char16_t stops[2] = {ASep, u'{'};
    const QStringView stopChars(stops, bKeepBraces ? 2 : 1);
    int32_t itemStart = ARange.StartIndex;
    int32_t p = itemStart;
    for (;;) {
        int32_t k = -1;
        const int32_t pos = ABC_FindFirstOfChars(AText, TQvRange::Create2(p, e), stopChars, k);
        if (pos < 0) {
            add(itemStart, e);
            return;
        }
        if (k == 0) {
            add(itemStart, pos - 1);
            if (pos == e)
                return; // a separator at the end gives no empty last item
            itemStart = pos + 1;
            p = itemStart;
            continue;
        }
        const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(pos, e), u"{", u"}");
        if (close < 0 || close >= e) {
            add(itemStart, e);
            return;
        }
        p = close + 1;
    }
}
// The tokens of a voice line.
TArrayOfTQvRange ABC_SplitByWhitespace(const QString &AText, const TQvRange &ARange, bool bKeepBraces);
// The tokens ABC_SplitByWhitespace gives, handed one by one to AOnToken(const TQvRange &)
// in text order without building their list (every voice line is split this way on every
// keystroke). AOnToken returns false to stop.
template <typename TOnToken>
void ABC_ForEachWhitespaceToken(const QString &AText, const TQvRange &ARange, bool bKeepBraces, TOnToken &&AOnToken)
{
    if (!ABC_IsValidRange(AText, ARange))
        return;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int32_t e = ARange.GetEndIndex();
    int32_t p = ARange.StartIndex;
    while (p <= e) {
        int32_t ts = p;
        while (ts <= e && ABC_IsSeparatorChar(text[ts]))
            ++ts;
        if (ts > e)
            return;
        int32_t te = e;
        if (!bKeepBraces) {
            const int32_t s = ABC_FindSeparator(AText, TQvRange::Create2(ts, e), false);
            te = s < 0 ? e : s - 1;
        } else {
            int32_t q = ts;
            for (;;) {
                // The token ends before a space or tab; a brace group is passed whole.
                int32_t pos = q;
                while (pos <= e && text[pos] != u' ' && text[pos] != u'\t' && text[pos] != u'{')
                    ++pos;
                if (pos > e) {
                    te = e;
                    break;
                }
                if (text[pos] != u'{') {
                    te = pos - 1;
                    break;
                }
                const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(pos, e), u"{", u"}");
                if (close < 0 || close >= e - 1) {
                    te = e;
                    break;
                }
                q = close + 1;
            }
        }
        if (!AOnToken(TQvRange::Create2(ts, te)))
            return;
        p = te + 1;
    }
}
// "name = v1, v2, {v3, v4}".
bool ABC_ScanItemLine(const QString &AText, const TQvRange &ARange, char16_t ASep, char16_t AEqualChar,
                      bool bKeepBraces, bool bRequireValue, TQvRange &ANameRange, int32_t &AEnd,
                      TArrayOfTQvRange &AValues);

// ---------------------------------------------------------------------------------
// String conversions.

QString ABC_IntToStrZeroPad(int32_t N, int32_t AWidth);
QString ABC_ReplaceRangeText(const QString &AText, const TQvRange &ARange, const QString &S);
QString ABC_ReplaceAll(const QString &AText, const QString &AOld, const QString &ANew);
QString ABC_ReplaceFirstChar(const QString &AText, char16_t C);
QString ABC_LineBreaksToSpaces(const QString &AText);
QString ABC_LineBreaksToEscapes(const QString &AText);
QString ABC_TrimLines(const QString &AText);
QStringList ABC_TextToLineArray(const QString &AText, bool bTrim);
QString ABC_RemoveSpacesBetweenNonLetters(const QString &S);
QString ABC_SlashIndentToSpaces(const QString &S);
QString ABC_SpacesIndentToSlashes(const QString &S);
QString ABC_ResetChordMarkValues(const QString &S);

int32_t DynArray_Add_String(QStringList &A, const QString &S);
int32_t DynArray_Add_Integer(std::vector<int32_t> &A, int32_t X);
int32_t DynArray_Add_Range(TArrayOfTQvRange &A, const TQvRange &R);
void DynArray_AddArray_Integer(std::vector<int32_t> &A, const std::vector<int32_t> &B);

// ---------------------------------------------------------------------------------
// Lines and comments (the first reading stage of a score text).

// Line breaks inside the program are a single CR: CR LF becomes CR, and a lone LF (as
// Linux editors write it) becomes CR as well, so no two lines are ever joined and every
// position after it stays where it was.
QString ABC_AdjustLineBreak(const QString &AText);
TArrayOfTQvRange ABC_Scan_GetLineRangeArray(const QString &AText, bool bIncludeLineBreak);
TArrayOfTQvRange ABC_Scan_GetBlockCommentRangeArray(const QString &AText);
TArrayOfTQvRange ABC_Scan_GetLineCommentRangeArray(const QString &AText);
TArrayOfTQvRange ABC_Scan_GetCommentRangeArray(const QString &AText);
TTwoDimArrayOfTQvRange ABC_Scan_GetNonCommentRangeArray(const TArrayOfTQvRange &ALines,
                                                        const TArrayOfTQvRange &AComments, const QString &AText);
bool ABC_FindLineOfPos(const TArrayOfTQvRange &ALines, int32_t APos, bool bPastEnd, int32_t &ALineIndex,
                       int32_t &AColumn);
void ABC_GetLineIndexRangeOfRange(const TArrayOfTQvRange &ALines, const TQvRange &ARange, int32_t &AFirstLine,
                                  int32_t &ALastLine);

// ---------------------------------------------------------------------------------
// Text replacements.

struct TrecVyx4ABCTextReplaceItem
{
    TQvRange TextRange = TQvRange::Invalid();
    QString NewText;

    void Initialize(const TQvRange &ARange, const QString &AText);
    void InitializeForDelete(const TQvRange &ARange);
    void InitializeForInsert(int32_t APosition, const QString &AText);
    void SetToInvalid();
    bool IsInvalid() const;
    void AdjustTextStartPos(int32_t AOffset);

    bool IsInsertion() const { return TextRange.Length == 0; }
};

using TVyx4ABCTextReplaceItems = std::vector<TrecVyx4ABCTextReplaceItem>;

void ABC_TextReplaceItems_Add(TVyx4ABCTextReplaceItems &AList, const TrecVyx4ABCTextReplaceItem &AItem);
void ABC_TextReplaceItems_AddItems(TVyx4ABCTextReplaceItems &AList, const TVyx4ABCTextReplaceItems &AOther);
void ABC_TextReplaceItems_Shift(TVyx4ABCTextReplaceItems &AList, int32_t AOffset);
void ABC_TextReplaceItems_SetTwo(TVyx4ABCTextReplaceItems &AList, const TrecVyx4ABCTextReplaceItem &AFirst,
                                 const TrecVyx4ABCTextReplaceItem &ASecond);
void ABC_TextReplaceItems_FromDeleteRanges(TVyx4ABCTextReplaceItems &AList, const TArrayOfTQvRange &ARanges);

// The order in which an editor applies a list: highest start first. At one start the
// items that replace or delete characters come before the insertions, so an insertion
// lands in front of the replaced text instead of being eaten by it; within each group
// new texts go in ascending order. Invalid items are left out.
TVyx4ABCTextReplaceItems ABC_TextReplaceItems_SortForApply(const TVyx4ABCTextReplaceItems &AList);
// A new text as the editor stores it: CR LF and a lone LF become CR.
QString ABC_TextReplace_NormalizeNewText(const QString &S);
// Applies the list to the text in that order. Ranges are clamped to the text; an item
// that starts beyond the end of the text is skipped.
void ABC_TextReplaceItems_Apply(QString &AText, const TVyx4ABCTextReplaceItems &AList);

// ---------------------------------------------------------------------------------
// Sections and line types of a score text.

enum TVyx4ABCSectionType : uint8_t { astOptions, astFonts, astTitle, astVoice, astWords, astAttachments, astPage };
constexpr int32_t Vyx4ABCSectionCount = 7;

// ".Options", ".Fonts", ".Title", ".Voice", ".Words", ".Attachments", ".Page", indexed by
// TVyx4ABCSectionType.
TABCKeywordTable ABC_GetSectionNames();
QString ABC_GetSectionName(TVyx4ABCSectionType AType);

enum TVyx4LinePrefixType : uint8_t { jlptNone, jlptVoice, jlptLyrics, jlptTempVoice };

// What each line of a score text is; the numbers are part of the document model.
enum TVyx4ABCLineType : uint8_t {
    altEmptyOrComment,                    // 0: nothing outside comments
    altSectionNone,                       // 1: before the first section start (only while classifying)
    altSectionOptions_Start,              // 2
    altSectionOptions_Continue,           // 3
    altSectionFonts_Start,                // 4
    altSectionFonts_Continue,             // 5
    altSectionTitle_Start,                // 6
    altSectionTitle_Continue,             // 7
    altSectionVoice_Start,                // 8
    altSectionVoice_Continue,             // 9
    altSectionLyrics_Start,               // 10
    altSectionLyrics_Continue,            // 11
    altSectionAttachments_Start,          // 12
    altSectionAttachments_Continue,       // 13
    altSectionPage_Start,                 // 14
    altSectionPage_Continue,              // 15
    altSectionUnknown_Start,              // 16: a section of another name
    altSectionUnknown_Continue,           // 17
    altSectionVoice_Prefix_Start,         // 18: a voice line holding only "V:"
    altSectionVoice_Prefix_Continue,      // 19: a voice line after such a line
    altSectionLyrics_Prefix_Start,        // 20: a ".Words" line opening with a verse prefix
    altSectionLyrics_Prefix_Continue,     // 21
    altSectionTitle_Item,                 // 22
    altSectionFonts_Item,                 // 23
    altSectionOptions_Item,               // 24
    altSectionAttachments_Item,           // 25
    altSectionPage_Item,                  // 26
    altSectionNone_LyricsPrefix_Start,    // 27: before any section, opening with a verse prefix
    altSectionNone_LyricsPrefix_Continue, // 28: never assigned
    altSectionNone_PrefixVoice_Start,     // 29: before any section, opening with "V:"
    altSectionNone_PrefixVoice_Continue,  // 30: never assigned
    altSectionNone_PrefixNone,            // 31: any other line before any section
    altReserved,                          // 32: never assigned
};
constexpr int32_t Vyx4ABCLineTypeCount = 33;
