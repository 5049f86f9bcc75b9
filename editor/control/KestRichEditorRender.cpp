// Rendering the whole document onto another canvas (printing, PaintTo,
// CalcHeight): every line from the top, at the canvas's resolution, without
// selection, caret or scroll offset.
#include <vector>

#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

// The layout records of the screen, kept across a render: the render walk
// writes positions of another device, and the next screen paint starts its
// clipped walk, and hit testing reads, from these records.
struct TScreenRecords {
  struct TItem {
    TPoint XY, XYE;
    int LH = 0;
    double DPIratio = 0;
  };
  std::vector<TItem> Items;
  TPoint CaretXY;
  int CaretLH = 0, CaretDescent = 0, CaretBaseLine = 0;
  TColor CaretColor = clBlack;

  void Save(const TContext& context, const TCaret& caret) {
    Items.reserve(context.Content.size());
    for (const auto& e : context.Content) {
      const auto* graphic = dynamic_cast<const TCustomGraphicElement*>(e.get());
      Items.push_back({e->XY, e->XYE, e->LH, graphic != nullptr ? graphic->DPIratio : 0});
    }
    CaretXY = caret.XY;
    CaretLH = caret.LH;
    CaretDescent = caret.Descent;
    CaretBaseLine = caret.BaseLine;
    CaretColor = caret.Color;
  }
  void Restore(TContext& context, TCaret& caret) const {
    for (size_t i = 0; i < Items.size() && i < context.Content.size(); ++i) {
      TREElement& e = *context.Content[i];
      e.XY = Items[i].XY;
      e.XYE = Items[i].XYE;
      e.LH = Items[i].LH;
      if (auto* graphic = dynamic_cast<TCustomGraphicElement*>(&e)) graphic->DPIratio = Items[i].DPIratio;
    }
    caret.XY = CaretXY;
    caret.LH = CaretLH;
    caret.Descent = CaretDescent;
    caret.BaseLine = CaretBaseLine;
    caret.Color = CaretColor;
    caret.NextLine = false;
  }
};

}  // namespace

int TKestRichEditor::RenderTo(TCanvas& canvas, const TRect& rect, bool measureOnly) {
  FDoCaret = false;
  FIsPainting = true;
  TScreenRecords screen;
  screen.Save(FContext, FCaret);
  // The selection is put aside silently: nobody is told it changed.
  auto selectionChanged = std::move(FSelection.OnChange);
  FSelection.OnChange = nullptr;
  TSelection kept;
  kept.Assign(FSelection);
  FSelection.SetFromElement(nullptr);
  FSelection.SetToElement(nullptr);
  FHideSelection = true;
  FRenderPass = true;
  NormalizePaintSelection();
  DPIratio = canvas.PixelsPerInchX() / 96.0;

  int width = rect.Width();
  int height = rect.Height();
  int marginLeft = rect.Left;
  int marginTop = rect.Top;
  if (FIsPrinting) {
    marginLeft = width / 20;
    marginTop = height / 20;
  }
  width -= 2 * marginLeft;
  height -= 2 * marginTop;

  const int count = ElementCount();
  int y = marginTop;
  TLineStart at;
  while (at.Index < count) {
    const TLineInfo info = CalcLine(canvas, 0, at, width, -1);
    const int lineHeight = Round(info.Height * DPIratio);
    // A line that would pass the printable height starts a new page, so no
    // line is cut at the page's foot; a line taller than a page starts one
    // and is cut by it.
    if (FPrinter != nullptr && FIsPrinting && FPaintClip && y > marginTop && y + lineHeight > marginTop + height) {
      FPrinter->NewPage();
      y = marginTop;
    }
    int x = GetLeftMargin() + marginLeft;
    if (info.Alignment == taRightJustify) x += width - info.Extent - 1;
    else if (info.Alignment == taCenter) x += (width - info.Extent - 1) / 2;
    else x += canvas.ClipRect().Left;
    if (FCaret.NextLine) {
      FCaret.XY.Y = y;
      FCaret.LH = info.Height;
      FCaret.NextLine = false;
    }
    DrawLine(canvas, x, !measureOnly, info.MaxSubOffset, info.MaxDescent, info.Height, width + x, at.Word, at.Index, y,
             info.EndIndex, info.EndWord, at.Offset);
    y += lineHeight;
    at = NextLineStart(at, info);
  }

  screen.Restore(FContext, FCaret);
  FSelection.Assign(kept);
  FSelection.OnChange = std::move(selectionChanged);
  FHideSelection = false;
  FRenderPass = false;
  FIsPainting = false;
  DPIratio = 1;
  DoRefresh();
  FDoCaret = true;
  return y - marginTop;
}

}  // namespace kest
