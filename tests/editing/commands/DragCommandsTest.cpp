// The drags that end in an edit, sent as mouse events to the real window's paint box:
// an attachment moved or copied in extend mode, a page symbol moved or copied in page
// mode; the page symbol's alignment to the paper; the branch added straight into
// in-place editing.
#include "shell/MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.h"
#include "shell/commands/frmVyx4Main.Commands.h"
#include "gui/KvNotBuilt.h"
#include "support/shell/DialogScript.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "dialogs/frmOperationHint.h"

#include <QMouseEvent>
#include <QRegularExpression>

namespace {

using kvtest::DialogRunner;
using kvtest::MainWindowDoc;

class DragCommandsTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        OperationHint_ResetShownFlags();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports;

    TFormVyx4Main_Commands &Cmd() { return Form->Commands(); }
    QWidget *Box() const { return Form->ScorePanel->PaintBox; }
    void Undo() { Form->ViewCommands().Operation_Undo(); }
    void Redo() { Form->ViewCommands().Operation_Redo(); }

    void LoadWith(const QString &AVoice, const QStringList &AAttachments, const QStringList &APage = {})
    {
        const QString doc =
            kvtest::WithSectionLines(MainWindowDoc(AVoice), QStringLiteral(".Attachments"), AAttachments);
        Load(kvtest::WithSectionLines(doc, QStringLiteral(".Page"), APage));
    }
    void SetMode(TVyx4EditMode AMode)
    {
        Form->SetEditMode(AMode);
        Form->Redraw_Fast(false);
    }
    plat::TRect RectOf(const TrecVyx4SymbolBufferIndex &AIndex) { return Model().GetDeviceRectOfSymbol(AIndex); }
    plat::TRect AttachRect(int32_t AAttach)
    {
        TrecVyx4SymbolBufferIndex i;
        i.InitializeToAttach(AAttach);
        return RectOf(i);
    }
    plat::TRect PageSymbolRect(int32_t APageSymbol)
    {
        TrecVyx4SymbolBufferIndex i;
        i.InitializeToPage(APageSymbol);
        return RectOf(i);
    }
    static QPoint Centre(const plat::TRect &R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }
    // A step of the pointer from the point, at least 4 pixels to either side, that still
    // finds the attachment's own note under it; none: a null point.
    QPoint OwnNoteStep(int32_t AAttach, const QPoint &AFrom)
    {
        const int32_t note = Model().Attach_GetBasicIndex(AAttach);
        for (int dy = 0; dy <= 30; dy += 3)
            for (int dx = 4; dx <= 40; ++dx)
                for (const int sx : {1, -1}) {
                    bool bExactly = false;
                    const QPoint p = AFrom + QPoint(sx * dx, dy);
                    if (Model().DevicePosToBasicIndex(plat::TPoint{p.x(), p.y()}, bExactly) == note)
                        return p - AFrom;
                }
        return QPoint();
    }
    std::vector<int32_t> Attachments()
    {
        std::vector<int32_t> result;
        for (int32_t a = 0; a < int32_t(Model().AttachBuffer.size()); ++a)
            if (Model().Attach_IsAttachments(a))
                result.push_back(a);
        return result;
    }

    void Send(QEvent::Type AType, const QPoint &APos, Qt::MouseButton AButton, Qt::MouseButtons AButtons,
              Qt::KeyboardModifiers AMods)
    {
        QMouseEvent e(AType, APos, Box()->mapToGlobal(APos), AButton, AButtons, AMods);
        QCoreApplication::sendEvent(Box(), &e);
    }
    // Press at the point, two moves with the button held (the first past the drag's
    // threshold), release at the end point; the keys held throughout.
    void Drag(const QPoint &AFrom, const QPoint &ABy, Qt::KeyboardModifiers AMods)
    {
        Send(QEvent::MouseMove, AFrom, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        Send(QEvent::MouseButtonPress, AFrom, Qt::LeftButton, Qt::LeftButton, AMods);
        Send(QEvent::MouseMove, AFrom + ABy / 2, Qt::NoButton, Qt::LeftButton, AMods);
        Send(QEvent::MouseMove, AFrom + ABy, Qt::NoButton, Qt::LeftButton, AMods);
        Send(QEvent::MouseButtonRelease, AFrom + ABy, Qt::LeftButton, Qt::NoButton, AMods);
    }
};

// A text attachment just above the third note of a line of eight.
const QString DragTestVoice = QStringLiteral("1 2 3 4 | 5 6 7 1' |");
const QString DragTestText =
    QStringLiteral("Text@@3(0.00,-2.00) = AttachText1, ABCDEFGH, {}, [], $FF000000, True, False");

// The moved attachment is drawn where the mouse left it (to the pixel's rounding), the
// copy of a Ctrl drag is highlighted where it was dropped and the original stays; each
// is one undo step.
TEST_F(DragCommandsTest, AnAttachmentDraggedInExtendModeMovesOrCopiesWhereDropped)
{
    struct Row
    {
        const char *Name;
        Qt::KeyboardModifiers Mods;
        QPoint By;
        bool bCopy;
    };
    const Row rows[] = {
        {"move", Qt::NoModifier, QPoint(14, -10), false},
        {"move along one axis", Qt::ShiftModifier, QPoint(16, -5), false},
        // Dropped over its own note: the copy takes the drag's offset.
        {"copy", Qt::ControlModifier, QPoint(), true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        LoadWith(DragTestVoice, {DragTestText});
        SetMode(emExtend);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        ASSERT_EQ(Attachments().size(), 1u);
        const int32_t a = Attachments()[0];
        const plat::TRect from = AttachRect(a);
        const QPoint pressed = Centre(from);
        const QPoint dragBy = r.bCopy ? OwnNoteStep(a, pressed) : r.By;
        ASSERT_FALSE(dragBy.isNull());
        Drag(pressed, dragBy, r.Mods);
        EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
        ASSERT_NE(Text(), before);
        EXPECT_EQ(UndoSteps(), undo + 1);
        // Shift keeps the longer axis only.
        const QPoint by = r.Mods == Qt::ShiftModifier ? QPoint(dragBy.x(), 0) : dragBy;
        const std::vector<int32_t> now = Attachments();
        ASSERT_EQ(now.size(), r.bCopy ? 2u : 1u);
        int32_t moved = a;
        if (r.bCopy) {
            ASSERT_TRUE(Model().Highlight_IsAttach());
            moved = Model().Highlight_GetAttachIndex();
            const int32_t other = moved == now[0] ? now[1] : now[0];
            EXPECT_EQ(AttachRect(other), from) << "the original stays";
            EXPECT_EQ(Model().Attach_GetBasicIndex(moved), Model().Attach_GetBasicIndex(other));
        }
        const plat::TRect to = AttachRect(moved);
        EXPECT_NEAR(to.Left - from.Left, by.x(), 1);
        if (r.bCopy)
            // Dropped over the original, the copy would be drawn over it: marks never meet,
            // so the later one stands higher than where it was dropped.
            EXPECT_LT(to.Top - from.Top, by.y() - 1);
        else
            EXPECT_NEAR(to.Top - from.Top, by.y(), 1);
        Undo();
        EXPECT_EQ(Text(), before);
        Redo();
        EXPECT_EQ(Attachments().size(), now.size());
    }
}

// A copy dropped over another note belongs to that note and keeps the original's offset
// from its own note.
TEST_F(DragCommandsTest, AnAttachmentCopiedOntoAnotherNoteKeepsItsOffset)
{
    LoadWith(DragTestVoice, {DragTestText});
    SetMode(emExtend);
    const int32_t a = Attachments()[0];
    const int32_t note = Model().Attach_GetBasicIndex(a);
    TrecVyx4SymbolBufferIndex target;
    target.InitializeToBasic(note + 2);
    const QPoint by = Centre(RectOf(target)) - Centre(AttachRect(a));
    Drag(Centre(AttachRect(a)), by, Qt::ControlModifier);
    ASSERT_EQ(Attachments().size(), 2u);
    ASSERT_TRUE(Model().Highlight_IsAttach());
    const int32_t copy = Model().Highlight_GetAttachIndex();
    EXPECT_NE(Model().Attach_GetBasicIndex(copy), note);
    const int32_t original = copy == Attachments()[0] ? Attachments()[1] : Attachments()[0];
    EXPECT_EQ(Model().Attach_GetOffsetCoef(copy).X, Model().Attach_GetOffsetCoef(original).X);
    // The written offset is the original's; the wide copy meets the original on the
    // neighbouring note, so it is drawn clear above it rather than at that offset.
    EXPECT_EQ(Text().count(QStringLiteral("(0.00,-2.00) = AttachText1")), 2) << Text().toStdString();
    EXPECT_LE(Model().Attach_GetOffsetCoef(copy).Y, Model().Attach_GetOffsetCoef(original).Y);
}

// Dragged far from its note, the attachment moves only when the warning is answered Yes.
TEST_F(DragCommandsTest, ADragFarFromTheNoteAsksFirst)
{
    LoadWith(DragTestVoice, {DragTestText});
    SetMode(emExtend);
    const QString before = Text();
    const QPoint from = Centre(AttachRect(Attachments()[0]));
    const QPoint far(0, 260);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnNo"));
        Drag(from, far, Qt::NoModifier);
        EXPECT_EQ(runner.Shown.size(), 1u);
    }
    EXPECT_EQ(Text(), before);
    {
        DialogRunner runner;
        runner.Expect(QStringLiteral("FormOperationHint")).Press(QStringLiteral("btnYes"));
        Drag(from, far, Qt::NoModifier);
    }
    EXPECT_NE(Text(), before);
}

// A text box on the first page.
const QString DragTestMemo = QStringLiteral("Memo@1,60,120 = 40, Memo1, AlignLeft, False, text");

TEST_F(DragCommandsTest, APageSymbolDraggedInPageModeMovesOrCopiesWhereDropped)
{
    for (const bool bCopy : {false, true}) {
        SCOPED_TRACE(bCopy ? "copy" : "move");
        LoadWith(DragTestVoice, {}, {DragTestMemo});
        SetMode(emPage);
        const QString before = Text();
        const int32_t undo = UndoSteps();
        const plat::TRect from = PageSymbolRect(0);
        const QPoint by(30, 40);
        Drag(Centre(from), by, bCopy ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
        ASSERT_EQ(Model().PageBuffer_GetCount(), bCopy ? 2 : 1) << Text().toStdString();
        EXPECT_EQ(UndoSteps(), undo + 1);
        ASSERT_TRUE(Model().Highlight_IsPage());
        const int32_t moved = Model().Highlight_GetPageSymbolIndex();
        EXPECT_EQ(moved, bCopy ? 1 : 0) << "the copy is highlighted";
        if (bCopy) {
            EXPECT_EQ(PageSymbolRect(0), from) << "the original stays";
        }
        const plat::TRect to = PageSymbolRect(moved);
        EXPECT_NEAR(to.Left - from.Left, by.x(), 1);
        EXPECT_NEAR(to.Top - from.Top, by.y(), 1);
        Undo();
        EXPECT_EQ(Text(), before);
    }
}

// Near and far align to the layout's edges, centre to the middle of the paper however
// unequal the margins; the page and the height stay.
TEST_F(DragCommandsTest, APageSymbolAlignsToTheLayoutEdgesOrThePaperCentre)
{
    const QString options = QStringLiteral("Paper = 210, 297, 35, 15, 20, 20");
    Load(kvtest::WithSectionLines(MainWindowDoc(DragTestVoice, options), QStringLiteral(".Page"), {DragTestMemo}));
    SetMode(emPage);
    const TrecVyx4DocOptionsParam_Paper &paper = DocOptions().Param_Paper;
    ASSERT_FLOAT_EQ(paper.GetLayoutLeft(), 35.0f) << "the options line is read";
    TrecVyx4Highlight h;
    h.InitializeToPage(0);
    const TrecVyx4PagePos start = Model().PageBuffer_GetPageLocation(0);
    const float w = Model().PageBuffer_GetSymbol(0)->Bounds().Width;
    ASSERT_GT(w, 1.0f);
    struct Row
    {
        TVyx4TextAlignType Align;
        float X;
    };
    const Row rows[] = {{matNear, 35.0f}, {matCenter, (210.0f - w) / 2.0f}, {matFar, 195.0f - w}};
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.Align));
        Form->SetHighlight(h);
        EXPECT_TRUE(Cmd().Operation_ChangePageSymbolHorzPos_Highlight(r.Align));
        const TrecVyx4PagePos at = Model().PageBuffer_GetPageLocation(0);
        EXPECT_NEAR(at.PosAtPage.X, r.X, 0.01f);
        EXPECT_EQ(at.PageIndex, start.PageIndex);
        EXPECT_NEAR(at.PosAtPage.Y, start.PosAtPage.Y, 0.01f);
    }
    // Nothing highlighted: nothing to align.
    Form->SetHighlight(TrecVyx4Highlight());
    const QString aligned = Text();
    EXPECT_FALSE(Cmd().Operation_ChangePageSymbolHorzPos_Highlight(matNear));
    EXPECT_EQ(Text(), aligned);
}

// Ctrl+Shift+F11 adds a branch without symbols at the caret (the highlighted note in
// extend mode) and edits it in place at once: a typed note goes into it. The add and the
// entry are an undo step each.
TEST_F(DragCommandsTest, TheInPlaceBranchAddStartsEditingTheNewBranch)
{
    for (const TVyx4EditMode mode : {emStandard, emExtend}) {
        SCOPED_TRACE(int(mode));
        LoadWith(DragTestVoice, {});
        SetMode(mode);
        if (mode == emStandard) {
            PlaceCaret(2, true);
        } else {
            TrecVyx4Highlight h;
            h.InitializeToBasic(2);
            Form->SetHighlight(h);
        }
        const QString before = Text();
        const int32_t undo = UndoSteps();
        EXPECT_TRUE(Cmd().Operation_AddAttachBranch_WithinSymbolEdit());
        EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
        ASSERT_TRUE(Model().Highlight_IsAttachBranch());
        EXPECT_TRUE(Model().WithinSymbolEdit_GetEnable());
        EXPECT_EQ(Form->GetWithinSymbolEditStatusInfo().BufferIndex_Branch, Model().Highlight_GetAttachIndex());
        EXPECT_EQ(Model().Attach_GetBasicIndex(Model().Highlight_GetAttachIndex()), 2);
        EXPECT_EQ(UndoSteps(), undo + 2);
        // A second add while editing is refused.
        const QString added = Text();
        EXPECT_FALSE(Cmd().Operation_AddAttachBranch_WithinSymbolEdit());
        EXPECT_EQ(Text(), added);
        EXPECT_TRUE(Cmd().WithinSymbolEdit_InsertNote(5, 0, 0, sd4th));
        EXPECT_TRUE(Text().contains(QRegularExpression(QStringLiteral("Branch@[^\\r]*= [^\\r]*\\{ *5\\}"))))
            << Text().toStdString();
        Cmd().WithinSymbolEdit_SetEnabled(false);
        for (int i = 0; i < 3; ++i)
            Undo();
        EXPECT_EQ(Text(), before);
    }
}

} // namespace
