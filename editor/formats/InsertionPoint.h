// Where the readers put incoming elements: at the caret.
#pragma once

#include <cstddef>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// The list index for elements inserted at the caret. A text run the caret
// stands inside is split first: a copy with the same attributes takes the
// text before the caret, and the caret moves to the start of the rest.
// Without a caret element the index is the end of the list.
size_t SplitForInsertionAtCaret(TKestRichEditorBase& editor);

}  // namespace kest
