// The engine's measuring defaults (no device: nothing measured) and the
// size update that turns the content extent into scroll ranges.
#include "KestRichEditorBase.h"

namespace kest {

TTextMeasure TKestRichEditorBase::MeasureText(TCanvas&, const TREElement*, const std::u16string&) { return {}; }

int TKestRichEditorBase::GetTextDescent(TCanvas&, const TREElement*) { return 0; }

int TKestRichEditorBase::GetDefaultLineHeight(const TREElement*) { return LineSpacing; }

TSize TKestRichEditorBase::MeasureBullet(const TREElement*, const std::u16string&) { return {}; }

int TKestRichEditorBase::GetCharsInWidth(const TREElement*, const std::u16string&, int) { return 0; }

int TKestRichEditorBase::GetCharOffsetWidth(const std::u16string&, int) { return 0; }

void TKestRichEditorBase::UpdateSize() {
  if (FUpdateCount > 0 || FDestroying || !HandleAllocated()) return;
  // The count guards against a measurement starting another one.
  FUpdateCount = 1;
  TSize size = CalcContentSize();
  const bool wider = GetVisibleWidth() < size.cx;
  // The vertical range first: a scroll bar that appears or disappears
  // changes the width, so then everything is measured again.
  size.cx = 0;
  if (UpdateScrollRange(size) || wider) UpdateScrollRange(CalcContentSize());
  FUpdateCount = 0;
}

void TKestRichEditorBase::RequestSizeUpdate() noexcept {
  if (FUpdateCount <= 0 && !FDestroying && HandleAllocated()) FSizeUpdate = true;
}

void TKestRichEditorBase::SetPageWidth(int value) {
  PageWidth = value;
  UpdateSize();
}

void TKestRichEditorBase::SetLineSpacing(int value) {
  if (value == LineSpacing) return;
  LineSpacing = value;
  DoRefresh();
}

}  // namespace kest
