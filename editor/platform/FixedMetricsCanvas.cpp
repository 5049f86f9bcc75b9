// The box-font canvas used by tests.
#include "editor/platform/FixedMetricsCanvas.h"

#include <cstdio>
#include <cstdlib>

#include "editor/platform/Bitmap.h"
#include "editor/platform/Utf.h"

namespace kest {

namespace {

// Measures text by arithmetic on the font height and records drawing as lines of text in Log, with
// no pixels behind either. PixelSize is the one source for widths, heights and metrics, so they
// stay consistent with each other. Drawing calls format the font, brush or pen as it stands at
// that moment, so callers must set these before they draw. The text helpers fix the log format,
// and changing one alters what tests compare.
std::string RectText(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

bool Decodable(const TGDIPPicture& picture) {
  return !picture.Empty() && picture.Format() != TPictureFormat::pfUnknown;
}

std::string PictureText(const TGDIPPicture& picture) {
  return "picture " + std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
}

}  // namespace

std::string ColorText(TColor color) {
  // Tested before the conversion: ColorToRGB passes clNone through, and its low 24 bits would
  // print as "#ffffff", the same as white.
  if (color == clNone) return "none";
  // Holds '#', six hex digits and the terminating zero.
  char buffer[8];
  const TColor c = ColorToRGB(color);
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buffer;
}

TFixedMetricsCanvas::TFixedMetricsCanvas(TRect clipRect, int pixelsPerInch)
    : FClipRect(clipRect), FPixelsPerInch(pixelsPerInch) {}

int TFixedMetricsCanvas::PixelSize(const TFont& font) noexcept {
  // The sign is dropped, so heights -16 and 16 both measure 16 pixels.
  return font.Height == 0 ? 11 : std::abs(font.Height);
}

int TFixedMetricsCanvas::TextWidth(const std::u16string& text) {
  const auto extents = GetTextExtentExPoint(text);
  return extents.empty() ? 0 : extents.back();
}

int TFixedMetricsCanvas::TextHeight(const std::u16string&) { return PixelSize(Font); }

TTextMetric TFixedMetricsCanvas::GetTextMetrics() {
  const int size = PixelSize(Font);
  TTextMetric m;
  m.tmHeight = size;
  m.tmDescent = size / 5;
  // Taken as the remainder, so ascent and descent add up to the height despite the integer
  // division: 11 splits into 9 and 2.
  m.tmAscent = size - m.tmDescent;
  return m;
}

std::vector<int> TFixedMetricsCanvas::GetTextExtentExPoint(const std::u16string& text) {
  const int advance = PixelSize(Font);
  std::vector<int> extents;
  extents.reserve(text.size());
  int width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // The low half of a pair adds no width but still gets an entry, keeping one extent per code
    // unit. At size 10, a letter followed by a pair gives 10, 20, 20. An unpaired surrogate
    // advances like any other character.
    const bool secondHalfOfPair = IsLowSurrogate(text[i]) && i > 0 && IsHighSurrogate(text[i - 1]);
    if (!secondHalfOfPair) width += advance;
    extents.push_back(width);
  }
  return extents;
}

std::string TFixedMetricsCanvas::BrushText() const {
  return Brush.Style == TBrushStyle::bsClear ? "brush=clear" : "brush=" + ColorText(Brush.Color);
}

std::string TFixedMetricsCanvas::PenText() const {
  if (Pen.Style == TPenStyle::psClear) return "pen=clear";
  return "pen=" + ColorText(Pen.Color) + "/" + std::to_string(Pen.Width);
}

std::string TFixedMetricsCanvas::FontText() const {
  // Letters are appended in the fixed order B, I, U, S, so equal styles give equal text.
  std::string style;
  if (Font.Style.Contains(TFontStyle::fsBold)) style += "B";
  if (Font.Style.Contains(TFontStyle::fsItalic)) style += "I";
  if (Font.Style.Contains(TFontStyle::fsUnderline)) style += "U";
  if (Font.Style.Contains(TFontStyle::fsStrikeOut)) style += "S";
  return "font=" + ToUtf8(Font.Name) + "/" + std::to_string(Font.Height) + (style.empty() ? "" : "/" + style) +
         " color=" + ColorText(Font.Color);
}

void TFixedMetricsCanvas::TextOut(int x, int y, const std::u16string& text) {
  Log.push_back("TextOut " + std::to_string(x) + "," + std::to_string(y) + " \"" + ToUtf8(text) + "\" " +
                FontText() + " " + BrushText());
}

void TFixedMetricsCanvas::FillRect(const TRect& rect) {
  Log.push_back("FillRect " + RectText(rect) + " " + BrushText());
}

void TFixedMetricsCanvas::Rectangle(const TRect& rect) {
  Log.push_back("Rectangle " + RectText(rect) + " " + BrushText() + " " + PenText());
}

void TFixedMetricsCanvas::Ellipse(const TRect& rect) {
  Log.push_back("Ellipse " + RectText(rect) + " " + BrushText() + " " + PenText());
}

void TFixedMetricsCanvas::LineTo(int x, int y) {
  Log.push_back("Line " + std::to_string(FPenPos.X) + "," + std::to_string(FPenPos.Y) + "-" + std::to_string(x) +
                "," + std::to_string(y) + " " + PenText());
  // Moved after logging, which needs the old start point; the next LineTo then continues from
  // here, as Polyline relies on.
  FPenPos = {x, y};
}

bool TFixedMetricsCanvas::Draw(int x, int y, const TGDIPPicture& picture) {
  // A rejected picture leaves no line in the log.
  if (!Decodable(picture)) return false;
  Log.push_back("Draw " + std::to_string(x) + "," + std::to_string(y) + " " + PictureText(picture));
  return true;
}

bool TFixedMetricsCanvas::StretchDraw(const TRect& rect, const TGDIPPicture& picture) {
  if (!Decodable(picture)) return false;
  Log.push_back("StretchDraw " + RectText(rect) + " " + PictureText(picture));
  return true;
}

void TFixedMetricsCanvas::Draw(int x, int y, TBitmap& bitmap) {
  // Records just the position and size; what was painted into the bitmap is not copied into this
  // log.
  const TSize size = bitmap.Size();
  Log.push_back("Draw " + std::to_string(x) + "," + std::to_string(y) + " bitmap " + std::to_string(size.cx) + "x" +
                std::to_string(size.cy));
}

}  // namespace kest
