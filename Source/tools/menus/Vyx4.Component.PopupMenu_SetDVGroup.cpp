/*
 * Lays out rhythm patterns as menu cells and reports either the chosen index or a close without a
 * choice. The constructor makes one cell per text, with the cell index equal to the text's index,
 * so drawing and the callback share it. ItemClick sets FbChosen, which hideEvent consults later,
 * because the menu hides before the choice is known.
 */
#include "tools/menus/Vyx4.Component.PopupMenu_SetDVGroup.h"

#include "dialogs/Vyx4.HMI.Common.h"
#include "tools/menus/Vyx4.Component.PopupMenu_SetDuration.h"

#include <QPainter>
#include <QTimer>

QString SetDVGroupMenu_MeterPrefix(TVyx4UCDV AUCDV)
{
    switch (AUCDV) {
    case dvgiuc4thDot: return QStringLiteral("6/8{C:0.05,None} ");
    case dvgiuc8th: return QStringLiteral("3/8{C:0.05,None} ");
    case dvgiuc4th: break;
    }
    return QString();
}

TVyxPopmenu_SetDVGroup::TVyxPopmenu_SetDVGroup(QWidget *AOwner, const QStringList &AABCTexts,
                                               const QString &AMeterPrefix, TVyx4DVGroupClickProc AOnItemClick)
    : KvCellPopupMenu(AOwner), FABCTexts(AABCTexts), FMeterPrefix(AMeterPrefix),
      Fproc_OnItemClick(std::move(AOnItemClick))
{
    setObjectName(QStringLiteral("PopupMenuForSetDVGroup"));
    for (int i = 0; i < FABCTexts.size(); ++i) {
        const QString key = ItemKeyChar(i);
        // Cells fill a column downwards before the next begins: item 7 is in column 1, row 1, at
        // (140, 50), with key "8".
        AddCell(QRect(ItemColumn(i) * ItemWidth, (i % ItemsPerColumn) * ItemHeight, ItemWidth, ItemHeight),
                key.isEmpty() ? QChar() : key[0], i);
    }
}

QString TVyxPopmenu_SetDVGroup::ItemKeyChar(int AIndex)
{
    // No item of this menu is the space bar's.
    return SetDurationMenu_ItemKeyChar(AIndex, -1);
}

QString TVyxPopmenu_SetDVGroup::ItemCaption(int AIndex)
{
    return QStringLiteral("asdf(&%1)").arg(ItemKeyChar(AIndex));
}

QString TVyxPopmenu_SetDVGroup::ItemABCText(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FABCTexts.size())
        return QString();
    return FMeterPrefix + FABCTexts[AIndex];
}

void TVyxPopmenu_SetDVGroup::DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot)
{
    {
        QPainter painter(&ACanvas);
        painter.fillRect(ARect, bHot ? QColor(204, 232, 255) : QColor(Qt::white));
    }
    TGPRectF drawn;
    // The score starts 35 pixels in, leaving that strip for the key label, and is placed at
    // mid-height: y 75 for item 1.
    HMI_DrawScoreSnippetOnImage(&ACanvas, kspAtLeft,
                                TGPPointF(float(ARect.left() + 35), float(ARect.top()) + ARect.height() / 2.0f),
                                ItemABCText(AIndex), QString(), false, nssNormal, 1.0f, MakeColor(0, 0, 0), drawn,
                                false);
    KvCellPopupMenu_DrawSeparator(ACanvas, ARect);
    QPainter painter(&ACanvas);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(ARect.left(), ARect.top(), 35, ARect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("(%1)").arg(SetDurationMenu_ItemKeyText(AIndex, -1)));
}

void TVyxPopmenu_SetDVGroup::ItemClick(int AIndex, Qt::KeyboardModifiers)
{
    // Set before the callback and even when there is none, so the delayed test in hideEvent sees
    // the choice.
    FbChosen = true;
    if (AIndex >= 0 && AIndex < FABCTexts.size() && Fproc_OnItemClick)
        Fproc_OnItemClick(AIndex);
}

void TVyxPopmenu_SetDVGroup::hideEvent(QHideEvent *AEvent)
{
    KvCellPopupMenu::hideEvent(AEvent);
    // A chosen item closes the menu before its choice runs: whether the close came without
    // a choice is known only once the event that closed it is done.
    if (!FbChosen)
        QTimer::singleShot(0, this, [this] {
            // Tested again when the timer fires: by then ItemClick may have run or the menu may be
            // open again. With this as the timer's context, the call is dropped if the menu is
            // destroyed first.
            if (!FbChosen && !isVisible() && Fproc_OnCloseWithoutChoice)
                Fproc_OnCloseWithoutChoice();
        });
}
