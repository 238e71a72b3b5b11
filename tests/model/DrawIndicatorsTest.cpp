// The indicators the view asks for after its foreground, as pixels of a white view image
// at 96 dpi and scale 1: the page-break marker, the playing note (its dash, the solo
// part, a note index past 16 bits), locked advance widths, the anchor line of a
// highlighted attach symbol, and the frame and cursor of in-place branch editing.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/DrawTestCanvas.h"
#include "model/FakeScoreView.h"
#include "model/ModelDocText.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Compiles short scores from text, sets the piece of model state an indicator depends on, calls
// the model's draw method and compares the inked pixels with positions worked out from the model's
// own layout. Compile fills View.PageRects, from which Canvas takes its size and ViewPos its page
// origins, so the order is compile, make the canvas, then draw. The colour predicates pick pixels
// by hue, and the box around the matching ones gives an indicator's place and extent in
// millimetres. The branch editing test goes another way: it hands the model a QPainter on its own
// QImage and compares exact pixel values.
constexpr float IndicatorTest_Dpi = kvtest::DrawTestCanvas::Dpi;
constexpr float IndicatorTest_Tol = 0.6f; // mm: a pixel and a half of anti-aliasing

bool IndicatorTest_IsPurple(QRgb c)
{
    // Only differences between channels count, so a blend with the white ground still matches:
    // half of (128,0,128) over white is about (191,127,191), with red and blue 64 above green.
    // Pure red or blue fails, as the two must lie within 30 of each other.
    return qRed(c) > qGreen(c) + 30 && qBlue(c) > qGreen(c) + 30 && std::abs(qRed(c) - qBlue(c)) < 30;
}
// Red has to lead both other channels, which keeps purple out: in (128,0,128) red is no higher
// than blue. Half-transparent red on white, about (255,128,128), still passes.
bool IndicatorTest_IsRed(QRgb c) { return qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40; }
bool IndicatorTest_IsBlue(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; }
bool IndicatorTest_IsAny(QRgb c) { return kvtest::DrawTestCanvas::IsInk(c); }

using TIndicatorCanvas = kvtest::DrawTestCanvas;

class DrawIndicatorsTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    // A failed assertion here returns from Compile alone, before the pages are laid out; the
    // calling test goes on with its next statement.
    void Compile(const kvtest::ModelDocText &ADoc)
    {
        CompileText(ADoc.ToText());
        ASSERT_TRUE(Model->BuildStatus().bPages);
        // Canvas and ViewPos index View.PageRects, so the layout has to follow each compile before
        // either is used.
        View.LayOutPages(*Model, Model->GetPagesCount());
    }
    void CompileVoice(const char *AVoice)
    {
        kvtest::ModelDocText doc;
        doc.Voice = QString::fromUtf8(AVoice);
        Compile(doc);
    }

    // A canvas of the first APages pages of the view.
    std::unique_ptr<TIndicatorCanvas> Canvas(int32_t APages = 1) const
    {
        const float gap = kvtest::FakeScoreView::PageGap;
        // APages is a count, so the last page is at APages - 1 and at least 1 must be passed. The
        // width reaches past that page's right edge while the height comes from page 0 alone,
        // which suits pages standing side by side.
        return std::make_unique<TIndicatorCanvas>(View.PageRects[size_t(APages - 1)].GetRight() + gap,
                                                  View.PageRects[0].GetBottom() + gap);
    }
    // Symbol positions are relative to their page; adding the page's top left corner gives the
    // view millimetres in which the canvas reports its boxes.
    TGPPointF ViewPos(int32_t APage, const TGPPointF &APos) const
    {
        return TGPPointF(View.PageRects[size_t(APage)].X + APos.X, View.PageRects[size_t(APage)].Y + APos.Y);
    }

    kvtest::FakeScoreView View;
};

// ---------------------------------------------------------------------------------
// The page-break marker

TEST_F(DrawIndicatorsTest, APageBreakingReturnIsMarkedAcrossThePaperOnItsPageOnly)
{
    CompileVoice("1 2 3 4 | $(False,0,1,True)\r\n5 6 7 1 | $\r\n1 2 3 4 |");
    ASSERT_EQ(Model->GetPagesCount(), 2);
    // The draw call names no target, yet its pixels are read from this canvas, so the canvas must
    // exist before the call. It covers both pages, so ink on page 1 would widen the box checked
    // below.
    auto canvas = Canvas(2);
    Model->DrawPageBreakMarker();
    const float y = View.PageRects[0].Y + Model->Line_GetLineRect(0).GetBottom();
    const TGPRectF box = canvas->Box(IndicatorTest_IsAny);
    EXPECT_NEAR(box.X, View.PageRects[0].X, IndicatorTest_Tol);
    EXPECT_NEAR(box.GetRight(), View.PageRects[0].X + DocOptions().Param_Paper.Width, IndicatorTest_Tol);
    EXPECT_NEAR(box.Y + box.Height / 2.0f, y, IndicatorTest_Tol);
    EXPECT_LT(box.Height, 1.0f);
    EXPECT_GT(canvas->Count(IndicatorTest_IsPurple), 0);
    // Dashed: gaps along the line.
    const int row = int(std::floor(y / 25.4f * IndicatorTest_Dpi));
    int white = 0;
    // Millimetres become pixels by dividing by 25.4 and multiplying by the dpi: 50 mm at 96 dpi
    // falls in pixel 188. The scan starts one pixel inside the box and stops one short of its end,
    // so the soft ends of the line don't count as gaps.
    for (int x = int(box.X / 25.4f * IndicatorTest_Dpi) + 1; x < int(box.GetRight() / 25.4f * IndicatorTest_Dpi) - 1; ++x)
        white += IndicatorTest_IsAny(canvas->Image.pixel(x, row)) ? 0 : 1;
    EXPECT_GT(white, 10);

    // Without a forced page break nothing is marked.
    CompileVoice("1 2 3 4 | $\r\n5 6 7 1 |");
    auto plain = Canvas();
    Model->DrawPageBreakMarker();
    EXPECT_EQ(plain->Count(IndicatorTest_IsAny), 0);
}

// ---------------------------------------------------------------------------------
// The playing note

TEST_F(DrawIndicatorsTest, ThePlayingNoteIsMarkedAtItsDashAcrossItsSystem)
{
    CompileVoice("1--- 2 3 |");
    auto *note = Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(0));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->WithRightline());
    // The mark reaches half a digit height above and below the line's bounds. The check after it
    // pins the digit height to about 3 mm, so a changed style shows up here and not as a puzzling
    // offset later.
    const float margin = 0.5f * GetNormalDigitSize().Height;
    EXPECT_NEAR(margin, 1.5f, 0.3f);
    const TrecVyx4LineInfoItem &line = Model->LineInfoArray[0];

    struct TCase
    {
        int32_t Dash;
        float OffsetX; // from the note's X
    };
    // Dash numbers count from 1 and the offsets from 0, so dash 2 takes offset index 1 and dash 3
    // index 2. Number 0 means the note itself, and 8, more than the three dashes of this note,
    // falls back to the note's own X.
    const TCase cases[] = {{0, 0.0f}, {2, note->GetRighlineOffsetX(1)}, {3, note->GetRighlineOffsetX(2)}, {8, 0.0f}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Dash);
        auto canvas = Canvas();
        Model->BasicBufferIndexOfPlayingNote = 0;
        Model->PlayingNoteDashNumber = c.Dash;
        Model->DrawPlayingNoteIndicator();
        const TGPRectF red = canvas->Box(IndicatorTest_IsRed);
        const TGPPointF at = ViewPos(0, TGPPointF(note->Pos().X + c.OffsetX, 0.0f));
        EXPECT_NEAR(red.X + red.Width / 2.0f, at.X, IndicatorTest_Tol);
        // The mark is a bar about 2 mm wide. Its tolerance is doubled because both edges can be
        // off.
        EXPECT_NEAR(red.Width, 2.0f, 2.0f * IndicatorTest_Tol);
        EXPECT_NEAR(red.Y, View.PageRects[0].Y + line.GetBoundsTop() - margin, IndicatorTest_Tol);
        EXPECT_NEAR(red.GetBottom(), View.PageRects[0].Y + line.GetBoundsBottom() + margin, IndicatorTest_Tol);
        if (c.Dash == 2) {
            // The second dash itself lies under the mark.
            const TGPRectF dash = GPRect_Offset(note->GetRightlineRect(1), note->Pos());
            const float centre = View.PageRects[0].X + dash.X + dash.Width / 2.0f;
            EXPECT_GT(centre, red.X);
            EXPECT_LT(centre, red.GetRight());
        }
    }
    // No note, or a symbol that is no note: nothing.
    for (int32_t index : {-1, 3, 4, 1000}) {
        SCOPED_TRACE(index);
        auto canvas = Canvas();
        Model->BasicBufferIndexOfPlayingNote = index;
        Model->PlayingNoteDashNumber = 0;
        // An index that does hold a note is passed over, so the check for an empty canvas runs
        // only where nothing may be drawn.
        if (Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(index)))
            continue;
        Model->DrawPlayingNoteIndicator();
        EXPECT_EQ(canvas->Count(IndicatorTest_IsAny), 0);
    }
}

TEST_F(DrawIndicatorsTest, WithASoloPartOnlyThatPartsLineIsMarked)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | $\r\n5 6 7 1 |");
    // The brace joins the two lines into one system of two parts, which the assertion below
    // confirms; without it there would be no second part to play solo.
    doc.Attachments << QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, 13.0, []");
    Compile(doc);
    ASSERT_EQ(Model->System_GetPartsCount(0), 2);
    const float margin = 0.5f * GetNormalDigitSize().Height;
    const float pageY = View.PageRects[0].Y;
    struct TCase
    {
        int32_t Solo;
        int32_t TopLine, BottomLine;
    };
    for (const TCase &c : {TCase{-1, 0, 1}, TCase{0, 0, 0}, TCase{1, 1, 1}, TCase{5, 0, 1}}) {
        SCOPED_TRACE(c.Solo);
        PlayOptions().PartIndexOfSolo = c.Solo;
        auto canvas = Canvas();
        // The playing note is the second note of the upper line. With part 1 as solo the mark is
        // still expected on the lower line, so its height follows the part and not the note.
        Model->BasicBufferIndexOfPlayingNote = 1;
        Model->DrawPlayingNoteIndicator();
        const TGPRectF red = canvas->Box(IndicatorTest_IsRed);
        EXPECT_NEAR(red.Y, pageY + Model->LineInfoArray[size_t(c.TopLine)].GetBoundsTop() - margin, IndicatorTest_Tol);
        EXPECT_NEAR(red.GetBottom(), pageY + Model->LineInfoArray[size_t(c.BottomLine)].GetBoundsBottom() + margin,
                    IndicatorTest_Tol);
    }
}

TEST_F(DrawIndicatorsTest, APlayingNotePastSixtyFiveThousandSymbolsIsMarkedWhereItStands)
{
    // Notes of four X positions and one line each page, so that the note at the index
    // with its upper bits cut off stands elsewhere.
    QString voice;
    // The bars alone give 13,200 x 5 = 66,000 symbols, and the closing bar adds 5. That passes the
    // 65,636 asserted below even before the line returns are counted.
    const int bars = 13200; // five basic symbols a bar: past 65,536 symbols
    for (int i = 0; i < bars; ++i)
        voice += (i % 3 == 2) ? QStringLiteral("1 2 3 4 | $\r\n") : QStringLiteral("1 2 3 4 | ");
    voice += QStringLiteral("5 6 7 1 |");
    kvtest::ModelDocText doc;
    doc.Voice = voice;
    Compile(doc);
    ASSERT_GT(Model->Basic_GetCount(), 65536 + 100);
    // Every page at the same place in the view: the mark shows where on its page it is.
    for (TGPRectF &r : Model->PageRectArray_View)
        r = TGPRectF(kvtest::FakeScoreView::PageGap, kvtest::FakeScoreView::PageGap, 210.0f, 297.0f);
    // The model draws by its own rectangles and ViewPos reads the view's, so both must hold the
    // same values. With all pages stacked on one spot, ViewPos(0, ...) serves for a note of any
    // page and a one-page canvas is enough.
    View.PageRects = Model->PageRectArray_View;

    int32_t playing = -1;
    for (int32_t i = 65536; i < Model->Basic_GetCount() && playing < 0; ++i) {
        const TVyx4Symbol *s = Model->Basic_GetSymbol(i);
        // Masking with 0xFFFF keeps the low 16 bits: 65536 becomes 0 and 65540 becomes 4. This is
        // the symbol that would be marked if the index were cut to 16 bits on its way to the
        // drawing.
        const TVyx4Symbol *cut = Model->Basic_GetSymbol(i & 0xFFFF);
        // Both must be notes, since a mark is drawn for nothing else, and they must stand 8 mm
        // apart across or 15 mm down. That is far beyond the tolerance of 0.6 mm, so a mark at the
        // wrong note can't pass.
        if (s->IsNote() && cut->IsNote() &&
            (std::fabs(s->Pos().X - cut->Pos().X) > 8.0f || std::fabs(s->Pos().Y - cut->Pos().Y) > 15.0f))
            playing = i;
    }
    // The index stays -1 when no such pair is found, so this also fails if the score gives nothing
    // to tell the two notes apart.
    ASSERT_GT(playing, 65535);
    auto canvas = Canvas();
    Model->BasicBufferIndexOfPlayingNote = playing;
    Model->PlayingNoteDashNumber = 0;
    Model->DrawPlayingNoteIndicator();
    const TGPRectF red = canvas->Box(IndicatorTest_IsRed);
    const TGPPointF at = ViewPos(0, Model->Basic_GetSymbol(playing)->Pos());
    EXPECT_NEAR(red.X + red.Width / 2.0f, at.X, IndicatorTest_Tol);
    // The mark has to enclose the note's height as well, which matters when the pair differs only
    // in Y.
    EXPECT_LT(red.Y, at.Y);
    EXPECT_GT(red.GetBottom(), at.Y);
}

// ---------------------------------------------------------------------------------
// Locked advance widths and the highlighted attach symbol

TEST_F(DrawIndicatorsTest, ALockedAdvanceWidthGetsABlueStarAtItsTopRight)
{
    CompileVoice("1 2 3 4 |");
    {
        auto canvas = Canvas();
        Model->DrawAWCoefLockedIndicator();
        EXPECT_EQ(canvas->Count(IndicatorTest_IsAny), 0);
    }
    // The flag is set on the compiled symbol with no new compile, so the same layout is drawn with
    // and without a lock.
    Model->Basic_GetSymbol(2)->SetAWCoefIsLocked(true);
    ASSERT_TRUE(Model->Basic_GetSymbol(2)->AWCoefIsLocked());
    auto canvas = Canvas();
    Model->DrawAWCoefLockedIndicator();
    const TGPRectF b = Model->Basic_GetSymbol(2)->BoundsWithPos();
    // The star's place is measured from a point 1 mm above the top right corner of the symbol's
    // bounds. Its left edge may start up to 1.5 mm right of that point and its top up to 2 mm
    // below it.
    const TGPPointF corner = ViewPos(0, TGPPointF(b.GetRight(), b.Y - 1.0f));
    const TGPRectF blue = canvas->Box(IndicatorTest_IsBlue);
    ASSERT_FALSE(blue.IsEmptyArea());
    EXPECT_GE(blue.X, corner.X - IndicatorTest_Tol);
    EXPECT_LT(blue.X, corner.X + 1.5f);
    EXPECT_GE(blue.Y, corner.Y - IndicatorTest_Tol);
    EXPECT_LT(blue.Y, corner.Y + 2.0f);
    EXPECT_LT(blue.Width, 4.0f);
    // Semi-transparent: never the full blue.
    EXPECT_EQ(canvas->Count([](QRgb c) { return qRed(c) < 20 && qGreen(c) < 20 && qBlue(c) > 235; }), 0);
}

TEST_F(DrawIndicatorsTest, AHighlightedAttachSymbolIsLinkedToItsNote)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 |");
    doc.Attachments << QStringLiteral("Text@1,3(-2.50,-8.00) = AttachText1, abc, {}, [], $FF000000, True, False");
    Compile(doc);
    // Attach symbols are found by type, as their index is not fixed by the text. The -1 start lets
    // the assertion after the loop catch a text that did not compile into one.
    int32_t text = -1;
    for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
        if (Model->Attach_GetSymbolType(i) == sbstAttachText)
            text = i;
    ASSERT_GE(text, 0);
    {
        // A highlighted basic symbol has no note to be linked to, so the canvas must stay white.
        Model->Highlight_SetToBasic(1);
        auto canvas = Canvas();
        Model->DrawHighlightSymbolIndicator();
        EXPECT_EQ(canvas->Count(IndicatorTest_IsAny), 0);
    }
    Model->Highlight_SetToAttach(text);
    auto canvas = Canvas();
    Model->DrawHighlightSymbolIndicator();
    const TGPPointF from = ViewPos(0, Model->Basic_GetSymbol(Model->Attach_GetBasicIndex(text))->Pos());
    const TGPPointF to = ViewPos(0, Model->Attach_GetSymbol(text)->Pos());
    const TGPRectF box = canvas->Box(IndicatorTest_IsAny);
    EXPECT_GT(canvas->Count(IndicatorTest_IsPurple), 0);
    // A straight line between two points fills exactly the box they span, so comparing all four
    // sides with the smaller and larger coordinates fixes both ends, whichever way the line
    // slopes.
    EXPECT_NEAR(box.X, std::min(from.X, to.X), IndicatorTest_Tol);
    EXPECT_NEAR(box.GetRight(), std::max(from.X, to.X), IndicatorTest_Tol);
    EXPECT_NEAR(box.Y, std::min(from.Y, to.Y), IndicatorTest_Tol);
    EXPECT_NEAR(box.GetBottom(), std::max(from.Y, to.Y), IndicatorTest_Tol);
}

// ---------------------------------------------------------------------------------
// In-place branch editing

TEST_F(DrawIndicatorsTest, AnEditedBranchGetsADottedFrameAndACursorBesideItsEditPosition)
{
    kvtest::ModelDocText doc;
    doc.Voice = QStringLiteral("1 2 3 4 | 5 6 7 1 |");
    doc.Attachments << QStringLiteral("Branch@1,2(-2.70,0.00) = True, 3, 8, 2, {1 2 3}, {}, {0.50, 0.80}, [lr], true, "
                                      "SubStyleZip, LyricPrefix, $80FF0000, True");
    Compile(doc);
    int32_t branch = -1;
    for (int32_t i = 0; i < Model->Attach_GetCount(); ++i)
        if (Model->Attach_GetSymbolType(i) == sbstAttachBranch)
            branch = i;
    ASSERT_GE(branch, 0);
    Model->Highlight_SetToAttach(branch);
    // This is a reference into the model, so the fields changed below are seen by the next draw.
    TrecVyx4WithinSymbolEditStatusInfo &info = Model->InternalStatus.WithinSymbolEditStatusInfo;
    auto *symbol = Symbol_As<TVyx4SymbolAttachBranch>(Model->Attach_GetSymbol(branch));
    const int32_t page = Model->GetPageIndexFromAttachIndex(branch);
    TrecVyx4RectAtPage at;
    at.Initialize(page, symbol->BoundsWithPos());
    const plat::TRect device = View.PageRectToDeviceRect(at);
    // The frame lies 5 pixels outside the symbol's device rectangle on each side. Right and Bottom
    // are exclusive: the last painted column is Right - 1 and the last row Bottom - 1.
    const plat::TRect frame{device.Left - 5, device.Top - 5, device.Right + 5, device.Bottom + 5};

    QImage image(int(std::ceil((View.PageRects[0].GetRight() + 5.0f) * kvtest::FakeScoreView::PixelsPerMm)),
                 int(std::ceil((View.PageRects[0].GetBottom() + 5.0f) * kvtest::FakeScoreView::PixelsPerMm)),
                 QImage::Format_ARGB32);
    // Opaque ARGB values compared for equality, so an anti-aliased or shifted pixel would not
    // match.
    const QRgb blue = 0xFF0000FFu, green = 0xFF008000u;
    auto draw = [&] {
        image.fill(0xFFFFFFFFu);
        QPainter painter(&image);
        // The model only borrows the painter. The pointer is cleared before the painter goes out
        // of scope, and the painter's end finishes the drawing before the image is read.
        Model->MemoryCanvas = &painter;
        Model->DrawWithinSymbolEditStatusIndicator();
        Model->MemoryCanvas = nullptr;
    };

    // Not editing: nothing.
    draw();
    EXPECT_EQ(image, [&] { QImage w(image.size(), image.format()); w.fill(0xFFFFFFFFu); return w; }());

    info.bEnable = true;
    info.BufferIndex_Branch = branch;
    // The branch holds three notes: -1 puts the cursor before the first, 0 after the first and 2
    // after the last.
    for (int32_t pos : {-1, 0, 2}) {
        SCOPED_TRACE(pos);
        info.WithinSymbolPos_Branch = pos;
        draw();
        const float x = symbol->GetCursorX_FromEditPos(pos);
        // Only X is needed, so Y is passed as 0. The cursor position is relative to the page, and
        // the page's left edge is added before the change to pixels.
        const int32_t deviceX =
            kvtest::FakeScoreView::ViewToDevice(TGPPointF(x + View.PageRects[size_t(page)].X, 0.0f)).X;
        // The cursor keeps 2 pixels clear of the edit position, to the left before the first
        // symbol and to the right otherwise.
        const int32_t cursorX = pos < 0 ? deviceX - 2 : deviceX + 2;
        // The cursor: one green column over the frame's height.
        for (int32_t y = frame.Top; y < frame.Bottom; ++y) {
            EXPECT_EQ(image.pixel(cursorX, y), green) << y;
            EXPECT_NE(image.pixel(cursorX - 1, y), green) << y;
            EXPECT_NE(image.pixel(cursorX + 1, y), green) << y;
        }
        // The frame: dotted blue on its four sides, nothing beyond but the cursor (which
        // may stand past the frame's right side after the last symbol).
        int top = 0, bottom = 0, left = 0, right = 0, gaps = 0;
        for (int32_t px = frame.Left; px < frame.Right; ++px) {
            // The cursor may cross the frame's top and bottom, where its green takes the place of
            // a blue dot or a gap, so its column is left out of the counts.
            if (px == cursorX)
                continue;
            top += image.pixel(px, frame.Top) == blue ? 1 : 0;
            bottom += image.pixel(px, frame.Bottom - 1) == blue ? 1 : 0;
            gaps += image.pixel(px, frame.Top) == 0xFFFFFFFFu ? 1 : 0;
        }
        for (int32_t py = frame.Top; py < frame.Bottom; ++py) {
            left += image.pixel(frame.Left, py) == blue ? 1 : 0;
            right += image.pixel(frame.Right - 1, py) == blue ? 1 : 0;
        }
        EXPECT_GT(top, 2);
        EXPECT_GT(bottom, 2);
        EXPECT_GT(left, 2);
        EXPECT_GT(right, 2);
        EXPECT_GT(gaps, 2);
        int outside = 0;
        for (int32_t py = 0; py < image.height(); ++py)
            for (int32_t px = 0; px < image.width(); ++px)
                if (image.pixel(px, py) != 0xFFFFFFFFu && px != cursorX &&
                    (px < frame.Left || px >= frame.Right || py < frame.Top || py >= frame.Bottom))
                    ++outside;
        EXPECT_EQ(outside, 0);
    }

    // Without a view or a canvas: nothing, and no crash.
    Model->ScorePanel = nullptr;
    draw();
    // draw() fills the image with white first, so a corner that is still white was not painted.
    EXPECT_EQ(image.pixel(frame.Left, frame.Top), 0xFFFFFFFFu);
    Model->ScorePanel = &View;
    // The view is back but draw() left MemoryCanvas null, so this call covers the missing canvas.
    // It has no pixels to check and passes by returning.
    Model->DrawWithinSymbolEditStatusIndicator();
}

} // namespace
