// Barlines drawn through the parts of a system. They are attachments of the barline that
// ends a measure of the first part: one or two vertical solid lines spanning from the top
// of the first part's barline to the bottom of the last part's, and for repeat barlines
// one repeat-dots glyph per part; the parts' own barlines are hidden meanwhile.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Paragraph.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The repeat-dots glyph of the music font (U+F02C).
constexpr char16_t SystemsRepeatDotsChar = 61484;

// Positions are offsets from the barline's location in digit widths, and each Sx is the horizontal
// scale that sets a stroke's weight. The defaults describe a barline that gets no line through the
// parts: bDrawn stays false and Systems_PlanMeasure then refuses the measure.
struct TSystemsBarlineLayout
{
    bool bDrawn = false;
    float X1 = 0, Sx1 = 1;
    bool bSecond = false;
    float X2 = 0, Sx2 = 1;
    bool bDots = false;
    float DotsX = 0;
};

// The initialisers follow the field order of TSystemsBarlineLayout, so reordering its fields would
// silently mix up these values. For blsRepeatEnd a thin line stands at 0, a line of weight 3 at
// 0.35 and the dots at -0.5, left of both; blsRepeatStart mirrors this with the thick line first
// and the dots at 0.85, right of both.
TSystemsBarlineLayout Systems_LayoutOf(TVyx4BarlineStyle AStyle)
{
    switch (AStyle) {
    case blsNormal: return {true, 0, 1, false, 0, 1, false, 0};
    case blsRepeatStart: return {true, 0, 3, true, 0.35f, 1, true, 0.85f};
    case blsRepeatEnd: return {true, 0, 1, true, 0.35f, 3, true, -0.5f};
    case blsFinal: return {true, 0, 1, true, 0.35f, 3, false, 0};
    case blsDouble: return {true, 0, 1, true, 0.25f, 1, false, 0};
    // Any other style comes back with bDrawn false and is left as each part draws it.
    default: return {};
    }
}

// The code is written as four hex digits padded with zeros, so 61484 gives {{\xf02c}}. Both the
// trial glyph that is measured and the items that are written take their text from here, so the
// scale fits what is drawn.
QString Systems_RepeatDotsText() { return QStringLiteral("{{\\x%1}}").arg(int(SystemsRepeatDotsChar), 4, 16, QChar(u'0')); }

// A solid-line attach text, or the repeat-dots extend, of a through-barline.
bool Systems_IsThroughBarlinePart(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex)
{
    // An index without an item in the attachments section is turned down first, since the callers
    // go on to plan the deletion of whatever passes this test.
    const TrecVyx4SectionItem_Attachments *item = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!item)
        return false;
    if (auto *text = Symbol_As<TVyx4SymbolAttachText>(AModel.Attach_GetSymbol(AAttachIndex))) {
        bool bVert = false;
        float length = 0;
        return text->IsSolidLine(bVert, length);
    }
    // An extend counts only when its data is exactly one character and that character is the
    // repeat-dots glyph; other extends on the same barline are left alone by the deletions that
    // use this test.
    if (auto *extend = Symbol_As<TVyx4SymbolAttachExtend>(AModel.Attach_GetSymbol(AAttachIndex))) {
        char16_t c = 0;
        TrecVyx4AttachExtendData data;
        return extend->SymbolRec.GetData(data) && data.IsSingleChar(c) && c == SystemsRepeatDotsChar;
    }
    return false;
}


// A new item line: a vertical solid line of ALength (mm) from the barline top at the
// location, AX digit widths right of it, of weight ASx.
TrecVyx4ABCTextReplaceItem Systems_SolidLine(const TrecVyx4HorzLocation &ALocation, float AX, float ASx, float ALength)
{
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Header.HorzLocation = ALocation;
    // The offset is in digit units and Y grows down the page, so the negated top coefficient lifts
    // the line's upper end from the baseline to the top of the barline. From there ALength runs
    // downwards.
    item.Header.OffsetCoef = TGPPointF(AX, -DocOptions().BarlineHeightCoef_Top);
    item.Text.SetABCTextToSolidLine(true, ALength);
    item.Text.Transform.Sx = ASx;
    item.Text.Ocupy = 0;
    TrecVyx4ABCTextReplaceItem edit;
    // The invalid range marks a line that is not in the text yet. Such edits are not applied as
    // they are: SectionItems_EditItemTexts turns a list of them into edits of the attachments
    // section.
    edit.TextRange = TQvRange::Invalid();
    edit.NewText = item.ToABCText();
    return edit;
}

// New item lines: one repeat-dots glyph per part of the system at the location, AX digit
// widths right of it, 0.8 of the digit height tall.
bool Systems_AddRepeatDots(const TVyx4SimpleBuffer &M, int32_t ASystemLine, const TrecVyx4HorzLocation &ALocation, float AX,
                           const TGPSizeF &ADigit, TVyx4ABCTextReplaceItems &ALines)
{
    // A trial symbol with the same text is measured once, and the scale found from it serves all
    // the parts.
    TrecVyx4SymbolAttachExtend glyph;
    glyph.SetABCTextFromEscapedText(Systems_RepeatDotsText());
    TGPRectF bounds, blackBox;
    TVyx4SymbolPathItems paths;
    glyph.GetPathes(bounds, blackBox, paths, false);
    // The scale divides by the glyph's height: a font without the glyph gives none.
    if (!(blackBox.Height > 0.0f) || !std::isfinite(blackBox.Height) || !(ADigit.Height > 0.0f))
        return false;
    // With a digit height of 4 and a glyph 8 high the scale is 0.8 * 4 / 8 = 0.4, which draws the
    // dots 3.2 high.
    const float scale = 0.8f * ADigit.Height / blackBox.Height;
    // All the glyphs hang at the one location of the first part, so the other parts are reached by
    // vertical offset alone, counted from this baseline.
    const float base = M.Line_GetLineBaseY(M.System_GetLineIndex(ASystemLine, 0));
    for (int32_t p = 0; p < M.System_GetPartsCount(ASystemLine); ++p) {
        TrecVyx4SectionItem_Attachments item;
        item.SetToDefaultForExtend();
        item.Header.HorzLocation = ALocation;
        // The offset is the part's distance from the first baseline in digit heights, less 0.9.
        // The first part gets -0.9; a part whose baseline lies 10 digit heights lower gets 9.1.
        // The offsets are fixed numbers in the text, so they fit the line distances of the present
        // layout.
        item.InitializeToExtend(
            TGPPointF(AX, -0.9f + Size_ToDigitCoefY(M.Line_GetLineBaseY(M.System_GetLineIndex(ASystemLine, p)) - base)),
            Systems_RepeatDotsText(), scale, scale, 0, false, false, rtNone);
        // Set once more after InitializeToExtend, so that the item hangs at ALocation whatever
        // that call leaves in the header.
        item.Header.HorzLocation = ALocation;
        TrecVyx4ABCTextReplaceItem edit;
        edit.TextRange = TQvRange::Invalid();
        edit.NewText = item.ToABCText();
        ALines.push_back(edit);
    }
    return true;
}
} // namespace

// One measure's through-barline: the new item lines (ALines, for one edit of the section)
// and the other replacements (AOthers).
static bool Systems_PlanMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex, TVyx4ABCTextReplaceItems &ALines,
                                TVyx4ABCTextReplaceItems &AOthers)
{
    const TVyx4SimpleBuffer &M = AModel;
    // withinSystem is the number of the measure inside its system, counted alike in every part. It
    // is what leads from this measure to the ones of the other parts further down.
    int32_t systemLine = -1, withinSystem = -1, all = -1, part = -1;
    if (!M.Measure_CheckIndex(AMeasureIndex) ||
        !M.System_GetSystemInfoFromMeasureIndex(AMeasureIndex, systemLine, withinSystem, all, part) ||
        !M.System_IsMultiParts(systemLine))
        return false;
    // The new lines hang on the symbol that ends the measure. A measure that ends in something
    // other than a barline has nothing to draw through and is refused.
    const int32_t b = M.Measure_GetLastBasicIndex(AMeasureIndex);
    const auto *barline = Symbol_As<TVyx4SymbolBarline>(M.Basic_GetSymbol(b));
    if (!barline)
        return false;
    const TSystemsBarlineLayout layout = Systems_LayoutOf(barline->Style());
    if (!layout.bDrawn)
        return false;
    const int32_t parts = M.System_GetPartsCount(systemLine);
    const int32_t firstLine = M.System_GetLineIndex(systemLine, 0), lastLine = M.System_GetLineIndex(systemLine, parts - 1);
    // The digit size is taken from the barline itself and serves as the unit for the dots' height.
    const TGPSizeF digit = barline->DigitSize();
    // The length is measured on the page as it is laid out now: a first barline top at 50 and a
    // last barline bottom at 92 give 42. When the distance between the lines changes later, the
    // text still says 42 until the plan is run again.
    const float length = M.Line_GetBarlineBottom(lastLine) - M.Line_GetBarlineTop(firstLine);
    const TrecVyx4HorzLocation location = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(b);
    if (!location.IsValid() || !(digit.Height > 0.0f) || !std::isfinite(length))
        return false;

    TVyx4ABCTextReplaceItems &lines = ALines;
    lines.push_back(Systems_SolidLine(location, layout.X1, layout.Sx1, length));
    if (layout.bSecond)
        lines.push_back(Systems_SolidLine(location, layout.X2, layout.Sx2, length));
    // When the glyph cannot be measured, ALines already holds the strokes pushed above.
    // Systems_PlanMeasures therefore hands each measure its own lists and drops them on false; a
    // caller that passes a shared list would keep half a barline.
    if (layout.bDots && !Systems_AddRepeatDots(M, systemLine, location, layout.DotsX, digit, lines))
        return false;
    // The parts' own barlines hide behind the line drawn through them.
    for (int32_t p = 0; p < parts; ++p) {
        // The same measure number is looked up in each part, the first one included, because its
        // own barline is replaced by the long line too.
        const int32_t m = M.System_GetMeasureIndexFromSystemInfo(systemLine, p, withinSystem);
        const int32_t end = M.Measure_GetLastBasicIndex(m);
        TrecVyx4ABCTextReplaceItem item;
        // A part whose measure does not end in a barline, or whose hide level cannot be changed,
        // is passed over without failing the whole measure.
        if (m >= 0 && M.Basic_IsBarline(end) && CanChangeHideLevel(M, end, shlAll, item))
            ABC_TextReplaceItems_Add(AOthers, item);
    }
    // Running it again replaces the lines drawn before.
    std::vector<int32_t> attached;
    // The model is const and still shows the state before the edit, so this list holds the old
    // attachments and cannot catch the lines planned above.
    M.GetAttachIndexArray(b, attached);
    for (int32_t a : attached) {
        TVyx4ABCTextReplaceItems items;
        if (Systems_IsThroughBarlinePart(M, a) && CanDeleteAttachSymbol(M, a, items))
            for (const auto &item : items)
                ABC_TextReplaceItems_Add(AOthers, item);
    }
    return true;
}

// The measures' plans as one: every new item line goes in through one edit of the
// section. Appended one by one, each would add its own ".Attachments" to a text without
// one, and the reader keeps only the last of them.
static bool Systems_PlanMeasures(const TVyx4SimpleBuffer &AModel, const std::vector<int32_t> &AMeasures,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // The result is emptied before the first test, so a refusal never leaves edits of an earlier
    // call behind.
    TextReplaceItems.clear();
    if (!AModel.ABCBuffer())
        return false;
    TVyx4ABCTextReplaceItems lines, others;
    bool bAny = false;
    for (int32_t m : AMeasures) {
        // Fresh lists for each measure, merged only after its plan succeeded, so that a refused
        // measure leaves no trace in the result.
        TVyx4ABCTextReplaceItems measureLines, measureOthers;
        if (!Systems_PlanMeasure(AModel, m, measureLines, measureOthers))
            continue;
        // One measure that can be drawn is enough for success. A system with a barline style that
        // is not drawn somewhere still gets its lines at the other measures.
        bAny = true;
        lines.insert(lines.end(), measureLines.begin(), measureLines.end());
        others.insert(others.end(), measureOthers.begin(), measureOthers.end());
    }
    if (!bAny)
        return false;
    // The new items go in first as edits of the whole section, then the hide levels and the
    // deletions. All ranges refer to the text before the edit, so the list has to be applied as
    // one.
    for (const auto &item : AModel.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, lines))
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
    for (const auto &item : others)
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

// Passes a list of one measure, so a single barline and a whole system take the same path and
// share the handling of the section.
bool System_CanAddSolidLineToBarline_FromMeasureIndex(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                                      TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    return Systems_PlanMeasures(AModel, {AMeasureIndex}, TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return AModel.Basic_IsBarline(AModel.Measure_GetLastBasicIndex(AMeasureIndex)) &&
           System_CanAddSolidLineToBarline_FromMeasureIndex(AModel, AMeasureIndex, TextReplaceItems);
}

// The measures are taken from the first part's line, since the long lines hang on that part's
// barlines. For a range starting at 8 with length 4, measures 8 to 11 are looked at.
bool System_CanAddSolidLineToBarline_FromSystemLineIndex(const TVyx4SimpleBuffer &AModel, int32_t ASystemLineIndex,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.System_IsMultiParts(ASystemLineIndex) || !AModel.ABCBuffer())
        return false;
    const TQvRange measures = AModel.Line_GetMeasureRange(AModel.System_GetLineIndex(ASystemLineIndex, 0));
    if (measures.IsInvalidOrEmpty())
        return false;
    std::vector<int32_t> list;
    // A measure that ends without a barline, such as one cut off by the end of the line, is left
    // out here instead of being planned and refused.
    for (int32_t m = measures.StartIndex; m < measures.StartIndex + measures.Length; ++m)
        if (AModel.Basic_IsBarline(AModel.Measure_GetLastBasicIndex(m)))
            list.push_back(m);
    return Systems_PlanMeasures(AModel, list, TextReplaceItems);
}

// An index that is not a brace is refused before the system is looked up, so that the lookup is
// made for braces only.
bool System_CanAddSolidLineToBarline_FromBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                               TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return AModel.Attach_IsAttachBrace(ABrace) &&
           System_CanAddSolidLineToBarline_FromSystemLineIndex(
               AModel, AModel.System_GetSystemLineIndexFromBrace(ABrace), TextReplaceItems);
}

bool System_CanAddSolidLineToBarline_FromBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                                         TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                         TrecVyx4Highlight &NewHighlight)
{
    // The caller gets the current highlight back on refusal and an empty one on success. It is
    // cleared because the edit adds and deletes attachments, which can shift the attach index the
    // highlight holds.
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsAttach() ||
        !System_CanAddSolidLineToBarline_FromBrace(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems))
        return false;
    NewHighlight.Clear();
    return true;
}

// Puts a brace back to its automatic height. The present item is copied and only its vertical
// values are replaced, so style and horizontal offset stay as the user set them.
bool System_CanUpdateBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4BracePosInfo now, automatic;
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(ABrace);
    if (!source || !source->IsBrace() || !AModel.GetBracePosInfo_FromBrace(ABrace, now, automatic))
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    // Top and Bottom enclose the extra line as well, while Length is the bracket alone. With Top
    // 20, Bottom 100 and an extra line of 10 the item gets Length 70 and Length_ExtraLine 10.
    item.Brace.Length = automatic.Bottom - automatic.Top - automatic.ExtraLineLength;
    item.Brace.Length_ExtraLine = automatic.ExtraLineLength;
    item.Header.OffsetCoef.Y = automatic.OffsetCoef.Y;
    if (!std::isfinite(item.Brace.Length) || !std::isfinite(item.Header.OffsetCoef.Y))
        return false;
    return CanEditAttachBrace(AModel, setChange, -1, ABrace, item, TextReplaceItem);
}

// Takes the picture of every brace that System_CanRefitBraces needs later, so it has to run before
// the change of size or spacing. Lines are remembered by their first basic index, because line
// numbers shift when the layout changes while the symbols keep their order.
void System_GetBraceSpans(const TVyx4SimpleBuffer &AModel, std::vector<TrecVyx4BraceSpan> &ASpans)
{
    ASpans.clear();
    const float digit = DigitCoefY_ToSize(1.0f);
    for (const TrecVyx4SystemLineInfoItem &system : AModel.SystemLineInfoArray) {
        const int32_t a = system.AttachIndex_Brace;
        auto *brace = Symbol_As<TVyx4SymbolAttachBrace>(AModel.Attach_GetSymbol(a));
        int32_t start = -1, end = -1;
        TVyx4AttachBraceStyle style{};
        // Systems without a brace, or with a brace whose line range cannot be found, give no span,
        // so the spans do not match the systems by position.
        if (!brace || !AModel.System_GetBraceInfo(a, start, end, style) || end < start)
            continue;
        TrecVyx4BraceSpan span;
        span.AttachIndex = a;
        span.BasicIndex = AModel.Attach_GetBasicIndex(a);
        for (int32_t l = start; l <= end; ++l) {
            // The three vectors grow together, one entry per line. System_CanRefitBraces relies on
            // that when it pairs the old baselines with the new ones.
            span.LineFirstBasic.push_back(AModel.Line_GetFirstBasicIndex(l));
            span.LineLastBasic.push_back(AModel.LineInfoArray[size_t(l)].BasicIndexRange.GetEndIndex());
            span.Baselines.push_back(AModel.LineInfoArray[size_t(l)].BaselineY);
        }
        const TGPRectF box = brace->BoundsWithPos();
        span.BracketTop = box.Y;
        // Top includes the extra line above the bracket and BracketTop does not. Without an extra
        // line the two are exactly equal, and the refit tests for just that.
        span.Top = box.Y - brace->ExtraLineLength();
        span.Bottom = box.GetBottom();
        // The digit height of this moment is kept with the span; divided into the later one it
        // tells how much the music has grown or shrunk.
        span.DigitHeight = digit;
        ASpans.push_back(std::move(span));
    }
}

namespace {

// A height on the page before the change, moved to where it stands after it: between two
// of the brace's lines in proportion to their new distance, above the first and below the
// last by the change of the digit height.
float Systems_MoveBetweenBaselines(float AY, const std::vector<float> &AOld, const std::vector<float> &ANew,
                                   float ARatio)
{
    // Both lists must be non-empty and of equal length. With old baselines 100 and 140, new ones
    // 100 and 160 and a ratio of 0.9, a height of 90 becomes 100 - 10 * 0.9 = 91.
    if (AY <= AOld.front())
        return ANew.front() - (AOld.front() - AY) * ARatio;
    for (size_t k = 0; k + 1 < AOld.size(); ++k)
        if (AY <= AOld[k + 1]) {
            const float span = AOld[k + 1] - AOld[k];
            // A height of 120 between old baselines 100 and 140 gives t = 0.5, which between 100
            // and 160 lands on 130. Two baselines at nearly the same height would divide by almost
            // zero, so t is 0 there and the upper new baseline is taken.
            const float t = span > 0.001f ? (AY - AOld[k]) / span : 0.0f;
            return ANew[k] + t * (ANew[k + 1] - ANew[k]);
        }
    return ANew.back() + (AY - AOld.back()) * ARatio;
}

} // namespace

// Fits the braces to the new layout by moving the three heights stored in each span along with the
// baselines. The spans come from System_GetBraceSpans before the change, and their attach and
// basic indexes must be those of AModel. A span that no longer matches is skipped, not reported;
// false means that no brace needs an edit.
bool System_CanRefitBraces(const TVyx4SimpleBuffer &AModel, const std::vector<TrecVyx4BraceSpan> &ASpans,
                           TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Kept away from the limits by more than the item's text rounds (a tenth of a mm).
    constexpr float margin = 0.2f;
    const float digit = DigitCoefY_ToSize(1.0f);
    for (const TrecVyx4BraceSpan &span : ASpans) {
        const int32_t a = span.AttachIndex;
        auto *brace = Symbol_As<TVyx4SymbolAttachBrace>(AModel.Attach_GetSymbol(a));
        const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(a);
        // The brace must still hang on the symbol it was recorded with. Otherwise the attach index
        // now names another item, and that one would be resized with foreign heights.
        if (!brace || !source || !source->IsBrace() || AModel.Attach_GetBasicIndex(a) != span.BasicIndex ||
            span.LineFirstBasic.empty() || !(span.DigitHeight > 0.0f))
            continue;
        // The same lines, one under the other on the brace's page.
        const int32_t page = AModel.GetPageIndexFromLineIndex(AModel.GetLineIndexFromAttachIndex(a));
        const TQvRange pageLines = AModel.Page_GetLineIndexRange(page);
        std::vector<float> now;
        int32_t first = -1;
        bool bSame = AModel.Line_CheckIndex(pageLines);
        for (size_t i = 0; bSame && i < span.LineFirstBasic.size(); ++i) {
            const int32_t l = AModel.GetLineIndexFromBasicIndex(span.LineFirstBasic[i]);
            if (i == 0)
                first = l;
            bSame = l == first + int32_t(i) && pageLines.Include(l) && AModel.Line_GetFirstBasicIndex(l) == span.LineFirstBasic[i];
            if (bSame)
                now.push_back(AModel.LineInfoArray[size_t(l)].BaselineY);
        }
        if (!bSame)
            continue;
        const int32_t last = first + int32_t(now.size()) - 1;
        // A digit height going from 3.0 to 2.7 gives 0.9. It scales just the parts of the brace
        // that stick out above the first and below the last baseline.
        const float ratio = digit / span.DigitHeight;
        float top = Systems_MoveBetweenBaselines(span.Top, span.Baselines, now, ratio);
        float bracketTop = Systems_MoveBetweenBaselines(span.BracketTop, span.Baselines, now, ratio);
        float bottom = Systems_MoveBetweenBaselines(span.Bottom, span.Baselines, now, ratio);
        // What makes the brace start at its first line and end at its last: its top below
        // the baseline of the line above and above its first line's; its bottom below the
        // digits' top of its last line and above those of the line below.
        top = std::min(top, now.front() - margin);
        // The first line of a page has no neighbour above to keep clear of. This limit comes after
        // the one above it and so wins when the lines are too close for both.
        if (first > pageLines.StartIndex)
            top = std::max(top, AModel.LineInfoArray[size_t(first - 1)].BaselineY + margin);
        // With a last baseline of 200 and a digit height of 4 the bottom is at least 196.2. If the
        // next line's baseline is at 230, the step below keeps it at 225.8 or higher.
        bottom = std::max(bottom, now.back() - digit + margin);
        if (last < pageLines.GetEndIndex())
            bottom = std::min(bottom, AModel.LineInfoArray[size_t(last + 1)].BaselineY - digit - margin);
        // Equal values mean a brace without an extra line, whose bracket has to follow its top
        // exactly. For the others the inner std::max keeps the upper bound from falling below the
        // lower one, which std::clamp does not allow.
        bracketTop = span.BracketTop == span.Top ? top : std::clamp(bracketTop, top, std::max(top, bottom - margin));
        if (!(bottom > bracketTop))
            continue;
        TrecVyx4SectionItem_Attachments item = *source;
        // BoundsWithPos is where the new layout has put the brace with its old offset, so shift is
        // only what is still missing.
        const float shift = bracketTop - brace->BoundsWithPos().Y;
        const float length = bottom - bracketTop;
        const float extra = bracketTop - top;
        // Differences this small are left alone. Without this test rounding in the text would give
        // a new edit on each run, and the function would not come to return false for braces that
        // already fit.
        if (std::fabs(shift) < 0.02f && std::fabs(length - brace->Length()) < 0.05f &&
            std::fabs(extra - brace->ExtraLineLength()) < 0.05f)
            continue;
        // The shift is added to the offset the item has and is not a new offset; it is turned from
        // page size into digit heights first.
        item.Header.OffsetCoef.Y += Size_ToDigitCoefY(shift);
        item.Brace.Length = length;
        // A brace drawn without an extra line keeps its Length_ExtraLine as it was, so the refit
        // does not give it one.
        if (brace->ExtraLineLength() > 0.0f)
            item.Brace.Length_ExtraLine = extra;
        TrecVyx4ABCTextReplaceItem one;
        if (std::isfinite(item.Brace.Length) && std::isfinite(item.Header.OffsetCoef.Y) &&
            CanEditAttachBrace(AModel, setChange, -1, a, item, one))
            ABC_TextReplaceItems_Add(TextReplaceItems, one);
    }
    return !TextReplaceItems.empty();
}

// The highlight is cleared only when the brace edit can be made; on refusal the caller gets the
// current one back.
bool System_CanUpdateBrace_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                     TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (!AModel.Highlight_IsAttach() ||
        !System_CanUpdateBrace(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItem))
        return false;
    NewHighlight.Clear();
    return true;
}

// Undoes what Systems_PlanMeasure does: it removes the long lines and the dots and shows the
// parts' barlines again. System_CanRemoveSolidLinesAndRepeatDots_FromBrace calls it with the lines
// of one system.
bool DeleteAllSolidLines_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    const int32_t firstLine = ALineRange.StartIndex, lastLine = ALineRange.StartIndex + ALineRange.Length - 1;
    for (int32_t s = AModel.System_GetSystemLineIndexFromLineIndex(firstLine); AModel.System_CheckLineIndex(s); ++s) {
        const int32_t line = AModel.System_GetLineIndex(s, 0);
        const TQvRange measures = AModel.Line_GetMeasureRange(line);
        // The walk ends at the first system whose first part does not begin inside the range. For
        // the line range of one system this stops it at the next system.
        if (line < firstLine || line > lastLine || measures.IsInvalidOrEmpty())
            break;
        for (int32_t m = measures.StartIndex; m < measures.StartIndex + measures.Length; ++m) {
            std::vector<int32_t> attached;
            AModel.GetAttachIndexArray(AModel.Measure_GetLastBasicIndex(m), attached);
            // The repeat dots go with the lines: the barlines shown again draw their own.
            for (int32_t a : attached) {
                TVyx4ABCTextReplaceItems items;
                if (Systems_IsThroughBarlinePart(AModel, a) && CanDeleteAttachSymbol(AModel, a, items))
                    for (const auto &item : items)
                        ABC_TextReplaceItems_Add(TextReplaceItems, item);
            }
        }
        // The measure count of the first part is used for all parts, as the measures of a system
        // are counted alike in each.
        for (int32_t p = 0; p < AModel.System_GetPartsCount(s); ++p)
            for (int32_t k = 0; k < measures.Length; ++k) {
                const int32_t end =
                    AModel.Measure_GetLastBasicIndex(AModel.System_GetMeasureIndexFromSystemInfo(s, p, k));
                const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(end);
                TrecVyx4ABCTextReplaceItem item;
                // Only barlines that are hidden now get an edit, so a system without any marks
                // adds nothing and the result can stay empty. Any level other than shlNone is
                // reset, not just the shlAll set when the lines were drawn.
                if (AModel.Basic_IsBarline(end) && symbol->GetControlOptionsPtr() &&
                    symbol->GetControlOptionsPtr()->HideLevel != shlNone &&
                    CanChangeHideLevel(AModel, end, shlNone, item))
                    ABC_TextReplaceItems_Add(TextReplaceItems, item);
            }
    }
    return !TextReplaceItems.empty();
}

bool DeleteAllBraces_LineRange(const TVyx4SimpleBuffer &AModel, const TQvRange &ALineRange,
                               TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Line_CheckIndex(ALineRange))
        return false;
    // Only braces near the left edge count as system braces. With the paper at 0 and a left margin
    // of 15 the limit is 45, and a brace standing at or beyond that stays.
    const float limit = DocOptions().Param_Paper.GetPaperRect().X + DocOptions().Param_Paper.MarginLeft + 30.0f;
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        const TVyx4Symbol *symbol = AModel.Attach_GetSymbol(a);
        // The line is that of the symbol the brace hangs on, so a brace reaching into the range
        // from a line above it is not deleted.
        const int32_t line = AModel.GetLineIndexFromBasicIndex(AModel.Attach_GetBasicIndex(a));
        if (!AModel.Attach_IsAttachBrace(a) || !symbol || symbol->Pos().X >= limit || !ALineRange.Include(line))
            continue;
        TVyx4ABCTextReplaceItems items;
        if (CanDeleteAttachSymbol(AModel, a, items))
            for (const auto &item : items)
                ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

// The result is true once the range and the value are valid, even if no paragraph gave an edit, so
// callers have to expect an empty list.
bool System_CanChangeParagraphOptions_Indent_Range(const TVyx4SimpleBuffer &AModel,
                                                   const TQvRange &AParagraphIndexRange, float NewValue,
                                                   TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (AParagraphIndexRange.IsInvalidOrEmpty() || !AModel.Paragraph_CheckIndex(AParagraphIndexRange) ||
        !std::isfinite(NewValue))
        return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p < AParagraphIndexRange.StartIndex + AParagraphIndexRange.Length; ++p) {
        // Each paragraph is planned alone from its own options. One call for the whole range would
        // write a single set of options into all of them and lose their other differences.
        TrecVyx4SymbolReturnPrivateOptions options = AModel.Paragraph_GetPrivateOptions(p);
        options.IndentValue = NewValue;
        TVyx4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_Range(AModel, TQvRange::Create(p, 1), options, items))
            for (const auto &item : items)
                ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

// Works on a copy of the item with just the text exchanged, so position and look of the name stay.
// An empty name is refused, and so is a text that the model does not take for a part name.
bool System_CanChangePartName(const TVyx4SimpleBuffer &AModel, int32_t APartName, const QString &NewPartName,
                              TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString name;
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(APartName);
    if (NewPartName.isEmpty() || !source || !source->IsText() || !AModel.Attach_IsAttachText_PartName(APartName, name))
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    item.Text.SetABCTextFromRealText(NewPartName);
    return CanEditAttachText(AModel, setChange, -1, APartName, item, TextReplaceItem);
}

bool System_CanChangePartName_Highlight(const TVyx4SimpleBuffer &AModel, const QString &NewPartName,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString name;
    // The part-name test comes before the edit is planned, so for any other highlighted attachment
    // TextReplaceItem stays invalid.
    return AModel.Highlight_IsAttach() &&
           AModel.Attach_IsAttachText_PartName(AModel.Highlight_GetAttachIndex(), name) &&
           System_CanChangePartName(AModel, AModel.Highlight_GetAttachIndex(), NewPartName, TextReplaceItem);
}

// Sets how many parts the extra line of a brace covers and recomputes its height to match. Zero is
// accepted for every style and asks for a placement without extra line parts; a positive count
// needs a style that can draw one.
bool System_CanSetBraceExtraLine(const TVyx4SimpleBuffer &AModel, int32_t ABrace, int32_t APartCount_ForExtraLine,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(ABrace);
    if (!source || !source->IsBrace() || APartCount_ForExtraLine < 0)
        return false;
    if (APartCount_ForExtraLine > 0 && !BraceStyle_WithExtraLine(source->Brace.Style))
        return false;
    const int32_t system = AModel.System_GetSystemLineIndexFromBrace(ABrace);
    TrecVyx4BracePosInfo info;
    // The placement is computed anew from the lines of the whole system, so a height changed by
    // hand before is replaced.
    if (!AModel.System_CheckLineIndex(system) ||
        !AModel.GetBracePosInfo_ForAutoPlacement_FromLineRange(AModel.System_GetLineIndexRange(system),
                                                               APartCount_ForExtraLine, info, source->Brace.Style))
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    // For Top 20, Bottom 120 and an extra line of 15 the bracket gets 85. An extra line that
    // leaves no height for the bracket is refused by the test below.
    item.Brace.Length = info.Bottom - info.Top - info.ExtraLineLength;
    item.Brace.Length_ExtraLine = info.ExtraLineLength;
    item.Header.OffsetCoef.Y = info.OffsetCoef.Y;
    if (!std::isfinite(item.Brace.Length) || !std::isfinite(item.Brace.Length_ExtraLine) ||
        !std::isfinite(item.Header.OffsetCoef.Y) || !(item.Brace.Length > 0.0f))
        return false;
    return CanEditAttachBrace(AModel, setChange, -1, ABrace, item, TextReplaceItem);
}

bool System_CanSetBraceExtraLine_Highlight(const TVyx4SimpleBuffer &AModel, int32_t APartCount_ForExtraLine,
                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    return AModel.Highlight_IsAttach() && System_CanSetBraceExtraLine(AModel, AModel.Highlight_GetAttachIndex(),
                                                                      APartCount_ForExtraLine, TextReplaceItem);
}

namespace {

// Where the marks of a brace hang: the first symbol of its system's first part, its
// location, the brace's right edge right of that symbol (digit widths) and its digit size.
struct TSystemsBraceAnchor
{
    int32_t System = -1;
    int32_t BasicIndex = -1;
    TrecVyx4HorzLocation Location;
    // Negative when the brace ends left of the first symbol, which is then the origin for marks
    // placed beside the brace.
    float RightX = 0;
    TGPSizeF Digit;
};

// Common start of the functions that draw or remove marks beside a brace. It fails for a system of
// a single part. On false AAnchor may be partly filled, so its fields may be used only after true.
bool Systems_BraceAnchor(const TVyx4SimpleBuffer &M, int32_t ABrace, TSystemsBraceAnchor &AAnchor)
{
    if (!M.Attach_IsAttachBrace(ABrace))
        return false;
    AAnchor.System = M.System_GetSystemLineIndexFromBrace(ABrace);
    if (!M.System_IsMultiParts(AAnchor.System))
        return false;
    AAnchor.BasicIndex = M.Line_GetFirstBasicIndex(M.System_GetLineIndex(AAnchor.System, 0));
    TVyx4Symbol *brace = M.Attach_GetSymbol(ABrace);
    const TVyx4Symbol *basic = M.Basic_GetSymbol(AAnchor.BasicIndex);
    if (!brace || !basic)
        return false;
    AAnchor.Digit = basic->DigitSize();
    AAnchor.Location = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(AAnchor.BasicIndex);
    if (!AAnchor.Location.IsValid() || !(AAnchor.Digit.Width > 0.0f) || !(AAnchor.Digit.Height > 0.0f))
        return false;
    // A right edge at 18, a symbol at 20 and a digit width of 2 give -1. The width was checked
    // above, so the division is sound.
    AAnchor.RightX = (brace->BoundsWithPos().GetRight() - basic->Pos().X) / AAnchor.Digit.Width;
    return std::isfinite(AAnchor.RightX);
}

// The removal of the solid lines and repeat dots hanging on a basic symbol; of the one
// kind only when AKind is not sbstNone.
void Systems_DeleteThroughParts(const TVyx4SimpleBuffer &M, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &AItems,
                                TVyx4SymbolType AKind = sbstNone)
{
    std::vector<int32_t> attached;
    M.GetAttachIndexArray(ABasicIndex, attached);
    for (int32_t a : attached) {
        TVyx4ABCTextReplaceItems items;
        // The kind keeps the two marks beside a brace apart: new dots replace dots
        // (sbstAttachExtend) and a new vertical line replaces a line (sbstAttachText), so that
        // both can stand there together.
        if ((AKind == sbstNone || M.Attach_GetSymbolType(a) == AKind) && Systems_IsThroughBarlinePart(M, a) &&
            CanDeleteAttachSymbol(M, a, items))
            ABC_TextReplaceItems_AddItems(AItems, items);
    }
}

// New item lines in one edit of the section, then the other replacements.
void Systems_Join(const TVyx4SimpleBuffer &M, const TVyx4ABCTextReplaceItems &ALines, const TVyx4ABCTextReplaceItems &AOthers,
                  TVyx4ABCTextReplaceItems &AItems)
{
    // The buffer is used without a test, so callers must have checked ABCBuffer() before. As in
    // Systems_PlanMeasures, the new items have to arrive here in one list.
    for (const auto &item : M.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, ALines))
        ABC_TextReplaceItems_Add(AItems, item);
    ABC_TextReplaceItems_AddItems(AItems, AOthers);
}

} // namespace

bool System_CanAddRepeatDotsToBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TSystemsBraceAnchor anchor;
    if (!AModel.ABCBuffer() || !Systems_BraceAnchor(AModel, ABrace, anchor))
        return false;
    TVyx4ABCTextReplaceItems lines, others;
    // The dots start 0.3 digit widths right of the brace: with RightX at -1 they are placed at
    // -0.7.
    if (!Systems_AddRepeatDots(AModel, anchor.System, anchor.Location, anchor.RightX + 0.3f, anchor.Digit, lines))
        return false;
    // Running it again replaces the dots drawn before; a vertical line there stays.
    Systems_DeleteThroughParts(AModel, anchor.BasicIndex, others, sbstAttachExtend);
    Systems_Join(AModel, lines, others, TextReplaceItems);
    return true;
}

bool System_CanAddRepeatDotsToBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                              TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return AModel.Highlight_IsAttach() &&
           System_CanAddRepeatDotsToBrace(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems);
}

bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                                       TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TSystemsBraceAnchor anchor;
    if (!Systems_BraceAnchor(AModel, ABrace, anchor))
        return false;
    // Its result is not looked at on purpose of control flow: a system may have no marks at its
    // barlines and still have some beside the brace. Only the joint list decides between true and
    // false.
    DeleteAllSolidLines_LineRange(AModel, AModel.System_GetLineIndexRange(anchor.System), TextReplaceItems);
    // The marks beside the brace hang on the first symbol of the system, not on a barline at a
    // measure's end, so the call above does not reach them.
    Systems_DeleteThroughParts(AModel, anchor.BasicIndex, TextReplaceItems);
    return !TextReplaceItems.empty();
}

bool System_CanRemoveSolidLinesAndRepeatDots_FromBrace_Highlight(const TVyx4SimpleBuffer &AModel,
                                                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return AModel.Highlight_IsAttach() && System_CanRemoveSolidLinesAndRepeatDots_FromBrace(
                                              AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems);
}

// Draws one line along the brace's right edge through all parts, from the top of the first barline
// position to the bottom of the last, in normal weight.
bool System_CanAddVertLineToBrace(const TVyx4SimpleBuffer &AModel, int32_t ABrace,
                                  TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    TSystemsBraceAnchor anchor;
    if (!AModel.ABCBuffer() || !Systems_BraceAnchor(AModel, ABrace, anchor))
        return false;
    const int32_t first = AModel.System_GetLineIndex(anchor.System, 0);
    const int32_t last = AModel.System_GetLineIndex(anchor.System, AModel.System_GetPartsCount(anchor.System) - 1);
    const float length = AModel.Line_GetBarlineBottom(last) - AModel.Line_GetBarlineTop(first);
    if (!std::isfinite(length) || !(length > 0.0f))
        return false;
    // Again at the same place replaces the line drawn before.
    TVyx4ABCTextReplaceItems others;
    Systems_DeleteThroughParts(AModel, anchor.BasicIndex, others, sbstAttachText);
    // The offset is RightX itself, without the gap the repeat dots keep from the brace.
    Systems_Join(AModel, {Systems_SolidLine(anchor.Location, anchor.RightX, 1.0f, length)}, others, TextReplaceItems);
    return true;
}

bool System_CanAddVertLineToBrace_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    return AModel.Highlight_IsAttach() &&
           System_CanAddVertLineToBrace(AModel, AModel.Highlight_GetAttachIndex(), TextReplaceItems);
}

// Draws a line the height of one staff line's barline at any symbol except a Return, in
// single-part music too, since no brace or system is needed.
bool CanAddVertLine(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    const TVyx4Symbol *symbol = AModel.Basic_GetSymbol(ABasicIndex);
    if (!AModel.ABCBuffer() || !symbol || AModel.Basic_IsReturn(ABasicIndex))
        return false;
    const int32_t line = AModel.GetLineIndexFromBasicIndex(ABasicIndex);
    const float length = AModel.Line_GetBarlineBottom(line) - AModel.Line_GetBarlineTop(line);
    const TrecVyx4HorzLocation location =
        AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!AModel.Line_CheckIndex(line) || !location.IsValid() || !std::isfinite(length) || !(length > 0.0f))
        return false;
    // The list of other edits is empty: unlike System_CanAddVertLineToBrace, this leaves a line
    // already hanging at the symbol where it is.
    Systems_Join(AModel, {Systems_SolidLine(location, 0.0f, 1.0f, length)}, {}, TextReplaceItems);
    return true;
}

bool CanAddVertLine_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // Needs a highlighted basic symbol, whereas the brace functions above start from a highlighted
    // attachment.
    return AModel.Highlight_IsBasic() && CanAddVertLine(AModel, AModel.Highlight_GetBasicIndex(), TextReplaceItems);
}
