// The main window's lyric commands: verses merged, added and edited through the verse
// dialog, single lyrics changed, merged, moved, punctuated and prefixed, and the drop of a
// dragged lyric. Each applied plan is one undo step; refusals are silent unless said.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/OperationHint.Data.h"
#include "dialogs/frmEditLyricVerse.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.LyricVerse.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Lyrics.h"
#include "gui/KvPopupSeam.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "dialogs/frmOperationHint.h"

#include <QAction>
#include <QMenu>

namespace {

// Turns the lyric commands into replacements in the score's ABC text. A command checks the edit
// mode and the highlight or caret, lets a planner function decide whether the change is possible
// and fill in the replacements, and hands the outcome to Apply, or to ApplyPlan and ApplyPlan_Keep
// once it has tested the outcome itself. Punctuation and prefixes change a copy of the lyric's
// data and go through Operation_EditLyric, as the verse dialog's result goes through
// Operation_EditLyricVerse. After the verse dialog or the prefix menu the buffer is fetched from
// the form again before planning.
TVyx4ABCTextReplaceItems Lyrics_One(bool bOk, const TrecVyx4ABCTextReplaceItem &AItem)
{
    TVyx4ABCTextReplaceItems items;
    // A refused plan gives an empty list, so whatever the planner left in the item does not travel
    // on to Apply.
    if (bOk)
        ABC_TextReplaceItems_Add(items, AItem);
    return items;
}

// The lyric highlight to show after an edit of that lyric: kept when it was highlighted.
TrecVyx4Highlight Lyrics_HighlightOf(int32_t ALyric)
{
    TrecVyx4Highlight h;
    h.InitializeToAttach(ALyric);
    return h;
}

} // namespace

// ---------------------------------------------------------------------------------
// Verses

bool TFormVyx4Main_Commands::Operation_MergeAllLyricVerses()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TQvRange range = TQvRange::Invalid();
    // Without a selection the merge covers the section that holds the caret; with one it covers
    // the selected range.
    if (m->Selection_IsEmpty()) {
        const int32_t song = m->SectionInfo_IndexOf_FromBasicIndex(m->GetCaretLeftPos());
        // A caret outside the sections ends the command without a hint, unlike the planner's
        // refusal below.
        if (song < 0)
            return false;
        range = m->SectionInfo_Get_BasicIndexRange(song);
    }
    else
        m->Selection_GetBasicRange(range);
    TVyx4ABCTextReplaceItems items;
    if (!CanMergeAllVerses_Range(*m, items, range)) {
        ShowOperationFailedHint(QString::fromUtf8("合并歌词段落: 操作失败."));
        return false;
    }
    // The plan has been tested above, so it is applied directly instead of passing a flag through
    // Apply.
    ApplyPlan_Keep(items, false);
    ShowOperationFailedHint(QString::fromUtf8("合并歌词段落: 操作成功."));
    return true;
}

bool TFormVyx4Main_Commands::Operation_MergeLyric_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    // No lyric index is handed over: the planner goes by the buffer's highlight and returns the
    // highlight to show once the text has changed.
    const bool ok = Lyrics_CanMergeLyric_Highlight(*m, item, highlight);
    return Apply(ok, false, aaHighlight, Lyrics_One(ok, item), TrecVyx4Selection(), highlight, false);
}

// Changes the highlight and nothing in the text, so no replacement is planned and a redraw is
// enough.
bool TFormVyx4Main_Commands::Operation_SelectLyricForEdit(TVyx4MoveDirection ADirection)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    TrecVyx4Highlight highlight;
    if (!m || !CanSelectLyricToEdit_Highlight(*m, ADirection, highlight))
        return false;
    Form.SetHighlight(highlight);
    Form.Redraw_Fast(false);
    return true;
}

// Opens the verse dialog for a new verse that starts at the note AFrom, then plans with the values
// the dialog hands back. The count of verses at the note serves as the new verse's number: with
// none there it gets 0, with two it gets 2.
bool TFormVyx4Main_Commands::Operation_AddLyricVerse(int32_t AFrom, const QString &AInitLyric)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Basic_IsNote(AFrom))
        return false;
    TrecVyx4LyricVerseInfo verse;
    verse.SetToDefault();
    verse.ABCText_Lyrics = AInitLyric;
    // The verse needs an absolute location; when none can be found for the note, the dialog does
    // not open.
    verse.HorzLocation = m->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(AFrom);
    if (!verse.HorzLocation.IsValid())
        return false;
    // The new verse goes under those already covering the note.
    verse.VertInfo.VerseNumber = m->Lyric_GetVerseCount_IncludeBasicIndex(AFrom);
    // Set for a new verse; DoEditLyricVerse clears it for a verse that already has its steps.
    verse.bAutoRightLocate = true;
    TrecVyx4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setAdd;
    info.Value = verse;
    // No lyric was clicked, so the range is zero; DoEditLyricVerse passes the clicked lyric's
    // range here.
    if (!TVyx4FormEditLyricVerse::Execute(info, TQvRange::Create(0, 0)))
        return false;
    // The dialog has run since m was read, so the plan is made on the buffer the form holds now.
    const TVyx4SimpleBuffer *now = Form.GetSimpleBuffer();
    TrecVyx4ABCTextReplaceItem item;
    const bool ok = now && CanAddLyricsVerse(*now, AFrom, info.Value, item, false);
    return Apply(ok, false, aaKeep, Lyrics_One(ok, item), TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

// Finds the note where the verse is to start and leaves the dialog and the plan to
// Operation_AddLyricVerse, with an empty text to begin with.
bool TFormVyx4Main_Commands::Operation_AddLyricVerse_CaretOrHighlight_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // This hint can be declined, which ends the command before the caret or highlight is looked
    // at.
    if (!m || !OperationHint_Show(ofhtAddLyricVerse_Before, QString()))
        return false;
    int32_t from = -1;
    switch (Form.EditMode()) {
    case emStandard:
        // In standard mode the caret need not touch the note: the search runs on from its left
        // position. A search without a result fails the Basic_IsNote test and ends in a hint.
        from = m->Basic_FindNextNote_AtSameLine(m->GetCaretLeftPos());
        if (!m->Basic_IsNote(from)) {
            OperationHint_Show(ofhtAddLyricVerse_Invalid, QString());
            return false;
        }
        break;
    case emExtend:
        // A highlight that is not a basic symbol becomes -1, which Basic_IsNote has to turn down.
        from = m->Highlight_IsBasic() ? m->Highlight_GetBasicIndex() : -1;
        if (!m->Basic_IsNote(from)) {
            ShowOperationFailedHint(
                QString::fromUtf8("扩展模式下，要想添加歌词段落，必须先点击段首歌词对应的音符."));
            return false;
        }
        break;
    default: return false;
    }
    // A rest counts as a note for Basic_IsNote, so it gets this far and the user is asked whether
    // the verse should really start there.
    const auto *note = dynamic_cast<const TVyx4SymbolNote *>(m->Basic_GetSymbol(from));
    if (note && note->IsRest() && !OperationHint_Show(ofhtAddLyricVerse_FromRestNote, QString()))
        return false;
    return Operation_AddLyricVerse(from, QString());
}

// Edits the whole verse that contains the lyric ALyric. The stored parse record is turned back
// into the text and location the dialog works with, and the dialog's answer goes through
// Operation_EditLyricVerse.
bool TFormVyx4Main_Commands::DoEditLyricVerse(int32_t ALyric)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t verseIndex = -1, bufferPos = -1;
    // Two results come back: which verse it is, and the lyric's place inside that verse.
    if (!m || !m->Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, verseIndex, bufferPos))
        return false;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = m->Lyric_GetVerseBufferPtrFromVerseBufferIndex(verseIndex);
    if (!verse)
        return false;
    TrecVyx4FormInfo_EditLyricVerse info;
    info.SetToDefault();
    info.EditType = setChange;
    info.Value.VertInfo = verse->VersePrefix.Value.VertInfo;
    info.Value.ExtraData = verse->VersePrefix.Value.ExtraInfo;
    // The record holds the start as a basic index, while the dialog takes an absolute location.
    info.Value.HorzLocation = m->GetAbsHorzLocationFromBasicIndex_BarlineAndNote(verse->VersePrefix.Value.HorzLocation);
    if (!info.Value.HorzLocation.IsValid())
        return false;
    info.Value.bAutoRightLocate = false;
    std::vector<TQvRange> ranges;
    // Fills the text and, beside it, the range of each lyric in that text, so that bufferPos can
    // pick the clicked lyric's range below.
    verse->ToABCText_Lyrics(ranges, info.Value.ABCText_Lyrics);
    // The test runs on the verse as it stands: the planner refuses a verse without words,
    // so a test with an empty record would never let the dialog open.
    if (!Operation_EditLyricVerse(setChange, verseIndex, info.Value, true))
        return false;
    // In a verse with five ranges, bufferPos 3 selects ranges[3], while 5 falls back to the zero
    // range. The test for a negative value must come before the cast, which would turn -1 into a
    // huge index.
    const TQvRange clicked =
        bufferPos >= 0 && size_t(bufferPos) < ranges.size() ? ranges[size_t(bufferPos)] : TQvRange::Create(0, 0);
    if (!TVyx4FormEditLyricVerse::Execute(info, clicked))
        return false;
    // The type comes from the dialog's record, not from the setChange put in above, so a type
    // altered in the dialog takes effect.
    return Operation_EditLyricVerse(info.EditType, verseIndex, info.Value, false);
}

bool TFormVyx4Main_Commands::Operation_EditLyricVerse(TVyx4SymbolEditType AEditType, int32_t ALyricVerseBufferIndex,
                                                      const TrecVyx4LyricVerseInfo &NewValue, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    // In a mode other than extend or standard no planner is asked; ok stays false and Apply gets
    // an empty list.
    TrecVyx4ABCTextReplaceItem item;
    bool ok = false;
    if (Form.EditMode() == emExtend)
        ok = CanEditLyricVerse_Highlight(*m, AEditType, ALyricVerseBufferIndex, item, NewValue);
    else if (Form.EditMode() == emStandard)
        ok = CanEditLyricVerse_Caret(*m, AEditType, ALyricVerseBufferIndex, item, NewValue);
    // A removed verse leaves no lyric to highlight.
    return Apply(ok, bOnlyCalc, AEditType == setRemove ? aaHighlight : aaKeep, Lyrics_One(ok, item),
                 TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

// ---------------------------------------------------------------------------------
// Single lyrics

bool TFormVyx4Main_Commands::Operation_EditLyric(TVyx4SymbolEditType AEditType, int32_t ALyricForDblClick,
                                                 const TrecVyx4SymbolPureLyricData &NewValue, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // Adding must be refused here, because below whatever is not setChange is treated as a
    // deletion.
    if (!m || AEditType == setAdd)
        return false;
    // The index counts in standard mode alone. In extend mode, or with a negative index, the
    // highlighted lyric is edited, so an index passed along in extend mode has no effect.
    const bool bIndexed = Form.EditMode() == emStandard && ALyricForDblClick >= 0;
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    bool ok = false;
    if (AEditType == setChange) {
        TrecVyx4ABCTextReplaceItem item;
        ok = bIndexed ? CanChangePureLyric(*m, ALyricForDblClick, NewValue, item)
                      : CanChangePureLyric_Highlight(*m, NewValue, item, highlight);
        items = Lyrics_One(ok, item);
    }
    else
        ok = bIndexed ? CanDeleteAttachSymbol(*m, ALyricForDblClick, items)
                      : CanDeleteAttachSymbol_Highlight(*m, items, highlight);
    // The indexed planners return no highlight, so the present state is kept; the highlight
    // planners supply the one to show.
    return Apply(ok, bOnlyCalc, bIndexed ? aaKeep : aaHighlight, items, TrecVyx4Selection(), highlight, false);
}

// With bOnlyCalc the same plan is worked out just to answer whether the verse can be broken at the
// highlight.
bool TFormVyx4Main_Commands::Operation_BreakHighlightLyricVerse(bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    TrecVyx4Highlight highlight;
    const bool ok = CanBreakLyricVerse_Highlight(*m, item, highlight);
    return Apply(ok, bOnlyCalc, aaHighlight, Lyrics_One(ok, item), TrecVyx4Selection(), highlight, false);
}

bool TFormVyx4Main_Commands::Operation_Lyric_AddBiaoDian_Highlight(int32_t ABiaoDianType)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsLyric(true))
        return false;
    const int32_t lyric = m->Highlight_GetAttachIndex();
    // This is a copy: when AddBiaoDian refuses, the score has not been touched.
    TrecVyx4SymbolPureLyricData data = m->Lyric_GetPureLyricData(lyric);
    data.CheckCenteredRange();
    if (!data.AddBiaoDian(ABiaoDianType, false))
        return false;
    return Operation_EditLyric(setChange, lyric, data, false);
}

namespace {

// The six prefixes every score offers, then the users' own.
QStringList Lyrics_PrefixCaptions(const TVyx4SimpleBuffer &M)
{
    // The order of the list is the order in the menu. A score that uses (女) and (领) adds just (领),
    // since (女) is among the fixed ones.
    QStringList captions;
    for (const char *p : {"(男)", "(女)", "(合)", "(齐)", "(独)", "(伴)"})
        captions << QString::fromUtf8(p);
    // The scan runs over the whole buffer, so a prefix used in one verse is offered for the others
    // too.
    for (int32_t a = 0; a < M.Attach_GetCount(); ++a) {
        if (!M.Attach_IsLyric(a))
            continue;
        const QString prefix = M.Lyric_GetPureLyricData(a).GetPrefixText();
        if (!prefix.isEmpty() && !captions.contains(prefix))
            captions << prefix;
    }
    return captions;
}

} // namespace

// The chosen caption carries the meaning: two captions stand for removal and for the dialog, and
// the others are themselves the prefix to set.
bool TFormVyx4Main_Commands::Operation_Lyric_AddPrefix_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsLyric(true))
        return false;
    const QString removeCaption = QString::fromUtf8("删除前缀");
    const QString setCaption = QString::fromUtf8("设置前缀...");
    QMenu menu;
    menu.setObjectName(QStringLiteral("FPopMenu_LyricPrefix"));
    for (const QString &caption : Lyrics_PrefixCaptions(*m))
        menu.addAction(caption);
    menu.addSeparator();
    menu.addAction(removeCaption);
    menu.addSeparator();
    menu.addAction(setCaption);
    // Read before the menu opens and tested again after it closes, since the edit goes to this
    // index.
    const int32_t lyric = m->Highlight_GetAttachIndex();
    // At the lyric's right bottom corner (the model's rectangle is in screen coordinates).
    const plat::TRect r = m->GetSymbolRect_Screen(m->Attach_GetSymbol(lyric));
    QAction *chosen = KvPopupMenu(menu, QPoint(r.Right, r.Bottom));
    if (!chosen)
        return false;
    const QString caption = chosen->text();
    if (caption == setCaption)
        return EditHighlight_Lyric();
    const TVyx4SimpleBuffer *now = Form.GetSimpleBuffer();
    // Guards against a buffer or index that no longer fits by the time the choice is made.
    if (!now || !now->Attach_IsLyric(lyric))
        return false;
    TrecVyx4SymbolPureLyricData data = now->Lyric_GetPureLyricData(lyric);
    // Removal is the setting of an empty prefix, so both cases share one edit.
    data.SetPrefixText(caption == removeCaption ? QString() : caption);
    return Operation_EditLyric(setChange, lyric, data, false);
}

bool TFormVyx4Main_Commands::Operation_MergeLyric(int32_t ALyric)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Attach_IsLyric(ALyric))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    const bool ok = Lyrics_CanMergeLyric(*m, ALyric, item);
    // The merged lyric is the left one, which keeps its place in the verse.
    const bool bHighlighted = m->Highlight_IsAttach() && m->Highlight_GetAttachIndex() == ALyric;
    // With lyric 7 highlighted, the highlight goes to lyric 6 after the merge. When another lyric
    // was highlighted, aaKeep is passed instead.
    return Apply(ok, false, bHighlighted ? aaHighlight : aaKeep, Lyrics_One(ok, item), TrecVyx4Selection(),
                 Lyrics_HighlightOf(ALyric - 1), false);
}

bool TFormVyx4Main_Commands::Operation_MoveLyrics(int32_t ALyricToMove, bool bToLeft)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    // No lyric named (the pop-up menu's items): the highlighted one.
    if (m && ALyricToMove < 0 && m->Highlight_IsLyric())
        ALyricToMove = m->Highlight_GetAttachIndex();
    // An index that is still negative, because no lyric was highlighted, is turned down here.
    if (!m || !m->Attach_IsLyric(ALyricToMove))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    // The direction becomes a step of -1 to the left or 1 to the right.
    const bool ok = Lyrics_CanMoveLyrics(*m, ALyricToMove, bToLeft ? -1 : 1, item);
    return Apply(ok, false, aaKeep, Lyrics_One(ok, item), TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

namespace {

// The verse's lyrics from the lyric on realigned to the notes: the steps after the lyric
// worked out again, the ones before it kept.
bool Lyrics_PlanReformatFrom(const TVyx4SimpleBuffer &M, int32_t ALyric, TrecVyx4ABCTextReplaceItem &AItem)
{
    int32_t verseIndex = -1, pos = -1;
    if (!M.Lyric_GetVerseIndexAndBufferPosFromAttachIndex(ALyric, verseIndex, pos))
        return false;
    const TrecVyx4ABCParseInfo_Lyrics_Verse *verse = M.Lyric_GetVerseBufferPtrFromVerseBufferIndex(verseIndex);
    // The verse must have text to replace, and the lyric must lie within it.
    if (!verse || !verse->ABCTextRange.IsNonEmpty() || pos < 0 || size_t(pos) >= verse->LyricsArray.size())
        return false;
    // Two copies are needed: this one is realigned as a whole, the other keeps the stored steps
    // and takes over just the tail.
    TrecVyx4ABCParseInfo_Lyrics_Verse all = *verse;
    M.Lyrics_ReformatLyricsVerse(all, true, false);
    TrecVyx4ABCParseInfo_Lyrics_Verse result = *verse;
    // With pos 2 in a verse of five lyrics, places 2, 3 and 4 take the new steps while 0 and 1
    // keep theirs.
    for (size_t k = size_t(pos); k < result.LyricsArray.size() && k < all.LyricsArray.size(); ++k)
        result.LyricsArray[k].RightLocation = all.LyricsArray[k].RightLocation;
    const QString text = result.ToABCText();
    // An unchanged text counts as a refusal, which avoids an undo step that changes nothing.
    if (text == verse->ToABCText())
        return false;
    // The replacement spans the verse's whole text range, although just the tail may differ.
    AItem.TextRange = verse->ABCTextRange;
    AItem.NewText = text;
    return true;
}

} // namespace

// The caller names the lyric here; the highlight variant below takes it from the buffer and
// otherwise does the same.
bool TFormVyx4Main_Commands::Operation_ReformatLyricsVerseFromPos_StandardMode(int32_t ALyricFrom)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emStandard)
        return false;
    TrecVyx4ABCTextReplaceItem item;
    const bool ok = Lyrics_PlanReformatFrom(*m, ALyricFrom, item);
    return Apply(ok, false, aaKeep, Lyrics_One(ok, item), TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

bool TFormVyx4Main_Commands::Operation_ReformatLyricsVerseFromPos_Highlight()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !CheckHighlightIsLyric(true))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    const bool ok = Lyrics_PlanReformatFrom(*m, m->Highlight_GetAttachIndex(), item);
    return Apply(ok, false, aaKeep, Lyrics_One(ok, item), TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

// Needs a highlighted lyric and makes no mode test of its own. With bOnlyCalc it just answers
// whether the verse can move by this amount.
bool TFormVyx4Main_Commands::Operation_AdjustHighlightedLyricVerseVertLocation(float Delta_VertLocation, bool bOnlyCalc)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->Highlight_IsLyric())
        return false;
    TVyx4ABCTextReplaceItems items;
    const bool ok =
        CanAdjustLyricVerseVertPos_WithinOneLine(*m, m->Highlight_GetAttachIndex(), items, false, Delta_VertLocation);
    return Apply(ok, bOnlyCalc, aaKeep, items, TrecVyx4Selection(), TrecVyx4Highlight(), false);
}

// Without Shift, the lyrics from the dragged one on move by the note offset between the old and
// new place. With Shift, a drop to the left onto the previous lyric's note merges the two; a Shift
// drop to the right plans nothing.
bool TFormVyx4Main_Commands::Operation_Drag_MovingLyric_Highlight(int32_t NewPos, TShiftState AShiftState)
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || Form.EditMode() != emExtend || !m->Basic_IsNote(NewPos) || !m->Highlight_IsLyric())
        return false;
    const int32_t lyric = m->Highlight_GetAttachIndex();
    const int32_t oldPos = m->Attach_GetBasicIndex(lyric);
    if (!m->Basic_IsNote(oldPos) || oldPos == NewPos)
        return false;
    bool ok = false;
    TVyx4ABCTextReplaceItems items;
    // Starts as the present highlight, which a plain move keeps; the merge planner replaces it
    // with its own.
    TrecVyx4Highlight highlight = Form.GetHighlight();
    if (!(AShiftState & ssShift))
        ok = Lyrics_CanMoveLyrics_All_FromLyric(*m, lyric, m->Basic_GetNoteOffset(oldPos, NewPos), items, false);
    else if (NewPos < oldPos) {
        int32_t verseIndex = -1;
        // The first lyric of a verse has nothing before it to merge with. The call also fills
        // verseIndex, which the search below needs.
        if (!m->Lyric_IsVerseStart_FromAttachIndex(lyric, verseIndex) && verseIndex >= 0) {
            const int32_t prev = m->Lyric_FindPrev(verseIndex, oldPos);
            // With lyrics on notes 10 and 14, dragging the second onto 10 merges them, while a
            // drop on 12 is refused.
            if (prev >= 0 && m->Attach_GetBasicIndex(prev) == NewPos) {
                TrecVyx4ABCTextReplaceItem item;
                ok = Lyrics_CanMergeLyric_Highlight(*m, item, highlight);
                items = Lyrics_One(ok, item);
            }
        }
    }
    if (!ok) {
        // Nothing changes, but the drag's feedback must go.
        Form.Redraw(false);
        return false;
    }
    ApplyPlan(items, aaHighlight, TrecVyx4Selection(), highlight, false);
    return true;
}

