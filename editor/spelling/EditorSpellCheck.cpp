// Spell checking of an editor's document: typed words, the reading in
// slices that keeps the error marks in line with the document, and the
// context menu of a marked word.
#include "editor/spelling/EditorSpellCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "editor/engine/ElementKinds.h"
#include "editor/spelling/SpellWords.h"

namespace kest {

namespace {

// What a segment of a token should show: no mark, a mark, or whatever it has
// (the word being typed).
enum class TWant : uint8_t { wClear, wMark, wKeep };

// A token's text as it lies in the runs: piece i is characters
// [From, To) of the run at Index, at Offset in the token.
struct TTokenPiece {
  int Index = 0;
  int From = 0;
  int To = 0;
  size_t Offset = 0;
};

bool IsReadRun(const TREElement* e) noexcept { return IsText(e) && e->Style().MergeRef.empty(); }

bool IsError(const TREElement* e) noexcept { return IsText(e) && static_cast<const TTextElement*>(e)->Error; }

// The token (text between white space, within consecutive runs) that
// holds (index, charIndex), which must not be white space; pieces and text.
void TokenAround(const TKestRichEditorBase& editor, int index, int charIndex, std::vector<TTokenPiece>& pieces,
                 std::u16string& token) {
  // Back to the token's start, across runs.
  int first = index;
  int from = charIndex;
  for (;;) {
    const std::u16string& text = editor.ElementAt(first)->Text;
    while (from > 0 && !IsSpellSpace(text[static_cast<size_t>(from) - 1])) --from;
    if (from > 0 || first == 0 || !IsReadRun(editor.ElementAt(first - 1))) break;
    const TREElement* before = editor.ElementAt(first - 1);
    if (!before->Text.empty() && IsSpellSpace(before->Text.back())) break;
    --first;
    from = static_cast<int>(before->Text.size());
  }
  // On to its end.
  pieces.clear();
  token.clear();
  for (int i = first; i < editor.ElementCount() && IsReadRun(editor.ElementAt(i)); ++i) {
    const std::u16string& text = editor.ElementAt(i)->Text;
    const int length = static_cast<int>(text.size());
    int to = i == first ? from : 0;
    const int start = to;
    while (to < length && !IsSpellSpace(text[static_cast<size_t>(to)])) ++to;
    if (to > start) {
      pieces.push_back({i, start, to, token.size()});
      token.append(text, static_cast<size_t>(start), static_cast<size_t>(to - start));
    }
    if (to < length) break;
  }
}

// The place of token offset offset: in the piece that holds the character
// there, or with atEnd in the one holding the character before it.
std::pair<int, int> PlaceInToken(const std::vector<TTokenPiece>& pieces, size_t offset, bool atEnd) {
  for (const TTokenPiece& piece : pieces) {
    const size_t length = static_cast<size_t>(piece.To - piece.From);
    const bool inside = atEnd ? offset > piece.Offset && offset <= piece.Offset + length
                              : offset >= piece.Offset && offset < piece.Offset + length;
    if (inside) return {piece.Index, piece.From + static_cast<int>(offset - piece.Offset)};
  }
  const TTokenPiece& last = pieces.back();
  return {last.Index, last.To};
}

// Where the caret stands in the token, when it is in or at an edge of it.
std::optional<size_t> CaretInToken(const TKestRichEditorBase& editor, const std::vector<TTokenPiece>& pieces,
                                   const std::u16string& token) {
  const TREElement* caret = editor.Caret().Element;
  const int index = editor.Caret().CharIndex();
  if (caret == nullptr) return std::nullopt;
  for (const TTokenPiece& piece : pieces) {
    if (editor.ElementAt(piece.Index) == caret && index >= piece.From && index <= piece.To)
      return piece.Offset + static_cast<size_t>(index - piece.From);
  }
  // Standing on the element after the token, before it.
  const TTokenPiece& last = pieces.back();
  if (index == 0 && editor.ElementAt(last.Index + 1) == caret &&
      last.To == static_cast<int>(editor.ElementAt(last.Index)->Text.size()))
    return token.size();
  return std::nullopt;
}

}  // namespace

TEditorSpellCheck::TEditorSpellCheck(TKestRichEditor& editor) : FEditor(&editor) {
  FreeNotification(&editor);
  FPreviousCorrectWord = editor.OnCorrectWord;
  FPreviousContextCorrectWord = editor.OnContextCorrectWord;
  editor.OnCorrectWord = [this](std::u16string& word, bool& error) {
    if (FPreviousCorrectWord) FPreviousCorrectWord(word, error);
    if (!error) error = IsMisspelt(word);
  };
  editor.OnContextCorrectWord = [this](TPoint mousePos, std::u16string& word, TREElement* element, bool& handled) {
    if (FPreviousContextCorrectWord) FPreviousContextCorrectWord(mousePos, word, element, handled);
    if (handled) RemoveMenuItems();
    else PrepareContextMenu(mousePos, element);
  };
}

TEditorSpellCheck::~TEditorSpellCheck() { Detach(); }

void TEditorSpellCheck::Detach() {
  if (FEditor == nullptr) return;
  RemoveMenuItems();
  ClearMarks();
  FEditor->OnCorrectWord = FPreviousCorrectWord;
  FEditor->OnContextCorrectWord = FPreviousContextCorrectWord;
  RemoveFreeNotification(FEditor);
  FEditor = nullptr;
}

void TEditorSpellCheck::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The editor is going: it is no longer usable, only forgotten.
  if (operation == TOperation::opRemove && FEditor != nullptr && component == static_cast<TComponent*>(FEditor))
    FEditor = nullptr;
}

bool TEditorSpellCheck::IsActive() const noexcept {
  return FEditor != nullptr && FChecker != nullptr && FChecker->HasDictionary();
}

void TEditorSpellCheck::SetChecker(std::shared_ptr<TSpellChecker> checker) {
  FChecker = std::move(checker);
  FPassRunning = false;
  FSeenChecker = nullptr;
  if (!IsActive()) {
    RemoveMenuItems();
    ClearMarks();
  }
}

void TEditorSpellCheck::ClearMarks() {
  if (FEditor == nullptr) return;
  // Whole runs lose their mark: no run is split, so nothing else changes.
  bool cleared = false;
  for (int i = 0; i < FEditor->ElementCount(); ++i) {
    if (auto* run = dynamic_cast<TTextElement*>(FEditor->ElementAt(i)); run != nullptr && run->Error) {
      run->Error = false;
      cleared = true;
    }
  }
  if (cleared) FEditor->DoRefresh();
}

bool TEditorSpellCheck::IsMisspelt(std::u16string_view text) {
  if (!IsActive()) return false;
  // A word typed into a link belongs to the address.
  if (const TREElement* caret = FEditor->Caret().Element; caret != nullptr && !caret->Style().URL.empty())
    return false;
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size() && !IsSpellSpace(text[end])) ++end;
    const std::u16string_view token = text.substr(start, end - start);
    if (!token.empty() && !IsAddressToken(token)) {
      for (const TTokenWord& word : WordsOfToken(token)) {
        const std::u16string_view w = token.substr(word.Start, word.Length);
        if (IsCheckedWord(w) && !FChecker->Check(w)) return true;
      }
    }
    start = end + 1;
  }
  return false;
}

// --- reading the document ---

void TEditorSpellCheck::NoteChanges() {
  if (!IsActive()) {
    FPassRunning = false;
    return;
  }
  const TREElement* caret = FEditor->Caret().Element;
  const bool caretLeft =
      FSkippedAtCaret && (caret != FSkipCaretElement || FEditor->Caret().CharIndex() != FSkipCaretIndex ||
                          FEditor->Host() == nullptr || !FEditor->Host()->HasFocus());
  if (!caretLeft && FSeenChecker == FChecker.get() && FSeenGeneration == FChecker->Generation() &&
      FSeenContent == FEditor->ContentVersion() && FSeenModify == FEditor->ModifyIndex())
    return;
  FSeenChecker = FChecker.get();
  FSeenGeneration = FChecker->Generation();
  FSeenContent = FEditor->ContentVersion();
  FSeenModify = FEditor->ModifyIndex();
  FSkippedAtCaret = false;
  FPassRunning = true;
  FPassIndex = 0;
  FPassChar = 0;
}

bool TEditorSpellCheck::PassPending() {
  NoteChanges();
  return FPassRunning;
}

bool TEditorSpellCheck::CheckSlice(std::chrono::steady_clock::time_point deadline) {
  NoteChanges();
  if (!FPassRunning) return false;
  // Inside an update bracket the document is between two states: the
  // reading waits for a later slice.
  if (FEditor->UpdateCount() > 0) return false;
  if (OnMarksChanging) OnMarksChanging();
  const uint64_t content = FEditor->ContentVersion();
  TKestRichEditor& editor = *FEditor;
  do {
    // Over white space and elements that are no text to read.
    int& i = FPassIndex;
    int& c = FPassChar;
    bool atToken = false;
    while (i < editor.ElementCount() && !atToken) {
      TREElement* e = editor.ElementAt(i);
      const int length = IsReadRun(e) ? static_cast<int>(e->Text.size()) : 0;
      if (c >= length) {
        ++i;
        c = 0;
      } else if (IsSpellSpace(e->Text[static_cast<size_t>(c)])) {
        const int start = c;
        while (c < length && IsSpellSpace(e->Text[static_cast<size_t>(c)])) ++c;
        if (IsError(e)) std::tie(i, c) = editor.MarkSpelling(i, start, i, c, false);
      } else {
        atToken = true;
      }
    }
    if (!atToken) {
      FPassRunning = false;
      break;
    }
    std::tie(i, c) = CheckToken(i, c);
  } while (std::chrono::steady_clock::now() < deadline);
  // The marks are no change to read again for.
  if (FEditor->ContentVersion() != content) {
    FSeenContent = FEditor->ContentVersion();
    editor.UpdateLayoutSize();
  }
  if (OnMarksChanged) OnMarksChanged();
  return FPassRunning;
}

void TEditorSpellCheck::CheckDocument() {
  while (CheckSlice(std::chrono::steady_clock::time_point::max())) {
  }
}

std::pair<int, int> TEditorSpellCheck::CheckToken(int index, int charIndex) {
  TKestRichEditor& editor = *FEditor;
  std::vector<TTokenPiece> pieces;
  std::u16string token;
  TokenAround(editor, index, charIndex, pieces, token);
  if (pieces.empty()) return {index + 1, 0};
  const TTokenPiece last = pieces.back();
  const int lastLength = static_cast<int>(editor.ElementAt(last.Index)->Text.size());
  const int countBefore = editor.ElementCount();

  bool link = false;
  for (const TTokenPiece& piece : pieces) link = link || !editor.ElementAt(piece.Index)->Style().URL.empty();
  const bool unread = link || IsAddressToken(token);
  // The word being typed: the caret inside it or at its end.
  std::optional<size_t> caret;
  if (!editor.HasSelection() && editor.Host() != nullptr && editor.Host()->HasFocus())
    caret = CaretInToken(editor, pieces, token);

  // The token cut into segments, words and the text between them, with
  // what each should show.
  struct TSegment {
    size_t From;
    size_t To;
    TWant Want;
  };
  std::vector<TSegment> segments;
  size_t done = 0;
  for (const TTokenWord& word : WordsOfToken(token)) {
    if (word.Start > done) segments.push_back({done, word.Start, TWant::wClear});
    const size_t end = word.Start + word.Length;
    const std::u16string_view text = std::u16string_view(token).substr(word.Start, word.Length);
    TWant want = TWant::wClear;
    if (unread || !IsCheckedWord(text)) {
      want = TWant::wClear;
    } else if (caret && *caret > word.Start && *caret <= end) {
      want = TWant::wKeep;
      FSkippedAtCaret = true;
      FSkipCaretElement = editor.Caret().Element;
      FSkipCaretIndex = editor.Caret().CharIndex();
    } else if (!FChecker->Check(text)) {
      want = TWant::wMark;
    }
    segments.push_back({word.Start, end, want});
    done = end;
  }
  if (done < token.size()) segments.push_back({done, token.size(), TWant::wClear});

  // From the last segment back: a split moves only what lies after it.
  for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
    if (segment->Want == TWant::wKeep) continue;
    const bool mark = segment->Want == TWant::wMark;
    const auto [first, fromChar] = PlaceInToken(pieces, segment->From, false);
    const auto [lastIndex, toChar] = PlaceInToken(pieces, segment->To, true);
    bool differs = false;
    for (int i = first; i <= lastIndex && !differs; ++i) differs = IsError(editor.ElementAt(i)) != mark;
    if (differs) editor.MarkSpelling(first, fromChar, lastIndex, toChar, mark);
  }

  // Reading goes on after the token: the last run's tail after it is all
  // in the last piece that run was cut into.
  const int lastPiece = last.Index + (editor.ElementCount() - countBefore);
  const int tail = lastLength - last.To;
  return {lastPiece, static_cast<int>(editor.ElementAt(lastPiece)->Text.size()) - tail};
}

// --- the context menu ---

void TEditorSpellCheck::PrepareContextMenu(TPoint mousePos, TREElement* element) {
  RemoveMenuItems();
  FTarget = {};
  if (!IsActive() || !IsError(element) || !IsReadRun(element)) return;
  TKestRichEditor& editor = *FEditor;
  const TPoint offset = editor.TopLeft();
  int x = 0;
  int y = 0;
  const int index = editor.XYToChar(mousePos.X + offset.X, mousePos.Y + offset.Y, element, x, y);
  const int elementIndex = editor.IndexOfElement(element);
  if (index < 0 || elementIndex < 0) return;
  // The word at the click: in or at the edge of it.
  const std::u16string& text = element->Text;
  int at = std::clamp(index, 0, static_cast<int>(text.size()));
  if (at == static_cast<int>(text.size()) || IsSpellSpace(text[static_cast<size_t>(at)])) --at;
  if (at < 0 || IsSpellSpace(text[static_cast<size_t>(at)])) return;
  std::vector<TTokenPiece> pieces;
  std::u16string token;
  TokenAround(editor, elementIndex, at, pieces, token);
  std::optional<size_t> click;
  for (const TTokenPiece& piece : pieces)
    if (piece.Index == elementIndex && at >= piece.From && at < piece.To)
      click = piece.Offset + static_cast<size_t>(at - piece.From);
  if (!click || IsAddressToken(token)) return;
  const std::vector<TTokenWord> words = WordsOfToken(token);
  // The word holding the clicked character, else the nearest one before it.
  const TTokenWord* chosen = nullptr;
  for (const TTokenWord& word : words)
    if (word.Start <= *click) chosen = &word;
  if (chosen == nullptr && !words.empty()) chosen = &words.front();
  if (chosen == nullptr) return;
  const std::u16string word = token.substr(chosen->Start, chosen->Length);
  if (!IsCheckedWord(word) || FChecker->Check(word)) return;
  const auto [first, fromChar] = PlaceInToken(pieces, chosen->Start, false);
  FTarget = {editor.ElementAt(first), fromChar, word};

  // At the top: the suggestions, Ignore, Add to dictionary, a line.
  TMenuItem& items = editor.ContextMenu().Items;
  int position = 0;
  const auto add = [&](const std::u16string& caption, std::function<void()> onClick) -> TMenuItem& {
    TMenuItem& item = items.Insert(position++);
    item.Caption = caption;
    item.Tag = kMenuTag;
    item.OnClick = std::move(onClick);
    return item;
  };
  const std::vector<std::u16string> suggestions = FChecker->Suggest(word);
  for (const std::u16string& suggestion : suggestions)
    add(suggestion, [this, suggestion] { ReplaceMenuWord(suggestion); }).Enabled = !editor.ReadOnly;
  if (suggestions.empty()) add(u"(no suggestions)", nullptr).Enabled = false;
  add(u"Ignore", [this] { IgnoreMenuWord(); });
  add(u"Add to dictionary", [this] { AddMenuWord(); });
  add(u"-", nullptr);
  if (OnMenuItemsAdded) OnMenuItemsAdded();
}

void TEditorSpellCheck::RemoveMenuItems() {
  if (FEditor == nullptr) return;
  TMenuItem& items = FEditor->ContextMenu().Items;
  for (int i = items.Count() - 1; i >= 0; --i)
    if (items[i].Tag == kMenuTag) items.Delete(i);
}

bool TEditorSpellCheck::HasMenuItems() const {
  if (FEditor == nullptr) return false;
  const TMenuItem& items = FEditor->ContextMenu().Items;
  for (int i = 0; i < items.Count(); ++i)
    if (items[i].Tag == kMenuTag) return true;
  return false;
}

bool TEditorSpellCheck::LocateTarget(int& first, int& fromChar, int& last, int& toChar) const {
  if (FEditor == nullptr || FTarget.Word.empty()) return false;
  const TKestRichEditor& editor = *FEditor;
  int i = editor.IndexOfElement(FTarget.Element);
  if (i < 0) return false;
  // Marks set since may have cut the run: the word's start moves on into
  // the pieces after it.
  int c = FTarget.Char;
  while (IsReadRun(editor.ElementAt(i)) && c >= static_cast<int>(editor.ElementAt(i)->Text.size()) &&
         IsReadRun(editor.ElementAt(i + 1))) {
    c -= static_cast<int>(editor.ElementAt(i)->Text.size());
    ++i;
  }
  first = i;
  fromChar = c;
  size_t matched = 0;
  const std::u16string& word = FTarget.Word;
  for (; i < editor.ElementCount() && IsReadRun(editor.ElementAt(i)); ++i, c = 0) {
    const std::u16string& text = editor.ElementAt(i)->Text;
    while (c < static_cast<int>(text.size()) && matched < word.size()) {
      if (text[static_cast<size_t>(c)] != word[matched]) return false;
      ++c;
      ++matched;
    }
    if (matched == word.size()) {
      last = i;
      toChar = c;
      return true;
    }
  }
  return false;
}

void TEditorSpellCheck::ReplaceMenuWord(const std::u16string& suggestion) {
  int first = 0;
  int fromChar = 0;
  int last = 0;
  int toChar = 0;
  if (!LocateTarget(first, fromChar, last, toChar) || FEditor->ReadOnly || !FEditor->DoModified()) return;
  TKestRichEditor& editor = *FEditor;
  auto* run = static_cast<TTextElement*>(editor.ElementAt(first));
  TREElement* end = editor.ElementAt(last);
  {
    const TKestRichEditorBase::TLayoutEditScope noted(editor);
    editor.Selection().SetFrom(run, fromChar);
    editor.Selection().SetTo(end, toChar);
    editor.Caret().MoveTo(end, toChar);
    editor.PushUndoCovering(editor.UndoRangeAroundSelection());
    // The suggestion takes the place of the word in the run it starts in,
    // with that run's format; the rest of the word goes.
    const int cut = first == last ? toChar : static_cast<int>(run->Text.size());
    run->Text.replace(static_cast<size_t>(fromChar), static_cast<size_t>(cut - fromChar), suggestion);
    run->Error = false;
    editor.Caret().MoveTo(run, fromChar + static_cast<int>(suggestion.size()));
    editor.CaretToSelection();
    if (first != last) {
      auto* tail = static_cast<TTextElement*>(end);
      tail->Text.erase(0, static_cast<size_t>(toChar));
      tail->Error = false;
      if (tail->Text.empty()) editor.RemoveElement(tail);
      else editor.NoteElementChanged(tail);
      for (int i = last - 1; i > first; --i) editor.RemoveElement(editor.ElementAt(i));
    }
    editor.NoteElementChanged(run);
    editor.SetModified(true);
    editor.SetUndoStepPending(true);
    editor.UpdateSize();
  }
  FTarget = {};
  editor.DoChange();
  editor.DoRefresh();
}

void TEditorSpellCheck::UnmarkWord(const std::u16string& word) {
  if (FEditor == nullptr) return;
  // Runs marked for this word alone lose the mark at once; a word whose
  // mark spans several runs waits for the next reading, which the
  // checker's change starts.
  bool changed = false;
  for (int i = 0; i < FEditor->ElementCount(); ++i) {
    auto* run = dynamic_cast<TTextElement*>(FEditor->ElementAt(i));
    if (run == nullptr || !run->Error) continue;
    const std::vector<TTokenWord> words = WordsOfToken(run->Text);
    if (words.size() == 1 && run->Text.compare(words[0].Start, words[0].Length, word) == 0) {
      run->Error = false;
      changed = true;
    }
  }
  if (changed) FEditor->DoRefresh();
}

void TEditorSpellCheck::IgnoreMenuWord() {
  if (!IsActive() || FTarget.Word.empty()) return;
  const std::u16string word = FTarget.Word;
  FChecker->Ignore(word);
  UnmarkWord(word);
  FTarget = {};
}

void TEditorSpellCheck::AddMenuWord() {
  if (!IsActive() || FTarget.Word.empty()) return;
  const std::u16string word = FTarget.Word;
  FChecker->AddToPersonal(word);
  UnmarkWord(word);
  FTarget = {};
}

}  // namespace kest
