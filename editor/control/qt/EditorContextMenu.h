// The editor's context menu on Qt: a QMenu made from the control's menu
// items each time it is shown, with every action updated for its editor
// first, so items enable, disable and check themselves.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QMenu>

#include <memory>

#include "editor/control/KestRichEditor.h"

namespace kest {

// The editor an action works on when run from editor's menu: its Control
// when set, else editor.
[[nodiscard]] TComponent* ActionTarget(const TKestRichEditorAction& action, TKestRichEditor& editor);

// A Qt menu of the items of menu; action items run their action on its
// target (ActionTarget), the others their OnClick.
[[nodiscard]] std::unique_ptr<QMenu> CreateEditorMenu(const TPopupMenu& menu, TKestRichEditor& editor,
                                                      QWidget* parent = nullptr);

// A glyph of the image list by name (the desktop theme's edit icons).
[[nodiscard]] QIcon GlyphIcon(const std::u16string& name);
[[nodiscard]] QKeySequence ToQKeySequence(const TShortCut& shortCut);

}  // namespace kest
