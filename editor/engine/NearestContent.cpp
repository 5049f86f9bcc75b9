// Finding the element whose font gives an empty line or a bullet line its
// height.
#include "editor/engine/KestRichEditorBase.h"

namespace kest {

namespace {
// Starting at a given element, walks through the document past line breaks and bullet elements,
// with a separate skip test for each direction, and returns the first element not skipped, or null
// when the walk runs off the document.
bool SkippedBackward(const TREElement* e) {
  return IsLineBreak(e) || dynamic_cast<const TBulletElement*>(e) || dynamic_cast<const TBulletStart*>(e);
}
bool SkippedForward(const TREElement* e) {
  return IsLineBreak(e) || dynamic_cast<const TBulletElement*>(e) || dynamic_cast<const TBulletEnd*>(e);
}
}  // namespace

TREElement* TKestRichEditorBase::NearestContentElement(const TREElement* element, bool forward) const {
  const int index = IndexOfElement(element);
  if (index < 0) return nullptr;
  const int count = ElementCount();
  // At either end the walk turns inward whatever the caller asked; a sole element is both first
  // and last, and the third test settles it on forward.
  if (index == 0) forward = true;
  if (index == count - 1) forward = false;
  if (index == 0 && count == 1) forward = true;
  TREElement* self = ElementAt(index);
  if (IsText(self)) return self;
  for (int i = index; i >= 0 && i < count; i += forward ? 1 : -1) {
    TREElement* e = ElementAt(i);
    if (!(forward ? SkippedForward(e) : SkippedBackward(e))) return e;
  }
  return nullptr;
}

}  // namespace kest
