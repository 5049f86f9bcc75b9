// Inserting text at the caret: runs with the typing attributes, text of
// several lines, and the typed-character path.
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// Pieces that each end after a space (the last one possibly without).
std::vector<std::u16string> SplitAfterSpaces(const std::u16string& value) {
  // "a b  c" gives "a ", "b ", " " and "c". The pieces joined together are the input again, and an
  // empty string gives none.
  std::vector<std::u16string> pieces;
  size_t from = 0;
  while (from < value.size()) {
    const size_t space = value.find(u' ', from);
    const size_t end = space == std::u16string::npos ? value.size() : space + 1;
    pieces.push_back(value.substr(from, end - from));
    from = end;
  }
  return pieces;
}

}  // namespace

// Text that IsAutoLinkText accepts is cut so that each link gets a run and URL of its own. Unsplit
// text is one piece even when empty, which is how InsertMultiLineText obtains its marker run.
TTextElement* TKestRichEditorBase::InsertText(const std::u16string& value) {
  const bool split = IsAutoLinkText(value);
  std::vector<std::u16string> pieces = split ? SplitAfterSpaces(value) : std::vector<std::u16string>{value};
  TTextElement* last = nullptr;
  for (std::u16string& piece : pieces) {
    // The element the caret stands on before the insertion is kept, because InsertAtCaret moves
    // the caret and the font is chosen from this neighbour afterwards.
    TREElement* p = FCaret.Element;
    auto run = std::make_unique<TTextElement>();
    run->ChangeStyle([&](TElementStyle& style) {
      style.Alignment = FAlignment;
      if (split && IsAutoLinkText(piece)) style.URL = piece;
      style.TextColor = GetTextColor();
      if (Color != FDefaultColor) style.Color = Color;
      style.Font = GetDefaultFont();
      style.Baseline = FFontBaseline;
    });
    run->Text = std::move(piece);
    // Each piece leaves the caret behind itself, either at its end or at the start of the
    // split-off right half, so the next piece follows in order.
    auto* r = static_cast<TTextElement*>(InsertAtCaret(std::move(run)));
    if (r == nullptr) continue;
    if (IsLineBreak(p)) p = PreviousElement(p);
    // InsertAtCaret has overwritten the run's font, so it is settled here. A neighbouring text run
    // passes its font on, unless the typing state was changed by a command, in which case that
    // state wins. After a line break the neighbour is the element before the break.
    if (IsText(p) && !FDefaultChanged) {
      r->EditStyle()->Font = p->Style().Font;
    } else {
      const TFont& typing = GetDefaultFont();
      r->ChangeStyle([&](TElementStyle& style) {
        style.Font.Style = typing.Style;
        // A typing size of 0 is replaced by 8. The font is set member by member, so its colour is
        // left alone.
        style.Font.SetSize(typing.Size() == 0 ? 8 : typing.Size());
        style.Font.Name = typing.Name;
        style.Font.Charset = typing.Charset;
      });
    }
    last = r;
  }
  return last;
}

TTextElement* TKestRichEditorBase::InsertText(int index, const std::u16string& value) {
  auto run = std::make_unique<TTextElement>();
  run->Text = value;
  run->ChangeStyle([&](TElementStyle& style) {
    style.Font = GetDefaultFont();
    style.TextColor = GetTextColor();
  });
  return static_cast<TTextElement*>(InsertElement(index, std::move(run)));
}

// An empty marker run is put at the caret first, which splits the run there if needed; everything
// else is then inserted by index in front of the marker. With the caret in the middle of "abcd",
// the new elements end up between "ab" and "cd". A given model replaces the whole style of each
// text run, but gives line breaks only its alignment and indent.
TTextElement* TKestRichEditorBase::InsertMultiLineText(const std::u16string& value, const TElementStyle* model) {
  TTextElement* marker = InsertText(std::u16string());
  if (marker == nullptr) return nullptr;
  int i = IndexOfElement(marker);
  BeginUpdate();
  std::u16string t;
  bool broke = false;
  const auto insertRun = [&](const std::u16string& text) {
    TTextElement* run = InsertText(i, text);
    if (run != nullptr && model != nullptr) run->SetStyle(*model);
    return run;
  };
  auto flush = [&] {
    // The index advances only for a run that really went in, so a refused one leaves no gap in the
    // positions.
    if (!t.empty() && insertRun(t) != nullptr) ++i;
    t.clear();
  };
  // Plain characters gather in t and are flushed at each tab or break. For "A", CR, LF, "B": CR
  // flushes "A" and inserts a break, LF is dropped because broke is set, and "B" is still in t
  // when the loop ends.
  for (char16_t c : value) {
    if (c == u'\t') {
      flush();
      if (WantTab) InsertElement(i, std::make_unique<TTabElement>());
      else InsertText(i, u" ");
      ++i;
    } else if ((c == u'\r' || c == u'\n') && broke) {
      broke = false;  // the second half of CR LF, LF CR (and LF LF)
    } else if (c == u'\r' || c == u'\n') {
      flush();
      auto paragraphBreak = std::make_unique<TLineBreakElement>();
      if (model != nullptr) {
        paragraphBreak->ChangeStyle([&](TElementStyle& style) {
          style.Alignment = model->Alignment;
          style.Indent = model->Indent;
        });
      }
      InsertElement(i, std::move(paragraphBreak));
      ++i;
      broke = true;
    } else {
      t += c;
      broke = false;
    }
  }
  // The last run is inserted even when t is empty, as after a closing line break, so that the
  // caret has a text run to stand in.
  TTextElement* rest = insertRun(t);
  // The marker goes without notifications; it was only a place holder.
  const int at = IndexOfElement(marker);
  if (at >= 0) {
    CoverUndo(at, at + 1);
    // References to the marker are dropped while it still exists, since erasing it from the list
    // destroys it. Its index was looked up again because the insertions pushed it back.
    ForgetElement(marker);
    FContext.Content.erase(FContext.Content.begin() + at);
    NoteLayoutChange(at, 1, 0);
  }
  if (rest != nullptr) FCaret.MoveTo(rest, static_cast<int>(t.size()));
  else EnsureCaret();
  CaretToSelection();
  FDefaultChanged = false;
  EndUpdate();
  UpdateSize();
  DoChange();
  return rest;
}

void TKestRichEditorBase::InsertChar(char16_t ch) { InsertChar(std::u16string(1, ch)); }

// Picks the text run whose format inserted text should follow, or null when there is none. A
// selection is judged by its earlier end, whichever way it was made: starting at 3 in "abc" covers
// nothing of that run, so the next element is taken if it is text.
const TREElement* TKestRichEditorBase::FormatModelForInsert() const {
  if (HasSelection()) {
    const bool forward = IsSelectionForward();
    const TREElement* from = forward ? FSelection.FromElement() : FSelection.ToElement();
    const int fromChar = forward ? FSelection.FromChar() : FSelection.ToChar();
    if (IsText(from) && fromChar < from->TextLength()) return from;
    const TREElement* next = NextElement(from);
    return IsText(next) ? next : nullptr;
  }
  const TREElement* e = FCaret.Element;
  // An empty run with the caret at 0 is passed over for the run before it.
  if (IsText(e) && (FCaret.CharIndex() > 0 || e->TextLength() > 0)) return e;
  const TREElement* before = e != nullptr ? PreviousElement(e) : nullptr;
  return IsText(before) ? before : nullptr;
}

char16_t TKestRichEditorBase::CharBeforeCaret() const {
  const TREElement* e = FCaret.Element;
  if (e == nullptr) return 0;
  if (IsText(e) && FCaret.CharIndex() > 0)
    return e->Text[static_cast<size_t>(std::min(FCaret.CharIndex(), static_cast<int>(e->Text.size()))) - 1];
  // At the start of an element the character comes from the one before. Behind an element that is
  // not text, that element itself is looked at, so a tab or break before the caret gives 0.
  const TREElement* before = IsText(e) || FCaret.CharIndex() == 0 ? PreviousElement(e) : e;
  return IsText(before) && !before->Text.empty() ? before->Text.back() : 0;
}

void TKestRichEditorBase::InsertChar(const std::u16string& s) {
  // The step typing opens also covers the selection it replaces.
  const TUndoGroup step(*this);
  const TLayoutEditScope noted(*this);
  FLastInsertElement = nullptr;
  // The caret stands after the whole typed string (a surrogate pair or a
  // composed string is more than one code unit).
  const int typed = static_cast<int>(s.size());
  if (DoModified() && !s.empty()) {
    // Typing is undone a word at a time: a word's first character after a
    // space opens a new step.
    if (s != u" " && CharBeforeCaret() == u' ') FDoUndo = true;
    RecordTypingUndo();
    FModified = true;
    if (HasSelection()) DeleteSelection();
    const bool isSpace = s == u" ";
    const bool delimiter = IsWordDelimiter(s);
    if (FCaret.Element == nullptr || FDefaultChanged) {
      // Taken before InsertText moves the caret. InsertText applies FAlignment and no indent, so
      // the paragraph's own values are put back on the new run.
      const TREElement* at = FCaret.Element;
      const TAlignment alignment = at != nullptr ? at->Style().Alignment : taLeftJustify;
      const int32_t indent = at != nullptr ? at->Style().Indent : 0;
      if (TTextElement* run = InsertText(s)) {
        FCaret.MoveTo(run, typed);
        FLastInsertElement = run;
        run->ChangeStyle([&](TElementStyle& style) {
          style.Indent = indent;
          style.Alignment = alignment;
        });
      }
    } else {
      // A space typed at the start of a run joins the run before it.
      if (isSpace && IsText(FCaret.Element) && FCaret.CharIndex() == 0) {
        TREElement* before = PreviousElement(FCaret.Element);
        if (IsText(before)) FCaret.MoveTo(before, static_cast<int>(before->Text.size()));
      }
      // Read again, because the step above may have moved the caret to the previous run.
      TREElement* v = FCaret.Element;
      TREElement* w = NearestContentElement(v, false);
      const TAlignment alignment = v->Style().Alignment;
      const int32_t indent = v->Style().Indent;
      if (auto* run = dynamic_cast<TTextElement*>(v)) {
        const bool errorMark = run->Error;
        // Typing behind the displayed text of a run with a MergeRef starts a separate run with the
        // same font, so the run's own text is left as it is.
        if (!run->Style().MergeRef.empty() && FCaret.CharIndex() == static_cast<int>(run->DisplayText().size())) {
          if (TTextElement* added = InsertText(s)) {
            added->EditStyle()->Font = run->Style().Font;
            FCaret.MoveTo(added, typed);
            FLastInsertElement = added;
          }
          return;  // the insertion has reported the change
        }
        const size_t index = std::min(static_cast<size_t>(std::max(FCaret.CharIndex(), 0)), run->Text.size());
        const std::u16string_view before =
            run->Text.empty() ? std::u16string_view() : std::u16string_view(run->Text).substr(index > 0 ? index - 1 : 0, 1);
        // The view points into run->Text, so it must be evaluated before the insertion below,
        // which may reallocate the string.
        const bool afterDelimiter = IsWordDelimiter(before);
        // A run whose first space lies at position 1024 or later (counting
        // from 1) takes no more characters.
        const size_t firstSpace = run->Text.find(u' ');
        bool linkEnded = false;
        if (firstSpace == std::u16string::npos || firstSpace + 1 < 1024) {
          run->Text.insert(index, s);
          FCaret.SetCharIndex(static_cast<int>(index) + typed);
          CaretToSelection();
          FLastInsertElement = run;
          // A word that became an emoticon is no word to correct or report.
          const bool emoticon = isSpace && ReplaceEmoticonWord(true);
          // Only the first delimiter after other characters ends a word; a second one straight
          // after it reports nothing.
          if (delimiter && !afterDelimiter && !emoticon) {
            AutoCorrectWord();
            FireEnterWord();
            // Correcting the word or reporting it may take the run out of the document, so run is
            // looked up before each later use.
            if (isSpace && IndexOfElement(run) >= 0) linkEnded = EndLinkAtTypedSpace(*run);
          } else if (errorMark && IndexOfElement(run) >= 0) {
            // An existing error mark is tested again with the whole text of the run, and cleared
            // when CorrectWordEvents returns false. The call gets a copy, so the run's text is not
            // altered through it.
            std::u16string word = run->Text;
            if (!CorrectWordEvents(word)) run->Error = false;
          }
        }
        if (IndexOfElement(run) >= 0) MakeTypedLink(*run, linkEnded);
      } else {
        const int at = IndexOfElement(v);
        TREElement* before = PreviousElement(v);
        if (FCaret.CharIndex() == 1) {
          if (TTextElement* added = InsertText(at + 1, s)) {
            // Font and colours follow the nearest content element, while alignment and indent come
            // from the element the caret stands on. Without such an element the defaults set by
            // InsertText remain.
            if (w != nullptr) {
              added->ChangeStyle([&](TElementStyle& style) {
                style.Font = w->Style().Font;
                style.Color = w->Style().Color;
                style.TextColor = w->Style().TextColor;
              });
            }
            added->ChangeStyle([&](TElementStyle& style) {
              style.Alignment = alignment;
              style.Indent = indent;
            });
            FCaret.MoveTo(added, typed);
            FLastInsertElement = added;
          }
        } else if (IsText(before)) {
          // The caret needs no move: position 0 on v is still directly behind the appended text.
          before->Text += s;
          FLastInsertElement = before;
        } else if (TTextElement* added = InsertText(at, s)) {
          added->ChangeStyle([&](TElementStyle& style) {
            style.Font = v->Style().Font;
            style.Color = v->Style().Color;
            style.TextColor = v->Style().TextColor;
            style.Indent = indent;
          });
          FCaret.MoveTo(added, typed);
          FLastInsertElement = added;
        }
        const bool emoticon = isSpace && ReplaceEmoticonWord(true);
        if (delimiter && !emoticon) {
          AutoCorrectWord();
          FireEnterWord();
        }
      }
    }
    // The changed typing state has been used up. If it stayed set, every further character would
    // start a run of its own.
    FDefaultChanged = false;
    KeepCaretVisible(s);
    DoRefresh();
  }
  RequestSizeUpdate();
  DoChange();
}

void TKestRichEditorBase::KeepCaretVisible(const std::u16string& typed) {
  TCanvas* canvas = Canvas();
  TREElement* at = FCaret.Element;
  if (canvas == nullptr || at == nullptr) return;
  const int width = MeasureText(*canvas, at, typed).Width;
  // The scroll range is renewed before any scrolling, so that a line that has grown wider can be
  // reached.
  if (width + at->XYE.X >= GetMaxLineWidth()) UpdateScrollRange(CalcContentSize());
  // Until layout has placed the caret there is nothing to scroll to.
  if (FCaret.XY.X < 0 || FCaret.XY.Y < 0) return;
  const TPoint offset = TopLeft();
  // The typed width is added to the caret position. With a visible width of 300, no offset, the
  // caret at 295 and 10 typed, 305 exceeds 300 and the left position becomes 5.
  if (FCaret.XY.X + width > offset.X + GetVisibleWidth()) {
    SetLeftPos(FCaret.XY.X + width - GetVisibleWidth());
  } else if (FCaret.XY.X < offset.X) {
    SetLeftPos(FCaret.XY.X);
  }
  // Scrolls down by one FCaret.LH per call, not by the full distance. TopLeft is read again
  // because the horizontal step may have changed it.
  if (ClientHeight() - FCaret.LH - HorzScrollBarHeight() < FCaret.XY.Y - offset.Y) {
    UpdateSize();
    SetTopLeft({TopLeft().X, TopLeft().Y + FCaret.LH});
  }
}

}  // namespace kest
