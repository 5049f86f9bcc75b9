// An editor action as a QAction, for an application's menus and tool
// buttons: it works on the action's Control when set, else on the editor
// widget that has the focus, and shows the action's caption and state.
#pragma once

#include <QAction>

#include "editor/control/EditorActions.h"

namespace kest {

class TKestRichEditorWidget;

class TEditorQAction : public QAction {
  Q_OBJECT

 public:
  // action must outlive this QAction.
  TEditorQAction(TKestRichEditorAction& action, QObject* parent = nullptr);

  [[nodiscard]] TKestRichEditorAction& EditorAction() const noexcept { return FAction; }
  // The editor the action works on now, or null.
  [[nodiscard]] TComponent* Target() const;
  // Updates the action for its target and shows the result; without a
  // target the QAction is disabled. Runs on every focus change; call it
  // after changes the application knows of (a selection change).
  void UpdateState();

 private:
  TKestRichEditorAction& FAction;
};

// The editor widget holding the focus (or containing the focused widget).
[[nodiscard]] TKestRichEditorWidget* FocusedEditorWidget();

}  // namespace kest
