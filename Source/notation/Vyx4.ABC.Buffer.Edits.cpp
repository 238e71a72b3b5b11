// Edits of whole sections, planned as text replacements on the current text, and the
// texts of new documents.
//
// Every edit that adds an item line makes it a line of its own: a new line goes in front
// of the line that follows the section's last non-empty line, or, when that line is the
// last of the text and has no line break, after a LineEnd put in first. So no edit ever joins
// an item to a neighbouring line, whatever section follows and whether or not the text
// ends with a line break.
//
// Nor does an edit let a comment swallow the lines it writes. Block comment marks pair by
// their order alone, whatever stands between them: an opener that found no closer (and so
// opened nothing) can find one once an edit takes away a mark that stood between them,
// and everything in between, the new lines included, turns into a comment. An edit that
// would do so writes the marks it takes away back, in their order, in a line comment at the
// end of its text: every other mark then pairs as before.
#include "notation/Vyx4.ABC.Buffer.h"

#include "core/KvTextFile.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "platform/gp/GpFont.h"

#include <QFile>

namespace {

constexpr char16_t LineEnd = u'\r';


TrecVyx4ABCTextReplaceItem InvalidItem()
{
    TrecVyx4ABCTextReplaceItem item;
    item.SetToInvalid();
    return item;
}

QString OptionItemText(const TrecVyx4ABCParseInfo_OptionItem &AItem) { return AItem.ToABCText(); }

// The text an option item line takes: from its name to its last value, whether or not
// every value was read. Replacing only the header (which stops at the last value read)
// would leave the unread values behind the new item text.
TQvRange OptionItemWholeRange(const TrecVyx4ABCParseInfo_OptionItem &AItem)
{
    TQvRange r = AItem.Header.ABCTextRange;
    if (!r.IsValid())
        return r;
    for (const TQvRange &v : AItem.ValueRanges)
        if (v.IsNonEmpty() && v.GetEndIndex() > r.GetEndIndex())
            r.SetEndIndex(v.GetEndIndex());
    return r;
}

// The font a usage has now: the family it really got, its size and style.
bool CurrentUsageFont(TVyx4FontUsage AUsage, TrecVyx4FontInfo &AFont)
{
    AFont.SetToInvalid();
    const PVyx4CachedFontInfoItem info = MusicFont_GetFontInfoPtr(AUsage);
    if (!info->IsAssigned())
        return false;
    AFont.Initialize(info->FamilyName, MusicFont_GetFontSize(AUsage), int32_t(info->Font->style()));
    return true;
}

constexpr const char *ProgramVersion = "5.50m";

bool HoldsCommentMark(const QString &AText)
{
    return AText.contains(QLatin1String("/*")) || AText.contains(QLatin1String("*/")) ||
           AText.contains(QLatin1String("//"));
}

// The text of AItem's range with a character more on each side: a mark may stand across
// either edge.
QString ReplacedWithEdges(const QString &AText, const TrecVyx4ABCTextReplaceItem &AItem)
{
    const qsizetype start = std::max<qsizetype>(0, AItem.TextRange.StartIndex - 1);
    const qsizetype end = std::min<qsizetype>(AText.size(), qsizetype(AItem.TextRange.EndIndex64()) + 2);
    return start < end ? AText.mid(start, end - start) : QString();
}

// The written text of AItem, applied to AText, lies in a comment that opens before it.
bool WrittenTextSwallowed(const QString &AText, const TrecVyx4ABCTextReplaceItem &AItem)
{
    QString after = AText;
    TVyx4ABCTextReplaceItems list;
    ABC_TextReplaceItems_Add(list, AItem);
    ABC_TextReplaceItems_Apply(after, list);
    const int32_t start = AItem.TextRange.StartIndex;
    for (const TQvRange &c : ABC_Scan_GetCommentRangeArray(after)) {
        if (c.StartIndex >= start)
            break;
        if (c.GetEndIndex() >= start)
            return true;
    }
    return false;
}

// AItem as it may be applied to AText: unchanged unless it lets a comment swallow its own
// text (see the top of this file), then with the block comment marks it takes away kept
// in a line comment after its text; invalid when even that does not keep its text clear.
TrecVyx4ABCTextReplaceItem KeepCommentsAsTheyPair(const QString &AText, TrecVyx4ABCTextReplaceItem AItem)
{
    if (AItem.IsInvalid() || AItem.TextRange.StartIndex < 0 || AItem.TextRange.StartIndex > AText.size())
        return AItem;
    // Without a mark near the text taken away and without a character of one written, no
    // mark pairs otherwise: the common case ends here, without a scan of the whole text.
    if (!HoldsCommentMark(ReplacedWithEdges(AText, AItem)) && !AItem.NewText.contains(u'*') &&
        !AItem.NewText.contains(u'/'))
        return AItem;
    if (!WrittenTextSwallowed(AText, AItem))
        return AItem;
    const QString removed = AText.mid(AItem.TextRange.StartIndex, AItem.TextRange.Length);
    QString marks;
    for (qsizetype i = 0; i + 1 < removed.size(); ++i) {
        const QStringView two = QStringView(removed).mid(i, 2);
        if (two == u"/*" || two == u"*/") {
            marks += QLatin1Char(' ');
            marks += two;
            ++i;
        }
    }
    if (!marks.isEmpty()) {
        // On the last written line, before its line break when it has one.
        QString text = AItem.NewText;
        const qsizetype at = text.endsWith(LineEnd) ? text.size() - 1 : text.size();
        text.insert(at, QStringLiteral(" //") + marks);
        AItem.NewText = text;
        if (!WrittenTextSwallowed(AText, AItem))
            return AItem;
    }
    return InvalidItem();
}

} // namespace

// ---------------------------------------------------------------------------------
// Shared steps

bool TVyx4ABCBuffer::SectionIsMissing(TVyx4ABCSectionType AType) const
{
    return NoKeyWord() || SectionLineRangeOf(AType).IsInvalidOrEmpty();
}

int32_t TVyx4ABCBuffer::GetLastNonEmptyLine(TVyx4ABCSectionType AType) const
{
    const TQvRange lines = SectionLineRangeOf(AType);
    if (lines.IsInvalidOrEmpty())
        return -1;
    for (int32_t i = lines.GetEndIndex(); i >= lines.StartIndex; --i)
        if (LineIsNonEmpy(i))
            return i;
    return -1;
}

int32_t TVyx4ABCBuffer::GetNextLineStart(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return -1;
    if (ALineIndex + 1 < GetABCLinesCount())
        return LineRangeArray[ALineIndex + 1].StartIndex;
    return int32_t(FABCText.size());
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::InsertLinesAfter(int32_t ALineIndex, const QString &ALines) const
{
    TrecVyx4ABCTextReplaceItem item;
    item.SetToInvalid();
    int32_t pos = GetNextLineStart(ALineIndex);
    if (pos < 0 || ALines.isEmpty())
        return item;
    // A block comment that runs on into the next line would swallow the new lines: they
    // go right after its end instead, on lines of their own.
    for (const TQvRange &c : CommentRangeArray) {
        if (c.StartIndex >= pos)
            break;
        if (c.GetEndIndex() >= pos) {
            pos = c.GetEndIndex() + 1;
            if (ABC_IsCRAt(FABCText, pos))
                item.InitializeForInsert(pos + 1, ALines);
            else
                item.InitializeForInsert(pos, QString(LineEnd) + ALines);
            return KeepCommentsAsTheyPair(FABCText, item);
        }
    }
    // The last line of the text without a line break: the new lines must not join it.
    if (ALineIndex + 1 == GetABCLinesCount() && !ABC_IsCRAt(FABCText, LineRangeArray[ALineIndex].GetEndIndex()))
        item.InitializeForInsert(pos, QString(LineEnd) + ALines);
    else
        item.InitializeForInsert(pos, ALines);
    return KeepCommentsAsTheyPair(FABCText, item);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::AppendSection(TVyx4ABCSectionType AType, const QString &ALines) const
{
    TrecVyx4ABCTextReplaceItem item;
    item.InitializeForInsert(int32_t(FABCText.size()), QString(LineEnd) + ABC_GetSectionName(AType) + LineEnd + ALines);
    return KeepCommentsAsTheyPair(FABCText, item);
}

// ---------------------------------------------------------------------------------
// Item lines of a section

TVyx4ABCTextReplaceItems TVyx4ABCBuffer::SectionItems_EditItemTexts(TVyx4ABCSectionType AType,
                                                                   const TVyx4ABCTextReplaceItems &AItems) const
{
    TVyx4ABCTextReplaceItems result;
    QString newLines;
    TArrayOfTQvRange replaced;
    const bool bMissing = SectionIsMissing(AType);
    for (const TrecVyx4ABCTextReplaceItem &edit : AItems) {
        const TQvRange &old = edit.TextRange;
        const bool bReplace = !bMissing && old.IsNonEmpty() && old.EndIndex64() < FABCText.size();
        if (bReplace) {
            // One replacement per old item: a second edit of the same line in one list
            // would overlap the first.
            bool bTwice = false;
            for (const TQvRange &r : replaced)
                bTwice = bTwice || r.IntersectsWith(old);
            if (bTwice)
                continue;
            replaced.push_back(old);
            TrecVyx4ABCTextReplaceItem item;
            item.Initialize(old, edit.NewText);
            ABC_TextReplaceItems_Add(result, KeepCommentsAsTheyPair(FABCText, item));
        } else if (!edit.NewText.isEmpty()) {
            newLines += edit.NewText + LineEnd;
        }
    }
    if (newLines.isEmpty())
        return result;
    if (bMissing)
        ABC_TextReplaceItems_Add(result, AppendSection(AType, newLines));
    else
        ABC_TextReplaceItems_Add(result, InsertLinesAfter(GetLastNonEmptyLine(AType), newLines));
    return result;
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionItem_EditItemText(TVyx4ABCSectionType AType,
                                                                    const TQvRange &AOldItemRange,
                                                                    const QString &AItemText) const
{
    TrecVyx4ABCTextReplaceItem edit;
    edit.TextRange = AOldItemRange;
    edit.NewText = AItemText;
    const TVyx4ABCTextReplaceItems list = SectionItems_EditItemTexts(AType, {edit});
    return list.empty() ? InvalidItem() : list.front();
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionOptions_EditItem(const TrecVyx4ABCParseInfo_OptionItem &AItem) const
{
    TQvRange old = TQvRange::Invalid();
    for (const TrecVyx4ABCParseInfo_OptionItem &item : Section_Options.Buffer)
        if (item.ItemType == AItem.ItemType) {
            old = OptionItemWholeRange(item);
            break;
        }
    const QString text = OptionItemText(AItem);
    if (text.isEmpty() && !old.IsNonEmpty())
        return InvalidItem();
    return SectionItem_EditItemText(astOptions, old, text);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionFonts_EditItem(const TrecVyx4ABCParseInfo_FontInfo &AItem) const
{
    TQvRange old = TQvRange::Invalid();
    for (const TrecVyx4ABCParseInfo_FontInfo &item : Section_Fonts.Buffer)
        if (item.FontUsage == AItem.FontUsage) {
            old = item.Header.ABCTextRange;
            break;
        }
    const QString text = AItem.ToABCText();
    if (text.isEmpty())
        return InvalidItem();
    return SectionItem_EditItemText(astFonts, old, text);
}

TVyx4ABCTextReplaceItems TVyx4ABCBuffer::SectionFonts_UpdateAllTitleBlockFonts() const
{
    static const TVyx4FontUsage Usages[] = {fuIntro,          fuTitle,  fuSubTitle, fuSubTitle2, fuKeyAndMeters,
                                            fuWordsByAndMusicBy, fuExpression};
    std::vector<TrecVyx4ABCParseInfo_FontInfo> fonts;
    for (TVyx4FontUsage usage : Usages) {
        TrecVyx4ABCParseInfo_FontInfo item;
        item.SetToInvalid();
        item.FontUsage = usage;
        if (CurrentUsageFont(usage, item.FontInfo))
            fonts.push_back(item);
    }
    return SectionFonts_EditItems(fonts);
}

bool TVyx4ABCBuffer::SectionFonts_GetCurrentFont(TVyx4FontUsage AUsage, TrecVyx4FontInfo &AFont)
{
    return CurrentUsageFont(AUsage, AFont);
}

TVyx4ABCTextReplaceItems TVyx4ABCBuffer::SectionFonts_EditItems(const std::vector<TrecVyx4ABCParseInfo_FontInfo> &AItems) const
{
    // All are planned against this one document, so they go through one list: a missing
    // ".Fonts" section is then appended once, with every line.
    TVyx4ABCTextReplaceItems edits;
    for (const TrecVyx4ABCParseInfo_FontInfo &item : AItems) {
        TrecVyx4ABCTextReplaceItem edit;
        edit.NewText = item.ToABCText();
        if (edit.NewText.isEmpty())
            continue;
        for (const TrecVyx4ABCParseInfo_FontInfo &old : Section_Fonts.Buffer)
            if (old.FontUsage == item.FontUsage) {
                edit.TextRange = old.Header.ABCTextRange;
                break;
            }
        edits.push_back(edit);
    }
    return SectionItems_EditItemTexts(astFonts, edits);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionAttachments_AddItemText(const QString &AItemText) const
{
    return SectionItem_EditItemText(astAttachments, TQvRange::Invalid(), AItemText);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionAttachments_AddItem(const TrecVyx4SectionItem_Attachments &AItem) const
{
    return SectionAttachments_AddItemText(AItem.ToABCText());
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionPage_AddItemText(const QString &AItemText) const
{
    return SectionItem_EditItemText(astPage, TQvRange::Invalid(), AItemText);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionPage_AddItem(const TrecVyx4SectionItem_Page &AItem) const
{
    return SectionPage_AddItemText(AItem.ToABCText());
}

// ---------------------------------------------------------------------------------
// Title, voice and lyrics

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionTitle_EditTitleBlockText(const QString &ATitleText) const
{
    TrecVyx4ABCTextReplaceItem item;
    const TQvRange all = Section_Title.ABCTextRange_All;
    if (SectionIsMissing(astTitle) || all.IsInvalidOrEmpty()) {
        item = AppendSection(astTitle, ATitleText + LineEnd);
    } else {
        // The old block's last item keeps its line break (and whatever follows it on its
        // line), so the new block brings none of its own: each edit would else leave
        // one more blank line behind.
        QString block = ABC_GetSectionName(astTitle) + LineEnd + ATitleText;
        if (block.endsWith(LineEnd))
            block.chop(1);
        item.Initialize(all, block);
    }
    return KeepCommentsAsTheyPair(FABCText, item);
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionTitle_EditTitleBlock(const TrecVyx4SectionTitleBuffer &ABuffer) const
{
    return SectionTitle_EditTitleBlockText(ABuffer.ToABCText(false));
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionVoice_AppendSymbol(const QString &ASymbolText) const
{
    if (ASymbolText.isEmpty())
        return InvalidItem();
    // Without any section the symbol would land outside every section and never be
    // read: the voice section is added as when only it is missing.
    if (SectionIsMissing(astVoice))
        return AppendSection(astVoice, ASymbolText + QStringLiteral(" $") + LineEnd + LineEnd);
    const int32_t last = GetLastNonEmptyLine_SectionVoice();
    if (Section_Voice.BufferIsEmpty())
        return InsertLinesAfter(last, ASymbolText + QStringLiteral(" $") + LineEnd);
    QString line = ASymbolText;
    if (!ASymbolText.contains(u'$'))
        line += QStringLiteral(" $ ");
    return InsertLinesAfter(last, line + LineEnd);
}

int32_t TVyx4ABCBuffer::SectionVoice_GetInsertPosWhenBufferIsEmtpy() const
{
    if (!Section_Voice.BufferIsEmpty())
        return -1;
    const TQvRange all = Section_Voice.ABCTextRange_All;
    if (all.IsInvalidOrEmpty())
        return 0;
    // The start of the line after the section name (or the "V:" line), wherever on its
    // line the name ends: two characters past it may lie inside a comment after it.
    return GetNextLineStart(GetLineIndexFromPos(all.GetEndIndex()));
}

int32_t TVyx4ABCBuffer::SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const
{
    if (Section_Voice.BufferIsEmpty())
        return -1;
    const TQvRange last = Section_Voice.Buffer.back()->Header.ABCTextRange;
    return last.IsValid() ? last.StartIndex + last.Length : -1;
}

TrecVyx4ABCTextReplaceItem TVyx4ABCBuffer::SectionLyrics_AppendLyricsVerse(const QString &AVerseText) const
{
    if (AVerseText.isEmpty())
        return InvalidItem();
    if (SectionIsMissing(astWords)) {
        TrecVyx4ABCTextReplaceItem item;
        item.InitializeForInsert(int32_t(FABCText.size()),
                                 QString(LineEnd) + ABC_GetSectionName(astWords) + LineEnd + AVerseText);
        return KeepCommentsAsTheyPair(FABCText, item);
    }
    return InsertLinesAfter(GetLastNonEmptyLine_SectionLyrics(), AVerseText + LineEnd);
}

// ---------------------------------------------------------------------------------
// Tidying

bool TVyx4ABCBuffer::RemoveBlankLines(TVyx4ABCSectionType AType, TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const TQvRange lines = SectionLineRangeOf(AType);
    if (GetSectionABCTextRange(AType).IsInvalidOrEmpty() || lines.IsInvalidOrEmpty() || lines.Length <= 1)
        return false;
    TArrayOfTQvRange ranges;
    for (int32_t i = lines.StartIndex + 1; i < lines.GetEndIndex(); ++i)
        if (ABC_IsBlankLineRange(FABCText, LineRangeArray[i]))
            ranges.push_back(LineRangeArray[i]);
    ABC_TextReplaceItems_FromDeleteRanges(AItems, ranges);
    return !AItems.empty();
}

bool TVyx4ABCBuffer::FormatSectionVoice_RemoveBlankLines(TVyx4ABCTextReplaceItems &AItems) const
{
    return RemoveBlankLines(astVoice, AItems);
}

bool TVyx4ABCBuffer::FormatSectionAttachments_RemoveBlankLines(TVyx4ABCTextReplaceItems &AItems) const
{
    return RemoveBlankLines(astAttachments, AItems);
}

bool TVyx4ABCBuffer::FormatSectionVoice_RemoveComment(TVyx4ABCTextReplaceItems &AItems) const
{
    AItems.clear();
    const TQvRange all = Section_Voice.ABCTextRange_All;
    const TQvRange lines = Section_Voice.ABCTextRange_Line;
    if (all.IsInvalidOrEmpty() || lines.IsInvalidOrEmpty() || lines.Length <= 1)
        return false;
    TArrayOfTQvRange ranges;
    for (const TQvRange &c : CommentRangeArray)
        if (all.Include(c))
            ranges.push_back(c);
    ABC_TextReplaceItems_FromDeleteRanges(AItems, ranges);
    return !AItems.empty();
}

// ---------------------------------------------------------------------------------
// New documents and templates

QString TVyx4ABCBuffer::CreateEmptyDoc()
{
    const QString header = QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v") +
                           QLatin1String(ProgramVersion) + QStringLiteral(") **************");
    QStringList lines;
    lines << header << QString() << QString() << QStringLiteral(".Options") << QString() << QString()
          << QStringLiteral(".Fonts") << QString() << QString() << QStringLiteral(".Title");
    const TABCKeywordTable titleNames = ABC_GetTitleItemNames();
    for (int32_t i = 0; i < Vyx4SectionTitleTextCount; ++i)
        lines << titleNames[size_t(i)].toString() + QStringLiteral(" = ");
    lines << QString() << QString() << QStringLiteral(".Voice") << QStringLiteral(" $ ") << QString() << QString()
          << QStringLiteral(".Words") << QString() << QString() << QStringLiteral(".Attachments") << QString()
          << QString() << QStringLiteral(".Page") << QString() << QString();
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString TVyx4ABCBuffer::CreateEmptyDocFromTemplateFile(const QString &AFileName)
{
    QString text;
    if (AFileName.isEmpty() || !QFile::exists(AFileName) || !KvReadTextFile(AFileName, text))
        return CreateEmptyDoc();
    QStringList lines = KvSplitTextLines(text);
    ClearSectionsForMakeTemplate(lines);
    QString result;
    for (const QString &line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

void TVyx4ABCBuffer::ClearSectionsForMakeTemplate(QStringList &ALines)
{
    for (TVyx4ABCSectionType t : {astTitle, astVoice, astWords, astAttachments, astPage})
        ClearSection(ALines, t);
}

bool TVyx4ABCBuffer::ClearSection(QStringList &ALines, TVyx4ABCSectionType AType)
{
    const TQvRange range = GetSectionLineRange(ALines, AType);
    if (range.IsInvalidOrEmpty())
        return false;
    QStringList section = ALines.mid(range.StartIndex, range.Length);
    QStringList replacement;
    replacement << ABC_GetSectionName(AType);
    if (AType == astTitle)
        replacement << GetTextOfTitleLinePos(section);
    else if (AType == astVoice)
        replacement << QStringLiteral(" $");
    replacement << QString() << QString();
    ALines.remove(range.StartIndex, range.Length);
    for (qsizetype i = 0; i < replacement.size(); ++i)
        ALines.insert(range.StartIndex + i, replacement[i]);
    return true;
}

TQvRange TVyx4ABCBuffer::GetSectionLineRange(const QStringList &ALines, TVyx4ABCSectionType AType)
{
    const QString name = ABC_GetSectionName(AType);
    const int32_t n = int32_t(ALines.size());
    int32_t first = -1;
    for (int32_t i = 0; i < n; ++i) {
        const QString s = GetSectionName(ALines[i]);
        if (first < 0) {
            if (!s.isEmpty() && s.compare(name, Qt::CaseInsensitive) == 0)
                first = i;
        } else if (!s.isEmpty()) {
            return TQvRange::Create(first, i - first);
        }
    }
    return first < 0 ? TQvRange::Invalid() : TQvRange::Create(first, n - first);
}

QString TVyx4ABCBuffer::GetSectionName(const QString &ALine)
{
    if (ALine.size() < 5 || ALine.at(0) != u'.')
        return QString();
    qsizetype i = 1;
    while (i < ALine.size() && ALine.at(i).isLetterOrNumber())
        ++i;
    return ALine.left(i);
}

QString TVyx4ABCBuffer::GetTextOfTitleLinePos(const QStringList &ALines)
{
    const TQvRange range = GetSectionLineRange(ALines, astTitle);
    if (range.IsInvalidOrEmpty())
        return QString();
    for (int32_t i = range.StartIndex; i <= range.GetEndIndex(); ++i)
        if (ALines[i].contains(QStringLiteral("LinePos")))
            return ALines[i];
    return QString();
}
