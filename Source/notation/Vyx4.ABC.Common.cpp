// The score-text scanner. Every routine checks its range before it reads, so no input
// can make it read outside the text; lengths are compared in 64 bits.
#include "notation/Vyx4.ABC.Common.h"

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.KeywordIndex.h"

#include <QChar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
constexpr char16_t TAB = u'\t';

// A position outside the text reads as 0 instead of failing, so callers can look one character
// before or after a match without a test of their own. The index is 64 bits wide so that adding 1
// to the largest 32-bit position cannot wrap.
inline char16_t At(const QString &T, int64_t I)
{
    return (I >= 0 && I < T.size()) ? T.at(qsizetype(I)).unicode() : char16_t(0);
}

// The range from AStart to AEnd inclusive; empty or negative when AEnd < AStart, which
// the guard refuses.
inline TQvRange Span(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// ABC_IsAsciiLetter, inline for the keyword comparisons: setting bit 5 maps exactly the
// letters "A".."Z" and "a".."z" onto "a".."z".
inline bool IsAsciiLetterFast(char16_t C) { return char16_t((C | 0x20) - u'a') < 26; }

// ABC_IsDigitChar and ABC_HexDigitValue for the number scanners of this file: the
// exported ones are real calls here (the library is built position-independent, so they
// could be replaced at link time and are not inlined).
inline bool IsDigitFast(char16_t C) { return char16_t(C - u'0') < 10; }
inline int32_t DecDigitFast(char16_t C) { return IsDigitFast(C) ? int32_t(C - u'0') : -1; }
inline int32_t HexDigitFast(char16_t C)
{
    if (IsDigitFast(C))
        return C - u'0';
    // Only "A".."F" and "a".."f" land in "a".."f" once bit 5 is set, so one range test covers both
    // cases: "B" (0x42) becomes 0x62 and gives 11. Digits have to be dealt with before this.
    const char16_t lower = char16_t(C | 0x20);
    return (lower >= u'a' && lower <= u'f') ? lower - u'a' + 10 : -1;
}

inline bool AsciiSameNoCase(char16_t A, char16_t B)
{
    // When A is a letter and the two agree with bit 5 set, B is the same letter.
    return A == B || (IsAsciiLetterFast(A) && (A | 0x20) == (B | 0x20));
}

// Exact comparison, case included. A string that would reach past the text's end does not match;
// an empty one would match at any position inside the text, which is why ABC_FindMatchingClose
// refuses empty brackets first.
inline bool MatchAt(const QString &T, int64_t APos, QStringView S)
{
    if (APos < 0 || APos + S.size() > T.size())
        return false;
    for (qsizetype i = 0; i < S.size(); ++i)
        if (T.at(qsizetype(APos + i)) != S.at(i))
            return false;
    return true;
}

// Both forms have a fixed width, which is what ABC_ScanDec5 and ABC_ScanHex4 count on: a digit
// that follows in the text is never taken into the code. A comma (44) becomes "\00044" in decimal
// and "\x002c" in hexadecimal, six characters either way.
QString NumericEscape(char16_t C, bool bDecimal)
{
    static const char16_t Hex[] = u"0123456789abcdef";
    QString S;
    S.reserve(6);
    S += u'\\';
    if (bDecimal) {
        // Five digits hold every UTF-16 code, the largest being 65535; the leading zeros must stay
        // because the reader takes exactly five.
        const unsigned V = C;
        S += QChar(char16_t(u'0' + V / 10000 % 10));
        S += QChar(char16_t(u'0' + V / 1000 % 10));
        S += QChar(char16_t(u'0' + V / 100 % 10));
        S += QChar(char16_t(u'0' + V / 10 % 10));
        S += QChar(char16_t(u'0' + V % 10));
    } else {
        S += u'x';
        S += QChar(Hex[(C >> 12) & 0xF]);
        S += QChar(Hex[(C >> 8) & 0xF]);
        S += QChar(Hex[(C >> 4) & 0xF]);
        S += QChar(Hex[C & 0xF]);
    }
    return S;
}

QString TrimmedBySeparators(const QString &S)
{
    if (S.isEmpty())
        return S;
    const TQvRange R = ABC_TrimRange(S, TQvRange::Create(0, int32_t(S.size())));
    // ABC_TrimRange gives an invalid range when S holds nothing but separators, and that becomes
    // an empty string here.
    return R.IsNonEmpty() ? S.mid(R.StartIndex, R.Length) : QString();
}

} // namespace

// ---------------------------------------------------------------------------------
// Character tests

char16_t ABC_UpperCharAt(const QString &AText, int32_t AIndex)
{
    // An index outside the text gives 0, which has no upper case and comes back as 0.
    return QChar(At(AText, AIndex)).toUpper().unicode();
}

bool ABC_IsCRAt(const QString &AText, int32_t AIndex) { return At(AText, AIndex) == CR; }
bool ABC_IsLFAt(const QString &AText, int32_t AIndex) { return At(AText, AIndex) == LF; }
bool ABC_IsCRLFAt(const QString &AText, int32_t AIndex)
{
    // The index is widened before 1 is added, so the largest 32-bit index does not overflow. A CR
    // that is the text's last character has 0 after it and is no pair.
    return At(AText, AIndex) == CR && At(AText, int64_t(AIndex) + 1) == LF;
}
bool ABC_IsLineBreakAt(const QString &AText, int32_t AIndex)
{
    const char16_t C = At(AText, AIndex);
    return C == CR || C == LF;
}
bool ABC_IsOpenBraceAt(const QString &AText, int32_t AIndex) { return At(AText, AIndex) == u'{'; }

bool ABC_IsSeparatorAt(const QString &AText, int32_t AIndex) { return ABC_IsSeparatorChar(At(AText, AIndex)); }
bool ABC_IsDigitChar(char16_t C) { return C >= u'0' && C <= u'9'; }
int32_t ABC_DecDigitValue(char16_t C) { return ABC_IsDigitChar(C) ? int32_t(C - u'0') : -1; }
int32_t ABC_HexDigitValue(char16_t C)
{
    if (ABC_IsDigitChar(C))
        return C - u'0';
    if (C >= u'a' && C <= u'f')
        return C - u'a' + 10;
    if (C >= u'A' && C <= u'F')
        return C - u'A' + 10;
    return -1;
}
bool ABC_IsAsciiLetter(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z'); }
// A plain threshold, not a list of scripts: full-width punctuation and the two halves of a
// surrogate pair count as well.
bool ABC_IsCJKChar(char16_t C) { return C > 0x2FFF; }
bool ABC_IsWesternWordChar(char16_t C)
{
    // The upper bound meets the lower bound of ABC_IsCJKChar, so no character belongs to both.
    // ASCII digits, the space and the other ASCII signs belong to neither.
    return ABC_IsAsciiLetter(C) || C == u'\'' || C == u'_' || (C >= 128 && C <= 0x2FFF);
}

// Each opening mark here has its closing partner in ABC_IsRightBiaoDian, such as 0x300A with
// 0x300B; a pair added to one list needs its other half in the other.
bool ABC_IsLeftBiaoDian(char16_t C)
{
    switch (C) {
    case u'(': case 0x2018: case 0x201C: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3016:
    case 0xFF08:
        return true;
    default:
        return false;
    }
}

bool ABC_IsRightBiaoDian(char16_t C)
{
    switch (C) {
    case u'!': case u')': case u',': case u'.': case u':': case u';': case u'?':
    case 0x2014: case 0x2019: case 0x201D: case 0x2026: case 0x3001: case 0x3002: case 0x300B: case 0x300D:
    case 0x300F: case 0x3011: case 0x3017: case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF1A: case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}

// A subset of ABC_IsRightBiaoDian: the closing brackets, 0x2019 and the dash 0x2014 are left out,
// while the closing quote 0x201D stays in.
bool ABC_IsPauseBiaoDian(char16_t C)
{
    switch (C) {
    case u'!': case u',': case u'.': case u':': case u';': case u'?':
    case 0x201D: case 0x2026: case 0x3001: case 0x3002: case 0xFF01: case 0xFF0C: case 0xFF1A: case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------
// Range and string tests

bool ABC_IsBlankRange(const QString &AText, const TQvRange &ARange)
{
    // A range the guard refuses counts as blank, so true does not mean that there are characters
    // to read. ABC_IsLettersOrDigits answers false in the same case.
    if (!ABC_IsValidRange(AText, ARange))
        return true;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i)
        if (!ABC_IsSeparatorAt(AText, i))
            return false;
    return true;
}

bool ABC_IsBlankLineRange(const QString &AText, const TQvRange &ARange)
{
    // Characters outside the text read as 0; only the part inside the text can be non-blank.
    const int64_t from = std::max<int64_t>(ARange.StartIndex, 0);
    // The range is cut to the text instead of being refused: in a text of 5 characters, start 3
    // and length 10 test positions 3 and 4. The end is taken in 64 bits, so a large length cannot
    // wrap. Blank here means a code up to the space, not the separator test that ABC_IsBlankRange
    // uses.
    const int64_t to = std::min<int64_t>(ARange.EndIndex64(), int64_t(AText.size()) - 1);
    for (int64_t i = from; i <= to; ++i)
        if (At(AText, i) > u' ')
            return false;
    return true;
}

// An empty string passes, since no character breaks the rule; a caller that needs content has to
// test for it separately.
bool ABC_IsCJKOrSpaceOnly(const QString &S)
{
    for (QChar c : S)
        if (!(c.unicode() > 0x2FFF || c.unicode() == u' '))
            return false;
    return true;
}

bool ABC_IsLettersOrDigits(const QString &AText, const TQvRange &ARange)
{
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        // The test is Unicode's, not ASCII's: a Chinese character is a letter here. Half of a
        // surrogate pair is neither letter nor digit and makes the answer false.
        const QChar c = AText.at(i);
        if (!(c.isLetter() || c.isDigit()))
            return false;
    }
    return true;
}

bool ABC_IsEllipsisText(const QString &S)
{
    if (S.isEmpty())
        return false;
    // Two spellings are accepted and not mixed: one or more 0x2026, or three or more full stops. A
    // single 0x2026 is enough, while ".." is not.
    if (S.at(0).unicode() == 0x2026) {
        for (QChar c : S)
            if (c.unicode() != 0x2026)
                return false;
        return true;
    }
    if (!S.startsWith(QLatin1String("...")))
        return false;
    for (QChar c : S)
        if (c != u'.')
            return false;
    return true;
}

bool ABC_IsEnclosedRange(const QString &AText, const TQvRange &ARange, char16_t AOpen, char16_t AClose)
{
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t e = ARange.GetEndIndex();
    if (At(AText, ARange.StartIndex) != AOpen || At(AText, e) != AClose)
        return false;
    // Matching first and last characters are not enough: the close that belongs to the first open
    // must be the last character. "{a}{b}" starts and ends with braces, but its first brace closes
    // at position 2, not 5, so it is not enclosed.
    return ABC_FindMatchingClose(AText, ARange, QStringView(&AOpen, 1), QStringView(&AClose, 1)) == e;
}

bool ABC_IsBracedRange(const QString &AText, const TQvRange &ARange)
{
    return ABC_IsEnclosedRange(AText, ARange, u'{', u'}');
}

bool ABC_IsBracedText(const QString &S)
{
    return ABC_IsBracedRange(S, TQvRange::Create(0, int32_t(S.size())));
}

bool ABC_RangeEqualsText(const QString &AText, const TQvRange &ARange, QStringView S, bool bIgnoreCase)
{
    // The lengths must agree, so this is equality and not a prefix test. Case is ignored through
    // Unicode upper case, whereas the keyword routines fold ASCII letters only.
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length != S.size())
        return false;
    for (int32_t i = 0; i < ARange.Length; ++i) {
        const QChar a = AText.at(ARange.StartIndex + i), b = S.at(i);
        // Most characters match as written: the case is looked up only for the others.
        if (a != b && (!bIgnoreCase || a.toUpper() != b.toUpper()))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Searches

int32_t ABC_FindInRange(const QString &AText, const TQvRange &ARange, QStringView ASub)
{
    // The string has to lie wholly inside the range, unlike a keyword match, which may run on past
    // the range end.
    if (!ABC_IsValidRange(AText, ARange) || ASub.isEmpty() || ASub.size() > ARange.Length)
        return -1;
    const qsizetype p = QStringView(AText).mid(ARange.StartIndex, ARange.Length).indexOf(ASub);
    // The search ran on a view that starts at the range, so its result is moved back to a position
    // in the whole text.
    return p < 0 ? -1 : int32_t(ARange.StartIndex + p);
}

int32_t ABC_FindFirstOfStrings(const QString &AText, const TQvRange &ARange, TABCKeywordTable AStrings,
                               int32_t &AStringIndex)
{
    AStringIndex = -1;
    int32_t best = -1;
    for (size_t i = 0; i < AStrings.size(); ++i) {
        const int32_t p = ABC_FindInRange(AText, ARange, AStrings[i]);
        // Only a strictly earlier position replaces the best one, so strings found at the same
        // place go to the one listed first. With "ab" and "a" on "xab" both are found at 1 and the
        // index stays 0.
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            AStringIndex = int32_t(i);
        }
    }
    return best;
}

int32_t ABC_FindFirstOfChars(const QString &AText, const TQvRange &ARange, QStringView AChars,
                             int32_t &ACharIndex)
{
    ACharIndex = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return -1;
    // The sets are a few characters long: a plain loop beats a library search per
    // character of the range.
    const QChar *const chars = AChars.data();
    const qsizetype count = AChars.size();
    for (int32_t p = ARange.StartIndex; p <= ARange.GetEndIndex(); ++p) {
        const QChar c = AText.at(p);
        // The position decides first and the order in AChars second; a character listed twice
        // reports its first index.
        for (qsizetype k = 0; k < count; ++k) {
            if (chars[k] == c) {
                ACharIndex = int32_t(k);
                return p;
            }
        }
    }
    return -1;
}

int32_t ABC_FindSeparator(const QString &AText, const TQvRange &ARange, bool bBackwards)
{
    if (!ABC_IsValidRange(AText, ARange))
        return -1;
    // The range lies inside the text: its characters are tested directly.
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    if (bBackwards) {
        // Backwards only changes the direction of the search: the result is still a position in
        // the whole text, that of the range's last separator.
        for (int32_t p = ARange.GetEndIndex(); p >= ARange.StartIndex; --p)
            if (ABC_IsSeparatorChar(text[p]))
                return p;
    } else {
        for (int32_t p = ARange.StartIndex; p <= ARange.GetEndIndex(); ++p)
            if (ABC_IsSeparatorChar(text[p]))
                return p;
    }
    return -1;
}

int32_t ABC_FindNonSeparator(const QString &AText, const TQvRange &ARange, bool bBackwards)
{
    if (!ABC_IsValidRange(AText, ARange))
        return -1;
    // The range lies inside the text: its characters are tested directly.
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    if (bBackwards) {
        for (int32_t p = ARange.GetEndIndex(); p >= ARange.StartIndex; --p)
            if (!ABC_IsSeparatorChar(text[p]))
                return p;
    } else {
        for (int32_t p = ARange.StartIndex; p <= ARange.GetEndIndex(); ++p)
            if (!ABC_IsSeparatorChar(text[p]))
                return p;
    }
    return -1;
}

int32_t ABC_FindTextEscaped(const QString &AText, const TQvRange &ARange, QStringView S, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || S.isEmpty())
        return -1;
    // A single blank or control character is looked for through the escapes, since it may be
    // written either way. A search for LF in the four characters "a\nb" returns 1 with AEnd at 2,
    // the last character of the escape. Any other string is searched for as written.
    if (S.size() == 1 && S.at(0).unicode() <= u' ') {
        const char16_t target = S.at(0).unicode();
        const int32_t e = ARange.GetEndIndex();
        for (int32_t p = ARange.StartIndex; p <= e;) {
            char16_t c = 0;
            int32_t ce = -1;
            // The whole rest of the range is handed over, not one character, because an escape
            // needs up to six.
            if (!ABC_ReadChar(AText, Span(p, e), c, ce))
                break;
            if (c == target) {
                AEnd = ce;
                return p;
            }
            // The step goes past the complete escape, so the characters of its spelling are never
            // tested as text of their own.
            p = ce + 1;
        }
        return -1;
    }
    const int32_t p = ABC_FindInRange(AText, ARange, S);
    if (p >= 0)
        AEnd = p + int32_t(S.size()) - 1;
    return p;
}

int32_t ABC_FindFirstOfTextsEscaped(const QString &AText, const TQvRange &ARange, TABCKeywordTable AStrings,
                                    int32_t &AStringIndex, int32_t &AEnd)
{
    AStringIndex = -1;
    AEnd = -1;
    int32_t best = -1;
    for (size_t i = 0; i < AStrings.size(); ++i) {
        int32_t e = -1;
        const int32_t p = ABC_FindTextEscaped(AText, ARange, AStrings[i], e);
        // As in ABC_FindFirstOfStrings, an equal position keeps the earlier entry. AEnd has to be
        // stored together with the index, because the match may be an escape longer than the
        // string searched for.
        if (p >= 0 && (best < 0 || p < best)) {
            best = p;
            AStringIndex = int32_t(i);
            AEnd = e;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------
// Range shaping

TQvRange ABC_TrimRange(const QString &AText, const TQvRange &ARange)
{
    const int32_t f = ABC_FindNonSeparator(AText, ARange, false);
    if (f < 0)
        return TQvRange::Invalid();
    // The forward search has found a character that is no separator, so the backward one finds
    // that one or a later one: it cannot fail, and the range holds at least one character.
    return Span(f, ABC_FindNonSeparator(AText, ARange, true));
}

TQvRange ABC_GetFirstWordRange(const QString &AText, const TQvRange &ARange)
{
    const int32_t f = ABC_FindNonSeparator(AText, ARange, false);
    if (f < 0)
        return TQvRange::Invalid();
    // The search starts on a character that is no separator, so a hit lies after it and the word
    // is never empty. Without a hit the word runs to the range end.
    const int32_t s = ABC_FindSeparator(AText, Span(f, ARange.GetEndIndex()), false);
    return Span(f, s < 0 ? ARange.GetEndIndex() : s - 1);
}

TQvRange ABC_RangeInsideBraces(const QString &AText, const TQvRange &ARange)
{
    if (ABC_IsBracedRange(AText, ARange))
        return TQvRange::Create(ARange.StartIndex + 1, ARange.Length - 2);
    return ARange;
}

QString ABC_GetRangeText(const QString &AText, const TQvRange &ARange)
{
    if (!ABC_IsValidRange(AText, ARange))
        return QString();
    return AText.mid(ARange.StartIndex, ARange.Length);
}

QString ABC_CopyRange(const QString &AText, const TQvRange &ARange)
{
    // A range that runs past the text is cut at its end instead of being refused: from a text of 5
    // characters, start 3 and length 10 copy the last two, where ABC_GetRangeText gives an empty
    // string.
    if (!ARange.IsNonEmpty() || ARange.StartIndex >= AText.size())
        return QString();
    return AText.mid(ARange.StartIndex, ARange.Length);
}

QString ABC_GetRangeTextWithoutBraces(const QString &AText, const TQvRange &ARange)
{
    return ABC_GetRangeText(AText, ABC_RangeInsideBraces(AText, ARange));
}

QString ABC_StripBraces(const QString &S)
{
    // One pair only: "{{a}}" becomes "{a}", and "{a}{b}" stays whole because its outer characters
    // are not a pair.
    if (ABC_IsBracedText(S))
        return S.mid(1, S.size() - 2);
    return S;
}

// ---------------------------------------------------------------------------------
// Keywords and brackets

bool ABC_MatchKeyword(const QString &AText, const TQvRange &ARange, QStringView AKeyword, bool bNeedSeparator,
                      bool bIgnoreCase)
{
    if (!ABC_IsValidRange(AText, ARange) || AKeyword.isEmpty())
        return false;
    // The comparison runs on the text, not cut at the range end.
    const int64_t s = ARange.StartIndex;
    if (s + AKeyword.size() > AText.size())
        return false;
    for (qsizetype i = 0; i < AKeyword.size(); ++i) {
        const char16_t a = AText.at(qsizetype(s + i)).unicode(), b = AKeyword.at(i).unicode();
        // Ignoring case covers the ASCII letters only; any other character must be identical.
        if (bIgnoreCase ? !AsciiSameNoCase(a, b) : a != b)
            return false;
    }
    if (bNeedSeparator) {
        const int64_t last = s + AKeyword.size() - 1;
        // A keyword that ends exactly at the range end needs nothing after it. Otherwise the next
        // character of the text decides, so "Title" is not taken from the start of "TitleX".
        if (last != ARange.EndIndex64() && !ABC_IsSeparatorChar(At(AText, last + 1)))
            return false;
    }
    return true;
}

bool ABC_MatchLongestKeyword(const QString &AText, const TQvRange &ARange, TABCKeywordTable ATable,
                             bool bNeedSeparator, bool bIgnoreCase, int32_t &AEnd, int32_t &AIndex)
{
    AEnd = -1;
    AIndex = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    // A table is tried at every barline and font usage: the keywords mostly differ in
    // their first character, so that test comes first and spares the whole comparison,
    // which then reads the characters directly. As with ABC_MatchKeyword, the comparison
    // runs on the text, not cut at the range end.
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int64_t s = ARange.StartIndex;
    const int64_t textSize = AText.size();
    const char16_t first = text[s];
    // The first character's side of AsciiSameNoCase, worked out once for the table.
    const bool firstFolds = bIgnoreCase && IsAsciiLetterFast(first);
    const char16_t firstFolded = char16_t(first | 0x20);
    qsizetype bestLen = 0;
    for (size_t i = 0; i < ATable.size(); ++i) {
        const QStringView keyword = ATable[i];
        const qsizetype n = keyword.size();
        // Only a longer keyword can replace the best one, so equally long matches go to the one
        // listed first. As bestLen starts at 0, this also skips empty keywords, and that is what
        // makes reading k[0] below possible.
        if (n <= bestLen || s + n > textSize)
            continue;
        const char16_t *const k = keyword.utf16();
        // The folded form is compared only when the text's first character is a letter and case is
        // ignored; other characters must be identical, as setting bit 5 would make unrelated signs
        // look alike.
        if (first != k[0] && !(firstFolds && (k[0] | 0x20) == firstFolded))
            continue;
        qsizetype j = 1;
        if (bIgnoreCase) {
            while (j < n && AsciiSameNoCase(text[s + j], k[j]))
                ++j;
        } else {
            while (j < n && text[s + j] == k[j])
                ++j;
        }
        if (j < n)
            continue;
        if (bNeedSeparator) {
            const int64_t last = s + n - 1;
            // A keyword rejected here leaves bestLen as it was, so a shorter one that does end at
            // a separator can still win.
            if (last != ARange.EndIndex64() && !ABC_IsSeparatorChar(At(AText, last + 1)))
                continue;
        }
        bestLen = n;
        AIndex = int32_t(i);
    }
    if (AIndex < 0)
        return false;
    // The end follows from the length alone, so it may lie past the range end, as the comparison
    // was not cut there.
    AEnd = ARange.StartIndex + int32_t(bestLen) - 1;
    return true;
}

int32_t ABC_FindMatchingClose(const QString &AText, const TQvRange &ARange, QStringView AOpen, QStringView AClose)
{
    // The range must begin with the opening string itself; this routine does not search for one.
    if (AOpen.isEmpty() || AClose.isEmpty() || !ABC_MatchKeyword(AText, ARange, AOpen, false, true))
        return -1;
    const int64_t e = ARange.EndIndex64();
    // With identical marks, as with quotes, there is no nesting: the next occurrence closes.
    // Trying the open first would only count deeper and never find an end.
    const bool same = AOpen == AClose;
    int32_t depth = 1;
    // One forward pass: at each position the open is tried before the close, which is
    // the same as looking for the earliest of the two with the open listed first.
    int64_t p = int64_t(ARange.StartIndex) + AOpen.size();
    while (p <= e) {
        if (!same && p + AOpen.size() - 1 <= e && MatchAt(AText, p, AOpen)) {
            ++depth;
            p += AOpen.size();
        } else if (p + AClose.size() - 1 <= e && MatchAt(AText, p, AClose)) {
            if (--depth == 0)
                return int32_t(p);
            p += AClose.size();
        } else {
            ++p;
        }
    }
    return -1;
}

bool ABC_GetDelimitedRange(const QString &AText, const TQvRange &ARange, QStringView AOpen, QStringView AClose,
                           TQvRange &AInner, int32_t &AEnd)
{
    AInner = TQvRange::Invalid();
    AEnd = -1;
    const int32_t c = ABC_FindMatchingClose(AText, ARange, AOpen, AClose);
    if (c < 0)
        return false;
    // Nothing between the brackets gives an empty inner range, but still success: for "{}" AInner
    // has length 0 and AEnd is 1. Callers must therefore go by the return value and not by AInner.
    AInner = Span(ARange.StartIndex + int32_t(AOpen.size()), c - 1);
    AEnd = c + int32_t(AClose.size()) - 1;
    return true;
}

// ---------------------------------------------------------------------------------
// Value scanners

namespace {

// The optional "-" and the digits of an integer from AStart to AEnd of AChars (a range the
// caller has checked): AMagnitude is their value without the sign and the result the last
// digit's position, -1 when there is no digit or the value does not fit 32 bits. Both
// number scanners read the text through it once, straight from its characters: every
// location and offset of every item line is a number or two.
inline int32_t ScanIntegerDigits(const char16_t *AChars, int32_t AStart, int32_t AEnd, bool &bNegative,
                                 int64_t &AMagnitude)
{
    int32_t p = AStart;
    bNegative = AChars[p] == u'-';
    if (bNegative)
        ++p;
    // The negative side reaches one further: -2147483648 is accepted and 2147483648 is refused.
    // Testing after each digit also keeps the 64-bit value small, however many digits follow.
    const int64_t limit = bNegative ? int64_t(1) << 31 : (int64_t(1) << 31) - 1;
    const int32_t first = p;
    int64_t v = 0;
    for (; p <= AEnd && IsDigitFast(AChars[p]); ++p) {
        v = v * 10 + (AChars[p] - u'0');
        if (v > limit)
            return -1; // too long for 32 bits: refused rather than wrapped
    }
    // Also the case of a "-" alone or at the range end: the loop bound keeps the character after
    // it unread.
    if (p == first)
        return -1;
    AMagnitude = v;
    return p - 1;
}

} // namespace

bool ABC_ScanInteger(const QString &AText, const TQvRange &ARange, int32_t &AValue, int32_t &AEnd)
{
    // Like the scanners that follow, this one sets its results before any check, so a failure
    // leaves a default value and AEnd at -1. The default looks like a real value; only the return
    // tells them apart.
    AValue = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    bool neg = false;
    int64_t v = 0;
    const int32_t end = ScanIntegerDigits(reinterpret_cast<const char16_t *>(AText.constData()), ARange.StartIndex,
                                          ARange.GetEndIndex(), neg, v);
    if (end < 0)
        return false;
    // The sign is applied in 64 bits and the result narrowed afterwards, because the magnitude
    // 2147483648 does not fit a positive 32-bit integer.
    AValue = int32_t(neg ? -v : v);
    AEnd = end;
    return true;
}

// Reads an optional "-", at least one digit and an optional fraction. ".5" and "+1" fail, and
// there is no exponent: "1e5" reads as 1 and ends on the "1". For "12.50" the whole part is 12 and
// the fraction 50 over 10 to the power 2, which makes 12.5.
bool ABC_ScanFloat(const QString &AText, const TQvRange &ARange, bool bWholeRange, float &AValue, int32_t &AEnd)
{
    AValue = 0.0f;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int32_t e = ARange.GetEndIndex();
    // The sign is kept apart from the whole part: in "-0.5" that part is 0 and would lose it. It
    // is applied once the fraction has been added to the magnitude.
    bool neg = false;
    int64_t whole = 0;
    const int32_t ie = ScanIntegerDigits(text, ARange.StartIndex, e, neg, whole);
    if (ie < 0)
        return false;
    double mag = double(whole);
    int32_t end = ie;
    if (ie < e && text[ie + 1] == u'.') {
        const int32_t q = ie + 2;
        end = ie + 1; // a point without digits ends the number
        if (q <= e && text[q] == u'-' && q + 1 <= e && IsDigitFast(text[q + 1]))
            return false; // "1.-5"
        if (q <= e && IsDigitFast(text[q])) {
            // Any number of fraction digits; those beyond the 18th cannot change a float.
            int64_t m = 0;
            int k = 0;
            int32_t p = q;
            for (; p <= e && IsDigitFast(text[p]); ++p) {
                // Digits past the 18th are still passed over, so AEnd covers the whole number, but
                // they no longer enter m. This keeps m inside 64 bits and k inside the table of
                // powers.
                if (k < 18) {
                    m = m * 10 + (text[p] - u'0');
                    ++k;
                }
            }
            // The powers of ten up to 10^22 are exact doubles, so the table gives what
            // std::pow(10.0, k) gives, without its cost on every number of the text.
            static constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                               1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
            mag += double(m) / Pow10[k];
            end = p - 1;
        }
    }
    // The number has to reach the very last character; anything left in the range, a blank
    // included, makes this a failure.
    if (bWholeRange && end != e)
        return false;
    AValue = float(neg ? -mag : mag);
    AEnd = end;
    return true;
}

bool ABC_ScanBoolean(const QString &AText, const TQvRange &ARange, bool bIgnoreCase, bool &AValue, int32_t &AEnd)
{
    // The order is fixed by the code below: the index chosen from the first character selects the
    // keyword, and entries 0 and 2 are the true ones.
    static const QStringView Table[] = {u"true", u"false", u"1", u"0"};
    AValue = false;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    // The four keywords differ in their first character, so at most one can match: it is
    // picked by that character and compared whole (like every keyword, on the text, not
    // cut at the range end).
    const char16_t first = AText.at(ARange.StartIndex).unicode();
    const char16_t folded = bIgnoreCase && IsAsciiLetterFast(first) ? char16_t(first | 0x20) : first;
    // Letters are tested in their folded form and digits as read. With case not ignored, "T" stays
    // "T" and picks nothing.
    const int32_t idx = folded == u't' ? 0 : folded == u'f' ? 1 : first == u'1' ? 2 : first == u'0' ? 3 : -1;
    if (idx < 0)
        return false;
    // The first character agrees already; the rest is compared here, on the characters
    // themselves (every attached text and mark ends in such flags).
    const QStringView keyword = Table[idx];
    const int64_t s = ARange.StartIndex;
    if (s + keyword.size() > AText.size())
        return false;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData()) + s;
    for (qsizetype i = 1; i < keyword.size(); ++i) {
        const char16_t a = text[i], b = keyword.utf16()[i];
        if (bIgnoreCase ? !AsciiSameNoCase(a, b) : a != b)
            return false;
    }
    AValue = idx == 0 || idx == 2;
    // No separator is asked for: "trueX" reads as true with AEnd on the "e". What may follow is
    // for the caller to decide from AEnd.
    AEnd = ARange.StartIndex + int32_t(Table[idx].size()) - 1;
    return true;
}

bool ABC_ScanString(const QString &AText, const TQvRange &ARange, QString &AValue, int32_t &AEnd)
{
    AValue.clear();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    // The range is taken as written, escapes included; ABC_ScanEscapedText is the one that decodes
    // them.
    AValue = AText.mid(ARange.StartIndex, ARange.Length);
    AEnd = ARange.GetEndIndex();
    return true;
}

bool ABC_ScanHex4(const QString &AText, const TQvRange &ARange, uint16_t &AValue, int32_t &AEnd)
{
    AValue = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 4)
        return false;
    unsigned v = 0;
    // Exactly four digits are read and a fifth is left alone, so the value cannot exceed 16 bits
    // and needs no overflow test, unlike five decimal digits.
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t d = ABC_HexDigitValue(AText.at(ARange.StartIndex + i).unicode());
        if (d < 0)
            return false;
        v = v * 16 + unsigned(d);
    }
    AValue = uint16_t(v);
    AEnd = ARange.StartIndex + 3;
    return true;
}

bool ABC_ScanDec5(const QString &AText, const TQvRange &ARange, uint16_t &AValue, int32_t &AEnd)
{
    AValue = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 5)
        return false;
    unsigned v = 0;
    // Leading zeros are part of the form: "00065" is the letter "A", while "65" followed by
    // anything but digits is refused.
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t d = ABC_DecDigitValue(AText.at(ARange.StartIndex + i).unicode());
        if (d < 0)
            return false;
        v = v * 10 + unsigned(d);
    }
    if (v > 0xFFFF)
        return false; // not a UTF-16 code; refused rather than wrapped
    AValue = uint16_t(v);
    AEnd = ARange.StartIndex + 4;
    return true;
}

namespace {
// "[" letters "]": each letter of ALetters (any case) sets the bit of its position.
bool ScanLetterSet(const QString &AText, const TQvRange &ARange, const char *ALetters, uint32_t &AValue,
                   int32_t &AEnd)
{
    AValue = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'[')
        return false;
    uint32_t v = 0;
    for (int32_t p = ARange.StartIndex + 1; p <= ARange.GetEndIndex(); ++p) {
        const char16_t c = AText.at(p).unicode();
        if (c == u']') {
            AValue = v;
            AEnd = p;
            return true;
        }
        // Only the text is raised to upper case, so ALetters must be given in capitals.
        const char16_t up = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        int bit = -1;
        for (int i = 0; ALetters[i]; ++i)
            if (up == char16_t(ALetters[i]))
                bit = i;
        // One unknown letter refuses the whole set, and AValue stays 0: the bits collected so far
        // are written only at the closing bracket.
        if (bit < 0)
            return false;
        // A repeated letter sets the same bit again, and the order of the letters does not matter.
        // With "BIUS", "[BU]" and "[ub]" both give 1 + 4 = 5, and "[]" succeeds with 0.
        v |= 1u << bit;
    }
    return false;
}
} // namespace

bool ABC_ScanFontStyle(const QString &AText, const TQvRange &ARange, TGPFontStyle &AValue, int32_t &AEnd)
{
    uint32_t v = 0;
    const bool ok = ScanLetterSet(AText, ARange, "BIUS", v, AEnd);
    AValue = TGPFontStyle(v); // B 1, I 2, U 4, S 8
    return ok;
}

bool ABC_ScanOcupyTypes(const QString &AText, const TQvRange &ARange, TVyx4AttachmentsOcupyTypes &AValue,
                        int32_t &AEnd)
{
    uint32_t v = 0;
    // The position in the string is the bit: U 1, D 2, L 4, R 8. Reordering the letters would
    // change the meaning of every set read.
    const bool ok = ScanLetterSet(AText, ARange, "UDLR", v, AEnd); // in the order of the enumeration
    AValue = TVyx4AttachmentsOcupyTypes(v);
    return ok;
}

bool ABC_ScanColor(const QString &AText, const TQvRange &ARange, TGPColor &AValue, int32_t &AEnd)
{
    AValue = MakeColor(255, 0, 0, 0);
    AEnd = -1;
    // Every accepted form is exactly nine characters long: "$" and eight hexadecimal digits, a
    // sign and eight decimal digits, or nine decimal digits. The range must therefore be trimmed
    // before it comes here.
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length != 9)
        return false;
    const int32_t s = ARange.StartIndex;
    uint32_t v = 0;
    if (AText.at(s) == u'$') {
        for (int32_t i = 1; i < 9; ++i) {
            const int32_t d = HexDigitFast(AText.at(s + i).unicode());
            if (d < 0)
                return false;
            v = v * 16 + uint32_t(d);
        }
    } else {
        int32_t i = 0;
        const bool neg = AText.at(s) == u'-';
        if (neg || AText.at(s) == u'+')
            ++i;
        int64_t n = 0;
        for (; i < 9; ++i) {
            const int32_t d = DecDigitFast(AText.at(s + i).unicode());
            if (d < 0)
                return false;
            n = n * 10 + d;
        }
        // "-16777216" gives 0xFF000000. Nine characters hold at most 999999999, so the 64-bit n
        // cannot overflow.
        v = uint32_t(neg ? -n : n); // a negative integer is the same 32 bits
    }
    AValue = v;
    AEnd = s + 8;
    return true;
}

// A key's position is its TVyx4FontUsage value, because ABC_ScanFontUsage casts the index. A new
// key has to go in at the same place as in the enumeration.
TABCKeywordTable ABC_FontUsageKeys()
{
    static const QStringView Keys[] = {
        u"Core",        u"Default",     u"Intro",       u"Title",       u"SubTitle",          u"SubTitle2",
        u"WordsByAndMusicBy", u"KeyAndMeters", u"Expression", u"Lyric", u"LyricPrefix", u"LyricVerseIndex",
        u"LyricExtra1", u"LyricExtra2", u"DrumPitch",   u"AuxInfo",     u"Text",              u"FangZi",
        u"AttachText1", u"AttachText2", u"AttachText3", u"AttachText4", u"PartName",          u"Memo1",
        u"Memo2",       u"Memo3",       u"Memo4",       u"WaterMark",
    };
    // This catches a missing or surplus key, but not two keys in the wrong order.
    static_assert(std::size(Keys) == Vyx4FontUsageCount);
    return Keys;
}

bool ABC_ScanFontUsage(const QString &AText, const TQvRange &ARange, TVyx4FontUsage &AValue, int32_t &AEnd)
{
    AValue = fuDefault;
    int32_t idx = -1;
    // Read for every attached text: the keys are grouped by first character once.
    static const TABCKeywordIndex Keys(ABC_FontUsageKeys());
    // A separator or the range end must follow the key, so a longer word that merely begins with a
    // key is no match. On failure AValue keeps fuDefault.
    if (!Keys.MatchLongest(AText, ARange, true, AEnd, idx))
        return false;
    AValue = TVyx4FontUsage(idx); // an index into the table of all usages
    return true;
}

bool ABC_ScanTempoMark(const QString &AText, const TQvRange &ARange, TVyx4TempoIsType &AType, int32_t &ABeats,
                       int32_t &AEnd)
{
    // The index found is cast to TVyx4TempoIsType, so the marks must stand in the order of that
    // enumeration.
    static const QStringView Table[] = {u"J=", u"J_=", u"J.=", u"J2=", u"J2.="};
    AType = tit4th;
    ABeats = 0;
    AEnd = -1;
    // The shortest mark is "J=" with two digits, since fewer than 10 beats are refused below.
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 4)
        return false;
    int32_t ke = -1, idx = -1;
    if (!ABC_MatchLongestKeyword(AText, ARange, Table, false, true, ke, idx))
        return false;
    int32_t v = 0, e = -1;
    // The number must follow the mark directly and lie from 10 to 500. "J2.=120" matches entry 4
    // and gives 120 beats, with AEnd on the last digit. A mark with nothing after it leaves an
    // empty range, which the integer scanner refuses.
    if (!ABC_ScanInteger(AText, Span(ke + 1, ARange.GetEndIndex()), v, e) || v < 10 || v > 500)
        return false;
    AType = TVyx4TempoIsType(idx);
    ABeats = v;
    AEnd = e;
    return true;
}

// ---------------------------------------------------------------------------------
// Escapes

bool ABC_ScanEscape(const QString &AText, const TQvRange &ARange, char16_t &AChar, int32_t &AEnd)
{
    AChar = 0;
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 2 || AText.at(ARange.StartIndex) != u'\\')
        return false;
    const int32_t s = ARange.StartIndex, e = ARange.GetEndIndex();
    const char16_t c = AText.at(s + 1).unicode();
    // A backslash before any character not handled here is no escape, a second backslash included.
    // That is why ABC_EscapeChar writes a backslash by its number.
    switch (c) {
    case u',':
        AChar = u',';
        break;
    case u'N': case u'n':
        AChar = LF;
        break;
    case u'R': case u'r':
        AChar = CR;
        break;
    case u'S': case u's':
        AChar = u' ';
        break;
    case u'T': case u't':
        AChar = TAB;
        break;
    case u'X': case u'x': {
        uint16_t v = 0;
        int32_t ve = -1;
        // The four digits start after the "x". With fewer of them the whole escape is refused, and
        // ABC_ReadChar then takes the backslash as an ordinary character.
        if (!ABC_ScanHex4(AText, Span(s + 2, e), v, ve))
            return false;
        AChar = v;
        AEnd = ve;
        return true;
    }
    default: {
        if (!ABC_IsDigitChar(c))
            return false;
        uint16_t v = 0;
        int32_t ve = -1;
        // Here the range starts one character earlier than for "\x": the digit already looked at
        // is the first of the five.
        if (!ABC_ScanDec5(AText, Span(s + 1, e), v, ve))
            return false;
        AChar = v;
        AEnd = ve;
        return true;
    }
    }
    // Reached by the one-letter escapes only; the numeric ones have returned with their own,
    // longer end.
    AEnd = s + 1;
    return true;
}

bool ABC_ReadChar(const QString &AText, const TQvRange &ARange, char16_t &AChar, int32_t &AEnd)
{
    // What is not a complete escape falls through to the plain character, so in a valid range each
    // call takes at least one character and loops stepping to AEnd + 1 always move on.
    if (ABC_ScanEscape(AText, ARange, AChar, AEnd))
        return true;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    AChar = AText.at(ARange.StartIndex).unicode();
    AEnd = ARange.StartIndex;
    return true;
}

bool ABC_ScanEscapedText(const QString &AText, const TQvRange &ARange, QString &AValue, int32_t &AEnd)
{
    AValue.clear();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t e = ARange.GetEndIndex();
    // An escape takes two to six characters and gives one, so the decoded text is never longer
    // than the range. "a\sb" takes four and becomes "a b".
    AValue.reserve(ARange.Length);
    for (int32_t p = ARange.StartIndex; p <= e;) {
        char16_t c = 0;
        int32_t ce = -1;
        ABC_ReadChar(AText, Span(p, e), c, ce); // cannot fail inside a valid range
        AValue += QChar(c);
        p = ce + 1;
    }
    AEnd = e;
    return true;
}

// An invalid range gives an empty string, the same as a range without text; the scanner's result
// is not passed on.
QString ABC_UnescapeRangeText(const QString &AText, const TQvRange &ARange)
{
    QString s;
    int32_t e = -1;
    ABC_ScanEscapedText(AText, ARange, s, e);
    return s;
}

QString ABC_UnescapeText(const QString &S)
{
    return ABC_UnescapeRangeText(S, TQvRange::Create(0, int32_t(S.size())));
}

bool ABC_IsBlankCharAt(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    char16_t c = 0;
    // The character is judged after decoding, so "\s", "\t" and "\x0020" are blank like the
    // characters they stand for, and AEnd is the end of the escape.
    if (ABC_ReadChar(AText, ARange, c, AEnd) && c <= u' ')
        return true;
    AEnd = -1;
    return false;
}

int32_t ABC_CountLeadingBlanks(const QString &AText, const TQvRange &ARange, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return 0;
    const int32_t e = ARange.GetEndIndex();
    int32_t n = 0;
    for (int32_t p = ARange.StartIndex; p <= e;) {
        int32_t ce = -1;
        if (!ABC_IsBlankCharAt(AText, Span(p, e), ce))
            break;
        // Decoded characters are counted, not positions: a space followed by "\s" and "X" counts
        // 2, and AEnd is 2 because the escape takes two places. With no blank at the start the
        // result is 0 and AEnd stays -1.
        ++n;
        AEnd = ce;
        p = ce + 1;
    }
    return n;
}

QString ABC_EscapeChar(char16_t C, bool bSpaceAsEscape, bool bNumericOnly, bool bDecimal)
{
    // A backslash must not go out as it is: together with the character after it, it could be read
    // back as an escape the text never held.
    if (bNumericOnly || C == u'\\')
        return NumericEscape(C, bDecimal);
    // These two ranges are written as they are. The space and the control characters are handled
    // below; everything else, accented letters and full-width signs included, becomes a number.
    if ((C >= 0x21 && C <= 0x7E) || (C >= 0x3000 && C <= 0x9FFF))
        return QString(QChar(C));
    switch (C) {
    case TAB:
        return QStringLiteral("\\t");
    case LF:
        return QStringLiteral("\\n");
    case CR:
        return QStringLiteral("\\r");
    case u' ':
        return bSpaceAsEscape ? QStringLiteral("\\s") : QStringLiteral(" ");
    default:
        return NumericEscape(C, bDecimal);
    }
}

QString ABC_EscapeText(const QString &S, bool bSpaceAsEscape, bool bNumericOnly, bool bDecimal)
{
    QString R;
    R.reserve(S.size());
    for (QChar c : S)
        R += ABC_EscapeChar(c.unicode(), bSpaceAsEscape, bNumericOnly, bDecimal);
    return R;
}

bool ABC_IsCommentSlashAt(const QString &S, qsizetype AIndex)
{
    if (AIndex < 0 || AIndex >= S.size() || S.at(AIndex) != u'/')
        return false;
    const char16_t prev = AIndex > 0 ? S.at(AIndex - 1).unicode() : char16_t(0);
    const char16_t next = AIndex + 1 < S.size() ? S.at(AIndex + 1).unicode() : char16_t(0);
    return next == u'/' || next == u'*' || prev == u'*';
}

QString ABC_EscapeUserText(const QString &S, bool bSpaceAsEscape, bool bDecimal)
{
    QString R;
    R.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const char16_t c = S.at(i).unicode();
        // The neighbours are read from S and not from the result, so an escape just written cannot
        // hide a pair. In hexadecimal form "a//b" becomes "a\x002f/b", which holds no comment
        // mark.
        if (ABC_IsCommentSlashAt(S, i))
            R += NumericEscape(c, bDecimal);
        else
            R += ABC_EscapeChar(c, bSpaceAsEscape, false, bDecimal);
    }
    return R;
}

// ---------------------------------------------------------------------------------
// Splitting and item lines

namespace {

// The item from AStart to AEnd as ABC_ForEachSplitItem hands it on: with bTrim without
// its leading and trailing separators, invalid when nothing else is left.
inline TQvRange SplitItem(const char16_t *AChars, int32_t AStart, int32_t AEnd, bool bTrim)
{
    // Without trimming an empty item stays a range of length 0 at its place; with trimming it
    // becomes the invalid range.
    if (!bTrim)
        return Span(AStart, AEnd);
    while (AStart <= AEnd && ABC_IsSeparatorChar(AChars[AStart]))
        ++AStart;
    if (AStart > AEnd)
        return TQvRange::Invalid();
    // No bound is needed: AStart now stands on a character that is no separator, so the loop stops
    // there at the latest.
    while (ABC_IsSeparatorChar(AChars[AEnd]))
        --AEnd;
    return Span(AStart, AEnd);
}

// The first position from AFrom to ALast that holds ASep, or "{" when bBraces is set;
// ALast + 1 when there is none. Eight characters are compared at once where the processor
// allows: an item line's values are mostly plain characters between the few that matter.
inline int32_t SplitNextStop(const char16_t *AChars, int32_t AFrom, int32_t ALast, char16_t ASep, bool bBraces)
{
    int32_t p = AFrom;
#if defined(__SSE2__)
    const __m128i sep = _mm_set1_epi16(static_cast<short>(ASep));
    // When braces do not count, the separator is compared twice, which adds no hits and keeps the
    // loop free of a branch.
    const __m128i open = _mm_set1_epi16(static_cast<short>(bBraces ? u'{' : ASep));
    // The block reaches from p to p + 7, so p may go up to ALast - 7; beyond that the read would
    // pass the range end. The load needs no alignment, as an item may start anywhere.
    for (; p <= ALast - 7; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(AChars + p));
        const unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chars, sep), _mm_cmpeq_epi16(chars, open))));
        // The mask holds two bits for each character, so the lowest set bit is halved to get the
        // character's place. If the third of the eight is the first hit, bits 4 and 5 are set and
        // 4 / 2 adds 2 to p.
        if (mask != 0)
            return p + int32_t(unsigned(__builtin_ctz(mask)) / 2);
    }
#endif
    // Takes the last characters, fewer than eight, or the whole range where the block above is not
    // compiled in.
    for (; p <= ALast; ++p)
        if (AChars[p] == ASep || (bBraces && AChars[p] == u'{'))
            return p;
    return ALast + 1;
}

// The items of ABC_ForEachSplitItem appended to AItems, found in one pass over the
// characters: every item line of the text and every brace group of its values is split
// on each compile, and the general searches (a character set, a matching close of any
// open and close strings, a trim through two searches) cost several times the pass.
void SplitRangeInto(const QString &AText, const TQvRange &ARange, char16_t ASep, bool bKeepBraces, bool bTrim,
                    TArrayOfTQvRange &AItems)
{
    if (!ABC_IsValidRange(AText, ARange))
        return;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int32_t e = ARange.GetEndIndex();
    int32_t itemStart = ARange.StartIndex;
    // Only a separator or an opening brace stops the pass: the characters between are
    // passed over several at a time.
    for (int32_t p = SplitNextStop(text, itemStart, e, ASep, bKeepBraces); p <= e;
         p = SplitNextStop(text, p + 1, e, ASep, bKeepBraces)) {
        const char16_t c = text[p];
        if (c == ASep) {
            // Empty items are kept so that later values hold their places: "a,,b" gives three
            // items, the middle one empty, while "a,b," gives two.
            AItems.push_back(SplitItem(text, itemStart, p - 1, bTrim));
            if (p == e)
                return; // a separator at the end gives no empty last item
            itemStart = p + 1;
        } else {
            // An opening brace: the group is passed whole up to its matching close (nesting
            // counted); an unclosed group, or one closed only by the last character, ends
            // the item at the range end.
            int32_t depth = 1;
            int32_t q = p + 1;
            for (; q <= e; ++q) {
                if (text[q] == u'{')
                    ++depth;
                else if (text[q] == u'}' && --depth == 0)
                    break;
            }
            if (q >= e)
                break;
            // The loop goes on after the closing brace, with the group still part of the current
            // item: "a,{b,c},d" splits into "a", "{b,c}" and "d".
            p = q;
        }
    }
    // The rest after the last separator. Every valid range thus gives at least one item, though it
    // may be blank.
    AItems.push_back(SplitItem(text, itemStart, e, bTrim));
}

} // namespace

TArrayOfTQvRange ABC_SplitRange(const QString &AText, const TQvRange &ARange, char16_t ASep, bool bKeepBraces,
                                bool bTrim)
{
    TArrayOfTQvRange items;
    SplitRangeInto(AText, ARange, ASep, bKeepBraces, bTrim, items);
    return items;
}

TArrayOfTQvRange ABC_SplitByWhitespace(const QString &AText, const TQvRange &ARange, bool bKeepBraces)
{
    TArrayOfTQvRange tokens;
    ABC_ForEachWhitespaceToken(AText, ARange, bKeepBraces, [&tokens](const TQvRange &AToken) {
        tokens.push_back(AToken);
        return true;
    });
    return tokens;
}

bool ABC_ScanItemLine(const QString &AText, const TQvRange &ARange, char16_t ASep, char16_t AEqualChar,
                      bool bKeepBraces, bool bRequireValue, TQvRange &ANameRange, int32_t &AEnd,
                      TArrayOfTQvRange &AValues)
{
    ANameRange = TQvRange::Invalid();
    AEnd = -1;
    AValues.clear();
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const char16_t *const text = reinterpret_cast<const char16_t *>(AText.constData());
    const int32_t last = ARange.GetEndIndex();
    // The first equal sign divides the line, and any later one belongs to the values. Braces are
    // not skipped in this search, whatever bKeepBraces says.
    const int32_t eq = SplitNextStop(text, ARange.StartIndex, last, AEqualChar, false);
    if (eq > last)
        return false;
    const TQvRange name = SplitItem(text, ARange.StartIndex, eq - 1, true);
    // A line whose name is blank is refused before its values are split.
    if (!name.IsNonEmpty())
        return false;
    // The values go straight into the caller's list; it stays empty when the line fails.
    AValues.reserve(8);
    SplitRangeInto(AText, Span(eq + 1, last), ASep, bKeepBraces, true, AValues);
    // The list is empty only when nothing at all follows the equal sign. A blank value is an entry
    // of its own, so it satisfies bRequireValue.
    if (bRequireValue && AValues.empty())
        return false;
    // The end is the last value that holds anything; blank values consumed nothing. It is
    // looked for from the back: nearly always the last value is that one.
    int32_t end = eq;
    for (auto v = AValues.rbegin(); v != AValues.rend(); ++v)
        if (v->IsNonEmpty()) {
            // In "a=1,," the values are "1" and a blank one, so AEnd is 2, the place of the "1".
            // When every value is blank it stays on the equal sign.
            end = v->GetEndIndex();
            break;
        }
    ANameRange = name;
    AEnd = end;
    return true;
}

// ---------------------------------------------------------------------------------
// String conversions

QString ABC_IntToStrZeroPad(int32_t N, int32_t AWidth)
{
    QString s = QString::number(N);
    // Padding applies only to numbers from 0 up and widths 2 to 4: 7 with width 3 gives "007", and
    // 1234 with width 3 stays as it is. Testing the size first keeps the count of zeros from going
    // negative.
    if (N >= 0 && AWidth >= 2 && AWidth <= 4 && s.size() <= AWidth)
        return QString(AWidth - s.size(), u'0') + s;
    return s;
}

QString ABC_ReplaceRangeText(const QString &AText, const TQvRange &ARange, const QString &S)
{
    if (!ABC_IsValidRange(AText, ARange))
        return AText;
    // The copy shares its characters with AText until replace changes it, so the caller's text
    // stays as it was.
    QString r = AText;
    r.replace(ARange.StartIndex, ARange.Length, S);
    return r;
}

QString ABC_ReplaceAll(const QString &AText, const QString &AOld, const QString &ANew)
{
    // Without this, Qt would treat an empty search string as matching between all characters and
    // insert ANew throughout the text.
    if (AOld.isEmpty())
        return AText;
    QString r = AText;
    r.replace(AOld, ANew, Qt::CaseSensitive);
    return r;
}

QString ABC_ReplaceFirstChar(const QString &AText, char16_t C)
{
    if (AText.isEmpty())
        return AText;
    // The length stays the same, so positions in the old text remain valid; an empty text gets no
    // character.
    return QChar(C) + AText.mid(1);
}

QString ABC_LineBreaksToSpaces(const QString &AText)
{
    QString r = AText;
    // Each character is replaced in place: CR LF turns into two spaces, and every position in the
    // text keeps its meaning.
    for (QChar &c : r)
        if (c == CR || c == LF)
            c = u' ';
    return r;
}

QString ABC_LineBreaksToEscapes(const QString &AText)
{
    QString r = AText;
    // The pair is replaced first. Were LF to go first, the CR of each pair would be left standing
    // before the escape.
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    r.replace(QChar(LF), QStringLiteral("\\n"));
    return r;
}

QStringList ABC_TextToLineArray(const QString &AText, bool bTrim)
{
    QStringList lines;
    // A line break at the very end of the text closes its line and does not add an empty one,
    // while an empty line in between gives an empty string.
    for (const TQvRange &r : ABC_Scan_GetLineRangeArray(AText, false)) {
        const QString line = r.Length > 0 ? AText.mid(r.StartIndex, r.Length) : QString();
        lines.append(bTrim ? TrimmedBySeparators(line) : line);
    }
    return lines;
}

QString ABC_TrimLines(const QString &AText)
{
    const QStringList lines = ABC_TextToLineArray(AText, true);
    QString r;
    bool started = false;
    for (const QString &l : lines) {
        // Only the blank lines at the start are dropped; once a line with text has come, later
        // blank ones are kept. Each line kept ends with CR, the last one too, and a text of blank
        // lines only gives an empty string.
        if (!started && l.isEmpty())
            continue;
        started = true;
        r += l;
        r += QChar(CR);
    }
    return r;
}

QString ABC_RemoveSpacesBetweenNonLetters(const QString &S)
{
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = S.at(i);
        if (c == u' ') {
            // Tested first because the neighbours read below do not exist at the two ends.
            if (i == 0 || i == n - 1)
                continue;
            // One ASCII letter on either side is enough to keep the space: "a 1" is unchanged and
            // "1 2" becomes "12". Chinese characters are no ASCII letters, so spaces between them
            // go.
            if (!ABC_IsAsciiLetter(S.at(i - 1).unicode()) && !ABC_IsAsciiLetter(S.at(i + 1).unicode()))
                continue;
        }
        r += c;
    }
    return r;
}

QString ABC_SlashIndentToSpaces(const QString &S)
{
    QString r;
    r.reserve(S.size());
    bool inRun = true;
    for (qsizetype i = 0; i < S.size();) {
        const QChar c = S.at(i);
        // Only slashes at the start of a line are indentation, each giving one 0x3000. In
        // "//a\n/b/c" the first two and the one after the escape are replaced, while the slash
        // between "b" and "c" stays.
        if (inRun && c == u'/') {
            r += QChar(0x3000);
            ++i;
            continue;
        }
        inRun = false;
        // The two characters of the escape are copied together, and a new line starts after them,
        // so leading slashes count again.
        if (c == u'\\' && i + 1 < S.size() && (S.at(i + 1) == u'n' || S.at(i + 1) == u'N')) {
            r += c;
            r += S.at(i + 1);
            i += 2;
            inRun = true;
            continue;
        }
        r += c;
        ++i;
    }
    return r;
}

QString ABC_SpacesIndentToSlashes(const QString &S)
{
    QString r = S;
    for (QChar &c : r) {
        // Stops at the first other character, so only the indentation at the start of the whole
        // string is turned back; lines after an escaped break keep theirs.
        if (c.unicode() != 0x3000)
            break;
        c = u'/';
    }
    return r;
}

QString ABC_ResetChordMarkValues(const QString &S)
{
    QString r = S;
    qsizetype from = 0;
    for (;;) {
        const qsizetype k = r.indexOf(QLatin1String("{C:"), from);
        if (k < 0)
            break;
        // Three characters are skipped, the length of "{C:", so p is where the number should
        // begin.
        const int32_t p = int32_t(k + 3);
        float v = 0.0f;
        int32_t e = -1;
        // A value of 0 is left as written, and so is one that is no number. The scan need not
        // reach the end of the text, so whatever follows the number stays: "{C:-1.5}" becomes
        // "{C:0}".
        if (p < r.size() && ABC_ScanFloat(r, Span(p, int32_t(r.size()) - 1), false, v, e) && v != 0.0f) {
            r.replace(p, e - p + 1, QStringLiteral("0"));
            // The replacement can change the length of r, so the search goes on from just after
            // the new "0" and not from the old end.
            from = p + 1;
        } else {
            from = p;
        }
    }
    return r;
}

int32_t DynArray_Add_String(QStringList &A, const QString &S)
{
    A.append(S);
    // The index of the element just added, as with the two functions below.
    return int32_t(A.size() - 1);
}

int32_t DynArray_Add_Integer(std::vector<int32_t> &A, int32_t X)
{
    A.push_back(X);
    return int32_t(A.size() - 1);
}

int32_t DynArray_Add_Range(TArrayOfTQvRange &A, const TQvRange &R)
{
    A.push_back(R);
    return int32_t(A.size() - 1);
}

void DynArray_AddArray_Integer(std::vector<int32_t> &A, const std::vector<int32_t> &B)
{
    // A and B must be two different vectors: inserting a vector's own elements into itself through
    // its iterators is undefined.
    A.insert(A.end(), B.begin(), B.end());
}
