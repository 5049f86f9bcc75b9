// Turning the control's menu items into a QMenu.
#include "editor/control/qt/EditorContextMenu.h"

#include "editor/platform/qt/QtConvert.h"

namespace kest {

namespace {

// Walks the items in order and calls itself for each submenu, passing the same images and editor
// down. QMenu owns the actions and submenus it creates, so deleting the top menu deletes them all.
void AddItems(QMenu& target, const TMenuItem& parent, const TImageList* images, TKestRichEditor& editor) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TMenuItem& item = parent[i];
    // Tested first, so a hidden item drops its separator or its whole submenu too.
    if (!item.Visible) continue;
    if (item.IsLine()) {
      target.addSeparator();
      continue;
    }
    // An item with children is only a submenu: its own Action, OnClick, shortcut and image are not
    // used.
    if (item.Count() > 0) {
      QMenu* sub = target.addMenu(ToQString(item.Caption));
      sub->setEnabled(item.Enabled);
      AddItems(*sub, item, images, editor);
      continue;
    }
    QAction* action = target.addAction(ToQString(item.Caption));
    action->setShortcut(ToQKeySequence(item.ShortCut));
    // Shortcuts are shown, not bound: the editor's key map handles the keys.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The cast keeps the comparison signed. With three names, indexes 0 to 2 get an icon; -1 or 3
    // leaves the item without one.
    if (images != nullptr && item.ImageIndex >= 0 && item.ImageIndex < static_cast<int>(images->Names.size()))
      action->setIcon(GlyphIcon(images->Names[static_cast<size_t>(item.ImageIndex)]));
    bool enabled = item.Enabled;
    if (TKestRichEditorAction* editorAction = item.Action) {
      // The target is fixed here, so Update below and a later click work on the same component.
      TComponent* actionTarget = ActionTarget(*editorAction, editor);
      // An action no editor handles is disabled, as an action without a
      // target is anywhere.
      enabled = enabled && editorAction->Update(actionTarget) && editorAction->Enabled;
      action->setText(ToQString(editorAction->Caption));
      // Qt ignores setChecked on an action that is not checkable, so this call comes first. An
      // unchecked item is plain, without an empty check box.
      action->setCheckable(editorAction->Checked);
      action->setChecked(editorAction->Checked);
      // The lambda holds bare pointers: the action and its target must outlive the menu.
      QObject::connect(action, &QAction::triggered, action,
                       [editorAction, actionTarget] { editorAction->Execute(actionTarget); });
    } else if (item.OnClick) {
      QObject::connect(action, &QAction::triggered, action, [onClick = item.OnClick] { onClick(); });
    }
    action->setEnabled(enabled);
  }
}

}  // namespace

TComponent* ActionTarget(const TKestRichEditorAction& action, TKestRichEditor& editor) {
  if (action.Control() != nullptr) return action.Control();
  return &editor;
}

std::unique_ptr<QMenu> CreateEditorMenu(const TPopupMenu& menu, TKestRichEditor& editor, QWidget* parent) {
  auto result = std::make_unique<QMenu>(parent);
  AddItems(*result, menu.Items, menu.Images, editor);
  return result;
}

QIcon GlyphIcon(const std::u16string& name) {
  if (name == u"ZellRETBCUT") return QIcon::fromTheme(QStringLiteral("edit-cut"));
  if (name == u"ZellRETBCOPY") return QIcon::fromTheme(QStringLiteral("edit-copy"));
  if (name == u"ZellRETBPASTE") return QIcon::fromTheme(QStringLiteral("edit-paste"));
  return {};
}

QKeySequence ToQKeySequence(const TShortCut& shortCut) {
  if (shortCut.IsEmpty()) return {};
  // Zero stands for a key without a mapping. The test below returns before modifiers are added, so
  // no sequence consists of modifiers alone.
  int key = 0;
  if (shortCut.Key == VirtualKeys::VK_DELETE) key = Qt::Key_Delete;
  else if (shortCut.Key == VirtualKeys::VK_INSERT) key = Qt::Key_Insert;
  else if ((shortCut.Key >= '0' && shortCut.Key <= '9') || (shortCut.Key >= 'A' && shortCut.Key <= 'Z'))
    key = shortCut.Key;  // Qt's letter and digit keys are their ASCII codes
  if (key == 0) return {};
  int modifiers = 0;
  if (shortCut.Shift.Contains(TShiftStateItem::ssCtrl)) modifiers |= Qt::CTRL;
  if (shortCut.Shift.Contains(TShiftStateItem::ssShift)) modifiers |= Qt::SHIFT;
  if (shortCut.Shift.Contains(TShiftStateItem::ssAlt)) modifiers |= Qt::ALT;
  // Ctrl+Z gives 0x5A | 0x04000000 = 0x0400005A, one key with its modifier.
  return QKeySequence(key | modifiers);
}

}  // namespace kest
