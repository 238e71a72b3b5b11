#include "notation/Vyx4.ABC.SectionAttachments.h"

#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.Common.KeywordIndex.h"
#include "notation/Vyx4.ABC.SectionAttachments.Branch.h" // branch item

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QStringView ItemTypeNames[Vyx4SectionAttachmentsItemTypeCount] = {
    u"Text", u"FangZi", u"Arc", u"Dynamic", u"Often", u"Extend", u"Branch", u"Brace"};

inline TQvRange AttachSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// The tokens an item's header gives: its kind's name, the location, the offset and the
// whole header.
constexpr size_t AttachItemHeaderTokens = 4;

void SetHeaderDefault(TrecVyx4SectionItem_Attachments_Header &AHeader, TVyx4SectionAttachmentsItemType AType,
                      float AX, float AY)
{
    AHeader.aType = AType;
    AHeader.HorzLocation.SetToDefault();
    AHeader.OffsetCoef = TGPPointF(AX, AY);
}

// The value text of the item's kind; false while that kind's writer is not part of the
// program. Each kind's writer joins here: Text.ToABCText(), FangZi.ToABCText() ...
bool ValueToABCText(const TrecVyx4SectionItem_Attachments &AItem, QString &AText)
{
    AText.clear();
    switch (AItem.Header.aType) {
    case satitFangZi: AItem.FangZi.ToABCText(AText); return true;
    // -- text, often-used, extend, brace, arc and hairpin kinds
    case satitText: AItem.Text.ToABCText(AText); return true;
    case satitOften: AItem.Often.ToABCText(AText); return true;
    case satitExtend: AItem.Extend.ToABCText(AText); return true;
    case satitBrace: AItem.Brace.ToABCText(AText); return true;
    case satitArc: AItem.Arc.ToABCText(AText); return true;
    case satitDynamic: AItem.ADynamic.ToABCText(AText); return true;
    case satitBranch: AText = AItem.Branch->ToABCText(); return true; // branch item
    default:
        return false;
    }
}

// One kind's reader: on success its record and tokens go to the item.
template <class TParseInfo, class TValue>
bool ReadKindValue(bool (*AReader)(const QString &, const TArrayOfTQvRange &, TParseInfo &, int32_t &),
                   const QString &AText, const TArrayOfTQvRange &AValues, TValue &AValue, int32_t &AEnd,
                   TVyx4ABCTokenInfoItems &ATokenItems)
{
    // One record per kind and thread, read into for every item of the kind: the readers
    // that keep their token list's room then allocate it once, not once an item. No
    // reader of these kinds reads an attachment item inside its values, so the record is
    // never in use twice at once.
    thread_local TParseInfo info;
    if (!AReader(AText, AValues, info, AEnd))
        return false;
    AValue = std::move(info.Value);
    ABC_TokenItems_AddItems(ATokenItems, info.Header.TokenItems);
    return true;
}

// The kind's value reader over the value ranges; on success the value record of the item
// is filled, AEnd is the last character read and the reader's token items are given.
// Each kind's reader joins here (ABC_ParseAttachmentsItem_Text, the FangZi reader,
// ABC_ParseAttachmentsItem_Arc, _Dynamic, _Often, _Extend, _Branch, _Brace).
bool ReadValue(const QString &AText, const TArrayOfTQvRange &AValues, TrecVyx4SectionItem_Attachments &AItem,
               int32_t &AEnd, TVyx4ABCTokenInfoItems &ATokenItems)
{
    AEnd = -1;
    switch (AItem.Header.aType) {
    case satitFangZi: {
        TrecVyx4ABCParseInfo_AttachFangZi info;
        if (!ABC_ParseAttachFangZi(AText, AValues, info, AEnd))
            return false;
        AItem.FangZi = info.Value;
        ABC_TokenItems_AddItems(ATokenItems, info.Header.TokenItems);
        return true;
    }
    // -- text, often-used, extend, brace, arc and hairpin kinds
    case satitText:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachText>(ABC_ParseAttachmentsItem_Text, AText, AValues, AItem.Text,
                                                              AEnd, ATokenItems);
    case satitOften:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachOften>(ABC_ParseAttachmentsItem_Often, AText, AValues,
                                                               AItem.Often, AEnd, ATokenItems);
    case satitExtend:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachExtend>(ABC_ParseAttachmentsItem_Extend, AText, AValues,
                                                                AItem.Extend, AEnd, ATokenItems);
    case satitBrace:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachBrace>(ABC_ParseAttachmentsItem_Brace, AText, AValues,
                                                               AItem.Brace, AEnd, ATokenItems);
    case satitArc:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachArc>(ABC_ParseAttachmentsItem_Arc, AText, AValues, AItem.Arc,
                                                             AEnd, ATokenItems);
    case satitDynamic:
        return ReadKindValue<TrecVyx4ABCParseInfo_AttachDynamic>(ABC_ParseAttachmentsItem_Dynamic, AText, AValues,
                                                                 AItem.ADynamic, AEnd, ATokenItems);
    case satitBranch: { // branch item
        TrecVyx4ABCParseInfo_AttachBranch info;
        if (!ABC_ParseAttachmentsItem_Branch(AText, AValues, info, AEnd))
            return false;
        AItem.Branch = info.Value;
        ABC_TokenItems_AddItems(ATokenItems, info.Header.TokenItems);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

TABCKeywordTable ABC_GetAttachmentsItemTypeNames() { return TABCKeywordTable(ItemTypeNames); }

// ---------------------------------------------------------------------------------
// Header

void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForText() { SetHeaderDefault(*this, satitText, -2.5f, 0.0f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForFangZi() { SetHeaderDefault(*this, satitFangZi, -2.89f, 0.0f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForArc() { SetHeaderDefault(*this, satitArc, -1.6f, 0.0f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForDynamic() { SetHeaderDefault(*this, satitDynamic, -2.5f, 0.5f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForExtend() { SetHeaderDefault(*this, satitExtend, -2.5f, 0.0f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForBranch() { SetHeaderDefault(*this, satitBranch, -2.7f, 0.0f); }
void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForBrace() { SetHeaderDefault(*this, satitBrace, -0.5f, -1.5f); }

void TrecVyx4SectionItem_Attachments_Header::SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often AItemType)
{
    const TGPPointF offset = TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(AItemType)->OffsetCoef;
    SetHeaderDefault(*this, satitOften, offset.X, offset.Y);
}

void TrecVyx4SectionItem_Attachments_Header::InitializeToText(const TrecVyx4HorzLocation &ALocation)
{
    SetToDefaultForText();
    HorzLocation = ALocation;
}

QString TrecVyx4SectionItem_Attachments_Header::ToABCText() const
{
    const QString name = int32_t(aType) < Vyx4SectionAttachmentsItemTypeCount ? ItemTypeNames[aType].toString() : QString();
    return name + HorzLocation.ToABCText() + DataToText_Point(OffsetCoef);
}

// ---------------------------------------------------------------------------------
// Items

// -- text, often-used, extend, brace, arc and hairpin kinds
void TrecVyx4SectionItem_Attachments::SetToDefaultForText()
{
    Header.SetToDefaultForText();
    Text.SetToDefault();
}

void TrecVyx4SectionItem_Attachments::SetToDefaultForExtend()
{
    Header.SetToDefaultForExtend();
    Extend.SetToDefault();
}

void TrecVyx4SectionItem_Attachments::SetToDefaultForBrace()
{
    Header.SetToDefaultForBrace();
    Brace.SetToDefault();
}

void TrecVyx4SectionItem_Attachments::SetToDefaultForDynamic()
{
    Header.SetToDefaultForDynamic();
    ADynamic.SetToDefault();
}

void TrecVyx4SectionItem_Attachments::SetToDefaultForArc(TVyx4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign)
{
    Header.SetToDefaultForArc();
    Arc.SetToDefault(AContinueStyle, AbAutoAlign);
}

void TrecVyx4SectionItem_Attachments::SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often AItemType)
{
    Header.SetToDefaultForOften(AItemType);
    Often.Initialize(AItemType);
}

void TrecVyx4SectionItem_Attachments::InitializeToText(const QString &AText, TVyx4FontUsage AFontUsage,
                                                       TVyx4AttachmentsOcupyTypes AOcupy, float AScaleX, float AScaleY,
                                                       const TGPPointF &AOffset)
{
    SetToDefaultForText();
    Header.OffsetCoef = AOffset;
    Text.SetABCTextFromRealText(AText);
    Text.FontUsage = AFontUsage;
    Text.Ocupy = AOcupy;
    Text.Transform.Initialize(AScaleX, AScaleY, false, false, rtNone, 0.0f);
}

void TrecVyx4SectionItem_Attachments::InitializeToExtend(const TGPPointF &AOffset, const QString &AText_ABC,
                                                         float AScaleX, float AScaleY,
                                                         TVyx4AttachmentsOcupyTypes AOcupy, bool AbMirror,
                                                         bool AbItalic, TVyx4RotateType ARotateType)
{
    SetToDefaultForExtend();
    Header.OffsetCoef = AOffset;
    Extend.Initialize(AText_ABC, AScaleX, AScaleY, AOcupy, AbMirror, AbItalic, ARotateType);
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddText()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForText();
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddExtend()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForExtend();
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddBrace()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForBrace();
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddDynamic()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForDynamic();
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddArc()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForArc(lscsFull, true);
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddOften(TVyx4AttachmentsGroupItemType_Often AItemType)
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.SetToDefaultForOften(AItemType);
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddFangZi()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.Header.SetToDefaultForFangZi();
    Value.FangZi.SetToDefault(afztFangZi, lscsFull, true);
}

void TrecVyx4FormInfo_EditAttachments::SetToDefaultForAddBranch()
{
    *this = TrecVyx4FormInfo_EditAttachments();
    Value.Header.SetToDefaultForBranch();
    Value.Branch->SetToDefault();
}

void TrecVyx4SectionItem_Attachments::MyDispose()
{
    if (TrecVyx4SymbolAttachBranch *branch = Branch.Peek()) // branch item
        branch->MyDispose();
}

QString TrecVyx4SectionItem_Attachments::ToABCText() const
{
    QString value;
    if (!ValueToABCText(*this, value))
        return QString();
    return Header.ToABCText() + QStringLiteral(" = ") + value;
}

void TrecVyx4SectiontItemWithParseInfo_Attachments::SetToInvalid()
{
    ParseInfo.SetToInvalid();
    Value = TrecVyx4SectionItem_Attachments();
    Value.SetToDefaultForText();
}

void TrecVyx4ABCParseInfo_Section_Attachments::Clear()
{
    ABCTextRange_SectionName = TQvRange::Invalid();
    ABCTextRange_All = TQvRange::Invalid();
    ABCTextRange_Line = TQvRange::Invalid();
    for (TrecVyx4SectiontItemWithParseInfo_Attachments &item : Buffer)
        item.Value.MyDispose();
    Buffer.clear();
}

// ---------------------------------------------------------------------------------
// The attached volta or line item

namespace {

const QStringView AttachFangZiKindNames[] = {u"Full",       u"Left", u"Right",   u"RepeatNoCount",
                                             u"DashedLine", u"Line", u"WaveLine"};

} // namespace

void TrecVyx4ABCParseInfo_AttachFangZi::SetToInvalid()
{
    Header.SetToInvalid();
    Value.SetToDefault(afztFangZi, lscsFull, true);
}

bool ABC_ScanAttachFangZiKind(const QString &AText, const TQvRange &ARange, TVyx4AttachFangZiType &AType,
                              TVyx4LineSymbolContinueStyle &AContinueStyle, int32_t &AEnd)
{
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ARange))
        return false;
    int32_t index = -1;
    const int32_t at = ABC_FindFirstOfStrings(AText, ARange, TABCKeywordTable(AttachFangZiKindNames), index);
    if (at < 0 || index < 0)
        return false;
    static constexpr TVyx4AttachFangZiType Types[] = {afztFangZi,     afztFangZi, afztFangZi,  afztRepeatNoCount,
                                                      afztDashedLine, afztLine,   afztWaveLine};
    AType = Types[index];
    AContinueStyle = index == 1 ? lscsLeft : index == 2 ? lscsRight : lscsFull;
    AEnd = at + int32_t(AttachFangZiKindNames[index].size()) - 1;
    return true;
}

bool ABC_ParseAttachFangZi(const QString &AText, const TArrayOfTQvRange &AValues,
                           TrecVyx4ABCParseInfo_AttachFangZi &AParseInfo, int32_t &AEnd)
{
    AParseInfo.SetToInvalid();
    AEnd = -1;
    if (AValues.size() < 3)
        return false;
    TrecVyx4SymbolAttachFangZi &value = AParseInfo.Value;
    TVyx4ABCTokenInfoItems &tokens = AParseInfo.Header.TokenItems;
    int32_t end = -1;
    if (!ABC_ScanAttachFangZiKind(AText, AValues[0], value.FangZiType, value.ContinueStyle, end))
        return false;
    ABC_TokenItems_Add(tokens, ttLineSymbolContinueStyle, AValues[0]);
    if (!ABC_ScanFloat(AText, AValues[1], true, value.Length, end))
        return false;
    ABC_TokenItems_Add(tokens, ttNumber, AValues[1]);
    // A blank value is an empty text.
    const bool bText = ABC_IsValidRange(AText, AValues[2]);
    // What the record keeps must write back whole (see DataToText_ItemTextKept).
    value.Text_ABC = CharArray1_FromString(
        bText ? DataToText_ItemTextKept(ABC_GetRangeText(AText, AValues[2]), itpListValue, TVyx4CharArray1::Capacity)
              : QString());
    if (bText)
        ABC_TokenItems_Add(tokens, ttString, AValues[2]);
    // A value that does not read (or is blank) falls back to false.
    auto readBool = [&](const TQvRange &ARange) {
        bool b = false;
        if (ABC_IsValidRange(AText, ARange) && ABC_ScanBoolean(AText, ARange, true, b, end)) {
            ABC_TokenItems_Add(tokens, ttBool, ARange);
            return b;
        }
        return false;
    };
    if (AValues.size() >= 4)
        value.bOcupy = readBool(AValues[3]);
    value.bAutoAlign = AValues.size() >= 5 ? readBool(AValues[4]) : true;
    AParseInfo.Header.aType = pitSectionItem_Attachments_FangZi;
    for (const TQvRange &range : AValues)
        if (ABC_IsValidRange(AText, range))
            AEnd = std::max(AEnd, range.GetEndIndex());
    AParseInfo.Header.ABCTextRange = AttachSpan(AValues.front().StartIndex, AEnd);
    return true;
}

// ---------------------------------------------------------------------------------
// Reading

bool ABC_ParseAttachmentsItemHeader(const QString &AText, const TQvRange &ANameRange,
                                    TrecVyx4SectionItem_Attachments_Header &AHeader, int32_t &AEnd,
                                    TVyx4ABCTokenInfoItems &ATokenItems)
{
    AHeader.SetToDefaultForText();
    AEnd = -1;
    if (!ABC_IsValidRange(AText, ANameRange))
        return false;
    const int32_t last = ANameRange.GetEndIndex();
    int32_t keyEnd = -1, keyIndex = -1;
    static const TABCKeywordIndex TypeNames(ABC_GetAttachmentsItemTypeNames());
    if (!TypeNames.MatchLongest(AText, ANameRange, false, keyEnd, keyIndex) || keyEnd >= last)
        return false;
    TrecVyx4HorzLocation location;
    int32_t locEnd = -1;
    if (!ABC_ScanHorzLocation(AText, AttachSpan(keyEnd + 1, last), location, locEnd) || locEnd >= last)
        return false;
    TGPPointF offset;
    int32_t offsetEnd = -1;
    if (!ABC_ScanOffsetPoint(AText, AttachSpan(locEnd + 1, last), offset, offsetEnd))
        return false;

    AHeader.aType = TVyx4SectionAttachmentsItemType(keyIndex);
    AHeader.HorzLocation = location;
    AHeader.OffsetCoef = offset;
    ABC_TokenItems_Add(ATokenItems, ttSectionItemName, AttachSpan(ANameRange.StartIndex, keyEnd));
    ABC_TokenItems_Add(ATokenItems, ttHorzLocation, AttachSpan(keyEnd + 1, locEnd));
    ABC_TokenItems_Add(ATokenItems, ttOffset, AttachSpan(locEnd + 1, offsetEnd));
    AEnd = offsetEnd;
    return true;
}

namespace {

// The value ranges of one item line. A long score reads thousands of item lines in a row:
// the list is kept per thread between them, so that its room is allocated once rather
// than once a line. A line read while another's list is in use (no reader does that
// today) finds the kept list taken and simply allocates its own.
class TAttachItemLineValues
{
public:
    TAttachItemLineValues() : FValues(std::move(Kept())) {}
    ~TAttachItemLineValues() { Kept() = std::move(FValues); }
    TAttachItemLineValues(const TAttachItemLineValues &) = delete;
    TAttachItemLineValues &operator=(const TAttachItemLineValues &) = delete;
    TArrayOfTQvRange &List() { return FValues; }

private:
    static TArrayOfTQvRange &Kept()
    {
        thread_local TArrayOfTQvRange kept;
        return kept;
    }
    TArrayOfTQvRange FValues;
};

// ABC_ParseAttachmentsItem; with bFresh the item is known to be as default-constructed,
// and is not built anew before it is read into.
bool ReadAttachmentsItem(const QString &AText, const TQvRange &ARange,
                         TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, int32_t &AEnd, bool bFresh)
{
    // An item record is large (a branch keeps its texts in fixed arrays): it is read in
    // place from its default state, never through a copy, and made invalid when the line
    // is no item.
    AEnd = -1;
    TQvRange nameRange;
    int32_t lineEnd = -1;
    TAttachItemLineValues lineValues;
    TArrayOfTQvRange &values = lineValues.List();
    if (!ABC_ScanItemLine(AText, ARange, u',', u'=', true, true, nameRange, lineEnd, values)) {
        AItem.SetToInvalid();
        return false;
    }
    const auto fail = [&AItem] {
        AItem.SetToInvalid();
        return false;
    };
    // Back to the default item in place: a default temporary copied over it would clear
    // and then copy the whole record. An item just made is there already.
    if (!bFresh) {
        std::destroy_at(&AItem.Value);
        std::construct_at(&AItem.Value);
        AItem.ParseInfo = TrecVyx4ABCParseInfo_SymbolHeader();
    }
    AItem.ParseInfo.aType = pitSectionItem_Attachments;
    AItem.ParseInfo.ABCTextRange = AttachSpan(ARange.StartIndex, lineEnd);
    // The header's four tokens and one for each value: the list is allocated once, at the
    // size it ends with. Only a transform written out takes a few more (and grows the list
    // once); room kept for those on every item would be a quarter of a long score's lists.
    AItem.ParseInfo.TokenItems.reserve(AttachItemHeaderTokens + values.size());
    int32_t headerEnd = -1;
    if (!ABC_ParseAttachmentsItemHeader(AText, nameRange, AItem.Value.Header, headerEnd, AItem.ParseInfo.TokenItems))
        return fail();
    ABC_TokenItems_Add(AItem.ParseInfo.TokenItems, ttSectionAttachmentsItemHeader, nameRange);

    // The value's tokens follow the header's in the item's own list: a failed value makes
    // the whole item invalid, which clears the list again.
    int32_t valueEnd = -1;
    if (!ReadValue(AText, values, AItem.Value, valueEnd, AItem.ParseInfo.TokenItems))
        return fail();
    AEnd = valueEnd;
    return true;
}

} // namespace

bool ABC_ParseAttachmentsItem(const QString &AText, const TQvRange &ARange,
                              TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, int32_t &AEnd)
{
    return ReadAttachmentsItem(AText, ARange, AItem, AEnd, false);
}

bool ABC_ParseAttachmentsItem_IntoNew(const QString &AText, const TQvRange &ARange,
                                      TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, int32_t &AEnd)
{
    return ReadAttachmentsItem(AText, ARange, AItem, AEnd, true);
}
