// The score text editor's colours: the tokens of the parsed document, section by
// section, turned into ranges per line that the highlighter lays over the text.
#include "controls/Vyx4.Component.ABCSynRichEdit.h"

#include "platform/gp/FontRegistry.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace {

// Colours as (red, green, blue).
constexpr TColor ABCSynColour(int R, int G, int B) { return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16); }
constexpr TColor ascSilver = ABCSynColour(192, 192, 192);
constexpr TColor ascGreen = ABCSynColour(0, 128, 0);
constexpr TColor ascNavy = ABCSynColour(0, 0, 128);
constexpr TColor ascFuchsia = ABCSynColour(255, 0, 255);
constexpr TColor ascBlue = ABCSynColour(0, 0, 255);
constexpr TColor ascMaroon = ABCSynColour(128, 0, 0);
constexpr TColor ascPurple = ABCSynColour(128, 0, 128);
constexpr TColor ascSkyBlue = ABCSynColour(166, 202, 240);
constexpr TColor ascBlack = ABCSynColour(0, 0, 0);

// What differs from one kind of token to another. Family and size are the same for the whole text
// and are added in FormatIndex.
struct ABCSynLook
{
    TColor Color;
    TGPFontStyle Style;
};

constexpr ABCSynLook ascRegular(TColor C) { return {C, FontStyleRegular}; }
constexpr ABCSynLook ascBold(TColor C) { return {C, FontStyleBold}; }

using ABCSynTokenLooks = std::vector<std::pair<TVyx4ABCTokenType, ABCSynLook>>;

// Collects the ranges in the order of the colouring steps, split at line ends.
class ABCSynTableBuilder
{
public:
    // Empties the highlighter's tables and makes one empty list per line of the buffer. The list
    // index is later used as the block number, so the buffer and the control must hold the same
    // lines. The buffer and the default attribute are kept by reference and must outlive the
    // builder.
    ABCSynTableBuilder(const TVyx4ABCBuffer &ABuffer, const TQvRichEditTextAttribute &ADefault,
                       TQvABCSynHighlighter &AOut)
        : FBuffer(ABuffer), FDefault(ADefault), FOut(AOut)
    {
        FOut.Formats.clear();
        FOut.LineRanges.assign(ABuffer.LineRangeArray.size(), {});
    }

    // The order of calls matters: a range added later covers the earlier ones where they overlap.
    void Add(const TQvRange &ARange, const ABCSynLook &ALook)
    {
        if (!ARange.IsNonEmpty())
            return;
        const int32_t format = FormatIndex(ALook);
        const TArrayOfTQvRange &lines = FBuffer.LineRangeArray;
        // The first line that ends after the range start.
        auto it = std::upper_bound(lines.begin(), lines.end(), ARange.StartIndex,
                                   [](int32_t p, const TQvRange &r) { return p < r.StartIndex + r.Length; });
        // Summed in 64 bits so that a start and length near the 32-bit limit cannot overflow.
        const int64_t end = int64_t(ARange.StartIndex) + ARange.Length;
        // Cuts the range at line ends and stores starts relative to the line. With lines (0, 10)
        // and (10, 5), a range at 8 with length 4 gives start 8, length 2 on the first line and
        // start 0, length 2 on the second.
        for (; it != lines.end() && it->StartIndex < end; ++it) {
            const int32_t s = std::max(ARange.StartIndex, it->StartIndex);
            const int32_t e = int32_t(std::min<int64_t>(end, int64_t(it->StartIndex) + it->Length));
            if (e > s)
                FOut.LineRanges[size_t(it - lines.begin())].push_back({s - it->StartIndex, e - s, format});
        }
    }

    // The first entry with the token's type decides. A token whose type is not in the list adds
    // nothing and keeps the colour laid by an earlier step.
    void AddTokens(const TVyx4ABCTokenInfoItems &ATokens, const ABCSynTokenLooks &ALooks)
    {
        for (const TrecVyx4ABCTokenInfoItem &t : ATokens)
            for (const auto &[type, look] : ALooks)
                if (t.aType == type) {
                    Add(t.ABCTextRange, look);
                    break;
                }
    }

private:
    const TVyx4ABCBuffer &FBuffer;
    const TQvRichEditTextAttribute &FDefault;
    TQvABCSynHighlighter &FOut;
    // Finds the format already made for a colour and style, so thousands of tokens share a handful
    // of entries in FOut.Formats.
    std::map<std::pair<TColor, TGPFontStyle>, int32_t> FIndex;

    // Family and size are copied into the format when it is made, so a later change of the default
    // attribute shows after the table has been built anew.
    int32_t FormatIndex(const ABCSynLook &ALook)
    {
        const auto key = std::make_pair(ALook.Color, ALook.Style);
        if (const auto f = FIndex.find(key); f != FIndex.end())
            return f->second;
        QTextCharFormat fmt;
        fmt.setFontFamilies(QStringList{FDefault.Name} + plat::gp::FontRegistry::aliasCandidates(FDefault.Name));
        fmt.setFontPointSize(qreal(FDefault.Size));
        fmt.setFontWeight((ALook.Style & FontStyleBold) ? QFont::Bold : QFont::Normal);
        fmt.setFontItalic((ALook.Style & FontStyleItalic) != 0);
        fmt.setFontUnderline((ALook.Style & FontStyleUnderline) != 0);
        fmt.setFontStrikeOut((ALook.Style & FontStyleStrikeout) != 0);
        fmt.setForeground(QColor(int(ALook.Color & 0xFF), int((ALook.Color >> 8) & 0xFF), int((ALook.Color >> 16) & 0xFF)));
        // The index is the place the format is about to take. Entries are only appended while the
        // table is built, so indexes handed out earlier stay right.
        const int32_t index = int32_t(FOut.Formats.size());
        FOut.Formats.push_back(fmt);
        FIndex.emplace(key, index);
        return index;
    }
};

// Lays the colour table over every block, as rehighlight() would, without laying out
// each changed block on the spot: the blocks are laid out again when they are shown.
void ABCSynApplyToAllBlocks(TQvABCSynHighlighter &AHighlighter)
{
    QTextDocument *doc = AHighlighter.document();
    if (!doc)
        return;
    // The formats of each block come out as highlightBlock's setFormat calls would leave
    // them: later ranges over earlier ones, runs of one format joined, uncoloured
    // characters left out. A block whose formats change must be laid out again; the
    // highlighter would do it at once, block by block (the whole text of a long score on
    // opening it, even behind the score tab). Marking the changed run dirty in one go
    // leaves the layout to the editor, which lays out the blocks it shows.
    int dirtyFrom = -1;
    int dirtyTo = -1;
    // One entry per character of the block: an index into Formats, or -1 for no colour. Both
    // containers are reused from block to block to save allocations.
    std::vector<int32_t> formatOf;
    QList<QTextLayout::FormatRange> ranges;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QTextLayout *layout = block.layout();
        if (!layout->preeditAreaText().isEmpty()) {
            // A composition in progress: the highlighter keeps it in place.
            AHighlighter.rehighlightBlock(block);
            continue;
        }
        // A block's length includes its separator, which takes no colour.
        const int length = std::max(block.length() - 1, 0);
        formatOf.assign(size_t(length), -1);
        const int n = block.blockNumber();
        // A block without a row in the table keeps -1 throughout and so loses its colours.
        // SyntaxHighlight_Reset clears the text in this way.
        if (n >= 0 && size_t(n) < AHighlighter.LineRanges.size())
            for (const TrecVyx4ABCSynColourRange &r : AHighlighter.LineRanges[size_t(n)]) {
                // Also drops a range that covers nothing but the line break, since its start
                // equals the length.
                if (r.Start < 0 || r.Start >= length)
                    continue;
                const int end = int(std::min<int64_t>(int64_t(r.Start) + r.Length, length));
                // Writing in table order lets later ranges win: format 0 on 0 to 10, then format 1
                // on 4 to 7, leaves 0 on both sides of 1.
                if (end > r.Start)
                    std::fill(formatOf.begin() + r.Start, formatOf.begin() + end, r.FormatIndex);
            }
        ranges.clear();
        // Turns the entries into runs: -1, 2, 2, 5 gives start 1, length 2 with format 2 and start
        // 3, length 1 with format 5.
        for (int i = 0; i < length;) {
            if (formatOf[size_t(i)] < 0) {
                ++i;
                continue;
            }
            QTextLayout::FormatRange range;
            range.start = i;
            range.format = AHighlighter.Formats[size_t(formatOf[size_t(i)])];
            int j = i + 1;
            // The indexes are compared first because that is cheap. Comparing the formats
            // themselves then joins neighbours that look the same under different indexes.
            while (j < length && formatOf[size_t(j)] >= 0 &&
                   (formatOf[size_t(j)] == formatOf[size_t(i)] ||
                    AHighlighter.Formats[size_t(formatOf[size_t(j)])] == range.format))
                ++j;
            range.length = j - i;
            ranges.push_back(range);
            i = j;
        }
        // Blocks whose colours stay the same are not touched, so applying the same table a second
        // time marks nothing as changed.
        if (layout->formats() == ranges)
            continue;
        layout->setFormats(ranges);
        // Blocks come in ascending order: the first changed one fixes the start, and each further
        // one moves the end. Unchanged blocks in between fall within the marked span too.
        if (dirtyFrom < 0)
            dirtyFrom = block.position();
        dirtyTo = block.position() + block.length();
    }
    if (dirtyFrom >= 0)
        doc->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
}

} // namespace

// Qt calls this for a block whose text has changed. It uses the table as last built, so the
// colours follow the old ranges until the table is built again.
void TQvABCSynHighlighter::highlightBlock(const QString &)
{
    const int n = currentBlock().blockNumber();
    // Lines added since then may lie beyond the table and stay without colours.
    if (n < 0 || size_t(n) >= LineRanges.size())
        return;
    // setFormat() limits a range to the block's text by itself, so an outdated range that is too
    // long does no harm here.
    for (const TrecVyx4ABCSynColourRange &r : LineRanges[size_t(n)])
        setFormat(r.Start, r.Length, Formats[size_t(r.FormatIndex)]);
}

// The steps are in painting order, from the whole text to the details, and moving one changes
// which colour wins where ranges overlap. Without the first step, characters that no later step
// covers get no format and show the control's own colours.
void TQvABCSynRichEdit::BuildColourTable(bool bFirstChangeAllToDefaultTextAttribute)
{
    // Both pointers are followed without a test; DoSyntaxHighlight makes that test before it
    // calls.
    const TVyx4ABCBuffer &doc = *FDocument->ABCBuffer();
    // Creating the builder already clears the old table, so from here on the highlighter holds a
    // partial one until the last step is done.
    ABCSynTableBuilder b(doc, DefaultTextAttribute, *FHighlighter);

    // 0: the whole text.
    if (bFirstChangeAllToDefaultTextAttribute)
        b.Add(TQvRange::Create(0, int32_t(doc.ABCText().size())), {ascSilver, DefaultTextAttribute.Style});
    // 1: comments.
    for (const TQvRange &r : doc.CommentRangeArray)
        b.Add(r, {ascGreen, FontStyleItalic});
    // 2: options.
    b.Add(doc.Section_Options.ABCTextRange_SectionName, ascBold(ascNavy));
    // Entries of another type add no ranges and keep the look of steps 0 and 1.
    for (const auto &item : doc.Section_Options.Buffer)
        if (item.Header.aType == pitOption)
            b.AddTokens(item.Header.TokenItems,
                        {{ttOpionName, ascRegular(ascFuchsia)}, {ttOptionValue, ascRegular(ascBlue)}});
    // 3: fonts.
    b.Add(doc.Section_Fonts.ABCTextRange_SectionName, ascBold(ascNavy));
    for (const auto &item : doc.Section_Fonts.Buffer)
        if (item.Header.aType == pitFontInfo)
            b.AddTokens(item.Header.TokenItems,
                        {{ttFontUsage, ascRegular(ascFuchsia)}, {ttString, ascRegular(ascBlue)},
                         {ttNumber, ascBold(ascBlue)}, {ttBool, ascRegular(ascNavy)},
                         {ttFontStyle, ascRegular(ascBlack)}});
    // 4: title.
    b.Add(doc.Section_Title.ABCTextRange_SectionName, ascBold(ascNavy));
    // The title's tokens hang on the section itself, not on separate entries, so one call covers
    // them.
    b.AddTokens(doc.Section_Title.TokenItems, {{ttTitleItemName, ascRegular(ascFuchsia)},
                                               {ttTitleItemText, ascBold(ascGreen)},
                                               {ttNumber, ascRegular(ascGreen)}});
    // 5: voice.
    b.Add(doc.Section_Voice.ABCTextRange_SectionName, ascBold(ascNavy));
    b.Add(doc.Section_Voice.PrefixRange, ascRegular(ascFuchsia));
    // Made once, outside the loop, because all voice records share it. Each section has a list of
    // its own since one token type can differ in look: ttNumber is bold blue in the fonts and
    // plain green in the title.
    const ABCSynTokenLooks voiceLooks{{ttControlOptions, ascRegular(ascBlack)},
                                      {ttBarline_Pure_Barline, ascRegular(ascFuchsia)},
                                      {ttAccompMarker, ascRegular(ascFuchsia)},
                                      {ttKeyAndMeters, ascRegular(ascFuchsia)},
                                      {ttBarline_FangZi, ascBold(ascFuchsia)},
                                      {ttText, ascBold(ascFuchsia)},
                                      {ttReturn, ascBold(ascMaroon)},
                                      {ttNote_Pitches, ascBold(ascBlue)},
                                      {ttNote_Duration, ascBold(ascSkyBlue)},
                                      {ttNote_Grace, ascRegular(ascGreen)},
                                      {ttNote_Articulations, ascRegular(ascGreen)},
                                      {ttNote_ArcStartings, ascBold(ascPurple)},
                                      {ttNote_ArcEndings, ascBold(ascPurple)}};
    // The buffer holds pointers, and an empty one is passed over.
    for (const TVyx4ABCVoiceRecordPtr &rec : doc.Section_Voice.Buffer)
        if (rec)
            b.AddTokens(rec->Header.TokenItems, voiceLooks);
    // 6: words.
    b.Add(doc.Section_Lyrics.ABCTextRange_SectionName, ascBold(ascNavy));
    const ABCSynTokenLooks lyricLooks{{ttBarlinesAndNotesToSkip, ascRegular(ascPurple)},
                                      {ttPureLyric, ascRegular(ascGreen)}};
    for (const TrecVyx4ABCParseInfo_Lyrics_Verse &verse : doc.Section_Lyrics.VerseBuffer) {
        b.Add(verse.VersePrefix.Header.ABCTextRange, ascRegular(ascFuchsia));
        // A lyric keeps tokens in three places: its own header, its text and its right location.
        // The same looks apply to all three.
        for (const TrecVyx4ABCParseInfo_Lyric &lyric : verse.LyricsArray) {
            b.AddTokens(lyric.Header.TokenItems, lyricLooks);
            b.AddTokens(lyric.Text.Header.TokenItems, lyricLooks);
            b.AddTokens(lyric.RightLocation.Header.TokenItems, lyricLooks);
        }
    }
    // 7: attachments.
    b.Add(doc.Section_Attachments.ABCTextRange_SectionName, ascBold(ascNavy));
    // No type occurs twice in this list, so the order of its entries has no effect.
    const ABCSynTokenLooks attachLooks{{ttGeneral, ascRegular(ascBlue)},
                                       {ttNumber, ascRegular(ascBlue)},
                                       {ttNoteSubStyle, ascRegular(ascBlue)},
                                       {ttAttachBranchAutoAlign, ascRegular(ascBlue)},
                                       {ttAttachBranchVoice, ascRegular(ascBlue)},
                                       {ttAttachBranchLyrics, ascRegular(ascBlue)},
                                       {ttBool, ascBold(ascBlue)},
                                       {ttOffset, ascBold(ascBlue)},
                                       {ttRotate, ascBold(ascBlue)},
                                       {ttLineSymbolContinueStyle, ascBold(ascBlue)},
                                       {ttSectionItemName, ascRegular(ascFuchsia)},
                                       {ttFontUsage, ascRegular(ascFuchsia)},
                                       {ttAttachOftenTypeName, ascRegular(ascFuchsia)},
                                       {ttHorzLocation, ascBold(ascGreen)},
                                       {ttString, ascRegular(ascGreen)},
                                       {ttOcupy, ascRegular(ascPurple)}};
    for (const auto &item : doc.Section_Attachments.Buffer)
        b.AddTokens(item.ParseInfo.TokenItems, attachLooks);
    // 8: page.
    b.Add(doc.Section_Page.ABCTextRange_SectionName, ascBold(ascNavy));
    // ttString is maroon here, while the attachments show it in green and the fonts in blue.
    const ABCSynTokenLooks pageLooks{{ttGeneral, ascRegular(ascBlue)},
                                     {ttNumber, ascRegular(ascBlue)},
                                     {ttSectionItemName, ascRegular(ascFuchsia)},
                                     {ttFontUsage, ascRegular(ascFuchsia)},
                                     {ttPageLocation, ascBold(ascGreen)},
                                     {ttString, ascRegular(ascMaroon)}};
    for (const auto &item : doc.Section_Page.Buffer)
        b.AddTokens(item.ParseInfo.TokenItems, pageLooks);
}

void TQvABCSynRichEdit::DoSyntaxHighlight(bool bFirstChangeAllToDefaultTextAttribute)
{
    // Without a parsed document the old colours stay and no event is sent.
    if (!FDocument || !FDocument->ABCBuffer())
        return;
    // Must be read before the control is disabled, because a disabled widget loses the keyboard
    // focus.
    const bool hadFocus = hasFocus();
    if (hadFocus)
        setEnabled(false);
    // A counter and not a flag, so nested program changes stay balanced. There must be no way out
    // between here and the matching decrement.
    ++FProgramChange;
    BuildColourTable(bFirstChangeAllToDefaultTextAttribute);
    // Comes after the table is complete, since it looks up the formats by the indexes stored
    // there.
    ABCSynApplyToAllBlocks(*FHighlighter);
    --FProgramChange;
    if (isVisible()) {
        setEnabled(true);
        setFocus();
    } else if (hadFocus) {
        // A hidden control gets back just what was taken from it above; one that was not disabled
        // here is left alone.
        setEnabled(true);
    }
    // Sent last, when the counter is down again and the colours are in place, so a receiver meets
    // the finished state.
    TrecVyx4ABCSynRichEditEventInfo info;
    info.aType = asreetSyntaxHighlightFinished;
    SendEvent(info);
}

void TQvABCSynRichEdit::SyntaxHighlight_Reset()
{
    // Without a colour table no block carries colours (they all went when the table
    // did): going through every block of a long text again would change nothing.
    if (FHighlighter->Formats.empty() && FHighlighter->LineRanges.empty())
        return;
    ++FProgramChange;
    // Both tables go together, because the line ranges hold indexes into Formats. With them empty,
    // the next call gives every block an empty list of formats, apart from a composition in
    // progress, which the highlighter handles itself.
    FHighlighter->Formats.clear();
    FHighlighter->LineRanges.clear();
    ABCSynApplyToAllBlocks(*FHighlighter);
    --FProgramChange;
}
