// Auto-correct of the word typing has just ended: the replacement list, the
// correction handlers and the error mark they set, and the word reports of
// typing and Enter.
#include <algorithm>
#include <optional>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextCase.h"

namespace kest {

namespace {

int DocumentLength(const TKestRichEditorBase& editor) { return editor.CharPosition(nullptr, 0); }

bool IsSkippedMarker(const TREElement* e) noexcept {
  return IsLineBreak(e) || IsBullet(e) || IsListStart(e) || IsListEnd(e);
}

}  // namespace

void TKestRichEditorBase::AutoCorrectWord() {
  if (!OnCorrectWord && !OnAutoCorrectWord && AutoCorrect.OldValue.empty()) return;
  TREElement* e = FCaret.Element;
  const int caretIndex = FCaret.CharIndex();
  // At the start of a run nothing has been typed into it. Before another
  // element the character went into the run before that element.
  if (e == nullptr || (IsText(e) && caretIndex == 0)) return;
  int p = caretIndex - 1;
  if (!IsText(e)) {
    // The nearest run on the caret's side, past line breaks and list marks.
    const int step = caretIndex == 0 ? -1 : 1;
    int i = IndexOfElement(e);
    while (i >= 0 && i < ElementCount() && IsSkippedMarker(ElementAt(i))) i += step;
    e = ElementAt(i);
    if (!IsText(e)) return;
    p = e->TextLength() - 1;
  }
  int offset = 0;
  const std::u16string spaceWord = GetWordAt(e, p, false, true, offset);
  std::u16string w = GetWordAt(e, p, false, false, offset);
  if (w.find_first_not_of(u' ') == std::u16string::npos) {
    // The delimiter starts its run: the word is the end of the run before,
    // and it is corrected there.
    TREElement* before = PreviousElement(e);
    if (!IsText(before)) return;
    e = before;
    p = before->TextLength();
    w = GetWordAt(e, p, false, false, offset);
  }
  if (w.empty() || IsURL(spaceWord)) return;

  // Everything from the word's end on only shifts, so positions behind it
  // are kept as distances from the document's end.
  const int wordStart = CharPosition(e, p) - offset;
  const int fromEnd = DocumentLength(*this) - CharPosition(FCaret.Element, FCaret.CharIndex());
  const int wordEndFromEnd = DocumentLength(*this) - (wordStart + static_cast<int>(w.size()));
  auto placeCaret = [this, fromEnd] {
    TREElement* element = nullptr;
    int index = 0;
    PlaceOfPosition(DocumentLength(*this) - fromEnd, false, element, index);
    FCaret.MoveTo(element, index);
    CaretToSelection();
  };

  std::optional<std::u16string> replacement;
  const std::u16string lowered = LowerCase(w);
  for (size_t i = 0; i < AutoCorrect.OldValue.size() && i < AutoCorrect.NewValue.size(); ++i) {
    const std::u16string& entry = AutoCorrect.OldValue[i];
    if (AutoCorrect.CaseSensitive ? entry == w : LowerCase(entry) == lowered) replacement = AutoCorrect.NewValue[i];
  }
  if (replacement) {
    ReplaceWordAt(e, p, *replacement);
    placeCaret();
    return;
  }

  std::u16string word = w;
  bool error = false;
  if (OnAutoCorrectWord) OnAutoCorrectWord(word, error);
  const std::u16string afterAuto = word;
  if (OnCorrectWord) OnCorrectWord(word, error);
  auto* run = static_cast<TTextElement*>(e);
  const bool wasError = run->Error;
  if (!error && run->Error) run->Error = false;
  if (word == afterAuto && !error) return;

  if (word != w) ReplaceWordAt(e, p, word);
  if (word.find(u'\r') == std::u16string::npos) {
    // The (new) word becomes the selection, with the delimiter after it
    // when the word is not marked.
    const int end = DocumentLength(*this) - wordEndFromEnd;
    TREElement* from = nullptr;
    int fromChar = 0;
    PlaceOfPosition(end - static_cast<int>(word.size()), true, from, fromChar);
    TREElement* to = nullptr;
    int toChar = 0;
    PlaceOfPosition(end, false, to, toChar);
    if (!error) {
      TREElement* next = nullptr;
      int nextChar = 0;
      PlaceOfPosition(end, true, next, nextChar);
      if (IsText(next) && nextChar < next->TextLength() &&
          IsWordDelimiter(std::u16string_view(next->Text).substr(static_cast<size_t>(nextChar), 1))) {
        to = next;
        toChar = nextChar + 1;
      }
    }
    FCaret.MoveTo(to, toChar);
    FSelection.SetFrom(from, fromChar);
    FSelection.SetTo(to, toChar);
  }
  // The mark is no edit of its own: it goes with the typing's undo step,
  // so one undo takes the word and its mark back.
  if (error || wasError)
    MarkSpelling(IndexOfElement(FSelection.FromElement()), FSelection.FromChar(),
                 IndexOfElement(FSelection.ToElement()), FSelection.ToChar(), error);
  placeCaret();
}

void TKestRichEditorBase::FireEnterWord() {
  if (!OnEnterWord) return;
  TREElement* e = FCaret.Element;
  if (e == nullptr) return;
  int p = FCaret.CharIndex() - 1;
  if (!IsText(e)) {
    e = NearestContentElement(e, FCaret.CharIndex() != 0);
    if (e == nullptr) return;
    p = e->TextLength();
  }
  int offset = 0;
  const std::u16string word = GetWordAt(e, p, false, false, offset);
  if (!word.empty()) OnEnterWord(word);
}

bool TKestRichEditorBase::CorrectWordEvents(std::u16string& word) {
  bool error = false;
  if (OnAutoCorrectWord) OnAutoCorrectWord(word, error);
  if (OnCorrectWord) OnCorrectWord(word, error);
  return error;
}

bool TKestRichEditorBase::CheckWordBeforeBreak() {
  TREElement* e = FCaret.Element;
  const int index = FCaret.CharIndex();
  int offset = 0;
  const std::u16string word = GetWordAt(e, index, false, true, offset);
  if (word.empty() || !IsText(e) || index <= 0) return false;
  if (IsEmoticonName(word)) {
    ReplaceEmoticonWord(false);
    return false;
  }
  bool later = false;
  if (OnCorrectWord) {
    if (index >= e->TextLength() || e->Text[static_cast<size_t>(index) - 1] == u' ') AutoCorrectWord();
    else later = true;
  }
  FireEnterWord();
  return later;
}

bool TKestRichEditorBase::ReplaceEmoticonWord(bool withSpace) {
  TREElement* e = FCaret.Element;
  int i = FCaret.CharIndex();
  if (!IsText(e)) {
    // Typed before a non-text element: the character went into the run before it.
    TREElement* before = PreviousElement(e);
    if (e == nullptr || i != 0 || !IsText(before)) return false;
    e = before;
    i = before->TextLength();
  }
  const int p = withSpace ? i - 1 : i;
  if (p < 0 || (withSpace && e->Text[static_cast<size_t>(p)] != u' ')) return false;
  int offset = 0;
  const std::u16string name = GetWordAt(e, p, false, true, offset);
  if (name.empty() || !IsEmoticonName(name)) return false;
  GetWordAt(e, p, true, true, offset);
  if (withSpace) FSelection.SetTo(e, p + 1);
  DeleteSelection();
  const TSize size = EmoticonSize(name);
  TEmoticonPictureElement* picture = InsertEmoticonPicture(name, size.cx, size.cy);
  if (picture == nullptr) return false;
  if (TREElement* before = PreviousElement(picture)) picture->EditStyle()->Font = before->Style().Font;
  FCaret.MoveTo(picture, 1);
  CaretToSelection();
  DoRefresh();
  return true;
}

}  // namespace kest
