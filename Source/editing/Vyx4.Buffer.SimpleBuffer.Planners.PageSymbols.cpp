// Page symbols (text boxes and the title block of the page section) moved, copied,
// edited and deleted; whole sections emptied; and symbols lying wholly off the paper
// cleaned away.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.Common.h"

#include <algorithm>

bool TVyx4SimpleBuffer::CanChangePageSymbolLocation(int32_t APageSymbol, const TrecVyx4PagePos &NewLocation,
                                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = GetSectionItemPtr_Page(APageSymbol);
    if (!source || !PageBuffer_CheckIndex(APageSymbol) || !NewLocation.IsValid())
        return false;
    const TQvRange range = GetABCTextRangeFromPageSymbolIndex(APageSymbol);
    if (range.IsInvalidOrEmpty())
        return false;
    TrecVyx4SectionItem_Page item = *source;
    item.Header.Location = NewLocation;
    TextReplaceItem.Initialize(range, item.ToABCText());
    return true;
}

bool TVyx4SimpleBuffer::CanChangePageSymbolPos(int32_t APageSymbolIndex, const TrecVyx4PagePos &NewPagePos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    return CanChangePageSymbolLocation(APageSymbolIndex, NewPagePos, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanDuplicatePageSymbol(int32_t APageSymbol_Source, const TrecVyx4PagePos &NewPagePos,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = GetSectionItemPtr_Page(APageSymbol_Source);
    if (!source || !PageBuffer_CheckIndex(APageSymbol_Source) || !NewPagePos.IsValid() || !FABCBuffer)
        return false;
    TrecVyx4SectionItem_Page item = *source;
    item.Header.Location = NewPagePos;
    TextReplaceItem = FABCBuffer->SectionPage_AddItem(item);
    return !TextReplaceItem.IsInvalid();
}

bool TVyx4SimpleBuffer::CanDuplicatePageSymbol_Highlight(const TrecVyx4PagePos &NewPagePos,
                                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                         TrecVyx4Highlight &NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsPage() || !CanDuplicatePageSymbol(Highlight_GetPageSymbolIndex(), NewPagePos, TextReplaceItem))
        return false;
    NewHighlight = GetNewHighlightForAddPageSymbol();
    return true;
}

bool TVyx4SimpleBuffer::CanDeletePageSymbol(int32_t APageSymbolIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!PageBuffer_CheckIndex(APageSymbolIndex))
        return false;
    const TQvRange range = GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.InitializeForDelete(range);
    return true;
}

bool TVyx4SimpleBuffer::CanDeletePageSymbol_Highlight(TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                                      TrecVyx4Highlight &NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (!Highlight_IsPage() || !CanDeletePageSymbol(Highlight_GetPageSymbolIndex(), TextReplaceItem))
        return false;
    NewHighlight.Clear();
    return true;
}

bool TVyx4SimpleBuffer::CanEditMemo(TVyx4SymbolEditType AEditType, int32_t APageSymbolIndex,
                                    const TrecVyx4SectionItem_Page &NewValue,
                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd) {
        if (!FABCBuffer)
            return false;
        TextReplaceItem = FABCBuffer->SectionPage_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    if ((AEditType != setChange && AEditType != setRemove) || !PageBuffer_IsMemo(APageSymbolIndex) || !NewValue.IsMemo())
        return false;
    const TQvRange range = GetABCTextRangeFromPageSymbolIndex(APageSymbolIndex);
    if (range.IsInvalidOrEmpty())
        return false;
    TextReplaceItem.Initialize(range, AEditType == setChange ? NewValue.ToABCText() : QString());
    return true;
}

bool TVyx4SimpleBuffer::CanEditMemo_Highlight(TVyx4SymbolEditType AEditType, const TrecVyx4SectionItem_Page &NewValue,
                                              TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                              TrecVyx4Highlight &NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    if (AEditType == setAdd || !Highlight_IsMemo() ||
        !CanEditMemo(AEditType, Highlight_GetPageSymbolIndex(), NewValue, TextReplaceItem))
        return false;
    if (AEditType == setRemove)
        NewHighlight.Clear();
    return true;
}

bool TVyx4SimpleBuffer::CanToggleHighlight_PageSymbol(TrecVyx4Highlight &NewHighlight) const
{
    NewHighlight = InternalStatus.Highlight;
    if (InternalStatus.Highlight.IsEmpty()) {
        int32_t page = InternalStatus.CurrPageIndexForPageMode;
        if (page < 0)
            page = GetPageIndexOfCaret();
        const std::vector<int32_t> symbols = PageBuffer_GetAllPageSymbolsAtPage(page);
        if (symbols.empty())
            return false;
        NewHighlight.InitializeToPage(symbols.front());
        return true;
    }
    if (!Highlight_IsPage())
        return false;
    const int32_t current = Highlight_GetPageSymbolIndex();
    const std::vector<int32_t> symbols = PageBuffer_GetAllPageSymbolsAtPage(PageBuffer_GetPageIndex(current));
    const auto it = std::find(symbols.begin(), symbols.end(), current);
    if (it == symbols.end())
        return false;
    NewHighlight.InitializeToPage(it + 1 == symbols.end() ? symbols.front() : *(it + 1));
    return true;
}

bool TVyx4SimpleBuffer::CanClearSection(TVyx4ABCSectionType Section, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!FABCBuffer)
        return false;
    const TQvRange range = FABCBuffer->GetSectionABCTextRange(Section);
    if (range.IsInvalidOrEmpty())
        return false;
    const QString cr(QChar(u'\r'));
    QString text = ABC_GetSectionName(Section) + cr;
    if (Section == astTitle) {
        const QString line = TVyx4ABCBuffer::GetTextOfTitleLinePos(FABCBuffer->GetABCTextFromRange(range).split(cr));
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

bool TVyx4SimpleBuffer::CanClearSection_Attachments(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    return CanClearSection(astAttachments, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanClearSection_Lyric(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    return CanClearSection(astWords, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanClearSection_Page(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    return CanClearSection(astPage, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanClearSections_ForMakeTemplate(TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    for (TVyx4ABCSectionType section : {astTitle, astVoice, astWords, astAttachments, astPage}) {
        TrecVyx4ABCTextReplaceItem item;
        if (CanClearSection(section, item))
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return !TextReplaceItems.empty();
}

bool TVyx4SimpleBuffer::CanClearOutOfPage_Attachments(TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    for (int32_t a = 0; a < Attach_GetCount(); ++a) {
        TVyx4Symbol *symbol = Attach_GetSymbol(a);
        if (!symbol || GetPageIndexFromAttachIndex(a) < 0 || symbol->BoundsWithPos().IntersectsWith(paper))
            continue;
        TVyx4ABCTextReplaceItems items;
        if (!CanDeleteAttachSymbol(a, items))
            continue;
        // A voice arc has two symbols when it turns a line: its marks go once.
        bool bNew = true;
        for (const auto &item : items)
            for (const auto &planned : TextReplaceItems)
                if (planned.TextRange.StartIndex == item.TextRange.StartIndex)
                    bNew = false;
        if (!bNew)
            continue;
        for (const auto &item : items)
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool TVyx4SimpleBuffer::CanClearOutOfPage_Page(TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) const
{
    TextReplaceItems.clear();
    Count = 0;
    const TGPRectF paper = DocOptions().Param_Paper.GetPaperRect();
    for (int32_t p = 0; p < PageBuffer_GetCount(); ++p) {
        const TrecVyx4RectAtPage bounds = Page_GetSymbolBounds_RectAtPage(p);
        if (!bounds.IsValid() || bounds.Rect.IntersectsWith(paper))
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (!CanDeletePageSymbol(p, item))
            continue;
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        ++Count;
    }
    return Count > 0;
}

bool TVyx4SimpleBuffer::CanCleanupOutOfPage_All(TVyx4ABCTextReplaceItems &TextReplaceItems, int32_t &Count) const
{
    TVyx4ABCTextReplaceItems page;
    int32_t pageCount = 0;
    CanClearOutOfPage_Attachments(TextReplaceItems, Count);
    CanClearOutOfPage_Page(page, pageCount);
    TextReplaceItems.insert(TextReplaceItems.end(), page.begin(), page.end());
    Count += pageCount;
    return Count > 0;
}

bool TVyx4SimpleBuffer::CanInlineEditPageSymbol(int32_t APageSymbolIndex, TVyx4InlineChangeAction Action,
                                                TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Page *source = GetSectionItemPtr_Page(APageSymbolIndex);
    TVyx4Symbol *symbol = PageBuffer_GetSymbol(APageSymbolIndex);
    if (!source || !symbol)
        return false;
    TrecVyx4PagePos location = source->Header.Location;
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
    TrecVyx4PagePos centre = location;
    centre.PosAtPage = TGPPointF(p.X + bounds.Width / 2, p.Y + bounds.Height / 2);
    TGPPointF view;
    PagePosToViewPos(centre, view);
    TrecVyx4PagePos back;
    ViewPosToPagePos(view, back);
    if (back.IsValid() && back.PageIndex != location.PageIndex)
        return false;
    return CanChangePageSymbolPos(APageSymbolIndex, location, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanInlineEditPageSymbol_Highlight(TVyx4InlineChangeAction Action,
                                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return Highlight_IsPage() && CanInlineEditPageSymbol(Highlight_GetPageSymbolIndex(), Action, TextReplaceItem);
}
