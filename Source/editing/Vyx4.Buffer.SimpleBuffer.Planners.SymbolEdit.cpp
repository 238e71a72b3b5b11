// Edits of one basic symbol through its record, as the symbol dialogs make them: add a
// barline, accompaniment marker, meter, Return or text symbol before an index, or change
// or remove the one there; notes given as score text; and the right grace group, which
// is written as an attached text after its note.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "platform/gp/GpGraphics.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

namespace {

// Past this column of its text line, an added barline ends the line, and the voice text
// goes on, indented by two blanks, on the next.
constexpr int32_t PlannersSymbolEdit_WrapColumn = 80;
const QString PlannersSymbolEdit_LineBreak = QStringLiteral("\r  ");

// The kind test of a change or removal: the symbol at the index is of the record's kind.
template <class TSymbol>
const TSymbol *PlannersSymbolEdit_Existing(const TVyx4SimpleBuffer &ABuffer, TVyx4SymbolEditType AEditType,
                                           int32_t AIndex, bool &bOk)
{
    bOk = true;
    if (AEditType == setAdd)
        return nullptr;
    const TSymbol *s = Symbol_As<TSymbol>(ABuffer.Basic_GetSymbol(AIndex));
    bOk = s != nullptr;
    return s;
}

// The whole text is one note: it reads as a note that ends at its last character that
// is not a blank.
bool PlannersSymbolEdit_IsOneNote(const QString &AText)
{
    int32_t last = int32_t(AText.size()) - 1;
    while (last >= 0 && AText[last] == u' ')
        --last;
    if (last < 0)
        return false;
    TrecVyx4ABCParseInfo_Note info;
    int32_t end = -1;
    return ABC_ParseNote(AText, TQvRange::Create2(0, last), info, end) && end == last;
}

} // namespace

bool CanChangeMeter_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Meter &AMeter,
                          TrecVyx4ABCTextReplaceItem &AItem)
{
    // Meters are not changed at the caret: the meter command inserts one instead.
    (void)AModel;
    (void)AMeter;
    AItem.SetToInvalid();
    return false;
}

bool CanEditSymbol_Barline(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                           TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolBarline &ARec,
                           TVyx4SymbolElementEditTypes_Barline AParts)
{
    AItems.clear();
    bool ok = true;
    const auto *old = PlannersSymbolEdit_Existing<TVyx4SymbolBarline>(AModel, AEditType, AIndex, ok);
    if (!ok)
        return false;
    TrecVyx4SymbolBarline rec = ARec;
    if (old && AEditType == setChange && AParts != 0) {
        rec = old->SymbolRec;
        if (AParts & BarlineEditSet(seetbBarlineStyle))
            rec.BarlineStyle = ARec.BarlineStyle;
        if (AParts & BarlineEditSet(seetbControlOptions))
            rec.ControlOptions = ARec.ControlOptions;
        if (AParts & BarlineEditSet(seetbFangZi))
            rec.FangZi = ARec.FangZi;
    }
    if (!_CanEditSymbol(AModel, AEditType, AIndex, AItems, rec.ToABCText(AEditType == setAdd)))
        return false;
    if (AEditType == setAdd && !AItems.empty()) {
        int32_t row = -1, column = -1;
        AModel.ABCBuffer()->GetRowColFromPos(AItems.front().TextRange.StartIndex, row, column);
        if (column > PlannersSymbolEdit_WrapColumn)
            AItems.front().NewText += PlannersSymbolEdit_LineBreak;
    }
    return true;
}

bool CanEditSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                                TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolAccompMarker &ARec)
{
    AItems.clear();
    bool ok = true;
    PlannersSymbolEdit_Existing<TVyx4SymbolAccompMarker>(AModel, AEditType, AIndex, ok);
    return ok && _CanEditSymbol(AModel, AEditType, AIndex, AItems, ARec.ToABCText(AEditType == setAdd));
}

bool CanEditSymbol_Meter(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                         TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolMeter &ARec)
{
    AItems.clear();
    bool ok = true;
    PlannersSymbolEdit_Existing<TVyx4SymbolMeter>(AModel, AEditType, AIndex, ok);
    return ok && _CanEditSymbol(AModel, AEditType, AIndex, AItems, ARec.ToABCText(AEditType == setAdd));
}

bool CanEditSymbol_Meter_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                   TrecVyx4Highlight &NewHighlight, TVyx4ABCTextReplaceItems &AItems,
                                   const TrecVyx4SymbolMeter &ARec)
{
    AItems.clear();
    AModel.Highlight_Get(NewHighlight);
    if (!AModel.Highlight_IsMeter())
        return false;
    if (!CanEditSymbol_Meter(AModel, AEditType, AModel.Highlight_GetBasicIndex(), AItems, ARec))
        return false;
    NewHighlight.Clear();
    return true;
}

bool CanEditSymbol_Return(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                          TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolReturn &ARec)
{
    AItems.clear();
    bool ok = true;
    PlannersSymbolEdit_Existing<TVyx4SymbolReturn>(AModel, AEditType, AIndex, ok);
    if (!ok || !_CanEditSymbol(AModel, AEditType, AIndex, AItems, ARec.ToABCText(AEditType == setAdd)))
        return false;
    // An added Return ends its text line too.
    if (AEditType == setAdd && !AItems.empty())
        AItems.front().NewText += PlannersSymbolEdit_LineBreak;
    return true;
}

bool CanEditSymbol_Text(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                        TVyx4ABCTextReplaceItems &AItems, const TrecVyx4SymbolText &ARec)
{
    AItems.clear();
    bool ok = true;
    PlannersSymbolEdit_Existing<TVyx4SymbolText>(AModel, AEditType, AIndex, ok);
    if (AEditType != setRemove && !_TextSymbolTokenIsReadable(ARec))
        return false;
    return ok && _CanEditSymbol(AModel, AEditType, AIndex, AItems, ARec.ToABCText(AEditType == setAdd));
}

bool CanEditNote(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                 TVyx4ABCTextReplaceItems &AItems, const QString &ANoteText)
{
    AItems.clear();
    // More than one note would enter more symbols than the attachments move by.
    if (!PlannersSymbolEdit_IsOneNote(ANoteText))
        return false;
    switch (AEditType) {
    case setAdd:
        // Placed like every inserted symbol: before a meter, say, it must not join the
        // meter's token ("63/4" would read as one meter).
        if (!_CanEditSymbol(AModel, setAdd, AIndex, AItems, ANoteText))
            return false;
        Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(AModel, AIndex, 1, AItems);
        return true;
    case setChange:
        if (!AModel.Basic_IsNote(AIndex))
            return false;
        return _CanEditSymbol(AModel, setChange, AIndex, AItems, ANoteText);
    case setRemove: return CanDeleteBasicSymbol(AModel, AIndex, AItems);
    }
    return false;
}

bool CanAddRightGrace(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TVyx4Pitches &AGracePitches,
                      TrecVyx4ABCTextReplaceItem &AItem)
{
    AItem.SetToInvalid();
    TVyx4Symbol *note = AModel.Basic_IsNote(AIndex) ? AModel.Basic_GetSymbol(AIndex) : nullptr;
    if (AGracePitches.empty() || !note || !AModel.ABCBuffer())
        return false;
    const TrecVyx4HorzLocation location = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNote(AIndex);
    const float digitWidth = note->DigitSize().Width;
    if (!location.IsValid() || digitWidth <= 0.0f)
        return false;
    // The group as an attached text draws it: measured on the graphics the score is
    // measured on now.
    IGPGraphics g = DocOptions().DestGraphics_Now ? DocOptions().DestGraphics_Now : GpGraphics::measuringOnly();
    IGPGraphicsPath path = GpPath::create();
    TGPRectF group(0.0f, 0.0f, 0.0f, 0.0f);
    CreatePath_Grace_AtPoint(g, TGPPointF(0.0f, 0.0f), group, path, DocOptions().NoteMainStyle_Default, true, false,
                             AGracePitches);
    const TGPRectF own = note->Bounds();
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Header.InitializeToText(location);
    item.Header.OffsetCoef = TGPPointF((own.X + own.Width + group.Width / 2.0f) / digitWidth + 0.2f, -1.0f);
    item.Text.InitializeToRightGrace(AGracePitches, item.Text.Ocupy);
    AItem = AModel.ABCBuffer()->SectionAttachments_AddItem(item);
    return !AItem.IsInvalid();
}
