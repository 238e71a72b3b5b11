// The coloured-mode colours dialog, scripted: hue, saturation and lightness steps (only
// the hue goes round), the rows a subdivision flag switches, the hexadecimal edit's Enter
// and F1, the picker opened from a row, "应用" against Cancel, and the two sizes.
#include "tools/options/frmSetColorForHighlightedMode.h"

#include "gui/KvDialogHost.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "tools/options/frmVyx5SelectColor.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControl;
using kvtest::DialogControlAs;
using kvtest::DialogScript;
using kvtest::DialogRunner;

// Queues scripts for the dialog and then runs it: steps given to a DialogRunner do nothing until
// Execute opens the form, so expectations inside Inspect run while it is open and those after
// Execute see the returned record. Colours are read from the form by element and from the controls
// by row number. The fixture saves the page colours and puts them back, because applying from the
// dialog writes to the application options. The host, which counts redraws, is installed by the
// apply test alone.
class HighlightedModeColors_Host : public KvDialogHost
{
public:
    int Redraws = 0;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return nullptr; }
    void RedrawMainWindow() override { ++Redraws; }
};

class HighlightedModeColorsTest : public kvtest::ShellTest
{
protected:
    // The colours are saved after the base set-up, so TearDown puts back what the base left, and
    // does so before the base is torn down.
    void SetUp() override
    {
        kvtest::ShellTest::SetUp();
        FSaved = ApplicationOptions().Page.Color;
        Info.SetToDefault();
    }
    void TearDown() override
    {
        ApplicationOptions().Page.Color = FSaved;
        // An empty source takes the place of the F1 test's lambda, which holds references to
        // locals of that test and must not outlive it.
        SetColorForHighlightedMode_SetScreenPixelSource({});
        kvtest::ShellTest::TearDown();
    }
    TrecVyx4FormInfo_SetColorForHighlightedMode Info;

private:
    TrecVyx4ApplicationOptions_Page_Color FSaved;
};

// The cast is to a reference, so a dialog of another class throws std::bad_cast instead of giving
// a null form.
TFormSetColorForHighlightedMode &HighlightedModeColors_Form(QDialog &ADialog)
{
    return dynamic_cast<TFormSetColorForHighlightedMode &>(ADialog);
}

// The row number is appended to the prefix: "spnH" with row 2 reads the control spnH2.
int HighlightedModeColors_Spin(QDialog &ADialog, const char *APrefix, int ARow)
{
    return DialogControlAs<QSpinBox>(ADialog, QLatin1String(APrefix) + QString::number(ARow))->value();
}

TEST_F(HighlightedModeColorsTest, HueGoesRoundWhileSaturationAndLightnessStopAtTheirEnds)
{
    // Row 2 is the melody. Each case sets one spin and reads back the three and the colour.
    struct Case
    {
        const char *spin;
        // Put into the spin as it is, even out of range; h, s and l are what the three spins must
        // show afterwards. The cases share one open dialog, so each starts where the one before
        // ended and their order matters.
        int value;
        int h, s, l;
        // Zero can serve as the mark because the colours expected here are opaque, so none of them
        // is 0.
        TGPColor color; // 0: not checked
    } cases[] = {
        {"spnH", 240, 0, 240, 120, 0xFFFF0000},   // stepped up from 235
        {"spnH", -5, 235, 240, 120, 0},           // stepped down from 0
        {"spnL", 245, 235, 240, 240, 0xFFFFFFFF}, // lighter than white stays white
        {"spnL", -5, 235, 240, 0, 0xFF000000},
        {"spnL", 120, 235, 240, 120, 0},
        {"spnS", -5, 235, 0, 120, 0},
        {"spnS", 255, 235, 240, 120, 0},
    };
    DialogRunner runner;
    DialogScript &script = runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"));
    // Pure red gives the first case its start: only the hue is set there, so the 240 and 120 it
    // expects for saturation and lightness come from this colour. Setting the text is followed by
    // the Enter handler, which takes it over.
    script.Set(QStringLiteral("edtColorValue2"), QStringLiteral("FF0000")).Inspect([](QDialog &d) {
        HighlightedModeColors_Form(d).EditColorValueEnter(2);
    });
    for (const Case &c : cases) {
        // The hue wraps at 240: 240 becomes 0 and -5 becomes 235. The other two are clamped to
        // 0..240, so 245 gives 240 and -5 gives 0.
        script.Set(QLatin1String(c.spin) + QStringLiteral("2"), c.value).Inspect([c](QDialog &d) {
            SCOPED_TRACE(std::string(c.spin) + " " + std::to_string(c.value));
            // All three are read after each change, since white and black have no hue of their
            // own: at lightness 240 or 0 the spins must still show 235 and 240, or the way back to
            // 120 would lose the colour.
            EXPECT_EQ(HighlightedModeColors_Spin(d, "spnH", 2), c.h);
            EXPECT_EQ(HighlightedModeColors_Spin(d, "spnS", 2), c.s);
            EXPECT_EQ(HighlightedModeColors_Spin(d, "spnL", 2), c.l);
            if (c.color) {
                EXPECT_EQ(HighlightedModeColors_Form(d).ElementColor(setMelody), c.color);
            }
        });
    }
    // Filled by the last step before OK, so that the record can be compared with what the form
    // held when it closed.
    TGPColor shown = 0;
    script.Inspect([&shown](QDialog &d) { shown = HighlightedModeColors_Form(d).ElementColor(setMelody); }).OK();
    ASSERT_TRUE(TFormSetColorForHighlightedMode::Execute(Info));
    EXPECT_EQ(Info.Value.HighlightedMode_GetColor(setMelody), shown);
    EXPECT_EQ(shown >> 24, 0xFFu);
}

TEST_F(HighlightedModeColorsTest, SubdivisionFlagsSwitchTheirRows)
{
    struct Case
    {
        const char *check;
        // Rows that must follow the flag. Rows 0 to 4 belong to no flag and are checked
        // separately.
        std::vector<int> rows;
    } cases[] = {
        {"chkXiFen_TitleBlock", {5}},
        {"chkXiFen_Melody", {6, 7, 8}},
        {"chkXiFen_Lyric", {9, 10}},
        {"chkXiFen_Part", {11, 12, 13}},
    };
    DialogRunner runner;
    DialogScript &script = runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"));
    for (const Case &c : cases) {
        // Off comes first and on last, so each flag is left on when the next case begins.
        for (bool bOn : {false, true}) {
            // The flag and the case are captured by value: the script runs in Execute, when these
            // loop variables are gone.
            script.Set(QLatin1String(c.check), bOn).Inspect([c, bOn](QDialog &d) {
                SCOPED_TRACE(std::string(c.check) + (bOn ? " on" : " off"));
                for (int row : c.rows)
                    for (const char *name : {"edtColorValue", "btnPick", "cbColor", "spnH", "spnS", "spnL"})
                        EXPECT_EQ(DialogControl(d, QLatin1String(name) + QString::number(row))->isEnabled(), bOn)
                            << name << row;
                for (int row = 0; row < 5; ++row)
                    EXPECT_TRUE(DialogControl(d, QStringLiteral("edtColorValue%1").arg(row))->isEnabled());
            });
        }
    }
    // Only this flag ends off. The lyric flag was last set on by the loop, which is why the record
    // must hold true for it.
    script.Set(QStringLiteral("chkXiFen_Part"), false).OK();
    ASSERT_TRUE(TFormSetColorForHighlightedMode::Execute(Info));
    EXPECT_FALSE(Info.Value.HighlightedMode_GetXiFen_Part());
    EXPECT_TRUE(Info.Value.HighlightedMode_GetXiFen_Lyric());
}

TEST_F(HighlightedModeColorsTest, HexEditTakesEnterAndF1WithoutClosing)
{
    // The alpha byte is 0 here, so the opaque result below shows that the dialog fills it in.
    TGPColor pixel = 0x00123456;
    // Captured by reference, so a step of the script can make the screen unreadable while the
    // dialog is open.
    bool bScreenReadable = true;
    SetColorForHighlightedMode_SetScreenPixelSource([&](const QPoint &, TGPColor &AColor) {
        AColor = pixel;
        return bScreenReadable;
    });
    DialogRunner runner;
    // Keys go to the focused edit, so each key press needs a setFocus step before it: row 3 for
    // Enter, row 4 for the first F1, row 1 for the second. The steps after Enter also need the
    // dialog to be still open.
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Set(QStringLiteral("edtColorValue3"), QStringLiteral("336699"))
        .Inspect([](QDialog &d) { DialogControl(d, QStringLiteral("edtColorValue3"))->setFocus(); })
        .Key(Qt::Key_Return)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(HighlightedModeColors_Form(d).ElementColor(setLyric), TGPColor(0xFF336699));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtColorValue3"))->text(), QStringLiteral("336699"));
            DialogControl(d, QStringLiteral("edtColorValue4"))->setFocus();
        })
        .Key(Qt::Key_F1)
        .Inspect([&bScreenReadable](QDialog &d) {
            EXPECT_EQ(HighlightedModeColors_Form(d).ElementColor(setText), TGPColor(0xFF123456)); // made opaque
            bScreenReadable = false;
        })
        .Inspect([](QDialog &d) { DialogControl(d, QStringLiteral("edtColorValue1"))->setFocus(); })
        .Key(Qt::Key_F1) // no screen to read: nothing changes
        .Cancel();
    const TGPColor title = Info.Value.HighlightedMode_GetColor(setTitleBlock_Title);
    runner.Shown.clear();
    // Execute gets a copy, so Info keeps the colours from before the dialog for the comparison.
    TrecVyx4FormInfo_SetColorForHighlightedMode info = Info;
    EXPECT_FALSE(TFormSetColorForHighlightedMode::Execute(info));
    EXPECT_EQ(info.Value.HighlightedMode_GetColor(setTitleBlock_Title), title);
    // Row 3 did change to 336699 inside the dialog; Cancel must keep that out of the record.
    EXPECT_EQ(info.Value.HighlightedMode_GetColor(setLyric), Info.Value.HighlightedMode_GetColor(setLyric));
}

TEST_F(HighlightedModeColorsTest, PickerOpensOnTheRowsColourOverTheBackground)
{
    Info.Value.HighlightedMode_SetColor(setBackGnd, 0xFF101820);
    Info.Value.HighlightedMode_SetColor(setMelody, 0xFFFFD700); // Gold
    const int navy = GPColorItems_IndexOfColor(0xFF000080);
    DialogRunner runner;
    // The picker opens from within the first script, at the press of btnPick2, so both dialogs are
    // queued before Execute. The picker's script has no OK: the double click both chooses the
    // colour and ends it.
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode")).Press(QStringLiteral("btnPick2")).OK();
    runner.Expect(QStringLiteral("TFormSelectColor")).Inspect([navy](QDialog &d) {
        auto &picker = dynamic_cast<TFormSelectColor &>(d);
        EXPECT_EQ(picker.tmpInfo.Color_BackGnd, TGPColor(0xFF101820));
        EXPECT_EQ(picker.FramedItem(), GPColorItems_IndexOfColor(0xFFFFD700));
        int x, y;
        TFormSelectColor::ItemOrigin(navy, x, y);
        // One pixel in from the item's origin on both axes, so that the click falls inside the
        // item.
        picker.PaintBox1DblClick(x + 1, y + 1);
    });
    ASSERT_TRUE(TFormSetColorForHighlightedMode::Execute(Info));
    EXPECT_EQ(Info.Value.HighlightedMode_GetColor(setMelody), TGPColor(0xFF000080));
}

TEST_F(HighlightedModeColorsTest, ApplyShowsTheColoursButCancelReturnsTheRecordUnchanged)
{
    HighlightedModeColors_Host host;
    // Declared after the host, so it is destroyed first and the host is never installed after its
    // end.
    KvScopedDialogHost scoped(&host);
    const TrecVyx4FormInfo_SetColorForHighlightedMode before = Info;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Set(QStringLiteral("edtColorValue0"), QStringLiteral("FFF0E0"))
        .Inspect([](QDialog &d) { HighlightedModeColors_Form(d).EditColorValueEnter(0); })
        .Press(QStringLiteral("btnApply"))
        .Cancel();
    EXPECT_FALSE(TFormSetColorForHighlightedMode::Execute(Info));
    // One press of the apply button gives one redraw; Cancel adds none.
    EXPECT_EQ(host.Redraws, 1);
    // Applied colours stay in the application options after Cancel. Only the caller's record is
    // left as it was.
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_GetColor(setBackGnd), TGPColor(0xFFFFF0E0));
    EXPECT_EQ(Info.Value.HighlightedMode_GetColor(setBackGnd), before.Value.HighlightedMode_GetColor(setBackGnd));
}

TEST_F(HighlightedModeColorsTest, ZoomSwitchesBetweenTheTwoSizes)
{
    // Checks the box and what is placed relative to it. QRect::right() is the last pixel inside,
    // hence the + 1: a box at x 10 and 420 wide has right() 429 and its edge at 430.
    auto expectSize = [](QDialog &d, int AWidth, int AHeight, const QString &ACaption) {
        auto *box = DialogControlAs<QScrollArea>(d, QStringLiteral("ScrollBox1"));
        auto *zoom = DialogControlAs<QPushButton>(d, QStringLiteral("btnZoom"));
        EXPECT_EQ(box->size(), QSize(AWidth, AHeight));
        EXPECT_EQ(zoom->text(), ACaption);
        EXPECT_EQ(zoom->x(), box->geometry().right() + 1 + 18);
        EXPECT_EQ(DialogControl(d, QStringLiteral("gbXiFen"))->x(), box->geometry().right() + 1 + 13);
        EXPECT_EQ(d.width(), DialogControl(d, QStringLiteral("btnOK"))->geometry().right() + 1 + 20);
    };
    // The dialog opens at the large size, and the second press must bring back the same numbers,
    // so no offset may build up from one switch to the next.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Inspect([&](QDialog &d) { expectSize(d, 777, 620, QStringLiteral("<< 缩小")); })
        .Press(QStringLiteral("btnZoom"))
        .Inspect([&](QDialog &d) { expectSize(d, 420, 300, QStringLiteral("还原 >>")); })
        .Press(QStringLiteral("btnZoom"))
        .Inspect([&](QDialog &d) { expectSize(d, 777, 620, QStringLiteral("<< 缩小")); })
        .Cancel();
    EXPECT_FALSE(TFormSetColorForHighlightedMode::Execute(Info));
}

} // namespace
