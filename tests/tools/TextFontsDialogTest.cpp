// The text fonts dialog: its rows on six tabs, the size typed or stepped in either unit,
// the unit saved at once and kept after Cancel, the font dialog of a row, the red label
// of a family that was not found, and the defaults button.
#include "tools/options/frmVyx4EditTextFonts.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.MusicFont.h"
#include "core/Vyx4.Basic.MusicFont.h"
#include "dialogs/KvDialogControls.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Tests build the form directly to look at its widgets, or run it with a script to check what
// comes back in the info record. A control's name ends in the number of its font usage: 3 is
// fuTitle, 9 fuLyric, 16 fuText and 24 fuMemo2. Sizes in the record are in millimetres, whatever
// unit is shown.
class TextFontsDialogTest : public kvtest::ShellTest
{
protected:
    void TearDown() override
    {
        // The unit switch writes the application options file; the next test starts without it.
        QFile::remove(TrecVyx4ApplicationOptions::FileName());
        kvtest::ShellTest::TearDown();
    }
};

// Reads the text of a label or an edit. A control that is absent or of another type yields
// "<missing>", since qobject_cast passes null through, so the comparison fails with a readable
// text instead of a crash.
QString TextFonts_Text(QDialog &ADialog, const QString &AName)
{
    QWidget *w = kvtest::DialogControl(ADialog, AName);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QStringLiteral("<missing>");
}

// Turns a whole set of fonts into texts, so that one comparison shows whether an entry changed.
QStringList TextFonts_AllFontTexts(const TrecVyx4FontInfos &AInfos)
{
    QStringList r;
    for (const TrecVyx4FontInfo &f : AInfos.Value)
        r << f.ToABCText(false);
    return r;
}

TEST_F(TextFontsDialogTest, TwentySevenRowsOnSixTabs)
{
    TVyx4FormEditTextFonts form;
    const QStringList tabs = {"标题类", "歌词类", "标准文字类", "特殊文字类", "文本框类", "其他类"};
    ASSERT_EQ(form.pcFonts->count(), tabs.size());
    for (int p = 0; p < tabs.size(); ++p)
        EXPECT_EQ(form.pcFonts->tabText(p), tabs[p]);

    struct Case
    {
        TVyx4FontUsage Usage;
        int Page;
        const char *Label;
    };
    const Case cases[] = {
        {fuIntro, 0, "引语："},     {fuExpression, 0, "速度表情："},
        {fuLyric, 1, "歌词："},     {fuLyricExtra2, 1, "歌词附加2："},
        {fuText, 2, "标准文字："},  {fuAttachText4, 3, "特殊文字4："},
        {fuMemo1, 4, "文本框1："},  {fuDefault, 5, "缺省："},
        {fuWaterMark, 5, "水印："},
    };
    for (const Case &c : cases) {
        const TrecVyx4FormEditTextFonts_FontItem &item = form.FontItems[c.Usage];
        ASSERT_NE(item.lblUsage, nullptr) << c.Label;
        EXPECT_EQ(item.lblUsage->text(), QString::fromUtf8(c.Label));
        EXPECT_TRUE(item.lblUsage->font().bold());
        EXPECT_TRUE(form.pcFonts->widget(c.Page)->isAncestorOf(item.edtSize)) << c.Label;
        EXPECT_EQ(TVyx4FormEditTextFonts::PageIndexOfUsage(c.Usage), c.Page);
    }

    int rows = 0;
    for (int u = 0; u < Vyx4FontUsageCount; ++u) {
        const TrecVyx4FormEditTextFonts_FontItem &item = form.FontItems[size_t(u)];
        // A null label marks a usage without a row, so its other controls are not touched.
        if (!item.lblUsage)
            continue;
        ++rows;
        EXPECT_EQ(item.btnFont->isEnabled(), u != fuDefault) << u;
        EXPECT_EQ(item.imgSample->Image.size(), QSize(180, 32));
    }
    EXPECT_EQ(rows, 27);
    // The music font fuCore can be held in the record but not edited here: it has no row, and its
    // page is -1.
    EXPECT_EQ(form.FontItems[fuCore].lblUsage, nullptr);
    EXPECT_EQ(TVyx4FormEditTextFonts::PageIndexOfUsage(fuCore), -1);
}

TEST_F(TextFontsDialogTest, InitPageIndexPicksTheFirstTab)
{
    struct Case
    {
        int Index;
        const char *Shown;
    };
    // Six tabs give the valid indexes 0 to 5, so 9 falls back to the first tab.
    const Case cases[] = {{1, "歌词类"}, {0, "标题类"}, {5, "其他类"}, {9, "标题类"}};
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditTextFonts info;
        info.SetToDefault();
        info.InitPageIndex = c.Index;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
            .Inspect([&c](QDialog &d) {
                auto *tabs = DialogControlAs<QTabWidget>(d, QStringLiteral("pcFonts"));
                EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QString::fromUtf8(c.Shown)) << c.Index;
            })
            .Cancel();
        EXPECT_FALSE(TVyx4FormEditTextFonts::Execute(info));
    }
}

// Two runs on one info record. The first switches to points and cancels; the second finds points,
// switches back to millimetres and accepts. The unit is saved both times, while the fonts stay as
// they were.
TEST_F(TextFontsDialogTest, PointsChosenThenCancelAreSavedAndShownNextTime)
{
    const QStringList fontsBefore = TextFonts_AllFontTexts(MusicFont().GetFontInfos());
    TrecVyx4FormInfo_EditTextFonts info;
    info.SetToDefault();
    info.Value.Value[fuTitle].Initialize(QStringLiteral("DejaVu Sans"), 6.0f, FontStyleBold);
    const QStringList opened = TextFonts_AllFontTexts(info.Value);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
            .Inspect([](QDialog &d) {
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize3")), "6.00");
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo3")), "DejaVu Sans, 6.00, [B]");
            })
            .Set(QStringLiteral("rdgSizeUnit"), QStringLiteral("点 (point)"))
            .Inspect([](QDialog &d) {
                // 6 mm * 72 / 25.4 = 17.008, shown as 17.01. The switch changes the display; the
                // stored size stays in millimetres.
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize3")), "17.01");
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo3")), "DejaVu Sans, 17.01, [B]");
            })
            .Cancel();
        EXPECT_FALSE(TVyx4FormEditTextFonts::Execute(info));
    }
    // Cancel must leave both the caller's record and the program's own fonts as they were; the
    // unit, checked two lines below, survives it.
    EXPECT_EQ(TextFonts_AllFontTexts(info.Value), opened);
    EXPECT_EQ(TextFonts_AllFontTexts(MusicFont().GetFontInfos()), fontsBefore);
    EXPECT_TRUE(ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay);

    // As the next start of the program finds it.
    ApplicationOptions().SetToDefault(true);
    // The default is millimetres, so the true found after LoadFromFile must come from the file.
    ASSERT_FALSE(ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay);
    ApplicationOptions().LoadFromFile();
    EXPECT_TRUE(ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgSizeUnit"))->ItemIndex(), 1);
            EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize3")), "17.01");
        })
        .Set(QStringLiteral("rdgSizeUnit"), QStringLiteral("毫米 (mm)"))
        .Inspect([](QDialog &d) { EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize3")), "6.00"); })
        .OK();
    ASSERT_TRUE(TVyx4FormEditTextFonts::Execute(info));
    // The way from millimetres to points and back leaves no rounding in the font texts, even
    // though OK was pressed.
    EXPECT_EQ(TextFonts_AllFontTexts(info.Value), opened);
    // Reading the file again checks what was written, not what is in memory.
    ApplicationOptions().LoadFromFile();
    EXPECT_FALSE(ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay);
}

// A zero or negative size is replaced by 3 mm, in points too, where it shows as 3 * 72 / 25.4 =
// 8.50. Text that is no number gives 3 mm or, in points, 11 pt, which is 11 * 25.4 / 72 = 3.88 mm.
// The 5 mm the row started with is not brought back.
TEST_F(TextFontsDialogTest, TypedSizesAndTheirFallbacks)
{
    struct Case
    {
        bool bPoints;
        const char *Typed;
        float StoredMm;
        const char *Described;
    };
    const Case cases[] = {
        {false, "0", 3.0f, "3.00"},
        {false, "-2", 3.0f, "3.00"},
        {false, "4.5", 4.5f, "4.50"},
        {false, "abc", 3.0f, "3.00"},
        {true, "abc", 11.0f * 25.4f / 72.0f, "11.00"},
        {true, "0", 3.0f, "8.50"},
        {true, "12", 12.0f * 25.4f / 72.0f, "12.00"},
    };
    for (const Case &c : cases) {
        // The dialog takes its unit from the application options, so the unit is set before it
        // opens.
        ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = c.bPoints;
        TrecVyx4FormInfo_EditTextFonts info;
        info.SetToDefault();
        info.Value.Value[fuLyric].Initialize(QStringLiteral("DejaVu Sans"), 5.0f, FontStyleRegular);
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
            .Set(QStringLiteral("edtSize9"), QString::fromLatin1(c.Typed))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize9")), c.Typed) << "the edit keeps the text";
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo9")),
                          QStringLiteral("DejaVu Sans, ") + QString::fromLatin1(c.Described))
                    << c.Typed;
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditTextFonts::Execute(info));
        EXPECT_NEAR(info.Value.Value[fuLyric].Size, c.StoredMm, 1e-4f) << c.Typed << " " << c.bPoints;
    }
}

// Half a point is 0.5 * 25.4 / 72 = 0.17638889 mm. Starting at 3 mm, or 8.504 pt, one step up
// gives 9.004 pt, shown as 9.00. A step that would go below zero is dropped: 0.04 - 0.05 mm and
// 0.283 - 0.5 pt are both negative, so the size stays.
TEST_F(TextFontsDialogTest, StepsAreHalfAPointOrATwentiethOfAMillimetreNeverToZero)
{
    struct Case
    {
        bool bPoints;
        float StartMm;
        bool bUp;
        float StoredMm;
        const char *Shown;
    };
    const Case cases[] = {
        {false, 3.0f, true, 3.05f, "3.05"},
        {false, 3.0f, false, 2.95f, "2.95"},
        {true, 3.0f, true, 3.0f + 0.17638889f, "9.00"},
        {true, 3.0f, false, 3.0f - 0.17638889f, "8.00"},
        {false, 0.04f, false, 0.04f, "0.04"},
        {true, 0.1f, false, 0.1f, "0.28"},
    };
    for (const Case &c : cases) {
        ApplicationOptions().General.bFontSizeUnitIsPoint_WhenDisplay = c.bPoints;
        TrecVyx4FormInfo_EditTextFonts info;
        info.SetToDefault();
        info.Value.Value[fuMemo2].Initialize(QStringLiteral("DejaVu Sans"), c.StartMm, FontStyleItalic);
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
            .Step(QStringLiteral("udSize24"), c.bUp)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("edtSize24")), c.Shown) << c.StartMm;
                EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo24")),
                          QStringLiteral("DejaVu Sans, %1, [I]").arg(QString::fromLatin1(c.Shown)));
            })
            .OK();
        ASSERT_TRUE(TVyx4FormEditTextFonts::Execute(info));
        // The tolerance is narrow enough to show that the step works on the exact size: taken from
        // the rounded text, 9.00 pt would be stored as 3.175 mm instead of 3.17639.
        EXPECT_NEAR(info.Value.Value[fuMemo2].Size, c.StoredMm, 1e-5f) << c.StartMm << " " << c.bUp;
    }
}

TEST_F(TextFontsDialogTest, FontDialogStartsFromTheRowAndItsChoiceIsTaken)
{
    struct Case
    {
        bool bAccept;
        const char *Described;
    };
    const Case cases[] = {{true, "DejaVu Serif, 4.23, [BI]"}, {false, "DejaVu Sans, 4.23"}};
    for (const Case &c : cases) {
        TrecVyx4FormInfo_EditTextFonts info;
        info.SetToDefault();
        // 12 pt written in millimetres, 4.2333, which the row shows as 4.23. The font dialog works
        // in points and has to get the 12 back.
        info.Value.Value[fuText].Initialize(QStringLiteral("DejaVu Sans"), 12.0f * 25.4f / 72.0f, FontStyleRegular);
        DialogRunner runner;
        // Press opens the font dialog on top of this one, so the Inspect after it runs once the
        // inner dialog is closed and sees the outcome.
        runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
            .Press(QStringLiteral("btnFont16"))
            .Inspect([&c](QDialog &d) { EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo16")), c.Described); })
            .OK();
        runner.Expect(QStringLiteral("QFontDialog")).Inspect([&c](QDialog &d) {
            auto *dialog = qobject_cast<QFontDialog *>(&d);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->testOption(QFontDialog::ScalableFonts));
            EXPECT_EQ(dialog->currentFont().family(), "DejaVu Sans");
            EXPECT_EQ(dialog->currentFont().pointSize(), 12);
            QFont f(QStringLiteral("DejaVu Serif"));
            f.setPointSize(12);
            f.setBold(true);
            f.setItalic(true);
            // The other font is set in both cases, so the run with reject shows that a choice not
            // accepted is dropped.
            dialog->setCurrentFont(f);
            if (c.bAccept)
                d.accept();
            else
                d.reject();
        });
        ASSERT_TRUE(TVyx4FormEditTextFonts::Execute(info));
        const TrecVyx4FontInfo &f = info.Value.Value[fuText];
        EXPECT_EQ(f.FamilyName, c.bAccept ? "DejaVu Serif" : "DejaVu Sans");
        EXPECT_NEAR(f.Size, 12.0f * 25.4f / 72.0f, 1e-4f);
        EXPECT_EQ(f.Style, c.bAccept ? FontStyleBoldItalic : FontStyleRegular);
    }
}

TEST_F(TextFontsDialogTest, FamilyThatWasNotFoundLabelsItsRowRed)
{
    // These calls change the program's own fonts. They have to come before the form is built, as
    // nothing after that tells its rows to look again.
    MusicFont_SetFont(fuLyric, QStringLiteral("KvNoSuchFamily"), FontStyleRegular, 4.0f);
    MusicFont_SetFont(fuText, QStringLiteral("DejaVu Sans"), FontStyleRegular, 4.0f);
    // The test rests on DejaVu Sans being installed and the other family not. If that is not so,
    // it stops here rather than blaming the label colours.
    ASSERT_FALSE(MusicFont().GetFontInfoPtr(fuLyric)->Check());
    ASSERT_TRUE(MusicFont().GetFontInfoPtr(fuText)->Check());
    TVyx4FormEditTextFonts form;
    const auto colour = [&form](TVyx4FontUsage AUsage) {
        return form.FontItems[AUsage].lblUsage->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(colour(fuLyric), QColor(Qt::red));
    EXPECT_NE(colour(fuText), QColor(Qt::red));
}

TEST_F(TextFontsDialogTest, DefaultsButtonKeepsTheTabAndTheMusicFontEntry)
{
    TrecVyx4FormInfo_EditTextFonts info;
    info.SetToDefault();
    info.Value.Value[fuLyric].Initialize(QStringLiteral("DejaVu Sans"), 9.0f, FontStyleBold);
    // This usage has no row on the tabs. The defaults button must pass it by, and OK must hand the
    // family back unchanged.
    info.Value.Value[fuCore].Initialize(QStringLiteral("Vyx4Core"), 5.0f, FontStyleRegular);
    // Tab 1 rather than 0, so that a jump back to the first tab after the button would be noticed.
    info.InitPageIndex = 1;
    const QString lyricDefault = TrecVyx4FontInfos::GetBuiltInDefault(fuLyric).ToABCText(false);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTextFonts"))
        .Press(QStringLiteral("btnSetToDefault"))
        .Inspect([&](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QTabWidget>(d, QStringLiteral("pcFonts"))->currentIndex(), 1);
            EXPECT_EQ(TextFonts_Text(d, QStringLiteral("lblFontInfo9")), lyricDefault);
        })
        .OK();
    ASSERT_TRUE(TVyx4FormEditTextFonts::Execute(info));
    EXPECT_EQ(info.Value.Value[fuLyric].ToABCText(false), lyricDefault);
    EXPECT_EQ(info.Value.Value[fuCore].FamilyName, "Vyx4Core");
}

// The test takes the smallest box around the dark pixels and compares its centre with the centre
// of the image.
TEST_F(TextFontsDialogTest, SampleIsCentredInsideADashedBorder)
{
    TVyx4FormEditTextFonts form;
    TrecVyx4FormInfo_EditTextFonts info;
    info.SetToDefault();
    info.Value.Value[fuTitle].Initialize(QStringLiteral("DejaVu Sans"), 5.0f, FontStyleRegular);
    form.SetHMIFromInfo(info);
    const QImage &image = form.FontItems[fuTitle].imgSample->Image;
    // The bounds start inside out, so the first ink pixel sets all four. If right is still -1
    // after the loops, no ink was found.
    int left = image.width(), right = -1, top = image.height(), bottom = -1, grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The outermost pixels belong to the border and are kept out of the ink box; among
            // them just the exact grey 0x80 is counted.
            const bool bBorder = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (bBorder) {
                grey += p == qRgb(0x80, 0x80, 0x80);
            } else if (qGray(p) < 96) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_GT(grey, 40) << "a dashed border, not a solid one nor none";
    EXPECT_LT(grey, 2 * (image.width() + image.height()));
    ASSERT_GE(right, 0) << "no ink";
    // For a sample of 180 x 32 the centre of the ink has to lie within 87 to 93 across and 11 to
    // 21 down.
    EXPECT_NEAR((left + right) / 2.0, image.width() / 2.0, 3.0);
    EXPECT_NEAR((top + bottom) / 2.0, image.height() / 2.0, 5.0);
}

} // namespace
