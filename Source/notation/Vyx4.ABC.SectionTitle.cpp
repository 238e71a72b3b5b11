/*
 * Reads one title item line into a copy of the caller's item, so a refused line leaves AItem as it
 * was.
 */
#include "notation/Vyx4.ABC.SectionTitle.h"

bool ABC_ParseTitleItem(const QString &AText, const TQvRange &ARange, TVyx4ABCTokenInfoItems &ATokenItems,
                        int32_t &AEnd, TrecVYx4SectionTitleItem &AItem)
{
    ATokenItems.clear();
    TrecVYx4SectionTitleItem item = AItem;
    if (!item.FromABCText(AText, ARange, AEnd, ATokenItems))
        return false;
    AItem = item;
    return true;
}
