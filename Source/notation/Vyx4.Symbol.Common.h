// Records shared by the notation symbols: the control options that every basic symbol
// (note, barline, accompaniment marker, meter, text, Return) carries with their text
// form and the hide-level rules, and the records in which the score model keeps what it
// computes about symbols, measures and lines while it builds and lays out a score.
#pragma once

#include "core/KvArena.h"
#include "core/KvSmallVector.h"
#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Arc.h"
#include "notation/Vyx4.Symbol.Barline.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------
// Control options and hide levels

// The seven spacing coefficients of a note's right-hand marks (right dots and right
// lines), in digit widths: entry 0 from the digit centre to the first mark, entry k from
// mark k-1 to mark k.
using TRightLineSpacingCoefArray = std::array<float, 7>;

// Which parts of a basic symbol are shown. The text keyword names what stays visible,
// which is why shlAll is written "None" and shlNote "Other".
enum TVyx4SymbolHideLevel : uint8_t {
    shlNone,             // "All"
    shlAll,              // "None"
    shlDurationExclude,  // "UnderlineOnly"
    shlDigitOnly,        // "DigitExclude"
    shlDurationExclude2, // "UnderlineOnly2"
    shlDigitOnly2,       // "DigitExclude2"
    shlNote,             // "Other"
    shlOther,            // "Note"
};
constexpr int32_t Vyx4SymbolHideLevelCount = 8;

enum TVyx4UnderlineConnectType : uint8_t { ulctAuto, ulctAlwaysConnect, ulctAlwaysUnconnect };
constexpr int32_t Vyx4UnderlineConnectTypeCount = 3;

// The note glyph slots a level hides (digit, accidental, octave dots, underlines, right
// dots, right lines, grace notes), and whether whole symbols count as hidden.
bool HideLevel_HidesDigit(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesAccidental(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesOctaveDots(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesUnderlines(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesRightDots(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesRightLines(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesGrace(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesNote(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesNonNoteSymbol(TVyx4SymbolHideLevel ALevel);
bool HideLevel_HidesAll(TVyx4SymbolHideLevel ALevel);
// Bit i set when the level hides note glyph slot i (0 to 6).
uint8_t HideLevel_GetNoteSlotMask(TVyx4SymbolHideLevel ALevel);

// Range-checked conversions from numbers: false, and AResult unchanged, outside the
// enumeration.
bool EnumFromOrd(int32_t AValue, TVyx4SymbolHideLevel &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4UnderlineConnectType &AResult);

struct TrecVyx4SymbolControlOptions_AWCoef
{
    float AWCoef = 0.0f; // 0: not locked, the score model computes the width
    TRightLineSpacingCoefArray RightLineSpacingCoefArray{}; // entry 0 = 0: not locked

    bool AWCoefIsLocked() const { return AWCoef != 0.0f; }
    bool RightLineSpacingCoefIsLocked() const { return RightLineSpacingCoefArray[0] != 0.0f; }
    bool IsDefault() const { return !AWCoefIsLocked() && !RightLineSpacingCoefIsLocked(); }

    void SetToDefault();
    void InitializeToAuto() { SetToDefault(); }
    void Unlock() { SetToDefault(); }
    void InitializeToLock(float AValue) { AWCoef = AValue; }
    void LockTo(float AValue) { AWCoef = AValue; }
    void UnlockAWCoef() { AWCoef = 0.0f; }
    void UnlockRightLineSpacing() { RightLineSpacingCoefArray.fill(0.0f); }
    // A locked right-line spacing is scaled with the coefficient; 0 unlocks everything.
    void ChangeAWCoef(float AValue);

    // "0" when nothing is locked; else "%.3f" of the coefficient, followed by the seven
    // spacing coefficients in parentheses when the spacing is locked.
    QString ToABCText() const;

    friend bool operator==(const TrecVyx4SymbolControlOptions_AWCoef &,
                           const TrecVyx4SymbolControlOptions_AWCoef &) = default;
};

struct TrecVyx4SymbolControlOptions
{
    TrecVyx4SymbolControlOptions_AWCoef AWCoef;
    TVyx4SymbolHideLevel HideLevel = shlNone;
    TVyx4UnderlineConnectType UnderlineConnectType = ulctAuto;

    bool AWCoefIsLocked() const { return AWCoef.AWCoefIsLocked(); }
    bool RightLineSpacingCoefIsLocked() const { return AWCoef.RightLineSpacingCoefIsLocked(); }
    bool IsDefault_AWCoef() const { return AWCoef.IsDefault(); }
    bool IsDefault_DisplayElement() const { return HideLevel == shlNone; }
    bool IsDefault_UnderlineConnect() const { return UnderlineConnectType == ulctAuto; }
    bool IsDefault_DisplayElement_UnderlineConnect() const
    {
        return IsDefault_DisplayElement() && IsDefault_UnderlineConnect();
    }
    bool IsDefault_All() const { return IsDefault_AWCoef() && IsDefault_DisplayElement_UnderlineConnect(); }

    void SetHideLevel(TVyx4SymbolHideLevel ALevel) { HideLevel = ALevel; }
    void SetToDefault();

    // The control-options group written at the end of a symbol's token: empty when every
    // option has its default, else "{C:aw}", "{C:aw,display}" or
    // "{C:aw,display,underline}", shortened from the right while the tail is default.
    QString ToABCText() const;

    friend bool operator==(const TrecVyx4SymbolControlOptions &, const TrecVyx4SymbolControlOptions &) = default;
};

QString ABC_DisplayElementText(TVyx4SymbolHideLevel ALevel);
QString ABC_UnderlineConnectTypeText(TVyx4UnderlineConnectType AType);

// Keyword readers: the longest keyword at the range start, any case, no separator needed
// after it.
bool ABC_ScanDisplayElement(const QString &AText, const TQvRange &ARange, TVyx4SymbolHideLevel &ALevel,
                            int32_t &AEnd);
bool ABC_ScanUnderlineConnectType(const QString &AText, const TQvRange &ARange, TVyx4UnderlineConnectType &AType,
                                  int32_t &AEnd);

// A number, not negative beyond 0.01, optionally followed directly by "(" up to seven
// spacing coefficients ")".
bool ABC_ScanAWCoef(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions_AWCoef &AAWCoef,
                    int32_t &AEnd);
// The inside of a control-options group: "C:" (any case), the AW text, then optionally
// "," display element and "," underline connection. Keywords that do not read leave
// their defaults.
bool ABC_ScanControlOptionsBody(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions &AOptions,
                                int32_t &AEnd);
// A whole "{...}" group at the range start; the end is its closing brace.
bool ABC_ScanControlOptions(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions &AOptions,
                            int32_t &AEnd);

// ---------------------------------------------------------------------------------
// Calculation records: what the score model computes about symbols, measures and lines.
// Lengths in millimetres, symbol-local unless stated, Y downwards.

struct TrecVyx4CalcInfo_BoundsInfo
{
    TGPRectF Black;  // the ink box
    TGPRectF Layout; // the box used for spacing and collision

    void SetToDefault();
    void MyOffset(const TGPPointF &P);
    void MyOffsetY(float DY);
    // Joins the other's boxes into these (an empty-area box changes nothing); bOnlyY joins
    // only the vertical extent, bOnlyX only the horizontal one.
    void MyUnion(const TrecVyx4CalcInfo_BoundsInfo &AOther, bool bOnlyY, bool bOnlyX)
    {
        // Inline: the total bounds of every symbol join five groups, most of them empty,
        // on each layout pass.
        GPRect_UnionWith(Black, AOther.Black, bOnlyY, bOnlyX);
        GPRect_UnionWith(Layout, AOther.Layout, bOnlyY, bOnlyX);
    }
};

// Indexes into the score model's attach buffer. A group holds one or two of them on
// almost every symbol (a mark, the lyrics of two verses): they stay inside the list, so
// that registering a score's attach symbols allocates no list of its own for them.
using TVyx4AttachIndexArray = TKvSmallVector<int32_t, 2>;

// The attach symbols of one group hanging on a symbol and their joint bounds.
struct TrecVyx4CalcInfo_AttachmentsInfoItem
{
    TVyx4AttachIndexArray AttachIndexArray;
    TrecVyx4CalcInfo_BoundsInfo Bounds;

    void SetToDefault();
    void AddAttachIndexToArray(int32_t AIndex) { AttachIndexArray.push_back(AIndex); }
};

struct TrecVyx4CalcInfo_AttachmentsInfo
{
    TrecVyx4CalcInfo_AttachmentsInfoItem Lyrics;
    TrecVyx4CalcInfo_AttachmentsInfoItem Articulations;
    TrecVyx4CalcInfo_AttachmentsInfoItem Arcs;
    TrecVyx4CalcInfo_AttachmentsInfoItem FangZis;     // volta brackets
    TrecVyx4CalcInfo_AttachmentsInfoItem Attachments; // items of the attachments section

    void SetToDefault();
    // The five groups' indexes, in field order.
    void GetAllAttachIndexArray(std::vector<int32_t> &AArray) const;
};

enum TVyx4SymbolABCTextInfoType : uint8_t {
    spwabtNone,
    spwabtSectionVoice,
    spwabtSectionLyrics,
    spwabtSectionAttachments,
    spwabtSectionPage,
    spwabtReserved,
};

// Where a symbol stands in the score text. Only the fields of the section named by aType
// mean anything.
struct TrecVyx4CalcInfo_SymboABCTextInfo
{
    TVyx4SymbolABCTextInfoType aType = spwabtNone;
    int32_t SectionVoice_BufferIndex = 0;
    int32_t SectionLyrics_VerseBufferIndex = 0;
    int32_t SectionLyrics_VerseBufferPos = 0;
    int32_t SectionAttachments_BufferIndex = 0;
    int32_t SectionPage_BufferIndex = 0;

    void SetToInvalid() { aType = spwabtNone; }
    void InitializeForVoice(int32_t ABufferIndex);
    void InitializeForLyrics(int32_t AVerseBufferIndex, int32_t AVerseBufferPos);
    void InitializeForAttachments(int32_t ABufferIndex);
    void InitializeForPage(int32_t ABufferIndex);
    bool IsAttachments() const { return aType == spwabtSectionAttachments; }
};

struct TrecVyx4CalcInfo_DV
{
    float DV = 0.0f; // the symbol's duration value in quarter notes
    float DVSumWithinMeasure_After = 0.0f;
    float DVSumWithinMeasure_Before = 0.0f;
    bool bAtFullBeat_After = false;
    bool bAtFullBeat_Before = false;
    float DVPosWithinSong = 0.0f;

    void SetToDefault() { *this = TrecVyx4CalcInfo_DV(); }
};

enum TVyx4ArcPassType : uint8_t { aptStart, aptEnd, aptPass };
using TVyx4ArcPassTypes = uint8_t; // bit (1 << TVyx4ArcPassType)

struct TrecVyx4CalcInfo_Arc
{
    TVyx4ArcPassTypes PassTypes = 0; // whether arcs start at, end at or pass over the symbol

    void SetToDefault() { PassTypes = 0; }
    bool Has(TVyx4ArcPassType T) const { return (PassTypes & (1u << T)) != 0; }
    void Include(TVyx4ArcPassType T) { PassTypes = TVyx4ArcPassTypes(PassTypes | (1u << T)); }
};

struct TrecVyx4CalcInfo_WhenAsAttachSymbol
{
    int32_t SourceIndex = -1;  // the basic index the attach symbol hangs on
    int32_t SourceIndex2 = -1; // the last basic index of a spanning symbol
    TGPPointF AttachPosxxx;

    void SetToDefault() { *this = TrecVyx4CalcInfo_WhenAsAttachSymbol(); }
    // SourceIndex to SourceIndex2, both included.
    TQvRange GetBasicIndexRange() const { return TQvRange::Create2(SourceIndex, SourceIndex2); }
};

// A symbol's layout results, written by the score model.
struct TrecVyx4SymbolCalcInfo
{
    TrecVyx4SymbolBufferIndex SymbolBufferIndex;
    std::vector<uint8_t> MidiNotes; // a note's pitches as MIDI notes under Key
    int32_t Key = 0;                // semitones
    TrecVyx4CalcInfo_Arc Arc;
    TrecVyx4CalcInfo_DV DV;
    TrecVyx4CalcInfo_WhenAsAttachSymbol InfoWhenAsAttachSymbol;
    TrecVyx4CalcInfo_BoundsInfo Bounds_Self;  // the symbol's own bounds
    TrecVyx4CalcInfo_BoundsInfo Bounds_Total; // with its attach symbols
    float ExtraBoundsForLyric_Left = 0.0f;    // room lyrics need beyond the total bounds
    float ExtraBoundsForLyric_Right = 0.0f;
    bool bIsLyricVerseStart = false;
    TrecVyx4CalcInfo_SymboABCTextInfo SymbolABCTextInfo;

    // Everything but SymbolBufferIndex and Key.
    void SetToDefault();
    // The total bounds: the own bounds (with bStandardHeight a layout box 0.8 normal digit
    // heights high above the baseline), joined with the articulations, arcs, voltas and
    // attachments, then the lyrics (only vertically unless bLyricsAlsoX), widened by the
    // extra room the lyrics need.
    void Update_Bounds_Total(bool bLyricsAlsoX, bool bStandardHeight);
    // The top of the own layout box, the articulations and the arcs, whichever is higher.
    float GetArcsTop() const;
    float GetArticulationsTop() const;

    // The groups of attach symbols hanging on the symbol. Only basic symbols that carry
    // lyrics, marks, arcs, voltas or attachments have any; every other symbol (a lyric,
    // an attach symbol, most notes of a long score) holds no block and reads a shared
    // empty one, so a read never allocates.
    const TrecVyx4CalcInfo_AttachmentsInfo &AttachmentsInfo() const
    {
        return FAttachmentsInfo ? *FAttachmentsInfo : Vyx4CalcInfo_NoAttachments;
    }
    // The groups to change, made on the first write.
    TrecVyx4CalcInfo_AttachmentsInfo &AttachmentsInfo_ForWrite()
    {
        if (!FAttachmentsInfo)
            FAttachmentsInfo = std::make_unique<TrecVyx4CalcInfo_AttachmentsInfo>();
        return *FAttachmentsInfo;
    }
    // The groups to change only where they exist: nullptr on a symbol without any, whose
    // groups are empty already.
    TrecVyx4CalcInfo_AttachmentsInfo *AttachmentsInfo_IfAny() { return FAttachmentsInfo.get(); }

    // A change of meter, key or tempo at the symbol. The score model keeps these changes
    // in its own lists; a symbol holds a block only once something is written here, and
    // reads the shared default until then.
    const TrecVyx5MeterAndKeyAndTempo &MeterAndKeyAndTempo() const
    {
        return FMeterAndKeyAndTempo ? *FMeterAndKeyAndTempo : Vyx4CalcInfo_DefaultMeterAndKeyAndTempo;
    }
    TrecVyx5MeterAndKeyAndTempo &MeterAndKeyAndTempo_ForWrite();

private:
    static const TrecVyx4CalcInfo_AttachmentsInfo Vyx4CalcInfo_NoAttachments;
    static const TrecVyx5MeterAndKeyAndTempo Vyx4CalcInfo_DefaultMeterAndKeyAndTempo;
    std::unique_ptr<TrecVyx4CalcInfo_AttachmentsInfo> FAttachmentsInfo;
    std::unique_ptr<TrecVyx5MeterAndKeyAndTempo> FMeterAndKeyAndTempo;
};

struct TrecVyx4ArticulationInfoItem
{
    TVyx4Articulation Articulation = mfsaDunYin;
    TQvRange TextRange = TQvRange::Invalid();

    void Initialize(TVyx4Articulation AArticulation, const TQvRange &ARange)
    {
        Articulation = AArticulation;
        TextRange = ARange;
    }

    friend bool operator==(const TrecVyx4ArticulationInfoItem &, const TrecVyx4ArticulationInfoItem &) = default;
};

using TVyx4ArticulationInfoItems = std::vector<TrecVyx4ArticulationInfoItem>;

int32_t DynArray_Add_ArticulationInfoItem(TVyx4ArticulationInfoItems &A, const TrecVyx4ArticulationInfoItem &AItem);

// What a voice token carries besides its own symbol: arc marks, a volta start and
// articulations.
struct TrecVyx4ABCAttachmentsInfoWithinSectionVoice
{
    // A symbol's block lies beside the symbol, which is made just before it (core/KvArena.h).
    static void *operator new(std::size_t ASize) { return KvArena_Allocate(ASize); }
    static void operator delete(void *APtr) noexcept { KvArena_Release(APtr); }

    TrecVyx4ABCArcsInfo ArcInfo;
    TrecVyx4ABCFangZiInfo FangZiInfo;
    TVyx4ArticulationInfoItems Articulations;

    void SetToDefault();
    void GetArticulationArray(TVyx4ArticulationArray &AArray) const;
};

// One entry of the catalogue of often-used attachment glyphs.
struct TrecVyx4CoreFontAttachmentsSymbolInfoItem
{
    QString ShortName;
    QString DetailName;
    TrecVyx4CoreFontSymbolInfoItem FontInfo; // the glyph's entry of the music font table
    TGPPointF OffsetCoef;                    // default offset from the host
    TrecVyx4SymbolTransform2 Transform;
    TVyx4AttachmentsOcupyTypes Ocupy = OcupySet(atotUp) | OcupySet(atotDown);

    // Everything but FontInfo, which belongs to the glyph table.
    void SetToDefault();
};

enum TVyx4DVErrorType : uint8_t { detFine, detMaybe, detError, detBigError };

struct TrecVyx4MeasureInfoItem_Song
{
    int32_t SongIndex = 0;
    int32_t SystemMeasureIndexWithinSong = 0;
    int32_t PartIndex = 0;

    void SetToDefault() { *this = TrecVyx4MeasureInfoItem_Song(); }
};

enum TVyx4MeasureRepeatType : uint8_t {
    mrtWithRepeatStart,
    mrtWithRepeatEnd,
    mrtWithFangZiStart,
    mrtWithFangZiEnd,
    mrtWithDC,
    mrtWithDS,
    mrtWithSegno,
    mrtWithFine,
    mrtWithCodaStart,
    mrtWithCodaEnd,
};
using TVyx4MeasureRepeatTypes = uint16_t; // bit (1 << TVyx4MeasureRepeatType)

struct TrecVyx4MeasureInfoItem_Repeat
{
    TVyx4MeasureRepeatTypes Types = 0;

    bool Has(TVyx4MeasureRepeatType T) const { return (Types & (1u << T)) != 0; }
    void Include(TVyx4MeasureRepeatType T) { Types = TVyx4MeasureRepeatTypes(Types | (1u << T)); }
};

struct TrecVyx4MeasureInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TrecVyx4Meter Meterrr{0, 0}; // the meter written in the measure; 0/0 is invalid
    TrecVyx4Meter Meter_System{0, 0};
    TrecVyx4Meter Meter_Final{0, 0};
    std::vector<TrecVyx4Meter> Meters_System; // the meters of the measures of the same system
    float DVSum = 0.0f;                       // the measure's summed duration value
    TVyx4DVErrorType ErrorType = detFine;
    TrecVyx4MeasureInfoItem_Song SongInfo;
    TrecVyx4MeasureInfoItem_Repeat RepeatInfo;

    void SetToDefault();
    bool bDVSumIsFull() const;
    bool bWithDVError() const { return !bDVSumIsFull(); }
    TVyx4DVErrorType GetErrorType() const;
    // The meter the measure's content would fill exactly, when it differs from the
    // measure's meter; invalid otherwise.
    void GetNewMeterFromRealDV(TrecVyx4Meter &AMeter) const;
};

struct TrecVyx4LineInfoItem
{
    TQvRange BasicIndexRange = TQvRange::Invalid();
    TQvRange MeasureIndexRange = TQvRange::Invalid();
    bool bWithReturn = false; // the line ends with a Return symbol
    float BaselineY = 0.0f;
    float VertOffset_BasicSymbol_Top = 0.0f;
    float VertOffset_BasicSymbol_Bottom = 0.0f;
    float VertOffset_FirstLyricLine = 0.0f;
    TrecVyx4CalcInfo_BoundsInfo Bounds;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_CompoundToSplit = -1;
    int32_t LyricVerseBufferIndex_RelocatedCompoundVerse_SplitToCompound = -1;
    float ZoomFactor = 1.0f;

    void SetToDefault() { *this = TrecVyx4LineInfoItem(); }
    float GetBarlineTop() const;    // BaselineY minus the document's barline height above it
    float GetBarlineBottom() const; // BaselineY plus the height below it
    float GetBoundsTop() const { return Bounds.Layout.Y; }
    float GetBoundsBottom() const { return Bounds.Layout.Y + Bounds.Layout.Height; }
    // The top of lyric verse AVerseIndex (0 = the first) under this line.
    float GetLyricOffsetY(int32_t AVerseIndex) const;
    bool IsEmpty() const { return MeasureIndexRange.IsInvalidOrEmpty(); }
    // Invalid for an empty line; else the basic range without the line's Return.
    TQvRange GetBasicIndexRangeExcludeReturn() const;
};

struct TrecVyx4SystemLineInfoItem
{
    int32_t AttachIndex_Brace = -1;
    TQvRange LineIndexRange = TQvRange::Invalid();
    int32_t MaxMeasureCount_Line = 0;
    int32_t MinMeasureCount_Line = 0;
    TQvRange MeasureIndexRange_Normal = TQvRange::Invalid();
    TQvRange MeasureIndexRange_System = TQvRange::Invalid();
    std::vector<int32_t> NonEmptyLineArray; // the line index of each part
    std::vector<TrecVyx4Meter> MeasureMeterArray;

    int32_t GetLineIndex(int32_t APartIndex) const;  // -1 outside the parts
    int32_t GetPartIndex(int32_t ALineIndex) const;  // -1 when the line is no part
    int32_t GetPartsCount() const { return int32_t(NonEmptyLineArray.size()); }
    bool IsMultiParts() const { return GetPartsCount() > 1; }
    void GetMeterForLastMeasure(TrecVyx4Meter &AMeter) const; // invalid without meters
};

enum TVyx4SymbolResizeType : uint8_t { srtToLeft, srtToRight, srtToTop, srtToBottom };

struct TrecVyx4SymbolResizeInfo
{
    TVyx4SymbolResizeType ResizeType = srtToRight;
    float LengthDelta = 0.0f;

    void SetToDefault() { *this = TrecVyx4SymbolResizeInfo(); }
    void Initialize(TVyx4SymbolResizeType AType, float ADelta)
    {
        ResizeType = AType;
        LengthDelta = ADelta;
    }
    bool IsToLeft() const { return ResizeType == srtToLeft; }
    bool IsToRight() const { return ResizeType == srtToRight; }
    bool IsToTop() const { return ResizeType == srtToTop; }
    bool IsValid() const { return LengthDelta != 0.0f; }
};

struct TrecVyx4BarNumberMode
{
    bool bEveryLine = false;
    int32_t EveryCount = 5;
    int32_t Start = 1;

    void SetToDefault() { *this = TrecVyx4BarNumberMode(); }
};

struct TrecVyx4BarNumberStyle
{
    float PosYCoef = -2.0f;
    float ScaleXY = 1.0f;
    bool bOcupy = false;
    int32_t FrameType = 1;
    int32_t DigitCount = 2;

    void SetToDefault() { *this = TrecVyx4BarNumberStyle(); }
};

struct TrecVyx4NormalIndexAndRightlineIndex
{
    int32_t ASymbolIndex = 0;
    int32_t ARightlineIndex = 0;
};

// Nothing for an index outside the list; a negative count deletes to the end, a count
// past the end is cut there.
void DynArray_Delete_Integer(std::vector<int32_t> &AList, int32_t AIndex, int32_t ACount);
// Inserts ASource at AIndex (appends for an index past the end, nothing for a negative
// one); an empty list simply becomes the source.
void DynArray_InsertArray_Integer(const std::vector<int32_t> &ASource, std::vector<int32_t> &AList, int32_t AIndex);
