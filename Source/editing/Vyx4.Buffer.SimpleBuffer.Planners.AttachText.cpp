// Attach texts that carry one special element (a bar number, a circled or plain numbered
// note, a chord name with octave tags, an extend glyph) stepped up or down by one key,
// a text's colour, and a new bar number that continues the numbering.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "symbols/Vyx4.Symbol.Text.h"
#include "textformat/Vyx4.ABC.Buffer.h"
#include "textformat/Vyx4.ABC.Common.h"
#include "textformat/Vyx4.ABC.SymbolNote.h"

#include <algorithm>
#include <climits>

// The common end of the steps: the item's text replaced by AText (escapes kept) and
// planned as a change of the same attach text.
static bool AttachText_PlanNewText(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const QString &AText,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!source)
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    item.Text.SetABCTextFromEscapedText(AText);
    return AModel.CanEditAttachText(setChange, -1, AAttachIndex, item, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_NormalText_ChangeFirstChar(int32_t AAttachIndex, bool bDecrease,
                                                                       TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString text;
    if (!Attach_IsAttachText_NormalText(AAttachIndex, text) || text.isEmpty())
        return false;
    const char16_t first = text.at(0).unicode();
    const char16_t next = char16_t(first + (bDecrease ? -1 : 1));
    // A surrogate half alone, or NUL, is no character the score text can keep.
    if (next == 0 || QChar::isSurrogate(next) || QChar::isSurrogate(first) ||
        (bDecrease ? first == 0 : first == 0xFFFF))
        return false;
    text[0] = QChar(next);
    return AttachText_PlanNewText(*this, AAttachIndex, ABC_EscapeText(text), TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_NoteWithCircle(int32_t AAttachIndex, bool bDecrease,
                                                           TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString parameter;
    if (!Attach_IsAttachText_NoteWithCircle(AAttachIndex, parameter))
        return false;
    QStringList parts = parameter.split(u',');
    for (QString &part : parts)
        part = part.trimmed();
    if (parts.isEmpty())
        return false;
    TVyx4Pitches pitches;
    ABC_ParsePitchesFromNoteText(parts[0], pitches);
    if (pitches.empty())
        return false;
    TrecVyx4Pitch pitch = pitches[0];
    bool bNumber = false;
    const int32_t number = parts.size() > 1 ? parts[1].toInt(&bNumber) : 0;
    // Past the outermost octaves the step is refused and the text stays as it was.
    if (bDecrease)
        pitch.Adjust_Natural_1th_Down();
    else
        pitch.Adjust_Natural_1th_Up();
    const QString text =
        QStringLiteral("{nwc:%1,%2}").arg(pitch.ToABCText()).arg(bNumber ? number : 0);
    return AttachText_PlanNewText(*this, AAttachIndex, text, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_PureNote(int32_t AAttachIndex, bool bDecrease,
                                                     TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4MusicPureNote note;
    if (!Attach_IsAttachText_PureNote(AAttachIndex, note))
        return false;
    if (bDecrease)
        note.Pitch.Adjust_Natural_1th_Down();
    else
        note.Pitch.Adjust_Natural_1th_Up();
    // The note's own text reads back as a note only inside braces; bare it would be a
    // plain text "4" and the next step would find no note.
    return AttachText_PlanNewText(*this, AAttachIndex, u'{' + TVyx4SymbolText::GetABCText_PureNote(note) + u'}',
                                  TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_Chord_SingleNote(int32_t AAttachIndex, bool bDecrease,
                                                             TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4Pitch pitch;
    TVyx4NoteSubStyle sub = nssNormal;
    const TrecVyx4SectionItem_Attachments *source = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Attach_IsAttachText_Chord_SingleNote(AAttachIndex, pitch, sub) || !source)
        return false;
    // Only the pitch inside the brackets changes: a sub-style written after them, or left
    // to the document's default, stays as the user had it.
    QString text = source->Text.GetABCText();
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
    if (close < 0)
        return false;
    // Past the outermost octaves the step is refused.
    if (!(bDecrease ? pitch.Adjust_Natural_1th_Down() : pitch.Adjust_Natural_1th_Up()))
        return false;
    text.replace(open + 1, close - open - 1, pitch.ToABCText());
    return AttachText_PlanNewText(*this, AAttachIndex, text, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_BarNumber(int32_t AAttachIndex, bool bDecrease,
                                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString number;
    int32_t frame = 0;
    if (!Attach_IsAttachText_BarNumber(AAttachIndex, number, frame))
        return false;
    bool bInteger = false;
    const int32_t value = number.trimmed().toInt(&bInteger);
    if (!bInteger || value == (bDecrease ? INT32_MIN : INT32_MAX))
        return false;
    const int32_t digits = std::max<int32_t>(2, int32_t(number.trimmed().size()));
    return AttachText_PlanNewText(*this, AAttachIndex,
                                  TVyx4SymbolText::GetABCText_BarNumber(value + (bDecrease ? -1 : 1), frame, digits),
                                  TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanChangeAttachText_ChordName(int32_t AAttachIndex, bool bDecrease,
                                                      TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    QString name;
    const TrecVyx4SectionItem_Attachments *source = Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!Attach_IsAttachText_ChordName(AAttachIndex, name) || !source)
        return false;
    QString text = source->Text.GetABCText();
    // One pass per tag, in the order that moves each tag once: upwards from the top.
    for (const char16_t o : {u'o', u'O'})
        for (int k = 0; k < 6; ++k) {
            const int from = bDecrease ? 2 + k : 6 - k;
            const int to = bDecrease ? from - 1 : from + 1;
            text.replace(QStringLiteral("[%1%2]").arg(QChar(o)).arg(from), QStringLiteral("[%1%2]").arg(QChar(o)).arg(to));
        }
    TrecVyx4SectionItem_Attachments item = *source;
    item.Text.SetABCText(text);
    return CanEditAttachText(setChange, -1, AAttachIndex, item, TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanEditAttachExtend_ChangeFirstChar(int32_t AAttachExtend, bool bPrevChar,
                                                            TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = Attachments_GetItemPtr_FromAttachIndex(AAttachExtend);
    if (!Attach_IsAttachExtend(AAttachExtend) || !source)
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    if (!(bPrevChar ? item.Extend.EditFirstChar_Prev() : item.Extend.EditFirstChar_Next()))
        return false;
    return CanEditAttachExtend(setChange, -1, AAttachExtend, item, TextReplaceItem);
}

#define KV_ATTACHTEXT_HIGHLIGHT(Name)                                                                                 \
    bool TVyx4SimpleBuffer::Name##_Highlight(bool bFlag, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const          \
    {                                                                                                                 \
        TextReplaceItem.SetToInvalid();                                                                               \
        return !Highlight_IsEmpty() && Name(Highlight_GetAttachIndex(), bFlag, TextReplaceItem);                     \
    }

KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_NormalText_ChangeFirstChar)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_NoteWithCircle)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_PureNote)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_Chord_SingleNote)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_BarNumber)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_ChordName)
KV_ATTACHTEXT_HIGHLIGHT(CanEditAttachExtend_ChangeFirstChar)

#undef KV_ATTACHTEXT_HIGHLIGHT

bool TVyx4SimpleBuffer::CanChangeColor_AttachText(int32_t AAttachText, TGPColor NewColor,
                                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = Attachments_GetItemPtr_FromAttachIndex(AAttachText);
    if (!Attach_CheckIndex(AAttachText) || !source || !source->IsText())
        return false;
    const TQvRange range = GetABCTextRangeFromAttachIndex(AAttachText, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    item.Text.bAutoColor = NewColor == 0;
    item.Text.Color = NewColor != 0 ? NewColor : ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    TextReplaceItem.Initialize(range, item.ToABCText());
    return true;
}

bool TVyx4SimpleBuffer::CanAddBarNumber_FromBasicIndex(int32_t ABasicIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    const int32_t measure = GetMeasureIndexFromBasicIndex(ABasicIndex);
    const int32_t systemMeasure = System_GetSystemMeasureIndexFromBasicIndex(ABasicIndex);
    if (!Basic_CheckIndex(ABasicIndex) || measure < 0 || systemMeasure < 0 || !FABCBuffer)
        return false;
    const TrecVyx4HorzLocation location = GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!location.IsValid())
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Header.HorzLocation = location;
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.0f);
    item.Text.InitializeToBarNumber(GetBarNumberWithLongRestFromMeasureIndex(measure) + 1, 1, 0);
    // The last earlier bar number sets the look and the count goes on from it.
    bool bFound = false;
    for (int32_t b = ABasicIndex - 1; b >= 0 && !bFound; --b)
        for (int32_t a : Attach_GetAttachmentsArray(b, sbstAttachText)) {
            QString number;
            int32_t frame = 0;
            bool bInteger = false;
            if (!Attach_IsAttachText_BarNumber(a, number, frame))
                continue;
            const int32_t value = number.trimmed().toInt(&bInteger);
            const TrecVyx4SectionItem_Attachments *source = Attachments_GetItemPtr_FromAttachIndex(a);
            const int32_t from = System_GetSystemMeasureIndexFromBasicIndex(b);
            if (!bInteger || !source || from < 0)
                continue;
            const int32_t offset = GetBarNumberOffset_WithLongRest(TQvRange::Create2(from, systemMeasure - 1));
            item = *source;
            item.Header.HorzLocation = location;
            item.Text.SetABCText(TVyx4SymbolText::GetABCText_BarNumber(value + offset, frame, 2));
            bFound = true;
            break;
        }
    TextReplaceItem = FABCBuffer->SectionAttachments_AddItem(item);
    return !TextReplaceItem.IsInvalid();
}

bool TVyx4SimpleBuffer::CanAddBarNumber_FromMeasure(int32_t AMeasureIndex, TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    if (!Measure_CheckIndex(AMeasureIndex))
        return false;
    const int32_t note = Measure_GetFirstNote(AMeasureIndex);
    return CanAddBarNumber_FromBasicIndex(note >= 0 ? note : Measure_GetFirstBasicIndex(AMeasureIndex), TextReplaceItem);
}

bool TVyx4SimpleBuffer::CanAddBarNumber_Caret(TrecVyx4ABCTextReplaceItem &TextReplaceItem) const
{
    TextReplaceItem.SetToInvalid();
    return InternalStatus.Selection.IsEmpty() && CanAddBarNumber_FromMeasure(GetMeasureIndexOfCaret(), TextReplaceItem);
}
