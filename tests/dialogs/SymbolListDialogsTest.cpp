// The barline, meter, accompaniment-marker and articulation dialogs: the kind chosen
// from a list comes back in the record, written by the record's own writer.
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmVyx4EditAccompMarker.h"
#include "dialogs/frmVyx4EditArticulation.h"
#include "dialogs/frmVyx4EditBarline.h"
#include "dialogs/frmVyx4EditMeter.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Checks what four small symbol dialogs write back into the caller's record. A script on the
// DialogRunner chooses an item, Execute runs it, and the record is compared afterwards. The
// dialogs differ in what they keep: meter and accompaniment marker come back with a scale of 1.0,
// while barline and articulation keep the caller's scale. Most tests therefore set an unusual
// scale first. List positions are read through SymbolList_CheckedIndex, where -1 means that no
// item is chosen.
class SymbolListDialogsTest : public kvtest::ShellTest
{
};

int SymbolList_CheckedIndex(QDialog &ADialog, const QString &AGroup)
{
    // The cast gives null for a control that is not a KvRadioGroup. That case returns -2, so it
    // can't pass for the -1 of a group with nothing checked.
    auto *g = dynamic_cast<KvRadioGroup *>(kvtest::DialogControl(ADialog, AGroup));
    return g ? g->ItemIndex() : -2;
}

TEST_F(SymbolListDialogsTest, MeterSpinsAndListFollowEachOther)
{
    struct Case
    {
        int FenZi, FenMu;
        // Taken from IndexOf where the meter is in the list, so reordering the list does not break
        // the cases.
        int ExpectedItem; // -1: none
        const char *Text;
    };
    // 11/8 stands between two listed meters: the list has to lose its choice for a meter it does
    // not hold and find one again for 3/4. Each case opens a new dialog.
    const Case cases[] = {
        {5, 8, TrecVyx4Meter::IndexOf(5, 8), "5/8"},
        {11, 8, -1, "11/8"},
        {3, 4, TrecVyx4Meter::IndexOf(3, 4), "3/4"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditMeter"))
            .Set(QStringLiteral("speFenZi"), c.FenZi)
            .Set(QStringLiteral("speFenMu"), c.FenMu)
            .Inspect([&c](QDialog &d) {
                // Looked at after both spins are set; the meter in between, with only the upper
                // number changed, is not checked.
                EXPECT_EQ(SymbolList_CheckedIndex(d, QStringLiteral("rdgMeters")), c.ExpectedItem) << c.Text;
            })
            .OK();
        TrecVyx4FormInfo_EditMeter info;
        info.SetToDefault();
        // Set away from 1.0 so that the reset checked at the end is visible.
        info.Value.Scale = 1.5f;
        ASSERT_TRUE(TVyx4FormEditMeter::Execute(info));
        EXPECT_EQ(info.Value.Meter.ToABCString(false), QString::fromLatin1(c.Text));
        // The record comes back reset: the caller's scale is not kept.
        EXPECT_FLOAT_EQ(info.Value.Scale, 1.0f);
    }
}

TEST_F(SymbolListDialogsTest, MeterListItemsSetTheSpins)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMeter"))
        .Inspect([](QDialog &d) {
            // The dialog opens on the record's 6/8, so the free meter chosen next is a real
            // change.
            EXPECT_EQ(SymbolList_CheckedIndex(d, QStringLiteral("rdgMeters")), TrecVyx4Meter::IndexOf(6, 8));
            // Every meter the spins allow is written as a token that reads back.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speFenMu"))->maximum(), 9);
            // With the maximum of 9 above, the lower number is a single digit and never zero.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speFenMu"))->minimum(), 1);
        })
        .Set(QStringLiteral("rdgMeters"), QStringLiteral("散板"))
        .Inspect([](QDialog &d) {
            // The free meter is held as 0 over 4: the upper number alone marks it, and the lower
            // one still has a value.
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speFenZi"))->value(), 0);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speFenMu"))->value(), 4);
        })
        .OK();
    TrecVyx4FormInfo_EditMeter info;
    info.SetToDefault();
    info.Value.Meter = TrecVyx4Meter::Create(6, 8);
    ASSERT_TRUE(TVyx4FormEditMeter::Execute(info));
    EXPECT_TRUE(info.Value.Meter.IsFreeBeat());
    // The lower number shown by the spin reaches the record too, although a free meter has no
    // beats to count.
    EXPECT_EQ(info.Value.Meter.FenMu, 4);
}

// OK is pressed without touching anything. The meter has to survive although no list item stands
// for it, so the result can't depend on the list alone.
TEST_F(SymbolListDialogsTest, AMeterOutsideTheListOpensWithNoItem)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditMeter"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(SymbolList_CheckedIndex(d, QStringLiteral("rdgMeters")), -1);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speFenZi"))->value(), 11);
        })
        .OK();
    TrecVyx4FormInfo_EditMeter info;
    info.SetToDefault();
    // Set explicitly, so the last check shows that OK leaves the edit type as it was.
    info.EditType = setChange;
    info.Value.Meter = TrecVyx4Meter::Create(11, 8);
    ASSERT_TRUE(TVyx4FormEditMeter::Execute(info));
    EXPECT_EQ(info.Value.Meter.ToABCString(false), QStringLiteral("11/8"));
    EXPECT_EQ(info.EditType, setChange);
}

TEST_F(SymbolListDialogsTest, BarlineStyleComesBackAndTheRestIsKept)
{
    struct Case
    {
        const char *Item;
        TVyx4BarlineStyle Style;
    };
    // The item texts are Chinese and go through fromUtf8; fromLatin1, used for the plain names
    // elsewhere, would garble them and no item would match.
    const Case cases[] = {{"普通", blsNormal},       {"反复-开始", blsRepeatStart}, {"反复-结束", blsRepeatEnd},
                          {"终止", blsFinal},        {"双细线", blsDouble},        {"虚线", blsDashed},
                          {"反复-双向", blsRepeatBoth}, {"不可见", blsInvisible}};
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditBarline")).Set(QStringLiteral("rdgStyle"), QString::fromUtf8(c.Item)).OK();
        TrecVyx4FormInfo_EditBarline info;
        info.SetToDefault();
        info.Value.Scale = 1.5f;
        ASSERT_TRUE(TVyx4FormEditBarline::Execute(info)) << c.Item;
        // The expected record is built by the same Initialize, with only the scale added.
        // Comparing whole records also catches a dialog that changes some other field.
        TrecVyx4SymbolBarline expected;
        expected.Initialize(c.Style);
        expected.Scale = 1.5f;
        EXPECT_EQ(info.Value, expected) << c.Item;
        // The written form is compared as well, since that is what ends up in the score text.
        EXPECT_EQ(info.Value.ToABCText(), expected.ToABCText()) << c.Item;
    }
}

TEST_F(SymbolListDialogsTest, AccompMarkerKindComesBack)
{
    // Each round opens on the opposite of the kind it will choose. For bEnd the record starts as
    // sctStart, shown as item 0, and has to come back as sctEnd; a dialog that ignored the choice
    // would fail.
    for (const bool bEnd : {false, true}) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAccompMarker"))
            .Inspect([bEnd](QDialog &d) {
                // Opens on the caller's kind.
                EXPECT_EQ(SymbolList_CheckedIndex(d, QStringLiteral("rdgType")), bEnd ? 0 : 1);
            })
            .Set(QStringLiteral("rdgType"), bEnd ? QStringLiteral("伴奏结束") : QStringLiteral("伴奏开始"))
            .OK();
        TrecVyx4FormInfo_EditAccompMarker info;
        info.SetToDefault();
        info.Value.aType = bEnd ? sctStart : sctEnd;
        info.Value.Scale = 2.0f;
        ASSERT_TRUE(TVyx4FormEditAccompMarker::Execute(info));
        EXPECT_EQ(info.Value.aType, bEnd ? sctEnd : sctStart);
        // The caller's 2.0 is gone: as with the meter, the record is written afresh.
        EXPECT_FLOAT_EQ(info.Value.Scale, 1.0f);
    }
}

TEST_F(SymbolListDialogsTest, ArticulationComesBackAndCanBeRemoved)
{
    {
        // The inner block ends this runner before the second one, for Remove, is created.
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditArticulation")).Set(QStringLiteral("rdgType"), QStringLiteral("颤音(tr)")).OK();
        TrecVyx4FormInfo_EditArticulation info;
        info.SetToDefault();
        info.Value.Scale = 1.25f;
        ASSERT_TRUE(TVyx4FormEditArticulation::Execute(info));
        EXPECT_EQ(info.Value.Articulation, mfsaChanYin);
        // Unlike the meter and accompaniment marker, the articulation keeps the caller's scale.
        EXPECT_FLOAT_EQ(info.Value.Scale, 1.25f);
        EXPECT_EQ(info.EditType, setAdd);
    }
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditArticulation")).Remove();
    TrecVyx4FormInfo_EditArticulation info;
    info.SetToDefault();
    info.EditType = setChange;
    // Remove counts as an accepted dialog: Execute returns true and only EditType tells the caller
    // to delete the symbol.
    ASSERT_TRUE(TVyx4FormEditArticulation::Execute(info));
    EXPECT_EQ(info.EditType, setRemove);
}

TEST_F(SymbolListDialogsTest, OnlyTheArticulationDialogOffersRemove)
{
    struct Case
    {
        const char *Form;
        bool bRemove;
    };
    // One row for each dialog; the name has to match a branch below as well as the name the script
    // waits for.
    const Case cases[] = {{"TVyx4FormEditBarline", false},
                          {"TVyx4FormEditMeter", false},
                          {"TVyx4FormEditAccompMarker", false},
                          {"TVyx4FormEditArticulation", true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QString::fromLatin1(c.Form))
            .Inspect([&c](QDialog &d) {
                // Visibility is read while the dialog is open, since a Qt widget in a window that
                // is not shown reports itself as not visible.
                EXPECT_EQ(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isVisible(), c.bRemove)
                    << c.Form;
            })
            .Cancel();
        const QString form = QString::fromLatin1(c.Form);
        // Each dialog has its own record type and its own static Execute, so the name picks the
        // call. The last branch takes every other name, so a new row needs its own branch before
        // it.
        if (form == QLatin1String("TVyx4FormEditBarline")) {
            TrecVyx4FormInfo_EditBarline info;
            // With setChange there is an existing symbol to remove, so a hidden button is down to
            // the dialog and not to adding a new symbol.
            info.EditType = setChange;
            TVyx4FormEditBarline::Execute(info);
        } else if (form == QLatin1String("TVyx4FormEditMeter")) {
            TrecVyx4FormInfo_EditMeter info;
            info.EditType = setChange;
            TVyx4FormEditMeter::Execute(info);
        } else if (form == QLatin1String("TVyx4FormEditAccompMarker")) {
            TrecVyx4FormInfo_EditAccompMarker info;
            info.EditType = setChange;
            TVyx4FormEditAccompMarker::Execute(info);
        } else {
            TrecVyx4FormInfo_EditArticulation info;
            info.EditType = setChange;
            TVyx4FormEditArticulation::Execute(info);
        }
    }
}

} // namespace
