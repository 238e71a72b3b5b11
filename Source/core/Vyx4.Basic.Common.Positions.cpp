// Page positions, caret, selection, highlight, the attachments operation and the view
// status.
#include "core/Vyx4.Basic.Common.h"

#include "core/KvNumberText.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------------------
// Page positions
// ---------------------------------------------------------------------------------------

TrecVyx4PagePos TrecVyx4PagePos::Create(int32_t APageIndex, const TGPPointF &APosAtPage)
{
    TrecVyx4PagePos p;
    p.Initialize(APageIndex, APosAtPage);
    return p;
}

void TrecVyx4PagePos::Initialize(int32_t APageIndex, const TGPPointF &APosAtPage)
{
    PageIndex = APageIndex;
    PosAtPage = APosAtPage;
}

void TrecVyx4PagePos::SetToDefault()
{
    Initialize(0, TGPPointF(0.0f, 0.0f));
}

void TrecVyx4PagePos::SetToInvalid()
{
    Initialize(-1, TGPPointF(0.0f, 0.0f));
}

QString TrecVyx4PagePos::ToABCText() const
{
    // The index is widened to 64 bits before 1 is added, so the largest int32 does not overflow.
    // Page index 0 is written as 1, and an invalid position (-1) as 0.
    return QLatin1Char('@') + QString::number(int64_t(PageIndex) + 1) + QLatin1Char(',')
           + FormatFixed(double(PosAtPage.X), 2) + QLatin1Char(',') + FormatFixed(double(PosAtPage.Y), 2);
}

void PagePos_ToPoint(const std::vector<TGPRectF> &APageRects, const TrecVyx4PagePos &APagePos, TGPPointF &APoint)
{
    // Set before the range check, so the early return already carries the "no such page" answer.
    // An empty page list takes that path for any index.
    APoint = TGPPointF(-1.0f, -1.0f);
    if (APagePos.PageIndex < 0 || size_t(APagePos.PageIndex) >= APageRects.size())
        return;
    const TGPRectF &r = APageRects[size_t(APagePos.PageIndex)];
    // Page-relative to plane coordinates: with the page rectangle at (215, 5), the position (10,
    // 20) becomes (225, 25). PagePos_FromPoint does the reverse.
    APoint = TGPPointF(APagePos.PosAtPage.X + r.X, APagePos.PosAtPage.Y + r.Y);
}

void PagePos_FromPoint(const std::vector<TGPRectF> &APageRects, const TGPPointF &APoint, TrecVyx4PagePos &APagePos)
{
    // A point in the gap between pages matches no rectangle, so the result stays invalid with page
    // index -1.
    APagePos.SetToInvalid();
    // The loop has no break on purpose of the result: where rectangles overlap, a later hit
    // overwrites an earlier one. Stopping at the first hit would change which page is reported.
    for (size_t i = 0; i < APageRects.size(); ++i) {
        const TGPRectF &r = APageRects[i];
        if (r.Contains(APoint))
            APagePos.Initialize(int32_t(i), TGPPointF(APoint.X - r.X, APoint.Y - r.Y));
    }
}

void TrecVyx4RectAtPage::Initialize(int32_t APageIndex, const TGPRectF &ARectAtPage)
{
    PageIndex = APageIndex;
    Rect = ARectAtPage;
}

void TrecVyx4RectAtPage::SetToInvalid()
{
    Initialize(-1, TGPRectF(0.0f, 0.0f, 0.0f, 0.0f));
}

bool TrecVyx4RectAtPage::IsValid() const
{
    // Negative sizes fail as well as zero ones, so a rectangle built from two corners in reverse
    // order has to be normalised before it is stored here.
    return PageIndex >= 0 && Rect.Width > FLT_EPSILON && Rect.Height > FLT_EPSILON;
}

// ---------------------------------------------------------------------------------------
// Caret and selection
// ---------------------------------------------------------------------------------------

TrecVyx4CaretPos_Index TrecVyx4CaretPos_Index::Create(int32_t ABasicIndex, bool AbRight)
{
    TrecVyx4CaretPos_Index c;
    c.Initialize(ABasicIndex, AbRight);
    return c;
}

void TrecVyx4CaretPos_Index::Initialize(int32_t ABasicIndex, bool AbRight)
{
    BasicIndex = ABasicIndex;
    bRight = AbRight;
}

void TrecVyx4CaretPos_Index::SetToDefault()
{
    Initialize(0, false);
}

bool TrecVyx4CaretPos_Index::EqualWith(const TrecVyx4CaretPos_Index &ACaretPos) const
{
    // Compares how the carets are stored, not where they stand: right of symbol 4 and left of
    // symbol 5 are the same gap, yet they are unequal here. Compare GetRightPos for the place.
    return BasicIndex == ACaretPos.BasicIndex && bRight == ACaretPos.bRight;
}

int32_t TrecVyx4CaretPos_Index::GetRightPos() const
{
    // Right of symbol 4 and left of symbol 5 both give 5. Selection arithmetic uses this value
    // because it makes the two ways of storing a caret comparable.
    return bRight ? BasicIndex + 1 : BasicIndex;
}

int32_t TrecVyx4CaretPos_Index::GetLeftPos() const
{
    // One less than GetRightPos in both cases, so a caret before the first symbol gives -1 and
    // callers must expect that.
    return bRight ? BasicIndex : BasicIndex - 1;
}

void TrecVyx4Selection::Initialize(const TrecVyx4CaretPos_Index &ACaretPos_Start,
                                   const TrecVyx4CaretPos_Index &ACaretPos_End)
{
    // The ends are stored as given, even when the end lies before the start. IsInvert and the head
    // and tail getters sort that out later.
    CaretPos_Start = ACaretPos_Start;
    CaretPos_End = ACaretPos_End;
}

void TrecVyx4Selection::InitializeToEmpty(int32_t ABasicIndex, bool AbRight)
{
    InitializeToEmpty(TrecVyx4CaretPos_Index::Create(ABasicIndex, AbRight));
}

void TrecVyx4Selection::InitializeToEmpty(const TrecVyx4CaretPos_Index &ACaretPos)
{
    Initialize(ACaretPos, ACaretPos);
}

void TrecVyx4Selection::SetToDefault()
{
    InitializeToEmpty(0, false);
}

bool TrecVyx4Selection::IsInvert() const
{
    // Compares gaps, not symbol indices, since the two carets may be stored with different sides.
    // An empty selection is not inverted, so its head is CaretPos_Start.
    return CaretPos_End.GetRightPos() < CaretPos_Start.GetRightPos();
}

TrecVyx4CaretPos_Index TrecVyx4Selection::GetCaretPosForHead() const
{
    return IsInvert() ? CaretPos_End : CaretPos_Start;
}

TrecVyx4CaretPos_Index TrecVyx4Selection::GetCaretPosForTail() const
{
    return IsInvert() ? CaretPos_Start : CaretPos_End;
}

// Example: a start right of symbol 2 gives a = 3 and an end left of symbol 7 gives b = 7, so the
// range begins at 3 and holds 4 symbols, 3 to 6. Swapping the carets gives the same range.
TQvRange TrecVyx4Selection::GetBasicIndexRange() const
{
    const int32_t a = CaretPos_Start.GetRightPos();
    const int32_t b = CaretPos_End.GetRightPos();
    // An empty range begins at the start caret's own symbol, not at its gap: a caret right of
    // symbol 4 yields start 4 with length 0, although its gap is 5.
    if (a == b)
        return TQvRange::Create(CaretPos_Start.BasicIndex, 0);
    // The subtraction is done in 64 bits, so carets far apart cannot overflow before the absolute
    // value is taken.
    return TQvRange::Create(a < b ? a : b, int32_t(std::llabs(int64_t(a) - b)));
}

bool TrecVyx4Selection::IsEmpty() const
{
    // Decided by the range and not by EqualWith, so carets stored as right of 4 and left of 5
    // count as empty.
    return GetBasicIndexRange().IsInvalidOrEmpty();
}

void TrecVyx4Selection::Clear()
{
    // Collapses to the drawn caret, which for an inverted selection is its head. The argument
    // refers to this object's own CaretPos_End: the start is assigned from it first, then the end
    // from itself.
    InitializeToEmpty(CaretPos_End);
}

void TrecVyx4Selection::ClearToHead()
{
    InitializeToEmpty(GetCaretPosForHead());
}

void TrecVyx4Selection::ClearToTail()
{
    InitializeToEmpty(GetCaretPosForTail());
}

bool TrecVyx4Selection::AdjustCaretPos(int32_t AOffset)
{
    // A caret left of symbol 5 has left position 4, so an offset of 1 puts it right of symbol 5,
    // one step on. There is no upper limit here, as the number of symbols is not known; the caller
    // has to check it.
    const int32_t n = GetCaretLeftPos() + AOffset;
    // The selection is replaced even when the result is false. With n = -1 the caret still reports
    // gap 0, the place before the first symbol.
    InitializeToEmpty(n, true);
    return n >= 0;
}

// ---------------------------------------------------------------------------------------
// Highlight
// ---------------------------------------------------------------------------------------

void TrecVyx4Highlight::Initialize(int32_t ABasicIndex, int32_t AAttachIndex, int32_t APageSymbolIndex)
{
    BasicIndex = ABasicIndex;
    AttachIndex = AAttachIndex;
    PageSymbolIndex = APageSymbolIndex;
}

// These three set one index and reset the others to -1, so at most one kind is highlighted.
// Initialize itself does not enforce this.
void TrecVyx4Highlight::InitializeToBasic(int32_t AIndex) { Initialize(AIndex, -1, -1); }
void TrecVyx4Highlight::InitializeToAttach(int32_t AIndex) { Initialize(-1, AIndex, -1); }
void TrecVyx4Highlight::InitializeToPage(int32_t AIndex) { Initialize(-1, -1, AIndex); }
void TrecVyx4Highlight::Clear() { Initialize(-1, -1, -1); }

bool TrecVyx4Highlight::Offset(int32_t AOffset)
{
    // No bounds are applied: index 0 moved by -1 becomes -1, which reads as empty, while the call
    // still returns true. Callers have to limit the offset.
    if (BasicIndex >= 0)
        BasicIndex += AOffset;
    else if (AttachIndex >= 0)
        AttachIndex += AOffset;
    else if (PageSymbolIndex >= 0)
        PageSymbolIndex += AOffset;
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Attachments operation
// ---------------------------------------------------------------------------------------

int32_t TMyEnum_IntegerOrSingleOrColor::Value_Integer() const
{
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, which a pointer
    // cast would do. After SetValue_Single(1.0f), Bits is 0x3F800000 and this returns 1065353216.
    int32_t v;
    std::memcpy(&v, &Bits, sizeof v);
    return v;
}

float TMyEnum_IntegerOrSingleOrColor::Value_Single() const
{
    float v;
    std::memcpy(&v, &Bits, sizeof v);
    return v;
}

void TMyEnum_IntegerOrSingleOrColor::SetValue_Integer(int32_t AValue)
{
    std::memcpy(&Bits, &AValue, sizeof Bits);
}

void TMyEnum_IntegerOrSingleOrColor::SetValue_Single(float AValue)
{
    std::memcpy(&Bits, &AValue, sizeof Bits);
}

void TrecVyx5AttachmentsOperation::SetToDefault()
{
    bSelectingAreaMode = false;
    SelectingArea.SetToInvalid();
    Objects = 0;
    AType = aotSetColor;
    Data.Bits = 0;
}

void TrecVyx5AttachmentsOperation::InitializeForSelectingAreaMode(const TrecVyx4RectAtPage &ASelectingArea)
{
    // Must come first, because it clears the mode and the area set below. For the same reason the
    // argument must not be this record's own SelectingArea. Objects is left empty, so the caller
    // fills in Objects, AType and Data afterwards.
    SetToDefault();
    bSelectingAreaMode = true;
    SelectingArea = ASelectingArea;
}

// ---------------------------------------------------------------------------------------
// View status
// ---------------------------------------------------------------------------------------

namespace {

// Until ViewStatus_SetToDefault runs, this holds only the member initializers, with the show flags
// off and the colours 0.
TrecVyx4ViewStatus g_ViewStatus;

// The one list of show flags behind the default, all and none settings; a flag missing here is
// skipped by all three. An index past the end gives nullptr, which ends the loop in
// AuxInfoVisible_SetEvery.
bool *AuxInfoShowFlags(TrecVyx4AuxInfo &AInfo, size_t i)
{
    bool *flags[] = {
        &AInfo.bShowBarNumber,         &AInfo.bShowLineNumber,         &AInfo.bShowPageNumber,
        &AInfo.bShowRulesCheckLyricMarker, &AInfo.bShowGrid,           &AInfo.bShowPageMarginMarker,
        &AInfo.bShowHidedSymbol,       &AInfo.bShowSymbolAttachIndicator, &AInfo.bShowAWCoefLockedMarker,
        &AInfo.bShowReturnSymbol,      &AInfo.bShowLyricVerseStart,    &AInfo.bShowAttachmentsSymbol,
        &AInfo.bShowPageSymbol,
    };
    return i < std::size(flags) ? flags[i] : nullptr;
}

void AuxInfoVisible_SetEvery(TrecVyx4AuxInfo &AInfo, bool AValue)
{
    for (size_t i = 0; bool *flag = AuxInfoShowFlags(AInfo, i); ++i)
        *flag = AValue;
}

constexpr TGPColor WithAlpha(TGPColor AColor, uint8_t AAlpha)
{
    // Replaces the top byte and keeps red, green and blue: 0xFF808080 with alpha 192 becomes
    // 0xC0808080.
    return (AColor & 0x00FFFFFFu) | (TGPColor(AAlpha) << 24);
}

} // namespace

TGPColor TrecVyx4AuxInfo::GetBarNumberColor(int32_t AErrorType) const
{
    if (AErrorType == 0)
        return Color_BarNumber[0];
    if (AErrorType == 1)
        return Color_BarNumber[1];
    // Negative error types land here too, so no value can index outside the three colours.
    return Color_BarNumber[2];
}

void AuxInfoVisible_SetToDefault(TrecVyx4AuxInfo &AInfo)
{
    AuxInfoVisible_SetEvery(AInfo, true);
    // Has to follow the call above, which switches the grid on with the rest.
    AInfo.bShowGrid = false;
}

void AuxInfoVisible_SetAll(TrecVyx4AuxInfo &AInfo)
{
    AuxInfoVisible_SetEvery(AInfo, true);
}

void AuxInfoVisible_SetNone(TrecVyx4AuxInfo &AInfo)
{
    AuxInfoVisible_SetEvery(AInfo, false);
}

void AuxInfo_SetToDefault(TrecVyx4AuxInfo &AInfo)
{
    AInfo.BarNumberOffsetCoef = TGPPointF(-0.5f, -2.5f);
    // The order is the one GetBarNumberColor indexes: grey for error type 0, blue for 1, red for
    // the others.
    AInfo.Color_BarNumber = {WithAlpha(0xFF808080u, 192), WithAlpha(0xFF0000FFu, 192), WithAlpha(0xFFFF0000u, 192)};
    AInfo.Color_RulesCheckMarker = WithAlpha(0xFFFF0000u, 128);
    AInfo.Color_LyricVerseStart = WithAlpha(0xFF808080u, 96);
    AInfo.Color_AttachmentsSymbol = WithAlpha(0xFFA52A2Au, 32);
    AInfo.Color_PageSymbol = WithAlpha(0xFFFFFF00u, 48);
    AuxInfoVisible_SetToDefault(AInfo);
}

void TrecVyx4ViewStatus::SetToDefault()
{
    PageColumnCount = 0;
    Color_HighlightBackGnd = 0x800000FFu;
    Color_HighlightForeGnd = 0xFFF0F8FFu;
    PageGapX = 5.0f;
    PageGapY = 5.0f;
    AWCoefGridFactor = 0.25f;
    AuxInfo_SetToDefault(AuxInfo);
    bShowAdjustAWWindow = false;
    bDVGroupLookBack = true;
    bAllNotesMustBe4th = true;
    bStartAtFullBeat = true;
    LyricLockMode = llmAuto;
    bNewFileVersion = true;
    FileLocationInfo.SetToDefault();
    bHighlightedMode = false;
}

TrecVyx4ViewStatus &ViewStatus()
{
    return g_ViewStatus;
}

void ViewStatus_SetToDefault()
{
    // Resets the record in place, so references taken earlier from ViewStatus() stay valid and see
    // the defaults.
    g_ViewStatus.SetToDefault();
}
