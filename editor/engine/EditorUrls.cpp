// Recognising addresses: links made as they are typed, a typed space that
// ends a link, and giving every address in the document its own link run.
#include <algorithm>
#include <utility>
#include <vector>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/Words.h"

namespace kest {

bool TKestRichEditorBase::IsAutoLinkText(const std::u16string& value) const {
  return URLAuto == TURLAuto::uAuto && IsURL(value);
}

namespace {

// Where the caret goes after formatting a typed piece: the end of the last
// run the command collected (the pieces hold exactly the formatted text).
TREElement* LastCollected(const std::vector<TREElement*>& collected) {
  return collected.empty() ? nullptr : collected.back();
}

}  // namespace

bool TKestRichEditorBase::EndLinkAtTypedSpace(TTextElement& run) {
  if (URLAuto != TURLAuto::uAuto || run.Style().URL.empty()) return false;
  const int index = FCaret.CharIndex();
  if (FCaret.Element != &run || index < 1 || run.Text[static_cast<size_t>(index) - 1] != u' ') return false;
  FSelection.SetFrom(&run, index - 1);
  FSelection.SetTo(&run, index);
  FSelectionElements.clear();
  SetSelectionHyperlink(std::u16string());
  if (TREElement* space = LastCollected(FSelectionElements); space != nullptr && IndexOfElement(space) >= 0)
    FCaret.MoveTo(space, space->TextLength());
  CaretToSelection();
  return true;
}

void TKestRichEditorBase::MakeTypedLink(TTextElement& run, bool linkEnded) {
  if (URLAuto != TURLAuto::uAuto || linkEnded || !run.Style().URL.empty() || !IsURL(run.Text)) return;
  // An address is cut at spaces only: its colons, slashes and dots are inside it.
  int offset = 0;
  GetWordAt(FCaret.Element, FCaret.CharIndex(), true, true, offset);
  if (!HasTextSelection()) {
    CaretToSelection();
    return;
  }
  FSelectionElements.clear();
  SetSelectionHyperlink(u"#");
  if (TREElement* link = LastCollected(FSelectionElements); link != nullptr && IndexOfElement(link) >= 0)
    FCaret.MoveTo(link, link->TextLength());
  CaretToSelection();
}

void TKestRichEditorBase::DetectURLs() { DetectURLs(0, ElementCount()); }

void TKestRichEditorBase::DetectURLs(int first, int last) {
  if (URLAuto != TURLAuto::uAuto) return;
  // The last element is left whole: it is where loading and pasting end.
  for (int i = std::max(first, 0); i < last && i + 1 < ElementCount(); ++i) {
    TREElement* e = ElementAt(i);
    if (!IsText(e)) continue;
    // A copy: pieces are inserted before e while its words are walked.
    const std::u16string text = e->Text;
    TWordWalker words(text);
    std::u16string collected;
    // The pieces moved out of e with where their text began in e.
    std::vector<std::pair<TREElement*, int>> moved;
    int consumed = 0;
    auto insertBefore = [&](const std::u16string& text, const std::u16string& url) {
      auto piece = std::make_unique<TTextElement>();
      piece->Text = text;
      piece->ChangeStyle([&](TElementStyle& style) {
        style.URL = url;
        style.Color = Color;
        style.TextColor = Font.Color;
      });
      // Paragraph attributes are repeated on every element of a paragraph.
      piece->ChangeStyle([&](TElementStyle& style) {
        style.Alignment = e->Style().Alignment;
        style.Indent = e->Style().Indent;
      });
      if (TREElement* added = InsertElement(i, std::move(piece))) {
        moved.emplace_back(added, consumed);
        ++i;
        ++last;
      }
      consumed += static_cast<int>(text.size());
    };
    while (!words.AtEnd()) {
      const std::u16string piece(words.Next());
      if (!IsURL(piece)) {
        collected += piece;
        continue;
      }
      if (!collected.empty()) insertBefore(collected, {});
      const size_t end = piece.find_last_not_of(u' ') + 1;
      const std::u16string address = piece.substr(0, end);
      insertBefore(address, address);
      collected = piece.substr(end);
    }
    if (moved.empty()) continue;
    e->Text = collected;
    NoteElementChanged(e);
    // Caret and selection ends inside the moved text follow it.
    auto follow = [&](TREElement*& element, int& index) {
      if (element != e) return;
      if (index >= consumed) {
        index = std::min(index - consumed, e->TextLength());
        return;
      }
      for (const auto& [piece, start] : moved) {
        if (index >= start && index <= start + piece->TextLength()) {
          element = piece;
          index -= start;
          return;
        }
      }
    };
    TREElement* element = FCaret.Element;
    int index = FCaret.CharIndex();
    follow(element, index);
    FCaret.MoveTo(element, index);
    for (const bool from : {true, false}) {
      element = from ? FSelection.FromElement() : FSelection.ToElement();
      index = from ? FSelection.FromChar() : FSelection.ToChar();
      follow(element, index);
      if (from) FSelection.SetFrom(element, index);
      else FSelection.SetTo(element, index);
    }
  }
  DoRefresh();
}

}  // namespace kest
