// The Qt widget that shows a TKestRichEditor.
#pragma once

#include "../KestRichEditor.h"
#include "ScrollingControlWidget.h"

namespace kest {

class TKestRichEditorWidget : public TScrollingControlWidget {
  Q_OBJECT

 public:
  explicit TKestRichEditorWidget(QWidget* parent = nullptr);

  [[nodiscard]] TKestRichEditor& Editor() const noexcept { return static_cast<TKestRichEditor&>(Control()); }
};

}  // namespace kest
