// Attached kinds of the ".Attachments" section: attached texts (centred, transformed
// bounds, kind tests, stroked boxes), extend data (reading, writing, drawing, editing the
// first character), braces (geometry in four directions), the often-used catalogue,
// attached arcs (parts, tuplet, end marks) and hairpins.
#include "core/MyUtils.GDIPlus.Path.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "support/GeomExpect.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.Symbol.AttachArc.h"
#include "notation/Vyx4.Symbol.AttachBrace.h"
#include "notation/Vyx4.Symbol.AttachDynamic.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachOften.h"
#include "notation/Vyx4.Symbol.AttachText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using kvtest::ExpectRect;

// Drives attachment records and their symbols: a record is filled, the matching CreateFromRec
// function makes a symbol, Update(true) builds it, and then bounds, ink box, elements and kind
// answers are compared. Questions the record can answer alone are put to it without a symbol.
// SetUp puts the measuring graphics in place before each test body. Comparisons of plain
// coordinates use the tolerance here; those on curves, ink or scaled sizes mostly pass a wider
// one.
constexpr float kAttachTol = 1e-3f;

class AttachSymbolsTest : public kvtest::GlobalStateTest
{
protected:
    void SetUp() override
    {
        // The base goes first, so the measuring graphics set after it is what stands when a test
        // body starts.
        kvtest::GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }
};

TVyx4SymbolAttachTextPtr AttachText(const char *AText, TVyx4FontUsage AUsage = fuAttachText1)
{
    // SetToDefault has to come before the font usage and the text, as it would reset what was set
    // earlier. The text is given in its escaped form, and the symbol is updated here so that
    // callers can read bounds and elements at once.
    TrecVyx4SymbolAttachText rec;
    rec.SetToDefault();
    rec.FontUsage = AUsage;
    rec.SetABCText(QString::fromUtf8(AText));
    auto s = SymbolAttachText_CreateFromRec(rec);
    s->Update(true);
    return s;
}

// ---------------------------------------------------------------------------------
// Attached text

TEST_F(AttachSymbolsTest, AttachTextVoiceAndTransposeTests)
{
    const struct
    {
        const char *Text;
        bool bVoice;
        // Counted from 0 while the text counts from 1: "V:3" gives 2 and "V:128" gives 127.
        // Numbers outside 1 to 128 are refused, and so is anything after the number.
        int32_t Program;
    } voices[] = {{"V:3", true, 2},    {"V:1", true, 0},    {"V:128", true, 127}, {"V:0", false, 0},
                  {"V:129", false, 0}, {"V:3 x", false, 0}, {"V:3x", false, 0},   {"V:", false, 0}};
    for (const auto &c : voices) {
        TrecVyx5Voice voice;
        EXPECT_EQ(AttachText(c.Text)->IsVoice(voice), c.bVoice) << c.Text;
        if (c.bVoice)
            EXPECT_EQ(voice.GetPartVoice(0), c.Program) << c.Text;
        else
            EXPECT_FALSE(voice.IsValid()) << c.Text;
    }
    const struct
    {
        const char *Text;
        int32_t Value; // 999: not an extra transpose
    } transposes[] = {{"O:12", 12}, {"O:-24", -24}, {"O:24", 24}, {"O:-25", 999}, {"O:25", 999}, {"O:1 2", 999}};
    for (const auto &c : transposes) {
        // A refused text does not leave this at 0: the test expects 999 to be written into it, so
        // a caller must go by the return value. The accepted range includes both ends, -24 and 24.
        int32_t v = 0;
        EXPECT_EQ(AttachText(c.Text)->IsExtraTranspose(v), c.Value != 999) << c.Text;
        EXPECT_EQ(v, c.Value) << c.Text;
    }
    QString name;
    EXPECT_TRUE(AttachText("Violin", fuPartName)->IsPartName(name));
    EXPECT_EQ(name, QStringLiteral("Violin"));
    // The same text is a part name or not by its font usage alone.
    EXPECT_FALSE(AttachText("Violin")->IsPartName(name));
    QString plain;
    EXPECT_TRUE(AttachText("Violin")->IsNormalText(plain));
}

TEST_F(AttachSymbolsTest, AttachTextIsCentredAndTransformed)
{
    auto text = AttachText("abc");
    // A copy of the unscaled bounds, the measure for the widened symbol below.
    const TGPRectF b = text->Bounds();
    EXPECT_GT(b.Width, 0.0f);
    EXPECT_NEAR(b.X + b.Width / 2.0f, 0.0f, kAttachTol); // centred on its origin
    EXPECT_LT(b.Y, 0.0f);                                // the middle line through it
    EXPECT_GT(b.Y + b.Height, 0.0f);

    // Scaled twice: twice as wide about the same centre; the ink follows the bounds.
    TrecVyx4SymbolAttachText rec = text->SymbolRec;
    // Only the horizontal scale changes. As the text is centred, its left edge moves out with the
    // width: a box 6 wide from -3 would become 12 wide from -6.
    rec.Transform.Initialize(2.0f, 1.0f, false, false, rtNone, 0.0f);
    auto wide = SymbolAttachText_CreateFromRec(rec);
    wide->Update(true);
    EXPECT_NEAR(wide->Bounds().Width, 2.0f * b.Width, 2e-3f);
    EXPECT_NEAR(wide->Bounds().X, 2.0f * b.X, 2e-3f);
    // Ink gets a tolerance ten times wider than the bounds.
    EXPECT_NEAR(wide->BlackBox().Width, 2.0f * text->BlackBox().Width, 2e-2f);

    // A wave line turned by 90 degrees is portrait.
    auto wave = AttachText("{wlh:10}");
    // Starts as the opposite of the expected answer, so the test sees whether IsWaveLine writes
    // it.
    bool vert = true;
    float length = 0.0f;
    ASSERT_TRUE(wave->IsWaveLine(vert, length));
    EXPECT_FALSE(vert);
    EXPECT_FLOAT_EQ(length, 10.0f);
    // Taking the record of the first symbol keeps its text and font, so the turn is the only
    // difference between the two.
    rec = wave->SymbolRec;
    rec.Transform.Initialize(1.0f, 1.0f, false, false, rt90, 0.0f);
    auto turned = SymbolAttachText_CreateFromRec(rec);
    turned->Update(true);
    ASSERT_TRUE(turned->IsWaveLine(vert, length));
    EXPECT_TRUE(vert);
    EXPECT_TRUE(turned->IsLineSymbol(vert));
    EXPECT_TRUE(vert);
    EXPECT_FALSE(AttachText("abc")->IsLineSymbol(vert));
}

TEST_F(AttachSymbolsTest, AttachTextBoxesStrokedOrFilled)
{
    float pen = 0.0f;
    bool dashed = true;
    // The last two values of the box are the dashed flag and the filled flag. Neither set gives a
    // solid outline, which is one stroked element.
    auto outline = AttachText("{rct:6,3,false,false}");
    ASSERT_TRUE(outline->SymbolRec.IsStroke(pen, dashed));
    // With the default digit 2.4 wide the pen is 0.24. The element must carry the same width the
    // record reports.
    EXPECT_NEAR(pen, 0.1f * GetNormalDigitSize().Width, kAttachTol);
    EXPECT_FALSE(dashed);
    ASSERT_EQ(outline->ElementsCount(), 1);
    // The cast gives null for an element of another class, so it is asserted before the pen is
    // read.
    const auto *stroke = dynamic_cast<const TVyx4SymbolElementStrokePath *>(outline->ReadElement(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_FALSE(stroke->IsDashed());
    EXPECT_NEAR(stroke->PenWidth(), pen, kAttachTol);
    // Centred across; the box hangs from the text's middle line as in any text.
    ExpectRect(outline->Bounds(), -3.0, 0.0, 6.0, 3.0, 1e-2);

    auto dashedBox = AttachText("{rct:6,3,true,false}");
    ASSERT_TRUE(dashedBox->SymbolRec.IsStroke(pen, dashed));
    EXPECT_TRUE(dashed);

    auto filled = AttachText("{rct:6,3,false,true}");
    // A filled box has no pen: IsStroke refuses it and its one element is a filled path.
    // IsRectangle still knows it and reports it as solid.
    EXPECT_FALSE(filled->SymbolRec.IsStroke(pen, dashed));
    ASSERT_EQ(filled->ElementsCount(), 1);
    EXPECT_NE(dynamic_cast<const TVyx4SymbolElementFillPath *>(filled->ReadElement(0)), nullptr);

    TGPSizeF size;
    bool solid = false;
    ASSERT_TRUE(filled->IsRectangle(size, dashed, solid));
    EXPECT_TRUE(solid);
    // One more character after the box makes a second element, and the text is no longer a
    // rectangle.
    EXPECT_FALSE(AttachText("{rct:6,3,false,true} x")->IsRectangle(size, dashed, solid));

    // A hidden text builds its shape and hides it.
    TrecVyx4SymbolAttachText rec = filled->SymbolRec;
    rec.bHide = true;
    auto hidden = SymbolAttachText_CreateFromRec(rec);
    hidden->Update(true);
    EXPECT_TRUE(hidden->Hided());
    EXPECT_EQ(hidden->ElementsCount(), 1);
}

TEST_F(AttachSymbolsTest, AttachTextKeysAndRecordHelpers)
{
    TrecVyx4KeySignature key;
    // A key change is found although other text stands before it, unlike the tests that want the
    // whole text to match. The main key numbers fit a count from C as 0: G is 4 here, D is 1 in a
    // later test.
    EXPECT_TRUE(AttachText("x {1=G}")->IsKeyChange(key));
    EXPECT_EQ(key.MainKey, 4);
    EXPECT_FALSE(AttachText("x y")->IsKeyChange(key));

    TrecVyx4SymbolAttachText rec;
    // The bar number is padded to two digits, so 7 is written as 07.
    rec.InitializeToBarNumber(7, 1, OcupySet(atotUp));
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{bny:07,1}"));
    EXPECT_EQ(rec.Ocupy, OcupySet(atotUp));
    // Normal text may hold a backslash, which would open an escape in the stored form. It is
    // therefore kept as its own code, \x005c.
    rec.InitializeToNormalText(QStringLiteral("a\\b"), fuPartName, 0);
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("a\\x005cb"));
    // With no text and the start position, the written form stops after the length. With a text,
    // as in the next case, the text and a number for its position follow. The bool picks glh or
    // glv.
    rec.SetABCTextToGeneralLine(gltDashedLine, false, 12.0f, QString(), fztpStart);
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{glh:1,12.0}"));
    rec.SetABCTextToGeneralLine(gltDashedLine, true, 12.0f, QStringLiteral("A"), fztpEnd);
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{glv:1,12.0,A,4}"));
    EXPECT_FALSE(rec.IsNormalTextOnly());
    rec.SetABCText(QStringLiteral("plain"));
    EXPECT_TRUE(rec.IsNormalTextOnly());
    EXPECT_FALSE(rec.PathIsEmpty());
    // An empty text is the case with no path, against the plain text just above.
    rec.SetABCText(QString());
    EXPECT_TRUE(rec.PathIsEmpty());
}

TEST_F(AttachSymbolsTest, AttachTextKindTestsNeedOneElementOfTheKind)
{
    // Each text answers its own kind test and no other; a second element spoils it.
    enum TKind { kLongRest, kTempo, kRightGrace, kSingleNote, kScatter, kInsideMeasure, kArc, kNoteWithCircle };
    const struct
    {
        const char *Text;
        TKind Kind;
    } cases[] = {{"{ims:0,12,4}", kLongRest}, {"{J=96}", kTempo},          {"{hyy:5}", kRightGrace},
                 {"{[5]}", kSingleNote},      {"{sct:20,a;b}", kScatter},  {"{ims:2,10,x}", kInsideMeasure},
                 {"{arc:10,1}", kArc},        {"{nwc:5}", kNoteWithCircle}};
    for (const auto &c : cases) {
        // Each text runs twice, alone and with " x" after it; in the second run all eight answers
        // must be false.
        for (bool second : {false, true}) {
            const std::string text = std::string(c.Text) + (second ? " x" : "");
            auto s = AttachText(text.c_str());
            int32_t count = 0, tempo = 0, type = 0, style = 0;
            TVyx4TempoIsType tempoType = tit4th;
            TrecVyx4Pitch pitch;
            TVyx4NoteSubStyle sub = nssNormal;
            float length = 0.0f;
            QStringList lines;
            QString str;
            // The order must follow TKind, as the index k is compared with c.Kind below. A new
            // kind needs its enumerator and its answer at the same place.
            const bool answers[] = {s->IsLongRest(count),
                                    s->IsTempo(tempo, tempoType),
                                    s->IsRightGrace(),
                                    s->IsChord_SingleNote(pitch, sub),
                                    s->IsScatterText(length, lines),
                                    s->IsInsideMeasure(type, length, str),
                                    s->IsArc(length, style),
                                    s->IsNoteWithCircle(str)};
            for (int k = 0; k < int(std::size(answers)); ++k) {
                // A long rest is an inside-measure element too.
                const bool want = !second && (k == c.Kind || (c.Kind == kLongRest && k == kInsideMeasure));
                EXPECT_EQ(answers[k], want) << text << " kind " << k;
            }
        }
    }
    auto rest = AttachText("{ims:0,12,4}");
    int32_t count = 0;
    ASSERT_TRUE(rest->IsLongRest(count));
    // The count is the last value in the braces, 4. The rest also passes as a horizontal line
    // symbol.
    EXPECT_EQ(count, 4);
    bool vert = true;
    EXPECT_TRUE(rest->IsLineSymbol(vert));
    EXPECT_FALSE(vert);
    auto scatter = AttachText("{sct:20,a;b}");
    float width = 0.0f;
    QStringList lines;
    ASSERT_TRUE(scatter->IsScatterText(width, lines));
    // The width reported is compared with the laid-out bounds, not with the 20 in the text. The
    // semicolon parts the text into its two lines.
    EXPECT_NEAR(width, scatter->Bounds().Width, kAttachTol);
    EXPECT_EQ(lines.size(), 2);
    TrecVyx4KeyAndMeters km;
    EXPECT_TRUE(AttachText("{1=D,3/4}")->IsKeyAndMeters(km));
    EXPECT_EQ(km.Key.MainKey, 1);
    // Asserted because the first meter is read next; its FenZi is the upper number of 3/4.
    ASSERT_EQ(km.Meters.size(), 1u);
    EXPECT_EQ(km.Meters[0].FenZi, 3);
    EXPECT_FALSE(AttachText("plain")->IsKeyAndMeters(km));
}

// ---------------------------------------------------------------------------------
// Extend

bool ReadExtend(const char *AText, TrecVyx4AttachExtendData &AData)
{
    // This range is made with Create and the full length, where the volta tests pass Create2 the
    // index of the last character.
    const QString s = QString::fromUtf8(AText);
    int32_t end = -1;
    return ABC_ScanAttachExtendData(s, TQvRange::Create(0, int32_t(s.size())), AData, end);
}

TEST_F(AttachSymbolsTest, ExtendDataReadsAndWrites)
{
    TrecVyx4AttachExtendData data;
    // Numbers mean different things by their place: two before the text are a position, those
    // after it are scales. So the first item stands at (1.5, 2) and the second stays at 0 but is
    // twice as wide and high.
    ASSERT_TRUE(ReadExtend("{{1.5, 2, \\x0041}, {\\x0042, 2.00, 2.00}}", data));
    ASSERT_EQ(data.GetItemCount(), 2);
    // The text keeps its escape and is not turned into the letter.
    EXPECT_EQ(data.Items[0].Text_ABC, QStringLiteral("\\x0041"));
    EXPECT_FLOAT_EQ(data.Items[0].Pos.X, 1.5f);
    EXPECT_FLOAT_EQ(data.Items[0].Pos.Y, 2.0f);
    EXPECT_FLOAT_EQ(data.Items[1].Pos.X, 0.0f);
    EXPECT_FLOAT_EQ(data.Items[1].Transform.Sx, 2.0f);
    EXPECT_FLOAT_EQ(data.Items[1].Transform.Sy, 2.0f);
    // Numbers come out with two decimals, and parts at their default are left out: the first item
    // has no scales, the second no position.
    EXPECT_EQ(data.ToABCText(true), QStringLiteral("{{1.50, 2.00, \\x0041}, {\\x0042, 2.00, 2.00}}"));

    // A transform value that does not read ends the item and keeps what was read.
    ASSERT_TRUE(ReadExtend("{{A, 2, x, 3}}", data));
    // Sx takes the 2, then "x" stops the reading, so Sy keeps its default 1 and the 3 is not used.
    // The scan as a whole still succeeds.
    EXPECT_FLOAT_EQ(data.Items[0].Transform.Sx, 2.0f);
    EXPECT_FLOAT_EQ(data.Items[0].Transform.Sy, 1.0f);
    // An item without values needs no braces of its own. In the second item the first flag is the
    // mirror, and the rotation comes last by its keyword.
    ASSERT_TRUE(ReadExtend("{A, {B, 1, 1, true, false, Rotate90}}", data));
    EXPECT_TRUE(data.Items[1].Transform.bMirror);
    EXPECT_EQ(data.Items[1].Transform.Rotate.aType, rt90);

    // Refused are a single number before the text, an empty item beside a good one, empty lists,
    // missing or unclosed outer braces, and a list that holds only numbers.
    for (const char *bad : {"{{1.5, \\x0041}}", "{A, {}}", "{}", "A", "{ }", "{A", "{1, 2}"})
        EXPECT_FALSE(ReadExtend(bad, data)) << bad;
}

TEST_F(AttachSymbolsTest, ExtendSingleCharLineAndDrawing)
{
    TrecVyx4SymbolAttachExtend rec;
    rec.Initialize(char16_t(0xF00C), 1.0f, 1.0f, 0);
    char16_t c = 0;
    EXPECT_TRUE(rec.IsSingleChar(c));
    EXPECT_EQ(c, char16_t(0xF00C));
    bool vert = true;
    // The record alone tells the direction; the symbol made below also gives the length.
    EXPECT_TRUE(rec.IsLineSymbol(vert));
    EXPECT_FALSE(vert);

    auto line = SymbolAttachExtend_CreateFromRec(rec);
    line->Update(true);
    float length = 0.0f;
    ASSERT_TRUE(line->IsLineSymbol(vert, length));
    EXPECT_FALSE(vert);
    // The length is not stored but agrees with the bounds: their width while the line lies flat,
    // their height once it is turned by 90 degrees.
    EXPECT_NEAR(length, line->Bounds().Width, kAttachTol);
    EXPECT_GT(line->ElementsCount(), 0);
    // Centred on its origin.
    TGPRectF bounds, black;
    TVyx4SymbolPathItems items;
    // Called on the record itself, without a symbol; the bounds and paths come back through the
    // arguments.
    rec.GetPathes(bounds, black, items, false);
    EXPECT_NEAR(bounds.X + bounds.Width / 2.0f, 0.0f, kAttachTol);

    rec.Transform.Initialize(1.0f, 1.0f, false, false, rt90, 0.0f);
    auto turned = SymbolAttachExtend_CreateFromRec(rec);
    turned->Update(true);
    ASSERT_TRUE(turned->IsLineSymbol(vert, length));
    EXPECT_TRUE(vert);
    EXPECT_NEAR(length, turned->Bounds().Height, kAttachTol);

    rec.SetABCTextFromEscapedText(QStringLiteral("not data"));
    // The same list is passed again, so it must come back empty and not with the paths of the
    // earlier call. Text that cannot be read as extend data draws nothing and has no single
    // character.
    rec.GetPathes(bounds, black, items, false);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(rec.IsSingleChar(c));
}

TEST_F(AttachSymbolsTest, ExtendEditFirstChar)
{
    TrecVyx4SymbolAttachExtend rec;
    rec.SetToDefault();
    rec.SetABCTextFromEscapedText(QStringLiteral("{\\xf0d4}"));
    EXPECT_TRUE(rec.IsBrace_ZhiKuoHao());
    // Whether a step forward is possible depends on the glyphs of the music font, so the expected
    // answer is asked from the font and not fixed here.
    const bool hasNext = MusicFont().CodePointExsitsForCoreFont(0xF0D5);
    EXPECT_EQ(rec.EditFirstChar_Next(), hasNext);
    if (hasNext) {
        // A step rewrites the whole text, and the item now has braces of its own. Stepping back
        // restores the character but not the shorter form {\xf0d4} set at the start.
        EXPECT_EQ(rec.GetABCText(), QStringLiteral("{{\\xf0d5}}"));
        EXPECT_TRUE(rec.EditFirstChar_Prev());
        EXPECT_EQ(rec.GetABCText(), QStringLiteral("{{\\xf0d4}}"));
    }
    // Below U+F001 there is no stepping back.
    rec.SetABCTextFromEscapedText(QStringLiteral("{A}"));
    EXPECT_FALSE(rec.EditFirstChar_Prev());
    // A refused step leaves the text untouched, without the braces a successful one would add.
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{A}"));
    rec.SetABCTextFromEscapedText(QStringLiteral("nothing"));
    EXPECT_FALSE(rec.EditFirstChar_Next());
}

// ---------------------------------------------------------------------------------
// Brace

TEST_F(AttachSymbolsTest, BraceDefaultGeometry)
{
    TrecVyx4SymbolAttachBrace rec;
    rec.SetToDefault();
    const float DW = rec.GetDigitSize().Width;
    // The width comes from the digit: 0.8 of 2.4 is 1.92.
    const float w = 0.8f * DW;
    EXPECT_NEAR(rec.GetWidth(), w, kAttachTol);
    EXPECT_NEAR(w, 1.92f, kAttachTol); // the default digit
    ExpectRect(rec.GetBounds(), 0.0, 0.0, w, 15.0);
    EXPECT_NEAR(TVyx4SymbolAttachBrace::GetGapBetweenBarlineAndTop(), 1.7391f, 1e-4f);

    TVyx4SymbolPathItems items;
    float gap = 0.0f;
    // Gives the paths and also the gap at each end of the thin line, which must agree with the
    // static value checked above.
    rec.GetPathes(items, gap);
    EXPECT_NEAR(gap, 1.7391f, 1e-4f);
    ASSERT_EQ(items.size(), 1u);
    ExpectRect(items[0].APath->getBounds(), 0.0, 0.0, w, 15.0, 1e-2);
    // The thin line: the last figure, 0.1 normal digit widths wide, centred 0.65 w in.
    const std::vector<TGPPathPoint> pts = items[0].APath->getPathData();
    // The loop below starts at size() - 4, which would wrap round to a huge index with fewer
    // points.
    ASSERT_GE(pts.size(), 4u);
    const float t = 0.1f * GetNormalDigitSize().Width;
    // Half the thickness is taken off to get the left edge: 0.65 * 1.92 = 1.248, less 0.12 gives
    // 1.128, and 0.24 more gives the right edge 1.368.
    const float x0 = 0.65f * w - t / 2.0f;
    EXPECT_NEAR(x0, 1.128f, kAttachTol);
    EXPECT_NEAR(x0 + t, 1.368f, kAttachTol);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t i = pts.size() - 4; i < pts.size(); ++i) {
        minX = std::min(minX, pts[i].Pt.X);
        maxX = std::max(maxX, pts[i].Pt.X);
        minY = std::min(minY, pts[i].Pt.Y);
        maxY = std::max(maxY, pts[i].Pt.Y);
    }
    EXPECT_NEAR(minX, 1.128f, kAttachTol);
    EXPECT_NEAR(maxX, 1.368f, kAttachTol);
    EXPECT_NEAR(minY, 1.7391f, kAttachTol);
    // The thin line leaves the same gap at both ends: 15 - 1.7391 = 13.2609.
    EXPECT_NEAR(maxY, 13.2609f, kAttachTol);
    // Both points lie at half height. 1.25 falls between the edges 1.128 and 1.368 and hits the
    // line; 1.0 lies left of it and hits nothing.
    EXPECT_TRUE(items[0].APath->isVisible(TGPPointF(1.25f, 7.5f)));
    EXPECT_FALSE(items[0].APath->isVisible(TGPPointF(1.0f, 7.5f)));
}

TEST_F(AttachSymbolsTest, BraceDirectionsStylesAndExtraLine)
{
    const struct
    {
        TVyx4AttachBraceDirection Direction;
        bool bAcross; // lies across (bounds Length wide)
    } directions[] = {{abdUp, true}, {abdDown, true}, {abdLeft, false}, {abdRight, false}};
    for (const auto &d : directions) {
        for (TVyx4AttachBraceStyle style : {absZhiKuoHao, absHuaKuoHao, absHuaKuoHao2, absHuaKuoHao3}) {
            TrecVyx4SymbolAttachBrace rec;
            rec.Initialize(20.0f, style, d.Direction, 0.0f);
            const float w = rec.GetWidth();
            // The length always runs along the brace, so for up and down the 20 is the width of
            // the bounds and the digit-based width becomes their height.
            const TGPRectF want = d.bAcross ? TGPRectF(0.0f, 0.0f, 20.0f, w) : TGPRectF(0.0f, 0.0f, w, 20.0f);
            ExpectRect(rec.GetBounds(), want);
            auto brace = SymbolAttachBrace_CreateFromRec(rec);
            brace->Update(true);
            ASSERT_EQ(brace->ElementsCount(), 1);
            // The ink lies within the bounds (the curly brace's line may stand beside it).
            const TGPRectF ink = brace->BlackBox();
            if (style == absZhiKuoHao || style == absHuaKuoHao)
                ExpectRect(ink, want, 2e-2, "ink");
            EXPECT_FALSE(brace->Hided());
        }
    }
    TrecVyx4SymbolAttachBrace curly;
    // An extra line of 3 is asked for, but a curly brace takes none: the value is dropped to 0 and
    // the total stays 15.
    curly.Initialize(15.0f, absHuaKuoHao, abdRight, 3.0f);
    auto c = SymbolAttachBrace_CreateFromRec(curly);
    EXPECT_FLOAT_EQ(c->ExtraLineLength(), 0.0f);
    EXPECT_FLOAT_EQ(c->TotalLength(), 15.0f);
    EXPECT_FALSE(c->WithExtraLine());

    TrecVyx4SymbolAttachBrace square;
    square.Initialize(15.0f, absZhiKuoHao_Hide, abdRight, 3.0f);
    auto s = SymbolAttachBrace_CreateFromRec(square);
    s->Update(true);
    // The square bracket keeps its extra line, 15 + 3 = 18, but only the ink shows it: the ink
    // starts at -3 while the bounds stay 15 high from 0. The hidden style is still built, so its
    // ink can be measured.
    EXPECT_FLOAT_EQ(s->TotalLength(), 18.0f);
    EXPECT_TRUE(s->WithExtraLine());
    EXPECT_TRUE(s->Hided());
    EXPECT_NEAR(s->BlackBox().Y, -3.0f, kAttachTol); // the extra line above the top
    ExpectRect(s->Bounds(), 0.0, 0.0, square.GetWidth(), 15.0);
}

// ---------------------------------------------------------------------------------
// Often-used

TEST_F(AttachSymbolsTest, OftenCatalogue)
{
    // A sample of the catalogue, with the offset factors and horizontal scale expected for each
    // item. The last loop of the test covers the items not listed.
    const struct
    {
        TVyx4AttachmentsGroupItemType_Often Type;
        const char *Name;
        char16_t Unicode;
        float X, Y, Sx;
    } rows[] = {{agitoHuanQi, "HuanQi", 0x002C, -1.0f, -0.8f, 1.0f},
                {agitoRepeat_DC, "Repeat-DC", 0x0071, 0.0f, 1.8f, 1.0f},
                {agitoForce_ppp, "Force-ppp", 0x0075, 0.0f, -1.7f, 1.0f},
                {agitoForce_fff, "Force-fff", 0x007C, 0.0f, -1.7f, 1.0f},
                {agitoArticulation_YanYin, "RenYiYanChang", 0x0027, 0.0f, -1.7f, 1.0f},
                {agitoArticulation_BoYin_Down, "BoYin-down", 0x002B, 0.0f, -1.7f, 1.0f},
                {agitoAccompStart, "YuanKuoHao-Left", 0x00A8, -1.0f, 0.2f, 1.3f},
                {agitoGlideDown_Arrow, "GlideDown-Arc", 0x00A3, 0.9f, -0.3f, 1.2f},
                {agitoRit, "rit", 0xF05E, 0.0f, -2.0f, 1.0f},
                {agitoRepeat_Segno23, "Segno23", 0xF04B, 0.0f, -2.0f, 1.0f}};
    const TABCKeywordTable names = TVyx4AttachmentsGroupItemArray_Often::GetItemNames();
    // The names are looked up by item type, so there must be one for each type.
    ASSERT_EQ(names.size(), size_t(Vyx4AttachmentsGroupItemTypeCount_Often));
    for (const auto &r : rows) {
        const auto *e = TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(r.Type);
        EXPECT_EQ(names[r.Type].toString(), QString::fromUtf8(r.Name));
        EXPECT_EQ(e->FontInfo.Unicode, r.Unicode) << r.Name;
        EXPECT_EQ(e->ShortName, e->FontInfo.ShortName);
        EXPECT_FLOAT_EQ(e->OffsetCoef.X, r.X) << r.Name;
        EXPECT_FLOAT_EQ(e->OffsetCoef.Y, r.Y) << r.Name;
        EXPECT_FLOAT_EQ(e->Transform.Sx, r.Sx) << r.Name;
        EXPECT_EQ(e->Ocupy, 0) << r.Name;
    }
    // Every row has its glyph and draws something.
    for (int32_t i = 0; i < Vyx4AttachmentsGroupItemTypeCount_Often; ++i) {
        // The cast relies on the item types running from 0 to the count without gaps.
        const auto type = TVyx4AttachmentsGroupItemType_Often(i);
        EXPECT_NE(TVyx4AttachmentsGroupItemArray_Often::GetItemPtr(type)->FontInfo.Unicode, 0) << i;
        TrecVyx4SymbolAttachOften rec;
        rec.Initialize(type);
        auto s = SymbolAttachOften_CreateFromRec(rec);
        s->Update(true);
        EXPECT_EQ(s->ElementsCount(), 1) << i;
        EXPECT_GT(s->Bounds().Width, 0.0f) << i;
    }
}

TEST_F(AttachSymbolsTest, OftenRecordAndLines)
{
    TrecVyx4SymbolAttachOften rec;
    rec.Initialize(agitoAccompStart);
    // Initialize takes the scale from the catalogue entry, here 1.3.
    EXPECT_FLOAT_EQ(rec.Transform.Sx, 1.3f);
    EXPECT_EQ(rec.Ocupy, 0);
    rec.SetToDefault();
    EXPECT_EQ(rec.ItemType, agitoHuanQi);
    // Going back to the default must also clear the 1.3 left by the item before.
    EXPECT_TRUE(rec.Transform.IsDefault());

    rec.Initialize(agitoLineVert);
    auto line = SymbolAttachOften_CreateFromRec(rec);
    line->Update(true);
    bool vert = false;
    float length = 0.0f;
    ASSERT_TRUE(line->IsLineSymbol(vert, length));
    EXPECT_TRUE(vert);
    const float h = line->Bounds().Height;
    EXPECT_NEAR(length, h, kAttachTol);
    // The line stands upright, so the vertical scale is what changes its length; a new symbol from
    // the record must be twice as long.
    rec.AdjustScaleY(2.0f);
    auto tall = SymbolAttachOften_CreateFromRec(rec);
    tall->Update(true);
    ASSERT_TRUE(tall->IsLineSymbol(vert, length));
    EXPECT_NEAR(length, 2.0f * h, 1e-2f);

    // The note style of the symbol does not reach the glyph.
    const TGPRectF before = tall->Bounds();
    TrecVyx4NoteStyleIndex other;
    other.MainStyle = 3;
    tall->SetNoteStyleIndex(other);
    tall->Update(false);
    // Even after SetNoteStyleIndex and another update, the record holds the index it was made
    // with, and the bounds do not move.
    EXPECT_EQ(tall->SymbolRec.NoteStyleIndex, TrecVyx4NoteStyleIndex());
    ExpectRect(tall->Bounds(), before);

    TrecVyx4SymbolAttachOften horz;
    horz.Initialize(agitoLineHorz);
    EXPECT_TRUE(horz.IsLineSymbol(vert));
    EXPECT_FALSE(vert);
    horz.Initialize(agitoRing);
    EXPECT_FALSE(horz.IsLineSymbol(vert));
}

// ---------------------------------------------------------------------------------
// Attached arc and hairpin

TEST_F(AttachSymbolsTest, AttachArcLengthsAndParts)
{
    TrecVyx4SymbolAttachArc rec;
    rec.Initialize(lscsLeft, assEllipseFill, 5.0f, 3, false, aasArrow, true);
    // For a left or right part the length given is that of the part, and the full length is kept
    // at twice it. The part also loses its tuplet number, and an ellipse shape turns into the flat
    // one, filled or stroked as before.
    EXPECT_FLOAT_EQ(rec.Length_LeftOrRight, 5.0f);
    EXPECT_FLOAT_EQ(rec.Length_Full, 10.0f);
    EXPECT_EQ(rec.Shape, assFlatFill);
    EXPECT_EQ(rec.TupletNumber, 0);

    rec.Initialize(lscsRight, assEllipseStroke, 5.0f, 0, false, aasNone, true);
    EXPECT_EQ(rec.Shape, assFlatStroke);
    rec.SetLength(12.0f);
    EXPECT_FLOAT_EQ(rec.Length_LeftOrRight, 12.0f);
    EXPECT_FLOAT_EQ(rec.Length_Full, 24.0f);
    // The change counts for the part: 12 - 2 = 10, and the full length follows to 20 so that the
    // ratio of two holds.
    rec.AdjustLength(-2.0f);
    EXPECT_FLOAT_EQ(rec.Length_LeftOrRight, 10.0f);
    EXPECT_FLOAT_EQ(rec.Length_Full, 20.0f);

    auto arc = SymbolAttachArc_CreateFromRec(rec);
    arc->SetOcupy(OcupySet(atotLeft));
    // An arc takes room above and below together, so asking for the left gives up and down. Zero
    // stays zero and takes no room.
    EXPECT_EQ(arc->Ocupy(), OcupySet(atotUp) | OcupySet(atotDown));
    arc->SetOcupy(0);
    EXPECT_EQ(arc->Ocupy(), 0);
    arc->Update(true);
    EXPECT_EQ(arc->ElementsCount(), 1);
    // A right part runs to the left of its origin.
    EXPECT_LT(arc->Bounds().X, -9.0f);
    // The part is 10 long, so it reaches from about -10 to its origin at 0; the curve is allowed
    // 0.2 at the end.
    EXPECT_NEAR(arc->Bounds().GetRight(), 0.0f, 0.2f);

    // Set before SetToDefault, which takes the shape of a new arc from these options.
    DocOptions().Param_Arc.DefaultShape = assFlatStroke;
    TrecVyx4SymbolAttachArc def;
    def.SetToDefault(lscsFull, false);
    EXPECT_EQ(def.Shape, assFlatStroke);
    EXPECT_FLOAT_EQ(def.Length_Full, 10.0f);
    EXPECT_FALSE(def.bAutoAlign);
}

TEST_F(AttachSymbolsTest, AttachArcTupletAndEndMarks)
{
    TrecVyx4SymbolAttachArc rec;
    rec.Initialize(lscsFull, assEllipseFill, 15.0f, 0, false, aasNone, true);
    auto plain = SymbolAttachArc_CreateFromRec(rec);
    plain->Update(true);
    EXPECT_EQ(plain->ElementsCount(), 1);
    // A full arc starts at its origin and runs to the right, unlike the right part in the test
    // before.
    EXPECT_NEAR(plain->Bounds().X, 0.0f, 0.2f);
    EXPECT_NEAR(plain->Bounds().GetRight(), 15.0f, 0.2f);
    EXPECT_LT(plain->Bounds().Y, 0.0f); // above its end points

    rec.TupletNumber = 3;
    rec.ArrowStyle = aasArrow;
    auto tuplet = SymbolAttachArc_CreateFromRec(rec);
    tuplet->Update(true);
    EXPECT_EQ(tuplet->ElementsCount(), 4); // two sides, the number, the arrow head

    rec.ArrowStyle = aasArrowAndDot;
    rec.TupletNumber = 0;
    auto marks = SymbolAttachArc_CreateFromRec(rec);
    marks->Update(true);
    // The arc itself and its two marks, the arrow head and the dot.
    EXPECT_EQ(marks->ElementsCount(), 3);

    // Stroked shapes draw one line with the arc's thickness.
    rec.ArrowStyle = aasNone;
    rec.Shape = assFlatStroke;
    auto stroked = SymbolAttachArc_CreateFromRec(rec);
    stroked->Update(true);
    ASSERT_EQ(stroked->ElementsCount(), 1);
    const auto *line = dynamic_cast<const TVyx4SymbolElementStrokePath *>(stroked->ReadElement(0));
    ASSERT_NE(line, nullptr);
    // Flat caps: the stroke ends square to the line where it leaves the end points at
    // the corner angle of 60 degrees, no further.
    IGPGraphicsPath ink = line->Path()->clone();
    TQvGDIPlusPath::PathWiden_Solid(ink, line->PenWidth());
    // A square end on a slanted line sticks out by half the pen times the sine of the angle: a pen
    // 0.2 wide would reach 0.1 * 0.866, about 0.087, past each end point.
    const float reach = line->PenWidth() / 2.0f * std::sin(60.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(ink->getBounds().X, -reach, 0.005f);
    EXPECT_NEAR(ink->getBounds().GetRight(), 15.0f + reach, 0.005f);

    // A part that carries a tuplet number draws nothing.
    rec.ContinueStyle = lscsRight;
    rec.Length_LeftOrRight = 5.0f;
    // Written straight into the field, because Initialize set the number to 0 for the left part
    // tested earlier.
    rec.TupletNumber = 3;
    auto right = SymbolAttachArc_CreateFromRec(rec);
    right->Update(true);
    EXPECT_EQ(right->ElementsCount(), 0);
}

TEST_F(AttachSymbolsTest, HairpinShapesAndColour)
{
    TrecVyx4SymbolAttachDynamic rec;
    rec.SetToDefault();
    EXPECT_FLOAT_EQ(rec.Length, 15.0f);
    EXPECT_FALSE(rec.bJianRuo);
    const float DH = rec.GetDigitSize().Height;
    // The hairpin lies evenly about its origin line: with a digit 4 high it would reach from -1 to
    // 1.
    ExpectRect(rec.GetBounds(), 0.0, -DH / 4.0, 15.0, DH / 2.0);
    auto pin = SymbolAttachDynamic_CreateFromRec(rec);
    pin->Update(true);
    // The record asks for the automatic colour by default, which is the foreground colour of the
    // page.
    EXPECT_EQ(pin->Color(), ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd());
    ASSERT_EQ(pin->ElementsCount(), 1);
    const auto *stroke = dynamic_cast<const TVyx4SymbolElementStrokePath *>(pin->ReadElement(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_NEAR(stroke->PenWidth(), 0.07f * DH, kAttachTol);

    // The four shapes: where the two lines start (x = 0) and end (x = L).
    const struct
    {
        bool bJianRuo, bPartial;
        // The full opening is h, so the wide end has 0.5. A whole hairpin closes to 0 at the other
        // end, a partial one stays half open at 0.25.
        float LeftHalfGap, RightHalfGap; // half the opening at x = 0 and at x = L, in h
    } shapes[] = {
        {false, false, 0.0f, 0.5f}, {true, false, 0.5f, 0.0f}, {false, true, 0.25f, 0.5f}, {true, true, 0.5f, 0.25f}};
    for (const auto &s : shapes) {
        TVyx4SymbolPathItems items;
        // Length 10, opening 2 and pen 0.1. A wide end therefore has points 1.0 from the middle,
        // and the narrow end of a partial shape has them at 0.5.
        TVyx4SymbolAttachDynamic::CreatePathces_Dynamic(s.bJianRuo, s.bPartial, items, 10.0f, 2.0f, 0.1f);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_TRUE(items[0].IsStroke());
        // Starts below any distance, so a shape with no point on that edge fails the comparison
        // instead of passing as closed.
        float atLeft = -1.0f, atRight = -1.0f;
        for (const TGPPathPoint &p : items[0].APath->getPathData()) {
            // Of the points on the edge the farthest counts, whichever of the two lines it belongs
            // to.
            if (std::fabs(p.Pt.X) < 1e-4f)
                atLeft = std::max(atLeft, std::fabs(p.Pt.Y));
            if (std::fabs(p.Pt.X - 10.0f) < 1e-4f)
                atRight = std::max(atRight, std::fabs(p.Pt.Y));
        }
        EXPECT_NEAR(atLeft, s.LeftHalfGap * 2.0f, 1e-4f);
        EXPECT_NEAR(atRight, s.RightHalfGap * 2.0f, 1e-4f);
        // Stroked with the pen's flat caps: line ends at x = L stop there.
        if (!s.bJianRuo || s.bPartial) {
            // The whole shape that closes to the right is left out, as its lines meet at x = 10
            // and have no free ends there.
            IGPGraphicsPath ink = items[0].APath->clone();
            TQvGDIPlusPath::PathWiden_Solid(ink, items[0].PenWidth);
            // A free end may still lean over a little: a line rising 1 over 10 with half a pen of
            // 0.05 passes x = 10 by about 0.005, well within the 0.02.
            EXPECT_LT(ink->getBounds().GetRight(), 10.0f + 0.02f);
            EXPECT_GT(ink->getBounds().GetRight(), 10.0f - 0.02f);
        }
    }

    pin->SetOcupy(OcupySet(atotRight));
    // Hairpins follow the same rule as arcs: one side asked for becomes above and below, and zero
    // stays zero.
    EXPECT_EQ(pin->Ocupy(), OcupySet(atotUp) | OcupySet(atotDown));
    pin->SetOcupy(0);
    EXPECT_EQ(pin->Ocupy(), 0);

    // Turned off so that the colour in the record counts; both answers are read without an update.
    rec.bAutoColor = false;
    rec.Color = MakeColor(255, 255, 0, 0);
    auto red = SymbolAttachDynamic_CreateFromRec(rec);
    EXPECT_EQ(red->Color(), MakeColor(255, 255, 0, 0));
    EXPECT_FALSE(red->IsAutoColor());
}

} // namespace

namespace {

// What the kind tests and the layout of an attached text say, as one line.
std::string AttachTextAnswers(TVyx4SymbolAttachText &AText)
{
    TrecVyx4KeyAndMeters km;
    // All the questions come before Update, so they are answered from the text as it stands and
    // not from a fresh layout. Only the width at the end needs the layout.
    const bool bKeyAndMeters = AText.IsKeyAndMeters(km);
    int32_t tempo = 0, transpose = 0;
    TVyx4TempoIsType tempoType = tit4th;
    const bool bTempo = AText.IsTempo(tempo, tempoType);
    TrecVyx5Voice voice;
    const bool bVoice = AText.IsVoice(voice);
    const bool bTranspose = AText.IsExtraTranspose(transpose);
    QString plain;
    const bool bPlain = AText.IsNormalText(plain);
    AText.Update(true);
    const TGPRectF b = AText.Bounds();
    // The values are printed even when their answer is false, so a value left over from an older
    // text shows up as a difference. A missing meter prints as "-". Later arguments are also
    // filled into text already inserted, so the texts tested should hold no percent sign followed
    // by a digit.
    return QStringLiteral("km %1 %2 %3 | tempo %4 %5 | voice %6 %7 | O %8 %9 | text %10 %11 | w %12")
        .arg(bKeyAndMeters)
        .arg(km.Key.ToABCString(false), km.Meters.empty() ? QStringLiteral("-") : km.Meters.front().ToABCString(false))
        .arg(bTempo)
        .arg(tempo)
        .arg(bVoice)
        .arg(voice.GetPartVoice(0))
        .arg(bTranspose)
        .arg(transpose)
        .arg(bPlain)
        .arg(plain)
        .arg(double(b.Width), 0, 'f', 3)
        .toStdString();
}

} // namespace

TEST_F(AttachSymbolsTest, AttachTextAnswersFollowEveryEditOfItsText)
{
    // A text is read once for its many questions; after any change of the record's text,
    // however made, the answers are those of a symbol made afresh from the new text.
    auto s = AttachText("{1=D,3/4}");
    // Holds the edited symbol by reference, so each call sees its latest state and compares it
    // with a new symbol made from the expected text.
    const auto expectFresh = [&s](const char *AText) {
        EXPECT_EQ(AttachTextAnswers(*s), AttachTextAnswers(*AttachText(AText))) << AText;
    };
    expectFresh("{1=D,3/4}");
    // The order matters, as each text replaces the one before it. Comparing lengths alone would
    // miss the step from 80 to 81, and comparing only the shared start would miss the one from
    // "V:30" to "V:3".
    const char *edits[] = {
        "{J=80}", "{J=81}", // same length, one character apart
        "V:3", "V:30", "V:3", // longer, then a prefix of it
        "O:-2", "abc", "", "{1=D,3/4}", // empty, then the first text again
    };
    for (const char *e : edits) {
        s->SymbolRec.SetABCText(QString::fromUtf8(e));
        expectFresh(e);
    }
    // Written into the stored text directly.
    s->SymbolRec.Text_ABC = CharArray2_FromString(QStringLiteral("{1=E,3/4}"));
    expectFresh("{1=E,3/4}");
    // The same kind of direct write, this time through the record pointer, and with a brace that
    // never closes.
    s->SymbolRecPtr()->Text_ABC = CharArray2_FromString(QStringLiteral("{"));
    expectFresh("{");
    // A whole record taken over.
    TrecVyx4SymbolAttachText rec = s->SymbolRec;
    // The edit is made on a separate copy, so the symbol learns of the new text through Init and
    // not before.
    rec.SetABCText(QStringLiteral("{J=60}"));
    s->Init(rec);
    expectFresh("{J=60}");
}
