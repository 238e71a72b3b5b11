// The caret and the selection of standard edit mode. Both are positions between basic
// symbols kept in the model's status record; this share reads them, plans every caret
// move, maps a selection to basic, line, measure, paragraph and text ranges, corrects it
// after a rebuild and says where the caret and the selection are drawn.
//
// The moves keep the caret in one normal form: inside a line it stands on the right of
// the symbol to its left; the left side is used only at a line's first symbol, at the
// Return of an empty line and at the document start.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.Math.h"
#include "core/Vyx4.Basic.DocOptions.h"

#include <algorithm>

namespace {

// Negative means that no column is remembered. This is a single file-level value, so every buffer
// object shares it. The first up or down move of a run fills it, later ones reuse it, and every
// sideways, measure, page, line or document move clears it.
float GCaretMoveRememberedColumnX = -1.0f;

constexpr float CaretRightGap = 0.5f; // mm between a symbol's right edge and the caret

} // namespace

// Hands out a reference, so a caller can write the column as well as read it; the up and down
// moves in CanMoveCaret set it this way.
float &CaretMove_RememberedColumnX()
{
    return GCaretMoveRememberedColumnX;
}

void CaretMove_ResetRememberedColumn()
{
    GCaretMoveRememberedColumnX = -1.0f;
}

// ---------------------------------------------------------------------------------
// Caret queries

int32_t TVyx4SimpleBuffer::GetCaretEditPos() const
{
    // An empty document gives -1, and many queries below pass that straight on as an index, so the
    // lookups they call have to cope with it.
    if (Basic_IsEmpty())
        return -1;
    const int32_t i = InternalStatus.Selection.GetCaretEditPos();
    // A caret past the end is reported as the last symbol, so a non-negative result can be used to
    // fetch a symbol.
    return Basic_IsDocEnd(i) ? Basic_GetLast() : i;
}

// Unlike GetCaretEditPos this is not clamped to the last symbol; GetRawColumnIndexWithCaret limits
// it to the symbol count itself.
int32_t TVyx4SimpleBuffer::GetCaretRightPos() const
{
    return InternalStatus.Selection.GetCaretRightPos();
}

int32_t TVyx4SimpleBuffer::GetCaretLeftPos() const
{
    return InternalStatus.Selection.GetCaretLeftPos();
}

bool TVyx4SimpleBuffer::CaretPos_IsLineStart() const
{
    // Only the end caret of the selection is examined, so with a non-empty selection the answer is
    // about that end and not about the start.
    const TrecVyx4CaretPos_Index &caret = InternalStatus.Selection.CaretPos_End;
    // A caret past the end reads as (last, right): never a line start.
    if (Basic_IsDocEnd(caret.BasicIndex) || caret.bRight)
        return false;
    return Basic_IsLineStart(caret.BasicIndex);
}

bool TVyx4SimpleBuffer::CaretPos_IsLineEnd() const
{
    const TrecVyx4CaretPos_Index &caret = InternalStatus.Selection.CaretPos_End;
    if (Basic_IsDocEnd(caret.BasicIndex))
        return Basic_IsLineEnd(Basic_GetLast());
    // A left-side caret does not count as a line end here, not even the one at the Return of an
    // empty line.
    return caret.bRight && Basic_IsLineEnd(caret.BasicIndex);
}

bool TVyx4SimpleBuffer::CaretPos_IsNote() const
{
    return Basic_IsNote(GetCaretEditPos());
}

bool TVyx4SimpleBuffer::CaretPosIsNote_Or_SelectionStartIsNote() const
{
    // With a selection only its first symbol decides; the rest of the range may hold anything.
    if (Selection_IsEmpty())
        return CaretPos_IsNote();
    return Basic_IsNote(InternalStatus.Selection.GetBasicIndexRange().StartIndex);
}

bool TVyx4SimpleBuffer::CaretIsEmptyLineAndWithIndent() const
{
    // A selection or a highlight rules the case out before the line is looked at. The indent value
    // is needed only for the call and is dropped.
    if (!InternalStatus.IsEmpty_SelectionAndHighlight())
        return false;
    const int32_t line = GetLineIndexOfCaret();
    float indent = 0.0f;
    return Line_CheckIndex(line) && Line_IsEmpty(line) && Line_IsWithIndent(line, indent);
}

// Turns a logical caret into a page, a top left point and a height. The caret and the selection
// rectangles both depend on it, so a change here moves both.
void TVyx4SimpleBuffer::ConvertCaretInfo_IndexToPosAndSize(const TrecVyx4CaretPos_Index &ACaretInfo_Index,
                                                           TrecVyx4CaretPos_PtAndSize &ACaretInfo_PosAndSize) const
{
    const TrecVyx4DocOptions &o = DocOptions();
    ACaretInfo_PosAndSize = TrecVyx4CaretPos_PtAndSize();
    // The height depends only on the document options, so it is set before the early exits; an
    // empty document still gets a caret of normal height.
    ACaretInfo_PosAndSize.Height = DigitCoefY_ToSize(o.BarlineHeightCoef_Top + o.BarlineHeightCoef_Bottom);
    if (Basic_IsEmpty()) {
        // With no symbol to measure from, the caret goes on page 0 at the left paper margin and
        // the minimum top of the first line.
        ACaretInfo_PosAndSize.PtLT.Initialize(0, TGPPointF{o.Param_Paper.MarginLeft, FirstLineTop_Min});
        return;
    }
    TrecVyx4CaretPos_Index caret = ACaretInfo_Index;
    if (Basic_IsDocEnd(caret.BasicIndex))
        caret.Initialize(Basic_GetLast(), true);
    TVyx4Symbol *s = Basic_GetSymbol(caret.BasicIndex);
    // Without a symbol the result keeps its height but has a default position.
    if (!s)
        return;
    const TGPRectF bounds = s->BoundsWithPos();
    // For a symbol at X 20 with width 4, the left side gives 20 and the right side gives 24.5,
    // because the gap is added only on the right.
    const float x = caret.bRight ? bounds.X + bounds.Width + CaretRightGap : bounds.X;
    // The top is taken from the symbol's Pos().Y and not from its bounds, so how tall the symbol
    // itself is does not shift the caret.
    const float y = s->Pos().Y - DigitCoefY_ToSize(o.BarlineHeightCoef_Top);
    ACaretInfo_PosAndSize.PtLT.Initialize(GetPageIndexFromBasicIndex(caret.BasicIndex), TGPPointF{x, y});
}

// ---------------------------------------------------------------------------------
// Caret moves

bool TVyx4SimpleBuffer::CanMoveCaret(const TrecVyx4CaretPos_Index &CurrCaretPos, TVyx4MoveDirection MoveDirection,
                                     TrecVyx4CaretPos_Index &NewCaretPos) const
{
    // Plans a move without touching the selection; the caller applies NewCaretPos. True means the
    // move was handled, not that the caret changed: at the document start mdLeft returns true with
    // the same place. False comes back for an empty document, a missing line above or below, a
    // position with no measure in the measure moves, or an unknown direction.
    NewCaretPos = CurrCaretPos;
    if (Basic_IsEmpty())
        return false;
    int32_t i = CurrCaretPos.BasicIndex;
    bool r = CurrCaretPos.bRight;
    // Brings the start into range first: past the end becomes the right of the last symbol, a
    // negative index becomes the left of symbol 0. Later exits that change nothing return this
    // corrected position.
    if (Basic_IsDocEnd(i)) {
        i = Basic_GetLast();
        r = true;
    } else if (i < 0) {
        i = 0;
        r = false;
    }
    NewCaretPos.Initialize(i, r);
    const int32_t last = Basic_GetLast();
    const int32_t measure = GetMeasureIndexFromBasicIndex(i);
    const int32_t line = GetLineIndexFromBasicIndex(i);
    const int32_t page = GetPageIndexFromBasicIndex(i);
    // mdNone also keeps the column. The method is const, yet it changes this shared value, so even
    // a move that is only planned and not applied ends a vertical run.
    if (MoveDirection != mdNone && MoveDirection != mdUp && MoveDirection != mdDown)
        CaretMove_ResetRememberedColumn();

    auto set = [&NewCaretPos](int32_t AIndex, bool bRight) { NewCaretPos.Initialize(AIndex, bRight); };

    switch (MoveDirection) {
    case mdNone: return true;
    // Inside a line the caret goes to the right of the symbol before. At a line start the right
    // side first becomes the left side, and only the next step leaves the line. With a Return at 5
    // and a new line at 6, (6, left) goes to (4, right), or to (5, left) if the line before holds
    // only that Return.
    case mdLeft:
        if (i == 0)
            set(0, false);
        else if (Basic_IsLineStart(i)) {
            if (r)
                set(i, false);
            else if (Basic_IsReturn(i - 1)) {
                // The previous line's end: its Return when it is empty, else the symbol
                // before its Return.
                if (Line_IsEmpty(line - 1) || i - 2 < 0)
                    set(i - 1, false);
                else
                    set(i - 2, true);
            } else
                set(i - 1, true);
        } else
            set(i - 1, true);
        return true;
    // Mirrors mdLeft. With a Return at 5 and more symbols after it, (4, right) goes to (6, left),
    // so a Return takes no step of its own. If that Return is the last symbol the caret stays at
    // (4, right). At a line end without a Return, the right side leads to the left of the next
    // line's first symbol.
    case mdRight:
        if (i == last) {
            if (!Basic_IsReturn(i))
                set(i, true);
        } else if (Basic_IsLineEnd(i)) {
            if (Basic_IsReturn(i) || r)
                set(i + 1, false);
            else
                set(i, true);
        } else if (r) {
            if (!Basic_IsReturn(i + 1))
                set(i + 1, true);
            else if (i + 1 < last)
                set(i + 2, false);
            else
                set(i, true);
        } else
            set(i, true);
        return true;
    case mdUp:
    case mdDown: {
        const int32_t target = MoveDirection == mdUp ? line - 1 : line + 1;
        // On the first or last line there is nowhere to go, and NewCaretPos still holds the
        // corrected start position.
        if (line < 0 || !Line_CheckIndex(target))
            return false;
        // Stores a column only when none is held. A run of vertical moves therefore aims at the
        // column it began with, even after passing shorter lines. The column is the symbol's own
        // X, whichever side the caret is on.
        auto remember = [this, i]() {
            float &column = CaretMove_RememberedColumnX();
            if (column < 0.0f)
                if (const TVyx4Symbol *s = Basic_GetSymbol(i))
                    column = s->Pos().X;
        };
        if (Line_IsEmpty(target)) {
            // Has to happen before the caret lands on the empty line; otherwise the next step
            // would take its column from that line's Return.
            remember();
            set(Line_GetFirstBasicIndex(target), false);
            return true;
        }
        const TQvRange range = Line_GetBasicIndexRange_NoReturn(target);
        if (!range.IsNonEmpty()) {
            set(Line_GetFirstBasicIndex(target), false);
            return true;
        }
        // The model's own caret, not the one passed in, decides: a run of moves that
        // started at a line start keeps to line starts.
        if (CaretPos_IsLineStart()) {
            set(range.StartIndex, false);
            return true;
        }
        remember();
        const float column = CaretMove_RememberedColumnX();
        // Looks for the first symbol that begins beyond the column and puts the caret right of the
        // one before it. With symbols at 10, 20 and 30 and a column of 20, the one at 30 stops the
        // search and the caret stands right of the one at 20. If the very first symbol is already
        // beyond, its left side is used; if none is, the right of the last symbol.
        for (int32_t k = range.StartIndex; k <= range.GetEndIndex(); ++k) {
            const TVyx4Symbol *s = Basic_GetSymbol(k);
            if (s && Math_LessThan(0.01f, column, s->Pos().X)) {
                if (k == range.StartIndex || Basic_IsReturn(k))
                    set(k, false);
                else
                    set(k - 1, true);
                return true;
            }
        }
        set(range.GetEndIndex(), true);
        return true;
    }
    case mdNextMeasure:
        if (measure < 0)
            return false;
        // In the last measure the caret stays put and the move still returns true. Otherwise it
        // lands right of the next measure's first symbol.
        if (measure < GetMeasuresCount() - 1)
            set(Measure_GetFirstBasicIndex(measure + 1), true);
        return true;
    case mdPrevMeasure:
        if (measure < 0)
            return false;
        // Goes to the previous measure from anywhere in the current one, not to the current one's
        // start: from the middle of measure 3 it lands in measure 2.
        if (measure > 0)
            set(Measure_GetFirstBasicIndex(measure - 1), true);
        return true;
    case mdNextPage:
    case mdPrevPage: {
        const int32_t target = MoveDirection == mdNextPage ? page + 1 : page - 1;
        // A page that does not exist leaves the caret where it is, with true as the result, unlike
        // a missing line in the up and down moves.
        if (page >= 0 && Page_CheckIndex(target)) {
            const int32_t first = Line_GetFirstBasicIndex(Page_GetLineIndexRange(target).StartIndex);
            if (Basic_CheckIndex(first))
                set(first, true);
        }
        return true;
    }
    case mdLineStart:
        if (Line_CheckIndex(line))
            set(Line_GetFirstBasicIndex(line), false);
        return true;
    case mdLineEnd:
        if (Line_CheckIndex(line)) {
            // The caret stops before a closing Return. For a line of symbols 6 to 9 with the
            // Return at 9 the result is (8, right); if the Return is the line's only symbol it is
            // that Return's left side.
            const int32_t e = Line_GetLastBasicIndex(line);
            if (!Basic_IsReturn(e))
                set(e, true);
            else if (Line_IsEmpty(line) || e - 1 < 0)
                set(e, false);
            else
                set(e - 1, true);
        }
        return true;
    case mdDocStart: set(0, false); return true;
    case mdDocEnd:
        // Same rule as mdLineEnd, applied to the last symbol: a closing Return is entered only
        // when the last line is empty.
        if (Basic_IsReturn(last)) {
            if (Line_LastLineIsEmpty() || last - 1 < 0)
                set(last, false);
            else
                set(last - 1, true);
        } else
            set(last, true);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Selection

void TVyx4SimpleBuffer::Selection_GetEmpty(TrecVyx4Selection &ASelection) const
{
    // This and the next two methods change a copy; the model's selection stays as it is until a
    // caller stores the result.
    ASelection = InternalStatus.Selection;
    ASelection.Clear();
}

void TVyx4SimpleBuffer::Selection_GetNewSelectionForClear(TrecVyx4Selection &ASelection) const
{
    ASelection = InternalStatus.Selection;
    ASelection.ClearToTail();
}

void TVyx4SimpleBuffer::Selection_GetNewSelectionAfterInsertSymbol(TrecVyx4Selection &ASelection) const
{
    ASelection = InternalStatus.Selection;
    // Shifts the copied caret by one to allow for the symbol just inserted.
    ASelection.AdjustCaretPos(1);
}

void TVyx4SimpleBuffer::Selection_GetABCTextRange(TQvRange &ARange) const
{
    if (Selection_IsEmpty()) {
        const int32_t pos = GetABCTextInsertPosFromCaretRightPos();
        // No selection gives a range of length zero that marks an insert position; a negative
        // position becomes an invalid range.
        ARange = pos >= 0 ? TQvRange::Create(pos, 0) : TQvRange::Invalid();
        return;
    }
    ARange = GetABCTextRangeFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange());
}

void TVyx4SimpleBuffer::Selection_GetLineRange(TQvRange &ARange) const
{
    ARange = GetLineRangeFromSelection();
}

void TVyx4SimpleBuffer::Selection_GetParagraphRange(TQvRange &ARange) const
{
    ARange = GetParagraphIndexRangeFromSelection();
}

void TVyx4SimpleBuffer::Selection_GetMeasureRange(TQvRange &ARange) const
{
    ARange = TQvRange::Invalid();
    // Passing false means that without a selection the single symbol at the caret is used, not the
    // whole document.
    TQvRange basic = GetBasicIndexRangeFromSelection(false);
    if (basic.IsInvalidOrEmpty())
        return;
    // A measure is named by what follows its opening barline.
    if (Basic_IsBarline(basic.StartIndex)) {
        const int32_t end = basic.GetEndIndex();
        // Create2 takes a start and an end, while Create takes a start and a count. A selection
        // from a barline at 4 to symbol 9 becomes 5 to 9, so the measure closed by that barline is
        // left out.
        basic = TQvRange::Create2(basic.StartIndex + 1, end);
    }
    ARange = GetMeasureRangeFromBasicIndexRange(basic);
}

void TVyx4SimpleBuffer::GetSelectionForBasicIndexRange(const TQvRange &ABasicIndexRange,
                                                       TrecVyx4Selection &ASelection) const
{
    // Sets the fallback first: a range that fails the check leaves an empty selection at the
    // document start.
    ASelection.InitializeToEmpty(0, false);
    if (!Basic_CheckIndex(ABasicIndexRange))
        return;
    // The start uses the left side and the end the right side, so both outer symbols are included:
    // range 3 to 5 runs from (3, left) to (5, right).
    ASelection.Initialize(TrecVyx4CaretPos_Index::Create(ABasicIndexRange.StartIndex, false),
                          TrecVyx4CaretPos_Index::Create(ABasicIndexRange.GetEndIndex(), true));
}

void TVyx4SimpleBuffer::GetSelectionForAll(TrecVyx4Selection &ASelection) const
{
    // A closing Return is left out: with 10 symbols and a Return at 9, symbols 0 to 8 are
    // selected.
    int32_t count = Basic_GetCount();
    if (count > 0 && Basic_IsReturn(Basic_GetLast()))
        --count;
    GetSelectionForBasicIndexRange(TQvRange::Create(0, count), ASelection);
}

void TVyx4SimpleBuffer::GetSelectionFromHighlight(TrecVyx4Selection &ASelection) const
{
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    if (h.IsEmpty()) {
        Selection_GetEmpty(ASelection);
        return;
    }
    // Index 0 remains if the highlight is neither a basic symbol nor an attachment.
    int32_t index = 0;
    if (h.IsBasic())
        index = h.BasicIndex;
    else if (h.IsAttach())
        index = Attach_GetBasicIndex(h.AttachIndex);
    // Keeps the normal form of the caret: right of an ordinary symbol, left of a Return.
    ASelection.InitializeToEmpty(index, !Basic_IsReturn(index));
}

bool TVyx4SimpleBuffer::Selection_Check(bool bCorrect)
{
    // Returns true only if the selection was already valid. A repaired selection still gives
    // false, so the result tells the caller whether something was wrong, not whether it is wrong
    // now.
    TrecVyx4Selection &sel = InternalStatus.Selection;
    if (!Basic_IsEmpty()) {
        if (sel.IsEmpty()) {
            const int32_t i = sel.CaretPos_End.BasicIndex;
            if (i >= 0 && i <= Basic_GetLast())
                return true;
            // After symbols were removed the caret can lie too far on; it is pulled back to the
            // right of the last symbol. An index equal to the symbol count also lands here, though
            // the queries above accept it as past the end.
            if (i > Basic_GetLast()) {
                if (bCorrect)
                    sel.InitializeToEmpty(Basic_GetLast(), true);
                return false;
            }
        } else if (Basic_CheckIndex(sel.GetBasicIndexRange())) {
            return true;
        }
    }
    // Reached for an empty document, a negative caret or a selected range that does not fit; all
    // fall back to the left of index 0. An empty document therefore returns false on every call.
    if (bCorrect)
        sel.InitializeToEmpty(0, false);
    return false;
}

void TVyx4SimpleBuffer::GetSelectionRectArray(std::vector<TrecVyx4RectAtPage> &AArray) const
{
    AArray.clear();
    if (Selection_IsEmpty())
        return;
    const TQvRange range = InternalStatus.Selection.GetBasicIndexRange();
    if (!Basic_CheckIndex(range))
        return;
    const int32_t firstLine = GetLineIndexFromBasicIndex(range.StartIndex);
    const int32_t lastLine = GetLineIndexFromBasicIndex(range.GetEndIndex());
    for (int32_t line = firstLine; line >= 0 && line <= lastLine; ++line) {
        const int32_t partStart = line == firstLine ? range.StartIndex : Line_GetFirstBasicIndex(line);
        const int32_t partEnd = line == lastLine ? range.GetEndIndex() : Line_GetLastBasicIndex(line);
        TrecVyx4CaretPos_PtAndSize a, b;
        ConvertCaretInfo_IndexToPosAndSize(TrecVyx4CaretPos_Index::Create(partStart, false), a);
        ConvertCaretInfo_IndexToPosAndSize(TrecVyx4CaretPos_Index::Create(partEnd, true), b);
        TrecVyx4RectAtPage rect;
        // The width runs between the two caret positions, so it includes the small gap right of
        // the last symbol and joins up with the drawn caret.
        rect.Initialize(GetPageIndexFromLineIndex(line),
                        TGPRectF{a.PtLT.PosAtPage.X, a.PtLT.PosAtPage.Y, b.PtLT.PosAtPage.X - a.PtLT.PosAtPage.X,
                                 a.Height});
        AArray.push_back(rect);
    }
}

// ---------------------------------------------------------------------------------
// The caret and selection forms of the structure queries

TVyx4Symbol *TVyx4SimpleBuffer::GetSymbolOfCaret() const
{
    // A non-empty selection gives null, so callers must check the result even in a filled
    // document.
    return Selection_IsEmpty() ? Basic_GetSymbol(GetCaretEditPos()) : nullptr;
}

int32_t TVyx4SimpleBuffer::GetBasicIndexOfCaretOrSelectionStart() const
{
    return Selection_IsEmpty() ? GetCaretEditPos() : InternalStatus.Selection.GetBasicIndexRange().StartIndex;
}

int32_t TVyx4SimpleBuffer::GetBasicIndexOfHighlight() const
{
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    if (h.IsBasic())
        return h.BasicIndex;
    if (h.IsAttach())
        return Attach_GetBasicIndex(h.AttachIndex);
    return -1;
}

TQvRange TVyx4SimpleBuffer::GetBasicIndexRangeFromSelection(bool bAllDocWhenNoSelection) const
{
    // A selection wins over the flag; the flag matters only when nothing is selected.
    if (!Selection_IsEmpty())
        return InternalStatus.Selection.GetBasicIndexRange();
    if (bAllDocWhenNoSelection)
        return TQvRange::Create(0, Basic_GetCount());
    // A caret on symbol 5 gives the range that starts at 5 with length 1; an empty document gives
    // an invalid range.
    const int32_t edit = GetCaretEditPos();
    return edit >= 0 ? TQvRange::Create(edit, 1) : TQvRange::Invalid();
}

int32_t TVyx4SimpleBuffer::GetSongOfCaret() const
{
    return GetSongIndexFromBasicIndex(GetCaretEditPos());
}

void TVyx4SimpleBuffer::GetMeterForCaretPos(TrecVyx4Meter &AMeter) const
{
    AMeter = GetFinalMeterFromBasicIndex(GetCaretEditPos());
}

int32_t TVyx4SimpleBuffer::GetMeasureIndexOfCaret() const
{
    const int32_t edit = GetCaretEditPos();
    const int32_t measure = GetMeasureIndexFromBasicIndex(edit);
    // Right of a barline inside a line the caret stands in the measure that follows.
    if (measure >= 0 && Basic_IsBarline(edit) && !Basic_IsLineStart(edit)) {
        // The step forward is taken only while the next measure is on the same line. On a line
        // with measures 2 to 4, the barline ending measure 3 gives 4, but the one ending measure 4
        // still gives 4, because measure 5 is on another line.
        const TQvRange lineMeasures = Line_GetMeasureRange(GetLineIndexFromBasicIndex(edit));
        if (lineMeasures.IsValid() && lineMeasures.Include(measure + 1))
            return measure + 1;
    }
    return measure;
}

int32_t TVyx4SimpleBuffer::GetLineIndexOfCaret() const
{
    return GetLineIndexFromBasicIndex(GetCaretEditPos());
}

TQvRange TVyx4SimpleBuffer::GetLineRangeFromSelection() const
{
    if (Selection_IsEmpty()) {
        const int32_t line = GetLineIndexOfCaret();
        return line >= 0 ? TQvRange::Create(line, 1) : TQvRange::Invalid();
    }
    return GetLineRangeFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange());
}

int32_t TVyx4SimpleBuffer::GetParagraphIndexOfCaret() const
{
    return GetParagraphIndexFromBasicIndex(GetCaretEditPos());
}

TQvRange TVyx4SimpleBuffer::GetParagraphIndexRangeFromSelection() const
{
    if (Selection_IsEmpty()) {
        const int32_t paragraph = GetParagraphIndexOfCaret();
        return paragraph >= 0 ? TQvRange::Create(paragraph, 1) : TQvRange::Invalid();
    }
    return GetParagraphIndexRangeFromBasicIndexRange(InternalStatus.Selection.GetBasicIndexRange());
}

int32_t TVyx4SimpleBuffer::GetPageIndexOfCaret() const
{
    // Answers page 0 rather than passing -1 on, which matches where
    // ConvertCaretInfo_IndexToPosAndSize puts the caret of an empty document.
    if (Basic_IsEmpty())
        return 0;
    return GetPageIndexFromBasicIndex(GetCaretEditPos());
}

void TVyx4SimpleBuffer::GetRawColumnIndexWithCaret(int32_t &ARaw, int32_t &AColumn) const
{
    ARaw = 0;
    AColumn = 0;
    const int32_t line = GetLineIndexOfCaret();
    if (line < 0)
        return;
    const TQvRange pageLines = Page_GetLineIndexRange(GetPageIndexFromLineIndex(line));
    ARaw = pageLines.IsValid() ? line - pageLines.StartIndex : line;
    // The caret's gap within its line: 0 before the line's first symbol.
    const int32_t right = std::min(GetCaretRightPos(), Basic_GetCount());
    // If the line begins at symbol 6 and the right position is 8, the column is 2. The lower limit
    // keeps it from going negative.
    AColumn = std::max(right - Line_GetFirstBasicIndex(line), 0);
}

TVyx4SymbolHideLevel TVyx4SimpleBuffer::GetHideLevel_Selection() const
{
    return GetHideLevel_Range(InternalStatus.Selection.GetBasicIndexRange());
}

TQvRange TVyx4SimpleBuffer::GetNoteRangeForDVGroup_CaretOrSelection(bool bAllNotesMustBe4th,
                                                                    bool bStartAtFullBeat) const
{
    // The two flags guide the search from the caret only. A selection is taken as it stands and is
    // accepted only if every symbol in it is a note.
    if (Selection_IsEmpty())
        return GetNoteRangeForDVGroup_from(GetCaretEditPos(), bAllNotesMustBe4th, bStartAtFullBeat);
    const TQvRange range = InternalStatus.Selection.GetBasicIndexRange();
    return Basic_CheckIndex(range) && Basic_AllIsNote(range) ? range : TQvRange::Invalid();
}

void TVyx4SimpleBuffer::GetInitMeterAndInitBeatPosForAddAttachBranch(TrecVyx4Meter &AInitMeter,
                                                                     int32_t &AInitBeatPos_8thCount) const
{
    // A highlight takes priority over the caret. If it is not on a note, the index stays -1 and is
    // passed on, with no return to the caret position.
    int32_t index = -1;
    if (InternalStatus.IsEmpty_Highlight())
        index = GetCaretEditPos();
    else if (InternalStatus.Highlight.IsBasic() && Basic_IsNote(InternalStatus.Highlight.BasicIndex))
        index = InternalStatus.Highlight.BasicIndex;
    GetInitMeterAndInitBeatPosForAddAttachBranch_FromBasicIndex(index, AInitMeter, AInitBeatPos_8thCount);
}
