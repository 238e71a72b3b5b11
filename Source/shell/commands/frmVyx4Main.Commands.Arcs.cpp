// Arcs, tuplet arcs, articulations and volta brackets written in the voice text.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Arcs.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Notes.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.FangZi.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "tools/edits/frmVyx4AddTupletArc.h"

namespace {

// The caret's note in standard mode with no selection: the symbol left of the caret.
int32_t CommandsArcs_CaretNote(const TFormVyx4Main &AForm, const TVyx4SimpleBuffer &M)
{
    if (AForm.EditMode() != emStandard || !M.Selection_IsEmpty())
        return -1;
    const int32_t index = M.GetCaretLeftPos();
    // One answer, -1, stands for the wrong mode, a selection and a symbol that is not a note, so
    // the callers need only test for a negative index.
    return M.Basic_IsNote(index) ? index : -1;
}

// The highlighted note in extend mode.
int32_t CommandsArcs_HighlightNote(const TFormVyx4Main &AForm, const TVyx4SimpleBuffer &M)
{
    if (AForm.EditMode() != emExtend || !M.Highlight_IsBasic())
        return -1;
    const int32_t index = M.Highlight_GetBasicIndex();
    return M.Basic_IsNote(index) ? index : -1;
}

// The arc a highlighted arc symbol was drawn for; nullptr for any other highlight.
const TrecVyx4ArcInfoItem *CommandsArcs_HighlightedArc(const TVyx4SimpleBuffer &M)
{
    if (!M.Highlight_IsArc())
        return nullptr;
    const int32_t attach = M.Highlight_GetAttachIndex();
    // An arc keeps three attach indices, full, left and right, and a highlight on any of them
    // leads to the same arc. The pointer returned goes into the model's ArcInfoArray, so it must
    // not be used after a plan has been applied.
    for (const TrecVyx4ArcInfoItem &arc : M.ArcInfoArray)
        if (arc.AttachIndex_Full == attach || arc.AttachIndex_Left == attach || arc.AttachIndex_Right == attach)
            return &arc;
    return nullptr;
}

} // namespace

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Caret_Forward()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t from = m ? CommandsArcs_CaretNote(Form, *m) : -1;
    if (from < 0)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The number of arcs already starting at the note decides: none adds one, exactly one is
    // extended, and two or more are refused because it would be unclear which to extend. A refusal
    // still goes through Finish, with ok false.
    const int32_t count = GetArcCountStartsFrom(*m, from);
    const bool ok = count == 0   ? CanAddArc_From_Forward(*m, from, items)
                    : count == 1 ? CanExtendArc_From_Forward(*m, from, items)
                                 : false;
    return Finish(ok, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Caret_Backward()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t from = m ? CommandsArcs_CaretNote(Form, *m) : -1;
    if (from < 0)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The mirror of the forward command: here the arcs that end at the note are counted, and the
    // arc is added or extended to the left.
    const int32_t count = GetArcCountEndsFrom(*m, from);
    const bool ok = count == 0   ? CanAddArc_From_Backward(*m, from, items)
                    : count == 1 ? CanExtendArc_From_Backward(*m, from, items)
                                 : false;
    return Finish(ok, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Highlight_Forward()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t from = m ? CommandsArcs_HighlightNote(Form, *m) : -1;
    if (from < 0)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The note index serves only for the check and the count. The highlight planners are not given
    // it and take the note from the model's highlight themselves.
    const int32_t count = GetArcCountStartsFrom(*m, from);
    const bool ok = count == 0   ? CanAddArc_From_Highlight_Forward(*m, items)
                    : count == 1 ? CanExtendArc_From_Highlight_Forward(*m, items)
                                 : false;
    return Finish(ok, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AddOrExtendArc_From_Highlight_Backward()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const int32_t from = m ? CommandsArcs_HighlightNote(Form, *m) : -1;
    if (from < 0)
        return false;
    TVyx4ABCTextReplaceItems items;
    // Arcs ending at the highlighted note are counted, with the same rule of none, one or more.
    const int32_t count = GetArcCountEndsFrom(*m, from);
    const bool ok = count == 0   ? CanAddArc_From_Highlight_Backward(*m, items)
                    : count == 1 ? CanExtendArc_From_Highlight_Backward(*m, items)
                                 : false;
    return Finish(ok, false, aaKeep, items);
}

// Chooses among caret, selection and highlighted note. bForward matters only for a plain arc at
// the caret and for a highlighted note; a selection has both ends fixed, and the tuplet at the
// caret is found by its planner.
bool TFormVyx4Main_Commands::AddOrRemoveArc(bool bForward, bool bWithTuplet, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    bool ok = false;
    if (Form.EditMode() == emStandard && m->Selection_IsEmpty()) {
        if (!bWithTuplet)
            return bForward ? Operation_AddOrExtendArc_From_Caret_Forward()
                            : Operation_AddOrExtendArc_From_Caret_Backward();
        // The plan is finished with aaSelection, so the present selection is read first and handed
        // back unchanged.
        m->Selection_Get(selection);
        ok = CanAddTupletArc_Caret(*m, items);
    } else if (Form.EditMode() == emStandard) {
        // The planner either adds or removes the arc and fills in the selection to show
        // afterwards.
        ok = CanToggleArc_Selection(*m, bWithTuplet, items, selection);
    } else if (Form.EditMode() == emExtend && m->Highlight_IsNote()) {
        return bForward ? Operation_AddOrExtendArc_From_Highlight_Forward()
                        : Operation_AddOrExtendArc_From_Highlight_Backward();
    }
    // When no case above applied, ok is still false and the command ends here.
    if (!Finish(ok, bOnlyCalc, aaSelection, items, selection))
        return false;
    // The count of typed notes starts again only after a real change. A mere calculation must
    // leave it, or asking whether the command is possible would alter what it does next.
    if (!bOnlyCalc)
        TypedNoteCount() = 0;
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveArc_Forward(bool bWithTuplet, bool bOnlyCalc)
{
    return AddOrRemoveArc(true, bWithTuplet, bOnlyCalc);
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveArc_Backward(bool bWithTuplet, bool bOnlyCalc)
{
    return AddOrRemoveArc(false, bWithTuplet, bOnlyCalc);
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveTupletArc()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    if (!m->Selection_IsEmpty())
        return Operation_AddTupletArc_Selection_WithDialog();
    // The quarter notes just typed on the beat become the tuplet.
    return AddOrRemoveArc(true, true, false);
}

bool TFormVyx4Main_Commands::Operation_AddTupletArc_Selection_WithDialog()
{
    if (!CheckSelectionNotEmpty(true))
        return false;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    // An arc that already spans exactly the selected range has to go before a tuplet can take its
    // place, and the user is asked first.
    if (m->ArcInfoArray_BasicIndexOf(range) >= 0) {
        if (!TQvMyUtilsWindows::MyYesNoBox(QStringLiteral("只有删除选区两端的弧线才能继续操作. 是否删除？"),
                                           QStringLiteral("询问")))
            return false;
        TrecVyx4Selection selection;
        // Called without the tuplet flag: as an arc spans the range, the toggle removes it.
        if (!CanToggleArc_Selection(*m, false, items, selection))
            return false;
        ApplyPlan_Keep(items, false);
        ShowOperationFailedHint(QStringLiteral("选区两端的弧线已经删除. 请再次操作(快捷键是Shift+F4)."));
        // True because the text has changed, although no tuplet has been added yet; the hint asks
        // the user to give the command again.
        return true;
    }
    // Checked before the dialog opens, so that nobody fills in a form for a range that cannot take
    // a tuplet.
    if (!CanAddTupletArc(*m, range)) {
        ShowOperationFailedHint(QStringList{QStringLiteral("无法在选区两端添加多连音弧线."),
                                            QStringLiteral("注意：选区内部不能有非音符符号，并且弧线之间不允许重叠和交叉.")});
        return false;
    }
    return AddTupletArc_RunDialog(range);
}

// Relies on its caller: the model is not tested for null here, and the range must already have
// passed CanAddTupletArc.
bool TFormVyx4Main_Commands::AddTupletArc_RunDialog(const TQvRange &ARange)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4FormInfo_AddTupletArc info;
    info.SetToDefault();
    info.Meter = m->GetFinalMeterFromBasicIndex(ARange.StartIndex);
    m->GetABCTextFromBasicIndexRange(ARange, true, true, info.ABCText);
    // The dialog starts with the number of symbols in the range, so three selected notes suggest a
    // triplet. The number planned below is the one the dialog returns.
    info.TupletNumber = ARange.Length;
    if (!TVyx4FormAddTupletArc::Execute(info))
        return false;
    TVyx4ABCTextReplaceItems items;
    if (!PlanTupletWithUnderlines(*m, ARange, info.TupletNumber, info.UnderlineCount, items))
        return false;
    ApplyPlan_Keep(items, false);
    TypedNoteCount() = 0;
    return true;
}

// Builds a single replacement for the whole passage: opening mark, notes with their new
// underlines, closing parenthesis. AItems is cleared first, so it is empty after any failure.
bool TFormVyx4Main_Commands::PlanTupletWithUnderlines(const TVyx4SimpleBuffer &M, const TQvRange &ARange,
                                                      int32_t ATupletNumber, int32_t AUnderlineCount,
                                                      TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    const TVyx4Symbol *first = M.Basic_GetSymbol(ARange.StartIndex);
    // The last symbol is inside the range: a start of 5 and a length of 3 give symbols 5 to 7.
    const TVyx4Symbol *last = M.Basic_GetSymbol(ARange.StartIndex + ARange.Length - 1);
    if (!first || !last || ATupletNumber <= 0)
        return false;
    const TQvRange head = M.GetABCTextRangeFromBasicSymbol(first);
    const TQvRange tail = M.GetABCTextRangeFromBasicSymbol(last);
    if (head.IsInvalidOrEmpty() || tail.IsInvalidOrEmpty())
        return false;
    // Text positions, with to just past the last symbol. If the first symbol starts at 40 and the
    // last covers 50 and 51, then from is 40, to is 52 and the passage has 12 characters.
    const int32_t from = head.StartIndex, to = tail.StartIndex + tail.Length;
    // The notes' new underlines, applied to the passage alone; the passage then goes back
    // as one text with the tuplet's marks at its two ends.
    TVyx4ABCTextReplaceItems lines;
    // Underlines that cannot be set are no failure: the tuplet's marks then go round the passage
    // as it stands.
    if (!CanSetUnderline_Range(M, ARange, AUnderlineCount, lines))
        lines.clear();
    const QString text = M.GetABCBuffer()->ABCText();
    QString passage = text.mid(from, to - from);
    TVyx4ABCTextReplaceItems local;
    for (TrecVyx4ABCTextReplaceItem item : lines) {
        if (item.IsInvalid())
            continue;
        // A change reaching outside the passage cannot be applied to the cut-out text, so the
        // whole plan is refused rather than half done.
        if (item.TextRange.StartIndex < from || item.TextRange.StartIndex + item.TextRange.Length > to)
            return false;
        // From a position in the full text to one in the passage: with from at 40, a change at 44
        // moves to 4. The loop variable is a copy, so the items in lines keep their positions.
        item.TextRange.StartIndex -= from;
        ABC_TextReplaceItems_Add(local, item);
    }
    ABC_TextReplaceItems_Apply(passage, local);
    TrecVyx4ArcABCInfo arc;
    arc.TupletNumber = ATupletNumber;
    TrecVyx4ABCTextReplaceItem item;
    item.Initialize(TQvRange::Create(from, to - from), arc.ToABCText_ArcStarting() + passage + u')');
    ABC_TextReplaceItems_Add(AItems, item);
    return true;
}

bool TFormVyx4Main_Commands::Operation_SetArcTuplet_Highlight(int32_t ATupletNumber)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4ArcInfoItem *arc = m ? CommandsArcs_HighlightedArc(*m) : nullptr;
    if (!arc)
        return false;
    // A copy with only the tuplet number changed. The arc's other settings are kept, and the
    // model's own record is not touched by the planning.
    TrecVyx4ArcABCInfo info = arc->ABCInfo;
    info.TupletNumber = ATupletNumber;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    const bool ok = CanSetArcABCInfo_Highlight(*m, info, item, highlight);
    // With aaHighlight the planner's highlight is the one that counts, so the selection is passed
    // empty.
    return Finish(ok, false, aaHighlight, TVyx4ABCTextReplaceItems{item}, TrecVyx4Selection(), highlight);
}

bool TFormVyx4Main_Commands::Operation_AdjustArcVertOffsetCoef_Highlight(float Delta)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TrecVyx4ArcInfoItem *arc = m ? CommandsArcs_HighlightedArc(*m) : nullptr;
    if (!arc)
        return false;
    TrecVyx4ArcABCInfo info = arc->ABCInfo;
    // Delta is added to the present value, so repeated calls add up: 0.5 with a Delta of 0.25
    // becomes 0.75, and a negative Delta moves it back.
    info.ExtraVertOffsetCoef += Delta;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    const bool ok = CanSetArcABCInfo_Highlight(*m, info, item, highlight);
    return Finish(ok, false, aaHighlight, TVyx4ABCTextReplaceItems{item}, TrecVyx4Selection(), highlight);
}

bool TFormVyx4Main_Commands::Operation_AddOrRemoveArticulation(TVyx4Articulation NewValue, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(CanAddArticulation_CaretOrSelection(*m, NewValue, true, items), bOnlyCalc, aaKeep, items);
}

// Works as a toggle on the selected measures: a bracket found for that measure range is removed,
// otherwise the dialog for adding one is opened.
bool TFormVyx4Main_Commands::Operation_AddOrRemoveFangZi(bool bOnlyCalc)
{
    if (!CheckSelectionNotEmpty(true))
        return false;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The selection is turned into whole measures, since brackets are looked up and edited by
    // measure range. A selection that yields no measure ends the command.
    TQvRange measures;
    m->Selection_GetMeasureRange(measures);
    if (measures.IsInvalidOrEmpty())
        return false;
    const int32_t fangZi = m->FangZiInfoArray_Find(measures);
    if (fangZi < 0) {
        if (Operation_AddFangZi_WithDialog(bOnlyCalc))
            return true;
        ShowOperationFailedHint(
            QStringList{QStringLiteral("添加房子时，要求先选中房子所在的若干小节，并且房子末端对应的小节线不能是普通小节线."),
                        QString(), QStringLiteral("注意：选区可以跨行，从而实现跨行的房子."), QString(),
                        QStringLiteral("如有特殊需要，可使用特殊房子.")});
        return false;
    }
    TVyx4ABCTextReplaceItems items;
    const bool ok = CanEditFangZi_MeasureRange(*m, setRemove, measures, fangZi, QString(), items, false);
    TrecVyx4Selection selection;
    // Removing the bracket changes the text, so the selection to show afterwards comes from the
    // model and not from the old one.
    m->Selection_GetNewSelectionForClear(selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_AdjustFangZiExtraYOffset_Highlight(float Delta)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsFangZi())
        return false;
    const int32_t attach = m->Highlight_GetAttachIndex();
    QString text;
    if (!m->GetFangZiText(attach, text))
        return false;
    TrecVyx4FangZiTextInfo info;
    // The bracket's settings exist only as text, so they are parsed, changed by Delta and written
    // back as text; the other settings go through unchanged.
    TrecVyx4SymbolFangZi::GetInfoFromABCText(text, info);
    info.ExtraYOffset += Delta;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight planned;
    // The highlight returned in planned is not used; the one built below from the attach index
    // takes its place.
    if (!CanChangeOrRemoveFangZi_Highlight(*m, setChange, TrecVyx4SymbolFangZi::GetABCTextFromIno(info), items,
                                           planned))
        return false;
    // The bracket's symbols are made anew; its attach index is what stays.
    TrecVyx4Highlight highlight;
    highlight.InitializeToAttach(attach);
    ApplyPlan_Highlight(items, highlight, false);
    return true;
}
