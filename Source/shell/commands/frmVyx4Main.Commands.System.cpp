// The main window's system, inline-edit, navigation, reformat and clean-up commands.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.Common.PlayOptions.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/widgets/MyUtils.Windows.Widgets.h"
#include "dialogs/frmOperationHint.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AlignLines.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Anchors.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Branches.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Clipboard.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.InPlace.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LineFit.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Spacing.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Underlines.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.Entry.h"
#include "tools/edits/frmProcessAttachmentsOfSelection.h"
#include "editing/Vyx4.AttachmentsOperation.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.VoiceWrap.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "shell/frmVyx4Main.Files.h"
#include "shell/frmVyx4Main.OperationPanel.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Keyboard.h"
#include "shell/frmVyx4Main.h"
#include "shell/frmVyx4Main.ToolButtons.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "tools/playback/frmPlay.h"

#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

using namespace plat::shell::vk;

namespace {

// The in-place action of an arrow key on a highlighted attachment: moves without Ctrl or
// Alt, lengths for a line symbol and sizes for any other with Ctrl, turns and overall
// sizes with Alt.
TVyx4InlineChangeAction CommandsSystem_ArrowAction(uint16_t Key, TShiftState Shift, bool bLineSymbol, bool bVert)
{
    // The position of a key in this chain is the index into every table below: left 0, up 1, right
    // 2, down 3. Any other key gives -1 and no action, which also keeps the tables from being read
    // out of bounds.
    const int32_t k = Key == VK_LEFT ? 0 : Key == VK_UP ? 1 : Key == VK_RIGHT ? 2 : Key == VK_DOWN ? 3 : -1;
    if (k < 0)
        return aticaNone;
    // Shift states can carry further bits besides these three. They are masked out because the
    // switch compares the whole value, and one extra bit would send a valid key to the default
    // case.
    const TShiftState keys = Shift & (ssShift | ssAlt | ssCtrl);
    static constexpr TVyx4InlineChangeAction moveSmall[4] = {aticaMoveLeft_Small, aticaMoveUp_Small,
                                                             aticaMoveRight_Small, aticaMoveDown_Small};
    static constexpr TVyx4InlineChangeAction moveLarge[4] = {aticaMoveLeft_Large, aticaMoveUp_Large,
                                                             aticaMoveRight_Large, aticaMoveDown_Large};
    // Left and up narrow, right and down enlarge. The size tables follow the same sense, so the
    // two kinds of symbol feel alike under Ctrl.
    static constexpr TVyx4InlineChangeAction lengthSmall[4] = {
        aticaLength_Horz_Narrow_Small, aticaLength_Vert_Narrow_Small, aticaLength_Horz_Enlarge_Small,
        aticaLength_Vert_Enlarge_Small};
    static constexpr TVyx4InlineChangeAction lengthLarge[4] = {
        aticaLength_Horz_Narrow_Large, aticaLength_Vert_Narrow_Large, aticaLength_Horz_Enlarge_Large,
        aticaLength_Vert_Enlarge_Large};
    static constexpr TVyx4InlineChangeAction sizeSmall[4] = {aticaSizeX_Narrow_Small, aticaSizeY_Narrow_Small,
                                                             aticaSizeX_Enlarge_Small, aticaSizeY_Enlarge_Small};
    static constexpr TVyx4InlineChangeAction sizeLarge[4] = {aticaSizeX_Narrow_Large, aticaSizeY_Narrow_Large,
                                                             aticaSizeX_Enlarge_Large, aticaSizeY_Enlarge_Large};
    // With Alt, left and right turn the symbol, and up enlarges while down narrows. That is the
    // reverse of the Ctrl tables, so these rows must not be reordered to match them.
    static constexpr TVyx4InlineChangeAction altSmall[4] = {aticaRotate_CounterClockwise_Small, aticaSizeXY_Enlarge_Small,
                                                            aticaRotate_Clockwise_Small, aticaSizeXY_Narrow_Small};
    static constexpr TVyx4InlineChangeAction altLarge[4] = {aticaRotate_CounterClockwise_Large, aticaSizeXY_Enlarge_Large,
                                                            aticaRotate_Clockwise_Large, aticaSizeXY_Narrow_Large};
    (void)bVert;
    // Shift selects the large step throughout. Ctrl, Shift and the right arrow give k = 2 and
    // lengthLarge[2], a large horizontal enlargement, on a line symbol, but sizeLarge[2] on any
    // other. Ctrl together with Alt matches no case and does nothing.
    switch (keys) {
    case 0: return moveSmall[k];
    case ssShift: return moveLarge[k];
    case ssCtrl: return bLineSymbol ? lengthSmall[k] : sizeSmall[k];
    case ssCtrl | ssShift: return bLineSymbol ? lengthLarge[k] : sizeLarge[k];
    case ssAlt: return altSmall[k];
    case ssAlt | ssShift: return altLarge[k];
    default: return aticaNone;
    }
}

// A range test on the enumerators: it holds only while the length actions stay contiguous between
// these two ends. An action inserted among them would be taken for a length.
bool CommandsSystem_IsLengthAction(TVyx4InlineChangeAction AAction)
{
    return AAction >= aticaLength_Horz_Narrow_Large && AAction <= aticaLength_Vert_Enlarge_Small;
}

} // namespace

// Translates a key into an action for the highlighted attachment. An unbound key becomes
// aticaNone, which the action method refuses, so the result tells the caller that the key was not
// used.
bool TFormVyx4Main_Commands::Operation_InlineEditAttachments_Highlight(uint16_t Key, TShiftState Shift)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttach())
        return false;
    const int32_t a = m->Highlight_GetAttachIndex();
    bool bVert = false;
    // Whether the symbol is a line decides the meaning of Ctrl, length or size. The call also
    // fills bVert, which does not affect the action chosen.
    const bool bLine = m->Attachments_IsLineSymbol(m->Attach_GetSymbol(a), bVert);
    return Operation_InlineEditAttachments_Highlight_Action(CommandsSystem_ArrowAction(Key, Shift, bLine, bVert));
}

// Routes one action to the command for the attachment's kind. It is a separate entry from the key
// method, so an action can come from elsewhere than the keyboard, and it therefore checks model
// and highlight itself.
bool TFormVyx4Main_Commands::Operation_InlineEditAttachments_Highlight_Action(TVyx4InlineChangeAction action)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsAttach() || action == aticaNone)
        return false;
    const int32_t a = m->Highlight_GetAttachIndex();
    // Length actions are taken out before the kind is looked at, because one resize command
    // handles them for every line symbol. The per-kind commands below are given moves, sizes and
    // turns only.
    if (CommandsSystem_IsLengthAction(action))
        return Operation_ResizeLineSymbol_Highlight(action);
    // The first matching kind wins, and a kind without a branch here ends in false. A new
    // attachment kind needs its own branch before the arrow keys can act on it.
    if (m->Attach_IsAttachText(a))
        return Operation_InlineEditAttachText(action);
    if (m->Attach_IsAttachFangZi(a))
        return Operation_InlineEditAttachFangZi(action);
    if (m->Attach_IsAttachArc(a))
        return Operation_InlineEditAttachArc(action);
    if (m->Attach_IsAttachDynamic(a))
        return Operation_InlineEditAttachDynamic(action);
    if (m->Attach_IsAttachOften(a))
        return Operation_InlineEditAttachOften(action);
    if (m->Attach_IsAttachExtend(a))
        return Operation_InlineEditAttachExtend(action);
    if (m->Attach_IsAttachBranch(a))
        return Operation_InlineEditAttachBranch(action);
    if (m->Attach_IsAttachBrace(a))
        return Operation_InlineEditAttachBrace(action);
    return false;
}

// Page symbols only take moves from the keyboard, small ones plain and large ones with Shift. Ctrl
// or Alt turns the action into aticaNone, which is passed on for the planner to judge.
bool TFormVyx4Main_Commands::Operation_InlineEditPageSymbol_Key(uint16_t Key, TShiftState Shift)
{
    const TShiftState keys = Shift & (ssShift | ssAlt | ssCtrl);
    const TVyx4InlineChangeAction a =
        keys == 0 || keys == ssShift ? CommandsSystem_ArrowAction(Key, keys, false, false) : aticaNone;
    return Operation_InlineEditPageSymbol(a);
}

// The target is worked out once from the drag record and shared by both outcomes, so a copy lands
// exactly where a move would have put the original.
bool TFormVyx4Main_Commands::Operation_Drag_PageSymbol_FromMouse(bool bDuplicate)
{
    const TrecVyx4PagePos pos = DraggedPageSymbolPos();
    return bDuplicate ? Operation_Drag_DuplicatingPageSymbol_Highlight(pos) : Operation_Drag_MovingPageSymbol_Highlight(pos);
}

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectingArea_FromMouse()
{
    return Operation_ProcessAttachmentsOfSelectingAreaMode(DraggedSelectingArea());
}

// The common path of the in-place commands: the planner turns the action into one text
// replacement, which is then applied. The planner is a plain function pointer, so it must match
// this signature exactly and cannot be a lambda with captures.
bool TFormVyx4Main_Commands::InlineEdit(bool (*APlanner)(const TVyx4SimpleBuffer &, TVyx4InlineChangeAction,
                                                         TrecVyx4ABCTextReplaceItem &),
                                        TVyx4InlineChangeAction AAction)
{
    // No mode is checked: the planner needs a highlighted symbol of its kind.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    if (!m || !APlanner(*m, AAction, item))
        return false;
    // The planner has already agreed, so true is passed as its verdict. A refusal has returned
    // above and changes nothing.
    return ApplyOne(true, false, item);
}

// This wrapper and the eight after it differ only in the planner they name. Each planner looks for
// a highlighted symbol of its own kind, so calling the wrong wrapper is a refusal rather than an
// edit of another symbol.
bool TFormVyx4Main_Commands::Operation_InlineEditAttachArc(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachArc_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachDynamic(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachDynamic_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachFangZi(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachFangZi_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachOften(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachOften_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachText(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachText_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachExtend(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachExtend_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachBrace(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachBrace_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditAttachBranch(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditAttachBranch_Highlight, Action);
}

bool TFormVyx4Main_Commands::Operation_InlineEditPageSymbol(TVyx4InlineChangeAction Action)
{
    return InlineEdit(&CanInlineEditPageSymbol_Highlight, Action);
}

// The test of m comes first in the && so that the planner's dereference is reached only with a
// model.
bool TFormVyx4Main_Commands::Operation_SetPartName_Highlight(const QString &NewPartName)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    return m && ApplyOne(System_CanChangePartName_Highlight(*m, NewPartName, item), false, item);
}

// Steps the highlighted part name through the list in the application options. The kind test also
// delivers the name shown now, from which the position in the list is found.
bool TFormVyx4Main_Commands::Operation_TogglePartName_Highlight(bool bDecrease)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    QString current;
    if (!m || Form.EditMode() != emExtend || !m->Highlight_IsAttach() ||
        !m->Attach_IsAttachText_PartName(m->Highlight_GetAttachIndex(), current))
        return false;
    QStringList names;
    float width = 0.0f;
    ApplicationOptions().GetPartNameInfo(names, width);
    // Names are trimmed before the search because indexOf wants an exact match, and a stray blank
    // in the options would keep the current name from being found. The loop variable must be a
    // reference for the trimming to stay.
    for (QString &name : names)
        name = name.trimmed();
    const int32_t n = int32_t(names.size());
    // An empty list has nothing to step to, and n would be the divisor below.
    if (n == 0)
        return false;
    const int32_t i = int32_t(names.indexOf(current));
    // Both directions wrap. With three names, forward from index 2 gives 3 % 3 = 0, and backward
    // from index 0 gives (3 + 0 - 1) % 3 = 2. Adding n first matters because the remainder of a
    // negative number is not positive in C++. A name not in the list has index -1, so stepping
    // forward starts at the first entry.
    const int32_t next = bDecrease ? (n + i - 1) % n : (i + 1) % n;
    return Operation_SetPartName_Highlight(names.at(next));
}

// The planner also names the highlight to show afterwards, which Finish receives with the edit.
bool TFormVyx4Main_Commands::Operation_System_UpdateBrace_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsAttachSymbol(false))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    // Planned before the list is made of the item: arguments are evaluated in any order.
    const bool bPlanned = System_CanUpdateBrace_Highlight(*m, item, highlight);
    return Finish(bPlanned, false, aaHighlight, TVyx4ABCTextReplaceItems{item}, TrecVyx4Selection(), highlight);
}

namespace {

// The part names hanging on the lines of the range, deleted.
bool CommandsSystem_DeletePartNames(const TVyx4SimpleBuffer &M, const TQvRange &ALines, TVyx4ABCTextReplaceItems &AItems)
{
    // Emptied first, so the result depends on this call alone and the final test for emptiness is
    // reliable.
    AItems.clear();
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        QString name;
        // The name is an output the call requires; only the yes or no is used here. The line is
        // derived from the basic symbol the attachment hangs on, not from where the text is drawn.
        if (!M.Attach_IsAttachText_PartName(a, name) || !ALines.Include(M.GetLineIndexFromBasicIndex(M.Attach_GetBasicIndex(a))))
            continue;
        TVyx4ABCTextReplaceItems removal;
        // Every removal is planned on the unchanged model, so the attachment indexes stay valid
        // during the loop. One that cannot be deleted is passed over and the others still go.
        if (CanDeleteAttachSymbol(M, a, removal))
            ABC_TextReplaceItems_AddItems(AItems, removal);
    }
    return !AItems.empty();
}

// A brace placed as automatic placement puts it over the lines (hidden with bHide), and
// the part names of the options, one per non-empty line in turn, in the indent left of
// each line's first symbol; all new item lines in one edit of the section.
bool CommandsSystem_PlanBraceAndPartNames(const TVyx4SimpleBuffer &M, const TQvRange &ALines, bool bBrace, bool bHide,
                                          bool bPartNames, TVyx4ABCTextReplaceItems &AItems)
{
    AItems.clear();
    // Without the text buffer there is no section to write to, and an empty or out-of-range line
    // range would make the lookups below meaningless.
    if (!M.ABCBuffer() || ALines.IsInvalidOrEmpty() || !M.Line_CheckIndex(ALines))
        return false;
    TVyx4ABCTextReplaceItems lines;
    // The invalid range marks an entry as a new line, replacing no existing text. The entries are
    // only collected here and become real text edits in the single call to
    // SectionItems_EditItemTexts.
    auto append = [&lines](const TrecVyx4SectionItem_Attachments &AItem) {
        TrecVyx4ABCTextReplaceItem edit;
        edit.TextRange = TQvRange::Invalid();
        edit.NewText = AItem.ToABCText();
        lines.push_back(edit);
    };
    if (bBrace) {
        const TVyx4AttachBraceStyle style = bHide ? BraceStyle_ToHide(absZhiKuoHao) : absZhiKuoHao;
        TrecVyx4BracePosInfo info;
        // The style is given to the placement as well as to the item, so position and length are
        // calculated for the brace that is really written, shown or hidden.
        if (M.GetBracePosInfo_ForAutoPlacement_FromLineRange(ALines, 0, info, style)) {
            TrecVyx4SectionItem_Attachments item;
            item.SetToDefaultForBrace();
            item.Header.HorzLocation = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(info.FirstBasicIndex);
            item.Header.OffsetCoef = info.OffsetCoef;
            // The extra line's share is taken off because the brace is written without one. With
            // Top 100, Bottom 180 and an ExtraLineLength of 10 the length becomes 70.
            item.Brace.Length = info.Bottom - info.Top - info.ExtraLineLength;
            item.Brace.Length_ExtraLine = 0.0f;
            item.Brace.Style = style;
            item.Brace.Direction = abdLeft;
            // A brace without a valid anchor, or with a length that is zero, negative or not
            // finite, is dropped silently. The part names are still planned.
            if (item.Header.HorzLocation.IsValid() && std::isfinite(item.Brace.Length) && item.Brace.Length > 0.0f)
                append(item);
        }
    }
    QStringList names;
    float width = 0.0f;
    ApplicationOptions().GetPartNameInfo(names, width);
    if (bPartNames && !names.isEmpty()) {
        // Counts the names handed out, not the lines visited: a line skipped for lack of a usable
        // first symbol uses up no name. With two names and three usable lines the order is first,
        // second, first.
        int32_t k = 0;
        for (int32_t line : M.GetNonEmptyLineArrayFromLineIndexRange(ALines)) {
            const int32_t first = M.Line_GetFirstBasicIndex(line);
            const TVyx4Symbol *symbol = M.Basic_GetSymbol(first);
            // The digit width is the divisor of the offset below. Written as a negated comparison,
            // the test also rejects a width that is not a number.
            if (!symbol || !(symbol->DigitSize().Width > 0.0f))
                continue;
            TrecVyx4SectionItem_Attachments item;
            item.SetToDefaultForText();
            item.Header.HorzLocation = M.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(first);
            // The offset is counted in digit widths and is negative because the text goes left of
            // the symbol. An indent of 20 with a digit width of 8 gives -2.5. A negative indent is
            // treated as zero, so it cannot push the name into the line.
            item.Header.OffsetCoef = TGPPointF(-std::max(width, 0.0f) / symbol->DigitSize().Width, 0.0f);
            item.Text.InitializeToNormalText(names[k++ % names.size()], fuPartName, 0);
            if (item.Header.HorzLocation.IsValid())
                append(item);
        }
    }
    if (lines.empty())
        return false;
    // All new lines go in together, so that several edits do not compete for the same insertion
    // place in the section.
    for (const auto &edit : M.ABCBuffer()->SectionItems_EditItemTexts(astAttachments, lines))
        ABC_TextReplaceItems_Add(AItems, edit);
    return true;
}

} // namespace

// Wraps the method of the same name without the _2 for documents whose paragraphs are all
// justified. Such text is first released, because alignment reports justification as an obstacle,
// and justified again at the end.
bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines_2(
    bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
    bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    if (bShowMessageBeforeOperation) {
        // A justified paragraph is no obstacle here: the justification is lifted below.
        TVyx4AlignLinesError errors = CheckBeforeAlignLines_Selection(*m, bProcessAlignLines);
        errors.Exclude(alrJustifyHorz);
        if (!errors.IsEmpty()) {
            QString message;
            AlignLines_GetErrorsMessageFromErrors(errors, message);
            ShowOperationFailedHint(message);
            return false;
        }
    }
    // Unless every paragraph is justified nothing is lifted, and the inner command adds the undo
    // item itself, which is the first true in its last three arguments.
    if (!AllParagraphIsJustifyHorz(false))
        return Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
            bProcessIndent, bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation,
            bShowMessageAfterOperation, true, false, false);
    // Justified throughout: lifted, set up and justified again as one undo step.
    Operation_SetParagraphJustifyHorz_All(false, false, false, false);
    // Told to add no undo item: the document is still without its justification here, and a
    // snapshot now would let undo stop at that half-finished state.
    const bool bResult = Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
        bProcessIndent, bProcessBrace, bProcessPartName, bProcessAlignLines, bShowMessageBeforeOperation,
        bShowMessageAfterOperation, false, false, false);
    // Runs whatever bResult says. If it were skipped when the setup changed nothing, the document
    // would be left without the justification it had before.
    Operation_SetParagraphJustifyHorz_All(true, false, true, false);
    return bResult;
}

// Runs up to four jobs on the selected lines in a fixed order: indent, braces and part names, then
// alignment. The indent makes the room in which the names are placed, and the alignment comes last
// so that it is calculated on lines whose indent is settled.
bool TFormVyx4Main_Commands::Operation_System_SetIndentThenAddBraceAndPartNameThenAlignLines_SelectedLines(
    bool bProcessIndent, bool bProcessBrace, bool bProcessPartName, bool bProcessAlignLines,
    bool bShowMessageBeforeOperation, bool bShowMessageAfterOperation, bool bAddUndoItem, bool bNotRemove, bool bHide)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    if (bShowMessageBeforeOperation) {
        // The check comes before the first write, so a refusal leaves the score as it was and not
        // half set up. With the flag off, alignment problems only cause that step to be left out
        // later.
        const TVyx4AlignLinesError errors = CheckBeforeAlignLines_Selection(*m, bProcessAlignLines);
        if (!errors.IsEmpty()) {
            QString message;
            AlignLines_GetErrorsMessageFromErrors(errors, message);
            ShowOperationFailedHint(message);
            return false;
        }
    }
    // Each step plans on the model the step before left; the command is one undo step.
    // The report names the steps that changed the score.
    bool bChanged = false;
    QStringList done;
    if (bProcessIndent) {
        QStringList names;
        float width = 0.0f;
        ApplicationOptions().GetPartNameInfo(names, width);
        TQvRange paragraphs;
        m->Selection_GetParagraphRange(paragraphs);
        TVyx4ABCTextReplaceItems items;
        // The indent comes from the same option width that later offsets the part names, which is
        // how the names fit the room made for them. A width of zero or less leaves existing
        // indents alone. The paragraphs are those the selection touches, so an indent can reach
        // beyond the selected lines.
        if (width > 0.0f && System_CanChangeParagraphOptions_Indent_Range(*m, paragraphs, width, items)) {
            ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false, false);
            bChanged = true;
            done << QStringLiteral("缩进");
        }
    }
    // The braces and part names already there go first (with Shift the braces stay), then
    // the new ones are planned on the model without them.
    if (bProcessBrace || bProcessPartName) {
        // Asked for again because the indent step may have rewritten the text. The same is done
        // before each later plan, so no step works on a pointer fetched before the last write.
        m = Form.GetSimpleBuffer();
        TQvRange lines;
        m->Selection_GetLineRange(lines);
        bool bMarks = false;
        TVyx4ABCTextReplaceItems items;
        // Existing braces survive when bNotRemove is set, but part names are cleared whenever new
        // ones are asked for; otherwise a second run would print the names over each other.
        if (bProcessBrace && !bNotRemove)
            DeleteAllBraces_LineRange(*m, lines, items);
        if (bProcessPartName) {
            TVyx4ABCTextReplaceItems names;
            if (CommandsSystem_DeletePartNames(*m, lines, names))
                ABC_TextReplaceItems_AddItems(items, names);
        }
        // Removal is written as a plan of its own. Merged with the additions, the new brace would
        // be placed on a model that still holds the old one.
        if (!items.empty()) {
            ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false, false);
            bMarks = true;
        }
        m = Form.GetSimpleBuffer();
        TVyx4ABCTextReplaceItems added;
        // The line range found before the removal is used again, so old and new marks concern the
        // same lines.
        if (CommandsSystem_PlanBraceAndPartNames(*m, lines, bProcessBrace, bHide, bProcessPartName, added)) {
            ApplyPlan(added, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false, false);
            bMarks = true;
        }
        // A removal alone counts as a change too, even when no new mark could be placed, because
        // the text was written and needs an undo item.
        bChanged = bChanged || bMarks;
        if (bMarks && bProcessBrace)
            done << QStringLiteral("连谱号");
        if (bMarks && bProcessPartName)
            done << QStringLiteral("声部名称");
    }
    // The line range is read again on the current model, then AlignLines_GetLinesFromLineRange
    // turns it into the list of lines that the planner takes.
    if (bProcessAlignLines) {
        m = Form.GetSimpleBuffer();
        TQvRange range;
        m->Selection_GetLineRange(range);
        std::vector<int32_t> lines;
        AlignLines_GetLinesFromLineRange(*m, range, lines);
        TrecVyx4AllLineAlignInfo info;
        TVyx4ABCTextReplaceItems items;
        TVyx4AlignLinesError errors;
        // A plan may succeed with nothing to move. The test for items keeps such a run from
        // counting as a change and from appearing in the report. The errors are not shown at this
        // point.
        if (CanAlignLines_NewMethod(*m, lines, info, items, errors, false, 0.0f) && !items.empty()) {
            ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false, false);
            bChanged = true;
            done << QStringLiteral("对齐节拍");
        }
    }
    // A run that changed nothing adds no item, so undo has no empty step. With bAddUndoItem false
    // the caller has to add one after its own last write.
    if (bChanged && bAddUndoItem)
        Form.UndoRedo_AddItem();
    // The report comes once the setup's text is written, so the score behind it shows it.
    if (bShowMessageAfterOperation)
        ShowOperationFailedHint(bChanged ? QStringLiteral("已经完成了选区行的多声部处理：") + done.join(QStringLiteral("、")) +
                                               QStringLiteral(".")
                                         : QStringLiteral("选区行没有需要进行的多声部处理."));
    return bChanged;
}

// Undoes the multi-part setup on the selected lines: indents, locked spacing, braces and part
// names. With bShowMessage the hint must be accepted first; Operation_PowerRestore passes false
// because it has already asked.
bool TFormVyx4Main_Commands::Operation_System_RestoreToSinglePart_SelectedLines(bool bShowMessage)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    if (bShowMessage && !OperationHint_Show(ofhtRestoreSystemToSinglePart, QString()))
        return false;
    TQvRange lines;
    m->Selection_GetLineRange(lines);
    if (!lines.IsValid() || lines.Length <= 0)
        return false;
    // The indents go and the basic symbols are unlocked ...
    TVyx4ABCTextReplaceItems items;
    // The return value is not needed: what could be planned is in items, and the attachments are
    // added to it. Whether there is any work is decided once, after the loop.
    CanUnlockAWCoefAndRemoveIndent_LineRange(*m, lines, items);
    // ... and the braces and part names of those lines are removed.
    for (int32_t a = 0; a < m->Attach_GetCount(); ++a) {
        // Filled by the part name test but not used. Other attachments, such as dynamics or arcs,
        // fall through to the continue and are kept.
        QString partName;
        if (!m->Attach_IsAttachBrace(a) && !m->Attach_IsAttachText_PartName(a, partName))
            continue;
        const int32_t line = m->GetLineIndexFromBasicIndex(m->Attach_GetBasicIndex(a));
        if (line < lines.StartIndex || line >= lines.StartIndex + lines.Length)
            continue;
        TVyx4ABCTextReplaceItems removal;
        if (CanDeleteAttachSymbol(*m, a, removal))
            items.insert(items.end(), removal.begin(), removal.end());
    }
    // Nothing found means no write and therefore no undo step.
    if (items.empty())
        return false;
    // Everything was planned on one model and is applied in one go. Deleting attachments inside
    // the loop would shift the indexes it runs over.
    ApplyPlan(items, aaKeep, TrecVyx4Selection(), TrecVyx4Highlight(), false);
    return true;
}

namespace {

// The selection's notes hidden and carried twice as branches, one above and one below
// where they stood, both aligned to the hidden notes and taking their room: the user then
// edits each branch into a voice of its own. A range with a hidden note is refused, so
// that a second run does not stack two more branches on the first two.
bool CommandsSystem_PlanTwoBranches(const TVyx4SimpleBuffer &M, const TQvRange &ARange, TVyx4ABCTextReplaceItems &AItems)
{
    // The output is filled only after all three partial plans have succeeded, so a refusal leaves
    // it empty and never hides the notes without giving them branches.
    AItems.clear();
    if (!ARange.IsNonEmpty() || !M.Basic_CheckIndex(ARange))
        return false;
    // The end index is inclusive here. Only notes are examined, so a hidden barline does not block
    // the command, while any level of hiding on a single note does.
    for (int32_t b = ARange.StartIndex; b <= ARange.GetEndIndex(); ++b)
        if (M.Basic_IsNote(b) && M.GetHideLevel(b) != shlNone)
            return false;
    // A digit height and a little from the line: clear of the other branch's notes.
    constexpr float CommandsSystem_BranchOffsetY = 0.8f;
    TrecVyx4ABCTextReplaceItem upper, lower;
    TVyx4ABCTextReplaceItems hide;
    // The same offset is used with opposite signs, and a negative one goes up: -0.8 for the upper
    // branch, +0.8 for the lower. The branches are read from M, where the notes are still shown,
    // although the hiding stands first in the final list.
    if (!CanConvertSelection_ToAttachBranch_Range(M, ARange, upper, true, OcupySet(atotUp),
                                                  -CommandsSystem_BranchOffsetY) ||
        !CanConvertSelection_ToAttachBranch_Range(M, ARange, lower, true, OcupySet(atotDown),
                                                  CommandsSystem_BranchOffsetY) ||
        !CanChangeHideLevel_Range(M, ARange, shlAll, hide))
        return false;
    // Both branches go in at one place; in a text without attachments the list joins
    // them under one new section heading.
    AItems = hide;
    ABC_TextReplaceItems_Add(AItems, upper);
    ABC_TextReplaceItems_Add(AItems, lower);
    return true;
}

} // namespace

// Keeps the selection as it was, since the notes are hidden and not removed.
bool TFormVyx4Main_Commands::Operation_System_ConvertSelectionToTwoBranches()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout) || m->Selection_IsEmpty())
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    if (!Finish(CommandsSystem_PlanTwoBranches(*m, range, items), false, aaSelection, items, Form.GetSelection()))
        return false;
    // Shown only after the edit has gone through, and its answer is not used because there is
    // nothing left to cancel.
    OperationHint_Show(ofhtConvertSelectionToTwoBranches, QString());
    return true;
}

// The planner fills in one item, and aaKeep leaves the highlight on the brace. The verdict is
// stored first because the list copies the item when it is built.
bool TFormVyx4Main_Commands::Operation_System_AddExtraLineToBrace_Highlight(int32_t PartCount_ForExtraLine)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    const bool bPlanned = System_CanSetBraceExtraLine_Highlight(*m, PartCount_ForExtraLine, item);
    return Finish(bPlanned, false, aaKeep, TVyx4ABCTextReplaceItems{item});
}

bool TFormVyx4Main_Commands::Operation_System_AddRepeatDotsToBrace_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    // New attachments may renumber the brace: the highlight goes.
    TVyx4ABCTextReplaceItems items;
    return Finish(System_CanAddRepeatDotsToBrace_Highlight(*m, items), false, aaHighlight, items);
}

// Counterpart of the two commands above, which add the lines and dots. As with the dots,
// attachments can be renumbered, so no highlight is passed on and the old one is given up.
bool TFormVyx4Main_Commands::Operation_System_RemoveSolidLinesAndRepeatDots_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(System_CanRemoveSolidLinesAndRepeatDots_FromBrace_Highlight(*m, items), false, aaHighlight, items);
}

// No edit mode is tested, unlike its neighbours above: the check of the highlight stands in for
// it.
bool TFormVyx4Main_Commands::Operation_AddVertLineToBrace_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsAttachSymbol(true))
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(System_CanAddVertLineToBrace_Highlight(*m, items), false, aaHighlight, items);
}

// The check delivers the index of the highlighted symbol as well as its verdict, so index is
// meaningful only after it has passed.
bool TFormVyx4Main_Commands::Operation_AddVertLine_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t index = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, index))
        return false;
    TVyx4ABCTextReplaceItems items;
    return Finish(CanAddVertLine(*m, index, items), false, aaKeep, items);
}

// Adds the waveline to the highlighted note and moves the highlight to the one the planner
// returns.
bool TFormVyx4Main_Commands::Operation_AddVertWaveline_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsNote(true))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    const bool bPlanned = CanAddVertWaveline_Highlight(*m, item, highlight);
    return Finish(bPlanned, false, aaHighlight, TVyx4ABCTextReplaceItems{item},
                  TrecVyx4Selection(), highlight);
}

// Needs a chord under the highlight. Hiding it and adding the branch are one list, so one undo
// brings back the chord and removes the branch together.
bool TFormVyx4Main_Commands::Operation_HideAndConvertToAttachBranch_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsChord(true))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    return Finish(CanHideAndAddAttachBranch_Highlight(*m, items, highlight), false, aaHighlight, items,
                  TrecVyx4Selection(), highlight);
}

// Works on one basic symbol. Any level other than shlNone counts as hidden, so a partly hidden
// symbol is first shown in full, and only the next call hides it completely.
bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t index = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, index))
        return false;
    const TVyx4SymbolHideLevel level = m->GetHideLevel(index) == shlNone ? shlAll : shlNone;
    TVyx4ABCTextReplaceItems items;
    return Finish(CanChangeHideLevel_Range(*m, TQvRange::Create(index, 1), level, items), false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_ToggleHideLevel_Selection()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckSelectionNotEmpty(true))
        return false;
    // The first symbol decides: a shown one hides them all, a hidden one shows them all.
    TQvRange range;
    m->Selection_GetBasicRange(range);
    // The new level is decided once for the whole range. In a mixed selection this makes all
    // symbols alike after the first call, where toggling each for itself would only swap shown and
    // hidden.
    const TVyx4SymbolHideLevel level = m->GetHideLevel(range.StartIndex) == shlNone ? shlAll : shlNone;
    TVyx4ABCTextReplaceItems items;
    return Finish(CanChangeHideLevel_Range(*m, range, level, items), false, aaSelection, items, Form.GetSelection());
}

// The planner returns the selection to show, because the positions from before the joining need
// not fit the new text.
bool TFormVyx4Main_Commands::Operation_MakeIntoSingleLine_Selection()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(CanMakeIntoSingleLine_Selection(*m, items, selection), false, aaSelection, items, selection);
}

// Same course as the command above, but the planner extends the work to whole paragraphs of the
// selected lines.
bool TFormVyx4Main_Commands::Operation_MakeIntoPagraphToSingleLine_SelectedLines()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(CanMakeParagraphsIntoSingleLine_SelectedLines(*m, items, selection), false, aaSelection, items,
                  selection);
}

// The measures of each selected line take equal widths within the line's own width.
bool TFormVyx4Main_Commands::Operation_ScatterBarlines_KeepWidth_SelectedLines()
{
    // A highlight rules the command out, because the lines come from the selection.
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || (Form.EditMode() != emStandard && Form.EditMode() != emLayout) || !Form.GetHighlight().IsEmpty())
        return false;
    TQvRange lines;
    m->Selection_GetLineRange(lines);
    TVyx4ABCTextReplaceItems items;
    return Finish(CanScatterBarlines_KeepWidth_LineRange(*m, lines, items), false, aaKeep, items);
}

bool TFormVyx4Main_Commands::Operation_ProcessAttachmentsOfSelectionMode()
{
    if (!Form.GetSimpleBuffer() || !CheckSelectionNotEmpty(true))
        return false;
    return RunAttachmentsTool(false, TrecVyx4RectAtPage());
}

// Opens the attachments form for either source, a dragged area or the selection. It writes nothing
// itself; the count of items found goes to the form, and Operation_ApplyAttachmentsOperation is
// the method that turns an operation into an edit.
bool TFormVyx4Main_Commands::RunAttachmentsTool(bool bSelectingAreaMode, const TrecVyx4RectAtPage &ASelectingArea)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecFormInfo_ProcessAttachmentsOfSelection info;
    if (bSelectingAreaMode) {
        // A click is no area: only a drag of at least 2 mm each way opens the tool.
        if (Form.EditMode() != emExtend || ASelectingArea.Rect.Width < 2.0f || ASelectingArea.Rect.Height < 2.0f)
            return false;
        // The area is handed over together with the count, so the form works on the rectangle that
        // was counted and not on a later drag.
        info.InitializeForSelectingAreaMode(AttachmentsOperation_GetItemsCount_FromSelectingArea(*m, ASelectingArea),
                                            ASelectingArea);
    } else
        info.InitializeForSelectionMode(AttachmentsOperation_GetItemsCount_FromSelection(*m));
    return TFormProcessAttachmentsOfSelection::Execute(info);
}

// Selection and highlight are kept after the edit. The basic range of the selection is passed
// along, and the planner decides how far the operation makes use of it.
bool TFormVyx4Main_Commands::Operation_ApplyAttachmentsOperation(const TrecVyx5AttachmentsOperation &AOperation)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TQvRange range;
    m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    return Finish(AttachmentsOperation_CanApply(*m, AOperation, range, items), false, aaKeep, items);
}

// Changes only what is selected, so there is no undo item and the fast redraw is enough.
bool TFormVyx4Main_Commands::Operation_SelectAll()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4Selection selection;
    m->GetSelectionForAll(selection);
    Form.SetSelection(selection);
    Form.Redraw_Fast(false);
    return true;
}

// Returns false when the model finds no symbol to move to in that direction, and the highlight
// then stays where it is.
bool TFormVyx4Main_Commands::Operation_MoveHighlight_BasicSymbol(bool bToLeft)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4Highlight highlight;
    if (!m || !m->CanMoveHighlight_BasicSymbol(bToLeft ? mdLeft : mdRight, highlight))
        return false;
    Form.SetHighlight(highlight);
    Form.Redraw_Fast(false);
    return true;
}

// Switches the highlight between a basic symbol and an attachment. With bOnlyCalc the same
// conditions are tested but nothing is set, so a button can ask whether the switch is possible.
bool TFormVyx4Main_Commands::Operation_ToggleHighlight_ExtendMode(bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4Highlight highlight;
    if (!m || Form.EditMode() != emExtend || !CanToggleHighlight_BasicAndAttach(*m, highlight))
        return false;
    if (!bOnlyCalc) {
        Form.SetHighlight(highlight);
        Form.Redraw_Fast(false);
    }
    return true;
}

bool TFormVyx4Main_Commands::Operation_ClipBoard_StandardMode_Paste()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    // The planner's refusal is explained to the user: pasting needs an earlier copy or cut in
    // standard mode and an empty selection. A wrong edit mode is refused above without this
    // message.
    if (!ClipBoard_StandardMode_CanPaste(*m, items, selection)) {
        ShowOperationFailedHint(QStringLiteral("欲在标准模式下粘贴基本符号，必须首先在标准模式下进行过复制或者剪切操作，"
                                               "并且选区必须是空的."));
        return false;
    }
    ApplyPlan_Selection(items, selection, true);
    return true;
}

// Cleans up the score's text in several passes and then removes repeated blank lines. It needs the
// compiled state, because the passes are planned on the model.
bool TFormVyx4Main_Commands::Operation_ReformatABCText()
{
    if (!Form.GetCompiled() || !Form.GetSimpleBuffer()) {
        ShowOperationFailedHint(QStringLiteral("格式化ABC代码的操作必须在语法高亮状态下才能进行！"));
        return false;
    }
    // Each pass plans on the model its predecessor left.
    const std::function<bool(const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &)> passes[] = {
        [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            // Comments are removed before blank lines, so a line left blank by this pass is still
            // met by the next one.
            return M.ABCBuffer() && M.ABCBuffer()->FormatSectionVoice_RemoveComment(I);
        },
        [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            return M.ABCBuffer() && M.ABCBuffer()->FormatSectionVoice_RemoveBlankLines(I);
        },
        [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) { return FormatABCText_SectionVoice_Wrap(M, I); },
        [](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I) {
            // Runs last, so that attachments are normalized against the voice text after it has
            // been cleaned and wrapped.
            return Attachments_CleanUpInvalidItemAndNormalizeHorzLocation(M, I);
        },
    };
    bool bChanged = false;
    for (const auto &pass : passes) {
        // Fetched inside the loop because the pass before may have changed the text. A model that
        // is missing at this point skips the pass instead of ending the reformat.
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
        TVyx4ABCTextReplaceItems items;
        if (m && pass(*m, items)) {
            // The call stands on the left of the || on purpose. The other way round, the first
            // successful change would short-circuit it, and later passes would plan edits that are
            // not written.
            bChanged = ReplaceText_Changed(items) || bChanged;
            Form.Redraw(false);
        }
    }
    // Works on the document's text directly and not on a plan, so it comes after the passes that
    // need the model.
    if (Form.Document().RemoveContinueBlankLines())
        bChanged = true;
    Form.Redraw(false);
    // One snapshot for the whole reformat: without it the next undo would also take back
    // the edit before it, and redo could not bring the reformat back.
    if (bChanged)
        Form.UndoRedo_AddItem();
    // True means the reformat ran, not that something changed. Only bChanged decides about the
    // undo item.
    return true;
}

bool TFormVyx4Main_Commands::Operation_LoadFileAndPlay(const QString &AFileName, float ASpeedRatio)
{
    // Opening a file resets the play options; the ones in force come back afterwards.
    const TrecVyx5MakeBufferOptions saved = PlayOptions();
    if (!Form.Files().Operation_OpenFile(AFileName))
        return false;
    // Restored after the file is open and before playback starts. The earlier value has to be a
    // real copy, as a reference would show the options already reset.
    PlayOptions() = saved;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // The model is fetched after opening, since it has to be that of the new file. ASpeedRatio
    // applies to this playback and is not stored in the options.
    return m && MakeBufferAndPlay(*m, saved, ASpeedRatio);
}

// Reports the number of symbols removed even when it is zero, so the user sees that the check was
// made.
bool TFormVyx4Main_Commands::Operation_Cleanup_OutOfPage()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    int32_t count = 0;
    const bool bPlanned = CanCleanupOutOfPage_All(*m, items, count);
    // After a refusal the count is set to zero, so that the message cannot claim symbols that were
    // found but not removed.
    if (bPlanned)
        ApplyPlan_Keep(items, false);
    else
        count = 0;
    ShowOperationFailedHint(QStringLiteral("发现并清理了%1个超出页面的符号.").arg(count));
    return bPlanned;
}

// Clears a whole section with one replacement. The two commands after it do the same for the
// lyrics and the page section, and all three are limited to standard mode.
bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Attachments()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanClearSection_Attachments(*m, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Lyrics()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanClearSection_Lyric(*m, item), false, item);
}

bool TFormVyx4Main_Commands::Operation_Cleanup_Section_Page()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    return ApplyOne(CanClearSection_Page(*m, item), false, item);
}

// Restores the entire document, whatever is selected. It reuses the command for selected lines by
// selecting everything for a moment and putting the user's selection back afterwards.
bool TFormVyx4Main_Commands::Operation_PowerRestore()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const QStringList lines{QStringLiteral("此操作将会："),
                            QStringLiteral("---------------------------------"),
                            QStringLiteral("(1) 删除所有的(多声部用途)连谱号、声部名称、贯通小节线;"),
                            QStringLiteral("(2) 取消所有段落的缩进;"),
                            QStringLiteral("(3) 将所有音符、小节线等基本符号解锁(恢复自动排版);"),
                            QStringLiteral("(4) 不会删除其他符号;"),
                            QStringLiteral("(5) 注意：无论是否有选区，此操作都是针对整个文档操作的！"),
                            QString(),
                            QStringLiteral("是否继续？")};
    if (!TQvMyUtilsWindows::MyMultilineMessageBox_YesNo(QStringLiteral("询问"), lines))
        return false;
    // Taken after the confirmation and before the selection is widened; this copy is the only
    // record of what the user had selected.
    const TrecVyx4Selection remembered = Form.GetSelection();
    // The whole document, its last symbol included: a last line of one symbol is restored too.
    if (m->Basic_GetCount() > 0) {
        TrecVyx4Selection all;
        // With 120 symbols the selection runs from (0, false) to (119, true). The true on the last
        // index is what takes that symbol in. An empty score skips this, as the index would be -1.
        all.Initialize(TrecVyx4CaretPos_Index::Create(0, false),
                       TrecVyx4CaretPos_Index::Create(m->Basic_GetCount() - 1, true));
        Form.SetSelection(all);
    }
    // The false suppresses a second question. The result is ignored, so true comes back once the
    // user has agreed, even if there was nothing to restore.
    Operation_System_RestoreToSinglePart_SelectedLines(false);
    Form.SetSelection(remembered);
    Form.Redraw_Fast(false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_Play()
{
    // The marker that follows the sounding note is the only thing on the score while it
    // plays: the aids and the caret step aside until the window closes.
    const bool bAuxShown = TFormVyx4Main_ViewCommands::AuxInfoIsShowed();
    // Remembered beforehand because the aids are switched off here. Without the flag, aids that
    // the user had hidden would appear after playing.
    if (bAuxShown)
        Form.ViewCommands().Operation_SetAuxInfoVisibleToNone();
    Form.ScorePanel->SetShowCaret(false);
    // Blocks until the play window is closed; the lines after it are the tidying up and must not
    // run earlier.
    TVyx4FormPlay::Execute();
    // The button would otherwise stay drawn as pressed. The lookup may find none, hence the test.
    if (QToolButton *button = Form.ToolButtons().Button(QStringLiteral("tbtnPlay")))
        button->setDown(false);
    // Goes back to what the form says about the caret and not simply to true, so a caret that is
    // meant to be hidden stays hidden.
    Form.ScorePanel->SetShowCaret(Form.GetCaretShow());
    if (bAuxShown)
        Form.ViewCommands().Operation_SetAuxInfoVisibleToDefault();
    // False on every path, so the result says nothing about whether the music was played.
    return false;
}

// The three TaoDi commands with a planner share one course: standard mode only, edits and the
// resulting selection from the planner, and a refusal when it finds nothing to change.
bool TFormVyx4Main_Commands::Operation_TaoDi_Change_FromSelection(TVyx4InlineChangeAction AAction)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(CanChangeTaoDi_FromSelection(*m, AAction, items, selection), false, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_TaoDi_Color_FromSelection(TGPColor NewColor)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(CanChangeTaoDiColor_FromSelection(*m, NewColor, items, selection), false, aaSelection, items,
                  selection);
}

bool TFormVyx4Main_Commands::Operation_TaoDi_Delete_FromSelection()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    return Finish(CanDeleteTaoDi_FromSelection(*m, items, selection), false, aaSelection, items, selection);
}

bool TFormVyx4Main_Commands::Operation_TaoDi_Add_FromSelection_Auto(int32_t, int32_t)
{
    // The fingering charts have no chart text to write yet, so adding one is refused.
    return false;
}

// Empties the content sections of the score and keeps its settings, after a warning. No edit mode
// is required.
bool TFormVyx4Main_Commands::Operation_Cleanup_ForMakeTemplate()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    if (!TQvMyUtilsWindows::MyOkCancelBox(
            QStringLiteral("此功能将会清除以下内容：\r\n(1) 标题\r\n(2) 旋律\r\n(3) 歌词\r\n(4) Attachments符号\r\n(5) "
                           "页面符号\r\n\r\n将会保留以下内容：\r\n(1) 标题内部各元素的垂直定位\r\n(2) "
                           "间距、行距设置(位于编辑菜单当中)\r\n(3) 字体设置(位于编辑菜单当中)\r\n(4) "
                           "其他设置(位于编辑菜单当中)\r\n\r\n是否继续？\r\n"),
            QStringLiteral("警告")))
        return false;
    // The sections are cleared by one plan, so the score is not left with some of them emptied and
    // others not. A refusal after the confirmation changes nothing.
    TVyx4ABCTextReplaceItems items;
    if (!CanClearSections_ForMakeTemplate(*m, items))
        return false;
    // The old selection refers to symbols that this edit removes, so the caret is sent to the
    // start of the document, a position that exists in an empty score too.
    TrecVyx4Selection start;
    start.SetToDocStart();
    ApplyPlan_Selection(items, start, false);
    return true;
}

// The panel shown on its health checkup, the rules checked again.
bool TFormVyx4Main_Commands::Operation_HealthCheckup()
{
    // The panel is shown before its health checkup part is expanded, so the part is visible when
    // it opens. No model is needed.
    Form.OperationPanel().ShowOperationPanel(true);
    Form.OperationPanel().ExpandHealthCheckupPanel();
    return true;
}
