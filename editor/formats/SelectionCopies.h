// What the selection holds, as copies for the writers that export it: the
// document itself is left as it is.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

struct TSelectedCopy {
  std::unique_ptr<TREElement> Element;
  // Where the original stands in the document.
  size_t SourceIndex;
};

// Copies of the selected elements in document order, whichever way the
// selection was made. The runs at the two ends keep only their selected
// characters; an end run left with none, and an element the selection only
// touches from outside, are left out. Empty when nothing is selected.
std::vector<TSelectedCopy> SelectedElementCopies(const TKestRichEditorBase& editor);

}  // namespace kest
