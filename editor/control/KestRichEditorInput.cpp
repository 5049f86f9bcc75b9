// The control's link to its window: services, the caret blink timer, focus,
// the input method's composition, and the formatting shortcuts.
#include "editor/control/KestRichEditor.h"
#include "editor/engine/ElementKinds.h"

namespace kest {

void TKestRichEditor::AttachServices(IEditorServices* services) {
  if (FServices != nullptr && FCaretTimer.Enabled) FServices->SetCaretTimer(false, FCaretTimer.Interval);
  FServices = services;
  FCaretTimer.Enabled = false;
  if (FServices != nullptr) StartCaretTimer();
}

void TKestRichEditor::StartCaretTimer() {
  FCaretTimer.Enabled = true;
  if (FServices != nullptr) FServices->SetCaretTimer(true, FCaretTimer.Interval);
}

void TKestRichEditor::StopCaretTimer() {
  FCaretTimer.Enabled = false;
  if (FServices != nullptr) FServices->SetCaretTimer(false, FCaretTimer.Interval);
}

void TKestRichEditor::CaretTimerTick() {
  if (!FDoCaret && !HasFocus()) return;
  if (++FCaretTicks % 10 == 0) RunRequestedSizeUpdate();
  FDoCaret = !FDoCaret;
  // A caret-only repaint: the last buffer is copied and the caret drawn on it.
  FCaretUpdate = true;
  RepaintNow();
  FCaretUpdate = false;
}

void TKestRichEditor::ScheduleLayoutSlice() {
  if (FServices != nullptr && !FDestroying) FServices->RequestLayoutSlice();
}

void TKestRichEditor::RepaintNow() {
  if (FServices != nullptr && !FDestroying) FServices->UpdateNow();
  else TKestRichEditorBase::RepaintNow();
}

bool TKestRichEditor::UpdateScrollRange(TSize size) {
  if (SingleLine) size.cy = Height() - 4;
  return TKestRichEditorBase::UpdateScrollRange(size);
}

void TKestRichEditor::DoEnter() {
  if (OnEnter) OnEnter();
  if (FCaret.Element == nullptr || FCaret.CharIndex() == -1) FCaret.MoveTo(nullptr, 0);
  DoRefresh();
}

void TKestRichEditor::DoExit() {
  if (OnExit) OnExit();
  if (!FDestroying) DoRefresh();
}

void TKestRichEditor::ImeCommit(const std::u16string& text) {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  if (!FPreedit.empty()) {
    FPreedit.clear();
    DoRefresh();
  }
  FIMEPos = 0;
  if (text.empty()) return;
  (void)ReplaceSelection(text, {.Tidy = true, .ScrollToCaret = false, .Typing = true});
}

void TKestRichEditor::SetImePreedit(const std::u16string& text) {
  if (text == FPreedit) return;
  FPreedit = text;
  DoRefresh();
}

void TKestRichEditor::ImeComposition(const std::u16string& composition) {
  if (composition.empty()) {
    FIMEPos = 0;
    return;
  }
  if (FIMEPos >= static_cast<int>(composition.size())) return;
  const std::u16string tail = composition.substr(static_cast<size_t>(FIMEPos));
  // Every character from the position on goes in, so the position moves
  // past all of them (a step of several characters is not typed twice).
  FIMEPos = static_cast<int>(composition.size());
  ImeCommit(tail);
  FIMEPos = static_cast<int>(composition.size());
}

TRect TKestRichEditor::CaretRect() const {
  const TPoint offset = TopLeft();
  const int x = std::max(0, FCaret.XY.X) - offset.X;
  const int y = std::max(0, FCaret.XY.Y) - offset.Y;
  const int height = FCaret.LH > 0 ? FCaret.LH : 20;
  return {x, y, x + 1, y + height};
}

void TKestRichEditor::ToggleSelectionStyle(TFontStyle style) {
  switch (style) {
    case TFontStyle::fsBold: SetSelectionBold(!IsSelectionBold()); break;
    case TFontStyle::fsItalic: SetSelectionItalic(!IsSelectionItalic()); break;
    case TFontStyle::fsUnderline: SetSelectionUnderline(!IsSelectionUnderline()); break;
    case TFontStyle::fsStrikeOut: break;
  }
}

void TKestRichEditor::AlignSelection(TAlignment alignment) { SetSelectionAttribute(alignment); }

}  // namespace kest
