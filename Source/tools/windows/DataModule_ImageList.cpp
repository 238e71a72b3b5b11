/*
 * Draws or fetches the small pictures of the tool windows and keeps them in two lists addressed by
 * fixed index. The constructor sizes both lists, fills the slots that have a picture, and then
 * publishes the module through one file-wide pointer, which the free accessor hands out and the
 * destructor takes back. Drawn pictures go through one helper that wraps a painting function in a
 * deferred icon; the digit, dot and underline helpers are the parts those functions are put
 * together from. Slots left unfilled hold null icons, the same answer the two lookups give for an
 * index outside the list.
 */
#include "tools/windows/DataModule_ImageList.h"

#include "gui/KvIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

TDataModule_ImageList *ImageList_Current = nullptr;

constexpr int ImageList_Size = 32;

// Drawn the first time it shows: most of the pictures are on pages of the floating tool
// window that are not open, and the open one shows after the score's first picture.
template <typename F>
QIcon ImageList_Draw(F ADraw)
{
    // The painting function is copied into the lambda because the drawing may run long after this
    // call has returned. For the same reason the functions passed in capture their numbers by
    // value.
    return KvIcons::Deferred(QSize(ImageList_Size, ImageList_Size), [ADraw] {
        QPixmap pixmap(ImageList_Size, ImageList_Size);
        // A new pixmap starts with undefined content, so it is cleared before anything is painted
        // on it.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.6));
        p.setBrush(Qt::black);
        ADraw(p);
        // The painter must let go of the pixmap before the pixmap is returned.
        p.end();
        return pixmap;
    });
}

QFont ImageList_DigitFont()
{
    QFont font(QStringLiteral("Arial"));
    // Sized in pixels, not points, so the digit fills the same part of the 32-pixel picture at any
    // screen resolution.
    font.setPixelSize(17);
    font.setBold(true);
    return font;
}

// The digit in the middle column, its top at ATop, 12 pixels high.
void ImageList_Digit(QPainter &p, QChar ADigit, int ALeft = 9, int ATop = 8)
{
    p.setFont(ImageList_DigitFont());
    // The box starts 2 above ATop and is 18 high, so centring leaves equal room above and below
    // the digit. With the default 8 it spans 6 to 24, and 9 to 23 across.
    p.drawText(QRect(ALeft, ATop - 2, 14, 18), Qt::AlignCenter, QString(ADigit));
}

// Octave dots: positive above the digit, negative below it.
void ImageList_OctaveDots(QPainter &p, int AOctave, int ACentreX = 16)
{
    for (int k = 0; k < std::abs(AOctave); ++k) {
        // Dots stack away from the digit: octave 2 puts them at 5 and 1, octave -2 at 26 and 30.
        // Octave 0 runs no pass and draws none.
        const double y = AOctave > 0 ? 5.0 - k * 4.0 : 26.0 + k * 4.0;
        p.drawEllipse(QPointF(ACentreX, y), 1.6, 1.6);
    }
}

QIcon ImageList_Note(int ADigit, int AOctave)
{
    return ImageList_Draw([=](QPainter &p) {
        // Two dots need more room than one, so the digit moves away from them: down to 11 for two
        // dots above, up to 4 for two below. The other octaves keep 8.
        ImageList_Digit(p, QChar(u'0' + ADigit), 9, AOctave == 2 ? 11 : (AOctave == -2 ? 4 : 8));
        ImageList_OctaveDots(p, AOctave);
    });
}

void ImageList_Underlines(QPainter &p, int ACount, double ALeft = 9, double ARight = 23, double ATop = 24)
{
    // Lines go downwards 3 pixels apart; three of them from 21 lie at 21, 24 and 27.
    for (int k = 0; k < ACount; ++k)
        p.drawLine(QPointF(ALeft, ATop + k * 3), QPointF(ARight, ATop + k * 3));
}

// A note of the duration: dashes after it, underlines under it, a dot beside it.
QIcon ImageList_Duration(int ADashes, int AUnderlines, bool bDot)
{
    return ImageList_Draw([=](QPainter &p) {
        // Dashes take the right half, so the digit moves to the left edge. Three dashes then run
        // 16 to 20, 22 to 26 and 28 to 32. Without dashes the digit stays in the middle at 9.
        const int left = ADashes > 0 ? 1 : 9;
        ImageList_Digit(p, QLatin1Char('5'), left, AUnderlines > 0 ? 4 : 8);
        for (int k = 0; k < ADashes; ++k)
            p.drawLine(QPointF(16 + k * 6, 16), QPointF(20 + k * 6, 16));
        ImageList_Underlines(p, AUnderlines, left, left + 14, 21);
        if (bDot)
            p.drawEllipse(QPointF(left + 18, 16), 1.6, 1.6);
    });
}

} // namespace

TDataModule_ImageList::TDataModule_ImageList(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("DataModule_ImageList"));
    // Sized before filling, since the slots are assigned by index and the used indexes have gaps.
    // Index 22, for example, stays a null icon.
    ImageList_BasicSymbols.resize(BasicCount);
    ImageList_Buttons.resize(ButtonCount);

    for (int d = 1; d <= 7; ++d) {
        // Seven notes per octave, with digit 1 at the start of its block: middle 3 is 0 + 7 + 3 -
        // 1 = 9.
        ImageList_BasicSymbols[size_t(BasicNoteLow + d - 1)] = ImageList_Note(d, -1);
        ImageList_BasicSymbols[size_t(BasicNoteLow + 7 + d - 1)] = ImageList_Note(d, 0);
        ImageList_BasicSymbols[size_t(BasicNoteLow + 14 + d - 1)] = ImageList_Note(d, 1);
        ImageList_BasicSymbols[size_t(BasicNoteLowLow + d - 1)] = ImageList_Note(d, -2);
        ImageList_BasicSymbols[size_t(BasicNoteHighHigh + d - 1)] = ImageList_Note(d, 2);
    }
    ImageList_BasicSymbols[BasicRest] = ImageList_Note(0, 0);
    ImageList_BasicSymbols[BasicBarline] = ImageList_Draw([](QPainter &p) { p.drawLine(16, 4, 16, 28); });
    ImageList_BasicSymbols[BasicAccidental] = KvIcons::get(QStringLiteral("music/Natural"));
    ImageList_BasicSymbols[BasicRightLine] = ImageList_Draw([](QPainter &p) {
        p.setPen(QPen(Qt::black, 2.4));
        p.drawLine(8, 16, 24, 16);
    });
    ImageList_BasicSymbols[BasicRightDot] = ImageList_Draw([](QPainter &p) {
        ImageList_Digit(p, QLatin1Char('5'), 5);
        p.drawEllipse(QPointF(24, 16), 2.0, 2.0);
    });
    ImageList_BasicSymbols[BasicUnderline] = ImageList_Draw([](QPainter &p) {
        ImageList_Digit(p, QLatin1Char('5'), 9, 6);
        ImageList_Underlines(p, 1, 7, 25);
    });

    ImageList_Buttons[ButtonArc] = ImageList_Draw([](QPainter &p) {
        QPainterPath arc(QPointF(4, 22));
        arc.cubicTo(QPointF(10, 8), QPointF(22, 8), QPointF(28, 22));
        // The shared setup leaves a black brush, which would fill the area under the curve; only
        // the line is wanted.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 2.0));
        p.drawPath(arc);
    });
    ImageList_Buttons[ButtonBackspace] = ImageList_Draw([](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(11, 8), QPointF(28, 8), QPointF(28, 24), QPointF(11, 24)}));
        p.drawLine(QPointF(15, 12), QPointF(23, 20));
        p.drawLine(QPointF(23, 12), QPointF(15, 20));
    });
    ImageList_Buttons[ButtonUp] = KvIcons::get(QStringLiteral("arrow-up"));
    ImageList_Buttons[ButtonDown] = KvIcons::get(QStringLiteral("arrow-down"));
    ImageList_Buttons[ButtonRight] = KvIcons::get(QStringLiteral("arrow-right"));
    ImageList_Buttons[ButtonLeft] = KvIcons::get(QStringLiteral("arrow-left"));
    // 4th, 2th, 2thDot, 1th, 4thDot, 8th, 16th, 32th, 8thDot.
    const struct
    {
        int Dashes, Underlines;
        bool bDot;
    } durations[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, false}, {0, 0, true},
                     {0, 1, false}, {0, 2, false}, {0, 3, false}, {0, 1, true}};
    // The row order is the index order from ButtonDuration4th: row 4, a plain digit with a dot,
    // lands at 24 + 4 = 28. Inserting a row would shift the pictures after it.
    for (size_t i = 0; i < std::size(durations); ++i)
        ImageList_Buttons[size_t(ButtonDuration4th) + i] =
            ImageList_Duration(durations[i].Dashes, durations[i].Underlines, durations[i].bDot);
    ImageList_Buttons[ButtonToggleDVGroup] = ImageList_Draw([](QPainter &p) {
        ImageList_Digit(p, QLatin1Char('1'), 2, 6);
        ImageList_Digit(p, QLatin1Char('2'), 16, 6);
        ImageList_Underlines(p, 1, 3, 29);
    });

    // Published last, so nobody can reach the module before its lists are filled.
    ImageList_Current = this;
}

TDataModule_ImageList::~TDataModule_ImageList()
{
    // A module made later may have taken the pointer over; destroying the older one must not clear
    // it.
    if (ImageList_Current == this)
        ImageList_Current = nullptr;
}

QIcon TDataModule_ImageList::BasicSymbol(int AIndex) const
{
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // one.
    return AIndex >= 0 && size_t(AIndex) < ImageList_BasicSymbols.size() ? ImageList_BasicSymbols[size_t(AIndex)]
                                                                         : QIcon();
}

QIcon TDataModule_ImageList::Button(int AIndex) const
{
    return AIndex >= 0 && size_t(AIndex) < ImageList_Buttons.size() ? ImageList_Buttons[size_t(AIndex)] : QIcon();
}

TDataModule_ImageList *DataModule_ImageList() { return ImageList_Current; }
