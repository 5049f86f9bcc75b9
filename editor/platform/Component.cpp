// Mutual free notification between components.
#include "editor/platform/Component.h"

#include <algorithm>

namespace kest {

TComponent::~TComponent() {
  // Each partner forgets this one first, so its Notification cannot call
  // back into a list that is being walked.
  const std::vector<TComponent*> partners = std::move(FFreeNotifies);
  FFreeNotifies.clear();
  for (TComponent* partner : partners) partner->Forget(this);
  for (TComponent* partner : partners) partner->Notification(this, TOperation::opRemove);
}

void TComponent::FreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  if (!IsFreeNotified(component)) FFreeNotifies.push_back(component);
  if (!component->IsFreeNotified(this)) component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (component == nullptr || component == this) return;
  Forget(component);
  component->Forget(this);
}

bool TComponent::IsFreeNotified(const TComponent* component) const {
  return std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) != FFreeNotifies.end();
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Forget(TComponent* component) {
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component), FFreeNotifies.end());
}

}  // namespace kest
