// Adding, changing and removing single attachments: the items of the attachments section,
// the voltas written on barlines, and any attach symbol for deletion. A new item hangs on
// its basic symbol in the (barline, note) form when the symbol is a note or barline, else
// by basic index, and is appended to the section (which the append adds when missing).
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Blanks.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using TAttachKindTest = bool (TVyx4SimpleBuffer::*)(int32_t) const;
using TItemKindTest = bool (TrecVyx4SectionItem_Attachments::*)() const;
using THighlightKindTest = bool (TVyx4SimpleBuffer::*)() const;

// The parts in which the seven kinds of the edit family differ.
struct TAttachmentsEditKind
{
    // Asked of the model about the symbol at an attach index, before a change or remove.
    TAttachKindTest IsAttachKind;
    // Asked of the new value, so that an item of one kind cannot be written over an item of
    // another.
    TItemKindTest IsItemKind;
    // Asked of the model about the current highlight, before the highlighted symbol is changed or
    // removed.
    THighlightKindTest IsHighlightKind;
};

// In each of these constants the three tests must name the same kind. A mismatch would still
// compile, since the member pointer types are alike, and would make the edit refuse its own
// symbols.
constexpr TAttachmentsEditKind AttachmentsEdit_Arc{&TVyx4SimpleBuffer::Attach_IsAttachArc,
                                                   &TrecVyx4SectionItem_Attachments::IsArc,
                                                   &TVyx4SimpleBuffer::Highlight_IsAttachArc};
constexpr TAttachmentsEditKind AttachmentsEdit_Brace{&TVyx4SimpleBuffer::Attach_IsAttachBrace,
                                                     &TrecVyx4SectionItem_Attachments::IsBrace,
                                                     &TVyx4SimpleBuffer::Highlight_IsAttachBrace};
constexpr TAttachmentsEditKind AttachmentsEdit_Dynamic{&TVyx4SimpleBuffer::Attach_IsAttachDynamic,
                                                       &TrecVyx4SectionItem_Attachments::IsAttachDynamic,
                                                       &TVyx4SimpleBuffer::Highlight_IsAttachDynamic};
// This kind is an item of the attachments section. The volta written on a barline is told apart by
// Attach_IsFangZi and is edited by CanEditFangZi_MeasureRange.
constexpr TAttachmentsEditKind AttachmentsEdit_FangZi{&TVyx4SimpleBuffer::Attach_IsAttachFangZi,
                                                      &TrecVyx4SectionItem_Attachments::IsFangZi,
                                                      &TVyx4SimpleBuffer::Highlight_IsAttachFangZi};
constexpr TAttachmentsEditKind AttachmentsEdit_Often{&TVyx4SimpleBuffer::Attach_IsAttachOften,
                                                     &TrecVyx4SectionItem_Attachments::IsOften,
                                                     &TVyx4SimpleBuffer::Highlight_IsAttachOften};
constexpr TAttachmentsEditKind AttachmentsEdit_Text{&TVyx4SimpleBuffer::Attach_IsAttachText,
                                                    &TrecVyx4SectionItem_Attachments::IsText,
                                                    &TVyx4SimpleBuffer::Highlight_IsAttachText};
constexpr TAttachmentsEditKind AttachmentsEdit_Extend{&TVyx4SimpleBuffer::Attach_IsAttachExtend,
                                                      &TrecVyx4SectionItem_Attachments::IsExtend,
                                                      &TVyx4SimpleBuffer::Highlight_IsAttachExtend};

} // namespace

// The edit family's common road; bAddAllowed carries the kind's own condition on an add.
static bool AttachmentsEdit_Plan(const TVyx4SimpleBuffer &AModel, const TAttachmentsEditKind &AKind,
                                 TVyx4SymbolEditType AEditType, int32_t ABasicIndex, int32_t AAttachIndex,
                                 TrecVyx4SectionItem_Attachments &NewValue, bool bAddAllowed,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Set first, so that each refusal below leaves an invalid item and the caller cannot apply an
    // old plan.
    TextReplaceItem.SetToInvalid();
    switch (AEditType) {
    case setAdd: {
        // An add uses only the basic index, and AAttachIndex is ignored. Without a text buffer
        // there is no section to append to.
        if (!AModel.Basic_CheckIndex(ABasicIndex) || !bAddAllowed || !AModel.ABCBuffer())
            return false;
        const TrecVyx4HorzLocation location = AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
        if (!location.IsValid())
            return false;
        // Written into the caller's own value, so after an add NewValue carries the place it was
        // given, whatever place it came with.
        NewValue.Header.HorzLocation = location;
        TextReplaceItem = AModel.ABCBuffer()->SectionAttachments_AddItem(NewValue);
        return !TextReplaceItem.IsInvalid();
    }
    case setChange:
    case setRemove: {
        // Here only the attach index counts. The new value must be of the kind even for a remove,
        // where its contents are not written.
        if (!(AModel.*AKind.IsAttachKind)(AAttachIndex) || !(NewValue.*AKind.IsItemKind)())
            return false;
        const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF());
        // A symbol without text of its own in the score has nothing that could be replaced or
        // deleted.
        if (range.IsInvalidOrEmpty())
            return false;
        if (AEditType == setChange)
            TextReplaceItem.Initialize(range, NewValue.ToABCText());
        else {
            // The plain delete covers just the item's text. The blanks planner then works on that
            // deletion so that the item's line goes with it.
            TextReplaceItem.InitializeForDelete(range);
            PlanBlanks_DeleteLineWithLineBreak(AModel, TextReplaceItem);
        }
        return true;
    }
    }
    // Reached only for an edit type other than add, change or remove, which is refused.
    return false;
}

// The _Highlight forms: a change or remove on the highlighted attachment of the kind, an
// add on the highlighted basic symbol (or the one the highlighted attachment hangs on).
static bool AttachmentsEdit_PlanHighlight(const TVyx4SimpleBuffer &AModel, const TAttachmentsEditKind &AKind,
                                          TVyx4SymbolEditType AEditType, bool bAddNeedsBasic,
                                          TrecVyx4SectionItem_Attachments &NewValue,
                                          const std::function<bool(int32_t, int32_t, TrecVyx4ABCTextReplaceItem &)> &APlan,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem, TrecVyx4Highlight &NewHighlight)
{
    // Both results get their values before any test, so on a refusal the caller is left with no
    // edit and with the highlight it already had.
    TextReplaceItem.SetToInvalid();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (AModel.Highlight_IsEmpty())
        return false;
    if (AEditType == setAdd) {
        // This condition keeps an add off when an attachment is highlighted, for the kind that
        // asks for a basic symbol itself.
        if (bAddNeedsBasic && !AModel.Highlight_IsBasic())
            return false;
        // The plan gets a basic index and -1 for an add, and -1 and an attach index for a change
        // or remove, matching the index each branch of AttachmentsEdit_Plan reads.
        if (!APlan(AModel.GetBasicIndexOfHighlight(), -1, TextReplaceItem))
            return false;
        NewHighlight = AModel.GetNewHighlightForAddAttachments();
        return true;
    }
    // The kind test stands first, so the plan is not asked at all for a highlight of another kind.
    if (!(AModel.*AKind.IsHighlightKind)() || !APlan(-1, AModel.Highlight_GetAttachIndex(), TextReplaceItem))
        return false;
    // After a remove the old attach index would name another symbol or none, so the highlight is
    // dropped. A change leaves the indices as they are and keeps it.
    if (AEditType == setRemove)
        NewHighlight.Clear();
    (void)NewValue;
    return true;
}

// Makes an edit function and its _Highlight form for one kind. The index check stands before
// AddCondition because a condition may look up the symbol at ABasicIndex. For a change or remove
// bAdd is simply false, and the plan does not read it. The lambda captures by reference, which
// holds because the plan is called before the function returns.
#define KV_ATTACHMENTS_EDIT_PAIR(Name, Kind, AddCondition, bAddNeedsBasic)                                             \
    bool Name(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, int32_t ABasicIndex,                     \
              int32_t AAttachIndex, TrecVyx4SectionItem_Attachments &NewValue,                                         \
              TrecVyx4ABCTextReplaceItem &TextReplaceItem)                                                             \
    {                                                                                                                  \
        const bool bAdd = AEditType == setAdd && AModel.Basic_CheckIndex(ABasicIndex) && (AddCondition);               \
        return AttachmentsEdit_Plan(AModel, Kind, AEditType, ABasicIndex, AAttachIndex, NewValue, bAdd,                \
                                    TextReplaceItem);                                                                  \
    }                                                                                                                  \
    bool Name##_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,                              \
                          TrecVyx4SectionItem_Attachments &NewValue, TrecVyx4ABCTextReplaceItem &TextReplaceItem,      \
                          TrecVyx4Highlight &NewHighlight)                                                             \
    {                                                                                                                  \
        return AttachmentsEdit_PlanHighlight(                                                                          \
            AModel, Kind, AEditType, bAddNeedsBasic, NewValue,                                                         \
            [&](int32_t B, int32_t A, TrecVyx4ABCTextReplaceItem &I) {                                                 \
                return Name(AModel, AEditType, B, A, NewValue, I);                                                     \
            },                                                                                                         \
            TextReplaceItem, NewHighlight);                                                                            \
    }

// An arc can be added only on a note, and a text only when the value is a text whose path is not
// empty, since an empty one would leave nothing to see or click. An extend glyph needs a
// highlighted basic symbol. The other kinds have no condition beyond a valid index.
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachArc, AttachmentsEdit_Arc, AModel.Basic_IsNote(ABasicIndex), false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachBrace, AttachmentsEdit_Brace, true, false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachDynamic, AttachmentsEdit_Dynamic, true, false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachFangZi, AttachmentsEdit_FangZi, true, false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachOften, AttachmentsEdit_Often, true, false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachText, AttachmentsEdit_Text, NewValue.IsText() && !NewValue.Text.PathIsEmpty(),
                         false)
KV_ATTACHMENTS_EDIT_PAIR(CanEditAttachExtend, AttachmentsEdit_Extend, true, true)

#undef KV_ATTACHMENTS_EDIT_PAIR

bool CanAddAttachArc(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, TVyx4LineSymbolContinueStyle AContinueStyle,
                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // The item is built from the kind's defaults and goes through CanEditAttachArc, which refuses
    // a symbol that is not a note and resets the result.
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForArc(AContinueStyle, true);
    return CanEditAttachArc(AModel, setAdd, ABasicIndex, -1, item, TextReplaceItem);
}

// Needs the symbol itself, not just its index, because the horizontal offset depends on what the
// volta hangs on.
bool CanAddAttachFangZi(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                        TVyx4LineSymbolContinueStyle AContinueStyle, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TVyx4Symbol *basic = AModel.Basic_GetSymbol(ABasicIndex);
    if (!basic)
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.Header.SetToDefaultForFangZi();
    item.FangZi.SetToDefault(afztFangZi, AContinueStyle, AContinueStyle == lscsLeft || AContinueStyle == lscsRight);
    // Stays 0 for a plain barline and for symbols that are neither barline nor note. The two
    // repeat barlines move the start by 0.3.
    float x = 0.0f;
    if (const auto *barline = Symbol_As<TVyx4SymbolBarline>(basic)) {
        if (barline->Style() == blsRepeatStart || barline->Style() == blsRepeatEnd)
            x = 0.3f;
    } else if (basic->SymbolType() == sbstNote) {
        const TGPRectF bounds = basic->Bounds();
        // A volta open to the right style starts from the note's right edge, every other style
        // from its left. With bounds at X -2 and a width of 10, that is 8 or -2 before the
        // conversion to digit units.
        x = Size_ToDigitCoefX(AContinueStyle == lscsRight ? bounds.X + bounds.Width : bounds.X);
    }
    item.Header.OffsetCoef.X = x;
    return CanEditAttachFangZi(AModel, setAdd, ABasicIndex, -1, item, TextReplaceItem);
}

bool CanAddAttachBrace_HuaKuoHao(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex, bool bDirectionIsLeft,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForBrace();
    // Offsets are in coefficients, not pixels. The two directions differ in sign and size, so the
    // values cannot be swapped by negating one of them.
    item.Header.OffsetCoef = TGPPointF(bDirectionIsLeft ? 0.9f : -1.4f, 1.25f);
    item.Brace.Style = absHuaKuoHao;
    item.Brace.Direction = bDirectionIsLeft ? abdLeft : abdRight;
    item.Brace.Length = 7.0f;
    return CanEditAttachBrace(AModel, setAdd, ABasicIndex, -1, item, TextReplaceItem);
}

// A general line has no item kind of its own: it is stored as an attach text whose content
// describes the line, so CanEditAttachText adds it.
bool GeneralLineSymbol_CanAdd_BasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                         TVyx4GeneralLineType AType, float ALength, const QString &AText,
                                         TVyx4FangZiTextPos ATextPos, float ARotateAngle, float OffsetCoefX,
                                         float OffsetCoefY, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Basic_GetSymbol(ABasicIndex))
        return false;
    TrecVyx4SectionItem_Attachments item;
    // Starts with an empty text for the defaults and the offset; the line's description replaces
    // it on the next line. Left empty, the item would be refused for its empty path.
    item.InitializeToText(QString(), fuAttachText1, 0, 1.0f, 1.0f, TGPPointF(OffsetCoefX, OffsetCoefY));
    item.Text.SetABCText(TrecVyx4SymbolAttachText::GetABCTextOfGeneralLine(AType, false, ALength, AText, ATextPos));
    // The angle is kept in the item's transform, because the line's text has no place for it.
    item.Text.Transform.FromRotateAngle(ARotateAngle);
    return CanEditAttachText(AModel, setAdd, ABasicIndex, -1, item, TextReplaceItem);
}

// The line is as long as the note's ink is high and is turned by -90 degrees, so it stands upright
// beside the note.
bool CanAddVertWaveline(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TVyx4Symbol *note = AModel.Basic_IsNote(ABasicIndex) ? AModel.Basic_GetSymbol(ABasicIndex) : nullptr;
    if (!note)
        return false;
    const TGPSizeF digit = note->DigitSize();
    // The ink bounds give both the length and the place, so a note with taller ink gets a longer
    // line.
    const TGPRectF bounds = note->Bounds();
    // A digit of no size would make the offsets infinite.
    if (!(digit.Width > 0.0f) || !(digit.Height > 0.0f))
        return false;
    // Both offsets are in digit units. With bounds.X at -4 and a digit 8 wide, X is -0.5 - 0.5 =
    // -1, half a digit left of the ink's edge. With bounds.Y at -20 and a digit 10 high, Y is -20
    // * 0.5 / 10 = -1, half of the ink's top.
    return GeneralLineSymbol_CanAdd_BasicIndex(AModel, ABasicIndex, gltWaveline, bounds.Height, QString(), fztpMiddle,
                                               -90.0f, bounds.X / digit.Width - 0.5f, bounds.Y * 0.5f / digit.Height,
                                               TextReplaceItem);
}

bool CanAddVertWaveline_Highlight(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                  TrecVyx4Highlight &NewHighlight)
{
    // The current highlight is handed back unless the add is planned; only then does it move to
    // the new attachment.
    NewHighlight = AModel.InternalStatus.Highlight;
    if (!CanAddVertWaveline(AModel, AModel.Highlight_GetBasicIndex(), TextReplaceItem))
        return false;
    NewHighlight = AModel.GetNewHighlightForAddAttachments();
    return true;
}

// Appends a copy of a section item at another symbol. The source is left alone, so a move needs a
// delete besides this.
bool CanDuplicateAttachmentsSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachments_Source, int32_t NewBasicIndex,
                                   const TGPPointF &NewOffsetCoef, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // The source must be an item of the attachments section. A volta on a barline or a lyric has
    // no such item to copy.
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachments_Source);
    if (!source || !AModel.Attach_IsAttachments(AAttachments_Source) || !AModel.Basic_CheckIndex(NewBasicIndex) ||
        !AModel.ABCBuffer())
        return false;
    const TrecVyx4HorzLocation location =
        AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(NewBasicIndex);
    if (!location.IsValid())
        return false;
    TrecVyx4SectionItem_Attachments copy = *source;
    // The place and the offset are the only fields that differ from the source; leaving out the
    // first would put the copy on the old symbol.
    copy.Header.HorzLocation = location;
    copy.Header.OffsetCoef = NewOffsetCoef;
    TextReplaceItem = AModel.ABCBuffer()->SectionAttachments_AddItem(copy);
    return !TextReplaceItem.IsInvalid();
}

bool CanDuplicateAttachmentsSymbol_Highlight(const TVyx4SimpleBuffer &AModel, int32_t NewBasicIndex,
                                             const TGPPointF &NewOffsetCoef,
                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                             TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    // The kind of the attachment does not matter here, since the copy keeps its source's kind. The
    // target comes from the caller and not from the highlight.
    if (!AModel.Highlight_IsAttach() || !CanDuplicateAttachmentsSymbol(AModel, AModel.Highlight_GetAttachIndex(),
                                                                       NewBasicIndex, NewOffsetCoef, TextReplaceItem))
        return false;
    NewHighlight = AModel.GetNewHighlightForAddAttachments();
    return true;
}

// Gives a list because a voice arc is written as two marks in the text, at its start and at its
// end, while other symbols need one deletion.
bool CanDeleteAttachSymbol(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                           TVyx4ABCTextReplaceItems &TextReplaceItems)
{
    TextReplaceItems.clear();
    if (!AModel.Attach_CheckIndex(AAttachIndex))
        return false;
    TrecVyx4ABCTextReplaceItem item;
    if (AModel.Attach_IsArc(AAttachIndex)) {
        TQvRange start, end;
        // Both ranges are looked up before anything is added, so a refusal leaves the list empty
        // and not half filled.
        AModel.GetABCTextRangeForArc_FromArcAttachIndex(AAttachIndex, start, end);
        // Half a voice arc left behind would join whatever mark comes next.
        if (start.IsInvalidOrEmpty() || end.IsInvalidOrEmpty())
            return false;
        item.InitializeForDelete(start);
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        item.InitializeForDelete(end);
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        return true;
    }
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachIndex, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    // One range is enough from here on: the arcs with two marks have returned above.
    item.InitializeForDelete(range);
    // An item of the attachments section goes with its line; a volta or a lyric stands
    // among other words.
    if (AModel.Attach_IsAttachments(AAttachIndex))
        PlanBlanks_DeleteLineWithLineBreak(AModel, item);
    ABC_TextReplaceItems_Add(TextReplaceItems, item);
    return true;
}

bool CanDeleteAttachSymbol_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                     TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItems.clear();
    if (!AModel.Highlight_IsAttach())
        return false;
    // The index is kept because the model is not changed by planning: the questions below are
    // still about the score before the deletion.
    const int32_t a = AModel.Highlight_GetAttachIndex();
    if (!CanDeleteAttachSymbol(AModel, a, TextReplaceItems))
        return false;
    // Deleting a lyric before another: after the rebuild the same index names the next one.
    if (!(AModel.Attach_IsLyric(a) && AModel.Attach_IsLyric(a + 1)))
        NewHighlight.InitializeToBasic(AModel.Attach_GetBasicIndex(a));
    // With lyrics at attach indices 12 and 13, deleting 12 keeps the highlight at 12, where the
    // old 13 will stand. In the other cases it has gone to the symbol the deleted one hung on.
    return true;
}

bool CanChangeAttachArc_TupletNumber(const TVyx4SimpleBuffer &AModel, int32_t AAttachArc, int32_t Value,
                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // Two views of the same arc are needed: the drawn symbol tells whether it is full, the section
    // item holds the number to change. An arc that is only a left or right part is refused.
    const auto *arc = Symbol_As<TVyx4SymbolAttachArc>(AModel.Attach_GetSymbol(AAttachArc));
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachArc);
    if (!arc || !arc->IsFull() || !source)
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    // Value is written as given. The rest of the item is a copy, so shape and place are not
    // touched.
    item.Arc.TupletNumber = Value;
    return CanEditAttachArc(AModel, setChange, -1, AAttachArc, item, TextReplaceItem);
}

bool CanChangeAttachArc_TupletNumber_Highlight(const TVyx4SimpleBuffer &AModel, int32_t Value,
                                               TrecVyx4ABCTextReplaceItem &TextReplaceItem,
                                               TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    TextReplaceItem.SetToInvalid();
    // The number goes to one arc, so a selection refuses the command even when an arc is
    // highlighted. The highlight stays on the arc because a change keeps its index.
    if (!AModel.InternalStatus.Selection.IsEmpty() || !AModel.Highlight_IsAttachArc())
        return false;
    return CanChangeAttachArc_TupletNumber(AModel, AModel.Highlight_GetAttachIndex(), Value, TextReplaceItem);
}

// The barline a volta over measures from AFirstMeasure on is written on: the first symbol
// of that measure when it is a barline, else the closing symbol of the measure before;
// -1 when neither is a barline.
static int32_t AttachmentsEdit_VoltaHeaderBarline(const TVyx4SimpleBuffer &AModel, int32_t AFirstMeasure)
{
    // The start of the measure is looked at first, so a barline that opens the measure wins over
    // the one that closes the measure before.
    const int32_t first = AModel.Measure_GetFirstBasicIndex(AFirstMeasure);
    if (AModel.Basic_IsBarline(first))
        return first;
    // The first measure has no measure before it whose closing barline could carry the volta.
    if (AFirstMeasure <= 0)
        return -1;
    const int32_t before = AModel.Measure_GetLastBasicIndex(AFirstMeasure - 1);
    return AModel.Basic_IsBarline(before) ? before : -1;
}

// The edit type decides which arguments count: a change or remove reads AFangZi and ignores the
// measures, an add reads MeasureRange and ignores AFangZi.
bool CanEditFangZi_MeasureRange(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                const TQvRange &MeasureRange, int32_t AFangZi, const QString &NewText_ABC,
                                TVyx4ABCTextReplaceItems &TextReplaceItems, bool bRemoveDuplicateWhenAdd)
{
    TextReplaceItems.clear();
    TrecVyx4ABCTextReplaceItem item;
    if (AEditType == setChange || AEditType == setRemove) {
        // This asks for the volta on a barline, not for the section item of
        // AttachmentsEdit_FangZi.
        if (!AModel.Attach_IsFangZi(AFangZi))
            return false;
        const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AFangZi, TGPPointF());
        if (range.IsInvalidOrEmpty())
            return false;
        // The volta's text ends at a blank: the one after it stays, and one is written only
        // where the text runs on into the next word.
        QString text;
        // For a remove the text stays empty, so the replacement below deletes the range.
        if (AEditType == setChange) {
            // The opening bracket is part of the range being replaced, so it is written again;
            // NewText_ABC comes without it.
            text = QStringLiteral("[") + NewText_ABC;
            const TVyx4ABCBuffer *buffer = AModel.ABCBuffer();
            // The sum is taken in 64 bits so that it cannot overflow. For a volta at 10 with
            // length 2 it is 12, the first character after it. At the end of the text there is no
            // such character, and no blank is added.
            const int64_t end = int64_t(range.StartIndex) + range.Length;
            if (buffer && end < buffer->ABCText().size() &&
                !ABC_IsSeparatorChar(buffer->ABCText().at(qsizetype(end)).unicode()))
                text += u' ';
        }
        item.Initialize(range, text);
        ABC_TextReplaceItems_Add(TextReplaceItems, item);
        return true;
    }
    // A volta cannot start at measure 0, and every measure of the range must exist.
    if (AEditType != setAdd || !AModel.Measure_CheckIndex(MeasureRange) || MeasureRange.StartIndex <= 0)
        return false;
    // The last measure of the range, not the one past it: start 4 and length 2 give 5.
    const int32_t lastMeasure = MeasureRange.StartIndex + MeasureRange.Length - 1;
    const auto *closing =
        Symbol_As<TVyx4SymbolBarline>(AModel.Basic_GetSymbol(AModel.Measure_GetLastBasicIndex(lastMeasure)));
    // The volta's end is decided by the barline that closes the last measure, so a measure that
    // ends in another symbol, or in a barline that cannot end a volta, is refused.
    if (!closing || !closing->CanEndWithFangZi())
        return false;
    // Compares the new range with each volta the score already has. Entries without a valid range
    // are skipped.
    for (const TrecVyx4FangZiInfoItem &volta : AModel.FangZiInfoArray) {
        const TQvRange &r = volta.MeasureIndexRange;
        if (!r.IsValid())
            continue;
        // With the flag set, adding the same range again works as a switch: the old volta is
        // removed and none is added. Without it, the equal range falls through to the overlap test
        // and is refused.
        if (r.StartIndex == MeasureRange.StartIndex && r.Length == MeasureRange.Length && bRemoveDuplicateWhenAdd) {
            const int32_t header = AttachmentsEdit_VoltaHeaderBarline(AModel, r.StartIndex);
            // Just the volta's token on the barline is deleted; the barline stays.
            const TQvRange text =
                AModel.GetABCTextRangeFromBasicSymbolAndTokenType(AModel.Basic_GetSymbol(header), ttBarline_FangZi);
            if (text.IsInvalidOrEmpty())
                return false;
            item.InitializeForDelete(text);
            ABC_TextReplaceItems_Add(TextReplaceItems, item);
            return true;
        }
        // Both ends are one past the last measure, so voltas may touch. An old one over measures 4
        // and 5 ends at 6: a new one from 6 passes, since 6 < 6 is false, and one from 5 is
        // refused.
        const int64_t end = int64_t(r.StartIndex) + r.Length, newEnd = int64_t(MeasureRange.StartIndex) + MeasureRange.Length;
        if (r.StartIndex < newEnd && MeasureRange.StartIndex < end)
            return false;
    }
    // The header barline is looked for only after the range has passed, because the switch above
    // finds its own.
    const int32_t header = AttachmentsEdit_VoltaHeaderBarline(AModel, MeasureRange.StartIndex);
    const auto *barline = Symbol_As<TVyx4SymbolBarline>(AModel.Basic_GetSymbol(header));
    if (!barline)
        return false;
    // A copy of the barline's record with a new volta. The edit set passed below names the volta
    // as the part to edit.
    TrecVyx4SymbolBarline rec = barline->SymbolRec;
    rec.FangZi.Initialize(NewText_ABC);
    return CanEditSymbol_Barline(AModel, setChange, header, TextReplaceItems, rec, BarlineEditSet(seetbFangZi));
}

bool CanAddFangZi_Selection(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType, const QString &NewText_ABC,
                            TVyx4ABCTextReplaceItems &TextReplaceItems, TrecVyx4Selection &NewSelection)
{
    (void)AEditType; // the selection form always adds
    TextReplaceItems.clear();
    // Handed back unchanged when the add is refused, so the user keeps the selection and can try
    // again.
    NewSelection = AModel.InternalStatus.Selection;
    if (AModel.InternalStatus.Selection.IsEmpty())
        return false;
    TQvRange measures;
    // A selection of symbols is turned into the measures it covers. The false in the call below
    // means that a volta over the same measures is refused, not removed.
    AModel.Selection_GetMeasureRange(measures);
    if (!CanEditFangZi_MeasureRange(AModel, setAdd, measures, -1, NewText_ABC, TextReplaceItems, false))
        return false;
    // Once the volta is planned the selection is replaced by an empty one.
    AModel.Selection_GetEmpty(NewSelection);
    return true;
}

bool CanChangeOrRemoveFangZi_Highlight(const TVyx4SimpleBuffer &AModel, TVyx4SymbolEditType AEditType,
                                       const QString &NewText_ABC, TVyx4ABCTextReplaceItems &TextReplaceItems,
                                       TrecVyx4Highlight &NewHighlight)
{
    // An add is refused here because it needs measures, and a highlight gives only one attachment.
    // The invalid range passed on is not read for a change or remove.
    TextReplaceItems.clear();
    NewHighlight = AModel.InternalStatus.Highlight;
    if (AModel.Highlight_IsEmpty() || AEditType == setAdd ||
        !CanEditFangZi_MeasureRange(AModel, AEditType, TQvRange::Invalid(), AModel.Highlight_GetAttachIndex(),
                                    NewText_ABC, TextReplaceItems, false))
        return false;
    // The highlight is dropped after a change as well as after a remove, unlike in the section
    // items' edit family, where a change keeps it.
    NewHighlight.Clear();
    return true;
}

// Steps the highlight through a symbol and what is attached to it. With symbol 5 carrying
// attachments 11 and 12, repeated calls go 5, 11, 12 and back to 5.
bool CanToggleHighlight_BasicAndAttach(const TVyx4SimpleBuffer &AModel, TrecVyx4Highlight &NewHighlight)
{
    NewHighlight = AModel.InternalStatus.Highlight;
    const TrecVyx4Highlight &h = AModel.InternalStatus.Highlight;
    if (h.IsEmpty()) {
        // The remembered highlight belongs to whichever score was shown last.
        const TrecVyx4Highlight last = TVyx4SimpleBuffer::LastNonEmtpyHighlight_Get();
        // The index is checked against this score for each kind of highlight before it is used,
        // because in a shorter score it could lie past the end. The check proves that the index
        // exists here, not that it names the same symbol.
        const bool bHere = (last.IsBasic() && AModel.Basic_CheckIndex(last.BasicIndex)) ||
                           (last.IsAttach() && AModel.Attach_CheckIndex(last.AttachIndex)) ||
                           (last.IsPage() && AModel.PageBuffer_CheckIndex(last.PageSymbolIndex));
        if (!bHere)
            return false;
        NewHighlight = last;
        return true;
    }
    std::vector<int32_t> list;
    if (h.IsBasic()) {
        AModel.GetAttachIndexArray(h.BasicIndex, list);
        // A symbol without attachments has nowhere to go, and NewHighlight still holds the current
        // highlight.
        if (list.empty())
            return false;
        NewHighlight.InitializeToAttach(list.front());
        return true;
    }
    // What is left besides a basic or attach highlight, such as a page symbol, has no ring to step
    // through.
    if (!h.IsAttach())
        return false;
    // The symbol the attachment hangs on gives the list, so the order is the same whichever member
    // of the ring is highlighted.
    const int32_t b = AModel.Attach_GetBasicIndex(h.AttachIndex);
    AModel.GetAttachIndexArray(b, list);
    const auto it = std::find(list.begin(), list.end(), h.AttachIndex);
    if (it == list.end())
        return false;
    // The last attachment leads back to the symbol itself, which closes the ring. Without this
    // test the next iterator would be the end of the list and could not be read.
    if (it + 1 == list.end())
        NewHighlight.InitializeToBasic(b);
    else
        NewHighlight.InitializeToAttach(*(it + 1));
    return true;
}
