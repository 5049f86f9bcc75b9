// The control's paint path: the off-screen buffer, page background and
// margin bands, and the caret and drop caret drawn onto the window.
#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"

namespace kest {

void TKestRichEditor::DoPaint() {
  TCanvas* window = Canvas();
  if (window == nullptr) return;
  // A caret blink reuses the last buffer: the caret goes over its copy.
  if (FCaretUpdate && FBuffer) {
    PaintBuffer();
  } else {
    // HideSelection: no selection shows while the window has no focus.
    FHideSelection = HideSelection && !HasFocus();
    PaintDocument();
    FHideSelection = false;
  }
  if (FDoCaret && HasFocus()) DrawCaret(*window);
  if (!FPreedit.empty()) DrawPreedit(*window);
  if (FDragCaret.Element != nullptr) DrawDragCaret(*window);
}

void TKestRichEditor::DoRefresh() {
  FCaretUpdate = false;
  FDoCaret = true;
  TKestRichEditorBase::DoRefresh();
}

TCanvas* TKestRichEditor::PrepareBuffer() {
  if (!FBuffer && Host() != nullptr) FBuffer = Host()->CreateBitmap();
  if (!FBuffer) return Canvas();
  FBuffer->SetSize(GetVisibleWidth(), GetVisibleHeight());
  return &FBuffer->Canvas();
}

void TKestRichEditor::PaintBuffer() {
  TCanvas* window = Canvas();
  if (FBuffer && window != nullptr) window->Draw(GetContentOffset(), GetContentOffset(), *FBuffer);
}

bool TKestRichEditor::HasFocus() const { return Host() != nullptr && Host()->HasFocus(); }

void TKestRichEditor::DrawBackground(TCanvas& canvas) {
  const TPageMargin& margin = FPageMargin;
  const TRect rect{margin.Horizontal(), -TopLeft().Y + margin.Vertical(), ClientWidth() - margin.RightIndent(),
                   ClientHeight()};
  canvas.Brush = {Color, TBrushStyle::bsSolid};
  canvas.Pen = {Color, 1, TPenStyle::psSolid};
  canvas.Rectangle(rect);
  if (OnDrawBackground) OnDrawBackground(canvas, rect);
}

void TKestRichEditor::DrawPageMargins(TCanvas& canvas) {
  const TPageMargin& margin = FPageMargin;
  const int width = ClientWidth();
  const int height = ClientHeight();
  canvas.Brush = {margin.Color(), TBrushStyle::bsSolid};
  canvas.Pen = {margin.Color(), 1, TPenStyle::psSolid};
  // The bands stay fixed while the content scrolls under them.
  if (margin.Vertical() > 0) canvas.FillRect({0, 0, width, margin.Vertical()});
  if (margin.Horizontal() > 0) canvas.FillRect({0, 0, margin.Horizontal(), height});
  if (margin.RightIndent() > 0) canvas.FillRect({width - margin.RightIndent(), 0, width, height});
}

void TKestRichEditor::DrawCaret(TCanvas& canvas) {
  if (ReadOnly) return;
  // The caret is as tall as the height probe in the font of the text it
  // stands in, and stands on the line's common baseline.
  const TREElement* nearest = NearestContentElement(FCaret.Element, false);
  const TREElement* source = nearest != nullptr ? nearest : PreviousElement(FCaret.Element);
  const TFont& from = source != nullptr ? source->Style().Font : Font;
  TFont font;
  font.Name = from.Name;
  font.Height = from.Height;
  if (font.Size() == 0) font.SetSize(8);
  font.Height = Round(font.Height * ZoomFactor);
  canvas.Font = font;
  const int h = canvas.TextHeight(std::u16string(kHeightProbe));
  const int d = FCaret.Descent - canvas.GetTextMetrics().tmDescent;
  if (FCaret.XY.Y + h <= 0) return;  // the placeholder keeps an unplaced caret away
  const TPoint topLeft = TopLeft();
  const int x = FCaret.XY.X - topLeft.X;
  const int bottom = FCaret.XY.Y + FCaret.LH - topLeft.Y;
  canvas.Pen = {FCaret.Color, 2, TPenStyle::psSolid};
  canvas.MoveTo(x, bottom - d - 1);
  canvas.LineTo(x, bottom - h - d);
}

// The input method's composition, underlined at the caret in the typing
// font; it is not part of the document until committed.
void TKestRichEditor::DrawPreedit(TCanvas& canvas) {
  const TRect caret = CaretRect();
  TFont font = FCaret.Element != nullptr ? FCaret.Element->Style().Font : Font;
  if (font.Size() == 0) font.SetSize(8);
  font.Height = Round(font.Height * ZoomFactor);
  font.Style.Include(TFontStyle::fsUnderline);
  canvas.Font = font;
  const int width = canvas.TextWidth(FPreedit);
  const int height = canvas.TextHeight(FPreedit);
  const int top = caret.Bottom - height;
  canvas.Brush = {Color, TBrushStyle::bsSolid};
  canvas.FillRect({caret.Left, top, caret.Left + width, caret.Bottom});
  canvas.TextOut(caret.Left, top, FPreedit);
}

void TKestRichEditor::DrawDragCaret(TCanvas& canvas) {
  const TPoint topLeft = TopLeft();
  const int top = FDragCaret.XY.Y - topLeft.Y;
  if (top < 0 || FDragCaret.XY.Y + FDragCaret.LH - topLeft.Y > Height()) return;
  const int x = FDragCaret.XY.X - topLeft.X;
  canvas.Pen = {FCaret.Color, 2, TPenStyle::psSolid};
  canvas.MoveTo(x, top + 1);
  canvas.LineTo(x, top + FDragCaret.LH - 1);
}

}  // namespace kest
