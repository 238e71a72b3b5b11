// Branch attachments: adding one made from a range of the voice, hiding a chord behind
// one, aligning one to the main voice, its auto-align and sub-style flags, its length,
// and the edits inside a highlighted branch at an edit position. The branch's own data
// plans those in its voice text; they are moved here into the score text (the voice
// token's start + 1).
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"

#include "core/KvNumberText.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The pieces of an edit inside a branch: its data and where its voice text starts in the
// score text.
struct TBranchEditPlace
{
    // Borrowed from the model, never owned here. It stays null until Branch_GetEditPlace succeeds,
    // so test that call's result before using it.
    const TrecVyx4AttachBranchData *Data = nullptr;
    // The score text index that matches index 0 of the voice text; -1 means no place was found.
    // With an Offset of 121, a range the branch gives as starting at 3 starts at 124 in the score.
    int32_t Offset = -1;
};

// Finds what an edit inside a branch needs, in one step. The place is reset first, so a failure
// leaves the null pointer and -1 instead of values from an earlier branch. It fails for an index
// that is no branch, for a branch without data and for a voice token that has no text range.
bool Branch_GetEditPlace(const TVyx4SimpleBuffer &M, int32_t AAttachBranch, TBranchEditPlace &APlace)
{
    APlace = TBranchEditPlace();
    if (!M.Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TrecVyx4AttachBranchData *data = M.AttachBranch_GetDataPtr(AAttachBranch);
    if (!data)
        return false;
    // This range is already in score text positions, unlike the ranges the branch data gives,
    // which count from the start of its own voice text.
    const TQvRange voice =
        M.GetABCTextRangeFromAttachmentsSymbolAndTokenType(M.Attach_GetSymbol(AAttachBranch), ttAttachBranchVoice);
    if (!voice.IsNonEmpty())
        return false;
    APlace.Data = data;
    // The voice text starts one character into its token: a token at 200 puts voice index 0 at
    // 201. Every shifted range depends on this one sum.
    APlace.Offset = voice.StartIndex + 1;
    return true;
}

// The branch's plan moved into the score text; refused when the voice text would grow
// past what a branch holds (the reader would cut it, perhaps inside a token).
bool Branch_FinishItems(const TBranchEditPlace &APlace, TVyx4ABCTextReplaceItems &AItems)
{
    // An item the branch left invalid would become a valid range once moved.
    AItems.erase(std::remove_if(AItems.begin(), AItems.end(),
                                [](const TrecVyx4ABCTextReplaceItem &I) { return I.IsInvalid(); }),
                 AItems.end());
    // A plan with nothing left in it counts as a failure, so a true result means at least one
    // item. Branch_FinishItem relies on that when it takes the front of the list.
    if (AItems.empty())
        return false;
    // The new length is worked out without applying the plan: each item adds its new text and
    // takes off what it replaces. A voice of 100 characters with 3 replaced by 5 gives 102; a pure
    // insertion has length 0 and adds its whole text.
    qsizetype length = APlace.Data->GetVoiceText().size();
    for (const auto &item : AItems)
        if (item.TextRange.IsValid())
            length += item.NewText.size() - item.TextRange.Length;
    // Exactly the maximum is still accepted. On refusal the list is emptied, because its ranges
    // are still branch positions and would hit unrelated score text if a caller applied them.
    if (length > Vyx4AttachBranch_MaxTextLength) {
        AItems.clear();
        return false;
    }
    // The shift comes last and must happen once per item. Items already in score positions, such
    // as an offset or a flag of the branch, may be added to the list only after this call.
    ABC_TextReplaceItems_Shift(AItems, APlace.Offset);
    return true;
}

// The form for a single item: it goes through a list of one so that the length limit and the shift
// are the same as for larger plans. A refused item comes back invalid.
bool Branch_FinishItem(const TBranchEditPlace &APlace, TrecVyx4ABCTextReplaceItem &AItem)
{
    TVyx4ABCTextReplaceItems items{AItem};
    if (!Branch_FinishItems(APlace, items)) {
        AItem.SetToInvalid();
        return false;
    }
    AItem = items.front();
    return true;
}

// The last edit position of the symbol at APos; -1 at home.
int32_t Branch_LastPosOfSymbol(const TrecVyx4AttachBranchData &AData, int32_t APos)
{
    // The -1 lets the insert methods add 1 in both cases: at home the new symbol gets position 0,
    // and behind a symbol whose last position is 4 it gets 5. A note has one position for itself
    // and one more for each right line.
    return AData.EditPosIsHome(APos) ? -1 : AData.GetEditPos_End_OfSameSymbol(APos);
}

} // namespace

// ---------------------------------------------------------------------------------
// The branch item

bool CanEditAttachBranch(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, const TrecVyx4SectionItem_Attachments &AItem,
                         int32_t AAttachBranch)
{
    // Invalidated before any check, so the early returns below hand back an item that plans
    // nothing.
    TextReplaceItem.SetToInvalid();
    if (!AModel.ABCBuffer())
        return false;
    if (AEditType == setAdd) {
        // An add reads ABasicIndex and ignores AAttachBranch; a change or remove does the
        // opposite. That is why callers in this file pass -1 for the one that is not used. Only a
        // note can carry a new branch.
        if (!AModel.Basic_IsNote(ABasicIndex) || !AItem.IsBranch())
            return false;
        const TrecVyx4HorzLocation location = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(ABasicIndex);
        if (!location.IsValid())
            return false;
        // The location is set on a copy, so whatever location the caller left in AItem's header is
        // overwritten by that of the note at ABasicIndex.
        TrecVyx4SectionItem_Attachments item = AItem;
        item.Header.HorzLocation = location;
        TextReplaceItem = AModel.ABCBuffer()->SectionAttachments_AddItem(item);
        return !TextReplaceItem.IsInvalid();
    }
    // AItem must be a branch for a remove as well, although its content is then not used.
    if (!AModel.Attach_IsAttachBranch(AAttachBranch) || !AItem.IsBranch())
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachBranch, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    // A change replaces the item's whole text with AItem written out again. Such an item therefore
    // overlaps any edit inside the same branch and cannot share a plan with one. Every edit type
    // other than add and change ends up as a delete.
    if (AEditType == setChange)
        TextReplaceItem.Initialize(range, AItem.ToABCText());
    else
        TextReplaceItem.InitializeForDelete(range);
    return true;
}

// Copies the voice text of a range into a new branch hung on ASourceIndex. The source range itself
// is not changed: the plan holds only the one added attachment. Text too long for a branch is
// shortened at a symbol boundary, not refused.
bool CanConvertRange_ToAttachBranch(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                    int32_t ASourceIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bAutoAlign,
                                    TVyx4AttachmentsOcupyTypes AOcupy, int32_t AInitBeatPos_8thCount,
                                    const TrecVyx4Meter &AInitMeter, const TGPPointF &AOffsetCoef)
{
    TextReplaceItem.SetToInvalid();
    if (!ABasicIndexRange.IsNonEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange) ||
        !AModel.Basic_IsNoteOrBarline(ASourceIndex))
        return false;
    // The longest front of the range whose voice text fits in a branch: a cut inside a
    // token would leave a symbol the branch cannot read.
    auto voiceOf = [&AModel](const TQvRange &ARange) {
        // The same extraction serves for measuring and for the final text, and carriage returns
        // are dropped before the size is taken, so the size tested is the size that is stored.
        TrecVyx4ClipBoardData_StandardMode data;
        AModel._ExtractClipBoardDataFromBasicIndexRange(ARange, data);
        return data.ABCText_VoiceSection.remove(u'\r');
    };
    QString voice = voiceOf(ABasicIndexRange);
    if (voice.size() > Vyx4AttachBranch_MaxTextLength) {
        int32_t low = 0, high = ABasicIndexRange.Length; // low fits (nothing), high does not
        // A binary search that keeps low fitting and high not fitting until they are neighbours.
        // With 8 symbols of which 5 fit, it tries 4 (fits), 6 (too long) and 5 (fits), and ends
        // with low at 5. It relies on a longer range never giving a shorter text.
        while (high - low > 1) {
            const int32_t mid = low + (high - low) / 2;
            if (voiceOf(TQvRange::Create(ABasicIndexRange.StartIndex, mid)).size() <= Vyx4AttachBranch_MaxTextLength)
                low = mid;
            else
                high = mid;
        }
        // Not even the first symbol fits. A range of one symbol that is too long gets here without
        // entering the loop, since high starts at 1.
        if (low == 0)
            return false;
        voice = voiceOf(TQvRange::Create(ABasicIndexRange.StartIndex, low));
    }
    // A range that yields nothing but white space makes no branch.
    if (voice.trimmed().isEmpty())
        return false;
    TrecVyx4SectionItem_Attachments item;
    // The defaults go in before the caller's values: set afterwards, they would overwrite the
    // offset, meter and beat position given below.
    item.Header.SetToDefaultForBranch();
    item.Branch->SetToDefault();
    item.Header.OffsetCoef = AOffsetCoef;
    TrecVyx4SymbolAttachBranch &branch = *item.Branch;
    branch.InitMeter = AInitMeter;
    branch.InitBeatPos_8thCount = AInitBeatPos_8thCount;
    branch.Ocupy = AOcupy;
    branch.bAutoAlign = bAutoAlign;
    branch.SetABCText_Voice(voice);
    // The branch starts without lyrics; only voice text is taken over from the range.
    branch.SetABCText_Lyrics(QString());
    return CanEditAttachBranch(AModel, setAdd, ASourceIndex, TextReplaceItem, item, -1);
}

// Makes the branch from a range that must lie within one line of the score. It chooses the
// carrying note and the starting meter and beat itself, then leaves the text to
// CanConvertRange_ToAttachBranch.
bool CanConvertSelection_ToAttachBranch_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ABasicIndexRange,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bAutoAlign,
                                              TVyx4AttachmentsOcupyTypes AOcupy, float AOffsetCoefY)
{
    TextReplaceItem.SetToInvalid();
    if (!ABasicIndexRange.IsNonEmpty() || !AModel.Basic_CheckIndex(ABasicIndexRange) ||
        !AModel.Line_IsAtSameLine_FromBasicIndex(ABasicIndexRange.StartIndex, ABasicIndexRange.GetEndIndex()))
        return false;
    int32_t source = -1;
    // The first note of the range carries the branch, and the loop stops once it is found. For a
    // barline at 11 followed by notes at 12 and 13 the source is 12. A range without a note is
    // refused.
    for (int32_t b = ABasicIndexRange.StartIndex; b <= ABasicIndexRange.GetEndIndex() && source < 0; ++b)
        if (AModel.Basic_IsNote(b))
            source = b;
    if (source < 0)
        return false;
    TrecVyx4Meter meter;
    int32_t beat = 0;
    // Meter and beat are those at the source note, which need not be the first symbol of the
    // range.
    AModel.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(source, meter, beat);
    return CanConvertRange_ToAttachBranch(AModel, ABasicIndexRange, source, TextReplaceItem, bAutoAlign, AOcupy, beat,
                                          meter, TGPPointF(0.0f, AOffsetCoefY));
}

bool CanHideAndAddAttachBranch(const TVyx4SimpleBuffer &AModel, int32_t ANoteIndex,
                               TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    const TVyx4SymbolNote *note = Symbol_As<TVyx4SymbolNote>(AModel.Basic_GetSymbol(ANoteIndex));
    // Only a chord qualifies; a single note, a rest or another symbol is refused before anything
    // is planned.
    if (!note || !note->SymbolRec.IsChord())
        return false;
    TrecVyx4ABCTextReplaceItem hide, add;
    // Hide and add are both planned on the same unchanged model, so the branch receives the chord
    // as it is written before the hiding. Both go into the list only when both succeed, since one
    // alone would lose the chord or show it twice.
    if (!CanChangeHideLevel(AModel, ANoteIndex, shlAll, hide))
        return false;
    TrecVyx4Meter meter;
    int32_t beat = 0;
    AModel.GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(ANoteIndex, meter, beat);
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ANoteIndex);
    // Bounds cannot be called on a const symbol, hence the cast.
    TGPRectF bounds = const_cast<TVyx4Symbol *>(symbol)->Bounds();
    const float digitHeight = symbol->DigitSize().Height;
    // Half the chord's height in digit heights, less half a digit: a chord 3 digits tall gives 1.5
    // - 0.5 = 1, a height of one digit gives 0. Without a digit height the offset stays 0, which
    // avoids the division.
    const float y = digitHeight > 0.0f ? bounds.Height / 2.0f / digitHeight - 0.5f : 0.0f;
    if (!CanConvertRange_ToAttachBranch(AModel, TQvRange::Create(ANoteIndex, 1), ANoteIndex, add, false,
                                        TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotDown)), beat, meter,
                                        TGPPointF(0.0f, y)))
        return false;
    ABC_TextReplaceItems_Add(TextReplaceItems, hide);
    ABC_TextReplaceItems_Add(TextReplaceItems, add);
    return true;
}

bool CanHideAndAddAttachBranch_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                         TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    // The current highlight is the answer for a failure, so a caller may set NewHighlight whatever
    // the result. Only a successful plan clears it. The other _Highlight forms here work the same
    // way.
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Highlight_IsBasic() ||
        !CanHideAndAddAttachBranch(AModel, AModel.Highlight_GetBasicIndex(), TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// Makes room between the voice line and its first verse and puts the branch there in the zipped
// style. The plan has two parts, moving the verse and moving the branch, and is given only when
// both can be done.
bool CanConvertAttachBranchToMelodyOfSecondVerse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Attach_IsAttachBranch(AAttachBranch))
        return false;
    const TrecVyx4SectionItem_Attachments *item = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    const int32_t line = AModel.GetLineIndexFromBasicIndex(AModel.Attach_GetBasicIndex(AAttachBranch));
    if (!item || !item->IsBranch() || line < 0)
        return false;
    int32_t lyric = -1;
    // Looks for the lyric on the branch's own line that covers verse 1 and nothing else. One that
    // spans verses 1 to 2 has Length 2 and does not match; without a match the conversion is
    // refused.
    for (int32_t a = 0; a < AModel.Attach_GetCount() && lyric < 0; ++a) {
        if (!AModel.Attach_IsLyric(a) || AModel.GetLineIndexFromBasicIndex(AModel.Attach_GetBasicIndex(a)) != line)
            continue;
        const TQvRange verses = AModel.Lyric_GetVerseNumberRangeFromAttachIndex(a);
        if (verses.StartIndex == 1 && verses.Length == 1)
            lyric = a;
    }
    if (lyric < 0)
        return false;
    // The zipped bounds force the sub style on the record they are asked of: ask a copy.
    // They are the branch's own (scaled, not placed), so only their height and bottom
    // matter here.
    TrecVyx4SymbolAttachBranch branch = *item->Branch;
    TGPRectF bounds;
    branch.GetBoundsOfAfterZip(bounds);
    const float digitHeight = item->Branch->NoteStyleIndex.GetDigitSize().Height;
    const float total = DocOptions().GetLyricTextLineTotalSpacing();
    // The tests are written as not greater than zero so that NaN is refused together with zero and
    // negative values. Both numbers are divisors below.
    if (!(digitHeight > 0.0f) || !(total > 0.0f) || !std::isfinite(bounds.Height) || !std::isfinite(bounds.Y))
        return false;
    const float firstVerse = AModel.LineInfoArray_Get_VertOffset(line, 0);
    // The vertical position the branch's bottom is to reach. With a line spacing of 3.5, a first
    // verse offset of 10 and a zipped height of 12, it is 3.5 + 10 + 0.5 + 12 = 26.
    const float y = DocOptions().GetLyricTextLineSpacing() + firstVerse + 0.5f + bounds.Height;
    // The verse position is handed over as a multiple of the total line spacing, measured from the
    // first verse. Continuing with y = 26 and a total of 16, it is (26 - 10) / 16 = 1. This call
    // fills the list, and the branch's own item is appended to it later.
    if (!CanAdjustLyricVerseVertPos_WithinOneLine(AModel, lyric, TextReplaceItems, true, (y - firstVerse) / total))
        return false;
    TrecVyx4ABCTextReplaceItem offset;
    // The horizontal offset is kept. The vertical one is counted in digit heights: with the
    // bounds' bottom at 12 and a digit height of 7, (26 - 12) / 7 = 2.
    const TGPPointF coef(item->Header.OffsetCoef.X, (y - bounds.GetBottom()) / digitHeight);
    if (!CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(AModel, AAttachBranch, coef, offset, nssZip)) {
        // The verse items are already in the list here; they are dropped so that the lyric is not
        // moved without the branch.
        TextReplaceItems.clear();
        return false;
    }
    ABC_TextReplaceItems_Add(TextReplaceItems, offset);
    return true;
}

bool CanConvertAttachBranchToMelodyOfSecondVerse_Highlight(const TVyx4SimpleBuffer &AModel,
                                                           TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                           TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Highlight_IsAttachBranch() ||
        !CanConvertAttachBranchToMelodyOfSecondVerse(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// Writes the spacing that auto-align works out into the branch's own text, symbol by symbol, and
// then the horizontal offset that belongs to it. The auto-align flag itself is not changed here.
bool CanAlignBranch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place))
        return false;
    TrecVyx4AttachBranchAutoAlignInfo info;
    float offsetX = 0.0f;
    TrecVyx4AttachBranchData *data = nullptr;
    if (!AModel.GetBranchAlignBranchInfo(AAttachBranch, info, offsetX, data) || !data)
        return false;
    // The alignment carries the last symbol on to an open end far to the right; written
    // down, that end would stay once auto-align is off, so the last symbol keeps its own.
    const int32_t count = std::min(info.SymbolCount, data->Basic_GetCount() - 1);
    TVyx4ABCTextReplaceItems items;
    for (int32_t i = 0; i < count; ++i) {
        const TrecVyx4SymbolControlOptions_AWCoef &e = info.Symbols[size_t(i)];
        TrecVyx4ABCTextReplaceItem item;
        // When the right line spacing is locked, it is written together with the width in one
        // item; otherwise only the width is. A symbol that cannot be changed is skipped and the
        // others still go in.
        const bool ok = e.RightLineSpacingCoefIsLocked()
                            ? data->CanChangeAWCoefAndRightlineSpacingCoef(i, e.RightLineSpacingCoefArray, item, e.AWCoef)
                            : data->CanChangeAWCoef(i, item, e.AWCoef);
        if (ok)
            ABC_TextReplaceItems_Add(items, item);
    }
    if (!Branch_FinishItems(place, items))
        return false;
    TextReplaceItems = items;
    TrecVyx4ABCTextReplaceItem offset;
    // The offset is optional and joins after the shift, because it is planned on the score text
    // and not inside the branch. When it cannot be changed, the spacing items still make a valid
    // plan.
    if (CanChangeAttachmentsOffsetCoefX(AModel, AAttachBranch, AttachmentsOperationObjectSet_All, offsetX, false,
                                        offset))
        ABC_TextReplaceItems_Add(TextReplaceItems, offset);
    return !TextReplaceItems.empty();
}

bool CanAlignBranch_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                              TrecVyx4Highlight &NewHighlight)
{
    TextReplaceItems.clear();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!AModel.Highlight_IsAttachBranch() ||
        !CanAlignBranch(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// ---------------------------------------------------------------------------------
// Flags, sub-style and length

bool CanEditAttachBranch_GetAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool &bValue)
{
    // Off is also what a failure reports, so only the return value tells a branch with auto-align
    // off from an index that is no branch.
    bValue = false;
    const TrecVyx4SectionItem_Attachments *item = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    if (!AModel.Attach_IsAttachBranch(AAttachBranch) || !item || !item->IsBranch())
        return false;
    bValue = item->Branch->bAutoAlign;
    return true;
}

// Replaces just the flag's token, not the whole item, so it can stand in one plan with edits in
// the same branch's voice text. Asking for the value already present returns false, because there
// is nothing to edit.
bool CanEditAttachBranch_SetAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool bValue,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    bool present = false;
    if (!CanEditAttachBranch_GetAutoAlign(AModel, AAttachBranch, present) || present == bValue)
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        AModel.Attach_GetSymbol(AAttachBranch), ttAttachBranchAutoAlign);
    if (!range.IsNonEmpty())
        return false;
    TextReplaceItem.Initialize(range, DataToText_Boolean(bValue));
    return true;
}

bool CanEditAttachBranch_ToggleAutoAlign(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    bool present = false;
    if (!CanEditAttachBranch_GetAutoAlign(AModel, AAttachBranch, present)) {
        TextReplaceItem.SetToInvalid();
        return false;
    }
    // The flag has just been read, so the value passed on always differs from the present one and
    // the refusal for an equal value cannot occur.
    return CanEditAttachBranch_SetAutoAlign(AModel, AAttachBranch, !present, TextReplaceItem);
}

bool CanEditAttachBranch_GetSubStyleToForceUse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool &bForce,
                                               TVyx4NoteSubStyle &ASubStyle)
{
    bForce = false;
    ASubStyle = nssNormal;
    const TrecVyx4SectionItem_Attachments *item = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    if (!AModel.Attach_IsAttachBranch(AAttachBranch) || !item || !item->IsBranch())
        return false;
    bForce = item->Branch->bForceUseSubStyle;
    // The stored style is reported even when bForce is false, so a caller has to look at both
    // values.
    ASubStyle = item->Branch->SubStyleToForceUse;
    return true;
}

bool CanEditAttachBranch_ChangeSubStyleToForceUse(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, bool bForce,
                                                  TVyx4NoteSubStyle ASubStyle,
                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *present = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    if (!AModel.Attach_IsAttachBranch(AAttachBranch) || !present || !present->IsBranch())
        return false;
    // Flag and style are changed on a copy of the item, which is then written out whole through
    // CanEditAttachBranch. The -1 is the basic index, which a change does not use.
    TrecVyx4SectionItem_Attachments item = *present;
    item.Branch->bForceUseSubStyle = bForce;
    item.Branch->SubStyleToForceUse = ASubStyle;
    return CanEditAttachBranch(AModel, setChange, -1, TextReplaceItem, item, AAttachBranch);
}

bool CanEditAttachBranch_ToggleSubStyleToForceUse_BetweenAutoAndZip(const TVyx4SimpleBuffer &AModel,
                                                                    int32_t AAttachBranch,
                                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    bool bForce = false;
    TVyx4NoteSubStyle style = nssNormal;
    if (!CanEditAttachBranch_GetSubStyleToForceUse(AModel, AAttachBranch, bForce, style)) {
        TextReplaceItem.SetToInvalid();
        return false;
    }
    // Any forced style, not only the zipped one, goes back to automatic first. A branch forced to
    // another style therefore needs two toggles to become zipped.
    return bForce
               ? CanEditAttachBranch_ChangeSubStyleToForceUse(AModel, AAttachBranch, false, nssNormal, TextReplaceItem)
               : CanEditAttachBranch_ChangeSubStyleToForceUse(AModel, AAttachBranch, true, nssZip, TextReplaceItem);
}

// Sets offset and style in one item. Planned separately, each change of a whole item would replace
// the same range, and the two could not be applied together. Infinite or NaN offsets are refused
// before they can reach the text.
bool CanEditAttachBranch_SetOffsetCoefAndChangeSubStyleToForceUse(const TVyx4SimpleBuffer &AModel,
                                                                  int32_t AAttachBranch, const TGPPointF &AOffsetCoef,
                                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                                  TVyx4NoteSubStyle ASubStyle)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *present = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachBranch);
    if (!AModel.Attach_IsAttachBranch(AAttachBranch) || !present || !present->IsBranch() ||
        !std::isfinite(AOffsetCoef.X) || !std::isfinite(AOffsetCoef.Y))
        return false;
    TrecVyx4SectionItem_Attachments item = *present;
    item.Header.OffsetCoef = AOffsetCoef;
    item.Branch->bForceUseSubStyle = true;
    item.Branch->SubStyleToForceUse = ASubStyle;
    return CanEditAttachBranch(AModel, setChange, -1, TextReplaceItem, item, AAttachBranch);
}

// Lengthens or shortens the branch by ADelta, given in the same unit as the digit width, through
// the width coefficients of its symbols.
bool CanEditAttachBranch_AdjustAWCoef_All(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                          TVyx4ABCTextReplaceItems &TextReplaceItems, float ADelta)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) || !std::isfinite(ADelta))
        return false;
    // An empty branch has no first symbol. Its digit width is then 0, and the test below refuses
    // the edit before dividing.
    const TVyx4Symbol *first = place.Data->Basic_GetSymbol(0);
    const float digit = first ? first->DigitSize().Width : 0.0f;
    TVyx4ABCTextReplaceItems items;
    // The width coefficients count in digit widths: a delta of 30 with digits 12 wide is passed on
    // as 2.5.
    if (!(digit > 0.0f) || !place.Data->CanAdjustAWCoef_All(items, ADelta / digit) || !Branch_FinishItems(place, items))
        return false;
    TextReplaceItems = items;
    // A length set by hand is no alignment: the branch stops following the main voice.
    TrecVyx4ABCTextReplaceItem manual;
    // When auto-align is already off this returns false and adds nothing, which is not a failure.
    // The item is in score positions, so it has to come after Branch_FinishItems.
    if (CanEditAttachBranch_SetAutoAlign(AModel, AAttachBranch, false, manual))
        ABC_TextReplaceItems_Add(TextReplaceItems, manual);
    return true;
}

bool CanEditAttachBranch_AdjustLengthAndPos(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems, float APosDelta,
                                            float ALengthDelta)
{
    TextReplaceItems.clear();
    // The length decides the result: when it cannot be changed, the position is not tried either.
    // A move that cannot be planned is left out, and the method still returns true.
    if (!CanEditAttachBranch_AdjustAWCoef_All(AModel, AAttachBranch, TextReplaceItems, ALengthDelta))
        return false;
    // Moves of 0.001 or less count as none. NaN fails the first comparison and infinity the second
    // test. A move of -24 with digits 12 wide becomes an offset change of -2, with no vertical
    // part.
    if (std::abs(APosDelta) > 0.001f && std::isfinite(APosDelta)) {
        const TVyx4Symbol *symbol = AModel.Attach_GetSymbol(AAttachBranch);
        const float digit = symbol ? symbol->DigitSize().Width : 0.0f;
        TrecVyx4ABCTextReplaceItem move;
        if (digit > 0.0f &&
            Attachments_CanChangeOffsetCoef(AModel, AAttachBranch, TGPPointF(APosDelta / digit, 0.0f), move))
            ABC_TextReplaceItems_Add(TextReplaceItems, move);
    }
    return true;
}

// ---------------------------------------------------------------------------------
// Within the branch

bool CanEditAttachBranch_InsertSymbol_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                               const TrecVyx4MusicPureNote &ANote)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    // The edit position is turned into an insert position first: a note with right lines covers
    // several edit positions but is one symbol in the text. The || chain must keep its order, as
    // place.Data is set only by the first call.
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) ||
        !place.Data->CanInsertSymbol_PureNote(place.Data->EditPosToInsertPos(AEditPos), ANote, TextReplaceItem) ||
        !Branch_FinishItem(place, TextReplaceItem))
        return false;
    // Worked out from the branch as it was before the edit. Behind a symbol whose last position is
    // 4, a note with one right line takes 5 and 6, and the result is 6. At home the same note
    // gives -1 + 1 + 1 = 1.
    ANewEditPos = Branch_LastPosOfSymbol(*place.Data, AEditPos) + 1 + Duration_GetRightLineCount(ANote.Duration);
    return true;
}

bool CanEditAttachBranch_InsertSymbol_Barline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    bool bToggled = false;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) ||
        !place.Data->CanInsertOrToggleBarline(place.Data->EditPosToInsertPos(AEditPos), TextReplaceItem, bToggled) ||
        !Branch_FinishItem(place, TextReplaceItem))
        return false;
    // A toggle changes the barline that is already there and adds no position, so with the current
    // symbol ending at 4 the result is 4; an inserted barline gives 5.
    ANewEditPos = Branch_LastPosOfSymbol(*place.Data, AEditPos) + (bToggled ? 0 : 1);
    return true;
}

bool CanEditAttachBranch_InsertSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                   int32_t AEditPos, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                   int32_t &ANewEditPos, bool bRight)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) ||
        !place.Data->CanInsertSymbol_AccompMarker(place.Data->EditPosToInsertPos(AEditPos), bRight, TextReplaceItem) ||
        !Branch_FinishItem(place, TextReplaceItem))
        return false;
    // A marker has no right lines and takes a single position, whichever side bRight selects.
    ANewEditPos = Branch_LastPosOfSymbol(*place.Data, AEditPos) + 1;
    return true;
}

bool CanEditAttachBranch_DeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                           TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &ANewEditPos,
                                           bool bForBackspace)
{
    TextReplaceItems.clear();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    // The branch writes its new position here and not straight into ANewEditPos. If the length or
    // the shift then fails, the caller still has the position it passed in.
    int32_t pos = AEditPos;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) ||
        !place.Data->CanDeleteBasicSymbol_FromEditPos(AEditPos, bForBackspace, TextReplaceItems, pos) ||
        !Branch_FinishItems(place, TextReplaceItems))
        return false;
    ANewEditPos = pos;
    return true;
}

bool CanEditAttachBranch_AddArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    // The order matters: the place must be found before place.Data is used, and home is turned
    // away before the branch is asked, because no symbol stands there for an arc to start from.
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && !place.Data->EditPosIsHome(AEditPos) &&
           place.Data->CanAddArc_FromEditPos(AEditPos, TextReplaceItems) && Branch_FinishItems(place, TextReplaceItems);
}

bool CanEditAttachBranch_ExtendArc(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && !place.Data->EditPosIsHome(AEditPos) &&
           place.Data->CanExtendArc_FromEditPos(AEditPos, TextReplaceItems) &&
           Branch_FinishItems(place, TextReplaceItems);
}

bool CanEditAttachBranch_AddOrRemoveChordPitch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem, const TrecVyx4Pitch &APitch)
{
    TextReplaceItem.SetToInvalid();
    TBranchEditPlace place;
    // Home is not refused here, unlike in the grace, octave and accidental edits below; the branch
    // data decides what the position means for a chord pitch.
    return Branch_GetEditPlace(AModel, AAttachBranch, place) &&
           place.Data->CanChangeNote_AddOrRemoveChordPitch_FromEditPos(AEditPos, APitch, TextReplaceItem) &&
           Branch_FinishItem(place, TextReplaceItem);
}

bool CanEditAttachBranch_AddOrRemoveGracePitch(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem, const TrecVyx4Pitch &APitch)
{
    TextReplaceItem.SetToInvalid();
    TBranchEditPlace place;
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && !place.Data->EditPosIsHome(AEditPos) &&
           place.Data->CanChangeNote_AddOrRemoveGracePitch_FromEditPos(AEditPos, APitch, TextReplaceItem) &&
           Branch_FinishItem(place, TextReplaceItem);
}

bool CanEditAttachBranch_ChangeOctave(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem, bool bDecrease)
{
    TextReplaceItem.SetToInvalid();
    TBranchEditPlace place;
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && !place.Data->EditPosIsHome(AEditPos) &&
           place.Data->CanChangeNote_Octave_FromEditPos(AEditPos, bDecrease, TextReplaceItem) &&
           Branch_FinishItem(place, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleAccidental(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TBranchEditPlace place;
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && !place.Data->EditPosIsHome(AEditPos) &&
           place.Data->CanChangeNote_ToggleAccidental_FromEditPos(AEditPos, TextReplaceItem) &&
           Branch_FinishItem(place, TextReplaceItem);
}

bool CanEditAttachBranch_SetDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                     TVyx4Duration ADuration)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) || place.Data->EditPosIsHome(AEditPos) ||
        !place.Data->CanChangeNote_SetDuration(place.Data->GetBasicIndexFromEditPos(AEditPos), ADuration,
                                               TextReplaceItem) ||
        !Branch_FinishItem(place, TextReplaceItem))
        return false;
    // Counted from the note's first position, since the right lines it had before may be gone. A
    // note starting at 5 that gets a duration with three right lines gives 8, its new last
    // position.
    ANewEditPos = place.Data->GetEditPos_First_OfSameSymbol(AEditPos) + Duration_GetRightLineCount(ADuration);
    return true;
}

bool CanEditAttachBranch_ToggleDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos, bool bDetail,
                                        bool bPrev)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TVyx4Duration duration = sdNone;
    if (!CanEditAttachBranch_GetDuration(AModel, AAttachBranch, AEditPos, duration))
        return false;
    // Steps the duration read from the text in place, then writes it like a duration set directly.
    // The new position and the failure cases are therefore those of
    // CanEditAttachBranch_SetDuration.
    Duration_Step(duration, bPrev, bDetail);
    return CanEditAttachBranch_SetDuration(AModel, AAttachBranch, AEditPos, TextReplaceItem, ANewEditPos, duration);
}

namespace {

using TBranchNoteToggle = bool (TrecVyx4AttachBranchData::*)(int32_t, TrecVyx4ABCTextReplaceItem &) const;

// A right dot, right line or underline toggled on the note at the position (one further
// right when the position stands on the note's right side); the new position is the
// note's first.
bool Branch_ToggleNoteMark(const TVyx4SimpleBuffer &M, TBranchNoteToggle AToggle, int32_t AAttachBranch,
                           int32_t AEditPos, TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                           bool bEditPosIsRight)
{
    TextReplaceItem.SetToInvalid();
    ANewEditPos = AEditPos;
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(M, AAttachBranch, place))
        return false;
    // With the flag set, position 4 looks at 5, and -1 looks at 0, the first symbol. Without it,
    // -1 is refused by the test below.
    const int32_t pos = AEditPos + (bEditPosIsRight ? 1 : 0);
    TrecVyx4NormalIndexAndRightlineIndex pair;
    if (pos < 0 || !place.Data->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(pos, pair) ||
        !(place.Data->*AToggle)(pair.ASymbolIndex, TextReplaceItem) || !Branch_FinishItem(place, TextReplaceItem))
        return false;
    // Steps back over the right lines: position 7 on a note's second right line gives 7 - 2 = 5.
    // The first position stays correct even when the toggle adds or removes right lines.
    ANewEditPos = pos - pair.ARightlineIndex;
    return true;
}

} // namespace

bool CanEditAttachBranch_ToggleRightDot(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                        bool bEditPosIsRight)
{
    // The three toggles differ only in the branch method they hand over; position handling, limit
    // and shift are in Branch_ToggleNoteMark.
    return Branch_ToggleNoteMark(AModel, &TrecVyx4AttachBranchData::CanChangeNote_ToggleRightDot, AAttachBranch,
                                 AEditPos, TextReplaceItem, ANewEditPos, bEditPosIsRight);
}

bool CanEditAttachBranch_ToggleRightline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                         bool bEditPosIsRight)
{
    return Branch_ToggleNoteMark(AModel, &TrecVyx4AttachBranchData::CanChangeNote_ToggleRightline, AAttachBranch,
                                 AEditPos, TextReplaceItem, ANewEditPos, bEditPosIsRight);
}

bool CanEditAttachBranch_ToggleUnderline(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem, int32_t &ANewEditPos,
                                         bool bEditPosIsRight)
{
    return Branch_ToggleNoteMark(AModel, &TrecVyx4AttachBranchData::CanChangeNote_ToggleUnderline, AAttachBranch,
                                 AEditPos, TextReplaceItem, ANewEditPos, bEditPosIsRight);
}

bool CanEditAttachBranch_Transpose(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems, bool bEditPosIsRight, bool bSemitone,
                                   int32_t AOffset)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place))
        return false;
    bool ok = false;
    // At home the whole branch is transposed, elsewhere the one symbol at the position. An empty
    // branch is refused here, before a range of length 0 is built.
    if (place.Data->EditPosIsHome(AEditPos)) {
        ok = place.Data->Basic_GetCount() > 0 &&
             place.Data->CanTranspose_Range(TQvRange::Create(0, place.Data->Basic_GetCount()), AOffset, TextReplaceItems,
                                            bSemitone);
    } else {
        TrecVyx4ABCTextReplaceItem item;
        ok = place.Data->CanTranspose(place.Data->GetBasicIndexFromEditPos(AEditPos + (bEditPosIsRight ? 1 : 0)),
                                      AOffset, item, bSemitone);
        // Wrapped in a list of one so that both cases leave through the same Branch_FinishItems
        // call.
        if (ok)
            TextReplaceItems.assign(1, item);
    }
    if (!ok) {
        TextReplaceItems.clear();
        return false;
    }
    return Branch_FinishItems(place, TextReplaceItems);
}

// Moves every pitched note of the branch by a number of semitones, grace notes included. Rests and
// drum notes stay as they are. The move is refused as a whole if one pitch cannot be moved, so
// intervals are not altered by clamping.
bool CanEditAttachBranch_MovePitches(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t ASemitones,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems, bool &AOutOfRange)
{
    TextReplaceItems.clear();
    // Tells the caller why the result is false: set only when a pitch would leave the range that
    // can be written, not for a zero move or an index that is no branch.
    AOutOfRange = false;
    TBranchEditPlace place;
    if (ASemitones == 0 || !Branch_GetEditPlace(AModel, AAttachBranch, place))
        return false;
    // A natural only cancels a carry, which a branch does not make: the moved pitch is
    // spelled without one.
    const auto move = [&](TVyx4Pitches &APitches) {
        for (TrecVyx4Pitch &p : APitches) {
            if (!p.IsValid() || p.IsDrum() || p.Digit < Digit1 || p.Digit > Digit7)
                continue;
            // The pitch goes through its MIDI number: 60 moved by 2 is spelled again from 62. The
            // first pitch that cannot be spelled ends the whole edit.
            if (!p.FromMidiNote(int32_t(p.ToMidiNote(0)) + ASemitones)) {
                AOutOfRange = true;
                return false;
            }
        }
        return true;
    };
    const TrecVyx4AttachBranchData &data = *place.Data;
    for (int32_t i = 0; i < data.Basic_GetCount(); ++i) {
        const TVyx4SymbolNote *note = data.Basic_GetNote(i);
        if (!note || note->IsDrumOrRest())
            continue;
        // A copy, so the branch's own note keeps its pitches while the plan is made.
        TVyx4Pitches pitches = note->GetPitches();
        if (!move(pitches))
            return false;
        TrecVyx4ABCTextReplaceItem item;
        // Chords and single notes are written by different methods. A note that is neither rest
        // nor drum but has no pitches fails the edit.
        if (pitches.size() > 1 ? !data.CanChangeNote_Pitches(i, pitches, item)
                               : pitches.empty() || !data.CanChangeNote_Pitch(i, pitches.front(), item))
            return false;
        TextReplaceItems.push_back(item);
        TrecVyx4SymbolNote rec = note->SymbolRec;
        if (!rec.WithGrace())
            continue;
        // A grace group in the form the branch writes it; any other is left as written.
        const TQvRange r = data.GetABCTextRangeForNote_Grace(i);
        const QString voice = data.GetVoiceText();
        // The text must equal what the writer gives for the unmoved pitches, so this comparison
        // has to come before the move below. Replacing a group written in another form could lose
        // what this form does not express. GetEndIndex is the last index inside the range, hence
        // the >= test.
        if (!r.IsNonEmpty() || r.GetEndIndex() >= voice.size() ||
            QStringView(voice).mid(r.StartIndex, r.Length) != DataToText_NoteGracePitches(rec))
            continue;
        if (!move(rec.GraceNote.Pitches))
            return false;
        TrecVyx4ABCTextReplaceItem grace;
        grace.Initialize(r, DataToText_NoteGracePitches(rec));
        TextReplaceItems.push_back(grace);
    }
    // Up to here all ranges are voice text positions; they are shifted together. A branch of rests
    // and drum notes only gives an empty list and so returns false.
    return Branch_FinishItems(place, TextReplaceItems);
}

bool CanEditAttachBranch_AdjustSymbolSpacing(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem, float AValue,
                                             TVyx4InlineChangeAction_AWCoef AAction)
{
    TextReplaceItem.SetToInvalid();
    TBranchEditPlace place;
    bool bAutoAlign = false;
    // An auto-aligned branch takes its spacing from the main voice.
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) ||
        !CanEditAttachBranch_GetAutoAlign(AModel, AAttachBranch, bAutoAlign) || bAutoAlign || AEditPos < 0)
        return false;
    TrecVyx4NormalIndexAndRightlineIndex pair;
    if (!place.Data->Basic_GetSymbolIndexAndRightlineIndex_FromIndexWithRightline(AEditPos, pair))
        return false;
    const TVyx4SymbolNote *note = place.Data->Basic_GetNote(pair.ASymbolIndex);
    const bool ok = note && pair.ARightlineIndex > 0
                        ? place.Data->CanAdjustRightlineSpacingCoef(AAction, pair.ASymbolIndex, TextReplaceItem,
                                                                    pair.ARightlineIndex - 1)
                        : place.Data->CanChangeAWCoef(pair.ASymbolIndex, AAction, TextReplaceItem, AValue);
    return ok && Branch_FinishItem(place, TextReplaceItem);
}

bool CanEditAttachBranch_ToggleAllBarlineHideLevel(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    // Covers all barlines of the branch, so no edit position is needed. With nothing to toggle the
    // plan is empty and the result false.
    return Branch_GetEditPlace(AModel, AAttachBranch, place) &&
           place.Data->CanToggleAllBarlineHideLevel(TextReplaceItems) && Branch_FinishItems(place, TextReplaceItems);
}

bool CanEditAttachBranch_UnlockAll(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TBranchEditPlace place;
    return Branch_GetEditPlace(AModel, AAttachBranch, place) && place.Data->CanUnlockAWCoef_All(TextReplaceItems) &&
           Branch_FinishItems(place, TextReplaceItems);
}

bool CanEditAttachBranch_GetDuration(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                     TVyx4Duration &ADuration)
{
    ADuration = sdNone;
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) || place.Data->EditPosIsHome(AEditPos))
        return false;
    // Reads the branch as it stands in the model. A planned edit does not show here until its text
    // has been applied and the model rebuilt.
    const TVyx4SymbolNote *note = place.Data->Basic_GetNote(place.Data->GetBasicIndexFromEditPos(AEditPos));
    if (!note)
        return false;
    ADuration = note->SymbolRec.GetDuration();
    return true;
}

bool CanEditAttachBranch_GetPitches(const TVyx4SimpleBuffer &AModel, int32_t AAttachBranch, int32_t AEditPos,
                                    TVyx4Pitches &APitches)
{
    APitches.clear();
    TBranchEditPlace place;
    if (!Branch_GetEditPlace(AModel, AAttachBranch, place) || place.Data->EditPosIsHome(AEditPos))
        return false;
    const TVyx4SymbolNote *note = place.Data->Basic_GetNote(place.Data->GetBasicIndexFromEditPos(AEditPos));
    // A barline or other symbol that is no note returns false with the list already emptied, so
    // pitches from an earlier call cannot be taken for its own.
    if (!note)
        return false;
    APitches = note->SymbolRec.GetPitches();
    return true;
}
