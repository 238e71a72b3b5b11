// Attach branches in the score: the measure a branch belongs to, whether it is played, its
// brackets at line ends, its notes for playback, and the automatic alignment that gives
// each branch symbol the page X of the same beat in the main voice (layout step 14).
#include "core/MyUtils.Math.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float BranchEps = 0.01f;
// A branch counts as above its anchor when it stands this much higher (mm).
constexpr float BranchAboveMargin = 3.0f;
// The room kept beside symbols that have no beat of their own (mm).
constexpr float BranchSideGap = 1.5f;
// Where the advance of a branch's last note reaches: far past any page, so that the
// branch's last note keeps the room it needs whatever follows (mm).
constexpr float BranchOpenEndX = 1000.0f;
// The least coefficient a branch symbol is given, as other coefficient writers keep.
constexpr float BranchMinCoef = 0.01f;

float BranchSymbolDigitWidth(const TVyx4Symbol *ASymbol) { return ASymbol ? ASymbol->DigitSize().Width : 0.0f; }

// Distance in digit widths from beat AB0 to beat AB over a stretch of AC digit widths that
// covers ASpan beats; a beat boundary of the grid AU inside the stretch carries an extra gap.
float BranchBeatOffset(float AU, float AC, float AB, float ASpan, float AB0)
{
    if (Math_SameValue(BranchEps, AB, AB0) || ASpan <= 0.0f)
        return 0.0f;
    if (AU <= 0.0f)
        return (AB - AB0) * AC / ASpan;
    const float g = Math_NextGridValue(BranchEps, AU, AB0);
    if (g <= AB0 + ASpan + BranchEps) {
        const float m = std::max(0.15f * AC, 0.5f);
        const float r = (AC - m) / ASpan;
        if (AB < g - BranchEps)
            return (AB - AB0) * r;
        return (g - AB0) * r + m + (AB - g) * r;
    }
    return (AB - AB0) * AC / ASpan;
}

} // namespace

TrecVyx4AttachBranchData *TVyx4SimpleBuffer::AttachBranch_GetDataPtr(int32_t AAttachBranch) const
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return nullptr;
    auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(Attach_GetSymbol(AAttachBranch));
    return branch ? branch->GetDataPtr(false) : nullptr;
}

int32_t TVyx4SimpleBuffer::AttachBranch_GetMeasureCount(int32_t AAttachBranch) const
{
    const TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    return data ? data->GetMeasureCount() : 0;
}

bool TVyx4SimpleBuffer::AttachBranch_StartsWithKuoHao(int32_t AAttachBranch) const
{
    const TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    return data && data->StartsWithKuoHao();
}

bool TVyx4SimpleBuffer::AttachBranch_EndsWithKuoHao(int32_t AAttachBranch) const
{
    const TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    return data && data->EndsWithKuoHao();
}

bool TVyx4SimpleBuffer::AttachBranch_LeftKuoHaoOnly(int32_t AAttachBranch) const
{
    return AttachBranch_StartsWithKuoHao(AAttachBranch) && !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TVyx4SimpleBuffer::AttachBranch_RightKuoHaoOnly(int32_t AAttachBranch) const
{
    return AttachBranch_EndsWithKuoHao(AAttachBranch) && !AttachBranch_StartsWithKuoHao(AAttachBranch);
}

bool TVyx4SimpleBuffer::AttachBranch_NoKuoHao(int32_t AAttachBranch) const
{
    return Attach_IsAttachBranch(AAttachBranch) && !AttachBranch_StartsWithKuoHao(AAttachBranch) &&
           !AttachBranch_EndsWithKuoHao(AAttachBranch);
}

bool TVyx4SimpleBuffer::AttachBranch_AboveBasicSymbol(int32_t AAttachBranch) const
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TVyx4Symbol *branch = Attach_GetSymbol(AAttachBranch);
    const TVyx4Symbol *anchor = Attach_GetBasicSymbol(AAttachBranch);
    return branch && anchor && branch->Pos().Y + BranchAboveMargin < anchor->Pos().Y;
}

int32_t TVyx4SimpleBuffer::AttachBranch_GetMeasureOfAttachTo(int32_t AAttachBranch) const
{
    if (!Attach_IsAttachBranch(AAttachBranch))
        return -1;
    const int32_t anchorIndex = Attach_GetBasicIndex(AAttachBranch);
    const int32_t m = GetMeasureIndexFromBasicIndex(anchorIndex);
    TVyx4Symbol *anchor = Basic_GetSymbol(anchorIndex);
    TVyx4Symbol *branch = Attach_GetSymbol(AAttachBranch);
    if (m < 0 || !anchor || !branch)
        return m;
    if (anchorIndex == Measure_GetLastBasicIndex(m) && anchor->BoundsWithPos().GetRight() <= branch->BoundsWithPos().X &&
        !IsLastMeasureOfLine(m))
        return m + 1;
    return m;
}

void TVyx4SimpleBuffer::GetAttachBranches_AttachToMeasure(int32_t AMeasure, std::vector<int32_t> &AIndexes) const
{
    AIndexes.clear();
    if (!Measure_CheckIndex(AMeasure))
        return;
    for (int32_t a = 0; a < Attach_GetCount(); ++a)
        if (Attach_IsAttachBranch(a) && AttachBranch_GetMeasureOfAttachTo(a) == AMeasure)
            AIndexes.push_back(a);
}

int32_t TVyx4SimpleBuffer::GetAttachBranch_AttachToMeasure_ForPlay(int32_t AMeasure) const
{
    std::vector<int32_t> branches;
    GetAttachBranches_AttachToMeasure(AMeasure, branches);
    if (branches.size() != 1 || !AttachBranch_AboveBasicSymbol(branches.front()))
        return -1;
    return branches.front();
}

namespace {

// Some measure m of the line has a playable branch for which ATest holds.
template <typename TTest>
bool BranchAnyPlayableOnLine(const TVyx4SimpleBuffer &AModel, int32_t ALineIndex, TTest ATest)
{
    const TQvRange measures = AModel.Line_GetMeasureRange(ALineIndex);
    if (!AModel.Measure_CheckIndex(measures) || measures.IsInvalidOrEmpty())
        return false;
    for (int32_t m = measures.StartIndex; m <= measures.GetEndIndex(); ++m) {
        const int32_t branch = AModel.GetAttachBranch_AttachToMeasure_ForPlay(m);
        if (branch >= 0 && ATest(branch, m, measures))
            return true;
    }
    return false;
}

} // namespace

bool TVyx4SimpleBuffer::AttachBranchWithLeftKuoHaoIsAtLineEnd(int32_t ALineIndex) const
{
    return BranchAnyPlayableOnLine(*this, ALineIndex, [this](int32_t B, int32_t M, const TQvRange &R) {
        return AttachBranch_LeftKuoHaoOnly(B) && M + AttachBranch_GetMeasureCount(B) == R.GetEndIndex();
    });
}

bool TVyx4SimpleBuffer::AttachBranchWithRightKuoHaoIsAtLineStart(int32_t ALineIndex) const
{
    return BranchAnyPlayableOnLine(*this, ALineIndex, [this](int32_t B, int32_t M, const TQvRange &R) {
        return AttachBranch_RightKuoHaoOnly(B) && M - AttachBranch_GetMeasureCount(B) == R.StartIndex;
    });
}

bool TVyx4SimpleBuffer::AttachBranchWithoutKuoHaoIsAtLineStart(int32_t ALineIndex) const
{
    return BranchAnyPlayableOnLine(*this, ALineIndex, [this](int32_t B, int32_t M, const TQvRange &R) {
        return AttachBranch_NoKuoHao(B) && M - AttachBranch_GetMeasureCount(B) == R.StartIndex;
    });
}

void TVyx4SimpleBuffer::AttachBranch_GetPlayInfo(int32_t AAttachBranch,
                                                 std::vector<TrecVyx5AttachBranchPlayInfoItem> &AItems) const
{
    AItems.clear();
    const TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!data)
        return;
    data->GetPlayInfo(AItems);
    const int32_t anchor = Attach_GetBasicIndex(AAttachBranch);
    if (GetSongIndexFromBasicIndex(anchor) < 0)
        return;
    int32_t measure = AttachBranch_GetMeasureOfAttachTo(AAttachBranch);
    if (!Measure_CheckIndex(measure))
        measure = GetMeasureIndexFromBasicIndex(anchor);
    const TrecVyx4SymbolCalcInfo *first = Basic_GetCalcInfoPtr(Measure_GetFirstNote(measure));
    if (!first || first->Key == 0)
        return;
    for (TrecVyx5AttachBranchPlayInfoItem &item : AItems) {
        if (item.bRest || item.bDrumX)
            continue;
        for (uint8_t &note : item.MidiNotes)
            note = uint8_t(std::clamp(int32_t(note) + first->Key, 0, 127));
    }
}

float TVyx4SimpleBuffer::GetPagePosXFromBeatPos(int32_t AMeasureIndex, float ABeatPos) const
{
    if (ABeatPos < 0.0f || !std::isfinite(ABeatPos) || !Measure_CheckIndex(AMeasureIndex) ||
        !Measure_HasNote(AMeasureIndex))
        return 0.0f;
    const TQvRange range = Measure_GetBasicIndexRange(AMeasureIndex);
    int32_t firstNote = -1, lastNote = -1, n = -1;
    for (int32_t i = range.StartIndex; i <= range.GetEndIndex(); ++i) {
        if (!Basic_IsNote(i))
            continue;
        if (firstNote < 0)
            firstNote = i;
        lastNote = i;
        if (GetBeatPos(i) <= ABeatPos + BranchEps)
            n = i;
    }
    if (n < 0)
        n = firstNote;
    const TVyx4Symbol *last = Basic_GetSymbol(lastNote);
    if (!last)
        return 0.0f;
    if (ABeatPos >= Measure_GetDVSum(AMeasureIndex) - BranchEps)
        return last->Pos().X + last->AW();

    const TVyx4Symbol *s = Basic_GetSymbol(n);
    const float u = Measure_GetFinalMeter(AMeasureIndex).GetDurationForDVGroup();
    const float b = GetBeatPos(n);
    const float w = BranchSymbolDigitWidth(s);
    const float x = s->Pos().X;
    const auto *note = Symbol_As<TVyx4SymbolNote>(s);
    const int32_t lines = note ? note->RightlineCount() : 0;
    if (lines <= 0)
        return x + w * BranchBeatOffset(u, s->AWCoef(), ABeatPos, s->GetDV(), b);
    const TRightLineSpacingCoefArray &c = note->RightLineSpacingCoefArray();
    const float d = ABeatPos - b;
    if (d < 0.99f)
        return x + w * BranchBeatOffset(u, c[0], ABeatPos, 1.0f, b);
    // From right line k - 1 to the next one, or to the end of the note's advance.
    auto stretch = [&](int32_t k) {
        const float coef = lines > k ? c[size_t(k)] : s->AWCoef() - note->GetRighlineOffsetCoefX(k - 1);
        return x + note->GetRighlineOffsetX(k - 1) + w * BranchBeatOffset(u, coef, ABeatPos, 1.0f, b + float(k));
    };
    if (d < 1.99f)
        return stretch(1);
    if (d < 2.99f)
        return stretch(2);
    return x + note->GetRighlineOffsetX(2) +
           w * BranchBeatOffset(u, s->AWCoef() - note->GetRighlineOffsetCoefX(2), ABeatPos, 1.0f, b + 3.0f);
}

bool TVyx4SimpleBuffer::GetBranchAlignBranchInfo(int32_t AAttachBranch, TrecVyx4AttachBranchAutoAlignInfo &AAlignInfo,
                                                 float &ANewOffsetCoefX, TrecVyx4AttachBranchData *&ABranchData) const
{
    AAlignInfo.SetToDefault();
    ANewOffsetCoefX = 0.0f;
    ABranchData = nullptr;
    if (!Attach_IsAttachBranch(AAttachBranch))
        return false;
    const int32_t anchorIndex = Attach_GetBasicIndex(AAttachBranch);
    const TVyx4Symbol *anchor = Basic_GetSymbol(anchorIndex);
    const int32_t m = GetMeasureIndexFromBasicIndex(anchorIndex);
    if (!anchor || !Measure_HasNote(m))
        return false;
    TrecVyx4AttachBranchData *data = AttachBranch_GetDataPtr(AAttachBranch);
    if (!data)
        return false;
    const int32_t f = data->Basic_GetFirstNote();
    const int32_t count = data->Basic_GetCount();
    if (f < 0)
        return false;
    ABranchData = data;

    // The same rhythm as the main voice from the anchor's measure on.
    int32_t mainNote = -1;
    for (int32_t i = anchorIndex; i <= Measure_GetLastBasicIndex(m); ++i)
        if (Basic_IsNote(i)) {
            mainNote = i;
            break;
        }
    bool bSame = mainNote >= 0;
    const int32_t shift = mainNote - f;
    for (int32_t i = 0; bSame && i < count; ++i) {
        const TVyx4Symbol *bs = data->Basic_GetSymbol(i);
        const TVyx4Symbol *ms = Basic_GetSymbol(i + shift);
        bSame = bs && ms && bs->SymbolType() == ms->SymbolType() && bs->GetDuration() == ms->GetDuration();
    }

    // Entries beyond the array keep the spacing of the branch itself.
    const int32_t entries = std::min(count, Vyx4AttachBranch_AutoAlignSymbolCount);
    std::vector<float> target(size_t(count), 0.0f);
    int32_t r = m;
    for (int32_t j = f; j < count; ++j) {
        const TVyx4Symbol *prev = data->Basic_GetSymbol(j - 1);
        const auto *prevNote = Symbol_As<TVyx4SymbolNote>(prev);
        if (data->Basic_IsBarline(j)) {
            const TVyx4Symbol *end = Basic_GetSymbol(Measure_GetLastBasicIndex(r));
            target[size_t(j)] = end ? end->Pos().X : 0.0f;
            ++r;
        } else if (data->Basic_IsNote(j) || !prev)
            target[size_t(j)] = GetPagePosXFromBeatPos(r, data->GetBeatPos_Before(j));
        else if (prevNote && prevNote->RightlineCount() > 0)
            target[size_t(j)] = GetPagePosXFromBeatPos(r, data->GetBeatPos_Before(j - 1) + float(prevNote->RightlineCount())) +
                                BranchSymbolDigitWidth(prev) / 2.0f + BranchSideGap;
        else
            target[size_t(j)] = target[size_t(j - 1)] + prev->RightWidth() + BranchSideGap;
    }
    // An opening accompaniment marker sits just before what it opens.
    for (int32_t j = count - 1; j >= f; --j) {
        const auto *marker = Symbol_As<TVyx4SymbolAccompMarker>(data->Basic_GetSymbol(j));
        if (!marker || !marker->IsStart())
            continue;
        const TVyx4Symbol *next = data->Basic_GetSymbol(j + 1);
        const TVyx4Symbol *prev = j > f ? data->Basic_GetSymbol(j - 1) : nullptr;
        if (next)
            target[size_t(j)] = target[size_t(j + 1)] - next->LeftWidth() - BranchSideGap;
        else if (prev)
            target[size_t(j)] = target[size_t(j - 1)] + prev->RightWidth() + BranchSideGap;
        else
            target[size_t(j)] = BranchOpenEndX;
    }

    for (int32_t i = 0; i < entries; ++i) {
        TrecVyx4SymbolControlOptions_AWCoef &e = AAlignInfo.Symbols[size_t(i)];
        const TVyx4Symbol *s = data->Basic_GetSymbol(i);
        e.AWCoef = s->AWCoef();
        e.RightLineSpacingCoefArray.fill(0.0f);
        if (i < f)
            continue;
        const float w = BranchSymbolDigitWidth(s);
        if (w <= 0.0f)
            continue;
        float next;
        if (i + 1 < count)
            next = target[size_t(i + 1)];
        else if (!s->IsNote() || s->WithRightDot())
            next = target[size_t(i)] + s->AW();
        else
            next = BranchOpenEndX;
        // A target left of the one before (a marker pushed past the next beat, a locked
        // main coefficient) must not run the branch backwards.
        e.AWCoef = std::max((next - target[size_t(i)]) / w, BranchMinCoef);
        if (const auto *note = Symbol_As<TVyx4SymbolNote>(s); note && note->RightlineCount() > 0) {
            const float b = data->GetBeatPos_Before(i);
            const int32_t measure = m + std::max(0, data->GetMeasureIndexFromBasicIndex(i));
            const int32_t lines = std::min(note->RightlineCount(), int32_t(e.RightLineSpacingCoefArray.size()));
            for (int32_t k = 0; k < lines; ++k)
                e.RightLineSpacingCoefArray[size_t(k)] =
                    std::max((GetPagePosXFromBeatPos(measure, b + float(k + 1)) - GetPagePosXFromBeatPos(measure, b + float(k))) / w,
                             BranchMinCoef);
        }
    }
    if (bSame)
        for (int32_t i = 0; i < entries; ++i) {
            const TVyx4Symbol *bs = data->Basic_GetSymbol(i);
            const TVyx4Symbol *ms = Basic_GetSymbol(i + shift);
            const float bw = BranchSymbolDigitWidth(bs);
            if (bw > 0.0f)
                AAlignInfo.Symbols[size_t(i)].AWCoef = ms->AWCoef() * BranchSymbolDigitWidth(ms) / bw;
        }
    AAlignInfo.SymbolCount = entries;

    float startX;
    if (bSame)
        startX = Basic_GetSymbol(shift)->Pos().X;
    else {
        startX = target[size_t(f)];
        for (int32_t i = 0; i < f; ++i)
            startX -= data->Basic_GetSymbol(i)->AW();
    }
    const float anchorWidth = BranchSymbolDigitWidth(anchor);
    ANewOffsetCoefX = anchorWidth > 0.0f ? (startX - anchor->Pos().X) / anchorWidth : 0.0f;
    return true;
}

void TVyx4SimpleBuffer::ProcessAutoAlign_AttachBranches()
{
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        if (!Attach_IsAttachBranch(a))
            continue;
        auto *branch = Symbol_As<TVyx4SymbolAttachBranch>(Attach_GetSymbol(a));
        if (!branch || !branch->AutoAlign())
            continue;
        TrecVyx4AttachBranchAutoAlignInfo info;
        float offsetCoefX = 0.0f;
        TrecVyx4AttachBranchData *data = nullptr;
        if (!GetBranchAlignBranchInfo(a, info, offsetCoefX, data))
            continue;
        branch->UpdateAutoAlignInfo(info);
        branch->Update(true);
        const TVyx4Symbol *anchor = Attach_GetBasicSymbol(a);
        branch->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.X = BranchSymbolDigitWidth(anchor) * offsetCoefX;
    }
}
