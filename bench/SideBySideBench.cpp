// Our editor on the document Qt's own rich text is measured on, for
// ../shared/bench/side-by-side.sh: run as `kest-side-by-side-bench --chars N`
// with ANCHOR_HTML naming the HTML the anchor loads for N. Prints one line
// "kest N=<N> key=value ..." with the anchor's keys: import, one full layout
// pass, the first paint, keystrokes at the end and in the middle (each with
// its paint), HTML and plain-text export, peak memory; and beyond the
// anchor's keys the slowest keystroke at each place and widening the view
// with its repaint, for ours and for a QTextEdit in this same process. The
// widget has the anchor's 353x300 view and DejaVu Sans 10 pt.
#include <QApplication>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchSupport.h"
#include "OperationTimings.h"
#include "WidgetTyping.h"
#include "editor/control/qt/KestRichEditorWidget.h"
#include "editor/formats/PlainText.h"
#include "editor/formats/html/HtmlReader.h"
#include "editor/formats/html/HtmlWriter.h"
#include "editor/platform/Utf.h"

namespace {

using namespace kest;
using namespace kest::bench;

constexpr int kRepeats = 3;
constexpr int kKeys = 200;

void UseAnchorFont(TKestRichEditor& editor) {
  editor.Font.Name = u"DejaVu Sans";
  editor.Font.SetSize(10);
  editor.Font.Color = clBlack;
  editor.Color = clWhite;
}

// Widening the view by a third and back, each followed by the synchronous
// repaint, as a user resizing the window meets it; median of both ways.
template <class Widget>
TTimings MeasureResize(Widget& widget) {
  const QSize narrow = widget.size();
  const QSize wide(narrow.width() * 4 / 3, narrow.height());
  return Time(6, [&, flip = false]() mutable {
    widget.resize(flip ? narrow : wide);
    flip = !flip;
    widget.viewport()->repaint();
  });
}

// Qt's own editor on the same document and view, for the resize figure the
// anchor does not take: both measured in this process, side by side.
TTimings MeasureQtResize(const std::u16string& html) {
  QTextEdit edit;
  edit.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
  edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit.setHtml(QString::fromStdU16String(html));
  edit.resize(353, 300);
  edit.show();
  QApplication::processEvents();
  edit.viewport()->repaint();
  return MeasureResize(edit);
}

// A widget with the anchor's view holding the document, laid out and
// painted, the caret at the end or in the middle and scrolled to.
struct TLoadedWidget {
  TKestRichEditorWidget Widget;
  double FirstPaintMs = 0;

  TLoadedWidget(const std::u16string& html, bool middle) {
    ShowExposed(Widget, 353, 300);
    TKestRichEditor& editor = Widget.Editor();
    UseAnchorFont(editor);
    (void)ReadHTML(editor, html);
    FirstPaintMs = Time(1, [&] {
                     editor.UpdateSize();
                     Widget.viewport()->repaint();
                   }).Median();
    if (middle) editor.SetCaret(editor.CharPosition(nullptr, 0) / 2);
    else editor.SetCaret(TCaretPos::cpEndDoc);
    editor.CaretToSelection();
    editor.ScrollToCaret();
    Widget.viewport()->repaint();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const char* htmlPath = std::getenv("ANCHOR_HTML");
  if (argc != 3 || std::strcmp(argv[1], "--chars") != 0 || htmlPath == nullptr) {
    std::fprintf(stderr, "usage: ANCHOR_HTML=FILE kest-side-by-side-bench --chars N\n");
    return 2;
  }
  std::ifstream in(htmlPath, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "kest-side-by-side-bench: cannot read %s\n", htmlPath);
    return 1;
  }
  const std::u16string html = FromUtf8(bytes.str());

  // OPS naming operations (not 1): only those, for a profile of them alone.
  if (!qEnvironmentVariableIsEmpty("OPS") && qEnvironmentVariable("OPS") != QStringLiteral("1")) {
    std::printf("kest N=%s%s\n", argv[2], MeasureOperations(QString::fromStdU16String(html), kKeys).c_str());
    return 0;
  }
  const TTimings import = Time(kRepeats, [&] {
    TKestRichEditor editor;
    UseAnchorFont(editor);
    (void)ReadHTML(editor, html);
  });

  TLoadedWidget atEnd(html, false);
  TKestRichEditor& editor = atEnd.Widget.Editor();
  const TTimings layout = Time(kRepeats, [&] {
    editor.InvalidateLayout();
    editor.CalcContentSize(false, 0);
  });
  std::u16string exported;
  const TTimings toHtml = Time(kRepeats, [&] { exported = ContentAsHTML(editor); });
  const size_t htmlKb = ToUtf8(exported).size() / 1024;
  const TTimings toPlain = Time(kRepeats, [&] { exported = PlainText(editor); });
  const size_t characters = exported.size();
  const TTimings typeEnd = MeasureTyping(atEnd.Widget, kKeys);

  const TTimings resize = MeasureResize(atEnd.Widget);
  TLoadedWidget inMiddle(html, true);
  const TTimings typeMid = MeasureTyping(inMiddle.Widget, kKeys);
  // Our peak, before Qt's editor adds its own document to the process.
  const long peakKb = PeakRssKb();
  const TTimings qtResize = MeasureQtResize(html);
  // With OPS set (OPS=1 side-by-side.sh), every operation the anchor's --ops times.
  const std::string operations =
      qEnvironmentVariableIsEmpty("OPS") ? std::string() : MeasureOperations(QString::fromStdU16String(html), kKeys);

  std::printf(
      "kest N=%s chars=%zu import_ms=%.2f layout_ms=%.2f first_paint_ms=%.2f type_end_p50_ms=%.3f "
      "type_end_p95_ms=%.3f type_mid_p50_ms=%.3f type_mid_p95_ms=%.3f tohtml_ms=%.2f tohtml_kb=%zu "
      "toplain_ms=%.2f peak_mb=%.1f type_end_max_ms=%.2f type_mid_max_ms=%.2f resize_ms=%.2f "
      "qtedit_resize_ms=%.2f%s\n",
      argv[2], characters, import.Median(), layout.Median(), atEnd.FirstPaintMs, typeEnd.Median(), typeEnd.P95(),
      typeMid.Median(), typeMid.P95(), toHtml.Median(), htmlKb, toPlain.Median(),
      static_cast<double>(peakKb) / 1024.0, typeEnd.Max(), typeMid.Max(), resize.Median(), qtResize.Median(), operations.c_str());
  return 0;
}
