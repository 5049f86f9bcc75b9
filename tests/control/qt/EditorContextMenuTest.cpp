// The editor's context menu on a real right click: what it shows, which
// items are enabled and checked for the editor's state, that choosing an
// item runs its action, and that an application's menu or handler wins.
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "EditorInputFixture.h"

namespace kest::testing {
namespace {

// One shown item: its text, "off" when disabled, "on" when checked, its
// shortcut, and the items of a submenu in braces; a separator is "-".
std::string Describe(const QAction& action) {
  if (action.isSeparator()) return "-";
  std::string text = action.text().toStdString();
  if (!action.shortcut().isEmpty()) text += " " + action.shortcut().toString().toStdString();
  if (!action.isEnabled()) text += " off";
  if (action.isChecked()) text += " on";
  if (const QMenu* sub = action.menu()) {
    text += " {";
    for (const QAction* child : sub->actions()) text += " " + Describe(*child) + ";";
    text += " }";
  }
  return text;
}

class EditorContextMenuTest : public TEditorInputTest {
 protected:
  // Right-clicks the view at p as the window system delivers it and answers
  // the items of the menu that came up (none: empty). While the menu is up,
  // choose may pick an item; otherwise the menu is closed.
  std::vector<std::string> RightClick(QPoint p, const std::function<QAction*(QMenu&)>& choose = {}) {
    std::vector<std::string> shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr || !menu->isVisible()) return;
      poll.stop();
      for (const QAction* action : menu->actions()) shown.push_back(Describe(*action));
      QAction* chosen = choose ? choose(*menu) : nullptr;
      if (chosen != nullptr) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      else menu->close();
    });
    poll.start();
    QWindow* window = Widget.windowHandle();
    const QPoint at = View()->mapTo(&Widget, p);
    QTest::mouseClick(window, Qt::RightButton, {}, at);
    // A menu shown with exec() has returned here; give one that did not
    // come up a moment to prove it.
    QTest::qWait(20);
    poll.stop();
    return shown;
  }
  static QAction* Find(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
      if (action->text() == text) return action;
    return nullptr;
  }
};

TEST_F(EditorContextMenuTest, ARightClickShowsTheActionsEnabledForTheEditorsState) {
  Load("{center}ab^cd");
  const std::vector<std::string> noSelection{
      "Undo Ctrl+Z off", "Redo Ctrl+Shift+Z off", "-", "Cut Ctrl+X off", "Copy Ctrl+C off", "Paste Ctrl+V off",
      "Delete Del off", "-", "Select All Ctrl+A", "-", "Align { Left Ctrl+L; Center Ctrl+E on; Right Ctrl+R; }", "-",
      "Clear"};
  const std::vector<std::string> shown = RightClick(CharPoint(0, 1));
  ASSERT_EQ(shown.size(), noSelection.size());
  // Paste follows the clipboard, which other tests and programs change.
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i != 5) {
      EXPECT_EQ(shown[i], noSelection[i]);
    }
  }

  Key(Qt::Key_X);
  Editor().SelectAll();
  const std::vector<std::string> edited = RightClick(CharPoint(0, 1));
  EXPECT_EQ(edited[0], "Undo Ctrl+Z") << "after typing";
  EXPECT_EQ(edited[6], "Delete Del") << "with a selection";

  Editor().ReadOnly = true;
  const std::vector<std::string> readOnly = RightClick(CharPoint(0, 1));
  ASSERT_EQ(readOnly.size(), noSelection.size());
  EXPECT_EQ(readOnly[0], "Undo Ctrl+Z off");
  EXPECT_EQ(readOnly[3], "Cut Ctrl+X off");
  EXPECT_EQ(readOnly[4], "Copy Ctrl+C");
  EXPECT_EQ(readOnly[5], "Paste Ctrl+V off");
  EXPECT_EQ(readOnly[6], "Delete Del off");
  EXPECT_EQ(readOnly[8], "Select All Ctrl+A");
  EXPECT_EQ(readOnly[10], "Align { Left Ctrl+L off; Center Ctrl+E off on; Right Ctrl+R off; }");
  EXPECT_EQ(readOnly[12], "Clear off");
}

TEST_F(EditorContextMenuTest, UndoDeleteAndSelectAllRunFromTheMenu) {
  Load("ab^");
  Key(Qt::Key_X);
  const QPoint at = CharPoint(0, 1);
  RightClick(at, [](QMenu& menu) { return Find(menu, "Select All"); });
  RightClick(at, [](QMenu& menu) { return Find(menu, "Delete"); });
  EXPECT_EQ(testing::Describe(Editor().Context().Content), "");
  RightClick(at, [](QMenu& menu) { return Find(menu, "Undo"); });
  EXPECT_EQ(testing::Describe(Editor().Context().Content), "abx");
  RightClick(at, [](QMenu& menu) { return Find(menu, "Undo"); });
  EXPECT_EQ(testing::Describe(Editor().Context().Content), "ab");
  RightClick(at, [](QMenu& menu) { return Find(menu, "Redo"); });
  EXPECT_EQ(testing::Describe(Editor().Context().Content), "abx");
}

TEST_F(EditorContextMenuTest, ChoosingAnItemRunsItsActionOnTheEditor) {
  Load("ab^|\n|cd");
  RightClick(CharPoint(0, 1), [](QMenu& menu) { return Find(menu, "Clear"); });
  EXPECT_EQ(Editor().ElementCount(), 0);
  // Clear from the menu is one undo step.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(testing::Describe(Editor().Context().Content), "ab|\n|cd");
}

TEST_F(EditorContextMenuTest, TheApplicationsChangesAndHandlersDecideWhatShows) {
  int clicks = 0;
  // The widget built its menu when it was shown; an application that
  // changes it later works on the same items.
  TMenuItem& own = Editor().ContextMenu().Items.Add();
  own.Caption = u"Count words";
  own.OnClick = [&clicks] { ++clicks; };
  Load("ab^");
  const std::vector<std::string> shown =
      RightClick(CharPoint(0, 1), [](QMenu& menu) { return Find(menu, "Count words"); });
  ASSERT_EQ(shown.size(), 14U);
  EXPECT_EQ(shown.back(), "Count words");
  EXPECT_EQ(clicks, 1);

  Editor().OnContextPopup = [](TPoint, bool& handled) { handled = true; };
  EXPECT_TRUE(RightClick(CharPoint(0, 1)).empty());
}

}  // namespace
}  // namespace kest::testing
