// The often-used attachments: one music-font glyph hung on a basic symbol (a breath
// mark, a repeat word or sign, a dynamic, an articulation, a bracket, a glide, a
// fine-tuning arrow, a tremolo, a short line or wave, a ring or dot, "rit."). Which
// glyph, its default offset from the host and its default transform come from a fixed
// catalogue of 49 rows; the record keeps only the row plus its own transform, sides and
// colour.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

enum TVyx4AttachmentsGroupItemType_Often : uint8_t {
    agitoHuanQi,
    agitoRepeat_DC,
    agitoRepeat_DS,
    agitoRepeat_Fine,
    agitoRepeat_Coda,
    agitoRepeat_Segno,
    agitoForce_ppp,
    agitoForce_pp,
    agitoForce_p,
    agitoForce_mp,
    agitoForce_mf,
    agitoForce_f,
    agitoForce_ff,
    agitoForce_fff,
    agitoArticulation_DunYin,
    agitoArticulation_ZhongYin,
    agitoArticulation_BaoChiYin,
    agitoArticulation_YanYin,
    agitoArticulation_BoYin,
    agitoArticulation_BoYin_Down,
    agitoArticulation_ChanYin,
    agitoAccompStart,
    agitoAccompEnd,
    agitoGlideUp_Arrow,
    agitoGlideDown_Arrow,
    agitoGlideUp_Wave,
    agitoGlideDown_Wave,
    agitoFineUp,
    agitoFineDown,
    agitoZhenYin,
    agitoWaveVert,
    agitoLineVert,
    agitoWaveHorz,
    agitoLineHorz,
    agitoRing,
    agitoCircle,
    agitoRit,
    agitoRepeat_DS1,
    agitoRepeat_DS2,
    agitoRepeat_Segno1,
    agitoRepeat_Segno2,
    agitoRepeat_DS3,
    agitoRepeat_DS12,
    agitoRepeat_DS13,
    agitoRepeat_DS23,
    agitoRepeat_Segno3,
    agitoRepeat_Segno12,
    agitoRepeat_Segno13,
    agitoRepeat_Segno23,
};
constexpr int32_t Vyx4AttachmentsGroupItemTypeCount_Often = 49;
bool EnumFromOrd(int32_t AValue, TVyx4AttachmentsGroupItemType_Often &AResult);

// A row of the catalogue is a TrecVyx4CoreFontAttachmentsSymbolInfoItem.

// The one process-wide catalogue, filled when first asked.
struct TVyx4AttachmentsGroupItemArray_Often
{
    static void Init();
    // Never nil: a value outside the catalogue gives row 0.
    static const TrecVyx4CoreFontAttachmentsSymbolInfoItem *GetItemPtr(TVyx4AttachmentsGroupItemType_Often AItemType);
    // The item names of the score text ("HuanQi", "Repeat-DC" ...), in row order.
    static TABCKeywordTable GetItemNames();
};

struct TrecVyx4SymbolAttachOften
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4AttachmentsGroupItemType_Often ItemType = agitoHuanQi;
    TrecVyx4SymbolTransform2 Transform;
    TVyx4AttachmentsOcupyTypes Ocupy = 0;
    TGPColor Color = 0xFF000000;
    bool bAutoColor = true;

    // Transform and sides from the row, colour the page's normal-mode foreground colour.
    void Initialize(TVyx4AttachmentsGroupItemType_Often AItemType);
    void SetToDefault() { Initialize(agitoHuanQi); }
    TGPColor GetColor() const;
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    PVyx4CoreFontSymbolInfoItem GetFontInfoPtr() const;
    TGPRectF GetBounds() const;
    void GetPathes(TGPRectF &ABounds, TVyx4SymbolPathItems &AItems, bool bOnlyCalc) const;
    void AdjustScaleX(float AFactor) { Transform.Sx *= AFactor; }
    void AdjustScaleY(float AFactor) { Transform.Sy *= AFactor; }
    // The vertical and the horizontal line glyph.
    bool IsLineSymbol(bool &AbVert) const;

    // The values of an "Often" item: "name, {transform}, [sides], colour, auto colour".
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }
};

class TVyx4SymbolAttachOften : public TVyx4SymbolKind<TrecVyx4SymbolAttachOften, sbstAttachOften>
{
public:
    TVyx4SymbolAttachOften() = default;

    TVyx4AttachmentsOcupyTypes Ocupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    TGPColor GetRecordColor() const override { return SymbolRec.GetColor(); }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }
    TVyx4AttachmentsGroupItemType_Often GetType() const { return SymbolRec.ItemType; }
    // ALength: the height of a vertical line, the width of a horizontal one.
    bool IsLineSymbol(bool &AbVert, float &ALength);

    // The row's glyph at the design scale of a digit of ADigitSize, after the record's
    // transform.
    static void CreatePathces_Often(const TGPSizeF &ADigitSize, const TrecVyx4SymbolAttachOften *APSymbolRec,
                                    TGPRectF &ABounds, TVyx4SymbolPathItems &AItems, bool bOnlyCalc);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.GetBounds(); }
    void BuildElements() override;
    // The glyph keeps the size of the note style it was made with.
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}
};

using TVyx4SymbolAttachOftenPtr = std::unique_ptr<TVyx4SymbolAttachOften>;

TVyx4SymbolAttachOftenPtr SymbolAttachOften_CreateFromRec(const TrecVyx4SymbolAttachOften &ARec);
