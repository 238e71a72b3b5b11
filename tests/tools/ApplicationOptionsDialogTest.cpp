// The application options dialog, scripted: OK writes the options file and it reads back
// as the running options; Cancel leaves options and file alone even after "恢复缺省" or a
// click on a colour scheme; the cuts of texts, part names and folders; the percent spins
// and the watermark alpha; the hint combo; the scheme edited through its own dialog; the
// title-block gap's ends; Enter in the part-name list.
#include "tools/options/frmVyx4EditApplicationOptions.h"

#include "core/Vyx4.Basic.Common.h"
#include "platform/shell/ProgramFolder.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "dialogs/KvDialogControls.h"
#include "gui/KvDialogHost.h"
#include "tools/options/frmSetColorForHighlightedMode.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

const QString AppOptionsTest_Form = QStringLiteral("TVyx4FormEditApplicationOptions");

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike. A test that compares two readings has to make sure first that the file was written.
QByteArray AppOptionsTest_FileBytes()
{
    QFile f(TrecVyx4ApplicationOptions::FileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ApplicationOptionsDialogTest : public kvtest::ShellTest
{
protected:
    // Runs before each test: the base fixture comes first, then the options file goes, so a test
    // finds a file only if it or the dialog has written one. The last line of
    // CancelTakesBackColoursTheSchemeDialogApplied depends on this.
    void SetUp() override
    {
        kvtest::ShellTest::SetUp();
        QFile::remove(TrecVyx4ApplicationOptions::FileName());
    }
    void TearDown() override
    {
        // Removed while the base fixture is still up, in the reverse order of SetUp, so one test's
        // options do not reach the next.
        QFile::remove(TrecVyx4ApplicationOptions::FileName());
        kvtest::ShellTest::TearDown();
    }
    // The options file as another start of the program would read it.
    static TrecVyx4ApplicationOptions ReadBack()
    {
        // A fresh record, so nothing of the running options can slip into the comparison. The
        // result of LoadFromFile is not looked at here; a load that went wrong has to show as a
        // difference in the callers' ToBytes comparison.
        TrecVyx4ApplicationOptions read;
        read.LoadFromFile();
        return read;
    }
};

TEST_F(ApplicationOptionsDialogTest, OkWritesTheFileAndItReadsBackAsTheRunningOptions)
{
    DialogRunner runner;
    // The script is only put together here. Its steps run in this order inside Execute below, so
    // the Inspect sees the dialog as it opened, before any Set has changed it.
    runner.Expect(AppOptionsTest_Form)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("程序选项"));
            auto *tabs = DialogControlAs<QTabWidget>(d, QStringLiteral("pcOptions"));
            ASSERT_EQ(tabs->count(), 8);
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("常规"));
            EXPECT_EQ(tabs->tabText(7), QStringLiteral("其他"));
            EXPECT_EQ(tabs->currentIndex(), 5); // the tab asked for
        })
        .Set(QStringLiteral("chkWaterMark"), true)
        .Set(QStringLiteral("edtWaterMarkText"), QStringLiteral("样稿"))
        .Set(QStringLiteral("cbWaterMarkColor"), QStringLiteral("Red"))
        .Set(QStringLiteral("spnWaterMarkAlpha"), 64)
        .Set(QStringLiteral("spnScaleForTempo"), 85)
        .Set(QStringLiteral("spnScaleForKeyAndMeter"), 110)
        .Set(QStringLiteral("spnTransparency"), 51)
        .Set(QStringLiteral("cbBkImagePos"), QStringLiteral("平铺"))
        .Set(QStringLiteral("cbViewScale"), QStringLiteral("150%"))
        .Set(QStringLiteral("rdgBraceStyle"), 2)
        .Set(QStringLiteral("rdgColorGroup"), 3)
        .Set(QStringLiteral("edtPath_Pdf"), QStringLiteral("/no/such/folder"))
        .Set(QStringLiteral("chkToggleDVGroupIsTAB"), true)
        .OK();
    // True stands for OK and false for Cancel. The argument picks the tab to open on;
    // tabFileLocations is the index 5 that the script checks. ASSERT is used because the checks
    // below mean nothing if the dialog was not accepted.
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(TVyx4FormEditApplicationOptions::tabFileLocations));

    const TrecVyx4ApplicationOptions &o = ApplicationOptions();
    EXPECT_TRUE(o.Page.WaterMark.bEnable);
    EXPECT_EQ(o.Page.WaterMark.GetText(), QStringLiteral("样稿"));
    // 64 is 0x40 and lands in the top byte, above the FF0000 of Red.
    EXPECT_EQ(o.Page.WaterMark.Color, 0x40FF0000u); // the spin is the colour's alpha
    // The two scale spins count in percent: 85 is kept as 0.85 and 110 as 1.1.
    EXPECT_FLOAT_EQ(o.General.ScaleForTempo, 0.85f);
    EXPECT_FLOAT_EQ(o.General.ScaleForKeyAndMeter, 1.1f);
    // This spin does not count in percent like the scale spins: 51 is kept as 0.2, which is 51 /
    // 255.
    EXPECT_FLOAT_EQ(o.Page.BkImage.Transparency, 0.2f);
    EXPECT_EQ(o.Page.BkImage.BkGndImageDrawPos, bbdtTitle);
    EXPECT_EQ(o.General.ViewScaleLevelWhenStartup, vslPercent150);
    EXPECT_EQ(o.System.DefaultBraceStyle, absHuaKuoHao2);
    EXPECT_EQ(o.Page.Color.HighlightedMode_ColorGroupIndex, 3);
    EXPECT_TRUE(o.General.KeyDefine.bToggleDVGroupIsTAB);
    // A folder that does not exist: the "userdoc" folder when there is one, else the
    // program folder, with its delimiter.
    const QString expected = QFileInfo(TrecVyx4FileLocationInfo::UserDocFolder()).isDir()
                                 ? TrecVyx4FileLocationInfo::UserDocFolder()
                                 : plat::shell::ProgramFolder();
    EXPECT_EQ(o.FileLocationInfo.Path_Pdf, expected);

    // Stops here if OK wrote no file, so that the next line compares a real reading.
    ASSERT_TRUE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
    // Compares the whole record and not just the fields set above, so a field that is lost or
    // changed on its way through the file shows up even if no check names it.
    EXPECT_EQ(ReadBack().ToBytes(), o.ToBytes());
}

TEST_F(ApplicationOptionsDialogTest, CancelLeavesOptionsAndFileAsTheyWere)
{
    // The text and the scheme index are given values of their own first, so that a default or a
    // click that got through to the options would change the bytes compared at the end.
    ApplicationOptions().Page.WaterMark.SetText(QStringLiteral("原样"));
    ApplicationOptions().Page.Color.HighlightedMode_SetGroupIndex(1);
    // SetUp removed the file, so one has to be written before the test can show that Cancel leaves
    // it alone.
    ASSERT_TRUE(ApplicationOptions().SaveToFile());
    const QByteArray before = AppOptionsTest_FileBytes();
    // The running options are kept apart from the file's bytes, because Cancel could leave the
    // file untouched and still have changed the options in memory.
    const QByteArray running = ApplicationOptions().ToBytes();

    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Set(QStringLiteral("rdgColorGroup"), 2)
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect([](QDialog &d) {
            // Everything shown again from the defaults.
            TrecVyx4ApplicationOptions defaults;
            defaults.SetToDefault(true);
            // Compared with a newly defaulted record and not with a fixed text, so the test still
            // holds when the default text changes. It also shows that the button did its work
            // before Cancel dropped it.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtWaterMarkText"))->text(),
                      defaults.Page.WaterMark.GetText());
        })
        .Set(QStringLiteral("edtWaterMarkText"), QStringLiteral("改了"))
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditApplicationOptions::Execute(0));
    EXPECT_EQ(AppOptionsTest_FileBytes(), before);
    EXPECT_EQ(ApplicationOptions().ToBytes(), running);
}

TEST_F(ApplicationOptionsDialogTest, TextsPartNamesAndFoldersAreCutToWhatTheRecordKeeps)
{
    // 400 characters against a limit of 300, the same for all four texts. One repeated character
    // outside ASCII shows that the limit counts characters and not encoded bytes.
    const QString long400 = QString(400, u'字');
    // Holds one line of blanks and one empty line between two real names; both have to go. The
    // 1200 characters added next push the list past its limit of 1000.
    QString parts = QStringLiteral("女高音\n   \n\n女低音\n");
    parts += QString(1200, u'名');
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Set(QStringLiteral("edtWaterMarkText"), long400)
        .Set(QStringLiteral("cbHeadAndFootText"), long400)
        .Set(QStringLiteral("edtSignMarkerFile"), long400)
        .Set(QStringLiteral("edtBkImageFile"), long400)
        .Inspect([&parts](QDialog &d) {
            // The lambda holds parts by reference and reads it only while Execute runs the script,
            // so parts has to live until that call returns.
            DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memPartNames"))->setPlainText(parts);
        })
        .Set(QStringLiteral("edtPath_Midi"), QStringLiteral("/") + QString(300, u'x'))
        .OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
    const TrecVyx4ApplicationOptions &o = ApplicationOptions();
    EXPECT_EQ(o.Page.WaterMark.GetText(), long400.left(300));
    EXPECT_EQ(o.Page.HeadAndFoot.GetText(), long400.left(300));
    EXPECT_EQ(o.Page.SignMarker.GetImageFile(), long400.left(300));
    EXPECT_EQ(o.Page.BkImage.GetBkGndImageFile(), long400.left(300));
    // Blank lines go first, then the cut.
    const QString names = CharArray2_ToString(o.System.PartNameList);
    // Without the blank lines the two names take 4 + 4 characters with their line ends, and 992 of
    // the 1200 repeated ones fill the list to 1000. With the cut first, the 13 leading characters
    // would leave room for 987, and dropping the 5 blank ones afterwards would give 995.
    EXPECT_EQ(names.size(), 1000);
    EXPECT_TRUE(names.startsWith(QStringLiteral("女高音\n女低音\n名名"))) << names.left(20).toStdString();
    // The folder typed is 301 characters long. Only the limit of 250 and the closing delimiter are
    // checked, since a folder that does not exist is replaced by one that depends on where the
    // program runs.
    EXPECT_LE(o.FileLocationInfo.Path_Midi.size(), 250);
    EXPECT_TRUE(o.FileLocationInfo.Path_Midi.endsWith(u'/'));
    EXPECT_EQ(ReadBack().ToBytes(), o.ToBytes());
}

TEST_F(ApplicationOptionsDialogTest, PercentSpinsShowTheFactorAndStoreItBack)
{
    struct Case
    {
        // Stored goes into both options before the dialog opens and Shown is what the spins must
        // then display; Typed is entered and Kept is the factor expected after OK.
        float Stored;
        int Shown;
        int Typed;
        float Kept;
    };
    // 50 to 120 by 5; a value typed outside stops at the end.
    const Case cases[] = {{1.0f, 100, 50, 0.5f}, {0.85f, 85, 120, 1.2f}, {0.5f, 50, 130, 1.2f}, {1.2f, 120, 40, 0.5f}};
    for (const Case &c : cases) {
        // Overwrites what the pass before left in the running options, so the cases do not depend
        // on their order.
        ApplicationOptions().General.ScaleForTempo = c.Stored;
        ApplicationOptions().General.ScaleForKeyAndMeter = c.Stored;
        DialogRunner runner;
        runner.Expect(AppOptionsTest_Form)
            .Inspect([&c](QDialog &d) {
                for (const char *name : {"spnScaleForTempo", "spnScaleForKeyAndMeter"}) {
                    auto *spin = DialogControlAs<QSpinBox>(d, QLatin1String(name));
                    EXPECT_EQ(spin->value(), c.Shown) << name;
                    EXPECT_EQ(spin->singleStep(), 5);
                }
            })
            .Set(QStringLiteral("spnScaleForTempo"), c.Typed)
            .Set(QStringLiteral("spnScaleForKeyAndMeter"), c.Typed)
            .OK();
        ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
        // In the last two cases the typed value is out of range: 130 stops at 120 and is kept as
        // 1.2, 40 stops at 50 and is kept as 0.5. The typed number is added to the message to tell
        // the cases apart.
        EXPECT_FLOAT_EQ(ApplicationOptions().General.ScaleForTempo, c.Kept) << c.Typed;
        EXPECT_FLOAT_EQ(ApplicationOptions().General.ScaleForKeyAndMeter, c.Kept) << c.Typed;
    }
}

TEST_F(ApplicationOptionsDialogTest, ShowsOddStoredValuesSafely)
{
    ApplicationOptions().Page.Color.HighlightedMode_ColorGroupIndex = 7;
    // The dialog splits this value between two controls: the spin shows the top byte, 0x7F or 127,
    // and the combo has no item for 123456. OK has to join both parts again without loss.
    ApplicationOptions().Page.WaterMark.Color = 0x7F123456;
    ApplicationOptions().Page.BkImage.TransparentColor = 0x00563412; // a colour no item has
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgColorGroup"))->ItemIndex(), 0);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("spnWaterMarkAlpha"))->value(), 0x7F);
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbWaterMarkColor"))->currentText(),
                      QStringLiteral("自定义"));
            // The hint combo starts on "保持现状" and is left enabled.
            auto *hints = DialogControlAs<QComboBox>(d, QStringLiteral("cbOperationHint"));
            EXPECT_EQ(hints->currentIndex(), 0);
            EXPECT_TRUE(hints->isEnabled());
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
    // Colours outside the box's list come back as they were.
    EXPECT_EQ(ApplicationOptions().Page.WaterMark.Color, 0x7F123456u);
    // The top byte here is zero and has to come back as zero; a colour made opaque on the way
    // would fail.
    EXPECT_EQ(ApplicationOptions().Page.BkImage.TransparentColor, 0x00563412u);
    // The scheme index is only shown as 0; nothing was clicked, so the stored one stays.
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_ColorGroupIndex, 7);
}

TEST_F(ApplicationOptionsDialogTest, HintComboSetsAllShowModes)
{
    struct Case
    {
        // Index of the entry in cbOperationHint. 0 is "保持现状" and 1 is "全是缺省值", both tried after
        // the loop; 2 to 4 each set one mode for the whole array.
        int Item;
        TVyx4OperationHintOption_ShowMode Mode;
    };
    for (const Case &c : {Case{2, ohosmAlways}, Case{3, ohosmOnce}, Case{4, ohosmNever}}) {
        DialogRunner runner;
        runner.Expect(AppOptionsTest_Form).Set(QStringLiteral("cbOperationHint"), c.Item).OK();
        ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
        // Goes through the whole array, since one choice in the combo must reach each hint and not
        // just the first.
        for (TVyx4OperationHintOption_ShowMode m : ApplicationOptions().OperationHintShowModeArray)
            EXPECT_EQ(m, c.Mode) << c.Item;
    }
    // "全是缺省值" puts the defaults back; "保持现状" keeps what is there.
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form).Set(QStringLiteral("cbOperationHint"), 1).OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
    // Filled by the same function that the defaults are defined by, so the test names no single
    // mode. The loop has left ohosmNever in all entries by now.
    TVyx4OperationHintShowModeArray defaults{};
    OperationHint_SetAllShowModesToDefault(defaults);
    EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray, defaults);
    // The same runner takes a second script for a second opening. Nothing is chosen this time: the
    // combo is back on entry 0 and not on the 1 chosen before, so OK leaves the array alone.
    runner.Expect(AppOptionsTest_Form).OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(0));
    EXPECT_EQ(ApplicationOptions().OperationHintShowModeArray, defaults);
}

TEST_F(ApplicationOptionsDialogTest, SchemeEditedInItsDialogIsStoredOnlyWhenThatDialogSaysOK)
{
    // Copied before any dialog opens, so the ASSERT_NE below can compare the colour at the start.
    const TGPColor melody = ApplicationOptions().Page.Color.HighlightedMode_ColorGroups[0].Colors[setMelody];
    DialogRunner runner;
    // The button is pressed twice, so the scheme dialog opens twice within this one. Scripts are
    // queued in the order the dialogs open: this one, then the cancelled scheme dialog, then the
    // accepted one.
    runner.Expect(AppOptionsTest_Form)
        .Press(QStringLiteral("btnEditColorGroup"))
        .Press(QStringLiteral("btnEditColorGroup"))
        .OK();
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Set(QStringLiteral("cbColor%1").arg(int(setMelody)), QStringLiteral("Teal"))
        .Cancel();
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Set(QStringLiteral("cbColor%1").arg(int(setMelody)), QStringLiteral("Maroon"))
        .OK();
    // If the melody were Maroon from the start, the last check would pass even if nothing had been
    // stored.
    ASSERT_NE(melody, 0xFF800000u);
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(1));
    EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_ColorGroups[0].Colors[setMelody], 0xFF800000u);
}

// A host with no window, model or message target that only counts the redraws asked for.
class AppOptionsTest_Host : public KvDialogHost
{
public:
    int Redraws = 0;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return nullptr; }
    QObject *MessageTarget() const override { return nullptr; }
    void RedrawMainWindow() override { ++Redraws; }
};

TEST_F(ApplicationOptionsDialogTest, CancelTakesBackColoursTheSchemeDialogApplied)
{
    AppOptionsTest_Host host;
    // Declared after host, so it is destroyed first and the host outlives its time as the dialogs'
    // host.
    KvScopedDialogHost scoped(&host);
    // Taken before the dialogs open. Apply writes into the running options while both are still
    // up, so this is the only record of what Cancel must bring back.
    const QByteArray running = ApplicationOptions().ToBytes();
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form).Press(QStringLiteral("btnEditColorGroup")).Cancel();
    runner.Expect(QStringLiteral("TFormSetColorForHighlightedMode"))
        .Set(QStringLiteral("cbColor%1").arg(int(setMelody)), QStringLiteral("Maroon"))
        .Press(QStringLiteral("btnApply"))
        .Inspect([](QDialog &) {
            // Apply has to reach the running options at once, before either dialog closes; without
            // this check the test would also pass if Apply did nothing to them.
            EXPECT_EQ(ApplicationOptions().Page.Color.HighlightedMode_ColorGroups[0].Colors[setMelody], 0xFF800000u);
        })
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditApplicationOptions::Execute(1));
    // The scheme dialog's own Cancel comes after Apply, so it is the outer Cancel that must have
    // put back the whole record, not just the melody colour.
    EXPECT_EQ(ApplicationOptions().ToBytes(), running);
    EXPECT_EQ(host.Redraws, 2); // shown by "应用", taken back on Cancel
    // SetUp removed the file, so one found here would have been written by Apply or by a Cancel.
    EXPECT_FALSE(TrecVyx4ApplicationOptions::ApplicationOptionsFileExists());
}

TEST_F(ApplicationOptionsDialogTest, DefaultColorsKeepWhatWasTypedElsewhere)
{
    // A colour other than White, so that the button has something to change.
    ApplicationOptions().Page.Color.Color_BackGnd_NonHighlightedMode = 0xFF000080;
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Set(QStringLiteral("edtWaterMarkText"), QStringLiteral("留着"))
        .Press(QStringLiteral("btnDefaultColors"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbBackGnd"))->currentText(), QStringLiteral("White"));
            // The typed text is not in the options yet, only in the edit. Filling all controls
            // again from a record would lose it, so the button may touch the colours alone.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("edtWaterMarkText"))->text(), QStringLiteral("留着"));
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(1));
    EXPECT_EQ(ApplicationOptions().Page.Color.Color_BackGnd_NonHighlightedMode, 0xFFFFFFFFu);
    EXPECT_EQ(ApplicationOptions().Page.WaterMark.GetText(), QStringLiteral("留着"));
}

TEST_F(ApplicationOptionsDialogTest, TitleBlockGapStepsByHalfAndStopsAtItsEnds)
{
    // Three steps up from 9.5 would give 11.0 but stop at 10.0. Then 25 steps down would give -2.5
    // but stop at 0.0. The last step up gives 0.5, which shows that steps past an end are not
    // saved up.
    ApplicationOptions().General.GapForTitleBlock = 9.5f;
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Step(QStringLiteral("udGapForTitleBlock"), true, 3)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblGapForTitleBlock"))->text(), QStringLiteral("10.0"));
        })
        .Step(QStringLiteral("udGapForTitleBlock"), false, 25)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblGapForTitleBlock"))->text(), QStringLiteral("0.0"));
        })
        .Step(QStringLiteral("udGapForTitleBlock"), true)
        .OK();
    ASSERT_TRUE(TVyx4FormEditApplicationOptions::Execute(7));
    EXPECT_FLOAT_EQ(ApplicationOptions().General.GapForTitleBlock, 0.5f);
}

TEST_F(ApplicationOptionsDialogTest, EnterInThePartNameListStartsALine)
{
    DialogRunner runner;
    runner.Expect(AppOptionsTest_Form)
        .Inspect([](QDialog &d) {
            auto *memo = DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memPartNames"));
            memo->setPlainText(QStringLiteral("高音"));
            // setPlainText leaves the cursor at the start; without this move Enter would put the
            // new line before the name.
            memo->moveCursor(QTextCursor::End);
            memo->setFocus();
        })
        .Key(Qt::Key_Return)
        .Inspect([](QDialog &d) {
            // Still open (the runner fails a script whose dialog closed early).
            EXPECT_EQ(DialogControlAs<QPlainTextEdit>(d, QStringLiteral("memPartNames"))->toPlainText(),
                      QStringLiteral("高音\n"));
        })
        .Inspect([](QDialog &d) { DialogControlAs<QWidget>(d, QStringLiteral("chkShowHint"))->setFocus(); })
        .Key(Qt::Key_Return); // elsewhere Enter is OK
    // The script has no OK step, so true can only come from the second Enter, pressed with the
    // focus on the check box.
    EXPECT_TRUE(TVyx4FormEditApplicationOptions::Execute(4));
}

} // namespace
