// The indicators the score view asks for after its foreground: the page-break marker,
// the playing note, in-place branch editing, locked advance widths and the anchor of a
// highlighted attach symbol. All but the in-place one draw into the current destination
// graphics in view millimetres; page positions reach the view through the pages' view
// rectangles.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace {

constexpr TGPColor Indicator_Purple = 0x80800080u;   // 0xFF800080 at alpha 128
constexpr TGPColor Indicator_PlayingRed = 0x60FF0000u; // 0xFFFF0000 at alpha 96
constexpr TGPColor Indicator_LockedBlue = 0x800000FFu; // 0xFF0000FF at alpha 128
constexpr float Indicator_PlayingPenWidth = 2.0f;     // mm
constexpr float Indicator_LockedRaise = 1.0f;         // mm above the symbol's top
constexpr int32_t Indicator_MaxDashNumber = 7;
// The in-place editing colours of the program's palette (blue, and its dark green).
const QColor Indicator_EditFrameColor(0, 0, 255);
const QColor Indicator_EditCursorColor(0, 128, 0);

} // namespace

void TVyx4SimpleBuffer::DrawPageBreakMarker()
{
    const IGPGraphics g = GetDestGraphics();
    if (!g)
        return;
    const float paperWidth = DocOptions().Param_Paper.Width;
    const int32_t count = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t page = 0; page < count; ++page) {
        const TQvRange lines = Page_GetLineIndexRange(page);
        if (!Line_CheckIndex(lines) || lines.IsInvalidOrEmpty())
            continue;
        const int32_t last = lines.GetEndIndex();
        if (!Line_IsWithReturn(last))
            continue;
        const int32_t paragraph = GetParagraphIndexFromLineIndex(last);
        if (paragraph < 0 || !Paragraph_GetPageBreak(paragraph))
            continue;
        const float y = Line_GetLineRect(last).GetBottom();
        TGPPointF from, to;
        PagePosToViewPos(TrecVyx4PagePos::Create(page, TGPPointF(0.0f, y)), from);
        PagePosToViewPos(TrecVyx4PagePos::Create(page, TGPPointF(paperWidth, y)), to);
        TQvGDIPlusDrawing::DrawDashedLine(g, from, to, Indicator_Purple);
    }
}

void TVyx4SimpleBuffer::DrawPlayingNoteIndicator()
{
    const IGPGraphics g = GetDestGraphics();
    const int32_t index = BasicBufferIndexOfPlayingNote;
    TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(Basic_GetSymbol(index));
    if (!g || !note)
        return;
    const TrecVyx4SystemLineInfoItem *system = System_GetLineInfoPtr(SystemLineOfLine(GetLineIndexFromBasicIndex(index)));
    if (!system || !Line_CheckIndex(system->LineIndexRange))
        return;
    const int32_t page = GetPageIndexFromBasicIndex(index);
    if (!Page_CheckIndex(page) || page >= int32_t(PageRectArray_View.size()))
        return;

    float x = note->Pos().X;
    const int32_t dash = PlayingNoteDashNumber;
    if (dash >= 1 && dash <= Indicator_MaxDashNumber && note->WithRightline())
        x += note->GetRighlineOffsetX(dash - 1);

    // The whole system, or the solo part's line alone when the player plays one part.
    int32_t topLine = system->LineIndexRange.StartIndex;
    int32_t bottomLine = system->LineIndexRange.GetEndIndex();
    const int32_t solo = PlayOptions().PartIndexOfSolo;
    if (solo >= 0) {
        const int32_t soloLine = system->GetLineIndex(solo);
        if (Line_CheckIndex(soloLine))
            topLine = bottomLine = soloLine;
    }
    const float margin = 0.5f * GetNormalDigitSize().Height;
    const float top = LineInfoArray[size_t(topLine)].GetBoundsTop() - margin;
    const float bottom = LineInfoArray[size_t(bottomLine)].GetBoundsBottom() + margin;
    TGPPointF from, to;
    PagePosToViewPos(TrecVyx4PagePos::Create(page, TGPPointF(x, top)), from);
    PagePosToViewPos(TrecVyx4PagePos::Create(page, TGPPointF(x, bottom)), to);
    TQvGDIPlusDrawing::DrawLine(g, from, to, Indicator_PlayingPenWidth, Indicator_PlayingRed);
}

void TVyx4SimpleBuffer::DrawWithinSymbolEditStatusIndicator()
{
    QPainter *canvas = MemoryCanvas;
    if (!canvas || !ScorePanel || !WithinSymbolEdit_IsBranch())
        return;
    auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(WithinSymbolEdit_GetSymbol());
    if (!branch)
        return;
    const int32_t page = GetPageIndexFromAttachIndex(Highlight_GetAttachIndex());
    if (!Page_CheckIndex(page))
        return;
    // The cursor's own rectangle spans the frame's height: the frame is the branch's
    // device rectangle enlarged by as much.
    const plat::TRect cursor = WithinSymbolEdit_GetCursorRect_View();
    TrecVyx4RectAtPage box;
    box.Initialize(page, branch->BoundsWithPos());
    const plat::TRect inner = ScorePanel->PageRectToDeviceRect(box);
    const int32_t grow = inner.Top - cursor.Top;
    const plat::TRect frame{inner.Left - grow, cursor.Top, inner.Right + grow, cursor.Bottom};

    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing, false);
    canvas->setBrush(Qt::NoBrush);
    canvas->setPen(QPen(Indicator_EditFrameColor, 1.0, Qt::DotLine));
    // A one-pixel outline over the pixels Left .. Right - 1 and Top .. Bottom - 1.
    canvas->drawRect(frame.Left, frame.Top, frame.Right - frame.Left - 1, frame.Bottom - frame.Top - 1);
    canvas->fillRect(QRect(cursor.Left, cursor.Top, cursor.Right - cursor.Left, cursor.Bottom - cursor.Top),
                     Indicator_EditCursorColor);
    canvas->restore();
}

void TVyx4SimpleBuffer::DrawAWCoefLockedIndicator()
{
    const IGPGraphics g = GetDestGraphics();
    if (!g)
        return;
    const int32_t count = Basic_GetCount();
    const int32_t views = int32_t(PageRectArray_View.size());
    // Only the symbols of pages near the part being drawn: a repaint costs what it shows,
    // whatever the length of the score. The margin holds the mark above its symbol.
    constexpr float margin = 50.0f;
    const TGPRectF visible = g->getLimitedClipBounds();
    std::vector<TQvRange> ranges;
    for (int32_t page = 0; page < std::min(GetPagesCount(), views); ++page) {
        TGPRectF near = PageRectArray_View[size_t(page)];
        near = TGPRectF(near.X - margin, near.Y - margin, near.Width + 2.0f * margin, near.Height + 2.0f * margin);
        if (visible.Width > 0.0f && visible.Height > 0.0f && !near.IntersectsWith(visible))
            continue;
        const TQvRange lines = Page_GetLineIndexRange(page);
        if (!Line_CheckIndex(lines) || lines.IsInvalidOrEmpty())
            continue;
        for (int32_t line = lines.StartIndex; line <= lines.GetEndIndex(); ++line) {
            const TQvRange r = Line_GetBasicIndexRange(line);
            if (r.IsValid() && !r.IsEmpty())
                ranges.push_back(r);
        }
    }
    for (const TQvRange &range : ranges)
        for (int32_t i = std::max(range.StartIndex, 0); i <= std::min(range.GetEndIndex(), count - 1); ++i) {
            TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
            if (!s->AWCoefIsLocked())
                continue;
            const int32_t page = GetPageIndexFromBasicIndex(i);
            if (!Page_CheckIndex(page) || page >= views)
                continue;
            const TGPRectF b = s->BoundsWithPos();
            TGPPointF at;
            PagePosToViewPos(TrecVyx4PagePos::Create(page, TGPPointF(b.GetRight(), b.Y - Indicator_LockedRaise)), at);
            IGPGraphicsPath path;
            TGPRectF bounds;
            MusicFont_GetTextPath_AtPos(fuAuxInfo, QStringLiteral("*"), at, path, false, bounds, rpLeftTop);
            TQvGDIPlusPath::PathFill(g, path, Indicator_LockedBlue);
        }
}

void TVyx4SimpleBuffer::DrawHighlightSymbolIndicator()
{
    const IGPGraphics g = GetDestGraphics();
    if (!g || !Highlight_IsAttach())
        return;
    const int32_t attach = Highlight_GetAttachIndex();
    const int32_t basic = Attach_GetBasicIndex(attach);
    const TVyx4Symbol *anchor = Basic_GetSymbol(basic);
    const TVyx4Symbol *symbol = Highlight_GetSymbol();
    if (!anchor || !symbol)
        return;
    const int32_t page = GetPageIndexFromBasicIndex(basic);
    if (!Page_CheckIndex(page) || page >= int32_t(PageRectArray_View.size()))
        return;
    TGPPointF from, to;
    PagePosToViewPos(TrecVyx4PagePos::Create(page, anchor->Pos()), from);
    PagePosToViewPos(TrecVyx4PagePos::Create(page, symbol->Pos()), to);
    TQvGDIPlusDrawing::DrawDashedLine(g, from, to, Indicator_Purple);
}
