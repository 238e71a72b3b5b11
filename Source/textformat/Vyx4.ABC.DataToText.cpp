/*
 * Writes single values of a score as the words, numbers and flag groups of the text format. The
 * functions keep no state between calls. Keywords are mostly found by using the enumeration value
 * as index into a name table, so the order of a table must follow its enumeration, and the index
 * is checked before use. Pitches and notes pass on to their own writers.
 */
#include "textformat/Vyx4.ABC.DataToText.h"

#include "core/KvNumberText.h"

QString DataToText_ContinueStyle(TVyx4LineSymbolContinueStyle AValue)
{
    switch (AValue) {
    case lscsLeft:
        return QStringLiteral("Left");
    case lscsRight:
        return QStringLiteral("Right");
    // Shares its branch with default, so a value outside the enumeration is written as "Full" too.
    case lscsFull:
    default:
        return QStringLiteral("Full");
    }
}

QString DataToText_Point(const TGPPointF &AValue)
{
    return QStringLiteral("(") + FormatFixed(double(AValue.X), 2) + QStringLiteral(",") +
           FormatFixed(double(AValue.Y), 2) + QStringLiteral(")");
}

// The letters come in the fixed order U, D, L, R, so equal sets give equal text; an empty set
// gives "[]".
QString DataToText_DirectionFlags(TVyx4AttachmentsOcupyTypes AValue)
{
    QString s = QStringLiteral("[");
    if (OcupySet_Has(AValue, atotUp))
        s += u'U';
    if (OcupySet_Has(AValue, atotDown))
        s += u'D';
    if (OcupySet_Has(AValue, atotLeft))
        s += u'L';
    if (OcupySet_Has(AValue, atotRight))
        s += u'R';
    return s + u']';
}

QString DataToText_FontStyle(TGPFontStyle AValue)
{
    QString s = QStringLiteral("[");
    // Styles are bits that combine: bold with italic gives "[BI]", and no style gives "[]".
    if (AValue & FontStyleBold)
        s += u'B';
    if (AValue & FontStyleItalic)
        s += u'I';
    if (AValue & FontStyleUnderline)
        s += u'U';
    if (AValue & FontStyleStrikeout)
        s += u'S';
    return s + u']';
}

QString DataToText_Color(TGPColor AValue)
{
    static const char16_t Hex[] = u"0123456789ABCDEF";
    QString s = QStringLiteral("$");
    // Takes four bits at a time from the highest down, so there are always eight digits with
    // leading zeros kept: 0xFF8000 gives "$00FF8000".
    for (int shift = 28; shift >= 0; shift -= 4)
        s += QChar(Hex[(AValue >> shift) & 0xF]);
    return s;
}

QString DataToText_FontUsage(TVyx4FontUsage AValue)
{
    const TABCKeywordTable keys = ABC_FontUsageKeys();
    // The cast to an unsigned type lets one comparison cover the whole range check; a value
    // without a keyword gives an empty string.
    return size_t(AValue) < keys.size() ? keys[AValue].toString() : QString();
}

QString DataToText_Pitch(const TrecVyx4Pitch &AValue) { return AValue.ToABCText(); }

QString DataToText_PureNote(const TrecVyx4MusicPureNote &AValue) { return AValue.ToABCText(false); }

QString DataToText_ChordPitches(const TVyx4Pitches &AValue) { return Pitches_ToABCText_Chord(AValue); }

QString DataToText_GracePitches(const TVyx4Pitches &AValue)
{
    // An empty list must leave no trace in the text, so the grace writer is not called for it.
    return AValue.empty() ? QString() : Pitches_ToABCText_Grace(AValue);
}

TABCKeywordTable DataToText_ArticulationNames()
{
    // Static, so that views of the array stay valid after the return.
    static const QStringView Names[] = {u"DunYin", u"ZhongYin", u"BaoChiYin", u"YanYin",
                                        u"BoYin",  u"DunYin2",  u"BoYin2",    u"ChanYin"};
    return Names;
}

namespace {
QString ArticulationName(TVyx4Articulation AValue)
{
    const TABCKeywordTable names = DataToText_ArticulationNames();
    return size_t(AValue) < names.size() ? names[AValue].toString() : QString();
}
} // namespace

QString DataToText_Articulation(TVyx4Articulation AValue)
{
    return QStringLiteral("{") + ArticulationName(AValue) + u'}';
}

// Puts all names into one group, so values 0 and 3 give "{DunYin,YanYin}"; an empty list gives no
// braces at all.
QString DataToText_Articulations(const TVyx4ArticulationArray &AValue)
{
    if (AValue.empty())
        return QString();
    QString s = QStringLiteral("{");
    for (size_t i = 0; i < AValue.size(); ++i) {
        if (i > 0)
            s += u',';
        s += ArticulationName(AValue[i]);
    }
    return s + u'}';
}

TABCKeywordTable DataToText_SubStyleNames()
{
    // Entries 4 to 7 repeat 0 to 3 in italic form, so value 5 is the italic partner of value 1.
    static const QStringView Names[] = {u"SubStyleNormal",       u"SubStyleZip",
                                        u"SubStyleSmallSize",    u"SubStyleGrace",
                                        u"SubStyleItalicNormal", u"SubStyleItalicZip",
                                        u"SubStyleItalicSmallSize", u"SubStyleItalicGrace"};
    return Names;
}

QString DataToText_SubStyle(TVyx4NoteSubStyle AValue)
{
    const TABCKeywordTable names = DataToText_SubStyleNames();
    const size_t i = size_t(AValue);
    return i < names.size() ? names[i].toString() : QString();
}
