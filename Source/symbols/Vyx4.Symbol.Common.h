// Records shared by the notation symbols: the control options that every basic symbol
// (note, barline, accompaniment marker, meter, text, Return) carries with their text
// form and the hide-level rules, and the records in which the score model keeps what it
// computes about symbols, measures and lines while it builds and lays out a score.
#pragma once

#include "core/MyUtils.Range.h"

#include <QString>

#include <array>
#include <cstdint>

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
