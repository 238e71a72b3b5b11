// The extend attachment: a free composition of music-font characters hung on a basic
// symbol, for signs the often-used catalogue lacks. Its content is one text, the extend
// data: a braced list of items, each a string of core-font characters with its own
// position and transform:
//   {{1.5, 2, \x0041}, {\x0042, 2.00, 2.00}}
// The items are drawn together, centred on the origin, and then transformed as a whole.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TrecVyx4AttachExtendDataItem
{
    QString Text_ABC; // core-font characters, escapes kept
    TGPPointF Pos;    // mm, the left top of the item
    TrecVyx4SymbolTransform2 Transform;

    void Initialize(const QString &AText_ABC, const TGPPointF &APos, const TrecVyx4SymbolTransform2 &ATransform);
    void SetToDefault() { *this = TrecVyx4AttachExtendDataItem(); }
    bool IsInvalid() const { return Text_ABC.isEmpty(); }
    // The text, escapes turned into characters, is exactly one character.
    bool IsSingleChar(char16_t &AUnicode) const;
    // "[x, y, ]text[, transform]"; the position also when the text alone would read as
    // a number (it would be taken for the position). Characters of the text that would
    // split or end the data are written as numeric escapes.
    QString ToABCText(bool bWithDaKuoHao) const;
    // The text in the core font with its left top at the origin, transformed, then moved
    // by Pos. A nil path with bOnlyCalc.
    IGPGraphicsPath ToPath(TGPRectF &ABounds, bool bOnlyCalc) const;
};

struct TrecVyx4AttachExtendData
{
    std::vector<TrecVyx4AttachExtendDataItem> Items;

    void SetToDefault() { Items.clear(); }
    // A copy, unless the item is invalid.
    void AddItem(const TrecVyx4AttachExtendDataItem &AItem);
    int32_t GetItemCount() const { return int32_t(Items.size()); }
    bool IsEmtpy() const { return Items.empty(); }
    bool IsSingleChar(char16_t &AUnicode) const;
    // A single character U+F0D4 (the square system bracket).
    bool IsBrace_ZhiKuoHao() const;
    // The first item's first character one code point on or back, when the core font has
    // that glyph; the item's text is then written with numeric escapes throughout.
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    // Each item in braces, joined with ", "; the whole in braces when asked.
    QString ToABCText(bool bWithDaKuoHao) const;
    // The union of the item boxes and the sum of their paths, moved left by half the
    // union's width.
    IGPGraphicsPath ToPath(TGPRectF &ABounds, bool bOnlyCalc) const;
};

// Extend data over the whole range: "{" item, item ... "}", at least one item, every
// item reading. AEnd is the closing brace.
bool ABC_ScanAttachExtendData(const QString &AText, const TQvRange &ARange, TrecVyx4AttachExtendData &AData,
                              int32_t &AEnd);
// One item (its enclosing braces removed when it has them): [x, y,] text[, Sx[, Sy[,
// mirror[, italic[, rotation]]]]]. A first part that is a number needs a second number
// and a text.
bool ABC_ScanAttachExtendDataItem(const QString &AText, const TQvRange &ARange, TrecVyx4AttachExtendDataItem &AItem,
                                  int32_t &AEnd);

struct TrecVyx4SymbolAttachExtend
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4CharArray2 Text_ABC{}; // the extend data, escapes kept
    TrecVyx4SymbolTransform2 Transform;
    TVyx4AttachmentsOcupyTypes Ocupy = 0;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    // Colour: the page's normal-mode foreground colour.
    void SetToDefault();
    TGPColor GetColor() const;
    QString GetABCText() const { return CharArray2_ToString(Text_ABC); }
    // Keeps at most 1000 characters, up to the first NUL, without blanks at the end.
    void SetABCTextFromEscapedText(const QString &AEscapedText);
    // False when the text does not read as extend data.
    bool GetData(TrecVyx4AttachExtendData &AData) const;
    bool IsSingleChar(char16_t &AUnicode) const;
    bool IsBrace_ZhiKuoHao() const;
    // A single character U+F00C (the line glyph); bVert false.
    bool IsLineSymbol(bool &AbVert) const;
    bool EditFirstChar_Next();
    bool EditFirstChar_Prev();
    // Bounds: the data's box after the transform; BlackBox: the transformed path's
    // bounds (unset with bOnlyCalc). Nothing when the data does not read.
    void GetPathes(TGPRectF &ABounds, TGPRectF &ABlackBox, TVyx4SymbolPathItems &AItems, bool bOnlyCalc) const;

    // The values of an "Extend" item: the data alone; with a transform "data, {transform}";
    // with sides or a fixed colour "data, {transform}, [sides], colour, auto colour".
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }

    // One character: the data "{\xhhhh}".
    void Initialize(char16_t AUnicode, float AScaleX, float AScaleY, TVyx4AttachmentsOcupyTypes AOcupy);
    void Initialize(const QString &AText_ABC, float AScaleX, float AScaleY, TVyx4AttachmentsOcupyTypes AOcupy,
                    bool AbMirror, bool AbItalic, TVyx4RotateType ARotateType);
};

class TVyx4SymbolAttachExtend : public TVyx4SymbolStyledKind<TrecVyx4SymbolAttachExtend, sbstAttachExtend>
{
public:
    TVyx4SymbolAttachExtend() = default;

    QString ABCText() const { return SymbolRec.GetABCText(); }
    TVyx4AttachmentsOcupyTypes Ocupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }

    bool IsSingleChar(char16_t &AUnicode) const { return SymbolRec.IsSingleChar(AUnicode); }
    bool IsBrace_ZhiKuoHao() const { return SymbolRec.IsBrace_ZhiKuoHao(); }
    // The record's line test; ALength the extent along the line; bVert the portrait
    // test of the bounds.
    bool IsLineSymbol(bool &AbVert, float &ALength);

protected:
    // X and width of the data's bounds, Y and height of the drawn ink.
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
};

using TVyx4SymbolAttachExtendPtr = std::unique_ptr<TVyx4SymbolAttachExtend>;

TVyx4SymbolAttachExtendPtr SymbolAttachExtend_CreateFromRec(const TrecVyx4SymbolAttachExtend &ARec);
