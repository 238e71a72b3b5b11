/*
 * Converts the title block between single items and a buffer holding all of them, and writes both
 * as section text. Items are merged into the buffer by type, and the buffer writes itself by
 * building one item per text, so both share the same line format. The item type serves as index
 * into the names and the texts, which ties the order of the enumeration to the name table.
 */
#include "symbols/Vyx4.TitleBlock.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.Common.h"

namespace {
const QStringView TitleItemNames[Vyx4SectionTitleItemTypeCount] = {
    u"Intro", u"Title", u"SubTitle", u"SubTitle2", u"KeyAndMeters", u"WordsByAndMusicBy", u"Expression", u"LinePos"};

QString LinePosText(const TVyx4TitleLinePosArray &APositions)
{
    QString s = QStringLiteral("LinePos = ");
    // Only the seven text positions are written, although the array has eight entries; the last
    // never reaches the text.
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        s += FormatFixed(double(APositions[i]), 1);
    }
    return s;
}
} // namespace

TABCKeywordTable ABC_GetTitleItemNames() { return TABCKeywordTable(TitleItemNames); }

void TrecVYx4SectionTitleItem::InitializeToText(TVyx4SectionTitleItemType AType, const QString &AText)
{
    ItemType = AType;
    ABCText = CharArray1_FromString(AText);
}

void TrecVYx4SectionTitleItem::InitializeToLinePos(const TVyx4TitleLinePosArray &APositions)
{
    ItemType = tbitLinePos;
    LinePosArray = APositions;
}

QString TrecVYx4SectionTitleItem::ToABCText() const
{
    // Tested first because the position item takes its value from LinePosArray, not from ABCText.
    if (ItemType == tbitLinePos)
        return LinePosText(LinePosArray);
    if (int32_t(ItemType) >= Vyx4SectionTitleItemTypeCount)
        return QString();
    return TitleItemNames[ItemType].toString() + QStringLiteral(" = ") + CharArray1_ToString(ABCText);
}

void TrecVyx4SectionTitleBuffer::SetToDefault()
{
    for (TVyx4CharArray1 &t : ABCTextArray)
        t = CharArray1_FromString(QString());
    // Reads the view status at the time of the call, so the file version must be set beforehand.
    const float p = ViewStatus().bNewFileVersion ? 16.0f : 13.0f;
    LinePosArray = {0.0f, 0.0f, p, 20.0f, p, p, 20.0f, 0.0f};
}

void TrecVyx4SectionTitleBuffer::InitializeToSingleItem(TVyx4SectionTitleItemType AType, const QString &AText)
{
    SetToDefault();
    // The position type has value 7 and fails this test, which leaves plain defaults.
    if (int32_t(AType) < Vyx4SectionTitleTextCount)
        ABCTextArray[AType] = CharArray1_FromString(AText);
}

void TrecVyx4SectionTitleBuffer::UpdateFromItem(const TrecVYx4SectionTitleItem &AItem)
{
    if (AItem.ItemType == tbitLinePos)
        LinePosArray = AItem.LinePosArray;
    else if (int32_t(AItem.ItemType) < Vyx4SectionTitleTextCount)
        ABCTextArray[AItem.ItemType] = AItem.ABCText;
}

QString TrecVyx4SectionTitleBuffer::GetText(TVyx4SectionTitleItemType AType) const
{
    if (int32_t(AType) >= Vyx4SectionTitleTextCount)
        return QString();
    return CharArray1_ToString(ABCTextArray[AType]);
}

QString TrecVyx4SectionTitleBuffer::ToABCText(bool bWithSectionName) const
{
    QString s;
    if (bWithSectionName)
        s += QStringLiteral(".Title\r");
    // Empty texts are written too, so an unset first item still gives the line "Intro = ".
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i) {
        TrecVYx4SectionTitleItem item;
        item.ItemType = TVyx4SectionTitleItemType(i);
        item.ABCText = ABCTextArray[i];
        s += item.ToABCText() + u'\r';
    }
    return s + LinePosText(LinePosArray) + u'\r';
}
