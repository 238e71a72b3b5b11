// The ".Page" section: item headers and page positions, memo and title block values, the
// writers of both kinds and the parsed document's reading of the section.
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "notation/Vyx4.ABC.SectionPage.h"

#include <gtest/gtest.h>

namespace {

using kvtest::All;
using kvtest::T;
using kvtest::U;

// Page items are checked from the inside out: first the location after "@", then whole memo and
// title block lines, then the section inside a parsed document. Parse runs the item parser over a
// complete line and hands back the end position, which the failure cases check as well. Written
// items are parsed again and compared, so the readers and writers must agree on value order and
// number format. The last case adds an item by an edit and parses the resulting text anew.
class SectionPageTest : public kvtest::GlobalStateTest
{
};

// AEnd is passed through so that callers can check it: the last character's index on success, -1
// on failure.
bool Parse(const QString &ALine, TrecVyx4SectiontItemWithParseInfo_Page &AItem, int32_t &AEnd)
{
    return ABC_ParsePageItem(ALine, All(ALine), AItem, AEnd);
}

} // namespace

TEST_F(SectionPageTest, Locations)
{
    // The page is written from 1 and stored from 0, so "@3" gives index 2. Blanks around the
    // numbers are allowed and a fourth value is ignored. The shortest form that reads, such as
    // "@1,2,3", has six characters. A page number too large for 32 bits is refused and does not
    // wrap into a valid one.
    const struct
    {
        const char *Text;
        bool Ok;
        int32_t Page;
        float X, Y;
    } cases[] = {
        {"@1,20.00,30.00", true, 0, 20.0f, 30.0f},
        {"@3, 5.5 , -2", true, 2, 5.5f, -2.0f},
        {"@2,1,2,9", true, 1, 1.0f, 2.0f},
        {"@0,20,30", false, 0, 0, 0}, // pages are counted from 1
        {"@-1,20,30", false, 0, 0, 0},
        {"@1,20", false, 0, 0, 0},
        {"@1,2,", false, 0, 0, 0},
        {"@1,x,3", false, 0, 0, 0},
        {"@a,2,3", false, 0, 0, 0},
        {"1,20,30", false, 0, 0, 0},
        {"@1,2", false, 0, 0, 0}, // fewer than six characters
        {"@99999999999,1,1", false, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const QString s = U(c.Text);
        TrecVyx4PagePos pos;
        int32_t end = -1;
        // ASSERT stops the case on a wrong result, since the checks below depend on which way it
        // went.
        ASSERT_EQ(ABC_ParsePagePos(s, All(s), pos, end), c.Ok);
        if (!c.Ok) {
            EXPECT_EQ(end, -1);
            continue;
        }
        EXPECT_EQ(pos.PageIndex, c.Page);
        EXPECT_FLOAT_EQ(pos.PosAtPage.X, c.X);
        EXPECT_FLOAT_EQ(pos.PosAtPage.Y, c.Y);
    }
}

// Memo values stand in a fixed order: width, font, alignment, frame, colour, automatic colour
// flag, text. The text is whatever remains, so its commas need no escape: "你好, 世界" stays one text.
TEST_F(SectionPageTest, MemoItems)
{
    // Opaque black is the colour expected when a line gives none; automatic colour is then on.
    const TGPColor black = MakeColor(255, 0, 0, 0);
    const struct
    {
        const char *Line;
        TVyx4FontUsage Usage;
        TVyx4TextAlignType Align;
        bool Frame;
        TGPColor Color;
        // A line with a colour but no flag also expects true here. In the last case the single
        // closing "False" serves twice, turning the flag off and standing as the text.
        bool Auto;
        const char *Text;
    } cases[] = {
        {"Memo@1,20.00,30.00 = 80.0, Memo2, AlignRight, True, $FF112233, False, 你好, 世界", fuMemo2, matFar, true,
         0xFF112233, false, "你好, 世界"},
        {"memo@2,0,0=0, memo1, aligncenter, false, $80FFFFFF, true, a\\nb", fuMemo1, matCenter, false,
         0x80FFFFFF, true, "a\\nb"},
        // Older forms: no colour (the fifth value is text), or a colour without the flag.
        {"Memo@1,0,0 = 50, Memo3, AlignLeft, False, old text", fuMemo3, matNear, false, black, true,
         "old text"},
        {"Memo@1,0,0 = 50, Memo3, AlignLeft, False, x, y", fuMemo3, matNear, false, black, true, "x, y"},
        {"Memo@1,0,0 = 50, Memo1, AlignLeft, False, $FF0000FF, text, more", fuMemo1, matNear, false,
         0xFF0000FF, true, "text, more"},
        // A flag that is the last value is the text too.
        {"Memo@1,0,0 = 50, Memo1, AlignLeft, False, $FF0000FF, False", fuMemo1, matNear, false, 0xFF0000FF,
         false, "False"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Line);
        const QString s = U(c.Line);
        // A fresh record for each line keeps values of an earlier case from satisfying the checks.
        TrecVyx4SectiontItemWithParseInfo_Page item;
        int32_t end = -2;
        ASSERT_TRUE(Parse(s, item, end));
        ASSERT_TRUE(item.Value.IsMemo());
        const TrecVyx4SymbolMemoPrivateOptions &m = item.Value.Memo.PrivateOptions;
        EXPECT_EQ(m.FontUsage, c.Usage);
        EXPECT_EQ(m.Align, c.Align);
        EXPECT_EQ(m.bWithFrame, c.Frame);
        EXPECT_EQ(m.Color, c.Color);
        EXPECT_EQ(m.bAutoColor, c.Auto);
        EXPECT_EQ(m.GetABCText(), U(c.Text));
        EXPECT_EQ(item.ParseInfo.aType, pitSectionItem_Page);
        // The end is the index of the last character and not one past it.
        EXPECT_EQ(end, s.size() - 1);
        // Besides the values, the parser has to record tokens for the header and the location; a
        // null result would mean the token is missing.
        EXPECT_NE(ABC_TokenItems_Find(item.ParseInfo.TokenItems, ttPageLocation), nullptr);
        EXPECT_NE(ABC_TokenItems_Find(item.ParseInfo.TokenItems, ttSectionPageItemHeader), nullptr);
    }
    // Failures: blank text, a space before the location, page 0, bad keywords or values.
    for (const char *bad : {
             "Memo@1,0,0 = 50, Memo1, AlignLeft, False, $FF0000FF, True,   ",
             "Memo@1,0,0 = 50, Memo1, AlignLeft, False, $FF0000FF",
             "Memo @1,0,0 = 50, Memo1, AlignLeft, False, text",
             "Memo@0,0,0 = 50, Memo1, AlignLeft, False, text",
             "Memo@1,0,0 = 50, Memo9, AlignLeft, False, text",
             "Memo@1,0,0 = 50, Memo1, AlignMiddle, False, text",
             "Memo@1,0,0 = 50, Memo1, AlignLeft, Maybe, text",
             "Memo@1,0,0 = wide, Memo1, AlignLeft, False, text",
             "Note@1,0,0 = 50, Memo1, AlignLeft, False, text",
             "Memo@1,0,0 50, Memo1",
         }) {
        // A colour that ends the line does not double as the text, so the second line fails,
        // whereas plain words in that place are taken as text.
        SCOPED_TRACE(bad);
        TrecVyx4SectiontItemWithParseInfo_Page item;
        // Starting from -2 shows that a failure really writes -1 and does not merely leave the
        // variable alone.
        int32_t end = -2;
        EXPECT_FALSE(Parse(U(bad), item, end));
        EXPECT_EQ(end, -1);
        EXPECT_FALSE(item.ParseInfo.IsValid());
    }
}

TEST_F(SectionPageTest, MemoTextIsCutTo1000Characters)
{
    // The colour and the flag are both given, so the run of letters can only be read as the text.
    const QString s = QStringLiteral("Memo@1,0,0 = 50, Memo1, AlignLeft, False, $FF000000, True, ") + QString(1200, u'm');
    TrecVyx4SectiontItemWithParseInfo_Page item;
    int32_t end = -1;
    ASSERT_TRUE(Parse(s, item, end));
    // Overlong text does not fail the item: of 1200 letters the first 1000 are kept.
    EXPECT_EQ(item.Value.Memo.PrivateOptions.GetABCText(), QString(1000, u'm'));
}

// A title block line holds a width, seven texts, seven positions and a colour, sixteen values in
// total, with an optional flag as the seventeenth.
TEST_F(SectionPageTest, TitleBlockItems)
{
    // Braces keep a comma from splitting a text, and one outer pair is removed on reading. So
    // "{副题, 一}" gives "副题, 一", while "{{茉莉花}}" keeps its inner pair and "{}" gives an empty text.
    const QString sixteen = U("TitleBlock@2,10.00,40.00 = 180.0, {引子}, {{茉莉花}}, {副题, 一}, {}, {{1=D,2/4}}, "
                              "{{甲,乙}}, {{J=88}}, 1, 2, 3, 4, 5, 6, 7, $FF102030");
    TrecVyx4SectiontItemWithParseInfo_Page item;
    int32_t end = -1;
    ASSERT_TRUE(Parse(sixteen, item, end));
    ASSERT_TRUE(item.Value.IsTitleBlock());
    EXPECT_EQ(end, sixteen.size() - 1);
    const TrecVyx4SymbolTitleBlock &b = item.Value.TitleBlock;
    EXPECT_EQ(item.Value.Header.Location.PageIndex, 1);
    EXPECT_FLOAT_EQ(b.LayoutWidth, 180.0f);
    EXPECT_EQ(b.TitleBuffer.GetText(tbitIntro), U("引子"));
    EXPECT_EQ(b.TitleBuffer.GetText(tbitTitle), U("{茉莉花}"));
    EXPECT_EQ(b.TitleBuffer.GetText(tbitSubTitle), U("副题, 一"));
    EXPECT_EQ(b.TitleBuffer.GetText(tbitSubTitle2), QString());
    EXPECT_EQ(b.TitleBuffer.GetText(tbitKeyAndMeters), U("{1=D,2/4}"));
    EXPECT_EQ(b.TitleBuffer.GetText(tbitWordsByAndMusicBy), U("{甲,乙}"));
    // The loop covers the seven positions, given as 1 to 7 so that a shifted or swapped value
    // shows.
    for (int i = 0; i < Vyx4SectionTitleTextCount; ++i)
        EXPECT_FLOAT_EQ(b.TitleBuffer.LinePosArray[size_t(i)], float(i + 1));
    EXPECT_EQ(b.Color, 0xFF102030u);
    // This differs from a memo, where a missing flag leaves automatic colour on.
    EXPECT_FALSE(b.bAutoColor); // missing flag
    TrecVyx5MeterAndKeyAndTempo mkt;
    // Key and tempo are not values of their own but are read out of the texts: "1=D" gives 2, two
    // semitones above C, and "{J=88}" gives the tempo.
    b.GetMeterAndKeyAndTempo(mkt);
    EXPECT_EQ(mkt.Key.ToKey12(), 2);
    EXPECT_EQ(mkt.Tempo, 88);

    // Written back it has seventeen values and reads back the same.
    const QString written = item.Value.ToABCText();
    // The writer restores the outer braces, gives positions one decimal and spells out the flag
    // that the input left off.
    EXPECT_EQ(written, U("TitleBlock@2,10.00,40.00 = 180.0, {引子}, {{茉莉花}}, {副题, 一}, {}, {{1=D,2/4}}, "
                         "{{甲,乙}}, {{J=88}}, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, $FF102030, False"));
    TrecVyx4SectiontItemWithParseInfo_Page again;
    ASSERT_TRUE(Parse(written, again, end));
    EXPECT_EQ(again.Value.ToABCText(), written);

    // Texts without braces are taken unchanged; a flag that reads is kept.
    const QString bare = U("titleblock@1,0,0 = 100, a, b, c, d, e, f, g, 0, 0, 16, 20, 16, 16, 20, $FF000000, True");
    ASSERT_TRUE(Parse(bare, item, end));
    EXPECT_EQ(item.Value.TitleBlock.TitleBuffer.GetText(tbitExpression), U("g"));
    EXPECT_TRUE(item.Value.TitleBlock.bAutoColor);

    // Fewer than sixteen values, a position or a colour that does not read.
    for (const char *bad : {"TitleBlock@1,0,0 = 100, a, b, c, d, e, f, g, 0, 0, 16, 20, 16, 16, 20",
                            "TitleBlock@1,0,0 = 100, a, b, c, d, e, f, g, 0, 0, x, 20, 16, 16, 20, $FF000000",
                            "TitleBlock@1,0,0 = 100, a, b, c, d, e, f, g, 0, 0, 16, 20, 16, 16, 20, red"}) {
        // The first line stops at fifteen values, one short because the colour is absent. The
        // other two have sixteen, but one of them does not read.
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Parse(U(bad), item, end));
    }
}

TEST_F(SectionPageTest, MemoWrittenReadsBack)
{
    TrecVyx4SectionItem_Page page;
    // Defaults go in first; the location and the fields below then replace them.
    page.SetToDefaultForMemo();
    page.Header.InitializeToMemo(TrecVyx4PagePos::Create(0, TGPPointF(12.5f, 30.0f)));
    TrecVyx4SymbolMemoPrivateOptions &m = page.Memo.PrivateOptions;
    m.LayoutWidth = 60.0f;
    m.FontUsage = fuMemo4;
    m.Align = matCenter;
    m.bWithFrame = true;
    m.Color = 0xFF00FF00;
    m.bAutoColor = false;
    // The doubled backslash puts a backslash and the letter n into the text, not a line break, so
    // the memo stays on one item line.
    m.SetABCText(U("第一行\\n第二行, 逗号"));
    const QString line = page.ToABCText();
    EXPECT_EQ(line, U("Memo@1,12.50,30.00 = 60.0, Memo4, AlignCenter, True, $FF00FF00, False, 第一行\\n第二行, 逗号"));
    TrecVyx4SectiontItemWithParseInfo_Page item;
    int32_t end = -1;
    ASSERT_TRUE(Parse(line, item, end));
    // Equality can hold because 60 survives being written with one decimal; a width of 60.04 would
    // come back as 60.0.
    EXPECT_EQ(item.Value.Memo, page.Memo);
    EXPECT_EQ(item.Value.ToABCText(), line);
}

TEST_F(SectionPageTest, ParsedDocumentReadsItems)
{
    TVyx4ABCBuffer doc(T(".Voice|1|.Page|Memo@1,10,20 = 40, Memo1, AlignLeft, False, $FF000000, True, 你好 // note|"
                         "Memo @1,10,20 = 40, Memo1, AlignLeft, False, text|"
                         "TitleBlock@2,0,0 = 150, {}, {山歌}, {}, {}, {}, {}, {}, 0, 0, 16, 20, 16, 16, 20, $FF000000|"
                         "Memo@0,1,1 = 40, Memo1, AlignLeft, False, zero"));
    // Four lines follow the header but two count: one has a space before "@" and the last names
    // page 0. Such lines are passed over and do not end the section.
    ASSERT_EQ(doc.Section_Page.GetCount(), 2);
    EXPECT_TRUE(doc.Section_Page.Buffer[0].Value.IsMemo());
    // The trailing comment and the blank before it are not part of the memo text.
    EXPECT_EQ(doc.Section_Page.Buffer[0].Value.Memo.PrivateOptions.GetABCText(), U("你好"));
    EXPECT_TRUE(doc.Section_Page.Buffer[1].Value.IsTitleBlock());
    EXPECT_EQ(doc.Section_Page.Buffer[1].Value.TitleBlock.TitleBuffer.GetText(tbitTitle), U("山歌"));
    const TQvRange lines = doc.GetLineIndexRange_SectionPage();
    int items = 0;
    // The end index is inclusive, hence the "<=". The refused lines lie in this range too, so the
    // loop also checks that they are not marked as items.
    for (int32_t i = lines.StartIndex; i <= lines.GetEndIndex(); ++i)
        items += doc.LineIsPageItem(i);
    EXPECT_EQ(items, 2);

    // An item added through the section edit reads back as written.
    TrecVyx4SectionItem_Page page = doc.Section_Page.Buffer[1].Value;
    // Index 4 is written as "@5", which makes the added item distinct from the one it was copied
    // from.
    page.Header.Location = TrecVyx4PagePos::Create(4, TGPPointF(1.0f, 2.0f));
    // A second buffer parses the edited text, so the new item is tested as text and not as the
    // record passed in.
    TVyx4ABCBuffer after(kvtest::Apply(doc, doc.SectionPage_AddItem(page)));
    ASSERT_EQ(after.Section_Page.GetCount(), 3);
    // The added item comes after the two existing ones.
    EXPECT_EQ(after.Section_Page.Buffer[2].Value.ToABCText(), page.ToABCText());
    EXPECT_EQ(after.Section_Page.Buffer[2].Value.Header.Location.PageIndex, 4);
}
