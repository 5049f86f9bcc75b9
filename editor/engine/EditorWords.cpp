// The word at a position: character classes, the word around a place in
// the text (across runs), selecting it and replacing it.
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextBoundaries.h"

namespace kest {

namespace {

// Finds the word around a place in the text and hands it back, selects it or replaces it.
// GetWordAt does the work for the others: it settles on a text run, widens two ends (a run and a
// character each) by spaces or by Unicode word boundaries, and joins the text between them. The
// callers differ in where the place comes from, the caret or a view point, and in whether the word
// gets selected. Replacing works through the shared caret and selection: the word is selected,
// deleted, and the new text inserted where the caret then stands, so that order matters.
bool IsOneOf(std::u16string_view s, std::u16string_view members) noexcept {
  return s.size() == 1 && members.find(s[0]) != std::u16string_view::npos;
}

int Clamped(int index, const TREElement* e) noexcept {
  return std::clamp(index, 0, static_cast<int>(e->Text.size()));
}

// The word around (element, index) cut at spaces only, reaching into the
// runs beside it while the word goes on; from/to start at the place.
void SpaceWordAround(const TKestRichEditorBase& editor, TREElement*& from, int& fromChar, TREElement*& to,
                     int& toChar) {
  for (;;) {
    while (fromChar > 0 && from->Text[static_cast<size_t>(fromChar) - 1] != u' ') --fromChar;
    if (fromChar > 0) break;
    TREElement* before = editor.PreviousElement(from);
    if (!IsText(before)) break;
    // A leading space is met here only if the place began at index 0, as the scan would otherwise
    // have stopped at 1. The word then does not reach back into the run before.
    if (!from->Text.empty() && from->Text.front() == u' ') break;
    if (!before->Text.empty() && before->Text.back() == u' ') break;
    from = before;
    fromChar = static_cast<int>(before->Text.size());
  }
  for (;;) {
    const int length = static_cast<int>(to->Text.size());
    while (toChar < length && to->Text[static_cast<size_t>(toChar)] != u' ') ++toChar;
    if (toChar < length) break;
    TREElement* after = editor.NextElement(to);
    // A run returned as its own successor would restart the scan at its front, which could loop
    // forever.
    if (!IsText(after) || after == to) break;
    if (!after->Text.empty() && after->Text.front() == u' ') break;
    to = after;
    toChar = 0;
  }
}

// The word around (element, index) by the Unicode word boundaries: the
// segment under the place, or the word just before it when the place
// follows a word; a word split into runs by formatting is taken whole.
void WordAround(const TKestRichEditorBase& editor, TREElement*& from, int& fromChar, TREElement*& to,
                int& toChar) {
  const std::u16string& text = from->Text;
  // An empty run gives no word even if its neighbours hold one; both ends stay at the place.
  if (text.empty()) return;
  const TTextBoundaries words(TBoundaryKind::Word, text);
  auto at = static_cast<size_t>(fromChar);
  size_t start = at < text.size() && words.IsBoundary(at) ? at : words.Preceding(at);
  // At the end of the text, or right behind a word, the word before is taken. In "ab, c" place 2
  // is at the comma but follows "ab", so start becomes 0; place 3 follows the comma and finds no
  // word.
  if (at == text.size() || (at > 0 && start == at && !words.IsWordAt(at) && words.IsWordAt(words.Preceding(at))))
    start = words.Preceding(at);
  // Spaces and punctuation are no word: nothing around the place.
  if (!words.IsWordAt(start)) return;
  fromChar = static_cast<int>(start);
  toChar = static_cast<int>(words.Following(start));
  // Into earlier runs while the word goes on.
  while (fromChar == 0) {
    TREElement* before = editor.PreviousElement(from);
    if (!IsText(before) || !EndsWithWord(before->Text)) break;
    from = before;
    fromChar = static_cast<int>(PreviousWordStart(before->Text, before->Text.size()));
  }
  // The word goes on only while it fills its run to the last character; Following(0) is the end of
  // the next run's first word, so a longer run ends the loop.
  while (toChar == static_cast<int>(to->Text.size())) {
    TREElement* after = editor.NextElement(to);
    if (!IsText(after) || after == to || !StartsWithWord(after->Text)) break;
    to = after;
    toChar = static_cast<int>(TTextBoundaries(TBoundaryKind::Word, after->Text).Following(0));
  }
}

}  // namespace

bool TKestRichEditorBase::IsWordDelimiter(std::u16string_view s) noexcept { return IsOneOf(s, u" ;.,:!?\"-"); }

// Not the same set as IsWordDelimiter: brackets count only here, while ':', '!' and '?' count only
// there. In both, a string that is not exactly one character long never matches.
bool TKestRichEditorBase::IsWordSeparator(std::u16string_view s) const { return IsOneOf(s, u" ;.-,()[]{}\""); }

// The mark may stand anywhere in the text, and case counts: "MAILTO:" alone is not found.
bool TKestRichEditorBase::IsURL(std::u16string_view s) const {
  return s.find(u"://") != std::u16string_view::npos || s.find(u"mailto:") != std::u16string_view::npos;
}

std::u16string TKestRichEditorBase::GetWordAt(TREElement* element, int index, bool select, bool spaceOnly,
                                              int& offset) {
  offset = 0;
  if (element == nullptr || IndexOfElement(element) < 0) return {};
  if (!IsText(element)) {
    // Beside a picture, tab or other non-text element the index tells the side: above 0 the search
    // goes on at the start of the next element, otherwise at the end of the previous one.
    if (index > 0) {
      element = NextElement(element);
      index = 0;
    } else {
      element = PreviousElement(element);
      // TextLength counts the two marks of a merge field, so it can exceed the size of Text;
      // Clamped below brings it back.
      index = element != nullptr ? element->TextLength() : 0;
    }
    if (!IsText(element)) return {};
  }
  TREElement* from = element;
  TREElement* to = element;
  int fromChar = Clamped(index, element);
  int toChar = fromChar;
  if (spaceOnly) {
    SpaceWordAround(*this, from, fromChar, to, toChar);
  } else {
    WordAround(*this, from, fromChar, to, toChar);
  }
  offset = Clamped(index, element) - fromChar;
  // With runs "a hel" and "lo" and the place at 1 in the second, fromChar is 2, so offset starts
  // at 1 - 2 = -1; adding the 5 characters of the first run gives 4, the place within "hello".
  if (from != element) {
    for (TREElement* e = from; e != element; e = NextElement(e)) offset += static_cast<int>(e->Text.size());
  }

  std::u16string word;
  for (TREElement* e = from;; e = NextElement(e)) {
    const int a = e == from ? fromChar : 0;
    const int z = e == to ? toChar : static_cast<int>(e->Text.size());
    if (z > a) word.append(e->Text, static_cast<size_t>(a), static_cast<size_t>(z - a));
    if (e == to) break;
  }
  // An empty word is selected too, as an empty span at the place. The early returns above leave
  // caret and selection as they were.
  if (select) {
    FSelection.SetFrom(from, fromChar);
    FSelection.SetTo(to, toChar);
    FCaret.MoveTo(to, toChar);
  }
  return word;
}

// At a seam between runs, after picks the side: with two text runs of span 2, position 2 is index
// 2 of the first when after is false, and index 0 of the second when it is true.
void TKestRichEditorBase::PlaceOfPosition(int position, bool after, TREElement*& element, int& index) const {
  int a = 0;
  for (const auto& e : FContext.Content) {
    const int span = PositionSpan(*e);
    const bool inside = after ? (a <= position && position < a + span) : (a < position && position <= a + span);
    if (IsText(e.get()) && inside) {
      element = e.get();
      index = position - a;
      return;
    }
    a += span;
  }
  // No text run took the position, so an element of any kind starting exactly there is used.
  // Position 0 with after false also lands here, since the first pass wants a < position.
  a = 0;
  for (const auto& e : FContext.Content) {
    if (a == position) {
      element = e.get();
      index = 0;
      return;
    }
    a += PositionSpan(*e);
  }
  element = LastElement();
  index = EndIndexOf(element);
}

std::u16string TKestRichEditorBase::WordAtCaret() {
  int offset = 0;
  return GetWordAt(FCaret.Element, FCaret.CharIndex(), false, false, offset);
}

namespace {

// The text run and character under view point (x, y) in the positions the
// last paint recorded; false off a non-empty text run.
bool TextAtPoint(TKestRichEditorBase& editor, int x, int y, TREElement*& element, int& index) {
  // View coordinates become document coordinates by adding the scroll offset.
  const TPoint offset = editor.TopLeft();
  const int cx = x + offset.X;
  const int cy = y + offset.Y;
  element = nullptr;
  if (!editor.XYToElement(cx, cy, element) || !IsText(element) || element->Text.empty()) return false;
  int px = 0;
  int py = 0;
  index = editor.XYToChar(cx, cy, element, px, py);
  return index >= 0;
}

}  // namespace

std::u16string TKestRichEditorBase::WordAtXY(int x, int y) {
  TREElement* element = nullptr;
  int index = 0;
  if (!TextAtPoint(*this, x, y, element, index)) return {};
  int offset = 0;
  return GetWordAt(element, index, false, false, offset);
}

std::u16string TKestRichEditorBase::SelectWordAtCaret() {
  int offset = 0;
  return GetWordAt(FCaret.Element, FCaret.CharIndex(), true, false, offset);
}

std::u16string TKestRichEditorBase::SelectWordAtXY(int x, int y) {
  TREElement* element = nullptr;
  int index = 0;
  if (!TextAtPoint(*this, x, y, element, index)) return {};
  int offset = 0;
  return GetWordAt(element, index, true, false, offset);
}

// The index returned is the caret's distance from the start of the word. Pass the same spaceOnly
// to UpdateWordAndIndexAtCaret, or it may replace a different stretch.
void TKestRichEditorBase::GetWordAndIndexAtCaret(std::u16string& value, int& index, bool spaceOnly) {
  value = GetWordAt(FCaret.Element, FCaret.CharIndex(), false, spaceOnly, index);
}

void TKestRichEditorBase::UpdateWordAndIndexAtCaret(const std::u16string& value, int index, bool spaceOnly) {
  if (!DoModified()) return;
  int offset = 0;
  GetWordAt(FCaret.Element, FCaret.CharIndex(), true, spaceOnly, offset);
  if (HasTextSelection()) DeleteSelection();
  // Read after the deletion, since a run pointer taken earlier might no longer be in the document.
  TREElement* c = FCaret.Element;
  FModified = true;
  // The caret never goes past the end of the text it stands in.
  if (c == nullptr) {
    if (!IsEmpty()) {
      TREElement* first = FirstElement();
      first->Text += value;
      FCaret.MoveTo(first, IsText(first) ? Clamped(index, first) : std::clamp(index, 0, 1));
    } else if (TTextElement* added = AddText(value)) {
      FCaret.MoveTo(added, Clamped(index, added));
    }
  } else if (IsText(c)) {
    if (value.find(u'\r') == std::u16string::npos) {
      const int at = Clamped(FCaret.CharIndex(), c);
      c->Text.insert(static_cast<size_t>(at), value);
      // index counts from the start of the inserted text, not of the run. Text with a carriage
      // return takes the other branch, which ignores index and puts the caret at the end of the
      // last inserted run.
      FCaret.SetCharIndex(Clamped(at + index, c));
    } else if (TTextElement* last = InsertMultiLineText(value)) {
      FCaret.MoveTo(last, last->TextLength());
    }
  } else {
    // Beside a non-text element the value needs a run of its own. It takes over text colour,
    // alignment and indent; the other attributes, such as the font and link, are not carried over.
    auto run = std::make_unique<TTextElement>();
    run->Text = value;
    run->ChangeStyle([&](TElementStyle& style) {
      style.TextColor = c->Style().TextColor;
      style.Alignment = c->Style().Alignment;
      style.Indent = c->Style().Indent;
    });
    TREElement* added = FCaret.CharIndex() > 0 ? InsertElementAfter(c, std::move(run))
                                               : InsertElementBefore(c, std::move(run));
    if (added != nullptr) FCaret.MoveTo(added, added->TextLength());
  }
  CaretToSelection();
  DoChange();
}

void TKestRichEditorBase::ReplaceWordAt(TREElement* element, int index, const std::u16string& text) {
  if (element == nullptr || IndexOfElement(element) < 0) return;
  FCaret.MoveTo(element, index);
  // One more than the length puts the caret behind the character after the word. Replacing "hi" in
  // "say hi now" by "hello" inserts at 4 and gives 4 + 6 = 10, past the space; at the end of a run
  // it is clamped.
  UpdateWordAndIndexAtCaret(text, static_cast<int>(text.size()) + 1, false);
  DoRefresh();
}

}  // namespace kest
