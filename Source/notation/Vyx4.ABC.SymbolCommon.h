// Records shared by the readers of symbol tokens and section items: the token items
// that mark what each stretch of the score text is, the header every parse record
// starts with, the horizontal location by which attachments and lyric verses name
// their place in the music, and the offset point written after a location.
#pragma once

#include "core/KvRecordPool.h"
#include "core/KvSmallVector.h"
#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.LyricData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

enum TVyx4ABCTokenType : uint8_t {
    ttUnknown,
    ttGeneral,
    ttControlOptions,
    ttTitleItemName,
    ttTitleItemText,
    ttSectionName,
    ttSectionItemName,
    ttHorzLocation,
    ttPageLocation,
    ttFontUsage,
    ttAttachOftenTypeName,
    ttFontInfo_Param,
    ttString,
    ttNumber,
    ttBool,
    ttFontStyle,
    ttOcupy,
    ttNoteSubStyle,
    ttOffset,
    ttRotate,
    ttLineSymbolContinueStyle,
    ttOpionName,
    ttOptionValue,
    ttAttachBranchAutoAlign,
    ttAttachBranchVoice,
    ttAttachBranchLyrics,
    ttBarline_Pure,
    ttBarline_Pure_Barline,
    ttBarline_FangZi,
    ttAccompMarker,
    ttText,
    ttReturn,
    ttLyricPrefix,
    ttKeyAndMeters,
    ttNote_Pitches,
    ttNote_Duration,
    ttNote_Grace,
    ttNote_Articulations,
    ttNote_ArcStartings,
    ttNote_ArcEndings,
    ttBarlinesAndNotesToSkip,
    ttPureLyric,
    ttSectionAttachmentsItemHeader,
    ttSectionPageItemHeader,
    ttReserved,
};

enum TVyx4ABCParseInfoType : uint8_t {
    pitInvalid,
    pitNote,
    pitNote_ArcStartings,
    pitNote_Articulations,
    pitNote_Grace,
    pitNote_Pithces,
    pitNote_Duration,
    pitNote_ArcEndings,
    pitSymbolControlOptions,
    pitBarline,
    pitBarline_Pure,
    pitBarline_FangZi,
    pitAccompMarker,
    pitReturn,
    pitMeter,
    pitKey,
    pitOption,
    pitFontInfo,
    pitSectionItem_Attachments,
    pitSectionItem_Attachments_Header,
    pitSectionItem_Attachments_Text,
    pitSectionItem_Attachments_FangZi,
    pitSectionItem_Attachments_Arc,
    pitSectionItem_Attachments_Dynamic,
    pitSectionItem_Attachments_Often,
    pitSectionItem_Attachments_Lyric,
    pitSectionItem_Attachments_Branch,
    pitSectionItem_Attachments_Brace,
    pitSectionItem_Page,
    pitSectionItem_Page_Header,
    pitSectionItem_Page_Value,
    pitPureLyric,
    pitLyric,
    pitLocationPrefix,
    pitHorzLocation,
    pitBarlinesAndNotesToSkip,
    pitText,
    pitText_WhiteSpace,
    pitText_Text,
    pitText_KeyAndMeters,
    pitText_PureNote,
    pitText_Gap,
    pitText_Tempo,
    pitText_Grace,
    pitText_Chord,
    pitText_BarNumber,
    pitText_Rectangle,
    pitText_Ellipse,
    pitText_Arc,
    pitPageSymbol_Value,
    pitReserved,
};

// Whether a line-like symbol (volta, arc, attached volta or line, attached arc) is drawn
// whole, as the part before a line end, or as the part after the next line's start.
enum TVyx4LineSymbolContinueStyle : uint8_t { lscsFull, lscsLeft, lscsRight };

struct TrecVyx4ABCTokenInfoItem
{
    TVyx4ABCTokenType aType = ttUnknown;
    TQvRange ABCTextRange = TQvRange::Invalid();

    void Initialize(TVyx4ABCTokenType AType, const TQvRange &ARange)
    {
        aType = AType;
        ABCTextRange = ARange;
    }
};

// A few items per token as a rule, kept inside the list (see KvSmallVector.h).
using TVyx4ABCTokenInfoItems = TKvSmallVector<TrecVyx4ABCTokenInfoItem, 3>;

// Every token read adds its items through these: defined here, so that they are inline.
inline int32_t DynArray_Add_TokenInfoItem(TVyx4ABCTokenInfoItems &A, const TrecVyx4ABCTokenInfoItem &AItem)
{
    A.push_back(AItem);
    return int32_t(A.size() - 1);
}
inline void DynArray_AddArray_TokenInfoItem(TVyx4ABCTokenInfoItems &A, const TVyx4ABCTokenInfoItems &B)
{
    if (&A == &B) {
        const TVyx4ABCTokenInfoItems copy = B;
        A.insert(A.end(), copy.begin(), copy.end());
        return;
    }
    A.insert(A.end(), B.begin(), B.end());
}
inline void ABC_TokenItems_Add(TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType, const TQvRange &ARange)
{
    TrecVyx4ABCTokenInfoItem item;
    item.Initialize(AType, ARange);
    DynArray_Add_TokenInfoItem(AList, item);
}
inline void ABC_TokenItems_AddItems(TVyx4ABCTokenInfoItems &AList, const TVyx4ABCTokenInfoItems &AOther)
{
    DynArray_AddArray_TokenInfoItem(AList, AOther);
}
// The first item of the type, nullptr when there is none.
const TrecVyx4ABCTokenInfoItem *ABC_TokenItems_Find(const TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType);
TQvRange ABC_TokenItems_GetRange(const TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType);
// The part of a voice token that an edit of the symbol itself replaces: a note without its
// arc marks, a barline without its volta and repeat marks, the bare accompaniment marker,
// meter, text or Return; invalid for any other kind. The main voice and the branch's own
// voice both map their symbols through it.
enum TVyx4SymbolType : uint8_t;
TQvRange ABC_TokenItems_GetOwnPartRange(const TVyx4ABCTokenInfoItems &AList, TVyx4SymbolType AKind);

// The start of every parse record: what was read, from which characters, and the token
// items inside it.
struct TrecVyx4ABCParseInfo_SymbolHeader
{
    TVyx4ABCParseInfoType aType = pitInvalid;
    TQvRange ABCTextRange = TQvRange::Invalid();
    TVyx4ABCTokenInfoItems TokenItems;

    bool IsValid() const { return aType != pitInvalid; }
    void SetToInvalid()
    {
        aType = pitInvalid;
        ABCTextRange = TQvRange::Invalid();
        TokenItems.clear();
    }
    void InitializeToLyrics(const TQvRange &ARange);
};

// The base of every ".Voice" parse record (meter, note, barline, accompaniment marker,
// text, Return). The parsed document owns its records through this base, so a record of
// any kind is released whole; the header's `aType` names the kind.
struct TrecVyx4ABCParseInfo_VoiceRecord
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;

    TrecVyx4ABCParseInfo_VoiceRecord() = default;
    TrecVyx4ABCParseInfo_VoiceRecord(const TrecVyx4ABCParseInfo_VoiceRecord &) = default;
    TrecVyx4ABCParseInfo_VoiceRecord &operator=(const TrecVyx4ABCParseInfo_VoiceRecord &) = default;
    TrecVyx4ABCParseInfo_VoiceRecord(TrecVyx4ABCParseInfo_VoiceRecord &&) noexcept = default;
    TrecVyx4ABCParseInfo_VoiceRecord &operator=(TrecVyx4ABCParseInfo_VoiceRecord &&) noexcept = default;
    virtual ~TrecVyx4ABCParseInfo_VoiceRecord() = default;

    // A long score has thousands of records, made anew on every parse: their blocks are
    // kept for the next parse (the size is that of the record's own kind).
    static void *operator new(std::size_t ASize) { return KvRecordPool_Allocate(ASize); }
    static void operator delete(void *APtr, std::size_t ASize) noexcept { KvRecordPool_Release(APtr, ASize); }
};
using TVyx4ABCVoiceRecordPtr = std::unique_ptr<TrecVyx4ABCParseInfo_VoiceRecord>;

struct TrecVyx4SymbolControlOptions;

// The control options a basic token may carry right after its last character AEnd (up to
// ALast): when they read, AEnd moves to their closing brace, the header's range (from
// ATokenStart) reaches it and a ttControlOptions item covers them; otherwise the options
// keep their defaults and the characters are left to the next symbol.
bool ABC_ParseTrailingControlOptions(const QString &AText, int32_t ATokenStart, int32_t ALast, int32_t &AEnd,
                                     TrecVyx4ABCParseInfo_SymbolHeader &AHeader,
                                     TrecVyx4SymbolControlOptions &AOptions);

// The record of the wanted kind behind a voice record, or nullptr when it is of another kind.
template <class TRecord>
const TRecord *ABC_ParseInfoCast(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    // A kind no record derives from is told by its exact type, which costs far less than
    // the search of a dynamic_cast (every basic symbol of a score is made through here).
    if constexpr (std::is_final_v<TRecord>)
        return ARecord && typeid(*ARecord) == typeid(TRecord) ? static_cast<const TRecord *>(ARecord) : nullptr;
    else
        return dynamic_cast<const TRecord *>(ARecord);
}

// ---------------------------------------------------------------------------------
// Horizontal locations

enum TVyx4ABCHorzLocationType : uint8_t {
    hltNone,
    hltAbsLocate_Barline,
    hltAbsLocate_MeasurePos,
    hltAbsLocate_BarlineAndNote,
    hltAbsLocate_BasicIndex,
    hltRelLocate_BarlineAndNote,
};

// Where an attachment or a lyric verse belongs in the music. Indexes are 0-based here
// and 1-based in the text. Each type uses its own fields; the others keep their zeros.
struct TrecVyx4HorzLocation
{
    TVyx4ABCHorzLocationType aType = hltNone;
    int32_t AbsLocate_Barline_MeasurePos = 0;
    bool AbsLocate_Barline_bLeft = false;
    float AbsLocate_MeasurePos_MeasurePos = 0.0f;
    int32_t AbsLocate_BarlineAndNote_BarlinePos = 0;
    int32_t AbsLocate_BarlineAndNote_NotePos = 0;
    int32_t AbsLocate_BasicIndex_BasicIndex = 0;
    int32_t RelLocate_BarlineAndNote_BarlinesCount = 0;
    int32_t RelLocate_BarlineAndNote_NotesCount = 0;

    void SetToDefault() { InitializeToAbsLocate_BarlineAndNote(0, 0); }
    static TrecVyx4HorzLocation CreateDefault()
    {
        TrecVyx4HorzLocation l;
        l.SetToDefault();
        return l;
    }
    void SetToInvalid();
    bool IsValid() const { return aType != hltNone; }
    bool IsAbsLocate_BarlineAndNote() const { return aType == hltAbsLocate_BarlineAndNote; }
    bool IsRelLocate_BarlineAndNote() const { return aType == hltRelLocate_BarlineAndNote; }

    void InitializeToAbsLocate_Barline(int32_t ABarline, bool bLeft);
    void InitializeToAbsLocate_MeasurePos(float AMeasurePos);
    void InitializeToAbsLocate_BarlineAndNote(int32_t ABarline, int32_t ANote);
    void InitializeToAbsLocate_BasicIndex(int32_t AIndex);
    void InitializeToNoteIndex(int32_t ANote) { InitializeToAbsLocate_BarlineAndNote(0, ANote); }
    void InitializeToRelLocate_BarlineAndNote(int32_t ABarlines, int32_t ANotes);
    void InitializeToSkipNoteCount(int32_t ANotes) { InitializeToRelLocate_BarlineAndNote(0, ANotes); }

    // Copies the location; a relative one gets AOffset more notes to skip. True when it
    // is relative.
    bool AdjustForRelBarlineNote(int32_t AOffset, TrecVyx4HorzLocation &ACopy) const;

    QString ToABCText() const;

    friend bool operator==(const TrecVyx4HorzLocation &, const TrecVyx4HorzLocation &) = default;
};

bool ABC_ScanHorzLocation(const QString &AText, const TQvRange &ARange, TrecVyx4HorzLocation &ALocation,
                          int32_t &AEnd);
// "(x,y)" without blanks; (0, 0) when it does not read.
bool ABC_ScanOffsetPoint(const QString &AText, const TQvRange &ARange, TGPPointF &APoint, int32_t &AEnd);
// "Rotate" (any case) and an angle: "Rotate90" is rt90, "rotate45" rtAny 45.
bool ABC_ScanRotate(const QString &AText, const TQvRange &ARange, TrecVyx4Rotate &ARotate, int32_t &AEnd);
// "{Sx, Sy, mirror, italic, RotateN}", every item optional; a token item is added for
// each item read.
bool ABC_ScanSymbolTransform2(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolTransform2 &ATransform,
                              int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems);

// ---------------------------------------------------------------------------------
// Lyric verse prefixes ("W2:", "W1-3:", "W2(True,True,2.5)@3,1(False,Lyric,0.80,1):")

struct TrecVyx4LyricVersePrefix_VertInfo
{
    int32_t VerseNumber = 0; // first verse, 0-based (written 1-based)
    int32_t VerseCount = 1;  // verses the prefix covers, 1 to 9 in the text
    bool bShowVerseNumber = false;
    bool bLockVertLocation = false;
    float VertLocation_Locked = 0.0f; // verse rows, 0-based (written 1-based)

    void SetToDefault() { *this = TrecVyx4LyricVersePrefix_VertInfo(); }
    void Initialize(int32_t AVerseNumber, int32_t AVerseCount, bool AbShowVerseNumber, bool AbLockVertLocation,
                    float AVertLocation_Locked);
    TQvRange GetVerseNumberRange() const { return TQvRange::Create(VerseNumber, VerseCount); }
    bool IncludeFirstVerse() const { return VerseNumber == 0; }
    bool IsCompound() const { return VerseNumber == 0 && VerseCount > 1; }
    float GetRealVertLocation() const;
    bool RealVertLocationNotSameWithVerseNumber() const;
    QString ToABCText() const; // "W2", "W1-3(True)", "W2(True,True,2.5)"

    friend bool operator==(const TrecVyx4LyricVersePrefix_VertInfo &,
                           const TrecVyx4LyricVersePrefix_VertInfo &) = default;
};

struct TrecVyx4LyricVersePrefix
{
    TrecVyx4LyricVersePrefix_VertInfo VertInfo;
    TrecVyx4HorzLocation HorzLocation = TrecVyx4HorzLocation::CreateDefault();
    TrecVyx4LyricExtraData ExtraInfo;

    void SetToDefault();
    void Initialize(const TrecVyx4LyricVersePrefix_VertInfo &AVertInfo, const TrecVyx4HorzLocation &ALocation,
                    const TrecVyx4LyricExtraData &AExtraInfo);
    float GetRealVertLocation() const { return VertInfo.GetRealVertLocation(); }
    QString ToABCText(bool bOmitDefaultExtraData) const; // "W1@1,1:"

    friend bool operator==(const TrecVyx4LyricVersePrefix &, const TrecVyx4LyricVersePrefix &) = default;
};

struct TrecVyx4LyricVersePrefix_WithParseInfo
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4LyricVersePrefix Value;

    bool IsValid() const { return Header.aType != pitInvalid; }
    void SetToInvalid();
    void SetToDefaultForLyrics(const TQvRange &ARange);
};

// A verse as the dialogs and planners handle it.
struct TrecVyx4LyricVerseInfo
{
    TrecVyx4LyricVersePrefix_VertInfo VertInfo;
    TrecVyx4HorzLocation HorzLocation = TrecVyx4HorzLocation::CreateDefault();
    TrecVyx4LyricExtraData ExtraData;
    bool bAutoRightLocate = false;
    QString ABCText_Lyrics;

    void SetToDefault();
    QString ToABCText_VersePrefix() const;
};

// Reads a verse prefix at the range start; the end is its colon.
bool ABC_ParseLyricVersePrefix(const QString &AText, const TQvRange &ARange,
                               TrecVyx4LyricVersePrefix_WithParseInfo &APrefix, int32_t &AEnd);
// "(show[, lock[, place]])" and "(ocupy, usage[, scale[, compress]])" (at least three items).
bool ABC_ScanLyricVertInfo(const QString &AText, const TQvRange &ARange, TrecVyx4LyricVersePrefix_VertInfo &AInfo,
                           int32_t &AEnd);
bool ABC_ScanLyricExtraData(const QString &AText, const TQvRange &ARange, TrecVyx4LyricExtraData &AData,
                            int32_t &AEnd);

// The parse record of a section that is a plain list of items: where its name line and
// the whole section stand, which lines it covers, and its items in text order.
template <typename TItem>
struct TrecVyx4ABCParseInfo_SectionItems
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid();
    std::vector<TItem> Buffer;

    void AddItem(const TItem &AItem) { Buffer.push_back(AItem); }
    void Clear() { *this = TrecVyx4ABCParseInfo_SectionItems(); }
    int32_t GetCount() const { return int32_t(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};
