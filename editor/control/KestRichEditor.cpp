// The editor control: construction and defaults.
#include "KestRichEditor.h"

namespace kest {

TKestRichEditor::TKestRichEditor() {
  Color = clWhite;
  FCacheFont.SetSize(1);
  SetTabStop(true);
  SetCursor(crIBeam);
  CreateActions();
}

}  // namespace kest
