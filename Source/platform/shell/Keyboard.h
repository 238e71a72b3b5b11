// Keyboard modifier state as the class library reports it (a set of bits), and the
// virtual-key code of a Qt key.
#pragma once

#include <Qt>

#include <cstdint>

namespace plat::shell {

// TShiftState: a set of modifier keys (bits ssShift 1, ssAlt 2, ssCtrl 4).
using TShiftState = uint8_t;
enum : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The set held in Qt's modifier flags. Qt::ControlModifier is the Ctrl key on Linux.
TShiftState ShiftStateFromModifiers(Qt::KeyboardModifiers AModifiers);

// The modifier keys held now, from the window system's keyboard state.
TShiftState GetShiftState();

// The virtual-key code of a Qt key (Qt::Key): letters and digits as their capitals and
// digits, F1 to F24, the editing and navigation keys and the punctuation keys of a US
// layout (a shifted symbol gives its key's code: ":" is the ";" key); 0 for a key
// without one.
uint16_t VirtualKeyOf(int AQtKey);

} // namespace plat::shell

using plat::shell::TShiftState;
using plat::shell::ssShift;
using plat::shell::ssAlt;
using plat::shell::ssCtrl;
