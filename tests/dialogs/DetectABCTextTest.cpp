// The recogniser of free title text and the auto-correct dialog around it.
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/frmEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "notation/Vyx4.Symbol.Common.Symbol.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The recogniser is static and works from text to text, so these cases need no dialog.
QString Detect(const QString &AText) { return TVyx5FormDetectABCText::DetectABCText(AText); }

// Existing braces are not kept as such: {abc} loses them because nothing inside is recognised,
// while {1=G,2/4} gets the same ones back.
TEST(DetectABCText, FreeTextBecomesBracedElements)
{
    struct Case
    {
        const char *Text, *Expected;
    };
    // In the result g or d after a digit means high or low, doubled for the 倍 forms, and an
    // accidental stands before the digit, as in {b3g}. A tempo of 500 passes, but 5 and 501 do
    // not; their digits are then read as single notes, and 0 is no note, which gives {5}0{1}. A
    // key joins a meter only when written as 1=C and placed before it: "C 2/4" and "2/4 1=C" stay
    // apart.
    const Case cases[] = {
        // The samples the dialog offers.
        {"1=C 2/4", "{1=C,2/4}"},
        {"1=bE 2/4 3/4", "{1=bE,2/4,3/4}"},
        {"2/4 3/4 4/4", "{2/4,3/4,4/4}"},
        {"1=#A 筒音作低音2", "{1=#A} 筒音作{2d}"},
        {"音域从低音3一直到高音5", "音域从{3d}一直到{5g}"},
        {"转1=bB (前2=后3)", "转{1=bB} (前{2}=后{3})"},
        {"A调转bB调", "{1=A}转{1=bB}"},
        {"升4", "{#4}"},
        {"高音降3", "{b3g}"},
        {"D调", "{1=D}"},
        {"降B调", "{1=bB}"},
        {"每分钟120拍", "{J=120}"},
        // Already corrected texts stay as they are.
        {"{1=G,2/4}", "{1=G,2/4}"},
        {"{J=70}  稍慢，真挚、深情地", "{J=70}  稍慢，真挚、深情地"},
        // Separators: only between a key or meter and a meter do they go.
        {"1=C2/4", "{1=C,2/4}"},
        {"C 2/4", "{C} {2/4}"},
        {"1=D ,, 3/4 , 6/8 x", "{1=D,3/4,6/8} x"},
        {"2/4 1=C", "{2/4} {1=C}"},
        // The longer phrase goes first.
        {"倍高音1", "{1gg}"},
        {"倍低音b2", "{b2dd}"},
        {"倍低音降2低音#5中音6", "{b2dd}{#5d}{6}"},
        {"升C调", "{1=#C}"},
        {"#F调和bE调", "{1=#F}和{1=bE}"},
        {"bbb调", "{b1}={bB}"},
        // Tempo: bounds, case, and only the first phrase with its number right after it.
        {"J=5", "J={5}"},
        {"J=501", "J={5}0{1}"},
        {"J=500", "{J=500}"},
        {"j=96", "{J=96}"},
        {"j.=60", "{J.=60}"},
        {"每分钟120拍，每分钟90拍", "{J=120}，每分钟90拍"},
        {"每分钟 120拍", "每分钟 {1}{2}0拍"},
        // Full-width marks and braces.
        {"１=C", "１={C}"},
        {"１＝Ｃ", "１=Ｃ"},
        {"｛1＝＃F｝", "{1=#F}"},
        {"{abc}", "abc"},
        {"Allegro", "{A}llegro"},
        {"", ""},
        {"{}", ""},
        {"  ", "  "},
    };
    // The texts are UTF-8 bytes with Chinese and full-width characters, so both sides are decoded
    // before the comparison; the source text is printed to tell which case failed.
    for (const Case &c : cases)
        EXPECT_EQ(Detect(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

// Texts built by the title dialogs must pass through correction untouched, otherwise opening the
// auto-correct dialog would alter titles that are already right.
TEST(DetectABCText, WrittenFormsComeBackUnchanged)
{
    QStringList texts = {QStringLiteral("{1=C,4/4}"),
                         QStringLiteral("{1=bE} 或 {F}  {2/4,3/4}"),
                         QStringLiteral("{1=bE} ( {F} )  {2/4,3/4}"),
                         QStringLiteral("{1=G,3/4,6/8}"),
                         QStringLiteral("{1=#F,12/8,9/8,6/8}"),
                         QStringLiteral("{J=96}"),
                         QStringLiteral("欢快地"),
                         QStringLiteral("{J=96}  欢快地")};
    // Takes in the whole list of key and meter formats, so one added there is tested here as well.
    for (const TrecKvTitleItemFormat &f : TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::Formats())
        texts << QString::fromUtf16(f.Text);
    const auto &expressions = TVyx4FormEditTitleBlock_Expression_GetABCText::Formats();
    // The first seven expression formats are already in corrected form and the one at index 7 is
    // not. Both this bound and the index below depend on the order of that list.
    for (size_t i = 0; i < 7; ++i)
        texts << QString::fromUtf16(expressions[i].Text);
    for (const QString &t : texts)
        EXPECT_EQ(Detect(t), t) << t.toStdString();
    // The plain-text format is the one the correction exists for.
    EXPECT_EQ(Detect(QString::fromUtf16(expressions[7].Text)), QStringLiteral("{J=100} 亲切地"));
}

// The dialog needs the shell set up by the base fixture; the tests of plain text above do without
// it.
class DetectABCTextDialogTest : public kvtest::ShellTest
{
};

// Follows the result through one opening of the dialog: it is filled at once from the text passed
// in, then stays as it is while the source changes, until F1 or the button asks for a new
// correction.
TEST_F(DetectABCTextDialogTest, CorrectsOnOpeningThenOnlyOnTheButtonOrF1)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx5FormDetectABCText"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("自动更正"));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledNewText"))->text(), QStringLiteral("{1=D}"));
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblDetectResult"))->text(), QStringLiteral("更正之后"));
        })
        .Set(QStringLiteral("cbbOldText"), QStringLiteral("升4"))
        .Inspect([](QDialog &d) {
            // The source is now 升4, but the result still belongs to D调.
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledNewText"))->text(), QStringLiteral("{1=D}"));
        })
        .Key(Qt::Key_F1)
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledNewText"))->text(), QStringLiteral("{#4}"));
        })
        .Set(QStringLiteral("cbbOldText"), QStringLiteral("{J=96}"))
        .Press(QStringLiteral("btnCorrect"))
        .Inspect([](QDialog &d) {
            // {J=96} corrects to itself, and the caption says so in place of "更正之后".
            EXPECT_EQ(DialogControlAs<QLabel>(d, QStringLiteral("lblDetectResult"))->text(), QStringLiteral("没有变化"));
        })
        .Key(Qt::Key_Return);
    TrecVyx5FormInfo_DetectABCText info;
    info.SetToDefault();
    info.ABCText_Old = QStringLiteral("D调");
    ASSERT_TRUE(TVyx5FormDetectABCText::Execute(info));
    // The old text comes back as last entered in the box, not as the D调 passed in.
    EXPECT_EQ(info.ABCText_Old, QStringLiteral("{J=96}"));
    EXPECT_EQ(info.ABCText_New, QStringLiteral("{J=96}"));

    DialogRunner refuse;
    refuse.Expect(QStringLiteral("TVyx5FormDetectABCText")).Key(Qt::Key_Escape);
    TrecVyx5FormInfo_DetectABCText other;
    other.ABCText_Old = QStringLiteral("D调");
    EXPECT_FALSE(TVyx5FormDetectABCText::Execute(other));
    // The dialog corrects on opening, but Escape gives none of it back: the new text keeps its
    // initial empty value.
    EXPECT_EQ(other.ABCText_New, QString());
}

// GetSymbol must give a symbol for both values of its flag, with no dialog open, for the raw text
// as well as the braced one.
TEST(DetectABCText, PreviewSymbolsAreAttachTexts)
{
    TrecVyx5FormInfo_DetectABCText info;
    info.ABCText_Old = QStringLiteral("D调");
    info.ABCText_New = QStringLiteral("{1=D}");
    EXPECT_NE(info.GetSymbol(true), nullptr);
    EXPECT_NE(info.GetSymbol(false), nullptr);
}

} // namespace
