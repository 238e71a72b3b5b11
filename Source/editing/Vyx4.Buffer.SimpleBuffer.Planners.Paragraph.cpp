// Paragraph options. A paragraph's options live in the Return that closes it; a last
// paragraph without one gets a Return written after its last symbol.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Paragraph.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// The selection forms act on the paragraphs the selection touches and leave no selection;
// a highlight refuses them.
bool ParagraphPlanners_SelectionRange(const TVyx4SimpleBuffer &M, TQvRange &ARange, TrecVyx4Selection &NewSelection)
{
    // A refusal returns before either output is written, so the caller's range and selection stay
    // as they were passed in.
    if (!M.Highlight_IsEmpty())
        return false;
    M.Selection_GetParagraphRange(ARange);
    M.Selection_GetNewSelectionForClear(NewSelection);
    return true;
}

} // namespace

bool CanChangeParagraphOptions_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                     const TrecVyx4SymbolReturnPrivateOptions &NewValue,
                                     TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // The range is checked as a whole before the first paragraph, so one that runs past the last
    // paragraph is refused outright instead of being planned in part.
    if (AParagraphIndexRange.IsInvalidOrEmpty() || !AModel.Paragraph_CheckIndex(AParagraphIndexRange))
        return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p < AParagraphIndexRange.StartIndex + AParagraphIndexRange.Length; ++p) {
        // The paragraph's last symbol decides the road: a Return is rewritten in place, anything
        // else gets a new Return behind it.
        const TVyx4Symbol *last = AModel.Basic_GetSymbol(AModel.Paragraph_GetLastBasicIndex(p));
        if (!last)
            continue;
        const TQvRange range = AModel.GetABCTextRangeFromBasicSymbol(last);
        // A paragraph whose last symbol has no text is passed over and the others are still
        // planned, so a true result can come with fewer items than paragraphs.
        if (range.IsInvalidOrEmpty())
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (const auto *mark = Symbol_As<TVyx4SymbolReturn>(last)) {
            // The record is copied from the existing mark so that its other fields survive; only
            // the private options are exchanged. The text is trimmed because it takes the place of
            // a mark already standing in the line.
            TrecVyx4SymbolReturn rec = mark->SymbolRec;
            rec.PrivateOptions = NewValue;
            item.Initialize(range, rec.ToABCText(false).trimmed());
        } else {
            TrecVyx4SymbolReturn rec;
            rec.SetToDefault();
            rec.PrivateOptions = NewValue;
            // The new mark goes right behind the last symbol, at 43 for one that starts at 40 with
            // length 3. The spaces keep it from running into the text on either side.
            item.InitializeForInsert(range.StartIndex + range.Length, u' ' + rec.ToABCText(false).trimmed() + u' ');
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}

bool CanChangeParagraphOptions_Selection(const TVyx4SimpleBuffer &AModel,
                                         const TrecVyx4SymbolReturnPrivateOptions &NewValue,
                                         TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!ParagraphPlanners_SelectionRange(AModel, range, NewSelection))
        return false;
    // An empty or invalid paragraph range is not tested here; the range form refuses it.
    return CanChangeParagraphOptions_Range(AModel, range, NewValue, TextReplaceItems);
}

bool CanChangeParagraphOptions_JustifyHorz_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                                 bool NewValue, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (AParagraphIndexRange.IsInvalidOrEmpty() || !AModel.Paragraph_CheckIndex(AParagraphIndexRange))
        return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p < AParagraphIndexRange.StartIndex + AParagraphIndexRange.Length; ++p) {
        // The options are read paragraph by paragraph, since one value written over the whole
        // range would level out their other settings. That is why the range form is called with
        // length 1.
        TrecVyx4SymbolReturnPrivateOptions options = AModel.Paragraph_GetPrivateOptions(p);
        options.bJustifyHorz = NewValue;
        // A separate list for each paragraph, because the range form clears the list it is given
        // and would wipe the paragraphs planned before.
        TVyx4ABCTextReplaceItems items;
        if (CanChangeParagraphOptions_Range(AModel, TQvRange::Create(p, 1), options, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    return true;
}

bool CanChangeParagraphOptions_JustifyHorz_Selection(const TVyx4SimpleBuffer &AModel, bool NewValue,
                                                     TVyx4ABCTextReplaceItems &TextReplaceItems,
                                                     TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!ParagraphPlanners_SelectionRange(AModel, range, NewSelection))
        return false;
    return CanChangeParagraphOptions_JustifyHorz_Range(AModel, range, NewValue, TextReplaceItems);
}

bool CanRemoveParagraphIndent_Range(const TVyx4SimpleBuffer &AModel, const TQvRange &AParagraphIndexRange,
                                    TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    // Removing an indent is setting it to 0, so the checks and the text are those of the indent
    // planner for systems.
    return System_CanChangeParagraphOptions_Indent_Range(AModel, AParagraphIndexRange, 0.0f, TextReplaceItems);
}

bool CanRemoveParagraphIndent_Selection(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                        TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    TQvRange range;
    if (!ParagraphPlanners_SelectionRange(AModel, range, NewSelection))
        return false;
    return CanRemoveParagraphIndent_Range(AModel, range, TextReplaceItems);
}

bool CanAdjustParagraphIndent_Selection(const TVyx4SimpleBuffer &AModel, float ADelta,
                                        TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    TextReplaceItems.clear();
    // A step of zero, or one that is not a finite number, is refused before the selection is
    // looked at.
    if (!std::isfinite(ADelta) || ADelta == 0.0f)
        return false;
    TQvRange range;
    if (!ParagraphPlanners_SelectionRange(AModel, range, NewSelection))
        return false;
    // Checked here because the loop reads each paragraph's indent itself before any other planner
    // sees the range.
    if (range.IsInvalidOrEmpty() || !AModel.Paragraph_CheckIndex(range))
        return false;
    for (int32_t p = range.StartIndex; p < range.StartIndex + range.Length; ++p) {
        const float old = AModel.Paragraph_GetIndentValue(p);
        // An indent of 1 with a step of -2 stops at 0. One already at 0 comes out unchanged and is
        // skipped, so it adds no needless replacement.
        const float next = std::max(0.0f, old + ADelta);
        if (next == old || !std::isfinite(next))
            continue;
        TVyx4ABCTextReplaceItems items;
        if (System_CanChangeParagraphOptions_Indent_Range(AModel, TQvRange::Create(p, 1), next, items))
            ABC_TextReplaceItems_AddItems(TextReplaceItems, items);
    }
    // Judged by the list, unlike the justify form: a selection in which every indent is already at
    // its limit is a refusal, not an empty success.
    return !TextReplaceItems.empty();
}

bool CanAdjustParagraphGap_Caret(const TVyx4SimpleBuffer &AModel, float ADelta, bool bAddReturn,
                                 TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!std::isfinite(ADelta) || ADelta == 0.0f)
        return false;
    const int32_t line = AModel.GetLineIndexOfCaret();
    if (!AModel.Line_CheckIndex(line))
        return false;
    // The caret's line is examined, not its paragraph: a line in the middle of a paragraph ends
    // with something other than a Return.
    const TVyx4Symbol *last = AModel.Basic_GetSymbol(AModel.Line_GetLastBasicIndex(line));
    if (!last)
        return false;
    const int32_t paragraph = AModel.GetParagraphIndexFromLineIndex(line);
    if (!AModel.Paragraph_CheckIndex(paragraph))
        return false;
    TrecVyx4SymbolReturnPrivateOptions options = AModel.Paragraph_GetPrivateOptions(paragraph);
    const float old = options.ParagraphGapCoef;
    // From 0.5 a step of -1 stops at 0; a further step down changes nothing and is refused below.
    options.ParagraphGapCoef = std::max(0.0f, old + ADelta);
    if (options.ParagraphGapCoef == old)
        return false;
    // A line that ends with a Return is the last of its paragraph, so that Return is the very one
    // the range form rewrites.
    if (Symbol_As<TVyx4SymbolReturn>(last))
        return CanChangeParagraphOptions_Range(AModel, TQvRange::Create(paragraph, 1), options, TextReplaceItems);
    // A gap follows only a Return: the line gets one, carrying its paragraph's options
    // (the attachments after it move on with their symbols).
    if (!bAddReturn)
        return false;
    // The index one past the line's last symbol puts the Return at the line's end, where it closes
    // a paragraph. Only that part gets the new gap; the lines after it keep the options of the
    // Return that closed them before.
    return CanInsertSymbol_Return(AModel, AModel.Line_GetLastBasicIndex(line) + 1, options, TextReplaceItems);
}
