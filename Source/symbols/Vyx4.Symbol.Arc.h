// The arc symbol: slurs, ties and tuplet brackets.
#pragma once

#include <cstdint>

// The outline of an arc: an elliptic curve or a flat arc with curved corners, each
// filled (varying thickness) or stroked (constant width).
enum TVyx4SymbolArcShape : uint8_t { assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke };
bool EnumFromOrd(int32_t AValue, TVyx4SymbolArcShape &AResult);
