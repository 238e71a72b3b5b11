#include "symbols/Vyx4.Symbol.Arc.h"

bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult)
{
    if (AValue < assEllipseFill || AValue > assFlatStroke)
        return false;
    AResult = TVyx4SymbolArcShape(AValue);
    return true;
}
