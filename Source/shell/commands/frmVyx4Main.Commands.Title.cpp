// The main window's title-block commands (the dialog, the finder's key and tempo) and the
// page-mode commands of page symbols: a title block or a text box added at the visible
// centre, a page symbol aligned to the paper, the page-mode highlight stepped.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/frmEditTitleBlock.h"
#include "dialogs/frmEditMemo.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.PageSymbols.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.TitleBlockPage.h"
#include "notation/Vyx4.ABC.SectionFonts.h"
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "tools/options/frmVyx4EditNoteFonts.h"
#include "tools/options/frmVyx4EditTextFonts.h"
#include "tools/windows/frmVyx4FloatTool.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Memo.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "dialogs/frmOperationHint.h"

// ---------------------------------------------------------------------------------
// The document's title block

bool TFormVyx4Main_Commands::Operation_EditTitleBlock(int32_t AInitItem)
{
    // The dialog works on a copy in info, and the score is touched only by ApplyPlan_Keep at the
    // end, so a cancelled dialog leaves the title block as it was. A null buffer or a missing ABC
    // buffer ends the command with false before any dialog opens.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    const TrecVyx4SectionTitleBuffer &parsed = abc->Section_Title.Buffer;
    if (m->IsEmpty_Title()) {
        // A new block keeps the line positions the document has already.
        info.EditType = setAdd;
        info.Value.LinePosArray = parsed.LinePosArray;
    } else {
        // The existing block is copied whole, so the dialog starts from its present contents and
        // the edits do not reach the parsed section behind the reference.
        info.EditType = setChange;
        info.Value = parsed;
    }
    bool bFontSizeAdjusted = false;
    if (!TVyx4FormEditTitleBlock::Execute(info, bFontSizeAdjusted, false, AInitItem))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4ABCTextReplaceItem title = abc->SectionTitle_EditTitleBlock(info.Value);
    // EditType is read again because it may come back from the dialog as setRemove. The replace
    // item still covers the range planned for the title section, but its text becomes the bare
    // section heading, so the contents go and the heading line stays.
    if (info.EditType == setRemove)
        title.NewText = QStringLiteral(".Title\r");
    items.push_back(title);
    // The font items join the title item in one list, so the new title and its adjusted fonts are
    // applied by a single ApplyPlan_Keep call.
    if (bFontSizeAdjusted)
        for (const TrecVyx4ABCTextReplaceItem &font : abc->SectionFonts_UpdateAllTitleBlockFonts())
            items.push_back(font);
    ApplyPlan_Keep(items, false);
    return true;
}

namespace {

const QString &CommandsTitle_MsgTooLong()
{
    // Built on the first call and kept until the program ends, so returning a reference is valid.
    // The key and the tempo command share it.
    static const QString msg =
        QStringLiteral("标题栏中的文字太长(每项最多300个字符)，无法再写入调号或速度标记，标题栏没有改动.");
    return msg;
}

} // namespace

// Changes the key inside a local copy of the title buffer, then plans the whole title block from
// that copy. When ChangeFirstKey refuses, the copy is dropped, a hint is shown, and the document
// has seen no edit.
bool TFormVyx4Main_Commands::Operation_EditTitleBlock_ChangeKey(int32_t AKey)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4SectionTitleBuffer title = abc->Section_Title.Buffer;
    if (!title.ChangeFirstKey(AKey)) {
        ShowOperationFailedHint(CommandsTitle_MsgTooLong());
        return false;
    }
    ApplyPlan_Keep({abc->SectionTitle_EditTitleBlock(title)}, false);
    return true;
}

// Works as the key command does: a copy is changed, and only a successful ChangeInitTempo leads to
// a plan. The caller gets false both for a missing document, which shows no hint, and for a
// refused tempo, which does.
bool TFormVyx4Main_Commands::Operation_EditTitleBlock_ChangeTempo(float ATempo)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4SectionTitleBuffer title = abc->Section_Title.Buffer;
    if (!title.ChangeInitTempo(ATempo)) {
        ShowOperationFailedHint(CommandsTitle_MsgTooLong());
        return false;
    }
    ApplyPlan_Keep({abc->SectionTitle_EditTitleBlock(title)}, false);
    return true;
}

// ---------------------------------------------------------------------------------
// The fonts of texts and of the note digits

bool TFormVyx4Main_Commands::Operation_EditTextFonts(int32_t AInitPageIndex)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    TrecVyx4FormInfo_EditTextFonts info;
    info.SetToDefault();
    info.InitPageIndex = AInitPageIndex;
    // Taken before the dialog runs, because Execute writes the user's choices into info.Value. The
    // difference between the two decides what gets written.
    const TrecVyx4FontInfos before = info.Value;
    if (!TVyx4FormEditTextFonts::Execute(info))
        return false;
    // The buffer is asked for again after the modal dialog instead of reusing the pointer taken
    // before it, and it is checked for null again.
    const TVyx4ABCBuffer *abc = Form.GetSimpleBuffer() ? Form.GetSimpleBuffer()->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    // One item per usage the dialog changed: the others keep the lines they have (or
    // their absence, which leaves them to the program's defaults).
    TVyx4ABCTextReplaceItems items;
    for (int32_t u = 0; u < Vyx4FontUsageCount; ++u) {
        const TrecVyx4FontInfo &font = info.Value.Value[size_t(u)];
        const TrecVyx4FontInfo &old = before.Value[size_t(u)];
        // fuCore gets no item here even if its entry differs. For the other usages a change in any
        // one of family, size or style is enough: the same family and style with size 12 turned
        // into 14 produces an item.
        if (TVyx4FontUsage(u) == fuCore ||
            (font.FamilyName == old.FamilyName && font.Size == old.Size && font.Style == old.Style))
            continue;
        TrecVyx4ABCParseInfo_FontInfo item;
        item.SetToInvalid();
        item.FontUsage = TVyx4FontUsage(u);
        item.FontInfo = font;
        ABC_TextReplaceItems_Add(items, abc->SectionFonts_EditItem(item));
    }
    // Pressing OK without a real change counts as nothing done: no plan is applied and the result
    // is false.
    if (items.empty())
        return false;
    ApplyOptionsPlan(items);
    // The floating tool window's special-text buttons show the characters in these fonts.
    const auto changed = [&](TVyx4FontUsage AUsage) {
        const TrecVyx4FontInfo &font = info.Value.Value[size_t(AUsage)];
        const TrecVyx4FontInfo &old = before.Value[size_t(AUsage)];
        return font.FamilyName != old.FamilyName || font.Size != old.Size || font.Style != old.Style;
    };
    // Runs after the plan is applied, and only for the two usages the tool window's external
    // buttons draw with. The tool window may not exist, hence the null test.
    if (changed(TVyx4FormFloatTool::ExternalFontUsage(0)) || changed(TVyx4FormFloatTool::ExternalFontUsage(1)))
        if (TVyx4FormFloatTool *tool = FloatToolForm())
            tool->UpdateExtendSymbolButtons_External();
    return true;
}

// Writes the digit fonts as one option item of type soitDigit. Unlike the text fonts there is no
// comparison with the earlier value, so every accepted dialog leads to a plan. The buffer is
// fetched and checked again after the dialog here too.
bool TFormVyx4Main_Commands::Operation_EditNoteFonts()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    TrecVyx4FormInfo_EditNoteFonts info;
    info.SetToDefault();
    if (!TVyx4FormEditNoteFonts::Execute(info))
        return false;
    const TVyx4ABCBuffer *abc = Form.GetSimpleBuffer() ? Form.GetSimpleBuffer()->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4ABCParseInfo_OptionItem item;
    item.ItemType = soitDigit;
    item.Param_Digit = info.Value;
    ApplyOptionsPlan({abc->SectionOptions_EditItem(item)});
    return true;
}

// ---------------------------------------------------------------------------------
// Page mode

bool TFormVyx4Main_Commands::Operation_AddTitleBlockAsPageSymbol()
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // At the layout left, a little above the middle of what the view shows.
    TrecVyx4PagePos pos = m->PageMode_GetPagePosOfScoreCenter();
    pos.PosAtPage.X = DocOptions().Param_Paper.GetLayoutLeft();
    // Only the height is taken from the visible centre, since X has just been overwritten: a
    // centre at Y 150 places the block at 130.
    pos.PosAtPage.Y -= 20.0f;
    TrecVyx4SectionItem_Page item;
    item.Header.InitializeToTitleBlock(pos);
    item.TitleBlock.SetToDefault();
    TrecVyx4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    info.EditType = setAdd;
    // The dialog edits only the title buffer. The header with the page position stays in item, and
    // the edited buffer is put back into it after the dialog.
    info.Value = item.TitleBlock.TitleBuffer;
    bool bFontSizeAdjusted = false;
    if (!TVyx4FormEditTitleBlock::Execute(info, bFontSizeAdjusted, true, -1))
        return false;
    item.TitleBlock.TitleBuffer = info.Value;
    TrecVyx4ABCTextReplaceItem add;
    // Index -1 goes with setAdd, as there is no existing symbol to name. If the planner refuses,
    // the command ends before the score or the hint is touched.
    if (!CanEditTitleBlockAsPageSymbol(*m, setAdd, -1, item, add))
        return false;
    ApplyPlan_Keep({add}, false);
    OperationHint_Show(ofhtTitleBlockAsPageSymbolAdded, QString());
    return true;
}

// Available in page mode only. The memo starts on the current page at the position the buffer
// proposes for new symbols, with the paper's layout width as its own layout width.
bool TFormVyx4Main_Commands::Operation_AddMemo_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emPage)
        return false;
    TrecVyx4FormInfo_EditMemo info;
    info.SetToDefault();
    info.EditType = setAdd;
    info.Value.Header.InitializeToMemo(
        TrecVyx4PagePos::Create(m->InternalStatus.CurrPageIndexForPageMode, m->PageMode_GetNewSymbolPos()));
    info.Value.Memo.PrivateOptions.LayoutWidth = DocOptions().Param_Paper.GetLayoutWidth();
    // Operation_EditMemo is called with true before the dialog and with false after it. The ||
    // order matters: if the first call fails, the user is not asked to fill in a memo that could
    // not be added.
    if (!Operation_EditMemo(setAdd, -1, info.Value, true) || !TVyx4FormEditMemo::Execute(info))
        return false;
    return Operation_EditMemo(setAdd, -1, info.Value, false);
}

// Moves the highlighted page symbol sideways only. The present page location is read first and
// just its X replaced, so the page and the height stay as they are, and the move itself goes
// through the same operation as a drag.
bool TFormVyx4Main_Commands::Operation_ChangePageSymbolHorzPos_Highlight(TVyx4TextAlignType AAlignType)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsPage())
        return false;
    const int32_t index = m->Highlight_GetPageSymbolIndex();
    TVyx4Symbol *symbol = m->PageBuffer_GetSymbol(index);
    if (index < 0 || !symbol)
        return false;
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    const float width = symbol->Bounds().Width;
    TrecVyx4PagePos pos = m->PageBuffer_GetPageLocation(index);
    // Every case yields the symbol's left edge, so its width has to be taken off for the centre
    // and the far side. On paper 210 wide with the layout ending at 195, a symbol 50 wide lands at
    // (210 - 50) / 2 = 80 when centred and at 195 - 50 = 145 when far.
    switch (AAlignType) {
    case matNear: pos.PosAtPage.X = paper.GetLayoutLeft(); break;
    // On the paper, not on the layout: a wide margin on one side does not pull it over.
    case matCenter: pos.PosAtPage.X = (paper.Width - width) / 2.0f; break;
    case matFar: pos.PosAtPage.X = paper.GetLayoutRight() - width; break;
    // Any other alignment is refused before the drag operation is called, so the symbol stays
    // where it is.
    default: return false;
    }
    return Operation_Drag_MovingPageSymbol_Highlight(pos);
}

// CanToggleHighlight_PageSymbol works out the next highlight without setting it. With bOnlyCalc
// the answer stops there, so a caller can ask whether the command is possible without changing the
// highlight or redrawing.
bool TFormVyx4Main_Commands::Operation_ToggleHighlight_PageMode(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4Highlight highlight;
    if (!m || Form.EditMode() != emPage || !CanToggleHighlight_PageSymbol(*m, highlight))
        return false;
    if (bOnlyCalc)
        return true;
    // The highlight is set before the redraw so that the redraw shows the new one. No text
    // changes, so no plan is applied.
    Form.SetHighlight(highlight);
    Form.Redraw_Fast(false);
    return true;
}
