// Edit planners of the score model: lining up the lines of a part group. Each is a free
// function over a const model that plans its edit as text replacements (editing/README.md).
// The checks decide whether the selected lines can be aligned; the records are what the
// alignment planner works on. Every line of the group
// becomes an array of entries (its basic symbols, plus one virtual entry per right line of
// a note) keyed by the beat (AtDV) they start at; the entries of all lines at one beat are
// then moved to common columns.
#pragma once

#include "core/MyUtils.Range.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include <cstdint>
#include <vector>

enum TVyx4AlignLinesErrorItem : uint8_t {
    alrNoSelection,
    alrFirstLineIsEmpty,
    alrNoEnoughLines,
    alrNotSamePage,
    alrJustifyHorz,
    alrNoReturn,
    alrNotSameSymbolTypeAtStart,
    alrNoBarlineAtEnd,
    alrMeasureCountNotSame,
    alrMeasureDVSumNotSame,
    alrOverWidth,
};

// A set of TVyx4AlignLinesErrorItem (bit = 1 << item).
struct TVyx4AlignLinesError
{
    uint16_t Bits = 0;

    static TVyx4AlignLinesError Of(TVyx4AlignLinesErrorItem AItem)
    {
        TVyx4AlignLinesError e;
        e.Include(AItem);
        return e;
    }
    bool Has(TVyx4AlignLinesErrorItem AItem) const { return (Bits & (1u << AItem)) != 0; }
    void Include(TVyx4AlignLinesErrorItem AItem) { Bits = uint16_t(Bits | (1u << AItem)); }
    void Exclude(TVyx4AlignLinesErrorItem AItem) { Bits = uint16_t(Bits & ~(1u << AItem)); }
    bool IsEmpty() const { return Bits == 0; }
    void Clear() { Bits = 0; }
    friend bool operator==(const TVyx4AlignLinesError &A, const TVyx4AlignLinesError &B) { return A.Bits == B.Bits; }
};

// One entry of a line: a basic symbol, or (RightlineIndex >= 0) one right line of the note
// before it, which stands in the array as a symbol of its own so that its beat can take a
// column.
struct TrecVyx4LineAlignInfoItem_Symbol
{
    int32_t RightlineIndex = -1;
    int32_t SymbolIndex = -1;
    TVyx4Symbol *Symbol = nullptr; // not owned
    TVyx4SymbolType SymbolType = sbstNone;
    float RealDV = 0.0f;
    float AtDV = 0.0f;
    float PosX = 0.0f;
    float AW = 0.0f;
    float PosX_New = 0.0f;
    float AW_New = 0.0f;

    bool IsNote() const { return SymbolType == sbstNote; }
    bool IsBarline() const { return SymbolType == sbstBarline; }
    bool IsVirtualSymbol() const { return RightlineIndex >= 0; }
    int32_t GetBasicIndex() const { return SymbolIndex; }
    float GetNextPos_New() const { return PosX_New + AW_New; }
    float GetNewAWCoef() const;
    float GetSymbolRightWidth() const;
    void SetToDefault() { *this = TrecVyx4LineAlignInfoItem_Symbol(); }
};

struct TrecVyx4AtDVGroupItem
{
    float AtDV = 0.0f;
    int32_t LineArrayIndex = -1;
    TQvRange SymbolArrayIndexRange = TQvRange::Invalid();

    void SetToDefault() { *this = TrecVyx4AtDVGroupItem(); }
};

struct TrecVyx4LineAlignInfoItem_Line
{
    int32_t LineIndex = -1;
    TQvRange BasicIndexRange = TQvRange::Invalid();
    float Indent = 0.0f;
    float Indent_New = 0.0f;
    std::vector<TrecVyx4LineAlignInfoItem_Symbol> SymbolInfoArray;
    TrecVyx4AtDVGroupItem AtDVGroup_BeforeFirstNote;
    TrecVyx4AtDVGroupItem AtDVGroup_AfterLastNote;
    std::vector<TrecVyx4AtDVGroupItem> AtDVGroupArray_BetweenNotes;

    void SetToDefault() { *this = TrecVyx4LineAlignInfoItem_Line(); }
    int32_t Count() const { return int32_t(SymbolInfoArray.size()); }
    TVyx4Symbol *GetSymbol(int32_t AIndex) const;
    int32_t GetSymbolArrayIndexOfFirstNote() const;
    int32_t GetSymbolArrayIndexOfLastNote() const;
    int32_t FindNextNonVirtualSymbol(int32_t AFrom) const;
    int32_t FindFirstSymbolWithLyric() const;
    float GetLeftWidthWithLyric() const;
    float GetDistanceBetweenFirstSymbolAndFirstNote() const;
    float GetDistanceBetweenLineBoundsLeftAndFirstNote() const;
    float GetNewTotalWidth() const;
    float GetNewFixWidth() const;
    void InitAWNew();
    void InitPosXNew();
    // The entry is a note followed by exactly as many virtual entries as it has right lines.
    bool IsNoteWithRightline(int32_t AIndex) const;
    // Scales the new advances so that the line fits AWidth; with bOnlyShrink a narrower
    // line stays as it is. The factor used (1 when nothing changed); a line whose fixed
    // width alone fills AWidth cannot be fitted and keeps its widths (factor 0).
    float FitToWidth(float AWidth, bool bOnlyShrink);
    void UpdateAtDVGroup_BeforeFirstNote(int32_t ALineArrayIndex);
    void UpdateAtDVGroupArray_BetweenNotes(int32_t ALineArrayIndex);
    void UpdateAtDVGroup_AfterLastNote(int32_t ALineArrayIndex);
};

struct TrecVyx4AllLineAlignInfo
{
    std::vector<TrecVyx4LineAlignInfoItem_Line> AllLineInfoArray;
    std::vector<TrecVyx4AtDVGroupItem> AtDVGroupArray_BeforeFirstNote;
    std::vector<TrecVyx4AtDVGroupItem> AtDVGroupArray_AfterLastNote;
    std::vector<TrecVyx4AtDVGroupItem> AtDVGroupArray_BetweenNotes;
    std::vector<std::vector<TrecVyx4AtDVGroupItem>> AtDVGroupArrayArray_BetweenNotes;
    float AWFactorWhenFitWidth = 1.0f;

    void SetToDefault() { *this = TrecVyx4AllLineAlignInfo(); }
    void InitAWNew();
    void InitPosXNew();
    bool AllLineIndentAreSame(float &AValue) const;
    float GetMaxDistanceBetweenLineBoundsLeftAndFirstNote() const;
    void UpdateNewIndent(bool bForceIndent, float AForceIndentValue);
    // False when some line could not be fitted (its fixed width alone is too wide).
    bool FitToWidth(float AWidth, bool bOnlyShrink);
    void UpdateAtDVGroupArray_BeforeFirstNote();
    void UpdateAtDVGroupArray_AfterLastNote();
    void UpdateAtDVGroupArray_BetweenNotes();
    void UpdateAtDVGroupArrayArray_BetweenNotes();
};

// The non-empty lines of the range, ascending; none for a bad range.
void AlignLines_GetLinesFromLineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                      std::vector<int32_t> &ALines);
// Whether the lines can be aligned: at least two on one page, each ending its paragraph
// and with a barline, starting with symbols of one type, with as many measures of the
// same durations. The errors found; false when there are any.
bool CheckBeforeAlignLines_Lines(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ALines,
                                 int32_t &ALineCount, TVyx4AlignLinesError &AErrors, int32_t &AMeasureCountPerLine);
// The checks on the selected lines; without bProcessAlignLines only those that the other
// steps of the part-group command (indent, brace, part names) need.
TVyx4AlignLinesError CheckBeforeAlignLines_Selection(const TVyx4SimpleBuffer &AModel, bool bProcessAlignLines);
// The message that explains the errors to the user, one line per error; empty for none.
void AlignLines_GetErrorsMessageFromErrors(TVyx4AlignLinesError AErrors, QString &AText);
// The lines' entries of one beat put on common columns, written as locked advance-width
// coefficients (with right-line spacing) and paragraph indents (with bForceIndent every
// line takes AForceIndentValue). AErrors holds alrOverWidth when a line had to shrink.
bool CanAlignLines_NewMethod(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &ALines,
                             TrecVyx4AllLineAlignInfo &AAllLineAlignInfo, TVyx4ABCTextReplaceItems &ATextReplaceItems,
                             TVyx4AlignLinesError &AErrors, bool bForceIndent, float AForceIndentValue);
