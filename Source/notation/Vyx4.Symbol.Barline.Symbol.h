// The barline of the voice line: eight styles drawn as one filled path of rectangles and
// dots sized by the digit of the note style, the volta text a barline token may open,
// and where a volta bracket begins or ends at each style. (The volta record that every
// symbol carries stands in Vyx4.Symbol.Barline.h, which the symbol core includes.)
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Barline.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Common.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>

enum TVyx4BarlineStyle : uint8_t {
    blsNormal,      // "|"
    blsRepeatStart, // "|:"
    blsRepeatEnd,   // ":|"
    blsFinal,       // "|]"
    blsDouble,      // "||"
    blsDashed,      // "::"
    blsRepeatBoth,  // ":|:"
    blsInvisible,   // "[|]"
};
constexpr int32_t Vyx4BarlineStyleCount = 8;

// The barline keywords of the score text, indexed by style.
std::span<const QStringView> Barline_Keywords();
QString Barline_Keyword(TVyx4BarlineStyle AStyle);
// The style a barline takes when the user toggles it: normal, repeat start, repeat end,
// final, double, dashed, repeat both and round again; an invisible barline turns normal.
TVyx4BarlineStyle Barline_GetNextToggleStyle(TVyx4BarlineStyle AStyle);

// The volta written after a barline in the score text.
struct TrecVyx4BarlineAttachments_FangZi
{
    bool bWithFangZi = false;
    QString FangZiText;

    void Initialize(const QString &AText)
    {
        bWithFangZi = true;
        FangZiText = AText;
    }
    void SetToDefault() { *this = TrecVyx4BarlineAttachments_FangZi(); }
    // "[" and the text when there is a volta, else empty.
    QString ToABCText() const;

    friend bool operator==(const TrecVyx4BarlineAttachments_FangZi &,
                           const TrecVyx4BarlineAttachments_FangZi &) = default;
};

struct TrecVyx4SymbolBarline
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    float Scale = 1.0f; // kept for the record's shape; the geometry does not use it
    TVyx4BarlineStyle BarlineStyle = blsNormal;
    TrecVyx4SymbolControlOptions ControlOptions;
    TrecVyx4BarlineAttachments_FangZi FangZi;

    void SetToDefault() { *this = TrecVyx4SymbolBarline(); }
    void Initialize(TVyx4BarlineStyle AStyle)
    {
        SetToDefault();
        BarlineStyle = AStyle;
    }
    // The token: keyword, control options, volta; with bWithBlank between two blanks (as
    // an inserted barline is written).
    QString ToABCText(bool bWithBlank = false) const;

    friend bool operator==(const TrecVyx4SymbolBarline &, const TrecVyx4SymbolBarline &) = default;
};

// The parts of a barline record that an edit of an existing barline replaces; an empty
// set replaces the whole record.
enum TVyx4SymbolElementEditType_Barline : uint8_t { seetbBarlineStyle, seetbControlOptions, seetbFangZi };
using TVyx4SymbolElementEditTypes_Barline = uint8_t;
constexpr TVyx4SymbolElementEditTypes_Barline BarlineEditSet(TVyx4SymbolElementEditType_Barline T)
{
    return TVyx4SymbolElementEditTypes_Barline(1u << T);
}

class TVyx4SymbolBarline : public TVyx4SymbolBasicKind<TrecVyx4SymbolBarline, sbstBarline>
{
public:
    TVyx4SymbolBarline() = default;


    TVyx4BarlineStyle Style() const { return SymbolRec.BarlineStyle; }
    void SetStyle(TVyx4BarlineStyle AValue);
    bool IsRightRepeat() const { return SymbolRec.BarlineStyle == blsRepeatEnd; }
    // Whether a volta bracket may end at this barline.
    bool CanEndWithFangZi() const;
    // Offsets, in normal digit widths, from the reference point to a volta bracket's edge:
    // X0 for a bracket that begins or ends here, X1 for one that ends here while another
    // begins, X2 for one that begins here while another ends.
    float FangZiOffetCoefX0() const;
    float FangZiOffetCoefX1() const;
    float FangZiOffetCoefX2() const;

protected:
    void CalcBounds(TGPRectF &ABounds) override;
    void BuildElements() override;
};

using TVyx4SymbolBarlinePtr = std::unique_ptr<TVyx4SymbolBarline>;

// A barline of the record; not yet updated.
TVyx4SymbolBarlinePtr SymbolBarline_Create(const TrecVyx4SymbolBarline &ARec);

// The barline's path (nil with bOnlyCalc) and its layout bounds, symbol-local: the
// reference point lies on the digits' baseline and the lines reach from the document's
// top coefficient above it to its bottom coefficient below. With bScript the lines and
// dots are the music font's script strokes (the dashes stay rectangles).
IGPGraphicsPath CreatePath_Barline(const IGPGraphics &g, const TrecVyx4SymbolBarline &ARec, TGPRectF &ABounds,
                                   bool bOnlyCalc, bool bScript);
