/*
 * Checks the state keeping, box arithmetic, width handling and drawing that TVyx4Symbol gives its
 * kinds. A small test kind overrides the virtual hooks and counts some of their calls, so a test
 * can tell a rebuild from a cached answer. The usual path is Make, which constructs and runs Init,
 * then setters that may mark the symbol as needing an update, then Update, then box queries or
 * Draw. Colour tests draw on a 10 mm bitmap and compare single pixels with blends computed by
 * integer arithmetic. Document options, application options and view status are globals that
 * several tests change, which is why the fixtures derive from GlobalStateTest.
 */
#include "notation/Vyx4.Symbol.Common.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpBitmap.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.Note.Symbol.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A stand-in kind: a filled 2 x 2 mm square at (-1, -1) and layout bounds (-1, -2, 3, 3).
struct TestRec
{
    TrecVyx4SymbolControlOptions ControlOptions;
    TGPColor Color = 0xFF00FF00;
    bool bAutoColor = false;
    TVyx4NoteSubStyle SubStyle = nssNormal;
};

class TestSymbol : public TVyx4Symbol
{
public:
    explicit TestSymbol(TVyx4SymbolType AType, float ADefaultAWCoef = 0.0f)
        : FType(AType), FDefaultAWCoef(ADefaultAWCoef)
    {
    }

    // Construction and Init are two steps because a virtual call made from a base constructor
    // would not reach the overrides of this class. A symbol made without Init has not yet taken
    // its colour and width from a record.
    static std::unique_ptr<TestSymbol> Make(TVyx4SymbolType AType, const TestRec &ARec = TestRec(),
                                            float ADefaultAWCoef = 0.0f)
    {
        auto s = std::make_unique<TestSymbol>(AType, ADefaultAWCoef);
        s->Init(ARec);
        return s;
    }

    // A stand-in for every kind: its type is chosen at run time, so it takes the base's
    // two construction halves itself instead of a typed kind layer.
    void Init(const TestRec &ARec)
    {
        InitBegin();
        // The record must be in place before InitEnd. At InitBegin the symbol still holds the
        // default or previous record, yet the tests expect the colour and locked width of the new
        // one as soon as Init returns.
        SymbolRec = ARec;
        InitEnd();
    }
    TVyx4SymbolType SymbolType() const override { return FType; }
    // The pointer leads into SymbolRec itself, so a lock or hide level written through it lands in
    // the record. Non-basic kinds answer null, and the base has to cope with that.
    TrecVyx4SymbolControlOptions *GetControlOptionsPtr() override
    {
        return IsBasicSymbol() ? &SymbolRec.ControlOptions : nullptr;
    }
    TGPColor GetRecordColor() const override { return SymbolRec.Color; }
    bool GetRecordAutoColor() const override { return SymbolRec.bAutoColor; }

    TestRec SymbolRec;
    // Raised on every BuildElements call, also when Builder supplies the elements, so an unchanged
    // count proves that no rebuild took place.
    int Builds = 0;
    int BoundsCalcs = 0;
    int Respaces = 0;
    int NoteSlots = 7; // elements a note-typed stand-in builds
    std::function<void(TestSymbol &)> Builder; // replaces the standard squares when set

protected:
    void CalcBounds(TGPRectF &ABounds) override
    {
        ++BoundsCalcs;
        // The layout box is deliberately larger than the ink. It reaches from (-1, -2) to (2, 1),
        // while the first square ends at (1, 1). The strip from y = -2 to y = -1 therefore has
        // bounds but no ink, and the colour tests probe it to see backgrounds.
        ABounds = TGPRectF(-1.0f, -2.0f, 3.0f, 3.0f);
    }
    void BuildElements() override
    {
        ++Builds;
        if (Builder) {
            Builder(*this);
            return;
        }
        const int count = IsNote() ? NoteSlots : 1;
        for (int i = 0; i < count; ++i) {
            // Slot i of a note is a square i mm further right.
            IGPGraphicsPath p = GpPath::create();
            // Steps of 2 mm with a width of 2 mm make the squares touch without overlapping: slot
            // i spans x from 2i - 1 to 2i + 1, so slot 3 covers 5 to 7. A pixel at the centre of a
            // slot thus shows that slot alone.
            p->addRectangle(-1.0f + float(i) * 2.0f, -1.0f, 2.0f, 2.0f);
            AddElement_FillPath(p);
        }
    }
    // Only the sub style is kept in the record, so tests follow the path from a style writer to
    // the record through SubStyle and not through the main style.
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &AValue) override { SymbolRec.SubStyle = AValue.SubStyle; }
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle AValue) override { SymbolRec.SubStyle = AValue; }
    // The note hooks answer for any kind, so that a test sees when the base asks a kind
    // that is no note.
    bool GetDefaultAWCoef(float &AValue) const override
    {
        AValue = FDefaultAWCoef;
        return true;
    }
    bool RespaceRightMarks(float) override
    {
        ++Respaces;
        return true;
    }

private:
    TVyx4SymbolType FType;
    float FDefaultAWCoef;
};

class SymbolBase : public kvtest::GlobalStateTest
{
};

TEST_F(SymbolBase, KindGroups)
{
    const struct
    {
        TVyx4SymbolType type;
        bool basic, attach, attachments, page, recordColor;
    } rows[] = {
        {sbstReturn, true, false, false, false, false},
        {sbstText, true, false, false, false, false},
        {sbstLyric, false, true, false, false, false},
        {sbstFangZi, false, true, false, false, false},
        {sbstAttachText, false, true, true, false, true},
        {sbstAttachBranch, false, true, true, false, true},
        {sbstAttachBrace, false, true, true, false, false},
        {sbstAttachFangZi, false, true, true, false, false},
        {sbstTitleBlock, false, false, false, true, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.type));
        EXPECT_EQ(SymbolType_IsBasic(r.type), r.basic);
        EXPECT_EQ(SymbolType_IsAttach(r.type), r.attach);
        EXPECT_EQ(SymbolType_IsAttachments(r.type), r.attachments);
        EXPECT_EQ(SymbolType_IsPage(r.type), r.page);
        EXPECT_EQ(SymbolType_HasRecordColor(r.type), r.recordColor);
    }
    // The title block has ordinal 22, the last one accepted, so 23 and -1 probe just outside and
    // far below the valid range.
    TVyx4SymbolType t = sbstNone;
    EXPECT_TRUE(EnumFromOrd(22, t));
    EXPECT_EQ(t, sbstTitleBlock);
    EXPECT_FALSE(EnumFromOrd(23, t));
    EXPECT_FALSE(EnumFromOrd(-1, t));
}

TEST_F(SymbolBase, InitTakesColourAndAdvanceWidth)
{
    // The page foreground and the record colour differ, so each result shows its source. Attached
    // text and memo take the record's colour; barline and brace take the page's.
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF123456);
    TestRec rec;
    rec.Color = 0xFF00FF00;
    EXPECT_EQ(TestSymbol::Make(sbstBarline, rec)->Color(), 0xFF123456u);
    EXPECT_EQ(TestSymbol::Make(sbstAttachText, rec)->Color(), 0xFF00FF00u);
    EXPECT_EQ(TestSymbol::Make(sbstMemo, rec)->Color(), 0xFF00FF00u);
    EXPECT_EQ(TestSymbol::Make(sbstAttachBrace, rec)->Color(), 0xFF123456u);

    // Only the note asks for the default coefficient and gets 1.75; the barline stays at 0
    // although its hook would answer the same.
    EXPECT_FLOAT_EQ(TestSymbol::Make(sbstNote, rec, 1.75f)->AWCoef(), 1.75f);
    EXPECT_FLOAT_EQ(TestSymbol::Make(sbstBarline, rec, 1.75f)->AWCoef(), 0.0f);
    // A locked width in the record wins over the kind's default, 2.5 against 1.75. It also reaches
    // a meter, which is basic but no note.
    rec.ControlOptions.AWCoef.LockTo(2.5f);
    auto note = TestSymbol::Make(sbstNote, rec, 1.75f);
    EXPECT_FLOAT_EQ(note->AWCoef(), 2.5f);
    EXPECT_TRUE(note->AWCoefIsLocked());
    EXPECT_FLOAT_EQ(TestSymbol::Make(sbstMeter, rec)->AWCoef(), 2.5f);
    // A non-basic kind has no control options, so nothing is locked.
    auto arc = TestSymbol::Make(sbstArc, rec);
    EXPECT_FLOAT_EQ(arc->AWCoef(), 0.0f);
    EXPECT_FALSE(arc->AWCoefIsLocked());
    EXPECT_EQ(arc->GetControlOptionsPtr(), nullptr);
    EXPECT_TRUE(note->NeedUpdate());
}

TEST_F(SymbolBase, LockingAndUnlockingTheAdvanceWidth)
{
    auto s = TestSymbol::Make(sbstNote, TestRec(), 1.5f);
    s->Update(true);
    // Locking copies the coefficient now in force, here the default 1.5, into the record, and the
    // changed record asks for a rebuild.
    s->SetAWCoefIsLocked(true);
    EXPECT_TRUE(s->AWCoefIsLocked());
    EXPECT_FLOAT_EQ(s->SymbolRec.ControlOptions.AWCoef.AWCoef, 1.5f);
    EXPECT_TRUE(s->NeedUpdate());
    // The locked value equals the default, so the width stays at 1.5 after unlocking whichever of
    // the two the base goes back to.
    s->SetAWCoefIsLocked(false);
    EXPECT_FALSE(s->AWCoefIsLocked());
    EXPECT_FLOAT_EQ(s->AWCoef(), 1.5f);

    auto arc = TestSymbol::Make(sbstArc);
    arc->Update(true);
    arc->SetAWCoefIsLocked(true); // nothing to lock
    EXPECT_FALSE(arc->AWCoefIsLocked());
    EXPECT_FALSE(arc->NeedUpdate());
}

TEST_F(SymbolBase, AdvanceWidthInDigitWidths)
{
    auto s = TestSymbol::Make(sbstBarline);
    const TGPSizeF digit = s->DigitSize();
    EXPECT_NEAR(digit.Width, 2.4f, 1e-4f);
    EXPECT_NEAR(digit.Height, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s->AW(), 0.0f);
    // A width in millimetres is stored as a multiple of the digit width: 6.0 / 2.4 = 2.5. The next
    // symbol then starts at 10 + 6 = 16, and zooming by 2 multiplies the coefficient to 5.
    s->SetAW(6.0f);
    EXPECT_NEAR(s->AWCoef(), 2.5f, 1e-5f);
    EXPECT_NEAR(s->AW(), 6.0f, 1e-5f);
    s->SetPos({10.0f, 20.0f});
    EXPECT_NEAR(s->NextSymbolRefPosX(), 16.0f, 1e-5f);
    s->ZoomAWCoef(2.0f);
    EXPECT_NEAR(s->AWCoef(), 5.0f, 1e-5f);

    // A smaller style gives the same width a larger coefficient.
    s->SetSubStyle(nssSmallSize);
    EXPECT_EQ(s->SymbolRec.SubStyle, nssSmallSize);
    const float small = s->DigitSize().Width;
    ASSERT_LT(small, digit.Width);
    s->SetAW(6.0f);
    EXPECT_NEAR(s->AWCoef(), 6.0f / small, 1e-5f);
}

TEST_F(SymbolBase, UpdatesOnlyWhenNeededAndCachesBoxes)
{
    auto s = TestSymbol::Make(sbstBarline);
    // A fresh symbol already needs an update, so even the unforced call builds it. The second
    // unforced call finds nothing to do, and the box queries answer from what is stored.
    s->Update(false);
    EXPECT_EQ(s->Builds, 1);
    EXPECT_EQ(s->BoundsCalcs, 1);
    EXPECT_FALSE(s->NeedUpdate());
    EXPECT_EQ(s->ElementsCount(), 1);
    s->Update(false);
    s->Bounds();
    s->BlackBox();
    EXPECT_EQ(s->Builds, 1);
    EXPECT_EQ(s->BoundsCalcs, 1);

    const TGPRectF box = s->BlackBox();
    EXPECT_FLOAT_EQ(box.X, -1.0f);
    EXPECT_FLOAT_EQ(box.Width, 2.0f);
    s->SetPos({5.0f, 7.0f});
    EXPECT_FALSE(s->NeedUpdate()); // moving only moves the drawing
    // The layout box (-1, -2, 3, 3) moved by (5, 7) starts at (4, 5), and its right edge is 4 + 3
    // = 7. The right position follows this box and not the ink, whose right edge would be 6.
    const TGPRectF withPos = s->BoundsWithPos();
    EXPECT_FLOAT_EQ(withPos.X, 4.0f);
    EXPECT_FLOAT_EQ(withPos.Y, 5.0f);
    EXPECT_FLOAT_EQ(s->RightPos_Self(), 7.0f);
    EXPECT_FLOAT_EQ(s->BlackBoxWithPos().Y, 6.0f);

    // The colour does not enter the built elements, so changing it costs no rebuild, whereas a
    // main style change does.
    s->SetColor(0xFF0000FF);
    s->Update(false);
    EXPECT_EQ(s->Builds, 1);
    s->SetMainStyle(1);
    s->Update(false);
    EXPECT_EQ(s->Builds, 2);
    EXPECT_EQ(s->ElementsCount(), 1); // rebuilt, not appended
    s->Update(true);
    EXPECT_EQ(s->Builds, 3);
}

TEST_F(SymbolBase, HighlightAsksForRebuildAndNeverDropsOne)
{
    auto s = TestSymbol::Make(sbstBarline);
    s->Update(true);
    s->SetHighlighted(false);
    EXPECT_FALSE(s->NeedUpdate());
    s->SetHighlighted(true);
    EXPECT_TRUE(s->NeedUpdate());
    s->Update(false);
    EXPECT_FALSE(s->NeedUpdate());

    // A style change is pending; writing the unchanged highlight must keep it.
    s->SetSubStyle(nssGrace);
    s->SetHighlighted(true);
    EXPECT_TRUE(s->NeedUpdate());
    s->Update(false);
    // Build 1 is the forced update, build 2 follows the highlight and build 3 the style change. A
    // count of 2 would mean that the repeated highlight had cleared the pending request.
    EXPECT_EQ(s->Builds, 3);
}

TEST_F(SymbolBase, HideLevelsByKind)
{
    // Levels at which a note counts as hidden as a whole. At others, such as shlDigitOnly, Hided
    // is false and single slots are hidden when the note is drawn.
    const TVyx4SymbolHideLevel hidingNote[] = {shlAll, shlNote};
    const TVyx4SymbolHideLevel hidingOther[] = {shlAll, shlDurationExclude2, shlDigitOnly2, shlOther};
    for (int level = 0; level < Vyx4SymbolHideLevelCount; ++level) {
        const auto l = TVyx4SymbolHideLevel(level);
        SCOPED_TRACE(level);
        auto note = TestSymbol::Make(sbstNote);
        auto bar = TestSymbol::Make(sbstBarline);
        auto arc = TestSymbol::Make(sbstArc);
        note->SetHideLevel(l);
        bar->SetHideLevel(l);
        arc->SetHideLevel(l);
        EXPECT_EQ(note->HideLevel(), l);
        EXPECT_EQ(bar->HideLevel(), l);
        EXPECT_EQ(note->Hided(), std::find(std::begin(hidingNote), std::end(hidingNote), l) != std::end(hidingNote));
        EXPECT_EQ(bar->Hided(), std::find(std::begin(hidingOther), std::end(hidingOther), l) != std::end(hidingOther));
        // Without control options only "all hidden" is remembered.
        EXPECT_EQ(arc->HideLevel(), l == shlAll ? shlAll : shlNone);
        EXPECT_EQ(arc->Hided(), l == shlAll);
    }
}

TEST_F(SymbolBase, HiddenSymbolInsideABranchKeepsNothing)
{
    auto s = TestSymbol::Make(sbstBarline);
    s->bWithinAttachBranch = true;
    s->SetHideLevel(shlAll);
    // Even a forced update builds nothing here, and the request for an update stays set, so the
    // symbol can still be built once it is shown.
    s->Update(true);
    EXPECT_EQ(s->ElementsCount(), 0);
    EXPECT_EQ(s->Builds, 0);
    EXPECT_TRUE(s->NeedUpdate());

    // A note of a branch is still built: its hidden slots are drawn faintly.
    auto note = TestSymbol::Make(sbstNote);
    note->bWithinAttachBranch = true;
    note->SetHideLevel(shlAll);
    note->Update(true);
    EXPECT_EQ(note->ElementsCount(), 7);
}

TEST_F(SymbolBase, ElementsFromPathItemsAndBack)
{
    auto s = TestSymbol::Make(sbstArc);
    // Building first puts the standard square at index 0, and the two lines are appended after it.
    // An Update after the adding would rebuild the list and lose them, so the test reads the
    // elements without one.
    s->Update(true);
    TVyx4SymbolPathItems items;
    IGPGraphicsPath line = GpPath::create();
    line->addLine(0, 0, 3, 0);
    TrecVyx4SymbolPathItem dashed;
    // The pattern lengths given here do not survive the round trip: 2.0 and 2.0 go in, 1.2 and 0.9
    // come back, while the pen width of 0.3 is kept.
    dashed.InitializeToStroke_Dashed(line, 0.3f, 2.0f, 2.0f);
    items.push_back(dashed);
    SymbolPathes_AddStroke_Solid(items, line, 0.4f);
    s->AddElementsFromSymbolPathes(items);
    EXPECT_TRUE(s->NeedUpdate());
    ASSERT_EQ(s->ElementsCount(), 3);
    // Both items and this test hold the same path object, so the element must own a different one;
    // otherwise a later change to the line would alter the symbol.
    EXPECT_NE(dynamic_cast<TVyx4SymbolElementStrokePath *>(s->ReadElement(1))->Path(), line);

    TVyx4SymbolPathItems back;
    // The list starts with five stale entries, so a result of three shows that the call replaces
    // the content and does not append to it.
    back.resize(5);
    s->GetSymbolPathes(back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_FALSE(back[0].IsStroke());
    EXPECT_TRUE(back[1].IsDashed());
    EXPECT_FLOAT_EQ(back[1].PenWidth, 0.3f);
    EXPECT_FLOAT_EQ(back[1].DashPatternLength_Solid, 1.2f); // the standard pattern
    EXPECT_FLOAT_EQ(back[1].DashPatternLength_Gap, 0.9f);
    EXPECT_TRUE(back[2].IsStroke());
    EXPECT_FALSE(back[2].IsDashed());
    EXPECT_FLOAT_EQ(back[2].PenWidth, 0.4f);
    EXPECT_THROW(s->ReadElement(3), std::out_of_range);
}

using kvtest::ExpectRect;

TEST_F(SymbolBase, BlackBoxJoinsOnlyInk)
{
    auto s = TestSymbol::Make(sbstArc);
    s->Builder = [](TestSymbol &t) {
        // The two squares span (5, 5) to (6, 6) and (7, 4) to (9, 5), which join to (5, 4, 4, 2).
        // The line at y = 9 starts at x = 2 and would stretch the box to the left and downwards if
        // it counted.
        IGPGraphicsPath a = GpPath::create();
        a->addRectangle(5.0f, 5.0f, 1.0f, 1.0f);
        t.AddElement_FillPath(a);
        t.AddElement_FillPath(nullptr); // an empty slot
        TVyx4SymbolPathItems line;
        IGPGraphicsPath l = GpPath::create();
        l->addLine(2.0f, 9.0f, 4.0f, 9.0f); // no area without its pen
        SymbolPathes_InitStroke_Solid(l, line, 0.5f);
        t.AddElementsFromSymbolPathes(line);
        IGPGraphicsPath b = GpPath::create();
        b->addRectangle(7.0f, 4.0f, 2.0f, 1.0f);
        t.AddElement_FillPath(b);
    };
    s->Update(true);
    ASSERT_EQ(s->ElementsCount(), 4);
    // Far from the reference point, which the box must not reach out to.
    ExpectRect(s->BlackBox(), 5.0f, 4.0f, 4.0f, 2.0f, 1e-4);
    s->SetPos({1.0f, 2.0f});
    ExpectRect(s->BlackBoxWithPos(), 6.0f, 6.0f, 4.0f, 2.0f, 1e-4);

    // Nothing with ink: the box stays empty.
    s->Builder = [](TestSymbol &t) { t.AddElement_FillPath(nullptr); };
    s->Update(true);
    EXPECT_TRUE(GPRect_IsEmptyArea(s->BlackBox()));
}

TEST_F(SymbolBase, AutoColourOnlyFromRecordsThatCarryAColour)
{
    // The record's flag matters only for kinds that carry a colour of their own, which is why
    // attached text appears with both values.
    const struct
    {
        TVyx4SymbolType type;
        bool recordFlag, autoColor;
    } rows[] = {
        {sbstAttachText, false, false}, {sbstAttachText, true, true}, {sbstMemo, false, false},
        // Kinds without a record colour are always automatic, whatever they would answer.
        {sbstAttachBrace, false, true}, {sbstNote, false, true}, {sbstArc, false, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.type));
        TestRec rec;
        rec.bAutoColor = r.recordFlag;
        EXPECT_EQ(TestSymbol::Make(r.type, rec)->IsAutoColor(), r.autoColor);
    }
}

TEST_F(SymbolBase, NoteHooksAreAskedOfNotesOnly)
{
    // The stand-in's hooks would answer for any kind.
    auto bar = TestSymbol::Make(sbstBarline, TestRec(), 1.75f);
    EXPECT_FLOAT_EQ(bar->AWCoef(), 0.0f);
    bar->Update(true);
    bar->SetAWCoef(2.0f);
    // Zooming works on the value just set: 2 x 2 = 4. For a kind that is no note, neither step
    // calls the respacing hook.
    bar->ZoomAWCoef(2.0f);
    EXPECT_FLOAT_EQ(bar->AWCoef(), 4.0f);
    EXPECT_EQ(bar->Respaces, 0);
    EXPECT_FALSE(bar->NeedUpdate()); // a width alone moves only the next symbol

    auto note = TestSymbol::Make(sbstNote, TestRec(), 1.75f);
    EXPECT_EQ(note->Respaces, 1); // the default width re-spaces the right marks
    note->Update(true);
    note->SetAWCoef(2.0f);
    EXPECT_TRUE(note->NeedUpdate());
    note->Update(false);
    note->ZoomAWCoef(0.5f);
    EXPECT_FLOAT_EQ(note->AWCoef(), 1.0f);
    EXPECT_TRUE(note->NeedUpdate());
    // One call comes from Init, one from SetAWCoef and one from ZoomAWCoef; the updates in between
    // add none. For a note a width change moves its own marks, so unlike the barline it needs a
    // rebuild.
    EXPECT_EQ(note->Respaces, 3);
}

TEST_F(SymbolBase, HideLevelChangeAsksForRebuild)
{
    auto note = TestSymbol::Make(sbstNote);
    note->Update(true);
    // Writing the level a symbol already has is no change and must not trigger a rebuild.
    note->SetHideLevel(shlNone);
    EXPECT_FALSE(note->NeedUpdate());
    note->SetHideLevel(shlDigitOnly);
    EXPECT_TRUE(note->NeedUpdate());
    note->Update(false);
    note->SetHideLevel(shlDigitOnly);
    EXPECT_FALSE(note->NeedUpdate());

    // Without control options only "all hidden" is a change.
    auto arc = TestSymbol::Make(sbstArc);
    arc->Update(true);
    arc->SetHideLevel(shlDigitOnly);
    EXPECT_FALSE(arc->NeedUpdate());
    arc->SetHideLevel(shlAll);
    EXPECT_TRUE(arc->NeedUpdate());

    // A symbol of a branch hidden after it was built drops its elements at the next update.
    auto bar = TestSymbol::Make(sbstBarline);
    bar->bWithinAttachBranch = true;
    bar->Update(false);
    ASSERT_EQ(bar->ElementsCount(), 1);
    bar->SetHideLevel(shlAll);
    bar->Update(false);
    EXPECT_EQ(bar->ElementsCount(), 0);
}

TEST_F(SymbolBase, WidthsAndLyricsFromTheLayoutResults)
{
    auto s = TestSymbol::Make(sbstNote, TestRec(), 2.0f);
    // The layout results are filled in by hand, so the expected values follow directly: left width
    // 1.5, right width -1.5 + 5 = 3.5, right position 10 + 3.5 = 13.5. The next symbol's position
    // ignores this box and uses the coefficient: 10 + 2 x 2.4 = 14.8.
    s->CalcInfo.Bounds_Total.Layout = TGPRectF(-1.5f, -4.0f, 5.0f, 6.0f);
    s->CalcInfo.DV.DV = 0.5f;
    s->SetPos({10.0f, 3.0f});
    EXPECT_FLOAT_EQ(s->LeftWidth(), 1.5f);
    EXPECT_FLOAT_EQ(s->RightWidth(), 3.5f);
    EXPECT_FLOAT_EQ(s->RightPos_Total(), 13.5f);
    EXPECT_NEAR(s->NextSymbolRefPosX(), 10.0f + 2.0f * 2.4f, 1e-4f);
    EXPECT_FLOAT_EQ(s->GetDV(), 0.5f);
    s->SetMinAWCoef(1.25f);
    EXPECT_FLOAT_EQ(s->MinAWCoef(), 1.25f);

    EXPECT_FALSE(s->WithLyric());
    s->CalcInfo.AttachmentsInfo_ForWrite().Lyrics.AddAttachIndexToArray(4);
    s->CalcInfo.AttachmentsInfo_ForWrite().Lyrics.Bounds.Layout = TGPRectF(-2.0f, 5.0f, 4.0f, 3.0f);
    EXPECT_TRUE(s->WithLyric());
    ExpectRect(s->GetLyricBounds(), -2.0f, 5.0f, 4.0f, 3.0f, 1e-4);

    // Init starts the layout results afresh.
    s->Init(TestRec(s->SymbolRec));
    EXPECT_FALSE(s->WithLyric());
    EXPECT_FLOAT_EQ(s->GetDV(), 0.0f);
}

TEST_F(SymbolBase, StyleWritersReachTheRecordAndAskForRebuild)
{
    auto s = TestSymbol::Make(sbstBarline);
    s->Update(true);
    // The index reaches the record through ApplyNoteStyleIndex, but the symbol's own MainStyle and
    // SubStyle keep their initial values.
    s->SetNoteStyleIndex(TrecVyx4NoteStyleIndex::Create(2, nssGrace));
    EXPECT_TRUE(s->NeedUpdate());
    EXPECT_EQ(s->NoteStyleIndex().MainStyle, 2);
    EXPECT_EQ(s->SymbolRec.SubStyle, nssGrace);
    // The index is kept apart from the styles that size the symbol.
    EXPECT_EQ(s->MainStyle(), 0);
    EXPECT_EQ(s->SubStyle(), nssNormal);
}

class SymbolBaseNote : public SymbolBase
{
protected:
    void SetUp() override
    {
        SymbolBase::SetUp();
        // Assigned after the base SetUp, so nothing done there can replace this graphics object
        // before a real note is built.
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TEST_F(SymbolBaseNote, QuarterNoteBlackBoxIsItsDigit)
{
    TrecVyx4SymbolNote rec;
    ASSERT_TRUE(ABC_ParseNoteToSymbolRec(QStringLiteral("5"), rec));
    auto note = SymbolNote_CreateFromRec(rec);
    // No Update is needed first, since the factory returns a note whose seven slots are already
    // built. For a plain note the other slots must add nothing, so the whole box has to equal that
    // of slot 0.
    ASSERT_EQ(note->ElementsCount(), 7);
    TGPRectF digit(0, 0, 0, 0);
    note->ReadElement(0)->GetBlackBox(digit);
    ASSERT_FALSE(GPRect_IsEmptyArea(digit));
    const TGPRectF box = note->BlackBox();
    ExpectRect(box, digit.X, digit.Y, digit.Width, digit.Height, 1e-4);
    // The ink lies inside the layout bounds of the digit.
    const TGPRectF bounds = note->Bounds();
    ExpectRect(bounds, -1.2f, -3.0f, 2.4f, 3.0f, 1e-4);
    EXPECT_GE(box.X, bounds.X - 1e-4f);
    EXPECT_LE(box.X + box.Width, bounds.X + bounds.Width + 1e-4f);
}

// ---------------------------------------------------------------------------------
// Colours, probed on a 10 px/mm image

struct Canvas
{
    IGPBitmap bmp;
    IGPGraphics g;
    Canvas()
    {
        bmp = GpBitmap::create(100, 100);
        // 254 dots per inch divided by 25.4 mm gives 10 pixels per millimetre, so the 100 x 100
        // image is a page of 10 x 10 mm. Anything further out cannot be probed.
        bmp->setResolution(254.0f, 254.0f);
        g = GpGraphics::forImage(bmp);
        g->clear(0xFFFFFFFF);
        g->setPageUnit(UnitMillimeter);
    }
    // The pixel at a page position in millimetres.
    TGPColor At(float x, float y) const { return bmp->getPixel(int(x * 10.0f), int(y * 10.0f)); }
};

// Colour over white.
TGPColor OverWhite(TGPColor c)
{
    // Blends each channel with 255 by alpha; adding 127 before the division rounds to the nearest
    // step. For 0x600000FF alpha is 96, so red and green become 255 x 159 / 255 = 159 and blue
    // stays 255.
    const int a = ColorAlpha(c);
    auto ch = [a](int v) { return uint8_t((v * a + 255 * (255 - a) + 127) / 255); };
    return MakeColor(ch(ColorRed(c)), ch(ColorGreen(c)), ch(ColorBlue(c)));
}

// The same blend over a given background. The alpha of the bottom colour is ignored, so it must be
// opaque, and the order of the arguments matters.
TGPColor Over(TGPColor top, TGPColor bottom)
{
    const int a = ColorAlpha(top);
    auto ch = [a](int t, int b) { return uint8_t((t * a + b * (255 - a) + 127) / 255); };
    return MakeColor(ch(ColorRed(top), ColorRed(bottom)), ch(ColorGreen(top), ColorGreen(bottom)),
                     ch(ColorBlue(top), ColorBlue(bottom)));
}

::testing::AssertionResult Near(TGPColor actual, TGPColor expected)
{
    const int d = std::max({std::abs(ColorRed(actual) - ColorRed(expected)),
                            std::abs(ColorGreen(actual) - ColorGreen(expected)),
                            std::abs(ColorBlue(actual) - ColorBlue(expected)),
                            std::abs(ColorAlpha(actual) - ColorAlpha(expected))});
    // Two steps per channel leave room for rounding differences between the drawing code and the
    // blend helpers.
    if (d <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << actual << " != " << expected;
}

constexpr TGPColor kWhite = 0xFFFFFFFF;
constexpr TGPColor kRed = 0xFFFF0000;

TEST_F(SymbolBase, DrawsAtItsPositionAndScale)
{
    Canvas c;
    auto s = TestSymbol::Make(sbstBarline);
    // A barline starts with the page foreground and not with a record colour, so red has to be set
    // explicitly.
    s->SetColor(kRed);
    s->Update(true);
    s->SetPos({5.0f, 5.0f});
    s->Draw(c.g, 2.0f, 2.0f); // the square covers (3, 3) to (7, 7)
    EXPECT_TRUE(Near(c.At(3.5f, 3.5f), kRed));
    EXPECT_TRUE(Near(c.At(6.5f, 6.5f), kRed));
    EXPECT_TRUE(Near(c.At(2.5f, 5.0f), kWhite));
    EXPECT_TRUE(Near(c.At(7.5f, 5.0f), kWhite));
    s->Draw(nullptr, 1.0f, 1.0f); // nothing to draw on

    // The graphics' own transform is left as it was.
    IGPGraphicsPath dot = GpPath::create();
    dot->addRectangle(0.0f, 0.0f, 1.0f, 1.0f);
    // Drawn at the origin without scale. If Draw left its shift by (5, 5) or its factor of 2 in
    // place, the dot would land elsewhere and the pixel at (0.5, 0.5) would stay white.
    c.g->fillPath(GpBrush(0xFF000000), *dot);
    EXPECT_TRUE(Near(c.At(0.5f, 0.5f), 0xFF000000));
}

TEST_F(SymbolBase, HighlightColours)
{
    const TrecVyx4ViewStatus &view = ViewStatus();
    EXPECT_EQ(view.Color_HighlightForeGnd, 0xFFF0F8FFu);
    EXPECT_EQ(view.Color_HighlightBackGnd, 0x800000FFu);

    for (TVyx4SymbolType type : {sbstNote, sbstBarline}) {
        SCOPED_TRACE(int(type));
        Canvas c;
        auto s = TestSymbol::Make(type);
        s->SetColor(kRed);
        s->SetHighlighted(true);
        s->Update(false);
        s->SetPos({5.0f, 5.0f});
        s->Draw(c.g, 1.0f, 1.0f);
        // The background colour is half transparent, so the bitmap shows its blend with white,
        // about (127, 127, 255), and not the colour itself.
        const TGPColor back = Over(view.Color_HighlightBackGnd, kWhite);
        EXPECT_TRUE(Near(c.At(5.0f, 3.5f), back));                       // bounds, no ink
        EXPECT_TRUE(Near(c.At(5.0f, 5.0f), view.Color_HighlightForeGnd)); // ink
        EXPECT_TRUE(Near(c.At(5.0f, 7.5f), kWhite));                     // outside
    }

    // Edited in place: black on a light veil.
    Canvas c;
    auto s = TestSymbol::Make(sbstText);
    // In this state the ink-free strip at (5, 3.5), which an ordinary highlight turns blue, has to
    // stay within two steps of white.
    s->bWithinSymbolEditStatus = true;
    s->SetHighlighted(true);
    s->Update(false);
    s->SetPos({5.0f, 5.0f});
    s->Draw(c.g, 1.0f, 1.0f);
    EXPECT_TRUE(Near(c.At(5.0f, 5.0f), 0xFF000000));
    EXPECT_TRUE(Near(c.At(5.0f, 3.5f), kWhite));
}

TEST_F(SymbolBase, KindTints)
{
    const TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    const struct
    {
        TVyx4SymbolType type;
        bool verseStart;
        // The back colour is what the ink-free strip must show. The return's ink is already
        // blended with white here because it ignores the red set below and is drawn in a
        // translucent blue of its own.
        TGPColor ink, back;
    } rows[] = {
        {sbstReturn, false, OverWhite(0x600000FF), kWhite},
        {sbstAttachText, false, kRed, OverWhite(aux.Color_AttachmentsSymbol)},
        {sbstMemo, false, kRed, OverWhite(aux.Color_PageSymbol)},
        {sbstBarline, true, kRed, OverWhite(aux.Color_LyricVerseStart)},
        {sbstArc, false, kRed, kWhite},
    };
    EXPECT_EQ(aux.Color_AttachmentsSymbol, 0x20A52A2Au);
    EXPECT_EQ(aux.Color_PageSymbol, 0x30FFFF00u);
    EXPECT_EQ(aux.Color_LyricVerseStart, 0x60808080u);
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.type));
        Canvas c;
        TestRec rec;
        rec.Color = kRed;
        auto s = TestSymbol::Make(r.type, rec);
        // Needed for barline and arc, which ignore the record's colour; attached text and memo
        // would be red without it.
        s->SetColor(kRed);
        // Has to follow Make, because Init resets the layout results and would clear the flag.
        s->CalcInfo.bIsLyricVerseStart = r.verseStart;
        s->Update(false);
        s->SetPos({5.0f, 5.0f});
        s->Draw(c.g, 1.0f, 1.0f);
        EXPECT_TRUE(Near(c.At(5.0f, 3.5f), r.back));
        // The ink is drawn over the tint.
        EXPECT_TRUE(Near(c.At(5.0f, 5.0f), r.type == sbstReturn ? r.ink : Over(r.ink, r.back)));
    }
}

TEST_F(SymbolBase, ReturnIsDrawnOnlyWhileShown)
{
    // KindTints draws the same symbol with the flag untouched and finds its ink, so the white
    // pixel here comes from the flag alone.
    ViewStatus().AuxInfo.bShowReturnSymbol = false;
    Canvas c;
    auto s = TestSymbol::Make(sbstReturn);
    s->Update(false);
    s->SetPos({5.0f, 5.0f});
    s->Draw(c.g, 1.0f, 1.0f);
    EXPECT_TRUE(Near(c.At(5.0f, 5.0f), kWhite));
}

TEST_F(SymbolBase, HiddenPartsAreFaintOrInvisible)
{
    for (bool showHidden : {true, false}) {
        SCOPED_TRACE(showHidden);
        ViewStatus().AuxInfo.bShowHidedSymbol = showHidden;
        // Hidden ink keeps its colour at alpha 0x20: red over white gives about (255, 223, 223).
        // With hidden symbols switched off nothing may be drawn.
        const TGPColor faint = showHidden ? OverWhite(0x20FF0000) : kWhite;

        // A note hides slot by slot: at "Other" only its digit (slot 0) stays.
        Canvas c;
        auto note = TestSymbol::Make(sbstNote);
        note->SetColor(kRed);
        note->SetHideLevel(shlNote);
        note->Update(false);
        note->SetPos({2.0f, 5.0f});
        note->Draw(c.g, 1.0f, 1.0f);
        EXPECT_TRUE(Near(c.At(2.0f, 5.0f), faint)); // every slot hidden at this level
        // Slot centres lie at 2 + 2i, so slots 1 to 3 are probed at 4, 6 and 8. Slot 4 would be
        // centred at 10, just off the canvas.
        for (int i = 1; i < 7 && 2.0f + 2.0f * float(i) < 10.0f; ++i)
            EXPECT_TRUE(Near(c.At(2.0f + 2.0f * float(i), 5.0f), faint));

        // A new canvas for each symbol keeps translucent ink from blending with what an earlier
        // one left behind.
        Canvas c2;
        auto digitOnly = TestSymbol::Make(sbstNote);
        digitOnly->SetColor(kRed);
        digitOnly->SetHideLevel(shlDigitOnly);
        digitOnly->Update(false);
        digitOnly->SetPos({2.0f, 5.0f});
        digitOnly->Draw(c2.g, 1.0f, 1.0f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Bit i of the mask set means that slot i is hidden, so the expectation follows the
            // same table for each of the four slots that fit on the canvas.
            const bool hidden = (HideLevel_GetNoteSlotMask(shlDigitOnly) >> i) & 1u;
            EXPECT_TRUE(Near(c2.At(2.0f + 2.0f * float(i), 5.0f), hidden ? faint : kRed));
        }

        // A barline at "Other" is not hidden; at "None" it is.
        Canvas c3;
        auto bar = TestSymbol::Make(sbstBarline);
        bar->SetColor(kRed);
        bar->SetHideLevel(shlNote);
        bar->Update(false);
        bar->SetPos({3.0f, 5.0f});
        bar->Draw(c3.g, 1.0f, 1.0f);
        EXPECT_TRUE(Near(c3.At(3.0f, 5.0f), kRed));
        // There is no Update between this change and the next Draw, yet the symbol must already
        // appear hidden. The move to x = 7 keeps the probe clear of the red square drawn around x
        // = 3.
        bar->SetHideLevel(shlAll);
        bar->SetPos({7.0f, 5.0f});
        bar->Draw(c3.g, 1.0f, 1.0f);
        EXPECT_TRUE(Near(c3.At(7.0f, 5.0f), faint));
    }
}

TEST_F(SymbolBase, StyleDefaultsFromTheDocument)
{
    DocOptions().NoteMainStyle_Default = 3;
    DocOptions().NoteSubStyle_Default = nssItalicNormal;
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF010203);
    auto s = TestSymbol::Make(sbstNote);
    // The note has already taken the new foreground in Init, so it is first made red; otherwise
    // the return to the default colour could not be seen.
    s->SetColor(kRed);
    s->Update(true);
    s->UpdateColorAndStyleToDefault();
    EXPECT_EQ(s->Color(), 0xFF010203u);
    EXPECT_EQ(s->MainStyle(), 3);
    EXPECT_EQ(s->SubStyle(), nssItalicNormal);
    EXPECT_EQ(s->SymbolRec.SubStyle, nssItalicNormal);
    EXPECT_TRUE(s->NeedUpdate());
    // Compared by address: the symbol must refer to the very style object that the lookup returns
    // for main style 3 and this sub style.
    EXPECT_EQ(s->PureNoteStylePtr(), GetPureNoteStylePtr_ByStyles(3, nssItalicNormal));
}

} // namespace
