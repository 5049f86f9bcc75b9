// The editor widget inside a RichTextEdit: it tells its owner when an event
// it handled is complete, so that the owner's signals fire once per change,
// after the change.
#pragma once

#include "editor/control/qt/KestRichEditorWidget.h"

namespace kest {

class RichTextEdit;

class TRichTextEditView final : public TKestRichEditorWidget {
  Q_OBJECT

 public:
  explicit TRichTextEditView(RichTextEdit& owner);

  // Whether an event of this view is being handled (nested loops included).
  [[nodiscard]] bool Busy() const noexcept { return FDepth > 0; }

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  template <typename Handler>
  bool Dispatch(Handler&& handler);

  RichTextEdit& FOwner;
  int FDepth = 0;
};

}  // namespace kest
