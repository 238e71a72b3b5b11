#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "platform/gp/GpBitmap.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.SymbolNote.Create.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class NoteSymbol : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

using kvtest::SameRect;

TrecVyx4SymbolNote Rec(const QString &token)
{
    TrecVyx4SymbolNote rec;
    EXPECT_TRUE(ABC_ParseNoteToSymbolRec(token, rec)) << token.toStdString();
    return rec;
}

TGPRectF ElementBox(TVyx4Symbol &s, int i)
{
    TGPRectF r(0, 0, 0, 0);
    s.ReadElement(i)->GetBlackBox(r);
    return r;
}

// Which of the seven elements hold ink.
std::string Filled(TVyx4Symbol &s)
{
    std::string out;
    for (int i = 0; i < s.ElementsCount(); ++i)
        out += GPRect_IsEmptyArea(ElementBox(s, i)) ? '-' : 'x';
    return out;
}

TEST_F(NoteSymbol, MarksOfSingleNotes)
{
    DocOptions().bAutoBeam = false;
    const struct
    {
        const char *token;
        const char *filled;
        int slot;
        TGPRectF box;
    } rows[] = {
        {"5", "x------", -1, {}},
        {"5_", "x--x---", 3, {-0.96f, 0.645f, 1.92f, 0.21f}},
        {"5-", "x----x-", -1, {}}, // its line follows the advance width
        {"#5'", "xxx----", -1, {}},
        {"5,__", "x-xx---", 3, {-0.96f, 0.645f, 1.92f, 0.81f}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.token);
        auto note = SymbolNote_CreateFromRec(Rec(row.token));
        ASSERT_EQ(note->ElementsCount(), 7);
        EXPECT_FALSE(note->NeedUpdate());
        EXPECT_EQ(Filled(*note), row.filled);
        if (row.slot >= 0) {
            EXPECT_TRUE(SameRect(ElementBox(*note, row.slot), row.box, 5e-4));
        }
    }
    auto quarter = SymbolNote_CreateFromRec(Rec("5"));
    EXPECT_TRUE(SameRect(quarter->Bounds(), {-1.2f, -3.0f, 2.4f, 3.0f}, 5e-4));
    EXPECT_TRUE(SameRect(quarter->CalcInfo.Bounds_Self.Layout, {-1.2f, -3.0f, 2.4f, 3.0f}, 5e-4));
    EXPECT_EQ(quarter->GetDuration(), sd4th);
}

TEST_F(NoteSymbol, RightMarksFollowTheAdvanceWidth)
{
    // A half note's line sits in the middle of its advance width.
    auto half = SymbolNote_CreateFromRec(Rec("5-"));
    const float aw = half->AWCoef();
    EXPECT_FLOAT_EQ(aw, DocOptions().Param_HorzSpacing_AW.GetAWCoef(2.0f));
    TGPRectF line = ElementBox(*half, 5);
    EXPECT_NEAR(line.X + line.Width / 2.0f, aw / 2.0f * 2.4f, 1e-4f);
    half->SetAWCoef(2.0f);
    EXPECT_TRUE(half->NeedUpdate());
    half->Update(false);
    EXPECT_TRUE(SameRect(ElementBox(*half, 5), {1.44f, -1.725f, 1.92f, 0.45f}, 5e-4));

    // A dotted quarter's dot at its default place (0.9 digit widths) once the width
    // reaches 1.8; closer with less room.
    auto dotted = SymbolNote_CreateFromRec(Rec("5."));
    dotted->SetAWCoef(1.8f);
    dotted->Update(false);
    EXPECT_TRUE(SameRect(ElementBox(*dotted, 4), {1.785f, -1.575f, 0.75f, 0.75f}, 5e-4));
    dotted->SetAWCoef(1.0f);
    dotted->Update(false);
    EXPECT_NEAR(ElementBox(*dotted, 4).X, 0.5f * 2.4f - 0.375f, 1e-4f);

    // A locked spacing is kept when the width changes, but not when it is zoomed.
    TrecVyx4SymbolNote rec = Rec("5--");
    rec.ControlOptions.AWCoef.LockTo(3.0f);
    rec.ControlOptions.AWCoef.RightLineSpacingCoefArray.fill(0.5f);
    auto locked = SymbolNote_CreateFromRec(rec);
    EXPECT_FLOAT_EQ(locked->AWCoef(), 3.0f);
    EXPECT_FLOAT_EQ(locked->SymbolRec.MainNote.Options.RightLineSpacingCoefArray[0], 0.5f);
    locked->SetAWCoef(5.0f);
    EXPECT_FLOAT_EQ(locked->SymbolRec.MainNote.Options.RightLineSpacingCoefArray[0], 0.5f);
    locked->ZoomAWCoef(2.0f);
    EXPECT_FLOAT_EQ(locked->AWCoef(), 10.0f);
    EXPECT_FLOAT_EQ(locked->SymbolRec.MainNote.Options.RightLineSpacingCoefArray[1], 1.0f);
}

TEST_F(NoteSymbol, UnderlinesUnderAutomaticBeams)
{
    ASSERT_TRUE(DocOptions().bAutoBeam);
    auto eighth = SymbolNote_CreateFromRec(Rec("5_"));
    EXPECT_EQ(Filled(*eighth), "x------");
    eighth->SetHideLevel(shlAll);
    eighth->Update(true);
    EXPECT_EQ(Filled(*eighth), "x--x---"); // kept to be drawn faded

    // Inside a branch the hidden slots are left out too.
    auto branch = SymbolNote_CreateFromRec(Rec("#5'_"));
    branch->bWithinAttachBranch = true;
    branch->SetHideLevel(shlDigitOnly);
    branch->Update(true);
    std::string expected = "xxx----";
    for (int i = 0; i < 7; ++i)
        if ((HideLevel_GetNoteSlotMask(shlDigitOnly) >> i) & 1u)
            expected[size_t(i)] = '-';
    EXPECT_EQ(Filled(*branch), expected);
}

TEST_F(NoteSymbol, ChordsAndGraceGroups)
{
    DocOptions().bAutoBeam = false;
    auto chord = SymbolNote_CreateFromRec(Rec("[135]_"));
    ASSERT_TRUE(chord->SymbolRec.IsChord());
    EXPECT_EQ(chord->ElementsCount(), 7);
    EXPECT_EQ(Filled(*chord), "x--x---");
    // The digits stack upwards above the lowest pitch.
    EXPECT_LT(ElementBox(*chord, 0).Y, -2.0f * chord->SymbolRec.GetNoteStylePtr_Chord()->GetDigitHeight());

    // Common right lines of a chord live in the right-dot slot.
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsAllCommon_AllMiddle);
    TrecVyx4SymbolNote rec = Rec("[15]--");
    auto common = SymbolNote_CreateFromRec(rec);
    EXPECT_EQ(Filled(*common), "x---x--");
    DocOptions().Param_Chord.SetChordRightDurationStyle(crdsAllNoCommon);
    auto own = SymbolNote_CreateFromRec(rec);
    EXPECT_EQ(Filled(*own), "x------");
    EXPECT_GT(ElementBox(*own, 0).GetRight(), 2.4f);

    // A grace group sits left of the note and carries its arc.
    auto grace = SymbolNote_CreateFromRec(Rec("{12}5"));
    EXPECT_EQ(Filled(*grace), "x-----x");
    const TGPRectF g = ElementBox(*grace, 6);
    EXPECT_LT(g.GetRight(), -1.2f + 0.01f);
    EXPECT_LT(g.Y, -3.0f);
    EXPECT_LE(grace->Bounds().X, g.X + 0.01f);
    auto after = SymbolNote_CreateFromRec(Rec("{;12}5"));
    EXPECT_GT(ElementBox(*after, 6).X, 1.2f - 0.01f);
}

TEST_F(NoteSymbol, FromTheNoteToken)
{
    TrecVyx4ABCParseInfo_Note info;
    int32_t end = -1;
    const QString text = QStringLiteral("((5_.{C:2.5}))");
    ASSERT_TRUE(ABC_ParseNote(text, TQvRange::Create(0, int32_t(text.size())), info, end));
    auto note = ABC_CreateSymbolNote(&info);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->IsNote());
    EXPECT_EQ(note->ElementsCount(), 0); // not updated yet
    EXPECT_EQ(note->SymbolRec.GetDuration(), sd8thDot);
    EXPECT_FLOAT_EQ(note->AWCoef(), 2.5f);
    EXPECT_EQ(note->ABCAttachmentsInfo().ArcInfo.ArcStartings.size(), 2u);
    EXPECT_EQ(note->ABCAttachmentsInfo().ArcInfo.ArcEndings, 2);
    note->Update(false);
    EXPECT_EQ(note->ElementsCount(), 7);

    TrecVyx4ABCParseInfo_Note invalid;
    invalid.SetToInvalid();
    EXPECT_FALSE(ABC_CreateSymbolNote(&invalid));
    EXPECT_FALSE(ABC_CreateSymbolNote(nullptr));
}


TEST_F(NoteSymbol, DrumCharacterUnderlinesSpanTheCharacter)
{
    TrecVyx4SymbolNote plain = Rec("5_");
    TGPRectF r, expected;
    plain.GetBounds_Underline(0, r);
    plain.MainNote.GetBounds_Underline(0, expected);
    EXPECT_TRUE(SameRect(r, expected, 5e-4));
    plain.GetBounds_Underline(1, r);
    EXPECT_TRUE(SameRect(r, {0, 0, 0, 0}, 5e-4));

    TrecVyx4SymbolNote drum = Rec("5_");
    TrecVyx4Pitch pitch;
    pitch.Initialize_ToDrumPitch(u'W', false);
    drum.SetMainNotePitch(pitch);
    ASSERT_TRUE(drum.IsCharDrum());
    drum.GetBounds_Underline(0, r);
    EXPECT_NEAR(r.Y, expected.Y, 1e-5f);
    EXPECT_NEAR(r.Height, expected.Height, 1e-5f);
    EXPECT_GT(r.Width, 0.0f);
    EXPECT_NEAR(r.X + r.Width / 2.0f, 0.0f, 0.05f); // centred under the character
}


TEST_F(NoteSymbol, GraceArcBand)
{
    IGPGraphicsPath arc;
    CreatePath_GraceArc(nullptr, {0.0f, 0.0f}, false, arc, 0.2f, 1.0f, 2.0f);
    EXPECT_TRUE(SameRect(arc->getBounds(), {-0.1f, 0.0f, 2.1f, 1.1f}, 5e-4)); // down and to the right
    CreatePath_GraceArc(nullptr, {0.0f, 0.0f}, true, arc, 0.2f, 1.0f, 2.0f);
    EXPECT_TRUE(SameRect(arc->getBounds(), {-2.0f, 0.0f, 2.1f, 1.1f}, 5e-4)); // down and to the left
    EXPECT_TRUE(arc->isVisible({-0.586f, 0.707f})); // on the arc's line, at 45 degrees
    EXPECT_FALSE(arc->isVisible({-1.0f, 0.3f}));   // inside the curve
}

// The arc hangs under the group's middle, sqrt(n) * 0.3 grace digit heights deep, deeper
// when the middle pitch of an even group is low.
TEST_F(NoteSymbol, GraceArcDepth)
{
    const struct
    {
        const char *token;
        float octaveExtraCoef;
    } rows[] = {{"{12}5", 0.0f}, {"{1234}5", 0.0f}, {"{11,}5", 0.1f}, {"{11,,}5", 0.33f}, {"{11,,,}5", 0.5f}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.token);
        const TrecVyx4SymbolNote rec = Rec(row.token);
        const int n = int(rec.GraceNote.Pitches.size());
        TrecVyx4PureNote first;
        rec.GetGracePureNote(0, first);
        const TrecVyx4PureNoteStyle &S = *first.GetStylePtr();
        const float t = S.GetUnderLineHeight();
        const float h = std::sqrt(float(n)) * S.GetDigitHeight() * 0.3f + DigitCoefY_ToSize(row.octaveExtraCoef);
        IGPGraphicsPath path;
        CreatePath_Grace(GpGraphics::measuringOnly(), rec, true, path);
        ASSERT_TRUE(path);
        EXPECT_NEAR(path->getBounds().GetBottom(), first.GetUnderlineBottom() + 0.8f * t + h + t / 2.0f, 0.001f);

        // Placed, the group ends the gap left of the note.
        float width = 0.0f;
        TGPRectF unplaced;
        rec.GetBounds_Grace(width, true, unplaced);
        IGPGraphicsPath placed;
        CreatePath_Grace(GpGraphics::measuringOnly(), rec, false, placed);
        const TGPPointF pos = rec.GetGracePos();
        EXPECT_NEAR(placed->getBounds().X, path->getBounds().X + pos.X, 0.001f);
    }
}

// Colours, probed on a 10 px/mm image.
TEST_F(NoteSymbol, DrawnColours)
{
    auto draw = [](TVyx4SymbolNote &note, bool showHidden) {
        ViewStatus().AuxInfo.bShowHidedSymbol = showHidden;
        IGPBitmap bmp = GpBitmap::create(60, 60);
        bmp->setResolution(254.0f, 254.0f);
        IGPGraphics g = GpGraphics::forImage(bmp);
        g->clear(0xFFFFFFFF);
        g->setPageUnit(UnitMillimeter);
        note.SetPos({3.0f, 4.0f});
        note.Draw(g, 1.0f, 1.0f);
        return bmp;
    };
    // Darkest pixel of the digit's box, and a pixel of the box without ink.
    auto probe = [](const IGPBitmap &bmp, TGPColor &ink, TGPColor &empty) {
        ink = 0xFFFFFFFF;
        empty = 0;
        for (int y = 10; y < 40; ++y)
            for (int x = 18; x < 42; ++x) {
                const TGPColor c = bmp->getPixel(x, y);
                if (ColorRed(c) + ColorGreen(c) + ColorBlue(c) < ColorRed(ink) + ColorGreen(ink) + ColorBlue(ink))
                    ink = c;
            }
        empty = bmp->getPixel(19, 11);
    };
    auto note = SymbolNote_CreateFromRec(Rec("5"));
    note->SetColor(0xFF000000);
    TGPColor ink, empty;
    probe(draw(*note, true), ink, empty);
    EXPECT_EQ(ink, 0xFF000000u);
    EXPECT_EQ(empty, 0xFFFFFFFFu);

    note->SetHighlighted(true);
    note->Update(false);
    IGPBitmap bmp = draw(*note, true);
    EXPECT_NEAR(ColorBlue(bmp->getPixel(19, 11)), 255, 2); // the blue veil over the box
    EXPECT_NEAR(ColorRed(bmp->getPixel(19, 11)), 127, 2);
    EXPECT_EQ(bmp->getPixel(50, 50), 0xFFFFFFFFu);

    note->SetHighlighted(false);
    note->SetHideLevel(shlNote);
    probe(draw(*note, true), ink, empty);
    EXPECT_NEAR(ColorRed(ink), 255 - 32, 3); // black at alpha 32 over white
    probe(draw(*note, false), ink, empty);
    EXPECT_EQ(ink, 0xFFFFFFFFu);
}

} // namespace

namespace {

// The mixed chord modes: common marks kept at the lowest pitch (mode 2), and common lines
// but own dots (mode 3); with the chord sub style the chord's sizes. Worked out for the
// two-pitch chord [15] (pitch 5 stands 1.7 chord heights above pitch 1):
//   zip chord style: digit 2.4 x 2.1, right line 1.92 x 0.315 centred 1.05 up, right dot
//   0.627495 wide (0.25 x 2.1 x sqrt(0.7)/0.7) centred 0.84 up; normal style: digit
//   2.4 x 3.0, line 1.92 x 0.45 centred 1.5 up.
//   "--" (3 beats): advance width 1.3 x 12^0.6 = 5.77395 digit widths, lines at thirds of
//   it: centres 4.61916 and 9.23832, so the pair spans x 3.65916 to 10.19832.
//   "." (1.5 beats): advance width 3.80920, dot centre (0.9 + (1.90460 - 0.9) x 0.2) x 2.4
//   = 2.64221, its box from 2.32846 to 2.95596.
//   Centred marks (mode 1, and lines in mode 3) move up by half the chord's height less
//   the mark's own height: (2.1 + 3.57) / 2 - 1.05 = 1.785 for zip lines.
TEST_F(NoteSymbol, MixedChordModes)
{
    DocOptions().bAutoBeam = false;
    const struct
    {
        TVyx4ChordRightDurationStyle mode;
        TVyx4NoteSubStyle chordSubStyle;
        const char *token;
        const char *filled;
        TGPRectF marks; // slot 4, when filled
        TGPRectF bounds;
        bool ownDotOnUpperPitch;
    } rows[] = {
        {crdsAllCommon_AllBottom, nssZip, "[15]--", "x---x--", {3.65916f, -1.2075f, 6.53916f, 0.315f},
         {-1.2f, -5.67f, 11.39832f, 5.67f}, false},
        {crdsAllCommon_AllBottom, nssZip, "[15].", "x---x--", {2.32846f, -1.153748f, 0.627495f, 0.627495f},
         {-1.2f, -5.67f, 4.155956f, 5.67f}, false},
        {crdsLineCommon_DotNoCommon, nssZip, "[15]--", "x---x--", {3.65916f, -2.9925f, 6.53916f, 0.315f},
         {-1.2f, -5.67f, 11.39832f, 5.67f}, false},
        {crdsLineCommon_DotNoCommon, nssZip, "[15].", "x------", {}, {-1.2f, -5.67f, 4.155956f, 5.67f}, true},
        // The normal sub style as chord style: full-height digits 1.7 x 3.0 apart.
        {crdsAllCommon_AllBottom, nssNormal, "[15]--", "x---x--", {3.65916f, -1.725f, 6.53916f, 0.45f},
         {-1.2f, -8.1f, 11.39832f, 8.1f}, false},
        {crdsAllCommon_AllMiddle, nssNormal, "[15]--", "x---x--", {3.65916f, -4.275f, 6.53916f, 0.45f},
         {-1.2f, -8.1f, 11.39832f, 8.1f}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << row.token << " mode " << int(row.mode) << " sub " << int(row.chordSubStyle));
        DocOptions().Param_Chord.SetChordRightDurationStyle(row.mode);
        DocOptions().Param_Chord.NoteSubStyle = row.chordSubStyle;
        auto chord = SymbolNote_CreateFromRec(Rec(row.token));
        ASSERT_TRUE(chord->SymbolRec.IsChord());
        EXPECT_EQ(Filled(*chord), row.filled);
        if (row.filled[4] == 'x') {
            EXPECT_TRUE(SameRect(ElementBox(*chord, 4), row.marks, 5e-4));
        }
        EXPECT_TRUE(SameRect(chord->Bounds(), row.bounds, 5e-4));
        // Own dots stand beside each pitch, in the digit slot.
        const auto *digits = dynamic_cast<const TVyx4SymbolElementFillPath *>(chord->ReadElement(0));
        ASSERT_TRUE(digits && digits->Path());
        const float upper = -0.84f - 3.57f;
        EXPECT_EQ(digits->Path()->isVisible({2.64221f, upper}), row.ownDotOnUpperPitch);
        EXPECT_EQ(digits->Path()->isVisible({2.64221f, -0.84f}), row.ownDotOnUpperPitch);
    }
}

} // namespace

namespace {

// The script face: the digits of face 3, and every underline, right line, right dot and
// octave dot the music font's hand-written stroke fitted into the mark's box (octave dots
// at 70 per cent, keeping their top-left corner). The layout bounds stay those of the
// printed marks. Worked out for the normal digit 2.4 x 3.0:
//   "5'_." advance width 1.3 x 3^0.6 = 2.51314, right dot centre (0.9 + (1.25657 - 0.9)
//   x 0.2) x 2.4 = 2.33115 and 1.2 up, 0.75 wide; the underline runs to the right edge of
//   the style's dot (2.16 + 0.375); the high dot's box (-0.375, -4.275, 0.75) shrinks to
//   0.525.
//   "5-" advance width 1.3 x 8^0.6 = 4.52686, its line centred at half of it: 5.43224.
//   "1,,__" low dots centred 3 x (0.2 + 0.25 + 0.3) = 2.25 and 3.24 below the baseline.
TEST_F(NoteSymbol, ScriptFaceThroughTheSymbol)
{
    DocOptions().bAutoBeam = false;
    struct Mark
    {
        int slot;
        TGPRectF box;
    };
    const struct
    {
        const char *token;
        const char *filled;
        TGPRectF bounds;
        std::vector<Mark> marks;
    } rows[] = {
        {"5'_.", "x-xxx--", {-1.2f, -4.275f, 3.906153f, 5.13f},
         {{2, {-0.375f, -4.275f, 0.525f, 0.525f}},
          {3, {-0.96f, 0.645f, 3.495f, 0.21f}},
          {4, {1.956153f, -1.575f, 0.75f, 0.75f}}}},
        {"5-", "x----x-", {-1.2f, -3.0f, 7.592236f, 3.0f}, {{5, {4.472236f, -1.725f, 1.92f, 0.45f}}}},
        {"1,,__", "x-xx---", {-1.2f, -3.0f, 2.4f, 6.615f},
         {{2, {-0.375f, 1.875f, 0.525f, 1.515f}}, {3, {-0.96f, 0.645f, 1.92f, 0.81f}}}},
    };
    auto path = [](TVyx4Symbol &s, int i) {
        const auto *e = dynamic_cast<const TVyx4SymbolElementFillPath *>(s.ReadElement(i));
        return e ? e->Path() : nullptr;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.token);
        DocOptions().Param_MainDigit.Face = dfFace0;
        PureNoteStyle_SetupAll();
        auto printed = SymbolNote_CreateFromRec(Rec(row.token));
        DocOptions().Param_MainDigit.Face = dfFace3;
        PureNoteStyle_SetupAll();
        auto script = SymbolNote_CreateFromRec(Rec(row.token));

        EXPECT_EQ(Filled(*script), row.filled);
        EXPECT_TRUE(SameRect(script->Bounds(), row.bounds, 5e-4));
        EXPECT_TRUE(SameRect(printed->Bounds(), row.bounds, 5e-4));
        for (const Mark &m : row.marks) {
            SCOPED_TRACE(m.slot);
            EXPECT_TRUE(SameRect(ElementBox(*script, m.slot), m.box, 5e-4)); // the stroke fills the box
            // A stroke of the font, not the printed ellipse or bar.
            EXPECT_NE(path(*script, m.slot)->pointCount(), path(*printed, m.slot)->pointCount());
        }
        // A digit of the script face, inside the digit box.
        const TGPRectF digit = ElementBox(*script, 0);
        EXPECT_GE(digit.X, -1.2f);
        EXPECT_LE(digit.GetRight(), 1.2f);
        EXPECT_GE(digit.Y, -3.0f);
        EXPECT_LE(digit.GetBottom(), 0.0f);
        EXPECT_FALSE(SameRect(digit, ElementBox(*printed, 0), 5e-4));
    }

    // Chords keep the printed marks: their common lines are a plain bar.
    auto chord = SymbolNote_CreateFromRec(Rec("[15]-"));
    EXPECT_EQ(Filled(*chord), "x---x--");
    EXPECT_EQ(path(*chord, 4)->pointCount(), 5);
}

} // namespace

namespace {

TEST_F(NoteSymbol, PropertiesAskForRebuilds)
{
    DocOptions().bAutoBeam = false;
    auto half = SymbolNote_CreateFromRec(Rec("5-"));
    ASSERT_FALSE(half->NeedUpdate());
    TRightLineSpacingCoefArray spacing;
    spacing.fill(1.0f);
    half->SetRightLineSpacingCoefArray(spacing);
    EXPECT_TRUE(half->NeedUpdate());
    EXPECT_TRUE(half->LockRightlineSpacingCoef());
    EXPECT_EQ(half->SymbolRec.ControlOptions.AWCoef.RightLineSpacingCoefArray, spacing);
    half->Update(false);
    EXPECT_TRUE(SameRect(ElementBox(*half, 5), {1.44f, -1.725f, 1.92f, 0.45f}, 5e-4)); // one digit width on
    EXPECT_TRUE(SameRect(half->GetRightlineRect(0), {1.44f, -1.725f, 1.92f, 0.45f}, 5e-4));
    EXPECT_TRUE(SameRect(half->GetRightlineRect(1), {0, 0, 0, 0}, 5e-4));
    EXPECT_FLOAT_EQ(half->GetRighlineOffsetCoefX(1), 2.0f);
    EXPECT_FLOAT_EQ(half->GetRighlineOffsetX(1), 4.8f);
    EXPECT_FLOAT_EQ(half->GetRighlineSpacing(1), 2.4f);
    EXPECT_FLOAT_EQ(half->GetRighlineSpacing(7), 0.0f);
    EXPECT_FLOAT_EQ(half->GetRighlineSpacing(-1), 0.0f);

    // Without right-hand marks nothing is to be redrawn, but an update already asked for
    // stays asked for.
    auto quarter = SymbolNote_CreateFromRec(Rec("5"));
    quarter->SetRightLineSpacingCoefArray(spacing);
    EXPECT_FALSE(quarter->NeedUpdate());
    quarter->SetHighlighted(true);
    quarter->SetRightLineSpacingCoefArray(spacing);
    EXPECT_TRUE(quarter->NeedUpdate());

    // Digit and duration writes are drawn at the next update.
    auto note = SymbolNote_CreateFromRec(Rec("5"));
    note->SetDuration(sd8th);
    note->SetDigit(Digit3);
    EXPECT_TRUE(note->NeedUpdate());
    note->Update(false);
    EXPECT_EQ(Filled(*note), "x--x---");
    EXPECT_EQ(note->Digit(), Digit3);
    EXPECT_EQ(note->Duration(), sd8th);
    EXPECT_EQ(note->UnderlineCount(), 1);
}

TEST_F(NoteSymbol, Queries)
{
    // The digit box: no accidental and no right-hand marks, but octave dots and underlines.
    EXPECT_TRUE(SameRect(SymbolNote_CreateFromRec(Rec("#5'_."))->BasicBounds(), {-1.2f, -4.275f, 2.4f, 5.13f}, 5e-4));
    EXPECT_TRUE(SameRect(SymbolNote_CreateFromRec(Rec("[#15]--"))->BasicBounds(), {-1.2f, -5.67f, 2.4f, 5.67f}, 5e-4));

    const struct
    {
        const char *token;
        bool chord, rest, drumOrRest, oneToSeven, accidental, grace;
    } rows[] = {
        {"5", false, false, false, true, false, false},   {"0", false, true, true, false, false, false},
        {"X", false, false, true, false, false, false},   {"[1#5]", true, false, false, true, true, false},
        {"{12}#5", false, false, false, true, true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.token);
        auto n = SymbolNote_CreateFromRec(Rec(row.token));
        EXPECT_EQ(n->IsChord(), row.chord);
        EXPECT_EQ(n->IsRest(), row.rest);
        EXPECT_EQ(n->IsDrumOrRest(), row.drumOrRest);
        EXPECT_EQ(n->Is1To7(), row.oneToSeven);
        EXPECT_EQ(n->WithAccidental(), row.accidental);
        EXPECT_EQ(n->WithGrace(), row.grace);
        EXPECT_EQ(n->GetPitches().size(), row.chord ? 2u : 1u);
    }

    auto a = SymbolNote_CreateFromRec(Rec("[15]"));
    auto b = SymbolNote_CreateFromRec(Rec("[51]_"));
    auto c = SymbolNote_CreateFromRec(Rec("5"));
    EXPECT_TRUE(a->PitchesIsSame(b.get()));
    EXPECT_FALSE(a->PitchesIsSame(c.get()));
    EXPECT_FALSE(a->PitchesIsSame(nullptr));
}

} // namespace

namespace {

// Chords and grace groups inside texts: the left edge of the ink on the point's X, the
// reference line on its Y.
TEST_F(NoteSymbol, ChordsAndGraceGroupsAtAPoint)
{
    const IGPGraphics g = GpGraphics::measuringOnly();
    TVyx4PureNotePathes chord;
    TGPRectF box;
    TVyx4Pitches pitches;
    ABC_ParsePitchesFromNoteText(QStringLiteral("[15]_"), pitches);
    ASSERT_EQ(pitches.size(), 2u);
    CreatePath_Chord_AtPoint(g, {10.0f, 20.0f}, box, chord, TrecVyx4NoteStyleIndex::Create(0, nssZip), pitches);
    TGPRectF joined;
    Pathes_GetBounds(chord, joined);
    EXPECT_TRUE(SameRect(box, joined, 5e-4));
    EXPECT_NEAR(box.X, 10.0f, 1e-4f);
    // No underline of its own: the text's chord is a quarter; pitch 5 stands 1.7 x 2.1 up.
    EXPECT_FALSE(chord[pnpsUnderlines]);
    EXPECT_NEAR(chord[pnpsDigit]->getBounds().GetBottom(), 20.0f - 0.038f, 0.001f);
    EXPECT_NEAR(chord[pnpsDigit]->getBounds().Y, 20.0f - 3.57f - 2.062f, 0.001f);

    // A grace group: its arc is the lowest ink, 1.0550 + 0.8273 + 0.0683 below the line
    // (underline bottom and 0.8 thicknesses, arc depth, half the band).
    IGPGraphicsPath grace;
    CreatePath_Grace_AtPoint(g, {10.0f, 20.0f}, box, grace, 0, false, false, {pitches[0], pitches[1]});
    ASSERT_TRUE(grace);
    EXPECT_TRUE(SameRect(box, grace->getBounds(), 5e-4));
    EXPECT_NEAR(box.X, 10.0f, 1e-4f);
    EXPECT_NEAR(box.GetBottom(), 20.0f + 1.05495f + 0.82731f + 0.06825f, 0.001f);
    CreatePath_Grace_AtPoint(g, {10.0f, 20.0f}, box, grace, 0, false, false, {});
    EXPECT_FALSE(grace);
}

TEST_F(NoteSymbol, EmptyChordPitchesDrawTheMainNote)
{
    DocOptions().bAutoBeam = false;
    TrecVyx4SymbolNote rec = Rec("#5_");
    rec.ChordNote.Pitches.clear();
    auto note = SymbolNote_CreateFromRec(rec);
    EXPECT_FALSE(note->IsChord());
    ASSERT_EQ(note->GetPitches().size(), 1u);
    EXPECT_EQ(note->GetPitches()[0].Accidental, ssSharp);
    EXPECT_EQ(Filled(*note), "xx-x---");
}

} // namespace

namespace {

// A chord given a new duration places its common marks for that duration: lines centred
// on the chord's height, (2.1 + 3.57) / 2 - 1.05 = 1.785 above the lowest pitch's.
TEST_F(NoteSymbol, ChordDurationChangeMovesTheCommonMarks)
{
    DocOptions().bAutoBeam = false;
    auto chord = SymbolNote_CreateFromRec(Rec("[15]"));
    EXPECT_FLOAT_EQ(chord->SymbolRec.ChordNote.Options.ExtraOffsetYForCommonRightDuration, 0.0f);
    chord->SetDuration(sd2thDot);
    chord->Update(false);
    EXPECT_NEAR(chord->SymbolRec.ChordNote.Options.ExtraOffsetYForCommonRightDuration, 1.785f, 1e-4f);
    EXPECT_EQ(Filled(*chord), "x---x--");
    const TGPRectF marks = ElementBox(*chord, 4);
    EXPECT_NEAR(marks.Y + marks.Height / 2.0f, -(2.1f + 3.57f) / 2.0f, 1e-4f);

    // A single note keeps its record default.
    TrecVyx4SymbolNote single = Rec("5");
    single.SetDuration(sd2th);
    EXPECT_FLOAT_EQ(single.ChordNote.Options.ExtraOffsetYForCommonRightDuration, 10.0f);
}

} // namespace

namespace {

// A chord's pitches, accidentals and upper octave dots all live in the digit slot, so a
// level that hides digits hides them all; the common underline and the lowest pitch's low
// dot stay.
TEST_F(NoteSymbol, HiddenDigitsOfAChord)
{
    DocOptions().bAutoBeam = false;
    auto chord = SymbolNote_CreateFromRec(Rec("[1,#35']_"));
    EXPECT_EQ(Filled(*chord), "x-xx---");
    chord->bWithinAttachBranch = true;
    chord->SetHideLevel(shlDigitOnly);
    chord->Update(true);
    EXPECT_EQ(Filled(*chord), "--xx---");
}

} // namespace
