// What undo costs on a large document, ours beside a QTextEdit holding the
// same document in this same process: select-all + bold and its undo (each
// with the repaint that shows it, time and heap bytes added), and the first
// key typed after an arrow key (which starts an undo step) beside the keys
// that follow it. Run as `kest-undo-bench [N ...]` (characters; default
// 1,000,000 and 4,000,000). Prints one line per size and editor.
#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GeneratedDocument.h"
#include "WidgetTyping.h"
#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/formats/html/HtmlWriter.h"

namespace {

using namespace kest;
using namespace kest::bench;

constexpr int kFirstKeys = 15;

double HeapMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void SendKey(QWidget& widget, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &release);
}

struct TFigures {
  double DocumentMb = 0;  // the heap the loaded document takes
  double BoldMs = 0;
  double BoldMb = 0;
  double UndoMs = 0;
  double UndoMb = 0;
  double FirstKeyMs = 0;
  double OtherKeyMs = 0;
};

// One timed action with its heap growth.
void Measure(const std::function<void()>& action, double& ms, double& mb) {
  const double before = HeapMb();
  ms = Time(1, action).Median();
  mb = HeapMb() - before;
}

// An arrow key, then a key typed (timed), then two more keys (timed); the
// medians over kFirstKeys rounds. paint shows each key as the user sees it.
void MeasureFirstKeys(QWidget& widget, QWidget& painted, TFigures& figures) {
  std::vector<double> first;
  std::vector<double> other;
  auto type = [&](char c) {
    return Time(1, [&] {
             SendKey(widget, static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), QString(QChar::fromLatin1(c)));
             painted.repaint();
           }).Median();
  };
  for (int round = 0; round < kFirstKeys; ++round) {
    SendKey(widget, Qt::Key_Left);
    painted.repaint();
    first.push_back(type('x'));
    other.push_back(type('y'));
    other.push_back(type('z'));
  }
  std::sort(first.begin(), first.end());
  std::sort(other.begin(), other.end());
  figures.FirstKeyMs = TTimings{first}.Median();
  figures.OtherKeyMs = TTimings{other}.Median();
}

TFigures MeasureOurs(TKestRichEditorWidget& widget) {
  TKestRichEditor& editor = widget.Editor();
  TFigures figures;
  editor.SetCaret(TCaretPos::cpEndDoc);
  editor.CaretToSelection();
  widget.viewport()->repaint();
  MeasureFirstKeys(widget, *widget.viewport(), figures);
  Measure(
      [&] {
        editor.SelectAll();
        editor.SetSelectionBold(true);
        widget.viewport()->repaint();
      },
      figures.BoldMs, figures.BoldMb);
  Measure(
      [&] {
        editor.Undo();
        widget.viewport()->repaint();
      },
      figures.UndoMs, figures.UndoMb);
  return figures;
}

TFigures MeasureQt(QTextEdit& edit) {
  TFigures figures;
  edit.moveCursor(QTextCursor::End);
  edit.viewport()->repaint();
  MeasureFirstKeys(edit, *edit.viewport(), figures);
  Measure(
      [&] {
        edit.selectAll();
        edit.setFontWeight(QFont::Bold);
        edit.viewport()->repaint();
      },
      figures.BoldMs, figures.BoldMb);
  Measure(
      [&] {
        edit.undo();
        edit.viewport()->repaint();
      },
      figures.UndoMs, figures.UndoMb);
  return figures;
}

void Report(const char* who, size_t characters, const TFigures& f) {
  std::printf(
      "name=%s chars=%zu document_mb=%.1f bold_ms=%.1f bold_added_mb=%.1f undo_ms=%.1f undo_added_mb=%.1f first_key_ms=%.3f "
      "other_key_ms=%.3f\n",
      who, characters, f.DocumentMb, f.BoldMs, f.BoldMb, f.UndoMs, f.UndoMb, f.FirstKeyMs, f.OtherKeyMs);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<size_t>(std::strtoull(argv[i], nullptr, 10)));
  if (sizes.empty()) sizes = {1'000'000, 4'000'000};
  for (const size_t characters : sizes) {
    QString html;
    {
      TKestRichEditorWidget widget;
      ShowExposed(widget, 600, 400);
      UseProgramFont(widget.Editor());
      const double before = HeapMb();
      GenerateDocument(widget.Editor(), characters);
      widget.Editor().UpdateSize();
      widget.viewport()->repaint();
      const double documentMb = HeapMb() - before;
      html = QString::fromStdU16String(ContentAsHTML(widget.Editor()));
      TFigures figures = MeasureOurs(widget);
      figures.DocumentMb = documentMb;
      Report("kest", characters, figures);
    }
    {
      QTextEdit edit;
      edit.resize(600, 400);
      edit.show();
      edit.setFocus();
      const double before = HeapMb();
      edit.setHtml(html);
      QApplication::processEvents();
      edit.viewport()->repaint();
      const double documentMb = HeapMb() - before;
      TFigures figures = MeasureQt(edit);
      figures.DocumentMb = documentMb;
      Report("qtextedit", characters, figures);
    }
  }
  return 0;
}
