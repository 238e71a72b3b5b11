// The volta (first and second ending) bracket: a thin open frame over the measures of a
// volta, a top line with a hook down at each end and the volta text ("1.") inside it at
// the start; whole, or as the part before a line end and the part after the next line's
// start. Also the inner form of a volta text (the drawn text, how a broken volta
// continues, an extra vertical offset) and the verse numbers taken from it for repeats.
#pragma once

#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.SymbolCommon.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// How far the left part of a volta broken at a line end runs.
enum TVyx4FangZiContinueType_Left : uint8_t { fzctlLineEnd, fzctlOneMeasure, fzctlTwoMeasure };
// Where the right part begins on the line where the volta ends (or that there is none).
enum TVyx4FangZiContinueType_Right : uint8_t { fzctrLineStart, fzctrOneMeasure, fzctrTwoMeasure, fzctrNone };

// The parts of a volta text: real-text [ "+" [ letter ] number ].
struct TrecVyx4FangZiTextInfo
{
    QString RealText = QStringLiteral("1.");
    float ExtraYOffset = 0.0f; // normal digit heights
    TVyx4FangZiContinueType_Left ContinueType_Left = fzctlLineEnd;
    TVyx4FangZiContinueType_Right ContinueType_Right = fzctrLineStart;

    void SetToDefault() { *this = TrecVyx4FangZiTextInfo(); }
    bool ValueIsDefault_ContinueType() const { return ContinueType_Left == 0 && ContinueType_Right == 0; }
    bool ValueIsDefault_ExtraYOffset() const { return ExtraYOffset == 0.0f; }

    friend bool operator==(const TrecVyx4FangZiTextInfo &, const TrecVyx4FangZiTextInfo &) = default;
};

using TVyx4VerseArray = std::vector<int32_t>;

struct TrecVyx4SymbolFangZi
{
    TrecVyx4NoteStyleIndex NoteStyleIndex;
    TVyx4LineSymbolContinueStyle ContinueStyle = lscsFull;
    float FangZiLength = 30.0f; // mm, the top line
    float FangZiHeight = 0.0f;  // mm, the hooks; 0 (within 0.01) for the default height
    QString Text_ABC = QStringLiteral("1.");

    void SetToDefault() { *this = TrecVyx4SymbolFangZi(); }
    // The note style becomes the default.
    void Initialize(TVyx4LineSymbolContinueStyle AContinueStyle, const QString &AText, float AHeight, float ALength);
    // The drawn part of Text_ABC.
    QString GetRealText() const;
    TVyx4VerseArray GetVerseArray() const { return GetVerseArrayFromRealText(GetRealText()); }
    // Pen width, where the text's left top goes, hook height and the bracket rectangle.
    void GetFangZiParams(float &AThickness, TGPPointF &TextOffset, float &AFangZiHeight, TGPRectF &Bounds) const;

    // "I." / "Ⅰ." .. "III." give 1 to 3; "a-b" every verse from a to b; else the integers
    // between full stops. Sorted ascending; empty when nothing reads.
    static TVyx4VerseArray GetVerseArrayFromRealText(const QString &ARealText);
    // The real text alone for the default continue types and offset, else
    // "real+<letter><offset with two decimals>".
    static QString GetABCTextFromIno(const TrecVyx4FangZiTextInfo &AInfo);
    static void GetInfoFromABCText(const QString &AText, TrecVyx4FangZiTextInfo &AInfo);

    friend bool operator==(const TrecVyx4SymbolFangZi &, const TrecVyx4SymbolFangZi &) = default;
};

// At most this many verses come from one "a-b" range; a longer range is no verse list
// (it cannot come from a real score and would only cost memory).
constexpr int32_t Vyx4FangZi_MaxVerseRange = 100;

class TVyx4SymbolFangZi : public TVyx4SymbolKind<TrecVyx4SymbolFangZi, sbstFangZi>
{
public:
    TVyx4SymbolFangZi() = default;

    static std::unique_ptr<TVyx4SymbolFangZi> Create_Full(float ALength_Full, const QString &AText, float AHeight);
    static std::unique_ptr<TVyx4SymbolFangZi> Create_Left(float ALength_Left, const QString &AText, float AHeight);
    // Without text.
    static std::unique_ptr<TVyx4SymbolFangZi> Create_Right(float ALength_Right, float AHeight);

    QString Text() const { return SymbolRec.Text_ABC; }
    bool IsFull() const { return SymbolRec.ContinueStyle == lscsFull; }
    bool IsLeft() const { return SymbolRec.ContinueStyle == lscsLeft; }
    bool IsRight() const { return SymbolRec.ContinueStyle == lscsRight; }
    TVyx4VerseArray GetVerseArray() const { return SymbolRec.GetVerseArray(); }
    // The basic index at which the volta's head stands: the second source index of a
    // right part, the first one otherwise.
    int32_t HeaderBasicIndex() const;

    // The default hook height: 0.8 line spacings of the volta text's font.
    static float GetFangZiHeight();

    // The bracket of the record with its start at the origin (a right part ends there):
    // the text as a fill item, the lines as a stroke item. ABounds is the bracket
    // rectangle; with bOnlyCalc nothing else is made.
    static void CreatePath_FangZi(const TrecVyx4SymbolFangZi &ARec, TGPRectF &ABounds, TVyx4SymbolPathItems &AItems,
                                  bool bOnlyCalc);

protected:
    void CalcBounds(TGPRectF &ABounds) override { ABounds = FBounds; }
    void BuildElements() override;
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.NoteStyleIndex = AValue; }
    void ApplyMainStyle(TVyx4NoteMainStyle AValue) override { SymbolRec.NoteStyleIndex.MainStyle = AValue; }
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.NoteStyleIndex.SubStyle = AValue; }

private:
    TGPRectF FBounds{0.0f, 0.0f, 0.0f, 0.0f};
};

using TVyx4SymbolFangZiPtr = std::unique_ptr<TVyx4SymbolFangZi>;
