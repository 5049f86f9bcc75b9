// What an editor tells the parts that follow it (the widget's screen-reader
// interface, the public widget): one list of listeners, each told of every
// change, instead of each part overriding or chaining the editor's events.
#pragma once

namespace kest {

class IEditorListener {
 public:
  virtual ~IEditorListener() = default;
  // The document changed: text, elements or their formats.
  virtual void DocumentChanged() {}
  virtual void CaretMoved() {}
  virtual void SelectionChanged() {}
  // A repaint was asked for; every caret and selection move asks for one.
  virtual void RefreshRequested() {}
};

}  // namespace kest
