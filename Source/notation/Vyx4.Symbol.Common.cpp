/*
 * Decides which parts of a note or other symbol a hide level suppresses, and converts a symbol's
 * control options to and from text of the form {C:coefficient,display,underline}. The hide tests
 * build on a few base tests and are packed into one slot mask. Writing and reading share the
 * keyword tables, so what is written can be matched again. The scanners nest from braces to body
 * to coefficient and keywords. Each resets its result first, leaves AEnd at -1 on failure, and
 * otherwise sets AEnd to the last character taken, so the next one to read is AEnd + 1.
 */
#include "notation/Vyx4.Symbol.Common.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "notation/Vyx4.ABC.Common.h"

#include <cmath>

// ---------------------------------------------------------------------------------
// Hide levels

namespace {

// Indexed by the ordinal of the hide level, both when writing and when a matched index is turned
// back into a level. Reordering entries changes the meaning of text already stored.
constexpr QStringView DisplayElementKeywords[] = {
    u"All", u"None", u"UnderlineOnly", u"DigitExclude", u"UnderlineOnly2", u"DigitExclude2", u"Other", u"Note",
};
// Catches a missing or extra keyword only; a wrong order still compiles.
static_assert(std::size(DisplayElementKeywords) == Vyx4SymbolHideLevelCount);

constexpr QStringView UnderlineConnectKeywords[] = {u"Auto", u"Connect", u"Unconnect"};
static_assert(std::size(UnderlineConnectKeywords) == Vyx4UnderlineConnectTypeCount);

bool InLevels(TVyx4SymbolHideLevel L, std::initializer_list<TVyx4SymbolHideLevel> Levels)
{
    for (TVyx4SymbolHideLevel x : Levels)
        if (x == L)
            return true;
    return false;
}

} // namespace

// A range test on ordinals: a level placed between shlAll and shlNote in the enum hides the digit,
// and with it the accidental, without being named here.
bool HideLevel_HidesDigit(TVyx4SymbolHideLevel ALevel)
{
    return ALevel >= shlAll && ALevel <= shlNote;
}

bool HideLevel_HidesAccidental(TVyx4SymbolHideLevel ALevel)
{
    return HideLevel_HidesDigit(ALevel);
}

// Listed level by level, since shlDurationExclude and shlDurationExclude2 drop the dots while
// keeping the underlines.
bool HideLevel_HidesOctaveDots(TVyx4SymbolHideLevel ALevel)
{
    return InLevels(ALevel, {shlAll, shlDurationExclude, shlDurationExclude2, shlNote});
}

// Underlines, right dots, right lines and grace notes go only when the whole note goes, so a
// change to HideLevel_HidesNote reaches all four.
bool HideLevel_HidesUnderlines(TVyx4SymbolHideLevel ALevel)
{
    return HideLevel_HidesNote(ALevel);
}

bool HideLevel_HidesRightDots(TVyx4SymbolHideLevel ALevel)
{
    return HideLevel_HidesNote(ALevel);
}

bool HideLevel_HidesRightLines(TVyx4SymbolHideLevel ALevel)
{
    return HideLevel_HidesNote(ALevel);
}

bool HideLevel_HidesGrace(TVyx4SymbolHideLevel ALevel)
{
    return HideLevel_HidesNote(ALevel);
}

// The two levels differ beyond the note: shlAll also hides the other symbols, shlNote leaves them
// shown.
bool HideLevel_HidesNote(TVyx4SymbolHideLevel ALevel)
{
    return ALevel == shlAll || ALevel == shlNote;
}

// shlDurationExclude2 is listed and shlDurationExclude is not: the first reaches symbols other
// than notes, the second leaves them alone.
bool HideLevel_HidesNonNoteSymbol(TVyx4SymbolHideLevel ALevel)
{
    return InLevels(ALevel, {shlAll, shlDurationExclude2, shlDigitOnly2, shlOther});
}

bool HideLevel_HidesAll(TVyx4SymbolHideLevel ALevel)
{
    return ALevel == shlAll;
}

// One bit per note slot, set when the slot is hidden: from bit 0 up, digit, accidental, octave
// dots, underlines, right dots, right lines, grace notes. All seven set gives 127, none set gives
// 0.
uint8_t HideLevel_GetNoteSlotMask(TVyx4SymbolHideLevel ALevel)
{
    uint8_t m = 0;
    if (HideLevel_HidesDigit(ALevel))
        m |= 1u << 0;
    if (HideLevel_HidesAccidental(ALevel))
        m |= 1u << 1;
    if (HideLevel_HidesOctaveDots(ALevel))
        m |= 1u << 2;
    if (HideLevel_HidesUnderlines(ALevel))
        m |= 1u << 3;
    if (HideLevel_HidesRightDots(ALevel))
        m |= 1u << 4;
    if (HideLevel_HidesRightLines(ALevel))
        m |= 1u << 5;
    if (HideLevel_HidesGrace(ALevel))
        m |= 1u << 6;
    return m;
}

// A value out of range leaves AResult untouched, so a default the caller stored beforehand
// survives.
bool EnumFromOrd(int32_t AValue, TVyx4SymbolHideLevel &AResult)
{
    if (AValue < 0 || AValue >= Vyx4SymbolHideLevelCount)
        return false;
    AResult = TVyx4SymbolHideLevel(AValue);
    return true;
}

bool EnumFromOrd(int32_t AValue, TVyx4UnderlineConnectType &AResult)
{
    if (AValue < 0 || AValue >= Vyx4UnderlineConnectTypeCount)
        return false;
    AResult = TVyx4UnderlineConnectType(AValue);
    return true;
}

// ---------------------------------------------------------------------------------
// Control options

void TrecVyx4SymbolControlOptions_AWCoef::SetToDefault()
{
    AWCoef = 0.0f;
    RightLineSpacingCoefArray.fill(0.0f);
}

// Keeps right-line spacings in proportion to the advance width. Going from 2.0 to 3.0 gives a
// factor of 1.5, so a locked spacing of 0.4 becomes 0.6.
void TrecVyx4SymbolControlOptions_AWCoef::ChangeAWCoef(float AValue)
{
    // Zero means unlocked, so it is handled before any scaling, which would flatten the spacings
    // to zero.
    if (AValue == 0.0f) {
        Unlock();
        return;
    }
    if (AWCoefIsLocked()) {
        if (RightLineSpacingCoefIsLocked()) {
            // Must be computed before AWCoef is overwritten, as it needs the old value.
            const float f = AValue / AWCoef;
            for (float &c : RightLineSpacingCoefArray)
                c *= f;
        }
        AWCoef = AValue;
    } else {
        AWCoef = AValue;
        // A coefficient that was not locked gives no base to scale from, so the spacings start
        // unlocked.
        UnlockRightLineSpacing();
    }
}

// A coefficient of 1.25 with a first locked spacing of 0.5 gives text starting "1.250(0.500". Zero
// spacings are still written, as a bare 0, because a spacing is known by its place in the list.
QString TrecVyx4SymbolControlOptions_AWCoef::ToABCText() const
{
    if (IsDefault())
        return QStringLiteral("0");
    QString s = FormatFixed(double(AWCoef), 3);
    if (RightLineSpacingCoefIsLocked()) {
        s += u'(';
        for (size_t i = 0; i < RightLineSpacingCoefArray.size(); ++i) {
            if (i > 0)
                s += u',';
            const float c = RightLineSpacingCoefArray[i];
            s += c == 0.0f ? QStringLiteral("0") : FormatFixed(double(c), 3);
        }
        s += u')';
    }
    return s;
}

void TrecVyx4SymbolControlOptions::SetToDefault()
{
    AWCoef.SetToDefault();
    HideLevel = shlNone;
    UnderlineConnectType = ulctAuto;
}

// Options that are all default give an empty string, without braces.
QString TrecVyx4SymbolControlOptions::ToABCText() const
{
    if (IsDefault_All())
        return QString();
    QString s = QStringLiteral("{C:") + AWCoef.ToABCText();
    // The fields are positional: a changed underline connection forces the display keyword out
    // before it, even when the hide level is the default.
    if (!IsDefault_DisplayElement_UnderlineConnect()) {
        s += u',' + ABC_DisplayElementText(HideLevel);
        if (!IsDefault_UnderlineConnect())
            s += u',' + ABC_UnderlineConnectTypeText(UnderlineConnectType);
    }
    s += u'}';
    return s;
}

QString ABC_DisplayElementText(TVyx4SymbolHideLevel ALevel)
{
    if (int32_t(ALevel) >= Vyx4SymbolHideLevelCount)
        return QString();
    return DisplayElementKeywords[ALevel].toString();
}

QString ABC_UnderlineConnectTypeText(TVyx4UnderlineConnectType AType)
{
    if (int32_t(AType) >= Vyx4UnderlineConnectTypeCount)
        return QString();
    return UnderlineConnectKeywords[AType].toString();
}

bool ABC_ScanDisplayElement(const QString &AText, const TQvRange &ARange, TVyx4SymbolHideLevel &ALevel,
                            int32_t &AEnd)
{
    ALevel = shlNone;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t idx = -1, end = -1;
    // The longest match matters: "UnderlineOnly" is also the start of "UnderlineOnly2", and a
    // shorter match would leave the 2 unread.
    if (!ABC_MatchLongestKeyword(AText, ARange, DisplayElementKeywords, false, true, end, idx))
        return false;
    if (!EnumFromOrd(idx, ALevel))
        return false;
    AEnd = end;
    return true;
}

bool ABC_ScanUnderlineConnectType(const QString &AText, const TQvRange &ARange, TVyx4UnderlineConnectType &AType,
                                  int32_t &AEnd)
{
    AType = ulctAuto;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t idx = -1, end = -1;
    if (!ABC_MatchLongestKeyword(AText, ARange, UnderlineConnectKeywords, false, true, end, idx))
        return false;
    if (!EnumFromOrd(idx, AType))
        return false;
    AEnd = end;
    return true;
}

bool ABC_ScanAWCoef(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions_AWCoef &AAWCoef,
                    int32_t &AEnd)
{
    AAWCoef.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    float v = 0.0f;
    int32_t e = -1;
    if (!ABC_ScanFloat(AText, ARange, false, v, e))
        return false;
    if (Math_IsNegative(0.01f, v))
        return false;
    // Kept at the three decimals they are written with: a coefficient that writes as
    // "0.000" would otherwise be locked when read and unlocked when read again.
    const auto writtenValue = [](float AValue) { return std::round(AValue * 1000.0f) / 1000.0f; };
    AAWCoef.AWCoef = writtenValue(v);
    AEnd = e;

    const int32_t last = ARange.GetEndIndex();
    // The end test comes first, so the character at e + 1 is read only inside the range.
    if (e >= last || AText.at(e + 1) != u'(')
        return true;
    const int32_t close = ABC_FindInRange(AText, TQvRange::Create2(e + 2, last), u")");
    if (close < 0)
        return true; // the number alone
    const TArrayOfTQvRange parts = ABC_SplitRange(AText, TQvRange::Create2(e + 2, close - 1), u',', false, true);
    // Spacings beyond the array are ignored. The first unreadable or negative one ends the loop:
    // earlier ones are kept, later ones stay 0, and the text up to the bracket still counts as
    // taken.
    for (size_t i = 0; i < parts.size() && i < AAWCoef.RightLineSpacingCoefArray.size(); ++i) {
        float c = 0.0f;
        int32_t ce = -1;
        if (!ABC_ScanFloat(AText, parts[i], false, c, ce) || c < 0.0f)
            break;
        AAWCoef.RightLineSpacingCoefArray[i] = writtenValue(c);
    }
    AEnd = close;
    return true;
}

// Only "C:" and a coefficient are required. In "C:1.250,None,Connect" starting at 0, the
// coefficient ends at 6, the comma at 7 is checked, "None" ends at 11 and "Connect" at 19, which
// becomes AEnd.
bool ABC_ScanControlOptionsBody(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions &AOptions,
                                int32_t &AEnd)
{
    AOptions.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 2)
        return false;
    if (!ABC_MatchKeyword(AText, TQvRange::Create(ARange.StartIndex, 2), u"C:", false, true))
        return false;
    const int32_t last = ARange.GetEndIndex();
    const int32_t awStart = ARange.StartIndex + 2;
    if (awStart > last)
        return false;
    int32_t e = -1;
    if (!ABC_ScanAWCoef(AText, TQvRange::Create2(awStart, last), AOptions.AWCoef, e))
        return false;
    AEnd = e;
    if (e >= last || AText.at(e + 1) != u',')
        return true;

    const TArrayOfTQvRange parts = ABC_SplitRange(AText, TQvRange::Create2(e + 2, last), u',', true, true);
    if (parts.empty())
        return true;
    int32_t pe = -1;
    // An unreadable display keyword is no failure: the coefficient stands, and AEnd stays before
    // the comma. The underline field is then not tried.
    if (!ABC_ScanDisplayElement(AText, parts[0], AOptions.HideLevel, pe))
        return true;
    AEnd = pe;
    if (parts.size() >= 2 && ABC_ScanUnderlineConnectType(AText, parts[1], AOptions.UnderlineConnectType, pe))
        AEnd = pe;
    return true;
}

bool ABC_ScanControlOptions(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolControlOptions &AOptions,
                            int32_t &AEnd)
{
    AOptions.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'{')
        return false;
    TQvRange inner;
    int32_t close = -1;
    if (!ABC_GetDelimitedRange(AText, ARange, u"{", u"}", inner, close) || inner.Length <= 0)
        return false;
    int32_t e = -1;
    if (!ABC_ScanControlOptionsBody(AText, inner, AOptions, e)) {
        AOptions.SetToDefault();
        return false;
    }
    // Takes the end of the delimited text rather than e, so anything in the braces that the body
    // scanner left unread is skipped.
    AEnd = close;
    return true;
}
