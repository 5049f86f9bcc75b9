// The editor control's page painting.
#include "KestRichEditor.h"

namespace kest {

TKestRichEditor::TKestRichEditor() {
  Color = clWhite;
  FCacheFont.SetSize(1);
  SetTabStop(true);
}

void TKestRichEditor::DoPaint() {
  TCanvas* canvas = Canvas();
  canvas->Brush = TBrush{Color, TBrushStyle::bsSolid};
  canvas->FillRect(canvas->ClipRect());
}

}  // namespace kest
