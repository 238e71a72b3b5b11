// The duration scaling dialog: the byte shown and read back both ways, Cancel and the
// keys, and the three example pictures drawn from their passages.
#include "tools/edits/frmVyx4ZoomDuration.h"

#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class ZoomDurationDialogTest : public kvtest::ShellTest
{};

// A missing button reads as unchecked. It cannot slip through the byte test, where each of the two
// buttons is expected to be checked in at least one row.
bool ZoomDuration_Checked(QDialog &ADialog, const char *AName)
{
    auto *b = DialogControlAs<QRadioButton>(ADialog, QString::fromLatin1(AName));
    return b && b->isChecked();
}

// Looks for one pixel darker than mid grey. A blank light picture gives false, and so does an
// empty image, since its zero height and width skip the loops.
bool ZoomDuration_HasInk(QDialog &ADialog, const char *AName)
{
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, QString::fromLatin1(AName)));
    if (!box)
        return false;
    for (int y = 0; y < box->Image.height(); ++y)
        for (int x = 0; x < box->Image.width(); ++x)
            if (qGray(box->Image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Only the byte 1 selects the decrease button; other values open on increase. OK writes back 0 or
// 1 from the buttons, so an input of 7 comes back as 0.
TEST_F(ZoomDurationDialogTest, TheByteBothWays)
{
    struct Case
    {
        uint8_t In;
        const char *Click; // nullptr: nothing clicked
        uint8_t Out;
    };
    const Case cases[] = {{0, nullptr, 0}, {1, nullptr, 1}, {0, "rbDecrease", 1},
                          {1, "rbIncrease", 0}, {7, nullptr, 0}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormZoomDuration")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(ZoomDuration_Checked(d, "rbDecrease"), c.In == 1) << int(c.In);
            EXPECT_EQ(ZoomDuration_Checked(d, "rbIncrease"), c.In != 1) << int(c.In);
        });
        // The click is added after the inspection, so the buttons are first checked in the state
        // that the input byte gave them.
        if (c.Click)
            script.Set(QString::fromLatin1(c.Click), true);
        script.OK();
        uint8_t info = c.In;
        ASSERT_TRUE(TVyx4FormZoomDuration::Execute(info));
        EXPECT_EQ(info, c.Out) << int(c.In);
    }
    // Starts from a value that is neither 0 nor 1, so the 0 below can only have been written by
    // InitInfo.
    uint8_t init = 9;
    TVyx4FormZoomDuration::InitInfo(init);
    EXPECT_EQ(init, 0);
}

// Decrease is selected in each case while the byte starts at 0, so the byte turns to 1 only if the
// dialog was accepted.
TEST_F(ZoomDurationDialogTest, CancelAndKeys)
{
    struct Case
    {
        int Key; // 0: the Cancel button
        bool Accepted;
    };
    const Case cases[] = {{0, false}, {Qt::Key_Escape, false}, {Qt::Key_Return, true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormZoomDuration")).Set(QStringLiteral("rbDecrease"), true);
        // A key of 0 serves as the marker for pressing the button, so that row sends no key event.
        if (c.Key)
            script.Key(c.Key);
        else
            script.Cancel();
        uint8_t info = 0;
        EXPECT_EQ(TVyx4FormZoomDuration::Execute(info), c.Accepted);
        EXPECT_EQ(info, c.Accepted ? 1 : 0);
    }
}

// The pictures are examined while the dialog is open, as their controls are looked up in it. How
// it closes does not matter here, so Cancel ends it.
TEST_F(ZoomDurationDialogTest, TheThreePicturesAreDrawn)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormZoomDuration"))
        .Inspect([](QDialog &d) {
            for (const char *name : {"imgOriginal", "imgIncrease", "imgDecrease"})
                EXPECT_TRUE(ZoomDuration_HasInk(d, name)) << name;
        })
        .Cancel();
    uint8_t info = 0;
    EXPECT_FALSE(TVyx4FormZoomDuration::Execute(info));
}

} // namespace
