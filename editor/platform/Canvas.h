// The drawing surface the editor paints and measures on: a current font,
// brush and pen, and the text, shape and measuring operations painting needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/platform/Color.h"
#include "editor/platform/Font.h"
#include "editor/platform/Geometry.h"
#include "editor/platform/Picture.h"

namespace kest {

class TBitmap;

enum class TBrushStyle : uint8_t { bsSolid, bsClear };

enum class TPenStyle : uint8_t {
  psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
  bool operator==(const TBrush&) const = default;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  bool operator==(const TPen&) const = default;
};

// Metrics of the canvas's current font, in pixels.
struct TTextMetric {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;
  int tmExternalLeading = 0;
  bool operator==(const TTextMetric&) const = default;
};

// Flags of DrawText; the values are those the stored documents and callers use.
namespace DrawTextFlags {
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_EXTERNALLEADING = 0x200;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_EDITCONTROL = 0x2000;
}  // namespace DrawTextFlags

// Abstract canvas. Font, Brush and Pen are plain state that every operation
// reads when it runs; implementations own their device. Coordinates are
// pixels of the canvas; rectangles are half-open.
class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  // Identity type: a canvas stands for one device.
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont Font;
  TBrush Brush;
  TPen Pen;

  // Measuring, in the current font.
  virtual int TextWidth(const std::u16string& text) = 0;
  virtual int TextHeight(const std::u16string& text) = 0;
  virtual TTextMetric GetTextMetrics() = 0;
  // Extent of every prefix: element i is the width of the first i + 1 code units.
  virtual std::vector<int> GetTextExtentExPoint(const std::u16string& text) = 0;

  // Drawing. TextOut puts the text's top-left corner at (x, y) and fills the
  // text's box with the brush unless the brush is clear.
  virtual void TextOut(int x, int y, const std::u16string& text) = 0;
  // Single- or multi-line text placed in rect by the flags; returns the text
  // height. With DT_CALCRECT nothing is drawn and rect is set to the text's box.
  // The text is placed with TextOut.
  int DrawText(const std::u16string& text, TRect& rect, unsigned flags);
  virtual void FillRect(const TRect& rect) = 0;
  virtual void Rectangle(const TRect& rect) = 0;
  virtual void Ellipse(const TRect& rect) = 0;
  virtual void MoveTo(int x, int y) { FPenPos = {x, y}; }
  virtual void LineTo(int x, int y) = 0;
  void Polyline(const std::vector<TPoint>& points);

  // Pictures. Draw puts a picture at its natural size with its top-left at
  // (x, y); StretchDraw scales it over rect. Both return false, drawing
  // nothing, when the picture is empty or cannot be decoded.
  virtual bool Draw(int x, int y, const TGDIPPicture& picture) = 0;
  virtual bool StretchDraw(const TRect& rect, const TGDIPPicture& picture) = 0;
  // Copies a whole bitmap to (x, y); a bitmap of another canvas family is
  // ignored.
  virtual void Draw(int x, int y, TBitmap& bitmap) = 0;

  [[nodiscard]] TPoint PenPos() const noexcept { return FPenPos; }
  // The part of the canvas that drawing may change.
  [[nodiscard]] virtual TRect ClipRect() const = 0;
  // Horizontal dots per inch of the device (96 on screen).
  [[nodiscard]] virtual int PixelsPerInchX() const { return 96; }

 protected:
  TPoint FPenPos;
};

}  // namespace kest
