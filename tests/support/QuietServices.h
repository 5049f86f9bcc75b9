// A window for tests that need the editor's services and none of their
// effects: every call does nothing. Tests derive from it and override what
// they watch.
#pragma once

#include "editor/control/EditorServices.h"

namespace kest::testing {

class TQuietServices : public IEditorServices {
 public:
  void SetCaretTimer(bool, int) override {}
  void SetFocus() override {}
  void UpdateNow() override {}
  void SetMouseCapture(bool) override {}
  void CancelHint() override {}
  [[nodiscard]] TShiftState KeyboardShiftState() const override { return {}; }
  bool OpenURL(const std::u16string&) override { return false; }
};

}  // namespace kest::testing
