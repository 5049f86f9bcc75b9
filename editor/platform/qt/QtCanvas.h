// The canvas on a QPainter: text measured with QFontMetricsF, shapes and
// text drawn with the painter.
#pragma once

#include <QFont>
#include <QPainter>

#include "editor/platform/Canvas.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/platform/qt/QtFontMeasures.h"

namespace kest {

// Draws on a painter it does not own; with a null painter it only measures
// and every drawing call does nothing.
class TQtCanvas : public TCanvas {
 public:
  TQtCanvas(QPainter* painter, TRect clipRect, int pixelsPerInch = 96);

  int TextWidth(const std::u16string& text) override;
  int TextHeight(const std::u16string& text) override;
  TTextMetric GetTextMetrics() override;
  std::vector<int> GetTextExtentExPoint(const std::u16string& text) override;

  void TextOut(int x, int y, const std::u16string& text) override;
  void FillRect(const TRect& rect) override;
  void Rectangle(const TRect& rect) override;
  void Ellipse(const TRect& rect) override;
  void LineTo(int x, int y) override;
  bool Draw(int x, int y, const TGDIPPicture& picture) override;
  bool StretchDraw(const TRect& rect, const TGDIPPicture& picture) override;
  // Copies a TQtBitmap; other bitmaps are ignored.
  void Draw(int x, int y, TBitmap& bitmap) override;

  [[nodiscard]] TRect ClipRect() const override { return FClipRect; }
  [[nodiscard]] int PixelsPerInchX() const override { return FPixelsPerInch; }
  // System colours are drawn from table (the classic defaults until set).
  void SetSystemColors(const TSystemColorTable& table) noexcept { FSystemColors = table; }

 private:
  // The measures of the current Font, looked up again only when Font changed.
  TQtFontMeasures& Measures();
  const QFont& CurrentQFont();
  void ApplyPen();
  void ApplyBrush();
  [[nodiscard]] QColor QtColor(TColor color) const { return ToQColor(color, FSystemColors); }

  QPainter* FPainter;
  TRect FClipRect;
  int FPixelsPerInch;
  TFont FMeasuredFont;
  TQtFontMeasures* FMeasures = nullptr;
  unsigned FMeasuresGeneration = 0;
  TSystemColorTable FSystemColors = ClassicSystemColors();
};

}  // namespace kest
