// The three title-item text builders: they open on their first format, take the field's
// text as it stands, and let Enter and Esc through to the field.
#include "dialogs/KvDialogControls.h"
#include "dialogs/frmEditTitleBlock_Expression_GetABCText.h"
#include "dialogs/frmEditTitleBlock_KeyAndMeters_GetABCText.h"
#include "dialogs/frmEditTitleBlock_WordsByAndMusicBy_GetABCText.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Gives the dialog tests below the shell set-up. The check of the format tables needs none and
// uses plain TEST.
class TitleItemBuildersTest : public kvtest::ShellTest
{
};

// Counts dark pixels in the preview. A dialog without the picture box gives -1, so it is not
// mistaken for an empty picture.
int Builders_InkIn(QDialog &ADialog)
{
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, QStringLiteral("imgPreview")));
    if (!box)
        return -1;
    int ink = 0;
    for (int y = 0; y < box->Image.height(); ++y)
        for (int x = 0; x < box->Image.width(); ++x)
            if (qGray(box->Image.pixel(x, y)) < 64)
                ++ink;
    return ink;
}

// Reads the final text field, whose content is what OK hands back in the record.
QString Builders_Field(QDialog &ADialog)
{
    return DialogControlAs<QLineEdit>(ADialog, QStringLiteral("ledFinalText"))->text();
}

// Runs one builder through the same script; answers the record's text after OK.
template <class TForm, class TInfo>
void Builders_OpensOnFirstFormatAndClears(const QString &AFormName, const QString &AFirstText,
                                          const QString &AThirdText)
{
    {
        // Each run has its own scope, so the first runner is gone before the second one is set up.
        DialogRunner runner;
        runner.Expect(AFormName)
            .Inspect([&](QDialog &d) {
                EXPECT_EQ(Builders_Field(d), AFirstText) << AFormName.toStdString();
                EXPECT_GT(Builders_InkIn(d), 0) << AFormName.toStdString();
            })
            .Set(QStringLiteral("rdgFormat"), 2)
            .Inspect([&](QDialog &d) { EXPECT_EQ(Builders_Field(d), AThirdText); })
            .OK();
        TInfo info;
        // A valid text, yet the dialog opens on its first format all the same: the incoming text
        // is not shown and OK replaces it.
        info.ABCText = QStringLiteral("{1=G,3/4}");
        // A failed ASSERT leaves this helper only. The calling test goes on to its next builder.
        ASSERT_TRUE(TForm::Execute(info));
        EXPECT_EQ(info.ABCText, AThirdText);
    }
    {
        // The second run empties the field by hand. F1 must not put anything into it in these two
        // builders, and OK accepts the empty text.
        DialogRunner runner;
        runner.Expect(AFormName)
            .Set(QStringLiteral("ledFinalText"), QString())
            .Inspect([](QDialog &d) { EXPECT_EQ(Builders_InkIn(d), 0); })
            .Key(Qt::Key_F1)
            .Inspect([](QDialog &d) { EXPECT_EQ(Builders_Field(d), QString()); })
            .OK();
        TInfo info;
        // Differs from the expected result, so an empty text afterwards shows that OK really wrote
        // to the record.
        info.ABCText = QStringLiteral("old");
        ASSERT_TRUE(TForm::Execute(info));
        EXPECT_EQ(info.ABCText, QString());
    }
}

TEST_F(TitleItemBuildersTest, OpenOnTheFirstFormatAndAClearedFieldGivesAnEmptyText)
{
    // The third text comes from setting rdgFormat to 2, as the choices count from zero.
    Builders_OpensOnFirstFormatAndClears<TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText,
                                         TrecVyx4FormInfo_GetABCTextOfKeyAndMeters>(
        QStringLiteral("TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText"), QStringLiteral("{1=bE,2/4}"),
        QStringLiteral("{2/4}"));
    Builders_OpensOnFirstFormatAndClears<TVyx4FormEditTitleBlock_Expression_GetABCText,
                                         TrecVyx4FormInfo_GetABCTextOfExpression>(
        QStringLiteral("TVyx4FormEditTitleBlock_Expression_GetABCText"), QStringLiteral("{J=100}"),
        QStringLiteral("{J.=100}"));
}

// In this builder F1 does insert something, unlike in the two above.
TEST_F(TitleItemBuildersTest, WordsByF1InsertsOneFullWidthSpaceAtTheCaret)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(Builders_Field(d), QStringLiteral("{张三,店小二}"));
            auto *edit = DialogControlAs<QLineEdit>(d, QStringLiteral("ledFinalText"));
            edit->setFocus();
            // Position 3 is behind the brace and the two characters of the first name, so the
            // space lands just before the comma.
            edit->setCursorPosition(3);
        })
        .Key(Qt::Key_F1)
        .OK();
    TrecVyx4FormInfo_GetABCTextOfWordsByAndMusicBy info;
    ASSERT_TRUE(TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::Execute(info));
    EXPECT_EQ(info.ABCText, QStringLiteral("{张三\u3000,店小二}"));
}

// Return has to do two things, close the dialog as OK and still raise the field's own signal. Esc
// closes it without either.
TEST_F(TitleItemBuildersTest, EnterAndEscReachTheFieldAfterTheButton)
{
    for (const bool bEnter : {true, false}) {
        // Shared between the test and the connected lambda, so the count can be read after the
        // dialog has gone.
        auto seen = std::make_shared<int>(0);
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditTitleBlock_Expression_GetABCText"))
                           .Set(QStringLiteral("rdgFormat"), 5)
                           .Inspect([seen](QDialog &d) {
                               auto *edit = DialogControlAs<QLineEdit>(d, QStringLiteral("ledFinalText"));
                               // The field needs the focus, or the key would not reach it and the
                               // signal would not be raised.
                               edit->setFocus();
                               QObject::connect(edit, &QLineEdit::returnPressed, edit, [seen] { ++*seen; });
                           });
        script.Key(bEnter ? Qt::Key_Return : Qt::Key_Escape);
        TrecVyx4FormInfo_GetABCTextOfExpression info;
        EXPECT_EQ(TVyx4FormEditTitleBlock_Expression_GetABCText::Execute(info), bEnter);
        // Choice 5 had already filled the field when Esc was pressed, but the record stays empty
        // because nothing is taken over on cancel.
        EXPECT_EQ(info.ABCText, bEnter ? QStringLiteral("{J=100} 欢快地") : QString());
        EXPECT_EQ(*seen, bEnter ? 1 : 0);
    }
}

// Pins the table sizes and a few entries. The entries are found by position, so inserting or
// reordering formats shows up here.
TEST(TitleItemBuilders, FormatTablesHoldTheirTexts)
{
    const auto &words = TVyx4FormEditTitleBlock_WordsByAndMusicBy_GetABCText::Formats();
    // Stops the test if the size is off, because entries 5 and 11 are read next.
    ASSERT_EQ(words.size(), 14u);
    // The text ends with a full-width space behind an empty pair of braces, which is easy to lose
    // when the table is edited.
    EXPECT_EQ(QString::fromUtf16(words[5].Text), QStringLiteral("{{张三,店小二}词曲,{}\u3000}"));
    // The line break is the two-character escape, not a control character.
    EXPECT_EQ(QString::fromUtf16(words[11].Text), QStringLiteral("{张三 作词") + QLatin1Char('\\') +
                                                      QLatin1Char('n') + QStringLiteral("店小二 作曲}"));
    EXPECT_EQ(TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::Formats().size(), 11u);
    EXPECT_EQ(QString::fromUtf16(TVyx4FormEditTitleBlock_KeyAndMeters_GetABCText::Formats()[8].Text),
              QStringLiteral("{1=E} ({F}) {2/4,3/4,4/4}"));
    EXPECT_EQ(TVyx4FormEditTitleBlock_Expression_GetABCText::Formats().size(), 8u);
}

} // namespace
