// A pop-up menu of owner-drawn cells laid out in columns. QMenu can neither break its
// items into columns at chosen places nor let the program draw an item, so the duration
// and pitch menus are a Qt::Popup widget of their own: each cell has a rectangle, an
// accelerator key and a tag; the pointer over a cell marks it, a click or the cell's key
// closes the menu and chooses it, Esc or a click outside closes it without a choice.
// Tests (and anything that must not wait for a person) install a runner that acts on the
// menu instead of showing it.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class KvCellPopupMenu;

// Takes the place of showing the menu: it may choose a cell (ChooseItem, KeyChoose) or do
// nothing, which closes the menu without a choice.
using KvCellPopupRunner = std::function<void(KvCellPopupMenu &AMenu, const QPoint &AGlobalPos)>;

class KvCellPopupMenu : public QWidget
{
public:
    struct TCell
    {
        QRect Rect;
        QChar Key; // the accelerator, upper case; a blank for the space bar; null for none
        int Tag = 0;
    };

    explicit KvCellPopupMenu(QWidget *AOwner);

    // Shows the menu with its left-top at the global point, kept on the screen.
    void Popup(const QPoint &AGlobalPos);
    static void SetPopupRunner(KvCellPopupRunner ARunner);

    int ItemCount() const { return static_cast<int>(FCells.size()); }
    const TCell &Item(int AIndex) const { return FCells[static_cast<size_t>(AIndex)]; }
    // The cell under a point of the menu; -1 for none.
    int ItemAt(const QPoint &APos) const;
    // The cell whose accelerator the key is (Qt::Key_*); -1 for none.
    int ItemOfKey(int AQtKey) const;
    // Closes the menu and runs the cell's choice with the keys held (Shift, Alt).
    void ChooseItem(int AIndex, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    // A key as the open menu takes it: an accelerator chooses its cell, Esc closes; true
    // when the key was the menu's.
    bool KeyChoose(int AQtKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    int HotItem() const { return FHot; }

    // The whole menu as it is drawn (every cell, nothing marked).
    QImage Render();

protected:
    // Adds a cell; the menu's size grows to hold it.
    void AddCell(const QRect &ARect, QChar AKey, int ATag);
    // Draws one cell into the menu's picture (ACanvas is the whole menu, cell at ARect).
    virtual void DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot) = 0;
    // What a chosen cell does (the menu is already closed).
    virtual void ItemClick(int AIndex, Qt::KeyboardModifiers AModifiers) = 0;
    // After every cell: drawing over the whole canvas (nothing by default).
    virtual void DrawOver(QImage &ACanvas) { (void)ACanvas; }

    void paintEvent(QPaintEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    std::vector<TCell> FCells;
    int FHot = -1;
    QRect FBounds; // of every cell
    QImage Paint(int AHot);
};

// The two separator lines at the bottom of a cell: light grey two pixels above its
// bottom and white one above it.
void KvCellPopupMenu_DrawSeparator(QImage &ACanvas, const QRect &ARect);
