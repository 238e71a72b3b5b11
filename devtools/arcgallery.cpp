// Developer tool: renders arcs (both shapes, filled and stroked, short and long, broken
// segments, tuplet numbers, end marks), volta brackets, attached voltas and lines, and the
// line builders of texts to a PNG for people to look at, each with its layout bounds in
// grey and its origin as a small red cross.
//   arcgallery out.png [x y w h dpi]   (optionally only that part of the page, in mm, at dpi)
#include "model/KvEngineState.h"
#include "KvGallery.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "notation/Vyx4.Symbol.Arc.Symbol.h"
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.Symbol.FangZi.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

// The tool lays its shapes out row by row on one page in millimetres, and main keeps the running
// position: y steps down after a row, x runs along it. G is the page's graphics, shared by Show,
// which places symbols, and ShowPath, which takes outlines already built in page coordinates. It
// is empty until main opens the page, so neither may be called earlier, and SavePng empties it
// again at the end.
IGPGraphics G;

void Show(TVyx4Symbol &ASymbol, const TGPPointF &APos)
{
    // The colour is set here because ShowSymbol chooses none for the symbol itself.
    ASymbol.SetColor(MakeColor(0, 0, 0));
    kvgallery::ShowSymbol(G, ASymbol, APos);
}

// Nothing is moved here: the position went into the builder that made the path, and ABounds is in
// the same coordinates. With no reference point passed, no cross is drawn.
void ShowPath(const IGPGraphicsPath &APath, const TGPRectF &ABounds)
{
    TQvGDIPlusPath::PathStroke_Rectangle(G, ABounds, MakeColor(190, 190, 190), 0.05f);
    TVyx4SymbolElementFillPath element(APath);
    element.Draw(G, MakeColor(0, 0, 0));
}

// Fields other than these two keep the defaults of the record.
TrecVyx4ArcABCInfo Info(int32_t ATuplet, TVyx4ArcArrowStyle AMark)
{
    TrecVyx4ArcABCInfo info;
    info.TupletNumber = ATuplet;
    info.ArrowStyle = AMark;
    return info;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the arguments are read, since Qt takes its own options, such as -platform, out
    // of argc and argv. It must also exist before text is measured or drawn with fonts.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("arcgallery.png");
    KvResetEngineState();
    // Set after the reset, so that the reset cannot replace it.
    DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();

    TGPRectF part(0.0f, 0.0f, 200.0f, 190.0f);
    float dpi = 300.0f;
    // The part counts only when all five numbers are given; with fewer, the whole page is drawn at
    // 300 dpi.
    if (argc > 6) {
        part = TGPRectF(std::strtof(argv[2], nullptr), std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr),
                        std::strtof(argv[5], nullptr));
        dpi = std::strtof(argv[6], nullptr);
    }
    QImage image;
    G = kvgallery::NewPage(image, part.Width, part.Height, dpi);
    // Shapes keep their page coordinates and the page slides under the image. For "100 40 50 20
    // 600" the point (100, 40) lands in the top-left corner of a 1181 x 472 pixel image.
    G->translateTransform(-part.X, -part.Y, MatrixOrderPrepend);

    // Row 1-4: the four shapes at 3, 8, 20 and 40 mm.
    float y = 12.0f;
    // The rows stand at y = 12, 22, 32 and 42. In each, the 12 mm gap puts the arcs at x = 8, 23,
    // 43 and 75.
    for (TVyx4SymbolArcShape shape : {assEllipseFill, assEllipseStroke, assFlatFill, assFlatStroke}) {
        float x = 8.0f;
        for (float L : {3.0f, 8.0f, 20.0f, 40.0f}) {
            auto arc = TVyx4SymbolArc::Create_Full(L, Info(0, aasNone), shape);
            Show(*arc, {x, y});
            x += L + 12.0f;
        }
        y += 10.0f;
    }
    // Row 5: segments of a 40 mm arc, elliptic shape (drawn flat), and the tuplets.
    {
        auto left = TVyx4SymbolArc::Create_Left(40.0f, 20.0f, 0.0f, assEllipseFill);
        Show(*left, {8.0f, y});
        auto right = TVyx4SymbolArc::Create_Right(40.0f, 20.0f, 0.0f, assEllipseFill);
        Show(*right, {52.0f, y});
        auto triplet = TVyx4SymbolArc::Create_Full(12.0f, Info(3, aasNone), assEllipseFill);
        Show(*triplet, {62.0f, y});
        auto stroke = TVyx4SymbolArc::Create_Full(12.0f, Info(5, aasNone), assEllipseStroke);
        Show(*stroke, {80.0f, y});
        auto two = TVyx4SymbolArc::Create_Full(20.0f, Info(12, aasNone), assFlatFill);
        Show(*two, {98.0f, y});
        // The shortest arc on the page still asks for a number, to show what becomes of it with
        // hardly any room.
        auto none = TVyx4SymbolArc::Create_Full(2.0f, Info(3, aasNone), assEllipseFill);
        Show(*none, {124.0f, y});
    }
    y += 12.0f;
    // Row 6: end marks.
    {
        float x = 8.0f;
        for (TVyx4ArcArrowStyle mark : {aasArrow, aasDot, aasArrowAndDot, aasHorzLine}) {
            auto arc = TVyx4SymbolArc::Create_Full(24.0f, Info(0, mark), assEllipseFill);
            Show(*arc, {x, y});
            x += 34.0f;
        }
        // Four steps of 34 mm have brought x to 144, clear of the last marked arc, which ends at
        // 134.
        auto flat = TVyx4SymbolArc::Create_Full(16.0f, Info(0, aasArrowAndDot), assFlatStroke);
        Show(*flat, {x, y});
    }
    y += 8.0f;
    // Row 7: volta brackets: whole, left part, right part, own height, hidden escapes.
    {
        auto full = TVyx4SymbolFangZi::Create_Full(30.0f, QStringLiteral("1.+B0.50"), 0.0f);
        Show(*full, {8.0f, y});
        auto left = TVyx4SymbolFangZi::Create_Left(25.0f, QStringLiteral("2."), 0.0f);
        Show(*left, {44.0f, y});
        auto right = TVyx4SymbolFangZi::Create_Right(20.0f, 0.0f);
        Show(*right, {95.0f, y});
        // The literal reaches the symbol as 1.\s3. with a single backslash.
        auto tall = TVyx4SymbolFangZi::Create_Full(30.0f, QStringLiteral("1.\\s3."), 4.0f);
        Show(*tall, {105.0f, y});
    }
    y += 12.0f;
    // Row 8: attached voltas and lines.
    {
        float x = 8.0f;
        for (TVyx4AttachFangZiType type :
             {afztFangZi, afztRepeatNoCount, afztDashedLine, afztLine, afztWaveLine}) {
            TrecVyx4SymbolAttachFangZi rec;
            rec.SetToDefault(type, lscsFull, true);
            // Follows SetToDefault, so that the defaults cannot overwrite the length.
            rec.Length = 30.0f;
            auto symbol = std::make_unique<TVyx4SymbolAttachFangZi>();
            symbol->Init(rec);
            Show(*symbol, {x, y});
            x += 36.0f;
        }
    }
    y += 10.0f;
    // Rows 9-: the general lines of texts, 40 mm each, two columns.
    const TGPSizeF digit = DocOptions().GetNormalStyleDigitSize();
    // Both tables are indexed by line type and hold 18 entries, so a further type needs an entry
    // in each.
    const char *texts[] = {"", "", "", "", "", "", "", "", "", "", "rit.", "H:hidden", "8va", "cresc.", "", "dim.",
                           "", ""};
    const TVyx4FangZiTextPos positions[] = {fztpStart, fztpStart, fztpStart, fztpStart, fztpStart, fztpStart,
                                            fztpStart, fztpStart, fztpStart, fztpStart, fztpStart, fztpMiddle,
                                            fztpMiddle, fztpLeft, fztpStart, fztpEnd, fztpStart, fztpStart};
    for (int32_t type = 0; type < Vyx4GeneralLineTypeCount; ++type) {
        const float x = type % 2 == 0 ? 8.0f : 60.0f;
        // Even types open a new row, except type 0, which uses the current one. Type 5 thus lands
        // at x = 60, two rows (14 mm) below type 0.
        if (type > 0 && type % 2 == 0)
            y += 7.0f;
        IGPGraphicsPath path;
        TGPRectF bounds;
        // The range test relies on the bracket types being contiguous in the enum. Full brackets
        // get both hooks, left parts only the start, right parts only the end.
        const bool bHooks = type >= gltDashedFangZi_Full && type <= gltSolidFangZi_Right;
        const bool bStart = bHooks && (type == gltDashedFangZi_Full || type == gltDashedFangZi_Left ||
                                       type == gltSolidFangZi_Full || type == gltSolidFangZi_Left);
        const bool bEnd = bHooks && (type == gltDashedFangZi_Full || type == gltDashedFangZi_Right ||
                                     type == gltSolidFangZi_Full || type == gltSolidFangZi_Right);
        // The end flag goes before the start flag; both are bool, so a swap would compile
        // unnoticed.
        CreatePath_GeneralLine(digit, {x, y}, type, path, false, bounds, positions[type],
                               QString::fromUtf8(texts[type]), bEnd, bStart, false, 40.0f);
        ShowPath(path, bounds);
    }
    // Vertical lines beside them, and the shapes of text elements.
    {
        IGPGraphicsPath path;
        TGPRectF bounds;
        // y is still at the last text row, so going back 60 mm sets these lines beside the rows
        // above. The true before the length makes the line vertical.
        CreatePath_GeneralLine(digit, {115.0f, y - 60.0f}, gltWaveline, path, false, bounds, fztpStart, QString(), false,
                               false, true, 40.0f);
        ShowPath(path, bounds);
        CreatePath_GeneralLine(digit, {125.0f, y - 60.0f}, gltSolidLine, path, false, bounds, fztpStart, QString(),
                               false, false, true, 40.0f);
        ShowPath(path, bounds);
        for (int32_t t = 0; t < 10; ++t) {
            // t / 2 must stay an integer division, so that pairs share a row: t = 6 and 7 both
            // stand 27 mm below the first pair, at x = 135 and 165.
            CreatePath_ArcElement({135.0f + float(t % 2) * 30.0f, y - 58.0f + float(t / 2) * 9.0f}, t, bounds, path,
                                  24.0f);
            ShowPath(path, bounds);
        }
        CreatePath_Rectangle({135.0f, y - 10.0f}, {10.0f, 5.0f}, path, false, bounds);
        ShowPath(path, bounds);
        CreatePath_Ellipse({150.0f, y - 10.0f}, {10.0f, 5.0f}, path, false, bounds);
        ShowPath(path, bounds);
    }

    // SavePng releases G before image goes out of scope; otherwise the global graphics would
    // outlive the local image it paints into. A failed write gives exit code 1.
    return kvgallery::SavePng(G, image, out) ? 0 : 1;
}
