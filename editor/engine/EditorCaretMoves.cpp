// Caret movement to the right by character, and by word in both directions,
// as the arrow keys with and without Ctrl use it.
#include <string_view>

#include "editor/platform/Utf.h"
#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

namespace {

// Where CharRight stops when it leaves an element: text, breaks and rules,
// tabs, list ends and pictures; bullets and list starts are passed over.
bool IsRightStop(const TREElement* e) {
  return IsText(e) || IsLineBreak(e) || IsTab(e) || IsListEnd(e) || IsGraphic(e);
}

}  // namespace

void TKestRichEditorBase::CharRight(bool collapse) {
  if (FCaret.Element == nullptr && !IsEmpty()) FCaret.MoveTo(FirstElement(), 0);
  TREElement* element = FCaret.Element;
  if (element == nullptr) return;
  FCaret.EndOfLine = false;
  const int index = FCaret.CharIndex();
  const int length = static_cast<int>(element->Text.size());
  const bool atEnd = IsText(element) && index == length;
  if (IsText(element) && index >= 0 && length - index >= 2) {
    FCaret.SetCharIndex(static_cast<int>(NextGraphemeBoundary(element->Text, static_cast<size_t>(index))));
  } else {
    TREElement* found = nullptr;
    for (int i = IndexOfElement(element) + 1; i < ElementCount(); ++i) {
      if (IsRightStop(ElementAt(i))) {
        found = ElementAt(i);
        break;
      }
    }
    if (found == nullptr) {
      if (IsText(element)) FCaret.SetCharIndex(length);
      else if (IsLineBreak(element) || IsBullet(element) || IsListStart(element) || IsGraphic(element))
        FCaret.SetCharIndex(1);
    } else {
      if (IsListStart(element) || IsListEnd(element)) FCaret.SetCharIndex(1);
      const bool carrier = IsGraphic(element) || IsLineBreak(element) || IsTab(element) || IsListEnd(element) ||
                           IsListStart(element) || IsBullet(element);
      const bool after = atEnd || (carrier && FCaret.CharIndex() == 1);
      FCaret.MoveTo(found, after ? 1 : 0);
      if (IsLineBreak(found) && after) {
        if (TREElement* next = ElementAt(IndexOfElement(found) + 1)) FCaret.MoveTo(next, 0);
      }
    }
  }
  // A line's first place is after its bullet; after a list's end the caret
  // stands before what follows.
  if (FCaret.CharIndex() == 1 && (IsLineBreak(FCaret.Element) || IsTab(FCaret.Element))) {
    TREElement* next = ElementAt(IndexOfElement(FCaret.Element) + 1);
    if (IsBullet(next)) FCaret.MoveTo(next, 1);
  } else if (FCaret.CharIndex() == 1 && IsListEnd(FCaret.Element)) {
    if (TREElement* next = ElementAt(IndexOfElement(FCaret.Element) + 1)) FCaret.MoveTo(next, 0);
  }
  DoRefresh();
  if (collapse) CaretToSelection();
}

void TKestRichEditorBase::WordRight(bool collapse) {
  TREElement* element = FCaret.Element;
  if (element == nullptr) return;
  int at = IndexOfElement(element);
  const auto skip = [&](bool (*kind)(const TREElement*) noexcept) {
    while (at < ElementCount() && kind(ElementAt(at))) ++at;
  };
  skip(IsLineBreak);
  skip(IsListStart);
  skip(IsListEnd);
  skip(IsBullet);
  TREElement* reached = ElementAt(at);
  if (reached == nullptr) {
    // Only breaks and list markers follow: the caret goes to the end.
    TREElement* last = LastElement();
    FCaret.MoveTo(last, EndIndexOf(last));
    if (collapse) CaretToSelection();
    DoRefresh();
    return;
  }
  if (IsGraphic(reached)) {
    if (TREElement* next = ElementAt(at + 1)) FCaret.MoveTo(next, 0);
    else FCaret.MoveTo(reached, 1);
    CaretToSelection();
    DoRefresh();
    return;
  }
  if (reached != element) {
    FCaret.MoveTo(reached, 0);
    FCaret.EndOfLine = false;
  }
  bool done = false;
  if (IsText(reached)) {
    const std::u16string& text = reached->Text;
    const int index = FCaret.CharIndex();
    if (index >= 0 && index < static_cast<int>(text.size())) {
      // The next word's start, or the run's end when the run ends outside a
      // word (the next run starts the next word).
      const size_t next = NextWordStart(text, static_cast<size_t>(index));
      FCaret.SetCharIndex(static_cast<int>(next));
      done = next < text.size() || !EndsWithWord(text);
    }
  }
  for (int i = at + 1; !done && i < ElementCount(); ++i) {
    TREElement* e = ElementAt(i);
    if (IsLineBreak(e)) {
      TREElement* target = nullptr;
      for (int j = i + 1; j < ElementCount() && target == nullptr; ++j)
        if (IsText(ElementAt(j)) || IsGraphic(ElementAt(j))) target = ElementAt(j);
      if (target != nullptr) {
        FCaret.MoveTo(target, 0);
      } else {
        FCaret.MoveTo(e, 1);
        FCaret.EndOfLine = true;
      }
      done = true;
    } else if (IsText(e)) {
      // A word that went on from the run before ends in this one.
      const size_t next = NextWordStart(e->Text, 0);
      if (next < e->Text.size() || !EndsWithWord(e->Text)) {
        FCaret.MoveTo(e, static_cast<int>(next));
        done = true;
      }
    } else if (IsGraphic(e)) {
      FCaret.MoveTo(e, 0);
      done = true;
    }
  }
  DoRefresh();
  if (collapse) CaretToSelection();
}

void TKestRichEditorBase::WordLeft(bool collapse) {
  TREElement* element = FCaret.Element;
  if (element == nullptr) return;
  int at = IndexOfElement(element);
  if (IsText(element) && FCaret.CharIndex() == 0) --at;
  while (at >= 0 && !IsText(ElementAt(at))) --at;
  if (at < 0) return;
  TREElement* run = ElementAt(at);
  if (run != element) {
    FCaret.MoveTo(run, static_cast<int>(run->Text.size()));
    FCaret.EndOfLine = false;
  }
  const std::u16string& text = run->Text;
  const int pos = std::min(FCaret.CharIndex(), static_cast<int>(text.size()));
  if (pos <= 0) return;
  // A run holds the start of the word before the caret when a word starts
  // in it, or when it starts with a word that does not go on from the run
  // before it (formatting can split one word into several runs).
  const auto holdsStart = [this](int i, size_t found) {
    const TREElement* before = ElementAt(i - 1);
    return found > 0 || !IsText(before) || (StartsWithWord(ElementAt(i)->Text) && !EndsWithWord(before->Text));
  };
  size_t start = PreviousWordStart(text, static_cast<size_t>(pos));
  int i = at;
  while (!holdsStart(i, start)) {
    --i;
    start = PreviousWordStart(ElementAt(i)->Text, ElementAt(i)->Text.size());
  }
  FCaret.MoveTo(ElementAt(i), static_cast<int>(start));
  DoRefresh();
  if (collapse) CaretToSelection();
}

}  // namespace kest
