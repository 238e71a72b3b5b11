#include "platform/shell/Keyboard.h"

#include <QGuiApplication>

namespace plat::shell {

TShiftState ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers)
{
    TShiftState s = 0;
    if (AModifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (AModifiers & Qt::AltModifier)
        s |= ssAlt;
    if (AModifiers & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

TShiftState GetShiftState()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 0;
    return ShiftStateFromModifiers(QGuiApplication::queryKeyboardModifiers());
}

} // namespace plat::shell
