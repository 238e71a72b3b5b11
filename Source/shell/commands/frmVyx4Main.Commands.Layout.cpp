// Line layout: resizing attachments with a length, paragraph options and justification,
// advance-width locks, line and measure widths, spacing presets and font zoom.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AlignLines.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Delete.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Paragraph.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Resize.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "gui/KvDialogSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionOptions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The gate of the commands that work in both of these modes. In another mode, emExtend for
// example, a caller returns false before it plans anything.
bool CommandsLayout_StandardOrLayout(const TFormVyx4Main &AForm)
{
    return AForm.EditMode() == emStandard || AForm.EditMode() == emLayout;
}

// The second argument is a count, not a last index: five paragraphs give 0 and 5, which covers
// paragraphs 0 to 4.
TQvRange CommandsLayout_AllParagraphs(const TVyx4SimpleBuffer &M)
{
    return TQvRange::Create(0, M.GetParagraphsCount());
}

// For the plans whose planner hands back no selection of its own. The callers pass the result on
// as the selection that goes with aaSelection.
TrecVyx4Selection CommandsLayout_SelectionForClear(const TVyx4SimpleBuffer &M)
{
    TrecVyx4Selection s;
    M.Selection_GetNewSelectionForClear(s);
    return s;
}

// The grid step, in normal digit widths.
float CommandsLayout_GridStepCoef()
{
    // Dividing the step by the size of one digit width turns it into a coefficient: a step of 0.5
    // with a digit 2.0 wide gives 0.25. The line and measure width commands pass
    // GetAWCoefGridStep() undivided as their delta, so the two values must not be swapped. A digit
    // without width would divide by zero, hence the fixed 0.25.
    const float step = GetAWCoefGridStep();
    const float digit = DigitCoefX_ToSize(1.0f);
    return digit > 0.0f ? step / digit : 0.25f;
}

} // namespace

// ---------------------------------------------------------------------------------
// Resize

bool TFormVyx4Main_Commands::Operation_ResizeLineSymbol_Highlight(TVyx4InlineChangeAction Action)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach())
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(CanResizeLineSymbol(*m, m->Highlight_GetAttachIndex(), Action, items), false, aaKeep, items);
}

// The symbol is the one the drag recorded, not the highlighted one that
// Operation_ResizeLineSymbol_Highlight works on. Its index is therefore checked for being an
// attachment and for lying in the buffer before the planner gets it.
bool TFormVyx4Main_Commands::Operation_Drag_ResizingLineSymbol()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    const TrecVyx4DragInfo &drag = Form.Mouse().DragInfo();
    const TrecVyx4SymbolBufferIndex index = drag.GetDraggingSymbolBufferIndex();
    if (!index.IsAttach() || !m->Attach_CheckIndex(index.BufferInex))
        return false;
    // The mouse keeps the drag's resize in millimetres of the page.
    TVyx4ABCTextReplaceItems items;
    return Finish(CanResizeAttachmentsSymbol(*m, index.BufferInex, drag.MouseMove.ResizeInfo, items), false, aaKeep,
                  items);
}

// ---------------------------------------------------------------------------------
// Paragraph options

bool TFormVyx4Main_Commands::AllParagraphIsJustifyHorz(bool bSelectionOnly) const
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    return m && m->AllParagraphJustifyHorzIsTrue(bSelectionOnly);
}

// bSelectionOnly picks the paragraphs and bClearSelection picks what becomes of the selection
// afterwards; the two are independent. With bAddUndoItem false the text changes without an undo
// step, and the caller has to add one itself, as MoveLineEndByMeasure does for its own plans.
bool TFormVyx4Main_Commands::Operation_SetParagraphJustifyHorz_All(bool NewValue, bool bClearSelection,
                                                                   bool bAddUndoItem, bool bSelectionOnly)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const TQvRange range = bSelectionOnly ? m->GetParagraphIndexRangeFromSelection() : CommandsLayout_AllParagraphs(*m);
    TVyx4ABCTextReplaceItems items;
    if (!CanChangeParagraphOptions_JustifyHorz_Range(*m, range, NewValue, items))
        return false;
    ApplyPlan(items, bClearSelection ? aaSelection : aaKeep, CommandsLayout_SelectionForClear(*m), TrecVyx4Highlight(),
              false, bAddUndoItem);
    return true;
}

bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_All()
{
    // The new value is the opposite of one answer for the whole document, not a flip of each
    // paragraph. Paragraphs that stand on, off, on give the answer false, so all of them are set
    // on, and the next call sets all of them off.
    return Operation_SetParagraphJustifyHorz_All(!AllParagraphIsJustifyHorz(false), true, true, false);
}

bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_Selection()
{
    if (!CommandsLayout_StandardOrLayout(Form))
        return false;
    // The second argument leaves the selection in place, so a repeated toggle finds the same
    // paragraphs again. The document-wide toggle above passes true there instead.
    return Operation_SetParagraphJustifyHorz_All(!AllParagraphIsJustifyHorz(true), false, true, true);
}

bool TFormVyx4Main_Commands::Operation_ToggleParagraphJustifyHorz_Caret(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Selection_IsEmpty())
        return false;
    // All private options of the caret's paragraph are read, one flag is flipped and the whole set
    // is handed to the planner. Starting from a fresh record instead would lose the paragraph's
    // other settings, such as its indent.
    TrecVyx4SymbolReturnPrivateOptions options = m->Paragraph_GetPrivateOptions(m->GetParagraphIndexOfCaret());
    options.bJustifyHorz = !options.bJustifyHorz;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanChangeParagraphOptions_Selection(*m, options, items, selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

// Sets a given value where the toggles work out their own. It goes through Finish, so it can be
// asked with bOnlyCalc whether the change is possible, which Operation_SetParagraphJustifyHorz_All
// does not offer.
bool TFormVyx4Main_Commands::Operation_ChangeParagraphJustifyHorz_All(bool NewValue, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool ok = CanChangeParagraphOptions_JustifyHorz_Range(*m, CommandsLayout_AllParagraphs(*m), NewValue, items);
    return Finish(ok, bOnlyCalc, aaSelection, items, CommandsLayout_SelectionForClear(*m));
}

bool TFormVyx4Main_Commands::Operation_ChangeParagraphJustifyHorz_Selection(bool NewValue, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanChangeParagraphOptions_JustifyHorz_Selection(*m, NewValue, items, selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndent()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanRemoveParagraphIndent_Selection(*m, items, selection);
    return Finish(ok, false, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndentForEmptyLine()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Each condition must hold before the indent is touched. On a line with symbols, or on an
    // empty line without an indent, the method returns false, and the combined command below
    // counts on that to go on to deleting.
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->CaretIsEmptyLineAndWithIndent())
        return false;
    return Operation_RemoveParagraphIndent();
}

// The indent goes first and the deletion is the fallback. On an empty indented line the first call
// takes the indent away; with the indent gone the first test fails, so the next call reaches
// Operation_Delete_StandardMode.
bool TFormVyx4Main_Commands::Operation_RemoveParagraphIndentForEmptyLine_Or_Backapce()
{
    if (Operation_RemoveParagraphIndentForEmptyLine())
        return true;
    return Operation_Delete_StandardMode(true);
}

bool TFormVyx4Main_Commands::Operation_AdjustParagraphGap(bool bDecrease, bool bAutoAddOrRemoveReturn)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    const float global = DocOptions().Param_VertSpacing.GapCoef_Lyric_Score;
    // Two limits apply to the size of the global gap, its sign being ignored. At 0.2 the hint
    // appears and the adjustment still goes ahead; at 0.05 the hint appears and the command stops;
    // at 0.3 or -0.3 there is no hint.
    if (std::fabs(global) < 0.25f) {
        ShowOperationFailedHint(
            QStringLiteral("目前的全局行距过小(%1)，将会导致调整光标行距时效果不明显甚至无效果.")
                .arg(double(global), 0, 'f', 2));
        if (std::fabs(global) < 0.1f)
            return false;
    }
    TVyx4ABCTextReplaceItems items;
    const bool ok = CanAdjustParagraphGap_Caret(*m, bDecrease ? -0.1f : 0.1f, bAutoAddOrRemoveReturn, items);
    return Finish(ok, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AdjustParagraphIndent_Grid(bool bDecrease, bool bOnlyCalc, bool bModify)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // With bModify the user types an absolute indent for the selected paragraphs. Without it the
    // indent moves by one grid step from where it stands, and no dialog is shown.
    if (bModify) {
        TQvRange range;
        m->Selection_GetParagraphRange(range);
        // The range is checked before its first index is used to read an indent below; a highlight
        // rules the dialog out as well.
        if (!m->Highlight_IsEmpty() || range.IsInvalidOrEmpty() || !m->Paragraph_CheckIndex(range))
            return false;
        // The first paragraph's indent is the dialog's starting value for the whole range. The
        // accepted value is then planned for every paragraph of the range, so paragraphs with
        // different indents end up with the same one.
        float value = m->Paragraph_GetIndentValue(range.StartIndex);
        if (!AskParagraphIndent(value))
            return false;
        m->Selection_GetNewSelectionForClear(selection);
        const bool ok = System_CanChangeParagraphOptions_Indent_Range(*m, range, std::max(0.0f, value), items);
        return Finish(ok, bOnlyCalc, aaSelection, items, selection);
    }
    const float step = CommandsLayout_GridStepCoef();
    const bool ok = CanAdjustParagraphIndent_Selection(*m, bDecrease ? -step : step, items, selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

// The caller owns the dialog through the returned pointer, and the widgets inside are freed with
// it. Building is kept apart from running: AskParagraphIndent opens the dialog modally and reads
// the result.
std::unique_ptr<QDialog> Commands_CreateParagraphIndentDialog(float AValue)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("设定选区段落缩进"));
    auto *layout = new QVBoxLayout(dialog.get());
    auto *row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("缩进(数字宽度):"), dialog.get()));
    auto *value = new QDoubleSpinBox(dialog.get());
    // AskParagraphIndent finds the box by this object name. If the name changes in one place only,
    // findChild returns null there and the read goes through a null pointer.
    value->setObjectName(QStringLiteral("sedIndent"));
    // The range and the decimals must be set before the value, because QDoubleSpinBox clamps and
    // rounds a new value to the limits in force at that moment. An indent of 120 opens as 100, and
    // 1.256 opens as 1.26.
    value->setRange(0.0, 100.0);
    value->setDecimals(2);
    // One grid step a click, as the indent buttons move it.
    value->setSingleStep(double(CommandsLayout_GridStepCoef()));
    value->setValue(double(AValue));
    row->addWidget(value);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(dialog.get());
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // The button box turns the role of a clicked button into accepted or rejected. Without these
    // two connections a click on either button would leave the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

bool TFormVyx4Main_Commands::AskParagraphIndent(float &AValue)
{
    const std::unique_ptr<QDialog> dialog = Commands_CreateParagraphIndentDialog(AValue);
    if (KvExecModal(*dialog) != QDialog::Accepted)
        return false;
    // AValue is written only after the dialog was accepted, so a cancel leaves the caller's value
    // as it was. The box is read here while the dialog still exists; it is destroyed on return.
    AValue = float(dialog->findChild<QDoubleSpinBox *>(QStringLiteral("sedIndent"))->value());
    return true;
}

// ---------------------------------------------------------------------------------
// Advance-width locks and line widths

bool TFormVyx4Main_Commands::FinishLayout(bool bPlanned, bool bOnlyCalc, TAfterApply AAfter,
                                          const TVyx4ABCTextReplaceItems &AItems, const TrecVyx4Selection &ASelection,
                                          const QStringList &AFailure)
{
    // The common end of the layout commands that explain a failure. One text is shown as a plain
    // hint, several as a list, and an empty list fails silently. Callers return earlier for a
    // missing buffer or the wrong mode, so those cases show no hint.
    if (!bPlanned) {
        // Shown also in test mode: a test with bOnlyCalc learns why.
        if (AFailure.size() == 1)
            ShowOperationFailedHint(AFailure.front());
        else if (!AFailure.isEmpty())
            ShowOperationFailedHint(AFailure);
        return false;
    }
    return Finish(true, bOnlyCalc, AAfter, AItems, ASelection);
}

bool TFormVyx4Main_Commands::Operation_LockAWCoef_Selected(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanLockAWCoef_Selection(*m, items, selection);
    return FinishLayout(ok, bOnlyCalc, aaSelection, items, selection,
                        {QStringLiteral("欲锁定若干连续符号的符号间距(前进宽度), 必须首先有选区.")});
}

bool TFormVyx4Main_Commands::Operation_LockAWCoef_SelectedLines(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanLockAWCoef_SelectedLines(*m, items, selection);
    // The failure list is empty, so this command fails without a hint, unlike its neighbours.
    return FinishLayout(ok, bOnlyCalc, aaSelection, items, selection, {});
}

bool TFormVyx4Main_Commands::Operation_LockAWCoefToGrid_CaretLine(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The caret's line is the one meant: a selection or a highlight names something else.
    const bool ok = m->Selection_IsEmpty() && m->Highlight_IsEmpty() && CanLockAWCoefToGrid_CaretLine(*m, items);
    return FinishLayout(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(),
                        {QStringLiteral("欲锁定当前行的所有符号的符号间距(前进宽度)到格点，不能有选区和高亮，并且当前行(光标所在行)不能是空的.")});
}

bool TFormVyx4Main_Commands::Operation_LockAWCoefToGrid_SelectedLines(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanLockAWCoefToGrid_SelectedLines(*m, items, selection);
    // The hint is shown before bOnlyCalc is looked at, so a mere test shows it too, the same way
    // FinishLayout behaves.
    if (!ok)
        ShowOperationFailedHint(QStringLiteral("欲锁定若干连续行的符号间距(前进宽度)到格点，必须首先有选区."));
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_CaretLine(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Only the buffer is checked. Locking needs emLayout, but this unlock and the two that follow
    // it test no mode, so locks can also be taken off outside layout mode.
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    // The planner runs only when nothing is selected or highlighted. Otherwise the && stops early,
    // items stays empty and the hint names these conditions.
    const bool ok = m->Selection_IsEmpty() && m->Highlight_IsEmpty() && CanUnlockAWCoef_CaretLine(*m, items);
    return FinishLayout(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(),
                        {QStringLiteral("欲解锁当前行的所有符号的符号间距(前进宽度)，不能有选区和高亮，并且当前行(光标所在行)不能是空的.")});
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_Selection(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanUnlockAWCoef_Selection(*m, items, selection);
    return FinishLayout(ok, bOnlyCalc, aaSelection, items, selection,
                        {QStringLiteral("欲解锁若干连续符号的符号间距(前进宽度)，必须首先有选区, 并且所在段落不能两端对齐.")});
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoef_SelectedLines(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanUnlockAWCoef_SelectedLines(*m, items, selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_UnlockAWCoefAndRemoveIndent_SelectedLines()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Stricter than the plain unlock commands above: it also changes the paragraph's indent, so it
    // keeps to the two modes in which the indent commands work.
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanUnlockAWCoefAndRemoveIndent_SelectedLines(*m, items, selection);
    return Finish(ok, false, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_UnlockBarlineAW_WhenOverlap_CaretOrSelection()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = Layout_UnlockBarlineAW_WhenOverlap_CaretOrSelection(*m, items, selection);
    return Finish(ok, false, aaSelection, items, selection);
}

// With bIgnoreLockedAWCoef true the planner may also change widths that are locked; with false the
// locked ones are to stay. The other width commands pass the flag on with the same meaning.
bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool ok = m->Selection_IsEmpty() && m->Highlight_IsEmpty() &&
                    CanAdjustAllSymbolPosAtLineToJustifyLine_Caret(*m, bIgnoreLockedAWCoef, items);
    return FinishLayout(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(),
                        {QStringLiteral("欲将当前行(即光标所在行)两端对齐，要求该行不能是空的，不能有选区，不能有高亮符号，并且该行所在段落不能处在两端对齐状态！")});
}

bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustLastSymbol(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    const bool ok = CanAdjustLastSymbolPosAtLineToJustifyLine_Caret(*m, item);
    // The list is built even when the planner refused, and then holds one item that was never
    // filled in. The flag ok, not an empty list, tells whether there is something to apply.
    return Finish(ok, bOnlyCalc, aaKeep, TVyx4ABCTextReplaceItems{item});
}

bool TFormVyx4Main_Commands::Operation_JustifyCaretLine_AdjustSelectedMeasures(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    const bool ok = CanAdjustMeasuresWidthToJustifyLine_Selection(*m, bIgnoreLockedAWCoef, items, selection);
    return Finish(ok, bOnlyCalc, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_JustifySelectedLines_AdjustAllSymbol(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TQvRange lines;
    m->Selection_GetLineRange(lines);
    if (lines.IsInvalidOrEmpty())
        return false;
    TVyx4ABCTextReplaceItems items;
    for (int32_t l = lines.StartIndex; l < lines.StartIndex + lines.Length; ++l) {
        TVyx4ABCTextReplaceItems line;
        if (CanAdjustAllSymbolPosAtLineToJustifyLine_Line(*m, l, bIgnoreLockedAWCoef, line))
            ABC_TextReplaceItems_AddItems(items, line);
    }
    return Finish(!items.empty(), bOnlyCalc, aaSelection, items, CommandsLayout_SelectionForClear(*m));
}

bool TFormVyx4Main_Commands::Operation_AdjustLineWidth_Delta_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                                   bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    const float delta = bDecrease ? -GetAWCoefGridStep() : GetAWCoefGridStep();
    TVyx4ABCTextReplaceItems items;
    const bool ok = m->Selection_IsEmpty() && m->Highlight_IsEmpty() &&
                    CanAdjustLineWidth_Caret(*m, bIgnoreLockedAWCoef, delta, items);
    // The text depends on the justify-all button. While it is down that alone explains the
    // refusal; otherwise the hint lists the conditions the caret's line and paragraph must meet.
    const QString failure =
        Form.ToolButtons().IsJustifyHorzAll()
            ? QStringLiteral("两端对齐时，无法进行此操作.")
            : QStringLiteral("欲调整光标所在行的总宽度，当前段落(光标所在段落)不能是两端对齐的, 并且不能有选区，也不能有高亮符号.");
    return FinishLayout(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(), {failure});
}

bool TFormVyx4Main_Commands::Operation_AdjustLineWidth_Delta_SelectedLines(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                                           bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TQvRange lines;
    m->Selection_GetLineRange(lines);
    const float delta = bDecrease ? -GetAWCoefGridStep() : GetAWCoefGridStep();
    TVyx4ABCTextReplaceItems items;
    // An empty line range is turned away before the planner sees it. Below, a plan that succeeds
    // without items also counts as a failure, so nothing empty is applied.
    const bool ok =
        !lines.IsInvalidOrEmpty() && CanAdjustLineWidth_Range_Delta(*m, lines, bIgnoreLockedAWCoef, delta, items);
    return Finish(ok && !items.empty(), bOnlyCalc, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureWidth_Delta(bool bDecrease, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    const float delta = bDecrease ? -GetAWCoefGridStep() : GetAWCoefGridStep();
    TVyx4ABCTextReplaceItems items;
    // Despite its name the planner does not need a selection: as the second hint says, the caret's
    // measure is then adjusted. Operation_AdjustMeasureWidthToGrid_Caret depends on this.
    const bool ok = CanAdjustMeasureWidth_Selection(*m, bIgnoreLockedAWCoef, delta, items);
    return FinishLayout(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(),
                        {QStringLiteral("欲调整选区小节范围内的总宽度，选区必须在同一行内，并且选区所在段落不能是两端对齐的."),
                         QStringLiteral("如果没有选区，调整的就是光标所在小节的宽度.")});
}

bool TFormVyx4Main_Commands::Operation_AdjustRightDotSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction, float NewValue,
                                                                 bool bKeepWidth, bool bOnlyCalc)
{
    (void)NewValue; // the dot spacing moves by grid steps only
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool ok = CanAdjustRightDotSpacingCoef_Caret(*m, AAction, bKeepWidth, items);
    // A test leaves before any hint, unlike the commands that end in FinishLayout, which explain a
    // refusal in test mode too.
    if (bOnlyCalc)
        return ok;
    if (!ok) {
        // Only justify-all has a hint here, with a way round it. Any other refusal returns false
        // without a word.
        if (Form.ToolButtons().IsJustifyHorzAll())
            ShowOperationFailedHint(QStringList{
                QStringLiteral("两端对齐时，无法进行此操作."), QString(),
                QStringLiteral("如果想将附点居中，建议将两端对齐按钮松开，然后强制撑满本行(快捷键F4)，按下“行锁定”按钮(快捷键Alt+F8)，最后再点击调整增时线间隔按钮若干次.")});
        return false;
    }
    return Finish(true, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AdjustRightlineSpacingCoef(TVyx4InlineChangeAction_AWCoef AAction,
                                                                  int32_t ARightlineIndex, float NewValue,
                                                                  bool bKeepWidth, bool bOnlyCalc)
{
    (void)NewValue; // the line spacing moves by grid steps only
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emLayout)
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool ok = CanAdjustRightlineSpacingCoef_Caret(*m, AAction, bKeepWidth, ARightlineIndex, items);
    if (bOnlyCalc)
        return ok;
    if (!ok) {
        // The hint tells the user to press the line-lock button, so it is shown only while
        // justify-all is on and keep-width mode is off. With that mode already on the advice would
        // be pointless.
        if (Form.ToolButtons().IsJustifyHorzAll() && !Form.ToolButtons().IsKeepWidthMode())
            ShowOperationFailedHint(QStringList{QStringLiteral("两端对齐时，无法进行此操作."), QString(),
                                                QStringLiteral("如果一定要两端对齐时操作，必须按下“行锁定”按钮。")});
        return false;
    }
    return Finish(true, false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret_SymbolOrBarline(bool bKeepWidth, bool bBarlineMode,
                                                                                bool bDecrease, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->Highlight_IsEmpty() || !m->Selection_IsEmpty())
        return false;
    // bKeepWidth is looked at first because the keep-width method handles symbols and barlines
    // alike. Without it, barline mode resizes the caret's whole measure, locked widths included,
    // while symbol mode changes just the one symbol.
    if (bKeepWidth)
        return Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bBarlineMode, bDecrease, bOnlyCalc);
    if (bBarlineMode)
        return Operation_AdjustMeasureWidthToGrid_Caret(bDecrease, true, bOnlyCalc);
    return Operation_AdjustAWCoefToGrid_Caret(bDecrease, bOnlyCalc);
}

bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret(bool bDecrease, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->Highlight_IsEmpty() || !m->Selection_IsEmpty())
        return false;
    TrecVyx4ABCTextReplaceItem item;
    // Only the symbol left of the caret changes and no neighbour gives anything back, so the
    // line's total width changes with it. Operation_AdjustAWCoefToGrid_Caret_KeepWidth is the
    // balanced form.
    const bool ok = CanChangeAWCoef(*m, m->GetCaretLeftPos(),
                                    bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid, 0.0f, item);
    return Finish(ok, bOnlyCalc, aaKeep, TVyx4ABCTextReplaceItems{item});
}

bool TFormVyx4Main_Commands::Operation_AdjustAWCoefToGrid_Caret_KeepWidth(bool bBarlineMode, bool bDecrease,
                                                                         bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->Highlight_IsEmpty() || !m->Selection_IsEmpty())
        return false;
    // The symbol that gains: the caret's, or in barline mode the last one of the caret's
    // measure (its closing barline moves); its right neighbour gives up the same.
    int32_t index = m->GetCaretLeftPos();
    if (bBarlineMode) {
        // The measure is taken before the scan moves on, to have something to compare the barline
        // found with.
        const int32_t measure = m->GetMeasureIndexFromBasicIndex(m->GetCaretRightPos());
        int32_t barline = m->GetCaretRightPos();
        while (m->Basic_CheckIndex(barline) && !m->Basic_IsBarline(barline))
            ++barline;
        // Two cases are refused: no barline up to the end of the buffer, and a barline whose left
        // neighbour lies in another measure. The second arises when the caret's measure has
        // nothing before its barline; the change would then land in the measure before.
        if (!m->Basic_CheckIndex(barline) || m->GetMeasureIndexFromBasicIndex(barline - 1) != measure)
            return false;
        index = barline - 1;
    }
    const TVyx4Symbol *symbol = m->Basic_GetSymbol(index);
    const TVyx4Symbol *next = m->Basic_GetSymbol(index + 1);
    // Both symbols must stand on one line. A neighbour on the next line could give up width, but
    // the caret's line would still change its own.
    if (!symbol || !next || !m->Line_IsAtSameLine_FromBasicIndex(index, index + 1))
        return false;
    const TVyx4InlineChangeAction_AWCoef action = bDecrease ? nicaAWCoef_SetToPrevGrid : nicaAWCoef_SetToNextGrid;
    TrecVyx4ABCTextReplaceItem gain, give;
    if (!CanChangeAWCoef(*m, index, action, 0.0f, gain))
        return false;
    // What the planner wrote: the next grid point, never below the smallest coefficient.
    const float gained =
        std::max(symbol->AWCoef() + m->_GetDelta_ForInlineChangeAction_AWCoef(index + 1, action), 0.01f);
    // The neighbour's share is worked out from the value the symbol really gets. With 1.10 going
    // to a grid point at 1.25 the delta is 0.15, and a neighbour of 1.00 drops to 0.85: the pair
    // is 2.10 wide before and after. If the planner's rounding or lower limit changes, the
    // computation above must follow, or the two shares no longer cancel out.
    const float delta = gained - symbol->AWCoef();
    // The neighbour cannot give up more than it has.
    if (delta == 0.0f || next->AWCoef() - delta < 0.01f ||
        !CanChangeAWCoef(*m, index + 1, nicaAWCoef_SetToValue, next->AWCoef() - delta, give))
        return false;
    TVyx4ABCTextReplaceItems items;
    // Both changes travel in one plan. Applied singly, the first would leave the line at a
    // different width until the second arrived.
    ABC_TextReplaceItems_Add(items, gain);
    ABC_TextReplaceItems_Add(items, give);
    return Finish(true, bOnlyCalc, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureWidthToGrid_Caret(bool bDecrease, bool bIgnoreLockedAWCoef,
                                                                     bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->Highlight_IsEmpty() || !m->Selection_IsEmpty())
        return false;
    const float delta = bDecrease ? -GetAWCoefGridStep() : GetAWCoefGridStep();
    TVyx4ABCTextReplaceItems items;
    // The selection is known to be empty here, so the planner takes the caret's measure.
    return Finish(CanAdjustMeasureWidth_Selection(*m, bIgnoreLockedAWCoef, delta, items), bOnlyCalc, aaKeep, items);
}

// Moves the end of the caret's line by one measure. With bInto the next line's first measure joins
// this line; otherwise this line's last measure leaves it. The plan deletes the line's Return,
// where there is one to move, and inserts one after newEnd. A measure out is applied at once,
// while a measure in is applied, checked against the new layout, narrowed if needed and finally
// kept or taken back.
bool TFormVyx4Main_Commands::MoveLineEndByMeasure(bool bInto, bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form) || !m->Selection_IsEmpty() || !m->Highlight_IsEmpty())
        return false;
    const int32_t line = m->GetLineIndexOfCaret();
    if (!m->Line_CheckIndex(line) || m->Line_IsEmpty(line))
        return false;
    // False means that the layout broke the line by itself, so there is no Return to move and one
    // can only be inserted.
    const bool bWithReturn = m->Line_IsWithReturn(line);
    // The last symbol the caret's line is to end with, the Return then following it.
    int32_t newEnd = -1;
    bool bJoinWholeLine = false;
    if (bInto) {
        const int32_t next = line + 1;
        if (!m->Line_CheckIndex(next) || m->Line_IsEmpty(next))
            return false;
        const TQvRange measures = m->Line_GetMeasureRange(next);
        if (!measures.IsNonEmpty())
            return false;
        newEnd = m->Measure_GetLastBasicIndex(measures.StartIndex);
        const int32_t nextLast = m->Line_GetLastBasicIndexExcludeReturn(next);
        // A first measure that runs on beyond the next line, or whose end was not found, is cut to
        // that line's last symbol before its Return.
        if (newEnd < 0 || newEnd > nextLast)
            newEnd = nextLast;
        // The next line is that one measure and ends with a Return of its own: the two
        // lines simply join.
        bJoinWholeLine = newEnd == nextLast && m->Line_IsWithReturn(next);
        // Joining whole lines consists of deleting the caret line's Return and nothing else.
        // Without such a Return the plan would be empty, so the move is refused here.
        if (bJoinWholeLine && !bWithReturn)
            return false;
    } else {
        const TQvRange measures = m->Line_GetMeasureRange(line);
        // With a single measure there would be nothing left on the line after moving it out.
        if (measures.Length < 2)
            return false;
        newEnd = m->Measure_GetLastBasicIndex(measures.GetEndIndex() - 1);
        // The new end must lie on this line with at least one symbol behind it. If it equalled the
        // last symbol, nothing would be moved out.
        if (newEnd < m->Line_GetFirstBasicIndex(line) || newEnd >= m->Line_GetLastBasicIndexExcludeReturn(line))
            return false;
    }
    if (!m->Basic_CheckIndex(newEnd))
        return false;

    TVyx4ABCTextReplaceItems items;
    const int32_t paragraph = m->GetParagraphIndexFromLineIndex(line);
    TrecVyx4SymbolReturnPrivateOptions options;
    options.SetToDefault();
    // On the last line the document's closing Return stays: the measure moved out gets a
    // line of its own before it.
    const bool bKeepReturn = !bInto && !m->Line_CheckIndex(line + 1);
    if (bWithReturn && !bKeepReturn) {
        // The line's own Return moves, with every paragraph option it carries.
        options = m->Paragraph_GetPrivateOptions(paragraph);
        if (!CanDeleteReturn_FromLineIndex(*m, line, items))
            return false;
    } else {
        // A line the layout broke, or the last one, gets a Return like a typed one.
        const TrecVyx4SymbolReturnPrivateOptions current = m->Paragraph_GetPrivateOptions(paragraph);
        // Inserting a Return splits the paragraph, and the old Return further on keeps its own
        // options. Copying justification and indent gives both parts the same two settings; the
        // other options of the new Return stay at the defaults set above.
        options.bJustifyHorz = current.bJustifyHorz;
        options.IndentValue = current.IndentValue;
    }
    if (!bJoinWholeLine) {
        TVyx4ABCTextReplaceItems insert;
        // The position is an index in the unchanged buffer, although the old Return may be deleted
        // in the same plan. Say that Return is at 10 and the next line's first measure ends at 14:
        // the new Return is planned at 15. Once 10 is gone the measure ends at 13, which is what
        // joinedEnd holds later.
        if (!CanInsertSymbol_Return(*m, newEnd + 1, options, insert))
            return false;
        for (const TrecVyx4ABCTextReplaceItem &item : insert)
            ABC_TextReplaceItems_Add(items, item);
    }
    if (items.empty())
        return false;
    // A test answers for the plan only. Whether a joined line also fits is known only after it has
    // been applied and laid out, so a real measure in can still return false.
    if (bOnlyCalc)
        return true;
    // Taking a measure away does not widen the line, so no fit check is needed. The last argument
    // is left out here, while the calls further down pass false to hold the undo step back.
    if (!bInto) {
        ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), true);
        return true;
    }

    // Measure in: the joined line may come out wider than the layout allows, and the
    // layout would then break the measure off again. Such a line is narrowed to fit.
    const QString before = Form.Document().GetLinesText();
    // The join and each narrowing pass are applied without an undo step. One step is added after
    // the line fits, so a single undo takes back the whole move; a refused move adds none.
    ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), true, false);
    m = Form.GetSimpleBuffer();
    // Indexes after the move: the Return that stood before the measure has gone.
    const int32_t joinedEnd = bWithReturn ? newEnd - 1 : newEnd;
    // The line fits when its last symbol before the Return reaches joinedEnd: with joinedEnd 13, a
    // line the layout ended at 11 has been broken again. The lambda also fetches the buffer anew
    // into the outer m, so the loop below reads the state after the latest apply.
    const auto fits = [&]() {
        m = Form.GetSimpleBuffer();
        return m && m->Line_CheckIndex(line) && m->Line_GetLastBasicIndexExcludeReturn(line) >= joinedEnd;
    };
    // The widths of the two lines the layout made are close to the joined line's but not
    // exact (a line's last advance does not count), so the fit is checked on the result
    // and narrowed again while it still breaks.
    bool bFits = fits();
    // The loop needs a following line, since the part that was broken off stands there and its
    // width enters the sum. Four passes are the limit; after that the move is taken back.
    for (int32_t attempt = 0; attempt < 4 && !bFits && m && m->Line_CheckIndex(line + 1); ++attempt) {
        const float fixed = m->Layout_GetFixedWidth(line);
        // Only the free part of the widths can be scaled. With a layout width of 180, a line of
        // 175 with 20 fixed and a following line of 45 with 5 fixed, 155 and 40 give 195 free. The
        // factor is (180 - 20) / 195 * 0.99, about 0.81. Almost no free width gives 0, which ends
        // the loop below.
        const float freeWidth = (m->Layout_GetTotalWidth(line) - fixed) +
                                (m->Layout_GetTotalWidth(line + 1) - m->Layout_GetFixedWidth(line + 1));
        float factor = freeWidth > 0.01f ? (DocOptions().GetLayoutWidth() - fixed) / freeWidth * 0.99f : 0.0f;
        // The line is known to break still, so a factor close to or above 1 would change next to
        // nothing and waste the pass. Each pass narrows by at least two percent.
        if (factor >= 0.99f)
            factor = 0.98f;
        // Squeezing the free widths below a tenth is not attempted. The loop ends with bFits still
        // false, and the old text is put back.
        if (factor < 0.1f)
            break;
        TVyx4ABCTextReplaceItems narrow;
        // The range runs from the line's first symbol to joinedEnd, so it includes the symbols the
        // layout has pushed onto the next line. They have to shrink too if they are to come back.
        const TQvRange joined = TQvRange::Create2(m->Line_GetFirstBasicIndex(line), joinedEnd);
        if (!Layout_AdjustAW(*m, joined, bIgnoreLockedAWCoef, narrow, factor) || narrow.empty())
            break;
        // The next pass starts from the widths written here, so the factors multiply: 0.81
        // followed by 0.98 leaves about 0.79 of the original free width.
        ApplyPlan(narrow, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), true, false);
        bFits = fits();
    }
    if (bFits) {
        Form.UndoRedo_AddItem();
        return true;
    }
    // Refused: the text goes back as it was, with no undo step.
    TrecVyx4ABCTextReplaceItem back;
    // The range must span the text as it is now, not as it was: the join and the narrowing may
    // have changed its length. The copy taken before the first apply replaces all of it.
    back.Initialize(TQvRange::Create(0, int32_t(Form.Document().GetLinesText().size())), before);
    ApplyPlan({back}, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), true, false);
    return false;
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeInto(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    return MoveLineEndByMeasure(true, bIgnoreLockedAWCoef, bOnlyCalc);
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeInto_Caret_NewMethod(bool bNormalMode)
{
    (void)bNormalMode; // one way of moving: the Return goes, locked spacing may be narrowed
    return MoveLineEndByMeasure(true, true, false);
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeOut(bool bIgnoreLockedAWCoef, bool bOnlyCalc)
{
    // The lock flag is read only in the narrowing that follows a measure in, so it has no effect
    // on a measure out.
    return MoveLineEndByMeasure(false, bIgnoreLockedAWCoef, bOnlyCalc);
}

bool TFormVyx4Main_Commands::Operation_AdjustMeasureCount_MakeOut_Caret_NewMethod(bool bNormalMode)
{
    (void)bNormalMode;
    return MoveLineEndByMeasure(false, true, false);
}

bool TFormVyx4Main_Commands::Operation_AlignLines(bool bUseNewMethod, bool bOnlyCalc)
{
    (void)bUseNewMethod; // one method lines them up
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CommandsLayout_StandardOrLayout(Form))
        return false;
    TQvRange range;
    m->Selection_GetLineRange(range);
    std::vector<int32_t> lines;
    AlignLines_GetLinesFromLineRange(*m, range, lines);
    TrecVyx4AllLineAlignInfo info;
    TVyx4ABCTextReplaceItems items;
    TVyx4AlignLinesError errors;
    // A plan without items counts as a failure even when the planner agreed.
    const bool ok = CanAlignLines_NewMethod(*m, lines, info, items, errors, false, 0.0f) && !items.empty();
    // The message is built from the errors the planner collected and is left out when they give no
    // text. A test stays silent.
    if (!ok && !bOnlyCalc) {
        QString message;
        AlignLines_GetErrorsMessageFromErrors(errors, message);
        if (!message.isEmpty())
            ShowOperationFailedHint(message);
    }
    return Finish(ok, bOnlyCalc, aaSelection, items, CommandsLayout_SelectionForClear(*m));
}

bool TFormVyx4Main_Commands::Operation_EidtOptions_SetHorzSpacingFavorites_NoDialog(TVyx4HorzSpacingFavorites Favorite)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    // The two spacing items of the document, both rewritten from the preset.
    TrecVyx4ABCParseInfo_OptionItem aw, gap;
    aw.Initialize_HorzSpacing_AW();
    gap.Initialize_HorzSpacing_Gap();
    // Both items start from the document's present values and the preset is laid over them.
    // Whatever the preset does not touch is written back as it was.
    aw.Param_HorzSpacing_AW = DocOptions().Param_HorzSpacing_AW;
    gap.Param_HorzSpacing_Gap = DocOptions().Param_HorzSpacing_Gap;
    HorzSpacing_SetFavorite(Favorite, aw.Param_HorzSpacing_AW, gap.Param_HorzSpacing_Gap);
    TVyx4ABCTextReplaceItems items;
    // Both edits go into one plan, so the advance widths and the gaps change together.
    ABC_TextReplaceItems_Add(items, m->GetABCBuffer()->SectionOptions_EditItem(aw));
    ABC_TextReplaceItems_Add(items, m->GetABCBuffer()->SectionOptions_EditItem(gap));
    if (items.empty())
        return false;
    ApplyOptionsPlan(items);
    return true;
}

bool TFormVyx4Main_Commands::Operation_EidtOptions_SetVertSpacingFavorites_NoDialog(TVyx4VertSpacingFavorites Favorite)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    TrecVyx4ABCParseInfo_OptionItem item;
    // Unlike the horizontal presets, the preset is laid over freshly initialized values, not over
    // the document's current vertical spacing.
    item.Initialize_VertSpacing();
    VertSpacing_SetFavorite(Favorite, item.Param_VertSpacing);
    TVyx4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, m->GetABCBuffer()->SectionOptions_EditItem(item));
    if (items.empty())
        return false;
    ApplyOptionsPlan(items);
    return true;
}

namespace {

// One step of the note font: the digit height in millimetres.
constexpr float CommandsLayout_DigitHeightStep = 0.25f;
// Below this a digit is no longer legible; the step down stops there.
constexpr float CommandsLayout_MinDigitHeight = 1.0f;
// One step of a text font (lyrics, title block): millimetres, never below the floor.
constexpr float CommandsLayout_TextFontStep = 0.5f;
constexpr float CommandsLayout_MinTextFontSize = 0.1f;

} // namespace

bool TFormVyx4Main_Commands::ZoomFontSize_Note(bool bNarrow, bool bLockPos)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    TrecVyx4ABCParseInfo_OptionItem digit;
    digit.Initialize_Digit();
    digit.Param_Digit = DocOptions().Param_MainDigit;
    const float oldHeight = digit.Param_Digit.Height;
    const float newHeight = bNarrow ? oldHeight - CommandsLayout_DigitHeightStep : oldHeight + CommandsLayout_DigitHeightStep;
    // The small tolerance keeps rounding in the steps from blocking the floor itself: 1.25 goes
    // down to 1.0, while 1.2 is refused because it would become 0.95. The negated comparison also
    // turns away a height of zero or NaN, which would make the ratio below useless.
    if (!(oldHeight > 0.0f) || newHeight < CommandsLayout_MinDigitHeight - 0.001f)
        return false;
    digit.Param_Digit.Height = newHeight;
    TVyx4ABCTextReplaceItems items;
    ABC_TextReplaceItems_Add(items, m->GetABCBuffer()->SectionOptions_EditItem(digit));
    if (bLockPos && m->Basic_GetCount() > 0) {
        // Coefficients count in digit widths: scaled by old/new they keep every symbol
        // where it stood in millimetres, and locking them all keeps the layout from
        // spreading the larger digits.
        TVyx4ABCTextReplaceItems lock;
        // Going from 2.25 down to 2.0 the ratio is 1.125, so a coefficient of 0.8 becomes 0.9 and
        // the product with the height stays 1.8. If this plan fails, the new digit size is still
        // applied, only without the locked positions.
        if (CanChangeAWCoef_Range_Zoom(*m, TQvRange::Create(0, m->Basic_GetCount()), oldHeight / newHeight, lock))
            for (const TrecVyx4ABCTextReplaceItem &item : lock)
                ABC_TextReplaceItems_Add(items, item);
    }
    if (items.empty())
        return false;
    // The digit size and the rescaled coefficients are applied as one plan. Between two separate
    // ones the layout would show the new size with the old coefficients.
    ApplyOptionsPlan(items);
    return true;
}

bool TFormVyx4Main_Commands::ZoomFontSize_Texts(const std::vector<TVyx4FontUsage> &AUsages, bool bNarrow)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    std::vector<TrecVyx4ABCParseInfo_FontInfo> fonts;
    for (const TVyx4FontUsage usage : AUsages) {
        TrecVyx4ABCParseInfo_FontInfo font;
        font.SetToInvalid();
        font.FontUsage = usage;
        // A usage without a current font is passed over, and the remaining ones are still changed.
        if (!TVyx4ABCBuffer::SectionFonts_GetCurrentFont(usage, font.FontInfo))
            continue;
        const float size = std::max(font.FontInfo.Size + (bNarrow ? -CommandsLayout_TextFontStep : CommandsLayout_TextFontStep),
                                    CommandsLayout_MinTextFontSize);
        // The sizes are equal when a font already stands at the floor: 0.1 made smaller gives
        // max(-0.4, 0.1), which is 0.1 again. A font of 0.4 is not skipped but goes to 0.1. When
        // every font is skipped, the command returns false without applying anything.
        if (size == font.FontInfo.Size)
            continue;
        font.FontInfo.Size = size;
        fonts.push_back(font);
    }
    if (fonts.empty())
        return false;
    // All changed fonts are handed over in one call, so they become a single plan.
    ApplyOptionsPlan(m->GetABCBuffer()->SectionFonts_EditItems(fonts));
    return true;
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Note(bool bNarrow)
{
    return ZoomFontSize_Note(bNarrow, false);
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Note_LockPos(bool bNarrow)
{
    // The true also rescales and locks the advance widths of all symbols, which the plain zoom
    // above leaves alone.
    return ZoomFontSize_Note(bNarrow, true);
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_Lyric(bool bNarrow)
{
    // The lyric text, its prefix and its verse index step together, so the differences between
    // their sizes stay the same until one of them reaches the floor.
    return ZoomFontSize_Texts({fuLyric, fuLyricPrefix, fuLyricVerseIndex}, bNarrow);
}

bool TFormVyx4Main_Commands::Operation_ZoomFontSize_TitleBlock(bool bNarrow)
{
    return ZoomFontSize_Texts(
        {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy, fuExpression}, bNarrow);
}
