/*
 * Links a cannon's skeleton to its firing logic. Shoot starts the animation, the skeleton's named
 * events come back through HandleShoot, and the matching one is passed on to the subscribers of
 * eventShoot.
 */
#include "objects/CannonAnimationHandler.h"

#include "engine/GameObject.h"

namespace zorvik {

void CannonAnimationHandler::Fields(engine::FieldVisitor& fields) {
  fields.Field("_animation", _animation);
  fields.Field("_shoot", _shoot);
  fields.Field("_idle", _idle);
  fields.Field("_eventShoot", _eventShoot);
}

void CannonAnimationHandler::Awake() {
  // The skeleton sets itself up on its own Awake; only the lookup is ours.
  if (!_animation) _animation.BindFirstOn(gameObject());
}

void CannonAnimationHandler::Initialize() {
  auto* animation = _animation.Get();
  if (!animation) return;
  animation->Initialize();
  // Each call adds a subscription, so a second Initialize would make every release fire twice.
  Disposables() += animation->Event().Subscribe(
      [this](const engine::SkeletonNamedEvent& event) { HandleShoot(event); });
}

void CannonAnimationHandler::Shoot() {
  if (auto* animation = _animation.Get(); animation && !_shoot.empty()) {
    animation->SetAnimation(0, _shoot, false);
  }
}

void CannonAnimationHandler::Idle() {
  if (auto* animation = _animation.Get(); animation && !_idle.empty()) {
    animation->SetAnimation(0, _idle, true);
  }
}

void CannonAnimationHandler::HandleShoot(const engine::SkeletonNamedEvent& event) {
  // The name must match exactly. Cannon clears _shooting only on this signal, so without it the
  // cannon doesn't fire again.
  if (event.name == _eventShoot) eventShoot.Notify(true);
}

}  // namespace zorvik
