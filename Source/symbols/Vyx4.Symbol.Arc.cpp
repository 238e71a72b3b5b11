/*
 * Checks numbers before they become arc enumerations, writes the token that opens an arc or
 * tuplet, and resets or searches arc records. An arc start is stored with its depth, and a lookup
 * by that depth gives back the data the token is written from.
 */
#include "symbols/Vyx4.Symbol.Arc.h"

#include "core/KvNumberText.h"

bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult)
{
    if (AValue < assEllipseFill || AValue > assFlatStroke)
        return false;
    AResult = TVyx4SymbolArcShape(AValue);
    return true;
}

bool EnumFromOrd(int32_t AValue, TVyx4ArcArrowStyle &AResult)
{
    if (AValue < 0 || AValue >= Vyx4ArcArrowStyleCount)
        return false;
    AResult = TVyx4ArcArrowStyle(AValue);
    return true;
}

QString TrecVyx4ArcABCInfo::ToABCText_ArcStarting() const
{
    const bool t = TupletNumber != 0;
    const bool x = ExtraVertOffsetCoef != 0.0f;
    const bool a = ArrowStyle != aasNone;
    const QString T = QString::number(TupletNumber), D = QString::number(Duration);
    const QString X = FormatFixed(double(ExtraVertOffsetCoef), 2);
    // An arrow style comes last in the group, so every field before it is written even when zero;
    // the shorter forms below apply only without one.
    if (a)
        return QStringLiteral("{(") + T + u':' + D + u',' + X + u',' + QString::number(int(ArrowStyle)) + u'}';
    if (!t && !x)
        return QStringLiteral("(");
    if (!t)
        return QStringLiteral("{(,") + X + u'}';
    // Count 3 alone gives "{(3}", with duration 2 "{(3:2}"; a duration without a count is dropped.
    if (!x)
        return Duration != 0 ? QStringLiteral("{(") + T + u':' + D + u'}' : QStringLiteral("{(") + T + u'}';
    return QStringLiteral("{(") + T + u':' + D + u',' + X + u'}';
}

int32_t DynArray_Add_ArcStartingsItem(TVyx4ABCArcStartingsInfoItems &A, const TrecVyx4ABCArcStartingsInfoItem &AItem)
{
    A.push_back(AItem);
    return int32_t(A.size()) - 1;
}

void TrecVyx4ABCArcsInfo::SetToDefault()
{
    ArcStartings.clear();
    ArcEndings = 0;
}

bool TrecVyx4ABCArcsInfo::GetArcABCInfoFromDepth(int32_t ADepth, TrecVyx4ArcABCInfo &AInfo) const
{
    // Reset first, so a failed search leaves defaults; with duplicate depths the earliest entry
    // wins.
    AInfo.SetToDefault();
    for (const TrecVyx4ABCArcStartingsInfoItem &item : ArcStartings)
        if (item.Depth == ADepth) {
            AInfo = item.ABCInfo;
            return true;
        }
    return false;
}

void TrecVyx4ArcInfoItem::SetToDefault()
{
    BasicIndexRange = TQvRange();
    Depth_Start = -1;
    Depth_End = -1;
    ABCInfo.SetToDefault();
    bTie = false;
    bWrap = false;
    AttachIndex_Full = -1;
    AttachIndex_Left = -1;
    AttachIndex_Right = -1;
}
