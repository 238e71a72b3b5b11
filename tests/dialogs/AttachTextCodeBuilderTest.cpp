// The special-text code builder: the codes of the pages' items, the field the first page
// opens on, the lines-and-curves page's point editor, and the record OK gives back.
#include "dialogs/frmEditAttachText_GetABCText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Adds nothing to ShellTest, so the tests share no state of their own: each builds its runner and
// its record from scratch.
class AttachTextCodeBuilderTest : public kvtest::ShellTest
{
};

// Gives the tests the form's own members, such as its points and preview images, which a lookup by
// control name does not reach. The cast is to a reference, so a dialog of another class throws
// std::bad_cast instead of being read as this form.
TFormVyx4GetABCTextOfAttachText &CodeBuilderTest_Form(QDialog &ADialog)
{
    return dynamic_cast<TFormVyx4GetABCTextOfAttachText &>(ADialog);
}

// White here means opaque white: pixel() gives ARGB, so a transparent pixel counts as drawn. An
// image of zero size has no pixel to fail on and counts as white.
bool CodeBuilderTest_White(const QImage &AImage)
{
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) != 0xFFFFFFFFu)
                return false;
    return true;
}

TEST_F(AttachTextCodeBuilderTest, ItemsGiveTheirCodes)
{
    // Group names the item group to set. With nullptr the page is left as it opened, so that row
    // checks the code shown before anything is chosen.
    struct Case
    {
        int Page;
        const char *Group;
        int Item;
        const char *Code;
    };
    // The codes are written out because they do not follow from the item's index: item 6 of page 7
    // ends in 1, while item 14 ends in 15. In the last row the code holds the escape itself, a
    // backslash and x0034, and not the character.
    const Case cases[] = {
        {4, nullptr, 0, "{glh:0,20.0}"},
        {4, "rdgGeneralLine", 13, "{glh:13,20.0,1.,1}"},
        {4, "rdgGeneralLine", 14, "{glh:14,20.0,2.,2}"},
        {4, "rdgGeneralLine", 17, "{glh:17,20.0}"},
        {5, "rdgTextWithFrame", 0, "{bny:045文字,0}"},
        {5, "rdgTextWithFrame", 5, "{bny:A,5}"},
        {5, "rdgTextWithFrame", 16, "{bny:045文字,16}"},
        {6, "rdgNoteWithCircle", 7, "{nwc:#5gg,1}"},
        {6, "rdgNoteWithCircle", 10, "{nwc:5d,2}"},
        {7, "rdgFigure", 6, "{bny:{14.5,4.8},1}"},
        {7, "rdgFigure", 14, "{bny:{14.5,4.8},15}"},
        {8, "rdgArcs", 3, "{arc:12.5,3}"},
        {0, "rdgOftenPhrase", 18, "每分钟100拍"},
        {1, "rdgKeyAndTempo", 7, "{1=D} 或 {E}  {3/4}"},
        {10, "rdgOthers", 10, "\\x0034\\x0043"},
    };
    for (const Case &c : cases) {
        // The script is only queued here. It is played while Execute runs the dialog, so the
        // lambdas may hold the case by reference.
        DialogRunner runner;
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachText"));
        if (c.Group)
            script.Set(QString::fromLatin1(c.Group), c.Item);
        script
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledFinalText"))->text(),
                          QString::fromUtf8(c.Code));
                // The preview must have drawn something for the code, not just received it.
                EXPECT_FALSE(CodeBuilderTest_White(CodeBuilderTest_Form(d).imgPreview->Image)) << c.Code;
            })
            .OK();
        TrecVyx4FormInfo_GetABCTextOfAttachText info;
        info.SetToDefaultForExternalUsage();
        info.InitPageIndex = c.Page;
        // A marker that must be replaced: if OK left the text alone, the comparison after Execute
        // would fail.
        info.ABCText = QStringLiteral("not shown");
        ASSERT_TRUE(TFormVyx4GetABCTextOfAttachText::Execute(info));
        EXPECT_EQ(info.ABCText, QString::fromUtf8(c.Code));
        // Read back for internal use whatever it was opened with.
        EXPECT_FALSE(info.bForExternalUsage);
        // The page goes back to 0 as well, even after opening on page 10, so a caller that reuses
        // the record must set its page again.
        EXPECT_EQ(info.InitPageIndex, 0);
    }
}

TEST_F(AttachTextCodeBuilderTest, EveryPageHasItsCountAndTheFieldIsEditable)
{
    // One count for each page, in page order. The item indexes used above have to stay below them:
    // item 18 of page 0 is the last of its 19.
    const int counts[] = {19, 12, 16, 15, 18, 18, 12, 15, 10, 0, 11};
    const auto &pages = AttachTextCodePages();
    // Stops the test before the loop could index past the end of the counts.
    ASSERT_EQ(pages.size(), 11u);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(int(pages[i].Items.size()), counts[i]) << i;

    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachText"))
        .Inspect([](QDialog &d) {
            // isVisibleTo asks about the box's own state within the dialog, so the answer does not
            // depend on the dialog being on screen. The box is hidden for internal use and shown
            // for external use.
            EXPECT_FALSE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbRemark"))->isVisibleTo(&d));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledFinalText"))->text(), QStringLiteral("渐强"));
        })
        .Set(QStringLiteral("ledFinalText"), QStringLiteral("{3/4}自己的"))
        .OK();
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForInternalUsage();
    ASSERT_TRUE(TFormVyx4GetABCTextOfAttachText::Execute(info));
    // No item was chosen for this text, so OK must take the code from the field and not from the
    // selected item.
    EXPECT_EQ(info.ABCText, QStringLiteral("{3/4}自己的"));
}

TEST_F(AttachTextCodeBuilderTest, LinesAndCurvesPageGivesNoCodeAndEditsItsPoints)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachText"))
        .Inspect([](QDialog &d) {
            TFormVyx4GetABCTextOfAttachText &form = CodeBuilderTest_Form(d);
            EXPECT_TRUE(form.gbRemark->isVisibleTo(&d));
            form.PageControl->setCurrentIndex(TFormVyx4GetABCTextOfAttachText::LinesAndCurvesPageIndex);
            EXPECT_TRUE(form.ledFinalText->text().isEmpty());
            EXPECT_TRUE(CodeBuilderTest_White(form.imgPreview->Image));
            EXPECT_FALSE(CodeBuilderTest_White(form.imgPreviewLinesAndCurves->Image));
            // A failed ASSERT leaves just this lambda; the rest of the script still plays.
            ASSERT_EQ(form.FLinesAndCurves_Pts.size(), 5u);
            // From index 1, three presses of Next reach the last point, index 4. The fourth has to
            // stay there, or the add below would not append.
            EXPECT_EQ(form.FLinesAndCurves_CurrPtIndex, 1);
        })
        // Adding at the last point appends one 5 mm to its right.
        .Press(QStringLiteral("sbtnGoToNextPt"))
        .Press(QStringLiteral("sbtnGoToNextPt"))
        .Press(QStringLiteral("sbtnGoToNextPt"))
        .Press(QStringLiteral("sbtnGoToNextPt"))
        .Press(QStringLiteral("SpeedButton7"))
        .Inspect([](QDialog &d) {
            TFormVyx4GetABCTextOfAttachText &form = CodeBuilderTest_Form(d);
            ASSERT_EQ(form.FLinesAndCurves_Pts.size(), 6u);
            // The appended point takes the last point's Y and adds 5 to its X, so the fifth point
            // was at (20, 20).
            EXPECT_FLOAT_EQ(form.FLinesAndCurves_Pts[5].X, 25.0f);
            EXPECT_FLOAT_EQ(form.FLinesAndCurves_Pts[5].Y, 20.0f);
            EXPECT_EQ(form.FLinesAndCurves_CurrPtIndex, 5);
        })
        // Between points the midpoint goes in after the current one.
        .Press(QStringLiteral("sbtnGoToPrevPt"))
        .Press(QStringLiteral("sbtnGoToPrevPt"))
        .Press(QStringLiteral("sbtnGoToPrevPt"))
        .Press(QStringLiteral("sbtnLinesAndCurves_MoveToDown"))
        .Press(QStringLiteral("SpeedButton7"))
        .Inspect([](QDialog &d) {
            TFormVyx4GetABCTextOfAttachText &form = CodeBuilderTest_Form(d);
            ASSERT_EQ(form.FLinesAndCurves_Pts.size(), 7u);
            // Three presses of Prev went from index 5 to 2, and that point was then moved to Y 11.
            // A midpoint at Y -2 means the next point lies at Y -15, as (11 - 15) / 2 = -2.
            EXPECT_FLOAT_EQ(form.FLinesAndCurves_Pts[2].Y, 11.0f);
            EXPECT_FLOAT_EQ(form.FLinesAndCurves_Pts[3].X, 5.0f);
            EXPECT_FLOAT_EQ(form.FLinesAndCurves_Pts[3].Y, -2.0f);
            EXPECT_EQ(form.FLinesAndCurves_CurrPtIndex, 3);
            // Deleting stops at two points.
            for (int i = 0; i < 10; ++i)
                form.DeletePointClick();
            // Seven points need five deletions to reach two; the other five calls must change
            // nothing.
            EXPECT_EQ(form.FLinesAndCurves_Pts.size(), 2u);
            EXPECT_EQ(form.FLinesAndCurves_CurrPtIndex, 0);
        })
        .Set(QStringLiteral("cbLinesAndCurves_Closed"), true)
        .Set(QStringLiteral("cbLinesAndCurves_Fill"), true)
        .Set(QStringLiteral("cbLinesAndCurves_WithArrow"), true)
        .OK();
    TrecVyx4FormInfo_GetABCTextOfAttachText info;
    info.SetToDefaultForExternalUsage();
    ASSERT_TRUE(TFormVyx4GetABCTextOfAttachText::Execute(info));
    // Execute returns true with an empty text, whatever the closed, fill and arrow boxes say. A
    // caller cannot take true to mean that there is a code.
    EXPECT_TRUE(info.ABCText.isEmpty());
}

} // namespace
