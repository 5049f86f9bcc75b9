// Backspace, Delete and removing the caret's element or the picture
// selected as an object, with the list repairs these need.
#include <algorithm>
#include <utility>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

namespace {

// The caret index after an element that stays where a removed one was: the
// end of a run's text (guillemets of a merge field included), 1 after any
// other element, so the caret keeps its place rather than jumping before it.
int IndexAfter(const TREElement* e) noexcept {
  if (e == nullptr) return 0;
  return IsText(e) ? e->TextLength() : 1;
}

}  // namespace

void TKestRichEditorBase::RemoveCaretElement(bool toPrevious) {
  TREElement* element = FCaret.Element;
  if (element == nullptr) return;
  TREElement* previous = PreviousElement(element);
  TREElement* next = NextElement(element);
  if (RemoveElement(element) < 0) return;
  if (toPrevious) {
    if (previous != nullptr) FCaret.MoveTo(previous, IndexAfter(previous));
  } else if (next == nullptr) {
    FCaret.MoveTo(previous, IndexAfter(previous));
  }
}

TREElement* TKestRichEditorBase::FindBulletForward(const TREElement* element) const {
  const int from = IndexOfElement(element);
  if (from < 0) return nullptr;
  for (int i = from; i < ElementCount(); ++i) {
    TREElement* e = ElementAt(i);
    if (IsBullet(e)) return e;
    if (IsListEnd(e)) return nullptr;
  }
  return nullptr;
}

TREElement* TKestRichEditorBase::FindBulletBackward(const TREElement* element) const {
  for (int i = IndexOfElement(element); i >= 0; --i) {
    TREElement* e = ElementAt(i);
    if (IsBullet(e)) return e;
    if (IsListEnd(e)) return nullptr;
  }
  return nullptr;
}

namespace {

// Exchanges two neighbours of the list.
void SwapWithNext(TKestRichEditorBase& editor, int index) {
  editor.CoverUndo(index, index + 2);
  TElementList& content = editor.Context().Content;
  std::swap(content[static_cast<size_t>(index)], content[static_cast<size_t>(index) + 1]);
  editor.NoteLayoutChange(index, 2, 2);
}

}  // namespace

void TKestRichEditorBase::DeleteForward(bool fromBackspace) {
  const TLayoutEditScope noted(*this);
  if (!DoModified()) return;
  RecordTypingUndo();
  // Stepping over an element boundary runs the deletion again from the
  // next element; every step moves the caret forward, so this ends.
  for (TREElement* e = FCaret.Element; e != nullptr; e = FCaret.Element) {
    // The caret may have stepped on to another paragraph.
    CoverUndo(UndoRangeAroundSelection());
    const int i = FCaret.CharIndex();
    TREElement* next = NextElement(e);
    if (IsText(e)) {
      std::u16string& text = e->Text;
      if (i >= static_cast<int>(text.size())) {
        if (next == nullptr) break;
        FCaret.MoveTo(next, 0);
        continue;
      }
      const size_t at = static_cast<size_t>(std::max(i, 0));
      // The character users see goes whole: a letter with its marks, an
      // emoji sequence, a flag.
      text.erase(at, NextGraphemeBoundary(text, at) - at);
      FModified = true;
      if (text.empty()) RemoveCaretElement(fromBackspace);
    } else if (IsBullet(e)) {
      if (i == 0 && !fromBackspace) {
        RemoveCaretElement(false);
        if (IsLineBreak(FCaret.Element)) RemoveCaretElement(false);
      } else if (next != nullptr) {
        FCaret.MoveTo(next, 0);
        continue;
      }
    } else if (IsGraphic(e)) {
      if (i == 0) {
        DeleteCaretElement();
        if (IsBullet(next) && IsBullet(FCaret.Element)) RemoveCaretElement(fromBackspace);
      } else if (next != nullptr) {
        FCaret.MoveTo(next, 0);
        continue;
      }
    } else if (IsListEnd(e)) {
      if (IsText(next)) {
        // The text after the list becomes part of its last item.
        SwapWithNext(*this, IndexOfElement(e));
        FCaret.MoveTo(next, 0);
        FCaret.EndOfLine = false;
        FModified = true;
      } else if (next != nullptr) {
        RemoveElement(next);
      }
    } else if (IsLineBreak(e) || IsTab(e)) {
      if (i == 0) {
        RemoveCaretElement(fromBackspace);
        if (IsListEnd(next)) {
          if (TREElement* m = NextElement(next)) {
            SwapWithNext(*this, IndexOfElement(next));
            FCaret.MoveTo(m, 0);
          }
        } else if (IsBullet(next)) {
          RemoveElement(next);  // the next list item joins this paragraph
        } else if (IsListStart(next) && IsBullet(NextElement(next))) {
          JoinFirstListItem(next);  // so does the first item of a list right after it
        }
      } else if (next != nullptr) {
        FCaret.MoveTo(next, 0);
        continue;
      }
    }
    break;
  }
  NumberBulletList(FindBulletForward(FCaret.Element));
  if (IsListStart(FCaret.Element)) {
    if (TREElement* after = NextElement(FCaret.Element)) FCaret.MoveTo(after, 1);
  }
  CaretToSelection();
  DoRefresh();
  DoChange();
}

void TKestRichEditorBase::JoinFirstListItem(TREElement* start) {
  // The item's paragraph is restyled, however far the caret stepped.
  const int at = IndexOfElement(start);
  CoverUndo(UndoRangeAround(at, at));
  TREElement* bullet = NextElement(start);
  const TREElement* before = PreviousElement(start);
  const int32_t indent = before != nullptr ? before->Style().Indent : 0;
  std::unique_ptr<TREElement> restart = start->Clone();
  restart->Assign(*start);
  RemoveElement(start);
  RemoveElement(bullet);
  // The item's content takes the paragraph's indent; after its break the
  // next item starts the list again, or the list had this item only.
  TREElement* e = before != nullptr ? NextElement(before) : FirstElement();
  for (; e != nullptr && !IsLineBreak(e) && !IsListEnd(e); e = NextElement(e)) {
    e->ChangeStyle([&](TElementStyle& style) {
      style.Indent = indent;
      style.BulletIndent = 0;
    });
  }
  if (IsListEnd(e)) {
    RemoveElement(e);
  } else if (IsLineBreak(e)) {
    e->ChangeStyle([&](TElementStyle& style) {
      style.Indent = indent;
      style.BulletIndent = 0;
    });
    if (IsBullet(NextElement(e))) InsertElementAfter(e, std::move(restart));
  }
}

void TKestRichEditorBase::DeleteSelected() {
  TREElement* selected = FSelected;
  const int at = IndexOfElement(selected);
  if (at < 0) return;
  if (DoModified()) {
    FModified = true;
    TREElement* previous = PreviousElement(selected);
    CoverUndo(at - 1, at + 1);
    ForgetElement(selected);
    FContext.Content.erase(FContext.Content.begin() + at);
    NoteLayoutChange(at, 1, 0);
    DoRefresh();
    if (previous != nullptr) FCaret.MoveTo(previous, previous->IndexAtEnd());
    else FCaret.MoveTo(nullptr, 0);
    EnsureCaret();
    CaretToSelection();
  }
  DoChange();
}

}  // namespace kest
