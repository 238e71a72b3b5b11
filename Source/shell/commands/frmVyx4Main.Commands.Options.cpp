// The document's option dialogs, each written as its line of ".Options", and the commands
// that insert or add through a dialog: meter, text and note at the caret, an extend symbol
// in place of a hidden symbol, a tempo change.
#include "shell/commands/frmVyx4Main.Commands.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/frmEditNote.h"
#include "dialogs/frmEditText.h"
#include "dialogs/frmEditTitleBlock_SimpleSetup_Expression.h"
#include "dialogs/frmGetABCTextOfAttachExtend.h"
#include "dialogs/frmVyx4EditMeter.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.ControlOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SystemBreaks.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "shell/frmVyx4Main.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "tools/options/frmVyx4EditOptions_Accomp.h"
#include "tools/options/frmVyx4EditOptions_Arc.h"
#include "tools/options/frmVyx4EditOptions_Chord.h"
#include "tools/options/frmVyx4EditOptions_DrumPitchChar.h"
#include "tools/options/frmVyx4EditOptions_FitFactor.h"
#include "tools/options/frmVyx4EditOptions_HorzSpacing.h"
#include "tools/options/frmVyx4EditOptions_Lyric.h"
#include "tools/options/frmVyx4EditOptions_VertSpacing.h"
#include "tools/options/frmVyx5EditOptions_CompoundMeter.h"

namespace {

// The option items a dialog's value makes, before and after the dialog: only the items
// OK changed are written, so that OK on the values in force leaves the text alone (no
// line added for options that stood at their defaults, no undo step).
template <class TInfo, class TRun, class TItems>
bool CommandsOptions_RunDialog(TFormVyx4Main_Commands &C, TInfo &AInfo, TRun ARun, TItems AItems)
{
    const std::vector<TrecVyx4ABCParseInfo_OptionItem> before = AItems(AInfo);
    if (!ARun(AInfo))
        return false;
    const std::vector<TrecVyx4ABCParseInfo_OptionItem> after = AItems(AInfo);
    std::vector<TrecVyx4ABCParseInfo_OptionItem> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || after[i].ToABCText() != before[i].ToABCText())
            changed.push_back(after[i]);
    return !changed.empty() && C.WriteOptionItems(changed);
}

// One option item of a kind, its parameter record set by ASet.
template <class TSet>
TrecVyx4ABCParseInfo_OptionItem CommandsOptions_Item(void (TrecVyx4ABCParseInfo_OptionItem::*AInit)(), TSet ASet)
{
    TrecVyx4ABCParseInfo_OptionItem item;
    (item.*AInit)();
    ASet(item);
    return item;
}

} // namespace

bool TFormVyx4Main_Commands::WriteOptionItems(const std::vector<TrecVyx4ABCParseInfo_OptionItem> &AItems)
{
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m || !m->GetABCBuffer())
        return false;
    TVyx4ABCTextReplaceItems items;
    for (const TrecVyx4ABCParseInfo_OptionItem &item : AItems)
        ABC_TextReplaceItems_Add(items, m->GetABCBuffer()->SectionOptions_EditItem(item));
    return !items.empty() && ApplyOptionsPlan(items);
}

bool TFormVyx4Main_Commands::ApplyOptionsPlan(const TVyx4ABCTextReplaceItems &AItems)
{
    // A brace joins the lines it reaches down to on its page: what it joins now is taken
    // before the options move the lines.
    std::vector<TrecVyx4BraceSpan> spans;
    if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer())
        System_GetBraceSpans(*m, spans);
    const QString before = Form.Document().GetLinesText();
    const bool bWasModified = Form.Document().Modified();
    if (!ReplaceText_Changed(AItems)) {
        Form.Redraw(false);
        return false;
    }
    // The options change the whole layout: compiled and drawn anew, one snapshot.
    Form.Redraw(false);
    // A part line of a braced system that no longer fits is wrapped by the layout alone;
    // the system is broken in all its parts at one barline instead, as often as it takes
    // (each round makes one more system, so the measures bound the rounds).
    for (int32_t round = 0;; ++round) {
        const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
        if (!m || round > m->GetMeasuresCount())
            break;
        TVyx4ABCTextReplaceItems split;
        QString refusal;
        const TVyx4SystemBreakPlan plan = System_CanBreakWrappedSystem(*m, spans, split, refusal);
        if (plan == TVyx4SystemBreakPlan::Refused) {
            TrecVyx4ABCTextReplaceItem all;
            all.Initialize(TQvRange::Create(0, int32_t(Form.Document().GetLinesText().size())), before);
            Form.Document().ReplaceText(all);
            Form.Document().SetModified(bWasModified);
            Form.Redraw(false);
            ShowOperationFailedHint(refusal);
            return false;
        }
        if (plan != TVyx4SystemBreakPlan::Planned || !ReplaceText_Changed(split))
            break;
        Form.Redraw(false);
        if (const TVyx4SimpleBuffer *now = Form.GetSimpleBuffer())
            System_ResolveBraceSpans(*now, spans);
    }
    TVyx4ABCTextReplaceItems fit;
    if (const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer(); m && !spans.empty() &&
                                                               System_CanRefitBraces(*m, spans, fit) &&
                                                               ReplaceText_Changed(fit))
        Form.Redraw(false);
    Form.UndoRedo_AddItem();
    return true;
}

bool TFormVyx4Main_Commands::Operation_EditOptions_HorzSpacing()
{
    TrecVyx4FormInfo_EditOptions_HorzSpacing info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_HorzSpacing::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_HorzSpacing &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{
                CommandsOptions_Item(&TrecVyx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_AW,
                                     [&I](auto &O) { O.Param_HorzSpacing_AW = I.Value.AW; }),
                CommandsOptions_Item(&TrecVyx4ABCParseInfo_OptionItem::Initialize_HorzSpacing_Gap,
                                     [&I](auto &O) { O.Param_HorzSpacing_Gap = I.Value.Gap; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_VertSpacing()
{
    TrecVyx4FormInfo_EditOptions_VertSpacing info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_VertSpacing::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_VertSpacing &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{
                CommandsOptions_Item(&TrecVyx4ABCParseInfo_OptionItem::Initialize_VertSpacing,
                                     [&I](auto &O) { O.Param_VertSpacing = I.Value.VertSpacingParam; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Arc()
{
    TrecVyx4FormInfo_EditOptions_Arc info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_Arc::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_Arc &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{CommandsOptions_Item(
                &TrecVyx4ABCParseInfo_OptionItem::Initialize_Arc, [&I](auto &O) { O.Param_Arc = I.Value; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Chord()
{
    TrecVyx4FormInfo_EditOptions_Chord info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_Chord::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_Chord &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{CommandsOptions_Item(
                &TrecVyx4ABCParseInfo_OptionItem::Initialize_Chord, [&I](auto &O) { O.Param_Chord = I.Value; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Accomp()
{
    TrecVyx4DocOptionsParam_Accomp info;
    TVyx4FormEditOptions_Accomp::InitInfo(info);
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_Accomp::Execute(I); },
        [](const TrecVyx4DocOptionsParam_Accomp &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{CommandsOptions_Item(
                &TrecVyx4ABCParseInfo_OptionItem::Initialize_Accomp, [&I](auto &O) { O.Param_Accomp = I; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_DrumPitchChar()
{
    TrecVyx4DocOptionsParam_DrumPitchChar info;
    TVyx4FormEditOptions_DrumPitchChar::InitInfo(info);
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_DrumPitchChar::Execute(I); },
        [](const TrecVyx4DocOptionsParam_DrumPitchChar &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{
                CommandsOptions_Item(&TrecVyx4ABCParseInfo_OptionItem::Initialize_DrumPitchChar,
                                     [&I](auto &O) { O.Param_DrumPitchChar = I; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_Lyric()
{
    TrecVyx4FormInfo_EditOptions_Lyric info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_Lyric::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_Lyric &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{CommandsOptions_Item(
                &TrecVyx4ABCParseInfo_OptionItem::Initialize_Lyric, [&I](auto &O) { O.Param_Lyric = I.Value; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_FitFactor()
{
    TrecVyx4DocOptionsParam_FitFactor info;
    TVyx4FormEditOptions_FitFactor::InitInfo(info);
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx4FormEditOptions_FitFactor::Execute(I); },
        [](const TrecVyx4DocOptionsParam_FitFactor &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{CommandsOptions_Item(
                &TrecVyx4ABCParseInfo_OptionItem::Initialize_FitFactor, [&I](auto &O) { O.Param_FitFactor = I; })};
        });
}

bool TFormVyx4Main_Commands::Operation_EditOptions_SpecialMeter()
{
    TrecVyx4FormInfo_EditOptions_SpecialMeter info;
    info.SetToDefault();
    return CommandsOptions_RunDialog(
        *this, info, [](auto &I) { return TVyx5FormEditOptions_SpecialMeter::Execute(I); },
        [](const TrecVyx4FormInfo_EditOptions_SpecialMeter &I) {
            return std::vector<TrecVyx4ABCParseInfo_OptionItem>{
                CommandsOptions_Item(&TrecVyx4ABCParseInfo_OptionItem::Initialize_SpecialMeter,
                                     [&I](auto &O) { O.Param_SpecialMeter = I.Value; })};
        });
}

// ---------------------------------------------------------------------------------
// Inserts and adds through a dialog

bool TFormVyx4Main_Commands::Operation_InsertMeter_WithDialog()
{
    TrecVyx4FormInfo_EditMeter info;
    info.SetToDefault();
    // The meter goes in as a meter symbol: inserted as score text it would stand in the
    // voice as a text symbol that only reads like a meter.
    if (!Operation_EditSymbol_Meter(setAdd, -1, info.Value, true) || !TVyx4FormEditMeter::Execute(info))
        return false;
    return Operation_EditSymbol_Meter(setAdd, -1, info.Value, false);
}

bool TFormVyx4Main_Commands::Operation_InsertText_WithDialog()
{
    // Any readable text answers whether a text may go in at the caret at all.
    if (!Operation_EditSymbol_Text(setAdd, -1, QStringLiteral("T"), true))
        return false;
    TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    const int32_t line = m->GetLineIndexFromBasicIndex(m->GetCaretEditPos());
    const int32_t first = m->Line_GetFirstBasicIndex(line);
    TVyx4Symbol *firstSymbol = m->Basic_GetSymbol(first);
    if (!firstSymbol)
        return false;
    TrecVyx4FormInfo_EditText info;
    info.SetToDefault();
    // The preview sets the new text where it will stand: after the line's text left of
    // the caret, one note-to-other gap on.
    info.ForPreview_FirstSymbolRefPt = firstSymbol->Pos();
    const int32_t left = m->GetCaretLeftPos();
    if (m->CaretPos_IsLineStart() || left < first) {
        info.ForPreview_X_Left = DocOptions().Param_Paper.MarginLeft + m->Line_GetIndent(line);
        info.ForPreview_ABCText_Left.clear();
    } else if (TVyx4Symbol *leftSymbol = m->Basic_GetSymbol(left)) {
        const TGPRectF bounds = leftSymbol->BoundsWithPos();
        info.ForPreview_X_Left =
            bounds.X + bounds.Width + DigitCoefX_ToSize(DocOptions().Param_HorzSpacing_Gap.Note_Other);
        m->GetABCTextFromBasicIndexRange(TQvRange::Create(first, left - first + 1), false, false,
                                         info.ForPreview_ABCText_Left);
    }
    if (!TVyx4FormEditText::Execute(info))
        return false;
    return Operation_EditSymbol_Text(setAdd, -1, info.Text_ABC, false);
}

bool TFormVyx4Main_Commands::Operation_InsertNote_WithDialog()
{
    TrecVyx4FormInfo_EditNote info;
    info.SetToDefault();
    if (!Operation_EditSymbol_Note(setAdd, -1, info.Value.ABCText, true) || !TVyx4FormEditNote::Execute(info))
        return false;
    return Operation_EditSymbol_Note(setAdd, -1, info.Value.ABCText, false);
}

bool TFormVyx4Main_Commands::Operation_HideAndAddExtendSymbol_Highlight_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForExternalUsage();
    info.InitPageIndex = 0;
    if (!TFormVyx4GetABCTextOfAttachExtend::Execute(info) || info.GetUnicode() == 0)
        return false;
    // The dialog ran modally: ask the model of now.
    m = Form.GetSimpleBuffer();
    if (!m)
        return false;
    TrecVyx4SectionItem_Attachments value;
    value.SetToDefaultForExtend();
    info.ToRecVyx4SymbolAttachExtend(value.Extend);
    TrecVyx4ABCTextReplaceItem add;
    if (!CanEditAttachExtend(*m, setAdd, basic, -1, value, add))
        return false;
    TVyx4ABCTextReplaceItems items{add};
    // A symbol hidden already only takes the extend symbol.
    TrecVyx4ABCTextReplaceItem hide;
    if (m->GetHideLevel(basic) != shlAll && CanChangeHideLevel(*m, basic, shlAll, hide))
        ABC_TextReplaceItems_Add(items, hide);
    // The new extend symbol is appended, so its highlight is known before the compile.
    ApplyPlan_Highlight(items, m->GetNewHighlightForAddAttachments(), false);
    return true;
}

bool TFormVyx4Main_Commands::Operation_AddTempoChange_CaretOrHighlight_WithDialog()
{
    const TVyx4SimpleBuffer *m = Form.GetSimpleBuffer();
    int32_t basic = -1;
    if (!m || !CheckCaretOrHighlightIsBasicSymbol(true, basic))
        return false;
    TrecVyx4FormInfo_EditTitleBlock_SimpleSetup_Expression info;
    info.SetToDefault();
    info.bForTempoChange = true;
    if (!TVyx4FormEditTitleBlock_SimpleSetup_Expression::Execute(info))
        return false;
    // "{J=N}" and the expression, as the title block writes them: the tempo code is what
    // the player reads as the change.
    QString text;
    info.ToABCText(text);
    if (text.isEmpty())
        return false;
    return AddAttachText_FromCode(basic, text);
}
