// The brace dialog: what it returns in the shared record, written as the item line the
// score text holds; the length check and its stepper; the bracket's extra line; hidden
// styles; and a brace pointing up or down, which the two direction items cannot show.
#include "dialogs/frmEditAttachBrace.h"

#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Adds nothing to ShellTest; a fixture type of its own gives these tests their suite name.
class BraceDialogTest : public kvtest::ShellTest
{
};

QString BraceDialog_Text(QDialog &ADialog, const char *AName)
{
    // A null result becomes an empty string, so a control that is not found shows up as a failed
    // comparison instead of a crash: the texts expected from this helper are all non-empty.
    auto *edit = DialogControlAs<QLineEdit>(ADialog, QString::fromLatin1(AName));
    return edit ? edit->text() : QString();
}

// Builds a record for changing an existing brace. The length 12 passes the dialog's check, so a
// script may press OK without touching it, and 12 and 2.5 are the values later tests look for when
// an edit must not be stored.
TrecVyx4FormInfo_EditAttachments BraceDialog_Info(TVyx4AttachBraceStyle AStyle, TVyx4AttachBraceDirection ADirection)
{
    TrecVyx4FormInfo_EditAttachments info;
    // The defaults come first because the assignments below replace some of them; called later,
    // this would undo them.
    info.SetToDefaultForAddBrace();
    info.EditType = setChange;
    info.Value.Brace.Style = AStyle;
    info.Value.Brace.Direction = ADirection;
    info.Value.Brace.Length = 12.0f;
    info.Value.Brace.Length_ExtraLine = 2.5f;
    return info;
}

TEST_F(BraceDialogTest, ADirectionTheItemsCannotShowIsKept)
{
    struct Case
    {
        TVyx4AttachBraceDirection Direction;
        int Shown;               // the item selected, -1 none
        const char *Chosen;      // an item clicked, or nullptr
        TVyx4AttachBraceDirection Stored;
    };
    // Left is item 0 and right is item 1. Up and down select nothing: with no click abdUp comes
    // back as abdUp, while a click on "左" replaces it with abdLeft.
    const Case cases[] = {
        {abdUp, -1, nullptr, abdUp},      {abdDown, -1, nullptr, abdDown}, {abdLeft, 0, nullptr, abdLeft},
        {abdRight, 1, nullptr, abdRight}, {abdUp, -1, "左", abdLeft},     {abdDown, -1, "右", abdRight},
        {abdLeft, 0, "右", abdRight},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // Inspect is queued ahead of the optional click, so it sees the selection as the dialog
        // opened it. Capturing c by reference works because Execute runs the script within the
        // same loop pass.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgDirection"))->ItemIndex(), c.Shown)
                << int(c.Direction);
        });
        // Without a chosen item the script goes straight to OK, which is the path where an
        // unselected group must not overwrite the direction.
        if (c.Chosen)
            script.Set(QStringLiteral("rdgDirection"), QString::fromUtf8(c.Chosen));
        // The script has to be complete before Execute, since Execute returns once the dialog has
        // been closed by it.
        script.OK();
        TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(absHuaKuoHao2, c.Direction);
        ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
        EXPECT_EQ(info.Value.Brace.Direction, c.Stored) << int(c.Direction);
        // The written item line is checked as well as the field, so a direction that is right in
        // the record but lost in the text also fails.
        EXPECT_TRUE(info.Value.ToABCText().contains(DataToText_BraceDirection(c.Stored)))
            << info.Value.ToABCText().toStdString();
    }
}

TEST_F(BraceDialogTest, AHiddenStyleShowsVisibleWithHideAndIsStoredHidden)
{
    struct Case
    {
        TVyx4AttachBraceStyle Style;
        int Shown;
        bool Hide;
    };
    // A hidden style is split over two controls: absHuaKuoHao2_Hide opens as item 2 with the box
    // checked. The two visible rows make sure the box is not simply always checked.
    const Case cases[] = {
        {absZhiKuoHao, 0, false},     {absHuaKuoHao3, 3, false},     {absZhiKuoHao_Hide, 0, true},
        {absHuaKuoHao_Hide, 1, true}, {absHuaKuoHao2_Hide, 2, true}, {absHuaKuoHao3_Hide, 3, true},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<KvRadioGroup>(d, QStringLiteral("rdgStyle"))->ItemIndex(), c.Shown);
                EXPECT_EQ(DialogControlAs<QCheckBox>(d, QStringLiteral("cbHide"))->isChecked(), c.Hide);
            })
            .OK();
        TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(c.Style, abdRight);
        ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
        // Nothing was edited, so OK has to join the item and the check box back into the very
        // style that came in.
        EXPECT_EQ(info.Value.Brace.Style, c.Style) << int(c.Style);
    }
    // Unchecking "隐藏" shows it again.
    DialogRunner runner;
    // With the box cleared, item 2 alone decides the style, so absHuaKuoHao2_Hide is stored as
    // absHuaKuoHao2.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace")).Set(QStringLiteral("cbHide"), false).OK();
    TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(absHuaKuoHao2_Hide, abdLeft);
    ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
    EXPECT_EQ(info.Value.Brace.Style, absHuaKuoHao2);
}

// The preview of a hidden brace is its shape in full black, as the visible one's: the
// faint drawing of the score would show next to nothing in the small box.
TEST_F(BraceDialogTest, AHiddenBracesPreviewIsDrawnInOpaqueBlack)
{
    // Opens the dialog once for the given style, counts the dark pixels of its preview and
    // cancels. The count is written through a reference while Execute runs and is returned
    // afterwards.
    const auto blackPixels = [](TVyx4AttachBraceStyle AStyle) {
        int black = 0;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
            .Inspect([&black](QDialog &d) {
                auto *preview = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(d, QStringLiteral("imgPreview")));
                // ASSERT leaves just this inspecting lambda. The script still goes on to Cancel
                // and the count stays 0, so the minimum checked below fails too.
                ASSERT_NE(preview, nullptr);
                const QImage image = preview->Image;
                // qGray runs from 0 to 255, and below 64 counts as black. Pale strokes and light
                // edge pixels are left out, so a faintly drawn brace would give a much smaller
                // count.
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        black += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(AStyle, abdLeft);
        // The result is of no interest here: the script cancels, and the count has been taken by
        // then.
        TVyx4FormEditAttachBrace::Execute(info);
        return black;
    };
    const std::pair<TVyx4AttachBraceStyle, TVyx4AttachBraceStyle> styles[] = {
        {absZhiKuoHao, absZhiKuoHao_Hide},
        {absHuaKuoHao, absHuaKuoHao_Hide},
        {absHuaKuoHao2, absHuaKuoHao2_Hide},
        {absHuaKuoHao3, absHuaKuoHao3_Hide},
    };
    for (const auto &[visible, hidden] : styles) {
        const int shown = blackPixels(visible);
        // This minimum keeps the comparison below meaningful; two empty previews would otherwise
        // agree at 0 pixels.
        EXPECT_GT(shown, 20) << int(visible);
        EXPECT_EQ(blackPixels(hidden), shown) << int(hidden);
    }
}

TEST_F(BraceDialogTest, ALengthMustExceedFourAndTheStepperStopsAtFive)
{
    struct Case
    {
        const char *Typed;
        bool Accepted;
    };
    // The limit itself is refused, however it is written: "4" and "4.0" fail while "4.1" passes.
    // "lang" stands for text that is no number at all.
    const Case cases[] = {{"4", false}, {"4.0", false}, {"-10", false}, {"lang", false}, {"4.1", true}, {"30", true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
                           .Set(QStringLiteral("ledLength"), QString::fromLatin1(c.Typed))
                           .OK();
        // A refused OK leaves the dialog open after the message, so the script needs a Cancel to
        // end it and Execute then returns false. The message has to be announced before Execute,
        // because it appears during that call.
        if (!c.Accepted) {
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
            script.Cancel();
        }
        TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(absZhiKuoHao, abdRight);
        EXPECT_EQ(TVyx4FormEditAttachBrace::Execute(info), c.Accepted) << c.Typed;
        // An accepted length is stored as typed; after a refusal the record still holds the 12 set
        // by BraceDialog_Info.
        if (c.Accepted)
            EXPECT_FLOAT_EQ(info.Value.Brace.Length, QString::fromLatin1(c.Typed).toFloat()) << c.Typed;
        else
            EXPECT_FLOAT_EQ(info.Value.Brace.Length, 12.0f) << c.Typed;
    }

    struct StepCase
    {
        const char *Start;
        bool bUp;
        int Times;
        const char *Expected;
    };
    // One click moves by 0.5. From 6.0, five clicks down give 5.5 and 5.0 and then nothing more. A
    // click that would pass below 5 is dropped, not cut to the limit: 5.2 would become 4.7 and so
    // stays 5.2. A typed 4.1 is not raised to 5 either.
    const StepCase steps[] = {
        {"6.0", false, 5, "5.0"}, {"5.2", false, 1, "5.2"}, {"4.1", false, 1, "4.1"},
        {"6.0", true, 2, "7.0"},  {"5.0", false, 1, "5.0"},
    };
    for (const StepCase &s : steps) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
            .Set(QStringLiteral("ledLength"), QString::fromLatin1(s.Start))
            .Step(QStringLiteral("UpDownLength"), s.bUp, s.Times)
            .Inspect([&s](QDialog &d) { EXPECT_EQ(BraceDialog_Text(d, "ledLength"), QString::fromLatin1(s.Expected)) << s.Start; })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(absZhiKuoHao, abdRight);
        TVyx4FormEditAttachBrace::Execute(info);
    }
}

TEST_F(BraceDialogTest, TheCurlyBraceHasNoExtraLineAndKeepsItsValue)
{
    DialogRunner runner;
    // The junk is typed while the style is still a bracket, and the style is switched afterwards.
    // OK must then skip the disabled field: no message is expected, and the 2.5 of the record
    // survives.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
        .Set(QStringLiteral("ledExtraLineLength"), QStringLiteral("junk"))
        .Set(QStringLiteral("rdgStyle"), QStringLiteral("花括号"))
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QLineEdit>(d, QStringLiteral("ledExtraLineLength"))->isEnabled());
        })
        .OK();
    TrecVyx4FormInfo_EditAttachments info = BraceDialog_Info(absZhiKuoHao, abdRight);
    ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
    EXPECT_EQ(info.Value.Brace.Style, absHuaKuoHao);
    EXPECT_FLOAT_EQ(info.Value.Brace.Length_ExtraLine, 2.5f);

    // Back on a bracket the extra line is edited and checked again.
    DialogRunner again;
    // This run reuses the record stored above, now a curly brace, so the field opens disabled but
    // still shows the kept 2.5. Choosing "花括号3" makes it count again, and six clicks down bring it
    // to 0.0, which is stored.
    again.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
        .Inspect([](QDialog &d) {
            EXPECT_FALSE(DialogControlAs<QLineEdit>(d, QStringLiteral("ledExtraLineLength"))->isEnabled());
            EXPECT_EQ(BraceDialog_Text(d, "ledExtraLineLength"), QStringLiteral("2.5"));
        })
        .Set(QStringLiteral("rdgStyle"), QStringLiteral("花括号3"))
        .Step(QStringLiteral("UpDownExtraLineLength"), false, 6)
        .Inspect([](QDialog &d) { EXPECT_EQ(BraceDialog_Text(d, "ledExtraLineLength"), QStringLiteral("0.0")); })
        .OK();
    ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
    EXPECT_EQ(info.Value.Brace.Style, absHuaKuoHao3);
    EXPECT_FLOAT_EQ(info.Value.Brace.Length_ExtraLine, 0.0f);
}

TEST_F(BraceDialogTest, AStepperRefusesWhileAnEditIsInvalid)
{
    DialogRunner runner;
    // The message comes from the stepper click, not from closing: the script never presses OK.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
        .Set(QStringLiteral("ledOffsetCoefY"), QStringLiteral("?"))
        .Step(QStringLiteral("UpDownOffsetCoefX"), true)
        .Inspect([](QDialog &d) { EXPECT_EQ(BraceDialog_Text(d, "ledOffsetCoefX"), QStringLiteral("-0.50")); })
        .Cancel();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBrace();
    EXPECT_FALSE(TVyx4FormEditAttachBrace::Execute(info));
    // Exactly one message shows that Cancel leaves without running the number check again.
    ASSERT_EQ(MessageBoxes.size(), 1u);
}

TEST_F(BraceDialogTest, TheItemLineCarriesWhatWasSet)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("添加连谱号"));
            // An added brace does not exist in the score yet, so there is nothing to remove.
            EXPECT_FALSE(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isEnabled());
        })
        .Set(QStringLiteral("rdgDirection"), QStringLiteral("左"))
        .Set(QStringLiteral("cbOcupy"), true)
        .Step(QStringLiteral("UpDownOffsetCoefX"), true, 2)
        .Step(QStringLiteral("UpDownLength"), true)
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBrace();
    ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_EQ(info.Value.Brace.Direction, abdLeft);
    // One check box stands for both sides: checking it stores the left and right flags together.
    EXPECT_EQ(info.Value.Brace.Ocupy, TVyx4AttachmentsOcupyTypes(OcupySet(atotLeft) | OcupySet(atotRight)));
    // Two clicks of 0.2 lead from the default -0.5 to -0.1. The comparison allows a small error
    // because the sum is not exact in float.
    EXPECT_NEAR(info.Value.Header.OffsetCoef.X, -0.1f, 1e-5);
    // One click of 0.5 up from the default 15.
    EXPECT_FLOAT_EQ(info.Value.Brace.Length, 15.5f);

    // Remove closes without the check and says so.
    DialogRunner remove;
    // A length of 1 would be refused by OK, which makes it a fit test that Remove does not look at
    // the fields.
    remove.Expect(QStringLiteral("TVyx4FormEditAttachBrace"))
        .Set(QStringLiteral("ledLength"), QStringLiteral("1"))
        .Remove();
    // The record came back as an add, for which the remove button is disabled, so it is turned
    // into a change first.
    info.EditType = setChange;
    ASSERT_TRUE(TVyx4FormEditAttachBrace::Execute(info));
    // Execute returns true for a removal as it does for OK; a caller has to read EditType to tell
    // them apart.
    EXPECT_EQ(info.EditType, setRemove);
}

} // namespace
