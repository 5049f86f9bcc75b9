// One undo or redo step: the part of the document a change replaced, so a
// step costs what the change touched rather than a copy of the document.
#pragma once

#include "editor/platform/Font.h"
#include "editor/engine/Context.h"

namespace kest {

// A caret or selection end by position: the element's index in the document
// the step gives back (-1: none) and the character index in it.
struct TUndoMark {
  int Element = -1;
  int Char = 0;
};

// The document is the same as the state the step returns to except for the
// elements [From, count - Tail): those are Elements there. While a step is
// open (the last undo step, or a scratch step), every change stays inside
// that region or widens it first (TKestRichEditorBase::CoverUndo), so the
// elements outside it need no copy. Counting the tail from the end keeps the
// region right however many elements a change inserts or removes inside it.
struct TUndoStep {
  int From = 0;
  int Tail = 0;
  TElementList Elements;
  TUndoMark Caret;
  TUndoMark SelectionFrom;
  TUndoMark SelectionTo;
  // The typing state (the editor's Font), which moves with the caret.
  TFont Font;
  // False once a change escaped the region: the step no longer gives the
  // document back exactly.
  bool Exact = true;

  // The region's end in a document of count elements.
  [[nodiscard]] int End(int count) const noexcept { return count - Tail; }
};

// A stack of steps, the newest last.
using TUndoSteps = std::vector<std::unique_ptr<TUndoStep>>;

}  // namespace kest
