// The ".Attachments" section: the symbols attached to the music rather than standing in
// the voice line. Each is one item line, a header (kind keyword, horizontal location
// and offset, with nothing between them) followed by " = " and the kind's values:
//   Text@2,1(-2.50,0.00) = ...
// The value text of each kind is read and written by that kind's own unit; a kind whose
// unit is not part of the program yet reads nothing and writes nothing (see the marked
// places in the .cpp file).
#pragma once

#include "core/KvBoxed.h"
#include "core/Vyx4.Basic.Common.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.AttachBranch.h" // branch item
#include "notation/Vyx4.Symbol.AttachFangZi.h"
#include "notation/Vyx4.ABC.Common.h"
// Text, Often, Extend, Brace, Arc and Dynamic: records, readers and writers.
#include "notation/Vyx4.ABC.SectionAttachments.Items.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <vector>

enum TVyx4SectionAttachmentsItemType : uint8_t {
    satitText,
    satitFangZi,
    satitArc,
    satitDynamic,
    satitOften,
    satitExtend,
    satitBranch,
    satitBrace,
};
constexpr int32_t Vyx4SectionAttachmentsItemTypeCount = 8;

// "Text", "FangZi", "Arc", "Dynamic", "Often", "Extend", "Branch", "Brace".
TABCKeywordTable ABC_GetAttachmentsItemTypeNames();

struct TrecVyx4SectionItem_Attachments_Header
{
    TVyx4SectionAttachmentsItemType aType = satitText;
    TrecVyx4HorzLocation HorzLocation;
    TGPPointF OffsetCoef; // in layout units of the attached symbol

    // The kind, the default location (barline 0, note 0) and the kind's default offset.
    // The often-used marks take the offset of their catalogue row (SetToDefaultForOften).
    void SetToDefaultForText();
    void SetToDefaultForFangZi();
    void SetToDefaultForArc();
    void SetToDefaultForDynamic();
    void SetToDefaultForExtend();
    void SetToDefaultForBranch();
    void SetToDefaultForBrace();
    // The offset of the mark's catalogue row.
    void SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often AItemType);
    // The text defaults at that location.
    void InitializeToText(const TrecVyx4HorzLocation &ALocation);

    // Keyword, location and offset: "Text@2,1(-2.50,0.00)".
    QString ToABCText() const;
};

struct TrecVyx4SectionItem_Attachments
{
    TrecVyx4SectionItem_Attachments_Header Header;
    // The value record of the kind named by Header.aType joins here with its kind
    // (Text, FangZi, Arc, ADynamic, Often, Extend, Branch, Brace).
    TrecVyx4SymbolAttachFangZi FangZi;
    // -- text, often-used, extend, brace, arc and hairpin kinds
    TrecVyx4SymbolAttachText Text;
    TrecVyx4SymbolAttachArc Arc;
    TrecVyx4SymbolAttachDynamic ADynamic;
    TrecVyx4SymbolAttachOften Often;
    TrecVyx4SymbolAttachExtend Extend;
    TrecVyx4SymbolAttachBrace Brace;
    // A branch record is large (two texts in fixed arrays, the spacing handed down): it is
    // made only for an item that uses it, so that reading the other kinds does not clear it.
    TKvBoxed<TrecVyx4SymbolAttachBranch> Branch; // branch item

    bool IsText() const { return Header.aType == satitText; }
    bool IsFangZi() const { return Header.aType == satitFangZi; }
    bool IsArc() const { return Header.aType == satitArc; }
    bool IsAttachDynamic() const { return Header.aType == satitDynamic; }
    bool IsOften() const { return Header.aType == satitOften; }
    bool IsExtend() const { return Header.aType == satitExtend; }
    bool IsBranch() const { return Header.aType == satitBranch; }
    bool IsBrace() const { return Header.aType == satitBrace; }

    // -- the header default and the kind record's default
    void SetToDefaultForText();
    void SetToDefaultForExtend();
    void SetToDefaultForBrace();
    void SetToDefaultForDynamic();
    void SetToDefaultForArc(TVyx4LineSymbolContinueStyle AContinueStyle, bool AbAutoAlign);
    void SetToDefaultForOften(TVyx4AttachmentsGroupItemType_Often AItemType);
    // A text item holding the plain text escaped, with no mirror, italic or rotation.
    void InitializeToText(const QString &AText, TVyx4FontUsage AFontUsage, TVyx4AttachmentsOcupyTypes AOcupy,
                          float AScaleX, float AScaleY, const TGPPointF &AOffset);
    void InitializeToExtend(const TGPPointF &AOffset, const QString &AText_ABC, float AScaleX, float AScaleY,
                            TVyx4AttachmentsOcupyTypes AOcupy, bool AbMirror, bool AbItalic,
                            TVyx4RotateType ARotateType);

    // Releases what the item owns (the small score of a branch).
    void MyDispose();
    // The item line "header = values"; empty when the kind's value writer is not part
    // of the program.
    QString ToABCText() const;
};

struct TrecVyx4SectiontItemWithParseInfo_Attachments
{
    TrecVyx4SectionItem_Attachments Value;
    TrecVyx4ABCParseInfo_SymbolHeader ParseInfo;

    // Invalid parse information and a default text item.
    void SetToInvalid();
};

struct TrecVyx4ABCParseInfo_Section_Attachments
{
    TQvRange ABCTextRange_SectionName = TQvRange::Invalid();
    TQvRange ABCTextRange_All = TQvRange::Invalid();
    TQvRange ABCTextRange_Line = TQvRange::Invalid();
    std::vector<TrecVyx4SectiontItemWithParseInfo_Attachments> Buffer;

    // Ranges invalid, every item released, buffer empty.
    void Clear();
    void AddItem(const TrecVyx4SectiontItemWithParseInfo_Attachments &AItem) { Buffer.push_back(AItem); }
    int32_t GetCount() const { return int32_t(Buffer.size()); }
    bool BufferIsEmpty() const { return Buffer.empty(); }
};

// The information record of the attachment dialogs.
struct TrecVyx4FormInfo_EditAttachments
{
    TVyx4SymbolEditType EditType = setAdd;
    TrecVyx4SectionItem_Attachments Value;
    int32_t AttachTo = -1; // -1: not set
    bool bWithinSymbolEdit = false;

    // -- adding an item of the kind: its defaults (arcs whole and aligned)
    void SetToDefaultForAddText();
    void SetToDefaultForAddExtend();
    void SetToDefaultForAddBrace();
    void SetToDefaultForAddDynamic();
    void SetToDefaultForAddArc();
    void SetToDefaultForAddOften(TVyx4AttachmentsGroupItemType_Often AItemType);
    // A whole volta "1.", aligned automatically.
    void SetToDefaultForAddFangZi();
    // A branch with the branch record's defaults.
    void SetToDefaultForAddBranch();
    // A text item whose text holds normal text only.
    bool IsNormalTextOnly() const { return Value.IsText() && Value.Text.IsNormalTextOnly(); }
};

// ---------------------------------------------------------------------------------
// The attached volta or line item: "FangZi@...(...) = kind, length, text[, occupy[, auto-align]]".

struct TrecVyx4ABCParseInfo_AttachFangZi
{
    TrecVyx4ABCParseInfo_SymbolHeader Header;
    TrecVyx4SymbolAttachFangZi Value;

    // Header invalid; a whole volta "1." of 30 mm, aligned automatically.
    void SetToInvalid();
};

// The kind keyword found first in the range ("DashedLine" is a dashed line although it
// holds "Line"): "Full", "Left", "Right" are voltas of that part, "RepeatNoCount",
// "DashedLine", "Line", "WaveLine" whole lines. AEnd is the keyword's last character.
bool ABC_ScanAttachFangZiKind(const QString &AText, const TQvRange &ARange, TVyx4AttachFangZiType &AType,
                              TVyx4LineSymbolContinueStyle &AContinueStyle, int32_t &AEnd);
// The values, already split at commas and trimmed: at least kind, length and text; the
// text is kept as written (cut to 300 characters). A missing auto-align is true, an
// occupy or auto-align that does not read is false. AEnd is the last value's end.
bool ABC_ParseAttachFangZi(const QString &AText, const TArrayOfTQvRange &AValues,
                           TrecVyx4ABCParseInfo_AttachFangZi &AParseInfo, int32_t &AEnd);

// The header at the start of ANameRange (the trimmed name of an item line): the longest
// kind keyword (any case), directly followed by a horizontal location and an offset
// point. AEnd is the offset's ")"; the token items of the three parts are appended to
// ATokenItems. The header starts from the text defaults; false when a part is missing.
bool ABC_ParseAttachmentsItemHeader(const QString &AText, const TQvRange &ANameRange,
                                    TrecVyx4SectionItem_Attachments_Header &AHeader, int32_t &AEnd,
                                    TVyx4ABCTokenInfoItems &ATokenItems);

// One item line (the first segment of a line outside comments). AEnd is the last
// character of the last value read.
bool ABC_ParseAttachmentsItem(const QString &AText, const TQvRange &ARange,
                              TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, int32_t &AEnd);
// The same, into an item as default-constructed (just added to a list, say): it is read
// into as it is instead of being built anew first.
bool ABC_ParseAttachmentsItem_IntoNew(const QString &AText, const TQvRange &ARange,
                                      TrecVyx4SectiontItemWithParseInfo_Attachments &AItem, int32_t &AEnd);
