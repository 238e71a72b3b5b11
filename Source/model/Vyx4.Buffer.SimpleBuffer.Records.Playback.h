// The score model's records of a song's structure for playback.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"

// ---- Playback: song structure (Source/playback/Vyx4.Buffer.SimpleBuffer.Playback.cpp)

// A list of index ranges, one per system line of a song (for example the measures of
// part 0 in each).
struct TrecVyx5RangeArray
{
    TArrayOfTQvRange RangeArray;

    void AddItem(const TQvRange &ARange) { RangeArray.push_back(ARange); }
    void Clear() { RangeArray.clear(); }
};

// Why a song was not played: no melody player, the song's events could not be built,
// they hold nothing to play, or the player did not start.
enum TVyx4PlayFailure : uint8_t { pfNone, pfNoPlayer, pfNotBuilt, pfNothingToPlay, pfNotStarted };

// What the builders of a song's MIDI buffer compute once per song, and once per build:
// every stretch of the song's play order is built from the same values.
struct TrecVyx4Melody_PlayInfo_AboutSong_InitParams
{
    int32_t SongIndex = -1;
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureRange = TQvRange::Invalid();
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    int32_t FirstNote = -1;
    int32_t MeasureOfFirstNote = -1;
    float AtTimeOfFirstNote = 0.0f; // quarter notes: 0, or what a pickup measure lacks
    TrecVyx5MeterAndKeyAndTempo MeterAndKeyAndTempoOfFirstNote;
    TrecVyx5RangeArray MeasureRangeArrayForFirstPart;
    TrecVyx5RangeArray BasicIndexRangeArrayForFirstPart;
    bool bAttachBufferIncludeVoiceChange = false;
    int32_t Note_JianManStart = -1; // where the closing ritardando starts; -1 none
};

// ---- Playback: repeat symbols and play order
// (Source/playback/Vyx4.Buffer.SimpleBuffer.Playback.Repeats.cpp, .PlayOrder.cpp)

// What changes the play order, tied to a system measure. rstFinal is never scanned.
enum TVyx5RepeatSymbolType : uint8_t {
    rstNone,
    rstFangZiStart,
    rstFangZiEnd,
    rstRepeatStart,
    rstRepeatEnd,
    rstFinal,
    rstDS,
    rstDC,
    rstFine,
    rstSegno,
    rstCodaStart,
    rstCodaEnd,
    rstDS1,
    rstDS2,
    rstDS3,
    rstSegno1,
    rstSegno2,
    rstSegno3
};

struct TrecVyx5RepeatSymbol
{
    int32_t SystemMeasure = -1;
    TVyx5RepeatSymbolType AType = rstNone;
    TrecVyx4SymbolBufferIndex SymbolIndex; // attach index -1: added by the check
    std::vector<int32_t> VerseArray;       // the verses of a volta start

    bool IsInvalid() const { return SystemMeasure < 0 || AType == rstNone; }
    void SetToInvalid() { *this = TrecVyx5RepeatSymbol(); }
};

struct TrecVyx5RepeatPiece;
struct TrecVyx5RepeatPieceArray;
struct TrecVyx5DSDCInfoArray;
struct TrecVyx5FangZiInfoArray;

enum TVyx5RepeatPatternType : uint8_t {
    rptNoRepeat,
    rptSimpleRepeat,
    rptSimpleRepeatAndDSDC,
    rptFangZi,
    rptFangZiAndDSDC,
    rptFangZiAnd2thEndDSDC,
    rptFangZiAndEndDC,
    rptFangZiQianTao,
    rptMultiDS
};

// The repeat symbols of a stretch of a song, and the play order they give.
struct TrecVyx5RepeatSymbolArray
{
    TQvRange SystemMeasureRange = TQvRange::Invalid(); // first to last system measure with a note
    std::vector<TrecVyx5RepeatSymbol> Value;

    void AddItem(const TrecVyx5RepeatSymbol &AItem);
    void DeleteItem(int32_t AIndex);
    int32_t GetItemsCount() const { return int32_t(Value.size()); }
    TrecVyx5RepeatSymbol GetItem(int32_t AIndex) const;
    const TrecVyx5RepeatSymbol *GetItemPtr(int32_t AIndex) const;
    int32_t GetItem_SystemMeasure(int32_t AIndex) const;
    TVyx5RepeatSymbolType GetItem_Type(int32_t AIndex) const;
    std::vector<int32_t> GetItem_VerseArray(int32_t AIndex) const;
    // The first item of the type from AFrom on (or from AFrom back to 0); -1.
    int32_t IndexOf(TVyx5RepeatSymbolType AType, int32_t AFrom, bool bBackward) const;
    int32_t IndexOf_FangZiStart(int32_t AFrom) const { return IndexOf(rstFangZiStart, AFrom, false); }
    int32_t IndexOf_RepeatEnd(int32_t AFrom) const { return IndexOf(rstRepeatEnd, AFrom, false); }
    bool IsInvalid() const;
    void SetToInvalid() { *this = TrecVyx5RepeatSymbolArray(); }

    // By system measure; at one measure a start before its end. Stable.
    void Sort();
    // Marks the music after the last closed volta as an ending phrase, and drops repeat
    // ends that stand where a volta ends.
    void Check();
    TrecVyx5RepeatSymbolArray GetSubArray_SystemMeasureRange(const TQvRange &ARange) const;
    TrecVyx5DSDCInfoArray GetDSDCInfoArray() const;
    TrecVyx5FangZiInfoArray GetFangZiInfoArray() const;

    // The play order's pieces: the first of the nine patterns that fits.
    bool GetRepeatPatternAndRepeatPieces(TVyx5RepeatPatternType &APattern, TrecVyx5RepeatPieceArray &APieces) const;
    bool GetRepeatPieces(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_NoRepeat(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_SimpleRepeat(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_SimpleRepeatAndDSDC(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZi(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndDSDC(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAnd2thEndDSDC(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiAndEndDC(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_FangZiQianTao(TrecVyx5RepeatPieceArray &APieces) const;
    bool IsPattern_MultiDS(TrecVyx5RepeatPieceArray &APieces) const;
    // The stretch as simple repeats, else once; the stretch as voltas, else once.
    void GetRepeatPieces_AsSimpleRepeatOrNoRepeat(const TQvRange &ARange, TrecVyx5RepeatPieceArray &APieces) const;
    void GetRepeatPieces_AsFangZi(const TQvRange &ARange, TrecVyx5RepeatPieceArray &APieces) const;
};

// A stretch of system measures played APassCount times; 0: as many passes as the
// stretch has lyric verses, at least 2.
struct TrecVyx5RepeatPiece
{
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    int32_t PassCount = 0;

    static TrecVyx5RepeatPiece Create(int32_t AStart, int32_t AEnd, int32_t APassCount)
    {
        return {TQvRange::Create2(AStart, AEnd), APassCount};
    }
    bool IsInvalid() const { return SystemMeasureRange.IsInvalidOrEmpty(); }
    void SetToInvalid() { *this = TrecVyx5RepeatPiece(); }
};

struct TrecVyx5RepeatPieceArray
{
    std::vector<TrecVyx5RepeatPiece> Value;

    void AddItem(const TrecVyx5RepeatPiece &AItem);
    void AddItem(int32_t AStart, int32_t AEnd, int32_t APassCount)
    {
        AddItem(TrecVyx5RepeatPiece::Create(AStart, AEnd, APassCount));
    }
    void AddItem(const TQvRange &ARange, int32_t APassCount) { AddItem(TrecVyx5RepeatPiece{ARange, APassCount}); }
    void AddAnother(const TrecVyx5RepeatPieceArray &AOther);
    void Clear() { Value.clear(); }
    TrecVyx5RepeatPiece GetItem(int32_t AIndex) const;
    int32_t GetItemsCount() const { return int32_t(Value.size()); }
    bool IsInvalid() const;
    void SetToInvalid() { Value.clear(); }
};

// The play order: system-measure ranges played one after another.
struct TrecVyx5RepeatRangeArray
{
    TArrayOfTQvRange RangeArray;

    void AddItem(const TQvRange &ARange);
    TQvRange GetItem(int32_t AIndex) const;
    int32_t GetItemsCount() const { return int32_t(RangeArray.size()); }
    bool IsInvalid() const { return RangeArray.empty(); }
    void SetToInvalid() { RangeArray.clear(); }
};

enum TVyx5DSDCInfoItemType : uint8_t { ddiitDCorDS, ddiitSegno, ddiitCodaStart, ddiitCodaEnd, ddiitFine };

struct TrecVyx5DSDCInfoItem
{
    TVyx5DSDCInfoItemType ItemType = ddiitDCorDS;
    bool bDCorDS_isDC = false;
    int32_t SystemMeasure = -1;
    int32_t ItemIndexOfRepeatSymbolArray = -1;

    bool IsInvalid() const { return SystemMeasure < 0 || ItemIndexOfRepeatSymbolArray < 0; }
    void SetToInvalid() { *this = TrecVyx5DSDCInfoItem(); }
};

// Where a D.C. or D.S. jumps and what it plays after the jump.
struct TrecVyx5DSDCInfoArray
{
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    bool bDCorDS_isDC = false;
    int32_t SystemMeasure_DSDC = -1;
    int32_t SystemMeasure_RepeatStart = -1;
    int32_t SystemMeasure_RepeatEnd = -1;
    TQvRange SystemMeasureRange_Coda = TQvRange::Invalid(); // skipped after the jump
    std::vector<TrecVyx5DSDCInfoItem> Value;

    void AddItem(const TrecVyx5DSDCInfoItem &AItem);
    TrecVyx5DSDCInfoItem GetItem(int32_t AIndex) const;
    int32_t IndexOf(TVyx5DSDCInfoItemType AType, int32_t AFrom, bool bBackward) const;
    void SetToInvalid() { *this = TrecVyx5DSDCInfoArray(); }
    bool CheckPos() const;
    bool IsInvalid() const;
    void GetRepeatPieces(bool bSkipFirst, int32_t AStart, TrecVyx5RepeatPieceArray &APieces) const;
};

// One volta.
struct TrecVyx5FangZiInfoItem
{
    int32_t SystemMeasure_Start = -1;
    std::vector<int32_t> VerseNumberArray;
    int32_t ItemIndexOfRepeatSymbolArray = -1;

    bool IsInvalid() const { return SystemMeasure_Start < 0 || ItemIndexOfRepeatSymbolArray < 0; }
    bool WithVerseNumber() const { return !IsInvalid() && !VerseNumberArray.empty(); }
    int32_t GetMaxVerseNumber() const;
    bool IncludeVerseNumber(int32_t AVerse) const;
    bool IsVerseNumber(int32_t AVerse) const { return VerseNumberArray.size() == 1 && VerseNumberArray[0] == AVerse; }
};

// The voltas of a song and the main body they follow.
struct TrecVyx5FangZiInfoArray
{
    TQvRange SystemMeasureRange = TQvRange::Invalid();
    int32_t SystemMeasure_RepeatStart = -1; // start of the repeated main body
    int32_t SystemMeasure_Skip = -1;        // its end: the measure before the first volta
    std::vector<TrecVyx5FangZiInfoItem> Value;

    void AddItem(const TrecVyx5FangZiInfoItem &AItem);
    TrecVyx5FangZiInfoItem GetItem(int32_t AIndex) const;
    int32_t GetItemsCount() const { return int32_t(Value.size()); }
    int32_t GetItem_SystemMeasure(int32_t AIndex) const;
    std::vector<int32_t> GetItem_VerseArray(int32_t AIndex) const;
    int32_t GetVerseCount(int32_t AIndex) const { return int32_t(GetItem_VerseArray(AIndex).size()); }
    int32_t GetMaxVerseNumber() const;
    bool IncludeVerseNumber(int32_t AIndex, int32_t AVerse) const { return GetItem(AIndex).IncludeVerseNumber(AVerse); }
    bool IsVerseNumber(int32_t AIndex, int32_t AVerse) const { return GetItem(AIndex).IsVerseNumber(AVerse); }
    int32_t IndexOf_ByVerseNumber(int32_t AVerse, bool bInclude) const;
    int32_t GetEndPos(int32_t AIndex) const;
    TQvRange GetSystemMeasureRange(int32_t AIndex) const;
    TQvRange GetSystemMeasureRangeOfLastFangZi() const { return GetSystemMeasureRange(GetItemsCount() - 1); }
    int32_t GetSystemMeasureOfFirstFangZi() const { return GetItem_SystemMeasure(0); }
    int32_t GetSystemMeasureOfLastFangZi() const { return GetItem_SystemMeasure(GetItemsCount() - 1); }
    TQvRange GetSystemMeasureRange_MainBody() const
    {
        return TQvRange::Create2(SystemMeasure_RepeatStart, SystemMeasure_Skip);
    }
    TQvRange GetSystemMeasureRange_MainBodyAndFirstFangZi() const
    {
        return TQvRange::Create2(SystemMeasure_RepeatStart, GetEndPos(0));
    }
    bool IsLastFangZi(int32_t AIndex) const { return AIndex == GetItemsCount() - 1; }
    bool IsJieShuJv(int32_t AIndex) const;
    bool HasJieShuJv() const { return IsJieShuJv(GetItemsCount() - 1); }
    bool IsInvalid() const;
    bool IsFangZiQianTao() const;
    bool IsVeryGood() const;
    void SetToInvalid() { *this = TrecVyx5FangZiInfoArray(); }
    void GetRepeatPieces(bool bSkipBefore, TrecVyx5RepeatPieceArray &APieces) const;
};

enum TVyx4SymbolType : uint8_t;

// What a play build asks of every symbol of the score, read from the symbols in one pass
// the first time a build asks and kept with the model, which is never edited in place: a
// long score's symbols and texts are separate objects all over memory, and a build that
// read them afresh brought each from memory again on every press of Play. The play order
// of each song is kept with them once a build has found it.
struct TrecVyx4PlaySymbolFacts
{
    // Per basic symbol: its kind, its style (a TVyx4BarlineStyle) when it is a barline,
    // and the attachments group hanging on it (AttachmentsFrom[i] to AttachmentsFrom[i + 1]
    // in Attachments).
    std::vector<TVyx4SymbolType> KindOfSymbol;
    std::vector<uint8_t> BarlineStyleOfSymbol;
    std::vector<int32_t> AttachmentsFrom;
    std::vector<int32_t> Attachments;
    // Per basic symbol: whether arcs start at, end at or pass over it (its
    // TVyx4ArcPassTypes), the articulations written in its voice token (bit 1 << a for a
    // TVyx4Articulation a), and its pitches as MIDI notes (MidiNotesFrom[i] to
    // MidiNotesFrom[i + 1] in MidiNotes): what the walk reads of every note it plays, and
    // the slur check of the symbols before it.
    std::vector<uint8_t> ArcOfSymbol;
    static constexpr int ArticulationBits = 8; // the articulations a mask holds
    std::vector<uint8_t> ArticulationsOfSymbol;
    std::vector<int32_t> MidiNotesFrom;
    std::vector<uint8_t> MidiNotes;
    // Per basic symbol, for the notes: what the walk reads of the note's record to play it
    // (the note object is read only for its grace notes).
    struct TNote
    {
        enum : uint8_t {
            Chord = 1,
            Rest = 2,
            Drum = 4,
            Grace = 8,
            // Its digit is 3 or 7: a mordent or trill goes a semitone up.
            SemitoneAbove = 16,
            // There is a note after it, and its pitch is not where that note starts (its
            // first grace note, or its main pitch): a slur over the two sounds both.
            NextStartsElsewhere = 32,
        };
        float DV = 0.0f;
        int32_t RightLines = 0; // the dashes after it
        uint8_t Flags = 0;
    };
    std::vector<TNote> NoteOfSymbol;
    // Per attach symbol: its kind, its type (a TVyx4AttachmentsGroupItemType_Often) when it
    // is an often-used sign, and what it changes for a play when it is an attached text:
    // the tempo it writes (0 for none) and whether it sets a voice.
    struct TTextChange
    {
        int32_t Tempo = 0;
        bool Voice = false;
    };
    std::vector<TVyx4SymbolType> KindOfAttach;
    std::vector<uint8_t> OftenTypeOfAttach;
    std::vector<TTextChange> ChangeOfText;
    // Per song, once a build has asked: its play order.
    mutable std::vector<std::optional<TrecVyx5RepeatRangeArray>> PlayOrderOfSong;
};
