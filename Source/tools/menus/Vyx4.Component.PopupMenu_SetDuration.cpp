/*
 * Lays the durations out as menu cells and hands the chosen one to the owner's callback. An item's
 * index is its duration's ordinal less one, and keys, names, score texts and the callback all
 * derive from that index. The key functions take the space bar's item as a parameter, so other
 * menus can use them with a different one or none. Cells are drawn one by one, and the hint goes
 * on top at the end.
 */
#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"

#include "dialogs/Vyx4.HMI.Common.h"

#include <QPainter>

namespace {

// Item 10 is the duration with ordinal 11, the quarter note "4分"; it gives up its letter for the
// space bar.
constexpr int kDurationSpaceItem = 10;

// Columns of the items 0-5, 6-9, 10-13 and 14-20; the last column is wider for its names.
QRect SetDuration_CellRect(int AIndex)
{
    struct Column
    {
        int First, Left, Width;
    };
    static constexpr Column columns[] = {{0, 0, 150}, {6, 150, 150}, {10, 300, 150}, {14, 450, 210}};
    // Searches from the last column back to the first one starting at or before the item. Item 12
    // passes over the column from 14 and stops at the one from 10: left 300, top (12 - 10) * 50 =
    // 100.
    int c = 3;
    while (c > 0 && AIndex < columns[c].First)
        --c;
    return QRect(columns[c].Left, (AIndex - columns[c].First) * 50, columns[c].Width, 50);
}

void SetDuration_DrawTextCentredV(QImage &ACanvas, const QFont &AFont, int ALeft, const QRect &ARect,
                                  const QString &AText, const QColor &AColor)
{
    QPainter painter(&ACanvas);
    painter.setFont(AFont);
    painter.setPen(AColor);
    // The text may run from ALeft to the cell's right edge and is centred over its full height.
    painter.drawText(QRect(ALeft, ARect.top(), ARect.right() - ALeft, ARect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, AText);
}

} // namespace

QString SetDurationMenu_ItemKeyChar(int AIndex, int ASpaceIndex)
{
    // Tested first so the space item overrides the digit or letter it would have. With the space
    // at 10, "B" goes unused and item 11 still gets "C" (11 + 56 = 67).
    if (AIndex == ASpaceIndex)
        return QStringLiteral(" ");
    if (AIndex >= 0 && AIndex <= 8)
        return QString(QChar(u'1' + AIndex));
    if (AIndex >= 9 && AIndex <= 34)
        return QString(QChar(AIndex + 56));
    return QString();
}

QString SetDurationMenu_ItemKeyText(int AIndex, int ASpaceIndex)
{
    // A blank between the brackets of the label would not be seen, so the key is spelled out.
    if (AIndex == ASpaceIndex)
        return QStringLiteral("空格");
    return SetDurationMenu_ItemKeyChar(AIndex, ASpaceIndex);
}

QString Duration_ToNameText(TVyx4Duration ADuration)
{
    // Indexed by the ordinal of TVyx4Duration, so the order has to follow that type; an ordinal at
    // or past the count gives an empty name.
    static const char16_t *const names[Vyx4DurationCount] = {
        u"无",       u"64分",       u"32分",       u"32分附点",   u"16分",       u"16分附点",
        u"16分双附点", u"8分",        u"8分附点",    u"8分双附点",   u"8分三附点",   u"4分",
        u"4分附点",   u"4分双附点",   u"4分三附点",   u"2分",        u"2分附点",    u"1分(全音符)",
        u"4条増时线", u"5条増时线",   u"6条増时线",   u"7条増时线"};
    const int i = static_cast<int>(ADuration);
    return i < Vyx4DurationCount ? QString::fromUtf16(names[i]) : QString();
}

QString SetDurationMenu_HintText()
{
    // The examples are fixed text and must agree with the items: "7" is item 6, ordinal 7, "8分";
    // "H" is code 72, item 16, ordinal 17, the whole note. Moving the space item or reordering
    // durations means changing them too.
    return QStringLiteral("括号内是快捷键。比如：\r\n空格键对应4分音符\r\n7键对应8分音符，\r\nH键对应全音符(3条增时线).\r\n……");
}

QRect SetDurationMenu_HintRect()
{
    // The two middle columns have four cells each and end at y 200, so the space below them is
    // free for the hint. The corner is inclusive, hence the - 1: the rectangle is 250 by 230.
    return QRect(QPoint(200, 220), QPoint(450 - 1, 450 - 1));
}

TVyxPopmenu_SetDuration::TVyxPopmenu_SetDuration(QWidget *AOwner, const TVyx4Pitches &APitches,
                                                 TVyx4DurationClickProc AOnItemClick)
    : KvCellPopupMenu(AOwner), FPitches(APitches), Fproc_OnItemClick(std::move(AOnItemClick))
{
    setObjectName(QStringLiteral("TVyxPopmenu_SetDuration"));
    for (int i = 0; i < ItemCount_Durations; ++i) {
        const QString key = SetDurationMenu_ItemKeyChar(i, kDurationSpaceItem);
        AddCell(SetDuration_CellRect(i), key.isEmpty() ? QChar() : key[0], i);
    }
}

TVyx4Duration TVyxPopmenu_SetDuration::ItemDuration(int AIndex)
{
    if (AIndex < 0 || AIndex >= ItemCount_Durations)
        return sdNone;
    // Ordinal 0 is sdNone, which has no item, so item 0 stands for ordinal 1 and item 20 for
    // ordinal 21.
    return static_cast<TVyx4Duration>(AIndex + 1);
}

QString TVyxPopmenu_SetDuration::ItemCaption(int AIndex)
{
    return QStringLiteral("asdf(&%1)").arg(SetDurationMenu_ItemKeyChar(AIndex, kDurationSpaceItem));
}

QString TVyxPopmenu_SetDuration::ItemABCText(int AIndex) const
{
    const TVyx4Duration d = ItemDuration(AIndex);
    if (FPitches.empty() || d == sdNone)
        return QString();
    // A chord shows its first pitch: the item is about the duration, not the pitches.
    return FPitches[0].ToABCText() + Duration_ToABCText(d);
}

void TVyxPopmenu_SetDuration::DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot)
{
    {
        QPainter painter(&ACanvas);
        painter.fillRect(ARect, bHot ? QColor(204, 232, 255) : QColor(Qt::white));
    }
    const QString text = ItemABCText(AIndex);
    // Without pitches there is no note to draw, but the cell still gets its key and name and can
    // be chosen.
    if (!text.isEmpty()) {
        TGPRectF drawn;
        HMI_DrawScoreSnippetOnImage(&ACanvas, kspAtLeft,
                                    TGPPointF(float(ARect.left() + 35), float(ARect.top()) + ARect.height() / 2.0f),
                                    text, QString(), false, nssNormal, 1.0f, MakeColor(0, 0, 0), drawn, false);
    }
    KvCellPopupMenu_DrawSeparator(ACanvas, ARect);
    SetDuration_DrawTextCentredV(ACanvas, font(), ARect.left(), ARect,
                                 QStringLiteral("(%1)").arg(SetDurationMenu_ItemKeyText(AIndex, kDurationSpaceItem)),
                                 Qt::black);
    // Names start 80 pixels into the first three columns and 140 into the wider last one, clear of
    // the notes: item 14's name begins at x 590.
    SetDuration_DrawTextCentredV(ACanvas, font(), ARect.left() + (AIndex <= 13 ? 80 : 140), ARect,
                                 Duration_ToNameText(ItemDuration(AIndex)), Qt::black);
}

void TVyxPopmenu_SetDuration::DrawOver(QImage &ACanvas)
{
    // The hint goes with the last item, into a fixed place of the menu's canvas.
    QPainter painter(&ACanvas);
    QFont f = font();
    f.setPixelSize(20);
    painter.setFont(f);
    painter.setPen(QColor(109, 109, 109));
    QString hint = SetDurationMenu_HintText();
    // Leaves a single line feed for each break, so no carriage return reaches the drawing.
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter.drawText(SetDurationMenu_HintRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hint);
}

void TVyxPopmenu_SetDuration::ItemClick(int AIndex, Qt::KeyboardModifiers)
{
    const TVyx4Duration d = ItemDuration(AIndex);
    // Runs after the menu has closed; held modifier keys make no difference to the duration.
    if (d != sdNone && Fproc_OnItemClick)
        Fproc_OnItemClick(d);
}
