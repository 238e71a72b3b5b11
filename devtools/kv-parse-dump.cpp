// kv-parse-dump FILE.vyxabc
//
// Prints as JSON what the parsed document holds for a score file: the text's lines and
// comments, every line's type, each section's ranges and parse records, the lyric verses,
// the attachments and page items, the font check list, every voice parse record with
// whether writing its record gives back its own text, and the voice text that no token
// reader took. Ranges are [start, length] in the normalised text (a line break is one
// CR); an invalid range is [-1, 0].
//
// The field names are kept stable: readers of new kinds add fields, never rename them.
// A voice record whose kind has no writer yet says so in "roundTrip".
#include "core/KvTextFile.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SymbolAccompMarker.h"
#include "notation/Vyx4.ABC.SymbolBarline.h"
#include "notation/Vyx4.ABC.SymbolMeter.h"
#include "notation/Vyx4.ABC.SymbolNote.h"
#include "notation/Vyx4.ABC.SymbolReturn.h"
#include "notation/Vyx4.ABC.SymbolText.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Every range in the dump passes through here. An invalid range becomes a fixed pair, so whatever
// start and length it holds never reach the output, and a reader needs to test only for a start of
// -1.
QJsonArray RangeJson(const TQvRange &R)
{
    if (!R.IsValid())
        return QJsonArray{-1, 0};
    return QJsonArray{R.StartIndex, R.Length};
}

// The records of the voice kinds, by header type.
QString VoiceKindName(TVyx4ABCParseInfoType AType)
{
    // The name serves both as the key of the "recordsByKind" counts and as the "kind" of a voice
    // token, so the two always agree. All types not listed share the one name "Other" and are
    // counted together.
    switch (AType) {
    case pitMeter: return QStringLiteral("Meter");
    case pitNote: return QStringLiteral("Note");
    case pitBarline: return QStringLiteral("Barline");
    case pitAccompMarker: return QStringLiteral("AccompMarker");
    case pitText: return QStringLiteral("Text");
    case pitReturn: return QStringLiteral("Return");
    default: return QStringLiteral("Other");
    }
}

// The text the record's writer gives; false when that kind's writer is not part of the
// program yet. Each kind's writer joins here.
bool WriteVoiceRecord(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord, QString &AText)
{
    // Cleared first, so a false return leaves an empty text and not what the caller's string held
    // before.
    AText.clear();
    // The casts are tried in turn and the first that gives a record picks the writer. A note
    // returns at once; the other kinds go through the chain below.
    if (const auto *note = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Note>(ARecord)) {
        AText = note->ToABCText();
        return true;
    }
    if (const auto *meter = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Meter>(ARecord))
        AText = meter->ToABCText();
    else if (const auto *barline = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Barline>(ARecord))
        AText = barline->ToABCText();
    else if (const auto *marker = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_AccompMarker>(ARecord))
        AText = marker->ToABCText();
    else if (const auto *ret = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Return>(ARecord))
        AText = ret->ToABCText();
    else if (const auto *text = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(ARecord))
        AText = text->Value.ToABCText(false);
    else
        return false;
    // Reached only when a branch of the chain above has set the text. A new kind needs its branch
    // before the final else, or it is reported as having no writer.
    return true;
}

// What a voice record of the kinds beside the note holds ("record" of a voice token).
QJsonObject VoiceRecordJson(const TrecVyx4ABCParseInfo_VoiceRecord *ARecord)
{
    // Stays empty for a note and for any kind without a branch below; Dump then leaves the
    // "record" field out of the token.
    QJsonObject o;
    if (const auto *meter = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Meter>(ARecord)) {
        o[QStringLiteral("meter")] = meter->Value.Meter.ToABCString(false);
    } else if (const auto *barline = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Barline>(ARecord)) {
        // Written as the number of the enum value, so renumbering the bar line styles would change
        // the dump. The volta text appears only when the bar line carries one; a missing field
        // means there is none.
        o[QStringLiteral("style")] = int(barline->Value.BarlineStyle);
        if (barline->Value.FangZi.bWithFangZi)
            o[QStringLiteral("volta")] = barline->Value.FangZi.FangZiText;
    } else if (const auto *marker = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_AccompMarker>(ARecord)) {
        // A yes or no field: true for sctStart, false for any other marker type.
        o[QStringLiteral("start")] = marker->Value.aType == sctStart;
    } else if (const auto *ret = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Return>(ARecord)) {
        o[QStringLiteral("options")] = ret->Value.PrivateOptions.ToABCText();
    } else if (const auto *text = ABC_ParseInfoCast<TrecVyx4ABCParseInfo_Text>(ARecord)) {
        o[QStringLiteral("text")] = text->Value.Text_ABC;
        // One number per text element, in the order of the array, so the position in
        // "elementKinds" is the position of the element in the text.
        QJsonArray kinds;
        for (const TrecVyx4ABCParseInfo_TextElement &e : text->ElementArrayWithParseInfo)
            kinds.append(int(e.Element.aType));
        o[QStringLiteral("elementKinds")] = kinds;
    }
    return o;
}

// The three ranges that all the sections share. The caller adds the section's own fields to the
// returned object before storing it.
QJsonObject SectionJson(const TQvRange &AName, const TQvRange &AAll, const TQvRange &ALines)
{
    QJsonObject o;
    o[QStringLiteral("name")] = RangeJson(AName);
    o[QStringLiteral("all")] = RangeJson(AAll);
    o[QStringLiteral("lines")] = RangeJson(ALines);
    return o;
}

// Parts of the voice tokens that no reader took, as the reader kept them.
QJsonArray SkippedVoiceText(const TVyx4ABCBuffer &B)
{
    // Each entry carries both the range and the text it covers, so the list can be read without
    // the score file at hand.
    QJsonArray skipped;
    for (const TQvRange &r : B.Section_Voice.SkippedRanges)
        skipped.append(QJsonObject{{QStringLiteral("range"), RangeJson(r)}, {QStringLiteral("text"), B.GetABCTextFromRange(r)}});
    return skipped;
}

// Builds the whole dump from a buffer that is already parsed; no score model is made. JSON objects
// are stored by value, so each nested object must be complete before it is assigned to its parent:
// a field added afterwards would not reach the output.
QJsonObject Dump(TVyx4ABCBuffer &B)
{
    QJsonObject root;
    const QString &T = B.ABCText();

    QJsonObject text;
    // QString counts UTF-16 units, so a character outside the basic plane adds two to the length.
    text[QStringLiteral("length")] = int(T.size());
    text[QStringLiteral("lines")] = B.GetABCLinesCount();
    text[QStringLiteral("comments")] = int(B.CommentRangeArray.size());
    // The test for an empty text must come first, because back() may not be called on an empty
    // string.
    text[QStringLiteral("endsWithLineBreak")] = !T.isEmpty() && T.back() == u'\r';
    root[QStringLiteral("text")] = text;
    root[QStringLiteral("noKeyWord")] = B.NoKeyWord();

    QJsonArray lineTypes;
    // One enum number per entry, in the order of the array; renumbering the line types would
    // change the dump.
    for (TVyx4ABCLineType t : B.LineTypeArray)
        lineTypes.append(int(t));
    root[QStringLiteral("lineTypes")] = lineTypes;

    QJsonObject sections;

    QJsonObject options = SectionJson(B.Section_Options.ABCTextRange_SectionName, B.Section_Options.ABCTextRange_All,
                                      B.Section_Options.ABCTextRange_Line);
    options[QStringLiteral("items")] = B.Section_Options.GetCount();
    sections[QStringLiteral("Options")] = options;

    QJsonObject fonts = SectionJson(B.Section_Fonts.ABCTextRange_SectionName, B.Section_Fonts.ABCTextRange_All,
                                    B.Section_Fonts.ABCTextRange_Line);
    fonts[QStringLiteral("items")] = B.Section_Fonts.GetCount();
    sections[QStringLiteral("Fonts")] = fonts;

    QJsonObject title = SectionJson(B.Section_Title.ABCTextRange_SectionName, B.Section_Title.ABCTextRange_All,
                                    B.Section_Title.ABCTextRange_Line);
    // "tokens" counts what was parsed in the section, while "texts" below gets an entry for each
    // title item type, whether or not the score has a token for it.
    title[QStringLiteral("tokens")] = int(B.Section_Title.TokenItems.size());
    QJsonObject titleTexts;
    // The table is read by the number of the item type, so its order must follow
    // TVyx4SectionTitleItemType and it must hold at least Vyx4SectionTitleTextCount names.
    const TABCKeywordTable titleNames = ABC_GetTitleItemNames();
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i)
        titleTexts[titleNames[size_t(i)].toString()] = B.Section_Title.Buffer.GetText(TVyx4SectionTitleItemType(i));
    title[QStringLiteral("texts")] = titleTexts;
    sections[QStringLiteral("Title")] = title;

    QJsonObject voice = SectionJson(B.Section_Voice.ABCTextRange_SectionName, B.Section_Voice.ABCTextRange_All,
                                    B.Section_Voice.ABCTextRange_Line);
    voice[QStringLiteral("prefix")] = RangeJson(B.Section_Voice.PrefixRange);
    voice[QStringLiteral("records")] = B.Section_Voice.GetCount();
    QJsonObject byKind;
    for (const auto &p : B.Section_Voice.Buffer) {
        const QString k = VoiceKindName(p->Header.aType);
        // A key not seen yet reads as 0, so the first record of a kind gives 1. Two notes and a
        // bar line end as Barline 1 and Note 2; a kind that does not occur has no key.
        byKind[k] = byKind[k].toInt() + 1;
    }
    voice[QStringLiteral("recordsByKind")] = byKind;
    sections[QStringLiteral("Voice")] = voice;

    QJsonObject words = SectionJson(B.Section_Lyrics.ABCTextRange_SectionName, B.Section_Lyrics.ABCTextRange_All,
                                    B.Section_Lyrics.ABCTextRange_Line);
    QJsonArray verses;
    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &v : B.Section_Lyrics.VerseBuffer) {
        QJsonObject o;
        o[QStringLiteral("range")] = RangeJson(v.ABCTextRange);
        o[QStringLiteral("prefix")] = RangeJson(v.VersePrefix.Header.ABCTextRange);
        o[QStringLiteral("verseNumber")] = v.VersePrefix.Value.VertInfo.VerseNumber;
        o[QStringLiteral("verseCount")] = v.VersePrefix.Value.VertInfo.VerseCount;
        o[QStringLiteral("items")] = int(v.LyricsArray.size());
        o[QStringLiteral("verseNumberText")] = v.GetVerseNumberText();
        // Counted while the syllables are walked, from the same flag that gives a syllable its
        // "lineBreak" field, so the total matches the number of syllables that carry the field.
        int breaks = 0;
        QJsonArray syllables;
        for (const TrecVyx4ABCParseInfo_Lyric &l : v.LyricsArray) {
            breaks += l.Text.bLineBreak ? 1 : 0;
            // One syllable: its parts, underline counts, skip marks and written form.
            const TrecVyx4SymbolPureLyricData &d = l.Text.Data;
            QJsonObject w;
            w[QStringLiteral("range")] = RangeJson(l.Header.ABCTextRange);
            w[QStringLiteral("prefix")] = d.GetPrefixText();
            w[QStringLiteral("centred")] = d.GetCenteredText();
            w[QStringLiteral("postfix")] = d.GetPostfixText();
            QJsonArray counts;
            for (int32_t c : d.TextUnderlineCountArray)
                counts.append(c);
            w[QStringLiteral("underlines")] = counts;
            // Both counts are written as soon as one of them is above 0: a skip of two notes and
            // no bar line gives "skipBarlines" 0 and "skipNotes" 2. With both at 0 neither field
            // appears.
            if (l.RightLocation.BarlinesCount > 0 || l.RightLocation.NotesCount > 0) {
                w[QStringLiteral("skipBarlines")] = l.RightLocation.BarlinesCount;
                w[QStringLiteral("skipNotes")] = l.RightLocation.NotesCount;
            }
            // Written only when true, so a missing field means no line break.
            if (l.Text.bLineBreak)
                w[QStringLiteral("lineBreak")] = true;
            // Only the written form is given here, with no verdict as for the voice tokens; the
            // syllable's "range" tells where its source text stands for a comparison.
            w[QStringLiteral("written")] = l.ToABCText(false, false);
            syllables.append(w);
        }
        o[QStringLiteral("lineBreaks")] = breaks;
        o[QStringLiteral("syllables")] = syllables;
        verses.append(o);
    }
    words[QStringLiteral("verses")] = verses;
    sections[QStringLiteral("Words")] = words;

    QJsonObject att = SectionJson(B.Section_Attachments.ABCTextRange_SectionName,
                                  B.Section_Attachments.ABCTextRange_All, B.Section_Attachments.ABCTextRange_Line);
    att[QStringLiteral("items")] = B.Section_Attachments.GetCount();
    QJsonObject attByKind;
    const TABCKeywordTable attNames = ABC_GetAttachmentsItemTypeNames();
    for (const auto &item : B.Section_Attachments.Buffer) {
        // The item's type number is the index into the name table, so the table must keep the
        // order of the enum and have a name for every type an item can have. Counting works as for
        // the voice kinds.
        const QString k = attNames[size_t(item.Value.Header.aType)].toString();
        attByKind[k] = attByKind[k].toInt() + 1;
    }
    att[QStringLiteral("itemsByKind")] = attByKind;
    sections[QStringLiteral("Attachments")] = att;

    QJsonObject page = SectionJson(B.Section_Page.ABCTextRange_SectionName, B.Section_Page.ABCTextRange_All,
                                   B.Section_Page.ABCTextRange_Line);
    QJsonArray pageItems;
    const TABCKeywordTable pageNames = ABC_GetPageItemTypeNames();
    // Page items are listed one by one in buffer order, not counted by kind, so two items of the
    // same kind stay apart with their own ranges.
    for (const auto &item : B.Section_Page.Buffer)
        pageItems.append(QJsonObject{{QStringLiteral("kind"), pageNames[size_t(item.Value.Header.aType)].toString()},
                                     {QStringLiteral("range"), RangeJson(item.ParseInfo.ABCTextRange)}});
    page[QStringLiteral("items")] = pageItems;
    sections[QStringLiteral("Page")] = page;

    // Stored only now, after the last section has been added, since the assignment takes a copy.
    root[QStringLiteral("sections")] = sections;

    // Must run before the loop below, which reads the check list as this call leaves it. This is
    // the step for which main creates the GUI application.
    B.UpdateFonts();
    QJsonArray fontCheck;
    for (const auto &f : B.FontsCheckInfoArray)
        fontCheck.append(QJsonObject{{QStringLiteral("usage"), int(f.FontUsage)}, {QStringLiteral("family"), f.FamilyName}});
    root[QStringLiteral("fontCheck")] = fontCheck;

    QJsonArray tokens;
    // A second walk over the buffer that was counted above, in the same order, so the number of
    // tokens equals "records" of the Voice section.
    for (const auto &p : B.Section_Voice.Buffer) {
        QJsonObject o;
        o[QStringLiteral("kind")] = VoiceKindName(p->Header.aType);
        o[QStringLiteral("range")] = RangeJson(p->Header.ABCTextRange);
        // The record's own part of the score text, which is both printed and used as the yardstick
        // for the round trip.
        const QString own = B.GetABCTextFromRange(p->Header.ABCTextRange);
        o[QStringLiteral("text")] = own;
        const QJsonObject record = VoiceRecordJson(p.get());
        if (!record.isEmpty())
            o[QStringLiteral("record")] = record;
        QString written;
        if (WriteVoiceRecord(p.get(), written)) {
            o[QStringLiteral("written")] = written;
            // The comparison is exact: a writer that gives one space more or less than the source
            // already yields "different". The "written" text beside it shows where they part.
            o[QStringLiteral("roundTrip")] = written == own ? QStringLiteral("same") : QStringLiteral("different");
        } else {
            // No "written" field is added here, which keeps a kind without a writer apart from a
            // writer that gave an empty text.
            o[QStringLiteral("roundTrip")] = QStringLiteral("writer not built");
        }
        tokens.append(o);
    }
    root[QStringLiteral("voiceTokens")] = tokens;
    root[QStringLiteral("skippedVoiceText")] = SkippedVoiceText(B);
    return root;
}

} // namespace

// Checks the arguments, reads the file, parses it and prints the dump. JSON goes to stdout only
// when all of that is done; usage and read errors go to stderr, so stdout stays empty on those
// exits.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-parse-dump FILE.vyxabc\n");
        return 2;
    }
    // Applying the fonts of the document needs the font machinery of a GUI application,
    // which runs without a display here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before Dump runs, and the platform variable must be set before this line,
    // because Qt chooses its platform plugin while the application object is constructed.
    QGuiApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString text;
    if (!KvReadTextFile(path, text)) {
        std::fprintf(stderr, "kv-parse-dump: cannot read %s\n", argv[1]);
        return 1;
    }
    TVyx4ABCBuffer buffer(text);
    QJsonObject root = Dump(buffer);
    // Added last but printed first: QJsonObject keeps its keys sorted, and "file" comes before
    // "fontCheck". The order of assignments in Dump therefore does not set the order of the fields
    // in the output.
    root[QStringLiteral("file")] = path;
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Writes the UTF-8 bytes by their count, so the text is not taken as a format string and
    // percent signs in a score come through unchanged.
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}
