// Attachment anchors kept through edits of the voice. An attachments-section item names
// the basic symbol it hangs on by a horizontal location; once basic symbols are inserted
// or deleted before it, that location may name another symbol in the new text. The
// planners here rewrite the location of every item after the edit point as the absolute
// basic index it will have ("@@n"), and delete the items of deleted symbols; the reformat
// command later turns those anchors back into the barline-and-note form.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"

#include "core/Vyx4.Basic.Common.Geometry.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Every attachments-section symbol hanging on a basic index at or after AFrom, in attach
// index order: AVisit(attach index, basic index).
template <class TVisit>
void AnchorsPlanner_ForItemsFrom(const TVyx4SimpleBuffer &ABuffer, int32_t AFrom, TVisit AVisit)
{
    // Each attach symbol is tested on its own and the scan runs to the end, so nothing here relies
    // on basic indexes rising along with attach indexes.
    for (int32_t a = 0; a < ABuffer.Attach_GetCount(); ++a) {
        if (!ABuffer.Attach_IsAttachments(a))
            continue;
        const int32_t b = ABuffer.Attach_GetBasicIndex(a);
        // The b >= 0 test matters when AFrom is negative: an attach symbol without a basic symbol
        // would otherwise pass b >= AFrom and be given an anchor it never had.
        if (b >= 0 && b >= AFrom)
            AVisit(a, b);
    }
}

// The counter of an attach symbol's kind in the batch tool's five (text, extend, branch,
// often, dynamic); -1 for the kinds it does not work on.
int AnchorsPlanner_CounterOf(TVyx4SymbolType AType)
{
    // The result serves both as a bit number in the object set and as a slot in the five-element
    // count arrays, so a kind added here needs a value from 0 to 4, or those arrays have to grow
    // with it.
    switch (AType) {
    case sbstAttachText: return aooAttachText;
    case sbstAttachExtend: return aooAttachExtend;
    case sbstAttachBranch: return aooAttachBranch;
    case sbstAttachOften: return aooAttachOften;
    case sbstAttachDynamic: return aooAttachDynamic;
    default: return -1;
    }
}

// Whether notes going in before basic index AFrom leave the cut of the voice into measures
// as it is: they join a measure that has content already (the symbol before them is
// neither a barline nor a Return), or one that gets it from the symbol they stand before.
// Only before a barline or Return that follows no content would they make a measure of
// their own, and every later measure would be counted one on.
bool AnchorsPlanner_NotesKeepMeasures(const TVyx4SimpleBuffer &ABuffer, int32_t AFrom)
{
    // The index check comes first, so the positions just outside the voice count as no content:
    // with AFrom 0 the answer depends on symbol 0 alone, and with AFrom at the end of the voice on
    // the last symbol alone.
    auto isContent = [&ABuffer](int32_t AIndex) {
        return ABuffer.Basic_CheckIndex(AIndex) && !ABuffer.Basic_IsBarline(AIndex) && !ABuffer.Basic_IsReturn(AIndex);
    };
    // With a barline at 4 and a note at 5, notes going in before 5 join the measure of that note,
    // and the result is true. With barlines at both 4 and 5 neither side is content, the result is
    // false, and the caller then rewrites every item from AFrom on.
    return isContent(AFrom - 1) || isContent(AFrom);
}

// Whether an item keeps naming its symbol in the text after notes went in before AFrom,
// with the measures cut as before: its location counts from a measure that starts after
// AFrom (its barline, or its notes from the measure's start), so the notes that went in
// move the measure's start and its symbol alike.
bool AnchorsPlanner_KeepsAnchor(const TVyx4SimpleBuffer &ABuffer, int32_t AAttachIndex, int32_t AFrom)
{
    // False is the cautious answer throughout: it makes the caller write a new anchor, which is
    // right in any case, while a wrong true would leave the item on another symbol.
    const TrecVyx4SectionItem_Attachments *item = ABuffer.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!item)
        return false;
    const TrecVyx4HorzLocation &location = item->Header.HorzLocation;
    int32_t measure = -1;
    // Only the two forms that count from a barline can stay as they are. An absolute "@@n"
    // location counts from the start of the voice, so symbols going in before it put it off, and
    // it falls to the last branch.
    if (location.aType == hltAbsLocate_BarlineAndNote)
        measure = location.AbsLocate_BarlineAndNote_BarlinePos;
    else if (location.aType == hltAbsLocate_Barline)
        measure = location.AbsLocate_Barline_MeasurePos;
    else
        return false;
    // The comparison is strict because notes that go in right before a measure's first symbol may
    // change the note count at its front. With AFrom 8, items counted from a measure starting at 8
    // are rewritten, those from one starting at 9 are kept.
    return ABuffer.Measure_CheckIndex(measure) && ABuffer.Measure_GetFirstBasicIndex(measure) > AFrom;
}

// Two decimals are all that the text keeps of an offset: (1.234, -0.5) becomes "(1.23,-0.50)". The
// decimal sign is a point whatever the locale, so it cannot be confused with the comma between the
// two numbers.
QString AnchorsPlanner_OffsetText(const TGPPointF &AOffsetCoef)
{
    return QString::asprintf("(%.2f,%.2f)", double(AOffsetCoef.X), double(AOffsetCoef.Y));
}

} // namespace

bool Attachments_CanChangeHorzLocation(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                       const TrecVyx4HorzLocation &NewValue,
                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Resetting the output before any test means that a false result never leaves behind an item
    // from an earlier call. The other single-item planners here keep the same rule.
    TextReplaceItem.SetToInvalid();
    if (!AModel.Attach_IsAttachments(AAttachIndex) || !NewValue.IsValid())
        return false;
    // Only the location token is replaced; the keyword, the offset and the rest of the item stay
    // as they are written.
    const TQvRange token =
        AModel.GetABCTextRangeFromAttachmentsSymbolAndTokenType(AModel.Attach_GetSymbol(AAttachIndex), ttHorzLocation);
    if (token.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.Initialize(token, NewValue.ToABCText());
    return true;
}

namespace {

// Every item anchored at AFrom or later moves ACount symbols on, but those whose anchor
// already names the right symbol when AKeepWhatStays is set.
bool AnchorsPlanner_ShiftFrom(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ACount, bool AKeepWhatStays,
                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    AnchorsPlanner_ForItemsFrom(AModel, AFrom, [&](int32_t AAttachIndex, int32_t ABasicIndex) {
        // Leaving an item out of the plan is what keeps its anchor; there is no separate record of
        // the items that stay.
        if (AKeepWhatStays && AnchorsPlanner_KeepsAnchor(AModel, AAttachIndex, AFrom))
            return;
        TrecVyx4HorzLocation location;
        // The sum is made in 64 bits and capped, so a huge count cannot wrap to a negative index.
        // An item on 12 with three symbols going in before it becomes "@@15", an index that is
        // right only once the insertion has been made too.
        location.InitializeToAbsLocate_BasicIndex(
            int32_t(std::min<int64_t>(int64_t(ABasicIndex) + ACount, INT32_MAX)));
        TrecVyx4ABCTextReplaceItem item;
        // An item whose location cannot be rewritten is passed over and the others are still
        // planned.
        if (Attachments_CanChangeHorzLocation(AModel, AAttachIndex, location, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    });
    // False means that no item had to be rewritten, which is normal for an edit behind the last
    // attachment; callers should not take it as a refusal of the edit.
    return !TextReplaceItems.empty();
}

} // namespace

bool Attachments_CanInsertBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ASymbolCount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // No anchor is kept here, because the inserted symbols may include barlines or Returns. These
    // change the count of measures, and a location counted from a barline could then name another
    // symbol.
    return AnchorsPlanner_ShiftFrom(AModel, AFrom, ASymbolCount, false, TextReplaceItems);
}

bool Attachments_CanInsertNotes(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ANoteCount,
                                TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // Whether the measures survive is decided once, on the text before the edit, for all items.
    // When a note is typed before index 5 and the next measure starts at 9, an item on 7 becomes
    // "@@8", while one on 10 that is located from that next measure is left alone.
    return AnchorsPlanner_ShiftFrom(AModel, AFrom, ANoteCount, AnchorsPlanner_NotesKeepMeasures(AModel, AFrom),
                                    TextReplaceItems);
}

bool Attachments_CanDeleteBasicSymbol(const TVyx4SimpleBuffer &AModel, int32_t AFrom, int32_t ACount,
                                      TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Kept in 64 bits so that a very large ACount cannot wrap the end to a negative number, which
    // would turn the deletions into shifts.
    const int64_t end = int64_t(AFrom) + ACount; // one past the deleted range
    AnchorsPlanner_ForItemsFrom(AModel, AFrom, [&](int32_t AAttachIndex, int32_t ABasicIndex) {
        TrecVyx4ABCTextReplaceItem item;
        // With AFrom 4 and ACount 3 the end is 7: items on 4 to 6 go away with their symbols, and
        // an item on 9 becomes "@@6".
        if (ABasicIndex < end) {
            if (Attachments_CanDelete_FromAttachIndex(AModel, AAttachIndex, item))
                ABC_TextReplaceItems_Add(TextReplaceItems, item);
            return;
        }
        TrecVyx4HorzLocation location;
        // An index at or past the end gives at least AFrom after the subtraction, so the floor of
        // 0 only acts when AFrom itself is negative: -2 with a count of 5 would take index 3 to
        // -2.
        location.InitializeToAbsLocate_BasicIndex(int32_t(std::max<int64_t>(int64_t(ABasicIndex) - ACount, 0)));
        if (Attachments_CanChangeHorzLocation(AModel, AAttachIndex, location, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    });
    // This takes the collected list as its input, so it has to run after the last item has been
    // added.
    PlanBlanks_DeleteLinesWithLineBreak(AModel, TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool Attachments_CanDelete_FromAttachIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // Arcs, voltas and lyrics are written in the voice and the lyrics: only items of the
    // attachments section are removed here.
    if (!AModel.Attach_IsAttachments(AAttachIndex))
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}

bool Attachments_CanDelete_FromAttachmentsIndex(const TVyx4SimpleBuffer &AModel, int32_t AAttachmentsIndex,
                                                TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // The index counts the items of the section, not the attach symbols, and the text range comes
    // from what the parser recorded. An item that has no attach symbol can therefore still be
    // deleted, which is what the clean-up below depends on.
    const TrecVyx4SectiontItemWithParseInfo_Attachments *item =
        AModel.Attachments_GetPtr_FromAttachmentsIndex(AAttachmentsIndex);
    if (!item || item->ParseInfo.ABCTextRange.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(item->ParseInfo.ABCTextRange);
    return true;
}

bool Attachments_NormalizeHorzLocation(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    for (int32_t i = 0; i < AModel.Attachments_GetCount(); ++i) {
        // Three numberings meet here: i counts section items, a counts attach symbols and b counts
        // basic symbols. None of them may stand in for another.
        const int32_t a = AModel.Attachments_GetAttachIndexFromAttachmentsIndex(i);
        const int32_t b = AModel.Attach_GetBasicIndex(a);
        // Items without an attach symbol are left alone. Attachments_CleanUpInvalidSectionItem
        // deletes exactly those with a negative attach index, so the two plans never touch the
        // same item and can be joined.
        if (a < 0 || !AModel.Basic_CheckIndex(b))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        // The new location is worked out from the model as it stands, so "@@n" anchors written by
        // the insert and delete planners can be turned back only after that edit has been applied
        // and read in again.
        if (Attachments_CanChangeHorzLocation(AModel, a, AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(b),
                                              item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_CleanUpInvalidSectionItem(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    for (int32_t i = 0; i < AModel.Attachments_GetCount(); ++i) {
        // A negative attach index is the only sign of an invalid item used here; one that has an
        // attach symbol is kept even if the symbol hangs on nothing.
        if (AModel.Attachments_GetAttachIndexFromAttachmentsIndex(i) >= 0)
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (Attachments_CanDelete_FromAttachmentsIndex(AModel, i, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(const TVyx4SimpleBuffer &AModel,
                                                            TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // All three steps plan against the same unedited model, so their positions refer to one text.
    // Their items are joined step by step, which means that the list is not in order of position.
    TVyx4ABCTextReplaceItems part;
    if (Attachments_CleanUpInvalidSectionItem(AModel, part))
        TextReplaceItems.insert(TextReplaceItems.end(), part.begin(), part.end());
    if (Attachments_NormalizeHorzLocation(AModel, part))
        TextReplaceItems.insert(TextReplaceItems.end(), part.begin(), part.end());
    // The two planners above empty the list on entry by themselves. Here it is emptied by hand, so
    // that location rewrites still in it cannot be added a second time.
    part.clear();
    // Without a text buffer only the removal of blank lines is dropped; the deletions and new
    // locations already collected still count.
    if (AModel.ABCBuffer() && AModel.ABCBuffer()->FormatSectionAttachments_RemoveBlankLines(part))
        TextReplaceItems.insert(TextReplaceItems.end(), part.begin(), part.end());
    return !TextReplaceItems.empty();
}

bool Attachments_CanSetOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const TGPPointF &NewOffsetCoef,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // An infinite or NaN offset has to be stopped here, since formatting would write it into the
    // score as a word instead of a number.
    if (!AModel.Attach_IsAttachments(AAttachIndex) || !std::isfinite(NewOffsetCoef.X) ||
        !std::isfinite(NewOffsetCoef.Y))
        return false;
    const TQvRange token =
        AModel.GetABCTextRangeFromAttachmentsSymbolAndTokenType(AModel.Attach_GetSymbol(AAttachIndex), ttOffset);
    // Unlike the location planner, this accepts an empty range as long as it is valid, so an
    // offset can also be put in where the item has none written.
    if (!token.IsValid())
        return false;
    TextReplaceItem.Initialize(token, AnchorsPlanner_OffsetText(NewOffsetCoef));
    return true;
}

bool Attachments_CanChangeOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                     const TGPPointF &Delta_OffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // The sum is rounded to two decimals when it is written. From 0.50, a move by 0.004 is written
    // as 0.50 again, so a series of such tiny moves, each applied before the next, never adds up.
    // A drag should be planned as one delta from its starting place.
    const TGPPointF old = AModel.Attachments_GetOffsetCoef(AAttachIndex);
    return Attachments_CanSetOffsetCoef(
        AModel, AAttachIndex, TGPPointF(old.X + Delta_OffsetCoef.X, old.Y + Delta_OffsetCoef.Y), TextReplaceItem);
}

bool AttachmentsOfSingleBasicSymbol_CanMove(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                            const TGPPointF &Delta_OffsetCoef,
                                            TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndex))
        return false;
    // The array holds attach symbols of every kind, sbstNone asking for no particular one, so arcs
    // and the like are filtered out below. Each remaining item moves by the same delta from its
    // own offset, which keeps their places relative to each other.
    for (int32_t a : AModel.Attach_GetAttachmentsArray(ABasicIndex, sbstNone)) {
        TrecVyx4ABCTextReplaceItem item;
        if (AModel.Attach_IsAttachments(a) && Attachments_CanChangeOffsetCoef(AModel, a, Delta_OffsetCoef, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool AttachmentsOfSingleBasicSymbol_CanRemove(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Basic_CheckIndex(ABasicIndex))
        return false;
    // The basic symbol itself stays in the voice, so no basic index changes and the items of other
    // symbols need no new anchor.
    for (int32_t a : AModel.Attach_GetAttachmentsArray(ABasicIndex, sbstNone)) {
        TrecVyx4ABCTextReplaceItem item;
        if (AModel.Attach_IsAttachments(a) && Attachments_CanDelete_FromAttachIndex(AModel, a, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    PlanBlanks_DeleteLinesWithLineBreak(AModel, TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool CanChangeAttachmentsHeader(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                const TrecVyx4SectionItem_Attachments_Header &NewValue,
                                TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // Location and offset are tested together because both go into one header text. Callers that
    // change the two at once rely on this single replacement: neither can be applied without the
    // other.
    if (!AModel.Attach_IsAttachments(AAttachIndex) || !NewValue.HorzLocation.IsValid() ||
        !std::isfinite(NewValue.OffsetCoef.X) || !std::isfinite(NewValue.OffsetCoef.Y))
        return false;
    const TQvRange token = AModel.GetABCTextRangeFromAttachmentsSymbolAndTokenType(
        AModel.Attach_GetSymbol(AAttachIndex), ttSectionAttachmentsItemHeader);
    if (token.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.Initialize(token, NewValue.ToABCText());
    return true;
}

bool CanChangeAttachmentsOffsetCoefX(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                     TVyx5AttachmentsOperationObjectSet Objects, float NewValue, bool bNewValueIsDelta,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4SectionItem_Attachments_Header header;
    // The present header is read first because the whole of it is written back; the location and
    // the vertical offset go through unchanged.
    if (!AttachmentsOperation_AttachmentsIsTypeOf(AModel, AAttachIndex, Objects) ||
        !AModel.GetAttachmentsHeader(AAttachIndex, header))
        return false;
    // From an offset of 1.5, a NewValue of 0.5 gives 2.0 as a delta and 0.5 as a plain value.
    header.OffsetCoef.X = bNewValueIsDelta ? header.OffsetCoef.X + NewValue : NewValue;
    return CanChangeAttachmentsHeader(AModel, AAttachIndex, header, TextReplaceItem);
}

bool CanChangeAttachmentsSymbolOffsetCoef(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                          const TGPPointF &NewOffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4SectionItem_Attachments_Header header;
    const TVyx4Symbol *basic = AModel.Attach_GetBasicSymbol(AAttachIndex);
    if (!basic || !AModel.GetAttachmentsHeader(AAttachIndex, header))
        return false;
    // The offset is given in digit widths and heights, while Pos() and the paper are in drawing
    // units, so it is converted before the two are added.
    const TGPPointF size = DigitCoefPt_ToSize(NewOffsetCoef);
    // A NaN offset makes x or y NaN, which fails each comparison of the paper test; since that
    // test is negated as a whole, such an offset is refused too.
    const float x = basic->Pos().X + size.X, y = basic->Pos().Y + size.Y;
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    // Half-open: a point on the right or bottom edge lies on the next sheet.
    if (!(x >= paper.X && x < paper.X + paper.Width && y >= paper.Y && y < paper.Y + paper.Height))
        return false;
    header.OffsetCoef = NewOffsetCoef;
    return CanChangeAttachmentsHeader(AModel, AAttachIndex, header, TextReplaceItem);
}

bool CanChangeAttachmentsSymbolAttachTo(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, int32_t NewAttachTo,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4SectionItem_Attachments_Header header;
    const int32_t old = AModel.Attach_GetBasicIndex(AAttachIndex);
    const TVyx4Symbol *from = AModel.Basic_GetSymbol(old), *to = AModel.Basic_GetSymbol(NewAttachTo);
    // The shift below subtracts two positions, and these are measured on their own sheet, so the
    // result has a meaning only when both symbols are on the same page.
    if (!from || !to || !AModel.GetAttachmentsHeader(AAttachIndex, header) ||
        !AModel.Page_IsAtSamePage_FromBasicIndex(old, NewAttachTo))
        return false;
    header.HorzLocation.InitializeToAbsLocate_BasicIndex(NewAttachTo);
    // The item is drawn at its symbol's position plus the offset, so the offset has to take up the
    // difference between old and new symbol. With the old symbol at 100, an offset worth 10 and
    // the new symbol at 130, it becomes -20, and the mark stays at 110.
    const TGPPointF shift =
        SizePt_ToDigitCoef(TGPPointF(from->Pos().X - to->Pos().X, from->Pos().Y - to->Pos().Y));
    header.OffsetCoef = TGPPointF(header.OffsetCoef.X + shift.X, header.OffsetCoef.Y + shift.Y);
    return CanChangeAttachmentsHeader(AModel, AAttachIndex, header, TextReplaceItem);
}

bool CheckAttachments_TooFar(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, int32_t &NewAttachTo,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    NewAttachTo = -1;
    TextReplaceItem.SetToInvalid();
    const TVyx4Symbol *symbol = AModel.Attach_GetSymbol(AAttachIndex);
    if (!symbol || !AModel.Attach_IsAttachments(AAttachIndex))
        return false;
    // Other kinds are refused however far they stand from their symbol; ordinary text is let
    // through only if it is a right grace.
    const bool bOften = symbol->SymbolType() == sbstAttachOften;
    const bool bRightGrace = symbol->SymbolType() == sbstAttachText &&
                             static_cast<const TVyx4SymbolAttachText *>(symbol)->IsRightGrace();
    if (!bOften && !bRightGrace)
        return false;
    const int32_t b = AModel.Attach_GetBasicIndex(AAttachIndex);
    const TVyx4Symbol *own = AModel.Basic_GetSymbol(b);
    if (!own)
        return false;
    // Only the horizontal distance counts, so a mark placed high above its note is not taken for a
    // stray one.
    const float x = symbol->Pos().X;
    const float dSelf = std::fabs(x - own->Pos().X);
    // A neighbour on another line is no candidate: the mark never changes lines.
    auto distanceTo = [&](int32_t ANeighbour, float &ADistance) {
        const TVyx4Symbol *n = AModel.Basic_GetSymbol(ANeighbour);
        if (!n || !AModel.Line_IsAtSameLine_FromBasicIndex(b, ANeighbour))
            return false;
        ADistance = std::fabs(x - n->Pos().X);
        return true;
    };
    float dPrev = 0, dNext = 0;
    // The distances are set only when distanceTo returns true, so dPrev and dNext may be read only
    // behind bPrev and bNext, as the conditions below do.
    const bool bPrev = b > 0 && distanceTo(b - 1, dPrev);
    const bool bNext = b < AModel.Basic_GetLast() && distanceTo(b + 1, dNext);
    // The neighbour has to be strictly nearer than both the own symbol and the other neighbour.
    // With distances of 12 to its own, 5 to the previous and 7 to the next, the mark moves to b -
    // 1. One call moves it by one symbol at most.
    if (bPrev && dPrev < dSelf && (!bNext || dPrev < dNext))
        NewAttachTo = b - 1;
    else if (bNext && dNext < dSelf && (!bPrev || dNext < dPrev))
        NewAttachTo = b + 1;
    else
        return false;
    if (!CanChangeAttachmentsSymbolAttachTo(AModel, AAttachIndex, NewAttachTo, TextReplaceItem)) {
        // The index was set before the header planner had its say, so it is reset here; callers
        // may then read anything but -1 as a planned move.
        NewAttachTo = -1;
        return false;
    }
    return true;
}

bool CheckAllAttachments_TooFar(const TVyx4SimpleBuffer &AModel, int32_t &ItemsCount,
                                TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Every mark can be judged against the unedited model, since moving one to a neighbour changes
    // only its header and no basic index that another plan uses.
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        int32_t to = -1;
        TrecVyx4ABCTextReplaceItem item;
        if (CheckAttachments_TooFar(AModel, a, to, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    ItemsCount = int32_t(TextReplaceItems.size());
    return ItemsCount > 0;
}

bool AttachmentsOperation_AttachmentsIsTypeOf(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                              TVyx5AttachmentsOperationObjectSet Objects)
{
    // The counter doubles as the bit number in Objects. The test for -1 has to come first, so that
    // a kind the tool does not handle matches no set, not even a full one.
    const int counter = AnchorsPlanner_CounterOf(AModel.Attach_GetSymbolType(AAttachIndex));
    return counter >= 0 && (Objects & AttachmentsOperationObject_Bit(TVyx5AttachmentsOperationObject(counter))) != 0;
}

bool AttachmentsOperation_SymbolWithinSelectingArea(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                    const TrecVyx4RectAtPage &ASelectingArea)
{
    if (!ASelectingArea.IsValid() || !AModel.Attach_CheckIndex(AAttachIndex))
        return false;
    // The symbol has to lie wholly inside the area on the same page, with no tolerance; one that
    // is merely touched by the rectangle is not selected.
    const TrecVyx4RectAtPage bounds = AModel.Attach_GetSymbolBounds_RectAtPage(AAttachIndex);
    return bounds.IsValid() && bounds.PageIndex == ASelectingArea.PageIndex &&
           GPRect_ContainsRect(ASelectingArea.Rect, bounds.Rect, 0.0f);
}

bool AttachmentsOperation_SelectingAreaIsNoSymbol(const TVyx4SimpleBuffer &AModel,
                                                  const TrecVyx4RectAtPage &ASelectingArea)
{
    // This tells only that the area cannot hold a symbol, being invalid or on a page that does not
    // exist. False does not promise that there is a symbol in it.
    return !ASelectingArea.IsValid() || !AModel.Page_CheckIndex(ASelectingArea.PageIndex);
}

std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromSelectingArea(const TVyx4SimpleBuffer &AModel,
                                                                            const TrecVyx4RectAtPage &ASelectingArea)
{
    // The braces set all five counters to zero, which the increments below need and which is also
    // the answer for an area without symbols.
    std::array<int32_t, 5> counts{};
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        const int counter = AnchorsPlanner_CounterOf(AModel.Attach_GetSymbolType(a));
        if (counter >= 0 && AttachmentsOperation_SymbolWithinSelectingArea(AModel, a, ASelectingArea))
            ++counts[size_t(counter)];
    }
    return counts;
}

std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromBasicRange(const TVyx4SimpleBuffer &AModel,
                                                                         const TQvRange &ABasicIndexRange)
{
    std::array<int32_t, 5> counts{};
    // A range that does not fit the voice gives five zeros rather than being cut to the part that
    // does.
    if (!AModel.Basic_CheckIndex(ABasicIndexRange))
        return counts;
    for (int32_t b = ABasicIndexRange.StartIndex; b < ABasicIndexRange.StartIndex + ABasicIndexRange.Length; ++b)
        for (int32_t a : AModel.Attach_GetAttachmentsArray(b, sbstNone)) {
            const int counter = AnchorsPlanner_CounterOf(AModel.Attach_GetSymbolType(a));
            if (counter >= 0)
                ++counts[size_t(counter)];
        }
    return counts;
}

std::array<int32_t, 5> AttachmentsOperation_GetItemsCount_FromSelection(const TVyx4SimpleBuffer &AModel)
{
    // The selection goes through the range check of the function above, so one that yields no
    // valid range counts as nothing selected.
    TQvRange range;
    AModel.Selection_GetBasicRange(range);
    return AttachmentsOperation_GetItemsCount_FromBasicRange(AModel, range);
}
