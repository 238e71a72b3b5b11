/*
 * Checks the records that say where something is: positions and areas on pages, carets,
 * selections, highlights, attachment operations and the shared view status. Page positions become
 * points and back through a list of page rectangles. A selection is built from two carets, whose
 * order decides which is head and which is tail. The view status tests change global state and,
 * for the file locations, a folder on disk.
 */
#include "core/Vyx4.Basic.Common.h"

#include "support/GlobalState.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(PagePos, TextAndDefaults)
{
    TrecVyx4PagePos p = TrecVyx4PagePos::Create(0, TGPPointF(20.0f, 35.5f));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("@1,20.00,35.50"));
    // Both numbers are exact in binary and lie halfway between two hundredths, so they show that
    // halves round away from zero: -1.125 gives -1.13, not -1.12. The page prints as 3 because the
    // text counts from 1.
    p.Initialize(2, TGPPointF(-1.125f, 0.375f));
    EXPECT_EQ(p.ToABCText(), QStringLiteral("@3,-1.13,0.38"));
    p.SetToInvalid();
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.PosAtPage, TGPPointF(0, 0));
    p.SetToDefault();
    EXPECT_TRUE(p.IsValid());
    EXPECT_EQ(p.PageIndex, 0);
}

TEST(PagePos, PointConversions)
{
    // Three A4 pages side by side with 5 mm gaps.
    const std::vector<TGPRectF> pages = {{0, 0, 210, 297}, {210, 0, 210, 297}, {425, 0, 210, 297}};
    // Page 0 covers x from 0 to 210, page 1 from 210 to 420 and page 2 from 425 to 635. Pages 0
    // and 1 thus share an edge, while x between 420 and 425 belongs to no page.
    TGPPointF pt;
    // The page's corner is added to the position on it: 210 + 10 gives x 220. An index without a
    // page, or an empty list, yields (-1, -1).
    PagePos_ToPoint(pages, TrecVyx4PagePos::Create(1, TGPPointF(10, 20)), pt);
    EXPECT_EQ(pt, TGPPointF(220, 20));
    PagePos_ToPoint(pages, TrecVyx4PagePos::Create(3, TGPPointF(10, 20)), pt);
    EXPECT_EQ(pt, TGPPointF(-1, -1));
    PagePos_ToPoint({}, TrecVyx4PagePos::Create(0, TGPPointF(10, 20)), pt);
    EXPECT_EQ(pt, TGPPointF(-1, -1));
    PagePos_ToPoint(pages, TrecVyx4PagePos::Create(-1, TGPPointF(10, 20)), pt);
    EXPECT_EQ(pt, TGPPointF(-1, -1));

    TrecVyx4PagePos pos;
    PagePos_FromPoint(pages, TGPPointF(210, 50), pos); // right edge of page 0, left edge of page 1
    EXPECT_EQ(pos.PageIndex, 1);
    EXPECT_EQ(pos.PosAtPage, TGPPointF(0, 50));
    // The same pos is reused, so a miss must overwrite the earlier hit with page -1 and position
    // (0, 0).
    PagePos_FromPoint(pages, TGPPointF(422, 50), pos); // in the gap
    EXPECT_EQ(pos.PageIndex, -1);
    EXPECT_EQ(pos.PosAtPage, TGPPointF(0, 0));
    PagePos_FromPoint(pages, TGPPointF(0, 0), pos);
    EXPECT_EQ(pos.PageIndex, 0);
    PagePos_FromPoint(pages, TGPPointF(100, 297), pos); // bottom edge is outside
    EXPECT_EQ(pos.PageIndex, -1);
    // Overlapping rectangles: the last one containing the point wins.
    PagePos_FromPoint({{0, 0, 100, 100}, {50, 0, 100, 100}}, TGPPointF(60, 10), pos);
    EXPECT_EQ(pos.PageIndex, 1);
    EXPECT_EQ(pos.PosAtPage, TGPPointF(10, 10));
}

TEST(RectAtPage, Validity)
{
    TrecVyx4RectAtPage r;
    r.SetToDefault();
    EXPECT_FALSE(r.IsValid());
    r.Initialize(0, TGPRectF(1, 1, 5, 5));
    EXPECT_TRUE(r.IsValid());
    // A height this small counts as no area, although the number is above zero.
    r.Initialize(0, TGPRectF(1, 1, 5, 1e-8f));
    EXPECT_FALSE(r.IsValid());
    r.Initialize(0, TGPRectF(1, 1, -5, 5));
    EXPECT_FALSE(r.IsValid());
    r.Initialize(-1, TGPRectF(1, 1, 5, 5));
    EXPECT_FALSE(r.IsValid());
}

// A caret is an index plus a side. With true it sits after the item, so index 4 has left position
// 4 and right position 5; with false it sits before, and index 5 gives the same pair. EqualWith
// compares the fields and not the place, so these two carets are not equal.
TEST(CaretPos, Positions)
{
    using C = TrecVyx4CaretPos_Index;
    EXPECT_EQ(C::Create(4, true).GetRightPos(), 5);
    EXPECT_EQ(C::Create(5, false).GetRightPos(), 5);
    EXPECT_EQ(C::Create(4, true).GetLeftPos(), 4);
    EXPECT_EQ(C::Create(5, false).GetLeftPos(), 4);
    EXPECT_EQ(C::Create(5, false).GetEditPos(), 5);
    EXPECT_TRUE(C::Create(5, false).EqualWith(C::Create(5, false)));
    EXPECT_FALSE(C::Create(4, true).EqualWith(C::Create(5, false)));
    C c = C::Create(9, true);
    c.SetToDefault();
    EXPECT_TRUE(c.EqualWith(C::Create(0, false)));
}

TEST(Selection, RangesAndDirections)
{
    using C = TrecVyx4CaretPos_Index;
    // The expected count is the distance between the right positions: (2, false) to (5, true) runs
    // from 2 to 6, so 4 items from index 2. The first row names one place in two ways and is
    // therefore empty; its range starts at index 4, not at right position 5.
    struct Case { C start, end; TQvRange range; bool empty, invert; };
    const Case cases[] = {
        {C::Create(4, true), C::Create(5, false), TQvRange::Create(4, 0), true, false},
        {C::Create(2, false), C::Create(5, true), TQvRange::Create(2, 4), false, false},
        {C::Create(5, true), C::Create(2, false), TQvRange::Create(2, 4), false, true},
        {C::Create(0, false), C::Create(0, true), TQvRange::Create(0, 1), false, false},
        {C::Create(7, false), C::Create(7, false), TQvRange::Create(7, 0), true, false},
        {C::Create(-1, false), C::Create(-1, false), TQvRange::Create(-1, 0), true, false},
    };
    for (const Case &c : cases) {
        TrecVyx4Selection s;
        s.Initialize(c.start, c.end);
        SCOPED_TRACE(std::to_string(c.start.BasicIndex) + " -> " + std::to_string(c.end.BasicIndex));
        EXPECT_EQ(s.GetBasicIndexRange(), c.range);
        EXPECT_EQ(s.IsEmpty(), c.empty);
        EXPECT_EQ(s.IsInvert(), c.invert);
        // The caret stays at the end passed second, even when that lies first in the document;
        // head and tail follow document order.
        EXPECT_TRUE(s.GetCaretPos().EqualWith(c.end));
        EXPECT_TRUE(s.GetCaretPosForHead().EqualWith(c.invert ? c.end : c.start));
        EXPECT_TRUE(s.GetCaretPosForTail().EqualWith(c.invert ? c.start : c.end));
    }
}

TEST(Selection, Collapsing)
{
    using C = TrecVyx4CaretPos_Index;
    TrecVyx4Selection s;
    // The end lies before the start here, so Clear, which collapses to the caret, and ClearToHead
    // both land on (2, false), while ClearToTail lands on the start, (5, true).
    s.Initialize(C::Create(5, true), C::Create(2, false));
    TrecVyx4Selection t = s;
    t.Clear();
    EXPECT_TRUE(t.CaretPos_Start.EqualWith(C::Create(2, false)));
    EXPECT_TRUE(t.CaretPos_End.EqualWith(C::Create(2, false)));
    t = s;
    t.ClearToHead();
    EXPECT_TRUE(t.CaretPos_Start.EqualWith(C::Create(2, false)));
    t = s;
    t.ClearToTail();
    EXPECT_TRUE(t.CaretPos_End.EqualWith(C::Create(5, true)));
    EXPECT_TRUE(t.IsEmpty());

    s.SetToDocStart();
    EXPECT_TRUE(s.AdjustCaretPos(3));
    EXPECT_TRUE(s.CaretPos_End.EqualWith(C::Create(2, true)));
    EXPECT_TRUE(s.CaretPos_Start.EqualWith(C::Create(2, true)));
    s.SetToDefault();
    // A false result does not mean that nothing moved: the caret is left at index -2, so a caller
    // that ignores the result holds an index below zero.
    EXPECT_FALSE(s.AdjustCaretPos(-1));
    EXPECT_TRUE(s.CaretPos_End.EqualWith(C::Create(-2, true)));
    s.InitializeToEmpty(4, false);
    EXPECT_EQ(s.GetCaretEditPos(), 4);
    EXPECT_EQ(s.GetCaretRightPos(), 4);
    EXPECT_EQ(s.GetCaretLeftPos(), 3);
}

TEST(Highlight, KindsAndOffset)
{
    TrecVyx4Highlight h;
    h.SetToDefault();
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_FALSE(h.Offset(2));
    EXPECT_TRUE(h.IsEmpty());

    h.InitializeToAttach(3);
    EXPECT_TRUE(h.IsAttach());
    EXPECT_TRUE(h.IsEmpty_Basic());
    EXPECT_TRUE(h.IsEmtpy_Page());
    EXPECT_TRUE(h.Offset(-1));
    EXPECT_EQ(h.AttachIndex, 2);

    h.InitializeToPage(0);
    EXPECT_TRUE(h.IsPage());
    EXPECT_TRUE(h.Offset(4));
    EXPECT_EQ(h.PageSymbolIndex, 4);

    h.Initialize(1, 7, 9); // the basic index moves first
    EXPECT_TRUE(h.Offset(1));
    EXPECT_EQ(h.BasicIndex, 2);
    EXPECT_EQ(h.AttachIndex, 7);
    h.InitializeToBasic(5);
    EXPECT_TRUE(h.IsBasic());
    EXPECT_TRUE(h.IsEmtpy_Attach());
    h.Clear();
    EXPECT_TRUE(h.IsEmpty());
}

TEST(AttachmentsOperation, DefaultsAndData)
{
    TrecVyx5AttachmentsOperation op;
    op.Objects = AttachmentsOperationObject_Bit(aooAttachBranch);
    op.AType = aotDelete;
    op.Data.SetValue_Integer(-3);
    op.InitializeForSelectionMode();
    EXPECT_FALSE(op.bSelectingAreaMode);
    EXPECT_FALSE(op.SelectingArea.IsValid());
    EXPECT_EQ(op.Objects, 0);
    EXPECT_EQ(op.AType, aotSetColor);
    EXPECT_EQ(op.Data.Value_Integer(), 0);

    TrecVyx4RectAtPage area;
    area.Initialize(1, TGPRectF(0, 0, 10, 10));
    op.InitializeForSelectingAreaMode(area);
    EXPECT_TRUE(op.bSelectingAreaMode);
    EXPECT_EQ(op.SelectingArea.PageIndex, 1);

    // Data gives back the same 32 bits under different types, without conversion: the float 1.5
    // has the bits 0x3FC00000, and that is what the colour getter returns.
    op.Data.SetValue_Single(1.5f);
    EXPECT_EQ(op.Data.Value_Single(), 1.5f);
    EXPECT_EQ(op.Data.Value_Color(), 0x3FC00000u);
    op.Data.SetValue_Color(0xFF00FF00u);
    EXPECT_EQ(op.Data.Value_Integer(), int32_t(0xFF00FF00u));

    TVyx5AttachmentsOperationObjectSet set = 0;
    // The set has five bits, so 0x1F is the largest number accepted. 0x20 needs a sixth bit and -1
    // has every bit set; both are refused and set keeps 0x1F.
    EXPECT_TRUE(AttachmentsOperationObjectSet_FromInt(0x1F, set));
    EXPECT_EQ(set, 0x1F);
    EXPECT_FALSE(AttachmentsOperationObjectSet_FromInt(0x20, set));
    EXPECT_FALSE(AttachmentsOperationObjectSet_FromInt(-1, set));
    EXPECT_EQ(set, 0x1F);
    TVyx5AttachmentsOperationType type = aotDelete;
    EXPECT_TRUE(EnumFromOrd(11, type));
    EXPECT_EQ(type, aotCopyToClipboard);
    EXPECT_FALSE(EnumFromOrd(12, type));
}

class ViewStatusTest : public kvtest::GlobalStateTest
{
};

TEST_F(ViewStatusTest, Defaults)
{
    ViewStatus().PageGapX = 1;
    ViewStatus().AuxInfo.bShowGrid = true;
    ViewStatus_SetToDefault();
    const TrecVyx4ViewStatus &vs = ViewStatus();
    EXPECT_EQ(vs.PageColumnCount, 0);
    EXPECT_EQ(vs.Color_HighlightBackGnd, 0x800000FFu);
    EXPECT_EQ(vs.Color_HighlightForeGnd, 0xFFF0F8FFu);
    EXPECT_EQ(vs.PageGapX, 5.0f);
    EXPECT_EQ(vs.PageGapY, 5.0f);
    EXPECT_EQ(vs.AWCoefGridFactor, 0.25f);
    EXPECT_FALSE(vs.bShowAdjustAWWindow);
    EXPECT_TRUE(vs.bDVGroupLookBack);
    EXPECT_TRUE(vs.bAllNotesMustBe4th);
    EXPECT_TRUE(vs.bStartAtFullBeat);
    EXPECT_EQ(vs.LyricLockMode, llmAuto);
    EXPECT_TRUE(vs.bNewFileVersion);
    EXPECT_FALSE(vs.bHighlightedMode);

    const TrecVyx4AuxInfo &aux = vs.AuxInfo;
    EXPECT_EQ(aux.BarNumberOffsetCoef, TGPPointF(-0.5f, -2.5f));
    // Indexes 0 and 1 have their own colours; the others tried here, 2 and -1, share a third one.
    EXPECT_EQ(aux.GetBarNumberColor(0), 0xC0808080u);
    EXPECT_EQ(aux.GetBarNumberColor(1), 0xC00000FFu);
    EXPECT_EQ(aux.GetBarNumberColor(2), 0xC0FF0000u);
    EXPECT_EQ(aux.GetBarNumberColor(-1), 0xC0FF0000u);
    EXPECT_EQ(aux.Color_RulesCheckMarker, 0x80FF0000u);
    EXPECT_EQ(aux.Color_LyricVerseStart, 0x60808080u);
    EXPECT_EQ(aux.Color_AttachmentsSymbol, 0x20A52A2Au);
    EXPECT_EQ(aux.Color_PageSymbol, 0x30FFFF00u);
    EXPECT_FALSE(aux.bShowGrid);
    EXPECT_TRUE(aux.bShowBarNumber && aux.bShowLineNumber && aux.bShowPageNumber && aux.bShowRulesCheckLyricMarker
                && aux.bShowPageMarginMarker && aux.bShowHidedSymbol && aux.bShowSymbolAttachIndicator
                && aux.bShowAWCoefLockedMarker && aux.bShowReturnSymbol && aux.bShowLyricVerseStart
                && aux.bShowAttachmentsSymbol && aux.bShowPageSymbol);
}

TEST_F(ViewStatusTest, AuxInfoVisibility)
{
    TrecVyx4AuxInfo aux = ViewStatus().AuxInfo;
    // Counts the flags that are on. The list is written by hand, so a new flag has to be added
    // here too, or the totals will not notice it. It holds 13 flags, and the default leaves the
    // grid off, hence 12.
    auto count = [](const TrecVyx4AuxInfo &a) {
        const bool flags[] = {a.bShowBarNumber,       a.bShowLineNumber,         a.bShowPageNumber,
                              a.bShowRulesCheckLyricMarker, a.bShowGrid,         a.bShowPageMarginMarker,
                              a.bShowHidedSymbol,     a.bShowSymbolAttachIndicator, a.bShowAWCoefLockedMarker,
                              a.bShowReturnSymbol,    a.bShowLyricVerseStart,    a.bShowAttachmentsSymbol,
                              a.bShowPageSymbol};
        return std::count(std::begin(flags), std::end(flags), true);
    };
    EXPECT_EQ(count(aux), 12);
    AuxInfoVisible_SetNone(aux);
    EXPECT_EQ(count(aux), 0);
    EXPECT_EQ(aux.Color_PageSymbol, 0x30FFFF00u); // colours stay
    AuxInfoVisible_SetAll(aux);
    EXPECT_EQ(count(aux), 13);
    AuxInfoVisible_SetToDefault(aux);
    EXPECT_EQ(count(aux), 12);
    EXPECT_FALSE(aux.bShowGrid);

    TVyx4LyricLockMode mode = llmAuto;
    EXPECT_TRUE(EnumFromOrd(2, mode));
    EXPECT_EQ(mode, llmNo);
    EXPECT_FALSE(EnumFromOrd(3, mode));
}

TEST_F(ViewStatusTest, FileLocationsFollowTheUserDocFolder)
{
    // Joined without a separator, so the variable must end in a slash.
    const QString userDoc = qEnvironmentVariable("KELVORA_HOME") + QStringLiteral("userdoc/");
    // The folder has to be missing for the first reset, which then leaves the path empty; once it
    // exists, the next reset fills in the paths.
    QDir(userDoc).removeRecursively();
    ViewStatus_SetToDefault();
    EXPECT_TRUE(ViewStatus().FileLocationInfo.Path_Vyxabc.isEmpty());
    ASSERT_TRUE(QDir().mkpath(userDoc));
    ViewStatus_SetToDefault();
    const TrecVyx4FileLocationInfo &fl = ViewStatus().FileLocationInfo;
    EXPECT_EQ(fl.Path_Vyxabc, userDoc);
    EXPECT_EQ(fl.Path_Pdf, userDoc);
    EXPECT_EQ(fl.Path_Image, userDoc);
    EXPECT_EQ(fl.Path_Midi, userDoc);

    TrecVyx4FileLocationInfo info;
    // Check meets a missing folder, an existing one, an empty path and a name of 300 characters.
    // The existing folder is kept and must end in a slash afterwards; the other three fall back to
    // the user document folder.
    info.Path_Vyxabc = QStringLiteral("/no/such/folder/");
    info.Path_Pdf = QDir::tempPath();
    info.Path_Image = QString();
    info.Path_Midi = QString(300, QLatin1Char('x'));
    info.Check();
    EXPECT_EQ(info.Path_Vyxabc, userDoc);
    EXPECT_EQ(info.Path_Pdf, QDir::tempPath() + QLatin1Char('/'));
    EXPECT_EQ(info.Path_Image, userDoc);
    EXPECT_EQ(info.Path_Midi, userDoc);
    // With the user document folder gone, Check falls back one step further, to the home folder
    // itself.
    QDir(userDoc).removeRecursively();
    info.Path_Vyxabc = QStringLiteral("/no/such/folder/");
    info.Check();
    EXPECT_EQ(info.Path_Vyxabc, qEnvironmentVariable("KELVORA_HOME"));
}

} // namespace
