// Editor actions as QActions, dispatched to the focused editor.
#include "editor/control/qt/EditorQAction.h"

#include <QApplication>

#include "editor/platform/qt/QtConvert.h"
#include "editor/control/qt/KestRichEditorWidget.h"

namespace kest {

TKestRichEditorWidget* FocusedEditorWidget() {
  for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* editor = qobject_cast<TKestRichEditorWidget*>(w)) return editor;
  }
  return nullptr;
}

TEditorQAction::TEditorQAction(TKestRichEditorAction& action, QObject* parent) : QAction(parent), FAction(action) {
  setText(ToQString(action.Caption));
  connect(qApp, &QApplication::focusChanged, this, [this] { UpdateState(); });
  connect(this, &QAction::triggered, this, [this] {
    // The state may be stale (the selection changed since the last
    // update): the action runs only when it is enabled now.
    UpdateState();
    if (isEnabled()) FAction.Execute(Target());
  });
  UpdateState();
}

TComponent* TEditorQAction::Target() const {
  if (FAction.Control() != nullptr) return FAction.Control();
  TKestRichEditorWidget* widget = FocusedEditorWidget();
  return widget != nullptr ? &widget->Editor() : nullptr;
}

void TEditorQAction::UpdateState() {
  const bool handled = FAction.Update(Target());
  setText(ToQString(FAction.Caption));
  setEnabled(handled && FAction.Enabled);
  setCheckable(handled && FAction.Checked);
  setChecked(handled && FAction.Checked);
}

}  // namespace kest
