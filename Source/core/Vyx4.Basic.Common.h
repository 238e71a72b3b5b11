// The small value types that every part of the program shares: pitches, durations,
// meters and keys, font descriptions, page and caret positions, selection and highlight,
// the view status, pure notes, symbol transforms, buffer indexes, rectangle and point
// arithmetic, zoom levels, the demo documents and the play build options.
//
// Enumerations are one byte. Whenever a value comes from a number (a file, a text, a
// table, a clipboard stream) it goes through the matching EnumFromOrd overload, which
// refuses values outside the enumeration instead of casting them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "core/MidiGloable.h"
#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "platform/gp/GpFont.h"
#include "platform/gp/GpMatrix.h"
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
    // drum text with its prefix ("X" or "x" alone for a drum without character).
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
    // The same with the current document's special-meter option.
    float GetDurationForDVGroup() const;
    bool DurationForDVGroupIs4th() const;
    bool DurationForDVGroupIs8th() const;
    bool DurationForDVGroupIs4thDot() const;
    TVyx4UCDV GetUCDV() const;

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
    // The family name, size (in the font's unit) and style of a font; invalid without one.
    void Initialize(const plat::gp::IGPFont &AFont);
    void SetToInvalid();
    // A font of this family, style and size in millimetres; always a usable font (the
    // "Arial" fall-back for a missing family, the default size for a missing size).
    plat::gp::IGPFont CreateFont() const;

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

// The font the music font object keeps for one usage, with the metrics every text
// placement needs (millimetres at the font's size).
struct TrecVyx4CachedFontInfoItem
{
    QString FamilyName_Init;    // the family that was asked for
    plat::gp::IGPFont Font;     // nil: the usage has no font
    plat::gp::IGPFontFamily Family;
    QString FamilyName;         // the family really obtained
    float WinAscent = 0.0f;
    float WinDescent = 0.0f;
    float LineSpacing = 0.0f;
    float FontSizePerDesignUnit = 0.0f; // font size / em height in design units

    // Keeps the font, its family and that family's name, and reads the metrics.
    void Initialize(const plat::gp::IGPFont &AFont, const QString &AFamilyName_Init);
    void Free();
    bool IsAssigned() const { return Font != nullptr; }
    float GetHeight() const { return WinAscent + WinDescent; }
    // Whether the family asked for was really found (names compared ignoring ASCII case).
    bool Check() const;
};
using PVyx4CachedFontInfoItem = const TrecVyx4CachedFontInfoItem *;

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
// Pure notes
// ---------------------------------------------------------------------------------------

struct TrecVyx4MusicPureNote
{
    TrecVyx4Pitch Pitch;
    TVyx4Duration Duration = sdNone;

    void Initialize(const TrecVyx4Pitch &APitch, TVyx4Duration ADuration);
    void SetToDefault(); // "1" without duration marks

    TVyx4Duration GetDuration() const { return Duration; }
    void SetDuration(TVyx4Duration ADuration) { Duration = ADuration; }
    void SetPitch(const TrecVyx4Pitch &APitch) { Pitch = APitch; }
    // The pitch's integer initialisation; false, nothing changed, when out of range.
    bool SetPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental);

    int32_t GetUnderlineCount() const { return Duration_GetUnderlineCount(Duration); }
    int32_t GetRightDotCount() const { return Duration_GetRightDotCount(Duration); }
    int32_t GetRightLineCount() const { return Duration_GetRightLineCount(Duration); }
    bool WithUnderline() const { return Duration_WithUnderline(Duration); }
    bool WithRightDot() const { return Duration_WithRightDot(Duration); }
    bool WithRightLine() const { return Duration_WithRightLine(Duration); }
    bool WithRightDuration() const { return Duration_WithRightDuration(Duration); }
    bool WithAccidental() const { return Pitch.WithAccidental(); }
    bool IsDrum() const { return Pitch.IsDrum(); }
    bool IsHighTune() const { return Pitch.IsHighTune(); }

    // Pitch text and duration suffix: "5g_.", "#4--", "{1}".
    QString ToABCText(bool bWithDaKuoHao) const;
};

// ---------------------------------------------------------------------------------------
// Symbol transforms and rotations
// ---------------------------------------------------------------------------------------

// The form from which a symbol's matrix is made.
struct TrecVyx4SymbolTransform
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    float RotateAngle = 0.0f; // degrees
    bool bItalic = false;

    // A new matrix: a point is sheared first (italic: x - 0.2 y), then scaled, then
    // rotated.
    IGPMatrix GetMatrix() const;
    bool IsSame() const; // the identity, within 0.01
};

enum TVyx4RotateType : uint8_t { rtNone, rt90, rt180, rt270, rtAny };

struct TrecVyx4Rotate
{
    TVyx4RotateType aType = rtNone;
    float Angle = 0.0f; // degrees, used only with rtAny

    void Initialize(TVyx4RotateType AType, float AAngle);
    void SetToDefault();
    bool IsDefault() const { return aType == rtNone; }
    float ToAngle() const;
    // Right angles (after folding into 0 to 360) become their types; any other angle is
    // kept as given.
    void FromAngle(float AAngle);
    void AdjustAngle(float Delta);
    QString ToABCText() const; // "Rotate90"
};

// The form that symbol records store and write.
struct TrecVyx4SymbolTransform2
{
    float Sx = 1.0f;
    float Sy = 1.0f;
    bool bMirror = false; // mirrored left-right
    bool bItalic = false;
    TrecVyx4Rotate Rotate;

    void Initialize(float ASx, float ASy, bool AbMirror, bool AbItalic, TVyx4RotateType ARotateType, float AAngle);
    void SetToDefault();
    void FromRotateAngle(float ARotateAngle); // unit scale, rtAny with that angle
    TrecVyx4SymbolTransform ToOther() const;
    IGPMatrix GetMatrix() const { return ToOther().GetMatrix(); }
    bool IsDefault() const { return ToOther().IsSame(); }
    // "" for the default; "1.00, 2.00" or "1.00, 1.00, True, False, Rotate90"; in braces
    // when asked, also when empty ("{}").
    QString ToABCText(bool bWithDaKuoHao) const;
};

// ---------------------------------------------------------------------------------------
// Buffer indexes and small enumerations
// ---------------------------------------------------------------------------------------

enum TVyx4SymbolBufferType : uint8_t { sbtBasic, sbtAttach, sbtPage };

// The address of a symbol in one of the score model's three buffers.
struct TrecVyx4SymbolBufferIndex
{
    TVyx4SymbolBufferType BufferType = sbtBasic;
    int32_t BufferInex = -1; // negative: invalid

    void Initialize(TVyx4SymbolBufferType ABufferType, int32_t ABufferIndex);
    void InitializeToBasic(int32_t ABufferIndex) { Initialize(sbtBasic, ABufferIndex); }
    void InitializeToAttach(int32_t ABufferIndex) { Initialize(sbtAttach, ABufferIndex); }
    void InitializeToPage(int32_t ABufferIndex) { Initialize(sbtPage, ABufferIndex); }
    void SetToInvalid() { Initialize(sbtBasic, -1); }
    bool IsInvalid() const { return BufferInex < 0; }
    bool IsBasic() const { return !IsInvalid() && BufferType == sbtBasic; }
    bool IsAttach() const { return !IsInvalid() && BufferType == sbtAttach; }
    bool IsPage() const { return !IsInvalid() && BufferType == sbtPage; }
};

// How a transposition or key change writes the accidentals of the five altered steps.
enum TVyx4RewriteAccidentMode : uint8_t { ramAllSharp, rmAllFlat, rmCustom };
enum TVyx4RewriteAccidentDataItemType : uint8_t { aditNoChange, aditSharp, aditFlat };
using TVyx4RewriteAccidentData = std::array<TVyx4RewriteAccidentDataItemType, 5>;

struct TrecVyx4RewriteAccidentAttr
{
    TVyx4RewriteAccidentMode Mode = rmCustom;
    TVyx4RewriteAccidentData Data{};

    static TVyx4RewriteAccidentData GetDataFromModeForRewriteAddident(TVyx4RewriteAccidentMode AMode);
    void SetToDefault();
};

enum TVyx4EditMode : uint8_t { emStandard, emExtend, emPage, emLayout };

// What a dialog or planner does to one symbol or section item.
enum TVyx4SymbolEditType : uint8_t { setAdd, setChange, setRemove };

bool EditMode_IsStandard(TVyx4EditMode AMode);
bool EditMode_IsExtend(TVyx4EditMode AMode);
bool EditMode_IsPage(TVyx4EditMode AMode);
bool EditMode_IsLayout(TVyx4EditMode AMode);
bool EditMode_IsStandardOrExtend(TVyx4EditMode AMode);
bool EditMode_IsStandardOrLayout(TVyx4EditMode AMode);

// Brace attachment shapes, each visible or hidden.
enum TVyx4AttachBraceStyle : uint8_t {
    absZhiKuoHao,
    absHuaKuoHao,
    absHuaKuoHao2,
    absHuaKuoHao3,
    absZhiKuoHao_Hide,
    absHuaKuoHao_Hide,
    absHuaKuoHao2_Hide,
    absHuaKuoHao3_Hide,
};

bool BraceStyle_IsHide(TVyx4AttachBraceStyle AStyle);
TVyx4AttachBraceStyle BraceStyle_ToHide(TVyx4AttachBraceStyle AStyle);
TVyx4AttachBraceStyle BraceStyle_ToVisible(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsZhiKuoHao(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsHuaKuoHao2(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_IsHuaKuoHao3(TVyx4AttachBraceStyle AStyle);
bool BraceStyle_WithExtraLine(TVyx4AttachBraceStyle AStyle);

// Articulation marks over a note.
enum TVyx4Articulation : uint8_t {
    mfsaDunYin,
    mfsaZhongYin,
    mfsaBaoChiYin,
    mfsaYanYin,
    mfsaBoYin,
    mfsaDunYin2,
    mfsaBoYin2,
    mfsaChanYin,
};
using TVyx4ArticulationArray = std::vector<TVyx4Articulation>;

int32_t ArticulationArray_Add(TVyx4ArticulationArray &A, TVyx4Articulation X); // the new index
int32_t ArticulationArray_IndexOf(const TVyx4ArticulationArray &A, TVyx4Articulation X);

float AlphaByteToSingle(uint8_t AAlpha);  // 0 to 1
uint8_t SingleToAlphaByte(float AValue);  // 255 outside 0 to 1

// ---------------------------------------------------------------------------------------
// Rectangles and points (Tol is a tolerance in the units of the values)
// ---------------------------------------------------------------------------------------

void GPRect_SetLeft(TGPRectF &R, float X);  // keeps the right edge
void GPRect_SetRight(TGPRectF &R, float X);
TGPPointF GPRect_GetCenter(const TGPRectF &R);
TGPPointF GPRect_GetRightBottom(const TGPRectF &R);
void GPRect_Clear(TGPRectF &R);
TGPRectF GPRect_Offset(const TGPRectF &R, const TGPPointF &P);
TGPRectF GPRect_RelativeTo(const TGPRectF &R, const TGPPointF &Origin);
TGPRectF GPRect_FromTwoPoints(const TGPPointF &P1, const TGPPointF &P2);
// Edges inclusive, with slack Tol; false for a rectangle empty in area.
bool GPRect_ContainsPt(const TGPRectF &R, const TGPPointF &P, float Tol);
bool GPRect_ContainsRect(const TGPRectF &R, const TGPRectF &Inner, float Tol);
bool GPRect_SameRect(const TGPRectF &R1, const TGPRectF &R2, float Tol);
float GPRect_DistanceX(const TGPRectF &R, const TGPPointF &P);
float GPRect_DistanceY(const TGPRectF &R, const TGPPointF &P);
float GPRect_DistanceToPt(const TGPRectF &R, const TGPPointF &P);
float GPRect_MaxInset(const TGPRectF &R, const TGPRectF &Inner);
bool GPRect_IsPortrait(const TGPRectF &R);
// Grows R to cover Other, leaving an ignored axis as it is.
void GPRect_UnionWith(TGPRectF &R, const TGPRectF &Other, bool bIgnoreX, bool bIgnoreY);
TGPRectF GPRect_Union(const TGPRectF &R1, const TGPRectF &R2);
// Empty in area by the GDI+ rule: width or height not above the float epsilon.
bool GPRect_IsEmptyArea(const TGPRectF &R);

TGPPointF GPPoint_Add(const TGPPointF &P1, const TGPPointF &P2);
TGPPointF GPPoint_Add2(const TGPPointF &P1, const TGPPointF &P2);
void GPPoint_Scale(TGPPointF &P, float F);
TGPPointF GPPoint_ScaleXY(const TGPPointF &P, float ScaleX, float ScaleY);
TGPPointF GPPoint_ScaleBySize(const TGPPointF &P, const TGPSizeF &Size);
void GPPoint_Offset(TGPPointF &P, float DX, float DY);
void GPPoint_OffsetX(TGPPointF &P, float DX);
void GPPoint_OffsetY(TGPPointF &P, float DY);
TGPPointF GPPoint_ShiftedX(const TGPPointF &P, float D);
TPoint GPPoint_ToPoint(const TGPPointF &P); // rounded, halves to even
void Single_IncBy(float &X, float D);
void Single_ScaleBy(float &X, float F);

// The score view's transform: the view point shown at the top left, and the zoom.
struct TrecVyx4GraphicsTransformInfo
{
    TGPPointF Location; // mm
    float Scale = 1.0f; // 1.0 is true size

    // New scale with the view point ACenterPt kept where it shows; a scale that is not
    // positive changes nothing.
    void ZoomAtCenter(const TGPPointF &ACenterPt, float ANewScale);
};

void GraphicsTransformInfo_Offset(TrecVyx4GraphicsTransformInfo &AInfo, const TGPPointF &P);

// ---------------------------------------------------------------------------------------
// Zoom levels
// ---------------------------------------------------------------------------------------

enum TVyx4ViewScaleLevel : uint8_t {
    vslPercent25,
    vslPercent50,
    vslPercent75,
    vslPercent100,
    vslPercent150,
    vslPercent200,
    vslPercent500,
};

float ViewScaleLevel_ToFactor(TVyx4ViewScaleLevel L); // 1.0 for a byte that is no level
bool ViewScaleLevel_FindExact(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_FromFactor(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_ZoomInFromFactor(TVyx4ViewScaleLevel &L, float AFactor);
void ViewScaleLevel_ZoomOutFromFactor(TVyx4ViewScaleLevel &L, float AFactor);

// ---------------------------------------------------------------------------------------
// Demo documents
// ---------------------------------------------------------------------------------------

// The menu list: document names in six groups, separated by "---" entries.
const QStringList &DemoDoc_List();
int32_t DemoDoc_ListIndexToDemoIndex(int32_t AListIndex);  // -1 for separators and past the list
int32_t DemoDoc_DemoIndexToListIndex(int32_t ADemoIndex);  // -1 when there is no such document
QString DemoDoc_GetFolder();                                // program folder + "demo/"
QString DemoDoc_MakeFileName(const QString &AName);
QString DemoDoc_GetFileName(int32_t ADemoIndex);            // empty when there is no such document
bool DemoDoc_IsDemoFile(const QString &AFileName);
int32_t DemoDoc_FindListIndex(const QString &ASubStr);      // first entry containing the text
QString DemoDoc_GetFileNameFromName(const QString &AName);
bool IsVyxAbcFileName(const QString &AFileName);

// ---------------------------------------------------------------------------------------
// Play build options
// ---------------------------------------------------------------------------------------

// The General MIDI program of every part: entries 0 to 7 the parts (0 the main melody),
// entry 8 the accompaniment and branch attachments; -1 no voice.
struct TrecVyx5Voice
{
    static constexpr int32_t PartCount = 9;
    std::array<int32_t, PartCount> Programs{};

    void SetToDefault();  // all 0
    void SetToInvalid();  // all -1
    bool IsValid() const; // at least one program 0 to 127
    bool SameWith(const TrecVyx5Voice &Another) const;
    void Check();         // entries outside -1 to 127 become -1

    int32_t GetPartVoice(int32_t APartIndex) const;
    void SetPartVoice(int32_t APartIndex, int32_t AVoice);
    void SetAttachBranchVoice(int32_t AProgram) { SetPartVoice(8, AProgram); }
    void SetMelodyFromVoice_AllChannel(int32_t AVoice);

    // Voice groups 0 to 7: piano, steel guitar, violin, strings, trumpet, flute, choir,
    // synth brass.
    static int32_t GetVoiceFromVoiceGroup(int32_t AGroupIndex);
    void SetToVoiceGroup2_Melody(int32_t Group2Index);
    int32_t GetVoiceGroup2_Melody_SingleChannel() const;
    int32_t GetVoiceGroup2_Accomp() const; // 0 piano, 1 strings, else -1

    void InitializeForVoiceChange(int32_t ch, int32_t AProgram);
    void InitializeForVoiceChange_MainMelody(int32_t AProgram) { InitializeForVoiceChange(0, AProgram); }
    QString ToText() const; // "Voice=%d" of entry 0
};

// How the MIDI buffer of a song is built. Stored inside the options file as a 56-byte
// little-endian record (SaveToBytes / LoadFromBytes).
struct TrecVyx5MakeBufferOptions
{
    static constexpr int32_t RecordSize = 56;

    int32_t FAccompVoice = 0;
    TrecVyx5Voice InitVoice;
    bool bWithZhuangShiYin = true; // ornaments
    bool bWithMetronome = true;
    bool bInsertMeter = true;
    bool bWithRepeat = true;
    int32_t PartIndexOfSolo = -1;  // -1 all parts
    bool bWithSlur = true;
    bool bShortenDuration = true;
    bool bWithAttachBranch = true;
    bool bWithLongRest = false;
    bool bWithRepeatNoCount = false;
    uint8_t VelocityForMetronome = 127;
    uint8_t VelocityForMelody = 100;
    uint8_t VelocityForAccomp = 100;

    void SetToDefault(bool bAllVoiceIsPiano);
    void SetMelodyVoiceFromVoice(int32_t AVoice);
    void SetAccompVoiceFromVoice(int32_t AVoice);
    void SetAccompVoiceFromVoiceGroup2(int32_t AVoiceGroup2);
    void Check();
    // The record as stored by the application options (then checked).
    void SetToDefaultFrom(const TrecVyx5MakeBufferOptions &ADefault);
    // From the default play options kept in the application options.
    void SetToDefaultFromApplicationOptions();

    // Exactly RecordSize bytes at ADest / from ASrc. Booleans are written 0 or 1 and read
    // as "not 0"; reading does not check the values (Check does).
    void SaveToBytes(uint8_t *ADest) const;
    void LoadFromBytes(const uint8_t *ASrc);
    QByteArray ToByteArray() const;
    // False, and nothing changed, unless ABytes holds exactly RecordSize bytes.
    bool FromByteArray(const QByteArray &ABytes);
};

// The one play options record of the process (GUI thread only).
TrecVyx5MakeBufferOptions &PlayOptions();

// A change of meter, key, tempo, voice and extra transposition at one point of a song;
// an invalid part means "no change".
struct TrecVyx5MeterAndKeyAndTempo
{
    TrecVyx4Meter Meter;
    TrecVyx4KeySignature Key;
    int32_t Tempo = 120; // quarter notes per minute
    TrecVyx5Voice Voice;
    int32_t ExtraTranspose = 0; // semitones

    void SetToDefault();
    void SetToInvalid();
    bool MeterIsValid() const { return Meter.IsValid(); }
    bool KeyIsValid() const { return Key.IsValid(); }
    bool TempoIsValid() const { return Tempo > 0; }
    bool VoiceIsValid() const { return Voice.IsValid(); }
    bool ExtraTransposeIsValid() const { return ExtraTranspose >= -24 && ExtraTranspose <= 24; }
    void Check();
    void Merge(const TrecVyx5MeterAndKeyAndTempo &Another);
    bool SameWith(const TrecVyx5MeterAndKeyAndTempo &Another) const;
    QString ToText() const; // "4/4,C,120,Voice=0,0"
};

// ---------------------------------------------------------------------------------------
// Kinds of arcs and lyrics that the document options name
// ---------------------------------------------------------------------------------------

// The outline of an arc: an elliptic curve or a flat arc with curved corners, each
// filled (varying thickness) or stroked (constant width).
enum TVyx4SymbolArcShape : uint8_t { assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke };

// How lyric words are squeezed: not at all, to 0.8 of their width, or of their height.
enum TVyx4LyricCompressType : uint8_t { lctNormal, lctCompressX, lctCompressY };

// ---------------------------------------------------------------------------------------
// Fixed-size texts inside stored records: zero-terminated UTF-16. The score text's
// scanner uses them and the blank-text tests too.
// ---------------------------------------------------------------------------------------

using TVyx4CharArray1 = std::array<char16_t, 301>; // 300 usable characters
using TVyx4CharArray2 = std::array<char16_t, 1001>; // 1000 usable characters

QString CharArray1_ToString(const TVyx4CharArray1 &A);
TVyx4CharArray1 CharArray1_FromString(const QString &S);
QString CharArray2_ToString(const TVyx4CharArray2 &A);
TVyx4CharArray2 CharArray2_FromString(const QString &S);

// Every character is at most a space (the empty text included).
bool ABC_IsBlankText(const QString &S);
// Removes every blank item (ABC_IsBlankText).
void ABC_DeleteBlankStrings(QStringList &AList);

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
bool EnumFromOrd(int32_t AValue, TVyx4RotateType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4SymbolBufferType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentDataItemType &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4EditMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4AttachBraceStyle &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4Articulation &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4ViewScaleLevel &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4LyricCompressType &AResult);
bool Octave_FromInt(int32_t AValue, TVyx4Octave &AResult);
bool AttachmentsOperationObjectSet_FromInt(int32_t AValue, TVyx5AttachmentsOperationObjectSet &AResult);

// ---------------------------------------------------------------------------------------
// Note styles
// ---------------------------------------------------------------------------------------

// The four faces of the note digits; the last is the script face.
enum TVyx4DigitFace : uint8_t { dfFace0, dfFace1, dfFace2, dfFace3 };
bool EnumFromOrd(int32_t AValue, TVyx4DigitFace &AResult);

// Sub styles of a note style: normal, chord (zip), small, grace, and their italic forms.
enum TVyx4NoteSubStyle : uint8_t {
    nssNormal,
    nssZip,
    nssSmallSize,
    nssGrace,
    nssItalicNormal,
    nssItalicZip,
    nssItalicSmallSize,
    nssItalicGrace,
};
bool EnumFromOrd(int32_t AValue, TVyx4NoteSubStyle &AResult);

// Main note style; the note style table holds 0 to 7.
using TVyx4NoteMainStyle = uint8_t;
