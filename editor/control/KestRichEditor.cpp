// The editor control: construction and defaults.
#include "editor/control/KestRichEditor.h"

namespace kest {

std::u16string TKestRichEditor::Version() { return u"" KEST_VERSION; }

TKestRichEditor::TKestRichEditor() {
  Color = clWhite;
  FCacheFont.SetSize(1);
  SetTabStop(true);
  SetCursor(crIBeam);
  CreateActions();
}

}  // namespace kest
