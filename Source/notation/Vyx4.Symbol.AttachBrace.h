// The brace attachment: a system brace or bracket hung on a basic symbol, usually at the
// start of a line, joining several staves or voices. A square bracket with curved hooks
// ("ZhiKuoHao") or a curly brace alone or with a thin straight line beside it
// ("HuaKuoHao", "HuaKuoHao2", "HuaKuoHao3"), pointing in one of four directions. A
// bracket or a brace with a line may carry an extra line running on beyond its top. Each
// style has a hidden form that is laid out but hidden.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Element.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QString>

#include <cstdint>
#include <memory>

// The styles (TVyx4AttachBraceStyle) stand with the core values.
constexpr int32_t Vyx4AttachBraceStyleCount = 8;

enum TVyx4AttachBraceDirection : uint8_t { abdUp, abdDown, abdLeft, abdRight };
constexpr int32_t Vyx4AttachBraceDirectionCount = 4;

// "ZhiKuoHao" ... "HuaKuoHao3_Hide"; "Up", "Down", "Left", "Right".
TABCKeywordTable AttachBrace_StyleNames();
TABCKeywordTable AttachBrace_DirectionNames();
QString DataToText_BraceStyle(TVyx4AttachBraceStyle AValue);
QString DataToText_BraceDirection(TVyx4AttachBraceDirection AValue);
// The longest keyword at the range start, any case, followed by the range end or a
// white character.
bool ABC_ScanAttachBraceStyle(const QString &AText, const TQvRange &ARange, TVyx4AttachBraceStyle &AValue,
                              int32_t &AEnd);
bool ABC_ScanAttachBraceDirection(const QString &AText, const TQvRange &ARange, TVyx4AttachBraceDirection &AValue,
                                  int32_t &AEnd);

struct TrecVyx4SymbolAttachBrace
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;       // its digit width sets the width
    TrecVyx4SymbolControlOptions ControlOptions; // not part of the item text
    TVyx4AttachmentsOcupyTypes Ocupy = 0;
    float Length = 15.0f; // mm along the brace
    TVyx4AttachBraceStyle Style = absZhiKuoHao;
    TVyx4AttachBraceDirection Direction = abdRight;
    float Length_ExtraLine = 0.0f; // mm beyond the top

    void SetToDefault() { *this = TrecVyx4SymbolAttachBrace(); }
    void Initialize(float ALength, TVyx4AttachBraceStyle AStyle, TVyx4AttachBraceDirection ADirection,
                    float AExtraLineLength);
    TGPSizeF GetDigitSize() const { return NoteStyleIndex.GetDigitSize(); }
    // The width across the brace for a style and digit size, with the thin line's width
    // (0.1 normal digit widths) and its offset from the left edge.
    static float GetWidthFromLengthAndDigitSize(TVyx4AttachBraceStyle AStyle, const TGPSizeF &ADigitSize,
                                                float &AThicklineWidth, float &AThicklineOffsetX);
    float GetWidth() const;
    bool IsHide() const { return BraceStyle_IsHide(Style); }
    bool StyleWithLine() const;
    // (0, 0, Length, w) pointing up or down, (0, 0, w, Length) left or right; the extra
    // line is not part of it.
    TGPRectF GetBounds() const;
    void GetPathes(TVyx4SymbolPathItems &AItems, float &AGapBetweenBarlineAndTop) const;

    // The values of a "Brace" item: "style, direction, length, [sides]", then the extra
    // line length when there is one.
    void ToABCText(QString &AText) const;
    QString ToABCText() const
    {
        QString s;
        ToABCText(s);
        return s;
    }
};

class TVyx4SymbolAttachBrace : public TVyx4SymbolStyledKind<TrecVyx4SymbolAttachBrace, sbstAttachBrace>
{
public:
    TVyx4SymbolAttachBrace() = default;

    TVyx4AttachBraceDirection Direction() const { return SymbolRec.Direction; }
    TVyx4AttachBraceStyle Style() const { return SymbolRec.Style; }
    float Length() const { return SymbolRec.Length; }
    TVyx4AttachmentsOcupyTypes Ocupy() const override { return SymbolRec.Ocupy; }
    void SetOcupy(TVyx4AttachmentsOcupyTypes AValue) { SymbolRec.Ocupy = AValue; }
    float ExtraLineLength() const { return SymbolRec.StyleWithLine() ? SymbolRec.Length_ExtraLine : 0.0f; }
    float TotalLength() const { return SymbolRec.Length + ExtraLineLength(); }
    bool WithExtraLine() const { return SymbolRec.StyleWithLine() && ExtraLineLength() > 0.0f; }

    // The square bracket: three points of the top hook, y scaled by 1.5, bent in two
    // Béziers; the bottom hook mirrors it; x scaled to the width; the thin line between
    // the hooks and the extra line above. AGap is the hook's depth, 1.7391 mm.
    static IGPGraphicsPath GetBracketPath(float ABracketLength, float ABracketWidth, float AThicklineOffsetX,
                                          float AThicklineWidth, float AExtractLineLength, float &AGap);
    // The hook depth of a default bracket, whatever its length.
    static float GetGapBetweenBarlineAndTop();
    static bool StyleIsZhiKuoHao(TVyx4AttachBraceStyle AStyle);
    static bool StyleIsHuaKuoHao2(TVyx4AttachBraceStyle AStyle);
    static bool StyleIsHuaKuoHao3(TVyx4AttachBraceStyle AStyle);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = SymbolRec.GetBounds(); }
    void BuildElements() override;
};

using TVyx4SymbolAttachBracePtr = std::unique_ptr<TVyx4SymbolAttachBrace>;

TVyx4SymbolAttachBracePtr SymbolAttachBrace_CreateFromRec(const TrecVyx4SymbolAttachBrace &ARec);
