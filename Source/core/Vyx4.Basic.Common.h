// The small value types that every part of the program shares: pitches, durations,
// meters and keys, font descriptions, page and caret positions, selection and highlight,
// the view status, pure notes, symbol transforms, buffer indexes, rectangle and point
// arithmetic, zoom levels, the demo documents and the play build options.
//
// Enumerations are one byte. Whenever a value comes from a number (a file, a text, a
// table, a clipboard stream) it goes through the matching EnumFromOrd overload, which
// refuses values outside the enumeration instead of casting them.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "core/MidiGloable.h"
#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "platform/gp/GpTypes.h"

// ---------------------------------------------------------------------------------------
// Pitches
// ---------------------------------------------------------------------------------------

enum TVyx4Digit : uint8_t {
    Digit0, // a rest
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    DigitDrum,   // a drum stroke; see TrecVyx4Pitch::DrumPitch
    DigitHide,   // a hidden note
    DigitUnkown, // the invalid pitch
};

enum TVyx4Accidental : uint8_t { ssNone, ssSharp, ssFlat, ssNatural };

// Octave offset, -3 to 3; positive values are dots above the digit.
using TVyx4Octave = int8_t;
constexpr TVyx4Octave Vyx4OctaveMin = -3;
constexpr TVyx4Octave Vyx4OctaveMax = 3;

// MIDI note number.
using TVyx4MidiNote = uint8_t;

struct TrecVyx4DrumPitch
{
    bool bUseCoreFont = false; // a glyph of the music font rather than of the drum-pitch font
    char16_t DrumChar = 0;     // 0: none

    void Initiallize(char16_t ADrumChar, bool AbUseCoreFont);
    void SetToDefault();
    bool IsValid() const { return DrumChar != 0; }
    void NextChar();
    void PrevChar();
    // Empty without a character; with bWithX prefixed by "x" (music font) or "X".
    QString ToABCText(bool bWithX) const;
};

struct TrecVyx4Pitch
{
    TVyx4Digit Digit = Digit1;
    TVyx4Accidental Accidental = ssNone;
    TVyx4Octave Octave = 0;
    TrecVyx4DrumPitch DrumPitch; // meaningful only for DigitDrum

    void SetToDefault();
    void SetToInvalid() { Digit = DigitUnkown; }
    bool IsValid() const { return Digit != DigitUnkown; }

    // False, and nothing changed, for an octave outside -3 to 3.
    bool Initialize_ToNormalPitch(TVyx4Digit ADigit, int32_t AOctave, TVyx4Accidental AAccidental);
    // Accidental codes: -1 flat, 1 sharp, 2 natural, anything else none. False, and nothing
    // changed, for a digit outside the enumeration or an octave outside -3 to 3.
    bool Initialize_ToNormalPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);
    void Initialize_ToRest();
    void Initialize_ToDrumPitch(char16_t APitchChar, bool AbUseCoreFont);

    TrecVyx4Pitch RemoveAccidental() const;

    bool IsDrum() const { return Digit == DigitDrum; }
    bool IsCharDrum() const { return IsDrum() && DrumPitch.IsValid(); }
    bool WithAccidental() const { return !IsDrum() && Accidental != ssNone; }
    bool IsHighTune() const { return !IsDrum() && Octave > 0; }
    bool IsSharp3() const { return Digit == Digit3 && Accidental == ssSharp; }
    bool IsSharp7() const { return Digit == Digit7 && Accidental == ssSharp; }
    bool IsFlat1() const { return Digit == Digit1 && Accidental == ssFlat; }
    bool IsFlat4() const { return Digit == Digit4 && Accidental == ssFlat; }
    bool IncludeSharp3() const { return IsSharp3() || IsSharp7() || IsFlat1() || IsFlat4(); }

    // Same digit and octave, and the same accidental, or this one sharp/flat and Another
    // plain (an accidental earlier in the measure still applies).
    bool IsSamePitchTo_AccidentalWithinMeasure(const TrecVyx4Pitch &Another) const;

    // 0 for a rest, 127 for a drum, else 60 + 12 * octave + semitone + Transpose, then the
    // accidental, each step modulo 256. "1" in the middle octave is 60.
    TVyx4MidiNote ToMidiNote(int32_t Transpose) const;
    // Sets the pitch from a MIDI note of 24 to 107 (black keys spelled with a sharp). 0
    // sets a rest and 127 a drum pitch without character, both answering false; other
    // values change nothing and answer false.
    bool FromMidiNote(int32_t Value);

    // Ordering for sorting: by MIDI note; among equal notes a sharp 3 or 7 comes first, a
    // flat 1 or 4 last, the others by digit. A strict weak ordering: a pitch compared with
    // itself gives 0.
    int32_t CompareTo(const TrecVyx4Pitch &APitch) const;

    // By scale steps (-7 to 7); false, nothing changed, for rests, drums, hidden notes or
    // a result outside the octave range.
    bool Transpose_Natural(int32_t Offset, bool bKeepAccidental);
    // By semitones (-12 to 12) through the MIDI note.
    bool Transpose_Semitone(int32_t Offset);
    bool Transpose(int32_t Offset, bool bSemitone);
    bool Adjust_Natural_1th_Up() { return Transpose(1, false); }
    bool Adjust_Natural_1th_Down() { return Transpose(-1, false); }
    bool DrumPitch_NextChar();
    bool DrumPitch_PrevChar();

    // The score-text form: accidental, digit, octave marks ("#4", "b7d", "5gg"), or the
    // drum text with its prefix.
    QString ToABCText() const;

    // Enharmonic spellings are equal: both compare the MIDI notes.
    friend bool operator==(const TrecVyx4Pitch &A, const TrecVyx4Pitch &B);
    friend bool operator>(const TrecVyx4Pitch &A, const TrecVyx4Pitch &B);
};

QString Digit_ToABCText(TVyx4Digit ADigit);
QString Accidental_ToABCText(TVyx4Accidental AAccidental);
QString Octave_ToABCText(TVyx4Octave AOctave);

// ---------------------------------------------------------------------------------------
// Durations
// ---------------------------------------------------------------------------------------

enum TVyx4Duration : uint8_t {
    sdNone, // a quarter without marks (DV 1)
    sd64th,
    sd32th,
    sd32thDot,
    sd16th,
    sd16thDot,
    sd16thDotDot,
    sd8th,
    sd8thDot,
    sd8thDotDot,
    sd8thDotDotDot,
    sd4th,
    sd4thDot,
    sd4thDotDot,
    sd4thDotDotDot,
    sd2th,
    sd2thDot,
    sd1th,
    sd1thPlus1,
    sd1thPlus2,
    sd1thPlus3,
    sd1thPlus4,
};
constexpr int32_t Vyx4DurationCount = 22;

using TVyx4DurationArray = std::vector<TVyx4Duration>;

// Beat unit by which notes are grouped under common underlines.
enum TVyx4UCDV : uint8_t { dvgiuc8th, dvgiuc4th, dvgiuc4thDot };

QString Duration_ToABCText(TVyx4Duration ADuration); // the suffix after the pitch text
float Duration_ToDV(TVyx4Duration ADuration);        // quarter notes; 0 outside the table
int32_t Duration_GetUnderlineCount(TVyx4Duration ADuration);
int32_t Duration_GetRightDotCount(TVyx4Duration ADuration);
int32_t Duration_GetRightLineCount(TVyx4Duration ADuration);
// The three counts at once; outside the table the outputs are left unwritten.
void Duration_GetMarkCounts(TVyx4Duration ADuration, int32_t &AUnderlineCount, int32_t &ARightDotCount,
                            int32_t &ARightLineCount);
bool Duration_WithUnderline(TVyx4Duration ADuration);
bool Duration_WithRightDot(TVyx4Duration ADuration);
bool Duration_WithRightLine(TVyx4Duration ADuration);
bool Duration_WithRightDuration(TVyx4Duration ADuration);

void Duration_SetToNone(TVyx4Duration &ADuration);
// 1 to 4 underlines give the eighth to the 64th, anything else the quarter.
TVyx4Duration Duration_FromUnderlineCount(int32_t ACount);
// The first duration from sd64th on whose DV lies within 0.001 of ADV (sdNone and false
// when none does).
bool Duration_FromDV(TVyx4Duration &ADuration, float ADV);

// Edit steps.
void Duration_Step(TVyx4Duration &ADuration, bool bShorter, bool bAllValues);
void Duration_CycleDots(TVyx4Duration &ADuration);
void Duration_CycleRightLines(TVyx4Duration &ADuration);
void Duration_CycleUnderlines(TVyx4Duration &ADuration);
void Duration_HalvePlain(TVyx4Duration &ADuration);
void Duration_RemoveDots(TVyx4Duration &ADuration);
void Duration_RemoveUnderlines(TVyx4Duration &ADuration);

void DurationArray_Add(TVyx4DurationArray &A, TVyx4Duration D);
bool DurationArray_AllSame(const TVyx4DurationArray &A, TVyx4Duration &D);
void DurationArray_Reverse(const TVyx4DurationArray &A, TVyx4DurationArray &B);
void DurationArray_GetAll(TVyx4DurationArray &A); // sd64th to sd1thPlus4
int32_t DurationArray_GetAllCount();

// Octaves and accidentals.
bool Octave_CanIncrease(TVyx4Octave AOctave);
bool Octave_CanDecrease(TVyx4Octave AOctave);
bool Octave_Increase(TVyx4Octave &AOctave);
bool Octave_Decrease(TVyx4Octave &AOctave);
int32_t Octave_GetDotCount(TVyx4Octave AOctave);
int32_t Octave_GetHighDotCount(TVyx4Octave AOctave);
int32_t Octave_GetLowDotCount(TVyx4Octave AOctave);
void Octave_GetDotCounts(TVyx4Octave AOctave, int32_t &AHigh, int32_t &ALow, int32_t &ATotal);
bool Octave_IsHigh(TVyx4Octave AOctave);
// ssNone -> ssSharp -> ssFlat -> ssNatural -> ssNone.
void Accidental_Cycle(TVyx4Accidental &AAccidental);

// ---------------------------------------------------------------------------------------
// Meters and keys
// ---------------------------------------------------------------------------------------

struct TrecVyx4Meter
{
    int32_t FenZi = 4; // numerator; 0 is the free meter ("散板")
    int32_t FenMu = 4; // denominator

    static constexpr int32_t ListCount = 20;

    static TrecVyx4Meter Create(int32_t AFenZi, int32_t AFenMu);
    void Initialize(int32_t AFenZi, int32_t AFenMu);
    void SetToDefault();  // 4/4
    void SetToInvalid();  // 0/0
    void Check();         // an invalid meter becomes 4/4

    bool IsValid() const; // numerator 0 to 99, denominator 1 to 9
    bool IsValidAndNonFreeBeat() const;
    bool IsFreeBeat() const { return FenZi == 0; }
    bool FenMuIs8() const { return FenMu == 8; }
    bool Equal(const TrecVyx4Meter &Another) const;
    bool SameWith(const TrecVyx4Meter &Another) const { return Equal(Another); }

    float GetFullDV() const; // measure length in quarter notes; 0 for free or invalid meters
    float GetDVPerBeat() const;
    // The beat by which notes are grouped; for 3/8 it depends on the document option that
    // groups 3/8 by dotted quarters.
    float GetDurationForDVGroup(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs4th(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs8th(bool bUCDVIs4thDotForMeter38) const;
    bool DurationForDVGroupIs4thDot(bool bUCDVIs4thDotForMeter38) const;
    TVyx4UCDV GetUCDV(bool bUCDVIs4thDotForMeter38) const;

    QString ToABCString(bool bWithDaKuoHao) const; // "6/8", "{6/8}"
    TTact ToTact() const;                          // the free meter gives 1/4

    // The 20 meters the program offers, "%d/%d" each, the free meter as "散板".
    static QStringList AllMetersList();
    static TrecVyx4Meter FromIndex(int32_t AIndex); // 0/0 outside the list
    static int32_t IndexOf(int32_t AFenZi, int32_t AFenMu);
    int32_t IndexOf() const;
    static int32_t IndexOf(const QString &AText);
};

struct TrecVyx4KeySignature
{
    int32_t MainKey = 0;          // 0 to 6: C D E F G A B; -1 invalid
    int32_t Accidental = 0;       // negative flat, positive sharp
    bool bWithOneIs = false;      // the text carries the "n=" prefix
    int32_t DigitWithinOneIs = 1; // the scale digit the prefix names

    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const { return MainKey >= 0 && MainKey <= 6; }
    bool SameWith(const TrecVyx4KeySignature &Another) const;

    // The key a number of semitones above C (any integer; sharps for black keys except
    // E flat, A flat and B flat).
    void FromKey12(int32_t AKey);
    int32_t ToKey12() const; // -3 to 8; 0 for an invalid key
    QString ToABCString(bool bWithDaKuoHao) const; // "bE", "1=G", "{5=C}"; empty when invalid
};

struct TrecVyx4KeyAndMeters
{
    TrecVyx4KeySignature Key;
    std::vector<TrecVyx4Meter> Meters;

    void SetToDefault();
    void SetToInvalid();
    bool MetersIsValid() const;
};

// ---------------------------------------------------------------------------------------
// Font usages and font descriptions
// ---------------------------------------------------------------------------------------

// Which font a text is drawn in.
enum TVyx4FontUsage : uint8_t {
    fuCore,
    fuDefault,
    fuIntro,
    fuTitle,
    fuSubTitle,
    fuSubTitle2,
    fuWordsByAndMusicBy,
    fuKeyAndMeters,
    fuExpression,
    fuLyric,
    fuLyricPrefix,
    fuLyricVerseIndex,
    fuLyricExtra1,
    fuLyricExtra2,
    fuDrumPitch,
    fuAuxInfo,
    fuText,
    fuFangZiText,
    fuAttachText1,
    fuAttachText2,
    fuAttachText3,
    fuAttachText4,
    fuPartName,
    fuMemo1,
    fuMemo2,
    fuMemo3,
    fuMemo4,
    fuWaterMark,
};
constexpr int32_t Vyx4FontUsageCount = 28;

// Fallback families of the Chinese default fonts.
QString DefaultFamilyName_FangSong();
QString DefaultFamilyName_KaiTi();

struct TrecVyx4FontInfo
{
    QString FamilyName;
    float Size = 0.0f;  // millimetres
    int32_t Style = 0;  // font style bits: 1 bold, 2 italic, 4 underline, 8 strikeout

    void Initialize(const QString &AFamilyName, float ASize, int32_t AStyle);
    void SetToInvalid();

    float GetSizeOfPoint() const;
    float GetSizeForDisplay(bool bFontSizeUnitIsPoint_WhenDisplay) const;
    void SetSize(float DisplayValue, bool bFontSizeUnitIsPoint_WhenDisplay);
    // The ".Fonts" item value: "family, size" or "family, size, [BI]".
    QString ToABCText(bool bFontSizeUnitIsPoint_WhenDisplay) const;

    static QString GetNewFamilyNameForXPWin7(const QString &OldFamilyName);
    void CheckFamilyName();
};

struct TrecVyx4FontInfos
{
    std::array<TrecVyx4FontInfo, Vyx4FontUsageCount> Value;

    // Usages fuDefault to fuWaterMark get the built-in default fonts, or the families
    // named in "defaultfont.txt" of the program folder; fuCore is not touched. A usage
    // the file does not name (short file, blank line) keeps its built-in default.
    void SetToDefault_Init();
    // The built-in default of one usage (fuCore gives an invalid record).
    static TrecVyx4FontInfo GetBuiltInDefault(TVyx4FontUsage AUsage);
};

// ---------------------------------------------------------------------------------------
// Positions, caret, selection and highlight
// ---------------------------------------------------------------------------------------

struct TrecVyx4PagePos
{
    int32_t PageIndex = 0;  // 0-based; -1 invalid
    TGPPointF PosAtPage;    // mm from the page's left-top corner

    static TrecVyx4PagePos Create(int32_t APageIndex, const TGPPointF &APosAtPage);
    void Initialize(int32_t APageIndex, const TGPPointF &APosAtPage);
    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const { return PageIndex >= 0; }
    // "@page,x,y" with the page counted from 1.
    QString ToABCText() const;
};

// APoint := the page position in the plane of all page rectangles; (-1, -1) for a page
// index outside the array.
void PagePos_ToPoint(const std::vector<TGPRectF> &APageRects, const TrecVyx4PagePos &APagePos, TGPPointF &APoint);
// The page containing APoint (left and top edges inclusive); the last containing page wins.
void PagePos_FromPoint(const std::vector<TGPRectF> &APageRects, const TGPPointF &APoint, TrecVyx4PagePos &APagePos);

struct TrecVyx4RectAtPage
{
    int32_t PageIndex = -1;
    TGPRectF Rect;

    void Initialize(int32_t APageIndex, const TGPRectF &ARectAtPage);
    void SetToInvalid();
    void SetToDefault() { SetToInvalid(); }
    bool IsValid() const;
};

struct TrecVyx4CaretPos_Index
{
    int32_t BasicIndex = 0;
    bool bRight = false; // the caret stands on the right side of that symbol

    static TrecVyx4CaretPos_Index Create(int32_t ABasicIndex, bool AbRight);
    void Initialize(int32_t ABasicIndex, bool AbRight);
    void SetToDefault();
    bool EqualWith(const TrecVyx4CaretPos_Index &ACaretPos) const;

    int32_t GetEditPos() const { return BasicIndex; }
    // The position between symbols (0 before the first) at which the caret stands.
    int32_t GetRightPos() const;
    // The symbol to the caret's left.
    int32_t GetLeftPos() const;
};

struct TrecVyx4Selection
{
    TrecVyx4CaretPos_Index CaretPos_Start;
    TrecVyx4CaretPos_Index CaretPos_End; // where the caret is drawn

    void Initialize(const TrecVyx4CaretPos_Index &ACaretPos_Start, const TrecVyx4CaretPos_Index &ACaretPos_End);
    void InitializeToEmpty(int32_t ABasicIndex, bool AbRight);
    void InitializeToEmpty(const TrecVyx4CaretPos_Index &ACaretPos);
    void SetToDefault();
    void SetToDocStart() { SetToDefault(); }

    const TrecVyx4CaretPos_Index &GetCaretPos() const { return CaretPos_End; }
    int32_t GetCaretEditPos() const { return CaretPos_End.GetEditPos(); }
    int32_t GetCaretRightPos() const { return CaretPos_End.GetRightPos(); }
    int32_t GetCaretLeftPos() const { return CaretPos_End.GetLeftPos(); }

    bool IsInvert() const; // the selection runs backwards
    TrecVyx4CaretPos_Index GetCaretPosForHead() const;
    TrecVyx4CaretPos_Index GetCaretPosForTail() const;
    // The basic symbols between the two carets.
    TQvRange GetBasicIndexRange() const;
    bool IsEmpty() const;

    void Clear();
    void ClearToHead();
    void ClearToTail();
    // An empty selection right of symbol (caret left position + AOffset); false when that
    // index is negative.
    bool AdjustCaretPos(int32_t AOffset);
};

struct TrecVyx4Highlight
{
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;

    void Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex);
    void InitializeToBasic(int32_t AIndex);
    void InitializeToAttach(int32_t AIndex);
    void InitializeToPage(int32_t AIndex);
    void Clear();
    void SetToDefault() { Clear(); }

    bool IsEmpty_Basic() const { return BasicIndex < 0; }
    bool IsEmtpy_Attach() const { return AttachIndex < 0; }
    bool IsEmtpy_Page() const { return PageSymbolIndex < 0; }
    bool IsBasic() const { return BasicIndex >= 0; }
    bool IsAttach() const { return AttachIndex >= 0; }
    bool IsPage() const { return PageSymbolIndex >= 0; }
    bool IsEmpty() const { return BasicIndex < 0 && AttachIndex < 0 && PageSymbolIndex < 0; }
    // Moves whichever index is set (basic, else attach, else page); false when none is.
    bool Offset(int32_t AOffset);
};

// One 4-byte value read as an integer, a float or a colour.
struct TMyEnum_IntegerOrSingleOrColor
{
    uint32_t Bits = 0;

    int32_t Value_Integer() const;
    float Value_Single() const;
    TGPColor Value_Color() const { return Bits; }
    void SetValue_Integer(int32_t AValue);
    void SetValue_Single(float AValue);
    void SetValue_Color(TGPColor AValue) { Bits = AValue; }
};

enum TVyx5AttachmentsOperationObject : uint8_t {
    aooAttachText,
    aooAttachExtend,
    aooAttachBranch,
    aooAttachOften,
    aooAttachDynamic,
};
// A set of TVyx5AttachmentsOperationObject: bit (1 << value).
using TVyx5AttachmentsOperationObjectSet = uint8_t;
constexpr TVyx5AttachmentsOperationObjectSet AttachmentsOperationObjectSet_All = 0x1F;
constexpr TVyx5AttachmentsOperationObjectSet AttachmentsOperationObject_Bit(TVyx5AttachmentsOperationObject A)
{
    return TVyx5AttachmentsOperationObjectSet(1u << A);
}

enum TVyx5AttachmentsOperationType : uint8_t {
    aotDelete,
    aotMoveUp,
    aotMoveDown,
    aotMoveLeft,
    aotMoveRight,
    aotSetPosX,
    aotSetPosY,
    aotEnlarge,
    aotNarrow,
    aotSetScaleXY,
    aotSetColor,
    aotCopyToClipboard,
};

struct TrecVyx5AttachmentsOperation
{
    bool bSelectingAreaMode = false;
    TrecVyx4RectAtPage SelectingArea;
    TVyx5AttachmentsOperationObjectSet Objects = 0;
    TVyx5AttachmentsOperationType AType = aotSetColor;
    TMyEnum_IntegerOrSingleOrColor Data;

    void SetToDefault();
    void InitializeForSelectionMode() { SetToDefault(); }
    void InitializeForSelectingAreaMode(const TrecVyx4RectAtPage &ASelectingArea);
};

// ---------------------------------------------------------------------------------------
// View status: display settings of the score view, never saved
// ---------------------------------------------------------------------------------------

enum TVyx4LyricLockMode : uint8_t { llmAuto, llmYes, llmNo };

// Auxiliary information drawn on the pages.
struct TrecVyx4AuxInfo
{
    bool bShowBarNumber = false;
    TGPPointF BarNumberOffsetCoef{-0.5f, -2.5f}; // digit sizes, from the measure's first symbol
    // Rules-check bar numbers by the measure's error type: 0, 1, any other.
    std::array<TGPColor, 3> Color_BarNumber{};
    bool bShowLineNumber = false;
    bool bShowPageNumber = false;
    TGPColor Color_RulesCheckMarker = 0;
    bool bShowRulesCheckLyricMarker = false;
    bool bShowGrid = false;
    bool bShowPageMarginMarker = false;
    bool bShowHidedSymbol = false;
    bool bShowSymbolAttachIndicator = false;
    bool bShowAWCoefLockedMarker = false;
    bool bShowReturnSymbol = false;
    bool bShowLyricVerseStart = false;
    TGPColor Color_LyricVerseStart = 0;
    bool bShowAttachmentsSymbol = false;
    TGPColor Color_AttachmentsSymbol = 0;
    bool bShowPageSymbol = false;
    TGPColor Color_PageSymbol = 0;

    // The colour of a rules-check bar number for a measure's error type.
    TGPColor GetBarNumberColor(int32_t AErrorType) const;
};

// Colours and offset, then AuxInfoVisible_SetToDefault.
void AuxInfo_SetToDefault(TrecVyx4AuxInfo &AInfo);
// All 13 show flags on except the grid.
void AuxInfoVisible_SetToDefault(TrecVyx4AuxInfo &AInfo);
void AuxInfoVisible_SetAll(TrecVyx4AuxInfo &AInfo);
void AuxInfoVisible_SetNone(TrecVyx4AuxInfo &AInfo);

struct TrecVyx4ViewStatus
{
    int32_t PageColumnCount = 0; // 0: as many as fit
    TGPColor Color_HighlightBackGnd = 0;
    TGPColor Color_HighlightForeGnd = 0;
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    float AWCoefGridFactor = 0.25f; // normal digit widths
    TrecVyx4AuxInfo AuxInfo;
    bool bShowAdjustAWWindow = false;
    bool bDVGroupLookBack = true;
    bool bAllNotesMustBe4th = true;
    bool bStartAtFullBeat = true;
    TVyx4LyricLockMode LyricLockMode = llmAuto;
    bool bNewFileVersion = true;
    TrecVyx4FileLocationInfo FileLocationInfo;
    bool bHighlightedMode = false;

    void SetToDefault();
};

// The one view-status record of the process (GUI thread only).
TrecVyx4ViewStatus &ViewStatus();
void ViewStatus_SetToDefault();

// ---------------------------------------------------------------------------------------
// Range-checked enumerations from numbers: false, and AResult unchanged, for a value
// outside the enumeration.
// ---------------------------------------------------------------------------------------

bool EnumFromOrd(int32_t AValue, TVyx4Digit &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4Accidental &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4Duration &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4UCDV &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4FontUsage &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4LyricLockMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationObject &AResult);
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationType &AResult);
bool Octave_FromInt(int32_t AValue, TVyx4Octave &AResult);
bool AttachmentsOperationObjectSet_FromInt(int32_t AValue, TVyx5AttachmentsOperationObjectSet &AResult);
