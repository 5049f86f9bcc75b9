// A canvas with a box font and no device, for tests of layout and painting:
// every character advances by the font's pixel size, and every drawing call
// is written to a log that tests compare.
#pragma once

#include <string>
#include <vector>

#include "editor/platform/Canvas.h"

namespace kest {

// Metrics: pixel size P = |Font.Height|, or 11 when the height is 0 (8 points
// at 96 dpi). Each code point advances by P (a surrogate pair counts once);
// descent is P / 5, ascent P - descent, so a line is P pixels high.
class TFixedMetricsCanvas : public TCanvas {
 public:
  explicit TFixedMetricsCanvas(TRect clipRect = {0, 0, 1000, 1000}, int pixelsPerInch = 96);

  static int PixelSize(const TFont& font) noexcept;

  int TextWidth(const std::u16string& text) override;
  int TextHeight(const std::u16string& text) override;
  TTextMetric GetTextMetrics() override;
  std::vector<int> GetTextExtentExPoint(const std::u16string& text) override;

  void TextOut(int x, int y, const std::u16string& text) override;
  void FillRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void Ellipse(const TRect& rect) override;
  void LineTo(int x, int y) override;
  // Pictures of format pfNone or pfUnknown count as undecodable.
  bool Draw(int x, int y, const TGDIPPicture& picture) override;
  bool StretchDraw(const TRect& rect, const TGDIPPicture& picture) override;
  void Draw(int x, int y, TBitmap& bitmap) override;

  [[nodiscard]] TRect ClipRect() const override { return FClipRect; }
  void SetClipRect(const TRect& rect) noexcept { FClipRect = rect; }
  [[nodiscard]] int PixelsPerInchX() const override { return FPixelsPerInch; }

  // One line per drawing call, e.g. "FillRect 0,0,10,10 brush=#ffffff".
  std::vector<std::string> Log;

 private:
  [[nodiscard]] std::string BrushText() const;
  [[nodiscard]] std::string PenText() const;
  [[nodiscard]] std::string FontText() const;

  TRect FClipRect;
  int FPixelsPerInch;
};

// "#rrggbb" of a colour after ColorToRGB, or "none" for clNone.
std::string ColorText(TColor color);

}  // namespace kest
