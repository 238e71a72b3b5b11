// Measuring and drawing strings at named reference points of their boxes, on the
// graphics given, with the one generic-typographic string format the program shares.
#pragma once

#include "core/MyUtils.GDIPlus.Common.h"
#include "core/MyUtils.Range.h"
#include "platform/gp/GpFont.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpStringFormat.h"

#include <QString>

#include <vector>

class QPainter;

using plat::gp::IGPFont;
using plat::gp::IGPFontFamily;
using plat::gp::IGPStringFormat;

struct TQvGDIPlusText
{
    // The shared format, made on first use.
    static IGPStringFormat StringFormatGenericTypographic();

    // The box of the text drawn with its left-top at Pt_LT; empty without graphics or font.
    static TGPRectF MeasureStringAtLT(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                      const TGPPointF &Pt_LT);
    // The box of the text placed so that its RefPtPos point lies on RefPt. Empty without
    // font or graphics, or when the graphics' page unit is not the font's unit. The
    // baseline and descent positions use the metrics of AFontFamily (the font's own
    // family when nil).
    static TGPRectF MeasureStringAtPos(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                       const TGPPointF &RefPt, TTextRectPos RefPtPos,
                                       const IGPFontFamily &AFontFamily);
    static float GetStringWidth(const IGPGraphics &g, const QString &Text, const IGPFont &Font);
    // The box of the characters of TextRange within the text drawn at Pt_LT; empty for a
    // range that is not wholly inside a non-empty text.
    static TGPRectF MeasureStringRange(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                       const TGPPointF &Pt_LT, const TQvRange &TextRange);
    // The boxes of several ranges, each as MeasureStringRange gives it, from one layout
    // of the text: a box per character of a long word costs as much as one box.
    static std::vector<TGPRectF> MeasureStringRanges(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                                                     const TGPPointF &Pt_LT, const std::vector<TQvRange> &TextRanges);
    // Draws the text (as filled glyph outlines) with its left-top at Pt_LT; with
    // bDrawBounds also its box, baseline and descent line in the red test pen.
    static void DrawStringAtLT(const IGPGraphics &g, const QString &Text, const IGPFont &Font,
                               const TGPPointF &Pt_LT, TGPColor Color, bool bDrawBounds);
    // Draws on a widget painter with the painter's font, anti-aliased.
    static void DrawStringAtLT_FromVcl(QPainter &ACanvas, TGPColor AColor, const QString &Text, const TPoint &Pt_LT);
};
