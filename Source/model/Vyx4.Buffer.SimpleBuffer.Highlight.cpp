// The highlight: the one marked symbol that extend, page and layout mode commands act on,
// its queries, its changes and the move of a highlighted basic symbol; the highlighted
// display mode that colours every symbol by its role at the end of a build; and the edit
// position inside a symbol during within-symbol editing.
//
// The highlight and the within-symbol status live in the status record, which the editor
// control carries unchanged from each model to the next; the mark on the symbol itself
// (Highlighted) belongs to one model and is set again by Highlight_Update.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <algorithm>

namespace {

// The colours come from the application options, not from the document, so the display mode looks
// the same for each score. A reference is returned, so read it afresh and do not keep it across a
// change of options.
const TrecVyx4ApplicationOptions_Page_Color &Highlight_PageColors()
{
    return ApplicationOptions().Page.Color;
}

// The device pixels the cursor frame of within-symbol editing reaches beyond the branch,
// and the cursor's distance from the edit position's X.
constexpr int32_t Highlight_CursorFramePixels = 5;
constexpr int32_t Highlight_CursorGapPixels = 2;

} // namespace

// ---------------------------------------------------------------------------------
// Queries

bool TVyx4SimpleBuffer::Highlight_IsAttach() const
{
    // The answer comes from the symbol and not from the record: an index that no longer leads to a
    // symbol gives false here, though Highlight_GetAttachIndex would still return it.
    const TVyx4Symbol *s = Highlight_GetSymbol();
    return s && s->IsAttach();
}

bool TVyx4SimpleBuffer::Highlight_IsAttachments() const
{
    const TVyx4Symbol *s = Highlight_GetSymbol();
    return s && s->IsAttachments();
}

int32_t TVyx4SimpleBuffer::Highlight_GetBasicIndex() const
{
    // Gives the recorded index without checking that the symbol exists in this model; callers that
    // index a buffer must check it, as CanMoveHighlight_BasicSymbol does.
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    return h.IsBasic() ? h.BasicIndex : -1;
}

int32_t TVyx4SimpleBuffer::Highlight_GetAttachIndex() const
{
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    return h.IsAttach() ? h.AttachIndex : -1;
}

TVyx4Symbol *TVyx4SimpleBuffer::Highlight_GetSymbol() const
{
    // The record names its symbol by index, never by pointer, which is what lets it outlive a
    // model. The lookup is made anew on each call, and null means nothing is highlighted.
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    if (h.IsBasic())
        return Basic_GetSymbol(h.BasicIndex);
    if (h.IsAttach())
        return Attach_GetSymbol(h.AttachIndex);
    if (h.IsPage())
        return PageBuffer_GetSymbol(h.PageSymbolIndex);
    return nullptr;
}

TVyx4SymbolType TVyx4SimpleBuffer::Highlight_GetSymbolType() const
{
    const TVyx4Symbol *s = Highlight_GetSymbol();
    // sbstNone stands both for an empty highlight and for an index without a symbol.
    return s ? s->SymbolType() : sbstNone;
}

void TVyx4SimpleBuffer::Highlight_GetABCTextRange(TQvRange &ARange) const
{
    // ARange is written on each path: an empty highlight gives the invalid range, so the caller
    // need not clear it first.
    const TrecVyx4Highlight &h = InternalStatus.Highlight;
    if (h.IsBasic())
        ARange = GetABCTextRangeFromBasicIndex(h.BasicIndex, false);
    else if (h.IsAttach())
        ARange = GetABCTextRangeFromAttachIndex(h.AttachIndex, TGPPointF(0.0f, 0.0f));
    else if (h.IsPage())
        ARange = GetABCTextRangeFromPageSymbolIndex(h.PageSymbolIndex);
    else
        ARange = TQvRange::Invalid();
}

TrecVyx4SymbolPureLyricData TVyx4SimpleBuffer::Lyric_Highlight_GetPureLyricData() const
{
    // Highlight_GetAttachIndex gives -1 when the highlight is not an attached symbol, and that
    // value is passed on as it is.
    return Lyric_GetPureLyricData(Highlight_GetAttachIndex());
}

// ---------------------------------------------------------------------------------
// Attach-text kinds

namespace {

const TVyx4SymbolAttachText *Highlight_AttachTextOf(const TVyx4SimpleBuffer &AModel, int32_t AIndex)
{
    // Null when the symbol is not an attach text, so the queries below need just one test before
    // asking for the kind.
    return Symbol_As<TVyx4SymbolAttachText>(AModel.Attach_GetSymbol(AIndex));
}

} // namespace

bool TVyx4SimpleBuffer::Attach_IsAttachText_BarNumber(int32_t AIndex, QString &AText, int32_t &AFrameType) const
{
    // The text is cleared before the test, so a false answer for a symbol of another class leaves
    // an empty string. The frame type is not reset and has meaning only with a true result.
    AText.clear();
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsBarNumber(AText, AFrameType);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_ChordName(int32_t AIndex, QString &AText) const
{
    AText.clear();
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsChordName(AText);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_Chord_SingleNote(int32_t AIndex, TrecVyx4Pitch &APitch,
                                                             TVyx4NoteSubStyle &ASubStyle) const
{
    // When the symbol is not an attach text, the pitch and substyle keep the caller's values, so
    // they count only after a true result.
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsChord_SingleNote(APitch, ASubStyle);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_NormalText(int32_t AIndex, QString &AText) const
{
    AText.clear();
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsNormalText(AText);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_NoteWithCircle(int32_t AIndex, QString &AText) const
{
    AText.clear();
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsNoteWithCircle(AText);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_PartName(int32_t AIndex, QString &APartName) const
{
    APartName.clear();
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsPartName(APartName);
}

bool TVyx4SimpleBuffer::Attach_IsAttachText_PureNote(int32_t AIndex, TrecVyx4MusicPureNote &APureNote) const
{
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsPureNote(APureNote);
}

// An ocarina fingering chart; the text kinds that draw with the fingering font are not
// read from the score text, so no attach text is one yet.
bool TVyx4SimpleBuffer::Attach_IsAttachText_TaoDi(int32_t AIndex) const
{
    const TVyx4SymbolAttachText *t = Highlight_AttachTextOf(*this, AIndex);
    return t && t->IsTaoDi();
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_BarNumber() const
{
    // The wrappers below need just the yes or no, so the details land in local variables and are
    // dropped.
    QString text;
    int32_t frame = 0;
    return Attach_IsAttachText_BarNumber(Highlight_GetAttachIndex(), text, frame);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_ChordName() const
{
    QString text;
    return Attach_IsAttachText_ChordName(Highlight_GetAttachIndex(), text);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_Chord_SingleNote() const
{
    TrecVyx4Pitch pitch;
    TVyx4NoteSubStyle subStyle = nssNormal;
    return Attach_IsAttachText_Chord_SingleNote(Highlight_GetAttachIndex(), pitch, subStyle);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_NormalText() const
{
    QString text;
    return Attach_IsAttachText_NormalText(Highlight_GetAttachIndex(), text);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_NoteWithCircle() const
{
    QString text;
    return Attach_IsAttachText_NoteWithCircle(Highlight_GetAttachIndex(), text);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_PartName() const
{
    QString text;
    return Attach_IsAttachText_PartName(Highlight_GetAttachIndex(), text);
}

bool TVyx4SimpleBuffer::Highlight_Is_AttachText_PureNote() const
{
    TrecVyx4MusicPureNote note;
    return Attach_IsAttachText_PureNote(Highlight_GetAttachIndex(), note);
}

// ---------------------------------------------------------------------------------
// Changes

void TVyx4SimpleBuffer::Highlight_Set(const TrecVyx4Highlight &AHighlight)
{
    // The record must be stored before Highlight_Update, which reads it to find the symbol to
    // mark. The index is not checked here; the SetTo methods below do that.
    InternalStatus.Highlight = AHighlight;
    Highlight_Update();
    LastNonEmtpyHighlight_Update(AHighlight);
}

namespace {

// Clears the highlight, then names the symbol of one buffer when it exists.
void Highlight_SetToExisting(TVyx4SimpleBuffer &AModel, bool bExists, void (TrecVyx4Highlight::*AInitialize)(int32_t),
                             int32_t AIndex)
{
    // The old highlight is cleared before the test, so an index that does not exist leaves nothing
    // highlighted instead of the old symbol. The member pointer picks which of the record's three
    // indices is set.
    AModel.Highlight_Clear();
    if (!bExists)
        return;
    (AModel.InternalStatus.Highlight.*AInitialize)(AIndex);
    // Sets the mark on the new symbol; until this call only the record knows of it.
    AModel.Highlight_Update();
}

} // namespace

void TVyx4SimpleBuffer::Highlight_SetToBasic(int32_t AIndex)
{
    Highlight_SetToExisting(*this, Basic_CheckIndex(AIndex), &TrecVyx4Highlight::InitializeToBasic, AIndex);
}

void TVyx4SimpleBuffer::Highlight_SetToAttach(int32_t AIndex)
{
    Highlight_SetToExisting(*this, Attach_CheckIndex(AIndex), &TrecVyx4Highlight::InitializeToAttach, AIndex);
}

void TVyx4SimpleBuffer::Highlight_SetToPage(int32_t AIndex)
{
    Highlight_SetToExisting(*this, PageBuffer_CheckIndex(AIndex), &TrecVyx4Highlight::InitializeToPage, AIndex);
}

void TVyx4SimpleBuffer::Highlight_SetFromSymbolBufferIndex(const TrecVyx4SymbolBufferIndex &AIndex)
{
    // An invalid index is a request for no highlight, so it clears and does not leave the old
    // symbol marked.
    if (AIndex.IsInvalid()) {
        Highlight_Clear();
        return;
    }
    switch (AIndex.BufferType) {
    case sbtBasic: Highlight_SetToBasic(AIndex.BufferInex); break;
    case sbtAttach: Highlight_SetToAttach(AIndex.BufferInex); break;
    case sbtPage: Highlight_SetToPage(AIndex.BufferInex); break;
    }
}

void TVyx4SimpleBuffer::Highlight_Clear()
{
    // The old highlight has to be saved first, because the three calls below set its indices to
    // -1.
    LastNonEmtpyHighlight_Update(InternalStatus.Highlight);
    Highlight_Clear_Basic();
    Highlight_Clear_Attach();
    Highlight_Clear_Page();
}

void TVyx4SimpleBuffer::Highlight_Clear_Basic()
{
    // The mark is taken off before the index is reset, since the index is the way to the symbol.
    if (TVyx4Symbol *s = Basic_GetSymbol(InternalStatus.Highlight.BasicIndex))
        s->SetHighlighted(false);
    InternalStatus.Highlight.BasicIndex = -1;
}

void TVyx4SimpleBuffer::Highlight_Clear_Page()
{
    // The same order as for basic symbols: first the symbol, then the index that leads to it.
    if (TVyx4Symbol *s = PageBuffer_GetSymbol(InternalStatus.Highlight.PageSymbolIndex))
        s->SetHighlighted(false);
    InternalStatus.Highlight.PageSymbolIndex = -1;
}

void TVyx4SimpleBuffer::Highlight_Update()
{
    // Whole buffers are swept, not just the last marked symbol, so a mark whose index has already
    // left the record goes too. Afterwards at most one symbol is marked.
    for (const std::vector<TVyx4SymbolPtr> *buffer : {&BasicBuffer, &AttachBuffer, &PageBuffer})
        for (const TVyx4SymbolPtr &s : *buffer)
            s->SetHighlighted(false);
    if (TVyx4Symbol *s = Highlight_GetSymbol())
        s->SetHighlighted(true);
}

bool TVyx4SimpleBuffer::CanMoveHighlight_BasicSymbol(TVyx4MoveDirection MoveDirection,
                                                     TrecVyx4Highlight &NewHighlight) const
{
    // Only a highlighted basic symbol can move. The highlight itself stays as it is: the target is
    // handed back in NewHighlight, which is written only when the result is true.
    const int32_t i = Highlight_GetBasicIndex();
    if (!Basic_CheckIndex(i))
        return false;
    // There is no wrapping round: left from index 0 and right from the last symbol both end in
    // false.
    if (MoveDirection == mdLeft && i > 0) {
        NewHighlight.InitializeToBasic(i - 1);
        return true;
    }
    if (MoveDirection == mdRight && i < Basic_GetLast()) {
        NewHighlight.InitializeToBasic(i + 1);
        return true;
    }
    return false;
}

bool TVyx4SimpleBuffer::CheckCaretAndHighlight(bool bCorrect)
{
    // During within-symbol editing the highlight is needed to find the edited symbol, so it is
    // neither reported nor cleared.
    if (WithinSymbolEdit_GetEnable())
        return false;
    // True when something is highlighted, or when there is no selection and the panel shows no
    // caret either. Without a panel the second case cannot apply, and the null test must stay
    // ahead of the ShowCaret call.
    const bool result =
        !Highlight_IsEmpty() || (Selection_IsEmpty() && ScorePanel != nullptr && !ScorePanel->ShowCaret());
    // The correction clears the highlight after the result was taken, so the return value tells of
    // the state before it.
    if (result && bCorrect)
        Highlight_Clear();
    return result;
}

// ---------------------------------------------------------------------------------
// Highlighted display mode

void TVyx4SimpleBuffer::Process_HighlightedMode()
{
    // The step counts as done even when the mode is off, so the flag is set before the early
    // return.
    FBuildStatus.bHighlightedMode = true;
    if (!ViewStatus().bHighlightedMode)
        return;
    for (int32_t l = 0; l < GetLinesCount(); ++l)
        Process_HighlightedMode_Line(l);
    // The order matters: the lines are coloured first, then the accompaniment ranges are painted
    // over them. Swapped, the line colours would cover the accompaniment again.
    HighlightedMode_SetColor_AccompMelody();
    HighlightedMode_SetColor_PageSymbol();
}

void TVyx4SimpleBuffer::Process_HighlightedMode_Line(int32_t ALineIndex)
{
    if (!Line_CheckIndex(ALineIndex))
        return;
    // LineInfoArray is indexed directly here, which the check above allows. An empty line is left
    // alone, as it has no symbols to colour.
    const TQvRange range = LineInfoArray[size_t(ALineIndex)].BasicIndexRange;
    if (!range.IsValid() || range.IsEmpty())
        return;
    const TrecVyx4SystemLineInfoItem *system = System_GetLineInfoPtr(SystemLineOfLine(ALineIndex));
    if (!system)
        return;
    // The line's place among the parts of its system picks its colour. A line that is not found
    // there, or a system without parts, stays uncoloured.
    const int32_t part = system->GetPartIndex(ALineIndex);
    const int32_t parts = system->GetPartsCount();
    if (part < 0 || parts <= 0)
        return;
    // A single part is coloured by kind of symbol, which tells melody, text and marks apart. With
    // several parts each part gets one colour, so that the parts can be told apart.
    if (parts == 1)
        HighlightedMode_SetColor_BasicIndexRange_MainMelody(range);
    else
        HighlightedMode_SetColor_BasicIndexRange(range, Highlight_PageColors().HighlightedMode_GetColor_MultiPart(parts, part),
                                                 true);
}

void TVyx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange(const TQvRange &ARange, TGPColor AColor,
                                                                 bool bIncludeAttachSymbol)
{
    // The whole range is checked once, because the loop indexes BasicBuffer without further tests.
    if (!Basic_CheckIndex(ARange))
        return;
    const TrecVyx4ApplicationOptions_Page_Color &colors = Highlight_PageColors();
    const TGPColor barline = colors.HighlightedMode_GetColor_Barline();
    const TGPColor brace = colors.HighlightedMode_GetColor_Brace();
    std::vector<int32_t> attaches;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
        // Barlines, and braces further down, keep colours of their own whatever colour the range
        // is given.
        s->SetColor(s->IsBarline() ? barline : AColor);
        if (!bIncludeAttachSymbol)
            continue;
        // The vector is declared outside the loop so that its memory can be reused from symbol to
        // symbol.
        s->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(attaches);
        for (int32_t a : attaches)
            if (TVyx4Symbol *as = Attach_GetSymbol(a))
                as->SetColor(as->IsAttachBrace() ? brace : AColor);
    }
}

void TVyx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_MainMelody(const TQvRange &ARange)
{
    if (!Basic_CheckIndex(ARange))
        return;
    const TrecVyx4ApplicationOptions_Page_Color &colors = Highlight_PageColors();
    const TGPColor melody = colors.HighlightedMode_GetColor_Melody();
    const TGPColor barline = colors.HighlightedMode_GetColor_Barline();
    const TGPColor brace = colors.HighlightedMode_GetColor_Brace();
    const TGPColor text = colors.HighlightedMode_GetColor_Text();
    const TGPColor accomp = colors.HighlightedMode_GetColor_SinglePart_AccompMelody();
    const TGPColor often = colors.HighlightedMode_GetColor_SinglePart_OftenSymbol();
    const TGPColor finger = colors.HighlightedMode_GetColor_SinglePart_FingerSymbol();
    const TGPColor other = colors.HighlightedMode_GetColor_SinglePart_OtherSymbol();
    std::vector<int32_t> attaches;
    for (int32_t i = ARange.StartIndex; i <= ARange.GetEndIndex(); ++i) {
        TVyx4Symbol *s = BasicBuffer[size_t(i)].get();
        // The kinds not listed keep the colour they had, but the symbols attached to them are
        // still coloured below.
        switch (s->SymbolType()) {
        case sbstNote: s->SetColor(melody); break;
        case sbstBarline: s->SetColor(barline); break;
        // A text among notes reads as part of the accompaniment; alone on its line it is
        // a plain text.
        case sbstText: s->SetColor(Line_HasNote(GetLineIndexFromBasicIndex(i)) ? accomp : text); break;
        case sbstMeter: s->SetColor(text); break;
        case sbstAccompMarker: s->SetColor(accomp); break;
        default: break;
        }
        s->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(attaches);
        for (int32_t a : attaches) {
            TVyx4Symbol *as = Attach_GetSymbol(a);
            if (!as)
                continue;
            // Texts, extends, often, dynamic and branch symbols are recoloured only while their
            // colour is automatic, so a colour chosen by hand survives. Lyrics, arcs,
            // articulations, voltas and braces are recoloured in either case.
            const bool bAuto = as->IsAutoColor();
            switch (as->SymbolType()) {
            case sbstLyric: {
                const TQvRange verses = Lyric_GetVerseNumberRangeFromAttachIndex(a);
                // A lyric takes the colour of the first verse it belongs to: a range starting at 2
                // gives verse 2. An invalid range or a negative start gives verse 0.
                as->SetColor(colors.HighlightedMode_GetColor_Lyric(verses.IsValid() ? std::max(verses.StartIndex, 0) : 0));
                break;
            }
            case sbstArc:
            case sbstFangZi:
            case sbstAttachArc:
            case sbstArticulation:
            case sbstAttachFangZi: as->SetColor(often); break;
            case sbstAttachText:
                if (bAuto)
                    as->SetColor(other);
                break;
            case sbstAttachExtend:
                if (bAuto)
                    as->SetColor(finger);
                break;
            case sbstAttachOften:
            case sbstAttachDynamic:
                if (bAuto)
                    as->SetColor(often);
                break;
            case sbstAttachBranch:
                if (bAuto)
                    as->SetColor(accomp);
                break;
            case sbstAttachBrace: as->SetColor(brace); break;
            default: break;
            }
        }
    }
}

void TVyx4SimpleBuffer::HighlightedMode_SetColor_BasicIndexRange_AccompMelody(const TQvRange &ARange)
{
    if (!Basic_CheckIndex(ARange))
        return;
    // This goes through the plain range colouring, which does not ask for automatic colour. Inside
    // an accompaniment range, attached symbols other than braces therefore take the accompaniment
    // colour even when theirs was chosen by hand.
    HighlightedMode_SetColor_BasicIndexRange(ARange, Highlight_PageColors().HighlightedMode_GetColor_SinglePart_AccompMelody(),
                                             true);
}

void TVyx4SimpleBuffer::HighlightedMode_SetColor_AccompMelody()
{
    // Invalid and empty ranges are passed over, so a marker without a usable range changes
    // nothing.
    for (const TQvRange &r : AccompMarkerRangeArray)
        if (r.IsValid() && !r.IsEmpty())
            HighlightedMode_SetColor_BasicIndexRange_AccompMelody(r);
}

void TVyx4SimpleBuffer::HighlightedMode_SetColor_PageSymbol()
{
    const TrecVyx4ApplicationOptions_Page_Color &colors = Highlight_PageColors();
    for (const TVyx4SymbolPtr &s : PageBuffer) {
        // A page symbol with a colour of its own keeps it. Of the rest, memos and title blocks are
        // recoloured and other kinds stay as they are.
        if (!s->IsAutoColor())
            continue;
        if (s->IsMemo())
            s->SetColor(colors.HighlightedMode_GetColor(setText));
        else if (s->IsTitleBlock())
            s->SetColor(colors.HighlightedMode_GetColor(setTitleBlock_Title));
    }
}

// ---------------------------------------------------------------------------------
// Within-symbol editing

bool TVyx4SimpleBuffer::WithinSymbolEdit_IsValid() const
{
    // Being switched on is not enough: the highlight must still name the very symbol whose index
    // was recorded when editing began. If the highlight has moved from branch 7 to branch 8,
    // editing is no longer valid.
    const TrecVyx4WithinSymbolEditStatusInfo &info = InternalStatus.WithinSymbolEditStatusInfo;
    if (!info.bEnable || Highlight_IsEmpty())
        return false;
    if (info.IsBranch())
        return Highlight_IsAttachBranch() && Highlight_GetAttachIndex() == info.BufferIndex_Branch;
    if (info.IsNote()) {
        // For a note the symbol must also still have its right line, so a note that has lost it
        // since ends the validity.
        const TVyx4Symbol *s = Basic_GetSymbol(Highlight_GetBasicIndex());
        return Highlight_IsNote() && Highlight_GetBasicIndex() == info.BufferIndex_NoteWithRighline && s
               && s->WithRightline();
    }
    return false;
}

TVyx4Symbol *TVyx4SimpleBuffer::WithinSymbolEdit_GetSymbol() const
{
    // The edited symbol is by definition the highlighted one, so no second lookup through the
    // recorded index is needed.
    return WithinSymbolEdit_IsValid() ? Highlight_GetSymbol() : nullptr;
}

void TVyx4SimpleBuffer::WithinSymbolEdit_UpdataSymbolStatus(bool Value)
{
    // Changes only the mark on the symbol of this model. The status record stays as it is, and
    // with nothing highlighted nothing happens.
    if (TVyx4Symbol *s = Highlight_GetSymbol())
        s->bWithinSymbolEditStatus = Value;
}

bool TVyx4SimpleBuffer::WithinSymbolEdit_Disable()
{
    // The record is reset without asking whether editing was on, so the call may be repeated, and
    // it reports true each time.
    InternalStatus.WithinSymbolEditStatusInfo.SetToDefault();
    if (TVyx4Symbol *s = Highlight_GetSymbol())
        s->bWithinSymbolEditStatus = false;
    // The highlight goes last, because Highlight_GetSymbol above needs it to reach the symbol
    // whose mark is removed.
    InternalStatus.Clear_Highlight();
    return true;
}

namespace {

// The branch being edited when within-symbol editing of a branch is on and valid.
TVyx4SymbolAttachBranch *Highlight_EditedBranch(const TVyx4SimpleBuffer &AModel)
{
    // The shared gate of the moves and the cursor: null when editing is off, when a note is
    // edited, or when the highlight no longer fits. The edit position is therefore moved for
    // branches only.
    const TrecVyx4WithinSymbolEditStatusInfo &info = AModel.InternalStatus.WithinSymbolEditStatusInfo;
    if (!info.bEnable || !info.IsBranch() || !AModel.WithinSymbolEdit_IsValid())
        return nullptr;
    return Symbol_As<TVyx4SymbolAttachBranch>(AModel.Highlight_GetSymbol());
}

} // namespace

bool TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Home()
{
    if (!Highlight_EditedBranch(*this))
        return false;
    // Edit positions run from -1, before the first symbol, to n - 1, after the last of n symbols.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = -1;
    return true;
}

bool TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_End()
{
    TVyx4SymbolAttachBranch *branch = Highlight_EditedBranch(*this);
    if (!branch)
        return false;
    // For a branch without symbols this gives -1, the same place as Home.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = branch->GetBasicSymbolCount_WithRightline() - 1;
    return true;
}

bool TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Next()
{
    TVyx4SymbolAttachBranch *branch = Highlight_EditedBranch(*this);
    if (!branch)
        return false;
    const int32_t n = branch->GetBasicSymbolCount_WithRightline();
    if (n <= 0)
        return false;
    int32_t &p = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // With 4 symbols the position goes from -1 to 0, from 0 to 1, and stays at 3, since 4 is
    // clamped. A value below -1 also leads to 0.
    p = std::clamp(p < 0 ? 0 : p + 1, -1, n - 1);
    return true;
}

bool TVyx4SimpleBuffer::WithinSymbolEdit_MovePos_Prev()
{
    TVyx4SymbolAttachBranch *branch = Highlight_EditedBranch(*this);
    if (!branch)
        return false;
    const int32_t n = branch->GetBasicSymbolCount_WithRightline();
    if (n <= 0)
        return false;
    int32_t &p = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    // From the last position, or from one beyond it, the step goes to n - 2. With 4 symbols, 3 and
    // 9 both lead to 2, while 0 leads to -1 and -1 stays there after the clamp.
    p = std::clamp(p < n - 1 ? p - 1 : n - 2, -1, n - 1);
    return true;
}

bool TVyx4SimpleBuffer::WithinSymbolEdit_MovePos(int32_t ANewEditPos)
{
    // The position is stored as given, without asking for a branch or a range. The next step by
    // Next or Prev clamps it to -1 to n - 1.
    InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch = ANewEditPos;
    return true;
}

plat::TRect TVyx4SimpleBuffer::WithinSymbolEdit_GetCursorRect_View() const
{
    // The all-zero rectangle is the answer for no cursor: no edited branch, no panel, or a branch
    // that is on no page.
    const plat::TRect none{0, 0, 0, 0};
    TVyx4SymbolAttachBranch *branch = Highlight_EditedBranch(*this);
    if (!branch || !ScorePanel)
        return none;
    const int32_t page = GetPageIndexFromAttachIndex(Highlight_GetAttachIndex());
    if (!Page_CheckIndex(page))
        return none;
    TrecVyx4RectAtPage box;
    box.Initialize(page, branch->BoundsWithPos());
    plat::TRect frame = ScorePanel->PageRectToDeviceRect(box);
    // The frame is widened in device pixels, after the conversion, so the margin stays the same at
    // any zoom. The cursor takes its top and bottom from it and so stands out above and below the
    // branch.
    frame.Left -= Highlight_CursorFramePixels;
    frame.Top -= Highlight_CursorFramePixels;
    frame.Right += Highlight_CursorFramePixels;
    frame.Bottom += Highlight_CursorFramePixels;
    // The X of the edit position in device pixels: a 1 x 1 mm box there at the page's top.
    const int32_t p = InternalStatus.WithinSymbolEditStatusInfo.WithinSymbolPos_Branch;
    TrecVyx4RectAtPage at;
    at.Initialize(page, TGPRectF(branch->GetCursorX_FromEditPos(p), 0.0f, 1.0f, 1.0f));
    // Just the left edge is read; the size of the box has no effect on the cursor.
    const int32_t x = ScorePanel->PageRectToDeviceRect(at).Left;
    plat::TRect cursor;
    // The home position puts the cursor left of the X, the others put it right: with X at 200 and
    // a gap of 2, position -1 gives 198 to 199, and position 0 or more gives 202 to 203.
    cursor.Left = p < 0 ? x - Highlight_CursorGapPixels : x + Highlight_CursorGapPixels;
    cursor.Right = cursor.Left + 1;
    cursor.Top = frame.Top;
    cursor.Bottom = frame.Bottom;
    return cursor;
}
