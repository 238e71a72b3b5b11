// Pitches, durations, octaves, meters and keys, and the range-checked enumerations.
#include "core/Vyx4.Basic.Common.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Shared check of the EnumFromOrd overloads. It needs an enumeration numbered from 0 without gaps,
// with ACount as its size. On failure AResult is left untouched, so a caller can preload a
// fallback value.
template <typename E>
bool FromOrdInRange(int32_t AValue, int32_t ACount, E &AResult)
{
    if (AValue < 0 || AValue >= ACount)
        return false;
    AResult = static_cast<E>(AValue);
    return true;
}

// Semitones above "1" of each digit, for MIDI notes.
constexpr int32_t DigitSemitone[] = {0, 0, 2, 4, 5, 7, 9, 11, 0, 0, 0};

int32_t Mod256(int64_t n)
{
    // The C++ remainder keeps the sign of n, so 256 is added and the remainder taken again: -1
    // becomes 255, and 300 becomes 44.
    return int32_t(((n % 256) + 256) % 256);
}

// Floored division and modulo by 7, for scale steps below the tonic.
int32_t FloorDiv7(int32_t p)
{
    // Plain division rounds towards zero and would give 0 for -1. Here -1 and -7 give -1 and -8
    // gives -2, so one step below digit 1 lands in the octave below.
    return p >= 0 ? p / 7 : -((-p + 6) / 7);
}

QString HexEscape(char16_t c)
{
    // Only the digits are put in upper case; the "\x" prefix keeps its small x. The width is fixed
    // at four digits, so U+00E9 becomes \x00E9.
    return QStringLiteral("\\x") + QStringLiteral("%1").arg(uint32_t(c), 4, 16, QLatin1Char('0')).toUpper();
}

// What a duration looks like in the score text and on the page, next to its length.
struct DurationRow
{
    const char *Suffix;
    // Length with a quarter note as 1. Each underline halves it, dots lengthen it by the usual
    // fractions and each right line adds 1: "__.." is 0.25 * 1.75 = 0.4375, and "---" is 1 + 3 =
    // 4.
    float DV;
    int8_t Underlines;
    int8_t RightDots;
    int8_t RightLines;
};

// Indexed by the enumeration value, so rows must stay in enumeration order. From sd64th on the
// lengths also rise strictly, and Duration_Step relies on that when it compares enumeration
// values. sdNone has the same contents as sd4th.
constexpr DurationRow DurationTable[Vyx4DurationCount] = {
    {"", 1.0f, 0, 0, 0},          // sdNone
    {"____", 0.0625f, 4, 0, 0},   // sd64th
    {"___", 0.125f, 3, 0, 0},     // sd32th
    {"___.", 0.1875f, 3, 1, 0},   // sd32thDot
    {"__", 0.25f, 2, 0, 0},       // sd16th
    {"__.", 0.375f, 2, 1, 0},     // sd16thDot
    {"__..", 0.4375f, 2, 2, 0},   // sd16thDotDot
    {"_", 0.5f, 1, 0, 0},         // sd8th
    {"_.", 0.75f, 1, 1, 0},       // sd8thDot
    {"_..", 0.875f, 1, 2, 0},     // sd8thDotDot
    {"_...", 0.9375f, 1, 3, 0},   // sd8thDotDotDot
    {"", 1.0f, 0, 0, 0},          // sd4th
    {".", 1.5f, 0, 1, 0},         // sd4thDot
    {"..", 1.75f, 0, 2, 0},       // sd4thDotDot
    {"...", 1.875f, 0, 3, 0},     // sd4thDotDotDot
    {"-", 2.0f, 0, 0, 1},         // sd2th
    {"--", 3.0f, 0, 0, 2},        // sd2thDot
    {"---", 4.0f, 0, 0, 3},       // sd1th
    {"----", 5.0f, 0, 0, 4},      // sd1thPlus1
    {"-----", 6.0f, 0, 0, 5},     // sd1thPlus2
    {"------", 7.0f, 0, 0, 6},    // sd1thPlus3
    {"-------", 8.0f, 0, 0, 7},   // sd1thPlus4
};

const DurationRow *DurationRowOf(TVyx4Duration D)
{
    // Values beyond the table give nullptr. The single-value getters turn that into an empty text
    // or 0, while Duration_GetMarkCounts leaves its outputs alone.
    const int32_t i = int32_t(D);
    return i < Vyx4DurationCount ? &DurationTable[i] : nullptr;
}

// The durations the common edit steps move between, shortest first.
constexpr TVyx4Duration CommonDurations[] = {sd32th, sd16th, sd16thDot, sd8th,  sd8thDot,
                                             sd4th,  sd4thDot, sd2th,   sd2thDot, sd1th};

struct MeterEntry
{
    int32_t FenZi;
    int32_t FenMu;
};

// The position in this list is the index used by FromIndex, IndexOf and AllMetersList, so
// reordering it changes what an index means. The first entry, 0/4, is the free-beat meter.
constexpr MeterEntry MeterList[TrecVyx4Meter::ListCount] = {
    {0, 4}, {1, 2}, {2, 2}, {3, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4},
    {7, 4}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}, {9, 8}, {12, 8},
};

} // namespace

// ---------------------------------------------------------------------------------------
// Range-checked enumerations
// ---------------------------------------------------------------------------------------

bool EnumFromOrd(int32_t AValue, TVyx4Digit &AResult) { return FromOrdInRange(AValue, 11, AResult); }
// The counts passed in these overloads have to grow with their enumerations; otherwise a newly
// added last value is rejected.
bool EnumFromOrd(int32_t AValue, TVyx4Accidental &AResult) { return FromOrdInRange(AValue, 4, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4Duration &AResult) { return FromOrdInRange(AValue, Vyx4DurationCount, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4UCDV &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4FontUsage &AResult) { return FromOrdInRange(AValue, Vyx4FontUsageCount, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4LyricLockMode &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationObject &AResult) { return FromOrdInRange(AValue, 5, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationType &AResult) { return FromOrdInRange(AValue, 12, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4RotateType &AResult) { return FromOrdInRange(AValue, 5, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4SymbolBufferType &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentMode &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4RewriteAccidentDataItemType &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4EditMode &AResult) { return FromOrdInRange(AValue, 4, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4AttachBraceStyle &AResult) { return FromOrdInRange(AValue, 8, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4Articulation &AResult) { return FromOrdInRange(AValue, 8, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult) { return FromOrdInRange(AValue, 4, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4LyricCompressType &AResult) { return FromOrdInRange(AValue, 3, AResult); }
bool EnumFromOrd(int32_t AValue, TVyx4ViewScaleLevel &AResult) { return FromOrdInRange(AValue, 7, AResult); }

bool Octave_FromInt(int32_t AValue, TVyx4Octave &AResult)
{
    // Checked as a 32-bit number before the cast, so a value too large for the octave type cannot
    // be turned into a valid octave.
    if (AValue < Vyx4OctaveMin || AValue > Vyx4OctaveMax)
        return false;
    AResult = TVyx4Octave(AValue);
    return true;
}

bool AttachmentsOperationObjectSet_FromInt(int32_t AValue, TVyx5AttachmentsOperationObjectSet &AResult)
{
    // The mask covers five bits, so 0 to 31 are accepted, 0 being the empty set. 32 sets a bit
    // that belongs to no object kind and is refused.
    if (AValue < 0 || (AValue & ~int32_t(AttachmentsOperationObjectSet_All)) != 0)
        return false;
    AResult = TVyx5AttachmentsOperationObjectSet(AValue);
    return true;
}

// ---------------------------------------------------------------------------------------
// Drum pitch
// ---------------------------------------------------------------------------------------

void TrecVyx4DrumPitch::Initiallize(char16_t ADrumChar, bool AbUseCoreFont)
{
    DrumChar = ADrumChar;
    bUseCoreFont = AbUseCoreFont;
}

void TrecVyx4DrumPitch::SetToDefault()
{
    Initiallize(0, false);
}

void TrecVyx4DrumPitch::NextChar()
{
    // Stops at the last code instead of wrapping round to 0, which stands for "no character".
    if (DrumChar != 0xFFFF)
        ++DrumChar;
}

void TrecVyx4DrumPitch::PrevChar()
{
    // Stepping back from code 1 reaches 0, after which the stroke has no character.
    if (DrumChar != 0)
        --DrumChar;
}

QString TrecVyx4DrumPitch::ToABCText(bool bWithX) const
{
    // The result is empty even when the prefix is asked for; TrecVyx4Pitch::ToABCText supplies the
    // bare prefix in that case.
    if (DrumChar == 0)
        return QString();
    // Control characters, Latin-1 and the private-use glyphs of the music font would not
    // survive the score text as themselves.
    QString s = (DrumChar < 0x100 || DrumChar >= 0xF000) ? HexEscape(DrumChar) : QString(QChar(DrumChar));
    // The case of the prefix carries the font choice. The letter A, being below 0x100, is escaped
    // and gives X\x0041, or x\x0041 with the core font.
    if (bWithX)
        s.prepend(bUseCoreFont ? QLatin1Char('x') : QLatin1Char('X'));
    return s;
}

// ---------------------------------------------------------------------------------------
// Pitch
// ---------------------------------------------------------------------------------------

void TrecVyx4Pitch::SetToDefault()
{
    Digit = Digit1;
    Accidental = ssNone;
    Octave = 0;
}

bool TrecVyx4Pitch::Initialize_ToNormalPitch(TVyx4Digit ADigit, int32_t AOctave, TVyx4Accidental AAccidental)
{
    // The octave is checked in a local first, so a refused call leaves the whole pitch as it was.
    TVyx4Octave octave = 0;
    if (!Octave_FromInt(AOctave, octave))
        return false;
    Digit = ADigit;
    Octave = octave;
    Accidental = AAccidental;
    return true;
}

bool TrecVyx4Pitch::Initialize_ToNormalPitch(int32_t ADigit, int32_t AOctave, int32_t AAccidental)
{
    TVyx4Digit digit = Digit1;
    // Accepts any of the 11 digit values, not just the scale digits 1 to 7.
    if (!EnumFromOrd(ADigit, digit))
        return false;
    TVyx4Accidental accidental = ssNone;
    // The accidental argument has its own code here, not the enumeration's order: -1 flat, 1
    // sharp, 2 natural. Any other number means none and is not an error.
    switch (AAccidental) {
    case -1: accidental = ssFlat; break;
    case 1: accidental = ssSharp; break;
    case 2: accidental = ssNatural; break;
    default: accidental = ssNone; break;
    }
    return Initialize_ToNormalPitch(digit, AOctave, accidental);
}

void TrecVyx4Pitch::Initialize_ToRest()
{
    Digit = Digit0;
    Accidental = ssNone;
    Octave = 0;
}

void TrecVyx4Pitch::Initialize_ToDrumPitch(char16_t APitchChar, bool AbUseCoreFont)
{
    Digit = DigitDrum;
    Accidental = ssNone;
    Octave = 0;
    DrumPitch.Initiallize(APitchChar, AbUseCoreFont);
}

bool TrecVyx4Pitch::Initialize_FromDrumConversionChar(char16_t AChar)
{
    // A space and a slash do not stand for a stroke, and the pitch is left unchanged for them.
    if (AChar == u' ' || AChar == u'/')
        return false;
    *this = TrecVyx4Pitch();
    // Three outcomes: 0, X and x give a drum stroke without a character, the digit 0 gives a rest,
    // and any other character becomes the stroke's own character in the normal font.
    if (AChar == 0 || AChar == u'X' || AChar == u'x')
        Digit = DigitDrum;
    else if (AChar == u'0')
        Digit = Digit0;
    else
        Initialize_ToDrumPitch(AChar, false);
    return true;
}

TrecVyx4Pitch TrecVyx4Pitch::RemoveAccidental() const
{
    TrecVyx4Pitch p = *this;
    p.Accidental = ssNone;
    return p;
}

bool TrecVyx4Pitch::IsSamePitchTo_AccidentalWithinMeasure(const TrecVyx4Pitch &Another) const
{
    if (Digit != Another.Digit || Octave != Another.Octave)
        return false;
    if (Accidental == Another.Accidental)
        return true;
    // One-directional: a sharp 4 matches a later plain 4, because the accidental still holds
    // within the measure, but a plain 4 asked about a sharp 4 does not match. A natural matches
    // only another natural.
    return (Accidental == ssSharp || Accidental == ssFlat) && Another.Accidental == ssNone;
}

// Maps a pitch to a number with 60 for digit 1 in octave 0. FromMidiNote is the way back, though
// it does not restore the original spelling.
TVyx4MidiNote TrecVyx4Pitch::ToMidiNote(int32_t Transpose) const
{
    // Rests and drum strokes get the fixed values 0 and 127, untouched by Transpose. FromMidiNote
    // recognises the same two values.
    if (Digit == Digit0)
        return 0;
    if (Digit == DigitDrum)
        return 127;
    const int32_t semitone = int32_t(Digit) < 11 ? DigitSemitone[Digit] : 0;
    // Digit 5 in octave 1 gives 60 + 12 + 7 = 79. The sum is formed in 64 bits so a large
    // Transpose cannot overflow, and it is then wrapped into 0 to 255.
    int32_t n = Mod256(60 + 12 * int64_t(Octave) + semitone + int64_t(Transpose));
    // The accidental is applied after the wrap, so its step has to be wrapped again. A natural
    // adds nothing.
    if (Accidental == ssSharp)
        n = Mod256(int64_t(n) + 1);
    else if (Accidental == ssFlat)
        n = Mod256(int64_t(n) - 1);
    return TVyx4MidiNote(n);
}

// True only for a sounding note. For 0 and 127 the pitch is changed to a rest or a drum stroke and
// the result is still false; for other values outside 24 to 107 the pitch is left as it was.
bool TrecVyx4Pitch::FromMidiNote(int32_t Value)
{
    if (Value == 0) {
        Initialize_ToRest();
        return false;
    }
    if (Value == 127) {
        Initialize_ToDrumPitch(0, false);
        return false;
    }
    // These limits are octaves -3 to 3: 24 / 12 - 5 = -3 and 107 / 12 - 5 = 3. The octave cast
    // below relies on them.
    if (Value < 24 || Value > 107)
        return false;
    struct Spelling
    {
        TVyx4Digit Digit;
        TVyx4Accidental Accidental;
    };
    // Notes between the scale digits are spelled as sharps, so a flat 7 (70) comes back as a sharp
    // 6.
    static constexpr Spelling Spellings[12] = {
        {Digit1, ssNone}, {Digit1, ssSharp}, {Digit2, ssNone}, {Digit2, ssSharp}, {Digit3, ssNone}, {Digit4, ssNone},
        {Digit4, ssSharp}, {Digit5, ssNone}, {Digit5, ssSharp}, {Digit6, ssNone}, {Digit6, ssSharp}, {Digit7, ssNone},
    };
    // The reverse of ToMidiNote: for 79, 79 / 12 - 5 gives octave 1, and 79 % 12 = 7 selects digit
    // 5.
    Octave = TVyx4Octave(Value / 12 - 5);
    Digit = Spellings[Value % 12].Digit;
    Accidental = Spellings[Value % 12].Accidental;
    return true;
}

int32_t TrecVyx4Pitch::CompareTo(const TrecVyx4Pitch &APitch) const
{
    const int32_t a = ToMidiNote(0);
    const int32_t b = APitch.ToMidiNote(0);
    if (a != b)
        return a < b ? -1 : 1;
    // Equal notes: a sharp 3 or 7 sorts before the plain note it sounds as, a flat 1 or 4
    // after it; the rest by digit. Both sides are ranked so that the order is the same
    // whichever pitch asks (the answer depends on the pair, never on who is "this").
    auto rank = [](const TrecVyx4Pitch &p) {
        if (p.IsSharp3() || p.IsSharp7())
            return 0;
        if (p.IsFlat1() || p.IsFlat4())
            return 2;
        return 1;
    };
    const int32_t ra = rank(*this);
    const int32_t rb = rank(APitch);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    // Reached for pairs such as sharp 1 and flat 2, both 61 and of equal rank, where the lower
    // digit sorts first. Accidentals are not compared, so a natural 4 and a plain 4 give 0.
    if (Digit != APitch.Digit)
        return Digit < APitch.Digit ? -1 : 1;
    return 0;
}

// Moves by scale steps, not semitones. On failure nothing has been changed.
bool TrecVyx4Pitch::Transpose_Natural(int32_t Offset, bool bKeepAccidental)
{
    if (!IsValid() || IsDrum() || Offset < -7 || Offset > 7 || Digit < Digit1 || Digit > Digit7)
        return false;
    // Works on zero-based steps. Digit 7 up 2 gives p = 8, so one octave up and digit 8 - 7 + 1 =
    // 2. Digit 1 down 1 gives p = -1, so one octave down and digit -1 + 7 + 1 = 7.
    const int32_t p = (int32_t(Digit) - 1) + Offset;
    const int32_t octaveShift = FloorDiv7(p);
    const int32_t digit = p - 7 * octaveShift + 1;
    const int32_t octave = int32_t(Octave) + octaveShift;
    // Tested before anything is written, so a move beyond the octave limits leaves the pitch
    // intact.
    if (octave < Vyx4OctaveMin || octave > Vyx4OctaveMax)
        return false;
    Digit = TVyx4Digit(digit); // 1 to 7 by construction
    Octave = TVyx4Octave(octave);
    if (!bKeepAccidental)
        Accidental = ssNone;
    return true;
}

bool TrecVyx4Pitch::Transpose_Semitone(int32_t Offset)
{
    if (!IsValid() || IsDrum() || Offset < -12 || Offset > 12 || Digit < Digit1 || Digit > Digit7)
        return false;
    // The new pitch is spelled by FromMidiNote, so flats turn into sharps or plain digits. With
    // octaves from -3 to 3 the sum lies between 11 and 120, so it cannot hit the rest and drum
    // values 0 and 127.
    return FromMidiNote(int32_t(ToMidiNote(0)) + Offset);
}

bool TrecVyx4Pitch::Transpose(int32_t Offset, bool bSemitone)
{
    // A scale-step move through here drops the accidental; call Transpose_Natural directly to keep
    // it.
    return bSemitone ? Transpose_Semitone(Offset) : Transpose_Natural(Offset, false);
}

bool TrecVyx4Pitch::DrumPitch_NextChar()
{
    if (!IsDrum())
        return false;
    DrumPitch.NextChar();
    return true;
}

bool TrecVyx4Pitch::DrumPitch_PrevChar()
{
    if (!IsDrum())
        return false;
    DrumPitch.PrevChar();
    return true;
}

QString TrecVyx4Pitch::ToABCText() const
{
    if (IsDrum()) {
        // A drum stroke without its character still stands in the text as its prefix;
        // an empty text would drop the note when the token is written back.
        if (!DrumPitch.IsValid())
            return DrumPitch.bUseCoreFont ? QStringLiteral("x") : QStringLiteral("X");
        return DrumPitch.ToABCText(true);
    }
    // The accidental goes before the digit and the octave letters after it: a sharp 5 one octave
    // up is "#5g".
    return Accidental_ToABCText(Accidental) + Digit_ToABCText(Digit) + Octave_ToABCText(Octave);
}

bool operator==(const TrecVyx4Pitch &A, const TrecVyx4Pitch &B)
{
    // Equality is by sounding note, so sharp 1 equals flat 2, although CompareTo orders them
    // apart. Any two drum strokes are equal too, whatever their characters.
    return A.ToMidiNote(0) == B.ToMidiNote(0);
}

bool operator>(const TrecVyx4Pitch &A, const TrecVyx4Pitch &B)
{
    return A.ToMidiNote(0) > B.ToMidiNote(0);
}

QString Digit_ToABCText(TVyx4Digit ADigit)
{
    // Relies on the digit values 0 to 7 being consecutive.
    if (ADigit >= Digit0 && ADigit <= Digit7)
        return QString(QChar(char16_t(u'0' + ADigit)));
    if (ADigit == DigitDrum)
        return QStringLiteral("X");
    return QStringLiteral("0");
}

QString Accidental_ToABCText(TVyx4Accidental AAccidental)
{
    switch (AAccidental) {
    case ssSharp: return QStringLiteral("#");
    case ssFlat: return QStringLiteral("b");
    case ssNatural: return QStringLiteral("#b");
    default: return QString();
    }
}

QString Octave_ToABCText(TVyx4Octave AOctave)
{
    // The letter is repeated once per octave, so two octaves down is "dd". Octave 0 and values
    // outside the limits both give an empty text.
    if (AOctave > 0 && AOctave <= Vyx4OctaveMax)
        return QString(AOctave, QLatin1Char('g'));
    if (AOctave < 0 && AOctave >= Vyx4OctaveMin)
        return QString(-AOctave, QLatin1Char('d'));
    return QString();
}

// ---------------------------------------------------------------------------------------
// Durations
// ---------------------------------------------------------------------------------------

QString Duration_ToABCText(TVyx4Duration ADuration)
{
    const DurationRow *row = DurationRowOf(ADuration);
    // sdNone and sd4th both give an empty text, so the text alone cannot tell them apart.
    return row ? QString::fromLatin1(row->Suffix) : QString();
}

float Duration_ToDV(TVyx4Duration ADuration)
{
    const DurationRow *row = DurationRowOf(ADuration);
    return row ? row->DV : 0.0f;
}

int32_t Duration_GetUnderlineCount(TVyx4Duration ADuration)
{
    const DurationRow *row = DurationRowOf(ADuration);
    return row ? row->Underlines : 0;
}

int32_t Duration_GetRightDotCount(TVyx4Duration ADuration)
{
    const DurationRow *row = DurationRowOf(ADuration);
    return row ? row->RightDots : 0;
}

int32_t Duration_GetRightLineCount(TVyx4Duration ADuration)
{
    const DurationRow *row = DurationRowOf(ADuration);
    return row ? row->RightLines : 0;
}

void Duration_GetMarkCounts(TVyx4Duration ADuration, int32_t &AUnderlineCount, int32_t &ARightDotCount,
                            int32_t &ARightLineCount)
{
    const DurationRow *row = DurationRowOf(ADuration);
    // An unknown duration leaves the three outputs as they were, unlike the single getters, which
    // return 0. Callers should initialise them.
    if (!row)
        return;
    AUnderlineCount = row->Underlines;
    ARightDotCount = row->RightDots;
    ARightLineCount = row->RightLines;
}

bool Duration_WithUnderline(TVyx4Duration ADuration) { return Duration_GetUnderlineCount(ADuration) > 0; }
bool Duration_WithRightDot(TVyx4Duration ADuration) { return Duration_GetRightDotCount(ADuration) > 0; }
bool Duration_WithRightLine(TVyx4Duration ADuration) { return Duration_GetRightLineCount(ADuration) > 0; }
bool Duration_WithRightDuration(TVyx4Duration ADuration)
{
    return Duration_WithRightDot(ADuration) || Duration_WithRightLine(ADuration);
}

void Duration_SetToNone(TVyx4Duration &ADuration)
{
    ADuration = sdNone;
}

TVyx4Duration Duration_FromUnderlineCount(int32_t ACount)
{
    switch (ACount) {
    case 1: return sd8th;
    case 2: return sd16th;
    case 3: return sd32th;
    case 4: return sd64th;
    // 0 underlines is a plain quarter note; negative counts and counts above 4 end up there too.
    default: return sd4th;
    }
}

bool Duration_FromDV(TVyx4Duration &ADuration, float ADV)
{
    ADuration = sdNone;
    // Starts after sdNone, so a length of 1.0 is reported as sd4th and not as sdNone, which has
    // the same length.
    for (int32_t i = sd64th; i <= sd1thPlus4; ++i) {
        // The tolerance absorbs rounding and is far below the smallest distance between two rows,
        // 0.0625, so one length cannot match two durations.
        if (Math_SameValue(0.001f, ADV, DurationTable[i].DV)) {
            ADuration = TVyx4Duration(i);
            return true;
        }
    }
    return false;
}

void Duration_Step(TVyx4Duration &ADuration, bool bShorter, bool bAllValues)
{
    // With no usable starting point, either direction yields a quarter note and no further step is
    // taken.
    if (ADuration == sdNone || DurationRowOf(ADuration) == nullptr) {
        ADuration = sd4th;
        return;
    }
    if (bAllValues) {
        // Moves to the neighbouring table row and stays put at sd64th and sd1thPlus4.
        if (bShorter) {
            if (ADuration > sd64th)
                ADuration = TVyx4Duration(ADuration - 1);
        } else if (ADuration < sd1thPlus4) {
            ADuration = TVyx4Duration(ADuration + 1);
        }
        return;
    }
    // Common values: the durations are ordered by DV, so the enumeration order serves.
    if (bShorter) {
        if (ADuration == sd4thDot) {
            ADuration = sd4th;
            return;
        }
        // The last list entry below the current value wins: sd8thDotDot goes to sd8thDot. If none
        // is shorter the preset stays, so sd64th ends up at sd32th.
        TVyx4Duration result = sd32th;
        for (TVyx4Duration d : CommonDurations)
            if (d < ADuration)
                result = d;
        ADuration = result;
    } else {
        // The first entry above the current value wins. From sd1th on there is none, so longer
        // values such as sd1thPlus2 come back to sd1th.
        TVyx4Duration result = sd1th;
        for (TVyx4Duration d : CommonDurations) {
            if (d > ADuration) {
                result = d;
                break;
            }
        }
        ADuration = result;
    }
}

void Duration_CycleDots(TVyx4Duration &ADuration)
{
    // Goes through the dotted forms of one base length and back to the plain one. Quarter and
    // eighth notes have two steps (one dot, two dots), 16th and 32th notes one, and sd64th has no
    // dotted form in the table.
    switch (ADuration) {
    case sd64th: break;
    case sd32th: ADuration = sd32thDot; break;
    case sd32thDot: ADuration = sd32th; break;
    case sd16th: ADuration = sd16thDot; break;
    case sd16thDot: ADuration = sd16th; break;
    case sd16thDotDot: ADuration = sd16th; break;
    case sd8th: ADuration = sd8thDot; break;
    case sd8thDot: ADuration = sd8thDotDot; break;
    case sd8thDotDot: ADuration = sd8th; break;
    case sd8thDotDotDot: ADuration = sd8th; break;
    case sd4thDot: ADuration = sd4thDotDot; break;
    case sd4thDotDot: ADuration = sd4th; break;
    case sd4thDotDotDot: ADuration = sd4th; break;
    // sd4th starts its cycle here; sdNone and the durations with right lines also become a dotted
    // quarter.
    default: ADuration = sd4thDot; break;
    }
}

void Duration_CycleRightLines(TVyx4Duration &ADuration)
{
    // Adds one right line per call, from sd4th through 2, 3 and so on up to 8 quarters at
    // sd1thPlus4, and then returns to sd4th. Dotted and underlined values also go to sd4th.
    switch (ADuration) {
    case sdNone:
    case sd4th: ADuration = sd2th; break;
    case sd2th: ADuration = sd2thDot; break;
    case sd2thDot: ADuration = sd1th; break;
    case sd1th: ADuration = sd1thPlus1; break;
    case sd1thPlus1: ADuration = sd1thPlus2; break;
    case sd1thPlus2: ADuration = sd1thPlus3; break;
    case sd1thPlus3: ADuration = sd1thPlus4; break;
    default: ADuration = sd4th; break;
    }
}

void Duration_CycleUnderlines(TVyx4Duration &ADuration)
{
    // Adds an underline and keeps the dots where the table has such a duration: sd4thDot,
    // sd8thDot, sd16thDot, sd32thDot and back to sd4thDot. The plain cycle returns to sd4th after
    // sd32th and does not visit sd64th.
    switch (ADuration) {
    case sd8th: ADuration = sd16th; break;
    case sd16th: ADuration = sd32th; break;
    case sd32th: ADuration = sd4th; break;
    case sd64th: ADuration = sd4th; break;
    case sd4thDot: ADuration = sd8thDot; break;
    case sd8thDot: ADuration = sd16thDot; break;
    case sd16thDot: ADuration = sd32thDot; break;
    case sd32thDot: ADuration = sd4thDot; break;
    // The table has no double-dotted 32th, so one dot is lost here and the value joins the
    // single-dot cycle.
    case sd16thDotDot: ADuration = sd32thDot; break;
    case sd4thDotDot: ADuration = sd8thDotDot; break;
    case sd8thDotDot: ADuration = sd16thDotDot; break;
    case sd4thDotDotDot: ADuration = sd8thDotDotDot; break;
    // The table has no triple-dotted 16th either, so this step drops to two dots.
    case sd8thDotDotDot: ADuration = sd16thDotDot; break;
    default: ADuration = sd8th; break; // sd4th, sdNone, sd2th and longer
    }
}

void Duration_HalvePlain(TVyx4Duration &ADuration)
{
    switch (ADuration) {
    case sd4th: ADuration = sd8th; break;
    case sd8th: ADuration = sd16th; break;
    case sd16th: ADuration = sd32th; break;
    case sd32th: ADuration = sd64th; break;
    default: ADuration = sd4th; break;
    }
}

void Duration_RemoveDots(TVyx4Duration &ADuration)
{
    switch (ADuration) {
    case sd32thDot: ADuration = sd32th; break;
    case sd16thDot:
    case sd16thDotDot: ADuration = sd16th; break;
    case sd8thDot:
    case sd8thDotDot:
    case sd8thDotDotDot: ADuration = sd8th; break;
    default: ADuration = sd4th; break;
    }
}

void Duration_RemoveUnderlines(TVyx4Duration &ADuration)
{
    // Keeps the dots while removing the underlines, so sd16thDotDot becomes sd4thDotDot. Values
    // without underlines stay as they are.
    switch (ADuration) {
    case sd64th:
    case sd32th:
    case sd16th:
    case sd8th: ADuration = sd4th; break;
    case sd32thDot:
    case sd16thDot:
    case sd8thDot: ADuration = sd4thDot; break;
    case sd16thDotDot:
    case sd8thDotDot: ADuration = sd4thDotDot; break;
    case sd8thDotDotDot: ADuration = sd4thDotDotDot; break;
    default: break;
    }
}

void DurationArray_Add(TVyx4DurationArray &A, TVyx4Duration D)
{
    A.push_back(D);
}

bool DurationArray_AllSame(const TVyx4DurationArray &A, TVyx4Duration &D)
{
    // An empty array counts as "not the same", with D set to sdNone.
    if (A.empty()) {
        D = sdNone;
        return false;
    }
    // D receives the first element even when the result is false, so callers have to look at the
    // result before using it.
    D = A.front();
    return std::all_of(A.begin(), A.end(), [&](TVyx4Duration x) { return x == A.front(); });
}

void DurationArray_Reverse(const TVyx4DurationArray &A, TVyx4DurationArray &B)
{
    // A and B must be different arrays, because assigning a vector from its own iterators is
    // undefined.
    B.assign(A.rbegin(), A.rend());
}

void DurationArray_GetAll(TVyx4DurationArray &A)
{
    A.clear();
    for (int32_t i = sd64th; i <= sd1thPlus4; ++i)
        A.push_back(TVyx4Duration(i));
}

int32_t DurationArray_GetAllCount()
{
    // sdNone is not counted: 21 durations, the same number DurationArray_GetAll delivers.
    return sd1thPlus4 - sd64th + 1;
}

// ---------------------------------------------------------------------------------------
// Octaves and accidentals
// ---------------------------------------------------------------------------------------

bool Octave_CanIncrease(TVyx4Octave AOctave) { return AOctave < Vyx4OctaveMax; }
bool Octave_CanDecrease(TVyx4Octave AOctave) { return AOctave > Vyx4OctaveMin; }

bool Octave_Increase(TVyx4Octave &AOctave)
{
    // At the limit the octave stays unchanged and false is returned.
    if (!Octave_CanIncrease(AOctave))
        return false;
    ++AOctave;
    return true;
}

bool Octave_Decrease(TVyx4Octave &AOctave)
{
    if (!Octave_CanDecrease(AOctave))
        return false;
    --AOctave;
    return true;
}

int32_t Octave_GetDotCount(TVyx4Octave AOctave) { return std::abs(int32_t(AOctave)); }
int32_t Octave_GetHighDotCount(TVyx4Octave AOctave) { return AOctave > 0 ? AOctave : 0; }
// Widened before the sign is changed, so the negation does not depend on the width of the octave
// type.
int32_t Octave_GetLowDotCount(TVyx4Octave AOctave) { return AOctave < 0 ? -int32_t(AOctave) : 0; }

void Octave_GetDotCounts(TVyx4Octave AOctave, int32_t &AHigh, int32_t &ALow, int32_t &ATotal)
{
    // One of the two parts is 0, so the total equals their sum: octave -2 gives 0 high, 2 low, 2
    // in total.
    AHigh = Octave_GetHighDotCount(AOctave);
    ALow = Octave_GetLowDotCount(AOctave);
    ATotal = Octave_GetDotCount(AOctave);
}

bool Octave_IsHigh(TVyx4Octave AOctave) { return AOctave > 0; }

void Accidental_Cycle(TVyx4Accidental &AAccidental)
{
    switch (AAccidental) {
    case ssNone: AAccidental = ssSharp; break;
    case ssSharp: AAccidental = ssFlat; break;
    case ssFlat: AAccidental = ssNatural; break;
    default: AAccidental = ssNone; break;
    }
}

// ---------------------------------------------------------------------------------------
// Meter
// ---------------------------------------------------------------------------------------

TrecVyx4Meter TrecVyx4Meter::Create(int32_t AFenZi, int32_t AFenMu)
{
    TrecVyx4Meter m;
    m.Initialize(AFenZi, AFenMu);
    return m;
}

void TrecVyx4Meter::Initialize(int32_t AFenZi, int32_t AFenMu)
{
    FenZi = AFenZi;
    FenMu = AFenMu;
}

void TrecVyx4Meter::SetToDefault() { Initialize(4, 4); }
// 0/0 is invalid through its denominator; a numerator of 0 alone would be a free-beat meter.
void TrecVyx4Meter::SetToInvalid() { Initialize(0, 0); }

void TrecVyx4Meter::Check()
{
    if (!IsValid())
        SetToDefault();
}

bool TrecVyx4Meter::IsValid() const
{
    // A numerator of 0 passes, since 0/4 is the free-beat meter; IsValidAndNonFreeBeat excludes
    // it. The denominator may be any number from 1 to 9, not only a power of two.
    return FenZi >= 0 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9;
}

bool TrecVyx4Meter::IsValidAndNonFreeBeat() const
{
    return FenZi >= 1 && FenZi <= 99 && FenMu >= 1 && FenMu <= 9;
}

bool TrecVyx4Meter::Equal(const TrecVyx4Meter &Another) const
{
    return FenZi == Another.FenZi && FenMu == Another.FenMu;
}

float TrecVyx4Meter::GetFullDV() const
{
    // A free-beat meter has no fixed measure length and gives 0, so callers must not divide by the
    // result unchecked.
    if (FenZi <= 0 || FenMu <= 0)
        return 0.0f;
    // Measure length in quarter notes, converted to float before dividing so that no fraction is
    // lost: 6/8 gives 0.75 * 4 = 3.
    return float(FenZi) / float(FenMu) * 4.0f;
}

float TrecVyx4Meter::GetDVPerBeat() const
{
    return FenMu == 8 ? 0.5f : 1.0f;
}

// Length of one beat group in quarter notes. For 6/8 it is 1.5, so a measure of length 3 holds two
// groups.
float TrecVyx4Meter::GetDurationForDVGroup(bool bUCDVIs4thDotForMeter38) const
{
    if (FenMu != 8)
        return 1.0f;
    if (FenZi == 6 || FenZi == 9 || FenZi == 12)
        return 1.5f;
    // 3/8 is the one meter that depends on the option: either one group of 1.5 or three groups of
    // 0.5.
    if (FenZi == 3 && bUCDVIs4thDotForMeter38)
        return 1.5f;
    return 0.5f;
}

bool TrecVyx4Meter::DurationForDVGroupIs4th(bool bUCDVIs4thDotForMeter38) const
{
    return Math_SameValue(0.01f, 1.0f, GetDurationForDVGroup(bUCDVIs4thDotForMeter38));
}

bool TrecVyx4Meter::DurationForDVGroupIs8th(bool bUCDVIs4thDotForMeter38) const
{
    return Math_SameValue(0.01f, 0.5f, GetDurationForDVGroup(bUCDVIs4thDotForMeter38));
}

bool TrecVyx4Meter::DurationForDVGroupIs4thDot(bool bUCDVIs4thDotForMeter38) const
{
    return Math_SameValue(0.01f, 1.5f, GetDurationForDVGroup(bUCDVIs4thDotForMeter38));
}

TVyx4UCDV TrecVyx4Meter::GetUCDV(bool bUCDVIs4thDotForMeter38) const
{
    if (DurationForDVGroupIs4thDot(bUCDVIs4thDotForMeter38))
        return dvgiuc4thDot;
    if (DurationForDVGroupIs8th(bUCDVIs4thDotForMeter38))
        return dvgiuc8th;
    // What is left is the group length 1.0, which covers the meters whose denominator is not 8.
    return dvgiuc4th;
}

// Read from the document options at each call, so the overloads without a parameter follow an
// option change at once. Use the overloads with the parameter for a result that does not depend on
// this global setting.
static bool SpecialMeter38Is4thDot() { return DocOptions().Param_SpecialMeter.bUCDVIs4thDotForMeter38; }

float TrecVyx4Meter::GetDurationForDVGroup() const { return GetDurationForDVGroup(SpecialMeter38Is4thDot()); }
bool TrecVyx4Meter::DurationForDVGroupIs4th() const { return DurationForDVGroupIs4th(SpecialMeter38Is4thDot()); }
bool TrecVyx4Meter::DurationForDVGroupIs8th() const { return DurationForDVGroupIs8th(SpecialMeter38Is4thDot()); }
bool TrecVyx4Meter::DurationForDVGroupIs4thDot() const { return DurationForDVGroupIs4thDot(SpecialMeter38Is4thDot()); }
TVyx4UCDV TrecVyx4Meter::GetUCDV() const { return GetUCDV(SpecialMeter38Is4thDot()); }

QString TrecVyx4Meter::ToABCString(bool bWithDaKuoHao) const
{
    const QString s = QString::number(FenZi) + QLatin1Char('/') + QString::number(FenMu);
    return bWithDaKuoHao ? QLatin1Char('{') + s + QLatin1Char('}') : s;
}

TTact TrecVyx4Meter::ToTact() const
{
    // A free-beat meter has the numerator 0, so it is passed on as 1/4 instead.
    if (IsFreeBeat())
        return TTact::Create(1, 4);
    return TTact::Create(FenZi, FenMu);
}

QStringList TrecVyx4Meter::AllMetersList()
{
    QStringList list;
    list.reserve(ListCount);
    // Texts come out in MeterList order; IndexOf by text depends on this, because it returns the
    // position in this list.
    for (const MeterEntry &e : MeterList) {
        if (e.FenZi == 0)
            list.append(QStringLiteral("散板"));
        else
            list.append(QString::number(e.FenZi) + QLatin1Char('/') + QString::number(e.FenMu));
    }
    return list;
}

TrecVyx4Meter TrecVyx4Meter::FromIndex(int32_t AIndex)
{
    // An index out of range gives the invalid 0/0, which differs from the free-beat entry 0/4 at
    // index 0.
    if (AIndex < 0 || AIndex >= ListCount)
        return Create(0, 0);
    return Create(MeterList[AIndex].FenZi, MeterList[AIndex].FenMu);
}

int32_t TrecVyx4Meter::IndexOf(int32_t AFenZi, int32_t AFenMu)
{
    // Both numbers must match exactly, without reducing: 4/8 is not found as 2/4, and a numerator
    // of 0 is found only with the denominator 4.
    for (int32_t i = 0; i < ListCount; ++i)
        if (MeterList[i].FenZi == AFenZi && MeterList[i].FenMu == AFenMu)
            return i;
    return -1;
}

int32_t TrecVyx4Meter::IndexOf() const
{
    return IndexOf(FenZi, FenMu);
}

int32_t TrecVyx4Meter::IndexOf(const QString &AText)
{
    // The text has to be exactly as listed: "6/8" gives 16, while the braced form "{6/8}" gives
    // -1.
    return int32_t(AllMetersList().indexOf(AText));
}

// ---------------------------------------------------------------------------------------
// Key signature
// ---------------------------------------------------------------------------------------

void TrecVyx4KeySignature::SetToDefault()
{
    MainKey = 0;
    Accidental = 0;
    bWithOneIs = false;
    DigitWithinOneIs = 1;
}

void TrecVyx4KeySignature::SetToInvalid()
{
    MainKey = -1;
    Accidental = 0;
    bWithOneIs = false;
    DigitWithinOneIs = 0;
}

bool TrecVyx4KeySignature::SameWith(const TrecVyx4KeySignature &Another) const
{
    // The "1=" prefix and its digit are display details and are ignored, so C and 1=C are the same
    // key.
    return MainKey == Another.MainKey && Accidental == Another.Accidental;
}

void TrecVyx4KeySignature::FromKey12(int32_t AKey)
{
    // Adding 60, a multiple of 12, makes keys down to -60 non-negative without changing the
    // remainder: -3 becomes 57, remainder 9, which is A. The 64-bit sum cannot overflow.
    const int64_t n = int64_t(AKey) + 60;
    const int64_t r = n % 12; // keeps the sign of n
    // Only possible for keys below -60; the signature then keeps its old value.
    if (r < 0)
        return;
    struct KeyEntry
    {
        int8_t MainKey;
        int8_t Accidental;
    };
    // One fixed spelling per semitone: #C, bE, #F, bA and bB for the notes between the letters.
    // Another spelling such as bD is therefore not restored after ToKey12.
    static constexpr KeyEntry Keys[12] = {
        {0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0}, {3, 0}, {3, 1}, {4, 0}, {5, -1}, {5, 0}, {6, -1}, {6, 0},
    };
    MainKey = Keys[r].MainKey;
    Accidental = Keys[r].Accidental;
}

int32_t TrecVyx4KeySignature::ToKey12() const
{
    // Semitones from C by letter and accidental (flat, none, sharp), kept within -3 to 8.
    static constexpr int8_t Key12[7][3] = {
        {-1, 0, 1}, {1, 2, 3}, {3, 4, 5}, {4, 5, 6}, {6, 7, 8}, {8, -3, -2}, {-2, -1, 0},
    };
    // An invalid key gives 0, the same as C, so callers who need the difference must ask IsValid
    // first.
    if (!IsValid())
        return 0;
    const int32_t column = Accidental < 0 ? 0 : (Accidental > 0 ? 2 : 1);
    // Example: for letter A the row holds 8 for bA, -3 for A and -2 for #A. Key 9 given to
    // FromKey12 thus returns as -3, the same note an octave lower.
    return Key12[MainKey][column];
}

QString TrecVyx4KeySignature::ToABCString(bool bWithDaKuoHao) const
{
    if (!IsValid())
        return QString();
    static constexpr char Letters[] = "CDEFGAB";
    QString s = QString(QLatin1Char(Letters[MainKey]));
    // The accidental stands before the letter, and the steps below wrap it further from the
    // outside: "bE", then "1=bE", then "{1=bE}".
    if (Accidental < 0)
        s.prepend(QLatin1Char('b'));
    else if (Accidental > 0)
        s.prepend(QLatin1Char('#'));
    if (bWithOneIs) {
        if (DigitWithinOneIs >= 1 && DigitWithinOneIs <= 7)
            s.prepend(QString::number(DigitWithinOneIs) + QLatin1Char('='));
        else
            s.prepend(QStringLiteral("1="));
    }
    if (bWithDaKuoHao)
        s = QLatin1Char('{') + s + QLatin1Char('}');
    return s;
}

void TrecVyx4KeyAndMeters::SetToDefault()
{
    Key.SetToDefault();
    Meters.clear();
}

void TrecVyx4KeyAndMeters::SetToInvalid()
{
    Key.SetToInvalid();
    Meters.clear();
}

bool TrecVyx4KeyAndMeters::MetersIsValid() const
{
    // One valid meter is enough, and a free-beat meter counts as valid. An empty list gives false,
    // which is the state after SetToDefault as well as SetToInvalid.
    return std::any_of(Meters.begin(), Meters.end(), [](const TrecVyx4Meter &m) { return m.IsValid(); });
}

bool EnumFromOrd(int32_t AValue, TVyx4DigitFace &AResult)
{
    // The limits are the first and last enumerators, so a face added after dfFace3 is refused
    // until this line names it.
    if (AValue < dfFace0 || AValue > dfFace3)
        return false;
    AResult = TVyx4DigitFace(AValue);
    return true;
}

bool EnumFromOrd(int32_t AValue, TVyx4NoteSubStyle &AResult)
{
    if (AValue < nssNormal || AValue > nssItalicGrace)
        return false;
    AResult = TVyx4NoteSubStyle(AValue);
    return true;
}

// ---------------------------------------------------------------------------------
// Capped texts inside records and blank texts

QString CappedText_Cut(const QString &S, qsizetype ACapacity)
{
    // Capacity is counted in UTF-16 units, not visible characters. With capacity 4, three letters
    // followed by an emoji make 5 units; the cut would fall inside the emoji, so the next step
    // reduces 4 to 3.
    qsizetype n = std::min(S.size(), ACapacity);
    // Never keep half of a surrogate pair at the cut.
    if (n < S.size() && n > 0 && S.at(n - 1).isHighSurrogate())
        --n;
    // The text also ends before its first zero character, whichever of the two cuts comes first.
    const qsizetype zero = S.indexOf(QChar(0));
    if (zero >= 0 && zero < n)
        n = zero;
    return n == S.size() ? S : S.left(n);
}

QString CharArray1_ToString(const TVyx4CharArray1 &A) { return A.ToString(); }
TVyx4CharArray1 CharArray1_FromString(const QString &S) { return TVyx4CharArray1::FromString(S); }
QString CharArray2_ToString(const TVyx4CharArray2 &A) { return A.ToString(); }
TVyx4CharArray2 CharArray2_FromString(const QString &S) { return TVyx4CharArray2::FromString(S); }

bool ABC_IsBlankText(const QString &S)
{
    // Tabs, line breaks and other control characters count as blank along with the space, and so
    // does an empty text. Wider blanks such as the ideographic space U+3000 do not.
    for (QChar c : S)
        if (c.unicode() > u' ')
            return false;
    return true;
}

void ABC_DeleteBlankStrings(QStringList &AList)
{
    // Empty entries go as well, and the remaining ones keep their order. Indices into the list
    // taken before the call may no longer fit.
    AList.removeIf([](const QString &s) { return ABC_IsBlankText(s); });
}
