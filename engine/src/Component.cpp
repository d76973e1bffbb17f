/*
 * Lets a component reach its owner's transform and be switched on or off, telling the World about
 * changes.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && !owner_->IsDestroyed() && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Before awakening, or under an inactive object, only the flag changes.
  if (!awoken_ || !owner_->ActiveInHierarchy()) return;
  if (enabled) {
    World::Instance().Enable(*this);
  } else {
    World::Instance().Disable(*this);
  }
}

}  // namespace engine
