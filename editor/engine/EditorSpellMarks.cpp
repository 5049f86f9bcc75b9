// The marks a spell checker sets as it reads the document: splitting a run
// so that a word gets its own error mark is no edit, so it records no undo
// step; instead every undo and redo step is moved in line with the runs the
// split adds.
#include <algorithm>
#include <vector>

#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// One run cut into pieces: the run at Index keeps the first piece and the
// others follow it; Starts holds where each piece began in the run's text
// (Starts[0] is 0).
struct TRunSplit {
  int Index = 0;
  std::vector<int> Starts;

  [[nodiscard]] int Added() const noexcept { return static_cast<int>(Starts.size()) - 1; }
  // The piece holding character index of the whole run, and the index in
  // it. A boundary stays at the end of the earlier piece.
  [[nodiscard]] std::pair<int, int> Place(int index) const noexcept {
    for (int piece = Added(); piece > 0; --piece) {
      const int start = Starts[static_cast<size_t>(piece)];
      if (index > start) return {piece, index - start};
    }
    return {0, index};
  }
};

// A mark of a step that refers to a document in which the split run stands
// at index.
void MoveMark(TUndoMark& mark, const TRunSplit& split, int index) {
  if (mark.Element > index) {
    mark.Element += split.Added();
  } else if (mark.Element == index) {
    const auto [piece, at] = split.Place(mark.Char);
    mark.Element += piece;
    mark.Char = at;
  }
}

// Moves a stack of steps in line with split, made in the present document
// of count elements. The newest step applies to the present document; each
// step before it to the document the newer one gives back. A step whose
// region holds the run takes the pieces into its region, and the documents
// before it never had them; any other step moves its region past them and
// the split carries on into the document it gives back.
void MoveSteps(TUndoSteps& steps, const TRunSplit& split, int count) {
  int index = split.Index;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    TUndoStep& step = **it;
    const int from = std::clamp(step.From, 0, count);
    const int end = std::clamp(step.End(count), from, count);
    if (index >= from && index < end) return;
    const int kept = static_cast<int>(step.Elements.size());
    int next = index;
    if (index < from) {
      step.From += split.Added();
    } else {
      step.Tail += split.Added();
      next = index - end + from + kept;
    }
    for (TUndoMark* mark : {&step.Caret, &step.SelectionFrom, &step.SelectionTo}) MoveMark(*mark, split, next);
    count = count - (end - from) + kept;
    index = next;
  }
}

}  // namespace

std::pair<int, int> TKestRichEditorBase::MarkSpelling(int first, int fromChar, int last, int toChar, bool error) {
  const std::pair<int, int> given{last, toChar};
  if (first < 0 || first > last || last >= ElementCount() || FOpenStep != nullptr || FApplyingStep) return given;
  for (int i = first; i <= last; ++i) {
    const TREElement* e = ElementAt(i);
    if (!IsText(e) || !e->Style().MergeRef.empty()) return given;
  }

  // Puts every reference into run at or past a cut onto its piece.
  const auto follow = [this](TREElement* run, const TRunSplit& split, const std::vector<TREElement*>& pieces) {
    const auto place = [&](TREElement* element, int index, const auto& set) {
      if (element != run) return;
      const auto [piece, at] = split.Place(index);
      if (piece > 0) set(pieces[static_cast<size_t>(piece)], at);
    };
    for (TCaret* caret : {&FCaret, &FDragCaret, &FTempCaret, &FFindPos, &FContext.Caret})
      place(caret->Element, caret->CharIndex(), [caret](TREElement* e, int at) { caret->MoveTo(e, at); });
    for (TSelection* range : {&FSelection, &FWord, &FPaintSelection, &FTempSelection, &FContext.Selection}) {
      place(range->FromElement(), range->FromChar(), [range](TREElement* e, int at) { range->SetFrom(e, at); });
      place(range->ToElement(), range->ToChar(), [range](TREElement* e, int at) { range->SetTo(e, at); });
    }
  };

  // From the last run back, so that the runs before keep their indexes.
  int endPiece = 0;
  int endChar = toChar;
  int addedBeforeLast = 0;
  bool changed = false;
  for (int i = last; i >= first; --i) {
    auto* run = static_cast<TTextElement*>(ElementAt(i));
    const int length = static_cast<int>(run->Text.size());
    const int a = i == first ? std::clamp(fromChar, 0, length) : 0;
    const int b = i == last ? std::clamp(toChar, a, length) : length;
    if (a == b || run->Error == error) continue;
    changed = true;
    TRunSplit split{i, {0}};
    if (a > 0) split.Starts.push_back(a);
    if (b < length) split.Starts.push_back(b);
    const int marked = a > 0 ? 1 : 0;
    if (split.Added() > 0) {
      const int count = ElementCount();
      const std::u16string text = run->Text;
      std::vector<TREElement*> pieces{run};
      for (size_t p = 1; p < split.Starts.size(); ++p) {
        const size_t start = static_cast<size_t>(split.Starts[p]);
        const size_t stop = p + 1 < split.Starts.size() ? static_cast<size_t>(split.Starts[p + 1]) : text.size();
        std::unique_ptr<TREElement> piece = run->Copy();
        piece->Text = text.substr(start, stop - start);
        pieces.push_back(piece.get());
        FContext.Content.insert(FContext.Content.begin() + i + static_cast<int>(p), std::move(piece));
      }
      run->Text = text.substr(0, static_cast<size_t>(split.Starts[1]));
      follow(run, split, pieces);
      MoveSteps(FUndoSteps, split, count);
      MoveSteps(FRedoSteps, split, count);
      // The steps are in line already: no step is to cover this change.
      FApplyingStep = true;
      NoteLayoutChange(i, 1, split.Added() + 1);
      FApplyingStep = false;
      if (i < last) addedBeforeLast += split.Added();
    }
    static_cast<TTextElement*>(ElementAt(i + marked))->Error = error;
    if (i == last) {
      endPiece = split.Added() > 0 ? marked : 0;
      if (split.Added() > 0) endChar = b - split.Starts[static_cast<size_t>(marked)];
    }
  }
  if (changed) DoRefresh();
  return {last + endPiece + addedBeforeLast, endChar};
}

}  // namespace kest
