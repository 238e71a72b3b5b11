/*
 * Computes and stores what the layout works out: the bounds of each symbol with its attachments,
 * the fullness of measures, the edges of lines and the spacing between neighbouring symbols. A
 * symbol's total bounds are built from its own bounds and those of its attachment groups, so both
 * must be up to date before Update_Bounds_Total runs. Attach buffer items build, style and update
 * the articulation or lyric symbol they hold. The measure code compares a duration sum with the
 * meter and can propose one that fits. Y grows downwards throughout, so a top is the smallest Y.
 */
#include "notation/Vyx4.Symbol.Common.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Lyric.h"

#include "core/KvListEdit.h"
#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>

// ---------------------------------------------------------------------------------
// Bounds and attachments

void TrecVyx4CalcInfo_BoundsInfo::SetToDefault()
{
    Black = TGPRectF();
    Layout = TGPRectF();
}

void TrecVyx4CalcInfo_BoundsInfo::MyOffset(const TGPPointF &P)
{
    Black = GPRect_Offset(Black, P);
    Layout = GPRect_Offset(Layout, P);
}

void TrecVyx4CalcInfo_BoundsInfo::MyOffsetY(float DY)
{
    Black.Y += DY;
    Layout.Y += DY;
}

void TrecVyx4CalcInfo_AttachmentsInfoItem::SetToDefault()
{
    AttachIndexArray.clear();
    Bounds.SetToDefault();
}

void TrecVyx4CalcInfo_AttachmentsInfo::SetToDefault()
{
    Lyrics.SetToDefault();
    Articulations.SetToDefault();
    Arcs.SetToDefault();
    FangZis.SetToDefault();
    Attachments.SetToDefault();
}

// The groups are joined in a fixed order: lyrics, articulations, arcs, voltas, attachments. What
// AArray held before is dropped, and an index listed in two groups appears twice.
void TrecVyx4CalcInfo_AttachmentsInfo::GetAllAttachIndexArray(std::vector<int32_t> &AArray) const
{
    AArray.clear();
    for (const TrecVyx4CalcInfo_AttachmentsInfoItem *item : {&Lyrics, &Articulations, &Arcs, &FangZis, &Attachments})
        AArray.insert(AArray.end(), item->AttachIndexArray.begin(), item->AttachIndexArray.end());
}

// Each of these initialisers writes the type and the fields of its own section only. Fields of
// other sections keep their old values, so aType has to be checked before an index is read.
void TrecVyx4CalcInfo_SymboABCTextInfo::InitializeForVoice(int32_t ABufferIndex)
{
    aType = spwabtSectionVoice;
    SectionVoice_BufferIndex = ABufferIndex;
}

void TrecVyx4CalcInfo_SymboABCTextInfo::InitializeForLyrics(int32_t AVerseBufferIndex, int32_t AVerseBufferPos)
{
    aType = spwabtSectionLyrics;
    SectionLyrics_VerseBufferIndex = AVerseBufferIndex;
    SectionLyrics_VerseBufferPos = AVerseBufferPos;
}

void TrecVyx4CalcInfo_SymboABCTextInfo::InitializeForAttachments(int32_t ABufferIndex)
{
    aType = spwabtSectionAttachments;
    SectionAttachments_BufferIndex = ABufferIndex;
}

void TrecVyx4CalcInfo_SymboABCTextInfo::InitializeForPage(int32_t ABufferIndex)
{
    aType = spwabtSectionPage;
    SectionPage_BufferIndex = ABufferIndex;
}

// ---------------------------------------------------------------------------------
// A symbol's layout results

const TrecVyx4CalcInfo_AttachmentsInfo TrecVyx4SymbolCalcInfo::Vyx4CalcInfo_NoAttachments{};
const TrecVyx5MeterAndKeyAndTempo TrecVyx4SymbolCalcInfo::Vyx4CalcInfo_DefaultMeterAndKeyAndTempo;

// The record is allocated on the first write and handed out again on later calls. SetToDefault
// frees it, so a reference obtained here must not be kept across a reset.
TrecVyx5MeterAndKeyAndTempo &TrecVyx4SymbolCalcInfo::MeterAndKeyAndTempo_ForWrite()
{
    if (!FMeterAndKeyAndTempo)
        FMeterAndKeyAndTempo = std::make_unique<TrecVyx5MeterAndKeyAndTempo>();
    return *FMeterAndKeyAndTempo;
}

void TrecVyx4SymbolCalcInfo::SetToDefault()
{
    MidiNotes.clear();
    Arc.SetToDefault();
    DV.SetToDefault();
    InfoWhenAsAttachSymbol.SetToDefault();
    FAttachmentsInfo.reset();
    Bounds_Self.SetToDefault();
    Bounds_Total.SetToDefault();
    ExtraBoundsForLyric_Left = 0.0f;
    ExtraBoundsForLyric_Right = 0.0f;
    bIsLyricVerseStart = false;
    SymbolABCTextInfo.SetToInvalid();
    FMeterAndKeyAndTempo.reset();
}

// The total starts afresh from Bounds_Self, so repeated calls do not accumulate. The steps must
// keep their order: standard height, then the groups, then the extra lyric margins.
void TrecVyx4SymbolCalcInfo::Update_Bounds_Total(bool bLyricsAlsoX, bool bStandardHeight)
{
    Bounds_Total = Bounds_Self;
    if (bStandardHeight) {
        // The layout box becomes 0.8 digit heights tall, standing on the baseline at Y = 0. This
        // comes before the joins so that attachments can still extend it; the black box keeps its
        // real height.
        const float h = DigitCoefY_ToSize(0.8f);
        Bounds_Total.Layout.Y = -h;
        Bounds_Total.Layout.Height = h;
    }
    // Without groups every group's bounds are empty, and joining them changes nothing.
    if (const TrecVyx4CalcInfo_AttachmentsInfo *groups = FAttachmentsInfo.get()) {
        for (const TrecVyx4CalcInfo_AttachmentsInfoItem *item :
             {&groups->Articulations, &groups->Arcs, &groups->FangZis, &groups->Attachments})
            Bounds_Total.MyUnion(item->Bounds, false, false);
        // The lyrics are joined last because their horizontal extent is optional. With
        // bLyricsAlsoX they get the same flags as the other groups; without it the first flag is
        // set for them alone.
        Bounds_Total.MyUnion(groups->Lyrics.Bounds, !bLyricsAlsoX, false);
    }
    // The margins are added after the joins, so they widen the joined box instead of vanishing
    // inside it: a left edge at -3 with an extra of 2 goes to -5. Both boxes get the same margin.
    if (ExtraBoundsForLyric_Left != 0.0f) {
        GPRect_SetLeft(Bounds_Total.Black, Bounds_Total.Black.X - ExtraBoundsForLyric_Left);
        GPRect_SetLeft(Bounds_Total.Layout, Bounds_Total.Layout.X - ExtraBoundsForLyric_Left);
    }
    if (ExtraBoundsForLyric_Right != 0.0f) {
        GPRect_SetRight(Bounds_Total.Black, Bounds_Total.Black.GetRight() + ExtraBoundsForLyric_Right);
        GPRect_SetRight(Bounds_Total.Layout, Bounds_Total.Layout.GetRight() + ExtraBoundsForLyric_Right);
    }
}

// The highest point among the symbol itself, its articulations and its arcs. GetArticulationsTop
// leaves the arcs out, and neither looks at voltas, lyrics or other attachments.
float TrecVyx4SymbolCalcInfo::GetArcsTop() const
{
    const TrecVyx4CalcInfo_AttachmentsInfo &groups = AttachmentsInfo();
    return std::min({Bounds_Self.Layout.Y, groups.Articulations.Bounds.Layout.Y, groups.Arcs.Bounds.Layout.Y});
}

float TrecVyx4SymbolCalcInfo::GetArticulationsTop() const
{
    return std::min(Bounds_Self.Layout.Y, AttachmentsInfo().Articulations.Bounds.Layout.Y);
}

int32_t DynArray_Add_ArticulationInfoItem(TVyx4ArticulationInfoItems &A, const TrecVyx4ArticulationInfoItem &AItem)
{
    A.push_back(AItem);
    return int32_t(A.size()) - 1;
}

void TrecVyx4ABCAttachmentsInfoWithinSectionVoice::SetToDefault()
{
    ArcInfo.SetToDefault();
    FangZiInfo.SetToDefault();
    Articulations.clear();
}

void TrecVyx4ABCAttachmentsInfoWithinSectionVoice::GetArticulationArray(TVyx4ArticulationArray &AArray) const
{
    AArray.clear();
    for (const TrecVyx4ArticulationInfoItem &item : Articulations)
        AArray.push_back(item.Articulation);
}

void TrecVyx4CoreFontAttachmentsSymbolInfoItem::SetToDefault()
{
    ShortName.clear();
    DetailName.clear();
    OffsetCoef = TGPPointF(0.0f, 0.0f);
    Transform.SetToDefault();
    // Both the upper and the lower side count as occupied until an item says otherwise.
    Ocupy = OcupySet(atotUp) | OcupySet(atotDown);
}

// ---------------------------------------------------------------------------------
// Measures

namespace {

// Tolerance for comparing duration sums. Fractions such as thirds do not add up exactly in floats:
// three times 0.3333 gives 0.9999, which must still pass as 1.
constexpr float DVEps = 0.01f;

} // namespace

void TrecVyx4MeasureInfoItem::SetToDefault()
{
    *this = TrecVyx4MeasureInfoItem();
}

// A measure without a valid meter is not full. That test comes first, because a free beat or an
// empty measure (a sum of exactly zero) counts as full under a valid meter.
bool TrecVyx4MeasureInfoItem::bDVSumIsFull() const
{
    if (!Meter_Final.IsValid())
        return false;
    if (Meter_Final.IsFreeBeat() || DVSum == 0.0f)
        return true;
    return Math_SameValue(DVEps, DVSum, Meter_Final.GetFullDV());
}

// Grades a mismatch from mild to severe. If the meter asks for 4 and the sum is 3, the result is
// detMaybe when a meter in Meters_System has a full value of 3, else detError. A sum of 3.25 that
// fits no meter is not whole and gives detBigError.
TVyx4DVErrorType TrecVyx4MeasureInfoItem::GetErrorType() const
{
    if (Meter_Final.IsFreeBeat() || DVSum == 0.0f)
        return detFine;
    if (Math_SameValue(DVEps, DVSum, Meter_Final.GetFullDV()))
        return detFine;
    for (const TrecVyx4Meter &m : Meters_System)
        if (Math_SameValue(DVEps, DVSum, m.GetFullDV()))
            return detMaybe;
    return Math_IsInteger(DVEps, DVSum) ? detError : detBigError;
}

// Looks for a meter whose length matches the notes really present. AMeter is invalidated first and
// stays so when the beat is free, nothing fits or no change is needed, so callers must test its
// validity.
void TrecVyx4MeasureInfoItem::GetNewMeterFromRealDV(TrecVyx4Meter &AMeter) const
{
    AMeter.SetToInvalid();
    if (Meter_Final.IsFreeBeat())
        return;
    TrecVyx4Meter candidate;
    candidate.SetToInvalid();
    if (Meter_Final.FenMuIs8()) {
        // Eighths count as half a unit: a sum of 3 is reached at k = 6 and gives 6/8. Sums above
        // 7.5 and an empty measure match nothing.
        for (int32_t k = 1; k <= 15; ++k)
            if (Math_SameValue(DVEps, DVSum, float(k) * 0.5f)) {
                candidate.Initialize(k, 8);
                break;
            }
    } else {
        // Here k equals the sum itself: 3 gives 3/4, while 3.5 matches nothing, as does a sum
        // above 7.
        for (int32_t k = 1; k <= 7; ++k)
            if (Math_SameValue(DVEps, DVSum, float(k))) {
                candidate.Initialize(k, 4);
                break;
            }
    }
    if (!candidate.IsValid())
        return;
    // Lengths are compared, not the written fractions, so a candidate as long as the present meter
    // is no change even if it is written differently.
    if (Math_SameValue(DVEps, candidate.GetFullDV(), Meter_Final.GetFullDV()))
        return;
    AMeter = candidate;
}

// ---------------------------------------------------------------------------------
// Lines and system lines

float TrecVyx4LineInfoItem::GetBarlineTop() const
{
    // Barline edges use the same two height coefficients as CreatePath_Barline, measured up and
    // down from the line's baseline.
    return BaselineY - DigitCoefY_ToSize(DocOptions().BarlineHeightCoef_Top);
}

float TrecVyx4LineInfoItem::GetBarlineBottom() const
{
    return BaselineY + DigitCoefY_ToSize(DocOptions().BarlineHeightCoef_Bottom);
}

// Verse indexes start at 0: with a first offset of 20 and a spacing of 12, verse 2 lies at 44.
float TrecVyx4LineInfoItem::GetLyricOffsetY(int32_t AVerseIndex) const
{
    return VertOffset_FirstLyricLine + float(AVerseIndex) * DocOptions().GetLyricTextLineTotalSpacing();
}

TQvRange TrecVyx4LineInfoItem::GetBasicIndexRangeExcludeReturn() const
{
    if (IsEmpty())
        return TQvRange::Invalid();
    TQvRange r = BasicIndexRange;
    // The return is the last symbol of the range, so only the length shrinks: 5 becomes 4. A line
    // holding just a return gives a range of length 0, whereas an empty line gives the invalid
    // range.
    if (bWithReturn)
        r.Length = r.Length > 0 ? r.Length - 1 : 0;
    return r;
}

// Maps a part to its line, or to -1 outside the parts; GetPartIndex searches the same array the
// other way.
int32_t TrecVyx4SystemLineInfoItem::GetLineIndex(int32_t APartIndex) const
{
    if (APartIndex < 0 || APartIndex >= GetPartsCount())
        return -1;
    return NonEmptyLineArray[size_t(APartIndex)];
}

int32_t TrecVyx4SystemLineInfoItem::GetPartIndex(int32_t ALineIndex) const
{
    return IntegerArray_IndexOf(NonEmptyLineArray, ALineIndex);
}

void TrecVyx4SystemLineInfoItem::GetMeterForLastMeasure(TrecVyx4Meter &AMeter) const
{
    if (MeasureMeterArray.empty())
        AMeter.SetToInvalid();
    else
        AMeter = MeasureMeterArray.back();
}

// ---------------------------------------------------------------------------------
// Attach buffer items

namespace {

// One hook shared by every attach buffer item. It is null until a creator is set, which
// InitializeForLyric triggers on demand.
TVyx4LyricSymbolCreator LyricSymbolCreator = nullptr;

} // namespace

void SetAttachBufferLyricCreator(TVyx4LyricSymbolCreator ACreator) { LyricSymbolCreator = ACreator; }

void TrecVyx4AttachBufferItem::Initialize(int32_t ASourceIndex)
{
    Initialize2_Full(ASourceIndex, -1);
}

// Also drops any symbol and offset from an earlier use, so the other initialisers call this first
// and fill in their own values afterwards. A second index of -1 marks an item with a single
// source.
void TrecVyx4AttachBufferItem::Initialize2_Full(int32_t AFirst, int32_t ALast)
{
    Symbol.reset();
    SourceIndex = AFirst;
    SourceIndex2 = ALast;
    AttachOffset = TGPPointF(0.0f, 0.0f);
}

void TrecVyx4AttachBufferItem::Initialize2_Left(int32_t AFirst, int32_t ALast)
{
    Initialize2_Full(AFirst, ALast);
}

// Swaps the ends so that SourceIndex names the symbol the item belongs to: for 3 and 7 this stores
// 7 then 3, while Initialize2_Left stores 3 then 7.
void TrecVyx4AttachBufferItem::Initialize2_Right(int32_t AFirst, int32_t ALast)
{
    Initialize2_Full(ALast, AFirst);
}

void TrecVyx4AttachBufferItem::InitializeForArticulation(int32_t ASourceIndex, TVyx4Articulation AArticulation)
{
    Initialize(ASourceIndex);
    Symbol = SymbolArticulation_Create(AArticulation, DocOptions().GetArticulationScale(AArticulation));
    // Colour and style are set before Update, so the update already works with them.
    Symbol->UpdateColorAndStyleToDefault();
    Symbol->Update(false);
}

void TrecVyx4AttachBufferItem::InitializeForLyric(int32_t ASourceIndex, const TrecVyx4SymbolLyric &ALyric,
                                                  float AVertOffset)
{
    Initialize(ASourceIndex);
    // Must follow Initialize, which zeroes the offset.
    AttachOffset = TGPPointF(0.0f, AVertOffset);
    // The lyric kind registers itself on the first lyric asked for; an explicit call
    // rather than a static initialiser, which a static library may leave out.
    if (!LyricSymbolCreator)
        SymbolLyric_RegisterAttachBufferCreator();
    // Without a creator, or when it returns nothing, the item keeps its source index and offset
    // but has no symbol.
    if (!LyricSymbolCreator)
        return;
    Symbol = LyricSymbolCreator(ALyric);
    if (!Symbol)
        return;
    Symbol->UpdateColorAndStyleToDefault();
    Symbol->Update(false);
}

// ---------------------------------------------------------------------------------
// Spacing

void TrecVyx4HorzSpacingInfoForGetAW::InitializeFromSymbol(const TVyx4Symbol *AThis, const TVyx4Symbol *ANext)
{
    // Without a symbol the record is left exactly as it was, not reset.
    if (!AThis)
        return;
    ThisSymbol_Type = AThis->SymbolType();
    ThisSymbol_Duration = AThis->GetDuration();
    ThisSymbol_DV = AThis->GetDV();
    ThisSymbol_RightWidth = AThis->RightWidth();
    ThisSymbol_NoteStyleIndex = AThis->NoteStyleIndex();
    ThisSymbol_DigitWidth = AThis->DigitSize().Width;
    ThisSymbol_bAtFullBeat_After = AThis->CalcInfo.DV.bAtFullBeat_After;
    const TrecVyx4SymbolControlOptions *options = AThis->GetControlOptionsPtr();
    // A note without control options counts as unlocked; only options that lock the coefficient
    // clear the flag.
    ThisSymbol_WithRightlineAndRightlineSpacingIsNotLocked =
        AThis->IsNote() && AThis->WithRightline() && !(options && options->RightLineSpacingCoefIsLocked());

    if (ANext) {
        NextSymbol_Type = ANext->SymbolType();
        NextSymbol_Duration = ANext->GetDuration();
        NextSymbol_DV = ANext->GetDV();
        NextSymbol_LeftWidth = ANext->LeftWidth();
        NextSymbol_NoteStyleIndex = ANext->NoteStyleIndex();
        NextSymbol_bWithLeftExtra = ANext->IsNote() && ANext->WithLeftExtra();
    } else {
        // Every neighbour field is cleared, so a reused record cannot carry widths over from an
        // earlier pair.
        NextSymbol_Type = sbstNone;
        NextSymbol_Duration = sdNone;
        NextSymbol_DV = 0.0f;
        NextSymbol_LeftWidth = 0.0f;
        NextSymbol_NoteStyleIndex = TrecVyx4NoteStyleIndex();
        NextSymbol_bWithLeftExtra = false;
    }
}

float TrecVyx4HorzSpacingInfoForGetAW::GetAWCoefForNoGap() const
{
    // A record never filled from a symbol has no digit width: no coefficient rather than
    // an infinite one.
    if (ThisSymbol_DigitWidth == 0.0f)
        return 0.0f;
    // The width at which the two symbols just touch, in digit widths of this symbol: 6 to the
    // right plus 4 to the next one's left, over a digit width of 10, gives 1.0.
    float width = ThisSymbol_RightWidth;
    if (!ThisSymbolIsLastSymbol())
        width += NextSymbol_LeftWidth;
    return width / ThisSymbol_DigitWidth;
}

// ---------------------------------------------------------------------------------
// Integer lists

void DynArray_Delete_Integer(std::vector<int32_t> &AList, int32_t AIndex, int32_t ACount)
{
    KvList_DeleteRange(AList, AIndex, ACount);
}

// An empty list takes the source whatever the index, even a negative one. Otherwise a negative
// index inserts nothing and one past the end appends: 9 put into 1, 2 gives 1, 9, 2 at index 1 and
// 1, 2, 9 at index 5.
void DynArray_InsertArray_Integer(const std::vector<int32_t> &ASource, std::vector<int32_t> &AList, int32_t AIndex)
{
    if (ASource.empty())
        return;
    if (AList.empty()) {
        AList = ASource;
        return;
    }
    if (AIndex < 0)
        return;
    if (size_t(AIndex) >= AList.size())
        AList.insert(AList.end(), ASource.begin(), ASource.end());
    else
        AList.insert(AList.begin() + AIndex, ASource.begin(), ASource.end());
}
