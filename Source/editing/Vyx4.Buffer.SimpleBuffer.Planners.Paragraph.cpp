// Paragraph options. A paragraph's options live in the Return that closes it; a last
// paragraph without one gets a Return written after its last symbol.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "symbols/Vyx4.Symbol.Return.h"
#include "textformat/Vyx4.ABC.Buffer.h"

bool TVyx4SimpleBuffer::CanChangeParagraphOptions_Range(const TQvRange &AParagraphIndexRange,
                                                        const TrecVyx4SymbolReturnPrivateOptions &NewValue,
                                                        TVyx4ABCTextReplaceItems &TextReplaceItems) const
{
    TextReplaceItems.clear();
    if (AParagraphIndexRange.IsInvalidOrEmpty() || !Paragraph_CheckIndex(AParagraphIndexRange))
        return false;
    for (int32_t p = AParagraphIndexRange.StartIndex; p < AParagraphIndexRange.StartIndex + AParagraphIndexRange.Length; ++p) {
        const TVyx4Symbol *last = Basic_GetSymbol(Paragraph_GetLastBasicIndex(p));
        if (!last)
            continue;
        const TQvRange range = GetABCTextRangeFromBasicSymbol(last);
        if (range.IsInvalidOrEmpty())
            continue;
        TrecVyx4ABCTextReplaceItem item;
        if (const auto *mark = Symbol_As<TVyx4SymbolReturn>(last)) {
            TrecVyx4SymbolReturn rec = mark->SymbolRec;
            rec.PrivateOptions = NewValue;
            item.Initialize(range, rec.ToABCText(false).trimmed());
        } else {
            TrecVyx4SymbolReturn rec;
            rec.SetToDefault();
            rec.PrivateOptions = NewValue;
            item.InitializeForInsert(range.StartIndex + range.Length, u' ' + rec.ToABCText(false).trimmed() + u' ');
        }
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
    }
    return true;
}
