/*
 * Turns a braced text of music-font items into filled outlines, and turns edited items back into
 * text. The record stores only the text, so drawing, single-character tests and stepping to a
 * neighbouring glyph each parse it again through GetData; a step then writes the changed items
 * back as text. For drawing, each item is transformed and moved to its own position, the items are
 * united and shifted left by half their width, and the record's own transform comes last. The
 * symbol class takes its bounds and its elements from that same route.
 */
#include "notation/Vyx4.Symbol.AttachExtend.h"

#include "core/KvNumberText.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

namespace {

// Both ends are inclusive: for "{ab}" at 0 to 3, the inside is the span from 1 to 2.
inline TQvRange ExtendSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// The range is checked first, so an empty part counts as no number and is not scanned.
bool ExtendPartIsNumber(const QString &AText, const TQvRange &ARange, float &AValue)
{
    int32_t end = -1;
    return ABC_IsValidRange(AText, ARange) && ABC_ScanFloat(AText, ARange, true, AValue, end);
}

// Moves the first character of the first item by ADelta code points and keeps the rest of the
// text. AData changes only when the result is true.
bool ExtendEditFirstChar(TrecVyx4AttachExtendData &AData, int32_t ADelta)
{
    if (AData.Items.empty())
        return false;
    TrecVyx4AttachExtendDataItem &item = AData.Items.front();
    QString chars = ABC_UnescapeText(item.Text_ABC);
    if (chars.isEmpty())
        return false;
    const char16_t c = chars.at(0).unicode();
    // One step up from here would wrap to 0 in 16 bits.
    if (ADelta > 0 && c == 0xFFFF)
        return false;
    // The lowest code a downward step can reach is 0xF000, from 0xF001.
    if (ADelta < 0 && c < 0xF001)
        return false;
    const char16_t next = char16_t(int32_t(c) + ADelta);
    // A code point the font lacks stops the step; it is not skipped to find the next one present.
    if (!MusicFont().CodePointExsitsForCoreFont(next))
        return false;
    chars[0] = QChar(next);
    // The change was made on plain characters, but the item keeps its text escaped.
    item.Text_ABC = ABC_EscapeText(chars, false, true);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// Items

void TrecVyx4AttachExtendDataItem::Initialize(const QString &AText_ABC, const TGPPointF &APos,
                                              const TrecVyx4SymbolTransform2 &ATransform)
{
    Text_ABC = AText_ABC;
    Pos = APos;
    Transform = ATransform;
}

bool TrecVyx4AttachExtendDataItem::IsSingleChar(char16_t &AUnicode) const
{
    AUnicode = 0;
    const QString chars = ABC_UnescapeText(Text_ABC);
    // Counted after unescaping, so a longer escape sequence for one character passes, while a
    // surrogate pair counts as two and fails.
    if (chars.size() != 1)
        return false;
    AUnicode = chars.at(0).unicode();
    return true;
}

QString TrecVyx4AttachExtendDataItem::ToABCText(bool bWithDaKuoHao) const
{
    const QString sep = QStringLiteral(", ");
    QString s;
    float number = 0.0f;
    const bool textIsNumber = ExtendPartIsNumber(Text_ABC, TQvRange::Create(0, int32_t(Text_ABC.size())), number);
    // A zero position is left out unless the text itself reads as a number. The reader takes a
    // leading number as X, so the text 5 at the origin has to be written after two zeros; alone it
    // would be rejected as a position without text.
    if (Pos.X != 0.0f || Pos.Y != 0.0f || textIsNumber)
        s = FormatFixed(Pos.X, 2) + sep + FormatFixed(Pos.Y, 2) + sep;
    s += DataToText_ItemText(Text_ABC, itpBracedItem);
    const QString transform = Transform.ToABCText(false);
    if (!transform.isEmpty())
        s += sep + transform;
    return bWithDaKuoHao ? u'{' + s + u'}' : s;
}

// With bOnlyCalc, ABounds is still filled but the result is null, so callers must test the path.
IGPGraphicsPath TrecVyx4AttachExtendDataItem::ToPath(TGPRectF &ABounds, bool bOnlyCalc) const
{
    TGPRectF box;
    IGPGraphicsPath path =
        MusicFont().GetCachedTextPath_AtPos(DocOptions().DestGraphics_Now, fuCore, ABC_UnescapeText(Text_ABC),
                                            TGPPointF(0.0f, 0.0f), rpLeftTop, box, bOnlyCalc);
    const IGPMatrix matrix = Transform.GetMatrix();
    // The box goes through the same two steps as the path below, transform first and then move.
    // The position is therefore not scaled: X 3 with a scale of 2 still moves the item by 3.
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(box, matrix);
    ABounds.Offset(Pos.X, Pos.Y);
    if (bOnlyCalc || !path)
        return nullptr;
    TQvGDIPlusPath::PathTransform(path, matrix);
    TQvGDIPlusPath::PathTranslate(path, Pos);
    return path;
}

// ---------------------------------------------------------------------------------
// Data

void TrecVyx4AttachExtendData::AddItem(const TrecVyx4AttachExtendDataItem &AItem)
{
    // An invalid item is dropped without notice, so the list can stay empty after a call.
    if (!AItem.IsInvalid())
        Items.push_back(AItem);
}

bool TrecVyx4AttachExtendData::IsSingleChar(char16_t &AUnicode) const
{
    AUnicode = 0;
    return Items.size() == 1 && Items.front().IsSingleChar(AUnicode);
}

bool TrecVyx4AttachExtendData::IsBrace_ZhiKuoHao() const
{
    char16_t c = 0;
    return IsSingleChar(c) && c == 0xF0D4;
}

bool TrecVyx4AttachExtendData::EditFirstChar_Next() { return ExtendEditFirstChar(*this, 1); }
bool TrecVyx4AttachExtendData::EditFirstChar_Prev() { return ExtendEditFirstChar(*this, -1); }

QString TrecVyx4AttachExtendData::ToABCText(bool bWithDaKuoHao) const
{
    QString s;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (i > 0)
            s += QStringLiteral(", ");
        // Items always carry their own braces, whatever the flag says about the outer pair; two
        // items give "{{a}, {b}}".
        s += Items[i].ToABCText(true);
    }
    return bWithDaKuoHao ? u'{' + s + u'}' : s;
}

IGPGraphicsPath TrecVyx4AttachExtendData::ToPath(TGPRectF &ABounds, bool bOnlyCalc) const
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    IGPGraphicsPath sum = bOnlyCalc ? nullptr : GpPath::create();
    bool first = true;
    for (const TrecVyx4AttachExtendDataItem &item : Items) {
        TGPRectF box;
        IGPGraphicsPath path = item.ToPath(box, bOnlyCalc);
        // The first box replaces the zero rectangle, which would otherwise bring the origin into
        // the union.
        if (first)
            ABounds = box;
        else
            GPRect_UnionWith(ABounds, box, false, false);
        first = false;
        if (sum && path)
            sum->addPath(*path, false);
    }
    // The shift is half the width, not the distance to the middle of the bounds. A box from 0 to 8
    // ends up at -4 to 4, while one from 2 to 10 ends up at -2 to 6 and so keeps its offset of 2.
    const float dx = -ABounds.Width / 2.0f;
    ABounds.Offset(dx, 0.0f);
    if (sum)
        TQvGDIPlusPath::PathTranslate(sum, dx, 0.0f);
    return sum;
}

// ---------------------------------------------------------------------------------
// Reading

bool ABC_ScanAttachExtendDataItem(const QString &AText, const TQvRange &ARange, TrecVyx4AttachExtendDataItem &AItem,
                                  int32_t &AEnd)
{
    // On failure the caller is left with a default item and -1; values are gathered in a local
    // item and handed over only at the end.
    AItem.SetToDefault();
    AEnd = -1;
    TQvRange content = ABC_TrimRange(AText, ARange);
    if (!ABC_IsValidRange(AText, content))
        return false;
    // Braces round an item are optional. They are removed only when the opening one is matched by
    // the last character of the range.
    if (AText.at(content.StartIndex) == u'{' &&
        ABC_FindMatchingClose(AText, content, u"{", u"}") == content.GetEndIndex()) {
        if (content.Length <= 2)
            return false;
        content = ExtendSpan(content.StartIndex + 1, content.GetEndIndex() - 1);
    }
    const TArrayOfTQvRange parts = ABC_SplitRange(AText, content, u',', true, true);
    if (parts.empty())
        return false;
    size_t p = 0;
    TrecVyx4AttachExtendDataItem item;
    float x = 0.0f, y = 0.0f;
    // A leading number decides the form: it must be followed by a second number and then the text.
    // Otherwise the first part is the text and the position stays at its default.
    if (ExtendPartIsNumber(AText, parts[0], x)) {
        if (parts.size() < 3 || !ExtendPartIsNumber(AText, parts[1], y))
            return false;
        item.Pos = TGPPointF(x, y);
        p = 2;
    }
    // The index is in range here: it is 0 with at least one part, or 2 with at least three.
    if (!ABC_IsValidRange(AText, parts[p]))
        return false;
    item.Text_ABC = ABC_GetRangeText(AText, parts[p]);
    int32_t end = parts[p].GetEndIndex();
    ++p;
    // The transform values, each only after the one before it read; a value that does
    // not read ends the item and keeps the identity's value.
    TrecVyx4SymbolTransform2 &t = item.Transform;
    // Both readers move p and end only on success, so end stays on the last value accepted.
    auto readNumber = [&](float &AValue) {
        float v = 0.0f;
        if (p >= parts.size() || !ExtendPartIsNumber(AText, parts[p], v))
            return false;
        AValue = v;
        end = parts[p++].GetEndIndex();
        return true;
    };
    auto readBool = [&](bool &AValue) {
        bool b = false;
        int32_t e = -1;
        if (p >= parts.size() || !ABC_IsValidRange(AText, parts[p]) || !ABC_ScanBoolean(AText, parts[p], true, b, e))
            return false;
        AValue = b;
        end = parts[p++].GetEndIndex();
        return true;
    };
    // The && chain enforces the order of the values. With "a, 2, 1.5" the scales become 2 and 1.5,
    // the mirror read finds no part, and the item still succeeds with its end at 1.5.
    if (readNumber(t.Sx) && readNumber(t.Sy) && readBool(t.bMirror) && readBool(t.bItalic) && p < parts.size() &&
        ABC_IsValidRange(AText, parts[p])) {
        TrecVyx4Rotate rotate;
        int32_t e = -1;
        if (ABC_ScanRotate(AText, parts[p], rotate, e)) {
            t.Rotate = rotate;
            end = parts[p].GetEndIndex();
        }
    }
    AItem = item;
    AEnd = end;
    return true;
}

// The range must start with the opening brace itself, as leading blanks are not trimmed. Text
// after the matching brace is ignored and AEnd points at that brace, so further values may follow.
// One unreadable item rejects the whole list and leaves AData at its default.
bool ABC_ScanAttachExtendData(const QString &AText, const TQvRange &ARange, TrecVyx4AttachExtendData &AData,
                              int32_t &AEnd)
{
    AData.SetToDefault();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange) || AText.at(ARange.StartIndex) != u'{')
        return false;
    const int32_t close = ABC_FindMatchingClose(AText, ARange, u"{", u"}");
    // Rejects a missing closing brace and the empty pair "{}".
    if (close < 0 || close - ARange.StartIndex < 2)
        return false;
    const TQvRange inner = ExtendSpan(ARange.StartIndex + 1, close - 1);
    if (ABC_IsBlankRange(AText, inner))
        return false;
    TrecVyx4AttachExtendData data;
    // Commas at this level separate items, so an item with a position or transform needs its own
    // braces. "{a, 2}" is read as two items, and the second fails because a lone number has no
    // text.
    for (const TQvRange &part : ABC_SplitRange(AText, inner, u',', true, true)) {
        TrecVyx4AttachExtendDataItem item;
        int32_t end = -1;
        if (!ABC_ScanAttachExtendDataItem(AText, part, item, end))
            return false;
        data.AddItem(item);
    }
    // Possible even after successful reads, since AddItem drops invalid items.
    if (data.IsEmtpy())
        return false;
    AData = data;
    AEnd = close;
    return true;
}

// ---------------------------------------------------------------------------------
// Record

void TrecVyx4SymbolAttachExtend::SetToDefault()
{
    *this = TrecVyx4SymbolAttachExtend();
    // The default record takes the page's current foreground, not the colour given in the type.
    Color = ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
}

TGPColor TrecVyx4SymbolAttachExtend::GetColor() const
{
    return bAutoColor ? ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() : Color;
}

bool TrecVyx4SymbolAttachExtend::GetData(TrecVyx4AttachExtendData &AData) const
{
    // Parsed afresh on each call, so no parsed copy has to be kept in step with the text.
    const QString text = GetABCText();
    int32_t end = -1;
    return ABC_ScanAttachExtendData(text, TQvRange::Create(0, int32_t(text.size())), AData, end);
}

bool TrecVyx4SymbolAttachExtend::IsSingleChar(char16_t &AUnicode) const
{
    AUnicode = 0;
    TrecVyx4AttachExtendData data;
    return GetData(data) && data.IsSingleChar(AUnicode);
}

bool TrecVyx4SymbolAttachExtend::IsBrace_ZhiKuoHao() const
{
    TrecVyx4AttachExtendData data;
    return GetData(data) && data.IsBrace_ZhiKuoHao();
}

bool TrecVyx4SymbolAttachExtend::IsLineSymbol(bool &AbVert) const
{
    // Direction is not worked out here; the symbol's own IsLineSymbol measures it from the bounds.
    AbVert = false;
    char16_t c = 0;
    return IsSingleChar(c) && c == 0xF00C;
}

bool TrecVyx4SymbolAttachExtend::EditFirstChar_Next()
{
    TrecVyx4AttachExtendData data;
    if (!GetData(data) || !data.EditFirstChar_Next())
        return false;
    // The whole list is written out again, so spacing and number format may change along with the
    // character. If the parse or the step fails, the stored text is untouched.
    SetABCTextFromEscapedText(data.ToABCText(true));
    return true;
}

bool TrecVyx4SymbolAttachExtend::EditFirstChar_Prev()
{
    TrecVyx4AttachExtendData data;
    if (!GetData(data) || !data.EditFirstChar_Prev())
        return false;
    SetABCTextFromEscapedText(data.ToABCText(true));
    return true;
}

// ABounds is the transformed font box, ABlackBox the extent of the actual outline. ABlackBox is
// set only when a path is built; after unreadable data or with bOnlyCalc it keeps the value the
// caller passed in.
void TrecVyx4SymbolAttachExtend::GetPathes(TGPRectF &ABounds, TGPRectF &ABlackBox, TVyx4SymbolPathItems &AItems,
                                           bool bOnlyCalc) const
{
    ABounds = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
    AItems.clear();
    TrecVyx4AttachExtendData data;
    if (!GetData(data))
        return;
    TGPRectF box;
    IGPGraphicsPath path = data.ToPath(box, bOnlyCalc);
    // This transform acts on the united items after their half-width shift, on top of the
    // transform each item already had.
    const IGPMatrix matrix = Transform.GetMatrix();
    ABounds = TQvGDIPlusPath::GetNewBoundsAfterTransform(box, matrix);
    if (bOnlyCalc || !path)
        return;
    TQvGDIPlusPath::PathTransform(path, matrix);
    SymbolPathes_InitFill(path, AItems);
    ABlackBox = path->getBounds();
}

void TrecVyx4SymbolAttachExtend::SetABCTextFromEscapedText(const QString &AEscapedText)
{
    // A cut at a NUL or at the length limit can leave blanks at the end; the item line is
    // trimmed when it is read, so the text written back would not be the text kept.
    QString kept = CappedText_Cut(AEscapedText, TVyx4CharArray2::Capacity);
    qsizetype n = kept.size();
    // Tabs and other control characters go as well as spaces; a text of nothing else ends up
    // empty.
    while (n > 0 && kept.at(n - 1).unicode() <= u' ')
        --n;
    kept.truncate(n);
    Text_ABC = CharArray2_FromString(kept);
}

void TrecVyx4SymbolAttachExtend::ToABCText(QString &AText) const
{
    const QString sep = QStringLiteral(", ");
    AText = GetABCText();
    // Values are read by position, so a set Ocupy or a fixed colour forces the transform out too,
    // even a default one. With only a changed transform the list stops after it, and with nothing
    // changed the text stands alone.
    if (Ocupy != 0 || !bAutoColor)
        AText += sep + Transform.ToABCText(true) + sep + DataToText_DirectionFlags(Ocupy) + sep +
                 DataToText_Color(Color) + sep + DataToText_Boolean(bAutoColor);
    else if (!Transform.IsDefault())
        AText += sep + Transform.ToABCText(true);
}

void TrecVyx4SymbolAttachExtend::Initialize(char16_t AUnicode, float AScaleX, float AScaleY,
                                            TVyx4AttachmentsOcupyTypes AOcupy)
{
    // The braces are required, because the data reader rejects text that does not start with one.
    Initialize(u'{' + ABC_EscapeChar(AUnicode, false, true) + u'}', AScaleX, AScaleY, AOcupy, false, false, rtNone);
}

void TrecVyx4SymbolAttachExtend::Initialize(const QString &AText_ABC, float AScaleX, float AScaleY,
                                            TVyx4AttachmentsOcupyTypes AOcupy, bool AbMirror, bool AbItalic,
                                            TVyx4RotateType ARotateType)
{
    // Must come first: it replaces the whole record and would wipe the text and transform set
    // below.
    SetToDefault();
    SetABCTextFromEscapedText(AText_ABC);
    Ocupy = AOcupy;
    Transform.Initialize(AScaleX, AScaleY, AbMirror, AbItalic, ARotateType, 0.0f);
}

// ---------------------------------------------------------------------------------
// Symbol

bool TVyx4SymbolAttachExtend::IsLineSymbol(bool &AbVert, float &ALength)
{
    ALength = 0.0f;
    const bool line = SymbolRec.IsLineSymbol(AbVert);
    const TGPRectF b = Bounds();
    // Replaces the value set by the record and is filled in even when the result is false. It is
    // measured on the finished bounds, so a line turned by its transform is judged as it is drawn.
    AbVert = Math_GreaterThan(0.01f, b.Height, b.Width);
    if (line)
        ALength = AbVert ? b.Height : b.Width;
    return line;
}

void TVyx4SymbolAttachExtend::CalcBounds(TGPRectF &ABounds)
{
    TGPRectF bounds, blackBox;
    TVyx4SymbolPathItems items;
    // A full build is needed although only bounds are wanted, since the black box comes from the
    // real path.
    SymbolRec.GetPathes(bounds, blackBox, items, false);
    // Horizontal extent comes from the font box, vertical extent from the outline. A font box from
    // -4 to 4 across and an outline from 1 to 3 down give X -4, Y 1, width 8, height 2.
    ABounds = TGPRectF(bounds.X, blackBox.Y, bounds.Width, blackBox.Height);
}

void TVyx4SymbolAttachExtend::BuildElements()
{
    TGPRectF bounds, blackBox;
    TVyx4SymbolPathItems items;
    // Unreadable text leaves the list empty, so the symbol gets no elements from it.
    SymbolRec.GetPathes(bounds, blackBox, items, false);
    AddElementsFromSymbolPathes(items);
}

// The caller owns the returned symbol.
TVyx4SymbolAttachExtendPtr SymbolAttachExtend_CreateFromRec(const TrecVyx4SymbolAttachExtend &ARec)
{
    auto symbol = std::make_unique<TVyx4SymbolAttachExtend>();
    symbol->Init(ARec);
    return symbol;
}
