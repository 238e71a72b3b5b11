// Barlines drawn through the parts of a system, their removal, braces and part names.
#include "PlanFixture.h"

#include "editing/Vyx4.Buffer.SimpleBuffer.Planners.Systems.h"
#include "notation/Vyx4.Symbol.AttachExtend.h"
#include "notation/Vyx4.Symbol.AttachText.h"

namespace {

using kvtest::PlanTest;

// Three parts of two measures each, the second closing with ABarline, joined by a brace.
QStringList ThreePartBrace(float ALength) { return {QStringLiteral("Brace@1,1(-1.00,-1.00) = ZhiKuoHao, Left, %1, []").arg(double(ALength), 0, 'f', 1)}; }

// Builds one string with the same line three times, separated by carriage returns, so each part is
// a paragraph of its own. Within a part the basic indexes run 0 and 1 for notes, 2 for the inner
// barline, 3 and 4 for notes, 5 for ABarline and 6 for the Return; the tests below use 2 and 5
// directly.
QString ThreeParts(const char *ABarline)
{
    const QString line = QStringLiteral(" 1 2 | 3 4 %1 $ ").arg(QString::fromUtf8(ABarline));
    return line + u'\r' + line + u'\r' + line;
}

// The tests compile three parts, run a planner through Edit, which applies its replacements, and
// then read the result back from the new model: Through lists what hangs on one symbol,
// HiddenBarlines counts the barlines that the drawn lines stand in for.
class PlanSystemsTest : public PlanTest
{
protected:
    // Compiles the three parts with a brace long enough to join them all.
    void CompileThreeParts(const char *ABarline, const QStringList &AMore = {})
    {
        // The length a brace needs depends on the laid-out line heights, so lengths are tried
        // upwards from 30 until the model itself reports a first system of three parts.
        for (float length : {30.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
            // AMore goes after the brace, so the brace stays the first attachment item and an
            // extra item is the last; tests look both up by that position.
            Compile(ThreeParts(ABarline), ThreePartBrace(length) + AMore);
            if (Model->GetSystemLineCount() >= 1 && Model->System_GetPartsCount(0) == 3)
                return;
        }
        // FAIL() returns without a value, so this helper has to stay void.
        FAIL() << "no three-part system";
    }

    // The solid lines and repeat-dot extends hanging on basic index b.
    void Through(int32_t b, std::vector<std::pair<float, float>> &ALines, std::vector<float> &ADotsY) const
    {
        // Both results are emptied first, so a test can pass the same vectors again after another
        // edit.
        ALines.clear();
        ADotsY.clear();
        // With sbstNone the list holds texts and extends alike, which is why one pass can sort out
        // both lines and dots.
        for (int32_t a : Model->Attach_GetAttachmentsArray(b, sbstNone)) {
            const TrecVyx4SectionItem_Attachments *item = Model->Attachments_GetItemPtr_FromAttachIndex(a);
            bool bVert = false;
            float length = 0;
            // Symbol_As gives null for an attachment that is no text, so the test on text must
            // come before IsSolidLine. The direction and length it fills in are not used here; a
            // line is recorded by its X offset and its Sx scale.
            if (auto *text = Symbol_As<TVyx4SymbolAttachText>(Model->Attach_GetSymbol(a)); text && text->IsSolidLine(bVert, length))
                ALines.emplace_back(item->Header.OffsetCoef.X, item->Text.Transform.Sx);
            if (Model->Attach_IsAttachExtend(a))
                ADotsY.push_back(item->Header.OffsetCoef.Y);
        }
    }

    // Counts over the whole score, not one system, and takes only barlines at shlAll; other hide
    // levels are left out.
    int32_t HiddenBarlines() const
    {
        int32_t n = 0;
        for (int32_t b = 0; b < Model->Basic_GetCount(); ++b)
            if (Model->Basic_IsBarline(b) && Model->Basic_GetSymbol(b)->GetControlOptionsPtr()->HideLevel == shlAll)
                ++n;
        return n;
    }
};

// A final barline drawn through the system consists of two solid lines, a thin one and a thick
// one, both hanging on the first part's closing barline.
TEST_F(PlanSystemsTest, AFinalBarlineThroughThreeParts)
{
    CompileThreeParts("|]");
    // Twice: the second run replaces the lines of the first (on basic index 5).
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            // Measure index 1 is the first part's second measure, whose closing barline has basic
            // index 5.
            return System_CanAddSolidLineToBarline_FromMeasureIndex(M, 1, I);
        }));
    std::vector<std::pair<float, float>> lines;
    std::vector<float> dots;
    Through(5, lines, dots);
    // One line at offset 0 with scale 1 and one at 0.35 with scale 3. Had the second run added to
    // the first, four pairs would be listed here.
    EXPECT_EQ(lines, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.35f, 3.0f}}));
    EXPECT_TRUE(dots.empty());
    // One closing barline for each of the three parts; the inner barlines at the end of measure 0
    // stay visible.
    EXPECT_EQ(HiddenBarlines(), 3);

    // And away again: the barlines show.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        // The second argument of Create is a length, so this range takes in every line of the
        // score.
        return DeleteAllSolidLines_LineRange(M, TQvRange::Create(0, M.GetLinesCount()), I);
    }));
    Through(5, lines, dots);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(HiddenBarlines(), 0);
}

// A repeat end hides the parts' own barlines, dots included, so the planner has to supply dots for
// each part next to the two lines.
TEST_F(PlanSystemsTest, ARepeatEndGetsDotsInEveryPartAndLosesThemAgain)
{
    CompileThreeParts(":|");
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return System_CanAddSolidLineToBarline_FromMeasureIndex(M, 1, I);
    }));
    std::vector<std::pair<float, float>> lines;
    std::vector<float> dots;
    Through(5, lines, dots);
    EXPECT_EQ(lines, (std::vector<std::pair<float, float>>{{0.0f, 1.0f}, {0.35f, 3.0f}}));
    ASSERT_EQ(dots.size(), 3u);
    // The Y offsets come in ascending order, one per part: the first is fixed at -0.9 and the
    // others only have to lie further down, as their distance follows the layout.
    EXPECT_FLOAT_EQ(dots[0], -0.9f);
    EXPECT_LT(dots[0], dots[1]);
    EXPECT_LT(dots[1], dots[2]);
    for (int32_t a : Model->Attach_GetAttachmentsArray(5, sbstAttachExtend)) {
        const TrecVyx4SectionItem_Attachments *item = Model->Attachments_GetItemPtr_FromAttachIndex(a);
        // At -0.5 the dots stand to the left of both lines, which are at 0 and 0.35.
        EXPECT_FLOAT_EQ(item->Header.OffsetCoef.X, -0.5f);
        EXPECT_GT(item->Extend.Transform.Sx, 0.0f);
        // Equal scales on both axes keep the shape of the dots.
        EXPECT_FLOAT_EQ(item->Extend.Transform.Sx, item->Extend.Transform.Sy);
    }
    // Removing the through-barline takes the dots too: the repeat barlines shown again
    // draw their own, and kept extends would double them.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return DeleteAllSolidLines_LineRange(M, TQvRange::Create(0, M.GetLinesCount()), I);
    }));
    Through(5, lines, dots);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(dots.empty());
}

TEST_F(PlanSystemsTest, WholeSystemLinesAndRefusals)
{
    // Every barline of the first part at once, in one attachments section.
    CompileThreeParts("|]");
    // Line index 0 is enough to name the system; the planner takes all barlines of that part and
    // carries them through the parts below.
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return System_CanAddSolidLineToBarline_FromSystemLineIndex(M, 0, I);
    }));
    EXPECT_EQ(Doc->ABCText().count(QStringLiteral(".Attachments")), 1);
    std::vector<std::pair<float, float>> lines;
    std::vector<float> dots;
    Through(2, lines, dots);
    // The inner plain barline needs a single line, the closing one its pair.
    EXPECT_EQ(lines.size(), 1u);
    Through(5, lines, dots);
    EXPECT_EQ(lines.size(), 2u);
    // Two barlines in each of three parts are hidden.
    EXPECT_EQ(HiddenBarlines(), 6);

    TVyx4ABCTextReplaceItems items;
    // A single part, a dashed barline: none.
    Compile(QStringLiteral(" 1 2 | 3 4 |] $ "));
    EXPECT_FALSE(System_CanAddSolidLineToBarline_FromMeasureIndex(*Model, 1, items));
    CompileThreeParts("|]");
    // Three parts of two measures have no measure 9, so an index out of range is refused.
    EXPECT_FALSE(System_CanAddSolidLineToBarline_FromMeasureIndex(*Model, 9, items));
}

TEST_F(PlanSystemsTest, SeveralNewItemsMakeOneSection)
{
    // The planners that add several items send them through one edit of the section: in a
    // text without ".Attachments" the section is added once with all of them.
    QString text = kvtest::PlanDocText(QStringLiteral(" 1 2 |] $ "));
    // The section heading is taken out together with its line end; the assertion after compiling
    // makes sure that the text really starts without a section.
    text.replace(QStringLiteral(".Attachments\r"), QString());
    CompileText(text);
    ASSERT_FALSE(Doc->ABCText().contains(QStringLiteral(".Attachments")));
    TVyx4ABCTextReplaceItems lines(2);
    // An invalid range marks an item that replaces no existing text and has to be inserted.
    lines[0].TextRange = TQvRange::Invalid();
    lines[0].NewText = QStringLiteral("Often@@1(0.00,0.00) = HuanQi, {}");
    lines[1].TextRange = TQvRange::Invalid();
    lines[1].NewText = QStringLiteral("Often@@2(0.00,0.00) = HuanQi, {}");
    const TVyx4ABCTextReplaceItems items = Doc->SectionItems_EditItemTexts(astAttachments, lines);
    ASSERT_TRUE(Edit([items](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        I = items;
        return true;
    }));
    EXPECT_EQ(Doc->ABCText().count(QStringLiteral(".Attachments")), 1);
    // Anchors are counted from one in the text and from zero in the model, so @@1 and @@2 come
    // back as 0 and 1.
    EXPECT_EQ(AttachmentAnchors(), (std::vector<int32_t>{0, 1}));
    // And every barline of a system at once writes the section's name once.
    CompileThreeParts("|]");
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return System_CanAddSolidLineToBarline_FromSystemLineIndex(M, 0, I);
    }));
    EXPECT_EQ(Doc->ABCText().count(QStringLiteral(".Attachments")), 1);
}

TEST_F(PlanSystemsTest, ABraceIsRefittedToItsSystemAndDrawsItsBarlines)
{
    CompileThreeParts("|]");
    const int32_t brace = Model->Attachments_GetAttachIndexFromAttachmentsIndex(0);
    ASSERT_TRUE(Model->Attach_IsAttachBrace(brace));
    // A brace too short for its parts grows to span them.
    const float before = Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Brace.Length;
    // The highlight variants take their brace from the model's highlight, so it must be set before
    // the planner is called.
    Model->InternalStatus.Highlight.InitializeToAttach(brace);
    TrecVyx4Highlight h;
    TrecVyx4ABCTextReplaceItem item;
    ASSERT_TRUE(System_CanUpdateBrace_Highlight(*Model, item, h));
    EXPECT_TRUE(h.IsEmpty());
    // The item was planned against the current text, so it is handed to Edit unchanged before
    // anything else alters that text.
    ASSERT_TRUE(Edit([item](const TVyx4SimpleBuffer &, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        I.assign(1, item);
        return true;
    }));
    ASSERT_EQ(Model->System_GetPartsCount(0), 3);
    const float after = Model->Attachments_GetItemPtr_FromAttachmentsIndex(0)->Brace.Length;
    const float span = Model->Line_GetBarlineBottom(2) - Model->Line_GetBarlineTop(0);
    // From the first part's barline top to below the last part's, as automatic placement
    // draws braces.
    EXPECT_GE(after, span) << "was " << before;
    EXPECT_LT(after, span + 5.0f) << "was " << before;
    // Its system's through-barlines, by the brace.
    Model->InternalStatus.Highlight.InitializeToAttach(brace);
    // h is captured by reference because the planner writes the resulting highlight into it.
    ASSERT_TRUE(Edit([&h](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return System_CanAddSolidLineToBarline_FromBrace_Highlight(M, I, h);
    }));
    EXPECT_EQ(HiddenBarlines(), 6);
    TVyx4ABCTextReplaceItems items;
    EXPECT_FALSE(System_CanAddSolidLineToBarline_FromBrace(*Model, -1, items));
    EXPECT_FALSE(System_CanUpdateBrace(*Model, -1, item));
}

TEST_F(PlanSystemsTest, BracesAndPartNames)
{
    CompileThreeParts("|]", {QStringLiteral("Text@@1(-6.00,0.00) = PartName, Flute, {}, [], $FF000000, True, False")});
    ASSERT_TRUE(Edit([](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
        return DeleteAllBraces_LineRange(M, TQvRange::Create(0, M.GetLinesCount()), I);
    }));
    for (int32_t a = 0; a < Model->Attach_GetCount(); ++a)
        EXPECT_FALSE(Model->Attach_IsAttachBrace(a));
    // The name is looked up only after the braces are deleted, since the deletion changes the item
    // count; it was written last and so is still the last item.
    const int32_t name = Model->Attachments_GetAttachIndexFromAttachmentsIndex(Model->Attachments_GetCount() - 1);
    TrecVyx4ABCTextReplaceItem item;
    // An empty name is refused, and so is the highlight variant below as long as the name is not
    // highlighted.
    EXPECT_FALSE(System_CanChangePartName(*Model, name, QString(), item));
    EXPECT_FALSE(System_CanChangePartName_Highlight(*Model, QStringLiteral("Oboe"), item));
    Model->InternalStatus.Highlight.InitializeToAttach(name);
    ASSERT_TRUE(System_CanChangePartName_Highlight(*Model, QStringLiteral("Oboe"), item));
    // This plan is only inspected, not applied, so the new name is looked for in the replacement
    // text.
    EXPECT_TRUE(item.NewText.contains(QStringLiteral("Oboe"))) << item.NewText.toStdString();
}

} // namespace

namespace {

class PlanParagraphIndentTest : public kvtest::PlanTest
{};

TEST_F(PlanParagraphIndentTest, EveryParagraphOfTheRangeTakesTheIndent)
{
    // The three voices differ in how paragraphs end: with a Return after a barline, without a
    // Return in the last paragraph, and with a Return that already carries options.
    for (const char *voice : {" 12 $ \r 34 |] $ ", " 12 $ \r 34 ", " 12 $(True,5.00) \r 34 $ "}) {
        SCOPED_TRACE(voice);
        Compile(QString::fromUtf8(voice));
        const int32_t count = Model->GetParagraphsCount();
        ASSERT_GE(count, 2);
        // Read before the edit, so that the comparison afterwards shows whether setting the indent
        // disturbed the justification.
        const bool bJustified = Model->Paragraph_GetJustifyHorz(0);
        ASSERT_TRUE(Edit([count](const TVyx4SimpleBuffer &M, TVyx4ABCTextReplaceItems &I, TrecVyx4Selection &) {
            return System_CanChangeParagraphOptions_Indent_Range(M, TQvRange::Create(0, count), 7.5f, I);
        }));
        for (int32_t p = 0; p < Model->GetParagraphsCount(); ++p)
            EXPECT_FLOAT_EQ(Model->Paragraph_GetIndentValue(p), 7.5f) << p << ": " << Voice().toStdString();
        // The other options stay.
        EXPECT_EQ(Model->Paragraph_GetJustifyHorz(0), bJustified);
    }
    TVyx4ABCTextReplaceItems items;
    // A range running past the last paragraph is refused as a whole, and so is an empty one.
    EXPECT_FALSE(System_CanChangeParagraphOptions_Indent_Range(*Model, TQvRange::Create(0, 9), 1, items));
    EXPECT_FALSE(System_CanChangeParagraphOptions_Indent_Range(*Model, TQvRange::Create(0, 0), 1, items));
}

} // namespace
