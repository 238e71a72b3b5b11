// The arc dialog: the forced vertical offset counts only while its box is ticked.
#include "dialogs/frmVyx4EditArc.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class ArcDialogTest : public kvtest::ShellTest
{
};

// Each case queues its script first, because Execute returns only after the dialog has been
// closed. The cases differ in the tick and the typed offset; the tuplet number, duration and arrow
// style are the same throughout and must come back whatever happens to the offset.
TEST_F(ArcDialogTest, TheOffsetCountsOnlyWhenTicked)
{
    struct Case
    {
        bool bTick;
        const char *Offset;
        // Also gives the expected forced state: anything but 0 must read as forced.
        float Expected;
    };
    const Case cases[] = {
        {true, "1.25", 1.25f},
        {true, "-0.5", -0.5f},
        {false, "3.00", 0.0f},
        // An invalid number in the disabled field does not block OK.
        {false, "abc", 0.0f},
        // A forced 0 reads as not forced on the next opening.
        {true, "0", 0.0f},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditArc"));
        // The field is typed while enabled, then the box set as the case says.
        script.Set(QStringLiteral("cbForceVertLocation"), true)
            .Set(QStringLiteral("ledVertOffsetCoef"), QString::fromLatin1(c.Offset))
            .Set(QStringLiteral("cbForceVertLocation"), c.bTick)
            .Set(QStringLiteral("sedTupletNumber"), 3)
            .Set(QStringLiteral("sedDuration"), 2)
            .Set(QStringLiteral("cbbArrowStyle"), QStringLiteral("圆点"))
            .OK();
        TrecVyx4FormInfo_EditArc info;
        info.SetToDefault();
        // A start value that no case expects: the 0 of an unticked case must have been written by
        // the dialog, not left over from the record.
        info.ArcABCInfo.ExtraVertOffsetCoef = 7.0f;
        ASSERT_TRUE(TVyx4FormEditArc::Execute(info)) << c.Offset;
        EXPECT_FLOAT_EQ(info.ArcABCInfo.ExtraVertOffsetCoef, c.Expected) << c.Offset;
        EXPECT_EQ(info.ArcABCInfo.TupletNumber, 3);
        EXPECT_EQ(info.ArcABCInfo.Duration, 2);
        EXPECT_EQ(info.ArcABCInfo.ArrowStyle, aasDot);
        EXPECT_EQ(info.EditType, setChange);
        // The forced state follows the offset in every case, which is why a ticked 0 cannot be
        // told from an unticked box.
        EXPECT_EQ(info.IsForceVertLocation(), c.Expected != 0.0f);
    }
    // Covers all the cases together, the unticked "abc" included: none of them may have raised a
    // message.
    EXPECT_TRUE(MessageBoxes.empty());
}

// Follows one offset from the record to the field and back: -1.5 is shown as "-1.50", one step up
// makes it "-1.40", and OK stores that.
TEST_F(ArcDialogTest, OpensWithTheRecordsValues)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditArc"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("修改弧线(标准弧线，普通弧线)"));
            // The record is given only an offset; the box opens ticked because that offset is not
            // 0.
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbForceVertLocation"))->isChecked());
            auto *edit = DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertOffsetCoef"));
            EXPECT_TRUE(edit->isEnabled());
            EXPECT_EQ(edit->text(), QStringLiteral("-1.50"));
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedTupletNumber"))->value(), 5);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("sedDuration"))->maximum(), 128);
        })
        .Step(QStringLiteral("UpDownVertOffsetCoef"), true)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledVertOffsetCoef"))->text(),
                      QStringLiteral("-1.40"));
        })
        .OK();
    TrecVyx4FormInfo_EditArc info;
    info.SetToDefault();
    info.ArcABCInfo.TupletNumber = 5;
    info.ArcABCInfo.ExtraVertOffsetCoef = -1.5f;
    ASSERT_TRUE(TVyx4FormEditArc::Execute(info));
    // The value has passed through the field's text, so it is compared within a small tolerance.
    EXPECT_NEAR(info.ArcABCInfo.ExtraVertOffsetCoef, -1.4f, 1e-6f);
    // A default record with just the two changed values. Comparing the written text shows that the
    // dialog altered nothing else that the arc's text holds.
    TrecVyx4ArcABCInfo expected;
    expected.TupletNumber = 5;
    expected.ExtraVertOffsetCoef = -1.4f;
    EXPECT_EQ(info.ArcABCInfo.ToABCText_ArcStarting(), expected.ToABCText_ArcStarting());
}

} // namespace
