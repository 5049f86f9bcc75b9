// Measurements of one font, kept for the life of the process: Qt's metrics
// object, the text metric and the widths of every string measured in it.
// Layout measures the same words over and over (every line of a million-
// character document is laid out again when the page width changes), and a
// cached width is exactly the width Qt gave the first time.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QStaticText>

#include <string>
#include <unordered_map>

#include "editor/platform/Canvas.h"
#include "editor/platform/Font.h"

namespace kest {

class TQtFontMeasures {
 public:
  explicit TQtFontMeasures(const QFont& font);

  // The measures of a font; the reference stays valid until Generation()
  // changes, which only happens when very many distinct fonts were measured.
  static TQtFontMeasures& For(const TFont& font);
  static unsigned Generation() noexcept;

  [[nodiscard]] const QFont& Font() const noexcept { return FFont; }
  [[nodiscard]] const QFontMetricsF& Metrics() const noexcept { return FMetrics; }
  [[nodiscard]] const TTextMetric& TextMetric() const noexcept { return FTextMetric; }
  // The advance of text rounded to whole pixels.
  int Width(const std::u16string& text);
  // Text shaped once in this font for drawing again and again (a document
  // repaints the same words on every keystroke), with its exact advance.
  struct TShapedText {
    QStaticText Text;
    qreal Advance = 0;
  };
  const TShapedText& Shaped(const std::u16string& text);

 private:
  QFont FFont;
  QFontMetricsF FMetrics;
  TTextMetric FTextMetric;
  std::unordered_map<std::u16string, int> FWidths;
  std::unordered_map<std::u16string, TShapedText> FShaped;
};

}  // namespace kest
