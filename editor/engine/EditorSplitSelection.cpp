// Collecting the elements a formatting command applies to, splitting text
// runs at the selection's ends so that formatting never spills over
// unselected characters.
#include <algorithm>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// Caret indexes in a merge field count its opening guillemet; indexes into
// its Text do not.
int TextIndex(const TREElement& run, int index) {
  const int shift = run.Style().MergeRef.empty() ? 0 : 1;
  return std::clamp(index - shift, 0, static_cast<int>(run.Text.size()));
}

// A text run like source with the given text.
std::unique_ptr<TREElement> PieceOf(const TREElement& source, std::u16string text) {
  std::unique_ptr<TREElement> piece = source.Copy();
  piece->Text = std::move(text);
  return piece;
}

}  // namespace

void TKestRichEditorBase::SplitSelection(TSelectionType mode) {
  FSelectionElements.clear();
  // Without a caret, one is placed; a selection that exists keeps it
  // (placing the caret would otherwise collapse the selection onto it).
  if (FCaret.Element == nullptr && FSelection.FromElement() != nullptr && FSelection.ToElement() != nullptr) {
    FCaret.MoveTo(FSelection.FromElement(), FSelection.FromChar());
  } else if (FCaret.Element == nullptr && !IsEmpty()) {
    EnsureCaret();
  }
  if (FSelection.FromElement() == nullptr && FSelection.ToElement() == nullptr && FCaret.Element != nullptr) {
    CaretToSelection();
  }
  // A selection that lost one end to a removal stands for its other end.
  if (FSelection.FromElement() == nullptr && FSelection.ToElement() != nullptr) {
    FSelection.SetFrom(FSelection.ToElement(), FSelection.ToChar());
  } else if (FSelection.ToElement() == nullptr && FSelection.FromElement() != nullptr) {
    FSelection.SetTo(FSelection.FromElement(), FSelection.FromChar());
  }
  if (FSelection.FromElement() == nullptr) return;

  auto isEmpty = [this] {
    return FSelection.FromElement() == FSelection.ToElement() && FSelection.FromChar() == FSelection.ToChar();
  };
  if (mode == TSelectionType::stWord && isEmpty()) {
    std::u16string word;
    int index = 0;
    GetWordAndIndexAtCaret(word, index, false);
    // Only a caret strictly inside a word takes the word.
    if (index != 0 && index != static_cast<int>(word.size())) SelectWordAtCaret();
    if (isEmpty() && IsText(FSelection.FromElement())) return;
  }
  if (mode == TSelectionType::stLine && isEmpty()) {
    FSelectionElements.push_back(FSelection.FromElement());
    return;
  }

  NormalizePaintSelection();
  FSelection.SetFrom(FPaintSelection.FromElement(), FPaintSelection.FromChar());
  FSelection.SetTo(FPaintSelection.ToElement(), FPaintSelection.ToChar());
  TREElement* from = FSelection.FromElement();
  TREElement* to = FSelection.ToElement();
  const int t = FSelection.ToChar();

  if (IsText(from)) {
    const TFont font = from->Style().Font;
    const TColor textColor = from->Style().TextColor;
    const TColor color = from->Style().Color;
    const std::u16string s = from->Text;
    int i = IndexOfElement(from);
    const int f = TextIndex(*from, FSelection.FromChar());
    const int te = to == from ? std::max(TextIndex(*from, t), f) : static_cast<int>(s.size());
    if (f < 1) {
      FSelectionElements.push_back(from);
      if (to == from) from->Text = s.substr(0, static_cast<size_t>(te));
    } else if (f < static_cast<int>(s.size())) {
      from->Text = s.substr(0, static_cast<size_t>(f));
      TREElement* piece = InsertElement(i + 1, PieceOf(*from, s.substr(static_cast<size_t>(f), static_cast<size_t>(te - f))));
      if (piece != nullptr) {
        ++i;
        FCaret.MoveTo(piece, 0);
        FSelection.SetFrom(piece, 0);
        FSelectionElements.push_back(piece);
      }
    }
    if (to == from) {
      std::u16string rest = s.substr(static_cast<size_t>(te));
      if (!rest.empty()) {
        std::unique_ptr<TREElement> tail = PieceOf(*from, std::move(rest));
        tail->ChangeStyle([&](TElementStyle& style) {
          style.Font = font;
          style.TextColor = textColor;
          style.Color = color;
        });
        InsertElement(i + 1, std::move(tail));
        TREElement* end = ElementAt(i);
        FSelection.SetTo(end, end->TextLength());
      } else {
        TREElement* start = FSelection.FromElement();
        FSelection.SetTo(start, start->TextLength());
      }
    }
  } else if (mode != TSelectionType::stSingle) {
    FSelectionElements.push_back(from);
  }

  if (to != from) {
    const int first = IndexOfElement(FSelection.FromElement()) + 1;
    const int last = IndexOfElement(to);
    for (int k = first; k < last; ++k) FSelectionElements.push_back(ElementAt(k));
    if (IsText(to)) {
      const int cut = TextIndex(*to, t);
      if (cut > 0 && cut < static_cast<int>(to->Text.size())) {
        TREElement* piece = InsertElement(IndexOfElement(to), PieceOf(*to, to->Text.substr(0, static_cast<size_t>(cut))));
        if (piece != nullptr) {
          to->Text.erase(0, static_cast<size_t>(cut));
          FSelectionElements.push_back(piece);
          // The end moves onto the selected piece, and a caret standing at
          // the end with it, so that neither points into the remainder.
          if (FCaret.Element == to && FCaret.CharIndex() == t) FCaret.MoveTo(piece, piece->TextLength());
          FSelection.SetTo(piece, piece->TextLength());
        }
      } else if (cut > 0) {
        FSelectionElements.push_back(to);
      }
    } else {
      FSelectionElements.push_back(to);
    }
  }
}

}  // namespace kest
