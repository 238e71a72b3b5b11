// The score model object, its build pipeline and its symbol buffers.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

#include "core/MyUtils.FineTimer.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "core/Vyx4.Basic.PureNoteStyle.h"
#include "model/CompiledModelTest.h"
#include "model/ModelInvariants.h"
#include "model/ModelTestSymbols.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.Articulation.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using kvtest::MakeTestSymbol;
using kvtest::TTestSymbol;

// The tests work on the inherited Doc and Model. Model is built from a bare pointer to Doc, so a
// test that replaces Doc by hand has to build a new Model on it before using the model again.
class SimpleBufferTest : public kvtest::CompiledModelTest
{
protected:
    // The new-document text with its voice line replaced and, when given, extra option lines.
    static QString DocWithVoice(const QString &AVoice, const QString &AExtraOptions = QString())
    {
        // The call must name the base class. Unqualified, it would find this function again
        // through its default argument and recurse without end.
        QString text = CompiledModelTest::DocWithVoice(AVoice);
        // The extra lines go directly below the section header and receive their closing line
        // break here, so callers pass them without one. If the header text is not found, the
        // replace changes nothing and the options are silently absent.
        if (!AExtraOptions.isEmpty())
            text.replace(QStringLiteral(".Options\r\n"), QStringLiteral(".Options\r\n") + AExtraOptions + QStringLiteral("\r\n"));
        return text;
    }

    void Compile(const QString &AText, TVyx4SimpleBuffer::TNotifyEvent AHandler = nullptr)
    {
        CompileText(AText, std::move(AHandler));
    }
};

::testing::AssertionResult SameRect(const TGPRectF &r, const TGPRectF &e)
{
    // The tolerance is absolute and applies to each of the four values separately. It is fine
    // enough to tell the 0.1 and 0.01 wide strips of the attachment tests apart. A NaN on either
    // side fails the comparison and so reports a difference.
    const float tol = 0.001f;
    if (std::abs(r.X - e.X) <= tol && std::abs(r.Y - e.Y) <= tol && std::abs(r.Width - e.Width) <= tol &&
        std::abs(r.Height - e.Height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height
                                         << ") != (" << e.X << ", " << e.Y << ", " << e.Width << ", " << e.Height
                                         << ")";
}

// ---------------------------------------------------------------------------------
// Building

TEST_F(SimpleBufferTest, NewDocumentGivesItsVoiceSymbolsAndOnePage)
{
    Compile(TVyx4ABCBuffer::CreateEmptyDoc());
    // The new document's voice is one Return.
    ASSERT_EQ(Model->Basic_GetCount(), 1);
    EXPECT_TRUE(Model->Basic_IsReturn(0));
    EXPECT_EQ(Model->GetPagesCount(), 1);
    EXPECT_EQ(Model->Attach_GetCount(), 0);
    // The checker returns a list of messages, and an empty list means that the model is
    // consistent. Joining it into the failure text shows which rules were broken.
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty())
        << kvtest::SimpleBuffer_CheckInvariants(*Model).join(u'\n').toStdString();
}

TEST_F(SimpleBufferTest, EmptyVoiceGivesNoSymbolsButOnePageAndThePageSymbols)
{
    QString text = DocWithVoice(QString());
    // The memo line has to enter the text before compiling, because the page section is parsed
    // from the text and its symbols are made during the build.
    text.replace(QStringLiteral(".Page\r\n"), QStringLiteral(".Page\r\nMemo@1,10.00,20.00 = 50, Memo1, AlignLeft, False, x\r\n"));
    Compile(text);
    EXPECT_EQ(Doc->Section_Voice.GetCount(), 0);
    EXPECT_EQ(Model->Basic_GetCount(), 0);
    EXPECT_EQ(Model->Attach_GetCount(), 0);
    EXPECT_EQ(Model->GetMeasuresCount(), 0);
    EXPECT_EQ(Model->GetSongsCount(), 0);
    EXPECT_EQ(Model->GetPagesCount(), 1);
    // Page symbols are made whatever the voice holds: the memo's.
    ASSERT_EQ(Doc->Section_Page.Buffer.size(), 1u);
    EXPECT_EQ(Model->PageBuffer_GetCount(), 1);
    for (int32_t i = 0; i < Model->PageBuffer_GetCount(); ++i)
        EXPECT_EQ(Model->PageBuffer_GetPageIndex(i), 0);
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty());
}

TEST_F(SimpleBufferTest, NotesBecomeBasicSymbolsThatKnowWhereTheyCameFrom)
{
    // The underscore and the dash belong to the note before them, so this text gives three symbols
    // and not five. The underscore makes symbol 1 an eighth note, which is checked after the loop.
    Compile(DocWithVoice(QStringLiteral("1 2_ 3-")));
    ASSERT_EQ(Model->Basic_GetCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TVyx4Symbol *s = Model->Basic_GetSymbol(i);
        ASSERT_TRUE(s);
        EXPECT_TRUE(Model->Basic_IsNote(i));
        EXPECT_TRUE(s->CalcInfo.SymbolBufferIndex.IsBasic());
        EXPECT_EQ(s->CalcInfo.SymbolBufferIndex.BufferInex, i);
        EXPECT_EQ(s->CalcInfo.SymbolABCTextInfo.aType, spwabtSectionVoice);
        EXPECT_EQ(s->CalcInfo.SymbolABCTextInfo.SectionVoice_BufferIndex, i);
        EXPECT_FALSE(GPRect_IsEmptyArea(s->CalcInfo.Bounds_Self.Black));
        // The bounds stored in CalcInfo are copies that other steps read, so they must agree with
        // what the symbol itself reports once the build is done.
        EXPECT_TRUE(SameRect(s->CalcInfo.Bounds_Self.Black, s->BlackBox()));
        EXPECT_TRUE(SameRect(s->CalcInfo.Bounds_Self.Layout, s->Bounds()));
        EXPECT_FALSE(s->NeedUpdate());
    }
    EXPECT_EQ(Model->Basic_GetSymbol(1)->GetDuration(), sd8th);
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty());
}

TEST_F(SimpleBufferTest, BuildsWithoutAMeasuringGraphics)
{
    // Before the score view hands over its graphics there is nothing to measure with:
    // the build must still go through.
    DocOptions().DestGraphics_Now.reset();
    // The graphics must already be gone when the build starts. The bracketed chord counts as one
    // symbol, hence three in all.
    Compile(DocWithVoice(QStringLiteral("1 2_ [135]")));
    EXPECT_EQ(Model->Basic_GetCount(), 3);
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty());
}

TEST_F(SimpleBufferTest, AVoiceItemOfAnotherKindEndsTheBasicBuffer)
{
    // The document is parsed by hand here because a record must be exchanged between parsing and
    // building, which Compile leaves no room for.
    Doc = std::make_unique<TVyx4ABCBuffer>(DocWithVoice(QStringLiteral("1 2 3 4")));
    ASSERT_EQ(Doc->Section_Voice.GetCount(), 4);
    auto other = std::make_unique<TrecVyx4ABCParseInfo_VoiceRecord>();
    other->Header.aType = pitKey; // no voice symbol kind
    // Record 2 of 0 to 3 is replaced. The model then stops at two symbols: the valid note in
    // record 3 is dropped as well, since conversion ends at the first unknown kind instead of
    // skipping it.
    Doc->Section_Voice.Buffer[2] = std::move(other);
    Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
    EXPECT_EQ(Model->Basic_GetCount(), 2);
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty());
}

TEST_F(SimpleBufferTest, RebuildingGivesEqualArraysAndTheNewestCatalogue)
{
    const QString text = DocWithVoice(QStringLiteral("1 2 3 5 6"));
    // Two documents with the same text keep the models apart, so equal results come from repeating
    // the build and not from shared records.
    TVyx4ABCBuffer doc1(text), doc2(text);
    auto m1 = std::make_unique<TVyx4SimpleBuffer>(&doc1, nullptr, Playback_Compile);
    // DVGroupItems() is a process-wide pointer that each build points at its own catalogue. Both
    // models stay alive below so that the two catalogues have different addresses and can be told
    // apart.
    EXPECT_EQ(DVGroupItems(), m1->GetDVGroupItems());
    ASSERT_NE(m1->GetDVGroupItems(), nullptr);
    auto m2 = std::make_unique<TVyx4SimpleBuffer>(&doc2, nullptr, Playback_Compile);
    EXPECT_EQ(DVGroupItems(), m2->GetDVGroupItems());
    EXPECT_NE(m1->GetDVGroupItems(), m2->GetDVGroupItems());

    ASSERT_EQ(m1->Basic_GetCount(), m2->Basic_GetCount());
    for (int32_t i = 0; i < m1->Basic_GetCount(); ++i) {
        const TrecVyx4SymbolCalcInfo &a = m1->Basic_GetSymbol(i)->CalcInfo;
        const TrecVyx4SymbolCalcInfo &b = m2->Basic_GetSymbol(i)->CalcInfo;
        EXPECT_EQ(m1->Basic_GetSymbolType(i), m2->Basic_GetSymbolType(i));
        EXPECT_TRUE(SameRect(a.Bounds_Self.Black, b.Bounds_Self.Black));
        EXPECT_TRUE(SameRect(a.Bounds_Self.Layout, b.Bounds_Self.Layout));
        EXPECT_EQ(a.SymbolABCTextInfo.SectionVoice_BufferIndex, b.SymbolABCTextInfo.SectionVoice_BufferIndex);
        EXPECT_EQ(a.DV.DV, b.DV.DV);
    }
    EXPECT_EQ(m1->Attach_GetCount(), m2->Attach_GetCount());
    EXPECT_EQ(m1->PageBuffer_GetCount(), m2->PageBuffer_GetCount());
    EXPECT_EQ(m1->GetMeasuresCount(), m2->GetMeasuresCount());
    EXPECT_EQ(m1->GetLinesCount(), m2->GetLinesCount());
    EXPECT_EQ(m1->GetPagesCount(), m2->GetPagesCount());

    // Freeing an older model leaves the newest catalogue published; the last one leaves none.
    m1.reset();
    // The older model goes first on purpose. Its destruction may withdraw the published pointer
    // only if that still refers to its own catalogue, otherwise m2 would be left without one.
    EXPECT_EQ(DVGroupItems(), m2->GetDVGroupItems());
    m2.reset();
    EXPECT_EQ(DVGroupItems(), nullptr);
}

TEST_F(SimpleBufferTest, TheCatalogueFollowsTheToggleOrderOption)
{
    // The option must be set before compiling, because the catalogue is created during the build
    // and takes its toggle order from the option at that time.
    ApplicationOptions().General.KeyDefine.bUseOldToggleDVGroupOrder = true;
    Compile(DocWithVoice(QStringLiteral("1")));
    ASSERT_TRUE(Model->GetDVGroupItems());
    EXPECT_TRUE(Model->GetDVGroupItems()->bOldToggleOrder());
    EXPECT_FALSE(Model->GetDVGroupItems()->bIncludeSingleNoteItems());
    EXPECT_EQ(Model->GetDVGroupItems()->GetItemsCount_All(), 165); // no one-note patterns
}

TEST_F(SimpleBufferTest, TheOptionsHandlerRunsAfterTheOptionsAndBeforeTheNoteStyles)
{
    // The handler runs while the model is still being constructed, so the sender is only noted
    // there and compared with Model once the build has returned.
    TVyx4SimpleBuffer *sender = nullptr;
    int calls = 0;
    Compile(DocWithVoice(QStringLiteral("1"), QStringLiteral("Paper = 200")), [&](TVyx4SimpleBuffer *ASender) {
        ++calls;
        sender = ASender;
        // The ".Options" section has been read ...
        EXPECT_EQ(DocOptions().Param_Paper.Width, 200.0f);
        // ... and what the handler changes reaches the note styles.
        DocOptions().SubStyleGraceScaleXY = 0.5f;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, Model.get());
    // The styles are read after the build. With the factor 0.5 set in the handler, the grace
    // digits must be half as high as the normal ones. Had the styles been made before the handler
    // ran, the change would not show here.
    const float normal = GetPureNoteStylePtr_ByStyles(0, nssNormal)->DigitHeight;
    const float grace = GetPureNoteStylePtr_ByStyles(0, nssGrace)->DigitHeight;
    EXPECT_NEAR(grace, normal * 0.5f, 1e-4f);
}

TEST_F(SimpleBufferTest, EveryBuildResetsTheProcessWideRecordsItWrites)
{
    // Values that a fresh build would not produce are planted first, so that a reset can be seen.
    // The paper width is later compared just with the planted 123, which keeps the test
    // independent of the actual default.
    PlayOptions().PartIndexOfSolo = 3;
    DocOptions().Param_Paper.Width = 123.0f;
    Compile(DocWithVoice(QStringLiteral("1")));
    EXPECT_EQ(PlayOptions().PartIndexOfSolo, -1);
    EXPECT_NE(DocOptions().Param_Paper.Width, 123.0f);
    EXPECT_EQ(Model->BasicBufferIndexOfPlayingNote, -1);
    EXPECT_TRUE(Model->InternalStatus.IsEmpty_SelectionAndHighlight());
}

TEST_F(SimpleBufferTest, AThrowingBuildLeavesNoCatalogueBehind)
{
    Doc = std::make_unique<TVyx4ABCBuffer>(DocWithVoice(QStringLiteral("1 2")));
    // C++ normally does not run the destructor of an object whose constructor throws, so
    // withdrawing the catalogue cannot rest on the model's destructor alone. The handler is a
    // handy place to throw from, as it is called in the middle of the build.
    const auto stop = [](TVyx4SimpleBuffer *) { throw std::runtime_error("stop"); };
    EXPECT_THROW({ TVyx4SimpleBuffer m(Doc.get(), stop); }, std::runtime_error);
    EXPECT_EQ(DVGroupItems(), nullptr);
    // A null document is refused with an exception of its own type, and this path must leave no
    // catalogue published either.
    EXPECT_THROW({ TVyx4SimpleBuffer m(nullptr); }, std::invalid_argument);
    EXPECT_EQ(DVGroupItems(), nullptr);
}

// The depth of a mark's report line (two blanks a level; the points after an enter
// stand at its depth); -1 when the mark is not there.
int DepthOf(const QStringList &AReport, const QString &AMark)
{
    // The first matching line decides, so a mark that occurs several times reports the depth of
    // its first occurrence.
    for (const QString &line : AReport) {
        const QString t = line.trimmed();
        // A mark must fill the whole line or be followed by an equals sign. A plain prefix test
        // would take "SimBuf.Process-Other" for "SimBuf.Process".
        if (t == AMark || t.startsWith(AMark + QLatin1Char('=')))
            return int(line.indexOf(AMark) / 2);
    }
    return -1;
}

TEST_F(SimpleBufferTest, ProfilingMarksNestInPairsAlsoForAnEmptyVoice)
{
    // The empty voice is included because a step that returns early when there is nothing to do
    // could skip its exit mark and shift the depth of what follows.
    for (const char *voice : {"", "1 2 3"}) {
        SCOPED_TRACE(voice);
        Doc = std::make_unique<TVyx4ABCBuffer>(DocWithVoice(QString::fromLatin1(voice)));
        // The timer has to run around the construction alone. The report is read after the stop
        // and before the model is destroyed, so it holds the marks of this build.
        TQvFineTimer::Start(0);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
        TQvFineTimer::Stop(0);
        const QStringList report = TQvFineTimer::FineTimerResults(0);
        for (const char *pair : {"SimBuf.Create", "SimBuf.Process", "SimBuf.ProcesSectionVoice"}) {
            const QString name = QString::fromLatin1(pair);
            const int enter = DepthOf(report, QStringLiteral("Enter-") + name);
            // A missing enter mark gives -1 and fails here. Without this check, an enter and an
            // exit mark that were both missing would compare as equal in the next line.
            EXPECT_GE(enter, 1) << pair;
            EXPECT_EQ(DepthOf(report, QStringLiteral("Exit-") + name), enter) << pair;
        }
        // The step marks must stand at the depth of the points inside Process. A step that left a
        // nested mark open would push the later ones deeper.
        for (const char *mark : {"SimBuf.Process-SectionsFonts", "SimBuf.Process-SectionsOptions",
                                 "SimBuf.Process-SectionTitle", "SimBuf.Process-SectionsVoice",
                                 "SimBuf.Process-SectionsLyric", "SimBuf.Process-SectionsAttachments",
                                 "SimBuf.Process-SectionsPage", "SimBuf.Process-LocateAllSymbols",
                                 "SimBuf.Process-Other"})
            EXPECT_EQ(DepthOf(report, QString::fromLatin1(mark)), DepthOf(report, QStringLiteral("Enter-SimBuf.Process")))
                << mark;
        // The model is dropped before the next round replaces Doc, because it was built on a bare
        // pointer to that document.
        Model.reset();
    }
}

// ---------------------------------------------------------------------------------
// Attached symbols

class AttachAddItemTest : public SimpleBufferTest
{
protected:
    // Every test starts with three notes, so 0 to 2 are valid source indexes and 3 is the first
    // bad one. A fatal failure here keeps the test body from running on a wrong model.
    void SetUp() override
    {
        SimpleBufferTest::SetUp();
        Compile(DocWithVoice(QStringLiteral("1 2 3")));
        ASSERT_EQ(Model->Basic_GetCount(), 3);
    }

    // Hands a made-up symbol straight to the model, past the document text, and returns its index
    // in the attach buffer or -1 if it was refused. Ownership of the symbol passes to the item. A
    // second source of -1 means that the symbol hangs on one basic symbol alone.
    int32_t Add(std::unique_ptr<TTestSymbol> ASymbol, int32_t ASource, int32_t ASource2 = -1,
                TGPPointF AOffset = TGPPointF(0.0f, 0.0f))
    {
        TrecVyx4AttachBufferItem item;
        item.Symbol = std::move(ASymbol);
        item.SourceIndex = ASource;
        item.SourceIndex2 = ASource2;
        item.AttachOffset = AOffset;
        return Model->Attach_AddItem(std::move(item));
    }

    // Returns a reference into the live symbol, so each call shows the state after the latest Add.
    // The symbol is not checked for null, so the index must be valid.
    const TrecVyx4CalcInfo_AttachmentsInfo &Groups(int32_t ABasicIndex)
    {
        return Model->Basic_GetSymbol(ABasicIndex)->CalcInfo.AttachmentsInfo();
    }
};

TEST_F(AttachAddItemTest, AnArcTakesAThinStripAtTheEndThatHangsOnTheSymbol)
{
    const TGPRectF box(0.0f, -5.0f, 10.0f, 2.0f);
    // Running back from its basic symbol: the strip at the right end.
    EXPECT_EQ(Add(MakeTestSymbol(sbstArc, box), 2, 0, TGPPointF(1.0f, 0.0f)), 0);
    // The offset moves the box from 0..10 to 1..11. The black bounds keep that full width, while
    // the layout gets the last 0.1, from 10.9 to 11, so a long arc does not push the neighbouring
    // notes apart.
    EXPECT_TRUE(SameRect(Groups(2).Arcs.Bounds.Layout, TGPRectF(10.9f, -5.0f, 0.1f, 2.0f)));
    EXPECT_TRUE(SameRect(Groups(2).Arcs.Bounds.Black, TGPRectF(1.0f, -5.0f, 10.0f, 2.0f)));
    EXPECT_EQ(Groups(2).Arcs.AttachIndexArray, TVyx4AttachIndexArray{0});
    // Running forward: the strip at the left edge.
    EXPECT_EQ(Add(MakeTestSymbol(sbstArc, box), 0, 2, TGPPointF(1.0f, 0.0f)), 1);
    EXPECT_TRUE(SameRect(Groups(0).Arcs.Bounds.Layout, TGPRectF(1.0f, -5.0f, 0.1f, 2.0f)));

    const TrecVyx4CalcInfo_WhenAsAttachSymbol &w = Model->Attach_GetSymbol(0)->CalcInfo.InfoWhenAsAttachSymbol;
    // Adding also writes both source indexes into the symbol itself. The queries by attach index
    // below must give the same answers as these fields.
    EXPECT_EQ(w.SourceIndex, 2);
    EXPECT_EQ(w.SourceIndex2, 0);
    EXPECT_EQ(Model->Attach_GetBasicIndex(0), 2);
    EXPECT_EQ(Model->Attach_GetBasicIndex2(0), 0);
    EXPECT_EQ(Model->Attach_GetBasicSymbol(0), Model->Basic_GetSymbol(2));
    EXPECT_EQ(Model->Attach_GetOffset(0).X, 1.0f);
    EXPECT_TRUE(kvtest::SimpleBuffer_CheckInvariants(*Model).isEmpty());
}

TEST_F(AttachAddItemTest, AVoltaIsListedButTakesRoomOnlyWhenVoltasAlwaysOccupy)
{
    const TGPRectF box(0.0f, -8.0f, 20.0f, 3.0f);
    // The option is read when an item is added and does not touch items already there. The two
    // cases therefore use different basic symbols, so the second starts from empty bounds.
    ApplicationOptions().General.bFangZiAlwaysOcupy = false;
    EXPECT_EQ(Add(MakeTestSymbol(sbstFangZi, box), 1, 2), 0);
    EXPECT_TRUE(GPRect_IsEmptyArea(Groups(1).FangZis.Bounds.Layout));
    EXPECT_TRUE(GPRect_IsEmptyArea(Groups(1).FangZis.Bounds.Black));
    EXPECT_EQ(Groups(1).FangZis.AttachIndexArray, TVyx4AttachIndexArray{0});

    ApplicationOptions().General.bFangZiAlwaysOcupy = true;
    EXPECT_EQ(Add(MakeTestSymbol(sbstFangZi, box), 0, 2), 1);
    // The volta is 20 wide but claims just 0.1 at its left edge in the layout. Its height counts
    // in full, and the black bounds hold the whole box.
    EXPECT_TRUE(SameRect(Groups(0).FangZis.Bounds.Layout, TGPRectF(0.0f, -8.0f, 0.1f, 3.0f)));
    EXPECT_TRUE(SameRect(Groups(0).FangZis.Bounds.Black, box));
}

TEST_F(AttachAddItemTest, AnAttachmentWidensTheLayoutOnlyOnTheSidesItOccupies)
{
    // The boxes are derived from the note's own measured layout, so the expected values hold
    // whatever size the font gives the note.
    const TGPRectF own = Model->Basic_GetSymbol(1)->CalcInfo.Bounds_Self.Layout;
    const TGPRectF box(own.X - 3.0f, own.Y - 10.0f, own.Width + 6.0f, 2.0f); // above, wider on both sides

    auto none = MakeTestSymbol(sbstAttachText, box);
    none->OcupySides = 0;
    EXPECT_EQ(Add(std::move(none), 1), 0);
    // With no side occupied the attachment is still drawn, so the black bounds grow although the
    // layout stays empty.
    EXPECT_TRUE(SameRect(Groups(1).Attachments.Bounds.Black, box));
    EXPECT_TRUE(GPRect_IsEmptyArea(Groups(1).Attachments.Bounds.Layout));

    auto up = MakeTestSymbol(sbstAttachOften, box);
    up->OcupySides = OcupySet(atotUp);
    EXPECT_EQ(Add(std::move(up), 1), 1);
    // Occupying the upper side moves the top up to the box, 10 above the note, and leaves left,
    // right and bottom as they were. The result is the note's own width and its height plus 10.
    const TGPRectF expected(own.X, box.Y, own.Width, own.GetBottom() - box.Y);
    EXPECT_TRUE(SameRect(Groups(1).Attachments.Bounds.Layout, expected));
    // Index 0 is listed too, although it took no room: being registered does not depend on the
    // sides.
    EXPECT_EQ(Groups(1).Attachments.AttachIndexArray, (TVyx4AttachIndexArray{0, 1}));

    auto sides = MakeTestSymbol(sbstAttachExtend, box);
    sides->OcupySides = OcupySet(atotLeft) | OcupySet(atotRight);
    EXPECT_EQ(Add(std::move(sides), 1), 2);
    // The groups accumulate. The left and right sides add 3 each to the width, and the height won
    // by the previous attachment remains although this one does not occupy the upper side.
    EXPECT_TRUE(SameRect(Groups(1).Attachments.Bounds.Layout,
                         TGPRectF(box.X, box.Y, box.Width, own.GetBottom() - box.Y)));
}

TEST_F(AttachAddItemTest, ALyricThatDoesNotOccupyWidensOnlyVertically)
{
    const TGPRectF first(0.0f, 5.0f, 4.0f, 2.0f);
    EXPECT_EQ(Add(MakeTestSymbol(sbstLyric, first), 0), 0);
    EXPECT_TRUE(SameRect(Groups(0).Lyrics.Bounds.Layout, first));

    auto loose = MakeTestSymbol(sbstLyric, TGPRectF(-10.0f, 8.0f, 30.0f, 2.0f));
    loose->bOcupy = false;
    EXPECT_EQ(Add(std::move(loose), 0), 1);
    // The loose lyric spans 8 to 10 vertically and stretches the old 5 to 7 to 5 to 10, hence
    // height 5. Its horizontal span of -10 to 20 is ignored and 0 to 4 stays.
    EXPECT_TRUE(SameRect(Groups(0).Lyrics.Bounds.Layout, TGPRectF(0.0f, 5.0f, 4.0f, 5.0f)));
    EXPECT_EQ(Groups(0).Lyrics.AttachIndexArray, (TVyx4AttachIndexArray{0, 1}));

    // Into empty bounds a loose lyric brings only a thin strip at its centre.
    auto alone = MakeTestSymbol(sbstLyric, TGPRectF(-10.0f, 8.0f, 30.0f, 2.0f));
    alone->bOcupy = false;
    EXPECT_EQ(Add(std::move(alone), 2), 2);
    // The centre of -10 to 20 is 5. The strip needs some width, here 0.01, because a rectangle
    // without width would count as empty and lose the height as well.
    EXPECT_TRUE(SameRect(Groups(2).Lyrics.Bounds.Layout, TGPRectF(5.0f, 8.0f, 0.01f, 2.0f)));
}

TEST_F(AttachAddItemTest, RefusedItemsAddNothingAndOtherKindsAreKeptUnregistered)
{
    const TGPRectF box(0.0f, 0.0f, 1.0f, 1.0f);
    // The three cases are below the range, one past the last of the three notes, and far beyond
    // it.
    for (int32_t bad : {-1, 3, 100}) {
        TrecVyx4AttachBufferItem item;
        item.Symbol = MakeTestSymbol(sbstArc, box);
        item.SourceIndex = bad;
        EXPECT_EQ(Model->Attach_AddItem(std::move(item)), -1) << bad;
        // Passing the item with std::move only offers it. Attach_AddItem may take the symbol after
        // its checks have passed, so the caller still owns it on refusal.
        EXPECT_TRUE(item.Symbol) << "a refused item keeps its symbol";
    }
    // A valid source does not help when there is no symbol to add.
    TrecVyx4AttachBufferItem empty;
    empty.SourceIndex = 0;
    EXPECT_EQ(Model->Attach_AddItem(std::move(empty)), -1);
    EXPECT_EQ(Model->Attach_GetCount(), 0);

    // A memo belongs to none of the attachment groups. It gets a place in the attach buffer but no
    // group of the basic symbol lists it, so it has no effect on the bounds.
    EXPECT_EQ(Add(MakeTestSymbol(sbstMemo, box), 0), 0);
    std::vector<int32_t> all;
    Groups(0).GetAllAttachIndexArray(all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(Model->Attach_GetCount(), 1);
}

TEST_F(AttachAddItemTest, AttachQueriesByKind)
{
    const TGPRectF box(0.0f, 0.0f, 1.0f, 1.0f);
    // The order of the calls fixes the indexes used below: 0 articulation, 1 lyric, 2 attached
    // text, 3 lyric.
    Add(MakeTestSymbol(sbstArticulation, box), 0);
    Add(MakeTestSymbol(sbstLyric, box), 1);
    Add(MakeTestSymbol(sbstAttachText, box), 1);
    Add(MakeTestSymbol(sbstLyric, box), 2);
    EXPECT_EQ(Model->Attach_GetLastLyric(), 3);
    EXPECT_EQ(Model->Attach_GetLastArticulation(), 0);
    EXPECT_EQ(Model->Attach_GetLastAttachments(), 2);
    // The place for a new attachment is one past the last existing one, so 2 + 1 = 3. It is not
    // the end of the buffer, which would be 4, as a lyric still follows.
    EXPECT_EQ(Model->Attach_GetNewPosForAddAttachments(), 3);
    EXPECT_EQ(Model->GetNewHighlightForAddAttachments().AttachIndex, 3);
    EXPECT_TRUE(Model->Attach_IsAttachments(2));
    EXPECT_TRUE(Model->Attach_IsAttachText(2));
    EXPECT_FALSE(Model->Attach_IsAttachments(1));
    // Here sbstNone means no filter, so the lyric and the text on basic symbol 1 are both returned
    // in buffer order.
    EXPECT_EQ(Model->Attach_GetAttachmentsArray(1, sbstNone), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Model->Attach_GetAttachmentsArray(1, sbstLyric), std::vector<int32_t>{1});
    EXPECT_TRUE(Model->Attach_GetAttachmentsArray(7, sbstNone).empty());
    // The page of the basic symbol; none for a bad index.
    EXPECT_EQ(Model->Attach_GetPageIndex(1), 0);
    EXPECT_TRUE(Model->Attach_GetPagePos(1).IsValid());
    EXPECT_EQ(Model->Attach_GetPageIndex(9), -1);
    EXPECT_FALSE(Model->Attach_GetSymbolBounds_RectAtPage(9).IsValid());

    // The highlight is kept in two places, the model's status and a flag in the symbol. Both are
    // set by hand because clearing must reset both.
    Model->InternalStatus.Highlight.InitializeToAttach(2);
    Model->Attach_GetSymbol(2)->SetHighlighted(true);
    Model->Highlight_Clear_Attach();
    EXPECT_FALSE(Model->Attach_GetSymbol(2)->Highlighted());
    EXPECT_TRUE(Model->InternalStatus.IsEmpty_Highlight());
}

TEST_F(AttachAddItemTest, AHiddenNoteHidesItsArticulationsAndArcsButNotItsLyrics)
{
    // This replaces the three-note model from SetUp. The option behind the first note hides it,
    // which the assertion below confirms before anything is attached.
    Compile(DocWithVoice(QStringLiteral("1{C:0,None} 2")));
    ASSERT_EQ(Model->Basic_GetCount(), 2);
    ASSERT_TRUE(Model->Basic_IsHided(0));
    const TGPRectF box(0.0f, 0.0f, 1.0f, 1.0f);
    TrecVyx4AttachBufferItem art;
    art.InitializeForArticulation(0, mfsaDunYin);
    ASSERT_TRUE(art.Symbol);
    EXPECT_EQ(Model->Attach_AddItem(std::move(art)), 0);
    Add(MakeTestSymbol(sbstArc, box), 0, 1);
    Add(MakeTestSymbol(sbstLyric, box), 0);
    // This arc is the reverse of the one at index 1: it hangs on the visible note and merely ends
    // at the hidden one. An arc follows the note in SourceIndex, so it stays visible.
    Add(MakeTestSymbol(sbstArc, box), 1, 0);
    // The step is called by hand because the items were added after the build had finished.
    Model->Process_HideSymbol();
    EXPECT_EQ(Model->Attach_GetSymbol(0)->HideLevel(), shlAll);
    EXPECT_EQ(Model->Attach_GetSymbol(1)->HideLevel(), shlAll);
    EXPECT_EQ(Model->Attach_GetSymbol(2)->HideLevel(), shlNone);
    EXPECT_EQ(Model->Attach_GetSymbol(3)->HideLevel(), shlNone);
}

// ---------------------------------------------------------------------------------
// Captions and bad indexes

TEST_F(SimpleBufferTest, KindCaptions)
{
    // The rows with an empty caption are kinds that have no name of their own, for which the
    // function returns an empty string.
    const struct
    {
        TVyx4SymbolType Kind;
        const char *Caption;
    } rows[] = {
        {sbstNote, "音符"},          {sbstBarline, "小节线"},       {sbstMeter, "拍号"},
        {sbstAccompMarker, "伴奏记号"}, {sbstText, "(标准)文字"},    {sbstReturn, "段落标记(回车)"},
        {sbstArc, "弧线"},           {sbstLyric, "歌词"},           {sbstFangZi, "房子"},
        {sbstArticulation, "技法"},   {sbstAttachOften, "特殊记号"},  {sbstAttachText, "特殊文字"},
        {sbstAttachFangZi, "特殊房子"}, {sbstAttachArc, "特殊弧线"},    {sbstAttachDynamic, "渐强渐弱"},
        {sbstAttachExtend, "扩展符号"}, {sbstAttachBranch, "临时声部"}, {sbstAttachBrace, "连谱号"},
        {sbstMemo, "文本框"},         {sbstTitleBlock, "特殊标题"},   {sbstKeySignature, ""},
        {sbstAttachLyric, ""},
    };
    for (const auto &row : rows) {
        auto s = MakeTestSymbol(row.Kind, TGPRectF(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_EQ(TVyx4SimpleBuffer::GetSymbolKindCaption(s.get()), QString::fromUtf8(row.Caption)) << int(row.Kind);
    }
    EXPECT_EQ(TVyx4SimpleBuffer::GetSymbolKindCaption(nullptr), QString());
}

TEST_F(SimpleBufferTest, BadIndexesGiveNeutralAnswers)
{
    // The rest in the middle counts as a note in the searches and range checks below.
    Compile(DocWithVoice(QStringLiteral("1 0 3")));
    const TVyx4SimpleBuffer &m = *Model;
    // Index 3 is the first past the end. The two extreme values catch index arithmetic that would
    // overflow before the range is checked.
    for (int32_t bad : {-1, 3, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(m.Basic_GetSymbol(bad), nullptr);
        EXPECT_EQ(m.Attach_GetSymbol(bad), nullptr);
        EXPECT_EQ(m.PageBuffer_GetSymbol(bad), nullptr);
        EXPECT_EQ(m.Basic_GetSymbolType(bad), sbstNone);
        EXPECT_EQ(m.Attach_GetSymbolType(bad), sbstNone);
        EXPECT_EQ(m.PageBuffer_GetSymbolType(bad), sbstNone);
        EXPECT_FALSE(m.Basic_IsNote(bad));
        EXPECT_FALSE(m.Basic_IsNote_Rest(bad));
        EXPECT_FALSE(m.Basic_IsHided(bad));
        EXPECT_FALSE(m.Basic_IsLineStart(bad));
        EXPECT_EQ(m.Basic_GetAWCoef(bad), 0.0f);
        EXPECT_EQ(m.Basic_GetCalcInfoPtr(bad), nullptr);
        EXPECT_EQ(m.GetBeatPos(bad), 0.0f);
        EXPECT_EQ(m.Attach_GetBasicIndex(bad), -1);
        EXPECT_EQ(m.Attach_GetBasicSymbol(bad), nullptr);
        EXPECT_EQ(m.Attach_GetOffset(bad).X, 0.0f);
        EXPECT_EQ(m.PageBuffer_GetPageIndex(bad), -1);
        EXPECT_FALSE(m.PageBuffer_GetPageLocation(bad).IsValid());
        EXPECT_EQ(m.GetSectionItemPtr_Page_WithParseInfo(bad), nullptr);
        EXPECT_EQ(m.GetLineIndexFromBasicIndex(bad), -1);
        EXPECT_EQ(m.GetMeasureIndexFromBasicIndex(bad), -1);
        // For -1 the query is made with page 1 instead, so this loop says nothing about page -1.
        EXPECT_TRUE(m.PageBuffer_GetAllPageSymbolsAtPage(bad == -1 ? 1 : bad).empty());
        TrecVyx4SymbolBufferIndex x;
        x.InitializeToAttach(bad);
        EXPECT_EQ(m.GetSymbolFromSymbolBufferIndex(x), nullptr);
    }
    EXPECT_FALSE(m.Basic_CheckIndex(TQvRange::Invalid()));
    // A range is given as start and count. An empty range is refused, and start 2 with count 2
    // would need index 3, which does not exist. Start 0 with count 3 covers the buffer exactly.
    EXPECT_FALSE(m.Basic_CheckIndex(TQvRange::Create(1, 0)));
    EXPECT_FALSE(m.Basic_CheckIndex(TQvRange::Create(2, 2)));
    EXPECT_TRUE(m.Basic_CheckIndex(TQvRange::Create(0, 3)));
    EXPECT_FALSE(m.Basic_AllIsNote(TQvRange::Create(-1, 2)));
    EXPECT_EQ(m.Basic_GetArcsTop(TQvRange::Create(5, 2)), 0.0f);
    EXPECT_EQ(m.Basic_FindFirstNote(TQvRange::Invalid()), -1);
    EXPECT_EQ(m.Basic_FindNextBarline(0), -1);
    // The second argument is a signed number of steps from the first. Steps that lead out of the
    // buffer give -1, not the nearest note.
    EXPECT_EQ(m.Basic_FindNote(0, INT32_MAX), -1);
    EXPECT_EQ(m.Basic_FindNote(2, INT32_MIN), -1);

    // Basic searches include From itself.
    EXPECT_EQ(m.Basic_FindNextNote(-7), 0);
    EXPECT_EQ(m.Basic_FindPrevNote(99), 2);
    EXPECT_EQ(m.Basic_FindNote(0, 2), 2);
    EXPECT_EQ(m.Basic_FindNote(2, -1), 1);
    EXPECT_TRUE(m.Basic_IsNote_Rest(1));
    TVyx4Duration d = sdNone;
    EXPECT_TRUE(m.Basic_AllIsNoteAndSameDuration(TQvRange::Create(0, 3), d));
    EXPECT_EQ(d, sd4th);
    EXPECT_TRUE(m.Basic_IsFirst(0));
    EXPECT_TRUE(m.Basic_IsLast(2));
    // The end of the document is the position after the last symbol, equal to the count, and not
    // the last symbol itself.
    EXPECT_TRUE(m.Basic_IsDocEnd(3));
    EXPECT_FALSE(m.Basic_IsDocEnd(2));

    // Without a score view a symbol has no place on the screen.
    const plat::TRect r = m.GetSymbolRect_Screen(m.Basic_GetSymbol(0));
    EXPECT_EQ(r.Width(), 0);
    EXPECT_EQ(r.Height(), 0);
    EXPECT_EQ(m.GetSymbolRect_Screen(nullptr).Width(), 0);
}

TEST_F(SimpleBufferTest, NoteRangeArticulationAndAccompanimentQueries)
{
    // The symbols are 0 a note with an articulation, 1 a plain note, 2 a chord, 3 the same pitch
    // as 1, 4 a drum note and 5 an eighth note. The ranges below pick their cases from these.
    Compile(DocWithVoice(QStringLiteral("{DunYin}1 2 [13] 2 X 5_")));
    ASSERT_EQ(Model->Basic_GetCount(), 6);
    EXPECT_TRUE(Model->Basic_IsWithArticulation(0, mfsaDunYin));
    EXPECT_FALSE(Model->Basic_IsWithArticulation(0, mfsaBoYin));
    EXPECT_FALSE(Model->Basic_IsWithArticulation(1, mfsaDunYin));
    EXPECT_FALSE(Model->Basic_IsWithZhenYin(0));

    TVyx4Duration d = sdNone;
    TVyx4Pitches pitches;
    EXPECT_TRUE(Model->Basic_AllIsNormalSingleNoteAndSameDuraiton(TQvRange::Create(0, 2), false, d, pitches));
    EXPECT_EQ(d, sd4th);
    EXPECT_EQ(pitches.size(), 2u);
    EXPECT_FALSE(Model->Basic_AllIsNormalSingleNoteAndSameDuraiton(TQvRange::Create(1, 2), false, d, pitches))
        << "a chord";
    EXPECT_FALSE(Model->Basic_AllIsNormalSingleNoteAndSameDuraiton(TQvRange::Create(3, 2), false, d, pitches))
        << "a drum note";
    // The same range as before passes once the flag admits drum notes.
    EXPECT_TRUE(Model->Basic_AllIsNormalSingleNoteAndSameDuraiton(TQvRange::Create(3, 2), true, d, pitches));
    EXPECT_FALSE(Model->Basic_AllIsNormalSingleNoteAndSameDuraiton(TQvRange::Create(4, 2), true, d, pitches))
        << "two durations";
    // Different durations do not make this query fail, since it answers whether all are notes. The
    // duration comes back as sdNone instead, so callers must look at it as well as at the result.
    EXPECT_TRUE(Model->Basic_AllIsNoteAndSameDuration(TQvRange::Create(4, 2), d));
    EXPECT_EQ(d, sdNone);
    EXPECT_TRUE(Model->Basic_PitchesIsSame(1, 3));
    EXPECT_FALSE(Model->Basic_PitchesIsSame(0, 1));
    EXPECT_FALSE(Model->Basic_PitchesIsSame(0, 9));

    // Accompaniment ranges (filled by their own steps) are read as they stand.
    Model->AccompMarkerRangeArray = {TQvRange::Create(1, 3)};
    Model->AccompMarkerRangeArrayForPlay = {TQvRange::Create(4, 2)};
    int32_t end = 0;
    // The range starts at 1 and has 3 symbols, so its last index is 1 + 3 - 1 = 3.
    EXPECT_TRUE(Model->Basic_IsAccompStart(1, end));
    EXPECT_EQ(end, 3);
    // Being inside a range is not enough, the index must be its first. On failure the output is
    // overwritten with -1, so no old end survives from the call before.
    EXPECT_FALSE(Model->Basic_IsAccompStart(2, end));
    EXPECT_EQ(end, -1);
    EXPECT_FALSE(Model->Basic_IsAccompStart(0, end));
    // This query reads the separate array for playback and accepts any index inside a range: 4 and
    // 5 belong to it, 3 does not.
    EXPECT_TRUE(Model->Basic_IsAccompForPlay(5));
    EXPECT_FALSE(Model->Basic_IsAccompForPlay(3));

    // Line-bound searches and line ends follow the laid-out lines.
    TrecVyx4LineInfoItem a, b;
    // The lines are set by hand to symbols 0 to 2 and 3 to 5, replacing what the layout made, so
    // the answers below do not depend on paper width.
    a.BasicIndexRange = TQvRange::Create(0, 3);
    b.BasicIndexRange = TQvRange::Create(3, 3);
    Model->LineInfoArray = {a, b};
    EXPECT_EQ(Model->Basic_FindNextNote_AtSameLine(2), 2);
    EXPECT_EQ(Model->Basic_FindNextBarline_AtSameLine(0), -1);
    EXPECT_TRUE(Model->Basic_IsLineStart(3));
    EXPECT_TRUE(Model->Basic_IsLineEnd(2));
    EXPECT_FALSE(Model->Basic_IsLineEnd(3));
    EXPECT_EQ(Model->GetLineIndexFromBasicIndex(4), 1);

    // Page places follow the pages' line ranges; a range across two pages has none.
    Model->PageRangeArray = {TQvRange::Create(0, 1), TQvRange::Create(1, 1)};
    EXPECT_EQ(Model->Basic_GetSymbolBounds_RectAtPage(4).PageIndex, 1);
    EXPECT_TRUE(Model->Basic_GetSymbolBounds_RectAtPage(0).IsValid());
    EXPECT_FALSE(Model->Basic_GetSymbolBounds_RectAtPage(9).IsValid());
    const TrecVyx4RectAtPage both = Model->Basic_GetSymbolBounds_RectAtPage_Range(TQvRange::Create(0, 3));
    EXPECT_EQ(both.PageIndex, 0);
    EXPECT_TRUE(GPRect_ContainsRect(both.Rect, Model->Basic_GetSymbol(2)->BoundsWithPos(), 0.001f));
    // Symbols 2 and 3 are neighbours but stand on different pages, so no single rectangle can hold
    // both.
    EXPECT_FALSE(Model->Basic_GetSymbolBounds_RectAtPage_Range(TQvRange::Create(2, 2)).IsValid());
    // The heights are read first because the offset changes the positions in place. Symbol 4 is on
    // the second line and must move, symbol 2 on the first must not.
    const float y4 = Model->Basic_GetSymbol(4)->Pos().Y, y2 = Model->Basic_GetSymbol(2)->Pos().Y;
    Model->Basic_OffsetYSymbols(1, 5.0f);
    EXPECT_FLOAT_EQ(Model->Basic_GetSymbol(4)->Pos().Y, y4 + 5.0f);
    EXPECT_EQ(Model->Basic_GetSymbol(2)->Pos().Y, y2);
}

TEST_F(SimpleBufferTest, FullBeatsOfMultiPartLinesFollowTheFinalMeter)
{
    Compile(DocWithVoice(QStringLiteral("1 2 3 4")));
    ASSERT_EQ(Model->Basic_GetCount(), 4);
    // The structure the layout steps build, set by hand: one line with a meter, one 6/8
    // measure, one system line.
    Model->BasicBuffer[0] = MakeTestSymbol(sbstMeter, TGPRectF(0.0f, 0.0f, 1.0f, 1.0f));
    TrecVyx4LineInfoItem line;
    line.BasicIndexRange = TQvRange::Create(0, 4);
    Model->LineInfoArray = {line};
    TrecVyx4MeasureInfoItem measure;
    measure.BasicIndexRange = TQvRange::Create(0, 4);
    measure.Meter_Final = TrecVyx4Meter::Create(6, 8);
    Model->MeasureInfoArray = {measure};
    // Each symbol lasts 0.5 from its start, so the ends are 0.5, 0.5, 1.5 and 2.0, counted with a
    // quarter as 1.
    const float before[] = {0.0f, 0.0f, 1.0f, 1.5f};
    for (int32_t i = 0; i < 4; ++i) {
        TrecVyx4CalcInfo_DV &dv = Model->Basic_GetSymbol(i)->CalcInfo.DV;
        dv.DVSumWithinMeasure_Before = before[i];
        dv.DVSumWithinMeasure_After = before[i] + 0.5f;
        // Every flag starts as true, so a flag that the step should clear is seen to change, and a
        // step that does nothing leaves them all set.
        dv.bAtFullBeat_Before = dv.bAtFullBeat_After = true;
    }
    TrecVyx4SystemLineInfoItem system;
    system.LineIndexRange = TQvRange::Create(0, 1);
    system.NonEmptyLineArray = {0};
    Model->SystemLineInfoArray = {system};

    // One part only: nothing changes.
    Model->Process_System_ModifyAtFullBeat();
    EXPECT_TRUE(Model->Basic_GetSymbol(2)->CalcInfo.DV.bAtFullBeat_Before);

    Model->SystemLineInfoArray[0].NonEmptyLineArray = {0, 0};
    Model->Process_System_ModifyAtFullBeat();
    // Full beats of 6/8 fall on multiples of 1.5. Of the starts 0, 0, 1 and 1.5 the third misses,
    // and of the ends 0.5, 0.5, 1.5 and 2 just the third hits.
    const bool expectBefore[] = {true, true, false, true}; // a dotted quarter is the beat of 6/8
    const bool expectAfter[] = {false, false, true, false};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Model->Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_Before, expectBefore[i]) << i;
        EXPECT_EQ(Model->Basic_GetSymbol(i)->CalcInfo.DV.bAtFullBeat_After, expectAfter[i]) << i;
    }
}

TEST_F(SimpleBufferTest, AnEmptyBufferHasNoDocEnd)
{
    Compile(DocWithVoice(QString()));
    // Position 0 equals the count of an empty buffer and would pass a plain comparison, yet it
    // must not be taken for a document end.
    for (int32_t i : {-1, 0, 1, 5})
        EXPECT_FALSE(Model->Basic_IsDocEnd(i)) << i;
    EXPECT_FALSE(Model->Basic_IsFirst(0));
    // With a count of 0 the last index would work out as -1, so the check must refuse the negative
    // index before comparing.
    EXPECT_FALSE(Model->Basic_IsLast(-1));
    EXPECT_EQ(Model->Attach_GetNewPosForAddAttachments(), 0);
    EXPECT_EQ(Model->GetNewHighlightForAddPageSymbol().PageSymbolIndex, 0);
}

TEST_F(SimpleBufferTest, TheTypedNoteCountIsOneProcessWideInteger)
{
    // Both functions return a reference to the same integer. Writing through one name and reading
    // through the other, in both directions, proves that there is no second copy.
    NoteInputCount() = 4;
    EXPECT_EQ(TypedNoteCount(), 4);
    TypedNoteCount() = 0;
    EXPECT_EQ(NoteInputCount(), 0);
    // A value other than zero is needed first, otherwise the reset could not be seen.
    NoteInputCount() = 2;
    kvtest::ResetGlobalState();
    EXPECT_EQ(NoteInputCount(), 0);
}

} // namespace
