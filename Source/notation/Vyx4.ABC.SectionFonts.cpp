/*
 * Reads and writes one font line of the form "usage = family, size[, style]" and gives the display
 * name of each usage. The parser splits the line, then checks usage, family and size in turn, and
 * gathers the result in a local record that reaches the caller only once all three have read. The
 * writer and the display names both index a list by the usage's number, so those lists must follow
 * the order of the enumeration.
 */
#include "notation/Vyx4.ABC.SectionFonts.h"

#include <iterator>

QString TrecVyx4ABCParseInfo_FontInfo::ToABCText() const
{
    const TABCKeywordTable keys = ABC_FontUsageKeys();
    if (size_t(FontUsage) >= keys.size())
        return QString();
    return keys[FontUsage].toString() + QStringLiteral(" = ") + FontInfo.ToABCText(false);
}

bool ABC_ParseFontItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_FontInfo &AItem,
                       int32_t &AEnd)
{
    // Every failed return below leaves the caller with this invalid record and an end of -1, not
    // an earlier result.
    AItem.SetToInvalid();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    TQvRange name;
    int32_t end = -1;
    TArrayOfTQvRange values;
    if (!ABC_ScanItemLine(AText, ARange, u',', u'=', false, true, name, end, values))
        return false;
    TVyx4FontUsage usage = fuDefault;
    int32_t keyEnd = -1;
    if (!ABC_ScanFontUsage(AText, name, usage, keyEnd))
        return false;
    if (values.size() < 2 || !values[0].IsNonEmpty())
        return false;
    const QString family = ABC_CopyRange(AText, values[0]);
    if (family.isEmpty())
        return false;
    const TQvRange sizeRange = values[1];
    float size = 0.0f;
    int32_t sizeEnd = -1;
    // Written as !(size > 0) so that a NaN is turned away as well as zero and negative sizes.
    if (!sizeRange.IsNonEmpty() || !ABC_ScanFloat(AText, sizeRange, false, size, sizeEnd) || !(size > 0.0f))
        return false;

    TrecVyx4ABCParseInfo_FontInfo item;
    item.FontUsage = usage;
    item.FontInfo.Initialize(family, size, 0);
    item.Header.aType = pitFontInfo;
    ABC_TokenItems_Add(item.Header.TokenItems, ttFontUsage, TQvRange::Create2(name.StartIndex, keyEnd));
    ABC_TokenItems_Add(item.Header.TokenItems, ttString, values[0]);
    ABC_TokenItems_Add(item.Header.TokenItems, ttNumber, TQvRange::Create2(sizeRange.StartIndex, sizeEnd));
    int32_t last = sizeEnd;
    // The style is optional: one that does not read keeps the 0 given to Initialize, adds no token
    // and leaves the end at the size.
    if (values.size() >= 3 && values[2].IsNonEmpty()) {
        TGPFontStyle style = FontStyleRegular;
        int32_t styleEnd = -1;
        if (ABC_ScanFontStyle(AText, values[2], style, styleEnd)) {
            item.FontInfo.Style = int32_t(style);
            ABC_TokenItems_Add(item.Header.TokenItems, ttFontStyle,
                               TQvRange::Create2(values[2].StartIndex, styleEnd));
            last = styleEnd;
        }
    }
    item.Header.ABCTextRange = TQvRange::Create2(name.StartIndex, last);
    AItem = std::move(item);
    AEnd = last;
    return true;
}

QString ABC_GetFontUsageDisplayName(TVyx4FontUsage AUsage)
{
    static const QStringView Names[] = {
        u"Core",      u"缺省",      u"引语",      u"曲名",      u"副标题",    u"副标题2",  u"词曲作者",
        u"调号拍号",  u"速度表情",  u"歌词",      u"歌词前缀",  u"歌词段号",  u"歌词附加1", u"歌词附加2",
        u"锣鼓经",    u"辅助信息",  u"标准文字",  u"房子",      u"特殊文字1", u"特殊文字2", u"特殊文字3",
        u"特殊文字4", u"声部名称",  u"文本框1",   u"文本框2",   u"文本框3",   u"文本框4",  u"水印"};
    // This catches a missing or extra name, but not two names in the wrong order.
    static_assert(std::size(Names) == Vyx4FontUsageCount);
    if (size_t(AUsage) >= std::size(Names))
        return QString();
    return Names[AUsage].toString();
}
