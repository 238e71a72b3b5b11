// Drawing the laid-out score: joined note underlines (automatic beams) and lyric
// underlines as rectangles, the pieces a line is drawn in under highlighted display mode,
// the footer and the view's page-number aid, the line aids, the title block's colours,
// the signature picture, and every page drawn at its place in the view.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/Vyx4.Basic.Common.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/DrawTestCanvas.h"
#include "model/FakeScoreView.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.Buffer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A score text with the given section lines (each without its line end).
QString DrawTest_Text(const QString &AVoice, const QStringList &AWords = {}, const QStringList &ATitle = {},
                      const QStringList &AOptions = {})
{
    // Each section header is written even when its argument is left out, so a test names only the
    // sections it cares about. Streaming a QStringList appends its elements one by one, and an
    // empty list adds no line.
    QStringList lines;
    lines << QStringLiteral("// ************** VYX-ABC File Ver 1.0 (for Kelvora v5.50m) **************");
    lines << QStringLiteral(".Options") << AOptions << QStringLiteral(".Fonts") << QStringLiteral(".Title") << ATitle;
    lines << QStringLiteral(".Voice") << AVoice << QStringLiteral(".Words") << AWords;
    lines << QStringLiteral(".Attachments") << QStringLiteral(".Page");
    // join puts line ends between the lines only, so the last line gets its own here.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

using TDrawTestCanvas = kvtest::DrawTestCanvas;

// The margin of 60 over both other channels rejects white, grey and black, whose channels are
// equal, yet accepts antialiased edges. Blue half covering white, about (127, 127, 255), passes; a
// faint (200, 200, 255) does not, since 255 is not above 260.
bool DrawTest_IsBlueish(QRgb c) { return qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60; }
bool DrawTest_IsGreyish(QRgb c)
{
    // The limit of 235 on red keeps out white and near-white paper. The two differences keep out
    // coloured marks, so pure blue fails although its red is 0. Black passes too.
    return qRed(c) < 235 && std::abs(qRed(c) - qBlue(c)) < 20 && std::abs(qRed(c) - qGreen(c)) < 20;
}
// Same margin as for blue, so no pixel can count as both reddish and blueish.
bool DrawTest_IsReddish(QRgb c) { return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60; }

// Fixture for all drawing tests. A test compiles a short score text into the model, changes
// options or symbols if it needs to, then either asks the model for rectangles or draws on a
// canvas and counts pixels. Positions are in millimetres throughout.
class DrawTest : public kvtest::CompiledModelTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the note styles are in place before a test compiles its
        // text.
        CompiledModelTest::SetUp();
        PureNoteStyle_SetupAll();
    }

    void Compile(const QString &AText)
    {
        CompileText(AText);
        // The tests read lines, pages and positions, so a build that did not reach its pages is
        // reported here and not as a puzzling pixel count later.
        ASSERT_TRUE(Model->BuildStatus().bPages);
    }

    // The index is a basic index, in which markers count as well as notes: in "1_ ( 2_ 3 )" the
    // second note has index 2, not 1.
    TVyx4SymbolNote *Note(int32_t AIndex) const { return Symbol_As<TVyx4SymbolNote>(Model->Basic_GetSymbol(AIndex)); }

    // The level-k underline of the note where it stands.
    TGPRectF UnderlineOf(int32_t ANote, int32_t ALevel) const
    {
        // The bounds come relative to the note, so its position is added to make them comparable
        // with the model's joined rectangles. Level 0 is the line an eighth has; level 1 is the
        // second line of a sixteenth.
        TGPRectF r;
        Note(ANote)->SymbolRec.GetBounds_Underline(ALevel, r);
        return GPRect_Offset(r, Note(ANote)->Pos());
    }

    std::vector<TGPRectF> NoteUnderlines(const TQvRange &ARange)
    {
        // The connections are updated for the same range before the rectangles are collected, so a
        // connect type or hide level set after compiling is taken into account.
        Model->_UnderlineConnect_Update(ARange);
        std::vector<TGPRectF> rects;
        Model->_UnderlineConnect_GetRectArray_Notes(ARange, rects);
        return rects;
    }

    // LayOutPages gives the model a pointer to this view, so it is a fixture member and outlives
    // the body of each test.
    kvtest::FakeScoreView View;
};

bool DrawTest_SameRect(const TGPRectF &A, const TGPRectF &B)
{
    // A thousandth of a millimetre absorbs float rounding and is far below one pixel, which is
    // about 0.26 mm at 96 dpi.
    const float e = 1e-3f;
    return std::fabs(A.X - B.X) < e && std::fabs(A.Y - B.Y) < e && std::fabs(A.Width - B.Width) < e &&
           std::fabs(A.Height - B.Height) < e;
}

// ---------------------------------------------------------------------------------
// Joined note underlines

struct TUnderlineCase
{
    const char *Name;
    const char *Voice;
    // Both ends are included, and markers count: 1 and 2 in "1_ 2_ 3_ 4_" give the second and
    // third notes.
    int32_t First, Last; // the basic range given
    // Runs after the text is compiled and before the underlines are collected. Null leaves the
    // model as compiled.
    std::function<void(TVyx4SimpleBuffer &)> Prepare;
    // Each expected rectangle: its level and the notes whose underlines it spans.
    struct TSpan
    {
        // Equal note indices mean an underline that stays under one note.
        int32_t Level, FromNote, ToNote;
    };
    // Compared by position with the model's result, so the order of the rectangles is tested as
    // well as their extent.
    std::vector<TSpan> Expected;
};

// Each case compiles a voice and compares the model's rectangles with unions of the single notes'
// own underlines, so no coordinates are written into the table.
TEST_F(DrawTest, NoteUnderlinesJoinWithinABeatAndStopWhereTheRulesSay)
{
    // The returned function captures by value because it is called long after ANote and AType have
    // gone.
    auto setType = [](int32_t ANote, TVyx4UnderlineConnectType AType) {
        return [=](TVyx4SimpleBuffer &M) {
            Symbol_As<TVyx4SymbolNote>(M.Basic_GetSymbol(ANote))->SetUnderlineConnectType(AType);
        };
    };
    // This changes the document options and not the model passed in, which is why the loop below
    // puts the option back for each case.
    auto markerBreaks = [](TVyx4SimpleBuffer &) { DocOptions().Param_Accomp.bAccompMarkerBreakUnderline = true; };
    // Hiding the second note removes its own underline and also ends the join, so only the first
    // note's rectangle is expected.
    auto hide = [](TVyx4SimpleBuffer &M) { M.Basic_GetSymbol(1)->SetHideLevel(shlNote); };
    // Beats decide the joins. In "1_ 2_ 3_ 4_" the second eighth ends at 1/2 + 1/2 = 1 beat, so
    // the third starts a new run. In "1__ 2__ 3_" the lengths 1/4 + 1/4 + 1/2 fill one beat: level
    // 0 spans all three notes, while level 1 stops after the second because the eighth has no
    // second line.
    const std::vector<TUnderlineCase> cases = {
        {"two eighths in one beat", "1_ 2_ 3 4 |", 0, 3, nullptr, {{0, 0, 1}}},
        {"the first ends on a full beat", "1_ 2_ 3_ 4_ 5 6 |", 1, 2, nullptr, {{0, 1, 1}, {0, 2, 2}}},
        {"always connect joins across the beat", "1_ 2_ 3_ 4_ 5 6 |", 1, 2, setType(1, ulctAlwaysConnect), {{0, 1, 2}}},
        {"always unconnect", "1_ 2_ 3 4 |", 0, 3, setType(0, ulctAlwaysUnconnect), {{0, 0, 0}, {0, 1, 1}}},
        {"an eighth joined to a sixteenth", "1_ 2__ 3__ 4 5 |", 0, 1, nullptr, {{0, 0, 1}, {1, 1, 1}}},
        {"sixteenths over an eighth", "1__ 2__ 3_ 4 5 |", 0, 2, nullptr, {{0, 0, 2}, {1, 0, 1}}},
        {"a marker between joined eighths is bridged", "1_ ( 2_ 3 ) 4 5 |", 0, 2, nullptr, {{0, 0, 2}}},
        {"unless markers break underlines", "1_ ( 2_ 3 ) 4 5 |", 0, 2, markerBreaks, {{0, 0, 0}, {0, 2, 2}}},
        {"a lone eighth after a marker keeps its underline", "1 ( 2_ 3 ) 4 5 |", 0, 3, nullptr, {{0, 2, 2}}},
        {"hidden underlines break the join", "1_ 2_ 3 4 |", 0, 3, hide, {{0, 0, 0}}},
        {"a lone eighth keeps its underline", "1_ 2 3 4. |", 0, 4, nullptr, {{0, 0, 0}}},
        {"no underlines, no rectangles", "1 2 3 4 |", 0, 4, nullptr, {}},
    };
    for (const TUnderlineCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset before every case, or the case that lets markers break underlines would change the
        // ones after it.
        DocOptions().Param_Accomp.bAccompMarkerBreakUnderline = false;
        // A fresh compile per case keeps a forced connect type or a hidden note from carrying over
        // to the next.
        Compile(DrawTest_Text(QString::fromUtf8(c.Voice)));
        if (c.Prepare)
            c.Prepare(*Model);
        const std::vector<TGPRectF> rects = NoteUnderlines(TQvRange::Create2(c.First, c.Last));
        // Stops before the loop indexes Expected with a position it may not have. For the case
        // with no underlines this is the whole check.
        ASSERT_EQ(rects.size(), c.Expected.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            const TUnderlineCase::TSpan &s = c.Expected[i];
            // For a single-note span both arguments are the same rectangle and the union is that
            // rectangle.
            const TGPRectF expected = GPRect_Union(UnderlineOf(s.FromNote, s.Level), UnderlineOf(s.ToNote, s.Level));
            EXPECT_TRUE(DrawTest_SameRect(rects[i], expected))
                << i << ": " << rects[i].X << " " << rects[i].Width << " / " << expected.X << " " << expected.Width;
        }
    }
}

TEST_F(DrawTest, BadRangesGiveNoUnderlines)
{
    Compile(DrawTest_Text(QStringLiteral("1_ 2_ 3 4 |")));
    // In turn: an invalid range, an empty one, one that ends past the last symbol and one that
    // starts before the first. Ranges are refused rather than trimmed: -2 to 1 contains both
    // joined eighths and still gives nothing.
    for (const TQvRange &r :
         {TQvRange::Invalid(), TQvRange::Create(0, 0), TQvRange::Create2(3, 99), TQvRange::Create2(-2, 1)}) {
        EXPECT_TRUE(NoteUnderlines(r).empty());
        std::vector<TGPRectF> lyrics;
        Model->_UnderlineConnect_GetRectArray_Lyrics(r, lyrics);
        EXPECT_TRUE(lyrics.empty());
    }
}

// ---------------------------------------------------------------------------------
// Highlighted display mode: accompaniment ranges cut the line

TEST_F(DrawTest, HighlightedModeCutsALineAtEveryAccompanimentRange)
{
    // Three accompaniment ranges (1-3, 5-7, 9-11) on one line of eighths.
    Compile(DrawTest_Text(QStringLiteral("1_ ( 2_ ) 3_ ( 4_ ) 5_ ( 6_ ) 7_ 1_ |")));
    // The pieces expected below depend on these three ranges. Counting markers, the symbols are 0
    // for the first eighth, 1 to 3 for the first bracketed group, 4 for the next eighth, and so on
    // up to the bar line at 14.
    ASSERT_EQ(Model->AccompMarkerRangeArray.size(), 3u);
    ASSERT_EQ(Model->GetLinesCount(), 1);
    const TQvRange line = Model->Line_GetBasicIndexRange(0);

    TArrayOfTQvRange segments;
    // Outside highlighted mode the accompaniment ranges do not matter and the line is one piece.
    Model->Draw_GetBasicSegments(0, segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].StartIndex, line.StartIndex);
    EXPECT_EQ(segments[0].Length, line.Length);

    ViewStatus().bHighlightedMode = true;
    // The same array is passed again and ends up with exactly seven pieces, so the call replaces
    // earlier contents and does not append to them.
    Model->Draw_GetBasicSegments(0, segments);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const TQvRange &s : segments)
        got.emplace_back(s.StartIndex, s.GetEndIndex());
    // Pieces alternate between outside and inside a range and leave no gap. The last runs from the
    // symbol after the third range to the end of the line.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {0, 0}, {1, 3}, {4, 4}, {5, 7}, {8, 8}, {9, 11}, {12, line.GetEndIndex()}};
    EXPECT_EQ(got, expected);

    // Drawn, the eighth before the third range does not join the one inside it.
    TDrawTestCanvas canvas(210.0f, 297.0f);
    // Symbol 8 is the fifth eighth and so starts the third beat, with symbol 10 as its second
    // half. They would join by the beat rule; only the cut between the pieces {8, 8} and {9, 11}
    // keeps them apart.
    Model->Draw_Basic_2(canvas.G, 0);
    EXPECT_FALSE(Note(8)->UnderlineConnectStatus());
    ViewStatus().bHighlightedMode = false;
    // Drawing works the connections out anew, so switching the mode back is enough to restore the
    // join without compiling again.
    Model->Draw_Basic_2(canvas.G, 0);
    EXPECT_TRUE(Note(8)->UnderlineConnectStatus());
}

TEST_F(DrawTest, ARangeOverlappingTheLineEdgeIsCutToTheLine)
{
    // The range runs from the first line into the second.
    Compile(DrawTest_Text(QStringLiteral("1_ 2_ ( 3_ 4_ | $\r\n5_ 6_ ) 7_ 1_ |")));
    ASSERT_EQ(Model->AccompMarkerRangeArray.size(), 1u);
    ASSERT_EQ(Model->GetLinesCount(), 2);
    ViewStatus().bHighlightedMode = true;
    TArrayOfTQvRange segments;
    // The range opens at symbol 2 and closes on the next line. Here it yields the piece before it,
    // 0 to 1, and its own part up to the line's end.
    Model->Draw_GetBasicSegments(0, segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].GetEndIndex(), 1);
    EXPECT_EQ(segments[1].StartIndex, 2);
    EXPECT_EQ(segments[1].GetEndIndex(), Model->Line_GetBasicIndexRange(0).GetEndIndex());
    // On the second line the order is reversed: the rest of the range comes first, from the line's
    // first symbol, and then the notes after it.
    Model->Draw_GetBasicSegments(1, segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].StartIndex, Model->Line_GetBasicIndexRange(1).StartIndex);
}

// ---------------------------------------------------------------------------------
// Joined lyric underlines

TEST_F(DrawTest, LyricUnderlinesJoinWithinAVerseUpToAFullBeat)
{
    Compile(DrawTest_Text(QStringLiteral("1_ 2_ 3_ 4_ 5 6 |"), {QStringLiteral("{天_} {地_} {人_} {和_} 春 夏")}));
    // Six attached symbols for six lyrics: nothing else is in the attach buffer, so attach index i
    // is the i-th lyric in the checks below.
    ASSERT_EQ(Model->Attach_GetCount(), 6);
    std::vector<TGPRectF> rects;
    std::vector<TGPColor> colors;
    Model->_UnderlineConnect_GetRectArray_Lyrics(Model->Line_GetBasicIndexRange(0), rects, colors);
    // Notes 1 and 3 end on full beats: two runs of two lyrics.
    ASSERT_EQ(rects.size(), 2u);
    // The two arrays run in parallel, one colour for each rectangle.
    ASSERT_EQ(colors.size(), 2u);
    for (int run = 0; run < 2; ++run) {
        // Run 0 covers lyrics 0 and 1, run 1 covers lyrics 2 and 3.
        const TGPRectF a = Model->Attach_GetSymbol(2 * run)->BoundsWithPos();
        const TGPRectF b = Model->Attach_GetSymbol(2 * run + 1)->BoundsWithPos();
        // From under the first lyric's character to under the second's.
        EXPECT_LT(rects[size_t(run)].X, a.GetRight());
        EXPECT_GT(rects[size_t(run)].GetRight(), b.X);
        EXPECT_GT(rects[size_t(run)].Y, a.Y);
        EXPECT_GT(rects[size_t(run)].Height, 0.0f);
    }
    // A gap between the runs shows that the join really stops at the full beat.
    EXPECT_LT(rects[0].GetRight(), rects[1].X);

    // A range holding the first note only: its lyric alone.
    Model->_UnderlineConnect_GetRectArray_Lyrics(TQvRange::Create2(0, 0), rects, colors);
    // The arrays still held two entries from the call above, so a size of one also shows that they
    // are refilled.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_LT(rects[0].GetRight(), Model->Attach_GetSymbol(1)->BoundsWithPos().X + 0.01f);
}

TEST_F(DrawTest, LyricUnderlinesNeverJoinTwoVerses)
{
    // All four sixteenths lie in one beat, so the beat rule cannot separate these lyrics. Lyrics 1
    // and 2 are neighbours in the attach buffer but belong to different verses, and that alone
    // must end the run.
    Compile(DrawTest_Text(QStringLiteral("1__ 2__ 3__ 4__ 5 6 7 |"),
                          {QStringLiteral("{天_} {地_}"), QStringLiteral("W2:"), QStringLiteral("{人_} {和_}")}));
    ASSERT_EQ(Model->Attach_GetCount(), 4);
    std::vector<TGPRectF> rects;
    Model->_UnderlineConnect_GetRectArray_Lyrics(Model->Line_GetBasicIndexRange(0), rects);
    ASSERT_EQ(rects.size(), 2u);
    // One per verse, the second verse's a row lower, both over the same two notes.
    EXPECT_GT(rects[1].Y, rects[0].GetBottom());
    // Both verses start under the first note, so their underlines share a left edge up to small
    // differences in character width.
    EXPECT_NEAR(rects[0].X, rects[1].X, 0.5f);
}

TEST_F(DrawTest, EachLineDrawsTheLyricUnderlinesOfItsOwnLyrics)
{
    // Three lines, two verses; on each line the first two lyrics of each verse are joined.
    // The verses run through all lines, so a line's lyrics are spread through the attach
    // buffer among the other lines'.
    QString voice;
    QString verse1, verse2;
    for (int line = 0; line < 3; ++line) {
        voice += QStringLiteral("1_ 2_ 3 4 | $\r\n");
        verse1 += QStringLiteral("{天_} {地_} 人 和 ");
        verse2 += QStringLiteral("{春_} {夏_} 秋 冬 ");
    }
    Compile(DrawTest_Text(voice, {verse1, QStringLiteral("W2:"), verse2}));
    ASSERT_EQ(Model->GetLinesCount(), 3);
    // Two verses of three lines with four lyrics each: 2 * 3 * 4 = 24.
    ASSERT_EQ(Model->Attach_GetCount(), 24);
    TQvRange lyrics;
    ASSERT_TRUE(Model->Lyric_GetAttachIndexRange(lyrics));
    ASSERT_EQ(lyrics.Length, 24);
    for (int32_t line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        std::vector<TGPRectF> rects;
        std::vector<TGPColor> colors;
        Model->_UnderlineConnect_GetRectArray_Lyrics(Model->Line_GetBasicIndexRange(line), rects, colors);
        ASSERT_EQ(rects.size(), 2u);
        // Under the line's own two joined lyrics of each verse, and nowhere else.
        for (int verse = 0; verse < 2; ++verse) {
            const int32_t first = lyrics.StartIndex + verse * 12 + line * 4;
            const TGPRectF a = Model->Attach_GetSymbol(first)->BoundsWithPos();
            const TGPRectF b = Model->Attach_GetSymbol(first + 1)->BoundsWithPos();
            const TGPRectF &r = rects[size_t(verse)];
            // Confirms the index arithmetic: this lyric must hang on the first note of the line
            // under test.
            EXPECT_EQ(Model->Attach_GetBasicIndex(first), Model->Line_GetBasicIndexRange(line).StartIndex);
            EXPECT_LT(r.X, a.GetRight());
            EXPECT_GT(r.GetRight(), b.X);
            // The third lyric has no underline, so the run has to end before it.
            EXPECT_LT(r.GetRight(), Model->Attach_GetSymbol(first + 2)->BoundsWithPos().X + 0.01f);
            EXPECT_GT(r.Y, a.Y);
            // The upper limit of 5 mm below the lyric rules out an underline that was placed on
            // another line.
            EXPECT_LT(r.Y, a.GetBottom() + 5.0f);
        }
    }
    // Two lines at once: both lines' underlines, in the order of the attach buffer.
    std::vector<TGPRectF> both;
    // From the first symbol of the second line to the last of the third, as one basic range.
    const TQvRange lines12 = TQvRange::Create2(Model->Line_GetBasicIndexRange(1).StartIndex,
                                               Model->Line_GetBasicIndexRange(2).GetEndIndex());
    Model->_UnderlineConnect_GetRectArray_Lyrics(lines12, both);
    // The attach buffer goes verse by verse, so the order is verse 1 on both lines, then verse 2
    // on both. Entries 0 and 2 therefore belong to the same line.
    ASSERT_EQ(both.size(), 4u);
    EXPECT_LT(both[0].Y, both[1].Y); // verse 1 on line 1, then on line 2
    EXPECT_LT(both[2].Y, both[3].Y);
    EXPECT_GT(both[2].Y, both[0].Y); // verse 2 a row lower
}

TEST_F(DrawTest, LyricUnderlinesTakeTheColourOfTheirLyrics)
{
    // The slur is the line's first attach symbol; a red one must not colour the lyrics'
    // underlines.
    Compile(DrawTest_Text(QStringLiteral("(1_ 2_) 3 4 5 |"), {QStringLiteral("{天_} {地_} 人 和")}));
    TVyx4Symbol *slur = nullptr;
    for (int32_t a = 0; a < Model->Attach_GetCount() && !slur; ++a)
        if (Model->Attach_GetSymbol(a)->IsArc())
            slur = Model->Attach_GetSymbol(a);
    ASSERT_TRUE(slur);
    // Coloured after compiling, so the red can only come from this symbol.
    slur->SetColor(0xFFFF0000u);
    std::vector<TGPRectF> rects;
    std::vector<TGPColor> colors;
    Model->_UnderlineConnect_GetRectArray_Lyrics(Model->Line_GetBasicIndexRange(0), rects, colors);
    ASSERT_EQ(colors.size(), 1u);
    TQvRange lyrics;
    ASSERT_TRUE(Model->Lyric_GetAttachIndexRange(lyrics));
    // The slur is not counted, so StartIndex points to the first lyric even though another
    // attached symbol exists.
    EXPECT_EQ(lyrics.Length, 4);
    EXPECT_EQ(colors[0], Model->Attach_GetSymbol(lyrics.StartIndex)->Color());

    TDrawTestCanvas canvas(210.0f, 297.0f);
    Model->Draw_Attach_2(canvas.G, 0);
    // Ink is required first; without it, the absence of red would also hold for an underline that
    // was never drawn.
    EXPECT_GT(canvas.Ink(rects[0]), 0);
    EXPECT_EQ(canvas.Count(rects[0], DrawTest_IsReddish), 0);
    // The slur itself does appear in red, so the colour reached the drawing.
    EXPECT_GT(canvas.Count(slur->BoundsWithPos(), DrawTest_IsReddish), 0);
}

// ---------------------------------------------------------------------------------
// Footer and page number

TEST_F(DrawTest, FooterTextExpandsItsPlaceholders)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |")));
    TrecVyx4ApplicationOptions_Page_HeadAndFoot &foot = ApplicationOptions().Page.HeadAndFoot;
    // Page index 0 is page number 1, and 1 + 10 gives 11.
    foot.SetText(QStringLiteral("{PageNumber+10}"));
    EXPECT_EQ(Model->GetFooterText(0), QStringLiteral("11"));
    foot.SetText(QStringLiteral("{SongName} - {FileName} {PageNumber}/{TotalPages}"));
    EXPECT_EQ(Model->GetFooterText(0), QStringLiteral("无名 -  1/1"));
    // The score has one page, so index 1 is out of range and yields an empty text.
    EXPECT_EQ(Model->GetFooterText(1), QString());
    // The provider gives a whole path, of which only the last part appears in the footer.
    TVyx4SimpleBuffer::SetDrawFileNameProvider([] { return QStringLiteral("/home/someone/scores/春江"); });
    EXPECT_EQ(Model->GetFooterText(0), QStringLiteral("无名 - 春江 1/1"));

    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |"), {}, {QStringLiteral("Title = 茉莉花")}));
    foot.SetText(QStringLiteral("{SongName}"));
    EXPECT_EQ(Model->GetFooterText(0), QStringLiteral("茉莉花"));
}

TEST_F(DrawTest, FooterStandsInTheMiddleOfTheBottomMargin)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |")));
    // The letter H has a flat foot and no descender, so the lowest ink marks the baseline.
    ApplicationOptions().Page.HeadAndFoot.SetText(QStringLiteral("HHHH"));
    TDrawTestCanvas canvas(210.0f, 297.0f);
    Model->DrawPageNumber_3(canvas.G, 0, false);
    const TGPRectF ink = canvas.InkBox();
    ASSERT_FALSE(ink.IsEmptyArea());
    // Centred on X 105 mm, standing on the baseline at Y 287 mm.
    EXPECT_NEAR(ink.X + ink.Width / 2.0f, 105.0f, 0.6f);
    // 0.6 mm is a little over two pixels, enough for antialiasing and rounding to whole pixels.
    EXPECT_NEAR(ink.GetBottom(), 287.0f, 0.6f);
    EXPECT_LT(ink.Height, 5.0f);
}

TEST_F(DrawTest, ThePageNumberAidShowsOnlyWithoutTheFooter)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |")));
    struct TCase
    {
        // Only one of the four combinations draws: the aid is on and the footer is off.
        bool bAid, bFooter, bDrawn;
    };
    for (const TCase &c :
         {TCase{true, false, true}, TCase{true, true, false}, TCase{false, false, false}, TCase{false, true, false}}) {
        SCOPED_TRACE(std::to_string(c.bAid) + std::to_string(c.bFooter));
        ViewStatus().AuxInfo.bShowPageNumber = c.bAid;
        ApplicationOptions().Page.HeadAndFoot.bEnable = c.bFooter;
        TDrawTestCanvas canvas(210.0f, 297.0f);
        Model->Draw_AuxInfo_3(canvas.G, 0);
        // The strip lies around the footer's place, X 105 and Y 287, so it would catch either the
        // aid or a footer.
        const int ink = canvas.Ink(TGPRectF(40.0f, 280.0f, 130.0f, 12.0f));
        EXPECT_EQ(ink > 0, c.bDrawn);
        if (c.bDrawn) {
            // The page-number colour at alpha 64: light on white.
            EXPECT_EQ(canvas.Count(TGPRectF(40.0f, 280.0f, 130.0f, 12.0f), [](QRgb p) { return qRed(p) < 150; }), 0);
        }
    }
}

// ---------------------------------------------------------------------------------
// Line aids

TEST_F(DrawTest, LineAidsMarkNumberAndReturnOfVisibleLinesOnly)
{
    // Line 0 ends a paragraph that is not justified, line 1 one that is.
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 | $(False)\r\n5 6 7 1 | $(True)")));
    ASSERT_GE(Model->GetLinesCount(), 2);
    // The line aids need the page's place in the view, which this call hands to the model;
    // ScoreArea below is compared with it.
    View.LayOutPages(*Model, Model->GetPagesCount());
    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.bShowLineNumber = true;
    aux.bShowPageNumber = false;

    // A strip 5 mm high around the middle of the line's digits, half a digit above the baseline,
    // reaching 15 mm in from the paper's left edge.
    auto band = [this](int32_t ALine) {
        const float y = Model->LineInfoArray[size_t(ALine)].BaselineY - 0.5f * GetNormalDigitSize().Height;
        return TGPRectF(0.0f, y - 2.5f, 15.0f, 5.0f);
    };
    {
        // Nothing of the page is in the paint box: no aids.
        Model->ScoreArea = TGPRectF(0.0f, 0.0f, 0.0f, 0.0f);
        TDrawTestCanvas canvas(210.0f, 297.0f);
        Model->Draw_AuxInfo_3(canvas.G, 0);
        EXPECT_EQ(canvas.Ink(band(0)), 0);
    }
    Model->ScoreArea = View.PageRects[0];
    TDrawTestCanvas canvas(210.0f, 297.0f);
    Model->Draw_AuxInfo_3(canvas.G, 0);
    for (int32_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const TGPRectF b = band(line);
        // The number in grey at the paper's left edge, around the line's mid-digit height.
        EXPECT_GT(canvas.Count(TGPRectF(0.0f, b.Y, 2.0f, b.Height), DrawTest_IsGreyish), 0);
        // The strip from 3 to 0.5 mm above the band stays white, so the marks keep to the height
        // of their line.
        EXPECT_EQ(canvas.Ink(TGPRectF(0.0f, b.Y - 3.0f, 15.0f, 2.5f)), 0);
        // "B": blue unless the paragraph is justified.
        const int blue = canvas.Count(b, DrawTest_IsBlueish);
        EXPECT_EQ(blue > 0, line == 0);
    }
}

TEST_F(DrawTest, LineAidsMarkIndentAndSongInTheirColours)
{
    // Two songs; the second one's paragraph is indented.
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 | $(False,0,1,False,False,True)\r\n5 6 7 1 | $(False,10,1)")));
    ASSERT_EQ(Model->SectionInfo_GetCount(), 2);
    ASSERT_EQ(Model->GetLinesCount(), 2);
    float indent = 0.0f;
    // The second line must really be indented, or the larger blue count expected for it would have
    // no cause.
    ASSERT_TRUE(Model->Line_IsWithIndent(1, indent));
    View.LayOutPages(*Model, Model->GetPagesCount());
    Model->ScoreArea = View.PageRects[0];
    ViewStatus().AuxInfo.bShowLineNumber = true;
    // Bar numbers stand in the same strip of the indented line: only the line marks here.
    ViewStatus().AuxInfo.bShowBarNumber = false;
    TDrawTestCanvas canvas(210.0f, 297.0f);
    Model->Draw_AuxInfo_3(canvas.G, 0);
    for (int32_t line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const float y = Model->LineInfoArray[size_t(line)].BaselineY - 0.5f * GetNormalDigitSize().Height;
        // The marks run left to right: number, "B" (blue), "I" (blue, line 1 only), "S1"/"S2" (grey).
        int lastColumn = -1;
        // Columns are visited from left to right, so the value left at the end is the rightmost
        // column with any non-white pixel within 30 mm.
        for (int x = 0; x < TDrawTestCanvas::Px(30.0f); ++x)
            for (int py = TDrawTestCanvas::Px(y - 2.5f); py <= TDrawTestCanvas::Px(y + 2.5f); ++py)
                if ((canvas.Image.pixel(x, py) & 0xFFFFFFu) != 0xFFFFFFu)
                    lastColumn = x;
        // The start value of -1 remains when the strip is blank, and this stops the test before a
        // box is built from it.
        ASSERT_GT(lastColumn, 0);
        const float mm = 25.4f / TDrawTestCanvas::Dpi;
        // A box 1 mm wide, about four pixels, ending at the last inked column. It takes in the end
        // of the rightmost mark only.
        const TGPRectF songMark(float(lastColumn) * mm - 1.0f, y - 2.5f, 1.0f, 5.0f);
        EXPECT_GT(canvas.Count(songMark, DrawTest_IsGreyish), 0);
        // With no blue at the end, the last mark is the grey song mark and not "B" or "I".
        EXPECT_EQ(canvas.Count(songMark, DrawTest_IsBlueish), 0);
        const int blue = canvas.Count(TGPRectF(0.0f, y - 2.5f, 30.0f, 5.0f), DrawTest_IsBlueish);
        EXPECT_GT(blue, 0);
        if (line == 1) {
            const int blueOfLine0 = canvas.Count(
                TGPRectF(0.0f, Model->LineInfoArray[0].BaselineY - 0.5f * GetNormalDigitSize().Height - 2.5f, 30.0f,
                         5.0f),
                DrawTest_IsBlueish);
            EXPECT_GT(blue, blueOfLine0); // "B" and "I"
        }
    }
}

// ---------------------------------------------------------------------------------
// Title block and signature

TEST_F(DrawTest, TheTitleTakesItsOwnColourInTheTitleBlock)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |"), {},
                          {QStringLiteral("Title = 春江花月"), QStringLiteral("KeyAndMeters = {1=D,4/4}")}));
    // Guards the fixed index 1 used for the title below.
    ASSERT_GE(Model->TitleItemsBoundsArray.size(), 3u);
    TDrawTestCanvas canvas(210.0f, 297.0f);
    // The first colour goes to the title and the second to the other items. Pure red and pure blue
    // keep the two apart in the pixel counts.
    Model->Draw_TitleBlock_2(canvas.G, 0xFFFF0000u, 0xFF0000FFu);
    const TGPRectF title = Model->TitleItemsBoundsArray[1];
    EXPECT_GT(canvas.Count(title, DrawTest_IsReddish), 0);
    EXPECT_EQ(canvas.Count(title, DrawTest_IsBlueish), 0);
    int blueElsewhere = 0;
    // Items without an area have nothing to draw and are skipped.
    for (size_t i = 0; i < Model->TitleItemsBoundsArray.size(); ++i)
        if (i != 1 && !Model->TitleItemsBoundsArray[i].IsEmptyArea())
            blueElsewhere += canvas.Count(Model->TitleItemsBoundsArray[i], DrawTest_IsBlueish);
    EXPECT_GT(blueElsewhere, 0);
}

TEST_F(DrawTest, TheSignatureStandsOnTheLastPageOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // 96 x 48 pixels at 96 dpi: 25.4 x 12.7 mm.
    QImage picture(96, 48, QImage::Format_ARGB32);
    picture.fill(0xFFFF0000u);
    // The resolution is stored per metre: 96 / 0.0254 is about 3779.5, rounded to 3780. It gives
    // the picture its physical size, one inch by half an inch.
    picture.setDotsPerMeterX(int(std::lround(96.0 / 0.0254)));
    picture.setDotsPerMeterY(int(std::lround(96.0 / 0.0254)));
    const QString file = dir.filePath(QStringLiteral("sign.png"));
    ASSERT_TRUE(picture.save(file));

    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 | $(False,0,1,True)\r\n5 6 7 1 |")));
    // The first paragraph's mark brings a page break, so there is a page without the signature to
    // compare with.
    ASSERT_EQ(Model->GetPagesCount(), 2);
    TrecVyx4ApplicationOptions_Page_SignMarker &sign = ApplicationOptions().Page.SignMarker;
    sign.bEnable = true;
    sign.SetImageFile(file);
    sign.DrawPos = ssdpMiddleBottom;

    const TGPRectF layout = DocOptions().GetLayoutRect();
    // The size passed is the picture's physical size, so this is where the drawn picture is looked
    // for.
    const TGPRectF at = Model->GetSignMarkerRect(25.4f, 12.7f);
    EXPECT_NEAR(at.X + at.Width / 2.0f, layout.X + layout.Width / 2.0f, 1e-3f);
    EXPECT_NEAR(at.GetBottom(), layout.GetBottom(), 1e-3f);

    // One millimetre is left off on every side so that blended edge pixels do not matter.
    const TGPRectF inside(at.X + 1.0f, at.Y + 1.0f, at.Width - 2.0f, at.Height - 2.0f);
    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        TDrawTestCanvas canvas(210.0f, 297.0f);
        Model->Draw_PageToPaper(canvas.G, page, nullptr);
        const int red = canvas.Count(inside, DrawTest_IsReddish);
        EXPECT_EQ(red > 0, page == 1);
        // A strip from 3 to 1 mm left of the picture stays free of red, so the picture is not
        // drawn wider than its rectangle.
        EXPECT_EQ(canvas.Count(TGPRectF(at.X - 3.0f, at.Y, 2.0f, at.Height), DrawTest_IsReddish), 0);
    }

    // A picture that is gone draws nothing, and the page is drawn all the same.
    sign.SetImageFile(dir.filePath(QStringLiteral("gone.png")));
    TDrawTestCanvas canvas(210.0f, 297.0f);
    Model->Draw_PageToPaper(canvas.G, 1, nullptr);
    EXPECT_EQ(canvas.Count(inside, DrawTest_IsReddish), 0);
    EXPECT_GT(canvas.Ink(Model->Line_GetLineRect(Model->GetLinesCount() - 1)), 0);
}

// ---------------------------------------------------------------------------------
// The view and the paper

TEST_F(DrawTest, EveryPageIsDrawnAtItsPlaceInTheView)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 | $(False,0,1,True)\r\n5 6 7 1 |")));
    ASSERT_EQ(Model->GetPagesCount(), 2);
    View.LayOutPages(*Model, 2);
    // Room for both pages and the gaps around them: the second page ends at 5 + 215 + 210 = 430
    // mm, so the width is 435 mm.
    const float width = View.PageRects[1].GetRight() + kvtest::FakeScoreView::PageGap;
    TDrawTestCanvas canvas(width, 297.0f + 2.0f * kvtest::FakeScoreView::PageGap);
    // Drawing moves the origin for each page, so the transform is kept here to check that it comes
    // back unchanged.
    const GpMatrix before = canvas.G->getTransform();
    // No graphics is passed: the call draws on the current one, which the canvas set when it was
    // constructed.
    Model->Draw_AllSymbols_ToDisplay_3();
    EXPECT_TRUE(canvas.G->getTransform().qt() == before.qt());
    for (int32_t page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const int32_t first = Model->Line_GetFirstNote(Model->Page_GetLineIndexRange(page).StartIndex);
        ASSERT_GE(first, 0);
        // Symbol bounds are relative to their page, so they are moved by the page's place in the
        // view before looking for ink.
        TGPRectF box = Model->Basic_GetSymbol(first)->BoundsWithPos();
        // At the page's view origin there is the note.
        EXPECT_GT(canvas.Ink(GPRect_Offset(box, View.PageRects[size_t(page)].GetLocation())), 0);
    }
    // Nothing lands beside the pages.
    const TGPRectF &p0 = View.PageRects[0];
    // Half a millimetre next to the page edge is left out to allow for rounding to whole pixels.
    EXPECT_EQ(canvas.Ink(TGPRectF(0.0f, 0.0f, p0.X - 0.5f, p0.GetBottom())), 0);
    EXPECT_EQ(
        canvas.Ink(TGPRectF(p0.GetRight() + 0.5f, 0.0f, View.PageRects[1].X - p0.GetRight() - 1.0f, p0.GetBottom())),
        0);

    // A view scrolled and zoomed so that only the second page shows: it is drawn where
    // the view transform puts it.
    TDrawTestCanvas zoomed(width, 297.0f + 2.0f * kvtest::FakeScoreView::PageGap);
    zoomed.G->scaleTransform(2.0f, 2.0f);
    // Translating after scaling moves in view millimetres. The second page's origin lands on the
    // image's corner, and a point at 20 mm on that page appears at 40 mm.
    zoomed.G->translateTransform(-View.PageRects[1].X, -View.PageRects[1].Y);
    // Set after the transform, so the clip is given in view coordinates and leaves just the second
    // page visible.
    zoomed.G->setClip(View.PageRects[1]);
    Model->Draw_AllSymbols_ToDisplay_3();
    const int32_t first = Model->Line_GetFirstNote(Model->Page_GetLineIndexRange(1).StartIndex);
    const TGPRectF box = Model->Basic_GetSymbol(first)->BoundsWithPos();
    EXPECT_GT(zoomed.Ink(TGPRectF(box.X * 2.0f, box.Y * 2.0f, box.Width * 2.0f, box.Height * 2.0f)), 0);
}

TEST_F(DrawTest, PaperGetsThePageColourAndNothingDrawsOnABadPage)
{
    Compile(DrawTest_Text(QStringLiteral("1 2 3 4 |")));
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_BackGnd(0xFFFFFF00u);
    {
        TDrawTestCanvas canvas(210.0f, 297.0f);
        Model->Draw_PageToPaper(canvas.G, 0, nullptr);
        // Pixel (2, 2) is about half a millimetre from the corner, in the page margin, where only
        // a background fill can colour it. The mask drops alpha from the comparison.
        const QRgb corner = canvas.Image.pixel(2, 2);
        EXPECT_EQ(corner & 0xFFFFFFu, 0xFFFF00u);
    }
    {
        TDrawTestCanvas canvas(210.0f, 297.0f);
        TrecVyx4DrawOptions options;
        options.SetToDefault();
        Model->Draw_AllSymbolsToPage_3(canvas.G, 0, options); // the view's way: no fill
        EXPECT_EQ(canvas.Image.pixel(2, 2) & 0xFFFFFFu, 0xFFFFFFu);
        // The page's contents are still drawn, so the white corner comes from leaving out the fill
        // and not from drawing nothing.
        EXPECT_GT(canvas.Ink(Model->Line_GetLineRect(0)), 0);
    }
    TDrawTestCanvas canvas(210.0f, 297.0f);
    TrecVyx4DrawOptions options;
    options.SetToDefault();
    // With the fill on, a bad page that was accepted by mistake would colour the whole canvas and
    // could not go unnoticed.
    options.bFillBkGnd = true;
    // Page 0 is the only valid index, so these are one before it, one past it and one far beyond.
    for (int32_t page : {-1, 1, 99})
        Model->Draw_AllSymbolsToPage_3(canvas.G, page, options);
    Model->Draw_AllSymbolsToPage_3(nullptr, 0, options);
    // One check after all four calls is enough, because anything drawn by any of them would still
    // be on the canvas.
    EXPECT_TRUE(canvas.InkBox().IsEmptyArea());
}

} // namespace
