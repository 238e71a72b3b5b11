// Symbol edits through records and note texts: the barline style cycle, adds, changes and
// removals of each kind, the line break after a far barline or an added Return, notes
// given as text (placed like every insert), and the right grace as an attached text.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Insert.h"
#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.SymbolEdit.h"
#include "notation/Vyx4.Symbol.AccompMarker.h"
#include "notation/Vyx4.Symbol.AttachText.h"
#include "notation/Vyx4.Symbol.Barline.Symbol.h"
#include "notation/Vyx4.Symbol.Meter.h"
#include "notation/Vyx4.Symbol.Return.h"
#include "notation/Vyx4.Symbol.Text.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

namespace {

using kvtest::PlanTest;

// Checks the planners that add, change, remove or toggle single symbols, mostly by comparing the
// whole voice text after the edit. Edit applies a plan and compiles the result, so Model then
// shows the new state. Where a planner is called directly and its items go through kvtest::Apply,
// only a text is built and Model stays as it was, so several plans can start from the same voice.
// Basic indices count the symbols of the voice from 0, Return included, and shift when a symbol is
// added before them.
class PlanSymbolEditTest : public PlanTest
{};

// ---------------------------------------------------------------------------------
// Barline styles

TEST_F(PlanSymbolEditTest, ToggleCyclesTheStyleAndKeepsControlOptionsAndVolta)
{
    // The first seven rows form a closed ring, each style leading to the next and the last back to
    // the plain barline. The eighth style is outside the ring and enters it at the plain barline.
    const char *const cycle[][2] = {
        {"|", "|:"}, {"|:", ":|"}, {":|", "|]"}, {"|]", "||"}, {"||", "::"}, {"::", ":|:"}, {":|:", "|"}, {"[|]", "|"},
    };
    for (const auto &step : cycle) {
        SCOPED_TRACE(step[0]);
        // The barline carries a locked width and a volta, so a toggle that rewrote the symbol from
        // its style alone would lose them and fail the comparison.
        Compile(QStringLiteral(" 1 %1{C:1.500}[1. 2 $ ").arg(QString::fromUtf8(step[0])));
        // Makes sure that the style text was read as one barline at index 1 before that index is
        // toggled.
        ASSERT_EQ(Model->Basic_GetSymbolType(1), sbstBarline);
        ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanToggleBarlineStyle(M, 1, I);
        }));
        EXPECT_EQ(Voice(), QStringLiteral(" 1 %1{C:1.500}[1. 2 $ ").arg(QString::fromUtf8(step[1])));
    }
    TVyx4ABCTextReplaceItems items;
    // The model is the one left by the last pass of the loop, where index 0 is the note 1.
    EXPECT_FALSE(CanToggleBarlineStyle(*Model, 0, items)); // a note
    EXPECT_TRUE(items.empty());
}

// The symbol left of the caret decides. Right of index 2 and left of index 3 are the same place,
// with the barline on the left, so both toggle it. Right of index 1 the left neighbour is the note
// 2, so a new barline goes in at index 2 and the caret ends up right of it.
TEST_F(PlanSymbolEditTest, BarlineKeyTogglesTheBarlineLeftOfTheCaretElseInsertsOne)
{
    const struct
    {
        const char *Voice;
        int32_t CaretIndex;
        bool bRight;
        const char *After;
        int32_t CaretAfter;
    } rows[] = {
        {" 12 | 3 $ ", 2, true, " 12 |: 3 $ ", 2}, // toggled, the caret stays
        {" 12 | 3 $ ", 3, false, " 12 |: 3 $ ", 3},
        {" 12 | 3 $ ", 1, true, " 12 |  | 3 $ ", 2}, // a note left of the caret: a new barline
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.After);
        Compile(QString::fromUtf8(row.Voice));
        SetCaret(row.CaretIndex, row.bRight);
        ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &S) {
            return CanInsertOrToggleBarline_Style_Caret(M, I, S);
        }));
        // The inserted barline brings its own spaces, which is why the third row expects two
        // spaces between the barlines.
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        EXPECT_EQ(Caret().BasicIndex, row.CaretAfter);
    }
}

// The set names the parts taken from the record, and the rest stays as it is in the voice. The
// record has the final style, the volta 2. and no width. Naming the options as well therefore
// removes the C:1.500, and an empty set means the whole record, so style, volta and options are
// all replaced.
TEST_F(PlanSymbolEditTest, ABarlineChangeTakesTheNamedPartsOrTheWholeRecord)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(blsFinal);
    rec.FangZi.Initialize(QStringLiteral("2."));
    const struct
    {
        TVyx4SymbolElementEditTypes_Barline Parts;
        const char *After;
    } rows[] = {
        {BarlineEditSet(seetbBarlineStyle), " 1 |]{C:1.500}[1. 2 $ "},
        {BarlineEditSet(seetbFangZi), " 1 |{C:1.500}[2. 2 $ "},
        {TVyx4SymbolElementEditTypes_Barline(BarlineEditSet(seetbBarlineStyle) | BarlineEditSet(seetbControlOptions)),
         " 1 |][1. 2 $ "},
        {0, " 1 |][2. 2 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.After);
        // The barline is compiled anew for each row, otherwise parts replaced by one row would
        // show up in the next.
        Compile(QStringLiteral(" 1 |{C:1.500}[1. 2 $ "));
        const auto parts = row.Parts;
        ASSERT_TRUE(Edit([&rec, parts](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanEditSymbol_Barline(M, setChange, 1, I, rec, parts);
        }));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
    }
}

TEST_F(PlanSymbolEditTest, ABarlineAddedPastColumnEightyEndsItsTextLine)
{
    TrecVyx4SymbolBarline rec;
    rec.Initialize(blsNormal);
    TVyx4ABCTextReplaceItems items;
    // A short line: the barline joins the text.
    Compile(QStringLiteral(" 1234 $ "));
    ASSERT_TRUE(CanEditSymbol_Barline(*Model, setAdd, 2, items, rec, 0));
    // Only the planned text is looked at here. It holds no line break, since the barline stands
    // near the start of the line.
    EXPECT_EQ(items.front().NewText, QStringLiteral(" | "));
    // Far along the text line: the voice goes on in the next line.
    QString notes;
    // Each note takes two characters, so with the leading space 89 characters stand before the
    // note at index 44, which is past column eighty.
    for (int32_t i = 0; i < 45; ++i)
        notes += QStringLiteral("1 ");
    Compile(QStringLiteral(" ") + notes + QStringLiteral("$ "));
    ASSERT_TRUE(Edit([&rec](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanEditSymbol_Barline(M, setAdd, 44, I, rec, 0);
    }));
    EXPECT_EQ(LastItems.front().NewText, QStringLiteral(" | \r  "));
    // The barline takes index 44 and the note that was there moves to 45. The line break is only
    // text and adds no symbol.
    EXPECT_EQ(Model->Basic_GetSymbolType(44), sbstBarline);
    EXPECT_EQ(Model->Basic_GetSymbolType(45), sbstNote);
}

// ---------------------------------------------------------------------------------
// Adds, changes and removals by kind

TEST_F(PlanSymbolEditTest, ChangesAndRemovalsNeedASymbolOfTheKind)
{
    Compile(QStringLiteral(" 1 | 3/4 \"t\" ( 2 ) $ "));
    // The Own indices below depend on this count: note 0, barline 1, meter 2, text 3, markers 4
    // and 6, note 5 and Return 7.
    ASSERT_EQ(Model->Basic_GetCount(), 8);
    TrecVyx4SymbolBarline barline;
    barline.Initialize(blsDouble);
    TrecVyx4SymbolMeter meter;
    meter.Initialize(TrecVyx4Meter::Create(2, 4), 1.0f);
    TrecVyx4SymbolText text;
    text.Initialize(QStringLiteral("u"));
    TrecVyx4SymbolAccompMarker marker;
    marker.SetToDefault();
    TrecVyx4SymbolReturn mark;
    mark.SetToDefault();
    using TEdit =
        std::function<bool(const TVyx4SimpleBuffer &, TVyx4SymbolEditType, int32_t, TVyx4ABCTextReplaceItems &)>;
    const struct
    {
        const char *Name;
        int32_t Own; // the index of a symbol of the kind
        // The signature shared by the edits hides the different record types. Each lambda captures
        // its record by reference, so the records above must outlive the table.
        TEdit Edit;
        const char *Changed;
    } rows[] = {
        {"barline", 1,
         [&](const TVyx4SimpleBuffer &M, TVyx4SymbolEditType T, int32_t X, TVyx4ABCTextReplaceItems &I) {
             return CanEditSymbol_Barline(M, T, X, I, barline, 0);
         },
         " 1 || 3/4 \"t\" ( 2 ) $ "},
        {"meter", 2,
         [&](const TVyx4SimpleBuffer &M, TVyx4SymbolEditType T, int32_t X, TVyx4ABCTextReplaceItems &I) {
             return CanEditSymbol_Meter(M, T, X, I, meter);
         },
         " 1 | 2/4 \"t\" ( 2 ) $ "},
        {"text", 3,
         [&](const TVyx4SimpleBuffer &M, TVyx4SymbolEditType T, int32_t X, TVyx4ABCTextReplaceItems &I) {
             return CanEditSymbol_Text(M, T, X, I, text);
         },
         " 1 | 3/4 \"u\" ( 2 ) $ "},
        {"marker", 6,
         [&](const TVyx4SimpleBuffer &M, TVyx4SymbolEditType T, int32_t X, TVyx4ABCTextReplaceItems &I) {
             return CanEditSymbol_AccompMarker(M, T, X, I, marker);
         },
         " 1 | 3/4 \"t\" ( 2 ( $ "},
        {"return", 7,
         [&](const TVyx4SimpleBuffer &M, TVyx4SymbolEditType T, int32_t X, TVyx4ABCTextReplaceItems &I) {
             return CanEditSymbol_Return(M, T, X, I, mark);
         },
         " 1 | 3/4 \"t\" ( 2 ) $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        TVyx4ABCTextReplaceItems items;
        // Indices of the same type as the own symbol are skipped too. For the marker row that
        // leaves out the bracket at index 4, which could rightly be changed or removed just like
        // the one at 6.
        for (int32_t other = 0; other < Model->Basic_GetCount(); ++other)
            if (other != row.Own && Model->Basic_GetSymbolType(other) != Model->Basic_GetSymbolType(row.Own))
                for (TVyx4SymbolEditType type : {setChange, setRemove}) {
                    EXPECT_FALSE(row.Edit(*Model, type, other, items)) << other;
                    EXPECT_TRUE(items.empty());
                }
        EXPECT_TRUE(row.Edit(*Model, setChange, row.Own, items));
        // The expected text for the Return equals the original, because a default Return is
        // written as the plain sign that is already there. The default marker is an opening
        // bracket, so the closing one at index 6 turns into that.
        EXPECT_EQ(kvtest::Apply(*Doc, items).contains(QString::fromUtf8(row.Changed)), true)
            << kvtest::Apply(*Doc, items).toStdString();
        EXPECT_TRUE(row.Edit(*Model, setRemove, row.Own, items));
        EXPECT_TRUE(row.Edit(*Model, setAdd, 0, items));
        // The list still holds the add planned just before, so the empty check that follows also
        // shows that a refusal clears what an earlier plan left in it.
        EXPECT_FALSE(row.Edit(*Model, setAdd, -1, items));
        EXPECT_TRUE(items.empty());
    }
}

TEST_F(PlanSymbolEditTest, AnAddedReturnEndsItsTextLine)
{
    Compile(QStringLiteral(" 12 $ "));
    TrecVyx4SymbolReturn mark;
    mark.SetToDefault();
    ASSERT_TRUE(Edit([&mark](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return CanEditSymbol_Return(M, setAdd, 1, I, mark);
    }));
    // The new Return closes the first text line and the remaining note goes on in the next one,
    // still in front of the old Return.
    EXPECT_EQ(Voice(), QStringLiteral(" 1 $ \r  2 $ "));
    EXPECT_EQ(Model->Basic_GetSymbolType(1), sbstReturn);
}

TEST_F(PlanSymbolEditTest, TheHighlightedMeterIsEditedAndTheHighlightCleared)
{
    Compile(QStringLiteral(" 1 3/4 2 $ "));
    TrecVyx4SymbolMeter meter;
    meter.Initialize(TrecVyx4Meter::Create(6, 8), 1.0f);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Highlight highlight;
    // Nothing is highlighted in a freshly compiled model, so there is no meter to edit.
    EXPECT_FALSE(CanEditSymbol_Meter_Highlight(*Model, setChange, highlight, items, meter));
    // The highlight is set straight in the model's status, which the planner reads to find its
    // symbol. A highlight on anything but a meter is refused like an empty one.
    Model->InternalStatus.Highlight.InitializeToBasic(0); // a note
    EXPECT_FALSE(CanEditSymbol_Meter_Highlight(*Model, setChange, highlight, items, meter));
    Model->InternalStatus.Highlight.InitializeToBasic(1);
    ASSERT_TRUE(CanEditSymbol_Meter_Highlight(*Model, setChange, highlight, items, meter));
    EXPECT_TRUE(highlight.IsEmpty());
    EXPECT_TRUE(kvtest::Apply(*Doc, items).contains(QStringLiteral(" 1 6/8 2 $ ")));
}

TEST_F(PlanSymbolEditTest, ChangingTheMeterAtTheCaretIsNeverPlanned)
{
    Compile(QStringLiteral(" 1 3/4 2 $ "));
    TrecVyx4ABCTextReplaceItem item;
    // The four positions cover every symbol of the voice, the meter included. Even indices put the
    // caret on the right of the symbol and odd ones on its left.
    for (int32_t caret = 0; caret < 4; ++caret)
        for (const TrecVyx4Meter &m : {TrecVyx4Meter::Create(3, 4), TrecVyx4Meter::Create(0, 4)}) {
            SetCaret(caret, caret % 2 == 0);
            EXPECT_FALSE(CanChangeMeter_Caret(*Model, m, item));
            // A refusal must also leave the item invalid, so that a caller cannot apply it by
            // mistake.
            EXPECT_TRUE(item.IsInvalid());
        }
}

// ---------------------------------------------------------------------------------
// Notes given as text

TEST_F(PlanSymbolEditTest, ANoteAddedAsTextIsPlacedLikeEveryInsertAndMovesTheAttachments)
{
    // The item hangs on the note 5 after the meter.
    const QString item = QStringLiteral("Text@@4(0.00,-2.00) = AttachText1, x, {}, [], $FF000000, True, False");
    // Index is the place the new note takes among the symbols. At 2 the meter moves up to 3, and
    // the 6 is written directly behind the 2, so that its digit cannot run into the 3/4 and be
    // read as part of it.
    const struct
    {
        int32_t Index;
        const char *After;
    } rows[] = {
        {2, " 126 3/4 5 $ "}, // before the meter: behind the note before it, not glued to the meter
        {0, " 612 3/4 5 $ "},
        {3, " 12 3/4 65 $ "},
        {4, " 12 3/4 56 $ "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.After);
        Compile(QStringLiteral(" 12 3/4 5 $ "), {item});
        // The 4 in the item's text counts from 1, so its anchor has the basic index 3, which is
        // the note 5.
        ASSERT_EQ(AttachmentAnchors(), (std::vector<int32_t>{3}));
        const int32_t index = row.Index;
        ASSERT_TRUE(Edit([index](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return CanEditNote(M, setAdd, index, I, QStringLiteral("6"));
        }));
        EXPECT_EQ(Voice(), QString::fromUtf8(row.After));
        EXPECT_EQ(Model->Basic_GetSymbolType(index), sbstNote);
        // An insert at 0 or 2 pushes the meter from 2 to 3. An insert at 3 or 4 leaves it at 2,
        // and index 3 then holds the 6 or the 5.
        EXPECT_EQ(Model->Basic_GetSymbolType(3), index <= 2 ? sbstMeter : sbstNote);
        // Still on the note 5.
        ASSERT_EQ(AttachmentAnchors().size(), 1u);
        // The anchor is compared by the text of its note, since its index differs: 4 when the 6
        // goes in before the 5, and still 3 when it goes in after.
        EXPECT_EQ(Model->GetABCTextFromBasicIndex(AttachmentAnchors()[0]), QStringLiteral("5"));
    }
}

TEST_F(PlanSymbolEditTest, NoteTextsMustBeOneNote)
{
    Compile(QStringLiteral(" 12 3/4 5 $ "));
    TVyx4ABCTextReplaceItems items;
    // The list covers no note at all, symbols of another kind, and two notes with and without a
    // space between them.
    for (const char *bad : {"", " ", "\"t\"", "3/4", "56", "5 6", "|"}) {
        SCOPED_TRACE(bad);
        for (TVyx4SymbolEditType type : {setAdd, setChange, setRemove}) {
            // Even a removal, which writes no note, is refused when the text given with it is not
            // one note.
            EXPECT_FALSE(CanEditNote(*Model, type, 0, items, QString::fromUtf8(bad)));
            EXPECT_TRUE(items.empty());
        }
    }
    // Spaces around the one note do no harm, unlike the text that is nothing but a space.
    EXPECT_TRUE(CanEditNote(*Model, setAdd, 0, items, QStringLiteral("5 ")));
    // A change needs a note there.
    EXPECT_FALSE(CanEditNote(*Model, setChange, 2, items, QStringLiteral("6")));
    // Index 1 is the note 2. The new text is glued to the 1 before it, since a note beginning with
    // an accidental still reads as a separate symbol.
    ASSERT_TRUE(CanEditNote(*Model, setChange, 1, items, QStringLiteral("#6_")));
    EXPECT_TRUE(kvtest::Apply(*Doc, items).contains(QStringLiteral(" 1#6_ 3/4 5 $ ")));
    // The change above was never applied to the model, so index 1 is still the 2 and its removal
    // leaves only the 1 before the meter.
    ASSERT_TRUE(CanEditNote(*Model, setRemove, 1, items, QStringLiteral("6")));
    EXPECT_TRUE(kvtest::Apply(*Doc, items).contains(QStringLiteral(" 1 3/4 5 $ ")));
}

// ---------------------------------------------------------------------------------
// Right grace groups

TEST_F(PlanSymbolEditTest, ARightGraceIsATextItemBesideItsNote)
{
    Compile(QStringLiteral(" 1 | 23 $ "));
    TVyx4Pitches pitches;
    ABC_ParsePitchesFromNoteText(QStringLiteral("[56]"), pitches);
    // The two pitches must be there, or the refusal at the barline could come from an empty group
    // instead of the wrong symbol.
    ASSERT_EQ(pitches.size(), 2u);
    TrecVyx4ABCTextReplaceItem item;
    EXPECT_FALSE(CanAddRightGrace(*Model, 1, pitches, item)); // a barline
    EXPECT_TRUE(item.IsInvalid());
    // Index 2 is a note, so here the empty group is the only reason to refuse.
    EXPECT_FALSE(CanAddRightGrace(*Model, 2, TVyx4Pitches(), item));
    EXPECT_TRUE(item.IsInvalid());

    // The bounds and the digit width are copied before the edit, because the note belongs to the
    // model that the edit replaces.
    TVyx4Symbol *note = Model->Basic_GetSymbol(3);
    const TGPRectF own = note->Bounds();
    const float digitWidth = note->DigitSize().Width;
    ASSERT_TRUE(Edit([&pitches](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        TrecVyx4ABCTextReplaceItem one;
        const bool ok = CanAddRightGrace(M, 3, pitches, one);
        ABC_TextReplaceItems_Add(I, one);
        return ok;
    }));
    ASSERT_EQ(AttachmentLines().size(), 1);
    // The voice had no attachments, so the first entry of the section is the new grace. It is
    // turned into an attach index, which the Attach calls expect.
    const int32_t grace = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_TRUE(Model->Attach_IsAttachText(grace));
    EXPECT_EQ(Model->Attach_GetBasicIndex(grace), 3);
    const auto *text = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(grace));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->SymbolRec.GetABCText(), QStringLiteral("{hyy:56}"));
    // The offset: the group's middle half its width right of the note's right edge, in
    // digit widths, and a fifth of a digit further; one digit height up.
    const float groupWidth = Model->Attach_GetSymbol(grace)->Bounds().Width;
    // The offset is that of the group's middle, hence half its width. With a note at X 0 and 10
    // wide, a group 8 wide and a digit width of 10, it is (0 + 10 + 4) / 10 + 0.2 = 1.6.
    const float x = (own.X + own.Width + groupWidth / 2.0f) / digitWidth + 0.2f;
    const TGPPointF coef = Model->Attach_GetOffsetCoef(grace);
    // The offset is written with two decimals, so rounding alone can move it by up to 0.005.
    EXPECT_NEAR(coef.X, x, 0.006f);
    EXPECT_NEAR(coef.Y, -1.0f, 1e-4f);
    EXPECT_TRUE(AttachmentLines()[0].startsWith(QStringLiteral("Text@2,2(%1,-1.00) = ").arg(double(x), 0, 'f', 2)))
        << AttachmentLines()[0].toStdString();
}

// ---------------------------------------------------------------------------------
// The selection of a plan

TEST_F(PlanSymbolEditTest, APlansSelectionCountsInTheNewModel)
{
    Compile(QStringLiteral(" 12 $ "));
    // Right of index 0 the caret stands between the 1 and the 2, so the new note takes index 1 and
    // pushes the 2 to index 2.
    SetCaret(0, true);
    TrecVyx4MusicPureNote five;
    five.SetToDefault();
    five.SetPitch(5, 0, 0);
    TVyx4ABCTextReplaceItems items;
    TrecVyx4Selection selection;
    bool barline = false;
    ASSERT_TRUE(CanInsertSymbol_PureNote_Caret(*Model, five, items, barline, selection));
    // On the old model the caret would stand right of the note 2: one symbol too far.
    EXPECT_EQ(Model->GetABCTextFromBasicIndex(selection.GetCaretLeftPos()), QStringLiteral("2"));
    // The selection goes along with the items, so that the caret is placed in the model compiled
    // from the new text.
    ApplyAndCompile(items, &selection);
    EXPECT_EQ(Voice(), QStringLiteral(" 152 $ "));
    EXPECT_EQ(Model->GetABCTextFromBasicIndex(Model->GetCaretLeftPos()), QStringLiteral("5"));
}

} // namespace
