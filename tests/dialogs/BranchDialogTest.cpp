// The branch dialog: auto align and the offset it locks; the voice check and the way out
// to in-place editing; lyrics indented with slashes; the forced note style; the scale
// stepper; and that no text other than a number reaches the record.
#include "dialogs/frmEditAttachBranch.h"

#include "dialogs/frmEditAttachBrace.h"
#include "dialogs/frmEditAttachExtend.h"

#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Adds nothing to ShellTest; a separate type keeps these tests in a suite of their own.
class BranchDialogTest : public kvtest::ShellTest
{
};

QString BranchDialog_Text(QDialog &ADialog, const char *AName)
{
    // A field that is not found reads as empty text, which fails the comparisons made with it,
    // since none of them expects an empty string.
    auto *edit = DialogControlAs<QLineEdit>(ADialog, QString::fromLatin1(AName));
    return edit ? edit->text() : QString();
}

// Builds a record for changing an existing branch with the given voice. The offsets 1.25 and -2
// are recognisable values, so a test can tell whether the dialog kept or replaced them.
TrecVyx4FormInfo_EditAttachments BranchDialog_Info(const QString &AVoice)
{
    TrecVyx4FormInfo_EditAttachments info;
    // This has to come first: the code below writes through Branch, and the defaults would replace
    // the edit type and offsets if set afterwards.
    info.SetToDefaultForAddBranch();
    info.EditType = setChange;
    info.Value.Branch->SetABCText_Voice(AVoice);
    info.Value.Header.OffsetCoef = TGPPointF(1.25f, -2.0f);
    return info;
}

TEST_F(BranchDialogTest, AutoAlignLocksOffsetXWhichIsStoredAsShown)
{
    struct Case
    {
        bool AutoAlign;
        const char *TypedX; // nullptr: left as shown
        bool Accepted;
        float StoredX;
    };
    // With auto align on, X is locked but its shown value is still stored, so 1.25 stays 1.25.
    // With it off, the field is open: "3.5" is stored, and "x" is refused and leaves 1.25.
    const Case cases[] = {
        {true, nullptr, true, 1.25f},
        {false, nullptr, true, 1.25f},
        {false, "3.5", true, 3.5f},
        {false, "x", false, 1.25f},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The inspection is queued before any typing, so it checks the field as the record filled
        // it, including that a locked field still shows its number.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledOffsetCoefX"))->isEnabled(), !c.AutoAlign);
            EXPECT_EQ(BranchDialog_Text(d, "ledOffsetCoefX"), QStringLiteral("1.25"));
        });
        if (c.TypedX)
            script.Set(QStringLiteral("ledOffsetCoefX"), QString::fromLatin1(c.TypedX));
        script.OK();
        // After the message the dialog is still open, and Cancel is what ends the script and makes
        // Execute return false.
        if (!c.Accepted) {
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
            script.Cancel();
        }
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1 2 3"));
        // Set on the finished record, because BranchDialog_Info leaves the flag at its default.
        info.Value.Branch->bAutoAlign = c.AutoAlign;
        EXPECT_EQ(TVyx4FormEditAttachBranch::Execute(info), c.Accepted);
        EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.X, c.StoredX);
        // Holds for the refused row as well, where the record must come back as it went in.
        EXPECT_EQ(info.Value.Branch->bAutoAlign, c.AutoAlign);
    }
    // A non-number typed before auto align is switched on is not checked and not stored.
    DialogRunner runner;
    // The order matters: the text goes in while the field is open, and the check box then locks
    // it. No message is expected, and the record keeps its 1.25 although the field held "abc".
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
        .Set(QStringLiteral("ledOffsetCoefX"), QStringLiteral("abc"))
        .Set(QStringLiteral("cbAutoAlign"), true)
        .OK();
    TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1 2 3"));
    ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.X, 1.25f);
    EXPECT_TRUE(info.Value.Branch->bAutoAlign);
}

TEST_F(BranchDialogTest, AVoiceWithoutSymbolsIsRefusedButInPlaceEditingStartsOnBrackets)
{
    struct Case
    {
        const char *Voice;
        bool Accepted;
    };
    // Blanks count as no voice, just like an empty text. The last row shows that underlines, bar
    // lines and brackets pass the check.
    const Case cases[] = {{"", false}, {"   ", false}, {"1 2 3", true}, {"3_5_ 6_6__5__ | (6_3_) 2 |", true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
                           .Set(QStringLiteral("ledABCText_Voice"), QString::fromUtf8(c.Voice))
                           .OK();
        if (!c.Accepted) {
            ExpectMessageBox(true, QStringLiteral("ABC代码不正确!"));
            script.Cancel();
        }
        // The record starts with a valid voice, so a refusal can come only from the text typed by
        // the script.
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("5"));
        EXPECT_EQ(TVyx4FormEditAttachBranch::Execute(info), c.Accepted) << c.Voice;
        // Neither OK nor Cancel may ask for in-place editing; that flag belongs to its own button.
        EXPECT_FALSE(info.bWithinSymbolEdit);
    }

    struct EditCase
    {
        const char *Voice;
        const char *Stored;
    };
    // An empty or blank voice is replaced by a pair of brackets, which gives the in-place editor
    // something to start on. Any other text is kept as it is, even a lone bar line.
    const EditCase edits[] = {{"", "(  )"}, {"  ", "(  )"}, {"1 2", "1 2"}, {"|", "|"}};
    for (const EditCase &c : edits) {
        DialogRunner runner;
        // The bad Y offset is typed on purpose: this way out does not check the numbers. It closes
        // without a message and leaves Y at -2 instead of storing anything from the field.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Set(QStringLiteral("ledABCText_Voice"), QString::fromUtf8(c.Voice))
            .Set(QStringLiteral("ledOffsetCoefY"), QStringLiteral("no number"))
            .Press(QStringLiteral("btnWithinSymbolEdit"));
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("5"));
        ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info)) << c.Voice;
        EXPECT_TRUE(info.bWithinSymbolEdit);
        // In-place editing is reported by its own flag, so the edit type has to stay a change.
        EXPECT_EQ(info.EditType, setChange);
        EXPECT_EQ(info.Value.Branch->GetABCText_Voice(), QString::fromUtf8(c.Stored));
        EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, -2.0f);
    }
    // The two messages are those of the empty and the blank voice in the first loop, so the four
    // in-place runs added none.
    EXPECT_TRUE(MessageBoxes.size() == 2u);

    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch")).Remove();
    TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QString());
    // The flag is set beforehand so that the test can see Remove clear it; otherwise a caller
    // would find a removal and a request for in-place editing in one record. The empty voice also
    // shows that Remove skips the voice check.
    info.bWithinSymbolEdit = true;
    ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_FALSE(info.bWithinSymbolEdit);
}

TEST_F(BranchDialogTest, LyricSlashesAreStoredAsIdeographicSpacesAndShownAgain)
{
    struct Case
    {
        QString Typed;
        QString Stored;
    };
    // U+3000, the ideographic space, is what one leading slash becomes in the record.
    const QChar sp(0x3000);
    // Slashes are converted only at the start of a line. In the third row the backslash and n are
    // two characters of text that mark a new line, so the two slashes after them are converted as
    // well, while the one after b stays a slash.
    const Case cases[] = {
        {QStringLiteral("//春风"), QString(sp) + sp + QStringLiteral("春风")},
        {QStringLiteral("春/风"), QStringLiteral("春/风")},
        {QStringLiteral("/a\\n//b/"), QString(sp) + QStringLiteral("a\\n") + sp + sp + QStringLiteral("b/")},
        {QStringLiteral("a"), QStringLiteral("a")},
    };
    for (const Case &c : cases) {
        // The two conversions are tried directly first, as exact opposites of each other, and then
        // through the dialog below.
        EXPECT_EQ(TVyx4FormEditAttachBranch::LyricsToRecord(c.Typed), c.Stored);
        EXPECT_EQ(TVyx4FormEditAttachBranch::LyricsToShown(c.Stored), c.Typed);
        DialogRunner runner;
        // Two dialogs are queued on one runner and used up by the two Execute calls in order: the
        // first types and stores, the second opens on the stored record and must show slashes
        // again.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Set(QStringLiteral("ledABCText_Lyrics"), c.Typed)
            .OK();
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Inspect([&c](QDialog &d) { EXPECT_EQ(BranchDialog_Text(d, "ledABCText_Lyrics"), c.Typed); })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1 2 3 4"));
        ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
        EXPECT_EQ(info.Value.Branch->GetABCText_Lyrics(), c.Stored);
        // False because the second script cancels; the real check is the inspection inside it.
        EXPECT_FALSE(TVyx4FormEditAttachBranch::Execute(info));
    }
}

TEST_F(BranchDialogTest, TheSubStyleListIsAutoThenEveryStyle)
{
    struct Case
    {
        int Item;
        bool Forced;
        TVyx4NoteSubStyle Style;
    };
    // Item 0 means automatic and is not a style, so the styles start at item 1 with nssNormal.
    // Choosing item 0 also sets the stored style back to nssNormal.
    const Case cases[] = {{0, false, nssNormal}, {1, true, nssNormal}, {3, true, nssSmallSize},
                          {8, true, nssItalicGrace}};
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Set(QStringLiteral("cbbSubStyleToForceUse"), c.Item)
            .OK();
        // The second dialog checks the way back, from the flag and style in the record to the list
        // item.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbSubStyleToForceUse"))->currentIndex(), c.Item);
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1"));
        // The record starts out forced to nssZip, which no row expects, so each row has to change
        // the style, and the first also has to clear the flag.
        info.Value.Branch->bForceUseSubStyle = true;
        info.Value.Branch->SubStyleToForceUse = nssZip;
        ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
        EXPECT_EQ(info.Value.Branch->bForceUseSubStyle, c.Forced) << c.Item;
        EXPECT_EQ(info.Value.Branch->SubStyleToForceUse, c.Style) << c.Item;
        TVyx4FormEditAttachBranch::Execute(info);
    }
}

TEST_F(BranchDialogTest, TheScaleStepperStopsAtATenthButATypedScaleIsKept)
{
    struct Case
    {
        const char *Start;
        bool bUp;
        const char *Shown;
    };
    // One click moves by 0.05, and one that would end below 0.10 does nothing: 0.15 goes to 0.10,
    // but 0.12 would become 0.07 and stays. Going up from a typed 0.05 is allowed and gives 0.10.
    const Case cases[] = {{"0.15", false, "0.10"}, {"0.12", false, "0.12"}, {"0.10", false, "0.10"},
                          {"0.05", true, "0.10"},  {"1.00", true, "1.05"}};
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
            .Set(QStringLiteral("ledScaleY"), QString::fromLatin1(c.Start))
            .Step(QStringLiteral("UpDownScaleY"), c.bUp)
            .Inspect([&c](QDialog &d) { EXPECT_EQ(BranchDialog_Text(d, "ledScaleY"), QString::fromLatin1(c.Shown)) << c.Start; })
            .OK();
        TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1"));
        ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
        // OK stores what the field shows after the click, so 0.12 reaches the record unrounded.
        EXPECT_FLOAT_EQ(info.Value.Branch->Transform.Sy, QString::fromLatin1(c.Shown).toFloat()) << c.Start;
    }
    // A typed scale below the stepper's least is accepted; one that is no number is not.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch")).Set(QStringLiteral("ledScaleX"), QStringLiteral("0.05")).OK();
    TrecVyx4FormInfo_EditAttachments info = BranchDialog_Info(QStringLiteral("1"));
    ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Branch->Transform.Sx, 0.05f);

    DialogRunner refused;
    // The same record is used again, so after the refusal its X scale must still be the 0.05
    // stored just before.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    refused.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
        .Set(QStringLiteral("ledScaleX"), QStringLiteral("big"))
        .OK()
        .Cancel();
    EXPECT_FALSE(TVyx4FormEditAttachBranch::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Branch->Transform.Sx, 0.05f);

    // A stepper first checks the fields: with one that is no number nothing moves, and each
    // click says why.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    // One message is announced for each of the two clicks below.
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    DialogRunner stuck;
    // A lone minus sign is the start of a number but not one yet, and it blocks both a scale and
    // an offset stepper.
    stuck.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
        .Set(QStringLiteral("ledOffsetCoefY"), QStringLiteral("-"))
        .Step(QStringLiteral("UpDownScaleX"), true)
        .Step(QStringLiteral("UpDownOffsetCoefX"), true)
        .Inspect([](QDialog &d) {
            // 0.05 is still the scale typed two dialogs earlier; neither the refusal nor these
            // clicks have moved it.
            EXPECT_EQ(BranchDialog_Text(d, "ledScaleX"), QStringLiteral("0.05"));
            EXPECT_EQ(BranchDialog_Text(d, "ledOffsetCoefX"), QStringLiteral("1.25"));
        })
        .Cancel();
    TVyx4FormEditAttachBranch::Execute(info);
}

TEST_F(BranchDialogTest, TheItemCarriesMeterBeatOcupyAndColour)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachBranch"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("添加临时声部"));
            // Pins the length of the meter list; adding or dropping a meter has to be matched
            // here.
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbInitMeter"))->count(), 20);
        })
        .Press(QStringLiteral("btnSample"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(BranchDialog_Text(d, "ledABCText_Voice"), QStringLiteral("3_5_ 6_6__5__ | (6_3_) 2 | "));
            EXPECT_TRUE(BranchDialog_Text(d, "ledABCText_Lyrics").startsWith(u'/'));
        })
        .Set(QStringLiteral("cbbInitMeter"), QStringLiteral("3/4"))
        .Set(QStringLiteral("sedInitBeatPos_8thCount"), 3)
        .Set(QStringLiteral("cbOcupy"), false)
        .Set(QStringLiteral("ColorBox"), 2)
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddBranch();
    ASSERT_TRUE(TVyx4FormEditAttachBranch::Execute(info));
    EXPECT_EQ(info.EditType, setAdd);
    EXPECT_EQ(info.Value.Branch->InitMeter.ToABCString(false), QStringLiteral("3/4"));
    EXPECT_EQ(info.Value.Branch->InitBeatPos_8thCount, 3);
    // Clearing the one check box removes every occupied side, leaving an empty set.
    EXPECT_EQ(info.Value.Branch->Ocupy, TVyx4AttachmentsOcupyTypes(0));
    // Choosing a colour has to switch automatic colour off by itself, as the script touches no
    // other colour control.
    EXPECT_FALSE(info.Value.Branch->bAutoColor);
    // The slash seen at the start of the sample lyrics has become an ideographic space in the
    // record.
    EXPECT_TRUE(info.Value.Branch->GetABCText_Lyrics().startsWith(QChar(0x3000)));
    // The item line reads back with the same texts.
    const QString line = info.Value.ToABCText();
    TrecVyx4SectiontItemWithParseInfo_Attachments parsed;
    int32_t end = -1;
    // The range covers the whole line. ASSERT is needed here because the checks below read through
    // parsed.Value.Branch, which means nothing after a failed parse.
    ASSERT_TRUE(ABC_ParseAttachmentsItem(line, TQvRange::Create(0, int32_t(line.size())), parsed, end))
        << line.toStdString();
    EXPECT_EQ(parsed.Value.Branch->GetABCText_Voice(), info.Value.Branch->GetABCText_Voice());
    EXPECT_EQ(parsed.Value.Branch->GetABCText_Lyrics(), info.Value.Branch->GetABCText_Lyrics());
    EXPECT_EQ(parsed.Value.Branch->InitBeatPos_8thCount, 3);
    // Both values are disposed of last, once nothing reads through their Branch any more.
    parsed.Value.MyDispose();
    info.Value.MyDispose();
}

TEST_F(BranchDialogTest, ARecordOfAnotherKindComesBackUntouchedAndHelpIsOneMessage)
{
    struct Case
    {
        const char *Form;
        // The three Execute functions belong to different classes, so each is wrapped in a lambda
        // to let one loop call them all.
        std::function<bool(TrecVyx4FormInfo_EditAttachments &)> Execute;
    };
    const Case cases[] = {
        {"TVyx4FormEditAttachBranch", [](auto &i) { return TVyx4FormEditAttachBranch::Execute(i); }},
        {"TVyx4FormEditAttachBrace", [](auto &i) { return TVyx4FormEditAttachBrace::Execute(i); }},
        {"TVyx4FormEditAttachExtend", [](auto &i) { return TVyx4FormEditAttachExtend::Execute(i); }},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The form keeps its designed defaults, and its check still asks for a voice.
        runner.Expect(QString::fromLatin1(c.Form))
            .Inspect([](QDialog &d) {
                // The forms differ in which of these fields they have, so both names are looked up
                // with findChild and a missing one is skipped.
                for (const char *code : {"ledABCText_Voice", "ledABCText"})
                    if (auto *edit = d.findChild<QLineEdit *>(QString::fromLatin1(code)))
                        edit->setText(QStringLiteral("1"));
            })
            .OK();
        TrecVyx4FormInfo_EditAttachments info;
        // A text record is a kind that none of the three forms edits, so each has to notice this
        // and write nothing back.
        info.SetToDefaultForAddText();
        info.EditType = setChange;
        info.Value.Header.OffsetCoef = TGPPointF(1.25f, -0.75f);
        // The whole item line is taken as the snapshot, so a change to any part that is written
        // there is caught, not just one to the offset.
        const QString before = info.Value.ToABCText();
        // OK still returns true: a foreign record is left alone, not reported as a failure.
        ASSERT_TRUE(c.Execute(info)) << c.Form;
        EXPECT_EQ(info.Value.ToABCText(), before) << c.Form;
        EXPECT_EQ(info.EditType, setChange) << c.Form;
        EXPECT_FALSE(info.bWithinSymbolEdit) << c.Form;
    }

    struct HelpCase
    {
        const char *Form;
        const char *FirstLine;
        // How help is asked for differs by row: the branch form through its button, the extend
        // form through Shift+F1.
        std::function<void(kvtest::DialogScript &)> Ask;
        std::function<bool(TrecVyx4FormInfo_EditAttachments &)> Execute;
    };
    const HelpCase helps[] = {
        {"TVyx4FormEditAttachBranch", "临时声部的编辑要点：",
         [](kvtest::DialogScript &s) { s.Press(QStringLiteral("btnHelp")); },
         [](auto &i) {
             i.SetToDefaultForAddBranch();
             return TVyx4FormEditAttachBranch::Execute(i);
         }},
        {"TVyx4FormEditAttachExtend", "“扩展符号”编辑窗口帮助",
         [](kvtest::DialogScript &s) { s.Key(Qt::Key_F1, Qt::ShiftModifier); },
         [](auto &i) {
             i.SetToDefaultForAddExtend();
             return TVyx4FormEditAttachExtend::Execute(i);
         }},
    };
    for (const HelpCase &h : helps) {
        DialogRunner runner;
        // The expected text is the first line of the help. It has to be announced before Execute,
        // since the box opens while the dialog is running.
        ExpectMessageBox(true, QString::fromUtf8(h.FirstLine));
        kvtest::DialogScript &script = runner.Expect(QString::fromLatin1(h.Form));
        h.Ask(script);
        script.Cancel();
        TrecVyx4FormInfo_EditAttachments info;
        // The lambda fills the record with the defaults of its own kind before opening the form.
        // Help does not close the dialog, so the Cancel that follows is what makes this false.
        EXPECT_FALSE(h.Execute(info)) << h.Form;
    }
}

} // namespace
