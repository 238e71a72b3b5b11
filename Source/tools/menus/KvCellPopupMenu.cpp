/*
 * Holds the cells of a pop-up menu and turns pointer and key events into a choice. Derived classes
 * add cells, and a cell's index in FCells then identifies it in hit tests, drawing and ItemClick.
 * Mouse and keyboard both end in ChooseItem, which closes the menu before the choice runs. The
 * runner is shared by all menus and, when set, replaces showing them.
 */
#include "tools/menus/KvCellPopupMenu.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

KvCellPopupRunner &CellPopup_Runner()
{
    static KvCellPopupRunner runner;
    return runner;
}

} // namespace

KvCellPopupMenu::KvCellPopupMenu(QWidget *AOwner) : QWidget(AOwner, Qt::Popup)
{
    // Without tracking, move events come only while a button is down and no cell would be marked
    // under a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void KvCellPopupMenu::SetPopupRunner(KvCellPopupRunner ARunner)
{
    CellPopup_Runner() = std::move(ARunner);
}

// The size reaches from the widget's origin to the far edge of the bounds, so cell rectangles
// serve directly as widget coordinates. QRect::right() is the last column inside: a cell 140 wide
// at 0 has right() 139, giving width 140.
void KvCellPopupMenu::AddCell(const QRect &ARect, QChar AKey, int ATag)
{
    FCells.push_back({ARect, AKey.toUpper(), ATag});
    FBounds = FBounds.united(ARect);
    resize(FBounds.right() + 1, FBounds.bottom() + 1);
}

void KvCellPopupMenu::Popup(const QPoint &AGlobalPos)
{
    FHot = -1;
    if (CellPopup_Runner()) {
        CellPopup_Runner()(*this, AGlobalPos);
        return;
    }
    QPoint pos = AGlobalPos;
    if (const QScreen *screen = QGuiApplication::screenAt(AGlobalPos)) {
        const QRect area = screen->availableGeometry();
        // The outer max wins, so a menu larger than the screen keeps its left-top visible. On an
        // area from 0 to 1919, a menu 660 wide asked for at 1500 moves to 1260.
        pos.setX(std::max(area.left(), std::min(pos.x(), area.right() + 1 - width())));
        pos.setY(std::max(area.top(), std::min(pos.y(), area.bottom() + 1 - height())));
    }
    move(pos);
    show();
    activateWindow();
    setFocus();
}

int KvCellPopupMenu::ItemAt(const QPoint &APos) const
{
    for (size_t i = 0; i < FCells.size(); ++i)
        if (FCells[i].Rect.contains(APos))
            return static_cast<int>(i);
    return -1;
}

int KvCellPopupMenu::ItemOfKey(int AQtKey) const
{
    // Qt's codes of the printable keys are their upper-case characters.
    if (AQtKey <= 0 || AQtKey > 0xFFFF)
        return -1;
    const QChar key = QChar(AQtKey).toUpper();
    for (size_t i = 0; i < FCells.size(); ++i)
        if (!FCells[i].Key.isNull() && FCells[i].Key == key)
            return static_cast<int>(i);
    return -1;
}

void KvCellPopupMenu::ChooseItem(int AIndex, Qt::KeyboardModifiers AModifiers)
{
    // Hiding comes first, so a derived hideEvent runs before ItemClick. An index outside the cells
    // just closes the menu.
    hide();
    if (AIndex >= 0 && AIndex < ItemCount())
        ItemClick(AIndex, AModifiers);
}

bool KvCellPopupMenu::KeyChoose(int AQtKey, Qt::KeyboardModifiers AModifiers)
{
    if (AQtKey == Qt::Key_Escape) {
        hide();
        return true;
    }
    const int index = ItemOfKey(AQtKey);
    if (index < 0)
        return false;
    ChooseItem(index, AModifiers);
    return true;
}

QImage KvCellPopupMenu::Paint(int AHot)
{
    QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    for (size_t i = 0; i < FCells.size(); ++i)
        DrawItem(canvas, static_cast<int>(i), FCells[i].Rect, static_cast<int>(i) == AHot);
    // Comes last so that the fills of the cells cannot cover it.
    DrawOver(canvas);
    return canvas;
}

QImage KvCellPopupMenu::Render()
{
    return Paint(-1);
}

void KvCellPopupMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Paint(FHot));
    // The frame is drawn on the widget only; Render returns the picture without it.
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KvCellPopupMenu::mouseMoveEvent(QMouseEvent *AEvent)
{
    const int hot = ItemAt(AEvent->position().toPoint());
    if (hot != FHot) {
        FHot = hot;
        update();
    }
}

void KvCellPopupMenu::leaveEvent(QEvent *)
{
    if (FHot >= 0) {
        FHot = -1;
        update();
    }
}

void KvCellPopupMenu::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    if (!rect().contains(pos)) {
        hide();
        return;
    }
    const int index = ItemAt(pos);
    // A release between cells leaves the menu open.
    if (index >= 0)
        ChooseItem(index, AEvent->modifiers());
}

void KvCellPopupMenu::keyPressEvent(QKeyEvent *AEvent)
{
    if (!KeyChoose(AEvent->key(), AEvent->modifiers()))
        QWidget::keyPressEvent(AEvent);
}

void KvCellPopupMenu_DrawSeparator(QImage &ACanvas, const QRect &ARect)
{
    QPainter painter(&ACanvas);
    // One past the last row: a cell 50 high at top 0 gets its lines at rows 48 and 49.
    const int bottom = ARect.top() + ARect.height();
    painter.setPen(QColor(224, 224, 224));
    painter.drawLine(ARect.left(), bottom - 2, ARect.right(), bottom - 2);
    painter.setPen(Qt::white);
    painter.drawLine(ARect.left(), bottom - 1, ARect.right(), bottom - 1);
}
