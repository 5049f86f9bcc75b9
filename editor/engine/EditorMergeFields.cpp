// Merge fields (named placeholders filled from a list of names and values,
// and brought back by UnMerge), highlight marks, and the repaint after such
// wholesale changes.
#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"
#include "editor/engine/TextCase.h"

namespace kest {

void TKestRichEditorBase::SetSelectionMergeField(const std::u16string& aMergeName) {
  SplitSelection(TSelectionType::stDefault);
  // The field is made of the selected text; other elements (breaks,
  // pictures) stay in the document after it rather than being lost.
  std::vector<TREElement*> runs;
  for (TREElement* e : FSelectionElements) {
    if (IsText(e)) runs.push_back(e);
  }
  if (!runs.empty()) {
    PushUndoCovering(UndoRangeAroundSelection());
    TREElement* field = runs.front();
    field->EditStyle()->MergeRef = aMergeName;
    for (size_t k = 1; k < runs.size(); ++k) field->Text += runs[k]->Text;
    for (size_t k = runs.size() - 1; k >= 1; --k) RemoveElement(runs[k]);
    // The new field is selected whole, guillemets included.
    FCaret.MoveTo(field, field->TextLength());
    SelectElement(field);
    FModified = true;
    DoChange();
  }
  DoRefresh();
}

void TKestRichEditorBase::GetMergeFields(std::vector<std::u16string>& aList) const {
  for (const auto& e : FContext.Content) {
    if (!e->Style().MergeRef.empty()) aList.push_back(e->Style().MergeRef);
  }
}

void TKestRichEditorBase::DoMergeField(const std::u16string& mergeName, std::u16string& mergeValue, bool& doMerge) {
  if (OnMergeField) OnMergeField(mergeName, mergeValue, doMerge);
}

namespace {

// Field names compare as list names do: without regard to case.
const TMergeValue* FindMergeValue(const TMergeValues& values, const std::u16string& name) {
  const std::u16string key = LowerCase(name);
  for (const TMergeValue& value : values) {
    if (LowerCase(value.Name) == key) return &value;
  }
  return nullptr;
}

}  // namespace

void TKestRichEditorBase::Merge(const TMergeValues& namesAndValues) {
  // A second Merge keeps the document with its fields from the first, so
  // that UnMerge still brings the fields back.
  if (!FIsMerged) {
    FMergeContext.Clear();
    CopyContext(FContext, FMergeContext);
  }
  CoverUndo(0, ElementCount());
  for (int k = 0; k < ElementCount(); ++k) {
    TREElement* e = ElementAt(k);
    if (e->Style().MergeRef.empty()) continue;
    if (const TMergeValue* value = FindMergeValue(namesAndValues, e->Style().MergeRef)) {
      e->Text = value->Value;
      e->EditStyle()->MergeRef.clear();
      if (value->Picture.has_value()) {
        auto picture = std::make_unique<TPictureElement>();
        picture->Picture = *value->Picture;
        // The picture stands before the field; step over it.
        if (InsertElement(k, std::move(picture)) != nullptr) ++k;
      }
    } else {
      std::u16string mergeValue;
      bool doMerge = true;
      DoMergeField(e->Style().MergeRef, mergeValue, doMerge);
      if (doMerge) {
        e->Text = mergeValue;
        e->EditStyle()->MergeRef.clear();
      }
    }
  }
  FIsMerged = true;
  DoRefresh();
}

void TKestRichEditorBase::UnMerge() {
  if (FMergeContext.Content.empty()) return;
  CoverUndo(0, ElementCount());
  ForgetAllElements();
  FContext.Clear();
  for (const auto& element : FMergeContext.Content) {
    std::unique_ptr<TREElement> copy = element->Copy();
    TREElement* added = copy.get();
    FContext.Content.push_back(std::move(copy));
    if (element.get() == FMergeContext.Caret.Element) FCaret.MoveTo(added, FMergeContext.Caret.CharIndex());
  }
  ClearSelection();
  FIsMerged = false;
  FModified = true;
  DoChange();
  DoRefresh();
}

bool TKestRichEditorBase::Highlight(const std::u16string& aText, bool matchCase) {
  if (!FindFirst(aText, matchCase)) return false;
  // Every match is passed once; the bound only guards against a search
  // that would not move on.
  int budget = CharPosition(nullptr, 0) + 1;
  do {
    SetSelectionHighlight();
  } while (--budget > 0 && FindNext());
  ClearSelection();
  return true;
}

void TKestRichEditorBase::UnHighlight() {
  for (const auto& e : FContext.Content) e->EditStyle()->Highlight = false;
  TidyElements();
  DoRefresh();
}

void TKestRichEditorBase::UpdateAndScrollToCaret() {
  UpdateSize();
  // The caret is found from the line table; the paint then draws the view
  // it scrolled to and nothing else.
  ScrollToCaret();
  RepaintNow();
}

}  // namespace kest
