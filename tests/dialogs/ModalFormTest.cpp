// The dialog frame and the preview painters: captions and the Remove button by edit type,
// Enter, Esc and Remove, the check of numeric fields, and where a symbol lands in a
// picture box.
#include "core/Vyx4.Basic.Common.Positions.h"
#include "core/Vyx4.Basic.DocOptions.h"
#include "dialogs/KvDialogControls.h"
#include "dialogs/Vyx4.HMI.Common.h"
#include "dialogs/frmVyx4EditArc.h"
#include "dialogs/frmVyx4EditArticulation.h"
#include "dialogs/frmVyx4EditBarline.h"
#include "notation/Vyx4.Symbol.Lyric.h"
#include "support/shell/DialogScript.h"
#include "support/shell/ShellHarness.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kvtest::DialogControlAs;
using kvtest::DialogRunner;

// The behaviour that the dialogs share is tested through a few real ones: scripts press keys and
// buttons while Execute is open, and the answer, the record and the message boxes are checked
// afterwards. The painter tests draw into small images instead and read single pixels back, using
// a symbol of known size. Some tests change the shared view status and document options, which the
// painters must leave as they found them.
class ModalFormTest : public kvtest::ShellTest
{
};

// A 20 x 10 mm filled rectangle whose top-left is its origin.
struct TrecModalFormTestBox
{
    // The shape is fixed in the symbol itself, so nothing reads this value.
    int Unused = 0;
};

// A symbol whose ink fills its bounds exactly. Its style hooks do nothing, so the place and size
// of the dark area in an image depend on the painter alone.
class TModalFormTestSymbol : public TVyx4SymbolKind<TrecModalFormTestBox, sbstMemo>
{
protected:
    // These bounds must stay equal to the rectangle in BuildElements; the pixel positions expected
    // below rely on both.
    void CalcBounds(TGPRectF &ABounds) override { ABounds = TGPRectF(0.0f, 0.0f, 20.0f, 10.0f); }
    void BuildElements() override
    {
        GpPath path;
        path.addRectangle(0.0f, 0.0f, 20.0f, 10.0f);
        AddElement_FillPath(std::make_shared<GpPath>(path));
    }
    void ApplyNoteStyleIndex(const TrecVyx4NoteStyleIndex &) override {}
    void ApplyMainStyle(TVyx4NoteMainStyle) override {}
    void ApplySubStyle(TVyx4NoteSubStyle) override {}
};

// Dark allows for some blending at an edge, whereas white must be exact and opaque, so even a
// faint trace of ink or of the old background fails the check.
bool ModalForm_IsDark(const QImage &AImage, int x, int y) { return qGray(AImage.pixel(x, y)) < 64; }
bool ModalForm_IsWhite(const QImage &AImage, int x, int y) { return AImage.pixel(x, y) == 0xFFFFFFFFu; }

TEST_F(ModalFormTest, CaptionAndRemoveFollowTheEditType)
{
    struct Case
    {
        TVyx4SymbolEditType EditType;
        const char *Caption;
        // False for adding alone: there is no existing symbol to take away yet.
        bool bRemoveEnabled;
    };
    const Case cases[] = {
        {setAdd, "添加技法记号", false},
        {setChange, "修改技法记号", true},
        {setRemove, "删除技法记号", true},
    };
    for (const Case &c : cases) {
        // Made anew in the loop, so each edit type gets one script and one Execute of its own.
        DialogRunner runner;
        runner.Expect(QStringLiteral("TVyx4FormEditArticulation"))
            .Inspect([&c](QDialog &d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.Caption));
                auto *remove = DialogControlAs<QPushButton>(d, QStringLiteral("btnRemove"));
                EXPECT_EQ(remove->isEnabled(), c.bRemoveEnabled) << c.Caption;
                // No button is a default button, so Enter always goes through Check.
                for (auto *b : d.findChildren<QPushButton *>())
                    EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();
            })
            .Cancel();
        TrecVyx4FormInfo_EditArticulation info;
        info.SetToDefault();
        info.EditType = c.EditType;
        EXPECT_FALSE(TVyx4FormEditArticulation::Execute(info));
    }
}

TEST_F(ModalFormTest, EnterWithAFailingCheckShowsTheMessageOnceAndStaysOpen)
{
    // Both Enter keys are tried: Key_Return is the one on the main keyboard and Key_Enter the one
    // on the number pad. The first meets "abc" and is refused, the second meets 1.5 and closes the
    // dialog.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditArc"))
        .Set(QStringLiteral("cbForceVertLocation"), true)
        .Set(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("abc"))
        .Key(Qt::Key_Return)
        .Inspect([](QDialog &d) { EXPECT_TRUE(d.isVisible()); })
        .Set(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("1.5"))
        .Key(Qt::Key_Enter);
    ExpectMessageBox(true, QStringLiteral("存在非法数值！"));
    TrecVyx4FormInfo_EditArc info;
    info.SetToDefault();
    EXPECT_TRUE(TVyx4FormEditArc::Execute(info));
    // One refusal gives one box, so the key press must not run the check twice.
    EXPECT_EQ(MessageBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(info.ArcABCInfo.ExtraVertOffsetCoef, 1.5f);
}

TEST_F(ModalFormTest, EscAndTheCloseBoxLeaveTheRecordUnchanged)
{
    for (const bool bCloseBox : {false, true}) {
        DialogRunner runner;
        // The reference matters: the closing step is added below to the runner's own script, not
        // to a copy.
        auto &script = runner.Expect(QStringLiteral("TVyx4FormEditArticulation")).Set(QStringLiteral("rdgType"), 3);
        if (bCloseBox)
            script.Inspect([](QDialog &d) { d.close(); });
        else
            script.Key(Qt::Key_Escape);
        TrecVyx4FormInfo_EditArticulation info;
        info.SetToDefault();
        info.EditType = setChange;
        info.Value.Articulation = mfsaBoYin;
        // Kept from before Execute, because the script picks another type first. If the controls
        // were read on the way out, the comparison below would show it.
        const TrecVyx4FormInfo_EditArticulation before = info;
        EXPECT_FALSE(TVyx4FormEditArticulation::Execute(info));
        EXPECT_EQ(info.Value, before.Value);
        EXPECT_EQ(info.EditType, setChange);
    }
}

TEST_F(ModalFormTest, RemoveAnswersTrueWithoutCheckAndReadsNonNumbersAsDefaults)
{
    // OK would refuse "x" in this edit. Remove does not run the check, but it still reads the
    // controls, and a text that is no number is then read as 0.
    DialogRunner runner;
    runner.Expect(QStringLiteral("TVyx4FormEditArc"))
        .Set(QStringLiteral("cbForceVertLocation"), true)
        .Set(QStringLiteral("ledVertOffsetCoef"), QStringLiteral("x"))
        .Remove();
    TrecVyx4FormInfo_EditArc info;
    info.SetToDefault();
    // Starts away from 0, so the 0 expected after Remove must have been read from the edit and
    // cannot be the old value.
    info.ArcABCInfo.ExtraVertOffsetCoef = 2.0f;
    EXPECT_TRUE(TVyx4FormEditArc::Execute(info));
    EXPECT_EQ(info.EditType, setRemove);
    EXPECT_FLOAT_EQ(info.ArcABCInfo.ExtraVertOffsetCoef, 0.0f);
    EXPECT_TRUE(MessageBoxes.empty());
}

TEST_F(ModalFormTest, CheckSkipsDisabledEditsAndStopsAtANonNumber)
{
    QWidget form;
    auto *a = new QLineEdit(QStringLiteral("1.5"), &form);
    auto *b = new QLineEdit(QStringLiteral("no number"), &form);
    // An empty edit counts as a non-number and is refused just like letters.
    auto *c = new QLineEdit(QString(), &form);
    b->setEnabled(false);
    EXPECT_TRUE(TVyx4HMICommon::CheckAllLabledEditsOfForm(&form, {a, b}));
    EXPECT_FALSE(TVyx4HMICommon::CheckAllLabledEditsOfForm(&form, {a, c}));
    // The same text that was skipped while disabled now fails the check.
    b->setEnabled(true);
    EXPECT_FALSE(TVyx4HMICommon::CheckAllLabledEditsOfForm(&form, {b, a}));
}

TEST_F(ModalFormTest, PixelsToMillimetres)
{
    // 96 pixels make one inch, which is 25.4 mm.
    EXPECT_FLOAT_EQ(TVyx4HMICommon::Pixel2mm(96), 25.4f);
    EXPECT_FLOAT_EQ(TVyx4HMICommon::Pixel2mm(0), 0.0f);
}

TEST_F(ModalFormTest, AFittedSymbolIsCentredAtNineTenthsOfTheBox)
{
    QImage image(100, 100, QImage::Format_ARGB32);
    // Green, so that every white pixel found later shows that the painter cleared the box itself.
    image.fill(0xFF00FF00);
    TModalFormTestSymbol symbol;
    symbol.Init(TrecModalFormTestBox());
    symbol.Update(true);
    symbol.SetColor(0xFF000000);
    // The width decides the fit: 90 of the 100 pixels for 20 mm give 4.5 pixels per mm, and so 45
    // pixels for the height of 10 mm.
    HMI_DrawSymbolToImage(&image, &symbol, true, false, 0.9f);
    // 20 x 10 mm at 0.9 of 100 px wide: x 5 to 95, y 27.5 to 72.5.
    EXPECT_TRUE(ModalForm_IsWhite(image, 4, 50));
    EXPECT_TRUE(ModalForm_IsDark(image, 5, 50));
    EXPECT_TRUE(ModalForm_IsDark(image, 94, 50));
    EXPECT_TRUE(ModalForm_IsWhite(image, 95, 50));
    // The upper and lower edges fall in the middle of rows 27 and 72, which may come out grey; the
    // checks therefore use the rows beside them.
    EXPECT_TRUE(ModalForm_IsWhite(image, 50, 26));
    EXPECT_TRUE(ModalForm_IsDark(image, 50, 28));
    EXPECT_TRUE(ModalForm_IsDark(image, 50, 71));
    EXPECT_TRUE(ModalForm_IsWhite(image, 50, 73));
    EXPECT_TRUE(ModalForm_IsWhite(image, 0, 0));
}

TEST_F(ModalFormTest, AThrowingPreviewLeavesTheBoxWhite)
{
    TVyx4FormEditBarline form;
    KvPictureBox *box = form.imgPreview;
    // Black before the call, so white afterwards means the box was cleared even though no symbol
    // could be made.
    box->Image.fill(0xFF000000);
    KvModalForm::ShowSymbolPreview(box, []() -> std::unique_ptr<TVyx4Symbol> { throw std::runtime_error("no layout"); });
    for (int y = 0; y < box->Image.height(); y += 7)
        for (int x = 0; x < box->Image.width(); x += 7)
            ASSERT_TRUE(ModalForm_IsWhite(box->Image, x, y)) << x << "," << y;
}

TEST_F(ModalFormTest, PaintersPutTheDrawingSwitchesBack)
{
    // A reference to the shared status, so the values set here are the ones the painters work on
    // and have to restore.
    TrecVyx4AuxInfo &aux = ViewStatus().AuxInfo;
    aux.bShowAttachmentsSymbol = true;
    aux.Color_AttachmentsSymbol = 0x80FF0000;
    aux.bShowPageSymbol = true;
    aux.Color_PageSymbol = 0x8000FF00;
    DocOptions().bAutoBeam = true;
    bLyricPathWithUnderlines = false;

    QImage image(40, 40, QImage::Format_ARGB32);
    TModalFormTestSymbol symbol;
    symbol.Init(TrecModalFormTestBox());
    symbol.Update(true);
    HMI_DrawSymbolToImage(&image, &symbol, true, true, 0.9f);
    EXPECT_EQ(aux.Color_AttachmentsSymbol, 0x80FF0000u);
    EXPECT_EQ(aux.Color_PageSymbol, 0x8000FF00u);

    // A painter that changes them and fails half-way still puts them back.
    try {
        // Must be a named object, made before the first change: it puts the values back when it is
        // destroyed, which happens as the exception leaves the try block and so before the checks
        // below.
        const TKvPreviewSwitchesGuard keep;
        aux.Color_AttachmentsSymbol = 0;
        aux.bShowPageSymbol = false;
        DocOptions().bAutoBeam = false;
        bLyricPathWithUnderlines = true;
        throw std::runtime_error("failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(aux.Color_AttachmentsSymbol, 0x80FF0000u);
    EXPECT_TRUE(aux.bShowPageSymbol);
    EXPECT_TRUE(DocOptions().bAutoBeam);
    EXPECT_FALSE(bLyricPathWithUnderlines);
}

bool ModalForm_RunUnexpected()
{
    // No script is queued, so any dialog that opens while this runner exists is an unexpected one.
    DialogRunner runner;
    TrecVyx4FormInfo_EditBarline info;
    info.SetToDefault();
    return TVyx4FormEditBarline::Execute(info);
}

TEST_F(ModalFormTest, AnUnexpectedDialogFailsTheTestAndIsAnsweredCancel)
{
    static bool bAnswer = true;
    // The macro expects exactly one non-fatal failure containing this text and absorbs it, so the
    // test passes only if the harness complains.
    EXPECT_NONFATAL_FAILURE(bAnswer = ModalForm_RunUnexpected(), "unexpected dialog TVyx4FormEditBarline");
    // The variable started as true, so false must come from the dialog having been answered with
    // Cancel.
    EXPECT_FALSE(bAnswer);
}

} // namespace
