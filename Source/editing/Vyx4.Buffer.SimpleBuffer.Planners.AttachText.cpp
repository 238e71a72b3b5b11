// Attach texts that carry one special element (a bar number, a circled or plain numbered
// note, a chord name with octave tags, an extend glyph) stepped up or down by one key,
// a text's colour, and a new bar number that continues the numbering.
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.AttachText.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Attachments.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <algorithm>
#include <climits>

// The common end of the steps: the item's text replaced by AText (escapes kept) and
// planned as a change of the same attach text.
static bool AttachText_PlanNewText(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, const QString &AText,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // An index with no section item behind it gives nothing to edit, so the step is refused before
    // any text is built.
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!source)
        return false;
    // The model is const, so the step edits a copy. The header with its place and offset travels
    // along and only the text is set anew.
    TrecVyx4SectionItem_Attachments item = *source;
    // AText must arrive escaped. A caller that holds plain text, such as the first-character step,
    // runs ABC_EscapeText first, while callers that build a brace tag pass it as it is.
    item.Text.SetABCTextFromEscapedText(AText);
    // A change does not use the basic index, hence the -1. CanEditAttachText still checks that the
    // old symbol and the new value are both texts before it writes the replacement.
    return CanEditAttachText(AModel, setChange, -1, AAttachIndex, item, TextReplaceItem);
}

// Works on the first UTF-16 unit alone: "A1" becomes "B1" going up and "@1" going down, and the
// rest of the text is carried over.
bool CanChangeAttachText_NormalText_ChangeFirstChar(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex,
                                                    bool bDecrease, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString text;
    if (!AModel.Attach_IsAttachText_NormalText(AAttachIndex, text) || text.isEmpty())
        return false;
    const char16_t first = text.at(0).unicode();
    // The sum is an int and the cast wraps it: 0xFFFF plus 1 gives 0, and 0 minus 1 gives 0xFFFF,
    // so the test below refuses both ends. U+D7FF going up lands on the surrogate U+D800 and is
    // refused too, as is a text that already starts with a surrogate pair.
    const char16_t next = char16_t(first + (bDecrease ? -1 : 1));
    // A surrogate half alone, or NUL, is no character the score text can keep.
    if (next == 0 || QChar::isSurrogate(next) || QChar::isSurrogate(first) ||
        (bDecrease ? first == 0 : first == 0xFFFF))
        return false;
    text[0] = QChar(next);
    // The text is plain at this point, and the new first character may be one that the notation
    // reads as syntax, so it is escaped before it goes to the common end.
    return AttachText_PlanNewText(AModel, AAttachIndex, ABC_EscapeText(text), TextReplaceItem);
}

// Takes the tag's parameter apart, moves its pitch one natural step and writes the whole tag
// again, so blanks around the commas are not kept.
bool CanChangeAttachText_NoteWithCircle(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                        TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString parameter;
    if (!AModel.Attach_IsAttachText_NoteWithCircle(AAttachIndex, parameter))
        return false;
    QStringList parts = parameter.split(u',');
    for (QString &part : parts)
        part = part.trimmed();
    if (parts.isEmpty())
        return false;
    TVyx4Pitches pitches;
    // The text may parse to several pitches; the first one is the note that is stepped and written
    // back.
    ABC_ParsePitchesFromNoteText(parts[0], pitches);
    if (pitches.empty())
        return false;
    TrecVyx4Pitch pitch = pitches[0];
    bool bNumber = false;
    // bNumber stays false when the second part is missing or is not an integer, and the new tag
    // then gets 0. A parameter ending in ",3" keeps its 3.
    const int32_t number = parts.size() > 1 ? parts[1].toInt(&bNumber) : 0;
    // Past the outermost octaves the step is refused and the text stays as it was.
    if (bDecrease)
        pitch.Adjust_Natural_1th_Down();
    else
        pitch.Adjust_Natural_1th_Up();
    const QString text =
        QStringLiteral("{nwc:%1,%2}").arg(pitch.ToABCText()).arg(bNumber ? number : 0);
    return AttachText_PlanNewText(AModel, AAttachIndex, text, TextReplaceItem);
}

// The model fills a whole note record, and only its pitch is touched, so whatever else the record
// holds is written back by GetABCText_PureNote.
bool CanChangeAttachText_PureNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                  TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4MusicPureNote note;
    if (!AModel.Attach_IsAttachText_PureNote(AAttachIndex, note))
        return false;
    if (bDecrease)
        note.Pitch.Adjust_Natural_1th_Down();
    else
        note.Pitch.Adjust_Natural_1th_Up();
    // The note's own text reads back as a note only inside braces; bare it would be a
    // plain text "4" and the next step would find no note.
    return AttachText_PlanNewText(AModel, AAttachIndex, u'{' + TVyx4SymbolText::GetABCText_PureNote(note) + u'}',
                                  TextReplaceItem);
}

// Edits the stored text in place instead of rebuilding it from the parsed pitch, which is what
// keeps everything outside the brackets untouched.
bool CanChangeAttachText_Chord_SingleNote(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                          TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    TrecVyx4Pitch pitch;
    // The kind test needs somewhere to put the sub-style; the step itself does not use it.
    TVyx4NoteSubStyle sub = nssNormal;
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!AModel.Attach_IsAttachText_Chord_SingleNote(AAttachIndex, pitch, sub) || !source)
        return false;
    // Only the pitch inside the brackets changes: a sub-style written after them, or left
    // to the document's default, stays as the user had it.
    QString text = source->Text.GetABCText();
    // In "[5]x" open is 0 and close is 2, so the replace below covers one character from position
    // 1 and leaves both brackets and the x. The search for "]" starts at the "[", so a stray "]"
    // before it is not taken.
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open);
    if (close < 0)
        return false;
    // Past the outermost octaves the step is refused.
    if (!(bDecrease ? pitch.Adjust_Natural_1th_Down() : pitch.Adjust_Natural_1th_Up()))
        return false;
    text.replace(open + 1, close - open - 1, pitch.ToABCText());
    return AttachText_PlanNewText(AModel, AAttachIndex, text, TextReplaceItem);
}

// Parses the shown number, adds or subtracts one and writes it with the same frame value.
bool CanChangeAttachText_BarNumber(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString number;
    int32_t frame = 0;
    if (!AModel.Attach_IsAttachText_BarNumber(AAttachIndex, number, frame))
        return false;
    bool bInteger = false;
    const int32_t value = number.trimmed().toInt(&bInteger);
    // Signed overflow is undefined, so the largest value cannot go up nor the smallest down. Zero
    // is no limit: going down from 0 gives -1. A number with other characters in it, such as "5a",
    // is refused.
    if (!bInteger || value == (bDecrease ? INT32_MIN : INT32_MAX))
        return false;
    // The width is the trimmed length with a floor of two: "7" asks for 2 digits and "007" for 3.
    // A minus sign counts as one of the characters.
    const int32_t digits = std::max<int32_t>(2, int32_t(number.trimmed().size()));
    return AttachText_PlanNewText(AModel, AAttachIndex,
                                  TVyx4SymbolText::GetABCText_BarNumber(value + (bDecrease ? -1 : 1), frame, digits),
                                  TextReplaceItem);
}

// The name from the kind test only proves that this is a chord name; the tags are replaced in the
// item's own text.
bool CanChangeAttachText_ChordName(const TVyx4SimpleBuffer &AModel, int32_t AAttachIndex, bool bDecrease,
                                   TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    QString name;
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachIndex);
    if (!AModel.Attach_IsAttachText_ChordName(AAttachIndex, name) || !source)
        return false;
    QString text = source->Text.GetABCText();
    // One pass per tag, in the order that moves each tag once: upwards from the top.
    for (const char16_t o : {u'o', u'O'})
        for (int k = 0; k < 6; ++k) {
            // Going up, the passes run 6 to 7, 5 to 6, down to 1 to 2, so "[o3]" becomes "[o4]"
            // after the pass for 4 is over. In the opposite order "[o1]" would be carried all the
            // way to "[o7]". Going down they run 2 to 1 up to 7 to 6 for the same reason. There is
            // no pass for 7 going up or 1 going down, so those tags stay.
            const int from = bDecrease ? 2 + k : 6 - k;
            const int to = bDecrease ? from - 1 : from + 1;
            text.replace(QStringLiteral("[%1%2]").arg(QChar(o)).arg(from), QStringLiteral("[%1%2]").arg(QChar(o)).arg(to));
        }
    TrecVyx4SectionItem_Attachments item = *source;
    item.Text.SetABCText(text);
    return CanEditAttachText(AModel, setChange, -1, AAttachIndex, item, TextReplaceItem);
}

bool CanEditAttachExtend_ChangeFirstChar(const TVyx4SimpleBuffer &AModel, int32_t AAttachExtend, bool bPrevChar,
                                         TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachExtend);
    if (!AModel.Attach_IsAttachExtend(AAttachExtend) || !source)
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    // The glyph is changed in the copy, and a false result means there is no neighbour to step to,
    // so nothing is planned.
    if (!(bPrevChar ? item.Extend.EditFirstChar_Prev() : item.Extend.EditFirstChar_Next()))
        return false;
    return CanEditAttachExtend(AModel, setChange, -1, AAttachExtend, item, TextReplaceItem);
}

// Wraps a step so that it takes its attach index from the highlight. The wrapped step does the
// kind check, so a highlight on another kind of symbol is refused there. No new highlight is
// handed back because a change keeps the index.
#define KV_ATTACHTEXT_HIGHLIGHT(Name)                                                                                  \
    bool Name##_Highlight(const TVyx4SimpleBuffer &AModel, bool bFlag, TrecVyx4ABCTextReplaceItem &TextReplaceItem)    \
    {                                                                                                                  \
        TextReplaceItem.SetToInvalid();                                                                                \
        return !AModel.Highlight_IsEmpty() && Name(AModel, AModel.Highlight_GetAttachIndex(), bFlag, TextReplaceItem); \
    }

KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_NormalText_ChangeFirstChar)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_NoteWithCircle)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_PureNote)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_Chord_SingleNote)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_BarNumber)
KV_ATTACHTEXT_HIGHLIGHT(CanChangeAttachText_ChordName)
KV_ATTACHTEXT_HIGHLIGHT(CanEditAttachExtend_ChangeFirstChar)

#undef KV_ATTACHTEXT_HIGHLIGHT

bool CanChangeColor_AttachText(const TVyx4SimpleBuffer &AModel, int32_t AAttachText, TGPColor NewColor,
                               TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // Plans the replacement directly, without CanEditAttachText, so the index, the kind and the
    // text range are checked here.
    TextReplaceItem.SetToInvalid();
    const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(AAttachText);
    if (!AModel.Attach_CheckIndex(AAttachText) || !source || !source->IsText())
        return false;
    const TQvRange range = AModel.GetABCTextRangeFromAttachIndex(AAttachText, TGPPointF());
    if (range.IsInvalidOrEmpty())
        return false;
    TrecVyx4SectionItem_Attachments item = *source;
    // With 0 the text is marked automatic and still gets a concrete colour, the page's foreground.
    // Any other value switches automatic off.
    item.Text.bAutoColor = NewColor == 0;
    item.Text.Color = NewColor != 0 ? NewColor : ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd();
    TextReplaceItem.Initialize(range, item.ToABCText());
    return true;
}

bool CanAddBarNumber_FromBasicIndex(const TVyx4SimpleBuffer &AModel, int32_t ABasicIndex,
                                    TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    // Two counts are needed: the measure index gives the number used when no earlier bar number
    // exists, the system measure index gives the distance from an earlier one.
    const int32_t measure = AModel.GetMeasureIndexFromBasicIndex(ABasicIndex);
    const int32_t systemMeasure = AModel.System_GetSystemMeasureIndexFromBasicIndex(ABasicIndex);
    if (!AModel.Basic_CheckIndex(ABasicIndex) || measure < 0 || systemMeasure < 0 || !AModel.ABCBuffer())
        return false;
    const TrecVyx4HorzLocation location =
        AModel.GetAbsHorzLocationFromBasicIndex_BarlineAndNoteOrBasicIndex(ABasicIndex);
    if (!location.IsValid())
        return false;
    TrecVyx4SectionItem_Attachments item;
    item.SetToDefaultForText();
    item.Header.HorzLocation = location;
    item.Header.OffsetCoef = TGPPointF(0.0f, -2.0f);
    // This is the fallback, kept when the search below finds nothing. The measure index gives a
    // count to which one is added.
    item.Text.InitializeToBarNumber(AModel.GetBarNumberWithLongRestFromMeasureIndex(measure) + 1, 1, 0);
    // The last earlier bar number sets the look and the count goes on from it.
    bool bFound = false;
    // Walks back symbol by symbol from the one before, so the nearest usable bar number wins.
    // Texts of other kinds and bar numbers that are not integers are passed over and the search
    // goes on.
    for (int32_t b = ABasicIndex - 1; b >= 0 && !bFound; --b)
        for (int32_t a : AModel.Attach_GetAttachmentsArray(b, sbstAttachText)) {
            QString number;
            int32_t frame = 0;
            bool bInteger = false;
            if (!AModel.Attach_IsAttachText_BarNumber(a, number, frame))
                continue;
            const int32_t value = number.trimmed().toInt(&bInteger);
            const TrecVyx4SectionItem_Attachments *source = AModel.Attachments_GetItemPtr_FromAttachIndex(a);
            const int32_t from = AModel.System_GetSystemMeasureIndexFromBasicIndex(b);
            if (!bInteger || !source || from < 0)
                continue;
            // The range starts at the old number's measure and ends just before the new one. A 5
            // in system measure 4 continued in measure 7 spans measures 4 to 6, which gives 8 when
            // no long rest adds to the count.
            const int32_t offset = AModel.GetBarNumberOffset_WithLongRest(TQvRange::Create2(from, systemMeasure - 1));
            // Takes over the earlier item whole, its offset included, so the default offset set
            // above no longer counts. Only the place and the number are then replaced.
            item = *source;
            item.Header.HorzLocation = location;
            item.Text.SetABCText(TVyx4SymbolText::GetABCText_BarNumber(value + offset, frame, 2));
            bFound = true;
            break;
        }
    TextReplaceItem = AModel.ABCBuffer()->SectionAttachments_AddItem(item);
    return !TextReplaceItem.IsInvalid();
}

bool CanAddBarNumber_FromMeasure(const TVyx4SimpleBuffer &AModel, int32_t AMeasureIndex,
                                 TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    TextReplaceItem.SetToInvalid();
    if (!AModel.Measure_CheckIndex(AMeasureIndex))
        return false;
    // The number hangs on the measure's first note when there is one; a measure without notes uses
    // its first symbol, whatever that is.
    const int32_t note = AModel.Measure_GetFirstNote(AMeasureIndex);
    return CanAddBarNumber_FromBasicIndex(AModel, note >= 0 ? note : AModel.Measure_GetFirstBasicIndex(AMeasureIndex),
                                          TextReplaceItem);
}

bool CanAddBarNumber_Caret(const TVyx4SimpleBuffer &AModel, TrecVyx4ABCTextReplaceItem &TextReplaceItem)
{
    // A selection leaves no single measure to number, so the caret form works only while the
    // selection is empty.
    TextReplaceItem.SetToInvalid();
    return AModel.InternalStatus.Selection.IsEmpty() &&
           CanAddBarNumber_FromMeasure(AModel, AModel.GetMeasureIndexOfCaret(), TextReplaceItem);
}
