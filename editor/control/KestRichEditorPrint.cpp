// Printing and rendering the whole document onto another canvas.
#include "editor/control/KestRichEditor.h"

namespace kest {

bool TKestRichEditor::Print(IPrinter& printer) {
  if (!printer.BeginDoc()) return false;
  // Both stay set only for the render: FIsPrinting makes RenderTo take margins of a twentieth, 100
  // on a 2000-wide page, and FPrinter is what it calls for new pages.
  FIsPrinting = true;
  FPrinter = &printer;
  TCanvas& canvas = printer.Canvas();
  PaintTo(canvas, canvas.ClipRect());
  FPrinter = nullptr;
  FIsPrinting = false;
  return printer.EndDoc();
}

bool TKestRichEditor::Print() {
  if (FServices == nullptr) return false;
  const std::unique_ptr<IPrinter> printer = FServices->DefaultPrinter();
  return printer != nullptr && Print(*printer);
}

void TKestRichEditor::PaintTo(TCanvas& canvas, const TRect& rect) { RenderTo(canvas, rect, false); }

// Runs PaintTo's walk without drawing; the height excludes the top margin.
int TKestRichEditor::CalcHeight(TCanvas& canvas, const TRect& rect) { return RenderTo(canvas, rect, true); }

}  // namespace kest
