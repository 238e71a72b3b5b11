// The section names of a score text.
#include "notation/Vyx4.ABC.Common.h"

namespace {
const QStringView SectionNames[Vyx4ABCSectionCount] = {u".Options", u".Fonts", u".Title", u".Voice",
                                                       u".Words", u".Attachments", u".Page"};
} // namespace

TABCKeywordTable ABC_GetSectionNames() { return TABCKeywordTable(SectionNames); }

QString ABC_GetSectionName(TVyx4ABCSectionType AType)
{
    // A value at or past the count gives an empty string. The value indexes the table directly, so
    // the names must stand in the enumeration's order.
    if (int32_t(AType) >= Vyx4ABCSectionCount)
        return QString();
    return SectionNames[AType].toString();
}
