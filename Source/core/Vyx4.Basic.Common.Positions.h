// Page positions, caret, selection, highlight, the attachments operation and the view
// status.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "core/MyUtils.Range.h"
#include "core/Vyx4.Basic.DocOptions.FileLocationInfo.h"
#include "platform/gp/GpTypes.h"

// ---------------------------------------------------------------------------------------
// Positions, caret, selection and highlight
// ---------------------------------------------------------------------------------------

struct TrecVyx4PagePos
{
    int32_t PageIndex = 0;  // 0-based; -1 invalid
    TGPPointF PosAtPage;    // mm from the page's left-top corner

    static TrecVyx4PagePos Create(int32_t APageIndex, const TGPPointF &APosAtPage);
    void Initialize(int32_t APageIndex, const TGPPointF &APosAtPage);
    void SetToDefault();
    void SetToInvalid();
    bool IsValid() const { return PageIndex >= 0; }
    // "@page,x,y" with the page counted from 1.
    QString ToABCText() const;
};

// APoint := the page position in the plane of all page rectangles; (-1, -1) for a page
// index outside the array.
void PagePos_ToPoint(const std::vector<TGPRectF> &APageRects, const TrecVyx4PagePos &APagePos, TGPPointF &APoint);
// The page containing APoint (left and top edges inclusive); the last containing page wins.
void PagePos_FromPoint(const std::vector<TGPRectF> &APageRects, const TGPPointF &APoint, TrecVyx4PagePos &APagePos);

struct TrecVyx4RectAtPage
{
    int32_t PageIndex = -1;
    TGPRectF Rect;

    void Initialize(int32_t APageIndex, const TGPRectF &ARectAtPage);
    void SetToInvalid();
    void SetToDefault() { SetToInvalid(); }
    bool IsValid() const;
};

struct TrecVyx4CaretPos_Index
{
    int32_t BasicIndex = 0;
    bool bRight = false; // the caret stands on the right side of that symbol

    static TrecVyx4CaretPos_Index Create(int32_t ABasicIndex, bool AbRight);
    void Initialize(int32_t ABasicIndex, bool AbRight);
    void SetToDefault();
    bool EqualWith(const TrecVyx4CaretPos_Index &ACaretPos) const;

    int32_t GetEditPos() const { return BasicIndex; }
    // The position between symbols (0 before the first) at which the caret stands.
    int32_t GetRightPos() const;
    // The symbol to the caret's left.
    int32_t GetLeftPos() const;
};

struct TrecVyx4Selection
{
    TrecVyx4CaretPos_Index CaretPos_Start;
    TrecVyx4CaretPos_Index CaretPos_End; // where the caret is drawn

    void Initialize(const TrecVyx4CaretPos_Index &ACaretPos_Start, const TrecVyx4CaretPos_Index &ACaretPos_End);
    void InitializeToEmpty(int32_t ABasicIndex, bool AbRight);
    void InitializeToEmpty(const TrecVyx4CaretPos_Index &ACaretPos);
    void SetToDefault();
    void SetToDocStart() { SetToDefault(); }

    const TrecVyx4CaretPos_Index &GetCaretPos() const { return CaretPos_End; }
    int32_t GetCaretEditPos() const { return CaretPos_End.GetEditPos(); }
    int32_t GetCaretRightPos() const { return CaretPos_End.GetRightPos(); }
    int32_t GetCaretLeftPos() const { return CaretPos_End.GetLeftPos(); }

    bool IsInvert() const; // the selection runs backwards
    TrecVyx4CaretPos_Index GetCaretPosForHead() const;
    TrecVyx4CaretPos_Index GetCaretPosForTail() const;
    // The basic symbols between the two carets.
    TQvRange GetBasicIndexRange() const;
    bool IsEmpty() const;

    void Clear();
    void ClearToHead();
    void ClearToTail();
    // An empty selection right of symbol (caret left position + AOffset); false when that
    // index is negative.
    bool AdjustCaretPos(int32_t AOffset);
};

struct TrecVyx4Highlight
{
    int32_t BasicIndex = -1;
    int32_t AttachIndex = -1;
    int32_t PageSymbolIndex = -1;

    void Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex);
    void InitializeToBasic(int32_t AIndex);
    void InitializeToAttach(int32_t AIndex);
    void InitializeToPage(int32_t AIndex);
    void Clear();
    void SetToDefault() { Clear(); }

    bool IsEmpty_Basic() const { return BasicIndex < 0; }
    bool IsEmtpy_Attach() const { return AttachIndex < 0; }
    bool IsEmtpy_Page() const { return PageSymbolIndex < 0; }
    bool IsBasic() const { return BasicIndex >= 0; }
    bool IsAttach() const { return AttachIndex >= 0; }
    bool IsPage() const { return PageSymbolIndex >= 0; }
    bool IsEmpty() const { return BasicIndex < 0 && AttachIndex < 0 && PageSymbolIndex < 0; }
    // Moves whichever index is set (basic, else attach, else page); false when none is.
    bool Offset(int32_t AOffset);
};

// One 4-byte value read as an integer, a float or a colour.
struct TMyEnum_IntegerOrSingleOrColor
{
    uint32_t Bits = 0;

    int32_t Value_Integer() const;
    float Value_Single() const;
    TGPColor Value_Color() const { return Bits; }
    void SetValue_Integer(int32_t AValue);
    void SetValue_Single(float AValue);
    void SetValue_Color(TGPColor AValue) { Bits = AValue; }
};

enum TVyx5AttachmentsOperationObject : uint8_t {
    aooAttachText,
    aooAttachExtend,
    aooAttachBranch,
    aooAttachOften,
    aooAttachDynamic,
};
// A set of TVyx5AttachmentsOperationObject: bit (1 << value).
using TVyx5AttachmentsOperationObjectSet = uint8_t;
constexpr TVyx5AttachmentsOperationObjectSet AttachmentsOperationObjectSet_All = 0x1F;
constexpr TVyx5AttachmentsOperationObjectSet AttachmentsOperationObject_Bit(TVyx5AttachmentsOperationObject A)
{
    return TVyx5AttachmentsOperationObjectSet(1u << A);
}

enum TVyx5AttachmentsOperationType : uint8_t {
    aotDelete,
    aotMoveUp,
    aotMoveDown,
    aotMoveLeft,
    aotMoveRight,
    aotSetPosX,
    aotSetPosY,
    aotEnlarge,
    aotNarrow,
    aotSetScaleXY,
    aotSetColor,
    aotCopyToClipboard,
};

struct TrecVyx5AttachmentsOperation
{
    bool bSelectingAreaMode = false;
    TrecVyx4RectAtPage SelectingArea;
    TVyx5AttachmentsOperationObjectSet Objects = 0;
    TVyx5AttachmentsOperationType AType = aotSetColor;
    TMyEnum_IntegerOrSingleOrColor Data;

    void SetToDefault();
    void InitializeForSelectionMode() { SetToDefault(); }
    void InitializeForSelectingAreaMode(const TrecVyx4RectAtPage &ASelectingArea);
};

// ---------------------------------------------------------------------------------------
// View status: display settings of the score view, never saved
// ---------------------------------------------------------------------------------------

enum TVyx4LyricLockMode : uint8_t { llmAuto, llmYes, llmNo };

// Auxiliary information drawn on the pages.
struct TrecVyx4AuxInfo
{
    bool bShowBarNumber = false;
    TGPPointF BarNumberOffsetCoef{-0.5f, -2.5f}; // digit sizes, from the measure's first symbol
    // Rules-check bar numbers by the measure's error type: 0, 1, any other.
    std::array<TGPColor, 3> Color_BarNumber{};
    bool bShowLineNumber = false;
    bool bShowPageNumber = false;
    TGPColor Color_RulesCheckMarker = 0;
    bool bShowRulesCheckLyricMarker = false;
    bool bShowGrid = false;
    bool bShowPageMarginMarker = false;
    bool bShowHidedSymbol = false;
    bool bShowSymbolAttachIndicator = false;
    bool bShowAWCoefLockedMarker = false;
    bool bShowReturnSymbol = false;
    bool bShowLyricVerseStart = false;
    TGPColor Color_LyricVerseStart = 0;
    bool bShowAttachmentsSymbol = false;
    TGPColor Color_AttachmentsSymbol = 0;
    bool bShowPageSymbol = false;
    TGPColor Color_PageSymbol = 0;

    // The colour of a rules-check bar number for a measure's error type.
    TGPColor GetBarNumberColor(int32_t AErrorType) const;
};

// Colours and offset, then AuxInfoVisible_SetToDefault.
void AuxInfo_SetToDefault(TrecVyx4AuxInfo &AInfo);
// All 13 show flags on except the grid.
void AuxInfoVisible_SetToDefault(TrecVyx4AuxInfo &AInfo);
void AuxInfoVisible_SetAll(TrecVyx4AuxInfo &AInfo);
void AuxInfoVisible_SetNone(TrecVyx4AuxInfo &AInfo);

struct TrecVyx4ViewStatus
{
    int32_t PageColumnCount = 0; // 0: as many as fit
    TGPColor Color_HighlightBackGnd = 0;
    TGPColor Color_HighlightForeGnd = 0;
    float PageGapX = 5.0f;
    float PageGapY = 5.0f;
    float AWCoefGridFactor = 0.25f; // normal digit widths
    TrecVyx4AuxInfo AuxInfo;
    bool bShowAdjustAWWindow = false;
    bool bDVGroupLookBack = true;
    bool bAllNotesMustBe4th = true;
    bool bStartAtFullBeat = true;
    TVyx4LyricLockMode LyricLockMode = llmAuto;
    bool bNewFileVersion = true;
    TrecVyx4FileLocationInfo FileLocationInfo;
    bool bHighlightedMode = false;

    void SetToDefault();
};

// The one view-status record of the process (GUI thread only).
TrecVyx4ViewStatus &ViewStatus();
void ViewStatus_SetToDefault();

// From a number, range-checked like every EnumFromOrd overload of Vyx4.Basic.Common.h.
bool EnumFromOrd(int32_t AValue, TVyx4LyricLockMode &AResult);
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationObject &AResult);
bool EnumFromOrd(int32_t AValue, TVyx5AttachmentsOperationType &AResult);
bool AttachmentsOperationObjectSet_FromInt(int32_t AValue, TVyx5AttachmentsOperationObjectSet &AResult);
