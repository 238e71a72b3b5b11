// Adds and conversions the main window makes over many symbols at once: slurs fitted to
// the lyrics, notes turned into drum notes, and the bar numbers of a run of lines.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachAdds.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// ---------------------------------------------------------------------------------
// Slurs fitted to the lyrics

bool CanAddArcsToFitLyrics(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems, int32_t &AArcCount)
{
    AItems.clear();
    AArcCount = 0;
    std::vector<TQvRange> planned;
    for (int32_t verse = 0; verse < AModel.Lyric_GetVerseBufferCount(); ++verse) {
        const TQvRange lyrics = AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(verse);
        if (lyrics.IsInvalidOrEmpty())
            continue;
        // The verse's last lyric has no next one to end its run: it takes no slur.
        for (int32_t a = lyrics.StartIndex; a < lyrics.GetEndIndex(); ++a) {
            const int32_t first = AModel.Attach_GetBasicIndex(a);
            const int32_t next = AModel.Attach_GetBasicIndex(a + 1);
            if (!AModel.Basic_IsNote(first) || AModel.Basic_IsNote_Rest(first) || next <= first ||
                !AModel.Basic_CheckIndex(next))
                continue;
            int32_t last = first;
            for (int32_t i = first + 1; i < next; ++i) {
                if (!AModel.Basic_IsNote(i))
                    continue;
                if (AModel.Basic_IsNote_Rest(i))
                    break;
                last = i;
            }
            if (last == first)
                continue;
            std::vector<int32_t> holding;
            AModel.ArcInfoArray_GetArcsPassBy(first, holding);
            if (!holding.empty())
                continue;
            const TQvRange span = TQvRange::Create2(first, last);
            // Two verses may ask for the same slur, or for slurs that share notes: the
            // first asked stands, the others are left to the user.
            if (std::any_of(planned.begin(), planned.end(), [&](const TQvRange &r) { return r.IntersectsWith(span); }))
                continue;
            TVyx4ABCTextReplaceItems arc;
            if (!CanAddArc_Range(AModel, span, arc, false))
                continue;
            planned.push_back(span);
            ABC_TextReplaceItems_AddItems(AItems, arc);
            ++AArcCount;
        }
    }
    return AArcCount > 0;
}

// ---------------------------------------------------------------------------------
// Drum notes

bool CanChangeNoteToDrum(const TVyx4SimpleBuffer &AModel, int32_t AIndex, char16_t ADrumChar, bool bUseCoreFont,
                         TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    if (!AModel.Basic_IsNote(AIndex) || ADrumChar == 0)
        return false;
    TrecVyx4Pitch pitch;
    pitch.Initialize_ToDrumPitch(ADrumChar, bUseCoreFont);
    return CanChangeNote_Pitch(AModel, AIndex, pitch, AItem);
}

bool CanConvertNoteToDrum_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const QString &AChars,
                                TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (AChars.isEmpty() || ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    int32_t k = 0;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        if (!AModel.Basic_IsNote(i))
            continue;
        const char16_t c = k < int32_t(AChars.size()) ? AChars.at(k).unicode() : u'/';
        ++k;
        TrecVyx4Pitch pitch;
        if (!pitch.Initialize_FromDrumConversionChar(c))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (CanChangeNote_Pitch(AModel, i, pitch, item))
            ABC_TextReplaceItems_Add(AItems, item);
    }
    return !AItems.empty();
}

// ---------------------------------------------------------------------------------
// Bar numbers of a run of lines

bool CanAddBarNumbers_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const TrecVyx4BarNumberMode &AMode,
                            const TrecVyx4BarNumberStyle &AStyle, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange) || !AModel.ABCBuffer())
        return false;
    if (!AMode.bEveryLine && AMode.EveryCount <= 0)
        return false;
    const int32_t firstLine = AModel.GetLineIndexFromBasicIndex(ARange.StartIndex);
    const int32_t lastLine = AModel.GetLineIndexFromBasicIndex(ARange.GetEndIndex());
    if (firstLine < 0 || lastLine < firstLine)
        return false;
    const TQvRange basics = TQvRange::Create2(AModel.Line_GetBasicIndexRange(firstLine).StartIndex,
                                              AModel.Line_GetBasicIndexRange(lastLine).GetEndIndex());
    if (!AModel.Basic_CheckIndex(basics))
        return false;

    // The old numbers of these lines, each an item line that a new number may take over.
    std::vector<TQvRange> old;
    for (int32_t b = basics.StartIndex; b <= basics.GetEndIndex(); ++b)
        for (const int32_t a : AModel.Attach_GetAttachmentsArray(b, sbstAttachText)) {
            QString number;
            int32_t frame = 0;
            const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(a, TGPPointF());
            if (AModel.Attach_IsAttachText_BarNumber(a, number, frame) && range.IsNonEmpty())
                old.push_back(range);
        }

    // Where the new numbers go: the first symbol of each chosen measure.
    std::vector<std::pair<int32_t, int32_t>> marks; // basic index, number
    for (int32_t line = firstLine; line <= lastLine; ++line) {
        const TQvRange measures = AModel.Line_GetMeasureRange(line);
        if (measures.IsInvalidOrEmpty())
            continue;
        for (int32_t m = measures.StartIndex; m <= measures.GetEndIndex(); ++m) {
            const int64_t number = int64_t(AModel.GetBarNumberWithLongRestFromMeasureIndex(m)) + AMode.Start;
            const bool bChosen = AMode.bEveryLine ? m == measures.StartIndex : number % AMode.EveryCount == 0;
            const int32_t at = AModel.Measure_GetBasicIndexRange_NoBarline(m).StartIndex;
            if (bChosen && AModel.Basic_CheckIndex(at) && number >= INT32_MIN && number <= INT32_MAX)
                marks.emplace_back(at, int32_t(number));
        }
    }
    if (marks.empty() && old.empty())
        return false;

    TVyx4ABCTextReplaceItems edits;
    for (const auto &[at, number] : marks) {
        const TrecVyx4HorzLocation location = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(at);
        if (!location.IsValid())
            return false;
        TrecVyx4SectionItem_Attachments item;
        item.SetToDefaultForText();
        item.Header.HorzLocation = location;
        item.Header.OffsetCoef = TGPPointF(0.0f, AStyle.PosYCoef);
        item.Text.SetABCText(TVyx4SymbolText::GetABCText_BarNumber(number, AStyle.FrameType, AStyle.DigitCount));
        item.Text.Transform.Sx = AStyle.ScaleXY;
        item.Text.Transform.Sy = AStyle.ScaleXY;
        item.Text.Ocupy = AStyle.bOcupy ? TVyx4AttachmentsOcupyTypes(OcupySet(atotUp)) : TVyx4AttachmentsOcupyTypes(0);
        TrecVyx4ABCTextReplaceItem edit;
        edit.TextRange = edits.size() < old.size() ? old[edits.size()] : TQvRange::Invalid();
        edit.NewText = item.ToABCText();
        edits.push_back(edit);
    }
    AItems = AModel.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, edits);
    if (AItems.size() < std::min(edits.size(), old.size())) {
        AItems.clear();
        return false;
    }
    // The old numbers no new one took over go.
    for (size_t k = edits.size(); k < old.size(); ++k) {
        TrecVyx4ABCTextReplaceItem remove;
        remove.InitializeForDelete(old[k]);
        ABC_TextReplaceItems_Add(AItems, remove);
    }
    return !AItems.empty();
}
