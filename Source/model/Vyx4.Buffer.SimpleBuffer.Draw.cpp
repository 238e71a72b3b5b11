// Drawing the laid-out score: every page into the view, one page in page millimetres
// (background, page symbols, footer, title block, the lines, the signature picture), the
// view's aids beside the music, and the underlines the score joins across notes and
// across lyrics. The symbols draw themselves; this share decides what is drawn, in which
// order, where and in which colour.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.GDIPlus.Common.h"
#include "core/MyUtils.GDIPlus.Drawing.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Draws a laid-out score to a screen view or to paper, both through Draw_AllSymbolsToPage_3, which
// works in page millimetres with the origin at the page's top left corner. The view path moves the
// graphics to each page it shows and adds aids such as line numbers afterwards; the paper path
// fills the background instead. Within a page the music goes line by line, basic symbols before
// the symbols attached to them. Underlines are not left to single notes or lyrics: connection
// states are worked out first, neighbours are gathered into runs, and each run becomes rectangles
// filled after the symbols.
constexpr TGPColor DrawAux_Grey = 0x80808080u; // 0xFF808080 at alpha 128
constexpr TGPColor DrawAux_Blue = 0x800000FFu; // 0xFF0000FF at alpha 128
constexpr uint8_t DrawAux_PageNumberAlpha = 64;
const char16_t *const DrawFooter_NoTitle = u"无名";
// Upper limit of the level loop for joined note underlines: a note's levels 0 to 3 are looked at,
// and a level beyond them would get no joined rectangle.
constexpr int32_t DrawNoteUnderlineLevels = 4;

// A function-local static, so one provider serves every buffer in the process and exists from the
// first call on. It stays empty until SetDrawFileNameProvider is called.
TVyx4SimpleBuffer::TDrawFileNameProvider &DrawFileNameProvider()
{
    static TVyx4SimpleBuffer::TDrawFileNameProvider provider;
    return provider;
}

// The world transform of a graphics put back when the scope ends, also on an exception.
class TDrawTransformKeeper
{
public:
    explicit TDrawTransformKeeper(const IGPGraphics &g) : FGraphics(g), FTransform(g->getTransform()) {}
    ~TDrawTransformKeeper() { FGraphics->setTransform(FTransform); }
    TDrawTransformKeeper(const TDrawTransformKeeper &) = delete;
    TDrawTransformKeeper &operator=(const TDrawTransformKeeper &) = delete;

private:
    // A reference, not a copy of the handle: the graphics handle given to the constructor has to
    // outlive the keeper, since the destructor still uses it.
    const IGPGraphics &FGraphics;
    GpMatrix FTransform;
};

// An auxiliary-font text anchored at APoint and filled; its bounds.
TGPRectF DrawAuxText(const IGPGraphics &g, const QString &AText, const TGPPointF &APoint, TTextRectPos APointPos,
                     TGPColor AColor)
{
    // The path is placed by the anchor rule in APointPos before it is filled. The bounds come from
    // the same call and are returned so that a caller can set the next text against this one.
    IGPGraphicsPath path;
    TGPRectF bounds;
    MusicFont_GetTextPath_AtPos(fuAuxInfo, AText, APoint, path, false, bounds, APointPos);
    TQvGDIPlusPath::PathFill(g, path, AColor);
    return bounds;
}

} // namespace

void TrecVyx4DrawOptions::SetToDefault()
{
    // The footer follows the application option, while the background stays off. A caller that
    // wants paper colour or a picture has to switch bFillBkGnd on after this call, as
    // Draw_PageToPaper does.
    bPageNumber = ApplicationOptions().Page.HeadAndFoot.bEnable;
    bFillBkGnd = false;
    ABkGndImage.reset();
    bNotFillWhite = false;
}

// ---------------------------------------------------------------------------------
// The view and the paper

void TVyx4SimpleBuffer::SetDrawFileNameProvider(TDrawFileNameProvider AProvider)
{
    DrawFileNameProvider() = std::move(AProvider);
}

QString TVyx4SimpleBuffer::Draw_GetFooterFileName()
{
    const TDrawFileNameProvider &provider = DrawFileNameProvider();
    // Without a provider the footer gets an empty file name. With one, only the last part of the
    // path is kept: "/scores/a/song.x" gives "song.x".
    if (!provider)
        return QString();
    return QFileInfo(provider()).fileName();
}

void TVyx4SimpleBuffer::Draw_AllSymbols_ToDisplay_3()
{
    const IGPGraphics g = GetDestGraphics();
    if (!g)
        return;
    // The clip keeps the drawing to the visible part anyway; pages wholly outside it are
    // not even walked, which keeps a repaint of a long score short.
    const TGPRectF visible = g->getClipBounds();
    // The page count and the view rectangles are separate data and may differ in number, so the
    // smaller one bounds the loop and keeps the index below valid.
    const int32_t count = std::min<int32_t>(GetPagesCount(), int32_t(PageRectArray_View.size()));
    for (int32_t page = 0; page < count; ++page) {
        const TGPRectF &rect = PageRectArray_View[size_t(page)];
        if (!rect.IntersectsWith(visible))
            continue;
        // Built anew for each page, so that each translation starts from the view's own transform.
        // Without it the offsets of the pages already drawn would add up.
        TDrawTransformKeeper keep(g);
        // Before the view transform: page millimetres become view millimetres.
        g->translateTransform(rect.X, rect.Y, MatrixOrderPrepend);
        TrecVyx4DrawOptions options;
        options.SetToDefault();
        // The music comes first and the aids second, so the aids lie on top. Both calls rely on
        // the translation above and take page coordinates.
        Draw_AllSymbolsToPage_3(g, page, options);
        Draw_AuxInfo_3(g, page);
    }
}

void TVyx4SimpleBuffer::Draw_PageToPaper(const IGPGraphics &g, int32_t APageIndex,
                                         const plat::gp::IGPImage &ABkGndImage)
{
    TrecVyx4DrawOptions options;
    options.SetToDefault();
    // Set after SetToDefault, which would clear them again. The footer setting stays as the
    // defaults gave it, so paper and view agree on it.
    options.bFillBkGnd = true;
    options.ABkGndImage = ABkGndImage;
    Draw_AllSymbolsToPage_3(g, APageIndex, options);
}

// Draws from back to front: what comes later covers what came before. An invalid page index or an
// empty graphics draws nothing. The caller must already have placed the page's origin, because
// nothing here moves the transform.
void TVyx4SimpleBuffer::Draw_AllSymbolsToPage_3(const IGPGraphics &g, int32_t APageIndex,
                                                const TrecVyx4DrawOptions &Options)
{
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    const TrecVyx4ApplicationOptions_Page_Color &colors = ApplicationOptions().Page.Color;

    if (Options.bFillBkGnd) {
        const TGPColor back = colors.GetColor_BackGnd();
        // Alpha is masked out of the test, so 0xFFFFFFFF and 0x80FFFFFF both count as white. White
        // is left out only if bNotFillWhite asks for it; another colour is filled in either case.
        const bool bWhite = (back & 0x00FFFFFFu) == 0x00FFFFFFu;
        if (!(bWhite && Options.bNotFillWhite)) {
            const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
            if (ViewStatus().bHighlightedMode && colors.HighlightedMode_GetBackGndIsGradientFill())
                TQvGDIPlusCommon::FillRectWithGradient(g, paper, back);
            else
                TQvGDIPlusDrawing::FillRect_WorldUnit(g, paper, back);
        }
        // Lies over the fill and under the music. It belongs to the background branch, so a
        // picture given without bFillBkGnd is not drawn.
        if (Options.ABkGndImage)
            g->drawImage(*Options.ABkGndImage, 0.0f, 0.0f);
    }

    for (int32_t i : PageBuffer_GetAllPageSymbolsAtPage(APageIndex))
        Draw_PageSymbol_2(g, i);

    if (Options.bPageNumber)
        DrawPageNumber_3(g, APageIndex, false);

    // The title block belongs to the first page only, and its paths were laid out beforehand in
    // TitleBlockPathes; here they merely get their colours.
    if (APageIndex == 0 && !IsEmpty_Title())
        Draw_TitleBlock_2(g, colors.GetColor_TitleBlock_Title(), colors.GetColor_TitleBlock_Other());

    const TQvRange lines = Page_GetLineIndexRange(APageIndex);
    // A page may hold no line at all; the check keeps such a range out of the loop. GetEndIndex is
    // inclusive, hence the <=.
    if (Line_CheckIndex(lines))
        for (int32_t line = lines.StartIndex; line <= lines.GetEndIndex(); ++line) {
            Draw_Basic_2(g, line);
            Draw_Attach_2(g, line);
        }

    if (APageIndex == GetPagesCount() - 1)
        Draw_SignMarker(g, APageIndex);
}

void TVyx4SimpleBuffer::Draw_PageSymbol_2(const IGPGraphics &g, int32_t APageSymbolIndex)
{
    TVyx4Symbol *s = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!s)
        return;
    s->Update(false);
    s->Draw(g, 1.0f, 1.0f);
}

void TVyx4SimpleBuffer::Draw_TitleBlock_2(const IGPGraphics &g, TGPColor AColor_Title, TGPColor AColor_Other)
{
    // The groups follow the title items; the second is the song's title.
    for (size_t item = 0; item < TitleBlockPathes.size(); ++item)
        for (const IGPGraphicsPath &path : TitleBlockPathes[item])
            TQvGDIPlusPath::PathFill(g, path, item == 1 ? AColor_Title : AColor_Other);
}

// Fills the user's footer pattern with page count, page index, file name and title. The page index
// is passed on zero-based. An untitled score uses the fixed replacement title, and an invalid page
// gives an empty text.
QString TVyx4SimpleBuffer::GetFooterText(int32_t APageIndex) const
{
    if (!Page_CheckIndex(APageIndex))
        return QString();
    QString title = GetTitleText();
    if (title.isEmpty())
        title = QString::fromUtf16(DrawFooter_NoTitle);
    return TrecVyx4ApplicationOptions_Page_HeadAndFoot::GetRealTextFromInitText(
        ApplicationOptions().Page.HeadAndFoot.GetText(), GetPagesCount(), APageIndex, Draw_GetFooterFileName(), title);
}

void TVyx4SimpleBuffer::DrawPageNumber_3(const IGPGraphics &g, int32_t APageIndex, bool bForAuxInfo)
{
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    // The middle of the bottom margin.
    const TGPPointF at(paper.Width / 2.0f, paper.Height - paper.MarginBottom / 2.0f);
    const TGPColor color = ApplicationOptions().Page.Color.GetColor_PageNumber();
    // The aid shows a fixed, one-based form in a fainter colour: page index 0 of 12 reads "___ 1 /
    // 12 ___". The real footer takes the user's pattern and the full colour.
    if (bForAuxInfo)
        DrawAuxText(g, QStringLiteral("___ %1 / %2 ___").arg(APageIndex + 1).arg(GetPagesCount()), at, rpMiddleBaseline,
                    GPColor_SetAlpha(color, DrawAux_PageNumberAlpha));
    else
        DrawAuxText(g, GetFooterText(APageIndex), at, rpMiddleBaseline, color);
}

// Places a picture of the given size in millimetres within the free space below the last line.
// With a layout area from X 15 to 195, a picture 40 wide gets x = 155 at the right, 85 in the
// centre and 15 at the left.
TGPRectF TVyx4SimpleBuffer::GetSignMarkerRect(float AWidth, float AHeight) const
{
    const TGPRectF L = DocOptions().GetLayoutRect();
    const int32_t last = GetLinesCount() - 1;
    // The upper edge of the free space: the bottom of the last line, or the top of the layout area
    // when the score has no line.
    const float B = last >= 0 ? Line_GetLineRect(last).GetBottom() : L.Y;
    const float right = L.GetRight() - AWidth;
    const float centre = (L.X + L.GetRight()) / 2.0f - AWidth / 2.0f;
    // Centres the picture between the last line and the layout's lower edge: with B at 200, the
    // lower edge at 280 and a height of 20, y is 230.
    const float middle = (L.GetBottom() + B) / 2.0f - AHeight / 2.0f;
    const float bottom = L.GetBottom() - AHeight;
    // Right bottom is the starting value, so a setting that matches none of the cases below still
    // gives a defined place.
    float x = right, y = bottom;
    switch (ApplicationOptions().Page.SignMarker.DrawPos) {
    case ssdpRightTop:
        x = right;
        y = B;
        break;
    case ssdpRightMiddle:
        x = right;
        y = middle;
        break;
    case ssdpRightBottom:
        x = right;
        y = bottom;
        break;
    case ssdpMiddleTop:
        x = centre;
        y = B;
        break;
    case ssdpMiddleMiddle:
        x = centre;
        y = middle;
        break;
    case ssdpMiddleBottom:
        x = centre;
        y = bottom;
        break;
    case ssdpLefTop:
        x = L.X;
        y = B;
        break;
    case ssdpLeftMiddle:
        x = L.X;
        y = middle;
        break;
    case ssdpLefBottom:
        x = L.X;
        y = bottom;
        break;
    }
    return TGPRectF(x, y, AWidth, AHeight);
}

void TVyx4SimpleBuffer::Draw_SignMarker(const IGPGraphics &g, int32_t APageIndex)
{
    const TrecVyx4ApplicationOptions_Page_SignMarker &sign = ApplicationOptions().Page.SignMarker;
    // The last page is tested here as well as by the caller, because the rectangle is worked out
    // from the score's last line and would be meaningless on another page.
    if (!g || !sign.bEnable || APageIndex != GetPagesCount() - 1)
        return;
    const QString file = sign.GetImageFile();
    // A missing file, and below it a picture that cannot be read or has no pixels, leaves the page
    // without a signature; no error is raised.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const plat::gp::IGPBitmap picture = plat::gp::GpBitmap::fromFile(file);
    if (!picture || picture->getWidth() < 1 || picture->getHeight() < 1)
        return;
    // Pixels become millimetres through the picture's own resolution, with 96 dpi if it states
    // none. At 96 dpi, 300 pixels give 300 * 25.4 / 96 = 79.375 mm. The two axes are converted
    // separately, as their resolutions may differ.
    const float dpiX = picture->getHorizontalResolution() > 0.0f ? picture->getHorizontalResolution() : 96.0f;
    const float dpiY = picture->getVerticalResolution() > 0.0f ? picture->getVerticalResolution() : 96.0f;
    const TGPRectF at =
        GetSignMarkerRect(float(picture->getWidth()) * 25.4f / dpiX, float(picture->getHeight()) * 25.4f / dpiY);
    g->drawImage(*picture, at);
}

// ---------------------------------------------------------------------------------
// The view's aids

void TVyx4SimpleBuffer::Draw_AuxInfo_3(const IGPGraphics &g, int32_t APageIndex)
{
    if (!g || !Page_CheckIndex(APageIndex))
        return;
    const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    // The aid and the real footer share the same anchor, so the aid appears only while the footer
    // is switched off; otherwise the two texts would lie over each other.
    if (aux.bShowPageNumber && !ApplicationOptions().Page.HeadAndFoot.bEnable)
        DrawPageNumber_3(g, APageIndex, true);

    if (APageIndex == 0 && !IsEmpty_Title()) {
        Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(g);
        Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(g);
        Draw_RulesCheckIndicator_TitleBlock_Tempo(g);
    }

    // The page's place in the view. Line bounds are in page coordinates but ScoreArea is compared
    // in view coordinates, so the bounds are shifted by this origin first. Without a view
    // rectangle for the page the shift is zero.
    TGPPointF origin(0.0f, 0.0f);
    if (size_t(APageIndex) < PageRectArray_View.size())
        origin = PageRectArray_View[size_t(APageIndex)].GetLocation();
    // The numbers stand beside their line: a line far above or below the part being drawn
    // (page millimetres) needs none of its texts made.
    constexpr float numbersMargin = 50.0f;
    const TGPRectF drawn = g->getLimitedClipBounds();
    const TQvRange lines = Page_GetLineIndexRange(APageIndex);
    if (Line_CheckIndex(lines))
        for (int32_t line = lines.StartIndex; line <= lines.GetEndIndex(); ++line) {
            // Only lines the paint box shows get their aids.
            const TGPRectF &black = LineInfoArray[size_t(line)].Bounds.Black;
            if (!GPRect_Offset(black, origin).IntersectsWith(ScoreArea))
                continue;
            // Skips only the number texts, while the checks below still run for the line. If drawn
            // starts at 100 and is 30 high, a line passes when its bottom is at least 50 and its
            // top at most 180. A clip without height tells nothing, so the numbers are then drawn.
            if (drawn.Height <= 0.0f || (black.Y + black.Height >= drawn.Y - numbersMargin &&
                                         black.Y <= drawn.Y + drawn.Height + numbersMargin))
                Draw_BarNumberAndLineNumber(g, line, aux.bShowLineNumber, aux.bShowBarNumber);
            Draw_RulesCheckIndicator_Lyric_Locate(g, line);
            Draw_RulesCheckIndicator_Lyric_Overlap(g, line);
            Draw_RulesCheckIndicator_AttachBrace(g, line);
            Draw_RulesCheckIndicator_Barline(g, line);
            Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(g, line);
            Draw_RulesCheckIndicator_Arc(g, line);
        }

    Draw_RulesCheckIndicator_OutOfPage_PageSymbol(g, APageIndex);
    Draw_HealthCheckupIndicator(g, APageIndex);
}

// Writes the line number and its marks in a row from the page's left edge, then the bar numbers of
// the line's measures. With both switches off, or in a score without basic symbols, it returns at
// once.
void TVyx4SimpleBuffer::Draw_BarNumberAndLineNumber(const IGPGraphics &g, int32_t ALineIndex, bool bLineNumber,
                                                    bool bBarNumber)
{
    if (!g || !(bLineNumber || bBarNumber) || Basic_IsEmpty() || !Line_CheckIndex(ALineIndex))
        return;
    const TrecVyx4LineInfoItem &item = LineInfoArray[size_t(ALineIndex)];
    if (bLineNumber) {
        // Half a digit's height above the baseline, which is the middle of a normal digit. It
        // suits the rpLeftMiddle anchor, so the texts are centred on the digits of the music.
        const float y = item.BaselineY - 0.5f * GetNormalDigitSize().Height;
        float x =
            DrawAuxText(g, GetLineNumberOfLine(ALineIndex), TGPPointF(0.0f, y), rpLeftMiddle, DrawAux_Grey).GetRight();
        // Each mark starts at the right edge of the text before it and moves x on, so the order of
        // the calls is the order on the page, and a mark that is left out leaves no gap.
        auto mark = [&](const QString &AText, TGPColor AColor) {
            x = DrawAuxText(g, AText, TGPPointF(x, y), rpLeftMiddle, AColor).GetRight();
        };
        TrecVyx4LineAuxInfo info;
        Line_GetAuxInfo(ALineIndex, info);
        // The colour carries the information: grey when the paragraph is justified horizontally,
        // blue when it is not. An empty line gets no such mark even if it has a return.
        if (!info.bIsEmpty && info.bWithReturn)
            mark(QStringLiteral("B"), ParagraphIsJustifyHorzFromLineIndex(ALineIndex) ? DrawAux_Grey : DrawAux_Blue);
        if (info.bWithIndent)
            mark(QStringLiteral("I"), DrawAux_Blue);
        // Shown only when the score holds more than a single song. The number is one-based:
        // section index 1 reads "S2".
        if (!SectionInfo_IsSingleSong())
            mark(QStringLiteral("S%1").arg(SectionInfo_IndexOf_FromLineIndex(ALineIndex) + 1), DrawAux_Grey);
    }
    if (bBarNumber && !item.MeasureIndexRange.IsInvalidOrEmpty())
        for (int32_t m = item.MeasureIndexRange.StartIndex; m <= item.MeasureIndexRange.GetEndIndex(); ++m)
            Draw_RulesCheckIndicator_BarNumber(g, m);
}

// ---------------------------------------------------------------------------------
// The music of a line

void TVyx4SimpleBuffer::Draw_GetBasicSegments(int32_t ALineIndex, TArrayOfTQvRange &ASegments) const
{
    // Cuts a line's basic symbols into stretches that are drawn separately, with underlines joined
    // inside a stretch but not across two. The pieces cover the line without gap or overlap, in
    // ascending order. A line without basic symbols gives an empty list.
    ASegments.clear();
    const TQvRange R = Line_GetBasicIndexRange(ALineIndex);
    if (!R.IsValid() || R.IsEmpty())
        return;
    if (!ViewStatus().bHighlightedMode) {
        ASegments.push_back(R);
        return;
    }
    // Highlighted display mode colours an accompaniment range apart from the melody
    // around it, so joined underlines must stop at each of its edges: the line is cut at
    // every range it meets, however many.
    int32_t from = R.StartIndex;
    const int32_t last = R.GetEndIndex();
    for (const TQvRange &A : AccompMarkerRangeArray) {
        if (!A.IsValid() || A.IsEmpty())
            continue;
        const int32_t start = std::max(A.StartIndex, from);
        const int32_t end = std::min(A.GetEndIndex(), last);
        // The clipped range is empty: it lies wholly outside what is left of the line.
        if (start > end)
            continue;
        if (start > from)
            ASegments.push_back(TQvRange::Create2(from, start - 1));
        ASegments.push_back(TQvRange::Create2(start, end));
        from = end + 1;
        if (from > last)
            break;
    }
    if (from <= last)
        ASegments.push_back(TQvRange::Create2(from, last));
}

namespace {

// A symbol drawn wholly beside the part of the page the device shows changes no pixel, yet
// a line of a million glued notes reaches kilometres past the paper, and filling each of
// its outlines costs time and memory (the painter keeps a flattened copy of every path it
// fills); and a view that draws again only the band a keystroke changed has no use for the
// lines above and below it. The margin keeps whatever a symbol draws past its own bounds
// (a dot, a stroke's width) well clear of the cut.
bool Draw_IsFarOutside(TVyx4Symbol *ASymbol, const TGPRectF &AVisible)
{
    constexpr float margin = 50.0f;
    // An empty clip gives no area to compare with, so nothing is treated as outside and the symbol
    // is drawn.
    if (AVisible.Width <= 0.0f || AVisible.Height <= 0.0f)
        return false;
    const TGPRectF r = ASymbol->BoundsWithPos();
    return r.X + r.Width < AVisible.X - margin || r.X > AVisible.X + AVisible.Width + margin ||
           r.Y + r.Height < AVisible.Y - margin || r.Y > AVisible.Y + AVisible.Height + margin;
}

} // namespace

// One call per segment, so the underline colour is also chosen per segment, which lets an
// accompaniment range differ from the melody beside it.
void TVyx4SimpleBuffer::Draw_Basic_2(const IGPGraphics &g, int32_t ALineIndex)
{
    TArrayOfTQvRange segments;
    Draw_GetBasicSegments(ALineIndex, segments);
    for (const TQvRange &segment : segments)
        Draw_Basic_2(g, segment);
}

// Draws the symbols of the range and then, with bAutoBeam on, the joined underlines over the whole
// range. The underlines are worked out from the notes in the range, including those skipped as
// outside the visible part, so a partial repaint gives the same rectangles as a full one.
void TVyx4SimpleBuffer::Draw_Basic_2(const IGPGraphics &g, const TQvRange &ABasicIndexRange)
{
    if (!g || !Basic_CheckIndex(ABasicIndexRange))
        return;
    TGPColor underlineColor = 0;
    bool bColorFound = false;
    const TGPRectF visible = g->getLimitedClipBounds();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= ABasicIndexRange.GetEndIndex(); ++i) {
        TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
        // Has to come before the visibility test, which reads the symbol's bounds, and runs for
        // skipped symbols too because their underline bounds are still used after the loop.
        s->Update(false);
        // The underlines take the colour of the range's first note, drawn or not: what the
        // device shows of the line must not change it.
        if (!bColorFound && s->IsNote()) {
            underlineColor = s->Color();
            bColorFound = true;
        }
        if (Draw_IsFarOutside(s, visible))
            continue;
        s->Draw(g, 1.0f, 1.0f);
    }
    if (!DocOptions().bAutoBeam)
        return;
    // Sets the connection state on the notes, which the next call reads to form its runs. In the
    // other order the rectangles would follow the states of an earlier call.
    _UnderlineConnect_Update(ABasicIndexRange);
    std::vector<TGPRectF> rects;
    _UnderlineConnect_GetRectArray_Notes(ABasicIndexRange, rects);
    Draw_Underlines_2(g, rects, underlineColor);
}

void TVyx4SimpleBuffer::Draw_Attach_2(const IGPGraphics &g, int32_t ALineIndex)
{
    if (!Line_CheckIndex(ALineIndex))
        return;
    Draw_Attach_2(g, Line_GetBasicIndexRange(ALineIndex));
}

void TVyx4SimpleBuffer::Draw_Attach_2(const IGPGraphics &g, const TQvRange &ABasicIndexRange)
{
    if (!g || !Basic_CheckIndex(ABasicIndexRange))
        return;
    // Index order is drawing order here: the list comes back sorted by attach index, so
    // overlapping attach symbols stack the same way whatever range is asked for.
    std::vector<int32_t> indexes;
    Draw_AttachIndexesOfRange(ABasicIndexRange, indexes);
    const TGPRectF visible = g->getLimitedClipBounds();
    for (int32_t a : indexes) {
        TVyx4Symbol *s = AttachBuffer[size_t(a)].get();
        s->Update(false);
        if (Draw_IsFarOutside(s, visible))
            continue;
        s->Draw(g, 1.0f, 1.0f);
    }
    // Each run of joined lyric underlines takes the colour of its own lyrics: the first
    // attach symbol of the line may be a slur or a coloured text, and in highlighted
    // display mode every verse has a colour of its own.
    std::vector<TGPRectF> rects;
    std::vector<TGPColor> colors;
    _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, rects, colors);
    for (size_t i = 0; i < rects.size(); ++i)
        Draw_Underlines_2(g, {rects[i]}, colors[i]);
}

void TVyx4SimpleBuffer::Draw_Underlines_2(const IGPGraphics &g, const std::vector<TGPRectF> &AUnderlineRectArray,
                                          TGPColor AColor)
{
    if (!g)
        return;
    // One path each: touching rectangles of one path would cancel where they overlap.
    for (const TGPRectF &r : AUnderlineRectArray) {
        IGPGraphicsPath path = GpPath::create(FillModeAlternate);
        path->addRectangle(r);
        TQvGDIPlusPath::PathFill(g, path, AColor);
    }
}

// Gives the attach symbols anchored in a basic range, in ascending attach order, without walking
// the whole attach buffer each time. An invalid range gives an empty list.
void TVyx4SimpleBuffer::Draw_AttachIndexesOfRange(const TQvRange &ARange, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    if (!Basic_CheckIndex(ARange))
        return;
    const int32_t basicCount = Basic_GetCount();
    // The table counts as current while the numbers of basic and attach symbols match those it was
    // made from. An anchor changed with both numbers kept would go unnoticed.
    if (FDrawAttachOffsets.size() != size_t(basicCount) + 1 || FDrawAttachCount != Attach_GetCount()) {
        // Per anchor, its attach symbols in attach order (the model is never edited in
        // place, so this is made once).
        FDrawAttachOffsets.assign(size_t(basicCount) + 1, 0);
        FDrawAttachList.clear();
        FDrawAttachCount = Attach_GetCount();
        for (int32_t a = 0; a < FDrawAttachCount; ++a) {
            const int32_t anchor = Attach_GetBasicIndex(a);
            // Counted one slot further on, so that the running sum turns counts into start
            // offsets. Anchors 2, 0, 2, 1 over three basic symbols count as 0, 1, 1, 2 and sum to
            // 0, 1, 2, 4. A symbol with an anchor outside the buffer is in no list.
            if (anchor >= 0 && anchor < basicCount)
                ++FDrawAttachOffsets[size_t(anchor) + 1];
        }
        for (size_t i = 1; i < FDrawAttachOffsets.size(); ++i)
            FDrawAttachOffsets[i] += FDrawAttachOffsets[i - 1];
        FDrawAttachList.resize(size_t(FDrawAttachOffsets.back()));
        // A copy used as write positions, since the offsets themselves must stay as they are for
        // lookups. With the anchors 2, 0, 2, 1 the list becomes 1, 3, 0, 2.
        std::vector<int32_t> fill(FDrawAttachOffsets.begin(), FDrawAttachOffsets.end() - 1);
        for (int32_t a = 0; a < FDrawAttachCount; ++a) {
            const int32_t anchor = Attach_GetBasicIndex(a);
            if (anchor >= 0 && anchor < basicCount)
                FDrawAttachList[size_t(fill[size_t(anchor)]++)] = a;
        }
    }
    const auto first = FDrawAttachList.begin() + FDrawAttachOffsets[size_t(ARange.StartIndex)];
    const auto last = FDrawAttachList.begin() + FDrawAttachOffsets[size_t(ARange.GetEndIndex()) + 1];
    AIndexes.assign(first, last);
    // The slice is grouped by anchor, so attach order across several anchors has to be restored:
    // range 1..2 of that example gives 3, 0, 2 and becomes 0, 2, 3.
    std::sort(AIndexes.begin(), AIndexes.end());
}

// ---------------------------------------------------------------------------------
// Joined note underlines

void TVyx4SimpleBuffer::_UnderlineConnect_Update(const TQvRange &ABasicIndexRange)
{
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    const bool bMarkerBreaks = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t last = ABasicIndexRange.GetEndIndex();
    for (int32_t i = ABasicIndexRange.StartIndex; i <= last; ++i) {
        TVyx4SymbolNote *N = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get());
        if (!N)
            continue;
        // A fixed choice on the note wins and skips the tests below; only ulctAuto reaches them.
        switch (N->UnderlineConnectType()) {
        case ulctAlwaysConnect: N->SetUnderlineConnectStatus(true); continue;
        case ulctAlwaysUnconnect: N->SetUnderlineConnectStatus(false); continue;
        case ulctAuto: break;
        }
        // Cleared first, so that each way out below leaves the note unconnected. The range's last
        // note has no follower inside the range and therefore stays so.
        N->SetUnderlineConnectStatus(false);
        if (!N->WithUnderline() || i + 1 > last)
            continue;
        const TVyx4Symbol *M = BasicBuffer[size_t(i) + 1].get();
        if (!M->IsNote()) {
            // An accompaniment marker between two notes may be bridged.
            if (M->IsAccompMarker() && i + 2 <= last && BasicBuffer[size_t(i) + 2]->IsNote() && !bMarkerBreaks)
                M = BasicBuffer[size_t(i) + 2].get();
            else
                continue;
        }
        // Joins only if both notes have underlines, neither hides them and the left one does not
        // end on a full beat. In a beat of two underlined notes the first is connected and the
        // second is not, so the next beat starts a new underline.
        if (M->WithUnderline())
            N->SetUnderlineConnectStatus(!HideLevel_HidesUnderlines(N->HideLevel()) &&
                                         !HideLevel_HidesUnderlines(M->HideLevel()) &&
                                         !N->CalcInfo.DV.bAtFullBeat_After);
    }
}

// Turns the stored connection states into runs of basic indexes, one run per continuous underline,
// so _UnderlineConnect_Update has to run first on the same range. If notes 4 and 5 are connected
// and 6 is underlined but not connected, the run is 4..6: a note that is not connected still
// closes the run as its last member.
void TVyx4SimpleBuffer::_UnderlineConnect_GetInfoArray_Notes(const TQvRange &ABasicIndexRange,
                                                             TArrayOfTQvRange &AInfoArray) const
{
    AInfoArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    const bool bMarkerBreaks = DocOptions().Param_Accomp.bAccompMarkerBreakUnderline;
    const int32_t last = ABasicIndexRange.GetEndIndex();
    auto joined = [this](int32_t AIndex) {
        const TVyx4SymbolNote *n = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(AIndex)].get());
        return n && n->UnderlineConnectStatus();
    };
    auto hides = [](const TVyx4Symbol *S) { return HideLevel_HidesUnderlines(S->HideLevel()); };
    // Start of the run being gathered, or -1 when there is none.
    int32_t open = -1;
    auto close = [&](int32_t AEnd) {
        // A run opened on a symbol that is not a note is closed at the index before it; the end
        // then lies before the start and nothing is stored.
        if (AEnd >= open)
            AInfoArray.push_back(TQvRange::Create2(open, AEnd));
        open = -1;
    };
    int32_t i = ABasicIndexRange.StartIndex;
    while (i <= last) {
        const TVyx4Symbol *S = BasicBuffer[size_t(i)].get();
        const TVyx4Symbol *T = i + 1 <= last ? BasicBuffer[size_t(i) + 1].get() : nullptr;
        // Looks at the marker together with the note after it. With bMarkerBreaks set, the marker
        // takes the ordinary path below, where a symbol that is not a note closes the open run
        // just before itself.
        const bool bMarkerCase = S->IsAccompMarker() && T && T->IsNote() && T->WithUnderline();
        if (bMarkerCase && !bMarkerBreaks) {
            // The marker is bridged: the note after it carries the run on. A run may open
            // and close on that note alone.
            if (open < 0 && !hides(T))
                open = i + 1;
            if (open >= 0 && !joined(i + 1))
                close(i + 1);
            // Steps over the marker and its note, as both have been dealt with.
            i += 2;
            continue;
        }
        // A lone underlined note opens and closes its run in one step.
        if (open < 0 && S->WithUnderline() && !hides(S))
            open = i;
        if (open >= 0) {
            if (!S->IsNote())
                close(i - 1);
            else if (!joined(i) || i == last)
                close(i);
        }
        ++i;
    }
    // Reached when a bridged note is the last of the range and is marked as connected: the double
    // step leaves the loop before the test for the last index could close the run.
    if (open >= 0)
        close(last);
}

// Makes, for each level of each run, one rectangle per stretch of notes that have that level.
// Underline counts 1, 2, 2, 1 in one run give one rectangle over four notes at level 0 and one
// over the middle two at level 1.
void TVyx4SimpleBuffer::_UnderlineConnect_GetRectArray_Notes(const TQvRange &ABasicIndexRange,
                                                             std::vector<TGPRectF> &ARectArray) const
{
    ARectArray.clear();
    if (Basic_IsEmpty() || !Basic_CheckIndex(ABasicIndexRange))
        return;
    TArrayOfTQvRange runs;
    _UnderlineConnect_GetInfoArray_Notes(ABasicIndexRange, runs);
    for (int32_t level = 0; level < DrawNoteUnderlineLevels; ++level)
        for (const TQvRange &run : runs) {
            TGPRectF sum;
            bool bSum = false;
            for (int32_t i = run.StartIndex; i <= run.GetEndIndex(); ++i) {
                const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(BasicBuffer[size_t(i)].get());
                if (!note)
                    continue; // a bridged marker neither adds nor breaks
                TGPRectF r(0.0f, 0.0f, 0.0f, 0.0f);
                const bool bHas = note->UnderlineCount() > level;
                if (bHas)
                    note->SymbolRec.GetBounds_Underline(level, r);
                // A note that has the level but whose bounds are empty adds nothing to the sum,
                // yet does not end the stretch either.
                if (bHas && !r.IsEmptyArea()) {
                    // The underline bounds are relative to the note; its position brings them into
                    // the coordinates shared by the run, without which the union would be
                    // meaningless.
                    r = GPRect_Offset(r, note->Pos());
                    sum = bSum ? GPRect_Union(sum, r) : r;
                    bSum = true;
                }
                // Two reasons to finish a rectangle: this note lacks the level, or it is the run's
                // last and does have it.
                if (bSum && (!bHas || i == run.GetEndIndex())) {
                    ARectArray.push_back(sum);
                    bSum = false;
                }
            }
            // Needed when the run's last symbol is not a note: the loop passes over it before the
            // test for the run's end.
            if (bSum)
                ARectArray.push_back(sum);
        }
}

// ---------------------------------------------------------------------------------
// Joined lyric underlines

bool TVyx4SimpleBuffer::Lyric_GetAttachIndexRange(TQvRange &ARange) const
{
    ARange = TQvRange::Invalid();
    const int32_t count = Attach_GetCount();
    for (int32_t a = 0; a < count; ++a) {
        if (!AttachBuffer[size_t(a)]->IsLyric())
            continue;
        int32_t end = a;
        while (end + 1 < count && AttachBuffer[size_t(end) + 1]->IsLyric())
            ++end;
        ARange = TQvRange::Create2(a, end);
        return true;
    }
    return false;
}

void TVyx4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TQvRange &ABasicIndexRange,
                                                              std::vector<TGPRectF> &ARectArray)
{
    std::vector<TGPColor> colors;
    _UnderlineConnect_GetRectArray_Lyrics(ABasicIndexRange, ARectArray, colors);
}

// Builds the joined underlines of the range's lyrics in repeated passes: find one run, number its
// characters through, join the pieces level by level and turn them into rectangles. The two output
// arrays grow together, so colour i belongs to rectangle i, which Draw_Attach_2 relies on.
void TVyx4SimpleBuffer::_UnderlineConnect_GetRectArray_Lyrics(const TQvRange &ABasicIndexRange,
                                                              std::vector<TGPRectF> &ARectArray,
                                                              std::vector<TGPColor> &AColorArray)
{
    ARectArray.clear();
    AColorArray.clear();
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    // Made on first use and then kept. It is searched below as pairs of basic index and attach
    // index in ascending order.
    if (!FLyricUnderlineIndexBuilt)
        Lyric_BuildUnderlineIndex();
    const TQvRange A = FLyricUnderlineRun;
    if (!A.IsValid())
        return;
    const int32_t lastLyric = A.GetEndIndex();
    // The lyrics of the range's notes in attach order: the walks below visit these only,
    // whatever the length of the score.
    std::vector<int32_t> visible;
    {
        // The smallest possible second value places the search before the first pair of that basic
        // index. For a range 10..19 the two searches stop at the first pair of 10 and the first
        // pair of 20 or later, so anchors 10 to 19 are taken.
        const auto first = std::lower_bound(FLyricUnderlineIndex.begin(), FLyricUnderlineIndex.end(),
                                             std::make_pair(ABasicIndexRange.StartIndex, INT32_MIN));
        const auto last = std::lower_bound(first, FLyricUnderlineIndex.end(),
                                           std::make_pair(ABasicIndexRange.GetEndIndex() + 1, INT32_MIN));
        for (auto it = first; it != last; ++it)
            visible.push_back(it->second);
        // The pairs were ordered by basic index first. The run search uses lower_bound on attach
        // indexes and needs them ascending.
        std::sort(visible.begin(), visible.end());
    }
    auto inRange = [&ABasicIndexRange](int32_t AIndex) {
        return AIndex >= ABasicIndexRange.StartIndex && AIndex <= ABasicIndexRange.GetEndIndex();
    };
    auto lyricAt = [this](int32_t AAttachIndex) {
        return Symbol_As<TVyx4SymbolLyric>(AttachBuffer[size_t(AAttachIndex)].get());
    };

    // Where the next pass starts. It is set behind the run just finished, so it grows with each
    // pass and the loop comes to an end.
    int32_t p0 = A.StartIndex;
    while (p0 <= lastLyric) {
        // 1. One run of lyrics whose underlines continue from one to the next.
        int32_t runStart = -1, runEnd = -1, runVerse = -1;
        auto extendTo = [&](int32_t p) {
            // Only the first lyric of a run fixes its start and its verse; later ones just move
            // the end.
            if (runStart < 0) {
                runStart = p;
                runVerse = Lyric_GetVerseBufferIndexFromAttachIndex(p);
            }
            runEnd = p;
        };
        for (auto v = std::lower_bound(visible.begin(), visible.end(), p0); v != visible.end(); ++v) {
            const int32_t p = *v;
            TVyx4SymbolLyric *lyric = lyricAt(p);
            if (!lyric || !inRange(Attach_GetBasicIndex(p)))
                continue;
            lyric->Update(false);
            const TrecVyx4SymbolLyric &rec = lyric->SymbolRec;
            if (!rec.IsWithUnderline()) {
                // A lyric without underlines ends a run already begun; before a run has begun it
                // is merely passed over.
                if (runStart >= 0)
                    break;
                continue;
            }
            // The run stops before a lyric of another verse. That lyric is not lost: the next pass
            // starts behind runEnd and may open a run with it.
            if (runStart >= 0 && Lyric_GetVerseBufferIndexFromAttachIndex(p) != runVerse)
                break;
            // A lyric whose first character has no underline cannot carry on the run before it. It
            // can still start a run, and then goes on to the tests below, since its last character
            // may reach towards the next lyric.
            if (!TVyx4SymbolLyric::Underline_FirstCharIsWithUnderline(rec)) {
                if (runStart >= 0)
                    break;
                extendTo(p);
            }
            const TVyx4Symbol *note = Attach_GetBasicSymbol(p);
            // Here the lyric itself still belongs to the run but is its last: either its underline
            // does not reach its end, or its note ends on a full beat.
            if (!TVyx4SymbolLyric::Underline_LastCharIsWithUnderline(rec) ||
                (note && note->CalcInfo.DV.bAtFullBeat_After)) {
                extendTo(p);
                break;
            }
            // Looks ahead at the next attach index, not at the next entry of the visible list. If
            // that lyric's note lies outside the range or starts on a full beat, the run ends
            // here. The block's last lyric has no follower to look at.
            if (p != lastLyric) {
                const int32_t q = Attach_GetBasicIndex(p + 1);
                const TVyx4Symbol *nextNote = Basic_GetSymbol(q);
                if (!inRange(q) || (nextNote && nextNote->CalcInfo.DV.bAtFullBeat_Before)) {
                    extendTo(p);
                    break;
                }
            }
            extendTo(p);
        }
        // 2. No run: finished.
        if (runStart < 0)
            return;

        // 3. The run's underline items in one character numbering and in page X.
        TVyx4SymbolLyric::TConnectRanges items;
        int32_t charOffset = 0;
        int32_t maxLevel = -1;
        // Walks attach indexes, which may include lyrics anchored outside the range; those are
        // filtered out again and add neither items nor characters to the numbering.
        for (int32_t p = runStart; p <= runEnd; ++p) {
            const TVyx4SymbolLyric *lyric = lyricAt(p);
            if (!lyric || !inRange(Attach_GetBasicIndex(p)))
                continue;
            const float x = lyric->Pos().X;
            for (TVyx4SymbolLyric::TrecVyx4LyricUnderlineConnectRangeInfoItem item :
                 TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(lyric->SymbolRec)) {
                // The item is a copy, so the lyric's own data stays as it is. After a first lyric
                // of two characters, an item starting at 0 in the second lyric starts at 2 and so
                // follows directly on one ending at 1.
                item.CharIndexRange.StartIndex += charOffset;
                item.X_Left += x;
                item.X_Right += x;
                maxLevel = std::max(maxLevel, item.Deepth);
                items.push_back(item);
            }
            charOffset += lyric->SymbolRec.GetLyricTextCharCount();
        }

        // 4. Per level, items that go on at the next character join.
        TVyx4SymbolLyric::TConnectRanges joined;
        for (int32_t level = 0; level <= maxLevel; ++level) {
            bool bAny = false;
            // Items of all levels share the joined array. Only entries added since this mark may
            // be extended, which keeps an item from joining one of a shallower level.
            const size_t levelStart = joined.size();
            for (const auto &item : items) {
                if (item.Deepth != level)
                    continue;
                bAny = true;
                if (joined.size() > levelStart && joined.back().CharIndexRange.IsValid() &&
                    joined.back().CharIndexRange.GetEndIndex() + 1 == item.CharIndexRange.StartIndex) {
                    // The joined item keeps its left edge and takes over the right edge, so the
                    // space between two lyrics is underlined too.
                    joined.back().CharIndexRange.SetEndIndex(item.CharIndexRange.GetEndIndex());
                    joined.back().X_Right = item.X_Right;
                } else
                    joined.push_back(item);
            }
            if (!bAny)
                break;
        }

        // 5. Rectangles with the underline measures of the run's last lyric.
        const TVyx4SymbolLyric *lastOfRun = lyricAt(runEnd);
        float top = 0.0f, gap = 0.0f, height = 0.0f;
        // One set of measures and one Y for the whole run, so the underline stays straight and
        // equally thick even if its lyrics differ.
        TVyx4SymbolLyric::Underline_GetCommonParams(lastOfRun->SymbolRec, top, gap, height);
        // The colour, unlike the measures, comes from the run's first lyric. It is stored once per
        // rectangle to keep both arrays the same length.
        const TGPColor color = lyricAt(runStart)->Color();
        for (const TGPRectF &r :
             TVyx4SymbolLyric::Underline_GetRectArray2(joined, top + lastOfRun->Pos().Y, gap, height)) {
            ARectArray.push_back(r);
            AColorArray.push_back(color);
        }

        // 6. On after the run.
        p0 = runEnd + 1;
    }
}
