/*
 * Shared readers and writers for the parts that symbols and lyric lines have in common: token item
 * lookups, horizontal locations, offset points, rotations, transforms, lyric verse prefixes and
 * trailing control options. The scanners work on inclusive ranges and report the last character
 * read in AEnd, or -1 on failure, so a following part starts at AEnd + 1. Numbers that name a
 * place count from 1 in the text and from 0 in the records; readers subtract one and writers add
 * it back. ABC_ParseLyricVersePrefix chains several scanners this way, and
 * ABC_ParseTrailingControlOptions differs in taking AEnd as input too.
 */
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {
inline TQvRange SymbolSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// Index + 1 as the text writes it, without overflow at the top of the range.
QString OneBased(int32_t AIndex) { return QString::number(int64_t(AIndex) + 1); }
} // namespace

// ---------------------------------------------------------------------------------
// Token items and the parse header

const TrecVyx4ABCTokenInfoItem *ABC_TokenItems_Find(const TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType)
{
    // The first item of the type wins; later duplicates are not seen.
    for (const TrecVyx4ABCTokenInfoItem &item : AList)
        if (item.aType == AType)
            return &item;
    return nullptr;
}

TQvRange ABC_TokenItems_GetRange(const TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType)
{
    const TrecVyx4ABCTokenInfoItem *item = ABC_TokenItems_Find(AList, AType);
    return item ? item->ABCTextRange : TQvRange::Invalid();
}

// Picks the part of a symbol's text that is its own, leaving out what is attached to it. A kind
// not listed here, or a symbol without the part, gives an invalid range.
TQvRange ABC_TokenItems_GetOwnPartRange(const TVyx4ABCTokenInfoItems &AList, TVyx4SymbolType AKind)
{
    switch (AKind) {
    case sbstNote: {
        // The arc marks stay outside: replacing a note keeps the arcs it carries.
        TQvRange r = TQvRange::Invalid();
        // A part the note lacks comes back as Invalid(), so the merge both starts from an invalid
        // range and is handed invalid ones.
        for (TVyx4ABCTokenType t :
             {ttNote_Pitches, ttNote_Duration, ttNote_Grace, ttNote_Articulations, ttControlOptions})
            r.MyMerge(ABC_TokenItems_GetRange(AList, t));
        return r;
    }
    // The bare keyword rather than ttBarline_Pure, whose range also takes in the control options;
    // options and volta both stay outside.
    case sbstBarline: return ABC_TokenItems_GetRange(AList, ttBarline_Pure_Barline);
    case sbstAccompMarker: return ABC_TokenItems_GetRange(AList, ttAccompMarker);
    case sbstMeter: return ABC_TokenItems_GetRange(AList, ttKeyAndMeters);
    case sbstText: return ABC_TokenItems_GetRange(AList, ttText);
    case sbstReturn: return ABC_TokenItems_GetRange(AList, ttReturn);
    default: return TQvRange::Invalid();
    }
}

// Gives the header the same type as a prefix read from text, so lyrics without a written prefix
// carry a header of the same kind. Old token items are dropped because they belong to other text.
void TrecVyx4ABCParseInfo_SymbolHeader::InitializeToLyrics(const TQvRange &ARange)
{
    aType = pitLocationPrefix;
    ABCTextRange = ARange;
    TokenItems.clear();
}

// ---------------------------------------------------------------------------------
// Horizontal locations

void TrecVyx4HorzLocation::SetToInvalid() { *this = TrecVyx4HorzLocation(); }

// Starts from a fresh record, as the other InitializeTo methods do, so that no field of an earlier
// kind survives. ABarline counts from 0: barline 0 with bLeft is written "@1L".
void TrecVyx4HorzLocation::InitializeToAbsLocate_Barline(int32_t ABarline, bool bLeft)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_Barline;
    AbsLocate_Barline_MeasurePos = ABarline;
    AbsLocate_Barline_bLeft = bLeft;
}

// AMeasurePos counts from 0 with a fraction inside the measure: 1.5 is written "@2.50".
void TrecVyx4HorzLocation::InitializeToAbsLocate_MeasurePos(float AMeasurePos)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_MeasurePos;
    AbsLocate_MeasurePos_MeasurePos = AMeasurePos;
}

// Both numbers count from 0: barline 2 with note 0 is written "@3,1".
void TrecVyx4HorzLocation::InitializeToAbsLocate_BarlineAndNote(int32_t ABarline, int32_t ANote)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_BarlineAndNote;
    AbsLocate_BarlineAndNote_BarlinePos = ABarline;
    AbsLocate_BarlineAndNote_NotePos = ANote;
}

void TrecVyx4HorzLocation::InitializeToAbsLocate_BasicIndex(int32_t AIndex)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_BasicIndex;
    AbsLocate_BasicIndex_BasicIndex = AIndex;
}

// These are counts, not indexes, so nothing is added when they are written: 2 barlines and 1 note
// give "||/".
void TrecVyx4HorzLocation::InitializeToRelLocate_BarlineAndNote(int32_t ABarlines, int32_t ANotes)
{
    *this = TrecVyx4HorzLocation();
    aType = hltRelLocate_BarlineAndNote;
    RelLocate_BarlineAndNote_BarlinesCount = ABarlines;
    RelLocate_BarlineAndNote_NotesCount = ANotes;
}

// ACopy is filled in either case; false tells that the location is of another kind and was copied
// unchanged.
bool TrecVyx4HorzLocation::AdjustForRelBarlineNote(int32_t AOffset, TrecVyx4HorzLocation &ACopy) const
{
    ACopy = *this;
    if (!IsRelLocate_BarlineAndNote())
        return false;
    // The sum is made in 64 bits, since adding two int32_t values first could overflow before
    // Saturate sees the result. A negative offset may take the count below zero; ToABCText then
    // writes no "/" for it.
    ACopy.RelLocate_BarlineAndNote_NotesCount =
        kvrange_detail::Saturate(int64_t(RelLocate_BarlineAndNote_NotesCount) + AOffset);
    return true;
}

QString TrecVyx4HorzLocation::ToABCText() const
{
    switch (aType) {
    case hltAbsLocate_Barline:
        return QStringLiteral("@") + OneBased(AbsLocate_Barline_MeasurePos) +
               (AbsLocate_Barline_bLeft ? QStringLiteral("L") : QStringLiteral("R"));
    case hltAbsLocate_MeasurePos:
        // The text keeps two decimals, so a finer position does not survive writing and reading
        // back.
        return QStringLiteral("@") + FormatFixed(double(AbsLocate_MeasurePos_MeasurePos) + 1.0, 2);
    case hltAbsLocate_BarlineAndNote:
        return QStringLiteral("@") + OneBased(AbsLocate_BarlineAndNote_BarlinePos) + QStringLiteral(",") +
               OneBased(AbsLocate_BarlineAndNote_NotePos);
    case hltAbsLocate_BasicIndex:
        return QStringLiteral("@@") + OneBased(AbsLocate_BasicIndex_BasicIndex);
    case hltRelLocate_BarlineAndNote:
        // Barlines are written before notes whatever order was read: "/|/" is counted as 1 and 2
        // and comes back as "|//".
        return QString(std::max(RelLocate_BarlineAndNote_BarlinesCount, 0), u'|') +
               QString(std::max(RelLocate_BarlineAndNote_NotesCount, 0), u'/');
    case hltNone:
    default:
        return QString();
    }
}

// The first character selects the form: a run of "|" and "/" is relative, "@@" is a basic index,
// and "@" with a number is decided by what follows that number. On failure ALocation is left
// invalid.
bool ABC_ScanHorzLocation(const QString &AText, const TQvRange &ARange, TrecVyx4HorzLocation &ALocation,
                          int32_t &AEnd)
{
    ALocation.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t s = ARange.StartIndex, e = ARange.GetEndIndex();
    const char16_t c0 = ABC_CharAt(AText, s);

    if (c0 == u'|' || c0 == u'/') {
        int32_t bars = 0, notes = 0, p = s;
        // The marks may be mixed, as only their totals count. The first character has already
        // matched, so the run holds at least one mark and AEnd is not before the start.
        while (p <= e && (AText.at(p) == u'|' || AText.at(p) == u'/')) {
            (AText.at(p) == u'|' ? bars : notes)++;
            ++p;
        }
        ALocation.InitializeToRelLocate_BarlineAndNote(bars, notes);
        AEnd = p - 1;
        return true;
    }
    if (c0 != u'@')
        return false;

    int32_t n = 0, ne = -1;
    if (ABC_CharAt(AText, s + 1) == u'@' && s + 1 <= e) {
        // Zero is refused because the text counts from 1: "@@5" is stored as index 4, and "@@0"
        // would become -1.
        if (!ABC_ScanInteger(AText, SymbolSpan(s + 2, e), n, ne) || n <= 0)
            return false;
        ALocation.InitializeToAbsLocate_BasicIndex(n - 1);
        AEnd = ne;
        return true;
    }
    // The character after the number decides the kind, so a bare "@3" that ends the range is
    // refused here; this also keeps the read of ne + 1 inside the range.
    if (!ABC_ScanInteger(AText, SymbolSpan(s + 1, e), n, ne) || n <= 0 || ne >= e)
        return false;
    const char16_t c = AText.at(ne + 1).unicode();
    if (c == u',') {
        int32_t m = 0, me = -1;
        if (!ABC_ScanInteger(AText, SymbolSpan(ne + 2, e), m, me) || m <= 0)
            return false;
        // "@3,2" becomes barline 2 and note 1.
        ALocation.InitializeToAbsLocate_BarlineAndNote(n - 1, m - 1);
        AEnd = me;
        return true;
    }
    if (c == u'.') {
        float f = 0.0f;
        int32_t fe = -1;
        // Scans again from the first digit, so f holds the whole number and not just its fraction:
        // "@2.50" gives 2.5, stored as 1.5. The test n <= 0 above has already refused "@0.50",
        // which would lie before the first measure.
        if (!ABC_ScanFloat(AText, SymbolSpan(s + 1, e), false, f, fe))
            return false;
        ALocation.InitializeToAbsLocate_MeasurePos(f - 1.0f);
        AEnd = fe;
        return true;
    }
    if (c == u'L' || c == u'l' || c == u'R' || c == u'r') {
        // The side letter belongs to the location, so AEnd is one past the number: "@3L" is the
        // left side of barline 2.
        ALocation.InitializeToAbsLocate_Barline(n - 1, c == u'L' || c == u'l');
        AEnd = ne + 1;
        return true;
    }
    return false;
}

// Reads "(x,y)". The point is assigned after the closing bracket has been found, so a failure at
// any step leaves it at (0, 0).
bool ABC_ScanOffsetPoint(const QString &AText, const TQvRange &ARange, TGPPointF &APoint, int32_t &AEnd)
{
    APoint = TGPPointF(0.0f, 0.0f);
    AEnd = -1;
    // Five characters is the shortest form, as in "(0,0)".
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 5 || AText.at(ARange.StartIndex) != u'(')
        return false;
    const int32_t e = ARange.GetEndIndex();
    float x = 0.0f, y = 0.0f;
    int32_t xe = -1, ye = -1;
    // ABC_CharAt looks at the text and not at the range, so xe + 1 > e is needed to refuse a comma
    // that lies beyond the range.
    if (!ABC_ScanFloat(AText, SymbolSpan(ARange.StartIndex + 1, e), false, x, xe) || ABC_CharAt(AText, xe + 1) != u',' ||
        xe + 1 > e)
        return false;
    if (!ABC_ScanFloat(AText, SymbolSpan(xe + 2, e), false, y, ye) || ye >= e || AText.at(ye + 1) != u')')
        return false;
    APoint = TGPPointF(x, y);
    AEnd = ye + 1;
    return true;
}

// ---------------------------------------------------------------------------------
// Rotations and transforms

bool ABC_ScanRotate(const QString &AText, const TQvRange &ARange, TrecVyx4Rotate &ARotate, int32_t &AEnd)
{
    ARotate.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 5 || !ABC_MatchKeyword(AText, ARange, u"Rotate", false, true))
        return false;
    float angle = 0.0f;
    int32_t e = -1;
    // The number starts 6 characters in, the length of "Rotate": in "Rotate90" it is scanned from
    // the "9".
    if (!ABC_ScanFloat(AText, SymbolSpan(ARange.StartIndex + 6, ARange.GetEndIndex()), false, angle, e))
        return false;
    ARotate.FromAngle(angle);
    AEnd = e;
    return true;
}

// Reads a braced list in which the position gives the meaning: x scale, y scale, mirror, italic,
// rotation. Only a missing brace pair makes it fail; a value that does not read is skipped and the
// later ones keep their places.
bool ABC_ScanSymbolTransform2(const QString &AText, const TQvRange &ARange, TrecVyx4SymbolTransform2 &ATransform,
                              int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems)
{
    ATransform.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 2 || AText.at(ARange.StartIndex) != u'{')
        return false;
    TQvRange inner;
    int32_t close = -1;
    if (!ABC_GetDelimitedRange(AText, ARange, u"{", u"}", inner, close))
        return false;
    const TArrayOfTQvRange items = ABC_SplitRange(AText, inner, u',', true, true);
    // A short list leaves the remaining fields at their defaults, and values after the fifth are
    // ignored.
    for (size_t i = 0; i < items.size() && i < 5; ++i) {
        const TQvRange &r = items[i];
        int32_t e = -1;
        bool ok = false;
        TVyx4ABCTokenType token = ttNumber;
        switch (i) {
        case 0:
            // The scan writes straight into the field, so a failed one is put back to 1, which
            // means no scaling; Sy is treated the same way.
            ok = ABC_ScanFloat(AText, r, false, ATransform.Sx, e);
            if (!ok)
                ATransform.Sx = 1.0f;
            break;
        case 1:
            ok = ABC_ScanFloat(AText, r, false, ATransform.Sy, e);
            if (!ok)
                ATransform.Sy = 1.0f;
            break;
        case 2:
            ok = ABC_ScanBoolean(AText, r, true, ATransform.bMirror, e);
            token = ttBool;
            break;
        case 3:
            ok = ABC_ScanBoolean(AText, r, true, ATransform.bItalic, e);
            token = ttBool;
            break;
        default:
            ok = ABC_ScanRotate(AText, r, ATransform.Rotate, e);
            token = ttRotate;
            break;
        }
        // Values that did not read get no token item, so the n-th token item need not be the n-th
        // value. The item ends at the last character read, not at the comma.
        if (ok)
            ABC_TokenItems_Add(ATokenItems, token, SymbolSpan(r.StartIndex, e));
    }
    // The whole braced text is consumed however many values were read.
    AEnd = close;
    return true;
}

// ---------------------------------------------------------------------------------
// Lyric verse prefixes

void TrecVyx4LyricVersePrefix_VertInfo::Initialize(int32_t AVerseNumber, int32_t AVerseCount, bool AbShowVerseNumber,
                                                   bool AbLockVertLocation, float AVertLocation_Locked)
{
    VerseNumber = AVerseNumber;
    VerseCount = AVerseCount;
    bShowVerseNumber = AbShowVerseNumber;
    bLockVertLocation = AbLockVertLocation;
    VertLocation_Locked = AVertLocation_Locked;
}

// Without the lock, the vertical place follows the verse number, so renumbering a verse moves it;
// a locked place stays.
float TrecVyx4LyricVersePrefix_VertInfo::GetRealVertLocation() const
{
    return bLockVertLocation ? VertLocation_Locked : float(VerseNumber);
}

// An unlocked location is the verse number itself, so the two can differ only when the location is
// locked.
bool TrecVyx4LyricVersePrefix_VertInfo::RealVertLocationNotSameWithVerseNumber() const
{
    return Math_NotSameValue(0.01f, float(VerseNumber), GetRealVertLocation());
}

QString TrecVyx4LyricVersePrefix_VertInfo::ToABCText() const
{
    // Verse 0 of 3 starts "W1-3". VerseCount is already a count and is written as it is.
    QString s = QStringLiteral("W") + OneBased(VerseNumber);
    if (VerseCount >= 2)
        s += u'-' + QString::number(VerseCount);
    // The reader takes the bracketed values by position, so a locked place also needs the show
    // flag written first, even when it is false. With neither flag set the bracket is left out,
    // which reads back as both false.
    if (bLockVertLocation)
        s += u'(' + DataToText_Boolean(bShowVerseNumber) + u',' + DataToText_Boolean(bLockVertLocation) + u',' +
             FormatFixed(double(VertLocation_Locked) + 1.0, 1) + u')';
    else if (bShowVerseNumber)
        s += u'(' + DataToText_Boolean(bShowVerseNumber) + u')';
    return s;
}

void TrecVyx4LyricVersePrefix::SetToDefault() { *this = TrecVyx4LyricVersePrefix(); }

void TrecVyx4LyricVersePrefix::Initialize(const TrecVyx4LyricVersePrefix_VertInfo &AVertInfo,
                                          const TrecVyx4HorzLocation &ALocation,
                                          const TrecVyx4LyricExtraData &AExtraInfo)
{
    VertInfo = AVertInfo;
    HorzLocation = ALocation;
    ExtraInfo = AExtraInfo;
}

QString TrecVyx4LyricVersePrefix::ToABCText(bool bOmitDefaultExtraData) const
{
    // The order of the parts and the closing colon are what ABC_ParseLyricVersePrefix expects; the
    // two brackets are told apart by the location between them.
    return VertInfo.ToABCText() + HorzLocation.ToABCText() + ExtraInfo.ToABCText(bOmitDefaultExtraData) + u':';
}

void TrecVyx4LyricVersePrefix_WithParseInfo::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

// Unlike SetToInvalid, this leaves a valid header over the same default value.
void TrecVyx4LyricVersePrefix_WithParseInfo::SetToDefaultForLyrics(const TQvRange &ARange)
{
    Header.InitializeToLyrics(ARange);
    Value.SetToDefault();
}

void TrecVyx4LyricVerseInfo::SetToDefault() { *this = TrecVyx4LyricVerseInfo(); }

QString TrecVyx4LyricVerseInfo::ToABCText_VersePrefix() const
{
    TrecVyx4LyricVersePrefix p;
    p.Initialize(VertInfo, HorzLocation, ExtraData);
    return p.ToABCText(true);
}

// Reads "(show[,lock[,place]])" into the three option fields. VerseNumber and VerseCount are left
// alone, since the prefix reader has already stored them in the same record. The range must not be
// empty, because its first character is read without a check.
bool ABC_ScanLyricVertInfo(const QString &AText, const TQvRange &ARange, TrecVyx4LyricVersePrefix_VertInfo &AInfo,
                           int32_t &AEnd)
{
    AInfo.bShowVerseNumber = false;
    AInfo.bLockVertLocation = false;
    AInfo.VertLocation_Locked = 0.0f;
    AEnd = -1;
    TQvRange inner;
    int32_t close = -1;
    if (ABC_CharAt(AText, ARange.StartIndex) != u'(' ||
        !ABC_GetDelimitedRange(AText, ARange, u"(", u")", inner, close) || !inner.IsNonEmpty())
        return false;
    const TArrayOfTQvRange items = ABC_SplitRange(AText, inner, u',', true, true);
    int32_t e = -1;
    bool show = false, lock = false;
    // The show flag is the one value that must read; without it the bracket is refused and the
    // fields stay at the values set above.
    if (items.empty() || !ABC_ScanBoolean(AText, items[0], true, show, e))
        return false;
    AInfo.bShowVerseNumber = show;
    if (items.size() > 1 && ABC_ScanBoolean(AText, items[1], true, lock, e)) {
        AInfo.bLockVertLocation = lock;
        float f = 0.0f;
        // The place counts from 1 in the text: "3.5" is stored as 2.5. It is stored even when lock
        // is false, but GetRealVertLocation then ignores it.
        if (items.size() > 2 && ABC_ScanFloat(AText, items[2], false, f, e))
            AInfo.VertLocation_Locked = f - 1.0f;
    }
    AEnd = close;
    return true;
}

// Reads the bracket after the location: a flag, font usage, scale and an optional compress type.
// Fewer than three values, or a first one that is no boolean, make it fail with AData at its
// defaults.
bool ABC_ScanLyricExtraData(const QString &AText, const TQvRange &ARange, TrecVyx4LyricExtraData &AData,
                            int32_t &AEnd)
{
    AData.SetToDefault();
    AEnd = -1;
    TQvRange inner;
    int32_t close = -1;
    if (ABC_CharAt(AText, ARange.StartIndex) != u'(' ||
        !ABC_GetDelimitedRange(AText, ARange, u"(", u")", inner, close) || !inner.IsNonEmpty())
        return false;
    const TArrayOfTQvRange items = ABC_SplitRange(AText, inner, u',', true, true);
    int32_t e = -1;
    bool ocupy = true;
    if (items.size() < 3 || !ABC_ScanBoolean(AText, items[0], true, ocupy, e))
        return false;
    AData.bOcupy = ocupy;
    TVyx4FontUsage usage = fuDefault;
    float scale = 1.0f;
    int32_t compress = 0;
    TVyx4LyricCompressType ct = lctNormal;
    // Each value is tried only if the one before it was read, so an unreadable font usage also
    // leaves scale and compress type at their defaults. The bracket is still accepted.
    if (ABC_ScanFontUsage(AText, items[1], usage, e)) {
        AData.FontUsage = usage;
        if (ABC_ScanFloat(AText, items[2], false, scale, e)) {
            AData.Scale = scale;
            // The number comes from the text, so it passes through EnumFromOrd rather than a plain
            // cast; CompressType changes only when that accepts it.
            if (items.size() > 3 && ABC_ScanInteger(AText, items[3], compress, e) && EnumFromOrd(compress, ct))
                AData.CompressType = ct;
        }
    }
    AEnd = close;
    return true;
}

// Reads the prefix from left to right, with p on the next unread character and a check against e
// before each read. The short forms "W:", "W2:" and "W2-3:" may end early; beyond them a location
// is required. "W2-3(True)@1L:" gives verse 1 of 3 with its number shown, at the left of barline
// 0, and AEnd is 13, the colon.
bool ABC_ParseLyricVersePrefix(const QString &AText, const TQvRange &ARange,
                               TrecVyx4LyricVersePrefix_WithParseInfo &APrefix, int32_t &AEnd)
{
    APrefix.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    const int32_t s = ARange.StartIndex, e = ARange.GetEndIndex();
    const char16_t c0 = AText.at(s).unicode();
    if ((c0 != u'W' && c0 != u'w') || s + 1 > e)
        return false;

    TrecVyx4LyricVersePrefix v;
    // The one way to succeed: v is copied to APrefix here, so a refusal after some parts were read
    // leaves APrefix invalid.
    auto done = [&](int32_t AColon) {
        APrefix.Header.aType = pitLocationPrefix;
        APrefix.Header.ABCTextRange = SymbolSpan(s, AColon);
        APrefix.Value = v;
        AEnd = AColon;
        return true;
    };

    int32_t p = s + 1;
    if (AText.at(p) == u':')
        return done(p);
    int32_t n = 0, ne = -1;
    if (!ABC_ScanInteger(AText, SymbolSpan(p, e), n, ne) || n < 1)
        return false;
    v.VertInfo.VerseNumber = n - 1;
    p = ne + 1;
    if (p > e)
        return false;
    if (AText.at(p) == u':')
        return done(p);
    if (AText.at(p) == u'-') {
        const char16_t d = ABC_CharAt(AText, p + 1);
        // The count is a single digit from 1 to 9. In "W1-12:" the "2" is left over, matches
        // neither a colon, a bracket nor a location, and the prefix is refused.
        if (p + 1 > e || d < u'1' || d > u'9')
            return false;
        v.VertInfo.VerseCount = d - u'0';
        p += 2;
        if (p > e)
            return false;
        if (AText.at(p) == u':')
            return done(p);
        // A compound prefix goes on with options and a location, as its writer puts them.
    }

    if (AText.at(p) == u'(') {
        int32_t ve = -1;
        // ve + 1 > e refuses a bracket that ends the range, since a location and the colon must
        // still follow.
        if (!ABC_ScanLyricVertInfo(AText, SymbolSpan(p, e), v.VertInfo, ve) || ve + 1 > e)
            return false;
        p = ve + 1;
    }
    int32_t le = -1;
    if (!ABC_ScanHorzLocation(AText, SymbolSpan(p, e), v.HorzLocation, le) || le + 1 > e)
        return false;
    p = le + 1;
    if (AText.at(p) == u':')
        return done(p);
    if (AText.at(p) != u'(')
        return false;
    int32_t xe = -1;
    // After the extra data nothing but the colon may follow.
    if (!ABC_ScanLyricExtraData(AText, SymbolSpan(p, e), v.ExtraInfo, xe) || xe + 1 > e || AText.at(xe + 1) != u':')
        return false;
    return done(xe + 1);
}

// Tries to add control options to a symbol that is already read up to AEnd. On success AEnd, the
// token items and the header range move on together; on failure all three stay as they are and the
// text is left for the next symbol.
bool ABC_ParseTrailingControlOptions(const QString &AText, int32_t ATokenStart, int32_t ALast, int32_t &AEnd,
                                     TrecVyx4ABCParseInfo_SymbolHeader &AHeader,
                                     TrecVyx4SymbolControlOptions &AOptions)
{
    int32_t optionsEnd = -1;
    // AEnd < ALast is tested first, so no range is built when the symbol already fills its token.
    if (AEnd < ALast && ABC_ScanControlOptions(AText, TQvRange::Create2(AEnd + 1, ALast), AOptions, optionsEnd)) {
        ABC_TokenItems_Add(AHeader.TokenItems, ttControlOptions, TQvRange::Create2(AEnd + 1, optionsEnd));
        AEnd = optionsEnd;
        AHeader.ABCTextRange = TQvRange::Create2(ATokenStart, AEnd);
        return true;
    }
    // Clears whatever an earlier use or a refused scan may have left in AOptions.
    AOptions.SetToDefault();
    return false;
}
