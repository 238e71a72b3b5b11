// The attachment dialogs (special arc, special volta, hairpin, often-used mark): what
// each returns in the shared record, written as the item line the score text holds, and
// how each leaves a record of another kind alone.
#include "dialogs/frmVyx4EditAttachArc.h"
#include "dialogs/frmVyx4EditAttachDynamic.h"
#include "dialogs/frmVyx4EditAttachFangZi.h"
#include "dialogs/frmVyx4EditAttachOften.h"
#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControl;
using kvtest::DialogControlAs;
using kvtest::DialogRunner;

class AttachDialogsTest : public kvtest::ShellTest
{
};

// Gives an empty text when there is no such edit, so a comparison with an expected number fails
// instead of dereferencing null.
QString AttachDialogs_Text(QDialog &ADialog, const QString &AName)
{
    auto *edit = DialogControlAs<QLineEdit>(ADialog, AName);
    return edit ? edit->text() : QString();
}

// The item read back from its own line.
TrecVyx4SectionItem_Attachments AttachDialogs_ReadBack(const TrecVyx4SectionItem_Attachments &AItem)
{
    // Writes the item and parses the line over its whole length. Tests compare the result with
    // what the dialog returned, so a value that the dialog sets but the line loses is caught here.
    const QString line = AItem.ToABCText();
    TrecVyx4SectiontItemWithParseInfo_Attachments parsed;
    int32_t end = -1;
    // An EXPECT, since the fatal assertions cannot be used in a function that returns a value. The
    // failing line is printed, and the caller still gets whatever was parsed.
    EXPECT_TRUE(ABC_ParseAttachmentsItem(line, TQvRange::Create(0, int32_t(line.size())), parsed, end))
        << line.toStdString();
    return parsed.Value;
}

// ---- special arc

// The length of a special arc can be typed and stepped unless a half arc stretches to the
// line's edge by itself; a whole arc's auto-align flag takes nothing away.
TEST_F(AttachDialogsTest, ALengthIsLockedOnlyForAHalfArcAlignedByItself)
{
    struct Case
    {
        TVyx4LineSymbolContinueStyle Part;
        bool bAutoAlign;
        bool bLengthEnabled;
    };
    // All three parts with the flag on and off. Only the two half arcs with the flag on lock the
    // length.
    const Case cases[] = {
        {lscsFull, true, true},  {lscsFull, false, true}, {lscsLeft, true, false},
        {lscsLeft, false, true}, {lscsRight, true, false}, {lscsRight, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Part) << " " << c.bAutoAlign);
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachArc")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledLength"))->isEnabled(), c.bLengthEnabled);
            EXPECT_EQ(DialogControl(d, QStringLiteral("UpDownLength"))->isEnabled(), c.bLengthEnabled);
        });
        // A locked length is only inspected, never typed. Where it is open, one step up takes the
        // typed 17.5 to 18.0, a value that neither length of the record starts with.
        if (c.bLengthEnabled)
            script.Set(QStringLiteral("ledLength"), QStringLiteral("17.5")).Step(QStringLiteral("UpDownLength"), true);
        script.OK();
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddArc();
        info.EditType = setChange;
        info.Value.Arc.ContinueStyle = c.Part;
        info.Value.Arc.bAutoAlign = c.bAutoAlign;
        info.Value.Arc.Length_Full = 20.0f;
        info.Value.Arc.Length_LeftOrRight = 10.0f;
        ASSERT_TRUE(TVyx4FormEditAttachArc::Execute(info));
        EXPECT_EQ(info.Value.Arc.bAutoAlign, c.bAutoAlign);
        // The typed length goes to the field of the part being edited: Length_Full for a whole
        // arc, Length_LeftOrRight for a half. The locked cases check only that the flag comes
        // back.
        if (c.bLengthEnabled && c.Part == lscsFull) {
            EXPECT_FLOAT_EQ(info.Value.Arc.Length_Full, 18.0f);
        } else if (c.bLengthEnabled) {
            EXPECT_FLOAT_EQ(info.Value.Arc.Length_LeftOrRight, 18.0f);
        }
    }
}

// The dialog is opened twice on the same record: first to make a left half of length 12, then to
// see what that record shows when it is edited.
TEST_F(AttachDialogsTest, AHalfArcStoresItsLengthTwiceForTheWhole)
{
    DialogRunner runner;
    // The order matters: a half arc that aligns itself has its length locked, so the flag is
    // cleared before the length is typed.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachArc"))
        .Set(QStringLiteral("rdgContinueStyle"), QStringLiteral("左半边"))
        .Set(QStringLiteral("cbAutoAlign"), false)
        .Set(QStringLiteral("ledLength"), QStringLiteral("12"))
        .OK();
    // Queued now for the second Execute below. The field must show the half's own 12.0, not the 24
    // kept for the whole.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachArc"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledLength")), QStringLiteral("12.0"));
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbAutoAlign"))->isEnabled());
        })
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddArc();
    ASSERT_TRUE(TVyx4FormEditAttachArc::Execute(info));
    EXPECT_EQ(info.Value.Arc.ContinueStyle, lscsLeft);
    // The script never touches the shape, so this is the one a new arc carries.
    EXPECT_EQ(info.Value.Arc.Shape, assFlatFill);
    EXPECT_FLOAT_EQ(info.Value.Arc.Length_LeftOrRight, 12.0f);
    EXPECT_FLOAT_EQ(info.Value.Arc.Length_Full, 24.0f);
    // Both lengths must also survive the item's line, not just the record in memory.
    const TrecVyx4SectionItem_Attachments back = AttachDialogs_ReadBack(info.Value);
    EXPECT_FLOAT_EQ(back.Arc.Length_LeftOrRight, 12.0f);
    EXPECT_FLOAT_EQ(back.Arc.Length_Full, 24.0f);
    info.EditType = setChange;
    ASSERT_TRUE(TVyx4FormEditAttachArc::Execute(info));
}

// Each length starts 1 above its least and is stepped down five times; it must come to rest on the
// least value and stay there. The dialogs are cancelled, so only the text shown is checked and the
// results of Execute are ignored.
TEST_F(AttachDialogsTest, LengthStepsStopAtTheirLeast)
{
    struct Case
    {
        const char *Form;
        const char *Start;
        const char *Expected;
    };
    const Case cases[] = {
        {"TVyx4FormEditAttachArc", "3.00", "2.00"},
        {"TVyx4FormEditAttachFangZi", "6.00", "5.00"},
        {"TVyx4FormEditAttachDynamic", "4.0", "3.0"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QString::fromLatin1(c.Form))
            .Set(QStringLiteral("ledLength"), QString::fromLatin1(c.Start))
            .Step(QStringLiteral("UpDownLength"), false, 5)
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledLength")), QString::fromLatin1(c.Expected)) << c.Form;
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info;
        const QString form = QString::fromLatin1(c.Form);
        if (form == QLatin1String("TVyx4FormEditAttachArc")) {
            info.SetToDefaultForAddArc();
            // Leaves the length open to typing whatever part the new arc has.
            info.Value.Arc.bAutoAlign = false;
            TVyx4FormEditAttachArc::Execute(info);
        } else if (form == QLatin1String("TVyx4FormEditAttachFangZi")) {
            info.SetToDefaultForAddFangZi();
            TVyx4FormEditAttachFangZi::Execute(info);
        } else {
            info.SetToDefaultForAddDynamic();
            TVyx4FormEditAttachDynamic::Execute(info);
        }
    }
}

// A text attachment is passed to dialogs made for other kinds. OK still reports success, but
// nothing of the dialog's own fields may reach the record.
TEST_F(AttachDialogsTest, ARecordOfAnotherKindComesBackUntouched)
{
    struct Case
    {
        const char *Form;
        // Wraps the static Execute of unrelated dialog classes so that one loop can run them all.
        std::function<bool(TrecVyx4FormInfo_EditAttachments &)> Execute;
    };
    const Case cases[] = {
        {"TVyx4FormEditAttachArc", [](auto &i) { return TVyx4FormEditAttachArc::Execute(i); }},
        {"TVyx4FormEditAttachFangZi", [](auto &i) { return TVyx4FormEditAttachFangZi::Execute(i); }},
        {"TVyx4FormEditAttachOften", [](auto &i) { return TVyx4FormEditAttachOften::Execute(i); }},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QString::fromLatin1(c.Form)).OK();
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddText();
        info.EditType = setChange;
        // Unusual offsets, so a dialog that wrote its own offset fields into the header would
        // change the line compared below.
        info.Value.Header.OffsetCoef = TGPPointF(1.25f, -0.75f);
        const QString before = info.Value.ToABCText();
        ASSERT_TRUE(c.Execute(info)) << c.Form;
        EXPECT_EQ(info.Value.ToABCText(), before) << c.Form;
        EXPECT_EQ(info.EditType, setChange) << c.Form;
    }
}

// ---- special volta

TEST_F(AttachDialogsTest, VoltaTextsComeBackAsTyped)
{
    struct Case
    {
        const char *Typed;
        const char *Record; // the record's text
    };
    // An escaped comma is a backslash and its character code in five digits, 00044. So "1,2" is
    // kept as "1", "\00044" and "2", where the last digit is the typed one. The entry "(无)" stands
    // for no text and is kept as an empty string.
    const Case cases[] = {
        {"(无)", ""},
        {"2.", "2."},
        {"结束句", "结束句"},
        // A comma would split the item's value list: kept escaped in the record.
        {"1,2", "1\\000442"},
        // Inside a brace group it stays as it is.
        {"{a,b},c", "{a,b}\\00044c"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachFangZi"))
            .Set(QStringLiteral("cbbText"), QString::fromUtf8(c.Typed))
            .OK();
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddFangZi();
        ASSERT_TRUE(TVyx4FormEditAttachFangZi::Execute(info)) << c.Typed;
        EXPECT_EQ(info.Value.FangZi.GetText(), QString::fromUtf8(c.Record)) << c.Typed;
        // The line reads back with the same text and the values after it intact.
        info.Value.FangZi.bOcupy = true;
        const TrecVyx4SectionItem_Attachments back = AttachDialogs_ReadBack(info.Value);
        EXPECT_EQ(back.FangZi.GetText(), QString::fromUtf8(c.Record)) << c.Typed;
        EXPECT_TRUE(back.FangZi.bOcupy) << c.Typed;
        // Shown again as typed.
        if (QString::fromUtf8(c.Typed) != QStringLiteral("(无)")) {
            // The record of "(无)" is empty and does not hold the typed words, so that case is left
            // out of the second opening.
            DialogRunner again;
            again.Expect(QStringLiteral("TVyx4FormEditAttachFangZi"))
                .Inspect([&c](QDialog &d) {
                    EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbText"))->currentText(),
                              QString::fromUtf8(c.Typed));
                })
                .Cancel();
            // The script cancels, so the return value says nothing here; the check is made while
            // the dialog is open.
            TVyx4FormEditAttachFangZi::Execute(info);
        }
    }
}

// The limit of 300 counts record characters, in which each of these commas takes six, while the
// cut has to fall between typed characters. For "1," repeated, 42 pairs take 42 * 7 = 294 and one
// more "1" makes 295; the next comma would reach 301, so the record stops at 295.
TEST_F(AttachDialogsTest, ALongVoltaTextIsCutByWholeTypedCharacters)
{
    struct Case
    {
        QString Typed;
    };
    // Too long as typed, at the limit as typed but far over it once escaped, and only 240 typed
    // characters that grow to 80 * 8 = 640.
    const Case cases[] = {{QString(400, QLatin1Char('x'))}, {QStringLiteral("1,").repeated(150)},
                          {QStringLiteral("ab,").repeated(80)}};
    for (const Case &c : cases) {
        const QString record = AttachFangZi_TextToRecordCut(c.Typed);
        EXPECT_LE(record.size(), 300);
        const QString shown = AttachFangZi_TextToShown(record);
        // A cut inside an escape would leave part of it in the shown text, which would then no
        // longer be a beginning of what was typed.
        EXPECT_TRUE(c.Typed.startsWith(shown)) << shown.toStdString();
        // Nothing more fits: one more typed character would pass the limit.
        if (shown.size() < c.Typed.size()) {
            EXPECT_GT(AttachFangZi_TextToRecord(c.Typed.left(shown.size() + 1)).size(), 300);
        }
    }
}

// One list in the dialog sets two fields of the record. Only the bracket kind has halves; every
// other kind is stored as a full line.
TEST_F(AttachDialogsTest, VoltaTypeItemsMapToKindAndPart)
{
    struct Case
    {
        const char *Item;
        TVyx4AttachFangZiType Type;
        TVyx4LineSymbolContinueStyle Part;
        bool bAutoAlignEnabled;
    };
    const Case cases[] = {
        {"房子-完整", afztFangZi, lscsFull, false},      {"房子-左半边", afztFangZi, lscsLeft, true},
        {"房子-右半边", afztFangZi, lscsRight, true},     {"无定次反复", afztRepeatNoCount, lscsFull, false},
        {"虚线", afztDashedLine, lscsFull, false},        {"直线", afztLine, lscsFull, false},
        {"波浪线", afztWaveLine, lscsFull, false},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The script chooses the item but never ticks cbAutoAlign. The halves still show a locked
        // length, so automatic alignment is already on for a new item.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachFangZi"))
            .Set(QStringLiteral("rdgContinueStyle"), QString::fromUtf8(c.Item))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(DialogControlAs<QCheckBox>(d, QStringLiteral("cbAutoAlign"))->isEnabled(), c.bAutoAlignEnabled)
                    << c.Item;
                // A half bracket aligned automatically takes no length of its own.
                EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledLength"))->isEnabled(), !c.bAutoAlignEnabled)
                    << c.Item;
            })
            .OK();
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddFangZi();
        ASSERT_TRUE(TVyx4FormEditAttachFangZi::Execute(info)) << c.Item;
        EXPECT_EQ(info.Value.FangZi.FangZiType, c.Type) << c.Item;
        EXPECT_EQ(info.Value.FangZi.ContinueStyle, c.Part) << c.Item;
        // Kind and part are checked once more after the line, which has to keep them apart for all
        // seven items.
        const TrecVyx4SectionItem_Attachments back = AttachDialogs_ReadBack(info.Value);
        EXPECT_EQ(back.FangZi.FangZiType, c.Type) << c.Item;
        EXPECT_EQ(back.FangZi.ContinueStyle, c.Part) << c.Item;
    }
}

// ---- hairpin

TEST_F(AttachDialogsTest, AnUnknownColourShowsNoSelectionAndComesBackAutomatic)
{
    DialogRunner runner;
    // An index of -1 means that no entry is selected. The other control is changed to show that
    // the dialog still returns its remaining values.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachDynamic"))
        .Inspect([](QDialog &d) { EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("ColorBox"))->currentIndex(), -1); })
        .Set(QStringLiteral("cbJianRuo"), true)
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    info.EditType = setChange;
    // With the automatic colour off, the record's own colour counts, and this one matches no entry
    // of the list.
    info.Value.ADynamic.bAutoColor = false;
    info.Value.ADynamic.Color = 0xFF123456;
    ASSERT_TRUE(TVyx4FormEditAttachDynamic::Execute(info));
    EXPECT_TRUE(info.Value.ADynamic.bAutoColor);
    // The automatic colour is the page's ordinary foreground with the alpha byte forced to FF, so
    // the comparison adds the same byte.
    EXPECT_EQ(info.Value.ADynamic.Color,
              ApplicationOptions().Page.Color.NonHighlightedMode_GetColor_ForeGnd() | 0xFF000000u);
    EXPECT_TRUE(info.Value.ADynamic.bJianRuo);
}

TEST_F(AttachDialogsTest, AKnownColourIsMatchedWithoutAlphaAndComesBackOpaque)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachDynamic"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("ColorBox"))->currentText(), QStringLiteral("Red"));
        })
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    info.Value.ADynamic.bAutoColor = false;
    // Red with alpha 80. The list entry is found from the lower three bytes, and the colour comes
    // back with alpha FF even though nothing was changed in the dialog.
    info.Value.ADynamic.Color = 0x80FF0000;
    ASSERT_TRUE(TVyx4FormEditAttachDynamic::Execute(info));
    EXPECT_FALSE(info.Value.ADynamic.bAutoColor);
    EXPECT_EQ(info.Value.ADynamic.Color, 0xFFFF0000u);
    EXPECT_EQ(AttachDialogs_ReadBack(info.Value).ADynamic.Color, 0xFFFF0000u);
}

// One field that is not a number blocks the whole dialog: even a step of the horizontal offset,
// itself a valid 0.50, is refused while the length is empty.
TEST_F(AttachDialogsTest, AnEmptyLengthRefusesOKAndEveryStep)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachDynamic"))
        .Set(QStringLiteral("ledLength"), QString())
        .Set(QStringLiteral("ledOffsetCoefX"), QStringLiteral("0.50"))
        .Step(QStringLiteral("UpDownOffsetCoefX"), true)
        .Step(QStringLiteral("UpDownLength"), true)
        .OK()
        .Inspect([](QDialog &d) {
            // The refused OK leaves the dialog open, and the refused steps leave both texts as
            // they were.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledOffsetCoefX")), QStringLiteral("0.50"));
            EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledLength")), QString());
        })
        .Cancel();
    // One message for each refusal: two steps and one OK. They are announced before Execute, since
    // the messages appear while it runs.
    for (int i = 0; i < 3; ++i)
        ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddDynamic();
    // False comes from the final Cancel, the only action that closes the dialog.
    EXPECT_FALSE(TVyx4FormEditAttachDynamic::Execute(info));
}

// ---- often-used mark

TEST_F(AttachDialogsTest, ScaleStepsStopAtOneTenth)
{
    // The first step down from 0.12 lands on 0.10, and the second one must not move it.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachOften"))
        .Set(QStringLiteral("ledScaleX"), QStringLiteral("0.12"))
        .Step(QStringLiteral("UpDownScaleX"), false)
        .Inspect([](QDialog &d) { EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledScaleX")), QStringLiteral("0.10")); })
        .Step(QStringLiteral("UpDownScaleX"), false)
        .Inspect([](QDialog &d) { EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledScaleX")), QStringLiteral("0.10")); })
        .OK();
    TrecVyx4FormInfo_EditAttachments info;
    info.SetToDefaultForAddOften(agitoForce_mf);
    // Set only to show that it is lost: the dialog has to replace the transform, not update its
    // scales in place.
    info.Value.Often.Transform.bMirror = true;
    ASSERT_TRUE(TVyx4FormEditAttachOften::Execute(info));
    EXPECT_FLOAT_EQ(info.Value.Often.Transform.Sx, 0.1f);
    // Only the horizontal scale was stepped; the vertical one keeps its default.
    EXPECT_FLOAT_EQ(info.Value.Often.Transform.Sy, 1.0f);
    // The dialog writes a plain transform: mirror, italic and rotation do not survive.
    EXPECT_FALSE(info.Value.Often.Transform.bMirror);
    EXPECT_EQ(info.Value.Often.ItemType, agitoForce_mf);
}

// Choosing a type resets the other fields to that type's values. The offsets differ from type to
// type, while the scale returns to 1.00 and the box is cleared.
TEST_F(AttachDialogsTest, ATypeLoadsItsCatalogueDefaults)
{
    struct Case
    {
        const char *Caption;
        TVyx4AttachmentsGroupItemType_Often Type;
        const char *X;
        const char *Y;
    };
    const Case cases[] = {
        {"换气", agitoHuanQi, "-1.00", "-0.80"},
        {"反复-DC", agitoRepeat_DC, "0.00", "1.80"},
        {"力度-ff", agitoForce_ff, "0.00", "-1.70"},
        {"右圆括号(AccompEnd)", agitoAccompEnd, "1.00", "0.20"},
        {"重复-Segno23", agitoRepeat_Segno23, "0.00", "-2.00"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The order is the point of the test: the scale and the box are set before the type, so
        // the choice has something to overwrite.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachOften"))
            // What was typed before the choice is dropped.
            .Set(QStringLiteral("ledScaleY"), QStringLiteral("3.00"))
            .Set(QStringLiteral("cbOcupyLeft"), true)
            .Set(QStringLiteral("cbbType"), QString::fromUtf8(c.Caption))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledOffsetCoefX")), QString::fromLatin1(c.X)) << c.Caption;
                EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledOffsetCoefY")), QString::fromLatin1(c.Y)) << c.Caption;
                EXPECT_EQ(AttachDialogs_Text(d, QStringLiteral("ledScaleY")), QStringLiteral("1.00")) << c.Caption;
                EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupyLeft"))->isChecked()) << c.Caption;
            })
            .OK();
        TrecVyx4FormInfo_EditAttachments info;
        // A type that is not in the table, so the expected one must come from the list and not
        // from the starting record.
        info.SetToDefaultForAddOften(agitoRing);
        ASSERT_TRUE(TVyx4FormEditAttachOften::Execute(info)) << c.Caption;
        EXPECT_EQ(info.Value.Often.ItemType, c.Type) << c.Caption;
        // The type must also be recognised again from the item's line.
        const TrecVyx4SectionItem_Attachments back = AttachDialogs_ReadBack(info.Value);
        EXPECT_EQ(back.Often.ItemType, c.Type) << c.Caption;
    }
}

// Removing does not demand valid numbers as OK does in the hairpin dialog: "big" is read as scale
// 1 and an empty offset as 0, without a message.
TEST_F(AttachDialogsTest, RemoveReadsNonNumbersAsTheFieldsDefaults)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachOften"))
        .Set(QStringLiteral("ledScaleX"), QStringLiteral("big"))
        .Set(QStringLiteral("ledOffsetCoefY"), QString())
        .Remove();
    TrecVyx4FormInfo_EditAttachments info;
    // This type's own vertical offset is -0.80 in the table above, so the 0 expected below is the
    // field's default and not the type's.
    info.SetToDefaultForAddOften(agitoHuanQi);
    info.EditType = setChange;
    ASSERT_TRUE(TVyx4FormEditAttachOften::Execute(info));
    // Execute returns true for a removal as well, so a caller has to look at EditType to tell it
    // from a change.
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_FLOAT_EQ(info.Value.Often.Transform.Sx, 1.0f);
    EXPECT_FLOAT_EQ(info.Value.Header.OffsetCoef.Y, 0.0f);
    EXPECT_TRUE(MessageBoxes.empty());
}

} // namespace
