// The control's measuring operations on the canvas interface: text widths
// and line heights (zoomed, with a one-entry height cache), descent, bullets.
#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"
#include "editor/layout/TextExtents.h"

namespace kest {

namespace {
const std::u16string kProbe(TKestRichEditorBase::kHeightProbe);

}  // namespace

TTextMeasure TKestRichEditor::MeasureText(TCanvas& canvas, const TREElement* element, const std::u16string& text) {
  TTextMeasure result;
  if (!FIsPainting && !HandleAllocated()) return result;
  // Above screen resolution a trailing space is measured as the letter "u",
  // so a word keeps a visible width for its space on the target device.
  const bool spaceAsU = DPIratio > 1 && !text.empty() && text.back() == u' ';
  const auto* run = IsText(element) ? static_cast<const TTextElement*>(element) : nullptr;
  const bool cased = run != nullptr && (run->StyleTag == 1 || run->StyleTag == 2);
  // Most words are measured as they stand, without a copy.
  std::u16string shown;
  if (spaceAsU || cased) {
    shown = text;
    if (spaceAsU) shown.back() = u'u';
    shown = ShownCase(element, std::move(shown));
  }
  canvas.Font = element != nullptr ? element->Style().Font : GetDefaultFont();
  TRect rect{0, 0, 65535, 65535};
  using namespace DrawTextFlags;
  canvas.DrawText(spaceAsU || cased ? shown : text, rect, DT_CALCRECT | DT_NOPREFIX | DT_EDITCONTROL);
  result.Width = Round(rect.Right * ZoomFactor);
  if (FIsPrinting) {
    // The printer's canvas measures every line afresh and leaves the
    // screen's cache alone; the cache may hold another font, or nothing
    // when the document was never shown.
    result.Height = Round(canvas.TextHeight(kProbe) * ZoomFactor) + LineSpacing;
  } else {
    // Keyed on the pixel height too: two heights can round to one point size.
    if (!SameFont(canvas.Font, FCacheFont) || canvas.Font.Height != FCacheFont.Height) {
      FCacheHeight = Round(canvas.TextHeight(kProbe) * ZoomFactor);
      FCacheFont = canvas.Font;
    }
    result.Height = FCacheHeight + LineSpacing;
  }
  if (element != nullptr) {
    if (element->Style().Baseline == tbSubscript) result.SubOffset = Round(result.Height / 4.0);
    if (element->Style().Baseline == tbSuperScript) result.SupOffset = Round(result.Height / 4.0);
  }
  return result;
}

int TKestRichEditor::GetTextDescent(TCanvas& canvas, const TREElement*) { return canvas.GetTextMetrics().tmDescent; }

int TKestRichEditor::GetDefaultLineHeight(const TREElement* element) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return LineSpacing;
  canvas->Font = element != nullptr ? element->Style().Font : GetDefaultFont();
  TRect rect{0, 0, 1000, 1000};
  return canvas->DrawText(kProbe, rect, DrawTextFlags::DT_CALCRECT) + LineSpacing;
}

TSize TKestRichEditor::MeasureBullet(const TREElement* element, const std::u16string& text) {
  TCanvas* canvas = Canvas();
  if (canvas == nullptr) return {};
  canvas->Font = element != nullptr ? element->Style().Font : GetDefaultFont();
  // The symbol font painting draws the symbol bullets in.
  canvas->Font.Name = std::u16string(kBulletSymbolFont);
  TSize size{canvas->TextWidth(text), canvas->TextHeight(text.empty() ? kProbe : text)};
  if (const auto* bullet = dynamic_cast<const TBulletElement*>(element)) size.cx += bullet->Spacing;
  return size;
}

void TKestRichEditor::SetZoomFactor(double value) {
  ZoomFactor = value;
  ForgetMeasures();
  UpdateSize();
  DoRefresh();
}

}  // namespace kest
