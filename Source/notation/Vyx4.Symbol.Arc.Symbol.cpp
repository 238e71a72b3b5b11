/*
 * Computes the size and outline of the arcs drawn over notes, whole or as a left or right segment,
 * with an optional tuplet number and end marks. The creation functions normalise a record, derive
 * its height and thickness from its length, and hand it to a symbol. When the symbol builds its
 * elements, it looks for the outline in a cache shared by all arcs and constructs it from elliptic
 * or flat curves if it is not there. Two free functions at the end work on a whole voice: one
 * collects arc starts and ends, the other marks the symbols that arcs start on, pass over or end
 * on.
 */
#include "notation/Vyx4.Symbol.Arc.Symbol.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float ShapeFactor = 0.4f;      // how far below the end points the ellipse's centre lies, in heights
constexpr float CornerAngle_deg = 60.0f; // the corners of a flat arc
constexpr float TupletItalic_deg = 11.3f;

inline double Rad(double ADeg) { return ADeg * kPi / 180.0; }
inline double Deg(double ARad) { return ARad * 180.0 / kPi; }

// The filled form of a line builder: an outer line d/4 above and h + d/4 high, an inner
// line d/4 below and h - d/4 high, joined into one closed figure.
template <class FLine>
IGPGraphicsPath OuterAndInner(const TGPPointF &S, float h, float d, FLine ALine)
{
    // The band is d/2 thick at the end points and d at the top. With h = 2 and d = 0.4 the outer
    // line starts at -0.1 and peaks at -2.2, the inner one starts at 0.1 and peaks at -1.8.
    IGPGraphicsPath outer = ALine(TGPPointF(S.X, S.Y - d / 4.0f), h + d / 4.0f);
    IGPGraphicsPath inner = ALine(TGPPointF(S.X, S.Y + d / 4.0f), h - d / 4.0f);
    // Both lines run from left to right, so the inner one is reversed to lead back from the outer
    // line's end; otherwise the joining edges would cross the band.
    TQvGDIPlusPath::Path_ReverseAndAddAndClose(outer, inner, true);
    return outer;
}

// A filled outline already contains the thickness, so APenWidth matters just for a stroke.
void AddItem(TVyx4SymbolPathItems &AItems, const IGPGraphicsPath &APath, bool bFill, float APenWidth)
{
    if (bFill)
        SymbolPathes_AddFill(AItems, APath);
    else
        SymbolPathes_AddStroke_Solid(AItems, APath, APenWidth);
}

// c^(1/4) of the arc's length in normal digit widths: the end marks grow slowly with it.
float EndMarkGrowth(float L)
{
    const float c = Size_ToDigitCoefX(L);
    // A length of 16 digit widths gives 2. A zero or negative length gives 0, which shrinks the
    // mark to nothing instead of taking the root of a negative number.
    return c > 0.0f ? float(std::sqrt(std::sqrt(double(c)))) : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------
// Records

void TrecVyx4SymbolArcStyle::SetToDefault()
{
    Shape = DocOptions().Param_Arc.DefaultShape;
    Continue = lscsFull;
}

void TrecVyx4SymbolArc::SetToDefault()
{
    *this = TrecVyx4SymbolArc();
    // Has to follow the assignment, which would otherwise overwrite the shape taken from the
    // document options.
    Style.SetToDefault();
}

// Brings the record into a form the builders can draw. A segment has no elliptic form, tuplet
// number or arrow, so these are replaced or cleared. Height and thickness are left alone, and a
// second call changes nothing, so it can run again before each build.
void TrecVyx4SymbolArc::Check()
{
    if (IsFull()) {
        ArcLength_Full = std::max(ArcLength_Full, Vyx4Arc_MinLength);
        ArcLength_LeftOrRight = 0.0f;
        return;
    }
    if (Style.Shape == assEllipseFill)
        Style.Shape = assFlatFill;
    else if (Style.Shape == assEllipseStroke)
        Style.Shape = assFlatStroke;
    ABCInfo.TupletNumber = 0;
    ABCInfo.ArrowStyle = aasNone;
    ArcLength_LeftOrRight = std::max(ArcLength_LeftOrRight, Vyx4Arc_MinLength);
    // The full length of a segment is derived here and any earlier value is lost: a segment of 5
    // gets a full length of 10.
    ArcLength_Full = 2.0f * ArcLength_LeftOrRight;
}

void TrecVyx4SymbolArc::GetArcHeightAndThicknessFromArcLength()
{
    // Comes first because it may change both the shape, which selects the formula, and the length
    // that goes into it.
    Check();
    TVyx4SymbolArc::GetArcHeightAndThickness(Style.Shape, ArcLength_Full, NoteStyleIndex, FArcHeight, FArcThickness);
}

// ---------------------------------------------------------------------------------
// Construction

std::unique_ptr<TVyx4SymbolArc> TVyx4SymbolArc::Create_Full(float AArcLength_Full, const TrecVyx4ArcABCInfo &AABCInfo,
                                                            TVyx4SymbolArcShape AShapeStyle)
{
    TrecVyx4SymbolArc rec;
    rec.SetToDefault();
    rec.Style.Initialize(AShapeStyle, lscsFull);
    rec.ArcLength_Full = AArcLength_Full;
    // Needs the shape and the length set above, since height and thickness are computed from them
    // once and then stored in the record.
    rec.GetArcHeightAndThicknessFromArcLength();
    rec.ArcRotateAngle_deg = 0.0f;
    rec.ABCInfo = AABCInfo;
    auto symbol = std::make_unique<TVyx4SymbolArc>();
    symbol->Init(rec);
    return symbol;
}

namespace {

std::unique_ptr<TVyx4SymbolArc> CreateSegment(TVyx4LineSymbolContinueStyle AContinue, float AArcLength_Full,
                                              float AArcLength_Segment, float AVertOffsetCoef,
                                              TVyx4SymbolArcShape AShapeStyle)
{
    TrecVyx4SymbolArc rec;
    rec.SetToDefault();
    rec.Style.Initialize(AShapeStyle, AContinue);
    rec.ArcLength_LeftOrRight = AArcLength_Segment;
    rec.Check(); // the shape a segment is drawn with
    // A segment is as high and as thick as the whole arc it belongs to; the rule of Check
    // (twice the segment) would make the two halves of one arc differ.
    TVyx4SymbolArc::GetArcHeightAndThickness(rec.Style.Shape, AArcLength_Full, rec.NoteStyleIndex, rec.FArcHeight,
                                             rec.FArcThickness);
    rec.ArcRotateAngle_deg = 0.0f;
    // Of the arc's notation details a segment carries just the vertical offset, which keeps it
    // level with the rest of its arc.
    rec.ABCInfo.SetToDefault();
    rec.ABCInfo.ExtraVertOffsetCoef = AVertOffsetCoef;
    auto symbol = std::make_unique<TVyx4SymbolArc>();
    symbol->Init(rec);
    return symbol;
}

} // namespace

std::unique_ptr<TVyx4SymbolArc> TVyx4SymbolArc::Create_Left(float AArcLength_Full, float AArcLength_Left,
                                                            float AVertOffsetCoef, TVyx4SymbolArcShape AShapeStyle)
{
    return CreateSegment(lscsLeft, AArcLength_Full, AArcLength_Left, AVertOffsetCoef, AShapeStyle);
}

std::unique_ptr<TVyx4SymbolArc> TVyx4SymbolArc::Create_Right(float AArcLength_Full, float AArcLength_LeftOrRight,
                                                             float AVertOffsetCoef, TVyx4SymbolArcShape AShapeStyle)
{
    return CreateSegment(lscsRight, AArcLength_Full, AArcLength_LeftOrRight, AVertOffsetCoef, AShapeStyle);
}

void TVyx4SymbolArc::GetArcHeightAndThickness(TVyx4SymbolArcShape ArcShape, float ArcLength_Full,
                                              const TrecVyx4NoteStyleIndex &NoteStyleIndex, float &ArcHeight,
                                              float &Thickness)
{
    const float H = NoteStyleIndex.GetDigitSize().Height;
    // The minimum applies here too, because callers may pass a length that has not gone through
    // Check.
    const float L = std::max(ArcLength_Full, Vyx4Arc_MinLength);
    switch (ArcShape) {
    case assEllipseFill:
        // Height grows with the square root of the length: a digit height of 4 and a length of 25
        // give 0.28 * 2 * 5 = 2.8.
        ArcHeight = 0.28f * std::sqrt(H) * std::sqrt(L);
        Thickness = 0.1f * H;
        break;
    case assEllipseStroke:
        ArcHeight = 0.28f * std::sqrt(H) * std::sqrt(L);
        Thickness = 0.07f * H;
        break;
    default:
        // The eighth root keeps flat arcs nearly equal in height whatever their length: a digit
        // height of 4 and a length of 256 give 0.32 * 4 * 2 = 2.56.
        ArcHeight = 0.32f * H * std::sqrt(std::sqrt(std::sqrt(L)));
        Thickness = 0.07f * H;
        break;
    }
}

// ---------------------------------------------------------------------------------
// Symbol

void TVyx4SymbolArc::CalcBounds(TGPRectF &ABounds)
{
    const TrecVyx4SymbolArc &r = SymbolRec;
    // The number is centred on the top of the line and so rises above it by half its own height,
    // which the formula below does not cover.
    if (r.IsFull() && r.ABCInfo.TupletNumber != 0) {
        ABounds = BlackBox();
        return;
    }
    // The line's middle lies at the arc height, so half the thickness is added: height 2 and
    // thickness 0.4 give a top of -2.2. Y points down, hence the minus sign.
    const float top = -(r.FArcHeight + r.FArcThickness / 2.0f);
    switch (r.Style.Continue) {
    case lscsFull: ABounds = TGPRectF(0.0f, top, r.ArcLength_Full, -top); break;
    case lscsLeft: ABounds = TGPRectF(0.0f, top, r.ArcLength_LeftOrRight, -top); break;
    // A right segment has its origin at its right end and extends to negative X, as its path
    // builder draws it.
    default: ABounds = TGPRectF(-r.ArcLength_LeftOrRight, top, r.ArcLength_LeftOrRight, -top); break;
    }
}

namespace {

// An arc's outline depends on nothing but the numbers below, and a score draws the same
// arcs again on every compile: the outlines are kept by those numbers (exact bits, so a
// kept outline is the one that would be built). The elements clone the kept paths, which
// share the figures until one is changed.
struct TArcOutlineKey
{
    std::array<uint32_t, 14> Bits{};
    bool operator==(const TArcOutlineKey &) const = default;
};

struct TArcOutlineKeyHash
{
    size_t operator()(const TArcOutlineKey &AKey) const
    {
        return size_t(qHashRange(std::begin(AKey.Bits), std::end(AKey.Bits)));
    }
};

// More distinct arcs than a long score holds; past it the outlines start afresh.
constexpr size_t ArcOutlineCacheMax = 8192;

std::unordered_map<TArcOutlineKey, TVyx4SymbolPathItems, TArcOutlineKeyHash> &ArcOutlineCache()
{
    // One cache serves every arc symbol and lives until the program ends. Access takes no lock, so
    // arcs have to be built from one thread at a time.
    static std::unordered_map<TArcOutlineKey, TVyx4SymbolPathItems, TArcOutlineKeyHash> cache;
    return cache;
}

TArcOutlineKey ArcOutlineKeyOf(const TrecVyx4SymbolArc &r)
{
    const TGPSizeF digit = r.GetDigitSize();
    const TGPSizeF normal = GetNormalDigitSize(); // the end marks grow in normal digit widths
    // A tuplet number is drawn from the music font's cached glyphs, which a clear renews.
    const uint64_t glyphs = MusicFont().CachedCoreCharPathArray_Generation();
    TArcOutlineKey key;
    // Every value the path builders read has to be in this list. If a builder starts to use
    // another one, it must be added here, or arcs that differ in it would share one outline. The
    // 64-bit generation is split over two words so that none of it is lost.
    key.Bits = {uint32_t(r.Style.Shape),
                uint32_t(r.Style.Continue),
                uint32_t(r.ABCInfo.TupletNumber),
                uint32_t(r.ABCInfo.ArrowStyle),
                std::bit_cast<uint32_t>(r.ArcLength_Full),
                std::bit_cast<uint32_t>(r.ArcLength_LeftOrRight),
                std::bit_cast<uint32_t>(r.FArcHeight),
                std::bit_cast<uint32_t>(r.FArcThickness),
                std::bit_cast<uint32_t>(digit.Width),
                std::bit_cast<uint32_t>(digit.Height),
                std::bit_cast<uint32_t>(normal.Width),
                std::bit_cast<uint32_t>(normal.Height),
                uint32_t(glyphs),
                uint32_t(glyphs >> 32)};
    return key;
}

// The end marks a whole arc draws after its line (each one path, never empty).
size_t EndMarkCount(const TrecVyx4SymbolArc &r)
{
    if (!r.IsFull())
        return 0;
    switch (r.ABCInfo.ArrowStyle) {
    case aasArrow:
    case aasDot:
    case aasHorzLine: return 1;
    case aasArrowAndDot: return 2;
    default: return 0;
    }
}

// False when a tuplet number was left out for want of a music font, which may come later.
bool ArcOutlineIsComplete(const TrecVyx4SymbolArc &r, const TVyx4SymbolPathItems &AItems)
{
    const bool bTuplet = r.IsFull() && r.ABCInfo.TupletNumber >= 1 && r.ABCInfo.TupletNumber <= 99;
    // Two halves and the number, or nothing at all when the number leaves no room.
    return !bTuplet || AItems.size() != 2 + EndMarkCount(r);
}

} // namespace

void TVyx4SymbolArc::BuildElements()
{
    // Runs before the key is made, so that the key describes the normalised record, which is the
    // one drawn.
    SymbolRec.Check();
    auto &cache = ArcOutlineCache();
    const TArcOutlineKey key = ArcOutlineKeyOf(SymbolRec);
    auto it = cache.find(key);
    if (it == cache.end()) {
        TVyx4SymbolPathItems items;
        CreatePathes_Arc(SymbolRec, items);
        if (!ArcOutlineIsComplete(SymbolRec, items)) {
            // The outline is used this once but not stored, so the next build tries again to get
            // the number.
            AddElementsFromSymbolPathes(items);
            return;
        }
        // Clearing invalidates the iterator from the search; it is not used again before emplace
        // assigns a new one.
        if (cache.size() >= ArcOutlineCacheMax)
            cache.clear();
        it = cache.emplace(key, std::move(items)).first;
    }
    AddElementsFromSymbolPathes(it->second);
}

void TVyx4SymbolArc::CreatePathes_Arc(const TrecVyx4SymbolArc &r, TVyx4SymbolPathItems &AItems)
{
    AItems.clear();
    // A tuplet arc is elliptic even if its shape is flat; from the style it takes just whether it
    // is filled or stroked.
    if (r.IsFull() && r.ABCInfo.TupletNumber != 0) {
        const float W = r.GetDigitSize().Width;
        // Both sides of the number's box come from the digit width: a width of 5 gives a box of 3
        // by 3.6.
        CreatePathes_Arc_Ellispe_Full_WithTuplet(TGPPointF(0.0f, 0.0f), r.ArcLength_Full, r.FArcHeight,
                                                 r.FArcThickness, TGPSizeF(0.6f * W, 0.72f * W), ShapeFactor,
                                                 r.ABCInfo.TupletNumber, r.IsFill(), AItems);
    } else
        CreatePathes_Arc_NoTuplet(r, AItems);

    if (!r.IsFull())
        return;
    const TVyx4ArcArrowStyle mark = r.ABCInfo.ArrowStyle;
    // The combined style passes both this test and the next, which yields two items. The marks are
    // filled even when the line itself is a stroke.
    if (mark == aasArrow || mark == aasArrowAndDot)
        SymbolPathes_AddFill(AItems, _CreateArrowPath_Fill(r.ArcLength_Full));
    if (mark == aasDot || mark == aasArrowAndDot)
        SymbolPathes_AddFill(AItems, _CreateDot(r.ArcLength_Full, r.FArcHeight));
    if (mark == aasHorzLine)
        SymbolPathes_AddFill(AItems, _CreateHorzLine(r.ArcLength_Full));
}

// ---------------------------------------------------------------------------------
// Elliptic arcs

namespace {

// The ellipse through S and (S.x + L, S.y) whose top lies h above them and whose centre
// lies k h below them, from S sweeping AFraction of the way to the end point.
IGPGraphicsPath EllipseArc(const TGPPointF &S, float L, float h, float k, double AFraction)
{
    const double x = double(S.X), y = double(S.Y), len = double(L), hd = double(h), kd = double(k);
    // With the centre k h below the end points and a vertical radius of (1 + k) h, this is the
    // horizontal radius that makes the ellipse pass through both ends. For L = 10, h = 2 and k =
    // 0.4, ry is 2.8 and rx is 5 * 1.4 / sqrt(1.8), about 5.22.
    const double rx = (len / 2.0) * (1.0 + kd) / std::sqrt(2.0 * kd + 1.0);
    const double ry = (1.0 + kd) * hd;
    // The angle at the centre between the top and an end point, about 80.9 degrees in the same
    // example. The top is at 270 degrees, so a full arc starts at 189.1 and sweeps 161.8.
    const double t = Deg(std::atan2(len / 2.0, kd * hd));
    IGPGraphicsPath path = GpPath::create();
    path->addArc(TGPRectF(float(x + len / 2.0 - rx), float(y - hd), float(2.0 * rx), float(2.0 * ry)),
                 float(270.0 - t), float(AFraction * 2.0 * t));
    return path;
}

} // namespace

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Ellispe_Hair_Full(const TGPPointF &S, float L, float h, float k)
{
    return EllipseArc(S, L, h, k, 1.0);
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(const TGPPointF &S, float L,
                                                                                  float h, float k)
{
    // 0.8 t of the sweep 2 t: the side stops short of the top, leaving room for the number.
    return EllipseArc(S, L, h, k, 0.4);
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Ellispe_Full_NoTuplet(const TGPPointF &S, float L, float h, float d,
                                                                     float k, bool bFill)
{
    if (!bFill)
        return CreatePath_Arc_Ellispe_Hair_Full(S, L, h, k);
    return OuterAndInner(S, h, d, [&](const TGPPointF &P, float AHeight) {
        return CreatePath_Arc_Ellispe_Hair_Full(P, L, AHeight, k);
    });
}

// ---------------------------------------------------------------------------------
// Flat arcs

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Flat_Hair_Full(const TGPPointF &S, float L, float h, float a_deg)
{
    IGPGraphicsPath path = GpPath::create();
    const double x = double(S.X), y = double(S.Y), len = double(L), hd = double(h), a = Rad(double(a_deg));
    // A corner turning through the angle a rises by R (1 - cos a), which must equal h. For 60
    // degrees R is 2 h and the corner is about 1.73 h wide. The angle must not be 0.
    const double R = hd / (1.0 - std::cos(a));
    const double w = R * std::sin(a);
    const double s = len - 2.0 * w;
    // With h = 2 and L = 10 the corners take 3.46 each and leave a flat top of 3.07.
    if (s >= 0.0) {
        TGPRectF corner(float(x - (R - w)), float(y - hd), float(2.0 * R), float(2.0 * R));
        path->addArc(corner, 270.0f - a_deg, a_deg);
        corner.X += float(s);
        // The path joins this arc to the first with a straight line, and that line is the flat
        // top.
        path->addArc(corner, 270.0f, a_deg);
        return path;
    }
    // Too short for two corners: one circle through both ends and the point h above the
    // middle.
    const double D = hd + len * len / (4.0 * hd);
    const double b = 2.0 * Deg(std::atan(2.0 * hd / len));
    path->addArc(TGPRectF(float(x + (len - D) / 2.0), float(y - hd), float(D), float(D)), float(270.0 - b),
                 float(2.0 * b));
    return path;
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Flat_Hair_Left(const TGPPointF &S, float h, float P, float a_deg)
{
    IGPGraphicsPath path = GpPath::create();
    const double x = double(S.X), y = double(S.Y), hd = double(h), a = Rad(double(a_deg));
    const double R = hd / (1.0 - std::cos(a));
    const double w = R * std::sin(a);
    path->addArc(TGPRectF(float(x - (R - w)), float(y - hd), float(2.0 * R), float(2.0 * R)), 270.0f - a_deg, a_deg);
    TGPPointF last;
    // The line starts at the point the arc really ended on, so rounding leaves no gap. P counts
    // from S and includes the corner, which makes the straight part P - w long.
    if (path->getLastPoint(last))
        path->addLine(last, TGPPointF(S.X + P, S.Y - h));
    return path;
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Flat_Full_NoTuplet(const TGPPointF &S, float L, float h, float d,
                                                                  float a_deg, bool bFill)
{
    if (!bFill)
        return CreatePath_Arc_Flat_Hair_Full(S, L, h, a_deg);
    // Both edges are the same curve, d apart vertically, so the band does not narrow in height
    // towards its ends as the elliptic one does.
    IGPGraphicsPath path = CreatePath_Arc_Flat_Hair_Full(TGPPointF(S.X, S.Y - d / 2.0f), L, h, a_deg);
    IGPGraphicsPath lower = path->clone();
    TQvGDIPlusPath::PathTranslate(lower, 0.0f, d);
    TQvGDIPlusPath::Path_ReverseAndAddAndClose(path, lower, true);
    return path;
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Flat_Left_NoTuplet(const TGPPointF &S, float h, float P, float d,
                                                                  float a_deg, bool bFill)
{
    if (!bFill)
        return CreatePath_Arc_Flat_Hair_Left(S, h, P, a_deg);
    // Both lines end at the same X, so the open end is cut vertically at the full thickness d,
    // while the closed end is d/2 high.
    return OuterAndInner(S, h, d, [&](const TGPPointF &Q, float AHeight) {
        return CreatePath_Arc_Flat_Hair_Left(Q, AHeight, P, a_deg);
    });
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_Arc_Flat_Right_NoTuplet(const TGPPointF &E, float h, float P, float d,
                                                                   float a_deg, bool bFill)
{
    // Built as a left segment starting at E and then flipped about E.X, so it runs leftwards from
    // E and its open end lies at E.X - P.
    IGPGraphicsPath path = CreatePath_Arc_Flat_Left_NoTuplet(E, h, P, d, a_deg, bFill);
    TQvGDIPlusPath::PathMirrorY(path, E.X);
    return path;
}

void TVyx4SymbolArc::CreatePathes_Arc_NoTuplet(const TrecVyx4SymbolArc &ARec, TVyx4SymbolPathItems &AItems)
{
    const TGPPointF origin(0.0f, 0.0f);
    const float h = ARec.FArcHeight;
    const float d = ARec.FArcThickness;
    const bool bFill = ARec.IsFill();
    IGPGraphicsPath path;
    switch (ARec.Style.Continue) {
    case lscsFull:
        if (ARec.Style.Shape == assEllipseFill || ARec.Style.Shape == assEllipseStroke)
            path = CreatePath_Arc_Ellispe_Full_NoTuplet(origin, ARec.ArcLength_Full, h, d, ShapeFactor, bFill);
        else
            path = CreatePath_Arc_Flat_Full_NoTuplet(origin, ARec.ArcLength_Full, h, d, CornerAngle_deg, bFill);
        break;
    case lscsLeft:
        path = CreatePath_Arc_Flat_Left_NoTuplet(origin, h, ARec.ArcLength_LeftOrRight, d, CornerAngle_deg, bFill);
        break;
    default:
        path = CreatePath_Arc_Flat_Right_NoTuplet(origin, h, ARec.ArcLength_LeftOrRight, d, CornerAngle_deg, bFill);
        break;
    }
    AddItem(AItems, path, bFill, d);
}

// ---------------------------------------------------------------------------------
// Tuplets

void TVyx4SymbolArc::CreatePathes_Arc_Ellispe_Full_WithTuplet(const TGPPointF &S, float L, float h, float d,
                                                              const TGPSizeF &ADigitSizeForTupletNumber, float k,
                                                              int32_t ATupletNumber, bool bFill,
                                                              TVyx4SymbolPathItems &AItems)
{
    // Nothing is added for a number outside 1 to 99, not even the line; end marks are still
    // appended by the caller.
    if (ATupletNumber < 1 || ATupletNumber > 99)
        return;
    const float DW = ADigitSizeForTupletNumber.Width;
    const float DH = ADigitSizeForTupletNumber.Height;
    const float nw = ATupletNumber >= 10 ? 2.0f * DW : DW;
    // The width of each side, after the number and a gap of 0.3 digit widths on both sides of it.
    // With L = 20 and DW = 3 this is 7.6 for one digit and 6.1 for two.
    const float q = (L - nw - 2.0f * 0.3f * DW) / 2.0f;
    if (q < 0.0f)
        return;

    IGPGraphicsPath left;
    if (bFill)
        left = OuterAndInner(S, h, d, [&](const TGPPointF &P, float AHeight) {
            // The side is the start of an ellipse 2 q wide, whose top lies q from S, where the gap
            // begins.
            return CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(P, 2.0f * q, AHeight, k);
        });
    else
        left = CreatePath_Arc_Ellispe_Hair_LeftHalf_UseForTuplet(S, 2.0f * q, h, k);
    // Cloned before mirroring, because the left side is still needed as it is. The two sides stay
    // separate items, and the completeness test counts on that.
    IGPGraphicsPath right = left->clone();
    TQvGDIPlusPath::PathMirrorY(right, S.X + L / 2.0f);
    AddItem(AItems, left, bFill, d);
    AddItem(AItems, right, bFill, d);

    TGPRectF numberBounds;
    // The number's box is centred on the middle of the arc and on its top, at S.Y - h.
    SymbolPathes_AddFill(AItems, CreatePath_TupletNumber(TGPPointF(S.X + L / 2.0f - nw / 2.0f, S.Y - h - DH / 2.0f),
                                                         ATupletNumber, ADigitSizeForTupletNumber, true,
                                                         numberBounds));
}

IGPGraphicsPath TVyx4SymbolArc::CreatePath_TupletNumber(const TGPPointF &Pt_LT, int32_t TupletNumber,
                                                        const TGPSizeF &ADigitSizeForTupletNumber,
                                                        bool bTupletNumberIsItalic, TGPRectF &ABounds)
{
    IGPGraphicsPath path = GpPath::create();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (TupletNumber < 1 || TupletNumber > 99)
        return path;
    const PVyx4CoreFontSymbolInfoItem entry = Vyx4CoreFontSymbolInfo_ByShortName(QStringLiteral("通用数字-0"));
    if (!entry)
        return path;
    const float DW = ADigitSizeForTupletNumber.Width;
    const int32_t digits[2] = {TupletNumber / 10, TupletNumber % 10};
    const bool bTwo = TupletNumber >= 10;
    // For 12 both digits are placed, in boxes 0 and 1. For 7 the loop starts at the second entry,
    // so the leading zero is skipped and 7 goes into box 0.
    for (int32_t i = bTwo ? 0 : 1, box = 0; i < 2; ++i, ++box) {
        TrecVyx4CoreFontSymbolInfoItem e = *entry;
        // The digits are taken as consecutive characters from 0 upwards. The entry is copied
        // first, because the pointer leads to the font table's own entry.
        e.Unicode = char16_t(e.Unicode + digits[i]);
        TGPRectF ink;
        IGPGraphicsPath digit = MusicFont().CreatePath_CoreFont_Char(GetDestGraphics(), &e, ADigitSizeForTupletNumber,
                                                                     ink, false);
        // A digit without a glyph leaves its box blank; the next one still goes into its own box.
        if (!digit)
            continue;
        // Subtracting the ink's origin puts its top left corner on that of the box, whatever
        // margin the glyph has.
        TQvGDIPlusPath::PathTranslate(digit, Pt_LT.X + float(box) * DW - ink.X, Pt_LT.Y - ink.Y);
        TQvGDIPlusPath::PathAdd(path, digit, false, true);
    }
    // These are the bounds of the digit boxes; neither the ink nor the slant applied below changes
    // them.
    ABounds = TGPRectF(Pt_LT.X, Pt_LT.Y, bTwo ? 2.0f * DW : DW, ADigitSizeForTupletNumber.Height);
    if (bTupletNumberIsItalic) {
        // Sheared about the middle of the boxes, so the number keeps its place.
        const float middle = Pt_LT.Y + ADigitSizeForTupletNumber.Height / 2.0f;
        TQvGDIPlusPath::PathTranslate(path, 0.0f, -middle);
        TQvGDIPlusPath::PathItalic(path, TupletItalic_deg);
        TQvGDIPlusPath::PathTranslate(path, 0.0f, middle);
    }
    return path;
}

// ---------------------------------------------------------------------------------
// End marks

std::vector<TGPPointF> TVyx4SymbolArc::_CreateArrow(float L, bool bFourCorners)
{
    const double c = double(Size_ToDigitCoefX(L));
    const double m = 1.8 * std::sqrt(std::sqrt(std::max(c, 0.0)));
    // The longer the arc, the flatter the arrow lies. At 16 digit widths it is tilted by 19
    // degrees with barbs 3.6 long, at 41 and -3 degrees.
    const double f = Rad(35.0 - c);
    const double barb = 0.38397244; // 22 degrees
    const TGPPointF E(L, 0.0f);
    auto back = [&](double AAngle, double ALength) {
        return TGPPointF(float(double(E.X) - ALength * std::cos(AAngle)), float(double(E.Y) - ALength * std::sin(AAngle)));
    };
    std::vector<TGPPointF> pts{back(f + barb, m), E, back(f - barb, m)};
    // The fourth point is the notch between the barbs, on the arrow's axis. It comes last, so the
    // polygon runs barb, tip, barb, notch without crossing itself.
    if (bFourCorners)
        pts.push_back(back(f, 0.6 * m));
    return pts;
}

IGPGraphicsPath TVyx4SymbolArc::_CreateArrowPath_Fill(float L)
{
    IGPGraphicsPath path = GpPath::create();
    path->addPolygon(_CreateArrow(L, true));
    return path;
}

IGPGraphicsPath TVyx4SymbolArc::_CreateDot(float L, float h)
{
    const float d = DigitCoefX_ToSize(0.4f * EndMarkGrowth(L));
    IGPGraphicsPath path = GpPath::create();
    // Centred on the top of the arc's line, halfway along. At 16 digit widths the diameter is 0.8
    // digit widths.
    path->addEllipse(L / 2.0f - d / 2.0f, -h - d / 2.0f, d, d);
    return path;
}

IGPGraphicsPath TVyx4SymbolArc::_CreateHorzLine(float L)
{
    const float len = 1.5f * EndMarkGrowth(L);
    const float t = DigitCoefY_ToSize(0.06f);
    // The bar ends at the arc's right end and reaches back from it, with half its thickness on
    // each side of the end point's height.
    return TQvGDIPlusPath::CreateRect(TGPRectF(L - len, -t / 2.0f, len, t));
}

// ---------------------------------------------------------------------------------
// Arc marks and passage over a voice

std::vector<TrecVyx4ArcMarkCount> Arc_CollectArcMarks(const std::vector<TVyx4SymbolPtr> &ASymbols)
{
    std::vector<TrecVyx4ArcMarkCount> marks;
    for (size_t i = 0; i < ASymbols.size(); ++i) {
        const TrecVyx4ABCArcsInfo &arcs = ASymbols[i]->ABCAttachmentsInfo().ArcInfo;
        const int32_t starts = int32_t(arcs.ArcStartings.size());
        // A negative count of endings is treated as 0, so it neither creates an entry nor cancels
        // starts.
        const int32_t ends = std::max(arcs.ArcEndings, 0);
        if (starts > 0 || ends > 0)
            marks.push_back(TrecVyx4ArcMarkCount{int32_t(i), starts, ends});
    }
    return marks;
}

void Arc_SetPassTypes(const std::vector<TVyx4SymbolPtr> &ASymbols, const std::vector<TrecVyx4ArcInfoItem> &AArcs)
{
    // The symbols strictly inside some arc, counted over the buffer once: +1 after each
    // start, -1 at each end.
    const int32_t count = int32_t(ASymbols.size());
    std::vector<int32_t> delta(size_t(count) + 1, 0);
    // All symbols are reset before any arc is entered, because the flags below are added to what
    // is already there.
    for (const TVyx4SymbolPtr &p : ASymbols)
        p->CalcInfo.Arc.SetToDefault();
    for (const TrecVyx4ArcInfoItem &arc : AArcs) {
        const int32_t first = arc.BasicIndexRange.StartIndex;
        const int32_t last = arc.BasicIndexRange.GetEndIndex();
        // An arc that leaves the buffer or covers fewer than two symbols is skipped entirely,
        // without start or end flags.
        if (first < 0 || last >= count || last <= first)
            continue;
        ASymbols[size_t(first)]->CalcInfo.Arc.Include(aptStart);
        ASymbols[size_t(last)]->CalcInfo.Arc.Include(aptEnd);
        // An arc from 2 to 5 adds 1 at 3 and takes 1 away at 5, so 3 and 4 are inside. For
        // neighbours such as 2 and 3 both changes fall on 3 and cancel out.
        ++delta[size_t(first) + 1];
        --delta[size_t(last)];
    }
    int32_t inside = 0;
    for (int32_t i = 0; i < count; ++i) {
        inside += delta[size_t(i)];
        // Nested arcs add up, so a symbol stays inside until the last arc over it has ended, and
        // it may carry a start or end flag as well.
        if (inside > 0)
            ASymbols[size_t(i)]->CalcInfo.Arc.Include(aptPass);
    }
}
