// Spell checking of one editor: the word typing ends is checked at once
// (through the engine's OnCorrectWord, which marks it), the whole document
// is read in slices whenever it changed, and the context menu of a marked
// word offers the dictionary's suggestions, "Ignore" and "Add to
// dictionary". The window system runs the slices (a timer when idle).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/control/KestRichEditor.h"
#include "editor/platform/Component.h"
#include "editor/spelling/SpellChecker.h"

namespace kest {

class TEditorSpellCheck : public TComponent {
 public:
  // Hooks into editor's OnCorrectWord and OnContextCorrectWord (a handler
  // already there runs first) until this goes or the editor does.
  explicit TEditorSpellCheck(TKestRichEditor& editor);
  ~TEditorSpellCheck() override;

  // The checker words are read with. Null, or one without a dictionary,
  // checks nothing and takes every mark away.
  void SetChecker(std::shared_ptr<TSpellChecker> checker);
  [[nodiscard]] const std::shared_ptr<TSpellChecker>& Checker() const noexcept { return FChecker; }
  // Whether words are being checked: an editor and a loaded dictionary.
  [[nodiscard]] bool IsActive() const noexcept;
  // Null once the editor has gone.
  [[nodiscard]] TKestRichEditor* Editor() const noexcept { return FEditor; }

  // Whether the document is to be read (again): it, the checker's words or
  // the dictionary changed since the last complete reading, or the caret
  // left the word it stood in, which that reading passed over.
  [[nodiscard]] bool PassPending();
  // Reads on from where the last slice stopped (from the top after a
  // change) until deadline; true while there is more to read (false while
  // the editor is inside an update bracket: it waits). Words that
  // read wrong get their mark and all other text loses it; the word being
  // typed (the caret inside or at the end of it, in a focused editor) is
  // left as it is, as are links, addresses, words with digits and single
  // letters, which are never marked.
  bool CheckSlice(std::chrono::steady_clock::time_point deadline);
  // Reads the whole document now.
  void CheckDocument();

  // Whether typed text that ends a word is wrong: some checked word of it
  // is not in the dictionary. What OnCorrectWord answers.
  [[nodiscard]] bool IsMisspelt(std::u16string_view text);

  // The context menu of a marked word: called by the right click (through
  // OnContextCorrectWord), it puts the suggestions, "Ignore" and "Add to
  // dictionary" at the top of the editor's context menu; any other right
  // click takes them out.
  void PrepareContextMenu(TPoint mousePos, TREElement* element);
  // Takes the spelling items out of the context menu again; the window
  // system calls it once it has made its own menu from the items.
  void RemoveMenuItems();
  [[nodiscard]] bool HasMenuItems() const;
  // The tag of the spelling items of the context menu.
  static constexpr int kMenuTag = 0x5350;
  // The word the context menu was prepared for ("" when none).
  [[nodiscard]] const std::u16string& MenuWord() const noexcept { return FTarget.Word; }
  // The menu's commands, on the word it was prepared for: the word is
  // replaced by suggestion (one undo step; nothing when the text there
  // changed meanwhile or the editor is read-only), ignored for the session,
  // or added to the personal list; the last two unmark it everywhere.
  void ReplaceMenuWord(const std::u16string& suggestion);
  void IgnoreMenuWord();
  void AddMenuWord();

  // Around a slice that changes marks (the public widget keeps its change
  // signals quiet over them), and after spelling items were put into the
  // context menu.
  std::function<void()> OnMarksChanging;
  std::function<void()> OnMarksChanged;
  std::function<void()> OnMenuItemsAdded;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Where a word of the document starts and what it reads.
  struct TTarget {
    TREElement* Element = nullptr;
    int Char = 0;
    std::u16string Word;
  };
  // The word's range now: (first, fromChar) to (last, toChar); false when
  // the text there no longer reads the word.
  bool LocateTarget(int& first, int& fromChar, int& last, int& toChar) const;
  // Starts the reading again from the top when something changed.
  void NoteChanges();
  // Reads the token at (index, char); returns where reading goes on.
  std::pair<int, int> CheckToken(int index, int charIndex);
  void ClearMarks();
  // Unmarks the runs marked for word alone.
  void UnmarkWord(const std::u16string& word);
  void Detach();

  TKestRichEditor* FEditor;
  std::shared_ptr<TSpellChecker> FChecker;
  decltype(TKestRichEditor::OnCorrectWord) FPreviousCorrectWord;
  decltype(TKestRichEditor::OnContextCorrectWord) FPreviousContextCorrectWord;
  // The reading: whether one runs and where it goes on.
  bool FPassRunning = false;
  int FPassIndex = 0;
  int FPassChar = 0;
  // What the document, the checker and the editor were when the reading
  // last started or marked.
  uint64_t FSeenContent = 0;
  int FSeenModify = -1;
  uint64_t FSeenGeneration = 0;
  const TSpellChecker* FSeenChecker = nullptr;
  // The caret when a reading passed over the word at it.
  bool FSkippedAtCaret = false;
  const TREElement* FSkipCaretElement = nullptr;
  int FSkipCaretIndex = 0;
  TTarget FTarget;
};

}  // namespace kest
