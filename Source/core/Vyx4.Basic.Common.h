// The small value types that every part of the program shares: pitches, durations,
// meters and keys, font descriptions, page and caret positions, selection and highlight,
// the view status, pure notes, symbol transforms, buffer indexes, rectangle and point
// arithmetic, zoom levels, the demo documents and the play build options.
//
// Enumerations are one byte. Whenever a value comes from a number (a file, a text, a
// table, a clipboard stream) it goes through the matching EnumFromOrd overload, which
// refuses values outside the enumeration instead of casting them.
//
// This header holds pitches, durations, meters and keys and the range-checked
// enumerations of those; the other topics have a header each (Vyx4.Basic.Common.<Topic>.h,
// included at the end), each with the EnumFromOrd overloads of its own enumerations.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

#include "core/MidiGloable.h"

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
    // The pitch a character of a drum-conversion text gives its note: "X", "x" or the
    // character 0 the drum note without a name, "0" a rest, any other the drum note of that
    // character (drum-pitch font). False, and nothing changed, for " " and "/": that note
    // stays as it is.
    bool Initialize_FromDrumConversionChar(char16_t AChar);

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
// Kinds of arcs and lyrics that the document options name
// ---------------------------------------------------------------------------------------

// The outline of an arc: an elliptic curve or a flat arc with curved corners, each
// filled (varying thickness) or stroked (constant width).
enum TVyx4SymbolArcShape : uint8_t { assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke };

// How lyric words are squeezed: not at all, to 0.8 of their width, or of their height.
enum TVyx4LyricCompressType : uint8_t { lctNormal, lctCompressX, lctCompressY };

// ---------------------------------------------------------------------------------------
// Capped texts inside records: a text of at most N - 1 characters, ending before its
// first zero character, as a fixed zero-terminated UTF-16 array of N characters holds it
// (the clipboard stream still writes them so). The characters live in an implicitly
// shared QString rather than in the record: a parse holds thousands of attachment items
// and text elements, each with such texts, nearly all short or empty, and copying a
// record copies no characters.
// ---------------------------------------------------------------------------------------

// S cut to ACapacity characters (never between the halves of a surrogate pair) and
// before its first zero character.
QString CappedText_Cut(const QString &S, qsizetype ACapacity);

template <size_t N>
class TVyx4CappedText
{
public:
    static_assert(N > 1);
    // The characters a text may have; the array it stands for has one more, for the zero.
    static constexpr qsizetype Capacity = qsizetype(N - 1);

    TVyx4CappedText() = default;
    static TVyx4CappedText FromString(const QString &S)
    {
        TVyx4CappedText t;
        t.FText = CappedText_Cut(S, Capacity);
        return t;
    }
    const QString &ToString() const { return FText; }
    qsizetype size() const { return FText.size(); }
    bool isEmpty() const { return FText.isEmpty(); }
    // The character at AIndex of the array it stands for: zero past the text's end.
    char16_t at(size_t AIndex) const { return AIndex < size_t(FText.size()) ? FText.at(qsizetype(AIndex)).unicode() : 0; }

    friend bool operator==(const TVyx4CappedText &, const TVyx4CappedText &) = default;

private:
    QString FText;
};

using TVyx4CharArray1 = TVyx4CappedText<301>;  // 300 usable characters
using TVyx4CharArray2 = TVyx4CappedText<1001>; // 1000 usable characters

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
bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult);
bool EnumFromOrd(int32_t AValue, TVyx4LyricCompressType &AResult);
bool Octave_FromInt(int32_t AValue, TVyx4Octave &AResult);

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

// The other topics of the shared value types.
#include "core/Vyx4.Basic.Common.CachedFontInfo.h"
#include "core/Vyx4.Basic.Common.Demo.h"
#include "core/Vyx4.Basic.Common.Fonts.h"
#include "core/Vyx4.Basic.Common.Geometry.h"
#include "core/Vyx4.Basic.Common.Notes.h"
#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "core/Vyx4.Basic.Common.Positions.h"
