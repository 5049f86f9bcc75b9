// Find and replace: a search over runs of consecutive text elements, so a
// match may span runs of different formatting but no other element.
#include <algorithm>
#include <optional>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextSearch.h"

namespace kest {

namespace {

// A match: its first character and the place after its last one.
struct TTextMatch {
  int FromIndex;
  int FromChar;
  int ToIndex;
  int ToChar;
};

// Whether the needle matches at offset at of element index, reading on
// through the text elements that follow (a match spans runs, no other
// element).
std::optional<TTextMatch> MatchAt(const TKestRichEditorBase& editor, const TSearchNeedle& needle, int index, int at) {
  const int count = editor.ElementCount();
  int j = index;
  size_t pos = static_cast<size_t>(at);
  for (size_t k = 0; k < needle.Size(); ++k) {
    while (pos == editor.ElementAt(j)->Text.size()) {
      if (++j >= count || !IsText(editor.ElementAt(j))) return std::nullopt;
      pos = 0;
    }
    if (!needle.Matches(k, editor.ElementAt(j)->Text[pos])) return std::nullopt;
    ++pos;
  }
  return TTextMatch{index, at, j, static_cast<int>(pos)};
}

}  // namespace

void TKestRichEditorBase::ResolveRunOffset(int& index, int& offset) const {
  offset = std::max(offset, 0);
  while (index + 1 < ElementCount() && IsText(ElementAt(index)) && IsText(ElementAt(index + 1)) &&
         offset > ElementAt(index)->TextLength()) {
    offset -= ElementAt(index)->TextLength();
    ++index;
  }
}

bool TKestRichEditorBase::SearchText(TREElement* start, int startOffset, bool replace, bool matchCase,
                                     const std::u16string& replacement, const std::u16string& text, int stopIndex,
                                     int stopOffset) {
  if (text.empty()) return false;
  FFindText = text;
  FReplaceText = replacement;
  FFindMatchCase = matchCase;
  int first = IndexOfElement(start);
  if (first < 0) return false;
  ResolveRunOffset(first, startOffset);
  if (stopIndex < ElementCount()) ResolveRunOffset(stopIndex, stopOffset);

  // The scan reads each element's text in place: it looks for where the
  // needle's first character stands and compares from there.
  const TSearchNeedle needle(text, matchCase);
  std::optional<TTextMatch> match;
  const int count = std::min(ElementCount(), stopIndex == std::numeric_limits<int>::max() ? stopIndex : stopIndex + 1);
  size_t from = static_cast<size_t>(startOffset);
  for (int i = first; i < count && !match; ++i, from = 0) {
    const TREElement* e = ElementAt(i);
    if (!IsText(e)) continue;
    const std::u16string_view run = e->Text;
    for (size_t at = needle.FindStart(run, from); at != std::u16string_view::npos; at = needle.FindStart(run, at + 1)) {
      if (i == stopIndex && static_cast<int>(at) >= stopOffset) break;
      if ((match = MatchAt(*this, needle, i, static_cast<int>(at)))) break;
    }
  }
  if (!match) return false;

  TREElement* fromElement = ElementAt(match->FromIndex);
  TREElement* toElement = ElementAt(match->ToIndex);
  const int fromChar = match->FromChar;
  const int toChar = match->ToChar;
  FCaret.MoveTo(fromElement, fromChar);
  FSelection.SetFrom(fromElement, fromChar);
  FSelection.SetTo(toElement, toChar);

  if (replace && DoModified()) {
    FModified = true;
    if (fromElement == toElement && fromChar == 0 && toChar == fromElement->TextLength()) {
      fromElement->Text = replacement;
      FCaret.MoveTo(fromElement, fromElement->TextLength());
      CaretToSelection();
    } else {
      // The replacement goes where the match was: into the run it ended in,
      // at the match's place there (its start when it also began there,
      // otherwise the run's start, since the matched part before it is gone).
      const int insertAt = fromElement == toElement ? fromChar : 0;
      DeleteSelection();
      TREElement* target = IndexOfElement(toElement) >= 0 ? toElement : nullptr;
      int at = insertAt;
      if (target == nullptr && IsText(FCaret.Element)) {
        target = FCaret.Element;
        at = FCaret.CharIndex();
      }
      if (target != nullptr) {
        at = std::clamp(at, 0, target->TextLength());
        target->Text.insert(static_cast<size_t>(at), replacement);
        if (!target->Text.empty()) {
          const int end = at + static_cast<int>(replacement.size());
          FCaret.MoveTo(target, end);
          FSelection.SetFrom(target, at);
          FSelection.SetTo(target, end);
        } else {
          TREElement* before = PreviousElement(target);
          FCaret.MoveTo(before, before != nullptr ? EndIndexOf(before) : 0);
          EnsureCaret();
          CaretToSelection();
        }
      } else if (!replacement.empty()) {
        // The match took whole runs and the caret stands beside no text.
        TTextElement* added = InsertText(replacement);
        if (added != nullptr) {
          FCaret.MoveTo(added, added->TextLength());
          FSelection.SetFrom(added, 0);
          FSelection.SetTo(added, added->TextLength());
        }
      }
    }
    DoChange();
  }
  DoRefresh();
  return true;
}

bool TKestRichEditorBase::WrapsToTop() const {
  TREElement* last = LastElement();
  return !FLastResult || FCaret.Element == nullptr || IndexOfElement(FCaret.Element) < 0 ||
         (FCaret.Element == last && FCaret.CharIndex() >= EndIndexOf(last));
}

// Starting again at the top, a match on the document's first character
// counts: only a match right at a caret the user placed is passed over.
bool TKestRichEditorBase::Find(const std::u16string& text, bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  const bool wrap = WrapsToTop();
  if (wrap) FCaret.MoveTo(FirstElement(), 0);
  FLastResult = SearchText(FCaret.Element, wrap ? 0 : FCaret.CharIndex() + 1, false, matchCase, FReplaceText, text);
  return FLastResult;
}

bool TKestRichEditorBase::FindWrapping(const std::u16string& text, bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  TREElement* caret = FCaret.Element;
  if (WrapsToTop()) {
    FLastResult = SearchText(FirstElement(), 0, false, matchCase, FReplaceText, text);
    return FLastResult;
  }
  const int after = FCaret.CharIndex() + 1;
  FLastResult = SearchText(caret, after, false, matchCase, FReplaceText, text) ||
                SearchText(FirstElement(), 0, false, matchCase, FReplaceText, text, IndexOfElement(caret), after);
  return FLastResult;
}

bool TKestRichEditorBase::FindFirst(const std::u16string& text, bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  FCaret.MoveTo(FirstElement(), 0);
  // Recorded, so that a Find after it goes on from this match.
  FLastResult = SearchText(FirstElement(), 0, false, matchCase, FReplaceText, text);
  return FLastResult;
}

bool TKestRichEditorBase::FindNext() {
  if (IsEmpty() || FFindText.empty() || FCaret.Element == nullptr) return false;
  return SearchText(FCaret.Element, FCaret.CharIndex() + 1, false, FFindMatchCase, FReplaceText, FFindText);
}

bool TKestRichEditorBase::Replace(const std::u16string& text, const std::u16string& replacement, bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  const bool wrap = WrapsToTop();
  if (wrap) FCaret.MoveTo(FirstElement(), 0);
  FLastResult = SearchText(FCaret.Element, wrap ? 0 : FCaret.CharIndex() + 1, true, matchCase, replacement, text);
  return FLastResult;
}

bool TKestRichEditorBase::ReplaceFirst(const std::u16string& text, const std::u16string& replacement,
                                       bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  FCaret.MoveTo(FirstElement(), 0);
  FLastResult = SearchText(FirstElement(), 0, true, matchCase, replacement, text);
  return FLastResult;
}

bool TKestRichEditorBase::ReplaceNext() {
  if (IsEmpty() || FFindText.empty() || FCaret.Element == nullptr) return false;
  return SearchText(FCaret.Element, FCaret.CharIndex() + 1, true, FFindMatchCase, FReplaceText, FFindText);
}

bool TKestRichEditorBase::ReplaceAll(const std::u16string& text, const std::u16string& replacement, bool matchCase) {
  if (IsEmpty() || text.empty()) return false;
  FCaret.MoveTo(FirstElement(), 0);
  // Each search starts after the last replacement, so every match is made
  // of characters that were there before; there cannot be more matches than
  // characters, which bounds the loop even if an edit went astray.
  int budget = CharPosition(nullptr, 0) + 1;
  bool any = false;
  while (budget-- > 0 && FCaret.Element != nullptr &&
         SearchText(FCaret.Element, FCaret.CharIndex(), true, matchCase, replacement, text))
    any = true;
  return any;
}

}  // namespace kest
