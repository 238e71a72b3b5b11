// The score model's records of the caret and its moves.
#pragma once

#include <cstdint>

#include "core/Vyx4.Basic.Common.h"

// ---- Caret and selection: records (Vyx4.Buffer.SimpleBuffer.Caret.cpp)

// The caret moves of the keyboard (and the lyric moves that borrow them).
enum TVyx4MoveDirection : uint8_t {
    mdNone,
    mdLeft,
    mdRight,
    mdUp,
    mdDown,
    mdNextMeasure,
    mdPrevMeasure,
    mdNextPage,
    mdPrevPage,
    mdLineStart,
    mdLineEnd,
    mdDocStart,
    mdDocEnd
};

// Where the caret is drawn: the page and the top-left point of its bar (mm), and its
// height (mm).
struct TrecVyx4CaretPos_PtAndSize
{
    TrecVyx4PagePos PtLT;
    float Height = 0.0f;
};
