/*
 * Serves the often-used attachments from one table of rows, indexed by item type. On first use the
 * rows are joined with the music font's glyph entries into a catalogue that lives as long as the
 * process. A record takes its starting transform and sides from its row but looks the glyph up
 * again through ItemType each time it is measured or drawn. Measuring and drawing share
 * CreatePathces_Often, so both apply the same transform; the score text takes its item name
 * straight from the table.
 */
#include "notation/Vyx4.Symbol.AttachOften.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"

namespace {

// The raw form of a catalogue row, before its glyph is looked up. Glyph and ItemName may differ:
// "RenYiYanChang" in the score text draws the glyph "YanYin".
struct TOftenRow
{
    const char16_t *ItemName; // the keyword of the score text
    const char16_t *Glyph;    // the short name in the music font's glyph table
    float OffsetX, OffsetY;
    float Sx, Sy;
};

// The position is the key: row i belongs to the enum value i, so agitoLineVert, value 31, finds
// "LineVert". Rows and enum must change together. Too many rows will not compile, but one too few
// does, leaving a zeroed last row with null names and zero scales.
const TOftenRow OftenRows[Vyx4AttachmentsGroupItemTypeCount_Often] = {
    {u"HuanQi", u"换气", -1.0f, -0.8f, 1.0f, 1.0f},
    {u"Repeat-DC", u"反复-DC", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"Repeat-DS", u"反复-DS", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"Repeat-Fine", u"反复-Fine", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"Repeat-Coda", u"反复-Coda", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Repeat-Segno", u"反复-Segno", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Force-ppp", u"力度-ppp", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-pp", u"力度-pp", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-p", u"力度-p", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-mp", u"力度-mp", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-mf", u"力度-mf", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-f", u"力度-f", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-ff", u"力度-ff", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"Force-fff", u"力度-fff", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"DunYin", u"DunYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"ZhongYin", u"ZhongYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"BaoChiYin", u"BaoChiYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"RenYiYanChang", u"YanYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"BoYin", u"BoYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"BoYin-down", u"BoYin-Down", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"ChanYin", u"ChanYin", 0.0f, -1.7f, 1.0f, 1.0f},
    {u"YuanKuoHao-Left", u"左圆括号", -1.0f, 0.2f, 1.3f, 1.0f},
    {u"YuanKuoHao-Right", u"右圆括号", 1.0f, 0.2f, 1.3f, 1.0f},
    {u"GlideUp-Arc", u"上滑音(箭头)", -0.9f, -0.3f, 1.2f, 1.0f},
    {u"GlideDown-Arc", u"下滑音(箭头)", 0.9f, -0.3f, 1.2f, 1.0f},
    {u"GlideUp-Wave", u"上滑音(波浪线)", 1.0f, -0.4f, 1.0f, 1.0f},
    {u"GlideDown-Wave", u"下滑音(波浪线)", 1.0f, -0.4f, 1.0f, 1.0f},
    {u"FineUp", u"微升", -0.9f, 0.0f, 1.0f, 1.0f},
    {u"FineDown", u"微降", -0.9f, 0.0f, 1.0f, 1.0f},
    {u"ZhenYin", u"ZhenYin", 0.8f, 0.0f, 1.0f, 1.0f},
    {u"WaveVert", u"Wave_Vert", -0.8f, -1.0f, 1.0f, 1.0f},
    {u"LineVert", u"Line_Vert", -1.0f, -1.0f, 1.0f, 1.0f},
    {u"WaveHorz", u"Wave_Horz", -0.5f, -2.0f, 1.0f, 1.0f},
    {u"LineHorz", u"Line_Horz", -0.5f, -2.0f, 1.0f, 1.0f},
    {u"Ring", u"ring", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Circle", u"Circle", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"rit", u"rit.", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"DS1", u"重复-DS1", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"DS2", u"重复-DS2", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"Segno1", u"重复-Segno1", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Segno2", u"重复-Segno2", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"DS3", u"重复-DS3", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"DS12", u"重复-DS12", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"DS13", u"重复-DS13", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"DS23", u"重复-DS23", 0.0f, 1.8f, 1.0f, 1.0f},
    {u"Segno3", u"重复-Segno3", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Segno12", u"重复-Segno12", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Segno13", u"重复-Segno13", 0.0f, -2.0f, 1.0f, 1.0f},
    {u"Segno23", u"重复-Segno23", 0.0f, -2.0f, 1.0f, 1.0f},
};

using TOftenCatalogue = std::array<TrecVyx4CoreFontAttachmentsSymbolInfoItem, Vyx4AttachmentsGroupItemTypeCount_Often>;

// The static local is built once, on the first call, and is read-only afterwards, so pointers into
// it stay valid while the process runs.
const TOftenCatalogue &OftenCatalogue()
{
    static const TOftenCatalogue catalogue = [] {
        TOftenCatalogue c;
        for (int32_t i = 0; i < Vyx4AttachmentsGroupItemTypeCount_Often; ++i) {
            const TOftenRow &row = OftenRows[i];
            TrecVyx4CoreFontAttachmentsSymbolInfoItem &e = c[size_t(i)];
            e.SetToDefault();
            // The lookup happens only during this single build, so the font's glyph table must be
            // ready by then. A name that is not found keeps the values of SetToDefault from then
            // on.
            if (PVyx4CoreFontSymbolInfoItem glyph = Vyx4CoreFontSymbolInfo_ByShortName(QString::fromUtf16(row.Glyph))) {
                e.FontInfo = *glyph;
                e.ShortName = glyph->ShortName;
                e.DetailName = glyph->DetailName;
            }
            // The offset stays in the catalogue; Initialize copies only the transform and the
            // sides into a record.
            e.OffsetCoef = TGPPointF(row.OffsetX, row.OffsetY);
            // Only the two scales vary by row: the round brackets start at 1.3 wide by 1.0 high,
            // for instance.
            e.Transform.Initialize(row.Sx, row.Sy, false, false, rtNone, 0.0f);
            e.Ocupy = 0;
        }
        return c;
    }();
    return catalogue;
}

// The views point at string literals and the array is static, so a keyword table built over them
// stays valid even if it only refers to them.
const std::array<QStringView, Vyx4AttachmentsGroupItemTypeCount_Often> &OftenItemNames()
{
    static const std::array<QStringView, Vyx4AttachmentsGroupItemTypeCount_Often> names = [] {
        std::array<QStringView, Vyx4AttachmentsGroupItemTypeCount_Often> n;
        for (int32_t i = 0; i < Vyx4AttachmentsGroupItemTypeCount_Often; ++i)
            n[size_t(i)] = QStringView(OftenRows[i].ItemName);
        return n;
    }();
    return names;
}

} // namespace

// Checks a number before it becomes an item type: 48 is the last one accepted. On failure AResult
// is left as it was.
bool EnumFromOrd(int32_t AValue, TVyx4AttachmentsGroupItemType_Often &AResult)
{
    if (AValue < 0 || AValue >= Vyx4AttachmentsGroupItemTypeCount_Often)
        return false;
    AResult = TVyx4AttachmentsGroupItemType_Often(AValue);
    return true;
}

// Forces the catalogue to be built now instead of at the first lookup; further calls change
// nothing.
void TVyx4AttachmentsGroupItemArray_Often::Init() { (void)OftenCatalogue(); }

const TrecVyx4CoreFontAttachmentsSymbolInfoItem *
TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(TVyx4AttachmentsGroupItemType_Often AItemType)
{
    // The enum's underlying type is unsigned, so only the upper end needs a check: a stray 200
    // becomes row 0.
    const int32_t i = int32_t(AItemType) < Vyx4AttachmentsGroupItemTypeCount_Often ? int32_t(AItemType) : 0;
    return &OftenCatalogue()[size_t(i)];
}

TABCKeywordTable TVyx4AttachmentsGroupItemArray_Often::GetItemNames() { return TABCKeywordTable(OftenItemNames()); }

// ---------------------------------------------------------------------------------
// Record

void TrecVyx4SymbolAttachOften::Initialize(TVyx4AttachmentsGroupItemType_Often AItemType)
{
    // Everything is reset here, the note style included, so a caller that wants another digit size
    // or colour must set it after this call.
    const TrecVyx4CoreFontAttachmentsSymbolInfoItem *entry =
        TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(AItemType);
    NoteStyleIndex = TrecVyx4NoteStyleIndex();
    ItemType = AItemType;
    Transform = entry->Transform;
    Ocupy = entry->Ocupy;
    // GetColor ignores this stored colour while bAutoColor is true; it is the starting value for
    // when that flag is turned off.
    Color = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    bAutoColor = true;
}

// An automatic colour is read from the page options at every call, so a changed foreground colour
// shows without touching the record.
TGPColor TrecVyx4SymbolAttachOften::GetColor() const
{
    return bAutoColor ? ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

// Points into the shared catalogue, so the caller must not free it. An ItemType out of range gives
// the glyph of row 0.
PVyx4CoreFontSymbolInfoItem TrecVyx4SymbolAttachOften::GetFontInfoPtr() const
{
    return &TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(ItemType)->FontInfo;
}

// Runs the drawing route in its measuring mode; items stays empty and is dropped.
TGPRectF TrecVyx4SymbolAttachOften::GetBounds() const
{
    TGPRectF bounds;
    TVyx4SymbolPathItems items;
    GetPathes(bounds, items, true);
    return bounds;
}

void TrecVyx4SymbolAttachOften::GetPathes(TGPRectF &ABounds, TVyx4SymbolPathItems &AItems, bool bOnlyCalc) const
{
    TVyx4SymbolAttachOften::CreatePathces_Often(GetDigitSize(), this, ABounds, AItems, bOnlyCalc);
}

// AbVert is written even when the result is false, and is then false too. The vertical and
// horizontal waves do not count as lines.
bool TrecVyx4SymbolAttachOften::IsLineSymbol(bool &AbVert) const
{
    AbVert = ItemType == agitoLineVert;
    return ItemType == agitoLineVert || ItemType == agitoLineHorz;
}

void TrecVyx4SymbolAttachOften::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    // The same fallback as GetItemPtr, so the name written always matches the glyph drawn.
    const int32_t i = int32_t(ItemType) < Vyx4AttachmentsGroupItemTypeCount_Often ? int32_t(ItemType) : 0;
    // Color is written as stored, not as GetColor resolves it; the flag at the end tells whether
    // it applies.
    AText = QString::fromUtf16(OftenRows[i].ItemName) + sep + Transform.ToABCText(true) + sep +
            DataToText_DirectionFlags(Ocupy) + sep + DataToText_Color(Color) + sep + DataToText_Boolean(bAutoColor);
}

// ---------------------------------------------------------------------------------
// Symbol

void TVyx4SymbolAttachOften::CreatePathces_Often(const TGPSizeF &ADigitSize,
                                                 const TrecVyx4SymbolAttachOften *APSymbolRec, TGPRectF &ABounds,
                                                 TVyx4SymbolPathItems &AItems, bool bOnlyCalc)
{
    // Both outputs are cleared before the null check, so a null record gives empty bounds and no
    // items instead of leftovers.
    AItems.clear();
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    if (!APSymbolRec)
        return;
    TGPRectF box;
    IGPGraphicsPath path = MusicFont().CreatePath_CoreFont_Char(
        DocOptions().DestGraphics_Now, APSymbolRec->GetFontInfoPtr(), ADigitSize, 1.0f, box, bOnlyCalc);
    const IGPMatrix matrix = APSymbolRec->Transform.GetMatrix();
    // The box is still untransformed here and has to go through the same matrix as the path. This
    // comes before the early return because a measuring call needs the bounds as well.
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(box, matrix);
    if (bOnlyCalc || !path)
        return;
    // Changes the path in place, so it must run once only and before the path is handed on as a
    // fill item.
    TQvGDIPlusPath::PathTransform(path, matrix);
    SymbolPathes_InitFill(path, AItems);
}

// ALength is 0 for anything but the two line glyphs. The length is not stored in the record but
// read from the bounds, so scaling the transform changes it.
bool TVyx4SymbolAttachOften::IsLineSymbol(bool &AbVert, float &ALength)
{
    ALength = 0.0f;
    if (!SymbolRec.IsLineSymbol(AbVert))
        return false;
    const TGPRectF b = Bounds();
    ALength = AbVert ? b.Height : b.Width;
    return true;
}

void TVyx4SymbolAttachOften::BuildElements()
{
    // Needed only as an output argument; CalcBounds measures the record separately.
    TGPRectF bounds;
    TVyx4SymbolPathItems items;
    SymbolRec.GetPathes(bounds, items, false);
    AddElementsFromSymbolPathes(items);
}

// The caller owns the new symbol.
TVyx4SymbolAttachOftenPtr SymbolAttachOften_CreateFromRec(const TrecVyx4SymbolAttachOften &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachOften>();
    symbol->Init(ARec);
    return symbol;
}
