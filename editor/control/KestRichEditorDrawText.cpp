// Drawing one word of a text run: font, colours, link style, shown case,
// sub- and superscript, highlight, merge fields, the selection split and
// the spelling zigzag.
#include <algorithm>

#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"
#include "editor/engine/TextCase.h"

namespace kest {

namespace {

using namespace DrawTextFlags;
// Single-line text on the bottom of its box.
constexpr unsigned kTextFlags = DT_EDITCONTROL | DT_NOPREFIX | DT_EXTERNALLEADING | DT_SINGLELINE | DT_BOTTOM;

void RunBrush(TCanvas& canvas, const TREElement& run) {
  canvas.Brush = run.Style().Color == clNone ? TBrush{clWhite, TBrushStyle::bsClear} : TBrush{run.Style().Color, TBrushStyle::bsSolid};
}

// Highlight paints on yellow; a merge field on silver in black, whatever
// else it carries.
void MarkBrush(TCanvas& canvas, const TREElement& run) {
  if (run.Style().Highlight) canvas.Brush = {clYellow, TBrushStyle::bsSolid};
  if (!run.Style().MergeRef.empty()) {
    canvas.Brush = {clSilver, TBrushStyle::bsSolid};
    canvas.Font.Color = clBlack;
  }
}

}  // namespace

void TKestRichEditor::DrawErrorMark(TCanvas& canvas, int x, TColor color, int y, int width) {
  // The phase follows the absolute x, so the marks of neighbouring words join.
  int i = x / 2 * 2;
  int e = i % 4 == 0 ? 2 : 0;
  canvas.Pen = {color, 1, TPenStyle::psSolid};
  canvas.MoveTo(i, y + e - 1);
  while (i < x + width) {
    e = 2 - e;
    i += 2;
    canvas.LineTo(i, y + e - 1);
  }
}

void TKestRichEditor::DrawElement(TCanvas& canvas, TREElement* element, bool hasSpace, int charOffset,
                                  const std::u16string& word, int maxSub, int maxDescent, int lineHeight,
                                  int rightLimit, int y, int x) {
  if (auto* run = dynamic_cast<TTextElement*>(element)) {
    DrawTextWord(canvas, *run, hasSpace, charOffset, word, maxSub, maxDescent, lineHeight, rightLimit, y, x);
    return;
  }
  RecordSelectionPoints(element, lineHeight, y, x);
  if (auto* bullet = dynamic_cast<TBulletElement*>(element)) {
    DrawBullet(canvas, *bullet, maxSub, lineHeight, y, x);
  } else if (auto* rule = dynamic_cast<TLineElement*>(element)) {
    // A rule runs across the whole line from the canvas's left edge.
    canvas.Pen = {rule->Style().Color, rule->Width, rule->PenStyle};
    canvas.MoveTo(0, y + lineHeight / 2);
    canvas.LineTo(rightLimit, y + lineHeight / 2);
  } else if (auto* graphic = dynamic_cast<TCustomGraphicElement*>(element)) {
    DrawGraphic(canvas, *graphic, maxDescent, lineHeight, y, x);
  }
}

void TKestRichEditor::DrawTextWord(TCanvas& canvas, TTextElement& run, bool hasSpace, int charOffset,
                                   const std::u16string& word, int maxSub, int maxDescent, int lineHeight,
                                   int rightLimit, int y, int x) {
  if (word.empty()) return;
  const bool isLink = !run.Style().URL.empty();
  // The default colour is left to the canvas: the palette's text on screen,
  // black on a printer.
  const TColor textColor = StoredTextColor(run.Style().TextColor);
  const TColor runColor = isLink ? URLColor : textColor;
  canvas.Font = run.Style().Font;
  canvas.Font.Color = runColor;
  if (ZoomFactor != 1) canvas.Font.Height = Round(canvas.Font.Height * ZoomFactor);
  if (isLink && URLUnderline) canvas.Font.Style.Include(TFontStyle::fsUnderline);
  canvas.Font.Charset = static_cast<TFontCharset>(run.Style().FontCharset);

  // Bottom-aligned in a box of the line's height, so runs in different fonts
  // share the baseline lineHeight - maxDescent below the line's top.
  const TTextMetric tm = canvas.GetTextMetrics();
  const int top = y + tm.tmDescent + tm.tmExternalLeading - maxDescent;
  TRect rect{x, top, std::min(x + 65535, rightLimit), top + lineHeight};
  const int quarter = Round(run.TH / 4.0);
  if (run.Style().Baseline == tbRegular && maxSub > 0) rect.Bottom -= quarter;
  if (run.Style().Baseline == tbSuperScript) rect.Bottom -= maxSub > 0 ? 2 * quarter : quarter;

  std::u16string shown = word;
  if (run.StyleTag == 1) shown = UpperCase(std::move(shown));
  if (run.StyleTag == 2) shown = LowerCase(std::move(shown));

  auto drawPiece = [&](const std::u16string& piece) {
    canvas.DrawText(piece, rect, kTextFlags);
    const int width = canvas.TextWidth(piece);
    if (run.Error) DrawErrorMark(canvas, rect.Left, clRed, rect.Bottom, width);
    if (run.Line) {
      canvas.Pen = {clBlack, 1, TPenStyle::psSolid};
      canvas.MoveTo(rect.Left, rect.Bottom);
      canvas.LineTo(rightLimit, rect.Bottom);
    }
    return width;
  };

  const int length = static_cast<int>(word.size()) - (hasSpace ? 1 : 0);
  const bool selected = run.Selected && !FHideSelection && !(run.SelFrom != -1 && run.SelFrom >= charOffset + length) &&
                        !(run.SelTo != -1 && charOffset >= run.SelTo);
  if (!selected) {
    RunBrush(canvas, run);
    MarkBrush(canvas, run);
    rect.Top = rect.Bottom - Round((rect.Bottom - rect.Top) * DPIratio);
    drawPiece(shown);
    return;
  }

  // Before, inside and after the selection.
  std::u16string before;
  std::u16string inside = shown;
  std::u16string after;
  if (charOffset < run.SelTo && run.SelTo <= charOffset + length) {
    const size_t cut = static_cast<size_t>(run.SelTo - charOffset);
    after = shown.substr(cut);  // the extra space goes with it
    inside = shown.substr(0, cut);
  }
  if (charOffset < run.SelFrom && run.SelFrom < charOffset + length) {
    const size_t cut = static_cast<size_t>(run.SelFrom - charOffset);
    before = inside.substr(0, cut);
    inside = inside.substr(cut);
  }
  const TREElement* from = FSelection.FromElement();
  const TREElement* to = FSelection.ToElement();
  const bool forward = IndexOfElement(from) < IndexOfElement(to) ||
                       (from == to && FSelection.ToChar() >= FSelection.FromChar());

  RunBrush(canvas, run);
  canvas.Font.Color = runColor;
  if (!before.empty()) {
    MarkBrush(canvas, run);
    rect.Left += drawPiece(before);
  }
  canvas.Brush = {SelectionColor, TBrushStyle::bsSolid};
  canvas.Font.Color = SelectionTextColor;
  if (forward ? (&run == from && FSelection.FromChar() >= charOffset)
              : (&run == to && FSelection.ToChar() >= charOffset))
    FSelection.FromXY = {rect.Left, rect.Top};
  if (!inside.empty()) rect.Left += drawPiece(inside);
  if (forward ? (&run == to && charOffset < FSelection.ToChar()) : (&run == from && charOffset < FSelection.FromChar()))
    FSelection.ToXY = {rect.Left, rect.Bottom};
  RunBrush(canvas, run);
  canvas.Font.Color = runColor;
  if (!after.empty()) {
    MarkBrush(canvas, run);
    drawPiece(after);
  }
}

}  // namespace kest
