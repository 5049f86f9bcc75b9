// The engine's measuring defaults (no device: nothing measured) and the
// size update that turns the content extent into scroll ranges.
#include <algorithm>
#include <iterator>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

TTextMeasure TKestRichEditorBase::MeasureText(TCanvas&, const TREElement*, const std::u16string&) { return {}; }

int TKestRichEditorBase::GetTextDescent(TCanvas&, const TREElement*) { return 0; }

int TKestRichEditorBase::GetDefaultLineHeight(const TREElement*) { return LineSpacing; }

TSize TKestRichEditorBase::MeasureBullet(const TREElement*, const std::u16string&) { return {}; }

int TKestRichEditorBase::GetCharsInWidth(const TREElement*, const std::u16string&, int) { return 0; }

int TKestRichEditorBase::GetCharOffsetWidth(const std::u16string&, int) { return 0; }

void TKestRichEditorBase::UpdateSize() {
  if (FUpdateCount > 0 || FDestroying || !HandleAllocated()) return;
  if (FEditDepth > 0) {
    FEditSizePending = true;
    return;
  }
  if (FLayoutEdit != nullptr) FLayoutEdit->Flush();
  else InvalidateLayout();
  UpdateLayoutSize();
}

void TKestRichEditorBase::UpdateLayoutSize() {
  if (FUpdateCount > 0 || FDestroying || !HandleAllocated()) return;
  CheckLayoutSettings();
  // The count guards against a measurement starting another one.
  FUpdateCount = 1;
  TSize size = CalcContentSize();
  const bool wider = GetVisibleWidth() < size.cx;
  // The vertical range first: a scroll bar that appears or disappears
  // changes the width, so then everything is measured again.
  size.cx = 0;
  if (UpdateScrollRange(size) || wider) UpdateScrollRange(CalcContentSize());
  FUpdateCount = 0;
  if (!LayoutComplete()) ScheduleLayoutSlice();
}

TKestRichEditorBase::TLayoutEditScope::TLayoutEditScope(TKestRichEditorBase& editor)
    : FEditor(editor),
      FOuter(editor.FLayoutEdit == nullptr),
      FCaretElement(editor.FCaret.Element),
      FFrom(editor.HasSelection() ? editor.FSelection.FromElement() : nullptr),
      FTo(editor.HasSelection() ? editor.FSelection.ToElement() : nullptr) {
  if (FOuter) editor.FLayoutEdit = this;
}

TKestRichEditorBase::TLayoutEditScope::~TLayoutEditScope() {
  if (!FOuter) return;
  Flush();
  FEditor.FLayoutEdit = nullptr;
}

void TKestRichEditorBase::TLayoutEditScope::Flush() {
  // An element freed by the edit is no longer found; one that took its
  // address is noted needlessly, which costs only a line's layout.
  const TREElement* noted[] = {FCaretElement, FFrom, FTo, FEditor.FCaret.Element};
  for (size_t i = 0; i < std::size(noted); ++i) {
    // Each element once: finding one is a walk over the document.
    if (noted[i] != nullptr && std::find(noted, noted + i, noted[i]) == noted + i) FEditor.NoteElementMaybeChanged(noted[i]);
  }
  if (FFrom != nullptr || FTo != nullptr) {
    // The selection's ends now, should the edit have kept it.
    FEditor.NoteElementMaybeChanged(FEditor.FSelection.FromElement());
    FEditor.NoteElementMaybeChanged(FEditor.FSelection.ToElement());
  }
}

void TKestRichEditorBase::RequestSizeUpdate() noexcept {
  if (FUpdateCount > 0 || FDestroying || !HandleAllocated()) return;
  FSizeUpdate = true;
  // Asked outside an edit scope, the change was not noted: all of it again.
  if (FLayoutEdit == nullptr) FSizeUpdateFull = true;
}

void TKestRichEditorBase::RunRequestedSizeUpdate() {
  if (!FSizeUpdate) return;
  if (FSizeUpdateFull) UpdateSize();
  else UpdateLayoutSize();
  FSizeUpdate = false;
  FSizeUpdateFull = false;
}

void TKestRichEditorBase::SetPageWidth(int value) {
  PageWidth = value;
  UpdateSize();
}

void TKestRichEditorBase::SetLineSpacing(int value) {
  if (value == LineSpacing) return;
  LineSpacing = value;
  UpdateSize();
  DoRefresh();
}

bool TKestRichEditorBase::CheckLayoutSettings() {
  if (ZoomFactor == FLaidOutZoom && LineSpacing == FLaidOutLineSpacing && PageWidth == FLaidOutPageWidth) return false;
  FLaidOutZoom = ZoomFactor;
  FLaidOutLineSpacing = LineSpacing;
  FLaidOutPageWidth = PageWidth;
  ForgetMeasures();
  InvalidateLayout();
  return true;
}

}  // namespace kest
