// An editing context: a document's element list with a caret and a
// selection of its own. The editor's document and every undo snapshot is one.
#pragma once

#include <memory>
#include <vector>

#include "editor/platform/Geometry.h"
#include "editor/engine/Caret.h"
#include "editor/engine/Elements.h"

namespace kest {

using TElementList = std::vector<std::unique_ptr<TREElement>>;

// Owns its elements; its caret and selection refer into its own list only.
// Identity type.
class TContext {
 public:
  // The rectangle is accepted for the original signature and not stored.
  explicit TContext(TRect = {}) {}
  TContext(const TContext&) = delete;
  TContext& operator=(const TContext&) = delete;

  TElementList Content;
  TRect ClientRect;  // never filled
  TCaret Caret;
  TSelection Selection;

  // Frees every element. The context's own caret and selection are let go
  // of the freed elements too, so they never dangle.
  void Clear();
  // Called on a snapshot with the current document: true when every element
  // of the document has an Equal partner at the same index (text is not
  // compared; extra snapshot elements at the end do not matter).
  [[nodiscard]] bool Equal(const TContext& current) const;
  // List index of element, or -1 (nil included). The search starts where
  // the last one found its element and widens from there: the engine asks
  // for the caret's element and its neighbours again and again.
  [[nodiscard]] int IndexOf(const TREElement* element) const noexcept;
  [[nodiscard]] int Count() const noexcept { return static_cast<int>(Content.size()); }

 private:
  mutable size_t FIndexHint = 0;
};

}  // namespace kest
