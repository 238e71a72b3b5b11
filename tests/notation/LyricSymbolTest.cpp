// The lyric symbol: layout around the note's centre line, prefix and verse-number
// baselines, compression, underline runs, and the attach buffer's lyric items.
#include "core/MyUtils.GDIPlus.Font.h"
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/MyUtils.GDIPlus.Text.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "support/ScoreText.h"
#include "notation/Vyx4.Symbol.Lyric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace {

using kvtest::U;

using plat::gp::GpGraphics;


TrecVyx4SymbolLyric Lyric(const char *AText, int32_t AStart, int32_t ALen, TVyx4LyricUnderlineCounts ACounts = {})
{
    TrecVyx4SymbolLyric r;
    r.Data.Text = U(AText);
    r.Data.TextCenteredRange = TQvRange::Create(AStart, ALen);
    r.Data.TextUnderlineCountArray = std::move(ACounts);
    r.Data.CheckUnderlineArray();
    return r;
}

float Baseline(const TGPRectF &ARect, TVyx4FontUsage AUsage)
{
    return ARect.Y + TQvGDIPlusFont::GetFontMetrics_WinAscent(MusicFont_GetFont(AUsage));
}

class LyricSymbolTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        bLyricPathWithUnderlines = false;
    }
    void TearDown() override
    {
        bLyricPathWithUnderlines = false;
        kvtest::GlobalStateTest::TearDown();
    }
};

TEST_F(LyricSymbolTest, CentredTextPrefixAndVerseNumber)
{
    // One centred character stands centred on the note's line; the postfix hangs right.
    TVyx4SymbolLyric::TrecTextRects one;
    TVyx4SymbolLyric::GetTextRects(Lyric("爱", 0, 1), one);
    EXPECT_NEAR(one.TextRect.X + one.TextRect.Width / 2.0f, 0.0f, 1e-3);
    EXPECT_NEAR(one.TextRect.Y, 0.0f, 1e-4);

    DocOptions().Param_Lyric.bCompressBiaoDian = false;
    TVyx4SymbolLyric::TrecTextRects post;
    TVyx4SymbolLyric::GetTextRects(Lyric("爱，", 0, 1), post);
    EXPECT_NEAR(post.TextRect.X, one.TextRect.X, 1e-3); // the centred character stays where it was
    EXPECT_GT(post.TextRect.GetRight(), one.TextRect.GetRight() + 0.1f);

    // With compression a final "，" is measured half as wide; centring is unchanged for
    // a word whose centred part is not the whole text, the box is narrower.
    DocOptions().Param_Lyric.bCompressBiaoDian = true;
    TVyx4SymbolLyric::TrecTextRects comp;
    TVyx4SymbolLyric::GetTextRects(Lyric("爱，", 0, 1), comp);
    EXPECT_LT(comp.TextRect.Width, post.TextRect.Width - 0.1f);
    // ... and a word centred whole that ends in "，" stands slightly further right.
    TVyx4SymbolLyric::TrecTextRects whole, wholePlain;
    TVyx4SymbolLyric::GetTextRects(Lyric("爱，", 0, 2), whole);
    DocOptions().Param_Lyric.bCompressBiaoDian = false;
    TVyx4SymbolLyric::GetTextRects(Lyric("爱，", 0, 2), wholePlain);
    EXPECT_GT(whole.TextRect.X, wholePlain.TextRect.X + 0.05f);

    // Prefix and verse number stand left of the text, on the text's baseline, the number
    // left of the prefix.
    TrecVyx4SymbolLyric rec = Lyric("“爱", 1, 1);
    rec.VerseNumberText = U("1.");
    TVyx4SymbolLyric::TrecTextRects r;
    TVyx4SymbolLyric::GetTextRects(rec, r);
    EXPECT_TRUE(r.bPrefixIsLeftBiaoDian);
    EXPECT_NEAR(r.PrefixRect.GetRight(), r.TextRect.X, 1e-3);
    EXPECT_NEAR(r.VerseNumberRect.GetRight(), r.PrefixRect.X, 1e-3);
    EXPECT_NEAR(Baseline(r.PrefixRect, fuLyric), Baseline(r.TextRect, fuLyric), 1e-3);
    EXPECT_NEAR(Baseline(r.VerseNumberRect, fuLyricVerseIndex), Baseline(r.TextRect, fuLyric), 1e-3);
    EXPECT_NEAR(r.Bounds.X, r.VerseNumberRect.X, 1e-4);
    EXPECT_NEAR(r.Bounds.GetRight(), r.TextRect.GetRight(), 1e-4);

    // A prefix that is not one opening mark is drawn in the prefix font.
    TVyx4SymbolLyric::TrecTextRects p2;
    TVyx4SymbolLyric::GetTextRects(Lyric("天地", 1, 1), p2);
    EXPECT_FALSE(p2.bPrefixIsLeftBiaoDian);
    EXPECT_NEAR(Baseline(p2.PrefixRect, fuLyricPrefix), Baseline(p2.TextRect, fuLyric), 1e-3);
}

TEST_F(LyricSymbolTest, ScaleAndCompression)
{
    TVyx4SymbolLyric::TrecTextRects plain, big;
    TVyx4SymbolLyric::GetTextRects(Lyric("hello", 0, 5), plain);
    TrecVyx4SymbolLyric rec = Lyric("hello", 0, 5);
    rec.ExtraData.Scale = 1.5f;
    TVyx4SymbolLyric::GetTextRects(rec, big);
    EXPECT_NEAR(big.TextRect.Width, plain.TextRect.Width * 1.5f, 1e-3);
    EXPECT_NEAR(big.TextRect.X, -big.TextRect.Width / 2.0f, 1e-3);

    const TVyx4SymbolLyricPtr normal = SymbolLyric_Create(Lyric("hello", 0, 5));
    const TGPRectF b0 = normal->Bounds();
    for (TVyx4LyricCompressType t : {lctCompressX, lctCompressY}) {
        TrecVyx4SymbolLyric c = Lyric("hello", 0, 5);
        c.ExtraData.CompressType = t;
        const TVyx4SymbolLyricPtr s = SymbolLyric_Create(c);
        s->Update(true);
        const TGPRectF b = s->Bounds();
        const float sx = t == lctCompressX ? 0.8f : 1.0f, sy = t == lctCompressY ? 0.8f : 1.0f;
        EXPECT_NEAR(b.Width, b0.Width * sx, 1e-3);
        EXPECT_NEAR(b.Height, b0.Height * sy, 1e-3);
        EXPECT_NEAR(b.X, b0.X * sx, 1e-3); // about the note's line and the lyric line's top
        EXPECT_NEAR(b.Y, b0.Y * sy, 1e-3);
        ASSERT_EQ(s->ElementsCount(), 1);
    }
}

TEST_F(LyricSymbolTest, UnderlineRuns)
{
    // Counts 1, 2, 2, 1: depth 0 over all four characters, depth 1 over the middle two.
    const TrecVyx4SymbolLyric rec = Lyric("天地人和", 0, 1, {1, 2, 2, 1});
    const TVyx4SymbolLyric::TConnectRanges ranges = TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(rec);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].Deepth, 0);
    EXPECT_EQ(ranges[0].CharIndexRange, TQvRange::Create(0, 4));
    EXPECT_EQ(ranges[1].Deepth, 1);
    EXPECT_EQ(ranges[1].CharIndexRange, TQvRange::Create(1, 2));
    EXPECT_LT(ranges[0].X_Left, ranges[1].X_Left);
    EXPECT_GT(ranges[0].X_Right, ranges[1].X_Right);

    // Rectangles: the first under the text, the next one underline pitch lower, with the
    // size of the note style's underlines.
    float top = 0, gap = 0, height = 0;
    TVyx4SymbolLyric::Underline_GetCommonParams(rec, top, gap, height);
    TVyx4SymbolLyric::TrecTextRects rects;
    TVyx4SymbolLyric::GetTextRects(rec, rects);
    EXPECT_NEAR(top, rects.TextRect.GetBottom(), 1e-4);
    const PVyx4PureNoteStyle style = GetPureNoteStylePtr(rec.NoteStyleIndex);
    EXPECT_NEAR(height, style->GetUnderLineHeight(), 1e-5);
    EXPECT_NEAR(gap + height, style->GetUnderLinesGap(), 1e-5);
    const std::vector<TGPRectF> lines = TVyx4SymbolLyric::Underline_GetRectArray(rec);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].Y, top, 1e-4);
    EXPECT_NEAR(lines[1].Y - lines[0].Y, style->GetUnderLinesGap(), 1e-4);
    EXPECT_NEAR(lines[0].Height, height, 1e-5);

    // Counts 1, 0, 1: two depth-0 ranges of one character each.
    const TVyx4SymbolLyric::TConnectRanges apart =
        TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(Lyric("天地人", 0, 1, {1, 0, 1}));
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].CharIndexRange, TQvRange::Create(0, 1));
    EXPECT_EQ(apart[1].CharIndexRange, TQvRange::Create(2, 1));
    EXPECT_EQ(apart[1].Deepth, 0);

    // A count array shorter than the text draws none; a final closing mark takes none.
    EXPECT_TRUE(TVyx4SymbolLyric::Underline_GetRectArray(Lyric("天地", 0, 1, {1})).empty());
    const TrecVyx4SymbolLyric marked = Lyric("爱，", 0, 1, {1, 1});
    EXPECT_EQ(TVyx4SymbolLyric::Underline_GeConnectRangeInfoArray(marked).size(), 1u);
    EXPECT_TRUE(TVyx4SymbolLyric::Underline_FirstCharIsWithUnderline(marked));
    EXPECT_FALSE(TVyx4SymbolLyric::Underline_LastCharIsWithUnderline(marked));
    EXPECT_TRUE(TVyx4SymbolLyric::Underline_LastCharIsWithUnderline(rec));
}

TEST_F(LyricSymbolTest, PathWithUnderlinesOnlyWhenAsked)
{
    const TrecVyx4SymbolLyric rec = Lyric("天地", 0, 1, {1, 1});
    TGPRectF bounds;
    IGPGraphicsPath plain, withLines;
    TVyx4SymbolLyric::CreatePath_Lyric(rec, bounds, false, plain);
    bLyricPathWithUnderlines = true;
    TVyx4SymbolLyric::CreatePath_Lyric(rec, bounds, false, withLines);
    ASSERT_TRUE(plain && withLines);
    EXPECT_GT(withLines->pointCount(), plain->pointCount());
    EXPECT_GT(withLines->getBounds().GetBottom(), plain->getBounds().GetBottom());
    IGPGraphicsPath none;
    TVyx4SymbolLyric::CreatePath_Lyric(rec, bounds, true, none);
    EXPECT_FALSE(none);
}

// A lyric's drawing and ink box are the word's outline put in place, the same as the
// full path would give; an outline kept for a word is not reused once the lyric font
// changes, nor once the lyric stops being the word alone.
TEST_F(LyricSymbolTest, SharedWordOutlinesMatchTheFullPathAndFollowTheFont)
{
    const auto drawing = [](const TrecVyx4SymbolLyric &ARec, TGPRectF &ABox) {
        auto symbol = SymbolLyric_Create(ARec);
        symbol->Update(true);
        ABox = symbol->BlackBox();
        EXPECT_EQ(symbol->ElementsCount(), 1);
        TVyx4SymbolPathItems items;
        symbol->GetSymbolPathes(items);
        return items.empty() ? IGPGraphicsPath() : items[0].APath;
    };
    const auto expectSame = [](const IGPGraphicsPath &A, const IGPGraphicsPath &B) {
        ASSERT_TRUE(A && B);
        const std::vector<TGPPathPoint> a = A->getPathData(), b = B->getPathData();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].Pt.X, b[i].Pt.X, 1e-4) << i;
            EXPECT_NEAR(a[i].Pt.Y, b[i].Pt.Y, 1e-4) << i;
            EXPECT_EQ(a[i].Type, b[i].Type) << i;
        }
    };
    const auto fullPath = [](const TrecVyx4SymbolLyric &ARec) {
        TGPRectF bounds;
        IGPGraphicsPath path;
        TVyx4SymbolLyric::CreatePath_Lyric(ARec, bounds, false, path);
        return path;
    };
    const TrecVyx4SymbolLyric word = Lyric("春风", 0, 2);
    TGPRectF box1, box2;
    const IGPGraphicsPath first = drawing(word, box1);
    const IGPGraphicsPath again = drawing(word, box2); // from the kept outline
    expectSame(first, fullPath(word));
    expectSame(again, fullPath(word));
    kvtest::ExpectRect(box2, fullPath(word)->getBounds());
    kvtest::ExpectRect(box1, box2);

    // Twice the font size: twice the outline, not the kept one.
    MusicFont_SetFontSize(fuLyric, MusicFont_GetFontSize(fuLyric) * 2.0f);
    TGPRectF big;
    expectSame(drawing(word, big), fullPath(word));
    kvtest::ExpectRect(big, fullPath(word)->getBounds());
    EXPECT_NEAR(big.Width, box2.Width * 2.0f, 0.05f * box2.Width);

    // A verse number joins the drawing: the full path is taken.
    TrecVyx4SymbolLyric numbered = word;
    numbered.VerseNumberText = QStringLiteral("1.");
    TGPRectF withNumber;
    expectSame(drawing(numbered, withNumber), fullPath(numbered));
    EXPECT_GT(withNumber.Width, big.Width);
}

// A word is measured and outlined once for every lyric of the same text, font and
// centred characters: a lyric of the same text in another font usage or size, or centred
// on other characters, is laid out on its own, whichever order the lyrics come in.
TEST_F(LyricSymbolTest, KeptWordsFollowFontUsageSizeAndCentring)
{
    MusicFont_SetFontSize(fuLyricExtra1, MusicFont_GetFontSize(fuLyric) * 2.0f);
    const IGPGraphics g = GetDestGraphics();
    const auto width = [&g](TVyx4FontUsage AUsage) {
        return TQvGDIPlusText::MeasureStringAtLT(g, U("春风"), MusicFont_GetFont(AUsage), TGPPointF(0.0f, 0.0f)).Width;
    };
    ASSERT_GT(width(fuLyricExtra1), width(fuLyric) * 1.5f);
    struct Case
    {
        TVyx4FontUsage Usage;
        int32_t Length; // "春风" centred on its first character or on both
    };
    const Case cases[] = {{fuLyric, 2}, {fuLyricExtra1, 2}, {fuLyric, 2}, {fuLyric, 1}, {fuLyricExtra1, 1}, {fuLyric, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "usage " << int(c.Usage) << " centred " << c.Length);
        TrecVyx4SymbolLyric rec = Lyric("春风", 0, 1);
        rec.Data.TextCenteredRange = TQvRange::Create(0, c.Length);
        rec.ExtraData.FontUsage = c.Usage;
        const IGPFont font = MusicFont_GetFont(c.Usage);
        const TGPRectF whole = TQvGDIPlusText::MeasureStringAtLT(g, U("春风"), font, TGPPointF(0.0f, 0.0f));
        const TGPRectF centred = TQvGDIPlusText::MeasureStringRange(g, U("春风"), font, TGPPointF(0.0f, 0.0f),
                                                                   TQvRange::Create(0, c.Length));

        auto symbol = SymbolLyric_Create(rec);
        symbol->Update(true);
        const TGPRectF bounds = symbol->Bounds();
        EXPECT_NEAR(bounds.Width, whole.Width, 1e-4);
        EXPECT_NEAR(bounds.X, whole.X - (c.Length == 2 ? whole.Width / 2.0f : centred.X + centred.Width / 2.0f), 1e-4);
        // The drawing is the word's own outline in this font, put where the layout puts it.
        TGPRectF unused;
        IGPGraphicsPath outline;
        MusicFont_GetTextPath_AtLT(c.Usage, U("春风"), bounds.GetLocation(), outline, false, unused);
        ASSERT_TRUE(outline);
        kvtest::ExpectRect(symbol->BlackBox(), outline->getBounds());
    }
}

// A word's drawing is the music font's outline of the word, point for point, moved to
// where the layout puts the word: for words of every kind, in font usages with their own
// font and sizes, on the first lyric of the word and on the ones after it.
TEST_F(LyricSymbolTest, WordOutlinesAreTheMusicFontsOwnToTheBit)
{
    const auto pathText = [](const IGPGraphicsPath &APath) {
        std::string out = APath ? "fill " + std::to_string(int(APath->getFillMode())) : std::string("none");
        if (APath)
            for (const TGPPathPoint &p : APath->getPathData())
                out += ' ' + std::to_string(int(p.Type)) + ':' + std::to_string(std::bit_cast<uint32_t>(p.Pt.X)) +
                       ',' + std::to_string(std::bit_cast<uint32_t>(p.Pt.Y));
        return out;
    };
    MusicFont_SetFontSize(fuLyricExtra1, MusicFont_GetFontSize(fuLyric) * 1.7f);
    const char *words[] = {"春", "春风", "la", "Wind", "春，", "“风", "i-", "水。"};
    for (const bool bCompress : {false, true}) {
        DocOptions().Param_Lyric.bCompressBiaoDian = bCompress;
        for (const TVyx4FontUsage usage : {fuLyric, fuLyricExtra1})
            for (const char *text : words)
                for (int round = 0; round < 2; ++round) {
                    SCOPED_TRACE(testing::Message() << text << " usage " << int(usage) << " compress " << bCompress
                                                    << " round " << round);
                    TrecVyx4SymbolLyric rec = Lyric(text, 0, 1);
                    rec.ExtraData.FontUsage = usage;
                    auto symbol = SymbolLyric_Create(rec);
                    symbol->Update(true);
                    ASSERT_EQ(symbol->ElementsCount(), 1);
                    TVyx4SymbolPathItems items;
                    symbol->GetSymbolPathes(items);
                    ASSERT_EQ(items.size(), 1u);

                    TVyx4SymbolLyric::TrecTextRects rects;
                    TVyx4SymbolLyric::GetTextRects(rec, rects);
                    TGPRectF unused;
                    IGPGraphicsPath expected;
                    MusicFont_GetTextPath_AtLT(usage, rects.LyricText, TGPPointF(0.0f, 0.0f), expected, false,
                                               unused);
                    ASSERT_TRUE(expected);
                    // The ink box is the outline's own, moved alike.
                    TGPRectF ink = expected->getBounds();
                    ink.Offset(rects.TextRect.X, rects.TextRect.Y);
                    TQvGDIPlusPath::PathTranslate(expected, rects.TextRect.GetLocation());
                    EXPECT_EQ(pathText(items[0].APath), pathText(expected));
                    const TGPRectF box = symbol->BlackBox();
                    for (const auto &[got, want] : {std::pair{box.X, ink.X}, std::pair{box.Y, ink.Y},
                                                    std::pair{box.Width, ink.Width}, std::pair{box.Height, ink.Height}})
                        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want));
                }
    }
}

// A lyric's bounds are those of its record as it is at each update, in every form of
// lyric, and also when asked for before any update.
TEST_F(LyricSymbolTest, BoundsFollowTheRecordOfEachUpdate)
{
    const auto expected = [](const TrecVyx4SymbolLyric &ARec) {
        TVyx4SymbolLyric::TrecTextRects rects;
        TVyx4SymbolLyric::GetTextRects(ARec, rects);
        const TGPSizeF s = ARec.GetScaleForCompress();
        return TGPRectF(rects.Bounds.X * s.Width, rects.Bounds.Y * s.Height, rects.Bounds.Width * s.Width,
                        rects.Bounds.Height * s.Height);
    };
    std::vector<TrecVyx4SymbolLyric> recs;
    recs.push_back(Lyric("爱", 0, 1));
    recs.push_back(Lyric("“天地”", 1, 1));
    recs.push_back(Lyric("hello,", 0, 5));
    recs.back().VerseNumberText = QStringLiteral("2.");
    recs.push_back(Lyric("天地人和", 0, 1, {1, 2, 2, 1}));
    recs.back().ExtraData.Scale = 1.5f;
    recs.push_back(Lyric("风", 0, 1));
    recs.back().ExtraData.CompressType = lctCompressX;

    auto symbol = SymbolLyric_Create(recs.front());
    for (const TrecVyx4SymbolLyric &rec : recs) {
        SCOPED_TRACE(rec.Data.Text.toStdString());
        EXPECT_TRUE(kvtest::SameRect(SymbolLyric_Create(rec)->Bounds(), expected(rec)));
        symbol->Init(rec);
        symbol->Update(false);
        EXPECT_TRUE(kvtest::SameRect(symbol->Bounds(), expected(rec)));
        EXPECT_GT(symbol->ElementsCount(), 0);
    }
}

// A lyric made from a word and its verse's data is the lyric of the record with those
// parts: the same record, bounds and drawing, and a symbol taking a second word resets
// what the first one set.
TEST_F(LyricSymbolTest, ALyricMadeFromItsPartsIsTheLyricOfTheirRecord)
{
    struct Case
    {
        const char *name;
        TrecVyx4SymbolLyric rec;
    };
    TrecVyx4SymbolLyric numbered = Lyric("hello,", 0, 5);
    numbered.VerseNumberText = QStringLiteral("2.");
    TrecVyx4SymbolLyric extra = Lyric("“天地”", 1, 1);
    extra.ExtraData.bOcupy = false;
    extra.ExtraData.FontUsage = fuLyricExtra1;
    extra.ExtraData.Scale = 1.5f;
    extra.ExtraData.CompressType = lctCompressY;
    const Case cases[] = {{"plain", Lyric("爱", 0, 1)}, {"numbered", numbered}, {"extra data", extra}};
    auto reused = SymbolLyric_CreateWord(numbered.Data, numbered.ExtraData, numbered.VerseNumberText);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fromRecord = SymbolLyric_Create(c.rec);
        auto fromParts = SymbolLyric_CreateWord(c.rec.Data, c.rec.ExtraData, c.rec.VerseNumberText);
        EXPECT_EQ(*fromParts->SymbolRecPtr(), c.rec);
        fromRecord->Update(false);
        fromParts->Update(false);
        EXPECT_TRUE(kvtest::SameRect(fromParts->Bounds(), fromRecord->Bounds()));
        EXPECT_TRUE(kvtest::SameRect(fromParts->BlackBox(), fromRecord->BlackBox()));
        reused->InitWord(c.rec.Data, c.rec.ExtraData, c.rec.VerseNumberText);
        EXPECT_EQ(*reused->SymbolRecPtr(), c.rec);
    }
}

TEST_F(LyricSymbolTest, AttachBufferMakesLyricSymbols)
{
    // Nobody registers anything: the attach buffer finds the lyric kind by itself.
    TrecVyx4AttachBufferItem item;
    item.InitializeForLyric(3, Lyric("爱", 0, 1), 12.5f);
    ASSERT_TRUE(item.Symbol);
    EXPECT_EQ(item.GetSymbolType(), sbstLyric);
    EXPECT_EQ(item.SourceIndex, 3);
    EXPECT_EQ(item.AttachOffset.Y, 12.5f);
    const TVyx4SymbolLyric *lyric = Symbol_As<TVyx4SymbolLyric>(item.Symbol.get());
    ASSERT_NE(lyric, nullptr);
    EXPECT_EQ(lyric->SymbolRecPtr()->Data.Text, U("爱"));
    EXPECT_GT(item.Symbol->ElementsCount(), 0);
    EXPECT_TRUE(item.Symbol->IsAttach());
}

} // namespace
