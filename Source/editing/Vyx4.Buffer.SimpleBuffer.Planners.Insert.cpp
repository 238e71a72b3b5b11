// Inserting basic symbols into the voice text: notes, barlines, meters, accompaniment
// markers, text symbols and Returns, at a basic index or at the caret, with the two
// automatic edits of note entry (the barline after a full measure, the Return after an
// over-wide line) and the toggling of barline styles.
//
// Where a new symbol's text goes: before a note it joins the note's token as it stands
// (several notes and other symbols may share one token of the voice text); right after a
// note on the same text line it joins that note's token; elsewhere it stands before the
// next symbol's text with a blank after it. Typing 5, 6, 7 and 1 into " $ " so gives
// " 5671 $ ", and a barline then " 5671 |  $ ".
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.DataToText.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The selection after ACount symbols went in at the caret: empty, right of the last of
// them, in the indexes of the model the changed text builds.
TrecVyx4Selection PlannersInsert_SelectionAfter(const TVyx4SimpleBuffer &ABuffer, int32_t ACount)
{
    TrecVyx4Selection s;
    ABuffer.Selection_Get(s);
    s.AdjustCaretPos(ACount);
    return s;
}

// Whether the automatic barline goes in before a symbol typed at the caret.
bool PlannersInsert_AutoBarlineApplies(const TVyx4SimpleBuffer &ABuffer)
{
    if (!ApplicationOptions().General.bAutoInsertBarline)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return CanAutoInsertBarline_Caret(ABuffer, items, selection);
}

// A shift item's text "@@n" (the anchor of an attachment in the new text) with n one
// higher; any other text as it stands.
QString PlannersInsert_AnchorOneOn(const QString &AText)
{
    if (!AText.startsWith(QStringLiteral("@@")))
        return AText;
    bool ok = false;
    const qlonglong n = QStringView(AText).mid(2).toLongLong(&ok);
    if (!ok || n < 0 || n >= INT32_MAX)
        return AText;
    return QStringLiteral("@@") + QString::number(n + 1);
}

// A meter, text or barline at the caret: with neither a selection nor a highlight, the
// symbol APlan puts before the caret's right position; the caret then stands right of it.
template <class TPlan>
bool PlannersInsert_OneAtCaret(const TVyx4SimpleBuffer &ABuffer, TVyx4ABCTextReplaceItems &AItems,
                               TrecVyx4Selection &NewSelection, TPlan APlan)
{
    AItems.clear();
    ABuffer.Selection_Get(NewSelection);
    if (!ABuffer.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t index = ABuffer.GetCaretRightPos();
    if (!APlan(index, AItems))
        return false;
    NewSelection = PlannersInsert_SelectionAfter(ABuffer, 1);
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(ABuffer, index, 0, AItems);
    return true;
}

// The options of a Return typed at the caret: the new paragraph keeps the justification
// and indent of the one it is cut from; the rest start from their defaults.
TrecVyx4SymbolReturnPrivateOptions PlannersInsert_CaretParagraphOptions(const TVyx4SimpleBuffer &ABuffer)
{
    const TrecVyx4SymbolReturnPrivateOptions paragraph =
        ABuffer.Paragraph_GetPrivateOptions(ABuffer.GetParagraphIndexFromBasicIndex(ABuffer.GetCaretEditPos()));
    TrecVyx4SymbolReturnPrivateOptions options;
    options.SetToDefault();
    options.bJustifyHorz = paragraph.bJustifyHorz;
    options.IndentValue = paragraph.IndentValue;
    return options;
}

// A Return at the caret with the options given: the plan and the selection of a typed
// Return.
bool PlannersInsert_ReturnAtCaret(const TVyx4SimpleBuffer &ABuffer, const TrecVyx4SymbolReturnPrivateOptions &AOptions,
                                  bool bLyricFollowUp, TVyx4ABCTextReplaceItems &AItems,
                                  TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    ABuffer.Selection_Get(NewSelection);
    if (!ABuffer.InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const bool bWasEmpty = ABuffer.Basic_IsEmpty();
    const int32_t index = ABuffer.GetCaretRightPos();
    if (!CanInsertSymbol_Return(ABuffer, index, AOptions, AItems))
        return false;
    if (bWasEmpty)
        NewSelection.SetToDefault();
    else if (!ABuffer.Basic_IsDocEnd(index) || ABuffer.Basic_IsReturn(ABuffer.Basic_GetLast()))
        NewSelection.InitializeToEmpty(int32_t(std::min<int64_t>(int64_t(index) + 1, INT32_MAX)), false);
    if (bLyricFollowUp)
        Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(ABuffer, index, 0, AItems);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// The placement rule

namespace {

// Where a new symbol's text AText goes in before basic index AIndex (the placement rule
// above); an invalid item when it cannot.
TrecVyx4ABCTextReplaceItem PlannersInsert_Place(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const QString &AText)
{
    TrecVyx4ABCTextReplaceItem item;
    item.SetToInvalid();
    if (AIndex < 0 || !AModel.ABCBuffer() || AText.isEmpty())
        return item;
    if (AModel.Basic_IsEmpty() || AModel.Basic_IsDocEnd(AIndex)) {
        item = AModel.ABCBuffer()->SectionVoice_AppendSymbol(AText);
    } else {
        const int32_t p = AModel._GetABCTextInsertPosFromBufferInsertPos(AIndex);
        if (p < 0)
            return item;
        if (AModel.Basic_IsNote(AIndex)) {
            item.InitializeForInsert(p, AText);
        } else if (AIndex == 0) {
            item.InitializeForInsert(p, AText + u' ');
        } else {
            const TQvRange previous = AModel.GetABCTextRangeFromBasicIndex(AIndex - 1, true);
            if (previous.IsInvalidOrEmpty())
                return item;
            const int32_t e = previous.GetEndIndex();
            int32_t rowP = -1, colP = -1, rowE = -1, colE = -1;
            AModel.ABCBuffer()->GetRowColFromPos(p, rowP, colP);
            AModel.ABCBuffer()->GetRowColFromPos(e, rowE, colE);
            if (rowP < 0 || rowE < 0)
                return item;
            if (rowP == rowE && AModel.Basic_IsNote(AIndex - 1))
                item.InitializeForInsert(e + 1, AText);
            else
                item.InitializeForInsert(p, AText.endsWith(u' ') ? AText : AText + u' ');
        }
    }
    return item;
}

} // namespace

bool _CanEditSymbol(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t AIndex,
                    TVyx4ABCTextReplaceItems &AItems, const QString &AText)
{
    AItems.clear();
    if (AIndex < 0 || !AModel.ABCBuffer())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    item.SetToInvalid();
    if (AEditType == setAdd) {
        item = PlannersInsert_Place(AModel, AIndex, AText);
        if (item.IsInvalid())
            return false;
        ABC_TextReplaceItems_Add(AItems, item);
        TVyx4ABCTextReplaceItems shift;
        Attachments_CanInsertBasicSymbol(AModel, AIndex, 1, shift);
        ABC_TextReplaceItems_AddItems(AItems, shift);
        return true;
    }
    if (AEditType != setChange && AEditType != setRemove)
        return false;
    if (!AModel.Basic_CheckIndex(AIndex))
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromBasicIndex(AIndex, true);
    if (range.IsInvalidOrEmpty())
        return false;
    if (AEditType == setChange) {
        // A change to no text would remove the symbol without moving its attachments.
        if (AText.isEmpty())
            return false;
        item.Initialize(range, AText);
        ABC_TextReplaceItems_Add(AItems, item);
        return true;
    }
    item.InitializeForDelete(range);
    ABC_TextReplaceItems_Add(AItems, item);
    PlanBlanks_DeleteWordsWithOneBlank(AModel.ABCBuffer()->ABCText(), AItems);
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanDeleteBasicSymbol(AModel, AIndex, 1, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return true;
}

// ---------------------------------------------------------------------------------
// Notes and the automatic barline

bool CanInsertSymbol_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TrecVyx4MusicPureNote &ANote,
                              TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const TrecVyx4ABCTextReplaceItem item = PlannersInsert_Place(AModel, AIndex, DataToText_PureNote(ANote));
    if (item.IsInvalid())
        return false;
    ABC_TextReplaceItems_Add(AItems, item);
    TVyx4ABCTextReplaceItems shift;
    Attachments_CanInsertNotes(AModel, AIndex, 1, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    return true;
}

bool CanInsertSymbol_PureNote_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4MusicPureNote &ANote,
                                    TVyx4ABCTextReplaceItems &AItems, bool &bBarlineInsertted,
                                    TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    bBarlineInsertted = false;
    AModel.Selection_Get(NewSelection);
    if (!AModel.Selection_IsEmpty())
        return false;
    const int32_t index = AModel.GetCaretRightPos();
    // The note's text alone: the attachments move by what goes in here, the barline too.
    TrecVyx4ABCTextReplaceItem note = PlannersInsert_Place(AModel, index, DataToText_PureNote(ANote));
    if (note.IsInvalid())
        return false;
    int32_t count = 1;
    if (NoteInputCount() == 0 && PlannersInsert_AutoBarlineApplies(AModel)) {
        // One text, so that the barline stands before the note whatever order the
        // editor applies insertions at one place in.
        note.NewText = QStringLiteral(" | ") + note.NewText;
        bBarlineInsertted = true;
        count = 2;
    }
    ABC_TextReplaceItems_Add(AItems, note);
    TVyx4ABCTextReplaceItems shift;
    if (bBarlineInsertted)
        Attachments_CanInsertBasicSymbol(AModel, index, count, shift);
    else
        Attachments_CanInsertNotes(AModel, index, count, shift);
    ABC_TextReplaceItems_AddItems(AItems, shift);
    NewSelection = PlannersInsert_SelectionAfter(AModel, count);
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(AModel, index, 1, AItems);
    return true;
}

bool CanAutoInsertBarline_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (AModel.Basic_IsEmpty() || !AModel.Selection_IsEmpty())
        return false;
    int32_t left = AModel.GetCaretLeftPos();
    // A caret past the end stands right of the last symbol.
    if (AModel.Basic_IsDocEnd(left))
        left = AModel.Basic_GetLast();
    if (!AModel.Basic_CheckIndex(left) || AModel.Basic_IsBarline(left))
        return false;
    const TrecVyx4Meter meter = AModel.Measure_GetMeter(AModel.GetMeasureIndexFromBasicIndex(left));
    const float full = meter.GetFullDV();
    if (std::fabs(full) < 0.01f)
        return false; // a free meter never fills
    const TrecVyx4SymbolCalcInfo *info = AModel.Basic_GetCalcInfoPtr(left);
    if (!info || std::fabs(info->DV.DVSumWithinMeasure_After - full) >= 0.01f)
        return false;
    if (!CanInsertSymbol_Barline(AModel, AModel.GetCaretRightPos(), blsNormal, AItems))
        return false;
    NewSelection = PlannersInsert_SelectionAfter(AModel, 1);
    return true;
}

// ---------------------------------------------------------------------------------
// Accompaniment markers, meters, texts and barlines

bool CanInsertSymbol_AccompMarker(const TVyx4SimpleBuffer &AModel, int32_t AIndex, bool bEnd,
                                  TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4SymbolAccompMarker rec;
    rec.SetToDefault();
    rec.aType = bEnd ? sctEnd : sctStart;
    return _CanEditSymbol(AModel, setAdd, AIndex, AItems, rec.ToABCText(true));
}

bool CanInsertSymbol_AccompMarker_Caret(const TVyx4SimpleBuffer &AModel, bool bEnd, TVyx4ABCTextReplaceItems &AItems,
                                        TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.Selection_IsEmpty())
        return false;
    const int32_t index = AModel.GetCaretRightPos();
    if (!CanInsertSymbol_AccompMarker(AModel, index, bEnd, AItems) || AItems.empty())
        return false;
    int32_t count = 1;
    if (PlannersInsert_AutoBarlineApplies(AModel)) {
        // The barline closes the full measure: after an end marker, which still belongs
        // to it, before a start marker. The attachments after it move one further.
        QString &marker = AItems.front().NewText;
        marker = bEnd ? marker + QStringLiteral(" | ") : QStringLiteral(" | ") + marker;
        for (size_t i = 1; i < AItems.size(); ++i)
            AItems[i].NewText = PlannersInsert_AnchorOneOn(AItems[i].NewText);
        count = 2;
    }
    NewSelection = PlannersInsert_SelectionAfter(AModel, count);
    Lyrics_AddVerseReplaceItems_ForInsertAtBasicIndex(AModel, index, 0, AItems);
    return true;
}

bool CanInsertSymbol_Meter(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const TrecVyx4Meter &AMeter,
                           TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4SymbolMeter rec;
    rec.Initialize(AMeter, 1.0f);
    return _CanEditSymbol(AModel, setAdd, AIndex, AItems, rec.ToABCText(true));
}

bool CanInsertSymbol_Meter_Caret(const TVyx4SimpleBuffer &AModel, const TrecVyx4Meter &AMeter,
                                 TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection)
{
    return PlannersInsert_OneAtCaret(AModel, AItems, NewSelection,
                                     [&AModel, &AMeter](int32_t AIndex, TVyx4ABCTextReplaceItems &AOut) {
                                         return CanInsertSymbol_Meter(AModel, AIndex, AMeter, AOut);
                                     });
}

bool _TextSymbolTokenIsReadable(const TrecVyx4SymbolText &ARec)
{
    const QString token = ARec.ToABCText(false);
    for (QChar c : token)
        if (c.isSpace())
            return false;
    if (token.contains(QStringLiteral("//")) || token.contains(QStringLiteral("/*")))
        return false;
    TrecVyx4ABCParseInfo_Text info;
    int32_t end = -1;
    return ABC_ParseText(token, TQvRange::Create(0, int32_t(token.size())), true, info, end) &&
           end == int32_t(token.size()) - 1;
}

bool CanInsertSymbol_Text(const TVyx4SimpleBuffer &AModel, int32_t AIndex, const QString &AText,
                          TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    TrecVyx4SymbolText rec;
    rec.Initialize(AText);
    // A text that reads as no symbol, or as several, would leave the attachments after
    // it on other symbols.
    if (!_TextSymbolTokenIsReadable(rec))
        return false;
    return _CanEditSymbol(AModel, setAdd, AIndex, AItems, rec.ToABCText(true));
}

bool CanInsertSymbol_Text_Caret(const TVyx4SimpleBuffer &AModel, const QString &AText, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection)
{
    return PlannersInsert_OneAtCaret(AModel, AItems, NewSelection,
                                     [&AModel, &AText](int32_t AIndex, TVyx4ABCTextReplaceItems &AOut) {
                                         return CanInsertSymbol_Text(AModel, AIndex, AText, AOut);
                                     });
}

bool CanInsertSymbol_Barline(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4BarlineStyle AStyle,
                             TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(AStyle);
    return _CanEditSymbol(AModel, setAdd, AIndex, AItems, rec.ToABCText(true));
}

bool CanInsertSymbol_Barline_Caret(const TVyx4SimpleBuffer &AModel, TVyx4BarlineStyle AStyle,
                                   TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection)
{
    return PlannersInsert_OneAtCaret(AModel, AItems, NewSelection,
                                     [&AModel, AStyle](int32_t AIndex, TVyx4ABCTextReplaceItems &AOut) {
                                         return CanInsertSymbol_Barline(AModel, AIndex, AStyle, AOut);
                                     });
}

bool CanInsertOrToggleBarline_Style_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                          TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.Selection_IsEmpty())
        return false;
    int32_t left = AModel.GetCaretLeftPos();
    if (AModel.Basic_IsDocEnd(left))
        left = AModel.Basic_GetLast();
    if (AModel.Basic_IsBarline(left) && !AModel.CaretPos_IsLineStart())
        return CanToggleBarlineStyle(AModel, left, AItems);
    return CanInsertSymbol_Barline_Caret(AModel, blsNormal, AItems, NewSelection);
}

bool CanToggleBarlineStyle(const TVyx4SimpleBuffer &AModel, int32_t AIndex, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const auto *barline = Symbol_As<TVyx4SymbolBarline>(AModel.Basic_GetSymbol(AIndex));
    if (!barline)
        return false;
    TrecVyx4SymbolBarline rec = barline->SymbolRec;
    rec.BarlineStyle = Barline_GetNextToggleStyle(rec.BarlineStyle);
    return CanEditSymbol_Barline(AModel, setChange, AIndex, AItems, rec, BarlineEditSet(seetbBarlineStyle));
}

// ---------------------------------------------------------------------------------
// Returns and page breaks

bool CanInsertSymbol_Return(const TVyx4SimpleBuffer &AModel, int32_t AIndex,
                            const TrecVyx4SymbolReturnPrivateOptions &AOptions, TVyx4ABCTextReplaceItems &AItems)
{
    TrecVyx4SymbolReturn rec;
    rec.SetToDefault();
    TrecVyx4SymbolReturnPrivateOptions &o = rec.PrivateOptions;
    o.bJustifyHorz = AOptions.bJustifyHorz;
    o.IndentValue = AOptions.IndentValue;
    o.ParagraphGapCoef = AOptions.ParagraphGapCoef;
    o.bPageBreak = AOptions.bPageBreak;
    o.bJustifyVert = AOptions.bJustifyVert;
    o.bNewSection = AOptions.bNewSection;
    o.bForceColor = AOptions.bForceColor;
    o.Color = AOptions.Color;
    // The voice text goes on in a new text line after the mark.
    return _CanEditSymbol(AModel, setAdd, AIndex, AItems, rec.ToABCText(true) + u'\r');
}

bool CanInsertSymbol_Return_Caret(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                  TrecVyx4Selection &NewSelection)
{
    return PlannersInsert_ReturnAtCaret(AModel, PlannersInsert_CaretParagraphOptions(AModel), true, AItems,
                                        NewSelection);
}

bool CanInsertSymbol_PageBreak_Caret(const TVyx4SimpleBuffer &AModel, bool bJustifyVert,
                                     TVyx4ABCTextReplaceItems &AItems, TrecVyx4Selection &NewSelection)
{
    TrecVyx4SymbolReturnPrivateOptions options = PlannersInsert_CaretParagraphOptions(AModel);
    options.bPageBreak = true;
    options.bJustifyVert = bJustifyVert;
    return PlannersInsert_ReturnAtCaret(AModel, options, false, AItems, NewSelection);
}

bool CanInsertReturnIfOverWidth(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &AItems,
                                TrecVyx4Selection &NewSelection)
{
    AItems.clear();
    AModel.Selection_Get(NewSelection);
    if (!AModel.Line_IsOverWidth(AModel.GetLineIndexOfCaret()))
        return false;
    return CanInsertSymbol_Return_Caret(AModel, AItems, NewSelection);
}
