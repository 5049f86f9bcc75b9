// Typing into the editor widget as the window system delivers keys, with
// the synchronous paint that shows each key.
#pragma once

#include "BenchSupport.h"

namespace kest {
class TKestRichEditorWidget;
}

namespace kest::bench {

// Shows the widget at width x height and waits until the platform has
// exposed it (paint only reaches an exposed window).
void ShowExposed(TKestRichEditorWidget& widget, int width, int height);

// One keystroke through the widget's key event path, then the synchronous
// paint. The keys spell words with spaces between them, as a person types,
// so lines wrap now and then rather than on every key.
void TypeAndPaint(TKestRichEditorWidget& widget);

// repeats keystrokes after a first one: the first of a typing run also
// starts the undo step, the figures are for the characters that follow.
TTimings MeasureTyping(TKestRichEditorWidget& widget, int repeats);

}  // namespace kest::bench
