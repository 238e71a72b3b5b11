// What lies under a point of the score view.
#pragma once

#include <cstdint>

#include "core/MyUtils.Range.h"
#include "platform/gp/GpTypes.h"

// ---- Hit testing: records (Vyx4.Buffer.SimpleBuffer.HitTest.cpp)

// What lies under a point of the view: the page, title item, line and the basic, attach
// and page symbols there with their ranges of the score text. -1, or an invalid range,
// for nothing.
struct TrecVyx4BufferPos
{
    plat::TPoint DevicePos;       // the device point tested; the hit test leaves (0, 0)
    bool bAtTitleBlock = false;   // in the title block's bounds on the first page
    int32_t TitleItemIndex = -1;
    int32_t PageIndex = -1;
    int32_t LineIndex = -1;
    int32_t MeasureIndex = -1;    // the hit test never sets it
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;
    TGPPointF PosAtPage{-1.0f, -1.0f}; // mm on PageIndex
    TQvRange ABCTextRange_Basic = TQvRange::Invalid();
    TQvRange ABCTextRange_Attach = TQvRange::Invalid();
    TQvRange ABCTextRange_Page = TQvRange::Invalid();

    void SetToDefault() { *this = TrecVyx4BufferPos(); }
};
// ---- end of the hit-testing records
