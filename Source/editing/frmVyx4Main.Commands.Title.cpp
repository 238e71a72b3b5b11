// The main window's title-block commands (the dialog, the finder's key and tempo) and the
// page-mode commands of page symbols: a title block or a text box added at the visible
// centre, a page symbol aligned to the paper, the page-mode highlight stepped.
#include "editing/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/frmEditTitleBlock.h"
#include "gui/KvNotBuilt.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"
#include "symbols/Vyx4.Symbol.Memo.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "tools/frmOperationHint.h"

namespace {

// Returns false itself, unlike the void helpers of the same kind, so a command can report and
// return in one statement.
bool CommandsTitle_NotBuilt(const char *AMember)
{
    KvReportNotBuilt(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------
// The document's title block

bool TFormVyx4Main_Commands::Operation_EditTitleBlock(int32_t AInitItem)
{
    // Either the score buffer or its text buffer can be null. The conditional below folds both
    // cases into one test: once abc is known to be non-null, m is too, and the later uses of m
    // rely on that.
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4FormInfo_EditTitleBlock info;
    // Defaults go in first, because the code below sets only the edit type and part or all of the
    // value. Calling this later would wipe them out.
    info.SetToDefault();
    const TrecVyx4SectionTitleBuffer &parsed = abc->Section_Title.Buffer;
    // Whether the document's title is empty decides how the dialog starts: as an addition with
    // default content, or as a change that begins with the parsed block.
    if (m->IsEmpty_Title()) {
        // A new block keeps the line positions the document has already.
        info.EditType = setAdd;
        info.Value.LinePosArray = parsed.LinePosArray;
    } else {
        info.EditType = setChange;
        info.Value = parsed;
    }
    bool bFontSizeAdjusted = false;
    // Nothing has been applied at this point, so leaving on false keeps the document as it was.
    // The call also fills bFontSizeAdjusted, which decides below whether font entries join the
    // plan.
    if (!TVyx4FormEditTitleBlock::Execute(info, bFontSizeAdjusted, false, AInitItem))
        return false;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4ABCTextReplaceItem title = abc->SectionTitle_EditTitleBlock(info.Value);
    // The type was set to add or change above, so remove can only come from the dialog. The
    // replacement item is kept, but its text becomes the bare section heading and a carriage
    // return, which empties the section instead of dropping its heading.
    if (info.EditType == setRemove)
        title.NewText = QStringLiteral(".Title\r");
    items.push_back(title);
    // The font entries are needed only if the dialog changed a size. They join the same list after
    // the title item, so both are handed over in one ApplyPlan_Keep call.
    if (bFontSizeAdjusted)
        for (const TrecVyx4ABCTextReplaceItem &font : abc->SectionFonts_UpdateAllTitleBlockFonts())
            items.push_back(font);
    ApplyPlan_Keep(items, false);
    // True means the dialog was accepted and the plan was handed over. It does not show whether
    // the text really differs from before.
    return true;
}

namespace {

// One message shared by the key and tempo commands. It tells the user that the title text is too
// long (at most 300 characters per item) to take the key or tempo mark, and that the title block
// was not changed.
const QString &CommandsTitle_MsgTooLong()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid after the function returns.
    static const QString msg =
        QStringLiteral("标题栏中的文字太长(每项最多300个字符)，无法再写入调号或速度标记，标题栏没有改动.");
    return msg;
}

} // namespace

// Writes a new key into the title block without a dialog. AKey is passed on unchecked, so
// ChangeFirstKey is what decides whether it is accepted.
bool TFormVyx4Main_Commands::Operation_EditTitleBlock_ChangeKey(int32_t AKey)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    // Works on a copy, so a refused change leaves the document's parsed block untouched. The
    // message shown on failure promises exactly that.
    TrecVyx4SectionTitleBuffer title = abc->Section_Title.Buffer;
    if (!title.ChangeFirstKey(AKey)) {
        ShowOperationFailedHint(CommandsTitle_MsgTooLong());
        return false;
    }
    // The plan holds a single item, the title section rebuilt from the changed copy. No font
    // entries are added, unlike in the dialog command.
    ApplyPlan_Keep({abc->SectionTitle_EditTitleBlock(title)}, false);
    return true;
}

// Follows the same path as the key command: copy the block, change the copy, then either show the
// hint and return false or apply one replacement. A missing buffer returns false without a hint.
bool TFormVyx4Main_Commands::Operation_EditTitleBlock_ChangeTempo(float ATempo)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    const TVyx4ABCBuffer *abc = m ? m->GetABCBuffer() : nullptr;
    if (!abc)
        return false;
    TrecVyx4SectionTitleBuffer title = abc->Section_Title.Buffer;
    // The new tempo goes into the copy only. On false the copy is dropped and no plan is built.
    if (!title.ChangeInitTempo(ATempo)) {
        ShowOperationFailedHint(CommandsTitle_MsgTooLong());
        return false;
    }
    ApplyPlan_Keep({abc->SectionTitle_EditTitleBlock(title)}, false);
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
    // X is replaced outright, while Y is only shifted: a centre at Y 400 gives 380. Both must be
    // set before InitializeToTitleBlock below, which takes the position.
    pos.PosAtPage.X = DocOptions().Param_Paper.GetLayoutLeft();
    pos.PosAtPage.Y -= 20.0f;
    TrecVyx4SectionItem_Page item;
    item.Header.InitializeToTitleBlock(pos);
    item.TitleBlock.SetToDefault();
    TrecVyx4FormInfo_EditTitleBlock info;
    info.SetToDefault();
    // The type is set to add without looking at the document's title block, since this block
    // becomes a page symbol of its own. The dialog starts from the new item's default content.
    info.EditType = setAdd;
    info.Value = item.TitleBlock.TitleBuffer;
    bool bFontSizeAdjusted = false;
    // The font flag is passed because the call needs it, but it is not read afterwards, so no font
    // entries join this plan.
    if (!TVyx4FormEditTitleBlock::Execute(info, bFontSizeAdjusted, true, -1))
        return false;
    // Only the content comes back from the dialog. The position in the header stays the one worked
    // out before it opened.
    item.TitleBlock.TitleBuffer = info.Value;
    TrecVyx4ABCTextReplaceItem add;
    // The buffer has the last word after the dialog is accepted, and it supplies the replacement
    // text in add. On a refusal add is not used and the document is left alone.
    if (!m->CanEditTitleBlockAsPageSymbol(setAdd, -1, item, add))
        return false;
    ApplyPlan_Keep({add}, false);
    // Comes after the plan has been applied, so a cancelled dialog or a refused item shows no such
    // hint.
    OperationHint_Show(ofhtTitleBlockAsPageSymbolAdded, QString());
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddMemo_WithDialog()
{
    return CommandsTitle_NotBuilt("Operation_AddMemo_WithDialog");
}

// The alignment value is not read, so each alignment gives the same report and false.
bool TFormVyx4Main_Commands::Operation_ChangePageSymbolHorzPos_Highlight(TVyx4TextAlignType)
{
    return CommandsTitle_NotBuilt("Operation_ChangePageSymbolHorzPos_Highlight");
}

// Serves both as a question and as an action. With bOnlyCalc true the result only tells whether
// the highlight can be toggled, and the form stays as it is; with false the new highlight is set
// and drawn.
bool TFormVyx4Main_Commands::Operation_ToggleHighlight_PageMode(bool bOnlyCalc)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4Highlight highlight;
    // The order matters: m is tested before it is used, and the buffer is asked for a highlight
    // only in page mode. The local highlight is used further down only if that last call
    // succeeded.
    if (!m || Form.EditMode() != emPage || !m->CanToggleHighlight_PageSymbol(highlight))
        return false;
    if (bOnlyCalc)
        return true;
    // The highlight must be set before the redraw below, or the view would be painted with the old
    // one.
    Form.SetHighlight(highlight);
    Form.Redraw_Fast(false);
    return true;
}
