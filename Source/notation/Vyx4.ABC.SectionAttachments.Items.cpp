#include "notation/Vyx4.ABC.SectionAttachments.Items.h"

#include "notation/Vyx4.ABC.Common.KeywordIndex.h"

#include <algorithm>
#include <utility>

namespace {

// The value readers of one item: each reads one value of the list and, when it reads,
// adds its token and moves the end.
class TAttachItemValues
{
public:
    TAttachItemValues(const QString &AText, const TArrayOfTQvRange &AValues, TVyx4ABCTokenInfoItems &ATokens)
        : FText(AText), FValues(AValues), FTokens(ATokens)
    {}

    int32_t Count() const { return int32_t(FValues.size()); }
    bool Has(int32_t AIndex) const { return AIndex < Count(); }
    int32_t End() const { return FEnd; }
    // From the first value to the end.
    TQvRange Span() const { return TQvRange::Create2(FValues.front().StartIndex, FEnd); }

    bool Float(int32_t AIndex, float &AValue, TVyx4ABCTokenType AToken = ttNumber)
    {
        float v = 0.0f;
        int32_t e = -1;
        if (!Valid(AIndex) || !ABC_ScanFloat(FText, FValues[size_t(AIndex)], true, v, e))
            return false;
        AValue = v;
        return Took(AIndex, AToken);
    }
    // A whole integer: nothing may follow its digits.
    bool Integer(int32_t AIndex, int32_t &AValue, TVyx4ABCTokenType AToken = ttNumber)
    {
        if (!Valid(AIndex))
            return false;
        const TQvRange &r = FValues[size_t(AIndex)];
        int32_t v = 0, e = -1;
        if (!ABC_ScanInteger(FText, r, v, e) || e != r.GetEndIndex())
            return false;
        AValue = v;
        return Took(AIndex, AToken);
    }
    bool Boolean(int32_t AIndex, bool &AValue, TVyx4ABCTokenType AToken)
    {
        bool b = false;
        int32_t e = -1;
        if (!Valid(AIndex) || !ABC_ScanBoolean(FText, FValues[size_t(AIndex)], true, b, e))
            return false;
        AValue = b;
        return Took(AIndex, AToken);
    }
    bool Ocupy(int32_t AIndex, TVyx4AttachmentsOcupyTypes &AValue)
    {
        TVyx4AttachmentsOcupyTypes v = 0;
        int32_t e = -1;
        if (!Valid(AIndex) || !ABC_ScanOcupyTypes(FText, FValues[size_t(AIndex)], v, e))
            return false;
        AValue = v;
        return Took(AIndex, ttOcupy);
    }
    bool Color(int32_t AIndex, TGPColor &AValue)
    {
        TGPColor v = 0;
        int32_t e = -1;
        if (!Valid(AIndex) || !ABC_ScanColor(FText, FValues[size_t(AIndex)], v, e))
            return false;
        AValue = v;
        return Took(AIndex, ttString);
    }
    // The transform reader adds its own tokens.
    bool Transform(int32_t AIndex, TrecVyx4SymbolTransform2 &AValue)
    {
        TrecVyx4SymbolTransform2 t;
        int32_t e = -1;
        TVyx4ABCTokenInfoItems tokens;
        if (!Valid(AIndex))
            return false;
        const TQvRange &r = FValues[size_t(AIndex)];
        // Nearly every item is written with the empty "{}": the default transform, no
        // tokens, read here without searching its close and splitting its inside.
        if (r.Length == 2 && FText.at(r.StartIndex) == u'{' && FText.at(r.StartIndex + 1) == u'}') {
            t.SetToDefault();
            AValue = t;
            FEnd = std::max(FEnd, r.GetEndIndex());
            return true;
        }
        if (!ABC_ScanSymbolTransform2(FText, r, t, e, tokens))
            return false;
        AValue = t;
        ABC_TokenItems_AddItems(FTokens, tokens);
        FEnd = std::max(FEnd, FValues[size_t(AIndex)].GetEndIndex());
        return true;
    }
    // A value taken as written (a blank value is an empty text).
    QString Raw(int32_t AIndex, TVyx4ABCTokenType AToken)
    {
        if (!Valid(AIndex))
            return QString();
        Took(AIndex, AToken);
        return ABC_GetRangeText(FText, FValues[size_t(AIndex)]);
    }
    bool Took(int32_t AIndex, TVyx4ABCTokenType AToken)
    {
        ABC_TokenItems_Add(FTokens, AToken, FValues[size_t(AIndex)]);
        FEnd = std::max(FEnd, FValues[size_t(AIndex)].GetEndIndex());
        return true;
    }
    bool Valid(int32_t AIndex) const
    {
        return AIndex >= 0 && AIndex < Count() && ABC_IsValidRange(FText, FValues[size_t(AIndex)]);
    }

private:
    const QString &FText;
    const TArrayOfTQvRange &FValues;
    TVyx4ABCTokenInfoItems &FTokens;
    int32_t FEnd = -1;
};

void AttachItemFinish(TrecVyx4ABCParseInfo_SymbolHeader &AHeader, TVyx4ABCParseInfoType AType,
                      const TAttachItemValues &AValues, int32_t &AEnd)
{
    AHeader.aType = AType;
    AHeader.ABCTextRange = AValues.Span();
    AEnd = AValues.End();
}

// Room for the tokens of one item's values (a text item has seven values, its transform
// up to five more), so that the list is allocated once instead of growing.
constexpr size_t AttachItemTokensReserve = 12;

const QStringView AttachContinueStyleNames[] = {u"Full", u"Left", u"Right"};

} // namespace

void TrecVyx4ABCParseInfo_AttachText::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVyx4ABCParseInfo_AttachOften::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVyx4ABCParseInfo_AttachExtend::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVyx4ABCParseInfo_AttachBrace::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

void TrecVyx4ABCParseInfo_AttachArc::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault(lscsFull, true);
}

void TrecVyx4ABCParseInfo_AttachDynamic::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault();
}

bool ABC_ScanContinueStyle(const QString &AText, const TQvRange &ARange, TVyx4LineSymbolContinueStyle &AValue,
                           int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t index = -1;
    if (ABC_FindFirstOfStrings(AText, ARange, TABCKeywordTable(AttachContinueStyleNames), index) < 0 || index < 0)
        return false;
    static constexpr TVyx4LineSymbolContinueStyle Styles[] = {lscsFull, lscsLeft, lscsRight};
    AValue = Styles[index];
    AEnd = ARange.StartIndex + int32_t(AttachContinueStyleNames[index].size()) - 1;
    return true;
}

bool ABC_ParseAttachmentsItem_Text(const QString &AText, const TArrayOfTQvRange &AValues,
                                   TrecVyx4ABCParseInfo_AttachText &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 2)
        return false;
    TrecVyx4SymbolAttachText value = AParseInfo.Value;
    // The tokens go straight to the record's list, which SetToInvalid() emptied but left
    // its room: a record read into again and again allocates it once. Nothing is added
    // before the first value has read, the only one whose failure refuses the item.
    TVyx4ABCTokenInfoItems &tokens = AParseInfo.Header.TokenItems;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    int32_t e = -1;
    if (!v.Valid(0) || !ABC_ScanFontUsage(AText, AValues[0], value.FontUsage, e))
        return false;
    v.Took(0, ttFontUsage);
    value.SetABCText(v.Raw(1, ttString));
    v.Transform(2, value.Transform);
    v.Ocupy(3, value.Ocupy);
    v.Color(4, value.Color);
    v.Boolean(5, value.bAutoColor, ttString);
    v.Boolean(6, value.bHide, ttString);
    // A colour without the automatic flag is meant to be used.
    if (AValues.size() == 5)
        value.bAutoColor = false;
    AParseInfo.Value = std::move(value);
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Text, v, AEnd);
    return true;
}

bool ABC_ParseAttachmentsItem_Often(const QString &AText, const TArrayOfTQvRange &AValues,
                                    TrecVyx4ABCParseInfo_AttachOften &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 2)
        return false;
    TrecVyx4SymbolAttachOften value = AParseInfo.Value;
    // The tokens go straight to the record's list, which SetToInvalid() emptied but left
    // its room: a record read into again and again allocates it once. Nothing is added
    // before the first value has read, the only one whose failure refuses the item.
    TVyx4ABCTokenInfoItems &tokens = AParseInfo.Header.TokenItems;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    int32_t e = -1, index = -1;
    // The names are grouped by first character once: a score has marks on many notes.
    static const TABCKeywordIndex Names(TVyx4AttachmentsGroupItemArray_Often::GetItemNames());
    if (!v.Valid(0) || !Names.MatchLongest(AText, AValues[0], false, e, index) || !EnumFromOrd(index, value.ItemType))
        return false;
    v.Took(0, ttAttachOftenTypeName);
    v.Transform(1, value.Transform);
    v.Ocupy(2, value.Ocupy);
    v.Color(3, value.Color);
    v.Boolean(4, value.bAutoColor, ttString);
    AParseInfo.Value = std::move(value);
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Often, v, AEnd);
    return true;
}

bool ABC_ParseAttachmentsItem_Extend(const QString &AText, const TArrayOfTQvRange &AValues,
                                     TrecVyx4ABCParseInfo_AttachExtend &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.empty())
        return false;
    TrecVyx4SymbolAttachExtend value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems tokens;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    TrecVyx4AttachExtendData data;
    int32_t e = -1;
    if (!v.Valid(0) || !ABC_ScanAttachExtendData(AText, AValues[0], data, e))
        return false;
    value.SetABCTextFromEscapedText(v.Raw(0, ttString));
    // The record keeps at most 1000 characters up to the first NUL: what it keeps must
    // still be data, or the item could not be drawn nor written back.
    if (!value.GetData(data))
        return false;
    v.Transform(1, value.Transform);
    v.Ocupy(2, value.Ocupy);
    v.Color(3, value.Color);
    v.Boolean(4, value.bAutoColor, ttString);
    AParseInfo.Value = std::move(value);
    AParseInfo.Header.TokenItems = std::move(tokens);
    // The extend items share their colouring kind with the lyric items.
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Lyric, v, AEnd);
    return true;
}

bool ABC_ParseAttachmentsItem_Brace(const QString &AText, const TArrayOfTQvRange &AValues,
                                    TrecVyx4ABCParseInfo_AttachBrace &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 4)
        return false;
    TrecVyx4SymbolAttachBrace value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems tokens;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    int32_t e = -1;
    if (!v.Valid(0) || !ABC_ScanAttachBraceStyle(AText, AValues[0], value.Style, e))
        return false;
    v.Took(0, ttString);
    if (!v.Valid(1) || !ABC_ScanAttachBraceDirection(AText, AValues[1], value.Direction, e))
        return false;
    v.Took(1, ttString);
    if (!v.Float(2, value.Length) || !v.Ocupy(3, value.Ocupy))
        return false;
    float extra = 0.0f;
    if (v.Float(4, extra))
        value.Length_ExtraLine = std::max(extra, 0.0f);
    AParseInfo.Value = std::move(value);
    AParseInfo.Header.TokenItems = std::move(tokens);
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Brace, v, AEnd);
    return true;
}

bool ABC_ParseAttachmentsItem_Arc(const QString &AText, const TArrayOfTQvRange &AValues,
                                  TrecVyx4ABCParseInfo_AttachArc &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 3)
        return false;
    TrecVyx4SymbolAttachArc value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems tokens;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    int32_t e = -1;
    if (!v.Valid(0) || !ABC_ScanContinueStyle(AText, AValues[0], value.ContinueStyle, e))
        return false;
    v.Took(0, ttLineSymbolContinueStyle);
    int32_t shape = 0;
    if (!v.Integer(1, shape))
        return false;
    TVyx4SymbolArcShape s = value.Shape;
    if (EnumFromOrd(shape, s))
        value.Shape = s;
    if (!v.Float(2, value.Length_Full))
        return false;
    if (v.Has(3) && !v.Float(3, value.Length_LeftOrRight))
        return false;
    if (v.Has(4) && !v.Integer(4, value.TupletNumber))
        return false;
    if (v.Has(5) && !v.Boolean(5, value.bOcupy, ttBool))
        value.bOcupy = false;
    int32_t arrow = 0;
    if (v.Has(6)) {
        if (!v.Integer(6, arrow, ttBool))
            return false;
        // An arrow number the drawing does not know is no arrow.
        TVyx4ArcArrowStyle a = aasNone;
        value.ArrowStyle = EnumFromOrd(arrow, a) ? a : aasNone;
    }
    if (v.Has(7)) {
        if (!v.Boolean(7, value.bAutoAlign, ttBool))
            value.bAutoAlign = true;
    } else
        value.bAutoAlign = value.ContinueStyle != lscsRight || value.Length_LeftOrRight > 8.0f;
    AParseInfo.Value = std::move(value);
    AParseInfo.Header.TokenItems = std::move(tokens);
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Arc, v, AEnd);
    return true;
}

bool ABC_ParseAttachmentsItem_Dynamic(const QString &AText, const TArrayOfTQvRange &AValues,
                                      TrecVyx4ABCParseInfo_AttachDynamic &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 2)
        return false;
    TrecVyx4SymbolAttachDynamic value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems tokens;
    tokens.reserve(AttachItemTokensReserve);
    TAttachItemValues v(AText, AValues, tokens);
    if (!v.Float(0, value.Length) || !v.Boolean(1, value.bJianRuo, ttBool))
        return false;
    v.Boolean(2, value.bPartial, ttBool);
    v.Boolean(3, value.bOcupy, ttBool);
    if (AValues.size() < 6)
        return false;
    v.Color(4, value.Color);
    v.Boolean(5, value.bAutoColor, ttString);
    AParseInfo.Value = std::move(value);
    AParseInfo.Header.TokenItems = std::move(tokens);
    AttachItemFinish(AParseInfo.Header, pitSectionItem_Attachments_Dynamic, v, AEnd);
    return true;
}
