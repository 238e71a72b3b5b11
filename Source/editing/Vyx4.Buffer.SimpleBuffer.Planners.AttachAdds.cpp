// Adds and conversions the main window makes over many symbols at once: slurs fitted to
// the lyrics, notes turned into drum notes, arcs, hairpins and voltas over a selection,
// and the bar numbers of a run of lines.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachAdds.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

// ---------------------------------------------------------------------------------
// Slurs fitted to the lyrics

bool CanAddArcsToFitLyrics(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems, int32_t &AArcCount)
{
    AItems.clear();
    AArcCount = 0;
    // Each slur is planned against the unchanged model, so CanAddArc_Range cannot see the slurs
    // already planned here. This list holds their spans for all the verses, which is why it lives
    // outside the verse loop.
    std::vector<TQvRange> planned;
    for (int32_t verse = 0; verse < AModel.Lyric_GetVerseBufferCount(); ++verse) {
        const TQvRange lyrics = AModel.Lyric_GetAttachIndexRangeFromVerseBufferIndex(verse);
        if (lyrics.IsInvalidOrEmpty())
            continue;
        // The verse's last lyric has no next one to end its run: it takes no slur.
        for (int32_t a = lyrics.StartIndex; a < lyrics.GetEndIndex(); ++a) {
            // A lyric and its successor bound one run of notes. The run needs a sounding note
            // under the first lyric and a later basic index under the second; two lyrics on the
            // same note leave nothing to span.
            const int32_t first = AModel.Attach_GetBasicIndex(a);
            const int32_t next = AModel.Attach_GetBasicIndex(a + 1);
            if (!AModel.Basic_IsNote(first) || AModel.Basic_IsNote_Rest(first) || next <= first ||
                !AModel.Basic_CheckIndex(next))
                continue;
            // Walks to the last sounding note before the next lyric. Symbols that are not notes
            // are stepped over, while a rest ends the run. With notes at 10, 11 and 13, a barline
            // at 12 and the next lyric at 14, the slur spans 10 to 13.
            int32_t last = first;
            for (int32_t i = first + 1; i < next; ++i) {
                if (!AModel.Basic_IsNote(i))
                    continue;
                if (AModel.Basic_IsNote_Rest(i))
                    break;
                last = i;
            }
            // The lyric has a single note, so there is nothing to slur.
            if (last == first)
                continue;
            // Where the model already reports an arc at the first note, the lyric is passed over,
            // so existing arcs are not doubled.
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
            // Recorded only once the arc could be planned, so a refused span does not block a
            // later verse from asking for an overlapping one.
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
    // Invalidated first, so that an early return hands back no edit left over from the caller.
    AItem.SetToInvalid();
    if (!AModel.Basic_IsNote(AIndex) || ADrumChar == 0)
        return false;
    TrecVyx4Pitch pitch;
    pitch.Initialize_ToDrumPitch(ADrumChar, bUseCoreFont);
    return CanChangeNote_Pitch(AModel, AIndex, pitch, AItem);
}

// Deals the characters out to the notes of the range in order, one per note, and gathers one pitch
// edit for each note that can take its character. A note that cannot is left as it is without
// failing the others.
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
        // Notes beyond the end of the string get '/': "xo" over three notes is read as x, o, /.
        const char16_t c = k < int32_t(AChars.size()) ? AChars.at(k).unicode() : u'/';
        // Counted before the character is tried, so one that gives no drum pitch still uses up its
        // note and the later characters stay aligned. Symbols that are not notes use up none.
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
// Arcs, hairpins and voltas over a selection

bool CanAddAttachments_OverRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange,
                                 TrecVyx4SectionItem_Attachments &AItem, TrecVyx4ABCTextReplaceItem &AEdit)
{
    AEdit.SetToInvalid();
    const bool bArc = AItem.IsArc(), bDynamic = AItem.IsAttachDynamic(), bFangZi = AItem.IsFangZi();
    if (!(bArc || bDynamic || bFangZi) || ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange))
        return false;
    // The length and position are worked out from one horizontal extent, so both ends of the range
    // must stand on the same line.
    const int32_t line = AModel.GetLineIndexFromBasicIndex(ARange.StartIndex);
    if (line < 0 || AModel.GetLineIndexFromBasicIndex(ARange.GetEndIndex()) != line)
        return false;
    // The ink of the range: its symbols, and over them their arcs, ornaments and marks.
    bool bAny = false;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f, marksTop = 0.0f;
    // Starts at the lowest float so that, with no lyrics found, the later max with the notes'
    // bottom ignores it.
    float lyricsBottom = -std::numeric_limits<float>::max();
    int32_t firstNote = -1;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TVyx4Symbol *s = AModel.Basic_GetSymbol(i);
        if (!s || s->IsReturn())
            continue;
        if (firstNote < 0 && AModel.Basic_IsNote(i))
            firstNote = i;
        const TGPRectF b = s->BoundsWithPos();
        if (b.IsEmptyArea())
            continue;
        // The first box with any area seeds the extents; starting from the zeros above would pull
        // the origin into the result.
        if (!bAny) {
            left = b.X, right = b.GetRight(), top = b.Y, bottom = b.GetBottom(), marksTop = b.Y;
            bAny = true;
        }
        left = std::min(left, b.X);
        right = std::max(right, b.GetRight());
        top = std::min(top, b.Y);
        bottom = std::max(bottom, b.GetBottom());
        marksTop = std::min(marksTop, b.Y);
        const TrecVyx4CalcInfo_AttachmentsInfo &groups = s->CalcInfo.AttachmentsInfo();
        for (const TrecVyx4CalcInfo_AttachmentsInfoItem *g : {&groups.Articulations, &groups.Arcs, &groups.Attachments})
            for (const int32_t a : g->AttachIndexArray) {
                TVyx4Symbol *mark = AModel.Attach_GetSymbol(a);
                const TGPRectF m = mark ? mark->BoundsWithPos() : TGPRectF();
                // Only what stands over the notes: a mark under them (a dynamic) is not in the way.
                if (!m.IsEmptyArea() && m.GetBottom() <= b.Y + b.Height / 2.0f)
                    marksTop = std::min(marksTop, m.Y);
            }
        // A hairpin goes under the lyrics where the lyrics leave no room under the notes.
        for (const int32_t a : groups.Lyrics.AttachIndexArray)
            if (TVyx4Symbol *lyric = AModel.Attach_GetSymbol(a); lyric && !lyric->BoundsWithPos().IsEmptyArea())
                lyricsBottom = std::max(lyricsBottom, lyric->BoundsWithPos().GetBottom());
    }
    // An arc hangs on the first note of the range, as its mark belongs to a note; a hairpin or
    // volta hangs on the first symbol, whatever it is.
    const int32_t anchor = bArc ? firstNote : ARange.StartIndex;
    const TVyx4Symbol *host = AModel.Basic_GetSymbol(anchor);
    if (!bAny || !host || !(right > left))
        return false;

    // The symbol's own box at the length asked, to stand it by its edges.
    const float length = right - left;
    // The length is written into the caller's item, since the same item is measured below and then
    // turned into the edit.
    if (bArc)
        AItem.Arc.SetLength(length);
    else if (bDynamic)
        AItem.ADynamic.Length = length;
    else
        AItem.FangZi.Length = length;
    // A throwaway symbol built from the item, needed only for its box. It must come after the
    // length is set, or the box would be that of another length.
    TrecVyx4AttachBufferItem probe;
    AModel.InitAttachBufferItemFromSectionItem(probe, anchor, AItem);
    if (!probe.Symbol)
        return false;
    const TGPRectF own = probe.Symbol->Bounds();
    const float gap = 0.3f * GetNormalDigitSize().Height;
    // The box may not begin at the symbol's origin, so its own offset is taken off: with left 100
    // and own.X -2 the origin goes to 102 and the ink starts at 100.
    TGPPointF at(left - own.X, 0.0f);
    // Y grows downwards. A hairpin's top edge lands one gap below the lower of notes and lyrics:
    // bottom 50, lyrics 70, gap 3 and own.Y -4 give 77, so the ink starts at 73. Arcs and voltas
    // put their bottom edge one gap above the highest mark: marksTop 20, gap 3 and own bottom 5
    // give 12, so the ink ends at 17.
    if (bDynamic)
        at.Y = std::max(bottom, lyricsBottom) + gap - own.Y;
    else
        at.Y = marksTop - gap - own.GetBottom();
    // The item stores its place relative to the host symbol and in digit-size units, so the
    // absolute position is converted here, before the edit is planned.
    AItem.Header.OffsetCoef =
        TGPPointF(Size_ToDigitCoefX(at.X - host->Pos().X), Size_ToDigitCoefY(at.Y - host->Pos().Y));
    if (bArc)
        return CanEditAttachArc(AModel, setAdd, anchor, -1, AItem, AEdit);
    if (bDynamic)
        return CanEditAttachDynamic(AModel, setAdd, anchor, -1, AItem, AEdit);
    return CanEditAttachFangZi(AModel, setAdd, anchor, -1, AItem, AEdit);
}

// ---------------------------------------------------------------------------------
// Bar numbers of a run of lines

bool CanAddBarNumbers_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &ARange, const TrecVyx4BarNumberMode &AMode,
                            const TrecVyx4BarNumberStyle &AStyle, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    if (ARange.IsInvalidOrEmpty() || !AModel.Basic_CheckIndex(ARange) || !AModel.ABCBuffer())
        return false;
    // EveryCount is the divisor of the remainder test below, so zero must be refused here; it is
    // not used when every line is numbered.
    if (!AMode.bEveryLine && AMode.EveryCount <= 0)
        return false;
    const int32_t firstLine = AModel.GetLineIndexFromBasicIndex(ARange.StartIndex);
    const int32_t lastLine = AModel.GetLineIndexFromBasicIndex(ARange.GetEndIndex());
    if (firstLine < 0 || lastLine < firstLine)
        return false;
    // Widened to whole lines: a range touching part of a line renumbers all of it.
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
            // Summed in 64 bits so that a large Start cannot overflow; the result is checked
            // against the 32-bit range before it is narrowed.
            const int64_t number = int64_t(AModel.GetBarNumberWithLongRestFromMeasureIndex(m)) + AMode.Start;
            // The test is on the printed number, Start included: with Start 1 and EveryCount 5, a
            // measure the model counts as 4 prints 5 and is chosen.
            const bool bChosen = AMode.bEveryLine ? m == measures.StartIndex : number % AMode.EveryCount == 0;
            const int32_t at = AModel.Measure_GetBasicIndexRange_NoBarline(m).StartIndex;
            if (bChosen && AModel.Basic_CheckIndex(at) && number >= INT32_MIN && number <= INT32_MAX)
                marks.emplace_back(at, int32_t(number));
        }
    }
    // Old numbers alone are enough to go on: with no measure chosen, the plan just deletes them.
    if (marks.empty() && old.empty())
        return false;

    TVyx4ABCTextReplaceItems edits;
    for (const auto &[at, number] : marks) {
        // One place that cannot be located fails the whole plan, before AItems has been filled.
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
        // Old and new numbers are paired by their order, not by measure. With two old and three
        // new, the first two edits replace the old ranges and the third has an invalid range, so
        // it is a new item. The size is read before the push below, so it is this edit's own
        // index.
        edit.TextRange = edits.size() < old.size() ? old[edits.size()] : TQvRange::Invalid();
        edit.NewText = item.ToABCText();
        edits.push_back(edit);
    }
    AItems = AModel.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, edits);
    // Fewer replacements than the old items to be taken over means some were not planned, so the
    // result is dropped rather than returned in part.
    if (AItems.size() < std::min(edits.size(), old.size())) {
        AItems.clear();
        return false;
    }
    // The old numbers no new one took over go.
    for (size_t k = edits.size(); k < old.size(); ++k) {
        // With five old numbers and three new, old[3] and old[4] are deleted here.
        TrecVyx4ABCTextReplaceItem remove;
        remove.InitializeForDelete(old[k]);
        ABC_TextReplaceItems_Add(AItems, remove);
    }
    return !AItems.empty();
}
