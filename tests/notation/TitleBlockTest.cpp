// The title block: credits read into name columns and roles, the rectangles of the seven
// items in both file-version alignments, spread song names, multi-line credits, and the
// title block page symbol. Texts are measured in DejaVu Sans, loaded privately.
#include "notation/Vyx4.Symbol.TitleBlock.h"

#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace {

constexpr float FontSize = 5.0f;
// DejaVu Sans: ascent 1901 and descent 483 of 2048 units, no line gap.
constexpr float LineSpacing = FontSize * (1901.0f + 483.0f) / 2048.0f;
// The rectangle has zero height, so the expected vertical places come from its top edge, 20, plus
// an item's offset. Its right edge is 10 + 180 = 190, which is where right-aligned credits must
// end.
const TGPRectF Layout(10.0f, 20.0f, 180.0f, 0.0f);

// Gives the tests a graphics object for measuring and one known font for the seven usages of the
// title block, so that expected sizes can be computed instead of copied from a run. The static
// helpers below read the same global options, including the file version flag, so a test can
// change that flag and call them again.
class TitleBlockTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it change the global options that
        // the tests then read.
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a font that fails to
        // load is reported here and not as a row of wrong measurements.
        ASSERT_TRUE(kvtest::DejaVuSansPrivate());
        for (TVyx4FontUsage u : {fuIntro, fuTitle, fuSubTitle, fuSubTitle2, fuKeyAndMeters, fuWordsByAndMusicBy,
                                 fuExpression})
            MusicFont().FontInfoArray_Set(u, kvtest::DejaVuSansPrivate(), FontSize, FontStyleRegular);
    }

    // Lays out the buffer in Layout and hands back the item rectangles, indexed by item type. The
    // flag is true here and false in the tests that look at drawn ink; the path list is dropped.
    // Pass ABounds to get the box of the whole block as well.
    static TVyx4TitleBlockItemRects Rects(const TrecVyx4SectionTitleBuffer &ABuffer, TGPRectF *ABounds = nullptr)
    {
        TGPRectF bounds;
        TVyx4TitleBlockPathes pathes;
        TVyx4TitleBlockItemRects rects;
        TitleBlock_GetPathesAndBounds(Layout, ABuffer, bounds, pathes, true, rects);
        if (ABounds)
            *ABounds = bounds;
        return rects;
    }
    // Puts one text into an otherwise unused buffer, so the returned rectangle cannot depend on a
    // neighbouring item.
    static TGPRectF ItemRect(TVyx4SectionTitleItemType AType, const QString &AText)
    {
        TrecVyx4SectionTitleBuffer b;
        b.InitializeToSingleItem(AType, AText);
        return Rects(b)[AType];
    }
    // The plain text's own box, as a text symbol measures it.
    static TGPRectF TextBox(const QString &AText, TVyx4FontUsage AUsage)
    {
        // Layout rectangle and offsets are zero here, so callers compare just the width and height
        // of the result; its position says nothing about a title block.
        IGPGraphicsPath none;
        TGPRectF r;
        TitleBlock_GetTextLinePath(AText, AUsage, TGPRectF(0, 0, 0, 0), tbthaLeft, 0.0f, tbtlaMiddle, 0.0f, none, r,
                                   true);
        return r;
    }
};

} // namespace

TEST_F(TitleBlockTest, PinnedLineSpacing)
{
    // 5 * 2384 / 2048 gives about 5.8203. The name column test builds its expected heights and
    // tops on this constant, so a different font or metric shows up here first.
    EXPECT_NEAR(MusicFont().GetFontInfoPtr(fuWordsByAndMusicBy)->LineSpacing, LineSpacing, 1e-4f);
}

TEST_F(TitleBlockTest, CreditsTexts)
{
    // The label expected beside the names, with the index of the first name it covers and how many
    // names it spans.
    struct Role
    {
        const char *Text;
        int32_t First, Count;
    };
    // Names are flattened into one list and roles point into it by range. In "{{Ann,Bob}作词,Cy}"
    // the first part holds two names and brings its own label, giving range 0, 2; Cy has none, so
    // it takes the default label of the second part, 曲, with range 2, 1. The defaults for parts
    // one to three are 词, 曲 and 唱.
    const struct
    {
        const char *Credits;
        std::vector<const char *> Names;
        std::vector<Role> Roles;
    } cases[] = {
        {"{Ann,Bob}", {"Ann", "Bob"}, {{"词", 0, 1}, {"曲", 1, 1}}},
        {"{Ann, Bob, Cy}", {"Ann", "Bob", "Cy"}, {{"词", 0, 1}, {"曲", 1, 1}, {"唱", 2, 1}}},
        {"{{Ann,Bob}作词,Cy}", {"Ann", "Bob", "Cy"}, {{"作词", 0, 2}, {"曲", 2, 1}}},
        {"{{Ann,Bob},{Cy,Dee}编曲}", {"Ann", "Bob", "Cy", "Dee"}, {{"词", 0, 2}, {"编曲", 2, 2}}},
        {"{{Ann},Bob,{Cy}演唱}", {"Ann", "Bob", "Cy"}, {{"词", 0, 1}, {"曲", 1, 1}, {"演唱", 2, 1}}},
        // Four parts give no credits.
        {"{a,b,c,d}", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Credits);
        TrecVyx4TitleBlockTextItem item;
        item.Initialize_WordsByAndMusicBy(QString::fromUtf8(c.Credits));
        EXPECT_EQ(item.FontUsage, fuWordsByAndMusicBy);
        EXPECT_EQ(item.HorzAlign, tbthaRight);
        // The sizes are asserted before the loops index the lists, so a short result ends the test
        // instead of reading past the end. The cast is needed because Qt containers count with a
        // signed type.
        ASSERT_EQ(item.TextChord.size(), qsizetype(c.Names.size()));
        for (size_t i = 0; i < c.Names.size(); ++i)
            EXPECT_EQ(item.TextChord[qsizetype(i)], QString::fromUtf8(c.Names[i]));
        ASSERT_EQ(item.AfterTextChordArray.size(), c.Roles.size());
        for (size_t i = 0; i < c.Roles.size(); ++i) {
            EXPECT_EQ(item.AfterTextChordArray[i].Text, QString::fromUtf8(c.Roles[i].Text));
            EXPECT_EQ(item.AfterTextChordArray[i].LineRange.StartIndex, c.Roles[i].First);
            EXPECT_EQ(item.AfterTextChordArray[i].LineRange.Length, c.Roles[i].Count);
        }
    }
    // Plain or single-part credits are one right-aligned line, braces kept.
    for (const char *t : {"Words: Ann", "{Ann}"}) {
        TrecVyx4TitleBlockTextItem item;
        item.Initialize_WordsByAndMusicBy(QString::fromUtf8(t));
        // An empty name list is what tells one-line credits from a name column; the whole text
        // then sits in the single role entry.
        EXPECT_TRUE(item.TextChord.isEmpty());
        ASSERT_EQ(item.AfterTextChordArray.size(), 1u);
        EXPECT_EQ(item.AfterTextChordArray[0].Text, QString::fromUtf8(t));
    }
    // The dialog's records.
    TrecVyx4TitelBlockText_WordsByAndMusicBy rec;
    // The arguments are three names followed by their three roles, so the last role, "s", must
    // point at name index 2.
    rec.Initialize_Three_Three(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("w"),
                               QStringLiteral("m"), QStringLiteral("s"));
    TrecVyx4TitleBlockTextItem item;
    item.Initialize_WordsByAndMusicBy(rec);
    EXPECT_EQ(item.TextChord, (QStringList{"A", "B", "C"}));
    ASSERT_EQ(item.AfterTextChordArray.size(), 3u);
    EXPECT_EQ(item.AfterTextChordArray[2].Text, QStringLiteral("s"));
    EXPECT_EQ(item.AfterTextChordArray[2].LineRange.StartIndex, 2);
}

TEST_F(TitleBlockTest, NameColumnWithRoles)
{
    // New file version: the credits line is centred on its position (16 mm).
    const TGPRectF r = ItemRect(tbitWordsByAndMusicBy, QStringLiteral("{Ann,Bobby}"));
    // Two names make two lines, about 11.64 high. Centred on 20 + 16 = 36, the column starts one
    // line spacing higher, at about 30.18.
    EXPECT_NEAR(r.Height, 2 * LineSpacing, 1e-3f);
    EXPECT_NEAR(r.GetRight(), Layout.GetRight(), 1e-3f);
    EXPECT_NEAR(r.Y, Layout.Y + 16.0f - LineSpacing, 1e-3f);
    // The column is as wide as the wider name; the roles stand 2 mm to its right.
    const float bobby = TQvGDIPlusText::GetStringWidth(GetDestGraphics(), QStringLiteral("Bobby"),
                                                       MusicFont_GetFont(fuWordsByAndMusicBy));
    TGPRectF role;
    IGPGraphicsPath none;
    MusicFont_GetTextPath_AtPos(fuWordsByAndMusicBy, QStringLiteral("词"), TGPPointF(0, 0), none, true, role,
                                rpLeftMiddle);
    // The role is measured from an anchor at x = 0, so its right edge, not its width, is the
    // distance it adds. That keeps a gap between the anchor and the left edge of the text in the
    // sum.
    EXPECT_NEAR(r.Width, bobby + 2.0f + role.GetRight(), 2e-3f);

    // The older file version: the column is still centred on its position (13 mm).
    ViewStatus().bNewFileVersion = false;
    // The rectangle is computed afresh after the flag changes: the centre moves from 36 to 33 and
    // the top to about 27.18, while the height stays the same.
    const TGPRectF old = ItemRect(tbitWordsByAndMusicBy, QStringLiteral("{Ann,Bobby}"));
    EXPECT_NEAR(old.Y, Layout.Y + 13.0f - LineSpacing, 1e-3f);
    EXPECT_NEAR(old.Height, 2 * LineSpacing, 1e-3f);

    // Drawn: the names and the roles are all in the path, inside the rectangle.
    ViewStatus().bNewFileVersion = true;
    IGPGraphicsPath path;
    TGPRectF at;
    TitleBlock_GetItemPathAtPoint(tbitWordsByAndMusicBy, QStringLiteral("{Ann,Bobby}"), TGPPointF(3.0f, 4.0f), path,
                                  false, at);
    EXPECT_NEAR(at.X, 3.0f, 1e-3f);
    EXPECT_NEAR(at.Y, 4.0f, 1e-3f);
    ASSERT_TRUE(path);
    const TGPRectF ink = path->getBounds();
    // The small tolerance allows for outlines that reach slightly past the measured box. The width
    // check below complements it, since a path with just a small part of the text would also lie
    // inside the rectangle.
    EXPECT_GE(ink.X, at.X - 0.05f);
    EXPECT_LE(ink.GetRight(), at.GetRight() + 0.05f);
    EXPECT_GT(ink.Width, at.Width * 0.8f);
}

TEST_F(TitleBlockTest, SingleLineAlignments)
{
    const QString text = QStringLiteral("Moderato");
    // One measurement serves for the seven item types, because the fixture gives their usages the
    // same font, size and style.
    const TGPRectF own = TextBox(text, fuIntro);
    // With a zero height the top and the centre of a line would coincide, and the checks below
    // could not tell hanging from centred.
    ASSERT_GT(own.Height, 0.0f);
    // New file version: intro and expression hang below their positions, subtitle and
    // key-and-meters lines are centred on them; alignment left, middle or right.
    const struct
    {
        TVyx4SectionTitleItemType Type;
        // Distance from the top of the layout to the item's reference line, which is the top of
        // the text or, if Centred is set, its middle.
        float Pos;
        bool Centred;
        TVyx4TitleBlockTextHorzAlign Align;
    } cases[] = {
        {tbitIntro, 0.0f, false, tbthaLeft},      {tbitTitle, 0.0f, false, tbthaMiddle},
        {tbitSubTitle, 16.0f, true, tbthaMiddle}, {tbitSubTitle2, 20.0f, false, tbthaMiddle},
        {tbitKeyAndMeters, 16.0f, true, tbthaLeft}, {tbitWordsByAndMusicBy, 16.0f, true, tbthaRight},
        {tbitExpression, 20.0f, false, tbthaLeft},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Type));
        const TGPRectF r = ItemRect(c.Type, text);
        EXPECT_NEAR(r.Width, own.Width, 1e-3f);
        EXPECT_NEAR(r.Height, own.Height, 1e-3f);
        // For the subtitle the middle must lie at 20 + 16 = 36; for the expression the top must
        // lie at 20 + 20 = 40.
        EXPECT_NEAR(c.Centred ? r.Y + r.Height / 2 : r.Y, Layout.Y + c.Pos, 1e-3f);
        // For a text 20 wide this gives 10 on the left, 10 + (180 - 20) / 2 = 90 in the middle and
        // 170 on the right.
        const float x = c.Align == tbthaLeft     ? Layout.X
                        : c.Align == tbthaMiddle ? Layout.X + (Layout.Width - own.Width) / 2
                                                 : Layout.GetRight() - own.Width;
        EXPECT_NEAR(r.X, x, 1e-3f);
    }
    // The older file version: every single line hangs below its position.
    ViewStatus().bNewFileVersion = false;
    for (TVyx4SectionTitleItemType t : {tbitSubTitle, tbitKeyAndMeters, tbitWordsByAndMusicBy}) {
        const TGPRectF r = ItemRect(t, text);
        // The three types that were centred on 36 now have their tops at 20 + 13 = 33.
        EXPECT_NEAR(r.Y, Layout.Y + 13.0f, 1e-3f) << int(t);
    }
}

TEST_F(TitleBlockTest, SpreadSongNames)
{
    // The share of the layout width depends on the number of characters: two take 0.2, three 0.25,
    // four 0.3, and the five- and seven-character names 0.33. The spaces in "{茉 莉 花}" are not
    // counted, so it is spread as three.
    const struct
    {
        const char *Title;
        float Share;
    } cases[] = {
        {"{茉莉}", 0.2f}, {"{茉 莉 花}", 0.25f}, {"{浏阳河水}", 0.3f}, {"{五个字的歌}", 0.33f}, {"{Jasmine}", 0.33f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Title);
        const TGPRectF r = ItemRect(tbitTitle, QString::fromUtf8(c.Title));
        // Two characters give 180 * 0.2 = 36, so the name starts at 10 + (180 - 36) / 2 = 82.
        const float w = Layout.Width * c.Share;
        EXPECT_NEAR(r.Width, w, 1e-3f);
        EXPECT_NEAR(r.X, Layout.X + (Layout.Width - w) / 2, 1e-3f);
        EXPECT_NEAR(r.Y, Layout.Y, 1e-3f);
    }
    // Drawn spread: the first character starts at the left, the last ends at the right.
    TrecVyx4SectionTitleBuffer b;
    b.InitializeToSingleItem(tbitTitle, QStringLiteral("{Jasmine}"));
    TGPRectF bounds;
    TVyx4TitleBlockPathes pathes;
    TVyx4TitleBlockItemRects rects;
    TitleBlock_GetPathesAndBounds(Layout, b, bounds, pathes, false, rects);
    // The list has one entry per item type, including those without text, which is why it can be
    // indexed by tbitTitle. The asserts guard that indexing.
    ASSERT_EQ(pathes.size(), 7u);
    ASSERT_EQ(pathes[tbitTitle].size(), 1u);
    const TGPRectF ink = pathes[tbitTitle][0]->getBounds();
    // The tolerance is wide because glyph ink does not start or end exactly at the edges of the
    // character's advance width.
    EXPECT_NEAR(ink.X, rects[tbitTitle].X, 0.6f);
    EXPECT_NEAR(ink.GetRight(), rects[tbitTitle].GetRight(), 0.6f);
    // A name too wide to gain 0.1 mm between its characters is centred as it stands.
    IGPGraphicsPath p;
    TGPRectF r;
    // The target width of 1 is narrower than the name, so there is no room to spread. The text
    // keeps its own width and sticks out equally on both sides of the centre, 0.5, which makes its
    // left edge negative.
    TitleBlock_GetScatterTextPath(QStringLiteral("Jasmine"), fuTitle, TGPPointF(0, 0), 1.0f, p, r, true);
    EXPECT_GT(r.Width, 1.0f);
    EXPECT_NEAR(r.X + r.Width / 2, 0.5f, 1e-3f);
}

TEST_F(TitleBlockTest, MultiLineCreditsAlignRight)
{
    const TGPRectF one = ItemRect(tbitWordsByAndMusicBy, QStringLiteral("{Words: Ann}"));
    // The doubled backslash puts a backslash and the letter n into the text; the layout treats
    // that pair as a line break.
    const TGPRectF two = ItemRect(tbitWordsByAndMusicBy, QStringLiteral("{Words: Ann\\nMusic: Bob}"));
    EXPECT_NEAR(two.GetRight(), Layout.GetRight(), 1e-3f);
    // Unlike a single line or a name column, which are centred on this position, a credits text of
    // several lines hangs below it, with its top at 36.
    EXPECT_NEAR(two.Y, Layout.Y + 16.0f, 1e-3f);
    // A factor under 2 proves the second line without requiring exactly twice the height of one
    // line.
    EXPECT_GT(two.Height, one.Height * 1.8f);
}

TEST_F(TitleBlockTest, BlockBoundsAndEmptyItems)
{
    TGPRectF bounds;
    TrecVyx4SectionTitleBuffer blank;
    blank.SetToDefault();
    // A text of spaces must count as blank, just like an empty one.
    blank.SetText(tbitIntro, QStringLiteral("   "));
    TVyx4TitleBlockPathes pathes;
    TVyx4TitleBlockItemRects rects;
    TitleBlock_GetPathesAndBounds(Layout, blank, bounds, pathes, false, rects);
    EXPECT_FLOAT_EQ(bounds.Height, 0.0f);
    // Paths were asked for with the false flag, so an empty list means that there was nothing to
    // draw. With a single filled item the list has seven entries instead.
    EXPECT_TRUE(pathes.empty());
    for (const TGPRectF &r : rects)
        EXPECT_TRUE(r.Width <= 0 && r.Height <= 0);

    TrecVyx4SectionTitleBuffer b;
    b.SetToDefault();
    b.SetText(tbitSubTitle, QStringLiteral("Folk song"));
    b.SetText(tbitExpression, QStringLiteral("Moderato"));
    const TVyx4TitleBlockItemRects r = Rects(b, &bounds);
    EXPECT_TRUE(r[tbitIntro].Width <= 0 && r[tbitIntro].Height <= 0);
    EXPECT_NEAR(bounds.X, Layout.X, 1e-3f);
    // The intro is empty and the first text sits lower, yet the block still begins at the top of
    // the layout and takes its full width.
    EXPECT_NEAR(bounds.Y, Layout.Y, 1e-3f);
    EXPECT_NEAR(bounds.Width, Layout.Width, 1e-3f);
    // The expression starts at 40 and the subtitle is centred on 36, so the expression reaches
    // lowest and sets the bottom of the block.
    EXPECT_NEAR(bounds.GetBottom(), r[tbitExpression].GetBottom(), 1e-3f);
    // Key-and-meters marks are laid out as marks of a text.
    const TGPRectF key = ItemRect(tbitKeyAndMeters, QStringLiteral("{1=D,3/4}"));
    // The same text and usage are measured on both sides, so equal widths show that both read the
    // marks alike. The check for a positive width rules out two empty results.
    EXPECT_NEAR(key.Width, TextBox(QStringLiteral("{1=D,3/4}"), fuKeyAndMeters).Width, 1e-3f);
    EXPECT_GT(key.Width, 0.0f);
}

TEST_F(TitleBlockTest, PageSymbol)
{
    // The gap is taken off both sides: a layout width of 100 gives a block from 5 to 95, which is
    // the X of 5 and width of 90 expected below.
    ApplicationOptions().General.GapForTitleBlock = 5.0f;
    TrecVyx4SymbolTitleBlock rec;
    rec.SetToDefault();
    EXPECT_FLOAT_EQ(rec.LayoutWidth, DocOptions().Param_Paper.GetLayoutWidth());
    EXPECT_TRUE(rec.bAutoColor);
    rec.LayoutWidth = 100.0f;
    rec.TitleBuffer.SetText(tbitIntro, QStringLiteral("Intro"));
    rec.TitleBuffer.SetText(tbitWordsByAndMusicBy, QStringLiteral("{Ann,Bob}"));
    rec.TitleBuffer.SetText(tbitKeyAndMeters, QStringLiteral("{1=G,2/4}"));
    rec.TitleBuffer.SetText(tbitExpression, QStringLiteral("{J=72}"));
    rec.Color = 0xFF123456;
    // The explicit colour counts just while automatic colour is off, so both fields are set.
    rec.bAutoColor = false;

    auto s = SymbolTitleBlock_Create(rec);
    s->Update(false);
    const TGPRectF b = s->Bounds();
    EXPECT_NEAR(b.X, 5.0f, 1e-3f);
    EXPECT_NEAR(b.Width, 90.0f, 1e-3f);
    EXPECT_NEAR(b.Y, 0.0f, 1e-3f);
    EXPECT_GT(b.Height, 16.0f);
    EXPECT_EQ(s->SymbolType(), sbstTitleBlock);
    // Four of the seven texts were filled, and blank ones do not count as elements.
    EXPECT_EQ(s->ElementsCount(), 4);
    EXPECT_EQ(s->GetRecordColor(), 0xFF123456u);
    TrecVyx5MeterAndKeyAndTempo mkt;
    // The values are read back out of the texts: G lies seven semitones above C, hence key 7, and
    // "{J=72}" in the expression gives the tempo.
    s->GetMeterAndKeyAndTempo(mkt);
    EXPECT_EQ(mkt.Key.ToKey12(), 7);
    EXPECT_EQ(mkt.Tempo, 72);
    // The texts lie between the side gaps.
    TVyx4SymbolPathItems items;
    TGPRectF bounds;
    rec.GetPathes(bounds, false, items);
    ASSERT_EQ(items.size(), 4u);
    for (const auto &it : items) {
        const TGPRectF ink = it.APath->getBounds();
        // The side gaps put the limits at 5 and 100 - 5 = 95; the slack of 0.3 allows for ink that
        // overhangs the text box.
        EXPECT_GE(ink.X, 5.0f - 0.3f);
        EXPECT_LE(ink.GetRight(), 95.0f + 0.3f);
    }

    // The order is layout width, the seven texts, their seven vertical positions, colour and
    // automatic colour flag. Texts are wrapped in braces, so one that has its own comes out with
    // two pairs, and blank ones as an empty pair. The positions match those of the new file
    // version.
    EXPECT_EQ(rec.ToABCText(), QStringLiteral("100.0, {Intro}, {}, {}, {}, {{1=G,2/4}}, {{Ann,Bob}}, {{J=72}}, "
                                              "0.0, 0.0, 16.0, 20.0, 16.0, 16.0, 20.0, $FF123456, False"));
    // Automatic colour follows the page foreground colour.
    rec.bAutoColor = true;
    // The record still holds the explicit colour set earlier, so this shows that the flag
    // overrides it.
    EXPECT_EQ(rec.GetColor(), ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());

    // Blank texts: empty bounds, no elements.
    TrecVyx4SymbolTitleBlock empty;
    empty.SetToDefault();
    auto e = SymbolTitleBlock_Create(empty);
    e->Update(false);
    EXPECT_FLOAT_EQ(e->Bounds().Height, 0.0f);
    EXPECT_EQ(e->ElementsCount(), 0);
}
