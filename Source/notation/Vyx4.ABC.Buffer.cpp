// Building the parsed document: lines, comments, line types and the seven sections.
#include "notation/Vyx4.ABC.Buffer.h"

#include "core/KvHeapTuning.h"
#include "core/MyUtils.FineTimer.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace {

inline TQvRange BufferSpan(int32_t AStart, int32_t AEnd) { return TQvRange::Create2(AStart, AEnd); }

// The profiling points of a compile go to the redraw timer.
constexpr int ProfileTimer = 0;

inline bool IsSectionStartType(TVyx4ABCLineType AType)
{
    return (AType >= altSectionOptions_Start && AType <= altSectionPage_Start && (AType % 2) == 0) ||
           AType == altSectionUnknown_Start;
}

inline bool IsKnownSectionStartType(TVyx4ABCLineType AType)
{
    return AType >= altSectionOptions_Start && AType <= altSectionPage_Start && (AType % 2) == 0;
}

inline TVyx4ABCLineType StartTypeOf(TVyx4ABCSectionType ASection)
{
    return TVyx4ABCLineType(altSectionOptions_Start + 2 * int32_t(ASection));
}

// An item's parse ranges as they read once its line moved by AShift characters.
void BufferMoveItemRanges(TrecVyx4ABCParseInfo_SymbolHeader &AInfo, int32_t AShift)
{
    if (AShift == 0)
        return;
    if (AInfo.ABCTextRange.IsValid())
        AInfo.ABCTextRange.StartIndex += AShift;
    for (TrecVyx4ABCTokenInfoItem &token : AInfo.TokenItems)
        if (token.ABCTextRange.IsValid())
            token.ABCTextRange.StartIndex += AShift;
}

// A range that starts at the first piece read and grows to the last one. Called for
// every item of the long sections: inline.
inline void ExtendRange(TQvRange &ARange, const TQvRange &APiece)
{
    if (ARange.IsInvalidOrEmpty())
        ARange = APiece;
    else if (APiece.IsValid() && APiece.GetEndIndex() > ARange.GetEndIndex())
        ARange.SetEndIndex(APiece.GetEndIndex());
}

// ---------------------------------------------------------------------------------
// Section item readers. Each reads one item line from the first segment of a line.

bool ReadOptionItem(const QString &AText, const TQvRange &ARange, bool bParseOnly, TrecVyx4ABCParseInfo_OptionItem &AItem,
                    int32_t &AEnd)
{
    return ABC_ParseOptionItem(AText, ARange, AItem, bParseOnly, AEnd);
}

bool ReadFontItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_FontInfo &AItem, int32_t &AEnd)
{
    return ABC_ParseFontItem(AText, ARange, AItem, AEnd);
}

bool ReadTitleItem(const QString &AText, const TQvRange &ARange, TVyx4ABCTokenInfoItems &ATokenItems, int32_t &AEnd,
                   TrecVYx4SectionTitleItem &AItem)
{
    return ABC_ParseTitleItem(AText, ARange, ATokenItems, AEnd, AItem);
}

bool ReadPageItem(const QString &AText, const TQvRange &ARange, TrecVyx4SectiontItemWithParseInfo_Page &AItem,
                  int32_t &AEnd)
{
    return ABC_ParsePageItem(AText, ARange, AItem, AEnd);
}

// Into the new last item of a verse's list.
bool ReadLyricItem(const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_Lyric &AItem, int32_t &AEnd)
{
    return ABC_ParseLyric_IntoNewItem(AText, ARange, AItem, AEnd);
}

// The fonts of the usages back at their defaults, and one item's font set for its usage;
// AFamilyInUse is the family the usage then has.
void ResetUsageFonts() { MusicFont_ResetAllFonts(); }

void ApplyFontItem(const TrecVyx4ABCParseInfo_FontInfo &AItem, QString &AFamilyInUse)
{
    MusicFont_SetFontInfo(AItem.FontUsage, &AItem.FontInfo);
    AFamilyInUse = MusicFont_GetFontInfoPtr(AItem.FontUsage)->FamilyName;
}

} // namespace

// ---------------------------------------------------------------------------------
// Construction

TVyx4ABCBuffer::TVyx4ABCBuffer(const QString &AABCText) : TVyx4ABCBuffer(AABCText, nullptr) {}

TVyx4ABCBuffer::TVyx4ABCBuffer(const QString &AABCText, TVyx4ABCBuffer *APrevious) : FPrevious(APrevious)
{
    KvHeapTuning_KeepCompileBlocks();
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-ABCBuffer.Create"));
    FABCText = ABC_AdjustLineBreak(AABCText);
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("ABC_AdjustLineBreak"));
    Scan_OverAll();
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("ABCBuffer.Scan_OverAll"));
    ScanSection_Options();
    ScanSection_Fonts();
    ScanSection_Title();
    ScanSection_Voice();
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("ABCBuffer.ScanVoice"));
    ScanSection_Lyrics();
    ScanSection_Attachments();
    ScanSection_Page();
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("ABCBuffer.ScanOver"));
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-ABCBuffer.Create"));
    FPrevious = nullptr;
}

TVyx4ABCBuffer::~TVyx4ABCBuffer() { ClearAll(); }

void TVyx4ABCBuffer::ClearAll()
{
    LineRangeArray.clear();
    CommentRangeArray.clear();
    NonCommentRangesArrayArray.clear();
    LineTypeArray.clear();
    FontsCheckInfoArray.clear();
    Section_Options.Clear();
    Section_Fonts.Clear();
    Section_Title.SetToDefault();
    Section_Voice.Clear();
    Section_Lyrics.Clear();
    Section_Attachments.Clear();
    Section_Page.Clear();
    FABCText.clear();
}

void TVyx4ABCBuffer::Scan_OverAll()
{
    TQvFineTimer::Pause_Enter(ProfileTimer, QStringLiteral("Enter-ABCBuffer.Scan_OverAll"));
    LineRangeArray = ABC_Scan_GetLineRangeArray(FABCText, true);
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("GetLineRangeArray"));
    CommentRangeArray = ABC_Scan_GetCommentRangeArray(FABCText);
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("GetCommentRangeArray"));
    NonCommentRangesArrayArray = ABC_Scan_GetNonCommentRangeArray(LineRangeArray, CommentRangeArray, FABCText);
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("GetNonCommentRangeArray"));
    GetAllLinesType();
    TQvFineTimer::Pause(ProfileTimer, QStringLiteral("GetLineType"));
    TQvFineTimer::Pause_Exit(ProfileTimer, QStringLiteral("Exit-ABCBuffer.Scan_OverAll"));
}

// ---------------------------------------------------------------------------------
// Text and lines

QString TVyx4ABCBuffer::GetABCTextFromRange(const TQvRange &ARange) const
{
    if (ARange.IsInvalidOrEmpty())
        return QString();
    return ABC_GetRangeText(FABCText, ARange);
}

QString TVyx4ABCBuffer::GetABCTextOfLine(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return QString();
    return GetABCTextFromRange(LineRangeArray[ALineIndex]);
}

int32_t TVyx4ABCBuffer::GetLineIndexFromPos(int32_t APos) const
{
    int32_t row = -1, col = -1;
    GetRowColFromPos(APos, row, col);
    return row;
}

void TVyx4ABCBuffer::GetRowColFromPos(int32_t APos, int32_t &ARow, int32_t &ACol) const
{
    const bool bPastEnd = !FABCText.isEmpty() && FABCText.back() == u'\r';
    ABC_FindLineOfPos(LineRangeArray, APos, bPastEnd, ARow, ACol);
}

// ---------------------------------------------------------------------------------
// Sections

TQvRange TVyx4ABCBuffer::GetSectionABCTextRange(TVyx4ABCSectionType AType) const
{
    switch (AType) {
    case astOptions: return Section_Options.ABCTextRange_All;
    case astFonts: return Section_Fonts.ABCTextRange_All;
    case astTitle: return Section_Title.ABCTextRange_All;
    case astVoice: return Section_Voice.ABCTextRange_All;
    case astWords: return Section_Lyrics.ABCTextRange_All;
    case astAttachments: return Section_Attachments.ABCTextRange_All;
    case astPage: return Section_Page.ABCTextRange_All;
    }
    return TQvRange::Invalid();
}

TQvRange TVyx4ABCBuffer::GetSectionLineIndexRange(TVyx4ABCSectionType AType) const
{
    if (AType == astWords)
        return TQvRange::Invalid();
    return SectionLineRangeOf(AType);
}

TQvRange TVyx4ABCBuffer::SectionLineRangeOf(TVyx4ABCSectionType AType) const
{
    switch (AType) {
    case astOptions: return Section_Options.ABCTextRange_Line;
    case astFonts: return Section_Fonts.ABCTextRange_Line;
    case astTitle: return Section_Title.ABCTextRange_Line;
    case astVoice: return Section_Voice.ABCTextRange_Line;
    case astWords: return Section_Lyrics.ABCTextRange_Line;
    case astAttachments: return Section_Attachments.ABCTextRange_Line;
    case astPage: return Section_Page.ABCTextRange_Line;
    }
    return TQvRange::Invalid();
}

TQvRange TVyx4ABCBuffer::GetLineIndexRange_Section(TVyx4ABCSectionType AType) const
{
    const TVyx4ABCLineType start = StartTypeOf(AType);
    const int32_t n = GetABCLinesCount();
    int32_t first = -1;
    for (int32_t i = 0; i < n; ++i) {
        const TVyx4ABCLineType t = LineTypeArray[i];
        if (t == start) {
            first = i;
        } else if (first >= 0 && IsSectionStartType(t)) {
            return TQvRange::Create(first, i - first);
        }
    }
    if (first < 0)
        return TQvRange::Invalid();
    return TQvRange::Create(first, n - first);
}

bool TVyx4ABCBuffer::NoKeyWord() const
{
    return std::none_of(LineTypeArray.begin(), LineTypeArray.end(), IsKnownSectionStartType);
}

// ---------------------------------------------------------------------------------
// Line tests

TQvRange TVyx4ABCBuffer::FirstSegment(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex) || ALineIndex >= int32_t(NonCommentRangesArrayArray.size()) ||
        NonCommentRangesArrayArray[ALineIndex].empty())
        return TQvRange::Invalid();
    const TQvRange r = NonCommentRangesArrayArray[ALineIndex].front();
    return r.IsNonEmpty() ? r : TQvRange::Invalid();
}

bool TVyx4ABCBuffer::LineWithCommnet(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex))
        return false;
    const TQvRange &line = LineRangeArray[ALineIndex];
    if (line.IsInvalidOrEmpty())
        return false;
    // Comments are sorted and disjoint, so their ends rise too: the first comment that
    // ends at or after the line's start is the only candidate.
    auto it = std::lower_bound(CommentRangeArray.begin(), CommentRangeArray.end(), line.StartIndex,
                               [](const TQvRange &c, int32_t pos) { return c.GetEndIndex() < pos; });
    return it != CommentRangeArray.end() && it->StartIndex <= line.GetEndIndex();
}

bool TVyx4ABCBuffer::LineWithNonCommnet(int32_t ALineIndex) const
{
    if (!CheckLineIndex(ALineIndex) || ALineIndex >= int32_t(NonCommentRangesArrayArray.size()))
        return false;
    for (const TQvRange &seg : NonCommentRangesArrayArray[ALineIndex])
        if (seg.IsNonEmpty() && !ABC_IsBlankRange(FABCText, seg))
            return true;
    return false;
}

bool TVyx4ABCBuffer::LineIsOptionItem(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TrecVyx4ABCParseInfo_OptionItem item;
    int32_t end = -1;
    return seg.IsValid() && ReadOptionItem(FABCText, seg, true, item, end);
}

bool TVyx4ABCBuffer::LineIsFontItem(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TrecVyx4ABCParseInfo_FontInfo item;
    int32_t end = -1;
    return seg.IsValid() && ReadFontItem(FABCText, seg, item, end);
}

bool TVyx4ABCBuffer::LineIsTitleItem(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TVyx4ABCTokenInfoItems tokens;
    TrecVYx4SectionTitleItem item;
    int32_t end = -1;
    return seg.IsValid() && ReadTitleItem(FABCText, seg, tokens, end, item);
}

bool TVyx4ABCBuffer::LineIsAttachmentsItem(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TrecVyx4SectiontItemWithParseInfo_Attachments item;
    int32_t end = -1;
    if (!seg.IsValid())
        return false;
    const bool ok = ABC_ParseAttachmentsItem(FABCText, seg, item, end);
    item.Value.MyDispose();
    return ok;
}

bool TVyx4ABCBuffer::LineIsPageItem(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TrecVyx4SectiontItemWithParseInfo_Page item;
    int32_t end = -1;
    return seg.IsValid() && ReadPageItem(FABCText, seg, item, end);
}

bool TVyx4ABCBuffer::WithPrefix_Voice(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    int32_t end = -1;
    return seg.Length == 2 && ABC_ScanVoicePrefix(FABCText, seg, end);
}

bool TVyx4ABCBuffer::WithPrefix_Lyrics(int32_t ALineIndex) const
{
    const TQvRange seg = FirstSegment(ALineIndex);
    TrecVyx4LyricVersePrefix_WithParseInfo prefix;
    int32_t end = -1;
    return seg.IsValid() && ABC_ParseLyricVersePrefix(FABCText, seg, prefix, end);
}

// ---------------------------------------------------------------------------------
// Classification

TVyx4ABCLineType TVyx4ABCBuffer::GetLineTypeFromSectionName(int32_t ALineIndex, TQvRange &ANameRange) const
{
    ANameRange = TQvRange::Invalid();
    if (!LineWithNonCommnet(ALineIndex))
        return altEmptyOrComment;
    // A section name stands alone in the first segment: "." and letters or digits.
    const TQvRange seg = FirstSegment(ALineIndex);
    if (!seg.IsValid() || seg.Length < 2 || FABCText.at(seg.StartIndex) != u'.' ||
        !ABC_IsLettersOrDigits(FABCText, TQvRange::Create(seg.StartIndex + 1, seg.Length - 1)))
        return altSectionNone;
    ANameRange = seg;
    int32_t end = -1, index = -1;
    if (ABC_MatchLongestKeyword(FABCText, seg, ABC_GetSectionNames(), true, true, end, index) && end == seg.GetEndIndex())
        return StartTypeOf(TVyx4ABCSectionType(index));
    return altSectionUnknown_Start;
}

TVyx4LinePrefixType TVyx4ABCBuffer::GetLineTypeFromPrefix(int32_t ALineIndex, TQvRange &APrefixRange) const
{
    APrefixRange = TQvRange::Invalid();
    const TQvRange seg = FirstSegment(ALineIndex);
    if (!seg.IsValid())
        return jlptNone;
    int32_t end = -1;
    if (ABC_ScanVoicePrefix(FABCText, seg, end)) {
        APrefixRange = BufferSpan(seg.StartIndex, end);
        return jlptVoice;
    }
    TrecVyx4LyricVersePrefix_WithParseInfo prefix;
    if (ABC_ParseLyricVersePrefix(FABCText, seg, prefix, end)) {
        APrefixRange = BufferSpan(seg.StartIndex, end);
        return jlptLyrics;
    }
    return jlptNone;
}

TVyx4ABCLineType TVyx4ABCBuffer::GetLineTypeFromLinePrefixType(TVyx4LinePrefixType AType)
{
    switch (AType) {
    case jlptVoice: return altSectionNone_PrefixVoice_Start;
    case jlptLyrics: return altSectionNone_LyricsPrefix_Start;
    default: return altSectionNone_PrefixNone;
    }
}

void TVyx4ABCBuffer::GetAllLinesType()
{
    const int32_t n = GetABCLinesCount();
    LineTypeArray.assign(size_t(n), altEmptyOrComment);

    // Section names; ordinary lines continue the section started last.
    TVyx4ABCLineType current = altSectionNone;
    for (int32_t i = 0; i < n; ++i) {
        TQvRange name;
        TVyx4ABCLineType t = GetLineTypeFromSectionName(i, name);
        if (IsSectionStartType(t))
            current = t;
        else if (t == altSectionNone && current != altSectionNone)
            t = TVyx4ABCLineType(current + 1);
        LineTypeArray[i] = t;
    }

    // Item lines of the options, fonts and title sections.
    for (int32_t i = 0; i < n; ++i) {
        TVyx4ABCLineType &t = LineTypeArray[i];
        if (t == altSectionOptions_Continue && LineIsOptionItem(i))
            t = altSectionOptions_Item;
        else if (t == altSectionFonts_Continue && LineIsFontItem(i))
            t = altSectionFonts_Item;
        else if (t == altSectionTitle_Continue && LineIsTitleItem(i))
            t = altSectionTitle_Item;
    }

    // Voice lines: a line holding only "V:" and the voice lines after it.
    bool bPrefixSeen = false;
    for (int32_t i = 0; i < n; ++i) {
        TVyx4ABCLineType &t = LineTypeArray[i];
        if (t != altSectionVoice_Continue)
            continue;
        if (WithPrefix_Voice(i)) {
            t = altSectionVoice_Prefix_Start;
            bPrefixSeen = true;
        } else if (bPrefixSeen) {
            t = altSectionVoice_Prefix_Continue;
        }
    }

    // ".Words" lines: a line opening with a verse prefix and the lines after it.
    bPrefixSeen = false;
    for (int32_t i = 0; i < n; ++i) {
        TVyx4ABCLineType &t = LineTypeArray[i];
        if (t != altSectionLyrics_Continue)
            continue;
        if (WithPrefix_Lyrics(i)) {
            t = altSectionLyrics_Prefix_Start;
            bPrefixSeen = true;
        } else if (bPrefixSeen) {
            t = altSectionLyrics_Prefix_Continue;
        }
    }

    // Item lines of the attachments and page sections. An attachment line is an item when
    // it reads as one. The item is read in its place at the end of the section's list (an
    // item record is large: it is neither copied nor moved afterwards); the section scan
    // keeps those of the section's own lines.
    std::vector<TrecVyx4SectiontItemWithParseInfo_Attachments> &items = Section_Attachments.Buffer;
    Section_Attachments.Clear();
    FParsedAttachmentItems.clear();
    const size_t attachmentLines = size_t(std::count(LineTypeArray.begin(), LineTypeArray.end(), altSectionAttachments_Continue));
    FParsedAttachmentItems.reserve(attachmentLines);
    // The items are the largest block a parse writes (a few kilobytes each, thousands in a
    // long score): when the heap grew for them, the step is marked for huge pages before
    // they are written, or a first open pays a page fault for every 4 KiB of them (20
    // dense pages: about 3 400 faults, most of the first parse's time).
    KvHeapTuning_AdviseHeapGrowth();
    // A line the last parse read as an item, with the same text, reads the same: the
    // item depends on nothing but its segment's characters, and its ranges move with it.
    const QHash<QStringView, int32_t> lendable =
        FPrevious ? FPrevious->LendableAttachmentItems() : QHash<QStringView, int32_t>();
    if (!lendable.isEmpty()) {
        TakeOverAttachmentItems(lendable);
    } else {
        items.reserve(attachmentLines);
        for (int32_t i = 0; i < n; ++i) {
            if (LineTypeArray[i] != altSectionAttachments_Continue)
                continue;
            const TQvRange seg = FirstSegment(i);
            if (!seg.IsValid())
                continue;
            TrecVyx4SectiontItemWithParseInfo_Attachments &item = items.emplace_back();
            int32_t end = -1;
            if (ABC_ParseAttachmentsItem_IntoNew(FABCText, seg, item, end)) {
                FParsedAttachmentItems.push_back({i, end, seg});
                LineTypeArray[i] = altSectionAttachments_Item;
            } else {
                item.Value.MyDispose();
                items.pop_back();
            }
        }
    }
    for (int32_t i = 0; i < n; ++i)
        if (LineTypeArray[i] == altSectionPage_Continue && LineIsPageItem(i))
            LineTypeArray[i] = altSectionPage_Item;

    // Lines before the first section.
    for (int32_t i = 0; i < n; ++i) {
        if (LineTypeArray[i] != altSectionNone)
            continue;
        TQvRange prefix;
        LineTypeArray[i] = GetLineTypeFromLinePrefixType(GetLineTypeFromPrefix(i, prefix));
    }
}

// ---------------------------------------------------------------------------------
// Section scans

template <typename TSection, typename TReader>
void TVyx4ABCBuffer::ScanItemSection(TSection &ASection, const TQvRange &ALines, TVyx4ABCLineType AStartType,
                                     TVyx4ABCLineType AItemType, TReader AReadItem)
{
    ASection.Clear();
    ASection.ABCTextRange_Line = ALines;
    for (int32_t i = ALines.StartIndex; ALines.IsValid() && i <= ALines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == AStartType) {
            GetLineTypeFromSectionName(i, ASection.ABCTextRange_SectionName);
            ASection.ABCTextRange_All = ASection.ABCTextRange_SectionName;
        } else if (LineTypeArray[i] == AItemType) {
            typename decltype(ASection.Buffer)::value_type item;
            int32_t end = -1;
            if (AReadItem(FABCText, FirstSegment(i), item, end)) {
                ASection.AddItem(item);
                ExtendRange(ASection.ABCTextRange_All, BufferSpan(end, end));
            }
        }
    }
}

void TVyx4ABCBuffer::ScanSection_Options()
{
    ScanItemSection(Section_Options, GetLineIndexRange_SectionOptions(), altSectionOptions_Start,
                    altSectionOptions_Item,
                    [](const QString &AText, const TQvRange &ARange, TrecVyx4ABCParseInfo_OptionItem &AItem,
                       int32_t &AEnd) { return ReadOptionItem(AText, ARange, true, AItem, AEnd); });
}

void TVyx4ABCBuffer::ScanSection_Fonts()
{
    ScanItemSection(Section_Fonts, GetLineIndexRange_SectionFonts(), altSectionFonts_Start, altSectionFonts_Item,
                    ReadFontItem);
}

void TVyx4ABCBuffer::ScanSection_Title()
{
    Section_Title.SetToDefault();
    const TQvRange lines = GetLineIndexRange_SectionTitle();
    Section_Title.ABCTextRange_Line = lines;
    for (int32_t i = lines.StartIndex; lines.IsValid() && i <= lines.GetEndIndex(); ++i) {
        if (LineTypeArray[i] == altSectionTitle_Start) {
            GetLineTypeFromSectionName(i, Section_Title.ABCTextRange_SectionName);
            Section_Title.ABCTextRange_All = Section_Title.ABCTextRange_SectionName;
        } else if (LineTypeArray[i] == altSectionTitle_Item) {
            TVyx4ABCTokenInfoItems tokens;
            TrecVYx4SectionTitleItem item;
            int32_t end = -1;
            if (ReadTitleItem(FABCText, FirstSegment(i), tokens, end, item)) {
                Section_Title.AddItem(item, tokens);
                ExtendRange(Section_Title.ABCTextRange_All, BufferSpan(end, end));
            }
        }
    }
}

template <typename TLineFilter>
size_t TVyx4ABCBuffer::SegmentRunCount(const TQvRange &ALines, TLineFilter AFilter) const
{
    size_t n = 0;
    for (int32_t i = ALines.StartIndex; ALines.IsValid() && i <= ALines.GetEndIndex(); ++i) {
        if (!AFilter(LineTypeArray[size_t(i)]))
            continue;
        for (const TQvRange &seg : NonCommentRangesArrayArray[size_t(i)]) {
            bool bInRun = false;
            for (int32_t p = seg.StartIndex; seg.IsNonEmpty() && p <= seg.GetEndIndex(); ++p) {
                const bool bBlank = ABC_IsSeparatorChar(FABCText.at(p).unicode());
                n += (!bBlank && !bInRun) ? 1 : 0;
                bInRun = !bBlank;
            }
        }
    }
    return n;
}

size_t TVyx4ABCBuffer::VerseRunCountFrom(int32_t ALineIndex) const
{
    // The verse runs to the next line that opens one.
    int32_t last = ALineIndex;
    const int32_t n = GetABCLinesCount();
    while (last + 1 < n && LineTypeArray[size_t(last + 1)] != altSectionLyrics_Prefix_Start &&
           LineTypeArray[size_t(last + 1)] != altSectionNone_LyricsPrefix_Start)
        ++last;
    return SegmentRunCount(TQvRange::Create2(ALineIndex, last), [](TVyx4ABCLineType t) {
        return t == altSectionLyrics_Continue || t == altSectionLyrics_Prefix_Start ||
               t == altSectionLyrics_Prefix_Continue || t == altSectionNone_LyricsPrefix_Start ||
               t == altSectionNone_LyricsPrefix_Continue;
    });
}

void TVyx4ABCBuffer::ScanSection_Voice()
{
    Section_Voice.Clear();
    const TQvRange lines = GetLineIndexRange_SectionVoice();
    Section_Voice.ABCTextRange_Line = lines;
    // Room for about a record per token: the list of a long score then does not grow step
    // by step. A token and the blank after it take two characters at least, so half the
    // characters of the voice lines is enough for tokens of one record each; counting the
    // tokens themselves would read every character once more.
    size_t voiceChars = 0;
    for (int32_t i = lines.StartIndex; lines.IsValid() && i <= lines.GetEndIndex(); ++i) {
        const TVyx4ABCLineType t = LineTypeArray[size_t(i)];
        if (t != altSectionVoice_Continue && t != altSectionVoice_Prefix_Start && t != altSectionVoice_Prefix_Continue)
            continue;
        for (const TQvRange &seg : NonCommentRangesArrayArray[size_t(i)])
            if (seg.IsNonEmpty())
                voiceChars += size_t(seg.Length) / 2 + 1;
    }
    Section_Voice.Buffer.reserve(voiceChars);
    for (int32_t i = lines.StartIndex; lines.IsValid() && i <= lines.GetEndIndex(); ++i) {
        const TVyx4ABCLineType t = LineTypeArray[i];
        if (t == altSectionVoice_Start) {
            GetLineTypeFromSectionName(i, Section_Voice.ABCTextRange_SectionName);
            ExtendRange(Section_Voice.ABCTextRange_All, Section_Voice.ABCTextRange_SectionName);
            continue;
        }
        if (t == altSectionVoice_Prefix_Start) {
            const TQvRange seg = FirstSegment(i);
            Section_Voice.PrefixRange = TQvRange::Create(seg.StartIndex, 2);
            ExtendRange(Section_Voice.ABCTextRange_All, Section_Voice.PrefixRange);
        } else if (t != altSectionVoice_Continue && t != altSectionVoice_Prefix_Continue) {
            continue;
        }
        // The "V:" of a prefix line is not taken off: it goes through the token dispatch
        // like any other text (and is skipped there).
        for (const TQvRange &seg : NonCommentRangesArrayArray[i]) {
            if (!seg.IsNonEmpty())
                continue;
            // The records of a segment follow each other from left to right: the section's
            // range grows once, from the first one's start to the last one's end.
            int32_t readFirst = -1, readEnd = -1;
            ABC_ForEachWhitespaceToken(FABCText, seg, true, [&](const TQvRange &token) {
                const int32_t last = token.GetEndIndex();
                int32_t p = token.StartIndex;
                TVyx4ABCVoiceTokenScan scan;
                while (p <= last) {
                    int32_t end = -1;
                    TVyx4ABCVoiceRecordPtr rec = ABC_ParseVoiceSymbol(FABCText, BufferSpan(p, last), end, scan);
                    // What AddItem checks, without handing the record through a call per token.
                    if (!rec || !rec->Header.IsValid()) {
                        Section_Voice.SkippedRanges.push_back(BufferSpan(p, last));
                        break;
                    }
                    Section_Voice.Buffer.push_back(std::move(rec));
                    if (readFirst < 0)
                        readFirst = p;
                    readEnd = end;
                    p = end + 1;
                }
                return true;
            });
            if (readFirst >= 0)
                ExtendRange(Section_Voice.ABCTextRange_All, BufferSpan(readFirst, readEnd));
        }
    }
}

void TVyx4ABCBuffer::ScanSection_Lyrics()
{
    Section_Lyrics.Clear();
    Section_Lyrics.ABCTextRange_Line = GetLineIndexRange_SectionLyrics();
    TVyx4ABCLineType lastLyricsType = altSectionNone;
    int32_t lastItemLine = -1;
    const int32_t n = GetABCLinesCount();
    for (int32_t i = 0; i < n; ++i) {
        const TVyx4ABCLineType t = LineTypeArray[i];
        if (t == altSectionLyrics_Start) {
            GetLineTypeFromSectionName(i, Section_Lyrics.ABCTextRange_SectionName);
            Section_Lyrics.ABCTextRange_All = Section_Lyrics.ABCTextRange_SectionName;
            continue;
        }
        if (t != altSectionLyrics_Continue && t != altSectionLyrics_Prefix_Start && t != altSectionLyrics_Prefix_Continue &&
            t != altSectionNone_LyricsPrefix_Start && t != altSectionNone_LyricsPrefix_Continue)
            continue;

        // The first lyric line of the text without a prefix opens verse 1 by default.
        if (lastLyricsType == altSectionNone && t == altSectionLyrics_Continue) {
            const TQvRange at = TQvRange::Create(LineRangeArray[i].StartIndex, 0);
            TrecVyx4LyricVersePrefix_WithParseInfo prefix;
            prefix.SetToDefaultForLyrics(at);
            TrecVyx4ABCParseInfo_Lyrics_Verse verse;
            verse.Initialize(prefix, {}, at);
            Section_Lyrics.AddItem(verse);
            if (Section_Lyrics.ABCTextRange_All.IsInvalidOrEmpty())
                Section_Lyrics.ABCTextRange_All = at;
        }
        lastLyricsType = t;

        const TArrayOfLineSegments &segments = NonCommentRangesArrayArray[i];
        for (size_t j = 0; j < segments.size(); ++j) {
            TQvRange lyricText = segments[j];
            if (!lyricText.IsNonEmpty())
                continue;
            if (j == 0 && (t == altSectionLyrics_Prefix_Start || t == altSectionNone_LyricsPrefix_Start)) {
                TrecVyx4LyricVersePrefix_WithParseInfo prefix;
                int32_t end = -1;
                if (!ABC_ParseLyricVersePrefix(FABCText, lyricText, prefix, end))
                    continue;
                const TQvRange prefixRange = BufferSpan(lyricText.StartIndex, end);
                TrecVyx4ABCParseInfo_Lyrics_Verse verse;
                verse.Initialize(prefix, {}, prefixRange);
                Section_Lyrics.AddItem(verse);
                ExtendRange(Section_Lyrics.ABCTextRange_All, prefixRange);
                if (end >= lyricText.GetEndIndex())
                    continue;
                lyricText = ABC_TrimRange(FABCText, BufferSpan(end + 1, lyricText.GetEndIndex()));
                if (!lyricText.IsNonEmpty())
                    continue;
            }
            if (Section_Lyrics.VerseBuffer.empty())
                continue;
            const int32_t last = lyricText.GetEndIndex();
            int32_t p = lyricText.StartIndex;
            TrecVyx4ABCParseInfo_Lyrics_Verse &verse = Section_Lyrics.VerseBuffer.back();
            std::vector<TrecVyx4ABCParseInfo_Lyric> &lyrics = verse.LyricsArray;
            if (lyrics.empty())
                lyrics.reserve(VerseRunCountFrom(i)); // as for the voice records
            // The items of a segment follow one another: the ranges grow once, to the last.
            const int32_t first = p;
            int32_t readEnd = -1;
            while (p <= last) {
                // The item is read in its place at the end of the verse (a lyric item is a
                // large record), and taken off again when nothing reads there.
                TrecVyx4ABCParseInfo_Lyric &item = lyrics.emplace_back();
                int32_t end = -1;
                if (!ReadLyricItem(FABCText, BufferSpan(p, last), item, end) || end < p || end > last) {
                    lyrics.pop_back();
                    break;
                }
                if (lastItemLine >= 0 && lastItemLine != i) {
                    // The item before this one: in this verse, or the last of an earlier
                    // verse that has items.
                    TrecVyx4ABCParseInfo_Lyric *prev = lyrics.size() >= 2 ? &lyrics[lyrics.size() - 2] : nullptr;
                    for (size_t v = Section_Lyrics.VerseBuffer.size() - 1; !prev && v > 0; --v)
                        if (!Section_Lyrics.VerseBuffer[v - 1].LyricsArray.empty())
                            prev = &Section_Lyrics.VerseBuffer[v - 1].LyricsArray.back();
                    if (prev)
                        prev->Text.bLineBreak = true;
                }
                lastItemLine = i;
                readEnd = end;
                p = end + 1;
            }
            if (readEnd >= first) {
                ExtendRange(verse.ABCTextRange, BufferSpan(first, readEnd));
                ExtendRange(Section_Lyrics.ABCTextRange_All, BufferSpan(first, readEnd));
            }
        }
    }
}

void TVyx4ABCBuffer::TakeOverAttachmentItems(const QHash<QStringView, int32_t> &ALendable)
{
    // The last parse's list becomes this one's, rearranged where it lies: an 80-page
    // score's items take about 50 MB, and a second copy of them beside the first would
    // cost more than reading them again. The lines the edit changed are read into a list
    // of their own first; a line of the same text as one before it (a repeated line) is
    // read too, so that the items taken come in the order they lay in.
    struct TPlanned
    {
        int32_t LineIndex = -1;
        int32_t Taken = -1; // the last parse's item, or -1: Fresh[FreshIndex]
        int32_t FreshIndex = -1;
        int32_t End = -1;
        int32_t Shift = 0;
        TQvRange Segment = TQvRange::Invalid();
    };
    std::vector<TPlanned> plan;
    plan.reserve(FParsedAttachmentItems.capacity());
    std::vector<TrecVyx4SectiontItemWithParseInfo_Attachments> fresh;
    int32_t lastTaken = -1;
    const int32_t n = int32_t(LineTypeArray.size());
    for (int32_t i = 0; i < n; ++i) {
        if (LineTypeArray[i] != altSectionAttachments_Continue)
            continue;
        const TQvRange seg = FirstSegment(i);
        if (!seg.IsValid())
            continue;
        const QStringView segText = QStringView(FABCText).mid(seg.StartIndex, seg.Length);
        if (const auto lent = ALendable.constFind(segText); lent != ALendable.cend() && *lent > lastTaken) {
            const TAttachmentItemSource &source = FPrevious->FAttachmentItemSources[size_t(*lent)];
            const int32_t shift = seg.StartIndex - source.Segment.StartIndex;
            plan.push_back({i, *lent, -1, source.End + shift, shift, seg});
            lastTaken = *lent;
            LineTypeArray[i] = altSectionAttachments_Item;
            continue;
        }
        TrecVyx4SectiontItemWithParseInfo_Attachments &item = fresh.emplace_back();
        int32_t end = -1;
        if (ABC_ParseAttachmentsItem_IntoNew(FABCText, seg, item, end)) {
            plan.push_back({i, -1, int32_t(fresh.size() - 1), end, 0, seg});
            LineTypeArray[i] = altSectionAttachments_Item;
        } else {
            item.Value.MyDispose();
            fresh.pop_back();
        }
    }

    std::vector<TrecVyx4SectiontItemWithParseInfo_Attachments> pool = std::move(FPrevious->Section_Attachments.Buffer);
    FPrevious->Section_Attachments.Buffer.clear();
    // What no line takes over is released (a branch's small score).
    std::vector<uint8_t> taken(pool.size(), 0);
    for (const TPlanned &p : plan)
        if (p.Taken >= 0)
            taken[size_t(p.Taken)] = 1;
    for (size_t k = 0; k < pool.size(); ++k)
        if (!taken[k])
            pool[k].Value.MyDispose();
    if (pool.size() < plan.size()) {
        // Room for a few more lines the next time, so that adding one does not move all.
        pool.reserve(plan.size() + plan.size() / 8);
        pool.resize(plan.size());
    }
    // The items taken lie in the order of their new places. Those that move towards the
    // front go first, front to back, then those that move back, back to front: an item
    // is never overwritten before it has moved (a place written is the source of no item
    // still to move). The lines read anew go last, into what is left.
    for (size_t i = 0; i < plan.size(); ++i)
        if (const int32_t k = plan[i].Taken; k >= 0 && size_t(k) > i)
            pool[i] = std::move(pool[size_t(k)]);
    for (size_t i = plan.size(); i-- > 0;)
        if (const int32_t k = plan[i].Taken; k >= 0 && size_t(k) < i)
            pool[i] = std::move(pool[size_t(k)]);
    for (size_t i = 0; i < plan.size(); ++i) {
        const TPlanned &p = plan[i];
        if (p.Taken < 0)
            pool[i] = std::move(fresh[size_t(p.FreshIndex)]);
        else
            BufferMoveItemRanges(pool[i].ParseInfo, p.Shift);
        FParsedAttachmentItems.push_back({p.LineIndex, p.End, p.Segment});
    }
    pool.resize(plan.size());
    Section_Attachments.Buffer = std::move(pool);
}

QHash<QStringView, int32_t> TVyx4ABCBuffer::LendableAttachmentItems() const
{
    QHash<QStringView, int32_t> lendable;
    const auto &items = Section_Attachments.Buffer;
    if (items.size() != FAttachmentItemSources.size())
        return lendable;
    lendable.reserve(qsizetype(items.size()));
    for (size_t k = 0; k < items.size(); ++k) {
        // A branch owns a small score of its own: it is read again rather than shared.
        const TQvRange seg = FAttachmentItemSources[k].Segment;
        if (items[k].Value.IsBranch() || !seg.IsValid() || seg.GetEndIndex() >= FABCText.size())
            continue;
        lendable.insert(QStringView(FABCText).mid(seg.StartIndex, seg.Length), int32_t(k));
    }
    return lendable;
}

void TVyx4ABCBuffer::ScanSection_Attachments()
{
    // The list holds the items of every attachments line, read when the lines were typed,
    // in line order, one entry of FParsedAttachmentItems each.
    std::vector<TrecVyx4SectiontItemWithParseInfo_Attachments> &items = Section_Attachments.Buffer;
    Section_Attachments.ABCTextRange_SectionName = TQvRange::Invalid();
    Section_Attachments.ABCTextRange_All = TQvRange::Invalid();
    const TQvRange lines = GetLineIndexRange_SectionAttachments();
    Section_Attachments.ABCTextRange_Line = lines;
    if (lines.IsValid() && LineTypeArray[lines.StartIndex] == altSectionAttachments_Start) {
        GetLineTypeFromSectionName(lines.StartIndex, Section_Attachments.ABCTextRange_SectionName);
        Section_Attachments.ABCTextRange_All = Section_Attachments.ABCTextRange_SectionName;
    }
    // Items of lines outside the section (a second ".Attachments" heading) are not kept;
    // the others close up, in order (with one heading, nothing moves).
    size_t kept = 0;
    FAttachmentItemSources.clear();
    FAttachmentItemSources.reserve(FParsedAttachmentItems.size());
    for (size_t k = 0; k < FParsedAttachmentItems.size() && k < items.size(); ++k) {
        const TParsedAttachmentItem &parsed = FParsedAttachmentItems[k];
        if (!lines.IsValid() || parsed.LineIndex < lines.StartIndex || parsed.LineIndex > lines.GetEndIndex()) {
            items[k].Value.MyDispose();
            continue;
        }
        if (kept != k)
            items[kept] = std::move(items[k]);
        ++kept;
        FAttachmentItemSources.push_back({parsed.Segment, parsed.End});
        ExtendRange(Section_Attachments.ABCTextRange_All, BufferSpan(parsed.End, parsed.End));
    }
    items.erase(items.begin() + std::ptrdiff_t(std::min(kept, items.size())), items.end());
    FParsedAttachmentItems.clear();
}

void TVyx4ABCBuffer::ScanSection_Page()
{
    ScanItemSection(Section_Page, GetLineIndexRange_SectionPage(), altSectionPage_Start, altSectionPage_Item,
                    ReadPageItem);
}

// ---------------------------------------------------------------------------------
// Applying sections

void TVyx4ABCBuffer::UpdateOptions()
{
    const int32_t n = GetABCLinesCount();
    for (int32_t i = 0; i < n; ++i) {
        if (LineTypeArray[i] != altSectionOptions_Item)
            continue;
        TrecVyx4ABCParseInfo_OptionItem item;
        int32_t end = -1;
        ReadOptionItem(FABCText, FirstSegment(i), false, item, end);
    }
}

void TVyx4ABCBuffer::UpdateFonts()
{
    ResetUsageFonts();
    FontsCheckInfoArray.clear();
    for (TrecVyx4ABCParseInfo_FontInfo &item : Section_Fonts.Buffer) {
        item.FontInfo.CheckFamilyName();
        QString familyInUse;
        ApplyFontItem(item, familyInUse);
        if (familyInUse.compare(item.FontInfo.FamilyName, Qt::CaseInsensitive) != 0)
            FontsCheckInfoArray.push_back({item.FontUsage, item.FontInfo.FamilyName});
    }
}
