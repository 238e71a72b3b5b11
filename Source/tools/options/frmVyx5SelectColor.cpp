/*
 * Shows the named colours as sample texts in a scrolling grid and lets a double click choose one.
 * The paint box forwards painting and mouse events to the form, which turns points into item
 * indices and back with ItemAtPoint and ItemOrigin. The working copy tmpInfo supplies the
 * background and selection for painting, takes the chosen colour, and is what the caller gets
 * back.
 */
#include "tools/options/frmVyx5SelectColor.h"

#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace {

QColor SelectColor_QColor(TGPColor AColor)
{
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would drop.
    return QColor::fromRgba(AColor);
}

// The grid: paints through the form and reports the mouse to it.
class TSelectColor_PaintBox : public QWidget
{
public:
    explicit TSelectColor_PaintBox(TFormSelectColor *AForm) : QWidget(nullptr), FForm(AForm)
    {
        // Without tracking, Qt sends move events only while a button is held, and the title could
        // not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override { FForm->PaintBox1Paint(); }
    void mouseMoveEvent(QMouseEvent *AEvent) override
    {
        const QPoint p = AEvent->position().toPoint();
        FForm->PaintBox1MouseMove(p.x(), p.y());
    }
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override
    {
        const QPoint p = AEvent->position().toPoint();
        FForm->PaintBox1DblClick(p.x(), p.y());
    }

private:
    TFormSelectColor *FForm;
};

} // namespace

TFormSelectColor::TFormSelectColor(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TFormSelectColor"));
    setWindowTitle(QStringLiteral("选择颜色(双击选择)"));
    // Rounds up so that a partly filled last row counts: (140 + 5) / 6 = 24 rows, the last holding
    // 2 items.
    const int rows = (GPColorItemCount + ColumnCount - 1) / ColumnCount;
    const int gridWidth = GridLeft + ColumnCount * CellWidth;
    const int gridHeight = GridTop + rows * CellHeight;
    resize(gridWidth + 40, 620);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(8, 8, gridWidth + 24, 604);
    // The argument is the form to call back, not a Qt parent; setWidget below gives the box to the
    // scroll area, which then owns it.
    PaintBox1 = new TSelectColor_PaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedSize(gridWidth, gridHeight);
    ScrollBox1->setWidget(PaintBox1);

    // Only a double click picks: no button closes the window with a colour.
    btnOK->hide();
    btnRemove->hide();
    btnCancel->hide();
}

int TFormSelectColor::ItemAtPoint(int X, int Y)
{
    const int column = std::max(0, (X - GridLeft) / CellWidth);
    const int row = std::max(0, (Y - GridTop) / CellHeight);
    // At (400, 95) column 3 and row 2 give item 15. The empty cells after item 139 are capped to
    // it, so a double click there picks the last colour.
    return std::min(column + row * ColumnCount, GPColorItemCount - 1);
}

void TFormSelectColor::ItemOrigin(int AIndex, int &X, int &Y)
{
    X = (AIndex % ColumnCount) * CellWidth + GridLeft;
    Y = (AIndex / ColumnCount) * CellHeight + GridTop;
}

int TFormSelectColor::FramedItem() const
{
    return GPColorItems_IndexOfColor(tmpInfo.Color_Selected);
}

void TFormSelectColor::PaintBox1Paint()
{
    QPainter painter(PaintBox1);
    painter.fillRect(PaintBox1->rect(), SelectColor_QColor(tmpInfo.Color_BackGnd));
    QFont font = painter.font();
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    const QString sample = QStringLiteral("我们123█");
    for (int i = 0; i < GPColorItems_Count(); ++i) {
        int x, y;
        ItemOrigin(i, x, y);
        painter.setPen(SelectColor_QColor(GPColorItems_GetColor(i)));
        painter.drawText(QRect(x, y, CellWidth, CellHeight), Qt::AlignLeft | Qt::AlignTop, sample);
    }
    const int framed = FramedItem();
    if (framed >= 0) {
        int x, y;
        ItemOrigin(framed, x, y);
        painter.setPen(QPen(Qt::red, 2));
        painter.drawRect(x, y, 120, 30);
    }
}

void TFormSelectColor::PaintBox1MouseMove(int X, int Y)
{
    const int index = ItemAtPoint(X, Y);
    const TrecVyx5GPColorItem *item = GPColorItems_GetItem(index);
    if (!item)
        return;
    setWindowTitle(QStringLiteral("选择颜色(双击确定)     (#%1 - %2)")
                       .arg(index + 1, 3, 10, QLatin1Char('0'))
                       .arg(item->GetInfoStr()));
}

void TFormSelectColor::PaintBox1DblClick(int X, int Y)
{
    const int index = ItemAtPoint(X, Y);
    if (!GPColorItems_GetItem(index))
        return;
    // Set before btnOKClick, since Check passes only once an item was double-clicked; a colour
    // merely preselected does not count.
    FSelectedItem = index;
    tmpInfo.Color_Selected = GPColorItems_GetColor(index);
    PaintBox1->update();
    btnOKClick();
}

void TFormSelectColor::SetHMIFromInfo(const TrecVyx4FormInfo_SelectColor &AInfo)
{
    tmpInfo = AInfo;
    // Open on the selected colour's row.
    const int framed = FramedItem();
    if (framed >= 0) {
        int x, y;
        ItemOrigin(framed, x, y);
        // The last two arguments are margins around the cell's origin, so the whole cell comes
        // into view and not just its corner.
        ScrollBox1->ensureVisible(x, y, CellWidth, CellHeight * 2);
    }
}

void TFormSelectColor::GetInfoFromHMI(TrecVyx4FormInfo_SelectColor &AInfo)
{
    AInfo = tmpInfo;
}
