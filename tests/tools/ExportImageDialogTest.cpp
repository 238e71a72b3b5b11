// The image export's format and resolution dialog: the pixel size it shows and the
// custom resolution it keeps.
#include "gui/KvDialogSeam.h"
#include "support/shell/ShellHarness.h"
#include "tools/export/frmSelectFormatAndResForExportImage.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using ExportImageForm = TVyx4FormSelectFormatAndResForExportImage;

// Checks the image export's resolution rules twice: through the form's static functions, and
// through the dialog as a user would work it. A modal runner stands in for the user: it receives
// the dialog that Execute opens, sets the controls, presses OK and hands back the result. That
// runner is global state, so it is taken out again after each test.
class ExportImageDialogTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        // The runner's lambda captures locals of the test by reference; left installed, it would
        // point at dead variables when a later test opens a dialog.
        KvSetModalRunner({});
        kvtest::ShellTest::TearDown();
    }
};

TEST_F(ExportImageDialogTest, ResolutionChoicesAndPixelSizes)
{
    // Pixels are millimetres / 25.4 * DPI, rounded: A4 is 210 x 297 mm, so 96 DPI gives 793.7 and
    // 1122.5, hence 794 x 1123. Types 0 to 3 ignore the custom value, type 4 uses it, and the
    // unknown type 9 falls back to 72 although the custom value is 300.
    struct Case
    {
        uint8_t ResType;
        float Custom;
        float Dpi;
        int W, H; // A4
    } const cases[] = {{0, 72, 96, 794, 1123},  {1, 72, 150, 1240, 1754}, {2, 72, 300, 2480, 3508},
                       {3, 72, 600, 4961, 7016}, {4, 200, 200, 1654, 2339}, {9, 300, 72, 595, 842}};
    for (const Case &c : cases) {
        TrecVyx4ExportImageResolution r;
        r.ResType = c.ResType;
        r.CustomDPI = c.Custom;
        EXPECT_EQ(ExportImageForm::ResolutionToDPI(r), c.Dpi) << int(c.ResType);
        int32_t w = 0, h = 0;
        ExportImageForm::GetPixelSize(r, w, h);
        EXPECT_EQ(w, c.W) << int(c.ResType);
        EXPECT_EQ(h, c.H) << int(c.ResType);
    }
}

TEST_F(ExportImageDialogTest, DefaultsShowA4At150AndTheCustomValueIsKeptInRange)
{
    TrecVyx4FormInfo_SelectFormatAndResForExportImage info;
    ExportImageForm::InitInfo(info);
    EXPECT_EQ(info.FileFormat, 0);
    EXPECT_EQ(info.Resolution.ResType, 1);
    EXPECT_EQ(info.Resolution.CustomDPI, 72.0f);

    // The custom value is kept within 72 to 1200, and text that is no number counts as 72. The
    // label already shows the limited value: 5000 gives the size at 1200 DPI, 210 / 25.4 * 1200 =
    // 9921.
    struct Case
    {
        const char *Typed;
        float Stored;
        const char *Label;
    } const cases[] = {{"50", 72.0f, "像素大小：595 x 842"},
                       {"5000", 1200.0f, "像素大小：9921 x 14031"},
                       {"abc", 72.0f, "像素大小：595 x 842"},
                       {"300", 300.0f, "像素大小：2480 x 3508"}};
    for (const Case &c : cases) {
        QString shownAtStart, shownTyped;
        // Starts as true so that the later EXPECT_FALSE can pass only if the runner has read the
        // field.
        bool customEnabled = true;
        KvSetModalRunner([&](QDialog &ADialog) {
            auto &form = dynamic_cast<ExportImageForm &>(ADialog);
            // Read before any control is touched, so these two values show the state the dialog
            // opens in.
            shownAtStart = form.lblPixelSize->text();
            customEnabled = form.ledDPIOfCustom->isEnabled();
            form.rdgFileFomat->SetItemIndex(3);
            // Item 4 is the custom resolution; it is chosen before the typing because the label
            // follows the custom field only for this type.
            form.rdgResType->SetItemIndex(4);
            form.ledDPIOfCustom->setText(QString::fromUtf8(c.Typed));
            // Read before OK, which shows that the label follows the typing itself.
            shownTyped = form.lblPixelSize->text();
            form.btnOKClick();
            // Execute takes this value as the outcome of the modal run, so btnOKClick has to come
            // first.
            return form.result();
        });
        TrecVyx4FormInfo_SelectFormatAndResForExportImage run;
        ExportImageForm::InitInfo(run);
        ASSERT_TRUE(ExportImageForm::Execute(run)) << c.Typed;
        // The default type 1 means 150 DPI, hence the 1240 x 1754 of the first test.
        EXPECT_EQ(shownAtStart, QStringLiteral("像素大小：1240 x 1754"));
        EXPECT_FALSE(customEnabled) << "the custom field waits for its choice";
        EXPECT_EQ(shownTyped, QString::fromUtf8(c.Label)) << c.Typed;
        EXPECT_EQ(run.FileFormat, 3);
        EXPECT_EQ(run.Resolution.ResType, 4);
        EXPECT_EQ(run.Resolution.CustomDPI, c.Stored) << c.Typed;
    }
}

} // namespace
