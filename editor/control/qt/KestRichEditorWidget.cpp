// Creates the editor control inside its widget.
#include "KestRichEditorWidget.h"

namespace kest {

TKestRichEditorWidget::TKestRichEditorWidget(QWidget* parent)
    : TScrollingControlWidget(std::make_unique<TKestRichEditor>(), parent) {}

}  // namespace kest
