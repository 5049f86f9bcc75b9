// The commands of the editor's key map and the table that binds keys to
// them. The key handler looks a key up here; the public widget's slots run
// the same commands directly.
#pragma once

#include <cstdint>

#include "editor/platform/EnumSet.h"

namespace kest {

// The four classes the key handler reduces the modifier keys to: Shift
// (with or without Alt), Shift+Ctrl, Ctrl without Alt, and none (which
// includes Alt alone and Ctrl+Alt).
enum class TKeyModifier : uint8_t { kmNone, kmShift, kmCtrl, kmShiftCtrl };

enum class TEditorCommand : uint8_t {
  ecNone,
  // Caret moves; the Select forms extend the selection instead.
  ecCharLeft,
  ecCharRight,
  ecWordLeft,
  ecWordRight,
  ecSelectCharLeft,
  ecSelectCharRight,
  ecSelectWordLeft,
  ecSelectWordRight,
  ecLineUp,
  ecLineDown,
  ecSelectLineUp,
  ecSelectLineDown,
  ecLineStart,
  ecLineEnd,
  ecSelectLineStart,
  ecSelectLineEnd,
  ecDocumentStart,
  ecDocumentEnd,
  ecSelectDocumentStart,
  ecSelectDocumentEnd,
  ecPageUp,
  ecPageDown,
  ecSelectPageUp,
  ecSelectPageDown,
  // Editing and the clipboard.
  ecDelete,
  ecDeleteWordLeft,   // Ctrl+Backspace: to the start of the word before the caret
  ecDeleteWordRight,  // Ctrl+Delete: to the start of the next word
  ecCopyAndDelete,  // Shift+Delete: the selection to the clipboard, then deleted
  ecCopy,
  ecCut,
  ecPaste,
  ecSelectAll,
  ecUndo,
  ecRedo,
  // Formatting of the selection (or of what is typed next).
  ecBold,
  ecItalic,
  ecUnderline,
  ecAlignLeft,
  ecAlignCenter,
  ecAlignRight,
};

// Whether command moves the caret or a selection end and nothing else.
[[nodiscard]] bool IsNavigation(TEditorCommand command) noexcept;
// Whether command formats (and so keeps the typing format it sets).
[[nodiscard]] bool IsFormatting(TEditorCommand command) noexcept;

// The command a key (a virtual key code) with modifier runs; ecNone for a
// key the map does not hold.
[[nodiscard]] TEditorCommand CommandForKey(uint16_t key, TKeyModifier modifier) noexcept;

}  // namespace kest
