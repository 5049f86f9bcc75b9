// Components that tell each other when they are freed: an action that
// targets an editor, or an editor showing a toolbar, forgets the other one
// the moment it goes away instead of keeping a dangling pointer.
#pragma once

#include <cstdint>
#include <vector>

namespace kest {

enum class TOperation : uint8_t { opInsert, opRemove };

// Free notification is mutual: after A.FreeNotification(&B), whichever of
// the two is destroyed first calls Notification(itself, opRemove) on the
// other. Nothing is owned.
class TComponent {
 public:
  TComponent() = default;
  virtual ~TComponent();
  // Identity type: others keep pointers to it.
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // Asks to be told (Notification) when component is freed, and tells it
  // when this one is freed. Null and this are ignored.
  void FreeNotification(TComponent* component);
  // Stops both directions.
  void RemoveFreeNotification(TComponent* component);
  [[nodiscard]] bool IsFreeNotified(const TComponent* component) const;

 protected:
  // component is being destroyed (opRemove): drop every reference to it.
  // Only its address may be compared; it is no longer usable.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  void Forget(TComponent* component);
  std::vector<TComponent*> FFreeNotifies;
};

}  // namespace kest
