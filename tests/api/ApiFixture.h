// A shown RichTextEdit and real Qt key and mouse events sent to the widget
// inside it that has the keyboard focus.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

#include <kest/RichTextEdit.h>

namespace kest::test {

class ApiFixture : public ::testing::Test {
 protected:
  ApiFixture() {
    Edit.resize(420, 240);
    Edit.show();
    Edit.activateWindow();
    Edit.setFocus();
    (void)QTest::qWaitForWindowExposed(&Edit);
  }

  // The widget key events go to.
  [[nodiscard]] QWidget* Keys() const { return Edit.focusProxy(); }
  // The widget mouse events go to.
  [[nodiscard]] QWidget* Mouse() const { return static_cast<QAbstractScrollArea*>(Edit.focusProxy())->viewport(); }

  void Type(const QString& text) { QTest::keyClicks(Keys(), text); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Keys(), key, modifiers); }

  RichTextEdit Edit;
};

}  // namespace kest::test
