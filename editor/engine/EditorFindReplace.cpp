// Find and replace: a search over runs of consecutive text elements, so a
// match may span runs of different formatting but no other element.
#include <algorithm>

#include "ElementKinds.h"
#include "KestRichEditorBase.h"
#include "TextCase.h"

namespace kest {

namespace {

struct TRunPiece {
  TREElement* Element;
  int Start;  // where the element's text starts in the run
};

}  // namespace

bool TKestRichEditorBase::SearchText(TREElement* start, int startOffset, bool replace, bool matchCase,
                                     const std::u16string& replacement, const std::u16string& text) {
  if (text.empty()) return false;
  FFindText = text;
  FReplaceText = replacement;
  FFindMatchCase = matchCase;
  const int first = IndexOfElement(start);
  if (first < 0) return false;

  const std::u16string needle = matchCase ? text : UpperCase(text);
  std::u16string run;
  std::vector<TRunPiece> pieces;
  size_t a = static_cast<size_t>(std::max(startOffset, 0));
  size_t found = std::u16string::npos;
  for (int i = first; i < ElementCount() && found == std::u16string::npos; ++i) {
    TREElement* e = ElementAt(i);
    if (!IsText(e)) {
      run.clear();
      pieces.clear();
      a = 0;
      continue;
    }
    pieces.push_back({e, static_cast<int>(run.size())});
    run += matchCase ? e->Text : UpperCase(e->Text);
    if (a <= run.size()) found = run.find(needle, a);
  }
  if (found == std::u16string::npos) return false;

  // The match starts in the run holding its first character and ends in the
  // one holding its last.
  const int matchStart = static_cast<int>(found);
  const int matchEnd = matchStart + static_cast<int>(needle.size());
  const TRunPiece* from = &pieces.front();
  const TRunPiece* to = &pieces.front();
  for (const TRunPiece& p : pieces) {
    if (p.Start <= matchStart) from = &p;
    if (p.Start < matchEnd) to = &p;
  }
  TREElement* fromElement = from->Element;
  TREElement* toElement = to->Element;
  const int fromChar = matchStart - from->Start;
  const int toChar = matchEnd - to->Start;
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
