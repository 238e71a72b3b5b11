// The extend-symbol dialog over a compiled score whose anchor carries attachments, and its
// picker: the code shown without braces and stored with them (a long code cut inside the
// braces), scales and rotation as stored, the steppers and direction buttons, Remove, the
// automatic colour, the picker's code and preview, and the preview with its guides.
#include "dialogs/frmEditAttachExtend.h"
#include "dialogs/frmGetABCTextOfAttachExtend.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "gui/KvDialogHost.h"
#include "gui/KvPopupSeam.h"
#include "model/ModelDocText.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The least the extend dialog needs from its host: a model to find the anchor in. There is no
// parent window and no target for messages.
class ExtendDialog_Host : public KvDialogHost
{
public:
    // Not owned. SetUp points it at the model held by the fixture.
    TVyx4SimpleBuffer *Model = nullptr;
    QWidget *ParentWindow() const override { return nullptr; }
    TVyx4SimpleBuffer *CurrentModel() const override { return Model; }
    QObject *MessageTarget() const override { return nullptr; }
};

// Compiles a one-bar score with a text and an extend symbol on the same note, then finds that
// note's index in the model. The dialogs run against this anchor.
class ExtendDialogTest : public kvtest::ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Set ahead of the compile below, as the test has no window that could supply a graphics
        // to measure with.
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
        kvtest::ModelDocText doc;
        doc.Voice = QStringLiteral("1 2 3 4 |");
        doc.Attachments << QStringLiteral("Text@1,2(-2.50,-8.00) = AttachText1, abc, {}, [], $FF000000, True, False")
                        << QStringLiteral("Extend@1,2(1.00,-3.00) = {{\\xf00c}}");
        Doc = std::make_unique<TVyx4ABCBuffer>(doc.ToText());
        // The model is given a plain pointer to Doc, so Doc has to outlive it.
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), nullptr, Playback_Compile);
        Host.Model = Model.get();
        // Takes the first symbol with exactly two attachments, the two added above, and ends the
        // search there. The list is new in each turn, so a missing symbol counts as having none.
        // If nothing matches, Anchor stays -1.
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
        // The model goes before the document it was built from.
        Model.reset();
        Doc.reset();
        ShellTest::TearDown();
    }

    // Makes the record for one opening of the dialog. The defaults are those for adding a symbol,
    // so the edit type, anchor and code are set after them. ARecordText is the stored form, with
    // its outer braces.
    TrecVyx4FormInfo_EditAttachments Info(const QString &ARecordText, TVyx4SymbolEditType AType = setChange) const
    {
        TrecVyx4FormInfo_EditAttachments info;
        info.SetToDefaultForAddExtend();
        info.EditType = AType;
        info.AttachTo = Anchor;
        info.Value.Extend.SetABCTextFromEscapedText(ARecordText);
        return info;
    }

    // An absent edit gives an empty text, the same as an empty one.
    static QString Text(QDialog &ADialog, const char *AName)
    {
        auto *edit = DialogControlAs<QLineEdit>(ADialog, QString::fromLatin1(AName));
        return edit ? edit->text() : QString();
    }

    // Declared before Model so that, even without TearDown, the model is destroyed first.
    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
    ExtendDialog_Host Host;
    // Stands after Host because it holds its address; members are destroyed in reverse, so the
    // host is uninstalled before it goes away.
    KvScopedDialogHost Installed{&Host};
    // -1 means not found, and is also what keeps the search in SetUp going.
    int32_t Anchor = -1;
};

const QImage &ExtendDialog_Preview(QDialog &ADialog)
{
    // Static, so that the reference returned for an absent preview stays valid. It is a null image
    // of size 0, in which ExtendDialog_Ink counts nothing.
    static const QImage none;
    auto *box = dynamic_cast<KvPictureBox *>(kvtest::DialogControl(ADialog, QStringLiteral("imgPreview")));
    return box ? box->Image : none;
}

// Counts the pixels that are not opaque white. The tests only compare such counts, so they don't
// depend on exact glyph shapes.
int ExtendDialog_Ink(const QImage &AImage)
{
    int n = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            n += AImage.pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
    return n;
}

TEST_F(ExtendDialogTest, TheCodeIsShownWithoutBracesAndStoredWithThem)
{
    ASSERT_GE(Anchor, 0);
    struct Case
    {
        const char *Record;
        const char *Shown;
        const char *Typed;
        const char *Stored;
    };
    // A null Typed leaves the edit alone, to show that opening and accepting changes nothing. In
    // the second case only the outer pair of braces is taken off; the inner groups remain part of
    // the code shown.
    const Case cases[] = {
        {"{\\xf00c}", "\\xf00c", nullptr, "{\\xf00c}"},
        {"{{1.5, 2, \\x0041}, {\\x0042, 2.00, 2.00}}", "{1.5, 2, \\x0041}, {\\x0042, 2.00, 2.00}", nullptr,
         "{{1.5, 2, \\x0041}, {\\x0042, 2.00, 2.00}}"},
        {"{\\xf00c}", "\\xf00c", "\\xe123\\xe124", "{\\xe123\\xe124}"},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        // The script is kept by reference so that the typing step can be added only for the cases
        // that have one.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend")).Inspect([&c](QDialog &d) {
            EXPECT_EQ(Text(d, "ledABCText"), QString::fromLatin1(c.Shown));
        });
        if (c.Typed)
            script.Set(QStringLiteral("ledABCText"), QString::fromLatin1(c.Typed));
        script.OK();
        TrecVyx4FormInfo_EditAttachments info = Info(QString::fromLatin1(c.Record));
        ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
        EXPECT_EQ(info.Value.Extend.GetABCText(), QString::fromLatin1(c.Stored));
    }
}

// The four side boxes show the record's sides and give back what is ticked.
TEST_F(ExtendDialogTest, TheSideBoxesShowAndStoreTheSidesKeptClear)
{
    ASSERT_GE(Anchor, 0);
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
        .Inspect([](QDialog &d) {
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupyUp"))->isChecked());
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupyDown"))->isChecked());
            EXPECT_FALSE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupyLeft"))->isChecked());
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbOcupyRight"))->isChecked());
        })
        .Set(QStringLiteral("cbOcupyUp"), false)
        .Set(QStringLiteral("cbOcupyLeft"), true)
        .OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    // The record starts with up and right. Unticking up and ticking left must give left and right:
    // the untouched right box carries its side through.
    info.Value.Extend.Ocupy = TVyx4AttachmentsOcupyTypes(OcupySet(atotUp) | OcupySet(atotRight));
    ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
    EXPECT_EQ(info.Value.Extend.Ocupy, TVyx4AttachmentsOcupyTypes(OcupySet(atotLeft) | OcupySet(atotRight)));
}

// The stored text holds at most 1000 characters with its braces, which leaves 998 for the code.
TEST_F(ExtendDialogTest, ALongCodeIsCutInsideTheBracesAtAWholeEscape)
{
    struct Case
    {
        QString Code;
        int StoredLength;
    };
    // One escape is 6 characters, and 998 / 6 leaves room for 166 whole ones: 996 + 2 = 998
    // stored. With a leading b it is 1 + 996 + 2 = 999; the next escape would not fit and is left
    // out whole.
    const Case cases[] = {
        {QString(998, QLatin1Char('a')), 1000},
        {QString(1200, QLatin1Char('a')), 1000},
        {QStringLiteral("\\xe123").repeated(200), 2 + 166 * 6},
        {QStringLiteral("b") + QStringLiteral("\\xe123").repeated(200), 2 + 1 + 166 * 6},
    };
    for (const Case &c : cases) {
        const QString stored = AttachExtendForm_CodeToRecordText(c.Code);
        EXPECT_EQ(stored.size(), c.StoredLength);
        EXPECT_TRUE(stored.startsWith(u'{') && stored.endsWith(u'}'));
        // What lies between the braces must be the start of the typed code, so the cut takes
        // characters only from the end.
        EXPECT_TRUE(c.Code.startsWith(stored.mid(1, stored.size() - 2)));
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend")).Set(QStringLiteral("ledABCText"), c.Code).OK();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{a}"));
        ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
        // The edit has to accept the full length typed and leave the cutting to the same function;
        // a shorter limit in the control would give another result.
        EXPECT_EQ(info.Value.Extend.GetABCText(), stored);
    }
}

// Separates what OK checks from what is merely converted: a scale must be a number, and zero then
// becomes 1, while a rotation that is no number becomes 0 without a message.
TEST_F(ExtendDialogTest, ScalesOfZeroOrNoNumberAreOneAndTheRotationIsNeverChecked)
{
    struct Case
    {
        const char *ScaleX;
        const char *Rotation;
        bool bRemove; // closes without the check
        float Sx;
        float Angle;
    };
    // "abc" as a scale would be refused by OK, so that case leaves through Remove, which converts
    // the fields without checking them. 0.05 shows that a small scale is kept and only zero is
    // replaced.
    const Case cases[] = {
        {"0", "30", false, 1.0f, 30.0f},   {"0.00", "-45", false, 1.0f, -45.0f}, {"2.5", "junk", false, 2.5f, 0.0f},
        {"abc", "15", true, 1.0f, 15.0f},  {"0.05", "", false, 0.05f, 0.0f},
    };
    for (const Case &c : cases) {
        DialogRunner runner;
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
                           .Set(QStringLiteral("ledScaleX"), QString::fromLatin1(c.ScaleX))
                           .Set(QStringLiteral("ledRotateAngle"), QString::fromLatin1(c.Rotation));
        if (c.bRemove)
            script.Remove();
        else
            script.OK();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
        ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info)) << c.ScaleX;
        EXPECT_FLOAT_EQ(info.Value.Extend.Transform.Sx, c.Sx) << c.ScaleX;
        // The type is the free angle in each case, even where the angle came out as 0.
        EXPECT_EQ(info.Value.Extend.Transform.Rotate.aType, rtAny);
        EXPECT_FLOAT_EQ(info.Value.Extend.Transform.Rotate.Angle, c.Angle) << c.Rotation;
        // Remove also makes Execute return true; the caller tells the two apart by the edit type.
        EXPECT_EQ(info.EditType, c.bRemove ? setRemove : setChange);
    }
    // The four checked edits and the code are refused when they hold no number or nothing.
    const char *const refused[][2] = {{"ledScaleY", "x"}, {"ledOffsetCoefX", ""}, {"ledABCText", "   "}};
    for (const auto &r : refused) {
        DialogRunner runner;
        // The message has to be expected before Execute, since it appears while the dialog is
        // still open.
        ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
        // A refused OK leaves the dialog open, so the script needs Cancel to end it, and Execute
        // then returns false.
        runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
            .Set(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]))
            .OK()
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
        EXPECT_FALSE(TVyx4FormEditAttachExtend::Execute(info)) << r[0];
    }
}

// The "…" beside the angle opens its menu of angles through the pop-up seam; the chosen angle
// is stored.
TEST_F(ExtendDialogTest, TheAngleButtonsMenuSetsTheRotation)
{
    QStringList shown;
    // Stands in for showing the menu, which would otherwise wait for a user. The action returned
    // counts as the one chosen, and null as none.
    KvSetPopupRunner([&shown](QMenu &AMenu, const QPoint &) -> QAction * {
        shown << AMenu.objectName();
        for (QAction *a : AMenu.actions())
            if (a->text() == QStringLiteral("90"))
                return a;
        return nullptr;
    });
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend")).Press(QStringLiteral("sbtnRotateAngle")).OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    // The result is kept until the runner has been taken out again: the runner refers to the local
    // list, and a failing ASSERT would leave the test with it still installed.
    const bool bOK = TVyx4FormEditAttachExtend::Execute(info);
    KvSetPopupRunner(nullptr);
    ASSERT_TRUE(bOK);
    // One press opens one menu, known by its object name.
    EXPECT_EQ(shown, QStringList{QStringLiteral("PopupMenu_RotateAngle")});
    EXPECT_FLOAT_EQ(info.Value.Extend.Transform.Rotate.Angle, 90.0f);
}

// Steps add up on the text in the edits, so the numbers below follow from each other in the order
// of the script.
TEST_F(ExtendDialogTest, SteppersAndDirectionButtonsMoveByTheirSteps)
{
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
        .Step(QStringLiteral("UpDownOffsetX"), true, 3)
        .Step(QStringLiteral("UpDownOffsetY"), false)
        .Set(QStringLiteral("ledScaleX"), QStringLiteral("0.20"))
        .Step(QStringLiteral("UpDownScaleX"), false, 5)
        .Step(QStringLiteral("UpDownScaleY"), true)
        .Step(QStringLiteral("UpDownRotateAngle"), false, 2)
        .Inspect([](QDialog &d) {
            // From 0, three steps of 0.05 up give 0.15.
            EXPECT_EQ(Text(d, "ledOffsetCoefX"), QStringLiteral("0.15"));
            EXPECT_EQ(Text(d, "ledOffsetCoefY"), QStringLiteral("-0.05"));
            // Five steps of 0.05 down from 0.20 would pass zero; the stepper stops at 0.10.
            EXPECT_EQ(Text(d, "ledScaleX"), QStringLiteral("0.10"));
            EXPECT_EQ(Text(d, "ledScaleY"), QStringLiteral("1.05"));
            // Two steps of 5 degrees down from 0.
            EXPECT_EQ(Text(d, "ledRotateAngle"), QStringLiteral("-10"));
            auto &form = dynamic_cast<TVyx4FormEditAttachExtend &>(d);
            // A move is 0.5, or 0.1 with Shift, and y grows downwards. X goes 0.15 + 0.1 - 0.5 =
            // -0.25, and Y goes -0.05 - 0.5 + 0.1 = -0.45.
            form.MovePreview(1, 0);       // up 0.5
            form.MovePreview(4, ssShift); // right 0.1
            form.MovePreview(3, 0);       // left 0.5
            form.MovePreview(2, ssShift); // down 0.1
            EXPECT_EQ(Text(d, "ledOffsetCoefX"), QStringLiteral("-0.25"));
            EXPECT_EQ(Text(d, "ledOffsetCoefY"), QStringLiteral("-0.45"));
        })
        .Press(QStringLiteral("sbtnPreview_Down"))
        .Inspect([](QDialog &d) { EXPECT_EQ(Text(d, "ledOffsetCoefY"), QStringLiteral("0.05")); })
        .OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    // The sums above start from zero, so the offset is set here and not left to the defaults.
    info.Value.Header.OffsetCoef = TGPPointF(0.0f, 0.0f);
    ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
    // The values come back through texts with two decimals, hence the small tolerance.
    EXPECT_NEAR(info.Value.Header.OffsetCoef.X, -0.25f, 1e-5);
    EXPECT_NEAR(info.Value.Header.OffsetCoef.Y, 0.05f, 1e-5);
    EXPECT_NEAR(info.Value.Extend.Transform.Sx, 0.1f, 1e-5);
    EXPECT_NEAR(info.Value.Extend.Transform.Rotate.Angle, -10.0f, 1e-5);
}

TEST_F(ExtendDialogTest, RemoveIsOnlyForAnExistingSymbolAndAutoTakesThePageColour)
{
    struct Case
    {
        TVyx4SymbolEditType Type;
        const char *Caption;
        bool Remove;
    };
    // A symbol still being added has nothing to remove, so only the first case has the button
    // disabled.
    const Case cases[] = {{setAdd, "添加扩展符号", false}, {setChange, "修改扩展符号", true}, {setRemove, "删除扩展符号", true}};
    for (const Case &c : cases) {
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
                EXPECT_EQ(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isEnabled(), c.Remove);
            })
            .Cancel();
        TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"), c.Type);
        EXPECT_FALSE(TVyx4FormEditAttachExtend::Execute(info));
    }

    // Set before the dialog opens, so that choosing the automatic colour has a known page colour
    // to take.
    ApplicationOptions().Page.Color.NonHighlightedMode_SetColor_ForeGnd(0xFF123456);
    DialogRunner runner;
    // The record's own colour is found again as entry 2 of the box. Entry 0 is the automatic one.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
        .Inspect([](QDialog &d) { EXPECT_EQ(DialogControlAs<QComboBox>(d, QStringLiteral("ColorBox"))->currentIndex(), 2); })
        .Set(QStringLiteral("ColorBox"), 0)
        .OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    // With automatic colour on, the box would not have to show the record's colour, so it is
    // switched off first.
    info.Value.Extend.bAutoColor = false;
    // A spare colour box supplies the colour of entry 2, so the test holds no copy of the palette.
    info.Value.Extend.Color = KvColorBox(QStringLiteral("probe"), nullptr).ItemColor(2);
    ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
    EXPECT_TRUE(info.Value.Extend.bAutoColor);
    // The page colour is written into the record along with the flag, in place of the one it came
    // with.
    EXPECT_EQ(info.Value.Extend.Color, 0xFF123456u);
}

// F1 runs the picker as a dialog inside the dialog, so the next step of the outer script sees the
// code already taken over.
TEST_F(ExtendDialogTest, F1PicksACharacterFromTheFolkPage)
{
    DialogRunner runner;
    // The picker opens from inside the extend dialog's F1 and takes the second script.
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
        .Key(Qt::Key_F1)
        .Inspect([](QDialog &d) { EXPECT_EQ(Text(d, "ledABCText"), QStringLiteral("\\xf301")); })
        .OK();
    // Queued before Execute, because both dialogs run within that one call.
    runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"))
        .Inspect([](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("选择扩展符号"));
            // Called from another dialog the picker hides its remark. isVisibleTo asks about the
            // control relative to the dialog, whether or not the dialog itself is on screen.
            EXPECT_FALSE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbRemark"))->isVisibleTo(&d));
            auto *pages = d.findChild<QTabWidget *>(QStringLiteral("PageControlCoreSymbol"));
            // ASSERT leaves the lambda here, before the pointer is used.
            ASSERT_NE(pages, nullptr);
            EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("民乐1"));
            // The picker starts from the code in the extend dialog, already without braces.
            EXPECT_EQ(Text(d, "ledFinalText"), QStringLiteral("\\xf00c"));
        })
        .Press(QStringLiteral("btnCoreSymbol_8_1"))
        .Inspect([](QDialog &d) { EXPECT_EQ(Text(d, "ledFinalText"), QStringLiteral("\\xf301")); })
        .OK();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    ASSERT_TRUE(TVyx4FormEditAttachExtend::Execute(info));
    // The picker returns a bare escape; the braces are added when the extend dialog stores it.
    EXPECT_EQ(info.Value.Extend.GetABCText(), QStringLiteral("{\\xf301}"));
}

TEST_F(ExtendDialogTest, ThePickerWritesAnEscapeAndPreviewsTheFirstCharacterOnly)
{
    TrecVyx4FormInfo_GetABCTextOfAttachExtend info;
    info.SetToDefaultForInternalUsage();
    EXPECT_FALSE(info.bForExternalUsage);
    // The page the picker opens on, and the 8 in the name of the button pressed in the test above.
    EXPECT_EQ(info.InitPageIndex, 8);
    info.ABCText = QStringLiteral("\\xf301\\xf302A");
    // Only the first of the three characters counts, and an empty code gives 0.
    EXPECT_EQ(info.GetUnicode(), 0xF301);
    TrecVyx4SymbolAttachExtend rec;
    info.ToRecVyx4SymbolAttachExtend(rec);
    // The record made from the picker's text holds that first character alone, in braces, at scale
    // 1 and with no side kept clear.
    EXPECT_EQ(rec.GetABCText(), QStringLiteral("{\\xf301}"));
    EXPECT_FLOAT_EQ(rec.Transform.Sx, 1.0f);
    EXPECT_EQ(rec.Ocupy, TVyx4AttachmentsOcupyTypes(0));
    info.ABCText.clear();
    EXPECT_EQ(info.GetUnicode(), 0);

    // From here the picker is used on its own, which gives it another title, shows the remark and
    // hides the Remove button.
    info.SetToDefaultForExternalUsage();
    info.ABCText = QStringLiteral("\\xf301\\xf302");
    // Lives outside the script because one step measures it and a later one compares with it.
    int inkOfTwo = 0;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TFormVyx4GetABCTextOfAttachExtend"))
        .Inspect([&inkOfTwo](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("简易添加扩展符号"));
            EXPECT_TRUE(DialogControlAs<QGroupBox>(d, QStringLiteral("gbRemark"))->isVisibleTo(&d));
            EXPECT_FALSE(DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"))->isVisibleTo(&d));
            inkOfTwo = ExtendDialog_Ink(ExtendDialog_Preview(d));
        })
        .Set(QStringLiteral("ledFinalText"), QStringLiteral("\\xf301"))
        .Inspect([&inkOfTwo](QDialog &d) {
            // Two empty previews would also be equal, so the first one must hold some ink.
            EXPECT_GT(inkOfTwo, 0);
            // One character leaves as much ink as two did, so the second was not drawn.
            EXPECT_EQ(ExtendDialog_Ink(ExtendDialog_Preview(d)), inkOfTwo);
            // A click on a symbol replaces the whole text; it does not append to it.
            dynamic_cast<TFormVyx4GetABCTextOfAttachExtend &>(d).CoreSymbolClicked(0xE123);
            EXPECT_EQ(Text(d, "ledFinalText"), QStringLiteral("\\xe123"));
        })
        .Set(QStringLiteral("ledFinalText"), QStringLiteral("no check here"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(TFormVyx4GetABCTextOfAttachExtend::Execute(info));
    // The picker accepts any text as it stands, unlike the extend dialog, which refuses a blank
    // code.
    EXPECT_EQ(info.ABCText, QStringLiteral("no check here"));
    // Execute leaves the info set for internal use, so a caller who wants the other mode must set
    // it again before the next opening.
    EXPECT_FALSE(info.bForExternalUsage);
}

TEST_F(ExtendDialogTest, ThePreviewShowsTheAnchorAndItsAttachmentsWithGuides)
{
    // Kept outside the script so that the count with guides can be compared after they are
    // switched off.
    int withGuides = 0;
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditAttachExtend"))
        .Inspect([&withGuides](QDialog &d) {
            // The guides are on when the dialog opens, so this first count includes them.
            EXPECT_TRUE(DialogControlAs<QCheckBox>(d, QStringLiteral("cbAuxLine"))->isChecked());
            withGuides = ExtendDialog_Ink(ExtendDialog_Preview(d));
        })
        .Set(QStringLiteral("cbAuxLine"), false)
        .Inspect([&withGuides](QDialog &d) {
            const int alone = ExtendDialog_Ink(ExtendDialog_Preview(d));
            EXPECT_GT(alone, 0);
            // Unticking the box must redraw at once and take ink away, and what remains must not
            // be empty.
            EXPECT_GT(withGuides, alone);
        })
        .Set(QStringLiteral("cbZoomIn"), true)
        .Inspect([](QDialog &d) {
            // Enlarging may move parts out of the picture, so only a preview that is not blank is
            // asked for.
            EXPECT_GT(ExtendDialog_Ink(ExtendDialog_Preview(d)), 0);
        })
        .Cancel();
    TrecVyx4FormInfo_EditAttachments info = Info(QStringLiteral("{\\xf00c}"));
    EXPECT_FALSE(TVyx4FormEditAttachExtend::Execute(info));
}

} // namespace
