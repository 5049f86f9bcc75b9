// What toolbars attached to an editor must provide: a floating formatting
// toolbar shown over the selection, and toolbars that follow the editor's
// state after every selection change.
#pragma once

#include "editor/platform/Component.h"
#include "editor/platform/Geometry.h"

namespace kest {

class TKestRichEditor;

// The base of a floating formatting toolbar. The editor binds itself
// (RichEditor) before it shows the toolbar; either side forgets the other
// when it is freed.
class TKestRichEditorPopup : public TComponent {
 public:
  TKestRichEditorPopup() = default;

  [[nodiscard]] bool Visible() const noexcept { return FVisible; }
  [[nodiscard]] TKestRichEditor* RichEditor() const noexcept { return FRichEditor; }
  // Set by the editor the toolbar serves (null: none).
  void SetRichEditor(TKestRichEditor* editor);

  // Shows the toolbar with its top-left corner at the screen point pt.
  virtual void Show(TPoint pt);
  virtual void Hide();
  // Whether the screen point pt lies on the toolbar.
  [[nodiscard]] virtual bool MouseInPopup(TPoint pt) = 0;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TKestRichEditor* FRichEditor = nullptr;
  TComponent* FRichEditorComponent = nullptr;
  bool FVisible = false;
};

// A toolbar attached with AddToolBar: the editor calls UpdateToolBar after
// every change of its selection, in the order the toolbars were added.
class IZellRichEditorToolBar {
 public:
  virtual ~IZellRichEditorToolBar() = default;
  virtual void UpdateToolBar() = 0;
};

}  // namespace kest
