// Page symbols (text boxes and the title block of the page section) moved, copied,
// edited and deleted; whole sections emptied; and symbols lying wholly off the paper
// cleaned away.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"

#include <algorithm>

// Plans page-symbol and section edits as replacements of ranges in the score text; the model is
// const here, so a returned plan changes nothing until it is applied elsewhere. A move or change
// copies the section item, alters the copy and writes its text over the symbol's whole range, a
// deletion empties that range, and a new item is placed by SectionPage_AddItem. The _Highlight
// forms resolve the highlighted symbol to its index and pass it to the indexed forms. Outputs are
// reset before the tests, so a refusal does not leave an earlier plan in them. The out-of-page
// planners gather single deletions into one list and count them.
bool CanChangePageSymbolLocation(const TVyx4SimpleBuffer &AModel, int32_t APageSymbol,
                                 const TrecVyx4PagePos &NewLocation, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = AModel.GetSectionItemPtr_Page(APageSymbol);
    // The position is tested before any text is built, so an invalid location cannot reach the
    // score text.
    if (!source || !AModel.PageBuffer_CheckIndex(APageSymbol) || !NewLocation.IsValid())
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromPageSymbolIndex(APageSymbol);
    if (range.IsInvalidOrEmpty())
        return false;
    // Working on a copy leaves the model's item untouched, and everything except the location goes
    // back into the text from the same fields.
    TrecVyx4SectionItem_Page item = *source;
    item.Header.Location = NewLocation;
    TextReplaceItem.Initialize(range, item.ToABCText());
    return true;
}

bool CanChangePageSymbolPos(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex,
                            const TrecVyx4PagePos &NewPagePos, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return CanChangePageSymbolLocation(AModel, APageSymbolIndex, NewPagePos, TextReplaceItem);
}

// Unlike a move, this never asks for the source's text range: the source stays as it is and only
// its item is copied.
bool CanDuplicatePageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbol_Source,
                            const TrecVyx4PagePos &NewPagePos, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = AModel.GetSectionItemPtr_Page(APageSymbol_Source);
    if (!source || !AModel.PageBuffer_CheckIndex(APageSymbol_Source) || !NewPagePos.IsValid() || !AModel.ABCBuffer())
        return false;
    TrecVyx4SectionItem_Page item = *source;
    item.Header.Location = NewPagePos;
    // The buffer decides where the new item goes, and an invalid replacement is its way of
    // refusing, which the return value passes on.
    TextReplaceItem = AModel.ABCBuffer()->SectionPage_AddItem(item);
    return !TextReplaceItem.IsInvalid();
}

bool CanDuplicatePageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, const TrecVyx4PagePos &NewPagePos,
                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight)
{
    // Starts from the present highlight, so a refused copy leaves the caller with the highlight it
    // already had.
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    // The index is read only after the highlight is known to be on a page symbol, so the order of
    // the two tests matters.
    if (!AModel.Highlight_IsPage() ||
        !CanDuplicatePageSymbol(AModel, AModel.Highlight_GetPageSymbolIndex(), NewPagePos, TextReplaceItem))
        return false;
    // The copy is not in the model yet, so its highlight cannot be looked up by index; the model
    // is asked for the one that fits an added symbol, and only once the plan has succeeded.
    NewHighlight = AModel.GetNewHighlightForAddPageSymbol();
    return true;
}

bool CanDeletePageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex,
                         TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.PageBuffer_CheckIndex(APageSymbolIndex))
        return false;
    // The whole text of the symbol goes, and a symbol with no text of its own leaves nothing to
    // delete and is refused.
    const TQvRange range = AModel.GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}

bool CanDeletePageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                   TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (!AModel.Highlight_IsPage() ||
        !CanDeletePageSymbol(AModel, AModel.Highlight_GetPageSymbolIndex(), TextReplaceItem))
        return false;
    // The highlight refers to the symbol by index; kept after the deletion, it would point at
    // nothing or at another symbol.
    NewHighlight.Clear();
    return true;
}

bool CanEditMemo(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t APageSymbolIndex,
                 const TrecVyx4SectionItem_Page &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // Adding has no symbol to replace, so APageSymbolIndex is not read and the place is left to
    // the buffer.
    if (AEditType == setAdd) {
        if (!AModel.ABCBuffer())
            return false;
        TextReplaceItem = AModel.ABCBuffer()->SectionPage_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    // Both sides must be memos, even for setRemove, where nothing else of NewValue is used: a
    // caller that removes a memo still has to pass a memo item.
    if ((AEditType != setChange && AEditType != setRemove) || !AModel.PageBuffer_IsMemo(APageSymbolIndex) ||
        !NewValue.IsMemo())
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    // Change and removal share the same range; removal simply writes empty text over it.
    TextReplaceItem.Initialize(range, AEditType == setChange ? NewValue.ToABCText() : QString());
    return true;
}

bool CanEditMemo_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                           const TrecVyx4SectionItem_Page &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                           TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    // Adding is refused because this form works on the memo that is highlighted, and an added one
    // has no index to take from there.
    if (AEditType == setAdd || !AModel.Highlight_IsMemo() ||
        !CanEditMemo(AModel, AEditType, AModel.Highlight_GetPageSymbolIndex(), NewValue, TextReplaceItem))
        return false;
    // A changed memo is rewritten in place, so the highlight copied above still fits it; only a
    // removed one has to let go of it.
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}

bool CanToggleHighlight_PageSymbol(const TVyx4SimpleBuffer &AModel, TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    if (AModel.InternalStatus.Highlight.IsEmpty()) {
        int32_t page = AModel.InternalStatus.CurrPageIndexForPageMode;
        if (page < 0)
            page = AModel.GetPageIndexOfCaret();
        // The order of this list is the order of the walk: the first call takes its front, and
        // later calls step from the highlighted entry.
        const std::vector<int32_t> symbols = AModel.PageBuffer_GetAllPageSymbolsAtPage(page);
        if (symbols.empty())
            return false;
        NewHighlight.InitializeToPage(symbols.front());
        return true;
    }
    // A highlight on some other kind of symbol is refused, not replaced by a page symbol.
    if (!AModel.Highlight_IsPage())
        return false;
    const int32_t current = AModel.Highlight_GetPageSymbolIndex();
    const std::vector<int32_t> symbols =
        AModel.PageBuffer_GetAllPageSymbolsAtPage(AModel.PageBuffer_GetPageIndex(current));
    const auto it = std::find(symbols.begin(), symbols.end(), current);
    if (it == symbols.end())
        return false;
    // With symbols 4, 7 and 9 on the page, 4 leads to 7 and 9 wraps to 4. A page with a single
    // symbol yields that same symbol again and still returns true.
    NewHighlight.InitializeToPage(it + 1 == symbols.end() ? symbols.front() : *(it + 1));
    return true;
}

// True says that a plan was made, not that the text will differ: a section already down to its
// name is simply written again.
bool CanClearSection(const TVyx4SimpleBuffer &AModel, TVyx4ABCSectionType Section,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.ABCBuffer())
        return false;
    const TQvRange range = AModel.ABCBuffer()->GetSectionABCTextRange(Section);
    if (range.IsInvalidOrEmpty())
        return false;
    const QString cr(QChar(u'\r'));
    // The range covers the section with its name, so the name line has to be put back or the
    // section itself would vanish.
    QString text = ABC_GetSectionName(Section) + cr;
    if (Section == astTitle) {
        // The section is split at its Returns to look for the line to keep; when none is found,
        // the title ends as its name alone.
        const QString line =
            TVyx4ABCBuffer::GetTextOfTitleLinePos(AModel.ABCBuffer()->GetABCTextFromRange(range).split(cr));
        if (!line.isEmpty())
            text += line + cr + cr;
    } else if (Section == astVoice) {
        // The closing Return on a line of its own: on the name's line it would make no
        // section at all, and the voice would be lost.
        text += QStringLiteral(" $") + cr + cr + cr;
    }
    TextReplaceItem.Initialize(range, text);
    return true;
}

bool CanClearSection_Attachments(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return CanClearSection(AModel, astAttachments, TextReplaceItem);
}

bool CanClearSection_Lyric(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return CanClearSection(AModel, astWords, TextReplaceItem);
}

bool CanClearSection_Page(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    return CanClearSection(AModel, astPage, TextReplaceItem);
}

bool CanClearSections_ForMakeTemplate(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    // A section the score does not have is skipped without failing the rest. All the ranges are
    // measured in the same unedited text, so the items belong together as one set: applying one
    // alone would shift the ranges behind it.
    for (TVyx4ABCSectionType section : {astTitle, astVoice, astWords, astAttachments, astPage}) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanClearSection(AModel, section, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool CanClearOutOfPage_Attachments(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                   int32_t &Count)
{
    TextReplaceItems.clear();
    Count = 0;
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    for (int32_t a = 0; a < AModel.Attach_GetCount(); ++a) {
        TVyx4Symbol *symbol = AModel.Attach_GetSymbol(a);
        // An attachment that lies on no page is left alone, as is one that overlaps the paper even
        // partly.
        if (!symbol || AModel.GetPageIndexFromAttachIndex(a) < 0 || symbol->BoundsWithPos().IntersectsWith(paper))
            continue;
        // The deletion is planned into a list of its own, so it can be dropped as a whole if its
        // marks are already planned.
        TVyx4ABCTextReplaceItems items;
        if (!CanDeleteAttachSymbol(AModel, a, items))
            continue;
        // A voice arc has two symbols when it turns a line: its marks go once.
        bool bNew = true;
        // One shared start is enough to count as the same deletion. If the first symbol of an arc
        // planned marks at 120 and 180, the second symbol's plan meets 120 again and is dropped
        // without being counted.
        for (const auto &item : items)
            for (const auto &planned : TextReplaceItems)
                if (planned.TextRange.StartIndex == item.TextRange.StartIndex)
                    bNew = false;
        if (!bNew)
            continue;
        for (const auto &item : items)
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
        // Counts symbols, not replacements: a deletion made of two marks adds two items but only
        // one here.
        ++Count;
    }
    return Count > 0;
}

bool CanClearOutOfPage_Page(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &Count)
{
    TextReplaceItems.clear();
    Count = 0;
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    for (int32_t p = 0; p < AModel.PageBuffer_GetCount(); ++p) {
        const TrecVyx4RectAtPage bounds = AModel.Page_GetSymbolBounds_RectAtPage(p);
        if (!bounds.IsValid() || bounds.Rect.IntersectsWith(paper))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        // A symbol that cannot be deleted is neither planned nor counted, so Count matches the
        // list.
        if (!CanDeletePageSymbol(AModel, p, item))
            continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool CanCleanupOutOfPage_All(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                             int32_t &Count)
{
    // The page planner clears the list and count it is given, so it needs its own; sharing them
    // would lose the attachments found just before.
    TVyx4ABCTextReplaceItems page;
    int32_t pageCount = 0;
    CanClearOutOfPage_Attachments(AModel, TextReplaceItems, Count);
    CanClearOutOfPage_Page(AModel, page, pageCount);
    TextReplaceItems.insert(TextReplaceItems.end(), page.begin(), page.end());
    // The results of both calls are ignored because false only means none were found: 0
    // attachments and 3 page symbols still make a plan with a count of 3.
    Count += pageCount;
    return Count > 0;
}

bool CanInlineEditPageSymbol(const TVyx4SimpleBuffer &AModel, int32_t APageSymbolIndex, TVyx4InlineChangeAction Action,
                             TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = AModel.GetSectionItemPtr_Page(APageSymbolIndex);
    TVyx4Symbol *symbol = AModel.PageBuffer_GetSymbol(APageSymbolIndex);
    if (!source || !symbol)
        return false;
    TrecVyx4PagePos location = source->Header.Location;
    // A reference into the copied location, so the cases below change what is later written. Y
    // grows downwards, hence moving up subtracts.
    TGPPointF &p = location.PosAtPage;
    switch (Action) {
    case aticaMoveUp_Small: p.Y -= 0.5f; break;
    case aticaMoveUp_Large: p.Y -= 2.5f; break;
    case aticaMoveDown_Small: p.Y += 0.5f; break;
    case aticaMoveDown_Large: p.Y += 2.5f; break;
    case aticaMoveLeft_Small: p.X -= 0.5f; break;
    case aticaMoveLeft_Large: p.X -= 2.5f; break;
    case aticaMoveRight_Small: p.X += 0.5f; break;
    case aticaMoveRight_Large: p.X += 2.5f; break;
    default: break;
    }
    // The centre of the moved symbol, through the view and back: on another page of the
    // view the symbol would leave its own.
    const TGPRectF bounds = symbol->Bounds();
    // For a symbol at (10, 20) with bounds of 30 by 8, a small move right gives the position
    // (10.5, 20) and the centre (25.5, 24).
    TrecVyx4PagePos centre = location;
    centre.PosAtPage = TGPPointF(p.X + bounds.Width / 2, p.Y + bounds.Height / 2);
    TGPPointF view;
    AModel.PagePosToViewPos(centre, view);
    TrecVyx4PagePos back;
    AModel.ViewPosToPagePos(view, back);
    // Only a centre that lands on a different page refuses the move; one that lands on no page at
    // all lets it through.
    if (back.IsValid() && back.PageIndex != location.PageIndex)
        return false;
    return CanChangePageSymbolPos(AModel, APageSymbolIndex, location, TextReplaceItem);
}

bool CanInlineEditPageSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4InlineChangeAction Action,
                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Reset here too, because without a highlighted page symbol the inner planner, which would do
    // it, is not called.
    TextReplaceItem.SetToInvalid();
    return AModel.Highlight_IsPage() &&
           CanInlineEditPageSymbol(AModel, AModel.Highlight_GetPageSymbolIndex(), Action, TextReplaceItem);
}
