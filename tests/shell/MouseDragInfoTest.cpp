// The drag record of the score view: the arithmetic of moving, limiting, resizing and
// the end zones of line attachments, on device pixels, without a window.
#include "shell/frmVyx4Main.Mouse.h"

#include <gtest/gtest.h>

namespace {

using plat::TPoint;
using plat::TRect;

// MouseMove.SymbolRect is left untouched, so a test that needs the current rectangle must have it
// computed or assign it.
TrecVyx4DragInfo DragFrom(const TRect &AStartRect, const TPoint &ADown, const TPoint &ANow,
                          TVyx4DragStatus AStatus = dsMoveAny)
{
    TrecVyx4DragInfo d;
    d.Status = AStatus;
    d.MouseDown.SymbolRect = AStartRect;
    d.MouseDown.MousePos = ADown;
    d.MouseMove.MousePos = ANow;
    return d;
}

TEST(MouseDragInfo, StatusTestsCoverEveryState)
{
    struct Row
    {
        TVyx4DragStatus Status;
        bool Dragging, Area, Moving, Limited, Resizing, Duplicating;
    };
    // dsBefore does not count as dragging yet. Duplicating is kept apart from moving:
    // dsDuplicateLimit answers false to both the moving and the limited test, so
    // DragStatus_IsMovingLimited alone does not reveal a limited duplicate.
    const Row rows[] = {
        {dsNone, false, false, false, false, false, false},
        {dsBefore, false, false, false, false, false, false},
        {dsNoSymbol, true, true, false, false, false, false},
        {dsMoveAny, true, false, true, false, false, false},
        {dsMoveLimit, true, false, true, true, false, false},
        {dsResizeToLeft, true, false, false, false, true, false},
        {dsResizeToRight, true, false, false, false, true, false},
        {dsResizeToTop, true, false, false, false, true, false},
        {dsResizeToBottom, true, false, false, false, true, false},
        {dsDuplicateAny, true, false, false, false, false, true},
        {dsDuplicateLimit, true, false, false, false, false, true},
    };
    for (const Row &r : rows) {
        TrecVyx4DragInfo d;
        d.Status = r.Status;
        SCOPED_TRACE(int(r.Status));
        EXPECT_EQ(d.DragStatus_IsDragging(), r.Dragging);
        EXPECT_EQ(d.DragStatus_IsSelectingArea(), r.Area);
        EXPECT_EQ(d.DragStatus_IsMoving(), r.Moving);
        EXPECT_EQ(d.DragStatus_IsMovingLimited(), r.Limited);
        EXPECT_EQ(d.DragStatus_IsResizing(), r.Resizing);
        EXPECT_EQ(d.DragStatus_IsDuplicating(), r.Duplicating);
    }
}

TEST(MouseDragInfo, DefaultsAreEmptyAndInvalid)
{
    // The fields first get values unlike their defaults, so the checks below depend on
    // SetToDefault and not on a fresh record being empty already.
    TrecVyx4DragInfo d = DragFrom(TRect{1, 2, 3, 4}, TPoint{5, 6}, TPoint{7, 8}, dsDuplicateAny);
    d.MouseDown.SymbolBufferIndex.InitializeToAttach(3);
    d.MouseDown.BasicIndexAttachTo = 2;
    d.MouseMove.ResizeInfo.Initialize(srtToTop, 4.0f);
    d.SetToDefault();
    EXPECT_EQ(d.Status, dsNone);
    EXPECT_TRUE(d.GetDraggingSymbolBufferIndex().IsInvalid());
    EXPECT_EQ(d.MouseDown.BasicIndexAttachTo, -1);
    EXPECT_EQ(d.MouseMove.BasicIndexAttachTo, -1);
    EXPECT_EQ(d.GetSymbolRectOfStart(), TRect{});
    EXPECT_EQ(d.GetMousePosOfStart(), TPoint{});
    EXPECT_FALSE(d.MouseMove.ResizeInfo.IsValid());
}

// Shift-dragging keeps the larger axis; a tie goes to the vertical one.
TEST(MouseDragInfo, LimitedDeltaKeepsOneAxis)
{
    struct Row
    {
        TPoint Delta, Expected;
    };
    // The axes are compared by size without sign: {-10, 9} keeps -10, where a signed comparison
    // would pick 9. The kept axis keeps its sign.
    const Row rows[] = {
        {{10, 3}, {10, 0}}, {{-10, 9}, {-10, 0}}, {{5, 5}, {0, 5}},  {{-5, 5}, {0, 5}},
        {{2, -7}, {0, -7}}, {{0, 0}, {0, 0}},     {{1, 0}, {1, 0}},  {{0, -1}, {0, -1}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(TrecVyx4DragInfo::Drag_GetNewDeltaWhenIsLimited(r.Delta), r.Expected)
            << r.Delta.X << "," << r.Delta.Y;
}

TEST(MouseDragInfo, OffsetsAndTranslatedRectangles)
{
    TrecVyx4DragInfo d = DragFrom(TRect{100, 50, 140, 60}, TPoint{110, 55}, TPoint{125, 47});
    EXPECT_EQ(d.GetMousePosOffset(), (TPoint{15, -8}));
    // The whole start rectangle is shifted, so it stays 40 by 10: left 100 + 15 = 115, top 50 - 8
    // = 42. The result is stored as the current rectangle before the getters below are asked about
    // it.
    d.MouseMove.SymbolRect = d.GetSymbolRectNowByTranslateSymbolRectStart(d.GetMousePosOffset());
    EXPECT_EQ(d.GetSymbolRectOfNow(), (TRect{115, 42, 155, 52}));
    EXPECT_EQ(d.GetOffsetOfSymbolRect(), (TPoint{15, -8}));
    EXPECT_EQ(d.GetSymbolRectOffset(), d.GetOffsetOfSymbolRect());
    // The start stays what it was.
    EXPECT_EQ(d.GetSymbolRectOfStart(), (TRect{100, 50, 140, 60}));
}

// The area between the press and the pointer, whichever way the pointer went.
TEST(MouseDragInfo, AreaBetweenPressAndPointerIsNormalised)
{
    struct Row
    {
        TPoint Down, Now;
    };
    // Both diagonals, each in both directions. From {30, 20} to {10, 45} the left comes from the
    // pointer but the top from the press, so swapping the two points whole would not do; each axis
    // is ordered by itself.
    const Row rows[] = {{{10, 20}, {30, 45}}, {{30, 45}, {10, 20}}, {{30, 20}, {10, 45}}, {{10, 45}, {30, 20}}};
    for (const Row &r : rows)
        EXPECT_EQ(DragFrom(TRect{}, r.Down, r.Now).GetSymbolRectBetweenDownAndNow(), (TRect{10, 20, 30, 45}));
}

// A quarter of the length from either end is that end's zone; narrower than high is
// vertical; an empty rectangle is all middle.
TEST(MouseDragInfo, EndZonesOfLineSymbols)
{
    struct Row
    {
        TRect Rect;
        TPoint Down;
        TVyx4LineDragPos Expected;
    };
    const TRect horz{100, 10, 140, 14}; // 40 wide: zones end at 110 and begin after 130
    const TRect vert{10, 100, 14, 140};
    // In the last row y = 6 lies within a quarter of the height (25 / 4 = 6.25) from the top, yet
    // the answer is the middle because the width is 0. In the square a quarter is 2.5, so x = 1 is
    // still left.
    const Row rows[] = {
        {horz, {100, 12}, ldpLeft},     {horz, {109, 12}, ldpLeft},    {horz, {110, 12}, ldpMiddle},
        {horz, {130, 12}, ldpMiddle},   {horz, {131, 12}, ldpRight},   {horz, {139, 12}, ldpRight},
        {vert, {12, 101}, ldpTop},      {vert, {12, 120}, ldpMiddle},  {vert, {12, 135}, ldpBottom},
        {TRect{0, 0, 10, 10}, {1, 5}, ldpLeft}, // a square counts as horizontal
        {TRect{0, 0, 9, 10}, {5, 1}, ldpTop},
        {TRect{}, {0, 0}, ldpMiddle},
        {TRect{5, 5, 5, 30}, {5, 6}, ldpMiddle},
    };
    for (const Row &r : rows) {
        TrecVyx4DragInfo d = DragFrom(r.Rect, r.Down, r.Down);
        EXPECT_EQ(d.GetDragPosForLineSymbolWhenStart(), r.Expected) << r.Down.X << "," << r.Down.Y;
    }
}

// Resizing moves the dragged edge only; below 7 pixels the length becomes 6; a start
// shorter than 6 pixels cannot be resized.
TEST(MouseDragInfo, ResizingLineSymbols)
{
    struct Row
    {
        TVyx4DragStatus Status;
        TRect Start;
        TPoint Delta;
        bool Ok;
        TRect Now;
        TVyx4SymbolResizeType Type;
        // Signed growth of the line, not pointer movement: dragging the left edge by -5 gives 5.
        // It is not held to the minimum length: the -60 row reports -60 although the rectangle
        // shrinks by 34.
        float LengthDelta;
    };
    const TRect h{100, 10, 140, 14};
    const TRect v{10, 100, 14, 140};
    // The edge opposite the dragged one is the anchor: a left edge moved by 50 would land on 150,
    // beyond 140, so it stops at 140 - 6 = 134. Movement across the line is dropped, like y = 3 in
    // the first row. A status that is not a resize is refused even on a long enough rectangle.
    const Row rows[] = {
        {dsResizeToRight, h, {10, 3}, true, {100, 10, 150, 14}, srtToRight, 10.0f},
        {dsResizeToRight, h, {-30, 0}, true, {100, 10, 110, 14}, srtToRight, -30.0f},
        {dsResizeToRight, h, {-33, 0}, true, {100, 10, 107, 14}, srtToRight, -33.0f},  // 7 stays
        {dsResizeToRight, h, {-34, 0}, true, {100, 10, 106, 14}, srtToRight, -34.0f},  // 6
        {dsResizeToRight, h, {-60, 0}, true, {100, 10, 106, 14}, srtToRight, -60.0f},  // past the left edge
        {dsResizeToLeft, h, {-5, 0}, true, {95, 10, 140, 14}, srtToLeft, 5.0f},
        {dsResizeToLeft, h, {50, 0}, true, {134, 10, 140, 14}, srtToLeft, -50.0f},
        {dsResizeToTop, v, {4, -8}, true, {10, 92, 14, 140}, srtToTop, 8.0f},
        {dsResizeToBottom, v, {0, -36}, true, {10, 100, 14, 106}, srtToBottom, -36.0f},
        {dsResizeToRight, TRect{0, 0, 6, 3}, {10, 0}, true, {0, 0, 16, 3}, srtToRight, 10.0f},
        {dsResizeToRight, TRect{0, 0, 5, 3}, {10, 0}, false, {}, srtToRight, 0.0f},
        {dsResizeToBottom, TRect{0, 0, 3, 5}, {0, 10}, false, {}, srtToRight, 0.0f},
        {dsResizeToLeft, TRect{}, {10, 0}, false, {}, srtToRight, 0.0f},
        {dsMoveAny, h, {10, 0}, false, {}, srtToRight, 0.0f},
    };
    for (const Row &r : rows) {
        // With the press at the origin the pointer position equals the delta. The edge moves by
        // that offset and does not jump to the pointer.
        TrecVyx4DragInfo d = DragFrom(r.Start, TPoint{0, 0}, r.Delta, r.Status);
        TrecVyx4SymbolResizeInfo info;
        // No row expects this pair, so a refused call must overwrite it with srtToRight and 0;
        // leaving the caller's values alone would fail.
        info.Initialize(srtToBottom, 99.0f);
        SCOPED_TRACE(testing::Message() << int(r.Status) << " " << r.Delta.X << "," << r.Delta.Y);
        EXPECT_EQ(d.UpdateSymbolRectNow_ForResizingLineSymbol(info), r.Ok);
        EXPECT_EQ(info.ResizeType, r.Type);
        EXPECT_EQ(info.LengthDelta, r.LengthDelta);
        // After a refusal the current rectangle is still the empty one that DragFrom left.
        EXPECT_EQ(d.GetSymbolRectOfNow(), r.Ok ? r.Now : TRect{});
    }
}

} // namespace
