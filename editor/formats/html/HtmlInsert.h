// Puts the elements an HTML read built into the document at the caret.
#pragma once

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// The elements go in after the caret, splitting the text run it stands in;
// inside a list item the incoming list markers are dropped so the caret's
// list takes the items. Lists are numbered; the caret ends after the last
// inserted element.
void InsertElementList(TKestRichEditorBase& editor, TElementList elements);

}  // namespace kest
