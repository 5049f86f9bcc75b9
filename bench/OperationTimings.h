// Every key of the key map, the mouse, the wheel, find, copy and paste on
// the public widget, timed as ../shared/bench/qt-anchor --ops times them on
// QTextEdit, so side-by-side.sh prints a ratio for each.
#pragma once

#include <string>

class QString;

namespace kest::bench {

// Loads html into a RichTextEdit with the anchor's view and font, puts the
// caret in the middle, types there as the anchor does, then times each
// operation (mean of 8 presses, 4 for the slow-by-nature ones), each
// followed by a synchronous repaint and one event-loop turn. Returns
// " op_<name>_ms=<mean>" pairs in the anchor's order.
std::string MeasureOperations(const QString& html, int keys);

}  // namespace kest::bench
