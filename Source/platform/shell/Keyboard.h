// Keyboard modifier state as the class library reports it: a set of bits.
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

} // namespace plat::shell

using plat::shell::TShiftState;
using plat::shell::ssShift;
using plat::shell::ssAlt;
using plat::shell::ssCtrl;
