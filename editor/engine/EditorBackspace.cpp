// Backspace: the character or element before the caret, joining paragraphs
// and taking list items apart.
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

namespace {

// Carries out Backspace according to the kind of element that holds the caret. Inside text it
// steps the caret back and lets DeleteForward erase; at an element's edge it removes or shortens
// the neighbour, or takes a list item apart. Removing a list's first bullet means moving its start
// marker to the next bullet or dropping both markers. Unless a selection was deleted instead, the
// branches meet in a common end that renumbers, collapses the selection and refreshes.
int IndexAfter(const TREElement* e) noexcept {
  if (e == nullptr) return 0;
  return IsText(e) ? e->TextLength() : 1;
}

}  // namespace

// Moves the list's start down to bullet: start, text, break, bullet becomes text, break, new
// start, bullet.
void TKestRichEditorBase::RestartListAt(TREElement* start, TREElement* bullet) {
  // The item between the old start marker and bullet is plain text now.
  CoverUndo(IndexOfElement(start), IndexOfElement(bullet) + 1);
  // Runs before start is removed, because its index opens the range.
  for (int i = IndexOfElement(start); i >= 0 && i < IndexOfElement(bullet); ++i) ElementAt(i)->SetLeftIndent(0);
  RemoveElement(start);
  InsertElementBefore(bullet, std::make_unique<TBulletStart>());
  NumberBulletList(bullet);
}

void TKestRichEditorBase::RemoveListMarkers(TREElement* start) {
  TREElement* end = nullptr;
  for (int i = IndexOfElement(start) + 1; i < ElementCount() && end == nullptr; ++i) {
    if (IsListEnd(ElementAt(i))) end = ElementAt(i);
  }
  // The caret must leave the markers before they are freed. With nothing before the list it goes
  // to null, and EnsureCaret below finds it a place.
  if (FCaret.Element == start || FCaret.Element == end) {
    TREElement* before = PreviousElement(start);
    FCaret.MoveTo(before, IndexAfter(before));
  }
  RemoveElement(start);
  RemoveElement(end);
  EnsureCaret();
}

void TKestRichEditorBase::DeleteBackward() {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  const TLayoutEditScope noted(*this);
  RecordTypingUndo();
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  FDefaultChanged = false;
  TREElement* e = FCaret.Element;
  const int i = FCaret.CharIndex();
  // Both neighbours are fetched now, since e can no longer lead to them once it is removed.
  TREElement* p = PreviousElement(e);
  TREElement* n = e != nullptr ? NextElement(e) : nullptr;
  if (IsText(e) && i > 0) {
    auto* run = static_cast<TTextElement*>(e);
    const bool errorMark = run->Error;
    const std::u16string& text = run->Text;
    const int index = static_cast<int>(BackspaceStart(text, std::min(static_cast<size_t>(i), text.size())));
    FCaret.SetCharIndex(index);
    // Only a run of a single code unit takes the other branch. A lone emoji of two units still
    // goes through DeleteForward, which removes the emptied run itself.
    if (index > 0 || text.size() > 1) {
      DeleteForward(true);
      if (errorMark && IsText(FCaret.Element)) {
        auto* at = static_cast<TTextElement*>(FCaret.Element);
        std::u16string word = at->Text;
        // The mark is only ever cleared here, when the handlers accept what is left; their changes
        // to word are dropped.
        if (!CorrectWordEvents(word)) at->Error = false;
      }
    } else {
      // The run held one character. Without an element before it the caret
      // goes to the one after (RemoveElement's own move), never to nothing.
      if (Is<TTabPersistElement>(p)) FCaret.MoveTo(n, 0);
      else if (p != nullptr) FCaret.MoveTo(p, IndexAfter(p));
      RemoveElement(e);
    }
  } else if (IsText(e)) {
    if (IsBullet(p)) {
      TREElement* pp = PreviousElement(p);
      if (e->Text.empty()) RemoveElement(e);
      RemoveElement(p);
      NumberBulletList(FindBulletForward(pp));
      // The bullet just removed was the list's first.
      if (IsListStart(pp)) {
        if (TREElement* b = FindBulletForward(pp)) RestartListAt(pp, b);
        else RemoveListMarkers(pp);  // that was the list's only item
      }
    } else if (IsLineBreak(p)) {
      RemoveElement(p);
    } else if (p != nullptr) {
      CharLeft(true);
      DeleteForward(true);
    } else if (e->LeftIndent() > 0) {
      // At the document's start there is nothing to delete, so Backspace takes away the indent.
      e->SetLeftIndent(0);
    }
  } else if (IsGraphic(e) || IsTab(e)) {
    // Behind the picture or tab it is removed itself; in front of it, what stands before is
    // deleted.
    if (i == 1) {
      if (p != nullptr) FCaret.MoveTo(p, IndexAfter(p));
      RemoveElement(e);
    } else if (CharLeft(true)) {
      DeleteForward(true);
    }
  } else if (IsListStart(e) && IsListEnd(n)) {
    FCaret.MoveTo(p, IndexAfter(p));
    RemoveElement(e);
    RemoveElement(n);
    EnsureCaret();
  } else if (IsBullet(e)) {
    TREElement* pp = p;
    RemoveElement(e);
    TREElement* target = n;
    // An empty item goes whole, its empty run or its break along with the bullet. After a removed
    // break the caret turns back to what stood before the bullet.
    if (IsText(n) && n->Text.empty()) {
      target = NextElement(n);
      RemoveElement(n);
    } else if (IsLineBreak(n)) {
      target = pp;
      RemoveElement(n);
    }
    FCaret.MoveTo(target, IsListEnd(target) ? 1 : 0);
    if (IsListStart(pp)) {
      if (IsListEnd(NextElement(pp))) {
        RemoveListMarkers(pp);
      } else if (TREElement* b = FindBulletForward(pp)) {
        RestartListAt(pp, b);
      } else {
        RemoveListMarkers(pp);
      }
    }
    EnsureCaret();
  } else if (IsListEnd(e)) {
    if (p != nullptr) {
      // The end marker stays and the element before it goes, so the caret's new place is read
      // first.
      TREElement* before = PreviousElement(p);
      RemoveElement(p);
      FCaret.MoveTo(before, IndexAfter(before));
      EnsureCaret();
    }
  } else if (IsLineBreak(e)) {
    // In front of a break that has something before it, that neighbour is shortened or removed and
    // the break stays.
    if (i != 0 || p == nullptr) {
      RemoveElement(e);
      if (p != nullptr) FCaret.MoveTo(p, IndexAfter(p));
      EnsureCaret();
    } else if (IsText(p)) {
      CharLeft(true);
      DeleteForward(true);
    } else {
      RemoveElement(p);
    }
  }
  NumberBulletList(FindBulletBackward(FCaret.Element));
  if (HasHorizontalScrollBar()) {
    // The scroll position is read before the size update and set again after it.
    const TPoint offset = TopLeft();
    RequestSizeUpdate();
    SetTopLeft(offset);
  }
  CaretToSelection();
  DoRefresh();
}

}  // namespace kest
