// The mouse in the score view, end to end: mouse events sent to the real window's paint
// box (offscreen) as the window system delivers them place the caret, highlight, drag,
// pan, pick the cursor and reach the double-click members.
#include "MainWindowFixture.h"

#include "core/Vyx4.Basic.DocOptions.ApplicationOptions.h"
#include "gui/KvDialogSeam.h"
#include "gui/KvNotBuilt.h"
#include "gui/KvPopupSeam.h"
#include "shell/frmVyx4Main.Menus.h"
#include "shell/frmVyx4Main.Mouse.h"
#include "shell/frmVyx4Main.StatusBar.h"
#include "shell/frmVyx4Main.ViewCommands.h"
#include "support/ProfileMarks.h"

#include <QDialog>
#include <QMenu>

namespace {

using kvtest::MainWindowDoc;

// A text attachment above the third note of the first line.
QString MouseDocWithAttachment()
{
    return kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |\r2 3 4 5 | 6 7 1' 2' |")), QStringLiteral(".Attachments"),
        {QStringLiteral("Text@@3(0.00,-8.00) = AttachText1, ABCDEFGH, {}, [], $FF000000, True, False")});
}

// Two verses of verse 1 meet on the second and third notes.
QString MouseDocWithOverlaidLyrics()
{
    return kvtest::WithSectionLines(
        MainWindowDoc(QStringLiteral("1 2 3 |")), QStringLiteral(".Words"),
        {QStringLiteral("W1:"), QString::fromUtf8("天 地 人"), QStringLiteral("W1@1,2:"), QString::fromUtf8("春 夏")});
}

// A text box on the first page.
QString MouseDocWithMemo()
{
    return kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 |")), QStringLiteral(".Page"),
                                    {QStringLiteral("Memo@1,60,120 = 40, Memo1, AlignLeft, False, text")});
}

class MainWindowMouseTest : public kvtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        KvSetNotBuiltRecorder([this](const QString &AName) { Reports << AName; });
        KvSetPopupRunner([this](QMenu &AMenu, const QPoint &) -> QAction * {
            Popups << AMenu.objectName();
            PopupItems.clear();
            for (QAction *a : AMenu.actions())
                PopupItems << a->text();
            return PopupChoice >= 0 && PopupChoice < AMenu.actions().size() ? AMenu.actions()[PopupChoice] : nullptr;
        });
    }
    void TearDown() override
    {
        KvSetNotBuiltRecorder(nullptr);
        KvSetPopupRunner(nullptr);
        TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(nullptr);
        MainWindowTest::TearDown();
    }

    QStringList Reports;
    QStringList Popups;
    QStringList PopupItems; // the texts of the last popup menu
    int PopupChoice = -1;   // the item the next popup menu picks; -1 none

    bool Reported(const char *AMember) const
    {
        return Reports.contains(QStringLiteral("TFormVyx4Main::") + QLatin1String(AMember));
    }
    QWidget *Box() const { return Form->ScorePanel->PaintBox; }
    TFormVyx4Main_Mouse &Mouse() const { return Form->Mouse(); }

    void SetMode(TVyx4EditMode AMode)
    {
        Form->SetEditMode(AMode);
        Form->Redraw_Fast(false);
    }
    QPoint CentreOf(const TrecVyx4SymbolBufferIndex &AIndex)
    {
        const plat::TRect r = Model().GetDeviceRectOfSymbol(AIndex);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    QPoint NoteCentre(int32_t ABasicIndex)
    {
        TrecVyx4SymbolBufferIndex i;
        i.InitializeToBasic(ABasicIndex);
        return CentreOf(i);
    }
    int32_t FirstAttachment()
    {
        for (int32_t a = 0; a < int32_t(Model().AttachBuffer.size()); ++a)
            if (Model().Attach_IsAttachments(a))
                return a;
        return -1;
    }
    QPoint AttachmentCentre()
    {
        TrecVyx4SymbolBufferIndex i;
        i.InitializeToAttach(FirstAttachment());
        return CentreOf(i);
    }
    // A point on the grey background left of the first page.
    QPoint OffThePages()
    {
        const auto r = Form->ScorePanel->ViewRectToDeviceRect(Model().PageRectArray_View[0]);
        return QPoint(r.Left - 3, r.Top + 40);
    }

    // The events as the window system delivers them to the paint box; sent one by one,
    // so that two presses at one point never become a double click by their timing.
    void Send(QEvent::Type AType, const QPoint &APos, Qt::MouseButton AButton, Qt::MouseButtons AButtons,
              Qt::KeyboardModifiers AMods)
    {
        QMouseEvent e(AType, APos, Box()->mapToGlobal(APos), AButton, AButtons, AMods);
        QCoreApplication::sendEvent(Box(), &e);
    }
    void Move(const QPoint &APos) { Send(QEvent::MouseMove, APos, Qt::NoButton, Qt::NoButton, Qt::NoModifier); }
    void Press(Qt::MouseButton AButton, const QPoint &APos, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, APos, AButton, AButton, AMods);
    }
    void Release(Qt::MouseButton AButton, const QPoint &APos, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonRelease, APos, AButton, Qt::NoButton, AMods);
    }
    void ClickAt(const QPoint &APos, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        Move(APos);
        Press(Qt::LeftButton, APos, AMods);
        Release(Qt::LeftButton, APos, AMods);
    }
    // A double click as Qt delivers it: press, release, then the double click in place
    // of the second press, and its release.
    void DoubleClickAt(const QPoint &APos)
    {
        ClickAt(APos);
        Send(QEvent::MouseButtonDblClick, APos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        Release(Qt::LeftButton, APos, Qt::NoModifier);
    }
    // A move with a button held, as the window system sends it.
    void DragTo(const QPoint &APos, Qt::MouseButtons AButtons, Qt::KeyboardModifiers AMods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, APos, Box()->mapToGlobal(APos), Qt::NoButton, AButtons, AMods);
        QCoreApplication::sendEvent(Box(), &e);
    }
};

TEST_F(MainWindowMouseTest, AClickPutsTheCaretAtThePointAndOffThePagesNothing)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    // The caret takes a side of the note clicked: after the barline before it, or its own.
    const auto besideNote = [this](int32_t ANote) {
        const TrecVyx4CaretPos_Index c = Form->GetCaretPos();
        return c.BasicIndex == ANote || (c.BasicIndex == ANote - 1 && c.bRight);
    };
    ClickAt(NoteCentre(5));
    EXPECT_TRUE(besideNote(5)) << Form->GetCaretPos().BasicIndex;
    ClickAt(NoteCentre(2));
    EXPECT_TRUE(besideNote(2)) << Form->GetCaretPos().BasicIndex;
    EXPECT_TRUE(Form->GetSelection().IsEmpty());

    const TrecVyx4CaretPos_Index before = Form->GetCaretPos();
    ClickAt(OffThePages());
    EXPECT_LT(Form->CurrBufferPos.PageIndex, 0);
    EXPECT_TRUE(Form->GetCaretPos().EqualWith(before)) << "a press off the pages places no caret";
}

TEST_F(MainWindowMouseTest, ALeftDragInStandardModeMovesTheSelectionsCaretEnd)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    const QPoint from = NoteCentre(1), to = NoteCentre(6);
    Move(from);
    Press(Qt::LeftButton, from);
    const TrecVyx4CaretPos_Index start = Form->GetCaretPos();
    DragTo(to, Qt::LeftButton);
    const TrecVyx4Selection s = Form->GetSelection();
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(s.CaretPos_Start.EqualWith(start)) << "the anchor stays where the press put the caret";
    EXPECT_GE(s.CaretPos_End.BasicIndex, 5);
    Release(Qt::LeftButton, to);
    EXPECT_TRUE(Form->GetSelection().CaretPos_End.EqualWith(s.CaretPos_End)) << "the release keeps the selection";
}

TEST_F(MainWindowMouseTest, AClickInLayoutModeOnAnAttachmentHighlightsItAndHidesTheCaret)
{
    Load(MouseDocWithAttachment());
    const int32_t a = FirstAttachment();
    ASSERT_GE(a, 0);
    SetMode(emLayout);
    TrecVyx4Selection selection;
    selection.Initialize(TrecVyx4CaretPos_Index::Create(0, false), TrecVyx4CaretPos_Index::Create(3, true));
    Form->SetSelection(selection);
    Form->Redraw_Fast(false);
    ClickAt(AttachmentCentre());
    EXPECT_EQ(Form->GetHighlight().AttachIndex, a);
    EXPECT_TRUE(Form->GetSelection().IsEmpty());
    EXPECT_FALSE(Form->GetCaretShow());
    EXPECT_FALSE(Form->ScorePanel->ShowCaret());

    // A note instead: the highlight goes, the caret comes to the point.
    ClickAt(NoteCentre(6));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
    EXPECT_GE(Form->GetCaretPos().BasicIndex, 5);
    EXPECT_TRUE(Form->GetCaretShow());
}

TEST_F(MainWindowMouseTest, APressAndReleaseInExtendModeHighlightsCompilesOnceAndEditsNothing)
{
    Load(MouseDocWithAttachment());
    SetMode(emExtend);
    const QString before = Text();
    const QPoint p = AttachmentCentre();
    Move(p);
    EXPECT_EQ(Mouse().DragInfo().Status, dsNone);
    {
        kvtest::ProfileMarks marks;
        Press(Qt::LeftButton, p);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
    }
    EXPECT_EQ(Mouse().DragInfo().Status, dsBefore);
    EXPECT_EQ(Form->GetHighlight().AttachIndex, FirstAttachment());
    {
        kvtest::ProfileMarks marks;
        Release(Qt::LeftButton, p);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 1);
    }
    EXPECT_EQ(Mouse().DragInfo().Status, dsNone);
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u' ').toStdString();
}

// 2 pixels is not yet a drag; 3 is, and the keys choose what the drag does. The feedback
// lies over the picture and is gone after the release.
TEST_F(MainWindowMouseTest, DraggingAnAttachmentInExtendModeByTheKeysHeld)
{
    Load(MouseDocWithAttachment());
    SetMode(emExtend);
    struct Row
    {
        Qt::KeyboardModifiers Mods;
        TVyx4DragStatus Status;
        const char *Member;
    };
    const Row rows[] = {
        {Qt::NoModifier, dsMoveAny, "Operation_Drag_MovingAttachmentsSymbol_Highlight"},
        {Qt::ShiftModifier, dsMoveLimit, "Operation_Drag_MovingAttachmentsSymbol_Highlight"},
        {Qt::ControlModifier, dsDuplicateAny, "Operation_Drag_DuplicatingAttachmentsSymbol_Highlight"},
        {Qt::ControlModifier | Qt::ShiftModifier, dsDuplicateLimit,
         "Operation_Drag_DuplicatingAttachmentsSymbol_Highlight"},
    };
    const QString before = Text();
    // The attachment stands far from its note: its moves go on without asking.
    TVyx4OperationHintShowModeArray &hints = ApplicationOptions().OperationHintShowModeArray;
    const TVyx4OperationHintShowModeArray savedHints = hints;
    hints[ofhtDragAttachments] = ohosmNever;
    const std::shared_ptr<void> restoreHints(nullptr, [&hints, savedHints](void *) { hints = savedHints; });
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Member);
        Reports.clear();
        const QPoint p = AttachmentCentre();
        Move(p);
        Press(Qt::LeftButton, p, r.Mods);
        DragTo(p + QPoint(2, -2), Qt::LeftButton, r.Mods);
        EXPECT_EQ(Mouse().DragInfo().Status, dsBefore);
        DragTo(p + QPoint(3, 0), Qt::LeftButton, r.Mods);
        EXPECT_EQ(Mouse().DragInfo().Status, r.Status);
        DragTo(p + QPoint(20, 6), Qt::LeftButton, r.Mods);
        EXPECT_TRUE(Mouse().FeedbackRectShown());
        EXPECT_TRUE(Mouse().FeedbackLineShown());
        EXPECT_EQ(Mouse().FeedbackCrossShown(), r.Status == dsDuplicateAny || r.Status == dsDuplicateLimit);
        const plat::TPoint moved = Mouse().DragInfo().GetOffsetOfSymbolRect();
        if (r.Status == dsMoveLimit) {
            EXPECT_EQ(moved, (plat::TPoint{20, 0}));
        } else if (r.Status == dsMoveAny) {
            EXPECT_EQ(moved, (plat::TPoint{20, 6}));
        }
        Release(Qt::LeftButton, p + QPoint(20, 6), r.Mods);
        EXPECT_FALSE(Mouse().FeedbackRectShown());
        EXPECT_FALSE(Mouse().FeedbackLineShown());
        EXPECT_EQ(Mouse().DragInfo().Status, dsNone);
        // The release runs the drag's operation: one edit, taken back for the next row.
        EXPECT_FALSE(Reported(r.Member)) << Reports.join(u' ').toStdString();
        EXPECT_NE(Text(), before);
        Form->ViewCommands().Operation_Undo();
        EXPECT_EQ(Text(), before);
        SetMode(emExtend);
    }

    // The keys are read at every move: Ctrl pressed during a move makes it a copy.
    const QPoint p = AttachmentCentre();
    Move(p);
    Press(Qt::LeftButton, p);
    DragTo(p + QPoint(5, 0), Qt::LeftButton);
    EXPECT_EQ(Mouse().DragInfo().Status, dsMoveAny);
    DragTo(p + QPoint(8, 0), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Mouse().DragInfo().Status, dsDuplicateAny);
    DragTo(p + QPoint(9, 0), Qt::LeftButton);
    EXPECT_EQ(Mouse().DragInfo().Status, dsMoveAny);
    Release(Qt::LeftButton, p + QPoint(9, 0));
}

// From a point without a symbol the drag selects an area: the rectangle between the
// press and the pointer.
TEST_F(MainWindowMouseTest, DraggingFromNothingInExtendModeSelectsAnArea)
{
    Load(MouseDocWithAttachment());
    SetMode(emExtend);
    const QPoint p = OffThePages();
    Move(p);
    Press(Qt::LeftButton, p);
    DragTo(p + QPoint(30, 25), Qt::LeftButton);
    EXPECT_EQ(Mouse().DragInfo().Status, dsNoSymbol);
    EXPECT_EQ(Mouse().DragInfo().GetSymbolRectOfNow(), (plat::TRect{p.x(), p.y(), p.x() + 30, p.y() + 25}));
    // The area opens the batch attachment tool.
    int opened = 0;
    KvSetModalRunner([&opened](QDialog &ADialog) {
        opened += ADialog.windowTitle() == QStringLiteral("批量修改选区符号");
        return int(QDialog::Accepted);
    });
    Release(Qt::LeftButton, p + QPoint(30, 25));
    KvSetModalRunner(nullptr);
    EXPECT_EQ(opened, 1);
}

// The feedback inverts what lies under it on the screen and leaves the picture alone.
// With KV_SAVE_SHOTS set to a folder, the screen mid-drag (a copy: rectangle, cross and
// line to the note) is saved there as drag-feedback.png for a person to look at.
TEST_F(MainWindowMouseTest, TheDragFeedbackInvertsTheScreenNotThePicture)
{
    Load(MouseDocWithAttachment());
    SetMode(emExtend);
    const QPoint p = AttachmentCentre();
    Move(p);
    Press(Qt::LeftButton, p, Qt::ControlModifier);
    DragTo(p + QPoint(30, 30), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(Mouse().FeedbackCrossShown());
    // A copy over another note snaps to it: moved by the offset between the two notes.
    const TrecVyx4DragInfo &d = Mouse().DragInfo();
    ASSERT_NE(d.MouseMove.BasicIndexAttachTo, d.MouseDown.BasicIndexAttachTo);
    const plat::TPoint from = Model().GetDevicePosOfBasicSymbolRefPt(d.MouseDown.BasicIndexAttachTo);
    const plat::TPoint to = Model().GetDevicePosOfBasicSymbolRefPt(d.MouseMove.BasicIndexAttachTo);
    EXPECT_EQ(d.GetOffsetOfSymbolRect(), (plat::TPoint{to.X - from.X, to.Y - from.Y}));
    EXPECT_EQ(d.MouseMove.AttachLine.Pt_from, to) << "the line starts at the new note";
    const QImage picture = Form->ScorePanel->PaintBox->MemBitmap().copy();
    const QImage shown = Box()->grab().toImage();
    if (const QByteArray out = qgetenv("KV_SAVE_SHOTS"); !out.isEmpty())
        shown.save(QString::fromLocal8Bit(out) + QStringLiteral("/drag-feedback.png"));
    const plat::TRect r = Mouse().DragInfo().GetSymbolRectOfNow();
    // The left edge of the rectangle: every dashed pixel is the picture's inverse.
    int inverted = 0;
    const qreal dpr = picture.devicePixelRatio();
    const qreal sdpr = shown.devicePixelRatio();
    for (int y = r.Top; y < r.Bottom; ++y) {
        const QRgb under = picture.pixel(int(r.Left * dpr), int(y * dpr));
        const QRgb now = shown.pixel(int(r.Left * sdpr), int(y * sdpr));
        if ((now & 0xFFFFFF) == (~under & 0xFFFFFF))
            ++inverted;
    }
    EXPECT_GT(inverted, 0);
    // The cross about a point 4 pixels into the rectangle: its arms are inverted too.
    for (const QPoint arm : {QPoint(r.Left + 6, r.Top + 4), QPoint(r.Left + 4, r.Top + 6)})
        EXPECT_EQ(shown.pixel(int(arm.x() * sdpr), int(arm.y() * sdpr)) & 0xFFFFFF,
                  ~picture.pixel(int(arm.x() * dpr), int(arm.y() * dpr)) & 0xFFFFFF);
    EXPECT_TRUE(picture == Form->ScorePanel->PaintBox->MemBitmap()) << "the picture is not drawn on";
    Release(Qt::LeftButton, p + QPoint(30, 30), Qt::ControlModifier);
    const QImage after = Box()->grab().toImage();
    const QImage pictureAfter = Form->ScorePanel->PaintBox->MemBitmap();
    int traces = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        traces += (after.pixel(int(r.Left * sdpr), int(y * sdpr)) & 0xFFFFFF) !=
                  (pictureAfter.pixel(int(r.Left * dpr), int(y * dpr)) & 0xFFFFFF);
    EXPECT_EQ(traces, 0) << "no trace is left";
}

TEST_F(MainWindowMouseTest, ARightDragPansWithoutCompilingAndShowsNoMenuARightClickShowsIt)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    const QPoint p = NoteCentre(2);
    Move(p);
    const TGPPointF before = Form->ScorePanel->ViewLocation();
    {
        kvtest::ProfileMarks marks;
        Press(Qt::RightButton, p);
        DragTo(p + QPoint(4, 0), Qt::RightButton);
        EXPECT_TRUE(Mouse().MouseRightBufferIsDragging());
        const TGPPointF after = Form->ScorePanel->ViewLocation();
        EXPECT_LT(after.X, before.X) << "the view follows the pointer: its location goes the other way";
        EXPECT_FLOAT_EQ(after.Y, before.Y);
        EXPECT_EQ(marks.Count("Enter-SetCompiled"), 0);
        Release(Qt::RightButton, p + QPoint(4, 0));
    }
    EXPECT_TRUE(Popups.isEmpty());

    Move(p);
    Press(Qt::RightButton, p);
    DragTo(p + QPoint(3, -3), Qt::RightButton);
    EXPECT_FALSE(Mouse().MouseRightBufferIsDragging()) << "3 pixels is not yet panning";
    Release(Qt::RightButton, p + QPoint(3, -3));
    EXPECT_EQ(Popups, QStringList{QStringLiteral("PopupMenu_StandardMode")});
}

TEST_F(MainWindowMouseTest, TheCursorFollowsTheModeAndThePages)
{
    Load(MouseDocWithAttachment());
    struct Row
    {
        TVyx4EditMode Mode;
        bool OffPages;
        Qt::CursorShape Shape;
    };
    const Row rows[] = {
        {emStandard, true, Qt::ArrowCursor},   {emStandard, false, Qt::IBeamCursor},
        {emExtend, false, Qt::ArrowCursor},    {emPage, false, Qt::SizeAllCursor},
        {emLayout, false, Qt::PointingHandCursor}, {emLayout, true, Qt::ArrowCursor},
    };
    for (const Row &r : rows) {
        SetMode(r.Mode);
        Move(r.OffPages ? OffThePages() : NoteCentre(2));
        EXPECT_EQ(Box()->cursor().shape(), r.Shape) << int(r.Mode) << " " << r.OffPages;
    }
}

TEST_F(MainWindowMouseTest, ADoubleClickOnOverlaidLyricsOffersTheirTexts)
{
    Load(MouseDocWithOverlaidLyrics());
    int32_t lyric = -1;
    std::vector<int32_t> overlay;
    for (int32_t a = 0; a < Model().Attach_GetCount() && overlay.size() < 2; ++a)
        if (Model().Attach_IsLyric(a)) {
            Model().Lyric_GetOverlayLyricArray(a, overlay);
            lyric = a;
        }
    ASSERT_EQ(overlay.size(), 2u);
    TrecVyx4SymbolBufferIndex index;
    index.InitializeToAttach(lyric);
    const QPoint p = CentreOf(index);
    Move(p);
    ASSERT_EQ(Form->CurrBufferPos.AttachIndex, lyric);
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Release(Qt::LeftButton, p);
    ASSERT_EQ(Popups.size(), 1);
    EXPECT_EQ(PopupItems.size(), 2);
    EXPECT_TRUE(PopupItems.contains(QStringLiteral("春")) || PopupItems.contains(QStringLiteral("夏")))
        << PopupItems.join(u' ').toStdString();
    QStringList dialogs;
    KvSetModalRunner([&dialogs](QDialog &ADialog) {
        dialogs << ADialog.objectName();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(dialogs.isEmpty()) << "nothing chosen, nothing opened";
    PopupChoice = 0;
    Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Release(Qt::LeftButton, p);
    KvSetModalRunner(nullptr);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("TVyx4FormEditLyricVerse")});
}

// With an attachment highlighted, Ctrl+click on a note attaches it there: one edit of
// the text, one undo step.
TEST_F(MainWindowMouseTest, CtrlClickInExtendModeMovesTheHighlightedAttachmentToTheNote)
{
    Load(MouseDocWithAttachment());
    SetMode(emExtend);
    const int32_t a = FirstAttachment();
    const int32_t before = Model().Attach_GetBasicIndex(a);
    ClickAt(AttachmentCentre());
    ASSERT_EQ(Form->GetHighlight().AttachIndex, a);
    const QString text = Text();
    ClickAt(NoteCentre(6), Qt::ControlModifier);
    EXPECT_NE(Text(), text);
    const int32_t now = FirstAttachment();
    EXPECT_EQ(Model().Attach_GetBasicIndex(now), 6);
    EXPECT_NE(before, 6);
    Form->ViewCommands().Operation_Undo();
    EXPECT_EQ(Text(), text) << "one undo step";
}

TEST_F(MainWindowMouseTest, APressInPageModeHighlightsThePageSymbolAndTakesItsPage)
{
    Load(MouseDocWithMemo());
    SetMode(emPage);
    ASSERT_GT(Model().PageBuffer.size(), 0u);
    TrecVyx4SymbolBufferIndex memo;
    memo.InitializeToPage(0);
    const QPoint p = CentreOf(memo);
    Move(p);
    ASSERT_EQ(Form->CurrBufferPos.PageSymbolIndex, 0);
    Press(Qt::LeftButton, p);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);
    EXPECT_EQ(Model().InternalStatus.CurrPageIndexForPageMode, 0);
    DragTo(p + QPoint(10, 10), Qt::LeftButton);
    EXPECT_EQ(Mouse().DragInfo().Status, dsMoveAny);
    EXPECT_EQ(Mouse().DragInfo().GetOffsetOfSymbolRect(), (plat::TPoint{10, 10}));
    EXPECT_FALSE(Mouse().FeedbackLineShown()) << "a page symbol has no note";
    const QString before = Text();
    Release(Qt::LeftButton, p + QPoint(10, 10));
    // The drag moves the text box: its item takes the new place, its highlight stays.
    EXPECT_NE(Text(), before);
    EXPECT_EQ(Form->GetHighlight().PageSymbolIndex, 0);

    // Off the symbol the highlight goes.
    ClickAt(NoteCentre(1));
    EXPECT_TRUE(Form->GetHighlight().IsEmpty());
}

// An attached arc is a line: its ends resize it (the arc's item rewritten with its new
// length), its middle moves it.
TEST_F(MainWindowMouseTest, DraggingTheEndOfALineAttachmentResizesIt)
{
    const QString doc =
        kvtest::WithSectionLines(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")), QStringLiteral(".Attachments"),
                                 {QStringLiteral("Arc@@3(0.00,-1.00) = Full, 0, 10.00, 0.00, 0, False, 0, True")});
    struct Row
    {
        int Where; // 1 right end, -1 left end, 0 middle
        TVyx4DragStatus Status;
        const char *Member;
    };
    const Row rows[] = {
        {1, dsResizeToRight, "Operation_Drag_ResizingLineSymbol"},
        {-1, dsResizeToLeft, "Operation_Drag_ResizingLineSymbol"},
        {0, dsMoveAny, "Operation_Drag_MovingAttachmentsSymbol_Highlight"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.Member);
        // Each drag starts from the same score: a resize moves the arc's ends.
        Load(doc);
        SetMode(emExtend);
        const int32_t a = FirstAttachment();
        ASSERT_GE(a, 0);
        TrecVyx4SymbolBufferIndex index;
        index.InitializeToAttach(a);
        const plat::TRect r = Model().GetDeviceRectOfSymbol(index);
        ASSERT_GT(r.Width(), r.Height());
        ASSERT_GE(r.Width(), 12);
        const int y = (r.Top + r.Bottom) / 2;
        const QPoint at = row.Where > 0 ? QPoint(r.Right - 2, y) : row.Where < 0 ? QPoint(r.Left + 1, y)
                                                                                 : QPoint((r.Left + r.Right) / 2, y);
        Reports.clear();
        Move(at);
        ASSERT_EQ(Form->CurrBufferPos.AttachIndex, a);
        Press(Qt::LeftButton, at);
        DragTo(at + QPoint(20, 0), Qt::LeftButton);
        const TrecVyx4DragInfo &d = Mouse().DragInfo();
        EXPECT_EQ(d.Status, row.Status);
        if (row.Status == dsResizeToRight) {
            EXPECT_EQ(d.GetSymbolRectOfNow(), (plat::TRect{r.Left, r.Top, r.Right + 20, r.Bottom}));
            EXPECT_GT(d.MouseMove.ResizeInfo.LengthDelta, 0.0f);
            EXPECT_LT(d.MouseMove.ResizeInfo.LengthDelta, 20.0f) << "in millimetres of the view, not pixels";
        } else if (row.Status == dsResizeToLeft) {
            EXPECT_EQ(d.GetSymbolRectOfNow().Right, r.Right);
            EXPECT_LT(d.MouseMove.ResizeInfo.LengthDelta, 0.0f);
        }
        Release(Qt::LeftButton, at + QPoint(20, 0));
        if (row.Status == dsMoveAny) {
            // The middle moves the arc: its offset changes, its length stays.
            EXPECT_FALSE(Reported(row.Member)) << Reports.join(u' ').toStdString();
            EXPECT_FALSE(Text().contains(QStringLiteral("Arc@@3(0.00,-1.00)"))) << "the arc moved";
            EXPECT_TRUE(Text().contains(QStringLiteral("= Full, 0, 10.00,")));
        } else {
            EXPECT_FALSE(Reported(row.Member));
            EXPECT_FALSE(Form->Document().GetLinesText().contains(QStringLiteral("Full, 0, 10.00,")))
                << "the arc keeps its length";
        }
    }
}

// Without a document, and in every mode with one, every kind of mouse event is safe.
TEST_F(MainWindowMouseTest, MouseEventsWithoutADocumentOrOffThePagesAreSafe)
{
    // A drag over an area in extend mode opens the batch tool: closed at once here.
    KvSetModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    struct ModalRunnerReset
    {
        ~ModalRunnerReset() { KvSetModalRunner(nullptr); }
    } reset;
    const auto all = [this](const QPoint &APos) {
        for (const TVyx4EditMode mode : {emStandard, emExtend, emPage, emLayout}) {
            Form->SetEditMode(mode);
            for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                Move(APos);
                Press(b, APos);
                DragTo(APos + QPoint(40, 40), b);
                Release(b, APos + QPoint(40, 40));
            }
            Send(QEvent::MouseButtonDblClick, APos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            Release(Qt::LeftButton, APos);
            EXPECT_EQ(Mouse().DragInfo().Status, dsNone);
            EXPECT_FALSE(Mouse().FeedbackRectShown());
        }
    };
    all(QPoint(5, 5));
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 |")));
    const QString text = Text();
    all(QPoint(-20, -20));
    all(OffThePages());
    EXPECT_EQ(Text(), text);
}

TEST(MouseDblClickTable, TheModeKindAndKeysChooseTheCommand)
{
    struct Row
    {
        TVyx4EditMode Mode;
        TVyx4SymbolType Kind;
        TShiftState Keys;
        const char *Member; // nullptr: nothing
    };
    const Row rows[] = {
        {emStandard, sbstNone, 0, "Operation_EditTitleBlock"},
        {emExtend, sbstNone, 0, "Operation_EditTitleBlock"},
        {emStandard, sbstNote, 0, "Operation_AddLyricVerse"},
        {emStandard, sbstNote, ssShift, "Operation_DblClick_Note"},
        {emStandard, sbstNote, ssCtrl, nullptr},
        {emStandard, sbstLyric, 0, "DoEditLyricVerse"},
        {emExtend, sbstLyric, ssShift, "Operation_DblClick_Lyric"},
        {emStandard, sbstLyric, ssAlt, "Operation_MoveLyrics(left)"},
        {emStandard, sbstLyric, ssAlt | ssShift, "Operation_MoveLyrics(right)"},
        {emStandard, sbstLyric, ssCtrl, "Operation_ReformatLyricsVerseFromPos_StandardMode"},
        {emStandard, sbstLyric, ssCtrl | ssShift, "Operation_MergeLyric"},
        {emExtend, sbstLyric, ssAlt, nullptr},
        {emExtend, sbstBarline, 0, "Operation_DblClick_Barline"},
        {emStandard, sbstMeter, 0, "Operation_DblClick_Meter"},
        {emStandard, sbstArc, 0, "Operation_DblClick_Arc"},
        {emExtend, sbstAttachText, 0, "Operation_DblClick_AttachText"},
        {emExtend, sbstAttachExtend, 0, "Operation_DblClick_AttachExtend"},
        {emExtend, sbstAttachBranch, 0, "Operation_DblClick_AttachBranch"},
        {emExtend, sbstAttachBranch, ssShift, "WithinSymbolEdit_ShowDialog"},
        {emLayout, sbstAttachBranch, ssCtrl, "Operation_AttachBranch_ToggleAutoAlign"},
        {emPage, sbstAttachBranch, ssCtrl | ssShift, "CopyAttachBranchToInternalClipboard"},
        {emStandard, sbstMemo, 0, "Operation_DblClick_Memo"},
        {emExtend, sbstMemo, 0, nullptr},
        {emPage, sbstMemo, 0, "Operation_DblClick_Memo"},
        {emPage, sbstTitleBlock, 0, "Operation_DblClick_TitleBlockAsPageSymbol"},
        {emStandard, sbstTitleBlock, 0, "Operation_DblClick_TitleBlockAsPageSymbol"},
        {emPage, sbstNote, 0, nullptr},
        {emLayout, sbstNote, 0, nullptr},
        {emLayout, sbstAttachText, 0, nullptr},
    };
    // The commands are typed: two rows run the same command exactly when they name the same
    // member, and a row naming none runs none.
    std::vector<TFormVyx4Main_Mouse::TMouseCommand> got;
    for (const Row &r : rows) {
        got.push_back(TFormVyx4Main_Mouse::DblClickCommand(r.Mode, r.Kind, r.Keys, false));
        EXPECT_EQ(got.back() != nullptr, r.Member != nullptr) << int(r.Mode) << " " << int(r.Kind) << " " << int(r.Keys);
    }
    for (size_t i = 0; i < std::size(rows); ++i)
        for (size_t j = i + 1; j < std::size(rows); ++j)
            if (rows[i].Member && rows[j].Member) {
                EXPECT_EQ(got[i] == got[j], qstrcmp(rows[i].Member, rows[j].Member) == 0)
                    << rows[i].Member << " / " << rows[j].Member;
            }
    // During in-place editing a branch takes no key of its own.
    EXPECT_EQ(TFormVyx4Main_Mouse::DblClickCommand(emExtend, sbstAttachBranch, ssShift, true),
              TFormVyx4Main_Mouse::DblClickCommand(emExtend, sbstAttachBranch, 0, false));
}

TEST_F(MainWindowMouseTest, ADoubleClickOnANoteReachesItsMemberAndPlacesNoSecondCaret)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    TShiftState keys = 0;
    TFormVyx4Main_Mouse::SetKeyboardShiftStateReader([&keys] { return keys; });
    const QPoint p = NoteCentre(3);
    QStringList dialogs;
    KvSetModalRunner([&dialogs](QDialog &ADialog) {
        dialogs << ADialog.objectName();
        return int(QDialog::Rejected);
    });
    Move(p);
    DoubleClickAt(p);
    // A plain double click adds a verse there, Shift edits the note.
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("TVyx4FormEditLyricVerse")});
    keys = ssShift;
    dialogs.clear();
    DoubleClickAt(p);
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("TVyx4FormEditNote")});
    KvSetModalRunner(nullptr);
    TFormVyx4Main_Mouse::SetKeyboardShiftStateReader(nullptr);
}

} // namespace

// Every move over the view shows the symbol under the mouse and where the mouse is.
TEST_F(MainWindowMouseTest, AMoveShowsTheSymbolUnderTheMouseAndItsPositionOnTheStatusBar)
{
    Load(MainWindowDoc(QStringLiteral("1 2 3 4 | 5 6 7 1' |")));
    const QPoint p = NoteCentre(2);
    Move(p);
    const QString symbol = Form->StatusBar().PanelText(5);
    EXPECT_TRUE(symbol.startsWith(QStringLiteral("Symbol: "))) << symbol.toStdString();
    EXPECT_NE(symbol, QStringLiteral("Symbol: -, Index=-, Pos=-,-mm, Bounds=-,-,-,-"));
    EXPECT_TRUE(symbol.contains(QStringLiteral("Index=2,"))) << symbol.toStdString();
    const QString where = Form->StatusBar().PanelText(6);
    EXPECT_TRUE(where.startsWith(QStringLiteral("Page="))) << where.toStdString();
    EXPECT_TRUE(where.endsWith(QStringLiteral("Device=%1,%2").arg(p.x()).arg(p.y()))) << where.toStdString();
}
