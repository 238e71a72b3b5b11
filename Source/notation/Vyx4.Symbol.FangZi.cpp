/*
 * Turns a volta bracket's stored text and size into the verse numbers it stands for and the paths
 * that draw it. The text is one string: the visible label, then optionally a plus sign, a letter
 * for the two continue types and a vertical offset. One reader and one writer convert between that
 * string and its parts, and drawing takes only the label from it. A bracket can be whole, a left
 * piece or a right piece; the right piece carries no label and extends leftwards from its origin,
 * so bounds, strokes and host index treat it separately.
 */
#include "notation/Vyx4.Symbol.FangZi.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole integer (optional sign, digits); false for anything else.
bool ReadInteger(QStringView S, int32_t &AValue)
{
    bool ok = false;
    const int32_t v = S.toInt(&ok);
    // On failure AValue keeps what it had, so callers must test the result and not the number.
    if (ok)
        AValue = v;
    return ok;
}

// The letter of a pair of continue types: "A" to "L".
constexpr char16_t FirstContinueLetter = u'A';
// Twelve letters cover three left types times four right types.
constexpr char16_t LastContinueLetter = u'L';

} // namespace

// ---------------------------------------------------------------------------------
// Record

void TrecVyx4SymbolFangZi::Initialize(TVyx4LineSymbolContinueStyle AContinueStyle, const QString &AText, float AHeight,
                                      float ALength)
{
    NoteStyleIndex.SetToDefault();
    ContinueStyle = AContinueStyle;
    Text_ABC = AText;
    FangZiHeight = AHeight;
    FangZiLength = ALength;
}

// Parses the stored string on each call; the result is still escaped, and drawing unescapes it
// afterwards.
QString TrecVyx4SymbolFangZi::GetRealText() const
{
    TrecVyx4FangZiTextInfo info;
    GetInfoFromABCText(Text_ABC, info);
    return info.RealText;
}

void TrecVyx4SymbolFangZi::GetFangZiParams(float &AThickness, TGPPointF &TextOffset, float &AFangZiHeight,
                                           TGPRectF &Bounds) const
{
    AThickness = DigitCoefY_ToSize(0.07f);
    TextOffset = TGPPointF(DigitCoefX_ToSize(1.0f), 0.0f);
    // A stored height within 0.01 of zero means automatic: the height then follows the volta text
    // font.
    AFangZiHeight = std::fabs(FangZiHeight) < 0.01f ? TVyx4SymbolFangZi::GetFangZiHeight() : FangZiHeight;
    // The box of a right piece runs from -FangZiLength to 0, matching the strokes in
    // CreatePath_FangZi. Stroke thickness and label width are not counted in either case.
    if (ContinueStyle == lscsRight)
        Bounds = TGPRectF(-FangZiLength, 0.0f, FangZiLength, AFangZiHeight);
    else
        Bounds = TGPRectF(0.0f, 0.0f, FangZiLength, AFangZiHeight);
}

// Tries the Roman labels first, then a dash range, then a list split at full stops: "2-4" gives 2,
// 3, 4 and "1.3." gives 1, 3. Text that fits none of these, such as "IV.", gives an empty array.
TVyx4VerseArray TrecVyx4SymbolFangZi::GetVerseArrayFromRealText(const QString &ARealText)
{
    TVyx4VerseArray result;
    if (ARealText.isEmpty())
        return result;
    if (ARealText == u"I." || ARealText == u"\u2160.")
        return {1};
    if (ARealText == u"II." || ARealText == u"\u2161.")
        return {2};
    if (ARealText == u"III." || ARealText == u"\u2162.")
        return {3};

    const qsizetype dash = ARealText.indexOf(u'-');
    if (dash >= 0) {
        int32_t a = 0, b = 0;
        // The difference is taken in 64 bits because two extreme 32-bit ends could overflow. The
        // limit keeps a mistyped range from producing a huge array; a reversed range such as "4-2"
        // yields nothing.
        if (ReadInteger(QStringView(ARealText).left(dash), a) && ReadInteger(QStringView(ARealText).mid(dash + 1), b) &&
            b >= a && int64_t(b) - int64_t(a) < Vyx4FangZi_MaxVerseRange)
            for (int32_t v = a; v <= b; ++v)
                result.push_back(v);
    } else {
        // Each part before a full stop, and what follows the last one.
        const QStringList parts = ARealText.split(u'.');
        for (const QString &part : parts) {
            // The empty part after a closing full stop does not read as a number and is skipped
            // here.
            int32_t v = 0;
            if (ReadInteger(part, v))
                result.push_back(v);
        }
    }
    // Puts "2.1." in ascending order; repeated numbers stay repeated.
    std::sort(result.begin(), result.end());
    return result;
}

// If either value differs from its default, both are written. Left type 1, right type 2 and offset
// 1.5 on "1." give letter A + 4 * 1 + 2 = G, hence "1.+G1.50".
QString TrecVyx4SymbolFangZi::GetABCTextFromIno(const TrecVyx4FangZiTextInfo &AInfo)
{
    if (AInfo.ValueIsDefault_ContinueType() && AInfo.ValueIsDefault_ExtraYOffset())
        return AInfo.RealText;
    const char16_t letter =
        char16_t(FirstContinueLetter + 4 * int32_t(AInfo.ContinueType_Left) + int32_t(AInfo.ContinueType_Right));
    return AInfo.RealText + u'+' + QChar(letter) + FormatFixed(double(AInfo.ExtraYOffset), 2);
}

void TrecVyx4SymbolFangZi::GetInfoFromABCText(const QString &AText, TrecVyx4FangZiTextInfo &AInfo)
{
    // Defaults go in first because the early returns and unreadable parts below rely on them.
    AInfo.SetToDefault();
    AInfo.RealText = AText;
    const qsizetype plus = AText.indexOf(u'+');
    if (plus < 0)
        return;
    AInfo.RealText = AText.left(plus);
    QStringView rest = QStringView(AText).mid(plus + 1);
    if (rest.isEmpty())
        return;
    const char16_t c = rest.at(0).unicode();
    // The letter is optional: "1.+0.50" keeps the default continue types and still reads the
    // offset. G has code 6, which splits into left 6 / 4 = 1 and right 6 % 4 = 2, the inverse of
    // the writer.
    if (c >= FirstContinueLetter && c <= LastContinueLetter) {
        const int32_t code = c - FirstContinueLetter;
        AInfo.ContinueType_Left = TVyx4FangZiContinueType_Left(code / 4);
        AInfo.ContinueType_Right = TVyx4FangZiContinueType_Right(code % 4);
        rest = rest.mid(1);
    }
    // The writer always puts a full stop in the offset, whatever the user's locale, so
    // it is read back the same way.
    float offset = 0.0f;
    if (TryReadFloat(rest, offset))
        AInfo.ExtraYOffset = offset;
}

// ---------------------------------------------------------------------------------
// Symbol

namespace {

std::unique_ptr<TVyx4SymbolFangZi> CreateFangZi(TVyx4LineSymbolContinueStyle AContinueStyle, float ALength,
                                                const QString &AText, float AHeight)
{
    TrecVyx4SymbolFangZi rec;
    rec.Initialize(AContinueStyle, AText, AHeight, ALength);
    auto symbol = std::make_unique<TVyx4SymbolFangZi>();
    symbol->Init(rec);
    return symbol;
}

} // namespace

std::unique_ptr<TVyx4SymbolFangZi> TVyx4SymbolFangZi::Create_Full(float ALength_Full, const QString &AText,
                                                                  float AHeight)
{
    return CreateFangZi(lscsFull, ALength_Full, AText, AHeight);
}

std::unique_ptr<TVyx4SymbolFangZi> TVyx4SymbolFangZi::Create_Left(float ALength_Left, const QString &AText,
                                                                  float AHeight)
{
    return CreateFangZi(lscsLeft, ALength_Left, AText, AHeight);
}

// Takes no text, since the label belongs to the piece where the bracket begins.
std::unique_ptr<TVyx4SymbolFangZi> TVyx4SymbolFangZi::Create_Right(float ALength_Right, float AHeight)
{
    return CreateFangZi(lscsRight, ALength_Right, QString(), AHeight);
}

// A right piece hangs on the last symbol of its span, the others on the first.
int32_t TVyx4SymbolFangZi::HeaderBasicIndex() const
{
    const TrecVyx4CalcInfo_WhenAsAttachSymbol &info = CalcInfo.InfoWhenAsAttachSymbol;
    return IsRight() ? info.SourceIndex2 : info.SourceIndex;
}

// Yields 0 when the font entry is missing, which flattens an automatic-height bracket to its
// horizontal line.
float TVyx4SymbolFangZi::GetFangZiHeight()
{
    const PVyx4CachedFontInfoItem font = MusicFont().GetFontInfoPtr(fuFangZiText);
    return font ? 0.8f * font->LineSpacing : 0.0f;
}

void TVyx4SymbolFangZi::BuildElements()
{
    TVyx4SymbolPathItems items;
    CreatePath_FangZi(SymbolRec, FBounds, items, false);
    AddElementsFromSymbolPathes(items);
}

// ABounds is filled in both modes; with bOnlyCalc the items stay untouched, so a caller can
// measure without building paths.
void TVyx4SymbolFangZi::CreatePath_FangZi(const TrecVyx4SymbolFangZi &ARec, TGPRectF &ABounds,
                                          TVyx4SymbolPathItems &AItems, bool bOnlyCalc)
{
    float t = 0.0f, h = 0.0f;
    TGPPointF textOffset;
    ARec.GetFangZiParams(t, textOffset, h, ABounds);
    if (bOnlyCalc)
        return;
    const float L = ARec.FangZiLength;

    if (ARec.ContinueStyle != lscsRight) {
        const QString text = ABC_UnescapeText(ARec.GetRealText());
        if (!text.isEmpty()) {
            TGPRectF textBounds;
            SymbolPathes_AddFill(AItems, MusicFont().GetCachedTextPath_AtPos(GetDestGraphics(), fuFangZiText, text,
                                                                             textOffset, rpLeftTop, textBounds,
                                                                             false));
        }
    }

    // Y grows downwards, so h is the lower end of a vertical stroke. The side where a piece
    // continues gets no vertical stroke: a left piece is open on its right, a right piece on its
    // left.
    std::vector<TGPPointF> lines;
    switch (ARec.ContinueStyle) {
    case lscsFull: lines = {{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}, {L, h}}; break;
    case lscsLeft: lines = {{0.0f, h}, {0.0f, 0.0f}, {L, 0.0f}}; break;
    default: lines = {{-L, 0.0f}, {0.0f, 0.0f}, {0.0f, h}}; break;
    }
    IGPGraphicsPath frame = GpPath::create();
    frame->addLines(lines);
    SymbolPathes_AddStroke_Solid(AItems, frame, t);
}
