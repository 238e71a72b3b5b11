// The memo: a free text box placed on a page by a ".Page" item. One or more lines of
// text in one font usage, aligned left, centred or right within a layout width (0: no
// wrapping), optionally framed by a thin rectangle.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <memory>

// The horizontal alignment of lines: "AlignLeft", "AlignCenter", "AlignRight".
enum TVyx4TextAlignType : uint8_t { matNear, matCenter, matFar };
bool EnumFromOrd(int32_t AValue, TVyx4TextAlignType &AResult);
QString DataToText_TextAlign(TVyx4TextAlignType AValue);

struct TrecVyx4SymbolMemoPrivateOptions
{
    float LayoutWidth = 0.0f; // wrap and align within it; 0: no wrapping
    TVyx4FontUsage FontUsage = fuMemo1;
    TVyx4CharArray2 ABCText{}; // as written in the score text, escapes included ("\n" a line break)
    TVyx4TextAlignType Align = matNear;
    bool bWithFrame = false;
    TGPColor Color = 0;
    bool bAutoColor = true; // the page foreground colour

    void SetToDefault();
    // Cut to 1000 characters.
    void SetABCText(const QString &AText) { ABCText = CharArray2_FromString(AText); }
    QString GetABCText() const { return CharArray2_ToString(ABCText); }
    TGPColor GetColor() const;
    void GetPathes(TGPRectF &ABounds, bool bOnlyCalc, TVyx4SymbolPathItems &APathes) const;
    void GetBounds(TGPRectF &ABounds) const;
    // "80.0, Memo1, AlignLeft, False, $FF000000, True, text": the value of a memo page item.
    QString ToABCText() const;

    friend bool operator==(const TrecVyx4SymbolMemoPrivateOptions &, const TrecVyx4SymbolMemoPrivateOptions &) = default;
};

struct TrecVyx4SymbolMemo
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TrecVyx4SymbolMemoPrivateOptions PrivateOptions;

    void SetToDefault()
    {
        NoteStyleIndex = TrecVyx4NoteStyleIndex();
        PrivateOptions.SetToDefault();
    }
    void GetBounds(TGPRectF &ABounds) const { PrivateOptions.GetBounds(ABounds); }
    void GetPathes(TGPRectF &ABounds, bool bOnlyCalc, TVyx4SymbolPathItems &APathes) const
    {
        PrivateOptions.GetPathes(ABounds, bOnlyCalc, APathes);
    }
    QString ToABCText() const { return PrivateOptions.ToABCText(); }

    friend bool operator==(const TrecVyx4SymbolMemo &, const TrecVyx4SymbolMemo &) = default;
};

class TVyx4SymbolMemo : public TVyx4SymbolKind<TrecVyx4SymbolMemo, sbstMemo>
{
public:
    TVyx4SymbolMemo() = default;

    TGPColor GetRecordColor() const override { return SymbolRec.PrivateOptions.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.PrivateOptions.bAutoColor; }

protected:
    void CalcBounds(TGPRectF &ABounds) override { SymbolRec.GetBounds(ABounds); }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }
};

using TVyx4SymbolMemoPtr = std::unique_ptr<TVyx4SymbolMemo>;

// A memo of the record; not yet updated.
TVyx4SymbolMemoPtr SymbolMemo_Create(const TrecVyx4SymbolMemo &ARec);
