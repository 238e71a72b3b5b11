/*
 * Keeps the token lists and headers of parse records, and converts horizontal locations and offset
 * points between text and values. The text counts positions from 1 and the stored values count
 * from 0, so the scanner subtracts one and ToABCText adds it back. The scanners reset their
 * results first and fill them only on success: a failed scan leaves an invalid location or a zero
 * point, and AEnd at -1. Range ends are inclusive, so AEnd is the last character read.
 */
#include "textformat/Vyx4.ABC.SymbolCommon.h"

#include "core/KvNumberText.h"
#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.DataToText.h"

namespace {
inline TQvRange Span(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// Index + 1 as the text writes it, without overflow at the top of the range.
QString OneBased(int32_t AIndex) { return QString::number(int64_t(AIndex) + 1); }
} // namespace

// ---------------------------------------------------------------------------------
// Token items and the parse header

int32_t DynArray_Add_TokenInfoItem(TVyx4ABCTokenInfoItems &A, const TrecVyx4ABCTokenInfoItem &AItem)
{
    A.push_back(AItem);
    return int32_t(A.size() - 1);
}

void DynArray_AddArray_TokenInfoItem(TVyx4ABCTokenInfoItems &A, const TVyx4ABCTokenInfoItems &B)
{
    // Inserting a vector's own elements into itself is undefined, because growth invalidates the
    // iterators being read. The temporary copy lets a list be appended to itself.
    if (&A == &B) {
        const TVyx4ABCTokenInfoItems copy = B;
        A.insert(A.end(), copy.begin(), copy.end());
        return;
    }
    A.insert(A.end(), B.begin(), B.end());
}

void ABC_TokenItems_Add(TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType, const TQvRange &ARange)
{
    TrecVyx4ABCTokenInfoItem item;
    item.Initialize(AType, ARange);
    DynArray_Add_TokenInfoItem(AList, item);
}

void ABC_TokenItems_AddItems(TVyx4ABCTokenInfoItems &AList, const TVyx4ABCTokenInfoItems &AOther)
{
    DynArray_AddArray_TokenInfoItem(AList, AOther);
}

// Gives the first item of the type, so a later duplicate stays hidden, here and in
// ABC_TokenItems_GetRange. The pointer leads into AList and must not be kept across a change of
// the list.
const TrecVyx4ABCTokenInfoItem *ABC_TokenItems_Find(const TVyx4ABCTokenInfoItems &AList, TVyx4ABCTokenType AType)
{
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

void TrecVyx4ABCParseInfo_SymbolHeader::SetToInvalid()
{
    aType = pitInvalid;
    ABCTextRange = TQvRange::Invalid();
    TokenItems.clear();
}

void TrecVyx4ABCParseInfo_SymbolHeader::InitializeToLyrics(const TQvRange &ARange)
{
    aType = pitLocationPrefix;
    ABCTextRange = ARange;
    TokenItems.clear();
}

// ---------------------------------------------------------------------------------
// Horizontal locations

void TrecVyx4HorzLocation::SetToInvalid() { *this = TrecVyx4HorzLocation(); }

// Like the other initializers, this starts from a default location, so that no field of an earlier
// kind survives. ABarline counts from 0.
void TrecVyx4HorzLocation::InitializeToAbsLocate_Barline(int32_t ABarline, bool bLeft)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_Barline;
    AbsLocate_Barline_MeasurePos = ABarline;
    AbsLocate_Barline_bLeft = bLeft;
}

void TrecVyx4HorzLocation::InitializeToAbsLocate_MeasurePos(float AMeasurePos)
{
    *this = TrecVyx4HorzLocation();
    aType = hltAbsLocate_MeasurePos;
    AbsLocate_MeasurePos_MeasurePos = AMeasurePos;
}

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

void TrecVyx4HorzLocation::InitializeToRelLocate_BarlineAndNote(int32_t ABarlines, int32_t ANotes)
{
    *this = TrecVyx4HorzLocation();
    aType = hltRelLocate_BarlineAndNote;
    RelLocate_BarlineAndNote_BarlinesCount = ABarlines;
    RelLocate_BarlineAndNote_NotesCount = ANotes;
}

// ACopy is filled in either case, but only a relative location is shifted and returns true; for
// the other kinds it is a plain copy.
bool TrecVyx4HorzLocation::AdjustForRelBarlineNote(int32_t AOffset, TrecVyx4HorzLocation &ACopy) const
{
    ACopy = *this;
    if (!IsRelLocate_BarlineAndNote())
        return false;
    // The sum is formed in 64 bits, so a large offset cannot wrap before the result is narrowed.
    ACopy.RelLocate_BarlineAndNote_NotesCount =
        kvrange_detail::Saturate(int64_t(RelLocate_BarlineAndNote_NotesCount) + AOffset);
    return true;
}

// Barline 2 on its left side gives "@3L", measure position 1.5 gives "@2.50", barline 0 with note
// 3 gives "@1,4", basic index 4 gives "@@5", and two barlines with one note give "||/". A location
// without a kind gives an empty text.
QString TrecVyx4HorzLocation::ToABCText() const
{
    switch (aType) {
    case hltAbsLocate_Barline:
        return QStringLiteral("@") + OneBased(AbsLocate_Barline_MeasurePos) +
               (AbsLocate_Barline_bLeft ? QStringLiteral("L") : QStringLiteral("R"));
    case hltAbsLocate_MeasurePos:
        return QStringLiteral("@") + FormatFixed(double(AbsLocate_MeasurePos_MeasurePos) + 1.0, 2);
    case hltAbsLocate_BarlineAndNote:
        return QStringLiteral("@") + OneBased(AbsLocate_BarlineAndNote_BarlinePos) + QStringLiteral(",") +
               OneBased(AbsLocate_BarlineAndNote_NotePos);
    case hltAbsLocate_BasicIndex:
        return QStringLiteral("@@") + OneBased(AbsLocate_BasicIndex_BasicIndex);
    case hltRelLocate_BarlineAndNote:
        // A negative count is written as no strokes at all, since a string cannot be filled to a
        // negative length.
        return QString(std::max(RelLocate_BarlineAndNote_BarlinesCount, 0), u'|') +
               QString(std::max(RelLocate_BarlineAndNote_NotesCount, 0), u'/');
    case hltNone:
    default:
        return QString();
    }
}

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
        // The strokes are only counted, in whatever order they come: "/|/" gives one barline and
        // two notes, and would be written back as "|//".
        int32_t bars = 0, notes = 0, p = s;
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
        // "@@5" gives index 4. Zero is refused, as the text counts from 1.
        if (!ABC_ScanInteger(AText, Span(s + 2, e), n, ne) || n <= 0)
            return false;
        ALocation.InitializeToAbsLocate_BasicIndex(n - 1);
        AEnd = ne;
        return true;
    }
    // At least one character must follow the number inside the range, because that character
    // decides the kind of location. A bare "@3" is therefore refused.
    if (!ABC_ScanInteger(AText, Span(s + 1, e), n, ne) || n <= 0 || ne >= e)
        return false;
    const char16_t c = AText.at(ne + 1).unicode();
    if (c == u',') {
        int32_t m = 0, me = -1;
        if (!ABC_ScanInteger(AText, Span(ne + 2, e), m, me) || m <= 0)
            return false;
        ALocation.InitializeToAbsLocate_BarlineAndNote(n - 1, m - 1);
        AEnd = me;
        return true;
    }
    if (c == u'.') {
        // The number is read again from its first digit, now with its fraction: "@2.50" scans as
        // 2.5 and is stored as 1.5.
        float f = 0.0f;
        int32_t fe = -1;
        if (!ABC_ScanFloat(AText, Span(s + 1, e), false, f, fe))
            return false;
        ALocation.InitializeToAbsLocate_MeasurePos(f - 1.0f);
        AEnd = fe;
        return true;
    }
    if (c == u'L' || c == u'l' || c == u'R' || c == u'r') {
        // Either case is accepted, while ToABCText writes capitals: "@3l" becomes barline 2, left
        // side, and goes out as "@3L".
        ALocation.InitializeToAbsLocate_Barline(n - 1, c == u'L' || c == u'l');
        AEnd = ne + 1;
        return true;
    }
    return false;
}

bool ABC_ScanOffsetPoint(const QString &AText, const TQvRange &ARange, TGPPointF &APoint, int32_t &AEnd)
{
    APoint = TGPPointF(0.0f, 0.0f);
    AEnd = -1;
    // Five characters make the shortest point, such as "(0,0)".
    if (!ABC_IsValidRange(AText, ARange) || ARange.Length < 5 || AText.at(ARange.StartIndex) != u'(')
        return false;
    const int32_t e = ARange.GetEndIndex();
    float x = 0.0f, y = 0.0f;
    int32_t xe = -1, ye = -1;
    // ABC_CharAt knows the text but not the range, so the separate test of xe + 1 against e is
    // what refuses a comma lying just past the range.
    if (!ABC_ScanFloat(AText, Span(ARange.StartIndex + 1, e), false, x, xe) || ABC_CharAt(AText, xe + 1) != u',' ||
        xe + 1 > e)
        return false;
    if (!ABC_ScanFloat(AText, Span(xe + 2, e), false, y, ye) || ye >= e || AText.at(ye + 1) != u')')
        return false;
    APoint = TGPPointF(x, y);
    AEnd = ye + 1;
    return true;
}
