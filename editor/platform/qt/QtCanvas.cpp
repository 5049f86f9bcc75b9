// TCanvas on QPainter.
#include "editor/platform/qt/QtCanvas.h"

#include <QFontMetricsF>
#include <QPen>

#include <cmath>

#include "editor/platform/qt/QtBitmap.h"
#include "editor/platform/qt/QtConvert.h"
#include "editor/platform/qt/QtFontMeasures.h"
#include "editor/platform/qt/QtPicture.h"

namespace kest {

namespace {

// Draws text, shapes, pictures and bitmaps through the QPainter given to it, and measures text
// with cached font metrics. Drawing calls turn the current Pen, Brush and Font into painter
// settings just before they draw, so a change takes effect at the next call. Without a painter
// nothing is drawn, but text can still be measured, LineTo still moves the pen position and the
// picture calls still report whether the picture is valid.
Qt::PenStyle ToQtPenStyle(TPenStyle style) {
  switch (style) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot:
    case TPenStyle::psAlternate: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

TQtCanvas::TQtCanvas(QPainter* painter, TRect clipRect, int pixelsPerInch)
    : FPainter(painter), FClipRect(clipRect), FPixelsPerInch(pixelsPerInch) {}

TQtFontMeasures& TQtCanvas::Measures() {
  // The stored pointer is reused only while the generation is the one recorded with it and Font
  // still has the same value, so a font change needs no notification.
  if (FMeasures == nullptr || FMeasuresGeneration != TQtFontMeasures::Generation() || !(FMeasuredFont == Font)) {
    FMeasures = &TQtFontMeasures::For(Font);
    FMeasuresGeneration = TQtFontMeasures::Generation();
    FMeasuredFont = Font;
  }
  return *FMeasures;
}

const QFont& TQtCanvas::CurrentQFont() { return Measures().Font(); }

int TQtCanvas::TextWidth(const std::u16string& text) { return Measures().Width(text); }

int TQtCanvas::TextHeight(const std::u16string&) { return GetTextMetrics().tmHeight; }

TTextMetric TQtCanvas::GetTextMetrics() { return Measures().TextMetric(); }

std::vector<int> TQtCanvas::GetTextExtentExPoint(const std::u16string& text) {
  const QFontMetricsF& fm = Measures().Metrics();
  const QString s = ToQString(text);
  std::vector<int> extents;
  extents.reserve(text.size());
  // Each prefix is measured whole and rounded once, so rounding errors do not add up: advances of
  // 3.4 give 3, 7, 10 instead of 3, 6, 9.
  for (qsizetype i = 1; i <= s.size(); ++i) extents.push_back(RoundToInt(fm.horizontalAdvance(s.left(i))));
  return extents;
}

void TQtCanvas::ApplyPen() {
  if (Pen.Style == TPenStyle::psClear) {
    FPainter->setPen(Qt::NoPen);
    return;
  }
  QPen pen(QtColor(Pen.Color));
  // A QPen of width 0 is cosmetic, one device pixel at any scale, so smaller widths are raised to
  // 1.
  pen.setWidth(std::max(1, Pen.Width));
  pen.setStyle(ToQtPenStyle(Pen.Style));
  FPainter->setPen(pen);
}

void TQtCanvas::ApplyBrush() {
  if (Brush.Style == TBrushStyle::bsClear) FPainter->setBrush(Qt::NoBrush);
  else FPainter->setBrush(QtColor(Brush.Color));
}

void TQtCanvas::TextOut(int x, int top, const std::u16string& text) {
  if (!FPainter) return;
  TQtFontMeasures& measures = Measures();
  const QFontMetricsF& fm = measures.Metrics();
  // Shaped once per font and word: a repaint draws the glyphs it has.
  const TQtFontMeasures::TShapedText& shaped = measures.Shaped(text);
  if (Brush.Style != TBrushStyle::bsClear)
    FPainter->fillRect(QRectF(x, top, shaped.Advance, fm.ascent() + fm.descent()), QtColor(Brush.Color));
  FPainter->setFont(measures.Font());
  FPainter->setPen(QtColor(Font.Color));
  // drawStaticText takes the top left corner, not the baseline, so top is passed without adding
  // the ascent.
  FPainter->drawStaticText(QPointF(x, top), shaped.Text);
}

void TQtCanvas::FillRect(const TRect& rect) {
  if (!FPainter || Brush.Style == TBrushStyle::bsClear) return;
  FPainter->fillRect(ToQRect(rect), QtColor(Brush.Color));
}

// Half-open rectangles: the outline's right and bottom edges lie one pixel
// inside Right and Bottom, as the filled area does.
void TQtCanvas::Rectangle(const TRect& rect) {
  if (!FPainter || rect.IsEmpty()) return;
  ApplyBrush();
  ApplyPen();
  // A one-pixel outline adds a pixel to the size given to drawRect: Left 0 and Right 10 pass width
  // 9 and cover columns 0 to 9. Without an outline the full size is passed.
  if (Pen.Style == TPenStyle::psClear) FPainter->drawRect(ToQRect(rect));
  else FPainter->drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void TQtCanvas::Ellipse(const TRect& rect) {
  if (!FPainter || rect.IsEmpty()) return;
  ApplyBrush();
  ApplyPen();
  FPainter->drawEllipse(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void TQtCanvas::LineTo(int x, int y) {
  if (FPainter) {
    ApplyPen();
    FPainter->drawLine(FPenPos.X, FPenPos.Y, x, y);
  }
  FPenPos = {x, y};
}

bool TQtCanvas::Draw(int x, int y, const TGDIPPicture& picture) {
  const auto decoded = DecodedPicture(picture);
  if (!decoded || !decoded->IsValid()) return false;
  if (FPainter) decoded->Paint(*FPainter, QRectF(QPointF(x, y), QSizeF(decoded->NaturalSize())));
  return true;
}

bool TQtCanvas::StretchDraw(const TRect& rect, const TGDIPPicture& picture) {
  const auto decoded = DecodedPicture(picture);
  if (!decoded || !decoded->IsValid()) return false;
  if (FPainter && !rect.IsEmpty()) {
    // The smoothing hint must not carry over to later drawing, so the painter's state is saved and
    // restored around it.
    FPainter->save();
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    decoded->Paint(*FPainter, QRectF(ToQRect(rect)));
    FPainter->restore();
  }
  return true;
}

void TQtCanvas::Draw(int x, int y, TBitmap& bitmap) {
  // A bitmap of another kind is ignored. Image() closes the bitmap's own painter before the image
  // is copied.
  auto* qtBitmap = dynamic_cast<TQtBitmap*>(&bitmap);
  if (FPainter && qtBitmap) FPainter->drawImage(QPoint(x, y), qtBitmap->Image());
}

}  // namespace kest
