#include "notation/Vyx4.ABC.DataToText.h"

#include "core/KvNumberText.h"

QString DataToText_ContinueStyle(TVyx4LineSymbolContinueStyle AValue)
{
    switch (AValue) {
    case lscsLeft:
        return QStringLiteral("Left");
    case lscsRight:
        return QStringLiteral("Right");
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
    for (int shift = 28; shift >= 0; shift -= 4)
        s += QChar(Hex[(AValue >> shift) & 0xF]);
    return s;
}

QString DataToText_FontUsage(TVyx4FontUsage AValue)
{
    const TABCKeywordTable keys = ABC_FontUsageKeys();
    return size_t(AValue) < keys.size() ? keys[AValue].toString() : QString();
}

QString DataToText_Pitch(const TrecVyx4Pitch &AValue) { return AValue.ToABCText(); }

QString DataToText_PureNote(const TrecVyx4MusicPureNote &AValue) { return AValue.ToABCText(false); }

QString DataToText_ChordPitches(const TVyx4Pitches &AValue) { return Pitches_ToABCText_Chord(AValue); }

QString DataToText_GracePitches(const TVyx4Pitches &AValue)
{
    return AValue.empty() ? QString() : Pitches_ToABCText_Grace(AValue);
}

TABCKeywordTable DataToText_ArticulationNames()
{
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

QString DataToText_ItemText(const QString &AText, TVyx4ItemTextPlace APlace)
{
    const bool bBracedItem = APlace == itpBracedItem;
    const int32_t n = int32_t(AText.size());
    int32_t first = 0, last = n - 1;
    while (first < n && ABC_IsSeparatorChar(AText.at(first).unicode()))
        ++first;
    while (last >= first && ABC_IsSeparatorChar(AText.at(last).unicode()))
        --last;
    QString r;
    r.reserve(AText.size());
    int32_t groupEnd = -1; // the close of the brace group we are in
    for (int32_t i = 0; i < n; ++i) {
        const char16_t c = AText.at(i).unicode();
        // An escape the text already holds stays one piece: escaping its last character
        // alone would leave its backslash to be read as a character of its own. Its "\,"
        // form holds a bare comma, which outside a brace group would end the value.
        char16_t escaped = 0;
        int32_t escapeEnd = -1;
        if (!bBracedItem && c == u'\\' && ABC_ScanEscape(AText, TQvRange::Create2(i, n - 1), escaped, escapeEnd)) {
            if (escaped == u',' && AText.at(i + 1) == u',' && i > groupEnd)
                r += ABC_EscapeChar(u',', false, true);
            else
                r += QStringView(AText).mid(i, escapeEnd - i + 1);
            i = escapeEnd;
            continue;
        }
        bool bEscape = i < first || i > last || c == u'\r' || c == u'\n' || ABC_IsCommentSlashAt(AText, i);
        if (bBracedItem) {
            if (c == u',' || c == u'{' || c == u'}')
                bEscape = true;
        } else if (i > groupEnd) {
            if (c == u',')
                bEscape = true;
            else if (c == u'{') {
                const int32_t close = ABC_FindMatchingClose(AText, TQvRange::Create2(i, n - 1), u"{", u"}");
                if (close < 0)
                    bEscape = true;
                else
                    groupEnd = close;
            }
        }
        r += bEscape ? ABC_EscapeChar(c, false, true) : QString(QChar(c));
    }
    return r;
}

QString DataToText_ItemTextKept(const QString &AText, TVyx4ItemTextPlace APlace, qsizetype ACapacity)
{
    QString kept = CappedText_Cut(AText, ACapacity);
    // No character is written longer than its numeric escape ("\x002c"): a text that
    // short fits whatever it holds, and the writer is not run for it.
    constexpr qsizetype LongestWrittenChar = 6;
    if (kept.size() * LongestWrittenChar <= ACapacity)
        return kept;
    // Cutting a character can make the written form longer (a brace group's close cut
    // off leaves its open unmatched, a blank left at the end is escaped): the beginnings
    // are tried one character shorter at a time, from the longest.
    while (DataToText_ItemText(kept, APlace).size() > ACapacity)
        kept = CappedText_Cut(kept, kept.size() - 1);
    return kept;
}
