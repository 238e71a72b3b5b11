#include "symbols/Vyx4.Symbol.Common.LyricData.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.Math.h"
#include "textformat/Vyx4.ABC.DataToText.h"

void TrecVyx4LyricExtraData::SetToDefault()
{
    // The compression drawn is always the document's (the score model copies the
    // document option into every lyric it makes); the record's default is no compression.
    *this = TrecVyx4LyricExtraData();
}

bool TrecVyx4LyricExtraData::IsDefault() const
{
    return bOcupy && FontUsage == fuLyric && Math_SameValue(0.01f, 1.0f, Scale) && CompressType == lctNormal;
}

QString TrecVyx4LyricExtraData::ToABCText(bool bOmitDefault) const
{
    if (bOmitDefault && IsDefault())
        return QString();
    return QStringLiteral("(") + DataToText_Boolean(bOcupy) + u',' + DataToText_FontUsage(FontUsage) + u',' +
           FormatFixed(double(Scale), 2) + u',' + QString::number(int(CompressType)) + u')';
}
