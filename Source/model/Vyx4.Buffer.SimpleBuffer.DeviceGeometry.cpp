// Symbol places in device pixels of the score view's paint box, and back: what dragging
// with the mouse needs. The view does every conversion; the model only knows on which
// page a symbol stands.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

plat::TRect TVyx4SimpleBuffer::GetDeviceRectOfSymbol(const TrecVyx4SymbolBufferIndex &AIndex) const
{
    TVyx4Symbol *s = GetSymbolFromSymbolBufferIndex(AIndex);
    const int32_t page = s ? GetPageIndexFromSymbolBufferIndex(AIndex) : -1;
    if (!ScorePanel || page < 0)
        return plat::TRect{0, 0, 0, 0};
    TrecVyx4RectAtPage r;
    r.Initialize(page, s->BoundsWithPos());
    return ScorePanel->PageRectToDeviceRect(r);
}

plat::TPoint TVyx4SimpleBuffer::GetDevicePosOfBasicSymbolRefPt(int32_t ABasicIndex) const
{
    const TVyx4Symbol *s = Basic_GetSymbol(ABasicIndex);
    const int32_t page = s ? GetPageIndexFromBasicIndex(ABasicIndex) : -1;
    if (!ScorePanel || page < 0)
        return plat::TPoint{0, 0};
    return ScorePanel->PagePosToDevicePos(TrecVyx4PagePos::Create(page, s->Pos()));
}

plat::TPoint TVyx4SimpleBuffer::GetDevicePosOfAttachSymbolRefPt(int32_t AAttachIndex) const
{
    const TVyx4Symbol *s = Attach_GetSymbol(AAttachIndex);
    const int32_t page = s ? Attach_GetPageIndex(AAttachIndex) : -1;
    if (!ScorePanel || page < 0)
        return plat::TPoint{0, 0};
    return ScorePanel->PagePosToDevicePos(TrecVyx4PagePos::Create(page, s->Pos()));
}

int32_t TVyx4SimpleBuffer::DevicePosToBasicIndex(const plat::TPoint &ADevicePos, bool &bExactly) const
{
    bExactly = false;
    if (!ScorePanel)
        return -1;
    TrecVyx4PagePos pos;
    ScorePanel->DevicePosToPagePos(ADevicePos, pos);
    return PagePosToBasicIndex(pos, bExactly, true);
}

TrecVyx4RectAtPage TVyx4SimpleBuffer::DeviceRectToPageRect_ForSelectingArea(const plat::TRect &ADeviceRect) const
{
    TrecVyx4RectAtPage r;
    r.SetToInvalid();
    if (!ScorePanel)
        return r;
    // Integer halves, as the view's pixels are: the centre is a pixel.
    const plat::TPoint centre{(ADeviceRect.Left + ADeviceRect.Right) / 2, (ADeviceRect.Top + ADeviceRect.Bottom) / 2};
    TrecVyx4PagePos at;
    ScorePanel->DevicePosToPagePos(centre, at);
    const int32_t page = at.PageIndex;
    if (page < 0 || page >= int32_t(PageRectArray_View.size()))
        return r;
    TGPRectF rect = ScorePanel->DeviceRectToViewRect(ADeviceRect);
    rect.X -= PageRectArray_View[size_t(page)].X;
    rect.Y -= PageRectArray_View[size_t(page)].Y;
    r.Initialize(page, rect);
    return r;
}
