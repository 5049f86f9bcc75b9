// Paragraph formatting: alignment, and the left and right indents of the
// selected elements (a list's bullet and start marker move with their item).
#include <algorithm>

#include "editor/engine/ElementKinds.h"
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {

// The packed indents hold 16 bits each.
constexpr int kMaxIndent = 0xFFFF;

// Text and pictures: what a paragraph's alignment walk passes over.
bool IsParagraphContent(const TREElement* e) { return IsText(e) || IsGraphic(e); }

}  // namespace

void TKestRichEditorBase::SetSelectionAttribute(TAlignment aAlignment) {
  const TLayoutEditScope noted(*this);
  if (IsEmpty() || SelectionType == TSelectionType::stSingle) FAlignment = aAlignment;
  if (IsEmpty()) {
    DoRefresh();
    return;
  }
  PushUndoCovering(UndoRangeAroundSelection());
  if (HasSelection()) {
    NormalizePaintSelection();
    const int first = std::max(IndexOfElement(FPaintSelection.FromElement()), 0);
    int last = IndexOfElement(FPaintSelection.ToElement());
    if (last < 0) last = ElementCount() - 1;
    for (int k = first; k <= last; ++k) ElementAt(k)->EditStyle()->Alignment = aAlignment;
    NoteLayoutChange(first, last - first + 1, last - first + 1);
  } else {
    EnsureCaret();
    TREElement* e = FCaret.Element;
    int at = IndexOfElement(e);
    if (IsLineBreak(e)) {
      e->EditStyle()->Alignment = aAlignment;
      // The caret before a break stands at the end of the paragraph it
      // closes, after it at the start of the next one: align that paragraph.
      at += FCaret.CharIndex() == 0 ? -1 : 1;
    }
    int first = at;
    int last = at;
    // A list item's bullet goes with its text: a line starting with a bullet
    // of another alignment would end at the bullet.
    for (; first >= 0 && (IsParagraphContent(ElementAt(first)) || IsBullet(ElementAt(first))); --first)
      ElementAt(first)->EditStyle()->Alignment = aAlignment;
    for (; last < ElementCount() && IsParagraphContent(ElementAt(last)); ++last) ElementAt(last)->EditStyle()->Alignment = aAlignment;
    // The break before and after the paragraph too (and the caret's own).
    first = std::max(first, 0);
    last = std::min(std::max(last, IndexOfElement(e)), ElementCount() - 1);
    if (last >= first) NoteLayoutChange(first, last - first + 1, last - first + 1);
  }
  // Alignment ends lines where it changes.
  UpdateLayoutSize();
  FModified = true;
  DoChange();
  DoRefresh();
}

void TKestRichEditorBase::CollectIndentTargets() {
  SplitSelection(TSelectionType::stLine);
  if (FSelectionElements.empty()) return;
  // A list item's first element brings its bullet, and the first item the
  // list's start marker.
  TREElement* before = PreviousElement(FSelectionElements.front());
  if (IsBullet(before)) {
    FSelectionElements.insert(FSelectionElements.begin(), before);
    TREElement* start = PreviousElement(before);
    if (IsListStart(start)) FSelectionElements.insert(FSelectionElements.begin(), start);
  }
}

void TKestRichEditorBase::ChangeLeftIndents(const std::function<int(int)>& indentOf) {
  const TLayoutEditScope noted(*this);
  PushUndoCovering(UndoRangeAroundSelection());
  CollectIndentTargets();
  for (TREElement* e : FSelectionElements) {
    if (auto* start = dynamic_cast<TBulletStart*>(e)) {
      start->StartIndent = std::clamp(indentOf(start->StartIndent), 0, kMaxIndent);
    }
    if (!IsListEnd(e)) e->SetLeftIndent(std::clamp(indentOf(e->LeftIndent()), e->Style().BulletIndent, kMaxIndent));
  }
  if (!FSelectionElements.empty()) {
    NoteElementsChanged(FSelectionElements.front(), FSelectionElements.back());
    FModified = true;
    DoChange();
  }
  UpdateLayoutSize();
  DoRefresh();
}

void TKestRichEditorBase::SetSelectionIndent(int aIndent) {
  ChangeLeftIndents([aIndent](int indent) { return indent + aIndent; });
}

void TKestRichEditorBase::SetSelectionIndentPos(int aIndentPos) {
  ChangeLeftIndents([aIndentPos](int) { return aIndentPos; });
}

void TKestRichEditorBase::SetSelectionRightIndent(int aIndent) {
  const TLayoutEditScope noted(*this);
  PushUndoCovering(UndoRangeAroundSelection());
  CollectIndentTargets();
  for (TREElement* e : FSelectionElements) e->SetRightIndent(std::clamp(aIndent, 0, kMaxIndent));
  if (!FSelectionElements.empty()) {
    NoteElementsChanged(FSelectionElements.front(), FSelectionElements.back());
    FModified = true;
    DoChange();
  }
  UpdateLayoutSize();
  DoRefresh();
}

bool TKestRichEditorBase::CanUnindent() {
  NormalizePaintSelection();
  const int first = IndexOfElement(FPaintSelection.FromElement());
  if (first < 0) return false;
  const int last = std::max(IndexOfElement(FPaintSelection.ToElement()), first);
  for (int k = first; k <= last; ++k) {
    if (ElementAt(k)->LeftIndent() > 0) return true;
  }
  return false;
}

}  // namespace kest
