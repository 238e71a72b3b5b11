/*
 * Converts an attached brace or bracket between its style and direction words and their values,
 * and builds its filled outline from its length and the digit width. The writers and the scanners
 * share two name tables that are indexed directly by the enum values, so table and enum order must
 * agree. On a rebuild, BuildElements asks the record for its paths; the record draws the shape
 * upright, through GetBracketPath or from a music font glyph, and then turns it. GetBounds swaps
 * its sides for the same directions, which keeps the bounds in step with the turned outline.
 */
#include "notation/Vyx4.Symbol.AttachBrace.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.ABC.DataToText.h"

#include <cmath>

namespace {

const QStringView BraceStyleNames[Vyx4AttachBraceStyleCount] = {
    u"ZhiKuoHao",      u"HuaKuoHao",      u"HuaKuoHao2",      u"HuaKuoHao3",
    u"ZhiKuoHao_Hide", u"HuaKuoHao_Hide", u"HuaKuoHao2_Hide", u"HuaKuoHao3_Hide"};
const QStringView BraceDirectionNames[Vyx4AttachBraceDirectionCount] = {u"Up", u"Down", u"Left", u"Right"};

// The top hook in design units (3 wide), y before its scaling by 1.5.
constexpr TGPPointF BraceHook[9] = {{0.0f, 0.7171f},    {0.1076f, 0.7171f}, {1.3909f, 0.7179f},
                                    {2.3546f, 0.4788f}, {3.0f, 0.0f},       {3.0f, 0.2032f},
                                    {2.6101f, 0.6021f}, {2.0124f, 0.9211f}, {1.2072f, 1.1594f}};
constexpr float BraceHookScaleY = 1.5f;

} // namespace

TABCKeywordTable AttachBrace_StyleNames() { return TABCKeywordTable(BraceStyleNames); }
TABCKeywordTable AttachBrace_DirectionNames() { return TABCKeywordTable(BraceDirectionNames); }

QString DataToText_BraceStyle(TVyx4AttachBraceStyle AValue)
{
    // A value beyond the table gives an empty text instead of a read past its end.
    return int32_t(AValue) < Vyx4AttachBraceStyleCount ? BraceStyleNames[AValue].toString() : QString();
}

QString DataToText_BraceDirection(TVyx4AttachBraceDirection AValue)
{
    return int32_t(AValue) < Vyx4AttachBraceDirectionCount ? BraceDirectionNames[AValue].toString() : QString();
}

// On failure AValue is still set to absZhiKuoHao, so only the false result and the AEnd of -1 tell
// a missing word from that style.
bool ABC_ScanAttachBraceStyle(const QString &AText, const TQvRange &ARange, TVyx4AttachBraceStyle &AValue,
                              int32_t &AEnd)
{
    int32_t index = -1;
    AValue = absZhiKuoHao;
    // The longest match matters because some names begin with others: "HuaKuoHao2_Hide" also
    // starts with "HuaKuoHao" and "HuaKuoHao2".
    if (!ABC_MatchLongestKeyword(AText, ARange, AttachBrace_StyleNames(), true, true, AEnd, index)) {
        AEnd = -1;
        return false;
    }
    AValue = TVyx4AttachBraceStyle(index);
    return true;
}

bool ABC_ScanAttachBraceDirection(const QString &AText, const TQvRange &ARange, TVyx4AttachBraceDirection &AValue,
                                  int32_t &AEnd)
{
    int32_t index = -1;
    AValue = abdRight;
    if (!ABC_MatchLongestKeyword(AText, ARange, AttachBrace_DirectionNames(), true, true, AEnd, index)) {
        AEnd = -1;
        return false;
    }
    AValue = TVyx4AttachBraceDirection(index);
    return true;
}

// ---------------------------------------------------------------------------------
// Record

void TrecVyx4SymbolAttachBrace::Initialize(float ALength, TVyx4AttachBraceStyle AStyle,
                                           TVyx4AttachBraceDirection ADirection, float AExtraLineLength)
{
    // The reset also drops the note style, control options and occupied sides, so a caller must
    // set those after this call.
    SetToDefault();
    Length = ALength;
    Style = AStyle;
    Direction = ADirection;
    Length_ExtraLine = AExtraLineLength;
}

// Only the style and the digit width decide the result; the brace's length plays no part.
float TrecVyx4SymbolAttachBrace::GetWidthFromLengthAndDigitSize(TVyx4AttachBraceStyle AStyle,
                                                                const TGPSizeF &ADigitSize, float &AThicklineWidth,
                                                                float &AThicklineOffsetX)
{
    AThicklineWidth = DigitCoefX_ToSize(0.1f);
    const float DW = ADigitSize.Width;
    float w = 0.0f;
    // With a digit width of 2.0 the bracket is 1.6 wide and its line is centred at 0.65 * 1.6 =
    // 1.04.
    if (TVyx4SymbolAttachBrace::StyleIsZhiKuoHao(AStyle)) {
        w = 0.8f * DW;
        AThicklineOffsetX = 0.65f * w;
    } else if (TVyx4SymbolAttachBrace::StyleIsHuaKuoHao2(AStyle)) {
        // The line is centred past the glyph's right side: a digit width of 2.0 gives a glyph 1.0
        // wide and a line at 1.3.
        w = 0.5f * DW;
        AThicklineOffsetX = 1.3f * w;
    } else if (TVyx4SymbolAttachBrace::StyleIsHuaKuoHao3(AStyle)) {
        w = 0.33f * DW;
        AThicklineOffsetX = 1.5757575757575757f * w;
    } else {
        w = 0.5f * DW;
        AThicklineOffsetX = 1.3f;
    }
    return w;
}

float TrecVyx4SymbolAttachBrace::GetWidth() const
{
    float t = 0.0f, o = 0.0f;
    return GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), t, o);
}

bool TrecVyx4SymbolAttachBrace::StyleWithLine() const { return BraceStyle_WithExtraLine(Style); }

TGPRectF TrecVyx4SymbolAttachBrace::GetBounds() const
{
    const float w = GetWidth();
    if (Direction == abdUp || Direction == abdDown)
        return TGPRectF(0.0f, 0.0f, Length, w);
    return TGPRectF(0.0f, 0.0f, w, Length);
}

void TrecVyx4SymbolAttachBrace::GetPathes(TVyx4SymbolPathItems &AItems, float &AGapBetweenBarlineAndTop) const
{
    AItems.clear();
    // Stays 0 for the curly styles; only the square bracket reports a hook depth.
    AGapBetweenBarlineAndTop = 0.0f;
    float t = 0.0f, o = 0.0f;
    const float w = GetWidthFromLengthAndDigitSize(Style, GetDigitSize(), t, o);
    const float L = Length;
    IGPGraphicsPath path;
    if (TVyx4SymbolAttachBrace::StyleIsZhiKuoHao(Style))
        path = TVyx4SymbolAttachBrace::GetBracketPath(L, w, o, t, Length_ExtraLine, AGapBetweenBarlineAndTop);
    else {
        TGPRectF box;
        path = MusicFont().CreatePath_CoreFont_Char(DocOptions().DestGraphics_Now,
                                                    Vyx4CoreFontSymbolInfo_ByShortName(QStringLiteral("HuaKuoHao")),
                                                    TGPSizeF(w, L), box, false);
        // An empty path stands in for a missing glyph, so the line and the turning below still
        // have a path to work on.
        if (!path)
            path = GpPath::create();
        if (StyleWithLine())
            path->addRectangle(o - t / 2.0f, -Length_ExtraLine, t, L + Length_ExtraLine);
    }
    // Built standing, pointing right; turned to the direction.
    switch (Direction) {
    // Takes (x, y) to (y, w - x): the right side becomes the top, and an extra line above the
    // brace comes out left of x = 0.
    case abdUp: TQvGDIPlusPath::PathTransform(path, GpMatrix::create(0.0f, -1.0f, 1.0f, 0.0f, 0.0f, w)); break;
    // Takes (x, y) to (L - y, x): the right side becomes the bottom, and the extra line runs out
    // past x = L.
    case abdDown: TQvGDIPlusPath::PathTransform(path, GpMatrix::create(0.0f, 1.0f, -1.0f, 0.0f, L, 0.0f)); break;
    case abdLeft: TQvGDIPlusPath::PathTransform(path, GpMatrix::create(-1.0f, 0.0f, 0.0f, 1.0f, w, 0.0f)); break;
    default: break;
    }
    SymbolPathes_InitFill(path, AItems);
}

void TrecVyx4SymbolAttachBrace::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    // The length keeps one decimal, so finer differences are lost in the text.
    AText = DataToText_BraceStyle(Style) + sep + DataToText_BraceDirection(Direction) + sep + FormatFixed(Length, 1) +
            sep + DataToText_DirectionFlags(Ocupy);
    // A value within 0.01 of zero counts as no extra line and adds no fifth value.
    if (std::fabs(Length_ExtraLine) > 0.01f)
        AText += sep + FormatFixed(Length_ExtraLine, 6);
}

// ---------------------------------------------------------------------------------
// Symbol

IGPGraphicsPath TVyx4SymbolAttachBrace::GetBracketPath(float ABracketLength, float ABracketWidth,
                                                       float AThicklineOffsetX, float AThicklineWidth,
                                                       float AExtractLineLength, float &AGap)
{
    const float L = ABracketLength;
    // Only x follows the bracket's width; y is not scaled by the length, so the hooks keep their
    // depth on a bracket of any length.
    const float sx = ABracketWidth / 3.0f;
    TGPPointF p[18];
    for (int i = 0; i < 9; ++i) {
        p[i] = TGPPointF(BraceHook[i].X * sx, BraceHook[i].Y * BraceHookScaleY);
        // The mirrored points are stored backwards, so p[0] to p[17] form one continuous walk:
        // along the top hook, down, and back along the bottom one.
        p[17 - i] = TGPPointF(p[i].X, L - p[i].Y);
    }
    AGap = p[8].Y;
    IGPGraphicsPath path = GpPath::create();
    path->startFigure();
    path->addLine(p[0], p[1]);
    path->addBezier(p[1], p[2], p[3], p[4]);
    path->addLine(p[4], p[5]);
    path->addBezier(p[5], p[6], p[7], p[8]);
    path->addLine(p[8], p[9]);
    path->addBezier(p[9], p[10], p[11], p[12]);
    path->addLine(p[12], p[13]);
    path->addBezier(p[13], p[14], p[15], p[16]);
    path->addLine(p[16], p[17]);
    path->closeFigure();
    const float x = AThicklineOffsetX - AThicklineWidth / 2.0f;
    // Spans the space between the hooks: length 15 leaves 15 - 2 * 1.7391 = 11.5218. The length
    // must exceed 3.4782 for the height to be positive.
    path->addRectangle(x, AGap, AThicklineWidth, L - 2.0f * AGap);
    if (AExtractLineLength > 0.0f)
        path->addRectangle(x, -AExtractLineLength, AThicklineWidth, AExtractLineLength);
    return path;
}

float TVyx4SymbolAttachBrace::GetGapBetweenBarlineAndTop() { return BraceHook[8].Y * BraceHookScaleY; }

bool TVyx4SymbolAttachBrace::StyleIsZhiKuoHao(TVyx4AttachBraceStyle AStyle) { return BraceStyle_IsZhiKuoHao(AStyle); }
bool TVyx4SymbolAttachBrace::StyleIsHuaKuoHao2(TVyx4AttachBraceStyle AStyle) { return BraceStyle_IsHuaKuoHao2(AStyle); }
bool TVyx4SymbolAttachBrace::StyleIsHuaKuoHao3(TVyx4AttachBraceStyle AStyle) { return BraceStyle_IsHuaKuoHao3(AStyle); }

void TVyx4SymbolAttachBrace::BuildElements()
{
    TVyx4SymbolPathItems items;
    float gap = 0.0f;
    SymbolRec.GetPathes(items, gap);
    AddElementsFromSymbolPathes(items);
    SetHideLevel(SymbolRec.IsHide() ? shlAll : shlNone);
}

TVyx4SymbolAttachBracePtr SymbolAttachBrace_CreateFromRec(const TrecVyx4SymbolAttachBrace &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachBrace>();
    symbol->Init(ARec);
    return symbol;
}
