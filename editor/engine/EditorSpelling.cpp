// Spell checking: stepping through the document word by word, and the
// error marks a spell checker sets, walks and corrects.
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

// With no range end, CheckNextWord starts from the first element.
std::u16string TKestRichEditorBase::CheckFirstWord() {
  FWord.SetFromElement(nullptr);
  FWord.SetToElement(nullptr);
  return CheckNextWord();
}

// Looks for the next word from the end of FWord, joining text across runs, and leaves FWord around
// the word it returns. An empty result means that no word is left.
std::u16string TKestRichEditorBase::CheckNextWord() {
  auto delimiter = [](char16_t c) { return IsWordDelimiter(std::u16string_view(&c, 1)); };
  TREElement* start = FWord.ToElement();
  int startIndex = FWord.ToChar();
  // Also starts over when the element the last word ended in has left the document.
  if (start == nullptr || IndexOfElement(start) < 0) {
    start = FirstElement();
    startIndex = 0;
  }
  FWord.SetFromElement(nullptr);
  std::u16string word;
  for (int i = IndexOfElement(start); i >= 0 && i < ElementCount(); ++i) {
    TREElement* e = ElementAt(i);
    // Any element that is not text ends a word already begun, and FWord then closes in front of
    // that element. Before a word begins, such elements are skipped.
    if (!IsText(e)) {
      if (!word.empty()) {
        FWord.SetTo(e, 0);
        break;
      }
      continue;
    }
    const std::u16string& text = e->Text;
    const size_t length = text.size();
    // Only the starting run is entered midway. The index is clamped because its text may have
    // become shorter since the last call.
    size_t from = e == start ? static_cast<size_t>(std::clamp(startIndex, 0, static_cast<int>(length))) : 0;
    if (word.empty()) {
      // The word has not started: delimiters before it are passed over.
      while (from < length && delimiter(text[from])) ++from;
      // Set again for each run until the word has a character, so a run of nothing but delimiters
      // does not keep the start.
      FWord.SetFrom(e, static_cast<int>(from));
    }
    size_t to = from;
    while (to < length && !delimiter(text[to])) ++to;
    word.append(text, from, to - from);
    FWord.SetTo(e, static_cast<int>(to));
    // A word that reaches the end of its run goes on in the next one: "hel" and "lo you" give
    // "hello", with FWord from index 0 of the first run to index 2 of the second.
    if (to < length && !word.empty()) break;
  }
  if (word.empty()) {
    // Nothing left: the range closes at the document's end, so stepping on
    // keeps answering ''.
    TREElement* last = LastElement();
    FWord.SetFrom(last, EndIndexOf(last));
    FWord.SetTo(last, EndIndexOf(last));
  }
  return word;
}

// The undo step has to be taken before the split, while the runs are still whole. Nothing happens
// without a selection or when DoModified refuses.
void TKestRichEditorBase::SetSelectionError(bool doError) {
  if (!HasTextSelection() || !DoModified()) return;
  PushUndoCovering(UndoRangeAroundSelection());
  // Splitting moves text between runs; the spell-check range keeps its
  // characters, so stepping goes on after the word just marked.
  const bool hasWord = FWord.FromElement() != nullptr && FWord.ToElement() != nullptr;
  // Positions in the document stay valid while runs are cut, which element and index pairs do not.
  const int wordFrom = hasWord ? CharPosition(FWord.FromElement(), FWord.FromChar()) : 0;
  const int wordTo = hasWord ? CharPosition(FWord.ToElement(), FWord.ToChar()) : 0;
  SplitSelection(TSelectionType::stDefault);
  for (TREElement* e : FSelectionElements)
    if (auto* run = dynamic_cast<TTextElement*>(e)) run->Error = doError;
  if (hasWord) {
    TREElement* element = nullptr;
    int index = 0;
    PlaceOfPosition(wordFrom, true, element, index);
    FWord.SetFrom(element, index);
    PlaceOfPosition(wordTo, false, element, index);
    FWord.SetTo(element, index);
  }
  FModified = true;
  DoChange();
  DoRefresh();
}

// Counts marked runs, not words: a marked word that lies in two runs counts twice.
int TKestRichEditorBase::ErrorCount() const {
  return static_cast<int>(std::count_if(FContext.Content.begin(), FContext.Content.end(), [](const auto& e) {
    const auto* run = dynamic_cast<const TTextElement*>(e.get());
    return run != nullptr && run->Error;
  }));
}

void TKestRichEditorBase::ClearErrors() {
  for (const auto& e : FContext.Content)
    if (auto* run = dynamic_cast<TTextElement*>(e.get())) run->Error = false;
  TidyElements();
  DoRefresh();
}

TREElement* TKestRichEditorBase::SelectError(TErrorSelection errorSelection) {
  auto isError = [this](const TREElement* e) {
    const auto* run = dynamic_cast<const TTextElement*>(e);
    // The current error is left out, so a search may start on it and still move on.
    return run != nullptr && run->Error && e != FCurrErr;
  };
  // Steps from element (included) in direction step to the first error run.
  auto search = [&](int from, int step) -> TREElement* {
    for (int i = from; i >= 0 && i < ElementCount(); i += step)
      if (isError(ElementAt(i))) return ElementAt(i);
    return nullptr;
  };
  // This is -1 when there is no current error or it has left the document; the searches then start
  // from the document's end that suits their direction.
  const int current = IndexOfElement(FCurrErr);
  TREElement* found = nullptr;
  switch (errorSelection) {
    case TErrorSelection::esFirst:
      // Forgotten first, as the search would otherwise pass over the current error even when it is
      // the first one.
      FCurrErr = nullptr;
      found = search(0, 1);
      break;
    case TErrorSelection::esNext:
      found = search(current >= 0 ? current : 0, 1);
      break;
    case TErrorSelection::esPrevious:
      found = search(current >= 0 ? current : ElementCount() - 1, -1);
      break;
    case TErrorSelection::esLast:
      FCurrErr = nullptr;
      found = search(ElementCount() - 1, -1);
      break;
    case TErrorSelection::esUndo:
      // Selects the current run again, whether or not it still carries its error mark.
      found = current >= 0 ? FCurrErr : nullptr;
      break;
  }
  if (found != nullptr) {
    FCurrErr = found;
    SelectElement(found);
  } else {
    // FCurrErr stays as it was, so after a vain step forward esPrevious still goes on from the
    // last error found.
    ClearSelection();
  }
  DoRefresh();
  return found;
}

namespace {

// Puts caret and selection ends on element back inside its text.
void ClampTo(const TREElement* element, TCaret& caret, TSelection& selection) {
  // Needed after a run's text is replaced: a caret at index 7 of a run that now holds three
  // characters moves to 3.
  const int length = element->TextLength();
  if (caret.Element == element && caret.CharIndex() > length) caret.SetCharIndex(length);
  if (selection.FromElement() == element && selection.FromChar() > length) selection.SetFromChar(length);
  if (selection.ToElement() == element && selection.ToChar() > length) selection.SetToChar(length);
}

}  // namespace

void TKestRichEditorBase::IgnoreSelectedError(const std::u16string& /*errorWord*/) {
  if (auto* run = dynamic_cast<TTextElement*>(FCurrErr)) run->Error = false;
  DoRefresh();
}

void TKestRichEditorBase::IgnoreAllErrors(const std::u16string& errorWord) {
  for (const auto& e : FContext.Content) {
    auto* run = dynamic_cast<TTextElement*>(e.get());
    // The run's whole text must equal the word exactly, case included.
    if (run != nullptr && run->Error && run->Text == errorWord) run->Error = false;
  }
  DoRefresh();
}

void TKestRichEditorBase::CorrectSelectedError(const std::u16string& newWord) {
  auto* run = dynamic_cast<TTextElement*>(FCurrErr);
  // DoModified is asked only when there is a run to correct.
  if (run == nullptr || !DoModified()) return;
  run->Text = newWord;
  run->Error = false;
  ClampTo(run, FCaret, FSelection);
  FModified = true;
  DoChange();
  DoRefresh();
}

void TKestRichEditorBase::CorrectAllErrors(const std::u16string& errorWord, const std::u16string& newWord) {
  if (!DoModified()) return;
  bool changed = false;
  for (const auto& e : FContext.Content) {
    auto* run = dynamic_cast<TTextElement*>(e.get());
    if (run == nullptr || !run->Error || run->Text != errorWord) continue;
    run->Text = newWord;
    run->Error = false;
    ClampTo(run, FCaret, FSelection);
    changed = true;
  }
  // However many runs were corrected, the change is reported once, and not at all if none matched.
  if (changed) {
    FModified = true;
    DoChange();
  }
  DoRefresh();
}

}  // namespace kest
