// The special-text dialog over a compiled score whose anchor carries attachments: the
// commas escaped outside brace groups only, the checks, the steppers and direction
// buttons, the colour, the menus (code builder, auto-correct, the two shell programs)
// and the preview with and without an anchor.
#include "dialogs/frmDetectABCText.h"
#include "dialogs/frmEditAttachText.h"
#include "dialogs/frmEditAttachText_GetABCText.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "gui/KvDialogHost.h"
#include "gui/KvPopupSeam.h"
#include "model/ModelDocText.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/shell/Shell.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// Stands in for the application: the dialog finds its score through CurrentModel, so a test
// decides what the preview can draw by setting Model before Execute. The pointer is borrowed from
// the fixture, and nullptr means that no score is open.
class AttachTextDialog_Host : public KvDialogHost
{
public:
    TVyx4SimpleBuffer *Model = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model; }
    QObject *MessageTarget() const override { return nullptr; }
};

// Compiles a one-bar score in which one symbol carries two attachments, and installs a host that
// offers it to the dialog. Tests take a record from Info, queue a script and call Execute.
class AttachTextDialogTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        kvtest::ModelDocText doc;
        doc.Voice = QStringLiteral("1 2 3 4 |");
        // Both items name the same place, 1,2, so they end up on one symbol. The search below
        // relies on that.
        doc.Attachments << QStringLiteral("Text@1,2(-2.50,-8.00) = AttachText1, abc, {}, [], $FF000000, True, False")
                        << QStringLiteral("Extend@1,2(1.00,-3.00) = {{\\xf00c}}");
        // The model is built from a raw pointer to the buffer, so the buffer has to come first and
        // go last.
        Doc = std::make_unique<TVyx4ABCBuffer>(doc.ToText());
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
        Host.Model = Model.get();
        // Takes the first symbol with exactly two attachments. If none is found Anchor stays -1. A
        // null symbol leaves the list empty and is passed over.
        for (int32_t i = 0; i < Model->Basic_GetCount() && Anchor < 0; ++i) {
            std::vector<int32_t> attached;
            if (Model->Basic_GetSymbol(i))
                Model->Basic_GetSymbol(i)->CalcInfo.AttachmentsInfo().GetAllAttachIndexArray(attached);
            if (attached.size() == 2)
                Anchor = i;
        }
    }

    void TearDown() override
    {
        // The handler set by the shell test captures a local vector by reference, so it must not
        // stay installed after that test ends.
        plat::shell::Shell_SetStartProgramHandler(nullptr);
        // Reverse of SetUp: the model goes before the buffer it was built from.
        Model.reset();
        Doc.reset();
        ShellTest::TearDown();
    }

    // ARecordText is in the stored form, where a comma outside braces is written \00044, not in
    // the form the user types. The add-text defaults are laid down first, and the edit type,
    // anchor and text are then set over them.
    TrecVyx4FormInfo_EditAttachments Info(const QString &ARecordText, TVyx4SymbolEditType AType = setChange) const
    {
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddText();
        info.EditType = AType;
        info.AttachTo = Anchor;
        info.Value.Text.SetABCTextFromEscapedText(ARecordText);
        return info;
    }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    AttachTextDialog_Host Host;
    // Declared after Host because it holds Host's address: members are destroyed in reverse order,
    // so the host is uninstalled while it still exists.
    KvScopedDialogHost Installed{&Host};
    // Index of the symbol with both attachments in the model; -1 means none was found.
    int32_t Anchor = -1;
};

// Gives access to the form's own members and methods; throws std::bad_cast if the dialog on screen
// is of another class.
TVyx4FormEditAttachText &AttachTextTest_Form(QDialog &ADialog) { return dynamic_cast<TVyx4FormEditAttachText &>(ADialog); }

// Counts the pixels that are not opaque white, so that two previews can be compared by how much
// was drawn. A transparent pixel counts as ink, and an empty image gives 0.
int AttachTextTest_Ink(const QImage &AImage)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AImage.pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
    return n;
}

TEST_F(AttachTextDialogTest, OnlyCommasOutsideBraceGroupsAreEscaped)
{
    // Checks the fixture once: without an anchor the records would point at no symbol.
    ASSERT_GE(Anchor, 0);
    // Shown is what the user types and sees; Stored is what the record keeps.
    struct Case
    {
        const char *Shown;
        const char *Stored;
    };
    // In {1=C,2/4},x the first comma is inside a group and stays, and the second is outside and
    // becomes \00044. In the last row the commas at depth one and depth two both stay, and just
    // the one after the outer brace is escaped.
    const Case cases[] = {
        {"a,b", "a\\00044b"},
        {"{1=C,2/4}", "{1=C,2/4}"},
        {",", "\\00044"},
        // The meter inside the group stays with its key.
        {"{1=C,2/4},x", "{1=C,2/4}\\00044x"},
        {"{a,{b,c}},d", "{a,{b,c}}\\00044d"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
            .Set(QStringLiteral("btnedText"), QString::fromUtf8(c.Shown))
            .OK();
        // Opened with another text, so the stored value can only come from what was typed.
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("old"));
        ASSERT_TRUE(TVyx4FormEditAttachText::Execute(info));
        EXPECT_EQ(info.Value.Text.GetABCText(), QString::fromUtf8(c.Stored)) << c.Shown;
        // And it is shown back as typed.
        EXPECT_EQ(AttachText_TextToShown(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Shown));
        // The item line reads back with the whole text.
        const QString line = info.Value.ToABCText();
        TrecVyx4SectiontItemWithParseInfo_Attachments item;
        int32_t end = -1;
        // The range is inclusive, hence size - 1. The fields of an item line are themselves
        // separated by commas, so a bare comma in the text would end the field early; this shows
        // that both the escaped commas and those inside braces survive the parser.
        ASSERT_TRUE(ABC_ParseAttachmentsItem(line, TQvRange::Create2(0, int32_t(line.size()) - 1), item, end)) << line.toStdString();
        EXPECT_EQ(item.Value.Text.GetABCText(), QString::fromUtf8(c.Stored)) << line.toStdString();
    }
    // A long text is cut at a whole escape.
    const QString longText = QString(998, QChar(u'a')) + QStringLiteral(",b");
    // The comma takes six characters once escaped, so 998 + 6 is already past the limit of 1000. A
    // plain cut at 1000 would leave the first two characters of the escape behind; the whole
    // escape is dropped instead, and the b after it.
    const QString cut = AttachText_TextToRecordCut(longText);
    EXPECT_LE(cut.size(), 1000);
    EXPECT_EQ(cut, QString(998, QChar(u'a')));
}

TEST_F(AttachTextDialogTest, StoredRecordIsShownAndKept)
{
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("x\\00044y"));
    // The record counts measures and notes from 0 and the dialog from 1, so 2 and 3 are shown as 3
    // and 4.
    info.Value.Header.HorzLocation.InitializeToAbsLocate_BarlineAndNote(2, 3);
    info.Value.Text.FontUsage = fuAttachText3;
    info.Value.Text.Transform.Sx = 1.5f;
    info.Value.Text.bHide = true;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("修改特殊文字"));
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("btnedText"))->text(), QStringLiteral("x,y"));
            EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("cbbFontUsage"))->currentText(),
                      QStringLiteral("特殊文字3"));
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speMeasurePos"))->value(), 3);
            EXPECT_EQ(DialogControlAs<QSpinBox>(d, QStringLiteral("speNotePos"))->value(), 4);
            // For an existing attachment the place is displayed but cannot be edited.
            EXPECT_FALSE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbHorzLocation"))->isEnabled());
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("ledScaleX"))->text(), QStringLiteral("1.50"));
        })
        .Set(QStringLiteral("cbbFontUsage"), 0)
        .OK();
    ASSERT_TRUE(TVyx4FormEditAttachText::Execute(info));
    // The field showed x,y, so OK has to escape the comma again for the record to come back
    // unchanged.
    EXPECT_EQ(info.Value.Text.GetABCText(), QStringLiteral("x\\00044y"));
    // Row 0 of the font box is stored as value 1, so a row index must not be used as the enum
    // value directly.
    EXPECT_EQ(info.Value.Text.FontUsage, TVyx4FontUsage(1));
    EXPECT_FLOAT_EQ(info.Value.Text.Transform.Sx, 1.5f);
    // The script did not touch this setting, so OK must carry it over from the record and not
    // reset it.
    EXPECT_TRUE(info.Value.Text.bHide);
    EXPECT_EQ(info.EditType, setChange);
}

TEST_F(AttachTextDialogTest, ChecksRefuseOKAndAZeroScaleIsStoredAsOne)
{
    struct Case
    {
        const char *Field;
        const char *Value;
        bool bRefused;
    };
    // A zero scale is a valid number and passes the check, but is stored as 1. A text of blanks
    // alone counts as missing and is refused.
    const Case cases[] = {
        {"ledScaleX", "0", false},
        {"ledScaleY", "abc", true},
        {"ledOffsetCoefX", "x", true},
        {"btnedText", "  ", true},
        // The angle is not checked: it reads as 0.
        {"ledRotateAngle", "abc", false},
    };
    for (const Case &c : cases) {
        // The list gathers boxes over the whole test, so it is emptied for each case before they
        // are counted.
        MessageBoxes.clear();
        DialogRunner runner;
        kvtest::DialogScript &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachText"));
        script.Set(QString::fromLatin1(c.Field), QString::fromLatin1(c.Value));
        // A refused OK leaves the dialog open, so the script has to end it with Cancel; Execute
        // then returns false. The expected box is announced before the dialog runs.
        if (c.bRefused) {
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
            script.OK().Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); }).Cancel();
        } else {
            script.OK();
        }
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
        // Starts from 30 degrees so that an unreadable angle, stored as 0, can be told from an
        // angle that was left alone.
        info.Value.Text.Transform.Rotate.aType = rtAny;
        info.Value.Text.Transform.Rotate.Angle = 30.0f;
        EXPECT_EQ(TVyx4FormEditAttachText::Execute(info), !c.bRefused) << c.Field;
        EXPECT_EQ(MessageBoxes.size(), c.bRefused ? 1u : 0u) << c.Field;
        if (!c.bRefused) {
            EXPECT_FLOAT_EQ(info.Value.Text.Transform.Sx, 1.0f);
            // The unreadable angle gives 0. In the zero-scale case the angle was not touched and
            // keeps its 30.
            EXPECT_FLOAT_EQ(info.Value.Text.Transform.Rotate.ToAngle(),
                            QString::fromLatin1(c.Field) == QStringLiteral("ledRotateAngle") ? 0.0f : 30.0f);
        }
    }
}

// A stepper first checks the number fields: "x" in 偏移Y stops every step with the message
// and leaves the field as typed (no preview drawn as for 0). The angle is checked by its own
// stepper only; a blank text does not stop a step.
TEST_F(AttachTextDialogTest, AStepperNamesAFieldThatHoldsNoNumber)
{
    // Field receives the bad value and UpDown is the stepper pressed, often that of another field.
    // The two angle rows are a pair: abc stops the angle's own stepper but not the one for the X
    // offset. An empty scale is refused just as letters are.
    const struct
    {
        const char *Field;
        const char *Value;
        const char *UpDown;
        bool bRefused;
    } cases[] = {
        {"ledOffsetCoefY", "x", "UpDownOffsetCoefY", true},
        {"ledOffsetCoefY", "x", "UpDownOffsetCoefX", true},
        {"ledOffsetCoefY", "x", "UpDownScaleX", true},
        {"ledOffsetCoefY", "x", "UpDownRotateAngle", true},
        {"ledScaleY", "", "UpDownScaleY", true},
        {"ledRotateAngle", "abc", "UpDownRotateAngle", true},
        {"ledRotateAngle", "abc", "UpDownOffsetCoefX", false},
        {"btnedText", " ", "UpDownOffsetCoefX", false},
    };
    for (const auto &c : cases) {
        // Names the row in any failure, including those raised in the lambdas, since they run
        // inside Execute while this trace is in scope.
        SCOPED_TRACE(std::string(c.Field) + " " + c.UpDown);
        MessageBoxes.clear();
        if (c.bRefused)
            ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        QString before;
        QString after;
        QString stepped;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
            .Set(QString::fromLatin1(c.Field), QString::fromLatin1(c.Value))
            .Inspect([&](QDialog &d) {
                // Read back from the dialog after the value is set, so the later comparison
                // measures the effect of the step alone.
                before = DialogControlAs<QLineEdit>(d, QString::fromLatin1(c.Field))->text();
                stepped = AttachTextTest_Form(d).ledOffsetCoefX.Edit->text();
            })
            .Step(QString::fromLatin1(c.UpDown), true)
            .Inspect([&](QDialog &d) {
                after = DialogControlAs<QLineEdit>(d, QString::fromLatin1(c.Field))->text();
                // Without this an accepted step that did nothing would pass unnoticed. Both
                // accepted rows use the X offset's stepper, so that is the field to watch.
                if (QLatin1String(c.UpDown) == QLatin1String("UpDownOffsetCoefX") && !c.bRefused) {
                    EXPECT_NE(AttachTextTest_Form(d).ledOffsetCoefX.Edit->text(), stepped);
                }
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
        EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
        EXPECT_EQ(MessageBoxes.size(), c.bRefused ? 1u : 0u);
        if (c.bRefused) {
            // A refused step must leave the typed text in place, so the user can see and correct
            // it.
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(AttachTextDialogTest, DirectionButtonsAndSteppers)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
        .Set(QStringLiteral("ledOffsetCoefX"), QStringLiteral("0.00"))
        .Set(QStringLiteral("ledOffsetCoefY"), QStringLiteral("0.00"))
        .Inspect([](QDialog &d) {
            TVyx4FormEditAttachText &form = AttachTextTest_Form(d);
            // The first argument is the direction: 1 is up, 3 left and 4 right. Shift alone makes
            // the step 0.1 instead of 0.5.
            form.sbtnPreview_DirectionClick(4, ssShift); // right 0.1
            EXPECT_EQ(form.ledOffsetCoefX.Edit->text(), QStringLiteral("0.10"));
            form.sbtnPreview_DirectionClick(1, ssShift); // up 0.1
            // Up lowers the Y offset: Y grows downwards.
            EXPECT_EQ(form.ledOffsetCoefY.Edit->text(), QStringLiteral("-0.10"));
            // Shift with another modifier is no fine step.
            form.sbtnPreview_DirectionClick(3, ssShift | ssCtrl);
            // With Ctrl added the full step applies: 0.10 - 0.50 = -0.40.
            EXPECT_EQ(form.ledOffsetCoefX.Edit->text(), QStringLiteral("-0.40"));
        })
        .Press(QStringLiteral("sbtnPreview_Right"))
        .Press(QStringLiteral("sbtnPreview_Down"))
        .Step(QStringLiteral("UpDownScaleX"), false, 30)
        .Step(QStringLiteral("UpDownRotateAngle"), true, 2)
        .Inspect([](QDialog &d) {
            TVyx4FormEditAttachText &form = AttachTextTest_Form(d);
            // The buttons pressed without Shift move by 0.5: X goes from -0.40 to 0.10, and Y from
            // -0.10 to 0.40.
            EXPECT_EQ(form.ledOffsetCoefX.Edit->text(), QStringLiteral("0.10"));
            EXPECT_EQ(form.ledOffsetCoefY.Edit->text(), QStringLiteral("0.40"));
            // Thirty steps down must still leave a scale above zero, since a zero would be stored
            // as 1.
            EXPECT_EQ(form.ledScaleX.Edit->text(), QStringLiteral("0.10"));
            EXPECT_EQ(form.ledRotateAngle.Edit->text(), QStringLiteral("10"));
        })
        .Cancel();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
    EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
}

// The "…" beside the angle opens its menu of angles through the pop-up seam (a menu of its
// own would wait for a click in a loop no test or monkey can answer); the chosen angle is stored.
TEST_F(AttachTextDialogTest, TheAngleButtonsMenuSetsTheRotation)
{
    QStringList shown;
    // Answers in place of the user: the returned action counts as the one chosen, and nullptr as
    // none. The entry is found by its text, so the order of the menu does not matter.
    KvSetPopupRunner([&shown](QMenu &AMenu, const QPoint &) -> QAction * {
        shown << AMenu.objectName();
        for (QAction *a : AMenu.actions())
            if (a->text() == QStringLiteral("-45"))
                return a;
        return nullptr;
    });
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText")).Press(QStringLiteral("sbtnRotateAngle")).OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
    // The result is kept until the runner has been removed. An ASSERT placed directly on Execute
    // could leave the test with a runner still installed that refers to the local list.
    const bool bOK = TVyx4FormEditAttachText::Execute(info);
    KvSetPopupRunner(nullptr);
    ASSERT_TRUE(bOK);
    EXPECT_EQ(shown, QStringList{QStringLiteral("PopupMenu_RotateAngle")});
    // A negative angle is stored as it is and not turned into 315.
    EXPECT_FLOAT_EQ(info.Value.Text.Transform.Rotate.Angle, -45.0f);
}

TEST_F(AttachTextDialogTest, UnknownColourShowsNoSelectionAndStoresTheAutomaticColour)
{
    // Filled in while the dialog is open, because the colour box is gone once Execute returns.
    TGPColor foreground = 0;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
        .Inspect([&foreground](QDialog &d) {
            auto *box = dynamic_cast<KvColorBox *>(kvtest::DialogControl(d, QStringLiteral("ColorBox")));
            ASSERT_NE(box, nullptr);
            // The record's colour is not in the box's list, so no entry is selected.
            EXPECT_EQ(box->currentIndex(), -1);
            foreground = box->ItemColor(KvColorBox::AutoIndex);
        })
        .OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
    info.Value.Text.bAutoColor = false;
    info.Value.Text.Color = 0xFF123456;
    ASSERT_TRUE(TVyx4FormEditAttachText::Execute(info));
    // OK with no entry selected means automatic: the flag is switched on and the record's own
    // colour gives way to the one the box holds for its automatic entry.
    EXPECT_TRUE(info.Value.Text.bAutoColor);
    EXPECT_EQ(info.Value.Text.Color, foreground);
}

TEST_F(AttachTextDialogTest, SampleCodeBuilderAndAutoCorrectFillTheField)
{
    const QString old = QStringLiteral("1=C 2/4");
    struct Case
    {
        const char *What;
        QString Expected;
    };
    // The expected value for F2 comes from DetectABCText itself, so that row checks that the
    // corrected text reaches the field, not how the text is corrected. The F1 code is the one page
    // 4 of the code builder opens with.
    const Case cases[] = {
        {"sample", QStringLiteral("特殊文字功能很强大！")},
        {"F1", QStringLiteral("{glh:0,20.0}")},
        {"F2", TVyx5FormDetectABCText::DetectABCText(old)},
    };
    for (const Case &c : cases) {
        const QString what = QString::fromLatin1(c.What);
        DialogRunner runner;
        kvtest::DialogScript &script =
            runner.Expect(QStringLiteral("TVyx4FormEditAttachText")).Set(QStringLiteral("btnedText"), old);
        if (what == QStringLiteral("sample"))
            script.Press(QStringLiteral("bntSample"));
        else
            script.Key(what == QStringLiteral("F1") ? Qt::Key_F1 : Qt::Key_F2);
        script.Inspect([&c](QDialog &d) {
            EXPECT_EQ(DialogControlAs<QLineEdit>(d, QStringLiteral("btnedText"))->text(), c.Expected) << c.What;
        });
        script.Cancel();
        // The second dialog opens while the first is handling the key, so its script is queued
        // after the first one's, though it finishes earlier.
        if (what == QStringLiteral("F1")) {
            runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachText"))
                .Inspect([](QDialog &d) {
                    dynamic_cast<TFormVyx4GetABCTextOfAttachText &>(d).PageControl->setCurrentIndex(4);
                })
                .OK();
        } else if (what == QStringLiteral("F2")) {
            runner.Expect(QStringLiteral("TVyx5FormDetectABCText")).OK();
        }
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
        // The field was checked while the dialog was open; the script then cancels, so Execute
        // gives false.
        EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
    }
}

TEST_F(AttachTextDialogTest, ShellItemsStartNothingThemselves)
{
    std::vector<QString> started;
    // Records the program's name and reports success, so no program is started by the test.
    plat::shell::Shell_SetStartProgramHandler([&started](const QString &AProgram, const QStringList &) {
        started.push_back(AProgram);
        return true;
    });
    ExpectMessageBox(true, QStringLiteral("本系统没有造字程序"));
    // The outcome depends on the machine, so the test looks for the same tools first and expects a
    // second message box only when none is found.
    bool bCharMapInstalled = false;
    for (const char *tool : {"gucharmap", "gnome-characters", "kcharselect"})
        bCharMapInstalled = bCharMapInstalled || !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
    if (!bCharMapInstalled)
        ExpectMessageBox(true, QStringLiteral("本机没有安装字符映射程序"));
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
        .Inspect([](QDialog &d) {
            // The actions are triggered directly, so no menu has to be opened.
            d.findChild<QAction *>(QStringLiteral("miText_ShellExecute_EudcEdit"))->trigger();
            d.findChild<QAction *>(QStringLiteral("miText_ShellExecute_CharMap"))->trigger();
        })
        .Cancel();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
    EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
    ASSERT_GE(MessageBoxes.size(), 1u);
    // The first message also points the user to the character map as the program to use instead.
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("字符映射程序")));
    // The character map is started through the shell when one is installed, else the
    // same message names it.
    if (!bCharMapInstalled) {
        EXPECT_TRUE(started.empty());
        ASSERT_EQ(MessageBoxes.size(), 2u);
        EXPECT_TRUE(MessageBoxes[1].Text.contains(QStringLiteral("gucharmap")));
    } else {
        EXPECT_EQ(started.size(), 1u);
        EXPECT_EQ(MessageBoxes.size(), 1u);
    }
}

TEST_F(AttachTextDialogTest, CaptionsRemoveAndHelp)
{
    // bRemove says both whether the Remove button is enabled and whether the script presses it; an
    // attachment still being added cannot be removed.
    struct Case
    {
        TVyx4SymbolEditType Type;
        const char *Caption;
        bool bRemove;
    };
    for (const Case &c : {Case{setAdd, "添加特殊文字", false}, Case{setChange, "修改特殊文字", true},
                          Case{setRemove, "删除特殊文字", true}}) {
        DialogRunner runner;
        kvtest::DialogScript &script =
            runner.Expect(QStringLiteral("TVyx4FormEditAttachText")).Inspect([&c](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
                EXPECT_EQ(DialogControlAs<QWidget>(d, QStringLiteral("btnRemove"))->isEnabled(), c.bRemove);
            });
        if (c.bRemove)
            script.Remove();
        else
            script.Cancel();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"), c.Type);
        EXPECT_EQ(TVyx4FormEditAttachText::Execute(info), c.bRemove);
        // Remove makes Execute return true and reports itself through EditType, so a caller must
        // look at the type before it uses the record. Cancel leaves the type as it was given.
        EXPECT_EQ(info.EditType, c.bRemove ? setRemove : c.Type);
    }
    ExpectMessageBox(true, QStringLiteral("“特殊文字”编辑窗口帮助"));
    DialogRunner runner;
    // F1 alone opens the code builder; with Shift it shows the help.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachText")).Key(Qt::Key_F1, Qt::ShiftModifier).Cancel();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("t"));
    EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
    // The list was not cleared in this test, so a count of one also shows that the three dialogs
    // above raised no box.
    ASSERT_EQ(MessageBoxes.size(), 1u);
    EXPECT_TRUE(MessageBoxes[0].Text.contains(QStringLiteral("(5) Alt+左右方向键旋转. 加按Shift粗调.")));
}

TEST_F(AttachTextDialogTest, PreviewShowsTheAnchorWithItsAttachmentsOrTheTextAlone)
{
    int withAnchor = 0, alone = 0;
    for (const bool bModel : {true, false}) {
        // Set before the dialog opens. The record still names the same anchor in both runs, so the
        // model is the one thing that differs.
        Host.Model = bModel ? Model.get() : nullptr;
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachText"))
            .Inspect([&](QDialog &d) {
                (bModel ? withAnchor : alone) = AttachTextTest_Ink(AttachTextTest_Form(d).imgPreview->Image);
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("Text"));
        EXPECT_FALSE(TVyx4FormEditAttachText::Execute(info));
    }
    // The text must be drawn even without a score; otherwise the comparison below would hold for
    // an empty preview too.
    EXPECT_GT(alone, 0);
    // With the score the preview also draws the anchor and the attachments it already carries,
    // which takes more ink than the text by itself.
    EXPECT_GT(withAnchor, alone);
}

} // namespace
