// Qt key and mouse translation tables.
#include "editor/control/qt/QtInput.h"

namespace kest {

// Letters, digits and function keys are mapped by offset, which relies on both sides numbering
// them consecutively; the rest go through the switch. A result of 0 means the key has no virtual
// key here.
uint16_t VirtualKeyFromQt(int qtKey) {
  using namespace VirtualKeys;
  // Key_C is two past Key_A, so it gives 'A' + 2 = 'C'.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint16_t>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>('0' + (qtKey - Qt::Key_0));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab. Both become VK_TAB, and Shift is told apart by the
    // modifiers from ShiftStateFromQt.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    // Key_Enter is the keypad's key; it is not distinguished from Return.
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    // VK_MENU is the Alt key; the context menu key is VK_APPS, further down.
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return 0;
  }
}

// Merges two Qt flag sets into one state. Callers without mouse information pass Qt::NoButton,
// which leaves the three button items clear. The Meta modifier is not carried over.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s;
  s.Set(TShiftStateItem::ssShift, modifiers.testFlag(Qt::ShiftModifier));
  s.Set(TShiftStateItem::ssAlt, modifiers.testFlag(Qt::AltModifier));
  s.Set(TShiftStateItem::ssCtrl, modifiers.testFlag(Qt::ControlModifier));
  s.Set(TShiftStateItem::ssLeft, buttons.testFlag(Qt::LeftButton));
  s.Set(TShiftStateItem::ssRight, buttons.testFlag(Qt::RightButton));
  s.Set(TShiftStateItem::ssMiddle, buttons.testFlag(Qt::MiddleButton));
  return s;
}

std::optional<TMouseButton> MouseButtonFromQt(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    // Other buttons, such as back and forward, have no counterpart, so callers must check for an
    // empty result.
    default: return std::nullopt;
  }
}

Qt::CursorShape CursorShapeFromCursor(TCursor cursor) {
  switch (cursor) {
    case crIBeam: return Qt::IBeamCursor;
    case crCross: return Qt::CrossCursor;
    // Qt names diagonals by slant: BDiag runs like "/", from north-east to south-west, and FDiag
    // like "\".
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop: return Qt::ForbiddenCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Any cursor not listed above shows as the arrow.
    default: return Qt::ArrowCursor;
  }
}

}  // namespace kest
