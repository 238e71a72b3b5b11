/*
 * Lays out 35 pitch cells, draws each as a score snippet and turns a click into a pitch for the
 * caller's callback. The cell index ties it together: the constructor derives the cell's place
 * from it, ItemPitch its digit and octave, ItemKeyChar its key. The globals are read at the moment
 * a cell is drawn or clicked, so a caller sets them before the shared menu pops up.
 */
#include "tools/menus/Vyx4.SelectPitchMenu.h"

#include "dialogs/Vyx4.HMI.Common.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

TVyx4SelectPitchProc SelectPitchMenu_OnSelectPitch;
int32_t SelectPitchMenu_UserData = 0;
bool SelectPitchMenu_bShowKeyLabels = false;

namespace {

// By digit, from two octaves up to two down.
const char16_t kSelectPitchKeys[TVyx4SelectPitchMenu::ItemCount_Pitches] = {
    u'8', u'1', u'Q', u'A', u'Z', u'9', u'2', u'W', u'S', u'X', u'0', u'3', u'E', u'D', u'C', u'-', u'4', u'R',
    u'F', u'V', u'=', u'5', u'T', u'G', u'B', 0,    u'6', u'Y', u'H', u'N', 0,    u'7', u'U', u'J', u'M'};

// The QPointer turns null when the menu is destroyed by other means. SelectPitch_Free then deletes
// null, which does nothing, and the next SelectPitchMenu() makes a new menu.
QPointer<TVyx4SelectPitchMenu> &SelectPitch_Instance()
{
    static QPointer<TVyx4SelectPitchMenu> instance;
    return instance;
}

void SelectPitch_Free()
{
    delete SelectPitch_Instance().data();
}

} // namespace

TVyx4SelectPitchMenu::TVyx4SelectPitchMenu(QWidget *AOwner) : KvCellPopupMenu(AOwner)
{
    setObjectName(QStringLiteral("TVyx4SelectPitchMenu"));
    // Column by column, five cells each: index 7 lands in column 1, row 2, at (40, 70). ItemPitch
    // splits the index the same way, so the two have to change together.
    for (int i = 0; i < ItemCount_Pitches; ++i)
        AddCell(QRect((i / 5) * 40, (i % 5) * 35, 40, 35), QChar(kSelectPitchKeys[i]), i);
}

TrecVyx4Pitch TVyx4SelectPitchMenu::ItemPitch(int AIndex, TVyx4Accidental AAccidental)
{
    TrecVyx4Pitch pitch;
    if (AIndex < 0 || AIndex >= ItemCount_Pitches) {
        pitch.SetToInvalid();
        return pitch;
    }
    // Index 7 gives digit 7 / 5 + 1 = 2 and octave 2 - 7 % 5 = 0.
    pitch.Initialize_ToNormalPitch(static_cast<TVyx4Digit>(AIndex / 5 + 1), 2 - AIndex % 5, AAccidental);
    return pitch;
}

QString TVyx4SelectPitchMenu::ItemKeyChar(int AIndex)
{
    if (AIndex < 0 || AIndex >= ItemCount_Pitches || kSelectPitchKeys[AIndex] == 0)
        return QString();
    return QString(QChar(kSelectPitchKeys[AIndex]));
}

QString TVyx4SelectPitchMenu::ItemCaption(int AIndex)
{
    const QString key = ItemKeyChar(AIndex);
    return key.isEmpty() ? QString() : QStringLiteral("asdf&") + key;
}

void TVyx4SelectPitchMenu::DrawItem(QImage &ACanvas, int AIndex, const QRect &ARect, bool bHot)
{
    {
        // The block ends this painter before the image is handed on, since an image takes one
        // active painter at a time.
        QPainter painter(&ACanvas);
        painter.fillRect(ARect, bHot ? QColor(204, 232, 255) : QColor(Qt::white));
    }
    TGPRectF drawn;
    HMI_DrawScoreSnippetOnImage(&ACanvas, kspAtLeft,
                                TGPPointF(float(ARect.left() + 25), float(ARect.top()) + ARect.height() / 2.0f),
                                ItemPitch(AIndex).ToABCText(), QString(), false, nssNormal, 1.0f, MakeColor(0, 0, 0),
                                drawn, false);
    KvCellPopupMenu_DrawSeparator(ACanvas, ARect);
    if (SelectPitchMenu_bShowKeyLabels) {
        QPainter painter(&ACanvas);
        painter.setFont(font());
        painter.setPen(Qt::black);
        painter.drawText(ARect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QStringLiteral("(%1)").arg(ItemKeyChar(AIndex)));
    }
}

void TVyx4SelectPitchMenu::ItemClick(int AIndex, Qt::KeyboardModifiers AModifiers)
{
    if (!SelectPitchMenu_OnSelectPitch)
        return;
    // Shift is tested first, so it wins when both keys are held.
    TVyx4Accidental accidental = ssNone;
    if (AModifiers & Qt::ShiftModifier)
        accidental = ssSharp;
    else if (AModifiers & Qt::AltModifier)
        accidental = ssFlat;
    SelectPitchMenu_OnSelectPitch(SelectPitchMenu_UserData, ItemPitch(AIndex, accidental));
}

TVyx4SelectPitchMenu &SelectPitchMenu()
{
    QPointer<TVyx4SelectPitchMenu> &instance = SelectPitch_Instance();
    if (!instance) {
        instance = new TVyx4SelectPitchMenu();
        // Widgets must go before the application does.
        qAddPostRoutine(SelectPitch_Free);
    }
    return *instance;
}
