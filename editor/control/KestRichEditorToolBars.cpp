// The control's toolbars: the floating formatting toolbar shown over the
// selection, and the attached toolbars updated after selection changes.
#include <algorithm>

#include "editor/control/KestRichEditor.h"
#include "editor/engine/Rounding.h"

namespace kest {

namespace {

// How far above the selection's start the floating toolbar's top goes, at
// 96 dpi.
constexpr int kPopupLift = 54;

}  // namespace

void TKestRichEditor::SetPopupToolBar(TKestRichEditorPopup* value) {
  if (value == FRichEditorPopup) return;
  // The old popup is released before the new one is stored. Its back link is cleared only while it
  // still points here, so a popup since linked to another editor keeps that link.
  if (FRichEditorPopup != nullptr) {
    RemoveFreeNotification(FRichEditorPopup);
    if (FRichEditorPopup->RichEditor() == this) FRichEditorPopup->SetRichEditor(nullptr);
  }
  FRichEditorPopup = value;
  if (value != nullptr) {
    FreeNotification(value);
    value->SetRichEditor(this);
  }
}

void TKestRichEditor::Notification(TComponent* component, TOperation operation) {
  TKestRichEditorBase::Notification(component, operation);
  // SetPopupToolBar registered for this notice; without the reset, a popup destroyed elsewhere
  // would leave a dangling pointer.
  if (operation == TOperation::opRemove && component != nullptr && component == FRichEditorPopup)
    FRichEditorPopup = nullptr;
}

// The list shares ownership. Null is ignored, but duplicates are kept: a toolbar added twice is
// updated twice and needs two removals.
void TKestRichEditor::AddToolBar(std::shared_ptr<IZellRichEditorToolBar> toolBar) {
  if (toolBar != nullptr) FToolBarList.push_back(std::move(toolBar));
}

void TKestRichEditor::RemoveToolBar(const IZellRichEditorToolBar* toolBar) {
  const auto found = std::find_if(FToolBarList.begin(), FToolBarList.end(),
                                  [toolBar](const auto& entry) { return entry.get() == toolBar; });
  if (found != FToolBarList.end()) FToolBarList.erase(found);
}

void TKestRichEditor::DoSelectionChanged() {
  TKestRichEditorBase::DoSelectionChanged();
  FDefaultChanged = false;
  // A copy: a toolbar may remove itself (or another) while it updates.
  const auto toolBars = FToolBarList;
  // The copied shared pointers also keep a removed toolbar alive until the loop ends.
  for (const auto& toolBar : toolBars) toolBar->UpdateToolBar();
}

void TKestRichEditor::ShowingChanged(bool showing) {
  if (!showing) HidePopupToolBar();
}

void TKestRichEditor::HidePopupToolBar() {
  if (FRichEditorPopup != nullptr && FRichEditorPopup->Visible()) FRichEditorPopup->Hide();
}

void TKestRichEditor::UpdatePopupToolBar(int x, int y) {
  // Nothing is shown or hidden while the mouse button is down, so the popup stays out of the way
  // of a drag.
  if (FRichEditorPopup == nullptr || FMouseDown || !HasSelection()) return;
  if (FSelection.FromElement() == nullptr || FSelection.ToElement() == nullptr) return;
  const TPoint from = FSelection.FromXY;
  const TPoint to = FSelection.ToXY;
  const bool inside = from.Y <= y && y <= to.Y && from.X <= x && x <= to.X;
  const auto toScreen = [this](TPoint p) { return FServices != nullptr ? FServices->ClientToScreen(p) : p; };
  if (!FRichEditorPopup->Visible()) {
    if (!inside) return;
    const TCanvas* canvas = Canvas();
    // The lift follows the screen's resolution: at 144 dpi the scale is 1.5, so 54 becomes 81 and
    // a selection starting at Y 200 puts the popup at 119. No canvas, or a resolution of zero,
    // counts as 96 dpi.
    double scale = canvas != nullptr ? canvas->PixelsPerInchX() / 96.0 : 1.0;
    if (scale == 0) scale = 1;
    FRichEditorPopup->SetRichEditor(this);
    FRichEditorPopup->Show(toScreen({from.X, from.Y - Round(kPopupLift * scale)}));
  } else if (!inside && !FRichEditorPopup->MouseInPopup(toScreen({x, y}))) {
    // A visible popup stays while the pointer is over it, even outside the selection, so that its
    // buttons can be reached.
    FRichEditorPopup->Hide();
  }
}

}  // namespace kest
