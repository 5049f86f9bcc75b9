// The editor's actions: the common commands (clear, cut, copy, paste, the
// three alignments) run against whichever editor is their target, with the
// rules that enable and check them. A window system wraps them in its own
// action objects and menus.
#pragma once

#include <string>

#include "editor/platform/Component.h"

namespace kest {

class TKestRichEditorBase;

// The base of the editor actions. Control, when set, is the only editor the
// action works on; without it any editor offered as target will do. The
// action asks to be told when Control is freed and then forgets it.
// Caption, ImageIndex, Enabled and Checked are what menus and tool buttons
// linked to the action show.
class TKestRichEditorAction : public TComponent {
 public:
  TKestRichEditorAction() = default;
  ~TKestRichEditorAction() override;

  std::u16string Caption;
  int ImageIndex = -1;
  bool Enabled = true;
  bool Checked = false;

  [[nodiscard]] TKestRichEditorBase* Control() const noexcept { return FControl; }
  void SetControl(TKestRichEditorBase* value);

  // With Control set, only that editor; without, any editor.
  [[nodiscard]] virtual bool HandlesTarget(TComponent* target) const;
  // The target as an editor, or null for anything else.
  [[nodiscard]] virtual TKestRichEditorBase* GetControl(TComponent* target) const;
  // Enabled and Checked for the target; a target that is not an editor
  // changes nothing.
  virtual void UpdateTarget(TComponent* target);
  // Runs the command on the target; a target that is not an editor is
  // left alone.
  virtual void ExecuteTarget(TComponent* target);

  // What a window system's action dispatch does for one candidate target:
  // when the action handles it, update (or execute) and answer true.
  bool Update(TComponent* target);
  bool Execute(TComponent* target);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TKestRichEditorBase* FControl = nullptr;
  // Control as the component that notifies; compared once Control is gone.
  TComponent* FControlComponent = nullptr;
};

// Empties the document; disabled while the editor is read-only.
class TKestRichEditorClear : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Cuts the selection, or the selected picture or graphic, to the clipboard.
class TKestRichEditorCut : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Copies the selection's text and formats; a selected picture is copied
// as text too.
class TKestRichEditorCopy : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Pastes from the clipboard when it holds something the editor takes.
class TKestRichEditorPaste : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Undoes or redoes one step; disabled while there is none or the editor is
// read-only.
class TKestRichEditorUndo : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

class TKestRichEditorRedo : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Deletes the selection (one undo step); disabled without one.
class TKestRichEditorDelete : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Selects the whole document; disabled while it is empty.
class TKestRichEditorSelectAll : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

// Aligns the selection's paragraphs; checked while the caret's paragraph
// has that alignment, disabled while the editor is read-only.
class TKestRichEditorAlignLeft : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

class TKestRichEditorAlignCenter : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

class TKestRichEditorAlignRight : public TKestRichEditorAction {
 public:
  void UpdateTarget(TComponent* target) override;
  void ExecuteTarget(TComponent* target) override;
};

}  // namespace kest
