// The parsed document: the whole score text, normalised, cut into lines and comments,
// every line typed, and the seven sections read into parse records that keep, for every
// item and token, the text range it came from. It is built anew from the whole text on
// every compile and never fails on bad text: what cannot be read is simply not in the
// parse records. It also plans the edits of whole sections (as text replacements, never
// changing itself) and makes the text of new documents.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "notation/Vyx4.ABC.Common.h"
#include "notation/Vyx4.ABC.SectionAttachments.h"
#include "notation/Vyx4.ABC.SectionFonts.h"
#include "notation/Vyx4.ABC.SectionLyrics.h"
#include "notation/Vyx4.ABC.SectionOptions.h"
#include "notation/Vyx4.ABC.SectionPage.h"
#include "notation/Vyx4.ABC.SectionTitle.h"
#include "notation/Vyx4.ABC.SymbolCommon.Voice.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <cstdint>
#include <vector>

class TVyx4ABCBuffer
{
public:
    // A font usage whose font did not get the family the text asked for.
    struct TrecVyx4FontCheckInfoItem
    {
        TVyx4FontUsage FontUsage = fuDefault;
        QString FamilyName; // the family the text asked for
    };

    explicit TVyx4ABCBuffer(const QString &AABCText);
    // The same, given what APrevious (the parse of the text before an edit) read from the
    // attachment lines the edit left as they were: such a line is not read again, its
    // item is taken over and its ranges moved to where the line stands now. The result
    // is the parse of AABCText alone. APrevious is left without its attachment items
    // (they become this parse's): it is meant to go afterwards.
    TVyx4ABCBuffer(const QString &AABCText, TVyx4ABCBuffer *APrevious);
    ~TVyx4ABCBuffer();
    TVyx4ABCBuffer(const TVyx4ABCBuffer &) = delete;
    TVyx4ABCBuffer &operator=(const TVyx4ABCBuffer &) = delete;

    // -----------------------------------------------------------------------------
    // What the text holds.

    TArrayOfTQvRange LineRangeArray;                     // lines with their CR
    TArrayOfTQvRange CommentRangeArray;                  // merged, sorted, disjoint
    TTwoDimArrayOfTQvRange NonCommentRangesArrayArray;   // per line, its segments outside comments
    std::vector<TVyx4ABCLineType> LineTypeArray;         // one type per line
    TrecVyx4ABCParseInfo_Section_Options Section_Options;
    TrecVyx4ABCParseInfo_Section_Fonts Section_Fonts;
    TrecVyx4ABCParseInfo_Section_Title Section_Title;
    TrecVyx4ABCParseInfo_Section_Voice Section_Voice;
    TrecVyx4ABCParseInfo_Section_Lyrics Section_Lyrics;
    TrecVyx4ABCParseInfo_Section_Attachments Section_Attachments;
    TrecVyx4ABCParseInfo_Section_Page Section_Page;
    std::vector<TrecVyx4FontCheckInfoItem> FontsCheckInfoArray; // filled by UpdateFonts

    // -----------------------------------------------------------------------------
    // Text and lines.

    const QString &ABCText() const { return FABCText; } // normalised: no LF, lines end with CR
    int32_t ABCLinesCount() const { return GetABCLinesCount(); }
    const QString &GetABCText() const { return FABCText; }
    // Empty for an invalid or empty range.
    QString GetABCTextFromRange(const TQvRange &ARange) const;
    // The line with its CR; empty for a bad index.
    QString GetABCTextOfLine(int32_t ALineIndex) const;
    int32_t GetABCLinesCount() const { return int32_t(LineRangeArray.size()); }
    bool CheckLineIndex(int32_t ALineIndex) const { return ALineIndex >= 0 && ALineIndex < GetABCLinesCount(); }
    // The line of a position; a position after a final CR is on the line after the last
    // one. -1 when there are no lines.
    int32_t GetLineIndexFromPos(int32_t APos) const;
    // Row and column of a position, both -1 when there are no lines.
    void GetRowColFromPos(int32_t APos, int32_t &ARow, int32_t &ACol) const;

    // -----------------------------------------------------------------------------
    // Sections.

    TQvRange GetSectionABCTextRange(TVyx4ABCSectionType AType) const;
    // The stored line range of a section; invalid for ".Words".
    TQvRange GetSectionLineIndexRange(TVyx4ABCSectionType AType) const;
    // A section runs from its (latest) start line to the line before the next start line
    // of another section; a section started again after another one is not read.
    TQvRange GetLineIndexRange_Section(TVyx4ABCSectionType AType) const;
    TQvRange GetLineIndexRange_SectionOptions() const { return GetLineIndexRange_Section(astOptions); }
    TQvRange GetLineIndexRange_SectionFonts() const { return GetLineIndexRange_Section(astFonts); }
    TQvRange GetLineIndexRange_SectionTitle() const { return GetLineIndexRange_Section(astTitle); }
    TQvRange GetLineIndexRange_SectionVoice() const { return GetLineIndexRange_Section(astVoice); }
    TQvRange GetLineIndexRange_SectionLyrics() const { return GetLineIndexRange_Section(astWords); }
    TQvRange GetLineIndexRange_SectionAttachments() const { return GetLineIndexRange_Section(astAttachments); }
    TQvRange GetLineIndexRange_SectionPage() const { return GetLineIndexRange_Section(astPage); }
    // No line starts one of the seven sections.
    bool NoKeyWord() const;

    // -----------------------------------------------------------------------------
    // Line tests (false for a bad index, LineIsEmpyOrComment true).

    bool LineWithCommnet(int32_t ALineIndex) const;
    bool LineWithNonCommnet(int32_t ALineIndex) const;
    bool LineIsEmpyOrComment(int32_t ALineIndex) const { return !LineWithNonCommnet(ALineIndex); }
    bool LineIsNonEmpy(int32_t ALineIndex) const { return LineWithCommnet(ALineIndex) || LineWithNonCommnet(ALineIndex); }
    bool LineIsOptionItem(int32_t ALineIndex) const;
    bool LineIsFontItem(int32_t ALineIndex) const;
    bool LineIsTitleItem(int32_t ALineIndex) const;
    bool LineIsAttachmentsItem(int32_t ALineIndex) const;
    bool LineIsPageItem(int32_t ALineIndex) const;
    // The line's first segment is exactly "V:" or "v:".
    bool WithPrefix_Voice(int32_t ALineIndex) const;
    // The line's first segment begins with a verse prefix.
    bool WithPrefix_Lyrics(int32_t ALineIndex) const;

    // -----------------------------------------------------------------------------
    // Classification.

    // 0, 1, a section start type or altSectionUnknown_Start, and the section name's range.
    TVyx4ABCLineType GetLineTypeFromSectionName(int32_t ALineIndex, TQvRange &ANameRange) const;
    TVyx4LinePrefixType GetLineTypeFromPrefix(int32_t ALineIndex, TQvRange &APrefixRange) const;
    static TVyx4ABCLineType GetLineTypeFromLinePrefixType(TVyx4LinePrefixType AType);
    void GetAllLinesType();

    // -----------------------------------------------------------------------------
    // Applying sections to the process-wide state while the score model builds.

    // Reads every option item line again so that its values reach the document options.
    void UpdateOptions();
    // Resets the fonts of the usages and sets those the ".Fonts" items name; usages that
    // did not get the family asked for are listed in FontsCheckInfoArray.
    void UpdateFonts();

    // -----------------------------------------------------------------------------
    // New documents.

    static QString CreateEmptyDoc();
    // The template's text with Title, Voice, Words, Attachments and Page emptied; the
    // new-document text when the file does not exist.
    static QString CreateEmptyDocFromTemplateFile(const QString &AFileName);
    static void ClearSectionsForMakeTemplate(QStringList &ALines);
    static bool ClearSection(QStringList &ALines, TVyx4ABCSectionType AType);
    // The list indexes of a section (first index, count); invalid when it is not there.
    static TQvRange GetSectionLineRange(const QStringList &ALines, TVyx4ABCSectionType AType);
    // ".Name" of a raw line at least five characters long that begins with "."; else empty.
    static QString GetSectionName(const QString &ALine);
    static QString GetTextOfTitleLinePos(const QStringList &ALines);

    // -----------------------------------------------------------------------------
    // Section edits. Each returns replacements on the current text (an invalid item when
    // there is nothing to do) and leaves the parsed document unchanged.

    TrecVyx4ABCTextReplaceItem SectionOptions_EditItem(const TrecVyx4ABCParseInfo_OptionItem &AItem) const;
    TrecVyx4ABCTextReplaceItem SectionFonts_EditItem(const TrecVyx4ABCParseInfo_FontInfo &AItem) const;
    TVyx4ABCTextReplaceItems SectionFonts_UpdateAllTitleBlockFonts() const;
    // One list for several ".Fonts" items (each replacing its usage's line), so a missing
    // section is added once with every line.
    TVyx4ABCTextReplaceItems SectionFonts_EditItems(const std::vector<TrecVyx4ABCParseInfo_FontInfo> &AItems) const;
    // The font a usage has now (the document's, else the default); false without one.
    static bool SectionFonts_GetCurrentFont(TVyx4FontUsage AUsage, TrecVyx4FontInfo &AFont);
    TrecVyx4ABCTextReplaceItem SectionTitle_EditTitleBlock(const TrecVyx4SectionTitleBuffer &ABuffer) const;
    TrecVyx4ABCTextReplaceItem SectionVoice_AppendSymbol(const QString &ASymbolText) const;
    int32_t SectionVoice_GetInsertPosWhenBufferIsEmtpy() const;
    int32_t SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy() const;
    TrecVyx4ABCTextReplaceItem SectionLyrics_AppendLyricsVerse(const QString &AVerseText) const;
    TrecVyx4ABCTextReplaceItem SectionAttachments_AddItem(const TrecVyx4SectionItem_Attachments &AItem) const;
    TrecVyx4ABCTextReplaceItem SectionPage_AddItem(const TrecVyx4SectionItem_Page &AItem) const;

    // The same edits on item texts that the caller has written. Each entry of AItems
    // names the range of the item line it replaces (TextRange; invalid for a new line)
    // and the item text without CR (NewText). New lines of one call go together, in
    // order, after the section's last non-empty line; a missing section is appended
    // once at the end of the text with all of them.
    TVyx4ABCTextReplaceItems SectionItems_EditItemTexts(TVyx4ABCSectionType AType,
                                                        const TVyx4ABCTextReplaceItems &AItems) const;
    // One item line of a section: the first item's range when it is valid, else a new line.
    TrecVyx4ABCTextReplaceItem SectionItem_EditItemText(TVyx4ABCSectionType AType, const TQvRange &AOldItemRange,
                                                        const QString &AItemText) const;
    TrecVyx4ABCTextReplaceItem SectionAttachments_AddItemText(const QString &AItemText) const;
    TrecVyx4ABCTextReplaceItem SectionPage_AddItemText(const QString &AItemText) const;
    // ATitleText: the title block's item lines, each ending with CR, without ".Title".
    TrecVyx4ABCTextReplaceItem SectionTitle_EditTitleBlockText(const QString &ATitleText) const;

    // Tidying; true when the list is not empty.
    bool FormatSectionVoice_RemoveBlankLines(TVyx4ABCTextReplaceItems &AItems) const;
    bool FormatSectionAttachments_RemoveBlankLines(TVyx4ABCTextReplaceItems &AItems) const;
    bool FormatSectionVoice_RemoveComment(TVyx4ABCTextReplaceItems &AItems) const;

    // The last line of the section that holds anything (a comment counts); -1 when the
    // section is not there.
    int32_t GetLastNonEmptyLine_SectionOptions() const { return GetLastNonEmptyLine(astOptions); }
    int32_t GetLastNonEmptyLine_SectionFonts() const { return GetLastNonEmptyLine(astFonts); }
    int32_t GetLastNonEmptyLine_SectionVoice() const { return GetLastNonEmptyLine(astVoice); }
    int32_t GetLastNonEmptyLine_SectionLyrics() const { return GetLastNonEmptyLine(astWords); }
    int32_t GetLastNonEmptyLine_SectionAttachments() const { return GetLastNonEmptyLine(astAttachments); }
    int32_t GetLastNonEmptyLine_SectionPage() const { return GetLastNonEmptyLine(astPage); }
    // The start of the line after ALineIndex; the text length for the last line; -1 for a
    // bad index.
    int32_t GetNextLineStart(int32_t ALineIndex) const;

private:
    QString FABCText;
    // The line and end of each attachment item read while typing the lines (the items
    // themselves go straight into the section's list): the section scan keeps those of
    // the section's lines rather than reading every item a second time.
    struct TParsedAttachmentItem
    {
        int32_t LineIndex = -1;
        int32_t End = -1;
        TQvRange Segment = TQvRange::Invalid();
    };
    std::vector<TParsedAttachmentItem> FParsedAttachmentItems;
    // For each item of Section_Attachments.Buffer: the line segment it was read from and
    // its end, what a later parse needs to take the item over.
    struct TAttachmentItemSource
    {
        TQvRange Segment = TQvRange::Invalid();
        int32_t End = -1;
    };
    std::vector<TAttachmentItemSource> FAttachmentItemSources;
    TVyx4ABCBuffer *FPrevious = nullptr; // only while the constructor runs
    // The items a later parse may take over, by their segment's text (branches excepted).
    QHash<QStringView, int32_t> LendableAttachmentItems() const;
    // Reads the attachment lines, taking FPrevious's items over for the lines of
    // ALendable (its list is rearranged in place into this parse's).
    void TakeOverAttachmentItems(const QHash<QStringView, int32_t> &ALendable);

    void ClearAll();
    void Scan_OverAll();
    void ScanSection_Options();
    void ScanSection_Fonts();
    void ScanSection_Title();
    void ScanSection_Voice();
    void ScanSection_Lyrics();
    void ScanSection_Attachments();
    void ScanSection_Page();

    TQvRange FirstSegment(int32_t ALineIndex) const;
    // Runs of non-blank characters outside comments on the lines of ALines whose type
    // AFilter accepts: a size hint for the record lists.
    template <typename TLineFilter>
    size_t SegmentRunCount(const TQvRange &ALines, TLineFilter AFilter) const;
    // The same for the lyric lines of the verse whose items start on ALineIndex.
    size_t VerseRunCountFrom(int32_t ALineIndex) const;
    // Fills a section that is a plain list of items from its lines: the name line and
    // every item line that AReadItem (text, range, item, end) accepts.
    template <typename TSection, typename TReader>
    void ScanItemSection(TSection &ASection, const TQvRange &ALines, TVyx4ABCLineType AStartType,
                         TVyx4ABCLineType AItemType, TReader AReadItem);
    bool SectionIsMissing(TVyx4ABCSectionType AType) const;
    TQvRange SectionLineRangeOf(TVyx4ABCSectionType AType) const;
    int32_t GetLastNonEmptyLine(TVyx4ABCSectionType AType) const;
    // Inserts ALines (each ending with CR) as lines of their own after line ALineIndex.
    TrecVyx4ABCTextReplaceItem InsertLinesAfter(int32_t ALineIndex, const QString &ALines) const;
    // Appends a missing section with its lines (each ending with CR) at the end of the text.
    TrecVyx4ABCTextReplaceItem AppendSection(TVyx4ABCSectionType AType, const QString &ALines) const;
    bool RemoveBlankLines(TVyx4ABCSectionType AType, TVyx4ABCTextReplaceItems &AItems) const;
};
