// Deleting the selection, and mending the lists it cut: lost start or end
// markers and list items without their line break.
#include <utility>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// The caret index just past e: the text length for a run, 1 for an element without text, and 0
// when there is no element. A run of five characters gives 5, a line break gives 1.
int IndexAfter(const TREElement* e) noexcept {
  if (e == nullptr) return 0;
  return IsText(e) ? e->TextLength() : 1;
}

// Puts the OnChange handler back on every way out of DeleteSelection.
class TChangeHandlerDetached {
 public:
  // A moved-from std::function is left in an unspecified state, so the handler is cleared
  // explicitly; otherwise a test of OnChange during the edit could still find something to call.
  explicit TChangeHandlerDetached(std::function<void()>& handler) : FHandler(handler), FSaved(std::move(handler)) {
    FHandler = nullptr;
  }
  ~TChangeHandlerDetached() { FHandler = std::move(FSaved); }
  TChangeHandlerDetached(const TChangeHandlerDetached&) = delete;
  TChangeHandlerDetached& operator=(const TChangeHandlerDetached&) = delete;

 private:
  // A reference to the caller's handler, which has to outlive this guard because the destructor
  // writes to it.
  std::function<void()>& FHandler;
  std::function<void()> FSaved;
};

}  // namespace

// Silences OnChange while the content is edited and calls it once at the end, and only if
// something was deleted. The inner block must close before OnChange is tested, since the guard's
// destructor is what puts the handler back.
void TKestRichEditorBase::DeleteSelection() {
  if (!DoModified()) return;
  bool changed = false;
  {
    TChangeHandlerDetached detached(OnChange);
    changed = DeleteSelectionContent();
  }
  if (changed && OnChange) OnChange();
}

// Answers false when nothing was removed, which keeps DeleteSelection from reporting a change.
bool TKestRichEditorBase::DeleteSelectionContent() {
  PushUndoCovering(UndoRangeAroundSelection());
  // The selection with its ends in document order.
  TREElement* from = FSelection.FromElement();
  int fromChar = FSelection.FromChar();
  TREElement* to = FSelection.ToElement();
  int toChar = FSelection.ToChar();
  if (!IsSelectionForward()) {
    std::swap(from, to);
    std::swap(fromChar, toChar);
  }
  // A selection that starts after a break, tab or picture does not hold
  // that element: it starts at the next one.
  if (from != nullptr && from != to && !IsText(from) && fromChar >= from->IndexAtEnd() && NextElement(from) != nullptr) {
    from = NextElement(from);
    fromChar = 0;
  }
  if (Is<TEmoticonPictureElement>(from)) FSelected = from;
  if (from == nullptr || IndexOfElement(from) < 0 || IndexOfElement(to) < 0) return false;
  // A lone picture goes only when it is the selected one; the line above has just made that so for
  // an emoticon.
  if (from == to && IsGraphic(from) && from != FSelected) return false;
  if (from == to && IsLineBreak(from) && FCaret.Element == from) return false;

  // Both neighbours are read before anything is removed: they later place the caret and any list
  // marker that has to be put back.
  TREElement* a = PreviousElement(from);
  TREElement* z = NextElement(to);
  FLastElement = nullptr;
  TREElement* q = from;
  int k = fromChar;
  // q and k are where the caret will stand. They start at the beginning of the selection, but a
  // caret at the very start of from moves to the end of the element before it, as from may vanish.
  if (FCaret.Element == from && FCaret.CharIndex() == 0) {
    q = a;
    k = IndexAfter(a);
  }
  if (FCaret.Element == to && FCaret.CharIndex() == static_cast<int>(to->Text.size())) {
    if (z != nullptr) {
      q = z;
      k = 0;
    }
    if (q == nullptr) {
      q = a;
      k = a == nullptr ? 0 : (IsText(from) ? static_cast<int>(from->Text.size()) : 1);
    }
  }

  FModified = true;
  // List markers that lose their partner: s starts, e ends.
  int s = 0;
  int e = 0;
  // Takes an element out without the notifications of RemoveElement.
  auto drop = [this, &q, &k, a](TREElement* p) {
    // The caret stays where the selection began, after the element before it.
    if (p == q) {
      q = a;
      k = IndexAfter(a);
    }
    // The index is looked up and covered for undo while p is still in the content; after the erase
    // it would name the following element.
    const int at = IndexOfElement(p);
    CoverUndo(at, at + 1);
    ForgetElement(p);
    FContext.Content.erase(FContext.Content.begin() + at);
    NoteLayoutChange(at, 1, 0);
  };
  // After a removal the next element slides into the same index, so index advances only when the
  // first run keeps some text.
  int index = IndexOfElement(from);
  while (index < ElementCount()) {
    TREElement* p = ElementAt(index);
    if (IsListStart(p)) {
      ++s;
    } else if (IsListEnd(p)) {
      if (s > 0) --s;
      else ++e;
    }
    // The first of several elements keeps what precedes the selection: "hello" with fromChar 2
    // becomes "he".
    if (IsText(p) && p == from && p != to) {
      p->Text.resize(std::min(p->Text.size(), static_cast<size_t>(std::max(fromChar, 0))));
      if (!p->Text.empty()) {
        if (q == p) k = fromChar;
        ++index;
      } else {
        if (p == q) {
          q = a;
          k = a == nullptr ? 0 : a->IndexAtEnd();
        }
        RemoveElement(p);
      }
      continue;
    }
    // The selection lies within one run: "abcdef" from 2 to 4 becomes "abef" with the caret at 2.
    // Both offsets are clamped to the text, and an emptied run is removed.
    if (IsText(p) && p == from) {
      const size_t f = std::min(p->Text.size(), static_cast<size_t>(std::max(fromChar, 0)));
      const size_t t = std::min(p->Text.size(), static_cast<size_t>(std::max(toChar, 0)));
      if (t > f) p->Text.erase(f, t - f);
      if (!p->Text.empty()) {
        q = p;
        k = static_cast<int>(f);
      } else {
        q = PreviousElement(p);
        RemoveElement(p);
        k = IndexAfter(q);
      }
      break;
    }
    // The last run loses its first toChar characters: "world" with toChar 3 becomes "ld".
    if (IsText(p) && p == to) {
      p->Text.erase(0, std::min(p->Text.size(), static_cast<size_t>(std::max(toChar, 0))));
      if (p->Text.empty()) drop(p);
      break;
    }
    if (p == to) {
      if (p == q) {
        q = PreviousElement(p);
        k = IndexAfter(q);
      }
      RemoveElement(p);
      break;
    }
    drop(p);
  }

  FCaret.MoveTo(q, k);
  FCaret.EndOfLine = false;
  UnSelect();
  if (q == nullptr) EnsureCaret();

  // More starts than ends were deleted, so a list remains without its start. The new one goes
  // after a or, when nothing precedes the selection, before the first bullet left.
  if (s > e) {
    TREElement* start = nullptr;
    if (a != nullptr && IndexOfElement(a) >= 0) {
      start = InsertElementAfter(a, std::make_unique<TBulletStart>());
    } else if (IsEmpty()) {
      start = InsertElement(0, std::make_unique<TBulletStart>());
    } else {
      TREElement* firstBullet = FindBulletForward(FirstElement());
      start = InsertElementBefore(firstBullet != nullptr ? firstBullet : FirstElement(), std::make_unique<TBulletStart>());
    }
    // Numbering runs after the marker is in place.
    NumberBulletList(start);
  } else if (e > s) {
    // The mirror case: a list lost its end, which goes before the first element after the
    // selection, or last in the document.
    TREElement* end = z != nullptr && IndexOfElement(z) >= 0 ? InsertElementBefore(z, std::make_unique<TBulletEnd>())
                                                             : AppendNewElement(std::make_unique<TBulletEnd>());
    NumberBulletList(end);
  }
  if (IsCaretInList()) {
    RepairListBreaks(FCaret.Element);
    NumberBulletList(FCaret.Element);
  }
  UpdateSize();
  EnsureCaret();
  CaretToSelection();
  // What typing over the selection inserts next goes in at the caret.
  CoverUndo(UndoRangeAroundSelection());
  DoRefresh();
  return true;
}

// Walks back to the list's start marker, then forward to its end, putting a line break before each
// bullet that directly follows an item's content. Text "ab" followed by a bullet gets a break
// between them with the bullet's indent. The first bullet after the start marker needs none.
void TKestRichEditorBase::RepairListBreaks(TREElement* element) {
  int first = IndexOfElement(element);
  while (first >= 0 && !IsListStart(ElementAt(first))) --first;
  if (first < 0) return;
  for (int i = first; i + 1 < ElementCount() && !IsListEnd(ElementAt(i)); ++i) {
    TREElement* e = ElementAt(i);
    TREElement* next = ElementAt(i + 1);
    if (!IsLineBreak(e) && !IsListStart(e) && IsBullet(next)) {
      auto lineBreak = std::make_unique<TLineBreakElement>();
      lineBreak->EditStyle()->Indent = next->Style().Indent;
      InsertElement(i + 1, std::move(lineBreak));
    }
  }
}

}  // namespace kest
