// How the score model draws one page.
#pragma once

#include "platform/gp/GpBitmap.h"

// ---- Drawing: records (Vyx4.Buffer.SimpleBuffer.Draw.cpp)

// How one page is drawn.
struct TrecVyx4DrawOptions
{
    bool bFillBkGnd = false;     // fill the paper with the page colour, then draw ABkGndImage
    bool bPageNumber = false;    // draw the footer text
    bool bNotFillWhite = false;  // no fill when the page colour is pure white
    plat::gp::IGPImage ABkGndImage; // drawn at the paper's top-left at its own size

    // The footer as the application's page options say; no fill, no picture.
    void SetToDefault();
};
// ---- end of the drawing records
