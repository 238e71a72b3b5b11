// Reviewed path dumps of note symbols: chords and grace groups with their arc, as the
// note symbol draws its seven elements. The files are in tests/notation/golden/; run with
// KV_UPDATE_GOLDENS=1 to rewrite them, and check the new numbers before committing.
//
// Sizes used in the reviews (document defaults): normal digit 2.4 x 3.0 mm; chord style
// (zip) 2.4 x 2.1 mm with underlines kept at 0.21 mm; grace style 1.56 x 1.95 mm whose
// underlines shrink with it (0.1365 thick, 1.248 long, 0.39 apart, first centre 0.4875
// below the baseline); grace gap 0.1 digit widths, no lift.
#include "notation/Vyx4.Symbol.Note.Symbol.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "support/PathDump.h"
#include "notation/Vyx4.ABC.SymbolNote.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NoteGolden : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        DocOptions().bAutoBeam = false; // each note draws its own underlines
    }

    static TrecVyx4SymbolNote Rec(const char *token)
    {
        TrecVyx4SymbolNote rec;
        EXPECT_TRUE(ABC_ParseNoteToSymbolRec(QString::fromUtf8(token), rec)) << token;
        return rec;
    }

    static QString Dump(const char *title, const TrecVyx4SymbolNote &rec)
    {
        auto note = SymbolNote_CreateFromRec(rec);
        return QStringLiteral("# ") + QString::fromUtf8(title) + QStringLiteral("\nbounds: ") +
               kvtest::DumpNumber(note->Bounds().X) + u' ' + kvtest::DumpNumber(note->Bounds().Y) + u' ' +
               kvtest::DumpNumber(note->Bounds().Width) + u' ' + kvtest::DumpNumber(note->Bounds().Height) + u'\n' +
               kvtest::DumpNoteElements(*note);
    }
};

// Each case is reviewed by hand: the comment gives the numbers checked, and the row
// asserts the note's bounds and the boxes the comment quotes, so that a rewritten golden
// cannot drift from the review unnoticed.
struct GoldenCase
{
    const char *Token;
    bool Grace8th; // the grace group drawn as eighths rather than sixteenths
    const char *File;
    const char *Title;
    TGPRectF Bounds;
    std::vector<const char *> Boxes; // "box (x, y, w, h)" texts the dump must hold
};

const GoldenCase kGoldenCases[] = {
    // Pitches 3 and 5 stand 1.7 chord digit heights apart (reference lines at -3.570 and
    // -7.140; digit 5's box top at -9.240 is the bounds' top); the one common underline
    // (-0.960, 0.645, 1.920, 0.210) keeps the normal thickness under the zip style; nothing
    // in slots 1, 2, 4, 5 and 6; bounds reach from -9.240 to the underline's bottom.
    {"[135]_", false, "chord-135-eighth.txt", "[135]_ common right marks (default)",
     TGPRectF(-1.200f, -9.240f, 2.400f, 10.095f),
     {"slot 3 underlines: box (-0.960, 0.645, 1.920, 0.210)", "slot 1 accidental: empty",
      "slot 2 octave dots: empty", "slot 4 right dots: empty", "slot 5 right lines: empty",
      "slot 6 grace notes: empty"}},
    // The sharp of the top pitch is 3.012 high (1.2 x 2.1 x sqrt(0.7)) with its right edge
    // at -1.440 and its top at -10.323 (accidental centre -1.680 above the top pitch's
    // reference line -7.140); the high dot 0.627 wide, centred 1.3 chord heights above that
    // line (-9.870); the lowest pitch's low dot in slot 2 centred 0.567 below the baseline;
    // the two common lines in slot 4 (0.315 thick, 1.920 long) centred at y -4.620, half the
    // chord's height of 9.240, and at 1/3 and 2/3 of the advance width 5.774 digit widths
    // (x 4.619 and 9.238); no own lines on the pitches; bounds (-2.494, -10.326) to the last
    // line's right end 10.198 and the low dot's bottom 0.881.
    {"[1,3#5']--", false, "chord-low1-3-sharp5high-dotted-half.txt",
     "[1,3#5']-- common right marks, centred (default)", TGPRectF(-2.494f, -10.326f, 12.692f, 11.207f),
     {"box (-2.326, -10.323, 0.886, 3.012)", "box (-0.314, -10.184, 0.627, 0.627)",
      "box (-0.314, 0.253, 0.627, 0.627)", "box (3.659, -4.778, 1.920, 0.315)", "box (8.278, -4.778, 1.920, 0.315)",
      "slot 5 right lines: empty"}},
    // The group is placed at (-3.780, -3.000): it ends 0.1 digit widths left of the note's
    // left edge (-1.2 - 0.24 - 2.34) and its baseline is the digit's top; the second grace
    // note stands one grace width (1.56) right of the first; two underlines spanning the
    // group, (-4.404, -2.581) and (-4.404, -2.191), 2.808 long and 0.1365 thick; the arc band
    // starts under the middle of the group (x -3.000, y 1.055 below the grace baseline: the
    // underlines' bottom plus 0.8 thicknesses), runs 1.404 to the right and 0.827
    // (0.3 x sqrt(2) grace digit heights) down, its box (-3.068, -1.945, 1.472, 0.896).
    {"{12}5", false, "grace-before-16th-12.txt", "{12}5 grace sixteenths before the note",
     TGPRectF(-4.560f, -4.950f, 5.760f, 4.950f),
     {"box (-4.404, -2.581, 2.808, 0.136)", "box (-4.404, -2.191, 2.808, 0.137)",
      "box (-3.068, -1.945, 1.472, 0.896)"}},
    // One underline spanning the group; the second grace note's low dot (0.4875 wide)
    // centred 1.0725 below the grace baseline under the underline; the arc of the even
    // group starts 0.665 below the grace baseline and is 0.1 normal digit heights (0.300 mm)
    // deeper than 0.827 because the middle pitch sits one octave low: box height 1.196.
    {"{51,}5", true, "grace-before-8th-5-low1.txt", "{51,}5 grace eighths before the note",
     TGPRectF(-4.560f, -4.950f, 5.760f, 4.950f), {"box (-3.068, -2.335, 1.472, 1.196)"}},
    // The half note's line sits at x 4.472 to 6.392 (half of the advance width 4.527 digit
    // widths); the group starts 0.24 right of that line's end (grace centre 7.412) and its
    // notes stand 1.56 apart; the one underline (6.788, -2.581, 4.368, 0.1365); the arc of the
    // odd group starts under the middle note at x 8.972, 1.425 below the grace baseline (that
    // note's bottom with its low dot plus 0.8 thicknesses), 1.013 (0.3 x sqrt(3) grace
    // heights) deep, and runs 2.184 to the left, towards the note: box (6.788, -1.575, 2.252,
    // 1.081).
    {"{;12,3}5-", true, "grace-after-8th-1-low2-3.txt", "{;12,3}5- grace eighths after a half note",
     TGPRectF(-1.200f, -4.950f, 12.512f, 4.950f),
     {"slot 5 right lines: box (4.472, -1.725, 1.920, 0.450)", "box (6.788, -2.581, 4.368, 0.136)",
      "box (6.788, -1.575, 2.252, 1.081)"}},
};

TEST_F(NoteGolden, ReviewedDumps)
{
    for (const GoldenCase &c : kGoldenCases) {
        SCOPED_TRACE(c.File);
        TrecVyx4SymbolNote rec = Rec(c.Token);
        if (c.Grace8th)
            rec.GraceNote.Options.b8th = true;
        EXPECT_TRUE(kvtest::SameRect(SymbolNote_CreateFromRec(rec)->Bounds(), c.Bounds, 0.0005));
        const QString dump = Dump(c.Title, rec);
        for (const char *box : c.Boxes)
            EXPECT_TRUE(dump.contains(QString::fromUtf8(box))) << box;
        EXPECT_TRUE(kvtest::MatchesGolden(QString::fromUtf8(c.File), dump));
    }
}

} // namespace
