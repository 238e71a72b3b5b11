// What the score model needs of the score view: the conversions between page positions
// and the view's device pixels and screen. The model only holds a pointer to the view
// (it never owns it); the shell's score panel implements this interface and hands itself
// over before each repaint. Without a view every answer that needs one is empty.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpBitmap.h"
#include "platform/gp/GpTypes.h"

class IVyx4ScoreView
{
public:
    virtual ~IVyx4ScoreView() = default;

    // A device point of the view's paint box as a page position (page -1 when the point
    // is on no page).
    virtual void DevicePosToPagePos(const plat::TPoint &ADevicePos, TrecVyx4PagePos &APagePos) const = 0;
    // A page position as a device point of the paint box.
    virtual plat::TPoint PagePosToDevicePos(const TrecVyx4PagePos &APagePos) const = 0;
    // A page position as a point of the screen.
    virtual plat::TPoint PagePosToScreenPos(const TrecVyx4PagePos &APagePos) const = 0;
    // The difference of two device points in view millimetres (used for dragging).
    virtual TGPPointF GetViewOffsetFromTwoDevicePts(const plat::TPoint &AFrom, const plat::TPoint &ATo) const = 0;

    // --- score view: rectangles, the caret and the page background (the shell's score panel answers them)
    // A rectangle at a page as a device rectangle of the paint box.
    virtual plat::TRect PageRectToDeviceRect(const TrecVyx4RectAtPage &ARectAtPage) const = 0;
    // A device rectangle of the paint box in view millimetres (from its two corners).
    virtual TGPRectF DeviceRectToViewRect(const plat::TRect &ADeviceRect) const = 0;
    // Whether the caret is to be shown; hiding it takes it off the screen at once.
    virtual bool ShowCaret() const = 0;
    virtual void SetShowCaret(bool Value) = 0;
    // The page background picture at scale 1, or none.
    virtual plat::gp::IGPBitmap PageBmp() const = 0;
    // Whether the page position lies outside the visible area (or bUncondition); unless
    // bOnlyCalc, moves the view by the distance it lies outside and repaints.
    virtual bool ScrollToLeftTop(const TrecVyx4PagePos &APagePos, bool bUncondition, bool bOnlyCalc) = 0;
    // --- end score view
};
