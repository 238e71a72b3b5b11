// The score view draws again only what an edit changed: after each of a table of edits made
// as the user makes them, what the screen shows and what the view's picture holds equal a
// picture drawn whole, and a note typed at the start of a long score asks the screen for a
// small part of it.
#include "MainWindowFixture.h"

#include <QPaintEvent>
#include <QWheelEvent>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

// Eight lines of four bars, a title, a lyric line and attached texts.
QString RepaintDoc()
{
    // Lines end in \r, the line end the section searches further down also rely on. The voice must
    // give at least six score lines, or the small-repaint test stops at its line count check.
    const QString voice = QStringLiteral(
        "1 2_ 3_ 5 6 | 5_ 3_ 2_ 1_ 2 - | 3 3_ 5_ 6 5 | 3_ 2_ 1_ 6,_ 1 - |\r"
        "5 5_ 6_ 1' 6 | 5_ 3_ 5_ 6_ 5 - | 2 2_ 3_ 5 3 | 2_ 1_ 6,_ 1_ 2 - |\r"
        "6 1'_ 6_ 5 3 | 5_ 6_ 5_ 3_ 2 - | 1 2_ 3_ 2 1 | 6,_ 1_ 2_ 3_ 1 - |\r"
        "3 5_ 6_ 1' 6 | 5_ 3_ 2_ 3_ 5 - | 2 3_ 5_ 3 2 | 1_ 6,_ 5,_ 6,_ 1 - |\r"
        "1 2_ 3_ 5 6 | 5_ 3_ 2_ 1_ 2 - | 3 3_ 5_ 6 5 | 3_ 2_ 1_ 6,_ 1 - |\r"
        "5 5_ 6_ 1' 6 | 5_ 3_ 5_ 6_ 5 - | 2 2_ 3_ 5 3 | 2_ 1_ 6,_ 1_ 2 - |\r"
        "6 1'_ 6_ 5 3 | 5_ 6_ 5_ 3_ 2 - | 1 2_ 3_ 2 1 | 6,_ 1_ 2_ 3_ 1 - |\r"
        "3 5_ 6_ 1' 6 | 5_ 3_ 2_ 3_ 5 - | 2 3_ 5_ 3 2 | 1_ 6,_ 5,_ 6,_ 1 - |]");
    QString doc = kvtest::MainWindowDoc(voice);
    // The title case below finds this text by its characters and replaces exactly two of them, so
    // a new title here needs a change there.
    doc = kvtest::WithSectionLines(doc, QStringLiteral(".Title"), {QStringLiteral("Title = 小曲")});
    return doc;
}

// Compares the result of partial drawing with a whole drawing of the same state. An edit is made
// through the keyboard, the wheel or Edit, then ExpectSameAsWholeDraw takes the screen and the
// view's bitmap, forces a whole draw and takes both again; a difference means the partial draw
// left something out of date.
class ScoreViewRepaintTest : public kvtest::MainWindowTest
{
public:
    // For the table's edits.
    using kvtest::MainWindowTest::Edit;
    using kvtest::MainWindowTest::PlaceCaret;
    using kvtest::MainWindowTest::Form;
    using kvtest::MainWindowTest::Text;
    QWidget *Score() const { return Form->ScorePanel; }
    TQvGDIPlusPaintBox *Box() const { return Form->ScorePanel->PaintBox; }

protected:
    void Settle()
    {
        // Handling one event can post another, such as a paint request, so a single round might
        // leave the screen behind the bitmap.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The caret lives on the screen only and blinks: it is put out before a picture is
    // compared (a caret left standing where it was would then show).
    void CaretOff()
    {
        // DrawCaret is used here to put out a caret that is showing, hence the test before it.
        if (Form->ScorePanel->CaretIsShowing())
            Form->ScorePanel->DrawCaret();
        Settle();
    }
    // What the screen shows of the paint box.
    QImage Screen() const
    {
        // The whole window is grabbed and the paint box cut out of it. Widget positions are in
        // logical units but the image is in device pixels, so both position and size are scaled:
        // at a ratio of 2, a box at (10, 50) of 300 x 200 is cut out at (20, 100) with 600 x 400.
        const QPoint at = Box()->mapTo(Form.get(), QPoint(0, 0));
        const QPixmap shot = Form->screen()->grabWindow(Form->winId());
        const qreal dpr = shot.devicePixelRatio();
        return shot.toImage()
            .copy(QRect(at * dpr, Box()->size() * dpr))
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Picture() const
    {
        // The bitmap is cut to the box's size in device pixels, so whatever it holds beyond that
        // is not compared.
        const qreal dpr = Box()->MemBitmap().devicePixelRatio();
        return Box()->MemBitmap().copy(QRect(QPoint(0, 0), Box()->size() * dpr));
    }
    // The pictures (screen and bitmap) of the state now, and drawn whole.
    void ExpectSameAsWholeDraw(const char *AName)
    {
        CaretOff();
        // Both pictures must be taken before the whole draw is forced, because that draw replaces
        // the very pixels under test.
        const QImage screen = Screen(), picture = Picture();
        Form->ScorePanel->ForceWholeDraw();
        Form->ScorePanel->Draw();
        Form->ScorePanel->UpdateScreen();
        CaretOff();
        const QImage wholeScreen = Screen(), wholePicture = Picture();
        // A failed ASSERT leaves this helper only; the calling loop goes on with its next case.
        ASSERT_EQ(picture.size(), wholePicture.size()) << AName;
        EXPECT_TRUE(picture == wholePicture) << AName << ": the picture differs from one drawn whole";
        // A null grab has no pixels, so the loop below would count no differences and pass.
        ASSERT_FALSE(screen.isNull()) << AName;
        int wrong = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                wrong += screen.pixel(x, y) != wholeScreen.pixel(x, y);
        EXPECT_EQ(wrong, 0) << AName << ": the screen shows stale pixels";
    }
};

// Records the parts of the paint box the screen was asked to show again.
class TPaintRegions : public QObject
{
public:
    QRegion Painted;
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // Regions of several paint events are united, so an area painted twice counts once.
        if (AEvent->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(AEvent)->region();
        // Returning false passes the event on to the box; true would swallow it and nothing would
        // be painted.
        return false;
    }
};

// The cases run in order on one document and build on each other: the selection is given up by the
// case after it, undo and redo need the edits before them, and the note in the scrolled view needs
// the wheel case. Moving or removing a row changes what later rows test.
TEST_F(ScoreViewRepaintTest, EveryEditShowsWhatAWholeDrawingShows)
{
    struct Case
    {
        const char *Name;
        // The edits get the fixture as an argument, so the lambdas capture nothing; the fixture
        // makes the inherited members they use public for this.
        std::function<void(ScoreViewRepaintTest &)> Do;
    } cases[] = {
        {"a note at the start",
         [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(0, false);
             QTest::keyClick(t.Score(), Qt::Key_5);
         }},
        {"a note at the end of a line",
         [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(10, true);
             QTest::keyClick(t.Score(), Qt::Key_3);
         }},
        {"a delete",
         [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(30, false);
             QTest::keyClick(t.Score(), Qt::Key_Delete);
         }},
        {"a selection", [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(40, false);
             QTest::keyClick(t.Score(), Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(t.Score(), Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"the selection given up", [](ScoreViewRepaintTest &t) { QTest::keyClick(t.Score(), Qt::Key_Left); }},
        {"undo", [](ScoreViewRepaintTest &t) { QTest::keyClick(t.Score(), Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [](ScoreViewRepaintTest &t) { QTest::keyClick(t.Score(), Qt::Key_Y, Qt::ControlModifier); }},
        {"the title",
         [](ScoreViewRepaintTest &t) {
             const int32_t at = int32_t(t.Text().indexOf(QStringLiteral("小曲")));
             TrecVyx4ABCTextReplaceItem item;
             // Two characters give way to three, so the text behind the title also moves by one
             // position.
             item.Initialize(TQvRange::Create(at, 2), QStringLiteral("大曲子"));
             t.Edit(item);
         }},
        {"a lyric line",
         [](ScoreViewRepaintTest &t) {
             // The 7 is the length of ".Words\r", which puts the insertion at the start of the
             // section's first line. The inserted text ends in \r itself, so the line that stood
             // there stays a line of its own.
             const int32_t at = int32_t(t.Text().indexOf(QStringLiteral(".Words\r")) + 7);
             TrecVyx4ABCTextReplaceItem item;
             item.InitializeForInsert(at, QStringLiteral("W:一 二 三 四 五 六 七\r"));
             t.Edit(item);
         }},
        {"an option that moves every line",
         [](ScoreViewRepaintTest &t) {
             // The 9 is the length of ".Options\r", so the new option becomes the section's first
             // line.
             const int32_t at = int32_t(t.Text().indexOf(QStringLiteral(".Options\r")) + 9);
             TrecVyx4ABCTextReplaceItem item;
             item.InitializeForInsert(at, QStringLiteral("Paper = 210, 297, 25, 25, 25, 25\r"));
             t.Edit(item);
         }},
        {"a scroll",
         [](ScoreViewRepaintTest &t) {
             const QPointF at(20, 20);
             // An angle delta of -120 is one usual wheel step downwards. The event is sent
             // straight to the paint box, so no real pointer has to be over it.
             QWheelEvent wheel(at, t.Box()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(t.Box(), &wheel);
         }},
        {"a note typed in the view scrolled",
         [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(60, false);
             QTest::keyClick(t.Score(), Qt::Key_6);
         }},
        {"the grid shown",
         [](ScoreViewRepaintTest &t) {
             ViewStatus().AuxInfo.bShowGrid = true;
             t.Form->Redraw(false);
         }},
        {"a note typed over the grid",
         [](ScoreViewRepaintTest &t) {
             t.PlaceCaret(20, true);
             QTest::keyClick(t.Score(), Qt::Key_2);
         }},
    };
    // The grid cases change the view status, which is not part of the form. The destructor puts
    // the old value back even when a failed ASSERT ends the test early.
    struct TGridBack
    {
        bool Was = ViewStatus().AuxInfo.bShowGrid;
        ~TGridBack() { ViewStatus().AuxInfo.bShowGrid = Was; }
    } gridBack;
    Load(RepaintDoc());
    Form->ScorePanel->MySetFocus();
    Settle();
    // Compared once before any edit, so that a fault in the first drawing is not blamed on the
    // first case.
    ExpectSameAsWholeDraw("the document as loaded");
    for (const Case &c : cases) {
        c.Do(*this);
        // The edit's own partial drawing must reach the screen before it is compared. The
        // comparison ends in a whole draw, so the next case starts from a complete picture and
        // does not inherit stale pixels.
        Settle();
        ExpectSameAsWholeDraw(c.Name);
    }
}

TEST_F(ScoreViewRepaintTest, ANoteTypedAtTheStartAsksForLittleOfTheScreen)
{
    Load(RepaintDoc());
    Form->ScorePanel->MySetFocus();
    PlaceCaret(0, false);
    // The paints from loading and placing the caret must be done before the filter goes on, or
    // they would count as part of the keystroke.
    Settle();
    TPaintRegions regions;
    Box()->installEventFilter(&regions);
    const QString before = Text();
    QTest::keyClick(Score(), Qt::Key_5);
    Settle();
    Box()->removeEventFilter(&regions);
    // A key that did nothing would repaint little and pass the area check without testing
    // anything.
    ASSERT_NE(Text(), before) << "the key typed no note";
    ASSERT_FALSE(regions.Painted.isEmpty());
    int64_t area = 0;
    // The rectangles of a QRegion do not overlap, so their areas can simply be added.
    for (const QRect &r : regions.Painted)
        area += int64_t(r.width()) * r.height();
    const int64_t screen = int64_t(Box()->width()) * Box()->height();
    // Less than a quarter may be painted again: for a box of 800 x 600, that is fewer than 120000
    // of 480000 pixels.
    EXPECT_LT(area * 4, screen) << area << " of " << screen << " pixels painted again";
    // The first line is among them; the last line on the screen is not.
    const TVyx4SimpleBuffer &m = Model();
    ASSERT_GE(m.GetLinesCount(), 6);
    auto lineOnDevice = [&](int32_t ALine) {
        const TGPRectF r = m.Line_GetLineRect(ALine);
        TrecVyx4RectAtPage at;
        at.Initialize(0, r);
        const TRect d = Form->ScorePanel->PageRectToDeviceRect(at);
        // Right and Bottom are treated as lying just outside the rectangle, while QRect built from
        // two points includes both, hence the -1: Left 10 and Right 110 give the columns 10 to
        // 109. The intersection leaves an empty rectangle for a line that is out of view.
        return QRect(QPoint(d.Left, d.Top), QPoint(d.Right - 1, d.Bottom - 1)) & Box()->rect();
    };
    EXPECT_TRUE(regions.Painted.intersects(lineOnDevice(0)));
    const QRect last = lineOnDevice(m.GetLinesCount() - 1);
    if (!last.isEmpty()) {
        // Four pixels are taken off the top and bottom, so a repaint that merely touches the
        // line's edge does not count as painting it.
        EXPECT_FALSE(regions.Painted.intersects(last.adjusted(0, 4, 0, -4)));
    }
}

} // namespace
