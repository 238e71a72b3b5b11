/*
 * Checks how symbol kinds are told apart and what a symbol forgets when it takes a record again.
 * The pairing of kind and record is settled at compile time by static_assert, and the cast from
 * the base class at run time by Symbol_As. For the reset, one helper flattens a symbol's layout
 * results into a list of floats, so that a reused symbol, a fresh one and one reset by hand can be
 * compared whole. A field missing from that helper goes unchecked by those comparisons.
 */
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A kind takes only its own record: handing it another kind's record does not compile.
template <class TKind, class TRecord>
constexpr bool KindTakes = requires(TKind &AKind, const TRecord &ARec) { AKind.Init(ARec); };

static_assert(KindTakes<TVyx4SymbolNote, TrecVyx4SymbolNote>);
static_assert(!KindTakes<TVyx4SymbolNote, TrecVyx4SymbolArticulation>);
static_assert(!KindTakes<TVyx4SymbolArticulation, TrecVyx4SymbolNote>);
// The kind tags are compile-time constants, so swapping the two breaks the build and not just a
// test run.
static_assert(TVyx4SymbolNote::Kind == sbstNote && TVyx4SymbolArticulation::Kind == sbstArticulation);

class SymbolKindTest : public kvtest::GlobalStateTest
{
};

TEST_F(SymbolKindTest, SymbolAsGivesTheKindOrNothing)
{
    const TVyx4SymbolPtr mark = SymbolArticulation_Create(mfsaDunYin, 1.0f);
    TVyx4Symbol *base = mark.get();
    EXPECT_EQ(Symbol_As<TVyx4SymbolArticulation>(base), mark.get());
    EXPECT_EQ(Symbol_As<TVyx4SymbolNote>(base), nullptr);
    // The cast states which pointer type is meant, since a bare nullptr does not say whether the
    // symbol is const. Null in gives null out, so callers may pass an empty pointer and test only
    // the result.
    EXPECT_EQ(Symbol_As<TVyx4SymbolNote>(static_cast<TVyx4Symbol *>(nullptr)), nullptr);
    const TVyx4Symbol *cbase = base;
    ASSERT_NE(Symbol_As<TVyx4SymbolArticulation>(cbase), nullptr);
    EXPECT_EQ(Symbol_As<TVyx4SymbolArticulation>(cbase)->SymbolRecPtr()->Articulation, mfsaDunYin);
}

// What the reset of a symbol's layout results and voice attachments leaves, as one
// comparable list; a symbol made afresh must hold the same.
std::vector<float> SymbolKind_ResetFields(const TVyx4Symbol &ASymbol)
{
    // Reading goes through the plain accessors and not the ForWrite ones, so taking the list
    // leaves a symbol on the shared defaults if it was reading them.
    const TrecVyx4SymbolCalcInfo &c = ASymbol.CalcInfo;
    const TrecVyx4CalcInfo_AttachmentsInfo &a = c.AttachmentsInfo();
    const TrecVyx5MeterAndKeyAndTempo &m = c.MeterAndKeyAndTempo();
    // Containers such as MidiNotes and ArcStartings enter by size only, so equal counts with
    // different contents compare equal; that is enough here, where the reset state is empty.
    // CalcInfo's SymbolBufferIndex and Key are absent because a repeated Init keeps them and they
    // would differ from a fresh symbol's.
    std::vector<float> v = {float(c.MidiNotes.size()), float(c.Arc.PassTypes), c.DV.DV,
                            c.DV.DVSumWithinMeasure_After, c.DV.DVSumWithinMeasure_Before,
                            float(c.DV.bAtFullBeat_After), float(c.DV.bAtFullBeat_Before), c.DV.DVPosWithinSong,
                            float(c.InfoWhenAsAttachSymbol.SourceIndex), float(c.InfoWhenAsAttachSymbol.SourceIndex2),
                            c.InfoWhenAsAttachSymbol.AttachPosxxx.X, c.InfoWhenAsAttachSymbol.AttachPosxxx.Y,
                            c.ExtraBoundsForLyric_Left, c.ExtraBoundsForLyric_Right, float(c.bIsLyricVerseStart),
                            float(c.SymbolABCTextInfo.aType), float(m.Meter.FenZi), float(m.Meter.FenMu),
                            float(m.Key.MainKey), float(m.Key.Accidental), float(m.Key.bWithOneIs),
                            float(m.Key.DigitWithinOneIs), float(m.Tempo), float(m.ExtraTranspose),
                            float(ASymbol.ABCAttachmentsInfo().ArcInfo.ArcStartings.size()),
                            float(ASymbol.ABCAttachmentsInfo().ArcInfo.ArcEndings),
                            float(ASymbol.ABCAttachmentsInfo().FangZiInfo.bWithFangZi),
                            float(ASymbol.ABCAttachmentsInfo().FangZiInfo.FangeZiText.size()),
                            float(ASymbol.ABCAttachmentsInfo().Articulations.size())};
    for (int32_t p : m.Voice.Programs)
        v.push_back(float(p));
    // Values are known only by their place in the list, so a new group or field may go anywhere as
    // long as both symbols pass through this same function.
    for (const TrecVyx4CalcInfo_AttachmentsInfoItem *item :
         {&a.Lyrics, &a.Articulations, &a.Arcs, &a.FangZis, &a.Attachments}) {
        v.push_back(float(item->AttachIndexArray.size()));
        for (const TGPRectF &r : {item->Bounds.Black, item->Bounds.Layout})
            v.insert(v.end(), {r.X, r.Y, r.Width, r.Height});
    }
    for (const TGPRectF &r : {c.Bounds_Self.Black, c.Bounds_Self.Layout, c.Bounds_Total.Black, c.Bounds_Total.Layout})
        v.insert(v.end(), {r.X, r.Y, r.Width, r.Height});
    return v;
}

// A symbol fresh from its constructor skips the reset when it takes its record: its
// defaults must be the reset's. A symbol that takes a record again is reset, all but its
// place in the buffers and its key.
TEST_F(SymbolKindTest, TakingARecordStartsTheLayoutResultsAfresh)
{
    const TVyx4SymbolPtr fresh = SymbolArticulation_Create(mfsaDunYin, 1.0f);
    const TVyx4SymbolPtr used = SymbolArticulation_Create(mfsaDunYin, 1.0f);
    auto *mark = Symbol_As<TVyx4SymbolArticulation>(used.get());
    ASSERT_NE(mark, nullptr);
    TrecVyx4SymbolCalcInfo &c = mark->CalcInfo;
    // The buffer index and the key on the next line are the two values that must survive the
    // second Init; what is written after them must not.
    c.SymbolBufferIndex.InitializeToAttach(7);
    c.Key = 3;
    c.MidiNotes = {60, 64};
    c.Arc.Include(aptPass);
    c.DV.DV = 2.0f;
    c.DV.bAtFullBeat_After = true;
    c.InfoWhenAsAttachSymbol.SourceIndex = 4;
    c.InfoWhenAsAttachSymbol.AttachPosxxx = TGPPointF(1.0f, 2.0f);
    // The ForWrite accessors give the symbol a block of its own, which the later address checks
    // expect Init to have let go.
    c.AttachmentsInfo_ForWrite().Lyrics.AddAttachIndexToArray(5);
    c.AttachmentsInfo_ForWrite().Attachments.Bounds.Layout = TGPRectF(1.0f, 2.0f, 3.0f, 4.0f);
    c.Bounds_Total.Black = TGPRectF(1.0f, 1.0f, 1.0f, 1.0f);
    c.ExtraBoundsForLyric_Right = 1.5f;
    c.bIsLyricVerseStart = true;
    c.SymbolABCTextInfo.InitializeForVoice(9);
    c.MeterAndKeyAndTempo_ForWrite().Meter.Initialize(3, 8);
    c.MeterAndKeyAndTempo_ForWrite().Key.MainKey = 4;
    c.MeterAndKeyAndTempo_ForWrite().Tempo = 60;
    c.MeterAndKeyAndTempo_ForWrite().Voice.Programs.fill(5);
    mark->ABCAttachmentsInfo_ForWrite().ArcInfo.ArcEndings = 2;
    mark->ABCAttachmentsInfo_ForWrite().FangZiInfo.Initialize(true, QStringLiteral("1."));
    mark->ABCAttachmentsInfo_ForWrite().Articulations.resize(1);
    // Guards the test itself: if the writes above had changed nothing in the list, the equality
    // after Init would prove nothing.
    ASSERT_NE(SymbolKind_ResetFields(*mark), SymbolKind_ResetFields(*fresh));

    // The record is copied out first, so Init reads from a source separate from the symbol it is
    // filling.
    const TrecVyx4SymbolArticulation rec = mark->SymbolRec;
    mark->Init(rec);
    EXPECT_EQ(SymbolKind_ResetFields(*mark), SymbolKind_ResetFields(*fresh));
    // The blocks written above are gone: both symbols read the shared defaults again.
    EXPECT_EQ(&mark->ABCAttachmentsInfo(), &fresh->ABCAttachmentsInfo());
    // Addresses are compared, not values: a private block filled with default values would pass
    // the list comparison above and still fail here.
    EXPECT_EQ(&c.MeterAndKeyAndTempo(), &fresh->CalcInfo.MeterAndKeyAndTempo());
    EXPECT_EQ(c.SymbolBufferIndex.BufferType, sbtAttach);
    EXPECT_EQ(c.SymbolBufferIndex.BufferInex, 7);
    EXPECT_EQ(c.Key, 3);
    // Taking a record leaves the mark due for an update, even though the record is the same as
    // before.
    EXPECT_TRUE(mark->NeedUpdate());

    // The defaults a fresh symbol holds are those of the records' own resets.
    TVyx4SymbolArticulation reset;
    // Resets a third symbol explicitly, which catches field initializers that drift away from
    // SetToDefault. Only values can match here, as ForWrite has given this symbol its own
    // attachments block.
    reset.CalcInfo.SetToDefault();
    reset.ABCAttachmentsInfo_ForWrite().SetToDefault();
    EXPECT_EQ(SymbolKind_ResetFields(reset), SymbolKind_ResetFields(*fresh));
}

} // namespace
