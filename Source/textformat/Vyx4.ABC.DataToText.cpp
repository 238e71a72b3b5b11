#include "textformat/Vyx4.ABC.DataToText.h"

#include "core/KvNumberText.h"

QString DataToText_Boolean(bool AValue) { return AValue ? QStringLiteral("True") : QStringLiteral("False"); }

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
