/*
 * Turns the editor's selection into standalone element copies: its two ends are put in document
 * order, the elements between them are copied one by one, and text at either end is cut to the
 * selected characters.
 */
#include "editor/formats/SelectionCopies.h"

#include <algorithm>
#include <utility>

#include "editor/engine/ElementKinds.h"

namespace kest {

std::vector<TSelectedCopy> SelectedElementCopies(const TKestRichEditorBase& editor) {
  const TContext& context = editor.Context();
  const TSelection& selection = editor.Selection();
  int from = context.IndexOf(selection.FromElement());
  int fromChar = selection.FromChar();
  int to = context.IndexOf(selection.ToElement());
  int toChar = selection.ToChar();
  std::vector<TSelectedCopy> copies;
  if (from < 0 || to < 0 || (from == to && fromChar == toChar)) return copies;
  if (from > to || (from == to && fromChar > toChar)) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
  }
  for (int i = from; i <= to; ++i) {
    const TREElement& source = *context.Content[static_cast<size_t>(i)];
    std::unique_ptr<TREElement> copy = source.Copy();
    if (IsText(&source)) {
      const int length = static_cast<int>(source.Text.size());
      const int begin = i == from ? std::clamp(fromChar, 0, length) : 0;
      const int end = i == to ? std::clamp(toChar, begin, length) : length;
      // Only an end run can be dropped for being empty; an empty text element between the ends is
      // kept.
      if ((i == from || i == to) && begin == end) continue;
      copy->Text = source.Text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
    } else if (from != to && ((i == from && fromChar >= 1) || (i == to && toChar <= 0))) {
      continue;  // the selection only touches the element
    }
    copies.push_back({std::move(copy), static_cast<size_t>(i)});
  }
  return copies;
}

}  // namespace kest
