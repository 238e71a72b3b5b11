// Section edits: every edit gives replacements that, applied to the text and read again,
// give the intended document. Texts write a line break as "|".
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kvtest::T;

std::string Show(QString S)
{
    S.replace(u'\r', u'|');
    return S.toStdString();
}

using kvtest::Apply;

using TEdit = std::function<TVyx4ABCTextReplaceItems(const TVyx4ABCBuffer &)>;

TEdit One(std::function<TrecVyx4ABCTextReplaceItem(const TVyx4ABCBuffer &)> AEdit)
{
    return [AEdit](const TVyx4ABCBuffer &B) {
        TVyx4ABCTextReplaceItems list;
        ABC_TextReplaceItems_Add(list, AEdit(B));
        return list;
    };
}

struct EditCase
{
    const char *Name;
    const char *Before;
    TEdit Edit;
    const char *After;
    TVyx4ABCSectionType Section; // must be present after the edit ...
    int NewLine;                 // ... and hold this line (-1: not checked)
};

const QString Sym = QStringLiteral("1");
const QString AttItem = QStringLiteral("Text@1,1(-2.50,0.00) = x");
const QString PageItem = QStringLiteral("Memo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x");

class SectionEditsTest : public kvtest::GlobalStateTest
{
};

TEST_F(SectionEditsTest, BeforeAndAfter)
{
    const auto voice = One([](const TVyx4ABCBuffer &B) { return B.SectionVoice_AppendSymbol(Sym); });
    const auto verse = One([](const TVyx4ABCBuffer &B) { return B.SectionLyrics_AppendLyricsVerse(T("W2:|la")); });
    const auto att = One([](const TVyx4ABCBuffer &B) { return B.SectionAttachments_AddItemText(AttItem); });
    const auto page = One([](const TVyx4ABCBuffer &B) { return B.SectionPage_AddItemText(PageItem); });
    const auto paper = One([](const TVyx4ABCBuffer &B) {
        return B.SectionItem_EditItemText(astOptions, TQvRange::Invalid(), QStringLiteral("Paper = 200"));
    });

    const EditCase cases[] = {
        // Appending a symbol: the voice section is added when it is missing, also when
        // the text has no section at all (else the symbol would never be read).
        {"voice into empty text", "", voice, "|.Voice|1 $||", astVoice, 2},
        {"voice into text without sections", "1 2 3", voice, "1 2 3|.Voice|1 $||", astVoice, 2},
        {"voice missing", ".Options|", voice, ".Options||.Voice|1 $||", astVoice, 3},
        {"voice present, nothing read", ".Voice|.Words|", voice, ".Voice|1 $|.Words|", astVoice, 1},
        {"voice name is the last line", ".Voice", voice, ".Voice|1 $|", astVoice, 1},
        {"voice after a comment line", ".Voice| // c||.Words", voice, ".Voice| // c|1 $||.Words", astVoice, 2},
        // Lyric verses.
        {"verse after the last verse line", ".Words|W1:|la|.Page|", verse, ".Words|W1:|la|W2:|la|.Page|", astWords, 3},
        {"verse with words missing", ".Voice| $|", verse, ".Voice| $||.Words|W2:|la", astWords, 4},
        // Attachments items.
        {"attachment before the next section", ".Attachments|.Page|", att,
         ".Attachments|Text@1,1(-2.50,0.00) = x|.Page|", astAttachments, 1},
        {"attachment without a final line break", ".Attachments", att,
         ".Attachments|Text@1,1(-2.50,0.00) = x|", astAttachments, 1},
        {"attachment before a comment that runs into the next section", ".Attachments|x /* c|*/ .Page", att,
         ".Attachments|x /* c|*/|Text@1,1(-2.50,0.00) = x| .Page", astAttachments, 3},
        {"attachment section missing", ".Voice| $|", att, ".Voice| $||.Attachments|Text@1,1(-2.50,0.00) = x|",
         astAttachments, 4},
        // Page items never join the first line of the next section.
        {"page item before the next section", ".Page|.Voice| $", page,
         ".Page|Memo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x|.Voice| $", astPage, 1},
        {"page item at the end without a line break", ".Page", page,
         ".Page|Memo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x|", astPage, 1},
        {"page item after blank lines", ".Page|// c||", page,
         ".Page|// c|Memo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x||", astPage, 2},
        // Item lines of options and fonts.
        {"option section missing", ".Voice| $|.Page|", paper, ".Voice| $|.Page||.Options|Paper = 200|", astOptions, 5},
        {"option into an empty section", ".Options||.Fonts", paper, ".Options|Paper = 200||.Fonts", astOptions, 1},
    };
    for (const EditCase &c : cases) {
        TVyx4ABCBuffer before(T(c.Before));
        const QString after = Apply(before, c.Edit(before));
        EXPECT_EQ(Show(after), Show(T(c.After))) << c.Name;
        TVyx4ABCBuffer again(after);
        const TQvRange lines = again.GetLineIndexRange_Section(c.Section);
        ASSERT_TRUE(lines.IsNonEmpty()) << c.Name;
        if (c.NewLine >= 0) {
            EXPECT_TRUE(lines.Include(c.NewLine)) << c.Name;
        }
        // Editing never touched the section names: every section start of the old text
        // is still a start line.
        int oldStarts = 0, newStarts = 0;
        for (TVyx4ABCLineType t : before.LineTypeArray)
            oldStarts += (t >= altSectionOptions_Start && t <= altSectionPage_Start && t % 2 == 0) ? 1 : 0;
        for (TVyx4ABCLineType t : again.LineTypeArray)
            newStarts += (t >= altSectionOptions_Start && t <= altSectionPage_Start && t % 2 == 0) ? 1 : 0;
        EXPECT_GE(newStarts, oldStarts) << c.Name;
    }
}

TEST_F(SectionEditsTest, ReplacingAnItemKeepsTheRestOfItsLine)
{
    TVyx4ABCBuffer b(T(".Fonts|Title = A, 5.00 // c|"));
    const TQvRange old = TQvRange::Create(7, 15); // "Title = A, 5.00"
    ASSERT_EQ(b.GetABCTextFromRange(old), QStringLiteral("Title = A, 5.00"));
    EXPECT_EQ(Show(Apply(b, b.SectionItem_EditItemText(astFonts, old, QStringLiteral("Title = B, 6.00")))),
              Show(T(".Fonts|Title = B, 6.00 // c|")));
    // A replacement is only planned inside the text.
    const TrecVyx4ABCTextReplaceItem outside =
        b.SectionItem_EditItemText(astFonts, TQvRange::Create(100, 3), QStringLiteral("Title = B, 6.00"));
    EXPECT_EQ(Show(Apply(b, outside)), Show(T(".Fonts|Title = A, 5.00 // c|Title = B, 6.00|")));
}

TEST_F(SectionEditsTest, SeveralNewItemsGoTogetherInOrder)
{
    TVyx4ABCTextReplaceItems edits;
    for (const char *s : {"Intro = A, 3.00", "Title = B, 6.00", "SubTitle = C, 4.00"}) {
        TrecVyx4ABCTextReplaceItem e;
        e.NewText = QString::fromUtf8(s);
        edits.push_back(e);
    }
    // ".Fonts" missing: one section with all lines, not one section per line.
    TVyx4ABCBuffer missing(T(".Voice| $|"));
    const QString after = Apply(missing, missing.SectionItems_EditItemTexts(astFonts, edits));
    EXPECT_EQ(Show(after), Show(T(".Voice| $||.Fonts|Intro = A, 3.00|Title = B, 6.00|SubTitle = C, 4.00|")));
    TVyx4ABCBuffer again(after);
    int fontsStarts = 0;
    for (TVyx4ABCLineType t : again.LineTypeArray)
        fontsStarts += t == altSectionFonts_Start ? 1 : 0;
    EXPECT_EQ(fontsStarts, 1);

    // ".Fonts" present: the new lines keep their order at one place.
    TVyx4ABCBuffer present(T(".Fonts|// fonts|.Voice"));
    EXPECT_EQ(Show(Apply(present, present.SectionItems_EditItemTexts(astFonts, edits))),
              Show(T(".Fonts|// fonts|Intro = A, 3.00|Title = B, 6.00|SubTitle = C, 4.00|.Voice")));

}

TEST_F(SectionEditsTest, TitleBlockFontsMakeOneFontsSection)
{
    TVyx4ABCBuffer missing(T(".Voice| $|"));
    const TVyx4ABCTextReplaceItems items = missing.SectionFonts_UpdateAllTitleBlockFonts();
    ASSERT_EQ(items.size(), 1u);
    TVyx4ABCBuffer again(Apply(missing, items));
    const char *keys[] = {"Intro = ", "Title = ", "SubTitle = ", "SubTitle2 = ", "KeyAndMeters = ",
                          "WordsByAndMusicBy = ", "Expression = "};
    const TQvRange lines = again.GetLineIndexRange_SectionFonts();
    ASSERT_EQ(lines.Length, 8);
    int fontsStarts = 0;
    for (TVyx4ABCLineType t : again.LineTypeArray)
        fontsStarts += t == altSectionFonts_Start ? 1 : 0;
    EXPECT_EQ(fontsStarts, 1);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(again.GetABCTextOfLine(lines.StartIndex + 1 + i).startsWith(QString::fromUtf8(keys[i])))
            << Show(again.GetABCTextOfLine(lines.StartIndex + 1 + i));
}

TEST_F(SectionEditsTest, FontItem)
{
    TrecVyx4ABCParseInfo_FontInfo item;
    item.SetToInvalid();
    item.FontUsage = fuTitle;
    item.FontInfo.Initialize(QStringLiteral("黑体"), 7.0f, FontStyleBold);
    EXPECT_EQ(item.ToABCText(), QStringLiteral("Title = 黑体, 7.00, [B]"));
    TVyx4ABCBuffer b(T(".Voice| $"));
    EXPECT_EQ(Show(Apply(b, b.SectionFonts_EditItem(item))), Show(T(".Voice| $|.Fonts|Title = 黑体, 7.00, [B]|")));
}

TEST_F(SectionEditsTest, TitleBlock)
{
    TrecVyx4SectionTitleBuffer title;
    title.SetToDefault();
    title.InitializeToSingleItem(tbitTitle, QStringLiteral("茉莉花"));
    // The block replaces the old one in place and adds no blank line.
    TVyx4ABCBuffer present(T(".Title|.Voice"));
    EXPECT_EQ(Show(Apply(present, present.SectionTitle_EditTitleBlock(title))),
              Show(T(".Title|Intro = |Title = 茉莉花|SubTitle = |SubTitle2 = |KeyAndMeters = |"
                     "WordsByAndMusicBy = |Expression = |LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0|.Voice")));
    TVyx4ABCBuffer b(T(".Voice| $|"));
    EXPECT_EQ(Show(Apply(b, b.SectionTitle_EditTitleBlock(title))),
              Show(T(".Voice| $||.Title|Intro = |Title = 茉莉花|SubTitle = |SubTitle2 = |KeyAndMeters = |"
                     "WordsByAndMusicBy = |Expression = |LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0||")));
}

// A "/*" that finds no closer opens nothing, however many "*/" follow, as long as another
// opener stands between them. An edit that takes that opener away must not let the first
// reach a closer: the lines it writes, and the sections after them, would turn into a
// comment.
TEST_F(SectionEditsTest, AnOpenerThatOpensNothingStaysSoAfterAnEdit)
{
    TrecVyx4SectionTitleBuffer title;
    title.SetToDefault();
    title.InitializeToSingleItem(tbitTitle, QStringLiteral("x"));
    const auto titleEdit = One([&title](const TVyx4ABCBuffer &B) { return B.SectionTitle_EditTitleBlock(title); });
    const auto fontEdit = One([](const TVyx4ABCBuffer &B) {
        const QString old = QStringLiteral("Title = A /*");
        const TQvRange r = TQvRange::Create(int32_t(B.ABCText().indexOf(old)), int32_t(old.size()));
        return B.SectionItem_EditItemText(astFonts, r, QStringLiteral("Title = B, 6.00"));
    });
    const EditCase cases[] = {
        {"title block", ".Page|/*|.Title|Title = a /*|.Voice| 1 $ */|", titleEdit,
         ".Page|/*|.Title|Intro = |Title = x|SubTitle = |SubTitle2 = |KeyAndMeters = |WordsByAndMusicBy = |"
         "Expression = |LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0 // /*|.Voice| 1 $ */|",
         astTitle, 3},
        {"font item", ".Page|/*|.Fonts|Title = A /*|.Voice| 1 $ */|", fontEdit,
         ".Page|/*|.Fonts|Title = B, 6.00 // /*|.Voice| 1 $ */|", astFonts, 3},
        // Marks that pair with each other inside the old block leave nothing behind.
        {"a whole comment in the old block", ".Page|/*|.Title|Title = a /* c */|.Voice| 1 $|",
         titleEdit,
         ".Page|/*|.Title|Intro = |Title = x|SubTitle = |SubTitle2 = |KeyAndMeters = |WordsByAndMusicBy = |"
         "Expression = |LinePos = 0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0|.Voice| 1 $|",
         astTitle, 3},
    };
    for (const EditCase &c : cases) {
        TVyx4ABCBuffer before(T(c.Before));
        ASSERT_TRUE(before.CommentRangeArray.empty()) << c.Name;
        const QString after = Apply(before, c.Edit(before));
        EXPECT_EQ(Show(after), Show(T(c.After))) << c.Name;
        TVyx4ABCBuffer again(after);
        EXPECT_TRUE(again.GetLineIndexRange_Section(c.Section).Include(c.NewLine)) << c.Name;
        EXPECT_NE(again.LineTypeArray[size_t(c.NewLine)], altEmptyOrComment) << c.Name;
        EXPECT_EQ(again.Section_Voice.GetCount(), before.Section_Voice.GetCount()) << c.Name;
    }
}

TEST_F(SectionEditsTest, VoiceInsertPositions)
{
    // Empty voice section: the start of the line after the name, also when a comment
    // follows the name on its line.
    TVyx4ABCBuffer comment(T(".Voice // notes||.Words"));
    EXPECT_EQ(comment.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 16);
    TVyx4ABCBuffer plain(T(".Voice||.Words"));
    EXPECT_EQ(plain.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 7);
    TVyx4ABCBuffer prefix(T(".Voice|V: /* v */|"));
    EXPECT_EQ(prefix.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 18);
    TVyx4ABCBuffer none(T(".Words|"));
    EXPECT_EQ(none.SectionVoice_GetInsertPosWhenBufferIsEmtpy(), 0);
    EXPECT_EQ(none.SectionVoice_GetLastInsertPosWhenBufferIsNonEmtpy(), -1);
    EXPECT_TRUE(none.SectionVoice_AppendSymbol(QString()).IsInvalid());
}

TEST_F(SectionEditsTest, LinesOfSections)
{
    TVyx4ABCBuffer b(T(".Options|a|||.Page|b|// c|"));
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionOptions(), 1);
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionPage(), 6);
    EXPECT_EQ(b.GetLastNonEmptyLine_SectionVoice(), -1);
    EXPECT_EQ(b.GetNextLineStart(0), 9);
    EXPECT_EQ(b.GetNextLineStart(6), int32_t(b.ABCText().size()));
    EXPECT_EQ(b.GetNextLineStart(7), -1);
    EXPECT_EQ(b.GetNextLineStart(-1), -1);
}

TEST_F(SectionEditsTest, Tidying)
{
    // Blank lines strictly inside the section go; its blank last line stays.
    TVyx4ABCBuffer voice(T(".Voice|1|  ||2||.Words"));
    TVyx4ABCTextReplaceItems items;
    EXPECT_TRUE(voice.FormatSectionVoice_RemoveBlankLines(items));
    EXPECT_EQ(Show(Apply(voice, items)), Show(T(".Voice|1|2||.Words")));

    TVyx4ABCBuffer att(T(".Attachments|||x|"));
    EXPECT_TRUE(att.FormatSectionAttachments_RemoveBlankLines(items));
    EXPECT_EQ(Show(Apply(att, items)), Show(T(".Attachments|x|")));

    TVyx4ABCBuffer single(T(".Voice"));
    EXPECT_FALSE(single.FormatSectionVoice_RemoveBlankLines(items));
    EXPECT_TRUE(items.empty());

    // Comments inside the voice section's text go; those after it stay.
    TVyx4ABCBuffer comments(T(".Voice /* a */|V:|// b"));
    EXPECT_TRUE(comments.FormatSectionVoice_RemoveComment(items));
    EXPECT_EQ(Show(Apply(comments, items)), Show(T(".Voice |V:|// b")));
}

} // namespace
