// The hosted editor widget on the offscreen display, driven with real Qt key
// and mouse events; documents are written in the engine notation and every
// element gets a 12-point DejaVu Sans, so positions come from the records a
// real paint leaves.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/platform/Utf.h"
#include "support/EngineDocument.h"

namespace kest::testing {

class TEditorInputTest : public ::testing::Test {
 protected:
  TEditorInputTest() {
    Widget.resize(400, 300);
    Editor().SetBorderStyle(TBorderStyle::bsNone);
    Editor().Color = clNone;
    Editor().Font.Color = clBlack;
    Widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    Widget.activateWindow();
    Widget.setFocus();
  }

  TKestRichEditor& Editor() { return Widget.Editor(); }

  void Load(const std::string& notation) {
    LoadWithCaret(Editor(), notation);
    Editor().SetUndoStepPending(true);
    Editor().UpdateSize();
    Paint();
  }
  // The document with '^' at the caret and '[' ']' at the selection's From
  // and To ends (when the selection is not empty).
  std::string Show() {
    std::string out;
    const TKestRichEditor& editor = Editor();
    for (int i = 0; i < editor.ElementCount(); ++i) {
      const TREElement* e = editor.ElementAt(i);
      const std::string token = Describe(*e);
      std::vector<std::pair<int, char>> marks;
      if (editor.Caret().Element == e) marks.emplace_back(editor.Caret().CharIndex(), '^');
      if (editor.HasTextSelection()) {
        if (editor.Selection().FromElement() == e) marks.emplace_back(editor.Selection().FromChar(), '[');
        if (editor.Selection().ToElement() == e) marks.emplace_back(editor.Selection().ToChar(), ']');
      }
      std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      // Where index n of the element falls in its token.
      const auto offsetOf = [&](int n) -> size_t {
        if (IsText(e)) {
          const std::string text = ToUtf8(e->Text);
          const size_t prefix = token == "{}" ? 2 : token.size() - text.size();
          return prefix + ToUtf8(e->Text.substr(0, static_cast<size_t>(std::clamp(n, 0, int(e->Text.size()))))).size();
        }
        const size_t brace = token.rfind('}');
        return n == 0 ? (brace == std::string::npos ? 0 : brace + 1) : token.size();
      };
      std::string shown;
      size_t done = 0;
      for (const auto& [index, kind] : marks) {
        const size_t at = offsetOf(index);
        shown += token.substr(done, at - done);
        shown += kind;
        done = at;
      }
      shown += token.substr(done);
      if (i > 0) out += '|';
      out += shown;
    }
    return out;
  }
  void Paint() { Widget.viewport()->repaint(); }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&Widget, key, modifiers);
  }
  void Type(const QString& text) { QTest::keyClicks(&Widget, text); }

  // The view point of a character boundary of element i, halfway down its line.
  QPoint CharPoint(int i, int index) {
    TREElement* e = Editor().ElementAt(i);
    TCanvas* canvas = Editor().Canvas();
    const int width = Editor().MeasureText(*canvas, e, e->Text.substr(0, static_cast<size_t>(index))).Width;
    const TPoint offset = Editor().TopLeft();
    return {e->XY.X + width - offset.X, e->XY.Y + e->LH / 2 - offset.Y};
  }
  QWidget* View() { return Widget.viewport(); }

  TKestRichEditorWidget Widget;
};

}  // namespace kest::testing
