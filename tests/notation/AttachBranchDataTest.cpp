// The branch attachment's small score: what its voice and lyrics texts build (symbols,
// duration values with tuplets, measures, arcs and ties, accompaniment sub styles, lyric
// verses), the single line it lays out and draws, and the playback items it answers.
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.AttachBranch.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class AttachBranchDataTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
    // The record owns the data; the test keeps the record alive.
    PVyx4AttachBranchData Build(const char *AVoice, const char *ALyrics = "", int32_t AFenZi = 4, int32_t AFenMu = 4,
                                int32_t ABeatPos = 0)
    {
        Rec = std::make_unique<TrecVyx4SymbolAttachBranch>();
        Rec->SetABCText_Voice(QString::fromUtf8(AVoice));
        Rec->SetABCText_Lyrics(QString::fromUtf8(ALyrics));
        Rec->InitMeter.FenZi = AFenZi;
        Rec->InitMeter.FenMu = AFenMu;
        Rec->InitBeatPos_8thCount = ABeatPos;
        return Rec->GetDataPtr(true);
    }
    std::unique_ptr<TrecVyx4SymbolAttachBranch> Rec;
};

std::vector<float> DVs(const TrecVyx4AttachBranchData &D)
{
    std::vector<float> v;
    for (const TVyx4SymbolPtr &s : D.Buf_Basic)
        v.push_back(s->CalcInfo.DV.DV);
    return v;
}

TEST_F(AttachBranchDataTest, SymbolsFromTheVoiceText)
{
    EXPECT_EQ(Build(""), nullptr);
    // Glued symbols are read one after another; the first that does not read ends its chunk.
    PVyx4AttachBranchData d = Build("1234 5%6 7");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Basic_GetCount(), 6);
    // A Return mark ends the symbols; the parse buffer still holds every record read.
    d = Build("1 2 $ 3");
    EXPECT_EQ(d->Basic_GetCount(), 2);
    EXPECT_EQ(d->ABCBuf_Voice.size(), 4u);
    // Nothing readable: data without symbols, which draws nothing.
    d = Build("%%%");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Basic_IsEmpty());
    TGPRectF bounds;
    TVyx4SymbolPathItems pathes;
    Rec->GetPathes(bounds, false, pathes);
    EXPECT_TRUE(pathes.empty());
    EXPECT_FLOAT_EQ(bounds.Width, 0.0f);
    EXPECT_FALSE(AttachBranch_VoiceTextHasSymbols(QStringLiteral("%%")));
    EXPECT_TRUE(AttachBranch_VoiceTextHasSymbols(QStringLiteral("1 2")));
    // Every symbol of a branch knows it is one.
    d = Build("1 | 2");
    for (const TVyx4SymbolPtr &s : d->Buf_Basic)
        EXPECT_TRUE(s->bWithinAttachBranch);
}

TEST_F(AttachBranchDataTest, DurationValuesWithTuplets)
{
    struct Case
    {
        const char *Voice;
        std::vector<float> DV;
    };
    const Case cases[] = {
        {"1 1_ 1__ 1-", {1.0f, 0.5f, 0.25f, 2.0f}},
        // A triplet of eighths: 1/3 each; inside a tuplet a dotted note counts as undotted.
        {"{(3}1_ 1_ 1_)", {1.0f / 3, 1.0f / 3, 1.0f / 3}},
        {"{(3}1_. 1__ 1_)", {1.0f / 3, 1.0f / 6, 1.0f / 3}},
        // A quintuplet of sixteenths: 1/5 each.
        {"{(5}1__ 1__ 1__ 1__ 1__)", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        // Barlines take no time.
        {"1 | 2", {1.0f, 0.0f, 1.0f}},
    };
    for (const Case &c : cases) {
        PVyx4AttachBranchData d = Build(c.Voice);
        ASSERT_NE(d, nullptr) << c.Voice;
        const std::vector<float> dv = DVs(*d);
        ASSERT_EQ(dv.size(), c.DV.size()) << c.Voice;
        for (size_t i = 0; i < dv.size(); ++i)
            EXPECT_NEAR(dv[i], c.DV[i], 1e-5f) << c.Voice << " #" << i;
    }
}

TEST_F(AttachBranchDataTest, Measures)
{
    // A leading barline closes no empty measure: one measure up to the last barline.
    PVyx4AttachBranchData d = Build("| 1 2 |");
    ASSERT_EQ(d->GetMeasureCount(), 1);
    EXPECT_EQ(d->MeasureInfoArray[0].BasicIndexRange, TQvRange::Create2(0, 3));
    // Two measures, the second closed at the last symbol; the first starts at the beat offset.
    d = Build("1 | 2 2", "", 0, 0, 2);
    ASSERT_EQ(d->GetMeasureCount(), 2);
    EXPECT_EQ(d->MeasureInfoArray[0].BasicIndexRange, TQvRange::Create2(0, 1));
    EXPECT_EQ(d->MeasureInfoArray[1].BasicIndexRange, TQvRange::Create2(2, 3));
    EXPECT_FLOAT_EQ(d->MeasureInfoArray[0].DVSum, 2.0f);
    EXPECT_FLOAT_EQ(d->GetBeatPos_Before(0), 1.0f);
    // An invalid initial meter counts as 4/4.
    EXPECT_EQ(d->MeasureInfoArray[0].Meterrr.FenZi, 4);
    EXPECT_EQ(d->MeasureInfoArray[0].Meterrr.FenMu, 4);
    EXPECT_EQ(d->GetMeasureIndexFromBasicIndex(3), 1);
    EXPECT_EQ(d->GetMeasureIndexFromBasicIndex(9), -1);
}

TEST_F(AttachBranchDataTest, AccompanimentRangesAndSubStyles)
{
    DocOptions().Param_Accomp.NoteSubStyle = nssSmallSize;
    // An end marker before any start is ignored; a start never closed makes no range.
    PVyx4AttachBranchData d = Build(") 1 ( 2");
    EXPECT_TRUE(d->AccompMarkerRangeArray.empty());
    d = Build("1 ( 2 ) 3");
    ASSERT_EQ(d->AccompMarkerRangeArray.size(), 1u);
    EXPECT_EQ(d->AccompMarkerRangeArray[0], TQvRange::Create2(1, 3));
    EXPECT_EQ(d->Basic_GetSymbol(0)->SubStyle(), nssNormal);
    EXPECT_EQ(d->Basic_GetSymbol(2)->SubStyle(), nssSmallSize);
    EXPECT_EQ(d->Basic_GetSymbol(3)->SubStyle(), nssSmallSize);
    // With the forced sub style, notes inside parentheses keep it.
    Rec = std::make_unique<TrecVyx4SymbolAttachBranch>();
    Rec->Initialize(QStringLiteral("1 ( 2 ) 3"), QString(), 1.0f, nssZip);
    d = Rec->GetDataPtr(true);
    for (const TVyx4SymbolPtr &s : d->Buf_Basic)
        EXPECT_EQ(s->SubStyle(), nssZip);
}

TEST_F(AttachBranchDataTest, ArcsDepthsAndTies)
{
    // Two starts on the first note, ends on the second and third: two arcs from note 0.
    PVyx4AttachBranchData d = Build("((1 2) 3)");
    ASSERT_EQ(d->ArcInfoArray.size(), 2u);
    std::vector<int32_t> from0;
    d->ArcInfoArray_GetArcArray_StartsFrom(0, from0);
    ASSERT_EQ(from0.size(), 2u);
    EXPECT_EQ(d->ArcInfoArray[size_t(from0[0])].BasicIndexRange, TQvRange::Create2(0, 1));
    EXPECT_EQ(d->ArcInfoArray[size_t(from0[0])].Depth_Start, 0);
    EXPECT_EQ(d->ArcInfoArray[size_t(from0[1])].BasicIndexRange, TQvRange::Create2(0, 2));
    EXPECT_EQ(d->ArcInfoArray[size_t(from0[1])].Depth_Start, 1);
    // Every arc got its symbol on its start note.
    for (const TrecVyx4ArcInfoItem &arc : d->ArcInfoArray) {
        ASSERT_TRUE(d->Attach_CheckIndex(arc.AttachIndex_Full));
        EXPECT_TRUE(d->Attach_GetSymbol(arc.AttachIndex_Full)->IsArc());
        EXPECT_EQ(d->Attach_GetBasicIndex(arc.AttachIndex_Full), 0);
    }
    EXPECT_TRUE(d->Basic_GetSymbol(1)->CalcInfo.Arc.Has(aptPass));
    // An end with no start before it and a start with no end after it make no arc.
    d = Build("1) 2 (3");
    EXPECT_TRUE(d->ArcInfoArray.empty());
    // Ties: equal pitches next to each other; a note between makes a plain arc.
    d = Build("(1 1)");
    ASSERT_EQ(d->ArcInfoArray.size(), 1u);
    EXPECT_TRUE(d->ArcInfoArray[0].bTie);
    d = Build("(1 2 1)");
    ASSERT_EQ(d->ArcInfoArray.size(), 1u);
    EXPECT_FALSE(d->ArcInfoArray[0].bTie);
    // An arc over two close notes is 3 mm long at least.
    d = Build("(1__1__)");
    ASSERT_EQ(d->ArcInfoArray.size(), 1u);
    EXPECT_GE(d->Attach_GetSymbol(d->ArcInfoArray[0].AttachIndex_Full)->Bounds().Width, 3.0f - 0.01f);
    EXPECT_TRUE(d->ArcInfoArray_CanAddArc(0, 1) == false);
}

TEST_F(AttachBranchDataTest, PlayInfoAndTieChains)
{
    // A chain of three tied notes plays as one item of their summed duration.
    PVyx4AttachBranchData d = Build("(1 (1) 1-) 2");
    int32_t last = -1;
    EXPECT_FLOAT_EQ(d->GetNoteDurationWithTie(0, last), 4.0f);
    EXPECT_EQ(last, 2);
    TVyx5AttachBranchPlayInfoItems items;
    d->GetPlayInfo(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].AtTime, 0.0f);
    EXPECT_FLOAT_EQ(items[0].Duration, 4.0f);
    EXPECT_FLOAT_EQ(items[1].AtTime, 4.0f);
    ASSERT_EQ(items[1].MidiNotes.size(), 1u);
    EXPECT_EQ(items[1].MidiNotes[0], 62);
    // Rests and barlines: rests are items, barlines take no time.
    d = Build("0 | 0_");
    d->GetPlayInfo(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].bRest);
    EXPECT_TRUE(items[1].bRest);
    EXPECT_FLOAT_EQ(items[1].AtTime, 1.0f);
    EXPECT_FLOAT_EQ(items[1].Duration, 0.5f);
    // A maximum end stops the chain early.
    d = Build("(1 (1) 1)");
    int32_t end = -1;
    EXPECT_TRUE(d->FindTieArc(0, end, 1));
    EXPECT_EQ(end, 1);
    EXPECT_FLOAT_EQ(d->GetTotalDuration(TQvRange::Invalid()), 0.0f);
}

TEST_F(AttachBranchDataTest, RebuildingLeavesNoStaleData)
{
    PVyx4AttachBranchData first = Build("(1 1) | 2_ 3_", "a b c");
    ASSERT_NE(first, nullptr);
    // Each measurement rebuilds; the queries answer from the new data every time.
    for (int k = 0; k < 3; ++k) {
        TGPRectF b;
        Rec->GetBounds(b);
        PVyx4AttachBranchData d = Rec->GetDataPtr(false);
        ASSERT_NE(d, nullptr);
        TVyx5AttachBranchPlayInfoItems items;
        d->GetPlayInfo(items);
        EXPECT_EQ(items.size(), 3u);
        EXPECT_GT(b.Width, 0.0f);
    }
    // A copied record carries no data of its own.
    const TrecVyx4SymbolAttachBranch copy = *Rec;
    EXPECT_EQ(copy.FDataPtr, nullptr);
    EXPECT_NE(Rec->FDataPtr, nullptr);
}

TEST_F(AttachBranchDataTest, LyricVerses)
{
    // Three lines without prefixes: three verses numbered 0, 1, 2.
    PVyx4AttachBranchData d = Build("1 2 3", "a b c\\nd e f\\ng h i");
    ASSERT_EQ(d->ABCBuf_Lyrics.size(), 3u);
    for (int32_t v = 0; v < 3; ++v) {
        const TrecVyx4ABCParseInfo_Lyrics_Verse &verse = d->ABCBuf_Lyrics[size_t(v)];
        EXPECT_EQ(verse.VersePrefix.Value.VertInfo.VerseNumber, v);
        EXPECT_EQ(verse.LyricsArray.size(), 3u);
        EXPECT_EQ(verse.FromBasicIndex, 0);
        EXPECT_EQ(verse.AttachIndexRange.Length, 3);
    }
    // Each note carries one lyric per verse, lower verses further down.
    const TVyx4Symbol *n0 = d->Basic_GetSymbol(0);
    ASSERT_EQ(n0->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray.size(), 3u);
    const float y0 = d->Attach_GetSymbol(n0->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray[0])->Pos().Y;
    const float y1 = d->Attach_GetSymbol(n0->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray[1])->Pos().Y;
    EXPECT_GT(y0, 0.0f);
    EXPECT_GT(y1, y0);
    EXPECT_EQ(d->Lyric_FindBasicIndexWithLyric(0, false), 0);
    EXPECT_EQ(d->Lyric_GetVerseBufferIndexFromAttachIndex(n0->CalcInfo.AttachmentsInfo().Lyrics.AttachIndexArray[2]),
              2);
    // Skip marks: "/" skips a note.
    d = Build("1 2 3", "a / b");
    ASSERT_EQ(d->ABCBuf_Lyrics.size(), 1u);
    EXPECT_TRUE(d->Basic_GetSymbol(0)->WithLyric());
    EXPECT_FALSE(d->Basic_GetSymbol(1)->WithLyric());
    EXPECT_TRUE(d->Basic_GetSymbol(2)->WithLyric());
}

TEST_F(AttachBranchDataTest, HorizontalLocations)
{
    PVyx4AttachBranchData d = Build("| 1 2 | 3 0 4 |");
    TrecVyx4HorzLocation loc;
    loc.InitializeToAbsLocate_BarlineAndNote(1, 1);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), 5);
    loc.InitializeToAbsLocate_BarlineAndNote(2, 0);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), -1);
    loc.InitializeToAbsLocate_Barline(0, true);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), 0);
    loc.InitializeToAbsLocate_Barline(1, false);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), 7);
    loc.InitializeToAbsLocate_MeasurePos(1.0f);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), -1);
    loc.InitializeToRelLocate_BarlineAndNote(0, 0);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, 1), 2);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, 3), 4);
    loc.InitializeToRelLocate_BarlineAndNote(0, 1);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, 1), 4);
    loc.InitializeToRelLocate_BarlineAndNote(1, 2);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, 1), 6);
    EXPECT_EQ(d->GetBasicIndexFromHorzLocation(loc, -1), -1);
}

TEST_F(AttachBranchDataTest, SpacingAndPositions)
{
    // A locked advance width survives the automatic spacing.
    PVyx4AttachBranchData d = Build("1{C:3.000} 2 3");
    ASSERT_EQ(d->Basic_GetCount(), 3);
    EXPECT_FLOAT_EQ(d->Basic_GetSymbol(0)->AWCoef(), 3.0f);
    EXPECT_NEAR(d->Basic_GetAWCoef_2(0), 3.0f, 1e-4f);
    // Positions run from 0 on the baseline, each the one before plus its advance.
    for (int32_t i = 1; i < d->Basic_GetCount(); ++i) {
        const TVyx4Symbol *p = d->Basic_GetSymbol(i - 1);
        EXPECT_NEAR(d->Basic_GetSymbol(i)->Pos().X, p->Pos().X + p->AW(), 1e-4f);
        EXPECT_FLOAT_EQ(d->Basic_GetSymbol(i)->Pos().Y, 0.0f);
    }
    EXPECT_FLOAT_EQ(d->Basic_GetSymbol(0)->Pos().X, 0.0f);
    // The last symbol, a note, gets at least its duration's coefficient.
    TrecVyx4HorzSpacingInfoForGetAW info;
    info.InitializeFromSymbol(d->Basic_GetSymbol(2), nullptr);
    EXPECT_FLOAT_EQ(d->Basic_GetSymbol(2)->AWCoef(),
                    std::max(info.GetAWCoefForNoGap(), TrecVyx4AttachBranchData::_GetAWCoefFromDV(1.0f)));
    EXPECT_EQ(d->LineInfo.BasicIndexRange, TQvRange::Create2(0, 2));
    EXPECT_LE(d->LineInfo.VertOffset_BasicSymbol_Top, 0.0f);
    EXPECT_GE(d->LineInfo.VertOffset_BasicSymbol_Bottom, 0.0f);

    // With auto-align on, the first three of five symbols take the handed-down spacing.
    Rec = std::make_unique<TrecVyx4SymbolAttachBranch>();
    Rec->SetABCText_Voice(QStringLiteral("1 2 3 4 5"));
    Rec->bAutoAlign = true;
    TrecVyx4AttachBranchAutoAlignInfo info3;
    info3.SymbolCount = 3;
    for (int32_t i = 0; i < 3; ++i)
        info3.Symbols[size_t(i)].AWCoef = 4.0f + float(i);
    Rec->UpdateAutoAlignInfo(info3);
    d = Rec->GetDataPtr(false);
    EXPECT_FLOAT_EQ(d->Basic_GetSymbol(0)->AWCoef(), 4.0f);
    EXPECT_FLOAT_EQ(d->Basic_GetSymbol(2)->AWCoef(), 6.0f);
    const float own3 = d->Basic_GetSymbol(3)->AWCoef();
    TrecVyx4SymbolAttachBranch plain;
    plain.SetABCText_Voice(QStringLiteral("1 2 3 4 5"));
    EXPECT_FLOAT_EQ(own3, plain.GetDataPtr(true)->Basic_GetSymbol(3)->AWCoef());
}

TEST_F(AttachBranchDataTest, BeamsAndDrawing)
{
    PVyx4AttachBranchData d = Build("1_ 1_ 1 1__1__");
    const TQvRange all = TQvRange::Create2(0, d->Basic_GetLast());
    d->_UnderlineConnect_Update(all);
    std::vector<TGPRectF> rects;
    d->_UnderlineConnect_GetRectArray(all, rects);
    // The eighths: one beam; the sixteenths: two levels.
    EXPECT_EQ(rects.size(), 3u);
    // The drawing holds the symbols' paths and, with automatic beams, one more item.
    auto symbolPathCount = [this]() {
        size_t n = 0;
        for (const TVyx4SymbolPtr &s : Rec->GetDataPtr(false)->Buf_Basic) {
            TVyx4SymbolPathItems items;
            s->GetSymbolPathes(items);
            n += size_t(std::count_if(items.begin(), items.end(), [](const auto &i) { return i.APath != nullptr; }));
        }
        return n;
    };
    TVyx4SymbolPathItems pathes;
    TGPRectF bounds;
    Rec->GetPathes(bounds, false, pathes);
    EXPECT_EQ(pathes.size(), symbolPathCount() + 1);
    DocOptions().bAutoBeam = false;
    Rec->GetPathes(bounds, false, pathes);
    EXPECT_EQ(pathes.size(), symbolPathCount());
}

TEST_F(AttachBranchDataTest, TransformAndColour)
{
    Rec = std::make_unique<TrecVyx4SymbolAttachBranch>();
    Rec->SetABCText_Voice(QStringLiteral("1 2 3 4"));
    TGPRectF full;
    Rec->GetBounds(full);
    Rec->Transform.Initialize(0.5f, 0.5f, false, false, rtNone, 0.0f);
    TGPRectF half;
    Rec->GetBounds(half);
    EXPECT_NEAR(half.Width, full.Width * 0.5f, 1e-3f);
    EXPECT_NEAR(half.Height, full.Height * 0.5f, 1e-3f);
    EXPECT_NEAR(half.X, full.X * 0.5f, 1e-3f);
    // Compressed: smaller, and the record stays forced to the compressed sub style.
    Rec->Transform.SetToDefault();
    TGPRectF zip;
    Rec->GetBoundsOfAfterZip(zip);
    EXPECT_TRUE(Rec->bForceUseSubStyle);
    EXPECT_EQ(Rec->SubStyleToForceUse, nssZip);
    EXPECT_TRUE(zip.Width < full.Width || zip.Height < full.Height) << zip.Width << "x" << zip.Height << " vs " << full.Width << "x" << full.Height;
    // Colour: the page colour, or the record's own.
    Rec->bAutoColor = false;
    Rec->Color = 0xFF123456u;
    EXPECT_EQ(Rec->GetColor(), 0xFF123456u);
    auto symbol = std::make_unique<TVyx4SymbolAttachBranch>();
    symbol->Init(*Rec);
    EXPECT_EQ(symbol->Color(), 0xFF123456u);
    symbol->Update(true);
    EXPECT_GT(symbol->ElementsCount(), 0);
    EXPECT_NEAR(symbol->GetCursorX_FromEditPos(-1), symbol->BoundsWithPos().X, 1e-4f);
}

TEST_F(AttachBranchDataTest, HiddenHostHidesItsArticulations)
{
    PVyx4AttachBranchData d = Build("{DunYin}1{C:0,None} 2");
    ASSERT_EQ(d->Basic_GetCount(), 2);
    const auto &arts = d->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray;
    ASSERT_EQ(arts.size(), 1u);
    EXPECT_TRUE(d->Attach_GetSymbol(arts[0])->Hided());
    // Two articulations on one note stack upwards.
    d = Build("{DunYin,ChanYin}1");
    const auto &two = d->Basic_GetSymbol(0)->CalcInfo.AttachmentsInfo().Articulations.AttachIndexArray;
    ASSERT_EQ(two.size(), 2u);
    EXPECT_LT(d->Attach_GetSymbol(two[1])->Pos().Y, d->Attach_GetSymbol(two[0])->Pos().Y);
}

TEST_F(AttachBranchDataTest, EndParenthesisHugsTheNoteBeforeIt)
{
    PVyx4AttachBranchData d = Build("( 1 2 ) 3");
    const TVyx4Symbol *note = d->Basic_GetSymbol(2);
    const float w = note->DigitSize().Width;
    EXPECT_NEAR(note->AWCoef(), note->RightWidth() / w + 0.5f, 1e-4f);
    // The same note before a barline keeps its own spacing.
    PVyx4AttachBranchData plain = Build("1 2 | 3");
    EXPECT_GT(plain->Basic_GetSymbol(1)->AWCoef(), plain->Basic_GetSymbol(1)->RightWidth() / w + 0.5f);
}

TEST_F(AttachBranchDataTest, ArcStartsRightOfANoteThatEndsAnotherArc)
{
    PVyx4AttachBranchData d = Build("(1 (2) 3)");
    const int32_t a = d->ArcInfoArray_BasicIndexOf(1, 2);
    ASSERT_GE(a, 0);
    const TVyx4Symbol *arc = d->Attach_GetSymbol(d->ArcInfoArray[size_t(a)].AttachIndex_Full);
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.X, DigitCoefX_ToSize(0.1f), 1e-5f);
    const int32_t b = d->ArcInfoArray_BasicIndexOf(0, 1);
    const TVyx4Symbol *first = d->Attach_GetSymbol(d->ArcInfoArray[size_t(b)].AttachIndex_Full);
    EXPECT_NEAR(first->CalcInfo.InfoWhenAsAttachSymbol.AttachPosxxx.X, DigitCoefX_ToSize(-0.1f), 1e-5f);
}

TEST_F(AttachBranchDataTest, FirstLyricLine)
{
    DocOptions().bFirstLineLyricGapYIsRelToBaseline = true;
    PVyx4AttachBranchData d = Build("1 2", "a b");
    EXPECT_NEAR(d->LineInfo.VertOffset_FirstLyricLine,
                DigitCoefY_ToSize(DocOptions().Param_VertSpacing.GapCoef_Score_Lyric), 1e-5f);
    DocOptions().bFirstLineLyricGapYIsRelToBaseline = false;
    d = Build("1 2", "a b");
    EXPECT_NEAR(d->LineInfo.VertOffset_FirstLyricLine,
                DigitCoefY_ToSize(DocOptions().Param_VertSpacing.GapCoef_Score_Lyric) +
                    d->LineInfo.VertOffset_BasicSymbol_Bottom,
                1e-5f);
    TQvRange lyrics;
    ASSERT_TRUE(d->Lyric_GetAttachIndexRange(lyrics));
    EXPECT_EQ(lyrics.Length, 2);
}

} // namespace
