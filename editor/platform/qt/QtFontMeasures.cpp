#include "editor/platform/qt/QtFontMeasures.h"

#include <cmath>
#include <memory>

#include "editor/platform/qt/QtConvert.h"

namespace kest {

namespace {

// Bounds on what the cache holds: a document with a great many fonts or
// distinct strings starts the cache afresh instead of growing without end.
constexpr size_t kMaxFonts = 256;
constexpr size_t kMaxWidthsPerFont = 200'000;
// Shaped words hold glyphs and positions: fewer of them.
constexpr size_t kMaxShapedPerFont = 20'000;

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

struct TFontKey {
  std::u16string Name;
  int PixelSize;
  uint8_t Style;
  bool operator==(const TFontKey&) const = default;
};

struct TFontKeyHash {
  size_t operator()(const TFontKey& key) const noexcept {
    size_t h = std::hash<std::u16string>{}(key.Name);
    h ^= std::hash<int>{}(key.PixelSize * 16 + key.Style) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }
};

// Measuring happens on the GUI thread only.
struct TCache {
  std::unordered_map<TFontKey, std::unique_ptr<TQtFontMeasures>, TFontKeyHash> Fonts;
  unsigned Generation = 0;
};

// Never destroyed: Qt's font objects must not outlive the application
// object, which is gone by the time static destructors run.
TCache& Cache() {
  static auto* cache = new TCache;
  return *cache;
}

uint8_t StyleBits(const TFont& font) {
  uint8_t bits = 0;
  for (const TFontStyle s : {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline, TFontStyle::fsStrikeOut})
    bits = static_cast<uint8_t>(bits << 1 | (font.Style.Contains(s) ? 1 : 0));
  return bits;
}

}  // namespace

TQtFontMeasures::TQtFontMeasures(const QFont& font) : FFont(font), FMetrics(font) {
  FTextMetric.tmAscent = RoundToInt(FMetrics.ascent());
  FTextMetric.tmDescent = RoundToInt(FMetrics.descent());
  FTextMetric.tmHeight = FTextMetric.tmAscent + FTextMetric.tmDescent;
  FTextMetric.tmInternalLeading = std::max(0, FTextMetric.tmHeight - font.pixelSize());
  FTextMetric.tmExternalLeading = std::max(0, RoundToInt(FMetrics.leading()));
}

TQtFontMeasures& TQtFontMeasures::For(const TFont& font) {
  TCache& cache = Cache();
  TFontKey key{font.Name, FontPixelSize(font), StyleBits(font)};
  if (auto found = cache.Fonts.find(key); found != cache.Fonts.end()) return *found->second;
  if (cache.Fonts.size() >= kMaxFonts) {
    cache.Fonts.clear();
    ++cache.Generation;
  }
  auto measures = std::make_unique<TQtFontMeasures>(ToQFont(font));
  return *cache.Fonts.emplace(std::move(key), std::move(measures)).first->second;
}

unsigned TQtFontMeasures::Generation() noexcept { return Cache().Generation; }

int TQtFontMeasures::Width(const std::u16string& text) {
  if (auto found = FWidths.find(text); found != FWidths.end()) return found->second;
  if (FWidths.size() >= kMaxWidthsPerFont) FWidths.clear();
  const int width = RoundToInt(FMetrics.horizontalAdvance(ToQString(text)));
  FWidths.emplace(text, width);
  return width;
}

const TQtFontMeasures::TShapedText& TQtFontMeasures::Shaped(const std::u16string& text) {
  if (auto found = FShaped.find(text); found != FShaped.end()) return found->second;
  if (FShaped.size() >= kMaxShapedPerFont) FShaped.clear();
  TShapedText shaped;
  const QString string = ToQString(text);
  shaped.Text.setText(string);
  shaped.Text.setTextFormat(Qt::PlainText);
  shaped.Text.setPerformanceHint(QStaticText::AggressiveCaching);
  shaped.Text.prepare(QTransform(), FFont);
  shaped.Advance = FMetrics.horizontalAdvance(string);
  return FShaped.emplace(text, std::move(shaped)).first->second;
}

}  // namespace kest
