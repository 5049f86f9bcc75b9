// Translation of Qt's keys, modifiers and buttons into the control's virtual
// key codes, shift states and mouse buttons.
#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

#include "editor/frame/InputTypes.h"

namespace kest {

// The virtual key code of a Qt key, or 0 for keys without one.
uint16_t VirtualKeyFromQt(int qtKey);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
std::optional<TMouseButton> MouseButtonFromQt(Qt::MouseButton button);
Qt::CursorShape CursorShapeFromCursor(TCursor cursor);

}  // namespace kest
